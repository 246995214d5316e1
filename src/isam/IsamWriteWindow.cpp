#include "isam/IsamWriteWindow.h"

#include "isam/IsamFileBlock.h"
#include "isam/IsamRecords.h"

#include <cstring>
#include <new>

void IsamWriteWindow::setUp(IsamFileBlock* fb)
{
    m_buf.clear();
    m_fb = fb;
    m_capacity = 0;
    m_count = 0;
    m_next = 1;
    if (!fb)
        return;
    m_len = fb->recLen();
    // Runs are appended behind the last slot: only a file that holds nothing yet qualifies.
    if (m_len < 1 || m_len > 16384 || fb->DID[0].used != 0 || fb->DID[0].freeHead != -1)
        return;
    for (int32_t n = int32_t(WindowBytes / m_len); n >= 2; --n) {
        try {
            m_buf.assign(size_t(n) * size_t(m_len), 0);
            m_capacity = n;
            return;
        } catch (const std::bad_alloc&) { }
    }
}

bool IsamWriteWindow::release()
{
    const bool ok = flush();
    m_buf.clear();
    m_buf.shrink_to_fit();
    m_capacity = 0;
    return ok;
}

int32_t IsamWriteWindow::nextSlot() const
{
    if (m_buf.empty())
        return m_fb ? m_fb->DID[0].used + 1 : 1;
    return m_next + m_count;
}

bool IsamWriteWindow::append(const void* slot)
{
    if (m_buf.empty()) {
        int32_t ref = 0;
        return m_fb && IsamRecords::AddRecCore(*m_fb, slot, ref);
    }
    if (m_count == m_capacity && !flush())
        return false;
    std::memcpy(m_buf.data() + size_t(m_count) * size_t(m_len), slot, size_t(m_len));
    ++m_count;
    return true;
}

bool IsamWriteWindow::flush()
{
    if (m_buf.empty() || m_count == 0)
        return true;
    if (!m_fb->MarkDataBuffered())
        return false;
    if (!m_fb->DatF.IsamFileWriteAt(int64_t(m_next) * m_len, int64_t(m_count) * m_len, m_buf.data()))
        return false;
    m_fb->DID[0].used += m_count;
    m_fb->DID[0].headerChanged = true;
    m_next += m_count;
    m_count = 0;
    return true;
}

bool IsamWriteWindow::shrink()
{
    if (m_buf.empty())
        return true;
    if (!flush())
        return false;
    const int32_t keep = m_capacity - (1023 / m_len + 1);
    if (keep < 2 || int64_t(keep) * m_len < 1024) {
        m_buf.clear();
        m_buf.shrink_to_fit();
        m_capacity = 0;
        return true;
    }
    std::vector<uint8_t> smaller;
    try {
        smaller.assign(size_t(keep) * size_t(m_len), 0);
    } catch (const std::bad_alloc&) {
        m_buf.clear();
        m_capacity = 0;
        return true;
    }
    m_buf.swap(smaller);
    m_capacity = keep;
    return true;
}
