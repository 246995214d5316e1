#include "db/TdbTreiber.h"

#include "platform/Cp1252Schluessel.h"

QByteArray TdbTreiber::isamSchluessel(const QString& s)
{
    return Cp1252::schluesselBytes(s.left(50));
}

TdbTreiber::~TdbTreiber()
{
    if (IsamDrv && !isamRuf([&] { IsamDrv->Destroy(); })) {
        delete IsamDrv;
        IsamDrv = nullptr;
    }
}

bool TdbTreiber::isamOk() const
{
    return IsamStatusWert() == 0;
}

bool TdbTreiber::trErste(uint8_t index, enumDBLimitTyp dbLimit, const QString& SQLZusatz)
{
    bool r = false;
    if (IsamTreiber) {
        r = isamRuf([&] { IsamTreiber->IFDFirstRec(index); });
    }
    if (SqLiteTreiber)
        r = SqLiteTreiber->Erste(index, dbLimit == eDBLimit1, dbLimit == eDBLimitCache, SQLZusatz);
    return r;
}

bool TdbTreiber::trLetzte(uint8_t index, enumDBLimitTyp dbLimit)
{
    bool r = false;
    if (IsamTreiber) {
        r = isamRuf([&] { IsamTreiber->IFDLastRec(index); });
    }
    if (SqLiteTreiber)
        r = SqLiteTreiber->Letzte(index, dbLimit == eDBLimit1, dbLimit == eDBLimitCache);
    return r;
}

bool TdbTreiber::trFinde(uint8_t index, const QString& was, enumDBLimitTyp dbLimit, const QString& SQLZusatz)
{
    bool r = false;
    if (IsamTreiber) {
        r = isamRuf([&] { IsamTreiber->IFDFindRec(index, isamSchluessel(was)); });
    }
    if (SqLiteTreiber)
        r = SqLiteTreiber->Finde(index, was, dbLimit == eDBLimit1, dbLimit == eDBLimitAll, SQLZusatz);
    return r;
}

bool TdbTreiber::trSearch(
    uint8_t index, const QString& was, enumDBLimitTyp dbLimit, enumDBSearch gleich, const QString& SQLZusatz)
{
    bool r = false;
    if (IsamTreiber) {
        r = isamRuf([&] { IsamTreiber->IFDSearchRec(index, isamSchluessel(was)); });
    }
    if (SqLiteTreiber) {
        if (gleich == eDBSearchCheckedGleich)
            r = SqLiteTreiber->Finde(index, was, dbLimit == eDBLimit1, dbLimit == eDBLimitAll, SQLZusatz);
        else
            r = SqLiteTreiber->Search(
                index, was, dbLimit == eDBLimit1, dbLimit == eDBLimitAllErzwingen, SQLZusatz);
    }
    return r;
}

bool TdbTreiber::trGroupBy(uint8_t index, const QString& SQLZusatz, const QString& GroupByZusatz)
{
    if (!SqLiteTreiber)
        return false;
    SqLiteTreiber->setGroupBy(true, GroupByZusatz);
    return SqLiteTreiber->Erste(index, false, false, SQLZusatz);
}

bool TdbTreiber::trNaechste(uint8_t index)
{
    bool r = false;
    if (IsamTreiber) {
        r = isamRuf([&] { IsamTreiber->IFDNextRec(index); });
    }
    if (SqLiteTreiber)
        r = SqLiteTreiber->Naechste(index);
    return r;
}

bool TdbTreiber::trVorige(uint8_t index)
{
    bool r = false;
    if (IsamTreiber) {
        r = isamRuf([&] { IsamTreiber->IFDPrevRec(index); });
    }
    if (SqLiteTreiber)
        r = SqLiteTreiber->Vorige(index);
    return r;
}

bool TdbTreiber::trChange(enumDBChangeTyp Fast, int worklen)
{
    bool r = false;
    if (IsamTreiber) {
        r = isamRuf([&] {
            if (worklen > 0)
                IsamTreiber->IFDSetWriteWorkLen(uint16_t(worklen));
            IsamTreiber->IFDChangeRec();
        });
    }
    if (SqLiteTreiber)
        r = SqLiteTreiber->Change(worklen, Fast == eDBChangeFastChecked);
    return r;
}

bool TdbTreiber::trAdd(enumDBAddTyp, int worklen)
{
    bool r = false;
    if (IsamTreiber) {
        r = isamRuf([&] {
            if (worklen > 0)
                IsamTreiber->IFDSetWriteWorkLen(uint16_t(worklen));
            IsamTreiber->IFDAddRec();
        });
    }
    if (SqLiteTreiber)
        r = SqLiteTreiber->Add(worklen, false);
    return r;
}

bool TdbTreiber::trClear()
{
    bool r = false;
    if (IsamTreiber) {
        r = isamRuf([&] { IsamTreiber->IFDClearWorkBuffer(); });
    }
    if (SqLiteTreiber) {
        SqLiteTreiber->Clear();
        r = true;
    }
    return r;
}

bool TdbTreiber::trLoesche(bool naechste, uint8_t index, const QString& SQLZusatz)
{
    bool r = false;
    if (IsamTreiber) {
        r = isamRuf([&] { IsamTreiber->IFDDeleteRec(naechste ? IPNextRec : IPNone); });
    }
    if (SqLiteTreiber)
        r = SQLZusatz.isEmpty() ? SqLiteTreiber->Loesche(naechste, index)
                                : SqLiteTreiber->LoescheSQL(SQLZusatz);
    return r;
}

void* TdbTreiber::trGetPRec(bool erzwingen)
{
    void* r = IsamTreiber ? IsamRec : nullptr;
    if (SqLiteTreiber)
        r = SqLiteTreiber->getPRec(erzwingen);
    return r;
}

bool TdbTreiber::trLeereTabelle(bool loeschen)
{
    bool r = false;
    if (IsamTreiber) {
        r = isamRuf([&] { IsamTreiber->IFDDeleteFile(); });
    }
    if (SqLiteTreiber)
        r = SqLiteTreiber->Leeretabelle(loeschen);
    return r;
}

qint64 TdbTreiber::trZaehle(uint8_t eindeutigerindex, const QString& sqlzusatz, const QString& distinct)
{
    qint64 r = 0;
    if (IsamTreiber) {
        for (bool ok = isamRuf([&] { IsamTreiber->IFDFirstRec(eindeutigerindex); }); ok;
             ok = isamRuf([&] { IsamTreiber->IFDNextRec(eindeutigerindex); }))
            ++r;
    }
    if (SqLiteTreiber)
        r = SqLiteTreiber->zaehle(sqlzusatz, distinct);
    return r;
}

qint64 TdbTreiber::trUsedRecs()
{
    qint64 r = 0;
    if (IsamTreiber)
        isamRuf([&] { r = IsamTreiber->IFDUsedRecs(); });
    if (SqLiteTreiber)
        r = SqLiteTreiber->zaehle(QString(), QStringLiteral("*"));
    return r;
}

qint64 TdbTreiber::trRecordCount()
{
    qint64 r = 0;
    if (IsamTreiber)
        isamRuf([&] { r = IsamTreiber->IFDUsedRecs(); });
    if (SqLiteTreiber)
        r = SqLiteTreiber->RecordCount();
    return r;
}

bool TdbTreiber::trFindByRef(qint64 Ref)
{
    bool r = false;
    if (IsamTreiber) {
        r = isamRuf([&] { IsamTreiber->IFDGetRecByRefNr(int32_t(Ref)); });
    }
    if (SqLiteTreiber)
        r = SqLiteTreiber->getrecbyrefnr(Ref);
    return r;
}

bool TdbTreiber::trCheckTreiberTyp(enumTreiberTyp TreiberTyp) const
{
    return (TreiberTyp == eTreiberIsam && IsamTreiber) || (TreiberTyp == eTreiberSQLite && SqLiteTreiber);
}

bool TdbTreiber::trNextKey(uint8_t Keynr, qint64& Ref, QString& KS)
{
    bool r = false;
    if (IsamTreiber) {
        QByteArray ks = isamSchluessel(KS);
        int32_t ref = int32_t(Ref);
        r = isamRuf([&] { IsamTreiber->IFDNextKey(Keynr, ref, ks); });
        Ref = ref;
        KS = Cp1252::schluesselText(ks);
    }
    if (SqLiteTreiber)
        r = SqLiteTreiber->NextKey(Keynr, Ref, KS);
    return r;
}

bool TdbTreiber::trPrevKey(uint8_t Keynr, qint64& Ref, QString& KS)
{
    bool r = false;
    if (IsamTreiber) {
        QByteArray ks = isamSchluessel(KS);
        int32_t ref = int32_t(Ref);
        r = isamRuf([&] { IsamTreiber->IFDPrevKey(Keynr, ref, ks); });
        Ref = ref;
        KS = Cp1252::schluesselText(ks);
    }
    if (SqLiteTreiber)
        r = SqLiteTreiber->PrevKey(Keynr, Ref, KS);
    return r;
}

qint64 TdbTreiber::trGetWorkRefNr()
{
    qint64 r = 0;
    if (IsamTreiber)
        isamRuf([&] { r = IsamTreiber->IFDGetWorkRefNr(); });
    if (SqLiteTreiber)
        r = SqLiteTreiber->GetWorkRefNr();
    return r;
}

qint64 TdbTreiber::trUsedKeys(uint8_t keynr)
{
    qint64 r = 0;
    if (IsamTreiber)
        isamRuf([&] { r = IsamTreiber->IFDUsedKeys(keynr); });
    if (SqLiteTreiber)
        r = SqLiteTreiber->UsedKeys(keynr);
    return r;
}

QString TdbTreiber::trBuildkeywithnumber(uint8_t KeyNr)
{
    QString r;
    if (IsamTreiber)
        isamRuf([&] { r = Cp1252::schluesselText(IsamTreiber->IFDBuildKeyWithNumber(KeyNr)); });
    if (SqLiteTreiber)
        r = SqLiteTreiber->BuildKeyWithNumber(KeyNr);
    return r;
}

bool TdbTreiber::trStartCache(bool schluesselsicher)
{
    bool r = false;
    if (IsamTreiber) {
        r = isamRuf([&] { IsamTreiber->IFDReadLockFileBlock(); });
    }
    if (SqLiteTreiber)
        r = SqLiteTreiber->StartCache(schluesselsicher);
    return r;
}

bool TdbTreiber::trEndcache(bool)
{
    bool r = false;
    if (IsamTreiber) {
        r = isamRuf([&] { IsamTreiber->IFDUnLockFileBlock(); });
    }
    if (SqLiteTreiber)
        r = SqLiteTreiber->EndCache();
    return r;
}

bool TdbTreiber::trAbbruchCache()
{
    bool r = false;
    if (IsamTreiber) {
        r = isamRuf([&] { IsamTreiber->IFDUnLockFileBlock(); });
    }
    if (SqLiteTreiber)
        r = SqLiteTreiber->AbbruchCache();
    return r;
}

void TdbTreiber::trSetCacheLimit(int i)
{
    if (SqLiteTreiber)
        SqLiteTreiber->setCacheLimit(i, 0);
}

void TdbTreiber::trUnterdrueckeSQLMonitor(bool b)
{
    if (SqLiteTreiber)
        SqLiteTreiber->keinSQLMonitor = b;
}

bool TdbTreiber::trFeldVorhanden(const QString& Feldname)
{
    return SqLiteTreiber && SqLiteTreiber->FeldVorhanden(Feldname);
}

void TdbTreiber::trResetDatenbank()
{
    if (SqLiteTreiber)
        SqLiteTreiber->ResetDatenbank();
}

bool TdbTreiber::trErstelleIndexe()
{
    return SqLiteTreiber && SqLiteTreiber->ResetIndexeFuerTabelle();
}

bool TdbTreiber::trLoescheIndexe()
{
    return SqLiteTreiber && SqLiteTreiber->LoescheIndexeVonTabelle();
}
