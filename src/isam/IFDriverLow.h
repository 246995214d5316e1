// The middle layer of an ISAM driver: registration, the record, key and navigation primitives,
// driver-level locking with its retry policy, and the open-file slots with lazy opening. Every
// primitive reports failures only by pushing them onto the active error stack; callers test
// MaxErrorClass.
#pragma once

#include "isam/IFbiDriver.h"

struct OpenDriverList;

class IFDriverLow : public IFbiDriver
{
public:
    static constexpr int32_t ValidSignature = 0x11915158;

    bool Init(IFDriverPtr aIFDAdresse, const IFDriverName& IDDriverName, const QByteArray& IDFileName,
        bool IDSave, bool IDNet, bool IDVarRec, bool IDCreateOnFail, uint16_t IDDatSLen, uint16_t IDNrOfKeys,
        void* IDWorkBuffer, uint16_t IDBufferSize, const IFDKeyBuilder& IDProcKeyBuild, uint16_t IDRetries);
    // Closes the file and unregisters; false (and the driver stays) when that failed.
    bool DestroyLow();

    // Sub-function frames and error pushing.
    uint16_t EnterSub(uint16_t code);
    void LeaveSub(uint16_t previous);
    void Push(int32_t ErrClass, int32_t Err, int32_t KeyNr, int32_t RefNr, int32_t SubNr);
    // The core's current error with its class.
    void PushCore(int32_t SubNr, int32_t KeyNr = 0, int32_t RefNr = 0, int32_t ErrClass = -1);
    bool DriverCheck(int32_t SubNr);
    // The driver's yes/no function, asked as a callback of the running call.
    bool askUser(IFDUserMsgType Msg);

    // Buffers.
    void RestoreWorkBuffer();
    bool CompareWorkSave() const;
    bool CompareSaveTemp() const;
    bool CompareWorkTemp() const;
    void CopyTempToSecBuffer();
    bool KeyChanged(uint16_t KeyNr);

    // Keys.
    void AddKeyPrim(uint16_t KeyNr, int32_t UserDatRef, const IFDKeyStr& UserKey);
    void DeleteKeyPrim(uint16_t KeyNr, int32_t UserDatRef, const IFDKeyStr& UserKey);
    void ChangeKeyPrim(uint16_t KeyNr, int32_t UserDatRef, const IFDKeyStr& OldKey, const IFDKeyStr& NewKey);
    void ClearKeyPrim(uint16_t KeyNr);
    void NextKeyPrim(uint16_t KeyNr, int32_t& UserDatRef, IFDKeyStr& UserKey);
    void PrevKeyPrim(uint16_t KeyNr, int32_t& UserDatRef, IFDKeyStr& UserKey);
    void SearchKeyPrim(uint16_t KeyNr, int32_t& UserDatRef, IFDKeyStr& UserKey);
    void FindKeyPrim(uint16_t KeyNr, int32_t& UserDatRef, IFDKeyStr& UserKey);
    void FindKeyAndRefPrim(
        uint16_t KeyNr, int32_t& UserDatRef, IFDKeyStr& UserKey, int32_t NotFoundSearchDirection);
    void SearchKeyAndRefPrim(uint16_t KeyNr, int32_t& UserDatRef, IFDKeyStr& UserKey);
    void NextDiffKeyPrim(uint16_t KeyNr, int32_t& UserDatRef, IFDKeyStr& UserKey);
    void PrevDiffKeyPrim(uint16_t KeyNr, int32_t& UserDatRef, IFDKeyStr& UserKey);
    void AddKeyPrimLock(uint16_t KeyNr, int32_t UserDatRef, const IFDKeyStr& UserKey);
    void DeleteKeyPrimLock(uint16_t KeyNr, int32_t UserDatRef, const IFDKeyStr& UserKey);
    void ChangeKeyPrimLock(
        uint16_t KeyNr, int32_t UserDatRef, const IFDKeyStr& OldKey, const IFDKeyStr& NewKey);
    void DeleteAllKeysPrimLock(uint16_t KeyNr);
    bool KeyExistsPrim(uint16_t KeyNr, int32_t UserDatRef, const IFDKeyStr& UserKey);
    bool SubKeyExistsPrim(uint16_t KeyNr, const IFDKeyStr& UserKey);
    int32_t CountKeysPrim(
        uint16_t KeyNr, const IFDKeyStr& LowKey, const IFDKeyStr& HighKey, int32_t MaxCount);

    // Reading.
    void GetRecAndSetKeyInfo(uint16_t KeyNr, int32_t RefNr, const IFDKeyStr& UserKey);
    void NextPrim(uint16_t KeyNr);
    void PrevPrim(uint16_t KeyNr);
    void SearchPrim(uint16_t KeyNr, const IFDKeyStr& UserKey);
    void FindPrim(uint16_t KeyNr, const IFDKeyStr& UserKey);
    void NextDiffPrim(uint16_t KeyNr, const IFDKeyStr& UserKey);
    void PrevDiffPrim(uint16_t KeyNr, const IFDKeyStr& UserKey);
    void FindKeyAndRefRecPrim(uint16_t KeyNr, int32_t UserDatRef, const IFDKeyStr& UserKey, int32_t NFSD);
    void SearchKeyAndRefRecPrim(uint16_t KeyNr, int32_t UserDatRef, const IFDKeyStr& UserKey);
    void FirstRecPrim(uint16_t KeyNr);
    void LastRecPrim(uint16_t KeyNr);

    // Sequential access by record number.
    void GetFirstSequRecPrim();
    void GetLastSequRecPrim();
    void GetPrevSequRecPrim();
    void GetNextSequRecPrim();
    void GetSequRecPrim(int32_t RefNr, int32_t NFSD);
    bool FindSequRecStartPrim(int32_t& FoundRecRef, int32_t NFSD, bool TryOtherDir);

    // Position.
    void SaveDriverStatusPrim(uint16_t KeyNr, DStat& DS);
    void RestoreDriverStatusPrim(DStat& DS, IFDStatusRestoreOption SR);

    // Changes.
    void SetAutoKeyPrim(uint16_t AutoKeyNr, int32_t* AutoKey);
    void CreateAKPrim(
        uint16_t KeyNr, const IFDKeyStr& MainLink, int32_t& AutoKey, int32_t InitValue, int32_t IncValue);
    void AddPrim();
    void ChangePrim();
    void DeletePrim(IFDPositions Position);

    // Counters.
    int32_t UsedRecsPrim();
    int32_t FreeRecsPrim();
    int32_t FileLenPrim();
    int32_t UsedKeysPrim(uint16_t KeyNr);

    // Locking.
    bool IsNet() const { return Net; }
    bool IsLocked();
    bool IsReadLocked();
    bool LockIsLeft();
    void SetExternLockData();
    void ResetExternLockData() { ExternLock = ExternReadLock = false; }
    int32_t LockFileBlockAndCheck();
    int32_t ReadLockFileBlockAndCheck();
    int32_t ResetLockStatus();
    void LockFBAndRec(bool LockFB, bool& FBLocked, int32_t LockRec, int32_t& RecLocked);
    void DepUnLockFBAndRec(bool& FBLocked, int32_t& RecLocked);
    bool RLFBInitSF(bool& RL, uint16_t& SF, uint16_t ActSF);
    void LeaveRLExitSub(bool ReadLocked, uint16_t SF);
    bool IsLockError() override;
    static bool ThisStationHoldsNoLock();

    // Open-file slots.
    bool FileIsClosedPrim() const { return FileBlockPtr == nullptr; }
    OpenDriverList* IsInOpenList() const;
    uint16_t HandlesNeeded() const;
    void OpenIFD(bool RelinkInProgress);
    void OpenFilePrim();
    void CloseFilePrim(OpenDriverList* SPtr);
    void CreateFilePrim();
    void DeleteFilePrim();
    void RebuildPrim();
    static void CloseAllFilesPrim();
    // Switches the open file to a read-only copy in memory; returns the network flag before the
    // switch. Writing calls are refused until WechselZuFile, which gives back that flag.
    bool WechselZuMem();
    void WechselZuFile(bool altnet, bool mitspeichern);
    static void CloseAllFileBlocks();

    // Relations between drivers. This driver is the dependent unless a name says master; every
    // failure is pushed (on this driver unless said otherwise).
    // The descriptor for master RDPtr; null (after pushing why) when RDPtr is no valid driver
    // or no relation to it exists.
    RelationDescRec* CheckAndFindRelationDescrInList(IFDriverPtr RDPtr);
    bool CheckRelationDriverInList(IFDriverPtr RDPtr) const;
    void SetRelationDriverPrim(IFDriverPtr ParRDPtr, uint16_t ParRelationAutoKeyNr, LinkTypePtr ParDerivedKey,
        uint16_t ParDerivedKeyNr, bool ParAutomaticLink);
    void RemoveRelationDriverPrim(IFDriverPtr RDPtr);
    void RemoveRelationDriverList() { RelationList.clear(); }
    // True when the automatic links of the registered drivers form a loop.
    static bool CheckDoubleLink();
    IFDriverPtr GetNextDependentDriverPrim(IFDriverPtr DDPtr);
    bool IsRelatedPrim(IFDriverPtr RDPtr);
    bool DriverIsRelationDriver() const;
    IFDriverPtr CutAutoRelationPrim(IFDriverPtr RDPtr);
    bool DerivedKeyExForAllDep() const;
    // Before a write: every master the link fields name must exist.
    bool CheckRelationKeyExistance();
    // Before a delete (called on the master): a driver holding a dependent record of the
    // current record, or null when there is none.
    IFDriverPtr DependentExistPrim();
    // After a read: the masters with automatic links, in a cascade through their own masters.
    void GetRelationData();
    void GetRelationToPrim(IFDriverPtr RDPtr, bool UseSecond);
    bool CheckLinkOkPrim(IFDriverPtr RDPtr, bool UseSecond);
    void GetDerivedKeyAndNrPrim(IFDriverPtr RDPtr, IFDKeyStr& KeyStr, uint16_t& KeyNr);
    static int32_t LinkValue(LinkTypePtr field);

    std::vector<RelationDescRec> RelationList; // one per master, in the order defined

    int32_t Signature = 0;
    bool ExternLock = false;
    bool ExternReadLock = false;
    bool CreateOnFail = false;
    uint16_t ActiveKeyNr = 0;
    IFDKeyStr LastUserKey;
    int32_t LastKeyRef = 0;
    bool WorkBufferAllocated = false;
    bool ActBuffersOnDataChange = true;
    bool CheckRelations = false;
    bool CheckDepExOnDelete = false;
    bool FlushAfterWrite = false;
    uint8_t* SecondaryLinkBuffer = nullptr;
    uint16_t SecondaryLinkLen = 0;
    BufferCompareFunc ProcCompBuffers = nullptr;
    bool LinkFlag = false;
    LastLinkResult LastLinkOp = LinkUnDef;
    IFDriverPtr IFDAdresse = nullptr;

protected:
    bool compare(const uint8_t* a, uint16_t la, const uint8_t* b, uint16_t lb) const;
    void changeKeysBack(uint16_t counted);
    void endChange(bool& FBLocked, int32_t& RecLocked);
};
