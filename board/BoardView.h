#pragma once

#include "platform/SystemError.h"

#include <QByteArray>
#include <QString>

#include <optional>

// How the user wants the board shown, kept across runs in a small file of
// its own in the configuration folder (the settings file keeps its layout):
// a view scale, or fitted to the screen, and the screen chosen for full
// screen. The file is text, one "key=value" a line:
//
//     scale=1.5        (1, 1.5, 2, 3 or fit)
//     screen=HDMI-1    (a screen's name; empty for the board's own screen)
//     model=lcd        (led, the segment board, or lcd, the colour LCD board)
struct BoardView
{
    static constexpr qint64 MaxFileBytes = 4096;

    // Which board is shown: the segment-digit board or the colour LCD.
    enum class Model { Led, Lcd };

    double scale = 1.0; // one of BoardScale::kPresets; 1 while fitted
    bool fitToScreen = false;
    QString fullScreenOn;
    Model model = Model::Led;

    bool operator==(const BoardView &) const = default;

    // Reads what toText wrote. A line or value it does not know is passed
    // over and its setting keeps the default.
    static BoardView parse(const QByteArray &text);
    QByteArray toText() const;

    // The defaults when the file is missing, unreadable or larger than
    // MaxFileBytes.
    static BoardView load(const QString &file);
    // Makes the folder when needed; the old file stays whole on failure.
    std::optional<SystemError> save(const QString &file) const;

    // $XDG_CONFIG_HOME/lumica482/board-view.ini
    static QString defaultFile();
};
