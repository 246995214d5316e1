// The list editors: the double list box driven as the user would (">>", drops, scrolling while
// dragging, row buttons, enabling rules, emptying), reorderable lists, the edit grid and the
// check-list grid, and the row heights of the grid row panels.
#include "SeitenpanelTestForm.h"

#include "base/BaseHooks.h"
#include "base/RecordingHooks.h"
#include "base/ToStrings.h"
#include "ui/TpzCheckListBox.h"
#include "ui/sidepanel/TGridCheckPanel.h"
#include "ui/sidepanel/TGridZeilePanel.h"
#include "ui/sidepanel/TRechtsEditgrid.h"
#include "ui/sidepanel/TRechtsListenFilter.h"
#include "ui/sidepanel/TRechtsRadioGroup.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolBox>
#include <cmath>
#include <gtest/gtest.h>

namespace {
QStringList Eintraege(const QListWidget* l)
{
    QStringList s;
    for (int k = 0; k < l->count(); ++k)
        s << l->item(k)->text();
    return s;
}

int Auswahl(const QListWidget* l)
{
    const auto s = l->selectedItems();
    return s.isEmpty() ? -1 : l->row(s.first());
}

void Waehle(QListWidget* l, const QString& text)
{
    for (int k = 0; k < l->count(); ++k)
        if (l->item(k)->text() == text)
            l->setCurrentRow(k);
}

struct DoppelListe
{
    DoppelListe(bool gruppiert, const QString& alle, const QString& gewaehlt)
        : wert(gewaehlt)
    {
        f.deklaration = [this, gruppiert, alle](TRechtsCtrlBasis& r) {
            r.AddLogSpalteneinstellung(alle, &wert, gruppiert, [this](QObject*) { ++geaendert; }, {}, {});
            id = int(r.arr.size()) - 2;
            link = id + 1;
        };
        f.Bauen();
        TRechtsCtrlBasis& r = *f.rc;
        zeile = Finde<TGridZeilePanel>(r, id);
        if (!zeile)
            return;
        for (QListWidget* l : zeile->findChildren<QListWidget*>(Qt::FindDirectChildrenOnly))
            (l->property("mitDrop").toBool() ? rechts : links) = l;
        gruppe = zeile->findChild<QToolBox*>(QString(), Qt::FindDirectChildrenOnly);
        for (QPushButton* b : zeile->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
            hin = b;
        for (QPushButton* b : zeile->findChildren<QPushButton*>()) {
            if (b->toolTip() == u"Zeile nach oben verschieben")
                hoch = b;
            else if (b->toolTip() == u"Zeile nach unten verschieben")
                runter = b;
            else if (b->toolTip() == u"Zeile löschen")
                loeschen = b;
        }
    }

    SeitenpanelTestForm f;
    QString wert;
    int id = -1;
    int link = -1;
    int geaendert = 0;
    TGridZeilePanel* zeile = nullptr;
    QListWidget* links = nullptr;
    QListWidget* rechts = nullptr;
    QToolBox* gruppe = nullptr;
    QPushButton* hin = nullptr;
    QPushButton* hoch = nullptr;
    QPushButton* runter = nullptr;
    QPushButton* loeschen = nullptr;
};

const QString AlleSpalten = QStringLiteral("Allgemein,\"Call (Rufzeichen)\",\"Name (Name)\",\"Datum (Tag)\"");
} // namespace

TEST(SeitenpanelListen, DoubleListTakesEntriesOverOnceAndOnlyRealEntries)
{
    DoppelListe d(false, AlleSpalten, QStringLiteral("\"Call (Rufzeichen)\""));
    TRechtsCtrlBasis& r = *d.f.rc;
    ASSERT_TRUE(d.links && d.rechts && d.hin && d.hoch && d.runter && d.loeschen);
    EXPECT_EQ(d.hin->text(), QStringLiteral(">>"));
    EXPECT_EQ(d.hin->toolTip(), QStringLiteral("Eintrag zur rechten Liste hinzufügen"));
    EXPECT_EQ(Eintraege(d.rechts), QStringList { "Call (Rufzeichen)" });
    EXPECT_EQ(r.DoppelListboxRechts, d.rechts);

    // Entering the left list enables ">>".
    r.DoppelListboxLinksEnter(d.links);
    ASSERT_TRUE(d.hin->isEnabled());
    // A heading of the single left list is not taken over.
    Waehle(d.links, "Allgemein");
    d.hin->click();
    EXPECT_EQ(d.rechts->count(), 1);
    EXPECT_EQ(d.geaendert, 0);

    // ">>" appends, reports the change, selects the new entry and moves on in the left list.
    Waehle(d.links, "Name (Name)");
    d.hin->click();
    EXPECT_EQ(Eintraege(d.rechts), (QStringList { "Call (Rufzeichen)", "Name (Name)" }));
    EXPECT_EQ(Auswahl(d.rechts), 1);
    EXPECT_EQ(d.geaendert, 1);
    EXPECT_EQ(d.links->currentItem()->text(), QStringLiteral("Datum (Tag)"));

    // Dropping an entry that is already there only selects it.
    Waehle(d.links, "Call (Rufzeichen)");
    r.DoppelListboxDragDrop(d.rechts, d.links, QPoint(5, 5));
    EXPECT_EQ(d.rechts->count(), 2);
    EXPECT_EQ(Auswahl(d.rechts), 0);
    EXPECT_EQ(d.geaendert, 1);

    // A drop from anything else than the left list or the right list itself does nothing.
    QListWidget fremd;
    fremd.addItem(QStringLiteral("Fremd (x)"));
    fremd.setProperty("mitDrop", true);
    fremd.setCurrentRow(0);
    r.DoppelListboxDragDrop(d.rechts, &fremd, QPoint(5, 5));
    EXPECT_EQ(d.rechts->count(), 2);
    // Only lists may be dragged over the lists.
    EXPECT_TRUE(r.DoppelListboxDragOver(d.rechts, d.links));
    EXPECT_FALSE(r.DoppelListboxDragOver(d.rechts, d.hin));

    // Dragging within the right list below its last entry moves the entry to the end.
    d.rechts->setCurrentRow(0);
    r.DoppelListboxDragDrop(d.rechts, d.rechts, QPoint(5, 5000));
    EXPECT_EQ(Eintraege(d.rechts), (QStringList { "Name (Name)", "Call (Rufzeichen)" }));
    EXPECT_EQ(d.geaendert, 2);

    r.DatenAusForm();
    EXPECT_EQ(TToStrings::commaTextToList(d.wert), (QStringList { "Name (Name)", "Call (Rufzeichen)" }));

    // Both lists draw group-field rows of one height, a third above a plain row.
    EXPECT_EQ(d.links->sizeHintForRow(0), d.rechts->sizeHintForRow(0));
    EXPECT_GT(d.links->sizeHintForRow(0), QFontMetrics(d.rechts->font()).height() + 2);
    d.links->resize(150, 120);
    QImage bild(d.links->size(), QImage::Format_ARGB32_Premultiplied);
    d.links->render(&bild);
}

TEST(SeitenpanelListen, RowButtonsMoveAndDeleteAtTheEdges)
{
    DoppelListe d(false, AlleSpalten, QStringLiteral("\"A (1)\",\"B (2)\",\"C (3)\""));
    ASSERT_TRUE(d.hoch && d.runter && d.loeschen);
    TRechtsCtrlBasis& r = *d.f.rc;
    const auto nach = [&](QPushButton* b, int gewaehlt) {
        d.rechts->setCurrentRow(gewaehlt);
        b->setEnabled(true);
        b->click();
    };
    nach(d.hoch, 0);
    nach(d.runter, 2);
    EXPECT_EQ(Eintraege(d.rechts), (QStringList { "A (1)", "B (2)", "C (3)" }));
    EXPECT_EQ(d.geaendert, 0);
    nach(d.hoch, 1);
    EXPECT_EQ(Eintraege(d.rechts), (QStringList { "B (2)", "A (1)", "C (3)" }));
    EXPECT_EQ(Auswahl(d.rechts), 0);
    nach(d.runter, 1);
    EXPECT_EQ(Eintraege(d.rechts), (QStringList { "B (2)", "C (3)", "A (1)" }));
    EXPECT_EQ(Auswahl(d.rechts), 2);
    EXPECT_EQ(d.geaendert, 2);

    // Deleting the last of several selects the new last one; the first leaves no selection.
    nach(d.loeschen, 2);
    EXPECT_EQ(Eintraege(d.rechts), (QStringList { "B (2)", "C (3)" }));
    EXPECT_EQ(Auswahl(d.rechts), 1);
    nach(d.loeschen, 0);
    EXPECT_EQ(Eintraege(d.rechts), QStringList { "C (3)" });
    EXPECT_EQ(Auswahl(d.rechts), -1);
    // Nothing selected: nothing deleted.
    r.ZeileLoeschenClick(d.loeschen);
    EXPECT_EQ(d.rechts->count(), 1);
    // Deleting the only entry leaves an empty list without selection.
    nach(d.loeschen, 0);
    EXPECT_EQ(d.rechts->count(), 0);
    EXPECT_EQ(Auswahl(d.rechts), -1);
    EXPECT_EQ(d.geaendert, 5);
}

TEST(SeitenpanelListen, ButtonsAreEnabledByWhereTheFocusGoes)
{
    DoppelListe d(false, AlleSpalten, QStringLiteral("\"A (1)\""));
    TRechtsCtrlBasis& r = *d.f.rc;
    EXPECT_FALSE(d.hin->isEnabled());
    EXPECT_FALSE(d.hoch->isEnabled() || d.runter->isEnabled() || d.loeschen->isEnabled());

    const struct
    {
        const char* schritt;
        std::function<void()> tun;
        bool hin;
    } folge[] = {
        { "enter left", [&] { r.DoppelListboxLinksEnter(d.links); }, true },
        { "left to >>", [&] { r.DoppelListboxLinksExit(d.links, d.hin); }, true },
        { ">> to left", [&] { r.DoppelListboxLinksExit(d.hin, d.links); }, true },
        { ">> to right", [&] { r.DoppelListboxLinksExit(d.hin, d.rechts); }, false },
        { "enter left again", [&] { r.DoppelListboxLinksEnter(d.links); }, true },
        { "left to right", [&] { r.DoppelListboxLinksExit(d.links, d.rechts); }, false },
        { "enter left, leave to nowhere",
            [&] {
                r.DoppelListboxLinksEnter(d.links);
                r.DoppelListboxLinksExit(d.links, nullptr);
            },
            false },
    };
    for (const auto& s : folge) {
        s.tun();
        EXPECT_EQ(d.hin->isEnabled(), s.hin) << s.schritt;
    }
    EXPECT_EQ(r.LastDoppelListboxLinks, d.links);

    r.DoppelListboxRechtsEnter(d.rechts);
    EXPECT_TRUE(d.hoch->isEnabled() && d.runter->isEnabled() && d.loeschen->isEnabled());
    r.DoppelListboxRechtsExit(d.rechts, d.loeschen);
    EXPECT_TRUE(d.loeschen->isEnabled());
    r.DoppelListboxRechtsExit(d.loeschen, d.rechts);
    EXPECT_TRUE(d.loeschen->isEnabled());
    r.DoppelListboxRechtsExit(d.rechts, d.links);
    EXPECT_FALSE(d.hoch->isEnabled() || d.runter->isEnabled() || d.loeschen->isEnabled());
    // An empty right list keeps its row buttons off.
    d.rechts->clear();
    r.DoppelListboxRechtsEnter(d.rechts);
    EXPECT_FALSE(d.loeschen->isEnabled());
}

TEST(SeitenpanelListen, GroupedLeftListsHandOverFromTheListLastLeft)
{
    DoppelListe d(true, QStringLiteral("Stationen,Call (R),Name;Zeiten,Beginn (B)"), QString());
    TRechtsCtrlBasis& r = *d.f.rc;
    ASSERT_NE(d.gruppe, nullptr);
    EXPECT_EQ(d.links, nullptr);
    auto* erste = qobject_cast<QListWidget*>(d.gruppe->widget(0));
    auto* zweite = qobject_cast<QListWidget*>(d.gruppe->widget(1));
    ASSERT_TRUE(erste && zweite);
    EXPECT_EQ(d.gruppe->itemText(1), QStringLiteral("Zeiten"));

    r.DoppelListboxGruppeEnter(zweite);
    EXPECT_TRUE(d.hin->isEnabled());
    // The category group handing the focus on changes nothing.
    r.DoppelListboxGruppeExit(d.gruppe, nullptr);
    EXPECT_TRUE(d.hin->isEnabled());
    r.DoppelListboxGruppeExit(zweite, d.hin);
    EXPECT_EQ(r.LastDoppelListboxLinks, zweite);
    EXPECT_TRUE(d.hin->isEnabled());

    zweite->setCurrentRow(0);
    d.hin->click();
    EXPECT_EQ(Eintraege(d.rechts), QStringList { "Beginn (B)" });
    // The grouped lists hold no headings: any entry can be taken over.
    r.LastDoppelListboxLinks = erste;
    Waehle(erste, "Name");
    d.hin->click();
    EXPECT_EQ(Eintraege(d.rechts), (QStringList { "Beginn (B)", "Name" }));
    EXPECT_EQ(d.geaendert, 2);
}

TEST(SeitenpanelListen, TheLastCategoryListHasRowsAThirdHigherThanTheRightList)
{
    DoppelListe d(true, QStringLiteral("Stationen,Call (R),Name;Zeiten,Beginn (B)"), QString());
    ASSERT_NE(d.gruppe, nullptr);
    ASSERT_EQ(d.gruppe->count(), 10);
    const int hoehe = int(std::lround((QFontMetrics(d.rechts->font()).height() + 2) * 1.3));
    for (int k = 0; k < d.gruppe->count(); ++k) {
        auto* lw = qobject_cast<QListWidget*>(d.gruppe->widget(k));
        ASSERT_NE(lw, nullptr);
        lw->addItem(QStringLiteral("Probe (P)"));
        EXPECT_EQ(lw->sizeHintForRow(lw->count() - 1) == hoehe, k == 9) << k;
    }
    SeitenpanelTestForm::Aufraeumen();
}

TEST(SeitenpanelListen, DraggingAboveOrBelowTheRightListScrollsIt)
{
    QStringList viele;
    for (int k = 0; k < 40; ++k)
        viele << QStringLiteral("\"E%1 (x)\"").arg(k);
    DoppelListe d(false, AlleSpalten, viele.join(u','));
    TRechtsCtrlBasis& r = *d.f.rc;
    QTimer* t = r.timerDoppelListbox;
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->interval(), 200);
    EXPECT_FALSE(t->isActive());
    d.rechts->setGeometry(100, 20, 80, 60);
    const int mitte = 140;

    // Beside the list: nothing; the row never takes the drop.
    EXPECT_FALSE(r.DoppelListboxPanelDragOver(d.zeile, QPoint(20, 5)));
    EXPECT_FALSE(t->isActive());
    EXPECT_FALSE(r.DoppelListboxPanelDragOver(d.zeile, QPoint(mitte, 5)));
    EXPECT_TRUE(t->isActive());
    EXPECT_EQ(t->property("tag").toInt(), 1);
    // A running timer keeps its direction.
    r.DoppelListboxPanelDragOver(d.zeile, QPoint(mitte, 500));
    EXPECT_EQ(t->property("tag").toInt(), 1);
    // A drag over a list stops it.
    EXPECT_TRUE(r.DoppelListboxDragOver(d.rechts, d.rechts));
    EXPECT_FALSE(t->isActive());
    r.DoppelListboxPanelDragOver(d.zeile, QPoint(mitte, 500));
    EXPECT_EQ(t->property("tag").toInt(), 2);
    EXPECT_TRUE(t->isActive());

    QScrollBar* sb = d.rechts->verticalScrollBar();
    sb->setRange(0, 30);
    sb->setValue(10);
    r.TimerDoppelListboxTimer();
    EXPECT_EQ(sb->value(), 11);
    t->setProperty("tag", 1);
    r.TimerDoppelListboxTimer();
    r.TimerDoppelListboxTimer();
    EXPECT_EQ(sb->value(), 9);
    // The end of the drag stops it.
    r.DoppelListboxEndDrag();
    EXPECT_FALSE(t->isActive());
}

TEST(SeitenpanelListen, EmptyingTheRightListAsksFirst)
{
    DoppelListe d(false, AlleSpalten, QStringLiteral("\"A (1)\",\"B (2)\""));
    TRechtsCtrlBasis& r = *d.f.rc;
    ASSERT_TRUE(r.arr[size_t(d.link)].OnClick);
    EXPECT_EQ(r.arr[size_t(d.link)].Caption, QStringLiteral("rechte Liste leeren"));
    RecordingMessageService dienst;
    BaseHooks::ScopedMessageService scope(&dienst);
    dienst.answers = { false, true };
    r.arr[size_t(d.link)].OnClick(nullptr);
    EXPECT_EQ(d.rechts->count(), 2);
    ASSERT_EQ(dienst.shown.size(), 1u);
    EXPECT_EQ(dienst.shown[0].kind, QStringLiteral("JaNeinFrage"));
    EXPECT_EQ(dienst.shown[0].caption, QStringLiteral("Einstellung"));
    EXPECT_EQ(dienst.shown[0].ueberschrift, QStringLiteral("Löschen"));
    EXPECT_EQ(
        dienst.shown[0].text, QStringLiteral("Soll die bisherige Einstellung komplett gelöscht werden?"));
    r.arr[size_t(d.link)].OnClick(nullptr);
    EXPECT_EQ(d.rechts->count(), 0);
    // The bound value changes when the values are next taken out.
    EXPECT_FALSE(d.wert.isEmpty());
    r.DatenAusForm();
    EXPECT_TRUE(d.wert.isEmpty());
}

TEST(SeitenpanelListen, ReorderableListsMoveByDropAndByTheirButtons)
{
    SeitenpanelTestForm f;
    QString s = QStringLiteral("a,b,c");
    int gemeldet = 0;
    int id = -1;
    f.deklaration = [&](TRechtsCtrlBasis& r) {
        r.AddStdListboxHochrunter("Reihenfolge", &s, [&](QObject*) { ++gemeldet; });
        id = r.GetLastID();
    };
    f.Bauen();
    TRechtsCtrlBasis& r = *f.rc;
    QListWidget* l = Finde<QListWidget>(r, id);
    ASSERT_NE(l, nullptr);
    EXPECT_TRUE(r.ListboxDragOver(l, nullptr));
    l->setCurrentRow(0);
    r.ListboxDragDrop(l, l, QPoint(5, 5000));
    EXPECT_EQ(Eintraege(l), (QStringList { "b", "c", "a" }));
    // Dropped on an entry: the chosen entry takes its place.
    l->resize(200, 200);
    l->doItemsLayout();
    const QRect erste = l->visualItemRect(l->item(0));
    ASSERT_FALSE(erste.isEmpty());
    l->setCurrentRow(2);
    r.ListboxDragDrop(l, l, erste.center());
    EXPECT_EQ(Eintraege(l), (QStringList { "a", "b", "c" }));
    EXPECT_EQ(Auswahl(l), 0);
    l->setCurrentRow(0);
    r.ListboxDragDrop(l, l, l->visualItemRect(l->item(1)).center());
    EXPECT_EQ(Eintraege(l), (QStringList { "b", "a", "c" }));

    // The up and down buttons beside the list; a plain list without a change handler reports
    // the new order as leaving it.
    QPushButton* hoch = nullptr;
    for (QPushButton* b : l->parentWidget()->findChildren<QPushButton*>())
        if (b->toolTip() == u"Eintrag nach oben verschieben")
            hoch = b;
    ASSERT_NE(hoch, nullptr);
    l->setCurrentRow(2);
    hoch->click();
    EXPECT_EQ(Eintraege(l), (QStringList { "b", "c", "a" }));
    EXPECT_EQ(gemeldet, 1);
    r.DatenAusForm();
    EXPECT_EQ(s, QStringLiteral("b,c,a"));
}

TEST(SeitenpanelListen, EditGridChoosesOnlyTheValueColumnAndPaintsItsCells)
{
    for (int col = 0; col < 9; ++col)
        EXPECT_EQ(TRechtsCtrlBasis::EditgridSelectCell(col, 0), col % 3 == 1) << col;

    const struct
    {
        int col;
        bool aktuell;
        TColor hg, schrift;
    } farben[] = {
        { 0, false, TColors::clWhite, TColors::RGB(128, 128, 128) },
        { 1, false, TColor(0x02EEEEEE), TColors::clBlack },
        { 1, true, TColor(0x0200AA00), TColors::clBlack },
        { 2, false, TColors::clWhite, TColors::clBlack },
        { 3, false, TColors::clWhite, TColors::RGB(128, 128, 128) },
        { 4, false, TColor(0x02EEEEEE), TColors::clBlack },
        { 7, false, TColors::clWhite, TColors::clBlack },
    };
    for (const auto& c : farben) {
        TColor hg = 0, schrift = 0;
        TRechtsCtrlBasis::EditgridZellFarben(c.col, c.aktuell, hg, schrift);
        EXPECT_EQ(hg, c.hg) << c.col;
        EXPECT_EQ(schrift, c.schrift) << c.col;
    }

    SeitenpanelTestForm f;
    int id = -1;
    f.deklaration = [&](TRechtsCtrlBasis& r) {
        r.AddStdEditgrid({}, 0, Mitte);
        id = r.GetLastID();
        r.AddStdEditgridItem(id, "Call", "DL1ABC");
        r.AddStdEditgridItem(id, "Name", "");
    };
    f.Bauen();
    auto* g = Finde<TRechtsEditgrid>(*f.rc, id);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->columnCount(), 3);
    EXPECT_EQ(g->currentColumn(), 1);
    g->setCurrentCell(1, 0);
    EXPECT_EQ(g->currentColumn(), 1);
    g->setCurrentCell(1, 1);
    EXPECT_EQ(g->currentRow(), 1);
    g->setCurrentCell(0, 2);
    EXPECT_EQ(g->currentRow(), 1);
    EXPECT_EQ(g->currentColumn(), 1);

    // Value cell not current: light grey; the current one green.
    QImage bild(60, 20, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter p(&bild);
        f.rc->EditgridDrawCell(g, p, 1, 0, QRect(0, 0, 60, 20));
    }
    EXPECT_EQ(bild.pixelColor(1, 1), QColor(238, 238, 238));
    {
        QPainter p(&bild);
        f.rc->EditgridDrawCell(g, p, 1, 1, QRect(0, 0, 60, 20));
    }
    EXPECT_EQ(bild.pixelColor(1, 1), QColor(0, 170, 0));
}

TEST(SeitenpanelListen, NarrowGridsAndColumnlessRadioGroupsPutOneEntryOnARow)
{
    SeitenpanelTestForm f;
    int grid = -1, radio = -1, labelradio = -1;
    int32_t n = 1;
    f.deklaration = [&](TRechtsCtrlBasis& r) {
        r.AddStdEditgrid({}, 0, Mitte);
        grid = r.GetLastID();
        for (const char* c : { "a", "b", "c" })
            r.AddStdEditgridItem(grid, c, QStringLiteral("w") + c);
        r.AddStdRadiogroupKlassisch("RG", &n, {}, "x,y,z", 0, eRechtsCtrlStd, Mitte);
        radio = r.GetLastID();
        r.AddStdRadiogroup("LRG", &n, {}, "x,y,z", 0, eRechtsCtrlStd, Mitte);
        labelradio = r.GetLastID();
    };
    f.Bauen();
    TRechtsCtrlBasis& r = *f.rc;
    auto* g = Finde<TRechtsEditgrid>(r, grid);
    ASSERT_NE(g, nullptr);
    for (int spalten : { 2, 1 }) {
        SCOPED_TRACE(spalten);
        g->setColumnCount(spalten);
        r.DatenInForm(nullptr);
        EXPECT_EQ(g->rowCount(), 3);
        for (int k = 0; k < 3; ++k)
            ASSERT_TRUE(g->item(k, 0) && g->item(k, 0)->text() == QString(QChar(u'a' + k)));
        r.DatenAusForm();
    }
    for (int id : { radio, labelradio }) {
        auto* rg = Finde<TRechtsRadioGroup>(r, id);
        ASSERT_NE(rg, nullptr);
        EXPECT_EQ(rg->Columns(), 1);
        auto* gl = qobject_cast<QGridLayout*>(rg->layout());
        for (int k = 0; k < 3; ++k) {
            QLayoutItem* it = gl->itemAtPosition(k, 0);
            ASSERT_NE(it, nullptr) << k;
            EXPECT_EQ(it->widget(), rg->Button(k));
        }
    }
}

TEST(SeitenpanelListen, RowHeightsFollowTheWrappedCaptions)
{
    SeitenpanelTestForm f;
    bool b = false;
    QString werte;
    int radio = -1, liste = -1;
    QString lang;
    const QFont schrift = QApplication::font();
    const QFontMetrics fm(schrift);
    // About two and a half lines at 200 pixels.
    while (fm.horizontalAdvance(lang) < 500)
        lang += QStringLiteral("Wort ");
    lang = lang.trimmed();
    f.deklaration = [&](TRechtsCtrlBasis& r) {
        r.AddStdRadioButton(lang, &b, {}, Mitte);
        radio = r.GetLastID();
        r.AddStdCheckListBox("\"kurz\",\"" + lang + "\"", &werte, {}, 1, Mitte);
        liste = r.GetLastID();
    };
    f.Bauen();
    TRechtsCtrlBasis& r = *f.rc;

    auto* p = Finde<TGridCheckPanel>(r, radio);
    ASSERT_NE(p, nullptr);
    auto* rb = Finde<QRadioButton>(r, radio);
    rb->setFont(schrift);
    rb->setProperty("rand", QVariant::fromValue(QMargins(0, 7, 0, 0)));
    p->resize(230, 20);
    r.GridCheckPanelOnResize(p);
    // Three lines at the panel width less 30, plus the top margin.
    const int drei = fm.boundingRect(QRect(0, 0, 200, 10000), Qt::TextWordWrap, lang).height();
    EXPECT_GE(drei, 3 * fm.height());
    EXPECT_LT(drei, 4 * fm.height());
    EXPECT_EQ(rb->height(), drei);
    EXPECT_EQ(p->height(), drei + 7);
    EXPECT_FALSE(r.InGridCheckPanelOnResize);
    // While reduced, nothing is measured.
    r.MinLayout = true;
    p->setFixedHeight(5);
    r.GridCheckPanelOnResize(p);
    EXPECT_EQ(p->height(), 5);
    r.MinLayout = false;

    auto* cl = Finde<TpzCheckListBox>(r, liste);
    ASSERT_NE(cl, nullptr);
    ASSERT_EQ(cl->count(), 2);
    cl->setFont(schrift);
    cl->resize(300, 200);
    const int breite = cl->viewport()->width() - 45;
    const int kurz = r.ChecklistGridMeasureItem(cl, 0);
    const int hoch = r.ChecklistGridMeasureItem(cl, 1);
    EXPECT_EQ(kurz, fm.boundingRect(QRect(0, 0, breite, 10000), Qt::TextWordWrap, "kurz").height() + 15);
    EXPECT_EQ(hoch, fm.boundingRect(QRect(0, 0, breite, 10000), Qt::TextWordWrap, lang).height() + 15);
    EXPECT_GT(hoch, kurz);
    EXPECT_EQ(r.ChecklistGridMeasureItem(cl, 2), 0);
}

TEST(SeitenpanelListen, EventsOfTheControlsReachTheHandlers)
{
    DoppelListe d(false, AlleSpalten, QStringLiteral("\"A (1)\""));
    TRechtsCtrlBasis& r = *d.f.rc;
    // Focus entering the left list enables ">>"; leaving it to nowhere disables it again.
    QFocusEvent rein(QEvent::FocusIn);
    QApplication::sendEvent(d.links, &rein);
    EXPECT_TRUE(d.hin->isEnabled());
    QFocusEvent raus(QEvent::FocusOut);
    QApplication::sendEvent(d.links, &raus);
    EXPECT_FALSE(d.hin->isEnabled());
    EXPECT_EQ(r.LastDoppelListboxLinks, d.links);
    QApplication::sendEvent(d.rechts, &rein);
    EXPECT_TRUE(d.loeschen->isEnabled());

    // A drag over the row above the right list starts the scrolling; the row refuses the drop.
    d.rechts->setGeometry(100, 20, 80, 60);
    QMimeData daten;
    QDragMoveEvent ueber(QPoint(140, 5), Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
    // Drags reach only shown widgets, so the events go to the panel's filter directly.
    QObject* filter = r.findChild<TRechtsListenFilter*>();
    ASSERT_NE(filter, nullptr);
    EXPECT_TRUE(filter->eventFilter(d.zeile, &ueber));
    EXPECT_FALSE(ueber.isAccepted());
    ASSERT_TRUE(r.timerDoppelListbox);
    EXPECT_TRUE(r.timerDoppelListbox->isActive());
    // A drop ends the drag: the scrolling stops; a drop from nowhere adds nothing.
    QDropEvent fallen(QPointF(5, 5), Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
    EXPECT_TRUE(filter->eventFilter(d.rechts->viewport(), &fallen));
    EXPECT_TRUE(fallen.isAccepted());
    EXPECT_EQ(fallen.dropAction(), Qt::CopyAction);
    EXPECT_FALSE(r.timerDoppelListbox->isActive());
    EXPECT_EQ(d.rechts->count(), 1);
}

TEST(SeitenpanelListen, RowPanelIsAsHighAsItsWrappedCaption)
{
    SeitenpanelTestForm f;
    QString a = QStringLiteral("x");
    QString lang;
    const QFontMetrics fm(QApplication::font());
    while (fm.horizontalAdvance(lang) < 400)
        lang += QStringLiteral("Wort ");
    int mitText = -1, ohneText = -1;
    f.deklaration = [&](TRechtsCtrlBasis& r) {
        r.AddStdEdit(lang.trimmed(), &a, {}, false, false, Mitte);
        mitText = r.GetLastID();
        r.AddStdEdit(QString(), &a, {}, false, false, Mitte);
        ohneText = r.GetLastID();
    };
    f.Bauen();
    TRechtsCtrlBasis& r = *f.rc;
    auto* p = Finde<TGridZeilePanel>(r, mitText);
    auto* leer = Finde<TGridZeilePanel>(r, ohneText);
    ASSERT_TRUE(p && leer);
    auto* label = Finde<QLabel>(r, mitText);
    ASSERT_NE(label, nullptr);
    label->setFont(QApplication::font());
    p->resize(300, 10);
    r.GridZeilePanelOnResize(p);
    auto* gl = qobject_cast<QGridLayout*>(p->layout());
    const int spalte = gl->cellRect(0, 0).width();
    const int textHoehe
        = fm.boundingRect(QRect(0, 0, spalte, 10000), Qt::TextWordWrap, lang.trimmed()).height();
    EXPECT_GE(textHoehe, 2 * fm.height());
    EXPECT_EQ(p->height(), std::max(textHoehe, Finde<QLineEdit>(r, mitText)->sizeHint().height()));
    EXPECT_FALSE(r.InGridZeilePanelOnResize);

    // A row whose caption label is empty is left as it is.
    leer->setFixedHeight(3);
    r.GridZeilePanelOnResize(leer);
    EXPECT_EQ(leer->height(), 3);
}

TEST(SeitenpanelListen, ChapterContentTakesTheChapterWidthLessItsMargins)
{
    SeitenpanelTestForm f;
    QString a;
    int kapitel = -1;
    f.deklaration = [&](TRechtsCtrlBasis& r) {
        r.AddStdKapitel("Kapitel", true, "", eRechtsCtrlFeldtypNone, nullptr, {}, Mitte, true);
        kapitel = r.GetLastID();
        r.AddStdEdit("Feld", &a, {}, false, false, Mitte);
    };
    f.Bauen();
    TRechtsCtrlBasis& r = *f.rc;
    QWidget* k = nullptr;
    for (QWidget* w : r.WidgetsVon(kapitel))
        if (w->inherits("TKapitelPanel"))
            k = w;
    ASSERT_NE(k, nullptr);
    k->resize(240, 300);
    const QList<QWidget*> kinder = k->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    ASSERT_FALSE(kinder.isEmpty());
    kinder.last()->setProperty("rand", QVariant::fromValue(QMargins(6, 0, 4, 0)));
    r.KapitelPanelOnResize(k);
    EXPECT_EQ(kinder.first()->width(), 240);
    EXPECT_EQ(kinder.last()->width(), 230);
}
