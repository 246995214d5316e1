// Order-preserving key forms of numbers for the legacy ISAM files: a 32-bit integer becomes
// five non-zero bytes whose byte order is the integer's order (negatives first).
//
//   byte  content
//   1     ((i >> 28) & 0x0F) << 4, plus 0x81, modulo 256 (negatives 0x01..0x71, others 0x81..0xF1)
//   2     0x80 | bits 27..21
//   3     0x80 | bits 20..14
//   4     0x80 | bits 13..7
//   5     0x80 | bits 6..0
#pragma once

#include "base/pzstring.h"

#include <QByteArray>
#include <cstdint>

// The five key bytes of i. Never fails.
pzstring5 IFDIntToKeyStr(int32_t i);
// The same five bytes as a byte array (for callers that join key parts).
QByteArray IFDIntToKeyBytes(int32_t i);
// The integer back from its five key bytes; false (value untouched) when the bytes are not a
// number key: wrong length, or a byte without the marks the encoder always sets.
bool IFDKeyStrToInt(const QByteArray& key, int32_t& value);
bool IFDKeyStrToInt(const pzstring5& key, int32_t& value);
