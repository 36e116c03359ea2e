#pragma once

#include <QByteArray>
#include <QImage>

// The board's built-in pictures as the program carries them: their pixels
// as they are drawn, so that the first sight of the board waits for no
// decoding. Made at build time from the PNG in the assets.
//
//   "LKPX"  i32 width  i32 height  then width x height pixels, each an i32
//   0xffRRGGBB, row by row from the top, all little-endian.
namespace RawPicture {

QByteArray encode(const QImage &picture);
// A null image for anything that is not a whole picture of that layout.
QImage decode(const QByteArray &bytes);

} // namespace RawPicture
