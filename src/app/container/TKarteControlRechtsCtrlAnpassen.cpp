// The map settings panel after its declaration: the change handler, the save into the settings
// and the map window, the reset and back handlers and the logbook choice.
#include "app/container/TKarteControlRechtsCtrl.h"

#include "app/container/IKartenfenster.h"
#include "app/container/RechtsCtrlHilfen.h"
#include "app/container/Tmv4containerform2.h"
#include "base/BaseHooks.h"
#include "base/GlobaleHelfer.h"
#include "base/TProgrammFkt.h"
#include "base/ToSetups.h"
#include "base/ToStrings.h"
#include "logbook/TToProjecte.h"
#include "map/TKarteallInterface.h"
#include "ui/ToLayoutThemen.h"
#include "ui/TpzForm.h"
#include "ui/sidepanel/TRechtsCtrlBasis.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

namespace rh = RechtsHilfe;

// ---- small element helpers ----

void TKarteControlRechtsCtrl::sichtbar(TRechtsCtrlBasis& p, const void* var, bool v)
{
    // The element is addressed by the field it is bound to, so var has to be the address of the
    // member inside RechtsRec. The address of a local copy would not match.
    p.VisibleElement(var, v);
}

void TKarteControlRechtsCtrl::caption(TRechtsCtrlBasis& p, int ID, const QString& s)
{
    // An ID is an index into p.arr, and 0 is the start value in IDRec for an element that was not
    // built. Such IDs are dropped here, so callers can pass an ID without checking it first.
    if (ID <= 0 || ID >= int(p.arr.size()))
        return;
    p.ChangeCaption(ID, s);
}

void TKarteControlRechtsCtrl::palettenZeile(
    TRechtsCtrlBasis& p, TFarbPalette& arbeit, const TFarbPalette& neu, int labelID, int index)
{
    // The panel edits a working copy, not the table row. Choosing another palette overwrites that
    // copy, and each of its colours is then updated on the panel by its own address.
    arbeit = neu;
    for (TColor& c : arbeit)
        p.UpdateElement(&c);
    // Rows count from 0 in the data and from 1 on the panel: index 0 is shown as "für Palette 1".
    caption(p, labelID, Uebersetze(QStringLiteral("für Palette")) + u' ' + QString::number(index + 1));
    LadeNeutralFarben();
}

void TKarteControlRechtsCtrl::itemSichtbarkeit(TRechtsCtrlBasis& p)
{
    // The last argument asks for a refresh of the list. For the details list only the final call
    // passes true, so that call should stay behind the other details items.
    const auto setze = [&p](const QString* var, const QString& item, bool v, bool aktualisieren) {
        p.VisibleChecklistboxElement(var, item, v, aktualisieren);
    };
    const QString* det = &RechtsRec.vardetails_s;
    setze(det, sc_orte, OrteSichtbar(), false);
    setze(det, sc_prefix, PrefixSichtbar(), false);
    setze(det, sc_cq, ZonenSichtbar(), false);
    setze(det, sc_itu, ZonenSichtbar(), false);
    setze(det, sc_lighthouse, LighthouseSichtbar(), false);
    setze(det, sc_grayline, GraylineSichtbar(), false);
    setze(det, sc_flaggen, FlaggenSichtbar(), false);
    // fotoordner_s holds one character per photo gallery, so an empty string means there are no
    // galleries and the photo item is left as it is.
    if (!RechtsRec.fotoordner_s.isEmpty())
        setze(det, sc_fotos, FotosSichtbar(), false);
    setze(&RechtsRec.varsonstige_s, sc_Navigationskarte, NavigationskarteSichtbar(), false);
    setze(det, sc_loc, LocatorSichtbar(), true);
}

void TKarteControlRechtsCtrl::zeigeFarbgruppen(TRechtsCtrlBasis& p)
{
    // The position in this array is the group number FarbgruppeAktiv expects: 0 political, 1
    // physical, 2 Germany, 3 neutral world, 4 neutral Germany. SpeichereRechts uses the numbers 2
    // and 4 in the same sense, so the order must not change. Groups with ID 0 were not built and
    // are passed over.
    const int ids[] = { IDRec.ID_Gruppe_PalettePol, IDRec.ID_Gruppe_PalettePhys, IDRec.ID_Gruppe_PaletteDL,
        IDRec.ID_Gruppe_PaletteNeutralWelt, IDRec.ID_Gruppe_PaletteNeutralDL };
    for (int nr = 0; nr < 5; ++nr)
        if (ids[nr] > 0)
            p.VisibleElementByID(ids[nr], FarbgruppeAktiv(nr), false);
}

void TKarteControlRechtsCtrl::alleRegel(TRechtsCtrlBasis& p, QObject* Sender, QString& var, int ID)
{
    // var holds one character per list item, with the item "alle" at position 0. Without that
    // first character there is nothing to derive the others from.
    if (var.isEmpty())
        return;
    const QString alle = Uebersetze(QStringLiteral("alle"));
    // A click on "alle" copies its own new state to every item: "1000" becomes "1111", and "0111"
    // becomes "0000". The comparison uses the translated caption, so the list has to be filled
    // with the same translation.
    if (p.GetCaptionCheckListBoxItemChecked(qobject_cast<QWidget*>(Sender)) == alle) {
        var = QString(var.size(), var.at(0));
        p.UpdateElement(&var);
        return;
    }
    // A click on another item sets "alle" from the rest: with "0111" no "0" follows the first
    // character and "alle" is ticked, with "1101" it is unticked. The string itself is not changed
    // here; RechtsAnpassen picks up the new state when it reads the form again after its branches.
    p.UpdateStdCheckListBoxItemChecked(ID, alle, !var.mid(1).contains(u'0'));
}

// ---- the change handler ----

void TKarteControlRechtsCtrl::RechtsAnpassen(QObject* Sender)
{
    TRechtsCtrlBasis* pp = Panel();
    // Filling or updating elements can trigger this handler again. The three flags end such calls,
    // so only a change made while the panel is idle gets through.
    if (!pp || pp->inaufbau || pp->gesperrt || pp->inDateninForm)
        return;
    TRechtsCtrlBasis& p = *pp;
    rh::spur("TKarteControlRechtsCtrl", QStringLiteral("RechtsAnpassen in"));
    p.gesperrt = true;
    {
        // The lock lasts until this block ends. SpeichereRechts returns at once while gesperrt is
        // set, so the call to it has to stay outside the block, or nothing would be saved.
        rh::Entsperren e { p };
        auto& R = RechtsRec;
        auto& F = R.ARec.Farben;
        // The fields must hold the new form values before the branches run, because these decide
        // by field content and not by the widget.
        p.DatenAusForm();
        // The changed element is recognised by the address of its bound field. With a null Sender,
        // as the reset handlers pass it, v is null and no branch runs, but the form is still read
        // and saved.
        const void* v = Sender ? p.GetVarPointer(qobject_cast<QWidget*>(Sender)) : nullptr;
        if (!v) {
        } else if (v == &F.palettenpol_i) {
            // The index passes through rh::zeile before it is used on the table, and the result is
            // written back so that field, table row and label agree. The two branches below do the
            // same for their tables.
            F.palettenpol_i = rh::zeile<ToSetupKarten::AnzahlPol>(F.palettenpol_i);
            palettenZeile(p, R.FarbenPol_tca, F.FarbenPol_tca[size_t(F.palettenpol_i)],
                IDRec.ID_Label_PalettePol, F.palettenpol_i);
        } else if (v == &F.palettenphys_i) {
            F.palettenphys_i = rh::zeile<ToSetupKarten::AnzahlPhys>(F.palettenphys_i);
            palettenZeile(p, R.FarbenPhys_tca, F.FarbenPhys_tca[size_t(F.palettenphys_i)],
                IDRec.ID_Label_PalettePhys, F.palettenphys_i);
        } else if (v == &F.palettendl_i) {
            F.palettendl_i = rh::zeile<ToSetupKarten::AnzahlDL>(F.palettendl_i);
            palettenZeile(p, R.FarbenDL_tca, F.FarbenDL_tca[size_t(F.palettendl_i)], IDRec.ID_Label_PaletteDL,
                F.palettendl_i);
        } else if (v == &R.varsonstige_s) {
            // The list keeps its state as one string, while the save works with single flags. This
            // table maps each item's caption to its flag. The details list has no such branch: its
            // layer flags are read in SpeichereRechts.
            const int id = IDRec.ID_Checklistbox_sonstige;
            const std::pair<const QString*, bool*> items[]
                = { { &sc_Navigationskarte, &F.cNavigationskarte_checked }, { &sc_dxccliste, &R.DXCCListe_b },
                      { &sc_prefixinteraktiv, &R.PrefixInteraktiv_b }, { &sc_dlkarteauto, &R.DLKarteAuto_b },
                      { &sc_AnimPos, &R.AnimPos_b }, { &sc_locatorfett, &R.Locatorfett_b },
                      { &sc_KleineKreise, &R.KleineKreise_b },
                      { &sc_ZoomSchalterAnzeigen, &R.ZoomSchalterAnzeigen_b },
                      { &sc_DetailSchalterAnzeigen, &R.DetailSchalterAnzeigen_b },
                      { &sc_KoordinatenAnzeigen, &R.KoordinatenAnzeigen_b }, { &sc_edge, &R.cedge_b } };
            for (const auto& [cap, ziel] : items)
                p.GetStdCheckListBoxItemChecked(id, *cap, *ziel);
            // The browser is the built-in one: switching it on is stored, nothing is installed.
            if (R.cedge_b && !ToSetups.getExtern()->Web().Edge())
                edge_geaendert = true;
            caption(p, IDRec.ID_KapitelBtn_WeitereEinstellungenWerte, WeitereEinstellungenText());
        } else if (v == &R.Schriftgroesse_i) {
            caption(p, IDRec.ID_KapitelBtn_WeitereEinstellungenWerte, WeitereEinstellungenText());
        } else if (v == &R.pol_i) {
            // The chosen projection decides which colour group is active, so the groups are
            // switched before the neutral colours are loaded again.
            zeigeFarbgruppen(p);
            LadeNeutralFarben();
        } else if (v == &R.FarbenNeutral_Festland_tc || v == &R.FarbenNeutral_Wasser_tc
            || v == &R.FarbenNeutral_Wassertransparent_b || v == &R.FarbenNeutral_Umrisse_b
            || v == &R.FarbenNeutral_Stadt_tc || v == &R.FarbenNeutral_Loc_tc
            || v == &R.FarbenNeutral_Ortsnamen_tc) {
            // SpeichereRechts writes neutral colours only while this flag is set, and clears it
            // afterwards. Without it an edit here would not reach the settings.
            R.NeutralFarbengeaendert = true;
            if (v == &R.FarbenNeutral_Wassertransparent_b)
                sichtbar(p, &R.FarbenNeutral_Wasser_tc, !R.FarbenNeutral_Wassertransparent_b);
        } else if (v == &R.FarbenDL_Wassertransparent_b) {
            // Entry 16 is the colour that has no use once the water is transparent, so its field
            // is hidden. The political palette does this with entry 9 and the physical one with
            // entries 0 to 5.
            sichtbar(p, &R.FarbenDL_tca[16], !R.FarbenDL_Wassertransparent_b);
        } else if (v == &R.FarbenPolitisch_Wassertransparent_b) {
            sichtbar(p, &R.FarbenPol_tca[9], !R.FarbenPolitisch_Wassertransparent_b);
        } else if (v == &R.FarbenPhysis_Wassertransparent_b) {
            for (size_t i = 0; i <= 5; ++i)
                sichtbar(p, &R.FarbenPhys_tca[i], !R.FarbenPhysis_Wassertransparent_b);
        } else if (v == &F.radiowie_i) {
            // With radiowie_i at 2 the physical entry is not offered and the neutral water
            // paragraphs are hidden. The entries are listed in the order of pol_i, so "physisch"
            // as number 2 can drop off the end without renumbering the others.
            itemSichtbarkeit(p);
            const QString eintraege = F.radiowie_i == 2 ? QStringLiteral("neutral,politisch")
                                                        : QStringLiteral("neutral,politisch,physisch");
            p.ChangeEintraege(&R.pol_i, eintraege, false);
            const bool wasser = F.radiowie_i != 2;
            // The two IDs mark the first and last element of one consecutive run, so elements
            // inserted between them are switched as well. A start of 0 means the run was not
            // built, and the loop does nothing.
            for (int id = IDRec.ID_Absatz_NeutralWasser1; id > 0 && id <= IDRec.ID_Absatz_NeutralWasser2;
                 ++id)
                p.VisibleElementByID(id, wasser, false);
        } else if (v == &R.varModi_s) {
            alleRegel(p, Sender, R.varModi_s, IDRec.ID_ChecklistBox_Modi);
        } else if (v == &R.varBaender_s) {
            alleRegel(p, Sender, R.varBaender_s, IDRec.ID_ChecklistBox_Baender);
        } else if (v == &R.StatBestaetigt_b) {
            sichtbar(p, &R.StatBestaetigt_s, R.StatBestaetigt_b);
        } else if (v == &R.Statdatum_b) {
            sichtbar(p, &R.Statdatumvon_s, R.Statdatum_b);
            sichtbar(p, &R.Statdatumbis_s, R.Statdatum_b);
        } else if (v == &R.LogDK_b) {
            if (R.LogDK_b) {
                QStringList l = dkLogListe();
                // Without any logbook to offer, the tick is taken back and shown as unticked. The
                // visibility lines below then see LogDK_b as false.
                if (l.isEmpty()) {
                    R.LogDK_b = false;
                    p.UpdateElement(&R.LogDK_b);
                } else {
                    // The prompt takes position 0, so a real logbook always has an index above 0.
                    // With logbooks A and B the entries are prompt, A, B, and LogDK_i = 2 means B.
                    l.prepend(Uebersetze(QStringLiteral("auswählen")));
                    const QString eintraege = TToStrings::listToCommaText(l);
                    p.ChangeEintraege(&R.LogDK_i, eintraege, true);
                    // The element's record gets the same entries as the combo box, so that both
                    // keep describing the same list.
                    for (TRechtsCtrlRec& r : p.arr)
                        if (r.VarAdresse() == &R.LogDK_i)
                            r.Zusatz = eintraege;
                }
            }
            // This runs for ticking, unticking and the refused tick alike. The combo box and the
            // button for the other kind of logbook are shown in turn, never both.
            sichtbar(p, &R.LogDK_i, R.LogDK_b);
            if (IDRec.ID_Schalter_Log > 0)
                p.VisibleElementByID(IDRec.ID_Schalter_Log, !R.LogDK_b, false);
        } else if (v == &R.LogDK_i) {
            const auto* cb = qobject_cast<QComboBox*>(Sender);
            // Index 0 is the prompt and chooses nothing. The upper bound protects itemText from an
            // index the combo box does not have.
            if (R.LogDK_i > 0 && cb && R.LogDK_i < cb->count()) {
                const QString datei = DKLogDatei(cb->itemText(R.LogDK_i));
                if (datei.isEmpty()) {
                    BaseHooks::messages().pzFehler(
                        Uebersetze(QStringLiteral("Das gewählte Logbuch hat keinen gültigen Dateinamen: "))
                        + cb->itemText(R.LogDK_i));
                } else if (Tmv4containerform2* f = Statistikform()) {
                    f->ChangeDKLog(datei);
                }
                // The choice closes after an invalid file name too; in that case the message has
                // been shown and the logbook stays as it was.
                LogAuswahlSchliessen();
            }
        }
        // The branches may have changed elements, for example the ticks set by alleRegel. Reading
        // the form again brings those changes into the record before it is saved.
        p.DatenAusForm();
        const auto* feld = qobject_cast<QWidget*>(Sender);
        // Colour fields are recognised by this property text. Their edits go to the working
        // copies, which are written back here into the selected table rows; otherwise the edit
        // would be lost at the next change of palette. The row indices pass through rh::zeile
        // again because the form was just read anew.
        if (feld && feld->property("text").toString() == u"Farbfeld") {
            F.FarbenPol_tca[size_t(rh::zeile<ToSetupKarten::AnzahlPol>(F.palettenpol_i))] = R.FarbenPol_tca;
            F.FarbenPhys_tca[size_t(rh::zeile<ToSetupKarten::AnzahlPhys>(F.palettenphys_i))]
                = R.FarbenPhys_tca;
            F.FarbenDL_tca[size_t(rh::zeile<ToSetupKarten::AnzahlDL>(F.palettendl_i))] = R.FarbenDL_tca;
        }
    }
    // This runs for every accepted change, including one that matched no branch. The panel
    // therefore has no separate step for applying its values.
    SpeichereRechts(false);
    if (IstKartenfenster() && StatistikSichtbar()) {
        caption(p, IDRec.ID_KapitelBtn_Baender, BaenderText());
        caption(p, IDRec.ID_KapitelBtn_Modi, ModiText());
    }
    rh::spur("TKarteControlRechtsCtrl", QStringLiteral("RechtsAnpassen out"));
}

// ---- the save ----

void TKarteControlRechtsCtrl::SpeichereRechts(bool onclose_oder_neuaufbau)
{
    TRechtsCtrlBasis* pp = Panel();
    if (!pp || pp->gesperrt || pp->inDateninForm)
        return;
    TRechtsCtrlBasis& p = *pp;
    rh::spur("TKarteControlRechtsCtrl",
        QStringLiteral("SpeichereRechts in (onclose_oder_neuaufbau:%1)")
            .arg(onclose_oder_neuaufbau ? QStringLiteral("ja") : QStringLiteral("nein")));
    // The parameter is handed on here and otherwise serves only the trace. The call comes before
    // this method sets the lock.
    ProgControlRechtsCtrl->SpeichereRechts(onclose_oder_neuaufbau);
    p.gesperrt = true;
    {
        rh::Entsperren e { p };
        auto& R = RechtsRec;
        auto& F = R.ARec.Farben;
        p.DatenAusForm();
        const int det = IDRec.ID_Checklistbox_Details;
        // The layer flags are filled only at this point, so everything below that uses orte_b,
        // prefix_b and the others depends on this loop having run.
        const std::pair<const QString*, bool*> layer[] = { { &sc_orte, &R.orte_b },
            { &sc_prefix, &R.prefix_b }, { &sc_gradnetz, &R.gradnetz_b }, { &sc_loc, &R.loc_b },
            { &sc_cq, &R.cq_b }, { &sc_itu, &R.itu_b }, { &sc_lighthouse, &R.lighthouse_b },
            { &sc_grayline, &R.grayline_b }, { &sc_flaggen, &R.flaggen_b }, { &sc_fotos, &R.fotos_b } };
        for (const auto& [cap, ziel] : layer)
            p.GetStdCheckListBoxItemChecked(det, *cap, *ziel);

        // Settings are changed as a copy that is then set as a whole. Values the panel does not
        // show keep their stored state that way, which also holds for the map and external
        // settings below.
        ToSetupAnimation anim = *ToSetups.getAnimation();
        anim.setAnimPos(R.AnimPos_b);
        ToSetups.setAnimation(anim);

        ToSetupKarten k = *ToSetups.getKarten();
        k.setPrefixInteraktiv(R.PrefixInteraktiv_b);
        k.setLocatorfett(R.Locatorfett_b);
        k.setKleineKreise(R.KleineKreise_b);
        k.setZoomSchalterAnzeigen(R.ZoomSchalterAnzeigen_b);
        k.setDetailSchalterAnzeigen(R.DetailSchalterAnzeigen_b);
        k.setKoordinatenAnzeigen(R.KoordinatenAnzeigen_b);
        k.setSchriftgroesse(R.Schriftgroesse_i);
        // Each colour scheme has its own set of neutral colours, and the panel shows just one of
        // them. Storing only after a real edit keeps displayed colours from being saved as the
        // user's own, and the scheme in force decides which set receives them.
        if (R.NeutralFarbengeaendert) {
            const enumFarbschema f = layoutThemen().Farbschema();
            if (f == eFarbschemaNachtDK7) {
                k.setFarbeNeutralFestland_Nacht(R.FarbenNeutral_Festland_tc);
                k.setFarbeNeutralWasser_Nacht(R.FarbenNeutral_Wasser_tc);
                k.setFarbeNeutralStadt_Nacht(R.FarbenNeutral_Stadt_tc);
                k.setFarbeNeutralOrtsnamen_Nacht(R.FarbenNeutral_Ortsnamen_tc);
                k.setFarbeNeutralLoc_Nacht(R.FarbenNeutral_Loc_tc);
            } else if (f == eFarbschemaKontrastDK7) {
                k.setFarbeNeutralFestland_Kontrast(R.FarbenNeutral_Festland_tc);
                k.setFarbeNeutralWasser_Kontrast(R.FarbenNeutral_Wasser_tc);
                k.setFarbeNeutralStadt_Kontrast(R.FarbenNeutral_Stadt_tc);
                k.setFarbeNeutralOrtsnamen_Kontrast(R.FarbenNeutral_Ortsnamen_tc);
                k.setFarbeNeutralLoc_Kontrast(R.FarbenNeutral_Loc_tc);
            } else {
                k.setFarbeNeutralFestland_bunt(R.FarbenNeutral_Festland_tc);
                k.setFarbeNeutralWasser_bunt(R.FarbenNeutral_Wasser_tc);
                k.setFarbeNeutralStadt_bunt(R.FarbenNeutral_Stadt_tc);
                k.setFarbeNeutralOrtsnamen_bunt(R.FarbenNeutral_Ortsnamen_tc);
                k.setFarbeNeutralLoc_bunt(R.FarbenNeutral_Loc_tc);
            }
            // These two switches exist once for all schemes, but they too are stored only after a
            // neutral value was changed.
            k.setFarbenNeutral_Wassertransparent(R.FarbenNeutral_Wassertransparent_b);
            k.setFarbenNeutral_Umrisse(R.FarbenNeutral_Umrisse_b);
            R.NeutralFarbengeaendert = false;
        }
        k.setFarbenDL_Wassertransparent(R.FarbenDL_Wassertransparent_b);
        k.setFarbenPhysis_Wassertransparent(R.FarbenPhysis_Wassertransparent_b);
        k.setFarbenPolitisch_Wassertransparent(R.FarbenPolitisch_Wassertransparent_b);
        ToSetups.setKarten(k);

        if (edge_geaendert) {
            ToSetupExtern ext = *ToSetups.getExtern();
            ext.Web().setEdge(R.cedge_b);
            ToSetups.setExtern(ext);
        }

        if (IstKartenfenster()) {
            TKarteallInterface* karte = m_kartenfenster->Karte();
            // Setting the switches one by one could start a redraw for each. Drawing is held until
            // all are set, and the former state is put back instead of false, so that a stop set
            // by a caller stays in force.
            const bool altStop = karte ? karte->stopzeichnen : false;
            if (karte)
                karte->stopzeichnen = true;
            // pol_i means different things on the two maps. On the Germany map 1 is the coloured
            // view, which uses the physical button, and the political one is off. On the world map
            // 1 is political and 2 physical.
            if (FarbgruppeAktiv(2) || FarbgruppeAktiv(4)) {
                rh::setzeHaken(schalter("btnPolitischmv6_"), false);
                rh::setzeHaken(schalter("btnPhysismv6_"), R.pol_i == 1);
            } else {
                rh::setzeHaken(schalter("btnPolitischmv6_"), R.pol_i == 1);
                rh::setzeHaken(schalter("btnPhysismv6_"), R.pol_i == 2);
            }
            const std::pair<const char*, bool> schalterWerte[] = { { "btnOrtemv6_", R.orte_b },
                { "btnPrefixmv6_", R.prefix_b }, { "btnGradnetzmv6_", R.gradnetz_b },
                { "btnLocatormv6_", R.loc_b }, { "btnCQmv6_", R.cq_b }, { "btnITUmv6_", R.itu_b },
                { "btnLighthousemv6_", R.lighthouse_b }, { "btnGraylinemv6_", R.grayline_b },
                { "btnFlaggenDmv6_", R.flaggen_b }, { "btnfotosmv6_", R.fotos_b } };
            for (const auto& [name, an] : schalterWerte)
                rh::setzeHaken(schalter(name), an);
            if (auto* cl
                = qobject_cast<QListWidget*>(m_kartenfenster->kontrolle(QStringLiteral("clfotoordnermv6_"))))
                for (int i = 0; i < R.fotoordner_s.size() && i < cl->count(); ++i)
                    cl->item(i)->setCheckState(R.fotoordner_s.at(i) == u'1' ? Qt::Checked : Qt::Unchecked);
            if (karte)
                karte->stopzeichnen = altStop;
            // The combo box is set only after stopzeichnen has its former value again, so whatever
            // its change signal starts is not held back by the stop above.
            if (auto* cw
                = qobject_cast<QComboBox*>(m_kartenfenster->kontrolle(QStringLiteral("combowiemv6_"))))
                if (cw->currentIndex() != F.radiowie_i)
                    cw->setCurrentIndex(F.radiowie_i);
        }

        if (KarteEinstellungenKartenFarbenCtrlRechts) {
            // F is part of R.ARec, the record passed to SpeichereDatenRec below. The layer flags
            // have to be copied into it first, or the call would hand over the old state.
            F.btngradnetzunten_checked = R.gradnetz_b;
            F.btnPrefixunten_checked = R.prefix_b;
            F.btnLocatorunten_checked = R.loc_b;
            F.btnlighthouseunten_checked = R.lighthouse_b;
            if (FarbgruppeAktiv(2)) {
                F.btnphysisunten_checked = R.pol_i == 1;
            } else {
                F.btnpolitischunten_checked = R.pol_i == 1;
                F.btnphysisunten_checked = R.pol_i == 2;
            }
            F.ePrefixinteraktiv_checked = R.PrefixInteraktiv_b;
            KarteEinstellungenKartenFarbenCtrlRechts->SpeichereDatenRec(R.ARec, 1);
        }

        if (IstKartenfenster() && StatistikSichtbar()) {
            Tmv4containerform2* f = Statistikform();
            const auto uebertrage = [&p](QListWidget* l, int ID) {
                if (!l)
                    return;
                // The list stays silent until the lambda ends, so setting many ticks does not run
                // its change handler for each one.
                const QSignalBlocker sperre(l);
                // Rows from 2 on are matched by their text, row 0 is "alle" and row 1 is left
                // untouched. With five rows this sets 2, 3 and 4, then 0.
                for (int i = 2; i < l->count(); ++i)
                    l->item(i)->setCheckState(
                        p.GetStdCheckListBoxItem(ID, l->item(i)->text()) ? Qt::Checked : Qt::Unchecked);
                if (l->count() > 0)
                    l->item(0)->setCheckState(p.GetStdCheckListBoxItem(ID, Uebersetze(QStringLiteral("alle")))
                            ? Qt::Checked
                            : Qt::Unchecked);
            };
            uebertrage(f->checklistband, IDRec.ID_ChecklistBox_Baender);
            uebertrage(f->CheckListMode, IDRec.ID_ChecklistBox_Modi);
            if (f->cstatbestaetigt)
                f->cstatbestaetigt->setChecked(R.StatBestaetigt_b);
            if (f->eqslr)
                f->eqslr->setText(R.StatBestaetigt_s);
            if (f->checkDatum)
                f->checkDatum->setChecked(R.Statdatum_b);
            if (f->eDatumVon)
                f->eDatumVon->setText(R.Statdatumvon_s);
            if (f->eDatumBis)
                f->eDatumBis->setText(R.Statdatumbis_s);
            ToSetups.setFarbeStatEmpfang_gc(R.StatFarbeEmpfang_gc);
            ToSetups.setFarbeStatBestaetigt_gc(R.StatFarbeBestaetigt_gc);
            // A fresh copy is taken because the settings may have been written since k was read.
            // Setting k again would undo such changes.
            ToSetupKarten k2 = *ToSetups.getKarten();
            k2.setStatKreiseVoll(R.StatKreise_b);
            k2.setStatKreiseGroesse(R.StatKreise_i);
            ToSetups.setKarten(k2);
        }

        if (IstKartenfenster()) {
            if (TKarteallInterface* karte = m_kartenfenster->Karte()) {
                // The map is refreshed only after all settings are stored, and its location and
                // position are set before the redraw. The statistics form draws if there is one,
                // otherwise the map window does.
                karte->SetStandortLoc(ToSetups.getEigDaten()->EigLoc(), 0, 0);
                karte->ResetPosition();
            }
            if (Tmv4containerform2* f = Statistikform())
                f->zeichneallewj();
            else
                m_kartenfenster->zeichneallewj();
        }
        // The callback is optional. It runs while the panel is still locked, so changes it causes
        // on the panel do not lead back into the save.
        if (KarteRechtsAktualisierenproc)
            KarteRechtsAktualisierenproc();
    }
    rh::spur("TKarteControlRechtsCtrl", QStringLiteral("SpeichereRechts out"));
}

// ---- resets ----

void TKarteControlRechtsCtrl::zuruecksetzen(QObject*, int art)
{
    TRechtsCtrlBasis* pp = Panel();
    if (!pp)
        return;
    TRechtsCtrlBasis& p = *pp;
    auto& R = RechtsRec;
    auto& F = R.ARec.Farben;
    // Other edits on the form are taken into the record first. RechtsAnpassen reads the form again
    // at the end, so each value reset in between must also be shown on the panel, or the old one
    // would return.
    p.DatenAusForm();
    const ToSetupKarten* k = nullptr;
    const auto lade = [&](enumKartenFarben a, auto& tabelle) {
        // The settings are fetched inside the lambda because it is called after the reset, when an
        // earlier pointer could be out of date. Palettes are numbered from 1, so table row 0 comes
        // from palette 1. A missing palette leaves its row unchanged.
        k = ToSetups.getKarten();
        for (size_t i = 0; i < tabelle.size(); ++i)
            if (const TFarbPalette* q = k->Palette(a, int(i) + 1))
                tabelle[i] = *q;
    };
    TFarbPalette* arbeit = nullptr;
    bool* wasser = nullptr;
    IEinstellungenProgrammEingCtrl* o = KarteEinstellungenKartenFarbenCtrlRechts.get();
    if (art == 0) {
        F.palettenpol_i = rh::zeile<ToSetupKarten::AnzahlPol>(F.palettenpol_i);
        // The reset itself is done by this object and works on the stored palettes, so it has to
        // come before lade. Without the object the tables are just reloaded from the settings.
        if (o)
            o->ResetPol(F.palettenpol_i);
        lade(eKartenFarbenPol, F.FarbenPol_tca);
        R.FarbenPol_tca = F.FarbenPol_tca[size_t(F.palettenpol_i)];
        arbeit = &R.FarbenPol_tca;
        wasser = &R.FarbenPolitisch_Wassertransparent_b;
    } else if (art == 1) {
        F.palettenphys_i = rh::zeile<ToSetupKarten::AnzahlPhys>(F.palettenphys_i);
        if (o)
            o->ResetPhys(F.palettenphys_i);
        lade(eKartenFarbenPhys, F.FarbenPhys_tca);
        R.FarbenPhys_tca = F.FarbenPhys_tca[size_t(F.palettenphys_i)];
        arbeit = &R.FarbenPhys_tca;
        wasser = &R.FarbenPhysis_Wassertransparent_b;
    } else {
        // Every art other than 0 and 1 ends here and is treated as the Germany palette.
        F.palettendl_i = rh::zeile<ToSetupKarten::AnzahlDL>(F.palettendl_i);
        if (o)
            o->ResetDL(F.palettendl_i);
        lade(eKartenFarbenDL, F.FarbenDL_tca);
        R.FarbenDL_tca = F.FarbenDL_tca[size_t(F.palettendl_i)];
        arbeit = &R.FarbenDL_tca;
        wasser = &R.FarbenDL_Wassertransparent_b;
    }
    // arbeit and wasser were set in the branch above, so one piece of code shows the result for
    // all three kinds.
    for (TColor& c : *arbeit)
        p.UpdateElement(&c);
    *wasser = false;
    p.UpdateElement(wasser);
    // The null sender skips all branches, leaving a plain read of the form followed by the save.
    RechtsAnpassen(nullptr);
}

void TKarteControlRechtsCtrl::KarteFarbenPolZuruecksetzen(QObject* Sender)
{
    rh::spur("TKarteControlRechtsCtrl", QStringLiteral("KarteFarbenPolZuruecksetzen in"));
    zuruecksetzen(Sender, 0);
    rh::spur("TKarteControlRechtsCtrl", QStringLiteral("KarteFarbenPolZuruecksetzen out"));
}

void TKarteControlRechtsCtrl::KarteFarbenPhysZuruecksetzen(QObject* Sender)
{
    rh::spur("TKarteControlRechtsCtrl", QStringLiteral("KarteFarbenPhysZuruecksetzen in"));
    zuruecksetzen(Sender, 1);
    rh::spur("TKarteControlRechtsCtrl", QStringLiteral("KarteFarbenPhysZuruecksetzen out"));
}

void TKarteControlRechtsCtrl::KarteFarbenDLZuruecksetzen(QObject* Sender)
{
    rh::spur("TKarteControlRechtsCtrl", QStringLiteral("KarteFarbenDLZuruecksetzen in"));
    zuruecksetzen(Sender, 2);
    rh::spur("TKarteControlRechtsCtrl", QStringLiteral("KarteFarbenDLZuruecksetzen out"));
}

void TKarteControlRechtsCtrl::KarteFarbenNeutralZuruecksetzen(QObject*)
{
    TRechtsCtrlBasis* pp = Panel();
    if (!pp)
        return;
    TRechtsCtrlBasis& p = *pp;
    auto& R = RechtsRec;
    // This is needed twice: first to put the cleared values on the form before the save reads it,
    // then to show the colours that LadeNeutralFarben has filled in.
    const auto zeigen = [&] {
        for (const void* v : { static_cast<const void*>(&R.FarbenNeutral_Festland_tc),
                 static_cast<const void*>(&R.FarbenNeutral_Wasser_tc),
                 static_cast<const void*>(&R.FarbenNeutral_Stadt_tc),
                 static_cast<const void*>(&R.FarbenNeutral_Loc_tc),
                 static_cast<const void*>(&R.FarbenNeutral_Ortsnamen_tc),
                 static_cast<const void*>(&R.FarbenNeutral_Wassertransparent_b),
                 static_cast<const void*>(&R.FarbenNeutral_Umrisse_b) })
            p.UpdateElement(v);
    };
    p.DatenAusForm();
    // 0 is "no stored colour": the save leaves the scheme's own colours in charge.
    R.FarbenNeutral_Festland_tc = 0;
    R.FarbenNeutral_Wasser_tc = 0;
    R.FarbenNeutral_Stadt_tc = 0;
    R.FarbenNeutral_Loc_tc = 0;
    R.FarbenNeutral_Ortsnamen_tc = 0;
    R.FarbenNeutral_Wassertransparent_b = false;
    R.FarbenNeutral_Umrisse_b = false;
    // The save skips neutral colours without this flag, and the zeros would not be stored.
    R.NeutralFarbengeaendert = true;
    zeigen();
    // The order matters: the zeros are saved before the load, so that LadeNeutralFarben works from
    // settings without stored colours.
    SpeichereRechts(false);
    LadeNeutralFarben();
    zeigen();
    // The save above has cleared NeutralFarbengeaendert, so this second pass does not store the
    // colours just loaded for display as the user's own.
    RechtsAnpassen(nullptr);
}

// ---- back handlers of the colour groups ----

void TKarteControlRechtsCtrl::anzeigen(int ziel, bool dl)
{
    if (IstKartenfenster()) {
        // waehleKarte takes true for the world map and false for Germany. It is called only if the
        // other map is showing, so a repeated click does not switch anything.
        const bool welt = weltKarte();
        if (!dl && !welt)
            m_kartenfenster->waehleKarte(true);
        else if (dl && welt)
            m_kartenfenster->waehleKarte(false);
    }
    // A negative ziel means that only the map is switched and the colour choice stays as it is.
    if (ziel < 0)
        return;
    TRechtsCtrlBasis* p = Panel();
    if (!p)
        return;
    p->DatenAusForm();
    // The element is updated before RechtsAnpassen, because that reads the form and would
    // otherwise bring back the old choice. If the value already fits, nothing is saved.
    if (RechtsRec.pol_i != ziel) {
        RechtsRec.pol_i = ziel;
        p->UpdateElement(&RechtsRec.pol_i);
        RechtsAnpassen(nullptr);
    }
}

void TKarteControlRechtsCtrl::KartePolAnzeigen(QObject*)
{
    rh::spur("TKarteControlRechtsCtrl", QStringLiteral("KartePolAnzeigen in"));
    anzeigen(1, false);
    rh::spur("TKarteControlRechtsCtrl", QStringLiteral("KartePolAnzeigen out"));
}

void TKarteControlRechtsCtrl::KartePhysAnzeigen(QObject*)
{
    rh::spur("TKarteControlRechtsCtrl", QStringLiteral("KartePhysAnzeigen in"));
    anzeigen(2, false);
    rh::spur("TKarteControlRechtsCtrl", QStringLiteral("KartePhysAnzeigen out"));
}

void TKarteControlRechtsCtrl::KarteNeutralAnzeigenWelt(QObject*)
{
    rh::spur("TKarteControlRechtsCtrl", QStringLiteral("KarteNeutralAnzeigenWelt in"));
    anzeigen(0, false);
    rh::spur("TKarteControlRechtsCtrl", QStringLiteral("KarteNeutralAnzeigenWelt out"));
}

void TKarteControlRechtsCtrl::KarteNeutralAnzeigenDL(QObject*)
{
    rh::spur("TKarteControlRechtsCtrl", QStringLiteral("KarteNeutralAnzeigenDL in"));
    anzeigen(0, true);
    rh::spur("TKarteControlRechtsCtrl", QStringLiteral("KarteNeutralAnzeigenDL out"));
}

void TKarteControlRechtsCtrl::KarteDLAnzeigen(QObject*)
{
    rh::spur("TKarteControlRechtsCtrl", QStringLiteral("KarteDLAnzeigen in"));
    // The Germany button passes -1 because it should show the map without touching the choice
    // between neutral and coloured.
    anzeigen(-1, true);
    rh::spur("TKarteControlRechtsCtrl", QStringLiteral("KarteDLAnzeigen out"));
}

// ---- logbook choice ----

void TKarteControlRechtsCtrl::LogAendernClick(QObject*)
{
    TRechtsCtrlBasis* p = Panel();
    if (!p)
        return;
    // This opens the logbook choice: the link gives way to the tick box, and beside it either the
    // combo box or the button appears, depending on LogDK_b. LogAuswahlSchliessen is the
    // counterpart.
    p->VisibleElementByID(IDRec.ID_InternLink_Log, false, false);
    sichtbar(*p, &RechtsRec.LogDK_b, true);
    sichtbar(*p, &RechtsRec.LogDK_i, RechtsRec.LogDK_b);
    p->VisibleElementByID(IDRec.ID_Schalter_Log, !RechtsRec.LogDK_b, false);
}

void TKarteControlRechtsCtrl::LogAuswahlSchliessen()
{
    TRechtsCtrlBasis* p = Panel();
    if (!p)
        return;
    // Only the visibility changes. LogDK_b keeps its value, so the next LogAendernClick opens the
    // choice in the same mode.
    p->VisibleElementByID(IDRec.ID_InternLink_Log, true, false);
    sichtbar(*p, &RechtsRec.LogDK_b, false);
    sichtbar(*p, &RechtsRec.LogDK_i, false);
    p->VisibleElementByID(IDRec.ID_Schalter_Log, false, false);
}

void TKarteControlRechtsCtrl::ExterneLogdateiWaehlen(QObject*)
{
    if (Tmv4containerform2* f = Statistikform())
        f->btnstatistiklogaendernClick();
    LogAuswahlSchliessen();
}

void TKarteControlRechtsCtrl::NachLogAendernVerzoegert()
{
    TRechtsCtrlBasis* p = Panel();
    if (!p)
        return;
    auto& R = RechtsRec;
    // These strings hold one character per list item, so they have to be emptied together with the
    // item lists below. Leftover characters would be assigned to the wrong bands or modes of the
    // new logbook.
    R.varModi_s.clear();
    R.varBaender_s.clear();
    for (int id : { IDRec.ID_ChecklistBox_Modi, IDRec.ID_ChecklistBox_Baender }) {
        if (id <= 0 || id >= int(p->arr.size()))
            continue;
        // The lists start anew: the next item added is the first.
        p->arr[size_t(id)].Caption.clear();
        p->arr[size_t(id)].itemenabled.clear();
        p->arr[size_t(id)].itemvisible.clear();
    }
    // The elements are emptied as well before FuelleModi and FuelleBaender fill them anew. The
    // update follows last, once the strings match the new items.
    p->ChangeEintraege(&R.varModi_s, QString(), false);
    p->ChangeEintraege(&R.varBaender_s, QString(), false);
    FuelleModi();
    FuelleBaender();
    p->UpdateElement(&R.varModi_s);
    p->UpdateElement(&R.varBaender_s);
    if (Tmv4containerform2* f = Statistikform())
        caption(*p, IDRec.ID_Label_LogName, f->elogbuch ? f->elogbuch->text() : QString());
}

void TKarteControlRechtsCtrl::KarteDruckenClick(QObject*)
{
    if (IstKartenfenster())
        m_kartenfenster->drucken();
}

void TKarteControlRechtsCtrl::KarteHilfeClick(QObject*)
{
    if (hilfe)
        hilfe(210020001);
}
