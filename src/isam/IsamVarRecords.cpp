#include "isam/IsamVarRecords.h"

#include "isam/IsamCodec.h"
#include "isam/IsamEnv.h"
#include "isam/IsamErrors.h"
#include "isam/IsamFileBlock.h"
#include "isam/IsamJournal.h"
#include "isam/IsamRecords.h"

#include <algorithm>
#include <cstring>

namespace IsamVarRecords {

namespace {

constexpr int MaxRecordBytes = 65520;

bool nextRefOf(IsamFileBlock& fb, int32_t r, int32_t& next)
{
    const int32_t l = fb.recLen();
    uint8_t b[4];
    if (!fb.DatF.IsamFileReadAt(int64_t(r) * l + l - 4, 4, b))
        return false;
    next = IsamCodec::getInt32(b);
    return true;
}

bool validRef(const IsamFileBlock& fb, int32_t r)
{
    return r > 0 && r <= fb.DID[0].used;
}

// Writes the bytes of the record beyond the head, last section first, so each knows its successor.
bool writeTail(IsamFileBlock& fb, std::vector<uint8_t>& buf, const uint8_t* data, int total, int32_t& start)
{
    const int l = fb.recLen();
    const int c = l - ContOverhead;
    const int k = (total + c - 1) / c;
    int32_t next = 0;
    for (int s = k - 1; s >= 0; --s) {
        const int from = s * c;
        const int n = std::min(c, total - from);
        buf[0] = 1;
        std::memcpy(buf.data() + 1, data + from, size_t(n));
        IsamCodec::putWord(buf.data() + l - 6, uint16_t(n));
        IsamCodec::putInt32(buf.data() + l - 4, next);
        int32_t r = 0;
        if (!IsamRecords::AddRecCore(fb, buf.data(), r))
            return false;
        next = r;
    }
    start = next;
    return true;
}

// The references of a chain, head first; a chain that leaves the file, loops or is longer than
// any record could need is damaged.
bool collectChain(IsamFileBlock& fb, int32_t ref, std::vector<int32_t>& chain)
{
    chain.clear();
    const int limit = maxSections(fb.recLen());
    int32_t r = ref;
    while (r != 0) {
        if (!validRef(fb, r) || int(chain.size()) >= limit)
            return fb.env->status.fail(IsamErr::VarChainDamaged);
        if (std::find(chain.begin(), chain.end(), r) != chain.end())
            return fb.env->status.fail(IsamErr::VarChainDamaged);
        chain.push_back(r);
        int32_t next = 0;
        if (!nextRefOf(fb, r, next))
            return false;
        r = next;
    }
    return true;
}

bool storeHead(IsamFileBlock& fb, std::vector<uint8_t>& buf, const uint8_t* data, uint16_t len,
    int32_t& tailStart, int& n)
{
    const int l = fb.recLen();
    tailStart = 0;
    n = len;
    if (len > l - HeadOverhead) {
        n = l - HeadOverhead;
        if (!writeTail(fb, buf, data + n, len - n, tailStart))
            return false;
    }
    if (n > 0)
        std::memcpy(buf.data(), data, size_t(n));
    IsamCodec::putWord(buf.data() + l - 6, uint16_t(n));
    IsamCodec::putInt32(buf.data() + l - 4, tailStart);
    return true;
}

} // namespace

int sectionsFor(int n, int sectionLen)
{
    const int head = sectionLen - HeadOverhead;
    if (n <= head)
        return 1;
    const int c = sectionLen - ContOverhead;
    return 1 + (n - head + c - 1) / c;
}

int maxSections(int sectionLen)
{
    return sectionsFor(MaxRecordBytes, sectionLen);
}

bool AddVarRec(IsamFileBlock& fb, std::vector<uint8_t>& buf, int32_t& ref, const uint8_t* data, uint16_t len)
{
    int32_t tail = 0;
    int n = 0;
    if (!storeHead(fb, buf, data, len, tail, n))
        return false;
    return IsamRecords::AddRecCore(fb, buf.data(), ref);
}

bool PutVarRec(IsamFileBlock& fb, std::vector<uint8_t>& buf, int32_t ref, const uint8_t* data, uint16_t len)
{
    if (!validRef(fb, ref))
        return fb.env->status.fail(IsamErr::RefOutOfRange);
    // The old chain is checked first so that a damaged one is not half freed.
    int32_t oldNext = 0;
    if (!nextRefOf(fb, ref, oldNext))
        return false;
    std::vector<int32_t> oldChain;
    if (oldNext != 0 && !collectChain(fb, oldNext, oldChain))
        return false;
    if (std::find(oldChain.begin(), oldChain.end(), ref) != oldChain.end())
        return fb.env->status.fail(IsamErr::VarChainDamaged);
    // The new tail is allocated before the old one is freed, so the two never share slots.
    int32_t tail = 0;
    int n = 0;
    if (!storeHead(fb, buf, data, len, tail, n))
        return false;
    for (int32_t r : oldChain)
        if (!IsamRecords::DeleteRecCore(fb, r))
            return false;
    // The head is overwritten in place: a roll-back needs it whole.
    if (!IsamJournal::JournalDataSlot(fb, ref))
        return false;
    return IsamRecords::PutRecCore(fb, ref, buf.data());
}

bool GetVarRec(
    IsamFileBlock& fb, std::vector<uint8_t>& buf, int32_t ref, uint8_t* data, uint16_t& len, bool pastLock)
{
    const int l = fb.recLen();
    const int limit = maxSections(l);
    int remaining = len;
    int delivered = 0;
    int32_t next = ref;
    bool readPastLock = false;
    len = 0;
    for (int section = 0;; ++section) {
        const bool head = section == 0;
        // Every section must be a record slot of the file; the head may be any reference the
        // caller names, as a plain record read allows.
        if (!head && (!validRef(fb, next) || section >= limit))
            return fb.env->status.fail(IsamErr::VarChainDamaged);
        if (head && pastLock) {
            if (!IsamRecords::GetRecPastLock(fb, next, buf.data())) {
                if (fb.env->status.IsamErrorNr != IsamErr::ReadPastLock)
                    return false;
                fb.env->status.clear();
                readPastLock = true;
            }
        } else if (!IsamRecords::GetRecCore(fb, next, buf.data())) {
            return false;
        }
        const int stored = IsamCodec::getWord(buf.data() + l - 6);
        // A length word larger than the section would copy bytes from beyond it.
        if (stored > l - (head ? HeadOverhead : ContOverhead))
            return fb.env->status.fail(IsamErr::VarChainDamaged);
        const int u = std::min(stored, remaining);
        if (u > 0)
            std::memcpy(data + delivered, buf.data() + (head ? 0 : 1), size_t(u));
        delivered += u;
        next = IsamCodec::getInt32(buf.data() + l - 4);
        if (next == 0 || u == remaining)
            break;
        remaining -= u;
    }
    len = uint16_t(delivered);
    if (readPastLock)
        return fb.env->status.fail(IsamErr::ReadPastLock);
    return true;
}

bool DeleteVarRec(IsamFileBlock& fb, int32_t ref)
{
    std::vector<int32_t> chain;
    if (!collectChain(fb, ref, chain))
        return false;
    for (int32_t r : chain)
        if (!IsamRecords::DeleteRecCore(fb, r))
            return false;
    return true;
}

} // namespace IsamVarRecords
