// Draws the desktop icon: a small fare board, its dark face with a vertical
// stop-name strip at the left and amber segment digits, as the board shows
// fares. Each size of the icon theme is drawn for itself: from 48 pixels up
// the board with its dotted strip and two rows of fares; below that, where
// dots and three places would run into one blur, a plain strip and one fare
// of two large lit digits, every bar on whole pixels. Run it to redraw
// assets/icon/NxN/lumica482.png.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

namespace {

// The sizes of the hicolor theme the icon is installed and set at.
constexpr int kSizes[] = {LUMICA_ICON_SIZES};
// The drawing is laid out on a 256-pixel square and scaled to each size.
constexpr qreal kDesign = 256;
const QColor kFace(0x20, 0x22, 0x26);
const QColor kFrame(0x9a, 0xa0, 0xa8);
const QColor kUnlit(0x3a, 0x3a, 0x3a);
const QColor kLit(0xf8, 0xd2, 0x72);
const QColor kStrip(0x80, 0x80, 0x80);
const QColor kStripText(0xff, 0xff, 0x00);

// Segments a to g of a digit, lit or not, for 0 to 9.
constexpr unsigned char kSegments[10] = {0x3f, 0x06, 0x5b, 0x4f, 0x66, 0x6d, 0x7d, 0x07, 0x7f, 0x6f};

// One segment as a slanted bar between two points.
void segment(QPainter &p, QPointF from, QPointF to, qreal thickness, const QColor &colour)
{
    p.setPen(QPen(colour, thickness, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, to);
}

// A seven-segment digit in the box at `origin` (width w, height h); -1 draws an unlit 8.
void digit(QPainter &p, QPointF origin, qreal w, qreal h, int value)
{
    const qreal t = w * 0.18, slant = w * 0.12;
    const auto at = [&](qreal x, qreal y) { return origin + QPointF(x * w + (1 - y) * slant, y * h); };
    const QPointF ends[7][2] = {
        {at(0.15, 0.0), at(0.85, 0.0)}, {at(0.9, 0.06), at(0.9, 0.44)}, {at(0.9, 0.56), at(0.9, 0.94)},
        {at(0.15, 1.0), at(0.85, 1.0)}, {at(0.1, 0.56), at(0.1, 0.94)}, {at(0.1, 0.06), at(0.1, 0.44)},
        {at(0.15, 0.5), at(0.85, 0.5)},
    };
    const unsigned lit = value < 0 ? 0 : kSegments[value];
    for (int s = 0; s < 7; ++s)
        segment(p, ends[s][0], ends[s][1], t, kUnlit);
    for (int s = 0; s < 7; ++s)
        if (lit & (1u << s))
            segment(p, ends[s][0], ends[s][1], t, kLit);
}

// A fare cell: three places, the value right-aligned over unlit eights.
void fareCell(QPainter &p, QPointF origin, int fare)
{
    const qreal w = 26, h = 40, gap = 8;
    const QString text = QString::number(fare).rightJustified(3, u' ');
    for (int i = 0; i < 3; ++i) {
        const QChar c = text.at(i);
        digit(p, origin + QPointF(i * (w + gap), 0), w, h, c.isDigit() ? c.digitValue() : -1);
    }
}

// Below 48 pixels the icon is laid out pixel by pixel, one row a size.
struct SmallLayout
{
    int size;
    QRect body;        // the frame, its corner pixels cut
    int frame;         // its width
    QRect strip;
    int digitWidth, digitHeight, thickness;
    int digitTop, firstLeft, secondLeft;
};

constexpr SmallLayout kSmall[] = {
    {16, QRect(0, 2, 16, 12), 1, QRect(2, 4, 2, 8), 4, 7, 1, 4, 5, 10},
    {24, QRect(0, 3, 24, 18), 2, QRect(3, 6, 3, 12), 6, 12, 2, 6, 8, 15},
    {32, QRect(0, 4, 32, 24), 2, QRect(4, 8, 4, 16), 8, 16, 2, 8, 11, 21},
};

// A lit digit of axis-aligned bars on whole pixels; its unlit segments are
// left out, where they would only blur it.
void smallDigit(QPainter &p, QPoint at, const SmallLayout &l, int value)
{
    const int x = at.x(), y = at.y(), w = l.digitWidth, h = l.digitHeight, t = l.thickness;
    const int half = (h - 3 * t) / 2;
    // The upright bars run through the corners: at this size a gap there
    // would split a "1" into two dots.
    const int upper = 2 * t + half, lower = y + t + half;
    const QRect bars[7] = {
        {x, y, w, t},                                   // a
        {x + w - t, y, t, upper},                       // b
        {x + w - t, lower, t, y + h - lower},           // c
        {x, y + h - t, w, t},                           // d
        {x, lower, t, y + h - lower},                   // e
        {x, y, t, upper},                               // f
        {x, y + t + half, w, t},                        // g
    };
    for (int s = 0; s < 7; ++s)
        if (kSegments[value] & (1u << s))
            p.fillRect(bars[s], kLit);
}

void drawSmall(QPainter &p, const SmallLayout &l)
{
    const QRect body = l.body;
    p.fillRect(body.adjusted(1, 0, -1, 0), kFrame);
    p.fillRect(body.adjusted(0, 1, 0, -1), kFrame);
    p.fillRect(body.adjusted(l.frame, l.frame, -l.frame, -l.frame), kFace);
    p.fillRect(l.strip, kStripText);
    smallDigit(p, QPoint(l.firstLeft, l.digitTop), l, 1);
    smallDigit(p, QPoint(l.secondLeft, l.digitTop), l, 2);
}

void drawLarge(QPainter &p)
{
    QPainterPath body;
    body.addRoundedRect(QRectF(8, 28, 240, 200), 22, 22);
    p.fillPath(body, kFrame);
    QPainterPath face;
    face.addRoundedRect(QRectF(18, 38, 220, 180), 14, 14);
    p.fillPath(face, kFace);

    // The stop-name strip with a column of dots.
    p.fillRect(QRectF(30, 50, 34, 156), kStrip);
    p.setPen(Qt::NoPen);
    p.setBrush(kStripText);
    for (int row = 0; row < 12; ++row)
        for (int col = 0; col < 3; ++col)
            if ((row % 4 != 3) && ((row + col) % 2 == 0 || col == 1))
                p.drawEllipse(QPointF(39 + col * 8, 60 + row * 12), 2.6, 2.6);

    fareCell(p, QPointF(84, 62), 120);
    fareCell(p, QPointF(84, 142), 250);
}

QImage drawIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    for (const SmallLayout &small : kSmall)
        if (small.size == size) {
            drawSmall(p, small);
            return image;
        }
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / kDesign, size / kDesign);
    drawLarge(p);
    p.end();
    return image;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(LUMICA_ICON_DIR));
    for (int size : kSizes) {
        const QString name = QStringLiteral("%1x%1").arg(size);
        const QString path = folder.filePath(name + QStringLiteral("/lumica482.png"));
        if (!folder.mkpath(name) || !drawIcon(size).save(path, "PNG")) {
            std::fprintf(stderr, "icongen: cannot write %s\n", qPrintable(path));
            return 1;
        }
        std::printf("%s\n", qPrintable(path));
    }
    return 0;
}
