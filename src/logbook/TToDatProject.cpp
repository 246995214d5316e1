#include "logbook/TToDatProject.h"

#include "base/IsamKeyStr.h"
#include "base/ToSetups.h"
#include "base/ToStrings.h"
#include "db/TdbTreiber.h"
#include "logbook/TAuswertung.h"
#include "logbook/TRecLabel.h"
#include "logbook/TRecLabelNotiz.h"
#include "logbook/TRecProject.h"
#include "logbook/TToProjecte.h"
#include "logbook/TdbProject.h"

#include <QDir>
#include <QFile>

TToDatProject& ToDatProject()
{
    static TToDatProject dat;
    return dat;
}

namespace {

QByteArray padCut(const QByteArray& b, int n)
{
    return b.size() >= n ? b.left(n) : b + QByteArray(n - b.size(), ' ');
}

// ---- keys of the legacy files ---------------------------------------------------------------

QByteArray projectKey(const void* rec, uint16_t nr)
{
    const auto& r = *static_cast<const TRecProject*>(rec);
    switch (nr) {
    case 2:
        return padCut(r.textBytes(TRecProject::F("Name")), 20);
    case 3:
        return padCut(r.LL.textBytes(TLLogbuch::F("ImportDatei")).left(8), 8);
    case 4:
        return padCut(r.textBytes(TRecProject::F("Bemerkung")), 20);
    default:
        return IFDIntToKeyBytes(r.autore());
    }
}

QByteArray auswertungKey(const void* rec, uint16_t nr)
{
    const auto& r = *static_cast<const TAuswertung*>(rec);
    const QByteArray name = padCut(r.textBytes(TAuswertung::F("Name")), 30);
    switch (nr) {
    case 2:
        return name;
    case 3:
        return r.bytes(TAuswertung::F("Mark")) + name;
    case 4:
        return r.bytes(TAuswertung::F("Kennz")) + name;
    case 5:
        // Higher results first.
        return ToStrings.NullStr(int32_t(100 - r.ergebnis()), 3).toLatin1();
    case 6:
        return IFDIntToKeyBytes(r.RefLBProject());
    default:
        return IFDIntToKeyBytes(r.autore());
    }
}

QByteArray notizKey(const void* rec, uint16_t)
{
    return IFDIntToKeyBytes(static_cast<const TRecLabelNotiz*>(rec)->autore());
}

QByteArray labelKey(const void* rec, uint16_t)
{
    const auto& r = *static_cast<const TRecLabel*>(rec);
    return padCut(r.textBytes(TRecLabel::F("Gruppe")), 10) + padCut(r.textBytes(TRecLabel::F("Name")), 20)
        + IFDIntToKeyBytes(r.lfdNummer());
}

// ---- columns of the SQLite tables -----------------------------------------------------------

void projectZuordnen(void* buf, TSqliteFelder& F, bool InBuffer, TSqLiteDriver*)
{
    auto& r = *static_cast<TRecProject*>(buf);
    if (InBuffer) {
        r.setautore(F.getWert(QStringLiteral("autore")).toInt());
        return;
    }
    F.SetWert(QStringLiteral("autore"), QString::number(r.autore()));
    F.SetWert(QStringLiteral("Name"), r.Name());
    F.SetWert(QStringLiteral("Bemerkung"), r.Bemerkung());
    F.SetWert(QStringLiteral("LL_Importdatei"), r.LL.ImportDatei());
    F.SetWert(QStringLiteral("RecSize"), QString::number(r.GespeicherteLaenge()));
}

void auswertungZuordnen(void* buf, TSqliteFelder& F, bool InBuffer, TSqLiteDriver*)
{
    auto& r = *static_cast<TAuswertung*>(buf);
    if (InBuffer) {
        r.setautore(F.getWert(QStringLiteral("autore")).toInt());
        return;
    }
    F.SetWert(QStringLiteral("autore"), QString::number(r.autore()));
    F.SetWert(QStringLiteral("Name"), r.Name());
    F.SetWert(QStringLiteral("Ergebnis"), QString::number(r.ergebnis()));
    F.SetWert(QStringLiteral("RefLBProject"), QString::number(r.RefLBProject()));
    F.SetWert(QStringLiteral("mark"), QString(r.Mark()));
    F.SetWert(QStringLiteral("Kennz"), QString(r.Kennz()));
    F.SetWert(QStringLiteral("Bemerkung"), r.Bemerkung());
}

void notizZuordnen(void* buf, TSqliteFelder& F, bool InBuffer, TSqLiteDriver*)
{
    auto& r = *static_cast<TRecLabelNotiz*>(buf);
    if (InBuffer) {
        r.setautore(F.getWert(QStringLiteral("autore")).toInt());
        return;
    }
    F.SetWert(QStringLiteral("autore"), QString::number(r.autore()));
    F.SetWert(QStringLiteral("RecSize"), QString::number(r.GespeicherteLaenge()));
}

void labelZuordnen(void* buf, TSqliteFelder& F, bool InBuffer, TSqLiteDriver*)
{
    if (InBuffer)
        return;
    const auto& r = *static_cast<const TRecLabel*>(buf);
    F.SetWert(QStringLiteral("lfdNummer"), QString::number(r.lfdNummer()));
    F.SetWert(QStringLiteral("Name"), r.Name());
    F.SetWert(QStringLiteral("Gruppe"), r.Gruppe());
    F.SetWert(QStringLiteral("RecSize"), QString::number(r.GespeicherteLaenge()));
}

// ---- the tables -----------------------------------------------------------------------------

TToDatProject::TProjectTabelle projectTabelle()
{
    TToDatProject::TProjectTabelle t { 54699, TRecProject::FesterTeil, eTreiberTabUserLogbuchExtern1,
        eTreiberKonvertNo, &projectKey, &projectZuordnen, {}, {} };
    t.felder = { QStringLiteral("autore:longint:KEY"), QStringLiteral("Name:string:KEY"),
        QStringLiteral("LL_Importdatei:string:KEY"), QStringLiteral("Bemerkung:string:KEY"),
        QStringLiteral("Rec:BLOB:") };
    t.keys.add(5, false, QStringLiteral("autore AUTOKEY"));
    t.keys.add(20, true, QStringLiteral("Name"));
    t.keys.add(8, true, QStringLiteral("LL_Importdatei"));
    t.keys.add(20, true, QStringLiteral("Bemerkung"));
    return t;
}

TToDatProject::TProjectTabelle auswertungTabelle()
{
    TToDatProject::TProjectTabelle t { 20098, 20098, eTreiberTabUserDiplom2, eTreiberKonvertAutokey,
        &auswertungKey, &auswertungZuordnen, {}, {} };
    t.felder = { QStringLiteral("autore:longint:KEY"), QStringLiteral("Name:string:KEY"),
        QStringLiteral("mark:ansichar:KEY"), QStringLiteral("Kennz:ansichar:KEY"),
        QStringLiteral("Ergebnis:byte:KEY"), QStringLiteral("RefLBProject:longint:KEY"),
        QStringLiteral("Bemerkung:string"), QStringLiteral("Rec:BLOB:") };
    t.keys.add(5, false, QStringLiteral("autore AUTOKEY"));
    t.keys.add(30, true, QStringLiteral("Name"));
    t.keys.add(31, true, QStringLiteral("mark,Name"));
    t.keys.add(31, true, QStringLiteral("Kennz,Name"));
    t.keys.add(3, true, QStringLiteral("Ergebnis DESC"));
    t.keys.add(5, true, QStringLiteral("RefLBProject"));
    return t;
}

TToDatProject::TProjectTabelle notizTabelle(enumTreiberTabelleGruppe gruppe)
{
    TToDatProject::TProjectTabelle t { 61016, TRecLabelNotiz::FesterTeil, gruppe, eTreiberKonvertAutokey,
        &notizKey, &notizZuordnen, {}, {} };
    t.felder = { QStringLiteral("autore:longint:KEY"), QStringLiteral("Rec:BLOB:") };
    t.keys.add(5, false, QStringLiteral("autore AUTOKEY"));
    return t;
}

TToDatProject::TProjectTabelle labelTabelle(enumTreiberTabelleGruppe gruppe, enumDBKonvertTyp konvert)
{
    TToDatProject::TProjectTabelle t { 63317, TRecLabel::FesterTeil, gruppe, konvert, &labelKey,
        &labelZuordnen, {}, {} };
    t.felder = { QStringLiteral("lfdNummer:longint:KEY"), QStringLiteral("Gruppe:string:KEY"),
        QStringLiteral("Name:string:KEY"), QStringLiteral("Rec:BLOB:") };
    t.keys.add(35, false, QStringLiteral("Gruppe,Name,lfdNummer"));
    return t;
}

// A folder the program creates for itself is the user's alone.
bool ordnerNurBenutzer(const QString& ordner)
{
    if (ordner.isEmpty() || QDir(ordner).exists())
        return !ordner.isEmpty();
    if (!QDir().mkpath(ordner))
        return false;
    return QFile::setPermissions(ordner, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

bool enthaelt(const QString& ordner, const char* wort)
{
    return ToStrings.strPos1(QString::fromLatin1(wort), ordner.toUpper()) > 0;
}

} // namespace

TToDatProject::TProjectTabelle TToDatProject::Tabelle(enumProject was)
{
    switch (was) {
    case eProjectProject:
    case eProjectProjectTemp:
        return projectTabelle();
    case eProjectAuswertung:
        return auswertungTabelle();
    case eProjectAuswertungNotiz:
    case eProjectLabelNotiz:
        return notizTabelle(was == eProjectLabelNotiz ? eTreiberTabUserLabel : eTreiberTabUserDiplom2);
    case eProjectVorlageNotiz:
        return notizTabelle(eTreiberTabLabel);
    case eProjectLabel:
        return labelTabelle(eTreiberTabUserLabel, eTreiberKonvertStd);
    case eProjectLabelTemp:
        return labelTabelle(eTreiberTabUserTempMem, eTreiberKonvertNo);
    case eProjectLabelVorlage:
    case eProjectLabelVorlage2:
    case eProjectLabelBsp:
        return labelTabelle(eTreiberTabLabel, eTreiberKonvertStd);
    default:
        return {};
    }
}

TToDatProject::~TToDatProject()
{
    for (TdbTreiber*& t : dbTreiber) {
        delete t;
        t = nullptr;
    }
}

QString TToDatProject::ProjectTabellenName(const QString& datenOrdner, const QString& programmOrdner)
{
    QString name = QStringLiteral("DK4PRO");
    const bool v5a = enthaelt(datenOrdner, "DRASKEL 5");
    const bool v5b = enthaelt(datenOrdner, "DRASKEL5");
    const bool v4a = enthaelt(datenOrdner, "DRASKEL 4");
    const bool v4b = enthaelt(datenOrdner, "DRASKEL4");
    if (v5a || enthaelt(programmOrdner, "DRASKEL5.EXE") || v5b)
        name = QStringLiteral("dk5pro");
    if (v4a || v4b || enthaelt(programmOrdner, "DRASKEL4.EXE"))
        name = QStringLiteral("dk4pro");
    if (enthaelt(datenOrdner, "DRASKEL OMBREL") || !(v5a || v5b || v4a || v4b))
        name = QStringLiteral("dk6pro");
    if (enthaelt(programmOrdner, "DRASKEL.EXE"))
        name = QStringLiteral("dk6pro");
    return name;
}

QString TToDatProject::LabelTempName(uint8_t Nr)
{
    return QStringLiteral("WJLTMP") + ToStrings.NullStr(int32_t(Nr), 4);
}

int TToDatProject::RecGroesse(enumProject was)
{
    if (was == eProjectProject || was == eProjectProjectTemp)
        return int(sizeof(TRecProject));
    if (was == eProjectAuswertung)
        return int(sizeof(TAuswertung));
    if (istLabelArt(was))
        return int(sizeof(TRecLabel));
    if (istNotizArt(was))
        return int(sizeof(TRecLabelNotiz));
    return 0;
}

int TToDatProject::GespeicherteLaenge(enumProject was, const void* rec)
{
    if (istProjectArt(was))
        return static_cast<const TRecProject*>(rec)->GespeicherteLaenge();
    if (istLabelArt(was))
        return static_cast<const TRecLabel*>(rec)->GespeicherteLaenge();
    if (istNotizArt(was))
        return static_cast<const TRecLabelNotiz*>(rec)->GespeicherteLaenge();
    return RecGroesse(was);
}

TToDatProject::Slot TToDatProject::slotVon(enumProject was)
{
    switch (was) {
    case eProjectProject:
    case eProjectProjectTemp:
        return sProject;
    case eProjectAuswertung:
        return sAuswertung;
    case eProjectAuswertungNotiz:
        return sAuswertungNotiz;
    case eProjectLabel:
        return sLabel;
    case eProjectLabelTemp:
        return sLabelTemp;
    case eProjectLabelBsp:
        return sLabelBsp;
    case eProjectLabelVorlage:
        return sLabelVorlage;
    case eProjectLabelVorlage2:
        return sLabelVorlage2;
    case eProjectLabelNotiz:
        return sLabelNotiz;
    case eProjectVorlageNotiz:
        return sVorlageNotiz;
    default:
        return sKeiner;
    }
}

bool TToDatProject::oeffne(enumProject was, TdbTreiber*& TreiberLocal, uint8_t Nr, enumTreiberTyp TreiberTyp)
{
    const Slot slot = slotVon(was);
    if (slot == sKeiner)
        return true;
    TdbTreiber*& Tr = dbTreiber[slot];
    if (!Tr)
        Tr = new TdbTreiber;

    const ToSetupDirs& dirs = *ToSetups.getDirs();
    QString name;
    QString ordner = dirs.DirDaten();
    switch (was) {
    case eProjectProject:
    case eProjectProjectTemp: {
        TreiberTyp = ToProjecte().TestDKTreiber();
        const ToSetupExternProgramme& p = ToSetups.getExtern()->Programme();
        name = ProjectTabellenName(p.DraskelPfadDaten(), p.DraskelPfadProg());
        ordner = TreiberTyp == eTreiberSQLite ? dirs.DirLogbuch() : dirs.DirEinstellungen();
        break;
    }
    case eProjectAuswertung:
        name = QStringLiteral("DKDIPA");
        ordner = dirs.DirDiplom();
        break;
    case eProjectAuswertungNotiz:
        name = QStringLiteral("DKDIPAN");
        ordner = dirs.DirDiplom();
        break;
    case eProjectLabel:
        name = QStringLiteral("WJL");
        break;
    case eProjectLabelTemp:
        name = LabelTempName(Nr);
        ordner = dirs.DirTemp();
        ordnerNurBenutzer(ordner);
        break;
    case eProjectLabelNotiz:
        name = QStringLiteral("QNLABELN");
        break;
    case eProjectVorlageNotiz:
        name = QStringLiteral("QNLABENV");
        break;
    case eProjectLabelVorlage:
        name = QStringLiteral("QNLABELV");
        break;
    case eProjectLabelVorlage2:
        name = QStringLiteral("QNLABELV2");
        break;
    case eProjectLabelBsp:
        name = QStringLiteral("QNLABELB");
        break;
    default:
        return true;
    }

    const TProjectTabelle t = Tabelle(was);
    const uint8_t r
        = initTreiber(TreiberTyp, Tr, t.sizeRec, t.sizeVarRec, name, ordner + name, t.keys.getLen(),
            t.keyFunc, true, t.gruppe, t.konvert, t.felder, t.zuordnen, TreiberLocal, nullptr, t.keys);
    if (r != 0)
        return r != 2;

    switch (was) {
    case eProjectProject:
    case eProjectProjectTemp:
        if (TreiberTyp == eTreiberIsam && Tr->IsamRec) {
            auto* rec = static_cast<TRecProject*>(Tr->IsamRec);
            SetAutoKey_(
                Tr, 1, reinterpret_cast<int32_t*>(rec->roh() + TRecProject::F("autore").offset), TreiberTyp);
            // The shared driver stands on project 1, else on the first one; an empty file
            // leaves a clear buffer.
            if (!Tr->trFinde(1, ToStrings.link2KeyStr(1, true), eDBLimit1, QString())
                && !Tr->trErste(1, eDBLimit1, QString()))
                Tr->trClear();
        }
        break;
    case eProjectAuswertung:
    case eProjectAuswertungNotiz:
    case eProjectLabelNotiz:
    case eProjectVorlageNotiz:
        if (TreiberTyp == eTreiberIsam && Tr->IsamRec)
            SetAutoKey_(
                Tr, 1, reinterpret_cast<int32_t*>(static_cast<uint8_t*>(Tr->IsamRec) + 4), TreiberTyp);
        break;
    case eProjectLabelTemp:
        if (TreiberTyp == eTreiberIsam && Tr->IsamRec && !Tr->trErste(1, eDBLimit1, QString()))
            static_cast<TRecLabel*>(Tr->IsamRec)->setautore(0);
        break;
    case eProjectLabel:
        InitFlush(Tr, true, TreiberTyp);
        Korrektur(eDBKorrekturStartImmer, { eProjectLabel }, TreiberTyp, TreiberLocal);
        break;
    case eProjectLabelVorlage:
        Korrektur(eDBKorrekturStartImmer, { eProjectLabelVorlage }, TreiberTyp, TreiberLocal);
        break;
    default:
        break;
    }
    return true;
}

bool TToDatProject::Open(enumsetProject was, TdbTreiber*& TreiberLocal, uint8_t Nr, enumTreiberTyp TreiberTyp)
{
    static constexpr enumProject reihe[]
        = { eProjectAuswertung, eProjectLabel, eProjectLabelVorlage, eProjectLabelVorlage2, eProjectLabelBsp,
              eProjectLabelTemp, eProjectLabelNotiz, eProjectVorlageNotiz, eProjectAuswertungNotiz };
    bool r = true;
    if (was.enthaelt(eProjectProject) || was.enthaelt(eProjectProjectTemp)) {
        r = oeffne(was.enthaelt(eProjectProject) ? eProjectProject : eProjectProjectTemp, TreiberLocal, Nr,
            TreiberTyp);
        if (!r)
            return false;
    }
    for (enumProject e : reihe) {
        if (!was.enthaelt(e))
            continue;
        r = oeffne(e, TreiberLocal, Nr, TreiberTyp);
        if (!r)
            return false;
    }
    return r;
}

void TToDatProject::Close(
    enumsetProject was, bool closekomplett, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp)
{
    if (!DBIstInitialisiert(TreiberTyp))
        return;
    if (was.enthaelt(eProjectProject) || was.enthaelt(eProjectProjectTemp))
        CloseTreiber(ToProjecte().TestDKTreiber(), dbTreiber[sProject], closekomplett, TreiberLocal);
    static constexpr enumProject reihe[]
        = { eProjectAuswertung, eProjectLabel, eProjectLabelTemp, eProjectLabelBsp, eProjectLabelVorlage,
              eProjectLabelVorlage2, eProjectLabelNotiz, eProjectVorlageNotiz, eProjectAuswertungNotiz };
    for (enumProject e : reihe)
        if (was.enthaelt(e))
            CloseTreiber(TreiberTyp, dbTreiber[slotVon(e)], closekomplett, TreiberLocal);
}

TdbTreiber* TToDatProject::GetDB(
    enumProject was, enumTreiberTyp TreiberTyp, TdbTreiber*& TreiberLocal, bool TestTreiber)
{
    if (TestTreiber && (was == eProjectProject || was == eProjectProjectTemp))
        TreiberTyp = ToProjecte().TestDKTreiber();
    if (TreiberTyp == eTreiberSQLite)
        return TreiberLocal;
    const Slot slot = slotVon(was);
    TdbTreiber* h = slot == sKeiner ? nullptr : dbTreiber[slot];
    return h && h->trCheckTreiberTyp(TreiberTyp) ? h : nullptr;
}

void TToDatProject::Korrektur(enumDBKorrektur eK, enumsetProject was, enumTreiberTyp TreiberTyp, TdbTreiber*&)
{
    if (inKorrektur)
        return;
    inKorrektur = true;
    if (was.enthaelt(eProjectLabel) && (eK == eDBKorrekturClose || eK == eDBKorrekturUpdate)) {
        TdbProject db(eProjectLabel, 0, eDBFlushNein, TreiberTyp);
        db.Korrektur(2);
    }
    if (was.enthaelt(eProjectLabelVorlage) && eK == eDBKorrekturStartImmer) {
        TdbProject db(eProjectLabelVorlage, 0, eDBFlushNein, TreiberTyp);
        db.Korrektur(1);
    }
    inKorrektur = false;
}
