/*
 * Decodes a picture resource strictly as PNG; a failed read gives a null image.
 */
#include "platform/ui/BuiltInPicture.h"

#include <QImageReader>

namespace BuiltInPicture {

QImage read(const QString &resource)
{
    QImageReader reader(resource, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

} // namespace BuiltInPicture
