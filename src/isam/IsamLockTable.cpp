/*
 * Counts byte-range locks per file handle and passes only the first lock and the last unlock of a
 * range to the operating system. LockRegion takes the system lock before it enters the range;
 * UnlockRegion and UnlockAllRegions free it before they remove the range, so an entry stands for a
 * lock that was obtained. UncoveredParts reads the same lists to find bytes that still need a
 * lock. Lookups by handle and by start are binary searches, so new entries go in at their sorted
 * place.
 */
#include "isam/IsamLockTable.h"

#include "isam/IsamFileIo.h"

#include <algorithm>
#include <thread>

// The pointer leads into m_handles, so an insert or erase there makes it invalid.
IsamLockTable::HandleEntry* IsamLockTable::find(int handle)
{
    auto it = std::lower_bound(
        m_handles.begin(), m_handles.end(), handle, [](const HandleEntry& e, int h) { return e.handle < h; });
    return it != m_handles.end() && it->handle == handle ? &*it : nullptr;
}

const IsamLockTable::HandleEntry* IsamLockTable::find(int handle) const
{
    return const_cast<IsamLockTable*>(this)->find(handle);
}

const std::vector<IsamLockTable::Range>* IsamLockTable::rangesOf(int handle) const
{
    const HandleEntry* e = find(handle);
    return e ? &e->ranges : nullptr;
}

bool IsamLockTable::osLock(int handle, int64_t start, int64_t length, int waitMs, int stepMs)
{
    // Mode 0 succeeds before m_io is looked at, so the counting works without a file object.
    if (m_mode == 0)
        return true;
    if (!m_io)
        return false;
    // After each failed try, sleep while the steps of the tries made stay below the wait total:
    // 768 ms in steps of 64 are 12 tries and 11 sleeps; a total of 0 is a single try.
    int64_t spent = 0;
    for (;;) {
        if (m_io->lockRange(handle, start, length, true) == 0)
            return true;
        spent += stepMs;
        // A step of 0 would wait for ever; treat it as a single try.
        if (stepMs <= 0 || spent >= waitMs)
            return false;
        if (m_sleep)
            m_sleep(stepMs);
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(stepMs));
    }
}

bool IsamLockTable::osUnlock(const HandleEntry& e, size_t index)
{
    if (m_mode == 0)
        return true;
    if (!m_io)
        return false;
    // An unlock through a descriptor frees every byte of the range held through it, also the bytes
    // another range of the same descriptor still needs: only the bytes no other range covers go.
    const Range& gone = e.ranges[index];
    // c is the first byte not yet dealt with. Freeing 100 to 199 while another range holds 150 to
    // 169 unlocks 50 bytes at 100, moves c to 170 and unlocks the last 30.
    int64_t c = gone.start;
    const int64_t end = gone.start + gone.length;
    std::vector<Part> kept;
    for (size_t i = 0; i < e.ranges.size(); ++i) {
        const Range& r = e.ranges[i];
        if (i != index && r.start < end && r.start + r.length > gone.start)
            kept.emplace_back(r.start, r.length);
    }
    std::sort(kept.begin(), kept.end());
    for (const Part& k : kept) {
        if (k.first > c && m_io->lockRange(e.handle, c, k.first - c, false) != 0)
            return false;
        // A range may lie inside an earlier, longer one; without the maximum c would step back and
        // free bytes that are still held.
        c = std::max(c, k.first + k.second);
    }
    return c >= end || m_io->lockRange(e.handle, c, end - c, false) == 0;
}

bool IsamLockTable::LockRegion(int handle, int64_t start, int64_t length, int waitMs, int stepMs)
{
    HandleEntry* e = find(handle);
    if (e) {
        auto it = std::lower_bound(
            e->ranges.begin(), e->ranges.end(), start, [](const Range& r, int64_t s) { return r.start < s; });
        if (it != e->ranges.end() && it->start == start) {
            // A range is identified by its start, so the same start with another length is
            // refused. A repeat only raises the count, even when the table is full.
            if (it->length != length)
                return false;
            ++it->useCount;
            return true;
        }
        // Both limits are tested before the system lock is taken, so no lock is obtained that the
        // table could not record.
        if (int(e->ranges.size()) >= MaxEntries)
            return false;
    } else if (int(m_handles.size()) >= MaxEntries) {
        return false;
    }
    if (!osLock(handle, start, length, waitMs, stepMs))
        return false;
    // A new handle gets its entry only now, so a failed lock leaves no handle without ranges
    // behind.
    if (!e) {
        auto pos = std::lower_bound(m_handles.begin(), m_handles.end(), handle,
            [](const HandleEntry& h, int v) { return h.handle < v; });
        e = &*m_handles.insert(pos, HandleEntry { handle, {} });
    }
    auto it = std::lower_bound(
        e->ranges.begin(), e->ranges.end(), start, [](const Range& r, int64_t s) { return r.start < s; });
    e->ranges.insert(it, Range { start, length, 1 });
    return true;
}

bool IsamLockTable::UnlockRegion(int handle, int64_t start, int64_t length)
{
    HandleEntry* e = find(handle);
    if (!e)
        return false;
    auto it = std::lower_bound(
        e->ranges.begin(), e->ranges.end(), start, [](const Range& r, int64_t s) { return r.start < s; });
    if (it == e->ranges.end() || it->start != start || it->length != length)
        return false;
    if (it->useCount > 1) {
        --it->useCount;
        return true;
    }
    if (!osUnlock(*e, size_t(it - e->ranges.begin())))
        return false;
    e->ranges.erase(it);
    if (e->ranges.empty())
        m_handles.erase(m_handles.begin() + (e - m_handles.data()));
    return true;
}

bool IsamLockTable::UnlockAllRegions(int handle)
{
    HandleEntry* e = find(handle);
    // A handle without an entry counts as done here, while UnlockRegion returns false for it.
    if (!e)
        return true;
    // Bytes shared by two ranges go with the one treated last, since osUnlock spares what the
    // remaining entries cover. After a failure the ranges not yet freed stay listed.
    while (!e->ranges.empty()) {
        if (!osUnlock(*e, e->ranges.size() - 1))
            return false;
        e->ranges.pop_back();
    }
    m_handles.erase(m_handles.begin() + (e - m_handles.data()));
    return true;
}

std::vector<IsamLockTable::Part> IsamLockTable::UncoveredParts(int handle, int64_t s, int64_t n) const
{
    std::vector<Part> parts;
    const HandleEntry* e = find(handle);
    std::vector<const Range*> overlapping;
    if (e) {
        for (const Range& r : e->ranges) {
            // Two ranges overlap when either starts inside the other, so both directions are
            // tested.
            const bool sInside = s >= r.start && s < r.start + r.length;
            const bool startInside = r.start >= s && r.start < s + n;
            if (sInside || startInside)
                overlapping.push_back(&r);
        }
    }
    if (overlapping.empty()) {
        parts.emplace_back(s, n);
        return parts;
    }
    // c runs along the request past the held ranges: 0 to 99 with 20 to 29 held gives the parts
    // (0, 20) and (30, 70).
    int64_t c = s;
    for (const Range* r : overlapping) {
        if (r->start > c) {
            parts.emplace_back(c, r->start - c);
            if (parts.size() == 2)
                return parts;
        }
        c = std::max(c, r->start + r->length);
    }
    if (parts.size() < 2 && c < s + n)
        parts.emplace_back(c, s + n - c);
    return parts;
}
