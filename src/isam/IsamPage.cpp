/*
 * Copies an index page between its wide form in memory and its narrow stored form; the key length
 * of the index sets the stride of the narrow items.
 */
#include "isam/IsamPage.h"

#include "isam/IsamCodec.h"

using namespace IsamCodec;

void IsamPage::compact(uint8_t* out, int keyLen) const
{
    putWord(out, count);
    putInt32(out + 2, left);
    const int itemSize = storedItemSize(keyLen);
    for (int i = 1; i <= count; ++i) {
        // With keys of 10 bytes an item takes 19, so item 2 starts at 6 + 19 = 25.
        uint8_t* p = out + HeadSize + (i - 1) * itemSize;
        putInt32(p, items[i].ref);
        putInt32(p + 4, items[i].right);
        p[8] = items[i].len;
        std::memcpy(p + 9, items[i].key, size_t(keyLen));
    }
}

bool IsamPage::expand(const uint8_t* in, int keyLen, int maxItems)
{
    const uint16_t n = getWord(in);
    // These bounds keep the item index and the key copies below inside the arrays.
    if (n > maxItems || n > MaxItems || keyLen < 1 || keyLen > IsamItem::MaxKeyLen)
        return false;
    left = getInt32(in + 2);
    const int itemSize = storedItemSize(keyLen);
    for (int i = 1; i <= n; ++i) {
        const uint8_t* p = in + HeadSize + (i - 1) * itemSize;
        IsamItem& it = items[i];
        it.ref = getInt32(p);
        it.right = getInt32(p + 4);
        it.len = p[8];
        if (it.len > keyLen)
            return false;
        std::memcpy(it.key, p + 9, size_t(keyLen));
        std::memset(it.key + keyLen, 0, size_t(IsamItem::MaxKeyLen - keyLen));
    }
    // count is set last: after a false return left and some items may be new while count is old,
    // so the page must not be used.
    count = n;
    return true;
}
