// Line control, mouse panel, splitter hover tracking, gradient box, the edit state of forms and
// panels, and the dialog styling of the typed fields.
#include "ui/TSAPLinie.h"
#include "ui/TSRGradientBox.h"
#include "ui/ToLayout.h"
#include "ui/TpzBitBtn.h"
#include "ui/TpzDatum.h"
#include "ui/TpzEdit.h"
#include "ui/TpzForm.h"
#include "ui/TpzMousePanel.h"
#include "ui/TpzPanel.h"
#include "ui/TpzSplitter.h"

#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QTimer>
#include <gtest/gtest.h>

// The line takes its colour in Update() from the panel it sits on: white gives 0xC0C0C0, the light
// grey gives the default constant. The geometry part covers a line between label and field, and
// one with a field only.
TEST(TSAPLinie, ColourAndBounds)
{
    TpzPanel weiss;
    weiss.SetColor(0xFFFFFF);
    TpzPanel grau;
    grau.SetColor(0xF0F0F0);
    TSAPLinie a(&weiss);
    a.Update();
    EXPECT_EQ(a.PenColor(), TColor(0xC0C0C0));
    TSAPLinie b(&grau);
    b.Update();
    EXPECT_EQ(b.PenColor(), TSAPLinie::kLinienFarbe);

    struct Fall
    {
        int labelHoehe;
        int labelTop; // after the update
    };
    // Field at top 50, height 23: a taller label starts above by half the difference
    // (truncated towards zero), a shorter one is centred.
    const Fall faelle[] = { { 30, 47 }, { 15, 54 }, { 23, 50 }, { 24, 50 } };
    // Worked through: height 30 gives (30 − 23) / 2 = 3, top 47. Height 15 gives (23 − 15) / 2 =
    // 4, top 54. Height 24 gives 1 / 2 = 0, so the top stays 50.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.labelHoehe);
        QWidget form;
        QLabel label(&form);
        label.setGeometry(10, 0, 60, f.labelHoehe);
        QWidget feld(&form);
        feld.setGeometry(100, 50, 80, 23);
        TSAPLinie linie(&form);
        // Setting the owners is enough to move the label and place the line; no Update() call
        // follows. The label starts at y = 0, so its checked top can only come from the line.
        linie.SetOwnerLeft(&label);
        linie.SetOwnerRight(&feld);
        EXPECT_EQ(label.y(), f.labelTop);
        // The line starts at the label's left edge and ends 6 pixels before the field, which makes
        // it 84 wide. Its y is the field's last pixel row, 50 + 23 − 1 = 72.
        EXPECT_EQ(linie.geometry(), QRect(10, 72, 100 - 10 - 6, 1));
    }
    QWidget form;
    QWidget feld(&form);
    feld.setGeometry(100, 50, 80, 23);
    TSAPLinie rechts(&form);
    rechts.SetOwnerRight(&feld);
    // Without a label the line starts 10 pixels left of the field and ends with the field's right
    // edge: 90 + 90 = 100 + 80.
    EXPECT_EQ(rechts.geometry(), QRect(90, 72, 90, 1));
}

TEST(TpzMousePanel, DisabledPanelFiresNothing)
{
    TpzMousePanel p;
    int rein = 0, raus = 0;
    p.fMouseEnter = [&](TpzMousePanel*) { ++rein; };
    p.fMouseLeave = [&](TpzMousePanel*) { ++raus; };
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&p, &enter);
    QApplication::sendEvent(&p, &leave);
    EXPECT_EQ(rein, 1);
    EXPECT_EQ(raus, 1);
    // The counters are not reset, so they must still read 1 after the same two events are sent
    // again.
    p.setEnabled(false);
    QApplication::sendEvent(&p, &enter);
    QApplication::sendEvent(&p, &leave);
    EXPECT_EQ(rein, 1);
    EXPECT_EQ(raus, 1);
}

TEST(TpzSplitter, HoverTracking)
{
    QWidget form;
    form.resize(300, 200);
    TpzSplitter s(&form);
    s.setGeometry(0, 0, 300, 200);
    s.addWidget(new QWidget);
    // Two widgets are needed for a usable handle: handle(1) lies between them, while QSplitter
    // keeps handle 0 hidden.
    s.addWidget(new QWidget);
    form.show();
    EXPECT_FALSE(s.HatMuster());
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(s.handle(1), &enter);
    EXPECT_EQ(s.Timer(), nullptr); // tracking off: no timer

    s.MitMuster(true);
    QApplication::sendEvent(s.handle(1), &enter);
    // The timer is created by the first enter with tracking on. The ASSERT protects the calls
    // through the pointer below.
    ASSERT_NE(s.Timer(), nullptr);
    EXPECT_EQ(s.Timer()->interval(), 50);
    EXPECT_TRUE(s.Timer()->isActive());
    QSplitterHandle* h = s.handle(1);
    // The replaced cursor source puts the pointer at a chosen spot, here inside the handle,
    // whatever the real mouse does.
    s.CursorPos = [h] { return h->mapToGlobal(QPoint(0, 1)); };
    // Called directly, so the test need not wait for the 50 ms timer.
    s.Tick();
    EXPECT_TRUE(s.Aktiv);
    EXPECT_TRUE(s.Timer()->isActive());
    s.CursorPos = [h] { return h->mapToGlobal(QPoint(h->width() + 5, 1)); };
    s.Tick(); // the first tick outside stops it
    EXPECT_FALSE(s.Aktiv);
    EXPECT_FALSE(s.Timer()->isActive());
    QTimer* t = s.Timer();
    QApplication::sendEvent(s.handle(1), &enter);
    // Entering again restarts the stopped timer instead of creating a second one.
    EXPECT_EQ(s.Timer(), t); // the same timer again
    EXPECT_TRUE(t->isActive());
    s.MitMuster(false);
    EXPECT_FALSE(s.HatMuster());
}

TEST(TSRGradientBox, Defaults)
{
    TSRGradientBox g;
    EXPECT_EQ(g.size(), QSize(100, 80));
    // TColor keeps blue in the high byte, so 0xFF0000 is pure blue.
    EXPECT_EQ(g.StartColor(), TColor(0xFF0000));
    EXPECT_EQ(g.Style(), gsVertical);
    // A width of 11 is not taken and reads back as 1, whereas 4 below is stored as given.
    g.SetStepWidth(11);
    EXPECT_EQ(g.StepWidth(), 1);
    g.SetStepWidth(4);
    EXPECT_EQ(g.StepWidth(), 4);
}

TEST(Bearbeitungszustand, AusFormAndInForm)
{
    // Three nested panels with a button in each, and one button on the form itself. Switching off
    // a panel reaches its own buttons and those one panel further down; switching off the form
    // reaches all four.
    TpzForm f;
    TpzPanel panel(&f);
    TpzPanel unter(&panel);
    TpzPanel tief(&unter);
    auto* direkt = new TpzBitBtn(&panel);
    auto* imUnter = new TpzBitBtn(&unter);
    auto* zuTief = new TpzBitBtn(&tief);
    auto* aufForm = new TpzBitBtn(&f);

    pzLayout().AusForm(&panel);
    EXPECT_TRUE(direkt->pzDeaktiviert());
    EXPECT_TRUE(imUnter->pzDeaktiviert());
    EXPECT_FALSE(zuTief->pzDeaktiviert()); // deeper than one level
    EXPECT_FALSE(aufForm->pzDeaktiviert());
    pzLayout().InForm(&panel);
    EXPECT_FALSE(direkt->pzDeaktiviert());

    pzLayout().AusForm(&f);
    for (TpzBitBtn* b : { direkt, imUnter, zuTief, aufForm })
        EXPECT_TRUE(b->pzDeaktiviert());
    auto* feld = new TpzEdit(&f);
    f.show();
    // The form is shown and active before InForm is asked to move the focus to the field.
    QApplication::setActiveWindow(&f);
    pzLayout().InForm(&f, feld);
    for (TpzBitBtn* b : { direkt, imUnter, zuTief, aufForm })
        EXPECT_FALSE(b->pzDeaktiviert());
    EXPECT_EQ(f.focusWidget(), feld);
    feld->hide();
    pzLayout().InForm(&f, feld); // cannot take the focus: unchanged
}

TEST(Bearbeitungszustand, FormStylingReachesTypedFields)
{
    TpzForm f;
    auto* e = new TpzEdit(&f);
    e->setObjectName(QStringLiteral("eName"));
    auto* d = new TpzDatum(&f);
    // This handler is set before the styling runs, so FormDk4 meets an OnExit that is already
    // filled. The first edit has none and receives both handlers from the styling.
    int eigenerExit = 0;
    auto* g = new TpzEdit(&f);
    g->OnExit = [&](QObject*) { ++eigenerExit; };
    pzLayout().FormDk4(&f, true, false, true, nullptr);
    EXPECT_TRUE(bool(e->OnEnter));
    EXPECT_TRUE(bool(e->OnExit));
    g->OnExit(g);
    EXPECT_EQ(eigenerExit, 1); // the form's own handler stays
    EXPECT_FALSE(d->btn->ImageNormal().isNull()); // the calendar picture of its kind
}
