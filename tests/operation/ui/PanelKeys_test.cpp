#include "tests/operation/ui/PanelFixture.h"

#include "operation/PanelActions.h"
#include "operation/ui/EntryFrame.h"
#include "operation/ui/PanelKeys.h"

#include <QCheckBox>
#include <QLabel>
#include <QComboBox>
#include <QListWidget>
#include <QSet>
#include <QToolTip>

namespace {

// The panel made the active window, as a user's click on it does: its keys
// work only then.
class PanelKeysTest : public PanelFixture
{
protected:
    explicit PanelKeysTest(bool withSpeech = false) : PanelFixture(withSpeech)
    {
        panel->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(panel));
    }

    // Types a text of keys (as the tool tips name them) on the panel.
    void type(const QStringList &keys)
    {
        for (const QString &key : keys)
            QTest::keySequence(panel, QKeySequence(key));
    }

    static QStringList keys(const char *text) { return QString::fromLatin1(text).split(u' '); }
};

// A driver at an event works a whole route without the mouse: route and
// section on the keys, reset, stepped to the end and back, late night, the
// backlight, blanked and shown again.
TEST_F(PanelKeysTest, TheKeyboardAloneEntersResetsStepsAndBlanksARoute)
{
    routes.write(QStringLiteral("12"), 4);
    type(keys("K 1 2 S 1"));
    EXPECT_EQ(panel->Label2(0)->text(), QStringLiteral("12"));
    EXPECT_EQ(panel->Label2(2)->text(), QStringLiteral("1"));
    type(keys("R"));
    ASSERT_EQ(shownRow(), 1);
    EXPECT_EQ(fare(1), RouteFolder::fare(1, 1));

    type(keys("Right Right Right Right"));
    EXPECT_EQ(shownRow(), 4) << "the last stop, and no further";
    EXPECT_TRUE(stripShows(RouteFolder::stopName(4)));
    type(keys("Left Left Left Left"));
    EXPECT_EQ(shownRow(), 1) << "the first stop, and no further";

    type(keys("L Right"));
    EXPECT_TRUE(panel->Check2()->isChecked());
    EXPECT_EQ(fare(1), RouteFolder::fare(2, 1) * 2);
    type(keys("L F3"));
    EXPECT_FALSE(panel->Check2()->isChecked());
    EXPECT_EQ(board->backlight(), 1);

    type(keys("Del"));
    EXPECT_TRUE(panel->Check1()->isChecked());
    EXPECT_EQ(cell(1).toString(), QString());
    type(keys("Right"));
    EXPECT_EQ(shownRow(), 2) << "a blanked board is locked";
    type(keys("Del"));
    EXPECT_EQ(fare(1), RouteFolder::fare(2, 1));
    type(keys("F2"));
    EXPECT_EQ(board->backlight(), 0);
}

// Number pad digits count as digits; the keys go to the panel only while
// it is the active window.
TEST_F(PanelKeysTest, NumberPadDigitsEnterAndAnInactivePanelTakesNoKeys)
{
    type(keys("K Num+3 Num+0"));
    EXPECT_EQ(panel->Label2(0)->text(), QStringLiteral("30"));

    board->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(board));
    QTest::keySequence(board, QKeySequence(QStringLiteral("5")));
    EXPECT_EQ(panel->Label2(0)->text(), QStringLiteral("30"));
}

TEST_F(PanelKeysTest, EveryActionHasItsOwnKeyNamedInItsButtonsToolTip)
{
    QSet<QString> taken;
    for (const PanelAction &action : panelActions()) {
        SCOPED_TRACE(action.name);
        QAbstractButton *button = PanelKeys::buttonOf(*panel, action);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QString::fromUtf8(action.caption));
        const QList<QKeySequence> keys = PanelKeys::keysOf(action);
        ASSERT_FALSE(keys.isEmpty());
        EXPECT_TRUE(button->toolTip().endsWith(QStringLiteral("（キー: ") + PanelKeys::keyName(keys.first()) + u'）'))
            << button->toolTip().toStdString();
        EXPECT_GT(button->toolTip().indexOf(QStringLiteral("（キー: ")), 0) << "what it does comes first";
        for (const QKeySequence &key : keys) {
            EXPECT_FALSE(key.isEmpty());
            EXPECT_FALSE(taken.contains(key.toString())) << key.toString().toStdString();
            taken.insert(key.toString());
        }
        EXPECT_EQ(panelAction(action.name), &action);
    }
    EXPECT_EQ(panelAction("nothing"), nullptr);
}

// The tips say what the button does, then its key, and show while the board
// is the active window (the pointer resting on the panel, the eyes on the board).
TEST_F(PanelKeysTest, ToolTipsSayWhatAButtonDoesAndShowOnAnInactivePanel)
{
    const struct { const char *action; const char *tip; } cases[] = {
        {"stepNext", "データ送り: 次の停留所へ（キー: →）"},
        {"stepBack", "データ戻し: 前の停留所へ（キー: ←）"},
        {"route", "系統: これから押す数字を系統番号にする（キー: K）"},
        {"clear", "表示消去: 表示器を消してパネルを止める（もう一度押すと戻る）（キー: Del）"},
        {"digit7", "7 を入力（キー: 7）"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.action);
        EXPECT_EQ(PanelKeys::buttonOf(*panel, *panelAction(c.action))->toolTip(), QString::fromUtf8(c.tip));
    }
    EXPECT_EQ(panel->Command1(0)->toolTip(), panel->Command1(1)->toolTip()) << "both resets name the key";

    board->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(board));
    QAbstractButton *step = panel->Command2(1);
    // The pointer comes to rest on the button, as the window system reports it.
    QTest::mouseMove(step, step->rect().center() - QPoint(2, 0));
    QTest::mouseMove(step, step->rect().center());
    EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 3000));
    EXPECT_EQ(QToolTip::text(), QStringLiteral("データ送り: 次の停留所へ（キー: →）"));
    QToolTip::hideText();
}

// R resets from the frame in front: the digit lists when they are there.
TEST_F(PanelKeysTest, ResetTakesTheEntryOfTheFrameInFront)
{
    routes.write(QStringLiteral("12"), 3);
    routes.write(QStringLiteral("3"), 3);
    type(keys("K 3"));
    QTest::mouseDClick(panel->Frame1(1), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_EQ(panel->shownEntryFrameMode(), 1);
    const int route[] = {0, 0, 0, 1, 2};
    for (int i = 0; i < 5; ++i)
        panel->List2(i)->setCurrentRow(route[i]);
    for (int i = 0; i < 3; ++i)
        panel->List3(i)->setCurrentRow(i == 2 ? 1 : 0);
    type(keys("R"));
    EXPECT_EQ(operationState().RouteNumber, QStringLiteral("00012")) << "as the lists give it";
    EXPECT_EQ(shownRow(), 1);
}

// A keypad key while the digit lists are in front brings the keypad
// forward first, so the route typed shows and R resets from it.
TEST_F(PanelKeysTest, AKeypadKeyBringsTheKeypadForward)
{
    routes.write(QStringLiteral("12"), 3);
    QTest::mouseDClick(panel->Frame1(1), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_EQ(panel->shownEntryFrameMode(), 1);
    type(keys("K"));
    EXPECT_EQ(panel->shownEntryFrameMode(), 0);
    EXPECT_EQ(operationState().EntryFrameMode, 0);
    type(keys("1 2 S 1 R"));
    EXPECT_EQ(panel->Label2(0)->text(), QStringLiteral("12"));
    EXPECT_EQ(operationState().RouteNumber, QStringLiteral("12"));
    EXPECT_EQ(shownRow(), 1);
}

// Tab goes down each column in turn and reaches every button of the
// panel that can be used; nothing of the entry frame behind.
TEST_F(PanelKeysTest, TabGoesDownTheColumnsAndReachesEveryUsableButton)
{
    routes.write(QStringLiteral("12"), 3);
    type(keys("K 1 2 R"));
    ASSERT_TRUE(panel->Command2(1)->isEnabled());
    panel->CommandButton1(7)->setFocus(Qt::TabFocusReason);
    QWidget *first = panel->focusWidget();
    ASSERT_EQ(first, panel->CommandButton1(7)) << "the top left key takes the focus";

    QList<QWidget *> visited{first};
    for (int i = 0; i < 80; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (QApplication::focusWidget() == first)
            break;
        visited.append(QApplication::focusWidget());
    }
    ASSERT_EQ(QApplication::focusWidget(), first) << "Tab comes round again";

    for (QAbstractButton *button : panel->findChildren<QAbstractButton *>()) {
        const bool behind = panel->Frame1(0)->isAncestorOf(button);
        if (!button->isEnabled() || !button->isVisible() || behind)
            continue;
        EXPECT_TRUE(visited.contains(button)) << button->text().toStdString() << " is not reached by Tab";
    }
    for (QWidget *widget : visited)
        EXPECT_FALSE(panel->Frame1(0)->isAncestorOf(widget)) << "the lists behind the keypad take no focus";
    EXPECT_FALSE(visited.contains(static_cast<QWidget *>(panel->Combo1()))) << "the folded preview takes no focus";

    // Down the keypad: 7 8 9 before 4 5 6 before 1 2 3, then 0 系統 区間 and リセット.
    const auto at = [&](QWidget *w) { return visited.indexOf(w); };
    EXPECT_LT(at(panel->CommandButton1(9)), at(panel->CommandButton1(4)));
    EXPECT_LT(at(panel->CommandButton1(6)), at(panel->CommandButton1(1)));
    EXPECT_LT(at(panel->CommandButton1(3)), at(panel->CommandButton1(0)));
    EXPECT_LT(at(panel->CommandButton1(11)), at(panel->Command1(1)));
    // Then the middle column, then the right-hand one.
    EXPECT_LT(at(panel->Command1(1)), at(panel->Check1()));
    EXPECT_LT(at(panel->Check1()), at(panel->Command2(0)));
    EXPECT_LT(at(panel->Command2(1)), at(panel->Option4(0)));
    EXPECT_LT(at(panel->Option4(2)), at(panel->Check2()));
    EXPECT_LT(at(panel->Check2()), at(panel->Command4()));
}

// The digit lists, made when their frame first comes to the front, take
// their places in the Tab order: route digits left to right, then the
// section's, then their リセット, then on to the middle column.
TEST_F(PanelKeysTest, TabGoesThroughTheDigitListsBroughtToTheFront)
{
    QTest::mouseDClick(panel->Frame1(1), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_EQ(panel->shownEntryFrameMode(), 1);
    panel->List2(0)->setFocus(Qt::TabFocusReason);
    QList<QWidget *> visited{QApplication::focusWidget()};
    for (int i = 0; i < 9; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.append(QApplication::focusWidget());
    }
    const QList<QWidget *> expected{panel->List2(0), panel->List2(1), panel->List2(2), panel->List2(3),
                                    panel->List2(4), panel->List3(0), panel->List3(1), panel->List3(2),
                                    panel->Command1(0)};
    EXPECT_EQ(visited.first(expected.size()), expected);
    EXPECT_FALSE(panel->Frame1(0)->isAncestorOf(visited.last())) << "after リセット the next column";
    for (QWidget *widget : visited)
        EXPECT_FALSE(panel->Frame1(1)->isAncestorOf(widget)) << "the keypad behind takes no focus";
}

class TapeKeysTest : public PanelKeysTest
{
protected:
    TapeKeysTest() : PanelKeysTest(true) {}
};

TEST_F(TapeKeysTest, TheTapeKeysSpeakTheNextAndTheOneBeforeAndStop)
{
    routes.write(QStringLiteral("12"), 5);
    writeTape(QStringLiteral("12"), QStringLiteral("一つ目。,0,0\r\n二つ目。,0,0\r\n"));
    type(keys("K 1 2 R"));
    ASSERT_NE(speech, nullptr);
    ASSERT_TRUE(panel->cmdTapeNext()->isEnabled());
    speech->spoken.clear();
    type(keys("N N B"));
    EXPECT_EQ(speech->spoken, (QStringList{QStringLiteral("一つ目。"), QStringLiteral("二つ目。"),
                                           QStringLiteral("一つ目。")}));
    speech->log.clear();
    type(keys("M"));
    EXPECT_EQ(speech->log, QStringList{QStringLiteral("stop")});
}

} // namespace
