// The map window's layout after a change of size: the map area and the boxes on it, the full
// drawing planned for the first show, the lists' width, and the switch bar under the map, whose
// switches and captions are placed by the chosen layout or in one row.
#include "app/Tmv4containerform.h"

#include "app/Tmv4containerformRegeln.h"
#include "map/TKarteallInterface.h"
#include "ui/TpzPaintPanel.h"
#include "ui/TpzPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cmath>

void Tmv4containerform::panelrechtskarteResize(QObject* sender)
{
    trace(QStringLiteral("Tmv4containerform.panelrechtskarteResize in (w:%1/h:%2)")
              .arg(panelrechtskarte->width())
              .arg(panelrechtskarte->height()));
    panelrechtskarteResizePrim(sender == nullptr, 0, 0);
    trace(QStringLiteral("Tmv4containerform.panelrechtskarteResize out"));
}

void Tmv4containerform::panelrechtskarteResizePrim(bool test, int awidth, int aheight)
{
    if (!Karte_ || keinResize)
        return;
    trace(QStringLiteral("Tmv4containerform.panelrechtskarteResizePrim in"));
    Karte_->EnableTimerResize(false);
    float zoom = 0;
    int ox = 0, oy = 0;
    Karte_->getPosDaten(zoom, ox, oy);
    int w = panelKarteUntergrund->width(), h = panelKarteUntergrund->height();
    if (awidth > 0 && aheight > 0) {
        w = awidth;
        h = aheight;
    }
    bool unveraendert = false;
    if (test) {
        int kw = 0, kh = 0;
        Karte_->GetKarteRectWidthHeight(kw, kh);
        if (kw == w && kh == h) {
            trace(QStringLiteral("Tmv4containerform.panelrechtskarteResizePrim (keine Größenänderung)"));
            unveraendert = true;
        }
    }
    Karte_->setKarteRect(0, 0, w, h, false);
    if (mv4containerform2) {
        const std::pair<const char*, QToolButton*> oben[]
            = { { "panelPrefmv4", menueKnoepfe[6] }, { "panelPrefmv6", menueKnoepfe[6] },
                  { "panelCallmv4", menueKnoepfe[5] }, { "panelcallmv6", menueKnoepfe[5] },
                  { "panelLocatormv4", menueKnoepfe[7] }, { "panelLocatorMv6", menueKnoepfe[7] } };
        for (const auto& [n, b] : oben)
            if (QWidget* p = suchpanel(n))
                p->move(p->x(), b->mapTo(pform, QPoint(0, 0)).y());
    }
    const int pw = panelKarteUntergrund->width(), ph = panelKarteUntergrund->height();
    panelangabenmv6->move(pw - panelangabenmv6->width() - s(10), s(15));
    panelzoombuttonsmv6->move(
        pw - panelzoombuttonsmv6->width() - s(10), ph - panelzoombuttonsmv6->height() - s(40));
    panelwebmv6->move(panelwebmv6->x(), panelangabenmv6->y() + panelangabenmv6->height() + s(10));
    positionpanelwebmv6();
    // A whole-map view nobody has zoomed or moved since stays whole: the window's sizes while it
    // first shows would otherwise leave the start view cut off.
    const bool ganzeKarte = zoom == m_ganzeKarteZoom && ox == 0 && oy == 0;
    if (forminitok) {
        Karte_->resetzoomfaktor();
        // Below the fit the fitted view stays; otherwise the old view comes back.
        const float fit = Karte_->GetZoomfaktor();
        if (zoom >= fit && !ganzeKarte)
            Karte_->setPosDaten(zoom, ox, oy);
        else
            m_ganzeKarteZoom = fit;
        if (!m_karteGemalt) {
            if (!unveraendert || Karte_->VolleZeichnungen() == 0)
                planeVolleZeichnung();
        } else {
            Karte_->EnableTimerResize(true);
            if (!unveraendert) {
                const bool alt = Karte_->keineInterpolation;
                Karte_->keineInterpolation = true;
                zeichneallewj();
                Karte_->keineInterpolation = alt;
            }
        }
    }
    trace(QStringLiteral("Tmv4containerform.panelrechtskarteResizePrim out"));
}

void Tmv4containerform::planeVolleZeichnung()
{
    // A full drawing finished after the last request already shows what was asked for.
    m_volleBeiPlanung = Karte_ ? Karte_->VolleZeichnungen() : 0;
    if (m_volleZeichnungGeplant)
        return;
    m_volleZeichnungGeplant = true;
    // Queued behind the layout's own events of the show: the sizes it sets are drawn once.
    QTimer::singleShot(0, this, [this] {
        m_volleZeichnungGeplant = false;
        if (!Karte_ || !forminitok || Karte_->VolleZeichnungen() > m_volleBeiPlanung)
            return;
        Karte_->EnableTimerResize(false);
        zeichneallewj();
    });
}

void Tmv4containerform::pformResize()
{
    if (keinResize || !Karte_)
        return;
    trace(QStringLiteral("Tmv4containerform.pformResize in"));
    StatusPanel->setVisible(pform->height() > 650);
    panellisten->setFixedWidth(pform->width() < 800 ? s(155) : s(320));
    trace(QStringLiteral("Tmv4containerform.pformResize out"));
}

QLabel* Tmv4containerform::BeschriftungVon(QWidget* schalter) const
{
    QLabel* gefunden = nullptr;
    for (QObject* o : panelUntenmv6->children())
        if (auto* l = qobject_cast<QLabel*>(o); l && l->buddy() == schalter)
            gefunden = l;
    return gefunden;
}

void Tmv4containerform::panelUntenmv6Resize()
{
    trace(QStringLiteral("Tmv4containerform.panelUntenmv6Resize in"));
    QWidget* bar = panelUntenmv6;
    // Labels take their text's width first: every width below is measured from them.
    for (QAbstractButton* b : bar->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
        if (QLabel* l = BeschriftungVon(b))
            l->adjustSize();
    auto w = [&](QWidget* c) {
        QLabel* l = BeschriftungVon(c);
        if (!l)
            return c->width() + s(8);
        return s(16) + l->width() + s(15);
    };
    paneluntenmv6links_->setGeometry(0, 0, 17, bar->height());
    paneluntenmv6rechts_->setGeometry(bar->width() - 17, 0, 17, bar->height());
    const int links = paneluntenmv6links_->width() + s(8);
    const int G = links + w(rWeltmv6_) + w(rDLmv6_) + w(btnPolitischmv6_) + w(btnPhysismv6_);
    // The folded group is never narrower than its caption with the projection box beside it.
    Label3mv6->adjustSize();
    lzusatzdk6->adjustSize();
    const int comboBreite = std::max(s(90), combowiemv6_->sizeHint().width());
    const int gGefaltet = std::max(
        links + std::max(w(rWeltmv6_), w(rDLmv6_)) + std::max(w(btnPolitischmv6_), w(btnPhysismv6_)),
        links + Label3mv6->width() + s(8) + comboBreite + s(8));
    // The room the switches have: the photo-folder list takes its part only while it can be
    // shown, and the button panel of the statistics while it stands at the bar's right end.
    panelSchaltermv6->adjustSize();
    const int A = bar->width() - (clfotoordnermv6_->isEnabled() ? clfotoordnermv6_->width() : 0)
        - paneluntenmv6rechts_->width() - (panelSchaltermv6->isHidden() ? 0 : panelSchaltermv6->width());
    QCheckBox* const option[Tmv4containerformRegeln::SchalterAnzahl]
        = { btnOrtemv6_, btnPrefixmv6_, btnGradnetzmv6_, btnLocatormv6_, btnCQmv6_, btnITUmv6_,
              btnLighthousemv6_, btnGraylinemv6_, btnFlaggenDmv6_, btnfotosmv6_ };
    std::array<int, Tmv4containerformRegeln::SchalterAnzahl> breiten {};
    for (size_t i = 0; i < breiten.size(); ++i)
        breiten[i] = w(option[i]);
    const Tmv4containerformRegeln::SchalterPlan plan
        = Tmv4containerformRegeln::SchalterPlanFuer(G, gGefaltet, A, breiten);
    schalterLayout = plan.layout;
    gruppeGefaltet = plan.gruppeGefaltet;

    const int captionTop = schalterLayout == 0 ? s(8) : s(4);
    const int reihe1 = schalterLayout == 0 ? s(36) : s(24);
    const int reihe2 = reihe1 + s(2) + btnOrtemv6_->sizeHint().height();
    int x = links;
    if (gruppeGefaltet) {
        const int spalte1 = std::max(w(rWeltmv6_), w(rDLmv6_));
        rWeltmv6_->move(x, reihe1);
        rDLmv6_->move(x, reihe2);
        btnPolitischmv6_->move(x + spalte1, reihe1);
        btnPhysismv6_->move(x + spalte1, reihe2);
    } else {
        for (QWidget* c :
            std::initializer_list<QWidget*> { rWeltmv6_, rDLmv6_, btnPolitischmv6_, btnPhysismv6_ }) {
            c->move(x, s(36));
            x += w(c);
        }
    }
    const int gruppeEnde = gruppeGefaltet ? gGefaltet : G;
    Shape6->setGeometry(gruppeEnde, s(4), 2, bar->height() - s(8));
    Label3mv6->move(links, captionTop);
    combowiemv6_->setGeometry(Label3mv6->x() + Label3mv6->width() + s(8), std::max(0, captionTop - s(3)),
        comboBreite, std::min(s(22), combowiemv6_->sizeHint().height()));
    lzusatzdk6->move(Shape6->x() + s(8), captionTop);
    x = Shape6->x() + s(8);
    for (int i : Tmv4containerformRegeln::ErsteReihe(schalterLayout)) {
        option[size_t(i)]->move(x, reihe1);
        x += Tmv4containerformRegeln::SpaltenBreite(schalterLayout, i, breiten);
    }
    for (int i = 0; i < Tmv4containerformRegeln::SchalterAnzahl; ++i) {
        const int unter = Tmv4containerformRegeln::UnterSchalter(schalterLayout, i);
        if (unter >= 0)
            option[size_t(i)]->move(option[size_t(unter)]->x(), reihe2);
    }

    // Each switch shrinks to its box; its caption label beside it carries the text.
    for (QAbstractButton* b : bar->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly)) {
        QLabel* l = BeschriftungVon(b);
        if (!l)
            continue;
        b->setText(QString());
        b->resize(s(16), b->sizeHint().height());
        const bool radio = qobject_cast<QRadioButton*>(b) != nullptr;
        l->move(b->x() + s(16), b->y() + (radio ? 0 : s(2)));
        l->setEnabled(b->isEnabled());
    }
    lFotoOrdnermv6_->hide();
    if (A < btnfotosmv6_->x() + btnfotosmv6_->width() + 8)
        clfotoordnermv6_->move(-1000, 0);
    else
        clfotoordnermv6_->setGeometry(
            btnfotosmv6_->x() + w(btnfotosmv6_), 0, clfotoordnermv6_->width(), bar->height());
    // The button panel stands at the right end of the bar, before the right margin.
    panelSchaltermv6->setGeometry(bar->width() - paneluntenmv6rechts_->width() - panelSchaltermv6->width(), 0,
        panelSchaltermv6->width(), bar->height());
    pthumbmv6->move(clfotoordnermv6_->x(), pthumbmv6->y());
    trace(QStringLiteral("Tmv4containerform.panelUntenmv6Resize out"));
}
