// The layout engine's menu handlers: measuring and drawing the entries of the program's four
// kinds of menu (icon popups, plain popups, main-menu entries, menu-bar entries).
#include "base/GlobaleHelfer.h"
#include "base/ToSetupLayout.h"
#include "base/ToSetups.h"
#include "platform/DelphiMath.h"
#include "ui/ToBildressourcen.h"
#include "ui/ToGrafik.h"
#include "ui/ToLayoutBasis.h"
#include "ui/ToLayoutHilfe.h"
#include "ui/ToUiAnbindung.h"
#include "ui/TpzForm.h"
#include "ui/TpzGdi.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>

using namespace ToLayoutHilfe;

namespace {

QColor lmQ(TColor c)
{
    return TColors::toQColor(c);
}

// TH × 1.3, halves to even.
int lmZeilenhoehe(int th)
{
    // A text height of 15 gives 19.5 and so a row of 20, while 25 gives 32.5 and so a row of 32.
    return int(DelphiMath::Round(th * 1.3));
}

// A classic canvas rectangle (right and bottom outside) from Qt's.
struct LmRect
{
    // Qt's right() is left + width - 1, so the constructor adds width and height itself: QRect(0,
    // 0, 10, 5) becomes r = 10, b = 5. q() turns the edges back into the same QRect, also after a
    // caller has moved single edges.
    int l, t, r, b;
    explicit LmRect(const QRect& q)
        : l(q.left())
        , t(q.top())
        , r(q.left() + q.width())
        , b(q.top() + q.height())
    { }
    QRect q() const { return QRect(l, t, r - l, b - t); }
};

// Text clipped to the rectangle, its top at y, drawn as written ("&" included).
void lmTextRect(QPainter& p, const LmRect& r, int x, int y, const QString& text, const QColor& farbe)
{
    // The clip and the pen are set for this one text only; without save and restore the clip would
    // cut off whatever is painted afterwards.
    p.save();
    p.setClipRect(r.q());
    p.setPen(farbe);
    // drawText at a point takes the baseline, so the ascent is added to make y the top of the
    // text.
    p.drawText(QPoint(x, y + p.fontMetrics().ascent()), text);
    p.restore();
}

const QString kLmPfeil = QString(QChar(0x25BA));

// The sort marks after "Datum" in the popup menus.
QString lmDatumZeichen(const QString& text)
{
    // Captions arrive translated, so the comparison is with the translated words. "Datum" gets an
    // upward triangle appended; "Datum Esc" loses its suffix and gets a downward one; other texts
    // come back unchanged.
    if (text == Uebersetze(QStringLiteral("Datum")))
        return text + u' ' + QChar(0x25B3);
    if (text == Uebersetze(QStringLiteral("Datum Esc")))
        return Uebersetze(QStringLiteral("Datum")) + u' ' + QChar(0x25BD);
    return text;
}

// One icon with the captions that show it. Unused places in texte are null and end the row early;
// a row may also fill all seven places, so a reader needs the array bound as well as the null
// check.
struct LmIconZeile
{
    // Also the position handed to the menu image list when bild is null, so it must not be
    // renumbered to follow the row order.
    int index;
    const char* texte[7];
    const char* bild; // nullptr: image of the list
};

// Captions and icons of the popups; later rows win over earlier ones.
const LmIconZeile kLmPopupIcons[] = {
    { 0, { "Neu", "Neu erstellen" }, "imgbtn15x15x0" },
    { 1, { "Ändern", "Ändern / Bearbeiten", "Keplerdaten" }, "imgbtn15x15x1" },
    { 2, { "Löschen", "Abmelden" }, "imgbtn15x15x2" },
    { 3, { "erweiterte Suche" }, nullptr },
    { 4, { "Drucken" }, "imgbtn15x15x4" },
    { 5, { "Übernehmen" }, "imgbtn15x15x5" },
    { 6, { "DXCC-Statistik", "DXCC-Award" }, nullptr },
    { 7, { "Hilfe" }, "imgbtn15x15x7" },
    { 8, { "Abbrechen" }, "imgbtn15x15x8" },
    { 9, { "Tabelle", "Statistik" }, "imgbtn15x15x9" },
    { 10, { "HTML" }, "imgbtn15x15x10" },
    { 11, { "Export", "Bild exportieren" }, "imgbtn15x15x11" },
    { 12, { "Liste", "Zoom", "Eklipsen", "Überflüge", "Bahninfos", "nur Logbuch", "Eintrag aus Liste holen" },
        "imgbtn15x15x12" },
    { 13, { "Einstellungen", "Fenster \"Optionen\" öffnen", "Spalten" }, "imgbtn15x15x13" },
    { 14, { "Auswertung starten" }, nullptr },
    { 15, { "Schließen" }, "imgbtnClose15" },
    { 16, { "Zurück", "zurück" }, nullptr },
    { 17, { "Import", "Import Keplerdaten" }, "imgbtn15x15x17" },
    { 18, { "Auswahl", "Eingang" }, "imgbtn15x15x18" },
    { 19, { "Sat.Karte", "SAT" }, "imgbtn15x15x19" },
    { 20, { "Label" }, "imgbtn15x15x20" },
    { 21, { "Karte" }, "imgbtn15x15x21" },
    { 22, { "Aktion für alle Einträge" }, nullptr },
    { 23, { "Runde" }, "imgbtn15x15x23" },
    { 24, { "DXCluster" }, nullptr },
    { 25, { "Ausschneiden" }, nullptr },
    { 26, { "Kopieren" }, "imgbtn15x15x26" },
    { 27, { "Einfügen" }, nullptr },
    { 28, { "Eingabefeld deaktivieren" }, nullptr },
    { 29, { "Eintrag für nächste QSO behalten" }, nullptr },
    { 30, { "Tabulatorreihenfolge" }, nullptr },
    { 31, { "Feld tauschen" }, nullptr },
    { 32, { "Rückgängig" }, nullptr },
    { 33, { "QSO-Zusatzfenster" }, nullptr },
    { 34, { "QuickCheck" }, nullptr },
    { 35, { "Kalender" }, "imgbtn15x15x35" },
    { 36, { "Webbrowser", "Webbrowser 1", "Webbrowser 2" }, nullptr },
    { 37, { "EM2008", "WM-Webbrowser" }, nullptr },
    { 38, { "1.Zusatzfenster rechts" }, nullptr },
    { 39, { "2.Zusatzfenster rechts" }, nullptr },
    { 40, { "1.Zusatzfenster unten" }, nullptr },
    { 41, { "2.Zusatzfenster unten" }, nullptr },
    { 42, { "3.Zusatzfenster unten" }, nullptr },
    { 43, { "DN-Log drucken" }, "imgbtn15x15x43" },
    { 44, { "Kopieren für Email", "Email senden" }, "imgbtn15x15x44" },
    { 45, { "Suche" }, "imgbtn15x15x45" },
};

// These indices are separate from those of the popup table: 7 is "Hilfe" there and "Weltkarte"
// here. An index must therefore be resolved with the picture function of the table it came from.
const LmIconZeile kLmHauptIcons[] = {
    { 0, { "Übersicht" }, "imgbtn18x16x0" },
    { 1, { "Inhalt" }, "imgbtn15x15x7" },
    { 2, { "Programm-Optionen", "Optionen" }, "imgbtn18x16x2" },
    { 3, { "QSO-Eingabe", "Eintragen" }, nullptr },
    { 4, { "LogCheck" }, nullptr },
    { 5, { "Beenden" }, "imgbtn18x16x5" },
    { 6, { "SAT-Liste" }, "imgbtn18x16x6" },
    { 7, { "Weltkarte", "nur Deutschland-Karte" }, "imgbtn18x16x7" },
    { 8, { "Eingabefenster" }, "imgbtn18x16x8" },
    { 9, { "Monitor" }, nullptr },
    { 10, { "Beenden und zur Startseite", "Startseite" }, "imgbtnhome16" },
};

// The array size is deduced, so both tables share this search and rows can be added without
// keeping a count.
template <size_t N> const LmIconZeile* lmIconZeile(const LmIconZeile (&tabelle)[N], const QString& caption)
{
    // The scan keeps the last match instead of returning the first, so if two entries translate to
    // the same word, the later row decides.
    const LmIconZeile* treffer = nullptr;
    for (const LmIconZeile& z : tabelle)
        for (const char* t : z.texte) {
            // Ends this row's captions only; the outer loop goes on with the next row.
            if (!t)
                break;
            // "EM2008" is no German text and is compared as it stands.
            const QString text = QString::fromUtf8(t);
            // The match is exact, including case and any "&", which is why "Zurück" and "zurück"
            // are both listed.
            if (caption == (text == QLatin1String("EM2008") ? text : Uebersetze(text)))
                treffer = &z;
        }
    return treffer;
}

// The result is empty for an unknown index as well as for a row whose image comes from the list.
// Callers have to check the index for -1 first to tell the two apart.
template <size_t N> QString lmBild(const LmIconZeile (&tabelle)[N], int index)
{
    for (const LmIconZeile& z : tabelle)
        if (z.index == index)
            return z.bild ? QString::fromLatin1(z.bild) : QString();
    return {};
}

// A QSL text: "QSLr = " or "QSLs = ", a quotation mark, a blank, one character, a blank and a
// quotation mark.
bool lmQslText(const QString& caption, bool& empfangen, QChar& zeichen)
{
    // For example QSLr = " J " has 12 characters with the J at position 9. The length is tested
    // first because at() needs a valid position. When the function returns false, neither output
    // has been changed.
    if (caption.size() != 12 || caption.mid(4, 3) != QLatin1String(" = ") || caption.at(7) != u'"'
        || caption.at(8) != u' ' || caption.at(10) != u' ' || caption.at(11) != u'"')
        return false;
    if (caption.startsWith(QLatin1String("QSLr")))
        empfangen = true;
    else if (caption.startsWith(QLatin1String("QSLs")))
        empfangen = false;
    else
        return false;
    zeichen = caption.at(9);
    return true;
}

} // namespace

int ToLayoutBasis::PopupIconIndex(const QString& caption)
{
    const LmIconZeile* z = lmIconZeile(kLmPopupIcons, caption);
    return z ? z->index : -1;
}

QString ToLayoutBasis::PopupIconBild(int index)
{
    return lmBild(kLmPopupIcons, index);
}

int ToLayoutBasis::HauptmenueIconIndex(const QString& caption)
{
    const LmIconZeile* z = lmIconZeile(kLmHauptIcons, caption);
    return z ? z->index : -1;
}

QString ToLayoutBasis::HauptmenueIconBild(int index)
{
    return lmBild(kLmHauptIcons, index);
}

TColor ToLayoutBasis::globMenueGrundColor_gc() const
{
    // A separate flag marks the colour as set, because 0 is black and could be a chosen value.
    if (m_menueGrundGesetzt)
        return m_menueGrundColor;
    // Worked out on each call, so a change of the layout colour shows at once as long as no colour
    // has been set. White does not serve as the base; grey 0xC0C0C0 with step 60 is used for it.
    const TColor hg = ToUiAnbindung::Layout().HGColorEingFenster_gc();
    return hg == 0xFFFFFF ? lbP(0xC0C0C0, 60) : lbP(hg, 30);
}

void ToLayoutBasis::SetglobMenueGrundColor_gc(TColor c)
{
    // From the first call on, the getter returns c and no longer follows the layout settings.
    m_menueGrundColor = c;
    m_menueGrundGesetzt = true;
}

QFont ToLayoutBasis::MenueSchrift(TpzForm* f) const
{
    // The measuring and drawing handlers all take their font from here; a different font in one of
    // them would make the measured width wrong for the drawn text. Without a configured name the
    // application's family is used, without a positive size 9.
    const ToSetupLayout& lay = ToUiAnbindung::Layout();
    QFont s(lay.FontName().isEmpty() ? QApplication::font().family() : lay.FontName());
    // Qt rejects point sizes of zero or less, so a very small scale is held at 1.
    s.setPointSize(std::max(1, lbW(f, lay.FontSize() > 0 ? lay.FontSize() : 9, true)));
    return s;
}

TColor ToLayoutBasis::MenueC(TColor c, const char* element) const
{
    // The colour passed in is the standard choice for the named menu part; the one that
    // ColorSwitch_gc returns is what gets painted.
    return ColorSwitch_gc(c, QStringLiteral("Menu"), QString::fromLatin1(element));
}

// --- icon popup -------------------------------------------------------------------------------

void ToLayoutBasis::GlobPopupMeasureItem(const TMenueEintrag& sender, int& Width, int& Height, TpzForm* f)
{
    const QFontMetrics fm(MenueSchrift(f));
    // The 40 units are the icon column that GlobPopupDrawItem leaves free before the text, the 20
    // are spare room around it. The caption is measured with its "<h>" and ">" markers.
    Width = fm.horizontalAdvance(sender.Caption) + lbW(f, 20) + lbW(f, 40);
    Height = lmZeilenhoehe(fm.height());
    // A separator needs only room for its line, which is drawn 1 + 3 = 4 units below the top and
    // so still lies within the 5.
    if (sender.Caption == QLatin1String("-"))
        Height = lbW(f, 5);
    Width = std::max(Width, lbW(f, 120));
}

void ToLayoutBasis::GlobPopupDrawItem(
    const TMenueEintrag& sender, QPainter& acanvas, const QRect& arect, bool Selected, TpzForm* f)
{
    const ToSetupLayout& lay = ToUiAnbindung::Layout();
    const TColor hl = lay.EingCaptionPanelColor_gc();
    const LmRect a(arect);

    QString text = sender.Caption;
    // The markers are taken off one after the other: "<h>" goes first because it contains a ">"
    // itself, which would otherwise be found by the search for the submenu marker. "<h>Karte" is
    // drawn as "Karte". Anything before "<h>" is dropped too.
    const qsizetype h = text.indexOf(QLatin1String("<h>"));
    const bool ueberschrift = h >= 0;
    if (ueberschrift)
        text = text.mid(h + 3);
    // Counts as a submenu marker only if the first ">" is also the last character; a ">" inside
    // the text stays visible.
    if (const qsizetype g = text.indexOf(u'>'); g >= 0 && g == text.size() - 1)
        text.chop(1);
    text = lmDatumZeichen(text);

    // Selection wins over the check mark for both colours. In the checked case hg has to be set
    // first, since the text colour is derived from it.
    TColor hg = MenueC(lbP(globMenueGrundColor_gc(), 70), "ItemNormal");
    QColor schrift = lmQ(MenueC(0, "ItemNormalText"));
    if (Selected) {
        schrift = lmQ(MenueC(lbSW(hl), "ItemHighlightText"));
        hg = MenueC(lbP(hl, 30), "ItemHighlight");
    } else if (sender.Checked) {
        hg = MenueC(lbP(hl, 50), "ItemHighlight");
        schrift = lmQ(MenueC(lbSW(hg), "ItemHighlightText"));
    }
    // Comes last so that it overrides the text colour of a selected or checked entry, while the
    // background stays as chosen above. A heading gets its accent colour only when its entry is
    // disabled; an enabled one looks like normal text.
    if (!sender.Enabled)
        schrift = ueberschrift ? QApplication::palette().color(QPalette::Active, QPalette::Highlight)
                               : lmQ(MenueC(0x808080, "ItemDisabledText"));

    TpzGdi::FillRect(acanvas, a.l, a.t, a.r, a.b, lmQ(hg));
    if (Selected) {
        const QColor rahmen = lmQ(MenueC(lbP(hl, -20), "ItemHighlight"));
        const QColor fuellung = lmQ(hg);
        TpzGdi::Rectangle(acanvas, a.l, a.t, a.r, a.b, rahmen, &fuellung);
    }
    // With themes on, neither the strip nor an icon is drawn. The strip is left out for selected
    // and checked entries so that their highlight colour runs through.
    if (!UseThemes()) {
        if (!Selected && !sender.Checked)
            TpzGdi::FillRect(
                acanvas, a.l + lbW(f, 3), a.t, a.l + lbW(f, 15), a.b, lmQ(lbP(globMenueGrundColor_gc(), 20)));
        ZeichneMenueIcon(sender, arect, acanvas, f);
    }

    // The text area begins at 42 units and the text at 45, clear of the QSL box, which ends at 35.
    LmRect t = a;
    t.l = a.l + lbW(f, 2) + lbW(f, 40);
    t.t = a.t + lbW(f, 1);
    t.r = a.r - lbW(f, 1);
    t.b = a.b - lbW(f, 1);
    // A separator is finished here, so the font and the arrow below are not touched.
    if (text == QLatin1String("-")) {
        TpzGdi::Line(acanvas, t.l, t.t + lbW(f, 3), t.r, t.t + lbW(f, 3), lmQ(0xC0C0C0));
        return;
    }
    acanvas.setFont(MenueSchrift(f));
    const int th = acanvas.fontMetrics().height();
    // Centres the text in the area: an entry 20 high leaves 18 after the two margins, and a text
    // height of 15 gives (18 - 15) / 2 = 1, so the text starts 2 below the top at scale 1.
    lmTextRect(acanvas, t, t.l + lbW(f, 3), t.t + (t.b - t.t - th) / 2, text, schrift);

    // Tested on the original caption, because text has already lost its marker.
    const qsizetype g = sender.Caption.indexOf(u'>');
    if (g >= 0 && g == sender.Caption.size() - 1) {
        QFont pf = acanvas.font();
        pf.setFamily(QStringLiteral("Arial"));
        acanvas.setFont(pf);
        // Measured again, since Arial can have another height than the menu font and the arrow is
        // centred by its own.
        const int th2 = acanvas.fontMetrics().height();
        acanvas.setPen(schrift);
        acanvas.drawText(
            QPoint(t.r - lbW(f, 20), t.t + (t.b - t.t - th2) / 2 + acanvas.fontMetrics().ascent()), kLmPfeil);
        // Leaves the painter with the menu font rather than the arrow's.
        acanvas.setFont(MenueSchrift(f));
    }
}

void ToLayoutBasis::ZeichneMenueIcon(
    const TMenueEintrag& item, const QRect& arect, QPainter& acanvas, TpzForm* f)
{
    ToBildressourcen* bilder = FormBildressourcen();
    if (!bilder)
        return;
    // Tries the caption table first and the QSL pattern second. A caption found in the table ends
    // the method even when its picture cannot be loaded.
    const LmRect a(arect);
    const int index = PopupIconIndex(item.Caption);
    if (index >= 0) {
        const int th = acanvas.fontMetrics().height();
        const QPoint ecke(a.l + 20, a.t + (a.b - a.t - th) / 2 + 1);
        const QString bild = PopupIconBild(index);
        // Only the list image takes the enabled state into account; a named picture is the same
        // for both. The first argument selects the popup list, where the main menu passes true.
        const QImage img
            = bild.isEmpty() ? bilder->MenueListenBild(false, index, item.Enabled) : bilder->Bild(bild);
        if (!img.isNull())
            acanvas.drawImage(ecke, img);
        return;
    }
    bool empfangen = false;
    QChar zeichen;
    if (!lmQslText(item.Caption, empfangen, zeichen))
        return;
    const ToSetupQSL& qsl = *ToSetups.getQSL();
    // The outer box is 15 units square and the inner one 7, which leaves an even margin of (15 -
    // 7) / 2 = 4 on each side.
    const int al = a.l + lbW(f, 20), at = a.t + lbW(f, 2), ar = a.l + lbW(f, 35), ab = a.t + lbW(f, 17);
    const int il = a.l + lbW(f, 24), it = a.t + lbW(f, 6), ir = a.l + lbW(f, 31), ib = a.t + lbW(f, 13);
    // The current background is the colour the entry was filled with.
    const QColor grund = acanvas.brush().style() == Qt::NoBrush ? QColor(Qt::white) : acanvas.brush().color();
    const QColor schwarz(Qt::black);
    // There is no break after a match: if several of the five settings use the same letter, the
    // last one painted stays visible.
    for (int k = 0; k < 5; ++k) {
        const QColor farbe = lmQ(qsl.QSLfarbe_gc(k));
        // Received cards: a confirmation letter fills the box with the colour of its kind, "N"
        // leaves it empty with a black frame.
        if (empfangen && zeichen == qsl.QSLbestaetigt(k)) {
            TpzGdi::Rectangle(acanvas, al, at, ar, ab, schwarz, &farbe);
        } else if (empfangen && zeichen == u'N') {
            TpzGdi::Rectangle(acanvas, al, at, ar, ab, schwarz, &grund);
        } else if (!empfangen && zeichen == qsl.QSLversenden(k)) {
            // Still to be sent: only the frame carries the colour. This is tested before the sent
            // letter, so it wins if both settings of a kind use the same character.
            TpzGdi::Rectangle(acanvas, al, at, ar, ab, farbe, &grund);
        } else if (!empfangen && (zeichen == qsl.QSLgesendet(k) || zeichen == u'N')) {
            // Sent cards show a black frame around a small square in the kind's colour; "N" uses
            // the same shape in grey.
            TpzGdi::Rectangle(acanvas, al, at, ar, ab, schwarz, &grund);
            const QColor innen = zeichen == u'N' ? QColor(0x80, 0x80, 0x80) : farbe;
            TpzGdi::Rectangle(acanvas, il, it, ir, ib, innen, &innen);
        }
    }
}

// --- plain popup ------------------------------------------------------------------------------

void ToLayoutBasis::GlobPopupMeasureItemallg(const TMenueEintrag& sender, int& Width, int& Height, TpzForm* f)
{
    // No icon column, minimum width or separator height here. The caption is measured without the
    // sort mark the drawing may append, so the mark has to fit into the 20 spare units.
    const QFontMetrics fm(MenueSchrift(f));
    Width = fm.horizontalAdvance(sender.Caption) + lbW(f, 20);
    Height = lmZeilenhoehe(fm.height());
}

void ToLayoutBasis::GlobPopupDrawItemallg(const TMenueEintrag& sender, QPainter& acanvas, const QRect& arect,
    bool Selected, TpzForm* f, bool DatumZeichen)
{
    const TColor hl = ToUiAnbindung::Layout().EingCaptionPanelColor_gc();
    const LmRect a(arect);
    TColor hg = MenueC(0xFFFFFF, "ItemNormal");
    QColor schrift = lmQ(MenueC(0, "ItemNormalText"));
    // Unlike in the icon popup, the disabled state is tested first, so such an entry keeps the
    // normal background even when selected. It still gets the selection frame below, which tests
    // Selected on its own.
    if (!sender.Enabled) {
        schrift = lmQ(MenueC(0x808080, "ItemDisabledText"));
    } else if (Selected) {
        schrift = lmQ(MenueC(lbSW(hl), "ItemHighlightText"));
        hg = MenueC(lbP(hl, 30), "ItemHighlight");
    } else if (sender.Checked) {
        hg = MenueC(lbP(hl, 50), "ItemHighlight");
        schrift = lmQ(MenueC(lbSW(hg), "ItemHighlightText"));
    }
    TpzGdi::FillRect(acanvas, a.l, a.t, a.r, a.b, lmQ(hg));
    if (Selected) {
        const QColor fuellung = lmQ(hg);
        TpzGdi::Rectangle(acanvas, a.l, a.t, a.r, a.b, lmQ(MenueC(lbP(hl, -20), "ItemHighlight")), &fuellung);
    }
    if (!UseThemes() && !Selected && !sender.Checked)
        TpzGdi::FillRect(acanvas, a.l + lbW(f, 3), a.t, a.l + lbW(f, 15), a.b, Qt::white);
    // The left edge stays where it is, so the text begins 3 units in. Its top is fixed at 1 + 3 =
    // 4 units instead of being centred.
    LmRect t = a;
    t.t += lbW(f, 1);
    t.r -= lbW(f, 1);
    t.b -= lbW(f, 1);
    const QString text = DatumZeichen ? lmDatumZeichen(sender.Caption) : sender.Caption;
    acanvas.setFont(MenueSchrift(f));
    lmTextRect(acanvas, t, t.l + lbW(f, 3), t.t + lbW(f, 3), text, schrift);
}

// --- main menu entries ------------------------------------------------------------------------

void ToLayoutBasis::GlobHauptmenueMeasureItem(
    const TMenueEintrag& sender, int& Width, int& Height, TpzForm* f)
{
    const QFontMetrics fm(MenueSchrift(f));
    Width = fm.horizontalAdvance(sender.Caption) + lbW(f, 20);
    Height = lmZeilenhoehe(fm.height());
    // The minimum applies before the 30 units for the icon area are added: a text of 80 gives 100,
    // then 120, then 150, and a text of 110 gives 130, then 160.
    Width = std::max(Width, lbW(f, 120)) + lbW(f, 30);
    // The caption is trimmed here as in the drawing, so a "-" with blanks around it counts as a
    // separator in both.
    if (sender.Caption.trimmed() == QLatin1String("-"))
        Height = lbW(f, 5);
}

void ToLayoutBasis::GlobHauptmenueDrawItem(
    const TMenueEintrag& sender, QPainter& acanvas, const QRect& arect, bool Selected, TpzForm* f)
{
    const ToSetupLayout& lay = ToUiAnbindung::Layout();
    const TColor hl = lay.EingCaptionPanelColor_gc();
    const TColor browFarbe = ToSetups.globBrowColordk5_gc();
    const QString text = sender.Caption.trimmed();
    const int pad = lbW(f, 5);
    const LmRect a(arect);
    acanvas.setFont(MenueSchrift(f));

    TColor hg = MenueC(0xFFFFFF, "ItemNormal");
    TColor schrift = 0;
    // These two entries are set apart by their own background. They are tested before Selected, so
    // their colours stay the same under the mouse.
    const bool besonders = text == Uebersetze(QStringLiteral("myDraskel"))
        || text == Uebersetze(QStringLiteral("Zusatzfunktionen"));
    if (besonders) {
        schrift = MenueC(0xFFFFFF, "ItemNormalText");
        hg = MenueC(lbP(browFarbe, -1), "ItemNormal");
    } else if (Selected) {
        schrift = MenueC(lbSW(hl), "ItemHighlightText");
        hg = MenueC(lbP(hl, 30), "ItemHighlight");
    }
    grafik().Rectangle_gc(
        acanvas, a.l, a.t, a.r, a.b, MenueC(lbP(hl, -20), "ItemHighlight"), hg, Selected, true);
    // Must be painted before the icon: the strip reaches to 14 units and the icon starts at 6, so
    // the other order would cover part of it.
    if (!UseThemes() && !Selected && !besonders)
        grafik().Rectangle_gc(
            acanvas, a.l - lbW(f, 1), a.t, a.l + lbW(f, 14), a.b, browFarbe, browFarbe, false, true);

    const int index = HauptmenueIconIndex(text);
    if (ToBildressourcen* bilder = FormBildressourcen(); bilder && index >= 0) {
        const QPoint ecke(a.l + pad + lbW(f, 1), a.t + lbW(f, 1));
        const QString bild = HauptmenueIconBild(index);
        if (!bild.isEmpty()) {
            const QImage img = bilder->Bild(bild);
            // A named picture is scaled with the form, whereas the list image below is drawn in
            // the size it is delivered in.
            if (!img.isNull())
                acanvas.drawImage(QRect(ecke, QSize(lbW(f, img.width()), lbW(f, img.height()))), img);
        } else if (const QImage img = bilder->MenueListenBild(true, index, sender.Enabled); !img.isNull()) {
            acanvas.drawImage(ecke, img);
        }
    }

    LmRect t = a;
    // The area begins at 15 + 2 + 5 = 22 units and the text at 32, past an 18 unit wide icon that
    // ends at 24.
    t.l = a.l + lbW(f, 15) + lbW(f, 2) + pad;
    t.b -= lbW(f, 1);
    t.r -= lbW(f, 1);
    t.t += lbW(f, 1);
    if (text != QLatin1String("-"))
        grafik().TextRect_gc(acanvas, t.q(), t.l + lbW(f, 10), t.t, text, schrift);
    else
        grafik().Line_gc(acanvas, a.l, a.t + lbW(f, 3), a.r, a.t + lbW(f, 3), 0xC0C0C0);
    // The check mark is a square of 4 units, 25 to 29 from the left edge, and so fits between the
    // icon and the text. Icon and mark can therefore appear together.
    if (sender.Checked) {
        const TColor m = MenueC(lay.MenueColor_gc(), "ItemNormal");
        grafik().Rectangle_gc(acanvas, t.l + lbW(f, 3), t.t + lbW(f, 9), t.l + lbW(f, 7), t.t + lbW(f, 13),
            lbP(m, 40), lbP(m, 70), true, true);
    }
}

// --- menu-bar entries -------------------------------------------------------------------------

void ToLayoutBasis::GlobHauptmenueMeasureItemw(
    const TMenueEintrag& sender, int& Width, int& Height, TpzForm* f)
{
    const QFontMetrics fm(MenueSchrift(f));
    // "&" marks the hot key and takes no room of its own, so "&Datei" is measured as "Datei". The
    // 10 units allow for the text's indent of 2 + 3 and the same again on the right.
    Width = fm.horizontalAdvance(QString(sender.Caption).remove(u'&')) + lbW(f, 10);
    Height = lmZeilenhoehe(fm.height());
}

void ToLayoutBasis::GlobHauptmenueDrawItemw(
    const TMenueEintrag& sender, QPainter& acanvas, const QRect& arect, bool Selected, TpzForm* f)
{
    QString text = QString(sender.Caption).replace(QLatin1String("&&"), QLatin1String("&"));
    acanvas.setFont(MenueSchrift(f));
    const TColor hl = ToUiAnbindung::Layout().EingCaptionPanelColor_gc();
    // The normal background is the application's button colour, not the white of the drop-down
    // entries.
    TColor hg = MenueC(TColors::fromQColor(QApplication::palette().color(QPalette::Button)), "ItemNormal");
    TColor schrift = MenueC(0, "ItemNormalText");
    if (!sender.Enabled) {
        // A bar entry that cannot be chosen reads grey, as the drop-down entries do.
        schrift = MenueC(0x808080, "ItemDisabledText");
    } else if (Selected) {
        // The bar uses the highlight colour at full strength, where the drop-down entries pass it
        // through lbP with 30.
        schrift = MenueC(lbSW(hl), "ItemHighlightText");
        hg = MenueC(hl, "ItemHighlight");
    }
    LmRect a(arect);
    // Fills the whole entry, so it has to come before the left edge is moved in for the text.
    grafik().Rectangle_gc(acanvas, a.l, a.t, a.r, a.b, hg, hg, false, true);
    a.l += lbW(f, 2);
    // After the replacement above, a pair is left only where at least three "&" stood in a row:
    // "&&&&" became "&&" and is now drawn from a single "&".
    if (const qsizetype d = text.indexOf(QLatin1String("&&")); d >= 0)
        text.remove(d, 1);
    if (text == QLatin1String("-"))
        grafik().Line_gc(acanvas, a.l, a.t + lbW(f, 3), a.r, a.t + lbW(f, 3), 0xC0C0C0);
    else
        grafik().TextRect_gc(acanvas, a.q(), a.l + lbW(f, 3), a.t + lbW(f, 3), text, schrift);
}
