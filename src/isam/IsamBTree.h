// The B-tree of one index of a file block: search, sequential walk, insertion with balancing and
// splitting, deletion with underflow repair, emptying and the approximate positions. Works on pages
// from the shared page buffer pool and reports through the engine status.
#pragma once

#include "isam/IsamPage.h"

#include <QByteArray>
#include <cstdint>

struct IsamFileBlock;
struct IsamHeaderDesc;
struct IsamStatus;
class IsamPageBuffers;
struct IsamPageBuffer;

class IsamBTree
{
public:
    IsamBTree(IsamPageBuffers& buffers, IsamFileBlock& fb, int key);

    // Sign of the comparison of two entries: key bytes unsigned, a prefix first; references only
    // in an index with duplicates.
    static int KeyCompare(const IsamItem& a, const IsamItem& b, bool withRefs);

    bool FindPath(const QByteArray& key, int32_t& ref);
    bool NextKeyCore(QByteArray& key, int32_t& ref);
    bool PrevKeyCore(QByteArray& key, int32_t& ref);
    bool SearchKeyCore(QByteArray& key, int32_t& ref);
    bool FindKey(const QByteArray& key, int32_t& ref);
    bool FindKeyAndRefCore(QByteArray& key, int32_t& ref, int direction);
    bool SearchKeyAndRef(QByteArray& key, int32_t& ref);
    bool NextDiffKey(QByteArray& key, int32_t& ref);
    bool PrevDiffKey(QByteArray& key, int32_t& ref);
    void ClearKeyPosition();
    bool BTreeInsert(const QByteArray& key, int32_t ref);
    bool BTreeDelete(const QByteArray& key, int32_t ref);
    bool DeleteAllKeysCore();
    bool KeyExists(const QByteArray& key, int32_t ref, bool& exists);
    bool ApprRelPosCore(const QByteArray& key, int32_t ref, uint16_t scale, uint16_t& pos);
    bool ApprKeyAndRefCore(uint16_t pos, uint16_t scale, QByteArray& key, int32_t& ref);

private:
    struct Hit
    {
        bool found = false;
        int m = 0; // the equal item when found
        int r = 0; // items smaller than the entry when not found
    };
    Hit searchPage(const IsamPage& page, const IsamItem& entry) const;
    IsamPageBuffer* get(int32_t page);
    bool damaged();
    bool notPending() const;

    bool insertBelow(int32_t page, int posInParent, int32_t parent, int level);
    bool insertItemInPage(int32_t page, int r, int posInParent, int32_t parent);
    bool balanceWithSibling(int32_t page, int r, int posInParent, int32_t parent, bool& done);
    bool deleteBelow(int32_t page, int level);
    bool deleteByPredecessor(int32_t page, int32_t target, int m, int level);
    bool fixUnderflow(int32_t parent, int32_t child, int s);
    bool releasePage(int32_t page);

    IsamPageBuffers& m_buffers;
    IsamFileBlock& m_fb;
    IsamHeaderDesc& m_d;
    IsamStatus& m_status;
    int m_key;
    int m_p; // items per page
    bool m_dups;

    // State of one insertion or deletion.
    IsamItem m_entry;
    IsamItem m_carried;
    bool m_grew = false;
    bool m_done = false; // inserted / found
    bool m_underflow = false;
    bool m_changing = false; // an insertion or deletion: pages reached are journaled
};
