#pragma once

#include "board/BoardView.h"
#include "board/FormInfo.h"

#include <QImage>
#include <QWidget>

#include <array>
#include <cstdint>

class BoardViewMenu;
class LcdBoard;
class ChimeiCtl_E;
class M_Degit;
class QLabel;
class QScreen;
class QTime;
class QTimer;

// The fare board: a borderless 710 x 284 window with rounded corners whose
// background is the front-panel picture, holding the 60 fare cells with their
// ticket-number labels, the stop-name strip and the (hidden) clock cells.
// It is dragged by its bare panel and driven from the operation panel.
//
// It can be shown bigger (a view scale, or fitted to its screen) and full
// screen, chosen from its right-click menu or the keys. The layout stays in
// the board's own pixels; each part is placed at its layout place times the
// scale and draws its pictures at the scale times the screen's pixel ratio.
class Form1 : public QWidget
{
    Q_OBJECT

public:
    static constexpr int CellCount = 60;
    static constexpr int PictureCount = 3;

    explicit Form1(QWidget *parent = nullptr);
    ~Form1() override;

    M_Degit *Degit(int i) const;       // 1..60
    M_Degit *TimeDegit(int i) const;   // 0 hours, 1 minutes
    QLabel *lblSeiriNum(int i) const;  // 1..60
    ChimeiCtl_E *ChimeiCtl() const { return m_chimei; }
    QTimer *Timer1() const { return m_timer1; }

    // The window locked while a cell's settings dialog is open, and asked to
    // close when the window manager closes the board (the operation panel);
    // none for the board alone.
    void setPanel(QWidget *panel) { m_panel = panel; }

    // The window's outline: a rectangle with 12 x 12 pixel corner ellipses.
    void RoundCorners();

    // Nothing to release: the rounded outline belongs to the window.
    void DeleteRgn();
    FormInfo GetFormInfo() const;
    void SetFormInfo(const FormInfo &info);

    // The backlight mode the board shows: 0 OFF, 1 ON1, 2 ON2. The operation
    // panel's buttons follow it.
    int backlight() const { return m_backlight; }
    void setBacklight(int index);

    // The text colour (0x00BBGGRR) of the 60 ticket-number labels.
    void setLabelColour(std::uint32_t colour);

    // The stored panel pictures imgRes(0..2) and the picture on the board.
    QImage imgRes(int i) const;
    void setImgRes(int i, const QImage &picture);
    // imgRes(to) becomes what imgRes(from) is, without decoding a built-in one.
    void shareImgRes(int to, int from);
    const QImage &picture() const { return m_picture; }
    void setPicture(const QImage &picture);
    // What the board's own surface shows: the picture over plain grey. With
    // the ticket-number labels on, a built-in picture is shown without its
    // printed numbers, so that only the labels' numbers show.
    const QImage &surface() const;

    // Sets the clock cells from a time of day (the Timer1 tick uses the
    // current time).
    void showTime(const QTime &time);

    // The per-cell settings of a double click on Degit(index).
    void onDegitDblClick(int index);

    // The plain grey around a picture smaller than the board.
    static QColor plainBackground();

    // The user's choice of size: a view scale, or fitted to the screen, and
    // the screen chosen for full screen.
    const BoardView &view() const { return m_view; }
    // Shows the board as `view` says, without telling viewChanged.
    void setView(const BoardView &view);
    // The scale the board is drawn at now (the fitted one when fitting, the
    // full-screen one in full screen).
    double viewScale() const { return m_scale; }
    // Where the board's own 710 x 284 lies in the window.
    QRect boardArea() const { return QRect(m_origin, scaledBoardSize()); }
    // The pixels drawn per board pixel: the view scale times the screen's ratio.
    qreal drawRatio() const { return devicePixelRatioF() * m_scale; }

    // Whether the board at `scale` fits the work area of its screen (the
    // screen less its task bars): the menu offers only the sizes that do.
    bool scaleFits(double scale) const;
    // A chosen size the board's screen cannot hold (one chosen on a larger
    // screen) shows fitted instead, without telling viewChanged: the choice
    // in the file stays for the larger screen.
    void fitIfTooLarge();

    // The user's choices, each told through viewChanged.
    void chooseScale(double scale);
    void chooseFitToScreen();
    void zoomIn();
    void zoomOut();
    void chooseFullScreenScreen(const QString &screenName);

    // The board alone on the whole of `screen` (the chosen one, else its
    // own), centred at the largest scale that fits, the rest black.
    void showFullScreenOn(QScreen *screen);
    void toggleFullScreen();
    void leaveFullScreen();
    bool isShownFullScreen() const { return m_fullScreen; }
    // The screen full screen goes to: the chosen one when it is there.
    QScreen *fullScreenScreen() const;

    // The right-click menu.
    BoardViewMenu &viewMenu() const { return *m_viewMenu; }

    // Which board the window shows: the segment board with its cells, or the
    // colour LCD board in their place (the cells go on being written, unseen).
    BoardView::Model model() const { return m_view.model; }
    void chooseModel(BoardView::Model model);
    LcdBoard *lcd() const { return m_lcd; }

signals:
    // A press on the bare panel handed the window to the window system to move.
    void moveStarted();
    void backlightChanged(int index);
    // The user chose another size or full-screen screen.
    void viewChanged(const BoardView &view);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    // The board has no close box, but a window manager closes any window
    // (Alt+F4, a task bar): the board stays, and the panel's close asks
    // whether to end the program.
    void closeEvent(QCloseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The board's own size in its layout pixels: 710 x 284, or 1280 x 720.
    QSize modelSize() const;
    void applyModel();
    QSize scaledBoardSize() const;
    // Puts every part at its place for the scale and the board's origin,
    // and draws the surface anew.
    void applyScale(double scale, QPoint origin);
    // The scale of the view choice for a window on the board's screen.
    double windowedScale() const;
    QSize availableSize() const;
    void applyWindowedView();
    void fitFullScreen();
    void refreshSurface();
    // A built-in picture drawn at a ratio other than 1.
    const QImage &builtInAt(int which, qreal ratio) const;
    void createCells();
    void createLabels();
    void createClock();
    bool pressIsOnControl(const QPoint &position) const;
    // The built-in pictures: OFF, ON, and the two without printed ticket numbers.
    enum BuiltIn { BuiltInOff, BuiltInOn, BuiltInOffBare, BuiltInOnBare, BuiltInCount };
    const QImage &builtIn(int which) const;
    // Which of OFF and ON `picture` is, or -1.
    int builtInIndexOf(const QImage &picture) const;
    QImage compose(const QImage &picture, int builtInWhich) const;

    std::array<M_Degit *, CellCount> m_degits{};
    std::array<QLabel *, CellCount> m_labels{};
    std::array<M_Degit *, 2> m_timeDegits{};
    ChimeiCtl_E *m_chimei = nullptr;
    LcdBoard *m_lcd = nullptr;
    QTimer *m_timer1 = nullptr;
    QWidget *m_panel = nullptr;
    int m_backlight = 0;
    std::array<QImage, PictureCount> m_imgRes;
    // The built-in picture imgRes(i) stands for until it is replaced, or -1:
    // a built-in picture is decoded only when it is first shown or asked for.
    std::array<int, PictureCount> m_imgResBuiltIn{BuiltInOff, BuiltInOn, -1};
    mutable std::array<QImage, BuiltInCount> m_builtIn;
    // OFF, the picture of the start, decoded beside the building of the windows.
    QImage m_picture;
    int m_pictureBuiltIn = -1; // which built-in picture is shown, or -1
    QImage m_surface;
    mutable QImage m_bareSurface; // made when first shown
    mutable std::array<QImage, BuiltInCount> m_builtInScaled; // at m_builtInScaledRatio
    mutable qreal m_builtInScaledRatio = 0;
    qreal m_surfaceRatio = 1.0; // what m_surface was drawn at

    BoardView m_view;
    double m_scale = 1.0;
    QPoint m_origin;
    bool m_rounded = false;
    bool m_fullScreen = false;
    QPoint m_windowedPosition;
    BoardViewMenu *m_viewMenu = nullptr;
};
