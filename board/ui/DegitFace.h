#pragma once

#include <QHash>
#include <QImage>
#include <QPainterPath>
#include <QRawFont>
#include <QRectF>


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

    // The box the "8" of a place fills, inside the place's own width. The
    // box is in pixels of `ratio` to the board's own: the dark gaps around
    // the digit grow with the place.
    static QRectF inkBox(const QRectF &placeBox, qreal ratio = 1.0);

    // Fills the outline of `ch` (nothing for a blank or a missing glyph).
    void drawCharacter(QPainter &painter, QChar ch, const QRectF &placeBox, qreal ratio = 1.0) const;

    // One whole place as a cell shows it, opaque: the background, the unlit
    // "8" over it and `ch` lit over that (none for a null character), drawn
    // at `ratio` pixels to the board's pixel on `placeSize` pixels. Kept, so
    // a cell's redraw only copies its places.
    const QImage &place(QChar ch, QSize placeSize, qreal ratio, QRgb background, QRgb unlit, QRgb lit) const;

private:
    explicit DegitFace(const QString &fileName);

    // What a kept picture was made of. Ratios differ by at least 1/1000.
    struct Key
    {
        char16_t ch;
        QSize size;
        int ratio; // thousandths
        QRgb colour, unlit, lit;
        bool operator==(const Key &) const = default;
        friend size_t qHash(const Key &key, size_t seed = 0)
        {
            return qHashMulti(seed, key.ch, key.size.width(), key.size.height(), key.ratio, key.colour, key.unlit,
                              key.lit);
        }
    };

    const QPainterPath &outline(QChar ch) const;
    // `ch` filled in `colour` on a transparent place of `placeSize`: what the
    // places are made of, kept with them.
    const QImage &stamp(QChar ch, QSize placeSize, qreal ratio, QRgb colour) const;

    QRawFont m_font;
    QRectF m_eightBounds;
    bool m_valid = false;
    mutable QHash<char16_t, QPainterPath> m_outlines;
    mutable QHash<Key, QImage> m_stamps;
    mutable QHash<Key, QImage> m_places;
};
