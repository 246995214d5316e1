// Reads the slots of a data file in runs: one buffer of whole slots (at most 32 KB) that is
// refilled with the next run when a read moves past it. The reorganisation and the index rebuild
// walk a data file slot by slot through it instead of making one file call per slot.
#pragma once

#include <cstdint>
#include <vector>

class IsamFile;

class IsamReadWindow
{
public:
    static constexpr int64_t WindowBytes = 32768;

    // No window (every read goes straight to the file) for slot lengths outside 1 .. 16384 or
    // when fewer than two slots fit.
    void setUp(int32_t slotLen);
    void release();
    bool active() const { return !m_buf.empty(); }
    // Reads n bytes at pos; a read past the end of the file fails with 10070.
    bool read(IsamFile& file, int64_t pos, int64_t n, void* dest);
    // Back to slot 1 with nothing held, for another pass over the file.
    void rewind();
    // The held copy of slot r looks deleted from now on, so a later pass skips it.
    void flagDeleted(int32_t r);
    // Gives up memory: about 1 KB of slots, or all of it when little would remain.
    void shrink();

private:
    int32_t m_len = 0;
    std::vector<uint8_t> m_buf;
    int32_t m_capacity = 0;
    int32_t m_first = 1;
    int32_t m_count = 0;
};
