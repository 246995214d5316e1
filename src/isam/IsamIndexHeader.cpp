#include "isam/IsamIndexHeader.h"

#include "isam/IsamCodec.h"
#include "isam/IsamErrors.h"

using namespace IsamCodec;

void IsamIndexHeader::encode(uint8_t* out) const
{
    putInt32(out + 0, freeHead);
    putInt32(out + 4, freeCount);
    putInt32(out + 8, usedPages);
    putInt32(out + 12, pageSize);
    putInt32(out + 16, root);
    out[20] = dups;
    out[21] = 0;
    putInt32(out + 22, entryCount);
    putWord(out + 26, itemsPerPage);
}

IsamIndexHeader IsamIndexHeader::decode(const uint8_t* in)
{
    IsamIndexHeader h;
    h.freeHead = getInt32(in + 0);
    h.freeCount = getInt32(in + 4);
    h.usedPages = getInt32(in + 8);
    h.pageSize = getInt32(in + 12);
    h.root = getInt32(in + 16);
    h.dups = in[20];
    h.entryCount = getInt32(in + 22);
    h.itemsPerPage = getWord(in + 26);
    if (h.itemsPerPage == 0)
        h.itemsPerPage = MaxItems;
    return h;
}

int32_t IsamIndexHeader::check(int& keyLen) const
{
    keyLen = 0;
    // Fewer than two items per page cannot form a B-tree (a split would leave an empty page).
    if (itemsPerPage > MaxItems || itemsPerPage < 2)
        return IsamErr::TooManyItems;
    // Computed in 64 bits: the stored page size is untrusted and would overflow 32-bit arithmetic.
    const int64_t x = (int64_t(pageSize) * 10000 - 60000) / itemsPerPage - 90000;
    if (x % 10000 != 0)
        return IsamErr::BadPageSize;
    if (x > 500000 || x < 10000)
        return IsamErr::BadKeyLen;
    keyLen = int(x / 10000);
    return 0;
}
