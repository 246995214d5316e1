// Shared use of a file block by several stations: station numbers and slot locks in the dialogue
// file, read, write and record locks, and the change sets that make the other stations re-read
// what one of them changed.
//
// The dialogue file: byte 0 a filler, bytes 1..2 the word 2000 once laid out, then one slot of
// SetLen bytes per station (slot 0 unused). A station's slot holds the set of headers others
// changed since it last looked: bit i (byte i / 8, bit i % 8) for the data header (0) and the
// indexes (1 .. NrOfKeys), bit NrOfKeys + 1 when the set carries anything.
#include "isam/IsamEngine.h"

#include "isam/IsamCodec.h"
#include "isam/IsamDataHeader.h"
#include "isam/IsamErrors.h"
#include "isam/IsamIndexHeader.h"
#include "isam/IsamJournal.h"

#include <algorithm>
#include <random>

namespace {

// The dialogue file counts as laid out only while bytes 1..2 hold this word; while it serves as
// journal, the journal's own marks stand there.
constexpr uint16_t DialogueMark = 2000;
// Station r holds a lock on byte StationByteTop - r of the dialogue file for as long as it is
// present, so station 1 holds byte 2147483646. These bytes are only locked here, not written.
constexpr int64_t StationByteTop = 2147483647;
// From here to StationByteTop are 65535 bytes, enough for the station numbers 0 to 65534.
constexpr int64_t StationAreaStart = 2147418113;

// Element 10 is bit 2 of byte 1. An element beyond the end of the set counts as absent.
bool inSet(const std::vector<uint8_t>& set, int e)
{
    return size_t(e / 8) < set.size() && (set[size_t(e / 8)] >> (e % 8)) & 1;
}

// An element beyond the end is dropped without notice, so the set must already have SetLen bytes.
void addToSet(std::vector<uint8_t>& set, int e)
{
    if (size_t(e / 8) < set.size())
        set[size_t(e / 8)] |= uint8_t(1u << (e % 8));
}

} // namespace

// Leaves a closed file of one byte, the length OpenNetSteps takes for a fresh dialogue file that
// still needs its layout.
bool IsamEngine::CreateDiaFile(IsamFile& dia)
{
    const uint8_t filler = 0;
    if (!dia.IsamFileCreate())
        return false;
    if (!dia.IsamFileWriteAt(0, 1, &filler)) {
        // Closing may change the status, so the error of the failed write is kept across it.
        const IsamStatus kept = m_env.status;
        dia.IsamFileClose();
        m_env.status = kept;
        return false;
    }
    return dia.IsamFileClose();
}

// Sets up fb.NSP in a fixed order: judge the dialogue file, make sure no other station is active
// if it must be laid out, claim a station number, put a left journal back, and only then write the
// layout, which overwrites the journal's mark.
bool IsamEngine::OpenNetSteps(IsamFileBlock& fb, bool act, bool allReadOnly, bool needDia, bool diaCreated)
{
    IsamStatus& st = m_env.status;
    // Room for the bits 0 to NrOfKeys + 1: with 6 keys that is bit 7 and 1 byte, with 7 keys bit 8
    // and 2 bytes.
    const uint16_t setLen = uint16_t((fb.NrOfKeys + 1) / 8 + 1);
    int64_t layoutLen = int64_t(act ? MaxStationsMode2 + 1 : 1) * setLen + 3;
    enum class Dia { Fresh, Valid, Repair } state = Dia::Fresh;
    if (needDia && !diaCreated) {
        int64_t len = 0;
        if (!fb.DiaF.IsamFileSize(len))
            return false;
        state = Dia::Repair;
        if (len == 1) {
            state = Dia::Fresh;
        } else if (len >= 3 && (len - 3) % setLen == 0) {
            uint8_t head[3];
            const int64_t n = (len - 3) / setLen;
            if (!fb.DiaF.IsamFileReadAt(0, 3, head))
                return false;
            // The slot count must fit the mode too: shared use needs at least one slot besides
            // slot 0, otherwise there is slot 0 alone. A valid file keeps its own length, so the
            // number of stations follows the file and not MaxStationsMode2.
            if (IsamCodec::getWord(head + 1) == DialogueMark && (act ? n > 1 : n == 1)) {
                state = Dia::Valid;
                layoutLen = len;
            }
        }
        // A read-only block could not write the missing layout.
        if (state != Dia::Valid && fb.ReadOnlyFB)
            return st.fail(IsamErr::DialogueReadOnly);
    }
    const bool guard = act && !allReadOnly;
    if (guard && state != Dia::Valid && !NoOtherStationActive(fb))
        return st.fail(IsamErr::OtherStationsActive);

    try {
        fb.NSP = std::make_unique<IsamNetSupport>();
    } catch (const std::bad_alloc&) {
        return st.fail(IsamErr::NoMemNet);
    }
    IsamNetSupport& n = *fb.NSP;
    n.AllStationsReadOnly = allReadOnly;
    // A valid file of 13 bytes with SetLen 2 gives DiaLenM3 = 10, which is five slots, and
    // SupNrOfWS = 4, as slot 0 serves no station.
    n.DiaLenM3 = int32_t(layoutLen - 3);
    n.SetLen = setLen;
    n.SupNrOfWS = uint16_t(n.DiaLenM3 / setLen - 1);
    if (guard && !ClaimStationNr(fb))
        return false;
    // A dialogue file that is new or unreadable is laid out anew and every other station told to
    // re-read everything; a journal a cut-off change left goes back into the files first.
    if (needDia && state == Dia::Repair && !fb.ReadOnlyFB) {
        // If the mark cannot be read it stays 0 and the error is cleared, because the layout is
        // written anew in any case.
        uint8_t mark[2] = { 0, 0 };
        if (!fb.DiaF.IsamFileReadAt(1, 2, mark))
            st.clear();
        const uint16_t m = IsamCodec::getWord(mark);
        if (((m >= 1 && m <= IsamPage::MaxItems) || m == IsamJournal::HeaderMark
                || m == IsamJournal::SlotLinkMark || m == IsamJournal::SlotMark)
            && !IsamJournal::RecoverFromJournal(fb, m_buffers))
            return false;
    }
    if (needDia && state != Dia::Valid)
        return PostChangeSet(fb, fullSet(fb));
    return true;
}

// Bits above NrOfKeys + 1 are set as well; ReloadChanged looks at none of them.
std::vector<uint8_t> IsamEngine::fullSet(const IsamFileBlock& fb)
{
    return std::vector<uint8_t>(fb.NSP->SetLen, 0xFF);
}

// Tries each number once, from a random start downwards and round again: with top = 4 and start 2
// the order is 2, 1, 4, 3. There is no waiting, as a refused lock means the number is taken. The
// lock stays until ReleaseStationNr, and LocalWSNr is set only once it is held.
bool IsamEngine::ClaimStationNr(IsamFileBlock& fb)
{
    IsamNetSupport& n = *fb.NSP;
    const int top = n.SupNrOfWS;
    // Must come before the draw, whose range 1 to top would be invalid for 0.
    if (top == 0)
        return m_env.status.fail(IsamErr::NoStationNr);
    std::random_device seed;
    std::mt19937 gen(seed());
    int r = std::uniform_int_distribution<int>(1, top)(gen);
    for (int tried = 0; tried < top; ++tried) {
        if (m_env.locks.LockRegion(fb.DiaF.handle(), StationByteTop - r, 1, 0, NetStepMs)) {
            n.LocalWSNr = uint16_t(r);
            return true;
        }
        r = r == 1 ? top : r - 1;
    }
    return m_env.status.fail(IsamErr::NoStationNr);
}

bool IsamEngine::ReleaseStationNr(IsamFileBlock& fb)
{
    IsamNetSupport& n = *fb.NSP;
    if (n.LocalWSNr == 0)
        return true;
    if (!m_env.locks.UnlockRegion(fb.DiaF.handle(), StationByteTop - n.LocalWSNr, 1))
        return m_env.status.fail(IsamErr::TempLockNotReleased);
    // Cleared only after the unlock succeeded, so after a failure the number is still known and
    // the release can be repeated.
    n.LocalWSNr = 0;
    return true;
}

// One lock over the whole station area fails as soon as another station holds its byte there. The
// area is given back at once, since ClaimStationNr takes its byte from it.
bool IsamEngine::NoOtherStationActive(IsamFileBlock& fb)
{
    const int h = fb.DiaF.handle();
    const int64_t len = StationByteTop - StationAreaStart + 1;
    if (!m_env.locks.LockRegion(h, StationAreaStart, len, 0, NetStepMs))
        return false;
    m_env.locks.UnlockRegion(h, StationAreaStart, len);
    return true;
}

// This is the read lock. Stations with different numbers hold different slots and so read side by
// side, while a writer, who needs all slots, has to wait for each of them.
bool IsamEngine::LockOwnSlot(IsamFileBlock& fb)
{
    const IsamNetSupport& n = *fb.NSP;
    if (!m_env.locks.LockRegion(fb.DiaF.handle(), n.slotPos(n.LocalWSNr), n.SetLen, NetWaitMs, NetStepMs))
        return m_env.status.fail(IsamErr::OsFailure);
    return true;
}

bool IsamEngine::UnlockOwnSlot(IsamFileBlock& fb)
{
    const IsamNetSupport& n = *fb.NSP;
    return m_env.locks.UnlockRegion(fb.DiaF.handle(), n.slotPos(n.LocalWSNr), n.SetLen);
}

// This is the write lock: it overlaps every station's own slot, so it keeps out readers and other
// writers alike.
bool IsamEngine::LockAllSlots(IsamFileBlock& fb)
{
    return m_env.locks.LockRegion(fb.DiaF.handle(), 3, fb.NSP->DiaLenM3, NetLongWaitMs, NetStepMs);
}

bool IsamEngine::UnlockAllSlots(IsamFileBlock& fb)
{
    return m_env.locks.UnlockRegion(fb.DiaF.handle(), 3, fb.NSP->DiaLenM3);
}

// Completes an own-slot lock to cover all slots, in one part below and one above the own slot.
// With station 2 and SetLen 2 the parts are bytes 3..6 and everything from byte 9 on. It does not
// wait, because two stations that each hold their own slot would wait for each other.
bool IsamEngine::LockOtherSlots(IsamFileBlock& fb)
{
    const IsamNetSupport& n = *fb.NSP;
    const int h = fb.DiaF.handle();
    if (n.LocalWSNr > 0 && !m_env.locks.LockRegion(h, 3, int64_t(n.LocalWSNr) * n.SetLen, 0, NetStepMs))
        return false;
    if (n.LocalWSNr < n.SupNrOfWS
        && !m_env.locks.LockRegion(
            h, n.slotPos(n.LocalWSNr + 1), int64_t(n.SupNrOfWS - n.LocalWSNr) * n.SetLen, 0, NetStepMs)) {
        // The lower part must not stay locked when the upper one is refused.
        if (n.LocalWSNr > 0)
            m_env.locks.UnlockRegion(h, 3, int64_t(n.LocalWSNr) * n.SetLen);
        return false;
    }
    return true;
}

bool IsamEngine::UnlockOtherSlots(IsamFileBlock& fb)
{
    const IsamNetSupport& n = *fb.NSP;
    const int h = fb.DiaF.handle();
    bool ok = true;
    if (n.LocalWSNr < n.SupNrOfWS)
        ok = m_env.locks.UnlockRegion(
            h, n.slotPos(n.LocalWSNr + 1), int64_t(n.SupNrOfWS - n.LocalWSNr) * n.SetLen);
    // The unlock stands before "&& ok", so the lower part is released even if the upper one
    // failed.
    if (n.LocalWSNr > 0)
        ok = m_env.locks.UnlockRegion(h, 3, int64_t(n.LocalWSNr) * n.SetLen) && ok;
    return ok;
}

// Call it before the flush and before headerChanged is reset, since it reads these flags. With 6
// keys and changes to the data header and index 2 the bits 0, 2 and 7 are set, giving 0x85. A
// pending SaveFileBlockRepaired is used up here and yields the full set instead.
std::vector<uint8_t> IsamEngine::BuildChangeSet(IsamFileBlock& fb)
{
    IsamNetSupport& n = *fb.NSP;
    if (n.SaveFileBlockRepaired) {
        n.SaveFileBlockRepaired = false;
        return fullSet(fb);
    }
    std::vector<uint8_t> set(n.SetLen, 0);
    if (!fb.DataBuffered)
        return set;
    addToSet(set, fb.NrOfKeys + 1);
    for (int i = 0; i <= fb.NrOfKeys && i <= 255; ++i)
        if (fb.DID[size_t(i)].headerChanged || fb.DID[size_t(i)].headerWritten)
            addToSet(set, i);
    return set;
}

// Runs while the write lock is still held. Pages and headers reach the files before the set is
// posted, so a station that finds a bit in its slot also finds the new header on disk. If it
// fails, ReadLockCore and UnLockCore return without giving up the write lock.
bool IsamEngine::SignalChanges(IsamFileBlock& fb)
{
    // With the journal every change reached the files when it ended, and the dialogue file
    // served as the journal: it is laid out again and everybody re-reads everything.
    if (fb.SaveFB) {
        fb.DID[0].headerChanged = false;
        return PostChangeSet(fb, fullSet(fb));
    }
    if (!fb.DataBuffered)
        return true;
    const std::vector<uint8_t> set = BuildChangeSet(fb);
    if (!m_buffers.FlushBuffersAndHeaders(fb, false))
        return false;
    IsamHeaderDesc& d0 = fb.DID[0];
    if (d0.headerChanged || d0.headerWritten) {
        if (!fb.WriteDataHeader(0))
            return false;
        d0.headerChanged = false;
    } else {
        // With an unchanged data header, only the one byte at BufferedFlagOffset is reset.
        const uint8_t zero = 0;
        if (!fb.DatF.IsamFileWriteAt(IsamDataHeader::BufferedFlagOffset, 1, &zero))
            return false;
    }
    return PostChangeSet(fb, set);
}

// Merges the set into the slots of the other stations with OR, so bits a station has not yet
// looked at survive: slot 0x81 and set 0x84 give 0x85. The own slot becomes 0, as this station
// already has its changes in memory. No other station may use its slot meanwhile; the callers see
// to that with slot locks or, when opening, with NoOtherStationActive.
bool IsamEngine::PostChangeSet(IsamFileBlock& fb, const std::vector<uint8_t>& set)
{
    const IsamNetSupport& n = *fb.NSP;
    // With a single slot the loop below does nothing and a complete set leads to a write of length
    // 0 at 3 + SetLen. IsamFileWriteAt takes that as setting the file's end, which gives the
    // length OpenNetSteps expects without shared use.
    const int slotCount = n.SupNrOfWS + 1;
    std::vector<uint8_t> area(size_t(slotCount) * n.SetLen, 0);
    bool complete = true;
    for (int e = 0; e <= fb.NrOfKeys; ++e)
        complete = complete && inSet(set, e);
    // A complete set replaces whatever the slots held, so they need not be read.
    if (!complete && !fb.DiaF.IsamFileReadAt(3, int64_t(area.size()), area.data()))
        return false;
    for (int s = 1; s < slotCount; ++s) {
        uint8_t* slot = area.data() + size_t(s) * n.SetLen;
        for (int i = 0; i < n.SetLen; ++i)
            slot[i] = s == n.LocalWSNr ? 0 : uint8_t(slot[i] | set[size_t(i)]);
    }
    uint8_t mark[2];
    IsamCodec::putWord(mark, DialogueMark);
    if (!fb.DiaF.IsamFileWriteAt(1, 2, mark))
        return false;
    // Slot 0 belongs to no station; only what was read of it goes back.
    if (complete)
        return fb.DiaF.IsamFileWriteAt(n.slotPos(1), int64_t(area.size()) - n.SetLen, area.data() + n.SetLen);
    return fb.DiaF.IsamFileWriteAt(3, int64_t(area.size()), area.data());
}

// Takes over the state kept in one header, 0 for the data file and otherwise an index. Values are
// copied only after the checks, so a header that fails them leaves the descriptor as it was.
bool IsamEngine::ReloadHeader(IsamFileBlock& fb, int i)
{
    IsamStatus& st = m_env.status;
    if (i == 0) {
        uint8_t hdr[IsamDataHeader::Size];
        if (!fb.DatF.IsamFileReadAt(0, IsamDataHeader::Size, hdr))
            return false;
        const IsamDataHeader dh = IsamDataHeader::decode(hdr);
        // Another station cannot change the layout of an open block.
        if (dh.recLen != fb.recLen() || (dh.nrOfKeys & 0xFF) != fb.NrOfKeys || dh.usedSlots < 0
            || dh.freeCount < 0)
            return st.fail(IsamErr::ShortRead);
        IsamHeaderDesc& d0 = fb.DID[0];
        d0.freeHead = dh.freeHead;
        d0.freeCount = dh.freeCount;
        d0.used = dh.usedSlots;
        return true;
    }
    IsamHeaderDesc& d = fb.DID[size_t(i)];
    uint8_t ih[IsamIndexHeader::Size];
    if (!fb.IndF.IsamFileReadAt(d.headerPos, IsamIndexHeader::Size, ih))
        return false;
    const IsamIndexHeader h = IsamIndexHeader::decode(ih);
    // The root must lie within the pages in use; 0 is accepted.
    if (h.pageSize != d.size || h.usedPages < 0 || h.freeCount < 0 || h.root < 0 || h.root > h.usedPages)
        return st.fail(IsamErr::ShortRead);
    d.freeHead = h.freeHead;
    d.freeCount = h.freeCount;
    d.used = h.usedPages;
    d.root = h.root;
    d.entryCount = h.entryCount;
    // The remembered path and the buffered pages date from before the other station's change. Both
    // must go, or searches would run through old pages.
    d.pathValid = false;
    d.depth = 0;
    fb.MaxPages = std::max(fb.MaxPages, h.usedPages);
    m_buffers.DropBuffersOfKey(fb, i);
    return true;
}

// Bit NrOfKeys + 1 decides first: without it no header is read and nothing is written.
bool IsamEngine::ReloadChanged(IsamFileBlock& fb, const std::vector<uint8_t>& set)
{
    IsamNetSupport& n = *fb.NSP;
    if (!inSet(set, fb.NrOfKeys + 1))
        return true;
    bool ok = true;
    if (!fb.ReadOnlyFB) {
        const std::vector<uint8_t> zeros(n.SetLen, 0);
        // The slot is emptied before the headers are read. A read-only block leaves it as it is
        // and therefore reads the same headers again next time.
        ok = fb.DiaF.IsamFileWriteAt(n.slotPos(n.LocalWSNr), n.SetLen, zeros.data());
    }
    for (int i = 0; ok && i <= fb.NrOfKeys; ++i)
        if (inSet(set, i))
            ok = ReloadHeader(fb, i);
    // The slot may already be empty, so what was missed is remembered here; the next
    // synchronisation then re-reads everything.
    if (!ok)
        n.ReloadAll = true;
    return ok;
}

// Brings the headers in memory up to date. With holdingAll the caller already has all slots;
// otherwise the own slot is locked here and stays locked on success, which is the read lock
// itself.
bool IsamEngine::SyncWithStations(IsamFileBlock& fb, bool holdingAll)
{
    IsamStatus& st = m_env.status;
    IsamNetSupport& n = *fb.NSP;
    // Gives back the slot locks taken here, but reports the error that led here and not one from
    // unlocking.
    auto failing = [&]() {
        const IsamStatus kept = st;
        if (!holdingAll) {
            UnlockOwnSlot(fb);
            UnlockOtherSlots(fb);
        }
        st = kept;
        st.IsamSuccess = false;
        return false;
    };
    if (!holdingAll && !LockOwnSlot(fb))
        return failing();
    std::vector<uint8_t> set(n.SetLen, 0);
    uint8_t head[3];
    bool initialised = fb.DiaF.IsamFileReadAt(0, 3, head) && IsamCodec::getWord(head + 1) == DialogueMark;
    if (initialised)
        initialised = fb.DiaF.IsamFileReadAt(n.slotPos(n.LocalWSNr), n.SetLen, set.data());
    // An operating-system failure ends the call. A file that is too short or carries another mark
    // is treated as having lost its layout.
    if (!initialised && st.IsamErrorNr == IsamErr::OsFailure)
        return failing();
    if (initialised) {
        // ReloadAll is reset before ReloadChanged runs, because ReloadChanged sets it again if a
        // header cannot be read. That is also why its result can be passed over and the status
        // cleared.
        if (n.ReloadAll) {
            set = fullSet(fb);
            n.ReloadAll = false;
        }
        ReloadChanged(fb, set);
        st.clear();
        return true;
    }
    // The dialogue file lost its layout: lay it out anew and make everybody re-read everything.
    st.clear();
    // Writing the layout touches every slot, so the own slot is not enough.
    if (!holdingAll && !LockOtherSlots(fb)) {
        st.fail(IsamErr::SlotsNotLocked);
        UnlockOwnSlot(fb);
        st.IsamSuccess = false;
        return false;
    }
    // A station that ended while it held the write lock may have left a journal: its change
    // goes back before anybody reads on.
    if (!RecoverStationJournal(fb))
        return failing();
    // A header that cannot be read now is read again at the next synchronisation (ReloadAll).
    ReloadChanged(fb, fullSet(fb));
    st.clear();
    // LockCore is about to empty the file for the journal, so a layout written now would be lost.
    // The flag notes the repair, and SignalChanges writes the layout when the lock ends.
    if (holdingAll && fb.SaveFB)
        n.SaveFileBlockRepaired = true;
    else if (!fb.ReadOnlyFB && !PostChangeSet(fb, fullSet(fb)))
        return failing();
    if (!holdingAll)
        UnlockOtherSlots(fb);
    return true;
}

// Must run before PostChangeSet, which overwrites the mark in bytes 1..2. Only a file of at least
// 3 bytes with one of the journal marks is handed to the recovery; anything else counts as success
// with nothing to put back.
bool IsamEngine::RecoverStationJournal(IsamFileBlock& fb)
{
    IsamStatus& st = m_env.status;
    int64_t len = 0;
    uint8_t mark[2] = { 0, 0 };
    if (!fb.DiaF.IsamFileSize(len) || (len >= 3 && !fb.DiaF.IsamFileReadAt(1, 2, mark))) {
        st.clear();
        return true; // nothing readable: the layout is written anew
    }
    const uint16_t m = IsamCodec::getWord(mark);
    if (len < 3
        || !((m >= 1 && m <= IsamPage::MaxItems) || m == IsamJournal::HeaderMark
            || m == IsamJournal::SlotLinkMark || m == IsamJournal::SlotMark))
        return true;
    return IsamJournal::RecoverFromJournal(fb, m_buffers);
}

// A write lock is turned into a read lock by posting the changes, releasing all slots and taking
// the own slot again. Another station may write in between; SyncWithStations picks that up. While
// ReadLocked is set nobody can get the write lock, so a repeated call needs no new look at the
// slot.
bool IsamEngine::ReadLockCore(IsamFileBlock& fb)
{
    IsamNetSupport& n = *fb.NSP;
    if (n.AllStationsReadOnly || n.ReadLocked)
        return true;
    if (n.Locked) {
        if (!fb.ReadOnlyFB && !SignalChanges(fb))
            return false;
        if (!UnlockAllSlots(fb))
            return m_env.status.fail(IsamErr::SlotNotReleased);
        n.Locked = false;
        if (!m_singleUser)
            fb.DataBuffered = false;
    }
    if (!SyncWithStations(fb, false)) {
        // Callers see an operating-system failure as ReadLockFailed; other error numbers pass
        // unchanged.
        if (m_env.status.IsamErrorNr == IsamErr::OsFailure)
            m_env.status.fail(IsamErr::ReadLockFailed);
        return false;
    }
    n.ReadLocked = true;
    return true;
}

bool IsamEngine::LockCore(IsamFileBlock& fb)
{
    IsamNetSupport& n = *fb.NSP;
    if (n.AllStationsReadOnly || n.Locked)
        return true;
    // The read lock is given up first: two readers that both kept their slot while asking for all
    // of them would block each other. If the write lock is then refused, the read lock is not
    // restored.
    if (n.ReadLocked) {
        if (!UnlockOwnSlot(fb))
            return m_env.status.fail(IsamErr::SlotNotReleased);
        n.ReadLocked = false;
    }
    if (!LockAllSlots(fb))
        return m_env.status.fail(IsamErr::SlotsNotLocked);
    // With the journal the dialogue file is emptied for this station's journal records.
    if (!SyncWithStations(fb, true) || (fb.SaveFB && !IsamJournal::ResetJournal(fb))) {
        // Without the unlock every other station would stay shut out after a failed start.
        const IsamStatus kept = m_env.status;
        UnlockAllSlots(fb);
        m_env.status = kept;
        m_env.status.IsamSuccess = false;
        return false;
    }
    n.Locked = true;
    // From here on headerWritten collects the headers written under this lock, which
    // BuildChangeSet needs even where headerChanged is already reset.
    for (IsamHeaderDesc& d : fb.DID)
        d.headerWritten = false;
    return true;
}

// Locked and ReadLocked are not set together, so one branch is enough. Each flag falls only after
// its unlock succeeded; without any lock the call succeeds and does nothing.
bool IsamEngine::UnLockCore(IsamFileBlock& fb)
{
    IsamNetSupport& n = *fb.NSP;
    if (n.AllStationsReadOnly)
        return true;
    if (n.Locked) {
        if (!fb.ReadOnlyFB && !SignalChanges(fb))
            return false;
        if (!UnlockAllSlots(fb))
            return m_env.status.fail(IsamErr::SlotNotReleased);
        n.Locked = false;
        if (!m_singleUser)
            fb.DataBuffered = false;
    } else if (n.ReadLocked) {
        if (!UnlockOwnSlot(fb))
            return m_env.status.fail(IsamErr::SlotNotReleased);
        n.ReadLocked = false;
    }
    return true;
}

// A record is locked through its first 4 bytes in the data file: ref 5 with 100-byte records means
// bytes 500..503. Locks are not counted, so a second call for the same ref adds nothing and one
// unlock ends it.
bool IsamEngine::LockRecCore(IsamFileBlock& fb, int32_t ref)
{
    IsamNetSupport& n = *fb.NSP;
    if (std::find(n.LockedRecs.begin(), n.LockedRecs.end(), ref) != n.LockedRecs.end())
        return true;
    try {
        // The entry is made before the lock, so that running out of memory cannot leave a lock
        // that no list knows.
        n.LockedRecs.push_back(ref);
    } catch (const std::bad_alloc&) {
        return m_env.status.fail(IsamErr::NoLockMemory);
    }
    if (!m_env.locks.LockRegion(fb.DatF.handle(), int64_t(ref) * fb.recLen(), 4, NetWaitMs, NetStepMs)) {
        n.LockedRecs.pop_back();
        return m_env.status.fail(IsamErr::RangeNotLocked);
    }
    return true;
}

bool IsamEngine::UnLockRecCore(IsamFileBlock& fb, int32_t ref)
{
    IsamNetSupport& n = *fb.NSP;
    auto it = std::find(n.LockedRecs.begin(), n.LockedRecs.end(), ref);
    if (it == n.LockedRecs.end())
        return true;
    *it = n.LockedRecs.back();
    // The last entry fills the gap, so the order of the list changes. The entry is gone even if
    // the unlock then fails.
    n.LockedRecs.pop_back();
    if (!m_env.locks.UnlockRegion(fb.DatF.handle(), int64_t(ref) * fb.recLen(), 4))
        return m_env.status.fail(IsamErr::RangeNotReleased);
    return true;
}

// Stops at the first failure. The entry that failed is already off the list, so another call goes
// on with the rest.
bool IsamEngine::UnLockAllRecsCore(IsamFileBlock& fb)
{
    while (!fb.NSP->LockedRecs.empty())
        if (!UnLockRecCore(fb, fb.NSP->LockedRecs.front()))
            return false;
    return true;
}
