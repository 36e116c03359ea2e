#pragma once

#include <QString>

// The byte-wise text functions and the system query of the maker's resource
// library. Byte counts and positions are those of the code page 932 form.

// Length of the text in code page 932 bytes.
int LenB_ASCII(const QString &text);

// `count` bytes of the code page 932 form starting at byte `first` (counted
// from 1), converted back to text. Empty when `first` lies beyond the end or
// below 1, or `count` is not positive; cut at the end of the text.
QString MidB_ASCII(const QString &text, int first, int count);

// The operating system's name, as it calls itself.
QString GetOsInfo();
