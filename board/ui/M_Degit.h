#pragma once

#include <QImage>
#include <QVariant>
#include <QVariantMap>
#include <QWidget>

#include <cstdint>

// One segment-display field of the fare board: `Keta` places, each showing a
// dim "8" in BaseForeColor, with the value written over them right-aligned in
// DegitForeColor. The cell draws into its retained image only when a
// property that redraws changes; paint requests just copy the image.
class M_Degit : public QWidget
{
    Q_OBJECT

public:
    explicit M_Degit(QWidget *parent = nullptr);

    // Opens the per-cell settings dialog, takes its three values as they come
    // back and redraws. Returns the dialog's result (1 = confirmed).
    std::int32_t ShowSetDlg();

    std::uint32_t BaseForeColor() const { return m_baseForeColor; }
    void setBaseForeColor(std::uint32_t New_BaseForeColor);
    std::uint32_t DegitForeColor() const { return m_degitForeColor; }
    void setDegitForeColor(std::uint32_t New_DegitForeColor);
    std::int16_t FillZero() const { return m_fillZero; }
    void setFillZero(std::int16_t New_FillZero);
    std::int16_t ZeroMode() const { return m_zeroMode; }
    void setZeroMode(std::int16_t New_ZeroMode);
    std::int16_t Shift() const { return m_shift; }
    void setShift(std::int16_t New_Shift);
    std::int16_t Keta() const { return m_keta; }
    void setKeta(std::int16_t New_Keta);
    std::int16_t DegitSize() const { return m_degitSize; }
    void setDegitSize(std::int16_t New_DegitSize);
    std::int16_t DegitStyle() const { return m_degitStyle; }
    void setDegitStyle(std::int16_t New_DegitStyle);
    QVariant Value() const { return m_value; }
    void setValue(const QVariant &New_Value);
    void ResetDegit(bool nMode);
    bool UserSet() const { return m_userSet; }
    void setUserSet(bool New_UserSet);
    std::uint32_t BackColor() const { return m_backColor; }
    void setBackColor(std::uint32_t New_BackColor);

    // The saved property set: properties at their defaults are left out, and
    // missing ones take their defaults. Reading assigns the fields as they
    // are (no limits, no resize, no redraw) and only repaints the background.
    QVariantMap writeProperties() const;
    void readProperties(const QVariantMap &stored);

    // What the cell shows.
    const QImage &image() const { return m_image; }
    // The box of place 0..Keta-1 within the cell.
    QRect placeRect(int place) const;

    // Fixed at creation from the operating system (the later systems' values).
    static constexpr int CharExtra = 0;
    static constexpr bool BoldDigits = true;

signals:
    void DblClick();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void DrawDegit(const QVariant &value);
    void resizeToSizeClass();
    void clearImage();

    std::uint32_t m_baseForeColor = 0x969696;
    std::uint32_t m_degitForeColor = 0x72D2F8;
    std::int16_t m_fillZero = 0;
    std::int16_t m_zeroMode = 0;
    std::int16_t m_shift = 0;
    std::int16_t m_keta = 4;
    std::int16_t m_degitSize = 0;
    std::int16_t m_degitStyle = 0;
    QVariant m_value = 0;
    bool m_userSet = true;
    std::uint32_t m_backColor = 0x808080;
    QImage m_image;
};
