// Draws the built-in panel pictures: panel_off.png (legends white) and
// panel_on.png (legends pale green) into the given folder, by default the
// project's assets/panel.
#include "PanelArtwork.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(LUMICA_ASSET_DIR "/panel"));
    const struct { const char *name; QColor legend; } kPictures[] = {
        {"panel_off.png", PanelArtwork::unlitLegend()},
        {"panel_on.png", PanelArtwork::litLegend()},
    };
    for (const auto &picture : kPictures) {
        const QString path = folder.filePath(QLatin1String(picture.name));
        if (!PanelArtwork::draw(picture.legend).save(path)) {
            std::fprintf(stderr, "panelgen: cannot write %s\n", qPrintable(path));
            return 1;
        }
        std::printf("%s\n", qPrintable(path));
    }
    return 0;
}
