// One ISAM table (data file with its index file) as the program sees it. Every operation runs
// inside the call protocol: it announces itself to the error stack with its function code,
// checks the driver, opens the file lazily, does its work through the primitives and then
// either returns quietly (the caller reads MaxErrorClass and the stack) or, for an error of
// class above 2, throws EDBError. Callers above the table layer never see that exception.
#pragma once

#include "isam/DebugStack.h"
#include "isam/IFDriverLow.h"
#include "isam/IsamStatus.h"

class IFDriver : public IFDriverLow
{
public:
    IFDriver() = default;
    ~IFDriver() override;

    // Users sharing this driver beside its owner; the driver is destroyed only at 0.
    uint16_t ifdAnzahl = 0;

    // Repairs a half-replaced file, completes the file name and registers the driver. The file
    // is opened by the first call that needs it.
    bool InitEMS(IFDriverPtr aIFDAdresse, const IFDriverName& IDDriverName, const QByteArray& IDFileName,
        bool IDSave, bool IDNet, bool IDVarRec, bool IDCreateOnFail, uint16_t IDDatSLen, uint16_t IDNrOfKeys,
        void* IDWorkBuffer, uint16_t IDBufferSize, const IFDKeyBuilder& IDProcKeyBuild, uint16_t IDRetries);
    bool Init(IFDriverPtr aIFDAdresse, const IFDriverName& IDDriverName, const QByteArray& IDFileName,
        bool IDSave, bool IDNet, bool IDVarRec, bool IDCreateOnFail, uint16_t IDDatSLen, uint16_t IDNrOfKeys,
        void* IDWorkBuffer, uint16_t IDBufferSize, const IFDKeyBuilder& IDProcKeyBuild, uint16_t IDRetries);
    // Closes the file, unregisters the driver, frees it and clears its holder. When closing
    // fails the driver stays registered and EDBError is thrown.
    void Destroy();

    // Settings (class 1).
    void IFDDefineKey(uint16_t PKeyNr, uint16_t PKeyLen, bool PAllowDupKey);
    void IFDSetKeyName(uint16_t PKeyNr, const QByteArray& PKeyName);
    QByteArray IFDGetKeyName(uint16_t PKeyNr);
    void IFDSetAutoKey(uint16_t AutoKeyNr, int32_t* AutoKey);
    void IFDSetAutoValues(uint16_t AutoKeyNr, int32_t InitValue, int32_t IncValue);
    void IFDSetUserCompare(BufferCompareFunc ProcCompare);
    void IFDResetUserCompare();
    void IFDSetRetries(uint16_t NrOfRetries);
    void IFDSetLockRetries(uint16_t IDNrRetries, FuncUserYesNo IDUserAnswer);
    void IFDGetLockRetries(uint16_t& IDNrRetries, FuncUserYesNo& IDUserAnswer);
    void IFDSetReadOnlyMode(bool IDReadOnly, bool IDAllReadOnly);
    void IFDSetActBuffersOnDataChange(bool Act);
    bool IFDGetActBuffersOnDataChange();
    void IFDSetFlushAfterWrite_(bool FlushMode);
    bool IFDGetFlushAfterWrite_();
    void IFDSetWriteWorkLen(uint16_t Len);
    void IFDSetReadWorkLen(uint16_t Len);
    uint16_t IFDGetWorkLen();
    uint16_t IFDGetTempLen();
    uint16_t IFDGetSaveLen();
    int32_t IFDGetWorkRefNr();
    void* IFDGetWorkBufferAddress();
    void* IFDGetTempBufferAddress();
    void* IFDGetSaveBufferAddress();
    IFDriverName IFDGetDriverName();
    IFDKeyStr IFDGetLastUserKey();
    int32_t IFDGetLastKeyRef();
    IFDKeyStr IFDBuildKeyWithNumber(uint16_t KeyNr);
    void IFDRestoreWorkBuffer();
    void IFDClearWorkBuffer();
    void IFDClearWorkBufferUnused();
    void IFDSetActiveKeyNr(uint16_t KeyNr);
    uint16_t IFDGetActiveKeyNr();
    void IFDSetReXUserProc(ReXUserProc IDReXUserProc);
    void IFDNoReXUserProc();
    void IFDSaveDriverStatus(uint16_t KeyNr, DStat& DS);
    void IFDCreateFile();
    void IFDRebuildIndex();
    void IFDCloseFile();
    void IFDDeleteFile();

    // File operations (class 2).
    void IFDLockRec(int32_t Rec);
    void IFDUnlockRec(int32_t Rec);
    void IFDUnLockAllRecs();
    void IFDLockFileBlock();
    void IFDReadLockFileBlock();
    void IFDUnLockFileBlock();
    void IFDOpenFile();
    int32_t IFDMinimumDatKeys(int32_t Space);
    int32_t IFDKeyRecordSize();
    int32_t IFDDatRecordSize();
    uint16_t IFDGetInternalDialogID();

    // Key operations (class 3).
    void IFDAddKey(uint16_t KeyNr, int32_t UserDatRef, const IFDKeyStr& UserKey);
    void IFDDeleteKey(uint16_t KeyNr, int32_t UserDatRef, const IFDKeyStr& UserKey);
    void IFDChangeKey(uint16_t KeyNr, int32_t UserDatRef, const IFDKeyStr& OldKey, const IFDKeyStr& NewKey);
    void IFDDeleteAllKeys(uint16_t KeyNr);
    void IFDCreateAutoKey(
        uint16_t KeyNr, const IFDKeyStr& MainLink, int32_t& AutoKey, int32_t InitValue, int32_t IncValue);
    bool IFDKeyExists(uint16_t KeyNr, int32_t UserDatRef, const IFDKeyStr& UserKey);
    bool IFDSubKeyExists(uint16_t KeyNr, const IFDKeyStr& UserKey);
    void IFDClearKey(uint16_t KeyNr);
    void IFDNextKey(uint16_t KeyNr, int32_t& UserDatRef, IFDKeyStr& UserKey);
    void IFDPrevKey(uint16_t KeyNr, int32_t& UserDatRef, IFDKeyStr& UserKey);
    void IFDSearchKey(uint16_t KeyNr, int32_t& UserDatRef, IFDKeyStr& UserKey);
    void IFDSearchKeyandRef(uint16_t KeyNr, int32_t& UserDatRef, IFDKeyStr& UserKey);
    void IFDNextDiffKey(uint16_t KeyNr, int32_t& UserDatRef, IFDKeyStr& UserKey);
    void IFDPrevDiffKey(uint16_t KeyNr, int32_t& UserDatRef, IFDKeyStr& UserKey);
    void IFDFindKey(uint16_t KeyNr, int32_t& UserDatRef, const IFDKeyStr& UserKey);
    void IFDFindKeyandRef(
        uint16_t KeyNr, int32_t& UserDatRef, IFDKeyStr& UserKey, int32_t NotFoundSearchDirection);
    int32_t IFDCountKeys(uint16_t KeyNr, const IFDKeyStr& LowKey, const IFDKeyStr& HighKey, int32_t MaxCount);
    int32_t IFDUsedRecs();
    int32_t IFDFreeRecs();
    int32_t IFDFileLen();
    int32_t IFDUsedKeys(uint16_t KeyNr);
    void IFDGetApprRelPos(
        uint16_t KeyNr, uint16_t& RelPos, uint16_t Scale, const IFDKeyStr& UserKey, int32_t UserDatRef);
    void IFDGetApprKeyAndRef(
        uint16_t KeyNr, uint16_t RelPos, uint16_t Scale, IFDKeyStr& UserKey, int32_t& UserDatRef);

    // Record operations (class 4).
    void IFDAddRec();
    void IFDChangeRec();
    void IFDDeleteRec(IFDPositions Position);
    void IFDGetRecByRefNr(int32_t RefNr);
    void IFDNextRec(uint16_t KeyNr);
    void IFDPrevRec(uint16_t KeyNr);
    void IFDSearchRec(uint16_t KeyNr, const IFDKeyStr& UserKey);
    void IFDFindRec(uint16_t KeyNr, const IFDKeyStr& UserKey);
    void IFDFindKeyAndRefRec(
        uint16_t KeyNr, int32_t UserRef, const IFDKeyStr& UserKey, int32_t NotFoundSearchDirection);
    void IFDSearchKeyAndRefRec(uint16_t KeyNr, int32_t UserRef, const IFDKeyStr& UserKey);
    void IFDNextDiffRec(uint16_t KeyNr, const IFDKeyStr& UserKey);
    void IFDPrevDiffRec(uint16_t KeyNr, const IFDKeyStr& UserKey);
    void IFDFirstRec(uint16_t KeyNr);
    void IFDLastRec(uint16_t KeyNr);
    void IFDGetFirstSequRec();
    void IFDGetLastSequRec();
    void IFDGetPrevSequRec();
    void IFDGetNextSequRec();
    void IFDGetSequRec(int32_t RefNr, int32_t NFSD);
    void IFDRestoreDriverStatus(DStat& DS, IFDStatusRestoreOption SR);

    // Relations between drivers (settings class unless noted). Called on the dependent unless
    // said otherwise; the link fields must lie in this driver's work buffer.
    void IFDSetCheckRelations(bool Check);
    bool IFDGetCheckRelations();
    // Switching on requires a derived index in every relation that has this driver as master.
    void IFDSetCheckDepExOnDelete(bool Check);
    bool IFDGetCheckDepExOnDelete();
    void IFDSetRelationDriver(IFDriverPtr RelationDPtr, uint16_t RelationAutoKeyNr, LinkTypePtr DerivedKey,
        uint16_t DerivedKeyNr, bool AutomaticLink);
    void IFDRemoveRelationDriver(IFDriverPtr RelationDPtr);
    void IFDSetSecondaryRelation(
        IFDriverPtr RelationDPtr, LinkTypePtr ISecondaryLink, uint16_t ISecDerivedKeyNr);
    void IFDSetRelationDriverLinkOption(IFDriverPtr RelationDPtr, bool DoLink);
    bool IFDGetRelationDriverLinkOption(IFDriverPtr RelationDPtr);
    void IFDSetLinkOptionByte(IFDriverPtr RelationDPtr, uint8_t Option);
    uint8_t IFDGetLinkOptionByte(IFDriverPtr RelationDPtr);
    void IFDGetRelationDescrRec(IFDriverPtr RelationDPtr, RelationDescRec& RelDRec);
    uint16_t IFDGetRelationKeyNr(IFDriverPtr RelationDPtr);
    uint16_t IFDGetDerivedKeyNr(IFDriverPtr RelationDPtr);
    // The key that finds this driver's dependents of the master's current record.
    void IFDGetDerivedKeyAndNr(IFDriverPtr RelationDPtr, IFDKeyStr& KeyStr, uint16_t& KeyNr);
    IFDriverPtr IFDGetNextRelationDriver(IFDriverPtr RelationDPtr);
    // Called on the master: the next driver after DependentDPtr that has it as a master.
    IFDriverPtr IFDGetNextDependentDriver(IFDriverPtr DependentDPtr);
    bool IFDIsRelated(IFDriverPtr RelationDPtr);
    bool IFDIsRootDriver();
    IFDriverPtr IFDCutAutoRelation(IFDriverPtr RelationDPtr);
    bool IFDCheckLinkOk(IFDriverPtr RelationDPtr, bool UseSecond);
    // Called on the master: how its record was read after the last record call.
    LastLinkResult IFDGetLastLinkOp();
    // Called on the master; a buffer set here must hold a whole record of the master.
    void* IFDGetSecondaryLinkBuffer();
    void IFDSetSecondaryLinkBuffer(void* Buffer);
    void IFDResetSecondaryLinkBuffer();
    uint16_t IFDGetSecondaryLinkLen();
    // Called on the master: a driver holding a dependent record of the current record.
    IFDriverPtr IFDDependentExist();
    // Record class: the masters of the current record, read now.
    void IFDGetRelations();
    void IFDGetRelationTo(IFDriverPtr RelationDPtr, bool UseSecond);

private:
    struct Frame
    {
        bool nested = false;
    };
    Frame InitFunction(uint16_t ActFunc);
    void ExitFunction(bool LinkReq, const Frame& f);
    template <typename F> void run(uint16_t code, bool link, F work);
    template <typename R, typename F> R run(uint16_t code, bool link, R neutral, F work);
    bool keyInRange(uint16_t KeyNr, int32_t sub);
};
