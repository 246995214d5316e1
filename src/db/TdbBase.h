// Base of every table accessor: navigation and changes by key number over the driver handle
// of its table, whatever back-end serves it. Subclasses add the records and the handle
// (getDB, reload_, main key).
#pragma once

#include "db/DbEnums.h"
#include "db/TdbTreiber.h"

#include <QString>

class TdbBase
{
public:
    explicit TdbBase(enumTreiberTyp TreiberTyp);
    virtual ~TdbBase();
    TdbBase(const TdbBase&) = delete;
    TdbBase& operator=(const TdbBase&) = delete;

    virtual bool Finde(
        const QString& s, uint8_t index, bool mitNeuRec, enumDBLimitTyp dbLimit, const QString& SQLZusatz);
    virtual int Platzhalter() { return 0; }
    virtual TdbTreiber* getDB() { return nullptr; }
    virtual void reload_(bool updateNeuRec, bool updateIRec, bool erzwingen);
    virtual bool Erste(uint8_t index, enumDBLimitTyp dbLimit, const QString& SQLZusatz = {});
    virtual bool Letzte(uint8_t index, enumDBLimitTyp dbLimit);
    virtual bool Loesche();
    virtual bool Naechste(bool mitFindeIntern, bool mitFuelleRec);
    virtual qint64 Zaehle(const QString& sqlzusatz, const QString& distinct);
    virtual QString getHauptKeyStr() { return QString(); }
    virtual uint8_t getHauptKeyNr() { return 1; }
    virtual bool StartCache(bool schluesselsicher);
    virtual bool EndCache(bool MitSpeichern);
    virtual bool LeereTabelle(bool loeschen);

    // Undoes a cached write transaction instead of committing it.
    bool AbbruchCache();
    // Inside StartCache, before a bulk load: the table's keys are built by EndCache after the
    // rows instead of with every row (TSqLiteDriver::SchluesselAufschieben). An ISAM file keeps
    // its keys as it goes.
    bool SchluesselAufschieben();
    bool ErstePrim(uint8_t index, enumDBLimitTyp dbLimit, const QString& SQLZusatz);
    bool GroupByPrim(uint8_t index, const QString& SQLZusatz, const QString& GroupByZusatz);
    bool DoGroupBy(uint8_t index, const QString& SQLZusatz, const QString& GroupByZusatz);
    void ResetGroupBy(bool mitDSlesen);
    bool DoSQL(const QString& SQLZusatz);
    bool NaechsteSQL();
    qint64 RecordCount();
    bool reloadRef(qint64 ref);
    QString sqlTrenner() const;
    bool Search(const QString& s, uint8_t index, enumDBLimitTyp dbLimit, enumDBSearch gleich,
        const QString& SQLZusatz);
    bool SearchPrim(const QString& s, uint8_t index, enumDBLimitTyp dbLimit, enumDBSearch gleich,
        const QString& SQLZusatz);
    bool FindeLoesche(const QString& s);
    bool LoescheSQL(const QString& sqlzusatz);
    bool NaechstePrim(uint8_t key);
    bool VorigePrim(uint8_t key);
    bool Vorige();
    bool FindeIntern(bool mitNeuRec);
    bool ClearPrim();
    bool ChangePrim(enumDBChangeTyp Fast, int worklen);
    bool AddPrim(enumDBAddTyp Fast, int worklen);
    qint64 ZaehleKeys(uint8_t keynr, const QString& lowkey, const QString& highkey);
    qint64 getWorkRefNr();
    qint64 UsedRecs();
    QString getCurrentKeyStr(uint8_t key);
    void* getPRec(bool erzwingen);
    void SetCacheLimit(int i);
    bool FeldVorhanden(const QString& Feldname);
    void ResetDatenbank();
    void UnterdrueckeSQLMonitor(bool b);
    bool FindWithHauptKeyStr(const QString& keystr);
    bool FindByRef(qint64 ref);
    bool LockFileBlock();
    bool ReadLockFileBlock();
    bool UnLockFileBlock();
    enumDBFlushMode getFlushPrim(TdbTreiber* atreiber = nullptr);
    bool setFlushPrim(TdbTreiber* atreiber, enumDBFlushMode e);
    enumTreiberTyp getTreiberTyp() const { return TreiberTyp; }
    uint8_t wurdeKonvertiert() const { return TreiberLocal ? TreiberLocal->wurdekonvertiert : 0; }
    bool VorbereitungCopyAddSQL(TdbBase& db2);
    bool NachbereitungCopyAddSQL(TdbBase& db2);
    bool CopyAddSQLPrim(TdbBase& db2, const QString& wer, const QString& zusatz);

    int laufindex = 1;
    TdbTreiber* TreiberLocal = nullptr; // owned; receives the SQLite driver when the table opens
    bool groupby = false;
    bool cached = false;
    bool CopyVorbereitet = false;

protected:
    enumTreiberTyp TreiberTyp;
    // Runs reload_ but leaves the ISAM status of the navigation for the caller to read.
    void reloadMitStatus(bool updateNeuRec, bool updateIRec);
};
