// The control builder: every kind lands in its section's container with its tag, a second run
// makes nothing new, and group pages and closed chapters are built only when opened.
#include "SeitenpanelTestForm.h"

#include "ui/TpzCheckListBox.h"
#include "ui/TpzDatum.h"
#include "ui/sidepanel/TGridCheckPanel.h"
#include "ui/sidepanel/TGridZeilePanel.h"
#include "ui/sidepanel/TGruppeBtnPanel.h"
#include "ui/sidepanel/TKapitelBtnPanel.h"
#include "ui/sidepanel/TKapitelPanel.h"
#include "ui/sidepanel/TRechtsRadioGroup.h"
#include "ui/sidepanel/TRechtsSchalter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <gtest/gtest.h>

TEST(SeitenpanelAufbau, EveryKindIsBuiltInItsSectionWithItsTag)
{
    SeitenpanelTestForm f;
    bool b = true;
    int32_t n = 1;
    QString s = QStringLiteral("Text");
    QString liste;
    TColor farbe = 0xFF;
    f.deklaration = [&](TRechtsCtrlBasis& r) {
        r.AddStdCheckbox("Box", &b, {}, false, Mitte, 0); // 1
        r.AddStdRadioButton("Radio", &b, {}, Oben); // 2
        r.AddStdEdit("Edit", &s, {}, true, false, Unten); // 3
        r.AddStdEdit("Zeile", &s, {}, false, false, eRechtsCtrlHilfeOben); // 4
        r.AddStdMemo(&s, "", {}, 3, eRechtsCtrlHilfeUnten); // 5
        r.AddStdSwitch("Schalter", &b, {}, eRechtsCtrlInfosOben, false); // 6
        r.AddStdComboauswahl("Wahl", "a,b", &n, {}, eRechtsCtrlInfosUnten); // 7
        r.AddStdRadiogroupKlassisch("RG", &n, {}, "a,b,c", 0, eRechtsCtrlStd, Mitte); // 8
        r.AddStdCheckListBox("\"x\",\"y\"", &liste, {}, 2, Mitte); // 9
        r.AddStdDatum("Datum", &s, {}, Mitte); // 10
        r.AddStdSchalter("Los", {}, false, Mitte); // 11
        r.AddStdEditgrid({}, 0, Mitte); // 12
        r.AddStdFarbfeld("Farbe", &farbe, {}, Mitte); // 13
        r.AddStdListBox("p,q", &s, {}, 1, Mitte); // 14
        // A section outside the seven keeps the container of the element before it.
        r.Add(enumRechtsCtrlWo(9), {}, eRechtsCtrlString, 0, eRechtsCtrlLabel, "irgendwo", eRechtsCtrlStd,
            eRechtsCtrlLayoutStd, true, true, {}, {}, {}, ""); // 15
    };
    f.Bauen();
    TRechtsCtrlBasis& r = *f.rc;
    const struct
    {
        int id;
        int sektion;
        std::function<QWidget*()> haupt;
    } faelle[] = {
        { 1, 2, [&] { return Finde<QCheckBox>(r, 1); } },
        { 2, 1, [&] { return Finde<QRadioButton>(r, 2); } },
        { 3, 3, [&] { return Finde<QLineEdit>(r, 3); } },
        { 4, 4, [&] { return Finde<TGridZeilePanel>(r, 4); } },
        { 5, 5, [&] { return Finde<QPlainTextEdit>(r, 5); } },
        { 6, 6, [&] { return Finde<TRechtsSchalter>(r, 6); } },
        { 7, 7, [&] { return Finde<QComboBox>(r, 7); } },
        { 8, 2, [&] { return Finde<TRechtsRadioGroup>(r, 8); } },
        { 9, 2, [&] { return Finde<TpzCheckListBox>(r, 9); } },
        { 10, 2, [&] { return Finde<TpzDatum>(r, 10); } },
        { 11, 2, [&] { return Finde<QPushButton>(r, 11); } },
        { 12, 2, [&] { return Finde<QTableWidget>(r, 12); } },
        { 13, 2, [&] { return Finde<TGridZeilePanel>(r, 13); } },
        { 14, 2, [&] { return Finde<QListWidget>(r, 14); } },
        { 15, 2, [&] { return Finde<QLabel>(r, 15); } },
    };
    for (const auto& c : faelle) {
        QWidget* w = c.haupt();
        ASSERT_NE(w, nullptr) << c.id;
        EXPECT_EQ(w->property("tag").toInt(), c.id + 1) << c.id;
        EXPECT_EQ(Sektion(r, w), c.sektion) << c.id;
        EXPECT_TRUE(r.SektionsContainer(c.sektion)->isAncestorOf(w)) << c.id;
        EXPECT_TRUE(r.arr[size_t(c.id)].Erstellt) << c.id;
    }
    // A labelled edit: value control first, then its row, then the caption label.
    const std::vector<QWidget*> zeile = r.WidgetsVon(4);
    ASSERT_EQ(zeile.size(), 3u);
    EXPECT_TRUE(qobject_cast<QLineEdit*>(zeile[0]));
    EXPECT_TRUE(qobject_cast<TGridZeilePanel*>(zeile[1]));
    EXPECT_EQ(qobject_cast<QLabel*>(zeile[2])->text(), QStringLiteral("Zeile"));
    EXPECT_EQ(zeile[0]->parentWidget(), zeile[1]);
    // The row's label column stretches, the control keeps its width.
    auto* gl = qobject_cast<QGridLayout*>(zeile[1]->layout());
    EXPECT_EQ(gl->columnStretch(0), 100);
    EXPECT_EQ(gl->columnStretch(1), 0);
    // Standard colour scheme: a captionless box beside a wrapping label.
    EXPECT_TRUE(Finde<QCheckBox>(r, 1)->text().isEmpty());
    EXPECT_TRUE(qobject_cast<TGridCheckPanel*>(Finde<QCheckBox>(r, 1)->parentWidget()));
    // Radio groups without "##" get three columns; an edit grid never fewer than three.
    EXPECT_EQ(Finde<TRechtsRadioGroup>(r, 8)->Columns(), 1); // "##0" means at least 1
    EXPECT_EQ(Finde<QTableWidget>(r, 12)->columnCount(), 3);

    // A second run makes nothing new and keeps every control.
    const size_t vorher = AnzahlWidgets(r);
    QWidget* box = Finde<QCheckBox>(r, 1);
    r.Aufbau(-1, nullptr, false);
    EXPECT_EQ(AnzahlWidgets(r), vorher);
    EXPECT_EQ(Finde<QCheckBox>(r, 1), box);
    SeitenpanelTestForm::Aufraeumen();
}

TEST(SeitenpanelAufbau, GroupPagesAndClosedChaptersAreBuiltWhenOpened)
{
    SeitenpanelTestForm f;
    bool innen = true, kapitelWert = true, unten = true;
    f.deklaration = [&](TRechtsCtrlBasis& r) {
        r.AddStdHeader("Haupt", "H");
        r.AddStdGruppe("Gruppe", "G", false, {}, "", eRechtsCtrlFeldtypNone, nullptr, {}); // 1, 2
        r.AddStdCheckbox("innen", &innen, {}, false, Mitte, 0); // 3
        r.AddStdEndGruppe(); // 4..6
        r.AddStdKapitel("Kapitel", true, "", eRechtsCtrlFeldtypNone, nullptr, {}, Mitte, false); // 7, 8
        r.AddStdCheckbox("im Kapitel", &kapitelWert, {}, false, Mitte, 0); // 9
        r.AddStdCheckbox("unten", &unten, {}, false, Unten, 0); // 10
    };
    f.Bauen();
    TRechtsCtrlBasis& r = *f.rc;
    ASSERT_NE(Finde<TGruppeBtnPanel>(r, 1), nullptr);
    EXPECT_EQ(Finde<QCheckBox>(r, 3), nullptr);
    ASSERT_NE(Finde<TKapitelBtnPanel>(r, 8), nullptr);
    EXPECT_NE(Finde<TKapitelPanel>(r, 7), nullptr);
    EXPECT_EQ(Finde<QCheckBox>(r, 9), nullptr);
    EXPECT_NE(Finde<QCheckBox>(r, 10), nullptr);

    // Opening the group builds its page and copies the values in.
    r.GruppenSchalterOnClick(2);
    QCheckBox* cb = Finde<QCheckBox>(r, 3);
    ASSERT_NE(cb, nullptr);
    EXPECT_TRUE(cb->isChecked());
    EXPECT_EQ(r.zieltagzurueck, 0);
    EXPECT_EQ(r.Form_PanelRechtsEinstellungenHeader_L->text(), QStringLiteral("G"));
    EXPECT_FALSE(r.erstgruppe[1]->isVisibleTo(r.SektionsContainer(2)));
    // Back to the top level.
    r.GruppenSchalterZurueckOnClick(nullptr);
    EXPECT_TRUE(r.erstgruppe[1]->isVisibleTo(r.SektionsContainer(2)));
    EXPECT_EQ(r.Form_PanelRechtsEinstellungenHeader_L->text(), QStringLiteral("Haupt"));
    // Opening it again builds nothing twice.
    r.GruppenSchalterOnClick(2);
    int zahl = 0;
    for (QWidget* w : r.WidgetsVon(3))
        zahl += qobject_cast<QCheckBox*>(w) ? 1 : 0;
    EXPECT_EQ(zahl, 1);

    // The chapter's button opens it and builds its content.
    r.KapitelEinAus(8);
    ASSERT_NE(Finde<QCheckBox>(r, 9), nullptr);
    EXPECT_TRUE(Finde<QCheckBox>(r, 9)->isChecked());
    EXPECT_TRUE(r.SektionsContainer(2)->isAncestorOf(Finde<QCheckBox>(r, 9)));
    SeitenpanelTestForm::Aufraeumen();
}
