// Little-endian reading and writing of the integers in ISAM files, independent of the host's byte
// order and alignment. Callers check that the bytes lie inside their buffer before calling.
#pragma once

#include <cstdint>

namespace IsamCodec {

inline uint16_t getWord(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }

inline int32_t getInt32(const uint8_t* p)
{
    return int32_t(uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24));
}

inline void putWord(uint8_t* p, uint16_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}

inline void putInt32(uint8_t* p, int32_t value)
{
    const uint32_t v = uint32_t(value);
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}

} // namespace IsamCodec
