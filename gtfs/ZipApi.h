#pragma once

#include <zip.h>

// The entry points of libzip that the feed reader uses, taken from the
// library when the first zipped feed is opened rather than linked at start:
// libzip brings OpenSSL's libcrypto (for encrypted archives), whose loading
// would otherwise come with every start of the program for an import most
// runs never make. Each member is named after the function it stands for.
struct ZipApi
{
    decltype(&::zip_open) zip_open;
    decltype(&::zip_discard) zip_discard;
    decltype(&::zip_error_init_with_code) zip_error_init_with_code;
    decltype(&::zip_error_strerror) zip_error_strerror;
    decltype(&::zip_error_fini) zip_error_fini;
    decltype(&::zip_get_num_entries) zip_get_num_entries;
    decltype(&::zip_get_name) zip_get_name;
    decltype(&::zip_stat_init) zip_stat_init;
    decltype(&::zip_stat) zip_stat;
    decltype(&::zip_fopen) zip_fopen;
    decltype(&::zip_fread) zip_fread;
    decltype(&::zip_fclose) zip_fclose;

    // The library's soname, as the reason names it when it is missing.
    static const char *libraryName();
    // Loaded on the first call and kept; null when the library or one of its
    // entry points is missing, which leaves zipped feeds unreadable.
    static const ZipApi *get();
};
