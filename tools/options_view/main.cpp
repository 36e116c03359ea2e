// Shows the options dialog on its own at a chosen page, for a look at its
// layout; --sample fills it with the values of a user who has set it up, and
// --ticket-plugin chooses a ticket plug-in as the page's "..." does. The dialog is
// the program's own, with the ticket preview page the program embeds.
#include "board/ui/Form1.h"
#include "board/ui/mdl482_000.h"
#include "program/Program.h"
#include "ticket/ui/SeirikenPluginPage.h"
#include "settings/OptionValues.h"
#include "settings/ui/SoundPage.h"
#include "settings/ui/frmOption.h"

#include <QApplication>
#include <QCommandLineParser>

#include <cstdio>

namespace {

void fillSample(OptionValues &store)
{
    store.setText(Option::FareFolder, QStringLiteral("/home/driver/ルミカ/運賃"));
    store.setText(Option::TapeFolder, QStringLiteral("/home/driver/ルミカ/放送"));
    store.setCheck(Option::ShowTicketLabels, 1);
    store.setListIndex(Option::NumberingStyle, 3);
    store.choose(Option::PanelsOneByOne);
    store.choose(Option::PanelOn1User);
    store.setText(Option::PanelFileOn1, QStringLiteral("/home/driver/panel_on1.bmp"));
    store.setCheck(Option::InfoStopOrder, 1);
    store.setListIndex(Option::InfoStopOrderCell, 59);
    store.setCheck(Option::InfoDataColumn, 1);
    store.setListIndex(Option::InfoDataColumnNumber, 149);
    store.setListIndex(Option::ChimeiFont, 2);
    store.setText(Option::StepSound, QStringLiteral("/home/driver/sounds/step.wav"));
    store.setCheck(Option::UseSeiriPrev, 1);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // A text cursor that does not blink: pictures of the dialog come out the same each time.
    QApplication::setCursorFlashTime(0);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({"page", "The page shown, 1 to 6.", "page", "1"});
    parser.addOption({"sub", "The sound page's sub-page: 1 step sounds, 0 announcement sounds.", "sub", "1"});
    parser.addOption({"sample", "Fill the options with sample values."});
    parser.addOption({"ticket-plugin", "Choose this ticket plug-in (the path is shown as given).", "file"});
    parser.process(app);

    Program program;
    InitBoardOptions(program.board());
    if (parser.isSet("sample"))
        fillSample(options());
    if (parser.isSet("ticket-plugin")) {
        const QString plugin = parser.value("ticket-plugin");
        if (program.seirikenPage().SetPlgin(plugin) == 0) {
            std::fprintf(stderr, "options_view: %s is no ticket plug-in\n", qPrintable(plugin));
            return 1;
        }
        options().setText(Option::SeiriPlugin, plugin);
    }
    frmOption &dialog = program.optionDialog();
    dialog.refreshFromOptions();
    dialog.showPage(qBound(1, parser.value("page").toInt(), frmOption::PageCount) - 1);
    dialog.soundPage()->showSubPage(parser.value("sub").toInt() == 0 ? 0 : 1);
    dialog.move(20, 20);
    dialog.show();
    return app.exec();
}
