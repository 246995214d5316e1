// One index page in memory, every item widened to the longest key. On disk a page of key length L
// is stored narrow, and only its first 6 + count * (L + 9) bytes are written:
//
// | offset                | size  | field          | meaning                                   |
// |-----------------------|-------|----------------|-------------------------------------------|
// | 0                     | 2     | item count     | 0 .. P                                    |
// | 2                     | 4     | leftmost child | page of the entries below item 1; 0 leaf  |
// | 6 + (i - 1) * (L + 9) | L + 9 | item i         | i = 1 .. count                            |
//
// Item:
// | offset | size | field       | meaning                                                   |
// |--------|------|-------------|-----------------------------------------------------------|
// | 0      | 4    | reference   | data record the entry points to                           |
// | 4      | 4    | right child | page of the entries between this item and the next; 0 leaf|
// | 8      | 1    | key length  | n, 0 .. L                                                 |
// | 9      | L    | key         | first n bytes are the key; the rest has no meaning        |
#pragma once

#include <QByteArray>
#include <cstdint>
#include <cstring>

struct IsamItem
{
    static constexpr int MaxKeyLen = 50;
    static constexpr int WideSize = 9 + MaxKeyLen; // 59

    int32_t ref = 0;
    int32_t right = 0;
    uint8_t len = 0;
    uint8_t key[MaxKeyLen] = {};

    static IsamItem make(const QByteArray& k, int32_t reference, int32_t rightChild = 0)
    {
        IsamItem it;
        it.ref = reference;
        it.right = rightChild;
        it.len = uint8_t(std::min<qsizetype>(k.size(), MaxKeyLen));
        std::memcpy(it.key, k.constData(), it.len);
        return it;
    }
    QByteArray keyBytes() const { return QByteArray(reinterpret_cast<const char*>(key), len); }
};

struct IsamPage
{
    static constexpr int MaxItems = 62;
    static constexpr int HeadSize = 6;
    // Size of a widened page: the size of every page buffer.
    static constexpr int WideSize = HeadSize + MaxItems * IsamItem::WideSize;

    uint16_t count = 0;
    int32_t left = 0;
    IsamItem items[MaxItems + 1]; // 1-based: items[1 .. count]

    static int storedItemSize(int keyLen) { return keyLen + 9; }
    // Bytes written for a page of `count` items.
    static int storedSize(int count, int keyLen) { return HeadSize + count * storedItemSize(keyLen); }

    // Narrows the page into out (storedSize(count, keyLen) bytes).
    void compact(uint8_t* out, int keyLen) const;
    // Widens a stored page of pageSize bytes. False when the page is damaged: more items than
    // maxItems or a key longer than keyLen (the bytes would lie outside the page).
    bool expand(const uint8_t* in, int keyLen, int maxItems);

    // The child right of item r; the leftmost child for r = 0.
    int32_t childRightOf(int r) const { return r == 0 ? left : items[r].right; }
};

static_assert(IsamPage::WideSize == 3664, "a widened page holds 62 items of 59 bytes after 6 bytes");
static_assert(IsamItem::WideSize == 59);
