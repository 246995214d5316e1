/*
 * Turns in-memory header descriptors into their stored bytes and writes them to the data and index
 * files. Encoding is kept apart from writing because the journal encodes older descriptor copies
 * through the same two methods. The key count is taken from the block, not from the descriptor
 * passed in.
 */
#include "isam/IsamFileBlock.h"

#include "isam/IsamDataHeader.h"
#include "isam/IsamIndexHeader.h"

bool IsamFileBlock::MarkDataBuffered()
{
    if (DataBuffered)
        return true;
    DataBuffered = true;
    // With SaveFB the flag stays in memory; End in the journal writes the data header with flag 0.
    if (SaveFB)
        return true;
    const uint8_t one = 1;
    return DatF.IsamFileWriteAt(IsamDataHeader::BufferedFlagOffset, 1, &one);
}

void IsamFileBlock::EncodeDataHeader(const IsamHeaderDesc& d, uint8_t bufferedFlag, uint8_t* out) const
{
    IsamDataHeader h;
    h.freeHead = d.freeHead;
    h.freeCount = d.freeCount;
    h.usedSlots = d.used;
    h.recLen = d.size;
    h.nrOfKeys = NrOfKeys;
    h.buffered = bufferedFlag;
    h.encode(out);
}

void IsamFileBlock::EncodeIndexHeader(const IsamHeaderDesc& d, uint8_t* out)
{
    IsamIndexHeader h;
    h.freeHead = d.freeHead;
    h.freeCount = d.freeCount;
    h.usedPages = d.used;
    h.pageSize = d.size;
    h.root = d.root;
    h.dups = d.dups;
    h.entryCount = d.entryCount;
    h.itemsPerPage = d.itemsPerPage;
    h.encode(out);
}

bool IsamFileBlock::WriteDataHeader(uint8_t bufferedFlag)
{
    uint8_t bytes[IsamDataHeader::Size];
    EncodeDataHeader(DID[0], bufferedFlag, bytes);
    return DatF.IsamFileWriteAt(0, IsamDataHeader::Size, bytes);
}

bool IsamFileBlock::WriteIndexHeader(int key)
{
    const IsamHeaderDesc& d = DID[size_t(key)];
    uint8_t bytes[IsamIndexHeader::Size];
    EncodeIndexHeader(d, bytes);
    return IndF.IsamFileWriteAt(d.headerPos, IsamIndexHeader::Size, bytes);
}
