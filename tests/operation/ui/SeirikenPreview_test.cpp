/*
 * Drives the panel's ticket preview through its own widgets and checks the picture it draws. A
 * test loads a ticket plug-in, enters a route on the keypad, steps the board, and reads the image
 * back from the preview box or, through the box's menu, from the clipboard. The plug-in goes in
 * before the reset, so the first row is already drawn with it. Options are set directly or through
 * the real options dialog, which a handler registered beforehand operates while it is open.
 */
#include "tests/operation/ui/PanelFixture.h"
#include "tests/ticket/ui/Zbar.h"

#include "operation/ui/PreviewBox.h"
#include "platform/ui/Lk3FileDlg.h"
#include "settings/ui/PreviewPage.h"
#include "settings/ui/frmOption.h"
#include "settings/ui/PageButton.h"
#include "ticket/ui/SeirikenDatePanel.h"
#include "ticket/ui/SeirikenPluginPage.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

// The preview as a driver meets it: route 12 of the bundled data, the
// preview on and a bundled plug-in chosen.
class PreviewTest : public PanelFixture
{
protected:
    // Runs after the fixture has started the program, so setting the options is not enough: the
    // plug-in is also loaded here by hand. A failed ASSERT leaves only this helper; the calling
    // test goes on.
    void usePlugin(const char *name)
    {
        options().setText(Option::FareFolder, QStringLiteral(LUMICA_ASSET_DIR "/routes"));
        options().setCheck(Option::UseSeiriPrev, 1);
        const QString path = QStringLiteral(LUMICA_ASSET_DIR "/tickets/") + QLatin1String(name);
        options().setText(Option::SeiriPlugin, path);
        // Emptied first, so that the companies a test counts come from this load.
        panel->Combo1()->clear();
        ASSERT_NE(program->seirikenPage().SetPlgin(path), 0);
    }

    // The image the box holds, not a grab of the widget, so it can be read while the preview is
    // folded in.
    const QImage &preview() const { return panel->picSeirikenPrev()->image(); }

    // Compares with opaque white, so a transparent pixel counts as not white. An image without
    // pixels passes, which is why the copy of an empty preview has its size checked first.
    static bool allWhite(const QImage &image)
    {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != qRgb(255, 255, 255))
                    return false;
        return true;
    }

    // Right button on the box, then コピー(&C) from the menu that opens.
    QImage copyFromMenu()
    {
        // Without this, an image left by an earlier copy could pass for the new one.
        QGuiApplication::clipboard()->clear();
        QTest::mouseClick(panel->picSeirikenPrev(), Qt::RightButton);
        // With no menu open the result is a null image, whose size of 0 x 0 fails the callers'
        // size checks.
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return {};
        EXPECT_EQ(menu->actions().size(), 1);
        EXPECT_EQ(menu->actions().first()->text(), QStringLiteral("コピー(&C)"));
        // C is the mnemonic in the entry's caption, so the key alone triggers it.
        QTest::keyClick(menu, Qt::Key_C);
        return QGuiApplication::clipboard()->image();
    }
};

// No plug-in is loaded here, so the box has its default height of 93, not the 112 that the
// three-company sample gives it.
TEST_F(PreviewTest, CopyOfAnEmptyPreviewIsWhiteAtTheBoxSize)
{
    click(panel->Check4());
    const QImage copied = copyFromMenu();
    EXPECT_EQ(copied.size(), QSize(220, 93));
    EXPECT_TRUE(allWhite(copied));
}

TEST_F(PreviewTest, PluginSizesTheBoxAndFillsTheCompanyList)
{
    usePlugin("nw7-3corp.4SP");
    EXPECT_EQ(panel->picSeirikenPrev()->size(), QSize(220, 112));
    EXPECT_EQ(panel->Combo1()->count(), 3);
    EXPECT_EQ(panel->Combo1()->currentIndex(), 0);
}

// The name is checked in the fare table as well as on the strip. Three steps from row 1 lead to
// row 4.
TEST_F(PreviewTest, RewrittenStopNameReachesTheStrip)
{
    usePlugin("shortname.4SP");
    resetOnKeypad(QStringLiteral("12"), QStringLiteral("1"));
    ASSERT_EQ(shownRow(), 1);
    for (int i = 0; i < 3; ++i)
        click(panel->Command2(1));
    ASSERT_EQ(shownRow(), 4);
    EXPECT_EQ(fareTable()(4).StopName, QStringLiteral("県病院前"));
    EXPECT_TRUE(stripShows(QStringLiteral("県病院前")));
    EXPECT_FALSE(allWhite(preview()));
}

// The box stays folded in until the drawing has been checked; only the copy needs it open, for the
// right click.
TEST_F(PreviewTest, FoldedPreviewKeepsDrawingAndTheCopyScansBack)
{
    usePlugin("nw7-3corp.4SP");
    panel->Combo1()->setCurrentIndex(2);
    resetOnKeypad(QStringLiteral("012"), QStringLiteral("1"));
    click(panel->Command2(1));
    ASSERT_EQ(shownRow(), 2);
    EXPECT_FALSE(allWhite(preview())); // drawn while folded in

    click(panel->Check4());
    const QImage copied = copyFromMenu();
    EXPECT_EQ(copied.size(), QSize(220, 112));
    // QImage's == also compares the pixel format, and the clipboard may return another one, so
    // both sides are converted first.
    EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32), preview().convertToFormat(QImage::Format_RGB32));
    // Only the scan depends on the outside tool; the checks above have run by the time the test is
    // skipped.
    if (!Zbar::available())
        GTEST_SKIP() << "zbarimg (zbar-tools) is not installed";
    // Route 012 is printed as 12; row 2 of route 12 has ticket number 2.
    EXPECT_EQ(Zbar::decode(copied), QStringList{QStringLiteral("Codabar:A012002B")});
}

// The option is changed behind the panel's back, without the dialog, and the box is checked after
// the next step. The board still steps: only the ticket goes.
TEST_F(PreviewTest, PreviewTurnedOffLeavesTheBoxWhite)
{
    usePlugin("plain.4SP");
    resetOnKeypad(QStringLiteral("12"), QStringLiteral("1"));
    EXPECT_FALSE(allWhite(preview()));
    options().setCheck(Option::UseSeiriPrev, 0);
    click(panel->Command2(1));
    EXPECT_TRUE(allWhite(preview()));
    EXPECT_EQ(fareTable()(2).StopName, QStringLiteral("本町二丁目"));
}

} // namespace

namespace {

// The whole way a driver goes: 設定..., the preview page, the switch, "...",
// a sample, OK; then the route.
TEST_F(PreviewTest, OptionsPageSetsUpThePreviewOfThePanel)
{
    options().setText(Option::FareFolder, QStringLiteral(LUMICA_ASSET_DIR "/routes"));
    const QString sample = QStringLiteral(LUMICA_ASSET_DIR "/tickets/nw7-3corp.4SP");
    // Stands in for the file dialog that the "..." button would open.
    setFileChooser([&sample](const FileChooserRequest &) { return sample; });
    bool handled = false;
    // Registered before the click on 設定..., because that click does not return until the dialog
    // has closed. `handled` proves that the handler ran to its end, since an ASSERT inside it
    // leaves only the lambda.
    whenModalOpens([this, &handled](QWidget *modal) {
        auto *dialog = qobject_cast<frmOption *>(modal);
        ASSERT_NE(dialog, nullptr);
        click(dialog->Option1(5));
        QCheckBox *use = nullptr;
        for (QCheckBox *box : dialog->previewPage()->findChildren<QCheckBox *>())
            if (box->text() == QStringLiteral("整理券プレビュー機能を使用する"))
                use = box;
        ASSERT_NE(use, nullptr);
        EXPECT_FALSE(program->seirikenPage().isVisible());
        click(use);
        EXPECT_TRUE(program->seirikenPage().isVisible());
        EXPECT_TRUE(program->seirikenDates().isVisible());
        click(program->seirikenPage().Command1());
        click(dialog->Command4());
        handled = true;
    });
    click(panel->Command4());
    // The chooser refers to the local `sample`, so it is removed before the test can end, even
    // when the next ASSERT fails.
    setFileChooser({});
    ASSERT_TRUE(handled);

    EXPECT_EQ(options().check(Option::UseSeiriPrev), 1);
    EXPECT_EQ(options().text(Option::SeiriPlugin), sample);
    EXPECT_EQ(panel->Combo1()->count(), 3);
    EXPECT_EQ(panel->picSeirikenPrev()->size(), QSize(220, 112));
    resetOnKeypad(QStringLiteral("12"), QStringLiteral("1"));
    EXPECT_FALSE(allWhite(preview()));
}

} // namespace

namespace {

// A ticket larger than the panel's preview area, or standing upright, is
// seen whole there, scaled down and centred; its copy keeps its full size.
TEST_F(PreviewTest, ALargeTicketIsShownWholeAndCopiedAtFullSize)
{
    QTemporaryDir dir;
    options().setText(Option::FareFolder, QStringLiteral(LUMICA_ASSET_DIR "/routes"));
    options().setCheck(Option::UseSeiriPrev, 1);
    click(panel->Check4());
    // The area the ticket may take: down to the company list, across to the open panel's margin.
    const QRect area(361, 26, 233, 118);
    // Both sizes are limited by the height of the area, 118 / 300 = 0.393: 400 x 300 becomes about
    // 157 x 118, and 150 x 300 becomes 59 x 118.
    for (const QSize ticket : {QSize(400, 300), QSize(150, 300)}) {
        SCOPED_TRACE(ticket.width());
        const QString path = dir.filePath(QStringLiteral("big%1.4SP").arg(ticket.width()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The only element is a box as large as the ticket, so a ticket cut off on one side would
        // lack its dark edge there.
        file.write(QStringLiteral(R"({"format": "lumica-ticket-plugin", "version": 1,
            "info": {"previewWidth": %1, "previewHeight": %2},
            "elements": [{"type": "box", "x": 0, "y": 0, "width": %1, "height": %2, "line": 12}]})")
                       .arg(ticket.width())
                       .arg(ticket.height())
                       .toUtf8());
        // Closed before loading, so that the buffered text is on disk when the plug-in is read.
        file.close();
        options().setText(Option::SeiriPlugin, path);
        ASSERT_NE(program->seirikenPage().SetPlgin(path), 0);
        resetOnKeypad(QStringLiteral("12"), QStringLiteral("1"));

        const QRect shown = panel->picSeirikenPrev()->geometry();
        EXPECT_TRUE(area.contains(shown)) << shown.x() << "," << shown.y() << " " << shown.width() << "x" << shown.height();
        // Whole pixels cannot keep the ratio exactly: at a height of 118, one pixel of width
        // changes it by about 0.008.
        EXPECT_NEAR(double(shown.width()) / shown.height(), double(ticket.width()) / ticket.height(), 0.02);
        EXPECT_TRUE(shown.width() == area.width() || shown.height() == area.height()) << "as large as fits";
        // One pixel of play, as an odd remainder cannot be split evenly.
        EXPECT_LE(std::abs((shown.center() - area.center()).x()), 1);
        EXPECT_LE(std::abs((shown.center() - area.center()).y()), 1);
        // On the panel, as the driver sees it: the ticket's frame on all four sides.
        const QImage seen = panel->grab(shown).toImage();
        const int w = seen.width() - 1, h = seen.height() - 1;
        for (const QPoint edge : {QPoint(0, h / 2), QPoint(w, h / 2), QPoint(w / 2, 0), QPoint(w / 2, h)})
            EXPECT_LT(qGray(seen.pixel(edge)), 128) << edge.x() << "," << edge.y();
        EXPECT_EQ(copyFromMenu().size(), ticket);
    }
}

// Turning the preview off in the options leaves no ticket in the area.
TEST_F(PreviewTest, TurningThePreviewOffClearsTheArea)
{
    // Unlike the test that sets the option directly, this one takes no step after the dialog
    // closes: OK alone must clear the ticket.
    usePlugin("plain.4SP");
    resetOnKeypad(QStringLiteral("12"), QStringLiteral("1"));
    ASSERT_FALSE(allWhite(preview()));
    bool handled = false;
    whenModalOpens([this, &handled](QWidget *modal) {
        auto *dialog = qobject_cast<frmOption *>(modal);
        ASSERT_NE(dialog, nullptr);
        click(dialog->Option1(5));
        // The plug-in helper has switched the preview on, so one click on the box switches it off.
        for (QCheckBox *box : dialog->previewPage()->findChildren<QCheckBox *>())
            if (box->text() == QStringLiteral("整理券プレビュー機能を使用する"))
                click(box);
        click(dialog->Command4());
        handled = true;
    });
    click(panel->Command4());
    ASSERT_TRUE(handled);
    EXPECT_EQ(options().check(Option::UseSeiriPrev), 0);
    EXPECT_TRUE(allWhite(preview()));
    // The widget as painted, not only its image. The conversion makes each pixel opaque, as the
    // comparison with white requires.
    EXPECT_TRUE(allWhite(panel->picSeirikenPrev()->grab().toImage().convertToFormat(QImage::Format_RGB32)));
}

} // namespace

