/*
 * Turns a stored project or label record into what the rest of the program asks of it. Writes pass
 * through mitFlush, which lends the driver this object's flush mode while the base class does the
 * work. Field questions start at a field code: GlobCNr2Feldname and GlobCNr2Feldindex look at the
 * logbook kind in the edited layout and answer from the field table, a fixed table or the record's
 * column block. The list and key methods build on schluesselFelder, whose order defines both list
 * positions and key numbers, so they must go on counting and skipping fields in the same way. A
 * new key on an ISAM log is the one case here where a lookup writes the record and reopens a
 * table.
 */
#include "logbook/TdbProject.h"

#include "base/TProtSS.h"
#include "base/ToSetups.h"
#include "base/ToStrings.h"
#include "db/DbMeldung.h"
#include "db/SqlText.h"
#include "logbook/GlobCNr.h"
#include "logbook/LogbuchSpalten.h"
#include "logbook/TToDatQSO.h"

// The flush mode is just stored here; it reaches the driver when a write goes through mitFlush.
TdbProject::TdbProject(enumProject Typ, uint8_t Nr, enumDBFlushMode f, enumTreiberTyp TreiberTyp)
    : TdbProjectBase(Typ, Nr, TreiberTyp)
    , flush(f)
{ }

// Runs schreiben with the driver set to this object's flush mode and returns its result. Without a
// driver schreiben is not run and the answer is false.
template <class F> bool TdbProject::mitFlush(F&& schreiben)
{
    TdbTreiber* db = getDB();
    if (!db)
        return false;
    // The driver is fetched from outside this object, so the mode found on it is noted and put
    // back after the write, whether that succeeded or not.
    const enumDBFlushMode vorher = getFlushPrim(db);
    setFlushPrim(db, flush);
    const bool r = schreiben();
    setFlushPrim(db, vorher);
    return r;
}

bool TdbProject::Add(const QString& vonwo)
{
    return mitFlush([&] {
        // A missing name is noted in the debug log, with the caller's text, but does not stop the
        // write.
        if (Name().isEmpty())
            ProtSS.ssProt(QStringLiteral("projectadd leer ") + vonwo, true);
        return TdbProjectBase::Add();
    });
}

bool TdbProject::Change(enumDBChangeTyp Fast, const QString& vonwo)
{
    return mitFlush([&] {
        // Number 0 means the edited record carries no number from the database yet; this too is
        // logged and the change still attempted.
        if (autore() == 0)
            ProtSS.ssProt(QStringLiteral("projectchange 0 ") + vonwo, true);
        return TdbProjectBase::Change(Fast);
    });
}

// Deletes under the object's flush mode too, so a deletion reaches the disk by the same rule as
// Add and Change.
bool TdbProject::Loesche()
{
    return mitFlush([&] { return TdbProjectBase::Loesche(); });
}

// The key text is built differently for the ISAM engine, which is why the engine is passed on. The
// label kinds missing from the switch are keyed by group, name and running number; FindeGruppeName
// finds those.
bool TdbProject::FindeNr(int32_t i)
{
    switch (Typ) {
    case eProjectProject:
    case eProjectAuswertung:
    case eProjectLabelNotiz:
    case eProjectVorlageNotiz:
    case eProjectAuswertungNotiz:
    case eProjectProjectTemp:
        return Finde(ToStrings.link2KeyStr(i, TreiberTyp == eTreiberIsam), 1, true, eDBLimit1, QString());
    default:
        return false;
    }
}

// The two repairs look at different kinds, so one call does at most one of them. The label repair
// waits for pass 2, while the template repair runs in whichever pass it is called.
void TdbProject::Korrektur(int Durchgang)
{
    if (Typ == eProjectLabel && Durchgang == 2) {
        for (bool gef = Erste(0, eDBLimitAll); gef; gef = Naechste(true, true)) {
            TLLogbuch* LL = getLLP();
            if (LL->DateiTyp() != enumDateiTyp::ADIF)
                continue;
            // The first match in column order keeps its name. With QSL_SENT in columns 5, 9 and
            // 12, column 5 stays and 9 and 12 are renamed; a second run then finds a single match
            // and writes nothing.
            bool erster = true;
            for (int k = 1; k <= 52; ++k) {
                DBFeld& f = LL->DBBlockFeld(k);
                if (f.s() != QLatin1String("QSL_SENT"))
                    continue;
                if (erster) {
                    erster = false;
                    continue;
                }
                // f refers into the edited record, so the new name is part of what Change stores
                // in the next step.
                f.sets(QStringLiteral("QSL_SENT_"));
                Change(eDBChangeStd, QString());
            }
        }
    }
    if (Typ == eProjectLabelVorlage) {
        bool geloescht = true;
        // Each deletion starts the walk again; a walk without one ends the repair.
        for (int runde = 0; geloescht && runde < 100000; ++runde) {
            geloescht = false;
            QString name, gruppe;
            // A record is compared with its predecessor in the walk, so duplicates are found
            // because equal records stand side by side. For A, A, B the first round deletes the
            // second A and stops; the second round finds no pair and ends the repair.
            for (bool gef = Erste(0, eDBLimitAll); gef; gef = Naechste(true, true)) {
                if (Name() == name && Gruppe() == gruppe) {
                    // A deletion that fails leaves geloescht false, so the walk goes on and a
                    // record that cannot be deleted does not keep the outer loop running.
                    geloescht = Loesche();
                    if (geloescht)
                        break;
                }
                name = Name();
                gruppe = Gruppe();
            }
        }
    }
}

// The three slots are reset after a successful move. When there is no next record they stay as
// they were.
bool TdbProject::Naechste(bool mitFindeIntern, bool mitFuelleRec)
{
    const bool r = TdbProjectBase::Naechste(mitFindeIntern, mitFuelleRec);
    if (r)
        logitemindex = qsoitemindex = qso2itemindex = 0;
    return r;
}

// An emptied object stands for no project, so the slots of the former one must go with it.
void TdbProject::Clear()
{
    TdbProjectBase::Clear();
    logitemindex = qsoitemindex = qso2itemindex = 0;
}

bool TdbProject::FindeGruppeName(const QString& Gruppe, const QString& Name, int32_t lfdNummer)
{
    if (!istLabelArt(Typ))
        return false;
    // The ISAM key has fixed places: group with width 10, name with width 20, then the number,
    // with nothing between them. The SQL key keeps the texts as they are and needs the separator
    // to tell the parts apart.
    const bool isam = TreiberTyp == eTreiberIsam;
    const QString trenner = isam ? QString() : sqlTrenner();
    const QString g = isam ? ToStrings.PadCut(Gruppe, 10, true) : Gruppe;
    const QString n = isam ? ToStrings.PadCut(Name, 20, true) : Name;
    return Finde(
        g + trenner + n + trenner + ToStrings.int2link(lfdNummer, isam), 1, true, eDBLimit1, QString());
}

namespace {

using LogbuchSpalten::a2000Slots;
using LogbuchSpalten::a2000Spalte;
using LogbuchSpalten::a2000Spalten;
using LogbuchSpalten::adifNamen;
using LogbuchSpalten::eigLocErsatz;
using LogbuchSpalten::FesteBreite;
using LogbuchSpalten::festeBreiten;
using LogbuchSpalten::NamensSuche;
using LogbuchSpalten::namensSuche;
using LogbuchSpalten::ProgrammA2000;
using LogbuchSpalten::SlotWert;
using LogbuchSpalten::SpaltenName;
using LogbuchSpalten::sqlNamen;
using LogbuchSpalten::standardListeA2000;
using LogbuchSpalten::standardListeSQLite;
using LogbuchSpalten::suche;

// Lower case throughout, then a capital a to z at the start and after " #-._"; umlauts stay small.
QString titelSchreibung(const QString& name)
{
    QString s = name.toLower();
    bool gross = true;
    for (QChar& c : s) {
        // The test covers a to z, so a digit after a separator uses up the capital: "a 1b-c"
        // becomes "A 1b-C".
        if (gross && c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
        gross = c == u' ' || c == u'#' || c == u'-' || c == u'.' || c == u'_';
    }
    return s;
}

QString ausUtf8(std::string_view s)
{
    // The length is passed along because a string_view need not end in a zero byte.
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// A name from a record that holds a control character could break a caption or a statement.
bool hatSteuerzeichen(const QString& s)
{
    for (QChar c : s)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return true;
    return false;
}

// A name with such a character is logged and replaced by the empty string as a whole; it is not
// stripped of the character, which could make it equal to another column's name.
QString geprueft(const QString& name)
{
    if (!hatSteuerzeichen(name))
        return name;
    ProtSS.ssProt(QStringLiteral("Feldname mit Steuerzeichen abgewiesen"), true);
    return QString();
}

// A slot name the layout does not know gives 0, the same answer as a slot that is not assigned, so
// callers need one test for both.
int slotWert(const TLLogbuch& LL, std::string_view slot)
{
    const RecFeld* f = RecLayout::finde(TLLogbuch::Layout, slot);
    return f ? LL.zahl(*f) : 0;
}

// Counterpart of slotWert; a slot name unknown to the layout is passed over without a message.
void setSlotWert(TLLogbuch& LL, std::string_view slot, int v)
{
    if (const RecFeld* f = RecLayout::finde(TLLogbuch::Layout, slot))
        LL.setZahl(*f, v);
}

// The first column of the field block named so (case ignored); 0 when none.
int spalteNamens(const TLLogbuch& LL, std::string_view name)
{
    const QString n = ausUtf8(name);
    for (int k = 1; k <= 52; ++k)
        if (LL.DBBlockFeld(k).s().compare(n, Qt::CaseInsensitive) == 0)
            return k;
    return 0;
}

} // namespace

// Padding comes before title case: with both options set the name is padded and its case left
// alone. "Call" with width 8 becomes "Call....", and a name that already fills the width is
// returned whole, not cut.
QString TdbProject::formatiere(const QString& name, int breite, enumsetProjectFeldOptions e)
{
    if (e.enthaelt(eProjectFeldMitPunkt))
        return name.size() < breite ? name + QString(breite - name.size(), u'.') : name;
    if (e.enthaelt(eProjectFeldKlein))
        return titelSchreibung(name);
    return name;
}

// Also false for a record kind that carries no layout, such as a note.
bool TdbProject::feldKettenLog() const
{
    const TLLogbuch* LL = getLLP();
    return LL && LL->Art().feldKette();
}

// Finds the name in stages, and the first that yields one wins: the ADIF and SQL tables when those
// options are set, then the fixed names, then the record's own field table. Short and long time
// are the same field here, so the short code is turned into the long one first.
QString TdbProject::feldnameSQLite(int g, bool logcheck, enumsetProjectFeldOptions e, bool EGB)
{
    if (g == GlobCNr::Band)
        return QStringLiteral("Band");
    if (g == GlobCNr::UTCKurz)
        g = GlobCNr::UTC;
    QString name;
    if (e.enthaelt(eProjectFeldADIF) || e.enthaelt(eProjectFeldSQL)) {
        if (const SpaltenName* a = suche(adifNamen, g)) {
            QString n = ausUtf8(a->name);
            // An empty name in the ADIF table marks a field whose name the user sets. It is read
            // from the settings, with DOK or LDK as the fallback, and checked for control
            // characters like a name from a record.
            if (n.isEmpty()) {
                const ToSetupWeitere& w = *ToSetups.getWeitere();
                n = g == GlobCNr::DOK ? w.DOK() : w.LDK();
                if (n.isEmpty())
                    n = g == GlobCNr::DOK ? QStringLiteral("DOK") : QStringLiteral("LDK");
                n = geprueft(n);
            }
            if (!n.isEmpty())
                name = formatiere(n, a->breite, e);
        }
        // The SQL name replaces the ADIF name found above. Where sqlNamen has no entry, the ADIF
        // name remains and serves as the column name.
        if (e.enthaelt(eProjectFeldSQL))
            if (const SpaltenName* s = suche(sqlNamen, g))
                name = ausUtf8(s->name);
    }
    if (name.isEmpty()) {
        for (const FesteBreite& f : festeBreiten) {
            if (f.nr != g)
                continue;
            // This field exists in logcheck lists alone; the return also keeps it from being
            // looked up in the field table below.
            if (g == GlobCNr::LCZus && !logcheck)
                return QString();
            const QString fest = ausUtf8(GlobCNr::eintrag(g)->festerName);
            // These two codes have a name for callers that ask for columns and none otherwise. The
            // name goes out unformatted.
            if (g == 58 || g == 67)
                return e.enthaelt(eProjectFeldSpalten) ? fest : QString();
            name = formatiere(fest, f.breite, e);
        }
    }
    if (!name.isEmpty())
        return name;
    // GlobCNr2LBIndex gives -1 for a code the table does not hold, hence the test for at least 1
    // before the lookup.
    const int i = GlobCNr2LBIndex(g, EGB);
    const TLBFeld* f = i >= 1 ? getLBFeldP(i, EGB) : nullptr;
    if (!f || f->intern() == 1)
        return QString();
    const QString n = geprueft(f->FeldName());
    if (n.isEmpty())
        return QString();
    // A long field would give a caption with a long tail of dots, so padding stops at 50
    // characters.
    int breite = f->FeldLaenge();
    if (e.enthaelt(eProjectFeldMitPunkt) && breite > 50)
        breite = 50;
    if (breite > n.size())
        return formatiere(n, breite, e);
    return e.enthaelt(eProjectFeldKlein) ? titelSchreibung(n) : n;
}

// Splits by logbook kind. Field-block logs go to feldnameSQLite, the a2000 kind has a fixed name
// table, and other logs take the name from the column block of the record.
QString TdbProject::GlobCNr2Feldname(
    int g, bool logcheck, enumsetProjectFeldOptions e, bool EGB, bool GlobCUmsetzungBeiADIF)
{
    const TLLogbuch* LL = getLLP();
    if (!LL)
        return QString();
    if (LL->Art().feldKette())
        return feldnameSQLite(g, logcheck, e, EGB);
    if (LL->Art().a2000()) {
        // The fixed table fits one program's files; another program tag of this kind gets no
        // names.
        if (LL->Logbuchprogramm() != ausUtf8(ProgrammA2000))
            return QString();
        const SpaltenName* s = suche(a2000Spalten, g);
        return s ? formatiere(ausUtf8(s->name), s->breite, e) : QString();
    }
    // With GlobCUmsetzungBeiADIF false, g already is a column number and is used directly. Column
    // 0, meaning no such field, falls out in the range test.
    const int spalte = GlobCUmsetzungBeiADIF ? GlobCNr2Feldindex(g) : g;
    if (spalte < 1 || spalte > 52)
        return QString();
    const DBFeld& d = LL->DBBlockFeld(spalte);
    const QString n = geprueft(d.s());
    const int breite = d.zahl(DBFeld::F("anz"));
    if (breite > n.size())
        return formatiere(n, breite, e);
    return e.enthaelt(eProjectFeldKlein) ? titelSchreibung(n) : n;
}

QString TdbProject::SqlSpalte(int g)
{
    if (!feldKettenLog())
        return QString();
    // Logcheck and award fields are switched on here, so their columns can be addressed whatever
    // list the caller is working on.
    const QString n = GlobCNr2Feldname(g, true, { eProjectFeldSQL }, true, true);
    return n.isEmpty() ? QString() : SqlText::ident(n);
}

// Searches the table built with award fields and returns the first hit, so for a code entered
// twice the lower index counts.
uint8_t TdbProject::GlobCNr2Internindex(uint8_t g)
{
    const TLBFelderDK3_100* t = getLBFelderP(true);
    if (!t)
        return 0;
    for (int i = 1; i <= 100; ++i)
        if (t->feld(i).Wert() == g)
            return uint8_t(i);
    return 0;
}

uint8_t TdbProject::getKeyLen(int g, bool EGB)
{
    // The range is checked before the cast, since 300 would otherwise turn into 44 and return the
    // key length of a different field.
    if (g < 0 || g > 255)
        return 0;
    const int i = GlobCNr2Internindex(uint8_t(g));
    const TLBFeld* f = i >= 1 ? getLBFeldP(i, EGB) : nullptr;
    return f ? f->keylen() : 0;
}

// Field-block logs number their columns by field code, so the code is the answer. Other kinds go
// through a table or through the column slots in the layout.
int TdbProject::GlobCNr2Feldindex(int g)
{
    const TLLogbuch* LL = getLLP();
    if (!LL)
        return 0;
    if (LL->Art().feldKette())
        return g;
    if (LL->Art().a2000())
        return g >= 1 && g < int(a2000Spalte.size()) ? a2000Spalte[size_t(g)] : 0;
    // Mode and band codes share the columns of mode and band; 44 is the time column of 28.
    int slotNr = g == GlobCNr::ModeCode ? GlobCNr::Mode : g == GlobCNr::BandCode ? GlobCNr::Band : g;
    if (slotNr == GlobCNr::UTC)
        slotNr = GlobCNr::UTCKurz;
    int spalte = 0;
    // The slot in the layout comes first. If it is unset, the column is searched by its name in
    // the block below.
    if (const GlobCNr::TGlobCNrEintrag* t = GlobCNr::eintrag(slotNr); t && !t->layoutSlot.empty())
        spalte = slotWert(*LL, t->layoutSlot);
    if (spalte != 0)
        return spalte;
    // The search uses the original g, not the merged slot number. The first entry for g settles
    // the answer, with a second name tried for the own locator alone.
    for (const NamensSuche& n : namensSuche) {
        if (n.nr != g)
            continue;
        spalte = spalteNamens(*LL, n.name);
        if (spalte == 0 && g == GlobCNr::EigLoc)
            spalte = spalteNamens(*LL, eigLocErsatz);
        return spalte;
    }
    return 0;
}

// Picks the index array that belongs to the list kind, then falls back to the standard list and
// last to the column number itself.
int TdbProject::SpaltenNr2GlobCNr(int index, enumLbWas eLbWas)
{
    const TLLogbuch* LL = getLLP();
    if (!LL)
        return index;
    std::string_view feld;
    int element = index;
    switch (eLbWas) {
    case eLbQSO:
    case eLbQSO2:
        feld = "QSOSpaltenIndexe";
        break;
    case eLbExpLog:
    case eLbExpQSO:
    case eLbExpQSO2:
        feld = "ExportSpaltenIndexe";
        break;
    case eLbQsoEing:
        feld = "QESpaltenIndexe";
        break;
    case eLbLog:
    case eLbLog2:
        feld = "LBSpaltenIndexe";
        break;
    default:
        return index;
    }
    const RecFeld* f = RecLayout::finde(TLLogbuch::Layout, feld);
    // Element 1 decides for the whole array: 0 there means the user has not arranged this list and
    // the standard order applies.
    const bool gesetzt = f && LL->zahl(*f, 1) != 0;
    if (gesetzt) {
        // The export list is longer than one array of 52 and goes on in a second one: column 60 is
        // element 8 there.
        if (feld == "ExportSpaltenIndexe" && index > 52) {
            f = RecLayout::finde(TLLogbuch::Layout, "ExportSpaltenIndexe2");
            element = index - 52;
        }
        // Beyond the array there is nothing shown: the column number itself.
        if (element < 1 || element > f->anzahl)
            return index;
        return LL->zahl(*f, element);
    }
    std::span<const int> standard;
    if (LL->Art().feldKette())
        standard = standardListeSQLite;
    else if (LL->Art().a2000())
        standard = standardListeA2000;
    // A zero in the standard list is a gap, for which the column number is returned as well.
    if (index >= 1 && index <= int(standard.size()) && standard[size_t(index - 1)] != 0)
        return standard[size_t(index - 1)];
    return index;
}

void TdbProject::setIndexe_und_Feldnummern()
{
    // Works on a copy of the edited layout and puts it back at the end. The caller still has to
    // call Change to store it.
    TLLogbuch LL = getLL_();
    const QString tag = LL.Logbuchprogramm();
    // The count depends on the program tag: 30 for generation 3, 35 for generations 4 to 6 and 16
    // otherwise. The value 16 also tells the branch below that the tag belongs to none of these
    // generations.
    int anzahl = 16;
    if (tag == QLatin1String("DRASKEL3"))
        anzahl = 30;
    else if (tag == QLatin1String("DRASKEL4") || tag == QLatin1String("DRASKEL5")
        || tag == QLatin1String("DRASKEL6"))
        anzahl = 35;
    LL.setZahl(TLLogbuch::F("LBIndexe"), anzahl);
    LL.setZahl(TLLogbuch::F("QSOIndexe"), anzahl);
    // A log of another program gets the two counts and keeps its column slots untouched.
    if (tag == ausUtf8(ProgrammA2000)) {
        for (const SlotWert& s : a2000Slots)
            setSlotWert(LL, s.slot, s.wert);
    } else if (anzahl != 16) {
        // The later generations number their columns by GlobCNr. Codes 14 and 15 and the long
        // time 44 share slots with 16, 17 and 28; prefix, suffix and submode are left alone.
        for (const GlobCNr::TGlobCNrEintrag& t : GlobCNr::Tabelle) {
            if (t.layoutSlot.empty() || t.nr == GlobCNr::ModeCode || t.nr == GlobCNr::BandCode
                || t.nr == GlobCNr::UTC || t.nr == 73 || t.nr == 74 || t.nr == GlobCNr::SubMode)
                continue;
            setSlotWert(LL, t.layoutSlot, t.nr);
        }
    }
    setLL(LL);
}

namespace {

QString mitNummer(int i, const QString& name)
{
    // Gives "(07)  Call" for 7, so that captions sort and align by number.
    return QStringLiteral("(") + QString::number(i).rightJustified(2, u'0') + QStringLiteral(")  ") + name;
}

} // namespace

TdbProject::QSOTabelle& TdbProject::QSOTabelleErsatz()
{
    // One function object for the whole process, empty until a test sets it; a test that does so
    // has to empty it again for the next one.
    static QSOTabelle f;
    return f;
}

// Returns the indexes of the fields with a key length, in field order. Key numbers follow from
// this order, starting at 5: keyed fields 2, 7 and 9 have keys 5, 6 and 7. Without a field table
// the result is empty, so the callers' loops do not touch their own null table.
std::vector<int> TdbProject::schluesselFelder(bool EGB)
{
    std::vector<int> r;
    const TLBFelderDK3_100* t = getLBFelderP(EGB);
    if (!t)
        return r;
    for (int i = 1; i <= 100; ++i)
        if (t->feld(i).keylen() > 0)
            r.push_back(i);
    return r;
}

void TdbProject::getSortItems(
    QStringList& ts, QStringList* tsi, bool LC, enumsetProjectFeldOptions e, bool EGB)
{
    ts.clear();
    if (tsi)
        tsi->clear();
    const TLLogbuch* LL = getLLP();
    if (!LL)
        return;
    const bool mitNr = e.enthaelt(eProjectFeldMitNr);
    if (LL->Art().feldKette()) {
        const TLBFelderDK3_100* t = getLBFelderP(EGB);
        // Keyed fields without a name are left out, so a position in this list can differ from the
        // key's place. The conversion methods below make the same omission.
        for (int i : schluesselFelder(EGB)) {
            const QString n = GlobCNr2Feldname(t->feld(i).Wert(), LC, e, EGB, true);
            if (!n.isEmpty())
                ts << (mitNr ? mitNummer(i, n) : n);
        }
        return;
    }
    if (LL->Logbuchprogramm() == ausUtf8(ProgrammA2000)) {
        ts << QStringLiteral("Datum") << QStringLiteral("Call") << QStringLiteral("DOK")
           << QStringLiteral("DXCC");
        if (LC)
            ts << QStringLiteral("Zusatz");
        return;
    }
    // Columns are filled from the front, so the list ends at the first one without a name.
    for (int k = 1; k <= 52; ++k) {
        const QString n = geprueft(LL->DBBlockFeld(k).s());
        if (n.isEmpty())
            break;
        ts << (mitNr ? mitNummer(k, n) : n);
    }
}

// Position from 0 in the list getSortItems builds; -1 when the field is missing from it or the log
// is not the field-block kind.
int TdbProject::GlobCNr2SortListIndex(int g, bool LC, bool EGB)
{
    if (!feldKettenLog())
        return -1;
    const TLBFelderDK3_100* t = getLBFelderP(EGB);
    int index = -1;
    for (int i : schluesselFelder(EGB)) {
        const int wert = t->feld(i).Wert();
        if (GlobCNr2Feldname(wert, LC, { eProjectFeldKlein }, EGB, true).isEmpty())
            continue;
        ++index;
        if (wert == g)
            return index;
    }
    return -1;
}

// The way back from a list position to the field code. It needs the options the list was built
// with, because a code such as 58 can have a name under eProjectFeldSpalten and none without it; a
// different set would shift the positions behind it.
int TdbProject::SortlistIndex2GlobCNr_(int sortlistindex, enumsetProjectFeldOptions e, bool LC, bool EGB)
{
    const TLBFelderDK3_100* t = getLBFelderP(EGB);
    int index = -1;
    for (int i : schluesselFelder(EGB)) {
        const int wert = t->feld(i).Wert();
        if (GlobCNr2Feldname(wert, LC, e, EGB, true).isEmpty())
            continue;
        if (++index == sortlistindex)
            return wert;
    }
    return 0;
}

int TdbProject::SortlistIndex2KeyNr(
    int sortlistindex, enumLbWas eLbWas, bool& neuschluessel, bool LC, bool EGB, bool nodk3nichtneu)
{
    neuschluessel = false;
    if (sortlistindex < 0)
        return 0;
    const TLLogbuch* LL = getLLP();
    if (!LL)
        return 0;
    if (LL->Art().feldKette()) {
        const TLBFelderDK3_100* t = getLBFelderP(EGB);
        // The key number is counted up before the name test, the position after it, because a
        // nameless field has a key but no place in the list. With three keyed fields of which the
        // first has no name, position 1 is the third field and gives key 7.
        int key = 4;
        int index = -1;
        for (int i : schluesselFelder(EGB)) {
            ++key;
            if (GlobCNr2Feldname(t->feld(i).Wert(), LC, {}, EGB, false).isEmpty())
                continue;
            if (++index == sortlistindex)
                return key;
        }
        return 0;
    }
    if (LL->Art().a2000())
        return 0;
    // Columns count from 1, and the key list in the record is one byte per key ending at a zero.
    // With bytes 3, 5, 0 the position 4 is column 5, found as entry 2, so key 3. Position 6 is
    // column 7, which is missing, and would take entry 3 as key 4.
    const int c = sortlistindex + 1;
    const RecFeld liste = eLbWas == eLbLog ? TLLogbuch::F("_LBSchluessel") : TLLogbuch::F("_QSOSchluessel");
    const RecFeld zaehler = eLbWas == eLbLog ? TLLogbuch::F("LBIndexe") : TLLogbuch::F("QSOIndexe");
    int j = 1;
    for (; j <= liste.laenge(); ++j) {
        const int v = LL->roh()[liste.offset + j - 1];
        if (v == c)
            return j + 1;
        if (v == 0)
            break;
    }
    // The caller wants no new key, so the column number is returned and nothing is changed.
    if (nodk3nichtneu)
        return c;
    // Every entry taken: the layout has no room for another key.
    if (j > liste.laenge() || c > 255) {
        DbMeldung::fehler(
            QStringLiteral("Für die Spalte %1 kann kein Schlüssel mehr angelegt werden.").arg(c));
        return 0;
    }
    // The old layout is kept whole so that a failure further down can put back both the key list
    // and its counter.
    const TLLogbuch alt = *LL;
    TLLogbuch neu = alt;
    neu.roh()[liste.offset + j - 1] = uint8_t(c);
    neu.setZahl(zaehler, neu.zahl(zaehler) + 1);
    // The open table keeps the old keys: it is closed before and opened again after the write.
    const auto tabelle = [this, eLbWas](bool oeffnen) {
        const QSOTabelle& ersatz = QSOTabelleErsatz();
        return ersatz ? ersatz(*this, eLbWas, oeffnen) : TToDatQSO::Tabelle(*this, eLbWas, oeffnen);
    };
    tabelle(false);
    setLL(neu);
    const bool gespeichert = Change(eDBChangeStd, QString());
    const bool ok = gespeichert && tabelle(true);
    if (!ok) {
        // The stored project and the table must keep agreeing on the keys.
        setLL(alt);
        // A write back is needed if the first write went through and the reopening failed. If the
        // write itself failed, the stored record still has the old keys.
        if (gespeichert)
            Change(eDBChangeStd, QString());
        tabelle(true);
        DbMeldung::fehler(
            QStringLiteral("Der Schlüssel für die Spalte %1 konnte nicht angelegt werden.").arg(c));
        return 0;
    }
    // Tells the caller that the table was rebuilt under a new key.
    neuschluessel = true;
    return j + 1;
}

int TdbProject::Key2SortlistIndex(uint8_t key, bool LC, const QStringList& ts, bool EGB)
{
    if (!feldKettenLog()) {
        // ISAM logs have fixed places for keys 4 and 17; for the others the position is the key
        // less one, the reverse of the step in SortlistIndex2KeyNr.
        if (key == 4)
            return 2;
        if (key == 17)
            return 3;
        return key - 1;
    }
    int r = 1;
    QString name;
    const TLBFelderDK3_100* t = getLBFelderP(EGB);
    int k = 4;
    for (int i : schluesselFelder(EGB)) {
        if (++k == key) {
            // The name is formed in title case and compared as text, so ts must have been built
            // with eProjectFeldKlein and without numbers, or no entry matches and the default 1 is
            // returned.
            name = GlobCNr2Feldname(t->feld(i).Wert(), LC, { eProjectFeldKlein }, EGB, false);
            break;
        }
    }
    for (int i = 0; i < ts.size(); ++i)
        if (ts[i] == name)
            r = i;
    // The logcheck field may be missing from ts; it then counts as the entry after the last one.
    if (LC && r == 1 && name == QLatin1String("Logcheck"))
        r = int(ts.size());
    return r;
}

// Reverse of GlobCNr2KeyNr_neu. It counts without the award fields of an evaluation, and an
// unknown key gives code 1.
int TdbProject::KeyNr2GlobCNr(int key)
{
    const TLBFelderDK3_100* t = getLBFelderP(false);
    int k = 4;
    for (int i : schluesselFelder(false))
        if (++k == key)
            return t->feld(i).Wert();
    return 1;
}

// Counts nameless fields too, as SortlistIndex2KeyNr does. Logs without field blocks get key 4,
// and a field without a key gives -1.
int TdbProject::GlobCNr2KeyNr_neu(int g, bool EGB)
{
    if (!feldKettenLog())
        return 4;
    const TLBFelderDK3_100* t = getLBFelderP(EGB);
    int k = 4;
    for (int i : schluesselFelder(EGB)) {
        ++k;
        if (t->feld(i).Wert() == g)
            return k;
    }
    return -1;
}

// The match list numbers the codes that have a name, from 1. If codes 1, 3 and 4 are named, entry
// 2 is code 3. A number past the end gives 0.
int TdbProject::Matchliste2GlobCNr(int matchfeldnr, bool EGB, bool nurSQLFelder)
{
    if (!feldKettenLog())
        return matchfeldnr;
    int n = 0;
    for (int g = 1; g <= 100; ++g) {
        if (GlobCNr2Feldname(g, false, { eProjectFeldKlein }, EGB, false).isEmpty())
            continue;
        if (nurSQLFelder && !IstSQLFeld(g))
            continue;
        if (++n == matchfeldnr)
            return g;
    }
    return 0;
}

// A field counts as an SQL field when its column name stands in the sort list. Name and list are
// asked for with the same options, otherwise the text comparison would fail.
bool TdbProject::IstSQLFeld(int index)
{
    const QString name = GlobCNr2Feldname(index, true, { eProjectFeldSQL }, true, true);
    QStringList liste;
    getSortItems(liste, nullptr, true, { eProjectFeldSQL }, true);
    if (!name.isEmpty() && liste.contains(name))
        return true;
    // These codes count as SQL fields even when they have no key and so do not appear in the sort
    // list.
    switch (index) {
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
    case 18:
    case 19:
    case 29:
    case 44:
        return true;
    default:
        return false;
    }
}
