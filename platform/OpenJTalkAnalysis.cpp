#include "platform/OpenJTalkAnalysis.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

constexpr int RunWaitMs = 30000;
// A trace is a few kilobytes a word; anything past this is no trace of ours.
constexpr qint64 MaxTraceBytes = 4 * 1024 * 1024;

bool isKatakana(QChar c)
{
    return (c >= u'\u30A1' && c <= u'\u30FA') || c == u'\u30FC';
}

// The vowel a katakana mora ends in; none for ッ, ン and what is no kana.
QChar vowelOf(QChar c)
{
    static const struct { char16_t vowel; const char16_t *kana; } rows[] = {
        {u'a', u"アカガサザタダナハバパマヤラワァャヮ"}, {u'i', u"イキギシジチヂニヒビピミリィヰ"},
        {u'u', u"ウクグスズツヅヌフブプムユルゥュヴ"},   {u'e', u"エケゲセゼテデネヘベペメレェヱ"},
        {u'o', u"オコゴソゾトドノホボポモヨロヲォョ"},
    };
    for (const auto &row : rows) {
        if (QStringView(row.kana).contains(c))
            return QChar(row.vowel);
    }
    return {};
}

bool lengthens(QChar vowelBefore, QChar c)
{
    const QChar vowel = vowelOf(c);
    if (vowelBefore.isNull() || !QStringView(u"アイウエオ").contains(c))
        return false;
    return vowel == vowelBefore || (vowelBefore == u'o' && c == u'ウ') || (vowelBefore == u'e' && c == u'イ');
}

} // namespace

std::optional<OpenJTalkAnalysis::Reading> OpenJTalkAnalysis::read(const QString &text) const
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return std::nullopt;
    const QString trace = dir.filePath(QStringLiteral("trace.txt"));
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    // open_jtalk reads one line: a line break would end the text there.
    QString line = text;
    line.replace(u'\r', u' ').replace(u'\n', u' ');
    process.start(m_install.program, {QStringLiteral("-x"), m_install.dictionary, QStringLiteral("-m"),
                                      m_install.defaultVoice, QStringLiteral("-ot"), trace});
    if (!process.waitForStarted(RunWaitMs))
        return std::nullopt;
    process.write(line.toUtf8() + '\n');
    process.closeWriteChannel();
    if (!process.waitForFinished(RunWaitMs)) {
        process.kill();
        process.waitForFinished();
        return std::nullopt;
    }
    QFile file(trace);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return fromTrace(QString::fromUtf8(file.read(MaxTraceBytes)));
}

std::optional<OpenJTalkAnalysis::Reading> OpenJTalkAnalysis::fromTrace(const QString &trace)
{
    const QStringList lines = trace.split(u'\n');
    const qsizetype start = lines.indexOf(QStringLiteral("[Text analysis result]"));
    if (start < 0)
        return std::nullopt;
    Reading out;
    for (qsizetype i = start + 1; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        if (line.isEmpty() || line.startsWith(u'['))
            break;
        // Counted from the end: the written form itself may hold a comma.
        // ... reading, pronunciation, accent type/morae, chain rule, chain flag
        const QStringList fields = line.split(u',');
        if (fields.size() < 13)
            return std::nullopt;
        out.reading += fields.at(fields.size() - 5);
        out.pronunciation += fields.at(fields.size() - 4);
    }
    return out;
}

QString OpenJTalkAnalysis::comparable(const QString &kana)
{
    // NFKC makes half-width katakana (with their voicing marks) full-width.
    const QString wide = kana.normalized(QString::NormalizationForm_KC);
    QString out;
    for (QChar c : wide) {
        if (c >= u'\u3041' && c <= u'\u3096')
            c = QChar(char16_t(c.unicode() + 0x60));
        if (isKatakana(c))
            out += c;
    }
    return out;
}

QString OpenJTalkAnalysis::sound(const QString &kana)
{
    QString out;
    QChar vowel;
    for (QChar c : comparable(kana)) {
        if (c == u'ヲ')
            c = u'オ';
        else if (c == u'ヂ')
            c = u'ジ';
        else if (c == u'ヅ')
            c = u'ズ';
        if (c == u'ー' || lengthens(vowel, c)) {
            out += u'ー';
            continue;
        }
        out += c;
        vowel = vowelOf(c);
    }
    return out;
}
