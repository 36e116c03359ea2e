#include "scroller/VerticalWriting.h"

#include "platform/Cp932.h"

#include <QStringList>

#include <initializer_list>

#include <cstdint>
#include <vector>

namespace {

enum class Adjustment {
    ReplaceWithVerticalStroke,
    ShiftRightInGothicMode,
    Mirror,
    MoveToTopRight,
};

struct Rule
{
    Adjustment adjustment;
    QStringList texts;
};

QString textOfCode(std::uint16_t code)
{
    const char bytes[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
    return Cp932::decode(QByteArray(bytes, 2));
}

Rule makeRule(Adjustment adjustment, std::initializer_list<std::uint16_t> codes)
{
    Rule made{adjustment, {}};
    for (const std::uint16_t code : codes)
        made.texts.append(textOfCode(code));
    return made;
}

// First matching row wins. Codes are those of code page 932, so the texts
// compared are exactly what the code page gives for them.
const std::vector<Rule> &rules()
{
    static const std::vector<Rule> table{
        makeRule(Adjustment::ReplaceWithVerticalStroke, {0x815B}), // ー
        makeRule(Adjustment::ShiftRightInGothicMode, {0x905C, 0x8E52}), // 申 山
        makeRule(Adjustment::Mirror,
             {0x8169, 0x816A, 0x8177, 0x8178, 0x816B, 0x816C, 0x8175, 0x8176, 0x816D,
              0x816E, 0x8183, 0x8184, 0x816F, 0x8170, 0x8171, 0x8172, 0x8173, 0x8174,
              0x8179, 0x817A, 0x8160, 0x8181, 0x81A8, 0x81A9, 0x81CB, 0x81CC}),
        makeRule(Adjustment::MoveToTopRight, {0x8142, 0x8141}), // 。 、
    };
    return table;
}


constexpr std::uint16_t kVerticalStroke = 0xED4C; // 丨
// The faces draw 。 and 、 at the bottom left of the cell.
constexpr QPoint kTopRightShift{10, -10};
// 申 and 山 sit one dot left of centre in the Gothic face.
constexpr QPoint kGothicCentring{1, 0};

} // namespace

VerticalGlyph verticalGlyphFor(const QString &glyph, std::int16_t fontMode)
{
    for (const Rule &rule : rules()) {
        if (!rule.texts.contains(glyph))
            continue;
        switch (rule.adjustment) {
        case Adjustment::ReplaceWithVerticalStroke:
            return {textOfCode(kVerticalStroke), {0, 0}, false};
        case Adjustment::ShiftRightInGothicMode:
            return {glyph, fontMode == 0 ? kGothicCentring : QPoint(0, 0), false};
        case Adjustment::Mirror:
            return {glyph, {0, 0}, true};
        case Adjustment::MoveToTopRight:
            return {glyph, kTopRightShift, false};
        }
    }
    return {glyph, {0, 0}, false};
}
