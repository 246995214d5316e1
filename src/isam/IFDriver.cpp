#include "isam/IFDriver.h"

#include "base/GlobStartVerzeichnis.h"
#include "isam/EDBError.h"
#include "isam/IFDFileManager.h"
#include "isam/IsamEngine.h"
#include "platform/FileLookup.h"

#include <QFile>
#include <QFileInfo>
#include <cstring>

namespace {

bool ifdBytesEqual(const void* a, const void* b, uint16_t len)
{
    return std::memcmp(a, b, len) == 0;
}

// A ".DAT" left empty beside an ".ALT" copy is the trace of an interrupted replacement: the
// copy becomes the data file again and its index is rebuilt when the file is next opened.
void repairHalfReplaced(const QByteArray& fileName)
{
    QString base = QString::fromLocal8Bit(fileName);
    const qsizetype dat = base.indexOf(QLatin1String(".DAT"));
    if (dat >= 0)
        base.truncate(dat);
    const QFileInfo info(base);
    const QString folder = info.path() + u'/';
    const QString datFile = FileLookup::findCaseInsensitive(folder, info.fileName() + QStringLiteral(".DAT"));
    if (datFile.isEmpty() || QFileInfo(datFile).size() != 0)
        return;
    QFile::remove(datFile);
    const QString alt = FileLookup::findCaseInsensitive(folder, info.fileName() + QStringLiteral(".ALT"));
    if (alt.isEmpty())
        return;
    QFile::rename(alt, folder + info.fileName() + QStringLiteral(".DAT"));
    const QString ix = FileLookup::findCaseInsensitive(folder, info.fileName() + QStringLiteral(".IX"));
    if (!ix.isEmpty())
        QFile::remove(ix);
}

} // namespace

IFDriver::~IFDriver()
{
    // A driver freed without Destroy must not stay on the lists.
    if (Signature == ValidSignature) {
        auto& l = IFDState().Drivers;
        l.erase(std::remove(l.begin(), l.end(), this), l.end());
        if (OpenDriverList* s = IsInOpenList()) {
            if (FileBlockPtr)
                biCloseFileBlock();
            IFDState().HandlesInUse -= s->UsedHandles;
            s->UsedHandles = 0;
            s->DPtr_ = nullptr;
        }
        Signature = 0;
    }
}

// ---- Call protocol -----------------------------------------------------------------------

IFDriver::Frame IFDriver::InitFunction(uint16_t ActFunc)
{
    IFDFileManagerState& st = IFDState();
    DebugStack& ds = ActiveDebugStack();
    Frame f;
    f.nested = st.FunctionActive;
    if (f.nested) {
        // A call from inside a callback of another call: it is refused on a clean stack of its
        // own, which its caller reads; the outer call's state comes back with the callback.
        saveOuterCallState();
    }
    ds.SetSubFunction(0);
    ds.SetActiveFunction(ActFunc);
    ds.InitErrorEnv();
    ds.SetInitialDriver(IFDAdresse);
    ExternLock = ExternReadLock = false;
    if (f.nested) {
        ds.PushError(IFDAdresse, -1, 28770, 0, 0, 1);
        return f;
    }
    st.FunctionActive = true;
    switch (ActFunc >> 12) {
    case 1:
        DriverCheck(2);
        break;
    case 2:
        if (DriverCheck(3) && MaxErrorClass == 0)
            OpenIFD(false);
        break;
    case 3:
        if (DriverCheck(4)) {
            SetExternLockData();
            OpenIFD(false);
        }
        break;
    case 4:
        if (DriverCheck(5)) {
            SetExternLockData();
            OpenIFD(false);
        }
        for (IFDriver* d : st.Drivers)
            d->LastLinkOp = LinkUnDef;
        st.WorstLinkOp = 0;
        break;
    default:
        break;
    }
    if (TraceCalls)
        ds.CallTrace(InitF, IFDAdresse);
    return f;
}

void IFDriver::ExitFunction(bool LinkReq, const Frame& f)
{
    IFDFileManagerState& st = IFDState();
    DebugStack& ds = ActiveDebugStack();
    if (TraceCalls)
        ds.CallTrace(ExitF, IFDAdresse);
    if (Signature == ValidSignature)
        ExternLock = ExternReadLock = false;
    if (f.nested)
        return; // the outer call is still running
    // A new current record: its masters with automatic links are read now. Their mild
    // failures do not fail the call; each master's IFDGetLastLinkOp tells them.
    if (MaxErrorClass == 0 && LinkReq && st.AutomaticLinksOn && Signature == ValidSignature)
        GetRelationData();
    if (MaxErrorClass > 2 && st.RaiseOnSevereError) {
        const uint8_t i = ds.GetMaxErrorIndex();
        QByteArray nr;
        if (i > 0) {
            ErrorEntry e;
            ds.GetErrorEntry(i, e);
            nr = QByteArray::number(ShownErrorNumber(e.Error));
        }
        ds.ResetInitialDriver();
        ds.SetActiveFunction(0);
        st.FunctionActive = false;
        throw EDBError(MaxErrorClass, nr, DriverName);
    }
    ds.ResetInitialDriver();
    ds.SetActiveFunction(0);
    st.FunctionActive = false;
}

template <typename F> void IFDriver::run(uint16_t code, bool link, F work)
{
    const Frame f = InitFunction(code);
    if (MaxErrorClass == 0)
        work();
    ExitFunction(link, f);
}

template <typename R, typename F> R IFDriver::run(uint16_t code, bool link, R neutral, F work)
{
    const Frame f = InitFunction(code);
    R r = neutral;
    if (MaxErrorClass == 0)
        r = work();
    ExitFunction(link, f);
    return r;
}

bool IFDriver::keyInRange(uint16_t KeyNr, int32_t sub)
{
    if (KeyNr >= 1 && KeyNr <= NrOfKeys)
        return true;
    Push(-1, 28709, KeyNr, 0, sub);
    return false;
}

// ---- Life --------------------------------------------------------------------------------

bool IFDriver::InitEMS(IFDriverPtr aIFDAdresse, const IFDriverName& IDDriverName,
    const QByteArray& IDFileName, bool IDSave, bool IDNet, bool IDVarRec, bool IDCreateOnFail,
    uint16_t IDDatSLen, uint16_t IDNrOfKeys, void* IDWorkBuffer, uint16_t IDBufferSize,
    const IFDKeyBuilder& IDProcKeyBuild, uint16_t IDRetries)
{
    repairHalfReplaced(IDFileName);
    QByteArray name = IDFileName;
    if (!name.startsWith('/'))
        name = GlobStartVerzeichnis.toLocal8Bit() + name;
    return Init(aIFDAdresse, IDDriverName, name, IDSave, IDNet, IDVarRec, IDCreateOnFail, IDDatSLen,
        IDNrOfKeys, IDWorkBuffer, IDBufferSize, IDProcKeyBuild, IDRetries);
}

bool IFDriver::Init(IFDriverPtr aIFDAdresse, const IFDriverName& IDDriverName, const QByteArray& IDFileName,
    bool IDSave, bool IDNet, bool IDVarRec, bool IDCreateOnFail, uint16_t IDDatSLen, uint16_t IDNrOfKeys,
    void* IDWorkBuffer, uint16_t IDBufferSize, const IFDKeyBuilder& IDProcKeyBuild, uint16_t IDRetries)
{
    ifdAnzahl = 0;
    IFDAdresse = aIFDAdresse;
    return run(0x0027, false, false, [&] {
        return IFDriverLow::Init(aIFDAdresse, IDDriverName, IDFileName, IDSave, IDNet, IDVarRec,
            IDCreateOnFail, IDDatSLen, IDNrOfKeys, IDWorkBuffer, IDBufferSize, IDProcKeyBuild, IDRetries);
    });
}

void IFDriver::Destroy()
{
    const bool done = run(0x1028, false, false, [&] { return DestroyLow(); });
    if (!done)
        return;
    IFDriverPtr holder = IFDAdresse;
    if (holder && *holder == this)
        *holder = nullptr;
    delete this;
}

// ---- Settings ----------------------------------------------------------------------------

void IFDriver::IFDDefineKey(uint16_t PKeyNr, uint16_t PKeyLen, bool PAllowDupKey)
{
    run(0x1029, false, [&] {
        if (!keyInRange(PKeyNr, 1))
            return;
        if (PKeyLen > IFDMaxKeyLen)
            return Push(-1, 28685, PKeyNr, 0, 2);
        if (PKeyLen == 0)
            return Push(-1, 28717, PKeyNr, 0, 2);
        KeyDescriptorDef& k = KeyDescr[PKeyNr - 1];
        k = KeyDescriptorDef {};
        k.Initialized = true;
        k.KeyLen = uint8_t(PKeyLen);
        k.AllowDupKey = PAllowDupKey;
    });
}

void IFDriver::IFDSetKeyName(uint16_t PKeyNr, const QByteArray& PKeyName)
{
    run(0x1087, false, [&] {
        if (keyInRange(PKeyNr, 1))
            KeyDescr[PKeyNr - 1].KeyName = PKeyName;
    });
}

QByteArray IFDriver::IFDGetKeyName(uint16_t PKeyNr)
{
    return run(0x1088, false, QByteArray(),
        [&] { return keyInRange(PKeyNr, 1) ? KeyDescr[PKeyNr - 1].KeyName : QByteArray(); });
}

void IFDriver::IFDSetAutoKey(uint16_t AutoKeyNr, int32_t* AutoKey)
{
    run(0x102A, false, [&] {
        const uint16_t prev = EnterSub(0xC4);
        SetAutoKeyPrim(AutoKeyNr, AutoKey);
        LeaveSub(prev);
    });
}

void IFDriver::IFDSetAutoValues(uint16_t AutoKeyNr, int32_t InitValue, int32_t IncValue)
{
    run(0x105B, false, [&] {
        if (AutoKeyNr < 1 || AutoKeyNr > NrOfKeys || !KeyDescr[AutoKeyNr - 1].Initialized)
            return Push(-1, 28709, AutoKeyNr, 0, 1);
        KeyDescriptorDef& k = KeyDescr[AutoKeyNr - 1];
        if (!k.AutoKey)
            return Push(-1, 28745, AutoKeyNr, 0, 2);
        if (InitValue <= 0)
            return Push(-1, 28746, AutoKeyNr, 0, 3);
        if (IncValue <= 0)
            return Push(-1, 28747, AutoKeyNr, 0, 4);
        k.Initial = InitValue;
        k.Increment = IncValue;
    });
}

void IFDriver::IFDSetUserCompare(BufferCompareFunc ProcCompare)
{
    run(0x102D, false, [&] { ProcCompBuffers = ProcCompare ? ProcCompare : &ifdBytesEqual; });
}

void IFDriver::IFDResetUserCompare()
{
    run(0x102E, false, [&] { ProcCompBuffers = &ifdBytesEqual; });
}

void IFDriver::IFDSetRetries(uint16_t NrOfRetries)
{
    run(0x102F, false, [&] { Retries = NrOfRetries; });
}

void IFDriver::IFDSetLockRetries(uint16_t IDNrRetries, FuncUserYesNo IDUserAnswer)
{
    run(0x1049, false, [&] {
        FuncYesNoRequest = IDUserAnswer ? IDUserAnswer : &NoUserAnswer;
        Retries = IDNrRetries;
    });
}

void IFDriver::IFDGetLockRetries(uint16_t& IDNrRetries, FuncUserYesNo& IDUserAnswer)
{
    run(0x104A, false, [&] {
        IDNrRetries = Retries;
        IDUserAnswer = FuncYesNoRequest;
    });
}

void IFDriver::IFDSetReadOnlyMode(bool IDReadOnly, bool IDAllReadOnly)
{
    run(0x107F, false, [&] {
        if (LockIsLeft())
            return Push(-1, 28765, 0, 0, 1);
        CloseFilePrim(nullptr);
        if (MaxErrorClass == 0) {
            AllReadOnly = IDAllReadOnly;
            ReadOnly = IDReadOnly || IDAllReadOnly;
        }
    });
}

void IFDriver::IFDSetActBuffersOnDataChange(bool Act)
{
    run(0x1069, false, [&] { ActBuffersOnDataChange = Act; });
}

bool IFDriver::IFDGetActBuffersOnDataChange()
{
    return run(0x106A, false, false, [&] { return ActBuffersOnDataChange; });
}

void IFDriver::IFDSetFlushAfterWrite_(bool FlushMode)
{
    run(0x106C, false, [&] { FlushAfterWrite = FlushMode; });
}

bool IFDriver::IFDGetFlushAfterWrite_()
{
    return run(0x106D, false, false, [&] { return FlushAfterWrite; });
}

void IFDriver::IFDSetWriteWorkLen(uint16_t Len)
{
    run(0x1033, false, [&] {
        if (!VarRec)
            return;
        if (Len > BufferSize)
            return Push(-1, 28716, 0, 0, 1);
        if (Len <= 4)
            return Push(-1, 28740, 0, 0, 2);
        WriteWorkLen = WorkLen = Len;
    });
}

void IFDriver::IFDSetReadWorkLen(uint16_t Len)
{
    run(0x104B, false, [&] {
        if (!VarRec)
            return;
        if (Len < 4)
            return Push(-1, 28739, 0, 0, 1);
        ReadWorkLen = Len;
    });
}

uint16_t IFDriver::IFDGetWorkLen()
{
    return run(0x1032, false, uint16_t(0), [&] { return WorkLen; });
}

uint16_t IFDriver::IFDGetTempLen()
{
    return run(0x104D, false, uint16_t(0), [&] { return TempLen; });
}

uint16_t IFDriver::IFDGetSaveLen()
{
    return run(0x105D, false, uint16_t(0), [&] { return SaveLen; });
}

int32_t IFDriver::IFDGetWorkRefNr()
{
    return run(0x103E, false, int32_t(-1), [&] { return WorkRefNr; });
}

void* IFDriver::IFDGetWorkBufferAddress()
{
    return run(0x105A, false, static_cast<void*>(nullptr), [&] { return static_cast<void*>(WorkBuffer); });
}

void* IFDriver::IFDGetTempBufferAddress()
{
    return run(0x103D, false, static_cast<void*>(nullptr), [&] { return static_cast<void*>(TempBuffer); });
}

void* IFDriver::IFDGetSaveBufferAddress()
{
    return run(0x105C, false, static_cast<void*>(nullptr), [&] { return static_cast<void*>(SaveBuffer); });
}

IFDriverName IFDriver::IFDGetDriverName()
{
    return run(0x1064, false, IFDriverName(), [&] { return DriverName; });
}

IFDKeyStr IFDriver::IFDGetLastUserKey()
{
    return run(0x1030, false, IFDKeyStr(), [&] { return LastKeyRef > 0 ? LastUserKey : IFDKeyStr(); });
}

int32_t IFDriver::IFDGetLastKeyRef()
{
    return run(0x1031, false, int32_t(0), [&] { return LastKeyRef; });
}

IFDKeyStr IFDriver::IFDBuildKeyWithNumber(uint16_t KeyNr)
{
    return run(0x103F, false, IFDKeyStr(), [&] { return BuildKey(WorkBuffer, KeyNr); });
}

void IFDriver::IFDRestoreWorkBuffer()
{
    run(0x1038, false, [&] { RestoreWorkBuffer(); });
}

void IFDriver::IFDClearWorkBuffer()
{
    run(0x1034, false, [&] { std::memset(WorkBuffer, 0, BufferSize); });
}

void IFDriver::IFDClearWorkBufferUnused()
{
    run(0x1035, false, [&] {
        if (WorkLen < BufferSize)
            std::memset(WorkBuffer + WorkLen, 0, size_t(BufferSize - WorkLen));
    });
}

void IFDriver::IFDSetActiveKeyNr(uint16_t KeyNr)
{
    run(0x1068, false, [&] {
        if (KeyNr > NrOfKeys)
            return Push(-1, 28709, KeyNr, 0, 1);
        ActiveKeyNr = KeyNr;
        LastUserKey.clear();
        LastKeyRef = 0;
    });
}

uint16_t IFDriver::IFDGetActiveKeyNr()
{
    return run(0x1076, false, uint16_t(0), [&] { return ActiveKeyNr; });
}

void IFDriver::IFDSetReXUserProc(ReXUserProc IDReXUserProc)
{
    run(0x1066, false, [&] { ProcReXUser = IDReXUserProc; });
}

void IFDriver::IFDNoReXUserProc()
{
    run(0x1067, false, [&] { ProcReXUser = nullptr; });
}

void IFDriver::IFDSaveDriverStatus(uint16_t KeyNr, DStat& DS)
{
    run(0x1046, false, [&] { SaveDriverStatusPrim(KeyNr, DS); });
}

void IFDriver::IFDCreateFile()
{
    run(0x1017, false, [&] { CreateFilePrim(); });
}

void IFDriver::IFDRebuildIndex()
{
    run(0x1018, false, [&] {
        if (ReadOnly)
            return Push(-1, 28767, 0, 0, 1);
        CloseAllFilesPrim();
        if (MaxErrorClass == 0)
            RebuildPrim();
    });
}

void IFDriver::IFDCloseFile()
{
    run(0x101A, false, [&] { CloseFilePrim(nullptr); });
}

void IFDriver::IFDDeleteFile()
{
    run(0x1052, false, [&] { DeleteFilePrim(); });
}

// ---- File operations ---------------------------------------------------------------------

void IFDriver::IFDLockRec(int32_t Rec)
{
    run(0x2001, false, [&] {
        if (biLockRec(Rec) != 0)
            PushCore(1, 0, Rec);
    });
}

void IFDriver::IFDUnlockRec(int32_t Rec)
{
    run(0x2002, false, [&] {
        if (biUnLockRec(Rec) != 0)
            PushCore(1, 0, Rec);
    });
}

void IFDriver::IFDUnLockAllRecs()
{
    run(0x2085, false, [&] {
        if (biUnLockAllRecs() != 0)
            PushCore(1);
    });
}

void IFDriver::IFDLockFileBlock()
{
    run(0x2003, false, [&] {
        if (biLockFileBlock() != 0)
            PushCore(1);
    });
}

void IFDriver::IFDReadLockFileBlock()
{
    run(0x2004, false, [&] {
        if (biReadLockFileBlock() != 0)
            PushCore(1);
    });
}

void IFDriver::IFDUnLockFileBlock()
{
    run(0x2005, false, [&] {
        if (biUnLockFileBlock() != 0)
            PushCore(1);
    });
}

void IFDriver::IFDOpenFile()
{
    run(0x2019, false, [] {});
}

int32_t IFDriver::IFDMinimumDatKeys(int32_t Space)
{
    return run(0x2061, false, int32_t(-1), [&] {
        const int32_t v = biMinimumDatKeys(Space, false);
        return BiErrorClass() == 0 ? v : (PushCore(1), -1);
    });
}

int32_t IFDriver::IFDKeyRecordSize()
{
    return run(0x2062, false, int32_t(-1), [&] {
        const int32_t v = biKeyRecordSize(false);
        return BiErrorClass() == 0 ? v : (PushCore(1), -1);
    });
}

int32_t IFDriver::IFDDatRecordSize()
{
    return run(0x2063, false, int32_t(-1), [&] {
        const int32_t v = biDatRecordSize(false);
        return BiErrorClass() == 0 ? v : (PushCore(1), -1);
    });
}

uint16_t IFDriver::IFDGetInternalDialogID()
{
    return run(0x2086, false, uint16_t(0), [&] { return biGetInternalDialogID(); });
}

// ---- Key operations ----------------------------------------------------------------------

void IFDriver::IFDAddKey(uint16_t KeyNr, int32_t UserDatRef, const IFDKeyStr& UserKey)
{
    run(0x300B, false, [&] { AddKeyPrimLock(KeyNr, UserDatRef, UserKey); });
}

void IFDriver::IFDDeleteKey(uint16_t KeyNr, int32_t UserDatRef, const IFDKeyStr& UserKey)
{
    run(0x300F, false, [&] { DeleteKeyPrimLock(KeyNr, UserDatRef, UserKey); });
}

void IFDriver::IFDChangeKey(
    uint16_t KeyNr, int32_t UserDatRef, const IFDKeyStr& OldKey, const IFDKeyStr& NewKey)
{
    run(0x3006, false, [&] { ChangeKeyPrimLock(KeyNr, UserDatRef, OldKey, NewKey); });
}

void IFDriver::IFDDeleteAllKeys(uint16_t KeyNr)
{
    run(0x306B, false, [&] { DeleteAllKeysPrimLock(KeyNr); });
}

void IFDriver::IFDCreateAutoKey(
    uint16_t KeyNr, const IFDKeyStr& MainLink, int32_t& AutoKey, int32_t InitValue, int32_t IncValue)
{
    run(0x300C, false, [&] {
        if (InitValue <= 0)
            return Push(-1, 28746, KeyNr, 0, 1);
        if (IncValue <= 0)
            return Push(-1, 28747, KeyNr, 0, 2);
        CreateAKPrim(KeyNr, MainLink, AutoKey, InitValue, IncValue);
    });
}

bool IFDriver::IFDKeyExists(uint16_t KeyNr, int32_t UserDatRef, const IFDKeyStr& UserKey)
{
    return run(0x3011, false, false, [&] { return KeyExistsPrim(KeyNr, UserDatRef, UserKey); });
}

bool IFDriver::IFDSubKeyExists(uint16_t KeyNr, const IFDKeyStr& UserKey)
{
    return run(0x3048, false, false, [&] { return SubKeyExistsPrim(KeyNr, UserKey); });
}

void IFDriver::IFDClearKey(uint16_t KeyNr)
{
    run(0x301D, false, [&] { ClearKeyPrim(KeyNr); });
}

void IFDriver::IFDNextKey(uint16_t KeyNr, int32_t& UserDatRef, IFDKeyStr& UserKey)
{
    run(0x301E, false, [&] { NextKeyPrim(KeyNr, UserDatRef, UserKey); });
}

void IFDriver::IFDPrevKey(uint16_t KeyNr, int32_t& UserDatRef, IFDKeyStr& UserKey)
{
    run(0x301F, false, [&] { PrevKeyPrim(KeyNr, UserDatRef, UserKey); });
}

void IFDriver::IFDSearchKey(uint16_t KeyNr, int32_t& UserDatRef, IFDKeyStr& UserKey)
{
    run(0x3020, false, [&] { SearchKeyPrim(KeyNr, UserDatRef, UserKey); });
}

void IFDriver::IFDSearchKeyandRef(uint16_t KeyNr, int32_t& UserDatRef, IFDKeyStr& UserKey)
{
    run(0x3023, false, [&] { SearchKeyAndRefPrim(KeyNr, UserDatRef, UserKey); });
}

void IFDriver::IFDNextDiffKey(uint16_t KeyNr, int32_t& UserDatRef, IFDKeyStr& UserKey)
{
    run(0x3024, false, [&] { NextDiffKeyPrim(KeyNr, UserDatRef, UserKey); });
}

void IFDriver::IFDPrevDiffKey(uint16_t KeyNr, int32_t& UserDatRef, IFDKeyStr& UserKey)
{
    run(0x3025, false, [&] { PrevDiffKeyPrim(KeyNr, UserDatRef, UserKey); });
}

void IFDriver::IFDFindKey(uint16_t KeyNr, int32_t& UserDatRef, const IFDKeyStr& UserKey)
{
    run(0x3021, false, [&] {
        IFDKeyStr k = UserKey;
        FindKeyPrim(KeyNr, UserDatRef, k);
    });
}

void IFDriver::IFDFindKeyandRef(
    uint16_t KeyNr, int32_t& UserDatRef, IFDKeyStr& UserKey, int32_t NotFoundSearchDirection)
{
    run(0x3022, false, [&] { FindKeyAndRefPrim(KeyNr, UserDatRef, UserKey, NotFoundSearchDirection); });
}

int32_t IFDriver::IFDCountKeys(
    uint16_t KeyNr, const IFDKeyStr& LowKey, const IFDKeyStr& HighKey, int32_t MaxCount)
{
    return run(0x304C, false, int32_t(-1), [&] { return CountKeysPrim(KeyNr, LowKey, HighKey, MaxCount); });
}

int32_t IFDriver::IFDUsedRecs()
{
    return run(0x3036, false, int32_t(-1), [&] { return UsedRecsPrim(); });
}

int32_t IFDriver::IFDFreeRecs()
{
    return run(0x3037, false, int32_t(-1), [&] { return FreeRecsPrim(); });
}

int32_t IFDriver::IFDFileLen()
{
    return run(0x3054, false, int32_t(-1), [&] { return FileLenPrim(); });
}

int32_t IFDriver::IFDUsedKeys(uint16_t KeyNr)
{
    return run(0x307B, false, int32_t(-1), [&] { return UsedKeysPrim(KeyNr); });
}

void IFDriver::IFDGetApprRelPos(
    uint16_t KeyNr, uint16_t& RelPos, uint16_t Scale, const IFDKeyStr& UserKey, int32_t UserDatRef)
{
    run(0x306F, false, [&] {
        if (biGetApprRelPos(KeyNr, RelPos, Scale, UserKey, UserDatRef) != 0)
            PushCore(1, KeyNr, UserDatRef);
    });
}

void IFDriver::IFDGetApprKeyAndRef(
    uint16_t KeyNr, uint16_t RelPos, uint16_t Scale, IFDKeyStr& UserKey, int32_t& UserDatRef)
{
    run(0x3070, false, [&] {
        if (biGetApprKeyAndRef(KeyNr, RelPos, Scale, UserKey, UserDatRef) != 0)
            PushCore(1, KeyNr);
    });
}

// ---- Record operations -------------------------------------------------------------------

void IFDriver::IFDAddRec()
{
    run(0x400E, false, [&] { AddPrim(); });
}

void IFDriver::IFDChangeRec()
{
    run(0x4007, false, [&] { ChangePrim(); });
}

void IFDriver::IFDDeleteRec(IFDPositions Position)
{
    run(0x400D, Position != IPNone, [&] { DeletePrim(Position); });
}

void IFDriver::IFDGetRecByRefNr(int32_t RefNr)
{
    run(0x4008, true, [&] {
        if (hbiGetRec(RefNr) != 0)
            PushCore(1, 0, RefNr);
    });
}

void IFDriver::IFDNextRec(uint16_t KeyNr)
{
    run(0x4009, true, [&] { NextPrim(KeyNr); });
}

void IFDriver::IFDPrevRec(uint16_t KeyNr)
{
    run(0x400A, true, [&] { PrevPrim(KeyNr); });
}

void IFDriver::IFDSearchRec(uint16_t KeyNr, const IFDKeyStr& UserKey)
{
    run(0x4010, true, [&] { SearchPrim(KeyNr, UserKey); });
}

void IFDriver::IFDFindRec(uint16_t KeyNr, const IFDKeyStr& UserKey)
{
    run(0x4012, true, [&] { FindPrim(KeyNr, UserKey); });
}

void IFDriver::IFDFindKeyAndRefRec(
    uint16_t KeyNr, int32_t UserRef, const IFDKeyStr& UserKey, int32_t NotFoundSearchDirection)
{
    run(0x4013, true, [&] { FindKeyAndRefRecPrim(KeyNr, UserRef, UserKey, NotFoundSearchDirection); });
}

void IFDriver::IFDSearchKeyAndRefRec(uint16_t KeyNr, int32_t UserRef, const IFDKeyStr& UserKey)
{
    run(0x4014, true, [&] { SearchKeyAndRefRecPrim(KeyNr, UserRef, UserKey); });
}

void IFDriver::IFDNextDiffRec(uint16_t KeyNr, const IFDKeyStr& UserKey)
{
    run(0x4015, true, [&] { NextDiffPrim(KeyNr, UserKey); });
}

void IFDriver::IFDPrevDiffRec(uint16_t KeyNr, const IFDKeyStr& UserKey)
{
    run(0x4016, true, [&] { PrevDiffPrim(KeyNr, UserKey); });
}

void IFDriver::IFDFirstRec(uint16_t KeyNr)
{
    run(0x401B, true, [&] { FirstRecPrim(KeyNr); });
}

void IFDriver::IFDLastRec(uint16_t KeyNr)
{
    run(0x401C, true, [&] { LastRecPrim(KeyNr); });
}

void IFDriver::IFDGetFirstSequRec()
{
    run(0x4055, true, [&] { GetFirstSequRecPrim(); });
}

void IFDriver::IFDGetLastSequRec()
{
    run(0x4056, true, [&] { GetLastSequRecPrim(); });
}

void IFDriver::IFDGetPrevSequRec()
{
    run(0x4057, true, [&] { GetPrevSequRecPrim(); });
}

void IFDriver::IFDGetNextSequRec()
{
    run(0x4058, true, [&] { GetNextSequRecPrim(); });
}

void IFDriver::IFDGetSequRec(int32_t RefNr, int32_t NFSD)
{
    run(0x4059, true, [&] { GetSequRecPrim(RefNr, NFSD); });
}

void IFDriver::IFDRestoreDriverStatus(DStat& DS, IFDStatusRestoreOption SR)
{
    run(0x4047, true, [&] { RestoreDriverStatusPrim(DS, SR); });
}

// ---- Relations between drivers -----------------------------------------------------------

void IFDriver::IFDSetCheckRelations(bool Check)
{
    run(0x1078, false, [&] { CheckRelations = Check; });
}

bool IFDriver::IFDGetCheckRelations()
{
    return run(0x1079, false, false, [&] { return CheckRelations; });
}

void IFDriver::IFDSetCheckDepExOnDelete(bool Check)
{
    run(0x107C, false, [&] {
        if (Check && !DerivedKeyExForAllDep())
            return Push(-1, 28751, 0, 0, 1);
        CheckDepExOnDelete = Check;
    });
}

bool IFDriver::IFDGetCheckDepExOnDelete()
{
    return run(0x107D, false, false, [&] { return CheckDepExOnDelete; });
}

void IFDriver::IFDSetRelationDriver(IFDriverPtr RelationDPtr, uint16_t RelationAutoKeyNr,
    LinkTypePtr DerivedKey, uint16_t DerivedKeyNr, bool AutomaticLink)
{
    run(0x102B, false, [&] {
        SetRelationDriverPrim(RelationDPtr, RelationAutoKeyNr, DerivedKey, DerivedKeyNr, AutomaticLink);
    });
}

void IFDriver::IFDRemoveRelationDriver(IFDriverPtr RelationDPtr)
{
    run(0x103B, false, [&] { RemoveRelationDriverPrim(RelationDPtr); });
}

void IFDriver::IFDSetSecondaryRelation(
    IFDriverPtr RelationDPtr, LinkTypePtr ISecondaryLink, uint16_t ISecDerivedKeyNr)
{
    run(0x103C, false, [&] {
        if (RelationDescRec* r = CheckAndFindRelationDescrInList(RelationDPtr)) {
            r->SecondaryLink = ISecondaryLink;
            r->SecDerivedKeyNr = ISecDerivedKeyNr;
        }
    });
}

void IFDriver::IFDSetRelationDriverLinkOption(IFDriverPtr RelationDPtr, bool DoLink)
{
    run(0x102C, false, [&] {
        RelationDescRec* r = CheckAndFindRelationDescrInList(RelationDPtr);
        if (!r)
            return;
        const bool was = r->AutomaticLink;
        r->AutomaticLink = DoLink;
        if (DoLink && !was && CheckDoubleLink()) {
            r->AutomaticLink = false;
            Push(-1, 28720, 0, 0, 3);
        }
    });
}

bool IFDriver::IFDGetRelationDriverLinkOption(IFDriverPtr RelationDPtr)
{
    return run(0x1043, false, false, [&] {
        const RelationDescRec* r = CheckAndFindRelationDescrInList(RelationDPtr);
        return r && r->AutomaticLink;
    });
}

void IFDriver::IFDSetLinkOptionByte(IFDriverPtr RelationDPtr, uint8_t Option)
{
    run(0x1071, false, [&] {
        if (RelationDescRec* r = CheckAndFindRelationDescrInList(RelationDPtr))
            r->LinkOptionByte = Option;
    });
}

uint8_t IFDriver::IFDGetLinkOptionByte(IFDriverPtr RelationDPtr)
{
    return run(0x1072, false, uint8_t(0), [&] {
        const RelationDescRec* r = CheckAndFindRelationDescrInList(RelationDPtr);
        return r ? r->LinkOptionByte : uint8_t(0);
    });
}

void IFDriver::IFDGetRelationDescrRec(IFDriverPtr RelationDPtr, RelationDescRec& RelDRec)
{
    run(0x1075, false, [&] {
        if (const RelationDescRec* r = CheckAndFindRelationDescrInList(RelationDPtr))
            RelDRec = *r;
    });
}

uint16_t IFDriver::IFDGetRelationKeyNr(IFDriverPtr RelationDPtr)
{
    return run(0x1040, false, uint16_t(0), [&] {
        const RelationDescRec* r = CheckAndFindRelationDescrInList(RelationDPtr);
        return r ? r->RelationAutoKeyNr : uint16_t(0);
    });
}

uint16_t IFDriver::IFDGetDerivedKeyNr(IFDriverPtr RelationDPtr)
{
    return run(0x1041, false, uint16_t(0), [&] {
        const RelationDescRec* r = CheckAndFindRelationDescrInList(RelationDPtr);
        return r ? r->DerivedKeyNr : uint16_t(0);
    });
}

void IFDriver::IFDGetDerivedKeyAndNr(IFDriverPtr RelationDPtr, IFDKeyStr& KeyStr, uint16_t& KeyNr)
{
    run(0x1074, false, [&] { GetDerivedKeyAndNrPrim(RelationDPtr, KeyStr, KeyNr); });
}

IFDriverPtr IFDriver::IFDGetNextRelationDriver(IFDriverPtr RelationDPtr)
{
    return run(0x005E, false, IFDriverPtr(nullptr), [&]() -> IFDriverPtr {
        if (!RelationDPtr)
            return RelationList.empty() ? nullptr : RelationList.front().RelationDPtr;
        for (size_t i = 0; i + 1 < RelationList.size(); ++i)
            if (RelationList[i].RelationDPtr == RelationDPtr)
                return RelationList[i + 1].RelationDPtr;
        return nullptr;
    });
}

IFDriverPtr IFDriver::IFDGetNextDependentDriver(IFDriverPtr DependentDPtr)
{
    return run(
        0x1073, false, IFDriverPtr(nullptr), [&] { return GetNextDependentDriverPrim(DependentDPtr); });
}

bool IFDriver::IFDIsRelated(IFDriverPtr RelationDPtr)
{
    return run(0x106E, false, false, [&] { return IsRelatedPrim(RelationDPtr); });
}

bool IFDriver::IFDIsRootDriver()
{
    return run(0x108B, false, false, [&] { return DriverIsRelationDriver(); });
}

IFDriverPtr IFDriver::IFDCutAutoRelation(IFDriverPtr RelationDPtr)
{
    return run(0x1042, false, IFDriverPtr(nullptr), [&] { return CutAutoRelationPrim(RelationDPtr); });
}

bool IFDriver::IFDCheckLinkOk(IFDriverPtr RelationDPtr, bool UseSecond)
{
    return run(0x1039, false, false, [&] { return CheckLinkOkPrim(RelationDPtr, UseSecond); });
}

LastLinkResult IFDriver::IFDGetLastLinkOp()
{
    return run(0x103A, false, LinkHardError, [&] { return LastLinkOp; });
}

void* IFDriver::IFDGetSecondaryLinkBuffer()
{
    return run(
        0x104E, false, static_cast<void*>(nullptr), [&] { return static_cast<void*>(SecondaryLinkBuffer); });
}

void IFDriver::IFDSetSecondaryLinkBuffer(void* Buffer)
{
    run(0x104F, false, [&] { SecondaryLinkBuffer = Buffer ? static_cast<uint8_t*>(Buffer) : TempBuffer; });
}

void IFDriver::IFDResetSecondaryLinkBuffer()
{
    run(0x1050, false, [&] { SecondaryLinkBuffer = TempBuffer; });
}

uint16_t IFDriver::IFDGetSecondaryLinkLen()
{
    return run(0x1051, false, uint16_t(0), [&] { return SecondaryLinkLen; });
}

IFDriverPtr IFDriver::IFDDependentExist()
{
    return run(0x1045, false, IFDriverPtr(nullptr), [&] { return DependentExistPrim(); });
}

void IFDriver::IFDGetRelations()
{
    // The masters are read at the end of the call even while automatic links are off.
    IFDFileManagerState& st = IFDState();
    struct Restore
    {
        bool& flag;
        bool was;
        ~Restore() { flag = was; }
    } restore { st.AutomaticLinksOn, st.AutomaticLinksOn };
    st.AutomaticLinksOn = true;
    run(0x4053, true, [&] {
        if (WorkRefNr <= 0)
            Push(-1, 28715, 0, 0, 1);
    });
}

void IFDriver::IFDGetRelationTo(IFDriverPtr RelationDPtr, bool UseSecond)
{
    run(0x4077, false, [&] { GetRelationToPrim(RelationDPtr, UseSecond); });
}
