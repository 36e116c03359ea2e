/*
 * Loads libzip at run time and gathers the addresses of its functions in one table, all of them or
 * nothing. The first get() runs load() and its outcome is kept for the life of the process, so a
 * failure is kept as well and later calls do not try again.
 */
#include "gtfs/ZipApi.h"

#include <QLibrary>

#include <optional>

namespace {

template <typename Function>
bool take(QLibrary &library, const char *name, Function &into)
{
    into = reinterpret_cast<Function>(library.resolve(name));
    return into != nullptr;
}

std::optional<ZipApi> load()
{
    // Kept loaded to the end: an open feed may be closed as the program ends.
    static QLibrary library(QString::fromLatin1(ZipApi::libraryName()));
    if (!library.load())
        return std::nullopt;
    ZipApi api{};
    // The chain stops at the first name not found and leaves the later pointers null, so an
    // incomplete table is never handed out.
    const bool complete =
        take(library, "zip_open", api.zip_open) && take(library, "zip_discard", api.zip_discard) &&
        take(library, "zip_error_init_with_code", api.zip_error_init_with_code) &&
        take(library, "zip_error_strerror", api.zip_error_strerror) &&
        take(library, "zip_error_fini", api.zip_error_fini) &&
        take(library, "zip_get_num_entries", api.zip_get_num_entries) &&
        take(library, "zip_get_name", api.zip_get_name) && take(library, "zip_stat_init", api.zip_stat_init) &&
        take(library, "zip_stat", api.zip_stat) && take(library, "zip_fopen", api.zip_fopen) &&
        take(library, "zip_fread", api.zip_fread) && take(library, "zip_fclose", api.zip_fclose);
    if (!complete)
        return std::nullopt;
    return api;
}

} // namespace

const char *ZipApi::libraryName()
{
    // libzip keeps its binary interface within a soname: Debian's libzip4.
    return "libzip.so.4";
}

const ZipApi *ZipApi::get()
{
    // A local static is set up once even when several threads ask first together.
    static const std::optional<ZipApi> api = load();
    return api ? &*api : nullptr;
}
