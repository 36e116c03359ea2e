// Converts any bytes both ways and checks the conversion's promises:
//  - decoding gives at most one character per byte, and the code page's
//    default character for bytes that begin no character;
//  - bytes that decode without a default character come back from encoding
//    as a text that decodes to the same text (code page 932 holds a few
//    characters twice, so the bytes may differ);
//  - the same bytes read as UTF-8 text: encoding gives one '?' per character
//    the code page cannot hold, canEncode says whether there was one, and the
//    encoded text decodes back to the text with those characters as '?';
//  - conversion goes piece by piece: text cut at a character boundary
//    converts to the concatenation of its pieces.
#include "fuzz/FuzzPromise.h"
#include "platform/Cp932.h"

#include <QCoreApplication>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void checkDecode(const QByteArray &bytes)
{
    const QString text = Cp932::decode(bytes);
    require(text.size() <= bytes.size(), "at most one character a byte");
    if (!text.contains(QChar(Cp932::kDefaultChar))) {
        require(Cp932::canEncode(text), "decoded text can be encoded");
        require(Cp932::decode(Cp932::encode(text)) == text, "decoded text comes back");
    }
    // A cut between two whole characters changes nothing; only a cut inside
    // a double-byte character, which leaves its lead byte alone, may differ.
    for (const qsizetype cut : {bytes.size() / 3, bytes.size() / 2, bytes.size() - 1}) {
        if (cut <= 0)
            continue;
        const QString left = Cp932::decode(bytes.left(cut));
        if (left + Cp932::decode(bytes.mid(cut)) != text)
            require(left.endsWith(QChar(Cp932::kDefaultChar)), "a cut changes only the character it splits");
    }
}

void checkEncode(const QString &text)
{
    const QByteArray bytes = Cp932::encode(text);
    QString expected;
    bool lossless = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const QString one = text.mid(i, pair ? 2 : 1);
        const QByteArray alone = Cp932::encode(one);
        const bool held = Cp932::canEncode(one);
        lossless = lossless && held;
        expected += held ? Cp932::decode(alone) : QStringLiteral("?");
        if (pair)
            ++i;
    }
    require(Cp932::canEncode(text) == lossless, "canEncode is true when every character is held");
    require(Cp932::decode(bytes) == expected, "every character encodes on its own or as '?'");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    checkDecode(bytes);
    checkEncode(QString::fromUtf8(bytes));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    return 0;
}
