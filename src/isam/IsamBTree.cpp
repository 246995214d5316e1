/*
 * Keeps one key's index as a B-tree of pages and serves exact and nearest lookups, stepping,
 * insertion, deletion and estimated positions on it. Lookups record the pages and item positions
 * from the root down in the key's descriptor, and the stepping calls carry on from that path; a
 * change to the tree invalidates it. Insertion and deletion recurse from the root and hand their
 * results back up through shared members: the item to be placed in the parent, and whether a page
 * grew, ran short or the entry count changes. Pages are fetched through one function that journals
 * the old image while a change runs, and the root number and entry count are updated after the
 * pages below. A plain miss returns false with no error number, which callers must tell apart from
 * a failure.
 */
#include "isam/IsamBTree.h"

#include "isam/IsamJournal.h"

#include "isam/IsamEnv.h"
#include "isam/IsamErrors.h"
#include "isam/IsamFileBlock.h"
#include "isam/IsamPageBuffers.h"

#include <algorithm>
#include <vector>

namespace {

// Bounds the descents: the path has to fit its array, and a loop of child links in a damaged file
// must not be followed for ever.
constexpr int MaxDepth = IsamHeaderDesc::MaxDepth;

// True for outcomes that concern the key itself, so a caller may replace the number with its own;
// other errors must pass through unchanged. Zero counts because FindPath reports a miss without
// setting a number.
bool isKeyError(int32_t nr)
{
    return nr == 0 || (nr >= 10200 && nr <= 10299);
}

// Bytes beyond MaxKeyLen take part in neither storing nor searching, so two keys that differ only
// there are the same key to the tree.
QByteArray cutKey(const QByteArray& key)
{
    return key.left(IsamItem::MaxKeyLen);
}

} // namespace

// key indexes DID directly and must be in range. m_p is the most items a page may hold, and m_dups
// makes the reference part of the sort order.
IsamBTree::IsamBTree(IsamPageBuffers& buffers, IsamFileBlock& fb, int key)
    : m_buffers(buffers)
    , m_fb(fb)
    , m_d(fb.DID[size_t(key)])
    , m_status(fb.env->status)
    , m_key(key)
    , m_p(fb.DID[size_t(key)].itemsPerPage)
    , m_dups(fb.DID[size_t(key)].dups != 0)
{ }

// The sort order of the tree: bytes as unsigned values, then length, then the reference if asked
// for. Insertion and searches must share it, or entries become unreachable.
int IsamBTree::KeyCompare(const IsamItem& a, const IsamItem& b, bool withRefs)
{
    const int n = std::min(a.len, b.len);
    const int c = std::memcmp(a.key, b.key, size_t(n));
    if (c != 0)
        return c < 0 ? -1 : 1;
    // Equal up to the shorter length: the prefix sorts first, so "AB" comes before "ABC" and "ABC"
    // before "B".
    if (a.len != b.len)
        return a.len < b.len ? -1 : 1;
    if (!withRefs || a.ref == b.ref)
        return 0;
    // Compared, not subtracted: the difference of two references can overflow 32 bits.
    return a.ref < b.ref ? -1 : 1;
}

// Binary search over items 1 to count. On a miss r is the number of items smaller than the entry,
// from 0 to count, and the search goes on in the child right of r; position 0 means the leftmost
// child.
IsamBTree::Hit IsamBTree::searchPage(const IsamPage& page, const IsamItem& entry) const
{
    Hit hit;
    int lo = 1;
    int hi = page.count;
    int m = 0;
    while (lo <= hi) {
        m = (lo + hi) / 2;
        const int c = KeyCompare(entry, page.items[m], m_dups);
        if (c <= 0)
            hi = m - 1;
        if (c >= 0)
            lo = m + 1;
    }
    // A match moves both bounds past m and leaves a gap of 2; a miss leaves 1. With three items
    // and a match at 2, hi is 1 and lo is 3. An empty page ends with lo 1 and hi 0, a miss at
    // position 0.
    if (lo - hi > 1) {
        hit.found = true;
        hit.m = m;
    } else {
        hit.r = hi;
    }
    return hit;
}

// Null means the fetch or the journaling failed, and the caller must stop. Buffers come from a
// ring that reuses them, so callers fetch a page again after working on others.
IsamPageBuffer* IsamBTree::get(int32_t page)
{
    IsamPageBuffer* b = m_buffers.PageGet(m_fb, page, m_key);
    // Every page a change reaches gets its old image journaled before anything in it changes.
    if (b && m_changing && !IsamJournal::JournalPage(m_fb, *b))
        return nullptr;
    return b;
}

// A tree deeper than any real one, or a page that cannot be right: the index is damaged.
bool IsamBTree::damaged()
{
    return m_status.fail(IsamErr::ShortRead);
}

// After a false result, tells a plain miss (true) from a real error that has to be passed up.
bool IsamBTree::notPending() const
{
    return m_status.IsamErrorNr == 0;
}

// Descends from the root to the entry. The ref passed in matters for the comparison only in an
// index with duplicates; on a hit it is replaced by the stored one. On a miss the path ends at the
// nearest smaller entry, and depth 0 means that there is none.
bool IsamBTree::FindPath(const QByteArray& key, int32_t& ref)
{
    const IsamItem entry = IsamItem::make(cutKey(key), ref);
    // Stays false until the walk is complete, so a failed page read leaves no half-built path to
    // step from.
    m_d.pathValid = false;
    m_d.depth = 0;
    int32_t page = m_d.root;
    bool found = false;
    while (page != 0 && !found) {
        if (m_d.depth >= MaxDepth)
            return damaged();
        IsamPageBuffer* b = get(page);
        if (!b)
            return false;
        const Hit hit = searchPage(b->page, entry);
        IsamPathEntry& pe = m_d.path[m_d.depth++];
        pe.page = page;
        if (hit.found) {
            ref = b->page.items[hit.m].ref;
            pe.item = uint8_t(hit.m);
            found = true;
        } else {
            pe.item = uint8_t(hit.r);
            page = b->page.childRightOf(hit.r);
        }
    }
    // Position 0 means the entry lies before the page's first item, so its predecessor sits
    // further up. With root item M and right leaf P, T, a search for N records root item 1 and
    // leaf item 0; dropping the leaf leaves the path on M.
    if (!found)
        while (m_d.depth > 0 && m_d.path[m_d.depth - 1].item == 0)
            --m_d.depth;
    m_d.pathValid = true;
    m_status.IsamSuccess = found;
    return found;
}

// Moves the path to the following entry. A valid path of depth 0 stands outside the entries, so
// the step then yields the first key.
bool IsamBTree::NextKeyCore(QByteArray& key, int32_t& ref)
{
    if (!m_d.pathValid) {
        if (!m_d.resumeFromCaller)
            return m_status.fail(IsamErr::NextNoPosition);
        int32_t r = ref;
        // A miss is as good as a hit here: the path then stands on the nearest smaller entry,
        // whose successor is the one wanted.
        if (!FindPath(key, r) && !notPending())
            return false;
        m_status.clear();
    }
    // Invalid while the path is being changed; an error return on the way must not leave it
    // usable.
    m_d.pathValid = false;
    int32_t next = m_d.root;
    if (m_d.depth > 0) {
        const IsamPathEntry& pe = m_d.path[m_d.depth - 1];
        IsamPageBuffer* b = get(pe.page);
        if (!b)
            return false;
        if (pe.item > b->page.count)
            return damaged();
        // The successor of an item is the leftmost entry of the subtree to its right, if there is
        // one.
        next = b->page.childRightOf(pe.item);
    }
    while (next != 0) {
        if (m_d.depth >= MaxDepth)
            return damaged();
        IsamPageBuffer* b = get(next);
        if (!b)
            return false;
        m_d.path[m_d.depth++] = IsamPathEntry { next, 0 };
        next = b->page.left;
    }
    int d = m_d.depth;
    const IsamPage* pg = nullptr;
    // Climbs out of pages that have no item left. With root item 1 of 2 and leaf item 3 of 3, the
    // leaf is used up and the step goes to root item 2.
    while (d >= 1) {
        IsamPageBuffer* b = get(m_d.path[d - 1].page);
        if (!b)
            return false;
        pg = &b->page;
        if (d >= 2 && m_d.path[d - 1].item >= pg->count)
            --d;
        else
            break;
    }
    if (d >= 1 && m_d.path[d - 1].item < pg->count) {
        const IsamItem& it = pg->items[++m_d.path[d - 1].item];
        key = it.keyBytes();
        ref = it.ref;
        m_d.depth = uint8_t(d);
    } else {
        // Past the last entry: the path stays valid with depth 0, so a further step forward starts
        // again at the first key and a step back yields the last.
        m_d.depth = 0;
    }
    m_d.pathValid = true;
    if (m_d.depth == 0)
        return m_status.fail(IsamErr::EndOfIndex);
    m_status.IsamSuccess = true;
    return true;
}

// Mirror of NextKeyCore: moves the path to the preceding entry, and from depth 0 to the last one.
bool IsamBTree::PrevKeyCore(QByteArray& key, int32_t& ref)
{
    if (!m_d.pathValid) {
        if (!m_d.resumeFromCaller)
            return m_status.fail(IsamErr::PrevNoPosition);
        QByteArray k = key;
        int32_t r = ref;
        // Unlike in NextKeyCore, hit and miss differ. If the caller's entry is gone, the path
        // already stands on the nearest smaller one, which is the answer itself; one more step
        // back would skip it.
        if (!FindKeyAndRefCore(k, r, 0)) {
            if (m_status.IsamErrorNr != IsamErr::KeyAndRefNotFound)
                return false;
            m_status.clear();
            return FindKeyAndRefCore(key, ref, -1);
        }
    }
    m_d.pathValid = false;
    int32_t next = m_d.root;
    if (m_d.depth > 0) {
        IsamPathEntry& pe = m_d.path[m_d.depth - 1];
        IsamPageBuffer* b = get(pe.page);
        if (!b)
            return false;
        // A path does not end at position 0, since FindPath and the stepping calls drop such
        // levels, so a 0 here means damage.
        if (pe.item == 0 || pe.item > b->page.count)
            return damaged();
        // Position item - 1 names the subtree left of the item, whose rightmost entry is the
        // predecessor. Without a subtree it is the item at that position, or one further up if the
        // position is 0.
        --pe.item;
        next = b->page.childRightOf(pe.item);
    }
    while (next != 0) {
        if (m_d.depth >= MaxDepth)
            return damaged();
        IsamPageBuffer* b = get(next);
        if (!b)
            return false;
        m_d.path[m_d.depth++] = IsamPathEntry { next, uint8_t(b->page.count) };
        next = b->page.childRightOf(b->page.count);
    }
    // Leaf item 1 below root position 2 has become leaf position 0, so the predecessor is root
    // item 2.
    int d = m_d.depth;
    while (d >= 2 && m_d.path[d - 1].item == 0)
        --d;
    if (d >= 1 && m_d.path[d - 1].item != 0) {
        IsamPageBuffer* b = get(m_d.path[d - 1].page);
        if (!b)
            return false;
        if (m_d.path[d - 1].item > b->page.count)
            return damaged();
        const IsamItem& it = b->page.items[m_d.path[d - 1].item];
        key = it.keyBytes();
        ref = it.ref;
        m_d.depth = uint8_t(d);
    } else {
        m_d.depth = 0;
    }
    m_d.pathValid = true;
    if (m_d.depth == 0)
        return m_status.fail(IsamErr::StartOfIndex);
    m_status.IsamSuccess = true;
    return true;
}

// Finds the first entry not smaller than key and returns its stored bytes and reference.
bool IsamBTree::SearchKeyCore(QByteArray& key, int32_t& ref)
{
    // With duplicates, reference 0 sorts before the positive references of an equal key. The path
    // then ends just before them, and the step forward lands on the lowest.
    ref = 0;
    bool ok = FindPath(key, ref);
    if (ok) {
        // The entry found may be shorter than the key passed in only in its stored bytes.
        IsamPageBuffer* b = get(m_d.path[m_d.depth - 1].page);
        if (!b)
            return false;
        key = b->page.items[m_d.path[m_d.depth - 1].item].keyBytes();
    } else if (notPending()) {
        m_status.clear();
        ok = NextKeyCore(key, ref);
    }
    // Running off the end becomes "not found"; read errors keep their number.
    if (!ok && isKeyError(m_status.IsamErrorNr))
        m_status.fail(IsamErr::SearchNotFound);
    return ok;
}

// Finds an entry with exactly these key bytes, whatever its reference; ref is 0 when there is
// none.
bool IsamBTree::FindKey(const QByteArray& key, int32_t& ref)
{
    ref = 0;
    QByteArray copy = cutKey(key);
    bool ok = FindPath(copy, ref);
    // With duplicates the search for reference 0 normally misses although the key exists. The next
    // entry decides: it counts only if its bytes equal the key.
    if (!ok && notPending() && m_dups) {
        m_status.clear();
        QByteArray scratch = copy;
        int32_t r = 0;
        ok = NextKeyCore(scratch, r);
        if (ok && scratch == copy)
            ref = r;
        else if (ok)
            ok = m_status.fail(IsamErr::KeyNotFound);
    }
    if (!ok && isKeyError(m_status.IsamErrorNr))
        m_status.fail(IsamErr::KeyNotFound);
    return ok;
}

// Looks for the exact pair. On a miss, direction 1 or more takes the next entry, a negative one
// the nearest smaller, and 0 fails.
bool IsamBTree::FindKeyAndRefCore(QByteArray& key, int32_t& ref, int direction)
{
    if (FindPath(key, ref)) {
        key = cutKey(key);
        return true;
    }
    if (!notPending())
        return false;
    m_status.clear();
    if (direction >= 1)
        return NextKeyCore(key, ref);
    if (direction < 0) {
        // No step is needed: FindPath has left the path on the nearest smaller entry, and depth 0
        // says that there is none.
        if (m_d.depth == 0)
            return m_status.fail(IsamErr::StartOfIndex);
        const IsamPathEntry& pe = m_d.path[m_d.depth - 1];
        IsamPageBuffer* b = get(pe.page);
        if (!b)
            return false;
        if (pe.item == 0 || pe.item > b->page.count)
            return damaged();
        key = b->page.items[pe.item].keyBytes();
        ref = b->page.items[pe.item].ref;
        return true;
    }
    return m_status.fail(IsamErr::KeyAndRefNotFound);
}

// Falls back to the next entry, then to the last. With A and C stored, B and D both yield C; an
// empty index fails.
bool IsamBTree::SearchKeyAndRef(QByteArray& key, int32_t& ref)
{
    if (FindKeyAndRefCore(key, ref, 1))
        return true;
    if (m_status.IsamErrorNr != IsamErr::EndOfIndex)
        return false;
    m_status.clear();
    // Reaching the end left a valid path of depth 0, from which a step back gives the last key.
    return PrevKeyCore(key, ref);
}

// Builds a search key larger than the given one, so that the duplicates of the current key are
// passed over in one search.
bool IsamBTree::NextDiffKey(QByteArray& key, int32_t& ref)
{
    const int l = m_d.keyLen;
    QByteArray k = key.left(l);
    if (k.size() < l) {
        // Room for another byte: the smallest longer string is the key plus a zero byte, which
        // sorts directly after the key.
        k.append('\0');
    } else {
        int i = l - 1;
        for (; i >= 0; --i) {
            k[i] = char(uint8_t(k[i]) + 1);
            if (k[i] != '\0')
                break;
        }
        // The carry ran off the front, so all bytes were 255 and no larger key of this length
        // exists.
        if (i < 0) {
            ClearKeyPosition();
            return m_status.fail(IsamErr::NoNextDiffKey);
        }
    }
    const bool ok = SearchKeyCore(k, ref);
    if (ok) {
        key = k;
        return true;
    }
    if (isKeyError(m_status.IsamErrorNr))
        m_status.fail(IsamErr::NoNextDiffKey);
    return false;
}

bool IsamBTree::PrevDiffKey(QByteArray& key, int32_t& ref)
{
    QByteArray k = key;
    int32_t r = 0;
    // A key error is no obstacle: if nothing is as large as key, the path is left at depth 0 and
    // the step back yields the last entry.
    if (!SearchKeyCore(k, r) && !isKeyError(m_status.IsamErrorNr))
        return false;
    m_status.clear();
    // The path stands on the first entry not smaller than key, so one step back passes over all
    // duplicates of key. key and ref are changed only on success.
    if (PrevKeyCore(k, r)) {
        key = k;
        ref = r;
        return true;
    }
    if (m_status.IsamErrorNr == IsamErr::StartOfIndex)
        m_status.fail(IsamErr::NoPrevDiffKey);
    return false;
}

// A valid path of depth 0: the next step forward gives the first key, the next step back the last.
void IsamBTree::ClearKeyPosition()
{
    m_d.depth = 0;
    m_d.pathValid = true;
}

// ---- Insertion ----------------------------------------------------------------------------

bool IsamBTree::BTreeInsert(const QByteArray& key, int32_t ref)
{
    // Must succeed before anything in the tree changes.
    if (!m_fb.MarkDataBuffered())
        return false;
    m_d.pathValid = false;
    m_changing = true;
    m_entry = IsamItem::make(cutKey(key), ref);
    // Assumed until insertBelow finds the entry already there. Without duplicates, equal key bytes
    // are enough for that, whatever the reference.
    m_done = true;
    m_grew = false;
    if (!insertBelow(m_d.root, -1, 0, 1))
        return false;
    if ((m_grew || m_done) && !IsamJournal::JournalHeader(m_fb, m_key, IsamJournal::NoRestore))
        return false;
    // An item came out at the top, because the tree was empty or the root was split. The new root
    // gets it as its one item, with the old root to its left. The tree gains height only here,
    // which keeps the leaves at one depth.
    if (m_grew) {
        int32_t p = 0;
        IsamPageBuffer* b = m_buffers.PageNew(m_fb, p, m_key);
        if (!b)
            return false;
        b->page.count = 1;
        b->page.left = m_d.root;
        b->page.items[1] = m_carried;
        m_buffers.PageMarkDirty(b);
        m_d.root = p;
        m_d.headerChanged = true;
    }
    if (m_done) {
        ++m_d.entryCount;
        m_d.headerChanged = true;
    }
    // An entry that already exists gives false without an error number.
    m_status.IsamSuccess = m_done;
    return m_done;
}

// Goes down to the entry's place and, on the way back, puts into each page the item that came up
// from below. posInParent and parent let a full page reach its neighbour; -1 and 0 mark the root.
bool IsamBTree::insertBelow(int32_t page, int posInParent, int32_t parent, int level)
{
    // Below a leaf: the entry itself becomes the item for the leaf to take in, with no child to
    // its right.
    if (page == 0) {
        m_grew = true;
        m_carried = m_entry;
        m_carried.right = 0;
        return true;
    }
    if (level > MaxDepth)
        return damaged();
    IsamPageBuffer* b = get(page);
    if (!b)
        return false;
    const Hit hit = searchPage(b->page, m_entry);
    if (hit.found) {
        m_done = false;
        m_grew = false;
        return true;
    }
    const int32_t child = b->page.childRightOf(hit.r);
    if (!insertBelow(child, hit.r, page, level + 1))
        return false;
    if (!m_grew)
        return true;
    return insertItemInPage(page, hit.r, posInParent, parent);
}

// Places m_carried after item r. If that fits, or a neighbour takes the surplus, m_grew is cleared
// and the levels above stay as they are; after a split it stays set and m_carried holds the middle
// item.
bool IsamBTree::insertItemInPage(int32_t page, int r, int posInParent, int32_t parent)
{
    IsamPageBuffer* b = get(page);
    if (!b)
        return false;
    IsamPage& pg = b->page;
    if (pg.count < m_p) {
        for (int i = pg.count; i > r; --i)
            pg.items[i + 1] = pg.items[i];
        pg.items[r + 1] = m_carried;
        ++pg.count;
        m_buffers.PageMarkDirty(b);
        m_grew = false;
        return true;
    }
    bool balanced = false;
    if (!balanceWithSibling(page, r, posInParent, parent, balanced))
        return false;
    if (balanced) {
        m_grew = false;
        return true;
    }
    // Split: the left page keeps P div 2 items, the next goes up, the rest move to a new page.
    std::vector<IsamItem> seq;
    // The full page's items with the new one in its sorted place, m_p + 1 in all.
    seq.reserve(size_t(m_p) + 1);
    for (int i = 1; i <= r; ++i)
        seq.push_back(pg.items[i]);
    seq.push_back(m_carried);
    for (int i = r + 1; i <= pg.count; ++i)
        seq.push_back(pg.items[i]);
    int32_t newNr = 0;
    IsamPageBuffer* nb = m_buffers.PageNew(m_fb, newNr, m_key);
    if (!nb)
        return false;
    b = get(page); // still the most recent but one: the ring holds at least 8 buffers
    if (!b)
        return false;
    // With m_p 4 there are 5 items: 2 stay, the third goes up and 2 move to the new page.
    const int m = m_p / 2;
    IsamPage& left = b->page;
    IsamPage& right = nb->page;
    for (int i = 0; i < m; ++i)
        left.items[i + 1] = seq[size_t(i)];
    left.count = uint16_t(m);
    IsamItem up = seq[size_t(m)];
    right.count = 0;
    for (size_t i = size_t(m) + 1; i < seq.size(); ++i)
        right.items[++right.count] = seq[i];
    // The child right of the item going up holds keys between it and the next item, so it becomes
    // the new page's leftmost child, and the item now points to the new page.
    right.left = up.right;
    up.right = newNr;
    m_carried = up;
    m_buffers.PageMarkDirty(b);
    m_buffers.PageMarkDirty(nb);
    return true;
}

// Shares a full page's items with one neighbour to avoid a split. True with done false means that
// this was not possible and the caller must split.
bool IsamBTree::balanceWithSibling(int32_t page, int r, int posInParent, int32_t parent, bool& done)
{
    done = false;
    if (posInParent < 0 || parent == 0)
        return true;
    IsamPageBuffer* pb = get(parent);
    if (!pb)
        return false;
    const int s = posInParent;
    if (s > pb->page.count)
        return damaged();
    // The right neighbour is used; only the last child of a parent turns to its left one.
    const bool rightSibling = s < pb->page.count;
    if (!rightSibling && s < 1)
        return damaged(); // a parent without items
    const int32_t sibNr = rightSibling ? pb->page.items[s + 1].right : pb->page.childRightOf(s - 1);
    // The parent's item between the two pages; it has to move with them to keep the order.
    const int sepIdx = rightSibling ? s + 1 : s;
    if (sibNr == page)
        return damaged();
    IsamPageBuffer* sb = get(sibNr);
    if (!sb)
        return false;
    if (sb->page.count >= m_p)
        return true;
    IsamPageBuffer* b = get(page);
    pb = get(parent);
    if (!b || !pb)
        return false;

    IsamPage& full = b->page;
    IsamPage& sib = sb->page;
    std::vector<IsamItem> fullSeq;
    for (int i = 1; i <= r; ++i)
        fullSeq.push_back(full.items[i]);
    fullSeq.push_back(m_carried);
    for (int i = r + 1; i <= full.count; ++i)
        fullSeq.push_back(full.items[i]);

    IsamPage& leftPg = rightSibling ? full : sib;
    IsamPage& rightPg = rightSibling ? sib : full;
    IsamItem sep = pb->page.items[sepIdx];
    // Coming down between the pages, the separator takes over the right page's leftmost child.
    sep.right = rightPg.left;
    std::vector<IsamItem> seq;
    if (rightSibling) {
        seq = fullSeq;
        seq.push_back(sep);
        for (int i = 1; i <= sib.count; ++i)
            seq.push_back(sib.items[i]);
    } else {
        for (int i = 1; i <= sib.count; ++i)
            seq.push_back(sib.items[i]);
        seq.push_back(sep);
        seq.insert(seq.end(), fullSeq.begin(), fullSeq.end());
    }
    const int t = int(seq.size()) - 1; // items of both pages without the separator
    // With m_p 4, a full page plus the new item makes 5; a neighbour with 1 gives t = 6, so each
    // page gets 3 and the item between them goes up. A neighbour with m_p - 1 items gives 2 × m_p,
    // which just fits.
    const int fullKeeps = (t + 1) / 2;
    const int leftCount = rightSibling ? fullKeeps : t - fullKeeps;
    for (int i = 0; i < leftCount; ++i)
        leftPg.items[i + 1] = seq[size_t(i)];
    leftPg.count = uint16_t(leftCount);
    IsamItem up = seq[size_t(leftCount)];
    // The reverse of the separator's way down: the rising item leaves its child to the right page
    // and then points to that page.
    rightPg.left = up.right;
    rightPg.count = 0;
    for (size_t i = size_t(leftCount) + 1; i < seq.size(); ++i)
        rightPg.items[++rightPg.count] = seq[i];
    up.right = rightSibling ? sibNr : page;
    pb->page.items[sepIdx] = up;
    m_buffers.PageMarkDirty(b);
    m_buffers.PageMarkDirty(sb);
    m_buffers.PageMarkDirty(pb);
    done = true;
    return true;
}

// ---- Deletion -----------------------------------------------------------------------------

bool IsamBTree::BTreeDelete(const QByteArray& key, int32_t ref)
{
    if (!m_fb.MarkDataBuffered())
        return false;
    m_d.pathValid = false;
    m_changing = true;
    m_entry = IsamItem::make(cutKey(key), ref);
    m_done = true;
    m_underflow = false;
    if (!deleteBelow(m_d.root, 1))
        return false;
    if ((m_underflow || m_done) && !IsamJournal::JournalHeader(m_fb, m_key, IsamJournal::NoRestore))
        return false;
    // The root may hold fewer than half its items; it is replaced only when empty. Its one
    // remaining child becomes the root, or 0 if it was a leaf, which leaves an empty tree.
    if (m_underflow && m_d.root != 0) {
        IsamPageBuffer* b = get(m_d.root);
        if (!b)
            return false;
        if (b->page.count == 0) {
            m_d.root = b->page.left;
            m_d.headerChanged = true;
            if (!m_buffers.PageRelease(b))
                return false;
        }
    }
    if (m_done) {
        --m_d.entryCount;
        m_d.headerChanged = true;
    }
    m_status.IsamSuccess = m_done;
    return m_done;
}

// Removes the entry below page and sets m_underflow if page itself ends up short, for the caller
// to repair. Reaching page 0 means that the entry does not exist.
bool IsamBTree::deleteBelow(int32_t page, int level)
{
    if (page == 0) {
        m_done = false;
        m_underflow = false;
        return true;
    }
    if (level > MaxDepth)
        return damaged();
    IsamPageBuffer* b = get(page);
    if (!b)
        return false;
    const Hit hit = searchPage(b->page, m_entry);
    // For a hit this is the position left of the item, so c is the subtree that holds its
    // predecessor.
    const int r = hit.found ? hit.m - 1 : hit.r;
    const int32_t c = b->page.childRightOf(r);
    if (!hit.found) {
        if (!deleteBelow(c, level + 1))
            return false;
        return !m_underflow || fixUnderflow(page, c, r);
    }
    if (c == 0) {
        IsamPage& pg = b->page;
        for (int i = hit.m; i < pg.count; ++i)
            pg.items[i] = pg.items[i + 1];
        --pg.count;
        m_underflow = pg.count < m_p / 2;
        m_buffers.PageMarkDirty(b);
        return true;
    }
    // An item with children cannot simply be taken out, as it separates two subtrees. The largest
    // entry to its left takes its place and is removed from its leaf instead.
    if (!deleteByPredecessor(c, page, hit.m, level + 1))
        return false;
    return !m_underflow || fixUnderflow(page, c, r);
}

// Follows the rightmost children down to a leaf, moves that leaf's last item over item m of
// target, and repairs short pages on the way back up.
bool IsamBTree::deleteByPredecessor(int32_t page, int32_t target, int m, int level)
{
    if (level > MaxDepth)
        return damaged();
    IsamPageBuffer* b = get(page);
    if (!b)
        return false;
    if (b->page.count == 0)
        return damaged();
    const int count = b->page.count;
    const int32_t child = b->page.items[count].right;
    if (child != 0) {
        if (!deleteByPredecessor(child, target, m, level + 1))
            return false;
        if (!m_underflow)
            return true;
        b = get(page);
        if (!b)
            return false;
        return fixUnderflow(page, child, b->page.count);
    }
    IsamItem pred = b->page.items[count];
    IsamPageBuffer* tb = get(target);
    if (!tb)
        return false;
    if (m < 1 || m > tb->page.count)
        return damaged();
    // Only the entry is replaced; the subtree right of the old item stays where it is.
    pred.right = tb->page.items[m].right;
    tb->page.items[m] = pred;
    m_buffers.PageMarkDirty(tb);
    b = get(page);
    if (!b)
        return false;
    --b->page.count;
    m_underflow = b->page.count < m_p / 2;
    m_buffers.PageMarkDirty(b);
    return true;
}

bool IsamBTree::releasePage(int32_t page)
{
    IsamPageBuffer* b = get(page);
    return b && m_buffers.PageRelease(b);
}

// Refills child, which stands at position s of parent, from a neighbour, or merges the two. A
// merge takes an item from parent, so m_underflow then tells whether parent is short in turn.
bool IsamBTree::fixUnderflow(int32_t parent, int32_t child, int s)
{
    const int n = m_p / 2;
    IsamPageBuffer* pb = get(parent);
    if (!pb)
        return false;
    if (s > pb->page.count)
        return damaged();
    const bool rightSibling = s < pb->page.count;
    if (!rightSibling && s < 1)
        return damaged(); // a parent without items has no sibling to borrow from
    const int32_t sibNr = rightSibling ? pb->page.items[s + 1].right : pb->page.childRightOf(s - 1);
    if (sibNr == child || sibNr == parent)
        return damaged();
    IsamPageBuffer* sb = get(sibNr);
    IsamPageBuffer* cb = get(child);
    pb = get(parent);
    if (!sb || !cb || !pb)
        return false;
    IsamPage& par = pb->page;
    IsamPage& ch = cb->page;
    IsamPage& bp = sb->page;
    // How many items leave the neighbour, counting the one that goes up to the parent. With m_p 6,
    // n is 3: a child with 2 and a neighbour with 6 give k 2, and both end with 4. A neighbour
    // with 3 gives 0, and merging makes 2 + 1 + 3 = 6.
    const int k = (bp.count - n + 1) / 2;
    // Both pages together must fit one page when merged; anything else means damage.
    if (k <= 0 && ch.count + 1 + bp.count > m_p)
        return damaged();
    if (rightSibling) {
        IsamItem sep = par.items[s + 1];
        // The separator comes down to the end of child, and the neighbour's leftmost subtree
        // follows directly after it.
        sep.right = bp.left;
        ch.items[++ch.count] = sep;
        if (k > 0) {
            for (int i = 1; i < k; ++i)
                ch.items[++ch.count] = bp.items[i];
            // The neighbour's item k becomes the new separator; its right subtree is now the
            // neighbour's leftmost.
            IsamItem up = bp.items[k];
            bp.left = up.right;
            up.right = sibNr;
            par.items[s + 1] = up;
            for (int i = k + 1; i <= bp.count; ++i)
                bp.items[i - k] = bp.items[i];
            bp.count = uint16_t(bp.count - k);
            m_underflow = false;
            m_buffers.PageMarkDirty(sb);
        } else {
            for (int i = 1; i <= bp.count; ++i)
                ch.items[++ch.count] = bp.items[i];
            // The item at s + 1 pointed to the emptied neighbour; it is already copied into child,
            // so closing the gap drops that link.
            for (int i = s + 1; i < par.count; ++i)
                par.items[i] = par.items[i + 1];
            --par.count;
            m_underflow = par.count < n;
            if (!m_buffers.PageRelease(sb))
                return false;
        }
        m_buffers.PageMarkDirty(cb);
        m_buffers.PageMarkDirty(pb);
        return true;
    }
    IsamItem sep = par.items[s];
    sep.right = ch.left;
    if (k > 0) {
        // Runs from the end so that no item is overwritten before it has moved.
        for (int i = ch.count; i >= 1; --i)
            ch.items[i + k] = ch.items[i];
        ch.items[k] = sep;
        // The neighbour's last k - 1 items go before the separator. With 6 items and k 2, item 6
        // becomes the child's first and item 5 goes up.
        for (int i = 1; i < k; ++i)
            ch.items[i] = bp.items[bp.count - k + 1 + i];
        IsamItem up = bp.items[bp.count - k + 1];
        ch.left = up.right;
        up.right = child;
        par.items[s] = up;
        bp.count = uint16_t(bp.count - k);
        ch.count = uint16_t(ch.count + k);
        m_underflow = false;
        m_buffers.PageMarkDirty(cb);
        m_buffers.PageMarkDirty(sb);
        m_buffers.PageMarkDirty(pb);
        return true;
    }
    // Here child is emptied into its left neighbour, because the parent's item s, which is
    // removed, is the one that points to child.
    bp.items[++bp.count] = sep;
    for (int i = 1; i <= ch.count; ++i)
        bp.items[++bp.count] = ch.items[i];
    for (int i = s; i < par.count; ++i)
        par.items[i] = par.items[i + 1];
    --par.count;
    m_underflow = par.count < n;
    m_buffers.PageMarkDirty(sb);
    m_buffers.PageMarkDirty(pb);
    return m_buffers.PageRelease(cb);
}

// Empties the index by resetting its header alone. The free list is cleared rather than filled
// with the old pages.
bool IsamBTree::DeleteAllKeysCore()
{
    if (!m_fb.MarkDataBuffered())
        return false;
    // The old pages stay in the file: the header image alone brings them back.
    if (!IsamJournal::JournalHeader(m_fb, m_key, IsamJournal::NoRestore) || !IsamJournal::Flush(m_fb))
        return false;
    // Pages still buffered belong to the old tree and must not be used with the reset header.
    m_buffers.DropBuffersOfKey(m_fb, m_key);
    m_d.entryCount = 0;
    m_d.freeHead = -1;
    m_d.freeCount = 0;
    m_d.used = 0;
    m_d.root = 0;
    m_d.depth = 0;
    m_d.pathValid = false;
    m_d.headerChanged = true;
    return true;
}

// Leaves the path alone, so a check does not disturb the current position. The return value says
// whether the search ran; the answer is in exists.
bool IsamBTree::KeyExists(const QByteArray& key, int32_t ref, bool& exists)
{
    exists = false;
    // With ref 0, or in an index without duplicates, any entry with these key bytes counts.
    const bool withRefs = ref != 0 && m_dups;
    const IsamItem entry = IsamItem::make(cutKey(key), ref);
    int32_t page = m_d.root;
    for (int level = 0; page != 0; ++level) {
        if (level >= MaxDepth)
            return damaged();
        IsamPageBuffer* b = get(page);
        if (!b)
            return false;
        int lo = 1;
        int hi = b->page.count;
        while (lo <= hi) {
            const int m = (lo + hi) / 2;
            const int c = KeyCompare(entry, b->page.items[m], withRefs);
            if (c == 0) {
                exists = true;
                return true;
            }
            if (c < 0)
                hi = m - 1;
            else
                lo = m + 1;
        }
        // After a miss hi is the number of smaller items, as in searchPage.
        page = b->page.childRightOf(hi);
    }
    return true;
}

// ---- Approximate positions (16-bit arithmetic, as the scroll bars expect) -----------------

bool IsamBTree::ApprRelPosCore(const QByteArray& key, int32_t ref, uint16_t scale, uint16_t& pos)
{
    if (scale == 0)
        return m_status.fail(IsamErr::ApprPosScale);
    if (m_d.root == 0)
        return m_status.fail(IsamErr::ApprPosEmpty);
    // The assumed filling of a page, about three quarters: 6 for m_p 8.
    const uint16_t f = uint16_t(m_p - m_p / 4);
    const IsamItem entry = IsamItem::make(cutKey(key), ref);
    IsamPageBuffer* b = get(m_d.root);
    if (!b)
        return false;
    Hit hit = searchPage(b->page, entry);
    const uint16_t n1 = b->page.count;
    const uint16_t p1 = uint16_t(hit.found ? hit.m : hit.r);
    uint16_t n2 = f;
    uint16_t p2 = 0;
    const int32_t child = b->page.childRightOf(hit.r);
    if (!hit.found && child != 0) {
        IsamPageBuffer* cb = get(child);
        if (!cb)
            return false;
        hit = searchPage(cb->page, entry);
        n2 = cb->page.count;
        p2 = uint16_t(hit.found ? hit.m : hit.r);
    }
    const uint16_t d = uint16_t((f + 1) * (n1 + 1));
    uint16_t g;
    // The first item of the leftmost child is slot 1 however full its page is; the formula would
    // give 2 for f 6 and n2 3.
    if (p2 == 1 && p1 == 0) {
        g = 1;
    } else {
        // An empty page below the root would divide by zero.
        const uint16_t q = n2 == 0 ? 0 : uint16_t((2 * p2 * (f + 1)) / n2);
        // Scales the place in the child to f + 1 slots, rounded to the nearest. With f 6, root
        // position 2 of 3 and child item 3 of 6, q is 7, g is 14 + 4 = 18 and d is 28; scale 100
        // gives 64.
        g = uint16_t(p1 * (f + 1) + q - q / 2);
    }
    const uint32_t v = d == 0 ? 0 : uint32_t(g) * (uint32_t(scale) + 1) / d;
    // An entry beyond the last item can reach g equal to d and thus scale + 1.
    pos = uint16_t(std::min<uint32_t>(v, scale));
    return true;
}

// The reverse estimate: turns a position into a slot and reads the entry there from the root or
// its child.
bool IsamBTree::ApprKeyAndRefCore(uint16_t pos, uint16_t scale, QByteArray& key, int32_t& ref)
{
    if (scale == 0 || pos > scale)
        return m_status.fail(IsamErr::ApprKeyScale);
    if (m_d.root == 0)
        return m_status.fail(IsamErr::ApprKeyEmpty);
    IsamPageBuffer* b = get(m_d.root);
    if (!b)
        return false;
    const bool leaf = b->page.left == 0;
    // A root without children has one slot for each item and one before the first, so j is then 0
    // and i is the item number.
    const uint16_t f = leaf ? 0 : uint16_t(m_p - m_p / 4);
    const uint16_t g = uint16_t((f + 1) * (b->page.count + 1));
    // If a step covers several slots, half a step, rounded up, is added to get away from its lower
    // edge: 28 slots at scale 10 add 1. At scale 100 position 64 gives slot 17, so i is 2 and j is
    // 3.
    uint32_t h = uint32_t(g) * pos / (uint32_t(scale) + 1) + (g / scale) - (g / scale) / 2;
    if (g > 0 && h > uint32_t(g) - 1)
        h = g - 1;
    const uint16_t i = uint16_t(h / (f + 1));
    const uint16_t j = uint16_t(h % (f + 1));
    if (leaf || j == 0) {
        // Slot 0 lies before the first entry: success with an empty key and reference 0.
        if (i == 0) {
            key.clear();
            ref = 0;
            return true;
        }
        if (i > b->page.count)
            return damaged();
        key = b->page.items[i].keyBytes();
        ref = b->page.items[i].ref;
        return true;
    }
    if (i > b->page.count)
        return damaged();
    IsamPageBuffer* cb = get(b->page.childRightOf(i));
    if (!cb)
        return false;
    if (cb->page.count == 0)
        return damaged();
    int t;
    // Slot 1 is kept for the first item, so slot 2 means the second; the formula would give 1 for
    // f 6 and 3 items.
    if (j == 2 && i == 0) {
        t = 2;
    } else {
        const int q = (2 * j * cb->page.count) / f;
        t = q - q / 2;
    }
    // Rounding can give 0 in a thinly filled page, and the fixed 2 above may exceed a page with
    // one item.
    t = std::clamp(t, 1, int(cb->page.count));
    key = cb->page.items[t].keyBytes();
    ref = cb->page.items[t].ref;
    return true;
}
