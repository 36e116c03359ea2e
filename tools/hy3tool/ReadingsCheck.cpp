#include "tools/hy3tool/ReadingsCheck.h"

#include <QSet>

#include <algorithm>

bool ReadingsCheck::sameReading(const QString &tableReading, const OpenJTalkAnalysis::Reading &heard)
{
    // A reading written as it is spoken (こーなんちょー) is as right as one
    // written as it is spelt (こうなんちょう).
    const QString wanted = OpenJTalkAnalysis::comparable(tableReading);
    return !wanted.isEmpty() && (wanted == OpenJTalkAnalysis::comparable(heard.reading) ||
                                 wanted == OpenJTalkAnalysis::comparable(heard.pronunciation));
}

QList<ReadingsCheck::Entry> ReadingsCheck::run(const QStringList &stopNames, const ReadingTable &table,
                                               const Reader &reader)
{
    QList<Entry> found;
    QSet<QString> seen;
    for (const QString &name : stopNames) {
        if (name.isEmpty() || seen.contains(name))
            continue;
        seen.insert(name);
        const int own = table.find(name);
        if (own >= 0 && table.rows().at(own).reading.isEmpty())
            continue;
        // A shorter name's reading inside it settles it; a shorter name read
        // as written (峠 in 峠口) says nothing about the longer one.
        const QList<ReadingTable::Match> inside = table.matches(name);
        const bool reached = std::any_of(inside.cbegin(), inside.cend(), [&](const ReadingTable::Match &m) {
            return !table.rows().at(m.row).reading.isEmpty();
        });
        if (own < 0 && reached)
            continue;
        const std::optional<OpenJTalkAnalysis::Reading> heard = reader(table.spoken(name));
        if (!heard) {
            found.append({Finding::NotAnalysed, name, {}, {}});
            continue;
        }
        const QString said = OpenJTalkAnalysis::comparable(heard->reading);
        if (own < 0)
            found.append({Finding::NoRow, name, {}, said});
        else if (!sameReading(table.rows().at(own).reading, *heard))
            found.append({Finding::Differs, name, table.rows().at(own).reading, said});
    }
    return found;
}

QString ReadingsCheck::describe(const Entry &entry)
{
    switch (entry.finding) {
    case Finding::Differs:
        return QStringLiteral("differs: %1,%2 is read %3").arg(entry.name, entry.tableReading, entry.heard);
    case Finding::NoRow:
        return QStringLiteral("no row:  %1 is read %2").arg(entry.name, entry.heard);
    case Finding::NotAnalysed:
        break;
    }
    return QStringLiteral("no analysis: %1 (open_jtalk gave none)").arg(entry.name);
}
