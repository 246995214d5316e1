// Little-endian reads and writes of stored numbers at a byte pointer, for the cache streams
// and record buffers whose fields sit at offsets that no struct layout guarantees.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace LeBytes {

inline int32_t i32(const uint8_t* p)
{
    return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}

inline float f32(const uint8_t* p)
{
    return std::bit_cast<float>(uint32_t(i32(p)));
}

inline void setI32(uint8_t* p, int32_t v)
{
    const auto u = uint32_t(v);
    p[0] = uint8_t(u);
    p[1] = uint8_t(u >> 8);
    p[2] = uint8_t(u >> 16);
    p[3] = uint8_t(u >> 24);
}

inline void setF32(uint8_t* p, float v)
{
    setI32(p, int32_t(std::bit_cast<uint32_t>(v)));
}

} // namespace LeBytes
