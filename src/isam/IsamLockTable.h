// The byte ranges this process holds locked, per file handle, so that nested requests for the
// same range are counted instead of locked twice and transfers lock only what is not yet held.
// In network mode 0 the table is bookkeeping only; in mode 2 every first lock of a range is an
// operating-system lock of the open file description.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class IsamFileIo;

class IsamLockTable
{
public:
    struct Range
    {
        int64_t start = 0;
        int64_t length = 0;
        int32_t useCount = 0;
    };
    using Part = std::pair<int64_t, int64_t>; // start, length

    // Neither list may hold more entries than this.
    static constexpr int MaxEntries = 4000;

    void setIo(IsamFileIo* io) { m_io = io; }
    void setMode(int mode) { m_mode = mode; }
    int mode() const { return m_mode; }
    // Sleeps between lock attempts; tests install one that does not wait.
    void setSleeper(std::function<void(int ms)> sleeper) { m_sleep = std::move(sleeper); }

    bool LockRegion(int handle, int64_t start, int64_t length, int waitMs, int stepMs);
    bool UnlockRegion(int handle, int64_t start, int64_t length);
    bool UnlockAllRegions(int handle);
    // At most two parts of [start, start + length) that this process holds no lock on.
    std::vector<Part> UncoveredParts(int handle, int64_t start, int64_t length) const;

    const std::vector<Range>* rangesOf(int handle) const;
    void clear() { m_handles.clear(); }

private:
    struct HandleEntry
    {
        int handle = -1;
        std::vector<Range> ranges; // sorted by start
    };

    bool osLock(int handle, int64_t start, int64_t length, int waitMs, int stepMs);
    // Unlocks the bytes of range `index` that no other range of the handle covers.
    bool osUnlock(const HandleEntry& e, size_t index);
    HandleEntry* find(int handle);
    const HandleEntry* find(int handle) const;

    IsamFileIo* m_io = nullptr;
    int m_mode = 0;
    std::function<void(int)> m_sleep;
    std::vector<HandleEntry> m_handles; // sorted by handle
};
