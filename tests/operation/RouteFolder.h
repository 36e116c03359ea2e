#pragma once

#include "operation/FareFile.h"
#include "platform/Cp932.h"

#include <QFile>
#include <QTemporaryDir>

#include <functional>

// A temporary fare folder with routes written into it. Row r of a generated
// route is named "停留所r", has ticket number r and the fare r * 100 + i in
// column i, so every cell of every row tells where it came from.
class RouteFolder
{
public:
    static QString stopName(int row) { return QStringLiteral("停留所%1").arg(row); }
    static int fare(int row, int column) { return row * 100 + column; }

    QString path() const { return m_dir.path(); }

    // Writes <fileNumber>.hy3 with `rows` records; `adjust` may change a record.
    void write(const QString &fileNumber, int rows,
               const std::function<void(int row, FareRecord &)> &adjust = nullptr) const
    {
        QList<FareRecord> records;
        for (int r = 1; r <= rows; ++r) {
            FareRecord record;
            record.StopName = Cp932::encode(stopName(r));
            record.TicketNumber = static_cast<std::int16_t>(r);
            for (int c = 1; c <= 150; ++c)
                record.columns[c - 1] = static_cast<std::int16_t>(fare(r, c));
            if (adjust)
                adjust(r, record);
            records << record;
        }
        writeBytes(fileNumber, FareFile::encode(records));
    }

    void writeBytes(const QString &fileNumber, const QByteArray &bytes) const
    {
        QFile file(m_dir.filePath(fileNumber + QStringLiteral(".hy3")));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }

private:
    QTemporaryDir m_dir;
};
