// The check list box: wrapped item heights with their cap, and toggling by a click on the text.
#include "ui/TpzCheckListBox.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

// Covers the list box from its plain rules to its behaviour on screen. The static height and state
// functions are checked first, on bare values without a widget. Real items are then measured in a
// shown box, and finally mouse events go to the viewport, where their effect is read back through
// the item states, the click and hot marks and the callback. Events are processed before positions
// are measured, because the clicks are aimed at item rectangles.
TEST(TpzCheckListBox, ItemHeightCapAndToggleRule)
{
    const struct
    {
        // Text height in, item height out: four pixels are added and the sum stops at 255. 251
        // gives exactly 255, while 252 would give 256 and is cut.
        int text, hoehe;
    } hoehen[] = { { 0, 4 }, { 15, 19 }, { 250, 254 }, { 251, 255 }, { 252, 255 }, { 300, 255 } };
    for (const auto& c : hoehen)
        EXPECT_EQ(TpzCheckListBox::ItemHoehe(c.text), c.hoehe) << c.text;

    const struct
    {
        // With grau the cycle runs Unchecked, PartiallyChecked, Checked and back; without it
        // Unchecked goes straight to Checked.
        Qt::CheckState von;
        bool grau;
        Qt::CheckState nach;
    } regeln[] = {
        { Qt::Unchecked, false, Qt::Checked },
        { Qt::Unchecked, true, Qt::PartiallyChecked },
        { Qt::Checked, false, Qt::Unchecked },
        { Qt::Checked, true, Qt::Unchecked },
        { Qt::PartiallyChecked, true, Qt::Checked },
    };
    for (const auto& r : regeln)
        EXPECT_EQ(TpzCheckListBox::NaechsterZustand(r.von, r.grau), r.nach) << r.von << r.grau;
}

TEST(TpzCheckListBox, WrappedItemsGrowAndStopAtTheCap)
{
    TpzCheckListBox box;
    box.resize(120, 400);
    box.show();
    box.AddItem(QStringLiteral("kurz"));
    box.AddItem(QStringLiteral("ein langer Text, der in einer schmalen Liste auf mehrere Zeilen umbricht"));
    box.AddItem(QString(QStringLiteral("Wort ")).repeated(200));
    QCoreApplication::processEvents();
    const int h0 = box.visualItemRect(box.item(0)).height();
    const int h1 = box.visualItemRect(box.item(1)).height();
    EXPECT_EQ(h0, QFontMetrics(box.font()).height() + 4);
    // Two wrapped lines would not be enough here: the margin of 4 counts once per item, so h1 has
    // to come from at least three lines.
    EXPECT_GT(h1, 2 * h0);
    EXPECT_EQ(box.visualItemRect(box.item(2)).height(), 255);
}

TEST(TpzCheckListBox, TextClickTogglesWithAndWithoutGrayed)
{
    for (bool grau : { false, true }) {
        SCOPED_TRACE(grau ? "grayed allowed" : "no grayed");
        TpzCheckListBox box;
        box.AllowGrayed = grau;
        box.resize(200, 200);
        box.show();
        box.AddItem(QStringLiteral("erster"), Qt::Checked);
        box.AddItem(QStringLiteral("zweiter"));
        auto* aus = box.AddItem(QStringLiteral("gesperrt"));
        aus->setFlags(aus->flags() & ~Qt::ItemIsEnabled);
        QCoreApplication::processEvents();
        std::vector<int> gemeldet;
        box.OnClickCheck = [&](int i) { gemeldet.push_back(i); };
        // Thirty pixels right of the row's centre, so the click lands clear of the check box at
        // the row's edge.
        const auto aufText
            = [&](int row) { return box.visualItemRect(box.item(row)).center() + QPoint(30, 0); };

        QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, aufText(0));
        EXPECT_EQ(box.State(0), Qt::Unchecked);
        EXPECT_EQ(box.ClickIndex, 0);
        QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, aufText(0));
        EXPECT_EQ(box.State(0), grau ? Qt::PartiallyChecked : Qt::Checked);
        QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, aufText(0));
        EXPECT_EQ(box.State(0), grau ? Qt::Checked : Qt::Unchecked);

        // The check box itself toggles too, but leaves the click mark where it was.
        QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, box.CheckBoxRect(1).center());
        EXPECT_EQ(box.State(1), grau ? Qt::PartiallyChecked : Qt::Checked);
        EXPECT_EQ(box.ClickIndex, 0);

        // A disabled item does not change.
        QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, aufText(2));
        EXPECT_EQ(box.State(2), Qt::Unchecked);
        // Three clicks on row 0 and one on row 1; the disabled row reported nothing.
        EXPECT_EQ(gemeldet, (std::vector<int> { 0, 0, 0, 1 }));

        QMouseEvent bewegung(QEvent::MouseMove, QPointF(aufText(1)),
            box.viewport()->mapToGlobal(QPointF(aufText(1))), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        // sendEvent delivers at once, so HotIndex can be read on the next line.
        QApplication::sendEvent(box.viewport(), &bewegung);
        EXPECT_EQ(box.HotIndex, 1);
        (void)box.grab();
    }
}
