/*
 * Holds the readings of stop names and puts them into a text for speech. set() files each row
 * under its width-folded name, in a hash for exact lookup and in a list by length for searching.
 * matches() takes the lengths from longest to shortest and marks free places, and spoken() copies
 * the text with those places exchanged. Folding keeps the character count, so a position in the
 * folded text is the same position in the original.
 */
#include "sound/ReadingTable.h"

#include <algorithm>

QString ReadingTable::folded(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        const char16_t u = c.unicode();
        // Ａ (U+FF21) gives 0x20 + 0x21 = 0x41, which is A.
        if (u >= 0xFF01 && u <= 0xFF5E)
            c = QChar(char16_t(u - 0xFF01 + 0x21));
        else if (u == 0x3000)
            c = QChar(u' ');
    }
    return out;
}

QString ReadingTable::katakana(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        const char16_t u = c.unicode();
        // ぁ to ゖ, and the iteration marks ゝ ゞ, sit 0x60 below their katakana.
        if ((u >= 0x3041 && u <= 0x3096) || u == 0x309D || u == 0x309E)
            c = QChar(char16_t(u + 0x60));
    }
    return out;
}

void ReadingTable::set(const QString &name, const QString &reading)
{
    const QString key = folded(name);
    // An empty key would be found at every position by matches().
    if (key.isEmpty())
        return;
    const auto known = m_byName.constFind(key);
    if (known != m_byName.constEnd()) {
        m_rows[*known].reading = reading;
        return;
    }
    // The size before the append is the new row's index, so both index entries are made before
    // m_rows grows.
    m_byName.insert(key, int(m_rows.size()));
    m_byLength[key.size()].append(int(m_rows.size()));
    m_rows.append({name, reading});
    m_folded.append(key);
}

int ReadingTable::find(const QString &name) const
{
    return m_byName.value(folded(name), -1);
}

QList<ReadingTable::Match> ReadingTable::matches(const QString &text) const
{
    QList<Match> placed;
    if (m_rows.isEmpty() || text.isEmpty())
        return placed;
    const QString haystack = folded(text);
    const auto overlaps = [&placed](qsizetype start, qsizetype length) {
        // Ranges are half-open: a match at 2 of length 3 does not overlap one starting at 5.
        return std::any_of(placed.cbegin(), placed.cend(), [&](const Match &m) {
            return start < m.start + m.length && m.start < start + length;
        });
    };
    for (const auto &[length, rows] : m_byLength) {
        if (length > haystack.size())
            continue;
        for (int row : rows) {
            const QString &needle = m_folded.at(row);
            for (qsizetype at = haystack.indexOf(needle); at >= 0; at = haystack.indexOf(needle, at + 1)) {
                if (overlaps(at, needle.size()))
                    continue;
                placed.append({at, needle.size(), row});
                // With the loop's at + 1 the search resumes right behind this match.
                at += needle.size() - 1;
            }
        }
    }
    std::sort(placed.begin(), placed.end(), [](const Match &a, const Match &b) { return a.start < b.start; });
    return placed;
}

QString ReadingTable::spoken(const QString &text) const
{
    const QList<Match> found = matches(text);
    if (found.isEmpty())
        return text;
    QString out;
    qsizetype from = 0;
    for (const Match &m : found) {
        out += QStringView(text).mid(from, m.start - from);
        const Row &row = m_rows.at(m.row);
        // Copied from the text, not from row.name, so the width it was written in stays.
        if (row.reading.isEmpty())
            out += QStringView(text).mid(m.start, m.length);
        else
            out += katakana(row.reading);
        from = m.start + m.length;
    }
    out += QStringView(text).mid(from);
    return out;
}
