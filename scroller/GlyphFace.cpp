#include "scroller/GlyphFace.h"

#include "platform/Cp932.h"

namespace {

// 0x889F, the first kanji of the code page.
constexpr std::int16_t kFirstKanji = -30561;
// 0x824F to 0x829A: full-width digits and Latin letters.
constexpr std::int16_t kFirstFullWidthAlnum = -32177;
constexpr std::int16_t kLastFullWidthAlnum = -32102;

GlyphFace gothicWhen(bool condition)
{
    return condition ? GlyphFace::Gothic : GlyphFace::Mincho;
}

} // namespace

std::int16_t glyphCode(const QString &text)
{
    return glyphCodeOfBytes(Cp932::encode(text));
}

std::int16_t glyphCodeOfBytes(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return 0;
    const auto lead = static_cast<unsigned char>(bytes[0]);
    if (!Cp932::isLeadByte(lead) || bytes.size() < 2)
        return lead;
    const auto trail = static_cast<unsigned char>(bytes[1]);
    return static_cast<std::int16_t>(lead * 256 + trail - 65536);
}

GlyphFace glyphFaceFor(std::int16_t fontMode, std::int16_t code)
{
    switch (fontMode) {
    case 1:
        return GlyphFace::Mincho;
    case 2: // kanji and single-byte characters in Gothic
        return gothicWhen(code >= kFirstKanji);
    case 3: // kanji and single-byte characters in Mincho
        return gothicWhen(code < kFirstKanji);
    case 4: // full-width letters and digits in Gothic
        return gothicWhen(code >= kFirstFullWidthAlnum && code <= kLastFullWidthAlnum);
    default:
        return GlyphFace::Gothic;
    }
}
