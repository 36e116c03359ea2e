#pragma once

#include <QColor>
#include <QImage>

// The printed front panel of the fare board: black, a light frame, the
// ticket numbers 1 to 60 over grey windows behind the fare cells, the
// vertical 運賃 legend, the 整理券 heading, the stop-name window between 次は
// and です, and the children's-fare note under the panel. The legends take
// the given colour (white unlit, pale green lit from behind).
class PanelArtwork
{
public:
    static QColor windowGrey() { return QColor(0x5A, 0x5A, 0x5A); }
    static QColor unlitLegend() { return QColor(0xFF, 0xFF, 0xFF); }
    static QColor litLegend() { return QColor(0xC8, 0xFF, 0xC8); }

    // Without the ticket numbers for the board to show when its own
    // ticket-number labels are on, so that only the labels' numbers show.
    enum class TicketNumbers { Printed, Bare };

    // The picture at `ratio` pixels to the board's pixel: the same drawing
    // made at that size, not the picture enlarged. At ratio 1 it is the
    // built-in picture the program carries.
    static QImage draw(const QColor &legend, TicketNumbers numbers = TicketNumbers::Printed, qreal ratio = 1.0);
};
