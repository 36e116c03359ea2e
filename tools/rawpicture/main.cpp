// Reads a PNG and writes it as the board's raw picture, for the build.
#include "platform/SafeFileWriter.h"
#include "platform/ui/BuiltInPicture.h"
#include "platform/ui/RawPicture.h"

#include <QString>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: rawpicture IN.png OUT\n");
        return 2;
    }
    const QImage picture = BuiltInPicture::read(QString::fromLocal8Bit(argv[1]));
    if (picture.isNull()) {
        std::fprintf(stderr, "rawpicture: %s is no PNG picture\n", argv[1]);
        return 1;
    }
    if (SafeFileWriter().write(QString::fromLocal8Bit(argv[2]), RawPicture::encode(picture))) {
        std::fprintf(stderr, "rawpicture: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
