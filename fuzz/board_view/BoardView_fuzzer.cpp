// Promises of the board's view file reader on any bytes:
// - the scale it reads is one of the presets, whatever the file says;
// - the screen name it reads is one line;
// - what it read, written again, reads back the same and writes the same
//   bytes once more.
#include "board/BoardScale.h"
#include "board/BoardView.h"
#include "fuzz/FuzzPromise.h"

#include <algorithm>
#include <iterator>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const BoardView first = BoardView::parse(input);
    require(std::find(std::begin(BoardScale::kPresets), std::end(BoardScale::kPresets), first.scale) !=
                std::end(BoardScale::kPresets), "scale is a preset");
    require(!first.fullScreenOn.contains(u'\n') && !first.fullScreenOn.contains(u'\r'), "screen is one line");
    const QByteArray written = first.toText();
    const BoardView second = BoardView::parse(written);
    require(second.scale == first.scale && second.fitToScreen == first.fitToScreen, "scale round trip");
    require(second.toText() == written, "stable text");
    return 0;
}
