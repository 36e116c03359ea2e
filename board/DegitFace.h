#pragma once

#include <QHash>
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

    // The box the "8" of a place fills, inside the place's own width.
    static QRectF inkBox(const QRectF &placeBox);

    // Fills the outline of `ch` (nothing for a blank or a missing glyph).
    void drawCharacter(QPainter &painter, QChar ch, const QRectF &placeBox) const;

private:
    explicit DegitFace(const QString &fileName);

    const QPainterPath &outline(QChar ch) const;

    QRawFont m_font;
    QRectF m_eightBounds;
    bool m_valid = false;
    mutable QHash<char16_t, QPainterPath> m_outlines;
};
