// Colour maths of the colour service and of the theme and grid colour rules.
#include "base/BaseHooks.h"
#include "base/ToSetupLayout.h"
#include "base/ToSetups.h"
#include "ui/GridFarben.h"
#include "ui/ToGrafik.h"
#include "ui/ToGridFarbregeln.h"
#include "ui/ToLayoutThemen.h"
#include "ui/ToUiAnbindung.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <gtest/gtest.h>

using namespace TColors;

namespace {

// Colours are compared as text so that a failure shows readable digits. They appear in stored
// order, blue first: rgb(0x0C78C9) prints as 00C9780C.
std::string hex(TColor c)
{
    return QString::asprintf("%08X", uint32_t(c)).toStdString();
}

// #RRGGBB as written, into the stored 0x00BBGGRR order.
constexpr TColor rgb(uint32_t rrggbb)
{
    // Moves red from the top of the written number to the lowest byte: 0x0C78C9 has red 0x0C and
    // blue 0xC9, and is stored as 0x00C9780C.
    return RGB((rrggbb >> 16) & 0xFF, (rrggbb >> 8) & 0xFF, rrggbb & 0xFF);
}

} // namespace

// The percentage first becomes k, 255 * percent / 100 with the fraction cut off. A positive value
// adds the share (255 - c) / 255 * k to each channel c, a negative one takes away c / 255 * k, and
// each share is rounded.
TEST(ToGrafik, ColorProzentTowardsWhiteAndBlack)
{
    struct Case
    {
        TColor col;
        // Worked for 000080 at 90: k = 229.5, cut to 229. Red and green go from 0 to 229 = E5, and
        // blue gains 127 / 255 * 229 = 114, so 128 becomes 242 = F2.
        double prozent;
        TColor expected;
    } cases[] = {
        { clBlack, 30, rgb(0x4C4C4C) }, // k = 76
        { clBlack, 50, rgb(0x7F7F7F) }, // k = 127
        { clBlack, 100, clWhite }, { clWhite, 100, clWhite }, { clWhite, 50, clWhite },
        { clWhite, -100, clBlack }, { clWhite, -15, rgb(0xD9D9D9) }, // k = 38
        { clBlack, -50, clBlack },
        { rgb(0x000080), 90, rgb(0xE5E5F2) }, // the hover colour of the start highlight
        { rgb(0xF4F4F4), 30, rgb(0xF7F7F7) }, // input background → grid highlight
        { rgb(0xC0C0C0), 60, rgb(0xE6E6E6) }, { rgb(0x123456), 0, rgb(0x123456) },
        { TColor(0x02000000 | rgb(0x123456)), 0, rgb(0x123456) }, // palette marker does not reach the result
        { TColor(0x02000000 | rgb(0x000000)), 30, rgb(0x4C4C4C) },
        { rgb(0xFF0000), -50, rgb(0x800000) }, // 255 + round(-255/255·127) = 128
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(hex(c.col) + " " + std::to_string(c.prozent));
        EXPECT_EQ(hex(grafik().GetColorProzent_gc(c.col, c.prozent)), hex(c.expected));
        // Both variants must agree on each row, including those with the palette marker in the top
        // byte.
        EXPECT_EQ(hex(grafik().GetColorProzent_tc(c.col, c.prozent)), hex(c.expected));
    }
}

TEST(ToGrafik, SystemColoursResolveThroughThePalette)
{
    QPalette pal = QApplication::palette();
    // The palette belongs to the whole application, so a copy is kept and set again at the end of
    // the test.
    const QPalette alt = pal;
    // Three different channels, so a mix-up of red and blue on the way from the palette to the
    // stored order would show.
    pal.setColor(QPalette::Button, QColor(0x10, 0x20, 0x30));
    QApplication::setPalette(pal);
    EXPECT_EQ(hex(grafik().GetColorProzent_gc(clBtnFace, 0)), hex(RGB(0x10, 0x20, 0x30)));
    // The resolved button colour has the channel sum 16 + 32 + 48 = 96, which is dark and calls
    // for white. The system colour's own number must not be summed.
    EXPECT_EQ(hex(grafik().GetColorSchwarzWeiss_gc(clBtnFace)), hex(clWhite));
    EXPECT_EQ(hex(grafik().Mixcolor_gc(clBtnFace, clBtnFace, 0.3)), hex(RGB(0x10, 0x20, 0x30)));
    // The theme switch hands every colour back unchanged, system colours included.
    EXPECT_EQ(layoutThemen().ColorSwitch_gc(clBtnFace, "Grid", "Zelle"), clBtnFace);
    // The marker in the top byte has to survive, so the comparison is made on the raw value and
    // not on a resolved colour.
    EXPECT_EQ(layoutThemen().ColorSwitch_gc(TColor(0x02123456), 7), TColor(0x02123456));
    QApplication::setPalette(alt);
}

// The sum of the three channels decides: up to 382 the contrast is white, from 383 on it is black.
// That is the middle of the range, as white sums to 765.
TEST(ToGrafik, ContrastColour)
{
    struct Case
    {
        TColor col;
        // The always-white colours are matched on the full value. F29400 with a marker in the top
        // byte misses that match, so its sum of 390 decides and gives black. 53AE40 sums to 321
        // and would be white by the sum as well.
        TColor expected;
    } cases[] = {
        { rgb(0x0C78C9), clWhite }, // sum 333
        { rgb(0xBBBDBE), clBlack }, // sum 566
        { RGB(127, 127, 128), clWhite }, // sum 382
        { RGB(127, 128, 128), clBlack }, // sum 383
        { clBlack, clWhite }, { clWhite, clBlack },
        { rgb(0xF29400), clWhite }, // sum 390, but one of the four always-white colours
        { rgb(0x53AE40), clWhite }, { TColor(0x02000000 | rgb(0xF29400)), clBlack }, // compared as passed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(hex(c.col));
        EXPECT_EQ(hex(grafik().GetColorSchwarzWeiss_gc(c.col)), hex(c.expected));
    }
}

// Each channel is multiplied by the factor, rounded with halves to the even number and capped at
// 255. At exactly 0.5 certain colours take a fixed partner from a table instead of being halved.
TEST(ToGrafik, ChannelShading)
{
    struct Case
    {
        TColor col;
        double faktor;
        // Plain halving would turn EDD899 into 766C4C, but the table gives B48C20 with the marker
        // 02, even though the input had none. At 0.6 the channels are multiplied: 237 * 0.6 =
        // 142.2, which is 8E.
        TColor expected;
    } cases[] = {
        { rgb(0xEDD899), 0.5, TColor(0x02000000 | rgb(0xB48C20)) },
        { TColor(0x02000000 | rgb(0xB7CCE6)), 0.5, TColor(0x02000000 | rgb(0x3D72AD)) },
        { rgb(0xEDD899), 0.6, rgb(0x8E825C) }, // table only at exactly 0.5
        { RGB(200, 100, 51), 0.5, RGB(100, 50, 26) }, // 25.5 rounds to the even 26
        { RGB(201, 3, 0), 0.5, RGB(100, 2, 0) }, // 100.5 → 100, 1.5 → 2
        { RGB(200, 100, 0), 2.0, RGB(255, 200, 0) }, // capped at 255
        { TColor(0x02000000 | RGB(10, 20, 30)), 1.0, TColor(0x02000000 | RGB(10, 20, 30)) },
        { TColor(0x30000000 | RGB(10, 20, 30)), 1.0, TColor(RGB(10, 20, 30)) }, // only bits 24..27 kept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(hex(c.col));
        EXPECT_EQ(hex(grafik().GetSchatten_tc(c.col, c.faktor)), hex(c.expected));
    }
}

TEST(ToGrafik, HlsAnd32BitShading)
{
    // For greys the factor acts on the channel value itself: 255 * 0.93 = 237.15 gives ED, and 255
    // * 0.95 = 242.25 gives F2.
    EXPECT_EQ(hex(grafik().GetSchattenHSL(clWhite, 0.93)), hex(rgb(0xEDEDED)));
    EXPECT_EQ(hex(grafik().GetSchattenHSL(clWhite, 0.95)), hex(rgb(0xF2F2F2)));
    EXPECT_EQ(hex(grafik().GetSchattenHSL(clBlack, 1.05)), hex(clBlack));
    EXPECT_EQ(hex(grafik().GetSchattenHSL(rgb(0xFF0000), 1.0)), hex(rgb(0xFF0000)));
    // Pure red has lightness 0.5. Halved to 0.25 at full saturation, red becomes 127.5, rounded to
    // 128, and the other two channels stay 0.
    EXPECT_EQ(hex(grafik().GetSchattenHSL(rgb(0xFF0000), 0.5)), hex(rgb(0x800000)));
    // Lightness pushed past 1 gives white instead of a wrapped byte.
    EXPECT_EQ(hex(grafik().GetSchattenHSL(rgb(0xF0F0F0), 1.6)), hex(clWhite));

    EXPECT_EQ(grafik().GetSchatten32(0x80123456u, 1.0), 0x80123456u);
    // Alpha 7F is kept when darkening. The lowest byte is 33, and its half, 16.5, comes out as 16
    // = 10 hex.
    EXPECT_EQ(grafik().GetSchatten32(0x7F804021u, 0.5), 0x7F402010u);
    // Brightening turns alpha 0 into 255, while the colour, already at its limit, stays white.
    EXPECT_EQ(grafik().GetSchatten32(0x00FFFFFFu, 2.0), 0xFFFFFFFFu);
    EXPECT_EQ(grafik().GetSchatten32(0x00400000u, 2.0), 0xFF800000u); // lightness doubled, alpha 255
}

TEST(ToGrafik, MixingAndTowardsColour)
{
    // Half of the step from 0 to 255 is 127.5, which becomes 128 = 80 hex.
    EXPECT_EQ(hex(grafik().Mixcolor_gc(clBlack, clWhite, 0.5)), hex(rgb(0x808080)));
    // Mixcolor rounds the step, MixColorHSL the whole value: 1 + round(0.5) = 1, round(1.5) = 2.
    EXPECT_EQ(hex(grafik().Mixcolor_gc(RGB(1, 1, 1), RGB(2, 2, 2), 0.5)), hex(RGB(1, 1, 1)));
    EXPECT_EQ(hex(grafik().MixColorHSL(RGB(1, 1, 1), RGB(2, 2, 2), 0.5)), hex(RGB(2, 2, 2)));
    // The ends must be exact: 0.0 gives back the first colour and 1.0 the second. The channels
    // cover a rising, a falling and an unchanged value.
    EXPECT_EQ(hex(grafik().Mixcolor_gc(RGB(0, 255, 10), RGB(255, 0, 10), 0.0)), hex(RGB(0, 255, 10)));
    EXPECT_EQ(hex(grafik().Mixcolor_gc(RGB(0, 255, 10), RGB(255, 0, 10), 1.0)), hex(RGB(255, 0, 10)));

    EXPECT_EQ(hex(grafik().GetColor2C(clWhite, clBlack, 50)), hex(rgb(0x808080)));
    // A negative percentage is not the mirror of a positive one. 200 drops to 78 and 100 to 19,
    // both well below the half that a plain 50 % mix with black would leave.
    EXPECT_EQ(hex(grafik().GetColor2C(RGB(200, 100, 0), clBlack, -50)), hex(RGB(78, 19, 0)));
    EXPECT_EQ(hex(grafik().GetColor2C(RGB(10, 20, 30), clWhite, 0)), hex(RGB(10, 20, 30)));
}

TEST(ToGrafik, QuadConversions)
{
    // The marker in the top byte must not end up in rgbReserved, which is expected to be 0.
    const TRGBQUAD qd = grafik().Color2RGBQuad(TColor(0x02000000 | RGB(1, 2, 3)));
    EXPECT_EQ(qd.rgbRed, 1);
    EXPECT_EQ(qd.rgbGreen, 2);
    EXPECT_EQ(qd.rgbBlue, 3);
    EXPECT_EQ(qd.rgbReserved, 0);
    // The structure lists blue first, so 3, 2, 1 means red 1, green 2, blue 3. The reserved 99 is
    // dropped.
    EXPECT_EQ(grafik().RGBQuad2Color(TRGBQUAD { 3, 2, 1, 99 }), RGB(1, 2, 3));
    EXPECT_EQ(grafik().Color2AlphaColor(TColor(0x7F123456)), TColor(0x7F123456));
}

TEST(ToGrafik, VerticalGradientBands)
{
    QImage img(2, 10, QImage::Format_RGB32);
    // Red reads as 255 in the channel checked below, so a row that the gradient missed would fail
    // against the expected 25 or 254 and break the rising order.
    img.fill(Qt::red);
    {
        QPainter p(&img);
        grafik().ZeichneVerlauf(
            p, clBlack, clWhite, 0, 0, 2, 9, TGradientStyle::gsVertical, TGradientDirection::gdDownRight, 1);
    }
    // Row y shows the last of the 256 bands that starts on it; the last entry stays one step short.
    EXPECT_EQ(qRed(img.pixel(0, 0)), 25);
    EXPECT_EQ(qRed(img.pixel(1, 9)), 254);
    for (int y = 1; y < 10; ++y)
        EXPECT_GT(qRed(img.pixel(0, y)), qRed(img.pixel(0, y - 1)));
}

TEST(ToGrafik, BlurRadiusZeroIsRadiusOne)
{
    QImage img(3, 1, QImage::Format_RGB32);
    img.setPixel(0, 0, qRgb(0, 0, 0));
    img.setPixel(1, 0, qRgb(255, 255, 255));
    img.setPixel(2, 0, qRgb(0, 0, 0));
    grafik().BmpGBlur(img, 0);
    // Weights 1, 2, 1 over 4: 63.75 → 64 at the edges, 127.5 → 128 in the middle.
    EXPECT_EQ(qRed(img.pixel(0, 0)), 64);
    EXPECT_EQ(qRed(img.pixel(1, 0)), 128);
    EXPECT_EQ(qRed(img.pixel(2, 0)), 64);
}

// Plain white and black have rules of their own. Other colours go 30 % darker when dark, and 80 %
// lighter when light, or 70 % with pic.
TEST(ToLayoutThemen, AlternateRowColours)
{
    struct Case
    {
        TColor col;
        bool pic;
        // FFFFEF at 80 %: k = 204 and blue gains 16 / 255 * 204 = 12.8, so 239 + 13 = 252 = FC. At
        // 70 % k is 178, the gain is 11 and blue ends at FA.
        TColor expected;
    } cases[] = {
        { clWhite, false, rgb(0xEDEDED) }, { clWhite, true, rgb(0xF2F2F2) },
        { clBlack, false, rgb(0x4C4C4C) }, { clBlack, true, clBlack },
        { rgb(0x000080), false, rgb(0x00005A) }, // dark: 30 % darker
        { rgb(0x000080), true, rgb(0x00005A) },
        { rgb(0xFFFFEF), false, rgb(0xFFFFFC) }, // light: 80 % lighter
        { rgb(0xFFFFEF), true, rgb(0xFFFFFA) }, // 70 %
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(hex(c.col) + (c.pic ? " pic" : ""));
        EXPECT_EQ(hex(layoutThemen().GridWechselfarbe(c.col, c.pic)), hex(c.expected));
    }
}

TEST(ToLayoutThemen, SchemeStyleAndFixedColours)
{
    EXPECT_EQ(layoutThemen().Farbschema(), eFarbschemaStd);
    EXPECT_FALSE(layoutThemen().UseThemes());
    layoutThemen().InitThemes();
    EXPECT_EQ(layoutThemen().AktiverStil(), "Windows");
    EXPECT_EQ(hex(layoutThemen().DK7GridFooterpanelColor()), hex(rgb(0x575656)));
    EXPECT_EQ(hex(layoutThemen().DK7GridCaptionpanelColor()), hex(rgb(0x0C78C9)));

    ToUiAnbindung::Layout().setEingPanelColor_gc(clWhite);
    EXPECT_TRUE(layoutThemen().UseEditThemes());
    // One step away from white in a single channel is enough to turn the edit themes off, so the
    // rule is an exact comparison with white.
    ToUiAnbindung::Layout().setEingPanelColor_gc(rgb(0xFFFFFE));
    EXPECT_FALSE(layoutThemen().UseEditThemes());
    // This test has no fixture to clean up after it, so the shared layout settings are reset here.
    ToSetups.ResetLayout();
}

// The grid rules read the highlight from a global variable, so a test may assign it freely. The
// layout settings are not covered by this and need their own reset.
class GridFarbenTest : public ::testing::Test
{
protected:
    // The tests turn the highlight colour; it is put back after each.
    BaseHooks::ScopedWert<TColor> m_highlight { GridHighlightFarbe };
};

TEST_F(GridFarbenTest, HighlightBaseFromSettings)
{
    struct Case
    {
        TColor eingFenster;
        // The input background is lightened by 30 %: F4 gains 11 / 255 * 76 = 3 and becomes F7.
        // White could not get lighter and takes the grey E6E6E6 instead, with or without the
        // marker in the top byte.
        TColor erwartet;
    } cases[] = {
        { rgb(0xF4F4F4), rgb(0xF7F7F7) },
        { clWhite, rgb(0xE6E6E6) },
        { TColor(0x02000000 | rgb(0xFFFFFF)), rgb(0xE6E6E6) },
        { clBlack, rgb(0x4C4C4C) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(hex(c.eingFenster));
        ToUiAnbindung::Layout().setHGColorEingFenster_gc(c.eingFenster);
        ToGridFarbregeln::SetzeGridHighlightAusSetups();
        EXPECT_EQ(hex(GridHighlightFarbe), hex(c.erwartet));
    }
    ToSetups.ResetLayout();
}

TEST_F(GridFarbenTest, PlainRowsAlternate)
{
    EXPECT_EQ(hex(ToGridFarbregeln::ZeilenHintergrund(1)), hex(rgb(0xFFFFEF)));
    EXPECT_EQ(hex(ToGridFarbregeln::ZeilenHintergrund(2)), hex(rgb(0xFFFFFF)));
    // Row 0 counts as even and is white like row 2.
    EXPECT_EQ(hex(ToGridFarbregeln::ZeilenHintergrund(0)), hex(rgb(0xFFFFFF)));
    // List colours: even rows lighter by 40 %, or white when the list colour is the grid colour.
    EXPECT_EQ(hex(ToGridFarbregeln::ZeilenHintergrund(3, true, true, rgb(0x000000), 1)), hex(clBlack));
    // Black lightened by 40 % has k = 102, which is 66 hex in each channel. The last argument is
    // the grid colour: 1 differs from the list colour, while the 0 in the next check equals it.
    EXPECT_EQ(hex(ToGridFarbregeln::ZeilenHintergrund(2, true, true, rgb(0x000000), 1)), hex(rgb(0x666666)));
    EXPECT_EQ(hex(ToGridFarbregeln::ZeilenHintergrund(2, true, true, rgb(0x000000), 0)), hex(clWhite));
    // With the third argument false the rows do not alternate, so an even row keeps the list
    // colour although that equals the grid colour.
    EXPECT_EQ(hex(ToGridFarbregeln::ZeilenHintergrund(2, true, false, rgb(0x000000), 0)), hex(clBlack));
}

TEST_F(GridFarbenTest, HighlightAndTextColours)
{
    using Z = ToGridFarbregeln::Zeile;
    struct Case
    {
        TColor ghf;
        Z z;
        TColor h;
        // On a highlighted row the text follows the brightness of the highlight: 000080 sums to
        // 128 and gets white, E5E5F2 sums to 700 and gets the dark 111111. A row without any state
        // has dark text whatever the highlight is.
        TColor text;
    } cases[] = {
        // Start value #000080: hover is lightened by 90 %.
        { rgb(0x000080), Z { false, true, false, false }, rgb(0xE5E5F2), rgb(0x111111) },
        { rgb(0x000080), Z { true, false, false, false }, rgb(0x000080), clWhite },
        { rgb(0x000080), Z { false, false, false, false }, rgb(0x000080), rgb(0x111111) },
        // An empty row under the mouse keeps the plain highlight.
        { rgb(0x000080), Z { false, true, false, true }, rgb(0x000080), clWhite },
        // Any other value: hover lightened by 50 %.
        { rgb(0xF7F7F7), Z { false, true, false, false }, rgb(0xFBFBFB), rgb(0x111111) },
        { rgb(0xF7F7F7), Z { false, false, true, false }, rgb(0xF7F7F7), rgb(0x111111) },
        { rgb(0x400000), Z { false, true, false, false }, rgb(0x9F7F7F), rgb(0x111111) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(hex(c.ghf));
        // Both calls below read this global, so it must be set first. For 400000 the hover colour
        // is lightened with k = 127: red 64 + 95 = 159 = 9F, and the others 0 + 127 = 7F.
        GridHighlightFarbe = c.ghf;
        EXPECT_EQ(hex(ToGridFarbregeln::Highlight(c.z)), hex(c.h));
        EXPECT_EQ(hex(ToGridFarbregeln::Textfarbe(c.z)), hex(c.text));
    }
}

TEST_F(GridFarbenTest, StringGridRowStates)
{
    using Z = ToGridFarbregeln::Zeile;
    GridHighlightFarbe = rgb(0x000080);
    const auto plain = ToGridFarbregeln::StringGridRow(1, Z {});
    EXPECT_EQ(hex(plain.brush), hex(rgb(0xFFFFEF)));
    EXPECT_FALSE(plain.verlauf);
    EXPECT_TRUE(plain.linieUnten);
    EXPECT_EQ(hex(plain.linieUntenFarbe), hex(grafik().GetColorProzent_gc(rgb(0x000080), 40)));

    const auto current = ToGridFarbregeln::StringGridRow(2, Z { true, false, false, false });
    // The current row is filled a little darker than the highlight, and its strip runs from a
    // lighter shade down to the highlight itself. It gets no bottom line, unlike the plain row
    // above.
    EXPECT_EQ(hex(current.brush), hex(grafik().GetColorProzent_gc(rgb(0x000080), -10)));
    EXPECT_TRUE(current.verlauf);
    EXPECT_EQ(hex(current.verlaufOben), hex(grafik().GetColorProzent_gc(rgb(0x000080), 50)));
    EXPECT_EQ(hex(current.verlaufUnten), hex(rgb(0x000080)));
    EXPECT_FALSE(current.linieUnten);

    // Empty row under the mouse: plain colour, no strip, no bottom line; row 1 still gets a strip.
    const auto leer = ToGridFarbregeln::StringGridRow(2, Z { false, true, false, true });
    EXPECT_EQ(hex(leer.brush), hex(rgb(0xFFFFFF)));
    EXPECT_FALSE(leer.verlauf);
    EXPECT_FALSE(leer.linieUnten);
    EXPECT_TRUE(ToGridFarbregeln::StringGridRow(1, Z { false, true, false, true }).verlauf);
}

TEST_F(GridFarbenTest, DbRowColoursAndControlList)
{
    // A light highlight, unlike the dark blue of the tests before, so the shades derived from it
    // lie close together.
    GridHighlightFarbe = rgb(0xF7F7F7);
    const auto plain
        = ToGridFarbregeln::GetColorsGridRowDB(false, false, false, 1, false, false, 0, 0, 0, 1234);
    EXPECT_EQ(hex(plain.rectbrushcolor), hex(rgb(0xFFFFEF)));
    // A plain row chooses no frame colour and hands back the one passed in. 1234 is passed so that
    // a colour set by the rule could not be mistaken for it.
    EXPECT_EQ(plain.rectpencolor, 1234); // left as it was
    EXPECT_EQ(hex(plain.linepencolor), hex(grafik().GetColorProzent_gc(rgb(0xF7F7F7), 40)));
    EXPECT_EQ(hex(plain.fontcolor), hex(rgb(0x111111)));
    EXPECT_EQ(hex(ToGridFarbregeln::GetColorsGridRowDB(false, false, false, 2).rectbrushcolor), hex(clWhite));

    const auto cur = ToGridFarbregeln::GetColorsGridRowDB(true, false, false, 1);
    // On the current row the brush is the highlight 15 % lighter, F8F8F8, and the frame 5 %
    // darker, EBEBEB. The line takes the highlight unchanged.
    EXPECT_EQ(hex(cur.rectbrushcolor), hex(grafik().GetColorProzent_gc(rgb(0xF7F7F7), 15)));
    EXPECT_EQ(hex(cur.rectpencolor), hex(grafik().GetColorProzent_gc(rgb(0xF7F7F7), -5)));
    EXPECT_EQ(hex(cur.linepencolor), hex(rgb(0xF7F7F7)));

    // Left without values because the call below fills them in. Only b, ba and bm are read
    // afterwards.
    TColor b, p, f, ba, pa, fa, bm, pm, fm;
    layoutThemen().GetControllistColor(b, p, f, ba, pa, fa, bm, pm, fm);
    EXPECT_EQ(hex(b), hex(rgb(0xFFFFEF)));
    // The flagged row is light, so the current row is the flagged brush lightened by 50 %.
    EXPECT_EQ(hex(ba), hex(grafik().GetColorProzent_gc(bm, 50)));
}
