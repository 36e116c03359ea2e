/*
 * Turns a settings record into the file's bytes and back. Both directions walk the option table
 * for blocks 1 to 6 and then take the fixed blocks in the same order. The layout has no field
 * tags, so a width or an order changed on one side must change on the other too, or the fields
 * after it shift. Decoding runs through the whole layout even on short input and reports
 * completeness and device failure at the end instead of stopping.
 */
#include "settings/SettingsCodec.h"

#include "platform/Cp932.h"
#include "platform/LeReader.h"
#include "platform/LeWriter.h"

namespace SettingsCodec {
namespace {

void writeOption(LeWriter &out, const OptionDescriptor &d, const SettingsRecord::OptionSlot &slot, Encoded &encoded)
{
    switch (d.kind) {
    case OptionKind::Text:
        // A text that cannot be written does not stop the encoding; its option is noted so that
        // the caller can name it.
        if (!out.text16(slot.text))
            encoded.lostTexts << d.option;
        return;
    case OptionKind::Colour:
        out.i32(slot.number);
        return;
    case OptionKind::Check:
    case OptionKind::Choice:
    case OptionKind::List:
        // The controls hold 16-bit values; a wider one cannot come from them.
        out.i16(static_cast<std::int16_t>(slot.number));
        return;
    }
}

void readOption(LeReader &in, const OptionDescriptor &d, SettingsRecord::OptionSlot &slot, qint64 &textBytes)
{
    switch (d.kind) {
    case OptionKind::Text: {
        const QByteArray bytes = in.text16Bytes();
        // Counted before decoding, because the encoded bytes are what fills the file, not the
        // characters they become.
        textBytes += bytes.size();
        slot.text = Cp932::decode(bytes);
        return;
    }
    case OptionKind::Colour: slot.number = in.i32(); return;
    case OptionKind::Check:
    case OptionKind::Choice:
    // The signed read keeps -1 intact, which marks a chosen button or a list without a selection.
    case OptionKind::List: slot.number = in.i16(); return;
    }
}

void writeCtrl(LeWriter &out, const CtrlDataInfo &c)
{
    // Three 16-bit and four 32-bit fields, 22 bytes in all; readCtrl must take them in this same
    // order.
    out.i16(c.entryFrameMode);
    out.i32(c.scrollSpeed);
    out.i32(c.scrollInterval);
    out.i16(c.lateNight);
    out.i16(c.previewOpen);
    out.i32(c.left);
    out.i32(c.top);
}

void readCtrl(LeReader &in, CtrlDataInfo &c)
{
    c.entryFrameMode = in.i16();
    c.scrollSpeed = in.i32();
    c.scrollInterval = in.i32();
    c.lateNight = in.i16();
    c.previewOpen = in.i16();
    c.left = in.i32();
    c.top = in.i32();
}

} // namespace

int fieldWidth(OptionKind kind)
{
    return kind == OptionKind::Colour ? 4 : 2;
}

Encoded encode(const SettingsRecord &record)
{
    Encoded encoded;
    LeWriter out;
    // Blocks 1 to 6: the table lists the options in file order.
    for (const OptionDescriptor &d : optionTable())
        writeOption(out, d, record[d.option], encoded);
    writeCtrl(out, record.ctrl);          // block 7
    out.i32(record.form.left);            // block 8
    out.i32(record.form.top);
    for (std::int32_t colour : record.customColors) // block 9
        out.i32(colour);
    out.i16(WrittenDegitCount);           // block 10
    // Three 16-bit numbers per cell, so the 60 cells take 360 bytes.
    for (const DegitRecord &cell : record.degits) { // block 11
        out.i16(cell.shift);
        out.i16(cell.zeroMode);
        out.i16(cell.fillZero);
    }
    encoded.bytes = out.data();
    return encoded;
}

Decoded decode(LeReader &in)
{
    Decoded decoded;
    SettingsRecord &record = decoded.record;
    for (const OptionDescriptor &d : optionTable())
        readOption(in, d, record[d.option], decoded.textBytes);
    readCtrl(in, record.ctrl);
    record.form.left = in.i32();
    record.form.top = in.i32();
    for (std::int32_t &colour : record.customColors)
        colour = in.i32();
    // Older writers and hand-made files disagree on this count; the layout
    // always has 60 records.
    (void)in.i16();
    for (DegitRecord &cell : record.degits) {
        cell.shift = in.i16();
        cell.zeroMode = in.i16();
        cell.fillZero = in.i16();
    }
    // Taken after the last field, so that position and flags describe the whole pass. A device
    // failure is only passed on here; SettingsFile::read turns it into an I/O error.
    decoded.consumed = in.position();
    decoded.complete = in.complete();
    decoded.deviceFailed = in.deviceFailed();
    return decoded;
}

Decoded decode(const QByteArray &bytes)
{
    LeReader in(bytes);
    return decode(in);
}

} // namespace SettingsCodec
