// The slot allocator shared by data records and index pages: both files keep deleted slots on a
// last-in-first-out chain through the first four bytes of each freed slot.
#pragma once

#include <cstdint>

struct IsamFileBlock;

namespace IsamSlots {

// Key 0 is the data file, 1 .. NrOfKeys an index. On a damaged chain: 10170, counters unchanged.
bool AllocSlot(IsamFileBlock& fb, int key, int32_t& number);
bool FreeSlot(IsamFileBlock& fb, int32_t number, int key);
// File offset of slot n (data) or page n (index).
int64_t slotOffset(const IsamFileBlock& fb, int key, int32_t n);

} // namespace IsamSlots
