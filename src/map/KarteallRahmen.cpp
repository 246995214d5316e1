// The frame pipeline: a quick pass from the data in memory, then, unless the view is moving, a
// full pass after the rest of the map data has been loaded; each pass builds a fresh picture
// and hands it to the screen in one assignment.
#include "base/ToDates.h"
#include "base/ToSetups.h"
#include "map/KarteHooks.h"
#include "map/TFlagge.h"
#include "map/TKarteAllBasis.h"
#include "map/TKarteDXCCKreis.h"
#include "map/TKarteFotoBild.h"
#include "map/TKartePinsel.h"
#include "map/TKartePrefixLabel.h"
#include "map/TpzInteraktivImage.h"
#include "platform/DelphiMath.h"
#include "refdata/TKarteDB.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QTimer>
#include <cstring>
#include <exception>

using DelphiMath::Round;

namespace {

QString jaNein(bool b)
{
    return b ? QStringLiteral("ja") : QStringLiteral("nein");
}

// One layer of a pass: whether it draws, and how.
struct KarteSchicht
{
    const char* name;
    bool (*bedingung)(const TKarteAllBasis&, int pass);
    void (*zeichne)(TKarteAllBasis&);
};

bool locEinfachZweiter(const TKarteAllBasis& k)
{
    return k.czeichneLocEinfach_NurGroesstFelder || k.czeichneLocEinfach_GroesstFelderMitGrossfeldGitter
        || k.czeichneLocEinfach_NurGrossFelderFett;
}

// The layers of the normal modes in drawing order.
const KarteSchicht schichtenNormal[] = {
    { "ZeichneDL", [](const TKarteAllBasis& k, int) { return k.czeichneDL(); },
        [](TKarteAllBasis& k) { k.ZeichneDL(); } },
    { "ZeichnePhysis", [](const TKarteAllBasis& k, int) { return !k.czeichneDL() && k.czeichnePhysis; },
        [](TKarteAllBasis& k) { k.ZeichneGrundkarte(); } },
    { "ZeichneWelt", [](const TKarteAllBasis& k, int) { return !k.czeichneDL() && !k.czeichnePhysis; },
        [](TKarteAllBasis& k) { k.ZeichneGrundkarte(); } },
    { "Interpolation", [](const TKarteAllBasis& k, int pass) { return pass == 1 && !k.moving; },
        [](TKarteAllBasis& k) { k.ZeichneInterpolation(); } },
    { "ZeichneGrad", [](const TKarteAllBasis& k, int) { return k.czeichneGradnetz; },
        [](TKarteAllBasis& k) { k.ZeichneGrad(k.RandBitmap()); } },
    { "ZeichneLoc", [](const TKarteAllBasis& k, int) { return k.czeichneLocator || k.czeichneLocStat; },
        [](TKarteAllBasis& k) {
            k.ZeichneLoc(false);
            if (locEinfachZweiter(k)) {
                k.ZeichneWelt(true);
                k.ZeichneLoc(true);
            }
        } },
    { "ZeichneCQ", [](const TKarteAllBasis& k, int) { return k.czeichneCQ && !k.czeichneDL(); },
        [](TKarteAllBasis& k) { k.ZeichneCQ(); } },
    { "ZeichneITU", [](const TKarteAllBasis& k, int) { return k.czeichneITU && !k.czeichneDL(); },
        [](TKarteAllBasis& k) { k.ZeichneITU(); } },
    { "ZeichnePrefix",
        [](const TKarteAllBasis& k, int) {
            return k.czeichnePrefix && !k.keineInterpolation && !k.czeichneDL();
        },
        [](TKarteAllBasis& k) { k.ZeichnePrefix(); } },
    { "ZeichnePosition", [](const TKarteAllBasis& k, int) { return k.zeigeposition; },
        [](TKarteAllBasis& k) { k.ZeichnePosition(0); } },
    { "ZeichneLighthouse",
        [](const TKarteAllBasis& k, int) { return k.czeichneLighthouse && !k.czeichneDL(); },
        [](TKarteAllBasis& k) { k.ZeichneLighthouse(); } },
    { "ZeichneOrteWelt", [](const TKarteAllBasis& k, int) { return k.czeichneOrte && !k.czeichneDL(); },
        [](TKarteAllBasis& k) { k.ZeichneOrteWelt(); } },
    { "ZeichneOrteDL", [](const TKarteAllBasis& k, int) { return k.czeichneOrte && k.czeichneDL(); },
        [](TKarteAllBasis& k) { k.ZeichneOrteDL(); } },
};

// The modes centred on an entity or an IOTA group: never the Germany map, and the current
// entity outlined over the base map.
const KarteSchicht schichtenDXCC[] = {
    { "ZeichnePhysis", [](const TKarteAllBasis& k, int) { return k.czeichnePhysis; },
        [](TKarteAllBasis& k) { k.ZeichneGrundkarte(); } },
    { "ZeichneWelt", [](const TKarteAllBasis& k, int) { return !k.czeichnePhysis; },
        [](TKarteAllBasis& k) { k.ZeichneGrundkarte(); } },
    { "Interpolation", [](const TKarteAllBasis& k, int pass) { return pass == 1 && !k.moving; },
        [](TKarteAllBasis& k) { k.ZeichneInterpolation(); } },
    { "ZeichneWelt AktADIF",
        [](const TKarteAllBasis& k, int) { return k.eZeichenmodus == eKarteZeichneModusMitDXCCGrenze; },
        [](TKarteAllBasis& k) {
            const enumKarteZeichneModus alt = k.eZeichenmodus;
            k.eZeichenmodus = eKarteZeichneModusPolitischAktADIF;
            k.ZeichneWelt(false);
            k.eZeichenmodus = alt;
        } },
    { "ZeichneGrad", [](const TKarteAllBasis& k, int) { return k.czeichneGradnetz; },
        [](TKarteAllBasis& k) { k.ZeichneGrad(k.RandBitmap()); } },
    { "ZeichneLoc", [](const TKarteAllBasis& k, int) { return k.czeichneLocator || k.czeichneLocStat; },
        [](TKarteAllBasis& k) { k.ZeichneLoc(false); } },
    { "ZeichneCQ", [](const TKarteAllBasis& k, int) { return k.czeichneCQ && !k.czeichneDL(); },
        [](TKarteAllBasis& k) { k.ZeichneCQ(); } },
    { "ZeichneITU", [](const TKarteAllBasis& k, int) { return k.czeichneITU && !k.czeichneDL(); },
        [](TKarteAllBasis& k) { k.ZeichneITU(); } },
    // The position marker follows only when the region marker drew no ellipse round an entity.
    { "ZeichneLandabgrenzung", [](const TKarteAllBasis&, int) { return true; },
        [](TKarteAllBasis& k) {
            if ((k.ZeichneLandabgrenzung() & 0xFF) == 0 && k.zeigeposition)
                k.ZeichnePosition(0);
        } },
    { "ZeichneLighthouse", [](const TKarteAllBasis& k, int) { return k.czeichneLighthouse; },
        [](TKarteAllBasis& k) { k.ZeichneLighthouse(); } },
    { "ZeichneOrteWelt", [](const TKarteAllBasis& k, int) { return k.czeichneOrte && !k.czeichneDL(); },
        [](TKarteAllBasis& k) { k.ZeichneOrteWelt(); } },
};

} // namespace

void TKarteAllBasis::zeichnealle(bool druck, bool, bool)
{
    try {
        protokoll(
            QStringLiteral("TKarteAllBasis.Zeichnealle in (keineInterpolation:%1/stopzeichnen:%2/moving:%3)")
                .arg(jaNein(keineInterpolation), jaNein(stopzeichnen), jaNein(moving)));
        ToDates.GetTime(startzeith, startzeitm, startzeits, startzeitu);
        if (TimerResizeEnabled())
            moving = true;
        if (!stopzeichnen) {
            if (baktiv == 0)
                baktiv = 1;
            frame(druck);
        }
        protokoll(QStringLiteral("TKarteAllBasis.Zeichnealle out"));
    } catch (const std::exception&) {
        // The previous picture stays.
    }
}

void TKarteAllBasis::frame(bool druck)
{
    AbbruchZeichnen = false;
    aKarten = *ToSetups.getKarten();
    globfarbenindexphys = aKarten.FarbenIndexPhysBunt();
    globfarbenindexdl = aKarten.FarbenIndexDLBunt();
    globfarbenindexPOL = aKarten.FarbenIndexPolBunt();
    globfarbenphys_tca.fill(0);
    globfarbendl_tca.fill(0);
    globfarbenPOL_tca.fill(0);
    for (int i = 0; i < 200; ++i) {
        globfarbenphys_tca[size_t(i)] = aKarten.FarbenPhys_tca(i / 20 + 1, i % 20);
        if (i < 120) {
            globfarbendl_tca[size_t(i)] = aKarten.FarbenDL_tca(i / 20 + 1, i % 20);
            globfarbenPOL_tca[size_t(i)] = aKarten.FarbenPol_tca(i / 20 + 1, i % 20);
        }
    }
    if (KarteHooks::hooks().preZeichnealle)
        KarteHooks::hooks().preZeichnealle(this);
    if (!druck)
        ZeichnePrim(0, false);
    if (KarteHooks::hooks().hauptfensterUpdate)
        KarteHooks::hooks().hauptfensterUpdate();
    if (!moving && !keineInterpolation) {
        if (_karteimageA && _karteimageA->isVisible())
            _karteimageA->repaint();
        KarteDB().InitRest();
        ZeichnePrim(1, druck);
        if (!AbbruchZeichnen)
            ++m_volleZeichnungen;
        if (_karteimageA && _karteimageA->isVisible())
            _karteimageA->repaint();
        if (graylinetimer && graylinetimer->isActive() && !stopgrayline)
            zeichneGrayline(true);
    }
    if (KarteHooks::hooks().postZeichnealle)
        KarteHooks::hooks().postZeichnealle(this);
}

QImage TKarteAllBasis::BildMitAuflagen() const
{
    if (!_karteimageA || _karteimageA->bild().isNull())
        return {};
    const QWidget* owner = _karteimageA->parentWidget();
    // The border around the picture holds the degree grid's values: where it shows, the page
    // gets it too, with the map at its place inside it, as the screen does.
    const TpzInteraktivImage* rand = _karterandA.data();
    const bool mitRand = owner && rand && !rand->isHidden() && rand->parentWidget() == owner
        && !rand->bild().isNull() && rand->geometry().contains(_karteimageA->geometry());
    const QPoint ursprung = mitRand ? rand->pos() : _karteimageA->pos();
    QImage bild;
    if (mitRand) {
        bild = rand->bild().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QPainter p(&bild);
        p.drawImage(_karteimageA->pos() - ursprung, _karteimageA->bild());
    } else {
        bild = _karteimageA->bild().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    if (!owner)
        return bild;
    QPainter p(&bild);
    // In the owner's stacking order, so overlapping controls cover each other as on screen; the
    // window's own boxes over the map are no layer and stay off the picture.
    for (QObject* o : owner->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isHidden() || w == _karteimageA.data() || w == rand)
            continue;
        if (!qobject_cast<TFlagge*>(w) && !qobject_cast<TKartePrefixLabel*>(w)
            && !qobject_cast<TKarteFotoBild*>(w) && !qobject_cast<TKarteDXCCKreis*>(w))
            continue;
        w->render(&p, w->pos() - ursprung, QRegion(), QWidget::DrawChildren);
    }
    p.end();
    // The map is opaque: a page needs no transparency mask for it.
    return bild.convertToFormat(QImage::Format_RGB32);
}

bool TKarteAllBasis::ownerBereit() const
{
    const QWidget* o = GetOwner();
    if (!o)
        return mitTransferBitmap;
    return o->isVisible() && o->isEnabled() && o->window()->isVisible();
}

void TKarteAllBasis::ZeichnePrim(int pass, bool druck)
{
    Q_UNUSED(druck);
    if (baktiv == 2)
        return;
    QString t = QStringLiteral(" Start ") + LaufzeitText();
    auto aus
        = [this] { protokoll(QStringLiteral(" ZeichnePrim Out ") + LaufzeitText() + u' ' + AbbruchText()); };
    if (a.d_zoomfaktor == 0 || stopzeichnen || !ownerBereit()) {
        aus();
        return;
    }
    if (inzeichnealle) {
        t += QStringLiteral("0 inzeichnealle ");
        protokoll(QStringLiteral(" ZeichnePrim  ") + LaufzeitText() + t + u' ' + AbbruchText());
        aus();
        return;
    }
    inzeichnealle = true;
    struct Waechter
    {
        TKarteAllBasis* k;
        ~Waechter()
        {
            k->inzeichnealle = false;
            k->pinsel.reset();
            k->allbitmapa = QImage();
            k->temp32 = false;
        }
    } waechter { this };
    try {
        if (_karteimageA && _karteimageA->isHidden())
            _karteimageA->show();
        stopgrayline = true;
        t += QStringLiteral(" Lösche Flaggen,DXCC,Prefix ") + LaufzeitText();
        LoescheDXCCKreise();
        LoescheFlaggenMarker();
        LoescheKartenControls();
        if (!InitBitmaps(t)) {
            aus();
            return;
        }
        protokoll(QStringLiteral(" ZeichnePrim VorZeichnen ") + LaufzeitText() + t + u' ' + AbbruchText());
        t.clear();
        const bool dxccModus = eZeichenmodus == eKarteZeichneModusMitDXCCGrenze
            || eZeichenmodus == eKarteZeichneModusIOTARechteck;
        if (eZeichenmodus != eKarteZeichneModusPolitischAktADIF) {
            auto zeichne = [&](const auto& tabelle) {
                grundbildFrisch = false;
                for (const KarteSchicht& s : tabelle) {
                    if (AbbruchZeichnen)
                        break;
                    if (!s.bedingung(*this, pass))
                        continue;
                    s.zeichne(*this);
                    // Only the smoothing may follow the base map and use what is kept with it.
                    if (std::strcmp(s.name, "ZeichnePhysis") != 0 && std::strcmp(s.name, "ZeichneWelt") != 0)
                        grundbildFrisch = false;
                }
            };
            if (dxccModus)
                zeichne(schichtenDXCC);
            else
                zeichne(schichtenNormal);
        }
        protokoll(QStringLiteral(" ZeichnePrim NachZeichnen ") + LaufzeitText() + u' ' + AbbruchText());
        if (!AbbruchZeichnen)
            ZeichneMassstab();
        if (zeichneQSOs && pass == 1 && !moving)
            zeichneQSO(druck);
        if (zeichneDXCCs && pass == 1 && !moving && !AbbruchZeichnen)
            zeichneDXCC(druck);
        if (czeichneFlaggend && pass == 1 && !moving && !AbbruchZeichnen)
            ZeichneFlaggen();
        if (a.azimutal())
            ZeichnePosition(2);
        if (!AbbruchZeichnen)
            ZeichnePosition(1);
        protokoll(QStringLiteral(" ZeichnePrim NachPosition/Kugel ") + LaufzeitText() + u' ' + AbbruchText());
        if (!AbbruchZeichnen)
            Reinit(t);
        else
            pinsel.reset();
        if (pass == 1 && !moving)
            stopgrayline = false;
        zeigeZoom();
    } catch (const std::exception&) {
        // The pass ends; the previous picture stays.
    }
    aus();
}

bool TKarteAllBasis::InitBitmaps(QString& t)
{
    // The last frame's picture is drawn over again when nobody else holds it: a fresh one of
    // full-screen size costs more than the whole base map.
    QImage frei = std::move(tempbitmapA32);
    tempbitmapA32 = QImage();
    transferbitmap = QImage();
    pinsel.reset();
    allbitmapa = QImage();
    switch (aKarten.Schriftgroesse()) {
    case 1:
        FontSkal = 1.4f;
        break;
    case 2:
        FontSkal = 1.8f;
        break;
    case 3:
        FontSkal = 2.6f;
        break;
    default:
        FontSkal = 1.0f;
    }
    t += QStringLiteral(" Allbitmap erstellt ") + LaufzeitText();
    const TColor untergrund = GetUntergrundfarbe(czeichnePhysis, czeichnePolitisch, a.czeichneDL);

    // The grid's scale needs room on the rectangular maps and the globe.
    const bool skalaRaum = czeichneGradnetz && !a.azimutal();
    const int w0 = a.KarteImageRect.Width;
    TIRect r;
    r.Width = _KarteAllRect.Width - KarteRandLinks - KarteRandRechts;
    r.Height = _KarteAllRect.Height - KarteRandOben - KarteRandUnten;
    r.Left = KarteRandLinks;
    r.Top = KarteRandOben;
    if (skalaRaum) {
        r.Width = _KarteAllRect.Width - SkalEinfach(20, false);
        r.Height = _KarteAllRect.Height - SkalEinfach(15, false);
        r.Left += SkalEinfach(20, false);
        r.Top += SkalEinfach(15, false);
    }
    a.KarteImageRect = r;
    // The map keeps its scale relative to the image width when the image is resized.
    if (w0 > 0 && r.Width > 0)
        a.d_zoomfaktor = a.d_zoomfaktor * r.Width / w0;
    int w, h;
    GetKarteImageWidthHeight(w, h);
    if (w < 0 || h < 0)
        return false;

    int x = _KarteAllRect.Left + KarteRandLinks, y = _KarteAllRect.Top + KarteRandOben;
    int rx = _KarteAllRect.Left, ry = _KarteAllRect.Top;
    if (skalaRaum) {
        y += SkalEinfach(10, false) + SkalEinfach(5, false);
        x += SkalEinfach(20, false);
    }
    int dx, dy;
    BildVerschiebung(w, h, dx, dy);
    x += dx;
    rx += dx;
    y += dy;
    ry += dy;
    if (_karteimageA)
        _karteimageA->setGeometry(x, y, w, h);
    t += QStringLiteral(" KiA setbounds ") + LaufzeitText();
    const QSize groesse(std::max(w, 1), std::max(h, 1));
    if (frei.size() == groesse && frei.isDetached())
        allbitmapa = std::move(frei);
    else
        allbitmapa = QImage(groesse, QImage::Format_ARGB32_Premultiplied);
    pinsel = std::make_unique<TKartePinsel>(allbitmapa);

    TColor kugelfarbe = untergrund;
    TColor rundum = untergrund;
    if (!a.rechteckig()) {
        rundum = aKarten.FarbeHintergrundGlobusDa() == 1
            ? aKarten.FarbeHintergrundGlobus_gc()
            : TColors::fromQColor(QApplication::palette().color(QPalette::Window));
    }
    m_untergrund = untergrund;
    m_rundum = rundum;
    pinsel->BrushColor(rundum);
    pinsel->FillRect(0, 0, allbitmapa.width(), allbitmapa.height());
    t += QStringLiteral(" Allbitmap clear ") + LaufzeitText();
    if (a.globus()) {
        auto laenge = [](double f) {
            if (f < 0)
                f += 1;
            if (f > 1)
                f -= 1;
            return SkalarLaenge(f);
        };
        int l, o, rr, u, dummy;
        longlat2xiyi(float(laenge(a.d_globusxmitte - 0.25)), 0, l, dummy);
        longlat2xiyi(float(laenge(a.d_globusxmitte + 0.25)), 0, rr, dummy);
        longlat2xiyi(0, -89.99f, dummy, o);
        longlat2xiyi(0, 89.99f, dummy, u);
        pinsel->PenColor(kugelfarbe);
        pinsel->PenWidth(1);
        pinsel->BrushColor(kugelfarbe);
        pinsel->Ellipse(std::min(l, rr), std::min(o, u), std::max(l, rr), std::max(o, u));
        t += QStringLiteral(" Kreis ") + LaufzeitText();
    } else if (a.azimutal() && UntergrundMuster == ePaintPNone) {
        float wz, hz;
        GetWidthHeightAktzoom(wz, hz);
        const double d = r.Width < r.Height ? wz : hz;
        const double radius = 20037.608873754158 * d / 40075.217747508315;
        const double cx = wz / 2.0 - a.i_zoomoffsetx, cy = hz / 2.0 - a.i_zoomoffsety;
        pinsel->PenColor(kugelfarbe);
        pinsel->BrushColor(kugelfarbe);
        pinsel->Ellipse(int(Round(cx - radius)), int(Round(cy - radius)), int(Round(cx + radius)),
            int(Round(cy + radius)));
        t += QStringLiteral(" Kreis ") + LaufzeitText();
    }

    const TColor randfarbe
        = (KarteRandLinks + KarteRandOben + KarteRandRechts + KarteRandUnten == 4 && !czeichneGradnetz)
        ? karterandcolor_tc
        : 12803865;
    const int rb
        = skalaRaum ? w + KarteRandLinks + KarteRandRechts + 21 : w + KarteRandLinks + KarteRandRechts;
    const int rh = skalaRaum ? h + KarteRandOben + KarteRandUnten + 15 : h + KarteRandOben + KarteRandUnten;
    // Only the border widget ever shows the border picture: without one it is not made, and
    // what would be drawn on it is left out.
    if (_karterandA) {
        randbitmap = QImage(std::max(rb, 1), std::max(rh, 1), QImage::Format_ARGB32_Premultiplied);
        randbitmap.fill(TColors::toQColor(randfarbe));
        _karterandA->setGeometry(rx, ry, randbitmap.width(), randbitmap.height());
    } else {
        randbitmap = QImage();
    }
    t += QStringLiteral(" Randbitmap init ") + LaufzeitText();
    protokoll(QStringLiteral(" InitBitmaps out ") + LaufzeitText() + t + u' ' + AbbruchText());
    return true;
}

void TKarteAllBasis::Reinit(QString& t)
{
    if (_karterandA && !AbbruchZeichnen)
        _karterandA->setBild(randbitmap);
    randbitmap = QImage();
    t += QStringLiteral(" Randbitmap->KarteRand ") + LaufzeitText();
    pinsel.reset();
    if (!allbitmapa.isNull()) {
        if (AbbruchZeichnen) {
            allbitmapa = QImage();
            return;
        }
        if (_karteimageA)
            _karteimageA->setBild(allbitmapa);
        tempbitmapA32 = allbitmapa;
        tempbitmapneu = true;
        if (mitTransferBitmap)
            transferbitmap = allbitmapa;
        allbitmapa = QImage();
    }
    if (_karteimageA)
        _karteimageA->show();
    if (_karterandA) {
        _karterandA->show();
        _karterandA->lower();
    }
    protokoll(QStringLiteral(" Reinit out ") + LaufzeitText() + t + QStringLiteral(" (A+,R+)") + u' '
        + AbbruchText());
}
