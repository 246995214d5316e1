#include "logbook/TdbQSOBase.h"

#include "base/ToDates.h"
#include "base/ToStrings.h"
#include "db/SatzLaenge.h"
#include "db/TdbTreiber.h"
#include "logbook/LogbuchSpalten.h"
#include "logbook/QsoFeldCodec.h"
#include "logbook/TLLogbuch.h"
#include "logbook/TToDatQSO.h"
#include "logbook/TToProjecte.h"
#include "logbook/TdbProject.h"
#include "radio/TToPrefix.h"

#include <algorithm>
#include <cstring>

namespace {

enumTreiberTyp qsoTreiber(enumQSO Typ, enumTreiberTyp TreiberTyp, bool keinTest)
{
    return Typ == eQSOLDK3 && !keinTest ? ToProjecte().TestDKTreiber() : TreiberTyp;
}

bool istDk3Tabelle(enumQSO t)
{
    return t == eQSOLDK3 || t == eQSOQDK3 || t == eQSOQDk3_2;
}

// The handle of a log on the legacy engine whose records need not note their length in the
// head (every kind but the field chain, which always does); null otherwise.
TdbTreiber* legacyOhneLaenge(TdbTreiber* db, enumTreiberTyp t, TdbProject* p)
{
    return t == eTreiberIsam && !(p && dateiArt(p->DateiTyp()).feldKette()) ? db : nullptr;
}

// The bytes a record is written back with: its stored part, and a legacy record that does not
// note its length keeps the length it lies in the file with (the engine just read it there),
// so that a change of its head does not cut off its texts.
int schreibLaenge(const TLogbuchQn& r, TdbTreiber* legacy)
{
    const int n = r.GespeicherteLaenge();
    return legacy && r.LBLaenge() == 0 ? std::max(n, SatzLaenge(*legacy, TLogbuchQn::Groesse)) : n;
}

} // namespace

int TdbQSOBase::FeldLaengeNachArt(const TLogbuchQn& r) const
{
    if (!dbProjectFest)
        return r.LBLaengeSicher();
    int n = r.LBLaengeSicher();
    switch (dateiArt(dbProjectFest->DateiTyp()).ablage) {
    case enumFeldAblage::DbfSatz:
        n = dbProjectFest->getLL_().zahl(TLLogbuch::F("Satzlaenge"));
        break;
    case enumFeldAblage::TextZeile:
        n = r.lb(1) + 1;
        break;
    case enumFeldAblage::Kette:
        n = QsoFeldCodec::Kette6Laenge(r);
        break;
    default:
        break;
    }
    return std::clamp(n, 0, TLogbuchQn::MaxLB);
}

int TdbQSOBase::neuLaenge(const TLogbuchQn& r, TdbTreiber* t) const
{
    const bool legacy = legacyOhneLaenge(t, TreiberTyp, dbProjectFest) != nullptr;
    return legacy && r.LBLaenge() == 0 ? TLogbuchQn::Kopf + FeldLaengeNachArt(r) : r.GespeicherteLaenge();
}

TdbQSOBase::TdbQSOBase(TdbProject* p, enumQSO t, const QString& DName, enumTreiberTyp tt, bool keinTest)
    : TdbBase(qsoTreiber(t, tt, keinTest))
    , Typ(t)
    , iRecDk3(std::make_unique<TLogbuchQn>())
    , neuRecDk3(std::make_unique<TLogbuchQn>())
    , iRecA2000(std::make_unique<TLogBuchA2000>())
    , neuRecA2000(std::make_unique<TLogBuchA2000>())
    , keintest(keinTest)
    , dbProjectFest(p)
{
    ohnegetDBMeldung = true;
    logStand = ToDatQSO().LogStand();
    if (!getDB())
        mitopendb = ToDatQSO().Open(p, enumsetQSO { Typ }, TreiberLocal, DName, TreiberTyp, !keinTest);
    ohnegetDBMeldung = false;
}

TdbQSOBase::~TdbQSOBase()
{
    if (mitopendb)
        ToDatQSO().Close(dbProjectFest, enumsetQSO { Typ }, false, TreiberLocal, TreiberTyp, !keintest);
}

void TdbQSOBase::oeffneNeuWennErsetzt()
{
    if (logStand == ToDatQSO().LogStand())
        return;
    logStand = ToDatQSO().LogStand();
    // Only a log this accessor opened itself on its own SQLite driver: the driver object stays
    // (lists hold it), the statement layer behind it is made anew for the table as it is now.
    if (!mitopendb || Typ != eQSOLDK3 || TreiberTyp != eTreiberSQLite || !TreiberLocal
        || TreiberLocal->istDummy)
        return;
    ToDatQSO().Close(dbProjectFest, enumsetQSO { Typ }, false, TreiberLocal, TreiberTyp, !keintest);
    mitopendb
        = ToDatQSO().Open(dbProjectFest, enumsetQSO { Typ }, TreiberLocal, QString(), TreiberTyp, !keintest);
}

TdbTreiber* TdbQSOBase::getDB()
{
    if (Typ == eQSOLDK3 && LockedDrv)
        return LockedDrv;
    oeffneNeuWennErsetzt();
    return ToDatQSO().getDB(dbProjectFest, Typ, TreiberTyp, TreiberLocal, !keintest);
}

TLogbuchQn* TdbQSOBase::LockedRecP()
{
    return TreiberTyp == eTreiberSQLite ? neuRecDk3.get() : LockedRec;
}

TLogbuchQn* TdbQSOBase::AktRecP()
{
    TLogbuchQn* r = LockedRecP();
    return r ? r : neuRecDk3.get();
}

void TdbQSOBase::LockDB(bool)
{
    if (TreiberTyp != eTreiberIsam)
        return;
    LockedDrv = getDB();
    LockedRec = ToDatQSO().getRecLogbuchQn(dbProjectFest, eLbLog, TreiberTyp, TreiberLocal);
}

PLogbuchQn TdbQSOBase::GetDBRec()
{
    if (TLogbuchQn* r = LockedRecP())
        return r;
    return Typ == eQSOLDK3 ? static_cast<PLogbuchQn>(getPRec(false)) : nullptr;
}

void TdbQSOBase::reload_(bool updateNeuRec, bool updateIRec, bool erzwingen)
{
    if (!updateNeuRec && !updateIRec)
        return;
    void* p = getPRec(erzwingen);
    if (!p)
        return;
    if (istDk3Tabelle(Typ)) {
        // Only the stored part of a row counts: the driver's buffer may hold another row's
        // bytes behind it. A field-chain buffer is 0 behind its own stored part, so only what
        // the row before used needs clearing; the other kinds may have bytes anywhere.
        // The head tells the stored part, but a legacy record of the other kinds read on the
        // legacy engine need not note it (a kind-6 chain without LBLaenge): there the engine's
        // own length of the record read tells.
        const auto* quelle = static_cast<const TLogbuchQn*>(p);
        const bool kette = dbProjectFest && dateiArt(dbProjectFest->DateiTyp()).feldKette();
        // Only the legacy engine asks its handle (getPRec above has just looked it up).
        TdbTreiber* db
            = TreiberTyp == eTreiberIsam ? legacyOhneLaenge(getDB(), TreiberTyp, dbProjectFest) : nullptr;
        const int n = db ? SatzLaenge(*db, TLogbuchQn::Groesse) : quelle->GespeicherteLaenge();
        // The driver's buffer, which a locked accessor reads in place, holds the record alone too.
        if (db)
            std::memset(static_cast<uint8_t*>(p) + n, 0, size_t(TLogbuchQn::Groesse - n));
        auto kopiere = [&](TLogbuchQn& ziel) {
            const int alt = kette ? ziel.GespeicherteLaenge() : TLogbuchQn::Groesse;
            std::memcpy(ziel.roh(), quelle->roh(), size_t(n));
            if (alt > n)
                std::memset(ziel.roh() + n, 0, size_t(alt - n));
        };
        if (updateIRec)
            kopiere(*iRecDk3);
        if (updateNeuRec)
            kopiere(*neuRecDk3);
    } else if (Typ == eQSOLA2000) {
        if (updateIRec)
            std::memcpy(iRecA2000->roh(), p, sizeof(TLogBuchA2000));
        if (updateNeuRec)
            std::memcpy(neuRecA2000->roh(), p, sizeof(TLogBuchA2000));
    }
}

QString TdbQSOBase::getHauptKeyStr()
{
    const bool isam = TreiberTyp == eTreiberIsam;
    switch (Typ) {
    case eQSOLDK3:
    case eQSOQDK3:
    case eQSOLB6:
    case eQSOQDk3_2:
        return ToStrings.link2KeyStr(iRecDk3->autore(), isam);
    case eQSOLA2000: {
        const TLogBuchA2000& r = *iRecA2000;
        return ToStrings.PadCut(
                   ToPrefix.CallAusCall(r.text(TLogBuchA2000::F("amCall")), false, nullptr), 14, isam)
            + sqlTrenner() + ToDates.DateToSortString(r.zahl(TLogBuchA2000::F("amDatum")), isam)
            + sqlTrenner() + ToDates.TimeToSortString(r.zahl(TLogBuchA2000::F("amUTCf")), isam);
    }
    default:
        return QString();
    }
}

bool TdbQSOBase::Change(enumDBChangeTyp Fast)
{
    if (LockedDrv)
        return LockedDrv->trChange(Fast,
            LockedRec ? schreibLaenge(*LockedRec, legacyOhneLaenge(LockedDrv, TreiberTyp, dbProjectFest))
                      : TLogbuchQn::Kopf);
    if (!FindeIntern(false))
        return false;
    void* buf = getPRec(false);
    if (!buf)
        return false;
    if (istDk3Tabelle(Typ)) {
        const int laenge = schreibLaenge(*neuRecDk3, legacyOhneLaenge(getDB(), TreiberTyp, dbProjectFest));
        std::memcpy(buf, neuRecDk3->roh(), sizeof(TLogbuchQn));
        if (!ChangePrim(Fast, laenge))
            return false;
        *iRecDk3 = *neuRecDk3;
        return true;
    }
    if (Typ == eQSOLA2000) {
        std::memcpy(buf, neuRecA2000->roh(), sizeof(TLogBuchA2000));
        if (!ChangePrim(Fast, 0))
            return false;
        *iRecA2000 = *neuRecA2000;
        return true;
    }
    return false;
}

bool TdbQSOBase::Add(enumDBAddTyp Fast)
{
    if (LockedDrv)
        return LockedDrv->trAdd(Fast, LockedRec ? neuLaenge(*LockedRec, LockedDrv) : TLogbuchQn::Kopf);
    ClearPrim();
    if (!getDB())
        return false;
    void* buf = getPRec(false);
    if (!buf)
        return false;
    if (istDk3Tabelle(Typ)) {
        std::memcpy(buf, neuRecDk3->roh(), sizeof(TLogbuchQn));
        if (!AddPrim(Fast, neuLaenge(*neuRecDk3, getDB())))
            return false;
        if (TreiberTyp == eTreiberSQLite)
            neuRecDk3->setautore(int32_t(std::abs(getWorkRefNr())));
        else if (const auto* r = static_cast<const TLogbuchQn*>(getPRec(false)))
            neuRecDk3->setautore(r->autore());
        *iRecDk3 = *neuRecDk3;
        return true;
    }
    if (Typ == eQSOLA2000) {
        std::memcpy(buf, neuRecA2000->roh(), sizeof(TLogBuchA2000));
        if (!AddPrim(Fast, 0))
            return false;
        *iRecA2000 = *neuRecA2000;
        return true;
    }
    return false;
}

void TdbQSOBase::Clear()
{
    if (LockedDrv) {
        LockedDrv->trClear();
        return;
    }
    ClearPrim();
    if (IstLogbuchRecTyp(Typ)) {
        iRecDk3->leeren();
        neuRecDk3->leeren();
    } else if (Typ == eQSOLA2000) {
        iRecA2000->leeren();
        neuRecA2000->leeren();
    }
}

void TdbQSOBase::setRec(const TLogbuchQn& r)
{
    TLogbuchQn* akt = AktRecP();
    if (akt != &r)
        *akt = r;
    if (neuRecDk3.get() != akt)
        *neuRecDk3 = r;
    *iRecDk3 = r;
}

void TdbQSOBase::aktRecGeschrieben(int vorherLaenge)
{
    const TLogbuchQn* akt = AktRecP();
    const size_t n
        = size_t(std::clamp(std::max(vorherLaenge, akt->GespeicherteLaenge()), 0, TLogbuchQn::Groesse));
    if (neuRecDk3.get() != akt)
        std::memcpy(neuRecDk3->roh(), akt->roh(), n);
    std::memcpy(iRecDk3->roh(), akt->roh(), n);
}

void TdbQSOBase::setRec(const TLogBuchA2000& r)
{
    *neuRecA2000 = r;
    *iRecA2000 = r;
}

QChar TdbQSOBase::Abgleich() const
{
    return istDk3Tabelle(Typ) ? QChar(neuRecDk3->abgleich()) : QChar();
}

void TdbQSOBase::setAbgleich(QChar c)
{
    if (istDk3Tabelle(Typ))
        neuRecDk3->setabgleich(ToStrings.Char2pzAnsichar(c));
}
