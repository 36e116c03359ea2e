#include "board/ui/Form1.h"

#include "board/ui/BoardFonts.h"
#include "board/BoardLayout.h"
#include "platform/ui/ColorRef.h"
#include "platform/ui/WindowPlace.h"
#include "board/ui/M_Degit.h"
#include "scroller/ui/ChimeiCtl_E.h"

#include <QCloseEvent>
#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTime>
#include <QTimer>
#include <QWindow>

namespace {

// Our own pictures are PNG: read as such, without asking the image plug-ins
// (loading them all) whether one of them knows the file better.
QImage readBuiltIn(const QString &resource)
{
    QImageReader reader(resource, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

} // namespace

Form1::Form1(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setFixedSize(BoardLayout::boardSize());
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Decoding a built-in picture takes a few milliseconds; the start's runs
    // beside the building of the windows and is waited for at first use.
    m_firstPicture = std::async(std::launch::async, [] { return readBuiltIn(QStringLiteral(":/panel/panel_off.png")); });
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
    const QPoint at = WindowPlace::of(*this);
    return FormInfo{Twips::fromPixels(at.x()), Twips::fromPixels(at.y())};
}

void Form1::SetFormInfo(const FormInfo &info)
{
    WindowPlace::put(*this, QPoint(Twips::toPixels(info.left), Twips::toPixels(info.top)));
}

void Form1::setBacklight(int index)
{
    m_backlight = index;
    emit backlightChanged(index);
}

void Form1::setLabelColour(std::uint32_t colour)
{
    const QColor wanted = colorFromRef(colour);
    for (QLabel *label : m_labels) {
        QPalette palette = label->palette();
        if (palette.color(QPalette::WindowText) == wanted)
            continue;
        palette.setColor(QPalette::WindowText, wanted);
        label->setPalette(palette);
    }
}

const QImage &Form1::builtIn(int which) const
{
    static const char *const files[BuiltInCount] = {":/panel/panel_off.png", ":/panel/panel_on.png",
                                                    ":/panel/panel_off_bare.png", ":/panel/panel_on_bare.png"};
    QImage &picture = m_builtIn[which];
    if (which == BuiltInOff && m_firstPicture.valid())
        picture = m_firstPicture.get();
    if (picture.isNull())
        picture = readBuiltIn(QString::fromLatin1(files[which]));
    return picture;
}

int Form1::builtInIndexOf(const QImage &picture) const
{
    // A built-in picture is shared, not copied, so its key tells it apart.
    for (int k : {BuiltInOff, BuiltInOn}) {
        if (!picture.isNull() && !m_builtIn[k].isNull() && m_builtIn[k].cacheKey() == picture.cacheKey())
            return k;
    }
    return -1;
}

QImage Form1::imgRes(int i) const
{
    if (i < 0 || i >= PictureCount)
        return QImage();
    return m_imgResBuiltIn[i] >= 0 ? builtIn(m_imgResBuiltIn[i]) : m_imgRes[i];
}

void Form1::setImgRes(int i, const QImage &picture)
{
    if (i < 0 || i >= PictureCount)
        return;
    m_imgRes[i] = picture;
    m_imgResBuiltIn[i] = builtInIndexOf(picture);
}

void Form1::shareImgRes(int to, int from)
{
    if (to < 0 || to >= PictureCount || from < 0 || from >= PictureCount)
        return;
    m_imgRes[to] = m_imgRes[from];
    m_imgResBuiltIn[to] = m_imgResBuiltIn[from];
}

QColor Form1::plainBackground()
{
    return QColor(0xC0, 0xC0, 0xC0);
}

void Form1::setPicture(const QImage &picture)
{
    // SetProp and each backlight switch hand over the picture shown again.
    if (!m_surface.isNull() && picture.cacheKey() == m_picture.cacheKey())
        return;
    m_picture = picture;
    m_pictureBuiltIn = builtInIndexOf(picture);
    m_surface = compose(m_picture);
    m_bareSurface = QImage();
    update();
}

QImage Form1::compose(const QImage &picture) const
{
    QImage surface(size(), QImage::Format_RGB32);
    surface.fill(plainBackground());
    QPainter painter(&surface);
    painter.drawImage(0, 0, picture); // unscaled, cut off at the board's edges
    return surface;
}

const QImage &Form1::surface() const
{
    const bool labelsShown = m_labels[0] && !m_labels[0]->isHidden();
    if (!labelsShown || m_pictureBuiltIn < 0)
        return m_surface;
    if (m_bareSurface.isNull())
        m_bareSurface = compose(builtIn(m_pictureBuiltIn == BuiltInOff ? BuiltInOffBare : BuiltInOnBare));
    return m_bareSurface;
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

void Form1::closeEvent(QCloseEvent *event)
{
    event->ignore();
    if (m_panel)
        m_panel->close();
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
