#pragma once

#include <QByteArray>
#include <QString>

// Conversion between the program's Unicode texts and the Shift_JIS bytes
// (Windows code page 932) that files and byte-wise text functions use.
namespace Cp932 {

// A character that code page 932 cannot hold becomes '?', as Windows does.
QByteArray encode(const QString &text);

// A byte that does not begin a valid character, or a double-byte character
// cut off by the end of the input, becomes U+30FB (・), the code page's
// default character.
QString decode(const QByteArray &bytes);
// The same, and whether every byte belonged to a character of the code page.
QString decode(const QByteArray &bytes, bool &valid);

// True when every character of the text has a code page 932 form.
bool canEncode(const QString &text);

constexpr char16_t kDefaultChar = u'\u30FB';

// True for the first byte of a double-byte character.
constexpr bool isLeadByte(unsigned char byte)
{
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

} // namespace Cp932
