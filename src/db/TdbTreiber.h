// Driver handle of a table: holds an ISAM driver (legacy files), a SQLite driver, or both, and
// forwards every operation to what it holds; the SQLite result wins when there is one.
#pragma once

#include "db/DbEnums.h"
#include "db/IsamSchnittstelle.h"
#include "db/TSqLiteDriver.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

class TdbTreiber
{
public:
    TdbTreiber() = default;
    ~TdbTreiber();
    TdbTreiber(const TdbTreiber&) = delete;
    TdbTreiber& operator=(const TdbTreiber&) = delete;

    // A key string as the ISAM side takes it: cut to its 50 characters, the text parts in the
    // files' code page as the key builders write them.
    static QByteArray isamSchluessel(const QString& s);

    bool istDummy = false;
    IFDriver* IsamTreiber = nullptr; // own IsamDrv or a shared driver of another handle
    IFDriver* IsamDrv = nullptr; // the ISAM driver this handle created; its holder
    void* IsamRec = nullptr; // ISAM work record
    std::vector<uint8_t> IsamPuffer; // own work record
    int IsamSize = 0;
    TSqLiteDriver* SqLiteTreiber = nullptr; // refers to SqLiteDrv while there is one
    std::unique_ptr<TSqLiteDriver> SqLiteDrv;
    uint8_t wurdekonvertiert = 0;

    bool trErste(uint8_t index, enumDBLimitTyp dbLimit, const QString& SQLZusatz);
    bool trLetzte(uint8_t index, enumDBLimitTyp dbLimit);
    bool trFinde(uint8_t index, const QString& was, enumDBLimitTyp dbLimit, const QString& SQLZusatz);
    bool trSearch(uint8_t index, const QString& was, enumDBLimitTyp dbLimit, enumDBSearch gleich,
        const QString& SQLZusatz);
    bool trGroupBy(uint8_t index, const QString& SQLZusatz, const QString& GroupByZusatz);
    bool trNaechste(uint8_t index);
    bool trVorige(uint8_t index);
    bool trChange(enumDBChangeTyp Fast, int worklen);
    bool trAdd(enumDBAddTyp Fast, int worklen);
    bool trClear();
    bool trLoesche(bool naechste, uint8_t index, const QString& SQLZusatz);
    void* trGetPRec(bool erzwingen);
    bool trLeereTabelle(bool loeschen);
    qint64 trZaehle(uint8_t eindeutigerindex, const QString& sqlzusatz, const QString& distinct);
    qint64 trUsedRecs();
    qint64 trRecordCount();
    bool trFindByRef(qint64 Ref);
    bool trCheckTreiberTyp(enumTreiberTyp TreiberTyp) const;
    bool trNextKey(uint8_t Keynr, qint64& Ref, QString& KS);
    bool trPrevKey(uint8_t Keynr, qint64& Ref, QString& KS);
    qint64 trGetWorkRefNr();
    qint64 trUsedKeys(uint8_t keynr);
    QString trBuildkeywithnumber(uint8_t KeyNr);
    bool trStartCache(bool schluesselsicher);
    bool trEndcache(bool mitSpeichern);
    bool trAbbruchCache();
    void trSetCacheLimit(int i);
    void trUnterdrueckeSQLMonitor(bool b);
    bool trFeldVorhanden(const QString& Feldname);
    void trResetDatenbank();
    bool trErstelleIndexe();
    bool trLoescheIndexe();

private:
    bool isamOk() const;
};
