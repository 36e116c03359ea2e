#pragma once

#include <QString>

#include <variant>

// The entry point of one of the program's modules (the web panel's server,
// the recorder), loaded when first needed. The library stays loaded to the
// end of the program: what was made from it may live as long. A file that is
// missing, does not load, or lacks the entry (another library, or a module
// of another version) is the reason, naming `part` ("Webパネル", "録画");
// with no file at all, it names the module's `fileName`.
namespace ModuleEntry {

std::variant<void *, QString> load(const QString &file, const QString &fileName, const char *entry,
                                   const QString &part);

} // namespace ModuleEntry
