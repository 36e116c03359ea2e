#pragma once

#include "platform/SystemError.h"

#include <QImage>
#include <QString>

#include <optional>

// A user's panel picture file: whether it is there, and loading it with the
// failure number the error box reports.
class PanelPicture
{
public:
    struct Loaded
    {
        QImage image;
        std::optional<SystemError::Code> error; // none when the picture loaded
    };

    // True when the name (wildcards match as in a directory search) finds a
    // normal file: no folders, no hidden files. The empty name finds nothing.
    static bool FileExists(const QString &name);

    // Loads a BMP, GIF or JPEG picture; anything else is an invalid picture.
    static Loaded load(const QString &fileName);

    // The detail text of the error box for a failure number ("" for others).
    static QString detailText(int error);
};
