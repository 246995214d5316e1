/*
 * Moves the program's settings between the settings object ToSetups and the one row of the
 * settings table. Lesesetups reads the row and hands it to SetupsAusSatz; Schreibesetups reads the
 * row, lets SetupsInSatz overwrite it and writes it back. SetupsAusSatz works on copies of the
 * settings groups and puts them back near its end, so the order of its steps matters. The map
 * window and the suffix rules are reached through hooks that may be unset. Palettes, neutral
 * colours and expert modes run through tables of member pointers that serve as the list of what is
 * carried.
 */
#include "radio/SetupsPersistenz.h"

#include "base/TProgrammFkt.h"
#include "base/ToDates.h"
#include "base/ToSetups.h"
#include "base/ToVerzeichnisse.h"
#include "db/TSetupMv.h"
#include "db/TdbSetup.h"
#include "radio/SetupsPersistenzHooks.h"
#include "radio/ToLocator.h"

#include <cstring>

namespace {

// The window background is fixed; the stored one is only tested.
constexpr TColor HintergrundEingFenster = 16053492;

// A stored colour is the colour value itself.
TColor alsFarbe(int32_t gespeichert)
{
    return gespeichert;
}
int32_t alsGespeichert(TColor c)
{
    return c;
}

// The list text colour the row keeps: the grids' fixed black, whatever the layout says.
constexpr TColor ListenSchriftGespeichert = TColors::RGB(0x00, 0x00, 0x00);

// First colour of a palette's bytes, in the machine's own byte order. Fewer than four bytes give
// 0, which lesePaletten takes as "not set" for the later palettes. The bytes are copied because
// the array need not be aligned for a 32-bit read.
int32_t ersteFarbe(const QByteArray& palette)
{
    int32_t c = 0;
    if (palette.size() >= 4)
        std::memcpy(&c, palette.constData(), sizeof c);
    return c;
}

// One colour family of the map: palettes 1 to 4 always, the later ones only when set, and the
// chosen palettes, where a stored 0 of the night and contrast choice means the family's default.
struct Familie
{
    enumKartenFarben art;
    // Chosen palette for the normal colours in the row; 0 or less means the row holds nothing for
    // the family, and lesePaletten then skips the whole family.
    int32_t (TSetupMv::*bunt)() const;
    uint8_t (TSetupMv::*nacht)() const;
    uint8_t (TSetupMv::*kontrast)() const;
    // Used when the row holds 0 for the night choice: 5 for the first and third family, 9 for the
    // second.
    int standardNacht;
    int standardKontrast;
    void (ToSetupKarten::*setBunt)(int32_t);
    void (ToSetupKarten::*setNacht)(int32_t);
    void (ToSetupKarten::*setKontrast)(int32_t);
};

const Familie Familien[] = {
    { eKartenFarbenPol, &TSetupMv::farbenindexpolbunt, &TSetupMv::farbenindexpolNacht,
        &TSetupMv::farbenindexpolKontrast, 5, 6, &ToSetupKarten::setFarbenIndexPolBunt,
        &ToSetupKarten::setFarbenIndexPolNacht, &ToSetupKarten::setFarbenIndexPolKontrast },
    { eKartenFarbenPhys, &TSetupMv::farbenindexphysbunt, &TSetupMv::farbenindexphysNacht,
        &TSetupMv::farbenindexphysKontrast, 9, 10, &ToSetupKarten::setFarbenIndexPhysBunt,
        &ToSetupKarten::setFarbenIndexPhysNacht, &ToSetupKarten::setFarbenIndexPhysKontrast },
    { eKartenFarbenDL, &TSetupMv::farbenindexdlbunt, &TSetupMv::farbenindexdlNacht,
        &TSetupMv::farbenindexdlKontrast, 5, 6, &ToSetupKarten::setFarbenIndexDLBunt,
        &ToSetupKarten::setFarbenIndexDLNacht, &ToSetupKarten::setFarbenIndexDLKontrast },
};

// Fills k, the caller's copy, so nothing reaches ToSetups before setKarten. For eKartenFarbenPol
// with a night choice of 0 and a contrast choice of 3 in the row, k receives 5, the family's
// default, and 3.
void lesePaletten(const TSetupMv& r, ToSetupKarten& k)
{
    for (const Familie& f : Familien) {
        // Tested before a palette is copied: a row of zeros would otherwise overwrite palettes 1
        // to 4 with empty ones.
        if ((r.*f.bunt)() <= 0)
            continue;
        for (int nr = 1; nr <= ToSetupKarten::PaletteAnzahl(f.art); ++nr) {
            const QByteArray p = r.PaletteBytes(f.art, nr);
            // A later palette with 0 as its first colour is left out, and k keeps the palette it
            // had.
            if (nr <= 4 || ersteFarbe(p) != 0)
                k.setPaletteBytes(f.art, nr, p);
        }
        (k.*f.setBunt)((r.*f.bunt)());
        const int nacht = (r.*f.nacht)();
        const int kontrast = (r.*f.kontrast)();
        (k.*f.setNacht)(nacht != 0 ? nacht : f.standardNacht);
        (k.*f.setKontrast)(kontrast != 0 ? kontrast : f.standardKontrast);
    }
}

// Unlike reading, writing takes every palette of the three families without a test, the later ones
// included. The night and contrast choices shrink to one byte, so they have to lie between 0 and
// 255.
void schreibePaletten(const ToSetupKarten& k, TSetupMv& r)
{
    for (enumKartenFarben art : { eKartenFarbenPol, eKartenFarbenPhys, eKartenFarbenDL })
        for (int nr = 1; nr <= ToSetupKarten::PaletteAnzahl(art); ++nr)
            r.setPaletteBytes(art, nr, k.PaletteBytes(art, nr));
    r.setfarbenindexpolbunt(k.FarbenIndexPolBunt());
    r.setfarbenindexphysbunt(k.FarbenIndexPhysBunt());
    r.setfarbenindexdlbunt(k.FarbenIndexDLBunt());
    r.setfarbenindexpolNacht(uint8_t(k.FarbenIndexPolNacht()));
    r.setfarbenindexphysNacht(uint8_t(k.FarbenIndexPhysNacht()));
    r.setfarbenindexdlNacht(uint8_t(k.FarbenIndexDLNacht()));
    r.setfarbenindexpolKontrast(uint8_t(k.FarbenIndexPolKontrast()));
    r.setfarbenindexphysKontrast(uint8_t(k.FarbenIndexPhysKontrast()));
    r.setfarbenindexdlKontrast(uint8_t(k.FarbenIndexDLKontrast()));
}

// The fifteen neutral-map colours, in stored order.
struct NeutralFarbe
{
    int32_t (TSetupMv::*lies)() const;
    void (TSetupMv::*schreib)(int32_t);
    TColor (ToSetupKarten::*get)() const;
    void (ToSetupKarten::*set)(TColor);
};

// Builds all four pointers from one name, so a colour can't be read from one field and written to
// another, and a name missing on either side does not compile.
#define NEUTRAL(Name)                                                                                        \
    NeutralFarbe                                                                                             \
    {                                                                                                        \
        &TSetupMv::Name, &TSetupMv::set##Name, &ToSetupKarten::Name, &ToSetupKarten::set##Name               \
    }
const NeutralFarbe NeutraleFarben[] = {
    NEUTRAL(FarbeNeutralFestland_bunt),
    NEUTRAL(FarbeNeutralFestland_Nacht),
    NEUTRAL(FarbeNeutralFestland_Kontrast),
    NEUTRAL(FarbeNeutralWasser_bunt),
    NEUTRAL(FarbeNeutralWasser_Nacht),
    NEUTRAL(FarbeNeutralWasser_Kontrast),
    NEUTRAL(FarbeNeutralStadt_bunt),
    NEUTRAL(FarbeNeutralStadt_Nacht),
    NEUTRAL(FarbeNeutralStadt_Kontrast),
    NEUTRAL(FarbeNeutralOrtsnamen_bunt),
    NEUTRAL(FarbeNeutralOrtsnamen_Nacht),
    NEUTRAL(FarbeNeutralOrtsnamen_Kontrast),
    NEUTRAL(FarbeNeutralLoc_bunt),
    NEUTRAL(FarbeNeutralLoc_Nacht),
    NEUTRAL(FarbeNeutralLoc_Kontrast),
};
#undef NEUTRAL

// Side-panel expert mode: element of the settings object and the stored switch.
struct Experte
{
    // Index in the settings object's expert switches. The values have gaps (0, 1, 3, 6, 11), so
    // the position in Expertenmodi is not the index.
    int element;
    bool (TSetupMv::*lies)() const;
    void (TSetupMv::*schreib)(bool);
};
const Experte Expertenmodi[] = {
    { 0, &TSetupMv::Rechts_ExpertenmodusSonst, &TSetupMv::setRechts_ExpertenmodusSonst },
    { 1, &TSetupMv::Rechts_ExpertenmodusKarte, &TSetupMv::setRechts_ExpertenmodusKarte },
    { 3, &TSetupMv::Rechts_ExpertenmodusHaupt, &TSetupMv::setRechts_ExpertenmodusHaupt },
    { 6, &TSetupMv::Rechts_ExpertenmodusQSLBibo, &TSetupMv::setRechts_ExpertenmodusQSLBibo },
    { 11, &TSetupMv::Rechts_ExpertenmodusUpdate, &TSetupMv::setRechts_ExpertenmodusUpdate },
};

// Carries the start layers field by field from the row to the form the hooks use; ebenenInSatz is
// its mirror, and a layer added to one has to be added to the other.
SetupsPersistenzHooks::Ebenen ebenenAusSatz(const TSetupMv& r)
{
    SetupsPersistenzHooks::Ebenen e;
    e.dl = r.startdl();
    e.prefix = r.startprefix();
    e.orte = r.startorte();
    e.grad = r.startgrad();
    e.loc = r.startloc();
    e.itu = r.startitu();
    e.cq = r.startcq();
    e.lh = r.startlh();
    e.pol = r.startpol();
    e.phys = r.startphys();
    e.klflaggen = r.startklflaggen();
    return e;
}

void ebenenInSatz(const SetupsPersistenzHooks::Ebenen& e, TSetupMv& r)
{
    r.setstartdl(e.dl);
    r.setstartprefix(e.prefix);
    r.setstartorte(e.orte);
    r.setstartgrad(e.grad);
    r.setstartloc(e.loc);
    r.setstartitu(e.itu);
    r.setstartcq(e.cq);
    r.setstartlh(e.lh);
    r.setstartpol(e.pol);
    r.setstartphys(e.phys);
    r.setstartklflaggen(e.klflaggen);
}

bool kartenfensterDa()
{
    const TSetupsPersistenzHooks& h = SetupsPersistenzHooks::hooks();
    return h.kartenfensterDa && h.kartenfensterDa();
}

// The accessor stands on the one row; a table without a row gains one of zeros.
void stelleAufZeile(TdbSetup& db)
{
    // Runs before each read of the record, so getRecMV has a row to return and Change in
    // Schreibesetups has a row to change.
    if (!db.Erste(1, eDBLimit1)) {
        db.Clear();
        db.Add();
    }
}

// The sibling's settings, logbook and statistics folders from its folder list, when its program
// folder is known and the list can be read.
void leseDraskelOrdner(const QString& draskelPfadProg)
{
    if (draskelPfadProg.isEmpty())
        return;
    Verzeichnisse.GetDraskelPfadDaten(draskelPfadProg, QString());
    if (!Verzeichnisse.InitExtern())
        return;
    // A copy of the current folders is changed and put back whole, so the folders not named here
    // keep their values.
    ToSetupDirs dirs = *ToSetups.getDirs();
    QString einstellungen = QStringLiteral("Einstellungen/");
    QString logbuch = QStringLiteral("Logbuch/");
    QString statistik = QStringLiteral("Statistik/");
    // Each text goes in holding a default folder name, so a folder that Finde leaves alone is
    // stored under that name.
    Verzeichnisse.Finde(eVerzeichnisEinstellungen, einstellungen);
    Verzeichnisse.Finde(eVerzeichnisLogbuch, logbuch);
    Verzeichnisse.Finde(eVerzeichnisStatistik, statistik);
    dirs.setDirEinstellungen(einstellungen);
    dirs.setDirLogbuch(logbuch);
    dirs.setDirStatistik(statistik);
    Verzeichnisse.EntferneExtern();
    ToSetups.setDirs(dirs);
}

} // namespace

// Applies a row to the live settings. Because the groups are changed as copies, a step that calls
// other code writing to ToSetups must put its copy in first and fetch it again afterwards, or the
// final setters undo that code's work; ext and eig are handled so. Suffix rule 0 of the row is
// rule 1 for the hook.
void SetupsAusSatz(const TSetupMv& r)
{
    TSetupsPersistenzHooks& hooks = SetupsPersistenzHooks::hooks();
    ToSetupWeitere weitere = *ToSetups.getWeitere();
    ToSetupLayout layout = *ToSetups.getLayout();
    ToSetupEigDaten eig = *ToSetups.getEigDaten();
    ToSetupAnimation anim = *ToSetups.getAnimation();
    ToSetupKarten karten = *ToSetups.getKarten();
    ToSetupExtern ext = *ToSetups.getExtern();

    // An empty first rule means the row never held rules: the resolver keeps its own.
    if (!r.CallSuffix(0).C().isEmpty() && hooks.setCallSuffix)
        for (int i = 0; i < TSetupMv::CallSuffixAnzahl; ++i)
            hooks.setCallSuffix(i + 1, r.CallSuffix(i));

    weitere.setGrossKlein(r.GrossKlein());
    weitere.setFotoKomplettEinlesen(r.FotoKomplettEinlesen());
    weitere.setUpdatebereitInfo(r.updatebereitinfo());
    weitere.setDatenschutzNr(r.DatenschutzNr());

    // Four zeros mean a row that never held colours, so the layout keeps its own. One value other
    // than 0 is enough to take all three text colours, black among them. HGColor is only tested:
    // SetupsInSatz stores the layout's background there, which is set to 16053492 below, so a row
    // saved after a read passes even when its text is black.
    if (r.HGColor() != 0 || r.SchriftColor() != 0 || r.UeberschriftColor() != 0
        || r.ListenSchriftColor() != 0) {
        layout.setSchriftColor_gc(alsFarbe(r.SchriftColor()));
        layout.setUeberschriftColorKlassisch_gc(alsFarbe(r.UeberschriftColor()));
        layout.setListenSchriftColor_gc(alsFarbe(r.ListenSchriftColor()));
    }
    layout.setHGColorEingFenster_gc(alsFarbe(HintergrundEingFenster));

    karten.setFarbeHintergrundGlobusDa(r.FarbeHintergrundGlobusDa());
    karten.setFarbeHintergrundGlobus_gc(alsFarbe(r.FarbeHintergrundGlobus()));
    // 0 counts as not stored, so the present colour stays; the two locator colours further down
    // follow the same rule.
    if (r.FStatBestaetigt() > 0)
        ToSetups.setFarbeStatBestaetigt_gc(alsFarbe(r.FStatBestaetigt()));
    if (r.FStatgearbeitet() > 0)
        ToSetups.setFarbeStatEmpfang_gc(alsFarbe(r.FStatgearbeitet()));

    // Fields read with "!" hold the opposite of the setting, so a fresh row of zeros leaves the
    // switch on: nMitSchatten false gives MitSchatten true. SetupsInSatz has to invert the same
    // fields. The letter n alone is no sign of it: nwebauto1 to nwebauto4 pass as they are.
    anim.setMitSchatten(!r.nMitSchatten());
    anim.setFlaggenlist(!r.nflaggenindxccliste());
    karten.setStartOrtealle(!r.nstartortealle());

    ext.Callbook().EinCB(0)->setPfad(r.callbookpfad());
    ext.Web().sethttps_alle(!r.nhttps_alle());
    ext.Web().setwebabfragen(r.Webabfragen());
    if (r.FarbeLocBestaetigt() > 0)
        karten.setFarbeLocBestaetigt_gc(alsFarbe(r.FarbeLocBestaetigt()));
    if (r.FarbeLocGearbeitet() > 0)
        karten.setFarbeLocGearbeitet_gc(alsFarbe(r.FarbeLocGearbeitet()));
    karten.setLocNurUmranden(r.LocNurUmranden());
    karten.setPrefixInteraktiv(!r.nPrefixInteraktiv());
    karten.setNavigationskarte(!r.nNavigationskarte());
    layout.setHauptWinTopNormal(r.HauptWinTopNormal());
    layout.setHauptWinLeftNormal(r.HauptWinLeftNormal());
    layout.setHauptWinTopMax(r.HauptWinTopMax());
    layout.setHauptWinLeftMax(r.HauptWinLeftMax());
    layout.setHauptwinState(r.HauptWinState());
    layout.setHauptWinWidth(r.HauptWinWidth());
    layout.setHauptWinHeight(r.HauptWinHeight());
    ext.Programme().setDraskelPfadProg(r.PfadDK());
    ext.Web().setEdge(r.Edge());
    layout.setFarbschemaIntern(enumFarbschema(0));
    // Has to come before the folder search, which may write to the shared external settings;
    // without this early set, the fetch after the search would return the old values and drop the
    // fields just read.
    ToSetups.setExtern(ext);

    leseDraskelOrdner(ext.Programme().DraskelPfadProg());
    // The folder finder may have found the sibling's data folder: keep it.
    ext = *ToSetups.getExtern();

    // A row of zeros has startstart false, so its layers, all of them off, are not applied.
    // SetupsInSatz sets the mark on every write.
    if (r.startstart() && kartenfensterDa() && hooks.setzeEbenen) {
        // Drawing is held while the layers change and then released; the two calls must stay a
        // pair.
        if (hooks.stopZeichnen)
            hooks.stopZeichnen(true);
        hooks.setzeEbenen(ebenenAusSatz(r));
        if (hooks.stopZeichnen)
            hooks.stopZeichnen(false);
    }

    lesePaletten(r, karten);

    for (const NeutralFarbe& n : NeutraleFarben)
        (karten.*n.set)((r.*n.lies)());
    karten.setwjpgroesse(r.wjpgroesse());
    karten.setwjppgroesse(r.wjppgroesse());
    karten.setwjpdgroesse(r.wjpdgroesse());
    // Refers into the copy karten, so the flag values take effect with setKarten below.
    ToSetupKartenFlaggen& fl = karten.Flaggen();
    fl.setDF_animiert(r.DF_animiert());
    fl.setDF_Typ(r.DF_Typ());
    fl.setDF_Farbe(r.DF_Farbe());
    fl.setDF_RandFarbe(r.DF_RandFarbe());
    fl.setDF_Schriftfarbe(r.DF_Schriftfarbe());
    fl.setDF_Schriftname(r.DF_Schriftname());
    fl.setDF_Schriftgroesse(r.DF_Schriftgroesse());
    fl.setDF_breite(r.DF_breite());
    fl.setDF_hoehe(r.DF_hoehe());
    fl.setDF_anpassen(r.DF_anpassen());
    fl.setDF_schattiert(r.DF_schattiert());
    karten.setFarbenNeutral_Wassertransparent(r.Karte_FarbenNeutral_Wassertransparent());
    karten.setFarbenNeutral_Umrisse(r.Karte_FarbenNeutral_Umrisse());
    karten.setFarbenPhysis_Wassertransparent(r.Karte_FarbenPhysis_Wassertransparent());
    karten.setFarbenPolitisch_Wassertransparent(r.Karte_FarbenPolitisch_Wassertransparent());
    karten.setFarbenDL_Wassertransparent(r.Karte_FarbenDL_Wassertransparent());
    karten.setLocatorfett(r.Karte_Locatorfett());
    karten.setSchriftgroesse(r.Karte_Schriftgroesse());
    karten.setKleineKreise(r.Karte_KleineKreise());
    karten.setZoomSchalterAnzeigen(!r.nKarte_ZoomSchalterAnzeigen());
    karten.setDetailSchalterAnzeigen(!r.nKarte_DetailSchalterAnzeigen());
    karten.setKoordinatenAnzeigen(!r.nKarte_KoordinatenAnzeigen());
    karten.setStatKreiseVoll(r.Karte_StatKreiseVoll());
    karten.setStatKreiseGroesse(r.Karte_StatKreiseGroesse());

    layout.spalten().setLogSpaltenBytes(r.LogSpalten());
    ext.Web().setnwebauto1(r.nwebauto1());
    ext.Web().setnwebauto2(r.nwebauto2());
    ext.Web().setnwebauto3(r.nwebauto3());
    ext.Web().setnwebauto4(r.nwebauto4());

    // A stored own locator that is no locator (an older version stored what was typed) would
    // give every distance as 0 km: it keeps the one before, as an empty one does.
    if (ToLocator.IstLocator(r.eiglocator())) {
        eig.setEigLoc(r.eiglocator());
        ToSetups.setEigDaten(eig);
    }
    // Runs for a kept locator too, so the coordinates match the one in force. A new locator is
    // already in ToSetups by then, and eig is fetched again afterwards so that the closing
    // setEigDaten can't undo what this call may have changed there.
    ToLocator.SetLaengeBreiteSetup(eig.EigLoc());
    eig = *ToSetups.getEigDaten();

    ToSetupWeitereUpd& upd = weitere.Upd();
    upd.setUpdLetztUpd_(r.UpdLetztUpd_());
    upd.setUpdLetztUpdBeta(r.UpdLetztUpdBeta());
    upd.setUpdLetztCall(r.UpdLetztCall());
    upd.setUpdLetztPrefix(r.UpdLetztPrefix());
    upd.setUpdLetztHilfe(r.UpdLetztHilfe());
    upd.setUpdLetztBildertausch(r.UpdLetztBildertausch());
    upd.setUpdLetztIOTA(r.UpdLetztIOTA());
    upd.setUpdLetztCallAendDatum(r.UpdLetztCallAendDatum());
    upd.setKeinNeustart(r.Update_KeinNeustart());
    upd.setGleichUebersicht(r.Update_GleichUebersicht());
    upd.setReleaseInfoGross(r.Update_ReleaseInfoGross());
    upd.setKeineCalldaten(r.Update_KeineCalldaten());
    upd.setKeineDXCCFotos(r.Update_KeineDXCCFotos());
    upd.setUpdExeNeuGroesse(r.Update_Exeneugroesse());
    for (const Experte& x : Expertenmodi)
        weitere.setRechts_Expertenmodus(x.element, (r.*x.lies)());
    weitere.setRechts_MinMax(r.Rechts_MinMax());

    // Here the copies become the live settings; what was written to karten, layout, weitere or
    // anim above had no effect outside until now.
    ToSetups.setWeitere(weitere);
    ToSetups.setLayout(layout);
    ToSetups.setEigDaten(eig);
    ToSetups.setAnimation(anim);
    ToSetups.setKarten(karten);
    ToSetups.setExtern(ext);
    ToSetups.setStatistik(ToSetups.getStatistik());

    // Comes after the setters, so a window that looks into ToSetups while it recolours finds the
    // new values.
    if (kartenfensterDa() && hooks.faerbeKartenfenster)
        hooks.faerbeKartenfenster({ layout.SchriftColor_gc(), layout.UeberschriftColorKlassisch_gc(),
            layout.ListenSchriftColor_gc(), layout.HGColorEingFenster_gc() });
}

// Expects r to hold the stored row already. Start layers and suffix rules are written only when
// their hooks exist, and fields not named here are left alone, so starting from an empty record
// would lose them.
void SetupsInSatz(TSetupMv& r)
{
    const TSetupsPersistenzHooks& hooks = SetupsPersistenzHooks::hooks();
    const ToSetupLayout& layout = *ToSetups.getLayout();
    const ToSetupKarten& karten = *ToSetups.getKarten();
    const ToSetupAnimation& anim = *ToSetups.getAnimation();
    const ToSetupExtern& ext = *ToSetups.getExtern();
    const ToSetupWeitere& weitere = *ToSetups.getWeitere();
    const ToSetupWeitereUpd& upd = weitere.Upd();

    r.setHGColor(alsGespeichert(layout.HGColorEingFenster_gc()));
    r.setSchriftColor(alsGespeichert(layout.SchriftColor_gc()));
    r.setUeberschriftColor(alsGespeichert(layout.UeberschriftColorKlassisch_gc()));
    r.setListenSchriftColor(alsGespeichert(ListenSchriftGespeichert));
    r.setnflaggenindxccliste(!anim.Flaggenlist());
    r.setnMitSchatten(!anim.MitSchatten());
    r.seteiglocator(ToSetups.getEigDaten()->EigLoc());
    r.setcallbookpfad(ext.Callbook().EinCB(0)->Pfad());
    r.setFarbeLocBestaetigt(alsGespeichert(karten.FarbeLocBestaetigt_gc()));
    r.setFarbeLocGearbeitet(alsGespeichert(karten.FarbeLocGearbeitet_gc()));
    r.setLocNurUmranden(karten.LocNurUmranden());
    r.setnPrefixInteraktiv(!karten.PrefixInteraktiv());
    r.setnNavigationskarte(!karten.Navigationskarte());
    r.setUTCDiff(ToDates.UTCVersatz());
    // Marks the row as holding start layers, the test SetupsAusSatz makes before it applies them.
    r.setstartstart(true);
    // Without a map window the stored start layers stay as they are.
    if (kartenfensterDa() && hooks.leseEbenen)
        ebenenInSatz(hooks.leseEbenen(), r);
    r.setnstartortealle(!karten.StartOrtealle());

    schreibePaletten(karten, r);
    r.setFarbeHintergrundGlobusDa(karten.FarbeHintergrundGlobusDa());
    r.setFarbeHintergrundGlobus(alsGespeichert(karten.FarbeHintergrundGlobus_gc()));
    r.setwjpgroesse(karten.wjpgroesse());
    r.setwjppgroesse(karten.wjppgroesse());
    r.setwjpdgroesse(karten.wjpdgroesse());
    for (const NeutralFarbe& n : NeutraleFarben)
        (r.*n.schreib)((karten.*n.get)());
    r.setKarte_FarbenNeutral_Wassertransparent(karten.FarbenNeutral_Wassertransparent());
    r.setKarte_FarbenNeutral_Umrisse(karten.FarbenNeutral_Umrisse());
    r.setKarte_FarbenPhysis_Wassertransparent(karten.FarbenPhysis_Wassertransparent());
    r.setKarte_FarbenPolitisch_Wassertransparent(karten.FarbenPolitisch_Wassertransparent());
    r.setKarte_FarbenDL_Wassertransparent(karten.FarbenDL_Wassertransparent());
    r.setKarte_Locatorfett(karten.Locatorfett());
    // Stored as one byte, as is the size of the statistics circles: 0 to 255 come back unchanged,
    // 300 would come back as 44.
    r.setKarte_Schriftgroesse(uint8_t(karten.Schriftgroesse()));
    r.setKarte_KleineKreise(karten.KleineKreise());
    r.setnKarte_ZoomSchalterAnzeigen(!karten.ZoomSchalterAnzeigen());
    r.setnKarte_DetailSchalterAnzeigen(!karten.DetailSchalterAnzeigen());
    r.setnKarte_KoordinatenAnzeigen(!karten.KoordinatenAnzeigen());
    r.setKarte_StatKreiseVoll(karten.StatKreiseVoll());
    r.setKarte_StatKreiseGroesse(uint8_t(karten.StatKreiseGroesse()));
    r.setFStatgearbeitet(alsGespeichert(ToSetups.FarbeStatEmpfang_gc()));
    r.setFStatBestaetigt(alsGespeichert(ToSetups.FarbeStatBestaetigt_gc()));
    r.setPfadDK(ext.Programme().DraskelPfadProg());
    r.setLogSpalten(layout.spalten().LogSpaltenBytes());
    // Window position and size are stored in 16 bits with a sign, so -1200 for a window on a
    // screen to the left survives, and values have to lie between -32768 and 32767.
    r.setHauptWinTopNormal(int16_t(layout.HauptWinTopNormal()));
    r.setHauptWinLeftNormal(int16_t(layout.HauptWinLeftNormal()));
    r.setHauptWinTopMax(int16_t(layout.HauptWinTopMax()));
    r.setHauptWinLeftMax(int16_t(layout.HauptWinLeftMax()));
    r.setHauptWinState(int16_t(layout.HauptwinState()));
    r.setHauptWinWidth(int16_t(layout.HauptWinWidth()));
    r.setHauptWinHeight(int16_t(layout.HauptWinHeight()));
    r.setnwebauto1(ext.Web().nwebauto1());
    r.setnwebauto2(ext.Web().nwebauto2());
    r.setnwebauto3(ext.Web().nwebauto3());
    r.setnwebauto4(ext.Web().nwebauto4());
    r.setnhttps_alle(!ext.Web().https_alle());
    r.setWebabfragen(ext.Web().webabfragen());
    // Without the prefix resolver the stored rules stay as they are.
    if (hooks.getCallSuffix)
        for (int i = 0; i < TSetupMv::CallSuffixAnzahl; ++i)
            r.setCallSuffix(i, hooks.getCallSuffix(i + 1));
    r.setGrossKlein(weitere.GrossKlein());
    r.setFotoKomplettEinlesen(weitere.FotoKomplettEinlesen());
    r.setUpdLetztUpd_(upd.UpdLetztUpd_());
    r.setUpdLetztUpdBeta(upd.UpdLetztUpdBeta());
    r.setUpdLetztCall(upd.UpdLetztCall());
    r.setUpdLetztPrefix(upd.UpdLetztPrefix());
    r.setUpdLetztHilfe(upd.UpdLetztHilfe());
    r.setUpdLetztBildertausch(upd.UpdLetztBildertausch());
    r.setUpdLetztIOTA(upd.UpdLetztIOTA());
    r.setUpdLetztCallAendDatum(upd.UpdLetztCallAendDatum());
    r.setupdatebereitinfo(weitere.UpdatebereitInfo());
    r.setDatenschutzNr(int16_t(weitere.DatenschutzNr()));
    r.setUpdate_KeinNeustart(upd.KeinNeustart());
    r.setUpdate_GleichUebersicht(upd.GleichUebersicht());
    r.setUpdate_ReleaseInfoGross(upd.ReleaseInfoGross());
    r.setUpdate_KeineCalldaten(upd.KeineCalldaten());
    r.setUpdate_KeineDXCCFotos(upd.KeineDXCCFotos());
    r.setUpdate_Exeneugroesse(upd.UpdExeNeuGroesse());
    r.setEdge(ext.Web().Edge());
    for (const Experte& x : Expertenmodi)
        (r.*x.schreib)(weitere.Rechts_Expertenmodus(x.element));
    r.setRechts_MinMax(weitere.Rechts_MinMax());
}

void Lesesetups()
{
    ProgrammFkt.SQLMonitor(QStringLiteral("Lesesetups in"));
    // Lives outside the block so the record outlasts the accessor: the table access is over before
    // SetupsAusSatz calls hooks and other code.
    TSetupMv r;
    {
        TdbSetup db(eSetupMv, eTreiberSQLite);
        // A table that does not open reads as a row of zeros: applied, it would switch off what
        // is on and empty sizes and colours. The settings object keeps what it holds.
        if (!db.getDB()) {
            ProgrammFkt.SQLMonitor(QStringLiteral("Lesesetups out (WJSETUP nicht offen)"));
            return;
        }
        stelleAufZeile(db);
        r = db.getRecMV();
    }
    SetupsAusSatz(r);
    ProgrammFkt.SQLMonitor(QStringLiteral("Lesesetups out"));
}

// Reads, changes and writes the one row, so what SetupsInSatz leaves out survives. If the table
// does not open, the call ends before the settings are gathered.
void Schreibesetups()
{
    TdbSetup db(eSetupMv, eTreiberSQLite);
    if (!db.getDB())
        return;
    stelleAufZeile(db);
    TSetupMv r = db.getRecMV();
    SetupsInSatz(r);
    // The record goes back into the accessor first; Change then writes the row it stands on, found
    // or added by stelleAufZeile.
    db.setRec(r);
    db.Change(eDBChangeStd);
}
