/*
 * Carries the import wizard's settings between its window and the import definition in the
 * caller's accessor. Init comes first, then Execute shows the window and keeps Form set while it
 * is up. Filling a page reads the whole definition into page data through LeseDefinition. Storing
 * a page takes a fresh copy of the definition, overwrites that page's fields and puts the whole
 * copy back, so what other pages stored survives. Without a definition the page methods do
 * nothing.
 */
#include "import/TLogEinlesenAssiCtrl.h"

#include "import/AssiRegeln.h"
#include "import/TImportFkt.h"
#include "import/TLogEinlesenAssiForm.h"
#include "import/TdbImporteinstellung.h"
#include "import/TextZeile.h"
#include "logbook/enumDateiTyp.h"

#include <exception>
#include <memory>

namespace {

// The definition's field of each page-data column number, in the page-data order.
constexpr std::string_view DefinitionsNamen[AssiNrAnzahl] = { "assiRufZNr", "assiModeNr", "assiSubModeNr",
    "assiDatumNr", "assiUTCNr", "assiFreqNr", "assiBandNr", "assiQSLrNr", "assiDXCCNr", "assiDOKNr",
    "assiIOTANr", "assiLocatorNr", "assiCQNr", "assiKontinentNr", "assiStateNr", "assiCountyNr", "assiWAENr",
    "assiQSLsNr", "assiITUNr", "assiNameNr", "assiQTHNr", "assiRSTsNr", "assiRSTrNr", "assiSATNr",
    "assiqslviaNr", "assiUTCEndNr", "assiFreq2Nr", "assiBand2Nr", "assiNrNr", "assiRemNr", "assiRSTWKDNr",
    "assiWKDNr", "assiEigLocNr", "assiMyTRXNr", "assiMyAntNr", "assiMyPWrNr", "assiSpecialNr", "assiL1Nr",
    "assiL2Nr", "assiL3Nr", "assiL4Nr", "assiL5Nr", "assiL6Nr", "assiL7Nr", "assiL8Nr", "assiL9Nr",
    "assiL10Nr", "assiLDKNr", "assiM1Nr", "assiM2Nr", "assiM3Nr", "assiM4Nr", "assiM5Nr", "assiM6Nr",
    "assim7Nr", "assim8Nr", "assim9Nr", "assim10Nr", "assiAGCWNr", "assiDIGNr", "assiMFNr", "assiExCallNr",
    "assiCPrefixNr", "assiCSuffixNr", "assiCallRemNr", "assiCallNotizNr", "assiLogNotizNr" };

// The definition is 50 KB: copies live on the heap.
std::unique_ptr<TImporteinstellung> kopie(const TdbImporteinstellung& db)
{
    return std::make_unique<TImporteinstellung>(db.getRecImporteinstellung());
}

} // namespace

void TLogEinlesenAssiCtrl::Init(
    QWidget* owner, TdbProject* projekt, TdbImporteinstellung* einstellung, const QString& DateiName)
{
    aowner = owner;
    dbProjectFest = projekt;
    // Project and accessor are kept as plain pointers, not owned: both must outlive the wizard.
    // The owner is a QPointer and turns null by itself when the widget is destroyed.
    dbImportEinstellung = einstellung;
    Dateiname = DateiName;
    // Lets the next InitWerte1 look at the new file name again.
    Start = false;
}

bool TLogEinlesenAssiCtrl::Execute()
{
    if (!dbImportEinstellung)
        return false;
    try {
        // Owned by the application, like every top-level dialog of the import.
        TLogEinlesenAssiForm form(nullptr, this);
        Form = &form;
        const int ergebnis = ModalErsatz() ? ModalErsatz()(form) : form.ShowTransparentModal();
        Form = nullptr;
        return ergebnis == QDialog::Accepted;
    } catch (const std::exception&) {
        // The window is a local of the try block and already destroyed here, so the pointer must
        // not stay behind.
        Form = nullptr;
        return false;
    }
}

// Without a definition the result is the default page data: fixed width, no columns assigned.
TLogEinlesenAssiCtrlRec TLogEinlesenAssiCtrl::LeseDefinition() const
{
    TLogEinlesenAssiCtrlRec R;
    if (!dbImportEinstellung)
        return R;
    const auto T = kopie(*dbImportEinstellung);
    R.getrennt_b = T->assiDateiTyp() == enumDateiTyp::Getrennt;
    R.ErsteZeile_i = T->assiErsteZeile();
    R.Dateiname_s = Dateiname;
    // Older definitions hold code 8 for a tab.
    R.Trennz_c_ = TextZeile::Trennzeichen(T->assiTrennz());
    R.Zusammen_b = T->assiTrennzZusammen();
    R.TextZ_c_ = T->assiTextzeichen();
    for (int k = 0; k < TLogEinlesenAssiCtrlRec::MaxSpalten; ++k) {
        R.DBBlock[size_t(k)] = T->assiDBBlock[k];
        // The accessor counts column breaks from 1, the page array from 0.
        R.pztrenner[size_t(k)] = T->assipzTrenner(k + 1);
    }
    // Entry i of DefinitionsNamen must name the field of enumAssiNr value i: 3 is "assiDatumNr"
    // and anDatum. A name inserted in only one of the lists would shift every later assignment.
    for (int i = 0; i < AssiNrAnzahl; ++i)
        R.Nr[size_t(i)] = T->spaltenNr(DefinitionsNamen[i]);
    R.KeinLogbuch_b = T->assiKeinLogbuch();
    return R;
}

bool TLogEinlesenAssiCtrl::IstCSV() const
{
    return dbImportEinstellung
        && dbImportEinstellung->getRecImporteinstellung().assiDateiTyp() == enumDateiTyp::Getrennt;
}

void TLogEinlesenAssiCtrl::InitWerte1()
{
    if (!dbImportEinstellung)
        return;
    // The guess runs once per Init; coming back to the first page must not replace what the user
    // chose there.
    if (!Start) {
        const AssiRegeln::TDateiArt art = AssiRegeln::RateDateiArt(Dateiname);
        Start = true;
        auto T = kopie(*dbImportEinstellung);
        // Only a definition that has no file kind yet takes the guess; one that already has a kind
        // keeps it, along with its separator.
        if (dbImportEinstellung->getAutore() == 0 && T->assiDateiTyp() == enumDateiTyp::Keine) {
            T->setassiDateiTyp(art.getrennt ? enumDateiTyp::Getrennt : enumDateiTyp::Fest);
            T->setassiTrennz(art.trennz);
            dbImportEinstellung->setRecImporteinstellung(*T);
        }
    }
    if (Form)
        Form->DatenInForm1(LeseDefinition());
}

void TLogEinlesenAssiCtrl::SpeicherWerte1()
{
    if (!dbImportEinstellung || !Form)
        return;
    TLogEinlesenAssiCtrlRec R;
    Form->DatenAusForm1(R);
    auto T = kopie(*dbImportEinstellung);
    T->setassiDateiTyp(R.getrennt_b ? enumDateiTyp::Getrennt : enumDateiTyp::Fest);
    T->setassiErsteZeile(R.ErsteZeile_i);
    T->setassiTrennz(R.Trennz_c_);
    dbImportEinstellung->setRecImporteinstellung(*T);
}

void TLogEinlesenAssiCtrl::InitWerte2a()
{
    if (Form && dbImportEinstellung)
        Form->DatenInForm2a(LeseDefinition());
}

void TLogEinlesenAssiCtrl::SpeicherWerte2a()
{
    if (!dbImportEinstellung || !Form)
        return;
    TLogEinlesenAssiCtrlRec R;
    Form->DatenAusForm2a(R);
    auto T = kopie(*dbImportEinstellung);
    // A tab is stored as code 9, which the readers split at.
    T->setassiTrennz(R.Trennz_c_);
    T->setassiTrennzZusammen(R.Zusammen_b);
    T->setassiTextzeichen(R.TextZ_c_);
    dbImportEinstellung->setRecImporteinstellung(*T);
}

void TLogEinlesenAssiCtrl::InitWerte2b()
{
    if (Form && dbImportEinstellung)
        Form->DatenInForm2b(LeseDefinition());
}

void TLogEinlesenAssiCtrl::SpeicherWerte2b()
{
    if (!dbImportEinstellung || !Form)
        return;
    // Starts from the stored values, because all 52 columns are written back below: an entry the
    // page leaves alone keeps its value instead of becoming empty.
    TLogEinlesenAssiCtrlRec R = LeseDefinition();
    Form->DatenAusForm2b(R);
    auto T = kopie(*dbImportEinstellung);
    for (int k = 0; k < TLogEinlesenAssiCtrlRec::MaxSpalten; ++k) {
        T->setassipzTrenner(k + 1, R.pztrenner[size_t(k)]);
        T->assiDBBlock[k] = R.DBBlock[size_t(k)];
    }
    dbImportEinstellung->setRecImporteinstellung(*T);
}

void TLogEinlesenAssiCtrl::InitWerte3(bool mitStandardnamen)
{
    if (!Form || !dbImportEinstellung)
        return;
    TLogEinlesenAssiCtrlRec R = LeseDefinition();
    // Fixed-width blocks are converted for the page in this working copy only; the definition
    // keeps its stored form. SpeicherWerte3 makes the opposite call, and the two must stay paired.
    if (!R.getrennt_b)
        AssiRegeln::WandleDBBlockAnz(R, true);
    Form->DatenInForm3(R, mitStandardnamen);
}

void TLogEinlesenAssiCtrl::SpeicherWerte3()
{
    if (!dbImportEinstellung || !Form)
        return;
    TLogEinlesenAssiCtrlRec R = LeseDefinition();
    Form->DatenAusForm3(R);
    // Has to follow DatenAusForm3 and precede the copying of the blocks, or the definition would
    // receive them in the page's form.
    if (!R.getrennt_b)
        AssiRegeln::WandleDBBlockAnz(R, false);
    auto T = kopie(*dbImportEinstellung);
    for (int k = 0; k < TLogEinlesenAssiCtrlRec::MaxSpalten; ++k)
        T->assiDBBlock[k] = R.DBBlock[size_t(k)];
    T->setassiKeinLogbuch(R.KeinLogbuch_b);
    T->setassiErsteZeile(R.ErsteZeile_i);
    // The definition holds a column number in one byte: 300 is stored as 255 and -1 as 0, no
    // column. A bare cast would turn 300 into column 44.
    for (int i = 0; i < AssiNrAnzahl; ++i)
        T->setSpaltenNr(DefinitionsNamen[i], uint8_t(std::clamp(R.Nr[size_t(i)], 0, 255)));
    dbImportEinstellung->setRecImporteinstellung(*T);
}

void TLogEinlesenAssiCtrl::FeldZuordnungDK()
{
    // Stored first, since InitWerte3 refills the page from the definition and would otherwise drop
    // unsaved entries.
    SpeicherWerte3();
    if (dbProjectFest && dbImportEinstellung)
        ImportFkt.DBFeldZuordnung(2, *dbProjectFest, *dbImportEinstellung);
    // The mapping changes column numbers only: the names typed on the page stay.
    InitWerte3(false);
}

std::function<int(TpzForm&)>& TLogEinlesenAssiCtrl::ModalErsatz()
{
    // One function shared by all controllers: once assigned through the reference it serves every
    // later Execute, until an empty function is assigned.
    static std::function<int(TpzForm&)> f;
    return f;
}
