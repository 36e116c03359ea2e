#pragma once

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

// Reads the bar codes of a picture with zbarimg (Debian's zbar-tools), as a
// scanner would read a printed ticket. Tests skip when it is not installed.
namespace Zbar {

inline bool available()
{
    return !QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty();
}

// "SYMBOLOGY:data" lines, one a code found; empty when none.
inline QStringList decode(const QImage &image)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("ticket.png"));
    // A white margin all round, as paper has, so the quiet zones are whole.
    QImage paper(image.width() + 40, image.height() + 40, QImage::Format_RGB32);
    paper.fill(Qt::white);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            paper.setPixel(x + 20, y + 20, image.pixel(x, y));
    paper.save(file);
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("-q"), file});
    if (!zbar.waitForFinished(20000))
        return {};
    return QString::fromUtf8(zbar.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace Zbar
