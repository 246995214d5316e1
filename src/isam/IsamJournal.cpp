/*
 * Undoes a change that fails or is cut off by copying old bytes from the dialogue file back over
 * the data and index files. Begin arms the journal; the Journal methods append records and do
 * nothing while it is not armed; Flush has to follow before the protected bytes are overwritten.
 * End then either writes everything out and empties the journal or calls RecoverFromJournal, which
 * runs JournalReplay over the records in the order they were appended. The append position, the
 * unflushed flag and the lists of what is already recorded live in fb.Journal.
 */
#include "isam/IsamJournal.h"

#include "isam/IsamCodec.h"
#include "isam/IsamDataHeader.h"
#include "isam/IsamEnv.h"
#include "isam/IsamErrors.h"
#include "isam/IsamFileBlock.h"
#include "isam/IsamIndexHeader.h"
#include "isam/IsamNetSupport.h"
#include "isam/IsamPageBuffers.h"
#include "isam/IsamSlots.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int HeaderRecordSize = 36;
constexpr int SlotLinkRecordSize = 12;
constexpr int ImageSize = 28;

void encodeImage(const IsamFileBlock& fb, int key, const IsamHeaderDesc& d, uint8_t* out)
{
    // Zeroed first, because the data header does not give meaning to all 28 bytes and the record
    // should not carry leftovers.
    std::fill(out, out + ImageSize, 0);
    if (key == 0)
        fb.EncodeDataHeader(d, 0, out);
    else
        IsamFileBlock::EncodeIndexHeader(d, out);
}

} // namespace

void IsamJournal::Begin(IsamFileBlock& fb)
{
    // In shared use the dialogue file is the journal only under the write lock; a change made
    // without it (a put that needs no lock) is not journaled, or it would write into the slots.
    if (!fb.SaveFB || (fb.NSP && !fb.NSP->Locked))
        return;
    IsamJournalContext& j = fb.Journal;
    j.active = true;
    // A copy by value: JournalHeader encodes from it later, so a header is recorded as it was here
    // even when DID has changed by then.
    j.images = fb.DID;
    j.headersDone.clear();
    j.pagesDone.clear();
}

bool IsamJournal::active(const IsamFileBlock& fb)
{
    return fb.SaveFB && fb.Journal.active;
}

bool IsamJournal::append(IsamFileBlock& fb, const uint8_t* bytes, int64_t n)
{
    if (!fb.DiaF.IsamFileWriteAt(fb.Journal.pos, n, bytes))
        return false;
    // Advanced after a successful write, so the next append overwrites whatever a failed one left.
    fb.Journal.pos += n;
    fb.Journal.unflushed = true;
    return true;
}

bool IsamJournal::JournalHeader(IsamFileBlock& fb, int key, int32_t restore)
{
    if (!active(fb))
        return true;
    IsamJournalContext& j = fb.Journal;
    // The first call for a key fixes its restore value; a later one in the same operation succeeds
    // without recording its own.
    if (std::find(j.headersDone.begin(), j.headersDone.end(), key) != j.headersDone.end())
        return true;
    uint8_t rec[HeaderRecordSize];
    IsamCodec::putWord(rec, HeaderMark);
    IsamCodec::putWord(rec + 2, uint16_t(key));
    encodeImage(fb, key, j.images[size_t(key)], rec + 4);
    IsamCodec::putInt32(rec + 32, restore);
    if (!append(fb, rec, HeaderRecordSize))
        return false;
    j.headersDone.push_back(key);
    return true;
}

bool IsamJournal::JournalPage(IsamFileBlock& fb, IsamPageBuffer& b)
{
    if (!active(fb))
        return true;
    IsamJournalContext& j = fb.Journal;
    const std::pair<int, int32_t> id { b.key, b.pageNr };
    if (std::find(j.pagesDone.begin(), j.pagesDone.end(), id) != j.pagesDone.end())
        return true;
    // Noted before the item check, so a page first met empty is not recorded later with contents
    // the operation itself gave it.
    j.pagesDone.push_back(id);
    // A page without items exists only for a moment inside an operation; it has no image form.
    if (b.page.count < 1 || b.page.count > IsamPage::MaxItems)
        return true;
    const int keyLen = fb.DID[size_t(b.key)].keyLen;
    const int s = IsamPage::storedSize(b.page.count, keyLen);
    std::vector<uint8_t> page(size_t(s), 0);
    b.page.compact(page.data(), keyLen);
    // With 3 items and key length 10, s is 6 + 3 * 19 = 63 and the record takes 71 bytes: page
    // bytes 4 to 62 keep their offsets, the page number goes to 63 and page bytes 2 to 5 go to 67.
    // Bytes 4 and 5 are thus stored twice.
    std::vector<uint8_t> rec(size_t(s) + 8, 0);
    IsamCodec::putWord(rec.data(), b.page.count);
    IsamCodec::putWord(rec.data() + 2, uint16_t(b.key));
    std::copy(page.begin() + 4, page.end(), rec.begin() + 4);
    IsamCodec::putInt32(rec.data() + s, b.pageNr);
    std::copy(page.begin() + 2, page.begin() + 6, rec.begin() + s + 4);
    if (!append(fb, rec.data(), int64_t(rec.size())))
        return false;
    b.journaled = true;
    return true;
}

// Takes the old bytes from the caller and leaves the sync to a later Flush, unlike
// JournalDataSlot.
bool IsamJournal::JournalSlotLink(IsamFileBlock& fb, int key, int32_t slot, const uint8_t before[4])
{
    if (!active(fb))
        return true;
    uint8_t rec[SlotLinkRecordSize];
    IsamCodec::putWord(rec, SlotLinkMark);
    IsamCodec::putWord(rec + 2, uint16_t(key));
    IsamCodec::putInt32(rec + 4, slot);
    std::copy(before, before + 4, rec + 8);
    return append(fb, rec, SlotLinkRecordSize);
}

bool IsamJournal::JournalDataSlot(IsamFileBlock& fb, int32_t slot)
{
    if (!active(fb))
        return true;
    const int32_t l = fb.recLen();
    std::vector<uint8_t> rec(size_t(l) + 12, 0);
    IsamCodec::putWord(rec.data(), SlotMark);
    IsamCodec::putWord(rec.data() + 2, 0);
    IsamCodec::putInt32(rec.data() + 4, slot);
    IsamCodec::putInt32(rec.data() + 8, l);
    // Read from the file, so this must run before the slot is overwritten. Slot 3 with RecLen 100
    // is read from offset 300 and gives a 112-byte record.
    if (!fb.DatF.IsamFileReadAt(int64_t(slot) * l, l, rec.data() + 12))
        return false;
    return append(fb, rec.data(), int64_t(rec.size())) && Flush(fb);
}

bool IsamJournal::Flush(IsamFileBlock& fb)
{
    // Skips the sync when nothing was appended since the last one, so repeated calls are cheap.
    if (!fb.SaveFB || !fb.Journal.unflushed)
        return true;
    if (!fb.DiaF.IsamFileFlush())
        return false;
    fb.Journal.unflushed = false;
    return true;
}

bool IsamJournal::ResetJournal(IsamFileBlock& fb)
{
    // Truncating at 1 keeps the filler byte. The position goes back only once the sync has
    // succeeded.
    if (!fb.DiaF.IsamFileWriteAt(1, 0, nullptr) || !fb.DiaF.IsamFileFlush())
        return false;
    fb.Journal.pos = 1;
    fb.Journal.unflushed = false;
    return true;
}

bool IsamJournal::End(IsamFileBlock& fb, IsamPageBuffers& buffers, bool ok, int32_t rolledBack)
{
    if (!active(fb))
        return ok;
    IsamStatus& st = fb.env->status;
    // Disarmed first, so nothing below appends further records to the journal.
    fb.Journal.active = false;
    // Everything the operation changed reaches the files before the journal that could undo it
    // goes; a journal that cannot be emptied undoes the operation rather than leave it to the
    // next open.
    if (ok)
        ok = buffers.FlushBuffersAndHeaders(fb, false) && fb.WriteDataHeader(0) && fb.DatF.IsamFileFlush()
            && (fb.NrOfKeys == 0 || fb.IndF.IsamFileFlush()) && ResetJournal(fb);
    buffers.ClearJournaled();
    if (ok) {
        fb.DID[0].headerChanged = false;
        return true;
    }
    // Recovery clears the status, so the original failure is kept aside and put back before
    // rolledBack is reported. If recovery itself fails, its own error stands.
    const IsamStatus failed = st;
    st.clear();
    if (RecoverFromJournal(fb, buffers)) {
        st = failed;
        st.fail(rolledBack);
    }
    return false;
}

bool IsamJournal::NeedsReplay(IsamFileBlock& fb, bool& needed)
{
    needed = false;
    int64_t size = 0;
    if (!fb.DiaF.IsamFileSize(size))
        return false;
    if (size <= 1)
        return true;
    uint8_t mark[2] = { 0, 0 };
    // The word at offset 1 needs 3 bytes. A 2-byte file is a record cut off after its first byte
    // and counts as needing replay without being read.
    if (size >= 3 && !fb.DiaF.IsamFileReadAt(1, 2, mark))
        return false;
    needed = size < 3 || IsamCodec::getWord(mark) != EndMark;
    return true;
}

bool IsamJournal::RecoverFromJournal(IsamFileBlock& fb, IsamPageBuffers& buffers)
{
    IsamStatus& st = fb.env->status;
    if (fb.ReadOnlyFB)
        return st.fail(ReplayOnReadOnly);
    fb.Journal.active = false;
    bool endMark = false;
    if (!JournalReplay(fb, buffers, endMark)) {
        // ShortRead is how replay reports the end of the records, whether the last one is whole or
        // was cut off, so it counts as success. Other errors become NotReplayable.
        if (st.IsamErrorNr != IsamErr::ShortRead)
            return st.fail(NotReplayable);
    }
    st.clear();
    // Remembered key paths may run through pages that replay has just rewritten.
    for (IsamHeaderDesc& d : fb.DID)
        d.pathValid = false;
    // Synced before the journal is emptied: if the program stops in between, the records are still
    // there and the next open can replay them.
    if (!fb.DatF.IsamFileFlush() || (fb.NrOfKeys > 0 && !fb.IndF.IsamFileFlush()))
        return st.fail(NotReplayable);
    // A file laid out for shared use keeps its layout behind the records.
    if (endMark)
        return true;
    if (!ResetJournal(fb))
        return st.fail(NotReplayable);
    return true;
}

bool IsamJournal::JournalReplay(IsamFileBlock& fb, IsamPageBuffers& buffers, bool& endMark)
{
    IsamStatus& st = fb.env->status;
    // Buffered pages hold the state being undone and must not outlive it.
    buffers.DropBuffers(fb);
    const uint8_t filler = 0;
    // Also gives an empty dialogue file its first byte, so the loop ends at once with ShortRead.
    if (!fb.DiaF.IsamFileWriteAt(0, 1, &filler))
        return false;
    int64_t size = 0;
    if (!fb.DiaF.IsamFileSize(size))
        return false;
    std::vector<uint8_t> j(size_t(std::max<int64_t>(size, 1)), 0);
    if (!fb.DiaF.IsamFileReadAt(0, size, j.data()))
        return false;
    int64_t datSize = 0;
    if (!fb.DatF.IsamFileSize(datSize))
        return false;
    auto has = [&](int64_t pos, int64_t n) { return pos + n <= size; };
    int64_t pos = 1;
    for (;;) {
        // The usual way out: a journal with one header record is 37 bytes long, pos moves from 1
        // to 37, and no further marker fits.
        if (!has(pos, 2))
            return st.fail(IsamErr::ShortRead);
        const uint16_t mark = IsamCodec::getWord(j.data() + pos);
        if (mark == EndMark) {
            endMark = true;
            return true;
        }
        if (!has(pos, 4))
            return st.fail(IsamErr::ShortRead);
        const int key = IsamCodec::getWord(j.data() + pos + 2);
        // Checked before key is used as an index into DID.
        if (key > fb.NrOfKeys)
            return st.fail(NotReplayable);
        if (mark >= 1 && mark <= IsamPage::MaxItems) {
            const IsamHeaderDesc& d = fb.DID[size_t(key)];
            if (key == 0 || mark > d.itemsPerPage)
                return st.fail(NotReplayable);
            const int s = IsamPage::storedSize(mark, d.keyLen);
            if (!has(pos, int64_t(s) + 8))
                return st.fail(IsamErr::ShortRead);
            const int32_t pageNr = IsamCodec::getInt32(j.data() + pos + s);
            if (pageNr < 1 || pageNr > fb.MaxPages)
                return st.fail(NotReplayable);
            // Reverses the layout made by JournalPage: for s = 63, record bytes 67 to 70 become
            // page bytes 2 to 5, and record bytes 6 to 62 keep their offsets.
            std::vector<uint8_t> page(size_t(s), 0);
            IsamCodec::putWord(page.data(), mark);
            std::copy(j.begin() + pos + s + 4, j.begin() + pos + s + 8, page.begin() + 2);
            std::copy(j.begin() + pos + 6, j.begin() + pos + s, page.begin() + 6);
            if (!fb.IndF.IsamFileWriteAt(IsamSlots::slotOffset(fb, key, pageNr), s, page.data()))
                return false;
            pos += s + 8;
        } else if (mark == HeaderMark) {
            if (!has(pos, HeaderRecordSize))
                return st.fail(IsamErr::ShortRead);
            const uint8_t* img = j.data() + pos + 4;
            const int32_t restore = IsamCodec::getInt32(j.data() + pos + 32);
            IsamHeaderDesc& d = fb.DID[size_t(key)];
            int32_t head, count, used;
            if (key == 0) {
                const IsamDataHeader h = IsamDataHeader::decode(img);
                head = h.freeHead;
                count = h.freeCount;
                used = h.usedSlots;
            } else {
                const IsamIndexHeader h = IsamIndexHeader::decode(img);
                head = h.freeHead;
                count = h.freeCount;
                used = h.usedPages;
                d.root = h.root;
                d.dups = h.dups;
                d.entryCount = h.entryCount;
            }
            // If the image's head is 7 and restore is 4, the head is set to 4 and slot 7 is freed
            // in front of it, so the list runs 7, 4 again. A restore of -1 is a real value, the
            // empty list, which is why NoRestore is -2.
            if (restore != NoRestore) {
                // The slot the operation took from the free list gets its link back.
                if (head <= 0)
                    return st.fail(NotReplayable);
                d.freeHead = restore;
                if (!IsamSlots::FreeSlot(fb, head, key))
                    return false;
            }
            // Set after FreeSlot, so the image's values stand whatever that call left in the
            // descriptor.
            d.freeHead = head;
            d.freeCount = count;
            d.used = used;
            if (!(key == 0 ? fb.WriteDataHeader(0) : fb.WriteIndexHeader(key)))
                return false;
            d.headerChanged = false;
            pos += HeaderRecordSize;
        } else if (mark == SlotLinkMark) {
            if (!has(pos, SlotLinkRecordSize))
                return st.fail(IsamErr::ShortRead);
            const int32_t slot = IsamCodec::getInt32(j.data() + pos + 4);
            const int64_t at = slot > 0 ? IsamSlots::slotOffset(fb, key, slot) : -1;
            // A data slot's link must lie inside the file as measured before the loop; an index
            // page is held to MaxPages instead.
            const bool inside = key == 0 ? at > 0 && at + 4 <= datSize : slot >= 1 && slot <= fb.MaxPages;
            if (!inside)
                return st.fail(NotReplayable);
            if (!(key == 0 ? fb.DatF : fb.IndF).IsamFileWriteAt(at, 4, j.data() + pos + 8))
                return false;
            pos += SlotLinkRecordSize;
        } else if (mark == SlotMark) {
            if (!has(pos, 12))
                return st.fail(IsamErr::ShortRead);
            const int32_t slot = IsamCodec::getInt32(j.data() + pos + 4);
            const int32_t l = IsamCodec::getInt32(j.data() + pos + 8);
            // The length must match before it is used for offsets, and the whole slot must lie in
            // the file: with RecLen 100 and 500 bytes, slot 4 ends exactly at 500 and passes, slot
            // 5 does not.
            if (key != 0 || l != fb.recLen() || slot < 1 || int64_t(slot + 1) * l > datSize)
                return st.fail(NotReplayable);
            if (!has(pos, 12 + int64_t(l)))
                return st.fail(IsamErr::ShortRead);
            if (!fb.DatF.IsamFileWriteAt(int64_t(slot) * l, l, j.data() + pos + 12))
                return false;
            pos += 12 + l;
        } else {
            // An unknown marker gives no record length, so the next record cannot be found.
            return st.fail(NotReplayable);
        }
    }
}
