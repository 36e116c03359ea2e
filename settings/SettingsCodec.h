#pragma once

#include "settings/SettingsRecord.h"

#include <QByteArray>
#include <QList>

class LeReader;

// The settings file: eleven blocks without header, in a fixed order, every
// number little-endian, every text a 16-bit byte count and its code page 932
// bytes. The options of blocks 1 to 6 follow the option table's order.
namespace SettingsCodec {

// The file's size when every text is empty.
inline constexpr int EmptyTextsSize = 598;
// What block 10 always says, although the reader takes exactly 60 records.
inline constexpr std::int16_t WrittenDegitCount = 60;

struct Encoded
{
    QByteArray bytes;
    // Text options that code page 932 cannot hold; they were written empty.
    QList<Option> lostTexts;
};

Encoded encode(const SettingsRecord &record);

struct Decoded
{
    SettingsRecord record;
    qint64 consumed = 0;     // bytes taken from the input
    qint64 textBytes = 0;    // of them, the texts' own bytes (without their counts)
    bool complete = true;    // false when the input ended before the layout did
    bool deviceFailed = false;
};

// Reading past the end is no error: the numbers there are 0 and the texts
// empty, exactly as a shorter file leaves them.
Decoded decode(const QByteArray &bytes);
Decoded decode(LeReader &reader);

// The width of an option's field in the file (texts: the count only).
int fieldWidth(OptionKind kind);

} // namespace SettingsCodec
