// Copying values into the controls and back, per kind, with the string forms of the list kinds,
// short strings cut to their capacity, and edit grids whose captions do not fill the columns.
#include "SeitenpanelTestForm.h"

#include "platform/Cp1252.h"
#include "ui/TpzCheckListBox.h"
#include "ui/sidepanel/TRechtsRadioGroup.h"
#include "ui/sidepanel/TRechtsSchalter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <gtest/gtest.h>

TEST(SeitenpanelDaten, ValuesRoundTripThroughEveryValueKind)
{
    SeitenpanelTestForm f;
    QString text = QStringLiteral("Hallo");
    QByteArray ansi = Cp1252::fromUnicode(QStringLiteral("Müller"));
    bool box = true, radio = false, schalter = true;
    uint8_t drei = 0;
    int32_t wahl = 1, gruppe = 2;
    QString memo = QStringLiteral("Zeile 1\nZeile 2");
    QString auswahl = QStringLiteral("q");
    QString sortiert = QStringLiteral("b,a");
    QString markiert = QStringLiteral("\"A(x)\",\"B\",\"C(x)\"");
    QString rechts = QStringLiteral("y,x");
    QString eintraege = QStringLiteral("\"eins;zwei\",\"drei;vier\"");
    TColor farbe = 0x0000FF;
    QString schrift = QStringLiteral("Arial;12;ub;255");
    f.deklaration = [&](TRechtsCtrlBasis& r) {
        r.AddStdEdit("Text", &text, {}, false, false, Mitte); // 1
        r.AddStdEdit("Ansi", TRechtsAnsiString(&ansi), {}, true, false, Mitte); // 2
        r.AddStdCheckbox("Box", &box, {}, false, Mitte, 0); // 3
        r.AddStdCheckbox3("Drei", &drei, {}, false, Mitte); // 4
        r.AddStdRadioButton("Radio", &radio, {}, Mitte); // 5
        r.AddStdSwitch("Schalter", &schalter, {}, Mitte, false); // 6
        r.AddStdComboauswahl("Wahl", "a,b,c", &wahl, {}, Mitte); // 7
        r.AddStdRadiogroup("Gruppe", &gruppe, {}, "x,y,z", 1, eRechtsCtrlStd, Mitte); // 8
        r.AddStdMemo(&memo, "", {}, 2, Mitte); // 9
        r.AddStdListBox("p,q,r", &auswahl, {}, 1, Mitte); // 10
        r.AddStdListboxHochrunter("Sortiert", &sortiert, {}); // 11
        r.AddStdChecklistboxHochrunter("Markiert", &markiert, {}); // 12
        r.AddLogSpalteneinstellung("x,y,z", &rechts, false, {}, {}, {}); // 13, 14
        r.AddStdControlList(&eintraege, 3, {}, Unten); // 15
        r.AddStdFarbfeld("Farbe", &farbe, {}, Mitte); // 16
        r.AddStdSchriftfeld("Schrift", &schrift, true, {}, Mitte); // 17
    };
    f.Bauen();
    TRechtsCtrlBasis& r = *f.rc;

    // Into the controls.
    EXPECT_EQ(Finde<QLineEdit>(r, 1)->text(), QStringLiteral("Hallo"));
    EXPECT_EQ(Finde<QLineEdit>(r, 2)->text(), QStringLiteral("Müller"));
    EXPECT_TRUE(Finde<QCheckBox>(r, 3)->isChecked());
    EXPECT_EQ(Finde<QCheckBox>(r, 4)->checkState(), Qt::PartiallyChecked); // byte 0 is grey
    EXPECT_FALSE(Finde<QRadioButton>(r, 5)->isChecked());
    EXPECT_TRUE(Finde<TRechtsSchalter>(r, 6)->isChecked());
    EXPECT_EQ(Finde<QComboBox>(r, 7)->currentText(), QStringLiteral("b"));
    EXPECT_EQ(Finde<TRechtsRadioGroup>(r, 8)->ItemIndex(), 2);
    EXPECT_EQ(Finde<QPlainTextEdit>(r, 9)->toPlainText(), memo);
    EXPECT_EQ(Finde<QListWidget>(r, 10)->currentItem()->text(), QStringLiteral("q"));
    EXPECT_EQ(Finde<QListWidget>(r, 11)->item(0)->text(), QStringLiteral("b"));
    auto* lc = Finde<TpzCheckListBox>(r, 12);
    ASSERT_EQ(lc->count(), 3);
    EXPECT_EQ(lc->item(0)->text(), QStringLiteral("A"));
    EXPECT_TRUE(lc->Checked(0));
    EXPECT_FALSE(lc->Checked(1));
    EXPECT_TRUE(lc->Checked(2));
    EXPECT_EQ(r.tsControllists[2], (QStringList { "eins;zwei", "drei;vier" }));
    EXPECT_EQ(Finde<QFrame>(r, 16)->property("farbe").toInt(), 0xFF);
    QLabel* muster = nullptr;
    for (QWidget* w : r.WidgetsVon(17))
        if (w->property("text").toString() == u"Beispieltext")
            muster = qobject_cast<QLabel*>(w);
    ASSERT_NE(muster, nullptr);
    EXPECT_TRUE(muster->font().bold());
    EXPECT_TRUE(muster->font().underline());
    EXPECT_FALSE(muster->font().italic());
    EXPECT_EQ(muster->font().pointSize(), 12);

    // What the user sets goes back into the variables.
    Finde<QLineEdit>(r, 1)->setText(QStringLiteral("Neu"));
    Finde<QLineEdit>(r, 2)->setText(QStringLiteral("Größe"));
    Finde<QCheckBox>(r, 3)->setChecked(false);
    Finde<QCheckBox>(r, 4)->setCheckState(Qt::Unchecked);
    Finde<QRadioButton>(r, 5)->setChecked(true);
    Finde<TRechtsSchalter>(r, 6)->setChecked(false);
    Finde<QComboBox>(r, 7)->setCurrentIndex(2);
    Finde<TRechtsRadioGroup>(r, 8)->SetItemIndex(0);
    Finde<QPlainTextEdit>(r, 9)->setPlainText(QStringLiteral("anders"));
    Finde<QListWidget>(r, 10)->setCurrentRow(2);
    lc->SetState(1, Qt::Checked);
    lc->SetState(0, Qt::Unchecked);
    Finde<QListWidget>(r, 11)->addItem(QStringLiteral("c"));
    r.DatenAusForm();
    EXPECT_EQ(text, QStringLiteral("Neu"));
    EXPECT_EQ(ansi, Cp1252::fromUnicode(QStringLiteral("Größe")));
    EXPECT_FALSE(box);
    EXPECT_EQ(drei, 2); // unchecked is 2
    EXPECT_TRUE(radio);
    EXPECT_FALSE(schalter);
    EXPECT_EQ(wahl, 2);
    EXPECT_EQ(gruppe, 0);
    EXPECT_EQ(memo, QStringLiteral("anders"));
    EXPECT_EQ(auswahl, QStringLiteral("r"));
    EXPECT_EQ(sortiert, QStringLiteral("b,a,c"));
    EXPECT_EQ(markiert, QStringLiteral("\"A\",\"B(x)\",\"C(x)\""));
    EXPECT_EQ(rechts, QStringLiteral("y,x"));
    EXPECT_EQ(schrift, QStringLiteral("Arial;12;bu;255")); // styles in the order i, b, u
    Finde<QCheckBox>(r, 4)->setCheckState(Qt::PartiallyChecked);
    r.DatenAusForm();
    EXPECT_EQ(drei, 0);

    // One variable: only its element is shown anew.
    text = QStringLiteral("nur dies");
    box = true;
    r.UpdateElement(&text);
    EXPECT_EQ(Finde<QLineEdit>(r, 1)->text(), QStringLiteral("nur dies"));
    EXPECT_FALSE(Finde<QCheckBox>(r, 3)->isChecked());
    SeitenpanelTestForm::Aufraeumen();
}

TEST(SeitenpanelDaten, ShortStringsKeepNoMoreThanTheirCapacity)
{
    SeitenpanelTestForm f;
    QString kurz, standard, memo;
    f.deklaration = [&](TRechtsCtrlBasis& r) {
        r.AddStdEdit("kurz", TRechtsShortString { &kurz, 10 }, {}, true, false, Mitte);
        r.AddStdEdit("standard", TRechtsShortString { &standard }, {}, true, false, Mitte);
        r.AddStdMemo(TRechtsShortString { &memo, 20 }, "", {}, 0, Mitte);
    };
    f.Bauen();
    TRechtsCtrlBasis& r = *f.rc;
    const QString lang(300, u'x');
    Finde<QLineEdit>(r, 1)->setText(lang);
    Finde<QLineEdit>(r, 2)->setText(lang);
    Finde<QPlainTextEdit>(r, 3)->setPlainText(lang);
    r.DatenAusForm();
    EXPECT_EQ(kurz, QString(10, u'x'));
    EXPECT_EQ(standard.size(), 255);
    EXPECT_EQ(memo.size(), 20);
    SeitenpanelTestForm::Aufraeumen();
}

TEST(SeitenpanelDaten, CheckListKeepsTheFlagsOfHiddenItems)
{
    SeitenpanelTestForm f;
    QString flags;
    QString nurText = QStringLiteral("01");
    f.deklaration = [&](TRechtsCtrlBasis& r) {
        r.AddStdCheckListBox("", &flags, {}, 1, Mitte);
        const int id = r.GetLastID();
        r.AddStdCheckListBoxItem(id, "A", true, true, true);
        r.AddStdCheckListBoxItem(id, "B", false, false, true);
        r.AddStdCheckListBoxItem(id, "C", true, true, false);
        // Items given only in the declaration text: no item flags at all.
        r.AddStdCheckListBox("\"X\",\"Y\",\"Z\"", &nurText, {}, 2, Mitte);
    };
    f.Bauen();
    TRechtsCtrlBasis& r = *f.rc;
    auto* cl = Finde<TpzCheckListBox>(r, 1);
    ASSERT_EQ(cl->count(), 2);
    EXPECT_TRUE(cl->Checked(0));
    EXPECT_FALSE(cl->Checked(1));
    EXPECT_FALSE(cl->ItemEnabled(1));
    cl->SetState(0, Qt::Unchecked);
    r.DatenAusForm();
    EXPECT_EQ(flags, QStringLiteral("001")); // the hidden third keeps its 1

    auto* ohne = Finde<TpzCheckListBox>(r, 2);
    ASSERT_EQ(ohne->count(), 3);
    EXPECT_TRUE(ohne->Checked(1));
    EXPECT_FALSE(ohne->Checked(2)); // the variable is shorter than the items
    ohne->SetState(2, Qt::Checked);
    r.DatenAusForm();
    EXPECT_EQ(nurText, QStringLiteral("011"));
    // Item operations extend the flag strings instead of writing past their end.
    r.EnableChecklistboxElement(&nurText, "Z", false);
    EXPECT_EQ(r.arr[2].itemenabled, QStringLiteral("110"));
    r.VisibleChecklistboxElement(&nurText, "X", false, true);
    EXPECT_EQ(r.arr[2].itemvisible, QStringLiteral("011"));
    EXPECT_EQ(ohne->count(), 2);
    EXPECT_FALSE(ohne->ItemEnabled(1));
    SeitenpanelTestForm::Aufraeumen();
}

TEST(SeitenpanelDaten, EditGridsFillTheirColumnTriplesWithoutDividingByZero)
{
    struct Fall
    {
        int triple;
        QStringList captions;
        int zeilen;
    };
    const Fall faelle[] = {
        { 2, { "a", "b", "c", "d" }, 2 }, { 2, { "a", "b", "c", "d", "e" }, 3 }, // a partial last row
        { 3, { "a" }, 1 }, // fewer captions than triples
        { 2, {}, 0 }, // no captions, no rows
        { 0, { "a", "b" }, 2 }, // "0" still gives one triple
    };
    for (const Fall& c : faelle) {
        SeitenpanelTestForm f;
        f.deklaration = [&](TRechtsCtrlBasis& r) {
            r.AddStdEditgrid({}, c.triple, Mitte);
            const int id = r.GetLastID();
            for (int k = 0; k < c.captions.size(); ++k)
                r.AddStdEditgridItem(id, c.captions[k], k == 1 ? QString() : c.captions[k].toUpper());
        };
        f.Bauen();
        TRechtsCtrlBasis& r = *f.rc;
        auto* t = Finde<QTableWidget>(r, 1);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->rowCount(), c.zeilen) << c.captions.size();
        for (int p = 0; p < c.captions.size(); ++p) {
            const int spalte = (p / c.zeilen) * 3;
            ASSERT_LT(spalte + 1, t->columnCount());
            EXPECT_EQ(t->item(p % c.zeilen, spalte)->text(), c.captions[p]);
            EXPECT_EQ(t->item(p % c.zeilen, spalte + 1)->text(),
                p == 1 ? QStringLiteral("-") : c.captions[p].toUpper());
        }
        if (c.captions.size() >= 2) {
            const int zeile = 0, spalte = (0 / c.zeilen) * 3 + 1;
            t->item(zeile, spalte)->setText(QStringLiteral("neu"));
        }
        r.DatenAusForm();
        QString w = QStringLiteral("unberuehrt");
        if (!c.captions.isEmpty()) {
            r.GetStdEditgridItem(1, c.captions[0], w);
            EXPECT_EQ(w, c.captions.size() >= 2 ? QStringLiteral("neu") : c.captions[0].toUpper());
        }
        if (c.captions.size() >= 2) {
            r.GetStdEditgridItem(1, c.captions[1], w);
            EXPECT_EQ(w, QString()); // "-" goes back as empty
        }
        SeitenpanelTestForm::Aufraeumen();
    }
}
