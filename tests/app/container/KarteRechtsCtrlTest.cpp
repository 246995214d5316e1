// The map settings of the map window's side panel: the declarations for world and Germany map,
// each projection, expert mode and nesting; changes through the controls and what the save
// writes into the settings and the map window's switches; the resets, the Edge option, the
// statistics filters and the sibling logbook choice; saves while the panel is locked.
#include "RechtsCtrlHilfe.h"

#include "base/TProgrammFkt.h"
#include "base/ToDates.h"
#include "ui/ToLayoutThemen.h"
#include "ui/TpzBitBtn.h"

#include <QApplication>

using namespace rechtstest;

namespace {

const QString kProgGruppe = QStringLiteral("weitere <b>Programm</b>-Einstellungen");
const QString kSchrift = QStringLiteral("Schriftgröße :");
const QString kMehr
    = QStringLiteral("Mehr Einstellungen sichtbar, wenn oben der Expertenmodus eingeschaltet ist.");
const QString kDruck = QStringLiteral("aktuelle Kartenansicht drucken");
const QString kGalerien = QStringLiteral("<b>Galerien</b>für Fotoansicht");
const QString kStatistik = QStringLiteral("<b>Statistik</b> Band-,Mode- und Anzeigevorgaben");

class KarteRechts : public RechtsTest
{
protected:
    // The control the panel built for a record field, or null.
    template <class W> W* widgetFuer(const void* adresse)
    {
        for (int i = 1; i < int(p().arr.size()); ++i)
            if (p().arr[size_t(i)].VarAdresse() == adresse)
                return widget<W>(i);
        return nullptr;
    }
};

} // namespace

TEST_F(KarteRechts, DeclarationsFollowMapProjectionExpertModeAndOwner)
{
    struct Fall
    {
        const char* name;
        bool kartenfenster;
        bool dl;
        int projektion;
        bool experte;
        const char* kopf;
        const char* farbschema; // entries of the colour scheme radio group
        const char*
            details; // visibility of Orte, Präfix, Locator, CQ, ITU, Lighthouse, Grayline, Flaggen, Fotos
        const char* navigation; // "1" visible, "0" hidden, "-" not declared
        const char* gruppen; // visibility of the five colour groups, "-" when not declared
    };
    const Fall faelle[] = {
        { "world, map, expert", true, false, 0, true, "Einstellungen für die Welt-Karte",
            "neutral,politisch,physisch", "111111111", "0", "01000" },
        { "world, globe", true, false, 1, true, "Einstellungen für die Welt-Karte",
            "neutral,politisch,physisch", "110001111", "0", "01000" },
        { "world, azimuthal", true, false, 2, true, "Einstellungen für die Welt-Karte", "neutral,politisch",
            "010001010", "1", "01000" },
        { "Germany", true, true, 0, true, "Einstellungen für die DL-Karte", "neutral,physisch", "001000011",
            "1", "00100" },
        { "world, not expert", true, false, 0, false, "Einstellungen für die Welt-Karte",
            "neutral,politisch,physisch", "111111111", "-", "-----" },
        { "plain form, no map", false, false, 0, true, "Einstellungen für die Welt-Karte",
            "neutral,politisch,physisch", "01100100-", "0", "00010" },
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        experte(1, fall.experte);
        (fall.dl ? rDL : rWelt)->setChecked(true);
        {
            const QSignalBlocker b(combowie);
            combowie->setCurrentIndex(fall.projektion);
        }
        schalter("btnPhysismv6_")->setChecked(true);
        fotoordner->clear();
        for (const char* n : { "Urlaub [12]", "Funk" }) {
            auto* it = new QListWidgetItem(QString::fromUtf8(n), fotoordner);
            it->setCheckState(Qt::Checked);
        }
        TRechtsCtrlBasis& r = baue(fall.kartenfenster);
        EXPECT_EQ(r.hauptUeberschrift, QString::fromUtf8(fall.kopf));
        const int schema = c().IDRec.ID_RadioGroup_Farbschema;
        ASSERT_GT(schema, 0);
        EXPECT_EQ(r.arr[size_t(schema)].Caption, QStringLiteral("Farbschema :"));
        EXPECT_EQ(
            TToStrings::commaTextToList(r.arr[size_t(schema)].Zusatz.section(QStringLiteral("##"), 0, 0)),
            QString::fromUtf8(fall.farbschema).split(u','));
        // The projection group stands before the colour scheme on the world map only.
        const int ansicht = id(QStringLiteral("Ansicht :"));
        EXPECT_EQ(ansicht > 0 && ansicht < schema, !fall.dl);

        const int det = c().IDRec.ID_Checklistbox_Details;
        QString sicht;
        for (const QString& s : { c().sc_orte, c().sc_prefix, c().sc_loc, c().sc_cq, c().sc_itu,
                 c().sc_lighthouse, c().sc_grayline, c().sc_flaggen, c().sc_fotos })
            sicht += itemSichtbar(det, s);
        EXPECT_EQ(sicht, QString::fromUtf8(fall.details));
        EXPECT_EQ(itemSichtbar(det, c().sc_gradnetz), QStringLiteral("1"));

        const int sonst = c().IDRec.ID_Checklistbox_sonstige;
        EXPECT_EQ(itemSichtbar(sonst, c().sc_Navigationskarte), QString::fromUtf8(fall.navigation));
        // Items whose values no setting keeps are never shown.
        EXPECT_EQ(
            itemSichtbar(sonst, c().sc_dxccliste), fall.experte ? QStringLiteral("0") : QStringLiteral("-"));
        EXPECT_EQ(itemSichtbar(sonst, c().sc_dlkarteauto),
            fall.experte ? QStringLiteral("0") : QStringLiteral("-"));
        EXPECT_EQ(itemSichtbar(sonst, c().sc_edge), QStringLiteral("1"));
        EXPECT_EQ(TToStrings::commaTextToList(r.arr[size_t(sonst)].Caption).size(), fall.experte ? 11 : 1);
        EXPECT_EQ(r.arr[size_t(c().IDRec.ID_KapitelBtn_WeitereEinstellungenWerte)].Feldattribut,
            eRechtsCtrlKapitelBtn);

        EXPECT_EQ(hat(kSchrift), fall.experte);
        EXPECT_EQ(hat(kMehr), !fall.experte);
        EXPECT_EQ(hat(kGalerien), fall.experte && fall.kartenfenster);
        EXPECT_EQ(hat(kDruck), fall.experte && fall.kartenfenster);
        // The places-list switch has no setting behind it: declared hidden.
        const int orteListe = id(QStringLiteral(
            "Orte-Liste bei F3-Karte im QSO-Eingabefenster anzeigen, wenn kein Locator vorhanden ist"));
        EXPECT_EQ(orteListe > 0, fall.experte && fall.kartenfenster);
        if (orteListe > 0) {
            EXPECT_FALSE(r.arr[size_t(orteListe)].visible);
        }
        // The statistics panel is not shown: no statistics group.
        EXPECT_FALSE(hat(kStatistik));

        const int gruppen[] = { c().IDRec.ID_Gruppe_PalettePol, c().IDRec.ID_Gruppe_PalettePhys,
            c().IDRec.ID_Gruppe_PaletteDL, c().IDRec.ID_Gruppe_PaletteNeutralWelt,
            c().IDRec.ID_Gruppe_PaletteNeutralDL };
        QString gs;
        for (int g : gruppen)
            gs += g <= 0                   ? QStringLiteral("-")
                : r.arr[size_t(g)].visible ? QStringLiteral("1")
                                           : QStringLiteral("0");
        EXPECT_EQ(gs, QString::fromUtf8(fall.gruppen));
        if (fall.experte) {
            EXPECT_EQ(r.arr[size_t(c().IDRec.ID_Gruppe_PalettePol)].Caption,
                QStringLiteral("<b>Farben</b>für politische Ansicht der Welt"));
            EXPECT_EQ(r.arr[size_t(c().IDRec.ID_Gruppe_PalettePol)].Feldattribut, eRechtsCtrlGruppeBtn);
            EXPECT_EQ(r.arr[size_t(c().IDRec.ID_Label_PalettePhys)].Caption,
                QStringLiteral("(gilt für Palette 3)"));
            // The neutral world group's water heading goes with the azimuthal projection.
            const bool wasser = fall.projektion != 2 || !fall.kartenfenster;
            EXPECT_EQ(r.arr[size_t(c().IDRec.ID_Absatz_NeutralWasser1)].visible, wasser);
            EXPECT_EQ(
                r.arr[size_t(c().IDRec.ID_Absatz_NeutralWasser1 + 1)].Caption, QStringLiteral("Wasser"));
            EXPECT_EQ(r.arr[size_t(c().IDRec.ID_Absatz_NeutralWasser2)].visible, wasser);
        }
        // The program settings close the panel, nested: their group, no heading of their own.
        const int prog = id(kProgGruppe);
        ASSERT_GT(prog, 0);
        EXPECT_GT(prog, det);
        EXPECT_EQ(id(QStringLiteral("weitere Hilfe")) > 0, true);
        EXPECT_EQ(r.ExpertenmodusIndex, 1);
        EXPECT_EQ(r.farbnr, eFarbNrKarten);
        f.reset();
        schalter("btnPhysismv6_")->setChecked(false);
    }
}

TEST_F(KarteRechts, NestedPanelHasNoHeadingHelpOrRecentChapter)
{
    experte(1, true);
    f = std::make_unique<KartenTestForm>();
    f->ctrl = std::make_unique<TKarteControlRechtsCtrl>(f.get(), true, nullptr, nullptr, &host);
    f->ctrl->dkLogs = [] { return QStringList(); };
    f->rc->Aktualisieren(false, false, false);
    TRechtsCtrlBasis& r = p();
    EXPECT_TRUE(r.hauptUeberschrift.isEmpty());
    EXPECT_EQ(r.ExpertenmodusIndex, -1);
    EXPECT_FALSE(hat(QStringLiteral("weitere Hilfe")));
    // Nested, the panel has no expert area of its own: the short form.
    EXPECT_FALSE(hat(kDruck));
    EXPECT_FALSE(hat(kGalerien));
    EXPECT_TRUE(hat(kMehr));
    EXPECT_TRUE(hat(kProgGruppe));
    for (const TRechtsCtrlRec& e : r.arr)
        EXPECT_NE(e.Feldtyp, eRechtsCtrlControlList) << e.Caption.toStdString();
}

TEST_F(KarteRechts, WithoutSidePanelOnlyTheIdentifiersAreCleared)
{
    TpzForm ohne;
    TKarteControlRechtsCtrl k(&ohne, false, nullptr, nullptr, &host);
    k.IDRec.ID_Label_LogName = 7;
    k.EinstellungenRechts();
    EXPECT_EQ(k.IDRec.ID_Label_LogName, 0);
    k.SpeichereRechts(true);
    k.RechtsAnpassen(nullptr);
    EXPECT_TRUE(opt.log.isEmpty());
    EXPECT_TRUE(host.log.isEmpty());
}

TEST_F(KarteRechts, LayersAndGalleriesGoToTheMapWindowsSwitchesOnSave)
{
    experte(1, true);
    auto* it = new QListWidgetItem(QStringLiteral("Urlaub [3]"), fotoordner);
    it->setCheckState(Qt::Checked);
    it = new QListWidgetItem(QStringLiteral("Funk"), fotoordner);
    it->setCheckState(Qt::Unchecked);
    schalter("btnOrtemv6_")->setChecked(true);
    host.karte->stopzeichnen = false;
    baue();
    EXPECT_EQ(c().RechtsRec.fotoordnercaption_s, QStringLiteral("\"Urlaub \",\"Funk\""));
    EXPECT_EQ(c().RechtsRec.fotoordner_s, QStringLiteral("10"));
    EXPECT_TRUE(c().RechtsRec.orte_b);
    host.log.clear();
    opt.gespeichert.clear();
    klicksBeiStop.clear();

    const int det = c().IDRec.ID_Checklistbox_Details;
    klickeItem(det, c().sc_orte, false);
    klickeItem(det, c().sc_cq, true);
    EXPECT_FALSE(schalter("btnOrtemv6_")->isChecked());
    EXPECT_TRUE(schalter("btnCQmv6_")->isChecked());
    EXPECT_EQ(host.anzahl(QStringLiteral("klick btnOrtemv6_")), 1);
    EXPECT_EQ(host.anzahl(QStringLiteral("klick btnCQmv6_")), 1);
    // A save changes only the switches that differ, and redraws once each time.
    EXPECT_EQ(host.anzahl(QStringLiteral("klick btnITUmv6_")), 0);
    EXPECT_EQ(host.anzahl(QStringLiteral("zeichne")), 2);
    // The switches change while the map does not draw; the flag is put back afterwards.
    EXPECT_EQ(klicksBeiStop, (QList<bool> { true, true }));
    EXPECT_FALSE(host.karte->stopzeichnen);

    // The galleries list ticks the second gallery.
    const int gal = id(QStringLiteral("\"Urlaub \",\"Funk\""));
    ASSERT_GT(gal, 0);
    klickeItem(gal, QStringLiteral("Funk"), true);
    EXPECT_EQ(fotoordner->item(1)->checkState(), Qt::Checked);
    EXPECT_EQ(fotoordner->item(0)->checkState(), Qt::Checked);
    // Each save also hands the layer flags to the options controller's colour part.
    EXPECT_TRUE(letzterRec(1).Farben.btngradnetzunten_checked == c().RechtsRec.gradnetz_b);
}

TEST_F(KarteRechts, ProjectionChangeReachesTheMapAndReshapesThePanel)
{
    experte(1, true);
    auto* it = new QListWidgetItem(QStringLiteral("Urlaub"), fotoordner);
    it->setCheckState(Qt::Checked);
    baue();
    host.log.clear();
    waehle(&c().RechtsRec.ARec.Farben.radiowie_i, 2);
    EXPECT_EQ(combowie->currentIndex(), 2);
    EXPECT_EQ(host.anzahl(QStringLiteral("Projektion 2")), 1);
    const int det = c().IDRec.ID_Checklistbox_Details;
    EXPECT_EQ(itemSichtbar(det, c().sc_orte), QStringLiteral("0"));
    EXPECT_EQ(itemSichtbar(det, c().sc_grayline), QStringLiteral("0"));
    EXPECT_EQ(itemSichtbar(det, c().sc_cq), QStringLiteral("0"));
    EXPECT_EQ(itemSichtbar(det, c().sc_fotos), QStringLiteral("0"));
    EXPECT_EQ(itemSichtbar(det, c().sc_loc), QStringLiteral("0"));
    EXPECT_EQ(itemSichtbar(c().IDRec.ID_Checklistbox_sonstige, c().sc_Navigationskarte), QStringLiteral("1"));
    auto* g = widget<TRechtsRadioGroup>(c().IDRec.ID_RadioGroup_Farbschema);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->Items(), (QStringList { "neutral", "politisch" }));
    // A rebuild of the group keeps its two columns.
    EXPECT_EQ(
        p().arr[size_t(c().IDRec.ID_RadioGroup_Farbschema)].Zusatz, QStringLiteral("neutral,politisch##2"));
    EXPECT_FALSE(p().arr[size_t(c().IDRec.ID_Absatz_NeutralWasser1)].visible);

    // Back to the flat map: the items and the physical scheme return.
    waehle(&c().RechtsRec.ARec.Farben.radiowie_i, 0);
    EXPECT_EQ(combowie->currentIndex(), 0);
    EXPECT_EQ(itemSichtbar(det, c().sc_cq), QStringLiteral("1"));
    EXPECT_EQ(g->Items().size(), 3);
    EXPECT_TRUE(p().arr[size_t(c().IDRec.ID_Absatz_NeutralWasser2)].visible);
}

TEST_F(KarteRechts, ColourSchemeSwitchesGroupsAndTheMapWindowsSchemeButtons)
{
    experte(1, true);
    baue();
    const auto sichtbar = [&](int id) { return p().arr[size_t(id)].visible; };
    waehle(&c().RechtsRec.pol_i, 1);
    EXPECT_TRUE(schalter("btnPolitischmv6_")->isChecked());
    EXPECT_FALSE(schalter("btnPhysismv6_")->isChecked());
    EXPECT_TRUE(sichtbar(c().IDRec.ID_Gruppe_PalettePol));
    EXPECT_FALSE(sichtbar(c().IDRec.ID_Gruppe_PaletteNeutralWelt));
    waehle(&c().RechtsRec.pol_i, 2);
    EXPECT_FALSE(schalter("btnPolitischmv6_")->isChecked());
    EXPECT_TRUE(schalter("btnPhysismv6_")->isChecked());
    EXPECT_TRUE(sichtbar(c().IDRec.ID_Gruppe_PalettePhys));
    EXPECT_FALSE(sichtbar(c().IDRec.ID_Gruppe_PalettePol));
    EXPECT_TRUE(letzterRec(1).Farben.btnphysisunten_checked);
    EXPECT_FALSE(letzterRec(1).Farben.btnpolitischunten_checked);

    // On the Germany map either switch means the coloured scheme, and a save never checks the
    // political one.
    rDL->setChecked(true);
    schalter("btnPolitischmv6_")->setChecked(true);
    schalter("btnPhysismv6_")->setChecked(false);
    baue();
    EXPECT_EQ(c().RechtsRec.pol_i, 1);
    c().SpeichereRechts(false);
    EXPECT_FALSE(schalter("btnPolitischmv6_")->isChecked());
    EXPECT_TRUE(schalter("btnPhysismv6_")->isChecked());
    EXPECT_TRUE(sichtbar(c().IDRec.ID_Gruppe_PaletteDL));
}

TEST_F(KarteRechts, PaletteRowReplacesTheWorkingColoursAndAColourFieldTheRow)
{
    experte(1, true);
    baue();
    auto& R = c().RechtsRec;
    EXPECT_EQ(R.FarbenPol_tca[0], Farbe(0, 1, 0));
    waehle(&R.ARec.Farben.palettenpol_i, 3);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(R.FarbenPol_tca[size_t(i)], Farbe(0, 3, i)) << i;
    EXPECT_EQ(p().arr[size_t(c().IDRec.ID_Label_PalettePol)].Caption, QStringLiteral("für Palette 4"));
    EXPECT_EQ(letzterRec(1).Farben.palettenpol_i, 3);

    // A colour field changed by the user: its row in the table follows.
    const int feld = [&] {
        for (int k = 1; k < int(p().arr.size()); ++k)
            if (p().arr[size_t(k)].VarAdresse() == &R.FarbenPol_tca[2])
                return k;
        return 0;
    }();
    ASSERT_GT(feld, 0);
    auto* rahmen = widget<QFrame>(feld);
    ASSERT_NE(rahmen, nullptr);
    rahmen->setProperty("farbe", 0x00123456);
    c().RechtsAnpassen(rahmen);
    EXPECT_EQ(R.FarbenPol_tca[2], 0x00123456);
    EXPECT_EQ(letzterRec(1).Farben.FarbenPol_tca[3][2], 0x00123456);
    EXPECT_EQ(letzterRec(1).Farben.FarbenPol_tca[1][2], Farbe(0, 1, 2));

    // The physical water switch hides the six ocean fields.
    waehle(&R.ARec.Farben.palettenphys_i, 2);
    const int transparent = [&] {
        for (int k = 1; k < int(p().arr.size()); ++k)
            if (p().arr[size_t(k)].VarAdresse() == &R.FarbenPhysis_Wassertransparent_b)
                return k;
        return 0;
    }();
    auto* cb = widget<QCheckBox>(transparent);
    ASSERT_NE(cb, nullptr);
    cb->click();
    EXPECT_TRUE(ToSetups.getKarten()->FarbenPhysis_Wassertransparent());
    for (size_t i = 0; i < 8; ++i)
        for (const TRechtsCtrlRec& e : p().arr)
            if (e.VarAdresse() == &R.FarbenPhys_tca[i]) {
                EXPECT_EQ(e.visible, i > 5) << i;
            }
}

TEST_F(KarteRechts, PaletteResetReloadsTheRowFromTheSettings)
{
    experte(1, true);
    baue();
    auto& R = c().RechtsRec;
    R.FarbenDL_Wassertransparent_b = true;
    p().UpdateElement(&R.FarbenDL_Wassertransparent_b);
    opt.log.clear();
    c().KarteFarbenDLZuruecksetzen(nullptr);
    EXPECT_TRUE(opt.log.contains(QStringLiteral("ResetDL 0")));
    for (TColor col : R.FarbenDL_tca)
        EXPECT_EQ(col, 0x00ABCDEF);
    EXPECT_FALSE(R.FarbenDL_Wassertransparent_b);
    EXPECT_FALSE(ToSetups.getKarten()->FarbenDL_Wassertransparent());
    EXPECT_EQ(letzterRec(1).Farben.FarbenDL_tca[0][5], 0x00ABCDEF);
}

TEST_F(KarteRechts, NeutralResetStoresZeroThenShowsTheSchemesDefaults)
{
    experte(1, true);
    ToSetupKarten k = *ToSetups.getKarten();
    k.setFarbeNeutralFestland_bunt(0x00112233);
    k.setFarbeNeutralLoc_bunt(0x00445566);
    k.setFarbenNeutral_Umrisse(true);
    ToSetups.setKarten(k);
    ASSERT_NE(layoutThemen().Farbschema(), eFarbschemaNachtDK7);
    baue();
    auto& R = c().RechtsRec;
    EXPECT_EQ(R.FarbenNeutral_Festland_tc, 0x00112233);
    EXPECT_EQ(R.FarbenNeutral_Loc_tc, 0x00445566);
    EXPECT_EQ(R.FarbenNeutral_Stadt_tc, ToSetups.GetKarteFarbeNeutral_Stadt());

    c().KarteFarbenNeutralZuruecksetzen(nullptr);
    const ToSetupKarten& nach = *ToSetups.getKarten();
    EXPECT_EQ(nach.FarbeNeutralFestland_bunt(), 0);
    EXPECT_EQ(nach.FarbeNeutralLoc_bunt(), 0);
    EXPECT_EQ(nach.FarbeNeutralWasser_bunt(), 0);
    EXPECT_FALSE(nach.FarbenNeutral_Umrisse());
    EXPECT_EQ(R.FarbenNeutral_Festland_tc, ToSetups.GetKarteFarbeNeutral_Festland());
    EXPECT_EQ(R.FarbenNeutral_Loc_tc, ToSetups.GetKarteFarbeNeutral_Loc());
    EXPECT_FALSE(R.NeutralFarbengeaendert);

    // A neutral colour changed in the panel goes to the scheme's field on the next save.
    R.FarbenNeutral_Stadt_tc = 0x00778899;
    p().UpdateElement(&R.FarbenNeutral_Stadt_tc);
    QFrame* stadt = widgetFuer<QFrame>(&R.FarbenNeutral_Stadt_tc);
    ASSERT_NE(stadt, nullptr);
    c().RechtsAnpassen(stadt);
    EXPECT_EQ(ToSetups.getKarten()->FarbeNeutralStadt_bunt(), 0x00778899);
}

TEST_F(KarteRechts, NeutralColoursAreKeptPerSchemeVariantWhileTheMapDrawsFromThePalette)
{
    experte(1, true);
    const ToSetupLayout altesLayout = *ToSetups.getLayout();
    struct Fall
    {
        enumFarbschema schema;
        int variante; // 0 bunt, 1 Nacht, 2 Kontrast
    };
    const Fall faelle[] = { { eFarbschemaStd, 0 }, { eFarbschemaBuntDK7, 0 }, { eFarbschemaNachtDK5, 0 },
        { eFarbschemaNachtDK7, 1 }, { eFarbschemaKontrastDK7, 2 } };
    const TColor land[3] = { 0x00010101, 0x00020202, 0x00030303 };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(int(fall.schema));
        ToSetupLayout l = altesLayout;
        l.setFarbschemaIntern(fall.schema);
        ToSetups.setLayout(l);
        ToSetupKarten k = alteKarten;
        k.setFarbeNeutralFestland_bunt(land[0]);
        k.setFarbeNeutralFestland_Nacht(land[1]);
        k.setFarbeNeutralFestland_Kontrast(land[2]);
        k.setFarbeNeutralStadt_bunt(0);
        k.setFarbeNeutralStadt_Nacht(0);
        k.setFarbeNeutralStadt_Kontrast(0);
        ToSetups.setKarten(k);
        baue();
        auto& R = c().RechtsRec;
        EXPECT_EQ(R.FarbenNeutral_Festland_tc, land[fall.variante]);
        // Nothing stored (0): the palette's entry stands in.
        EXPECT_EQ(R.FarbenNeutral_Stadt_tc, ToSetups.GetKarteFarbeNeutral_Stadt());

        R.FarbenNeutral_Stadt_tc = 0x00778899;
        p().UpdateElement(&R.FarbenNeutral_Stadt_tc);
        QFrame* stadt = widgetFuer<QFrame>(&R.FarbenNeutral_Stadt_tc);
        ASSERT_NE(stadt, nullptr);
        c().RechtsAnpassen(stadt);
        const ToSetupKarten& nach = *ToSetups.getKarten();
        const TColor gespeichert[3] = { nach.FarbeNeutralStadt_bunt(), nach.FarbeNeutralStadt_Nacht(),
            nach.FarbeNeutralStadt_Kontrast() };
        for (int v = 0; v < 3; ++v)
            EXPECT_EQ(gespeichert[v], v == fall.variante ? 0x00778899 : 0) << v;
        // The map's own neutral colours come from the palettes while the side-panel switch is off.
        EXPECT_EQ(ToSetups.GetKarteFarbeNeutral_Stadt(), nach.FarbenPol_tca(nach.FarbenIndexPolBunt(), 10));
        EXPECT_EQ(
            ToSetups.GetKarteFarbeNeutral_Festland(), nach.FarbenPhys_tca(nach.FarbenIndexPhysBunt(), 10));
    }
    f.reset();
    ToSetups.setLayout(altesLayout);
}

TEST_F(KarteRechts, FurtherOptionsAreStoredAndTheEdgeOptionInstallsNothing)
{
    experte(1, true);
    baue();
    const int sonst = c().IDRec.ID_Checklistbox_sonstige;
    klickeItem(sonst, c().sc_AnimPos, true);
    EXPECT_TRUE(ToSetups.getAnimation()->AnimPos());
    EXPECT_TRUE(
        p().arr[size_t(c().IDRec.ID_KapitelBtn_WeitereEinstellungenWerte)].Caption.contains(u"Animation"));
    klickeItem(sonst, c().sc_KoordinatenAnzeigen, true);
    EXPECT_TRUE(ToSetups.getKarten()->KoordinatenAnzeigen());

    // Switching Edge on is stored at once; no question, nothing started.
    klickeItem(sonst, c().sc_edge, true);
    EXPECT_TRUE(ToSetups.getExtern()->Web().Edge());
    EXPECT_TRUE(dienst.shown.empty());
    EXPECT_TRUE(c().edge_geaendert);
    klickeItem(sonst, c().sc_edge, false);
    EXPECT_FALSE(ToSetups.getExtern()->Web().Edge());

    waehle(&c().RechtsRec.Schriftgroesse_i, 3);
    EXPECT_EQ(ToSetups.getKarten()->Schriftgroesse(), 3);
    EXPECT_TRUE(p().arr[size_t(c().IDRec.ID_KapitelBtn_WeitereEinstellungenWerte)].Caption.contains(
        u"Schrift sehr groß"));
}

TEST_F(KarteRechts, SummaryOfFurtherOptions)
{
    experte(1, true);
    baue();
    auto& R = c().RechtsRec;
    R.ARec.Farben.cNavigationskarte_checked = true;
    R.AnimPos_b = true;
    R.Schriftgroesse_i = 1;
    EXPECT_EQ(c().WeitereEinstellungenText(),
        QStringLiteral("<b>eingestellt:</b> Navigationskarte, Animation, Schrift mittel"));
    R.ARec.Farben.cNavigationskarte_checked = false;
    R.AnimPos_b = false;
    R.Schriftgroesse_i = 7;
    EXPECT_EQ(c().WeitereEinstellungenText(), QStringLiteral("<b>eingestellt:</b> -"));
}

TEST_F(KarteRechts, SaveWhileLockedOrCopyingDoesNothing)
{
    experte(1, true);
    baue();
    auto& R = c().RechtsRec;
    R.KoordinatenAnzeigen_b = !ToSetups.getKarten()->KoordinatenAnzeigen();
    const bool vorher = ToSetups.getKarten()->KoordinatenAnzeigen();
    opt.gespeichert.clear();
    host.log.clear();
    for (bool* flag : { &p().gesperrt, &p().inDateninForm }) {
        *flag = true;
        c().SpeichereRechts(true);
        c().RechtsAnpassen(nullptr);
        *flag = false;
    }
    p().inaufbau = true;
    c().RechtsAnpassen(nullptr);
    p().inaufbau = false;
    EXPECT_EQ(ToSetups.getKarten()->KoordinatenAnzeigen(), vorher);
    EXPECT_TRUE(opt.gespeichert.empty());
    EXPECT_TRUE(host.log.isEmpty());
    // Unlocked, a change handler saves and leaves the panel unlocked.
    c().RechtsAnpassen(nullptr);
    EXPECT_FALSE(p().gesperrt);
    EXPECT_FALSE(opt.gespeichert.empty());
}

TEST_F(KarteRechts, BackHandlersBringTheMapWindowOntoTheGroupsMap)
{
    experte(1, true);
    baue();
    rDL->setChecked(true);
    c().KartePhysAnzeigen(nullptr);
    EXPECT_TRUE(rWelt->isChecked());
    EXPECT_EQ(c().RechtsRec.pol_i, 2);
    EXPECT_TRUE(schalter("btnPhysismv6_")->isChecked());
    host.log.clear();
    c().KarteNeutralAnzeigenDL(nullptr);
    EXPECT_TRUE(rDL->isChecked());
    EXPECT_EQ(c().RechtsRec.pol_i, 0);
    EXPECT_EQ(host.anzahl(QStringLiteral("waehle DL")), 1);
    host.log.clear();
    c().KarteDLAnzeigen(nullptr);
    EXPECT_EQ(host.anzahl(QStringLiteral("waehle DL")), 0);
    c().KarteDruckenClick(nullptr);
    EXPECT_EQ(host.anzahl(QStringLiteral("drucken")), 1);
}

TEST(KarteRechtsLog, SiblingLogbookEntriesBecomeFileNames)
{
    struct Fall
    {
        const char* eintrag;
        const char* datei;
    };
    const Fall faelle[] = {
        { "Hauptlog  (ABCD)", "ZU60ABCD.DAT" },
        { "Contest  (ZU60WXYZ.DAT)", "ZU60WXYZ.DAT" },
        { "Alt  (ABC)", "ABC" },
        { "Lang  (ABCDE)", "ABCDE" },
        { "Boese  (../x)", "" },
        { "Boese  (a/b)", "" },
        { "Boese  (a\\b)", "" },
        { "Boese  (..)", "" },
        { "ohne Klammern", "" },
    };
    for (const Fall& fall : faelle)
        EXPECT_EQ(TKarteControlRechtsCtrl::DKLogDatei(QString::fromUtf8(fall.eintrag)),
            QString::fromUtf8(fall.datei))
            << fall.eintrag;
}

TEST_F(KarteRechts, StatisticsGroupFollowsThePanelAndSavesIntoIt)
{
    legeLogAn(stattest::kLog);
    panel();
    form->panelstatistik->show();
    form->eDatumBis->clear();
    form->eqslr->setText(QStringLiteral("JY"));
    ToSetupKarten k = *ToSetups.getKarten();
    k.setStatKreiseGroesse(2);
    ToSetups.setKarten(k);
    experte(1, true);
    baue();
    auto& R = c().RechtsRec;
    ASSERT_GT(c().IDRec.ID_Gruppe_Statistik, 0);
    EXPECT_EQ(p().arr[size_t(c().IDRec.ID_Gruppe_Statistik)].Caption, kStatistik);
    EXPECT_EQ(R.Statdatumbis_s, ToDates.TodayString(QStringLiteral("dd.mm.yyyy")));
    EXPECT_EQ(R.StatBestaetigt_s, QStringLiteral("JY"));
    EXPECT_EQ(R.StatKreise_i, 2);
    // No band ticked in the panel: every band shows ticked, "alle" too.
    const int baender = c().IDRec.ID_ChecklistBox_Baender;
    const QStringList items = TToStrings::commaTextToList(p().arr[size_t(baender)].Caption);
    ASSERT_GE(items.size(), 3);
    EXPECT_EQ(items.first(), QStringLiteral("alle"));
    EXPECT_EQ(R.varBaender_s, QString(items.size(), u'1'));
    EXPECT_EQ(p().arr[size_t(c().IDRec.ID_Label_LogName)].Caption, form->elogbuch->text());
    // The logbook choice is hidden until "Log ändern".
    EXPECT_FALSE(p().arr[size_t(c().IDRec.ID_Schalter_Log)].visible);
    EXPECT_TRUE(p().arr[size_t(c().IDRec.ID_InternLink_Log)].visible);

    // Clicking one band off unticks "alle"; the save carries it into the panel's band list.
    klickeItem(baender, items[1], false);
    EXPECT_EQ(R.varBaender_s.at(0), u'0');
    EXPECT_EQ(form->checklistband->item(2)->checkState(), Qt::Unchecked);
    EXPECT_EQ(form->checklistband->item(3)->checkState(), Qt::Checked);
    EXPECT_FALSE(p().arr[size_t(c().IDRec.ID_KapitelBtn_Baender)].Caption.contains(u"alle ausgewählt"));
    // Ticking it again ticks "alle"; clicking "alle" off clears every band.
    klickeItem(baender, items[1], true);
    EXPECT_EQ(R.varBaender_s, QString(items.size(), u'1'));
    klickeItem(baender, QStringLiteral("alle"), false);
    EXPECT_EQ(R.varBaender_s, QString(items.size(), u'0'));

    // The date filter shows its two fields and reaches the panel.
    int datum = 0;
    for (int i = 1; i < int(p().arr.size()); ++i)
        if (p().arr[size_t(i)].VarAdresse() == &R.Statdatum_b)
            datum = i;
    auto* cb = widget<QCheckBox>(datum);
    ASSERT_NE(cb, nullptr);
    cb->click();
    EXPECT_TRUE(form->checkDatum->isChecked());
    for (const TRechtsCtrlRec& e : p().arr)
        if (e.VarAdresse() == &R.Statdatumvon_s || e.VarAdresse() == &R.Statdatumbis_s) {
            EXPECT_TRUE(e.visible);
        }
    EXPECT_EQ(form->eDatumBis->text(), R.Statdatumbis_s);
    EXPECT_EQ(ToSetups.getKarten()->StatKreiseGroesse(), 2);
}

TEST_F(KarteRechts, SiblingLogbookChoiceSwitchesTheStatisticsLogOrRefuses)
{
    legeLogAn(stattest::kLog);
    panel();
    form->panelstatistik->show();
    QStringList gewaehlt;
    form->logbuchWechseln = [&](TdbProject*, const QString& name) { gewaehlt << name; };
    baue();
    auto& R = c().RechtsRec;
    // One sibling logbook and the "auswählen" entry: there is a choice.
    EXPECT_TRUE(R.LogDK_b);
    c().LogAendernClick(nullptr);
    EXPECT_FALSE(p().arr[size_t(c().IDRec.ID_InternLink_Log)].visible);
    EXPECT_FALSE(p().arr[size_t(c().IDRec.ID_Schalter_Log)].visible);
    int box = 0;
    for (int i = 1; i < int(p().arr.size()); ++i)
        if (p().arr[size_t(i)].VarAdresse() == &R.LogDK_b)
            box = i;
    auto* cb = widget<QCheckBox>(box);
    ASSERT_NE(cb, nullptr);
    EXPECT_TRUE(p().arr[size_t(box)].visible);
    // Off: the external file button instead of the list.
    cb->click();
    EXPECT_FALSE(R.LogDK_b);
    EXPECT_TRUE(p().arr[size_t(c().IDRec.ID_Schalter_Log)].visible);

    // On again: the list is read anew.
    c().dkLogs = [] {
        return QStringList { QStringLiteral("Haupt  (ZU60ABCD.DAT)"),
            QStringLiteral("Fremd  (../../etc/passwd)") };
    };
    cb->click();
    EXPECT_TRUE(R.LogDK_b);
    EXPECT_FALSE(p().arr[size_t(c().IDRec.ID_Schalter_Log)].visible);
    QComboBox* combo = widgetFuer<QComboBox>(&R.LogDK_i);
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(1), QStringLiteral("Haupt  (ABCD)"));

    combo->setCurrentIndex(1);
    EXPECT_EQ(gewaehlt, QStringList { QStringLiteral("ZU60ABCD.DAT") });
    EXPECT_TRUE(p().arr[size_t(c().IDRec.ID_InternLink_Log)].visible);

    // A name that would leave the logbook folder is refused with a message.
    c().LogAendernClick(nullptr);
    combo->setCurrentIndex(2);
    EXPECT_EQ(gewaehlt.size(), 1);
    ASSERT_FALSE(dienst.shown.empty());
    EXPECT_EQ(dienst.shown.back().kind, QStringLiteral("Fehler"));

    // With no sibling logbook at all the box switches itself off again.
    c().dkLogs = [] { return QStringList(); };
    cb->click();
    EXPECT_FALSE(R.LogDK_b);
    cb->click();
    EXPECT_FALSE(R.LogDK_b);
    EXPECT_FALSE(cb->isChecked());
}

TEST_F(KarteRechts, AfterALogbookChangeTheBandAndModeListsAreBuiltAnew)
{
    legeLogAn(stattest::kLog);
    panel();
    form->panelstatistik->show();
    baue();
    auto& R = c().RechtsRec;
    const int modi = c().IDRec.ID_ChecklistBox_Modi;
    const QStringList vorher = TToStrings::commaTextToList(p().arr[size_t(modi)].Caption);
    ASSERT_GE(vorher.size(), 3);

    // The new log has two modes, one of them ticked.
    {
        const QSignalBlocker b(form->CheckListMode);
        while (form->CheckListMode->count() > 4)
            delete form->CheckListMode->takeItem(4);
        form->CheckListMode->item(2)->setCheckState(Qt::Checked);
        form->CheckListMode->item(3)->setCheckState(Qt::Unchecked);
    }
    form->elogbuch->setText(QStringLiteral("Log:/neu/log.db"));
    c().NachLogAendernVerzoegert();
    const QStringList nachher = TToStrings::commaTextToList(p().arr[size_t(modi)].Caption);
    EXPECT_EQ(nachher,
        (QStringList { QStringLiteral("alle"), form->CheckListMode->item(2)->text(),
            form->CheckListMode->item(3)->text() }));
    EXPECT_EQ(R.varModi_s, QStringLiteral("010"));
    auto* cl = widget<TpzCheckListBox>(modi);
    ASSERT_NE(cl, nullptr);
    EXPECT_EQ(cl->count(), 3);
    EXPECT_TRUE(cl->Checked(1));
    EXPECT_EQ(p().arr[size_t(c().IDRec.ID_Label_LogName)].Caption, QStringLiteral("Log:/neu/log.db"));
    // The modes' summary names the ticked mode only.
    EXPECT_EQ(c().ModiText(), QStringLiteral("<b>eingestellt:</b> ") + form->CheckListMode->item(2)->text());
    EXPECT_EQ(
        form->lstateinstellungenModi2->text(), QStringLiteral(" ") + form->CheckListMode->item(2)->text());
}

TEST_F(KarteRechts, TheRegionButtonOnTheToggleStripLightsUpInTheMapColours)
{
    baue();
    const ToSetupLayout* lay = ToSetups.getLayout();
    auto* knopf = new TpzBitBtn(f.get());
    knopf->setText(QStringLiteral("Region"));
    p().SetFarbNr(eFarbNrQSO);
    c().ShowZusatzRechts(knopf);
    EXPECT_EQ(p().czusatz, knopf);
    EXPECT_EQ(p().farbnr, eFarbNrKarten);
    QWidget* halter = p().Form_PanelRechtsEinAusZusatz;
    EXPECT_TRUE(halter->isAncestorOf(knopf));
    QEvent rein(QEvent::Enter);
    QEvent raus(QEvent::Leave);
    QApplication::sendEvent(knopf, &rein);
    EXPECT_EQ(halter->property("farbe").toInt(), int(lay->ColorKarten(1)));
    QApplication::sendEvent(knopf, &raus);
    EXPECT_NE(halter->property("farbe").toInt(), int(lay->ColorKarten(1)));
    c().ShowZusatzRechts(nullptr);
    EXPECT_EQ(p().czusatz, nullptr);
    EXPECT_TRUE(halter->isHidden());
    delete knopf;
}
