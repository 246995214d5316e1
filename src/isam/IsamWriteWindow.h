// Collects the records a reorganisation writes into a fresh data file and appends them in runs
// of up to 32 KB. Without a window (a long slot length, a file that already holds records, or no
// memory) every record is added one by one through the record core.
#pragma once

#include <cstdint>
#include <vector>

struct IsamFileBlock;

class IsamWriteWindow
{
public:
    static constexpr int64_t WindowBytes = 32768;

    void setUp(IsamFileBlock* fb);
    // Flushes first; the status tells whether that worked.
    bool release();
    bool active() const { return !m_buf.empty(); }
    // Appends one slot of the file's record length.
    bool append(const void* slot);
    bool flush();
    // The slot number the next append lands in.
    int32_t nextSlot() const;
    // Gives up about 1 KB of slots (all when little would remain) after flushing what it holds.
    bool shrink();

private:
    IsamFileBlock* m_fb = nullptr;
    int32_t m_len = 0;
    std::vector<uint8_t> m_buf;
    int32_t m_capacity = 0;
    int32_t m_next = 1;
    int32_t m_count = 0;
};
