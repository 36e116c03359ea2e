#include "board/ui/Form1.h"

#include "board/ui/BoardFonts.h"
#include "board/BoardLayout.h"
#include "platform/ui/ColorRef.h"
#include "board/ui/M_Degit.h"
#include "scroller/ui/ChimeiCtl_E.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTime>
#include <QTimer>
#include <QWindow>

Form1::Form1(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setFixedSize(BoardLayout::boardSize());
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Decoding the two built-in pictures takes several milliseconds; it runs
    // beside the building of the windows and is waited for at first use.
    m_builtInPictures = std::async(std::launch::async, [] {
        return std::array<QImage, 4>{QImage(QStringLiteral(":/panel/panel_off.png")),
                                     QImage(QStringLiteral(":/panel/panel_on.png")),
                                     QImage(QStringLiteral(":/panel/panel_off_bare.png")),
                                     QImage(QStringLiteral(":/panel/panel_on_bare.png"))};
    });
    setPicture(QImage());

    createClock();
    createLabels();
    createCells();
    // Made last, so it is the top child: each scroll step's repaint then has
    // no sibling above it to check for overlap. None overlaps it.
    m_chimei = new ChimeiCtl_E(this);
    m_chimei->setGeometry(BoardLayout::chimeiRect());
}

Form1::~Form1() = default;

M_Degit *Form1::Degit(int i) const
{
    return i >= 1 && i <= CellCount ? m_degits[i - 1] : nullptr;
}

M_Degit *Form1::TimeDegit(int i) const
{
    return i == 0 || i == 1 ? m_timeDegits[i] : nullptr;
}

QLabel *Form1::lblSeiriNum(int i) const
{
    return i >= 1 && i <= CellCount ? m_labels[i - 1] : nullptr;
}

void Form1::createCells()
{
    for (int i = 1; i <= CellCount; ++i) {
        auto *cell = new M_Degit(this);
        cell->move(BoardLayout::degitRect(i).topLeft());
        connect(cell, &M_Degit::DblClick, this, [this, i] { onDegitDblClick(i); });
        m_degits[i - 1] = cell;
    }
}

void Form1::createLabels()
{
    const QFont font = BoardFonts::labelFont(BoardFonts::labelDigitFamily());
    for (int i = 1; i <= CellCount; ++i) {
        auto *label = new QLabel(this);
        label->setGeometry(BoardLayout::labelRect(i));
        label->setAlignment(Qt::AlignCenter);
        label->setAttribute(Qt::WA_TranslucentBackground);
        label->setAutoFillBackground(false);
        label->setFont(font);
        m_labels[i - 1] = label;
    }
}

void Form1::createClock()
{
    for (int i = 0; i < 2; ++i) {
        auto *cell = new M_Degit(this);
        cell->setKeta(2);
        cell->move(BoardLayout::timeDegitRect(i).topLeft());
        cell->hide();
        m_timeDegits[i] = cell;
    }
    m_timer1 = new QTimer(this);
    m_timer1->setInterval(1000);
    connect(m_timer1, &QTimer::timeout, this, [this] { showTime(QTime::currentTime()); });
}

void Form1::RoundCorners()
{
    QPainterPath outline;
    outline.addRoundedRect(QRectF(QPoint(0, 0), size()), 6, 6); // a 12 x 12 corner ellipse
    setMask(QRegion(outline.toFillPolygon().toPolygon()));
}

void Form1::DeleteRgn()
{
}

FormInfo Form1::GetFormInfo() const
{
    const QPoint at = frameGeometry().topLeft();
    return FormInfo{Twips::fromPixels(at.x()), Twips::fromPixels(at.y())};
}

void Form1::SetFormInfo(const FormInfo &info)
{
    move(Twips::toPixels(info.left), Twips::toPixels(info.top));
}

void Form1::setBacklight(int index)
{
    m_backlight = index;
    emit backlightChanged(index);
}

void Form1::setLabelColour(std::uint32_t colour)
{
    for (QLabel *label : m_labels) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, colorFromRef(colour));
        label->setPalette(palette);
    }
}

void Form1::takeBuiltInPictures() const
{
    if (!m_builtInPictures.valid())
        return;
    const std::array<QImage, 4> pictures = m_builtInPictures.get();
    m_imgRes[0] = pictures[0];
    m_imgRes[1] = pictures[1];
    m_builtIn = {pictures[0], pictures[1]};
    m_builtInBare = {pictures[2], pictures[3]};
}

QImage Form1::imgRes(int i) const
{
    takeBuiltInPictures();
    return i >= 0 && i < PictureCount ? m_imgRes[i] : QImage();
}

void Form1::setImgRes(int i, const QImage &picture)
{
    takeBuiltInPictures();
    if (i >= 0 && i < PictureCount)
        m_imgRes[i] = picture;
}

QColor Form1::plainBackground()
{
    return QColor(0xC0, 0xC0, 0xC0);
}

void Form1::setPicture(const QImage &picture)
{
    m_picture = picture;
    const auto compose = [this](const QImage &image) {
        QImage surface(size(), QImage::Format_RGB32);
        surface.fill(plainBackground());
        QPainter painter(&surface);
        painter.drawImage(0, 0, image); // unscaled, cut off at the board's edges
        return surface;
    };
    m_surface = compose(m_picture);
    m_bareSurface = QImage();
    // A built-in picture is shared, not copied, so its key tells it apart.
    const QImage bare = builtInBare(picture);
    if (!bare.isNull())
        m_bareSurface = compose(bare);
    update();
}

QImage Form1::builtInBare(const QImage &picture) const
{
    if (picture.isNull())
        return {};
    takeBuiltInPictures();
    for (int k = 0; k < 2; ++k) {
        if (m_builtIn[k].cacheKey() == picture.cacheKey())
            return m_builtInBare[k];
    }
    return {};
}

const QImage &Form1::surface() const
{
    const bool labelsShown = m_labels[0] && !m_labels[0]->isHidden();
    return labelsShown && !m_bareSurface.isNull() ? m_bareSurface : m_surface;
}

void Form1::showTime(const QTime &time)
{
    const QString text = time.toString(QStringLiteral("hh:mm:ss"));
    m_timeDegits[0]->setValue(text.mid(0, 2).toDouble());
    m_timeDegits[1]->setValue(text.mid(3, 2).toDouble());
}

void Form1::onDegitDblClick(int index)
{
    M_Degit *clicked = Degit(index);
    if (!clicked || !clicked->UserSet())
        return;
    if (m_panel)
        m_panel->setEnabled(false);
    if (clicked->ShowSetDlg() == 1) {
        const std::int16_t zeroMode = clicked->ZeroMode(), shift = clicked->Shift(), fillZero = clicked->FillZero();
        for (M_Degit *cell : m_degits) {
            const QVariant value = cell->Value();
            cell->setShift(shift);
            cell->setFillZero(fillZero);
            cell->setZeroMode(zeroMode);
            cell->setValue(value);
        }
    }
    if (m_panel)
        m_panel->setEnabled(true);
}

void Form1::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, surface());
}

void Form1::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || pressIsOnControl(event->position().toPoint()))
        return;
    emit moveStarted();
    if (QWindow *window = windowHandle())
        window->startSystemMove();
}

bool Form1::pressIsOnControl(const QPoint &position) const
{
    for (QWidget *hit = childAt(position); hit && hit != this; hit = hit->parentWidget()) {
        if (hit == m_chimei || qobject_cast<M_Degit *>(hit))
            return true;
    }
    return false;
}
