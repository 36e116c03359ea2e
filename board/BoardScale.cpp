#include "board/BoardScale.h"

#include <QString>

#include <algorithm>
#include <cmath>

namespace BoardScale {
namespace {

// Scales read from a file or worked out from a screen are compared with the
// presets with room for the decimals they were written with.
constexpr double kSame = 1e-6;

} // namespace

std::optional<double> zoomedIn(double scale)
{
    for (double preset : kPresets)
        if (preset > scale + kSame)
            return preset;
    return std::nullopt;
}

std::optional<double> zoomedOut(double scale)
{
    std::optional<double> below;
    for (double preset : kPresets)
        if (preset < scale - kSame)
            below = preset;
    return below;
}

bool fits(const QSize &area, const QSize &board, double scale)
{
    return scaled(board.width(), scale) <= area.width() && scaled(board.height(), scale) <= area.height();
}

double fitting(const QSize &area, const QSize &board)
{
    if (board.isEmpty() || area.isEmpty())
        return 1.0;
    const double across = double(area.width()) / board.width();
    const double down = double(area.height()) / board.height();
    double scale = std::min(across, down);
    // Rounding every edge may make the scaled board a pixel larger than the
    // exact product: step down until it fits.
    while (scale > kSmallestFitted && !fits(area, board, scale))
        scale -= 1.0 / 1024;
    return std::max(scale, kSmallestFitted);
}

QRect centred(const QSize &area, const QSize &board, double scale)
{
    const QSize size = scaled(board, scale);
    return QRect(QPoint((area.width() - size.width()) / 2, (area.height() - size.height()) / 2), size);
}

QString label(double scale)
{
    return QStringLiteral("×") + QString::number(scale, 'g', 4);
}

} // namespace BoardScale
