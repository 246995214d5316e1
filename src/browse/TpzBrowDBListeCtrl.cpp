/*
 * Shows the records of a table component as painted panels in a grid, under a row of header labels
 * and with two buttons that shift wide rows sideways. Reinit_ derives the item size and ResizeBrow
 * turns it into columns and rows; until that has run, VorbereitungPaintPanel refuses to prepare a
 * panel. For each panel the grid calls painter, and the preparation notes the panel's row id in
 * arrZellen. Hit tests, rectangle marking and the text cache read that list, so they refer to the
 * rows of the last paint. Keys, wheel and scroll bar move the table's current record, and the grid
 * and the bar are then brought in line with it.
 */
#include "browse/TpzBrowDBListeCtrl.h"

#include "base/BaseHooks.h"
#include "base/TProtSS.h"
#include "base/TScreenSS.h"
#include "base/ToSetupLayout.h"
#include "base/ToSetups.h"
#include "browse/TpzBrow.h"
#include "browse/TpzBrowDBGridCtrl.h"
#include "browse/TpzPaintDBCtrlGrid.h"
#include "platform/TColor.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolButton>
#include <cmath>

// Shared by all views: KuerzeZahl gets this character from DoText as the decimal mark when a
// right-aligned number has to be shortened.
QChar TpzBrowDBListeCtrl::DezimalTrenner = u',';

namespace {
// Rounds to the nearest integer with halves away from zero, so 25.5 gives 26 and -2.5 gives -3.
// The widths and heights below depend on this in their pixel results.
int rundeD(double v)
{
    return int(std::lround(v));
}
}

// Takes the settings from the layout, builds header, labels, grid and buttons under the given
// parent and hooks the grid's events to this view. The handlers capture this, so a handler added
// here also has to be cleared in the destructor.
TpzBrowDBListeCtrl::TpzBrowDBListeCtrl(TpzBrow* owner_, QWidget* parent)
    : owner(owner_)
{
    const ToSetupLayout* lay = ToSetups.getLayout();
    zeilenabstandAltUndLog = lay->zeilenabstandAltUndLog();
    zeilenabstandGrossAllg = lay->zeilenabstandGrossAllg();
    MitColorSpalte = lay->MitSpaltenColorAllg();
    // A colour of 0, like a font size of 0 below, means that the layout sets none; the member then
    // keeps its initial value.
    if (lay->SpaltenColor_() != 0)
        SpaltenColor = TColors::toQColor(lay->SpaltenColor_());
    if (lay->FontSize() > 0)
        LayoutFontSize = lay->FontSize();
    DBListeHeaderPanel = new QWidget(parent);
    DBListeHeaderPanel->setObjectName(QStringLiteral("DBListeHeaderPanel"));
    DBListeHeaderPanelInner = new QWidget(DBListeHeaderPanel);
    // The labels have the indices 0 to 50. The limits 50 and 51 elsewhere in this code rest on
    // this count and have to change with it.
    for (int i = 0; i < 51; ++i) {
        auto* l = new QLabel(QStringLiteral(" "), DBListeHeaderPanelInner);
        l->setObjectName(QStringLiteral("Ueberschrift%1").arg(i));
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        l->setProperty("tag", i);
        Ueberschriften[size_t(i)].tl = l;
    }
    DBControl = new TpzPaintDBCtrlGrid(parent);
    DBControl->setObjectName(QStringLiteral("DBListeGrid"));
    DBControl->OnDrawueberschrift = [this] { AnpassungUeberschriften(); };
    DBControl->OnUeberschriftKlick = [this](int i) { UeberschriftKlick(i); };
    // With the grid as event filter the mouse events of the labels reach it first, which lets it
    // report clicks and drags on them by label index.
    for (auto& u : Ueberschriften)
        u.tl->installEventFilter(DBControl);
    DBControl->UeberschriftZiehbar = [this] { return SpaltenverschiebenErlaubt_b; };
    DBControl->OnUeberschriftDrop = [this](int ziel, int quelle, QPoint pos) {
        // Both indices are checked because they select labels in the array; a drop that did not
        // start or end on a label is ignored.
        if (UeberschriftDragDrop && ziel >= 0 && ziel <= 50 && quelle >= 0 && quelle <= 50)
            UeberschriftDragDrop(Ueberschriften[size_t(ziel)].tl, Ueberschriften[size_t(quelle)].tl, pos);
    };
    btnnachlinks = new QToolButton(parent);
    btnnachlinks->setObjectName(QStringLiteral("btnnachlinks"));
    btnnachlinks->setText(QStringLiteral("◀"));
    btnnachrechts = new QToolButton(parent);
    btnnachrechts->setObjectName(QStringLiteral("btnnachrechts"));
    btnnachrechts->setText(QStringLiteral("▶"));
    btnnachlinks->setToolTip(QStringLiteral("Inhalt links anzeigen"));
    btnnachrechts->setToolTip(QStringLiteral("rechts mehr anzeigen"));
    for (QToolButton* b : { btnnachlinks, btnnachrechts }) {
        b->setAutoRaise(true);
        b->setCursor(Qt::PointingHandCursor);
        // A click must not take the keyboard focus away from the list, or the arrow keys would
        // stop moving through it.
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedWidth(20);
    }
    // The connection has no context object besides the button itself, so Qt does not end it when
    // this view goes; the destructor has to.
    QObject::connect(btnnachlinks, &QToolButton::clicked, [this] {
        ListeNachLinks();
        SetLinksRechtsVisible();
    });
    QObject::connect(btnnachrechts, &QToolButton::clicked, [this] {
        ListeNachRechts();
        SetLinksRechtsVisible();
    });
    // Both stay hidden until SetLinksRechtsVisible finds text beyond an edge of the grid.
    btnnachlinks->hide();
    btnnachrechts->hide();
    DBControl->OnPaintPanel = [this](TpzPaintDBCtrlGrid*, int index, QPainter& p) { painter(index, p); };
    DBControl->OnMouseDown = [this](QMouseEvent* e) {
        BrowGridMouseDown(e->button(), e->modifiers(), int(e->position().x()), int(e->position().y()));
    };
    DBControl->OnMouseMove = [this](QMouseEvent* e) {
        BrowGridMouseMove(e->buttons(), int(e->position().x()), int(e->position().y()));
    };
    DBControl->OnMouseUp = [this](QMouseEvent*) { BrowGridMouseUp(); };
    // The wheel moves a row of panels, through the panel's line buttons when there is one.
    DBControl->OnMouseWheel = [this](int richtung) {
        // A positive direction means the next row; anything else, 0 included, means the previous
        // one.
        if (owner && richtung > 0)
            owner->NaechsteZeileClick();
        else if (owner)
            owner->VorigeZeileClick();
        else if (richtung > 0)
            LineDown();
        else
            LineUp();
    };
    DBControl->OnKeyDown = [this](int& key, Qt::KeyboardModifiers shift) {
        // Setting the key to 0 tells the grid that it has been used up. OnOwnerKeyDown is read by
        // the same convention.
        if (iProcessPostCommand(shift, key))
            key = 0;
    };
}

TpzBrowDBListeCtrl::~TpzBrowDBListeCtrl()
{
    // Grid, header and buttons belong to the panel and may outlive the view: nothing of theirs
    // may call back into it.
    for (auto& u : Ueberschriften)
        u.tl->removeEventFilter(DBControl);
    // The null arguments drop every connection made from this button's signals, including any made
    // elsewhere.
    QObject::disconnect(btnnachlinks, nullptr, nullptr, nullptr);
    QObject::disconnect(btnnachrechts, nullptr, nullptr, nullptr);
    DBControl->OnDrawueberschrift = nullptr;
    DBControl->OnPaintPanel = nullptr;
    DBControl->OnKeyDown = nullptr;
    DBControl->OnMouseDown = nullptr;
    DBControl->OnMouseMove = nullptr;
    DBControl->OnMouseUp = nullptr;
    DBControl->OnMouseWheel = nullptr;
    DBControl->OnUeberschriftKlick = nullptr;
    DBControl->UeberschriftZiehbar = nullptr;
    DBControl->OnUeberschriftDrop = nullptr;
    // The grid must let go of the table before the members are destroyed, because an own table
    // component is freed together with eigeneTabelle.
    DBControl->SetTabelle(nullptr);
    arrZellen.clear();
    arrZellenalt.clear();
    arrMarkierung.clear();
    arrBitmap.clear();
}

// ---------------------------------------------------------------------------------------------
// Table

void TpzBrowDBListeCtrl::SetTabelle(
    std::shared_ptr<TSqlConnection> conn, const QString& name, const QString& key)
{
    // Creates an own component and leaves it closed; Oeffnen runs the query. The assignment frees
    // the previous own component at once, so tabelle and the grid have to be pointed to the new
    // one before anything reads them again.
    eigeneTabelle = std::make_unique<TBrowDBTabelle>();
    tabelle = eigeneTabelle.get();
    tabelle->SetTabelle(std::move(conn), name);
    tabelle->SetSortSpalten(key);
    DBControl->SetTabelle(tabelle);
}

// Works on a component that someone else owns, such as the one of the grid view. Only the pointer
// is kept, so the component has to live as long as it is used here. An own component is dropped,
// unless it is the very one passed in.
void TpzBrowDBListeCtrl::VerwendeTabelle(TBrowDBTabelle* t)
{
    if (t != eigeneTabelle.get())
        eigeneTabelle.reset();
    tabelle = t;
    DBControl->SetTabelle(t);
    // The noted row ids and cached texts belong to the previous table and would give wrong hits on
    // the new one.
    arrZellen.clear();
    arrZellenalt.clear();
    NachAbfrage();
}

// The common last step after the data or the position changed from outside the painting. The owner
// is told last, so that it finds the count, the visible record, the buttons and the scroll bar
// already settled. Without an open table the count is 0.
void TpzBrowDBListeCtrl::NachAbfrage()
{
    FilterCount = tabelle && tabelle->IsOpen() ? tabelle->RecordCount() : 0;
    DBControl->SichtbarHalten();
    SetLinksRechtsVisible();
    zeigeBalken();
    DBControl->update();
    if (owner)
        owner->MeldeAfterScroll();
}

void TpzBrowDBListeCtrl::zeigeBalken()
{
    // The bar is driven by the grid view, so it is updated only if that view works on the same
    // component; otherwise it would show the position of another table.
    if (owner && owner->BrowDBGridCtrl && tabelle && owner->BrowDBGridCtrl->GetDataSet() == tabelle)
        owner->BrowDBGridCtrl->UpdateScrollBar();
}

// Opens the table and goes to its first record. A failed open sets the count to 0 and leaves the
// reason in fehler; without a table the result is false and fehler stays untouched.
bool TpzBrowDBListeCtrl::Oeffnen(QString* fehler)
{
    if (!tabelle)
        return false;
    const bool ok = tabelle->Open(fehler);
    FilterCount = ok ? tabelle->RecordCount() : 0;
    if (ok)
        tabelle->First();
    DBControl->update();
    return ok;
}

QString TpzBrowDBListeCtrl::FeldText(const QString& name) const
{
    // AktivZeile is also the row that VorbereitungPaintPanel takes for the panel being drawn, so a
    // painter reads the fields of its own panel here. A negative row is a panel without a record
    // and gives an empty text.
    if (!tabelle || DBControl->AktivZeile() < 0)
        return QString();
    // A name the table lacks is a calculated field of the owner, as in the grid.
    if (!tabelle->HatFeld(name) && owner && owner->OnCalcFields)
        return owner->OnCalcFields(DBControl->AktivZeile(), name);
    return tabelle->FeldText(DBControl->AktivZeile(), name);
}

// ---------------------------------------------------------------------------------------------
// What the panel keeps for its list layouts

TpzBrowDBListeCtrl::ListenLayout TpzBrowDBListeCtrl::listenLayout() const
{
    // Without a panel as owner the view's own sizes and breakpoints count. With one, each list
    // layout has its own set, and layouts other than the second and third share the first.
    if (!owner)
        return { ItemWidth, ItemHeight, Breakpoints };
    switch (Layout) {
    case ebrLayoutListe2:
        return { owner->brLayoutListe2ItemWidth, owner->brLayoutListe2ItemHeight,
            owner->brLayoutListe2Breakpoints };
    case ebrLayoutListe3:
        return { owner->brLayoutListe3ItemWidth, owner->brLayoutListe3ItemHeight,
            owner->brLayoutListe3Breakpoints };
    default:
        return { owner->brLayoutListe1ItemWidth, owner->brLayoutListe1ItemHeight,
            owner->brLayoutListe1Breakpoints };
    }
}

// The owner's flag takes precedence and the view's own member serves only without an owner.
// maximiert and ueberschriftZeile choose in the same way.
bool TpzBrowDBListeCtrl::engeZeilen() const
{
    return owner ? owner->BrowHatEngeZeilen : BrowHatEngeZeilen;
}

bool TpzBrowDBListeCtrl::maximiert() const
{
    return owner ? owner->browmax : browmax;
}

// Returns a reference because schreibeUeberschriftZeile stores the new header line through it, in
// the panel if there is one.
QString& TpzBrowDBListeCtrl::ueberschriftZeile()
{
    return owner ? owner->brLayoutListe1Ueberschrift : brLayoutListe1Ueberschrift;
}

// ---------------------------------------------------------------------------------------------
// Widths

int TpzBrowDBListeCtrl::AnzahlAktiv() const
{
    // Counts the leading fields with a positive globcindex. The first one without ends the count,
    // so the used fields must stand at the front without gaps: 4, 7, 0, 9 counts as 2.
    int n = 0;
    while (n < int(DBListeFelder.size()) && DBListeFelder[size_t(n)].globcindex > 0)
        ++n;
    return n;
}

// Looks for the widest gap per field, from 10 down to 2 character widths, with which n fields of
// total width S fit into room. With Z 7, n 4 and S 300, a room of 500 is too small for gaps of 70
// and 56 (580 and 524) but holds 42 (468). If even 14 does not fit, the result is false, yet gap
// still gets an equal share of the rest, at least Z: a room of 340 gives 10.
bool TpzBrowDBListeCtrl::passt(int room, int S, int n, int Z, int& gap) const
{
    for (int k = 5; k >= 1; --k)
        if (room >= S + k * 2 * Z * n) {
            gap = k * 2 * Z;
            return true;
        }
    // With no field there is nothing to share the room between: one character width.
    gap = n > 0 ? rundeD(double(room - S) / n) : Z;
    if (gap <= Z)
        gap = Z;
    return false;
}

// Shrinks the columns from their optimal towards their minimal widths, from the right and in small
// steps, until they fit the panel. The result is kept in DBListeFelder, the gap goes to abstand,
// and the header line is written to match.
void TpzBrowDBListeCtrl::BerechneDBListeFeldBreiten(
    int panelbreite, int Z, int FesterPlatzAmAnfang, int& abstand)
{
    if (Z <= 0)
        Z = skal(7);
    // Painters can ask for this per row. As long as panel width, character width and fields are
    // the same, the earlier result stands and the header line is not written again.
    if (panelbreite == DBListeFelderGeswidth && Z == DBListeFelderZWidth
        && DBListeFelder == DBListeFelderAlt) {
        abstand = DBListeFelderAbstand;
        return;
    }
    const int n = AnzahlAktiv();
    // Only a new panel width, character width or number of fields, or a first field without a
    // width, resets the columns to their optimal widths.
    if (panelbreite != DBListeFelderGeswidth || n != DBListeFelderGesanz || Z != DBListeFelderZWidth
        || DBListeFelder[0].optwidth == 0) {
        for (int i = 0; i < n; ++i) {
            auto& f = DBListeFelder[size_t(i)];
            // A field without an optimal length gets its minimal one. Both widths are then equal
            // and the column cannot shrink.
            if (f.optzeichen == 0)
                f.optzeichen = f.minZeichen;
            f.optwidth = f.optzeichen * Z;
            f.minwidth = f.minZeichen * Z;
            f.aktwidth = f.optwidth;
            f.optAnzWidth = Z * int(f.OptAnzeigeName.size());
            f.durchgang = 0;
        }
        DBListeFelderGeswidth = panelbreite;
        DBListeFelderGesanz = n;
        DBListeFelderZWidth = Z;
    }
    const int room = panelbreite - FesterPlatzAmAnfang;
    auto summe = [&] {
        int s = 0;
        for (int i = 0; i < n; ++i)
            s += DBListeFelder[size_t(i)].aktwidth;
        return s;
    };
    int gap = 0;
    bool fertig = false;
    // In each round every field may give up one step, starting with the rightmost, and the fit is
    // tested after each of them. The loop ends when the columns fit, when a round changes nothing,
    // or after 100 rounds.
    for (int j = 1; j <= 100 && !fertig; ++j) {
        if (passt(room, summe(), n, Z, gap))
            break;
        bool geaendert = false;
        for (int v = 0; v < n && !fertig; ++v) {
            // Finds the rightmost field not yet treated in round j; durchgang holds the round in
            // which a field last had its turn.
            int r = n - 1;
            while (r >= 0 && DBListeFelder[size_t(r)].durchgang >= j)
                --r;
            if (r < 0)
                break;
            auto& f = DBListeFelder[size_t(r)];
            f.durchgang = j;
            // A step is a tenth of the span between optimal and minimal width, and is taken only
            // if more than one step is left above the minimum. With 200 and 100 the width goes
            // down by 10 each time and stops at 110, since 10 + 100 is not less than 110.
            const int schritt = rundeD(double(f.optwidth - f.minwidth) * 10 / 100);
            if (schritt + f.minwidth < f.aktwidth) {
                f.aktwidth -= schritt;
                geaendert = true;
            }
            fertig = passt(room, summe(), n, Z, gap);
        }
        if (!geaendert)
            break;
    }
    // Takes the gap from the final widths, whether they fit or not, so that header and cells use
    // the same value.
    passt(room, summe(), n, Z, gap);
    DBListeFelderAbstand = gap;
    abstand = gap;
    schreibeUeberschriftZeile(FesterPlatzAmAnfang, gap);
    // Copied after the widths are set, so that the comparison at the top matches the next time if
    // the fields were left alone.
    DBListeFelderAlt = DBListeFelder;
}

// Writes the header as entries of caption, percent, width and an optional key, each closed by a
// semicolon. The first entry has a blank caption and reserves the fixed space at the start; its
// blank also tells AnpassungUeberschriften which form follows. With 20 pixels of fixed space, a
// field of width 100 with key 3 and a gap of 42 gives " ,100,20;Name,100,142,3;".
void TpzBrowDBListeCtrl::schreibeUeberschriftZeile(int FesterPlatzAmAnfang, int gap)
{
    QString s = QStringLiteral(" ,100,") + QString::number(FesterPlatzAmAnfang) + u';';
    for (int i = 0; i < AnzahlAktiv(); ++i) {
        const auto& f = DBListeFelder[size_t(i)];
        // The short caption is used only if the column is narrower than the long one needs and a
        // different short one exists.
        const bool kurz = f.aktwidth < f.optAnzWidth && !f.MinAnzeigeName.isEmpty()
            && f.MinAnzeigeName != f.OptAnzeigeName;
        QString suffix;
        if (!f.key.isEmpty())
            suffix = u',' + f.key;
        if (f.rechtsbuendig_)
            suffix = QStringLiteral(",-r");
        if (f.mittig)
            suffix = QStringLiteral(",-m");
        s += (kurz ? f.MinAnzeigeName : f.OptAnzeigeName) + QStringLiteral(",100,")
            + QString::number(f.aktwidth + gap) + suffix + u';';
    }
    ueberschriftZeile() = s;
}

// Turns the header line into texts, widths, fonts and positions of the labels. A line that starts
// with a blank holds caption, percent, width and key; any other holds caption, left margin and
// width. It has an effect only in the first list layout, and PaintPanelVorTextout calls it for
// every panel.
void TpzBrowDBListeCtrl::AnpassungUeberschriften()
{
    if (Layout != ebrLayoutListe1 || ueberschriftZeile().isEmpty())
        return;
    const QString zeile = ueberschriftZeile();
    const bool blankForm = zeile.startsWith(u' ');
    const QStringList eintraege = zeile.split(u';');
    const int panelbreite = DBControl->PanelWidth();
    int i = 0;
    for (const QString& e : eintraege) {
        if (i > 50)
            break; // entries past the last label are read and ignored
        // The closing semicolon leaves an empty last entry, which must not use up a label. An
        // empty entry further in front does get one, so the columns after it keep their places.
        if (e.isEmpty() && &e == &eintraege.last())
            break;
        const QStringList t = e.split(u',');
        auto& u = Ueberschriften[size_t(i)];
        const QString caption = t.value(0);
        if (blankForm) {
            const int prozent = t.value(1).toInt();
            const int breite = t.value(2).toInt();
            u.randLinks = 0;
            u.randRechts = skal(10);
            // At 100 percent the width is already in pixels, as BerechneDBListeFeldBreiten wrote
            // it. Otherwise the smaller of the share and the scaled width counts: 20 percent of a
            // panel of 800 is 160 and wins over a scaled width of 180.
            const int w
                = prozent == 100 ? breite : std::min(rundeD(prozent * panelbreite / 100.0), skal(breite));
            // The margins are taken out of the width, so label and right margin together fill
            // exactly the column that the cells use.
            u.breite = std::max(0, w - u.randLinks - u.randRechts);
            u.schluessel = t.size() > 3 ? t.value(3) : QString();
            u.tl->setCursor(u.schluessel.isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
            u.tl->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        } else {
            u.randLinks = t.value(1).toInt();
            u.randRechts = 0;
            // Here the width includes the left margin: a margin of 20 and a width of 120 leave 100
            // for the label.
            u.breite = std::max(0, t.value(2).toInt() - u.randLinks);
        }
        u.tl->setText(caption);
        // Black or white, whichever stands out on the header.
        QPalette pal = u.tl->palette();
        pal.setColor(QPalette::WindowText,
            DBListeHeaderPanel->palette().color(QPalette::Window).lightness() < 128 ? Qt::white : Qt::black);
        u.tl->setPalette(pal);
        QFont lf = u.tl->font();
        // Captions are three points larger than the layout font. Under a small header they follow
        // the row scale instead, where a scale of up to 0.1 counts as not set.
        int groesse = LayoutFontSize + 3;
        if (blankForm && headpanelklein)
            groesse = RowheightScale > 0.1 ? rundeD(LayoutFontSize * RowheightScale) : LayoutFontSize;
        // Qt accepts only point sizes above 0, which a small scale could otherwise miss by
        // rounding.
        lf.setPointSize(std::max(1, groesse));
        u.tl->setFont(lf);
        ++i;
    }
    // Labels without an entry are blanked and lose their key, so that columns of an earlier,
    // longer header neither show nor react to clicks.
    for (; i < 51; ++i) {
        auto& u = Ueberschriften[size_t(i)];
        u.tl->setText(QStringLiteral(" "));
        u.randLinks = u.randRechts = 0;
        u.breite = 1;
        u.schluessel.clear();
        u.tl->setCursor(Qt::ArrowCursor);
        u.tl->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    // The labels stand side by side from the left, each with its margins.
    int x = 0;
    for (auto& u : Ueberschriften) {
        x += u.randLinks;
        u.tl->setGeometry(x, 0, u.breite, DBListeHeaderPanel->height());
        x += u.breite + u.randRechts;
    }
    platziereHeader();
}

// Sorts by the key of the clicked column. If the key text joins several numbers, the first one
// counts: "12-13" sorts by 12. Labels without a key do nothing.
void TpzBrowDBListeCtrl::UeberschriftKlick(int i)
{
    if (i < 0 || i > 50 || Ueberschriften[size_t(i)].schluessel.isEmpty())
        return;
    const QString& s = Ueberschriften[size_t(i)].schluessel;
    const int strich = s.indexOf(u'-');
    const int keynr = (strich < 0 ? s : s.left(strich)).toInt();
    if (OnSortiereNachKey)
        OnSortiereNachKey(keynr);
}

void TpzBrowDBListeCtrl::SpaltenverschiebenErlaubt()
{
    // The flag answers the grid when it asks whether a label may be dragged; accepting drops makes
    // the labels possible targets. Moving a column needs both.
    SpaltenverschiebenErlaubt_b = true;
    for (auto& u : Ueberschriften)
        u.tl->setAcceptDrops(true);
}

// linksstart is 0 or negative. A negative value pushes the labels out to the left, and the width
// grows by the same amount so that they still reach the right edge: with 600 and -200 the inner
// panel starts at -200 and is 800 wide.
void TpzBrowDBListeCtrl::platziereHeader()
{
    DBListeHeaderPanelInner->setGeometry(
        linksstart, 0, DBListeHeaderPanel->width() - linksstart, DBListeHeaderPanel->height());
}

// Sets the large header (grossklein true) or the small one. The small one is one and a half rows
// high: a row height of 20 with factor 1 gives 30 before scaling. A row scale above 0.1 is applied
// on top, and without a row height 30 is taken. resized tells the caller that ResizeBrow has
// already run.
void TpzBrowDBListeCtrl::SetDBListeHeaderPanelGroesse(bool grossklein, bool& resized)
{
    const int alt = HeaderHoehe;
    resized = false;
    headpanelklein = !grossklein;
    if (grossklein) {
        HeaderHoehe = skal(40);
    } else {
        HeaderHoehe = skal(30);
        if (DefaultrowheightUnskaliert > 0) {
            int h = skal(rundeD(DefaultrowheightUnskaliert * 1.5 * LiRowheightfaktor));
            if (RowheightScale > 0.1)
                h = rundeD(h * RowheightScale);
            HeaderHoehe = h;
        }
    }
    DBListeHeaderPanel->setFixedHeight(HeaderHoehe);
    if (HeaderHoehe != alt) {
        resized = true;
        ResizeBrow();
    }
}

// Row height, scale and factor also determine the small header. If its height changes,
// SetDBListeHeaderPanelGroesse resizes the rows itself; if not, they still have to be resized
// here. Under the large header the values are only stored.
void TpzBrowDBListeCtrl::SetDefaultRowHeightFaktor(int h_unskaliert, double FScale, double Rowheightfaktor)
{
    const bool geaendert = h_unskaliert != DefaultrowheightUnskaliert || FScale != RowheightScale
        || Rowheightfaktor != LiRowheightfaktor;
    DefaultrowheightUnskaliert = h_unskaliert;
    RowheightScale = FScale;
    LiRowheightfaktor = Rowheightfaktor;
    if (geaendert && headpanelklein) {
        bool resized = false;
        SetDBListeHeaderPanelGroesse(false, resized);
        if (!resized)
            ResizeBrow();
    }
}

// ---------------------------------------------------------------------------------------------
// Row size and count

int TpzBrowDBListeCtrl::Zeilenhoehe(const ZeilenEingabe& e)
{
    // The steps build on each other, so their order matters: spacing first, then the row height of
    // the small header, then the scale, and last the maximised height. A height of 40 with spacing
    // 0 in the first list layout without tight rows becomes 34 and then 26. Spacing 1 leaves the
    // height as it is.
    int h = e.h;
    if (e.spacing == 0) {
        h = rundeD(h * 0.85);
        if (e.layout == ebrLayoutListe1 && !e.engeZeilen)
            h = rundeD(h * 0.75);
    } else if (e.spacing == 2) {
        h = rundeD(h * 1.2);
    } else if (e.spacing == 3) {
        h = rundeD(h * 1.6);
    }
    // Under the small header the given row height replaces the height from layout and spacing, so
    // those settings have no effect there.
    if (e.headklein) {
        if (e.defaultRowHeight > 0)
            h = e.defaultRowHeight;
        if (e.rowHeightFaktor > 0)
            h = rundeD(e.rowHeightFaktor * e.defaultRowHeight);
    }
    if (e.rowHeightScale > 0.1)
        h = rundeD(e.rowHeightScale * h);
    // Comes last and discards everything before it: a maximised panel depends on the font factor
    // alone.
    if (e.maximiert)
        h = rundeD(24 * e.fontFaktorHeight);
    return h;
}

// Each test works on the height that the one before left behind, so a width below several
// breakpoints gets the product. With breakpoints 300, 400 and 500, a width of 350 turns a height
// of 20 into 74 and then into 200. A breakpoint of 0 has no effect.
int TpzBrowDBListeCtrl::PanelHoehe(int h, int clientbreite, const std::array<int, 3>& bp)
{
    // A narrow panel gets taller rows, in which the painters wrap their texts.
    if (clientbreite < bp[2])
        h = 3 * h + rundeD(0.7 * h);
    if (clientbreite < bp[1])
        h = 2 * h + rundeD(0.7 * h);
    if (clientbreite < bp[0])
        h = h + rundeD(0.7 * h);
    return h;
}

// Recomputes the item size and has ResizeBrow apply it. inreinit guards the mutual call:
// ResizeBrow called from outside comes here first, and when called from here it does the actual
// layout instead of returning.
void TpzBrowDBListeCtrl::Reinit_()
{
    if (inreinit)
        return;
    inreinit = true;
    // Panels with tight rows use the setting itself, limited to 0 to 3. The others know only 1,
    // which keeps the height, and 0, which reduces it.
    const int s = engeZeilen() ? std::clamp(zeilenabstandAltUndLog, 0, 3) : (zeilenabstandGrossAllg ? 1 : 0);
    const ListenLayout lay = listenLayout();
    ZeilenEingabe e;
    e.layout = Layout;
    e.spacing = s;
    e.engeZeilen = engeZeilen();
    e.h = lay.h;
    e.headklein = headpanelklein;
    e.defaultRowHeight = DefaultrowheightUnskaliert;
    e.rowHeightFaktor = LiRowheightfaktor;
    e.rowHeightScale = RowheightScale;
    e.maximiert = maximiert();
    e.fontFaktorHeight = Skalierung;
    AktListeItemWidth = lay.w;
    AktListeItemHeight = Zeilenhoehe(e);
    ResizeBrow();
    inreinit = false;
    if (owner)
        owner->AnpassungPanels();
}

// Determines how many columns and rows of panels the grid holds. The owner can suspend this with
// keinresize while it rearranges itself.
void TpzBrowDBListeCtrl::ResizeBrow()
{
    if (owner && owner->keinresize)
        return;
    if (!inreinit) {
        Reinit_();
        return;
    }
    const int verfuegbar = std::max(0, DBControl->height());
    // An item width of 0 means rows over the full width of the grid, which may grow taller below
    // the breakpoints. A positive width gives tiles, as many side by side as fit: 1000 pixels hold
    // 3 of 300. At least one column and one row remain even in a tiny grid.
    if (AktListeItemWidth <= 0) {
        if (AktListeItemHeight <= 0)
            return;
        const int h
            = std::max(1, PanelHoehe(skal(AktListeItemHeight), DBControl->width(), listenLayout().bp));
        DBControl->ColCount = 1;
        DBControl->PanelWidthFest = 0;
        DBControl->PanelHeight = h;
        DBControl->RowCount = std::max(1, verfuegbar / h);
    } else {
        const int w = std::max(1, skal(AktListeItemWidth));
        const int h = std::max(1, skal(AktListeItemHeight));
        DBControl->ColCount = std::max(1, DBControl->width() / w);
        DBControl->RowCount = std::max(1, verfuegbar / h);
        DBControl->PanelHeight = h;
        DBControl->PanelWidthFest = w;
    }
    // From here on VorbereitungPaintPanel lets panels be painted; before this their number and
    // size are not known.
    CellcountsInitialisiert = true;
    SetLinksRechtsVisible();
    DBControl->update();
}

// ---------------------------------------------------------------------------------------------
// Column paging

bool TpzBrowDBListeCtrl::RechtsMoeglich() const
{
    // The text ends at linksstart + Alltextwidth, and there is more to show while that lies beyond
    // the grid. With a grid of 800 and a text of 1000 this holds at 0 but no longer at -200, where
    // the end just meets the edge.
    return Layout == ebrLayoutListe1 && DBControl->width() < linksstart + Alltextwidth;
}

bool TpzBrowDBListeCtrl::LinksMoeglich() const
{
    return Layout == ebrLayoutListe1 && linksstart < 0;
}

bool TpzBrowDBListeCtrl::ListeNachRechts()
{
    if (!RechtsMoeglich())
        return false;
    // Shifts by 200 scaled pixels but stops when the end of the text reaches the right edge. With
    // a grid of 800 and a text of 1100 the way goes from 0 to -200 and then to -300, not -400, if
    // the step is not scaled.
    seitenwechsel(std::max(linksstart - skal(200), DBControl->width() - Alltextwidth),
        QStringLiteral("TpzBrowDBListeCtrl.ListeNachRechts"));
    return true;
}

bool TpzBrowDBListeCtrl::ListeNachLinks()
{
    if (!LinksMoeglich())
        return false;
    seitenwechsel(std::min(0, linksstart + skal(200)), QStringLiteral("TpzBrowDBListeCtrl.ListeNachLinks"));
    return true;
}

void TpzBrowDBListeCtrl::seitenwechsel(int neuLinksstart, const QString& wo)
{
    // Header and rows move together: the panel's window draws nothing until both stand. A lock
    // someone else holds stays theirs.
    const bool sperren = owner && !owner->BrowWindowLocked;
    if (sperren)
        owner->BrowWindowLocked = ScreenSS.Lockwindow(owner, wo);
    linksstart = neuLinksstart;
    platziereHeader();
    SetLinksRechtsVisible();
    refresh_Position();
    // Only a lock that Lockwindow reported as taken in this call is released.
    if (sperren && owner->BrowWindowLocked) {
        ScreenSS.Unlockwindow(owner, wo);
        owner->BrowWindowLocked = false;
    }
}

// Both buttons appear together as soon as one direction is possible, and the impossible one is
// disabled. Neither therefore moves or vanishes under the mouse while paging.
void TpzBrowDBListeCtrl::SetLinksRechtsVisible()
{
    const bool sichtbar = RechtsMoeglich() || linksstart < 0;
    btnnachrechts->setVisible(sichtbar);
    btnnachlinks->setVisible(sichtbar);
    btnnachrechts->setEnabled(RechtsMoeglich());
    btnnachlinks->setEnabled(LinksMoeglich());
}

// ---------------------------------------------------------------------------------------------
// Hit test and marking

qint64 TpzBrowDBListeCtrl::getRefFromXY(int x, int y)
{
    // Finds the panel under a point and returns the row id that the last paint noted for it, or -1
    // if nothing has been painted. It also sets LastIndexMouseover, from which the hover colour is
    // chosen. Column and row are rounded up and then made zero-based: with panels of 200 by 30 in
    // a grid of 800, the point 250, 40 lies in column 2 and row 2, which is index 5.
    const int pw = DBControl->PanelWidth();
    const int ph = DBControl->PanelHeight;
    if (pw <= 0 || ph <= 0)
        return -1; // a panel of size 0 holds nothing
    const int c = x / pw + (x % pw > 0 ? 1 : 0);
    const int r = y / ph + (y % ph > 0 ? 1 : 0);
    const int quer = std::max(1, DBControl->width() / pw);
    LastIndexMouseover = (r - 1) * quer + c - 1;
    for (const auto& z : arrZellen)
        if (z.index == LastIndexMouseover)
            return z.hrowID;
    // Below the last row hits the last row.
    return arrZellen.empty() ? -1 : arrZellen.back().hrowID;
}

void TpzBrowDBListeCtrl::BrowGridMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
    inMousedown = true;
    // A plain left click starts a marking rectangle where the list marks rows itself.
    const bool rechteck = button == Qt::LeftButton && !(shift & (Qt::AltModifier | Qt::ControlModifier))
        && OnMarkiereRechteck && (!MarkierRechteckErlaubt || MarkierRechteckErlaubt());
    // -1 means that no rectangle is being drawn, which is what BrowGridMouseMove tests.
    dragStartX = rechteck ? x : -1;
    dragStartY = rechteck ? y : -1;
    // dragMax starts as the pressed point and grows with the drag, so that it covers everything
    // the rectangle has ever touched.
    dragMax = QRect(QPoint(x, y), QPoint(x, y));
    DBControl->Markierrahmen = QRect();
    const qint64 ref = getRefFromXY(x, y);
    // The table moves to the hit row before the marking and the menu, so that both find that row
    // as the current record. Locate is spared if it is current already.
    if (ref >= 0 && tabelle && tabelle->IsOpen()) {
        if (tabelle->AktRef() != ref)
            tabelle->Locate(ref);
        if (OnMarkiereZeile)
            OnMarkiereZeile(ref, button, shift);
        Neuzeichnen();
        // The right button opens the panel's row menu on the row it hit.
        if (button == Qt::RightButton && owner && owner->brRowMenue && !owner->brRowMenue->isEmpty())
            owner->brRowMenue->popup(DBControl->mapToGlobal(QPoint(x, y)));
    }
    inMousedown = false;
}

void TpzBrowDBListeCtrl::BrowGridMouseMove(Qt::MouseButtons buttons, int x, int y)
{
    // A repeated event at the same point changes nothing and would only cause another paint.
    if (x == lastMouseX && y == lastMouseY)
        return;
    lastMouseX = x;
    lastMouseY = y;
    // Has to be read before the hit test, because getRefFromXY overwrites LastIndexMouseover.
    const int altIndex = LastIndexMouseover;
    const qint64 ref = getRefFromXY(x, y);
    if (buttons & Qt::LeftButton) {
        lastrow = int(ref);
        if (ref >= 0 && OnMarkiereUnterMaus)
            OnMarkiereUnterMaus(ref);
        if (dragStartX >= 0 && OnMarkiereRechteck) {
            // The rectangle from the press to the mouse marks what it covers; what it covered
            // on the way and no longer does loses its mark again.
            const QRect akt = QRect(QPoint(dragStartX, dragStartY), QPoint(x, y)).normalized();
            dragMax = dragMax.united(akt);
            DBControl->Markierrahmen = akt;
            ErstelleArrMarkierungImBereich(dragMax.left(), dragMax.top(), dragMax.right(), dragMax.bottom(),
                akt.left(), akt.top(), akt.right(), akt.bottom());
            // Panels without a record have no positive row id and are skipped.
            for (const auto& m : arrMarkierung)
                if (m.hrowID > 0)
                    OnMarkiereRechteck(m.hrowID, m.mark);
        }
        Neuzeichnen();
    } else if (LastIndexMouseover != altIndex) {
        DBControl->DrawZeileUnterMouse();
    }
}

// The marks made on the way stay; only the frame goes, and a repaint is needed only if there was
// one.
void TpzBrowDBListeCtrl::BrowGridMouseUp()
{
    dragStartX = dragStartY = -1;
    if (!DBControl->Markierrahmen.isEmpty()) {
        DBControl->Markierrahmen = QRect();
        Neuzeichnen();
    }
}

bool TpzBrowDBListeCtrl::PositioniereAufHervorgehobene()
{
    if (!tabelle || !tabelle->IsOpen())
        return false;
    // mark is set in PaintPanelVorTextout for the panel of the current record, so the last paint
    // decides which row is meant. If the table already stands there, no Locate is needed.
    for (const auto& z : arrZellen)
        if (z.mark && z.hrowID > 0)
            return tabelle->AktRef() == z.hrowID || tabelle->Locate(z.hrowID);
    return false;
}

// Lists the painted panels that a drag affects: those under the present rectangle with mark true,
// those covered only earlier with mark false. Panels outside both are left out, so marks set
// elsewhere are not touched.
void TpzBrowDBListeCtrl::ErstelleArrMarkierungImBereich(int maxleft, int maxtop, int maxright, int maxbottom,
    int aktleft, int akttop, int aktright, int aktbottom)
{
    arrMarkierung.clear();
    const int pw = DBControl->PanelWidth();
    const int ph = DBControl->PanelHeight;
    if (pw <= 0 || ph <= 0)
        return;
    const int quer = std::max(1, DBControl->width() / pw);
    // Two areas overlap if each begins no later than the other ends, in both directions; a shared
    // border line counts.
    auto ueberlappt = [](int l, int t, int r, int b, int l2, int t2, int r2, int b2) {
        return l <= r2 && l2 <= r && t <= b2 && t2 <= b;
    };
    for (const auto& z : arrZellen) {
        const int col = z.index % quer + 1;
        const int row = z.index / quer + 1;
        // The pixel ranges match the rounding in getRefFromXY: with 4 panels of 200 by 30 side by
        // side, index 5 covers 201 to 400 across and 31 to 60 down.
        const int l = (col - 1) * pw + 1, r = col * pw, t = (row - 1) * ph + 1, b = row * ph;
        TZellenArrayCtrl e = z;
        // The present rectangle is tested first. It lies inside the largest one, so with the order
        // reversed its panels would lose their marks.
        if (ueberlappt(l, t, r, b, aktleft, akttop, aktright, aktbottom)) {
            e.mark = true;
            arrMarkierung.push_back(e);
        } else if (ueberlappt(l, t, r, b, maxleft, maxtop, maxright, maxbottom)) {
            e.mark = false;
            arrMarkierung.push_back(e);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Painting

bool TpzBrowDBListeCtrl::IstSortSpalte(const QString& schluessel, int k)
{
    const QString t = QString::number(k);
    return schluessel == t || schluessel.contains(t + u'-') || schluessel.contains(u'-' + t);
}

void TpzBrowDBListeCtrl::debugZeile(const QString& text) const
{
    ProtSS.ProtFile(text + (tabelle ? tabelle->TabelleName() : QString()),
        ToSetups.IstEntwicklerCall(ToSetups.GlobCall_()));
}

// Marked or current comes before the row under the mouse, and that before the alternating colours,
// in which panel 0 gets Allg2 and panel 1 gets Allg1. A panel without a record does not take the
// mark colours.
TpzBrowDBListeCtrl::Farbset TpzBrowDBListeCtrl::WaehleFarbset(
    bool markiertOderCursor, qint64 aref, int index, int lastIndexMouseover)
{
    if (markiertOderCursor && aref >= 0)
        return Farbset::Mark;
    if (index == lastIndexMouseover)
        return Farbset::Current;
    return index % 2 == 1 ? Farbset::Allg1 : Farbset::Allg2;
}

// Once called, the passed sets replace the built-in white, black and mark colour for good. The
// array is indexed by the value of Farbset, so its order has to follow that enumeration.
void TpzBrowDBListeCtrl::SetDBListeColor(
    const std::array<Farben, 4>& f, bool liniens_, bool linienw_, bool mitcolorspalte)
{
    farbsets = f;
    liniens = liniens_;
    linienw = linienw_;
    MitColorSpalte = mitcolorspalte;
    colorsuebergeben = true;
}

// First step for each panel: finds its record, notes it for hit tests and cache, and computes the
// text lines. False means that there is nothing to paint, because the table is closed or empty,
// the layout is not done or the grid is hidden.
bool TpzBrowDBListeCtrl::VorbereitungPaintPanel(
    int Index, qint64& aref, bool& selektiert, QString& cachedtext, int& topz1, int& topz2, int& topzm)
{
    if (OnGetueberschrift)
        OnGetueberschrift();
    if (!tabelle || !tabelle->IsOpen() || tabelle->RecordCount() == 0 || !CellcountsInitialisiert
        || !DBControl->isVisible())
        return false;
    const int zeile = DBControl->AktivZeile();
    const TBrowDBTabelle::Zeile* z = zeile >= 0 ? tabelle->GetZeile(zeile) : nullptr;
    aref = z ? z->ref : -1;
    // Panel 0 starts a new pass, so the list of the last paint becomes the one to compare with.
    // This relies on the panels being painted in order from 0.
    if (Index == 0) {
        arrZellenalt = arrZellen;
        arrZellen.clear();
    }
    // Text and mark are filled in by PaintPanelVorTextout, which writes to the last entry.
    arrZellen.push_back({ Index, aref, false, QString() });
    selektiert = Index == DBControl->PanelIndex();
    cachedtext.clear();
    const size_t pos = arrZellen.size() - 1;
    // A cached text is handed out only during a move, when nutzecache is set, and only if the same
    // record stood at the same position in the last paint. An empty text means that the painter
    // has to build it.
    if (nutzecache && arrZellenalt.size() >= arrZellen.size() && arrZellenalt[pos].hrowID == aref)
        cachedtext = arrZellenalt[pos].text;
    int schritt = 0;
    zeilenLagen(QFontMetrics(DBControl->font()), topz1, schritt, topzm);
    topz2 = topz1 + schritt;
    return true;
}

// Second step for a panel, to be called right after VorbereitungPaintPanel, because it completes
// the entry added there. It paints the background and the band of the sort column and leaves font
// and pen ready for the cells.
bool TpzBrowDBListeCtrl::PaintPanelVorTextout(
    QPainter& p, const QString& atext, qint64 aref, bool selektiert, int aktabstand, int index)
{
    AnpassungUeberschriften();
    if (!arrZellen.empty()) {
        arrZellen.back().text = atext;
        arrZellen.back().mark = selektiert;
    }
    const bool markiert = IstMarkiert && IstMarkiert(aref);
    const bool hervor = (selektiert || markiert) && aref >= 0;
    QColor brush = hervor ? MarkColor : QColor(Qt::white);
    QColor font = Qt::black;
    QColor spalte = hervor ? SpaltenColor.darker(125) : SpaltenColor;
    p.setFont(DBControl->font());
    // Asked before the colours are chosen, so that a handler can still pass them through
    // SetDBListeColor.
    if (OnGetColors)
        OnGetColors();
    if (colorsuebergeben) {
        aktFarbset = WaehleFarbset(hervor, aref, index, LastIndexMouseover);
        const auto& f = farbsets[size_t(aktFarbset)];
        brush = f.brush;
        font = f.font;
    }
    // The lowest pixel line stays free in the list layouts, as room for the separator line.
    const int unten = Layout >= ebrLayoutListe1 ? 1 : 0;
    const QRect zeile(0, 0, DBControl->PanelWidth(), DBControl->PanelHeight - unten);
    p.fillRect(zeile, brush);
    p.setPen(font);
    if (MitColorSpalte && AktKeyNr) {
        const int abst = aktabstand == -1 ? skal(10) : aktabstand;
        for (const auto& u : Ueberschriften) {
            if (u.schluessel.isEmpty())
                continue;
            if (IstSortSpalte(u.schluessel, AktKeyNr())) {
                // The band starts half a gap to the left of the label, so that the text does not
                // stick to its edge, and moves with linksstart like the header. A gap of -1 stands
                // for the usual 10 scaled pixels.
                const int l = linksstart + u.tl->x() - abst / 2;
                const QRect band(l, zeile.top(), u.breite + u.randRechts, zeile.height());
                p.fillRect(band, spalte);
                p.setPen(spalte.lighter(130));
                p.drawLine(band.left(), band.bottom(), band.right(), band.bottom());
                p.setPen(font);
            }
        }
    }
    // A panel without a record gets its background, but false tells the painter that there are no
    // cells to draw.
    return aref >= 0;
}

// Shortens a date only as far as the room demands. "24.12.2023" becomes "24.12.23"; if that is
// still too wide and may wrap, it becomes "24.12. 2023", with the full year again because it gets
// a line of its own. Texts without a dot at the sixth place stay as they are.
QString TpzBrowDBListeCtrl::KuerzeDatum(
    const QString& s, const std::function<int(const QString&)>& breite, int room, bool umbruch)
{
    QString t = s;
    QString jahr;
    if (t.size() == 10 && t.at(5) == u'.' && breite(t) > room) {
        jahr = t.mid(6);
        t = t.left(6) + t.mid(8);
    }
    if (t.size() == 8 && t.at(5) == u'.' && umbruch && breite(t) > room)
        t = t.left(6) + u' ' + (jahr.isEmpty() ? t.mid(6) : jahr);
    return t;
}

QString TpzBrowDBListeCtrl::KuerzeZahl(
    const QString& s, const std::function<int(const QString&)>& breite, int room, QChar dezimal)
{
    // Only the separator in use marks decimals: "1.230" in a comma locale is one thousand and more.
    const int sep = s.indexOf(dezimal);
    if (sep < 0 || breite(s) <= room)
        return s;
    bool zahl = false;
    // The grouping marks are removed only for this test. The shortening below works on the
    // original text, so they stay visible.
    QString(s).remove(dezimal == u',' ? u'.' : u',').replace(dezimal, u'.').toDouble(&zahl);
    if (!zahl)
        return s;
    QString t = s;
    // Up to three trailing zeros go, the first at once because the text is known to be too wide,
    // the others only while it still is: "12,500" becomes "12,50" and, if needed, "12,5".
    for (int i = 0; i < 3 && t.size() > sep + 1 && t.endsWith(u'0') && (i == 0 || breite(t) > room); ++i)
        t.chop(1);
    if (breite(t) > room && t.endsWith(dezimal))
        t.chop(1);
    // A single remaining decimal is cut off, not rounded, so "12,5" becomes "12". "12,55" keeps
    // both digits even if it does not fit.
    if (breite(t) > room && t.size() > sep && sep >= t.size() - 2)
        t = t.left(sep);
    if (t.endsWith(dezimal))
        t = t.left(sep);
    return t;
}

// Puts a blank after each hyphen so that word wrap can break there. Existing blanks are removed
// first, or they would be doubled: "A-B- C" becomes "A- B- C".
QString TpzBrowDBListeCtrl::HyphenUmbruch(QString s)
{
    s.replace(QStringLiteral("- "), QStringLiteral("-"));
    s.replace(QStringLiteral("-"), QStringLiteral("- "));
    return s;
}

// Draws one cell and moves left to the start of the next. At 100 percent maxwidth is in pixels and
// already contains the gap; otherwise the smaller of the share and the scaled width counts, with a
// gap of 10 scaled pixels taken off. The bold font is set before measuring, since it is wider.
void TpzBrowDBListeCtrl::DoText(QPainter& p, QString s, int& left, int prozent, int maxwidth, bool fett,
    bool umbruch, int aktabstand, bool rechtsbuendig, bool mittig)
{
    s = s.trimmed();
    const int gap = prozent == 100 ? 0 : skal(10);
    const int ph = DBControl->PanelHeight;
    QFont f = p.font();
    f.setBold(fett);
    p.setFont(f);
    const QFontMetrics fm(f);
    // Wrapping needs a row of at least 1.8 text heights: with a text height of 16 the row must
    // have 29 pixels.
    const bool wrap = umbruch && !headpanelklein && 1.8 * fm.height() <= ph;
    const int pw = DBControl->PanelWidth();
    const int c = prozent == 100 ? maxwidth : std::min(skal(maxwidth), rundeD(prozent * pw / 100.0));
    const int d = std::min(c, pw - left);
    const int room = d - gap;
    auto breite = [&fm](const QString& t) { return fm.horizontalAdvance(t); };
    s = KuerzeDatum(s, breite, room, wrap);
    const int unten = 1;
    // Top of the first of two lines and, below, of a single centred line. In a row of 40 with a
    // text height of 16 and 2 pixels taken off, these are 3 and 11.
    const int topz1 = std::max(0, (ph - skal(2) - 2 * fm.height()) / 2);
    const int topzm = (ph - skal(2) - fm.height()) / 2;
    // Text without a hyphen or blank has no place to break and is drawn on one line, as is all
    // text in a maximised panel.
    if (wrap && breite(s) > room && (s.contains(u'-') || s.contains(u' ')) && !maximiert()) {
        p.drawText(QRect(left, topz1, room, ph - unten - topz1), Qt::TextWordWrap, HyphenUmbruch(s));
    } else {
        QRect r(left, topzm, room, wrap ? ph - unten - topzm : fm.height());
        if (rechtsbuendig) {
            if (breite(s) > room)
                s = KuerzeZahl(s, breite, room, DezimalTrenner);
            // The text is drawn left-aligned from a shifted edge. If it is still too wide after
            // shortening, it starts at the cell's left and loses its end rather than running into
            // the cell before.
            r.setLeft(std::max(left, r.right() - breite(s)));
        } else if (mittig) {
            r.moveLeft(left + (room - breite(s)) / 2);
        }
        if (!s.isEmpty())
            p.drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, s);
    }
    f.setBold(false);
    p.setFont(f);
    if (liniens || linienw) {
        const QPen merk = p.pen();
        // Each row's separators take the line colour of the set its background came from.
        if (colorsuebergeben)
            p.setPen(farbsets[size_t(aktFarbset)].linie);
        // The separator stands in the middle of the gap behind the text: that of the cell itself,
        // or the passed one.
        const int x = left + room + (aktabstand == 0 ? gap : aktabstand) / 2;
        const int unterkante = ph - unten;
        if (liniens && linienw) {
            // Zebra rows are told apart by their colours: a vertical line is enough. Rows of one
            // colour get a frame, so that each row closes at its bottom.
            if (farbsets[size_t(Farbset::Allg1)].brush != farbsets[size_t(Farbset::Allg2)].brush) {
                p.drawLine(x, 0, x, unterkante);
            } else {
                p.setBrush(Qt::NoBrush);
                // Outline from just outside the top left to the separator's column and the
                // row's last pixel line (a stroked QRect spans width + 1 pixels).
                p.drawRect(QRect(-1, -1, x + 1, unterkante + 1));
            }
        } else if (liniens) {
            p.drawLine(x, 0, x, unterkante);
        } else {
            p.drawLine(0, ph - 1, pw, ph - 1);
        }
        p.setPen(merk);
    }
    // A 100 percent cell with hardly any room left at the panel's edge still advances by its full
    // width, so the cells after it land outside instead of piling up at the edge.
    left += (prozent == 100 && room < 10) ? maxwidth : d;
}

// The width that DoText gives a cell of less than 100 percent, before it is limited by the panel's
// right edge.
int TpzBrowDBListeCtrl::GetTextLinks(int prozent, int maxwidth) const
{
    return std::min(skal(maxwidth), rundeD(prozent * DBControl->PanelWidth() / 100.0));
}

// Draws two texts one above the other in one cell. If one of them is empty and the other too wide,
// that one gets both lines and is wrapped.
void TpzBrowDBListeCtrl::DoText2(QPainter& p, QString s1, QString s2, int& left, int prozent, int maxwidth,
    bool fett1, bool fett2, const QColor& acolor)
{
    s1 = s1.trimmed();
    s2 = s2.trimmed();
    const int gap = skal(10);
    const int pw = DBControl->PanelWidth();
    const int ph = DBControl->PanelHeight;
    const int room = std::min(std::min(skal(maxwidth), rundeD(prozent * pw / 100.0)), pw - left) - gap;
    const QPen merkPen = p.pen();
    if (acolor.isValid()) {
        // The fill begins one gap to the left of the text, and the text turns white or black
        // depending on how light the fill is.
        p.fillRect(QRect(left - gap, 0, room, ph - 1), acolor);
        p.setPen(acolor.lightness() < 128 ? Qt::white : Qt::black);
    }
    QFont f = p.font();
    const QFontMetrics fm(f);
    auto breite = [&fm](const QString& t) { return fm.horizontalAdvance(t); };
    // A date may be split over two lines only if the other text is empty, because only then is the
    // second line free.
    s1 = KuerzeDatum(s1, breite, room, s2.isEmpty());
    s2 = KuerzeDatum(s2, breite, room, s1.isEmpty());
    const int topz1 = std::max(0, (ph - skal(2) - 2 * fm.height()) / 2);
    // The lines are set a little closer than the text height, 14 pixels apart for a height of 16,
    // so that both fit into low rows.
    const int schritt = rundeD(fm.height() * 0.9);
    if ((s1.isEmpty() || s2.isEmpty()) && breite(s1 + s2) > room) {
        f.setBold(s1.isEmpty() ? fett2 : fett1);
        p.setFont(f);
        p.drawText(QRect(left, topz1, room, ph - 1 - topz1), Qt::TextWordWrap, HyphenUmbruch(s1 + s2));
    } else {
        f.setBold(fett1);
        p.setFont(f);
        p.drawText(QRect(left, topz1, room, ph - 1 - topz1), Qt::TextSingleLine, s1);
        f.setBold(fett2);
        p.setFont(f);
        p.drawText(QRect(left, topz1 + schritt, room, ph - 1 - topz1 - schritt), Qt::TextSingleLine, s2);
    }
    f.setBold(false);
    p.setFont(f);
    p.setPen(merkPen);
    left += room + gap;
}

// Width of a picture cell, limited by the panel's right edge and 0 once left lies beyond it.
// Unlike in DoText, 100 percent is an ordinary share here.
int TpzBrowDBListeCtrl::bildZellenbreite(int left, int prozent, int maxwidth) const
{
    const int pw = DBControl->PanelWidth();
    return std::max(0, std::min(std::min(skal(maxwidth), rundeD(prozent * pw / 100.0)), pw - left));
}

void TpzBrowDBListeCtrl::zeilenLagen(const QFontMetrics& fm, int& topz1, int& schritt, int& topzm) const
{
    const int th = fm.height();
    const int ph = DBControl->PanelHeight;
    topz1 = (ph - skal(2) - 2 * th) / 2;
    // If two lines are too high, the overhang is halved at the top, so that less of the first line
    // is cut off: a row of 30 with a text height of 18 and 2 pixels taken off gives -4 and then
    // -2.
    if (topz1 < 0)
        topz1 /= 2;
    const bool gross = engeZeilen() ? zeilenabstandAltUndLog != 0 : zeilenabstandGrossAllg;
    schritt = rundeD(th * (gross ? 1.1 : 0.9));
    topzm = (ph - skal(2) - th) / 2;
}

// The picture is drawn unscaled at the height of a single centred line. Without a picture the cell
// still takes its width, so the following cells keep their columns.
void TpzBrowDBListeCtrl::DoBild(QPainter& p, const QImage* tb, int& left, int prozent, int maxwidth)
{
    const int breite = bildZellenbreite(left, prozent, maxwidth);
    int topz1 = 0, schritt = 0, topzm = 0;
    zeilenLagen(QFontMetrics(p.font()), topz1, schritt, topzm);
    if (tb && !tb->isNull())
        p.drawImage(QPoint(left, topzm), *tb);
    left += breite;
}

// Puts the picture at the first line and the text at the second. A cell too narrow for text after
// its gap shows the picture alone.
void TpzBrowDBListeCtrl::DoBildText(
    QPainter& p, const QImage* tb, QString s, int& left, int prozent, int maxwidth, bool fett)
{
    const int breite = bildZellenbreite(left, prozent, maxwidth);
    QFont f = p.font();
    const QFontMetrics fm(f);
    int topz1 = 0, schritt = 0, topzm = 0;
    zeilenLagen(fm, topz1, schritt, topzm);
    const int room = breite - skal(10);
    s = KuerzeDatum(
        s.trimmed(), [&fm](const QString& t) { return fm.horizontalAdvance(t); }, room, false);
    if (tb && !tb->isNull())
        p.drawImage(QPoint(left, topz1), *tb);
    if (!s.isEmpty() && room > 0) {
        f.setBold(fett);
        p.setFont(f);
        const int oben = topz1 + schritt;
        p.drawText(QRect(left, oben, room, std::max(0, DBControl->PanelHeight - 1 - oben)),
            Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, s);
        f.setBold(false);
        p.setFont(f);
    }
    left += breite;
}

// Returns the stored picture if number and text both match, otherwise null, and the caller has to
// make it. The pointer leads into arrBitmap and holds only until the cache is changed or emptied.
const QImage* TpzBrowDBListeCtrl::GetBitmapCache(qint64 nr, const QString& s, int w, int h)
{
    // Pictures made for another size or row height are of no use any more.
    if (w != arrBitmapwidth || h != arrBitmapheight || DBControl->PanelHeight != arrBitmappheight) {
        arrBitmap.clear();
        arrBitmapwidth = w;
        arrBitmapheight = h;
        arrBitmappheight = DBControl->PanelHeight;
        return nullptr;
    }
    for (const auto& b : arrBitmap)
        if (b.nr == nr && b.s == s)
            return &b.tb;
    return nullptr;
}

// Takes over the size of the given picture as the size of the cache. It should match the w and h
// passed to GetBitmapCache, because a different size empties the cache at the next lookup.
void TpzBrowDBListeCtrl::SetBitmapCache(qint64 nr, const QString& s, QImage tb)
{
    if (tb.width() != arrBitmapwidth || tb.height() != arrBitmapheight
        || DBControl->PanelHeight != arrBitmappheight) {
        arrBitmap.clear();
        arrBitmapwidth = tb.width();
        arrBitmapheight = tb.height();
        arrBitmappheight = DBControl->PanelHeight;
    }
    aktitemtext = s;
    // One picture per row: a row whose text changed replaces its old picture.
    for (auto& b : arrBitmap)
        if (b.nr == nr) {
            b.s = s;
            b.tb = std::move(tb);
            return;
        }
    arrBitmap.push_back({ nr, s, std::move(tb) });
}

void TpzBrowDBListeCtrl::SetHeaderFontName(const QString& fname)
{
    QFont f = DBListeHeaderPanel->font();
    f.setFamily(fname);
    DBListeHeaderPanel->setFont(f);
    for (auto& u : Ueberschriften) {
        QFont lf = u.tl->font();
        lf.setFamily(DBControl->font().family());
        u.tl->setFont(lf);
    }
}

void TpzBrowDBListeCtrl::painter(int index, QPainter& p)
{
    // A user's painter follows the protocol itself: prepare, text (or the cached one), background,
    // cells. The default one paints the background only.
    if (OnPaintPanel) {
        OnPaintPanel(this, index, p);
        return;
    }
    qint64 aref = -1;
    bool sel = false;
    QString cached;
    int t1 = 0, t2 = 0, tm = 0;
    if (VorbereitungPaintPanel(index, aref, sel, cached, t1, t2, tm))
        PaintPanelVorTextout(p, cached, aref, sel, -1, index);
}

void TpzBrowDBListeCtrl::Neuzeichnen()
{
    DBControl->update();
}

// ---------------------------------------------------------------------------------------------
// Data access and navigation

void TpzBrowDBListeCtrl::refresh_Position()
{
    // Runs the query again and returns to the same record. The owner's scroll message is locked
    // meanwhile, so that it does not react to the positions in between. The earlier state of the
    // lock is put back, not simply false, since a caller may hold it, and this happens before
    // NachAbfrage reports to the owner.
    if (!tabelle || !tabelle->IsOpen())
        return;
    const bool merk = owner ? owner->sperreafterscroll : false;
    if (owner)
        owner->sperreafterscroll = true;
    debugZeile(QStringLiteral("DBListe refresh "));
    // The record stays current; its screen row may change.
    const qint64 ref = tabelle->RecordCount() >= 2 ? tabelle->AktRef() : 0;
    QString fehler;
    if (!tabelle->Refresh(&fehler))
        BaseHooks::messages().pzFehler(tabelle->TabelleName() + u' ' + fehler);
    // ref is 0 with fewer than two records, where there is no position to restore.
    if (ref > 0 && tabelle->AktRef() != ref)
        tabelle->Locate(ref);
    if (owner)
        owner->sperreafterscroll = merk;
    NachAbfrage();
}

// Moves to the first, the last or a given record. If the record is not found, only
// eBrowRefNaechste falls back to the first one. A ref of 0 or less leaves the position as it is,
// but the display is brought up to date in any case.
void TpzBrowDBListeCtrl::Positioniere(qint64 ref, enumBrowRefMode mode)
{
    if (!tabelle || !tabelle->IsOpen())
        return;
    if (mode == eBrowRefErste)
        tabelle->First();
    else if (mode == eBrowRefLetzte)
        tabelle->Last();
    else if (ref > 0 && !tabelle->Locate(ref) && mode == eBrowRefNaechste)
        tabelle->First();
    NachAbfrage();
}

// Returns the row id of the current record, or 0 if the table is closed, empty or has no hrowID
// column.
qint64 TpzBrowDBListeCtrl::GetCurrentDatRef()
{
    if (!tabelle || !tabelle->IsOpen() || tabelle->IstLeer() || !tabelle->HatFeld(QStringLiteral("hrowID")))
        return 0;
    const TBrowDBTabelle::Zeile* z = tabelle->GetZeile(tabelle->AktZeile());
    if (!z) {
        // A failed read is shown, not taken silently for "no record".
        BaseHooks::messages().pzFehler(tabelle->TabelleName() + u' ' + tabelle->LetzterFehler());
        return 0;
    }
    return z->ref;
}

// The result reads the other way round from a truth value: 0 means that there is a current record
// with a positive id, 1 that there is none.
int TpzBrowDBListeCtrl::GetCurrentRec()
{
    if (!tabelle || !tabelle->IsOpen() || tabelle->IstLeer() || tabelle->AktZeile() < 0)
        return 1;
    const TBrowDBTabelle::Zeile* z = tabelle->GetZeile(tabelle->AktZeile());
    return z && z->ref > 0 ? 0 : 1;
}

// Moves n records, upwards if negative, and shows the result at once.
void TpzBrowDBListeCtrl::bewege(int n)
{
    if (!tabelle || n == 0)
        return;
    // Rows that stay in their panels keep their painted texts.
    debugZeile(QStringLiteral("DBListe move %1 ").arg(n));
    nutzecache = true;
    tabelle->MoveBy(n);
    DBControl->SichtbarHalten();
    // repaint draws immediately, while nutzecache is still set. update would only queue the paint,
    // which would then run without the cached texts.
    DBControl->repaint();
    nutzecache = false;
    zeigeBalken();
}

void TpzBrowDBListeCtrl::FirstPage()
{
    if (tabelle && tabelle->First())
        NachAbfrage();
}

void TpzBrowDBListeCtrl::LastPage()
{
    if (tabelle && tabelle->Last())
        NachAbfrage();
}

// A line is a whole row of panels: with 3 columns record 4 is followed by record 7, so the
// position stays in its column.
void TpzBrowDBListeCtrl::LineDown()
{
    bewege(std::max(1, DBControl->ColCount));
}
void TpzBrowDBListeCtrl::LineUp()
{
    bewege(-std::max(1, DBControl->ColCount));
}
// Goes one row less than is visible, so that a row of the old page remains as a guide: 3 columns
// and 10 rows give 27 records. With a single row it still moves by one.
void TpzBrowDBListeCtrl::PageDown()
{
    bewege(std::max(1, DBControl->ColCount * (DBControl->RowCount - 1)));
}
void TpzBrowDBListeCtrl::PageUp()
{
    bewege(-std::max(1, DBControl->ColCount * (DBControl->RowCount - 1)));
}

// Shows more text on the left first and goes back one record only when the rows stand at their
// start. PageRight does the same in the other direction. The repaint has to come before nutzecache
// is cleared, as in bewege.
void TpzBrowDBListeCtrl::PageLeft()
{
    nutzecache = true;
    const bool gepaged = ListeNachLinks();
    if (gepaged)
        DBControl->repaint();
    nutzecache = false;
    if (!gepaged)
        bewege(-1);
}

void TpzBrowDBListeCtrl::PageRight()
{
    nutzecache = true;
    const bool gepaged = ListeNachRechts();
    if (gepaged)
        DBControl->repaint();
    nutzecache = false;
    if (!gepaged)
        bewege(1);
}

// Line steps are carried out here. Pages and the thumb are left to the grid view, provided that it
// works on the same component; otherwise they have no effect.
void TpzBrowDBListeCtrl::OnScroll(QScrollBar* sender, TScrollCode code, int& pos)
{
    if (!tabelle)
        return;
    if (code == scLineUp || code == scLineDown) {
        if (owner && owner->OnBrowScroll)
            owner->OnBrowScroll();
        if (code == scLineUp)
            LineUp();
        else
            LineDown();
        // Hands back the bar's own value after the move, so that the scroll event does not set the
        // bar to another position.
        if (sender)
            pos = sender->value();
        return;
    }
    // Thumb and pages move the shared component the way the grid does it.
    if (owner && owner->BrowDBGridCtrl && owner->BrowDBGridCtrl->GetDataSet() == tabelle) {
        owner->BrowDBGridCtrl->OnScroll(sender, code, pos);
        // The grid view has moved the shared record, so this view still has to bring its panels
        // and buttons in line.
        NachAbfrage();
    }
}

void TpzBrowDBListeCtrl::clearMarks()
{
    if (owner)
        owner->internselect_LoescheAlleMarker();
}

void TpzBrowDBListeCtrl::addSelect(int mode)
{
    if (owner)
        owner->AddSelectRow_Current(mode);
}

// Carries out the keys of the list and returns true if the key is used up. Without modifiers or
// with Ctrl a move drops the marks first; with Shift it keeps them and adds to the selection. What
// is left goes to the owner, and Escape to OnOwnerKeyDown.
bool TpzBrowDBListeCtrl::iProcessPostCommand(Qt::KeyboardModifiers shift, int key)
{
    // Other flags, such as the one for the keypad, are dropped, because they would make the
    // comparison with NoModifier fail.
    shift &= Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    bool ergebnis = false;
    const bool istShift = shift & Qt::ShiftModifier;
    const bool istCtrl = shift & Qt::ControlModifier;
    // Keys meant for the open sort list stay there.
    const bool sortFokus = owner && owner->comboboxSortList && owner->comboboxSortList->hasFocus();
    // Ctrl with Left or Right is not among these keys, so it pages the list even while the sort
    // list has the focus.
    const bool sortTaste = key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp
        || key == Qt::Key_PageDown
        || ((key == Qt::Key_Left || key == Qt::Key_Right) && (istShift || !istCtrl));
    if (sortFokus && sortTaste)
        return false;
    if (shift == Qt::NoModifier) {
        switch (key) {
        case Qt::Key_Left:
        case Qt::Key_Right:
            clearMarks();
            key == Qt::Key_Left ? PageLeft() : PageRight();
            if (owner && owner->internselect == eInternSelectIntern)
                addSelect(3);
            ergebnis = true;
            break;
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            clearMarks();
            if (key == Qt::Key_Up)
                LineUp();
            else if (key == Qt::Key_Down)
                LineDown();
            else if (key == Qt::Key_PageUp)
                PageUp();
            else
                PageDown();
            ergebnis = true;
            break;
        // Not handled without a modifier; these keys go on to the owner's command handling below.
        case Qt::Key_Home:
        case Qt::Key_End:
            break;
        case Qt::Key_Delete:
            // The delete works on the highlighted row, wherever the table stood.
            PositioniereAufHervorgehobene();
            if (owner) {
                owner->iLoeschen_Datensatz();
                ergebnis = true;
            }
            break;
        default:
            break;
        }
    } else if (istCtrl && !istShift) {
        if (key == Qt::Key_Left || key == Qt::Key_Right) {
            clearMarks();
            key == Qt::Key_Left ? PageLeft() : PageRight();
            ergebnis = true;
        } else if (key == Qt::Key_Home || key == Qt::Key_PageUp) {
            clearMarks();
            FirstPage();
            ergebnis = true;
        } else if (key == Qt::Key_End || key == Qt::Key_PageDown) {
            clearMarks();
            LastPage();
            ergebnis = true;
        }
    } else if (istShift) {
        const bool beide = istCtrl;
        switch (key) {
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            // The move comes first, because the selection is extended to the record that is
            // current afterwards. Jumps pass mode 2, single steps mode 3.
            key == Qt::Key_PageUp ? PageUp() : PageDown();
            addSelect(2);
            ergebnis = true;
            break;
        case Qt::Key_Home:
        case Qt::Key_End:
            key == Qt::Key_Home ? FirstPage() : LastPage();
            addSelect(2);
            ergebnis = true;
            break;
        case Qt::Key_Left:
        case Qt::Key_Right:
            key == Qt::Key_Left ? PageLeft() : PageRight();
            addSelect(3);
            ergebnis = true;
            break;
        case Qt::Key_Down:
            LineDown();
            addSelect(3);
            ergebnis = true;
            break;
        case Qt::Key_Up:
            if (beide)
                break; // Shift and Ctrl with Up is the panel's own command
            LineUp();
            addSelect(3);
            ergebnis = true;
            break;
        default:
            break;
        }
        // The move has already painted the panels before the selection changed, so they have to be
        // drawn once more.
        if (ergebnis)
            Neuzeichnen();
    }
    if (!ergebnis && owner && key != Qt::Key_Escape) {
        // Shift and Ctrl with a key of no move of its own is the panel's command; the key
        // stays unhandled for the list.
        const bool nurBefehl = istShift && istCtrl;
        // ProcessPostCommand stands first in the condition, so the command runs in any case; with
        // Shift and Ctrl only the result is held back.
        ergebnis = owner->ProcessPostCommand() && !nurBefehl;
    }
    if (!ergebnis && key == Qt::Key_Escape && OnOwnerKeyDown) {
        int k = key;
        OnOwnerKeyDown(this, k, shift);
        // The handler reports that it has used the key by setting its copy to 0.
        ergebnis = k == 0;
    }
    return ergebnis;
}
