#include "operation/ui/ColouredButton.h"

#include <QImage>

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
