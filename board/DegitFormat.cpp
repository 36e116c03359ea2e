/*
 * Turns a digit cell's value into the characters it lights. The value first passes the zero rule,
 * is then zero-filled or printed plainly, and last gets trailing blanks and is cut to the cell's
 * width. One path takes a variant, the other a 16-bit number; both share the rule table, the
 * filling and the cut, so a change to those reaches both.
 */
#include "board/DegitFormat.h"

#include <cmath>

namespace DegitFormat {
namespace {

bool isNumberType(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Int: case QMetaType::UInt:
    case QMetaType::Long: case QMetaType::ULong: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Float: case QMetaType::Double: case QMetaType::SChar: case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

bool isEmptyText(const QVariant &value)
{
    return value.typeId() == QMetaType::QString && value.toString().isEmpty();
}

bool isNumberEqualTo(const QVariant &value, double target)
{
    return isNumberType(value) && value.toDouble() == target;
}

// What the zero modes make of a zero, a -1 or an empty text.
enum class ZeroShown { Blank, Zero, Itself };

// An empty text is treated like a zero in modes 0, 1 and 3, but stays itself in mode 2. Only modes
// 2 and 3 touch -1: mode 2 shows it as 0 while blanking a real 0.
ZeroShown zeroRule(bool zero, bool minusOne, bool empty, std::int16_t zeroMode)
{
    switch (zeroMode) {
    case 0:
        return zero || empty ? ZeroShown::Blank : ZeroShown::Itself;
    case 1:
        return zero || empty ? ZeroShown::Zero : ZeroShown::Itself;
    case 2:
        if (minusOne)
            return ZeroShown::Zero;
        return zero ? ZeroShown::Blank : ZeroShown::Itself;
    case 3:
        return minusOne || zero || empty ? ZeroShown::Zero : ZeroShown::Itself;
    default:
        return ZeroShown::Itself;
    }
}

} // namespace

QVariant applyZeroRule(const QVariant &value, std::int16_t zeroMode)
{
    switch (zeroRule(isNumberEqualTo(value, 0.0), isNumberEqualTo(value, -1.0), isEmptyText(value), zeroMode)) {
    case ZeroShown::Blank:
        return QVariant(QString());
    case ZeroShown::Zero:
        return QVariant(0);
    case ZeroShown::Itself:
        break;
    }
    return value;
}

bool isNumeric(const QVariant &value)
{
    if (isNumberType(value))
        return true;
    if (value.typeId() != QMetaType::QString)
        return false;
    bool ok = false;
    value.toString().trimmed().toDouble(&ok);
    return ok;
}

QString plainText(const QVariant &value)
{
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return QString::number(value.toDouble(), 'g', 15);
    return value.toString();
}

namespace {

QString zeroFilledWhole(long long whole, int digits)
{
    const QString magnitude = QString::number(whole < 0 ? -whole : whole).rightJustified(digits, u'0');
    return whole < 0 ? u'-' + magnitude : magnitude;
}

// Trailing blanks push the digits left, and the cut then drops what runs over on that side: "120"
// with shift 1 becomes "120 ", of which keta 3 leaves "20 ".
QString shiftedAndCut(QString text, std::int16_t shift, std::int16_t keta)
{
    if (shift >= 1)
        text += QString(shift, u' ');
    // The test is needed because right() returns the whole string for a negative count.
    return keta > 0 ? text.right(keta) : QString();
}

} // namespace

QString zeroFilled(const QVariant &numericValue, int digits)
{
    const double number = isNumberType(numericValue) ? numericValue.toDouble()
                                                     : numericValue.toString().trimmed().toDouble();
    // Halves round away from zero: 2.5 becomes 3, -2.5 becomes -3.
    return zeroFilledWhole(std::llround(number), digits);
}

QString litText(const QVariant &value, std::int16_t zeroMode, std::int16_t fillZero,
                std::int16_t shift, std::int16_t keta)
{
    const QVariant ruled = applyZeroRule(value, zeroMode);
    // A blanked zero is an empty text by now, which is not numeric, so it skips the fill and stays
    // blank instead of becoming "000".
    QString text = isNumeric(ruled) && fillZero != 0 ? zeroFilled(ruled, fillZero) : plainText(ruled);
    return shiftedAndCut(std::move(text), shift, keta);
}

QString litText(std::int16_t value, std::int16_t zeroMode, std::int16_t fillZero, std::int16_t shift,
                std::int16_t keta)
{
    const ZeroShown rule = zeroRule(value == 0, value == -1, false, zeroMode);
    // Leaves before the fill, which would put digits into a blank cell.
    if (rule == ZeroShown::Blank)
        return shiftedAndCut(QString(), shift, keta);
    const int ruled = rule == ZeroShown::Zero ? 0 : value;
    return shiftedAndCut(fillZero != 0 ? zeroFilledWhole(ruled, fillZero) : QString::number(ruled), shift, keta);
}

} // namespace DegitFormat
