#include "isam/IFDriverLow.h"

#include "isam/DebugStack.h"
#include "isam/IFDFileManager.h"
#include "isam/IFDriver.h"
#include "isam/IsamEngine.h"
#include "isam/IsamErrors.h"

#include <algorithm>
#include <cstring>

namespace {

bool lowBytesEqual(const void* a, const void* b, uint16_t len)
{
    return std::memcmp(a, b, len) == 0;
}

} // namespace

// ---- Registration ------------------------------------------------------------------------

bool IFDriverLow::Init(IFDriverPtr aIFDAdresse, const IFDriverName& IDDriverName,
    const QByteArray& IDFileName, bool IDSave, bool IDNet, bool IDVarRec, bool IDCreateOnFail,
    uint16_t IDDatSLen, uint16_t IDNrOfKeys, void* IDWorkBuffer, uint16_t IDBufferSize,
    const IFDKeyBuilder& IDProcKeyBuild, uint16_t IDRetries)
{
    IFDAdresse = aIFDAdresse;
    const uint16_t prev = EnterSub(0xC5);
    IFDFileManagerState& st = IFDState();
    const IFDriverName name = IFDUpperName(IDDriverName.left(IFDMaxNameLen));
    int32_t err = 0;
    if (!st.FileManagerInitialised) {
        Push(-1, 28675, 0, 0, 1);
        LeaveSub(prev);
        return false;
    }
    if (name.isEmpty())
        err = 28761;
    else if (std::any_of(st.Drivers.begin(), st.Drivers.end(),
                 [&](const IFDriver* d) { return d->DriverName == name; }))
        err = 28728;
    else if (IDFileName.isEmpty())
        err = 28677;
    else if (IDDatSLen < 21)
        err = 28682;
    else if (IDNrOfKeys > IFDMaxKeys)
        err = 28683;
    else if (IDNrOfKeys > 0 && !IDProcKeyBuild)
        err = 28727;
    else if (IDVarRec && IDDatSLen >= IDBufferSize)
        err = 28754;
    else if (!IDVarRec && IDDatSLen != IDBufferSize)
        err = 28718;
    if (err != 0) {
        Push(-1, err, 0, 0, 2);
        LeaveSub(prev);
        return false;
    }
    if (IDWorkBuffer) {
        WorkBuffer = static_cast<uint8_t*>(IDWorkBuffer);
        WorkBufferAllocated = false;
    } else {
        m_ownWork.assign(IDBufferSize, 0);
        WorkBuffer = m_ownWork.data();
        WorkBufferAllocated = true;
    }
    m_save.assign(IDBufferSize, 0);
    m_temp.assign(IDBufferSize, 0);
    SaveBuffer = m_save.data();
    TempBuffer = m_temp.data();
    KeyDescr.assign(IDNrOfKeys, KeyDescriptorDef {});
    NrOfKeys = IDNrOfKeys;

    st.Drivers.push_back(static_cast<IFDriver*>(this));
    Signature = ValidSignature;

    FileBlockPtr = nullptr;
    FileName = IDFileName;
    DriverName = name;
    Save = IDSave;
    Net = IDNet;
    ReadOnly = AllReadOnly = false;
    VarRec = IDVarRec;
    CreateOnFail = IDCreateOnFail;
    BufferSize = IDBufferSize;
    DatSLen = IDDatSLen;
    WorkRefNr = TempRefNr = SaveRefNr = -1;
    SecondaryLinkBuffer = TempBuffer;
    SecondaryLinkLen = 0;
    WriteWorkLen = 0;
    ReadWorkLen = 65520;
    WorkLen = TempLen = SaveLen = VarRec ? 0 : IDBufferSize;
    UserBuildKey = IDProcKeyBuild;
    FuncYesNoRequest = st.DefaultUserAnswer ? st.DefaultUserAnswer : &NoUserAnswer;
    ActBuffersOnDataChange = true;
    CheckRelations = CheckDepExOnDelete = FlushAfterWrite = false;
    Retries = IDRetries;
    ProcCompBuffers = &lowBytesEqual;
    ProcReXUser = nullptr;
    LastLinkOp = LinkUnDef;
    ExternLock = false;
    ActiveKeyNr = 0;
    LastUserKey.clear();
    LastKeyRef = 0;
    LeaveSub(prev);
    return true;
}

bool IFDriverLow::DestroyLow()
{
    const uint16_t prev = EnterSub(0xC6);
    CloseFilePrim(nullptr);
    if (MaxErrorClass != 0) {
        LeaveSub(prev);
        return false;
    }
    if (DriverIsRelationDriver()) {
        Push(-1, 28723, 0, 0, 1);
        LeaveSub(prev);
        return false;
    }
    auto& l = IFDState().Drivers;
    l.erase(std::remove(l.begin(), l.end(), static_cast<IFDriver*>(this)), l.end());
    RemoveRelationDriverList();
    KeyDescr.clear();
    m_ownWork.clear();
    m_save.clear();
    m_temp.clear();
    WorkBuffer = SaveBuffer = TempBuffer = SecondaryLinkBuffer = nullptr;
    Signature = 0;
    FileName.clear();
    LeaveSub(prev);
    return true;
}

// ---- Frames and errors -------------------------------------------------------------------

bool IFDriverLow::askUser(IFDUserMsgType Msg)
{
    const IFDCallbackScope scope;
    return FuncYesNoRequest(QString::fromLatin1(DriverName), Msg);
}

uint16_t IFDriverLow::EnterSub(uint16_t code)
{
    const uint16_t prev = ActiveDebugStack().SetSubFunction(code);
    if (TraceCalls)
        ActiveDebugStack().CallTrace(InitSubF, nullptr);
    return prev;
}

void IFDriverLow::LeaveSub(uint16_t previous)
{
    if (TraceCalls)
        ActiveDebugStack().CallTrace(ExitSubF, nullptr);
    ActiveDebugStack().ResetSubFunction(previous);
}

void IFDriverLow::Push(int32_t ErrClass, int32_t Err, int32_t KeyNr, int32_t RefNr, int32_t SubNr)
{
    ActiveDebugStack().PushError(IFDAdresse, ErrClass, Err, KeyNr, RefNr, SubNr);
}

void IFDriverLow::PushCore(int32_t SubNr, int32_t KeyNr, int32_t RefNr, int32_t ErrClass)
{
    const int32_t nr = isamEngine().IsamErrorNr();
    Push(ErrClass >= 0 ? ErrClass : BiErrorClass(), nr, KeyNr, RefNr, SubNr);
}

bool IFDriverLow::DriverCheck(int32_t SubNr)
{
    if (IFDAdresse && Signature == ValidSignature)
        return true;
    Push(-1, 24607, 0, 0, SubNr);
    return false;
}

// ---- Buffers -----------------------------------------------------------------------------

void IFDriverLow::RestoreWorkBuffer()
{
    if (VarRec) {
        std::memcpy(WorkBuffer, SaveBuffer, SaveLen);
        WorkLen = SaveLen;
    } else {
        std::memcpy(WorkBuffer, SaveBuffer, DatSLen);
    }
    WorkRefNr = SaveRefNr;
}

bool IFDriverLow::compare(const uint8_t* a, uint16_t la, const uint8_t* b, uint16_t lb) const
{
    if (VarRec && la != lb)
        return false;
    const IFDCallbackScope scope;
    return ProcCompBuffers(a, b, VarRec ? la : DatSLen);
}

bool IFDriverLow::CompareWorkSave() const
{
    return compare(WorkBuffer, WorkLen, SaveBuffer, SaveLen);
}
bool IFDriverLow::CompareSaveTemp() const
{
    return compare(SaveBuffer, SaveLen, TempBuffer, TempLen);
}
bool IFDriverLow::CompareWorkTemp() const
{
    return compare(WorkBuffer, WorkLen, TempBuffer, TempLen);
}

void IFDriverLow::CopyTempToSecBuffer()
{
    SecondaryLinkLen = VarRec ? TempLen : DatSLen;
    if (SecondaryLinkBuffer != TempBuffer)
        std::memcpy(SecondaryLinkBuffer, TempBuffer, SecondaryLinkLen);
}

bool IFDriverLow::KeyChanged(uint16_t KeyNr)
{
    return BuildKey(WorkBuffer, KeyNr) != BuildKey(SaveBuffer, KeyNr);
}

// ---- Locking -----------------------------------------------------------------------------

bool IFDriverLow::IsLocked()
{
    return FileBlockPtr && biFileBlockIsLocked(true);
}

bool IFDriverLow::IsReadLocked()
{
    return FileBlockPtr && biFileBlockIsReadLocked(true);
}

bool IFDriverLow::LockIsLeft()
{
    return FileBlockPtr
        && (biFileBlockIsLocked(true) || biFileBlockIsReadLocked(true) || biaRecIsLocked(true));
}

void IFDriverLow::SetExternLockData()
{
    ExternLock = ExternReadLock = false;
    if (FileBlockPtr && Net) {
        ExternLock = IsLocked();
        ExternReadLock = IsReadLocked();
    }
}

int32_t IFDriverLow::LockFileBlockAndCheck()
{
    if (!Net || IsLocked())
        return -1;
    return biLockFileBlock();
}

int32_t IFDriverLow::ReadLockFileBlockAndCheck()
{
    if (!Net || IsLocked() || IsReadLocked())
        return -1;
    return biReadLockFileBlock();
}

int32_t IFDriverLow::ResetLockStatus()
{
    if (ExternReadLock)
        return biReadLockFileBlock();
    if (ExternLock)
        return biLockFileBlock();
    return biUnLockFileBlock();
}

void IFDriverLow::LockFBAndRec(bool LockFB, bool& FBLocked, int32_t LockRec, int32_t& RecLocked)
{
    const uint16_t prev = EnterSub(0xDC);
    FBLocked = false;
    RecLocked = 0;
    if (LockFB) {
        const int32_t r = LockFileBlockAndCheck();
        if (r > 0) {
            PushCore(1);
            LeaveSub(prev);
            return;
        }
        FBLocked = r == 0;
    }
    if (LockRec > 0 && !biRecIsLocked(LockRec, true)) {
        if (biLockRec(LockRec) == 0)
            RecLocked = LockRec;
        else
            PushCore(2, 0, LockRec);
    }
    LeaveSub(prev);
}

void IFDriverLow::DepUnLockFBAndRec(bool& FBLocked, int32_t& RecLocked)
{
    const uint16_t prev = EnterSub(0xDD);
    if (FBLocked) {
        if (ResetLockStatus() != 0)
            PushCore(1, 0, 0, 4);
        FBLocked = false;
    }
    if (RecLocked > 0) {
        if (biUnLockRec(RecLocked) != 0)
            PushCore(2, 0, RecLocked, 4);
        RecLocked = 0;
    }
    LeaveSub(prev);
}

bool IFDriverLow::RLFBInitSF(bool& RL, uint16_t& SF, uint16_t ActSF)
{
    RL = false;
    SF = EnterSub(ActSF);
    const int32_t r = ReadLockFileBlockAndCheck();
    if (r <= 0) {
        RL = r == 0;
        return true;
    }
    PushCore(1);
    LeaveRLExitSub(false, SF);
    return false;
}

void IFDriverLow::LeaveRLExitSub(bool ReadLocked, uint16_t SF)
{
    const uint16_t prev = EnterSub(0xAB);
    if (ReadLocked && ResetLockStatus() != 0)
        PushCore(1, 0, 0, 4);
    LeaveSub(prev);
    LeaveSub(SF);
}

bool IFDriverLow::IsLockError()
{
    if (isamEngine().IsamSuccess())
        return false;
    if (Retries != 65535)
        ++LockRetryCount;
    if (BiErrorClass() != 2)
        return false;
    const int32_t nr = isamEngine().IsamErrorNr();
    IFDUserMsgType reason = IULockViolation;
    if (nr == 10110 || nr == IsamErr::PathNotFound) {
        reason = nr == 10110 ? IUDriveNotReady : IUNoPathOrDriveNotReady;
        LockRetryCount = Retries;
    } else if (nr == 10335) {
        reason = IULockRec;
    } else if (nr == 10330 || nr == 10332) {
        reason = IULockFile;
    }
    if (Retries > 0)
        LockWait((int32_t(Retries) - 2 * int32_t(LockRetryCount)) * 100 / int32_t(Retries));
    if (LockRetryCount < Retries)
        return true;
    if (ThisStationHoldsNoLock() || reason == IUDriveNotReady || reason == IUNoPathOrDriveNotReady) {
        // The question may be answered slowly; the core's error must survive it.
        const IsamStatus kept = isamEngine().status();
        bool again = false;
        if (FuncYesNoRequest) {
            const IFDCallbackScope scope;
            again = FuncYesNoRequest(QString::fromLatin1(DriverName), reason);
        }
        isamEngine().env().status = kept;
        if (again) {
            LockRetryCount = 0;
            return true;
        }
    }
    return false;
}

bool IFDriverLow::ThisStationHoldsNoLock()
{
    const IFDFileManagerState& st = IFDState();
    OpenDriverList* s = st.Head;
    for (int i = 0; s && i < st.DriverSlots; ++i, s = s->Next)
        if (s->DPtr_ && s->DPtr_->LockIsLeft())
            return false;
    return true;
}

// ---- Open-file slots ---------------------------------------------------------------------

OpenDriverList* IFDriverLow::IsInOpenList() const
{
    const IFDFileManagerState& st = IFDState();
    if (!st.Head)
        return nullptr;
    OpenDriverList* s = st.Head->Prev;
    for (int i = 0; i < st.DriverSlots; ++i, s = s->Prev)
        if (s->DPtr_ == static_cast<const IFDriver*>(this))
            return s;
    return nullptr;
}

uint16_t IFDriverLow::HandlesNeeded() const
{
    uint16_t d = 1;
    if (NrOfKeys > 0)
        ++d;
    if ((Net && !AllReadOnly) || (!Net && Save && !ReadOnly))
        ++d;
    return d;
}

void IFDriverLow::OpenIFD(bool RelinkInProgress)
{
    IFDFileManagerState& st = IFDState();
    const uint16_t prev = EnterSub(0xC0);
    auto* self = static_cast<IFDriver*>(this);
    OpenDriverList* slot = IsInOpenList();
    if (!slot) {
        const uint16_t d = HandlesNeeded();
        const int need = st.HandlesInUse + d - st.DriverSlots + 1;
        if (need <= 0) {
            OpenDriverList* s = st.Head;
            for (int i = 0; i < st.DriverSlots && !slot; ++i, s = s->Next)
                if (!s->DPtr_)
                    slot = s;
        } else {
            if (!RelinkInProgress && st.RelinkDriver != self) {
                st.RelinkDriver = self;
                st.RelinkReverse = false;
            }
            std::vector<OpenDriverList*> candidates;
            bool restart = true;
            while (restart) {
                restart = false;
                candidates.clear();
                OpenDriverList* start = st.RelinkReverse ? st.Head->Prev : st.Head;
                OpenDriverList* s = start;
                int sum = 0;
                do {
                    IFDriver* d = s->DPtr_;
                    if (d && (!d->Net || !d->LockIsLeft())) {
                        if (!st.RelinkReverse && RelinkInProgress && d == st.RelinkDriver) {
                            st.RelinkReverse = true;
                            restart = true;
                            break;
                        }
                        candidates.push_back(s);
                        sum += s->UsedHandles;
                    }
                    s = st.RelinkReverse ? s->Prev : s->Next;
                } while (sum < need && s != start);
                if (!restart && sum < need) {
                    Push(4, 24606, 0, 0, 1);
                    LeaveSub(prev);
                    return;
                }
            }
            for (OpenDriverList* c : candidates) {
                c->DPtr_->CloseFilePrim(c);
                if (MaxErrorClass != 0) {
                    LeaveSub(prev);
                    return;
                }
            }
            slot = candidates.front();
        }
        if (!slot) {
            Push(4, 24606, 0, 0, 1);
            LeaveSub(prev);
            return;
        }
        slot->DPtr_ = self;
        OpenFilePrim();
        if (MaxErrorClass != 0 || !FileBlockPtr) {
            slot->DPtr_ = nullptr;
            LeaveSub(prev);
            return;
        }
        // Creating or repairing the file on the way closes it and frees its slot: take it again.
        slot->DPtr_ = self;
        slot->UsedHandles = d;
        st.HandlesInUse += d;
    }
    // Mark most recently used: the place just before the head.
    if (slot != st.Head->Prev) {
        if (slot == st.Head) {
            st.Head = st.Head->Next;
        } else {
            slot->Prev->Next = slot->Next;
            slot->Next->Prev = slot->Prev;
            OpenDriverList* last = st.Head->Prev;
            last->Next = slot;
            slot->Prev = last;
            slot->Next = st.Head;
            st.Head->Prev = slot;
        }
    }
    LeaveSub(prev);
}

void IFDriverLow::OpenFilePrim()
{
    const uint16_t prev = EnterSub(0xBD);
    for (;;) {
        const int32_t c = biOpenFileBlock();
        if (c == 0)
            break;
        if (c == 2) {
            PushCore(1);
            break;
        }
        const int32_t nr = isamEngine().IsamErrorNr();
        if (nr == IsamErr::IndexUnusable || nr == IsamErr::BadPageSize || nr == 24653) {
            if (ReadOnly) {
                Push(2, 16478, 0, 0, 2);
                break;
            }
            const IsamStatus kept = isamEngine().status();
            if (askUser(IUIndexDefect)) {
                RebuildPrim();
                if (MaxErrorClass == 0)
                    continue;
                break;
            }
            isamEngine().env().status = kept;
            PushCore(3, 0, 0, 4);
            break;
        }
        if (nr == IsamErr::FileNotFound) {
            if (!CreateOnFail) {
                Push(-1, 12323, 0, 0, 4);
                break;
            }
            if (askUser(IUFileNotExist)) {
                CreateFilePrim();
                if (MaxErrorClass == 0)
                    continue;
                break;
            }
            Push(-1, 12328, 0, 0, 5);
            break;
        }
        PushCore(6);
        break;
    }
    LeaveSub(prev);
}

void IFDriverLow::CloseFilePrim(OpenDriverList* SPtr)
{
    const uint16_t prev = EnterSub(0xBE);
    if (FileBlockPtr) {
        if (biCloseFileBlock() != 0) {
            const int32_t nr = isamEngine().IsamErrorNr();
            PushCore(1);
            if (nr != IsamErr::CloseFailed) {
                LeaveSub(prev);
                return;
            }
            // The handles are gone anyway; the block must not be used again.
            FileBlockPtr = nullptr;
        }
    }
    OpenDriverList* s = SPtr ? SPtr : IsInOpenList();
    if (s) {
        IFDState().HandlesInUse -= s->UsedHandles;
        s->UsedHandles = 0;
        s->DPtr_ = nullptr;
    }
    ActiveKeyNr = 0;
    LeaveSub(prev);
}

void IFDriverLow::CreateFilePrim()
{
    const uint16_t prev = EnterSub(0xBB);
    CloseFilePrim(nullptr);
    if (MaxErrorClass == 0 && biCreateFileBlock() != 0)
        PushCore(1);
    LeaveSub(prev);
}

void IFDriverLow::DeleteFilePrim()
{
    const uint16_t prev = EnterSub(0xCB);
    if (const int32_t e = CheckIFDriver()) {
        Push(-1, e, 0, 0, 1);
        LeaveSub(prev);
        return;
    }
    CloseFilePrim(nullptr);
    if (MaxErrorClass == 0 && biDeleteFileBlock() != 0)
        PushCore(2);
    LeaveSub(prev);
}

void IFDriverLow::RebuildPrim()
{
    const uint16_t prev = EnterSub(0xBC);
    if (const int32_t e = CheckIFDriver()) {
        Push(-1, e, 0, 0, 1);
        LeaveSub(prev);
        return;
    }
    CloseAllFilesPrim();
    if (MaxErrorClass == 0) {
        isamEngine().IsamClearStatus();
        biRebuild();
        if (!isamEngine().IsamSuccess())
            PushCore(2);
    }
    LeaveSub(prev);
}

void IFDriverLow::CloseAllFilesPrim()
{
    IFDFileManagerState& st = IFDState();
    const uint16_t prev = ActiveDebugStack().SetSubFunction(0xD3);
    OpenDriverList* s = st.Head;
    for (int i = 0; s && i < st.DriverSlots; ++i) {
        OpenDriverList* next = s->Next;
        if (IFDriver* d = s->DPtr_) {
            if (!d->DriverCheck(1))
                break;
            d->CloseFilePrim(s);
            if (MaxErrorClass != 0)
                break;
        }
        s = next;
    }
    ActiveDebugStack().ResetSubFunction(prev);
}

bool IFDriverLow::WechselZuMem()
{
    const bool altnet = Net;
    if (MitMem)
        return altnet;
    // Reads from the copy need no locks of other stations.
    MitMem = true;
    Net = false;
    if (FileBlockPtr && !isamEngine().IsamSwitchToMemory(FileBlockPtr)) {
        PushCore(1);
        MitMem = false;
        Net = altnet;
    }
    return altnet;
}

void IFDriverLow::WechselZuFile(bool altnet, bool mitspeichern)
{
    if (!MitMem)
        return;
    // Nothing can have changed in memory: there is nothing to save.
    (void)mitspeichern;
    MitMem = false;
    Net = altnet;
    if (FileBlockPtr && !isamEngine().IsamSwitchToFile(FileBlockPtr))
        PushCore(2);
}

void IFDriverLow::CloseAllFileBlocks()
{
    for (IFDriver* d : IFDState().Drivers)
        if (d->FileBlockPtr)
            d->biCloseFileBlock();
}
