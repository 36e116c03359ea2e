/*
 * Builds the board's right-click menu and its shortcut actions once, and turns each triggered
 * action into a call on Form1. No choice is kept here: showChoice reads ticks and enabled states
 * back from the board, and Form1 calls it again when its scale, model, full-screen state or screen
 * changes. The handlers hang on triggered, which setChecked does not emit, so refreshing the ticks
 * cannot start another choice.
 */
#include "board/ui/BoardViewMenu.h"

#include "board/BoardScale.h"
#include "board/ui/Form1.h"

#include <QAction>
#include <QActionGroup>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>

#include <cmath>

BoardViewMenu::BoardViewMenu(Form1 &board)
    : QObject(&board)
    , m_board(board)
    , m_menu(new QMenu(&board))
    , m_scaleMenu(m_menu->addMenu(QStringLiteral("表示倍率")))
    , m_screenMenu(new QMenu(QStringLiteral("全画面表示する画面"), m_menu))
    , m_modelMenu(nullptr)
    , m_scaleGroup(new QActionGroup(this))
{
    // m_scaleActions grows in the order of kPresets; showChoice relies on that to find a preset's
    // action by the same index.
    for (double preset : BoardScale::kPresets) {
        QAction *scale = m_scaleMenu->addAction(BoardScale::label(preset));
        scale->setCheckable(true);
        m_scaleGroup->addAction(scale);
        connect(scale, &QAction::triggered, this, [this, preset] { m_board.chooseScale(preset); });
        m_scaleActions << scale;
    }
    // The smallest is the reset key's.
    m_scaleActions.first()->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    // Added to the board widget too, since a shortcut held only by a closed context menu would not
    // fire.
    m_board.addAction(m_scaleActions.first());
    m_scaleMenu->setToolTipsVisible(true);
    m_fitAction = m_scaleMenu->addAction(QStringLiteral("画面に合わせる"));
    m_fitAction->setCheckable(true);
    m_scaleGroup->addAction(m_fitAction);
    connect(m_fitAction, &QAction::triggered, this, [this] { m_board.chooseFitToScreen(); });

    m_scaleMenu->addSeparator();
    // Ctrl and "+" is Ctrl+Shift+= on most keyboards: both are taken.
    QAction *bigger = addKeyAction(QStringLiteral("拡大"), {QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    m_scaleMenu->addAction(bigger);
    connect(bigger, &QAction::triggered, &m_board, &Form1::zoomIn);
    QAction *smaller = addKeyAction(QStringLiteral("縮小"), {QKeySequence::ZoomOut});
    m_scaleMenu->addAction(smaller);
    connect(smaller, &QAction::triggered, &m_board, &Form1::zoomOut);

    m_fullScreenAction = addKeyAction(QStringLiteral("全画面表示"), {QKeySequence(Qt::Key_F11)});
    m_fullScreenAction->setCheckable(true);
    m_menu->addAction(m_fullScreenAction);
    connect(m_fullScreenAction, &QAction::triggered, &m_board, &Form1::toggleFullScreen);
    m_menu->addMenu(m_screenMenu);
    // Esc leaves full screen only; elsewhere the key is left alone.
    m_leaveAction = addKeyAction(QStringLiteral("全画面表示を終了"), {QKeySequence(Qt::Key_Escape)});
    // A disabled action does not take its shortcut; showChoice enables this one while the board is
    // full screen.
    m_leaveAction->setEnabled(false);
    connect(m_leaveAction, &QAction::triggered, &m_board, &Form1::leaveFullScreen);

    m_modelMenu = m_menu->addMenu(QStringLiteral("表示器"));
    auto *models = new QActionGroup(this);
    m_ledAction = m_modelMenu->addAction(QStringLiteral("LED（7セグメント）"));
    m_lcdAction = m_modelMenu->addAction(QStringLiteral("液晶"));
    for (QAction *model : {m_ledAction, m_lcdAction}) {
        model->setCheckable(true);
        models->addAction(model);
    }
    connect(m_ledAction, &QAction::triggered, this, [this] { m_board.chooseModel(BoardView::Model::Led); });
    connect(m_lcdAction, &QAction::triggered, this, [this] { m_board.chooseModel(BoardView::Model::Lcd); });
    showChoice();
}

BoardViewMenu::~BoardViewMenu() = default;

// The action belongs to this object; the board only lists it, so that its keys work with the menu
// closed. Callers put it in a menu themselves, or leave it out as with the Esc action.
QAction *BoardViewMenu::addKeyAction(const QString &text, const QList<QKeySequence> &keys)
{
    auto *action = new QAction(text, this);
    action->setShortcuts(keys);
    m_board.addAction(action);
    return action;
}

void BoardViewMenu::popup(const QPoint &globalPosition)
{
    // Screens and work area may have changed since the last opening, so both are read afresh
    // before the menu shows.
    fillScreens();
    showChoice();
    m_menu->popup(globalPosition);
}

void BoardViewMenu::fillScreens()
{
    m_screenMenu->clear();
    const QList<QScreen *> screens = QGuiApplication::screens();
    // With one screen there is nothing to choose.
    m_screenMenu->menuAction()->setVisible(screens.size() > 1);
    const QScreen *chosen = m_board.fullScreenScreen();
    auto *group = new QActionGroup(m_screenMenu);
    for (QScreen *screen : screens) {
        // The screen's own pixels, the size its owner knows it by.
        const QSize size = screen->size() * screen->devicePixelRatio();
        // A screen of 1280×720 at ratio 1.5 is listed as 1920×1080.
        QAction *entry = m_screenMenu->addAction(
            QStringLiteral("%1 (%2×%3)").arg(screen->name()).arg(size.width()).arg(size.height()));
        entry->setCheckable(true);
        entry->setChecked(screen == chosen);
        group->addAction(entry);
        // The name is captured, not the pointer: a screen can be unplugged while the menu is open,
        // and Form1 looks the name up again, falling back to the board's own screen.
        const QString name = screen->name();
        connect(entry, &QAction::triggered, this, [this, name] { m_board.chooseFullScreenScreen(name); });
    }
}

// The first exact match wins, main menu first. The Esc action is in no menu and so is not found;
// screen entries exist only after a popup.
QAction *BoardViewMenu::action(const QString &text) const
{
    const QList<QMenu *> menus{m_menu, m_scaleMenu, m_screenMenu, m_modelMenu};
    for (const QMenu *menu : menus)
        for (QAction *entry : menu->actions())
            if (entry->text() == text)
                return entry;
    return nullptr;
}

void BoardViewMenu::showChoice()
{
    const BoardView &view = m_board.view();
    // The scale group is exclusive, so ticking one entry clears the one ticked before.
    m_fitAction->setChecked(view.fitToScreen);
    for (std::size_t k = 0; k < std::size(BoardScale::kPresets); ++k)
        if (!view.fitToScreen && std::abs(BoardScale::kPresets[k] - view.scale) < 1e-9)
            m_scaleActions[qsizetype(k)]->setChecked(true);
    // A size larger than the screen's work area would put part of the board
    // off the screen: greyed out, and its tip says why.
    for (std::size_t k = 0; k < std::size(BoardScale::kPresets); ++k) {
        QAction *scale = m_scaleActions[qsizetype(k)];
        const bool fits = m_board.scaleFits(BoardScale::kPresets[k]);
        scale->setEnabled(fits);
        scale->setToolTip(fits ? QString() : QStringLiteral("この画面には収まりません"));
    }
    // A click flips a checkable entry's own mark, and Esc leaves full screen without touching it,
    // so the mark is set from the board's state.
    const bool fullScreen = m_board.isShownFullScreen();
    m_fullScreenAction->setChecked(fullScreen);
    m_leaveAction->setEnabled(fullScreen);
    (view.model == BoardView::Model::Lcd ? m_lcdAction : m_ledAction)->setChecked(true);
}
