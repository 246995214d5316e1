#include "isam/IFbiDriver.h"

#include "isam/DebugStack.h"
#include "isam/IsamDataHeader.h"
#include "isam/IsamEngine.h"
#include "isam/IsamErrors.h"
#include "isam/IsamRebuild.h"
#include "platform/DateiPruefung.h"
#include "platform/FileLookup.h"

#include <QFile>
#include <QFileInfo>

#include <QThread>
#include <algorithm>
#include <cstring>
#include <random>

namespace {

std::mt19937& lockRandom()
{
    static std::mt19937 g(std::random_device {}());
    return g;
}

IFDKeyStr biCut(const IFDKeyStr& k)
{
    return k.left(IFDMaxKeyLen);
}

constexpr int32_t NoLockMemory = 10337;
// The driver is read-only: the same refusal as a rebuild of a read-only table.
constexpr int32_t WriteInMemoryMode = 28767;

} // namespace

const char* EngineVersion()
{
    return "05.53";
}

int32_t LockWaitMaximum(int32_t Percent)
{
    return std::max(1, Percent >= 0 ? 3 * LockWaitBase : LockWaitBase);
}

void LockWait(int32_t Percent)
{
    const int32_t top = LockWaitMaximum(Percent);
    const int32_t ms = std::uniform_int_distribution<int32_t>(1, top)(lockRandom());
    if (const auto& sleeper = LockWaitSleeper())
        sleeper(ms);
    else
        QThread::msleep(ulong(ms));
}

std::function<void(int32_t)>& LockWaitSleeper()
{
    static std::function<void(int32_t)> s;
    return s;
}

std::function<int32_t(IFbiDriver&)>& IFbiDriver::BiFault()
{
    static std::function<int32_t(IFbiDriver&)> f;
    return f;
}

bool IFbiDriver::attempt()
{
    if (const auto& fault = BiFault()) {
        if (const int32_t n = fault(*this)) {
            isamEngine().env().status.fail(n);
            return false;
        }
    }
    return true;
}

template <typename Op> int32_t IFbiDriver::retry(Op op, bool lockForm)
{
    LockRetryCount = lockForm ? uint16_t(Retries - Retries / 8) : 0;
    do {
        if (attempt())
            op();
    } while (IsLockError());
    return BiErrorClass();
}

IFDKeyStr IFbiDriver::BuildKey(const void* DatS, uint16_t KeyNr)
{
    if (!UserBuildKey)
        return IFDKeyStr();
    const IFDCallbackScope scope;
    return biCut(UserBuildKey(DatS, KeyNr));
}

std::vector<std::pair<uint8_t, bool>> IFbiDriver::keyList() const
{
    std::vector<std::pair<uint8_t, bool>> l;
    for (uint16_t i = 0; i < NrOfKeys && i < KeyDescr.size(); ++i)
        l.emplace_back(KeyDescr[i].KeyLen, KeyDescr[i].AllowDupKey);
    return l;
}

void IFbiDriver::biFlushBuffer()
{
    retry([&] { isamEngine().IsamFlushFileBlock(FileBlockPtr); });
}

int32_t IFbiDriver::biFileLen(int32_t& FL)
{
    return retry([&] { FL = isamEngine().IsamFileLen(FileBlockPtr); });
}

int32_t IFbiDriver::biFindKey(uint16_t KeyNr, int32_t& UserDatRef, IFDKeyStr& UserKey)
{
    return retry([&] { isamEngine().IsamFindKey(FileBlockPtr, KeyNr, UserDatRef, UserKey); });
}

int32_t IFbiDriver::biSearchKey(uint16_t KeyNr, int32_t& UserDatRef, IFDKeyStr& UserKey)
{
    return retry([&] { isamEngine().IsamSearchKey(FileBlockPtr, KeyNr, UserDatRef, UserKey); });
}

int32_t IFbiDriver::biFindKeyAndRef(
    uint16_t KeyNr, int32_t& UserDatRef, IFDKeyStr& UserKey, int32_t NotFoundSearchDirection)
{
    return retry([&] {
        isamEngine().IsamFindKeyAndRef(FileBlockPtr, KeyNr, UserDatRef, UserKey, NotFoundSearchDirection);
    });
}

int32_t IFbiDriver::biSearchKeyAndRef(uint16_t KeyNr, int32_t& UserDatRef, IFDKeyStr& UserKey)
{
    return retry([&] { isamEngine().IsamSearchKeyAndRef(FileBlockPtr, KeyNr, UserDatRef, UserKey); });
}

int32_t IFbiDriver::biNextKey(uint16_t KeyNr, int32_t& UserDatRef, IFDKeyStr& UserKey)
{
    return retry([&] { isamEngine().IsamNextKey(FileBlockPtr, KeyNr, UserDatRef, UserKey); });
}

int32_t IFbiDriver::biPrevKey(uint16_t KeyNr, int32_t& UserDatRef, IFDKeyStr& UserKey)
{
    return retry([&] { isamEngine().IsamPrevKey(FileBlockPtr, KeyNr, UserDatRef, UserKey); });
}

int32_t IFbiDriver::biNextDiffKey(uint16_t KeyNr, int32_t& UserDatRef, IFDKeyStr& UserKey)
{
    return retry([&] { isamEngine().IsamNextDiffKey(FileBlockPtr, KeyNr, UserDatRef, UserKey); });
}

int32_t IFbiDriver::biPrevDiffKey(uint16_t KeyNr, int32_t& UserDatRef, IFDKeyStr& UserKey)
{
    return retry([&] { isamEngine().IsamPrevDiffKey(FileBlockPtr, KeyNr, UserDatRef, UserKey); });
}

int32_t IFbiDriver::biClearKey(uint16_t KeyNr)
{
    return retry([&] { isamEngine().IsamClearKey(FileBlockPtr, KeyNr); });
}

int32_t IFbiDriver::biAddKey(uint16_t KeyNr, int32_t UserDatRef, const IFDKeyStr& UserKey)
{
    if (RefusedInMemory())
        return BiErrorClass();
    return retry([&] { isamEngine().IsamAddKey(FileBlockPtr, KeyNr, UserDatRef, UserKey); });
}

int32_t IFbiDriver::biDeleteKey(uint16_t KeyNr, int32_t UserDatRef, const IFDKeyStr& UserKey)
{
    if (RefusedInMemory())
        return BiErrorClass();
    return retry([&] { isamEngine().IsamDeleteKey(FileBlockPtr, KeyNr, UserDatRef, UserKey); });
}

int32_t IFbiDriver::biDeleteAllKeys(uint16_t KeyNr)
{
    if (RefusedInMemory())
        return BiErrorClass();
    return retry([&] { isamEngine().IsamDeleteAllKeys(FileBlockPtr, KeyNr); });
}

int32_t IFbiDriver::biUsedRecs(int32_t& UR)
{
    return retry([&] { UR = isamEngine().IsamUsedRecs(FileBlockPtr); });
}

int32_t IFbiDriver::biFreeRecs(int32_t& FR)
{
    return retry([&] { FR = isamEngine().IsamFreeRecs(FileBlockPtr); });
}

int32_t IFbiDriver::biUsedKeys(int32_t& UK, uint16_t KeyNr)
{
    return retry([&] { UK = isamEngine().IsamUsedKeys(FileBlockPtr, KeyNr); });
}

int32_t IFbiDriver::biKeyExists(uint16_t KeyNr, int32_t UserDatRef, const IFDKeyStr& UserKey, bool& Found)
{
    return retry([&] { Found = isamEngine().IsamKeyExists(FileBlockPtr, KeyNr, UserDatRef, UserKey); });
}

int32_t IFbiDriver::biGetApprRelPos(
    uint16_t KeyNr, uint16_t& RelPos, uint16_t Scale, const IFDKeyStr& UserKey, int32_t UserDatRef)
{
    const IFDKeyStr k = biCut(UserKey);
    return retry([&] { isamEngine().IsamGetApprRelPos(FileBlockPtr, KeyNr, RelPos, Scale, k, UserDatRef); });
}

int32_t IFbiDriver::biGetApprKeyAndRef(
    uint16_t KeyNr, uint16_t RelPos, uint16_t Scale, IFDKeyStr& UserKey, int32_t& UserDatRef)
{
    return retry(
        [&] { isamEngine().IsamGetApprKeyAndRef(FileBlockPtr, KeyNr, RelPos, Scale, UserKey, UserDatRef); });
}

bool IFbiDriver::RefusedInMemory()
{
    // The memory copy is read-only: a change made there would be lost at the switch back.
    if (!MitMem)
        return false;
    isamEngine().env().status.fail(WriteInMemoryMode);
    return true;
}

int32_t IFbiDriver::biCloseFileBlock()
{
    return retry([&] { isamEngine().IsamCloseFileBlock(FileBlockPtr); });
}

int32_t IFbiDriver::biDeleteFileBlock()
{
    if (RefusedInMemory())
        return BiErrorClass();
    return retry([&] { isamEngine().IsamDeleteFileBlock(FileName.toStdString()); });
}

int32_t IFbiDriver::biCreateFileBlock()
{
    if (RefusedInMemory())
        return BiErrorClass();
    if (const int32_t e = CheckIFDriver()) {
        isamEngine().env().status.fail(e);
        return BiErrorClass();
    }
    std::vector<IsamKeyDef> keys;
    for (const auto& [len, dup] : keyList())
        keys.push_back(IsamKeyDef { len, dup });
    return retry([&] { isamEngine().IsamCreateFileBlock(FileName.toStdString(), DatSLen, NrOfKeys, keys); });
}

int32_t IFbiDriver::biLockFileBlock()
{
    return retry([&] { isamEngine().IsamLockFileBlock(FileBlockPtr); }, true);
}

int32_t IFbiDriver::biReadLockFileBlock()
{
    return retry([&] { isamEngine().IsamReadLockFileBlock(FileBlockPtr); }, true);
}

int32_t IFbiDriver::biLockRec(int32_t Rec)
{
    const int32_t c = retry([&] { isamEngine().IsamLockRec(FileBlockPtr, Rec); }, true);
    if (!isamEngine().IsamSuccess() && isamEngine().IsamErrorNr() == NoLockMemory) {
        isamEngine().env().status.fail(24578);
        return BiErrorClass();
    }
    return c;
}

int32_t IFbiDriver::biOpenFileBlock()
{
    if (const int32_t e = CheckIFDriver()) {
        isamEngine().env().status.fail(e);
        return BiErrorClass();
    }
    const int32_t c = retry(
        [&] {
            isamEngine().IsamOpenFileBlock(
                FileBlockPtr, FileName.toStdString(), ReadOnly, AllReadOnly, Save, Net, MitMem);
        },
        true);
    if (c != 0)
        return c;
    int32_t mismatch = 0;
    const IsamFileBlock& fb = *FileBlockPtr;
    if (fb.recLen() != DatSLen)
        mismatch = 24591;
    else if (fb.NrOfKeys != NrOfKeys)
        mismatch = 24653;
    else
        for (uint16_t k = 1; k <= NrOfKeys && mismatch == 0; ++k)
            if (fb.DID[k].keyLen != KeyDescr[k - 1].KeyLen
                || (fb.DID[k].dups != 0) != KeyDescr[k - 1].AllowDupKey)
                mismatch = 24653;
    if (mismatch == 0)
        return 0;
    const int32_t closed = biCloseFileBlock();
    isamEngine().env().status.fail(closed != 0 ? 24590 : mismatch);
    return BiErrorClass();
}

int32_t IFbiDriver::biUnLockFileBlock()
{
    if (!Net)
        return 0;
    isamEngine().IsamUnLockFileBlock(FileBlockPtr);
    return BiErrorClass();
}

int32_t IFbiDriver::biUnLockRec(int32_t Rec)
{
    isamEngine().IsamUnLockRec(FileBlockPtr, Rec);
    return BiErrorClass();
}

int32_t IFbiDriver::biUnLockAllRecs()
{
    isamEngine().IsamUnLockAllRecs(FileBlockPtr);
    return BiErrorClass();
}

namespace {
// The peek form keeps a pending error of the caller in place when the question could be
// answered; a question that failed reports its own error.
template <typename F> auto peekCall(bool Peek, F f)
{
    const IsamStatus saved = isamEngine().status();
    auto r = f();
    if (Peek && isamEngine().IsamSuccess())
        isamEngine().env().status = saved;
    return r;
}
} // namespace

bool IFbiDriver::biRecIsLocked(int32_t Rec, bool Peek)
{
    return peekCall(Peek, [&] { return isamEngine().IsamRecIsLocked(FileBlockPtr, Rec); });
}

bool IFbiDriver::biaRecIsLocked(bool Peek)
{
    return peekCall(Peek, [&] { return isamEngine().IsamAnyRecIsLocked(FileBlockPtr); });
}

bool IFbiDriver::biFileBlockIsLocked(bool Peek)
{
    return peekCall(Peek, [&] { return isamEngine().IsamFileBlockIsLocked(FileBlockPtr); });
}

bool IFbiDriver::biFileBlockIsReadLocked(bool Peek)
{
    return peekCall(Peek, [&] { return isamEngine().IsamFileBlockIsReadLocked(FileBlockPtr); });
}

int32_t IFbiDriver::biMinimumDatKeys(int32_t Space, bool Peek)
{
    return peekCall(Peek, [&] { return isamEngine().IsamMinimumDatKeys(FileBlockPtr, Space); });
}

int32_t IFbiDriver::biKeyRecordSize(bool Peek)
{
    return peekCall(Peek, [&] { return isamEngine().IsamKeyRecordSize(FileBlockPtr); });
}

int32_t IFbiDriver::biDatRecordSize(bool Peek)
{
    return peekCall(Peek, [&] { return isamEngine().IsamDatRecordSize(FileBlockPtr); });
}

uint16_t IFbiDriver::biGetInternalDialogID()
{
    return isamEngine().IsamGetInternalDialogID(FileBlockPtr);
}

int32_t IFbiDriver::biGetRec(int32_t RefNr)
{
    TempRefNr = RefNr;
    LockRetryCount = 0;
    const bool locked = biFileBlockIsReadLocked(true) || biFileBlockIsLocked(true);
    uint8_t* target = MitMem ? WorkBuffer : TempBuffer;
    do {
        if (!attempt())
            continue;
        if (VarRec) {
            TempLen = std::min(BufferSize, ReadWorkLen);
            if (locked)
                isamEngine().IsamGetVarRecPastLock(FileBlockPtr, TempRefNr, target, TempLen);
            else
                isamEngine().IsamGetVarRec(FileBlockPtr, TempRefNr, target, TempLen);
        } else if (locked) {
            target = TempBuffer;
            isamEngine().IsamGetRecPastLock(FileBlockPtr, TempRefNr, TempBuffer);
        } else {
            isamEngine().IsamGetRec(FileBlockPtr, TempRefNr, target);
        }
    } while (IsLockError());
    if (!isamEngine().IsamSuccess() && isamEngine().IsamErrorNr() == IsamErr::ReadPastLock) {
        isamEngine().IsamClearStatus();
        std::memset(TempBuffer, 0, 4);
    }
    if (isamEngine().IsamSuccess()) {
        WorkRefNr = TempRefNr;
        int32_t mark;
        std::memcpy(&mark, target, 4);
        if (mark != 0)
            isamEngine().env().status.fail(12289);
    }
    return BiErrorClass();
}

int32_t IFbiDriver::hbiGetRec(int32_t RefNr)
{
    const int32_t c = biGetRec(RefNr);
    if (c == 0 && !SecondaryReadFlag)
        CopyTempBuffer();
    ResetUserWorkLen();
    SecondaryReadFlag = false;
    return c;
}

void IFbiDriver::CopyTempBuffer()
{
    const uint16_t len = VarRec ? TempLen : DatSLen;
    if (!MitMem) {
        if (VarRec)
            WorkLen = SaveLen = TempLen;
        WorkRefNr = SaveRefNr = TempRefNr;
        std::memcpy(WorkBuffer, TempBuffer, len);
        std::memcpy(SaveBuffer, TempBuffer, len);
    } else {
        WorkLen = TempLen;
        if (VarRec)
            SaveLen = TempLen;
        WorkRefNr = SaveRefNr = TempRefNr;
        std::memcpy(SaveBuffer, WorkBuffer, len);
    }
}

void IFbiDriver::SaveWorkBuffer()
{
    if (VarRec)
        SaveLen = WorkLen;
    SaveRefNr = WorkRefNr;
    std::memcpy(SaveBuffer, WorkBuffer, VarRec ? WorkLen : DatSLen);
}

void IFbiDriver::ResetUserWorkLen()
{
    WriteWorkLen = 0;
    ReadWorkLen = 65520;
}

int32_t IFbiDriver::biAddRec()
{
    if (RefusedInMemory())
        return BiErrorClass();
    LockRetryCount = 0;
    do {
        if (!attempt())
            continue;
        if (VarRec) {
            if (WriteWorkLen == 0) {
                isamEngine().env().status.fail(28743);
                continue;
            }
            isamEngine().IsamAddVarRec(FileBlockPtr, WorkRefNr, WorkBuffer, WriteWorkLen);
            WorkLen = WriteWorkLen;
        } else {
            isamEngine().IsamAddRec(FileBlockPtr, WorkRefNr, WorkBuffer);
        }
    } while (IsLockError());
    const int32_t c = BiErrorClass();
    if (c != 0)
        WorkRefNr = -1;
    ResetUserWorkLen();
    return c;
}

int32_t IFbiDriver::biPutRec()
{
    if (RefusedInMemory())
        return BiErrorClass();
    LockRetryCount = 0;
    do {
        if (!attempt())
            continue;
        if (VarRec) {
            if (WriteWorkLen == 0) {
                isamEngine().env().status.fail(28743);
                continue;
            }
            isamEngine().IsamPutVarRec(FileBlockPtr, WorkRefNr, WorkBuffer, WriteWorkLen);
        } else {
            isamEngine().IsamPutRec(FileBlockPtr, WorkRefNr, WorkBuffer);
        }
    } while (IsLockError());
    const int32_t c = BiErrorClass();
    ResetUserWorkLen();
    return c;
}

int32_t IFbiDriver::biDeleteRec()
{
    if (RefusedInMemory())
        return BiErrorClass();
    const int32_t c = retry([&] {
        if (VarRec)
            isamEngine().IsamDeleteVarRec(FileBlockPtr, WorkRefNr);
        else
            isamEngine().IsamDeleteRec(FileBlockPtr, WorkRefNr);
    });
    ResetUserWorkLen();
    return c;
}

int32_t IFbiDriver::hbiDeleteRec()
{
    const int32_t c = biDeleteRec();
    WorkRefNr = -1;
    return c;
}

int32_t IFbiDriver::hbiAddKey(uint16_t KeyNr)
{
    return biAddKey(KeyNr, WorkRefNr, BuildKey(WorkBuffer, KeyNr));
}

int32_t IFbiDriver::hbiDeleteKey(uint16_t KeyNr)
{
    return biDeleteKey(KeyNr, WorkRefNr, BuildKey(WorkBuffer, KeyNr));
}

int32_t IFbiDriver::biSubKeyExists(uint16_t KeyNr, const IFDKeyStr& UserKey, bool& Found)
{
    const IFDKeyStr prefix = biCut(UserKey);
    IFDKeyStr k = prefix;
    int32_t ref = 0;
    int32_t c = biFindKeyAndRef(KeyNr, ref, k, 1);
    if (c == 0 && !k.startsWith(prefix)) {
        isamEngine().env().status.fail(12292);
        c = 1;
    }
    Found = c == 0;
    return c;
}

int32_t IFbiDriver::CheckIFDriver() const
{
    if (FileName.isEmpty())
        return 28677;
    if (!WorkBuffer)
        return 28679;
    if (!TempBuffer)
        return 28680;
    if (!SaveBuffer)
        return 28681;
    if (DatSLen <= 21 - 1)
        return 28682;
    if (NrOfKeys > IFDMaxKeys)
        return 28683;
    if (NrOfKeys == 0)
        return 0;
    if (KeyDescr.size() < NrOfKeys)
        return 28678;
    for (uint16_t k = 0; k < NrOfKeys; ++k) {
        if (!KeyDescr[k].Initialized)
            return 28710;
        if (KeyDescr[k].KeyLen == 0)
            return 28717;
        if (KeyDescr[k].KeyLen > IFDMaxKeyLen)
            return 28685;
    }
    return 0;
}

int32_t IFbiDriver::iGetStartingLongInt(int32_t RefNr, int32_t& Buf)
{
    retry([&] { isamEngine().IsamGetRecStart(FileBlockPtr, RefNr, Buf); });
    const int32_t n = isamEngine().IsamSuccess() ? 0 : isamEngine().IsamErrorNr();
    if (n == IsamErr::ShortRead)
        isamEngine().IsamClearStatus();
    return n;
}

bool IFbiDriver::iThisRecIsValid(int32_t NRef)
{
    isamEngine().IsamClearStatus();
    int32_t b = -1;
    return iGetStartingLongInt(NRef, b) == 0 && b == 0;
}

bool IFbiDriver::iFindNextValidRec(int32_t& NRef)
{
    isamEngine().IsamClearStatus();
    for (int32_t r = NRef + 1; r > 0; ++r) {
        int32_t b = -1;
        if (iGetStartingLongInt(r, b) != 0)
            return false;
        if (b == 0) {
            NRef = r;
            return true;
        }
    }
    return false;
}

bool IFbiDriver::iFindPrevValidRec(int32_t& PRef)
{
    isamEngine().IsamClearStatus();
    for (int32_t r = PRef; r > 0; --r) {
        int32_t b = -1;
        if (iGetStartingLongInt(r, b) != 0)
            return false;
        if (b == 0) {
            PRef = r;
            return true;
        }
    }
    return false;
}

void IFbiDriver::iStartReXUserProc()
{
    if (ProcReXUser) {
        const IFDCallbackScope scope;
        ProcReXUser(QString::fromLatin1(DriverName), ReXFirst, 0, 0, 0, WorkBuffer, 0);
    }
}

void IFbiDriver::iStopReXUserProc()
{
    if (ProcReXUser) {
        const IFDCallbackScope scope;
        ProcReXUser(QString::fromLatin1(DriverName), ReXFinal, 0, 0, 0, WorkBuffer, 0);
    }
}

void IFbiDriver::biRebuild()
{
    // The data file is reorganised into a fresh one and every index built anew; the old file
    // waits as ".SAV" until every record arrived, so a stopped rebuild resumes from it.
    IsamEngine& e = isamEngine();
    IsamStatus& st = e.env().status;
    iStartReXUserProc();
    // A file of another record length would be cut into wrong records.
    const QFileInfo info(QString::fromLocal8Bit(FileName));
    const QString folder = info.path() + u'/';
    QString source = FileLookup::findCaseInsensitive(folder, info.fileName() + QStringLiteral(".DAT"));
    if (source.isEmpty())
        source = FileLookup::findCaseInsensitive(folder, info.fileName() + QStringLiteral(".SAV"));
    if (!source.isEmpty()) {
        QFile f(source);
        if (DateiPruefung::Oeffne(f, QIODevice::ReadOnly)) {
            const QByteArray head = f.read(IsamDataHeader::Size);
            if (head.size() == IsamDataHeader::Size
                && IsamDataHeader::decode(reinterpret_cast<const uint8_t*>(head.constData())).recLen
                    != DatSLen) {
                st.fail(24591);
                iStopReXUserProc();
                return;
            }
        }
    }
    std::vector<IsamKeyDef> keys;
    for (const auto& [len, dup] : keyList())
        keys.push_back(IsamKeyDef { len, dup });
    IsamRebuild rebuild(e);
    if (ProcReXUser) {
        rebuild.setProgressHook([this](uint16_t k, int32_t r, int32_t w, const void* rec, uint16_t len) {
            const IFDCallbackScope scope;
            ProcReXUser(QString::fromLatin1(DriverName), ReXPerform, k, r, w, const_cast<void*>(rec), len);
        });
    }
    const auto buildKey = [this](const void* rec, uint16_t k) { return BuildKey(rec, k); };
    LockRetryCount = 0;
    retry([&] {
        if (VarRec)
            rebuild.RebuildVarFile(FileName.toStdString(), DatSLen, NrOfKeys, keys, buildKey);
        else
            rebuild.RebuildFile(FileName.toStdString(), DatSLen, NrOfKeys, keys, buildKey);
    });
    iStopReXUserProc();
}
