#pragma once

#include "ticket/PlgInfo.h"

#include <QByteArray>

// The 56-byte record of PlgInfo: its fourteen fields in order, each a signed
// 32-bit little-endian integer.
namespace PlgInfoRecord {

QByteArray write(const PlgInfo &info);
// Reads the first 56 bytes; fields that a shorter record does not hold read as 0.
PlgInfo read(const QByteArray &record);

} // namespace PlgInfoRecord
