#include "isam/IsamSlots.h"

#include "isam/IsamCodec.h"
#include "isam/IsamEnv.h"
#include "isam/IsamErrors.h"
#include "isam/IsamFileBlock.h"
#include "isam/IsamJournal.h"

namespace IsamSlots {

int64_t slotOffset(const IsamFileBlock& fb, int key, int32_t n)
{
    if (key == 0)
        return int64_t(n) * fb.DID[0].size;
    return int64_t(n) * fb.BlockLen + fb.DID[size_t(key)].headerPos;
}

static IsamFile& fileOf(IsamFileBlock& fb, int key)
{
    return key == 0 ? fb.DatF : fb.IndF;
}

bool AllocSlot(IsamFileBlock& fb, int key, int32_t& number)
{
    IsamHeaderDesc& d = fb.DID[size_t(key)];
    IsamStatus& st = fb.env->status;
    d.headerChanged = true;
    if (d.freeHead == -1) {
        d.lastFromFreeList = false;
        if (d.used == INT32_MAX)
            return st.fail(IsamErr::FreeListDamaged);
        if (!IsamJournal::JournalHeader(fb, key, IsamJournal::NoRestore))
            return false;
        ++d.used;
        if (key > 0 && d.used > fb.MaxPages) {
            if (!fb.IndF.IsamFileWriteZeros(int64_t(fb.BlockLen) * (int64_t(fb.MaxPages) + 1), fb.BlockLen)) {
                --d.used;
                return false;
            }
            ++fb.MaxPages;
        }
        number = d.used;
        return true;
    }
    const int32_t h = d.freeHead;
    if (h <= 0 || h > d.used)
        return st.fail(IsamErr::FreeListDamaged);
    uint8_t link[4];
    if (!fileOf(fb, key).IsamFileReadAt(slotOffset(fb, key, h), 4, link))
        return false;
    const int32_t next = IsamCodec::getInt32(link);
    if (next != -1 && (next <= 0 || next > d.used))
        return st.fail(IsamErr::FreeListDamaged);
    // The caller overwrites the link: it must be recorded (and durable) first.
    if (!IsamJournal::JournalHeader(fb, key, next) || !IsamJournal::JournalSlotLink(fb, key, h, link)
        || !IsamJournal::Flush(fb))
        return false;
    d.freeHead = next;
    --d.freeCount;
    d.lastFromFreeList = true;
    number = h;
    return true;
}

bool FreeSlot(IsamFileBlock& fb, int32_t number, int key)
{
    IsamHeaderDesc& d = fb.DID[size_t(key)];
    if (IsamJournal::active(fb)) {
        // A live record starts with zeros that the link replaces: without them a rolled-back
        // delete would leave the record looking deleted and off the free list.
        // An index page given back was journaled whole when the tree reached it, and its file
        // copy may already be newer than that image.
        uint8_t before[4];
        if (!IsamJournal::JournalHeader(fb, key, IsamJournal::NoRestore))
            return false;
        if (key == 0
            && (!fb.DatF.IsamFileReadAt(slotOffset(fb, key, number), 4, before)
                || !IsamJournal::JournalSlotLink(fb, key, number, before)))
            return false;
        if (!IsamJournal::Flush(fb))
            return false;
    }
    d.headerChanged = true;
    uint8_t link[4];
    IsamCodec::putInt32(link, d.freeHead);
    if (!fileOf(fb, key).IsamFileWriteAt(slotOffset(fb, key, number), 4, link))
        return false;
    d.freeHead = number;
    ++d.freeCount;
    return true;
}

} // namespace IsamSlots
