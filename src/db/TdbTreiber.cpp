#include "db/TdbTreiber.h"

namespace {
// Key strings handed to the ISAM side are cut to its 50 characters.
QByteArray isamKey(const QString& s) { return s.left(50).toLatin1(); }
} // namespace

bool TdbTreiber::isamOk() const { return IsamDienst().IsamStatus() == 0; }

bool TdbTreiber::trErste(uint8_t index, enumDBLimitTyp dbLimit, const QString& SQLZusatz)
{
    bool r = false;
    if (IsamTreiber) {
        IsamTreiber->FirstRec(index);
        r = isamOk();
    }
    if (SqLiteTreiber)
        r = SqLiteTreiber->Erste(index, dbLimit == eDBLimit1, dbLimit == eDBLimitCache, SQLZusatz);
    return r;
}

bool TdbTreiber::trLetzte(uint8_t index, enumDBLimitTyp dbLimit)
{
    bool r = false;
    if (IsamTreiber) {
        IsamTreiber->LastRec(index);
        r = isamOk();
    }
    if (SqLiteTreiber)
        r = SqLiteTreiber->Letzte(index, dbLimit == eDBLimit1, dbLimit == eDBLimitCache);
    return r;
}

bool TdbTreiber::trFinde(uint8_t index, const QString& was, enumDBLimitTyp dbLimit, const QString& SQLZusatz)
{
    bool r = false;
    if (IsamTreiber) {
        IsamTreiber->FindRec(index, isamKey(was));
        r = isamOk();
    }
    if (SqLiteTreiber)
        r = SqLiteTreiber->Finde(index, was, dbLimit == eDBLimit1, dbLimit == eDBLimitAll, SQLZusatz);
    return r;
}

bool TdbTreiber::trSearch(uint8_t index, const QString& was, enumDBLimitTyp dbLimit, enumDBSearch gleich,
                          const QString& SQLZusatz)
{
    bool r = false;
    if (IsamTreiber) {
        IsamTreiber->SearchRec(index, isamKey(was));
        r = isamOk();
    }
    if (SqLiteTreiber) {
        if (gleich == eDBSearchCheckedGleich)
            r = SqLiteTreiber->Finde(index, was, dbLimit == eDBLimit1, dbLimit == eDBLimitAll, SQLZusatz);
        else
            r = SqLiteTreiber->Search(index, was, dbLimit == eDBLimit1, dbLimit == eDBLimitAllErzwingen, SQLZusatz);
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
        IsamTreiber->NextRec(index);
        r = isamOk();
    }
    if (SqLiteTreiber)
        r = SqLiteTreiber->Naechste(index);
    return r;
}

bool TdbTreiber::trVorige(uint8_t index)
{
    bool r = false;
    if (IsamTreiber) {
        IsamTreiber->PrevRec(index);
        r = isamOk();
    }
    if (SqLiteTreiber)
        r = SqLiteTreiber->Vorige(index);
    return r;
}

bool TdbTreiber::trChange(enumDBChangeTyp Fast, int worklen)
{
    bool r = false;
    if (IsamTreiber) {
        if (worklen > 0)
            IsamTreiber->SetWriteWorkLen(worklen);
        IsamTreiber->ChangeRec();
        r = isamOk();
    }
    if (SqLiteTreiber)
        r = SqLiteTreiber->Change(worklen, Fast == eDBChangeFastChecked);
    return r;
}

bool TdbTreiber::trAdd(enumDBAddTyp, int worklen)
{
    bool r = false;
    if (IsamTreiber) {
        if (worklen > 0)
            IsamTreiber->SetWriteWorkLen(worklen);
        IsamTreiber->AddRec();
        r = isamOk();
    }
    if (SqLiteTreiber)
        r = SqLiteTreiber->Add(worklen, false);
    return r;
}

bool TdbTreiber::trClear()
{
    bool r = false;
    if (IsamTreiber) {
        IsamTreiber->ClearWorkBuffer();
        r = isamOk();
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
        IsamTreiber->DeleteRec(naechste);
        r = isamOk();
    }
    if (SqLiteTreiber)
        r = SQLZusatz.isEmpty() ? SqLiteTreiber->Loesche(naechste, index) : SqLiteTreiber->LoescheSQL(SQLZusatz);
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
        IsamTreiber->DeleteFile();
        r = isamOk();
    }
    if (SqLiteTreiber)
        r = SqLiteTreiber->Leeretabelle(loeschen);
    return r;
}

qint64 TdbTreiber::trZaehle(uint8_t eindeutigerindex, const QString& sqlzusatz, const QString& distinct)
{
    qint64 r = 0;
    if (IsamTreiber) {
        IsamTreiber->FirstRec(eindeutigerindex);
        while (isamOk()) {
            ++r;
            IsamTreiber->NextRec(eindeutigerindex);
        }
    }
    if (SqLiteTreiber)
        r = SqLiteTreiber->zaehle(sqlzusatz, distinct);
    return r;
}

qint64 TdbTreiber::trUsedRecs()
{
    qint64 r = 0;
    if (IsamTreiber)
        r = IsamTreiber->UsedRecs();
    if (SqLiteTreiber)
        r = SqLiteTreiber->zaehle(QString(), QStringLiteral("*"));
    return r;
}

qint64 TdbTreiber::trRecordCount()
{
    qint64 r = 0;
    if (IsamTreiber)
        r = IsamTreiber->UsedRecs();
    if (SqLiteTreiber)
        r = SqLiteTreiber->RecordCount();
    return r;
}

bool TdbTreiber::trFindByRef(qint64 Ref)
{
    bool r = false;
    if (IsamTreiber) {
        IsamTreiber->GetRecByRefNr(Ref);
        r = isamOk();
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
        QByteArray ks = isamKey(KS);
        r = IsamTreiber->NextKey(Keynr, Ref, ks) && isamOk();
        KS = QString::fromLatin1(ks);
    }
    if (SqLiteTreiber)
        r = SqLiteTreiber->NextKey(Keynr, Ref, KS);
    return r;
}

bool TdbTreiber::trPrevKey(uint8_t Keynr, qint64& Ref, QString& KS)
{
    bool r = false;
    if (IsamTreiber) {
        QByteArray ks = isamKey(KS);
        r = IsamTreiber->PrevKey(Keynr, Ref, ks) && isamOk();
        KS = QString::fromLatin1(ks);
    }
    if (SqLiteTreiber)
        r = SqLiteTreiber->PrevKey(Keynr, Ref, KS);
    return r;
}

qint64 TdbTreiber::trGetWorkRefNr()
{
    qint64 r = 0;
    if (IsamTreiber)
        r = IsamTreiber->GetWorkRefNr();
    if (SqLiteTreiber)
        r = SqLiteTreiber->GetWorkRefNr();
    return r;
}

qint64 TdbTreiber::trUsedKeys(uint8_t keynr)
{
    qint64 r = 0;
    if (IsamTreiber)
        r = IsamTreiber->UsedKeys(keynr);
    if (SqLiteTreiber)
        r = SqLiteTreiber->UsedKeys(keynr);
    return r;
}

QString TdbTreiber::trBuildkeywithnumber(uint8_t KeyNr)
{
    QString r;
    if (IsamTreiber)
        r = QString::fromLatin1(IsamTreiber->BuildKeyWithNumber(KeyNr));
    if (SqLiteTreiber)
        r = SqLiteTreiber->BuildKeyWithNumber(KeyNr);
    return r;
}

bool TdbTreiber::trStartCache(bool schluesselsicher)
{
    bool r = false;
    if (IsamTreiber) {
        IsamTreiber->ReadLockFileBlock();
        r = isamOk();
    }
    if (SqLiteTreiber)
        r = SqLiteTreiber->StartCache(schluesselsicher);
    return r;
}

bool TdbTreiber::trEndcache(bool)
{
    bool r = false;
    if (IsamTreiber) {
        IsamTreiber->UnLockFileBlock();
        r = isamOk();
    }
    if (SqLiteTreiber)
        r = SqLiteTreiber->EndCache();
    return r;
}

bool TdbTreiber::trAbbruchCache()
{
    bool r = false;
    if (IsamTreiber) {
        IsamTreiber->UnLockFileBlock();
        r = isamOk();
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

bool TdbTreiber::trErstelleIndexe() { return SqLiteTreiber && SqLiteTreiber->ResetIndexeFuerTabelle(); }

bool TdbTreiber::trLoescheIndexe() { return SqLiteTreiber && SqLiteTreiber->LoescheIndexeVonTabelle(); }
