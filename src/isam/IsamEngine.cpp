/*
 * Carries out the calls on file blocks: creating, opening, flushing and closing them, and working
 * on their records, keys and locks. A call on an open block passes through enter, which checks the
 * block and may take a temporary read lock, then a core function, then leave, which gives that
 * lock back and settles the shared status. Additions, deletions and key changes run between
 * IsamJournal::Begin and End, so a failed one can be rolled back. m_blocks owns the open blocks
 * and m_openList tells which pointers are valid. IsamInit has to succeed first, and IsamExit
 * closes the blocks before it frees the page buffers.
 */
#include "isam/IsamEngine.h"

#include "isam/IsamBTree.h"
#include "isam/IsamCodec.h"
#include "isam/IsamDataHeader.h"
#include "isam/IsamErrors.h"
#include "isam/IsamIndexHeader.h"
#include "isam/IsamJournal.h"
#include "isam/IsamRecords.h"
#include "isam/IsamVarRecords.h"
#include "platform/FileLookup.h"

#include <QFileInfo>
#include <algorithm>
#include <new>

namespace {

// Splits a block name of the form data;index: "d/cust;i/cust" puts the DAT and DIA files under
// d/cust and the IX file under i/cust. Without a semicolon both parts are the whole name.
void splitName(const std::string& name, std::string& a, std::string& b)
{
    const auto first = name.find(';');
    if (first == std::string::npos) {
        a = b = name;
        return;
    }
    a = name.substr(0, first);
    const auto second = name.find(';', first + 1);
    // The length counts from behind the first semicolon, and a second one ends the index name: in
    // "ab;cd;e" the semicolons stand at 2 and 5, so 5 - 2 - 1 = 2 characters give "cd".
    b = name.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}

} // namespace

// An exact match wins over one that differs in case. When neither exists the path comes back
// unchanged, so a later open or creation works with the name the caller gave.
std::string IsamExistingName(IsamFileIo& io, const std::string& path)
{
    if (io.exists(path))
        return path;
    const QFileInfo info(QString::fromStdString(path));
    const QString found = FileLookup::findCaseInsensitive(info.path(), info.fileName());
    return found.isEmpty() ? path : found.toStdString();
}

// Built on the first call and destroyed at program end, where the destructor closes blocks that
// are still open.
IsamEngine& isamEngine()
{
    static IsamEngine engine;
    return engine;
}

IsamEngine::IsamEngine()
{
    m_env.locks.setIo(m_env.io);
}

IsamEngine::~IsamEngine()
{
    if (m_started)
        IsamExit();
}

// The environment and the lock table are switched together; otherwise locks would be taken through
// one file layer and data read through another. Null goes back to the POSIX layer.
void IsamEngine::setFileIo(IsamFileIo* io)
{
    m_env.io = io ? io : &IsamFileIo::posix();
    m_env.locks.setIo(m_env.io);
}

// A dot counts as the start of an extension only if no slash follows it: "a/cust.old" becomes
// "a/cust.DAT", while "a.b/cust" keeps its directory and becomes "a.b/cust.DAT".
std::string IsamEngine::fileName(const std::string& name, const char* ext)
{
    const auto dot = name.rfind('.');
    if (dot != std::string::npos && name.find('/', dot) == std::string::npos)
        return name.substr(0, dot + 1) + ext;
    return name + "." + ext;
}

// Sorts an error number into classes 0 to 4 by a list and two ranges. Numbers not named here fall
// into class 4, so a new error that belongs elsewhere has to be added: 10250 gives 1, 10005 gives
// 3, 10010 gives 4.
int32_t IsamEngine::ErrorClassOf(int32_t nr)
{
    if (nr == 0)
        return 0;
    switch (nr) {
    case 9900:
    case 10065:
    case 10110:
    case 10306:
    case 10330:
    case 10332:
    case 10335:
    case 10355:
    case 10360:
    case 10390:
    case 10397:
    case 10399:
        return 2;
    default:
        break;
    }
    if (nr == 9903 || (nr >= 10200 && nr <= 10299) || nr == 10410)
        return 1;
    if (nr >= 10001 && nr <= 10009)
        return 3;
    return 4;
}

// ---- Engine ------------------------------------------------------------------------------

bool IsamEngine::IsamInit(int netMode, int pageBuffers)
{
    // A running engine refuses a second start before anything is reset, so its open blocks stay
    // usable.
    if (m_started)
        return m_env.status.fail(IsamErr::AlreadyStarted);
    m_env.status.clear();
    if (pageBuffers <= 7)
        return m_env.status.fail(IsamErr::FewBuffersAsked);
    m_openList.clear();
    m_blocks.clear();
    if (netMode != 0 && netMode != 2)
        return m_env.status.fail(IsamErr::BadNetMode);
    m_netMode = netMode;
    m_singleUser = netMode == 0;
    m_env.locks.clear();
    m_env.locks.setMode(netMode);
    if (!m_buffers.InitBuffers(pageBuffers))
        return m_env.status.fail(IsamErr::TooFewBuffers);
    // Set last: after any refusal above, the engine still counts as not started and enter turns
    // every block call away.
    m_started = true;
    return true;
}

bool IsamEngine::IsamExit()
{
    if (!m_started)
        return m_env.status.fail(IsamErr::NotStarted);
    // If a block cannot be closed the engine stays started, buffers included, so the caller can
    // remove the cause and call again. The buffers are freed only afterwards because closing
    // writes from them.
    if (!IsamCloseAllFileBlocks())
        return false;
    m_started = false;
    m_buffers.FreeBuffers();
    m_env.locks.clear();
    return true;
}

bool IsamEngine::IsamCheckEngine()
{
    // Drops the error of the previous call, which would otherwise be reported as the outcome of
    // this one.
    m_env.status.clear();
    if (!m_started)
        return m_env.status.fail(IsamErr::NotStarted);
    return true;
}

bool IsamEngine::isOpenBlock(const IsamFileBlock* fb) const
{
    // Compares addresses only and does not look into the block, so it can be asked about a pointer
    // whose block is already freed.
    return std::find(m_openList.begin(), m_openList.end(), fb) != m_openList.end();
}

// Gate for calls on a block. Flags of 0 demand only a started engine and an open block; EnterWrite
// refuses blocks that cannot be changed, EnterNeedsLock a networked block without the write lock,
// and EnterRead may take a read lock for the call. After false the caller still goes through
// leave, which turns the status into the return value.
bool IsamEngine::enter(IsamFileBlock* fb, int flags)
{
    m_env.status.clear();
    if (!m_started)
        return m_env.status.fail(IsamErr::NotStarted);
    // The block must be on the list before its fields are read: a closed block is freed memory.
    if (!fb || !isOpenBlock(fb) || fb->ValidSign != IsamFileBlock::Signature)
        return m_env.status.fail(IsamErr::NoFileBlock);
    if ((flags & EnterWrite) && fb->ReadOnlyFB)
        return m_env.status.fail(IsamErr::ReadOnlyBlock);
    // The memory copy is read-only: a change made there would be lost at the switch back.
    if ((flags & EnterWrite) && fb->DatF.inMemory())
        return m_env.status.fail(IsamErr::ReadOnlyBlock);
    // Reads from the memory copy take no locks.
    if (IsamNetSupport* n = fb->DatF.inMemory() ? nullptr : fb->NSP.get()) {
        // Belongs to this call alone. A value left from an earlier call would make leave give back
        // a lock that this call did not take.
        n->FlagSetReadLocked = false;
        if ((flags & EnterNeedsLock) && !n->Locked)
            return m_env.status.fail(IsamErr::NotWriteLocked);
        // A read without a lock of its own sees the others' changes through a lock for this call.
        if ((flags & EnterRead) && !n->Locked && !n->ReadLocked && !n->AllStationsReadOnly) {
            if (!SyncWithStations(*fb, false)) {
                // Only a plain operating system failure is renamed; a more specific error from the
                // synchronisation stands.
                if (m_env.status.IsamErrorNr == IsamErr::OsFailure)
                    m_env.status.fail(IsamErr::TempReadLockFailed);
                return false;
            }
            // Set only once the lock is held, since leave takes it as the order to unlock.
            n->FlagSetReadLocked = true;
        }
    }
    return true;
}

// Key numbers run from 1 to NrOfKeys, because DID[0] describes the data file. The number is tested
// after enter, when a temporary read lock may already be held, so a refusal here also has to be
// followed by leave.
bool IsamEngine::enterKey(IsamFileBlock* fb, int flags, int key)
{
    if (!enter(fb, flags))
        return false;
    if (key < 1 || key > fb->NrOfKeys)
        return m_env.status.fail(IsamErr::BadKeyNr);
    return true;
}

bool IsamEngine::leave(IsamFileBlock* fb)
{
    // Returns before fb is dereferenced: with the engine stopped or NoFileBlock raised, the
    // pointer may lead to freed memory. A null fb is how IsamCloseFileBlock finishes after its
    // block is gone.
    if (!m_started || m_env.status.IsamErrorNr == IsamErr::NoFileBlock || !fb)
        return m_env.status.IsamSuccess;
    // On a read-only or networked block an operating system failure is reported as NetIoError,
    // whichever step raised it.
    if (m_env.status.IsamErrorNr == IsamErr::OsFailure && (fb->ReadOnlyFB || fb->NSP))
        m_env.status.fail(IsamErr::NetIoError);
    if (fb->NSP && fb->NSP->FlagSetReadLocked) {
        fb->NSP->FlagSetReadLocked = false;
        // The unlock runs in any case, but its failure is reported only when the call had
        // succeeded so far; an earlier error is the one the caller needs to see.
        if (!UnlockOwnSlot(*fb) && m_env.status.IsamSuccess)
            m_env.status.fail(IsamErr::TempLockNotReleased);
    }
    return m_env.status.IsamSuccess;
}

// Joins the result of a core function with the status. A false result without an error, such as a
// search that finds nothing, makes the call fail while the error number stays as it is, which lets
// callers tell "not found" from a real error.
bool IsamEngine::leaveWith(IsamFileBlock* fb, bool ok)
{
    if (ok)
        m_env.status.IsamSuccess = true;
    else if (m_env.status.IsamSuccess)
        m_env.status.IsamSuccess = false;
    return leave(fb);
}

// ---- File blocks -------------------------------------------------------------------------

bool IsamEngine::IsamCreateFileBlock(
    const std::string& name, int32_t recLen, int nrOfKeys, const std::vector<IsamKeyDef>& keys)
{
    if (!IsamCheckEngine())
        return false;
    return CreateFileBlockCore(name, recLen, nrOfKeys, keys);
}

// Checks the arguments, removes the files of an old block of that name, then writes a DAT file of
// one slot and, if there are keys, an IX file of one header page per key. Both files are closed
// again at the end; using the block takes a separate open.
bool IsamEngine::CreateFileBlockCore(
    const std::string& name, int32_t recLen, int nrOfKeys, const std::vector<IsamKeyDef>& keys)
{
    IsamStatus& st = m_env.status;
    // A record length beyond 65535 does not fit the slot arithmetic of other readers.
    if (recLen <= 20 || recLen > MaxRecLen)
        return st.fail(IsamErr::RecLenTooSmall);
    if (nrOfKeys > MaxKeys || nrOfKeys < 0)
        return st.fail(IsamErr::TooManyKeysCreate);
    // Key definitions are checked before any file is touched, so a refusal leaves nothing behind.
    if (int(keys.size()) < nrOfKeys)
        return st.fail(IsamErr::BadKeyLenCreate);
    for (int i = 0; i < nrOfKeys; ++i)
        if (keys[size_t(i)].keyLen == 0 || keys[size_t(i)].keyLen > IsamItem::MaxKeyLen)
            return st.fail(IsamErr::BadKeyLenCreate);

    // Files another open still holds stay as they are.
    if (!FilesNotInUse(name))
        return false;
    DeleteFileBlockFiles(name);
    // Clears whatever error the deletion left, so that from here on the status speaks for the
    // creation alone.
    st.clear();

    std::string a, b;
    splitName(name, a, b);
    IsamFile dat, ix;
    dat.IsamFileInit(&m_env, fileName(a, "DAT"));
    ix.IsamFileInit(&m_env, fileName(b, "IX"));

    // Undoes a half-finished creation; the two flags say which files this call has made. Files are
    // closed before they are deleted, and the status is put back afterwards because closing and
    // deleting may overwrite the error that led here.
    auto failAndClean = [&](bool datCreated, bool ixCreated) {
        const IsamStatus saved = st;
        if (ix.isOpen())
            ix.IsamFileClose();
        if (dat.isOpen())
            dat.IsamFileClose();
        if (ixCreated)
            ix.IsamFileDelete();
        if (datCreated)
            dat.IsamFileDelete();
        st = saved;
        return false;
    };

    if (!dat.IsamFileCreate())
        return false;
    IsamDataHeader dh;
    dh.recLen = recLen;
    dh.nrOfKeys = nrOfKeys;
    uint8_t hdr[IsamDataHeader::Size];
    dh.encode(hdr);
    // The whole of slot 0 is filled with zeros first and the header then laid over its first 21
    // bytes. It fits because record lengths of 20 or less were refused above.
    if (!dat.IsamFileWriteZeros(0, recLen) || !dat.IsamFileWriteAt(0, IsamDataHeader::Size, hdr)
        || !dat.IsamFileClose())
        return failAndClean(true, false);
    // A block without keys has no index file, and the open does not look for one.
    if (nrOfKeys == 0)
        return true;

    if (!ix.IsamFileCreate())
        return failAndClean(true, false);
    // Each header starts where the page of the previous key ends: page sizes of 1000 and 600 would
    // put the headers at 0 and 1000 and make blockLen 1600. OpenFileBlockCore finds them again by
    // the same sum, so the order of the keys is part of the file format.
    int32_t blockLen = 0;
    std::vector<std::pair<int32_t, IsamIndexHeader>> headers;
    for (int i = 0; i < nrOfKeys; ++i) {
        IsamIndexHeader h;
        h.pageSize = IsamIndexHeader::pageSizeFor(keys[size_t(i)].keyLen);
        h.dups = keys[size_t(i)].dups ? 1 : 0;
        headers.emplace_back(blockLen, h);
        blockLen += h.pageSize;
    }
    if (!ix.IsamFileWriteZeros(0, blockLen))
        return failAndClean(true, true);
    for (const auto& [pos, h] : headers) {
        uint8_t bytes[IsamIndexHeader::Size];
        h.encode(bytes);
        if (!ix.IsamFileWriteAt(pos, IsamIndexHeader::Size, bytes))
            return failAndClean(true, true);
    }
    if (!ix.IsamFileClose())
        return failAndClean(true, true);
    return true;
}

// Asks for all the files a block can have before anything is done to one of them. The DIA file
// goes by the data name, the IX file by the index name.
bool IsamEngine::FilesNotInUse(const std::string& name)
{
    std::string a, b;
    splitName(name, a, b);
    IsamFile f;
    for (const std::string& file : { fileName(b, "IX"), fileName(a, "DIA"), fileName(a, "DAT") }) {
        f.IsamFileInit(&m_env, file);
        if (!f.IsamFileNotInUse())
            return false;
    }
    return true;
}

// Deletes nothing if one of the files is in use. Errors for IX and DIA are dropped, since a block
// without keys has no index and a dialogue file exists only after certain opens; the result rests
// on the DAT file, which goes last.
bool IsamEngine::DeleteFileBlockFiles(const std::string& name)
{
    if (!FilesNotInUse(name))
        return false;
    std::string a, b;
    splitName(name, a, b);
    IsamFile f;
    f.IsamFileInit(&m_env, fileName(b, "IX"));
    f.IsamFileDelete();
    m_env.status.clear();
    f.IsamFileInit(&m_env, fileName(a, "DIA"));
    f.IsamFileDelete();
    m_env.status.clear();
    f.IsamFileInit(&m_env, fileName(a, "DAT"));
    return f.IsamFileDelete();
}

bool IsamEngine::IsamDeleteFileBlock(const std::string& name)
{
    if (!IsamCheckEngine())
        return false;
    return DeleteFileBlockFiles(name);
}

// Opens in three steps: the files and headers, then the journal, then the optional copy in memory.
// When a later step fails, the block opened so far is closed again. A journal is kept only if
// saveFB is set and neither read-only flag is.
bool IsamEngine::IsamOpenFileBlock(IsamFileBlock*& fb, const std::string& name, bool readOnly,
    bool allReadOnly, bool saveFB, bool netUse, bool intoMemory)
{
    fb = nullptr;
    if (!IsamCheckEngine())
        return false;
    // A read-only open changes nothing and needs no journal.
    const bool journal = saveFB && !readOnly && !allReadOnly;
    if (!OpenFileBlockCore(fb, name, readOnly || allReadOnly, allReadOnly, netUse))
        return false;
    if (netUse && journal) {
        // In shared use the dialogue file holds the stations' slots; it becomes the journal
        // only while this station holds the write lock (emptied when the lock is taken, laid
        // out again when it is given back).
        fb->SaveFB = true;
        fb->Journal = IsamJournalContext {};
        if (m_singleUser && !fb->DiaF.IsamFileFlush()) {
            // Closing sets the status anew, so the error that made the open fail is kept aside and
            // put back. The two failure paths below do the same.
            const IsamStatus kept = m_env.status;
            CloseFileBlockCore(fb);
            m_env.status = kept;
            return false;
        }
    }
    if (!netUse && !OpenJournal(*fb, journal)) {
        const IsamStatus kept = m_env.status;
        CloseFileBlockCore(fb);
        m_env.status = kept;
        return false;
    }
    // Comes after the journal step, so the copy is taken from files into which a leftover journal
    // has already gone back.
    if (intoMemory && !IsamSwitchToMemory(fb)) {
        const IsamStatus kept = m_env.status;
        CloseFileBlockCore(fb);
        m_env.status = kept;
        return false;
    }
    return true;
}

// Serves two cases. Without a journal it only plays back one that was left behind and closes the
// file again; with one it creates the dialogue file if needed, leaves it open for the block and
// brings it to its empty state.
bool IsamEngine::OpenJournal(IsamFileBlock& fb, bool journal)
{
    IsamStatus& st = m_env.status;
    IsamFile& dia = fb.DiaF;
    if (!journal) {
        // A journal left by a change that was cut off goes back before anything touches the
        // files; later its old images would land on newer contents.
        if (!dia.IsamFileExists())
            return true;
        if (!dia.IsamFileOpen(false, fb.ReadOnlyFB))
            return false;
        bool needed = false;
        bool ok = IsamJournal::NeedsReplay(fb, needed);
        if (ok && needed) {
            uint8_t mark[2] = { 0, 0 };
            // The word at offset 1 tells what the file holds: an item count from 1 to MaxItems or
            // one of the three marks means a journal. If the word cannot be read, the file is
            // passed over like one with an unknown mark, and the open goes on.
            ok = dia.IsamFileReadAt(1, 2, mark);
            const uint16_t m = IsamCodec::getWord(mark);
            // Only what reads as a journal is replayed; anything else is not this engine's.
            if (ok
                && ((m >= 1 && m <= IsamPage::MaxItems) || m == IsamJournal::HeaderMark
                    || m == IsamJournal::SlotLinkMark || m == IsamJournal::SlotMark))
                ok = IsamJournal::RecoverFromJournal(fb, m_buffers);
            else
                st.clear(), ok = true;
        }
        // Saved before the close, which could replace the error of a failed replay. If the replay
        // went well, the close decides the result.
        const IsamStatus kept = st;
        const bool closed = dia.IsamFileClose();
        if (!ok) {
            st = kept;
            return false;
        }
        return closed;
    }
    if (!dia.IsamFileExists() && !CreateDiaFile(dia))
        return false;
    if (!dia.IsamFileOpen(false, false))
        return false;
    int64_t size = 0;
    bool needed = false;
    if (!dia.IsamFileSize(size) || !IsamJournal::NeedsReplay(fb, needed))
        return false;
    // The block gets its journal state before the replay, which works on this same block.
    fb.SaveFB = true;
    fb.Journal = IsamJournalContext {};
    if (needed)
        return IsamJournal::RecoverFromJournal(fb, m_buffers);
    // A journal at rest is a single byte. A file of any other length that needs no replay gets its
    // first byte set to 0; one of length 1 is left as it is.
    const uint8_t filler = 0;
    return size == 1 || dia.IsamFileWriteAt(0, 1, &filler);
}

bool IsamEngine::IsamSwitchToMemory(IsamFileBlock* fb)
{
    if (!enter(fb, 0))
        return leave(fb);
    // What the block still holds in its buffers goes to the files first, or the copy would miss it.
    bool ok = FlushFileBlockCore(*fb) && fb->DatF.IsamFileLoadIntoMemory();
    // A block without keys has no open index file to load.
    if (ok && fb->NrOfKeys > 0)
        ok = fb->IndF.IsamFileLoadIntoMemory();
    if (!ok) {
        // Both files leave memory even if only the second failed to load. Otherwise records would
        // come from the copy and keys from the disk, and enter, which looks at DatF alone, would
        // refuse every write.
        fb->DatF.IsamFileLeaveMemory();
        fb->IndF.IsamFileLeaveMemory();
    }
    return leaveWith(fb, ok);
}

bool IsamEngine::IsamSwitchToFile(IsamFileBlock* fb)
{
    if (!enter(fb, 0))
        return leave(fb);
    // Nothing has to be written back: enter refuses writes as long as the copy is in use.
    fb->DatF.IsamFileLeaveMemory();
    fb->IndF.IsamFileLeaveMemory();
    return leave(fb);
}

// Opens the dialogue file, the data file and the index in this order, checks their headers and
// fills the descriptors. The block enters the engine's lists only at the very end; until then the
// unique_ptr owns it and frees it on each early return, while fail closes the files opened so far.
bool IsamEngine::OpenFileBlockCore(
    IsamFileBlock*& out, const std::string& name, bool readOnly, bool allReadOnly, bool net)
{
    IsamStatus& st = m_env.status;
    std::unique_ptr<IsamFileBlock> fb;
    try {
        fb = std::make_unique<IsamFileBlock>();
    } catch (const std::bad_alloc&) {
        return st.fail(IsamErr::NoMemOpen);
    }
    fb->env = &m_env;
    std::string a, b;
    splitName(name, a, b);
    fb->DatF.IsamFileInit(&m_env, IsamExistingName(*m_env.io, fileName(a, "DAT")));
    fb->IndF.IsamFileInit(&m_env, IsamExistingName(*m_env.io, fileName(b, "IX")));
    fb->DiaF.IsamFileInit(&m_env, IsamExistingName(*m_env.io, fileName(a, "DIA")));

    // Closing the dialogue file also gives up the open byte and the station number.
    auto fail = [&]() {
        // The closes below may set the status, so the error that caused the failure is put back
        // after them.
        const IsamStatus saved = st;
        if (fb->IndF.isOpen())
            fb->IndF.IsamFileClose();
        if (fb->DatF.isOpen())
            fb->DatF.IsamFileClose();
        if (fb->DiaF.isOpen())
            fb->DiaF.IsamFileClose();
        st = saved;
        return false;
    };

    // With net set but the engine in mode 0, act and guard are false while needDia is true: the
    // dialogue file is opened, but no open byte is locked. With allReadOnly in mode 2, act is true
    // but guard and needDia are false, so the block does without a dialogue file.
    const bool act = net && m_netMode != 0;
    const bool guard = act && !allReadOnly;
    const bool needDia = net && !allReadOnly;
    bool diaCreated = false;
    if (needDia) {
        // A read-only open creates no file, so a missing dialogue file ends it.
        if (!fb->DiaF.IsamFileExists()) {
            if (readOnly)
                return st.fail(IsamErr::DialogueReadOnly);
            if (!CreateDiaFile(fb->DiaF))
                return false;
            diaCreated = true;
        }
        if (!fb->DiaF.IsamFileOpen(act, readOnly))
            return false;
    }
    // Held from before the headers are read until the station steps are done, so another station
    // that asks for this byte cannot open the block in between. A failure from here on has to go
    // through fail, which closes the dialogue file.
    if (guard && !m_env.locks.LockRegion(fb->DiaF.handle(), NetOpenByte, 1, NetLongWaitMs, NetStepMs)) {
        st.fail(IsamErr::OpenByteNotLocked);
        return fail();
    }

    if (!fb->DatF.IsamFileOpen(act, readOnly))
        return fail();
    uint8_t hdr[IsamDataHeader::Size];
    if (!fb->DatF.IsamFileReadAt(0, IsamDataHeader::Size, hdr))
        return fail();
    const IsamDataHeader dh = IsamDataHeader::decode(hdr);
    // Only the low byte counts: a stored 259, which is 256 + 3, means 3 keys.
    const int keys = dh.nrOfKeys & 0xFF;
    if (keys > MaxKeys) {
        st.fail(IsamErr::TooManyKeysOpen);
        return fail();
    }
    // Lengths read from disk are checked before any slot arithmetic uses them.
    if (dh.recLen <= 20 || dh.recLen > MaxRecLen || dh.usedSlots < 0 || dh.freeCount < 0) {
        st.fail(IsamErr::ShortRead);
        return fail();
    }
    fb->NrOfKeys = uint8_t(keys);
    // One entry more than there are keys: DID[0] describes the data file, DID[k] the index of key
    // k.
    fb->DID.resize(size_t(keys) + 1);
    IsamHeaderDesc& d0 = fb->DID[0];
    d0.freeHead = dh.freeHead;
    d0.freeCount = dh.freeCount;
    d0.used = dh.usedSlots;
    d0.size = dh.recLen;

    if (keys > 0) {
        if (!fb->IndF.IsamFileOpen(act, readOnly)) {
            // Running out of file handles keeps its own error; any other failure to open the index
            // is reported as an unusable index.
            if (st.IsamErrorNr != IsamErr::TooManyFiles)
                st.fail(IsamErr::IndexUnusable);
            return fail();
        }
        fb->BlockLen = 0;
        fb->MaxPages = 0;
        // The headers are found by adding up page sizes, so each one is checked before its size
        // moves BlockLen on to the next. After the loop BlockLen is the length of one page of
        // every key together, and MaxPages is the highest page count among the keys.
        for (int k = 1; k <= keys; ++k) {
            uint8_t ih[IsamIndexHeader::Size];
            if (!fb->IndF.IsamFileReadAt(fb->BlockLen, IsamIndexHeader::Size, ih))
                return fail();
            const IsamIndexHeader h = IsamIndexHeader::decode(ih);
            int keyLen = 0;
            if (const int32_t err = h.check(keyLen)) {
                st.fail(err);
                return fail();
            }
            // A root of 0 is accepted; a root beyond the pages in use would lead outside the tree.
            if (h.usedPages < 0 || h.freeCount < 0 || h.root < 0 || h.root > h.usedPages) {
                st.fail(IsamErr::ShortRead);
                return fail();
            }
            IsamHeaderDesc& d = fb->DID[size_t(k)];
            d.freeHead = h.freeHead;
            d.freeCount = h.freeCount;
            d.used = h.usedPages;
            d.size = h.pageSize;
            d.root = h.root;
            d.dups = h.dups;
            d.entryCount = h.entryCount;
            d.itemsPerPage = h.itemsPerPage;
            d.keyLen = uint8_t(keyLen);
            d.headerPos = fb->BlockLen;
            d.depth = 0;
            d.headerChanged = false;
            d.lastFromFreeList = false;
            d.resumeFromCaller = true;
            d.pathValid = false;
            fb->BlockLen += h.pageSize;
            fb->MaxPages = std::max(fb->MaxPages, h.usedPages);
        }
    }
    // A flag that is still set means that changes held in buffers had not all reached the files,
    // so the index may not match the records and the block is refused.
    if (dh.buffered != 0) {
        st.fail(IsamErr::IndexUnusable);
        return fail();
    }
    fb->DataBuffered = false;
    fb->CharConvProc = nullptr;
    fb->CCHookPtr = nullptr;
    fb->CCDestrWrite = true;
    fb->ReadOnlyFB = readOnly;
    fb->SaveFB = false;
    if (net && !OpenNetSteps(*fb, act, allReadOnly, needDia, diaCreated))
        return fail();
    if (guard && !m_env.locks.UnlockRegion(fb->DiaF.handle(), NetOpenByte, 1)) {
        st.fail(IsamErr::OpenByteNotReleased);
        return fail();
    }
    // From here on enter accepts the block. The raw pointer is taken before the move and stays
    // valid, because moving a unique_ptr does not move the block it owns.
    fb->ValidSign = IsamFileBlock::Signature;
    out = fb.get();
    m_openList.push_back(out);
    m_blocks.push_back(std::move(fb));
    return true;
}

bool IsamEngine::IsamFlushFileBlock(IsamFileBlock* fb)
{
    if (!enter(fb, 0))
        return leave(fb);
    return leaveWith(fb, FlushFileBlockCore(*fb));
}

// Writes what the block holds in memory and forces it to disk. Blocks with SaveFB, read-only
// blocks and memory copies return at once with success.
bool IsamEngine::FlushFileBlockCore(IsamFileBlock& fb)
{
    if (fb.SaveFB || fb.ReadOnlyFB || fb.DatF.inMemory())
        return true;
    if (fb.NSP) {
        // Only the holder of the write lock has anything to write; the others learn of it.
        if (!fb.NSP->Locked)
            return true;
        // The other stations are told of the changes before the files are flushed. DataBuffered
        // falls only after every flush has succeeded, so a call that failed halfway can be
        // repeated.
        const bool buffered = fb.DataBuffered;
        if (buffered && !SignalChanges(fb))
            return false;
        if (!fb.DatF.IsamFileFlush())
            return false;
        if (buffered && fb.NrOfKeys > 0 && !fb.IndF.IsamFileFlush())
            return false;
        if (buffered && fb.DiaF.isOpen() && !fb.DiaF.IsamFileFlush())
            return false;
        fb.DataBuffered = false;
        return true;
    }
    // Index pages and index headers go out before the data header. If they fail, the data header
    // is not written and DataBuffered stays set for another attempt.
    if (fb.DataBuffered && !m_buffers.FlushBuffersAndHeaders(fb, false))
        return false;
    if (!fb.WriteDataHeader(0) || !fb.DatF.IsamFileFlush())
        return false;
    if (fb.NrOfKeys > 0 && fb.DataBuffered && !fb.IndF.IsamFileFlush())
        return false;
    fb.DID[0].headerChanged = false;
    fb.DataBuffered = false;
    return true;
}

bool IsamEngine::IsamCloseFileBlock(IsamFileBlock*& fb)
{
    if (!enter(fb, 0))
        return leave(fb);
    // This may free the block and set fb to null, so the call ends with a null block in leaveWith.
    // No temporary lock is left behind, since enter took none with flags of 0.
    const bool ok = CloseFileBlockCore(fb);
    return leaveWith(nullptr, ok);
}

// Works in two parts. Up to the writing of the headers a failure returns at once and leaves the
// block open and listed. After that the block is taken down to the end whatever happens, errors
// are only remembered, and fb becomes null even when CloseFailed is reported.
bool IsamEngine::CloseFileBlockCore(IsamFileBlock*& fb)
{
    IsamStatus& st = m_env.status;
    if (!isOpenBlock(fb))
        return st.fail(IsamErr::NotOpenClose);
    if (IsamNetSupport* n = fb->NSP.get()) {
        // Record locks go first, then the lock on the file block; each failure has its own error
        // and stops the close.
        if (!UnLockAllRecsCore(*fb))
            return st.fail(IsamErr::CloseRecUnlockFailed);
        if ((n->Locked || n->ReadLocked) && !UnLockCore(*fb))
            return st.fail(IsamErr::CloseUnlockFailed);
        // A record put without the write lock set the buffered flag; its header is the others'.
        if (!m_singleUser && fb->DataBuffered && !fb->ReadOnlyFB) {
            const uint8_t zero = 0;
            if (!fb->DatF.IsamFileWriteAt(IsamDataHeader::BufferedFlagOffset, 1, &zero))
                return false;
            fb->DataBuffered = false;
        }
    }
    // A memory copy holds no change to write.
    if ((!fb->NSP || m_singleUser) && !fb->SaveFB && !fb->ReadOnlyFB && !fb->DatF.inMemory()) {
        // A failure here keeps the block open, so nothing of it is lost.
        if (!m_buffers.FlushBuffersAndHeaders(*fb, true) || !fb->WriteDataHeader(0))
            return false;
    }
    bool ok = true;
    if (fb->NSP) {
        // Giving back the station number comes before the dialogue file is closed, since the
        // stations' slots lie in that file.
        ok = ReleaseStationNr(*fb);
        fb->NSP.reset();
    }
    // The close stands to the left of && here and below, so it runs even if an earlier step has
    // failed.
    if (fb->DiaF.isOpen())
        ok = fb->DiaF.IsamFileClose() && ok;
    // Pages of this block must leave the shared pool before the block is freed; otherwise the pool
    // would keep pages of a block that no longer exists.
    m_buffers.DropBuffers(*fb);
    if (fb->NrOfKeys > 0 && fb->IndF.isOpen())
        ok = fb->IndF.IsamFileClose() && ok;
    ok = fb->DatF.IsamFileClose() && ok;
    m_openList.erase(std::find(m_openList.begin(), m_openList.end(), fb));
    fb->ValidSign = 0;
    auto it = std::find_if(m_blocks.begin(), m_blocks.end(), [&](const auto& p) { return p.get() == fb; });
    // Erasing the entry destroys the block. Other copies of the pointer dangle from now on, and
    // enter catches them because the address is off the list.
    if (it != m_blocks.end())
        m_blocks.erase(it);
    fb = nullptr;
    if (!ok)
        return st.fail(IsamErr::CloseFailed);
    return true;
}

bool IsamEngine::IsamCloseAllFileBlocks()
{
    // A block that cannot be written stays open (and its changes in memory) so that a later
    // call may still save it; the others are closed regardless.
    int32_t first = 0;
    // A copy, because each successful close removes its block from m_openList while the loop is
    // running.
    const std::vector<IsamFileBlock*> blocks = m_openList;
    for (IsamFileBlock* fb : blocks) {
        m_env.status.clear();
        // Only the first error is kept: the status is cleared before each block, and the number is
        // raised again after the loop.
        if (!CloseFileBlockCore(fb) && first == 0)
            first = m_env.status.IsamErrorNr;
    }
    m_env.status.clear();
    if (first != 0)
        return m_env.status.fail(first);
    return true;
}

// ---- Fixed-length records ----------------------------------------------------------------

bool IsamEngine::IsamAddRec(IsamFileBlock* fb, int32_t& ref, void* buf)
{
    if (!enter(fb, EnterWrite | EnterNeedsLock))
        return leave(fb);
    // Converts the caller's buffer in place into the form stored in the file. With CCDestrWrite
    // set it stays that way after the call; otherwise it is converted back below, even when the
    // addition failed.
    fb->convert(buf, uint16_t(fb->recLen()), false);
    IsamJournal::Begin(*fb);
    bool ok = IsamRecords::AddRecCore(*fb, buf, ref);
    // Closes the bracket opened by Begin. End gets the outcome so that it can keep the change or
    // undo it, and its result replaces the one from AddRecCore.
    ok = IsamJournal::End(*fb, m_buffers, ok, IsamJournal::AddRecRolledBack);
    if (!fb->CCDestrWrite)
        fb->convert(buf, uint16_t(fb->recLen()), true);
    return leaveWith(fb, ok);
}

bool IsamEngine::IsamGetRec(IsamFileBlock* fb, int32_t ref, void* buf, bool noReadLock)
{
    // With noReadLock the call reads without synchronising with the other stations, so their
    // latest changes may not be seen.
    if (!enter(fb, noReadLock ? 0 : EnterRead))
        return leave(fb);
    const bool ok = IsamRecords::GetRecCore(*fb, ref, buf);
    if (ok)
        fb->convert(buf, uint16_t(fb->recLen()), true);
    return leaveWith(fb, ok);
}

bool IsamEngine::IsamGetRecPastLock(IsamFileBlock* fb, int32_t ref, void* buf)
{
    if (!enter(fb, EnterRead))
        return leave(fb);
    const bool ok = IsamRecords::GetRecPastLock(*fb, ref, buf);
    // ReadPastLock means the record was delivered although another station has it locked. The
    // buffer is converted as usual, but the call still returns false with that error.
    if (ok || m_env.status.IsamErrorNr == IsamErr::ReadPastLock)
        fb->convert(buf, uint16_t(fb->recLen()), true);
    return leaveWith(fb, ok);
}

bool IsamEngine::IsamGetRecStart(IsamFileBlock* fb, int32_t ref, int32_t& start)
{
    if (!enter(fb, EnterRead))
        return leave(fb);
    // Reads the deletion word of a slot: 0 for a live record, otherwise the link of the free list.
    // The offset is computed in 64 bits, since reference 100000 at a record length of 65535 lies
    // at 6553500000, beyond 32 bits. On failure start keeps its old value.
    uint8_t b[4];
    const bool ok = fb->DatF.IsamFileReadAt(int64_t(ref) * fb->recLen(), 4, b);
    if (ok)
        start = IsamCodec::getInt32(b);
    return leaveWith(fb, ok);
}

bool IsamEngine::IsamPutRec(IsamFileBlock* fb, int32_t ref, void* buf, bool noLockNeeded)
{
    // With noLockNeeded a station may overwrite a record without holding the write lock.
    // CloseFileBlockCore has a branch of its own for the buffered flag that such a call leaves
    // set.
    if (!enter(fb, noLockNeeded ? EnterWrite : EnterWrite | EnterNeedsLock))
        return leave(fb);
    fb->convert(buf, uint16_t(fb->recLen()), false);
    bool ok = IsamRecords::PutRecCore(*fb, ref, buf);
    // An overwrite in place runs outside the journal bracket; with SaveFB the data file is flushed
    // at once instead.
    if (ok && fb->SaveFB)
        ok = fb->DatF.IsamFileFlush();
    if (!fb->CCDestrWrite)
        fb->convert(buf, uint16_t(fb->recLen()), true);
    return leaveWith(fb, ok);
}

bool IsamEngine::IsamDeleteRec(IsamFileBlock* fb, int32_t ref)
{
    if (!enter(fb, EnterWrite | EnterNeedsLock))
        return leave(fb);
    IsamJournal::Begin(*fb);
    const bool ok = IsamRecords::DeleteRecCore(*fb, ref);
    return leaveWith(fb, IsamJournal::End(*fb, m_buffers, ok, IsamJournal::DeleteRecRolledBack));
}

int32_t IsamEngine::IsamUsedRecs(IsamFileBlock* fb)
{
    if (!enter(fb, EnterRead)) {
        leave(fb);
        return 0;
    }
    leave(fb);
    // The highest reference ever given out less the deleted ones: 10 used and 3 free make 7 live
    // records. A result of 0 can also mean a failed call, which only the status tells apart.
    return fb->DID[0].used - fb->DID[0].freeCount;
}

int32_t IsamEngine::IsamFreeRecs(IsamFileBlock* fb)
{
    if (!enter(fb, EnterRead)) {
        leave(fb);
        return 0;
    }
    leave(fb);
    return fb->DID[0].freeCount;
}

int32_t IsamEngine::IsamFileLen(IsamFileBlock* fb)
{
    if (!enter(fb, EnterRead)) {
        leave(fb);
        return 0;
    }
    leave(fb);
    // Counts slots, not bytes: 10 used slots and the header slot make 11.
    return fb->DID[0].used + 1;
}

int32_t IsamEngine::IsamDatRecordSize(IsamFileBlock* fb)
{
    if (!enter(fb, 0)) {
        leave(fb);
        return 0;
    }
    leave(fb);
    return fb->recLen();
}

int32_t IsamEngine::IsamKeyRecordSize(IsamFileBlock* fb)
{
    if (!enter(fb, 0)) {
        leave(fb);
        return 0;
    }
    leave(fb);
    // The length of one page of each index taken together, not the length of a single key.
    return fb->NrOfKeys > 0 ? fb->BlockLen : 0;
}

int32_t IsamEngine::IsamMinimumDatKeys(IsamFileBlock* fb, int64_t space)
{
    if (!enter(fb, 0)) {
        leave(fb);
        return 0;
    }
    // Estimates how many records fit into space bytes. Two index blocks and the header slot are
    // set aside; each record then costs its own length plus a share of an index block, with pages
    // taken as half full by the item count of key 1. For b = 1000, r = 100 and 62 items, the share
    // is 1000 / 31 = 32, so 100000 bytes give 97900 / 132 = 741 records.
    const int64_t b = fb->BlockLen;
    const int64_t r = fb->recLen();
    const int p1 = fb->NrOfKeys > 0 ? fb->DID[1].itemsPerPage : 62;
    // Open refuses fewer than two items per page, so the divisor is never 0.
    const int64_t perRecord = r + b / std::max(1, p1 / 2);
    const int64_t n = (space - 2 * b - r) / perRecord;
    return n < 0 ? 0 : int32_t(std::min<int64_t>(n, INT32_MAX));
}

// ---- Variable-length records -------------------------------------------------------------

bool IsamEngine::IsamAllocVarRecBuffer(uint16_t size)
{
    // Reports lack of memory by its result alone; ensureVarBuffer turns that into an error in the
    // status.
    try {
        m_varBuf.assign(size, 0);
    } catch (const std::bad_alloc&) {
        m_varBuf.clear();
        return false;
    }
    return true;
}

bool IsamEngine::IsamEnsureVarRecBuffer(uint16_t size)
{
    if (m_varBuf.size() >= size)
        return true;
    // The old memory is given back before the larger buffer is requested, so the two do not exist
    // side by side. The contents are lost, which is acceptable because the buffer serves only as
    // working space within a call.
    m_varBuf.clear();
    m_varBuf.shrink_to_fit();
    return IsamAllocVarRecBuffer(size);
}

void IsamEngine::IsamFreeVarRecBuffer()
{
    m_varBuf.clear();
    m_varBuf.shrink_to_fit();
}

bool IsamEngine::ensureVarBuffer(IsamFileBlock& fb)
{
    // The length is compared before the cast, which would turn 65536 into 0 and pass a buffer that
    // is far too small.
    if (fb.recLen() > 0xFFFF || !IsamEnsureVarRecBuffer(uint16_t(fb.recLen())))
        return m_env.status.fail(IsamErr::NoMemSectionBuffer);
    return true;
}

// Common frame for adding and replacing a variable-length record; schreibe does the actual writing
// on the converted bytes. The journal starts only once the section buffer exists, so a lack of
// memory leaves nothing to roll back, and the caller's data is converted back on that path too.
template <class Schreibe>
bool IsamEngine::WriteVarRecCore(IsamFileBlock* fb, void* data, uint16_t len, Schreibe schreibe)
{
    if (!enter(fb, EnterWrite | EnterNeedsLock))
        return leave(fb);
    fb->convert(data, len, false);
    bool ok = ensureVarBuffer(*fb);
    if (ok) {
        // A chain is written slot by slot: all of it or nothing.
        IsamJournal::Begin(*fb);
        ok = schreibe(static_cast<const uint8_t*>(data));
        ok = IsamJournal::End(*fb, m_buffers, ok, IsamJournal::AddRecRolledBack);
    }
    if (!fb->CCDestrWrite)
        fb->convert(data, len, true);
    return leaveWith(fb, ok);
}

bool IsamEngine::IsamAddVarRec(IsamFileBlock* fb, int32_t& ref, void* data, uint16_t len)
{
    return WriteVarRecCore(fb, data, len,
        [&](const uint8_t* bytes) { return IsamVarRecords::AddVarRec(*fb, m_varBuf, ref, bytes, len); });
}

bool IsamEngine::IsamPutVarRec(IsamFileBlock* fb, int32_t ref, void* data, uint16_t len)
{
    // A new chain replaces the old one.
    return WriteVarRecCore(fb, data, len,
        [&](const uint8_t* bytes) { return IsamVarRecords::PutVarRec(*fb, m_varBuf, ref, bytes, len); });
}

// Delivers the record and sets len. Without a section buffer len becomes 0, so the caller does not
// take an old length for a result.
bool IsamEngine::GetVarRecCore(IsamFileBlock* fb, int32_t ref, void* data, uint16_t& len, bool pastLock)
{
    if (!enter(fb, EnterRead))
        return leave(fb);
    bool ok = ensureVarBuffer(*fb);
    if (ok)
        ok = IsamVarRecords::GetVarRec(*fb, m_varBuf, ref, static_cast<uint8_t*>(data), len, pastLock);
    else
        len = 0;
    // A record read past another station's lock is delivered all the same.
    if (ok || (pastLock && m_env.status.IsamErrorNr == IsamErr::ReadPastLock))
        fb->convert(data, len, true);
    return leaveWith(fb, ok);
}

bool IsamEngine::IsamGetVarRec(IsamFileBlock* fb, int32_t ref, void* data, uint16_t& len)
{
    return GetVarRecCore(fb, ref, data, len, false);
}

bool IsamEngine::IsamGetVarRecPastLock(IsamFileBlock* fb, int32_t ref, void* data, uint16_t& len)
{
    return GetVarRecCore(fb, ref, data, len, true);
}

bool IsamEngine::IsamDeleteVarRec(IsamFileBlock* fb, int32_t ref)
{
    if (!enter(fb, EnterWrite | EnterNeedsLock))
        return leave(fb);
    IsamJournal::Begin(*fb);
    const bool ok = IsamVarRecords::DeleteVarRec(*fb, ref);
    return leaveWith(fb, IsamJournal::End(*fb, m_buffers, ok, IsamJournal::DeleteRecRolledBack));
}

// ---- Keys --------------------------------------------------------------------------------

#define ISAM_KEY_CALL(flags, body)                                                                           \
    if (!enterKey(fb, (flags), key))                                                                         \
        return leave(fb);                                                                                    \
    IsamBTree tree(m_buffers, *fb, key);                                                                     \
    return leaveWith(fb, body)

bool IsamEngine::IsamFindKey(IsamFileBlock* fb, int key, int32_t& ref, const QByteArray& k)
{
    // The macro uses fb and key from the function it stands in. Its body is evaluated only after
    // enterKey has succeeded and the tree object exists, and its value goes to leaveWith; a search
    // without a hit therefore returns false without raising an error of its own.
    ISAM_KEY_CALL(EnterRead, tree.FindKey(k, ref));
}

bool IsamEngine::IsamSearchKey(IsamFileBlock* fb, int key, int32_t& ref, QByteArray& k)
{
    ISAM_KEY_CALL(EnterRead, tree.SearchKeyCore(k, ref));
}

bool IsamEngine::IsamFindKeyAndRef(IsamFileBlock* fb, int key, int32_t& ref, QByteArray& k, int direction)
{
    ISAM_KEY_CALL(EnterRead, tree.FindKeyAndRefCore(k, ref, direction));
}

bool IsamEngine::IsamSearchKeyAndRef(IsamFileBlock* fb, int key, int32_t& ref, QByteArray& k)
{
    ISAM_KEY_CALL(EnterRead, tree.SearchKeyAndRef(k, ref));
}

bool IsamEngine::IsamNextKey(IsamFileBlock* fb, int key, int32_t& ref, QByteArray& k)
{
    ISAM_KEY_CALL(EnterRead, tree.NextKeyCore(k, ref));
}

bool IsamEngine::IsamPrevKey(IsamFileBlock* fb, int key, int32_t& ref, QByteArray& k)
{
    ISAM_KEY_CALL(EnterRead, tree.PrevKeyCore(k, ref));
}

bool IsamEngine::IsamNextDiffKey(IsamFileBlock* fb, int key, int32_t& ref, QByteArray& k)
{
    ISAM_KEY_CALL(EnterRead, tree.NextDiffKey(k, ref));
}

bool IsamEngine::IsamPrevDiffKey(IsamFileBlock* fb, int key, int32_t& ref, QByteArray& k)
{
    ISAM_KEY_CALL(EnterRead, tree.PrevDiffKey(k, ref));
}

bool IsamEngine::IsamClearKey(IsamFileBlock* fb, int key)
{
    // Flags of 0 because no file is read, so no read lock is needed. The tree object lives for one
    // call only; the position itself is kept in the DID entry of the key, which is why clearing it
    // has an effect on later calls. The comma expression supplies the result true.
    ISAM_KEY_CALL(0, (tree.ClearKeyPosition(), true));
}

bool IsamEngine::IsamAddKey(IsamFileBlock* fb, int key, int32_t ref, const QByteArray& k)
{
    if (!enterKey(fb, EnterWrite | EnterNeedsLock, key))
        return leave(fb);
    // The length is tested before the journal begins, so a key that is too long leaves no bracket
    // to close.
    if (k.size() > fb->DID[size_t(key)].keyLen)
        return leaveWith(fb, m_env.status.fail(IsamErr::KeyTooLong));
    IsamBTree tree(m_buffers, *fb, key);
    IsamJournal::Begin(*fb);
    bool ok = tree.BTreeInsert(k, ref);
    // BTreeInsert tells two failures apart by the error number: 0 means that the entry was refused
    // as a duplicate, anything else is a real error that End has to roll back.
    if (!ok && m_env.status.IsamErrorNr == 0) {
        // A refused duplicate changed nothing: no roll-back, the refusal stands.
        IsamJournal::End(*fb, m_buffers, true, 0);
        // Raised only after End, which was told that all went well and so has nothing to undo.
        return leaveWith(fb, m_env.status.fail(IsamErr::KeyExists));
    }
    ok = IsamJournal::End(*fb, m_buffers, ok, IsamJournal::AddKeyRolledBack);
    return leaveWith(fb, ok);
}

bool IsamEngine::IsamDeleteKey(IsamFileBlock* fb, int key, int32_t ref, const QByteArray& k)
{
    if (!enterKey(fb, EnterWrite | EnterNeedsLock, key))
        return leave(fb);
    IsamBTree tree(m_buffers, *fb, key);
    IsamJournal::Begin(*fb);
    bool ok = tree.BTreeDelete(k, ref);
    // The same convention as in IsamAddKey: false without an error number means the entry is not
    // in the index and the tree is unchanged.
    if (!ok && m_env.status.IsamErrorNr == 0) {
        IsamJournal::End(*fb, m_buffers, true, 0);
        return leaveWith(fb, m_env.status.fail(IsamErr::DeleteKeyNotFound));
    }
    ok = IsamJournal::End(*fb, m_buffers, ok, IsamJournal::DeleteKeyRolledBack);
    return leaveWith(fb, ok);
}

bool IsamEngine::IsamDeleteAllKeys(IsamFileBlock* fb, int key)
{
    if (!enterKey(fb, EnterWrite | EnterNeedsLock, key))
        return leave(fb);
    IsamBTree tree(m_buffers, *fb, key);
    IsamJournal::Begin(*fb);
    const bool ok = tree.DeleteAllKeysCore();
    return leaveWith(fb, IsamJournal::End(*fb, m_buffers, ok, IsamJournal::DeleteAllKeysRolledBack));
}

int32_t IsamEngine::IsamUsedKeys(IsamFileBlock* fb, int key)
{
    if (!enterKey(fb, EnterRead, key)) {
        leave(fb);
        return 0;
    }
    leave(fb);
    // Taken from the descriptor in memory after leave; a networked block had it brought up to date
    // by the lock taken in enter.
    return fb->DID[size_t(key)].entryCount;
}

// False stands both for an entry that is absent and for a call that failed; the status tells
// which. Key and reference are looked up together.
bool IsamEngine::IsamKeyExists(IsamFileBlock* fb, int key, int32_t ref, const QByteArray& k)
{
    if (!enterKey(fb, EnterRead, key))
        return leave(fb) && false;
    IsamBTree tree(m_buffers, *fb, key);
    bool exists = false;
    const bool ok = tree.KeyExists(k, ref, exists);
    leaveWith(fb, ok);
    return ok && exists;
}

bool IsamEngine::IsamGetApprRelPos(
    IsamFileBlock* fb, int key, uint16_t& pos, uint16_t scale, const QByteArray& k, int32_t ref)
{
    ISAM_KEY_CALL(EnterRead, tree.ApprRelPosCore(k, ref, scale, pos));
}

bool IsamEngine::IsamGetApprKeyAndRef(
    IsamFileBlock* fb, int key, uint16_t pos, uint16_t scale, QByteArray& k, int32_t& ref)
{
    ISAM_KEY_CALL(EnterRead, tree.ApprKeyAndRefCore(pos, scale, k, ref));
}

#undef ISAM_KEY_CALL

// ---- Locks ---------------------------------------------------------------------------------
// A block that is not networked has no other station to fear: every request succeeds and the
// block only remembers what this station holds, so that the driver layer can give back exactly
// what it took.

bool IsamEngine::IsamLockRec(IsamFileBlock* fb, int32_t ref)
{
    if (enter(fb, 0)) {
        if (fb->NSP) {
            // The result is not used here, because leave reads the outcome from the status.
            LockRecCore(*fb, ref);
        } else {
            auto& l = fb->LockedRecs;
            // A reference is listed once however often it is locked, so a single unlock gives it
            // back.
            if (std::find(l.begin(), l.end(), ref) == l.end())
                l.push_back(ref);
        }
    }
    return leave(fb);
}

bool IsamEngine::IsamUnLockRec(IsamFileBlock* fb, int32_t ref)
{
    if (enter(fb, 0)) {
        if (fb->NSP) {
            UnLockRecCore(*fb, ref);
        } else {
            auto& l = fb->LockedRecs;
            l.erase(std::remove(l.begin(), l.end(), ref), l.end());
        }
    }
    return leave(fb);
}

bool IsamEngine::IsamUnLockAllRecs(IsamFileBlock* fb)
{
    if (enter(fb, 0)) {
        if (fb->NSP)
            UnLockAllRecsCore(*fb);
        else
            fb->LockedRecs.clear();
    }
    return leave(fb);
}

// Answers from the list of locks this block itself holds, without asking the other stations. A
// record locked elsewhere gives false.
bool IsamEngine::IsamRecIsLocked(IsamFileBlock* fb, int32_t ref)
{
    const bool ok = enter(fb, 0);
    leave(fb);
    if (!ok)
        return false;
    const auto& l = fb->NSP ? fb->NSP->LockedRecs : fb->LockedRecs;
    return std::find(l.begin(), l.end(), ref) != l.end();
}

bool IsamEngine::IsamAnyRecIsLocked(IsamFileBlock* fb)
{
    const bool ok = enter(fb, 0);
    leave(fb);
    return ok && !(fb->NSP ? fb->NSP->LockedRecs : fb->LockedRecs).empty();
}

bool IsamEngine::IsamFileBlockIsLocked(IsamFileBlock* fb)
{
    const bool ok = enter(fb, 0);
    leave(fb);
    return ok && (fb->NSP ? fb->NSP->Locked : fb->LockedWrite);
}

bool IsamEngine::IsamFileBlockIsReadLocked(IsamFileBlock* fb)
{
    const bool ok = enter(fb, 0);
    leave(fb);
    return ok && (fb->NSP ? fb->NSP->ReadLocked : fb->LockedRead);
}

// Common path of the three file lock calls. A networked block runs the core function passed as a
// member pointer; any other block just notes the two flags. Both flags are set each time, so on
// such a block a read lock replaces a write lock and the reverse, and unlocking clears both.
bool IsamEngine::SetFileLock(
    IsamFileBlock* fb, bool (IsamEngine::*core)(IsamFileBlock&), bool read, bool write)
{
    if (enter(fb, 0)) {
        if (fb->NSP) {
            (this->*core)(*fb);
        } else {
            fb->LockedRead = read;
            fb->LockedWrite = write;
        }
    }
    return leave(fb);
}

bool IsamEngine::IsamLockFileBlock(IsamFileBlock* fb)
{
    return SetFileLock(fb, &IsamEngine::LockCore, false, true);
}

bool IsamEngine::IsamReadLockFileBlock(IsamFileBlock* fb)
{
    return SetFileLock(fb, &IsamEngine::ReadLockCore, true, false);
}

bool IsamEngine::IsamUnLockFileBlock(IsamFileBlock* fb)
{
    return SetFileLock(fb, &IsamEngine::UnLockCore, false, false);
}

uint16_t IsamEngine::IsamGetInternalDialogID(IsamFileBlock* fb)
{
    const bool ok = enter(fb, 0);
    leave(fb);
    // A block that is not networked has no station number and gives 0, as does a failed call.
    return ok && fb->NSP ? fb->NSP->LocalWSNr : 0;
}
