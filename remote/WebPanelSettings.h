#pragma once

#include "platform/SystemError.h"

#include <QString>

#include <optional>

// The web panel's own choices, kept in a small file of their own in the
// user's configuration folder: the program's settings file keeps its layout.
// One "key=value" a line; what is missing or unusable keeps its default.
struct WebPanelSettings
{
    static constexpr int DefaultPort = 8482;
    static constexpr int MinPort = 1024, MaxPort = 65535;
    static constexpr qint64 MaxFileBytes = 4096;

    bool enabled = false;
    int port = DefaultPort;
    // Empty: the local network's addresses only. An address the user names
    // is listened on as it is, even a public one.
    QString address;

    bool operator==(const WebPanelSettings &) const = default;

    static WebPanelSettings load(const QString &file);
    // Why the file could not be written, if it could not; the old one stays then.
    std::optional<SystemError> save(const QString &file) const;
    static QString defaultFile();
};
