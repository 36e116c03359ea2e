#pragma once

#include <QImage>
#include <QString>

// A user's panel picture file: whether it is there, and loading it with the
// failure number the error box reports.
class PanelPicture
{
public:
    // Failure numbers as the error box words them.
    enum Error {
        NoError = 0,
        OutOfMemory = 7,
        FileNotFound = 53,
        FileAccess = 75,
        PathNotFound = 76,
        DeviceIo = 57,
        DeviceUnavailable = 68,
        InvalidPicture = 481,
    };

    struct Loaded
    {
        QImage image;
        Error error = NoError;
    };

    // True when the name (wildcards match as in a directory search) finds a
    // normal file: no folders, no hidden files. The empty name finds nothing.
    static bool FileExists(const QString &name);

    // Loads a BMP, GIF or JPEG picture; anything else is an invalid picture.
    static Loaded load(const QString &fileName);

    // The detail text of the error box for a failure number ("" for others).
    static QString detailText(int error);
};
