/*
 * Keeps a page of rows over one index of a legacy ISAM file or a SQLite table. A page build
 * searches an anchor key, steps from it through the filter while keys stay in range, places the
 * hits in the rows of BSA (counted from 1) and then lets CompleteThisPage build the texts. The
 * steps continue from the position of the last search, so a search must come first. In a page
 * build 0 is success, 1 means nothing found, and higher codes end it. The H page calls keep the
 * result in StatusOK and, after a failure, rebuild the page first.
 */
#include "browse/TKBrowser.h"

#include "base/ToStrings.h"
#include "browse/EConstructorInvalid.h"
#include "browse/TKBrowserOwner.h"
#include "db/IsamSchnittstelle.h"
#include "db/TSqlConnection.h"
#include "db/TdbTreiber.h"
#include "isam/DebugStack.h"
#include "isam/IFDFileManager.h"
#include "isam/IFbiDriver.h"

#include <QThread>
#include <algorithm>
#include <cstring>

namespace {

// Stands behind the references of equal keys: a backward search with it lands on the last of them.
// sqlIndex does not take it for a real record.
constexpr int kbMaxRef = RowRec::NachAllen;

QByteArray kbBytes(const TKeyStr& k)
{
    // The length is limited to the key size before it is used, so a stray length field cannot
    // stretch the copy beyond KeyLaenge bytes.
    return QByteArray(reinterpret_cast<const char*>(k.s), std::clamp<int>(k.laenge, 0, RowRec::KeyLaenge));
}

// Byte-wise as short strings compare: a prefix sorts first.
int kbVergleich(const QByteArray& a, const QByteArray& b)
{
    // "AB" against "ABC": the two common bytes are equal, so the sizes decide with 2 - 3 = -1.
    const int n = int(std::min(a.size(), b.size()));
    const int c = std::memcmp(a.constData(), b.constData(), size_t(n));
    return c != 0 ? c : int(a.size()) - int(b.size());
}

QByteArray kbOben()
{
    // memcmp compares unsigned bytes, so a full key of 0xFF sorts at or behind any other key of
    // that length.
    return QByteArray(RowRec::KeyLaenge, char(0xFF));
}

// A row copied into a slot: a built row takes its text along, any other only its key.
void kbPutRow(RowRec& src, RowRec& dst)
{
    // The target of an unbuilt row keeps its old text on purpose: BuildBrowScreenRow compares the
    // new text with it, and only a difference counts as a change on the screen.
    if (src.RowBuilt) {
        if (src.Row == dst.Row)
            src.RowModified = false;
        dst = src;
    } else {
        dst.IKS = src.IKS;
        dst.Ref = src.Ref;
        dst.Status = src.Status;
    }
}

// Code of a key call the engine could not serve. The engine reports a missing key and either
// end of the index by their error numbers; to the page builds they are all "nothing (more)
// found", code 1, so that a page stops at the end of the index and a search that misses lands on
// the key beside it. Only a severe error, already reported by the table layer, is handed on by
// its class and ends the build.
int kbKeinSchluessel()
{
    return MaxErrorClass > 2 ? int(MaxErrorClass) : 1;
}

// Code of a failed record call: the engine's error class (a vanished or locked record is 1 or
// 2, which mark the row unreadable), not its error number.
int kbFehlerKlasse()
{
    // At least 1, because 0 would tell the caller that the failed call had worked.
    return std::max(1, int(MaxErrorClass)) & 0xFFFF;
}

// The answer of the driver while a row's record is read: locks are not asked about.
FuncUserYesNo kbGemerkteAntwort = nullptr;
bool kbLockAntwort(const QString& name, IFDUserMsgType typ)
{
    if (typ == IULockViolation || typ == IULockRec || typ == IULockFile)
        return false;
    // Other questions go to the answer function that BRGetRec saved before it installed this one;
    // without such a function the answer is no.
    return kbGemerkteAntwort ? kbGemerkteAntwort(name, typ) : false;
}

} // namespace

TKBrowser::TKBrowser(TdbTreiber* Drv, uint16_t NumberOfEltsPerRow, uint16_t NumberOfDSRows, uint16_t AKeyNr,
    const TKeyStr& LKey_, const TKeyStr& HKey_, bool SaveStat)
    : UsedDriver(Drv)
{
    // A closed ISAM file is opened here and a failure throws, so a finished object has an open
    // file. Read locks are used only when the driver reports network mode.
    if (Drv && Drv->IsamTreiber) {
        IFDriver* d = Drv->IsamTreiber;
        if (d->FileIsClosedPrim() && !isamRuf([&] { d->IFDOpenFile(); }))
            throw EConstructorInvalid(QStringLiteral("Datenbank kann nicht geöffnet werden!"));
        UseReadLock = d->IsNet();
    }
    AllocNrOfEltsPerRow = NumberOfEltsPerRow;
    // Must be set before EmptyBrowScreen, which runs up to this count. At least one row stays, so
    // row 1 is a valid slot even on an empty page.
    AllocNrOfDSRows = std::clamp<uint16_t>(NumberOfDSRows, 1, MaxRows);
    EmptyBrowScreen(1, true);
    DefNrOfDSRows = std::min<uint16_t>(20, AllocNrOfDSRows);
    KeyNr = AKeyNr;
    LowKey_ = LKey_;
    HighKey_ = HKey_;
    SaveStatus = SaveStat;
    FNrOfDSRows = AllocNrOfDSRows;
    NrOfEltsPerRow = AllocNrOfEltsPerRow;
    FCurDSRow = 1;
}

// Clears the rows from Start to the last allocated one, also those below the visible page. With
// EmptyRow false the texts stay, so that the next completion can compare them with the new ones
// and report a change only where the screen really differs.
void TKBrowser::EmptyBrowScreen(uint16_t Start, bool EmptyRow)
{
    for (int i = std::max<int>(Start, 1); i <= AllocNrOfDSRows; ++i) {
        if (EmptyRow)
            BSA[size_t(i)].ClearRowText();
        BSA[size_t(i)].ClearRowKey();
    }
}

// A row is filled when its Ref is not 0. On an empty page the result is one past the last row,
// while LastDSRow gives 0; callers test for exactly these values.
uint16_t TKBrowser::FirstDSRow() const
{
    for (uint16_t i = 1; i <= FNrOfDSRows; ++i)
        if (BSA[i].Ref != 0)
            return i;
    return uint16_t(FNrOfDSRows + 1);
}

uint16_t TKBrowser::LastDSRow() const
{
    for (uint16_t i = FNrOfDSRows; i >= 1; --i)
        if (BSA[i].Ref != 0)
            return i;
    return 0;
}

// 0 and numbers beyond the allocated rows both mean the largest possible page.
void TKBrowser::AdjustNrOfDSRows(uint16_t& NOR) const
{
    if (NOR == 0 || NOR > AllocNrOfDSRows)
        NOR = AllocNrOfDSRows;
}

void TKBrowser::SetNrOfDSRows(uint16_t NewValue)
{
    AdjustNrOfDSRows(NewValue);
    FNrOfDSRows = NewValue;
}

// With CheckLast the limit is the last filled row: row 9 on a page with 5 filled rows becomes 5,
// and on an empty page 1. Without it only the page size limits the row.
void TKBrowser::ClampDSRow(uint16_t& Row, bool CheckLast) const
{
    if (Row == 0) {
        Row = 1;
        return;
    }
    if (CheckLast) {
        const uint16_t l = LastDSRow();
        if (Row > l)
            Row = l == 0 ? 1 : l;
    }
    if (Row > FNrOfDSRows)
        Row = FNrOfDSRows;
}

void TKBrowser::SetCurDSRow(uint16_t NewValue)
{
    ClampDSRow(NewValue, true);
    FCurDSRow = NewValue;
}

// An empty key, like the reference 0 of GetCurrentDatRef_, says that the current row lies below
// the last filled one, as on an empty page.
QByteArray TKBrowser::GetCurrentKeyStr() const
{
    if (FCurDSRow == 0 || FCurDSRow > LastDSRow())
        return QByteArray();
    return BSA[FCurDSRow].IKS;
}

int32_t TKBrowser::GetCurrentDatRef_() const
{
    if (FCurDSRow == 0 || FCurDSRow > LastDSRow())
        return 0;
    return BSA[FCurDSRow].Ref;
}

bool TKBrowser::istSQLite() const
{
    return UsedDriver && UsedDriver->SqLiteTreiber;
}

// Each bound is compared with only as many bytes of the key as the bound has. With "DL1" as low
// and high key, "DL1ABC" is in range, since its first three bytes equal both; empty bounds let
// every key through.
bool TKBrowser::KeyInRange(const QByteArray& Key) const
{
    QByteArray L = kbBytes(LowKey_);
    const QByteArray H = kbBytes(HighKey_);
    QByteArray K = Key;
    // A compound SQLite key compares with the low key only up to its first part.
    if (istSQLite() && K.contains(',')) {
        if (L.contains(','))
            L = L.left(L.indexOf(','));
        K = K.left(K.indexOf(','));
        // Padding and cutting give both sides the same length: for the low key "DL1,5" the key
        // "DL1ABC,7" shrinks to "DL1" and is not below it, while "DL,7" becomes "DL " and is.
        K = K.leftJustified(L.size(), ' ', true);
    }
    return kbVergleich(K.left(L.size()), L) >= 0 && kbVergleich(K.left(H.size()), H) <= 0;
}

// Moves a key outside the range to the nearer bound, so that a page can be anchored there. A key
// in range stays as it is.
void TKBrowser::ClampKeyToRange(QByteArray& K, int32_t& Ref) const
{
    if (KeyInRange(K))
        return;
    const QByteArray L = kbBytes(LowKey_);
    if (kbVergleich(K.left(L.size()), L) < 0) {
        // Reference 0 sorts before the records of the low key, so a forward search starts with the
        // first of them.
        K = L;
        Ref = 0;
    } else {
        // Filled up with 0xFF the high key sorts behind the longer keys that begin with it, which
        // still belong to the range; a backward search then finds the last of them.
        K = kbBytes(HighKey_).leftJustified(RowRec::KeyLaenge, char(0xFF), true);
        Ref = kbMaxRef;
    }
}

bool TKBrowser::BREngineIdle()
{
    return !IFDFunctionActive();
}

// ---------------------------------------------------------------------------------------------
// The key walk of the table

namespace {

// Keys of a SQLite table are their columns joined by ", "; a part that is a whole number on
// both sides compares as a number, as SQLite orders an INTEGER column.
int kbSchluesselVergleich(const QByteArray& a, const QByteArray& b, bool ohneFall)
{
    // Compares part by part; the first part that differs decides, and if none does, the key with
    // fewer parts comes first. "DL1, 9" sorts before "DL1, 10" because 9 and 10 compare as
    // numbers, while byte by byte the order would be the reverse.
    const QList<QByteArray> ta = (ohneFall ? a.toUpper() : a).split(',');
    const QList<QByteArray> tb = (ohneFall ? b.toUpper() : b).split(',');
    for (qsizetype i = 0; i < std::min(ta.size(), tb.size()); ++i) {
        bool oka = false;
        bool okb = false;
        const qlonglong na = ta.at(i).trimmed().toLongLong(&oka);
        const qlonglong nb = tb.at(i).trimmed().toLongLong(&okb);
        if (oka && okb) {
            if (na != nb)
                return na < nb ? -1 : 1;
            continue;
        }
        const int c = kbVergleich(ta.at(i), tb.at(i));
        if (c != 0)
            return c;
    }
    return int(ta.size()) - int(tb.size());
}

} // namespace

// Reads the whole key list of the table into memory, since searches and steps on SQLite work on
// this list. It is kept until the connection's change value or the key number differs from the one
// it was read with.
void TKBrowser::sqlSchluesselLaden()
{
    TSqLiteDriver* s = UsedDriver ? UsedDriver->SqLiteTreiber : nullptr;
    if (!s)
        return;
    const qint64 stand = s->getConnection() ? s->getConnection()->aenderungen() : 0;
    if (stand == sqlStand && sqlKeyNr == KeyNr)
        return;
    sqlSchluessel.clear();
    // The old position means nothing in a new list. With -1 a step finds nothing until a search
    // has set the position again.
    sqlPos = -1;
    if (s->Erste(KeyNr, false, false)) {
        do
            sqlSchluessel.push_back({ s->BuildKeyWithNumber(KeyNr).left(RowRec::KeyLaenge).toLatin1(),
                int32_t(s->GetWorkRefNr()) });
        while (s->NaechsteSQL());
    }
    // The rows come in the table's own order; a text column may sort without case. The order
    // that the keys follow is the one searches use.
    sqlOhneFall = false;
    // One pair in falling order is enough: "a" before "B" contradicts the byte order, where 'a' is
    // 97 and 'B' 66, so from then on the keys are compared in upper case.
    for (size_t i = 1; i < sqlSchluessel.size() && !sqlOhneFall; ++i)
        sqlOhneFall = kbSchluesselVergleich(sqlSchluessel[i - 1].key, sqlSchluessel[i].key, false) > 0;
    // Equal keys follow their references, so the order does not change from one read to the next.
    std::stable_sort(
        sqlSchluessel.begin(), sqlSchluessel.end(), [this](const Schluessel& a, const Schluessel& b) {
            const int c = kbSchluesselVergleich(a.key, b.key, sqlOhneFall);
            return c != 0 ? c < 0 : a.ref < b.ref;
        });
    sqlStand = stand;
    sqlKeyNr = KeyNr;
}

// Looks up a key in the list: NFSD 0 wants it exactly, above 0 takes the first entry at or after
// it, below 0 the last one at or before it. The result is an index, or -1 when there is none. The
// scans rely on the list being sorted by key and then by reference.
int TKBrowser::sqlIndex(const QByteArray& Key, int32_t Ref, int NFSD) const
{
    const int n = int(sqlSchluessel.size());
    // The record itself, when its key is still the one asked for.
    if (Ref > 0 && Ref < kbMaxRef)
        for (int i = 0; i < n; ++i)
            if (sqlSchluessel[size_t(i)].ref == Ref && sqlSchluessel[size_t(i)].key == Key)
                return i;
    // The reference breaks the tie between equal keys. If a key has the records 3 and 7, a forward
    // search with reference 0 stops at 3, and a backward search with kbMaxRef stops at 7.
    auto vergleich = [&](int i) {
        const int c = kbSchluesselVergleich(sqlSchluessel[size_t(i)].key, Key, sqlOhneFall);
        if (c != 0)
            return c;
        const int32_t r = sqlSchluessel[size_t(i)].ref;
        return r == Ref ? 0 : (r < Ref ? -1 : 1);
    };
    // Only a call without a reference may take the first entry with this key. A given reference
    // that did not match above means the record is gone or its key has changed, and the caller has
    // to search for a neighbour.
    if (NFSD == 0) {
        for (int i = 0; i < n && Ref <= 0; ++i)
            if (sqlSchluessel[size_t(i)].key == Key)
                return i;
        return -1;
    }
    if (NFSD > 0) {
        for (int i = 0; i < n; ++i)
            if (vergleich(i) >= 0)
                return i;
        return -1;
    }
    for (int i = n - 1; i >= 0; --i)
        if (vergleich(i) <= 0)
            return i;
    return -1;
}

// Searches a key without filter or range check and puts the key and reference found into RR; on
// failure RR stays as it was. The search also sets the place from which drvSchritt goes on.
int TKBrowser::drvFindKeyAndRef(RowRec& RR, int NFSD)
{
    if (!UsedDriver)
        return 1;
    if (IFDriver* d = UsedDriver->IsamTreiber) {
        // The engine works on copies, so a failed call cannot leave half a result in RR.
        int32_t ref = RR.Ref;
        QByteArray k = RR.IKS.left(RowRec::KeyLaenge);
        if (!isamRuf([&] { d->IFDFindKeyandRef(KeyNr, ref, k, NFSD); }))
            return kbKeinSchluessel();
        RR.Ref = ref;
        RR.IKS = k.left(RowRec::KeyLaenge);
        return 0;
    }
    if (!UsedDriver->SqLiteTreiber)
        return 1;
    sqlSchluesselLaden();
    const int i = sqlIndex(RR.IKS, RR.Ref, NFSD);
    if (i < 0)
        return 1;
    sqlPos = i;
    RR.IKS = sqlSchluessel[size_t(i)].key;
    RR.Ref = sqlSchluessel[size_t(i)].ref;
    return 0;
}

// Goes one key forward or back. On SQLite the step starts at sqlPos and not at the key in RR, and
// it does not reload the list, so a walk stays on the list its search has used.
int TKBrowser::drvSchritt(RowRec& RR, int richtung)
{
    if (!UsedDriver)
        return 1;
    if (IFDriver* d = UsedDriver->IsamTreiber) {
        int32_t ref = RR.Ref;
        QByteArray k = RR.IKS.left(RowRec::KeyLaenge);
        const bool ok = isamRuf([&] {
            if (richtung > 0)
                d->IFDNextKey(KeyNr, ref, k);
            else
                d->IFDPrevKey(KeyNr, ref, k);
        });
        if (!ok)
            return kbKeinSchluessel();
        RR.Ref = ref;
        RR.IKS = k.left(RowRec::KeyLaenge);
        return 0;
    }
    const int neu = sqlPos + (richtung > 0 ? 1 : -1);
    // At either end sqlPos stays where it is, so a step in the other direction is still possible.
    if (sqlPos < 0 || neu < 0 || neu >= int(sqlSchluessel.size()))
        return 1;
    sqlPos = neu;
    RR.IKS = sqlSchluessel[size_t(sqlPos)].key;
    RR.Ref = sqlSchluessel[size_t(sqlPos)].ref;
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Read locks of a legacy file in network mode

bool TKBrowser::BRFileBlockLocked() const
{
    IFDriver* d = UsedDriver ? UsedDriver->IsamTreiber : nullptr;
    return d && !d->FileIsClosedPrim() && (d->IsReadLocked() || d->IsLocked());
}

int TKBrowser::BRDoReadLock()
{
    // Without an ISAM driver there is nothing to lock, and 0 lets the caller go on as if the lock
    // were held.
    IFDriver* d = UsedDriver ? UsedDriver->IsamTreiber : nullptr;
    if (!d)
        return 0;
    return isamRuf([&] { d->IFDReadLockFileBlock(); }) ? 0 : kbFehlerKlasse();
}

int TKBrowser::BRDoUnLock()
{
    IFDriver* d = UsedDriver ? UsedDriver->IsamTreiber : nullptr;
    if (!d)
        return 0;
    return isamRuf([&] { d->IFDUnLockFileBlock(); }) ? 0 : kbFehlerKlasse();
}

void TKBrowser::BRSetReadLockUsage(bool& UseRL)
{
    // The caller gets the former setting back in its own variable; a second call with the same
    // variable restores it.
    std::swap(UseReadLock, UseRL);
}

int TKBrowser::BRBeginReadLock()
{
    ReadLockOpersCount = 0;
    // A lock that is already held is only counted, so frames can be nested. The outer frame locks,
    // an inner one raises the count to 1, its end lowers it to 0, and only the end of the outer
    // frame unlocks.
    if (BRFileBlockLocked()) {
        ++NoReadLockCount;
        return 0;
    }
    return BRDoReadLock();
}

int TKBrowser::BREndReadLock()
{
    if (NoReadLockCount == 0)
        return BRDoUnLock();
    --NoReadLockCount;
    return 0;
}

// Runs a build under a read lock when locks are in use. If the lock cannot be had, the build does
// not run and the lock's code is returned. An error of the build takes precedence over one from
// unlocking.
template <typename F> int TKBrowser::imLockRahmen(F&& bau)
{
    if (!UseReadLock)
        return bau();
    if (const int r = BRBeginReadLock())
        return r;
    const int b = bau();
    // The lock goes also when the build failed.
    const int e = BREndReadLock();
    return b != 0 ? b : e;
}

// ---------------------------------------------------------------------------------------------
// Record level

int TKBrowser::BRFilterStep(TKBrowserOwner* Owner, RowRec& RR, bool& UseIt)
{
    // Cleared before the filter runs, so that the flag, if set afterwards, belongs to this key: a
    // filter may already build the text, and kbPutRow then takes it along.
    RR.RowBuilt = false;
    UseIt = true;
    if (Owner)
        if (const int r = Owner->PerformFilter(RR, UseIt))
            return r;
    if (++ReadLockOpersCount < 64)
        return 0;
    ReadLockOpersCount = 0;
    int r = 0;
    // Other stations get the file for a moment after every 64 key operations.
    if (UseReadLock && BRFileBlockLocked()) {
        r = BRDoUnLock();
        if (r == 0) {
            QThread::msleep(50);
            r = BRDoReadLock();
        }
    }
    return r;
}

// Searches a key that also passes the filter. A rejected hit is followed by a walk in the
// direction of the search; an exact search has no direction and gives 1. The range is not checked
// here, so the page builds call KeyInRange on the result.
int TKBrowser::BRFindKeyAndRef(TKBrowserOwner* Owner, RowRec& RR, int NFSD)
{
    int r = drvFindKeyAndRef(RR, NFSD);
    if (r != 0)
        return r;
    bool UseIt = true;
    r = BRFilterStep(Owner, RR, UseIt);
    if (r != 0 || UseIt)
        return r;
    if (NFSD < 0)
        return BRPrevKey(Owner, RR);
    if (NFSD == 0)
        return 1;
    return BRNextKey(Owner, RR);
}

// A key beyond the range ends the walk without a filter call: the caller stops there, and a
// filtered list does not read the rest of the index.
int TKBrowser::BRSchritt(TKBrowserOwner* Owner, RowRec& RR, int richtung)
{
    while (true) {
        int r = drvSchritt(RR, richtung);
        // Code 0 therefore also comes with a key beyond the range; callers must test KeyInRange
        // before they use RR.
        if (r != 0 || !KeyInRange(RR.IKS))
            return r;
        bool UseIt = true;
        r = BRFilterStep(Owner, RR, UseIt);
        if (r != 0 || UseIt)
            return r;
    }
}

int TKBrowser::BRNextKey(TKBrowserOwner* Owner, RowRec& RR)
{
    return BRSchritt(Owner, RR, 1);
}

int TKBrowser::BRPrevKey(TKBrowserOwner* Owner, RowRec& RR)
{
    return BRSchritt(Owner, RR, -1);
}

// Reads the record of a row. With AskUser false the driver's retry count, answer function and wait
// time are replaced for this one read and put back afterwards, whatever the read returned.
int TKBrowser::BRGetRec(RowRec& RR, bool AskUser, bool ReadFull)
{
    Q_UNUSED(ReadFull);
    if (!UsedDriver)
        return 1;
    IFDriver* d = UsedDriver->IsamTreiber;
    if (!d)
        return UsedDriver->trFindByRef(RR.Ref) ? 0 : 1;
    uint16_t retries = 0;
    FuncUserYesNo antwort = nullptr;
    const int32_t warte = LockWaitBase;
    if (!AskUser) {
        // A locked record costs a few quick retries, never a question during page building.
        if (!isamRuf([&] { d->IFDGetLockRetries(retries, antwort); }))
            return kbFehlerKlasse();
        // The driver's own function must be saved before kbLockAntwort takes its place, since
        // kbLockAntwort passes on to it all questions that are not about locks.
        kbGemerkteAntwort = antwort;
        LockWaitBase = DelayTimeOnGetRec;
        isamRuf([&] { d->IFDSetLockRetries(RetriesOnGetRec, kbLockAntwort); });
    }
    int code = isamRuf([&] { d->IFDGetRecByRefNr(RR.Ref); }) ? 0 : kbFehlerKlasse();
    if (!AskUser) {
        LockWaitBase = warte;
        // A failure to restore the settings is reported only when the read itself went well, so
        // the first error is the one that is returned.
        if (!isamRuf([&] { d->IFDSetLockRetries(retries, antwort); }) && code == 0)
            code = kbFehlerKlasse();
    }
    return code;
}

// Has the owner build the text and notes whether it differs from the one before. Code 1, an
// unreadable record, still updates RowModified because the row may now show an error text, but
// only code 0 marks the row as built.
int TKBrowser::BuildBrowScreenRow(TKBrowserOwner* Owner, RowRec& RR)
{
    const QByteArray alt = RR.Row;
    const int r = Owner ? Owner->BuildRow(RR) : 0;
    if (r <= 1)
        RR.RowModified = RR.Row != alt;
    if (r == 0)
        RR.RowBuilt = true;
    return r;
}

// Tells whether the text on the page still agrees with the record as it is now. The text is built
// in a copy, so the row on the page keeps its own; Match stays false when reading or building
// fails.
int TKBrowser::GetRowMatchingRec(TKBrowserOwner* Owner, RowRec& RR, bool AskUser, bool ReadFull, bool& Match)
{
    Match = false;
    auto locate = [this] {
        if (UsedDriver && UsedDriver->SqLiteTreiber)
            UsedDriver->SqLiteTreiber->Locatestattselect = true;
    };
    locate();
    int r = BRGetRec(RR, AskUser, ReadFull);
    if (r != 0)
        return r;
    RowRec kopie = RR;
    locate();
    r = Owner ? Owner->BuildRow(kopie) : 0;
    if (r == 0)
        Match = kopie.Row == RR.Row;
    return r;
}

void TKBrowser::GetBrowScreenState(BrowScreenState& BST) const
{
    BST.STCurDSRow = FCurDSRow;
    BST.STNrOfDSRows = FNrOfDSRows;
    BST.STLastDSRow = LastDSRow();
}

// Compares only the three row numbers. Other records in the same number of rows do not count as a
// change here; the Changed result of the builds reports those.
bool TKBrowser::BrowScreenStateChanged(const BrowScreenState& BST) const
{
    return BST.STCurDSRow != FCurDSRow || BST.STNrOfDSRows != FNrOfDSRows || BST.STLastDSRow != LastDSRow();
}

// ---------------------------------------------------------------------------------------------
// Completion: the texts of the rows that need one

int TKBrowser::CompleteThisPage(TKBrowserOwner* Owner, bool& Changed, uint16_t StartDSRow, uint16_t EndDSRow)
{
    // When this hook refuses, the method ends before any row is touched, and PostCompletePage is
    // not called either.
    if (Owner)
        if (const int r = Owner->PreCompletePage())
            return r;
    IFDriver* isam = UsedDriver ? UsedDriver->IsamTreiber : nullptr;
    if (SaveStatus && isam)
        isamRuf([&] { isam->IFDSaveDriverStatus(KeyNr, SaveRecord); });
    // The end may be 0, as when BuildPrevPage moved nothing; the loop then does not run and
    // Changed becomes false.
    EndDSRow = std::min(EndDSRow, AllocNrOfDSRows);
    StartDSRow = std::min(StartDSRow, AllocNrOfDSRows);
    auto locate = [this] {
        if (UsedDriver && UsedDriver->SqLiteTreiber)
            UsedDriver->SqLiteTreiber->Locatestattselect = true;
    };
    auto pass = [&]() -> int {
        // Reset only once the lock is held. If the lock fails, the true set by the page build
        // stays.
        Changed = false;
        for (int i = std::max<int>(StartDSRow, 1); i <= EndDSRow; ++i) {
            RowRec& row = BSA[size_t(i)];
            if (row.Ref <= 0) {
                // A row without a record but with text is left over from the page before; removing
                // its text is a change the screen has to show.
                if (!row.Row.isEmpty()) {
                    row.ClearRowText();
                    row.ClearRowKey();
                    Changed = true;
                }
                continue;
            }
            if (!row.RowBuilt) {
                // Rows with a status of -10 or below are not read; their text is built without a
                // record call.
                if (row.Status > -10) {
                    locate();
                    const int g = BRGetRec(row, false, false);
                    // Classes 1 and 2 concern only this record: the row gets status -1 and a text
                    // all the same. Above that the pass ends.
                    if (g > 2)
                        return g;
                    row.Status = g == 0 ? 0 : -1;
                }
                locate();
                // An unreadable row gets its error text and the pass goes on: the rows after
                // it must not keep the texts of records no longer beside them.
                const int b = BuildBrowScreenRow(Owner, row);
                if (b > 1)
                    return b;
            }
            // Cleared after use, so that the next completion reads the record again instead of
            // trusting a text built earlier.
            row.RowBuilt = false;
            Changed = Changed || row.RowModified;
        }
        for (int i = 1; i <= AllocNrOfDSRows; ++i)
            BSA[size_t(i)].RowModified = false;
        return 0;
    };
    const int r = imLockRahmen(pass);
    if (SaveStatus && isam)
        isamRuf([&] { isam->IFDRestoreDriverStatus(SaveRecord, ISNoAlternativ); });
    // The hook closes what PreCompletePage opened, after every completion.
    if (Owner)
        Owner->PostCompletePage();
    return r;
}

// ---------------------------------------------------------------------------------------------
// Placing rows

void TKBrowser::AppendRow(const RowRec& RR)
{
    // A copy, because kbPutRow may change the RowModified flag of its source.
    RowRec src = RR;
    const uint16_t l = LastDSRow();
    if (l < FNrOfDSRows) {
        kbPutRow(src, BSA[size_t(l) + 1]);
        return;
    }
    // On a full page the rows move up by one and the first one drops out. As whole rows are
    // copied, the texts move with their records.
    for (int i = 1; i < FNrOfDSRows; ++i)
        BSA[size_t(i)] = BSA[size_t(i) + 1];
    BSA[FNrOfDSRows] = src;
}

// The counterpart of AppendRow: fills the free row above the first one, or moves the rows down
// when row 1 is taken, which pushes out whatever the last row holds. On an empty page it starts
// with the last row.
void TKBrowser::InsertRowBefore(const RowRec& RR)
{
    RowRec src = RR;
    const uint16_t f = FirstDSRow();
    if (f > 1 && f <= FNrOfDSRows + 1) {
        kbPutRow(src, BSA[size_t(f) - 1]);
        return;
    }
    for (int i = FNrOfDSRows; i > 1; --i)
        BSA[size_t(i)] = BSA[size_t(i) - 1];
    BSA[1] = src;
}

// Moves the filled block up to row 1. With five rows and rows 3 to 5 filled, these become rows 1
// to 3 and the keys from row 4 on are cleared. Their texts stay until the completion removes them.
void TKBrowser::Kompaktiere()
{
    const uint16_t f = FirstDSRow();
    if (f <= 1 || f > FNrOfDSRows)
        return;
    const uint16_t l = LastDSRow();
    for (int j = 0; j <= l - f; ++j)
        BSA[size_t(1 + j)] = BSA[size_t(f + j)];
    EmptyBrowScreen(uint16_t(l - f + 2), false);
}

// ---------------------------------------------------------------------------------------------
// Page builds

int TKBrowser::BuildFirstPage(TKBrowserOwner* Owner, bool& Changed)
{
    Changed = true;
    int r = imLockRahmen([&]() -> int {
        EmptyBrowScreen(1, false);
        FCurDSRow = 1;
        RowRec RR;
        // The low key with no reference makes the search start at the first record of the range.
        RR.IKS = kbBytes(LowKey_);
        int r = BRFindKeyAndRef(Owner, RR, 1);
        if (r != 0)
            return r;
        if (!KeyInRange(RR.IKS)) {
            EmptyBrowScreen(1, true);
            return 1;
        }
        uint16_t i = 1;
        while (i <= FNrOfDSRows && r == 0 && KeyInRange(RR.IKS)) {
            kbPutRow(RR, BSA[i]);
            RR.ClearRowText();
            ++i;
            // No further key is fetched once the page is full, since with a filter that one step
            // could read many keys.
            if (i <= FNrOfDSRows) {
                r = BRNextKey(Owner, RR);
                if (r > 1)
                    return r;
            }
        }
        EmptyBrowScreen(i, true);
        return 0;
    });
    // The completion runs after the frame of the walk is closed and takes a lock frame of its own.
    if (r == 0)
        r = CompleteThisPage(Owner, Changed, 1, FNrOfDSRows);
    return r;
}

int TKBrowser::BuildLastPage(TKBrowserOwner* Owner, bool& Changed)
{
    Changed = true;
    int r = imLockRahmen([&]() -> int {
        // The walk starts in the row that was last before. With five rows and a last row of 3, the
        // hits go to rows 3, 2 and 1, and two more move the block down until all five are filled.
        uint16_t d = LastDSRow();
        if (d == 0)
            d = 1;
        EmptyBrowScreen(1, false);
        RowRec RR;
        RR.IKS = kbBytes(HighKey_).leftJustified(RowRec::KeyLaenge, char(0xFF), true);
        RR.Ref = kbMaxRef;
        int r = BRFindKeyAndRef(Owner, RR, -1);
        if (r != 0)
            return r;
        if (!KeyInRange(RR.IKS)) {
            EmptyBrowScreen(1, true);
            return 1;
        }
        kbPutRow(RR, BSA[d]);
        for (int n = 1; n < FNrOfDSRows; ++n) {
            RR.ClearRowText();
            r = BRPrevKey(Owner, RR);
            if (r > 1)
                return r;
            if (r != 0 || !KeyInRange(RR.IKS))
                break;
            InsertRowBefore(RR);
        }
        Kompaktiere();
        EmptyBrowScreen(uint16_t(LastDSRow() + 1), false);
        // Must follow the placing of the rows, as SetCurDSRow limits the row to the last filled
        // one.
        SetCurDSRow(LastDSRow());
        return 0;
    });
    if (r == 0)
        r = CompleteThisPage(Owner, Changed, 1, FNrOfDSRows);
    return r;
}

// Appends up to Nr rows below the last one; a full page scrolls. Moved tells how many came. Fewer
// than Nr, even none, is no error but the end of the range; code 1 is given for an empty page,
// which has no row to start from.
int TKBrowser::BuildNextPage(TKBrowserOwner* Owner, uint16_t Nr, uint16_t& Moved, bool CompletePage,
    uint16_t ModifyCurDSRow, bool& Changed)
{
    Changed = true;
    Moved = 0;
    int r = imLockRahmen([&]() -> int {
        const uint16_t l = LastDSRow();
        if (l == 0)
            return 1;
        RowRec RR = BSA[l];
        RR.ClearRowText();
        RR.Status = 0;
        // This exact search is needed although the row is known: it sets the position from which
        // the following step goes on.
        int r = BRFindKeyAndRef(Owner, RR, 0);
        if (r > 1)
            return r;
        if (r == 0) {
            r = BRNextKey(Owner, RR);
        } else {
            // The last row's record is gone: the first key after it comes next.
            RR = BSA[l];
            RR.ClearRowText();
            r = BRFindKeyAndRef(Owner, RR, 1);
        }
        if (r > 1)
            return r;
        while (Moved < Nr && r == 0 && KeyInRange(RR.IKS)) {
            AppendRow(RR);
            RR.ClearRowText();
            ++Moved;
            if (Moved < Nr) {
                r = BRNextKey(Owner, RR);
                if (r > 1)
                    return r;
            }
        }
        // With nothing left to scroll, the current row goes to the end of the page. In all other
        // cases its number stays, so after scrolling it points to another record.
        if (ModifyCurDSRow == 1 && Moved == 0)
            FCurDSRow = std::max<uint16_t>(1, LastDSRow());
        EmptyBrowScreen(uint16_t(LastDSRow() + 1), true);
        return 0;
    });
    if (r == 0 && CompletePage) {
        const uint16_t l = LastDSRow();
        // Only the new rows need a text: with 20 rows filled and 3 moved, the completion starts at
        // row 18.
        const uint16_t s = Moved <= l ? uint16_t(l - Moved + 1) : 1;
        r = CompleteThisPage(Owner, Changed, s, FNrOfDSRows);
    }
    return r;
}

// Inserts up to Nr rows above the first one, the mirror image of BuildNextPage; at the start of
// the range and with ModifyCurDSRow 1 the current row becomes row 1.
int TKBrowser::BuildPrevPage(TKBrowserOwner* Owner, uint16_t Nr, uint16_t& Moved, bool CompletePage,
    uint16_t ModifyCurDSRow, bool& Changed)
{
    Changed = true;
    Moved = 0;
    int r = imLockRahmen([&]() -> int {
        const uint16_t f = FirstDSRow();
        if (f > FNrOfDSRows)
            return 1;
        RowRec RR = BSA[f];
        RR.ClearRowText();
        RR.Status = 0;
        int r = BRFindKeyAndRef(Owner, RR, -1);
        // The search landed on the row itself; a missing row already gave its predecessor.
        if (r == 0 && RR.Ref == BSA[f].Ref && RR.IKS == BSA[f].IKS)
            r = BRPrevKey(Owner, RR);
        if (r > 1)
            return r;
        while (Moved < Nr && r == 0 && KeyInRange(RR.IKS)) {
            InsertRowBefore(RR);
            RR.ClearRowText();
            ++Moved;
            if (Moved < Nr) {
                r = BRPrevKey(Owner, RR);
                if (r > 1)
                    return r;
            }
        }
        if (ModifyCurDSRow == 1 && Moved == 0)
            FCurDSRow = 1;
        return 0;
    });
    if (r == 0 && CompletePage)
        r = CompleteThisPage(Owner, Changed, 1, Moved);
    return r;
}

// Rebuilds the page around the current record and keeps it in its row where possible. The anchor
// is the record itself, else the next key in range, else the one before; with none of them the
// page is emptied and the code is 1. The rows below the anchor are filled first, then those above.
int TKBrowser::BuildThisPage(TKBrowserOwner* Owner, bool& Changed)
{
    Changed = true;
    const uint16_t c = std::clamp<uint16_t>(FCurDSRow, 1, FNrOfDSRows);
    // Must be taken before the keys are cleared, as it is the anchor for all three searches.
    const RowRec alt = BSA[c];
    EmptyBrowScreen(1, false);
    RowRec RR = alt;
    RR.Status = 0;
    int r = BRFindKeyAndRef(Owner, RR, 0);
    if (r > 1)
        return r;
    // A record outside the range is no anchor: the list must not show it.
    if (r == 0 && !KeyInRange(RR.IKS))
        r = 1;
    if (r == 1) {
        RR = alt;
        RR.Status = 0;
        r = BRFindKeyAndRef(Owner, RR, 1);
        if (r > 1)
            return r;
        if (r != 0 || !KeyInRange(RR.IKS)) {
            RR = alt;
            RR.Status = 0;
            r = BRFindKeyAndRef(Owner, RR, -1);
            if (r > 1)
                return r;
            if (r != 0 || !KeyInRange(RR.IKS)) {
                EmptyBrowScreen(1, true);
                FCurDSRow = 1;
                return 1;
            }
        }
    }
    BSA[c] = RR;
    bool ch = false;
    uint16_t unten = 0;
    if (c < FNrOfDSRows) {
        // Built without completion, like the other calls here, so that the texts are made once at
        // the end for the final places.
        r = BuildNextPage(Owner, uint16_t(FNrOfDSRows - c), unten, false, 0, ch);
        if (r > 1)
            return r;
    }
    const bool voll = c + unten == FNrOfDSRows;
    uint16_t cur = c;
    if (!voll || c != 1) {
        uint16_t oben = 0;
        // Rows missing below are made up for above. With ten rows, the anchor in row 4 and only 2
        // rows below it, 7 are asked for above; if all come, the anchor ends in row 8, which is
        // oben + 1.
        r = BuildPrevPage(Owner, uint16_t(FNrOfDSRows - unten - 1), oben, false, 0, ch);
        if (r > 1)
            return r;
        cur = uint16_t(oben + 1);
        // Fewer records above than free rows: the rows at the top are filled from below.
        if (voll && FirstDSRow() > 1) {
            uint16_t mehr = 0;
            r = BuildNextPage(Owner, uint16_t(FirstDSRow() - 1), mehr, false, 0, ch);
            if (r > 1)
                return r;
        }
    }
    Kompaktiere();
    if (BSA[1].Ref != 0)
        EmptyBrowScreen(uint16_t(LastDSRow() + 1), false);
    FCurDSRow = std::clamp<uint16_t>(cur, 1, std::max<uint16_t>(1, LastDSRow()));
    return CompleteThisPage(Owner, Changed, 1, FNrOfDSRows);
}

// Enlarges the page and fills the new rows from below first, then from above. A size beyond the
// allocated rows is ignored with code 0.
int TKBrowser::ExpandPage(TKBrowserOwner* Owner, uint16_t N)
{
    if (N > AllocNrOfDSRows)
        return 0;
    SetNrOfDSRows(N);
    const uint16_t frei = uint16_t(FNrOfDSRows - LastDSRow());
    if (frei == 0)
        return 0;
    bool ch = false;
    uint16_t moved = 0;
    int r = BuildNextPage(Owner, frei, moved, true, 0, ch);
    if (r != 0 || moved >= frei)
        return r;
    uint16_t oben = 0;
    r = BuildPrevPage(Owner, uint16_t(frei - moved), oben, true, 0, ch);
    // Rows inserted above push the current record down: from row 4 with 3 new rows to row 7.
    if (r == 0)
        FCurDSRow = uint16_t(FCurDSRow + oben);
    return r;
}

void TKBrowser::ShrinkPage(uint16_t N)
{
    if (N == 0)
        return;
    // With the current record in row 9 and a new size of 6 the shift is 3: old rows 4 to 9 become
    // rows 1 to 6, and what was swapped below them is cleared at the end.
    const uint16_t shift = N < FCurDSRow ? uint16_t(FCurDSRow - N) : 0;
    SetNrOfDSRows(N);
    if (shift > 0) {
        // The current record stays visible, as the new last row.
        FCurDSRow = uint16_t(FCurDSRow - shift);
        for (int i = 1; i <= N && i + shift <= MaxRows; ++i)
            std::swap(BSA[size_t(i)], BSA[size_t(i + shift)]);
    }
    EmptyBrowScreen(uint16_t(N + 1), true);
}

// ---------------------------------------------------------------------------------------------
// The H layer

void TKBrowser::SetStatus(int code)
{
    OtherAction = false;
    StatusOK = code == 0;
}

void TKBrowser::HBuildFirstPage(TKBrowserOwner* Owner, bool& Changed)
{
    SetStatus(BuildFirstPage(Owner, Changed));
}

void TKBrowser::HBuildLastPage(TKBrowserOwner* Owner, bool& Changed)
{
    SetStatus(BuildLastPage(Owner, Changed));
}

void TKBrowser::HBuildThisPage(TKBrowserOwner* Owner, bool& Changed)
{
    Changed = true;
    // After a failure with no filled current row there is no anchor, so the list starts at its
    // first page.
    if (!StatusOK && (FCurDSRow == 0 || FCurDSRow > LastDSRow()))
        HBuildFirstPage(Owner, Changed);
    else
        SetStatus(BuildThisPage(Owner, Changed));
}

// After an earlier failure the page is rebuilt first and moved only if that worked. OtherAction
// then tells the caller that more happened than the move it asked for.
void TKBrowser::HBuildNextPage(TKBrowserOwner* Owner, uint16_t Nr, uint16_t& Moved, bool CompletePage,
    uint16_t ModifyCurDSRow, bool& Changed)
{
    Moved = 0;
    const bool neu = !StatusOK;
    if (neu)
        HBuildThisPage(Owner, Changed);
    if (StatusOK)
        SetStatus(BuildNextPage(Owner, Nr, Moved, CompletePage, ModifyCurDSRow, Changed));
    // Set last, because SetStatus clears it.
    OtherAction = neu;
}

void TKBrowser::HBuildPrevPage(TKBrowserOwner* Owner, uint16_t Nr, uint16_t& Moved, bool CompletePage,
    uint16_t ModifyCurDSRow, bool& Changed)
{
    Moved = 0;
    const bool neu = !StatusOK;
    if (neu)
        HBuildThisPage(Owner, Changed);
    if (StatusOK)
        SetStatus(BuildPrevPage(Owner, Nr, Moved, CompletePage, ModifyCurDSRow, Changed));
    OtherAction = neu;
}

void TKBrowser::HExpandPage(TKBrowserOwner* Owner, uint16_t NewNrOfDSRows)
{
    if (StatusOK) {
        SetStatus(ExpandPage(Owner, NewNrOfDSRows));
    } else if (NewNrOfDSRows <= AllocNrOfDSRows) {
        // There is no valid page to extend, so only the size is set and the page is built anew
        // with it.
        SetNrOfDSRows(NewNrOfDSRows);
        bool ch = false;
        HBuildThisPage(Owner, ch);
    }
}

void TKBrowser::HShrinkPage(TKBrowserOwner* Owner, uint16_t NewNrOfDSRows)
{
    if (StatusOK) {
        ShrinkPage(NewNrOfDSRows);
        SetStatus(0);
    } else if (NewNrOfDSRows > 0) {
        SetNrOfDSRows(NewNrOfDSRows);
        bool ch = false;
        HBuildThisPage(Owner, ch);
    }
}

// Opens a page at a given key: the key and reference are written into the current row, and
// BuildThisPage takes them as its anchor. The record need not exist, since a neighbour takes its
// place. A size beyond the allocated rows leaves everything as it was.
void TKBrowser::HBuildNewPage(TKBrowserOwner* Owner, uint16_t NewKeyNr, const QByteArray& NewKeyStr,
    int32_t NewRef, uint16_t NewCurDSRow, uint16_t NewNrOfDSRows)
{
    if (NewNrOfDSRows > AllocNrOfDSRows)
        return;
    SetNrOfDSRows(NewNrOfDSRows);
    ClampDSRow(NewCurDSRow, false);
    // The row is also limited to the rows filled until now, so on an empty page the anchor goes to
    // row 1.
    SetCurDSRow(NewCurDSRow);
    KeyNr = NewKeyNr;
    QByteArray key = NewKeyStr.left(RowRec::KeyLaenge);
    int32_t ref = NewRef;
    // Without this a key outside the range could leave the anchor search with nothing to show,
    // though the range has records.
    ClampKeyToRange(key, ref);
    BSA[FCurDSRow].IKS = key;
    BSA[FCurDSRow].Ref = ref;
    bool ch = false;
    SetStatus(BuildThisPage(Owner, ch));
}

// ---------------------------------------------------------------------------------------------
// Scroll-bar positions

qint64 TKBrowser::KeyPosition(const QByteArray& Key, int32_t Ref)
{
    if (!UsedDriver || !UsedDriver->SqLiteTreiber)
        return -1;
    sqlSchluesselLaden();
    if (sqlSchluessel.empty())
        return -1;
    const int i = sqlIndex(Key, Ref, 1);
    return i < 0 ? qint64(sqlSchluessel.size()) - 1 : i;
}

void TKBrowser::HGetApprRelPos(
    uint16_t& RelPos, uint16_t Scale, const QByteArray& UserKey, int32_t UserDatRef)
{
    RelPos = 0;
    if (!UsedDriver)
        return;
    if (UsedDriver->SqLiteTreiber) {
        // Without approximate positions of an engine, the count of keys before the record
        // places it: the thumb then stands where the record is.
        const qint64 i = KeyPosition(UserKey, UserDatRef);
        const qint64 n = qint64(sqlSchluessel.size());
        // Adding half the divisor rounds to the nearest step. With 5 keys and a Scale of 100,
        // place 1 gives (100 + 2) / 4 = 25 and the last place gives 100. The first key and a
        // single one stay at 0.
        if (i > 0 && n >= 2)
            RelPos = uint16_t(std::min<qint64>(Scale, (i * Scale + (n - 1) / 2) / (n - 1)));
        return;
    }
    IFDriver* d = UsedDriver->IsamTreiber;
    if (!d)
        return;
    if (UseReadLock) {
        SetStatus(BRBeginReadLock());
        if (!StatusOK)
            return;
    }
    const qint64 n = UsedDriver->trUsedKeys(uint8_t(KeyNr));
    if (n >= 2) {
        // q is the share of the scale that falls to one key. The engine is asked on a scale
        // enlarged by dd, and half of dd is cut off at each end, so that positions near the ends
        // reach 0 and Scale.
        const qint64 q = Scale / n;
        // When Scale is smaller than t, Scale / t would be 0 and must not be the divisor; 2 is
        // used instead.
        auto teil = [Scale](int t) { return Scale / t == 0 ? 2 : Scale / (Scale / t); };
        qint64 dd;
        if (q == 0)
            dd = 2;
        else if (q == 1)
            dd = teil(4);
        else if (q == 2)
            dd = teil(8);
        else if (q <= 4)
            dd = teil(10);
        else if (q <= 10)
            dd = teil(25);
        else if (q <= 20)
            dd = teil(50);
        else if (q <= 25)
            dd = Scale;
        else if (q <= 33)
            dd = 2 * qint64(Scale);
        else
            dd = 4 * qint64(Scale);
        // Even, so that both ends lose the same amount. With a Scale of 100 and 20 keys, q is 5
        // and dd 25, made 24: the engine works with 124, a position up to 12 becomes 0 and 112
        // becomes 100.
        dd = std::max<qint64>(2, dd) & ~qint64(1);
        uint16_t pos = 0;
        const uint16_t skala = uint16_t(std::min<qint64>(65535, Scale + dd));
        if (isamRuf(
                [&] { d->IFDGetApprRelPos(KeyNr, pos, skala, UserKey.left(RowRec::KeyLaenge), UserDatRef); }))
            RelPos = pos <= dd / 2 ? 0 : uint16_t(std::min<qint64>(Scale, pos - dd / 2));
    }
    if (UseReadLock)
        SetStatus(BREndReadLock());
}

// Finds a key for a scroll-bar position. The two ends are real searches through the owner's
// filter; positions between them are taken from the index without asking the filter.
void TKBrowser::HGetApprKeyAndRef(
    TKBrowserOwner* Owner, uint16_t RelPos, uint16_t Scale, QByteArray& UserKey, int32_t& UserDatRef)
{
    auto suche = [&](const QByteArray& k, int32_t ref, int richtung) {
        RowRec RR;
        RR.IKS = k;
        RR.Ref = ref;
        SetStatus(BRFindKeyAndRef(Owner, RR, richtung));
        if (StatusOK) {
            UserKey = RR.IKS;
            UserDatRef = RR.Ref;
        }
    };
    if (RelPos == 0) {
        suche(QByteArray(), 0, 1);
        return;
    }
    if (RelPos >= Scale) {
        suche(kbOben(), kbMaxRef, -1);
        return;
    }
    UserKey.clear();
    UserDatRef = 0;
    if (!UsedDriver)
        return;
    if (UsedDriver->SqLiteTreiber) {
        sqlSchluesselLaden();
        const qint64 n = qint64(sqlSchluessel.size());
        if (n == 0) {
            SetStatus(1);
            return;
        }
        // The reverse of the rounding in HGetApprRelPos: with 5 keys, a Scale of 100 and RelPos 30
        // this is (120 + 50) / 100 = 1, the second key, whose own position is 25.
        const qint64 i = std::min<qint64>(n - 1, (qint64(RelPos) * (n - 1) + Scale / 2) / Scale);
        UserKey = sqlSchluessel[size_t(i)].key;
        UserDatRef = sqlSchluessel[size_t(i)].ref;
        SetStatus(0);
        return;
    }
    IFDriver* d = UsedDriver->IsamTreiber;
    if (!d)
        return;
    if (UseReadLock) {
        SetStatus(BRBeginReadLock());
        if (!StatusOK)
            return;
    }
    struct Probe
    {
        QByteArray key;
        int32_t ref = 0;
        uint16_t probe = 0;
        uint16_t pos = 0;
    };
    Probe low { QByteArray(), 0, 0, 0 };
    Probe high { kbOben(), kbMaxRef, Scale, Scale };
    Probe cur;
    uint16_t probe = Scale / 2;
    bool ok = false;
    // The engine's key for a position is only approximate, so HGetApprRelPos measures where it
    // really lies and the interval between low and high is halved. A 16-bit scale is used up long
    // before 64 rounds.
    for (int runde = 0; runde < 64; ++runde) {
        cur.probe = probe;
        if (!isamRuf([&] { d->IFDGetApprKeyAndRef(KeyNr, probe, Scale, cur.key, cur.ref); }))
            break;
        HGetApprRelPos(cur.pos, Scale, cur.key, cur.ref);
        ok = true;
        if (cur.pos == RelPos)
            break;
        (cur.pos > RelPos ? high : low) = cur;
        if ((low.key == high.key && low.ref == high.ref) || low.pos == high.pos)
            break;
        probe = uint16_t((int(low.probe) + int(high.probe)) / 2);
        // The interval cannot be halved further; of the two ends and the current probe the one
        // nearest to RelPos is taken.
        if (probe == low.probe || probe == high.probe) {
            auto abstand = [RelPos](const Probe& p) { return std::abs(int(p.pos) - int(RelPos)); };
            if (abstand(low) < abstand(cur))
                cur = low;
            if (abstand(high) < abstand(cur))
                cur = high;
            break;
        }
    }
    if (ok) {
        UserKey = cur.key;
        UserDatRef = cur.ref;
    }
    if (UseReadLock)
        BREndReadLock();
    // Set at the very end, because the HGetApprRelPos calls in the loop may have changed the
    // status.
    SetStatus(ok ? 0 : 1);
}
