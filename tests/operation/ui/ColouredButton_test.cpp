#include "operation/ui/ColouredButton.h"

#include <QImage>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

namespace {

QImage shown(ColouredButton &button)
{
    return button.grab().toImage();
}

} // namespace

// The button keeps its drawn faces; whatever it shows must still follow its
// caption, font, size, state and enabling, and come back the same.
TEST(ColouredButton, AKeptFaceFollowsEveryChange)
{
    ColouredButton button(QStringLiteral("データ送り"), QColor(0xFF, 0xFF, 0x00));
    button.resize(46, 40);
    const QImage raised = shown(button);
    button.setDown(true);
    const QImage sunk = shown(button);
    EXPECT_NE(sunk, raised);
    button.setDown(false);
    EXPECT_EQ(shown(button), raised);

    struct Row { const char *name; std::function<void()> change, undo; };
    const QFont font = button.font();
    QFont larger = font;
    larger.setPointSize(font.pointSize() + 4);
    const Row rows[] = {
        {"caption", [&] { button.setText(QStringLiteral("データ戻し")); },
         [&] { button.setText(QStringLiteral("データ送り")); }},
        {"font", [&] { button.setFont(larger); }, [&] { button.setFont(font); }},
        {"size", [&] { button.resize(60, 40); }, [&] { button.resize(46, 40); }},
        {"disabled", [&] { button.setEnabled(false); }, [&] { button.setEnabled(true); }},
    };
    for (const Row &row : rows) {
        row.change();
        EXPECT_NE(shown(button), raised) << row.name;
        row.undo();
        EXPECT_EQ(shown(button), raised) << row.name;
    }
    button.setDown(true);
    EXPECT_EQ(shown(button), sunk);
}

// The focus shows on every face of the panel's coloured keys: a ring inside
// the raised edge, within a keypad key's rounded outline, gone again with the
// focus. Run at ratio 1 and at QT_SCALE_FACTOR=2.
TEST(ColouredButton, TheFocusShowsAsARingInsideTheFace)
{
    struct Row { const char *name; const char *text; QColor face; QSize size; };
    const Row rows[] = {
        {"a digit key", "7", QColor(0xC0, 0xC0, 0xC0), QSize(30, 26)},
        {"a yellow key", "系統", QColor(0xFF, 0xFF, 0x00), QSize(30, 26)},
        {"a stepping key", "データ送り", QColor(0xFF, 0xFF, 0x00), QSize(46, 40)},
        {"a green key", "送り", QColor(0x00, 0xC0, 0x00), QSize(46, 40)},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QWidget window;
        auto *other = new QWidget(&window);
        other->setFocusPolicy(Qt::StrongFocus);
        auto *button = new ColouredButton(QString::fromUtf8(row.text), row.face, &window);
        button->setFocusPolicy(Qt::TabFocus);
        button->resize(row.size);
        other->setGeometry(0, 50, 10, 10);
        window.resize(80, 80);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        other->setFocus(Qt::TabFocusReason);
        const QImage without = shown(*button);
        QTest::keyClick(other, Qt::Key_Tab);
        ASSERT_TRUE(button->hasFocus());
        const QImage with = shown(*button);
        ASSERT_EQ(with.size(), without.size());
        const qreal ratio = with.devicePixelRatio();
        EXPECT_EQ(ratio, button->devicePixelRatioF());
        EXPECT_EQ(ratio, qEnvironmentVariableIntValue("QT_SCALE_FACTOR") == 2 ? 2.0 : 1.0);
        // What changed lies inside the key's rounded outline, clear of its
        // edge, and darkens the face there.
        const QRect inside = QRect(QPoint(4, 4), row.size - QSize(8, 8));
        const QRect insidePixels(inside.topLeft() * ratio, inside.size() * ratio);
        int changed = 0;
        for (int y = 0; y < with.height(); ++y)
            for (int x = 0; x < with.width(); ++x) {
                if (with.pixel(x, y) == without.pixel(x, y))
                    continue;
                ++changed;
                EXPECT_TRUE(insidePixels.contains(x, y)) << x << "," << y;
            }
        // Round all four sides, dotted (one pixel of three), as wide as a
        // pixel of the panel: `ratio` pixels of the screen.
        const int ringLength = 2 * (inside.width() + inside.height()) * int(ratio * ratio);
        EXPECT_GE(changed, ringLength / 3 - 4) << "ratio " << ratio;
        EXPECT_EQ(with.pixelColor(insidePixels.topLeft()), QColor(Qt::black));
        QTest::keyClick(button, Qt::Key_Tab);
        ASSERT_FALSE(button->hasFocus());
        EXPECT_EQ(shown(*button), without);
    }
}
