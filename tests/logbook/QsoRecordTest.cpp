// The stored QSO records byte by byte, the kind-9 field chain with its bounds, and the field
// codec on records of every file kind.
#include "QsoTestLog.h"
#include "base/ToDates.h"
#include "base/ToSetups.h"
#include "base/ToStrings.h"
#include "logbook/GlobCNr.h"
#include "logbook/QsoFeldCodec.h"
#include "logbook/QsoTabellenLayout.h"
#include "logbook/TLbFeldKette.h"
#include "logbook/TLogBuchA2000.h"
#include "logbook/TLogbuchQn.h"
#include "logbook/TdbQSO.h"
#include "platform/Cp1252.h"
#include "radio/ToBaender.h"
#include "radio/ToModi.h"

#include <QByteArray>
#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace {

// Items [L][code][text] laid down by hand from position 1.
TLogbuchQn qsoAusItems(const std::vector<std::pair<int, QByteArray>>& items)
{
    TLogbuchQn r;
    int p = 0;
    for (const auto& [code, text] : items) {
        r.lbDaten()[p] = uint8_t(text.size() + 2);
        r.lbDaten()[p + 1] = uint8_t(code);
        std::memcpy(r.lbDaten() + p + 2, text.constData(), size_t(text.size()));
        p += int(text.size()) + 2;
    }
    r.setLBLaenge(p);
    return r;
}

TEST(QsoRecord, HeadFieldsSitAtTheirOffsets)
{
    TLogbuchQn r;
    uint8_t* b = r.roh();
    const uint8_t kopf[] = { 0x01, 0, 0, 0, 0x2A, 0x01, 0, 0, 0x07, 0, 0, 0, 0x11, 0x22, 'X' };
    std::memcpy(b, kopf, sizeof kopf);
    b[23] = 7;
    b[24] = 2;
    std::memcpy(b + 25, "DL1AB", 5);
    EXPECT_EQ(r.dele(), 1);
    EXPECT_EQ(r.autore(), 0x12A);
    EXPECT_EQ(r.LBLaenge(), 7);
    EXPECT_EQ(r.abgleich(), 'X');
    EXPECT_EQ(r.GespeicherteLaenge(), 30);
    QByteArray t;
    ASSERT_TRUE(TLbFeldKette::lese(r, 2, t));
    EXPECT_EQ(t, QByteArray("DL1AB"));
    static_assert(sizeof(TLogbuchQn) == 8023 && TLogbuchQn::F("LB").offset == 23);
}

TEST(QsoRecord, A2000ImageWithRealFrequency)
{
    TLogBuchA2000 a;
    uint8_t* b = a.roh();
    b[4] = 5;
    std::memcpy(b + 5, "G3ABC", 5);
    const int32_t tag = 154000;
    std::memcpy(b + 40, &tag, 4);
    const int32_t zeit = 3600 + 60 * 5;
    std::memcpy(b + 44, &zeit, 4);
    // 14.0 MHz as a 6-byte real: exponent 129 + 3, fraction .11 binary, sign 0.
    const uint8_t r48[] = { 0x84, 0, 0, 0, 0, 0x60 };
    std::memcpy(b + 52, r48, 6);
    b[71] = 2;
    std::memcpy(b + 72, "CW", 2);
    b[169] = 'J';
    EXPECT_EQ(a.text(TLogBuchA2000::F("amCall")), QStringLiteral("G3ABC"));
    EXPECT_DOUBLE_EQ(a.gleitzahl(TLogBuchA2000::F("amFreq1_r48")), 14.0);
    EXPECT_EQ(a.zahl(TLogBuchA2000::F("amUTCf")), zeit);
}

TEST(QsoFeldKette, WritesAsTable)
{
    struct Case
    {
        const char* was;
        std::vector<std::pair<int, QByteArray>> vorher;
        int code;
        QByteArray text;
        bool ok;
        std::vector<std::pair<int, QByteArray>> nachher;
    };
    const QByteArray lang(300, 'x');
    const Case cases[] = {
        { "into an empty record", {}, 2, "abc", true, { { 2, "abc" } } },
        { "append behind", { { 2, "abc" } }, 6, "JO62", true, { { 2, "abc" }, { 6, "JO62" } } },
        { "longer text moves the rest", { { 2, "abc" }, { 6, "JO62" } }, 2, "DL1ABCD", true,
            { { 2, "DL1ABCD" }, { 6, "JO62" } } },
        { "shorter text", { { 2, "DL1ABCD" }, { 6, "JO62" } }, 2, "K1", true,
            { { 2, "K1" }, { 6, "JO62" } } },
        { "empty text removes", { { 2, "abc" }, { 6, "JO62" }, { 7, "B01" } }, 6, "", true,
            { { 2, "abc" }, { 7, "B01" } } },
        { "empty text for a missing field", { { 2, "abc" } }, 9, "", true, { { 2, "abc" } } },
        { "cut to 253", {}, 29, lang, true, { { 29, lang.left(253) } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.was);
        TLogbuchQn r = qsoAusItems(c.vorher);
        EXPECT_EQ(TLbFeldKette::schreibe(r, c.code, c.text), c.ok);
        const TLogbuchQn soll = qsoAusItems(c.nachher);
        EXPECT_EQ(r.LBLaenge(), soll.LBLaenge());
        EXPECT_EQ(r.alsBytes(), soll.alsBytes()) << "the bytes behind the chain are 0";
    }
}

TEST(QsoFeldKette, NeverGrowsPastTheRecord)
{
    std::vector<std::pair<int, QByteArray>> voll;
    for (int i = 0; i < 31; ++i)
        voll.emplace_back(100 + i, QByteArray(253, 'a'));
    TLogbuchQn r = qsoAusItems(voll);
    ASSERT_EQ(r.LBLaenge(), 31 * 255);
    const QByteArray vorher = r.alsBytes();
    EXPECT_FALSE(TLbFeldKette::schreibe(r, 5, QByteArray(200, 'b'))) << "append beyond 8000";
    EXPECT_EQ(r.alsBytes().left(23 + 31 * 255), vorher.left(23 + 31 * 255));
    TLogbuchQn q = qsoAusItems({ { 2, "abc" } });
    q.setLBLaenge(7990);
    EXPECT_FALSE(TLbFeldKette::schreibe(q, 3, QByteArray(20, 'd')))
        << "a replacement may not reach 8000 either";
}

TEST(QsoFeldKette, DamagedRecordsNeitherCrashNorWritePastTheArea)
{
    std::mt19937 zufall(4711);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int runde = 0; runde < 400; ++runde) {
        TLogbuchQn r = qsoAusItems({ { 2, "DL1ABC" }, { 1, "01.02.2024" }, { 6, "JO62QM" } });
        for (int k = 0; k < 8; ++k)
            r.lbDaten()[zufall() % 40] = uint8_t(byte(zufall));
        const int32_t laengen[] = { -5, 0, 40, 7999, 8000, 9000, int32_t(zufall()) };
        r.setLBLaenge(laengen[runde % 7]);
        QByteArray t;
        for (int code = 1; code < 10; ++code)
            TLbFeldKette::lese(r, code, t);
        // One walk for several codes (one of them twice) sees what one walk per code sees.
        const int codes[] = { 1, 2, 6, 9, 2, 200 };
        QByteArrayView alle[6];
        TLbFeldKette::sichten(r, codes, 6, alle);
        for (int i = 0; i < 6; ++i) {
            QByteArrayView einzeln;
            TLbFeldKette::sicht(r, codes[i], einzeln);
            EXPECT_EQ(alle[i].data(), einzeln.data()) << runde << " code " << codes[i];
            EXPECT_EQ(alle[i].size(), einzeln.size()) << runde << " code " << codes[i];
        }
        TLbFeldKette::schreibe(r, byte(zufall), QByteArray(byte(zufall), 'z'));
        EXPECT_LE(r.LBLaenge(), std::max<int32_t>(laengen[runde % 7], 7999));
    }
}

class QsoCodecTest : public ::testing::Test, protected QsoTestLog
{
protected:
    QString lies(const TLogbuchQn& r, int g)
    {
        return QsoFeldCodec::LbGetPrim(*projekt, nullptr, g, eLbLog, &r);
    }
    QString feld(const TLogbuchQn& r, int index, const QString& mask = QString())
    {
        bool d = false;
        int32_t t = 0;
        return QsoFeldCodec::GetQSOStrPrim(*projekt, nullptr, index, mask, eLbLog, d, t, &r);
    }
    void setzeArt(enumDateiTyp kind, QChar trenner = u';')
    {
        TLLogbuch LL = projekt->getLL_();
        LL.setDateiTyp(kind);
        LL.setZeichen(TLLogbuch::F("Trennz"), trenner);
        for (int k = 1; k <= 52; ++k)
            LL.DBBlockFeld(k).leeren();
        spalten = &LL;
        projekt->setLL(LL);
    }
    void spalteSetzen(
        int k, const QString& name, int anz, QChar typ = u'C', const QString& format = QString())
    {
        TLLogbuch LL = projekt->getLL_();
        DBFeld& d = LL.DBBlockFeld(k);
        d.sets(name);
        d.setZahl(DBFeld::F("anz"), anz);
        d.setZeichen(DBFeld::F("typ"), typ);
        d.setText(DBFeld::F("Format"), format);
        projekt->setLL(LL);
    }
    TLLogbuch* spalten = nullptr;
};

TEST_F(QsoCodecTest, DerivedValuesOfKind9)
{
    struct Case
    {
        const char* was;
        std::vector<std::pair<int, QByteArray>> items;
        int g;
        QString soll;
    };
    const Case cases[] = {
        { "short time from 44", { { 44, "09:05:00" } }, 28, QStringLiteral("09:05") },
        { "short time with one-digit hour", { { 44, "9:05" } }, 28, QStringLiteral("09:05") },
        { "no time: 28 empty", {}, 28, QString() },
        { "no time: 44 midnight", {}, 44, QStringLiteral("00:00:00") },
        { "four digits become hh:mm", { { 44, "1234" } }, 44, QStringLiteral("12:34") },
        { "distance 0 reads blank", { { 68, "0" } }, 68, QStringLiteral("      ") },
        { "distance padded", { { 68, "812" } }, 68, QStringLiteral("   812") },
        { "band from frequency", { { 18, "14,205" } }, 17, QStringLiteral("20 m") },
        { "band code from frequency", { { 18, "7,020" } }, 15,
            QString(ToBaender.BandName2Code(QStringLiteral("40m"))) },
        { "mode code", { { 16, "CW" } }, 14, QString(ToModi.GetModeCode(QStringLiteral("CW"))) },
        { "a code without field definition", { { 99, "geheim" } }, 99, QString() },
        { "trimmed", { { 19, "  Hans " } }, 19, QStringLiteral("Hans") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.was);
        EXPECT_EQ(lies(qsoAusItems(c.items), c.g), c.soll);
    }
    TLogbuchQn r = qsoAusItems({ { 1, "02.01.2024" } });
    r.setautore(42);
    EXPECT_EQ(lies(r, GlobCNr::Nummer), QStringLiteral("    42"));
}

TEST_F(QsoCodecTest, Masks)
{
    struct Case
    {
        QString wert, mask, soll;
    };
    const Case cases[] = {
        { QStringLiteral("ABCDEFGHIJ"), QStringLiteral("-3"), QStringLiteral("CDEFGHIJ") },
        { QStringLiteral("ABCDEFGHIJ"), QStringLiteral("-3-"), QStringLiteral("C") },
        { QStringLiteral("ABCDEFGHIJ"), QStringLiteral("4-"), QStringLiteral("ABCD") },
        { QStringLiteral("ABCDEFGHIJ"), QStringLiteral("4-9"), QStringLiteral("ABCD") },
        { QStringLiteral("12:34:56"), QStringLiteral("hhmm"), QStringLiteral("1234") },
        { QStringLiteral("12:34:56"), QStringLiteral("hhmmss"), QStringLiteral("123456") },
        { QStringLiteral("DL1ABC"), QStringLiteral("XX XX"), QStringLiteral("DL 1A") },
        { QStringLiteral(" x "), QString(), QStringLiteral("x") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask.toStdString());
        EXPECT_EQ(QsoFeldCodec::MaskQSOStrPrim(c.wert, c.mask), c.soll);
    }
    EXPECT_EQ(QsoFeldCodec::MaskQSOStrPrim(QStringLiteral("JO62QM"), QStringLiteral("QRBJO62QM")).trimmed(),
        QStringLiteral("0"));
    EXPECT_FALSE(
        QsoFeldCodec::MaskQSOStrPrim(QStringLiteral("JN58TD"), QStringLiteral("QRBJO62QM")).isEmpty());
    EXPECT_TRUE(QsoFeldCodec::MaskQSOStrPrim(QStringLiteral("JO62"), QStringLiteral("QRBJO62QM")).isEmpty());
}

TEST_F(QsoCodecTest, ForeignKindsRead)
{
    // Kind 2: a length-prefixed line of separated values.
    setzeArt(enumDateiTyp::Getrennt);
    TLogbuchQn r;
    const QByteArray zeile("a;b;");
    r.lbDaten()[0] = uint8_t(zeile.size());
    std::memcpy(r.lbDaten() + 1, zeile.constData(), size_t(zeile.size()));
    EXPECT_EQ(feld(r, 1), QStringLiteral("a"));
    EXPECT_EQ(feld(r, 2), QStringLiteral("b"));
    EXPECT_EQ(feld(r, 3), QString());
    EXPECT_EQ(feld(r, 9), QString());

    // Kind 3: fixed-width columns in the same line.
    setzeArt(enumDateiTyp::Fest);
    spalteSetzen(1, QStringLiteral("CALL"), 6);
    spalteSetzen(2, QStringLiteral("QSO_DATE"), 8, u'D');
    TLogbuchQn f;
    const QByteArray fest("DL1AB 20240203");
    f.lbDaten()[0] = uint8_t(fest.size());
    std::memcpy(f.lbDaten() + 1, fest.constData(), size_t(fest.size()));
    EXPECT_EQ(feld(f, 1), QStringLiteral("DL1AB"));
    EXPECT_EQ(feld(f, 2), QStringLiteral("03.02.2024"));

    // Kind 1: a dBASE record image behind the deletion byte.
    setzeArt(enumDateiTyp::DBF);
    spalteSetzen(1, QStringLiteral("CALL"), 6);
    spalteSetzen(2, QStringLiteral("UTC"), 4, u'T', QStringLiteral("0123"));
    TLogbuchQn d;
    const QByteArray satz(" K1ABC 1205");
    std::memcpy(d.lbDaten(), satz.constData(), size_t(satz.size()));
    EXPECT_EQ(feld(d, 1), QStringLiteral("K1ABC"));
    EXPECT_EQ(feld(d, 2), QStringLiteral("12:05"));

    // Kind 6: a chain of length-prefixed texts.
    setzeArt(enumDateiTyp::Kette);
    TLogbuchQn k;
    const QByteArray kette("\x03"
                           "abc"
                           "\x00"
                           "\x02"
                           "xy",
        8);
    std::memcpy(k.lbDaten(), kette.constData(), size_t(kette.size()));
    EXPECT_EQ(feld(k, 1), QStringLiteral("abc"));
    EXPECT_EQ(feld(k, 2), QString());
    EXPECT_EQ(feld(k, 3), QStringLiteral("xy"));

    // Kind 7: LBLaenge bytes of separated values; a date column by example format.
    setzeArt(enumDateiTyp::ADIF, u',');
    spalteSetzen(2, QStringLiteral("DATUM"), 8, u'd', QStringLiteral("1.2.99"));
    TLogbuchQn s;
    const QByteArray csv("ON4AB,3.2.24,x");
    std::memcpy(s.lbDaten(), csv.constData(), size_t(csv.size()));
    s.setLBLaenge(int32_t(csv.size()));
    bool istDatum = false;
    int32_t tag = 0;
    EXPECT_EQ(QsoFeldCodec::GetQSOStrPrim(*projekt, nullptr, 2, QString(), eLbLog, istDatum, tag, &s),
        QStringLiteral("03.02.2024"));
    EXPECT_TRUE(istDatum);
    EXPECT_EQ(tag, ToDates.DateStringToDate(QStringLiteral("03.02.2024"), QStringLiteral("dd.mm.yyyy")));
    EXPECT_EQ(feld(s, 1), QStringLiteral("ON4AB"));
}

// Stored text of every foreign kind is Windows-1252: "€", "Œ" and "š" are the bytes 0x80, 0x8C
// and 0x9A, and a text written into a kind-6 chain is stored as those bytes again.
TEST_F(QsoCodecTest, ForeignKindsReadAndWriteTheCodePage)
{
    const QByteArray bytes("\x80\x8C\x9A!");
    const QString text = QStringLiteral("€Œš!");
    struct Fall
    {
        enumDateiTyp kind;
        QByteArray bereich; // the field area; kind 7 notes its length
        QString soll;
    };
    const Fall faelle[] = {
        { enumDateiTyp::Kette, char(bytes.size()) + bytes, text },
        { enumDateiTyp::Getrennt, char(bytes.size() + 1) + bytes + ';', text },
        { enumDateiTyp::ADIF, bytes + ';', text },
        // dBASE files hold DOS letters: read through the code page, 0x9A is then mended to "Ü".
        { enumDateiTyp::DBF, ' ' + bytes, QStringLiteral("€ŒÜ!") },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(int(f.kind));
        setzeArt(f.kind);
        if (f.kind == enumDateiTyp::DBF)
            spalteSetzen(1, QStringLiteral("NAME"), 4);
        TLogbuchQn r;
        std::memcpy(r.lbDaten(), f.bereich.constData(), size_t(f.bereich.size()));
        if (f.kind == enumDateiTyp::ADIF)
            r.setLBLaenge(int32_t(f.bereich.size()));
        EXPECT_EQ(feld(r, 1), f.soll);
    }

    setzeArt(enumDateiTyp::Kette);
    TdbQSO q(projekt.get(), eQSOImportA98, eDBFlushNein, QString(), eTreiberSQLite, true);
    q.setRec(TLogbuchQn());
    q.Logbuch_SetQSOStr(2, text);
    const TLogbuchQn& neu = q.aktRec();
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(neu.lbDaten()), 7),
        QByteArray("\x00\x04", 2) + bytes + '\x00');
    EXPECT_EQ(feld(neu, 2), text);
}

// A value that held the separator was stored with the stand-in in its place; it reads as the
// file had it, in its own column, whatever the separator.
TEST_F(QsoCodecTest, SeparatorInsideAStoredValueReadsAsTheSeparator)
{
    const QChar bruch(u'\u00A6');
    struct Fall
    {
        enumDateiTyp kind;
        QChar trenner;
        QString zeile; // as stored
        QStringList felder;
    };
    const Fall faelle[] = {
        { enumDateiTyp::ADIF, u';', QStringLiteral("DL1AB;M\u00FCller") + bruch + QStringLiteral(" Hans;x"),
            { "DL1AB", QStringLiteral("Müller; Hans"), "x" } },
        { enumDateiTyp::Cabrillo, u',', QStringLiteral("a,b") + bruch + QStringLiteral("c,"),
            { "a", "b,c", "" } },
        { enumDateiTyp::Getrennt, u';', QStringLiteral("a") + bruch + QStringLiteral("b;c"), { "a;b", "c" } },
        // With the broken bar as separator the stand-in is a plain bar.
        { enumDateiTyp::ADIF, bruch, QStringLiteral("a|b") + bruch + QStringLiteral("c"),
            { QStringLiteral("a") + bruch + QStringLiteral("b"), "c" } },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zeile.toStdString());
        setzeArt(f.kind, f.trenner);
        const QByteArray b = Cp1252::fromUnicode(f.zeile);
        TLogbuchQn r;
        if (f.kind == enumDateiTyp::Getrennt) {
            r.lbDaten()[0] = uint8_t(b.size());
            std::memcpy(r.lbDaten() + 1, b.constData(), size_t(b.size()));
        } else {
            std::memcpy(r.lbDaten(), b.constData(), size_t(b.size()));
            r.setLBLaenge(int32_t(b.size()));
        }
        for (int i = 0; i < f.felder.size(); ++i)
            EXPECT_EQ(feld(r, i + 1), f.felder.at(i)) << i + 1;
    }
}

// A kind-6 write rebuilds the chain of 50 texts; a label set's log keeps only the texts its
// labels print (9, 6 or 2), every other project all 50.
TEST_F(QsoCodecTest, Kind6WriteKeepsTheTextsOfTheLabelSet)
{
    setzeArt(enumDateiTyp::Kette);
    TdbQSO q(projekt.get(), eQSOImportA98, eDBFlushNein, QString(), eTreiberSQLite, true);
    const struct
    {
        const char* name;
        int texte;
    } faelle[] = { { "Mein Log", 50 }, { "QSL-Etikett 3x7", 9 }, { "QSL-Etikett 2x5", 6 },
        { " QSL-Etikett 1x1 ", 2 }, { "qsl-etikett 3x7", 50 } };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        projekt->setName(QString::fromUtf8(f.name));
        // Texts 1..12 read "t1".."t12" before the write.
        TLogbuchQn r;
        int p = 0;
        for (int k = 1; k <= 12; ++k) {
            const QByteArray t = "t" + QByteArray::number(k);
            r.lbDaten()[p] = uint8_t(t.size());
            std::memcpy(r.lbDaten() + p + 1, t.constData(), size_t(t.size()));
            p += int(t.size()) + 1;
        }
        r.setLBLaenge(p);
        q.setRec(r);
        q.Logbuch_SetQSOStr(2, QStringLiteral("DL1ABC"));
        const TLogbuchQn& neu = q.aktRec();
        // Lengths of the texts kept: t1, DL1ABC, t3..t9, t10..t12, then empty ones.
        int soll = 0;
        for (int k = 1; k <= f.texte; ++k)
            soll += 1 + (k == 2 ? 6 : k > 12 ? 0 : k < 10 ? 2 : 3);
        EXPECT_EQ(neu.LBLaenge(), soll);
        EXPECT_EQ(feld(neu, 2), QStringLiteral("DL1ABC"));
        EXPECT_EQ(feld(neu, 1), QStringLiteral("t1"));
        EXPECT_EQ(feld(neu, 9), f.texte >= 9 ? QStringLiteral("t9") : QString());
        EXPECT_EQ(feld(neu, 12), f.texte >= 12 ? QStringLiteral("t12") : QString());
    }
}

// ISAM key strings: key 1 is the record number; a kind-9 record gives the award keys from its
// fields, a legacy record the key column of the layout upper-cased and padded to its width.
TEST_F(QsoCodecTest, IsamKeysOfLogRecords)
{
    auto key = [&](const TLogbuchQn& r, int nr, int liste = 0) {
        return QString::fromLatin1(QsoTabellenLayout::BuildKeyQSOPrim(r, uint16_t(nr), liste, *projekt));
    };
    TLogbuchQn r = qsoAusItems({ { GlobCNr::DXCC, "DL" }, { GlobCNr::QSLr, "JB" }, { GlobCNr::Mode, "CW" },
        { GlobCNr::Freq1, "14,025" }, { GlobCNr::Datum, "03.02.2024" }, { GlobCNr::UTC, "09:05:00" },
        { 7, "K" } });
    r.setautore(4711);
    EXPECT_EQ(key(r, 1), ToStrings.int2link(4711, true));
    const QString datum = ToDates.DateToSortString(
        ToDates.DateStringToDate(QStringLiteral("03.02.2024"), QStringLiteral("dd.mm.yyyy")), true);
    const QChar band = ToBaender.BandName2Code(QStringLiteral("20m"));
    const QChar cw = TToModi::DXAwMode2Char(ToModi.GetModeCodeAward(QStringLiteral("CW"), true));
    const QChar cwDld = TToModi::DXAwMode2Char(ToModi.GetModeCodeAward(QStringLiteral("CW"), false));
    EXPECT_EQ(key(r, 2), QStringLiteral("DL    J") + band + cw + datum);
    EXPECT_EQ(key(r, 3), QStringLiteral("DL    J") + cw + band + datum);
    EXPECT_EQ(key(r, 4), QStringLiteral("K       J") + band + cwDld + datum);
    // The lists mark a confirmed QSO with 'J' whatever character confirmed it.
    TLogbuchQn b = qsoAusItems({ { GlobCNr::DXCC, "DL" }, { GlobCNr::QSLr, "xB" } });
    const bool bestaetigt = ToSetups.getQSL()->BestaetigtZeichen().contains(u'B')
        || ToSetups.getQSL()->BestaetigtZeichen().contains(u'x');
    EXPECT_EQ(key(b, 2, 1).at(6), bestaetigt ? QChar(u'J') : QChar());
    EXPECT_EQ(key(b, 2, 0).at(6), QChar(u'x'));
    // A damaged length reads no further than the field area.
    TLogbuchQn d = r;
    d.setLBLaenge(70000);
    EXPECT_EQ(key(d, 2).left(6), QStringLiteral("DL    "));

    // Legacy layouts: key k takes the column at position k - 1 of the log's key list.
    auto schluessel = [&](std::initializer_list<int> spalten) {
        TLLogbuch LL = projekt->getLL_();
        int i = 0;
        for (int c : spalten)
            LL.roh()[TLLogbuch::F("_LBSchluessel").offset + i++] = uint8_t(c);
        projekt->setLL(LL);
    };
    setzeArt(enumDateiTyp::DBF);
    spalteSetzen(1, QStringLiteral("CALL"), 6);
    spalteSetzen(2, QStringLiteral("UTC"), 4);
    spalteSetzen(3, QStringLiteral("LANG"), 40);
    schluessel({ 2, 1, 3, 5 });
    TLogbuchQn k1;
    const QByteArray satz = QByteArray(" k1abc 1205") + QByteArray(40, 'q');
    std::memcpy(k1.lbDaten(), satz.constData(), size_t(satz.size()));
    EXPECT_EQ(key(k1, 2), QStringLiteral("1205"));
    EXPECT_EQ(key(k1, 3), QStringLiteral("K1ABC "));
    // Wider than 36: cut; a column without a definition: blanks of length 1.
    EXPECT_EQ(key(k1, 4), QString(36, u'Q'));
    EXPECT_EQ(key(k1, 5), QStringLiteral(" "));

    setzeArt(enumDateiTyp::Getrennt, u';');
    spalteSetzen(1, QStringLiteral("CALL"), 8);
    spalteSetzen(2, QStringLiteral("LOC"), 6);
    schluessel({ 2, 1 });
    TLogbuchQn k2;
    const QByteArray zeile("dl1abc;jo31");
    k2.lbDaten()[0] = uint8_t(zeile.size());
    std::memcpy(k2.lbDaten() + 1, zeile.constData(), size_t(zeile.size()));
    EXPECT_EQ(key(k2, 2), QStringLiteral("JO31  "));
    EXPECT_EQ(key(k2, 3), QStringLiteral("DL1ABC  "));

    setzeArt(enumDateiTyp::ADIF, u',');
    spalteSetzen(3, QStringLiteral("X"), 0);
    spalteSetzen(1, QStringLiteral("CALL"), 5);
    schluessel({ 3, 1 });
    TLogbuchQn k7;
    const QByteArray csv("on4ab,3.2.24,xyz");
    std::memcpy(k7.lbDaten(), csv.constData(), size_t(csv.size()));
    k7.setLBLaenge(int32_t(csv.size()));
    EXPECT_EQ(key(k7, 2), QStringLiteral("X"));
    EXPECT_EQ(key(k7, 3), QStringLiteral("ON4AB"));
}

TEST_F(QsoCodecTest, A2000ColumnsThroughTheAccessor)
{
    TLLogbuch LL = projekt->getLL_();
    LL.setDateiTyp(enumDateiTyp::A2000);
    LL.setLogbuchprogramm(QStringLiteral("DRASKEL"));
    projekt->setLL(LL);
    // A kind without a table of its own: the accessor only holds the records.
    TdbQSO q(projekt.get(), eQSOImportA98, eDBFlushNein, QString(), eTreiberSQLite, true);
    TLogBuchA2000 a;
    a.setText(TLogBuchA2000::F("amCall"), QStringLiteral("DL5XYZ"));
    a.setZahl(TLogBuchA2000::F("amDatum"),
        ToDates.DateStringToDate(QStringLiteral("07.08.1999"), QStringLiteral("dd.mm.yyyy")));
    a.setGleitzahl(TLogBuchA2000::F("amFreq1_r48"), 3.5);
    a.setText(TLogBuchA2000::F("amName"), QStringLiteral("ABCDEFGHIJKL"));
    q.setRec(a);
    bool d = false;
    int32_t t = 0;
    EXPECT_EQ(q.getQSOA2000(1, QString(), d, t), QStringLiteral("DL5XYZ"));
    EXPECT_EQ(q.getQSOA2000(2, QString(), d, t), QStringLiteral("07.08.1999"));
    EXPECT_TRUE(d);
    EXPECT_EQ(q.getQSOA2000(9, QString(), d, t), QString());
    EXPECT_EQ(q.getQSOA2000(12, QString(), d, t), QString(10, u' '));
    EXPECT_EQ(q.getQSOA2000(8, QStringLiteral("4-9"), d, t), QStringLiteral("ABCDEFGHI"));
    EXPECT_EQ(q.getQSOA2000(8, QStringLiteral("4-"), d, t), QStringLiteral("AB"));
    EXPECT_EQ(q.getQSOA2000(8, QStringLiteral("-3"), d, t), QStringLiteral("CDEFGHIJKL"));
    EXPECT_EQ(q.getQSOA2000(8, QStringLiteral("-3-"), d, t), QStringLiteral("C"));
    EXPECT_EQ(q.LbGet(GlobCNr::Call), QStringLiteral("DL5XYZ"));
    EXPECT_EQ(q.LbGet(GlobCNr::Datum), QStringLiteral("07.08.1999"));
    // Writing through the codec: the band goes in as the band's frequency.
    q.LbSet(GlobCNr::Call, QStringLiteral("DK0ZZ"));
    EXPECT_EQ(q.getRecA2000().text(TLogBuchA2000::F("amCall")), QStringLiteral("DK0ZZ"));
}

} // namespace

namespace {

// Records and layouts as damaged files bring them: random field areas, lengths and column
// widths under every file kind; every read and write stays inside the record.
TEST_F(QsoCodecTest, DamagedRecordsOfEveryKind)
{
    std::mt19937 zufall(815);
    std::uniform_int_distribution<int> byte(0, 255);
    using enum enumDateiTyp;
    const enumDateiTyp arten[] = { DBF, Getrennt, Fest, Kette, ADIF, SQLite, Cabrillo, STF, EDI };
    TdbQSO q(projekt.get(), eQSOImportA98, eDBFlushNein, QString(), eTreiberSQLite, true);
    for (int runde = 0; runde < 300; ++runde) {
        const enumDateiTyp art = arten[runde % 9];
        setzeArt(art, QChar(byte(zufall)));
        for (int k = 1; k <= 4; ++k)
            spalteSetzen(k, QStringLiteral("S%1").arg(k), byte(zufall), QChar(u"CDdTt"[runde % 5]),
                runde % 3 ? QString() : QStringLiteral("hhmm"));
        TLogbuchQn r;
        for (int i = 0; i < TLogbuchQn::MaxLB; i += 1 + int(zufall() % 7))
            r.lbDaten()[i] = uint8_t(byte(zufall));
        const int32_t laengen[] = { -1, 0, 100, 7999, 8000, 70000 };
        r.setLBLaenge(laengen[runde % 6]);
        for (int index = 0; index <= 60; index += 1 + runde % 4) {
            SCOPED_TRACE(index);
            feld(r, index);
            lies(r, index);
        }
        q.setRec(r);
        for (int index = 1; index <= 52; index += 7)
            q.Logbuch_SetQSOStr(index, QString(byte(zufall), u'w'));
        EXPECT_LE(q.aktRec().LBLaenge(), std::max(r.LBLaenge(), 8000));
    }
}

} // namespace
