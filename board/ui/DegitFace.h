#pragma once

#include <QHash>
#include <QImage>
#include <QPainterPath>
#include <QRawFont>
#include <QRectF>

#include <utility>

class QPainter;

// A seven-segment digit face. Every character is drawn through the one
// mapping that puts the face's "8" into the place's box, so that whatever a
// character lights is a part of that "8" - the face's own advance and the
// drawing position of the text never come into it.
class DegitFace
{
public:
    // The face of a font file, loaded once and kept for the run.
    static const DegitFace &fromFile(const QString &fileName);

    bool isValid() const { return m_valid; }

    // The box the "8" of a place fills, inside the place's own width.
    static QRectF inkBox(const QRectF &placeBox);

    // Fills the outline of `ch` (nothing for a blank or a missing glyph).
    void drawCharacter(QPainter &painter, QChar ch, const QRectF &placeBox) const;

    // One whole place as a cell shows it, opaque: the background, the unlit
    // "8" over it and `ch` lit over that (none for a null character). Kept,
    // so a cell's redraw only copies its places.
    const QImage &place(QChar ch, QSize placeSize, QRgb background, QRgb unlit, QRgb lit) const;

private:
    explicit DegitFace(const QString &fileName);

    const QPainterPath &outline(QChar ch) const;
    // `ch` filled in `colour` on a transparent place of `placeSize`: what the
    // places are made of, kept with them.
    const QImage &stamp(QChar ch, QSize placeSize, QRgb colour) const;

    QRawFont m_font;
    QRectF m_eightBounds;
    bool m_valid = false;
    mutable QHash<char16_t, QPainterPath> m_outlines;
    mutable QHash<quint64, QImage> m_stamps;
    mutable QHash<std::pair<quint64, quint64>, QImage> m_places;
};
