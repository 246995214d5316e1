#include "photos/ToDatFoto.h"

#include "base/BaseHooks.h"
#include "base/IsamKeyStr.h"
#include "base/TFileBaseSS.h"
#include "base/ToSetups.h"
#include "base/ToStrings.h"
#include "db/DbMeldung.h"
#include "db/SqlText.h"
#include "db/TSqlConnection.h"
#include "db/TdbTreiber.h"
#include "photos/TFotoADIF.h"
#include "photos/TFotoCIAMap.h"
#include "photos/TFotoFlagge.h"
#include "photos/TFotoQSL.h"
#include "photos/TFotoQSLGruppe.h"
#include "photos/TdbFoto.h"

namespace {

QByteArray textKey(const QString& s, int laenge, bool gross)
{
    const QString t = ToStrings.PadCut(s, laenge, true);
    return Cp1252::fromUnicode(gross ? ToStrings.AnsiUpperCase(t) : t);
}

QByteArray keyFotos(const void* p, uint16_t k)
{
    const auto& r = *static_cast<const TFotoADIF*>(p);
    switch (k) {
    case 1:
        return IFDIntToKeyBytes(r.ADIF()) + IFDIntToKeyBytes(r.Nr());
    case 2:
        return IFDIntToKeyBytes(r.ADIF()) + IFDIntToKeyBytes(r.BildNr()) + IFDIntToKeyBytes(r.Nr());
    case 3:
        return IFDIntToKeyBytes(r.BildNr()) + IFDIntToKeyBytes(r.Nr());
    default:
        return {};
    }
}

QByteArray keyQSLFotos(const void* p, uint16_t k)
{
    const auto& r = *static_cast<const TFotoQSL*>(p);
    switch (k) {
    case 1:
        return IFDIntToKeyBytes(r.ADIF()) + IFDIntToKeyBytes(r.QSLNr()) + IFDIntToKeyBytes(r.Nr());
    case 2:
        return IFDIntToKeyBytes(r.QSLNr()) + IFDIntToKeyBytes(r.Nr());
    case 3:
        return textKey(r.Titel(), 30, true) + IFDIntToKeyBytes(r.Nr());
    case 4:
        return IFDIntToKeyBytes(r.ADIF()) + IFDIntToKeyBytes(r.Nr()) + IFDIntToKeyBytes(r.QSLNr());
    case 5:
        return textKey(r.Bemerkung(), 20, true);
    default:
        return {};
    }
}

QByteArray keyQSLGruppe(const void* p, uint16_t k)
{
    const auto& r = *static_cast<const TFotoQSLGruppe*>(p);
    return k == 1 ? textKey(r.Name(), 30, false) + IFDIntToKeyBytes(r.aQSLNr()) : QByteArray();
}

QByteArray keyFlaggen(const void* p, uint16_t k)
{
    return k == 1 ? IFDIntToKeyBytes(static_cast<const TFotoFlagge*>(p)->ADIF()) : QByteArray();
}

QByteArray keyCIAMaps(const void* p, uint16_t k)
{
    const auto& r = *static_cast<const TFotoCIAMap*>(p);
    return k == 1 ? IFDIntToKeyBytes(r.ADIF()) + IFDIntToKeyBytes(r.Nr()) : QByteArray();
}

// The record length stored with a row: the head plus the picture bytes it holds, never more
// than the record (a damaged length must not reach past the buffer).
QString recSize(int32_t bildLaenge, int kopf, int maxBild)
{
    return QString::number(kopf + std::clamp(bildLaenge, 0, maxBild));
}

void zuordnenFotos(void* buf, TSqliteFelder& F, bool InBuffer, TSqLiteDriver*)
{
    if (InBuffer)
        return;
    const auto& r = *static_cast<const TFotoADIF*>(buf);
    F.SetWert(QStringLiteral("ADIF"), QString::number(r.ADIF()));
    F.SetWert(QStringLiteral("Nr"), QString::number(r.Nr()));
    F.SetWert(QStringLiteral("BildNr"), QString::number(r.BildNr()));
    F.SetWert(QStringLiteral("RecSize"), recSize(r.BildLaenge(), TFotoADIF::Kopf, TFotoADIF::MaxBild));
}

void zuordnenQSLFotos(void* buf, TSqliteFelder& F, bool InBuffer, TSqLiteDriver*)
{
    if (InBuffer)
        return;
    const auto& r = *static_cast<const TFotoQSL*>(buf);
    F.SetWert(QStringLiteral("ADIF"), QString::number(r.ADIF()));
    F.SetWert(QStringLiteral("Nr"), QString::number(r.Nr()));
    F.SetWert(QStringLiteral("QSLNr"), QString::number(r.QSLNr()));
    F.SetWert(QStringLiteral("Titel"), r.Titel());
    F.SetWert(QStringLiteral("Bemerkung"), r.Bemerkung());
    F.SetWert(QStringLiteral("RecSize"), recSize(r.BildLaenge(), TFotoQSL::Kopf, TFotoQSL::MaxBild));
}

void zuordnenQSLGruppe(void* buf, TSqliteFelder& F, bool InBuffer, TSqLiteDriver*)
{
    if (InBuffer)
        return;
    const auto& r = *static_cast<const TFotoQSLGruppe*>(buf);
    F.SetWert(QStringLiteral("aQSLNr"), QString::number(r.aQSLNr()));
    F.SetWert(QStringLiteral("Name"), r.Name());
    F.SetWert(
        QStringLiteral("RecSize"), recSize(r.BildLaenge(), TFotoQSLGruppe::Kopf, TFotoQSLGruppe::MaxBild));
}

void zuordnenFlaggen(void* buf, TSqliteFelder& F, bool InBuffer, TSqLiteDriver*)
{
    if (InBuffer)
        return;
    const auto& r = *static_cast<const TFotoFlagge*>(buf);
    F.SetWert(QStringLiteral("ADIF"), QString::number(r.ADIF()));
    F.SetWert(QStringLiteral("RecSize"), recSize(r.BildLaenge(), TFotoFlagge::Kopf, TFotoFlagge::MaxBild));
}

void zuordnenCIAMaps(void* buf, TSqliteFelder& F, bool InBuffer, TSqLiteDriver*)
{
    if (InBuffer)
        return;
    const auto& r = *static_cast<const TFotoCIAMap*>(buf);
    F.SetWert(QStringLiteral("ADIF"), QString::number(r.ADIF()));
    F.SetWert(QStringLiteral("Nr"), QString::number(r.Nr()));
    F.SetWert(QStringLiteral("RecSize"), recSize(r.BildLaenge(), TFotoCIAMap::Kopf, TFotoCIAMap::MaxBild));
}

} // namespace

// The kinds live inside the table description: it belongs to an exported class, so its
// field types must not come from this file's unnamed namespace.
struct ToDatFoto::Tabelle
{
    enum class Ordner { Daten, Temp, DatenDK };
    enum class SatzArt { ADIF, QSL, Gruppe, Flagge, CIAMap };

    enumFoto bit;
    const char* name;
    Ordner ordner;
    enumTreiberTabelleGruppe gruppe;
    SatzArt art;
    int groesse;
    int abschnitt;
    enumDBKonvertTyp konvert;
};

ToDatFoto& ToDatFotoDef()
{
    static ToDatFoto def;
    return def;
}

ToDatFoto::~ToDatFoto()
{
    for (enumFoto b : { eADIFFoto, eADIFFotoThumb, eADIFFotoTemp, eQSLFotoWj, eQSLFotoWjThumb, eQSLFotoDk,
             eQSLFotoDkThumb, eQSLGruppe_dbneu, eFlagge, eFlaggeklein, eCIAMaps }) {
        TdbTreiber*& t = treiberVon(b);
        delete t;
        t = nullptr;
    }
}

const QStringList& ToDatFoto::FelderADIF()
{
    static const QStringList l = { QStringLiteral("ADIF:longint:KEY"), QStringLiteral("Nr:longint:KEY"),
        QStringLiteral("BildNr:longint:KEY"), QStringLiteral("Image:BLOB:"),
        QStringLiteral("Imageda:longint:"), QStringLiteral("Thumb:BLOB:"),
        QStringLiteral("hatImage:longint:KEY"), QStringLiteral("hatThumb:longint:KEY"),
        QStringLiteral("Rec:BLOB:") };
    return l;
}

const QStringList& ToDatFoto::FelderQSL()
{
    static const QStringList l = { QStringLiteral("ADIF:longint:KEY"), QStringLiteral("Nr:longint:KEY"),
        QStringLiteral("QSLNr:longint:KEY"), QStringLiteral("Titel:string:KEY"),
        QStringLiteral("Bemerkung:string:KEY"), QStringLiteral("Image:BLOB:"),
        QStringLiteral("Imageda:longint:"), QStringLiteral("Thumb:BLOB:"),
        QStringLiteral("hatImage:longint:KEY"), QStringLiteral("hatThumb:longint:KEY"),
        QStringLiteral("Rec:BLOB:") };
    return l;
}

const QStringList& ToDatFoto::FelderGruppe()
{
    static const QStringList l = { QStringLiteral("Name:string:KEY"), QStringLiteral("aQSLNr:longint:KEY"),
        QStringLiteral("Image:BLOB:"), QStringLiteral("Imageda:longint:"), QStringLiteral("Rec:BLOB:") };
    return l;
}

const QStringList& ToDatFoto::FelderFlagge()
{
    static const QStringList l = { QStringLiteral("ADIF:longint:KEY"), QStringLiteral("Rec:BLOB:") };
    return l;
}

const QStringList& ToDatFoto::FelderCIAMap()
{
    static const QStringList l = { QStringLiteral("ADIF:longint:KEY"), QStringLiteral("Nr:longint:KEY"),
        QStringLiteral("Image:BLOB:"), QStringLiteral("Imageda:longint:"),
        QStringLiteral("hatImage:longint:KEY"), QStringLiteral("Rec:BLOB:") };
    return l;
}

const ToDatFoto::Tabelle* ToDatFoto::tabelle(enumFoto bit)
{
    using Ordner = Tabelle::Ordner;
    using SatzArt = Tabelle::SatzArt;
    // The sibling's tables live in its own data folder and so on a connection of their own.
    static const Tabelle tabellen[] = {
        { eADIFFoto, "WJB", Ordner::Daten, eTreiberTabFotos, SatzArt::ADIF, 64078, 30078,
            eTreiberKonvertStd },
        { eADIFFotoThumb, "WJBT", Ordner::Daten, eTreiberTabUserFotos, SatzArt::ADIF, 64078, 30078,
            eTreiberKonvertNo },
        { eADIFFotoTemp, "WJBTemp", Ordner::Temp, eTreiberTabUserTempMem, SatzArt::ADIF, 64078, 30078,
            eTreiberKonvertNo },
        { eQSLFotoWj, "WJQSL", Ordner::Daten, eTreiberTabUserFotos, SatzArt::QSL, 64429, 30429,
            eTreiberKonvertStd },
        { eQSLFotoWjThumb, "WJQSLT", Ordner::Temp, eTreiberTabUserFotos, SatzArt::QSL, 64429, 30429,
            eTreiberKonvertNo },
        { eQSLFotoDk, "DK4QSL", Ordner::DatenDK, eTreiberTabUserFotosExtern1, SatzArt::QSL, 64429, 30429,
            eTreiberKonvertStd },
        { eQSLFotoDkThumb, "DK4QSLT", Ordner::DatenDK, eTreiberTabUserFotosExtern1, SatzArt::QSL, 64429,
            30429, eTreiberKonvertNo },
        { eQSLGruppe_dbneu, "WJQSLG2", Ordner::Daten, eTreiberTabUserFotos, SatzArt::Gruppe, 64057, 30057,
            eTreiberKonvertStd },
        { eFlagge, "WJF", Ordner::Daten, eTreiberTabFotos, SatzArt::Flagge, 32024, 2524, eTreiberKonvertStd },
        { eFlaggeklein, "WJFK", Ordner::Daten, eTreiberTabFotos, SatzArt::Flagge, 32024, 1624,
            eTreiberKonvertStd },
        { eCIAMaps, "WJCM", Ordner::Daten, eTreiberTabFotos, SatzArt::CIAMap, 64024, 30024,
            eTreiberKonvertStd },
    };
    for (const Tabelle& t : tabellen)
        if (t.bit == bit)
            return &t;
    return nullptr;
}

TdbTreiber*& ToDatFoto::treiberVon(enumFoto bit)
{
    static TdbTreiber* keiner = nullptr;
    switch (bit) {
    case eFlaggeklein:
        return dbTreiberFlaggenk;
    case eADIFFoto:
        return dbTreiberFotos;
    case eQSLFotoWj:
        return dbTreiberQSLFotos;
    case eADIFFotoThumb:
        return dbTreiberFotosThumb;
    case eQSLFotoWjThumb:
    case eVerzeichnisQSLThumb:
        return dbTreiberQSLFotosThumb;
    case eQSLGruppedb:
    case eQSLGruppe_dbneu:
        return dbTreiberQSLGruppe_neu;
    case eFlagge:
        return dbTreiberFlaggen;
    case eCIAMaps:
        return dbTreiberCIAMaps;
    case eQSLFotoDk:
        return dbTreiberQSLFotosDk3;
    case eADIFFotoTemp:
        return dbTreiberFotosTemp;
    case eQSLFotoDkThumb:
        return dbTreiberQSLFotosdk3Thumb;
    default:
        keiner = nullptr;
        return keiner;
    }
}

bool ToDatFoto::oeffne(
    const Tabelle& t, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp, const QString& Verzeichnis)
{
    using Ordner = Tabelle::Ordner;
    using SatzArt = Tabelle::SatzArt;
    ToKeys keys;
    int anz = 0;
    FuncBuildKey key = nullptr;
    FelderZuordnenProc zuordnen = nullptr;
    const QStringList* felder = nullptr;
    switch (t.art) {
    case SatzArt::ADIF:
        keys.add(10, true, QStringLiteral("ADIF,Nr"));
        keys.add(15, true, QStringLiteral("ADIF,BildNr,Nr"));
        keys.add(10, true, QStringLiteral("BildNr,Nr"));
        anz = 3, key = &keyFotos, zuordnen = &zuordnenFotos, felder = &FelderADIF();
        break;
    case SatzArt::QSL:
        keys.add(15, false, QStringLiteral("ADIF,QSLNr,Nr"));
        keys.add(10, false, QStringLiteral("QSLNr,Nr"));
        keys.add(35, true, QStringLiteral("Titel,Nr"));
        keys.add(15, false, QStringLiteral("ADIF,Nr,QSLNr"));
        keys.add(20, true, QStringLiteral("Bemerkung"));
        anz = 5, key = &keyQSLFotos, zuordnen = &zuordnenQSLFotos, felder = &FelderQSL();
        break;
    case SatzArt::Gruppe:
        keys.add(35, true, QStringLiteral("Name,aQSLNr"));
        anz = 1, key = &keyQSLGruppe, zuordnen = &zuordnenQSLGruppe, felder = &FelderGruppe();
        break;
    case SatzArt::Flagge:
        keys.add(5, false, QStringLiteral("ADIF"));
        anz = 1, key = &keyFlaggen, zuordnen = &zuordnenFlaggen, felder = &FelderFlagge();
        break;
    case SatzArt::CIAMap:
        keys.add(10, false, QStringLiteral("ADIF,Nr"));
        anz = 1, key = &keyCIAMaps, zuordnen = &zuordnenCIAMaps, felder = &FelderCIAMap();
        break;
    }
    const QString name = QString::fromLatin1(t.name);
    QString pfad;
    enumTreiberTabelleGruppe gruppe = t.gruppe;
    if (t.bit == eQSLFotoWjThumb && !Verzeichnis.isEmpty()) {
        // A folder library keeps its thumbnails in a database of its own inside the folder.
        pfad = TFileBaseSS::AddBackSlash(Verzeichnis) + name;
        gruppe = eTreiberTabUserFotosExtern2;
    } else {
        const ToSetupDirs& d = *ToSetups.getDirs();
        // Without the sibling's folder its store has no place: an empty folder would create an
        // empty database in whatever folder the program was started from.
        if (t.ordner == Ordner::DatenDK && d.DirDatenDK().trimmed().isEmpty())
            return false;
        pfad = (t.ordner == Ordner::Daten         ? d.DirDaten()
                       : t.ordner == Ordner::Temp ? d.DirTemp()
                                                  : d.DirDatenDK())
            + name;
    }
    TdbTreiber*& tr = treiberVon(t.bit);
    const uint8_t r = initTreiber(TreiberTyp, tr, t.groesse, t.abschnitt, name, pfad, anz, key, true, gruppe,
        t.konvert, *felder, zuordnen, TreiberLocal, nullptr, keys);
    if (r == 2)
        return false;
    if (t.bit == eADIFFoto && r == 0) {
        InitFlush(tr, false, TreiberTyp);
        KonvertiereFotoTabelle(TreiberTyp, TreiberLocal);
    } else if (t.bit == eADIFFotoTemp || t.bit == eQSLFotoWj || t.bit == eQSLFotoDk) {
        KonvertiereFotoTabelle(TreiberTyp, TreiberLocal);
    }
    return true;
}

bool ToDatFoto::Open(
    enumsetFoto was, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp, const QString& Verzeichnis)
{
    for (enumFoto b : { eADIFFoto, eADIFFotoTemp, eQSLFotoWj, eQSLFotoDk, eADIFFotoThumb, eQSLFotoWjThumb,
             eQSLFotoDkThumb, eQSLGruppe_dbneu, eFlaggeklein, eFlagge, eCIAMaps }) {
        if (!was.contains(b))
            continue;
        if (!oeffne(*tabelle(b), TreiberLocal, TreiberTyp, Verzeichnis))
            return false;
    }
    return true;
}

void ToDatFoto::Close(
    enumsetFoto was, bool closekomplett, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp)
{
    for (enumFoto b : { eADIFFoto, eADIFFotoThumb, eADIFFotoTemp, eQSLFotoWj, eQSLFotoWjThumb, eQSLFotoDk,
             eQSLFotoDkThumb, eQSLGruppe_dbneu, eFlaggeklein, eFlagge, eCIAMaps }) {
        if (!was.contains(b))
            continue;
        if (closekomplett && (b == eADIFFoto || b == eQSLFotoWj || b == eQSLFotoDk))
            Korrektur(eDBKorrekturClose, { b }, TreiberTyp, TreiberLocal);
        CloseTreiber(TreiberTyp, treiberVon(b), closekomplett, TreiberLocal);
    }
}

TdbTreiber* ToDatFoto::GetDB(enumFoto was, enumTreiberTyp TreiberTyp, TdbTreiber* TreiberLocal, bool)
{
    if (TreiberTyp == eTreiberSQLite)
        return TreiberLocal && TreiberLocal->trCheckTreiberTyp(eTreiberSQLite) ? TreiberLocal : nullptr;
    TdbTreiber* t = treiberVon(was);
    return t && t->trCheckTreiberTyp(TreiberTyp) ? t : nullptr;
}

QString ToDatFoto::GetDatName(enumFoto was)
{
    if (was == eQSLGruppedb || was == eVerzeichnisQSLThumb)
        return QString();
    const Tabelle* t = tabelle(was);
    return t ? QString::fromLatin1(t->name) : QString();
}

void ToDatFoto::Korrektur(enumDBKorrektur eK, enumsetFoto was, enumTreiberTyp TreiberTyp, TdbTreiber*&)
{
    if (inKorrektur)
        return;
    inKorrektur = true;
    if (eK == eDBKorrekturClose || eK == eDBKorrekturUpdate)
        for (enumFoto b : { eADIFFoto, eQSLFotoWj, eQSLFotoDk })
            if (was.contains(b)) {
                TdbFoto db(b, QString(), TreiberTyp);
                db.Korrektur();
            }
    inKorrektur = false;
}

void ToDatFoto::KonvertiereFotoTabelle(enumTreiberTyp TreiberTyp, TdbTreiber* TreiberLocal)
{
    if (TreiberTyp != eTreiberSQLite || !TreiberLocal || !TreiberLocal->SqLiteTreiber)
        return;
    TSqLiteDriver& d = *TreiberLocal->SqLiteTreiber;
    const QString T = d.getTabelleName();
    d.Erste(1, true, false);
    if (!d.FeldVorhanden(QStringLiteral("hatThumb"))) {
        ProgressRequest anfrage;
        anfrage.zeile = QStringLiteral("Konvertiere Fototabelle ") + T;
        anfrage.progressMax = 3;
        auto fortschritt = BaseHooks::createProgress(anfrage);
        bool abbruch = false;
        if (fortschritt)
            fortschritt->Execute();
        auto schritt = [&](const QString& text, int pos) {
            if (fortschritt)
                fortschritt->UpdateAnzeige(text, pos, abbruch, 0);
        };
        const QString ohneThumb
            = d.FeldVorhanden(QStringLiteral("Thumb")) ? QString() : QStringLiteral("Thumb");
        // One transaction over the whole upgrade: a failure leaves the table as it was.
        const auto& conn = d.getConnection();
        QString fehler;
        bool ok = conn->begin(&fehler);
        if (ok) {
            schritt(QStringLiteral("Sicherung Fototabelle ... kann einige Minuten dauern..."), 0);
            ok = d.LoescheIndexeVonTabelle(QStringLiteral("hatThumb"), QStringLiteral("hatImage"), ohneThumb);
            schritt(QStringLiteral("Konvertierung Fototabelle ... kann einige Minuten dauern..."), 1);
            ok = ok
                && d.ResetIndexeFuerTabelle(
                    QStringLiteral("hatThumb"), QStringLiteral("hatImage"), ohneThumb);
            schritt(QStringLiteral("Initialisierung Fototabelle ... kann einige Minuten dauern..."), 2);
            ok = ok
                && conn->exec(QStringLiteral("UPDATE ") + SqlText::ident(T)
                        + QStringLiteral(" SET hatImage=0, hatThumb=0;"),
                    &fehler);
            ok = ok ? conn->commit(&fehler) : (conn->rollback(nullptr), false);
        }
        if (!ok && !fehler.isEmpty())
            DbMeldung::fehler(T + u' ' + fehler);
        schritt(QString(), 3);
        d.Clear();
        d.Erste(1, true, false); // the result shows the new columns
    }
    for (const char* spalte : { "hatImage", "hatThumb" }) {
        const QString s = QString::fromLatin1(spalte);
        if (d.getSortKeys().contains(s))
            continue;
        const int k = int(d.getSortKeys().size());
        d.addSortKey(s);
        QString fehler;
        if (!d.getConnection()->exec(QStringLiteral("CREATE INDEX IF NOT EXISTS ")
                    + SqlText::ident(T + QStringLiteral("_index") + QString::number(k))
                    + QStringLiteral(" ON ") + SqlText::ident(T) + QStringLiteral(" (") + s + u')',
                &fehler))
            DbMeldung::fehler(T + u' ' + fehler);
    }
}
