// The record cores of a data file: adding into a free or new slot, reading, overwriting and
// deleting whole slots of RecLen bytes. The engine calls wrap them with the entry and exit steps.
#pragma once

#include <cstdint>

struct IsamFileBlock;

namespace IsamRecords {

bool AddRecCore(IsamFileBlock& fb, const void* buf, int32_t& ref);
bool DeleteRecCore(IsamFileBlock& fb, int32_t ref);
bool PutRecCore(IsamFileBlock& fb, int32_t ref, const void* buf);
bool GetRecCore(IsamFileBlock& fb, int32_t ref, void* buf);
bool GetRecPastLock(IsamFileBlock& fb, int32_t ref, void* buf);

} // namespace IsamRecords
