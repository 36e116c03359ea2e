#include "ticket/BarcodeLibrary.h"

#include <zint.h>

namespace BarcodeLibrary {

QString version()
{
    // ZBarcode_Version() gives MAJOR * 10000 + MINOR * 100 + RELEASE.
    const int v = ZBarcode_Version();
    return QStringLiteral("libzint %1.%2.%3").arg(v / 10000).arg(v / 100 % 100).arg(v % 100);
}

} // namespace BarcodeLibrary
