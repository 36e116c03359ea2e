/*
 * Lays out data as one row of modules through libzint and works out how large it can be drawn.
 * encode() copies the modules out of the library's symbol, so the result stands without it; the
 * other methods read only that copy.
 */
#include "ticket/BarcodeSymbol.h"

#include <zint.h>

#include <memory>

namespace {

// A switch without a default lets the compiler point out an enumerator added later; the last
// return serves values outside the enumeration.
int zintSymbology(BarcodeSymbology symbology)
{
    switch (symbology) {
    case BarcodeSymbology::Nw7:
        return BARCODE_CODABAR;
    case BarcodeSymbology::Itf:
        return BARCODE_C25INTER;
    case BarcodeSymbology::Code128:
        return BARCODE_CODE128;
    }
    return BARCODE_CODE128;
}

struct SymbolDeleter
{
    void operator()(zint_symbol *symbol) const { ZBarcode_Delete(symbol); }
};

// Eight modules share a byte, lowest bit first: module 10 is bit 2 of byte 1.
bool moduleIsSet(const zint_symbol &symbol, int x)
{
    return ((symbol.encoded_data[0][x >> 3] >> (x & 7)) & 1) != 0;
}

} // namespace

BarcodeSymbol BarcodeSymbol::encode(BarcodeSymbology symbology, const QString &data)
{
    BarcodeSymbol result;
    const QByteArray bytes = data.toUtf8();
    if (bytes.isEmpty()) {
        result.error = QStringLiteral("no data");
        return result;
    }
    std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol) {
        result.error = QStringLiteral("out of memory");
        return result;
    }
    symbol->symbology = zintSymbology(symbology);
    symbol->input_mode = DATA_MODE;
    const int status = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char *>(bytes.constData()),
                                       static_cast<int>(bytes.size()));
    // Status codes below ZINT_ERROR are warnings, and the symbol is still used. The painter needs
    // a single row.
    if (status >= ZINT_ERROR || symbol->rows != 1 || symbol->width <= 0) {
        result.error = QString::fromUtf8(symbol->errtxt);
        result.tooLong = status == ZINT_ERROR_TOO_LONG;
        return result;
    }
    result.modules.reserve(static_cast<std::size_t>(symbol->width));
    for (int x = 0; x < symbol->width; ++x)
        result.modules.push_back(moduleIsSet(*symbol, x));
    // Some symbologies end in a space module; the quiet zone is the painter's.
    while (!result.modules.empty() && !result.modules.back())
        result.modules.pop_back();
    result.ok = true;
    return result;
}

// With 63 modules the code needs 83 pixels: in a box of 240 a request for 3 would take 249, so 240
// / 83 gives 2, and a box of 60 gives 0.
int BarcodeSymbol::fittedModule(int width, int requested) const
{
    if (!ok)
        return 0;
    const int needed = narrowestWidth();
    if (requested > 0 && requested * needed <= width)
        return requested;
    return width / needed;
}

QString BarcodeSymbol::pattern() const
{
    QString out;
    out.reserve(static_cast<qsizetype>(modules.size()));
    for (const bool bar : modules)
        out += bar ? QLatin1Char('1') : QLatin1Char('0');
    return out;
}
