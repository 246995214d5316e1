// The before-image journal of a file block opened with it: the dialogue file (.DIA) collects the
// old images of every header, index page and slot link a change operation touches, before the
// operation changes them. A change that fails is rolled back from the images; one that was cut
// off (the program stopped) is rolled back when the file block is next opened.
//
// In shared use the dialogue file holds the stations' slots; it serves as this station's journal
// only while the station holds the write lock (emptied when the lock is taken, laid out again
// when it is given back). A station that finds it neither laid out nor empty rolls back what a
// station that ended under the write lock left there.
//
// Journal form of the dialogue file: byte 0 a filler (0); a clean journal is that byte alone.
// During a change the records follow from offset 1 on; the journal ends at the end of the file or
// at a word 2000 (a file laid out for shared use holds no records).
//
// Page record, a page of key k with c items, S' = 6 + c * (L(k) + 9):
// | offset | size     | field                                              |
// |--------|----------|----------------------------------------------------|
// | 0      | 2        | c, 1 .. 62 (also the record marker)                |
// | 2      | 2        | key number k                                       |
// | 4      | S' - 4   | bytes 4 .. S' - 1 of the page as stored            |
// | S'     | 4        | page number                                        |
// | S' + 4 | 4        | bytes 2 .. 5 of the page (its leftmost child)      |
//
// Header record (36 bytes):
// | offset | size | field                                                          |
// |--------|------|----------------------------------------------------------------|
// | 0      | 2    | 1000                                                           |
// | 2      | 2    | key number, 0 = data file                                      |
// | 4      | 28   | header image: an index's 28-byte header; for the data file its |
// |        |      | first 20 bytes, byte 20 = 0, the rest without meaning          |
// | 32     | 4    | free-list head to restore, -2 for none                         |
//
// Slot-link record (12 bytes): the first four bytes of a data slot or index page before the free
// list took or gave it, so that a rolled-back delete finds its record live again.
// | offset | size | field                       |
// |--------|------|-----------------------------|
// | 0      | 2    | 1001                        |
// | 2      | 2    | key number, 0 = data file   |
// | 4      | 4    | slot or page number         |
// | 8      | 4    | the four bytes before       |
//
// Slot record (12 + RecLen bytes): a whole data slot before a change overwrites it in place.
// | offset | size   | field                     |
// |--------|--------|---------------------------|
// | 0      | 2      | 1002                      |
// | 2      | 2      | 0 (the data file)         |
// | 4      | 4      | slot number               |
// | 8      | 4      | RecLen                    |
// | 12     | RecLen | the slot's bytes before   |
#pragma once

#include <cstdint>

struct IsamFileBlock;
struct IsamPageBuffer;
class IsamPageBuffers;

class IsamJournal
{
public:
    static constexpr uint16_t HeaderMark = 1000;
    static constexpr uint16_t SlotLinkMark = 1001;
    static constexpr uint16_t SlotMark = 1002;
    static constexpr uint16_t EndMark = 2000;
    static constexpr int32_t NoRestore = -2;

    // Numbers of a change that was rolled back.
    static constexpr int32_t AddRecRolledBack = 10001;
    static constexpr int32_t DeleteRecRolledBack = 10002;
    static constexpr int32_t AddKeyRolledBack = 10003;
    static constexpr int32_t DeleteKeyRolledBack = 10004;
    static constexpr int32_t DeleteAllKeysRolledBack = 10005;
    static constexpr int32_t NotReplayable = 10180;
    static constexpr int32_t ReplayOnReadOnly = 10430;

    // Starts a change operation: the header images are taken now.
    static void Begin(IsamFileBlock& fb);
    static bool active(const IsamFileBlock& fb);
    // Appends the header image of key (once per operation) with the restore value.
    static bool JournalHeader(IsamFileBlock& fb, int key, int32_t restore);
    // Appends the page's image (once per operation) and marks the buffer journaled.
    static bool JournalPage(IsamFileBlock& fb, IsamPageBuffer& b);
    static bool JournalSlotLink(IsamFileBlock& fb, int key, int32_t slot, const uint8_t before[4]);
    // Appends the whole data slot as it is in the file, before it is overwritten in place.
    static bool JournalDataSlot(IsamFileBlock& fb, int32_t slot);
    // Makes what was appended durable before anything it protects is written.
    static bool Flush(IsamFileBlock& fb);
    // Ends the operation: on success everything is written and the journal emptied; on failure
    // the images go back and the status becomes rolledBack (or the replay's own error).
    static bool End(IsamFileBlock& fb, IsamPageBuffers& buffers, bool ok, int32_t rolledBack);
    static bool ResetJournal(IsamFileBlock& fb);
    static bool RecoverFromJournal(IsamFileBlock& fb, IsamPageBuffers& buffers);
    // True when the dialogue file holds journal records (longer than its filler byte and not
    // laid out for shared use).
    static bool NeedsReplay(IsamFileBlock& fb, bool& needed);

private:
    static bool append(IsamFileBlock& fb, const uint8_t* bytes, int64_t n);
    static bool JournalReplay(IsamFileBlock& fb, IsamPageBuffers& buffers, bool& endMark);
};
