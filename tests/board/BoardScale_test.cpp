/*
 * Checks the arithmetic that scales the board and the small text that remembers how it is viewed,
 * mostly by tables of named cases. On the BoardScale side a scale comes from fitting() or the
 * presets, and scaled() and centred() turn it into pixels. On the BoardView side text becomes a
 * view through parse(), and views then go through save() and load() in a temporary folder of each
 * test's own. mkfifo needs a POSIX system.
 */
#include "tests/QtPrinters.h"

#include "board/BoardLayout.h"
#include "board/BoardScale.h"
#include "board/BoardView.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

// Every edge is rounded on its own: cells that touch in the layout still
// touch, and no edge is more than half a pixel from its exact place.
TEST(BoardScale, EdgesLandOnTheScaledGrid)
{
    // The width is what lies between two rounded edges. At 1.5 the left edge 129 gives 193.5, so
    // 194, and the right edge 129 + 52 = 181 gives 271.5, so 272: 78 wide. At 2.7042 the edges 185
    // and 237 land on 500 and 641: 141 wide.
    struct Row { const char *name; QRect layout; double scale; QRect shown; };
    const Row rows[] = {
        {"scale 1 is the layout", QRect(129, 47, 52, 20), 1.0, QRect(129, 47, 52, 20)},
        {"doubled", QRect(129, 47, 52, 20), 2.0, QRect(258, 94, 104, 40)},
        {"half pixels round away from zero", QRect(129, 47, 52, 20), 1.5, QRect(194, 71, 78, 30)},
        {"tripled", QRect(32, 43, 38, 197), 3.0, QRect(96, 129, 114, 591)},
        {"a fitted scale", QRect(185, 47, 52, 20), 2.7042, QRect(500, 127, 141, 54)},
    };
    for (const Row &row : rows)
        EXPECT_EQ(BoardScale::scaled(row.layout, row.scale), row.shown) << row.name;

    // Neighbours in the layout stay neighbours at any scale.
    for (double scale : {1.25, 1.5, 1.75, 2.7042}) {
        // At 1.5 the shared edge 23 gives 34.5, so 35: the left cell runs from 15 to 35, the right
        // one from 35 to 54. Equal cells may thus come out 20 and 19 pixels wide; a width rounded
        // by itself would carry the right one on to 55.
        const QRect left = BoardScale::scaled(QRect(10, 0, 13, 20), scale);
        const QRect right = BoardScale::scaled(QRect(23, 0, 13, 20), scale);
        // QRect::right() is the last pixel inside, left + width - 1, hence the 1.
        EXPECT_EQ(left.right() + 1, right.left()) << scale;
    }
}

TEST(BoardScale, KeysStepThroughThePresets)
{
    // An empty optional means no preset lies further that way. The step goes to the nearest preset
    // strictly beyond the present scale, so 1.5 leads to 2.0 or 1.0 and not to itself.
    struct Row { double from; std::optional<double> in, out; };
    const Row rows[] = {
        {1.0, 1.5, std::nullopt},
        {1.5, 2.0, 1.0},
        {2.0, 3.0, 1.5},
        {3.0, std::nullopt, 2.0},
        // From a fitted scale, to the presets beside it.
        {2.7, 3.0, 2.0},
        {5.4, std::nullopt, 3.0},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(BoardScale::zoomedIn(row.from), row.in) << row.from;
        EXPECT_EQ(BoardScale::zoomedOut(row.from), row.out) << row.from;
    }
}

TEST(BoardScale, FittingIsTheLargestScaleThatFitsCentred)
{
    // The board is 710 x 284, so full HD gives 1920 / 710 = 2.704 by width and 1080 / 284 = 3.803
    // by height, and the smaller counts.
    const QSize board = BoardLayout::boardSize();
    struct Row { const char *name; QSize area; };
    const Row rows[] = {
        {"full HD, width decides", QSize(1920, 1080)},
        {"4K", QSize(3840, 2160)},
        {"a tall screen, width decides", QSize(1080, 1920)},
        {"a wide short screen, height decides", QSize(3000, 600)},
        {"exactly twice", QSize(1420, 568)},
        // Smaller than the board: drawn smaller than its own size.
        {"640 x 512, ratio 2 on 1280 x 1024", QSize(640, 512)},
        {"683 x 384, 1366 x 768 at 200 %", QSize(683, 384)},
        {"a work area less its task bar", QSize(640, 487)},
    };
    for (const Row &row : rows) {
        // A further 1/256 adds about 2.8 pixels to the width and 1.1 to the height. The check
        // below thus allows a scale slightly under the exact ratio, but not one a whole 1/256 too
        // small.
        const double scale = BoardScale::fitting(row.area, board);
        const QRect placed = BoardScale::centred(row.area, board, scale);
        EXPECT_TRUE(QRect(QPoint(0, 0), row.area).contains(placed)) << row.name;
        // One board pixel more would not fit.
        const QSize bigger = BoardScale::scaled(board, scale + 1.0 / 256);
        EXPECT_TRUE(bigger.width() > row.area.width() || bigger.height() > row.area.height()) << row.name;
        // Centred: the margins on either side differ by a pixel at most.
        EXPECT_LE(std::abs(placed.left() - (row.area.width() - placed.right() - 1)), 1) << row.name;
        EXPECT_LE(std::abs(placed.top() - (row.area.height() - placed.bottom() - 1)), 1) << row.name;
    }
    EXPECT_EQ(BoardScale::fitting(QSize(1420, 568), board), 2.0);
    EXPECT_EQ(BoardScale::fitting(QSize(710, 284), board), 1.0);
    EXPECT_LT(BoardScale::fitting(QSize(640, 480), board), 1.0);
    // Below the smallest readable size the board stays at it, larger than
    // the area, rather than becoming unreadable.
    EXPECT_EQ(BoardScale::fitting(QSize(200, 100), board), BoardScale::kSmallestFitted);
    // An area of no size gives 1.0, not kSmallestFitted as the small area above does.
    EXPECT_EQ(BoardScale::fitting(QSize(0, 0), board), 1.0);
}

TEST(BoardScale, APresetFitsOnlyWhenTheWholeBoardDoes)
{
    const QSize board = BoardLayout::boardSize();
    // Both sides must hold, and an exact match fits. x3 is 2130 x 852: low enough for 1080, but
    // too wide for 1920.
    struct Row { const char *name; QSize area; double scale; bool fits; };
    const Row rows[] = {
        {"x1 on its own size", QSize(710, 284), 1.0, true},
        {"x1 a pixel too narrow", QSize(709, 284), 1.0, false},
        {"x1 a pixel too low", QSize(710, 283), 1.0, false},
        {"x3 on full HD", QSize(1920, 1080), 3.0, false},
        {"x2 on full HD", QSize(1920, 1080), 2.0, true},
        {"x1.5 under a 26-pixel task bar on 1280 x 1024", QSize(1280, 998), 1.5, true},
        {"x1 at ratio 2 on 1280 x 1024", QSize(640, 512), 1.0, false},
    };
    for (const Row &row : rows)
        EXPECT_EQ(BoardScale::fits(row.area, board, row.scale), row.fits) << row.name;
}

TEST(BoardView, ReadsWhatItKnowsAndPassesOverTheRest)
{
    // One key sets both scale and fit: scale=fit sets the flag and puts the scale back to 1.0, a
    // preset sets the scale and clears the flag. In these rows a value that is neither leaves the
    // default.
    struct Row { const char *name; const char *text; double scale; bool fit; const char *screen; };
    const Row rows[] = {
        {"empty", "", 1.0, false, ""},
        {"a preset", "scale=1.5\n", 1.5, false, ""},
        {"fitted", "scale=fit\nscreen=HDMI-1\n", 1.0, true, "HDMI-1"},
        {"spaces and a carriage return", "  scale = 3 \r\n", 3.0, false, ""},
        {"not a preset", "scale=2.5\n", 1.0, false, ""},
        {"not a number", "scale=big\n", 1.0, false, ""},
        {"zero and negative", "scale=0\nscale=-2\n", 1.0, false, ""},
        {"unknown keys and lines", "[view]\nzoom=2\nnonsense\nscale=2\n", 2.0, false, ""},
        {"the last one counts", "scale=fit\nscale=2\n", 2.0, false, ""},
        {"fitted after a preset drops the preset", "scale=3\nscale=fit\n", 1.0, true, ""},
        {"a carriage return ends a name", "screen=A\rscale=3\n", 3.0, false, "A"},
    };
    for (const Row &row : rows) {
        const BoardView view = BoardView::parse(row.text);
        EXPECT_EQ(view.scale, row.scale) << row.name;
        EXPECT_EQ(view.fitToScreen, row.fit) << row.name;
        EXPECT_EQ(view.fullScreenOn, QString::fromLatin1(row.screen)) << row.name;
    }
}

TEST(BoardView, SavedIsReadBackAndAMissingFileGivesTheDefaults)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("new/lumica482/board-view.ini"));
    EXPECT_EQ(BoardView::load(file), BoardView());

    // All go to one file, so each save must replace the view before it whole: no trace of the
    // fitted second view may show in the third.
    const BoardView views[] = {{1.5, false, QStringLiteral("画面 2")}, {1.0, true, QString()},
                               {3.0, false, QStringLiteral("DP-1")}};
    for (const BoardView &view : views) {
        ASSERT_FALSE(view.save(file).has_value()); // the folders are made
        EXPECT_EQ(BoardView::load(file), view);
    }
    // A name with a line break in it cannot add a line of its own.
    const BoardView sneaky{2.0, false, QStringLiteral("A\nscale=3")};
    // A reader that met scale=3 as a line after the saved scale would take it, since the last one
    // counts.
    ASSERT_FALSE(sneaky.save(file).has_value());
    EXPECT_EQ(BoardView::load(file).scale, 2.0);
}

TEST(BoardView, UnreadableFilesGiveTheDefaults)
{
    QTemporaryDir dir;
    const QString big = dir.filePath(QStringLiteral("big.ini"));
    QFile file(big);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // With this readable line in front, a load that merely cut the file at its limit would give
    // scale 2.0 and fail the comparison.
    file.write("scale=2\n");
    file.write(QByteArray(BoardView::MaxFileBytes, '#'));
    file.close();
    EXPECT_EQ(BoardView::load(big), BoardView()) << "larger than a view file is";

    const QString fifo = dir.filePath(QStringLiteral("fifo.ini"));
    // Opening a FIFO for reading normally waits for a writer, and none comes here, so a load that
    // did so would hang the test rather than fail it.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_EQ(BoardView::load(fifo), BoardView()) << "a FIFO must not block the start";

    EXPECT_EQ(BoardView::load(dir.path()), BoardView()) << "a folder";
}

// The writer keeps an old file whole (its own tests show it); here the view
// must say that it failed, for the board to tell the user.
TEST(BoardView, AFailedSaveIsReported)
{
    QTemporaryDir dir;
    // The folder's place is taken by a file: nothing can be written there.
    const QString blocked = dir.filePath(QStringLiteral("lumica482"));
    QFile blocker(blocked);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const BoardView view{3.0, false, QString()};
    // save() returns an error or nothing, so here a value is what is wanted.
    EXPECT_TRUE(view.save(blocked + QStringLiteral("/board-view.ini")).has_value());
}

TEST(BoardView, KeepsTheBoardModelChosen)
{
    // Led is also the default, so model=led by itself would pass even if it were ignored; after
    // model=lcd it passes only when it is read.
    struct Row { const char *name; const char *text; BoardView::Model model; };
    const Row rows[] = {
        {"none named is the LED board", "scale=2\n", BoardView::Model::Led},
        {"the LCD", "model=lcd\n", BoardView::Model::Lcd},
        {"the LED board", "model=lcd\nmodel=led\n", BoardView::Model::Led},
        {"spaces around", " model = lcd \r\n", BoardView::Model::Lcd},
        {"an unknown model keeps the default", "model=oled\n", BoardView::Model::Led},
        {"written in capitals is not ours", "model=LCD\n", BoardView::Model::Led},
    };
    for (const Row &row : rows)
        EXPECT_EQ(BoardView::parse(row.text).model, row.model) << row.name;

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("board-view.ini"));
    BoardView lcd{1.5, false, QStringLiteral("DP-1")};
    lcd.model = BoardView::Model::Lcd;
    ASSERT_FALSE(lcd.save(file).has_value());
    EXPECT_EQ(BoardView::load(file), lcd) << "the model and the scale beside it";
}
