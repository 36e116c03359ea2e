// The board at scale 1 on a screen of ratio 1 must look exactly as it always
// has: each scene is compared pixel for pixel with the picture it gave before
// the board learnt to draw at other scales (tests/board/data/golden). Setting
// LUMICA_GOLDEN_OUT to a folder writes the scenes there instead of comparing.
#include "board/ui/Backlight.h"
#include "board/ui/Form1.h"
#include "board/ui/M_Degit.h"
#include "board/ui/mdl482_000.h"
#include "scroller/ui/ChimeiCtl_E.h"
#include "settings/OptionValues.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

const QString kGoldenDir = QStringLiteral(LUMICA_ASSET_DIR "/../tests/board/data/golden");

struct BoardScene
{
    const char *name;
    int backlight;
    bool labels;
    int numberingStyle;
    const char *stop;
};

const BoardScene kBoardScenes[] = {
    {"board_off", 0, false, 0, "本町二丁目"},
    {"board_on1_labels", 1, true, 2, "駅前（北口）"},
    {"board_on2_labels", 2, true, 0, "ー。"},
};

void showFares(Form1 &board)
{
    for (int i = 1; i <= Form1::CellCount; ++i)
        board.Degit(i)->setValue(QVariant::fromValue<std::int16_t>(std::int16_t(i % 7 == 0 ? -1 : i * 37 % 2100)));
    board.Degit(5)->setValue(QStringLiteral("8888"));
}

QImage renderBoard(const BoardScene &scene)
{
    options().resetToDefaults();
    Form1 board;
    ResetAllDegits(board);
    InitBoardOptions(board);
    options().setCheck(Option::ShowTicketLabels, scene.labels ? 1 : 0);
    options().setListIndex(Option::NumberingStyle, scene.numberingStyle);
    SetProp(board);
    Option4_Click(board, scene.backlight);
    showFares(board);
    board.ChimeiCtl()->SetChimei(QString::fromUtf8(scene.stop));
    const QImage image = board.grab().toImage().convertToFormat(QImage::Format_RGB32);
    options().resetToDefaults();
    return image;
}

// Every size class and face, lit, unlit and with a minus sign.
QImage renderCells()
{
    const char *const values[] = {"-105", "8", "", "1234"};
    QWidget sheet;
    sheet.setFixedSize(4 * 300, 3 * 120);
    for (int style = 0; style < 3; ++style) {
        for (int size = 0; size < 4; ++size) {
            auto *cell = new M_Degit(&sheet);
            cell->setDegitSize(std::int16_t(size));
            cell->setDegitStyle(std::int16_t(style));
            cell->setKeta(std::int16_t(3 + size));
            cell->setValue(QString::fromLatin1(values[(style + size) % 4]));
            cell->move(size * 300, style * 120);
        }
    }
    return sheet.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Compares with the golden picture, or writes it when asked to.
void expectGolden(const QImage &image, const char *name)
{
    const QString file = QString::fromLatin1(name) + QStringLiteral(".png");
    const QString out = qEnvironmentVariable("LUMICA_GOLDEN_OUT");
    if (!out.isEmpty()) {
        ASSERT_TRUE(image.save(QDir(out).filePath(file)));
        return;
    }
    const QImage golden = QImage(QDir(kGoldenDir).filePath(file)).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(golden.isNull()) << "no golden picture " << file.toStdString();
    ASSERT_EQ(image.size(), golden.size()) << name;
    int differing = 0;
    QPoint first;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != golden.pixel(x, y) && differing++ == 0)
                first = QPoint(x, y);
    EXPECT_EQ(differing, 0) << name << ": first at " << first.x() << "," << first.y();
}

} // namespace

TEST(BoardPixels, BoardAtScaleOneIsUnchanged)
{
    if (qGuiApp->devicePixelRatio() != 1.0)
        GTEST_SKIP() << "the golden pictures are of a screen of ratio 1";
    for (const BoardScene &scene : kBoardScenes)
        expectGolden(renderBoard(scene), scene.name);
}

TEST(BoardPixels, CellsAtScaleOneAreUnchanged)
{
    if (qGuiApp->devicePixelRatio() != 1.0)
        GTEST_SKIP() << "the golden pictures are of a screen of ratio 1";
    expectGolden(renderCells(), "cells");
}
