// The header of one index in block 0 of the index file (.IX), 28 bytes at the index's section
// offset H(k) = S(1) + ... + S(k - 1). Page n of key k lies at n * BlockLen + H(k), BlockLen being
// the sum of all page sizes; page size S = 6 + P * (L + 9) (62 * L + 564 for P = 62).
//
// | offset | size | field              | meaning                                              |
// |--------|------|--------------------|------------------------------------------------------|
// | 0      | 4    | free-page head     | most recently freed page; -1 when none               |
// | 4      | 4    | free count         | pages on the free list                               |
// | 8      | 4    | used pages         | highest page number ever allocated for this key      |
// | 12     | 4    | page size          | S(k)                                                 |
// | 16     | 4    | root page          | 0 when the index is empty                            |
// | 20     | 1    | duplicates allowed | 1 several entries may share a key; 0 unique          |
// | 21     | 1    | reserved           | written as 0                                         |
// | 22     | 4    | entry count        | entries in the index                                 |
// | 26     | 2    | items per page     | P(k) <= 62; a stored 0 means 62                      |
#pragma once

#include <cstdint>

struct IsamIndexHeader
{
    static constexpr int Size = 28;
    static constexpr int MaxItems = 62;
    static constexpr int MaxKeyLen = 50;

    int32_t freeHead = -1;
    int32_t freeCount = 0;
    int32_t usedPages = 0;
    int32_t pageSize = 0;
    int32_t root = 0;
    uint8_t dups = 0;
    int32_t entryCount = 0;
    uint16_t itemsPerPage = MaxItems;

    static int32_t pageSizeFor(int keyLen, int items = MaxItems) { return 6 + items * (keyLen + 9); }

    void encode(uint8_t* out) const;
    // Items per page as stored; 0 is read as 62.
    static IsamIndexHeader decode(const uint8_t* in);
    // The open-time check: 0 and the key length in keyLen, or 10122 / 10120 / 10121.
    int32_t check(int& keyLen) const;
};
