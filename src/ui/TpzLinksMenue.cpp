/*
 * Collects menu entries in arr and shows them either as rows of a tree, painted by ZeichneKnoten,
 * or as panels of labels below it, styled by ZeigeLook. Add fills arr first, InitLayout then
 * builds the widgets, and ReinitLayout closes the groups. Tree nodes and mouse callbacks refer to
 * an entry by its position in arr, so entries may be appended or cleared together but not
 * reordered. A choice comes in through EintragKlick for panels and BaumGewechselt for the tree;
 * both mark the entry, set AuswahlNr_ and then call OnAuswahl. While m_inBau is set, changes of
 * the tree's current row do not count as a choice.
 */
#include "ui/TpzLinksMenue.h"

#include "base/TProgrammFkt.h"
#include "base/TScreenSS.h"
#include "base/ToSetupLayout.h"
#include "platform/DelphiMath.h"
#include "ui/ToBildressourcen.h"
#include "ui/ToGrafik.h"
#include "ui/ToLayout.h"
#include "ui/ToUiAnbindung.h"
#include "ui/TpzForm.h"
#include "ui/TpzPaintFkt.h"
#include "ui/TpzPaintScrollBox.h"
#include "ui/TpzPaintTreeview.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QStyledItemDelegate>

namespace {

// Item data role under which BaueBaum stores an entry's position in arr and EintragVonKnoten reads
// it back.
constexpr int kEintragRolle = Qt::UserRole + 1;
// Row colour of the chosen entry in the night schemes; ZeilenFarbeHover derives the night hover
// colour from it.
const TColor kNachtAktuell = TColors::RGB(0x55, 0x56, 0x70);

// The menu paints every tree row itself; rows keep the tree's height.
class KnotenDelegate : public QStyledItemDelegate
{
public:
    KnotenDelegate(TpzLinksMenue* menue, TpzPaintTreeview* tv)
        : QStyledItemDelegate(tv)
        , m_menue(menue)
        , m_tv(tv)
    { }
    QSize sizeHint(const QStyleOptionViewItem& o, const QModelIndex& i) const override
    {
        return QSize(QStyledItemDelegate::sizeHint(o, i).width(), m_tv->ItemHeight());
    }
    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override
    {
        // save and restore enclose the try block, so the painter gets its state back even when a
        // row throws halfway, and the next row does not inherit its font or pen.
        p->save();
        try {
            m_menue->ZeichneKnoten(*p, o.rect, m_tv->itemFromIndex(i));
        } catch (...) {
            // A broken row must not take the whole strip's painting down.
        }
        p->restore();
    }

private:
    TpzLinksMenue* m_menue;
    TpzPaintTreeview* m_tv;
};

} // namespace

TpzLinksMenue::TpzLinksMenue(QWidget* aowner)
    : TpzPaintPanel(aowner)
{
    setProperty("align", QStringLiteral("alLeft"));
    BevelOuter = bvNone;
    BevelInner = bvNone;
    BorderWidth = 0;
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
}

// Works on the first "<b>" only; without a closing tag everything after it is kept.
// "<b>Karten:</b> neu" has b = 0 and e = 10, so mid(3, 7) gives "Karten:" and removing the colon
// leaves "Karten".
QString TpzLinksMenue::BereinigeCaption(const QString& caption)
{
    QString s = caption;
    const qsizetype b = s.indexOf(QLatin1String("<b>"));
    if (b >= 0) {
        const qsizetype e = s.indexOf(QLatin1String("</b>"), b + 3);
        s = e >= 0 ? s.mid(b + 3, e - b - 3) : s.mid(b + 3);
    }
    s.remove(u':');
    s.replace(QLatin1String("&&"), QLatin1String("&"));
    return s;
}

QString TpzLinksMenue::SymbolName(const QString& basis, TColor hintergrund)
{
    // The contrast colour for the background decides the shade: if it is white, the light picture
    // is taken, otherwise the dark grey one.
    const bool weiss
        = TColors::toQColor(grafik().GetColorSchwarzWeiss_gc(hintergrund)).rgb() == QColor(Qt::white).rgb();
    const QLatin1String trenner
        = basis == QLatin1String("pfeil_nav_links") ? QLatin1String("-") : QLatin1String("_");
    return basis + trenner + (weiss ? QLatin1String("weiss") : QLatin1String("dgrau"));
}

// With an unscaled wert, a main window 1280 wide and a scaling form 1600 wide give min(378,
// max(320, 300)) = 320. At a main window width of 1000 the upper limit is 270, which lies below
// the floor of 300, so the result is 270 whatever the scaling form's width.
int TpzLinksMenue::BerechneBreite(
    bool klein, int hauptBreite, int skalBreite, const std::function<int(int)>& wert)
{
    if (klein)
        return wert(230);
    const int w = hauptBreite > wert(1100) ? 378 : 270;
    return qMin(wert(w), qMax(skalBreite / 5, wert(300)));
}

// Scales a design measure with the form the menu sits in. Outside a TpzForm the value comes back
// unscaled, so measures taken before the menu is placed in its form can differ from later ones.
int TpzLinksMenue::Wert(int v) const
{
    if (auto* f = qobject_cast<TpzForm*>(window()))
        return f->Wert2ScreenX(v);
    return v;
}

// If no main window is known, s stays the invalid QSize with -1 for both sides, which counts as
// not large.
bool TpzLinksMenue::GrossesHauptfenster(bool breite) const
{
    QSize s;
    if (HauptfensterGroesse)
        s = HauptfensterGroesse();
    else if (QWidget* hw = ProgrammFkt.GetHauptSkalForm())
        s = hw->size();
    return (breite ? s.width() : s.height()) > Wert(1100);
}

bool TpzLinksMenue::Nacht() const
{
    const enumFarbschema f = pzLayout().Farbschema();
    return f == eFarbschemaNachtDK5 || f == eFarbschemaNachtDK7;
}

TColor TpzLinksMenue::ZeilenFarbeNormal() const
{
    return HGTransparent ? Color() : ToUiAnbindung::HintergrundColor_gc();
}

TColor TpzLinksMenue::ZeilenFarbeAktuell() const
{
    if (Nacht())
        return kNachtAktuell;
    if (eFarbNr == eFarbNrKarten)
        return ToUiAnbindung::Layout().ColorKarten(1);
    if (eFarbNr == eFarbNrQSL)
        return ToUiAnbindung::Layout().ColorQSL(1);
    return pzLayout().ColorSwitch_gc(ToUiAnbindung::Layout().EingCaptionPanelColor_gc(),
        QStringLiteral("Menu"), QStringLiteral("ItemHighlight"));
}

TColor TpzLinksMenue::MarkerFarbeAktuell() const
{
    if (eFarbNr == eFarbNrKarten)
        return ToUiAnbindung::Layout().ColorKarten(0);
    if (eFarbNr == eFarbNrQSL)
        return ToUiAnbindung::Layout().ColorQSL(0);
    return TColors::clWhite;
}

// By day the hover colour is derived from the general background rather than from the row's own
// colour, so it is the same for transparent and patterned menus.
TColor TpzLinksMenue::ZeilenFarbeHover() const
{
    if (Nacht())
        return grafik().GetColorProzent_gc(kNachtAktuell, -30);
    return grafik().GetColorProzent_gc(ToUiAnbindung::HintergrundColor_gc(), 40);
}

TColor TpzLinksMenue::MarkerFarbeHover() const
{
    if (eFarbNr == eFarbNrKarten)
        return ToUiAnbindung::Layout().ColorKarten(1);
    if (eFarbNr == eFarbNrQSL)
        return ToUiAnbindung::Layout().ColorQSL(1);
    return TColors::clWhite;
}

// A main window taller than the scaled 1100 enlarges the type by 1.4, for example from 10 to 14.
// The lower bound of 1 is needed because QFont rejects point sizes of zero or less.
int TpzLinksMenue::SchriftGroesse() const
{
    int g = Wert(ToUiAnbindung::Layout().FontSize());
    if (GrossesHauptfenster(false))
        g = int(DelphiMath::Round(g * 1.4));
    return qMax(1, g);
}

QImage TpzLinksMenue::Symbol(const QString& name) const
{
    // The back arrow lives in the main window's collection, every other symbol in the menu's own.
    QObject* quelle = name.startsWith(QLatin1String("pfeil_nav_"))
        ? ProgrammFkt.imagecollectionrechts()
        : static_cast<QObject*>(imagecollectionlinks);
    // A source that is null or not a TVirtualImageList fails the cast, and the picture is then
    // looked up by name in the general resources.
    if (auto* l = qobject_cast<TVirtualImageList*>(quelle))
        return l->Bild(name);
    return ToBildressourcen::instance().ListenBild(name);
}

// Only appends to arr; no widget appears until InitLayout runs. The caption is stored cleaned, so
// later comparisons in FindeCaption_ see the text without colon and tags.
void TpzLinksMenue::Add(
    int auswahlindex, bool haupt, const QString& caption, bool mitPfeil, const QString& imgname, bool unten)
{
    TSchalterLinks s;
    s.AuswahlIndex = auswahlindex;
    s.haupt = haupt;
    s.caption = BereinigeCaption(caption);
    s.mitPfeil = mitPfeil;
    s.imagenamelinks = imgname;
    s.Unten = unten;
    // The arrow name doubles as the open or closed state of a bottom group: "unten" means closed,
    // so the first PfeilKlick opens it.
    s.pfeilname = QStringLiteral("pfeil_nav_unten_weiss");
    arr.push_back(s);
}

// May be called again after further Add calls: scroll box, tree and bottom container are created
// once, the tree rows are rebuilt, and panels are made just for bottom entries that have none. The
// settings are taken over first because the colours, margins and patterns below depend on them.
void TpzLinksMenue::InitLayout(TVirtualImageList* sammlung, enumFarbNr farbNr, bool hgTransparent, bool klein,
    std::function<void(QObject*)> onAuswahl)
{
    imagecollectionlinks = sammlung;
    eFarbNr = farbNr;
    HGTransparent = hgTransparent;
    Klein = klein;
    OnAuswahl = std::move(onAuswahl);
    // A provisional width; DoResize later fixes the one computed from the window sizes.
    resize(Wert(270), height());
    if (HGTransparent) {
        SetMuster(ePaintPNone);
        SetColor(pzLayout().ColorSwitch_gc(
            TColors::RGB(0xBB, 0xBE, 0xBE), QStringLiteral("Panel"), QStringLiteral("Hintergrund")));
    } else {
        SetMuster(ePaintPSeiten);
    }
    // The cast relies on the constructor having installed a QVBoxLayout.
    auto* lay = static_cast<QVBoxLayout*>(layout());
    if (!sb) {
        sb = new TpzPaintScrollBox(this);
        sb->setObjectName(QStringLiteral("sb"));
        sb->setWidgetResizable(true);
        sb->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        sb->setContentsMargins(Klein ? 0 : Wert(20), Klein ? 0 : Wert(20), Wert(20), 0);
        if (HGTransparent)
            sb->SetColor(Color());
        else
            sb->SetMuster(ePaintPSeiten);
        lay->addWidget(sb, 1);
    }
    if (!tv) {
        tv = new TpzPaintTreeview;
        tv->setObjectName(QStringLiteral("tv"));
        tv->Init(this, 50);
        if (!HGTransparent)
            tv->SetMuster(ePaintPSeiten);
        tv->ThemaMusterID = ThemaMusterID;
        tv->setItemDelegate(new KnotenDelegate(this, tv));
        // Mouse events of an item view arrive at its viewport, so the filter for the arrow area
        // has to sit there and not on the tree.
        tv->viewport()->installEventFilter(this);
        connect(tv, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* cur, QTreeWidgetItem*) { BaumGewechselt(cur); });
        sb->setWidget(tv);
    }
    BaueBaum();
    if (!m_unten) {
        m_unten = new QWidget(this);
        auto* ul = new QVBoxLayout(m_unten);
        ul->setContentsMargins(Wert(20), Wert(20), Wert(20), Wert(20));
        ul->setSpacing(Wert(40));
        lay->addWidget(m_unten, 0);
    }
    for (int i = 0; i < int(arr.size()); ++i)
        if (arr[size_t(i)].Unten && !arr[size_t(i)].p)
            BauePanel(i);
    // An empty container would still take up its margins at the bottom, so it is hidden when it
    // holds no panel.
    m_unten->setVisible(m_unten->layout()->count() > 0);
    ReinitLayout();
}

// Sub-entries go under the last main entry before them in arr; those before the first main entry
// become top rows. With main 0, sub 1, bottom 2 and sub 3, rows 1 and 3 both hang under 0, and row
// 3 still stores 3 as its position.
void TpzLinksMenue::BaueBaum()
{
    // Clearing and refilling can change the tree's current item, which BaumGewechselt would
    // otherwise take for a choice by the user. The scope guard resets the flag on every way out.
    m_inBau = true;
    const auto ende = qScopeGuard([this] { m_inBau = false; });
    tv->clear();
    QTreeWidgetItem* letzterHaupt = nullptr;
    for (int i = 0; i < int(arr.size()); ++i) {
        const TSchalterLinks& s = arr[size_t(i)];
        if (s.Unten)
            continue;
        QTreeWidgetItem* n = nullptr;
        if (s.haupt || !letzterHaupt) {
            n = new QTreeWidgetItem(tv);
            if (s.haupt)
                letzterHaupt = n;
        } else {
            n = new QTreeWidgetItem(letzterHaupt);
            // Locked entries never show, whatever their group does.
            n->setHidden(s.gesperrt);
        }
        n->setText(0, s.anzeigecaption.isEmpty() ? s.caption : s.anzeigecaption);
        // Nodes know their entry: bottom entries between tree entries shift nothing.
        n->setData(0, kEintragRolle, i);
    }
    tv_erstellt = true;
    tv->resizetreeview();
}

// Refills a tree that has become empty although arr holds tree entries, as after Leere followed by
// Add. Methods that look up nodes call it first. Before the first BaueBaum it does nothing.
void TpzLinksMenue::BaumPruefen()
{
    if (!tv || !tv_erstellt || tv->topLevelItemCount() > 0)
        return;
    for (const TSchalterLinks& s : arr)
        if (!s.Unten) {
            BaueBaum();
            return;
        }
}

// Builds the widgets of one bottom entry and leaves colours, fonts and pictures to ZeigeLook. The
// callbacks capture the position i and not the reference s, because a later Add can move the
// elements of arr in memory.
void TpzLinksMenue::BauePanel(int i)
{
    TSchalterLinks& s = arr[size_t(i)];
    auto* p = new TpzPaintPanel(m_unten);
    p->setObjectName(QStringLiteral("pUnten%1").arg(i));
    p->setFixedHeight(Wert(50));
    p->BevelOuter = bvNone;
    p->BevelInner = bvNone;
    // Sets the hover flag for this entry and clears it for the others in one pass, so two panels
    // are not highlighted together even if a leave event was missed.
    p->fMouseEnter = [this, i](TpzMousePanel*) {
        for (size_t k = 0; k < arr.size(); ++k)
            arr[k].mouseover = int(k) == i;
        ZeigeAlleLooks();
    };
    p->fMouseLeave = [this, i](TpzMousePanel*) {
        // After Leere the panel lives on until its deferred deletion, and a leave event may still
        // arrive when arr is already empty.
        if (i < int(arr.size()))
            arr[size_t(i)].mouseover = false;
        ZeigeAlleLooks();
    };
    p->installEventFilter(this);
    auto* h = new QHBoxLayout(p);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    if (s.haupt) {
        // The marker strip is placed by hand and not through the layout, then lowered, so the
        // symbol label lies on top of it.
        s.sh = new QFrame(p);
        s.sh->setObjectName(QStringLiteral("sh"));
        s.sh->setGeometry(0, 0, Wert(40), Wert(50));
        s.sh->lower();
    }
    if (!s.imagenamelinks.isEmpty()) {
        s.imglinks = new QLabel(p);
        s.imglinks->setFixedWidth(Wert(40));
        s.imglinks->setAlignment(Qt::AlignCenter);
        s.imglinks->setCursor(Qt::PointingHandCursor);
        s.imglinks->setToolTip(s.hint);
        s.imglinks->installEventFilter(this);
        h->addWidget(s.imglinks);
    }
    s.l = new QLabel(s.anzeigecaption.isEmpty() ? s.caption : s.anzeigecaption, p);
    s.l->setObjectName(QStringLiteral("l"));
    // Captions line up with and without a symbol: the symbol label is 40 wide and adds a margin of
    // 20, which equals the 60 used without one.
    s.l->setContentsMargins(Wert(s.imagenamelinks.isEmpty() ? 60 : 20), 0, 0, 0);
    s.l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    s.l->setTextFormat(Qt::PlainText);
    s.l->setCursor(Qt::PointingHandCursor);
    s.l->setToolTip(s.hint);
    s.l->installEventFilter(this);
    h->addWidget(s.l, 1);
    if (s.mitPfeil) {
        s.imgpfeil = new QLabel(p);
        s.imgpfeil->setFixedWidth(Wert(40));
        s.imgpfeil->setAlignment(Qt::AlignCenter);
        s.imgpfeil->setCursor(Qt::PointingHandCursor);
        s.imgpfeil->installEventFilter(this);
        h->addWidget(s.imgpfeil);
    }
    s.p = p;
    m_unten->layout()->addWidget(p);
}

// Empties the menu but keeps tree, scroll box and container for refilling. The tree is cleared
// under m_inBau so that no choice is reported. deleteLater keeps a panel alive until control is
// back in the event loop, which matters when OnAuswahl clears the menu during that panel's own
// click.
void TpzLinksMenue::Leere()
{
    if (tv) {
        m_inBau = true;
        tv->clear();
        m_inBau = false;
    }
    for (TSchalterLinks& s : arr)
        if (s.p)
            s.p->deleteLater();
    arr.clear();
}

// Clears the marks of the bottom entries, hides their sub-entries, applies the current font size
// and collapses the tree groups. The guard releases the window lock with the same label on every
// way out.
void TpzLinksMenue::ReinitLayout()
{
    ScreenSS.Lockwindow(this, QStringLiteral("TpzLinksMenue.ReinitLayout"));
    const auto ende
        = qScopeGuard([this] { ScreenSS.Unlockwindow(this, QStringLiteral("TpzLinksMenue.ReinitLayout")); });
    for (int i = 0; i < int(arr.size()); ++i) {
        TSchalterLinks& s = arr[size_t(i)];
        if (!s.Unten)
            continue;
        s.aktuell = false;
        s.mouseover = false;
        // The arrow of a main entry shows only if at least one entry up to the next main entry is
        // not locked; a group with nothing to open has no arrow.
        if (s.haupt && s.mitPfeil && s.imgpfeil) {
            bool offen = false;
            for (size_t k = size_t(i) + 1; k < arr.size() && !arr[k].haupt; ++k)
                offen = offen || !arr[k].gesperrt;
            s.imgpfeil->setVisible(offen);
        } else if (!s.haupt && s.p) {
            s.p->setVisible(false); // groups start closed
        }
        if (s.l) {
            QFont f = s.l->font();
            f.setPointSize(SchriftGroesse());
            s.l->setFont(f);
        }
        ZeigeLook(i);
    }
    if (tv)
        for (int i = 0; i < tv->topLevelItemCount(); ++i)
            tv->topLevelItem(i)->setExpanded(false);
    if (tv)
        tv->resizetreeview();
}

// Derives the whole look of a bottom entry from its flags, so it can be repeated at will. The
// chosen state wins over hover. Hover fills the row for main entries and changes only the caption
// for sub-entries: bold on a transparent menu, the highlight colour otherwise. Tree entries have
// no panel and return at once.
void TpzLinksMenue::ZeigeLook(int i)
{
    TSchalterLinks& s = arr[size_t(i)];
    if (!s.p)
        return;
    TColor zeile = ZeilenFarbeNormal();
    TColor marker = zeile;
    bool markerVoll = false;
    if (HGTransparent) {
        s.p->SetMuster(ePaintPNone);
        s.p->SetColor(Color());
    } else {
        s.p->SetMuster(ePaintPSeiten);
        s.p->SetColor(zeile);
    }
    bool fett = false;
    bool hoverNeben = false;
    if (s.aktuell) {
        zeile = ZeilenFarbeAktuell();
        marker = MarkerFarbeAktuell();
        markerVoll = true;
        s.p->SetMuster(ePaintPNone);
        s.p->SetColor(zeile);
        fett = true;
    } else if (s.mouseover && s.haupt) {
        zeile = ZeilenFarbeHover();
        marker = MarkerFarbeHover();
        markerVoll = true;
        s.p->SetMuster(Nacht() ? ePaintPNone : ePaintPSeitenHell);
        s.p->SetColor(zeile);
    } else if (s.mouseover) {
        hoverNeben = true;
    }
    if (s.sh) {
        // Without a fill the strip stays see-through and the panel's pattern shows behind the
        // symbol.
        s.sh->setAutoFillBackground(markerVoll);
        QPalette pal = s.sh->palette();
        pal.setColor(QPalette::Window, TColors::toQColor(marker));
        s.sh->setPalette(pal);
    }
    if (s.l) {
        QFont f = s.l->font();
        f.setBold(fett || (hoverNeben && HGTransparent));
        s.l->setFont(f);
        TColor schrift = grafik().GetColorSchwarzWeiss_gc(zeile);
        if (hoverNeben && !HGTransparent)
            schrift = pzLayout().ColorSwitch_gc(ToUiAnbindung::Layout().EingCaptionPanelColor_gc(),
                QStringLiteral("Menu"), QStringLiteral("ItemHighlight"));
        ToLayoutBasis::SetzeSchriftFarbe(s.l, schrift);
    }
    if (s.imglinks) {
        // The symbol sits on the marker strip, so while the marker is filled its shade is chosen
        // against the marker colour and not the row colour.
        const QString name = SymbolName(s.imagenamelinks, markerVoll ? marker : zeile);
        s.imglinks->setProperty("bildname", name);
        const QImage img = Symbol(name);
        // A missing picture stays a null image and is not scaled; the label then ends up with an
        // empty pixmap.
        s.imglinks->setPixmap(
            QPixmap::fromImage(img.isNull() ? img : img.scaled(Wert(30), Wert(25), Qt::KeepAspectRatio)));
    }
    if (s.imgpfeil) {
        // Only the shade is recomputed here. The direction is read from the old name and kept,
        // because PfeilKlick takes the group's state from it: "pfeil_nav_oben_weiss" on a light
        // row becomes "pfeil_nav_oben_dgrau".
        const QString richtung = s.pfeilname.contains(QLatin1String("oben"))
            ? QStringLiteral("pfeil_nav_oben")
            : QStringLiteral("pfeil_nav_unten");
        s.pfeilname = SymbolName(richtung, zeile);
        s.imgpfeil->setProperty("bildname", s.pfeilname);
        const QImage img = Symbol(s.pfeilname);
        s.imgpfeil->setPixmap(
            QPixmap::fromImage(img.isNull() ? img : img.scaled(Wert(12), Wert(9), Qt::KeepAspectRatio)));
    }
    s.p->update();
}

void TpzLinksMenue::ZeigeAlleLooks()
{
    for (int i = 0; i < int(arr.size()); ++i)
        if (arr[size_t(i)].Unten)
            ZeigeLook(i);
}

// Gives null for an unknown index, for a tree entry and for a bottom entry whose panel is not
// built yet.
TpzPaintPanel* TpzLinksMenue::GetPanel_(int AuswahlIndex) const
{
    const int i = LetzterMitIndex(AuswahlIndex);
    return i < 0 ? nullptr : arr[size_t(i)].p.data();
}

// Searches from the end, so if several entries share an AuswahlIndex the one added last is found.
int TpzLinksMenue::LetzterMitIndex(int AuswahlIndex) const
{
    for (int i = int(arr.size()) - 1; i >= 0; --i)
        if (arr[size_t(i)].AuswahlIndex == AuswahlIndex)
            return i;
    return -1;
}

// Also gives -1 for a node without stored data and for a position beyond the present end of arr,
// so callers may index arr with any result that is not negative.
int TpzLinksMenue::EintragVonKnoten(const QTreeWidgetItem* node) const
{
    if (!node)
        return -1;
    bool ok = false;
    const int i = node->data(0, kEintragRolle).toInt(&ok);
    return ok && i >= 0 && i < int(arr.size()) ? i : -1;
}

QTreeWidgetItem* TpzLinksMenue::KnotenVonEintrag(int nr) const
{
    if (!tv)
        return nullptr;
    // Two levels are enough, since BaueBaum nests no deeper. A bottom entry has no node and yields
    // null.
    for (int i = 0; i < tv->topLevelItemCount(); ++i) {
        QTreeWidgetItem* top = tv->topLevelItem(i);
        if (EintragVonKnoten(top) == nr)
            return top;
        for (int k = 0; k < top->childCount(); ++k)
            if (EintragVonKnoten(top->child(k)) == nr)
                return top->child(k);
    }
    return nullptr;
}

// Chooses an entry from code. A bottom entry takes the same path as a click, including the call of
// OnAuswahl with its panel as sender; a tree entry is made the current row. An unknown index
// changes nothing.
void TpzLinksMenue::setAktuell_(int AuswahlIndex)
{
    const int i = LetzterMitIndex(AuswahlIndex);
    if (i < 0)
        return;
    if (tv && tv_erstellt && !arr[size_t(i)].Unten) {
        BaumPruefen();
        tv->SetAktuell(tv->AbsoluteIndex(KnotenVonEintrag(i)));
        return;
    }
    if (arr[size_t(i)].p)
        EintragKlick(i, arr[size_t(i)].p);
}

QString TpzLinksMenue::GetCaption_(int AuswahlIndex, bool anzeige) const
{
    const int i = LetzterMitIndex(AuswahlIndex);
    if (i < 0)
        return {};
    const TSchalterLinks& s = arr[size_t(i)];
    return anzeige && !s.anzeigecaption.isEmpty() ? s.anzeigecaption : s.caption;
}

// Stores both texts as given, without the cleaning done in Add. The display caption wins where it
// is not empty, and whichever widget or node exists for the entry is updated at once.
void TpzLinksMenue::SetCaption_(int AuswahlIndex, const QString& s, const QString& sanzeige)
{
    BaumPruefen();
    const int i = LetzterMitIndex(AuswahlIndex);
    if (i < 0)
        return;
    TSchalterLinks& e = arr[size_t(i)];
    e.caption = s;
    e.anzeigecaption = sanzeige;
    const QString gezeigt = sanzeige.isEmpty() ? s : sanzeige;
    if (e.l)
        e.l->setText(gezeigt);
    if (QTreeWidgetItem* n = KnotenVonEintrag(i))
        n->setText(0, gezeigt);
    if (tv)
        tv->viewport()->update();
}

// Compares the whole text, case included, with both captions; the last match wins and 0 is
// returned if there is none.
int TpzLinksMenue::FindeCaption_(const QString& s) const
{
    for (int i = int(arr.size()) - 1; i >= 0; --i)
        if (arr[size_t(i)].caption == s || arr[size_t(i)].anzeigecaption == s)
            return arr[size_t(i)].AuswahlIndex;
    return 0;
}

// Nr is the position in arr, not the AuswahlIndex the caption methods take. A hint set before the
// panel exists is kept, and BauePanel applies it.
void TpzLinksMenue::SetHint(int Nr, const QString& s)
{
    if (Nr < 0 || Nr >= int(arr.size()))
        return;
    TSchalterLinks& e = arr[size_t(Nr)];
    e.hint = s;
    if (e.l)
        e.l->setToolTip(s);
    if (e.imglinks)
        e.imglinks->setToolTip(s);
}

bool TpzLinksMenue::IsVisible(int Nr) const
{
    return !(Nr >= 0 && Nr < int(arr.size()) && arr[size_t(Nr)].nvisible);
}

// Must be called when the window sizes change, as resizeEvent does not recompute the width.
// Without a known main window the width is -1, which selects the narrow variant in BerechneBreite.
void TpzLinksMenue::DoResize()
{
    int skal = 0;
    if (auto* f = qobject_cast<TpzForm*>(window())) {
        TpzForm* sf = f->GetSkalForm();
        skal = (sf ? sf : f)->width();
    }
    QSize haupt;
    if (HauptfensterGroesse)
        haupt = HauptfensterGroesse();
    else if (QWidget* hw = ProgrammFkt.GetHauptSkalForm())
        haupt = hw->size();
    const int b = BerechneBreite(Klein, haupt.width(), skal, [this](int v) { return Wert(v); });
    setFixedWidth(b);
}

void TpzLinksMenue::EintragKlick(int nr, QObject* sender)
{
    if (nr < 0 || nr >= int(arr.size()))
        return;
    for (size_t k = 0; k < arr.size(); ++k)
        arr[k].aktuell = int(k) == nr;
    // Set before the callback so that the handler can read the new choice. OnAuswahl comes last
    // because the handler may alter or clear arr.
    AuswahlNr_ = arr[size_t(nr)].AuswahlIndex;
    ZeigeAlleLooks();
    if (OnAuswahl)
        OnAuswahl(sender);
}

// Toggles a bottom group. Its entries run from nr + 1 to the next main entry: with mains at 2 and
// 5, a click on 2 shows or hides 3 and 4. Locked entries stay hidden in both cases.
void TpzLinksMenue::PfeilKlick(int nr)
{
    if (nr < 0 || nr >= int(arr.size()))
        return;
    TSchalterLinks& s = arr[size_t(nr)];
    const bool oeffnen = s.pfeilname.contains(QLatin1String("unten"));
    if (oeffnen) {
        s.pfeilname = s.pfeilname == QLatin1String("pfeil_nav_unten_weiss")
            ? QStringLiteral("pfeil_nav_oben_weiss")
            : QStringLiteral("pfeil_nav_oben_dgrau");
    } else {
        s.pfeilname = s.pfeilname == QLatin1String("pfeil_nav_oben_weiss")
            ? QStringLiteral("pfeil_nav_unten_weiss")
            : QStringLiteral("pfeil_nav_unten_dgrau");
        // Closing moves the highlight to the group's main entry, which remains visible. AuswahlNr_
        // stays as it is and OnAuswahl is not called.
        for (size_t k = 0; k < arr.size(); ++k)
            arr[k].aktuell = int(k) == nr;
    }
    for (size_t k = size_t(nr) + 1; k < arr.size() && !arr[k].haupt; ++k)
        if (arr[k].p)
            arr[k].p->setVisible(oeffnen && !arr[k].gesperrt);
    ZeigeAlleLooks();
}

// o must not be null, because the unset widget pointers of an entry would compare equal to it.
int TpzLinksMenue::EintragVon(QObject* o) const
{
    for (int i = 0; i < int(arr.size()); ++i) {
        const TSchalterLinks& s = arr[size_t(i)];
        if (o == s.p || o == s.l || o == s.imglinks || o == s.imgpfeil)
            return i;
    }
    return -1;
}

bool TpzLinksMenue::eventFilter(QObject* o, QEvent* e)
{
    if (tv && o == tv->viewport() && e->type() == QEvent::MouseButtonPress) {
        // The arrow area of a group row opens or closes the group and selects nothing.
        auto* me = static_cast<QMouseEvent*>(e);
        QTreeWidgetItem* n = tv->itemAt(me->position().toPoint());
        const int i = EintragVonKnoten(n);
        // The arrow area is the last 40 scaled pixels of the row, the same strip ZeichneKnoten
        // draws the arrow in: at a width of 270 it starts at x = 230.
        if (n && i >= 0 && arr[size_t(i)].mitPfeil && n->childCount() > 0
            && me->position().x() >= tv->viewport()->width() - Wert(40)) {
            n->setExpanded(!n->isExpanded());
            tv->resizetreeview();
            return true;
        }
        return false;
    }
    if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        const int i = EintragVon(o);
        if (i >= 0) {
            if (o == arr[size_t(i)].imgpfeil)
                PfeilKlick(i);
            else
                EintragKlick(i, o);
            // Consuming the release keeps it from travelling on from a label to its panel, which
            // carries the same filter and would report the click twice.
            return true;
        }
    }
    if (e->type() == QEvent::Enter) {
        const int i = EintragVon(o);
        // Labels cover their panel and get enter events of their own; the panel itself is left out
        // because its fMouseEnter already does this work.
        if (i >= 0 && o != arr[size_t(i)].p) {
            for (size_t k = 0; k < arr.size(); ++k)
                arr[k].mouseover = int(k) == i;
            ZeigeAlleLooks();
        }
    }
    return TpzPaintPanel::eventFilter(o, e);
}

void TpzLinksMenue::BaumGewechselt(QTreeWidgetItem* cur)
{
    if (m_inBau)
        return;
    // A null row, as when the selection vanishes, gives -1, so cur can be used without a check
    // further down.
    const int i = EintragVonKnoten(cur);
    if (i < 0)
        return;
    for (size_t k = 0; k < arr.size(); ++k)
        arr[k].aktuell = int(k) == i;
    AuswahlNr_ = arr[size_t(i)].AuswahlIndex;
    // The tree opens the group of the chosen row and closes the others.
    QTreeWidgetItem* top = cur->parent() ? cur->parent() : cur;
    for (int k = 0; k < tv->topLevelItemCount(); ++k)
        tv->topLevelItem(k)->setExpanded(tv->topLevelItem(k) == top);
    tv->resizetreeview();
    // The sender is the tree for every row; a handler tells the rows apart by AuswahlNr_.
    if (OnAuswahl)
        OnAuswahl(tv);
}

void TpzLinksMenue::resizeEvent(QResizeEvent* e)
{
    TpzPaintPanel::resizeEvent(e);
}

// Counterpart of ZeigeLook for tree rows, but chosen and hover state come from the tree itself and
// not from the entry's flags. Nodes without a valid entry are left unpainted.
void TpzLinksMenue::ZeichneKnoten(QPainter& p, const QRect& r, const QTreeWidgetItem* node)
{
    if (r.height() > 1000)
        return;
    const int i = EintragVonKnoten(node);
    if (i < 0)
        return;
    const TSchalterLinks& s = arr[size_t(i)];
    const bool gewaehlt = tv->currentItem() == node;
    const bool hot = tv->Getmouseoverindex() == tv->AbsoluteIndex(node) && s.haupt;
    TColor zeile = ZeilenFarbeNormal();
    enumPaintPanelMuster muster = HGTransparent ? ePaintPNone : ePaintPSeiten;
    TColor marker = zeile;
    bool markerVoll = false;
    bool fett = false;
    if (gewaehlt) {
        zeile = ZeilenFarbeAktuell();
        marker = MarkerFarbeAktuell();
        muster = ePaintPNone;
        markerVoll = true;
        fett = true;
    } else if (hot) {
        zeile = ZeilenFarbeHover();
        marker = MarkerFarbeHover();
        muster = Nacht() ? ePaintPNone : ePaintPSeitenHell;
        markerVoll = true;
    }
    const QRect ziel = r;
    // The flat colour is used when no pattern is wanted and also when the pattern painter reports
    // that it drew nothing.
    if (muster == ePaintPNone || !paintFkt().Paint(muster, tv->ThemaMusterID, tv->viewport(), p, &ziel))
        p.fillRect(r, TColors::toQColor(zeile));

    const int m40 = Wert(40);
    if (s.haupt && !s.imagenamelinks.isEmpty()) {
        const QRect mr(r.left(), r.top(), m40, r.height());
        if (markerVoll)
            p.fillRect(mr, TColors::toQColor(marker));
        const QImage img = Symbol(SymbolName(s.imagenamelinks, markerVoll ? marker : zeile));
        if (!img.isNull()) {
            const QImage b = img.scaled(Wert(30), Wert(25), Qt::KeepAspectRatio, Qt::SmoothTransformation);
            p.drawImage(mr.center() - QPoint(b.width() / 2, b.height() / 2), b);
        }
    }
    QFont f = tv->font();
    f.setPointSize(SchriftGroesse());
    const bool hotNeben = tv->Getmouseoverindex() == tv->AbsoluteIndex(node) && !s.haupt && !gewaehlt;
    f.setBold(fett || (hotNeben && HGTransparent));
    p.setFont(f);
    TColor schrift = grafik().GetColorSchwarzWeiss_gc(zeile);
    if (hotNeben && !HGTransparent)
        schrift = pzLayout().ColorSwitch_gc(ToUiAnbindung::Layout().EingCaptionPanelColor_gc(),
            QStringLiteral("Menu"), QStringLiteral("ItemHighlight"));
    p.setPen(TColors::toQColor(schrift));
    const int xh = QFontMetrics(f).height();
    const QString text = s.anzeigecaption.isEmpty() ? s.caption : s.anzeigecaption;
    // drawText with a point expects the baseline, hence the ascent. In a row 50 high with a font
    // height of 20 the text box starts 15 below the top. The left offset of 40 + 20 matches the
    // captions of the bottom panels.
    p.drawText(
        QPoint(r.left() + m40 + Wert(20), r.top() + (r.height() - xh) / 2 + QFontMetrics(f).ascent()), text);

    if (s.mitPfeil) {
        const QString name = SymbolName(
            node->isExpanded() ? QStringLiteral("pfeil_nav_oben") : QStringLiteral("pfeil_nav_unten"), zeile);
        const QImage img = Symbol(name);
        if (!img.isNull()) {
            const QImage b = img.scaled(Wert(12), Wert(9), Qt::KeepAspectRatio, Qt::SmoothTransformation);
            // QRect::right() is the last pixel inside the rectangle, so 1 is added: for a row from
            // 0 to 269 the arrow box covers 230 to 269.
            const QRect pr(r.right() - m40 + 1, r.top(), m40, r.height());
            p.drawImage(pr.center() - QPoint(b.width() / 2, b.height() / 2), b);
        }
    }
}
