// Little-endian reads and writes of stored numbers at a byte pointer, for the cache streams
// and record buffers whose fields sit at offsets that no struct layout guarantees.
#pragma once

#include "isam/IsamCodec.h"

#include <bit>
#include <cstdint>

namespace LeBytes {

inline int32_t i32(const uint8_t* p)
{
    return IsamCodec::getInt32(p);
}

inline float f32(const uint8_t* p)
{
    return std::bit_cast<float>(uint32_t(i32(p)));
}

inline void setI32(uint8_t* p, int32_t v)
{
    IsamCodec::putInt32(p, v);
}

inline void setF32(uint8_t* p, float v)
{
    setI32(p, int32_t(std::bit_cast<uint32_t>(v)));
}

} // namespace LeBytes
