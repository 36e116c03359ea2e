/*
 * Turns a cell's picture back into text by comparing lit shapes. shownText cuts out each place,
 * reduces it to a mask of lit pixels and looks for an equal mask among one-place reference cells
 * drawn afresh in the same size and style. The cell must already wear the colours of
 * useTestColours, because isLit goes by green alone.
 */
#include "tests/board/ui/DegitReading.h"

#include "board/ui/M_Degit.h"

namespace DegitReading {
namespace {

QImage litMask(const QImage &image, const QRect &box)
{
    QImage mask(box.size(), QImage::Format_Mono);
    mask.fill(0);
    for (int y = 0; y < box.height(); ++y)
        for (int x = 0; x < box.width(); ++x)
            if (isLit(image.pixel(box.left() + x, box.top() + y)))
                mask.setPixel(x, y, 1);
    return mask;
}

QImage referenceMask(const M_Degit &like, QChar ch)
{
    M_Degit reference;
    reference.setDegitSize(like.DegitSize());
    reference.setDegitStyle(like.DegitStyle());
    reference.setKeta(1);
    useTestColours(reference);
    reference.setValue(QString(ch));
    return litMask(reference.image(), reference.placeRect(0));
}

} // namespace

void useTestColours(M_Degit &cell)
{
    cell.setBackColor(Back);
    cell.setBaseForeColor(Unlit);
    cell.setDegitForeColor(Lit);
}

bool isLit(QRgb pixel)
{
    return qGreen(pixel) > 0;
}

bool isSegment(QRgb pixel)
{
    return qRed(pixel) > 0 || qGreen(pixel) > 0;
}

QString shownText(const M_Degit &cell)
{
    static const QString kCandidates = QStringLiteral(" 0123456789-");
    QString shown;
    for (int place = 0; place < cell.Keta(); ++place) {
        const QImage mask = litMask(cell.image(), cell.placeRect(place));
        QChar found = u'?';
        // The first equal mask wins, and the blank is tried first, so a place without lit pixels
        // reads as a space.
        for (QChar ch : kCandidates)
            if (referenceMask(cell, ch) == mask) {
                found = ch;
                break;
            }
        shown += found;
    }
    return shown;
}

} // namespace DegitReading
