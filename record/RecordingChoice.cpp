/*
 * Turns the user's choice of size and rate into a VideoFormat, places the board inside a picture
 * of that format, and builds the file name offered for a recording. The functions keep no state:
 * formatFor() reads only the choice's own fields, and the others work from their arguments and the
 * system's folders.
 */
#include "record/RecordingChoice.h"

#include "platform/MixTap.h"

#include <QDir>
#include <QStandardPaths>

namespace {

// Rounds up: 641 gives 642, and 640 stays.
int even(int side)
{
    return side + (side & 1);
}

} // namespace

VideoFormat RecordingChoice::formatFor(QSize boardSize) const
{
    QSize frame;
    switch (size) {
    case Size::Board: frame = QSize(even(boardSize.width()), even(boardSize.height())); break;
    case Size::Hd720: frame = QSize(1280, 720); break;
    case Size::Hd1080: frame = QSize(1920, 1080); break;
    }
    return VideoFormat{frame.width(), frame.height(), framesPerSecond, MixTap::SampleRate, MixTap::Channels};
}

QRect RecordingChoice::boardPlace(QSize boardSize, QSize frameSize)
{
    // A 1000x500 board in 1280x720 keeps its size and lies at (140, 110); one of 1600x1200 shrinks
    // to 960x720 at (160, 0). The pixel that even() adds leaves the place at 0, so it falls on the
    // right or bottom edge.
    const QSize drawn = boardSize.width() <= frameSize.width() && boardSize.height() <= frameSize.height()
                            ? boardSize
                            : boardSize.scaled(frameSize, Qt::KeepAspectRatio);
    return QRect(QPoint((frameSize.width() - drawn.width()) / 2, (frameSize.height() - drawn.height()) / 2), drawn);
}

QString RecordingChoice::videoFolder()
{
    const QString videos = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
    return videos.isEmpty() ? QDir::homePath() : videos;
}

QString RecordingChoice::defaultFile(const QString &route, const QDateTime &when)
{
    // No route entered yet reads as route 0: then the name has none.
    const bool noRoute = route.isEmpty() || route == QLatin1String("0");
    // Route 12 gives a name starting "482-12-", no route one starting "482-".
    const QString routePart = noRoute ? QString() : route + u'-';
    return videoFolder() + QStringLiteral("/482-") + routePart + when.toString(QStringLiteral("yyyyMMdd-HHmmss")) +
           QStringLiteral(".mp4");
}
