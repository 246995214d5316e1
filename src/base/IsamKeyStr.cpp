#include "base/IsamKeyStr.h"

QByteArray IFDIntToKeyBytes(int32_t i)
{
    const uint32_t u = static_cast<uint32_t>(i);
    QByteArray out(5, '\0');
    // Adding 0x81 to the top nibble flips its sign bit (mod 256), so negatives sort first,
    // and keeps the byte non-zero.
    out[0] = char(uint8_t((((u >> 28) & 0x0F) << 4) + 0x81));
    out[1] = char(uint8_t(0x80 | ((u >> 21) & 0x7F)));
    out[2] = char(uint8_t(0x80 | ((u >> 14) & 0x7F)));
    out[3] = char(uint8_t(0x80 | ((u >> 7) & 0x7F)));
    out[4] = char(uint8_t(0x80 | (u & 0x7F)));
    return out;
}

pzstring5 IFDIntToKeyStr(int32_t i)
{
    pzstring5 k;
    k.assignBytes(IFDIntToKeyBytes(i));
    return k;
}

bool IFDKeyStrToInt(const QByteArray& key, int32_t& value)
{
    if (key.size() != 5)
        return false;
    const auto b = [&](int n) { return uint8_t(key[n]); };
    if ((b(0) & 0x0F) != 0x01)
        return false;
    for (int n = 1; n < 5; ++n)
        if ((b(n) & 0x80) == 0)
            return false;
    const uint32_t top = uint8_t(b(0) - 0x81) >> 4;
    const uint32_t u = (top << 28) | (uint32_t(b(1) & 0x7F) << 21) | (uint32_t(b(2) & 0x7F) << 14)
        | (uint32_t(b(3) & 0x7F) << 7) | uint32_t(b(4) & 0x7F);
    value = static_cast<int32_t>(u);
    return true;
}

bool IFDKeyStrToInt(const pzstring5& key, int32_t& value)
{
    return IFDKeyStrToInt(key.bytes(), value);
}
