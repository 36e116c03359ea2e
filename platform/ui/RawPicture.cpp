/*
 * Writes and reads a raw picture format: a 12-byte header, then four bytes a pixel without row
 * padding. decode allocates the image only once the header and the total length agree, and gives a
 * null image otherwise.
 */
#include "platform/ui/RawPicture.h"

#include "platform/LeReader.h"
#include "platform/LeWriter.h"

#include <QtEndian>

#include <cstring>

namespace RawPicture {
namespace {

constexpr char kMagic[] = "LKPX";
// Leaves out the literal's terminating zero, which is not part of the format.
constexpr qsizetype kMagicSize = 4;
constexpr qsizetype kHeaderSize = kMagicSize + 4 + 4;
// Larger than any screen the board is drawn for; a bigger header is no picture.
constexpr int kLargestSide = 16384;

} // namespace

QByteArray encode(const QImage &picture)
{
    // Brings other source formats to one 32-bit layout, so the rows below can be read as QRgb.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    LeWriter out;
    out.bytes(QByteArray(kMagic, kMagicSize));
    out.i32(rgb.width());
    out.i32(rgb.height());
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            out.i32(static_cast<std::int32_t>(row[x] | 0xff000000u));
    }
    return out.data();
}

QImage decode(const QByteArray &bytes)
{
    if (!bytes.startsWith(QByteArray::fromRawData(kMagic, kMagicSize)))
        return QImage();
    LeReader in(bytes.mid(kMagicSize, kHeaderSize - kMagicSize));
    const std::int32_t width = in.i32();
    const std::int32_t height = in.i32();
    if (!in.complete() || width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide)
        return QImage();
    const qsizetype rowBytes = qsizetype(width) * 4;
    // An exact match, so both cut and overlong data fail: a 2 x 3 picture needs 12 + 8 * 3 = 36
    // bytes.
    if (bytes.size() != kHeaderSize + rowBytes * height)
        return QImage();
    QImage picture(width, height, QImage::Format_RGB32);
    if (picture.isNull())
        return QImage();
    const char *from = bytes.constData() + kHeaderSize;
    // Goes through scanLine row by row, swapping bytes only on big-endian machines.
    for (int y = 0; y < height; ++y, from += rowBytes)
        qFromLittleEndian<quint32>(from, width, picture.scanLine(y));
    return picture;
}

} // namespace RawPicture
