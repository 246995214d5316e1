// The settings file read as plain text: values round-trip, files of the earlier generic writer
// read the same, a hostile typed value gives the default and one notice instead of stopping the
// start, and mutated files never crash the reader. A settings file that is no file is never
// opened, and a lock another program holds costs one short wait for a whole save.
#include "platform/RegistryIni.h"
#include "base/EinstellungsHinweis.h"
#include "common/KeineDateien.h"
#include "platform/DateiPruefung.h"
#include "platform/RegistryStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <random>

namespace {

const QString kSchluessel = QStringLiteral("Software\\Zorbin\\Morvath\\6");

// Values a user's settings may hold, including every character the file form escapes.
const QStringList kWerte = {
    QString(),
    QStringLiteral("/daten/mv/"),
    QStringLiteral("@Variant(kein Typ)"),
    QStringLiteral("@@zwei"),
    QStringLiteral("a,b;c=d"),
    QStringLiteral(" vorne und hinten "),
    QStringLiteral("An\"f\\\"hrung"),
    QStringLiteral("Zeile\nZeile\r\tTab"),
    QString(QChar(1)) + QStringLiteral("1a") + QChar(0) + QStringLiteral("7"),
    QStringLiteral("Ümläute € \u4E2D"),
    QStringLiteral("%2F und %U0041"),
    QStringLiteral("DL1ABC,DK2XY"),
};

class RegistryIniTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        altHome = qgetenv("XDG_CONFIG_HOME");
        altDirs = qgetenv("XDG_CONFIG_DIRS");
        benutze(QStringLiteral("user"));
        qputenv("XDG_CONFIG_DIRS", (dir.path() + QStringLiteral("/machine")).toUtf8());
        RegistryStore::vergissGemeldeteSchaeden();
        melder.emplace(sammle());
    }
    void TearDown() override
    {
        melder.reset();
        qputenv("XDG_CONFIG_HOME", altHome);
        qputenv("XDG_CONFIG_DIRS", altDirs);
    }
    // Points the user layer at a fresh folder, so its file is read anew.
    QString benutze(const QString& ordner)
    {
        qputenv("XDG_CONFIG_HOME", (dir.path() + u'/' + ordner).toUtf8());
        QDir().mkpath(dir.path() + u'/' + ordner + QStringLiteral("/Zorbin"));
        return RegistryStore::fileOf(RegistryStore::CurrentUser);
    }
    static void schreibe(const QString& pfad, const QByteArray& text)
    {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    static QByteArray lies(const QString& pfad)
    {
        QFile f(pfad);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    RegistryStore::DateiFehlerMelder sammle()
    {
        return [this](const QString& t, RegistryStore::Anlass) { meldungen << t; };
    }

    QTemporaryDir dir;
    QByteArray altHome, altDirs;
    QStringList meldungen;
    std::optional<EinstellungsHinweis::ScopedDateiFehlerMelder> melder;
};

} // namespace

TEST_F(RegistryIniTest, EveryValueRoundTripsAndNamesKeepTheirCharacters)
{
    RegistryIni::Werte werte;
    for (int i = 0; i < kWerte.size(); ++i)
        werte.insert(QStringLiteral("Software/Zorbin/Morvath/6/Wert%1").arg(i), kWerte[i]);
    werte.insert(QStringLiteral("Software/Zorbin/Morvath/6/a%2Fb @Default Ä"), QStringLiteral("x"));
    werte.insert(QStringLiteral("oben"), QStringLiteral("ohne Abschnitt"));
    werte.insert(QStringLiteral("General/echt"), QStringLiteral("ein Abschnitt namens General"));
    const QByteArray text = RegistryIni::Schreibe(werte);
    RegistryIni::Werte gelesen;
    QStringList schaeden;
    RegistryIni::Lies(text, gelesen, schaeden);
    EXPECT_TRUE(schaeden.isEmpty()) << schaeden.join(u'\n').toStdString();
    EXPECT_EQ(gelesen, werte) << text.toStdString();
}

TEST_F(RegistryIniTest, FilesOfTheEarlierGenericWriterReadTheSame)
{
    const QString pfad = dir.filePath(QStringLiteral("alt.ini"));
    {
        QSettings alt(pfad, QSettings::IniFormat);
        for (int i = 0; i < kWerte.size(); ++i)
            alt.setValue(QStringLiteral("Software/Zorbin/Morvath/6/Wert%1").arg(i), kWerte[i]);
        alt.setValue(QStringLiteral("Software/Zorbin/Morvath/6/a%2Fb"), QStringLiteral("x"));
        alt.setValue(QStringLiteral("Software/Zorbin/Morvath/6/%40Default"), QStringLiteral("vorgabe"));
        alt.sync();
    }
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    RegistryIni::Werte gelesen;
    QStringList schaeden;
    RegistryIni::Lies(f.readAll(), gelesen, schaeden);
    EXPECT_TRUE(schaeden.isEmpty()) << schaeden.join(u'\n').toStdString();
    for (int i = 0; i < kWerte.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(gelesen.value(QStringLiteral("Software/Zorbin/Morvath/6/Wert%1").arg(i)), kWerte[i]);
    }
    EXPECT_EQ(gelesen.value(QStringLiteral("Software/Zorbin/Morvath/6/a%2Fb")), QStringLiteral("x"));
}

TEST_F(RegistryIniTest, AHostileTypedValueGivesTheDefaultAndOneNotice)
{
    const QString datei = benutze(QStringLiteral("feindlich"));
    // The stored form of a typed value announces a length of about 54 GB.
    schreibe(datei,
        "[Software]\n"
        "Zorbin\\Morvath\\6\\Entwicklercalls=@Variant(\\0\\0\\0\\tel0)\n"
        "Zorbin\\Morvath\\6\\Datenverzeichnis=/daten/mv/\n"
        "kaputte Zeile ohne Gleichheitszeichen\n");
    QString v;
    EXPECT_TRUE(RegistryStore::keyExists(RegistryStore::CurrentUser, kSchluessel));
    EXPECT_FALSE(RegistryStore::valueExists(
        RegistryStore::CurrentUser, kSchluessel, QStringLiteral("Entwicklercalls")));
    EXPECT_FALSE(RegistryStore::readString(
        RegistryStore::CurrentUser, kSchluessel, QStringLiteral("Entwicklercalls"), v));
    ASSERT_TRUE(RegistryStore::readString(
        RegistryStore::CurrentUser, kSchluessel, QStringLiteral("Datenverzeichnis"), v));
    EXPECT_EQ(v, QStringLiteral("/daten/mv/"));
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(meldungen[0].contains(datei));
    EXPECT_TRUE(meldungen[0].contains(QStringLiteral("Entwicklercalls")));
    EXPECT_TRUE(meldungen[0].contains(QStringLiteral("Zeile 4")));

    // Writing keeps what was readable and drops the damage.
    ASSERT_TRUE(RegistryStore::writeString(
        RegistryStore::CurrentUser, kSchluessel, QStringLiteral("Neu"), QStringLiteral("ja")));
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    EXPECT_FALSE(text.contains("@Variant"));
    EXPECT_TRUE(text.contains("Datenverzeichnis=/daten/mv/"));
    EXPECT_EQ(meldungen.size(), 1);

    // Damage found before the hook is set reaches it when it is set.
    {
        const EinstellungsHinweis::ScopedDateiFehlerMelder keiner({});
        schreibe(benutze(QStringLiteral("frueh")), "[Software]\nZorbin\\Morvath\\6\\x=@DateTime(\\0\\0)\n");
        EXPECT_FALSE(RegistryStore::keyExists(RegistryStore::CurrentUser, kSchluessel));
    }
    RegistryStore::setDateiFehlerMelder(sammle());
    EXPECT_EQ(meldungen.size(), 2);
}

TEST_F(RegistryIniTest, MutatedFilesNeverCrashAndGiveTextOrNothing)
{
    RegistryIni::Werte werte;
    for (int i = 0; i < kWerte.size(); ++i)
        werte.insert(QStringLiteral("Software/Zorbin/Morvath/6/Wert%1").arg(i), kWerte[i]);
    const QByteArray vorlage = RegistryIni::Schreibe(werte)
        + "[Software]\nZorbin\\Morvath\\6\\Typ=@ByteArray(abc)\nZorbin\\Morvath\\6\\X=\"\\x41\\101\"\n";
    const char einfuegen[] = { '@', '\\', '"', '%', '[', ']', '=', '\n', '(', ')', 'x', 'U', '0', '\xC3' };
    std::mt19937 rnd(6803);
    for (int runde = 0; runde < 400; ++runde) {
        SCOPED_TRACE(runde);
        QByteArray b = vorlage;
        const int n = 1 + int(rnd() % 6);
        for (int i = 0; i < n && !b.isEmpty(); ++i) {
            const qsizetype pos = qsizetype(rnd() % uint32_t(b.size()));
            switch (rnd() % 5) {
            case 0:
                b[pos] = char(rnd() & 0xFF);
                break;
            case 1:
                b.truncate(pos);
                break;
            case 2:
                b.insert(pos, einfuegen[rnd() % sizeof einfuegen]);
                break;
            case 3:
                b.insert(pos, "@Variant(\\0\\0\\0\\tel0)");
                break;
            default:
                b.remove(pos, 1);
                break;
            }
        }
        RegistryIni::Werte gelesen;
        QStringList schaeden;
        RegistryIni::Lies(b, gelesen, schaeden);
        // A stored typed value is never decoded: it is left out and named as damage.
        for (auto it = gelesen.cbegin(); it != gelesen.cend(); ++it)
            EXPECT_NE(it.value(), QStringLiteral("\0\0\0\tel0"));
        // Every tenth copy also goes through the store as the program's settings file.
        if (runde % 10 == 0) {
            schreibe(benutze(QStringLiteral("m%1").arg(runde)), b);
            QString v;
            RegistryStore::keyExists(RegistryStore::CurrentUser, kSchluessel);
            RegistryStore::readString(RegistryStore::CurrentUser, kSchluessel, QStringLiteral("Wert1"), v);
            RegistryStore::subKeys(RegistryStore::CurrentUser, QStringLiteral("Software"));
            RegistryStore::valueNames(RegistryStore::CurrentUser, kSchluessel);
            EXPECT_TRUE(RegistryStore::writeString(
                RegistryStore::CurrentUser, kSchluessel, QStringLiteral("Neu"), QStringLiteral("1")));
            ASSERT_TRUE(
                RegistryStore::readString(RegistryStore::CurrentUser, kSchluessel, QStringLiteral("Neu"), v));
            EXPECT_EQ(v, QStringLiteral("1"));
        }
    }
    // The oversized file is refused whole.
    RegistryIni::Werte gelesen;
    QStringList schaeden;
    RegistryIni::Lies(QByteArray(RegistryIni::kHoechstGroesse + 1, 'a'), gelesen, schaeden);
    EXPECT_TRUE(gelesen.isEmpty());
    EXPECT_EQ(schaeden.size(), 1);
}

TEST_F(RegistryIniTest, AFileOfDamagedLinesKeepsTenOfThemAndACount)
{
    // 200,000 short damaged lines and one good key at the end: only ten are described.
    constexpr int kZeilen = 200000;
    QByteArray text;
    text.reserve(kZeilen * 2 + 64);
    for (int i = 0; i < kZeilen; ++i)
        text += "x\n";
    text += "[Software]\nZorbin\\Morvath\\6\\Wert=1\n";
    RegistryIni::Werte gelesen;
    QStringList schaeden;
    EXPECT_EQ(RegistryIni::Lies(text, gelesen, schaeden), kZeilen);
    ASSERT_EQ(schaeden.size(), RegistryIni::kHoechstSchaeden);
    EXPECT_EQ(schaeden.first(), QStringLiteral("Zeile 1: kein Eintrag"));
    EXPECT_EQ(schaeden.last(), QStringLiteral("Zeile 10: kein Eintrag"));
    EXPECT_EQ(gelesen.value(QStringLiteral("Software/Zorbin/Morvath/6/Wert")), QStringLiteral("1"));

    // The notice names the ten and counts the rest; the good key still counts.
    schreibe(benutze(QStringLiteral("flut")), text);
    QString v;
    ASSERT_TRUE(
        RegistryStore::readString(RegistryStore::CurrentUser, kSchluessel, QStringLiteral("Wert"), v));
    EXPECT_EQ(v, QStringLiteral("1"));
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(meldungen[0].contains(QStringLiteral("Zeile 10:")));
    EXPECT_FALSE(meldungen[0].contains(QStringLiteral("Zeile 11:")));
    EXPECT_TRUE(meldungen[0].contains(QStringLiteral("und %1 weitere").arg(kZeilen - 10)))
        << meldungen[0].toStdString();
}

TEST_F(RegistryIniTest, AHeadingWithoutANameIsDamageAndItsKeysGoNowhere)
{
    struct Case
    {
        const char* name;
        QByteArray text;
        bool schaden;
    };
    const Case faelle[] = {
        { "empty", "[]\nA=1\n[S]\nB=2\n", true },
        { "blank", "[ \t]\nA=1\n[S]\nB=2\n", true },
        { "only a level separator", "[\\]\nA=1\n[S]\nB=2\n", true },
        { "only separators", "[//\\\\]\nA=1\n[S]\nB=2\n", true },
        { "a real name", "[T]\nA=1\n[S]\nB=2\n", false },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.name);
        RegistryIni::Werte gelesen;
        QStringList schaeden;
        EXPECT_EQ(RegistryIni::Lies(c.text, gelesen, schaeden), c.schaden ? 1 : 0);
        EXPECT_EQ(gelesen.value(QStringLiteral("S/B")), QStringLiteral("2"));
        if (!c.schaden) {
            EXPECT_EQ(gelesen.value(QStringLiteral("T/A")), QStringLiteral("1"));
            continue;
        }
        ASSERT_EQ(schaeden.size(), 1);
        EXPECT_EQ(schaeden[0], QStringLiteral("Zeile 1: Abschnitt ohne Namen"));
        // No key without a level in front: a save would move it to the top level.
        EXPECT_EQ(gelesen.keys(), QStringList { QStringLiteral("S/B") });
        EXPECT_FALSE(RegistryIni::Schreibe(gelesen).contains("A="));
    }
}

TEST_F(RegistryIniTest, CharactersBeyondTheBasicPlaneRoundTripWhole)
{
    // Several characters beyond U+FFFF, beside Latin-1 and Windows-1252 ones and escaped text.
    const QString astral = QString::fromUtf8("\xF0\x9F\x98\x80"); // U+1F600
    const QString fraktur = QString::fromUtf8("\xF0\x9D\x94\x84"); // U+1D504
    const QString cjk = QString::fromUtf8("\xF0\xA0\x80\x8B"); // U+2000B
    struct Case
    {
        const char* name;
        QString wert;
    };
    const Case faelle[] = {
        { "one alone", astral },
        { "several in a row", astral + fraktur + cjk + astral },
        { "with Latin-1 and Windows-1252",
            QStringLiteral("Ä") + astral + QStringLiteral("ß€…‰") + fraktur + QStringLiteral("ÿ\u00A0Œ") },
        { "next to escapes and quotes",
            QStringLiteral("a,b ") + astral + QStringLiteral("\n\"") + cjk + QStringLiteral("\\") },
        { "in front of a hex digit after an escape", QString(QChar(1)) + astral + QStringLiteral("a") },
        { "a lone half of a pair", QString(QChar(0xD83D)) + QStringLiteral("b") + QString(QChar(0xDE00)) },
    };
    RegistryIni::Werte werte;
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.name);
        bool ok = false;
        EXPECT_EQ(RegistryIni::LiesWert(RegistryIni::SchreibeWert(c.wert), ok), c.wert);
        EXPECT_TRUE(ok);
        werte.insert(QStringLiteral("Software/Zorbin/") + QString::fromLatin1(c.name), c.wert);
    }
    // The same in a key name, and the whole file through the store's reader.
    werte.insert(QStringLiteral("Software/") + astral + QStringLiteral("/Ä") + cjk, astral);
    const QByteArray text = RegistryIni::Schreibe(werte);
    EXPECT_FALSE(text.contains("??")) << text.toStdString();
    EXPECT_TRUE(text.contains("\xF0\x9F\x98\x80"));
    RegistryIni::Werte gelesen;
    QStringList schaeden;
    EXPECT_EQ(RegistryIni::Lies(text, gelesen, schaeden), 0) << schaeden.join(u'\n').toStdString();
    EXPECT_EQ(gelesen, werte);

    // A value set through the store comes back whole from its file after a fresh read.
    const QString wert = astral + QStringLiteral("Ä€") + cjk;
    ASSERT_TRUE(
        RegistryStore::writeString(RegistryStore::CurrentUser, kSchluessel, QStringLiteral("A"), wert));
    EXPECT_TRUE(lies(RegistryStore::fileOf(RegistryStore::CurrentUser)).contains("A=\xF0\x9F\x98\x80"));
    RegistryStore::vergissGemeldeteSchaeden();
    QString v;
    ASSERT_TRUE(RegistryStore::readString(RegistryStore::CurrentUser, kSchluessel, QStringLiteral("A"), v));
    EXPECT_EQ(v, wert);
    EXPECT_TRUE(meldungen.isEmpty());
}

TEST_F(RegistryIniTest, AKeyWithAnEmptyLevelIsDamageAndGoesNowhere)
{
    struct Case
    {
        const char* name;
        QByteArray text;
        const char* schaden; // the notice, empty for a sound file
    };
    const Case faelle[] = {
        { "a key led by a separator", "[S]\n\\Name=1\nB=2\n", "Zeile 2: Schlüssel mit leerer Ebene" },
        { "a top-level key led by a separator", "\\Name=1\n[S]\nB=2\n",
            "Zeile 1: Schlüssel mit leerer Ebene" },
        { "a key ending in a separator", "[S]\na\\=1\nB=2\n", "Zeile 2: Schlüssel mit leerer Ebene" },
        { "two separators in a key", "[S]\na\\\\b=1\nB=2\n", "Zeile 2: Schlüssel mit leerer Ebene" },
        { "a heading led by a separator", "[/x]\nName=1\n[S]\nB=2\n", "Zeile 1: Abschnitt mit leerer Ebene" },
        { "a heading ending in a separator", "[a/]\nName=1\n[S]\nB=2\n",
            "Zeile 1: Abschnitt mit leerer Ebene" },
        { "a heading with two separators", "[a\\\\b]\nName=1\n[S]\nB=2\n",
            "Zeile 1: Abschnitt mit leerer Ebene" },
        { "an empty heading", "[]\nName=1\n[S]\nB=2\n", "Zeile 1: Abschnitt ohne Namen" },
        { "sound levels", "[a\\b]\nc\\Name=1\n[S]\nB=2\n", "" },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.name);
        RegistryIni::Werte gelesen;
        QStringList schaeden;
        const bool kaputt = *c.schaden != 0;
        EXPECT_EQ(RegistryIni::Lies(c.text, gelesen, schaeden), kaputt ? 1 : 0);
        EXPECT_EQ(gelesen.value(QStringLiteral("S/B")), QStringLiteral("2"));
        if (!kaputt) {
            EXPECT_EQ(gelesen.value(QStringLiteral("a/b/c/Name")), QStringLiteral("1"));
            continue;
        }
        EXPECT_EQ(schaeden, QStringList { QString::fromUtf8(c.schaden) });
        EXPECT_EQ(gelesen.keys(), QStringList { QStringLiteral("S/B") });
        // A save writes nothing of it, so no second "Name" appears anywhere.
        const QByteArray neu = RegistryIni::Schreibe(gelesen);
        EXPECT_FALSE(neu.contains("Name")) << neu.toStdString();
        EXPECT_FALSE(neu.contains("=1")) << neu.toStdString();
    }
}

TEST_F(RegistryIniTest, TheFileIsReadOnceAndAgainOnlyWhenItChanged)
{
    const QString datei = benutze(QStringLiteral("einmal"));
    const QString key = kSchluessel + QStringLiteral("\\Fenster");
    RegistryIni::Werte werte;
    for (int i = 0; i < 100; ++i)
        werte.insert(QStringLiteral("Software/Zorbin/Morvath/6/Fenster/Wert%1").arg(i), QString::number(i));
    schreibe(datei, RegistryIni::Schreibe(werte));
    const auto lesungen = [] { return RegistryStore::dateiLesungen(); };
    const auto wert = [&](const QString& name) {
        QString v;
        return RegistryStore::readString(RegistryStore::CurrentUser, key, name, v)
            ? v
            : QStringLiteral("<fehlt>");
    };

    const qint64 vorher = lesungen();
    for (int runde = 0; runde < 10; ++runde) {
        for (int i = 0; i < 100; ++i)
            ASSERT_EQ(wert(QStringLiteral("Wert%1").arg(i)), QString::number(i));
        EXPECT_TRUE(RegistryStore::keyExists(RegistryStore::CurrentUser, key));
        EXPECT_EQ(RegistryStore::valueNames(RegistryStore::CurrentUser, key).size(), 100);
    }
    EXPECT_EQ(lesungen(), vorher + 1);

    // A write through the store keeps its copy current: nothing is read again.
    ASSERT_TRUE(RegistryStore::writeString(
        RegistryStore::CurrentUser, key, QStringLiteral("Neu"), QStringLiteral("ja")));
    EXPECT_EQ(wert(QStringLiteral("Neu")), QStringLiteral("ja"));
    EXPECT_EQ(lesungen(), vorher + 1);
    EXPECT_TRUE(lies(datei).contains("Neu=ja"));

    // Another program's writes are seen at the next access, whichever way it writes.
    struct Case
    {
        const char* name;
        std::function<void()> schreibt;
        QString erwartet;
    };
    const Case faelle[] = {
        { "replaces the file",
            [&] {
                werte.insert(
                    QStringLiteral("Software/Zorbin/Morvath/6/Fenster/Wert1"), QStringLiteral("ersetzt"));
                QSaveFile f(datei);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(RegistryIni::Schreibe(werte));
                ASSERT_TRUE(f.commit());
            },
            QStringLiteral("ersetzt") },
        { "writes it in place",
            [&] {
                werte.insert(QStringLiteral("Software/Zorbin/Morvath/6/Fenster/Wert1"),
                    QStringLiteral("an Ort und Stelle"));
                schreibe(datei, RegistryIni::Schreibe(werte));
            },
            QStringLiteral("an Ort und Stelle") },
        { "removes it", [&] { ASSERT_TRUE(QFile::remove(datei)); }, QStringLiteral("<fehlt>") },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.name);
        const qint64 n = lesungen();
        c.schreibt();
        EXPECT_EQ(wert(QStringLiteral("Wert1")), c.erwartet);
        EXPECT_EQ(wert(QStringLiteral("Wert2")),
            c.erwartet == QStringLiteral("<fehlt>") ? c.erwartet : QStringLiteral("2"));
        EXPECT_EQ(lesungen(), n + 1);
    }

    // A write after another program's keeps that program's values.
    schreibe(datei, "[Software]\nZorbin\\Morvath\\6\\Fenster\\Fremd=1\n");
    ASSERT_TRUE(RegistryStore::writeString(
        RegistryStore::CurrentUser, key, QStringLiteral("Eigen"), QStringLiteral("2")));
    EXPECT_EQ(wert(QStringLiteral("Fremd")), QStringLiteral("1"));
    EXPECT_EQ(wert(QStringLiteral("Eigen")), QStringLiteral("2"));
    EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(u'\n').toStdString();
}

TEST_F(RegistryIniTest, KeysAndTheirLevelsAreFoundAmongNeighboursOfSimilarNames)
{
    // Names that sort between a key and its levels ('-' and '.' come before '/').
    schreibe(benutze(QStringLiteral("nachbarn")),
        "[S]\n"
        "a\\x=1\n"
        "a-b\\y=2\n"
        "a.c\\z=3\n"
        "ab=4\n"
        "a\\b\\c=5\n"
        "a=6\n");
    const auto U = RegistryStore::CurrentUser;
    EXPECT_EQ(RegistryStore::subKeys(U, QStringLiteral("S")),
        (QStringList { QStringLiteral("a"), QStringLiteral("a-b"), QStringLiteral("a.c") }));
    EXPECT_EQ(RegistryStore::valueNames(U, QStringLiteral("S")),
        (QStringList { QStringLiteral("a"), QStringLiteral("ab") }));
    EXPECT_EQ(RegistryStore::subKeys(U, QStringLiteral("S\\a")), QStringList { QStringLiteral("b") });
    EXPECT_EQ(RegistryStore::subKeys(U, QString()), QStringList { QStringLiteral("S") });
    struct Case
    {
        const char* pfad;
        bool da;
    };
    const Case faelle[] = {
        { "S", true },
        { "S\\a", true },
        { "\\S\\\\a\\", true },
        { "S/a/b", true },
        { "S\\a-", false },
        { "S\\ab", false }, // a value, not a key
        { "S\\a\\x", false },
        { "T", false },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.pfad);
        EXPECT_EQ(RegistryStore::keyExists(U, QString::fromLatin1(c.pfad)), c.da);
    }
    // A key goes with its levels, never with its neighbours or the value of its name.
    ASSERT_TRUE(RegistryStore::deleteKey(U, QStringLiteral("S\\a")));
    EXPECT_FALSE(RegistryStore::keyExists(U, QStringLiteral("S\\a")));
    EXPECT_EQ(RegistryStore::subKeys(U, QStringLiteral("S")),
        (QStringList { QStringLiteral("a-b"), QStringLiteral("a.c") }));
    EXPECT_EQ(RegistryStore::valueNames(U, QStringLiteral("S")),
        (QStringList { QStringLiteral("a"), QStringLiteral("ab") }));
    EXPECT_FALSE(RegistryStore::deleteKey(U, QStringLiteral("S\\a")));
}

TEST_F(RegistryIniTest, TextAfterAHeadingIsDamageAndTheHeadingStands)
{
    struct Case
    {
        const char* name;
        QByteArray text;
        const char* schaden; // the notice, empty for a sound file
    };
    const Case faelle[] = {
        { "a word after the bracket", "[S]x\nName=1\n",
            "Zeile 1: Text nach dem Abschnittsnamen übergangen („x“)" },
        { "a value after the bracket", "[S]=1\nName=1\n",
            "Zeile 1: Text nach dem Abschnittsnamen übergangen („=1“)" },
        { "a second bracket", "[S]]\nName=1\n", "Zeile 1: Text nach dem Abschnittsnamen übergangen („]“)" },
        { "blanks after the bracket", "[S] \t\nName=1\n", "" },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.name);
        RegistryIni::Werte gelesen;
        QStringList schaeden;
        const bool kaputt = *c.schaden != 0;
        EXPECT_EQ(RegistryIni::Lies(c.text, gelesen, schaeden), kaputt ? 1 : 0);
        EXPECT_EQ(schaeden, kaputt ? QStringList { QString::fromUtf8(c.schaden) } : QStringList {});
        // The keys below the heading keep their place; nothing lands at the top level.
        EXPECT_EQ(gelesen.keys(), QStringList { QStringLiteral("S/Name") });
        EXPECT_EQ(gelesen.value(QStringLiteral("S/Name")), QStringLiteral("1"));
    }

    // Through the store: the notice names the line, the values below it are read.
    const QString datei = benutze(QStringLiteral("kopf"));
    schreibe(datei, "[Software]=7\nZorbin\\Morvath\\6\\Wert=1\n");
    QString v;
    ASSERT_TRUE(
        RegistryStore::readString(RegistryStore::CurrentUser, kSchluessel, QStringLiteral("Wert"), v));
    EXPECT_EQ(v, QStringLiteral("1"));
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(meldungen[0].contains(QStringLiteral("Zeile 1: Text nach dem Abschnittsnamen übergangen")))
        << meldungen[0].toStdString();
}

TEST_F(RegistryIniTest, AnOversizedFileIsKeptBesideTheNewOneAndNamed)
{
    // The user's settings, grown just past the bound by a long comment.
    QByteArray text = "[Software]\nZorbin\\Morvath\\6\\Farbe=7\n;";
    text += QByteArray(RegistryIni::kHoechstGroesse - text.size(), 'x') + "\n";
    ASSERT_GT(text.size(), RegistryIni::kHoechstGroesse);
    struct Case
    {
        const char* name;
        int schonBeiseite; // files of the kept names that are there already
        QString beiseite; // the name the file is kept under, empty when it cannot move
    };
    const Case faelle[] = {
        { "the first time", 0, QStringLiteral(".zu-gross") },
        { "beside an earlier one", 1, QStringLiteral(".zu-gross-2") },
        { "every name taken", 999, QString() },
    };
    int nr = 0;
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.name);
        meldungen.clear();
        const QString datei = benutze(QStringLiteral("gross%1").arg(++nr));
        schreibe(datei, text);
        for (int i = 1; i <= c.schonBeiseite; ++i)
            schreibe(
                datei + QStringLiteral(".zu-gross") + (i == 1 ? QString() : QStringLiteral("-%1").arg(i)),
                "frueher");

        // Not read: every value is the default, and one notice says why and where the file is.
        QString v;
        EXPECT_FALSE(
            RegistryStore::readString(RegistryStore::CurrentUser, kSchluessel, QStringLiteral("Farbe"), v));
        ASSERT_EQ(meldungen.size(), 1);
        EXPECT_TRUE(meldungen[0].contains(datei + QStringLiteral(" ist zu groß")))
            << meldungen[0].toStdString();

        // The start writes its first setting: the refused file stays whole.
        const bool geschrieben = RegistryStore::writeString(RegistryStore::CurrentUser, kSchluessel,
            QStringLiteral("Datenverzeichnis"), QStringLiteral("/d/"));
        if (c.beiseite.isEmpty()) {
            EXPECT_TRUE(meldungen[0].contains(QStringLiteral("Die Datei bleibt unverändert;")))
                << meldungen[0].toStdString();
            EXPECT_FALSE(geschrieben);
            EXPECT_EQ(lies(datei), text);
            continue;
        }
        const QString kopie = datei + c.beiseite;
        EXPECT_TRUE(
            meldungen[0].endsWith(QStringLiteral("Die Datei bleibt unverändert als %1 erhalten.").arg(kopie)))
            << meldungen[0].toStdString();
        EXPECT_TRUE(geschrieben);
        EXPECT_EQ(lies(kopie), text);
        EXPECT_EQ(lies(datei), QByteArray("[Software]\nZorbin\\Morvath\\6\\Datenverzeichnis=/d/\n"));
        if (c.schonBeiseite > 0) {
            EXPECT_EQ(lies(datei + QStringLiteral(".zu-gross")), QByteArray("frueher"));
        }
        // Said once; the new file is the one read from now on.
        ASSERT_TRUE(RegistryStore::readString(
            RegistryStore::CurrentUser, kSchluessel, QStringLiteral("Datenverzeichnis"), v));
        EXPECT_EQ(v, QStringLiteral("/d/"));
        EXPECT_EQ(meldungen.size(), 1);
    }
}

TEST_F(RegistryIniTest, AWriteThatWouldPassTheSizeLimitIsRefusedAndSaid)
{
    // A file the program wrote, a little under the bound the reader takes.
    RegistryIni::Werte werte;
    werte.insert(
        QStringLiteral("Software/Zorbin/Morvath/6/Liste"), QString(RegistryIni::kHoechstGroesse - 400, u'x'));
    werte.insert(QStringLiteral("Software/Zorbin/Morvath/6/Farbe"), QStringLiteral("7"));
    const QByteArray text = RegistryIni::Schreibe(werte);
    ASSERT_LT(text.size(), RegistryIni::kHoechstGroesse - 300);
    const QString datei = benutze(QStringLiteral("nahe"));
    schreibe(datei, text);

    struct Case
    {
        const char* name;
        QString wertName;
        qsizetype laenge; // of the value written
        bool passt;
        const char* bezeichnung; // the save's name in the user's words; nullptr: written outside one
    };
    const Case faelle[] = {
        { "a short value still fits", QStringLiteral("Farbe"), 3, true, "Listenfarbe" },
        { "a new value past the bound", QStringLiteral("Neu"), 500, false, nullptr },
        { "a value grown past the bound", QStringLiteral("Farbe"), 500, false, "Listenfarbe" },
        { "the same refusal again", QStringLiteral("Neu"), 600, false, "Neuer Wert" },
    };
    QByteArray stand = text;
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.name);
        meldungen.clear();
        const QString wert(c.laenge, u'w');
        bool ok = false;
        if (c.bezeichnung) {
            const RegistryStore::Speichern speichern(QString::fromUtf8(c.bezeichnung));
            ok = RegistryStore::writeString(RegistryStore::CurrentUser, kSchluessel, c.wertName, wert);
        } else {
            ok = RegistryStore::writeString(RegistryStore::CurrentUser, kSchluessel, c.wertName, wert);
        }
        EXPECT_EQ(ok, c.passt);
        QString gelesen;
        RegistryStore::readString(RegistryStore::CurrentUser, kSchluessel, c.wertName, gelesen);
        if (c.passt) {
            EXPECT_EQ(gelesen, wert);
            EXPECT_TRUE(meldungen.isEmpty());
            stand = lies(datei);
            EXPECT_LE(stand.size(), RegistryIni::kHoechstGroesse);
            continue;
        }
        // The file stays as it was, the value in memory too, and the next start reads it whole.
        EXPECT_EQ(lies(datei), stand);
        EXPECT_NE(gelesen, wert);
        if (std::string(c.name) == "the same refusal again") {
            EXPECT_TRUE(meldungen.isEmpty()); // said once a run for each setting
            continue;
        }
        ASSERT_EQ(meldungen.size(), 1);
        // The setting in the user's words, never its key path.
        const QString anfang = c.bezeichnung
            ? QStringLiteral("Die Einstellung \"%1\" wurde").arg(QString::fromUtf8(c.bezeichnung))
            : QStringLiteral("Eine geänderte Einstellung wurde");
        EXPECT_TRUE(meldungen[0].startsWith(
            anfang + QStringLiteral(" nicht gespeichert: die Einstellungsdatei %1 würde damit").arg(datei)))
            << meldungen[0].toStdString();
        EXPECT_FALSE(meldungen[0].contains(QStringLiteral("Zorbin/Morvath"))) << meldungen[0].toStdString();
        EXPECT_TRUE(meldungen[0].endsWith(QStringLiteral("Die Datei bleibt unverändert.")))
            << meldungen[0].toStdString();
    }
    RegistryStore::vergissGemeldeteSchaeden();
    QString farbe;
    ASSERT_TRUE(
        RegistryStore::readString(RegistryStore::CurrentUser, kSchluessel, QStringLiteral("Farbe"), farbe));
    EXPECT_EQ(farbe, QStringLiteral("www"));
    EXPECT_TRUE(meldungen.isEmpty()); // nothing damaged, nothing set aside
    EXPECT_FALSE(QFileInfo::exists(datei + QStringLiteral(".zu-gross")));
}

TEST_F(RegistryIniTest, AValueIsFoundInTheNewestSettingsFileSetAside)
{
    const QString datei = benutze(QStringLiteral("beiseite"));
    const QByteArray lang = "Zorbin\\Morvath\\6\\Lang=" + QByteArray(300 * 1024, 'l') + '\n';
    schreibe(datei + QStringLiteral(".zu-gross"), "[Software]\nZorbin\\Morvath\\6\\Datenverzeichnis=/alt/\n");
    schreibe(datei + QStringLiteral(".zu-gross-3"),
        "[Software]\n" + lang + "Zorbin\\Morvath\\6\\Datenverzeichnis=/erst/\n" + lang
            + "[Software\\Zorbin\\Morvath\\6]\nDatenverzeichnis=/neu/\n");
    schreibe(
        datei + QStringLiteral(".zu-gross-2"), "[Software]\nZorbin\\Morvath\\6\\Datenverzeichnis=/mitte/\n");
    schreibe(
        datei + QStringLiteral(".zu-gross-x"), "[Software]\nZorbin\\Morvath\\6\\Datenverzeichnis=/fremd/\n");
    QString wert, woher;
    ASSERT_TRUE(RegistryStore::readStringBeiseite(
        RegistryStore::CurrentUser, kSchluessel, QStringLiteral("Datenverzeichnis"), wert, &woher));
    // The newest file, its last line of that value, across lines longer than the search takes.
    EXPECT_EQ(wert, QStringLiteral("/neu/"));
    EXPECT_EQ(woher, datei + QStringLiteral(".zu-gross-3"));
    EXPECT_FALSE(RegistryStore::readStringBeiseite(
        RegistryStore::CurrentUser, kSchluessel, QStringLiteral("Fehlt"), wert, &woher));
    // Nothing set aside there: nothing found.
    benutze(QStringLiteral("leer"));
    EXPECT_FALSE(RegistryStore::readStringBeiseite(
        RegistryStore::CurrentUser, kSchluessel, QStringLiteral("Datenverzeichnis"), wert, &woher));
}

TEST_F(RegistryIniTest, ASettingsFileThatIsNoFileIsNeverOpenedAndTheDefaultsHold)
{
    const PipeWaechter waechter(dir.path());
    struct Case
    {
        const char* name;
        RegistryStore::Root root;
        int ding; // of macheKeineDateien: pipe, folder, device
        const char* was;
    };
    const Case faelle[] = {
        { "the user's file is a named pipe", RegistryStore::CurrentUser, 0, "eine benannte Pipe" },
        { "the user's file is a folder", RegistryStore::CurrentUser, 1, "ein Ordner" },
        { "the user's file is a device", RegistryStore::CurrentUser, 2, "ein Gerät" },
        { "the machine's file is a named pipe", RegistryStore::LocalMachine, 0, "eine benannte Pipe" },
    };
    int nr = 0;
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.name);
        meldungen.clear();
        RegistryStore::vergissGemeldeteSchaeden();
        const QString ordner = dir.path() + QStringLiteral("/keine%1").arg(++nr);
        QDir().mkpath(ordner + QStringLiteral("/Zorbin"));
        const KeineDatei ding = macheKeineDateien(ordner, QStringLiteral("registry.ini"))[size_t(c.ding)];
        qputenv(c.root == RegistryStore::CurrentUser ? "XDG_CONFIG_HOME" : "XDG_CONFIG_DIRS",
            QFile::encodeName(ordner));
        const QString datei = RegistryStore::fileOf(c.root);
        ASSERT_TRUE(QFile::rename(ding.pfad, datei));

        // The start reads its settings: every value is the default, and one notice says why.
        QString v;
        EXPECT_FALSE(RegistryStore::readString(c.root, kSchluessel, QStringLiteral("Datenverzeichnis"), v));
        EXPECT_FALSE(RegistryStore::keyExists(c.root, kSchluessel));
        EXPECT_TRUE(RegistryStore::valueNames(c.root, kSchluessel).isEmpty());
        ASSERT_EQ(meldungen.size(), 1) << meldungen.join(u'\n').toStdString();
        EXPECT_TRUE(meldungen[0].startsWith(
            QStringLiteral("Die Einstellungsdatei %1 ist keine Datei, sondern %2, und wurde nicht gelesen. "
                           "Es gelten die Vorgaben.")
                .arg(datei, QString::fromUtf8(c.was))))
            << meldungen[0].toStdString();
        // A setting saved is not stored there, and the thing stays what it was.
        EXPECT_FALSE(
            RegistryStore::writeString(c.root, kSchluessel, QStringLiteral("Farbe"), QStringLiteral("7")));
        EXPECT_FALSE(RegistryStore::readString(c.root, kSchluessel, QStringLiteral("Farbe"), v));
        QString beiseite;
        EXPECT_FALSE(
            RegistryStore::readStringBeiseite(c.root, kSchluessel, QStringLiteral("Farbe"), beiseite));
        EXPECT_EQ(DateiPruefung::ArtVon(datei),
            c.ding == 0       ? DateiPruefung::Art::Pipe
                : c.ding == 1 ? DateiPruefung::Art::Ordner
                              : DateiPruefung::Art::Geraet);
        EXPECT_EQ(meldungen.size(), 1) << meldungen.join(u'\n').toStdString(); // said once
        qputenv("XDG_CONFIG_DIRS", (dir.path() + QStringLiteral("/machine")).toUtf8());
        benutze(QStringLiteral("user"));
    }
    // A file again in the pipe's place is read as any file.
    meldungen.clear();
    RegistryStore::vergissGemeldeteSchaeden();
    const QString datei = benutze(QStringLiteral("keine1"));
    ASSERT_TRUE(QFile::remove(datei));
    schreibe(datei, "[Software]\nZorbin\\Morvath\\6\\Farbe=3\n");
    QString farbe;
    EXPECT_TRUE(
        RegistryStore::readString(RegistryStore::CurrentUser, kSchluessel, QStringLiteral("Farbe"), farbe));
    EXPECT_EQ(farbe, QStringLiteral("3"));
    EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(u'\n').toStdString();
}

TEST_F(RegistryIniTest, AHeldLockCostsOneShortWaitAndTheNoticeNamesOnlyChangedSettings)
{
    const QString datei = benutze(QStringLiteral("gesperrt"));
    schreibe(datei,
        "[Software]\nZorbin\\Morvath\\6\\Liste1=1-0-0-\nZorbin\\Morvath\\6\\Liste2=2-0-0-\n"
        "Zorbin\\Morvath\\6\\Liste3=3-0-0-\n");
    const QByteArray vorher = lies(datei);
    // The wait is bounded by what the store does, not by a clock: a short one keeps the test quick.
    const auto altFrist = RegistryStore::sperrFrist();
    RegistryStore::sperrFrist() = std::chrono::milliseconds(50);
    QLockFile gehalten(datei + QStringLiteral(".lock"));
    ASSERT_TRUE(gehalten.tryLock(0));
    const qint64 wartezeiten = RegistryStore::vergeblicheWartezeiten();

    // The lists save their columns at the end: three as they were, three changed.
    struct Liste
    {
        const char* name;
        const char* wert;
        bool geaendert;
    };
    const Liste listen[] = {
        { "IOTA", "1-0-0-", false },
        { "Leuchttürme", "2-0-0-", false },
        { "Orte DL", "3-0-0-", false },
        { "Orte Welt", "4-1-0-", true },
        { "Prefixe", "5-0-0-", true },
        { "QSOs", "6-2-0-", true },
    };
    {
        const RegistryStore::Speichern alle(QStringLiteral("Spalten und Sortierung der Listen"));
        int nr = 0;
        for (const Liste& l : listen) {
            SCOPED_TRACE(l.name);
            const RegistryStore::Speichern eine(
                QStringLiteral("Spalten und Sortierung der Liste %1").arg(QString::fromUtf8(l.name)));
            EXPECT_EQ(RegistryStore::writeString(RegistryStore::CurrentUser, kSchluessel,
                          QStringLiteral("Liste%1").arg(++nr), QString::fromUtf8(l.wert)),
                !l.geaendert);
        }
    }
    // One wait for the whole save, then one notice naming what changed and was not saved.
    EXPECT_EQ(RegistryStore::vergeblicheWartezeiten(), wartezeiten + 1);
    ASSERT_EQ(meldungen.size(), 1) << meldungen.join(u'\n').toStdString();
    EXPECT_EQ(meldungen[0],
        QStringLiteral("Die Einstellungen \"Spalten und Sortierung der Liste Orte Welt\", \"Spalten und "
                       "Sortierung der Liste Prefixe\" und \"Spalten und Sortierung der Liste QSOs\" wurden "
                       "nicht gespeichert: die Einstellungsdatei %1 wird von einem anderen Programm gerade "
                       "geschrieben. Die Datei bleibt unverändert.")
            .arg(datei));
    EXPECT_EQ(lies(datei), vorher);

    // Window positions written one by one outside any save, while the lock is still held: no
    // further wait, and nothing new to say.
    meldungen.clear();
    for (int i = 0; i < 8; ++i)
        EXPECT_FALSE(
            RegistryStore::writeString(RegistryStore::CurrentUser, kSchluessel + QStringLiteral("\\Fenster"),
                QStringLiteral("F%1").arg(i), QStringLiteral("0-0-100-100")));
    EXPECT_EQ(RegistryStore::vergeblicheWartezeiten(), wartezeiten + 1);
    EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(u'\n').toStdString();
    EXPECT_EQ(lies(datei), vorher);

    // Let go: the next write goes in at once, and a lock held again later is waited for again.
    gehalten.unlock();
    EXPECT_TRUE(RegistryStore::writeString(
        RegistryStore::CurrentUser, kSchluessel, QStringLiteral("Liste4"), QStringLiteral("4-1-0-")));
    EXPECT_TRUE(lies(datei).contains("Liste4=4-1-0-"));
    ASSERT_TRUE(gehalten.tryLock(0));
    EXPECT_FALSE(RegistryStore::writeString(
        RegistryStore::CurrentUser, kSchluessel, QStringLiteral("Liste5"), QStringLiteral("5-0-0-")));
    EXPECT_EQ(RegistryStore::vergeblicheWartezeiten(), wartezeiten + 2);
    // A value as it stands needs no lock at all.
    EXPECT_TRUE(RegistryStore::writeString(
        RegistryStore::CurrentUser, kSchluessel, QStringLiteral("Liste4"), QStringLiteral("4-1-0-")));
    EXPECT_FALSE(
        RegistryStore::deleteValue(RegistryStore::CurrentUser, kSchluessel, QStringLiteral("Fehlt")));
    EXPECT_EQ(RegistryStore::vergeblicheWartezeiten(), wartezeiten + 2);
    gehalten.unlock();
    RegistryStore::sperrFrist() = altFrist;
}

TEST_F(RegistryIniTest, ALockFileThatIsNoFileIsNamedAndNeverOpened)
{
    const PipeWaechter waechter(dir.path());
    const QString datei = benutze(QStringLiteral("sperrpipe"));
    schreibe(datei, "[Software]\nZorbin\\Morvath\\6\\Farbe=1\n");
    const KeineDatei pipe = macheKeineDateien(dir.path(), QStringLiteral("lock"))[0];
    ASSERT_TRUE(QFile::rename(pipe.pfad, datei + QStringLiteral(".lock")));
    {
        const RegistryStore::Speichern speichern(QStringLiteral("Listenfarbe"));
        EXPECT_FALSE(RegistryStore::writeString(
            RegistryStore::CurrentUser, kSchluessel, QStringLiteral("Farbe"), QStringLiteral("2")));
    }
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_EQ(meldungen[0],
        QStringLiteral("Die Einstellung \"Listenfarbe\" wurde nicht gespeichert: ihre Sperrdatei %1.lock ist "
                       "keine Datei, sondern eine benannte Pipe. Die Datei bleibt unverändert.")
            .arg(datei));
    QString farbe;
    EXPECT_TRUE(
        RegistryStore::readString(RegistryStore::CurrentUser, kSchluessel, QStringLiteral("Farbe"), farbe));
    EXPECT_EQ(farbe, QStringLiteral("1"));
}
