// The layout engine's paged forms: styling by building blocks, the left page menu built from
// designed menu groups, and the handlers that keep it alive (hover, click, the frame of the page
// in view, arrow keys).
#include "base/GlobaleHelfer.h"
#include "base/ToSetupLayout.h"
#include "ui/TSAPBtn.h"
#include "ui/ToGrafik.h"
#include "ui/ToLayout.h"
#include "ui/ToLayoutBasis.h"
#include "ui/ToLayoutHilfe.h"
#include "ui/ToUiAnbindung.h"
#include "ui/TpzAlign.h"
#include "ui/TpzBitBtn.h"
#include "ui/TpzForm.h"
#include "ui/TpzPanel.h"
#include "ui/pzTag.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <algorithm>

using namespace ToLayoutHilfe;

namespace {

// Half-open range: 1000 and 1099 count as entries, 1100 does not. Tag 10007 also marks a menu line
// but falls outside, so callers that want it test for it separately.
bool lpIstEintrag(int tag)
{
    return tag >= 1000 && tag < 1100;
}

// The list is a snapshot taken before the caller changes anything, so widgets created or moved
// during a walk neither disturb it nor turn up in it. Qt delivers parents before their children,
// and FormLayoutPages depends on that when it takes colours from parents and collects entries
// after their groups. Only a widget that is itself a window is dropped; its children still appear.
QList<QWidget*> lpKomponenten(const QWidget* f)
{
    QList<QWidget*> l;
    for (QObject* o : f->findChildren<QObject*>())
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow())
            l << w;
    return l;
}

// The kind of widget decides where the text comes from: a label's own text, a panel's Caption, and
// otherwise the Qt property "text", which gives an empty string if the widget has none.
QString lpText(const QWidget* w)
{
    if (auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    if (auto* p = qobject_cast<const TpzPanel*>(w))
        return p->Caption;
    return w->property("text").toString();
}

// ParentColor: the control shows its parent's colour.
void lpElternFarbe(QWidget* w)
{
    // The colour is read from the parent at the moment of the call, so the parent must already
    // have its final colour. A widget without a parent keeps what it has.
    if (QWidget* p = w->parentWidget())
        ToLayoutBasis::SetzeFarbe(w, ToLayoutBasis::Farbe(p));
}

// ParentFont: the control follows its parent's font again.
void lpElternSchrift(QWidget* w)
{
    // A default-constructed QFont clears the font set on the widget itself, which lets Qt resolve
    // it from the parent again. The font colour is not part of QFont and has to be copied
    // separately.
    w->setFont(QFont());
    if (QWidget* p = w->parentWidget())
        ToLayoutBasis::SetzeSchriftFarbe(w, ToLayoutBasis::SchriftFarbe(p));
}

// A label is transparent, or shows its own colour.
void lpDurchsichtig(QLabel* l, bool b)
{
    l->setAutoFillBackground(!b);
}

// An entry panel goes back to showing as its transparent label on the menu background.
void lpZurueckZumLabel(QWidget* E, const QList<QWidget*>& alle, bool schriftfarbe)
{
    // Panel and label belong together only through their equal tag. The parent's font colour must
    // reach E before the loop, because with schriftfarbe set the labels copy it from E.
    lpElternFarbe(E);
    lpElternSchrift(E);
    E->hide();
    for (QWidget* x : alle)
        if (auto* l = qobject_cast<QLabel*>(x); l && pzTag(l) == pzTag(E)) {
            l->show();
            lpDurchsichtig(l, true);
            if (schriftfarbe)
                ToLayoutBasis::SetzeSchriftFarbe(l, ToLayoutBasis::SchriftFarbe(E));
        }
}

void lpVerschiebe(QWidget* w, int dy)
{
    w->move(w->x(), w->y() + dy);
}

// Height of a collected menu entry by d: its group panel grows and what lies below moves.
struct LpMenue
{
    static constexpr int kGruppen = 5;
    static constexpr int kSlots = 20;
    // Slot 0 of a row is the group panel, slots 1 to 19 are its entries. Rows and slots are filled
    // from the front without gaps, so the first null pointer marks the end for the loops here. The
    // widgets are only referenced, not owned.
    QWidget* t[kGruppen][kSlots] = {};

    int gruppen() const
    {
        int n = 0;
        while (n < kGruppen && t[n][0])
            ++n;
        return n;
    }

    // d is a difference, not a target: taking an entry from 18 to 25 means d = 7, which makes its
    // group 7 taller and pushes later entries and later groups down by 7. "Later" means a higher
    // index, not a larger y, so sortiere must have run before. s must be at least 1, since slot 0
    // is the group itself.
    void hoehe(int g, int s, int d)
    {
        QWidget* e = t[g][s];
        e->resize(e->width(), e->height() + d);
        t[g][0]->resize(t[g][0]->width(), t[g][0]->height() + d);
        for (int k = s + 1; k < kSlots && t[g][k]; ++k)
            lpVerschiebe(t[g][k], d);
        for (int h = g + 1; h < kGruppen && t[h][0]; ++h)
            lpVerschiebe(t[h][0], d);
    }

    // Bubble sort by y, first the groups, then the entries within each. Swapping whole rows
    // carries the entries along with their group. The strict comparison leaves equal positions
    // alone, without which the loops would never finish. Entries are sorted from slot 1 so that
    // the panel stays in slot 0.
    void sortiere()
    {
        const int n = gruppen();
        for (bool getauscht = true; getauscht;) {
            getauscht = false;
            for (int g = 0; g + 1 < n; ++g)
                if (t[g][0]->y() > t[g + 1][0]->y()) {
                    std::swap(t[g], t[g + 1]);
                    getauscht = true;
                }
        }
        for (int g = 0; g < n; ++g)
            for (bool getauscht = true; getauscht;) {
                getauscht = false;
                for (int s = 1; s + 1 < kSlots && t[g][s + 1]; ++s)
                    if (t[g][s]->y() > t[g][s + 1]->y()) {
                        std::swap(t[g][s], t[g][s + 1]);
                        getauscht = true;
                    }
            }
    }

    // Takes the first free row. With the five rows used up a further group is left out, and its
    // entries then find no row in aufnehmenEintrag either.
    void aufnehmenGruppe(QWidget* p)
    {
        for (auto& g : t)
            if (!g[0]) {
                g[0] = p;
                return;
            }
    }

    // The group is found by the entry's direct parent, so aufnehmenGruppe must have seen that
    // panel first. An entry in a panel that is no collected group, or beyond the nineteenth of its
    // group, is ignored and keeps its designed height.
    void aufnehmenEintrag(QWidget* e)
    {
        for (auto& g : t)
            if (g[0] && g[0] == e->parentWidget()) {
                for (int s = 1; s < kSlots; ++s)
                    if (!g[s]) {
                        g[s] = e;
                        return;
                    }
                return;
            }
    }
};

// A pixel picture of the menu frame from rows of colours.
QLabel* lpBild(TpzForm* f, const char* name,
    const std::initializer_list<std::initializer_list<TColor>>& zeilen, bool strecken)
{
    // The size follows from the colour rows: three rows of three give 3x3 pixels, the single row
    // of imgEckeLinks gives 3x1. The width comes from the first row, so there must be at least one
    // and the others must have the same length.
    const int h = int(zeilen.size());
    const int w = int(zeilen.begin()->size());
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    int y = 0;
    for (const auto& z : zeilen) {
        int x = 0;
        for (TColor c : z)
            img.setPixel(x++, y, TColors::toQColor(c).rgba());
        ++y;
    }
    auto* l = new QLabel(f);
    l->setObjectName(QString::fromLatin1(name));
    l->setProperty("vcl", QStringLiteral("TImage"));
    // With scaling on, the picture fills whatever size the label gets later; that is how the
    // one-row left edge is drawn out to the height of an entry.
    l->setScaledContents(strecken);
    l->setPixmap(QPixmap::fromImage(img));
    l->resize(w, h);
    l->hide();
    return l;
}

QWidget* lpLinie(TpzForm* f, const char* name, TColor farbe, int w, int h)
{
    auto* s = new QWidget(f);
    s->setObjectName(QString::fromLatin1(name));
    // PagesSetMenueColor recognises lines by this "TShape" mark and hides those lying in the menu
    // panel before it places the frame anew.
    s->setProperty("vcl", QStringLiteral("TShape"));
    s->setAutoFillBackground(true);
    ToLayoutBasis::SetzeFarbe(s, farbe);
    s->resize(w, h);
    s->hide();
    return s;
}

// The form's events of the page menu, routed to the layout engine's handlers.
class LpMenueWeiche : public QObject
{
public:
    // The form is the QObject parent, so the filter is destroyed with it. pages may be null;
    // hovering still works then, while clicks and arrow keys do nothing.
    LpMenueWeiche(TpzForm* f, QTabWidget* pages)
        : QObject(f)
        , m_f(f)
        , m_pages(pages)
    { }

    bool eventFilter(QObject* o, QEvent* e) override
    {
        ToLayoutBasis& lay = pzLayout();
        switch (e->type()) {
        case QEvent::MouseMove:
            lay.pagesMenueMouseMove(m_f, o);
            // An entry's move stays with it: passed on to the menu panel it would reset the hover.
            return lpIstEintrag(pzTag(o)) || pzTag(o) == 10007;
        case QEvent::Leave:
            // Leaving the menu panel is reported with the panel itself as sender. As that is no
            // entry, the handler finds nothing to highlight and just resets the entry hovered
            // last.
            if (pzTag(o) == 10008)
                lay.pagesMenueMouseMove(m_f, o);
            break;
        case QEvent::MouseButtonRelease:
            // The release is handled but not consumed, so the widget still receives it. Label and
            // entry panel carry the same tag, so it doesn't matter which of them was hit.
            if (lpIstEintrag(pzTag(o)) && m_pages)
                lay.pagesMenueClick(m_f, m_pages, o);
            break;
        case QEvent::KeyPress:
            // The filter also sits on the menu widgets, so the test for the form keeps a key from
            // being handled there as well. Keys that the focused control ignores travel up to the
            // form and arrive here.
            if (o == m_f && m_pages) {
                // Arrow keys page through the form unless a control needs them itself.
                auto* k = static_cast<QKeyEvent*>(e);
                QWidget* fokus = m_f->focusWidget();
                const bool braucht = qobject_cast<QLineEdit*>(fokus) || qobject_cast<QComboBox*>(fokus)
                    || qobject_cast<QAbstractItemView*>(fokus) || qobject_cast<QAbstractSpinBox*>(fokus)
                    || qobject_cast<QPlainTextEdit*>(fokus) || qobject_cast<QTextEdit*>(fokus);
                if (!braucht && k->modifiers() == Qt::NoModifier
                    && (k->key() == Qt::Key_Down || k->key() == Qt::Key_Up)) {
                    lay.pagesIncActivePage(m_f, m_pages, k->key() == Qt::Key_Down ? 40 : 38);
                    return true;
                }
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    TpzForm* m_f;
    QTabWidget* m_pages;
};

} // namespace

// A non-empty "vcl" property decides alone, even against the widget's position. Only without it
// does the Qt structure count: a tab page is a child of the QStackedWidget inside a QTabWidget, so
// a page of a free-standing QStackedWidget is not accepted.
bool ToLayoutBasis::IstTabSheet(const QObject* o)
{
    if (!o)
        return false;
    if (const QString vcl = o->property("vcl").toString(); !vcl.isEmpty())
        return vcl == QLatin1String("TTabSheet");
    const QObject* p = o->parent();
    return qobject_cast<const QStackedWidget*>(p) && qobject_cast<const QTabWidget*>(p->parent());
}

// A first walk styles components by kind and tag and collects the menu into menue. With
// standardpages the entries are then fitted in height, the title space is closed, the frame parts
// are created and the entries are turned into labels; without it the designed menu stays and the
// title is built into the 10013 panel. Both ways end in FormDk4, whose result is returned; a null
// form gives false.
bool ToLayoutBasis::FormLayoutPages(TpzForm* f, bool standardpages, bool mitscaleall, bool titelwechselbar)
{
    if (!f)
        return false;
    ToUiAnbindung::SQLMonitor(QStringLiteral("ToLayoutBasis.FormLayoutPages in"));
    const ToSetupLayout& lay = ToUiAnbindung::Layout();
    const QString fontName = lay.FontName();
    const TColor hgForm = lay.HGColorEingFenster_gc();
    LpMenue menue;
    styleweg(f);
    SetzeFarbe(f, hgForm);
    const TColor formFarbe = Farbe(f);

    // Only a form still in Arial is switched to the configured font. It is called for many
    // components, but once the family has changed the condition no longer holds.
    const auto schriftRegel = [&] {
        if (f->font().family() == QLatin1String("Arial") && !fontName.isEmpty()) {
            QFont ff = f->font();
            ff.setFamily(fontName);
            f->setFont(ff);
        }
    };

    QList<QWidget*> titelContainer;
    for (QWidget* w : lpKomponenten(f)) {
        const int tag = pzTag(w);
        const QString klein = w->objectName().toLower();
        if (Ist(w, enumVclKlasse::TPanel)) {
            schriftRegel();
            if (tag == 10001)
                SetzeFarbe(w,
                    ColorSwitch_gc(
                        lay.EingCaptionPanelColor_gc(), QStringLiteral("Menu"), QStringLiteral("Highlight")));
            if (tag == 10002) {
                SetzeFarbe(w, lay.EingPanelColor_gc());
                SetzeSchriftFarbe(w, lay.EingSchriftColor_gc());
                EigeneSchrift(w);
            }
            if (tag == 10004) {
                SetzeFarbe(w, lbP(lay.EingPanelColor_gc(), -10));
                // lbSW works from the panel's current colour, so the fill has to be set first.
                SetzeSchriftFarbe(w, lbSW(Farbe(w)));
                ErstelleUntertitelDk5(f, w, false);
            }
            if (tag == 10007) {
                lpElternFarbe(w);
                for (QWidget* c : lbKinder(w))
                    if (auto* l = qobject_cast<QLabel*>(c)) {
                        QFont lf = l->font();
                        lf.setPointSize(lbWS(f, 11, true));
                        lf.setBold(false);
                        lf.setItalic(false);
                        lf.setUnderline(false);
                        lf.setStrikeOut(false);
                        l->setFont(lf);
                        // The label moves to the top of its panel; its x is kept, because it later
                        // becomes the indent of the label built for this entry.
                        l->move(l->x(), 0);
                        SetzeSchriftFarbe(l, lbSW(Farbe(w)));
                    }
                // Tag 10007 lies outside the entry range, so these panels are collected here and
                // not by the lpIstEintrag branch below.
                menue.aufnehmenEintrag(w);
            }
            if (tag == 10006) {
                SetzeFarbe(w, lay.EingPanelColor_gc());
                // The font colour is worked out against the entry panel colour, before the next
                // line replaces the fill with the parent's colour. Swapping the two would change
                // the font colour.
                SetzeSchriftFarbe(w, lbSW(Farbe(w)));
                lpElternFarbe(w);
                if (auto* p = qobject_cast<TpzPanel*>(w)) {
                    p->BevelOuter = bvNone;
                    p->BevelInner = bvNone;
                    p->SetBorderColor(0);
                }
                if (QWidget* eltern = w->parentWidget())
                    w->resize(eltern->width() - w->x() - 1, w->height());
                menue.aufnehmenGruppe(w);
            }
            if (tag == 10008 || (!standardpages && w->objectName() == QLatin1String("panellinks"))) {
                SetzeFarbe(w, lbP(formFarbe, 25));
                SetzeSchriftFarbe(w, hgForm == 0x02F7D2C0 ? TColor(0x500000) : lbP(formFarbe, -80));
                ImageLinksDk5(f, w, true);
            }
            if (tag == 10009)
                SetzeFarbe(w, lay.EingPanelColor_gc());
            if (tag == 10010) {
                SetzeFarbe(w, formFarbe);
                w->resize(w->width(), w->height() + lbW(f, 7));
            }
            if (tag == 10013) {
                // With standardpages the panel is hidden, and that also keeps it out of the search
                // for the topmost visible child further down. It is remembered so that its space
                // can be closed there.
                w->setVisible(!standardpages);
                if (!standardpages) {
                    ErstelleTitelGradientenDk5(f, w, true, false, true, titelwechselbar);
                    TpzAlign::SetAlign(w, alTop);
                }
                titelContainer << w;
            }
            if (lpIstEintrag(tag)) {
                w->resize(w->width(), w->height() + 1);
                if (QWidget* eltern = w->parentWidget())
                    w->resize(eltern->width() - w->x() + 1, w->height());
                menue.aufnehmenEintrag(w);
            }
            if (!standardpages) {
                if (klein == QLatin1String("panelrandrechts") || klein == QLatin1String("panelrandoben")
                    || klein == QLatin1String("panelrandlinks") || klein == QLatin1String("panelpagesrechts"))
                    w->setVisible(false);
                if (klein == QLatin1String("panelbuttonsdk4") && w->height() < lbWS(f, 47))
                    w->resize(w->width(), lbWS(f, 47));
                if (klein == QLatin1String("panelpagesuntergrund"))
                    SetzeFarbe(w, lay.EingPanelColor_gc());
                if (klein == QLatin1String("panelpfad"))
                    for (QWidget* c : lbKinder(w))
                        if (qobject_cast<QLabel*>(c))
                            lpVerschiebe(c, lbWS(f, 5));
            }
        } else if (Ist(w, enumVclKlasse::TLabel)) {
            schriftRegel();
            QWidget* p = w->parentWidget();
            if (tag == 10003)
                SetzeSchriftFarbe(w, lbSW(lay.EingCaptionPanelColor_gc()));
            if (p && Ist(p, enumVclKlasse::TPanel) && pzTag(p) == 10004) {
                SetzeSchriftFarbe(w, lbP(hgForm, -60));
                w->move(0, w->y());
            }
            if (p && Ist(p, enumVclKlasse::TPanel) && pzTag(p) == 10007)
                SetzeSchriftFarbe(w, lbSW(Farbe(p)));
        } else if (Ist(w, enumVclKlasse::TSAPBtn)) {
            schriftRegel();
            if (auto* sap = qobject_cast<TSAPBtn*>(w))
                sap->sapcolor = lay.SchalterColor_gc();
        } else if (w->property("vcl").toString() == QLatin1String("TShape")) {
            QWidget* p = w->parentWidget();
            if (p && pzTag(p) == 10006)
                w->setVisible(false);
            if (!standardpages && klein == QLatin1String("shapepfadoben"))
                SetzeFarbe(w, lbP(formFarbe, -20));
            if (!standardpages && klein == QLatin1String("shapepfadunten"))
                w->setVisible(false);
        }
    }

    if (standardpages) {
        // hoehe moves whatever has a higher index, so the menu must be in visual order before the
        // first height is changed.
        menue.sortiere();
        const int n = menue.gruppen();
        // All collected entries get the same scaled height, whatever they were designed with; the
        // groups grow or shrink by the differences.
        const int hoehe = lbWS(f, 25);
        for (int g = 0; g < n; ++g)
            for (int s = 1; s < LpMenue::kSlots && menue.t[g][s]; ++s)
                menue.hoehe(g, s, hoehe - menue.t[g][s]->height());
        // Shrink the entries until the groups fit; entries of height 1 are the end of it.
        const auto passt = [&] {
            // Compares the bottom of each group with its parent's height less a scaled margin of
            // 10. Groups without a parent are not limited.
            for (int g = 0; g < n; ++g) {
                QWidget* p = menue.t[g][0];
                QWidget* eltern = p->parentWidget();
                if (eltern && p->y() + p->height() > eltern->height() - lbW(f, 10))
                    return false;
            }
            return true;
        };
        const auto kleinster = [&] {
            // INT_MAX is left over when there are no entries at all; the loop below then stops, as
            // nothing can be shrunk.
            int m = INT_MAX;
            for (int g = 0; g < n; ++g)
                for (int s = 1; s < LpMenue::kSlots && menue.t[g][s]; ++s)
                    m = std::min(m, menue.t[g][s]->height());
            return m;
        };
        // Each pass takes one pixel from every entry. With two groups of five entries the lower
        // group's bottom rises by 10 per pass, 5 from the group above and 5 from its own, so an
        // overhang of 25 is gone after three passes. The test for height 1 guarantees an end even
        // if the groups still do not fit.
        while (!passt() && kleinster() != INT_MAX && kleinster() > 1)
            for (int g = 0; g < n; ++g)
                for (int s = 1; s < LpMenue::kSlots && menue.t[g][s]; ++s)
                    menue.hoehe(g, s, -1);

        const int gruppeOben = n > 0 ? menue.t[0][0]->y() : 0;
        for (QWidget* T : titelContainer) {
            QWidget* C = T->parentWidget();
            if (!C)
                continue;
            // 1000 stands for "nothing found": only visible children lying above that are
            // considered. isHidden is used because isVisible would be false for all of them while
            // the form is not yet shown.
            int m = 1000;
            for (QWidget* x : lbKinder(C))
                if (!x->isHidden() && x->y() < m)
                    m = pzTag(x) == 10004 ? x->y() + lbWS(f, 3) : x->y();
            const bool oben = m < 1000 && n > 0;
            // Brings the topmost child to one pixel above the first group: with the group at 8 and
            // the child at 40, d is -33 and the child lands at 7. Without a visible child or a
            // group, the siblings just move up by the bottom edge of the title panel.
            const int d = oben ? gruppeOben - m - 1 : -(T->y() + T->height());
            for (QWidget* x : lbKinder(C))
                if (x != T)
                    lpVerschiebe(x, d);
            // A top-aligned container has to change its height along with the shift, or the space
            // freed by the title would remain below its children.
            if (TpzAlign::Align(C) == alTop)
                C->resize(C->width(), C->height() + (oben ? gruppeOben - m + lbW(f, -1) : -T->height()));
        }
        f->resize(f->width(), f->height() + lbW(f, 30));
        ErstelleTitelGradientenDk5(f, nullptr, false, false, true, titelwechselbar);

        const TColor F = ColorSwitch_gc(formFarbe, QStringLiteral("Panel"), QStringLiteral("Hintergrund"));
        const TColor N
            = ColorSwitch_gc(lay.EingPanelColor_gc(), QStringLiteral("Menu"), QStringLiteral("ItemNormal"));
        const TColor H = ColorSwitch_gc(
            lay.EingCaptionPanelColor_gc(), QStringLiteral("Menu"), QStringLiteral("ItemHighlight"));
        const TColor D = lbP(H, -10);
        // The frame parts start hidden and at no particular place. PagesSetMenueColor finds them
        // by exactly these object names and moves them to the entry of the current page, so names
        // must be changed in both places.
        lpLinie(f, "shapeMenueRechts1", lbP(F, -10), 1, 1);
        lpLinie(f, "shapeMenueRechts2", lbP(F, -10), 1, 1);
        lpLinie(f, "shapeMenueRechts3", N, 1, 1);
        lpLinie(f, "shapeMenueOben", lbP(H, -10), 1, 1);
        lpLinie(f, "shapeMenueUnten", lbP(H, -10), 1, 1);
        // F is the background, D the edge and H the highlight, so the diagonal of D rounds the
        // corner. The right-hand pictures repeat the left-hand patterns because they are placed
        // above and below the entry, where the highlight widens towards the page.
        lpBild(f, "imgEckeLO", { { F, F, D }, { F, D, H }, { D, H, H } }, false);
        lpBild(f, "imgEckeRO", { { F, F, D }, { F, D, H }, { D, H, H } }, false);
        lpBild(f, "imgEckeLU", { { D, H, H }, { F, D, H }, { F, F, D } }, false);
        lpBild(f, "imgEckeRU", { { D, H, H }, { F, D, H }, { F, F, D } }, false);
        lpBild(f, "imgEckeLinks", { { D, H, H } }, true);

        for (QWidget* M : lpKomponenten(f)) {
            if (pzTag(M) != 10008 || !Ist(M, enumVclKlasse::TPanel))
                continue;
            // Children moved into M on the way come up later in the same walk.
            for (int i = 0; i < M->children().size(); ++i) {
                auto* G = qobject_cast<QWidget*>(M->children().at(i));
                if (!G || !Ist(G, enumVclKlasse::TPanel))
                    continue;
                if (G->objectName().startsWith(QLatin1String("panelLogin"))) {
                    if (auto* p = qobject_cast<TpzPanel*>(G))
                        p->SetBorderColor(0x808080);
                    G->resize(G->width() - lbW(f, 3), G->height());
                    SetzeFarbe(G, lay.EingPanelColor_gc());
                    continue;
                }
                // A group that is already hidden gives no labels, and its entries stay inside it.
                if (!G->isHidden()) {
                    for (QWidget* X : lbKinder(G)) {
                        const int xt = pzTag(X);
                        // Tag 1000 is excluded here although lpIstEintrag accepts it, so such a
                        // panel gets no label.
                        if (!Ist(X, enumVclKlasse::TPanel) || !((xt > 1000 && xt < 1100) || xt == 10007))
                            continue;
                        auto* L = new QLabel(M);
                        // Converts from the group's coordinates to those of M: a group at (1, 40)
                        // with an entry at (5, 25) gives (6, 65).
                        QRect r(G->x() + X->x(), G->y() + X->y(), X->width(), X->height());
                        QString text = lpText(X);
                        QFont schrift = X->font();
                        // Here the text sits in a child control, so text, font and offset come
                        // from the first child, while the size remains that of the panel.
                        if (xt == 10007) {
                            const QList<QWidget*> k = lbKinder(X);
                            if (!k.isEmpty()) {
                                r.translate(k.front()->x(), k.front()->y());
                                text = lpText(k.front());
                                schrift = k.front()->font();
                            }
                        }
                        // Designers indent entries with blanks; the first letter is capitalised.
                        for (qsizetype c = 0; c < text.size(); ++c)
                            if (text.at(c) != u' ') {
                                if (text.at(c) >= u'a' && text.at(c) <= u'z')
                                    text[c] = text.at(c).toUpper();
                                break;
                            }
                        // Keeps Qt from reading a text that looks like markup as rich text.
                        L->setTextFormat(Qt::PlainText);
                        L->setText(text);
                        L->setFont(schrift);
                        L->setPalette(X->palette());
                        if (const QVariant sf = X->property("schriftfarbe"); sf.isValid())
                            SetzeSchriftFarbe(L, TColor(sf.toUInt()));
                        L->setCursor(X->cursor());
                        // The shared tag is the only link between label and panel; hover, click
                        // and the frame all find the partner through it.
                        pzSetTag(L, xt);
                        L->setGeometry(r);
                        L->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
                        lpDurchsichtig(L, true);
                        // Without tracking, Qt sends move events only while a button is held, and
                        // there would be no hover.
                        L->setMouseTracking(true);
                        L->show();
                        // Reparenting puts a widget at (0, 0) of its new parent, so the geometry
                        // must be set afterwards. The parent's colour is also taken only now,
                        // because it has to be that of M.
                        X->setParent(M);
                        X->setGeometry(r);
                        lpElternFarbe(X);
                        X->setMouseTracking(true);
                    }
                }
                // Also reached by the entry panels just moved into M, which this loop meets again
                // as children. That leaves the labels showing, and a panel reappears only when
                // PagesSetMenueColor frames it.
                G->hide();
            }
        }
        // Must come after the conversion: filters go only to the menu panel and its direct
        // children, which the labels and entry panels have just become.
        PagesMenueVerbinden(f);
    }

    const bool ergebnis = FormDk4(f, true, mitscaleall, true, nullptr);
    ToUiAnbindung::SQLMonitor(QStringLiteral("ToLayoutBasis.FormLayoutPages out"));
    return ergebnis;
}

void ToLayoutBasis::PagesMenueVerbinden(TpzForm* f)
{
    // The first tab widget found counts as the form's pages; without one, only the mouse handling
    // is connected.
    QTabWidget* pages = f->findChild<QTabWidget*>();
    auto* weiche = new LpMenueWeiche(f, pages);
    for (QWidget* w : lpKomponenten(f)) {
        const int tag = pzTag(w);
        QWidget* p = w->parentWidget();
        const bool imMenue = tag == 10008 || (p && pzTag(p) == 10008);
        if (!imMenue)
            continue;
        w->setMouseTracking(true);
        w->installEventFilter(weiche);
    }
    if (pages) {
        f->installEventFilter(weiche);
        // With f as context object the connection ends when the form is destroyed. The flag is a
        // local variable because PagesSetMenueColor takes it by reference; true asks for the frame
        // to be drawn. If no page is left, currentWidget is null and the call returns at once.
        QObject::connect(pages, &QTabWidget::currentChanged, f, [f, pages] {
            bool geaendert = true;
            pzLayout().PagesSetMenueColor(f, pages->currentWidget(), geaendert);
        });
    }
}

// The colour of the entry panel serves as the hover state, even while the panel is hidden behind
// its label. A label as sender is therefore replaced by the panel with the same tag, and L is kept
// so that the visible label can be tinted too.
void ToLayoutBasis::pagesMenueMouseMove(QWidget* f, QObject* sender)
{
    if (!f || !sender)
        return;
    const QList<QWidget*> alle = lpKomponenten(f);
    QLabel* L = nullptr;
    if (auto* l = qobject_cast<QLabel*>(sender)) {
        L = l;
        sender = nullptr;
        for (QWidget* w : alle)
            if (Ist(w, enumVclKlasse::TPanel) && pzTag(w) == pzTag(l)) {
                sender = w;
                break;
            }
    }
    const ToSetupLayout& lay = ToUiAnbindung::Layout();
    const TColor H = ColorSwitch_gc(
        lay.EingCaptionPanelColor_gc(), QStringLiteral("Menu"), QStringLiteral("ItemHighlight"));
    // N0 is the colour of an entry at rest, read from the first group panel. An entry is tinted
    // only while it has this colour, so the framed one is left alone and further moves over a
    // tinted one change nothing.
    TColor N0 = 255;
    for (QWidget* w : alle)
        if (Ist(w, enumVclKlasse::TPanel) && pzTag(w) == 10006) {
            N0 = Farbe(w);
            break;
        }
    for (QWidget* E : alle) {
        if (E == sender || !Ist(E, enumVclKlasse::TPanel) || !lpIstEintrag(pzTag(E)))
            continue;
        const TColor c = Farbe(E);
        // The highlight colour marks the entry of the current page; resetting it would hide its
        // panel and break the frame.
        if (c == H || c == lay.EingPanelColor_gc())
            continue;
        lpZurueckZumLabel(E, alle, false);
    }
    auto* S = qobject_cast<QWidget*>(sender);
    if (S && Ist(S, enumVclKlasse::TPanel) && lpIstEintrag(pzTag(S)) && Farbe(S) == N0) {
        SetzeFarbe(S, lbP(H, 30));
        if (L) {
            SetzeFarbe(L, Farbe(S));
            lpDurchsichtig(L, false);
        }
    }
    if (S && S->property("vcl").toString() == QLatin1String("TPaintBox"))
        if (QWidget* p = S->parentWidget(); p && lpIstEintrag(pzTag(p)) && Farbe(p) == N0)
            SetzeFarbe(p, lbP(H, 60));
}

// Switches to the first tab sheet with the sender's tag. The menu isn't coloured here: the page
// change emits currentChanged, and the connection made in PagesMenueVerbinden does that. A tag
// without a page has no effect.
void ToLayoutBasis::pagesMenueClick(QWidget* f, QTabWidget* pages, QObject* sender)
{
    if (!f || !pages || !sender)
        return;
    if (!Ist(sender, enumVclKlasse::TPanel) && !qobject_cast<QLabel*>(sender))
        return;
    const int tag = pzTag(sender);
    for (QWidget* w : lpKomponenten(f))
        if (IstTabSheet(w) && pzTag(w) == tag) {
            pages->setCurrentWidget(w);
            return;
        }
}

// sender supplies the tag, normally the page now in view. With menuechanged false every entry is
// reset and none framed; the flag is true afterwards, so the next call with it draws the frame.
// The early return for a null argument or tag 0 leaves the flag untouched.
void ToLayoutBasis::PagesSetMenueColor(QWidget* f, QObject* sender, bool& menuechanged)
{
    if (!f || !sender || pzTag(sender) == 0)
        return;
    const int tag = pzTag(sender);
    const ToSetupLayout& lay = ToUiAnbindung::Layout();
    const QList<QWidget*> alle = lpKomponenten(f);
    QWidget* P = nullptr;
    for (QWidget* w : alle)
        if (Ist(w, enumVclKlasse::TPanel) && pzTag(w) == tag)
            P = w;
    QWidget* O = P ? P->parentWidget() : nullptr;
    const auto finde = [f](const char* name) { return f->findChild<QWidget*>(QString::fromLatin1(name)); };
    QWidget* lo = finde("imgEckeLO");
    QWidget* ro = finde("imgEckeRO");
    QWidget* lu = finde("imgEckeLU");
    QWidget* ru = finde("imgEckeRU");
    QWidget* links = finde("imgEckeLinks");
    QWidget* r1 = finde("shapeMenueRechts1");
    QWidget* r2 = finde("shapeMenueRechts2");
    QWidget* r3 = finde("shapeMenueRechts3");
    QWidget* oben = finde("shapeMenueOben");
    QWidget* unten = finde("shapeMenueUnten");
    QWidget* shapeLinks = finde("shapeMenueLinks");
    if (O)
        for (QWidget* w : lbKinder(O))
            if (w->property("vcl").toString() == QLatin1String("TShape"))
                w->hide();

    for (QWidget* E : alle) {
        if (!Ist(E, enumVclKlasse::TPanel) || !lpIstEintrag(pzTag(E)))
            continue;
        // The entry about to be framed keeps its panel; without menuechanged it is reset like the
        // others.
        if (pzTag(E) == tag && menuechanged)
            continue;
        lpZurueckZumLabel(E, alle, true);
    }

    if (menuechanged) {
        const TColor H = ColorSwitch_gc(
            lay.EingCaptionPanelColor_gc(), QStringLiteral("Menu"), QStringLiteral("ItemHighlight"));
        // The frame is drawn only if the entry, its parent and these parts all exist; otherwise
        // the entry is just filled with a colour. shapeMenueLinks is optional and not part of the
        // test.
        const bool rahmen = P && O && lo && ro && lu && ru && links && r1 && r2 && r3 && oben && unten;
        if (rahmen) {
            // The entry changes from label to panel: the panel carries fill and frame, and its
            // labels must go so that they don't cover it.
            P->show();
            for (QWidget* x : alle)
                if (qobject_cast<QLabel*>(x) && pzTag(x) == tag)
                    x->hide();
            const int x = P->x(), y = P->y(), w = P->width(), h = P->height();
            // setParent hides a widget, so show has to follow it; raise puts the part above the
            // siblings it overlaps.
            const auto setze = [](QWidget* t, QWidget* eltern, int l, int o, int b, int hh) {
                if (t->parentWidget() != eltern)
                    t->setParent(eltern);
                t->setGeometry(l, o, b, hh);
                t->show();
                t->raise();
            };
            // Example with the entry at (6, 65), 185 x 25, and 3x3 corners: lo is at (3, 65), ro
            // at (188, 63) with its last row on the entry's first, lu at (3, 87), ru at (189, 89)
            // with its first row on the entry's last. The left edge fills the 19 pixels between lo
            // and lu; max keeps it from going negative on very low entries.
            setze(lo, O, x - lo->width(), y, lo->width(), lo->height());
            setze(ro, O, x + w - ro->width(), y - ro->height() + 1, ro->width(), ro->height());
            setze(lu, O, x - lu->width(), y + h - lu->height(), lu->width(), lu->height());
            setze(ru, O, x + w - ru->width() + 1, y + h - 1, ru->width(), ru->height());
            setze(links, O, x - links->width(), y + lo->height(), links->width(),
                std::max(0, h - lo->height() - lu->height()));
            setze(r1, O, O->width() - 1, 0, 1, std::max(0, O->y() + y - ro->height() + 2));
            // The second line starts where the first one ends, so they join without a gap.
            const int r2oben = r1->y() + r1->height();
            setze(r2, O, O->width() - 1, r2oben, 1, std::max(0, O->height() + 2 - r2oben));
            if (r3->parentWidget() != O)
                r3->setParent(O);
            r3->setGeometry(O->width() - 1, r2oben, 1, 1);
            r3->hide();
            if (shapeLinks)
                setze(shapeLinks, O, x - 10, y, 10, h);
            // These two are children of the entry, so their coordinates start at its own corner.
            // For the entry above they are 183 wide and end at 188, right where the edge pixels of
            // the right-hand corners carry on. They disappear with the panel when the entry is
            // reset.
            setze(oben, P, 0, 0, std::max(0, w - ro->width() + 1), 1);
            setze(unten, P, 0, P->height() - 1, std::max(0, w - ru->width() + 1), 1);
            // This colour is also the mark by which pagesMenueMouseMove spares the entry, so both
            // must compute H in the same way.
            SetzeFarbe(P, H);
            SetzeSchriftFarbe(
                P, ColorSwitch_gc(lbSW(H), QStringLiteral("Menu"), QStringLiteral("ItemHighlightText")));
        } else if (P) {
            SetzeFarbe(P, lay.EingCaptionPanelColor_gc());
            SetzeSchriftFarbe(P, lbSW(lay.EingCaptionPanelColor_gc()));
        }
        if (P)
            P->update();
    }
    menuechanged = true;
}

void ToLayoutBasis::PagesHideMenuePunkt(QWidget* f, int atag)
{
    PagesZeigeMenuePunkt(f, atag, false);
}

void ToLayoutBasis::PagesShowMenuePunkt(QWidget* f, int atag)
{
    PagesZeigeMenuePunkt(f, atag, true);
}

// Acts on whatever in the form has this tag: label, entry panel and also a page with the same tag.
// Tag 0 is refused, as in PagesSetMenueColor.
void ToLayoutBasis::PagesZeigeMenuePunkt(QWidget* f, int atag, bool zeigen)
{
    if (!f || atag == 0)
        return;
    for (QWidget* w : lpKomponenten(f))
        if (pzTag(w) == atag)
            w->setVisible(zeigen);
}

// Pages are ordered by tag, not by tab position. If the current page is not among the tab sheets
// found, counting starts from 1000.
void ToLayoutBasis::pagesIncActivePage(QWidget* f, QTabWidget* pages, int key)
{
    if (!f || !pages)
        return;
    QList<QWidget*> seiten;
    for (QWidget* w : lpKomponenten(f))
        if (IstTabSheet(w))
            seiten << w;
    int a = 1000;
    if (QWidget* akt = pages->currentWidget(); akt && seiten.contains(akt))
        a = pzTag(akt);
    const auto mitTag = [&](int t) -> QWidget* {
        for (QWidget* s : seiten)
            if (pzTag(s) == t)
                return s;
        return nullptr;
    };
    QWidget* ziel = nullptr;
    // Down looks for the next tag and otherwise goes back to the start, 1000 or else 1001. A gap
    // counts as the end: with 1001, 1002 and 1004, Down on 1002 leads to 1001.
    if (key == 40) {
        ziel = mitTag(a + 1);
        if (!ziel)
            ziel = mitTag(1000);
        if (!ziel)
            ziel = mitTag(1001);
    } else if (key == 38) {
        // Up looks for the previous tag and otherwise wraps to the highest one above 1000: with
        // pages 1001 to 1004, Up on 1001 leads to 1004. Page 1000 is the last resort if there is
        // no higher one.
        ziel = mitTag(a - 1);
        if (!ziel) {
            int hoechster = 0;
            for (QWidget* s : seiten)
                if (pzTag(s) > 1000 && pzTag(s) > hoechster) {
                    hoechster = pzTag(s);
                    ziel = s;
                }
            if (!ziel)
                ziel = mitTag(1000);
        }
    }
    if (ziel)
        pages->setCurrentWidget(ziel);
}

// --- edit state -------------------------------------------------------------------------------

namespace {

// The own buttons of a panel (its children and those of its child panels) or of a form (all).
QList<TpzBitBtn*> lpButtons(QWidget* p)
{
    QList<TpzBitBtn*> l;
    if (!p)
        return l;
    // The form is excluded explicitly so that it takes the recursive search below even if Ist
    // counts it as a panel. For a real panel the search stops after one level of child panels;
    // deeper buttons are not touched.
    if (ToLayoutBasis::Ist(p, enumVclKlasse::TPanel) && !qobject_cast<TpzForm*>(p)) {
        for (QWidget* c : lbKinder(p)) {
            if (auto* b = qobject_cast<TpzBitBtn*>(c))
                l << b;
            else if (ToLayoutBasis::Ist(c, enumVclKlasse::TPanel))
                for (QWidget* cc : lbKinder(c))
                    if (auto* b2 = qobject_cast<TpzBitBtn*>(cc))
                        l << b2;
        }
        return l;
    }
    return p->findChildren<TpzBitBtn*>();
}

} // namespace

// Counterpart of InForm and to be called with the same p. indexOfProperty knows only properties
// declared in the class, so an object without EditorModus is left alone instead of gaining a
// dynamic property of that name. A null p gives an empty button list.
void ToLayoutBasis::AusForm(QWidget* p, QObject* b)
{
    // The list panel's in-grid editor stops while the sub-task runs.
    if (b && b->metaObject()->indexOfProperty("EditorModus") >= 0)
        b->setProperty("EditorModus", false);
    for (TpzBitBtn* x : lpButtons(p))
        x->SetpzDeaktiviert(true);
}

void ToLayoutBasis::InForm(QWidget* p, QWidget* akt)
{
    // No earlier state is remembered: the buttons found are all switched active again.
    for (TpzBitBtn* x : lpButtons(p))
        x->SetpzDeaktiviert(false);
    // Focus goes only to a control that can take it at this moment; isVisible is also false if a
    // parent is hidden. The window is activated first because keyboard input reaches a focused
    // widget only in the active window.
    if (akt && akt->isVisible() && akt->isEnabled() && akt->focusPolicy() != Qt::NoFocus) {
        akt->window()->activateWindow();
        akt->setFocus(Qt::OtherFocusReason);
    }
}
