// The map window's drawing: the engine's settings from the switches, the full drawing and the
// print, the engine's calls before and after each drawing, the overview map with its frame, and
// the shaded backgrounds of the boxes on the map. The overview's framed picture and each box's
// background are kept with what they were made from: a redraw that leaves those inputs as they
// were makes neither again.
#include "app/Tmv4containerform.h"

#include "app/TImage32.h"
#include "app/Tmv4containerformRegeln.h"
#include "base/ToSetups.h"
#include "map/TKarteFotoQuelleDB.h"
#include "map/TKarteallInterface.h"
#include "map/TpzInteraktivImage.h"
#include "stats/TPrintSS.h"
#include "ui/TpzPaintPanel.h"
#include "ui/TpzPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QToolButton>
#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

using namespace TColors;

namespace {

constexpr TColor kRahmenFarbe = 0x0080FF; // RGB FF 80 00

} // namespace

void Tmv4containerform::schalterPruefen(bool LEgross)
{
    const bool alt = Karte_->stopzeichnen;
    Karte_->stopzeichnen = true;
    // The engine takes "Grd" off in the statistics' locator view, "Orte" and "phys" off in the
    // azimuthal projection and ticks "Loc" in both, and takes the zones off on the globe and the
    // azimuthal map, at every check. What the switch stood at is kept when such a view begins and
    // given back when it ends, before the engine applies its other rules to it.
    const bool azimutal = projektion() == enumProjektionsArt::Azimutal;
    const bool flach = projektion() == enumProjektionsArt::Rechteck;
    karteHaelt(btnGradnetzmv6_, Karte_->czeichneLocStat);
    karteHaelt(btnOrtemv6_, azimutal);
    karteHaelt(btnLocatormv6_, azimutal || Karte_->czeichneLocStat);
    karteHaelt(btnITUmv6_, !flach);
    karteHaelt(btnCQmv6_, !flach);
    // The political map the user chose meanwhile excludes the physical one.
    if (SchalterStand& phys = schalterStand(btnPhysismv6_);
        !azimutal && phys.vorKarte && btnPolitischmv6_->isChecked())
        phys.vorKarte.reset();
    karteHaelt(btnPhysismv6_, azimutal);
    const bool orteVorher = btnOrtemv6_->isChecked();
    btnDLmv4_->setChecked(rDLmv6_->isChecked());
    // The engine writes the locator switch's caption at every check; this window shows it on
    // the label beside the switch. Written on the switch and taken off again, it would repaint
    // the switch and the whole window behind it at every redraw: the engine checks a stand-in
    // in the switch's state, and the switch and its label take only what changed.
    if (!m_locatorVertreter)
        m_locatorVertreter = std::make_unique<QCheckBox>();
    QCheckBox& vertreter = *m_locatorVertreter;
    vertreter.setChecked(btnLocatormv6_->isChecked());
    vertreter.setEnabled(btnLocatormv6_->isEnabled());
    vertreter.setText(QString());
    Karte_->checkbuttons_mv4(btnPhysismv6_, btnDLmv4_, btnGradnetzmv6_, btnOrtemv6_, btnPrefixmv6_,
        &vertreter, btnCQmv6_, btnITUmv6_, btnLighthousemv6_, btnPolitischmv6_, btnFlaggenDmv6_, true,
        LEgross, projektion(), btnMoveLeft, btnMoveRight, btnMoveTop, btnMoveBottom);
    if (btnLocatormv6_->isEnabled() != vertreter.isEnabled())
        btnLocatormv6_->setEnabled(vertreter.isEnabled());
    if (btnLocatormv6_->isChecked() != vertreter.isChecked())
        btnLocatormv6_->setChecked(vertreter.isChecked());
    // The engine ticks "Orte" on the Germany map and close in, and leaves it ticked when the map
    // goes back: the view that took the map there (a list, a search, a pick) gives it back as it
    // gives back the switches it turned itself, unless the user clicked it meanwhile.
    if (SchalterStand& orte = schalterStand(btnOrtemv6_);
        !orteVorher && btnOrtemv6_->isChecked() && !orte.vonAnsicht && !orte.geklickt) {
        orte.nutzer = false;
        orte.vonAnsicht = true;
    }
    Karte_->stopzeichnen = alt;
    // The engine enables the zone switches for every flat map; on the Germany map the
    // world-only switches stay off.
    if (rDLmv6_->isChecked())
        for (QCheckBox* c : { btnCQmv6_, btnITUmv6_, btnPrefixmv6_, btnLighthousemv6_, btnPolitischmv6_ })
            c->setEnabled(false);
    uebernimmLocatorText(vertreter.text());
}

void Tmv4containerform::uebernimmLocatorText(const QString& text)
{
    // The caption stands on the label; the switch itself shows none.
    if (!btnLocatormv6_->text().isEmpty())
        btnLocatormv6_->setText(QString());
    if (text.isEmpty())
        return;
    if (QLabel* l = BeschriftungVon(btnLocatormv6_); l && l->text() != text) {
        l->setText(text);
        // "Entf" is wider than "Loc": the label and the switches after it take the new width.
        panelUntenmv6Resize();
    }
}

enumProjektionsArt Tmv4containerform::projektion() const
{
    return ProjektionsArtAus(combowiemv6_->currentIndex());
}

void Tmv4containerform::engineEinstellungen()
{
    btnDLmv4_->setChecked(rDLmv6_->isChecked());
    Karte_->initZeichnung_(geschalteteEbenen(), projektion(), dbProjectZeichneQSOs);
}

void Tmv4containerform::zeichneallewj()
{
    if (!Karte_)
        return;
    trace(QStringLiteral("Tmv4containerform.zeichneallewj in"));
    HideBlaseCall();
    const ToSetupKarten& k = *ToSetups.getKarten();
    bool muster = false;
    if (rDLmv6_->isChecked() && k.FarbenDL_Wassertransparent())
        muster = true;
    else if (btnPhysismv6_->isChecked() || btnPolitischmv6_->isChecked()
        || !k.FarbenNeutral_Wassertransparent())
        muster = (btnPhysismv6_->isChecked() && k.FarbenPhysis_Wassertransparent())
            || (btnPolitischmv6_->isChecked() && k.FarbenPolitisch_Wassertransparent());
    else
        muster = true;
    const enumPaintPanelMuster m = muster ? ePaintPSeiten : ePaintPNone;
    Karte_->UntergrundMuster = m;
    if (panelKarteUntergrund->Muster() != m)
        panelKarteUntergrund->SetMuster(m);
    Karte_->sattransparent = muster;

    schalterPruefen(false);
    // The radio buttons follow the Germany-map store, which the check may have cleared.
    const bool alt = Karte_->stopzeichnen;
    Karte_->stopzeichnen = true;
    (btnDLmv4_->isChecked() ? rDLmv6_ : rWeltmv6_)->setChecked(true);
    Karte_->stopzeichnen = alt;

    engineEinstellungen();
    Karte_->stopzeichnen = true;
    (btnDLmv4_->isChecked() ? rDLmv6_ : rWeltmv6_)->setChecked(true);
    Karte_->stopzeichnen = alt;

    ++zeichnungen;
    Karte_->zeichnealle(false, false, false);

    const TColor farbe = Karte_->rectglobaz() != enumProjektionsArt::Rechteck
        ? clWhite
        : Karte_->GetUntergrundfarbe(
            btnPhysismv6_->isChecked(), btnPolitischmv6_->isChecked(), rDLmv6_->isChecked());
    setzeFarbe(panelKarteUntergrund, farbe);
    setzeFarbe(paneluntenmv6links_, farbe);
    setzeFarbe(paneluntenmv6rechts_, farbe);
    Karte_->EnableGraylineTimer(btnGraylinemv6_->isChecked(), true);
    trace(QStringLiteral("Tmv4containerform.zeichneallewj out"));
}

void Tmv4containerform::btndruckmv4Click()
{
    if (PrintSS().DoPrintDialog())
        druckeallewj();
}

void Tmv4containerform::druckeallewj()
{
    if (!Karte_)
        return;
    schalterPruefen(true);
    engineEinstellungen();
    Karte_->zeichnealle(true, false, false);
    // The finished map goes onto the page inside its margins, with the layers that lie over the
    // picture as controls (user flags, prefix labels, photos): the page shows what the screen does.
    if (const QImage bild = Karte_->BildMitAuflagen(); !bild.isNull() && PrintSS().BegindocPrim(QString())) {
        PrintSS().DruckeBildInRechteckPix(PrintSS().DruckRechteckPix(), bild);
        PrintSS().Enddoc();
    }
    Karte_->EnableGraylineTimer(btnGraylinemv6_->isChecked(), true);
    Karte_->resetMoveButtons_mv4(btnMoveLeft, btnMoveRight, btnMoveTop, btnMoveBottom, btnZoomLinsemv6,
        btnZoomminusmv6, btnZoomRectmv6, btnZoomVollmv6, btnZoomHandmv6);
}

void Tmv4containerform::preZeichnealle(TKarteAllBasis* karte)
{
    if (!Karte_ || karte != Karte_.get())
        return;
    if (mv4containerform2)
        mv4containerform2->preZeichnealle2();
}

void Tmv4containerform::postZeichnealle(TKarteAllBasis* karte)
{
    if (!Karte_ || karte != Karte_.get() || Karte_->stopzeichnen)
        return;
    trace(QStringLiteral("Tmv4containerform postZeichnealle in"));
    auto schatten = [this] {
        for (TImage32* ti : { tiangabenmv6, tizoommv6, tizoommv6_2, tiwebmv6 })
            if (ti)
                DrawSchattenMV6(ti, true);
    };
    schatten();
    Karte_->resetMoveButtons_mv4(btnMoveLeft, btnMoveRight, btnMoveTop, btnMoveBottom, btnZoomLinsemv6,
        btnZoomminusmv6, btnZoomRectmv6, btnZoomVollmv6, btnZoomHandmv6);
    // Photo thumbnails go on a resting map that no call search covers.
    QWidget* rufzeichenSuche
        = mv4containerform2 ? mv4containerform2->panel(QStringLiteral("panelcallmv6")) : nullptr;
    if (btnfotosmv6_->isChecked() && !Karte_->moving && !(rufzeichenSuche && rufzeichenSuche->isVisible()))
        zeichneFotos();
    PanelkarteUebersicht->raise();
    if (ToSetups.getKarten()->Navigationskarte())
        zeichneUebersicht();
    else
        PanelkarteUebersicht->hide();
    if (mv4containerform2)
        mv4containerform2->postZeichnealle2();
    schatten();
    trace(QStringLiteral("Tmv4containerform postZeichnealle out"));
}

void Tmv4containerform::zeichneFotos()
{
    std::vector<std::unique_ptr<TKarteFotoQuelleDB>> stores;
    std::vector<TKarteAllBasis::FotoQuelle> quellen;
    const ToSetupDirs& ordner = *ToSetups.getDirs();
    for (int i = 0; i < clfotoordnermv6_->count(); ++i) {
        const QListWidgetItem* eintrag = clfotoordnermv6_->item(i);
        if (eintrag->checkState() != Qt::Checked)
            continue;
        for (const auto& q : Tmv4containerformRegeln::FotoOrdnerQuellen(
                 eintrag->text(), ordner.DirBildertauschQSL(), ordner.DirBildertauschOP())) {
            stores.push_back(std::make_unique<TKarteFotoQuelleDB>(q.art, q.ordner));
            quellen.push_back({ stores.back().get(), q.sichtbar, q.updateJe });
        }
    }
    Karte_->ZeichnealleFotosAufKarte(quellen);
}

void Tmv4containerform::zeichneUebersicht()
{
    trace(QStringLiteral("Tmv4containerform postZeichnealle in (Karteuebersicht)"));
    const TIRect r = Karte_->GetKarteImageRect();
    const int W = r.Width, H = r.Height;
    bool neu = PanelkarteUebersicht->isHidden() || Karte_->czeichneDL() != KarteUebersicht->czeichneDL();
    KarteUebersicht->initZeichnung_(
        { .dl = Karte_->czeichneDL() }, enumProjektionsArt::Rechteck, dbProjectZeichneQSOs);
    const QSize soll = Tmv4containerformRegeln::UebersichtGroesse(Karte_->czeichneDL(), W, H);
    if (!neu)
        neu = Karte_->czeichneDL() ? PanelkarteUebersicht->height() != soll.height()
                                   : PanelkarteUebersicht->width() != soll.width();
    const bool sichtbar = Tmv4containerformRegeln::UebersichtSichtbar(
        Karte_->GetZoomfaktor(), Karte_->getMinZoomFaktor(), Karte_->rectglobaz());
    if (neu && soll.width() > 2 && soll.height() > 2) {
        PanelkarteUebersicht->setGeometry(r.Left, r.Top, soll.width(), soll.height());
        KarteUebersicht->setKarteRect(
            0, 0, PanelkarteUebersicht->width(), PanelkarteUebersicht->height(), false);
        KarteUebersicht->resetzoomfaktor();
        PanelkarteUebersicht->setVisible(sichtbar);
        KarteUebersicht->zeichnealle();
    } else {
        PanelkarteUebersicht->setVisible(sichtbar);
    }
    float aw = 0, ah = 0;
    Karte_->GetWidthHeightAktzoom(aw, ah);
    const TpzInteraktivImage* ub = KarteUebersicht->_GetKarteImage();
    if (aw > 0 && ah > 0 && ub && !ub->bild().isNull()) {
        const QImage& bild = ub->bild();
        const QRect rahmen = Tmv4containerformRegeln::UebersichtRahmen(bild.width(), bild.height(), W, H, aw,
            ah, Karte_->GetZoomOffset(true), Karte_->GetZoomOffset(false));
        // The framed picture changes only with the overview's map or with the frame (the main
        // map's view): most redraws would make the same picture again.
        const UebersichtEingaben e { bild.cacheKey(), imgkarteuebersicht->bitmap.cacheKey(), rahmen };
        if (e != m_uebersichtBild) {
            imgkarteuebersicht->bitmap
                = Tmv4containerformRegeln::UebersichtMitRahmen(bild, rahmen, kRahmenFarbe);
            m_uebersichtBild = { e.quelle, imgkarteuebersicht->bitmap.cacheKey(), rahmen };
            neu = true;
        }
        imgkarteuebersicht->setGeometry(
            ub->geometry().topLeft().x(), ub->geometry().topLeft().y(), bild.width(), bild.height());
        imgkarteuebersicht->raise();
        imgkarteuebersicht->show();
        if (neu)
            imgkarteuebersicht->zeige();
    }
    PanelkarteUebersicht->move(r.Left, r.Top);
    if (neu)
        PanelkarteUebersicht->update();
    trace(QStringLiteral("Tmv4containerform postZeichnealle out (Karteuebersicht)"));
}

void Tmv4containerform::Resetzoomfaktorwj(uint8_t)
{
    // The region number does not change the result: the whole map fits.
    if (Karte_) {
        Karte_->resetzoomfaktor();
        m_ganzeKarteZoom = Karte_->GetZoomfaktor();
    }
}

void Tmv4containerform::DrawSchattenMV6(TImage32* ti, bool moveweg)
{
    if (!ti || !Karte_ || !forminitok)
        return;
    TpzInteraktivImage* bild = Karte_->_GetKarteImage();
    if (!bild || bild->bild().isNull())
        return;
    QWidget* box = ti->parentWidget();
    if (moveweg && Karte_->moving) {
        box->hide();
        return;
    }
    if (moveweg && box->isHidden())
        box->setVisible(box == panelwebmv6 ? panelwebmv6vis : true);
    const QSize groesse(
        std::max(ti->bitmap.width(), box->width()), std::max(ti->bitmap.height(), box->height()));
    const QPoint P = ti->mapToGlobal(QPoint(0, 0));
    const QPoint M = bild->mapToGlobal(QPoint(0, 0));
    QWidget* rand = Karte_->_GetKarteRand();
    QPoint R = M;
    if (rand && rand->parentWidget())
        R = rand->parentWidget()->mapToGlobal(btnGradnetzmv6_->isChecked() ? QPoint(36, 15) : QPoint(-4, -4));
    const bool weiss = box->y() < bild->y() || P.y() + groesse.height() - R.y() > bild->height()
        || (rand && rand->x() > 0);
    auto alt = std::find_if(
        m_schatten.begin(), m_schatten.end(), [ti](const SchattenEingaben& s) { return s.box == ti; });
    SchattenEingaben e { ti, ti->bitmap.cacheKey(), bild->bild().size(), {}, P - M, groesse,
        panelKarteUntergrund->Color(), weiss, bild->bild().cacheKey() };
    // A box is shaded twice per redraw, before and after the overview: where the map picture
    // was not touched in between, its ring is the one read the first time.
    if (alt != m_schatten.end() && alt->quelle == e.quelle && alt->gleicheLage(e) && ti->size() == groesse)
        return;
    // The ring list goes into a kept buffer.
    e.ring.swap(m_schattenPuffer);
    if (!weiss)
        Tmv4containerformRegeln::SchattenQuelle(bild->bild(), e.lage, groesse, e.ring);
    else
        e.ring.clear();
    // The same inputs and the background still in place: it would come out the same.
    if (alt != m_schatten.end() && *alt == e && ti->size() == groesse) {
        alt->quelle = e.quelle;
        m_schattenPuffer.swap(e.ring);
        return;
    }
    ti->bitmap = Tmv4containerformRegeln::SchattenBild(bild->bild(), e.lage, groesse, e.untergrund, weiss);
    e.ergebnis = ti->bitmap.cacheKey();
    if (alt != m_schatten.end()) {
        std::swap(*alt, e);
        m_schattenPuffer.swap(e.ring);
    } else {
        m_schatten.push_back(std::move(e));
    }
    ti->resize(groesse);
    ti->zeige();
    box->update();
}
