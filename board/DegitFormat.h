#pragma once

#include <QString>
#include <QVariant>

#include <cstdint>

// The text a digit cell lights, worked out from its value without a screen.
// Only numbers count as zero or minus one in the zero rules; a text such as
// "0" passes as it is (the board stores numbers, blanks, the empty text and
// the all-"8" text in its fare cells).
namespace DegitFormat {

// Applies the zero rule `zeroMode` (0..3; anything else changes nothing).
QVariant applyZeroRule(const QVariant &value, std::int16_t zeroMode);

// A number, or a text that reads as one.
bool isNumeric(const QVariant &value);

// The value as the cell would print it: integers and whole floating numbers
// without a fraction, texts as they are.
QString plainText(const QVariant &value);

// At least `digits` digits, leading zeros after the sign: 7 -> "007", -5 -> "-005".
QString zeroFilled(const QVariant &numericValue, int digits);

// Zero rule, fill, shift and the cut to the rightmost `keta` characters.
QString litText(const QVariant &value, std::int16_t zeroMode, std::int16_t fillZero,
                std::int16_t shift, std::int16_t keta);

// The same for a fare, the 16-bit number the board's cells mostly hold,
// without going through a variant.
QString litText(std::int16_t value, std::int16_t zeroMode, std::int16_t fillZero, std::int16_t shift,
                std::int16_t keta);

} // namespace DegitFormat
