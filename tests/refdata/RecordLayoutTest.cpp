// The stored layouts of the reference records: every field written through its setter lands at
// the offset and in the form of the layout table, and reads back from an image built by hand.
#include "refdata/TCallDatenRec.h"
#include "refdata/TCallLoc.h"
#include "refdata/TLandinfo.h"
#include "refdata/TLightHouse.h"
#include "refdata/TOrte.h"
#include "refdata/TOrte2.h"
#include "refdata/TPLZKoord.h"
#include "refdata/TZoneITUCQ.h"

#include <QByteArray>
#include <bit>
#include <gtest/gtest.h>

namespace {

// A record image written field by field from the layout tables.
class LayoutBild
{
public:
    // Starts with n zero bytes. Whatever a test does not write stays zero, so the comparison also
    // demands zeros from the record in gaps, behind short texts and at the end.
    explicit LayoutBild(int n)
        : b(n, '\0')
    { }
    // Writes the lowest byte first by shifting, whatever the byte order of the machine. The cast
    // to unsigned makes negative values come out in two's complement: -3 becomes FD FF FF FF. The
    // offset must leave room for four bytes.
    LayoutBild& i32(int off, int32_t v)
    {
        for (int k = 0; k < 4; ++k)
            b[off + k] = char(uint32_t(v) >> (8 * k));
        return *this;
    }
    // Stores the bit pattern of the float, not a converted number: 10.0f is 0x41200000 and lands
    // as 00 00 20 41.
    LayoutBild& f32(int off, float v) { return i32(off, int32_t(std::bit_cast<uint32_t>(v))); }
    LayoutBild& f64(int off, double v)
    {
        const auto u = std::bit_cast<uint64_t>(v);
        for (int k = 0; k < 8; ++k)
            b[off + k] = char(u >> (8 * k));
        return *this;
    }
    LayoutBild& u8(int off, uint8_t v)
    {
        b[off] = char(v);
        return *this;
    }
    // A short string is one length byte followed by the characters, without a terminator: "14" at
    // offset 9 gives 02 31 34. The text must already be in the stored Windows-1252 bytes and at
    // most 255 long.
    LayoutBild& str(int off, const QByteArray& s)
    {
        b[off] = char(s.size());
        for (int k = 0; k < s.size(); ++k)
            b[off + 1 + k] = s[k];
        return *this;
    }
    QByteArray b;
};

// Compares byte by byte so that a failure names the offset.
void vergleicheBild(const QByteArray& ist, const QByteArray& soll)
{
    // The sizes must match before the loop indexes both arrays. A failed ASSERT leaves this
    // function only, so the calling test still goes on to its read checks.
    ASSERT_EQ(ist.size(), soll.size());
    for (int i = 0; i < soll.size(); ++i)
        ASSERT_EQ(uint8_t(ist[i]), uint8_t(soll[i])) << "offset " << i;
}

// Fills a record from the image without using a setter. A wrong offset shared by setter and getter
// therefore cannot cancel itself out, as it would in a plain write and read back.
template <class R> R ausBild(const LayoutBild& b)
{
    R r;
    r.setBytes(b.b.constData(), int(b.b.size()));
    return r;
}

TEST(RecordLayout, ZoneLabel)
{
    // The fields lie packed without alignment: the label text at 9 has a length byte and room for
    // three characters, so the first float starts at 13. The last float at 41 ends exactly at the
    // record size of 45.
    TZoneITUCQ r;
    r.setAutore(17);
    r.setITUCQ(u'c');
    r.setNummer(QStringLiteral("14"));
    r.setLongitude(-10.5f);
    r.setLatitude(48.25f);
    r.setPosoffsetx(-3);
    r.setPosoffsety(7);
    r.setMinlong(-20.f);
    r.setMaxlong(10.f);
    r.setMinlat(30.f);
    r.setMaxlat(60.f);
    const LayoutBild soll = LayoutBild(45)
                                .i32(4, 17)
                                .u8(8, 'c')
                                .str(9, "14")
                                .f32(13, -10.5f)
                                .f32(17, 48.25f)
                                .i32(21, -3)
                                .i32(25, 7)
                                .f32(29, -20.f)
                                .f32(33, 10.f)
                                .f32(37, 30.f)
                                .f32(41, 60.f);
    vergleicheBild(r.bytes(), soll.b);
    const auto z = ausBild<TZoneITUCQ>(soll);
    EXPECT_EQ(z.autore(), 17);
    EXPECT_EQ(z.ITUCQ(), u'c');
    EXPECT_EQ(z.nummer(), QStringLiteral("14"));
    EXPECT_EQ(z.longitude(), -10.5f);
    EXPECT_EQ(z.latitude(), 48.25f);
    EXPECT_EQ(z.posoffsetx(), -3);
    EXPECT_EQ(z.posoffsety(), 7);
    EXPECT_EQ(z.minlong(), -20.f);
    EXPECT_EQ(z.maxlong(), 10.f);
    EXPECT_EQ(z.minlat(), 30.f);
    EXPECT_EQ(z.maxlat(), 60.f);
}

TEST(RecordLayout, Place)
{
    // The long texts take 51 bytes, a length byte and 50 characters, which puts the country at 8 +
    // 51 = 59 and the next number at 110. The flag text at 216 has room for three characters
    // before the float at 220.
    TOrte r;
    r.setAutore(4711);
    // The ö must be stored as the single byte F6, so the length byte is 4 and not the 5 that UTF-8
    // would give.
    r.setName(QStringLiteral("Köln"));
    r.setLand(QStringLiteral("Deutschland"));
    r.setADIF(230);
    r.setBemerkung(QStringLiteral("Dom"));
    r.setBemerkung2(QStringLiteral("Rhein"));
    r.setDxflag(QStringLiteral("ab"));
    r.setLongitude(6.95f);
    r.setLatitude(50.94f);
    r.setFlag(-2);
    r.setZoom(129);
    r.setEinwohner(1.08f);
    r.setPosoffsetx(-100);
    r.setPosoffsety(45);
    // One byte at 248. The 33 bytes from 249 to the end of the record are not set by the test and
    // must be zero.
    r.setWas(7);
    const LayoutBild soll = LayoutBild(282)
                                .i32(4, 4711)
                                .str(8, "K\xF6ln")
                                .str(59, "Deutschland")
                                .i32(110, 230)
                                .str(114, "Dom")
                                .str(165, "Rhein")
                                .str(216, "ab")
                                .f32(220, 6.95f)
                                .f32(224, 50.94f)
                                .i32(228, -2)
                                .i32(232, 129)
                                .f32(236, 1.08f)
                                .i32(240, -100)
                                .i32(244, 45)
                                .u8(248, 7);
    vergleicheBild(r.bytes(), soll.b);
    const auto o = ausBild<TOrte>(soll);
    EXPECT_EQ(o.Name(), QStringLiteral("Köln"));
    EXPECT_EQ(o.Land(), QStringLiteral("Deutschland"));
    EXPECT_EQ(o.ADIF(), 230);
    EXPECT_EQ(o.Bemerkung(), QStringLiteral("Dom"));
    EXPECT_EQ(o.Bemerkung2(), QStringLiteral("Rhein"));
    EXPECT_EQ(o.dxflag(), QStringLiteral("ab"));
    // Exact comparison works although 6.95 has no exact float value: the same float literal goes
    // in and its bits are copied without arithmetic.
    EXPECT_EQ(o.Longitude(), 6.95f);
    EXPECT_EQ(o.Latitude(), 50.94f);
    EXPECT_EQ(o.Flag(), -2);
    EXPECT_EQ(o.Zoom(), 129);
    EXPECT_EQ(o.Einwohner(), 1.08f);
    EXPECT_EQ(o.posoffsetx(), -100);
    EXPECT_EQ(o.posoffsety(), 45);
    EXPECT_EQ(o.was(), 7);
}

TEST(RecordLayout, GermanPlace)
{
    // A shorter record than TOrte with no country or remarks, so the number after the name moves
    // up to 59 and the flag text to 63. The two records cannot share offsets beyond the name.
    TOrte2 r;
    r.setAutore(9);
    r.setName(QStringLiteral("Brunsbüttel"));
    r.setADIF(230);
    r.setDxflag(QStringLiteral("x"));
    r.setLongitude(9.13f);
    r.setLatitude(53.92f);
    r.setFlag(5);
    r.setZoom(8);
    r.setEinwohner(0.012f);
    r.setPosoffsetx(1);
    r.setPosoffsety(-1);
    // Ends at 99, and the last ten bytes of the 109 must stay zero.
    r.setAltautore(123456);
    const LayoutBild soll = LayoutBild(109)
                                .i32(4, 9)
                                .str(8, "Brunsb\xFCttel")
                                .i32(59, 230)
                                .str(63, "x")
                                .f32(67, 9.13f)
                                .f32(71, 53.92f)
                                .i32(75, 5)
                                .i32(79, 8)
                                .f32(83, 0.012f)
                                .i32(87, 1)
                                .i32(91, -1)
                                .i32(95, 123456);
    vergleicheBild(r.bytes(), soll.b);
    const auto o = ausBild<TOrte2>(soll);
    EXPECT_EQ(o.Name(), QStringLiteral("Brunsbüttel"));
    EXPECT_EQ(o.ADIF(), 230);
    EXPECT_EQ(o.dxflag(), QStringLiteral("x"));
    EXPECT_EQ(o.Longitude(), 9.13f);
    EXPECT_EQ(o.Latitude(), 53.92f);
    EXPECT_EQ(o.Flag(), 5);
    EXPECT_EQ(o.Zoom(), 8);
    EXPECT_EQ(o.Einwohner(), 0.012f);
    EXPECT_EQ(o.posoffsetx(), 1);
    EXPECT_EQ(o.posoffsety(), -1);
    EXPECT_EQ(o.altautore(), 123456);
}

TEST(RecordLayout, Lighthouse)
{
    TLightHouse r;
    r.setAutore(3);
    r.setADIF(230);
    // Stored as text, so the leading zero has to survive.
    r.setNummer(QStringLiteral("0396"));
    r.setDXCC(QStringLiteral("DL"));
    r.setName(QStringLiteral("Alte Weser"));
    // Six characters fill this field to the last byte: the length is at 81, the text at 82 to 87,
    // and the longitude follows at 88. A field one byte too short would cut the text here.
    r.setIOTAnr(QStringLiteral("EU-047"));
    r.setLongitude(8.08f);
    r.setLatitude(53.85f);
    r.setFlag(1);
    r.setBemerk(QStringLiteral("Nordsee"));
    const LayoutBild soll = LayoutBild(231)
                                .i32(4, 3)
                                .i32(8, 230)
                                .str(12, "0396")
                                .str(19, "DL")
                                .str(30, "Alte Weser")
                                .str(81, "EU-047")
                                .f32(88, 8.08f)
                                .f32(92, 53.85f)
                                .i32(96, 1)
                                .str(100, "Nordsee");
    vergleicheBild(r.bytes(), soll.b);
    const auto o = ausBild<TLightHouse>(soll);
    EXPECT_EQ(o.ADIF(), 230);
    EXPECT_EQ(o.Nummer(), QStringLiteral("0396"));
    EXPECT_EQ(o.DXCC(), QStringLiteral("DL"));
    EXPECT_EQ(o.Name(), QStringLiteral("Alte Weser"));
    EXPECT_EQ(o.IOTAnr(), QStringLiteral("EU-047"));
    EXPECT_EQ(o.Longitude(), 8.08f);
    EXPECT_EQ(o.Latitude(), 53.85f);
    EXPECT_EQ(o.Flag(), 1);
    EXPECT_EQ(o.Bemerk(), QStringLiteral("Nordsee"));
}

TEST(RecordLayout, PostcodePosition)
{
    // This layout has its first number at offset 0, where the other records tested here leave four
    // bytes in front. The 20 bytes behind the second double stay zero.
    TPLZKoord r;
    r.setAutore(12);
    r.setPLZ(95466);
    // The coordinates are doubles here. The exact comparison below would fail if they passed
    // through a float on the way.
    r.setLongitude(11.708);
    r.setLatitude(49.938);
    const LayoutBild soll = LayoutBild(44).i32(0, 12).i32(4, 95466).f64(8, 11.708).f64(16, 49.938);
    vergleicheBild(r.bytes(), soll.b);
    const auto o = ausBild<TPLZKoord>(soll);
    EXPECT_EQ(o.autore(), 12);
    EXPECT_EQ(o.PLZ(), 95466);
    EXPECT_EQ(o.longitude(), 11.708);
    EXPECT_EQ(o.latitude(), 49.938);
}

TEST(RecordLayout, CountryInformation)
{
    // Many of the texts are a single character, so the layout shows mainly in where the length
    // bytes fall. The field at 154 is the largest with 256 bytes, a length byte and the 255
    // characters such a byte can count.
    TLandinfo r;
    r.setAutore(8);
    r.setADIF(521);
    r.setHauptstadt(QStringLiteral("Juba"));
    r.setPrefix(QStringLiteral("Z8"));
    r.setCIAmap(true);
    // Follows the single flag byte at 74 directly, so this integer sits at the odd offset 75, and
    // -4 must appear there as FC FF FF FF.
    r.setUTC(-4);
    // The population is text in this record, while the place records keep it as a float.
    r.setEinwohner(QStringLiteral("11000000"));
    r.setSprache(QStringLiteral("Englisch"));
    r.setNationalfeiertag(QStringLiteral("09.07."));
    r.setAFUinfos(QStringLiteral("a"));
    r.setWeb(QStringLiteral("b"));
    r.setKlubstn(QStringLiteral("1"));
    r.setEinzelstn(QStringLiteral("2"));
    r.setOPs(QStringLiteral("3"));
    r.setOPsJahr(QStringLiteral("2020"));
    r.setKlubadressen(QStringLiteral("c"));
    r.setWwwklub(QStringLiteral("d"));
    r.setVerwaltet(QStringLiteral("e"));
    r.setName_deutsch(QStringLiteral("Côte d'Ivoire"));
    r.setUTCs(QStringLiteral("+3"));
    const LayoutBild soll = LayoutBild(1007)
                                .i32(4, 8)
                                .i32(8, 521)
                                .str(12, "Juba")
                                .str(63, "Z8")
                                .u8(74, 1)
                                .i32(75, -4)
                                .str(79, "11000000")
                                .str(92, "Englisch")
                                .str(143, "09.07.")
                                .str(154, "a")
                                .str(410, "b")
                                .str(561, "1")
                                .str(572, "2")
                                .str(583, "3")
                                .str(594, "2020")
                                .str(605, "c")
                                .str(756, "d")
                                .str(907, "e")
                                .str(938, "C\xF4te d'Ivoire")
                                .str(989, "+3");
    vergleicheBild(r.bytes(), soll.b);
    const auto o = ausBild<TLandinfo>(soll);
    EXPECT_EQ(o.ADIF(), 521);
    EXPECT_EQ(o.Hauptstadt(), QStringLiteral("Juba"));
    EXPECT_EQ(o.Prefix(), QStringLiteral("Z8"));
    EXPECT_TRUE(o.CIAmap());
    EXPECT_EQ(o.UTC(), -4);
    EXPECT_EQ(o.Einwohner(), QStringLiteral("11000000"));
    EXPECT_EQ(o.Sprache(), QStringLiteral("Englisch"));
    EXPECT_EQ(o.Nationalfeiertag(), QStringLiteral("09.07."));
    EXPECT_EQ(o.AFUinfos(), QStringLiteral("a"));
    EXPECT_EQ(o.web(), QStringLiteral("b"));
    EXPECT_EQ(o.klubstn(), QStringLiteral("1"));
    EXPECT_EQ(o.Einzelstn(), QStringLiteral("2"));
    EXPECT_EQ(o.OPs(), QStringLiteral("3"));
    EXPECT_EQ(o.OPsJahr(), QStringLiteral("2020"));
    EXPECT_EQ(o.Klubadressen(), QStringLiteral("c"));
    EXPECT_EQ(o.wwwklub(), QStringLiteral("d"));
    EXPECT_EQ(o.verwaltet(), QStringLiteral("e"));
    EXPECT_EQ(o.Name_deutsch(), QStringLiteral("Côte d'Ivoire"));
    EXPECT_EQ(o.UTCs(), QStringLiteral("+3"));
}

TEST(RecordLayout, CallRecords)
{
    // Four integers from offset 4 to 19. The first four and the last four bytes of the 24 stay
    // zero.
    TCallLoc l;
    l.setCall1(1);
    l.setCall2(2);
    l.setLoc1(747954);
    l.setLoc2(507777);
    vergleicheBild(l.bytes(), LayoutBild(24).i32(4, 1).i32(8, 2).i32(12, 747954).i32(16, 507777).b);

    CallDat c;
    c.setCall(QStringLiteral("DL1ABC/P"));
    // Appends one entry behind the fixed part: a size byte at 23, the field number 26 at 24 and
    // the seven letters at 25 to 31. The size 9 covers the entry with its own byte, and the
    // integer at 19 holds the same 9 as the total for this one entry.
    SchreibeCallFeld(26, QStringLiteral("Hamburg"), c);
    // The order of the calls matters: str() writes the length 7 at 24, and u8() then replaces it
    // with the field number, because the text in an entry has no length byte of its own.
    vergleicheBild(
        c.bytes(), LayoutBild(2023).str(4, "DL1ABC/P").i32(19, 9).u8(23, 9).str(24, "Hamburg").u8(24, 26).b);
    // 23 bytes of fixed part and 9 bytes of entry make 32, although the image in memory has 2023
    // bytes.
    EXPECT_EQ(c.gespeicherteGroesse(), 32);
}

TEST(RecordLayout, ShortStringsAreCutAndDamagedLengthsBounded)
{
    TOrte r;
    // Ten characters more than the field holds. The cut must also reach the length byte at 8, or a
    // reader would run on into the country field at 59.
    r.setName(QString(60, u'x'));
    EXPECT_EQ(r.Name(), QString(50, u'x'));
    EXPECT_EQ(uint8_t(r.bytes()[8]), 50);
    EXPECT_EQ(uint8_t(r.bytes()[59]), 0); // the next field is untouched
    // A stored length above the field's size reads only the field's bytes.
    QByteArray b = r.bytes();
    // A length of 200 would reach from 217 to 416, far past the 282 bytes of the record. The
    // getter has to stop at the three characters the field has; what they contain is not checked.
    b[216] = char(200);
    TOrte d;
    d.setBytes(b.constData(), int(b.size()));
    EXPECT_EQ(d.dxflag().size(), 3);
}

} // namespace
