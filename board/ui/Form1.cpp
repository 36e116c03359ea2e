#include "board/ui/Form1.h"

#include "board/ui/BoardFonts.h"
#include "board/ui/BoardViewMenu.h"
#include "board/ui/LcdBoard.h"
#include "board/LcdLayout.h"
#include "board/ui/PanelArtwork.h"
#include "board/BoardLayout.h"
#include "board/BoardScale.h"
#include "platform/ui/RawPicture.h"
#include "platform/ui/ColorRef.h"
#include "platform/ui/WindowPlace.h"
#include "board/ui/M_Degit.h"
#include "scroller/ui/ChimeiCtl_E.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QResource>
#include <QScreen>
#include <QTime>
#include <QTimer>
#include <QWindow>

#include <cmath>

Form1::Form1(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setFixedSize(BoardLayout::boardSize());
    setAttribute(Qt::WA_OpaquePaintEvent);
    setPicture(QImage());

    createClock();
    createLabels();
    createCells();
    // Made last, so it is the top child: each scroll step's repaint then has
    // no sibling above it to check for overlap. None overlaps it.
    m_chimei = new ChimeiCtl_E(this);
    m_chimei->setGeometry(BoardLayout::chimeiRect());
    // Above every part of the segment board, which it covers whole when shown.
    m_lcd = new LcdBoard(this);
    m_lcd->hide();
    m_viewMenu = new BoardViewMenu(*this);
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
    m_rounded = true;
    if (m_fullScreen)
        return; // a full screen has no corners; they come back with the window
    QPainterPath outline;
    const qreal radius = 6 * m_scale; // a 12 x 12 corner ellipse, scaled with the board
    outline.addRoundedRect(QRectF(QPoint(0, 0), size()), radius, radius);
    setMask(QRegion(outline.toFillPolygon().toPolygon()));
}

void Form1::DeleteRgn()
{
}

FormInfo Form1::GetFormInfo() const
{
    // Full screen is left at the next start: the place kept is the window's.
    const QPoint at = m_fullScreen ? m_windowedPosition : WindowPlace::of(*this);
    return FormInfo{Twips::fromPixels(at.x()), Twips::fromPixels(at.y())};
}

void Form1::SetFormInfo(const FormInfo &info)
{
    WindowPlace::put(*this, QPoint(Twips::toPixels(info.left), Twips::toPixels(info.top)));
    if (m_view.fitToScreen && !m_fullScreen)
        WindowPlace::bringInside(*this);
}

void Form1::setBacklight(int index)
{
    m_backlight = index;
    m_lcd->setNight(index == 1 || index == 2);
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
    static const char *const files[BuiltInCount] = {":/panel/panel_off.rgb32", ":/panel/panel_on.rgb32",
                                                    ":/panel/panel_off_bare.rgb32", ":/panel/panel_on_bare.rgb32"};
    QImage &picture = m_builtIn[which];
    if (picture.isNull()) {
        const QResource resource(QString::fromLatin1(files[which]));
        picture = RawPicture::decode(resource.uncompressedData());
    }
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
    refreshSurface();
}

void Form1::refreshSurface()
{
    m_surfaceRatio = drawRatio();
    m_surface = compose(m_picture, m_pictureBuiltIn);
    m_bareSurface = QImage();
    update();
}

const QImage &Form1::builtInAt(int which, qreal ratio) const
{
    if (ratio != m_builtInScaledRatio) {
        m_builtInScaled = {};
        m_builtInScaledRatio = ratio;
    }
    QImage &picture = m_builtInScaled[which];
    if (picture.isNull()) {
        const bool lit = which == BuiltInOn || which == BuiltInOnBare;
        const bool bare = which == BuiltInOffBare || which == BuiltInOnBare;
        picture = PanelArtwork::draw(lit ? PanelArtwork::litLegend() : PanelArtwork::unlitLegend(),
                                     bare ? PanelArtwork::TicketNumbers::Bare : PanelArtwork::TicketNumbers::Printed,
                                     ratio);
    }
    return picture;
}

QSize Form1::modelSize() const
{
    return m_view.model == BoardView::Model::Lcd ? LcdLayout::size() : BoardLayout::boardSize();
}

QSize Form1::scaledBoardSize() const
{
    return BoardScale::scaled(modelSize(), m_scale);
}

void Form1::applyModel()
{
    const bool lcd = m_view.model == BoardView::Model::Lcd;
    m_lcd->setViewScale(m_scale);
    m_lcd->move(m_origin);
    m_lcd->setVisible(lcd);
    // A long name would go on scrolling under the LCD.
    m_chimei->setVisible(!lcd);
    if (lcd)
        m_lcd->raise();
    if (m_viewMenu)
        m_viewMenu->showChoice();
}

void Form1::chooseModel(BoardView::Model model)
{
    if (model == m_view.model)
        return;
    BoardView view = m_view;
    view.model = model;
    setView(view);
    emit viewChanged(m_view);
}

QImage Form1::compose(const QImage &picture, int builtInWhich) const
{
    const qreal screenRatio = devicePixelRatioF(), ratio = drawRatio();
    const QSize shown = scaledBoardSize();
    QImage surface(QSize(int(std::ceil(shown.width() * screenRatio - 1e-9)),
                         int(std::ceil(shown.height() * screenRatio - 1e-9))),
                   QImage::Format_RGB32);
    surface.fill(plainBackground());
    QPainter painter(&surface);
    if (ratio == 1.0) {
        painter.drawImage(0, 0, picture); // unscaled, cut off at the board's edges
    } else if (builtInWhich >= 0) {
        // Our own pictures are drawn anew at the size they are shown.
        painter.drawImage(0, 0, builtInAt(builtInWhich, ratio));
    } else {
        // A user's picture can only be enlarged: smoothly, from the top-left corner.
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(0, 0, picture.width() * ratio, picture.height() * ratio), picture);
    }
    painter.end();
    surface.setDevicePixelRatio(screenRatio);
    return surface;
}

const QImage &Form1::surface() const
{
    const bool labelsShown = m_labels[0] && !m_labels[0]->isHidden();
    if (!labelsShown || m_pictureBuiltIn < 0)
        return m_surface;
    if (m_bareSurface.isNull()) {
        const int bare = m_pictureBuiltIn == BuiltInOff ? BuiltInOffBare : BuiltInOnBare;
        m_bareSurface = compose(drawRatio() == 1.0 ? builtIn(bare) : QImage(), bare);
    }
    return m_bareSurface;
}

void Form1::setView(const BoardView &view)
{
    const bool otherModel = view.model != m_view.model;
    m_view = view;
    if (otherModel)
        applyModel();
    if (m_fullScreen) {
        // The choice of size counts when full screen is left; another board fills it now.
        if (otherModel)
            fitFullScreen();
        return;
    }
    applyWindowedView();
    if (otherModel)
        fitIfTooLarge(); // the LCD board is larger: a small screen shows it fitted
}

QSize Form1::availableSize() const
{
    return WindowPlace::workAreaOf(*this).size();
}

bool Form1::scaleFits(double scale) const
{
    return BoardScale::fits(availableSize(), modelSize(), scale);
}

void Form1::fitIfTooLarge()
{
    if (m_view.fitToScreen || m_fullScreen || scaleFits(m_view.scale))
        return;
    m_view.fitToScreen = true;
    applyWindowedView();
}

double Form1::windowedScale() const
{
    if (!m_view.fitToScreen)
        return m_view.scale;
    return BoardScale::fitting(availableSize(), modelSize());
}

void Form1::applyWindowedView()
{
    applyScale(windowedScale(), QPoint(0, 0));
    setFixedSize(scaledBoardSize());
    if (m_rounded)
        RoundCorners();
    // Fitted means wholly on the screen: a board that grew past an edge, or
    // sits under a task bar, comes inside the work area.
    if (m_view.fitToScreen)
        WindowPlace::bringInside(*this);
}

void Form1::applyScale(double scale, QPoint origin)
{
    if (scale == m_scale && origin == m_origin && m_surfaceRatio == drawRatio())
        return;
    m_scale = scale;
    m_origin = origin;
    const auto place = [&](const QRect &layout) { return BoardScale::scaled(layout, scale).translated(origin); };
    for (int i = 1; i <= CellCount; ++i) {
        m_degits[i - 1]->setViewScale(scale);
        m_degits[i - 1]->move(place(BoardLayout::degitRect(i)).topLeft());
        QLabel *label = m_labels[i - 1];
        label->setGeometry(place(BoardLayout::labelRect(i)));
        QFont font = label->font();
        font.setPixelSize(BoardFonts::labelPixelSize(scale));
        label->setFont(font);
    }
    for (int i = 0; i < 2; ++i) {
        m_timeDegits[i]->setViewScale(scale);
        m_timeDegits[i]->move(place(BoardLayout::timeDegitRect(i)).topLeft());
    }
    m_chimei->setViewScale(scale);
    m_chimei->move(place(BoardLayout::chimeiRect()).topLeft());
    m_lcd->setViewScale(scale);
    m_lcd->move(origin);
    refreshSurface();
    m_viewMenu->showChoice();
}

void Form1::chooseScale(double scale)
{
    BoardView view = m_view;
    view.scale = scale;
    view.fitToScreen = false;
    setView(view);
    emit viewChanged(m_view);
}

void Form1::chooseFitToScreen()
{
    BoardView view = m_view;
    view.fitToScreen = true;
    view.scale = BoardView().scale;
    setView(view);
    emit viewChanged(m_view);
}

void Form1::zoomIn()
{
    // A size the screen cannot hold is not offered, from the keys either.
    const std::optional<double> bigger = BoardScale::zoomedIn(m_fullScreen ? m_view.scale : m_scale);
    if (bigger && scaleFits(*bigger))
        chooseScale(*bigger);
}

void Form1::zoomOut()
{
    if (const std::optional<double> smaller = BoardScale::zoomedOut(m_fullScreen ? m_view.scale : m_scale))
        chooseScale(*smaller);
}

void Form1::chooseFullScreenScreen(const QString &screenName)
{
    m_view.fullScreenOn = screenName;
    emit viewChanged(m_view);
    if (m_fullScreen)
        showFullScreenOn(fullScreenScreen());
}

QScreen *Form1::fullScreenScreen() const
{
    for (QScreen *candidate : QGuiApplication::screens())
        if (!m_view.fullScreenOn.isEmpty() && candidate->name() == m_view.fullScreenOn)
            return candidate;
    return screen() ? screen() : QGuiApplication::primaryScreen();
}

void Form1::showFullScreenOn(QScreen *target)
{
    if (!target)
        return;
    if (!m_fullScreen)
        m_windowedPosition = WindowPlace::of(*this);
    m_fullScreen = true;
    clearMask();
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // Placed on the screen first, so that the window system makes it full
    // screen there and not on the screen it came from.
    setGeometry(target->geometry());
    if (QWindow *window = windowHandle())
        window->setScreen(target);
    showFullScreen();
    fitFullScreen();
    m_viewMenu->showChoice();
}

void Form1::fitFullScreen()
{
    const QSize area = size();
    const double scale = BoardScale::fitting(area, modelSize());
    applyScale(scale, BoardScale::centred(area, modelSize(), scale).topLeft());
    update();
}

void Form1::toggleFullScreen()
{
    if (m_fullScreen)
        leaveFullScreen();
    else
        showFullScreenOn(fullScreenScreen());
}

void Form1::leaveFullScreen()
{
    if (!m_fullScreen)
        return;
    m_fullScreen = false;
    showNormal();
    applyWindowedView();
    WindowPlace::put(*this, m_windowedPosition);
    m_viewMenu->showChoice();
}

bool Form1::event(QEvent *event)
{
    // On a screen of another pixel ratio the pictures are made again for it;
    // a fitted board takes the new screen's size.
    if (event->type() == QEvent::ScreenChangeInternal) {
        const bool result = QWidget::event(event);
        if (m_fullScreen)
            fitFullScreen();
        else if (m_view.fitToScreen)
            applyWindowedView();
        if (m_surfaceRatio != drawRatio())
            refreshSurface();
        m_lcd->setViewScale(m_scale); // drawn anew for the new ratio
        m_viewMenu->showChoice(); // the sizes this screen can hold
        return result;
    }
    return QWidget::event(event);
}

void Form1::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The window system may give the full screen its size only now.
    if (m_fullScreen)
        fitFullScreen();
}

void Form1::contextMenuEvent(QContextMenuEvent *event)
{
    m_viewMenu->popup(event->globalPos());
    event->accept();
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

void Form1::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    if (m_fullScreen) {
        // Black around the board, as a projector shows nothing there.
        const QRegion around = QRegion(rect()) - QRegion(boardArea());
        for (const QRect &band : around)
            painter.fillRect(band, Qt::black);
    }
    if (m_view.model == BoardView::Model::Lcd)
        return; // the LCD board covers the board's area
    // Piece by piece of what is to paint, each under a plain rectangle: the
    // cells and the strip cut the board's part into many, and a drawing under
    // such a clip goes row span by row span, to a pool of threads that Qt
    // starts for it. A rectangle is copied row by row on this thread.
    const QImage &picture = surface();
    const QRect picturePlace(m_origin, picture.deviceIndependentSize().toSize());
    for (const QRect &piece : event->region()) {
        const QRect part = piece & picturePlace;
        if (part.isEmpty())
            continue;
        painter.setClipRect(part);
        painter.drawImage(m_origin, picture);
    }
}

void Form1::closeEvent(QCloseEvent *event)
{
    event->ignore();
    if (m_panel)
        m_panel->close();
}

void Form1::mousePressEvent(QMouseEvent *event)
{
    // A full-screen board stays where it is.
    if (m_fullScreen || event->button() != Qt::LeftButton || pressIsOnControl(event->position().toPoint()))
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
