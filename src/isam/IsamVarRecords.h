// Variable-length records: a record of N bytes is a chain of fixed-length slots ("sections") of
// the data file, L bytes each. The head section is the slot named by the record's reference.
//
// Head section:
// | offset | size          | content                                                       |
// |--------|---------------|---------------------------------------------------------------|
// | 0      | n             | bytes 1 .. n of the record, n = min(N, L - 6)                 |
// | n      | L - 6 - n     | left over, no meaning                                         |
// | L - 6  | 2             | n                                                             |
// | L - 4  | 4             | reference of the first continuation section; 0 when none      |
//
// Continuation section:
// | offset | size          | content                                                       |
// |--------|---------------|---------------------------------------------------------------|
// | 0      | 1             | 1, so the slot never looks like a live record                 |
// | 1      | m             | the next m bytes of the record, m <= L - 7                    |
// | 1 + m  | L - 7 - m     | left over, no meaning                                         |
// | L - 6  | 2             | m                                                             |
// | L - 4  | 4             | reference of the next continuation section; 0 in the last     |
#pragma once

#include <cstdint>
#include <vector>

struct IsamFileBlock;

namespace IsamVarRecords {

constexpr int HeadOverhead = 6;
constexpr int ContOverhead = 7;

// Slots a record of n bytes needs with sections of sectionLen bytes.
int sectionsFor(int n, int sectionLen);
// The most sections a chain may have: a longer one is damaged (it would loop for ever).
int maxSections(int sectionLen);

// All take the shared section buffer, at least L bytes long.
bool AddVarRec(IsamFileBlock& fb, std::vector<uint8_t>& buf, int32_t& ref, const uint8_t* data, uint16_t len);
bool PutVarRec(IsamFileBlock& fb, std::vector<uint8_t>& buf, int32_t ref, const uint8_t* data, uint16_t len);
bool GetVarRec(IsamFileBlock& fb, std::vector<uint8_t>& buf, int32_t ref, uint8_t* data, uint16_t& len, bool pastLock);
bool DeleteVarRec(IsamFileBlock& fb, int32_t ref);

} // namespace IsamVarRecords
