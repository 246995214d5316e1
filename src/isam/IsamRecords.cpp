/*
 * Adds, deletes, overwrites and reads whole slots of a data file, slot n starting at n times the
 * slot size. Adding and deleting go through the slot allocator, which shares the used count and
 * free list in DID[0]; overwriting and reading go straight to the file. A failure returns false.
 */
#include "isam/IsamRecords.h"

#include "isam/IsamEnv.h"
#include "isam/IsamErrors.h"
#include "isam/IsamFileBlock.h"
#include "isam/IsamJournal.h"
#include "isam/IsamSlots.h"

namespace IsamRecords {

bool AddRecCore(IsamFileBlock& fb, const void* buf, int32_t& ref)
{
    if (!fb.MarkDataBuffered())
        return false;
    IsamHeaderDesc& d = fb.DID[0];
    const int32_t oldHead = d.freeHead;
    int32_t r = 0;
    if (!IsamSlots::AllocSlot(fb, 0, r))
        return false;
    // A slot gained by extending the file has its header journaled but not yet flushed, which must
    // precede the record write.
    if (!IsamJournal::Flush(fb)) {
        if (!d.lastFromFreeList)
            --d.used;
        return false;
    }
    if (!fb.DatF.IsamFileWriteAt(int64_t(r) * d.size, d.size, buf)) {
        // Undoes AllocSlot in memory: if it took slot 7 and moved freeHead on to 4, freeHead
        // becomes 7 again.
        if (d.lastFromFreeList) {
            d.freeHead = oldHead;
            ++d.freeCount;
        } else {
            --d.used;
        }
        return false;
    }
    ref = r;
    return true;
}

bool DeleteRecCore(IsamFileBlock& fb, int32_t ref)
{
    // With used at 5, references 1 to 5 pass; 0 and 6 are refused.
    if (ref <= 0 || ref > fb.DID[0].used)
        return fb.env->status.fail(IsamErr::RefOutOfRange);
    if (!fb.MarkDataBuffered())
        return false;
    return IsamSlots::FreeSlot(fb, ref, 0);
}

bool PutRecCore(IsamFileBlock& fb, int32_t ref, const void* buf)
{
    if (ref == 0)
        return fb.env->status.fail(IsamErr::PutRefZero);
    // A negative reference would address bytes before the file.
    if (ref < 0)
        return fb.env->status.fail(IsamErr::RefOutOfRange);
    return fb.DatF.IsamFileWriteAt(int64_t(ref) * fb.recLen(), fb.recLen(), buf);
}

bool GetRecCore(IsamFileBlock& fb, int32_t ref, void* buf)
{
    return fb.DatF.IsamFileReadAt(int64_t(ref) * fb.recLen(), fb.recLen(), buf);
}

bool GetRecPastLock(IsamFileBlock& fb, int32_t ref, void* buf)
{
    if (GetRecCore(fb, ref, buf))
        return true;
    // Another station's lock on the first four bytes: refused by the read itself on a mandatory-lock
    // system, by the lock around the transfer with advisory locks.
    const int32_t err = fb.env->status.IsamErrorNr;
    if (err != IsamErr::OsFailure && err != IsamErr::RangeNotLocked)
        return false;
    fb.env->status.clear();
    if (!fb.DatF.IsamFileReadAt(
            int64_t(ref) * fb.recLen() + 4, fb.recLen() - 4, static_cast<uint8_t*>(buf) + 4))
        return false;
    // Still false although the rest was read: the first four bytes of buf are not the record's.
    return fb.env->status.fail(IsamErr::ReadPastLock);
}

} // namespace IsamRecords
