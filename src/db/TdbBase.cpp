#include "db/TdbBase.h"

#include "db/DbMeldung.h"
#include "db/TSqlConnection.h"
#include "db/TdbTreiber.h"

TdbBase::TdbBase(enumTreiberTyp t)
    : TreiberTyp(t)
{ }

TdbBase::~TdbBase()
{
    delete TreiberLocal;
}

void TdbBase::reload_(bool, bool, bool) { }

void TdbBase::reloadMitStatus(bool updateNeuRec, bool updateIRec)
{
    const int status = IsamStatusWert();
    reload_(updateNeuRec, updateIRec, false);
    setIsamStatusWert(status);
}

bool TdbBase::Finde(
    const QString& s, uint8_t index, bool mitNeuRec, enumDBLimitTyp dbLimit, const QString& SQLZusatz)
{
    TdbTreiber* db = getDB();
    if (!db)
        return false;
    laufindex = index;
    const bool r = db->trFinde(index, s, dbLimit, SQLZusatz);
    reloadMitStatus(mitNeuRec, true);
    return r;
}

bool TdbBase::Erste(uint8_t index, enumDBLimitTyp dbLimit, const QString& SQLZusatz)
{
    if (index == 0)
        index = 1;
    laufindex = index;
    const bool r = ErstePrim(index, dbLimit, SQLZusatz);
    reload_(true, true, false);
    return r;
}

bool TdbBase::Letzte(uint8_t index, enumDBLimitTyp dbLimit)
{
    TdbTreiber* db = getDB();
    if (!db)
        return false;
    laufindex = index;
    const bool r = db->trLetzte(index, dbLimit);
    reload_(true, true, false);
    return r;
}

bool TdbBase::Loesche()
{
    TdbTreiber* db = getDB();
    if (!db || !FindeIntern(true))
        return false;
    const bool r = db->trLoesche(false, uint8_t(laufindex), QString());
    reloadMitStatus(true, true);
    return r;
}

bool TdbBase::Naechste(bool mitFindeIntern, bool mitFuelleRec)
{
    if (!getDB() || (mitFindeIntern && !FindeIntern(true)))
        return false;
    const bool r = NaechstePrim(uint8_t(laufindex));
    reloadMitStatus(mitFuelleRec, mitFuelleRec);
    return r;
}

qint64 TdbBase::Zaehle(const QString& sqlzusatz, const QString& distinct)
{
    TdbTreiber* db = getDB();
    return db ? db->trZaehle(getHauptKeyNr(), sqlzusatz, distinct) : 0;
}

bool TdbBase::StartCache(bool schluesselsicher)
{
    TdbTreiber* db = getDB();
    if (!db)
        return false;
    cached = true;
    return db->trStartCache(schluesselsicher);
}

bool TdbBase::EndCache(bool MitSpeichern)
{
    TdbTreiber* db = getDB();
    if (!db)
        return false;
    cached = false;
    return db->trEndcache(MitSpeichern);
}

bool TdbBase::AbbruchCache()
{
    TdbTreiber* db = getDB();
    if (!db)
        return false;
    cached = false;
    return db->trAbbruchCache();
}

bool TdbBase::SchluesselAufschieben()
{
    TdbTreiber* db = getDB();
    return db && (!db->SqLiteTreiber || db->SqLiteTreiber->SchluesselAufschieben());
}

bool TdbBase::LeereTabelle(bool loeschen)
{
    TdbTreiber* db = getDB();
    return db && db->trLeereTabelle(loeschen);
}

bool TdbBase::ErstePrim(uint8_t index, enumDBLimitTyp dbLimit, const QString& SQLZusatz)
{
    TdbTreiber* db = getDB();
    return db && db->trErste(index, dbLimit, SQLZusatz);
}

bool TdbBase::GroupByPrim(uint8_t index, const QString& SQLZusatz, const QString& GroupByZusatz)
{
    TdbTreiber* db = getDB();
    return db && db->trGroupBy(index, SQLZusatz, GroupByZusatz);
}

bool TdbBase::DoGroupBy(uint8_t index, const QString& SQLZusatz, const QString& GroupByZusatz)
{
    laufindex = index;
    const bool r = GroupByPrim(index, SQLZusatz, GroupByZusatz);
    reload_(true, true, false);
    return r;
}

void TdbBase::ResetGroupBy(bool mitDSlesen)
{
    groupby = false;
    TdbTreiber* db = getDB();
    if (db && db->SqLiteTreiber) {
        db->SqLiteTreiber->setGroupBy(false, QString());
        if (mitDSlesen)
            FindByRef(getWorkRefNr());
    }
}

bool TdbBase::DoSQL(const QString& SQLZusatz)
{
    TdbTreiber* db = getDB();
    if (!db || !db->SqLiteTreiber)
        return false;
    const bool r = db->SqLiteTreiber->DoSQL(SQLZusatz);
    reload_(true, true, false);
    return r;
}

bool TdbBase::NaechsteSQL()
{
    TdbTreiber* db = getDB();
    if (!db || !db->SqLiteTreiber)
        return false;
    const bool r = db->SqLiteTreiber->NaechsteSQL();
    reload_(true, true, false);
    return r;
}

qint64 TdbBase::RecordCount()
{
    TdbTreiber* db = getDB();
    return db ? db->trRecordCount() : 0;
}

bool TdbBase::reloadRef(qint64 ref)
{
    reload_(true, true, false);
    if (ref < 0 || ref == getWorkRefNr())
        return true;
    return FindByRef(ref);
}

QString TdbBase::sqlTrenner() const
{
    return TreiberTyp == eTreiberIsam ? QString() : QStringLiteral("||");
}

bool TdbBase::Search(
    const QString& s, uint8_t index, enumDBLimitTyp dbLimit, enumDBSearch gleich, const QString& SQLZusatz)
{
    return SearchPrim(s, index, dbLimit, gleich, SQLZusatz);
}

bool TdbBase::SearchPrim(
    const QString& s, uint8_t index, enumDBLimitTyp dbLimit, enumDBSearch gleich, const QString& SQLZusatz)
{
    TdbTreiber* db = getDB();
    if (!db)
        return false;
    laufindex = index;
    const bool r = db->trSearch(index, s, dbLimit, gleich, SQLZusatz);
    reloadMitStatus(true, true);
    return r;
}

bool TdbBase::FindeLoesche(const QString& s)
{
    return Finde(s, 1, true, eDBLimit1, QString()) && Loesche();
}

bool TdbBase::LoescheSQL(const QString& sqlzusatz)
{
    TdbTreiber* db = getDB();
    if (!db)
        return false;
    // The ISAM engine has no conditions: deleting "the current record" instead would remove a
    // record the caller never meant.
    if (!db->SqLiteTreiber) {
        DbMeldung::fehler(
            QStringLiteral("Löschen mit Bedingung ist bei dieser Tabelle nicht möglich: ") + sqlzusatz);
        return false;
    }
    return db->trLoesche(false, 0, sqlzusatz);
}

bool TdbBase::NaechstePrim(uint8_t key)
{
    TdbTreiber* db = getDB();
    return db && db->trNaechste(key);
}

bool TdbBase::VorigePrim(uint8_t key)
{
    TdbTreiber* db = getDB();
    return db && db->trVorige(key);
}

bool TdbBase::Vorige()
{
    if (!getDB() || !FindeIntern(true))
        return false;
    const bool r = VorigePrim(uint8_t(laufindex));
    reloadMitStatus(true, true);
    return r;
}

bool TdbBase::FindeIntern(bool mitNeuRec)
{
    if (TreiberTyp != eTreiberIsam)
        return true;
    const int lauf = laufindex;
    const bool r = Finde(getHauptKeyStr(), getHauptKeyNr(), mitNeuRec, eDBLimit1, QString());
    laufindex = lauf;
    return r;
}

bool TdbBase::ClearPrim()
{
    TdbTreiber* db = getDB();
    return db && db->trClear();
}

bool TdbBase::ChangePrim(enumDBChangeTyp Fast, int worklen)
{
    TdbTreiber* db = getDB();
    return db && db->trChange(Fast, worklen);
}

bool TdbBase::AddPrim(enumDBAddTyp Fast, int worklen)
{
    TdbTreiber* db = getDB();
    return db && db->trAdd(Fast, worklen);
}

qint64 TdbBase::ZaehleKeys(uint8_t keynr, const QString& lowkey, const QString&)
{
    TdbTreiber* db = getDB();
    if (!db)
        return 0;
    if (db->SqLiteTreiber)
        return Zaehle(QString(), QStringLiteral("*"));
    if (!db->IsamTreiber)
        return 0;
    IFDriver* d = db->IsamTreiber;
    isamRuf([&] { d->IFDLockFileBlock(); });
    qint64 n = 0;
    for (bool ok = isamRuf([&] { d->IFDSearchRec(keynr, TdbTreiber::isamSchluessel(lowkey)); }); ok;
         ok = isamRuf([&] { d->IFDNextRec(keynr); }))
        ++n;
    isamRuf([&] { d->IFDUnLockFileBlock(); });
    return n;
}

qint64 TdbBase::getWorkRefNr()
{
    TdbTreiber* db = getDB();
    return db ? db->trGetWorkRefNr() : 0;
}

qint64 TdbBase::UsedRecs()
{
    TdbTreiber* db = getDB();
    return db ? db->trUsedRecs() : 0;
}

QString TdbBase::getCurrentKeyStr(uint8_t key)
{
    TdbTreiber* db = getDB();
    return db ? db->trBuildkeywithnumber(key) : QString();
}

void* TdbBase::getPRec(bool erzwingen)
{
    TdbTreiber* db = getDB();
    return db ? db->trGetPRec(erzwingen) : nullptr;
}

void TdbBase::SetCacheLimit(int i)
{
    if (TdbTreiber* db = getDB())
        db->trSetCacheLimit(i);
}

bool TdbBase::FeldVorhanden(const QString& Feldname)
{
    TdbTreiber* db = getDB();
    return db && db->trFeldVorhanden(Feldname);
}

void TdbBase::ResetDatenbank()
{
    if (TdbTreiber* db = getDB())
        db->trResetDatenbank();
}

void TdbBase::UnterdrueckeSQLMonitor(bool b)
{
    if (TdbTreiber* db = getDB())
        db->trUnterdrueckeSQLMonitor(b);
}

bool TdbBase::FindWithHauptKeyStr(const QString& keystr)
{
    return Finde(keystr, getHauptKeyNr(), true, eDBLimit1, QString());
}

bool TdbBase::FindByRef(qint64 ref)
{
    TdbTreiber* db = getDB();
    if (!db)
        return false;
    const bool r = db->trFindByRef(ref);
    reload_(true, true, false);
    return r;
}

bool TdbBase::LockFileBlock()
{
    TdbTreiber* db = getDB();
    if (!db || !db->IsamTreiber)
        return false;
    return isamRuf([&] { db->IsamTreiber->IFDLockFileBlock(); });
}

bool TdbBase::ReadLockFileBlock()
{
    TdbTreiber* db = getDB();
    if (!db || !db->IsamTreiber)
        return false;
    return isamRuf([&] { db->IsamTreiber->IFDReadLockFileBlock(); });
}

bool TdbBase::UnLockFileBlock()
{
    TdbTreiber* db = getDB();
    if (!db || !db->IsamTreiber)
        return false;
    return isamRuf([&] { db->IsamTreiber->IFDUnLockFileBlock(); });
}

enumDBFlushMode TdbBase::getFlushPrim(TdbTreiber* atreiber)
{
    TdbTreiber* db = atreiber ? atreiber : getDB();
    bool flush = true;
    if (db && db->IsamTreiber)
        isamRuf([&] { flush = db->IsamTreiber->IFDGetFlushAfterWrite_(); });
    return flush ? eDBFlushJa : eDBFlushNein;
}

bool TdbBase::setFlushPrim(TdbTreiber* atreiber, enumDBFlushMode e)
{
    TdbTreiber* db = atreiber ? atreiber : getDB();
    if (!db || !db->IsamTreiber || getFlushPrim(db) == e)
        return false;
    return isamRuf([&] { db->IsamTreiber->IFDSetFlushAfterWrite_(e == eDBFlushJa); });
}

bool TdbBase::VorbereitungCopyAddSQL(TdbBase& db2)
{
    if (CopyVorbereitet)
        return true;
    EndCache(true);
    db2.EndCache(true);
    TdbTreiber* a = getDB();
    TdbTreiber* b = db2.getDB();
    bool ok = true;
    if (a && b && a->SqLiteTreiber && b->SqLiteTreiber) {
        QString fehler;
        ok = a->SqLiteTreiber->getConnection()->attach(
            b->SqLiteTreiber->getConnection()->database(), QStringLiteral("SecondaryDB"), &fehler);
        if (!ok)
            DbMeldung::fehler(a->SqLiteTreiber->getTabelleName() + u' ' + fehler);
        CopyVorbereitet = ok;
    }
    StartCache(true);
    db2.StartCache(true);
    return ok;
}

bool TdbBase::NachbereitungCopyAddSQL(TdbBase& db2)
{
    if (!CopyVorbereitet)
        return true;
    EndCache(true);
    db2.EndCache(true);
    TdbTreiber* a = getDB();
    bool ok = true;
    if (a && a->SqLiteTreiber) {
        QString fehler;
        ok = a->SqLiteTreiber->getConnection()->detach(QStringLiteral("SecondaryDB"), &fehler);
        if (!ok)
            DbMeldung::fehler(a->SqLiteTreiber->getTabelleName() + u' ' + fehler);
    }
    CopyVorbereitet = false;
    return ok;
}

bool TdbBase::CopyAddSQLPrim(TdbBase& db2, const QString& wer, const QString& zusatz)
{
    TdbTreiber* a = getDB();
    TdbTreiber* b = db2.getDB();
    if (!a || !b || !a->SqLiteTreiber || !b->SqLiteTreiber)
        return false;
    return a->SqLiteTreiber->Copy(b->SqLiteTreiber, wer, zusatz);
}
