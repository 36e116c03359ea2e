#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// A QR code laid out by libzint, as a square of modules (true = dark),
// without its quiet zone.
struct QrCode
{
    bool ok = false;
    QString error;  // libzint's reason when not ok
    int size = 0;   // modules a side
    std::vector<bool> modules;

    bool dark(int row, int column) const { return modules[static_cast<size_t>(row * size + column)]; }

    static QrCode encode(const QByteArray &text);
};
