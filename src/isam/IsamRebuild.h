// Repairs and compacts one table. The reorganisation copies every live record of the data file
// into a fresh one (deleted records, the free list and damaged variable-length chains stay
// behind); the old file waits as ".SAV" until the copy is complete, so an interrupted run can be
// resumed. The index rebuild then builds every index anew from the records; a record refused by a
// unique index is written to the log "A.MSG" (key line and, when it is removed, the whole record)
// so that it is never lost without a trace.
//
// Log file A.MSG (text, lines end in CR LF), per refused record:
//   "Key:<" key ">" " KeyNr: " index " Ref: " record " not added"
//   and when the record is removed: "Data record deleted - Dump follows", the record's bytes
//   unchanged, CR LF, an empty line.
#pragma once

#include "isam/IsamEngine.h"
#include "isam/IsamReadWindow.h"
#include "isam/IsamWriteWindow.h"

#include <QByteArray>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class IsamRebuild
{
public:
    // Decides whether a record of the old file goes into the new one and produces it; len is the
    // record's length in and the new record's length out.
    using CopyFunc = bool (*)(const void* src, void* dest, uint16_t& len);
    using BuildKeyFunc = std::function<QByteArray(const void* rec, uint16_t keyNr)>;
    // Called after every record read: index (0 while copying), records read, records written or
    // keys added, the record and its length. It may leave a failure status to stop the run.
    using ProgressHook
        = std::function<void(uint16_t keyNr, int32_t read, int32_t written, const void* rec, uint16_t len)>;

    explicit IsamRebuild(IsamEngine& engine);

    void setProgressHook(ProgressHook hook) { m_progress = std::move(hook); }

    static bool CopyLiveRecord(const void* src, void* dest, uint16_t& len);

    // FileSpec "A", "A;B" or "A;B;C": data A.DAT, index B.IX, save file C.SAV (else A.SAV).
    bool ReorgDataFile(const std::string& fileSpec, uint16_t newLen, uint16_t oldLen, bool varRec,
        int16_t sizeDelta, CopyFunc copy, ProcBTCharConvert conv, void* userPtr);
    bool RebuildIndexes(const std::string& fileSpec, uint16_t nrOfKeys, const std::vector<IsamKeyDef>& keys,
        bool varRec, const BuildKeyFunc& buildKey, bool delDupRecs, bool& logOpened, ProcBTCharConvert conv,
        void* userPtr);
    bool RebuildFile(const std::string& fileName, uint16_t datSLen, uint16_t nrOfKeys,
        const std::vector<IsamKeyDef>& keys, const BuildKeyFunc& buildKey);
    bool RebuildVarFile(const std::string& fileName, uint16_t datSLen, uint16_t nrOfKeys,
        const std::vector<IsamKeyDef>& keys, const BuildKeyFunc& buildKey);

    // Records the last reorganisation left out because their chain was damaged or the file ended
    // inside them; the old file then stays as ".SAV" so that nothing is thrown away.
    int32_t droppedRecords() const { return m_dropped; }
    // The most sections a chain of sections of slotLen bytes can have.
    static int32_t chainLimit(int32_t slotLen);

private:
    enum class Chain { Record, End, Damaged };
    // The next record chain after head slot r (r moves to its head).
    Chain readChain(IsamFile& file, int32_t slotLen, int32_t& r, std::vector<uint8_t>& rec, int32_t& len);
    bool writeChain(IsamFileBlock& fb, const uint8_t* rec, int32_t len);
    bool logRefused(IsamFile& log, bool& logOpened, const std::string& logName, const QByteArray& key,
        uint16_t keyNr, int32_t ref, bool deleted, const uint8_t* rec, int32_t len);

    IsamEngine& m_engine;
    IsamReadWindow m_read;
    IsamWriteWindow m_write;
    ProgressHook m_progress;
    int32_t m_dropped = 0;
};
