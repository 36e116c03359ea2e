#pragma once

#include "board/DegitProperties.h"

#include <QImage>
#include <QVariant>
#include <QVariantMap>
#include <QWidget>

#include <cstdint>
#include <optional>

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

    std::uint32_t BaseForeColor() const { return m_p.BaseForeColor; }
    void setBaseForeColor(std::uint32_t New_BaseForeColor);
    std::uint32_t DegitForeColor() const { return m_p.DegitForeColor; }
    void setDegitForeColor(std::uint32_t New_DegitForeColor);
    std::int16_t FillZero() const { return m_p.FillZero; }
    void setFillZero(std::int16_t New_FillZero);
    std::int16_t ZeroMode() const { return m_p.ZeroMode; }
    void setZeroMode(std::int16_t New_ZeroMode);
    std::int16_t Shift() const { return m_p.Shift; }
    void setShift(std::int16_t New_Shift);
    std::int16_t Keta() const { return m_p.Keta; }
    void setKeta(std::int16_t New_Keta);
    std::int16_t DegitSize() const { return m_p.DegitSize; }
    void setDegitSize(std::int16_t New_DegitSize);
    std::int16_t DegitStyle() const { return m_p.DegitStyle; }
    void setDegitStyle(std::int16_t New_DegitStyle);
    QVariant Value() const { return m_p.Value; }
    void setValue(const QVariant &New_Value);
    void ResetDegit(bool nMode);
    bool UserSet() const { return m_p.UserSet; }
    void setUserSet(bool New_UserSet);
    std::uint32_t BackColor() const { return m_p.BackColor; }
    void setBackColor(std::uint32_t New_BackColor);
    // The three colours at once, drawn once: background, unlit and lit segments.
    void setColours(std::uint32_t back, std::uint32_t unlit, std::uint32_t lit);

    // The saved property set: properties at their defaults are left out, and
    // missing ones take their defaults. Reading assigns the fields as they
    // are (no limits, no resize, no redraw) and only repaints the background.
    QVariantMap writeProperties() const;
    void readProperties(const QVariantMap &stored);

    // What the cell shows, in pixels of drawRatio() to the board's own.
    const QImage &image() const { return m_image; }
    // The box of place 0..Keta-1 within the cell, in the board's pixels.
    QRect placeRect(int place) const;

    // How much bigger than its size class the cell is shown (the board's
    // view scale); the sizes above stay the size class's.
    double viewScale() const { return m_viewScale; }
    void setViewScale(double scale);
    // The pixels drawn per pixel of the size class: the view scale times
    // the screen's pixel ratio.
    qreal drawRatio() const { return devicePixelRatioF() * m_viewScale; }

    // Fixed at creation from the operating system (the later systems' values).
    static constexpr int CharExtra = 0;
    static constexpr bool BoldDigits = true;

signals:
    void DblClick();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    // Everything a drawing depends on: the same again draws the same pixels.
    struct Drawn
    {
        QString lit;
        std::int16_t keta, degitSize, degitStyle;
        std::uint32_t back, unlit, shown;
        QSize size;
        int ratio; // thousandths
        bool operator==(const Drawn &) const = default;
    };

    void DrawDegit(const QVariant &value);
    void resizeToSizeClass();
    void clearImage();
    // The image's size in pixels: the cell's size at the screen's ratio.
    QSize imageSize() const;
    // Place 0..Keta-1 in the image.
    QRect imagePlaceRect(int place, qreal ratio) const;

    DegitProperties m_p;
    double m_viewScale = 1.0;
    QImage m_image;
    // What m_image shows, none while it shows only the background.
    std::optional<Drawn> m_drawn;
};
