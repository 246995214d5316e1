#include "logbook/TToDatQSO.h"

#include "base/BaseHooks.h"
#include "base/GlobStartVerzeichnis.h"
#include "base/TFileBaseSS.h"
#include "base/TSchreibschutz.h"
#include "base/ToSetups.h"
#include "base/ToStrings.h"
#include "db/DbMeldung.h"
#include "db/TDBFkt.h"
#include "db/TSQLiteDriverListe.h"
#include "db/TSqLiteDriver.h"
#include "db/TSqlConnection.h"
#include "db/TdbTreiber.h"
#include "logbook/LogDateiLayout.h"
#include "logbook/LogImportStand.h"
#include "logbook/LogSpaltenStand.h"
#include "logbook/LogbuchSpalten.h"
#include "logbook/QsoTabellenLayout.h"
#include "logbook/TLogBuchA2000.h"
#include "logbook/TLogbuchQn.h"
#include "logbook/TToProjecte.h"
#include "logbook/TdbQSO.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <algorithm>

TToDatQSO& ToDatQSO()
{
    static TToDatQSO dat;
    return dat;
}

namespace {

// Every column of a QSO table but the row number, the record and its bookkeeping only mirrors
// a field of the record: reading a QSO needs none of them.
void spiegelSetzen(TdbTreiber* t)
{
    if (!t || !t->SqLiteTreiber)
        return;
    QStringList spiegel;
    for (const TSqLiteFeld& f : t->SqLiteTreiber->getFelder().arr)
        if (f.Name != QLatin1String("hrowID") && f.Name != QLatin1String("autore")
            && f.Name != QLatin1String("Rec") && f.Name != QLatin1String("RecSize"))
            spiegel << f.Name;
    t->SqLiteTreiber->SpiegelSpalten(spiegel);
}

bool datDraskel56(const TLLogbuch& LL)
{
    const QString t = LL.Logbuchprogramm();
    return t == QLatin1String("DRASKEL5") || t == QLatin1String("DRASKEL6");
}

bool istA2000Programm(TdbProject* p)
{
    return p && p->LogbuchProgramm() == QLatin1String(LogbuchSpalten::ProgrammA2000.data());
}

QString labelName(TdbProject* p)
{
    return ToStrings.PadCut(p->Gruppe(), 10, true) + ToStrings.PadCut(p->Name(), 20, true);
}

// The key list of a foreign layout follows the project's sort list.
void schluesselAusSortliste(TdbProject* p, TLLogbuch& LL, const RecFeld& liste, const RecFeld& zaehler)
{
    QStringList items;
    p->getSortItems(items, nullptr, true, {}, false);
    std::memset(LL.roh() + liste.offset, 0, size_t(liste.laenge()));
    int n = 0;
    for (int i = 1; i <= items.size() && i <= 255; ++i) {
        if (items.at(i - 1).isEmpty())
            continue;
        uint8_t* l = LL.roh() + liste.offset;
        bool da = false;
        int frei = -1;
        for (int j = 0; j < liste.laenge(); ++j) {
            if (l[j] == i)
                da = true;
            if (l[j] == 0 && frei < 0)
                frei = j;
        }
        if (!da && frei >= 0) {
            l[frei] = uint8_t(i);
            ++n;
        }
    }
    LL.setZahl(zaehler, n);
}

// A project object read before another object of the same project stored a new logbook layout
// (an import does that) still holds the old layout, and its log would be opened with columns the
// table no longer has (and storing the object would put the old layout back). When the table
// exists, does not fit the object's columns, and the layout stored for the project differs from
// the object's, the object takes the stored layout. A table that fits neither is an old file: the
// open converts it as before.
void nimmGespeichertesLayout(TdbProject* p)
{
    if (!p || p->autore() == 0)
        return;
    const TLLogbuch LL = p->getLL_();
    const enumTreiberTabelleGruppe gruppe
        = datDraskel56(LL) ? eTreiberTabUserLogbuchExtern1 : eTreiberTabUserLogbuch;
    const QStringList felder = QsoTabellenLayout::SQLiteFelderQSO(*p, eLbLog);
    const auto verbindung = ToSQLiteDriverListe().InitConnection(gruppe, TToDatQSO::LogDateiName(LL));
    bool vorhanden = false;
    QStringList spalten;
    if (!verbindung
        || !TSqLiteDriver::TabellenSpalten(
            *verbindung, TToDatQSO::LogTabellenName(LL), vorhanden, spalten, nullptr)
        || !vorhanden || LogDateiLayout::liest(LogDateiLayout::passung(spalten, felder)))
        return;
    // A logbook project is found by its number; a label project, which has no number key, by
    // its row.
    TdbProject gespeichert(p->GetTyp(), 0, eDBFlushNein, eTreiberSQLite);
    const bool gefunden = gespeichert.FindeNr(p->autore()) || gespeichert.FindByRef(p->autore());
    if (!gefunden || gespeichert.autore() != p->autore())
        return;
    const TLLogbuch neu = gespeichert.getLL_();
    if (!neu.gleichBisAufAnzahl(LL))
        p->setLL(neu);
}

// While the data folder cannot be written, the open can neither bring a log table to the
// project's layout (it would put a table of other columns aside and make a new one) nor roll back
// a change that was not finished: a table that does not fit, or cannot be read, is not shown at
// all rather than read through a layout that is not its own or as empty, and the user is told
// why, once for each opening of the file. True when the log may be opened.
bool lesbarOhneSchreiben(const TLLogbuch& LL, const QStringList& felder)
{
    if (!TSchreibschutz::Aktiv())
        return true;
    const auto verbindung
        = ToSQLiteDriverListe().InitConnection(eTreiberTabUserLogbuch, TToDatQSO::LogDateiName(LL));
    if (!verbindung || !verbindung->readOnly())
        return true;
    const QString tabelle = TToDatQSO::LogTabellenName(LL);
    bool vorhanden = false;
    QStringList spalten;
    QString fehler;
    const bool gelesen = TSqLiteDriver::TabellenSpalten(*verbindung, tabelle, vorhanden, spalten, &fehler);
    if (gelesen && (!vorhanden || LogDateiLayout::liest(LogDateiLayout::passung(spalten, felder))))
        return true;
    static QSet<QString> gemeldet;
    const QString merk = QString::number(verbindung->nummer()) + u'\n' + tabelle;
    if (gemeldet.contains(merk))
        return false;
    gemeldet.insert(merk);
    const QString name = QFileInfo(LL.ImportDatei()).fileName();
    const QString logbuch
        = name.isEmpty() ? QStringLiteral("Das Logbuch") : QStringLiteral("Das Logbuch \"%1\"").arg(name);
    const QString text = gelesen ? logbuch
            + QStringLiteral(
                " kann erst wieder angezeigt werden, wenn der Datenordner \"%1\" beschrieben werden "
                "kann: Seine Tabelle passt nicht zu dem Spaltenlayout, das im Projekt gespeichert ist "
                "(ein Import wurde nicht zu Ende gespeichert), und beide lassen sich erst dann "
                "angleichen. Durch das gespeicherte Layout gelesen, stünden die Werte in falschen "
                "Spalten. Es geht nichts verloren.")
                  .arg(QDir::toNativeSeparators(QFileInfo(verbindung->database()).absolutePath()))
                                 : logbuch + QStringLiteral(" kann nicht angezeigt werden. ") + fehler;
    DbMeldung::trace(QStringLiteral("Logbuch nicht lesbar: ") + text);
    BaseHooks::messages().pzHinweis(QStringLiteral("Morvath"), QStringLiteral("Logbuch"), text, false);
    return false;
}

} // namespace

TToDatQSO::~TToDatQSO()
{
    for (auto* a : { &arrTreiberLogbuchQn, &arrTreiberQSOQn, &arrTreiberQSO2Qn })
        for (LogDriverItem& i : *a) {
            delete i.Treiber;
            i.Treiber = nullptr;
        }
    delete dbTreiberLogbuchA2000Dk;
}

enumQSO TToDatQSO::getEnumQSO(TdbProject* p, enumLbWas e)
{
    if (e == eLbQSO2)
        return eQSOQDk3_2;
    if (e != eLbLog)
        return eQSOQDK3;
    return istA2000Programm(p) ? eQSOLA2000 : eQSOLDK3;
}

QString TToDatQSO::GetDatName(enumQSO was)
{
    switch (was) {
    case eQSOLDK3:
        return QStringLiteral("WJLB");
    case eQSOQDK3:
        return QStringLiteral("WJQSO");
    case eQSOLA2000:
        return QStringLiteral("LB99");
    case eQSOQDk3_2:
        return QStringLiteral("QO2");
    default:
        return QString();
    }
}

QString TToDatQSO::LogTabellenName(const TLLogbuch& LL)
{
    const DateiArt& art = LL.Art();
    if (art.feldKette())
        return TFileBaseSS::GetNurDateiname(LL.ImportDatei());
    if (art.kette())
        return LL.ImportDatei().isEmpty() ? QStringLiteral("dummy") : LL.ImportDatei();
    return QStringLiteral("WJLB");
}

QString TToDatQSO::LogDateiName(const TLLogbuch& LL)
{
    if (LL.Art().feldKette())
        return LL.ImportDatei();
    return ToSetups.getDirs()->DirDaten() + LogTabellenName(LL);
}

std::array<TToDatQSO::LogDriverItem, TToDatQSO::AnzItems>& TToDatQSO::items(enumQSO was)
{
    return was == eQSOQDK3 ? arrTreiberQSOQn : was == eQSOQDk3_2 ? arrTreiberQSO2Qn : arrTreiberLogbuchQn;
}

int TToDatQSO::gemerkteNr(TdbProject* p, enumQSO was) const
{
    return was == eQSOQDK3  ? p->getQsoitemindex()
        : was == eQSOQDk3_2 ? p->getQso2itemindex()
                            : p->getLogitemindex();
}

void TToDatQSO::merkeNr(TdbProject* p, enumQSO was, int n)
{
    if (was == eQSOQDK3)
        p->setQsoitemindex(n);
    else if (was == eQSOQDk3_2)
        p->setQso2itemindex(n);
    else
        p->setLogitemindex(n);
}

int TToDatQSO::FindeLogItem(TdbProject* p, enumQSO was)
{
    if (!p || (was != eQSOLDK3 && was != eQSOQDK3 && was != eQSOQDk3_2))
        return -1;
    const auto& a = items(was);
    const enumProject typ = p->GetTyp();
    if (was == eQSOLDK3 && typ == eProjectAuswertung && p->getLogitemindex() > 0)
        return p->getLogitemindex();
    const bool label = istLabelArt(typ);
    const QString name = label ? labelName(p) : QString();
    for (int n = 1; n <= AnzItems; ++n) {
        const LogDriverItem& i = a[size_t(n - 1)];
        if (label ? (i.ProjectNr == -2 && i.ProjectName == name) : i.ProjectNr == p->autore())
            return n;
    }
    return -1;
}

int TToDatQSO::FreiesLogItem(enumQSO was)
{
    const auto& a = items(was);
    for (int n = 1; n <= AnzItems; ++n)
        if (a[size_t(n - 1)].ProjectNr == -1)
            return n;
    return -1;
}

void TToDatQSO::belege(TdbProject* p, enumQSO was, int n)
{
    LogDriverItem& i = items(was)[size_t(n - 1)];
    if (istLabelArt(p->GetTyp())) {
        i.ProjectNr = -2;
        i.ProjectName = labelName(p);
    } else
        i.ProjectNr = p->autore();
    if (!i.Treiber)
        i.Treiber = new TdbTreiber;
}

IFDKeyBuilder TToDatQSO::SchluesselBauer(const LogDriverItem& item, int liste)
{
    // The item lives as long as the program's table definition; the driver holding this
    // builder is freed before it.
    const LogDriverItem* i = &item;
    return [i, liste](const void* rec, uint16_t nr) {
        TdbProject* p
            = !i->Projekte.empty() ? i->Projekte.back() : dynamic_cast<TdbProject*>(ToProjecte().IsamProject);
        if (!rec || !p)
            return QByteArray();
        return QsoTabellenLayout::BuildKeyQSOPrim(*static_cast<const TLogbuchQn*>(rec), nr, liste, *p);
    };
}

void TToDatQSO::KonvertierungsObjekt(void* Zusatzobject)
{
    ToProjecte().IsamProject = static_cast<TdbProject*>(Zusatzobject);
}

void TToDatQSO::KonvertierungVerworfen(LogDriverItem& item, TdbTreiber*& TreiberLocal, const QString& datei)
{
    if (TreiberLocal && TreiberLocal->SqLiteTreiber)
        TreiberLocal->trLeereTabelle(true);
    CloseSQLite(TreiberLocal);
    // The item is given up unless another open still holds the log on the legacy engine.
    if (item.Treiber && !item.Treiber->IsamTreiber) {
        delete item.Treiber;
        item.Treiber = nullptr;
        item.Projekte.clear();
        item.ProjectNr = -1;
        item.ProjectName.clear();
    }
    DbMeldung::fehler(QStringLiteral("Logbuch wurde nicht geöffnet, die alte Datei bleibt unverändert: ")
        + datei + QStringLiteral(".DAT"));
}

void TToDatQSO::ProjektOeffnet(LogDriverItem& item, TdbProject* p)
{
    item.Projekte.push_back(p);
}

void TToDatQSO::ProjektSchliesst(LogDriverItem& item, TdbProject* p)
{
    if (!item.Treiber || !item.Treiber->IsamTreiber) {
        item.Projekte.clear();
        return;
    }
    const auto it = std::find(item.Projekte.rbegin(), item.Projekte.rend(), p);
    if (it != item.Projekte.rend())
        item.Projekte.erase(std::next(it).base());
}

bool TToDatQSO::IsamErsterSatz(LogDriverItem& item, TdbTreiber*& TreiberLocal, bool autokey, bool zweimal)
{
    TdbTreiber* t = item.Treiber;
    auto* rec = static_cast<TLogbuchQn*>(t->IsamRec);
    if (autokey)
        SetAutoKey_(
            t, 1, reinterpret_cast<int32_t*>(rec->roh() + TLogbuchQn::F("autore").offset), eTreiberIsam);
    const bool gelesen = t->trErste(1, eDBLimit1, QString());
    // An empty file only ends the walk, a mild error; anything worse leaves the log unreadable.
    const int status = IsamStatusWert();
    if (!gelesen && MaxErrorClass != 1) {
        const QString datei = t->IsamTreiber ? QString::fromLocal8Bit(t->IsamTreiber->FileName) : QString();
        CloseTreiber(eTreiberIsam, item.Treiber, true, TreiberLocal);
        item.Projekte.clear();
        item.ProjectNr = -1;
        item.ProjectName.clear();
        DbMeldung::fehler(QStringLiteral("Logbuch kann nicht gelesen werden: ") + datei
            + QStringLiteral(".DAT (Fehler ") + QString::number(status) + u')');
        return false;
    }
    if (!gelesen)
        rec->setautore(0);
    if (zweimal)
        t->trErste(1, eDBLimit1, QString());
    return true;
}

// The open of a SQLite log, in its order. Each step that asks whether the log table fits a
// layout asks LogDateiLayout::passung, the driver's own comparison:
//  1. nimmGespeichertesLayout: a project object older than the project record takes the stored
//     layout, when the table is not read through its own and the stored one differs.
//  2. The project gets the driver item of its log.
//  3. LogImportStand::nachhole: an import stopped after its table's commit left its note; the
//     project takes the layout the table was built for.
//  4. LogDateiLayout::beimOeffnen: a table still not read through the project's layout takes
//     the file's own layout whose columns and roles are the table's; a table none fits is put
//     aside in the file.
//  5. The keys follow the project's sort list.
//  6. lesbarOhneSchreiben: while the data folder cannot be written, a table that does not fit
//     is not shown at all.
//  7. initTreiber: the driver compares the columns once more the same way, makes a table anew
//     that was put aside, or takes a legacy file over into SQLite.
bool TToDatQSO::OpenLogbuch(TdbProject* p, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp)
{
    // Before anything of the object is used or stored again.
    if (TreiberTyp == eTreiberSQLite)
        nimmGespeichertesLayout(p);
    int n = FindeLogItem(p, eQSOLDK3);
    if (n < 1)
        n = FreiesLogItem(eQSOLDK3);
    // Every item in use: the open fails without touching any.
    if (n < 1 || (TreiberTyp != eTreiberSQLite && TreiberTyp != eTreiberIsam))
        return false;
    if (n != p->getLogitemindex() && p->autore() != 0) {
        p->setLogitemindex(n);
        p->Change(eDBChangeFast, QStringLiteral("_Init_pzLogbuchQn1"));
    }
    p->setLogitemindex(n);
    belege(p, eQSOLDK3, n);
    // An import stopped after its table was committed: the project takes the table's layout
    // before the table is opened with its columns.
    if (TreiberTyp == eTreiberSQLite) {
        LogImportStand::nachhole(*p);
        // A logbook file put back from elsewhere is read through the layout it carries.
        LogDateiLayout::beimOeffnen(*p);
    }

    TLLogbuch LL = p->getLL_();
    const enumDateiTyp kind = LL.DateiTyp();
    const RecFeld lbIndexe = TLLogbuch::F("LBIndexe");
    if (LL.zahl(lbIndexe) == 0)
        LL.setZahl(lbIndexe, 1);
    if (dateiArt(kind).feldKette())
        LL.setZahl(lbIndexe, 36);
    if (dateiArt(kind).kette()) {
        LL.setZahl(lbIndexe, 50);
        LL.setDateiTyp(enumDateiTyp::Kette);
    }
    enumTreiberTabelleGruppe gruppe = eTreiberTabUserLogbuch;
    if (datDraskel56(LL)) {
        LL.setZahl(lbIndexe, 36);
        gruppe = eTreiberTabUserLogbuchExtern1;
    }
    p->setLL(LL);
    const QString startOrdner = GlobStartVerzeichnis;
    if (LL.Art().feldKette())
        GlobStartVerzeichnis.clear();
    // The logs of the layout's columns take their keys from its sort list.
    const DateiArt& k2 = LL.Art();
    if (k2.spaltenDesLayouts()) {
        schluesselAusSortliste(p, LL, TLLogbuch::F("_LBSchluessel"), lbIndexe);
        p->setLL(LL);
    }
    const int anz = LL.zahl(lbIndexe);
    ToKeys keys, keysIsam;
    QsoTabellenLayout::InitKeysQSO(LL, anz, keys, 0, *p, TreiberTyp);
    QsoTabellenLayout::InitKeysQSO(LL, anz, keysIsam, 0, *p, eTreiberIsam);
    LogDriverItem& item = arrTreiberLogbuchQn[size_t(n - 1)];
    const QStringList felder = QsoTabellenLayout::SQLiteFelderQSO(*p, eLbLog);
    if (TreiberTyp == eTreiberSQLite && gruppe == eTreiberTabUserLogbuch
        && !lesbarOhneSchreiben(LL, felder)) {
        GlobStartVerzeichnis = startOrdner;
        return false;
    }
    // The builder is asked only while the item holds a project: registered before the open.
    const bool isam = TreiberTyp == eTreiberIsam;
    if (isam)
        ProjektOeffnet(item, p);
    // A kind-6 log still lying in its legacy file is taken over into SQLite at its first open.
    const enumDBKonvertTyp konvert = k2.kette() ? eTreiberKonvertStd : eTreiberKonvertNo;
    const uint8_t r = initTreiber(TreiberTyp, item.Treiber, int(sizeof(TLogbuchQn)), TLogbuchQn::Kopf,
        LogTabellenName(LL), LogDateiName(LL), keysIsam.getLen(), SchluesselBauer(item, 0), true, gruppe,
        konvert, felder, &QsoTabellenLayout::FelderZuordnenQSO, TreiberLocal, p, keys, &keysIsam);
    GlobStartVerzeichnis = startOrdner;
    if (isam && r == 2)
        ProjektSchliesst(item, p);
    if (!isam && r == 0 && konvertierungFehlgeschlagen) {
        KonvertierungVerworfen(item, TreiberLocal, LogDateiName(LL));
        return false;
    }
    if (isam && r == 0 && !IsamErsterSatz(item, TreiberLocal, true, k2.feldKette()))
        return false;
    if (r != 2) {
        spiegelSetzen(TreiberLocal);
        spiegelSetzen(item.Treiber);
    }
    // A log read by an older version left the columns without a field number empty: filled
    // once, from the records, before anything lists or searches them.
    if (!isam && r == 0 && TreiberLocal && TreiberLocal->SqLiteTreiber && LogSpaltenStand::betrifft(*p))
        LogSpaltenStand::nachfuellen(*p, *TreiberLocal->SqLiteTreiber);
    return r != 2;
}

bool TToDatQSO::OpenQSOListe(TdbProject* p, enumQSO was, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp)
{
    int n = FindeLogItem(p, was);
    if (n < 1)
        n = FreiesLogItem(was);
    if (n < 1 || (TreiberTyp != eTreiberSQLite && TreiberTyp != eTreiberIsam))
        return false;
    const QString ordner = ToSetups.getDirs()->DirTemp();
    QDir().mkpath(ordner);
    if (n != gemerkteNr(p, was)) {
        merkeNr(p, was, n);
        if (p->autore() != 0)
            p->Change(eDBChangeFast, QStringLiteral("_Init_pzQSOQn"));
    }
    belege(p, was, n);

    TLLogbuch LL = p->getLL_();
    const enumDateiTyp kind = LL.DateiTyp();
    const RecFeld qsoIndexe = TLLogbuch::F("QSOIndexe");
    if (LL.zahl(qsoIndexe) == 0 || LL.zahl(qsoIndexe) > 100)
        LL.setZahl(qsoIndexe, 1);
    if (dateiArt(kind).feldKette())
        LL.setZahl(qsoIndexe, 36);
    if (dateiArt(kind).kette()) {
        LL.setZahl(TLLogbuch::F("LBIndexe"), 50);
        LL.setDateiTyp(enumDateiTyp::Kette);
    }
    if (datDraskel56(LL))
        LL.setZahl(qsoIndexe, 36);
    const DateiArt& k2 = LL.Art();
    if (k2.spaltenDesLayouts())
        schluesselAusSortliste(p, LL, TLLogbuch::F("_QSOSchluessel"), qsoIndexe);
    p->setLL(LL);
    const int anz = k2.kette() ? LL.zahl(TLLogbuch::F("LBIndexe")) : LL.zahl(qsoIndexe);
    ToKeys keys;
    QsoTabellenLayout::InitKeysQSO(LL, anz, keys, was == eQSOQDK3 ? 1 : 2, *p, TreiberTyp);
    const QString name = GetDatName(was);
    const enumLbWas rolle = was == eQSOQDK3 ? eLbQSO : eLbQSO2;
    LogDriverItem& item = items(was)[size_t(n - 1)];
    const bool isam = TreiberTyp == eTreiberIsam;
    if (isam)
        ProjektOeffnet(item, p);
    const uint8_t r = initTreiber(TreiberTyp, item.Treiber, int(sizeof(TLogbuchQn)), TLogbuchQn::Kopf, name,
        ordner + name, keys.getLen(), SchluesselBauer(item, was == eQSOQDK3 ? 1 : 2), true,
        eTreiberTabUserTempMem, eTreiberKonvertNo, QsoTabellenLayout::SQLiteFelderQSO(*p, rolle),
        &QsoTabellenLayout::FelderZuordnenQSO, TreiberLocal, p, keys);
    if (isam && r == 2)
        ProjektSchliesst(item, p);
    // A kind-9 list keeps the numbers of the log's records; the others number their own.
    const bool kette = k2.feldKette();
    if (isam && r == 0 && !IsamErsterSatz(item, TreiberLocal, !kette, false))
        return false;
    if (r != 2) {
        spiegelSetzen(TreiberLocal);
        spiegelSetzen(item.Treiber);
    }
    return r != 2;
}

bool TToDatQSO::OpenA2000(TdbProject* p, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp)
{
    ToKeys keys;
    QsoTabellenLayout::InitKeysA2000(keys);
    const QString startOrdner = GlobStartVerzeichnis;
    GlobStartVerzeichnis.clear();
    if (!dbTreiberLogbuchA2000Dk)
        dbTreiberLogbuchA2000Dk = new TdbTreiber;
    const QString datei = p->ImportDatei();
    const uint8_t r = initTreiber(TreiberTyp, dbTreiberLogbuchA2000Dk, int(sizeof(TLogBuchA2000)),
        int(sizeof(TLogBuchA2000)), TFileBaseSS::GetNurDateiname(datei),
        ToSetups.getDirs()->DirImport() + datei, 16, &QsoTabellenLayout::BuildKeyA2000, true,
        eTreiberTabUserImport, eTreiberKonvertStd, QsoTabellenLayout::SQLiteFelderA2000(),
        &QsoTabellenLayout::FelderZuordnenA2000, TreiberLocal, nullptr, keys);
    GlobStartVerzeichnis = startOrdner;
    return r != 2;
}

bool TToDatQSO::Open(TdbProject* p, enumsetQSO was, TdbTreiber*& TreiberLocal, const QString&,
    enumTreiberTyp TreiberTyp, bool TestTreiber)
{
    if (!p)
        return false;
    bool r = true;
    if (was.enthaelt(eQSOLDK3))
        r = OpenLogbuch(p, TreiberLocal, TestTreiber ? ToProjecte().TestDKTreiber() : TreiberTyp);
    if (r && was.enthaelt(eQSOQDK3))
        r = OpenQSOListe(p, eQSOQDK3, TreiberLocal, TreiberTyp);
    if (r && was.enthaelt(eQSOQDk3_2))
        r = OpenQSOListe(p, eQSOQDk3_2, TreiberLocal, TreiberTyp);
    if (r && was.enthaelt(eQSOLA2000))
        r = OpenA2000(p, TreiberLocal, TreiberTyp);
    return r;
}

bool TToDatQSO::Open(
    TdbProject* p, enumLbWas e, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp, bool TestTreiber)
{
    if (!p)
        return false;
    return Open(p, enumsetQSO { getEnumQSO(p, e) }, TreiberLocal, QString(), TreiberTyp, TestTreiber);
}

void TToDatQSO::Close(TdbProject* p, enumsetQSO was, bool closekomplett, TdbTreiber*& TreiberLocal,
    enumTreiberTyp TreiberTyp, bool TestTreiber)
{
    if (!p || !DBIstInitialisiert(TreiberTyp))
        return;
    for (enumQSO k : { eQSOLDK3, eQSOQDK3, eQSOQDk3_2 }) {
        if (!was.enthaelt(k))
            continue;
        const int n = gemerkteNr(p, k);
        if (n < 1 || n > AnzItems)
            continue;
        LogDriverItem& i = items(k)[size_t(n - 1)];
        const enumTreiberTyp t = k == eQSOLDK3 && TestTreiber ? ToProjecte().TestDKTreiber() : TreiberTyp;
        CloseTreiber(t, i.Treiber, closekomplett, TreiberLocal);
        if (t == eTreiberIsam || closekomplett)
            ProjektSchliesst(i, p);
        if (!i.Treiber) {
            i.ProjectNr = -1;
            i.ProjectName.clear();
        }
    }
    if (was.enthaelt(eQSOLA2000))
        CloseTreiber(TreiberTyp, dbTreiberLogbuchA2000Dk, closekomplett, TreiberLocal);
}

void TToDatQSO::Close(TdbProject* p, enumLbWas e, bool closekomplett, TdbTreiber*& TreiberLocal,
    enumTreiberTyp TreiberTyp, bool TestTreiber)
{
    if (!p)
        return;
    Close(p, enumsetQSO { getEnumQSO(p, e) }, closekomplett, TreiberLocal, TreiberTyp, TestTreiber);
}

TdbTreiber* TToDatQSO::getDat(TdbProject* p, enumQSO was, TdbTreiber* TreiberLocal)
{
    if (TreiberLocal && !TreiberLocal->istDummy)
        return TreiberLocal;
    if (was == eQSOLA2000)
        return dbTreiberLogbuchA2000Dk;
    if (!p || (was != eQSOLDK3 && was != eQSOQDK3 && was != eQSOQDk3_2))
        return nullptr;
    const int n = gemerkteNr(p, was);
    return n >= 1 && n <= AnzItems ? items(was)[size_t(n - 1)].Treiber : nullptr;
}

TdbTreiber* TToDatQSO::getDB(
    TdbProject* p, enumQSO was, enumTreiberTyp TreiberTyp, TdbTreiber* TreiberLocal, bool TestTreiber)
{
    if (was == eQSOLDK3 && TestTreiber)
        TreiberTyp = ToProjecte().TestDKTreiber();
    TdbTreiber* t = getDat(p, was, TreiberLocal);
    return t && t->trCheckTreiberTyp(TreiberTyp) ? t : nullptr;
}

TLogbuchQn* TToDatQSO::getRecLogbuchQn(TdbProject* p, enumLbWas e, enumTreiberTyp, TdbTreiber* TreiberLocal)
{
    const enumQSO k = getEnumQSO(p, e);
    const int n = FindeLogItem(p, k);
    TdbTreiber* t = n >= 1 && n <= AnzItems ? items(k)[size_t(n - 1)].Treiber : getDat(p, k, TreiberLocal);
    void* rec = t ? t->trGetPRec(false) : nullptr;
    if (!rec)
        BaseHooks::messages().pzHinweis(QStringLiteral("Datenbank"), QStringLiteral("QSOR"),
            QStringLiteral("Datenbank nicht initialisiert (") + QString::number(n) + u' '
                + QString::number(p ? p->autore() : 0) + u')',
            false);
    return static_cast<TLogbuchQn*>(rec);
}

void TToDatQSO::Korrektur(enumDBKorrektur eK, enumsetQSO was, TdbProject* p, enumTreiberTyp TreiberTyp)
{
    if (inKorrektur || !was.enthaelt(eQSOLDK3))
        return;
    if (eK != eDBKorrekturStartImmer && eK != eDBKorrekturClose && eK != eDBKorrekturUpdate)
        return;
    inKorrektur = true;
    {
        TdbQSO q(p, eQSOLDK3, eDBFlushNein, QString(), TreiberTyp, true);
        q.Korrektur();
    }
    inKorrektur = false;
}

bool TToDatQSO::Tabelle(TdbProject& p, enumLbWas e, bool oeffnen)
{
    TdbTreiber* lokal = &ToDBFkt().DummyTreiber;
    if (!oeffnen) {
        ToDatQSO().Close(&p, e, true, lokal, eTreiberSQLite, true);
        return true;
    }
    return ToDatQSO().Open(&p, e, lokal, eTreiberSQLite, true);
}
