#pragma once

// The bar codes a ticket can carry: NW-7 (Codabar), Interleaved 2 of 5, Code 128.
enum class BarcodeSymbology { Nw7, Itf, Code128 };
