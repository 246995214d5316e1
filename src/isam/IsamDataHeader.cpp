/*
 * Turns the data file's header fields into little-endian bytes at fixed offsets and back, so
 * neither struct padding nor host byte order reaches the file; decode leaves checking to its
 * caller.
 */
#include "isam/IsamDataHeader.h"

#include "isam/IsamCodec.h"

using namespace IsamCodec;

void IsamDataHeader::encode(uint8_t* out) const
{
    putInt32(out + 0, freeHead);
    putInt32(out + 4, freeCount);
    putInt32(out + 8, usedSlots);
    putInt32(out + 12, recLen);
    putInt32(out + 16, nrOfKeys);
    out[20] = buffered;
}

IsamDataHeader IsamDataHeader::decode(const uint8_t* in)
{
    IsamDataHeader h;
    h.freeHead = getInt32(in + 0);
    h.freeCount = getInt32(in + 4);
    h.usedSlots = getInt32(in + 8);
    h.recLen = getInt32(in + 12);
    h.nrOfKeys = getInt32(in + 16);
    h.buffered = in[20];
    return h;
}
