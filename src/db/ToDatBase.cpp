#include "db/ToDatBase.h"

#include "base/BaseHooks.h"
#include "db/DbHooks.h"
#include "db/DbMeldung.h"
#include "db/SatzLaenge.h"
#include "db/TSQLiteDriverListe.h"
#include "db/TSqLiteDriver.h"
#include "db/TdbTreiber.h"
#include "platform/Cp1252.h"
#include "platform/FileLookup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstring>
#include <memory>

QString ToDatBase::SpaltenTyp(const QString& typ)
{
    const QString t = typ.toLower();
    QString r = QStringLiteral("BLOB");
    if (t == QLatin1String("bytebool") || t == QLatin1String("int") || t == QLatin1String("byte")
        || t == QLatin1String("longint") || t == QLatin1String("smallint"))
        r = QStringLiteral("INTEGER");
    if (t == QLatin1String("double") || t == QLatin1String("real") || t == QLatin1String("single"))
        r = QStringLiteral("REAL");
    if (t == QLatin1String("ansistring"))
        r = QStringLiteral("VARCHAR");
    if (t == QLatin1String("ansichar"))
        r = QStringLiteral("VARCHAR(1)");
    if (t == QLatin1String("shortstring") || t == QLatin1String("string"))
        r = QStringLiteral("VARCHAR COLLATE NOCASE");
    if (t.contains(QLatin1String("string["))) {
        const qsizetype a = t.indexOf(u'[');
        const qsizetype e = t.indexOf(u']', a);
        r = QStringLiteral("VARCHAR(") + t.mid(a + 1, e > a ? e - a - 1 : -1)
            + QStringLiteral(") COLLATE NOCASE");
    }
    return r;
}

TSqliteFelder ToDatBase::Felder(const QStringList& sarray, bool varrec)
{
    TSqliteFelder F;
    for (const QString& s : sarray) {
        const qsizetype d1 = s.indexOf(u':');
        const QString name = d1 < 0 ? s : s.left(d1);
        QString rest = d1 < 0 ? QString() : s.mid(d1 + 1);
        const qsizetype d2 = rest.indexOf(u':');
        const QString extra = d2 < 0 ? QString() : rest.mid(d2 + 1);
        if (d2 >= 0)
            rest = rest.left(d2);
        F.add(name, SpaltenTyp(rest), extra);
    }
    if (varrec)
        F.add(QStringLiteral("RecSize"), QStringLiteral("INTEGER"), QString());
    return F;
}

uint8_t ToDatBase::initTreiber(enumTreiberTyp TreiberTyp, TdbTreiber*& Tr, int SizeRec, int SizeVarRec,
    const QString& DatName, const QString& DateiName, int AnzKey, const IFDKeyBuilder& KeyFunc, bool Netz,
    enumTreiberTabelleGruppe TreiberTab, enumDBKonvertTyp Konverttyp, const QStringList& sarray,
    FelderZuordnenProc PZuordnen, TdbTreiber*& TrLocal, void* Zusatzobject, const ToKeys& arrKey,
    const ToKeys* arrKeyIsam)
{
    konvertierungFehlgeschlagen = false;
    if (TreiberTyp == eTreiberIsam)
        return initTreiberIsam(
            Tr, SizeRec, SizeVarRec, DatName, DateiName.left(255), AnzKey, KeyFunc, Netz, &arrKey);
    if (TreiberTyp != eTreiberSQLite)
        return 2;
    konvertierungFehlgeschlagen = false;
    const uint8_t r = initTreiberSQLite(TrLocal, TreiberTab, DatName, DateiName, SizeRec, sarray, PZuordnen,
        arrKey, SizeVarRec != SizeRec, Zusatzobject);
    if (r == 0 && !nichtkonvertieren && Konverttyp != eTreiberKonvertNo
        && (Konverttyp == eTreiberKonvertImmer || TrLocal->trUsedRecs() == 0))
        konvertierungFehlgeschlagen = !konvertiereAlteDatei(Tr, *TrLocal, SizeRec, SizeVarRec, DatName,
            DateiName, AnzKey, KeyFunc, Netz, Konverttyp, arrKeyIsam ? *arrKeyIsam : arrKey, Zusatzobject);
    return r;
}

bool ToDatBase::konvertiereAlteDatei(TdbTreiber*& Tr, TdbTreiber& TrLocal, int SizeRec, int SizeVarRec,
    const QString& DatName, const QString& DateiName, int AnzKey, const IFDKeyBuilder& KeyFunc, bool Netz,
    enumDBKonvertTyp Konverttyp, const ToKeys& keys, void* Zusatzobject)
{
    const QFileInfo info(DateiName);
    const QString ordner = info.path() + u'/';
    if (info.fileName() == QLatin1String("DK6IOTA")) {
        const QString alt = FileLookup::findCaseInsensitive(ordner, QStringLiteral("DK5IOTA.DAT"));
        if (!alt.isEmpty()
            && FileLookup::findCaseInsensitive(ordner, QStringLiteral("DK6IOTA.DAT")).isEmpty())
            QFile::rename(alt, ordner + QStringLiteral("DK6IOTA.DAT"));
    }
    if (FileLookup::findCaseInsensitive(ordner, DatName + QStringLiteral(".DAT")).isEmpty()) {
        TrLocal.wurdekonvertiert = 2;
        return true;
    }
    const int anz = std::min(AnzKey, int(keys.getLen()));
    bool vollstaendig = false;
    {
        // Published from the open on: a legacy file without its index has the index rebuilt
        // there, and that already builds keys.
        struct Veroeffentlicht
        {
            ToDatBase& d;
            ~Veroeffentlicht() { d.KonvertierungsObjekt(nullptr); }
        } veroeffentlicht { *this };
        KonvertierungsObjekt(Zusatzobject);
        if (initTreiberIsam(Tr, SizeRec, SizeVarRec, DatName, ordner + DatName, anz, KeyFunc, Netz, &keys)
            == 0) {
            // A file whose records cannot even be counted is not an empty one. "Always" replaces
            // the table's rows, so even an empty legacy file goes through the copy.
            const qint64 saetze = Tr->trUsedRecs();
            vollstaendig = IsamStatusWert() == 0
                && ((saetze == 0 && Konverttyp != eTreiberKonvertImmer)
                    || Konvertiere(*Tr, TrLocal, SizeRec, Konverttyp));
            CloseIsam(*Tr);
        }
    }
    // The legacy files go aside only after every record arrived; otherwise they stay where
    // they are and the next start tries again.
    if (!vollstaendig) {
        TrLocal.wurdekonvertiert = 0;
        DbMeldung::fehler(DatName + QStringLiteral(" Alte Datei konnte nicht vollständig übernommen werden: ")
            + ordner + DatName + QStringLiteral(".DAT"));
        return false;
    }
    TrLocal.wurdekonvertiert = 1;
    const QString ziel = ordner + QStringLiteral("DKOLD/");
    QDir().mkpath(ziel);
    for (const char* ext : { ".DAT", ".IX", ".DIA" }) {
        const QString quelle = FileLookup::findCaseInsensitive(ordner, DatName + QLatin1String(ext));
        if (quelle.isEmpty())
            continue;
        const QString nach = ziel + QFileInfo(quelle).fileName();
        QFile::remove(nach);
        if (!QFile::rename(quelle, nach))
            DbMeldung::fehler(DatName + QStringLiteral(" Sichere alte Datei: ") + quelle);
    }
    return true;
}

uint8_t ToDatBase::initTreiberIsam(TdbTreiber*& Tr, int SizeRec, int SizeVarRec, const QString& DatName,
    const QString& DateiName, int AnzKey, const IFDKeyBuilder& KeyFunc, bool Netz, const ToKeys* arrKey)
{
    if (!Tr)
        Tr = new TdbTreiber;
    // Two logs whose names differ only in a letter beyond Latin-1 ("€", "Œ") keep two drivers.
    const QByteArray name = Cp1252::fromUnicode(DatName.left(40));
    IFDriverPtr offen = nullptr;
    isamRuf([&] { offen = IFDFindOpenDriver(name); });
    if (IFDValid(offen)) {
        IFDriver* d = *offen;
        ++d->ifdAnzahl;
        Tr->IsamTreiber = d;
        isamRuf([&] { Tr->IsamRec = d->IFDGetWorkBufferAddress(); });
        setIsamStatusWert(0);
        return 1;
    }
    Tr->IsamPuffer.assign(size_t(std::max(0, SizeRec)), 0);
    Tr->IsamRec = Tr->IsamPuffer.data();
    Tr->IsamSize = SizeRec;
    Tr->IsamDrv = new IFDriver;
    bool ok = false;
    const bool gerufen = isamRuf([&] {
        ok = Tr->IsamDrv->InitEMS(&Tr->IsamDrv, name, DateiName.toLocal8Bit(), false, Netz,
            SizeVarRec != SizeRec, true, uint16_t(SizeVarRec), uint16_t(AnzKey), Tr->IsamRec,
            uint16_t(SizeRec), KeyFunc, 32);
    });
    if (!gerufen || !ok) {
        // A driver whose start failed is not registered and holds nothing.
        delete Tr->IsamDrv;
        Tr->IsamDrv = nullptr;
        Tr->IsamTreiber = nullptr;
        Tr->IsamPuffer.clear();
        Tr->IsamRec = nullptr;
        return 2;
    }
    Tr->IsamTreiber = Tr->IsamDrv;
    if (arrKey)
        for (int k = 1; k <= std::min(AnzKey, int(arrKey->getLen())) && IsamStatusWert() == 0; ++k)
            isamRuf([&] {
                Tr->IsamDrv->IFDDefineKey(
                    uint16_t(k), uint16_t(arrKey->get(uint8_t(k)).len), arrKey->get(uint8_t(k)).dup);
            });
    if (const ReXUserProc rex = DbHooks::hooks().rexFortschritt; arrKey && IsamStatusWert() == 0 && rex)
        isamRuf([&] { Tr->IsamDrv->IFDSetReXUserProc(rex); });
    return IsamStatusWert() == 0 ? 0 : 2;
}

uint8_t ToDatBase::initTreiberSQLite(TdbTreiber*& Tr, enumTreiberTabelleGruppe TreiberTab,
    const QString& DatName, const QString& DateiPfad, int sizerec, const QStringList& sarray,
    FelderZuordnenProc PZuordnen, const ToKeys& arrKey, bool varrec, void* Zusatzobject)
{
    if (!Tr)
        Tr = new TdbTreiber;
    if (Tr->istDummy || Tr->SqLiteTreiber)
        return 1;
    auto conn = ToSQLiteDriverListe().InitConnection(TreiberTab, DateiPfad);
    if (!conn)
        return 2;
    Tr->SqLiteDrv = std::make_unique<TSqLiteDriver>(
        sizerec, conn, DatName, Felder(sarray, varrec), PZuordnen, varrec, Zusatzobject);
    Tr->SqLiteTreiber = Tr->SqLiteDrv.get();
    for (int k = 1; k <= arrKey.getLen(); ++k)
        Tr->SqLiteDrv->addSortKey(arrKey.get(uint8_t(k)).sql);
    Tr->SqLiteDrv->InitKeys();
    return Tr->SqLiteDrv->InitTable(true) ? 0 : 2;
}

bool ToDatBase::Konvertiere(TdbTreiber& quelle, TdbTreiber& ziel, int SizeRec, enumDBKonvertTyp Konverttyp)
{
    const bool autokey = Konverttyp == eTreiberKonvertAutokey;
    if (autokey && !ziel.trLoescheIndexe())
        return false;
    bool ok = ziel.trStartCache(true);
    // The old rows go inside the copy's transaction: a failed copy brings them back.
    if (ok && Konverttyp == eTreiberKonvertImmer && !ziel.trLeereTabelle(false)) {
        ziel.trAbbruchCache();
        ok = false;
    }
    qint64 anzahl = 0;
    // Only a copy that takes a while gets a window; the table's name tells what is converted.
    std::unique_ptr<IProgressWindow> fenster;
    const QString tabelle = ziel.SqLiteTreiber ? ziel.SqLiteTreiber->getTabelleName() : QString();
    if (ok && quelle.trUsedRecs() > 100) {
        fenster = BaseHooks::createProgress(
            { nullptr, QStringLiteral("Konvertiere ") + tabelle, tabelle, 5000, false, false, false });
        if (fenster)
            fenster->Execute();
    }
    const bool varrec = quelle.IsamTreiber && quelle.IsamTreiber->VarRec;
    if (ok) {
        for (bool gef = quelle.trErste(1, eDBLimitAll, QString()); gef && anzahl < 10000000;
             gef = quelle.trNaechste(1)) {
            ziel.trClear();
            void* nach = ziel.trGetPRec(false);
            const void* von = quelle.trGetPRec(false);
            if (!nach || !von) {
                ok = false;
                break;
            }
            // Only the record's own bytes travel, not what a longer one read before left behind.
            std::memcpy(nach, von, size_t(SatzLaenge(quelle, SizeRec)));
            if (!ziel.trAdd(eDBAddFast, 0)) {
                ok = false;
                break;
            }
            ++anzahl;
            if (fenster && anzahl % 100 == 0) {
                bool abbruch = false;
                fenster->UpdateAnzeige(tabelle + QStringLiteral(" (") + QString::number(anzahl) + u')',
                    int32_t(anzahl % 5000), abbruch, 0);
            }
        }
        // A read error ends the walk like the end of the file does: only the count tells.
        // Records of variable length fill several slots each; their number is that of the
        // entries of key 1, which holds every record once.
        const qint64 soll = varrec ? quelle.trUsedKeys(1) : quelle.trUsedRecs();
        ok = ok && IsamStatusWert() == 0 && anzahl == soll;
        ok = ok ? ziel.trEndcache(true) : (ziel.trAbbruchCache(), false);
    }
    if (autokey)
        ok = ziel.trErstelleIndexe() && ok;
    return ok;
}

void ToDatBase::CloseTreiber(
    enumTreiberTyp TreiberTyp, TdbTreiber*& Tr, bool closekomplett, TdbTreiber*& TrLocal)
{
    if (closekomplett || TreiberTyp == eTreiberIsam) {
        if (Tr) {
            if (closekomplett)
                while (Tr->IsamTreiber)
                    CloseIsam(*Tr);
            else
                CloseIsam(*Tr);
        }
    }
    if (closekomplett || TreiberTyp == eTreiberSQLite)
        CloseSQLite(TrLocal);
    if (closekomplett && Tr && !Tr->IsamTreiber) {
        delete Tr;
        Tr = nullptr;
    }
}

void ToDatBase::CloseIsam(TdbTreiber& Tr)
{
    if (!Tr.IsamTreiber)
        return;
    if (Tr.IsamTreiber->ifdAnzahl > 0) {
        --Tr.IsamTreiber->ifdAnzahl;
        if (!Tr.IsamDrv) { // a shared driver: this handle lets go of it
            Tr.IsamTreiber = nullptr;
            Tr.IsamRec = nullptr;
        }
        return;
    }
    if (Tr.IsamDrv && !isamRuf([&] { Tr.IsamDrv->Destroy(); })) {
        // The driver could not close its file; it is freed all the same so that nothing
        // refers to the handle's record buffer any more.
        delete Tr.IsamDrv;
    }
    Tr.IsamDrv = nullptr;
    Tr.IsamTreiber = nullptr;
    Tr.IsamRec = nullptr;
    Tr.IsamPuffer.clear();
}

void ToDatBase::CloseSQLite(TdbTreiber* TrLocal)
{
    if (!TrLocal)
        return;
    TrLocal->SqLiteTreiber = nullptr;
    TrLocal->SqLiteDrv.reset();
}

void ToDatBase::SetAutoKey_(TdbTreiber* Treiber, int KeyNr, int32_t* Wert, enumTreiberTyp TreiberTyp)
{
    if (TreiberTyp == eTreiberIsam && Treiber && Treiber->IsamTreiber)
        isamRuf([&] { Treiber->IsamTreiber->IFDSetAutoKey(uint16_t(KeyNr), Wert); });
}

void ToDatBase::InitFlush(TdbTreiber* Treiber, bool an, enumTreiberTyp TreiberTyp)
{
    if (TreiberTyp == eTreiberIsam && Treiber && Treiber->IsamTreiber)
        isamRuf([&] { Treiber->IsamTreiber->IFDSetFlushAfterWrite_(an); });
}

bool ToDatBase::DBIstInitialisiert(enumTreiberTyp TreiberTyp)
{
    return TreiberTyp != eTreiberIsam || IFDIsInitialised();
}

TdbTreiber* ToDatBase::TreiberFuerTyp(enumTreiberTyp TreiberTyp, TdbTreiber* TrLocal, TdbTreiber* Tr)
{
    TdbTreiber* t = TreiberTyp == eTreiberSQLite ? TrLocal : Tr;
    return t && t->trCheckTreiberTyp(TreiberTyp) ? t : nullptr;
}
