#pragma once

#include <QString>

#include <functional>

class QUrl;

// Opening a folder in the desktop's file manager, as a user double-clicking
// it would: through the desktop's own handler for local file URLs, never by
// running a command. Only an existing folder is handed on, so a path that
// names a program or a document never starts anything. Failures are ignored.
void ShellOpenFolder(const QString &folder);

// Replaces the desktop's handler (tests); an empty opener brings it back.
using UrlOpener = std::function<bool(const QUrl &url)>;
void setUrlOpener(UrlOpener opener);
