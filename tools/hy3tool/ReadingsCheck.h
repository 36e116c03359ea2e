#pragma once

#include "platform/OpenJTalkAnalysis.h"
#include "sound/ReadingTable.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// Which stop names of a route need a look before they are announced: each
// name is read by Open JTalk as the program would speak it, in the sentence
// the starter announcements put it in ("次は、NAMEです。", the table's
// readings put in), and what is spoken there is set against the table.
//   - a name with a row of its own whose reading Open JTalk does not say
//     (the reading is not in kana, or comes out another way, as かわへ spoken
//     カワエ) "differs";
//   - a name no reading reaches (neither its own row nor the reading of a
//     name inside it) has "no row": Open JTalk's reading is shown, for the
//     user to judge and write down, as its reading or, when right, as a row
//     without reading;
//   - a name whose row has an empty reading, or inside which a shorter
//     name's reading is put, is taken as the table says and not listed.
class ReadingsCheck
{
public:
    using Reader = std::function<std::optional<OpenJTalkAnalysis::Reading>(const QString &text)>;

    enum class Finding { Differs, NoRow, NotAnalysed };
    struct Entry
    {
        Finding finding = Finding::NoRow;
        QString name;
        QString tableReading;   // Differs: the table's
        QString heard;          // what Open JTalk reads of the name (katakana)
    };

    // Every distinct name, in route order, once.
    static QList<Entry> run(const QStringList &stopNames, const ReadingTable &table, const Reader &reader);
    static QString describe(const Entry &entry);
    // The sentence a name is judged in, as written.
    static QString sentenceOf(const QString &name);
    // True when Open JTalk, reading the sentence, says the table's reading
    // where the name stands.
    static bool sameReading(const QString &tableReading, const OpenJTalkAnalysis::Reading &heardSentence);
    // What Open JTalk says of the name in the sentence: as spelt where that
    // sounds as spoken (コウナンマチ), else as spoken (カワエ).
    static QString heardName(const OpenJTalkAnalysis::Reading &heardSentence);
};
