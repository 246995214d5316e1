// Tests of the platform layer: code page, Delphi number rules, Real48, colours, registry store,
// case-blind file lookup.
#include "platform/Cp1252.h"
#include "platform/Cp1252Schluessel.h"
#include "platform/DelphiMath.h"
#include "platform/FileLookup.h"
#include "platform/Real48.h"
#include "platform/RegistryStore.h"
#include "platform/TColor.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(Cp1252, EveryByteRoundTrips)
{
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        const char16_t u = Cp1252::toUnicode(static_cast<unsigned char>(b));
        EXPECT_EQ(Cp1252::fromUnicode(QChar(u)), b);
    }
}

TEST(Cp1252, KnownCharacters)
{
    struct Case
    {
        unsigned char byte;
        char16_t unicode;
    } cases[] = {
        { 0x80, 0x20AC },
        { 0x8A, 0x0160 },
        { 0x9F, 0x0178 },
        { 0xE4, 0x00E4 },
        { 0xDF, 0x00DF },
        { 0x96, 0x2013 },
        { 0x81, 0x0081 },
        { 0x41, 0x0041 },
        { 0x00, 0x0000 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.byte));
        EXPECT_EQ(Cp1252::toUnicode(c.byte), c.unicode);
    }
    EXPECT_EQ(Cp1252::fromUnicode(QString::fromUtf8("Grüße €")), QByteArray("Gr\xFC\xDF\x65 \x80"));
    EXPECT_EQ(Cp1252::fromUnicode(QString::fromUtf8("Ж")), QByteArray("?"));
    EXPECT_FALSE(Cp1252::representable(QChar(0x0416)));
}

// Key strings: text parts in the code page, number parts (raw bytes one per character) as they
// are, so both kinds of part survive the way to the index and back.
TEST(Cp1252, KeyStringsKeepRawBytesAndUseTheCodePageForText)
{
    struct Case
    {
        QString key;
        QByteArray bytes;
    } cases[] = {
        { QString::fromUtf8("Œuvre €š"), "\x8Cuvre \x80\x9A" },
        { QString::fromUtf8("ŠŽŸ"), "\x8A\x8E\x9F" },
        { QString::fromUtf8("Grüße"), "Gr\xFC\xDF\x65" },
        { QString::fromUtf8("Ж"), "?" },
        { QString::fromUtf8("a\xF0\x9F\x98\x80"
                            "b"),
            "a?b" },
        // Number parts: bytes of 0x80..0x9F, which the code page would turn into '?' or another byte.
        { QString(QChar(0x80)) + QChar(0x8C) + QChar(0x9A) + QChar(0x81), "\x80\x8C\x9A\x81" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        EXPECT_EQ(Cp1252::schluesselBytes(c.key), c.bytes);
    }
    QByteArray alle(256, 0);
    for (int b = 0; b < 256; ++b)
        alle[b] = char(b);
    EXPECT_EQ(Cp1252::schluesselBytes(Cp1252::schluesselText(alle)), alle);
}

// A character beyond U+FFFF is one character: one '?', whatever stands around it.
TEST(Cp1252, CharacterBeyondTheBasicPlaneIsOneByte)
{
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // U+1F600, two UTF-16 halves
    const QChar hoch(char16_t(0xD83D)), tief(char16_t(0xDE00));
    struct Case
    {
        QString text;
        QByteArray bytes;
    } cases[] = {
        { emoji, "?" },
        { QLatin1String("a") + emoji + QLatin1String("b"), "a?b" },
        { emoji + emoji, "??" },
        { QString::fromUtf8("\xC3\xA4") + emoji + QString::fromUtf8("\xE2\x82\xAC"), "\xE4?\x80" },
        // Halves without their partner are each a character the code page cannot hold.
        { QString(hoch) + QLatin1String("x"), "?x" },
        { QLatin1String("x") + QString(tief), "x?" },
        { QString(tief) + QString(hoch), "??" },
        { QString(hoch), "?" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(Cp1252::fromUnicode(c.text), c.bytes);
    }
}

TEST(DelphiMath, RoundIsHalfToEven)
{
    struct Case
    {
        double x;
        int64_t round;
        int64_t trunc;
    } cases[] = {
        { 0.5, 0, 0 },
        { 1.5, 2, 1 },
        { 2.5, 2, 2 },
        { 3.5, 4, 3 },
        { -0.5, 0, 0 },
        { -1.5, -2, -1 },
        { -2.5, -2, -2 },
        { 2.4999, 2, 2 },
        { 2.5001, 3, 2 },
        { -2.7, -3, -2 },
        { 1e10 + 0.5, 10000000000, 10000000000 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(DelphiMath::Round(c.x), c.round);
        EXPECT_EQ(DelphiMath::Trunc(c.x), c.trunc);
    }
    EXPECT_DOUBLE_EQ(DelphiMath::Frac(-2.25), -0.25);
}

// Outside the 64-bit range a plain cast is undefined: the results are held at the ends of the
// range, NaN gives 0.
TEST(DelphiMath, OutOfRangeIsHeldAtTheEnds)
{
    constexpr double zwei63 = 9223372036854775808.0;
    struct Case
    {
        double x;
        int64_t round;
        int64_t trunc;
    } cases[] = {
        { INFINITY, INT64_MAX, INT64_MAX },
        { -INFINITY, INT64_MIN, INT64_MIN },
        { NAN, 0, 0 },
        { zwei63, INT64_MAX, INT64_MAX },
        { 1e300, INT64_MAX, INT64_MAX },
        { -1e300, INT64_MIN, INT64_MIN },
        { -zwei63, INT64_MIN, INT64_MIN }, // -2^63 itself is in range
        { -zwei63 * 2, INT64_MIN, INT64_MIN },
        // The largest doubles below 2^63 still convert exactly.
        { 9223372036854774784.0, 9223372036854774784, 9223372036854774784 },
        { -9223372036854774784.0, -9223372036854774784, -9223372036854774784 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(DelphiMath::Round(c.x), c.round);
        EXPECT_EQ(DelphiMath::Trunc(c.x), c.trunc);
    }
}

TEST(Real48, KnownEncodings)
{
    struct Case
    {
        double value;
        uint8_t bytes[6];
    } cases[] = {
        { 0.0, { 0, 0, 0, 0, 0, 0 } },
        { 1.0, { 0x81, 0, 0, 0, 0, 0 } },
        { -1.0, { 0x81, 0, 0, 0, 0, 0x80 } },
        { 2.0, { 0x82, 0, 0, 0, 0, 0 } },
        { 0.5, { 0x80, 0, 0, 0, 0, 0 } },
        { 3.0, { 0x82, 0, 0, 0, 0, 0x40 } },
        { 10.0, { 0x84, 0, 0, 0, 0, 0x20 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        uint8_t out[6];
        Real48::encode(c.value, out);
        EXPECT_EQ(0, std::memcmp(out, c.bytes, 6));
        EXPECT_DOUBLE_EQ(Real48::decode(c.bytes), c.value);
    }
}

TEST(Real48, RoundTripKeeps39Bits)
{
    const double values[] = { 3.14159265358979, -1234.5678, 144.174, 1e-30, 7.25e20, 50.0833333 };
    for (double v : values) {
        SCOPED_TRACE(v);
        uint8_t b[6];
        Real48::encode(v, b);
        EXPECT_NEAR(Real48::decode(b), v, std::fabs(v) * 1e-11);
    }
}

TEST(TColor, ChannelsAndMarkers)
{
    using namespace TColors;
    EXPECT_EQ(RGB(0x12, 0x34, 0x56), 0x563412);
    EXPECT_EQ(GetRValue(clRed), 255);
    EXPECT_EQ(GetBValue(clBlue), 255);
    EXPECT_EQ(ColorToRGB(0x02123456), 0x123456); // palette-relative: marker dropped
    EXPECT_EQ(toQColor(clRed), QColor(255, 0, 0));
    EXPECT_TRUE(isSystemColor(clBtnFace));
    EXPECT_FALSE(isSystemColor(clWhite));
    EXPECT_EQ(fromQColor(QColor(1, 2, 3)), 0x030201);
}

class RegistryStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        oldHome = qgetenv("XDG_CONFIG_HOME");
        oldDirs = qgetenv("XDG_CONFIG_DIRS");
        qputenv("XDG_CONFIG_HOME", (dir.path() + "/user").toUtf8());
        qputenv("XDG_CONFIG_DIRS", (dir.path() + "/machine").toUtf8());
    }
    void TearDown() override
    {
        qputenv("XDG_CONFIG_HOME", oldHome);
        qputenv("XDG_CONFIG_DIRS", oldDirs);
    }
    QTemporaryDir dir;
    QByteArray oldHome, oldDirs;
};

TEST_F(RegistryStoreTest, WriteReadDeleteKeepsKeyPaths)
{
    const QString key = QStringLiteral("Software\\Zorbin\\Morvath\\6");
    QString v;
    EXPECT_FALSE(RegistryStore::readString(RegistryStore::CurrentUser, key, "Datenverzeichnis", v));
    ASSERT_TRUE(RegistryStore::writeString(RegistryStore::CurrentUser, key, "Datenverzeichnis", "/data/mv/"));
    ASSERT_TRUE(RegistryStore::writeString(RegistryStore::CurrentUser, key, "a/b", "slash"));
    ASSERT_TRUE(RegistryStore::writeInteger(RegistryStore::CurrentUser, key + "\\Fenster", "Left", -12));
    EXPECT_TRUE(RegistryStore::readString(RegistryStore::CurrentUser, key, "Datenverzeichnis", v));
    EXPECT_EQ(v, "/data/mv/");
    EXPECT_TRUE(RegistryStore::readString(RegistryStore::CurrentUser, key, "a/b", v));
    EXPECT_EQ(v, "slash");
    int i = 0;
    EXPECT_TRUE(RegistryStore::readInteger(RegistryStore::CurrentUser, key + "\\Fenster", "Left", i));
    EXPECT_EQ(i, -12);
    EXPECT_TRUE(RegistryStore::keyExists(RegistryStore::CurrentUser, key));
    EXPECT_FALSE(RegistryStore::keyExists(RegistryStore::LocalMachine, key));
    EXPECT_EQ(RegistryStore::subKeys(RegistryStore::CurrentUser, key), QStringList { "Fenster" });
    EXPECT_TRUE(RegistryStore::valueNames(RegistryStore::CurrentUser, key).contains("a/b"));
    EXPECT_TRUE(RegistryStore::deleteValue(RegistryStore::CurrentUser, key, "Datenverzeichnis"));
    EXPECT_FALSE(RegistryStore::deleteValue(RegistryStore::CurrentUser, key, "Datenverzeichnis"));
    EXPECT_TRUE(RegistryStore::deleteKey(RegistryStore::CurrentUser, key));
    EXPECT_FALSE(RegistryStore::keyExists(RegistryStore::CurrentUser, key));
    EXPECT_TRUE(QFile::exists(dir.path() + "/user/Zorbin/registry.ini"));
}

TEST(FileLookup, FindsNamesIgnoringCase)
{
    QTemporaryDir dir;
    QFile f(dir.filePath("WJFD.dat"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_EQ(FileLookup::findCaseInsensitive(dir.path(), "wjfd.DAT"), dir.filePath("WJFD.dat"));
    EXPECT_EQ(FileLookup::findCaseInsensitive(dir.path(), "WJFD.dat"), dir.filePath("WJFD.dat"));
    EXPECT_TRUE(FileLookup::findCaseInsensitive(dir.path(), "other.dat").isEmpty());
    EXPECT_TRUE(FileLookup::findCaseInsensitive(dir.path(), "../x").isEmpty());
}
