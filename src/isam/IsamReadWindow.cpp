/*
 * Serves reads from a buffer of consecutive slots, m_first up to m_first + m_count - 1, and loads
 * the following run when a read passes its end. Reads before the window or far beyond it go to the
 * file and leave the window alone. setUp comes first; rewind starts another pass.
 */
#include "isam/IsamReadWindow.h"

#include "isam/IsamErrors.h"
#include "isam/IsamFile.h"

#include <algorithm>
#include <cstring>
#include <new>

void IsamReadWindow::setUp(int32_t slotLen)
{
    release();
    m_len = slotLen;
    if (slotLen < 1 || slotLen > 16384)
        return;
    // Slots of 100 bytes give 327 at first; each failed allocation tries one slot less.
    for (int32_t n = int32_t(WindowBytes / slotLen); n >= 2; --n) {
        try {
            m_buf.assign(size_t(n) * size_t(slotLen), 0);
            m_capacity = n;
            return;
        } catch (const std::bad_alloc&) { }
    }
}

void IsamReadWindow::release()
{
    m_buf.clear();
    m_buf.shrink_to_fit();
    m_capacity = 0;
    m_first = 1;
    m_count = 0;
}

void IsamReadWindow::rewind()
{
    m_first = 1;
    m_count = 0;
}

void IsamReadWindow::flagDeleted(int32_t r)
{
    // A first byte of 1 makes the slot's deletion word differ from 0.
    if (r >= m_first && r < m_first + m_count)
        m_buf[size_t(r - m_first) * size_t(m_len)] = 1;
}

void IsamReadWindow::shrink()
{
    if (m_buf.empty())
        return;
    // Enough slots to free 1 KB: 11 for slots of 100 bytes.
    const int32_t give = 1023 / m_len + 1;
    const int32_t keep = m_capacity - give;
    if (keep < 2 || int64_t(keep) * m_len < 1024) {
        release();
        return;
    }
    std::vector<uint8_t> smaller;
    try {
        smaller.assign(size_t(keep) * size_t(m_len), 0);
    } catch (const std::bad_alloc&) {
        release();
        return;
    }
    m_buf.swap(smaller);
    m_capacity = keep;
    m_first += m_count + give + 1;
    m_count = 0;
}

bool IsamReadWindow::read(IsamFile& file, int64_t pos, int64_t n, void* dest)
{
    if (m_buf.empty() || pos < 0)
        return file.IsamFileReadAt(pos, n, dest);
    const int64_t start = int64_t(m_first) * m_len;
    const int64_t end = int64_t(m_first + m_count) * m_len;
    // The bounds are worked out again in here because a refill moves them.
    auto fromWindow = [&]() {
        const int64_t s = int64_t(m_first) * m_len;
        const int64_t e = int64_t(m_first + m_count) * m_len;
        if (pos >= s && pos + n <= e) {
            std::memcpy(dest, m_buf.data() + (pos - s), size_t(n));
            return true;
        }
        return file.IsamFileReadAt(pos, n, dest);
    };
    if (pos < start)
        return file.IsamFileReadAt(pos, n, dest);
    if (pos < end)
        return fromWindow();
    if (pos >= int64_t(m_first + m_count + m_capacity) * m_len)
        return file.IsamFileReadAt(pos, n, dest);
    // The next run: as much of it as the file still holds.
    int64_t size = 0;
    if (!file.IsamFileSize(size))
        return false;
    const int64_t avail = std::clamp<int64_t>(size - end, 0, int64_t(m_capacity) * m_len);
    // Only whole slots are held; a read touching a shorter rest goes to the file, which reports
    // the short read.
    const int32_t whole = int32_t(avail / m_len);
    if (whole > 0 && !file.IsamFileReadAt(end, int64_t(whole) * m_len, m_buf.data()))
        return false;
    m_first += m_count;
    m_count = whole;
    return fromWindow();
}
