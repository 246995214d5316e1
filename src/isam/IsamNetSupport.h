// The shared-use state of one networked file block: which locks this station holds, its station
// number and slot layout in the dialogue file, and the records it locked.
#pragma once

#include <cstdint>
#include <vector>

struct IsamNetSupport
{
    bool Locked = false; // this station holds the write lock
    bool ReadLocked = false;
    bool FlagSetReadLocked = false; // a read lock taken for the current engine call only
    bool AllStationsReadOnly = false; // no station number, no locks, no change sets
    bool ReloadAll = false; // the next synchronisation re-reads every header
    bool SaveFileBlockRepaired = false;
    int32_t DiaLenM3 = 0; // length of the slot area
    uint16_t SetLen = 1; // bytes per station slot
    uint16_t LocalWSNr = 0; // this station's number, 0 when it has none
    uint16_t SupNrOfWS = 0; // highest station number of the dialogue file
    std::vector<int32_t> LockedRecs; // in the order they were locked

    int64_t slotPos(uint16_t station) const { return 3 + int64_t(station) * SetLen; }
};
