/*
 * Holds the program's current project and a label record, and supplies the standard layout for the
 * fields of a logbook. Both records are opened on the first request and then shared: callers get a
 * bare pointer, while ownership stays here. Changing the project moves that one shared object to
 * another record instead of making a new one. The functions that search or list all projects
 * therefore walk the table with a TdbProject of their own, which leaves the position of the shared
 * one alone. The layout comes from constant tables that are copied field by field into the
 * caller's structure.
 */
#include "logbook/TToProjecte.h"

#include "base/TProgrammFkt.h"
#include "base/TProtSS.h"
#include "base/ToSetups.h"
#include "logbook/LogImportStand.h"
#include "logbook/TdbProject.h"
#include "platform/FileLookup.h"

// The instance is built on the first call, not at program start, so its constructor runs only once
// somebody asks for it. C++ guarantees that this happens once, even with several threads.
TToProjecte& ToProjecte()
{
    static TToProjecte p;
    return p;
}

namespace {

// One row of a field layout. n is the field number counted from 1 and serves only to find the row;
// the other values are copied by schreibe, which narrows the numbers to eight bits, so they must
// stay within 0 to 255.
struct TVorgabeFeld
{
    int n;
    int Wert;
    const char* FeldName;
    const char* Bemerkung;
    int FeldLaenge, keylen, keylenempfohlen, Fest, stat, intern, benutzt;
};

// The default fields 1 to 56 without 48 to 50, which depend on the table kind. Texts UTF-8.
constexpr TVorgabeFeld Vorgaben[] = {
    { 1, 2, "Call", "Rufzeichen Gegenstation", 14, 14, 14, 1, 0, 0, 1 },
    { 2, 1, "Datum", "Datum des QSO", 10, 8, 8, 1, 0, 0, 1 },
    { 3, 44, "UTC", "Startzeit des QSO (UTC)", 8, 0, 8, 1, 0, 0, 1 },
    { 4, 37, "End", "Endzeit des QSO (UTC)", 8, 0, 8, 0, 0, 0, 1 },
    { 5, 16, "Mode", "Mode", 6, 0, 6, 0, 0, 0, 1 },
    { 6, 18, "Freq1", "Frequenz 1", 12, 0, 12, 1, 0, 0, 1 },
    { 7, 41, "Freq2", "Frequenz 2", 12, 0, 12, 0, 0, 0, 1 },
    { 8, 6, "Locator", "Locator der Gegenstation", 6, 6, 6, 1, 1, 0, 1 },
    { 9, 30, "RSTs", "RST gesendet", 10, 0, 3, 0, 0, 0, 1 },
    { 10, 31, "RSTr", "RST empfangen", 10, 0, 3, 0, 0, 0, 1 },
    { 11, 19, "Name", "Name des QSO-Partners", 255, 0, 5, 0, 0, 0, 1 },
    { 12, 20, "QTH", "QTH des QSO-Partners", 255, 0, 5, 0, 0, 0, 1 },
    { 13, 13, "QSLs", "QSL senden", 1, 0, 1, 0, 0, 0, 1 },
    { 14, 12, "QSLr", "QSL empfangen", 1, 0, 1, 0, 0, 0, 1 },
    { 15, 3, "DXCC", "DXCC-Prefix QSO-Partner", 6, 6, 6, 0, 1, 0, 1 },
    { 16, 7, "DOK", "DOK / Gebiete 1", 8, 8, 8, 1, 0, 0, 1 },
    { 17, 10, "IOTA", "IOTA-Nummer", 6, 6, 6, 0, 1, 0, 1 },
    { 18, 4, "WAZ", "CQ-Zone QSO-Partner", 2, 2, 2, 0, 1, 0, 1 },
    { 19, 21, "ITU", "ITU-Zone QSO-Partner", 2, 2, 2, 0, 1, 0, 1 },
    { 20, 5, "Kontinent", "Kontinent QSO-Partner", 2, 2, 2, 0, 1, 0, 1 },
    { 21, 8, "US-State", "US-Staat QSO-Partner", 2, 2, 2, 0, 1, 0, 1 },
    { 22, 9, "US-County", "US-County QSO-Partner", 27, 10, 10, 0, 1, 0, 1 },
    { 23, 11, "WAE", "WAE QSO-Partner", 6, 6, 6, 0, 1, 0, 1 },
    { 24, 35, "SAT", "Satellit", 255, 6, 6, 0, 0, 0, 1 },
    { 25, 36, "QSLvia", "QSL via", 14, 7, 7, 0, 0, 0, 1 },
    { 26, 59, "Nummer", "Nummer des QSO", 8, 8, 8, 1, 0, 0, 1 },
    { 27, 29, "Remarks", "Anmerkungen zum QSO", 255, 0, 10, 0, 0, 0, 1 },
    { 28, 66, "Lognotiz", "weitere QSO-Notizen", 255, 0, 10, 0, 0, 0, 1 },
    { 29, 48, "RST WKD", "RST 2.QSO-Partner (SWL)", 10, 0, 3, 0, 0, 0, 1 },
    { 30, 45, "WKD", "Call 2.QSO-Partner (SWL)", 14, 14, 14, 0, 0, 0, 1 },
    { 31, 42, "Eig.Loc", "eigene Locator", 6, 0, 6, 0, 0, 0, 1 },
    { 32, 32, "Eig.PWR", "Eigene Power (Watt)", 10, 0, 10, 0, 0, 0, 1 },
    { 33, 33, "Eig.Ant", "Eigene Antenne", 255, 0, 10, 0, 0, 0, 1 },
    { 34, 34, "Eig.TRX", "Eigene Station", 255, 0, 10, 0, 0, 0, 1 },
    { 35, 38, "Special", "keine Inhaltsvorgabe", 255, 6, 8, 0, 1, 0, 1 },
    { 36, 60, "L 1", "keine Inhaltsvorgabe", 255, 6, 10, 0, 0, 0, 1 },
    { 37, 61, "L 2", "keine Inhaltsvorgabe", 255, 6, 10, 0, 0, 0, 1 },
    { 38, 62, "L 3", "keine Inhaltsvorgabe", 255, 6, 10, 0, 0, 0, 1 },
    { 39, 63, "L 4", "keine Inhaltsvorgabe", 255, 6, 10, 0, 0, 0, 1 },
    { 40, 64, "L 5", "keine Inhaltsvorgabe", 255, 6, 10, 0, 0, 0, 1 },
    { 41, 65, "L 6", "keine Inhaltsvorgabe", 255, 6, 10, 0, 0, 0, 1 },
    { 42, 69, "LDK", "LDK / Gebiete 2", 10, 6, 10, 0, 0, 0, 1 },
    { 43, 68, "KM", "Entfernung", 255, 6, 6, 0, 0, 0, 1 },
    { 44, 46, "LCZus", "Feld wird intern genutzt.", 6, 6, 6, 1, 0, 1, 1 },
    { 45, 49, "LocPref", "Feld wird intern genutzt.", 6, 0, 0, 1, 0, 1, 1 },
    { 46, 47, "Selektiert", "Feld wird intern genutzt", 1, 1, 1, 1, 0, 1, 1 },
    { 47, 22, "FESTDXCC", "Feld wird intern genutzt", 1, 0, 1, 1, 0, 1, 1 },
    { 51, 75, "L 7", "keine Inhaltsvorgabe", 255, 6, 10, 0, 0, 0, 1 },
    { 52, 76, "L 8", "keine Inhaltsvorgabe", 255, 6, 10, 0, 0, 0, 1 },
    { 53, 77, "L 9", "keine Inhaltsvorgabe", 255, 6, 10, 0, 0, 0, 1 },
    { 54, 78, "L 10", "keine Inhaltsvorgabe", 255, 6, 10, 0, 0, 0, 1 },
    { 55, 83, "Datum ESC", "Datum des QSO", 10, 8, 8, 1, 0, 0, 1 },
    { 56, 87, "res", "Erweiterung Notiz", 0, 0, 0, 1, 0, 1, 1 },
};

// Picked by position, as n - 48, and not searched by n: the rows must stay in the order 48, 49, 50
// without gaps.
constexpr TVorgabeFeld AuswertungFelder[] = {
    { 48, 70, "Eingreicht", "Diplomverwaltung", 10, 8, 8, 0, 0, 0, 1 },
    { 49, 71, "Bestätigt", "Diplomverwaltung", 10, 8, 8, 0, 0, 0, 1 },
    { 50, 72, "Gesperrt", "Diplomverwaltung", 10, 8, 8, 0, 0, 0, 1 },
};

// Stands in for fields 48 to 50 in each project kind except eProjectAuswertung. Its n of 0 does no
// harm because schreibe never reads n.
constexpr TVorgabeFeld ReserviertFeld { 0, 0, "res", "reserviert", 0, 0, 0, 1, 0, 1, 0 };

void schreibe(TLBFeld& e, const TVorgabeFeld& v)
{
    e.setWert(uint8_t(v.Wert));
    e.setbenutzt(uint8_t(v.benutzt));
    e.setintern(uint8_t(v.intern));
    e.setkeylen(uint8_t(v.keylen));
    e.setkeylenempfohlen(uint8_t(v.keylenempfohlen));
    e.setFeldName(QString::fromUtf8(v.FeldName));
    e.setFest(uint8_t(v.Fest));
    e.setFeldLaenge(uint8_t(v.FeldLaenge));
    e.setstat(uint8_t(v.stat));
    e.setBemerkung(QString::fromUtf8(v.Bemerkung));
}

// The result of Erste is dropped, so the caller gets an object even when the table has no record
// to stand on.
std::unique_ptr<TdbProject> ersteAuf(enumProject art, uint8_t key)
{
    auto p = std::make_unique<TdbProject>(art, 0, eDBFlushNein, eTreiberSQLite);
    p->Erste(key, eDBLimitAll);
    return p;
}

} // namespace

TToProjecte::TToProjecte()
{
    InitProjectDK3(0, DK3LBFelder, eProjectLabel);
}

TToProjecte::~TToProjecte()
{
    // The end of the program neither writes back nor closes: the tables are gone by then.
    (void)aktProject.release();
    (void)aktLabel.release();
}

// Unlike the destructor, this deletes both objects, so pointers handed out earlier by the getters
// become invalid. The next getter call opens a fresh object on the first record.
void TToProjecte::Zuruecksetzen()
{
    aktProject.reset();
    aktLabel.reset();
    GlobAktProject = 0;
}

// nr 0 writes all 56 fields, 1 to 56 just that one, and a greater number nothing. With nr 49, an
// eProjectAuswertung layout receives AuswertungFelder[1], "Bestätigt"; another kind receives the
// reserved row.
void TToProjecte::InitProjectDK3(uint8_t nr, TLBFelderDK3_100& LBFelder, enumProject eProj) const
{
    for (int n = 1; n <= 56; ++n) {
        if (nr != 0 && nr != n)
            continue;
        if (n >= 48 && n <= 50) {
            schreibe(
                LBFelder.feld(n), eProj == eProjectAuswertung ? AuswertungFelder[n - 48] : ReserviertFeld);
            continue;
        }
        // Searched by number because the table skips 48 to 50: field 51 sits at index 47, so n - 1
        // would miss it.
        for (const TVorgabeFeld& v : Vorgaben)
            if (v.n == n)
                schreibe(LBFelder.feld(n), v);
    }
}

TdbProject* TToProjecte::getAktProject()
{
    if (!aktProject) {
        aktProject = ersteAuf(eProjectProject, 0);
        if (aktProject)
            LogImportStand::nachhole(*aktProject);
    }
    return aktProject.get();
}

TdbProject* TToProjecte::getAktLabel()
{
    if (!aktLabel)
        aktLabel = ersteAuf(eProjectLabel, 0);
    return aktLabel.get();
}

// Returns false when the first opening finds no record or Nr cannot be found. altspeichern matters
// only if a project was already open; its Change call has to come before FindeNr, while the object
// still stands on the old record.
bool TToProjecte::setAktProject(int Nr, bool altspeichern)
{
    if (Nr == 0)
        ProtSS.ssProt(QStringLiteral("setAktProject 0"), true);
    bool r = true;
    if (!aktProject) {
        aktProject = std::make_unique<TdbProject>(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
        r = aktProject->Erste(0, eDBLimitAll);
    } else if (altspeichern)
        aktProject->Change(eDBChangeStd, QString());
    // Nr 0 or the number already current needs no search, and the object stays where it is.
    if (Nr != aktProject->autore() && Nr != 0 && !aktProject->FindeNr(Nr))
        r = false;
    // An import stopped after its log table was committed: the project takes that table's layout.
    LogImportStand::nachhole(*aktProject);
    GlobAktProject = Nr;
    return r;
}

// Listeindex is a position in Liste counted from 0, or -1 when the current project is not in it. A
// sort of 0 is treated as 1.
void TToProjecte::getListeLogs(QStringList& Liste, int& Listeindex, uint8_t sort)
{
    Liste.clear();
    if (sort == 0)
        sort = 1;
    const int32_t aktuell = getAktProject()->autore();
    // The current project's own entry is selected in every order; when it is not listed,
    // nothing is.
    int position = -1;
    auto db = std::make_unique<TdbProject>(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
    for (bool gef = db->Erste(sort, eDBLimitAll); gef; gef = db->Naechste(false, true)) {
        // The size is taken before the entry is appended, so it equals that entry's index: with
        // two entries present, a match gets 2.
        if (db->autore() == aktuell && position < 0)
            position = int(Liste.size());
        Liste << db->Name() + QStringLiteral("  (") + db->ImportDatei() + u')';
    }
    Listeindex = position;
}

// Shortens the file name in entries built by getListeLogs: "Test  (ZU600012.DAT)" becomes "Test
// (0012)". The match is case-sensitive and other entries stay as they are. No entry is added or
// removed, so an index into the list remains valid.
void TToProjecte::verkuerzeListeLogs(QStringList& Liste)
{
    for (QString& s : Liste) {
        if (!s.contains(QLatin1String("(ZU60")))
            continue;
        s.replace(QLatin1String("(ZU60"), QLatin1String("("));
        s.replace(QLatin1String(".DAT)"), QLatin1String(")"));
    }
}

// Answers eTreiberIsam when either program file lies in the configured folder, and eTreiberSQLite
// when neither does or no folder is set. With both present, both lines are logged and the result
// is the same.
enumTreiberTyp TToProjecte::TestDKTreiber() const
{
    ProgrammFkt.SQLMonitor(QStringLiteral("ToProjecte.TestDKTreiber"));
    enumTreiberTyp r = eTreiberSQLite;
    const QString ordner = ToSetups.getExtern()->Programme().DraskelPfadProg();
    if (ordner.isEmpty())
        return r;
    if (FileLookup::existsCaseInsensitive(ordner, QStringLiteral("DRASKEL4.EXE"))) {
        r = eTreiberIsam;
        Protokoll(QStringLiteral("DK4 i DK6"));
    }
    if (FileLookup::existsCaseInsensitive(ordner, QStringLiteral("DRASKEL5.EXE"))) {
        r = eTreiberIsam;
        Protokoll(QStringLiteral("DK5 i DK6"));
    }
    return r;
}

// Looks for the stored file name inside importdatei, so a full path matches too: "/logs/ABC.DAT"
// finds the project with "ABC.DAT". The walk runs to the end, so the last match in key order wins;
// without a match the result is empty.
QString TToProjecte::GetDKLogName(const QString& importdatei)
{
    QString r;
    auto db = std::make_unique<TdbProject>(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
    for (bool gef = db->Erste(1, eDBLimitAll); gef; gef = db->Naechste(false, true)) {
        // An empty stored name must be skipped, since contains is true for an empty string and
        // such a project would match every file.
        const QString datei = db->getLL_().ImportDatei();
        if (!datei.isEmpty() && importdatei.contains(datei))
            r = db->Name();
    }
    return r;
}
