// Draws the built-in panel pictures: panel_off.png (legends white) and
// panel_on.png (legends pale green), and each again without the printed
// ticket numbers (panel_off_bare.png, panel_on_bare.png) for the board with
// its labels on, into the given folder, by default the project's assets/panel.
#include "board/ui/PanelArtwork.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(LUMICA_ASSET_DIR "/panel"));
    using Numbers = PanelArtwork::TicketNumbers;
    const struct { const char *name; QColor legend; Numbers numbers; } kPictures[] = {
        {"panel_off.png", PanelArtwork::unlitLegend(), Numbers::Printed},
        {"panel_on.png", PanelArtwork::litLegend(), Numbers::Printed},
        {"panel_off_bare.png", PanelArtwork::unlitLegend(), Numbers::Bare},
        {"panel_on_bare.png", PanelArtwork::litLegend(), Numbers::Bare},
    };
    for (const auto &picture : kPictures) {
        const QString path = folder.filePath(QLatin1String(picture.name));
        if (!PanelArtwork::draw(picture.legend, picture.numbers).save(path)) {
            std::fprintf(stderr, "panelgen: cannot write %s\n", qPrintable(path));
            return 1;
        }
        std::printf("%s\n", qPrintable(path));
    }
    return 0;
}
