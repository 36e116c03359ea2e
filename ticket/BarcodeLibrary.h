#pragma once

#include <QString>

// The bar code library the tickets are drawn with, for the version window.
namespace BarcodeLibrary {

// "libzint 2.12.0", from the library in use.
QString version();

} // namespace BarcodeLibrary
