/*
 * Holds index pages in a fixed set of buffers linked to a ring by index, the oldest at m_head.
 * PageGet and PageNew reuse the head: nimmAeltesten writes out its changed page, then the buffer
 * gets a new identity and moves to the recent end. PageWrite has the journal flushed before it
 * overwrites a page, and the flush methods write through it as well. InitBuffers must have
 * succeeded before a page is asked for, since the head is used without a check.
 */
#include "isam/IsamPageBuffers.h"

#include "isam/IsamEnv.h"
#include "isam/IsamErrors.h"
#include "isam/IsamFileBlock.h"
#include "isam/IsamJournal.h"
#include "isam/IsamSlots.h"

#include <new>

bool IsamPageBuffers::InitBuffers(int count)
{
    // Buffers from an earlier call are dropped unwritten, so their changes must be flushed first.
    FreeBuffers();
    if (count < MinBuffers)
        return false;
    try {
        m_bufs.resize(size_t(count));
        m_ids.assign(size_t(count), Identity {});
        // PageWrite and PageGet share this space, so its content lasts only until the next of
        // these calls.
        m_scratch.assign(IsamPage::WideSize, 0);
    } catch (const std::bad_alloc&) {
        FreeBuffers();
        return false;
    }
    for (int i = 0; i < count; ++i) {
        // Adding count first keeps the index from going negative: buffer 0 of 8 gets 7 as its
        // predecessor.
        m_bufs[size_t(i)].prev = (i + count - 1) % count;
        m_bufs[size_t(i)].next = (i + 1) % count;
    }
    m_head = 0;
    return true;
}

void IsamPageBuffers::setOwner(IsamPageBuffer& b, IsamFileBlock* owner, int32_t pageNr, int key)
{
    b.owner = owner;
    b.pageNr = pageNr;
    b.key = key;
    // The index comes from the address, so b must be an element of m_bufs.
    m_ids[size_t(&b - m_bufs.data())] = Identity { owner, pageNr, key };
}

void IsamPageBuffers::FreeBuffers()
{
    m_ids.clear();
    m_bufs.clear();
    m_bufs.shrink_to_fit();
    m_head = 0;
}

void IsamPageBuffers::makeMostRecent(int i)
{
    IsamPageBuffer& b = m_bufs[size_t(i)];
    const int mru = m_bufs[size_t(m_head)].prev;
    if (i == mru)
        return;
    // In a ring the old head already stands before its successor, so moving m_head alone makes it
    // the most recent: 0, 1, 2 becomes 1, 2, 0.
    if (i == m_head) {
        m_head = b.next;
        return;
    }
    m_bufs[size_t(b.prev)].next = b.next;
    m_bufs[size_t(b.next)].prev = b.prev;
    const int last = m_bufs[size_t(m_head)].prev;
    b.prev = last;
    b.next = m_head;
    m_bufs[size_t(last)].next = i;
    m_bufs[size_t(m_head)].prev = i;
}

void IsamPageBuffers::collectOwnedAtMostRecent()
{
    // The indexes are gathered first because makeMostRecent would relink the ring during the walk.
    // Moving them in ring order keeps their relative ages and leaves the free buffers at the head,
    // where they are taken next.
    std::vector<int> owned;
    int i = m_head;
    for (size_t n = 0; n < m_bufs.size(); ++n, i = m_bufs[size_t(i)].next)
        if (m_bufs[size_t(i)].owner)
            owned.push_back(i);
    for (int o : owned)
        makeMostRecent(o);
}

bool IsamPageBuffers::PageWrite(IsamPageBuffer* b)
{
    IsamFileBlock& fb = *b->owner;
    const IsamHeaderDesc& d = fb.DID[size_t(b->key)];
    // Write-ahead: the page's old image must be durable before the page is overwritten.
    if (b->journaled || fb.Journal.unflushed) {
        if (!IsamJournal::Flush(fb))
            return false;
        ClearJournaled();
    }
    b->changed = false;
    b->page.compact(m_scratch.data(), d.keyLen);
    const int n = IsamPage::storedSize(b->page.count, d.keyLen);
    if (!fb.IndF.IsamFileWriteAt(IsamSlots::slotOffset(fb, b->key, b->pageNr), n, m_scratch.data())) {
        // The page in the file is now older than the buffer: keep it changed so that a later
        // flush or close writes it again instead of losing its entries.
        b->changed = true;
        return false;
    }
    return true;
}

bool IsamPageBuffers::writeIfChanged(int i)
{
    IsamPageBuffer& b = m_bufs[size_t(i)];
    return !(b.owner && b.changed) || PageWrite(&b);
}

bool IsamPageBuffers::nimmAeltesten()
{
    const int i = m_head;
    if (!writeIfChanged(i)) {
        // The unwritable page moves out of the way, so that one failing file cannot block the
        // ring for every other file block; its own flush or close tries it again.
        makeMostRecent(i);
        return false;
    }
    // The freed buffer stays at the head without an owner until its new page is in place, so a
    // failed read or allocation leaves it as the next one to use.
    setOwner(m_bufs[size_t(i)], nullptr);
    m_bufs[size_t(i)].changed = false;
    return true;
}

IsamPageBuffer* IsamPageBuffers::PageGet(IsamFileBlock& fb, int32_t p, int key)
{
    IsamHeaderDesc& d = fb.DID[size_t(key)];
    // A child or root number read from disk: it must name a page this key has allocated.
    if (p <= 0 || p > d.used || p > fb.MaxPages) {
        fb.env->status.fail(IsamErr::ShortRead);
        return nullptr;
    }
    // A page is held by one buffer at most, so the order of the search does not matter.
    for (size_t n = 0; n < m_ids.size(); ++n) {
        const Identity& id = m_ids[n];
        if (id.owner == &fb && id.pageNr == p && id.key == key) {
            makeMostRecent(int(n));
            return &m_bufs[n];
        }
    }
    // i is noted before the call; when that succeeds the head has not moved, and i is the freed
    // buffer.
    const int i = m_head;
    if (!nimmAeltesten())
        return nullptr;
    IsamPageBuffer& b = m_bufs[size_t(i)];
    if (!fb.IndF.IsamFileReadAt(IsamSlots::slotOffset(fb, key, p), d.size, m_scratch.data()))
        return nullptr;
    if (!b.page.expand(m_scratch.data(), d.keyLen, d.itemsPerPage)) {
        fb.env->status.fail(IsamErr::ShortRead);
        return nullptr;
    }
    setOwner(b, &fb, p, key);
    makeMostRecent(i);
    return &b;
}

IsamPageBuffer* IsamPageBuffers::PageNew(IsamFileBlock& fb, int32_t& p, int key)
{
    const int i = m_head;
    if (!nimmAeltesten())
        return nullptr;
    IsamPageBuffer& b = m_bufs[size_t(i)];
    if (!IsamSlots::AllocSlot(fb, key, p))
        return nullptr;
    setOwner(b, &fb, p, key);
    // Old items may remain behind count 0. The page is not marked changed here; without
    // PageMarkDirty by the caller the buffer would be reused unwritten.
    b.page.count = 0;
    b.page.left = 0;
    makeMostRecent(i);
    return &b;
}

bool IsamPageBuffers::PageRelease(IsamPageBuffer* b)
{
    // FreeSlot needs the page's identity, so it comes before setOwner. The buffer is given up even
    // when FreeSlot fails.
    const bool ok = IsamSlots::FreeSlot(*b->owner, b->pageNr, b->key);
    setOwner(*b, nullptr);
    b->changed = false;
    collectOwnedAtMostRecent();
    return ok;
}

bool IsamPageBuffers::FlushBuffers(IsamFileBlock& fb, bool release)
{
    bool ok = true;
    int i = m_head;
    for (size_t n = 0; n < m_bufs.size(); ++n, i = m_bufs[size_t(i)].next) {
        IsamPageBuffer& b = m_bufs[size_t(i)];
        if (b.owner != &fb)
            continue;
        // Pages after a failed one keep their owner and changed mark for a later flush.
        if (b.changed && !PageWrite(&b)) {
            ok = false;
            break;
        }
        if (release)
            setOwner(b, nullptr);
    }
    if (release)
        collectOwnedAtMostRecent();
    return ok;
}

bool IsamPageBuffers::FlushBuffersAndHeaders(IsamFileBlock& fb, bool release)
{
    if (!FlushBuffers(fb, release))
        return false;
    // Headers go out only after the changed pages were written; key numbers start at 1.
    for (int k = 1; k <= fb.NrOfKeys; ++k) {
        IsamHeaderDesc& d = fb.DID[size_t(k)];
        if (!d.headerChanged)
            continue;
        d.headerChanged = false;
        d.headerWritten = true;
        if (!fb.WriteIndexHeader(k))
            return false;
    }
    return true;
}

void IsamPageBuffers::ClearJournaled()
{
    for (IsamPageBuffer& b : m_bufs)
        b.journaled = false;
}

void IsamPageBuffers::DropBuffers(IsamFileBlock& fb)
{
    // The pages are forgotten without being written, so the next PageGet reads them from the file
    // again.
    for (IsamPageBuffer& b : m_bufs)
        if (b.owner == &fb) {
            b.journaled = false;
            b.changed = false;
            setOwner(b, nullptr);
        }
}

void IsamPageBuffers::DropBuffersOfKey(IsamFileBlock& fb, int key)
{
    for (IsamPageBuffer& b : m_bufs)
        if (b.owner == &fb && b.key == key) {
            b.journaled = false;
            b.changed = false;
            setOwner(b, nullptr);
        }
}

std::vector<const IsamPageBuffer*> IsamPageBuffers::ringFromHead() const
{
    std::vector<const IsamPageBuffer*> out;
    int i = m_head;
    for (size_t n = 0; n < m_bufs.size(); ++n, i = m_bufs[size_t(i)].next)
        out.push_back(&m_bufs[size_t(i)]);
    return out;
}
