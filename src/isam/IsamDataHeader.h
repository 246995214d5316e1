// The header of a data file (.DAT): the first 21 bytes of slot 0. The file is an array of slots of
// RecLen bytes; slot n (n >= 1) holds record n, slot 0 the header and zeros.
//
// | offset | size | field          | meaning                                                    |
// |--------|------|----------------|------------------------------------------------------------|
// | 0      | 4    | free-list head | most recently deleted record; -1 when the list is empty    |
// | 4      | 4    | free count     | deleted records on the free list                           |
// | 8      | 4    | used slots     | highest reference ever allocated                           |
// | 12     | 4    | record length  | RecLen, 21 .. 65535                                        |
// | 16     | 4    | number of keys | NrOfKeys 0 .. 110; readers use its low byte                |
// | 20     | 1    | buffered flag  | 1 while an open file block holds unwritten changes         |
//
// Record slot: offset 0, 4 bytes, deletion word (0 live; in a deleted record the next deleted
// reference or -1); offset 4, RecLen - 4 bytes of user data. All integers little-endian.
#pragma once

#include <cstdint>

struct IsamDataHeader
{
    static constexpr int Size = 21;
    static constexpr int BufferedFlagOffset = 20;

    int32_t freeHead = -1;
    int32_t freeCount = 0;
    int32_t usedSlots = 0;
    int32_t recLen = 0;
    int32_t nrOfKeys = 0;
    uint8_t buffered = 0;

    void encode(uint8_t* out) const;
    static IsamDataHeader decode(const uint8_t* in);
};
