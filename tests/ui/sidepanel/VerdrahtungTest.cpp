// How the side panel's parts work together: the layout pass fitting row and check panels, the look
// of internal links and measuring wrapped text.
#include "SeitenpanelTestForm.h"

#include "base/ToSetups.h"
#include "ui/TpzCheckListBox.h"
#include "ui/sidepanel/TGridCheckPanel.h"
#include "ui/sidepanel/TGridZeilePanel.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {
QString LangerText(int breite)
{
    const QFontMetrics fm(QApplication::font());
    QString s;
    while (fm.horizontalAdvance(s) < breite)
        s += QStringLiteral("Wort ");
    return s.trimmed();
}

// Sets a fixed height without the panels' own resize handlers seeing it.
void Stauche(TRechtsCtrlBasis& r, QWidget* w)
{
    r.MinLayout = true;
    w->setFixedHeight(3);
    r.MinLayout = false;
}

struct NachtSchema
{
    ToSetupLayout alt = *ToSetups.getLayout();
    explicit NachtSchema(enumFarbschema f)
    {
        ToSetupLayout l = alt;
        l.setFarbschemaIntern(f);
        ToSetups.setLayout(l);
    }
    ~NachtSchema() { ToSetups.setLayout(alt); }
};
} // namespace

TEST(SeitenpanelVerdrahtung, TheLayoutPassFitsRowAndCheckPanelsToTheirWrappedCaptions)
{
    SeitenpanelTestForm f;
    QString text = QStringLiteral("x");
    bool b = false;
    QString werte = QStringLiteral("11");
    const QString lang = LangerText(1500);
    int zeile = -1, check = -1, liste = -1;
    f.deklaration = [&](TRechtsCtrlBasis& r) {
        r.AddStdEdit(lang, &text, {}, false, false, Mitte);
        zeile = r.GetLastID();
        r.AddStdRadioButton(lang, &b, {}, Mitte);
        check = r.GetLastID();
        r.AddStdCheckListBox("\"kurz\",\"" + lang + "\"", &werte, {}, 1, Mitte);
        liste = r.GetLastID();
    };
    f.Bauen();
    TRechtsCtrlBasis& r = *f.rc;
    auto* p = Finde<TGridZeilePanel>(r, zeile);
    auto* c = Finde<TGridCheckPanel>(r, check);
    ASSERT_TRUE(p && c);
    Stauche(r, p);
    Stauche(r, c);
    ASSERT_EQ(p->height(), 3);
    ASSERT_EQ(c->height(), 3);

    r.Layout(0, nullptr);
    // The caption wraps, so both panels are at least two lines high.
    const int zwei = 2 * QFontMetrics(QApplication::font()).height();
    EXPECT_GE(p->height(), zwei);
    EXPECT_GE(c->height(), zwei);
    // What the pass left is what the panels' own handlers give.
    const int hp = p->height(), hc = c->height();
    r.GridZeilePanelOnResize(p);
    r.GridCheckPanelOnResize(c);
    EXPECT_EQ(p->height(), hp);
    EXPECT_EQ(c->height(), hc);

    // Each check-list item is as high as its text wraps at the list's text width, plus the gap.
    auto* cl = Finde<TpzCheckListBox>(r, liste);
    ASSERT_NE(cl, nullptr);
    ASSERT_EQ(cl->count(), 2);
    const int s15 = f.Wert2ScreenX(15, false, eFontFaktorUndef);
    const int breite = cl->viewport()->width() - f.Wert2ScreenX(45, false, eFontFaktorUndef);
    for (int k = 0; k < 2; ++k) {
        const int erwartet = QFontMetrics(cl->font())
                                 .boundingRect(QRect(0, 0, std::max(1, breite), 100000), Qt::TextWordWrap,
                                     cl->item(k)->text())
                                 .height();
        EXPECT_EQ(r.ChecklistGridMeasureItem(cl, k), erwartet + s15) << k;
    }
    EXPECT_EQ(r.ChecklistGridMeasureItem(cl, 2), 0);
    EXPECT_EQ(r.ChecklistGridMeasureItem(nullptr, 0), 0);
    SeitenpanelTestForm::Aufraeumen();
}

TEST(SeitenpanelVerdrahtung, InternalLinksAreUnderlinedOnlyUnderTheMouseExceptInTheNightSchemes)
{
    struct Fall
    {
        enumFarbschema schema;
        QString zusatz;
        bool immer;
    };
    const enumFarbschema tag = ToSetups.getLayout()->FarbschemaIntern();
    ASSERT_NE(tag, eFarbschemaNachtDK7);
    for (const Fall& fall : { Fall { tag, QString(), false }, Fall { eFarbschemaNachtDK7, QString(), true },
             Fall { eFarbschemaNachtDK5, QStringLiteral("rechts"), true },
             Fall { eFarbschemaNachtDK7, QStringLiteral("Punkt"), false } }) {
        SCOPED_TRACE(int(fall.schema));
        SCOPED_TRACE(fall.zusatz.toStdString());
        NachtSchema schema(fall.schema);
        SeitenpanelTestForm f;
        f.deklaration = [&](TRechtsCtrlBasis& r) {
            r.AddStdInternLink(
                "mehr", [](QObject*) {}, fall.zusatz, Mitte);
        };
        f.Bauen();
        auto* link = Finde<QLabel>(*f.rc, 1);
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(link->font().underline(), fall.immer);
        QEvent rein(QEvent::Enter);
        QApplication::sendEvent(link, &rein);
        EXPECT_TRUE(link->font().underline());
        QEvent raus(QEvent::Leave);
        QApplication::sendEvent(link, &raus);
        EXPECT_EQ(link->font().underline(), fall.immer);
        SeitenpanelTestForm::Aufraeumen();
    }
}
