#pragma once

#include <QByteArray>

#include <initializer_list>

// Bytes written out as numbers, for the stored formats' expected bytes.
inline QByteArray bytesOf(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(static_cast<char>(v));
    return out;
}
