// Base of every ISAM driver object: the definition of one table's file block (name, record
// length, keys), the three record buffers records travel through, and thin wrappers around the
// engine core's calls that repeat a call while the retry policy asks for it and return the
// error class of the outcome (0 success, 1 mild, 2 lock, above 2 severe). The layers above
// never call the core directly.
#pragma once

#include "isam/IFDTypes.h"

#include <QByteArray>
#include <cstdint>
#include <functional>
#include <vector>

struct IsamFileBlock;

// Attempts made by the current wrapper call; the retry policy counts it up.
inline uint16_t LockRetryCount = 0;
// Milliseconds that scale the wait between attempts.
inline int32_t LockWaitBase = 30;
// The engine core's version text the file manager expects.
const char* EngineVersion();
// Waits a random 1 .. 3 × base ms for Percent ≥ 0, else 1 .. base ms.
void LockWait(int32_t Percent);
// The longest wait LockWait may choose now (for tests of its range).
int32_t LockWaitMaximum(int32_t Percent);
// Replaces the sleep between attempts while set (tests install one that only records).
std::function<void(int32_t ms)>& LockWaitSleeper();

class IFbiDriver
{
public:
    IFbiDriver() = default;
    virtual ~IFbiDriver() = default;
    IFbiDriver(const IFbiDriver&) = delete;
    IFbiDriver& operator=(const IFbiDriver&) = delete;

    // Test seam: called before every attempt of a wrapper; a non-zero result is taken as the
    // core's error of that attempt instead of calling the core (another station's lock, say).
    static std::function<int32_t(IFbiDriver&)>& BiFault();

    virtual bool IsLockError() = 0;
    virtual IFDKeyStr BuildKey(const void* DatS, uint16_t KeyNr);
    virtual void biRebuild();

    // Retrying wrappers; the result is the error class.
    void biFlushBuffer();
    int32_t biFileLen(int32_t& FL);
    int32_t biFindKey(uint16_t KeyNr, int32_t& UserDatRef, IFDKeyStr& UserKey);
    int32_t biSearchKey(uint16_t KeyNr, int32_t& UserDatRef, IFDKeyStr& UserKey);
    int32_t biFindKeyAndRef(
        uint16_t KeyNr, int32_t& UserDatRef, IFDKeyStr& UserKey, int32_t NotFoundSearchDirection);
    int32_t biSearchKeyAndRef(uint16_t KeyNr, int32_t& UserDatRef, IFDKeyStr& UserKey);
    int32_t biNextKey(uint16_t KeyNr, int32_t& UserDatRef, IFDKeyStr& UserKey);
    int32_t biPrevKey(uint16_t KeyNr, int32_t& UserDatRef, IFDKeyStr& UserKey);
    int32_t biNextDiffKey(uint16_t KeyNr, int32_t& UserDatRef, IFDKeyStr& UserKey);
    int32_t biPrevDiffKey(uint16_t KeyNr, int32_t& UserDatRef, IFDKeyStr& UserKey);
    int32_t biClearKey(uint16_t KeyNr);
    int32_t biAddKey(uint16_t KeyNr, int32_t UserDatRef, const IFDKeyStr& UserKey);
    int32_t biDeleteKey(uint16_t KeyNr, int32_t UserDatRef, const IFDKeyStr& UserKey);
    int32_t biDeleteAllKeys(uint16_t KeyNr);
    int32_t biUsedRecs(int32_t& UR);
    int32_t biFreeRecs(int32_t& FR);
    int32_t biUsedKeys(int32_t& UK, uint16_t KeyNr);
    int32_t biKeyExists(uint16_t KeyNr, int32_t UserDatRef, const IFDKeyStr& UserKey, bool& Found);
    int32_t biGetApprRelPos(
        uint16_t KeyNr, uint16_t& RelPos, uint16_t Scale, const IFDKeyStr& UserKey, int32_t UserDatRef);
    int32_t biGetApprKeyAndRef(
        uint16_t KeyNr, uint16_t RelPos, uint16_t Scale, IFDKeyStr& UserKey, int32_t& UserDatRef);
    int32_t biCloseFileBlock();
    int32_t biDeleteFileBlock();
    int32_t biCreateFileBlock();
    int32_t biLockFileBlock();
    int32_t biReadLockFileBlock();
    int32_t biLockRec(int32_t Rec);
    int32_t biOpenFileBlock();

    // Single attempts.
    int32_t biUnLockFileBlock();
    int32_t biUnLockRec(int32_t Rec);
    int32_t biUnLockAllRecs();
    bool biRecIsLocked(int32_t Rec, bool Peek);
    bool biaRecIsLocked(bool Peek);
    bool biFileBlockIsLocked(bool Peek);
    bool biFileBlockIsReadLocked(bool Peek);
    int32_t biMinimumDatKeys(int32_t Space, bool Peek);
    int32_t biKeyRecordSize(bool Peek);
    int32_t biDatRecordSize(bool Peek);
    uint16_t biGetInternalDialogID();

    // Records and buffers.
    int32_t biGetRec(int32_t RefNr);
    int32_t hbiGetRec(int32_t RefNr);
    int32_t biAddRec();
    int32_t biPutRec();
    int32_t biDeleteRec();
    int32_t hbiDeleteRec();
    int32_t hbiAddKey(uint16_t KeyNr);
    int32_t hbiDeleteKey(uint16_t KeyNr);
    int32_t biSubKeyExists(uint16_t KeyNr, const IFDKeyStr& UserKey, bool& Found);
    int32_t CheckIFDriver() const;
    // Sets the refusal of a writing call in memory mode; false outside memory mode.
    bool RefusedInMemory();
    void CopyTempBuffer();
    void SaveWorkBuffer();
    void ResetUserWorkLen();
    int32_t iGetStartingLongInt(int32_t RefNr, int32_t& Buf);
    bool iThisRecIsValid(int32_t NRef);
    bool iFindNextValidRec(int32_t& NRef);
    bool iFindPrevValidRec(int32_t& PRef);
    void iStartReXUserProc();
    void iStopReXUserProc();

    // The key list handed to the core: (length, duplicates) of each defined index.
    std::vector<std::pair<uint8_t, bool>> keyList() const;

    IsamFileBlock* FileBlockPtr = nullptr;
    QByteArray FileName;
    IFDriverName DriverName;
    bool Save = false;
    bool Net = false;
    bool ReadOnly = false;
    bool AllReadOnly = false;
    bool VarRec = false;
    uint16_t DatSLen = 0;
    uint16_t NrOfKeys = 0;
    std::vector<KeyDescriptorDef> KeyDescr; // index i-1 for key i
    uint8_t* WorkBuffer = nullptr;
    uint8_t* TempBuffer = nullptr;
    uint8_t* SaveBuffer = nullptr;
    uint16_t BufferSize = 0;
    int32_t WorkRefNr = -1;
    int32_t TempRefNr = -1;
    int32_t SaveRefNr = -1;
    uint16_t ReadWorkLen = 65520;
    uint16_t WriteWorkLen = 0;
    uint16_t WorkLen = 0;
    uint16_t TempLen = 0;
    uint16_t SaveLen = 0;
    FuncUserYesNo FuncYesNoRequest = nullptr;
    IFDKeyBuilder UserBuildKey;
    ReXUserProc ProcReXUser = nullptr;
    uint16_t Retries = 0;
    bool MitMem = false;
    // Set during a secondary master read: a read then stays in the temp buffer.
    bool SecondaryReadFlag = false;

protected:
    // Runs one core call with retries; lockForm leaves the call an eighth of the attempts.
    template <typename Op> int32_t retry(Op op, bool lockForm = false);
    bool attempt();

    std::vector<uint8_t> m_ownWork, m_temp, m_save;
};
