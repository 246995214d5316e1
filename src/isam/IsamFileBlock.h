// One open ISAM table: its data, index and dialogue files, the in-memory header descriptors of the
// data file (0) and of every index (1 .. NrOfKeys), and the flags of the open.
#pragma once

#include "isam/IsamFile.h"
#include "isam/IsamNetSupport.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

struct IsamEnv;

// Record conversion hook: buffer, length, direction (true after a read), user pointer.
using ProcBTCharConvert = void (*)(void* buf, uint16_t len, bool postRead, void* hook);

struct IsamPathEntry
{
    int32_t page = 0;
    uint8_t item = 0;
};

// Header descriptor: the header fields of the data file or of one index, plus state in memory.
struct IsamHeaderDesc
{
    static constexpr int MaxDepth = 8;

    int32_t freeHead = -1;
    int32_t freeCount = 0;
    int32_t used = 0; // used slots of the data file, used pages of an index
    int32_t size = 0; // RecLen of the data file, page size of an index
    int32_t root = 0;
    uint8_t dups = 0;
    int32_t entryCount = 0;
    uint16_t itemsPerPage = 62;

    bool headerChanged = false;
    bool headerWritten = false;
    bool lastFromFreeList = false;
    bool pathValid = false;
    bool resumeFromCaller = true;
    uint8_t keyLen = 0;
    int32_t headerPos = 0;
    IsamPathEntry path[MaxDepth];
    uint8_t depth = 0;
};

// What the before-image journal knows of the change operation in progress.
struct IsamJournalContext
{
    bool active = false;
    int64_t pos = 1; // where the next record goes
    bool unflushed = false;
    std::vector<IsamHeaderDesc> images;
    std::vector<int> headersDone;
    std::vector<std::pair<int, int32_t>> pagesDone;
};

struct IsamFileBlock
{
    static constexpr int32_t Signature = 0x11195851;

    int32_t ValidSign = 0;
    IsamFile DatF;
    IsamFile IndF;
    IsamFile DiaF;
    uint8_t NrOfKeys = 0;
    int32_t BlockLen = 0;
    int32_t MaxPages = 0;
    std::vector<IsamHeaderDesc> DID; // DIDPtr: 0 = data file, 1 .. NrOfKeys = indexes
    bool DataBuffered = false;
    bool ReadOnlyFB = false;
    bool SaveFB = false;
    IsamJournalContext Journal;
    // Set while the block is open for network use.
    std::unique_ptr<IsamNetSupport> NSP;
    ProcBTCharConvert CharConvProc = nullptr;
    void* CCHookPtr = nullptr;
    bool CCDestrWrite = true;

    // Locks this station holds on a block that is not networked. Nothing else can hold one, so
    // they are bookkeeping: what the driver layer took and must give back.
    bool LockedWrite = false;
    bool LockedRead = false;
    std::vector<int32_t> LockedRecs;

    IsamEnv* env = nullptr;

    int32_t recLen() const { return DID[0].size; }
    // Writes the buffered flag into the data header at the first change since the last flush.
    bool MarkDataBuffered();
    // The data header as it would be written now.
    bool WriteDataHeader(uint8_t bufferedFlag);
    bool WriteIndexHeader(int key);
    // The stored forms of the data header and of index key's header, as written to the files
    // (the journal keeps them as before-images).
    void EncodeDataHeader(const IsamHeaderDesc& d, uint8_t bufferedFlag, uint8_t* out) const;
    static void EncodeIndexHeader(const IsamHeaderDesc& d, uint8_t* out);
    void convert(void* buf, uint16_t len, bool postRead)
    {
        if (CharConvProc)
            CharConvProc(buf, len, postRead, CCHookPtr);
    }
};
