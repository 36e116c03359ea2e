#include "sound/TapeFile.h"

#include "platform/Cp932.h"
#include "platform/RegularFile.h"


#include <limits>
#include <optional>

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

bool isBlankLine(QStringView line)
{
    for (QChar c : line) {
        if (!isBlank(c))
            return false;
    }
    return true;
}

// The lines with something on them; a line ends at LF, CR LF or a lone CR,
// and a last line without its end counts like the others.
QList<QStringView> announcementLines(const QString &text)
{
    QList<QStringView> lines;
    const QStringView all(text);
    qsizetype start = 0;
    for (qsizetype i = 0; i <= all.size(); ++i) {
        const bool end = i == all.size();
        if (!end && all[i] != u'\n' && all[i] != u'\r')
            continue;
        const QStringView line = all.mid(start, i - start);
        if (!isBlankLine(line))
            lines << line;
        if (!end && all[i] == u'\r' && i + 1 < all.size() && all[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    return lines;
}

QStringView trimmedRight(QStringView text)
{
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}

// The fields of one line, in order. A field starting (after its leading
// blanks) with a double quotation mark runs to the next one, commas and all,
// and whatever follows up to the next comma is dropped; a quote left open
// closes at the line's end. A line ending in a comma ends in an empty field.
void appendFields(QStringView line, QList<QString> &fields)
{
    qsizetype pos = 0;
    while (true) {
        while (pos < line.size() && isBlank(line[pos]))
            ++pos;
        qsizetype resume = -1;
        if (pos < line.size() && line[pos] == u'"') {
            qsizetype close = line.indexOf(u'"', pos + 1);
            if (close < 0)
                close = line.size();
            fields << line.mid(pos + 1, close - pos - 1).toString();
            const qsizetype comma = line.indexOf(u',', close);
            resume = comma < 0 ? -1 : comma + 1;
        } else {
            const qsizetype comma = line.indexOf(u',', pos);
            const qsizetype end = comma < 0 ? line.size() : comma;
            fields << trimmedRight(line.mid(pos, end - pos)).toString();
            resume = comma < 0 ? -1 : comma + 1;
        }
        if (resume < 0)
            return;
        pos = resume;
    }
}

// A flag: optional sign and digits within 16 bits, blanks around allowed; an
// empty field reads as 0.
std::optional<std::int16_t> flagOf(const QString &field)
{
    const QString text = field.trimmed();
    if (text.isEmpty())
        return std::int16_t{0};
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool sign = i == 0 && (text[i] == u'+' || text[i] == u'-') && text.size() > 1;
        if (!sign && !(text[i] >= u'0' && text[i] <= u'9'))
            return std::nullopt;
    }
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<std::int16_t>(value);
}

} // namespace

int TapeFile::countLines(const QString &text)
{
    return static_cast<int>(announcementLines(text).size());
}

TapeFileResult TapeFile::read(const QString &path)
{
    // A FIFO or a device is refused before a byte is read, so a name
    // pointing at one neither hangs nor fills the memory.
    const RegularFile::WholeFile file = RegularFile::readWhole(path, MaxBytes);
    if (file.outcome != RegularFile::WholeFile::Outcome::Read)
        return {};
    return parse(file.bytes);
}

TapeFileResult TapeFile::parse(const QByteArray &bytes)
{
    const QString text = Cp932::decode(bytes);
    const QList<QStringView> lines = announcementLines(text);
    TapeFileResult result;
    result.entries.resize(lines.size());
    if (lines.isEmpty()) {
        result.outcome = TapeFileOutcome::Empty;
        return result;
    }

    QList<QString> fields;
    for (QStringView line : lines)
        appendFields(line, fields);

    qsizetype next = 0;
    while (next < fields.size()) {
        if (result.entriesRead == result.lineCount()) {
            result.outcome = TapeFileOutcome::TooManyEntries;
            return result;
        }
        TapeEntry &entry = result.entries[result.entriesRead++];
        entry.AnnounceText = fields[next++];
        for (std::int16_t *flag : {&entry.StepFlag, &entry.SoundFlag}) {
            if (next == fields.size()) {
                result.outcome = TapeFileOutcome::EndInsideEntry;
                return result;
            }
            const std::optional<std::int16_t> value = flagOf(fields[next++]);
            if (!value) {
                result.outcome = TapeFileOutcome::BadNumber;
                return result;
            }
            *flag = *value;
        }
    }
    result.outcome = TapeFileOutcome::Loaded;
    return result;
}

bool TapeFile::canHold(const QString &announceText)
{
    return Cp932::canEncode(announceText) && !announceText.contains(u'"') && !announceText.contains(u'\n') &&
           !announceText.contains(u'\r');
}

QByteArray TapeFile::encode(const QList<TapeEntry> &entries)
{
    QString text;
    for (const TapeEntry &entry : entries)
        text += u'"' + entry.AnnounceText + QStringLiteral("\",") + QString::number(entry.StepFlag) + u',' +
                QString::number(entry.SoundFlag) + QStringLiteral("\r\n");
    return Cp932::encode(text);
}
