/*
 * Reads the stop names in other languages out of names.csv and adds rows to its text. read()
 * fetches the bytes under a size limit and hands them to parse(), which cuts each line into cells
 * and stores them by stop name. update() parses the existing bytes the same way to learn which
 * names are there, then appends an encoded line for each new one. It returns the new bytes and
 * leaves the saving to its caller.
 */
#include "operation/StopTranslations.h"

#include "platform/NameInFolder.h"
#include "platform/RegularFile.h"

#include <QStringDecoder>

#include <utility>

namespace {

const QByteArray kHeader = "name,en,zh-Hans,zh-Hant,ko";

// The cells of one line; a quoted cell runs to its closing mark, "" inside
// it being one mark.
QStringList cellsOf(const QString &line)
{
    // The line `"a ""b"", c",d` gives the cells `a "b", c` and `d`: a doubled mark adds one and
    // skips its second, and a comma parts cells only outside the marks. An empty line still gives
    // one empty cell, so first() is valid on the result.
    QStringList cells;
    QString cell;
    bool quoted = false;
    for (qsizetype k = 0; k < line.size(); ++k) {
        const QChar c = line[k];
        if (quoted) {
            if (c == u'"' && k + 1 < line.size() && line[k + 1] == u'"') {
                cell += u'"';
                ++k;
            } else if (c == u'"') {
                quoted = false;
            } else {
                cell += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            cells << cell.trimmed();
            cell.clear();
        } else {
            cell += c;
        }
    }
    cells << cell.trimmed();
    return cells;
}

QByteArray quotedWhereNeeded(const QString &cell)
{
    QByteArray bytes = cell.toUtf8();
    // parse() splits at line feeds before it looks at quotation marks, so a break inside a cell
    // would cut the row in two even when quoted.
    bytes.replace('\n', ' ').replace('\r', ' ');
    if (!bytes.contains(',') && !bytes.contains('"'))
        return bytes;
    bytes.replace("\"", "\"\"");
    return '"' + bytes + '"';
}

} // namespace

QString StopTranslations::fileName(const QString &folder)
{
    return NameInFolder::resolve(folder + QStringLiteral("names.csv"));
}

const QByteArray &StopTranslations::header()
{
    return kHeader;
}

StopTranslations::Result StopTranslations::read(const QString &path)
{
    if (RegularFile::check(path) == RegularFile::Outcome::Missing)
        return Result{};
    const RegularFile::WholeFile file = RegularFile::readWhole(path, MaxBytes);
    if (file.outcome == RegularFile::WholeFile::Outcome::TooLarge)
        return Result{Outcome::Refused, {}, {}, QStringLiteral("4 MB を超えています")};
    if (file.outcome != RegularFile::WholeFile::Outcome::Read)
        return Result{Outcome::Refused, {}, {}, QStringLiteral("読み込めない（通常のファイルでない）")};
    return parse(file.bytes);
}

StopTranslations::Result StopTranslations::parse(const QByteArray &bytes)
{
    Result result;
    // Stateless makes a sequence cut off at the end of the bytes an error too, instead of holding
    // it for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) {
        result.outcome = Outcome::Refused;
        result.reason = QStringLiteral("UTF-8 でない文字があります");
        return result;
    }
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1); // a byte order mark, as spreadsheets write
    result.outcome = Outcome::Read;
    const QStringList lines = text.split(u'\n');
    bool first = true;
    for (qsizetype k = 0; k < lines.size(); ++k) {
        QString line = lines[k];
        if (line.endsWith(u'\r'))
            line.chop(1);
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u'#'))
            continue;
        QStringList cells = cellsOf(line);
        // The header is the first line, whatever follows its "name": a stop
        // of that name further down is a row like any other.
        if (std::exchange(first, false) && cells.first() == QLatin1String("name"))
            continue;
        if (cells.first().isEmpty()) {
            result.badLines << int(k + 1);
            continue;
        }
        // A short row such as `本町,Hommachi` gets empty names for the rest; cells past the fifth
        // are ignored.
        while (cells.size() < 5)
            cells << QString();
        result.names.set(cells[0], Names{cells[1], cells[2], cells[3], cells[4]});
    }
    return result;
}

StopTranslations::Update StopTranslations::update(const QByteArray &existing,
                                                  const QList<std::pair<QString, Names>> &rows)
{
    Update update;
    update.bytes = existing;
    // A last line without its line feed is closed first, or the first added row would run on from
    // it.
    if (update.bytes.isEmpty())
        update.bytes = kHeader + '\n';
    else if (!update.bytes.endsWith('\n'))
        update.bytes += '\n';
    StopTranslations has = parse(existing).names;
    for (const auto &[name, names] : rows) {
        if (has.has(name)) {
            // Adds one only where the names differ; a row equal to the one held counts neither as
            // kept nor as added.
            update.kept += has.of(name) != names;
            continue;
        }
        // Entered here as well, so a name that comes twice in `rows` is written once, with the
        // names it had first.
        has.set(name, names);
        update.bytes += encodeRow(name, names);
        ++update.added;
    }
    return update;
}

QByteArray StopTranslations::encodeRow(const QString &name, const Names &names)
{
    QByteArray line = quotedWhereNeeded(name);
    for (const QString &cell : {names.english, names.simplifiedChinese, names.traditionalChinese, names.korean})
        line += ',' + quotedWhereNeeded(cell);
    return line + '\n';
}
