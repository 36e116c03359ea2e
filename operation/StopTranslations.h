#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

// The stop names in other languages, "names.csv" beside the fare files:
// UTF-8 text, one name a line,
//
//     name,en,zh-Hans,zh-Hant,ko
//     本町二丁目,Hommachi 2-chome,本町二丁目,本町二丁目,혼마치 2초메
//
// Empty cells are allowed; a cell may be put in double quotation marks (with
// "" for a quotation mark) to hold a comma. A line starting with '#' is a
// comment, the header line above (a first line whose first cell is "name")
// is passed over, blank lines are allowed,
// and a later row for the same name wins, as in readings.csv. A line
// without a name is no row and is listed.
class StopTranslations
{
public:
    static constexpr qint64 MaxBytes = 4 * 1024 * 1024;

    struct Names
    {
        QString english;
        QString simplifiedChinese;
        QString traditionalChinese;
        QString korean;
        bool operator==(const Names &) const = default;
    };

    enum class Outcome { Read, Missing, Refused };
    struct Result;

    static QString fileName(const QString &folder);
    static Result read(const QString &path);
    static Result parse(const QByteArray &bytes);

    // The names of a stop; all empty when the file has no row for it.
    Names of(const QString &name) const { return m_rows.value(name); }
    bool has(const QString &name) const { return m_rows.contains(name); }
    int size() const { return static_cast<int>(m_rows.size()); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    void set(const QString &name, const Names &names) { m_rows.insert(name, names); }

    // The file with rows added: what it held stays byte for byte, names new
    // to it are appended (under the header when the file is new), and a name
    // it has keeps its names, since a user may have written them.
    struct Update
    {
        QByteArray bytes;
        int added = 0;
        int kept = 0;
    };
    static Update update(const QByteArray &existing, const QList<std::pair<QString, Names>> &rows);

    // One line of the file for a row, its cells quoted where they must be.
    static QByteArray encodeRow(const QString &name, const Names &names);
    static const QByteArray &header();

private:
    QHash<QString, Names> m_rows;
};

struct StopTranslations::Result
{
    Outcome outcome = Outcome::Missing;
    StopTranslations names;
    QList<int> badLines; // 1-based numbers of the lines that are no row
    QString reason;      // why the file was refused
};
