/*
 * A fare cell is a row of digit places held in m_image, which painting only blits. Setters store
 * into m_p, and those that change the look at once call DrawDegit: it makes the lit text, compares
 * everything the picture depends on with m_drawn, and copies the place pictures of the style's
 * DegitFace into the image. The digit count, the size class and the view scale also fix the
 * widget's size, and resizeToSizeClass must run before DrawDegit because the image is measured
 * from the widget. setFillZero, setZeroMode and setShift only store, and show with the next draw.
 */
#include "board/ui/M_Degit.h"

#include "board/ui/BoardFonts.h"
#include "platform/ui/ColorRef.h"
#include "board/ui/DegitFace.h"
#include "board/BoardScale.h"
#include "board/DegitFormat.h"
#include "board/DegitSizeClass.h"
#include "platform/ui/Dlg100.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace {

// The saved properties by name, each read from and written into a property set.
struct SavedProperty
{
    // Also the key in the stored map, so a renamed entry no longer finds its old value.
    const char *name;
    QVariant (*get)(const DegitProperties &);
    void (*set)(DegitProperties &, const QVariant &);
};

template <auto Member>
SavedProperty saved(const char *name)
{
    using Type = std::remove_cvref_t<decltype(DegitProperties{}.*Member)>;
    // The member is a template argument, so the lambdas capture nothing and convert to the plain
    // function pointers of the table.
    return {name, [](const DegitProperties &p) { return QVariant::fromValue(p.*Member); },
            [](DegitProperties &p, const QVariant &v) { p.*Member = v.value<Type>(); }};
}

// Value is not in this table; writeProperties and readProperties handle it on their own.
const SavedProperty kSaved[] = {
    saved<&DegitProperties::BaseForeColor>("BaseForeColor"), saved<&DegitProperties::DegitForeColor>("DegitForeColor"),
    saved<&DegitProperties::FillZero>("FillZero"),           saved<&DegitProperties::ZeroMode>("ZeroMode"),
    saved<&DegitProperties::Shift>("Shift"),                 saved<&DegitProperties::Keta>("Keta"),
    saved<&DegitProperties::DegitSize>("DegitSize"),         saved<&DegitProperties::DegitStyle>("DegitStyle"),
    saved<&DegitProperties::UserSet>("UserSet"),             saved<&DegitProperties::BackColor>("BackColor"),
};

// The face of a style, looked up once: every draw of every cell needs it.
const DegitFace &faceOfStyle(std::int16_t style)
{
    // Any style but 1 and 2 uses slot 0, so a stored style of 7 draws as style 0.
    const int slot = style == 1 || style == 2 ? style : 0;
    static std::array<const DegitFace *, 3> faces{};
    if (!faces[slot])
        faces[slot] = &DegitFace::fromFile(BoardFonts::degitFaceFile(static_cast<std::int16_t>(slot), M_Degit::BoldDigits));
    return *faces[slot];
}

// Copies an opaque image of the same format into `target` at `at`, cut to
// the target: a plain copy of rows, as painting an opaque image would be.
void copyOpaque(QImage &target, QPoint at, const QImage &source)
{
    // What lies outside the target is cut here, and the source start moves with it: at x = -3 the
    // copy begins 3 pixels into each source row.
    const QRect area = QRect(at, source.size()) & target.rect();
    if (area.isEmpty())
        return;
    // Four bytes a pixel, as in Format_RGB32; an image of another depth would be copied wrongly.
    const qsizetype rowBytes = qsizetype(area.width()) * 4;
    const qsizetype toStride = target.bytesPerLine(), fromStride = source.bytesPerLine();
    uchar *to = target.bits() + qsizetype(area.top()) * toStride + qsizetype(area.left()) * 4;
    const uchar *from = source.constBits() + qsizetype(area.top() - at.y()) * fromStride +
                        qsizetype(area.left() - at.x()) * 4;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        std::memcpy(to, from, rowBytes);
        to += toStride;
        from += fromStride;
    }
}

} // namespace

M_Degit::M_Degit(QWidget *parent)
    : QWidget(parent)
{
    // Qt does not clear the background under this attribute, so m_image has to cover the whole
    // widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resizeToSizeClass();
    // A new cell shows its background until the first change that redraws.
    clearImage();
}

std::int32_t M_Degit::ShowSetDlg()
{
    // The dialog works on copies, which are stored back whatever its result; if nothing changed,
    // DrawDegit finds the same picture and returns.
    std::int16_t zeroMode = m_p.ZeroMode, shift = m_p.Shift, fillZero = m_p.FillZero;
    const std::int32_t result = Call_dlg100(this, m_p.Keta, zeroMode, shift, fillZero);
    m_p.ZeroMode = zeroMode;
    m_p.Shift = shift;
    m_p.FillZero = fillZero;
    DrawDegit(m_p.Value);
    return result;
}

void M_Degit::setBaseForeColor(std::uint32_t New_BaseForeColor)
{
    m_p.BaseForeColor = New_BaseForeColor;
    DrawDegit(m_p.Value);
}

void M_Degit::setDegitForeColor(std::uint32_t New_DegitForeColor)
{
    m_p.DegitForeColor = New_DegitForeColor;
    DrawDegit(m_p.Value);
}

void M_Degit::setFillZero(std::int16_t New_FillZero)
{
    // Limited by the present Keta: with 4 digits, 6 becomes 4.
    m_p.FillZero = std::min(New_FillZero, m_p.Keta);
}

void M_Degit::setZeroMode(std::int16_t New_ZeroMode)
{
    // Values of 4 and above fall back to 0.
    m_p.ZeroMode = New_ZeroMode < 4 ? New_ZeroMode : 0;
}

void M_Degit::setShift(std::int16_t New_Shift)
{
    // With 4 digits the range is 0 to 3. The inner max keeps the upper bound from falling below 0,
    // which std::clamp does not allow.
    m_p.Shift = std::clamp<std::int16_t>(New_Shift, 0, std::max<std::int16_t>(0, m_p.Keta - 1));
}

void M_Degit::setKeta(std::int16_t New_Keta)
{
    // 1 to 15 digits are taken, anything else becomes 4. FillZero and Shift are not limited again
    // here, so set Keta before them.
    m_p.Keta = New_Keta <= 0 || New_Keta >= 16 ? 4 : New_Keta;
    resizeToSizeClass();
    DrawDegit(m_p.Value);
}

void M_Degit::setDegitSize(std::int16_t New_DegitSize)
{
    m_p.DegitSize = New_DegitSize >= 1 && New_DegitSize <= 3 ? New_DegitSize : 0;
    resizeToSizeClass();
    DrawDegit(m_p.Value);
}

void M_Degit::setDegitStyle(std::int16_t New_DegitStyle)
{
    m_p.DegitStyle = New_DegitStyle;
    DrawDegit(m_p.Value);
}

void M_Degit::setValue(const QVariant &New_Value)
{
    m_p.Value = New_Value;
    DrawDegit(m_p.Value);
}

void M_Degit::ResetDegit(bool nMode)
{
    // The format settings are put aside so that the text is shown as it is: 4 digits give "8888",
    // or all places unlit. Restoring them draws nothing, so that picture stays until the next
    // draw.
    const std::int16_t shift = m_p.Shift, zeroMode = m_p.ZeroMode, fillZero = m_p.FillZero;
    setShift(0);
    setZeroMode(0);
    setFillZero(0);
    setValue(nMode ? QString(m_p.Keta, u'8') : QString());
    setShift(shift);
    setZeroMode(zeroMode);
    setFillZero(fillZero);
}

void M_Degit::setUserSet(bool New_UserSet)
{
    // Not part of the picture, so no redraw.
    m_p.UserSet = New_UserSet;
}

void M_Degit::setBackColor(std::uint32_t New_BackColor)
{
    m_p.BackColor = New_BackColor;
    DrawDegit(m_p.Value);
}

void M_Degit::setColours(std::uint32_t back, std::uint32_t unlit, std::uint32_t lit)
{
    // The settings load and every SetProp pass the same colours again.
    if (back == m_p.BackColor && unlit == m_p.BaseForeColor && lit == m_p.DegitForeColor)
        return;
    // Stored together and drawn once; the separate setters could draw three times.
    m_p.BackColor = back;
    m_p.BaseForeColor = unlit;
    m_p.DegitForeColor = lit;
    DrawDegit(m_p.Value);
}

QVariantMap M_Degit::writeProperties() const
{
    const DegitProperties defaults;
    QVariantMap stored;
    for (const SavedProperty &property : kSaved) {
        const QVariant value = property.get(m_p);
        // A property equal to its default is left out, and readProperties takes a missing key as
        // the default. Changing a default therefore changes what stored maps mean.
        if (value != property.get(defaults))
            stored.insert(QLatin1String(property.name), value);
    }
    // The value is left out only as the integer 0 a new cell holds.
    if (!(m_p.Value.typeId() == QMetaType::Int && m_p.Value.toInt() == 0))
        stored.insert(QStringLiteral("Value"), m_p.Value);
    return stored;
}

void M_Degit::readProperties(const QVariantMap &stored)
{
    const DegitProperties defaults;
    // Starts from the defaults, so nothing of the cell's former settings survives where a key is
    // missing.
    m_p = defaults;
    for (const SavedProperty &property : kSaved) {
        const auto it = stored.constFind(QLatin1String(property.name));
        if (it != stored.constEnd())
            property.set(m_p, *it);
    }
    m_p.Value = stored.value(QStringLiteral("Value"), defaults.Value);
    clearImage();
    // The image is blank now; without the reset, DrawDegit could take the new state for one
    // already drawn and leave it blank.
    m_drawn.reset();
    update();
}

QRect M_Degit::placeRect(int place) const
{
    // In unscaled board pixels; callers apply the scale.
    const DegitSizeClass size = DegitSizeClass::of(m_p.DegitSize);
    return QRect(place * size.placeWidth, 0, size.placeWidth, size.height);
}

void M_Degit::setViewScale(double scale)
{
    if (scale == m_viewScale)
        return;
    // Stored first, as the new size is worked out from it.
    m_viewScale = scale;
    resizeToSizeClass();
    DrawDegit(m_p.Value);
}

bool M_Degit::event(QEvent *event)
{
    // On a screen of another pixel ratio the picture is made again for it.
    if (event->type() == QEvent::ScreenChangeInternal && m_drawn &&
        m_drawn->ratio != qRound(drawRatio() * 1000))
        DrawDegit(m_p.Value);
    return QWidget::event(event);
}

QSize M_Degit::imageSize() const
{
    const qreal ratio = devicePixelRatioF();
    // Rounded up so that a part pixel at the edge is covered: 101 at 1.25 is 126.25 and gives 127.
    // The small subtraction stops a floating-point excess from adding a pixel: 100 at 1.1 comes
    // out just above 110 and must stay 110.
    return QSize(int(std::ceil(width() * ratio - 1e-9)), int(std::ceil(height() * ratio - 1e-9)));
}

QRect M_Degit::imagePlaceRect(int place, qreal ratio) const
{
    return BoardScale::scaled(placeRect(place), ratio);
}

void M_Degit::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The image carries the pixel ratio, so it lands at the widget's own size without being scaled
    // again.
    painter.drawImage(0, 0, m_image);
}

void M_Degit::mousePressEvent(QMouseEvent *event)
{
    // Keep the press here: a press on a cell must not reach the board, which
    // would start moving the window.
    event->accept();
}

void M_Degit::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
    emit DblClick();
}

void M_Degit::DrawDegit(const QVariant &value)
{
    QString lit;
    if (m_p.Keta > 0) {
        lit = value.typeId() == QMetaType::Short
                  ? DegitFormat::litText(value.value<std::int16_t>(), m_p.ZeroMode, m_p.FillZero, m_p.Shift, m_p.Keta)
                  : DegitFormat::litText(value, m_p.ZeroMode, m_p.FillZero, m_p.Shift, m_p.Keta);
    }
    const qreal ratio = drawRatio();
    // Whatever changes the look has to be in this record, or a change of it alone would be skipped
    // below. The ratio is held in thousandths, 1.25 as 1250, so tiny floating-point differences do
    // not count.
    Drawn now{lit, m_p.Keta, m_p.DegitSize, m_p.DegitStyle, m_p.BackColor, m_p.BaseForeColor, m_p.DegitForeColor,
              size(), qRound(ratio * 1000)};
    // A step rewrites all 60 cells; those showing the same need no drawing
    // and no repaint.
    if (m_drawn == now)
        return;
    m_drawn = std::move(now);

    const QSize placeSize = placeRect(0).size();
    const QSize cellSize(placeSize.width() * m_p.Keta, placeSize.height());
    // When the places cover the whole image they overwrite it below, so the fill is only needed
    // for a new image or a widget that does not match its places.
    if (m_p.Keta <= 0 || m_image.size() != imageSize() || m_image.devicePixelRatio() != devicePixelRatioF() ||
        size() != BoardScale::scaled(cellSize, m_viewScale))
        clearImage();
    if (m_p.Keta <= 0)
        return;
    const DegitFace &face = faceOfStyle(m_p.DegitStyle);
    const QRgb back = colorFromRef(m_p.BackColor).rgb();
    const QRgb unlit = colorFromRef(m_p.BaseForeColor).rgb();
    const QRgb shown = colorFromRef(m_p.DegitForeColor).rgb();
    // The text stands at the right: "120" in 4 digits starts at place 1, and place 0 gets a null
    // character.
    const int firstPlace = m_p.Keta - int(lit.size());
    for (int place = 0; place < m_p.Keta; ++place) {
        const QChar ch = place >= firstPlace ? lit[place - firstPlace] : QChar();
        const QRect box = imagePlaceRect(place, ratio);
        copyOpaque(m_image, box.topLeft(), face.place(ch, box.size(), ratio, back, unlit, shown));
    }
    update();
}

void M_Degit::resizeToSizeClass()
{
    setFixedSize(BoardScale::scaled(DegitSizeClass::of(m_p.DegitSize).cellSize(m_p.Keta), m_viewScale));
}

void M_Degit::clearImage()
{
    if (m_image.size() != imageSize() || m_image.devicePixelRatio() != devicePixelRatioF()) {
        // A new QImage has undefined pixels, which the fill below replaces; an image that still
        // fits is kept and just refilled.
        m_image = QImage(imageSize(), QImage::Format_RGB32);
        m_image.setDevicePixelRatio(devicePixelRatioF());
    }
    m_image.fill(colorFromRef(m_p.BackColor));
}
