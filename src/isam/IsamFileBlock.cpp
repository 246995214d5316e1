#include "isam/IsamFileBlock.h"

#include "isam/IsamDataHeader.h"
#include "isam/IsamIndexHeader.h"

bool IsamFileBlock::MarkDataBuffered()
{
    if (DataBuffered)
        return true;
    DataBuffered = true;
    if (SaveFB)
        return true;
    const uint8_t one = 1;
    return DatF.IsamFileWriteAt(IsamDataHeader::BufferedFlagOffset, 1, &one);
}

bool IsamFileBlock::WriteDataHeader(uint8_t bufferedFlag)
{
    IsamDataHeader h;
    h.freeHead = DID[0].freeHead;
    h.freeCount = DID[0].freeCount;
    h.usedSlots = DID[0].used;
    h.recLen = DID[0].size;
    h.nrOfKeys = NrOfKeys;
    h.buffered = bufferedFlag;
    uint8_t bytes[IsamDataHeader::Size];
    h.encode(bytes);
    return DatF.IsamFileWriteAt(0, IsamDataHeader::Size, bytes);
}

bool IsamFileBlock::WriteIndexHeader(int key)
{
    const IsamHeaderDesc& d = DID[size_t(key)];
    IsamIndexHeader h;
    h.freeHead = d.freeHead;
    h.freeCount = d.freeCount;
    h.usedPages = d.used;
    h.pageSize = d.size;
    h.root = d.root;
    h.dups = d.dups;
    h.entryCount = d.entryCount;
    h.itemsPerPage = d.itemsPerPage;
    uint8_t bytes[IsamIndexHeader::Size];
    h.encode(bytes);
    return IndF.IsamFileWriteAt(d.headerPos, IsamIndexHeader::Size, bytes);
}
