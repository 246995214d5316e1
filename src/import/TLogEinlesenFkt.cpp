/*
 * Runs one logbook import from the choice of the file to the finished project. Execute wraps
 * ausfuehren, which settles the mode, prepares the bytes and the file kind, builds the layout,
 * hands over to the reader for that kind and announces the change. An update re-reads the file
 * named in the project's layout and starts from that layout; a new import takes the kind from the
 * program name, the dBASE test or the wizard, in that order. The steps share daten, einlAssi,
 * neuerDateiTyp and layout, so their order is fixed. A failed reader leaves the project with its
 * old layout.
 */
#include "import/TLogEinlesenFkt.h"

#include "base/BaseHooks.h"
#include "base/GlobaleHelfer.h"
#include "base/TFileBaseSS.h"
#include "import/LayoutNummern.h"
#include "import/SucheLogbuchDatei.h"
#include "import/TImportFkt.h"
#include "import/TLogEinlesenAssiCtrl.h"
#include "import/TLogbuchSchreiber.h"
#include "import/TdbImport.h"
#include "import/TdbImporteinstellung.h"
#include "logbook/TdbProject.h"
#include "logbook/TdbQSO.h"
#include "platform/Cp1252.h"
#include "platform/DateiPruefung.h"
#include "platform/TEndeSignale.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QProgressBar>
#include <new>

namespace {

// Each byte goes through uint8_t first, because a plain char of 0x80 or more may be negative and
// would set all higher bits. The shifts run in uint32_t, so the top byte cannot overflow an int.
// E8 03 00 00 gives 0x3E8 = 1000. The offset is not checked here: the caller makes sure that o + 3
// lies inside d.
int32_t le32(const QByteArray& d, int o)
{
    return int32_t(uint32_t(uint8_t(d[o])) | uint32_t(uint8_t(d[o + 1])) << 8
        | uint32_t(uint8_t(d[o + 2])) << 16 | uint32_t(uint8_t(d[o + 3])) << 24);
}

// Same rule for the caller: o + 1 must lie inside d. The bytes 61 01 give 0x0161 = 353.
uint16_t le16(const QByteArray& d, int o)
{
    return uint16_t(uint8_t(d[o]) | uint8_t(d[o + 1]) << 8);
}

} // namespace

bool DBFHeader::lies(const QByteArray& d)
{
    // The last field read ends at byte 11, so 12 bytes are enough. With fewer, the members keep
    // the values they had.
    if (d.size() < 12)
        return false;
    dummy = le32(d, 0);
    Anzahl = le32(d, 4);
    Groesse = le16(d, 8);
    SatzLaenge = le16(d, 10);
    return true;
}

// Opens and checks nothing; the project pointer is tested only in ausfuehren. An empty
// onFortschritt sends the progress to the main window's bar instead.
TLogEinlesenFkt::TLogEinlesenFkt(
    bool vonMaskedit, int openMode, TdbProject* p, PFortschrittEinlesenLB onFortschritt, bool hg)
    : VonMaskedit(vonMaskedit)
    , OpenMode(openMode)
    , dbProjectFest(p)
    , OnFortschritt(std::move(onFortschritt))
    , hintergrund(hg)
{ }

TLogEinlesenFkt::~TLogEinlesenFkt() = default;

// One function object for the whole program, handed out by reference so that it can be assigned.
// What is put in stays in force for later imports until it is replaced or emptied.
std::function<bool(TAssiRec_&, bool)>& TLogEinlesenFkt::dateiWahl()
{
    static std::function<bool(TAssiRec_&, bool)> f;
    return f;
}

// Shared by all imports like dateiWahl. ErmittleDateiTyp asks it before it builds the wizard and
// passes itself, so the function can fill the public fields.
std::function<enumDateiTyp(TLogEinlesenFkt&)>& TLogEinlesenFkt::assistent()
{
    static std::function<enumDateiTyp(TLogEinlesenFkt&)> f;
    return f;
}

std::unique_ptr<TLogbuchSchreiber> TLogEinlesenFkt::neuerSchreiber()
{
    if (schreiberFabrik)
        return schreiberFabrik(*dbProjectFest);
    return std::make_unique<TLogbuchSchreiber>(*dbProjectFest);
}

// Keine is no failure here: Vorbereiten then lets ErmittleDateiTyp look at the content. The name
// itself stays in einlAssi, where NeuesLayout uses it to find a stored definition.
enumDateiTyp TLogEinlesenFkt::DateiTypAusProgramm(const QString& n)
{
    if (n == QLatin1String("DRASKEL"))
        return enumDateiTyp::A2000;
    if (n == QLatin1String("DRASKEL3") || n == QLatin1String("DRASKEL4") || n == QLatin1String("DRASKEL5")
        || n == QLatin1String("DRASKEL6"))
        return enumDateiTyp::SQLite;
    if (n == QLatin1String("ADIF"))
        return enumDateiTyp::ADIF;
    if (n == QLatin1String("CABRILLO"))
        return enumDateiTyp::Cabrillo;
    if (n == QLatin1String("STF"))
        return enumDateiTyp::STF;
    if (n == QLatin1String("EDI"))
        return enumDateiTyp::EDI;
    return enumDateiTyp::Keine;
}

bool TLogEinlesenFkt::IstDBF(const QByteArray& d, const QString& pfad, bool& spaltenGekuerzt)
{
    spaltenGekuerzt = false;
    DBFHeader k;
    if (!k.lies(d))
        return false;
    if (k.SatzLaenge > 64000 || k.Anzahl < 0 || k.Groesse < 32)
        return false;
    // The division drops the rest, such as a single end byte behind the descriptors: a header of
    // 97 bytes gives (97 - 32) / 32 = 2 columns. One of 1729 bytes gives 53 and sets
    // spaltenGekuerzt, which alone does not refuse the file.
    const int spalten = (k.Groesse - 32) / 32;
    spaltenGekuerzt = spalten > 52;
    if (spalten < 1 || !pfad.toUpper().contains(QLatin1String(".DBF")))
        return false;
    // Positioning at the header's end must be possible.
    return k.Groesse <= d.size();
}

void TLogEinlesenFkt::fortschrittStart(int gesamt, const QString& text)
{
    bool stop = false;
    if (OnFortschritt)
        OnFortschritt(eEinlesenLBFStart, 0, gesamt, text, stop);
    else
        HauptFortschrittZeigen(text, gesamt);
    // Zero makes the waiting time look long over, so the report that follows pumps the events at
    // once. Its answer can be dropped, because a stop is kept in gestoppt and the next question
    // returns it.
    letztesPumpen = 0;
    fortschritt(0);
}

bool TLogEinlesenFkt::fortschritt(int pos)
{
    bool stop = false;
    if (OnFortschritt)
        OnFortschritt(eEinlesenLBFProgress, pos, 0, QString(), stop);
    else if (QProgressBar* b = HauptFortschritt())
        b->setValue(pos);
    // The window stays responsive, but pumping costs: at most every 10 ms.
    const qint64 jetzt = QDateTime::currentMSecsSinceEpoch();
    if (jetzt - letztesPumpen >= 10) {
        letztesPumpen = jetzt;
        // Pending clicks and timers are delivered in the middle of a reader's pass, so other
        // program code can run here before the reader goes on.
        QCoreApplication::processEvents();
    }
    // A stop holds for the rest of the import: a pass that reports without asking still ends
    // at the next question. The program being ended from outside stops it as its cancel would.
    gestoppt = gestoppt || stop;
    return !gestoppt && !TEndeSignale::verlangt();
}

void TLogEinlesenFkt::fortschrittEnde()
{
    bool stop = false;
    if (OnFortschritt)
        OnFortschritt(eEinlesenLBFEnd, 0, 0, QString(), stop);
    else
        HauptFortschrittVerbergen();
}

bool TLogEinlesenFkt::speichere(TLogbuchSchreiber& s, const TLLogbuch& LL, const QString& vonwo)
{
    // Execute's message depends on this flag: when memory runs out after the commit, the user must
    // not read that the logbook is unchanged.
    logGespeichert = s.beende(LL, vonwo);
    return logGespeichert;
}

void TLogEinlesenFkt::beendeMitBericht(TLogbuchSchreiber& s)
{
    // The text is copied out because the writer belongs to the reader and is gone when
    // zusammenfassung() is asked.
    bericht = s.zusammenfassung();
    s.zeigeZusammenfassung();
}

// Both texts go in with one arg call, so a "%2" inside a file name is not taken for a placeholder.
void TLogEinlesenFkt::meldeKeinLogbuch(const QString& art)
{
    BaseHooks::messages().pzHinweis(QStringLiteral("Logbuchimport"), QStringLiteral("Kein Logbuch"),
        QStringLiteral(
            "In der Datei \"%1\" wurde kein %2 gefunden. Das bisherige Logbuch bleibt unverändert.")
            .arg(einlAssi.ImportDatei, art),
        false);
}

void TLogEinlesenFkt::meldeOhneRufzeichen(bool mitDatum)
{
    BaseHooks::messages().pzHinweis(QStringLiteral("Logbuchimport"), QStringLiteral("Kein Logbuch"),
        QStringLiteral("Die Sätze der Datei \"%1\" enthalten %2. Das bisherige Logbuch bleibt unverändert.")
            .arg(einlAssi.ImportDatei,
                mitDatum ? QStringLiteral("kein Rufzeichen") : QStringLiteral("weder Rufzeichen noch Datum")),
        false);
}

bool TLogEinlesenFkt::logbuchMitRufzeichen(TLogbuchSchreiber& s, const TLLogbuch& LL)
{
    if (s.mitRufzeichen() || LL.schalter(TLLogbuch::F("IstNichtLogbuch")))
        return true;
    // The rollback comes before the notice, so the notice's claim of an unchanged logbook holds
    // when it appears. gespeichert() and mitDatum() are asked afterwards, so the writer must keep
    // both answers past verwerfe().
    s.verwerfe();
    if (s.gespeichert() == 0)
        meldeKeinLogbuch(QStringLiteral("Satz"));
    else
        meldeOhneRufzeichen(s.mitDatum());
    return false;
}

// Modes 0 and 1 count as 14, the update; 11 asks for a file; any other value ends the import.
// einlAssi is reset first, so a file entered there before Execute does not count.
bool TLogEinlesenFkt::PruefeModus()
{
    einlAssi = TAssiRec_();
    const int m = OpenMode == 0 || OpenMode == 1 ? 14 : OpenMode;
    if (m == 11) {
        if (dateiWahl())
            return dateiWahl()(einlAssi, VonMaskedit);
        QString nurDir, nurName;
        const QString datei = FileBaseSS.HoleDateinameDlg(QStringLiteral("Logbuchdatei öffnen"), QString(),
            LogbuchDateiFilter(), QString(), nurDir, nurName);
        if (datei.isEmpty())
            return false;
        einlAssi.ImportDatei = datei;
        einlAssi.IstKeinLogbuch = false;
        SucheLogbuchDatei(einlAssi, VonMaskedit);
        einlAssi.ImportFilterListe.clear();
        return true;
    }
    if (m == 14) {
        // No file is chosen for an update: Vorbereiten takes the name from the project's old
        // layout.
        updateDatei = true;
        return true;
    }
    return false;
}

namespace {

void meldeNichtLesbar(const QString& grund)
{
    BaseHooks::messages().pzHinweis(
        QStringLiteral("Logbuchimport"), QStringLiteral("Datei nicht lesbar"), grund, false);
}

// Tells the user itself when the file cannot be opened, so callers just return false. d keeps its
// content in that case.
bool leseDatei(const QString& pfad, QByteArray& d)
{
    QFile f(pfad);
    QString grund;
    if (!DateiPruefung::Oeffne(f, QIODevice::ReadOnly, &grund)) {
        meldeNichtLesbar(grund);
        return false;
    }
    d = f.readAll();
    return true;
}

} // namespace

// Finds the kind when the program name decided none. After true, neuerDateiTyp is not Keine; a
// file recognised as dBASE also leaves its bytes in daten, which saves Vorbereiten a second
// reading.
bool TLogEinlesenFkt::ErmittleDateiTyp()
{
    neuerDateiTyp = enumDateiTyp::Keine;
    QFile f(einlAssi.ImportDatei);
    QString grund;
    if (!DateiPruefung::Oeffne(f, QIODevice::ReadOnly, &grund)) {
        meldeNichtLesbar(grund);
        return false;
    }
    const QByteArray kopf = f.read(12);
    // The dBASE head needs 12 bytes. A shorter file ends the import here, whatever its kind,
    // before the wizard is asked.
    if (kopf.size() < 12)
        return false;
    f.close();
    QByteArray alles;
    bool gekuerzt = false;
    // The dBASE test positions at the header's end, so it needs the whole head at least.
    if (!leseDatei(einlAssi.ImportDatei, alles))
        return false;
    if (IstDBF(alles, einlAssi.ImportDatei, gekuerzt)) {
        if (gekuerzt)
            BaseHooks::messages().pzHinweis(QStringLiteral("Logbuchimport"), QStringLiteral("Achtung"),
                QStringLiteral(
                    "In der Datei dürfen max. 52 Spalten enthalten sein. Die letzten Felder werden "
                    "abgeschnitten."),
                false);
        neuerDateiTyp = enumDateiTyp::DBF;
        daten = std::move(alles);
        return true;
    }
    if (assistent()) {
        neuerDateiTyp = assistent()(*this);
        return neuerDateiTyp != enumDateiTyp::Keine;
    }
    // Neither named nor dBASE: the import wizard describes the text file.
    TdbImporteinstellung einst(eImporteinstellung, eTreiberSQLite);
    einst.Clear();
    TLogEinlesenAssiCtrl assi;
    assi.Init(HauptSkalForm(), dbProjectFest, &einst, einlAssi.ImportDatei);
    bool ok = false;
    try {
        ok = assi.Execute();
    } catch (const std::exception&) {
        // An exception from the wizard counts as a refusal. std::bad_alloc is one of them, so it
        // does not get as far as Execute's handler.
        ok = false;
    }
    if (!ok)
        return false;
    const auto r = std::make_unique<TImporteinstellung>(einst.getRecImporteinstellung());
    neuerDateiTyp = r->assiDateiTyp();
    // The layout stores the separator and the text mark as one byte each, so the wizard's
    // characters are reduced to their Windows-1252 codes.
    Trennz = char(Cp1252::fromUnicode(r->assiTrennz()));
    TrennzZusammen = r->assiTrennzZusammen();
    Textzeichen = char(Cp1252::fromUnicode(r->assiTextzeichen()));
    ErsteZeile = r->assiErsteZeile();
    KeinLogbuch = r->assiKeinLogbuch();
    for (int k = 1; k <= 52; ++k)
        einlDBBlock.DBBlockFeld(k) = r->assiDBFeld(k);
    // The wizard's twin of each field number, its name spelt with other capitals in places.
    for (std::string_view n : LayoutNummern::alle) {
        // "RufZNr" becomes "assirufznr" and is compared with the lower-cased field names. A number
        // without such a twin keeps what einlFeldnummern already held.
        const QString twin
            = (QStringLiteral("assi") + QLatin1String(n.data(), qsizetype(n.size()))).toLower();
        for (const RecFeld& f : TImporteinstellung::Layout)
            if (QLatin1String(f.name.data(), qsizetype(f.name.size())).toString().toLower() == twin)
                LayoutNummern::set(einlFeldnummern, n, r->spaltenNr(f.name));
    }
    return neuerDateiTyp != enumDateiTyp::Keine;
}

bool TLogEinlesenFkt::Vorbereiten()
{
    if (updateDatei) {
        einlAssi.ImportFilterName = altesLogProgramm;
        einlAssi.ImportDatei = alterDateiName;
        const DateiArt& alt = dateiArt(alterDateiTyp);
        // lies() asks for only 12 bytes, but the fixed head before the first descriptor takes 32.
        // The descriptors are not read again: an update keeps the columns of the old layout.
        if (alt.ablage == enumFeldAblage::DbfSatz)
            return leseDatei(alterDateiName, daten) && iDBFHeader.lies(daten) && daten.size() >= 32;
        if (alt.spaltenDesLayouts())
            return leseDatei(alterDateiName, daten);
        // The sibling's record logbook and the chain are not read from a file again; a linked
        // field-block logbook cannot be re-read at all.
        return alt.ablage == enumFeldAblage::A2000Satz || alt.ablage == enumFeldAblage::Kette;
    }
    neuerDateiTyp = DateiTypAusProgramm(einlAssi.ImportFilterName);
    if (neuerDateiTyp == enumDateiTyp::Keine && !ErmittleDateiTyp())
        return false;
    const DateiArt& neu = dateiArt(neuerDateiTyp);
    if (neu.ablage == enumFeldAblage::DbfSatz) {
        // The bytes are already there when the dBASE test recognised the file; they are read here
        // only if the kind was decided another way.
        if (daten.isEmpty() && !leseDatei(einlAssi.ImportDatei, daten))
            return false;
        return LeseDBFFelder(daten, iDBFHeader, einlDBBlock);
    }
    if (neu.spaltenDesLayouts())
        return daten.isEmpty() ? leseDatei(einlAssi.ImportDatei, daten) : true;
    // A sibling logbook is linked in place, not read.
    return neu.eigeneTabelle;
}

// Field numbers come from three sources in turn: einlFeldnummern, the stored definition, then the
// automatic mapping, which sees the first two. The result goes only into layout; the project is
// not touched.
void TLogEinlesenFkt::NeuesLayout()
{
    TLLogbuch LL;
    LL.setDateiTyp(neuerDateiTyp);
    LL.setImportDatei(einlAssi.ImportDatei.left(255));
    LL.setZahl(TLLogbuch::F("LBIndexe"), 1);
    LL.setZahl(TLLogbuch::F("QSOIndexe"), 1);
    // Older definitions hold code 8 where they mean a tab; the store splits at what is stored.
    LL.roh()[TLLogbuch::F("Trennz").offset] = uint8_t(Trennz == 8 ? '\t' : Trennz);
    LL.setSchalter(TLLogbuch::F("TrennzZusammen"), TrennzZusammen);
    LL.setZahl(TLLogbuch::F("ErsteZeile"), ErsteZeile);
    LL.roh()[TLLogbuch::F("TextZeichen").offset] = uint8_t(Textzeichen);
    // Stays 0 unless Vorbereiten has read a dBASE head.
    LL.setZahl(TLLogbuch::F("Satzlaenge"), iDBFHeader.SatzLaenge);
    std::copy(std::begin(einlDBBlock.DBBlock), std::end(einlDBBlock.DBBlock), std::begin(LL.DBBlock));
    LL.setLogbuchprogramm(einlAssi.ImportFilterName.left(20));
    for (std::string_view n : LayoutNummern::alle)
        LayoutNummern::set(LL, n, LayoutNummern::get(einlFeldnummern, n));
    LL.setSchalter(TLLogbuch::F("IstNichtLogbuch"), einlAssi.IstKeinLogbuch);
    // A stored definition of that name gives its field numbers (those above 0) the last word
    // before the automatic mapping; a few of its names are spelt with other capitals.
    if (!einlAssi.ImportFilterName.isEmpty()) {
        TdbImport def(eImport, eTreiberSQLite);
        if (def.FindeName(einlAssi.ImportFilterName)) {
            const TImport kopf = def.GetRecHaupt();
            for (std::string_view n : LayoutNummern::alle) {
                const QString klein = QLatin1String(n.data(), qsizetype(n.size())).toString().toLower();
                for (const RecFeld& f : TImport::Layout)
                    if (QLatin1String(f.name.data(), qsizetype(f.name.size())).toString().toLower()
                        == klein) {
                        const int nr = kopf.spaltenNr(f.name);
                        // 0 means no column and must not wipe a number already set: if the wizard
                        // gave 7, a 0 in the definition leaves 7, while a 3 replaces it.
                        if (nr > 0)
                            LayoutNummern::set(LL, n, nr);
                    }
            }
        }
    }
    AutoFeldzuordnung(LL, true);
    layout = LL;
}

bool TLogEinlesenFkt::EinlesenNachTyp()
{
    const DateiArt& art = dateiArt(layout.DateiTyp());
    // A linked logbook has no records to store: the project just receives the new layout. An
    // update has nothing to do for such a kind and ends with false.
    if (art.eigeneTabelle) {
        if (updateDatei)
            return false;
        dbProjectFest->setLL(layout);
        dbProjectFest->setIndexe_und_Feldnummern();
        return true;
    }
    // Contest kinds are asked before the storage switch, since their blocks are value lines like
    // ADIF's and the switch alone would send them to the ADIF reader.
    if (const std::optional<KontestZeilen::Format> format = KontestZeilen::FormatVon(art.typ))
        return Einlesen_Logbuch_Kontest(*format);
    switch (art.ablage) {
    case enumFeldAblage::DbfSatz:
        return Einlesen_Logbuch_DBF();
    case enumFeldAblage::TextZeile:
        return Einlesen_Logbuch_Text();
    case enumFeldAblage::WerteZeile:
        return Einlesen_Logbuch_ADIF();
    default:
        return false;
    }
}

bool TLogEinlesenFkt::Execute()
{
    try {
        return ausfuehren();
    } catch (const std::bad_alloc&) {
        // The unwinding has freed the file and the records; a writer that had not finished
        // rolled the log back and gave the project its old layout again.
        QString text = einlAssi.ImportDatei.isEmpty()
            ? QStringLiteral("Logbuchimport: Der Arbeitsspeicher reicht zum Einlesen der Datei nicht aus.")
            : QStringLiteral(
                "Logbuchimport: Der Arbeitsspeicher reicht zum Einlesen der Datei \"%1\" nicht aus.")
                  .arg(einlAssi.ImportDatei);
        text += logGespeichert
            ? QStringLiteral(" Das Logbuch wurde eingelesen, der Rest des Imports abgebrochen.")
            : QStringLiteral(" Das Einlesen wurde abgebrochen, das bisherige Logbuch bleibt unverändert.");
        BaseHooks::messages().pzFehler(text);
        return false;
    }
}

bool TLogEinlesenFkt::ausfuehren()
{
    if (!dbProjectFest || !dbProjectFest->getLLP())
        return false;
    // A copy, not a reference: the project's layout can be replaced further down, and this is what
    // it gets back after a failure.
    const TLLogbuch altesLayout = *dbProjectFest->getLLP();
    alterDateiName = altesLayout.ImportDatei();
    altesLogProgramm = altesLayout.Logbuchprogramm();
    alterDateiTyp = altesLayout.DateiTyp();
    if (!PruefeModus())
        return false;
    // A pipe, device or folder is refused before anything opens it, whatever reads it later:
    // the type test, a reader, or the table layer for a logbook linked in place.
    if (!updateDatei)
        if (const QString grund = DateiPruefung::Hindernis(einlAssi.ImportDatei); !grund.isEmpty()) {
            meldeNichtLesbar(grund);
            return false;
        }
    // Runs at every return below and while an exception unwinds, so the file's bytes are released
    // before Execute's handler builds its message.
    struct Ende
    {
        TLogEinlesenFkt& f;
        ~Ende()
        {
            HauptFortschrittVerbergen();
            f.daten.clear();
        }
    } ende { *this };
    if (!Vorbereiten())
        return false;
    // Must stand before NeuesLayout, which writes this flag into the layout. It replaces whatever
    // the file choice put there with the answer held in KeinLogbuch.
    einlAssi.IstKeinLogbuch = KeinLogbuch;
    // The project keeps its layout until the readers' records are committed.
    if (updateDatei)
        layout = altesLayout;
    else {
        NeuesLayout();
        // An unnamed dBASE file: the user checks the mapping by hand. The window works on the
        // project, which gets the new layout only for that while.
        if (einlAssi.ImportFilterName.isEmpty() && neuerDateiTyp == enumDateiTyp::DBF
            && !einlAssi.IstKeinLogbuch) {
            TdbImporteinstellung einst(eImporteinstellung, eTreiberSQLite);
            einst.Clear();
            dbProjectFest->setLL(layout);
            const bool weiter = ImportFkt.DBFeldZuordnung(0, *dbProjectFest, einst);
            // The mapping made in the window lives in the project's layout, so it is fetched
            // before the old layout goes back; the other way round it would be lost. This holds
            // for a cancel too, where only the restoring matters.
            layout = dbProjectFest->getLL_();
            dbProjectFest->setLL(altesLayout);
            if (!weiter)
                return false;
        }
    }
    const bool ok = EinlesenNachTyp();
    QCoreApplication::processEvents();
    if (!ok) {
        // Covers readers that had already given the project their new layout; where it was never
        // replaced, this sets the same values again.
        dbProjectFest->setLL(altesLayout);
        return false;
    }
    if (!updateDatei) {
        // Only a new import whose records were read comes in here; updates and linked logbooks
        // skip it.
        if (!dateiArt(neuerDateiTyp).eigeneTabelle) {
            TdbQSO liste(dbProjectFest, eLbQSO, eDBFlushNein, QString(), eTreiberSQLite, true);
            liste.TdbBase::LeereTabelle(true);
        }
    }
    // Reached only on success, when the layout and the records are final, so whoever reacts to the
    // change finds the finished state.
    dbProjectFest->Change(eDBChangeStd, QStringLiteral("LogEinlesenFkt.Execute2"));
    return true;
}
