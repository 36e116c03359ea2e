#pragma once

#include "operation/FareFile.h"
#include "platform/Cp932.h"

#include <QFile>
#include <QString>

#include <algorithm>

// 301 stops, a new ticket at every fifth stop (60 in all), each ticket's
// stops one fare zone: the largest route the board takes, as a real chart
// would give it (170 in the zone, 10 more for each zone further).
inline bool writeFullRoute(const QString &path)
{
    QList<FareRecord> records;
    for (int k = 0; k < FareFile::kTableRows; ++k) {
        FareRecord r;
        r.StopName = Cp932::encode(QStringLiteral("中央停留所%1番").arg(k + 1));
        const int zone = std::min(k / 5, 59);
        r.TicketNumber = static_cast<std::int16_t>(zone + 1);
        for (int t = 1; t <= zone + 1; ++t)
            r.columns[t - 1] = static_cast<std::int16_t>(170 + 10 * (zone + 1 - t));
        records << r;
    }
    QFile file(path);
    const QByteArray bytes = FareFile::encode(records);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
