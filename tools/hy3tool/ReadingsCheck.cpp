#include "tools/hy3tool/ReadingsCheck.h"

#include "sound/StarterWording.h"

#include <QSet>

#include <algorithm>

namespace {

// The sentence's own words around the name, as Open JTalk reads them.
const QString kBeforeSpelt = QStringLiteral("ツギハ");
const QString kBeforeSpoken = QStringLiteral("ツギワ");
const QString kAfter = QStringLiteral("デス");

// The part of a reading of the sentence that the name takes; the whole when
// the sentence's own words are not where they stand.
QString namePart(const QString &sentence, const QString &before)
{
    if (!sentence.startsWith(before) || !sentence.endsWith(kAfter) ||
        sentence.size() < before.size() + kAfter.size())
        return sentence;
    return sentence.mid(before.size(), sentence.size() - before.size() - kAfter.size());
}

} // namespace

QString ReadingsCheck::sentenceOf(const QString &name)
{
    return StarterWording::nextStop(name, false);
}

bool ReadingsCheck::sameReading(const QString &tableReading, const OpenJTalkAnalysis::Reading &heardSentence)
{
    // What is spoken counts, and a reading written as it is spoken
    // (こーなんちょー) is as right as one written as it is spelt (こうなんちょう).
    // The whole sentence is compared: a vowel at the name's edge may join
    // the words beside it.
    const QString wanted = OpenJTalkAnalysis::comparable(tableReading);
    return !wanted.isEmpty() && OpenJTalkAnalysis::sound(kBeforeSpoken + wanted + kAfter) ==
                                    OpenJTalkAnalysis::sound(heardSentence.pronunciation);
}

QString ReadingsCheck::heardName(const OpenJTalkAnalysis::Reading &heardSentence)
{
    const QString spelt = namePart(OpenJTalkAnalysis::comparable(heardSentence.reading), kBeforeSpelt);
    const QString spoken = namePart(OpenJTalkAnalysis::comparable(heardSentence.pronunciation), kBeforeSpoken);
    return OpenJTalkAnalysis::sound(spelt) == OpenJTalkAnalysis::sound(spoken) ? spelt : spoken;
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
        const std::optional<OpenJTalkAnalysis::Reading> heard = reader(table.spoken(sentenceOf(name)));
        if (!heard) {
            found.append({Finding::NotAnalysed, name, {}, {}});
            continue;
        }
        if (own < 0)
            found.append({Finding::NoRow, name, {}, heardName(*heard)});
        else if (!sameReading(table.rows().at(own).reading, *heard))
            found.append({Finding::Differs, name, table.rows().at(own).reading, heardName(*heard)});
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
