#pragma once

#include "ticket/TicketPluginReadResult.h"

#include <QByteArray>
#include <QString>

// Reads the text of a .4SP file. Everything outside the documented format and
// its ranges is refused as a whole; nothing half-read is ever handed out.
class TicketPluginReader
{
public:
    static constexpr qsizetype MaxFileSize = 1024 * 1024;
    static inline const QString FormatTag = QStringLiteral("lumica-ticket-plugin");

    static TicketPluginReadResult read(const QByteArray &bytes);
};
