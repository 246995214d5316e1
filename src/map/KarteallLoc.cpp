// The locator layer: field, square and subsquare lines, the locators written into the cells,
// and the worked and confirmed squares of the locator display. On the azimuthal map the layer
// draws the distance rings instead.
#include "base/ToSetups.h"
#include "db/TdbLocAnzeige.h"
#include "map/KarteHooks.h"
#include "map/TKarteAllBasis.h"
#include "map/TKarteLocNetz.h"
#include "map/TKartePinsel.h"
#include "map/TKarteText.h"
#include "map/TpzInteraktivImage.h"
#include "platform/DelphiMath.h"

#include <exception>
#include <memory>

using DelphiMath::Round;

namespace {

bool kartenfenster(const QWidget* w)
{
    return KarteHooks::hooks().istKartenfenster && KarteHooks::hooks().istKartenfenster(w);
}

} // namespace

TColor TKarteAllBasis::LocAnzeigeFarbe(bool bestaetigt) const
{
    if (bestaetigt) {
        const TColor c = ToSetups.FarbeStatBestaetigt_gc();
        return c == 255 ? aKarten.FarbeLocBestaetigt_gc() - 1 : c;
    }
    const TColor c = ToSetups.FarbeStatEmpfang_gc();
    return c == 0x8000 ? aKarten.FarbeLocGearbeitet_gc() + 1 : c;
}

void TKarteAllBasis::LocGroesse(int& ow, int& oh) const
{
    if (const QWidget* o = GetOwner()) {
        ow = o->width();
        oh = o->height();
    } else {
        ow = TransferWidth;
        oh = TransferHeight;
    }
}

void TKarteAllBasis::ZeichneLoc(bool zweiterDurchgang)
{
    QString t = QStringLiteral(" Start ") + LaufzeitText();
    auto aus
        = [&] { protokoll(QStringLiteral(" ZeichneLoc Out ") + LaufzeitText() + t + u' ' + AbbruchText()); };
    const double f = SkalEinfach(100, true) > 100 ? SkalEinfach(100, true) / 100.0 : 1.0;
    const double u = f * FontSkal;
    const double z = a.d_zoomfaktor;
    if (a.globus() || (z < 0.01 * u && !a.azimutal()) || !pinsel) {
        aus();
        return;
    }
    try {
        TKartePinsel& p = *pinsel;
        const bool mv = kartenfenster(OwnerForm_alt);
        TColor farbe = PalettenFarbe(globfarbenPOL_tca, globfarbenindexPOL, 13);
        if (!czeichnePhysis && !czeichnePolitisch && ToSetups.GetKarteFarbeNeutral_Festland() != 0 && mv)
            farbe = ToSetups.GetKarteFarbeNeutral_Loc();
        p.PenColor(farbe);
        p.PenStyle(Qt::SolidLine);
        const bool fett = ToSetups.getKarten()->Locatorfett() && mv;
        p.PenWidth(fett ? 2 : 1);
        auto linien = [&](double n, int breite) {
            LocLinien(n, fett ? breite * 2 : breite);
            t += QStringLiteral(" Loclinien%1 ").arg(n) + LaufzeitText();
        };
        auto text = [&](double n) {
            LocText(n, u, fett ? 1.4 : 1.0);
            t += QStringLiteral(" Loctext ") + LaufzeitText();
        };
        auto anzeige = [&](double n) {
            if (!zweiterDurchgang)
                LocAnzeige(n);
            t += QStringLiteral(" Locanzeige ") + LaufzeitText();
        };
        if (a.czeichneDL) {
            if (czeichneLocStat)
                anzeige(24);
            const int w = z > 0.17 * u ? 2 : 1;
            linien(1, w);
            if (z > 0.17 * u)
                linien(24, 1);
            text(z < 0.3 * u ? 1 : 24);
        } else if (a.azimutal()) {
            ZeichneEntfernungslinien(z > 0.7 * u ? 8 : z > 0.4 * u ? 4 : z > 0.1 * u ? 2 : 1, t);
        } else {
            if (czeichneLocStat) {
                if (z < 0.3 * u)
                    text(1);
                anzeige(10);
            }
            int w = 1;
            if (z > 0.12 * u)
                w = 2;
            if (z > 0.45 * u)
                w = 3;
            if (czeichneLocEinfach_GroesstFelderMitGrossfeldGitter)
                w = 2;
            linien(1, w);
            if (z > 0.12 * u
                || (czeichneLocEinfach_NurGrossFelderFett
                    && !czeichneLocEinfach_GroesstFelderMitGrossfeldGitter))
                linien(10, 1);
            const bool grossFelder
                = czeichneLocEinfach_NurGrossFelderFett || czeichneLocEinfach_NurGrossFelderDuenn;
            if (z >= 0.3 * u || (z > 0.15 * u && z < 0.3 * u && grossFelder)) {
                text(10);
            } else if (!czeichneLocStat) {
                int ow, oh;
                LocGroesse(ow, oh);
                text(czeichneLocEinfach_NurGroesstFelder && ow < SkalEinfach(370, false) ? 0.5 : 1);
            } else if (z > 0.12 * u) {
                text(10);
            }
        }
    } catch (const std::exception&) {
        // The frame goes on without the rest of the layer.
    }
    aus();
}

void TKarteAllBasis::LocLinien(double n, int breite)
{
    TKartePinsel& p = *pinsel;
    p.PenWidth(breite);
    int ow, oh;
    LocGroesse(ow, oh);
    const TKarteLocNetz netz { a.czeichneDL, n };
    const int m = netz.anzahl();
    for (int r = 1; r <= m; ++r) {
        const int y = netz.zeileY(a, r);
        if (y > 0 && y < oh)
            p.Linie(0, y, ow, y);
    }
    for (int c = 1; c <= m; c += a.czeichneDL ? 2 : 1) {
        const int x = netz.spalteX(a, c);
        if (x > 0 && x < ow)
            p.Linie(x, 0, x, oh);
    }
}

void TKarteAllBasis::LocText(double n, double u, double e)
{
    if (n == 0)
        return;
    TKartePinsel& p = *pinsel;
    const double z = a.d_zoomfaktor;
    const bool dl = a.czeichneDL;
    int ow, oh;
    LocGroesse(ow, oh);
    const TKarteLocNetz netz { dl, n };
    const int m = netz.anzahl();
    const int zb = int(Round(netz.spaltenSchritt() * z)), zh = int(Round(netz.zeilenSchritt() * z));
    const bool grossFelder = czeichneLocEinfach_NurGrossFelderFett || czeichneLocEinfach_NurGrossFelderDuenn;
    const bool nurRand = !dl && !grossFelder
        && ((z > 0.15 * u && z < 0.5 * u) || (z > 0.12 * u && z < 0.3 * u && czeichneLocStat && n == 10));
    const TColor stift = p.penColor();
    for (int r = 1; r <= m; ++r) {
        const int cy = netz.zeileY(a, r);
        if (cy >= oh || cy + zh < 0)
            continue;
        for (int c = 1; c <= m; c += dl ? 2 : 1) {
            const int cx = netz.spalteX(a, c);
            if (cx >= ow || cx + 2 * zb < 0)
                continue;
            const QString loc = netz.loc(c, r);
            if (loc.size() < 6)
                continue;
            if (nurRand && !(loc[2] == u'0' || loc[2] == u'9' || loc[3] == u'0' || loc[3] == u'9'))
                continue;
            if (dl && z > 0.15 * u && loc[4] != u'A' && !(loc[4] == u'X' || loc[5] == u'A' || loc[5] == u'X'))
                continue;
            const LocBeschriftung b = LocZellenText(loc, n, z, u, e, dl, czeichneLocStat);
            TColor farbe = stift;
            int x = cx + 2, y = cy;
            QFont f = TKarteText::Schrift(
                b.schrift.isEmpty() ? DefFontName : b.schrift, int(Round(u * b.groesse)), locfett);
            if (b.zentriert) {
                farbe = 0x999999;
                x = cx + (zb - TKarteText::Breite(f, b.text)) / 2 + 1;
                y = cy + (zh - TKarteText::Hoehe(f)) / 2;
            }
            if (x >= 1 && y >= 1 && x < ow && y < oh)
                TKarteText::Schreibe(p.painter(), f, farbe, x + 2, y + 2, b.text);
        }
    }
}

TKarteAllBasis::LocBeschriftung TKarteAllBasis::LocZellenText(
    const QString& loc, double n, double z, double u, double e, bool dl, bool locStat)
{
    LocBeschriftung b;
    b.schrift = QStringLiteral("Arial");
    b.groesse = int(Round(8 * e));
    if (dl && z > 0.15 * u) {
        b.text = loc[4] == u'A' ? loc.left(6) : loc.mid(4, 2);
    } else if (dl || z > 0.15 * u) {
        b.text = loc.left(4);
        if (z < 0.25 * u)
            b.groesse = 7;
    } else if (!dl && locStat && n == 10 && z > 0.12 * u) {
        b.text = loc.mid(2, 2);
        b.schrift.clear();
        b.groesse = z > 0.19 * u ? int(Round(8 * e)) : 7;
    } else {
        b.text = loc.left(2);
        if (locStat && z > 0.12 * u) {
            b.schrift.clear();
            b.groesse = int(Round(32 * e));
            b.zentriert = true;
        }
    }
    return b;
}

void TKarteAllBasis::LocAnzeige(double n)
{
    if (n == 0)
        return;
    const bool einfach = czeichneLocEinfach_NurGroesstFelder || czeichneLocEinfach_NurGrossFelderFett
        || czeichneLocEinfach_GroesstFelderMitGrossfeldGitter;
    if (!czeichneLocStat && !einfach)
        return;
    TKartePinsel& p = *pinsel;
    auto db = std::make_unique<TdbLocAnzeige>(eLocAnzeige, eTreiberSQLite);
    const bool tabelleVoll = db->Zaehle(QString(), QString()) > 0;
    const TColor altFarbe = p.penColor();
    const int altBreite = p.penWidth();
    const bool umranden = aKarten.LocNurUmranden();
    p.PenWidth(2);
    p.BrushClear(umranden);
    int ow, oh;
    LocGroesse(ow, oh);
    const TKarteLocNetz netz { a.czeichneDL, n };
    const int m = netz.anzahl();
    const int zb = netz.zellenBreite(a), zh = netz.zellenHoehe(a);
    const int sb = int(Round(netz.spaltenSchritt() * a.d_zoomfaktor));
    const bool listeQuelle = czeichneLocStat && !einfach && !czeichneLocEinfach_NurGrossFelderDuenn;
    for (int r = 1; r <= m && !AbbruchZeichnen; ++r) {
        const int y = netz.zeileY(a, r);
        if (y <= -zh || y >= oh)
            continue;
        for (int c = 1; c <= m; c += a.czeichneDL ? 2 : 1) {
            const int x = netz.spalteX(a, c);
            if (x <= -sb || x >= ow)
                continue;
            QString loc = netz.loc(c, r);
            if (!a.czeichneDL && czeichneLocStat)
                loc.truncate(4);
            if (czeichneLocEinfach_NurGroesstFelder)
                loc.truncate(2);
            if (czeichneLocEinfach_GroesstFelderMitGrossfeldGitter || czeichneLocEinfach_NurGrossFelderFett)
                loc.truncate(4);
            TColor farbe;
            if (!listeQuelle) {
                if (!tabelleVoll || !LocSichtbar(loc) || !db->SearchLoc(loc, eDBLimit1, eDBSearchCheckedAlle)
                    || db->Loc().left(loc.size()).compare(loc, Qt::CaseInsensitive) != 0)
                    continue;
                farbe = einfach ? db->Farbe() : LocAnzeigeFarbe(db->bestaetigt());
            } else if (const TKarteLocMarke* marke = tsLocAnzeige.finde({ loc })) {
                farbe = LocAnzeigeFarbe(marke->bestaetigt);
            } else {
                continue;
            }
            const int rechts = x + zb, unten = y + zh;
            if (unten - y > 4 && umranden) {
                p.PenColor(farbe);
                p.BrushClear(true);
                rechteckRahmen(x + 2, y + 2, rechts, unten);
            } else {
                p.BrushClear(false);
                p.BrushColor(farbe);
                p.FillRect(x, y, rechts, unten);
            }
        }
    }
    p.PenWidth(altBreite);
    p.PenColor(altFarbe);
    p.BrushClear(false);
}

void TKarteAllBasis::rechteckRahmen(int l, int t, int r, int b)
{
    // The classic rectangle: a pen of width w inside (l, t) .. (r, b), brush clear.
    QPainter& m = pinsel->painter();
    const int w = std::max(pinsel->penWidth(), 1);
    m.save();
    m.setRenderHint(QPainter::Antialiasing, false);
    m.setPen(Qt::NoPen);
    m.setBrush(TColors::toQColor(pinsel->penColor()));
    m.drawRect(l, t, r - l, w);
    m.drawRect(l, b - w, r - l, w);
    m.drawRect(l, t, w, b - t);
    m.drawRect(r - w, t, w, b - t);
    m.restore();
}

void TKarteAllBasis::ZeichneLocFeld(const QString& aloc, bool voll, TColor LocFarbe_tc)
{
    if (!_karteimageA || aloc.isEmpty())
        return;
    QImage bild = _karteimageA->bild();
    if (bild.isNull())
        return;
    const bool dl = a.czeichneDL;
    double n = 1;
    if (aloc.size() != 2)
        n = dl ? (aloc.size() == 4 ? 1 : 10) : (aloc.size() == 4 ? 10 : 24);
    {
        TKartePinsel p(bild);
        const TKarteLocNetz netz { dl, n };
        const int m = netz.anzahl();
        const int zb = netz.zellenBreite(a), zh = netz.zellenHoehe(a);
        const QString ziel = aloc.toUpper();
        for (int r = 1; r <= m; ++r) {
            const int y = netz.zeileY(a, r);
            if (y + zh < 0 || y > bild.height())
                continue;
            for (int c = 1; c <= m; c += dl ? 2 : 1) {
                const int x = netz.spalteX(a, c);
                if (x + zb < 0 || x > bild.width())
                    continue;
                if (netz.loc(c, r).left(ziel.size()) != ziel)
                    continue;
                p.BrushColor(LocFarbe_tc);
                if (zh < 5 || voll) {
                    p.FillRect(x, y, x + zb, y + zh);
                } else {
                    const int b = dl && n == 1 ? 3 : 2;
                    QPainter& mm = p.painter();
                    mm.setPen(Qt::NoPen);
                    mm.setBrush(TColors::toQColor(LocFarbe_tc));
                    const int l = x + 2, o = y + 2, rr = x + zb, u = y + zh;
                    mm.drawRect(l, o, rr - l, b);
                    mm.drawRect(l, u - b, rr - l, b);
                    mm.drawRect(l, o, b, u - o);
                    mm.drawRect(rr - b, o, b, u - o);
                }
            }
        }
    }
    _karteimageA->setBild(bild);
}
