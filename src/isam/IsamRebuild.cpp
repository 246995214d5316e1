/*
 * Copies the live records of a data file into a new one and builds its index file anew from the
 * records. ReorgDataFile sets the old file aside as the save file and reads from there;
 * RebuildIndexes then walks the data file once per key. RebuildFile and RebuildVarFile run the two
 * in this order and stop when the first fails. Both stages read through m_read and report through
 * the shared engine status, which the caller's functions may also set to stop the run. readChain
 * and writeChain handle records that span several slots.
 */
#include "isam/IsamRebuild.h"

#include "isam/IsamCodec.h"
#include "isam/IsamDataHeader.h"
#include "isam/IsamErrors.h"
#include "isam/IsamFile.h"

#include <QFile>
#include <algorithm>
#include <cstring>
#include <new>

namespace {

constexpr int32_t NoSaveFile = 10410;
constexpr int32_t NoRecordMemory = 10411;
constexpr int32_t SlotTooLong = 10412;
constexpr int32_t SaveAndDataFile = 10465;
constexpr int32_t CopyFailed = 10475;
constexpr int32_t ProgressFailed = 10460;
constexpr int32_t KeyFuncFailed = 10470;
constexpr int32_t HeaderMismatch = 10215;
constexpr int32_t LogWriteFailed = 9500;
constexpr int32_t MaxVarLen = 65520;

// The parts of a file specification: a names the data file, b the index file and c the save file.
struct Names
{
    std::string a, b, c;
    bool separateSave = false;
};

// Missing or empty parts fall back to the first: "D;;S" gives D, D and S. separateSave is set only
// when a third part is given and differs from the second.
Names splitSpec(const std::string& spec)
{
    Names n;
    const auto first = spec.find(';');
    n.a = spec.substr(0, first);
    n.b = n.a;
    n.c = n.a;
    if (first == std::string::npos)
        return n;
    const auto second = spec.find(';', first + 1);
    n.b = spec.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    if (n.b.empty())
        n.b = n.a;
    if (second != std::string::npos) {
        n.c = spec.substr(second + 1);
        n.separateSave = !n.c.empty() && n.c != n.b;
        if (n.c.empty())
            n.c = n.a;
    }
    return n;
}

} // namespace

IsamRebuild::IsamRebuild(IsamEngine& engine)
    : m_engine(engine)
{ }

// Upper bound for the sections of one record: slots of 100 bytes give 65425 / 94 + 2 = 698. Slots
// of 6 bytes or less have no room for data and give 0, which also avoids a division by 0.
int32_t IsamRebuild::chainLimit(int32_t slotLen)
{
    return slotLen > 6 ? (65525 - slotLen) / (slotLen - 6) + 2 : 0;
}

// The first four bytes are the deletion word; 0 marks a live record. len stays as it came, so dest
// must have room for that many bytes.
bool IsamRebuild::CopyLiveRecord(const void* src, void* dest, uint16_t& len)
{
    if (IsamCodec::getInt32(static_cast<const uint8_t*>(src)) != 0)
        return false;
    std::memcpy(dest, src, len);
    return true;
}

// r holds the last head visited and comes back as the head of the next record, so a caller starts
// at 0 and passes it on. The step is made before the read, which skips the header in slot 0 and
// moves past a damaged head on the next call.
IsamRebuild::Chain IsamRebuild::readChain(
    IsamFile& file, int32_t slotLen, int32_t& r, std::vector<uint8_t>& rec, int32_t& len)
{
    IsamStatus& st = m_engine.env().status;
    std::vector<uint8_t> section(size_t(slotLen), 0);
    // The next head: continuation sections start with 1, deleted slots with their link.
    for (;;) {
        ++r;
        if (!m_read.read(file, int64_t(r) * slotLen, 4, section.data())) {
            // A short read here is the normal end of the file, so the status is cleared.
            if (st.IsamErrorNr == IsamErr::ShortRead) {
                st.clear();
                return Chain::End;
            }
            return Chain::Damaged;
        }
        if (IsamCodec::getInt32(section.data()) == 0)
            break;
    }
    len = 0;
    rec.clear();
    const int32_t limit = chainLimit(slotLen);
    int32_t s = r;
    for (int32_t n = 0; s != 0; ++n) {
        const bool head = n == 0;
        // A reference outside the file or a chain longer than any record could need is damage;
        // the count also ends a chain that loops.
        if (s < 0 || n >= limit)
            return st.fail(IsamErr::VarChainDamaged), Chain::Damaged;
        if (!m_read.read(file, int64_t(s) * slotLen, slotLen, section.data()))
            return Chain::Damaged;
        // A section ends with a two-byte length and a four-byte link: in a slot of 100 bytes they
        // lie at 94 and 96. A head thus carries up to 94 bytes, a continuation 93 after its mark
        // byte.
        const int32_t used = IsamCodec::getWord(section.data() + slotLen - 6);
        if (used > slotLen - (head ? 6 : 7) || (!head && section[0] != 1) || len + used > MaxVarLen)
            return st.fail(IsamErr::VarChainDamaged), Chain::Damaged;
        try {
            rec.insert(rec.end(), section.begin() + (head ? 0 : 1), section.begin() + (head ? 0 : 1) + used);
        } catch (const std::bad_alloc&) {
            return st.fail(NoRecordMemory), Chain::Damaged;
        }
        len += used;
        s = IsamCodec::getInt32(section.data() + slotLen - 4);
    }
    if (len == 0)
        return st.fail(IsamErr::VarChainDamaged), Chain::Damaged;
    // Callers look at a whole slot's worth (deletion word, key fields) also of a short record.
    if (rec.size() < size_t(slotLen))
        rec.resize(size_t(slotLen), 0);
    return Chain::Record;
}

bool IsamRebuild::writeChain(IsamFileBlock& fb, const uint8_t* rec, int32_t len)
{
    // The sections lie together in consecutive slots, head first.
    const int32_t l = fb.recLen();
    std::vector<uint8_t> section(size_t(l), 0);
    int32_t done = 0;
    // The head is written even for length 0. With slots of 100 bytes, 200 bytes become sections of
    // 94, 93 and 13.
    for (bool head = true; head || done < len; head = false) {
        std::fill(section.begin(), section.end(), 0);
        const int32_t room = l - (head ? 6 : 7);
        const int32_t n = std::min(room, len - done);
        if (!head)
            section[0] = 1;
        std::memcpy(section.data() + (head ? 0 : 1), rec + done, size_t(n));
        done += n;
        IsamCodec::putWord(section.data() + l - 6, uint16_t(n));
        // The link is set before the next section exists, so nothing else may be appended between
        // the sections of a record.
        const int32_t next = done < len ? m_write.nextSlot() + 1 : 0;
        IsamCodec::putInt32(section.data() + l - 4, next);
        if (!m_write.append(section.data()))
            return false;
    }
    return true;
}

bool IsamRebuild::ReorgDataFile(const std::string& fileSpec, uint16_t newLen, uint16_t oldLen, bool varRec,
    int16_t sizeDelta, CopyFunc copy, ProcBTCharConvert conv, void* userPtr)
{
    IsamEnv& env = m_engine.env();
    IsamStatus& st = env.status;
    st.clear();
    m_dropped = 0;
    if (!m_engine.started())
        return st.fail(IsamErr::NotStarted);
    const Names n = splitSpec(fileSpec);
    if (varRec && (oldLen > MaxVarLen || newLen > MaxVarLen))
        return st.fail(SlotTooLong);
    // Slot arithmetic needs a header slot; a shorter one cannot be a data file of this engine.
    if (oldLen <= 20 || !copy)
        return st.fail(IsamErr::RecLenTooSmall);
    const std::string datName = IsamExistingName(*env.io, IsamEngine::fileName(n.a, "DAT"));
    const std::string savName = IsamExistingName(*env.io, IsamEngine::fileName(n.c, "SAV"));
    const bool datThere = env.io->exists(datName);
    // Both files: an earlier run failed and nobody knows which of the two is right.
    if (datThere && env.io->exists(savName))
        return st.fail(SaveAndDataFile);
    if (varRec && !m_engine.IsamEnsureVarRecBuffer(std::max(oldLen, newLen)))
        return st.fail(NoRecordMemory);
    if (!varRec)
        sizeDelta = 0;

    // Set the old file aside.
    bool savFound = false;
    if (!datThere) {
        if (!env.io->exists(savName))
            return st.fail(NoSaveFile);
        // Only the save file is left from an earlier run: it is the input, and abort then leaves
        // it in place.
        savFound = true;
    } else {
        IsamFile dat;
        dat.IsamFileInit(&env, datName);
        if (!dat.IsamFileNotInUse())
            return st.fail(
                st.IsamErrorNr == IsamErr::OsFailure ? IsamErr::TempReadLockFailed : st.IsamErrorNr);
        // A failed rename ends the run unless the save file has a name of its own; then the old
        // index file is deleted, the data copied and the original removed.
        if (!dat.IsamFileRename(savName)) {
            if (!n.separateSave)
                return st.fail(NoSaveFile);
            st.clear();
            IsamFile ix;
            ix.IsamFileInit(&env, IsamEngine::fileName(n.b, "IX"));
            ix.IsamFileDelete();
            st.clear();
            if (!QFile::copy(QString::fromStdString(datName), QString::fromStdString(savName)))
                return st.fail(IsamErr::ShortWrite);
            if (!dat.IsamFileDelete())
                return false;
        }
    }
    const std::string block = n.a + ";" + n.b;

    IsamFileBlock* fb = nullptr;
    IsamFile sav;
    sav.IsamFileInit(&env, savName);
    std::vector<uint8_t> input, output;
    // s tells how far the run has come: from 1 the new files exist, from 3 the windows are set up,
    // from 4 the save file is open. The steps are undone in reverse, and the status is restored
    // afterwards because the clean-up calls may change it.
    auto abort = [&](int s, int32_t e) {
        const IsamStatus kept = st;
        input.clear();
        output.clear();
        if (s >= 4)
            sav.IsamFileClose();
        if (s >= 3) {
            m_read.release();
            m_write.release();
        }
        if (s >= 2 && fb)
            m_engine.IsamCloseFileBlock(fb);
        if (s >= 1) {
            m_engine.IsamDeleteFileBlock(block);
            // New files that cannot be removed stay: the old data then waits in the save file.
            if (!savFound && !env.io->exists(IsamEngine::fileName(n.a, "DAT"))) {
                if (env.io->rename(savName, IsamEngine::fileName(n.a, "DAT")) != 0
                    && QFile::copy(QString::fromStdString(savName),
                        QString::fromStdString(IsamEngine::fileName(n.a, "DAT"))))
                    env.io->remove(savName);
            }
        }
        st = kept;
        return st.fail(e);
    };

    if (!m_engine.IsamCreateFileBlock(block, newLen, 0, {}))
        return abort(0, st.IsamErrorNr);
    if (!m_engine.IsamOpenFileBlock(fb, block, false))
        return abort(1, st.IsamErrorNr);
    m_read.setUp(oldLen);
    m_write.setUp(fb);
    // When memory runs out the read window gives way first, then the write window; the request
    // fails only when both are gone.
    auto allocate = [&](std::vector<uint8_t>& v, size_t size) {
        for (;;) {
            try {
                v.assign(size, 0);
                return true;
            } catch (const std::bad_alloc&) {
                if (m_read.active())
                    m_read.shrink();
                else if (m_write.active())
                    m_write.shrink();
                else
                    return false;
            }
        }
    };
    // A negative sizeDelta is the output size itself, a positive one is added: -300 gives 300
    // bytes, 20 with slots of 100 gives 120. Fixed records take the longer of the two lengths.
    const size_t outSize
        = varRec ? size_t(sizeDelta < 0 ? -sizeDelta : oldLen + sizeDelta) : std::max<size_t>(newLen, oldLen);
    if (!allocate(input, oldLen) || !allocate(output, std::max<size_t>(outSize, oldLen)))
        return abort(3, NoRecordMemory);
    if (!sav.IsamFileOpen(false, false))
        return abort(3, st.IsamErrorNr);

    int32_t readCount = 0, writeCount = 0, r = 0;
    for (;;) {
        int32_t len = oldLen;
        if (!varRec) {
            ++r;
            if (!m_read.read(sav, int64_t(r) * oldLen, oldLen, input.data())) {
                if (st.IsamErrorNr != IsamErr::ShortRead)
                    return abort(4, st.IsamErrorNr);
                st.clear();
                break;
            }
        } else {
            const Chain c = readChain(sav, oldLen, r, input, len);
            if (c == Chain::End)
                break;
            if (c == Chain::Damaged) {
                // A damaged chain is counted and skipped, while other errors end the run. The
                // count later keeps the save file from being deleted.
                if (st.IsamErrorNr != IsamErr::VarChainDamaged && st.IsamErrorNr != IsamErr::ShortRead)
                    return abort(4, st.IsamErrorNr);
                st.clear();
                ++m_dropped;
                continue;
            }
            // A variable record can outgrow the first estimate, so the size is worked out again
            // for each record and the buffer enlarged when needed.
            const size_t want = size_t(sizeDelta < 0 ? -sizeDelta : len + sizeDelta);
            if (output.size() < std::max<size_t>(want, size_t(len))
                && !allocate(output, std::max<size_t>(want, size_t(len))))
                return abort(4, NoRecordMemory);
        }
        ++readCount;
        if (conv)
            conv(input.data(), uint16_t(len), true, userPtr);
        uint16_t outLen = uint16_t(len);
        // A variable record takes the length that copy leaves in outLen; a fixed one gets newLen,
        // so copy has to fill that many bytes.
        const bool take = copy(input.data(), output.data(), outLen);
        if (!varRec)
            outLen = newLen;
        // The copy function reports failure through the status. A length beyond the buffer is
        // refused before the bytes are used.
        if (!st.IsamSuccess || outLen > output.size())
            return abort(4, CopyFailed);
        if (take) {
            if (conv)
                conv(output.data(), outLen, false, userPtr);
            if (!(varRec ? writeChain(*fb, output.data(), outLen) : m_write.append(output.data())))
                return abort(4, st.IsamErrorNr);
            ++writeCount;
        }
        if (m_progress) {
            m_progress(0, readCount, writeCount, input.data(), uint16_t(len));
            if (!st.IsamSuccess)
                return abort(4, ProgressFailed);
        }
    }
    // Bytes behind the last whole slot may be the start of a record: the old file stays.
    int64_t oldSize = 0;
    if (!varRec && sav.IsamFileSize(oldSize) && oldSize % oldLen != 0)
        ++m_dropped;
    st.clear();

    input.clear();
    output.clear();
    m_read.release();
    // The new file must be complete on disk before the old one may go; a failed flush or close
    // is reported and the old data comes back.
    bool good = m_write.release();
    good = good && m_engine.IsamFlushFileBlock(fb);
    if (!good)
        return abort(4, st.IsamErrorNr ? st.IsamErrorNr : IsamErr::CloseFailed);
    if (!m_engine.IsamCloseFileBlock(fb)) {
        const int32_t e = st.IsamErrorNr;
        if (fb)
            m_engine.IsamCloseFileBlock(fb);
        return abort(4, e);
    }
    st.clear();
    const bool closed = sav.IsamFileClose();
    st.clear();
    // The old file goes only when nothing was dropped. Otherwise it stays beside the new data
    // file, and a run that finds both stops with SaveAndDataFile. A failed delete does not fail
    // this run.
    if (closed && m_dropped == 0)
        sav.IsamFileDelete();
    st.clear();
    return true;
}

// Appends one entry per refused key. The log file is created with the first one, so a run without
// duplicates creates no log; logOpened tells the caller to close it.
bool IsamRebuild::logRefused(IsamFile& log, bool& logOpened, const std::string& logName,
    const QByteArray& key, uint16_t keyNr, int32_t ref, bool deleted, const uint8_t* rec, int32_t len)
{
    IsamStatus& st = m_engine.env().status;
    if (!logOpened) {
        log.IsamFileInit(&m_engine.env(), logName);
        if (!log.IsamFileCreate())
            return false;
        logOpened = true;
    }
    QByteArray text = "Key:<" + key.left(50) + ">" + " KeyNr: " + QByteArray::number(keyNr)
        + " Ref: " + QByteArray::number(ref) + " not added\r\n";
    // The record is dumped in full because the caller deletes it next.
    if (deleted) {
        text += "Data record deleted - Dump follows\r\n";
        text.append(reinterpret_cast<const char*>(rec), len);
        text += "\r\n\r\n";
    }
    int64_t end = 0;
    if (!log.IsamFileSize(end))
        return false;
    (void)st;
    return log.IsamFileWriteAt(end, text.size(), text.constData());
}

// Checks the data header, replaces the index file, opens the pair and enters the keys. The data
// file is not copied: its header is rewritten, and records with a refused key are deleted when
// delDupRecs is set.
bool IsamRebuild::RebuildIndexes(const std::string& fileSpec, uint16_t nrOfKeys,
    const std::vector<IsamKeyDef>& keys, bool varRec, const BuildKeyFunc& buildKey, bool delDupRecs,
    bool& logOpened, ProcBTCharConvert conv, void* userPtr)
{
    IsamEnv& env = m_engine.env();
    IsamStatus& st = env.status;
    st.clear();
    logOpened = false;
    if (!m_engine.started())
        return st.fail(IsamErr::NotStarted);
    const Names n = splitSpec(fileSpec);
    const std::string datName = IsamExistingName(*env.io, IsamEngine::fileName(n.a, "DAT"));

    // The data file's header must fit its size before anything is built on it.
    int32_t l = 0;
    {
        IsamFile dat;
        dat.IsamFileInit(&env, datName);
        if (!dat.IsamFileOpen(false, false))
            return false;
        int64_t size = 0;
        uint8_t hdr[IsamDataHeader::Size];
        bool ok = dat.IsamFileSize(size) && dat.IsamFileReadAt(0, IsamDataHeader::Size, hdr);
        if (ok) {
            const IsamDataHeader h = IsamDataHeader::decode(hdr);
            l = h.recLen;
            // Slot 0 is the header: 1000 bytes in slots of 100 must report 9 used slots.
            if (l <= 20 || size % l != 0 || size / l - 1 != h.usedSlots)
                ok = st.fail(HeaderMismatch);
            else if (h.freeHead > 0 && h.freeHead <= h.usedSlots) {
                // The head of the free list must be a deleted slot, whose first four bytes are not
                // 0; -1 stands for an empty list.
                uint8_t link[4];
                ok = dat.IsamFileReadAt(int64_t(h.freeHead) * l, 4, link);
                if (ok && IsamCodec::getInt32(link) == 0)
                    ok = st.fail(HeaderMismatch);
            } else if (h.freeHead != -1)
                ok = st.fail(HeaderMismatch);
        }
        const IsamStatus kept = st;
        dat.IsamFileClose();
        st = kept;
        if (!ok)
            return false;
    }
    if (l > (varRec ? MaxVarLen : IsamEngine::MaxRecLen))
        return st.fail(SlotTooLong);
    if (varRec && !m_engine.IsamEnsureVarRecBuffer(uint16_t(l)))
        return st.fail(NoRecordMemory);

    // An empty index file: created beside a throw-away data file, so the real one stays. A
    // dialogue file left from before would replay old pages over the new index: it goes too.
    {
        const std::string dat = IsamEngine::fileName(n.a, "DAT");
        const std::string scratch = dat.substr(0, dat.size() - 4) + "-IXNEU.TMP";
        if (!m_engine.IsamCreateFileBlock(scratch + ";" + n.b, l, nrOfKeys, keys))
            return false;
        IsamFile f;
        f.IsamFileInit(&env, IsamEngine::fileName(scratch, "DAT"));
        // These deletes may fail, for instance when there is no dialogue file, so the status is
        // cleared after them.
        f.IsamFileDelete();
        f.IsamFileInit(&env, IsamExistingName(*env.io, IsamEngine::fileName(n.a, "DIA")));
        f.IsamFileDelete();
        st.clear();
    }
    {
        IsamFile dat;
        dat.IsamFileInit(&env, datName);
        uint8_t hdr[IsamDataHeader::Size];
        bool ok = dat.IsamFileOpen(false, false) && dat.IsamFileReadAt(0, IsamDataHeader::Size, hdr);
        if (ok) {
            IsamDataHeader h = IsamDataHeader::decode(hdr);
            // The header gets the key count of the new index file and is flushed before the two
            // are opened together.
            h.nrOfKeys = nrOfKeys;
            h.buffered = 0;
            h.encode(hdr);
            ok = dat.IsamFileWriteAt(0, IsamDataHeader::Size, hdr) && dat.IsamFileFlush();
        }
        const IsamStatus kept = st;
        // A close error counts only when the steps before it worked; otherwise the first error is
        // kept.
        if (dat.isOpen() && !dat.IsamFileClose() && ok)
            return false;
        st = kept;
        if (!ok)
            return false;
    }

    IsamFileBlock* fb = nullptr;
    if (!m_engine.IsamOpenFileBlock(fb, n.a + ";" + n.b, false))
        return false;
    IsamFile log;
    const std::string logName = IsamEngine::fileName(n.a, "MSG");
    std::vector<uint8_t> rec;
    // Closes what is open, from 2 on also the window. The new index file is not deleted and holds
    // the keys entered so far.
    auto abort = [&](int s, int32_t e) {
        const IsamStatus kept = st;
        rec.clear();
        if (logOpened)
            log.IsamFileClose();
        if (s >= 2)
            m_read.release();
        if (s >= 1 && fb)
            m_engine.IsamCloseFileBlock(fb);
        st = kept;
        return st.fail(e);
    };
    m_read.setUp(l);
    try {
        rec.assign(size_t(l), 0);
    } catch (const std::bad_alloc&) {
        return abort(2, NoRecordMemory);
    }

    // Keys are entered one number at a time: when key k of a record is refused, its keys 1 to k -
    // 1 have been through their passes and its later keys have not.
    for (uint16_t k = 1; k <= nrOfKeys; ++k) {
        m_read.rewind();
        int32_t r = 0, readCount = 0, added = 0;
        for (;;) {
            int32_t len = l;
            if (!varRec) {
                ++r;
                if (!m_read.read(fb->DatF, int64_t(r) * l, l, rec.data())) {
                    if (st.IsamErrorNr != IsamErr::ShortRead)
                        return abort(2, st.IsamErrorNr);
                    st.clear();
                    break;
                }
                if (IsamCodec::getInt32(rec.data()) != 0)
                    continue;
            } else {
                const Chain c = readChain(fb->DatF, l, r, rec, len);
                if (c == Chain::End)
                    break;
                // A damaged record gets no key. readChain has already moved r to it, so the next
                // call goes on behind it.
                if (c == Chain::Damaged) {
                    if (st.IsamErrorNr != IsamErr::VarChainDamaged && st.IsamErrorNr != IsamErr::ShortRead)
                        return abort(2, st.IsamErrorNr);
                    st.clear();
                    continue;
                }
            }
            ++readCount;
            if (conv)
                conv(rec.data(), uint16_t(len), true, userPtr);
            // Keys are cut to 50 bytes, the longest an item holds; without a key function the key
            // is empty.
            const QByteArray key = buildKey ? buildKey(rec.data(), k).left(50) : QByteArray();
            if (!st.IsamSuccess)
                return abort(2, KeyFuncFailed);
            if (m_engine.IsamAddKey(fb, k, r, key)) {
                ++added;
            } else if (st.IsamErrorNr == IsamErr::KeyExists) {
                st.clear();
                // The log entry is written before the record is deleted, so that its dump
                // survives. A system error number is added to the base: 5 becomes 9505.
                if (!logRefused(log, logOpened, logName, key, k, r, delDupRecs, rec.data(), len))
                    return abort(2, LogWriteFailed + (st.IsamDOSError ? st.IsamDOSError : 0));
                st.clear();
                if (delDupRecs) {
                    // The record's earlier keys are built again from the same bytes and removed
                    // first, so that no index entry is left pointing to the deleted record.
                    for (uint16_t j = 1; j < k; ++j)
                        m_engine.IsamDeleteKey(
                            fb, j, r, buildKey ? buildKey(rec.data(), j).left(50) : QByteArray());
                    if (varRec)
                        m_engine.IsamDeleteVarRec(fb, r);
                    else
                        m_engine.IsamDeleteRec(fb, r);
                    m_read.flagDeleted(r);
                    st.clear();
                }
            } else {
                return abort(2, st.IsamErrorNr);
            }
            if (m_progress) {
                m_progress(k, readCount, added, rec.data(), uint16_t(len));
                if (!st.IsamSuccess)
                    return abort(2, ProgressFailed);
            }
        }
    }
    rec.clear();
    m_read.release();
    // The file block is closed also when the log cannot be, and the log's error is the one
    // reported.
    if (logOpened && !log.IsamFileClose()) {
        const IsamStatus kept = st;
        m_engine.IsamCloseFileBlock(fb);
        st = kept;
        return false;
    }
    st.clear();
    if (!m_engine.IsamFlushFileBlock(fb)) {
        const IsamStatus kept = st;
        m_engine.IsamCloseFileBlock(fb);
        st = kept;
        return false;
    }
    return m_engine.IsamCloseFileBlock(fb);
}

bool IsamRebuild::RebuildFile(const std::string& fileName, uint16_t datSLen, uint16_t nrOfKeys,
    const std::vector<IsamKeyDef>& keys, const BuildKeyFunc& buildKey)
{
    // Old and new slot length are the same; only deleted records drop out. The records behind them
    // move to other slots, so the old references no longer fit and the index is built again.
    if (!ReorgDataFile(fileName, datSLen, datSLen, false, 0, &CopyLiveRecord, nullptr, nullptr))
        return false;
    if (nrOfKeys == 0)
        return true;
    bool logOpened = false;
    return RebuildIndexes(fileName, nrOfKeys, keys, false, buildKey, true, logOpened, nullptr, nullptr);
}

bool IsamRebuild::RebuildVarFile(const std::string& fileName, uint16_t datSLen, uint16_t nrOfKeys,
    const std::vector<IsamKeyDef>& keys, const BuildKeyFunc& buildKey)
{
    // The same two stages for records that may span several slots: each intact chain is gathered
    // and written anew in consecutive slots.
    if (!ReorgDataFile(fileName, datSLen, datSLen, true, 0, &CopyLiveRecord, nullptr, nullptr))
        return false;
    if (nrOfKeys == 0)
        return true;
    bool logOpened = false;
    return RebuildIndexes(fileName, nrOfKeys, keys, true, buildKey, true, logOpened, nullptr, nullptr);
}
