// Starts the program as usual and saves what its windows paint into a folder,
// one PNG each: the board at each backlight, the panel with each entry frame
// in front and with the ticket preview open, and every page of the options
// dialog. Two folders made before and after a change compare pixel by pixel
// (`cmp`), which is how a change that must not show is checked.
#include "board/ui/Form1.h"
#include "operation/ui/EntryFrame.h"
#include "operation/ui/frmCtl.h"
#include "program/FirstStartWindow.h"
#include "program/GuideWindow.h"
#include "program/Program.h"
#include "program/VersionWindow.h"
#include "settings/ui/SoundPage.h"
#include "settings/ui/frmOption.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QElapsedTimer>

#include <cstdio>

namespace {

bool save(QWidget &window, const QDir &folder, const QString &name)
{
    QCoreApplication::processEvents();
    const QString path = folder.filePath(name + QStringLiteral(".png"));
    if (window.grab().save(path, "PNG"))
        return true;
    std::fprintf(stderr, "window_shots: cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setCursorFlashTime(0);
    if (argc != 2) {
        std::fprintf(stderr, "usage: window_shots FOLDER\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "window_shots: cannot make %s\n", argv[1]);
        return 1;
    }
    Program program;
    program.startUp();
    Form1 &board = program.board();
    frmCtl &panel = program.panel();
    // Until both have painted once, as a user first sees them.
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    bool saved = save(board, folder, QStringLiteral("board"));
    for (int light = 0; light < 3; ++light) {
        panel.Option4(light)->click();
        saved &= save(board, folder, QStringLiteral("board-light%1").arg(light));
    }
    saved &= save(panel, folder, QStringLiteral("panel"));
    emit panel.Frame1(1)->backgroundDoubleClicked();
    saved &= save(panel, folder, QStringLiteral("panel-lists"));
    emit panel.Frame1(0)->backgroundDoubleClicked();
    panel.Check4()->click();
    saved &= save(panel, folder, QStringLiteral("panel-preview"));
    panel.Check4()->click();

    frmOption &dialog = program.optionDialog();
    dialog.refreshFromOptions();
    dialog.show();
    for (int page = 0; page < frmOption::PageCount; ++page) {
        dialog.showPage(page);
        saved &= save(dialog, folder, QStringLiteral("options-page%1").arg(page + 1));
    }
    dialog.showPage(4);
    dialog.soundPage()->showSubPage(0);
    saved &= save(dialog, folder, QStringLiteral("options-sounds0"));
    dialog.hide();

    // The help: the guide, the version window and the first start's window.
    program.showGuide();
    saved &= save(*program.guideWindow(), folder, QStringLiteral("guide"));
    program.showVersionInfo();
    saved &= save(*program.versionWindow(), folder, QStringLiteral("version"));
    FirstStartWindow first(panel, {});
    first.show();
    saved &= save(first, folder, QStringLiteral("first-start"));
    return saved ? 0 : 1;
}
