#pragma once

#include <QList>
#include <QObject>
#include <QPoint>

class Form1;
class QAction;
class QActionGroup;
class QMenu;

// The board's right-click menu and its keys: the view scale (×1 Ctrl+0,
// ×1.5, ×2, ×3, fitted to the screen; Ctrl++ and Ctrl+− step through them),
// full screen (F11; Esc or F11 again leaves it) and, with more than one
// screen, the screen full screen goes to; and the board model (表示器): the
// segment board or the colour LCD. The keys work whether the menu is open or
// not.
class BoardViewMenu : public QObject
{
    Q_OBJECT

public:
    explicit BoardViewMenu(Form1 &board);
    ~BoardViewMenu() override;

    // Opens the menu at a place on the screen, the screens' list made anew.
    void popup(const QPoint &globalPosition);
    QMenu &menu() const { return *m_menu; }
    // The entry of a text, for tests that click it; none when there is none.
    QAction *action(const QString &text) const;

    // Ticks the board's current choice.
    void showChoice();

private:
    QAction *addKeyAction(const QString &text, const QList<QKeySequence> &keys);
    void fillScreens();

    Form1 &m_board;
    QMenu *m_menu;
    QMenu *m_scaleMenu;
    QMenu *m_screenMenu;
    QMenu *m_modelMenu;
    QAction *m_ledAction;
    QAction *m_lcdAction;
    QActionGroup *m_scaleGroup;
    QList<QAction *> m_scaleActions; // one a preset, in order
    QAction *m_fitAction;
    QAction *m_fullScreenAction;
    QAction *m_leaveAction;
};
