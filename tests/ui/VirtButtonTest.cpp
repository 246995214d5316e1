// The glyph button: the glyph when the symbol font is there, else the picture in the shade that
// reads on the button's background.
#include "ui/ToLayoutBasis.h"
#include "ui/TpzPaintPanel.h"
#include "ui/TpzVirtButton.h"

#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

using namespace TColors;

TEST(TpzVirtButton, PictureNameTable)
{
    struct Case
    {
        const char* imgname;
        const char* iname;
        bool dunkel;
        bool weiss;
        const char* erwartet;
    };
    const Case cases[] = {
        { "pfeil_nav_links_dgrau", "pfeil_nav_links", false, false, "pfeil_nav_links_dgrau" },
        { "pfeil_nav_links_dgrau", "pfeil_nav_links", true, true, "pfeil_nav_links_weiss" },
        { "pfeil_nav_links_dgrau", "pfeil_nav_links", true, false, "pfeil_nav_links_weiss" }, // night scheme
        { "Zahnrad_mittelgrau", "Zahnrad", false, false, "Zahnrad_mittelgrau" },
        { "Zahnrad_mittelgrau", "Zahnrad", true, true, "Zahnrad_weiss" },
        { "Zahnrad_hellgrau", "Zahnrad", false, false, "Zahnrad_hellgrau" },
        { "Zahnrad_hellgrau", "Zahnrad", true, true, "Zahnrad_mittelgrau" },
        { "sonstwas", "sonst", false, false, "sonst_schwarz" },
        { "sonstwas", "sonst", true, true, "sonst_weiss" },
        { "sonstwas", "sonst", true, false, "sonst_schwarz" }, // night scheme alone: the font decides
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.imgname) + (c.dunkel ? " dark" : " light") + (c.weiss ? " white" : ""));
        EXPECT_EQ(TpzVirtButton::AnzeigeBildname(
                      QString::fromLatin1(c.imgname), QString::fromLatin1(c.iname), c.dunkel, c.weiss),
            QString::fromLatin1(c.erwartet));
    }
}

TEST(TpzVirtButton, GlyphWithSymbolFontPictureWithout)
{
    for (bool mitSchrift : { true, false }) {
        SCOPED_TRACE(mitSchrift ? "font installed" : "no font");
        TpzPaintPanel host;
        host.resize(100, 100);
        TpzVirtButton b(&host);
        b.SchriftVorhanden
            = [mitSchrift](const QString& s) { return mitSchrift && s == TpzVirtButton::SchriftAssets(); };
        b.resize(30, 30);
        b.SetImageName(QStringLiteral("pfeil_nav_links_dgrau"), 2.0);
        EXPECT_EQ(b.iname, QStringLiteral("pfeil_nav_links"));
        EXPECT_EQ(b.cAssets, char16_t(0xE00E));
        ASSERT_NE(b.lbl, nullptr);
        if (mitSchrift) {
            EXPECT_EQ(b.vimg, nullptr); // no picture is made when the glyph serves
            EXPECT_FALSE(b.lbl->isHidden());
            EXPECT_EQ(b.lbl->text(), QString(QChar(0xE00E)));
            EXPECT_EQ(b.lbl->font().family(), TpzVirtButton::SchriftAssets());
            continue;
        }
        ASSERT_NE(b.vimg, nullptr);
        EXPECT_TRUE(b.lbl->isHidden());
        EXPECT_FALSE(b.vimg->isHidden());
        EXPECT_EQ(b.AngezeigtesBild(), QStringLiteral("pfeil_nav_links_dgrau"));
        EXPECT_EQ(b.vimg->pixmap().size(), QSize(18, 18)); // 9 × 12 doubled, kept square by the icon
        ToLayoutBasis::SetzeSchriftFarbe(&b, clWhite);
        b.AktualisiereAnzeige();
        EXPECT_EQ(b.AngezeigtesBild(), QStringLiteral("pfeil_nav_links_weiss"));
    }
}

TEST(TpzVirtButton, GearNeverUsesGlyphAndSymbolFontFallsBack)
{
    TpzVirtButton b;
    b.SchriftVorhanden = [](const QString&) { return true; };
    b.resize(30, 30);
    ToLayoutBasis::SetzeSchriftFarbe(&b, clWhite);
    b.SetImageName(QStringLiteral("Zahnrad_hellgrau"), 1.0);
    EXPECT_EQ(b.cAssets, char16_t(0));
    ASSERT_NE(b.vimg, nullptr);
    EXPECT_FALSE(b.vimg->isHidden());
    EXPECT_EQ(b.AngezeigtesBild(), QStringLiteral("Zahnrad_mittelgrau"));
    EXPECT_FALSE(b.vimg->pixmap().isNull());

    // Only the second symbol font: the caption's second glyph shows.
    TpzVirtButton c;
    c.SchriftVorhanden = [](const QString& s) { return s == TpzVirtButton::SchriftSymbol(); };
    c.SetCaption(0xE10A, 0x2715);
    EXPECT_TRUE(c.imgname.isEmpty());
    EXPECT_FALSE(c.lbl->isHidden());
    EXPECT_EQ(c.lbl->text(), QString(QChar(0x2715)));
    EXPECT_EQ(c.lbl->font().family(), TpzVirtButton::SchriftSymbol());
}

TEST(TpzVirtButton, ClickReachesHandlerFromPictureAndTakesParentPattern)
{
    TpzPaintPanel host;
    host.SetMusterPrim(ePaintPSeiten);
    host.ListItemAktivFarbNr = eFarbNrQSL;
    host.resize(100, 100);
    TpzVirtButton b(&host);
    b.SchriftVorhanden = [](const QString&) { return false; };
    b.resize(30, 30);
    int klicks = 0;
    b.SetOnClick([&](QObject* s) {
        EXPECT_EQ(s, &b);
        ++klicks;
    });
    b.SetImageName(QStringLiteral("schliessen-x_dgrau"), 1.0);
    EXPECT_EQ(b.vimg->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(b.vimg, Qt::LeftButton, {}, QPoint(15, 15));
    EXPECT_EQ(klicks, 1);
    b.SetOnClick({});
    QTest::mouseClick(b.vimg, Qt::LeftButton, {}, QPoint(15, 15));
    EXPECT_EQ(klicks, 1);
    EXPECT_EQ(b.vimg->cursor().shape(), Qt::ArrowCursor);

    (void)b.grab(); // paints: takes over the parent's pattern and active colour
    EXPECT_EQ(b.Muster(), ePaintPSeiten);
    EXPECT_EQ(b.ListItemAktivFarbNr, eFarbNrQSL);
}
