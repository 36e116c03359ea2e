#pragma once

#include "record/VideoFormat.h"

#include <QDateTime>
#include <QRect>
#include <QSize>
#include <QString>

// What the user chooses for a recording, and what follows from it: the
// size of the video's pictures, where the board lies in them, and the file
// a recording is offered under.
struct RecordingChoice
{
    // The board at the scale it is shown at, or a video size with the board
    // centred on black (made smaller only when it does not fit).
    enum class Size { Board, Hd720, Hd1080 };
    static constexpr int Rates[] = {30, 60};

    QString file;
    Size size = Size::Board;
    int framesPerSecond = 30;

    // The video's format for a board of `boardSize` pixels as shown: its
    // sides made even, as the codecs need, at the mixer's sound format.
    VideoFormat formatFor(QSize boardSize) const;
    // Where a board of `boardSize` is drawn in a picture of `frameSize`:
    // centred, at its own size when it fits, else as large as fits.
    static QRect boardPlace(QSize boardSize, QSize frameSize);

    // $XDG_VIDEOS_DIR (else the home folder)/482-<route>-<date and time>.mp4
    static QString defaultFile(const QString &route, const QDateTime &when);
    static QString videoFolder();
};
