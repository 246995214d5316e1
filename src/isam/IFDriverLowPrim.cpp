// The record, key and navigation primitives of IFDriverLow.
#include "isam/IFDriverLow.h"

#include "base/IsamKeyStr.h"
#include "isam/DebugStack.h"
#include "isam/IFDFileManager.h"
#include "isam/IsamEngine.h"
#include "isam/IsamErrors.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Cuts a key to IFDMaxKeyLen; a shorter key comes back whole. A key must be cut the same way when
// it is stored and when it is looked up, or a long key would miss its own entry.
IFDKeyStr primCutKey(const IFDKeyStr& k)
{
    return k.left(IFDMaxKeyLen);
}

// Byte-wise short-string order: a shorter key before a longer one that begins with it.
bool primKeyLess(const QByteArray& a, const QByteArray& b)
{
    // The cast to uint8_t matters where char is signed: without it 0xFF would sort below 'A'. "AB"
    // comes before "ABC", and equal keys are not less in either direction.
    return std::lexicographical_compare(
        a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return uint8_t(x) < uint8_t(y); });
}

} // namespace

// ---- Single keys -------------------------------------------------------------------------

void IFDriverLow::AddKeyPrim(uint16_t KeyNr, int32_t UserDatRef, const IFDKeyStr& UserKey)
{
    // EnterSub puts this method's code in force for error entries and returns the caller's code,
    // so each way out has to hand prev back through LeaveSub.
    const uint16_t prev = EnterSub(0xD8);
    if (biAddKey(KeyNr, UserDatRef, primCutKey(UserKey)) != 0)
        PushCore(1, KeyNr, UserDatRef);
    LeaveSub(prev);
}

// Takes one entry out of an index. An entry that is not there does not count as a failure: it sets
// PosErrorDelKey and pushes nothing, so callers that test MaxErrorClass carry on.
void IFDriverLow::DeleteKeyPrim(uint16_t KeyNr, int32_t UserDatRef, const IFDKeyStr& UserKey)
{
    const uint16_t prev = EnterSub(0xD7);
    if (biDeleteKey(KeyNr, UserDatRef, primCutKey(UserKey)) != 0) {
        if (isamEngine().IsamErrorNr() == IsamErr::DeleteKeyNotFound) {
            ActiveDebugStack().PosErrorDelKey = true;
            // The core status has to go as well, since later code asks IsamSuccess and would take
            // this tolerated miss for a failure of its own.
            isamEngine().IsamClearStatus();
        } else {
            PushCore(1, KeyNr, UserDatRef);
        }
    }
    LeaveSub(prev);
}

// Replaces a record's entry by adding the new key and then deleting the old one, so the record can
// be reached through this index at each moment in between. Equal keys cause no index access at
// all.
void IFDriverLow::ChangeKeyPrim(
    uint16_t KeyNr, int32_t UserDatRef, const IFDKeyStr& OldKey, const IFDKeyStr& NewKey)
{
    const uint16_t prev = EnterSub(0x96);
    if (OldKey != NewKey) {
        // Add first: a failing add leaves the old key in place.
        if (biAddKey(KeyNr, UserDatRef, primCutKey(NewKey)) != 0) {
            PushCore(1, KeyNr, UserDatRef);
        } else if (biDeleteKey(KeyNr, UserDatRef, primCutKey(OldKey)) != 0) {
            if (isamEngine().IsamErrorNr() == IsamErr::DeleteKeyNotFound) {
                // The old key was missing already, as a delete of it would find: the new key is
                // the record's only entry now.
                ActiveDebugStack().PosErrorDelKey = true;
                isamEngine().IsamClearStatus();
            } else {
                // The old key stays: the new one goes out again, so the index does not hold
                // both for one record.
                PushCore(1, KeyNr, UserDatRef);
                // If taking the new key out fails too, a second entry goes on the stack with the
                // class given as 4, and the index may still hold both keys.
                if (biDeleteKey(KeyNr, UserDatRef, primCutKey(NewKey)) != 0)
                    PushCore(2, KeyNr, UserDatRef, 4);
            }
        }
    }
    LeaveSub(prev);
}

// Drops the current position in the index, not its entries. LastRecPrim makes the same core call
// to reach the end of an index.
void IFDriverLow::ClearKeyPrim(uint16_t KeyNr)
{
    const uint16_t prev = EnterSub(0x97);
    if (biClearKey(KeyNr) != 0)
        PushCore(1, KeyNr);
    LeaveSub(prev);
}

// Body shared by the navigation calls that differ in frame code and core function alone.
// UserDatRef and UserKey go to the core by reference, so they are both the starting point and the
// result. A result other than 0 is pushed, a mere "not found" included.
#define IFD_KEY_PRIM(Name, code, call)                                                                       \
    void IFDriverLow::Name(uint16_t KeyNr, int32_t& UserDatRef, IFDKeyStr& UserKey)                          \
    {                                                                                                        \
        const uint16_t prev = EnterSub(code);                                                                \
        if (call(KeyNr, UserDatRef, UserKey) != 0)                                                           \
            PushCore(1, KeyNr);                                                                              \
        LeaveSub(prev);                                                                                      \
    }

IFD_KEY_PRIM(NextKeyPrim, 0x98, biNextKey)
IFD_KEY_PRIM(PrevKeyPrim, 0x99, biPrevKey)
IFD_KEY_PRIM(SearchKeyPrim, 0x9A, biSearchKey)
IFD_KEY_PRIM(FindKeyPrim, 0x9B, biFindKey)
IFD_KEY_PRIM(SearchKeyAndRefPrim, 0x9D, biSearchKeyAndRef)
IFD_KEY_PRIM(NextDiffKeyPrim, 0x9E, biNextDiffKey)
IFD_KEY_PRIM(PrevDiffKeyPrim, 0x9F, biPrevDiffKey)

#undef IFD_KEY_PRIM

void IFDriverLow::FindKeyAndRefPrim(
    uint16_t KeyNr, int32_t& UserDatRef, IFDKeyStr& UserKey, int32_t NotFoundSearchDirection)
{
    // Written out because of the extra direction argument: 0 asks for the exact entry, 1 lets the
    // search move forward and -1 backward when it is missing. A result of 1 is pushed here, while
    // stepFromCurrent accepts it.
    const uint16_t prev = EnterSub(0x9C);
    if (biFindKeyAndRef(KeyNr, UserDatRef, UserKey, NotFoundSearchDirection) != 0)
        PushCore(1, KeyNr);
    LeaveSub(prev);
}

namespace {
// The write lock around one key change, in network mode only.
template <typename Work> void withKeyLock(IFDriverLow& d, uint16_t code, int32_t resetSub, Work work)
{
    // LockFileBlockAndCheck answers in three ways: above 0 it failed and the work must not run, 0
    // means this call took the lock and must give it back, below 0 there is nothing to release.
    const uint16_t prev = d.EnterSub(code);
    const int32_t r = d.LockFileBlockAndCheck();
    if (r > 0) {
        d.PushCore(1);
        d.LeaveSub(prev);
        return;
    }
    work();
    // Runs even when the work has pushed an error, so a failed key change does not leave the file
    // block locked for other stations.
    if (r == 0 && d.ResetLockStatus() != 0)
        d.PushCore(resetSub, 0, 0, 4);
    d.LeaveSub(prev);
}
} // namespace

void IFDriverLow::AddKeyPrimLock(uint16_t KeyNr, int32_t UserDatRef, const IFDKeyStr& UserKey)
{
    withKeyLock(*this, 0xD6, 2, [&] { AddKeyPrim(KeyNr, UserDatRef, UserKey); });
}

void IFDriverLow::DeleteKeyPrimLock(uint16_t KeyNr, int32_t UserDatRef, const IFDKeyStr& UserKey)
{
    withKeyLock(*this, 0xD5, 2, [&] { DeleteKeyPrim(KeyNr, UserDatRef, UserKey); });
}

void IFDriverLow::ChangeKeyPrimLock(
    uint16_t KeyNr, int32_t UserDatRef, const IFDKeyStr& OldKey, const IFDKeyStr& NewKey)
{
    withKeyLock(*this, 0xD4, 2, [&] { ChangeKeyPrim(KeyNr, UserDatRef, OldKey, NewKey); });
}

void IFDriverLow::DeleteAllKeysPrimLock(uint16_t KeyNr)
{
    // The release reports as sub-number 3 here because 2 is taken by the delete itself, which
    // keeps the two failures apart on the stack.
    withKeyLock(*this, 0xD9, 3, [&] {
        if (biDeleteAllKeys(KeyNr) != 0)
            PushCore(2, KeyNr);
    });
}

bool IFDriverLow::KeyExistsPrim(uint16_t KeyNr, int32_t UserDatRef, const IFDKeyStr& UserKey)
{
    // The lookup failing and the key being absent can both give false; a caller that must tell
    // them apart looks at the error stack.
    const uint16_t prev = EnterSub(0xB4);
    bool found = false;
    if (biKeyExists(KeyNr, UserDatRef, primCutKey(UserKey), found) != 0)
        PushCore(1, KeyNr);
    LeaveSub(prev);
    return found;
}

bool IFDriverLow::SubKeyExistsPrim(uint16_t KeyNr, const IFDKeyStr& UserKey)
{
    const uint16_t prev = EnterSub(0xC9);
    bool found = false;
    if (biSubKeyExists(KeyNr, UserKey, found) != 0)
        PushCore(1, KeyNr);
    LeaveSub(prev);
    return found;
}

// Counts the entries from LowKey to HighKey, both ends included, and stops at MaxCount. With keys
// A, B, C, D, E and the range B to D it returns 3; with MaxCount 2 it returns 2. A result of -1
// means an error, or a HighKey that sorts before LowKey, which pushes no error.
int32_t IFDriverLow::CountKeysPrim(
    uint16_t KeyNr, const IFDKeyStr& LowKey, const IFDKeyStr& HighKey, int32_t MaxCount)
{
    const IFDKeyStr low = primCutKey(LowKey), high = primCutKey(HighKey);
    bool rl = false;
    uint16_t sf = 0;
    if (!RLFBInitSF(rl, sf, 0xCA))
        return -1;
    if (primKeyLess(high, low)) {
        LeaveRLExitSub(rl, sf);
        return -1;
    }
    IFDKeyStr k = low;
    int32_t ref = 0;
    // Finding nothing is a valid outcome: the status stays unsuccessful, so the loop below does
    // not start and the count is 0.
    if (biSearchKey(KeyNr, ref, k) != 0 && isamEngine().IsamErrorNr() != IsamErr::SearchNotFound) {
        PushCore(2, KeyNr);
        LeaveRLExitSub(rl, sf);
        return -1;
    }
    int32_t n = 0;
    // IsamSuccess ends the loop at the end of the index, because EndOfIndex from biNextKey is let
    // through without an error entry. A key longer than HighKey that begins with it sorts after it
    // and is not counted.
    while (isamEngine().IsamSuccess() && !primKeyLess(high, k) && n < MaxCount) {
        ++n;
        // A lock taken from outside (ExternLock) belongs to the caller and is never given up here.
        // Otherwise the read lock is dropped and taken again after keys 16, 32, 48 and so on, so
        // other stations may write between two blocks.
        if (n % 16 == 0 && rl && !ExternLock) {
            // Give other stations a chance between blocks of keys.
            if (ResetLockStatus() != 0) {
                PushCore(3, KeyNr);
                // False is passed because the lock was given up above; passing rl would have the
                // exit release it a second time.
                LeaveRLExitSub(false, sf);
                return -1;
            }
            LockWait(-1);
            if (biReadLockFileBlock() != 0) {
                PushCore(4, KeyNr);
                LeaveRLExitSub(false, sf);
                return -1;
            }
        }
        if (biNextKey(KeyNr, ref, k) != 0 && isamEngine().IsamErrorNr() != IsamErr::EndOfIndex) {
            PushCore(5, KeyNr);
            LeaveRLExitSub(rl, sf);
            return -1;
        }
    }
    // Clears the EndOfIndex or SearchNotFound that ended the count, so that the next caller
    // testing the core status does not see it as an error.
    isamEngine().IsamClearStatus();
    LeaveRLExitSub(rl, sf);
    return n;
}

// ---- Reading -----------------------------------------------------------------------------

void IFDriverLow::GetRecAndSetKeyInfo(uint16_t KeyNr, int32_t RefNr, const IFDKeyStr& UserKey)
{
    // Reads the record that a key operation landed on and notes which index led there. ActiveKeyNr
    // later tells stepFromCurrent whether the index position can be used as it is, and DeletePrim
    // which order to move in.
    const uint16_t prev = EnterSub(0xA6);
    // A secondary read must not pass as the current position. With ActiveKeyNr at 0, the next step
    // through an index looks up its place again before moving.
    if (SecondaryReadFlag) {
        ActiveKeyNr = 0;
    } else {
        LastUserKey = UserKey;
        LastKeyRef = RefNr;
        ActiveKeyNr = KeyNr;
    }
    // The key information is set before this read, so it already names the new entry even if the
    // record cannot be read.
    if (hbiGetRec(RefNr) != 0)
        PushCore(1, KeyNr, RefNr);
    LeaveSub(prev);
}

namespace {
// A keyed read: read lock, key operation, record read, release.
template <typename KeyOp> void keyedRead(IFDriverLow& d, uint16_t code, uint16_t KeyNr, KeyOp op)
{
    // When RLFBInitSF returns false there is neither a frame nor a lock to undo here, hence the
    // plain return. After a true result, LeaveRLExitSub must follow on each path.
    bool rl = false;
    uint16_t sf = 0;
    if (!d.RLFBInitSF(rl, sf, code))
        return;
    IFDKeyStr k;
    int32_t ref = 0;
    // The record is read under the same read lock as the key operation, so on a network no other
    // station can delete it between the two.
    if (op(k, ref) == 0)
        d.GetRecAndSetKeyInfo(KeyNr, ref, k);
    else
        d.PushCore(2, KeyNr);
    d.LeaveRLExitSub(rl, sf);
}
} // namespace

void IFDriverLow::SearchPrim(uint16_t KeyNr, const IFDKeyStr& UserKey)
{
    keyedRead(*this, 0xAE, KeyNr, [&](IFDKeyStr& k, int32_t& ref) {
        k = primCutKey(UserKey);
        return biSearchKey(KeyNr, ref, k);
    });
}

void IFDriverLow::FindPrim(uint16_t KeyNr, const IFDKeyStr& UserKey)
{
    keyedRead(*this, 0xAF, KeyNr, [&](IFDKeyStr& k, int32_t& ref) {
        k = primCutKey(UserKey);
        ref = 0;
        return biFindKey(KeyNr, ref, k);
    });
}

void IFDriverLow::FindKeyAndRefRecPrim(
    uint16_t KeyNr, int32_t UserDatRef, const IFDKeyStr& UserKey, int32_t NFSD)
{
    keyedRead(*this, 0xB0, KeyNr, [&](IFDKeyStr& k, int32_t& ref) {
        k = primCutKey(UserKey);
        // The record number is part of what is searched for, as several records can share a key.
        // NFSD is the direction to take if the exact pair is missing.
        ref = UserDatRef;
        return biFindKeyAndRef(KeyNr, ref, k, NFSD);
    });
}

void IFDriverLow::SearchKeyAndRefRecPrim(uint16_t KeyNr, int32_t UserDatRef, const IFDKeyStr& UserKey)
{
    keyedRead(*this, 0xB1, KeyNr, [&](IFDKeyStr& k, int32_t& ref) {
        k = primCutKey(UserKey);
        ref = UserDatRef;
        return biSearchKeyAndRef(KeyNr, ref, k);
    });
}

void IFDriverLow::NextDiffPrim(uint16_t KeyNr, const IFDKeyStr& UserKey)
{
    keyedRead(*this, 0xB2, KeyNr, [&](IFDKeyStr& k, int32_t& ref) {
        k = primCutKey(UserKey);
        return biNextDiffKey(KeyNr, ref, k);
    });
}

void IFDriverLow::PrevDiffPrim(uint16_t KeyNr, const IFDKeyStr& UserKey)
{
    keyedRead(*this, 0xB3, KeyNr, [&](IFDKeyStr& k, int32_t& ref) {
        k = primCutKey(UserKey);
        return biPrevDiffKey(KeyNr, ref, k);
    });
}

void IFDriverLow::FirstRecPrim(uint16_t KeyNr)
{
    keyedRead(*this, 0xB5, KeyNr, [&](IFDKeyStr& k, int32_t& ref) {
        // An empty key with record number 0 sorts before any real entry, so the search lands on
        // the first one.
        k.clear();
        ref = 0;
        return biSearchKeyAndRef(KeyNr, ref, k);
    });
}

void IFDriverLow::LastRecPrim(uint16_t KeyNr)
{
    keyedRead(*this, 0xB6, KeyNr, [&](IFDKeyStr& k, int32_t& ref) {
        // With the position cleared, a step back starts from behind the last entry and lands on
        // it. If clearing fails, its code is returned and the step is not tried.
        const int32_t c = biClearKey(KeyNr);
        return c != 0 ? c : biPrevKey(KeyNr, ref, k);
    });
}

namespace {
// Moves one entry from the current record along index KeyNr and reads the record found there. It
// needs a current record; with WorkRefNr at 0 or below it pushes an error before it takes any
// lock.
template <typename Step> void stepFromCurrent(IFDriverLow& d, uint16_t code, uint16_t KeyNr, Step step)
{
    const uint16_t prev = d.EnterSub(code);
    if (d.WorkRefNr <= 0) {
        d.Push(-1, 28715, KeyNr, 0, 1);
        d.LeaveSub(prev);
        return;
    }
    const int32_t r = d.ReadLockFileBlockAndCheck();
    if (r > 0) {
        d.PushCore(2, KeyNr);
        d.LeaveSub(prev);
        return;
    }
    // The key comes from SaveBuffer, the record as it was read, and not from WorkBuffer: edits
    // that are not yet written must not move the starting point.
    IFDKeyStr k = d.BuildKey(d.SaveBuffer, KeyNr);
    int32_t ref = d.SaveRefNr;
    bool ok = true;
    // If the last read used this index, its position still fits and no search is made. Otherwise
    // the index is first placed on the current record. A result of 1, no exact match, is accepted
    // and the step goes on from where the search stopped; 2 and above is an error.
    if (d.ActiveKeyNr != KeyNr && d.biFindKeyAndRef(KeyNr, ref, k, 0) >= 2) {
        d.PushCore(3, KeyNr);
        ok = false;
    }
    if (ok) {
        if (step(k, ref) != 0)
            d.PushCore(4, KeyNr);
        else
            d.GetRecAndSetKeyInfo(KeyNr, ref, k);
    }
    // Reached after a failed search or step too, so the read lock taken above is released in each
    // case.
    if (r == 0 && d.ResetLockStatus() != 0)
        d.PushCore(2, KeyNr, 0, 4);
    d.LeaveSub(prev);
}
} // namespace

void IFDriverLow::NextPrim(uint16_t KeyNr)
{
    stepFromCurrent(*this, 0xAC, KeyNr, [&](IFDKeyStr& k, int32_t& ref) { return biNextKey(KeyNr, ref, k); });
}

void IFDriverLow::PrevPrim(uint16_t KeyNr)
{
    stepFromCurrent(*this, 0xAD, KeyNr, [&](IFDKeyStr& k, int32_t& ref) { return biPrevKey(KeyNr, ref, k); });
}

// ---- Sequential access -------------------------------------------------------------------

void IFDriverLow::GetFirstSequRecPrim()
{
    const uint16_t prev = EnterSub(0xCD);
    // iFindNextValidRec looks behind the number it is given, so a start at 0 makes slot 1 the
    // first candidate.
    int32_t n = 0;
    if (!iFindNextValidRec(n))
        Push(-1, 12357, 0, 0, 1);
    else if (hbiGetRec(n) != 0)
        PushCore(2, 0, n);
    LeaveSub(prev);
}

void IFDriverLow::GetLastSequRecPrim()
{
    const uint16_t prev = EnterSub(0xCE);
    int32_t len = 0;
    if (biFileLen(len) != 0) {
        PushCore(1);
    } else {
        // iFindPrevValidRec tests the given number itself before going down, unlike its forward
        // partner. With a file length of 10 the search starts at slot 9.
        int32_t n = len - 1;
        if (!iFindPrevValidRec(n))
            Push(-1, 12357, 0, 0, 2);
        else if (hbiGetRec(n) != 0)
            PushCore(3, 0, n);
    }
    LeaveSub(prev);
}

void IFDriverLow::GetNextSequRecPrim()
{
    const uint16_t prev = EnterSub(0xD0);
    // The current number needs no valid record behind it: the search goes on after it. DeletePrim
    // relies on this to move on from a record it has just deleted.
    int32_t n = WorkRefNr;
    if (n <= 0)
        Push(-1, 28742, 0, 0, 1);
    else if (!iFindNextValidRec(n))
        Push(-1, 12357, 0, 0, 2);
    else if (hbiGetRec(n) != 0)
        PushCore(4, 0, n);
    LeaveSub(prev);
}

void IFDriverLow::GetPrevSequRecPrim()
{
    const uint16_t prev = EnterSub(0xCF);
    int32_t len = 0;
    if (WorkRefNr <= 0) {
        Push(-1, 28742, 0, 0, 1);
    } else if (biFileLen(len) != 0) {
        PushCore(2);
    } else {
        // The file may have become shorter than the current number. With a length of 10, WorkRefNr
        // 5 starts at 4, while WorkRefNr 25 starts at 9, the last slot.
        int32_t n = len < WorkRefNr ? len - 1 : WorkRefNr - 1;
        if (!iFindPrevValidRec(n))
            Push(-1, 12357, 0, 0, 3);
        else if (hbiGetRec(n) != 0)
            PushCore(4, 0, n);
    }
    LeaveSub(prev);
}

// Finds a valid record at or near FoundRecRef. NFSD gives the direction by its sign, and 0 accepts
// that very number alone. FoundRecRef changes on success only, so after a failure the caller still
// has the number it asked for.
bool IFDriverLow::FindSequRecStartPrim(int32_t& FoundRecRef, int32_t NFSD, bool TryOtherDir)
{
    const uint16_t prev = EnterSub(0xDA);
    auto fail = [&](int32_t err, int32_t sub) {
        Push(-1, err, 0, FoundRecRef, sub);
        LeaveSub(prev);
        return false;
    };
    if (FoundRecRef <= 0)
        return fail(12357, 1);
    if (NFSD == 0) {
        if (!iThisRecIsValid(FoundRecRef))
            return fail(12357, 1);
        LeaveSub(prev);
        return true;
    }
    int32_t len = 0;
    if (biFileLen(len) != 0) {
        PushCore(2);
        LeaveSub(prev);
        return false;
    }
    // A number beyond the end is cut to the last slot; only then is that slot passed over
    // going forward. The last record asked for by its own number is found.
    const bool beyondEnd = FoundRecRef > len - 1;
    // With a length of 10, a request for 15 gives n = 9 and beyondEnd true: forward starts behind
    // 9 and finds nothing, backward tests 9. A request for 9 sets r to 8 going forward, so slot 9
    // itself is tested.
    const int32_t n = std::min(FoundRecRef, len - 1);
    auto forward = [&](int32_t& r) {
        r = beyondEnd ? n : n - 1;
        return iFindNextValidRec(r);
    };
    auto backward = [&](int32_t& r) {
        r = n;
        return iFindPrevValidRec(r);
    };
    int32_t r = 0;
    bool found = NFSD < 0 ? backward(r) : forward(r);
    if (!found && TryOtherDir)
        found = NFSD < 0 ? forward(r) : backward(r);
    if (!found)
        return fail(12357, 3);
    FoundRecRef = r;
    LeaveSub(prev);
    return true;
}

void IFDriverLow::GetSequRecPrim(int32_t RefNr, int32_t NFSD)
{
    const uint16_t prev = EnterSub(0xD1);
    int32_t r = RefNr;
    // FindSequRecStartPrim has already pushed its own error when it returns false, so nothing is
    // added here and no record is read.
    if (FindSequRecStartPrim(r, NFSD, false) && hbiGetRec(r) != 0)
        PushCore(2, 0, r);
    LeaveSub(prev);
}

// ---- Position ----------------------------------------------------------------------------

void IFDriverLow::SaveDriverStatusPrim(uint16_t KeyNr, DStat& DS)
{
    const uint16_t prev = EnterSub(0xC7);
    if (KeyNr > NrOfKeys) {
        Push(-1, 28709, KeyNr, 0, 1);
    } else {
        DS.SaveSKeyNr = KeyNr;
        DS.SaveSRefNr = SaveRefNr;
        // Built from SaveBuffer so that the key matches the stored index entry even while
        // WorkBuffer holds unsaved edits.
        DS.SaveSKey = KeyNr > 0 && SaveRefNr > 0 ? BuildKey(SaveBuffer, KeyNr) : IFDKeyStr();
        DS.SaveSDriverPtr = IFDAdresse;
    }
    LeaveSub(prev);
}

// Goes back to a position stored by SaveDriverStatusPrim. If the saved record is gone, SR decides
// whether a neighbour will do, and DS is then updated to the record actually reached.
void IFDriverLow::RestoreDriverStatusPrim(DStat& DS, IFDStatusRestoreOption SR)
{
    const uint16_t prev = EnterSub(0xC8);
    if (!IFDValid(DS.SaveSDriverPtr)) {
        Push(-1, 28736, 0, 0, 1);
        LeaveSub(prev);
        return;
    }
    if (DS.SaveSRefNr <= 0) {
        // The position was saved without a current record, so restoring it means having none
        // again. No lock is needed for that.
        WorkRefNr = TempRefNr = SaveRefNr = -1;
        LeaveSub(prev);
        return;
    }
    // Stays at -1 for a sequential position, where no lock is taken, so the release at the end is
    // skipped.
    int32_t r = -1;
    if (DS.SaveSKeyNr > 0) {
        r = ReadLockFileBlockAndCheck();
        if (r > 0) {
            PushCore(2, DS.SaveSKeyNr);
            LeaveSub(prev);
            return;
        }
    }
    int32_t dir = 0;
    bool fallback = false;
    // The options become a direction and a flag for trying the opposite one: ISPreferForward tries
    // 1 and then -1, ISOnlyForward tries 1 alone, and ISNoAlternativ keeps 0 and so accepts the
    // saved entry alone.
    switch (SR) {
    case ISNoAlternativ:
        break;
    case ISPreferForward:
        dir = 1;
        fallback = true;
        break;
    case ISOnlyForward:
        dir = 1;
        break;
    case ISPreferBackward:
        dir = -1;
        fallback = true;
        break;
    case ISOnlyBackward:
        dir = -1;
        break;
    }
    if (DS.SaveSKeyNr > 0) {
        IFDKeyStr k = DS.SaveSKey;
        int32_t ref = DS.SaveSRefNr;
        int32_t c = biFindKeyAndRef(DS.SaveSKeyNr, ref, k, dir);
        if (c == 1 && fallback) {
            // The first search may have overwritten k and ref, so the second attempt has to start
            // from the saved values again.
            k = DS.SaveSKey;
            ref = DS.SaveSRefNr;
            c = biFindKeyAndRef(DS.SaveSKeyNr, ref, k, -dir);
        }
        if (c == 0) {
            DS.SaveSKey = k;
            DS.SaveSRefNr = ref;
            GetRecAndSetKeyInfo(DS.SaveSKeyNr, ref, k);
        } else {
            Push(-1, 12351, DS.SaveSKeyNr, DS.SaveSRefNr, 3);
        }
    } else {
        // The saved number follows the record the restore lands on, as for a keyed position.
        if (FindSequRecStartPrim(DS.SaveSRefNr, dir, fallback) && hbiGetRec(DS.SaveSRefNr) != 0)
            PushCore(4, 0, DS.SaveSRefNr);
    }
    if (r == 0 && ResetLockStatus() != 0)
        PushCore(1, 0, 0, 4);
    LeaveSub(prev);
}

// ---- Automatic keys ----------------------------------------------------------------------

void IFDriverLow::SetAutoKeyPrim(uint16_t AutoKeyNr, int32_t* AutoKey)
{
    // Opens no frame of its own, so the errors below appear under the caller's code. Key numbers
    // count from 1, KeyDescr from 0.
    if (AutoKeyNr < 1 || AutoKeyNr > NrOfKeys || !KeyDescr[AutoKeyNr - 1].Initialized) {
        Push(-1, 28721, AutoKeyNr, 0, 1);
        return;
    }
    const auto* field = reinterpret_cast<const uint8_t*>(AutoKey);
    // AutoKey must point at a counter inside WorkBuffer with all four bytes in it: with a
    // BufferSize of 100 the highest offset allowed is 96. AddPrim later writes through this
    // pointer.
    if (!AutoKey || field < WorkBuffer || field + sizeof(int32_t) > WorkBuffer + BufferSize) {
        Push(-1, 28711, AutoKeyNr, 0, 2);
        return;
    }
    // Probe: the key must end in the encoded primCounter field.
    auto probe = [&](int32_t v) {
        // Overwrites the whole work buffer, which is why RestoreWorkBuffer follows the probes
        // whether they pass or not.
        std::memset(WorkBuffer, 0x01, BufferSize);
        std::memcpy(AutoKey, &v, sizeof v);
        const IFDKeyStr k = BuildKey(WorkBuffer, AutoKeyNr);
        return k.size() >= 5 && IFDKeyStrToInt(k.right(5)) == v;
    };
    // Testing both ends of the counter's range catches a key builder that drops or shortens the
    // number: the last five bytes of the key must decode to exactly the value put in.
    const bool ok = probe(0) && probe(2147483647);
    RestoreWorkBuffer();
    if (!ok) {
        Push(-1, 28726, AutoKeyNr, 0, 3);
        return;
    }
    KeyDescr[AutoKeyNr - 1].AutoKey = AutoKey;
}

// Works out the next counter value within the group of keys that begin with MainLink. Nothing is
// reserved: the caller must hold the file lock until the new key is in the index, or two stations
// could get the same number.
void IFDriverLow::CreateAKPrim(
    uint16_t KeyNr, const IFDKeyStr& MainLink, int32_t& AutoKey, int32_t InitValue, int32_t IncValue)
{
    const uint16_t prev = EnterSub(0xA0);
    const IFDKeyStr group = primCutKey(MainLink);
    // Padding with 0xFF and taking the highest record number makes a search key that sorts behind
    // the group's entries. Searching backward from there lands on the entry with the group's
    // highest counter.
    IFDKeyStr k = group.leftJustified(IFDMaxKeyLen, char(0xFF), true);
    int32_t ref = 2147483647;
    const int32_t c = biFindKeyAndRef(KeyNr, ref, k, -1);
    if (c >= 2) {
        PushCore(1, KeyNr, ref);
    } else if (c == 1 || !k.startsWith(group)) {
        // Nothing lies before the search key, or the entry found belongs to another group: this
        // group is still empty and starts at InitValue.
        isamEngine().IsamClearStatus();
        AutoKey = InitValue;
    } else {
        // A key of this group must be the prefix plus exactly five counter bytes; another length
        // is an error. The sum is checked in 64 bits, so 2147483647 plus 1 is refused instead of
        // wrapping round. AutoKey is not set on an error.
        const int32_t v = k.size() == group.size() + 5 ? IFDKeyStrToInt(k.right(5)) : 0;
        if (k.size() != group.size() + 5 || int64_t(v) + IncValue > 2147483647)
            Push(-1, 24592, KeyNr, ref, 2);
        else
            AutoKey = std::max(v + IncValue, InitValue);
    }
    LeaveSub(prev);
}

// ---- Changes -----------------------------------------------------------------------------

void IFDriverLow::endChange(bool& FBLocked, int32_t& RecLocked)
{
    isamEngine().IsamClearStatus();
    if (FlushAfterWrite) {
        biFlushBuffer();
        if (!isamEngine().IsamSuccess())
            PushCore(1);
    }
    DepUnLockFBAndRec(FBLocked, RecLocked);
}

// Adds the work buffer as a new record: lock, fill automatic keys, check relations, store the
// record, then add its keys. Each stage runs only while MaxErrorClass is 0, and a failing key
// undoes the keys and the record already stored.
void IFDriverLow::AddPrim()
{
    const uint16_t prev = EnterSub(0xA4);
    int32_t mark;
    // The first four bytes must be 0 before a record may be written; ChangePrim keeps the same
    // rule. They are copied out because the buffer need not be aligned for an int32_t.
    std::memcpy(&mark, WorkBuffer, 4);
    if (mark != 0) {
        Push(-1, 28689, 0, 0, 1);
        LeaveSub(prev);
        return;
    }
    bool fbLocked = false;
    int32_t recLocked = 0;
    const int32_t r = LockFileBlockAndCheck();
    if (r > 0) {
        PushCore(2);
        LeaveSub(prev);
        return;
    }
    // The lock must be held before the counters are worked out and stay until the keys are in, so
    // that no other station draws the same number.
    fbLocked = r == 0;
    for (uint16_t i = 1; i <= NrOfKeys && MaxErrorClass == 0; ++i) {
        int32_t* field = KeyDescr[i - 1].AutoKey;
        if (!field)
            continue;
        // The key is built with whatever the counter field holds now, and its last five bytes are
        // cut off to get the group: a key of 12 bytes leaves a prefix of 7. A key shorter than
        // five bytes gives an empty prefix.
        const IFDKeyStr k = BuildKey(WorkBuffer, i);
        int32_t v = 0;
        CreateAKPrim(i, k.left(std::max<qsizetype>(0, k.size() - 5)), v, KeyDescr[i - 1].Initial,
            KeyDescr[i - 1].Increment);
        // The value goes straight into WorkBuffer, so the keys built after this, those of later
        // indexes included, already contain it.
        if (MaxErrorClass == 0)
            std::memcpy(field, &v, sizeof v);
    }
    // Comes after the counters are filled in and before anything is stored, so a missing master
    // leaves nothing to undo.
    if (MaxErrorClass == 0 && CheckRelations)
        CheckRelationKeyExistance();
    if (MaxErrorClass == 0) {
        if (biAddRec() != 0) {
            PushCore(3, 0, WorkRefNr);
        } else {
            const uint16_t sub = EnterSub(0xA3);
            uint16_t failed = 0;
            for (uint16_t i = 1; i <= NrOfKeys; ++i)
                if (hbiAddKey(i) != 0) {
                    PushCore(1, i, WorkRefNr);
                    failed = i;
                    break;
                }
            LeaveSub(sub);
            if (failed) {
                const uint16_t undo = EnterSub(0xA2);
                // Takes out just the keys that went in: if key 3 failed, these are 1 and 2. The
                // record goes last, so no key is left pointing at a deleted record.
                for (uint16_t i = 1; i < failed; ++i)
                    if (hbiDeleteKey(i) != 0)
                        PushCore(1, i, WorkRefNr, 4);
                // Kept for the error entry, as deleting the record may change WorkRefNr.
                const int32_t ref = WorkRefNr;
                if (hbiDeleteRec() != 0)
                    PushCore(2, 0, ref, 4);
                LeaveSub(undo);
            } else {
                // Only now does the new record count as the one last read; CompareWorkSave and the
                // steps through an index build on this copy.
                SaveWorkBuffer();
            }
        }
    }
    const uint16_t end = EnterSub(0xA1);
    // Reached after failures too, since the lock taken above has to be released in any case.
    endChange(fbLocked, recLocked);
    LeaveSub(end);
    LeaveSub(prev);
}

// Undoes the first counted key changes of ChangePrim. It walks the indexes in the same order and
// skips equal keys in the same way, so if keys 1, 3 and 4 differ and 4 failed, counted is 2 and
// keys 1 and 3 go back. WorkBuffer and SaveBuffer must still be as they were during the change.
void IFDriverLow::changeKeysBack(uint16_t counted)
{
    const uint16_t prev = EnterSub(0xA8);
    uint16_t restored = 0;
    for (uint16_t i = 1; i <= NrOfKeys && restored < counted; ++i) {
        const IFDKeyStr w = BuildKey(WorkBuffer, i), s = BuildKey(SaveBuffer, i);
        if (w == s)
            continue;
        const int32_t before = MaxErrorClass;
        // The arguments are swapped compared with ChangePrim: the work key is now the one to
        // remove and the saved key the one to bring back.
        ChangeKeyPrim(i, WorkRefNr, w, s);
        // An earlier error may already stand, so the class is compared with its value before the
        // call. A new error of no higher class would not show there, hence the look at the core
        // status as well.
        if (MaxErrorClass != before || !isamEngine().IsamSuccess()) {
            Push(4, 24642, i, WorkRefNr, 1);
            LeaveSub(prev);
            return;
        }
        ++restored;
    }
    // Fewer differing keys than were changed means that the two buffers no longer show what was
    // done, so the undo is incomplete and is reported.
    if (restored < counted)
        Push(-1, 28690, 0, WorkRefNr, 2);
    LeaveSub(prev);
}

// Writes the edited work buffer over the current record. On a network it first reads the record
// again under lock and refuses the change if another station has altered it; then the changed keys
// are replaced, and the record is written last.
void IFDriverLow::ChangePrim()
{
    const uint16_t prev = EnterSub(0xAA);
    int32_t mark;
    std::memcpy(&mark, WorkBuffer, 4);
    if (WorkRefNr <= 0) {
        Push(-1, 28691, 0, 0, 1);
        LeaveSub(prev);
        return;
    }
    if (mark != 0) {
        Push(-1, 28692, 0, WorkRefNr, 2);
        LeaveSub(prev);
        return;
    }
    // Nothing was edited, so the call succeeds without a lock or a write.
    if (CompareWorkSave()) {
        LeaveSub(prev);
        return;
    }
    bool keyChange = false;
    for (uint16_t i = 1; i <= NrOfKeys && !keyChange; ++i)
        keyChange = KeyChanged(i);
    bool fbLocked = false;
    int32_t recLocked = 0;
    if (Net) {
        // The file block is locked only if indexes, variable-length data or relations are
        // involved; otherwise a lock on the one record is enough and other stations can go on
        // working in the file.
        LockFBAndRec(keyChange || VarRec || CheckRelations, fbLocked, WorkRefNr, recLocked);
        if (MaxErrorClass != 0) {
            endChange(fbLocked, recLocked);
            LeaveSub(prev);
            return;
        }
        const int32_t c = biGetRec(WorkRefNr);
        // Another station has deleted the record. The question is put only if this call holds its
        // own record lock and no outside lock exists, because the locks are released first: nobody
        // else should wait while the user decides.
        if (c != 0 && isamEngine().IsamErrorNr() == 12289 && !ExternLock && !ExternReadLock
            && recLocked > 0) {
            DepUnLockFBAndRec(fbLocked, recLocked);
            if (MaxErrorClass == 0) {
                if (askUser(IURecDeleted)) {
                    // The frame is closed before AddPrim opens its own. AddPrim also takes its own
                    // lock and stores the edited data as a new record under a new number.
                    LeaveSub(prev);
                    AddPrim();
                    return;
                }
                Push(-1, 12289, 0, WorkRefNr, 4);
            }
            LeaveSub(prev);
            return;
        }
        if (c != 0) {
            PushCore(3, 0, TempRefNr);
            endChange(fbLocked, recLocked);
            LeaveSub(prev);
            return;
        }
        // SaveBuffer holds the record as this station read it, the temporary buffer as it is
        // stored now. If they agree, nobody has changed it in the meantime and the edit may go
        // ahead.
        if (CompareSaveTemp()) {
            if (CompareWorkTemp()) {
                endChange(fbLocked, recLocked);
                LeaveSub(prev);
                return;
            }
        } else {
            // The change is refused either way; the flag decides only whether the driver's buffers
            // take over the state now stored.
            if (ActBuffersOnDataChange)
                CopyTempBuffer();
            Push(-1, 12309, 0, WorkRefNr, 5);
            endChange(fbLocked, recLocked);
            LeaveSub(prev);
            return;
        }
    }
    if (CheckRelations && !CheckRelationKeyExistance()) {
        endChange(fbLocked, recLocked);
        LeaveSub(prev);
        return;
    }
    // Number of keys replaced so far. Keys that did not change are not counted, and changeKeysBack
    // depends on that.
    uint16_t counted = 0;
    if (keyChange) {
        const uint16_t sub = EnterSub(0xA9);
        for (uint16_t i = 1; i <= NrOfKeys; ++i) {
            const IFDKeyStr oldKey = BuildKey(SaveBuffer, i), newKey = BuildKey(WorkBuffer, i);
            if (oldKey == newKey)
                continue;
            ChangeKeyPrim(i, WorkRefNr, oldKey, newKey);
            if (MaxErrorClass != 0) {
                // Whatever the failure, the keys already changed go back, so that the indexes
                // keep pointing at the record as it is stored; then the error stands again.
                const int32_t failed = MaxErrorClass;
                MaxErrorClass = 0;
                changeKeysBack(counted);
                MaxErrorClass = std::max(MaxErrorClass, failed);
                break;
            }
            ++counted;
        }
        LeaveSub(sub);
    }
    if (MaxErrorClass == 0) {
        // If the record cannot be written, the keys must go back, or the indexes would describe
        // data that was never stored.
        if (biPutRec() != 0) {
            PushCore(6, 0, WorkRefNr);
            changeKeysBack(counted);
        } else if (MaxErrorClass == 0) {
            // Must not happen earlier: changeKeysBack needs the old keys, which it builds from
            // SaveBuffer.
            SaveWorkBuffer();
        }
    }
    const uint16_t end = EnterSub(0xA7);
    endChange(fbLocked, recLocked);
    LeaveSub(end);
    LeaveSub(prev);
}

// Deletes the current record with its keys and then moves to the neighbour or end that Position
// asks for. The keys go first, and they are put back if a key or the record itself cannot be
// deleted.
void IFDriverLow::DeletePrim(IFDPositions Position)
{
    const uint16_t prev = EnterSub(0xBA);
    // The work buffer must still be the record as read and carry the same number, so that edits or
    // a half-finished new record cannot lead to the wrong record being deleted.
    if (!CompareWorkSave() || WorkRefNr != SaveRefNr) {
        Push(-1, 28752, 0, WorkRefNr, 1);
        LeaveSub(prev);
        return;
    }
    if (WorkRefNr <= 0) {
        Push(-1, 28694, 0, 0, 2);
        LeaveSub(prev);
        return;
    }
    bool fbLocked = false;
    int32_t recLocked = 0;
    // Releases the locks and closes both frames. Once locking has begun, each return has to go
    // through here.
    auto finish = [&] {
        const uint16_t end = EnterSub(0xB7);
        endChange(fbLocked, recLocked);
        LeaveSub(end);
        LeaveSub(prev);
    };
    if (Net) {
        // The file block is locked in each case, unlike in ChangePrim, because a delete touches
        // all the indexes.
        LockFBAndRec(true, fbLocked, WorkRefNr, recLocked);
        if (MaxErrorClass != 0)
            return finish();
        if (biGetRec(WorkRefNr) != 0) {
            // With 12289, the code ChangePrim treats as a deleted record, the work is already done
            // and no error is pushed.
            if (isamEngine().IsamErrorNr() != 12289)
                PushCore(3, 0, TempRefNr);
            return finish();
        }
        if (!CompareSaveTemp()) {
            Push(-1, 12309, 0, WorkRefNr, 4);
            return finish();
        }
    }
    if (CheckDepExOnDelete) {
        const int32_t before = MaxErrorClass;
        const bool dependent = DependentExistPrim() != nullptr;
        // A check that failed blocks the delete just as a dependent record does. The entry below
        // is added only if the check has not pushed a reason of its own.
        if (dependent || MaxErrorClass != before) {
            if (MaxErrorClass == before)
                Push(-1, 12353, 0, WorkRefNr, 5);
            return finish();
        }
    }
    const int32_t deleted = WorkRefNr;
    std::vector<uint16_t> taken; // keys this delete took out of their index
    const uint16_t keys = EnterSub(0xB8);
    for (uint16_t i = 1; i <= NrOfKeys; ++i) {
        if (hbiDeleteKey(i) != 0) {
            // The key was missing already. It is noted but not put in taken, so an undo does not
            // add an entry that was not there before.
            if (BiErrorClass() == 1) {
                ActiveDebugStack().PosErrorDelKey = true;
                isamEngine().IsamClearStatus();
                continue;
            }
            PushCore(1, i, WorkRefNr);
            break;
        }
        taken.push_back(i);
    }
    LeaveSub(keys);
    if (MaxErrorClass == 0) {
        const uint16_t rec = EnterSub(0xB9);
        if (hbiDeleteRec() == 0) {
            SaveRefNr = TempRefNr = -1;
        } else {
            PushCore(1, 0, deleted);
        }
        LeaveSub(rec);
    }
    if (MaxErrorClass != 0) {
        // The record is still there: the keys taken out go back in, so that it can still be
        // reached through every index, and it stays the current record.
        WorkRefNr = deleted;
        const uint16_t undo = EnterSub(0xB8);
        for (const uint16_t i : taken)
            if (hbiAddKey(i) != 0)
                PushCore(2, i, deleted, 4);
        LeaveSub(undo);
        return finish();
    }
    // The moves below start from these numbers: NextPrim and PrevPrim refuse a WorkRefNr of 0 or
    // less and use SaveRefNr. After record 7 is deleted in sequential order, the next one is
    // looked for from 8 on.
    WorkRefNr = SaveRefNr = deleted;
    const bool seq = ActiveKeyNr == 0;
    if (ActiveKeyNr > NrOfKeys) {
        // Sub-numbers for the error entry, indexed by the value of Position; the order must be
        // kept in step with the IFDPositions enumeration.
        const int32_t sub[] = { 0, 8, 9, 6, 7 };
        if (Position != IPNone)
            Push(-1, 28714, ActiveKeyNr, deleted, sub[Position]);
    } else {
        const uint16_t k = ActiveKeyNr;
        switch (Position) {
        case IPNone:
            break;
        case IPEOF:
            seq ? GetLastSequRecPrim() : LastRecPrim(k);
            break;
        case IPBOF:
            seq ? GetFirstSequRecPrim() : FirstRecPrim(k);
            break;
        case IPNextRec:
            seq ? GetNextSequRecPrim() : NextPrim(k);
            break;
        case IPPrevRec:
            seq ? GetPrevSequRecPrim() : PrevPrim(k);
            break;
        }
    }
    // Without a move, or after one that failed, no record is current: the deleted number must not
    // stay behind as a valid position.
    if (Position == IPNone || MaxErrorClass != 0)
        WorkRefNr = SaveRefNr = -1;
    // The locks are held until the move is over, so the neighbour is found and read before other
    // stations can change the file again.
    finish();
}

// ---- Counters ----------------------------------------------------------------------------

namespace {
// Runs one of the core's counting functions in its own frame. A failure gives -1, so that it
// cannot be mistaken for a true count of 0.
template <typename F> int32_t primCounter(IFDriverLow& d, uint16_t code, F f)
{
    const uint16_t prev = d.EnterSub(code);
    int32_t v = 0;
    if (f(v) != 0) {
        d.PushCore(1);
        v = -1;
    }
    d.LeaveSub(prev);
    return v;
}
} // namespace

int32_t IFDriverLow::UsedRecsPrim()
{
    return primCounter(*this, 0xC2, [&](int32_t& v) { return biUsedRecs(v); });
}

int32_t IFDriverLow::FreeRecsPrim()
{
    return primCounter(*this, 0xC3, [&](int32_t& v) { return biFreeRecs(v); });
}

int32_t IFDriverLow::FileLenPrim()
{
    return primCounter(*this, 0xCC, [&](int32_t& v) { return biFileLen(v); });
}

int32_t IFDriverLow::UsedKeysPrim(uint16_t KeyNr)
{
    return primCounter(*this, 0xDB, [&](int32_t& v) { return biUsedKeys(v, KeyNr); });
}
