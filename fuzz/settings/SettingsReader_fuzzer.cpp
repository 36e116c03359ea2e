// Promises of the settings reader on any bytes:
// - it reads the layout and nothing beyond it: 598 bytes plus the texts' own
//   bytes, exactly that when the input holds the whole layout, all of a
//   shorter input otherwise;
// - what it read, written again, reads back the same (decode, encode, decode
//   is stable) and writes the same bytes once more;
// - no text it read is lost when written again, unless its code page 932 form
//   no longer fits a 16-bit count (bytes that are no Shift_JIS come back as
//   the two-byte default character).
#include "fuzz/FuzzPromise.h"
#include "platform/Cp932.h"
#include "settings/SettingsCodec.h"

#include <cstdlib>
#include <limits>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const SettingsCodec::Decoded first = SettingsCodec::decode(input);
    const qint64 layout = SettingsCodec::EmptyTextsSize + first.textBytes;
    require(first.consumed <= input.size());
    require(first.consumed <= layout);
    require(first.complete ? first.consumed == layout : first.consumed == input.size());

    const SettingsCodec::Encoded encoded = SettingsCodec::encode(first.record);
    for (Option lost : encoded.lostTexts)
        require(Cp932::encode(first.record[lost].text).size() > std::numeric_limits<std::uint16_t>::max());
    if (!encoded.lostTexts.isEmpty())
        return 0;

    const SettingsCodec::Decoded second = SettingsCodec::decode(encoded.bytes);
    require(second.complete);
    require(second.consumed == encoded.bytes.size());
    require(second.record == first.record);
    require(SettingsCodec::encode(second.record).bytes == encoded.bytes);
    return 0;
}
