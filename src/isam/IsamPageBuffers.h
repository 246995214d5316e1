// The process-wide pool of index page buffers: one ring shared by every open file block, searched
// linearly and replaced least recently used. The head of the ring is the least recently used
// buffer, the one before it the most recently used.
#pragma once

#include "isam/IsamPage.h"

#include <cstdint>
#include <vector>

struct IsamFileBlock;

struct IsamPageBuffer
{
    int prev = 0;
    int next = 0;
    IsamFileBlock* owner = nullptr;
    int32_t pageNr = 0;
    int key = 0;
    bool changed = false;
    bool journaled = false;
    IsamPage page;
};

class IsamPageBuffers
{
public:
    static constexpr int MinBuffers = 8;

    // False (the caller reports 10000) when fewer than 8 buffers are asked for or can be had.
    bool InitBuffers(int count);
    void FreeBuffers();
    int size() const { return int(m_bufs.size()); }

    // The buffer holding page p of key k, read from the index file when needed; null on failure
    // (status set). Page numbers outside 1 .. used pages are refused as damage (10070).
    IsamPageBuffer* PageGet(IsamFileBlock& fb, int32_t p, int key);
    // A buffer for a newly allocated page; the caller fills it.
    IsamPageBuffer* PageNew(IsamFileBlock& fb, int32_t& p, int key);
    void PageMarkDirty(IsamPageBuffer* b) { b->changed = true; }
    bool PageRelease(IsamPageBuffer* b);
    bool PageWrite(IsamPageBuffer* b);
    bool FlushBuffers(IsamFileBlock& fb, bool release);
    bool FlushBuffersAndHeaders(IsamFileBlock& fb, bool release);
    void DropBuffers(IsamFileBlock& fb);
    void DropBuffersOfKey(IsamFileBlock& fb, int key);
    void ClearJournaled();

    // Ring order from the least recently used buffer on, for tests and diagnostics.
    std::vector<const IsamPageBuffer*> ringFromHead() const;

private:
    // Every change of a buffer's identity goes through here, so that the compact copy searched by
    // PageGet stays in step with the buffers.
    void setOwner(IsamPageBuffer& b, IsamFileBlock* owner, int32_t pageNr = 0, int key = 0);
    void makeMostRecent(int i);
    void collectOwnedAtMostRecent();
    bool writeIfChanged(int i);
    // Frees the least recently used buffer (m_head) for a new page, writing it out first.
    bool nimmAeltesten();

    struct Identity
    {
        IsamFileBlock* owner = nullptr;
        int32_t pageNr = 0;
        int key = 0;
    };
    std::vector<IsamPageBuffer> m_bufs;
    // The identities of the buffers by index: a linear search over these small entries instead of
    // the page-sized buffers themselves.
    std::vector<Identity> m_ids;
    int m_head = 0;
    std::vector<uint8_t> m_scratch;
};
