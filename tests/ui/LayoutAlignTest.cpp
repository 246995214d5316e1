// Edge alignment of child controls and the gradient panel the styling builds its bands from.
#include "ui/TpzAlign.h"
#include "ui/TpzGradient.h"
#include "ui/TpzPanel.h"

#include <QWidget>
#include <gtest/gtest.h>

TEST(LayoutAlign, EdgesThenClient)
{
    QWidget parent;
    parent.resize(300, 200);
    auto* oben1 = new QWidget(&parent);
    oben1->resize(10, 20);
    auto* oben2 = new QWidget(&parent);
    oben2->resize(10, 30);
    auto* unten = new QWidget(&parent);
    unten->resize(10, 40);
    auto* links = new QWidget(&parent);
    links->resize(50, 10);
    auto* rest = new QWidget(&parent);
    auto* frei = new QWidget(&parent);
    frei->setGeometry(7, 8, 9, 10);
    TpzAlign::SetAlign(oben1, alTop);
    TpzAlign::SetAlign(oben2, alTop);
    TpzAlign::SetAlign(unten, alBottom);
    TpzAlign::SetAlign(links, alLeft);
    TpzAlign::SetAlign(rest, alClient);

    EXPECT_EQ(oben1->geometry(), QRect(0, 0, 300, 20));
    EXPECT_EQ(oben2->geometry(), QRect(0, 20, 300, 30));
    EXPECT_EQ(unten->geometry(), QRect(0, 160, 300, 40));
    EXPECT_EQ(links->geometry(), QRect(0, 50, 50, 110));
    EXPECT_EQ(rest->geometry(), QRect(50, 50, 250, 110));
    EXPECT_EQ(frei->geometry(), QRect(7, 8, 9, 10));

    // A control moved far down joins its edge's stack last; a hidden one takes no room.
    oben1->move(0, 1000);
    TpzAlign::Ausrichten(&parent);
    EXPECT_EQ(oben2->y(), 0);
    EXPECT_EQ(oben1->y(), 30);
    oben2->setVisible(false);
    EXPECT_EQ(oben1->y(), 0);
    EXPECT_EQ(rest->geometry(), QRect(50, 20, 250, 140));

    // The parent's new size reaches its aligned children (a hidden window gets its resize event
    // when it is shown).
    parent.resize(400, 300);
    parent.show();
    EXPECT_EQ(unten->geometry(), QRect(0, 260, 400, 40));
    EXPECT_EQ(rest->geometry(), QRect(50, 20, 350, 240));
}

TEST(LayoutAlign, PanelBorderWidthIsKeptFree)
{
    TpzPanel panel;
    panel.resize(100, 80);
    panel.BorderWidth = 3;
    auto* kind = new QWidget(&panel);
    TpzAlign::SetAlign(kind, alClient);
    EXPECT_EQ(kind->geometry(), QRect(3, 3, 94, 74));
}

TEST(LayoutGradient, FlatBandAndVerticalRun)
{
    TpzGradient g;
    g.resize(20, 26);
    g.SetStyle(TGradientStyle::gsVertical);
    g.SetStartColor(0x00336699);
    g.SetEndColor(0x00336699);
    QImage b = g.Bild();
    ASSERT_EQ(b.size(), QSize(20, 26));
    for (int y : { 0, 13, 25 })
        EXPECT_EQ(b.pixelColor(10, y), QColor(0x99, 0x66, 0x33)) << y;

    g.SetStartColor(0x00FFFFFF);
    g.SetEndColor(0x00000000);
    b = g.Bild();
    EXPECT_GT(b.pixelColor(10, 0).red(), b.pixelColor(10, 25).red());
}
