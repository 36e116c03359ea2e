/*
 * Turns the glyph outlines of a seven-segment font file into finished pictures of digit places. A
 * call to place() goes through stamp() for the unlit "8" and the lit character, then
 * drawCharacter() and outline(), and each stage but the drawing keeps its result. The const
 * methods fill these caches without a lock, so a face must stay on one thread.
 */
#include "board/ui/DegitFace.h"

#include <QPainter>
#include <QTransform>

#include <map>
#include <memory>

namespace {

// Outlines are taken at a large size and scaled down, so every cell size uses
// the same shapes.
constexpr qreal kOutlinePixelSize = 256;

// A dark gap between neighbouring places and above and below the digits.
constexpr qreal kSideMargin = 1.5;
constexpr qreal kTopMargin = 2.0;

// Characters and colours a value may bring are many; a board uses a few
// dozen places. Beyond this the kept places are dropped and made anew.
constexpr qsizetype kMaxPlaces = 1024;

// Makes the ratio an exact integer for the cache key: 1.5 becomes 1500.
int thousandths(qreal ratio)
{
    return qRound(ratio * 1000);
}

} // namespace

// A face that failed to load is kept as well, so its file is not tried again.
const DegitFace &DegitFace::fromFile(const QString &fileName)
{
    static std::map<QString, std::unique_ptr<DegitFace>> faces;
    auto &slot = faces[fileName];
    if (!slot)
        slot.reset(new DegitFace(fileName));
    return *slot;
}

DegitFace::DegitFace(const QString &fileName)
{
    if (fileName.isEmpty())
        return;
    m_font = QRawFont(fileName, kOutlinePixelSize);
    if (!m_font.isValid())
        return;
    // These bounds are divisors in drawCharacter, so a face whose "8" has no outline must stay
    // invalid.
    m_eightBounds = outline(u'8').boundingRect();
    m_valid = !m_eightBounds.isEmpty();
}

QRectF DegitFace::inkBox(const QRectF &placeBox, qreal ratio)
{
    // At ratio 2 a 40×60 place keeps 3 pixels free at each side and 4 above and below, leaving
    // 34×52.
    const qreal side = kSideMargin * ratio, top = kTopMargin * ratio;
    return placeBox.adjusted(side, top, -side, -top);
}

const QPainterPath &DegitFace::outline(QChar ch) const
{
    auto it = m_outlines.find(ch.unicode());
    if (it != m_outlines.end())
        return *it;
    QPainterPath path;
    const QList<quint32> glyphs = m_font.glyphIndexesForString(QString(ch));
    if (!glyphs.isEmpty() && glyphs.first() != 0)
        path = m_font.pathForGlyph(glyphs.first());
    return *m_outlines.insert(ch.unicode(), path);
}

void DegitFace::drawCharacter(QPainter &painter, QChar ch, const QRectF &placeBox, qreal ratio) const
{
    if (!m_valid || ch == u' ')
        return;
    const QPainterPath &path = outline(ch);
    if (path.isEmpty())
        return;
    const QRectF box = inkBox(placeBox, ratio);
    // The steps apply to a point in reverse order. With the "8" at left 20 and 160 wide, and a box
    // at left 3 and 34 wide, x = 180 becomes 160, then 34, then 37, the box's right edge.
    QTransform toBox;
    toBox.translate(box.left(), box.top());
    toBox.scale(box.width() / m_eightBounds.width(), box.height() / m_eightBounds.height());
    toBox.translate(-m_eightBounds.left(), -m_eightBounds.top());
    painter.fillPath(toBox.map(path), painter.brush());
}

const QImage &DegitFace::stamp(QChar ch, QSize placeSize, qreal ratio, QRgb colour) const
{
    const Key key{ch.unicode(), placeSize, thousandths(ratio), colour & 0xffffff, 0, 0};
    auto it = m_stamps.find(key);
    if (it != m_stamps.end())
        return *it;
    QImage image(placeSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgb(colour));
    drawCharacter(painter, ch, QRectF(QPointF(0, 0), QSizeF(placeSize)), ratio);
    painter.end();
    return *m_stamps.insert(key, image);
}

const QImage &DegitFace::place(QChar ch, QSize placeSize, qreal ratio, QRgb background, QRgb unlit, QRgb lit) const
{
    const Key key{ch.unicode(), placeSize, thousandths(ratio), background & 0xffffff, unlit & 0xffffff,
                  lit & 0xffffff};
    auto it = m_places.find(key);
    if (it != m_places.end())
        return *it;
    // Bounded: trying colours in the options would otherwise keep them all.
    if (m_places.size() >= kMaxPlaces) {
        // Stamps are made only for new places, at most two each, so clearing both here bounds
        // both. References returned earlier become invalid.
        m_places.clear();
        m_stamps.clear();
    }
    QImage image(placeSize, QImage::Format_RGB32);
    image.fill(QColor::fromRgb(background));
    QPainter painter(&image);
    painter.drawImage(0, 0, stamp(u'8', placeSize, ratio, unlit));
    if (!ch.isNull())
        painter.drawImage(0, 0, stamp(ch, placeSize, ratio, lit));
    painter.end();
    return *m_places.insert(key, image);
}
