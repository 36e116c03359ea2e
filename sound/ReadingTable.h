#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <map>

// How stop names are read aloud: name → reading in kana. Before a text goes
// to the speech engine every name of the table found in it is replaced by its
// reading; the text itself (the announcement file, the board, the tape's
// entries) is never changed, only what the engine is given.
//
// Matching: the longest names are placed first, each at its occurrences from
// the left, and a name is never placed where it would overlap one placed
// before, so a name is not read inside a longer name of the table (上新田 is
// not read as 上 + 新田's reading when 上新田 has a row of its own). Full-width
// letters and digits match their half-width forms, so 港町２丁目 finds a row
// written 港町2丁目.
//
// A row with an empty reading says the name is read right as written: it is
// left as it is (and keeps shorter names from being placed inside it).
//
// A reading goes to the engine in katakana, whatever kana the row is written
// in: Open JTalk takes a は, へ or を inside hiragana for a particle and says
// おはしない as オワシナイ, while オハシナイ is a word to it. The row itself
// keeps what it says.
class ReadingTable
{
public:
    struct Row
    {
        QString name;
        QString reading;
        bool operator==(const Row &) const = default;
    };

    // One place where a name of the table was found in a text.
    struct Match
    {
        qsizetype start = 0;
        qsizetype length = 0;
        int row = 0; // index into rows()
        bool operator==(const Match &) const = default;
    };

    // A later row for a name already there replaces its reading in place.
    void set(const QString &name, const QString &reading);
    bool isEmpty() const { return m_rows.isEmpty(); }
    int size() const { return static_cast<int>(m_rows.size()); }
    const QList<Row> &rows() const { return m_rows; }
    // The row of exactly this name (width-folded), or -1.
    int find(const QString &name) const;

    // The names found in the text, in text order, none overlapping.
    QList<Match> matches(const QString &text) const;
    // The text as the speech engine is to get it.
    QString spoken(const QString &text) const;

    // Hiragana made katakana, everything else as it is.
    static QString katakana(const QString &text);

    // The form names are compared in: full-width ASCII letters, digits and
    // signs as their half-width forms, one character for one.
    static QString folded(const QString &text);

private:
    QList<Row> m_rows;
    QList<QString> m_folded;          // each row's name as matched
    QHash<QString, int> m_byName;     // folded name → row
    // Row indexes by name length, longest first, each length in file order.
    std::map<qsizetype, QList<int>, std::greater<>> m_byLength;
};
