// The board at scale 1 on a screen of ratio 1 must look exactly as it always
// has: each scene is compared pixel for pixel with the picture it gave before
// the board learnt to draw at other scales (tests/board/data/golden). Setting
// LUMICA_GOLDEN_OUT to a folder writes the scenes there instead of comparing.
#include "board/BoardLayout.h"
#include "board/BoardScale.h"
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

QImage renderBoard(const BoardScene &scene, double scale = 1.0)
{
    options().resetToDefaults();
    Form1 board;
    board.setView(BoardView{scale, false, QString()});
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

QImage golden(const char *name)
{
    return QImage(QDir(kGoldenDir).filePath(QString::fromLatin1(name) + QStringLiteral(".png")))
        .convertToFormat(QImage::Format_RGB32);
}

// Pixels of `area` that are none of `pure`: the soft edge between a shape
// and what is around it.
int softPixels(const QImage &image, const QRect &area, const QList<QRgb> &pure)
{
    int soft = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            soft += !pure.contains(image.pixel(x, y) | 0xFF000000);
    return soft;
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
    const QImage expected = golden(name);
    ASSERT_FALSE(expected.isNull()) << "no golden picture " << file.toStdString();
    ASSERT_EQ(image.size(), expected.size()) << name;
    int differing = 0;
    QPoint first;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != expected.pixel(x, y) && differing++ == 0)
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

// Twice as big is drawn anew, not the 1x picture with its pixels doubled:
// the segments' soft edges stay one pixel wide, so a doubled cell has about
// twice as many soft pixels as one drawn at twice the size.
TEST(BoardPixels, TwiceAsBigIsDrawnAtTwiceTheSize)
{
    if (qGuiApp->devicePixelRatio() != 1.0)
        GTEST_SKIP() << "the golden pictures are of a screen of ratio 1";
    for (const BoardScene &scene : kBoardScenes) {
        const QImage big = renderBoard(scene, 2.0);
        const QImage doubled = golden(scene.name).scaled(golden(scene.name).size() * 2, Qt::IgnoreAspectRatio,
                                                         Qt::FastTransformation);
        ASSERT_EQ(big.size(), doubled.size()) << scene.name;
        EXPECT_NE(big, doubled) << scene.name;

        // Every fare cell: same colours, sharper edges.
        const QList<QRgb> pure{qRgb(0x80, 0x80, 0x80), qRgb(0x96, 0x96, 0x96), qRgb(0xF8, 0xD2, 0x72)};
        int bigSoft = 0, doubledSoft = 0;
        for (int i = 1; i <= Form1::CellCount; ++i) {
            const QRect cell = BoardScale::scaled(BoardLayout::degitRect(i), 2.0);
            bigSoft += softPixels(big, cell, pure);
            doubledSoft += softPixels(doubled, cell, pure);
        }
        EXPECT_GT(bigSoft, 0) << scene.name;
        EXPECT_LT(bigSoft, doubledSoft * 3 / 4) << scene.name;

        // The printed legends and the labels: 運 and the first row of numbers.
        for (const QRect &legend : {QRect(86, 82, 36, 60), BoardLayout::labelRect(3)}) {
            const QRect area = BoardScale::scaled(legend, 2.0);
            const QList<QRgb> panel{qRgb(0x0A, 0x0A, 0x0A), qRgb(0xFF, 0xFF, 0xFF), qRgb(0xC8, 0xFF, 0xC8),
                                    qRgb(0x00, 0xC0, 0x00)};
            EXPECT_LT(softPixels(big, area, panel), softPixels(doubled, area, panel) * 3 / 4)
                << scene.name << " at " << legend.x() << "," << legend.y();
        }
    }
}
