// Shows the fare board after its start-up, without the operation panel;
// optional sample fares, visible ticket-number labels, a backlight mode, a
// view scale and full screen.
#include "board/ui/Backlight.h"
#include "board/ui/Form1.h"
#include "board/ui/M_Degit.h"
#include "board/ui/mdl482_000.h"
#include "scroller/ui/ChimeiCtl_E.h"
#include "settings/OptionValues.h"

#include <QApplication>
#include <QCommandLineParser>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({"backlight", "Backlight mode: 0 OFF, 1 ON1, 2 ON2.", "mode", "0"});
    parser.addOption({"fares", "Fill the cells with sample fares."});
    parser.addOption({"labels", "Show the ticket-number labels."});
    parser.addOption({"scale", "View scale: 1, 1.5, 2, 3 or fit.", "scale", "1"});
    parser.addOption({"full-screen", "Show the board full screen."});
    parser.addOption({"stop", "The stop name on the strip (with --fares).", "name", "市役所前"});
    // Ends the program itself after --help or an unknown option, before a board is made.
    parser.process(app);

    Form1 board;
    ResetAllDegits(board);
    InitBoardOptions(board);
    board.RoundCorners();
    board.show();
    if (parser.isSet("labels")) {
        // The option is stored before SetProp() is called on the board.
        options().setCheck(Option::ShowTicketLabels, 1);
        SetProp(board);
    }
    if (parser.isSet("fares")) {
        // Cells count from 1. The first three get 0, the others a spread from 150 to 540: cell 4
        // gives 150 + 10 * 28 = 430, and cell 6 wraps round to 170.
        for (int i = 1; i <= Form1::CellCount; ++i)
            board.Degit(i)->setValue(i < 4 ? 0 : 150 + 10 * ((i * 7) % 40));
        board.ChimeiCtl()->SetChimei(parser.value("stop"));
    }
    // toInt() gives 0 for text that is not a number, which selects mode 0.
    Option4_Click(board, parser.value("backlight").toInt());
    // The bare option value is put into the "scale=..." form that parse() is given.
    board.setView(BoardView::parse("scale=" + parser.value("scale").toUtf8()));
    // Comes after show(), so screen() is the one the board appeared on.
    if (parser.isSet("full-screen"))
        board.showFullScreenOn(board.screen());
    return app.exec();
}
