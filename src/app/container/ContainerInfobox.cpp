// The pictures of the information boxes: preparing box and text picture, the frame with title
// bar and close mark, and the text builders of the country and call boxes and of places, IOTA
// groups, lighthouses and locators.
#include "app/container/TMV4ContainerFkt.h"
#include "base/GlobaleHelfer.h"
#include "base/ToSetups.h"
#include "platform/FontSubstitution.h"
#include "radio/TToPrefix.h"
#include "radio/TdbPrefix.h"
#include "radio/ToLocator.h"
#include "refdata/TdbIOTA.h"
#include "refdata/TdbOrteBase.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {

constexpr TColor Koerper = 0xFCFCFC;
constexpr TColor Weiss = 0xFFFFFF;
constexpr TColor Silber = 0xC0C0C0;
constexpr TColor LinkFarbeAFU = 0xFF0014;
constexpr TColor LinkFarbeKlub = 0xFF000A;
// 96 dpi, so that point sizes measure the same on the picture as on the screen.
constexpr int PunkteJeMeter96 = 3780;

QImage neuesBild(int w, int h, TColor farbe)
{
    QImage b(std::max(w, 1), std::max(h, 1), QImage::Format_ARGB32);
    b.setDotsPerMeterX(PunkteJeMeter96);
    b.setDotsPerMeterY(PunkteJeMeter96);
    b.fill(TColors::toQColor(farbe));
    return b;
}

QString fuenf()
{
    return QStringLiteral("     ");
}

} // namespace

int TMV4ContainerFkt::ibSkal(int i, QWidget*, bool) const
{
    // Qt works in logical pixels at 96 dpi: the design values apply unchanged.
    return i;
}

void TMV4ContainerFkt::infoinitBitmaps(TInfoBild& tb, TInfoBild& tbtext, QWidget* SkalForm, int tbwidth,
    int panelkarteuntergrundwidth, int fontsize, int mindestBreite)
{
    int breite = ibSkal(tbwidth, SkalForm, false);
    if (panelkarteuntergrundwidth < 800)
        breite = tbwidth * 2 / 3;
    breite = std::max(breite, mindestBreite);
    tb.bild = neuesBild(breite, 1, Koerper);
    tb.links = {};
    tbtext.bild = neuesBild(breite - ibSkal(30, SkalForm, false), ibSkal(1000, SkalForm, false), Koerper);
    tbtext.links = {};
    tb.texte.clear();
    tbtext.texte.clear();
    tb.rechts = tbtext.rechts = 0;
    tbtext.schrift = panelkarteuntergrundwidth < 800
        ? FontSubstitution::font(QStringLiteral("MS Sans Serif"), ibSkal(8, SkalForm, false))
        : FontSubstitution::font(QStringLiteral("Arial"), ibSkal(fontsize, SkalForm, true));
    tbtext.pinsel = Koerper;
    tbtext.schriftfarbe = 0;
}

double TMV4ContainerFkt::GetZHeight(
    const TInfoBild& tbtext, int panelkarteuntergrundwidth, QWidget* SkalForm) const
{
    QFont f = tbtext.schrift;
    f.setBold(false);
    double h = QFontMetrics(f, &tbtext.bild).height();
    if (panelkarteuntergrundwidth >= 800)
        h += ibSkal(2, SkalForm, false);
    return h;
}

void TMV4ContainerFkt::liTextout(
    TInfoBild& tc, float x, float y, const QString& s, TColor gc, QFont::Weight gewicht, bool unterstrichen)
{
    if (s.isEmpty())
        return;
    tc.texte << s;
    QFont f = tc.schrift;
    f.setWeight(gewicht);
    f.setUnderline(unterstrichen);
    QPainter p(&tc.bild);
    p.setFont(f);
    const QFontMetrics fm(f, &tc.bild);
    const QRect r(int(x), int(y), fm.horizontalAdvance(s), fm.height());
    // The text is written on its own background, as the canvas writes it.
    p.fillRect(r, TColors::toQColor(tc.pinsel));
    p.setPen(TColors::toQColor(gc));
    p.drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, s);
    tc.rechts = std::max(tc.rechts, r.left() + r.width());
}

int TMV4ContainerFkt::InfoBreiteFuer(const TInfoBild& tb, const TInfoBild& tbtext, int kartenBreite)
{
    const int breite = tb.bild.width();
    if (tbtext.rechts <= tbtext.bild.width())
        return breite;
    // The text area keeps its margin to the box's edges as the box grows.
    int noetig = tbtext.rechts + (breite - tbtext.bild.width());
    if (kartenBreite > 0)
        noetig = std::min(noetig, kartenBreite - 20);
    return std::max(breite, noetig);
}

float TMV4ContainerFkt::liTextWidth(const TInfoBild& tc, const QString& s)
{
    return float(QFontMetrics(tc.schrift, &tc.bild).horizontalAdvance(s));
}

void TMV4ContainerFkt::infozeichneBitmap(TInfoBild& tb, TInfoBild& tbtext, const QString& acaption,
    double anz, QWidget* SkalForm, int panelkarteuntergrundwidth, TColor uebcolor)
{
    if (InfoAbbruch)
        return;
    const double a = GetZHeight(tbtext, panelkarteuntergrundwidth, SkalForm);
    const int w = tb.bild.width();
    const int h = int((anz + 4) * a);
    tb.bild = neuesBild(w, h, Silber);
    const auto s = [&](int n) { return ibSkal(n, SkalForm, false); };
    const QColor titel = TColors::toQColor(uebcolor);
    {
        QPainter p(&tb.bild);
        // The body inside the rounded frame, and the title bar as the part of it above the line.
        QPainterPath rahmen;
        rahmen.addRoundedRect(QRectF(1, 1, w - 1, h - 1), s(10), s(10));
        p.fillPath(rahmen, TColors::toQColor(Koerper));
        p.save();
        p.setClipPath(rahmen);
        p.fillRect(QRect(0, 0, w, s(30)), titel);
        p.restore();
        p.setPen(QPen(titel, s(2)));
        p.setBrush(Qt::NoBrush);
        p.drawPath(rahmen);
        p.drawLine(0, s(30), w, s(30));

        QFont f = tbtext.schrift;
        f.setBold(true);
        f.setPointSize(ibSkal(12, SkalForm, true));
        p.setFont(f);
        const QFontMetrics fm(f, &tb.bild);
        const QString caption = Uebersetze(acaption);
        p.setPen(TColors::toQColor(Koerper));
        p.drawText(QPoint(w / 2 - fm.horizontalAdvance(caption) / 2, s(6) + fm.ascent()), caption);

        p.setPen(QPen(TColors::toQColor(Koerper), s(2)));
        p.drawRect(QRect(QPoint(w - s(21), s(8)), QPoint(w - s(5), s(24))));
        p.drawLine(w - s(21), s(8), w - s(6), s(23));
        p.drawLine(w - s(22), s(23), w - s(6), s(7));

        const int texthoehe = int(anz * a);
        if (texthoehe > 0)
            p.drawImage(QPoint(s(15), int(3 * a)), tbtext.bild, QRect(0, 0, tbtext.bild.width(), texthoehe));
    }
    // The title colour stays in the title bar only.
    const QRgb titelRgb = titel.rgb();
    const QRgb koerperRgb = TColors::toQColor(Koerper).rgb();
    for (int y = s(31); y < h; ++y) {
        auto* zeile = reinterpret_cast<QRgb*>(tb.bild.scanLine(y));
        for (int x = 0; x < w; ++x)
            if ((zeile[x] | 0xFF000000u) == (titelRgb | 0xFF000000u))
                zeile[x] = koerperRgb;
    }
    const QRect kopiert(s(15), int(3 * a), tbtext.bild.width(), int(anz * a));
    for (size_t i = 0; i < tb.links.size(); ++i)
        tb.links[i] = tbtext.links[i].isNull()
            ? QRect()
            : tbtext.links[i].translated(s(15), int(3 * a)).intersected(kopiert);
}

QRect TMV4ContainerFkt::zweiZeilen(
    TInfoBild& tbtext, const QString& t, int k, double& n, double a, TColor farbe, bool unterstrichen)
{
    const float grenze = liBitmapWidth(tbtext) - 20;
    int genommen = std::min<int>(k, int(t.size()));
    while (genommen < t.size() && liTextWidth(tbtext, t.left(genommen)) < grenze)
        ++genommen;
    QRect r;
    const auto zeile = [&](const QString& z) {
        liTextout(tbtext, 0, float(n * a), z, farbe, QFont::Normal, unterstrichen);
        r |= QRect(0, int(n * a), int(liTextWidth(tbtext, z)), int(a));
        n += 1;
    };
    zeile(t.left(genommen));
    if (genommen < t.size())
        zeile(t.mid(genommen));
    return r;
}

void TMV4ContainerFkt::ErstelleTextbitmapPrefix(
    TInfoBild& tbtext, const Tlip_Array& li, double& anz, int panelkartewidth, QWidget* SkalForm)
{
    if (InfoAbbruch)
        return;
    const double a = GetZHeight(tbtext, panelkartewidth, SkalForm);
    double n = 0;
    TColor c = 0;
    const auto zeile = [&](const QString& s, QFont::Weight g = QFont::Normal, bool u = false, float x = 0) {
        liTextout(tbtext, x, float(n * a), s, c, g, u);
    };
    if (!li[2].isEmpty())
        zeile(li[2], QFont::Bold);
    n += 1.6;
    const QString kont = Uebersetze(QStringLiteral("Kont.")) + QStringLiteral(": ") + li[3];
    const QString cq = Uebersetze(QStringLiteral("CQ")) + QStringLiteral(": ") + li[0];
    if (!li[3].isEmpty())
        zeile(kont);
    if (!li[0].isEmpty())
        zeile(cq, QFont::Normal, false, float(int(liTextWidth(tbtext, kont + fuenf()))));
    if (!li[1].isEmpty())
        zeile(Uebersetze(QStringLiteral("ITU")) + QStringLiteral(": ") + li[1], QFont::Normal, false,
            float(int(liTextWidth(tbtext, kont + fuenf() + cq + fuenf()))));
    n += 1.6;
    zeile(Uebersetze(QStringLiteral("administrativ")) + u':', QFont::Bold, true);
    n += 1;
    const std::pair<const char*, int> verwaltung[]
        = { { "Hauptstadt", 4 }, { "Einwohner", 5 }, { "Sprachen", 6 } };
    for (const auto& [wort, i] : verwaltung)
        if (!li[size_t(i)].isEmpty()) {
            zeile(Uebersetze(QString::fromLatin1(wort)) + QStringLiteral(": ") + li[size_t(i)]);
            n += 1;
        }
    if (!li[8].isEmpty()) {
        zeile(li[8]);
        n += 1;
    }
    if (!li[7].isEmpty())
        zweiZeilen(tbtext, li[7], 10, n, a, c, false);
    if (!li[15].isEmpty()) {
        if (li[15].contains(QStringLiteral("http"))) {
            tbtext.pinsel -= 1;
            tbtext.links[0] = zweiZeilen(tbtext, li[15], 0, n, a, LinkFarbeAFU, true);
            tbtext.pinsel += 1;
            c = 0x000014;
        } else {
            zweiZeilen(tbtext, li[15], 0, n, a, c, false);
        }
    }
    n += 0.6;
    zeile(Uebersetze(QStringLiteral("Amateurfunk")) + u':', QFont::Bold, true);
    n += 1;
    if (!li[9].isEmpty() || !li[10].isEmpty() || !li[11].isEmpty()) {
        zeile(Uebersetze(QStringLiteral("Klubstn")) + QStringLiteral(": ") + li[9] + fuenf()
            + Uebersetze(QStringLiteral("Einzelstn")) + QStringLiteral(": ") + li[10] + fuenf()
            + Uebersetze(QStringLiteral("OPs:")) + u' ' + li[11]);
        n += 1;
    }
    if (!li[13].isEmpty())
        zweiZeilen(tbtext, li[13], 0, n, a, c, false);
    if (!li[14].isEmpty()) {
        tbtext.pinsel += 1;
        tbtext.links[1] = zweiZeilen(tbtext, li[14], 0, n, a, LinkFarbeKlub, true);
        tbtext.pinsel -= 1;
        c = 0;
    }
    tbtext.schriftfarbe = c;
    anz = n;
}

void TMV4ContainerFkt::ErstelleTextbitmapCallSuchePrim(
    TInfoBild& tbtext, const Tlic_Array& liC, int& anz, int panelkartewidth, QWidget* SkalForm)
{
    if (InfoAbbruch)
        return;
    const double a = GetZHeight(tbtext, panelkartewidth, SkalForm);
    int n = 0;
    const auto zeile = [&](const QString& s, QFont::Weight g = QFont::Normal, bool u = false, float x = 0) {
        liTextout(tbtext, x, float(n * a), s, 0, g, u);
    };
    const auto wort = [](const char* w) { return Uebersetze(QString::fromLatin1(w)); };
    zeile(liC[0], QFont::Bold);
    n = 2;
    if (!liC[13].isEmpty()) {
        zeile(wort("Name") + QStringLiteral(": ") + liC[13]);
        ++n;
    }
    if (!liC[1].isEmpty()) {
        zeile(wort("Adresse") + u':', QFont::Bold, true);
        ++n;
        const qsizetype komma = liC[1].indexOf(u',');
        if (komma >= 0) {
            zeile(liC[1].left(komma + 1));
            ++n;
            zeile(liC[1].mid(komma + 1));
        } else {
            zeile(liC[1]);
        }
        ++n;
        if (!liC[4].isEmpty()) {
            zeile(liC[4]);
            ++n;
        }
        if (!liC[5].isEmpty()) {
            zeile(liC[5]);
            ++n;
        }
        ++n;
    }
    if (!liC[11].isEmpty()) {
        zeile(wort("Locator") + QStringLiteral(": ") + liC[11]);
        ++n;
        zeile(wort("Entfernung") + QStringLiteral(": ") + liC[14]);
        ++n;
        zeile(wort("Beam") + QStringLiteral(": ") + liC[15]);
        ++n;
    }
    zeile(wort("DXCC:"), QFont::Bold, true);
    ++n;
    if (!liC[6].isEmpty()) {
        zeile(wort("DXCC") + QStringLiteral(": ") + liC[6]);
        ++n;
    }
    if (!liC[9].isEmpty()) {
        zeile(liC[9]);
        ++n;
    }
    if (!liC[10].isEmpty()) {
        const QString kont = wort("Kont.") + QStringLiteral(": ") + liC[10];
        const QString cq = QStringLiteral("CQ: ") + liC[7];
        zeile(kont);
        if (!liC[7].isEmpty())
            zeile(cq, QFont::Normal, false, float(int(liTextWidth(tbtext, kont + fuenf()))));
        if (!liC[8].isEmpty())
            zeile(QStringLiteral("ITU: ") + liC[8], QFont::Normal, false,
                float(int(liTextWidth(tbtext, kont + fuenf() + cq + fuenf()))));
        ++n;
    }
    if (!liC[17].isEmpty()) {
        zeile(wort("Hauptstadt") + QStringLiteral(": ") + liC[17]);
        ++n;
    }
    if (!liC[18].isEmpty()) {
        zeile(wort("Sprachen") + QStringLiteral(": ") + liC[18]);
        ++n;
    }
    ++n;
    anz = n;
}

QString TMV4ContainerFkt::GradString(double d, bool longlat)
{
    const QString zahl = QString::number(std::fabs(d), 'f', 2).replace(u'.', u',');
    const QString buchstabe = longlat ? (d < 0 ? QStringLiteral("S") : QStringLiteral("N"))
                                      : (d < 0 ? QStringLiteral("W") : QStringLiteral("O"));
    return zahl + u' ' + Uebersetze(buchstabe);
}

void TMV4ContainerFkt::koordinatenZeilen(TInfoBild& tbtext, double lon, double lat, double& anz, double a)
{
    liTextout(tbtext, 0, float(anz * a),
        Uebersetze(QStringLiteral("Breite")) + QStringLiteral(": ") + GradString(lat, true), 0,
        QFont::Normal);
    anz += 1;
    liTextout(tbtext, 0, float(anz * a),
        Uebersetze(QStringLiteral("Länge")) + QStringLiteral(": ") + GradString(lon, false), 0,
        QFont::Normal);
    anz += 1;
}

void TMV4ContainerFkt::distanzZeilen(TInfoBild& tbtext, double lon, double lat, double& anz, double a)
{
    double entf = 0, beam = 0;
    if (!ToLocator.LocGrad2Entf(ToSetups.getEigDaten()->EigLoc(), lon, lat, entf, beam))
        return;
    liTextout(tbtext, 0, float(anz * a),
        Uebersetze(QStringLiteral("Entfernung")) + QStringLiteral(": ") + QString::number(qRound(entf))
            + QStringLiteral(" km"),
        0, QFont::Normal);
    anz += 1;
    liTextout(tbtext, 0, float(anz * a),
        Uebersetze(QStringLiteral("Beam")) + QStringLiteral(": ")
            + QString::number(beam, 'f', 1).replace(u'.', u',') + QStringLiteral(" °"),
        0, QFont::Normal);
    anz += 1;
}

void TMV4ContainerFkt::orteText(
    TInfoBild& tbtext, TdbOrteBase& dbOrt, double& anz, int panelkartewidth, QWidget* SkalForm, bool welt)
{
    const double a = GetZHeight(tbtext, panelkartewidth, SkalForm);
    anz = 0;
    liTextout(tbtext, 0, 0, dbOrt.Name(), 0, QFont::Bold);
    anz += 1.5;
    if (welt && dbOrt.ADIF() > 0) {
        TdbPrefix prefix(ePrefix);
        if (prefix.FindeADIF(dbOrt.ADIF())
            && prefix.FindePrefixHeute(prefix.GetRecPrefix().DXCC().trimmed(), false) == 0) {
            liTextout(tbtext, 0, float(anz * a),
                Uebersetze(QStringLiteral("DXCC")) + QStringLiteral(": ")
                    + ToPrefix.PrefixDeutsch(prefix.GetRecPrefix().Country()),
                0, QFont::Normal);
            anz += 1.5;
        }
    }
    const double lon = dbOrt.Longitude(), lat = dbOrt.Latitude();
    if (lon == 0 && lat == 0) {
        liTextout(tbtext, 0, float(anz * a), Uebersetze(QStringLiteral("keine Koordinaten vorhanden")), 0,
            QFont::Normal);
        anz += 1;
        return;
    }
    koordinatenZeilen(tbtext, lon, lat, anz, a);
    distanzZeilen(tbtext, lon, lat, anz, a);
}

void TMV4ContainerFkt::ErstelleTextBitmapOrteWelt(
    TInfoBild& tbtext, TdbOrteBase& dbOrt, double& anz, int panelkartewidth, QWidget* SkalForm)
{
    if (!InfoAbbruch)
        orteText(tbtext, dbOrt, anz, panelkartewidth, SkalForm, true);
}

void TMV4ContainerFkt::ErstelleTextBitmapOrteDL(
    TInfoBild& tbtext, TdbOrteBase& dbOrt, double& anz, int panelkartewidth, QWidget* SkalForm)
{
    if (!InfoAbbruch)
        orteText(tbtext, dbOrt, anz, panelkartewidth, SkalForm, false);
}

void TMV4ContainerFkt::ErstelleTextBitmapIOTA(
    TInfoBild& tbtext, TdbIOTA& dbIOTA, double& anz, int panelkartewidth, QWidget* SkalForm)
{
    if (InfoAbbruch)
        return;
    const double a = GetZHeight(tbtext, panelkartewidth, SkalForm);
    anz = 0;
    const QString nr = dbIOTA.Nr().trimmed();
    liTextout(tbtext, 0, 0, nr, 0, QFont::Bold);
    anz += 1.3;
    liTextout(tbtext, 0, float(anz * a), dbIOTA.Name(), 0, QFont::Normal);
    anz += 1;
    TdbIOTA koord(eIOTAKoord, eTreiberSQLite, eDBFlushNein);
    if (!koord.FindeNr(nr)) {
        liTextout(tbtext, 0, float(anz * a), Uebersetze(QStringLiteral("keine Koordinaten vorhanden")), 0,
            QFont::Normal);
        anz += 1;
        return;
    }
    if (koord.x2() == 0 && koord.y2() == 0) {
        koordinatenZeilen(tbtext, koord.x1(), koord.y1(), anz, a);
    } else {
        const QString bis = u' ' + Uebersetze(QStringLiteral("bis")) + QStringLiteral("  ");
        liTextout(tbtext, 0, float(anz * a),
            Uebersetze(QStringLiteral("Breite")) + QStringLiteral(":  ") + GradString(koord.y1(), true) + bis
                + GradString(koord.y2(), true),
            0, QFont::Normal);
        anz += 1;
        liTextout(tbtext, 0, float(anz * a),
            Uebersetze(QStringLiteral("Länge")) + QStringLiteral(":  ") + GradString(koord.x1(), false) + bis
                + GradString(koord.x2(), false),
            0, QFont::Normal);
        anz += 1;
    }
    distanzZeilen(tbtext, koord.x1(), koord.y1(), anz, a);
}

void TMV4ContainerFkt::ErstelleTextBitmapLighthouse(
    TInfoBild& tbtext, TdbOrteBase& dbLighthouse, double& anz, int panelkartewidth, QWidget* SkalForm)
{
    if (InfoAbbruch)
        return;
    const double a = GetZHeight(tbtext, panelkartewidth, SkalForm);
    anz = 0;
    liTextout(tbtext, 0, 0, dbLighthouse.Nummer(), 0, QFont::Bold);
    anz += 1.3;
    liTextout(tbtext, 0, float(anz * a), dbLighthouse.Name(), 0, QFont::Normal);
    anz += 1;
    liTextout(tbtext, 0, float(anz * a),
        Uebersetze(QStringLiteral("DXCC")) + QStringLiteral(": ") + dbLighthouse.DXCC(), 0, QFont::Normal);
    anz += 1;
    const double lon = dbLighthouse.Longitude(), lat = dbLighthouse.Latitude();
    if (lon == 0 && lat == 0) {
        liTextout(tbtext, 0, float(anz * a), Uebersetze(QStringLiteral("keine Koordinaten vorhanden")), 0,
            QFont::Normal);
        anz += 1;
        return;
    }
    koordinatenZeilen(tbtext, lon, lat, anz, a);
    distanzZeilen(tbtext, lon, lat, anz, a);
}

void TMV4ContainerFkt::ErstelleTextBitmapLoc(TInfoBild& tbtext, const QString& s, double& anz, int, QWidget*)
{
    if (InfoAbbruch)
        return;
    liTextout(tbtext, 0, 0, s.toUpper(), 0, QFont::Bold);
    anz = 1;
}
