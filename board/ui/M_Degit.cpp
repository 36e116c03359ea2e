#include "board/ui/M_Degit.h"

#include "board/ui/BoardFonts.h"
#include "platform/ui/ColorRef.h"
#include "board/ui/DegitFace.h"
#include "board/DegitFormat.h"
#include "board/DegitSizeClass.h"
#include "platform/ui/Dlg100.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

struct StoredDefault { const char *name; QVariant value; };

const QList<StoredDefault> &storedDefaults()
{
    static const QList<StoredDefault> kDefaults = {
        {"BaseForeColor", 9868950u}, {"DegitForeColor", 7525112u}, {"FillZero", 0}, {"ZeroMode", 0},
        {"Shift", 0}, {"Keta", 4}, {"DegitSize", 0}, {"DegitStyle", 0}, {"Value", 0},
        {"UserSet", true}, {"BackColor", 8421504u},
    };
    return kDefaults;
}

} // namespace

M_Degit::M_Degit(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    resizeToSizeClass();
    // A new cell shows its background until the first change that redraws.
    clearImage();
}

std::int32_t M_Degit::ShowSetDlg()
{
    std::int16_t zeroMode = m_zeroMode, shift = m_shift, fillZero = m_fillZero;
    const std::int32_t result = Call_dlg100(this, m_keta, zeroMode, shift, fillZero);
    m_zeroMode = zeroMode;
    m_shift = shift;
    m_fillZero = fillZero;
    DrawDegit(m_value);
    return result;
}

void M_Degit::setBaseForeColor(std::uint32_t New_BaseForeColor)
{
    m_baseForeColor = New_BaseForeColor;
    DrawDegit(m_value);
}

void M_Degit::setDegitForeColor(std::uint32_t New_DegitForeColor)
{
    m_degitForeColor = New_DegitForeColor;
    DrawDegit(m_value);
}

void M_Degit::setFillZero(std::int16_t New_FillZero)
{
    m_fillZero = std::min(New_FillZero, m_keta);
}

void M_Degit::setZeroMode(std::int16_t New_ZeroMode)
{
    m_zeroMode = New_ZeroMode < 4 ? New_ZeroMode : 0;
}

void M_Degit::setShift(std::int16_t New_Shift)
{
    m_shift = std::clamp<std::int16_t>(New_Shift, 0, std::max<std::int16_t>(0, m_keta - 1));
}

void M_Degit::setKeta(std::int16_t New_Keta)
{
    m_keta = New_Keta <= 0 || New_Keta >= 16 ? 4 : New_Keta;
    resizeToSizeClass();
    DrawDegit(m_value);
}

void M_Degit::setDegitSize(std::int16_t New_DegitSize)
{
    m_degitSize = New_DegitSize >= 1 && New_DegitSize <= 3 ? New_DegitSize : 0;
    resizeToSizeClass();
    DrawDegit(m_value);
}

void M_Degit::setDegitStyle(std::int16_t New_DegitStyle)
{
    m_degitStyle = New_DegitStyle;
    DrawDegit(m_value);
}

void M_Degit::setValue(const QVariant &New_Value)
{
    m_value = New_Value;
    DrawDegit(m_value);
}

void M_Degit::ResetDegit(bool nMode)
{
    const std::int16_t shift = m_shift, zeroMode = m_zeroMode, fillZero = m_fillZero;
    setShift(0);
    setZeroMode(0);
    setFillZero(0);
    setValue(nMode ? QString(m_keta, u'8') : QString());
    setShift(shift);
    setZeroMode(zeroMode);
    setFillZero(fillZero);
}

void M_Degit::setUserSet(bool New_UserSet)
{
    m_userSet = New_UserSet;
}

void M_Degit::setBackColor(std::uint32_t New_BackColor)
{
    m_backColor = New_BackColor;
    DrawDegit(m_value);
}

QVariantMap M_Degit::writeProperties() const
{
    const QVariantMap current = {
        {"BaseForeColor", m_baseForeColor}, {"DegitForeColor", m_degitForeColor}, {"FillZero", m_fillZero},
        {"ZeroMode", m_zeroMode}, {"Shift", m_shift}, {"Keta", m_keta}, {"DegitSize", m_degitSize},
        {"DegitStyle", m_degitStyle}, {"Value", m_value}, {"UserSet", m_userSet}, {"BackColor", m_backColor},
    };
    QVariantMap stored;
    for (const StoredDefault &d : storedDefaults()) {
        const QVariant &value = current[QLatin1String(d.name)];
        const bool isDefault = QLatin1String(d.name) == u"Value"
            ? value.typeId() == QMetaType::Int && value.toInt() == 0
            : value.toLongLong() == d.value.toLongLong();
        if (!isDefault)
            stored.insert(QLatin1String(d.name), value);
    }
    return stored;
}

void M_Degit::readProperties(const QVariantMap &stored)
{
    auto take = [&stored](const char *name) {
        for (const StoredDefault &d : storedDefaults())
            if (qstrcmp(d.name, name) == 0)
                return stored.value(QLatin1String(name), d.value);
        return QVariant();
    };
    m_baseForeColor = take("BaseForeColor").toUInt();
    m_degitForeColor = take("DegitForeColor").toUInt();
    m_fillZero = std::int16_t(take("FillZero").toInt());
    m_zeroMode = std::int16_t(take("ZeroMode").toInt());
    m_shift = std::int16_t(take("Shift").toInt());
    m_keta = std::int16_t(take("Keta").toInt());
    m_degitSize = std::int16_t(take("DegitSize").toInt());
    m_degitStyle = std::int16_t(take("DegitStyle").toInt());
    m_value = take("Value");
    m_userSet = take("UserSet").toBool();
    m_backColor = take("BackColor").toUInt();
    clearImage();
    update();
}

QRect M_Degit::placeRect(int place) const
{
    const DegitSizeClass size = DegitSizeClass::of(m_degitSize);
    return QRect(place * size.placeWidth, 0, size.placeWidth, size.height);
}

void M_Degit::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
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
    clearImage();
    if (m_keta <= 0)
        return;
    const QString lit = DegitFormat::litText(value, m_zeroMode, m_fillZero, m_shift, m_keta);
    const DegitFace &face = DegitFace::fromFile(BoardFonts::degitFaceFile(m_degitStyle, BoldDigits));

    const QSize placeSize = placeRect(0).size();
    const QRgb unlit = colorFromRef(m_baseForeColor).rgb();
    const QRgb shown = colorFromRef(m_degitForeColor).rgb();
    QPainter painter(&m_image);
    for (int place = 0; place < m_keta; ++place)
        painter.drawImage(placeRect(place).topLeft(), face.stamp(u'8', placeSize, unlit));
    const int firstPlace = m_keta - int(lit.size());
    for (int i = 0; i < lit.size(); ++i)
        painter.drawImage(placeRect(firstPlace + i).topLeft(), face.stamp(lit[i], placeSize, shown));
    painter.end();
    update();
}

void M_Degit::resizeToSizeClass()
{
    setFixedSize(DegitSizeClass::of(m_degitSize).cellSize(m_keta));
}

void M_Degit::clearImage()
{
    if (m_image.size() != size())
        m_image = QImage(size(), QImage::Format_RGB32);
    m_image.fill(colorFromRef(m_backColor));
}
