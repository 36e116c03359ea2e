/*
 * Has libzint lay the text out as a QR code, then unpacks its bits into one bool a module, row by
 * row. ok is set last, so an early return leaves it false.
 */
#include "remote/QrCode.h"

#include <zint.h>

#include <memory>

namespace {

struct SymbolDeleter
{
    void operator()(zint_symbol *symbol) const { ZBarcode_Delete(symbol); }
};

bool moduleIsSet(const zint_symbol &symbol, int row, int column)
{
    // Eight modules share a byte, the leftmost in the lowest bit: column 10 is bit 2 of byte 1.
    return ((symbol.encoded_data[row][column >> 3] >> (column & 7)) & 1) != 0;
}

} // namespace

QrCode QrCode::encode(const QByteArray &text)
{
    QrCode code;
    std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol) {
        code.error = QStringLiteral("out of memory");
        return code;
    }
    symbol->symbology = BARCODE_QRCODE;
    symbol->input_mode = DATA_MODE;
    const int result = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char *>(text.constData()),
                                       static_cast<int>(text.size()));
    // Results below ZINT_ERROR are warnings and still come with a symbol. It must be square, since
    // modules holds size times size entries.
    if (result >= ZINT_ERROR || symbol->rows != symbol->width) {
        code.error = QString::fromLatin1(symbol->errtxt);
        return code;
    }
    code.size = symbol->width;
    code.modules.resize(static_cast<size_t>(code.size * code.size));
    for (int row = 0; row < code.size; ++row) {
        for (int column = 0; column < code.size; ++column)
            code.modules[static_cast<size_t>(row * code.size + column)] = moduleIsSet(*symbol, row, column);
    }
    code.ok = true;
    return code;
}
