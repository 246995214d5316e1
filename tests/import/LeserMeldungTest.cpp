// What an import changes must be said: characters the log cannot hold, files whose records hold
// no call, fields whose names agree in their first 11 characters, fields beyond the columns of a
// logbook, and what stands after the last record. Each case runs through
// the import's own path into a test database and checks what is stored and what the summary says.
#include "base/BaseHooks.h"
#include "import/LayoutNummern.h"
#include "import/LeserTestUmgebung.h"
#include "import/TAdifLeser.h"
#include "import/TLogEinlesenAssiCtrl.h"
#include "import/TLogEinlesenAssiForm.h"
#include "import/TLogEinlesenFkt.h"
#include "import/TLogImportFeldzuordnungKomplettCtrl.h"
#include "logbook/GlobCNr.h"
#include "logbook/ProjektTestOrdner.h"
#include "logbook/TLogbuchQn.h"
#include "logbook/TdbProject.h"
#include "logbook/TdbQSO.h"
#include "logbook/enumSchluessel.h"
#include "platform/Cp1252.h"
#include "ui/MeldungWinRecs.h"
#include "ui/TpzBitBtn.h"
#include "ui/TpzEdit.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QTest>
#include <QtEndian>
#include <algorithm>
#include <numeric>
#include <random>

namespace {

class LeserMeldung : public LeserTestUmgebung
{
protected:
    LeserMeldung()
        : LeserTestUmgebung(QStringLiteral("Meldelog"))
    { }

    BaseHooks::ScopedSeam<&TLogImportFeldzuordnungKomplettCtrl::ModalErsatz> zuordnungModal { nullptr };
};

const QByteArray kAltesLog = "<CALL:6>DL2XYZ <QSO_DATE:8>20240102 <TIME_ON:4>1234 <MODE:2>CW <EOR>\r\n"
                             "<CALL:4>G4AB <QSO_DATE:8>20240103 <TIME_ON:4>0830 <MODE:3>SSB <EOR>\r\n";

} // namespace

// Text the log cannot hold is stored as "?", and every reader says how many records that hit
// and names them; a file without such characters says nothing of it.
TEST_F(LeserMeldung, ErsetzteZeichenImBericht)
{
    struct Fall
    {
        const char* name;
        const char* datei;
        QByteArray inhalt;
        const char* programm; // empty: the text wizard describes the file
        int feldNr;
        std::vector<QString> gespeichert; // that field of every record
        const char* genannt; // the text the report names
        int ersetzt;
    };
    const Fall faelle[] = {
        { "ADIF", "a.adi",
            "<ADIF_VER:5>3.1.4 <EOH>\n<CALL:6>BY1ABC <QSO_DATE:8>20240102 <NAME:8>lianyi \xe8\xb5\xb5 <EOR>\n"
            "<CALL:6>DL1ABC <QSO_DATE:8>20240102 <NAME:4>\xe2\x82\xac\xc3\xa4\x62\x63 <EOR>\n"
            "<CALL:5>BY2AB <QSO_DATE:8>20240103 <NAME:3>\xe6\x9d\x8e\xe6\x98\x8e\xe5\x8d\x8e <EOR>\n",
            "ADIF", GlobCNr::Name, { "lianyi ?", QStringLiteral("€äbc"), "???" }, "lianyi \xe8\xb5\xb5", 2 },
        { "text", "t.txt", "BY1ABC;lianyi \xe8\xb5\xb5\nDL1ABC;J\xc3\xbcrgen\n", "", GlobCNr::Name,
            { "lianyi ?", QStringLiteral("Jürgen") }, "BY1ABC;lianyi \xe8\xb5\xb5", 1 },
        { "Cabrillo", "c.log",
            "START-OF-LOG: 3.0\r\nQSO: 14000 CW 2021-05-01 0930 DL1ABC 599 001 BY1ABC 599 \xe8\xb5\xb5\r\n"
            "QSO: 14000 CW 2021-05-01 0931 DL1ABC 599 002 G4AB 599 018\r\nEND-OF-LOG:\r\n",
            "CABRILLO", GlobCNr::Call, { "BY1ABC", "G4AB" },
            "QSO: 14000 CW 2021-05-01 0930 DL1ABC 599 001 BY1ABC 599 \xe8\xb5\xb5", 1 },
        { "STF", "s.stf",
            "QSOORDER date time band mode call srst sent rrst rcvd\nQSOLIST\n"
            "20210501 0930 20M CW BY1ABC 599 5 579 \xe8\xb5\xb5\nENDQSOLIST\n",
            "STF", GlobCNr::Call, { "BY1ABC" }, "20210501 0930 20M CW BY1ABC 599 5 579 \xe8\xb5\xb5", 1 },
        { "EDI", "e.edi",
            "[REG1TEST;1]\r\nPBand=144 MHz\r\n[QSORecords;1]\r\n"
            "260301;1812;BY1ABC;1;59;001;59;\xe8\xb5\xb5;;JO60AA;1;;N;N;\r\n[END; DL1ABC]\r\n",
            "EDI", GlobCNr::Call, { "BY1ABC" }, "260301;1812;BY1ABC;1;59;001;59;\xe8\xb5\xb5;;JO60AA;1;;N;N;",
            1 },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ordner.dienst.shown.clear();
        BaseHooks::ScopedSeam<&TLogEinlesenFkt::assistent> mitAssistent([](TLogEinlesenFkt& e) {
            e.Trennz = ';';
            e.einlDBBlock.DBBlockFeld(1).sets(QStringLiteral("Call"));
            e.einlDBBlock.DBBlockFeld(2).sets(QStringLiteral("Name"));
            return enumDateiTyp::Getrennt;
        });
        ASSERT_TRUE(importiere(
            schreibeDatei(QString::fromLatin1(f.datei), f.inhalt), QString::fromLatin1(f.programm)))
            << bericht.toStdString();
        EXPECT_EQ(feld(f.feldNr), f.gespeichert);
        const QString satz = f.ersetzt == 1
            ? QStringLiteral("1 Satz mit Zeichen, die nicht gespeichert werden können")
            : QStringLiteral("%1 Sätze mit Zeichen, die nicht gespeichert werden können").arg(f.ersetzt);
        EXPECT_TRUE(bericht.section(u'\n', 0, 0).contains(satz)) << bericht.toStdString();
        EXPECT_TRUE(bericht.contains(u'"' + QString::fromUtf8(f.genannt) + u'"')) << bericht.toStdString();
        ASSERT_FALSE(ordner.dienst.shown.empty());
        EXPECT_EQ(ordner.dienst.shown.back().ueberschrift, QStringLiteral("Nicht alle Zeichen übernommen"));
        EXPECT_EQ(ordner.dienst.shown.back().text, bericht);
    }
    // Characters Windows-1252 has are no loss: nothing is said.
    ASSERT_TRUE(
        importiere(schreibeDatei(QStringLiteral("w.adi"),
                       "<CALL:6>DL1ABC <QSO_DATE:8>20240102 <NAME:4>\xe2\x82\xac\xc3\xa4\x62\x63 <EOR>\n"),
            QStringLiteral("ADIF")));
    EXPECT_EQ(bericht, QStringLiteral("1 Satz gespeichert, 0 übersprungen, 0 gekürzt."));
}

namespace {

// A dBASE file with the columns CALL (8) and QSO_DATE (8), one record per pair.
QByteArray dbaseDatei(const std::vector<std::pair<QByteArray, QByteArray>>& saetze)
{
    QByteArray d(32, '\0');
    d[0] = 3;
    qToLittleEndian<int32_t>(int32_t(saetze.size()), d.data() + 4);
    qToLittleEndian<uint16_t>(uint16_t(32 + 2 * 32 + 1), d.data() + 8);
    qToLittleEndian<uint16_t>(uint16_t(1 + 8 + 8), d.data() + 10);
    for (const char* name : { "CALL", "QSO_DATE" }) {
        QByteArray f(32, '\0');
        f.replace(0, qsizetype(strlen(name)), name);
        f[11] = 'C';
        f[16] = 8;
        d += f;
    }
    d += '\r';
    for (const auto& [call, datum] : saetze)
        d += ' ' + call.leftJustified(8, ' ') + datum.leftJustified(8, ' ');
    return d;
}

} // namespace

// Records that hold no call are no logbook: the file is refused with its reason and the old
// logbook stays, by every reader. One record with a call is enough for the whole file.
TEST_F(LeserMeldung, DateiOhneRufzeichenWirdAbgelehnt)
{
    ASSERT_TRUE(importiere(schreibeDatei(QStringLiteral("alt.adi"), kAltesLog), QStringLiteral("ADIF")));
    const std::vector<QString> alteCalls = feld(GlobCNr::Call);
    // An unnamed dBASE file opens the manual mapping: confirmed as proposed, never shown.
    TLogImportFeldzuordnungKomplettCtrl::ModalErsatz()
        = [](TLogImportFeldzuordnungKomplettForm&) { return int(mrOk); };
    struct Fall
    {
        const char* name;
        const char* datei;
        QByteArray inhalt;
        const char* programm; // empty: decided from the file (dBASE, or text through the wizard)
        const char* grund; // empty: stored
        std::vector<QString> calls; // of the stored log
        const char* textSpalten = "Call;Name"; // a text file's columns, as the wizard names them
    };
    const Fall faelle[] = {
        { "ADIF, unknown tags only", "u.adi",
            "<APP_X_A:1>x <APP_X_B:2>yz <EOR>\n<APP_X_A:1>y <EOR>\n<APP_X_C:3>abc <EOR>\n", "ADIF",
            "enthalten weder Rufzeichen noch Datum", {} },
        { "ADIF, dates but no call", "d.adi",
            "<QSO_DATE:8>20240102 <APP_X:1>x <EOR>\n<QSO_DATE:8>20240103 <EOR>\n", "ADIF",
            "enthalten kein Rufzeichen", {} },
        { "ADIF, empty calls", "e.adi", "<CALL:0> <QSO_DATE:8>20240102 <EOR>\n<CALL:1>  <EOR>\n", "ADIF",
            "enthalten kein Rufzeichen", {} },
        { "ADIF, one record with a call", "m.adi", "<APP_X:1>x <EOR>\n<CALL:4>G4AB <EOR>\n<APP_X:1>y <EOR>\n",
            "ADIF", "", { "", "G4AB", "" } },
        { "text, no call column", "n.txt", "Bob;Bonn\nAnn;Aachen\n", "",
            "enthalten weder Rufzeichen noch Datum", {}, "Name;QTH" },
        { "text, empty calls", "l.txt", ";Bob\n  ;Ann\n", "", "enthalten weder Rufzeichen noch Datum", {} },
        { "text, dates but no call", "t.txt", ";20240102\n;20240103\n", "", "enthalten kein Rufzeichen", {},
            "Call;QSO_DATE" },
        { "text, one line with a call", "o.txt", ";Bob\nG4AB;Ann\n", "", "", { "", "G4AB" } },
        { "text, no line", "0.txt", "\n\n\n\n\n\n\n\n\n\n\n\n", "", "kein Satz", {} },
        { "dBASE, empty calls", "l.dbf", dbaseDatei({ { "", "" }, { "", "" } }), "",
            "enthalten weder Rufzeichen noch Datum", {} },
        { "dBASE, dates but no call", "d.dbf", dbaseDatei({ { "", "20240102" }, { "", "20240103" } }), "",
            "enthalten kein Rufzeichen", {} },
        { "dBASE, one record with a call", "o.dbf", dbaseDatei({ { "", "20240102" }, { "G4AB", "" } }), "",
            "", { "", "G4AB" } },
        { "Cabrillo, no QSO line", "k.log", "START-OF-LOG: 3.0\r\nCALLSIGN: DL1ABC\r\nEND-OF-LOG:\r\n",
            "CABRILLO", "Cabrillo-QSO", {} },
        { "Cabrillo, no call", "c.log",
            "START-OF-LOG: 3.0\r\nQSO: 14000 CW 2021-05-01 0930\r\nEND-OF-LOG:\r\n", "CABRILLO",
            "enthalten kein Rufzeichen", {} },
        { "EDI, no call", "e.edi",
            "[REG1TEST;1]\r\nPBand=144 MHz\r\n[QSORecords;1]\r\n260301;1812;;1;59;001;59;017;;;1;;N;N;\r\n",
            "EDI", "enthalten kein Rufzeichen", {} },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ordner.dienst.shown.clear();
        BaseHooks::ScopedSeam<&TLogEinlesenFkt::assistent> mitAssistent([&f](TLogEinlesenFkt& e) {
            e.Trennz = ';';
            const QStringList namen = QString::fromLatin1(f.textSpalten).split(u';');
            // Eight wide, as the wizard measures a date column: only then is it taken for one.
            for (int k = 0; k < namen.size(); ++k) {
                e.einlDBBlock.DBBlockFeld(k + 1).sets(namen[k]);
                e.einlDBBlock.DBBlockFeld(k + 1).setZahl(DBFeld::F("anz"), 8);
            }
            return enumDateiTyp::Getrennt;
        });
        const QString pfad = schreibeDatei(QString::fromLatin1(f.datei), f.inhalt);
        const bool ok = importiere(pfad, QString::fromLatin1(f.programm));
        ASSERT_FALSE(ordner.dienst.shown.empty());
        if (*f.grund == 0) {
            EXPECT_TRUE(ok);
            EXPECT_EQ(projekt->getLLP()->LogbuchAnzahl(), int(f.calls.size()));
            EXPECT_EQ(feld(GlobCNr::Call), f.calls);
            // The next case starts from the old logbook again.
            ASSERT_TRUE(
                importiere(schreibeDatei(QStringLiteral("alt.adi"), kAltesLog), QStringLiteral("ADIF")));
            continue;
        }
        EXPECT_FALSE(ok);
        ASSERT_EQ(ordner.dienst.shown.size(), 1u);
        EXPECT_EQ(ordner.dienst.shown[0].ueberschrift, QStringLiteral("Kein Logbuch"));
        EXPECT_TRUE(ordner.dienst.shown[0].text.contains(QString::fromUtf8(f.grund)))
            << ordner.dienst.shown[0].text.toStdString();
        EXPECT_TRUE(ordner.dienst.shown[0].text.contains(u'"' + pfad + u'"'));
        EXPECT_EQ(projekt->getLLP()->DateiTyp(), enumDateiTyp::ADIF);
        EXPECT_EQ(projekt->getLLP()->LogbuchAnzahl(), 2);
        EXPECT_EQ(feld(GlobCNr::Call), alteCalls);
    }
}

// ADIF fields whose names agree in their first 11 characters keep their own values: the later
// one gets a column of its own, the report says which name stands for which field, and a field
// the program knows keeps its known name whatever comes first. Reading the file again gives the
// same columns.
TEST_F(LeserMeldung, ElfZeichenGleicheNamenBehaltenIhreWerte)
{
    const QByteArray d
        = "<ADIF_VER:5>3.1.4 <EOH>\n"
          "<CALL:6>DL1ABC <QSO_DATE:8>20240102 <MY_GRIDSQUARE_EXT:4>AB12 <MY_GRIDSQUARE:6>JN58TD "
          "<CLUBLOG_QSO_UPLOAD_DATE:8>20240105 <CLUBLOG_QSO_UPLOAD_STATUS:1>Y "
          "<QRZCOM_QSO_UPLOAD_DATE:8>20240106 <QRZCOM_QSO_UPLOAD_STATUS:1>N "
          "<APP_QRZLOG_LOGID:5>12345 <APP_QRZLOG_STATUS:1>C <EOR>\n"
          "<CALL:4>G4AB <QSO_DATE:8>20240103 <MY_GRIDSQUARE:6>JO31AA <APP_QRZLOG_STATUS:1>D "
          "<CLUBLOG_QSO_UPLOAD_STATUS:1>M <EOR>\n";
    const QString pfad = schreibeDatei(QStringLiteral("lang.adi"), d);
    struct Spalte
    {
        const char* name;
        std::vector<QString> werte;
    };
    const Spalte spalten[] = {
        { "MY_GRIDSQUA", { "JN58TD", "JO31AA" } },
        { "MY_GRID_EXT", { "AB12", "" } },
        { "CLUBLOG_QSO", { "20240105", "" } },
        { "CLUB_STATUS", { "Y", "M" } },
        { "QRZCOM_QSO_", { "20240106", "" } },
        { "QRZC_STATUS", { "N", "" } },
        { "APP_QRZLOG_", { "12345", "" } },
        { "APP_STATUS", { "C", "D" } },
    };
    for (const int modus : { 11, 14 }) {
        SCOPED_TRACE(modus);
        ASSERT_TRUE(importiere(pfad, QStringLiteral("ADIF"), modus));
        for (const Spalte& s : spalten) {
            SCOPED_TRACE(s.name);
            EXPECT_EQ(spalte(QString::fromLatin1(s.name)), s.werte);
        }
        EXPECT_EQ(feld(GlobCNr::EigLoc), (std::vector<QString> { "JN58TD", "JO31AA" }));
        const TLLogbuch& LL = *projekt->getLLP();
        EXPECT_EQ(LL.DBBlockFeld(LayoutNummern::get(LL, "EigLocNr")).s(), QStringLiteral("MY_GRIDSQUA"));
        for (const char* h : { "Spalte \"MY_GRID_EXT\" steht für das Feld MY_GRIDSQUARE_EXT, \"MY_GRIDSQUA\" "
                               "für MY_GRIDSQUARE",
                 "Spalte \"CLUB_STATUS\" steht für das Feld CLUBLOG_QSO_UPLOAD_STATUS, \"CLUBLOG_QSO\" für "
                 "CLUBLOG_QSO_UPLOAD_DATE",
                 "Spalte \"APP_STATUS\" steht für das Feld APP_QRZLOG_STATUS, \"APP_QRZLOG_\" für "
                 "APP_QRZLOG_LOGID" })
            EXPECT_TRUE(bericht.contains(QString::fromUtf8(h))) << bericht.toStdString();
        EXPECT_TRUE(bericht.startsWith(QStringLiteral("2 Sätze gespeichert, 0 übersprungen, 0 gekürzt.")));
    }
}

// A flood of ever new tag names, more than the table keeps near their home places and records
// longer than the run of tags moved on for a new one: every tag still gets its own names.
TEST(LeserAdifNamen, FlutNeuerNamenGibtJedemTagSeinenNamen)
{
    std::mt19937 zufall(85);
    std::vector<QByteArray> namen;
    for (int i = 0; i < 5000; ++i)
        namen.push_back(
            "N" + QByteArray::number(i * 7919 % 100000) + "_LANGER_NAME_" + QByteArray::number(i));
    std::vector<size_t> folge(namen.size());
    std::iota(folge.begin(), folge.end(), size_t(0));
    QByteArray d;
    std::vector<std::vector<size_t>> saetze;
    for (int r = 0; r < 12; ++r) {
        std::shuffle(folge.begin(), folge.end(), zufall);
        const size_t n = r % 3 == 2 ? 40 : 900;
        saetze.emplace_back(folge.begin(), folge.begin() + qsizetype(n));
        for (size_t k = 0; k < n; ++k)
            d += '<' + namen[folge[k]] + ':' + QByteArray::number(namen[folge[k]].size()) + '>'
                + namen[folge[k]] + ' ';
        d += "<EOR>\n";
    }
    TAdifLeser l(d);
    TAdifSatz s;
    for (const auto& erwartet : saetze) {
        ASSERT_TRUE(l.naechster(s));
        ASSERT_EQ(s.tags.size(), erwartet.size());
        for (size_t k = 0; k < erwartet.size(); ++k) {
            const QByteArray& n = namen[erwartet[k]];
            ASSERT_EQ(s.tags[k].nameVoll, n) << s.nr << ' ' << k;
            ASSERT_EQ(s.tags[k].name, n.left(11));
            ASSERT_EQ(s.tags[k].wert, n);
        }
    }
    EXPECT_FALSE(l.naechster(s));
}

namespace {

// A tag with its value.
QByteArray tag(const QByteArray& name, const QByteArray& wert)
{
    return '<' + name + ':' + QByteArray::number(wert.size()) + '>' + wert + ' ';
}

QByteArray appName(int i)
{
    return "APP_F" + QByteArray::number(i).rightJustified(3, '0');
}

// The names of the fields the report says were not stored, with their counts, in its order.
QString ohneSpalte(int von, int bis, const char* zahl = "1 Wert")
{
    QStringList l;
    for (int i = von; i <= bis; ++i)
        l << QString::fromLatin1(appName(i)) + QStringLiteral(" (%1)").arg(QString::fromUtf8(zahl));
    return l.join(QStringLiteral(", "));
}

} // namespace

// More fields than a logbook has columns: the fields the program uses get theirs first wherever
// they stand, the rest take the columns left in the order of the file, and every value without
// a column is counted in the summary and named with its field. The fields left out by design
// are named with their counts too.
TEST_F(LeserMeldung, FelderUeberDenSpaltenImBericht)
{
    QByteArray verteilt = "<ADIF_VER:5>3.1.4 <EOH>\n";
    for (int i = 0; i < 60; ++i)
        verteilt += tag("CALL", "DL" + QByteArray::number(100 + i)) + tag("QSO_DATE", "20240102")
            + tag(appName(i), "w" + QByteArray::number(i)) + "<EOR>\n";
    // One record, the known fields last.
    QByteArray einer = "<EOH>\n";
    for (int i = 0; i < 60; ++i)
        einer += tag(appName(i), "w" + QByteArray::number(i));
    einer += tag("MY_CITY", "Bonn") + tag("CALL", "DL100") + tag("QSO_DATE", "20240102") + "<EOR>\n";
    // Locators, name and own locator only in the last record, after sixty other fields.
    QByteArray spaet = "<EOH>\n";
    for (int i = 0; i < 60; ++i) {
        spaet += tag(appName(i), "w" + QByteArray::number(i)) + tag("DISTANCE", "12")
            + tag("CALL", "DL" + QByteArray::number(100 + i)) + tag("QSO_DATE", "20240102");
        if (i == 59)
            spaet += tag("GRIDSQUARE", "JO62QM") + tag("MY_GRIDSQUARE", "JN58TD") + tag("NAME", "Bob")
                + tag("QSL_RCVD_VIA", "B");
        spaet += "<EOR>\n";
    }
    struct Fall
    {
        const char* name;
        QByteArray inhalt;
        int saetze;
        int gespeichertBis; // APP_F000 to this one have columns
        const char* zeile1; // the summary's first line
        const char* ausgelassen; // the fields left out by design, "" for none
    };
    const Fall faelle[] = {
        { "60 records, one field of their own each", verteilt, 60, 49,
            "60 Sätze gespeichert, 0 übersprungen, 0 gekürzt. 10 Werte von 10 Feldern nicht gespeichert.",
            "" },
        { "one record of 60 fields, the known ones last", einer, 1, 49,
            "1 Satz gespeichert, 0 übersprungen, 0 gekürzt. 10 Werte von 10 Feldern nicht gespeichert.",
            "MY_CITY (1 Wert)" },
        { "the locators in the last record only", spaet, 60, 46,
            "60 Sätze gespeichert, 0 übersprungen, 0 gekürzt. 13 Werte von 13 Feldern nicht gespeichert.",
            "DISTANCE (60 Werte), QSL_RCVD_VIA (1 Wert)" },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ordner.dienst.shown.clear();
        ASSERT_TRUE(importiere(schreibeDatei(QStringLiteral("viele.adi"), f.inhalt), QStringLiteral("ADIF")))
            << bericht.toStdString();
        EXPECT_EQ(bericht.section(u'\n', 0, 0), QString::fromUtf8(f.zeile1));
        const QStringList zeilen = bericht.split(u'\n');
        EXPECT_TRUE(
            zeilen.contains(QStringLiteral("Nicht gespeichert, da ein Logbuch höchstens 52 Spalten hat: ")
                + ohneSpalte(f.gespeichertBis + 1, 59)))
            << bericht.toStdString();
        EXPECT_EQ(
            zeilen.contains(QStringLiteral("Bewusst nicht übernommen: ") + QString::fromUtf8(f.ausgelassen)),
            *f.ausgelassen != 0)
            << bericht.toStdString();
        EXPECT_EQ(bericht.contains(QStringLiteral("Bewusst")), *f.ausgelassen != 0);
        ASSERT_FALSE(ordner.dienst.shown.empty());
        EXPECT_EQ(ordner.dienst.shown.back().ueberschrift, QStringLiteral("Nicht alle Felder übernommen"));
        EXPECT_EQ(ordner.dienst.shown.back().text, bericht);
        // Every field the program uses is stored, every column holds its own field's values.
        const std::vector<QString> calls = feld(GlobCNr::Call);
        ASSERT_EQ(int(calls.size()), f.saetze);
        for (int i = 0; i < f.saetze; ++i)
            EXPECT_EQ(calls[size_t(i)], QStringLiteral("DL%1").arg(100 + i));
        EXPECT_EQ(feld(GlobCNr::Datum), std::vector<QString>(size_t(f.saetze), QStringLiteral("02.01.2024")));
        const TLLogbuch& LL = *projekt->getLLP();
        EXPECT_EQ(LL.DBBlockFeld(52).s().isEmpty(), false);
        for (int i = 0; i <= f.gespeichertBis; ++i) {
            const std::vector<QString> werte = spalte(QString::fromLatin1(appName(i)));
            const int mit = int(std::count(werte.begin(), werte.end(), QStringLiteral("w%1").arg(i)));
            EXPECT_EQ(mit, 1) << i;
        }
        if (f.inhalt == spaet) {
            EXPECT_EQ(feld(GlobCNr::Locator).back(), QStringLiteral("JO62QM"));
            EXPECT_EQ(feld(GlobCNr::EigLoc).back(), QStringLiteral("JN58TD"));
            EXPECT_EQ(feld(GlobCNr::Name).back(), QStringLiteral("Bob"));
        }
    }
}

// No value of a record goes without a word: a field twice keeps its last value and the others are
// counted and named; names the normalising makes one ("APP-X", "APP_X", "APP.X"; "APP_Ä", "APP_Ö")
// keep columns of their own, the one the file wrote as a column name its own name wherever it
// stands; a tag without a name is passed over alone, the rest of its record
// stored, and counted.
TEST_F(LeserMeldung, JederWertGespeichertOderGenannt)
{
    const QByteArray kopf = "<ADIF_VER:5>3.1.4 <EOH>\n";
    const QByteArray doppelt = "<CALL:5>DL1DT<QSO_DATE:8>20240102<NAME:8>Hans1111<NAME:8>Otto2222<EOR>\n";
    const QByteArray ohneName
        = "<CALL:5>DL1EN<QSO_DATE:8>20240102<:3>abc<NAME:8>Hans3333<COMMENT:8>after444<EOR>\n";
    const QByteArray gleich = "<CALL:4>DL1A<QSO_DATE:8>20240102<APP-X:1>a<APP_X:1>b<app.x:1>c<EOR>\n";
    const QByteArray umlaute = "<CALL:4>DL1B<QSO_DATE:8>20240102<APP_\xc3\x84:1>d<APP_\xc3\x96:1>e<EOR>\n";
    const QString gleichHinweis = QStringLiteral("Spalte \"%1\" steht für das Feld %2, \"%3\" für %4 "
                                                 "(gleicher Name, sobald Sonderzeichen zu \"_\" werden).");
    const QString doppeltZeile = QStringLiteral(
        "Nicht gespeichert, da das Feld im selben Satz noch einmal steht (es gilt der letzte Wert): ");
    // A confirmation report whose writer notes after a value what it stands for.
    const auto bestaetigung = [](const char* call) {
        return "<CALL:5>" + QByteArray(call)
            + "<QSO_DATE:8>20240102<STATE:2>MD // Maryland\n<CNTY:9>MD,Howard // Howard County\n<EOR>\n";
    };
    const QString notizen = QStringLiteral("Text zwischen Feldern übergangen: ");
    const QString notiz = QStringLiteral("Satz %1 (Zeile %2): \"// Maryland\" und 1 weitere");
    struct Fall
    {
        const char* name;
        QByteArray inhalt;
        std::vector<std::pair<QString, std::vector<QString>>> spalten; // column: its values
        QString zeile1; // the summary's first line
        QStringList zeilen; // lines the report holds
        const char* ueberschrift;
    };
    const Fall faelle[] = {
        { "a field twice", doppelt, { { "NAME", { "Otto2222" } } },
            "1 Satz gespeichert, 0 übersprungen, 0 gekürzt. 1 Wert von 1 mehrfach im Satz stehenden Feld "
            "nicht "
            "gespeichert.",
            { doppeltZeile + "NAME (1 Wert, zuerst Satz 1)" }, "Nicht alle Felder übernommen" },
        { "a field three times, one value twice, one empty",
            "<CALL:4>DL1C<QSO_DATE:8>20240102<NAME:1>A<NAME:1>B<NAME:0><NAME:1>B<NAME:1>C<EOR>\n"
            "<CALL:4>DL1D<QSO_DATE:8>20240102<NAME:1>D<NAME:1>D<EOR>\n"
            "<CALL:4>DL1E<QSO_DATE:8>20240102<NAME:1>E<QTH:1>x<QTH:1>y<NAME:1>F<QTH:1>x<EOR>\n",
            { { "NAME", { "C", "D", "F" } }, { "QTH", { "", "", "x" } } },
            "3 Sätze gespeichert, 0 übersprungen, 0 gekürzt. 4 Werte von 2 mehrfach im Satz stehenden "
            "Feldern "
            "nicht gespeichert.",
            { doppeltZeile + "NAME (3 Werte, zuerst Satz 1), QTH (1 Wert, zuerst Satz 3)" },
            "Nicht alle Felder übernommen" },
        { "an empty tag name", ohneName, { { "NAME", { "Hans3333" } }, { "COMMENT", { "after444" } } },
            "1 Satz gespeichert, 0 übersprungen, 0 gekürzt. 1 Feld ohne Namen übergangen.",
            { "Felder ohne Namen übergangen: Satz 1 (Zeile 2): <:3>" }, "Nicht alle Felder übernommen" },
        { "three names that normalise alike", gleich,
            { { "APP_X", { "b" } }, { "APP_X_2", { "a" } }, { "APP_X_3", { "c" } } },
            "1 Satz gespeichert, 0 übersprungen, 0 gekürzt.",
            { gleichHinweis.arg("APP_X_2", "APP-X", "APP_X", "APP_X"),
                gleichHinweis.arg("APP_X_3", "APP.X", "APP_X", "APP_X") },
            "Logbuch eingelesen" },
        { "two umlaut names", umlaute, { { "APP___", { "d" } }, { "APP____2", { "e" } } },
            "1 Satz gespeichert, 0 übersprungen, 0 gekürzt.",
            { gleichHinweis.arg("APP____2", "APP_Ö", "APP___", "APP_Ä") }, "Logbuch eingelesen" },
        { "a writer's notes after its values, every field stored",
            bestaetigung("W1ABC") + bestaetigung("W2ABC") + bestaetigung("W3ABC"),
            { { "STATE", { "MD", "MD", "MD" } }, { "CNTY", { "MD,Howard", "MD,Howard", "MD,Howard" } } },
            "3 Sätze gespeichert, 0 übersprungen, 0 gekürzt. 6 Texte zwischen Feldern übergangen.",
            { notizen + notiz.arg(1).arg(2) + ", " + notiz.arg(2).arg(5) + ", " + notiz.arg(3).arg(8) },
            "Logbuch eingelesen" },
        { "the notes and a field twice", bestaetigung("W1ABC") + doppelt,
            { { "STATE", { "MD", "" } }, { "NAME", { "", "Otto2222" } } },
            "2 Sätze gespeichert, 0 übersprungen, 0 gekürzt. 1 Wert von 1 mehrfach im Satz stehenden Feld "
            "nicht gespeichert. 2 Texte zwischen Feldern übergangen.",
            { doppeltZeile + "NAME (1 Wert, zuerst Satz 2)", notizen + notiz.arg(1).arg(2) },
            "Nicht alle Felder übernommen" },
        { "all in one file", doppelt + ohneName + gleich + umlaute,
            { { "NAME", { "Otto2222", "Hans3333", "", "" } }, { "COMMENT", { "", "after444", "", "" } },
                { "APP_X", { "", "", "b", "" } }, { "APP_X_2", { "", "", "a", "" } },
                { "APP_X_3", { "", "", "c", "" } }, { "APP___", { "", "", "", "d" } },
                { "APP____2", { "", "", "", "e" } } },
            "4 Sätze gespeichert, 0 übersprungen, 0 gekürzt. 1 Wert von 1 mehrfach im Satz stehenden Feld "
            "nicht "
            "gespeichert. 1 Feld ohne Namen übergangen.",
            { doppeltZeile + "NAME (1 Wert, zuerst Satz 1)",
                "Felder ohne Namen übergangen: Satz 2 (Zeile 3): <:3>",
                gleichHinweis.arg("APP_X_3", "APP.X", "APP_X", "APP_X") },
            "Nicht alle Felder übernommen" },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ordner.dienst.shown.clear();
        ASSERT_TRUE(
            importiere(schreibeDatei(QStringLiteral("werte.adi"), kopf + f.inhalt), QStringLiteral("ADIF")))
            << bericht.toStdString();
        EXPECT_EQ(bericht.section(u'\n', 0, 0), f.zeile1);
        const QStringList zeilen = bericht.split(u'\n');
        for (const QString& z : f.zeilen)
            EXPECT_TRUE(zeilen.contains(z)) << z.toStdString() << "\n" << bericht.toStdString();
        for (const auto& [name, werte] : f.spalten)
            EXPECT_EQ(spalte(name), werte) << name.toStdString();
        ASSERT_FALSE(ordner.dienst.shown.empty());
        EXPECT_EQ(ordner.dienst.shown.back().ueberschrift, QString::fromUtf8(f.ueberschrift));
        EXPECT_EQ(ordner.dienst.shown.back().text, bericht);
    }
}

// A file of ever new names: the report names the first few hundred fields not stored and counts
// the rest, so it stays readable however many there are; the summary counts all of them.
TEST_F(LeserMeldung, VieleFelderOhneSpalteGezaehlt)
{
    QByteArray d = "<EOH>\n";
    for (int s = 0, n = 0; s < 20; ++s) {
        d += tag("CALL", "DL" + QByteArray::number(s)) + tag("QSO_DATE", "20240102");
        for (int k = 0; k < 998; ++k, ++n)
            d += tag("N" + QByteArray::number(n), "w");
        d += "<EOR>\n";
    }
    ASSERT_TRUE(importiere(schreibeDatei(QStringLiteral("flut.adi"), d), QStringLiteral("ADIF")));
    const QString zeile1 = bericht.section(u'\n', 0, 0);
    ASSERT_TRUE(zeile1.startsWith(QStringLiteral("20 Sätze gespeichert, 0 übersprungen, 0 gekürzt. ")))
        << zeile1.toStdString();
    // All 19,960 values without a column are counted, of fields that each have one value.
    const QStringList teile = zeile1.split(u' ');
    const int werte = QLocale(QLocale::German).toInt(teile.value(7));
    const int felder = QLocale(QLocale::German).toInt(teile.value(10));
    EXPECT_EQ(werte, 19960 - 50) << zeile1.toStdString(); // 52 columns: call, date and 50 others
    EXPECT_EQ(felder, werte);
    const QString kopf = QStringLiteral("Nicht gespeichert, da ein Logbuch höchstens 52 Spalten hat: ");
    const QStringList zeilen = bericht.split(u'\n');
    const auto liste
        = std::find_if(zeilen.begin(), zeilen.end(), [&](const QString& z) { return z.startsWith(kopf); });
    ASSERT_NE(liste, zeilen.end());
    const QString rest
        = QStringLiteral(" und %1 weitere").arg(QLocale(QLocale::German).toString(felder - 300));
    EXPECT_TRUE(liste->endsWith(rest)) << liste->right(80).toStdString();
    EXPECT_EQ(liste->mid(kopf.size()).chopped(rest.size()).split(QStringLiteral(", ")).size(), 300);
    EXPECT_LT(bericht.size(), 10000);
    EXPECT_EQ(feld(GlobCNr::Call).size(), 20u);
}

namespace {

// A dBASE file of n columns of four characters: CALL, QSO_DATE (eight), then F03, F04, …; each
// record gives every column a value.
QByteArray breiteDbase(int n, int saetze)
{
    QByteArray d(32, '\0');
    d[0] = 3;
    int laenge = 1;
    QByteArray felder;
    for (int k = 1; k <= n; ++k) {
        const QByteArray name = k == 1 ? "CALL"
            : k == 2                   ? "QSO_DATE"
                                       : "F" + QByteArray::number(k).rightJustified(2, '0');
        QByteArray f(32, '\0');
        f.replace(0, name.size(), name);
        f[11] = 'C';
        f[16] = char(k == 2 ? 8 : 4);
        laenge += k == 2 ? 8 : 4;
        felder += f;
    }
    qToLittleEndian<int32_t>(int32_t(saetze), d.data() + 4);
    qToLittleEndian<uint16_t>(uint16_t(32 + 32 * n + 1), d.data() + 8);
    qToLittleEndian<uint16_t>(uint16_t(laenge), d.data() + 10);
    d += felder + '\r';
    for (int s = 0; s < saetze; ++s) {
        d += ' ' + ("G" + QByteArray::number(s)).leftJustified(4, ' ') + QByteArray("20240102");
        for (int k = 3; k <= n; ++k)
            d += QByteArray::number(k).leftJustified(4, ' ');
    }
    return d;
}

} // namespace

// Every reader with a column limit says what did not fit: the summary counts the values, the
// report names the fields, the heading says that not all fields were taken.
TEST_F(LeserMeldung, SpaltengrenzeJedesLesers)
{
    TLogImportFeldzuordnungKomplettCtrl::ModalErsatz()
        = [](TLogImportFeldzuordnungKomplettForm&) { return int(mrOk); };
    QByteArray adif = "<EOH>\n";
    QByteArray textKopf = "CALL;QSO_DATE";
    QByteArray textZeilen;
    for (int k = 3; k <= 60; ++k)
        textKopf += ";F" + QByteArray::number(k);
    for (int s = 0; s < 2; ++s) {
        adif += tag("CALL", "G" + QByteArray::number(s)) + tag("QSO_DATE", "20240102");
        textZeilen += "G" + QByteArray::number(s) + ";20240102";
        for (int k = 3; k <= 60; ++k) {
            adif += tag("F" + QByteArray::number(k), QByteArray::number(k));
            textZeilen += ';' + QByteArray::number(k);
        }
        adif += "<EOR>\n";
        textZeilen += '\n';
    }
    QStringList ausKopf, ausNummern, ausDbase;
    for (int k = 53; k <= 60; ++k) {
        ausKopf << QStringLiteral("F%1 (2 Werte)").arg(k);
        ausNummern << QStringLiteral("Spalte %1 (2 Werte)").arg(k);
        ausDbase << QStringLiteral("F%1 (2 Werte)").arg(k);
    }
    struct Fall
    {
        const char* name;
        const char* datei;
        QByteArray inhalt;
        const char* programm;
        int ersteZeile; // of a text file; its names from line 1 when 2
        QStringList genannt;
    };
    const Fall faelle[] = {
        { "ADIF", "a.adi", adif, "ADIF", 0, ausKopf },
        { "text, names from the first line", "k.txt", textKopf + '\n' + textZeilen, "", 2, ausKopf },
        { "text without names", "t.txt", textZeilen, "", 1, ausNummern },
        { "dBASE", "b.dbf", breiteDbase(60, 2), "", 0, ausDbase },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ordner.dienst.shown.clear();
        BaseHooks::ScopedSeam<&TLogEinlesenFkt::assistent> mitAssistent([&f](TLogEinlesenFkt& e) {
            e.Trennz = ';';
            e.ErsteZeile = f.ersteZeile;
            // The wizard names a column from the first line, or "Feld01", …
            QStringList namen = QString::fromLatin1(f.inhalt.left(f.inhalt.indexOf('\n'))).split(u';');
            for (int k = 1; k <= 52; ++k)
                e.einlDBBlock.DBBlockFeld(k).sets(
                    f.ersteZeile == 2 ? namen[k - 1] : QStringLiteral("Feld%1").arg(k, 2, 10, QChar(u'0')));
            e.einlDBBlock.DBBlockFeld(1).sets(QStringLiteral("CALL"));
            return enumDateiTyp::Getrennt;
        });
        ASSERT_TRUE(importiere(
            schreibeDatei(QString::fromLatin1(f.datei), f.inhalt), QString::fromLatin1(f.programm)))
            << bericht.toStdString();
        EXPECT_EQ(bericht.section(u'\n', 0, 0),
            QStringLiteral(
                "2 Sätze gespeichert, 0 übersprungen, 0 gekürzt. 16 Werte von 8 Feldern nicht gespeichert."));
        EXPECT_TRUE(
            bericht.contains(QStringLiteral("Nicht gespeichert, da ein Logbuch höchstens 52 Spalten hat: ")
                + f.genannt.join(QStringLiteral(", "))))
            << bericht.toStdString();
        ASSERT_FALSE(ordner.dienst.shown.empty());
        EXPECT_EQ(ordner.dienst.shown.back().ueberschrift, QStringLiteral("Nicht alle Felder übernommen"));
        EXPECT_EQ(feld(GlobCNr::Call), (std::vector<QString> { "G0", "G1" }));
    }
}

// After the last "<EOR>" some writers put an end mark of their own: a fragment without a value is
// no record. A record the end of the file cuts off (a field with a value, no "<EOR>") is still
// stored and reported.
TEST_F(LeserMeldung, EndeNachDemLetztenSatz)
{
    const QByteArray saetze = "<ADIF_VER:5>3.1.4 <EOH>\n<CALL:4>DL1A <QSO_DATE:8>20240102 <EOR>\n"
                              "<CALL:4>DL2B <QSO_DATE:8>20240103 <eor>\n";
    struct Fall
    {
        const char* name;
        QByteArray ende;
        std::vector<QString> calls;
        const char* bericht;
        const char* ueberschrift;
    };
    const Fall faelle[] = {
        { "a bare tag", "<APP_LoTW_EOF>\n", { "DL1A", "DL2B" },
            "2 Sätze gespeichert, 0 übersprungen, 0 gekürzt.", "Logbuch eingelesen" },
        { "a bare tag, no line end", "<APP_LoTW_EOF>", { "DL1A", "DL2B" },
            "2 Sätze gespeichert, 0 übersprungen, 0 gekürzt.", "Logbuch eingelesen" },
        { "tags without values", "<APP_X:0> <CALL:4>    \r\n", { "DL1A", "DL2B" },
            "2 Sätze gespeichert, 0 übersprungen, 0 gekürzt.", "Logbuch eingelesen" },
        { "a record cut off", "<CALL:4>DL3C <QSO_DATE:8>2024", { "DL1A", "DL2B", "DL3C" },
            "3 Sätze gespeichert, 0 übersprungen, 1 gekürzt.\n"
            "gekürzt 3: Zeile 4: Satz am Dateiende abgeschnitten (ohne <EOR>)",
            "Nicht alle Sätze übernommen" },
        { "a value of a field unknown before", "<APP_X:3>abc", { "DL1A", "DL2B", "" },
            "3 Sätze gespeichert, 0 übersprungen, 1 gekürzt.\n"
            "gekürzt 3: Zeile 4: Satz am Dateiende abgeschnitten (ohne <EOR>)",
            "Nicht alle Sätze übernommen" },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ordner.dienst.shown.clear();
        ASSERT_TRUE(
            importiere(schreibeDatei(QStringLiteral("ende.adi"), saetze + f.ende), QStringLiteral("ADIF")));
        EXPECT_EQ(feld(GlobCNr::Call), f.calls);
        EXPECT_EQ(bericht, QString::fromUtf8(f.bericht));
        ASSERT_EQ(ordner.dienst.shown.size(), 1u);
        EXPECT_EQ(ordner.dienst.shown[0].ueberschrift, QString::fromUtf8(f.ueberschrift));
        // The end mark makes no column.
        const TLLogbuch& LL = *projekt->getLLP();
        for (int k = 1; k <= 52; ++k)
            EXPECT_NE(LL.DBBlockFeld(k).s(), QStringLiteral("APP_LOTW_EO")) << k;
    }
}

namespace {

// The value of column k of every stored line of a text logbook (a length byte, then the line).
std::vector<QString> textSpalte(TdbProject& p, int k)
{
    std::vector<QString> r;
    TdbQSO q(&p, eLbLog, eDBFlushNein, QString(), eTreiberSQLite, true);
    for (bool ok = q.Erste(eKAll, eDBLimitAll, QString()); ok; ok = q.Naechste(false, true)) {
        const TLogbuchQn& rec = q.aktRec();
        const QString zeile
            = Cp1252::toUnicode(reinterpret_cast<const char*>(rec.lbDaten()) + 1, rec.lbDaten()[0]);
        r.push_back(zeile.split(u';').value(k - 1));
    }
    return r;
}

} // namespace

// A text file's headings that agree in their first 11 characters, through the wizard's "Namen aus
// erster Zeile nehmen" and the import: each column keeps its values under a name of its own, and
// the report says which name stands for which heading. A clash that still reaches the database (a
// name typed by hand) is refused in German naming both columns, before anything is written.
TEST_F(LeserMeldung, KopfnamenMitGleichemAnfangDurchDenAssistenten)
{
    ASSERT_TRUE(importiere(schreibeDatei(QStringLiteral("alt.adi"), kAltesLog), QStringLiteral("ADIF")));
    const std::vector<QString> alteCalls = feld(GlobCNr::Call);
    const QByteArray text
        = "CALL;QSO_DATE;MY_GRIDSQUARE;MY_GRIDSQUARE_EXT;CLUBLOG_QSO_UPLOAD_DATE;CLUBLOG_QSO_UPLOAD_STATUS\n"
          "DL1ABC;20240102;JN58TD;AB12;20240105;Y\n"
          "G4AB;20240103;JO31AA;;;M\n";
    struct Fall
    {
        const char* name;
        int spalte; // a column renamed by hand after the names were taken; 0 none
        const char* umbenannt;
        const char* abgelehnt; // the refusal's start; empty: stored
    };
    const Fall faelle[] = {
        { "names from the first line", 0, "", "" },
        { "a name that differs in case only", 3, "call",
            "Die Spalten 1 \"CALL\" und 3 \"call\" haben für die Datenbank denselben Namen" },
        { "the name of the table's own column", 4, "RECSIZE",
            "Die Spalte 4 \"RECSIZE\" trägt den Namen der Spalte \"RecSize\", die das Logbuch selbst "
            "braucht." },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ordner.dienst.shown.clear();
        BaseHooks::ScopedSeam<&TLogEinlesenAssiCtrl::ModalErsatz> assiBedienung([&f](TpzForm& form) {
            auto& a = static_cast<TLogEinlesenAssiForm&>(form);
            a.show();
            QTest::mouseClick(a.btnweiter, Qt::LeftButton);
            a.eErsteZeile->setText(QStringLiteral("2"));
            QTest::mouseClick(a.btnweiter, Qt::LeftButton);
            QTest::mouseClick(a.btnweiter, Qt::LeftButton);
            a.eNummer->setCurrentRow(0);
            a.eErste->click();
            if (f.spalte > 0) {
                a.eNummer->setCurrentRow(f.spalte - 1);
                a.eName->setText(QString::fromLatin1(f.umbenannt));
            }
            QTest::mouseClick(a.btnBeenden, Qt::LeftButton);
            return a.result();
        });
        const bool ok = importiere(schreibeDatei(QStringLiteral("kopf.csv"), text), QString());
        for (const auto& s : ordner.dienst.shown) {
            EXPECT_FALSE(s.text.contains(QStringLiteral("duplicate"))) << s.text.toStdString();
            EXPECT_FALSE(s.text.contains(QStringLiteral("no such table"))) << s.text.toStdString();
        }
        if (*f.abgelehnt != 0) {
            EXPECT_FALSE(ok);
            ASSERT_EQ(ordner.dienst.shown.size(), 1u);
            EXPECT_EQ(ordner.dienst.shown[0].ueberschrift, QStringLiteral("Spaltennamen doppelt"));
            EXPECT_TRUE(ordner.dienst.shown[0].text.startsWith(QString::fromUtf8(f.abgelehnt)))
                << ordner.dienst.shown[0].text.toStdString();
            EXPECT_TRUE(ordner.dienst.shown[0].text.endsWith(
                QStringLiteral("Das bisherige Logbuch bleibt unverändert.")));
            EXPECT_EQ(projekt->getLLP()->DateiTyp(), enumDateiTyp::ADIF);
            EXPECT_EQ(projekt->getLLP()->LogbuchAnzahl(), 2);
            EXPECT_EQ(feld(GlobCNr::Call), alteCalls);
            continue;
        }
        ASSERT_TRUE(ok) << bericht.toStdString();
        const TLLogbuch& LL = *projekt->getLLP();
        const char* namen[]
            = { "CALL", "QSO_DATE", "MY_GRIDSQUA", "MY_GRID_EXT", "CLUBLOG_QSO", "CLUB_STATUS" };
        const std::vector<QString> werte[] = { { "DL1ABC", "G4AB" }, { "20240102", "20240103" },
            { "JN58TD", "JO31AA" }, { "AB12", "" }, { "20240105", "" }, { "Y", "M" } };
        for (int k = 1; k <= 6; ++k) {
            EXPECT_EQ(LL.DBBlockFeld(k).s(), QString::fromLatin1(namen[k - 1])) << k;
            EXPECT_EQ(textSpalte(*projekt, k), werte[k - 1]) << k;
        }
        EXPECT_EQ(feld(GlobCNr::Call), (std::vector<QString> { "DL1ABC", "G4AB" }));
        for (const char* h :
            { "Spalte \"MY_GRID_EXT\" steht für das Feld MY_GRIDSQUARE_EXT, \"MY_GRIDSQUA\" für "
              "MY_GRIDSQUARE (gleiche erste 11 Zeichen).",
                "Spalte \"CLUB_STATUS\" steht für das Feld CLUBLOG_QSO_UPLOAD_STATUS, \"CLUBLOG_QSO\" für "
                "CLUBLOG_QSO_UPLOAD_DATE (gleiche erste 11 Zeichen)." })
            EXPECT_TRUE(bericht.contains(QString::fromUtf8(h))) << bericht.toStdString();
        // The next case starts from the old logbook again.
        ASSERT_TRUE(importiere(schreibeDatei(QStringLiteral("alt.adi"), kAltesLog), QStringLiteral("ADIF")));
    }
}

// ADIF names that differ only by a blank where the other has "_" are two fields: each keeps its
// values in a column of its own (the name as it stands first, the other numbered), the report
// says which is which and why, a re-read finds the same columns, and beyond the 52 columns the one
// left out is counted and named instead of sharing its twin's column.
TEST_F(LeserMeldung, NamenMitLeerzeichenNebenIhremUnterstrichZwilling)
{
    QByteArray fuenfzig;
    for (int i = 0; i < 50; ++i)
        fuenfzig += tag(appName(i), "w" + QByteArray::number(i));
    const QString hinweis = QStringLiteral(
        "Spalte \"MY_FIELD_2\" steht für das Feld MY FIELD, \"MY_FIELD\" für MY_FIELD (Leerzeichen "
        "und Bindestriche werden in Spaltennamen zu \"_\").");
    struct Fall
    {
        const char* name;
        QByteArray inhalt;
        std::vector<QString> unterstrich; // the values of MY_FIELD
        std::vector<QString> leer; // the values of MY FIELD, in column MY_FIELD_2
        const char* zeile1;
    };
    const Fall faelle[] = {
        { "blank first", "<CALL:4>DL3C <MY FIELD:1>c <MY_FIELD:1>d <EOR>\n<CALL:4>DL4D <MY FIELD:1>e <EOR>\n",
            { "d", "" }, { "c", "e" }, "2 Sätze gespeichert, 0 übersprungen, 0 gekürzt." },
        { "underscore first",
            "<CALL:4>DL3C <MY_FIELD:1>d <MY FIELD:1>c <EOR>\n<CALL:4>DL4D <MY FIELD:1>e <EOR>\n", { "d", "" },
            { "c", "e" }, "2 Sätze gespeichert, 0 übersprungen, 0 gekürzt." },
        { "after 50 other fields", fuenfzig + "<CALL:4>DL3C <MY FIELD:1>c <MY_FIELD:1>d <EOR>\n", {}, { "c" },
            "1 Satz gespeichert, 0 übersprungen, 0 gekürzt. 1 Wert von 1 Feld nicht gespeichert." },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString pfad = schreibeDatei(QStringLiteral("zwilling.adi"), f.inhalt);
        for (const int modus : { 11, 14 }) {
            SCOPED_TRACE(modus);
            ordner.dienst.shown.clear();
            ASSERT_TRUE(importiere(pfad, QStringLiteral("ADIF"), modus)) << bericht.toStdString();
            for (const auto& s : ordner.dienst.shown)
                EXPECT_NE(s.ueberschrift, QStringLiteral("Spaltennamen doppelt")) << s.text.toStdString();
            EXPECT_EQ(bericht.section(u'\n', 0, 0), QString::fromUtf8(f.zeile1));
            if (!f.unterstrich.empty()) {
                EXPECT_EQ(spalte(QStringLiteral("MY_FIELD")), f.unterstrich);
            }
            EXPECT_EQ(spalte(QStringLiteral("MY_FIELD_2")), f.leer);
            if (modus == 11) {
                EXPECT_TRUE(bericht.contains(hinweis)) << bericht.toStdString();
            }
            if (f.unterstrich.empty()) {
                EXPECT_TRUE(bericht.contains(QStringLiteral(
                    "Nicht gespeichert, da ein Logbuch höchstens 52 Spalten hat: MY_FIELD (1 Wert)")))
                    << bericht.toStdString();
            }
        }
    }
}

// Headings of a text file that the mapping would make one, through the wizard's "Namen aus erster
// Zeile nehmen" and the import: a known name beside its rule's other spellings, a blank beside
// "_", and headings in scripts Windows-1252 cannot hold. Each column keeps its values under a
// name of its own that the layout can store.
TEST_F(LeserMeldung, KopfnamenDieDieZuordnungZusammenlegteBleibenGetrennt)
{
    struct Fall
    {
        const char* kopf;
        std::vector<QString> namen; // after the mapping
        const char* hinweis; // a note of the report; empty: none looked for
    };
    const Fall faelle[] = {
        { "Call;Locator;Gridsquare", { "CALL", "Locator", "GRIDSQUARE" }, "" },
        { "Call;Art;Mode", { "CALL", "Art", "MODE" }, "" },
        { "Call;QRG;Freq", { "CALL", "QRG", "FREQ" }, "" },
        { "Call;A B;A_B", { "CALL", "A_B_2", "A_B" },
            "Spalte \"A_B_2\" steht für das Feld A B, \"A_B\" für A_B (Leerzeichen und Bindestriche werden "
            "in "
            "Spaltennamen zu \"_\")." },
        { "Имя;Мой;Call", { "Imya", "Moy", "CALL" },
            "Spalte \"Imya\" steht für das Feld Имя (in Buchstaben, die das Logbuch speichern kann)." },
        { "Call;Pole ą;Pole ę", { "CALL", "Pole_a", "Pole_e" }, "" },
        { "Call;名前;番号", { "CALL", "Spalte_2", "Spalte_3" }, "" },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.kopf);
        ordner.dienst.shown.clear();
        BaseHooks::ScopedSeam<&TLogEinlesenAssiCtrl::ModalErsatz> assiBedienung([](TpzForm& form) {
            auto& a = static_cast<TLogEinlesenAssiForm&>(form);
            a.show();
            QTest::mouseClick(a.btnweiter, Qt::LeftButton);
            a.eErsteZeile->setText(QStringLiteral("2"));
            QTest::mouseClick(a.btnweiter, Qt::LeftButton);
            QTest::mouseClick(a.btnweiter, Qt::LeftButton);
            a.eNummer->setCurrentRow(0);
            a.eErste->click();
            QTest::mouseClick(a.btnBeenden, Qt::LeftButton);
            return a.result();
        });
        const QByteArray kopf = QByteArray(f.kopf);
        const bool callZuerst = kopf.startsWith("Call");
        const QByteArray text
            = kopf + "\n" + (callZuerst ? "DL1ABC;w2;w3\nG4AB;x2;x3\n" : "w1;w2;DL1ABC\nx1;x2;G4AB\n");
        ASSERT_TRUE(importiere(schreibeDatei(QStringLiteral("kopf.csv"), text), QString()))
            << bericht.toStdString();
        for (const auto& s : ordner.dienst.shown)
            EXPECT_NE(s.ueberschrift, QStringLiteral("Spaltennamen doppelt")) << s.text.toStdString();
        const TLLogbuch& LL = *projekt->getLLP();
        for (int k = 1; k <= 3; ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(LL.DBBlockFeld(k).s(), f.namen[size_t(k - 1)]);
            const bool call = callZuerst ? k == 1 : k == 3;
            const std::vector<QString> werte = call
                ? std::vector<QString> { "DL1ABC", "G4AB" }
                : std::vector<QString> { QStringLiteral("w%1").arg(k), QStringLiteral("x%1").arg(k) };
            EXPECT_EQ(textSpalte(*projekt, k), werte);
        }
        EXPECT_EQ(feld(GlobCNr::Call), (std::vector<QString> { "DL1ABC", "G4AB" }));
        if (*f.hinweis != 0) {
            EXPECT_TRUE(bericht.contains(QString::fromUtf8(f.hinweis))) << bericht.toStdString();
        }
    }
}

// A record whose stored line passes its 8,000 bytes is cut there: the report names the record's
// size as the reason and the fields whose values lie beyond, instead of "Wert zu lang".
TEST_F(LeserMeldung, ZuGrosserSatzNenntSeineGroesseUndDieFelder)
{
    QByteArray d = "<CALL:4>DL1A <EOR>\n<CALL:4>DL2B ";
    for (int i = 0; i < 40; ++i)
        d += tag(appName(i), QByteArray(250, char('a' + i % 26)));
    d += "<EOR>\n";
    ASSERT_TRUE(importiere(schreibeDatei(QStringLiteral("gross.adi"), d), QStringLiteral("ADIF")));
    // DL2B, then 40 values of 250 bytes, then the empty DXCC and GRIDSQUARE: 4 + 40 * 251 + 2.
    // The 32nd value ends at byte 8,035, the 31st at 7,784.
    QStringList verloren;
    for (int i = 31; i < 40; ++i)
        verloren << QString::fromLatin1(appName(i));
    EXPECT_TRUE(
        bericht.contains(QStringLiteral("gekürzt 2: Zeile 2: Satz zu groß (10.046 Bytes, ein Satz fasst "
                                        "höchstens 8.000), nicht oder nur gekürzt gespeichert: ")
            + verloren.join(QStringLiteral(", "))))
        << bericht.toStdString();
    EXPECT_FALSE(bericht.contains(QStringLiteral("Wert zu lang"))) << bericht.toStdString();
    EXPECT_EQ(spalte(QString::fromLatin1(appName(30))), (std::vector<QString> { "", QString(250, u'e') }));
}

// A dBASE file with "MY FIELD" beside "MY_FIELD": its names reach the mapping as they are, which
// keeps the blank rather than give both one name; the file is read, not refused.
TEST_F(LeserMeldung, DbaseNamenMitLeerzeichenNebenIhremUnterstrichZwilling)
{
    BaseHooks::ScopedSeam<&TLogImportFeldzuordnungKomplettCtrl::ModalErsatz> zuordnung {
        [](TLogImportFeldzuordnungKomplettForm&) { return int(mrOk); }
    };
    const std::pair<const char*, int> spalten[] = { { "CALL", 6 }, { "MY FIELD", 2 }, { "MY_FIELD", 2 } };
    QByteArray d(32, '\0');
    d[0] = 3;
    qToLittleEndian<int32_t>(1, d.data() + 4);
    qToLittleEndian<uint16_t>(uint16_t(32 + 3 * 32 + 1), d.data() + 8);
    qToLittleEndian<uint16_t>(uint16_t(1 + 6 + 2 + 2), d.data() + 10);
    for (const auto& [name, breite] : spalten) {
        QByteArray f(32, '\0');
        f.replace(0, qsizetype(strlen(name)), name);
        f[11] = 'C';
        f[16] = char(breite);
        d += f;
    }
    d += "\r DL3C  c d ";
    ASSERT_TRUE(importiere(schreibeDatei(QStringLiteral("zwilling.dbf"), d), QString()))
        << bericht.toStdString();
    for (const auto& s : ordner.dienst.shown)
        EXPECT_NE(s.ueberschrift, QStringLiteral("Spaltennamen doppelt")) << s.text.toStdString();
    const TLLogbuch& LL = *projekt->getLLP();
    EXPECT_EQ(LL.DBBlockFeld(2).s(), QStringLiteral("MY FIELD"));
    EXPECT_EQ(LL.DBBlockFeld(3).s(), QStringLiteral("MY_FIELD"));
    EXPECT_EQ(feld(GlobCNr::Call), (std::vector<QString> { "DL3C" }));
}

// A UTF-8 file of 100 QSOs with one record written in Windows-1252 (another program appended it):
// every other name stays UTF-8, the odd record's bytes are read as Windows-1252, and the report
// names that record under a heading of its own. A file all in Windows-1252 is read so as before,
// with nothing named.
TEST_F(LeserMeldung, EinSatzInWindows1252InEinerUtf8Datei)
{
    for (const bool gemischt : { true, false }) {
        SCOPED_TRACE(gemischt ? "UTF-8 with one record in Windows-1252" : "Windows-1252 throughout");
        ordner.dienst.shown.clear();
        QByteArray d;
        std::vector<QString> calls;
        for (int i = 1; i <= 100; ++i) {
            const QByteArray call
                = "DL" + QByteArray::number(i % 10) + char('A' + i / 26 % 26) + char('A' + i % 26);
            const bool w1252 = !gemischt || i == 57;
            const QByteArray name = w1252 ? QByteArray("J\xfcrgen") : QByteArray("J\xc3\xbcrgen");
            d += "<CALL:" + QByteArray::number(call.size()) + ">" + call
                + " <QSO_DATE:8>20240102 <NAME:" + QByteArray::number(name.size()) + ">" + name + " <EOR>\n";
            calls.push_back(QString::fromLatin1(call));
        }
        ASSERT_TRUE(importiere(schreibeDatei(QStringLiteral("m.adi"), d), QStringLiteral("ADIF")))
            << bericht.toStdString();
        EXPECT_EQ(feld(GlobCNr::Call), calls);
        EXPECT_EQ(feld(GlobCNr::Name), std::vector<QString>(100, QStringLiteral("Jürgen")));
        ASSERT_FALSE(ordner.dienst.shown.empty());
        if (gemischt) {
            EXPECT_EQ(ordner.dienst.shown.back().ueberschrift, QStringLiteral("Zeichensatz berichtigt"));
            EXPECT_TRUE(bericht.contains(QStringLiteral("Kein UTF-8 wie die übrige Datei, in Windows-1252 "
                                                        "gelesen: Satz 57 (Zeile 57): NAME \"Jürgen\"")))
                << bericht.toStdString();
        } else {
            EXPECT_EQ(ordner.dienst.shown.back().ueberschrift, QStringLiteral("Logbuch eingelesen"));
            EXPECT_FALSE(bericht.contains(QStringLiteral("Windows-1252"))) << bericht.toStdString();
        }
    }
}

// The same in a text file, delimited or of fixed widths: each line is read as what it is, and
// the line of Windows-1252 in a UTF-8 file is named as the ADIF reader names such a record. A
// file all in Windows-1252 names nothing.
TEST_F(LeserMeldung, EineZeileInWindows1252InEinerUtf8Textdatei)
{
    for (const bool fest : { false, true })
        for (const bool gemischt : { true, false }) {
            SCOPED_TRACE(std::string(fest ? "fixed widths, " : "delimited, ")
                + (gemischt ? "UTF-8 with one line in Windows-1252" : "Windows-1252 throughout"));
            ordner.dienst.shown.clear();
            BaseHooks::ScopedSeam<&TLogEinlesenFkt::assistent> mitAssistent([fest](TLogEinlesenFkt& e) {
                e.einlDBBlock.DBBlockFeld(1).sets(QStringLiteral("Call"));
                e.einlDBBlock.DBBlockFeld(2).sets(QStringLiteral("Name"));
                if (fest) {
                    e.einlDBBlock.DBBlockFeld(1).setZahl(DBFeld::F("anz"), 8);
                    e.einlDBBlock.DBBlockFeld(2).setZahl(DBFeld::F("anz"), 10);
                    return enumDateiTyp::Fest;
                }
                e.Trennz = ';';
                return enumDateiTyp::Getrennt;
            });
            QByteArray d;
            std::vector<QString> calls;
            for (int i = 1; i <= 20; ++i) {
                const QByteArray call = "DL" + QByteArray::number(i % 10) + char('A' + i);
                const bool w1252 = !gemischt || i == 7;
                const QByteArray name = w1252 ? QByteArray("J\xfcrgen") : QByteArray("J\xc3\xbcrgen");
                d += (fest ? call.leftJustified(8, ' ') : call + ';') + name + "\r\n";
                calls.push_back(QString::fromLatin1(call));
            }
            ASSERT_TRUE(importiere(schreibeDatei(QStringLiteral("m.txt"), d), QString()))
                << bericht.toStdString();
            EXPECT_EQ(feld(GlobCNr::Call), calls);
            EXPECT_EQ(feld(GlobCNr::Name), std::vector<QString>(20, QStringLiteral("Jürgen")));
            ASSERT_FALSE(ordner.dienst.shown.empty());
            if (gemischt) {
                EXPECT_EQ(ordner.dienst.shown.back().ueberschrift, QStringLiteral("Zeichensatz berichtigt"));
                EXPECT_TRUE(bericht.section(u'\n', 0, 0)
                                .endsWith(QStringLiteral(" 1 Zeile in Windows-1252 gelesen.")))
                    << bericht.toStdString();
                const QString zeile = fest ? QStringLiteral("DL7H    Jürgen") : QStringLiteral("DL7H;Jürgen");
                EXPECT_TRUE(bericht.contains(
                    QStringLiteral(
                        "Kein UTF-8 wie die übrige Datei, in Windows-1252 gelesen: Satz 7 (Zeile 7): \"")
                    + zeile + u'"'))
                    << bericht.toStdString();
            } else {
                EXPECT_EQ(ordner.dienst.shown.back().ueberschrift, QStringLiteral("Logbuch eingelesen"));
                EXPECT_FALSE(bericht.contains(QStringLiteral("Windows-1252"))) << bericht.toStdString();
            }
        }
}
