// The mouse on the main map: what a click means (a QSO marker, a counted locator field, a place
// waiting for its position, a place name, a lighthouse, then the zoom tool), the values under the
// pointer for the coordinates box, the release that ends a rectangle or a drag, and the tool
// buttons of the zoom column.
#include "app/Tmv4containerform.h"

#include "base/TProgrammFkt.h"
#include "base/ToSetups.h"
#include "map/KarteHooks.h"
#include "map/TKarteDXCCKreis.h"
#include "map/TKarteallInterface.h"
#include "map/TpzInteraktivImage.h"

#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

namespace {

void mausTrace(const QString& s)
{
    ProgrammFkt.SQLMonitor(s);
}

// The QSO markers are drawn in this colour and nothing else is.
constexpr TColor kQSOMarke = 0xFFFFFE;
// How far beside a ring a click still means the ring, in pixels.
constexpr int kDXCCKreisToleranz = 5;
constexpr TColor kStatBestaetigtStandard = 0x0000FF;
constexpr TColor kStatEmpfangStandard = 0x008000;

TColor pixelFarbe(const QImage& bild, int x, int y)
{
    if (x < 0 || y < 0 || x >= bild.width() || y >= bild.height())
        return -1;
    const QRgb p = bild.pixel(x, y);
    return TColors::RGB(qRed(p), qGreen(p), qBlue(p));
}

} // namespace

bool Tmv4containerform::HandCursorFuer(TColor pixel, bool locStat, bool qsos, TColor statBestaetigt,
    TColor statEmpfang, TColor locBestaetigt, TColor locGearbeitet)
{
    // The standard statistics colours would clash with the map's own red and green: the
    // locator fields are then drawn one step off them.
    const TColor bestaetigt = statBestaetigt == kStatBestaetigtStandard ? locBestaetigt - 1 : statBestaetigt;
    const TColor gearbeitet = statEmpfang == kStatEmpfangStandard ? locGearbeitet + 1 : statEmpfang;
    bool hand = false;
    if (locStat)
        hand = pixel == bestaetigt || pixel == gearbeitet;
    // With both views on, the QSO test decides last.
    if (qsos)
        hand = pixel == kQSOMarke;
    return hand;
}

void Tmv4containerform::HideBlaseCall()
{
    containerFkt->HideBlaseCall();
}

void Tmv4containerform::KarteMouseDown(
    QObject* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
    if (KarteUebersicht && sender == KarteUebersicht->_GetKarteImage())
        return;
    if (!Karte_)
        return;
    mausTrace(QStringLiteral("Tmv4containerform.KarteMouseDown in"));
    TKarteallInterface& k = *Karte_;
    k.stopmousemove = true;
    auto ende = [] { mausTrace(QStringLiteral("Tmv4containerform.KarteMouseDown out")); };
    QWidget* bild = k._GetKarteImage();
    if (button != Qt::LeftButton) {
        // The right button only remembers its point for the map menu.
        FlaggeNeuPosx = x;
        FlaggeNeuPosy = y;
        if (bild && bild->parentWidget())
            kartemenue->popup(bild->parentWidget()->mapToGlobal(QPoint(x + bild->x(), y + bild->y())));
        ende();
        return;
    }
    const QString loc = lLocator->text();
    if (k.zeichneQSOs && mausTests.testQSO && mausTests.testQSO(x, y, loc))
        return ende();
    if (k.czeichneLocStat && mausTests.testLoc && mausTests.testLoc(x, y, loc))
        return ende();
    // A click just beside an entity's ring is meant for the ring (its own click reaches it
    // directly), not a zoom into the map under it.
    if (k.zeichneDXCCs) {
        if (TKarteDXCCKreis* ring = k.DXCCKreisBei(x, y, kDXCCKreisToleranz)) {
            if (const auto& klick = KarteHooks::hooks().dxccKlick) {
                klick(ring, ring->adif(), ring->rect().center(), Qt::LeftButton);
                return ende();
            }
        }
    }
    HideBlaseCall();
    if (mausTests.neuerOrt ? mausTests.neuerOrt(x, y)
                           : (mv4containerform2 && mv4containerform2->NeuerOrtBeiKlick(x, y))) {
        if (bild)
            bild->setCursor(*TMV4ContainerFkt::ZoomCursor(1));
        return ende();
    }
    if (mausTests.ortAufnehmen ? mausTests.ortAufnehmen(x, y)
                               : (OrtAufnehmen(true, x, y) || OrtAufnehmen(false, x, y)))
        return ende();
    if (mausTests.leuchtturm ? mausTests.leuchtturm(x, y) : k.TestLeuchtturm(x, y, leuchtturmimage2))
        return ende();
    if (k.GetZoomfaktor() < KarteHooks::MaxZoomFaktor()) {
        if (k.b_zoomlinse == 1) {
            k.ZoomPlusMinus(true, x, y);
        } else if (k.b_zoomlinse == 0 && shapezoom && bild) {
            shapezoom->setGeometry(x + bild->x(), y + bild->y(), 1, 1);
            shapezoom->setProperty("morvathZoomAnker", QVariant());
            shapezoom->show();
            shapezoom->raise();
        }
    } else {
        k.KarteMouseDownInteraktiv(sender, button, shift, x, y);
    }
    m_ziehen = k.b_zoomlinse == 2 || k.b_zoomlinse == 3;
    // A drag follows the pointer from the press point on, also when no pointer move reached the
    // map before the press (a window opened under a resting pointer, a touch press); the map would
    // otherwise jump by the way from wherever it last saw the pointer.
    if (m_ziehen) {
        k.mousemovelastx = x;
        k.mousemovelasty = y;
    }
    ende();
}

void Tmv4containerform::karteMouseMove(QObject* sender, Qt::MouseButtons buttons, int x, int y)
{
    if (KarteUebersicht && sender == KarteUebersicht->_GetKarteImage())
        return;
    if (!Karte_)
        return;
    if (x == mousemovelastx && y == mousemovelasty)
        return;
    mousemovelastx = x;
    mousemovelasty = y;
    TKarteallInterface& k = *Karte_;
    QString llong = lLongitude->text(), llat = lLatitude->text(), lentf = lEntf->text(),
            lbeam = lBeam->text(), lsonne = lSonne->text(), lloc = lLocator->text();
    if (auto* bild = k._GetKarteImage(); bild && (k.czeichneLocStat || k.zeichneQSOs)) {
        const ToSetupKarten* ks = ToSetups.getKarten();
        const TColor pixel = pixelFarbe(bild->bild(), x, y);
        if (HandCursorFuer(pixel, k.czeichneLocStat, k.zeichneQSOs, ToSetups.FarbeStatBestaetigt_gc(),
                ToSetups.FarbeStatEmpfang_gc(), ks ? ks->FarbeLocBestaetigt_gc() : 0,
                ks ? ks->FarbeLocGearbeitet_gc() : 0))
            bild->setCursor(Qt::PointingHandCursor);
        else
            containerFkt->SetZoomLinse(&k, k.b_zoomlinse);
    }
    k.karteMouseMoveIntern(sender, buttons, x, y, llong, llat, lentf, lbeam, lsonne, lloc, shapezoom);
    lLongitude->setText(llong);
    lLatitude->setText(llat);
    lEntf->setText(lentf);
    lBeam->setText(lbeam);
    lSonne->setText(lsonne);
    lLocator->setText(lloc);
}

void Tmv4containerform::karteimageMouseUp(
    QObject* sender, Qt::MouseButton, Qt::KeyboardModifiers, int x, int y)
{
    if (KarteUebersicht && sender == KarteUebersicht->_GetKarteImage())
        return;
    if (!Karte_)
        return;
    if (UnterdrueckeMouseUp) {
        UnterdrueckeMouseUp = false;
        return;
    }
    mausTrace(QStringLiteral("Tmv4containerform.karteimageMouseUp in"));
    if (mausTests.ortAbgelegt) {
        mausTests.ortAbgelegt();
    } else {
        for (bool welt : { true, false }) {
            QLabel* l = welt ? orteweltlabel : ortedllabel;
            if (l && l->isEnabled()) {
                OrtAblegen(welt, false);
                zeichneallewj();
            }
        }
    }
    m_ziehen = false;
    Karte_->ExecuteShapeZoom(x, y, shapezoom);
    mausTrace(QStringLiteral("Tmv4containerform.karteimageMouseUp out"));
}

void Tmv4containerform::zoomKnoepfe(uint8_t modus)
{
    btnZoomRectmv6->setChecked(modus == 0);
    btnZoomLinsemv6->setChecked(modus == 1);
    btnZoomHandmv6->setChecked(modus == 2);
}

void Tmv4containerform::btnZoomLinsemv4Click()
{
    if (btnZoomLinsemv6->isChecked())
        containerFkt->SetZoomLinse(Karte_.get(), 1);
}

void Tmv4containerform::btnZoomRectmv4Click()
{
    if (btnZoomRectmv6->isChecked())
        containerFkt->SetZoomLinse(Karte_.get(), 0);
}

void Tmv4containerform::btnZoomHandmv4Click()
{
    if (btnZoomHandmv6->isChecked())
        containerFkt->SetZoomLinse(Karte_.get(), 2);
}

void Tmv4containerform::btnZoomVollmv4Click()
{
    mausTrace(QStringLiteral("Tmv4containerform.btnZoomVollmv4Click in"));
    Resetzoomfaktorwj(1);
    zeichneallewj();
    mausTrace(QStringLiteral("Tmv4containerform.btnZoomVollmv4Click out"));
}

void Tmv4containerform::btnZoomminusmv4Click()
{
    if (Karte_)
        Karte_->ZoomPlusMinus(false, 0, 0);
}

void Tmv4containerform::kmZoomMinusClick()
{
    // Around the centre of the map, not the clicked point.
    if (Karte_)
        Karte_->ZoomPlusMinus(false, 0, 0);
}

void Tmv4containerform::baueKartenmenue()
{
    kartemenue = new QMenu(this);
    kartemenue->setObjectName(QStringLiteral("kartemenue"));
    kmkleineFlaggesetzen = kartemenue->addAction(QStringLiteral("kleine Flagge setzen"));
    kmkleineFlaggesetzen->setObjectName(QStringLiteral("kmkleineFlaggesetzen"));
    kmZoomMinus = kartemenue->addAction(QStringLiteral("Zoom -"));
    kmZoomMinus->setObjectName(QStringLiteral("kmZoomMinus"));
    Locatorfeld1 = kartemenue->addMenu(QStringLiteral("Locatorfeld"));
    Locatorfeld1->setObjectName(QStringLiteral("Locatorfeld1"));
    menLocBestaetigt = Locatorfeld1->addAction(QStringLiteral("bestätigt"));
    menLocBestaetigt->setObjectName(QStringLiteral("menLocBestaetigt"));
    menLocgearbeitet = Locatorfeld1->addAction(QStringLiteral("gearbeitet"));
    menLocgearbeitet->setObjectName(QStringLiteral("menLocgearbeitet"));
    menLockeineAnzeige = Locatorfeld1->addAction(QStringLiteral("keine Anzeige"));
    menLockeineAnzeige->setObjectName(QStringLiteral("menLockeineAnzeige"));
    connect(kmZoomMinus, &QAction::triggered, this, [this] { kmZoomMinusClick(); });
    baueFlaggemenue();
}
