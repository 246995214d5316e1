// Accessor base of one QSO table of one project: holds the record kind, a read record and an
// edited record (TLogbuchQn or TLogBuchA2000), opens the project's table through ToDatQSO()
// unless it is already open, and stores the edited record with Change or Add. Field access,
// counting and searches are in TdbQSO.
#pragma once

#include "db/TdbBase.h"
#include "logbook/TLogBuchA2000.h"
#include "logbook/TLogbuchQn.h"
#include "logbook/enumQSO.h"

#include <QChar>
#include <memory>

class TdbProject;

class TdbQSOBase : public TdbBase
{
public:
    // keinTest false lets a log choose its driver kind by the installed sibling generation.
    TdbQSOBase(TdbProject* dbProjectFest, enumQSO Typ, const QString& DName, enumTreiberTyp TreiberTyp,
        bool keinTest);
    ~TdbQSOBase() override;

    TdbTreiber* getDB() override;
    void reload_(bool updateNeuRec, bool updateIRec, bool erzwingen) override;
    QString getHauptKeyStr() override;
    uint8_t getHauptKeyNr() override { return Typ == eQSOLA2000 ? 2 : 1; }

    virtual bool Change(enumDBChangeTyp Fast);
    virtual bool Add(enumDBAddTyp Fast);
    // Starts a new QSO: driver buffer and both records cleared.
    virtual void Clear();

    // ISAM only: binds the engine's work record of the project's log as the current record.
    void LockDB(bool lock);
    PLogbuchQn GetDBRec();

    enumQSO GetTyp() const { return Typ; }
    // The current record: the edited record on SQLite, the bound ISAM work record after LockDB.
    TLogbuchQn* AktRecP();
    const TLogbuchQn& aktRec() { return *AktRecP(); }
    TLogbuchQn getRecDk3() { return *AktRecP(); }
    void setRec(const TLogbuchQn& r);
    TLogBuchA2000 getRecA2000() const { return *neuRecA2000; }
    const TLogBuchA2000& aktRecA2000() const { return *neuRecA2000; }
    void setRec(const TLogBuchA2000& r);
    // After a write into the current record in place: the read and edited records follow it
    // (the first vorherLaenge bytes at least, the stored part of the record now).
    void aktRecGeschrieben(int vorherLaenge);
    int32_t getAutore() { return AktRecP()->autore(); }
    // The used length of a record's field area by its log's kind, for a record that need not
    // note it: a kind-1 record is as long as the layout says, a kind-2/3 line tells it in its
    // first byte, a kind-6 chain ends with its last text that is not empty. Any other kind:
    // the length the record notes.
    int FeldLaengeNachArt(const TLogbuchQn& r) const;
    TdbProject* getdbProjectFest() const { return dbProjectFest; }
    QString getLogNotiz() const { return QString(); }
    QChar Abgleich() const;
    void setAbgleich(QChar c);

protected:
    enumQSO Typ;
    std::unique_ptr<TLogbuchQn> iRecDk3;
    std::unique_ptr<TLogbuchQn> neuRecDk3;
    std::unique_ptr<TLogBuchA2000> iRecA2000;
    std::unique_ptr<TLogBuchA2000> neuRecA2000;
    bool mitopendb = false;
    bool ohnegetDBMeldung = false;
    bool keintest = false;
    TdbProject* dbProjectFest = nullptr;
    TdbTreiber* LockedDrv = nullptr;
    PLogbuchQn LockedRec = nullptr;

private:
    // The log replacements counted when this accessor opened its log (ToDatQSO().LogStand()).
    int logStand = 0;
    // An SQLite log opened before its table was replaced: closed and opened again.
    void oeffneNeuWennErsetzt();
    // The bytes a new record is stored with on driver t: its stored part, and on the legacy
    // engine a record that does not note its length is stored as long as its kind makes it.
    int neuLaenge(const TLogbuchQn& r, TdbTreiber* t) const;
    TLogbuchQn* LockedRecP();
};
