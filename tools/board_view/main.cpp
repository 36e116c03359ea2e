// Shows the fare board after its start-up, without the operation panel;
// optional sample fares, visible ticket-number labels and a backlight mode.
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
    parser.process(app);

    Form1 board;
    ResetAllDegits(board);
    InitBoardOptions(board);
    board.RoundCorners();
    board.show();
    if (parser.isSet("labels")) {
        options().setCheck(Option::ShowTicketLabels, 1);
        SetProp(board);
    }
    if (parser.isSet("fares")) {
        for (int i = 1; i <= Form1::CellCount; ++i)
            board.Degit(i)->setValue(i < 4 ? 0 : 150 + 10 * ((i * 7) % 40));
        board.ChimeiCtl()->SetChimei(QStringLiteral("市役所前"));
    }
    Option4_Click(board, parser.value("backlight").toInt());
    return app.exec();
}
