/*
 * Paints panel backgrounds from three plain-colour bitmaps (S, L and LL) kept on the main window,
 * and draws the rounded frames with their captions. Paint is the entry: it sorts the pattern by
 * its place in the enum, has ZeichneSeitenbildNeu refresh the bitmaps for a panel lying directly
 * on a form, copies the part under the panel and passes rounded patterns to ZeichneAbgerundet.
 * Page bitmaps are neither built nor copied until SetHauptWin has set the main window.
 */
#include "ui/TpzPaintFkt.h"

#include "base/ToSetupLayout.h"
#include "platform/DelphiMath.h"
#include "ui/ToGrafik.h"
#include "ui/ToUiAnbindung.h"
#include "ui/TpzForm.h"
#include "ui/TpzGdi.h"
#include "ui/TpzPaintPanel.h"

#include <QPainter>

using namespace TColors;

// Created on the first call and shared from then on, so the main window and the build counters are
// the same for each caller.
TpzPaintFkt& paintFkt()
{
    static TpzPaintFkt instance;
    return instance;
}

TpzForm* TpzPaintFkt::HWin() const { return m_hwin.data(); }

// Both pointers are QPointers: nothing is owned here, and each reads as null once its widget is
// destroyed. With a null pFormUG the main window itself becomes the origin of the page
// coordinates.
void TpzPaintFkt::SetHauptWin(TpzForm* hw, QWidget* pFormUG)
{
    m_hwin = hw;
    m_pFormUG = pFormUG;
}

namespace {

// Range tests on the enum: the rounded patterns must stay contiguous and in this order, or panels
// would get the wrong bitmap.
bool istSeitenS(int m) { return m == ePaintPSeiten || m == ePaintPSeitenGrau || (m >= ePaintPSeitenAbgerundet && m <= ePaintPSeitenAbgerundetR); }
bool istSeitenL(int m) { return m == ePaintPSeitenHell || (m >= ePaintPSeitenHellAbgerundet && m <= ePaintPSeitenHellAbgerundetR); }

// The search starts at the parent, so a form passed in is never its own result.
TpzForm* naechsteForm(const QWidget* w)
{
    for (QWidget* p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget())
        if (auto* f = qobject_cast<TpzForm*>(p))
            return f;
    return nullptr;
}

TColor farbeVon(const QWidget* w)
{
    if (auto* p = qobject_cast<const TpzPanel*>(w))
        return p->Color();
    return fromQColor(w->palette().color(w->backgroundRole()));
}

// At least 1x1, so even an empty control yields a non-null image and isNull can stand for "not
// built yet".
QImage gefuellt(QSize s, TColor c)
{
    QImage b(s.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    b.fill(toQColor(c));
    return b;
}

QString groesse(QSize s) { return QStringLiteral("%1x%2").arg(s.width()).arg(s.height()); }

} // namespace

// Only a visible form other than the main window is excluded; a widget with no form above it, or
// on a form not shown, counts as the main window's.
bool TpzPaintFkt::GehoertZumHauptfenster(QWidget* tw) const
{
    TpzForm* owner = naechsteForm(tw);
    return !owner || owner == m_hwin.data() || !owner->isVisible();
}

// True means the background is dealt with, even where nothing was drawn; only false asks the
// caller to paint. destausschnitt limits the copy to a part of tw, and the shift moves the target
// but not the source.
bool TpzPaintFkt::Paint(enumPaintPanelMuster Muster, enumThemaMusterID ThemaMusterID, QWidget* tw,
    QPainter& twcanvas, const QRect* destausschnitt, int destverschiebungx, int destverschiebungy)
{
    if (!tw || !tw->parentWidget())
        return true;
    OrigHintergrund_gc = RGB(0xBB, 0xBD, 0xBE);
    const int m = Muster;
    if (m == ePaintPNone || m == ePaintPHauptwin || m == ePaintPHauptwinGrau || m > ePaintPSeitenAbgerundetHell)
        return false;
    // These patterns need no page bitmap, so they are handled before the main-window test and are
    // drawn on separate dialogs too.
    if (m >= ePaintPListItem && m <= ePaintPAbgerundetUGR) {
        ZeichneAbgerundet(tw, twcanvas, Muster);
        return true;
    }

    const bool haupt = GehoertZumHauptfenster(tw);
    // Only a panel directly on a form checks whether the bitmaps are current; nested panels use
    // what is there.
    if (qobject_cast<TpzForm*>(tw->parentWidget()))
        ZeichneSeitenbildNeu(tw, Muster, ThemaMusterID, haupt);

    QRect ziel = tw->rect();
    QPoint quelleUrsprung(0, 0);
    if (destausschnitt) {
        // A cut-out at (10,10) shifted by (-10,-10) is painted at (0,0) but still takes its pixels
        // from (10,10) of the panel.
        ziel = destausschnitt->translated(destverschiebungx, destverschiebungy);
        quelleUrsprung = destausschnitt->topLeft();
    }
    if (!haupt)
        return true; // a page panel on a separate dialog gets nothing, and no own-panel look either

    TpzForm* hw = m_hwin.data();
    if (hw) {
        QWidget* bezug = m_pFormUG ? m_pFormUG.data() : static_cast<QWidget*>(hw);
        // The panel's place in its window less that of the background panel: a panel at (210,90)
        // over a background at (10,30) copies from (200,60). Neighbouring and nested panels thus
        // join without a seam.
        const QPoint quelle = tw->mapTo(tw->window(), quelleUrsprung) - bezug->mapTo(bezug->window(), QPoint(0, 0));
        const auto kopiere = [&](const QImage& b) {
            if (!b.isNull())
                twcanvas.drawImage(ziel, b, QRect(quelle, ziel.size()));
        };
        if (istSeitenS(m) || m == ePaintPSeitenAbgerundetHell) {
            // A nested panel may be painted before one lying directly on a form, so a missing S is
            // built here on demand.
            if (hw->tbuntergrundseiten.isNull())
                ZeichneSeitenbildNeu(tw, Muster, ThemaMusterID, haupt);
            kopiere(hw->tbuntergrundseiten);
        }
        if (m == ePaintPSeitenAbgerundetHell && !hw->tbuntergrundseitenhellhell.isNull()) {
            // LL sits on S with small notched corners: each corner keeps an L of five S pixels.
            QImage zelle(ziel.size(), QImage::Format_RGB32);
            // A new QImage has undefined pixels; black covers whatever the S copy does not reach.
            zelle.fill(Qt::black);
            {
                QPainter zp(&zelle);
                zp.drawImage(QPoint(0, 0), hw->tbuntergrundseiten, QRect(quelle, ziel.size()));
            }
            // LL is drawn over a copy of S, while zelle keeps the bare S pixels for the corners.
            QImage oben = zelle.copy();
            {
                QPainter zp(&oben);
                zp.drawImage(QPoint(0, 0), hw->tbuntergrundseitenhellhell, QRect(quelle, ziel.size()));
            }
            const int W = ziel.width(), H = ziel.height();
            const QPoint ecken[4][5] = {
                { { 0, 0 }, { 1, 0 }, { 2, 0 }, { 0, 1 }, { 0, 2 } },
                { { W - 1, 0 }, { W - 2, 0 }, { W - 3, 0 }, { W - 1, 1 }, { W - 1, 2 } },
                { { 0, H - 1 }, { 1, H - 1 }, { 2, H - 1 }, { 0, H - 2 }, { 0, H - 3 } },
                { { W - 1, H - 1 }, { W - 2, H - 1 }, { W - 3, H - 1 }, { W - 1, H - 2 }, { W - 1, H - 3 } },
            };
            // All five pixels of a corner take the S colour of its outermost pixel, entry 0. The
            // contains test drops points outside small panels: with W = 2, W - 3 gives -1.
            for (const auto& ecke : ecken)
                for (const QPoint& pt : ecke)
                    if (oben.rect().contains(pt))
                        oben.setPixel(pt, zelle.pixel(ecken[&ecke - ecken][0]));
            twcanvas.drawImage(ziel.topLeft(), oben);
        }
        if (istSeitenL(m))
            kopiere(hw->tbuntergrundseitenhell);
        if (m == ePaintPSeitenHellHell)
            kopiere(hw->tbuntergrundseitenhellhell);
    }
    // The frame goes over the copied page, which stays visible outside the rounded corners.
    if (m >= ePaintPSeitenAbgerundet && m <= ePaintPSeitenHellAbgerundetR)
        ZeichneAbgerundet(tw, twcanvas, Muster);
    return true;
}

// Rebuilds what is out of date for this pattern. Each bitmap has its own record of pattern, id and
// colour, written along with the build; a change in one of them, or a force, triggers the next
// build.
void TpzPaintFkt::ZeichneSeitenbildNeu(
    QWidget* control, enumPaintPanelMuster muster, enumThemaMusterID id, bool hauptwin)
{
    TpzForm* hw = m_hwin.data();
    if (!hw || !control)
        return;
    const int m = muster;
    const QSize ref = hw->size();
    bool veraltet = true;
    if (istSeitenS(m))
        veraltet = hw->tbuntergrundseiten.isNull() || hw->tbuntergrundseiten.size() != ref;
    else if (istSeitenL(m))
        veraltet = hw->tbuntergrundseitenhell.isNull() || hw->tbuntergrundseitenhell.size() != ref;
    else if (m == ePaintPSeitenHellHell)
        veraltet = hw->tbuntergrundseitenhellhell.isNull() || hw->tbuntergrundseitenhellhell.size() != ref;

    auto* panel = qobject_cast<TpzPaintPanel*>(control);
    const bool force = panel && panel->forcewechsel;
    auto* ug = qobject_cast<TpzPaintPanel*>(m_pFormUG.data());
    const bool ugForce = hauptwin && ug && ug->forcewechsel;
    const TColor farbe = ToUiAnbindung::HintergrundColor_gc();
    // The pattern is not compared here, so panels with different patterns can share a current
    // bitmap without rebuilding it in turn.
    if (!veraltet && !force && !ugForce && id == hw->altHWintbuntergrundseitenMusterID
        && farbe == hw->altHWintbuntergrundseitenColor)
        return;

    const QSize s = control->size();
    if (hw->tbuntergrundseiten.isNull() || hw->tbuntergrundseiten.size() != ref
        || hw->altHWintbuntergrundseitenMuster != muster || hw->altHWintbuntergrundseitenMusterID != id
        || hw->altHWintbuntergrundseitenColor != farbe || force) {
        // The flag is cleared for later paints, but the local force stays set, so L or LL below is
        // rebuilt in this same call.
        if (panel)
            panel->forcewechsel = false;
        ToUiAnbindung::SQLMonitor(QStringLiteral("TpzPaintFkt.ErstelleTbUntergrundHauptwin ") + groesse(s));
        // Without the classic pictures the classic grey paints as a plain colour like any other.
        hw->tbuntergrundseiten = gefuellt(s, farbe);
        hw->altHWintbuntergrundseitenMuster = muster;
        hw->altHWintbuntergrundseitenMusterID = id;
        hw->altHWintbuntergrundseitenColor = farbe;
        ++AufbauS;
    }

    const auto baueLL = [&] {
        ToUiAnbindung::SQLMonitor(
            QStringLiteral("TpzPaintFkt.ZeichneSeitenbildNeu tbuntergrundseitenhellhell ") + groesse(s) + QStringLiteral("/HW:nil"));
        hw->tbuntergrundseitenhellhell = gefuellt(s, grafik().GetColorProzent_gc(farbe, 30));
        ++AufbauLL;
    };
    if (m == ePaintPSeiten || m == ePaintPSeitenHell || (m >= ePaintPSeitenAbgerundet && m <= ePaintPSeitenHellAbgerundetR)) {
        if (hw->tbuntergrundseitenhell.isNull() || hw->tbuntergrundseitenhell.size() != ref
            || hw->altHWintbuntergrundseitenhellMuster != muster || hw->altHWintbuntergrundseitenhellMusterID != id
            || hw->altHWintbuntergrundseitenhellColor != farbe || force) {
            // Both records are written together because baueLL follows at once; otherwise LL would
            // look outdated at its own check.
            hw->altHWintbuntergrundseitenhellMuster = hw->altHWintbuntergrundseitenhellhellMuster = muster;
            hw->altHWintbuntergrundseitenhellMusterID = hw->altHWintbuntergrundseitenhellhellMusterID = id;
            hw->altHWintbuntergrundseitenhellColor = hw->altHWintbuntergrundseitenhellhellColor = farbe;
            ToUiAnbindung::SQLMonitor(
                QStringLiteral("TpzPaintFkt.ZeichneSeitenbildNeu tbuntergrundseitenhell ") + groesse(s) + QStringLiteral("/HW:nil"));
            const bool seite = m == ePaintPSeiten || (m >= ePaintPSeitenAbgerundet && m <= ePaintPSeitenAbgerundetR);
            // The colour of L depends on the kind of pattern, which is why the pattern is part of
            // its rebuild condition.
            hw->tbuntergrundseitenhell = gefuellt(s, seite ? farbe : RGB(0x20, 0x68, 0x30));
            ++AufbauL;
            baueLL();
        }
    }
    if (m == ePaintPSeitenHellHell
        && (hw->tbuntergrundseitenhellhell.isNull() || hw->tbuntergrundseitenhellhell.size() != ref
            || hw->altHWintbuntergrundseitenhellhellMuster != muster
            || hw->altHWintbuntergrundseitenhellhellMusterID != id
            || hw->altHWintbuntergrundseitenhellhellColor != farbe || force)) {
        hw->altHWintbuntergrundseitenhellhellMuster = muster;
        hw->altHWintbuntergrundseitenhellhellMusterID = id;
        hw->altHWintbuntergrundseitenhellhellColor = farbe;
        baueLL();
    }
}

// The switch picks colours and frame width, then come fill, rounded frame, squared side and
// caption, each drawn over the one before.
void TpzPaintFkt::ZeichneAbgerundet(QWidget* control, QPainter& p, enumPaintPanelMuster muster)
{
    const int m = muster;
    // Scale by the first base form among the owner and up to three further owners.
    TpzForm* skal = nullptr;
    QWidget* o = control->parentWidget();
    for (int i = 0; i < 4 && o && !skal; ++i, o = o->parentWidget())
        skal = qobject_cast<TpzForm*>(o);
    const auto S = [skal](int n) { return skal ? skal->Wert2ScreenX(n, false, eFontFaktorUndef) : n; };
    // Kept even so that d / 2 is exact: a scaled 9 becomes 10, and the radius and the strip width
    // h are both 5.
    int d = S(8);
    if (d % 2)
        ++d;
    const ToGrafik& g = grafik();
    auto* panel = qobject_cast<TpzPaintPanel*>(control);
    const TColor eigene = farbeVon(control);
    const ToSetupLayout& l = ToUiAnbindung::Layout();

    bool mitFill = true;
    TColor fill = RGB(0xF1, 0xF3, 0xF3), brush = 0, pen = 0;
    int pw = 1;
    switch (m) {
    case ePaintPListItem:
        brush = RGB(0xF9, 0xFB, 0xFB);
        pen = RGB(0xE7, 0xE9, 0xE9);
        if (panel && panel->ListItemAktivFarbNr == eFarbNrAktiv) {
            brush = clWhite;
            pen = RGB(0x32, 0xD0, 0x03);
            pw = 2;
        }
        break;
    case ePaintPListItemAktiv: {
        pen = RGB(0xD7, 0xD9, 0xD9);
        brush = RGB(0xE7, 0xE9, 0xE9);
        const enumFarbNr nr = panel ? panel->ListItemAktivFarbNr : eFarbNrNone;
        // Without a panel nr stays eFarbNrNone, so panel can be used inside this block.
        if (nr != eFarbNrNone) {
            switch (nr) {
            case eFarbNrAllg: pen = l.HintergrundStd_gc(); break;
            case eFarbNrQSO: pen = l.ColorQSO(0); break;
            case eFarbNrKarten: pen = l.ColorKarten(0); break;
            case eFarbNrQSL: pen = l.ColorQSL(0); break;
            case eFarbNrAktiv: pen = RGB(0x32, 0xD0, 0x03); break;
            default: break;
            }
            if (panel->ListItemAktivFarbNrKeinSchalter) {
                pen = g.GetColorProzent_gc(pen, 60);
                brush = RGB(0xF9, 0xFB, 0xFB);
            } else {
                brush = g.GetColorProzent_gc(pen, 90);
            }
            // Comes last because it replaces the brush chosen just above, with or without the
            // switch flag.
            if (nr == eFarbNrAktiv) {
                brush = clWhite;
                pw = 2;
            }
        }
        break;
    }
    case ePaintPColorItemLine:
        brush = clWhite;
        pen = RGB(0xDD, 0xDD, 0xDD);
        break;
    case ePaintPColorItemVoll: {
        brush = eigene;
        pen = RGB(0x88, 0x88, 0x88);
        // Stored in the palette because the caption step at the end takes its text colour from
        // there.
        QPalette pal = control->palette();
        pal.setColor(QPalette::WindowText, toQColor(g.GetColorSchwarzWeiss_gc(eigene)));
        control->setPalette(pal);
        break;
    }
    default:
        if (m >= ePaintPAbgerundetUG && m <= ePaintPAbgerundetUGR) {
            auto* elternPanel = qobject_cast<TpzPanel*>(control->parentWidget());
            // The parent's colour fills the corners outside the rounding, so the panel seems to
            // lie on its parent.
            fill = elternPanel ? elternPanel->Color() : clBtnFace;
            brush = eigene;
            pen = g.GetColorProzent_gc(eigene, g.GetColorSchwarzWeiss_gc(eigene) == clWhite ? -50 : -10);
        } else {
            // No fill for the rounded page patterns, as it would cover the page part that Paint
            // has just copied.
            mitFill = false;
            brush = eigene;
            pen = (eigene == clBtnFace || ColorToRGB(eigene) == clWhite) ? RGB(0xC0, 0xC0, 0xC0)
                                                                         : g.GetColorProzent_gc(eigene, 0.5);
        }
        break;
    }
    // Scaled only after the switch, so the widths there are unscaled.
    pw = S(pw);
    const int W = control->width(), H = control->height();

    // Returns before the caption step as well, so such a panel shows no text.
    if (panel && panel->RundungOhneRahmen) {
        p.fillRect(QRect(0, 0, W, H), toQColor(brush));
        return;
    }
    if (mitFill)
        p.fillRect(QRect(0, 0, W, H), toQColor(fill));
    // The restore below ends antialiasing, so it does not carry over to the strips and lines that
    // follow.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(toQColor(pen), pw));
    p.setBrush(toQColor(brush));
    const double halb = pw / 2.0;
    // The inset of half the pen width keeps the stroke within the panel: with W = 100 and pw = 2
    // the path runs from 2 to 99 and the stroke from 1 to 100.
    p.drawRoundedRect(QRectF(1 + halb, 1 + halb, W - 1 - pw, H - 1 - pw), d / 2.0, d / 2.0);
    p.restore();

    const int h = d / 2;
    const QColor b = toQColor(brush), pn = toQColor(pen);
    // Squares off one side: a framed strip covers the two rounded corners there, then a line in
    // the brush colour wipes out the strip's inner edge so that no seam shows.
    const auto eckig = [&](int l0, int t0, int r0, int b0, int x1, int y1, int x2, int y2) {
        TpzGdi::Rectangle(p, l0, t0, r0, b0, pn, &b);
        TpzGdi::Line(p, x1, y1, x2, y2, b);
    };
    switch (m) {
    // Rounded at the top only: with H = 40 and h = 4 the strip begins at y = 36. The cases below
    // do the same for the other sides.
    case ePaintPAbgerundetUGO: case ePaintPSeitenAbgerundetO: case ePaintPSeitenHellAbgerundetO:
        eckig(1, H - h, W, H, 2, H - h, W - 1, H - h);
        break;
    case ePaintPAbgerundetUGU: case ePaintPSeitenAbgerundetU: case ePaintPSeitenHellAbgerundetU:
        eckig(0, 0, W, h, 1, h - 1, W - 1, h - 1);
        break;
    case ePaintPAbgerundetUGL: case ePaintPSeitenAbgerundetL: case ePaintPSeitenHellAbgerundetL:
        eckig(W - h, 1, W, H, W - h, 2, W - h, H - 1);
        break;
    case ePaintPAbgerundetUGR: case ePaintPSeitenAbgerundetR: case ePaintPSeitenHellAbgerundetR:
        eckig(1, 1, h, H, h - 1, 2, h - 1, H - 1);
        break;
    case ePaintPColorItemLine:
        // The item itself is white, so its own colour appears as three lines near the bottom, at y
        // = 26 to 28 for H = 30.
        for (int k = 2; k <= 4; ++k)
            TpzGdi::Line(p, 5, H - k, W - 5, H - k, toQColor(eigene));
        break;
    default:
        break;
    }

    auto* tp = qobject_cast<TpzPanel*>(control);
    if (tp && tp->ShowCaption && !tp->Caption.isEmpty()) {
        p.setFont(control->font());
        p.setPen(control->palette().color(QPalette::WindowText));
        const QFontMetrics fm = p.fontMetrics();
        const int tw = fm.horizontalAdvance(tp->Caption), th = fm.height();
        // Left-aligned unless the flags say otherwise; right is tested before centre. A caption
        // wider than the panel gets a negative x and loses its start.
        int x = 2;
        if (tp->Alignment & Qt::AlignRight)
            x = W - tw;
        else if (tp->Alignment & Qt::AlignHCenter)
            x = (W - tw) / 2;
        // drawText with a point expects the baseline, hence the ascent: H = 24, th = 16 and ascent
        // 12 give y = 16.
        p.drawText(QPoint(x, (H - th) / 2 + fm.ascent()), tp->Caption);
    }
}
