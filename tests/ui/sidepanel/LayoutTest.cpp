// The layout pass: heights of lists, grids, radio groups and memos from their declarations (pass 1),
// widths, visibility and enabled state (pass 2), passes limited to a group or a control, the
// reduced mode, the register of group containers and the change test.
#include "SeitenpanelTestForm.h"

#include "base/ToSetups.h"
#include "platform/DelphiMath.h"
#include "ui/TpzCheckListBox.h"
#include "ui/sidepanel/TGridZeilePanel.h"
#include "ui/sidepanel/TKapitelBtnPanel.h"
#include "ui/sidepanel/TKapitelPanel.h"
#include "ui/sidepanel/TRechtsRadioGroup.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <cmath>
#include <gtest/gtest.h>

namespace {
int Rd(double x)
{
    return int(DelphiMath::Round(x));
}
int Sk(SeitenpanelTestForm& f, int n)
{
    return f.Wert2ScreenX(n, false, eFontFaktorUndef);
}
QString Einsen(int n)
{
    return QString(n, u'1');
}
QString Liste(int n)
{
    QStringList l;
    for (int k = 0; k < n; ++k)
        l << QStringLiteral("E%1").arg(k);
    return l.join(u',');
}
} // namespace

TEST(SeitenpanelLayout, CheckListHeightsFollowZusatzVisibleItemsAndColumns)
{
    struct Fall
    {
        const char* name;
        int eintraege;
        QString zusatz;
        QString itemvisible;
        QString wert;
        int zeilen;
    };
    const Fall faelle[] = {
        { "negative Zusatz counts twice its value", 4, "-3", "", "0000", 6 },
        { "visible items count", 4, "1", "1011", "0000", 3 },
        { "at most twenty rows", 25, "1", Einsen(25), QString(25, u'0'), 20 },
        { "two columns, last row part filled", 5, "2", Einsen(5), "00000", 3 },
        { "no visible flags: the bound string's length", 5, "1", "", "10100", 5 },
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        SeitenpanelTestForm f;
        QString wert = fall.wert;
        f.deklaration = [&](TRechtsCtrlBasis& r) {
            r.AddStdCheckListBox(Liste(fall.eintraege), &wert, {}, 2, Mitte); // 1
            r.arr.back().Zusatz = fall.zusatz;
            r.arr.back().itemvisible = fall.itemvisible;
        };
        f.Bauen();
        TRechtsCtrlBasis& r = *f.rc;
        auto* cl = Finde<TpzCheckListBox>(r, 1);
        ASSERT_NE(cl, nullptr);
        ASSERT_GT(cl->count(), 0);
        EXPECT_EQ(cl->minimumHeight(), Rd((fall.zeilen + 0.8) * cl->sizeHintForRow(0)));
        EXPECT_EQ(cl->maximumHeight(), cl->minimumHeight());
        SeitenpanelTestForm::Aufraeumen();
    }
}

TEST(SeitenpanelLayout, RadioGridControlListAndMemoHeightsInLines)
{
    SeitenpanelTestForm f;
    int rz = 0, re = 0;
    QString cl, memo1, memo2;
    f.deklaration = [&](TRechtsCtrlBasis& r) {
        r.AddStdRadiogroupKlassisch("Zwei", &rz, {}, "a,b,c,d,e", 2, eRechtsCtrlStd, Mitte); // 1
        r.AddStdRadiogroupKlassisch("Eine", &re, {}, "a,b,c,d,e", 1, eRechtsCtrlStd, Mitte); // 2
        r.AddStdControlList(&cl, 1, {}, Mitte); // 3
        r.AddStdMemo(RechtsVar::String(&memo1), QString(), {}, 2, Mitte); // 4
        r.AddStdMemo(RechtsVar::String(&memo2), QString(), {}, 5, Mitte); // 5
        r.AddStdEditgrid({}, 1, Mitte); // 6
        for (int k = 0; k < 4; ++k)
            r.AddStdEditgridItem(6, QStringLiteral("c%1").arg(k), QString());
        r.AddStdEditgrid({}, 2, Mitte); // 7: five entries in two triples
        for (int k = 0; k < 5; ++k)
            r.AddStdEditgridItem(7, QStringLiteral("d%1").arg(k), QString());
        r.AddStdEditgrid({}, 1, Mitte); // 8: no entries
        r.AddStdEditgrid({}, 1, Mitte); // 9: more than twenty rows
        for (int k = 0; k < 25; ++k)
            r.AddStdEditgridItem(9, QStringLiteral("e%1").arg(k), QString());
    };
    int rl = 0;
    auto vorher = f.deklaration;
    f.deklaration = [&, vorher](TRechtsCtrlBasis& r) {
        vorher(r);
        r.AddStdRadiogroup("Zeile", &rl, {}, "a,b,c,d,e", 2, eRechtsCtrlStd, Mitte); // 10
    };
    f.Bauen();
    TRechtsCtrlBasis& r = *f.rc;
    const int L = r.LayoutZeilenhoehe();
    ASSERT_GT(L, 0);
    EXPECT_EQ(Finde<TRechtsRadioGroup>(r, 10)->minimumHeight(), (3 + 2) * L);
    EXPECT_TRUE(Finde<TRechtsRadioGroup>(r, 10)->title().isEmpty());
    struct Fall
    {
        const char* name;
        QWidget* w;
        int hoehe;
    };
    const Fall faelle[] = {
        { "5 entries in 2 columns: 3 rows", Finde<TRechtsRadioGroup>(r, 1), (3 + 2) * L },
        { "5 entries in 1 column", Finde<TRechtsRadioGroup>(r, 2), Rd(7 * 1.3 * L) },
        { "control list: five items", Finde<QListWidget>(r, 3), 5 * Rd(2.9 * L) },
        { "memo of 2 lines: at least 3", Finde<QPlainTextEdit>(r, 4), 3 * L },
        { "memo of 5 lines", Finde<QPlainTextEdit>(r, 5), 5 * L },
        { "grid: 4 entries, 1 triple", Finde<QTableWidget>(r, 6), Rd(4.5 * 1.4 * L) },
        { "grid: 5 entries, 2 triples", Finde<QTableWidget>(r, 7), Rd(3.5 * 1.4 * L) },
        { "grid without entries", Finde<QTableWidget>(r, 8), Rd(1.5 * 1.4 * L) },
        { "grid: at most 20 rows", Finde<QTableWidget>(r, 9), Rd(20.5 * 1.4 * L) },
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        ASSERT_NE(fall.w, nullptr);
        EXPECT_EQ(fall.w->minimumHeight(), fall.hoehe);
    }
    EXPECT_EQ(Finde<QListWidget>(r, 3)->property("itemHeight").toInt(), Rd(2.9 * L));
    EXPECT_EQ(Finde<QTableWidget>(r, 6)->verticalHeader()->defaultSectionSize(), Rd(1.4 * L));

    // A grid of fewer than three columns holds one entry a row instead of dividing by zero.
    Finde<QTableWidget>(r, 6)->setColumnCount(2);
    r.Layout(-1, nullptr);
    EXPECT_EQ(Finde<QTableWidget>(r, 6)->minimumHeight(), Rd(4.5 * 1.4 * L));
    SeitenpanelTestForm::Aufraeumen();
}

TEST(SeitenpanelLayout, PassTwoWidthsFromInnerWidthAndLabelColumn)
{
    SeitenpanelTestForm f;
    QString text, spalten, hr, g1, g2;
    f.deklaration = [&](TRechtsCtrlBasis& r) {
        r.AddStdEdit("Name", RechtsVar::String(&text), {}, false, false, Mitte); // 1
        r.AddLogSpalteneinstellung("a,b,c", &spalten, false, {}, {}, {}); // 2, 3 link
        r.AddStdListboxHochrunter("Reihe", &hr, {}); // 4
        r.AddStdSchalter("Los", {}, false, Mitte); // 5
        r.AddStdSchalter("Groß", {}, true, Mitte); // 6
        r.AddStdEditgrid({}, 1, Mitte); // 7
        r.AddStdEditgridItem(7, "x", "1");
        r.AddStdEditgrid({}, 2, Mitte); // 8
        r.AddStdEditgridItem(8, "y", "2");
        r.AddStdEditgrid({}, 0, Mitte); // 9
    };
    f.Bauen();
    TRechtsCtrlBasis& r = *f.rc;
    r.Form_SplitViewRechtsInner->resize(700, 900);
    r.Layout(-1, nullptr);
    const int W = r.LayoutInnenbreite();
    const int C = r.LayoutLabelspalte();
    ASSERT_GT(W, 600);
    EXPECT_EQ(C, Rd(W * 3.5 / 8));

    EXPECT_EQ(Finde<QLineEdit>(r, 1)->maximumWidth(), W / 2 - Sk(f, 20));
    int listen = 0;
    for (QWidget* w : r.WidgetsVon(2))
        if (auto* lw = qobject_cast<QListWidget*>(w)) {
            EXPECT_EQ(lw->maximumWidth(), (W - 2 * Sk(f, 20)) / 2 - Sk(f, 30));
            ++listen;
        }
    EXPECT_EQ(listen, 2);
    EXPECT_EQ(Finde<QListWidget>(r, 4)->maximumWidth(), W - C - Sk(f, 70));
    auto* los = Finde<QPushButton>(r, 5);
    EXPECT_EQ(los->maximumWidth(), W - C - Sk(f, 10));
    EXPECT_EQ(los->property("randLinks").toInt(), C);
    EXPECT_GT(los->maximumHeight(), Sk(f, 20));
    EXPECT_EQ(Finde<QPushButton>(r, 6)->maximumWidth(), W - Sk(f, 40) - Sk(f, 10));

    struct Spalten
    {
        int id;
        std::vector<int> breiten;
    };
    const Spalten grids[] = {
        { 7, { W / 2 - Sk(f, 20), W / 2 - Sk(f, 20), 1 } },
        { 8, { W / 4 - Sk(f, 20), W / 4 - Sk(f, 20), Sk(f, 20), W / 4 - Sk(f, 20), W / 4 - Sk(f, 20), 1 } },
        { 9, { W / 2 - Sk(f, 20), W / 2 - Sk(f, 20), 1 } },
    };
    for (const Spalten& g : grids) {
        SCOPED_TRACE(g.id);
        auto* t = Finde<QTableWidget>(r, g.id);
        ASSERT_EQ(t->columnCount(), int(g.breiten.size()));
        for (int c = 0; c < t->columnCount(); ++c)
            EXPECT_EQ(t->columnWidth(c), g.breiten[size_t(c)]) << c;
    }
    SeitenpanelTestForm::Aufraeumen();
}

TEST(SeitenpanelLayout, PassTwoShowsAndEnablesByDeclaration)
{
    SeitenpanelTestForm f;
    QString a, b;
    f.deklaration = [&](TRechtsCtrlBasis& r) {
        r.AddStdEdit("sichtbar", RechtsVar::String(&a), {}, false, false, Mitte); // 1
        r.AddStdEdit("verborgen", RechtsVar::String(&b), {}, false, false, Mitte); // 2
        r.SetLastAddVisible(false);
        r.AddStdLabel("Text", Mitte); // 3
    };
    f.Bauen();
    TRechtsCtrlBasis& r = *f.rc;
    QWidget* mitte = r.SektionsContainer(2);
    EXPECT_TRUE(Finde<TGridZeilePanel>(r, 1)->isVisibleTo(mitte));
    EXPECT_FALSE(Finde<TGridZeilePanel>(r, 2)->isVisibleTo(mitte));
    const QString vorher = Finde<QLabel>(r, 3)->text();
    r.EnableElementByID(1, false, true);
    EXPECT_FALSE(Finde<QLineEdit>(r, 1)->isEnabled());
    EXPECT_EQ(Finde<QLabel>(r, 3)->text(), vorher);
    SeitenpanelTestForm::Aufraeumen();
}

TEST(SeitenpanelLayout, PassForOneGroupOrOneControlLeavesTheRestAlone)
{
    SeitenpanelTestForm f;
    QString aussen, innen, unten;
    f.deklaration = [&](TRechtsCtrlBasis& r) {
        r.AddStdMemo(RechtsVar::String(&aussen), QString(), {}, 4, Mitte); // 1
        r.AddStdGruppe("Gruppe", "G", false, {}, "", eRechtsCtrlFeldtypNone, nullptr, {}); // 2, 3
        r.AddStdMemo(RechtsVar::String(&innen), QString(), {}, 4, Mitte); // 4
        r.AddStdEndGruppe(); // 5..7
        r.AddStdMemo(RechtsVar::String(&unten), QString(), {}, 4, Unten); // 8
    };
    f.Bauen();
    TRechtsCtrlBasis& r = *f.rc;
    r.GruppenSchalterOnClick(3);
    const int L = r.LayoutZeilenhoehe();
    ASSERT_NE(Finde<QPlainTextEdit>(r, 4), nullptr);
    EXPECT_NE(r.GetGruppenintern(3, 2), nullptr);
    for (int id : { 1, 4, 8 })
        r.arr[size_t(id)].Zusatz = QStringLiteral("7");
    // Group 3: its page in the middle section, and the bottom section, which has no page of it.
    r.Layout(3, nullptr);
    EXPECT_EQ(Finde<QPlainTextEdit>(r, 1)->minimumHeight(), 4 * L);
    EXPECT_EQ(Finde<QPlainTextEdit>(r, 4)->minimumHeight(), 7 * L);
    EXPECT_EQ(Finde<QPlainTextEdit>(r, 8)->minimumHeight(), 7 * L);

    // One control: only what lies inside it; the settings panel is not hidden for it.
    for (int id : { 1, 4, 8 })
        r.arr[size_t(id)].Zusatz = QStringLiteral("9");
    r.Form_PanelRechtsEinstellungen->show();
    r.Layout(-1, Finde<QPlainTextEdit>(r, 1)->parentWidget());
    EXPECT_EQ(Finde<QPlainTextEdit>(r, 1)->minimumHeight(), 9 * L);
    EXPECT_EQ(Finde<QPlainTextEdit>(r, 4)->minimumHeight(), 7 * L);
    EXPECT_EQ(Finde<QPlainTextEdit>(r, 8)->minimumHeight(), 7 * L);
    EXPECT_FALSE(r.Form_PanelRechtsEinstellungen->isHidden());
    SeitenpanelTestForm::Aufraeumen();
}

TEST(SeitenpanelLayout, ReducedModeOnlyShowsOrHidesGroupPages)
{
    SeitenpanelTestForm f;
    QString memo, innen;
    f.deklaration = [&](TRechtsCtrlBasis& r) {
        r.AddStdMemo(RechtsVar::String(&memo), QString(), {}, 4, Mitte); // 1
        r.AddStdGruppe("Gruppe", "G", false, {}, "", eRechtsCtrlFeldtypNone, nullptr, {}); // 2, 3
        r.AddStdMemo(RechtsVar::String(&innen), QString(), {}, 4, Mitte); // 4
        r.AddStdEndGruppe();
    };
    f.Bauen();
    TRechtsCtrlBasis& r = *f.rc;
    r.GruppenSchalterOnClick(3);
    r.GruppenSchalterZurueckOnClick(nullptr);
    QWidget* seite = r.GetGruppenintern(3, 2);
    ASSERT_NE(seite, nullptr);
    EXPECT_TRUE(seite->isHidden());
    const int hoehe = Finde<QPlainTextEdit>(r, 1)->minimumHeight();
    r.arr[1].Zusatz = QStringLiteral("9");
    r.MinLayout = true;
    r.Layout(-1, nullptr);
    EXPECT_EQ(Finde<QPlainTextEdit>(r, 1)->minimumHeight(), hoehe);
    EXPECT_FALSE(seite->isHidden()); // the declared visibility
    r.arr[3].visible = false;
    r.Layout(-1, nullptr);
    EXPECT_TRUE(seite->isHidden());
    r.MinLayout = false;
    SeitenpanelTestForm::Aufraeumen();
}

TEST(SeitenpanelLayout, ClosedChapterStaysClosedAndAnOpenGroupIsOpened)
{
    SeitenpanelTestForm f;
    bool x = false, y = false;
    f.deklaration = [&](TRechtsCtrlBasis& r) {
        r.AddStdHeader("Haupt", "H");
        r.AddStdKapitel("Kapitel", false, "", eRechtsCtrlFeldtypNone, nullptr, {}, Mitte, false); // 1, 2
        r.AddStdCheckbox("im Kapitel", &x, {}, false, Mitte, 0); // 3
        r.AddStdGruppe("Gruppe", "G", false, {}, "", eRechtsCtrlFeldtypNone, nullptr, {}); // 4, 5
        r.arr.back().Zusatz = QStringLiteral("auf");
        r.AddStdCheckbox("in der Gruppe", &y, {}, false, Mitte, 0); // 6
        r.AddStdEndGruppe();
    };
    f.Bauen();
    TRechtsCtrlBasis& r = *f.rc;
    EXPECT_EQ(r.arr[1].Zusatz, QStringLiteral("zu"));
    auto* kapitel = Finde<TKapitelPanel>(r, 1);
    ASSERT_NE(kapitel, nullptr);
    QWidget* inhalt = kapitel->findChild<QWidget*>(QStringLiteral("RechtsStack"), Qt::FindDirectChildrenOnly);
    EXPECT_TRUE(inhalt->isHidden());
    // The group recorded open was opened by the pass.
    EXPECT_EQ(r.aktgruppencaption, QStringLiteral("Gruppe"));
    EXPECT_FALSE(r.GetGruppenintern(5, 2)->isHidden());
    EXPECT_NE(Finde<QCheckBox>(r, 6), nullptr);
    SeitenpanelTestForm::Aufraeumen();
}

TEST(SeitenpanelLayout, GroupRegisterHoldsAHundredDistinctContainers)
{
    SeitenpanelTestForm f;
    f.deklaration = [](TRechtsCtrlBasis& r) { r.AddStdLabel("x", Mitte); };
    f.Bauen();
    TRechtsCtrlBasis& r = *f.rc;
    QWidget eltern;
    std::vector<QWidget*> c;
    for (int k = 0; k < 102; ++k)
        c.push_back(new QWidget(&eltern));
    for (int k = 0; k < 100; ++k)
        r.SetGruppenintern(c[size_t(k)], 1000 + k, 2);
    r.SetGruppenintern(c[0], 5000, 3); // known container: no change
    r.SetGruppenintern(c[100], 2000, 2); // full
    EXPECT_EQ(r.GetGruppenintern(1000, 2), c[0]);
    EXPECT_EQ(r.GetGruppenintern(5000, 3), nullptr);
    EXPECT_EQ(r.GetGruppenintern(2000, 2), nullptr);
    EXPECT_EQ(r.GetGruppenintern(1099, 2), c[99]);
    EXPECT_EQ(r.GetGruppenintern(1099, 1), nullptr);
    // A container that went frees its entry.
    delete c[5];
    r.SetGruppenintern(c[101], 3000, 2);
    EXPECT_EQ(r.GetGruppenintern(3000, 2), c[101]);
    EXPECT_EQ(r.GetGruppenintern(1005, 2), nullptr);
    SeitenpanelTestForm::Aufraeumen();
}

TEST(SeitenpanelLayout, ChangeTestComparesTheBuildRelevantFields)
{
    SeitenpanelTestForm f;
    bool b = false, b2 = false;
    f.deklaration = [&](TRechtsCtrlBasis& r) {
        r.AddStdCheckbox("eins", &b, {}, false, Mitte, 0);
        r.AddStdLabel("zwei", Mitte);
    };
    f.Bauen();
    TRechtsCtrlBasis& r = *f.rc;
    EXPECT_FALSE(r.ElementeGeaendert());
    struct Fall
    {
        const char* name;
        std::function<void(TRechtsCtrlRec&)> aendern;
        bool geaendert;
    };
    const Fall faelle[] = {
        { "section", [](TRechtsCtrlRec& e) { e.wo = Unten; }, true },
        { "variable", [&](TRechtsCtrlRec& e) { e.varpointer = RechtsVar::Boolean(&b2); }, true },
        { "type", [](TRechtsCtrlRec& e) { e.vartype = eRechtsCtrlInteger; }, true },
        { "capacity", [](TRechtsCtrlRec& e) { e.maxlaenge = 7; }, true },
        { "kind", [](TRechtsCtrlRec& e) { e.Feldtyp = eRechtsCtrlSwitch; }, true },
        { "caption", [](TRechtsCtrlRec& e) { e.Caption = "neu"; }, true },
        { "layout", [](TRechtsCtrlRec& e) { e.Layout = eRechtsCtrlLayout2; }, true },
        { "attribute", [](TRechtsCtrlRec& e) { e.Feldattribut = eRechtsCtrlBedeutend; }, true },
        { "enabled", [](TRechtsCtrlRec& e) { e.enabled = false; }, true },
        { "visible", [](TRechtsCtrlRec& e) { e.visible = false; }, true },
        { "picture", [](TRechtsCtrlRec& e) { e.Imagename_inaktiv = "bild"; }, true },
        { "extra text", [](TRechtsCtrlRec& e) { e.Zusatz = "x"; }, true },
        { "info text only", [](TRechtsCtrlRec& e) { e.Infotext = "i"; }, false },
        { "group tie only", [](TRechtsCtrlRec& e) { e.NurGruppe_ID = 3; }, false },
        { "handler only", [](TRechtsCtrlRec& e) { e.OnClick = [](QObject*) {}; }, false },
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const TRechtsCtrlRec alt = r.arr[1];
        fall.aendern(r.arr[1]);
        EXPECT_EQ(r.ElementeGeaendert(), fall.geaendert);
        r.arr[1] = alt;
    }
    r.arr.emplace_back();
    EXPECT_TRUE(r.ElementeGeaendert());
    SeitenpanelTestForm::Aufraeumen();
}

TEST(SeitenpanelLayout, CheckGridMeasuresItsWrappedItems)
{
    SeitenpanelTestForm f;
    QString kurz = QStringLiteral("000"), lang = QStringLiteral("000");
    const QString wort
        = QStringLiteral("Ein recht langer Eintrag, der in der schmalen Liste mehrmals umbricht");
    f.deklaration = [&](TRechtsCtrlBasis& r) {
        r.AddStdCheckListBox("a,b,c", &kurz, {}, 1, Mitte); // 1
        r.AddStdCheckListBox(QStringLiteral("\"%1\",\"%1\",\"%1\"").arg(wort), &lang, {}, 1, Mitte); // 2
    };
    f.Bauen();
    TRechtsCtrlBasis& r = *f.rc;
    auto* k = Finde<TpzCheckListBox>(r, 1);
    auto* l = Finde<TpzCheckListBox>(r, 2);
    ASSERT_NE(k, nullptr);
    ASSERT_NE(l, nullptr);
    ASSERT_EQ(r.arr[1].Feldtyp, eRechtsCtrlChecklistGrid);
    const int einzeilig = QFontMetrics(k->font()).height();
    EXPECT_EQ(k->minimumHeight(), Sk(f, 10) + 3 * (einzeilig + Sk(f, 15)));
    EXPECT_GT(l->minimumHeight(), k->minimumHeight() + 3 * einzeilig);
    SeitenpanelTestForm::Aufraeumen();
}

TEST(SeitenpanelLayout, FontSizeAndGapFollowFormHeightAndWidthMode)
{
    SeitenpanelTestForm f;
    TRechtsCtrlBasis& r = *f.rc;
    const int basis = ToSetups.getLayout()->FontSize() > 0 ? ToSetups.getLayout()->FontSize() : 9;
    auto schrift = [&](double x) { return f.Wert2ScreenX(Rd(basis * x), true, eFontFaktorUndef); };
    struct Fall
    {
        int hoehe;
        uint8_t modus;
        double faktor;
    };
    for (const Fall fall : { Fall { 1000, 0, 1.0 }, Fall { 1000, 1, 1.1 }, Fall { 1000, 3, 1.1 },
             Fall { 1300, 0, 1.2 }, Fall { 1300, 1, 1.2 } }) {
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(fall.hoehe).arg(fall.modus).toStdString());
        f.resize(1600, fall.hoehe);
        r.istMinMax = fall.modus;
        EXPECT_EQ(r.GetSchriftgroesse(1), schrift(fall.faktor));
        EXPECT_EQ(r.GetSchriftgroesse(0.9), schrift(0.9 * fall.faktor));
    }
    // The gap grows with the form, more slowly above the reference height, and has a ceiling.
    r.istMinMax = 0;
    const int ref = Sk(f, 1200);
    std::vector<int> abstaende;
    for (int h : { 300, 600, 1200, 2400, 20000 }) {
        f.resize(1600, h);
        const int b = f.MultFontFaktor(5, eFontFaktorHeight);
        const int roh = h > ref ? Rd(b * std::sqrt(double(h) / ref)) : Rd(double(b) * h / ref);
        EXPECT_EQ(r.Abstand(), Sk(f, std::min(roh, r.FaktorGross(20)))) << h;
        abstaende.push_back(r.Abstand());
    }
    EXPECT_LE(abstaende[0], abstaende[1]);
    EXPECT_LE(abstaende[2], abstaende[3]);
    EXPECT_LE(abstaende[4], Sk(f, r.FaktorGross(20)));
    f.resize(1600, 1000);
}
