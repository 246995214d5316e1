// The list panel's sort list and views: the choices of the sort list (plain or grouped by code),
// the change of the sort key, the view choice and the change of the view, and the footer's
// arrangement that follows them.
#include "browse/TpzBrow.h"

#include "base/EConvertError.h"
#include "base/TProgrammFkt.h"
#include "base/ToSetups.h"
#include "base/ToStrings.h"
#include "browse/TFussAnordnung.h"
#include "browse/TKBrowser.h"
#include "browse/TpzBrowDBListeCtrl.h"
#include "browse/TpzBrowStringGridCtrl.h"
#include "browse/TpzMouseGrid.h"
#include "browse/TpzSuchPanel.h"
#include "ui/TpzEdit.h"
#include "ui/TpzGridDelegate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTimer>
#include <QToolButton>

namespace {

// The sort value of a group code: the number after its letter, 0 when there is none.
int gruppenWert(const QString& code)
{
    // The first character is cut off unchecked, so "G12" and "X12" both give 12. A text that
    // StrToInt refuses ends in the catch and counts as 0, so two such codes share the item data 0
    // and findData reaches just the first of them.
    try {
        return ToStrings.StrToInt(code.mid(1));
    } catch (const EConvertError&) {
        return 0;
    }
}

} // namespace

// The blocker holds back the combo box's index signal, which clear() would otherwise send and
// which would look like a choice of another sort order.
void TpzBrow::Sortlistitemsclear()
{
    const QSignalBlocker b(comboboxSortList);
    comboboxSortList->clear();
}

// With an empty code the entry's data is its own position, counted before it is added; with a code
// it is the group number. One coded entry switches the whole list to lookup by data: added to a
// list of three, an uncoded entry stores 3 and "B7" stores 7. The blocker is needed because a
// combo box selects its first entry by itself and signals that.
void TpzBrow::SortlistItemsadd(const QString& s, const QString& i)
{
    if (!i.isEmpty())
        SortListIstGruppiert = true;
    const QSignalBlocker b(comboboxSortList);
    comboboxSortList->addItem(
        s, i.isEmpty() ? QVariant(comboboxSortList->count()) : QVariant(gruppenWert(i)));
}

int TpzBrow::SortListItemsCount() const
{
    return comboboxSortList->count();
}

// In a grouped list i is the sort value stored as item data, not a position: with "B7" as first
// entry, 7 finds it and 0 does not. A value that is not in the list gives an empty string.
QString TpzBrow::SortListItems(int i) const
{
    if (!SortListIstGruppiert)
        return comboboxSortList->itemText(i);
    const int p = comboboxSortList->findData(i);
    return p >= 0 ? comboboxSortList->itemText(p) : QString();
}

// The range test catches both the -1 of a failed findData and a plain index past the end. Just the
// caption changes; the item data, and with it the sort value, stays.
void TpzBrow::SetSortlistItems(int i, const QString& s)
{
    const int p = SortListIstGruppiert ? comboboxSortList->findData(i) : i;
    if (p >= 0 && p < comboboxSortList->count())
        comboboxSortList->setItemText(p, s);
}

// Returns the entry's index in the same terms as SortlistItemIndex, the sort value when grouped
// and the position otherwise. The result 0 stands for "not found" as well as for a hit whose index
// is 0.
int TpzBrow::ChangeSortlistItems(const QString& sorig, const QString& sneu)
{
    const int p = comboboxSortList->findText(sorig, Qt::MatchExactly);
    if (p < 0)
        return 0;
    comboboxSortList->setItemText(p, sneu);
    return SortListIstGruppiert ? comboboxSortList->itemData(p).toInt() : p;
}

// The test for p < 0 has to come before the data lookup: itemData(-1).toInt() would give 0, which
// reads like a real sort value, while callers get -1 for "nothing chosen".
int TpzBrow::SortlistItemIndex() const
{
    const int p = comboboxSortList->currentIndex();
    if (!SortListIstGruppiert || p < 0)
        return p;
    return comboboxSortList->itemData(p).toInt();
}

// An unknown sort value makes findData return -1, which leaves the combo box without a choice. No
// signal goes out, so a caller that wants the rows in the new order has to start that itself.
void TpzBrow::SetSortlistItemIndex(int v)
{
    const QSignalBlocker b(comboboxSortList);
    comboboxSortList->setCurrentIndex(SortListIstGruppiert ? comboboxSortList->findData(v) : v);
}

// isHidden() asks for the box's own hide flag. isVisible() would also be false while a parent
// window is not shown yet.
bool TpzBrow::SortlistVisible() const
{
    return !comboboxSortList->isHidden();
}

void TpzBrow::SetSortlistVisible(bool v)
{
    comboboxSortList->setVisible(v);
    SortLabel->setVisible(v);
}

bool TpzBrow::SortlistEnabled() const
{
    return comboboxSortList->isEnabled();
}

void TpzBrow::SetSortlistEnabled(bool v)
{
    comboboxSortList->setEnabled(v);
}

// The arrow in the caption tells the direction: a caption with "Datum" and △ becomes "Datum", one
// with "Datum" and ▽ becomes "Datum Esc". Other captions come back unchanged, and no choice gives
// an empty string.
QString TpzBrow::getSortListCaption() const
{
    QString r = comboboxSortList->currentIndex() >= 0 ? comboboxSortList->currentText() : QString();
    if (r.contains(QLatin1String("Datum")) && r.contains(u'△'))
        return QStringLiteral("Datum");
    if (r.contains(QLatin1String("Datum")) && r.contains(u'▽'))
        return QStringLiteral("Datum Esc");
    return r;
}

// Translates the chosen sort entry into a key number with its low and high bounds and hands them
// to the browser. Without updatebrowser the key number alone is set and nothing is reloaded. The
// early returns for key number 0 leave the search field as it is.
void TpzBrow::SortListChangePrim(
    QObject* sender, bool updatebrowser, bool resetkeys, bool aktualisierebrowser, uint8_t KeyNr)
{
    Q_UNUSED(KeyNr);
    if (!PBrowser)
        return;
    // Just a choice made in the combo box itself is remembered as the manual one; calls with
    // another sender do not overwrite it.
    if (sender == comboboxSortList)
        sortlistitemindexmanuell = SortlistItemIndex();
    TKeyStr l, h;
    if (!updatebrowser) {
        SetKeyNr(uint16_t(SortList2Key(SortlistItemIndex(), l, h)));
    } else {
        const int k = SortList2Key(SortlistItemIndex(), l, h);
        // Without resetkeys the bounds from SortList2Key are dropped and the range now in force is
        // carried over to the new key.
        if (!resetkeys) {
            l = PBrowser->LowKey_;
            h = PBrowser->HighKey_;
        }
        const enumBrowTyp typ = getBrowTyp();
        if (typ == eBrowTypDBGrid || typ == eBrowTypDBliste) {
            // Both comparisons, this one and the one of the bounds, have to be made before
            // SetKeyNr and SetLowHighKey put the new values in place. A new key calls for a change
            // of sorting, a new range under the same key for a reload on the current record, and
            // if both are equal nothing is reloaded.
            const bool neu = PBrowser->KeyNr != k;
            if (k == 0)
                return;
            const bool bereichNeu = ToStrings.KeyStr2Str(PBrowser->LowKey_) != ToStrings.KeyStr2Str(l)
                || ToStrings.KeyStr2Str(PBrowser->HighKey_) != ToStrings.KeyStr2Str(h);
            SetKeyNr(uint16_t(k));
            SetLowHighKey(l, h);
            if (neu)
                Wechsle_Sortierung(aktualisierebrowser);
            else if (aktualisierebrowser && bereichNeu)
                SetAndUpdateBrowser(GetCurrentDatRef(), eBrowRefExakt, true);
        } else {
            // In the other views a key that is already in force ends the call, even if the bounds
            // differ.
            if (k == 0 || k == GetCurrentKeyNr())
                return;
            SetKeyNr(uint16_t(k));
            SetLowHighKey(l, h);
            Wechsle_Sortierung(true);
        }
    }
    // The flag is up for just this one clear(), so that code checking it can tell the emptying
    // from typed input.
    Suchfelddontchange = true;
    eSuchFeld->clear();
    Suchfelddontchange = false;
    ProgrammFkt.SQLMonitor(QStringLiteral("TpzBrow.SortListChangePrim out"));
}

void TpzBrow::Ansichtitemsclear()
{
    const QSignalBlocker b(comboBoxAnsicht);
    comboBoxAnsicht->clear();
}

// Views are looked up by their text, so a name may stand in the list once; a second one is
// ignored.
void TpzBrow::AnsichtItemsadd(const QString& s)
{
    if (comboBoxAnsicht->findText(s, Qt::MatchExactly) >= 0)
        return;
    const QSignalBlocker b(comboBoxAnsicht);
    comboBoxAnsicht->addItem(s);
}

int TpzBrow::AnsichtItemsCount() const
{
    return comboBoxAnsicht->count();
}

QString TpzBrow::AnsichtItems(int i) const
{
    return comboBoxAnsicht->itemText(i);
}

void TpzBrow::SetAnsichtItems(int i, const QString& s)
{
    if (i >= 0 && i < comboBoxAnsicht->count())
        comboBoxAnsicht->setItemText(i, s);
}

QString TpzBrow::AnsichtItem() const
{
    return comboBoxAnsicht->currentIndex() >= 0 ? comboBoxAnsicht->currentText() : QStringLiteral("Details");
}

// An empty name picks the first entry. An unknown name gives -1, no choice, for which AnsichtItem
// then answers "Details".
void TpzBrow::SetAnsichtItem(const QString& v)
{
    const QSignalBlocker b(comboBoxAnsicht);
    comboBoxAnsicht->setCurrentIndex(v.isEmpty() ? 0 : comboBoxAnsicht->findText(v, Qt::MatchExactly));
}

// Each bit of aset, counted by the layout's enum value, offers one view. The names of the three
// list layouts have to be set before this call, as they are copied into the box here. With
// Blinde() set, the views "Liste" and "Miniaturansicht" are left out even if their bits are set.
void TpzBrow::InitAnsichtDirekt(uint8_t aset)
{
    brLayoutSet = aset;
    Ansichtitemsclear();
    const bool blinde = ToSetups.getLayout()->Blinde();
    auto hat = [aset](enumbrLayoutInhalt l) { return (aset & (1u << l)) != 0; };
    if (hat(ebrLayoutKurz) && !blinde)
        AnsichtItemsadd(QStringLiteral("Liste"));
    if (hat(ebrLayoutLang))
        AnsichtItemsadd(QStringLiteral("Details"));
    if (hat(ebrLayoutIcons) && !blinde)
        AnsichtItemsadd(QStringLiteral("Miniaturansicht"));
    if (hat(ebrLayoutListe1))
        AnsichtItemsadd(brLayoutListe1Name);
    if (hat(ebrLayoutListe2))
        AnsichtItemsadd(brLayoutListe2Name);
    if (hat(ebrLayoutListe3))
        AnsichtItemsadd(brLayoutListe3Name);
    SetAnsichtItem(QStringLiteral("Details"));
    // The change rebuilds the browser or sorts anew, so it is skipped when the table layout is
    // already in force.
    if (brLayout != ebrLayoutLang)
        ChangebrLayout(ebrLayoutLang, 0, 0, false);
}

void TpzBrow::AnsichtChange(const QString& v)
{
    if (!PBrowser)
        return;
    if (v == QLatin1String("Liste"))
        ChangebrLayout(ebrLayoutKurz, 0, 0, false);
    if (v == QLatin1String("Details"))
        ChangebrLayout(ebrLayoutLang, 0, 0, false);
    if (v == QLatin1String("Miniaturansicht"))
        ChangebrLayout(ebrLayoutIcons, 0, 0, false);
    // The names of the list layouts may be unset; without the test for an empty v an empty choice
    // would match such a name.
    if (!v.isEmpty() && v == brLayoutListe1Name)
        ChangebrLayout(ebrLayoutListe1, 0, 0, false);
    if (!v.isEmpty() && v == brLayoutListe2Name)
        ChangebrLayout(ebrLayoutListe2, 0, 0, false);
    if (!v.isEmpty() && v == brLayoutListe3Name)
        ChangebrLayout(ebrLayoutListe3, 0, 0, false);
}

// Editmodus 1 enters the editor mode, 2 leaves it and 0 is a plain change of view. A given aid
// counts just on the way back to the table or out of the editor mode, otherwise the record read at
// the start is used. The order matters: read the record, empty the screen, set brLayout, rebuild
// the browser, then set the grid's measures and the footer.
void TpzBrow::ChangebrLayout(enumbrLayoutInhalt neu, uint8_t Editmodus, qint64 aid, bool keinTestbrlayout)
{
    ProgrammFkt.SQLMonitor(QStringLiteral("TpzBrow.ChangebrLayout in (") + objectName() + u')');
    // The record the list stands on, read while the old view still shows it: the new view
    // opens on the same record.
    const qint64 bisher = iAktueller() ? GetCurrentDatRef() : 0;
    if (PBrowser) {
        PBrowser->EmptyBrowScreen(1, true);
        BrowStringGridCtrl->InvalidateBrowserScreen(true);
    }
    // The old layout is kept for the comparison below. If a list layout is turned into the table
    // while the table is already showing, alt equals neu, and with Editmodus 0 no rebuild follows,
    // just the sorting at the end.
    const enumbrLayoutInhalt alt = brLayout;
    // The painted list layouts are not offered here: they show as the table.
    if (!ListenLayoutsDirekt && (neu == ebrLayoutListe1 || neu == ebrLayoutListe2 || neu == ebrLayoutListe3))
        neu = ebrLayoutLang;
    brLayout = neu;
    {
        // The box follows the layout without signalling, or the change would come back in through
        // AnsichtChange. If the name is not offered, the box keeps its choice.
        const QSignalBlocker b(comboBoxAnsicht);
        const QString name = neu == ebrLayoutKurz ? QStringLiteral("Liste")
            : neu == ebrLayoutIcons               ? QStringLiteral("Miniaturansicht")
                                                  : QStringLiteral("Details");
        const int i = comboBoxAnsicht->findText(name, Qt::MatchExactly);
        if (i >= 0)
            comboBoxAnsicht->setCurrentIndex(i);
    }
    bool neuAufgebaut = false;
    auto neuAufsetzen = [&] {
        // The bounds are copied because InitBrowser sets up anew the very browser they are read
        // from. Entering the editor mode starts with empty bounds instead.
        TKeyStr low = PBrowser->LowKey_;
        TKeyStr high = PBrowser->HighKey_;
        if (Editmodus == 1) {
            low = TKeyStr {};
            high = TKeyStr {};
        }
        InitBrowser(BrowID, dbFeld, GetCurrentKeyNr(), low, high, MitSuche, SkalForm, false, MitMax,
            MitHochrunter, keinTestbrlayout);
        Reinit();
        SetAndUpdateBrowser(aid, eBrowRefExakt, true);
        neuAufgebaut = true;
    };
    // Going from the table to "Liste" enters here, going back enters the second branch, and table
    // to table with Editmodus 0 enters neither. The inInitBrowser test keeps a change made during
    // InitBrowser from calling InitBrowser again.
    if (!inInitBrowser && ((alt != neu && neu != ebrLayoutLang) || Editmodus == 1)) {
        aid = bisher;
        forceeditormodus = Editmodus == 1;
        if (PBrowser && dbFeld)
            neuAufsetzen();
    } else if (!inInitBrowser
        && ((neu == ebrLayoutLang && alt != ebrLayoutLang && Editmodus == 0) || Editmodus == 2)) {
        if (aid == 0)
            aid = bisher;
        if (Editmodus == 2)
            forceeditormodus = false;
        if (PBrowser && dbFeld)
            neuAufsetzen();
    }
    TpzMouseGrid* g = BrowStringGridCtrl->DBControl;
    if (neu != ebrLayoutLang) {
        g->setSelectionBehavior(QAbstractItemView::SelectItems);
        if (neu == ebrLayoutIcons)
            g->verticalHeader()->setDefaultSectionSize(114);
        // The header row gets its height last, because setDefaultSectionSize resizes the existing
        // rows too, row 0 included.
        g->setRowHeight(0, 24);
    } else {
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->verticalHeader()->setDefaultSectionSize(TpzGridDelegate::StandardZeilenhoehe(g->font()));
        g->setRowHeight(0, 25);
    }
    // The page was emptied above, so without a rebuild the rows have to be fetched here.
    if (!neuAufgebaut && !inInitBrowser)
        Wechsle_Sortierung(true);
    checkboxSuchfeldSQL->hide();
    comboboxSuchfeldJahr->setVisible(
        cSuchfeldJahrVisible && !eSuchFeld->isHidden() && neu != ebrLayoutKurz && neu != ebrLayoutIcons);
    AnpassungPanels();
    ProgrammFkt.SQLMonitor(QStringLiteral("TpzBrow.ChangebrLayout out (") + objectName() + u')');
}

// Measures the footer's parts, lets TFussAnordnung work out widths and line breaks, and moves the
// parts to match. The widths and the height set here can cause resize events that lead back here,
// which inanpassungpanel stops. There is no return between raising and dropping that flag; one
// added there would switch the arrangement off for good.
void TpzBrow::AnpassungPanels()
{
    if (inanpassungpanel || keinresize || !fussZeile1)
        return;
    inanpassungpanel = true;
    TFussAnordnung::Eingabe e;
    e.breite = FooterPanel->width();
    // A hidden toolbar takes no width and so cannot force a line break.
    e.toolbarBreite = ToolbarHR->isHidden() ? 0 : ToolbarHR->sizeHint().width();
    e.toolbarHoehe = ToolbarHR->sizeHint().height();
    e.labelLeft = 2;
    e.labelBreite = SortLabel->sizeHint().width();
    e.comboHoehe = comboboxSortList->sizeHint().height();
    e.suchHoehe = eSuchFeld->sizeHint().height();
    e.festHoehe = footerpanelfestheight;
    const TFussAnordnung a = TFussAnordnung::Klassisch(e);
    comboboxSortList->setMinimumWidth(0);
    comboboxSortList->setFixedWidth(a.comboBreite);
    eSuchFeld->setMinimumWidth(0);
    eSuchFeld->setFixedWidth(a.suchBreite);
    sortlabel_visible = a.labelSichtbar;
    // Without its label the choice shows "Sortierung" as long as nothing is chosen.
    SortLabel->setVisible(a.labelSichtbar && !comboboxSortList->isHidden());
    SortLabel->setEnabled(comboboxSortList->isEnabled());
    // A part moves only when its row changes, so a repeated arrangement leaves the layout be.
    auto setze = [](QWidget* w, bool eigeneZeile, QHBoxLayout* zeile1, QHBoxLayout* eigene, QWidget* vor,
                     Qt::Alignment ausrichtung) {
        if (eigeneZeile == (eigene->indexOf(w) >= 0))
            return;
        // Removing from both rows is harmless, as a layout ignores a widget it does not hold. If
        // vor is not in the first row, indexOf gives -1 and insertWidget appends at the end.
        zeile1->removeWidget(w);
        eigene->removeWidget(w);
        if (eigeneZeile)
            eigene->addWidget(w, 0, ausrichtung);
        else
            zeile1->insertWidget(zeile1->indexOf(vor), w);
    };
    setze(ToolbarHR, a.toolbarUmbruch, fussZeile1, fussZeile2, Closebutton2, Qt::AlignHCenter);
    setze(eSuchFeld, a.suchUmbruch, fussZeile1, fussZeile3, checkboxSuchfeldSQL, Qt::AlignLeft);
    const int rand
        = FooterPanel->layout()->contentsMargins().top() + FooterPanel->layout()->contentsMargins().bottom();
    // The margins come on top, since a fixed height covers the whole panel and not just its rows.
    FooterPanel->setFixedHeight(a.hoehe + rand);
    inanpassungpanel = false;
}

// The timer is stopped first, so that a search still waiting on it does not run after the one
// started here.
void TpzBrow::cSuchfeldJahrOnChange()
{
    if (!cSuchfeldJahrVisible)
        return;
    if (suchfeldtimer)
        suchfeldtimer->stop();
    suchfelds = comboboxSuchfeldJahr->currentText();
    SuchfeldChangePrim(suchfelds);
}

void TpzBrow::GridsetOnDrawDBListeUeberschrift(std::function<void()> f)
{
    BrowDBListeCtrl->OnGetueberschrift = std::move(f);
}

void TpzBrow::GridsetOnDrawDBListeColors(std::function<void()> f)
{
    BrowDBListeCtrl->OnGetColors = std::move(f);
}

// browmax is set before the search panel and the list adapt, so that they meet the new state. The
// blocked button shows the state without acting as if it had been clicked.
void TpzBrow::Setbrowmax()
{
    {
        const QSignalBlocker b(btnbrowmax);
        btnbrowmax->setChecked(true);
    }
    browmax = true;
    if (ExternSuchpanel)
        ExternSuchpanel->AnpassungMaxMin();
    if (getBrowTyp() == eBrowTypDBliste)
        BrowDBListeCtrl->ResizeBrow();
}
