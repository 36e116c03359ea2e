/*
 * Opens the guide and the version window through the panel's menu and compares their text with the
 * guide's source, the build's constants and the folders in use. The first start's window is
 * instead built directly on the panel, and its choice file decides what FirstStartWindow::isDue
 * answers. That file outlives a single window, so the tests that write it also remove it, or a
 * later test would start from a choice it did not make.
 */
#include "tests/operation/ui/PanelFixture.h"

#include "operation/OperationState.h"
#include "platform/UserFolders.h"
#include "program/FirstStartWindow.h"
#include "program/GuideWindow.h"
#include "program/VersionWindow.h"

#include <QCheckBox>
#include <QMenu>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>

namespace {

// The help the panel's menu offers, and the first start's window.
class HelpTest : public PanelFixture
{
protected:
    // The text must match the menu entry exactly. A failed ASSERT leaves just this helper, not the
    // test that called it, so the callers check the window they get for null themselves.
    void choose(const QString &entry)
    {
        bool found = false;
        for (QAction *action : panel->panelMenu()->actions()) {
            if (action->text() == entry) {
                action->trigger();
                found = true;
            }
        }
        ASSERT_TRUE(found) << entry.toStdString() << " is not in the panel's menu";
    }

    // An unreadable file gives an empty string. The test must refuse that first, because the loop
    // over the headings would then run zero times and check nothing.
    static QString guideSource()
    {
        QFile file(QStringLiteral(LUMICA_SOURCE_DIR "/docs/guide-ja.md"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
};

// Every picture of the guide's document, by the name it is asked for.
QStringList picturesOf(const QTextDocument &document)
{
    QStringList names;
    // A picture in a text document is a fragment whose character format is an image format. Blocks
    // and fragments are walked from the start, so the names come out in document order.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isImageFormat())
                names << format.toImageFormat().name();
        }
    }
    return names;
}

TEST_F(HelpTest, TheGuideOpensFromTheMenuWithItsTextAndEveryPicture)
{
    choose(QStringLiteral("使い方..."));
    GuideWindow *window = program->guideWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isModal()) << "the panel goes on answering while the guide is read";

    // The window shows docs/guide-ja.md itself: its every heading.
    const QString source = guideSource();
    ASSERT_FALSE(source.isEmpty());
    const QString shown = window->browser()->toPlainText();
    // The multiline option lets ^ and $ match at each line, and the capture drops the marks: "##
    // abc" gives "abc".
    const QRegularExpression heading(QStringLiteral("^#+ (.+)$"), QRegularExpression::MultilineOption);
    int headings = 0;
    for (auto match = heading.globalMatch(source); match.hasNext(); ++headings) {
        const QString title = match.next().captured(1);
        EXPECT_TRUE(shown.contains(title)) << title.toStdString();
    }
    // Keeps the loop above from passing because the expression found few headings or none.
    EXPECT_GE(headings, 8);

    // Each picture the guide names is shown, from inside the program.
    const QRegularExpression picture(QStringLiteral("!\\[[^\\]]*\\]\\(([^)]+)\\)"));
    QStringList named;
    // The capture is the part in parentheses: "![a](b.png)" gives "b.png".
    for (auto match = picture.globalMatch(source); match.hasNext();)
        named << match.next().captured(1);
    ASSERT_FALSE(named.isEmpty());
    QTextDocument *document = window->browser()->document();
    // The lists are compared whole, so a picture missing, added or out of order fails here.
    EXPECT_EQ(picturesOf(*document), named);
    for (const QString &name : named) {
        SCOPED_TRACE(name.toStdString());
        const QVariant image = document->resource(QTextDocument::ImageResource, QUrl(name));
        ASSERT_TRUE(image.isValid()) << "not among the program's resources";
        // The resource may be held as an image or as a pixmap. The pixmap is asked for when
        // reading it as an image gives nothing.
        const QImage loaded = image.value<QImage>().isNull() ? image.value<QPixmap>().toImage() : image.value<QImage>();
        // A null image has width 0, so a picture that could not be decoded fails here too.
        EXPECT_GT(loaded.width(), 100);
    }
}

TEST_F(HelpTest, TheVersionWindowNamesTheBuildTheLibrariesTheFoldersAndTheLicence)
{
    choose(QStringLiteral("バージョン情報..."));
    VersionWindow *window = program->versionWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    const QString text = window->browser()->toPlainText();
    for (const QString &part : {QStringLiteral(LUMICA_VERSION_TEXT), QStringLiteral("Qt"), QString::fromLatin1(qVersion()),
                                QStringLiteral("SDL2_mixer"), QStringLiteral("libzint"), QStringLiteral("GCC"),
                                QDir::toNativeSeparators(UserFolders::configFolder()),
                                QDir::toNativeSeparators(UserFolders::routesFolder()),
                                QDir::toNativeSeparators(mdlIniIo::filePath()),
                                QDir::toNativeSeparators(routes.path()),
                                QStringLiteral("All rights reserved by the copyright holders.")}) {
        EXPECT_TRUE(text.contains(part)) << part.toStdString() << " missing from:\n" << text.toStdString();
    }
    // The folders are those of the moment it opens.
    options().setText(Option::FareFolder, QStringLiteral("/srv/bus/routes"));
    // The same pointer is used after closing and choosing the entry again. The window therefore
    // has to survive its closing, and its text has to be filled at each opening rather than once.
    window->close();
    choose(QStringLiteral("バージョン情報..."));
    EXPECT_TRUE(window->browser()->toPlainText().contains(QStringLiteral("/srv/bus/routes")));
}

// Whether はじめての方へ shows, by the start and the choice kept last time.
TEST_F(HelpTest, TheFirstStartWindowIsDueByTheStartAndTheChoiceKept)
{
    // A kept show=0 or show=1 outweighs the kind of start. With no file, or with content that is
    // neither, the start alone decides: true for a first one, false for a later one.
    const struct { const char *name; bool firstStart; const char *choice; bool due; } cases[] = {
        {"a first start", true, nullptr, true},
        {"a later start", false, nullptr, false},
        {"a first start, told not to", true, "show=0\n", false},
        {"a later start, asked to show again", false, "show=1\n", true},
        {"a choice not ours", false, "show=yes\n", false},
        {"a first start with a choice not ours", true, "garbage", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each row begins without a file, so a null choice really means none was kept and nothing
        // carries over from the row before.
        QFile::remove(FirstStartWindow::choiceFile());
        if (c.choice) {
            // Opening a file for writing does not create its folder.
            QDir().mkpath(UserFolders::configFolder());
            QFile file(FirstStartWindow::choiceFile());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.choice);
        }
        EXPECT_EQ(FirstStartWindow::isDue(c.firstStart), c.due);
    }
    QFile::remove(FirstStartWindow::choiceFile());
}

// その場で試す enters route 12 on the panel as the window tells, and the
// choice of 次回から表示しない is kept.
TEST_F(HelpTest, TryingItEntersRoute12AndKeepsTheChoice)
{
    // QFile::copy fails if the target exists, so this also asserts that the routes folder did not
    // hold these files yet.
    for (const char *name : {"12.hy3", "12tp.csv"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(LUMICA_ASSET_DIR "/routes/") + QLatin1String(name),
                                routes.path() + u'/' + QLatin1String(name)));
    FirstStartWindow window(*panel, {});
    window.show();
    EXPECT_TRUE(window.dontShowBox()->isChecked()) << "once, unless asked for again";
    click(window.tryButton());
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(operationState().RouteNumber.toInt(), 12);
    EXPECT_EQ(shownRow(), 1);
    EXPECT_TRUE(stripShows(QStringLiteral("中央駅前")));
    // Asked as a first start, which is due when no choice is kept. A false answer therefore comes
    // from the file and not from the start.
    EXPECT_FALSE(FirstStartWindow::isDue(true)) << "kept: not at the next start";

    FirstStartWindow again(*panel, {});
    again.show();
    // The box starts checked, so one click unchecks it. The window is then closed without trying
    // the route, and the choice must be kept on that way as well.
    click(again.dontShowBox());
    again.close();
    // Asked as a later start, which is not due by itself, so a true answer proves that the choice
    // was written.
    EXPECT_TRUE(FirstStartWindow::isDue(false)) << "unchecked: shown at the next start too";
    QFile::remove(FirstStartWindow::choiceFile());
}

} // namespace
