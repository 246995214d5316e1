// The ISAM file engine: one object per process (isamEngine()) holding the engine state, the page
// buffer ring, the lock table and the list of open file blocks, with the engine calls for file
// blocks, fixed and variable-length records and B-tree keys. Every call reports through the
// status (IsamSuccess, IsamErrorNr) and returns IsamSuccess.
#pragma once

#include "isam/IsamEnv.h"
#include "isam/IsamFileBlock.h"
#include "isam/IsamPageBuffers.h"

#include <QByteArray>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct IsamKeyDef
{
    uint8_t keyLen = 0;
    bool dups = false;
};

class IsamEngine
{
public:
    static constexpr int MaxKeys = 110;
    static constexpr int MaxRecLen = 65535;
    static constexpr int MaxVarRecLen = 65520;

    // Entry flags of the engine calls.
    enum EntryFlags : int {
        EnterWrite = 0x800,
        EnterNeedsLock = 0x100,
        EnterRead = 0x200,
    };

    IsamEngine();
    ~IsamEngine();
    IsamEngine(const IsamEngine&) = delete;
    IsamEngine& operator=(const IsamEngine&) = delete;

    // The file calls; tests install one that fails on demand. Only while no file block is open.
    void setFileIo(IsamFileIo* io);
    IsamEnv& env() { return m_env; }
    const IsamStatus& status() const { return m_env.status; }
    bool IsamSuccess() const { return m_env.status.IsamSuccess; }
    int32_t IsamErrorNr() const { return m_env.status.IsamErrorNr; }
    IsamPageBuffers& buffers() { return m_buffers; }
    bool started() const { return m_started; }
    int netMode() const { return m_netMode; }
    bool singleUser() const { return m_singleUser; }
    const std::vector<IsamFileBlock*>& openBlocks() const { return m_openList; }

    // Engine
    bool IsamInit(int netMode, int pageBuffers);
    bool IsamExit();
    bool IsamCheckEngine();
    void IsamClearStatus() { m_env.status.clear(); }
    IsamStatus::Saved IsamSaveStatus() const { return m_env.status.save(); }
    void IsamRestoreStatus(const IsamStatus::Saved& s) { m_env.status.restore(s); }
    int32_t IsamErrorClass() const { return ErrorClassOf(m_env.status.IsamErrorNr); }
    static int32_t ErrorClassOf(int32_t nr);

    // File blocks. Names are "A" or "A;B": data and dialogue file from A, index file from B.
    bool IsamCreateFileBlock(
        const std::string& name, int32_t recLen, int nrOfKeys, const std::vector<IsamKeyDef>& keys);
    bool IsamOpenFileBlock(IsamFileBlock*& fb, const std::string& name, bool readOnly,
        bool allReadOnly = false, bool saveFB = false, bool netUse = false, bool intoMemory = false);
    bool IsamCloseFileBlock(IsamFileBlock*& fb);
    bool IsamDeleteFileBlock(const std::string& name);
    bool IsamFlushFileBlock(IsamFileBlock* fb);
    bool IsamCloseAllFileBlocks();
    static std::string fileName(const std::string& name, const char* ext);

    // Fixed-length records
    bool IsamAddRec(IsamFileBlock* fb, int32_t& ref, void* buf);
    bool IsamGetRec(IsamFileBlock* fb, int32_t ref, void* buf, bool noReadLock = true);
    bool IsamGetRecPastLock(IsamFileBlock* fb, int32_t ref, void* buf);
    bool IsamGetRecStart(IsamFileBlock* fb, int32_t ref, int32_t& start);
    bool IsamPutRec(IsamFileBlock* fb, int32_t ref, void* buf, bool noLockNeeded = true);
    bool IsamDeleteRec(IsamFileBlock* fb, int32_t ref);
    int32_t IsamUsedRecs(IsamFileBlock* fb);
    int32_t IsamFreeRecs(IsamFileBlock* fb);
    int32_t IsamFileLen(IsamFileBlock* fb);
    int32_t IsamDatRecordSize(IsamFileBlock* fb);
    // Record length of the index file (one block of every key's page); 0 without keys.
    int32_t IsamKeyRecordSize(IsamFileBlock* fb);
    int32_t IsamMinimumDatKeys(IsamFileBlock* fb, int64_t space);

    // Variable-length records
    bool IsamAddVarRec(IsamFileBlock* fb, int32_t& ref, void* data, uint16_t len);
    bool IsamPutVarRec(IsamFileBlock* fb, int32_t ref, void* data, uint16_t len);
    bool IsamGetVarRec(IsamFileBlock* fb, int32_t ref, void* data, uint16_t& len);
    bool IsamGetVarRecPastLock(IsamFileBlock* fb, int32_t ref, void* data, uint16_t& len);
    bool IsamDeleteVarRec(IsamFileBlock* fb, int32_t ref);
    bool IsamAllocVarRecBuffer(uint16_t size);
    bool IsamEnsureVarRecBuffer(uint16_t size);
    void IsamFreeVarRecBuffer();
    uint16_t varRecBufferSize() const { return uint16_t(m_varBuf.size()); }

    // Keys
    bool IsamFindKey(IsamFileBlock* fb, int key, int32_t& ref, const QByteArray& k);
    bool IsamSearchKey(IsamFileBlock* fb, int key, int32_t& ref, QByteArray& k);
    bool IsamFindKeyAndRef(IsamFileBlock* fb, int key, int32_t& ref, QByteArray& k, int direction);
    bool IsamSearchKeyAndRef(IsamFileBlock* fb, int key, int32_t& ref, QByteArray& k);
    bool IsamNextKey(IsamFileBlock* fb, int key, int32_t& ref, QByteArray& k);
    bool IsamPrevKey(IsamFileBlock* fb, int key, int32_t& ref, QByteArray& k);
    bool IsamNextDiffKey(IsamFileBlock* fb, int key, int32_t& ref, QByteArray& k);
    bool IsamPrevDiffKey(IsamFileBlock* fb, int key, int32_t& ref, QByteArray& k);
    bool IsamClearKey(IsamFileBlock* fb, int key);
    bool IsamAddKey(IsamFileBlock* fb, int key, int32_t ref, const QByteArray& k);
    bool IsamDeleteKey(IsamFileBlock* fb, int key, int32_t ref, const QByteArray& k);
    bool IsamDeleteAllKeys(IsamFileBlock* fb, int key);
    int32_t IsamUsedKeys(IsamFileBlock* fb, int key);
    bool IsamKeyExists(IsamFileBlock* fb, int key, int32_t ref, const QByteArray& k);
    bool IsamGetApprRelPos(
        IsamFileBlock* fb, int key, uint16_t& pos, uint16_t scale, const QByteArray& k, int32_t ref);
    bool IsamGetApprKeyAndRef(
        IsamFileBlock* fb, int key, uint16_t pos, uint16_t scale, QByteArray& k, int32_t& ref);

    // Locks: a file block that is not networked needs none, and every call succeeds.
    bool IsamLockRec(IsamFileBlock* fb, int32_t ref);
    bool IsamUnLockRec(IsamFileBlock* fb, int32_t ref);
    bool IsamRecIsLocked(IsamFileBlock* fb, int32_t ref);
    bool IsamFileBlockIsLocked(IsamFileBlock* fb);
    bool IsamFileBlockIsReadLocked(IsamFileBlock* fb);
    bool IsamAnyRecIsLocked(IsamFileBlock* fb);
    bool IsamUnLockAllRecs(IsamFileBlock* fb);
    bool IsamLockFileBlock(IsamFileBlock* fb);
    bool IsamReadLockFileBlock(IsamFileBlock* fb);
    bool IsamUnLockFileBlock(IsamFileBlock* fb);
    // Memory mode of an open block: its data and index files are read into memory and served
    // from there; every writing call is refused until the block is back in file mode.
    bool IsamSwitchToMemory(IsamFileBlock* fb);
    bool IsamSwitchToFile(IsamFileBlock* fb);
    // This station's number in the block's dialogue file; 0 when the block is not networked.
    uint16_t IsamGetInternalDialogID(IsamFileBlock* fb);

    // Lock timing of shared use: records, slots and transfers wait 768 ms in all, the write lock
    // and the open four times that, trying every 64 ms.
    static constexpr int NetWaitMs = 768;
    static constexpr int NetLongWaitMs = 4 * 768;
    static constexpr int NetStepMs = 64;
    static constexpr int MaxStationsMode2 = 5;
    static constexpr int64_t NetOpenByte = 3;

private:
    // Shared use of a networked block (the block has its IsamNetSupport).
    bool CreateDiaFile(IsamFile& dia);
    bool OpenNetSteps(IsamFileBlock& fb, bool act, bool allReadOnly, bool needDia, bool diaCreated);
    static std::vector<uint8_t> fullSet(const IsamFileBlock& fb);
    bool ClaimStationNr(IsamFileBlock& fb);
    bool ReleaseStationNr(IsamFileBlock& fb);
    bool NoOtherStationActive(IsamFileBlock& fb);
    bool LockOwnSlot(IsamFileBlock& fb);
    bool UnlockOwnSlot(IsamFileBlock& fb);
    bool LockAllSlots(IsamFileBlock& fb);
    bool UnlockAllSlots(IsamFileBlock& fb);
    bool LockOtherSlots(IsamFileBlock& fb);
    bool UnlockOtherSlots(IsamFileBlock& fb);
    std::vector<uint8_t> BuildChangeSet(IsamFileBlock& fb);
    bool SignalChanges(IsamFileBlock& fb);
    bool PostChangeSet(IsamFileBlock& fb, const std::vector<uint8_t>& set);
    bool ReloadHeader(IsamFileBlock& fb, int i);
    bool ReloadChanged(IsamFileBlock& fb, const std::vector<uint8_t>& set);
    bool SyncWithStations(IsamFileBlock& fb, bool holdingAll);
    // Rolls back what the journal in a dialogue file that lost its layout holds.
    bool RecoverStationJournal(IsamFileBlock& fb);
    bool ReadLockCore(IsamFileBlock& fb);
    bool LockCore(IsamFileBlock& fb);
    bool UnLockCore(IsamFileBlock& fb);
    // Adds or replaces a variable-length record through schreibe, journalled, in the file's byte order.
    template <class Schreibe>
    bool WriteVarRecCore(IsamFileBlock* fb, void* data, uint16_t len, Schreibe schreibe);
    // Reads a variable-length record; pastLock also reads one another station holds locked.
    bool GetVarRecCore(IsamFileBlock* fb, int32_t ref, void* data, uint16_t& len, bool pastLock);
    // One of the three file locks: a shared file goes through its lock protocol (the core), a
    // file of one user only records the state it asks for.
    bool SetFileLock(IsamFileBlock* fb, bool (IsamEngine::*core)(IsamFileBlock&), bool read, bool write);
    bool LockRecCore(IsamFileBlock& fb, int32_t ref);
    bool UnLockRecCore(IsamFileBlock& fb, int32_t ref);
    bool UnLockAllRecsCore(IsamFileBlock& fb);

    bool isOpenBlock(const IsamFileBlock* fb) const;
    bool enter(IsamFileBlock* fb, int flags);
    bool enterKey(IsamFileBlock* fb, int flags, int key);
    bool leave(IsamFileBlock* fb);
    bool leaveWith(IsamFileBlock* fb, bool ok);
    bool CreateFileBlockCore(
        const std::string& name, int32_t recLen, int nrOfKeys, const std::vector<IsamKeyDef>& keys);
    bool OpenFileBlockCore(
        IsamFileBlock*& fb, const std::string& name, bool readOnly, bool allReadOnly, bool net);
    bool FlushFileBlockCore(IsamFileBlock& fb);
    // Sets up the before-image journal of an open that asks for it; any other writable open
    // replays a journal a cut-off change left first.
    bool OpenJournal(IsamFileBlock& fb, bool journal);
    bool CloseFileBlockCore(IsamFileBlock*& fb);
    bool DeleteFileBlockFiles(const std::string& name);
    // Fails (10140) while an open of this or another process holds one of the block's files.
    bool FilesNotInUse(const std::string& name);
    bool ensureVarBuffer(IsamFileBlock& fb);

    IsamEnv m_env;
    IsamPageBuffers m_buffers;
    bool m_started = false;
    int m_netMode = 0;
    bool m_singleUser = true;
    std::vector<std::unique_ptr<IsamFileBlock>> m_blocks;
    std::vector<IsamFileBlock*> m_openList;
    std::vector<uint8_t> m_varBuf;
};

// The engine of the process.
IsamEngine& isamEngine();
