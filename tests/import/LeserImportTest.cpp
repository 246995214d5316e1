// The logbook reader end to end: files built here, read into a project's log, checked through
// the QSO store and what the map reads; failures that must leave everything as it was.
#include "base/BaseHooks.h"
#include "db/TSQLiteDriverListe.h"
#include "db/TSqlConnection.h"
#include "import/KontestZeilen.h"
#include "import/LayoutNummern.h"
#include "import/LeserTestUmgebung.h"
#include "import/TImportFkt.h"
#include "import/TLogEinlesenAssiCtrl.h"
#include "import/TLogEinlesenFkt.h"
#include "import/TLogImportFeldzuordnungKomplettCtrl.h"
#include "import/TLogbuchSchreiber.h"
#include "import/TdbImport.h"
#include "logbook/GlobCNr.h"
#include "logbook/ProjektTestOrdner.h"
#include "logbook/TQsoMarken.h"
#include "logbook/TToDatProject.h"
#include "logbook/TToDatQSO.h"
#include "logbook/TToProjecte.h"
#include "logbook/TdbProject.h"
#include "logbook/TdbQSO.h"
#include "logbook/enumSchluessel.h"
#include "platform/Cp1252.h"
#include "platform/TEndeSignale.h"
#include "radio/TPrefixIndex.h"
#include "radio/TdbPrefix.h"
#include "ui/MeldungWinRecs.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QtEndian>
#include <csignal>
#include <random>
#include <sqlite3.h>

namespace {

class LeserImport : public LeserTestUmgebung
{
protected:
    explicit LeserImport(bool altesProgramm = false)
        : LeserTestUmgebung(QStringLiteral("Importlog"), altesProgramm)
    { }

    // Columns of every row of the log table, in row order, as the table holds them.
    std::vector<QStringList> spaltenWerte(const char* namen)
    {
        std::vector<QStringList> r;
        const TLLogbuch& LL = *projekt->getLLP();
        auto c = ToSQLiteDriverListe().InitConnection(eTreiberTabUserLogbuch, TToDatQSO::LogDateiName(LL));
        QString fehler;
        sqlite3_stmt* st = c ? c->prepare(QStringLiteral("SELECT %1 FROM \"%2\" ORDER BY rowid")
                                              .arg(QLatin1String(namen), TToDatQSO::LogTabellenName(LL)),
                               &fehler)
                             : nullptr;
        EXPECT_NE(st, nullptr) << fehler.toStdString();
        while (st && sqlite3_step(st) == SQLITE_ROW) {
            QStringList z;
            for (int i = 0; i < sqlite3_column_count(st); ++i)
                z << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
            r.push_back(z);
        }
        if (st)
            sqlite3_reset(st);
        return r;
    }

    // The last notice the message service showed.
    RecordingMessageService::Shown letzteMeldung() const
    {
        return ordner.dienst.shown.empty() ? RecordingMessageService::Shown {} : ordner.dienst.shown.back();
    }

    int zuordnungGezeigt = 0;
    int zuordnungAntwort = mrOk;
    // An unnamed dBASE file opens the manual mapping: answered, never shown.
    BaseHooks::ScopedSeam<&TLogImportFeldzuordnungKomplettCtrl::ModalErsatz> zuordnungModal {
        [this](TLogImportFeldzuordnungKomplettForm&) {
            ++zuordnungGezeigt;
            return zuordnungAntwort;
        }
    };
};

const QByteArray kAdif
    = "Testlog\r\n<ADIF_VER:5>3.1.0\r\n<EOH>\r\n"
      "<CALL:6>DL2XYZ <QSO_DATE:8>20240102 <TIME_ON:4>1234 <MODE:2>CW <GRIDSQUARE:6>JO62QM <EOR>\r\n"
      "<CALL:4>G4AB <QSO_DATE:8>20240103 <TIME_ON:6>083000 <MODE:3>SSB <QSL_RCVD_VIA:1>B "
      "<NAME:7>Bob;Ann <eor>\r\n"
      "<APP_X:3>abc <EOR>\r\n";

// What an import changes of a layout (opening the log adds its key list, which is no change).
QByteArray kern(const TLLogbuch& LL)
{
    return LL.ImportDatei().toUtf8() + char(LL.DateiTyp()) + LL.Logbuchprogramm().toUtf8()
        + QByteArray::number(LL.LogbuchAnzahl())
        + QByteArray(reinterpret_cast<const char*>(LL.DBBlock), sizeof(LL.DBBlock));
}

// Fails the add of record n (1-based): an insert failing in the middle of the file.
class FehlerSchreiber : public TLogbuchSchreiber
{
public:
    FehlerSchreiber(TdbProject& p, int n)
        : TLogbuchSchreiber(p)
        , fehlerBei(n)
    { }

protected:
    bool fuegeHinzu(TdbQSO& q) override { return ++zaehler != fehlerBei && TLogbuchSchreiber::fuegeHinzu(q); }

private:
    int fehlerBei;
    int zaehler = 0;
};

} // namespace

TEST_F(LeserImport, AdifBisInDieKarte)
{
    const QString pfad = schreibeDatei(QStringLiteral("log.adi"), kAdif);
    ASSERT_TRUE(importiere(pfad, QStringLiteral("ADIF")));
    const TLLogbuch& LL = *projekt->getLLP();
    EXPECT_EQ(LL.DateiTyp(), enumDateiTyp::ADIF);
    EXPECT_EQ(LL.Logbuchprogramm(), QStringLiteral("ADIF"));
    const char* spalten[] = { "CALL", "QSO_DATE", "TIME_ON", "MODE", "GRIDSQUARE", "NAME", "APP_X", "DXCC" };
    for (int k = 1; k <= 8; ++k)
        EXPECT_EQ(LL.DBBlockFeld(k).s(), QString::fromLatin1(spalten[k - 1])) << k;
    EXPECT_EQ(LL.DBBlockFeld(2).zeichen(DBFeld::F("typ")), u'D');
    EXPECT_EQ(LL.DBBlockFeld(3).text(DBFeld::F("Format")), QStringLiteral("hhmm"));
    EXPECT_EQ(LayoutNummern::get(LL, "RufZNr"), 1);
    EXPECT_EQ(LayoutNummern::get(LL, "LocatorNr"), 5);
    EXPECT_EQ(LayoutNummern::get(LL, "DXCCNr"), 8);
    EXPECT_EQ(LL.DBBlockFeld(1).zahl(DBFeld::F("anz")), 6);
    // Only stored records are counted.
    EXPECT_EQ(LL.LogbuchAnzahl(), 3);
    EXPECT_EQ(feld(GlobCNr::Call), (std::vector<QString> { "DL2XYZ", "G4AB", "" }));
    EXPECT_EQ(feld(GlobCNr::Locator), (std::vector<QString> { "JO62QM", "", "" }));
    EXPECT_EQ(feld(GlobCNr::Name)[1], QStringLiteral("Bob,Ann"));
    EXPECT_EQ(feld(GlobCNr::Datum)[0], QStringLiteral("02.01.2024"));
    // What the map draws.
    const std::vector<TQsoMarke> marken = TQsoMarken::lies(projekt.get());
    ASSERT_EQ(marken.size(), 3u);
    EXPECT_EQ(marken[0].call, QStringLiteral("DL2XYZ"));
    EXPECT_EQ(marken[0].ort, QStringLiteral("JO62QM"));
    // The input file is never written.
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), kAdif);
}

// The sort columns of an imported log hold each row's own fields, also when the next import
// into the same project brings another column order: what is worked out once per layout must
// not outlive it.
TEST_F(LeserImport, SortierspaltenFolgenDemLayoutJedesImports)
{
    auto spalten = [&](const char* namen) { return spaltenWerte(namen); };
    ASSERT_TRUE(importiere(schreibeDatei(QStringLiteral("a.adi"), kAdif), QStringLiteral("ADIF")));
    EXPECT_EQ(spalten("CALL,MODE,NAME,GRIDSQUARE"),
        (std::vector<QStringList> {
            { "DL2XYZ", "CW", "", "JO62QM" }, { "G4AB", "SSB", "Bob,Ann", "" }, { "", "", "", "" } }));
    const QByteArray andere = "<EOH>\r\n"
                              "<MODE:3>FT8 <NAME:3>Udo <CALL:5>F5ABC <EOR>\r\n"
                              "<MODE:2>CW <CALL:4>K1AA <EOR>\r\n";
    ASSERT_TRUE(importiere(schreibeDatei(QStringLiteral("b.adi"), andere), QStringLiteral("ADIF")));
    ASSERT_EQ(projekt->getLLP()->DBBlockFeld(1).s(), QStringLiteral("MODE"));
    EXPECT_EQ(spalten("CALL,MODE,NAME"),
        (std::vector<QStringList> { { "F5ABC", "FT8", "Udo" }, { "K1AA", "CW", "" } }));
}

TEST_F(LeserImport, GekuerzteUndLeereSaetzeImBericht)
{
    const QByteArray d = "<CALL:4>DL1A <QTH:40>Bonn <EOR>\n<APP_X:0> <CALL:0><EOR>\n<CALL:4>DL2B<EOR>\n";
    ASSERT_TRUE(importiere(schreibeDatei(QStringLiteral("x.adi"), d), QStringLiteral("ADIF")));
    EXPECT_EQ(projekt->getLLP()->LogbuchAnzahl(), 2);
    EXPECT_EQ(feld(GlobCNr::Call), (std::vector<QString> { "DL1A", "DL2B" }));
    EXPECT_TRUE(bericht.contains(QStringLiteral("gekürzt 1"))) << bericht.toStdString();
    EXPECT_TRUE(bericht.contains(QStringLiteral("übersprungen 2"))) << bericht.toStdString();
    EXPECT_TRUE(bericht.startsWith(QStringLiteral("2 Sätze gespeichert"))) << bericht.toStdString();
    EXPECT_FALSE(ordner.dienst.shown.empty());
    // One stored record is one "Satz".
    ASSERT_TRUE(importiere(
        schreibeDatei(QStringLiteral("y.adi"), "<CALL:4>DL3C <QTH:40>Bonn <EOR>\n"), QStringLiteral("ADIF")));
    EXPECT_TRUE(bericht.startsWith(QStringLiteral("1 Satz gespeichert,"))) << bericht.toStdString();
}

TEST_F(LeserImport, FehlgeschlagenesEinfuegenAendertNichts)
{
    ASSERT_TRUE(importiere(schreibeDatei(QStringLiteral("a.adi"), kAdif), QStringLiteral("ADIF")));
    const QByteArray vorher = kern(*projekt->getLLP());
    const auto calls = feld(GlobCNr::Call);
    const QByteArray anderes = "<CALL:4>K1AA <FREQ:6>14.025 <EOR><CALL:4>K2BB <FREQ:6>14.030 <EOR>"
                               "<CALL:4>K3CC <FREQ:6>14.035 <EOR>";
    const bool ok = importiere(schreibeDatei(QStringLiteral("b.adi"), anderes), QStringLiteral("ADIF"), 11,
        [](TdbProject& p) { return std::make_unique<FehlerSchreiber>(p, 2); });
    EXPECT_FALSE(ok);
    EXPECT_EQ(kern(*projekt->getLLP()), vorher);
    EXPECT_EQ(feld(GlobCNr::Call), calls);
}

TEST_F(LeserImport, ModusUndWiederlesen)
{
    const QString pfad = schreibeDatei(QStringLiteral("log.adi"), kAdif);
    // 12 and 13 read nothing; without a choice nothing happens either.
    EXPECT_FALSE(importiere(pfad, QStringLiteral("ADIF"), 12));
    EXPECT_FALSE(importiere(pfad, QStringLiteral("ADIF"), 13));
    EXPECT_FALSE(importiere(QString(), QString(), 11));
    EXPECT_EQ(projekt->getLLP()->DateiTyp(), enumDateiTyp::Keine);
    ASSERT_TRUE(importiere(pfad, QStringLiteral("ADIF")));
    // The file grows; mode 0 reads it again with the same layout.
    schreibeDatei(QStringLiteral("log.adi"), kAdif + "<CALL:4>K9ZZ<EOR>");
    ASSERT_TRUE(importiere(QString(), QString(), 0));
    EXPECT_EQ(projekt->getLLP()->LogbuchAnzahl(), 4);
    EXPECT_EQ(feld(GlobCNr::Call).back(), QStringLiteral("K9ZZ"));
}

TEST_F(LeserImport, UnlesbareDateiMitHinweis)
{
    EXPECT_FALSE(importiere(ordner.dir.path() + QStringLiteral("/fehlt.adi"), QStringLiteral("ADIF")));
    EXPECT_FALSE(ordner.dienst.shown.empty());
    EXPECT_EQ(projekt->getLLP()->DateiTyp(), enumDateiTyp::Keine);
}

namespace {

QByteArray dbfDatei(int satzLaenge, int anzahl, const std::vector<QByteArray>& saetze)
{
    QByteArray d(32, '\0');
    d[0] = 3;
    qToLittleEndian<int32_t>(anzahl, d.data() + 4);
    qToLittleEndian<uint16_t>(uint16_t(32 + 2 * 32 + 1), d.data() + 8);
    qToLittleEndian<uint16_t>(uint16_t(satzLaenge), d.data() + 10);
    for (const auto& [name, len] : { std::pair<const char*, int> { "CALL", 8 }, { "LOCATOR", 6 } }) {
        QByteArray f(32, '\0');
        f.replace(0, qsizetype(strlen(name)), name);
        f[11] = 'C';
        f[16] = char(len);
        d += f;
    }
    d += '\r';
    for (const QByteArray& s : saetze)
        d += s;
    return d;
}

} // namespace

TEST_F(LeserImport, DbaseSaetze)
{
    // Header counts 0: every record up to the end; the deleted one and the cut tail are reported.
    const QByteArray d = dbfDatei(15, 0, { " DL1ABC  JO31AA", "*DL9DEL  JO00AA", " G4XYZ   IO91WM", " K1" });
    ASSERT_TRUE(importiere(schreibeDatei(QStringLiteral("log.DBF"), d), QString()));
    const TLLogbuch& LL = *projekt->getLLP();
    EXPECT_EQ(LL.DateiTyp(), enumDateiTyp::DBF);
    EXPECT_EQ(LL.DBBlockFeld(2).s(), QStringLiteral("GRIDSQUARE"));
    EXPECT_EQ(LL.LogbuchAnzahl(), 2);
    EXPECT_EQ(feld(GlobCNr::Call), (std::vector<QString> { "DL1ABC", "G4XYZ" }));
    EXPECT_EQ(feld(GlobCNr::Locator), (std::vector<QString> { "JO31AA", "IO91WM" }));
    EXPECT_TRUE(bericht.contains(QStringLiteral("gelöscht")));
    EXPECT_TRUE(bericht.contains(QStringLiteral("unvollständig")));
    EXPECT_EQ(zuordnungGezeigt, 1);
}

TEST_F(LeserImport, DbaseZuordnungAbgebrochen)
{
    ASSERT_TRUE(importiere(schreibeDatei(QStringLiteral("a.adi"), kAdif), QStringLiteral("ADIF")));
    const QByteArray vorher = kern(*projekt->getLLP());
    zuordnungAntwort = mrNo; // "gesamten Import abbrechen"
    EXPECT_FALSE(importiere(
        schreibeDatei(QStringLiteral("log.dbf"), dbfDatei(15, 1, { " DL1ABC  JO31AA" })), QString()));
    EXPECT_EQ(kern(*projekt->getLLP()), vorher);
    EXPECT_EQ(feld(GlobCNr::Call).size(), 3u);
}

TEST_F(LeserImport, DbaseAbgelehntOhneAenderung)
{
    ASSERT_TRUE(importiere(schreibeDatei(QStringLiteral("a.adi"), kAdif), QStringLiteral("ADIF")));
    const QByteArray vorher = kern(*projekt->getLLP());
    struct Fall
    {
        const char* name;
        QByteArray daten;
    };
    QByteArray unerreichbar = dbfDatei(15, 1, {});
    qToLittleEndian<uint16_t>(uint16_t(60000), unerreichbar.data() + 8);
    const Fall faelle[] = {
        { "record longer than the field block", dbfDatei(9000, 1, { QByteArray(9000, ' ') }) },
        { "fields longer than the record", dbfDatei(10, 1, { QByteArray(10, ' ') }) },
        { "records behind the end", unerreichbar },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_FALSE(importiere(schreibeDatei(QStringLiteral("b.dbf"), f.daten), QString()));
        EXPECT_EQ(kern(*projekt->getLLP()), vorher);
        EXPECT_EQ(feld(GlobCNr::Call).size(), 3u);
    }
}

TEST_F(LeserImport, TextMitAssistent)
{
    BaseHooks::ScopedSeam<&TLogEinlesenFkt::assistent> mitAssistent([](TLogEinlesenFkt& f) {
        f.Trennz = 8; // a tab, as older definitions store it
        f.TrennzZusammen = true;
        f.Textzeichen = '"';
        f.einlDBBlock.DBBlockFeld(1).sets(QStringLiteral("Call"));
        f.einlDBBlock.DBBlockFeld(2).sets(QStringLiteral("Loc"));
        f.einlDBBlock.DBBlockFeld(3).sets(QStringLiteral("Name"));
        return enumDateiTyp::Getrennt;
    });
    // CR, LF and CR LF line ends; an empty line in the middle is skipped; UTF-8 and CP1252.
    const QByteArray d
        = "DL1ABC\t\tJO31AA\t\"J\xc3\xbcrgen\"\rG4XYZ\tIO91WM\tBob\n\r\nK1AA\tFN42\tJ\xfcrg\r\n"
        + QByteArray(300, 'X');
    const QString pfad = schreibeDatei(QStringLiteral("log.txt"), d);
    ASSERT_TRUE(importiere(pfad, QString()));
    const TLLogbuch& LL = *projekt->getLLP();
    EXPECT_EQ(LL.DateiTyp(), enumDateiTyp::Getrennt);
    EXPECT_EQ(LL.LogbuchAnzahl(), 4);
    EXPECT_TRUE(bericht.contains(QStringLiteral("gekürzt 5")));
    EXPECT_EQ(LL.DBBlockFeld(1).zahl(DBFeld::F("anz")), 255);
    EXPECT_EQ(LL.DBBlockFeld(3).zahl(DBFeld::F("anz")), 6);
    EXPECT_EQ(feld(GlobCNr::Call), (std::vector<QString> { "DL1ABC", "G4XYZ", "K1AA", QString(255, u'X') }));
    EXPECT_EQ(feld(GlobCNr::Name),
        (std::vector<QString> { QStringLiteral("Jürgen"), "Bob", QStringLiteral("Jürg"), "" }));
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), d);
}

TEST_F(LeserImport, CabrilloSpaltenNachGefundenenTeilen)
{
    struct Fall
    {
        const char* name;
        QByteArray daten;
        std::vector<QString> spalten;
        int anzahl;
    };
    const Fall faelle[] = {
        { "second received part",
            "QSO: 14000 CW 2021-05-01 0930 DL1ABC 599 001 ON4XYZ 599 017\r\nQSO: 14000 CW 2021-05-01 0931 "
            "DL1ABC 599 "
            "002 G4AB 599 018\r\n",
            { "CALL", "QSO_DATE", "TIME_ON", "BAND", "FREQ", "MODE", "RST_SENT", "SENTall", "RST_RCVD",
                "RCVD2", "RCVDall", "LOCPREF" },
            2 },
        { "only one sent and one received report",
            "QSO: 7000 CW 2021-05-01 0930 DL1ABC 599 - ON4XYZ 599 -\r\n",
            { "CALL", "QSO_DATE", "TIME_ON", "BAND", "FREQ", "MODE", "RST_SENT", "RST_RCVD", "LOCPREF" }, 1 },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ASSERT_TRUE(
            importiere(schreibeDatei(QStringLiteral("contest.log"), f.daten), QStringLiteral("CABRILLO")));
        const TLLogbuch& LL = *projekt->getLLP();
        EXPECT_EQ(LL.DateiTyp(), enumDateiTyp::Cabrillo);
        std::vector<QString> spalten;
        for (int k = 1; k <= 52 && !LL.DBBlockFeld(k).s().isEmpty(); ++k)
            spalten.push_back(LL.DBBlockFeld(k).s());
        EXPECT_EQ(spalten, f.spalten);
        EXPECT_EQ(LL.LogbuchAnzahl(), f.anzahl);
        EXPECT_EQ(int(feld(GlobCNr::Call).size()), f.anzahl);
    }
    ASSERT_TRUE(
        importiere(schreibeDatei(QStringLiteral("c.log"), faelle[0].daten), QStringLiteral("CABRILLO")));
    EXPECT_EQ(feld(GlobCNr::Call), (std::vector<QString> { "ON4XYZ", "G4AB" }));
    EXPECT_EQ(feld(GlobCNr::Datum)[0], QStringLiteral("01.05.2021"));
}

TEST_F(LeserImport, SiblingLogbuchWirdVerknuepft)
{
    ASSERT_TRUE(importiere(schreibeDatei(QStringLiteral("a.adi"), kAdif), QStringLiteral("ADIF")));
    const QString sib = schreibeDatei(QStringLiteral("sibling.db"), QByteArray());
    ASSERT_TRUE(importiere(sib, QStringLiteral("DRASKEL5")));
    const TLLogbuch& LL = *projekt->getLLP();
    EXPECT_EQ(LL.DateiTyp(), enumDateiTyp::SQLite);
    EXPECT_EQ(LL.ImportDatei(), sib);
    EXPECT_EQ(LL.Logbuchprogramm(), QStringLiteral("DRASKEL5"));
    // Linked in place: the file is not read, and a sibling logbook cannot be re-read.
    QFile f(sib);
    EXPECT_EQ(f.size(), 0);
    EXPECT_FALSE(importiere(QString(), QString(), 14));
    EXPECT_EQ(projekt->getLLP()->DateiTyp(), enumDateiTyp::SQLite);
}

TEST_F(LeserImport, ArtEntscheidungUndAssistent)
{
    int assistent = 0;
    BaseHooks::ScopedSeam<&TLogEinlesenAssiCtrl::ModalErsatz> gezaehlt([&](TpzForm&) {
        ++assistent;
        return int(mrCancel);
    });
    const QByteArray dbase = dbfDatei(15, 1, { " DL1ABC  JO31AA" });
    struct Fall
    {
        const char* datei;
        QByteArray inhalt;
        const char* programm;
        enumDateiTyp art; // Keine: refused (the wizard was cancelled)
        int assistent;
    };
    const Fall faelle[] = {
        { "log.dbf", dbase, "", enumDateiTyp::DBF, 0 },
        { "log.txt", dbase, "", enumDateiTyp::Keine,
            1 }, // dBASE bytes without ".DBF" in the name go to the wizard
        { "log.txt", "DL1ABC;JO31AA\r\n", "", enumDateiTyp::Keine, 1 },
        { "log.txt", kAdif, "ADIF", enumDateiTyp::ADIF,
            0 }, // the finder's name decides, whatever the extension
        { "log.adi", kAdif, "adif", enumDateiTyp::Keine, 1 }, // names are case-sensitive
        { "kurz.txt", "abc", "", enumDateiTyp::Keine, 0 }, // fewer than 12 bytes: nothing is decided
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.datei + std::string(" ") + f.programm);
        projekt->setLL(TLLogbuch());
        assistent = 0;
        const bool ok = importiere(
            schreibeDatei(QString::fromLatin1(f.datei), f.inhalt), QString::fromLatin1(f.programm));
        EXPECT_EQ(ok, f.art != enumDateiTyp::Keine);
        EXPECT_EQ(projekt->getLLP()->DateiTyp(), f.art);
        EXPECT_EQ(assistent, f.assistent);
    }
}

TEST_F(LeserImport, GespeicherteDefinitionGibtFeldnummern)
{
    {
        TdbImport def(eImport, eTreiberSQLite);
        ASSERT_TRUE(def.FindeName(QStringLiteral("ADIF")));
        TImport kopf = def.GetRecHaupt();
        kopf.setZahl(TImport::F("QTHNr"), 6); // the NAME column holds the place in this program
        def.SetRec(kopf);
        ASSERT_TRUE(def.Change());
    }
    ASSERT_TRUE(importiere(schreibeDatei(QStringLiteral("log.adi"), kAdif), QStringLiteral("ADIF")));
    EXPECT_EQ(LayoutNummern::get(*projekt->getLLP(), "QTHNr"), 6);
    EXPECT_EQ(feld(GlobCNr::QTH)[1], QStringLiteral("Bob,Ann"));
}

// A file in which the reader finds no record of its kind is refused with a notice that names it;
// the logbook stays as it was.
TEST_F(LeserImport, DateiOhneSaetzeWirdAbgelehnt)
{
    ASSERT_TRUE(importiere(schreibeDatei(QStringLiteral("a.adi"), kAdif), QStringLiteral("ADIF")));
    const QByteArray vorher = kern(*projekt->getLLP());
    const auto calls = feld(GlobCNr::Call);
    std::mt19937 zufall(2024);
    QByteArray zufallsbytes(1024 * 1024, '\0');
    for (char& c : zufallsbytes)
        c = char(zufall());
    struct Fall
    {
        const char* datei;
        QByteArray inhalt;
        const char* programm;
    };
    const Fall faelle[] = {
        { "zufall.adi", zufallsbytes, "ADIF" },
        { "nur-kopf.adi", "Export <ADIF_VER:5>3.1.0 <EOH>\r\n", "ADIF" },
        { "tabelle.adi", "CALL;QSO_DATE\r\nDL1ABC;20240102\r\n", "ADIF" },
        { "leer.log", "", "CABRILLO" },
        { "zufall.log", zufallsbytes, "CABRILLO" },
        { "kopf.log", "START-OF-LOG: 3.0\r\nCALLSIGN: DL1ABC\r\nEND-OF-LOG:\r\n", "CABRILLO" },
        { "kopf.edi", "[REG1TEST;1]\r\nPBand=144 MHz\r\n[QSORecords;0]\r\n[END; DL1ABC]\r\n", "EDI" },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.datei);
        ordner.dienst.shown.clear();
        const QString pfad = schreibeDatei(QString::fromLatin1(f.datei), f.inhalt);
        EXPECT_FALSE(importiere(pfad, QString::fromLatin1(f.programm)));
        EXPECT_EQ(kern(*projekt->getLLP()), vorher);
        EXPECT_EQ(feld(GlobCNr::Call), calls);
        ASSERT_EQ(ordner.dienst.shown.size(), 1u);
        EXPECT_EQ(ordner.dienst.shown[0].ueberschrift, QStringLiteral("Kein Logbuch"));
        EXPECT_TRUE(ordner.dienst.shown[0].text.contains(u'"' + pfad + u'"'))
            << ordner.dienst.shown[0].text.toStdString();
    }
}

// A file cut in the middle of its last record: what was there is stored, and the summary names
// the record and its line.
TEST_F(LeserImport, AbgeschnitteneDateiImBericht)
{
    const QByteArray d
        = "<EOH>\r\n<CALL:4>DL1A <QSO_DATE:8>20240102 <EOR>\r\n<CALL:4>DL2B <QSO_DATE:8>20240103 <EOR>\r\n"
          "<CALL:4>DL3C <QSO_DATE:8>2024";
    ASSERT_TRUE(importiere(schreibeDatei(QStringLiteral("cut.adi"), d), QStringLiteral("ADIF")));
    EXPECT_EQ(feld(GlobCNr::Call), (std::vector<QString> { "DL1A", "DL2B", "DL3C" }));
    EXPECT_EQ(bericht,
        QStringLiteral("3 Sätze gespeichert, 0 übersprungen, 1 gekürzt.\n"
                       "gekürzt 3: Zeile 4: Satz am Dateiende abgeschnitten (ohne <EOR>)"));
    EXPECT_EQ(letzteMeldung().ueberschrift, QStringLiteral("Nicht alle Sätze übernommen"));
    EXPECT_EQ(letzteMeldung().text, bericht);
}

// Cut copies of a file through the whole import: refused with the old logbook kept while no
// record is whole, else stored with a last record the cut reached reported.
TEST_F(LeserImport, AbgeschnitteneKopienDurchDenImport)
{
    const QByteArray basis
        = "<ADIF_VER:5>3.1.4 <EOH>\n<CALL:5>HA5XY <NAME:12>Ferenc Tank\xc3\xb3 <EOR>\n"
          "<CALL:6>DL1ABC <NAME:13>J\xc3\xbcrgen M\xc3\xbcller <EOR>\n<CALL:4>G4AB <EOR>\n";
    ASSERT_TRUE(importiere(schreibeDatei(QStringLiteral("a.adi"), kAdif), QStringLiteral("ADIF")));
    std::mt19937 zufall(99);
    for (int i = 0; i < 40; ++i) {
        const QByteArray d = basis.left(qsizetype(zufall() % (basis.size() + 1)));
        SCOPED_TRACE(d.size());
        const QByteArray vorher = kern(*projekt->getLLP());
        const auto callsVorher = feld(GlobCNr::Call);
        ordner.dienst.shown.clear();
        const bool ok = importiere(schreibeDatei(QStringLiteral("cut.adi"), d), QStringLiteral("ADIF"));
        ASSERT_EQ(ordner.dienst.shown.size(), 1u);
        const qsizetype letztesEnde = d.lastIndexOf("<EOR>");
        EXPECT_EQ(ok, letztesEnde >= 0);
        if (!ok) {
            EXPECT_EQ(kern(*projekt->getLLP()), vorher);
            EXPECT_EQ(feld(GlobCNr::Call), callsVorher);
            EXPECT_EQ(ordner.dienst.shown[0].ueberschrift, QStringLiteral("Kein Logbuch"));
            continue;
        }
        // A whole tag after the last "<EOR>" with a value after it starts a record the cut
        // reached; a tag cut before its value leaves nothing that could be a record.
        const qsizetype auf = d.indexOf('<', letztesEnde + 5);
        const qsizetype zu = auf >= 0 ? d.indexOf('>', auf) : -1;
        const bool abgeschnitten = zu >= 0 && !d.mid(zu + 1).trimmed().isEmpty();
        EXPECT_EQ(bericht.contains(QStringLiteral("abgeschnitten")), abgeschnitten) << bericht.toStdString();
    }
}

// Every import ends with its summary, a clean one and a large one too.
TEST_F(LeserImport, ZusammenfassungNachJedemImport)
{
    QByteArray gross = "<ADIF_VER:5>3.1.4 <EOH>\n";
    for (int i = 0; i < 3000; ++i)
        gross += "<CALL:6>DL" + QByteArray::number(1000 + i)
            + " <QSO_DATE:8>20240102 <TIME_ON:4>1234 <MODE:2>CW <EOR>\n";
    struct Fall
    {
        const char* datei;
        QByteArray inhalt;
        const char* programm;
        const char* bericht;
        const char* ueberschrift = "Logbuch eingelesen";
    };
    const Fall faelle[] = {
        // The ";" of a value gives way to ",", which the report counts as a replaced character.
        { "a.adi", kAdif, "ADIF",
            "3 Sätze gespeichert, 0 übersprungen, 0 gekürzt. 1 Satz mit Zeichen, die nicht gespeichert "
            "werden "
            "können (\";\" als \",\" gespeichert).\nBewusst nicht übernommen: QSL_RCVD_VIA (1 Wert)\n"
            "Zeichen ersetzt 2: \"Bob;Ann\" gespeichert als \"Bob,Ann\"",
            "Nicht alle Zeichen übernommen" },
        { "gross.adi", gross, "ADIF", "3.000 Sätze gespeichert, 0 übersprungen, 0 gekürzt." },
        { "c.log", "QSO: 14000 CW 2021-05-01 0930 DL1ABC 599 001 ON4XYZ 599 017\r\n", "CABRILLO",
            "1 Satz gespeichert, 0 übersprungen, 0 gekürzt." },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.datei);
        ordner.dienst.shown.clear();
        ASSERT_TRUE(importiere(
            schreibeDatei(QString::fromLatin1(f.datei), f.inhalt), QString::fromLatin1(f.programm)));
        EXPECT_EQ(bericht, QString::fromUtf8(f.bericht));
        ASSERT_EQ(ordner.dienst.shown.size(), 1u);
        EXPECT_EQ(letzteMeldung().caption, QStringLiteral("Logbuchimport"));
        EXPECT_EQ(letzteMeldung().ueberschrift, QString::fromUtf8(f.ueberschrift));
        EXPECT_EQ(letzteMeldung().text, bericht);
    }
    EXPECT_EQ(projekt->getLLP()->LogbuchAnzahl(), 1);
}

// UTF-8 files with lengths in characters arrive whole; a Windows-1252 file as before.
TEST_F(LeserImport, Utf8AdifMitZeichenlaengen)
{
    const QByteArray utf8 = "Exportiert <ADIF_VER:5>3.1.4 <PROGRAMID:6>Logger <EOH>\n"
                            "<CALL:5>HA5XY <NAME:12>Ferenc Tank\xc3\xb3 <QTH:4>P\xc3\xa9"
                            "cs <EOR>\n"
                            "<CALL:6>DL1ABC <NAME:13>J\xc3\xbcrgen M\xc3\xbcller <QTH:4>K\xc3\xb6ln <EOR>\n";
    ASSERT_TRUE(importiere(schreibeDatei(QStringLiteral("utf8.adi"), utf8), QStringLiteral("ADIF")));
    EXPECT_EQ(feld(GlobCNr::Call), (std::vector<QString> { "HA5XY", "DL1ABC" }));
    EXPECT_EQ(feld(GlobCNr::Name),
        (std::vector<QString> { QStringLiteral("Ferenc Tankó"), QStringLiteral("Jürgen Müller") }));
    EXPECT_EQ(feld(GlobCNr::QTH), (std::vector<QString> { QStringLiteral("Pécs"), QStringLiteral("Köln") }));
    const QByteArray ansi = "<CALL:6>DL1ABC <NAME:13>J\xfcrgen M\xfcller <EOR>\n";
    ASSERT_TRUE(importiere(schreibeDatei(QStringLiteral("ansi.adi"), ansi), QStringLiteral("ADIF")));
    EXPECT_EQ(feld(GlobCNr::Name), (std::vector<QString> { QStringLiteral("Jürgen Müller") }));
}

// Contest logs: Cabrillo frequencies in kHz and band designators, the EDI band from its header;
// the exchanges in their columns.
TEST_F(LeserImport, KontestlogsMitBandUndFrequenz)
{
    const QByteArray cabrillo
        = "START-OF-LOG: 3.0\r\nCONTEST: TEST\r\nCALLSIGN: DL1ABC\r\n"
          "QSO:  3695 PH 2026-03-01 0712 DL1ABC        59  001    OK1XYZ        59  017\r\n"
          "QSO:  3524 CW 2026-03-01 0715 DL1ABC        599 002    G4AB          599 123/B\r\n"
          "QSO: 14000 CW 2026-03-01 0716 DL1ABC        599 003    K1AA          599 5\r\n"
          "QSO:   144 FM 2026-03-01 0720 DL1ABC        59  004    DL0XX         59  031\r\n"
          "END-OF-LOG:\r\n";
    ASSERT_TRUE(
        importiere(schreibeDatei(QStringLiteral("kontest.log"), cabrillo), QStringLiteral("CABRILLO")));
    EXPECT_EQ(feld(GlobCNr::Band), (std::vector<QString> { "80m", "80m", "20m", "2m" }));
    EXPECT_EQ(feld(GlobCNr::Freq1), (std::vector<QString> { "3,695", "3,524", "14", "144" }));
    EXPECT_EQ(zeilen(),
        (QStringList { "OK1XYZ;01.03.2026;07:12;80m;3,695;SSB;59;59 001;59;017;;59 017",
            "G4AB;01.03.2026;07:15;80m;3,524;CW;599;599 002;599;123;B;599 123/B",
            "K1AA;01.03.2026;07:16;20m;14;CW;599;599 003;599;5;;599 5",
            "DL0XX;01.03.2026;07:20;2m;144;FM;59;59 004;59;031;;59 031" }));

    const QByteArray edi = "[REG1TEST;1]\r\nTName=Test\r\nPCall=DL1ABC\r\nPWWLo=JO31AA\r\nPBand=144 MHz\r\n"
                           "[QSORecords;2]\r\n"
                           "260301;1812;OK1XYZ;1;59;001;59;017;;JO60AA;1;;N;N;\r\n"
                           "260301;1815;DL0XX;2;599;002;599;031;RRO;JO40AA;1;;N;N;\r\n"
                           "[END; DL1ABC]\r\n";
    ASSERT_TRUE(importiere(schreibeDatei(QStringLiteral("kontest.edi"), edi), QStringLiteral("EDI")));
    EXPECT_EQ(feld(GlobCNr::Band), (std::vector<QString> { "2m", "2m" }));
    EXPECT_EQ(feld(GlobCNr::Locator), (std::vector<QString> { "JO60AA", "JO40AA" }));
    EXPECT_EQ(zeilen(),
        (QStringList { "OK1XYZ;01.03.2026;18:12;2m;144;SSB;59;59 001;59;017;;JO60AA;59 017",
            "DL0XX;01.03.2026;18:15;2m;144;CW;599;599 002;599;031;RRO;JO40AA;599 031/RRO" }));
    struct Fall
    {
        const char* pband;
        const char* band;
    };
    const Fall faelle[] = { { "144 MHz", "2m" }, { "432 MHz", "70cm" }, { "1,3 GHz", "23cm" },
        { "50 MHz", "6m" }, { "10 GHz", "3cm" }, { "145 MHz", "2m" }, { "2 Meter", "" } };
    for (const Fall& f : faelle)
        EXPECT_EQ(KontestZeilen::EdiBand(QString::fromUtf8(f.pband)), QString::fromUtf8(f.band)) << f.pband;
}

// A contest log stopped by its cancel button, or by the stop a SIGTERM raises while the
// program is ended from outside, keeps the whole old logbook: in the first pass nothing has
// changed yet, in the second the records written so far are rolled back.
TEST_F(LeserImport, KontestlogGestopptBehaeltDasAlteLogbuch)
{
    QByteArray cabrillo = "START-OF-LOG: 3.0\r\n",
               stf = "QSOORDER date time band mode call srst sent rrst rcvd\nQSOLIST\n",
               edi = "[REG1TEST;1]\r\nPBand=144 MHz\r\n[QSORecords;250]\r\n";
    for (int i = 0; i < 250; ++i) {
        const QByteArray call = "DL" + QByteArray::number(i) + "AB";
        cabrillo += "QSO: 14000 CW 2021-05-01 0930 DL1ABC 599 001 " + call + " 599 017\r\n";
        stf += "20210501 0930 20M CW " + call + " 599 5 579 17\n";
        edi += "260301;1812;" + call + ";1;59;001;59;017;;JO60AA;1;;N;N;\r\n";
    }
    stf += "ENDQSOLIST\n";
    struct Format
    {
        const char* programm;
        const char* datei;
        const QByteArray& inhalt;
    };
    const Format formate[]
        = { { "CABRILLO", "k.log", cabrillo }, { "STF", "k.stf", stf }, { "EDI", "k.edi", edi } };
    enum Weg { eAbbrechen, eSignal };
    enum Wann { eErsterLauf, eZweiterLauf };
    ASSERT_TRUE(importiere(schreibeDatei(QStringLiteral("a.adi"), kAdif), QStringLiteral("ADIF")));
    const QByteArray vorher = kern(*projekt->getLLP());
    const std::vector<QString> calls = feld(GlobCNr::Call);
    for (const Format& f : formate)
        for (const Weg weg : { eAbbrechen, eSignal })
            for (const Wann wann : { eErsterLauf, eZweiterLauf }) {
                SCOPED_TRACE(std::string(f.programm) + (weg == eSignal ? ", SIGTERM" : ", Abbrechen")
                    + (wann == eZweiterLauf ? ", while records are written" : ", first pass"));
                TEndeSignale signale;
                ASSERT_TRUE(signale.installiere());
                bool zweiterLauf = false;
                bool gestoppt = false;
                int weiterNachStop = 0; // progress reports after the stop: the reader went on
                PFortschrittEinlesenLB fortschritt
                    = [&](enumEinlesenLBFortschritt m, int pos, int, const QString& text, bool& stop) {
                          if (m == eEinlesenLBFStart)
                              zweiterLauf = text.startsWith(QStringLiteral("Einlesen"));
                          if (m != eEinlesenLBFProgress || pos == 0)
                              return;
                          if (gestoppt) {
                              ++weiterNachStop;
                              // The cancel button stays pressed; a signal is raised once only (a
                              // second one would end the test program at once).
                              stop = weg == eAbbrechen;
                              return;
                          }
                          if (zweiterLauf != (wann == eZweiterLauf))
                              return;
                          gestoppt = true;
                          if (weg == eAbbrechen) {
                              stop = true;
                              return;
                          }
                          ::raise(SIGTERM);
                          for (int i = 0; i < 500 && !TEndeSignale::verlangt(); ++i)
                              QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
                      };
                wahlDatei = schreibeDatei(QString::fromLatin1(f.datei), f.inhalt);
                wahlProgramm = QString::fromLatin1(f.programm);
                TLogEinlesenFkt leser(false, 11, projekt.get(), fortschritt, true);
                EXPECT_FALSE(leser.Execute());
                EXPECT_TRUE(gestoppt);
                EXPECT_EQ(weiterNachStop, 0);
                EXPECT_EQ(TEndeSignale::verlangt(), weg == eSignal);
                TEndeSignale::setzeZurueck();
                EXPECT_EQ(kern(*projekt->getLLP()), vorher);
                EXPECT_EQ(feld(GlobCNr::Call), calls);
            }
    // Not stopped, the same files are read whole.
    for (const Format& f : formate) {
        SCOPED_TRACE(f.programm);
        ASSERT_TRUE(importiere(
            schreibeDatei(QString::fromLatin1(f.datei), f.inhalt), QString::fromLatin1(f.programm)));
        EXPECT_EQ(projekt->getLLP()->LogbuchAnzahl(), 250);
    }
}

namespace {

// The project record lives in a store of its own (the sibling's writable legacy table here), so
// the import's stop between table and record can be tried.
class ImportAbbruch : public LeserImport
{
protected:
    ImportAbbruch()
        : LeserImport(true)
    {
        projekt->setName(QStringLiteral("Haupt"));
        EXPECT_TRUE(projekt->Add());
        nr = projekt->autore();
    }
    // What a kill leaves: nothing held in memory survives, the next start opens the databases
    // anew and the program opens the project and its log as it does at start.
    TdbProject* neustart()
    {
        TdbTreiber* keiner = nullptr;
        for (TdbProject* q : { projekt.get(), gestartet ? ToProjecte().getAktProject() : nullptr })
            if (q)
                ToDatQSO().Close(q, eLbLog, true, keiner, eTreiberSQLite, false);
        gestartet = true;
        projekt.reset();
        ToProjecte().Zuruecksetzen();
        for (int e = 0; e <= eProjectProjectTemp; ++e)
            ToDatProject().Close(enumsetProject { enumProject(e) }, true, keiner, eTreiberSQLite);
        ToSQLiteDriverListe().SchliesseConnections(false);
        QString offen;
        ToDBFkt().Schliesse_Datenbanken(offen);
        EXPECT_TRUE(ToDBFkt().Initialisiere_Datenbanken());
        EXPECT_TRUE(ToProjecte().setAktProject(nr, false));
        return ToProjecte().getAktProject();
    }

    static std::vector<QString> calls(TdbProject* p)
    {
        std::vector<QString> r;
        TdbQSO q(p, eLbLog, eDBFlushNein, QString(), eTreiberSQLite, true);
        for (bool ok = q.Erste(eKAll, eDBLimitAll, QString()); ok; ok = q.Naechste(false, true))
            r.push_back(q.LbGet(GlobCNr::Call));
        return r;
    }

    static QStringList tabellen(TdbProject* p)
    {
        QStringList r;
        auto c = ToSQLiteDriverListe().InitConnection(
            eTreiberTabUserLogbuch, TToDatQSO::LogDateiName(*p->getLLP()));
        sqlite3_stmt* st = c
            ? c->prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table';"), nullptr)
            : nullptr;
        while (st && sqlite3_step(st) == SQLITE_ROW)
            r << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        if (st)
            sqlite3_reset(st);
        return r;
    }

    // The indexes stored for the log table, read before anything opens the table (an open
    // creates the missing ones).
    static QStringList indexe(TdbProject* p)
    {
        QStringList r;
        auto c = ToSQLiteDriverListe().InitConnection(
            eTreiberTabUserLogbuch, TToDatQSO::LogDateiName(*p->getLLP()));
        sqlite3_stmt* st = c
            ? c->prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type='index' AND "
                                        "tbl_name=:t AND sql IS NOT NULL ORDER BY name;"),
                nullptr)
            : nullptr;
        const QByteArray t = TToDatQSO::LogTabellenName(*p->getLLP()).toUtf8();
        if (st)
            sqlite3_bind_text(st, 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        while (st && sqlite3_step(st) == SQLITE_ROW)
            r << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        if (st)
            sqlite3_reset(st);
        return r;
    }

    int32_t nr = 0;
    bool gestartet = false;
};

struct Halt
{
};

} // namespace

TEST_F(ImportAbbruch, GestopptZwischenTabelleUndProjektGibtGanzesAltesOderNeuesLogbuch)
{
    ASSERT_NE(nr, 0);
    const QString alt = schreibeDatei(QStringLiteral("a.adi"), kAdif);
    const std::vector<QString> altCalls { "DL2XYZ", "G4AB", "" };
    struct Fall
    {
        const char* name;
        QByteArray daten;
        const char* programm;
        enumDateiTyp art;
        std::vector<QString> calls;
    };
    const Fall faelle[] = {
        { "ADIF over ADIF",
            "<EOH>\n<CALL:4>K1AA <FREQ:6>14.025 <EOR>\n<CALL:4>K2BB <FREQ:6>14.030 <EOR>\n"
            "<CALL:4>K3CC <FREQ:6>14.035 <EOR>\n<CALL:4>K4DD <FREQ:6>14.040 <EOR>\n",
            "ADIF", enumDateiTyp::ADIF, { "K1AA", "K2BB", "K3CC", "K4DD" } },
        { "Cabrillo over ADIF",
            "QSO: 14000 CW 2021-05-01 0930 DL1ABC 599 001 ON4XYZ 599 017\r\n"
            "QSO:  3524 CW 2021-05-01 0931 DL1ABC 599 002 G4AB 599 018\r\n",
            "CABRILLO", enumDateiTyp::Cabrillo, { "ON4XYZ", "G4AB" } },
    };
    const TLogbuchSchreiber::Schritt schritte[]
        = { TLogbuchSchreiber::eTabelleGeleert, TLogbuchSchreiber::eErsterSatz,
              TLogbuchSchreiber::eTabelleGespeichert, TLogbuchSchreiber::eProjektGeschrieben };
    for (const Fall& f : faelle) {
        const QString neu = schreibeDatei(QStringLiteral("b.dat"), f.daten);
        for (const TLogbuchSchreiber::Schritt schritt : schritte) {
            SCOPED_TRACE(std::string(f.name) + ", stopped at step " + std::to_string(int(schritt)));
            ASSERT_TRUE(importiere(alt, QStringLiteral("ADIF")));
            bool angehalten = false;
            {
                BaseHooks::ScopedSeam<&TLogbuchSchreiber::schrittHook> halt(
                    [schritt](TLogbuchSchreiber::Schritt s) {
                        if (s == schritt)
                            throw Halt {};
                    });
                try {
                    importiere(neu, QString::fromLatin1(f.programm));
                } catch (const Halt&) {
                    angehalten = true;
                }
            }
            EXPECT_TRUE(angehalten);

            // Nothing committed: the old logbook; the table committed: the whole new one.
            const bool neuesLogbuch = schritt >= TLogbuchSchreiber::eTabelleGespeichert;
            for (int start = 1; start <= 2; ++start) {
                SCOPED_TRACE(start);
                TdbProject* p = neustart();
                ASSERT_EQ(p->autore(), nr);
                EXPECT_EQ(p->getLLP()->DateiTyp(), neuesLogbuch ? f.art : enumDateiTyp::ADIF);
                // The import builds the keys after the rows: whichever table is stored has
                // every one of them already.
                const QStringList gespeichert = indexe(p);
                const std::vector<QString> gelesen = calls(p);
                EXPECT_FALSE(gespeichert.isEmpty());
                EXPECT_EQ(gespeichert, indexe(p));
                EXPECT_EQ(gelesen, neuesLogbuch ? f.calls : altCalls);
                EXPECT_EQ(p->getLLP()->LogbuchAnzahl(), int(gelesen.size()));
                for (const QString& t : tabellen(p))
                    EXPECT_FALSE(t.startsWith(QStringLiteral("WJLB_alt"))) << t.toStdString();
            }
            projekt = std::make_unique<TdbProject>(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
            ASSERT_TRUE(projekt->FindeNr(nr));
        }
    }
}

// An accessor opened on logbook A and kept while B, with other columns, is read into the same
// project reads and stores B's QSOs afterwards; an object of the project read before the import
// opens B too. No table is moved aside, nothing is said about an old column layout, and the next
// start finds every QSO of B.
TEST_F(ImportAbbruch, EinOffenerZugriffFolgtDemNeuenLogbuch)
{
    ASSERT_NE(nr, 0);
    ASSERT_TRUE(importiere(schreibeDatei(QStringLiteral("a.adi"), kAdif), QStringLiteral("ADIF")));
    const std::vector<QString> alle { "F5ABC", "K1AA", "F5ABC" };
    {
        TdbProject vorher(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
        ASSERT_TRUE(vorher.FindeNr(nr));
        TdbQSO offen(projekt.get(), eLbLog, eDBFlushNein, QString(), eTreiberSQLite, true);
        ASSERT_TRUE(offen.Erste(eKAll, eDBLimitAll, QString()));
        EXPECT_EQ(offen.LbGet(GlobCNr::Call), QStringLiteral("DL2XYZ"));

        const QByteArray b = "<EOH>\n<MODE:3>FT8 <BAND:3>20m <CALL:5>F5ABC <EOR>\n"
                             "<MODE:2>CW <BAND:3>40m <CALL:4>K1AA <EOR>\n";
        ordner.dienst.shown.clear();
        ASSERT_TRUE(importiere(schreibeDatei(QStringLiteral("b.adi"), b), QStringLiteral("ADIF")));
        std::vector<QString> gelesen;
        for (bool ok = offen.Erste(eKAll, eDBLimitAll, QString()); ok; ok = offen.Naechste(false, true))
            gelesen.push_back(offen.LbGet(GlobCNr::Call));
        EXPECT_EQ(gelesen, (std::vector<QString> { "F5ABC", "K1AA" }));
        // A copy of B's first QSO stored through it lands in B's table.
        ASSERT_TRUE(offen.Erste(eKAll, eDBLimitAll, QString()));
        const TLogbuchQn erster = offen.getRecDk3();
        offen.Clear();
        offen.setRec(erster);
        EXPECT_TRUE(offen.Add(eDBAddFast, false));
        EXPECT_EQ(calls(&vorher), alle);
        for (const QString& t : tabellen(projekt.get()))
            EXPECT_FALSE(t.startsWith(QStringLiteral("WJLB_alt"))) << t.toStdString();
        // Only the import's summary was shown: no error, no table moved aside.
        for (const auto& m : ordner.dienst.shown) {
            EXPECT_NE(m.kind, QStringLiteral("Fehler")) << m.text.toStdString();
            EXPECT_FALSE(m.text.contains(QStringLiteral("Spaltenlayout"))) << m.text.toStdString();
        }
    }

    TdbProject* p = neustart();
    EXPECT_EQ(calls(p), alle);
    for (const QString& t : tabellen(p))
        EXPECT_FALSE(t.startsWith(QStringLiteral("WJLB_alt"))) << t.toStdString();
}

namespace {

// The map's logbook: the label project the program's start finds or makes ("WJ"). It has no
// record number, and its record lives in the label database, apart from the log's.
class LabelImportAbbruch : public ImportAbbruch
{
protected:
    LabelImportAbbruch() { projekt = labelProjekt(); }

    static std::unique_ptr<TdbProject> labelProjekt()
    {
        auto p = std::make_unique<TdbProject>(eProjectLabel, 0, eDBFlushJa, eTreiberSQLite);
        if (!p->Erste(1, eDBLimit1)) {
            p->Clear();
            p->iRecLabel().setGruppe(QStringLiteral("WJ"));
            p->setName(QStringLiteral("WJ"));
            EXPECT_TRUE(p->Add(QStringLiteral("Test")));
        }
        return p;
    }

    // What a kill leaves: nothing held in memory survives; the next start finds the label
    // project anew and the map opens its log.
    TdbProject* neustartLabel()
    {
        TdbTreiber* keiner = nullptr;
        ToDatQSO().Close(projekt.get(), eLbLog, true, keiner, eTreiberSQLite, false);
        projekt.reset();
        ToProjecte().Zuruecksetzen();
        for (int e = 0; e <= eProjectProjectTemp; ++e)
            ToDatProject().Close(enumsetProject { enumProject(e) }, true, keiner, eTreiberSQLite);
        ToSQLiteDriverListe().SchliesseConnections(false);
        QString offen;
        ToDBFkt().Schliesse_Datenbanken(offen);
        EXPECT_TRUE(ToDBFkt().Initialisiere_Datenbanken());
        projekt = labelProjekt();
        return projekt.get();
    }

    static QString labelDatei()
    {
        return ToSQLiteDriverListe().GetDateiPfad(eTreiberTabUserLabel)
            + ToSQLiteDriverListe().GetDateiName(eTreiberTabUserLabel);
    }

    // The import ended with its summary (whatever its heading says of replaced characters).
    bool eingelesenGemeldet() const
    {
        for (const auto& m : ordner.dienst.shown)
            if (m.kind == QStringLiteral("Hinweis") && m.caption == QStringLiteral("Logbuchimport")
                && m.text.contains(QStringLiteral(" gespeichert, ")))
                return true;
        return false;
    }
};

const QByteArray kCabrillo = "QSO: 14000 CW 2021-05-01 0930 DL1ABC 599 001 ON4XYZ 599 017\r\n"
                             "QSO:  3524 CW 2021-05-01 0931 DL1ABC 599 002 G4AB 599 018\r\n";

} // namespace

TEST_F(LabelImportAbbruch, GestopptAnJedemSchrittGibtGanzesAltesOderNeuesLogbuch)
{
    // The fault this guards against: no record number to key a note by.
    EXPECT_EQ(projekt->autore(), 0);
    const QString alt = schreibeDatei(QStringLiteral("a.adi"), kAdif);
    const QString neu = schreibeDatei(QStringLiteral("b.dat"), kCabrillo);
    const std::vector<QString> altCalls { "DL2XYZ", "G4AB", "" };
    const std::vector<QString> neuCalls { "ON4XYZ", "G4AB" };
    for (const TLogbuchSchreiber::Schritt schritt :
        { TLogbuchSchreiber::eTabelleGeleert, TLogbuchSchreiber::eErsterSatz,
            TLogbuchSchreiber::eTabelleGespeichert, TLogbuchSchreiber::eProjektGeschrieben }) {
        SCOPED_TRACE("stopped at step " + std::to_string(int(schritt)));
        ASSERT_TRUE(importiere(alt, QStringLiteral("ADIF")));
        bool angehalten = false;
        {
            BaseHooks::ScopedSeam<&TLogbuchSchreiber::schrittHook> halt(
                [schritt](TLogbuchSchreiber::Schritt s) {
                    if (s == schritt)
                        throw Halt {};
                });
            try {
                importiere(neu, QStringLiteral("CABRILLO"));
            } catch (const Halt&) {
                angehalten = true;
            }
        }
        EXPECT_TRUE(angehalten);

        const bool neuesLogbuch = schritt >= TLogbuchSchreiber::eTabelleGespeichert;
        for (int start = 1; start <= 2; ++start) {
            SCOPED_TRACE(start);
            TdbProject* p = neustartLabel();
            const std::vector<QString> gelesen = calls(p);
            EXPECT_EQ(gelesen, neuesLogbuch ? neuCalls : altCalls);
            EXPECT_EQ(p->getLLP()->DateiTyp(), neuesLogbuch ? enumDateiTyp::Cabrillo : enumDateiTyp::ADIF);
            EXPECT_EQ(p->getLLP()->LogbuchAnzahl(), int(gelesen.size()));
            for (const QString& t : tabellen(p))
                EXPECT_FALSE(t.startsWith(QStringLiteral("WJLB_alt"))) << t.toStdString();
        }
        // The record itself holds the layout from the first start on, so the count the start
        // reads before any log is opened already names the new logbook.
        TdbProject gelesen(eProjectLabel, 0, eDBFlushNein, eTreiberSQLite);
        ASSERT_TRUE(gelesen.Erste(1, eDBLimit1));
        EXPECT_EQ(gelesen.getLLP()->DateiTyp(), neuesLogbuch ? enumDateiTyp::Cabrillo : enumDateiTyp::ADIF);
    }
}

// Another program holds a write transaction on the label database during the import: the
// project record cannot be written. The import says so instead of "Logbuch eingelesen", this
// run goes on with the new logbook, and every later start finds the whole new logbook, also
// one that starts while the other program still holds its lock.
TEST_F(LabelImportAbbruch, GesperrteLabelDatenbankMeldetFehlerUndVerliertNichts)
{
    const std::vector<QString> neuCalls { "ON4XYZ", "G4AB" };
    ASSERT_TRUE(importiere(schreibeDatei(QStringLiteral("a.adi"), kAdif), QStringLiteral("ADIF")));
    ASSERT_TRUE(eingelesenGemeldet());

    sqlite3* anderer = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(labelDatei()).constData(), &anderer), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(anderer, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    ordner.dienst.shown.clear();
    EXPECT_FALSE(importiere(schreibeDatei(QStringLiteral("b.dat"), kCabrillo), QStringLiteral("CABRILLO")));
    EXPECT_FALSE(eingelesenGemeldet());
    bool gemeldet = false;
    for (const auto& m : ordner.dienst.shown)
        gemeldet = gemeldet
            || (m.kind == QStringLiteral("Fehler")
                && m.text.contains(QStringLiteral("nicht geschrieben werden")));
    EXPECT_TRUE(gemeldet);
    EXPECT_EQ(calls(projekt.get()), neuCalls);

    // A start while the lock is still held reads the new logbook, and so does every one after.
    for (const bool nochGesperrt : { true, false, false }) {
        SCOPED_TRACE(nochGesperrt);
        if (!nochGesperrt && anderer) {
            EXPECT_EQ(sqlite3_exec(anderer, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(anderer);
            anderer = nullptr;
        }
        TdbProject* p = neustartLabel();
        const std::vector<QString> gelesen = calls(p);
        EXPECT_EQ(gelesen, neuCalls);
        EXPECT_EQ(p->getLLP()->DateiTyp(), enumDateiTyp::Cabrillo);
        EXPECT_EQ(p->getLLP()->LogbuchAnzahl(), 2);
    }
    TdbProject gespeichert(eProjectLabel, 0, eDBFlushNein, eTreiberSQLite);
    ASSERT_TRUE(gespeichert.Erste(1, eDBLimit1));
    EXPECT_EQ(gespeichert.getLLP()->DateiTyp(), enumDateiTyp::Cabrillo);
}

// A log database written by the older form of the note (keyed by the project's record number
// alone) keeps its note: a project stopped after its table was committed still gets its layout,
// and the next import works on the table.
TEST_F(ImportAbbruch, NotizDerAelterenFormGiltWeiter)
{
    ASSERT_NE(nr, 0);
    ASSERT_TRUE(importiere(schreibeDatei(QStringLiteral("a.adi"), kAdif), QStringLiteral("ADIF")));
    {
        BaseHooks::ScopedSeam<&TLogbuchSchreiber::schrittHook> halt([](TLogbuchSchreiber::Schritt s) {
            if (s == TLogbuchSchreiber::eTabelleGespeichert)
                throw Halt {};
        });
        EXPECT_THROW(
            importiere(schreibeDatei(QStringLiteral("b.dat"), kCabrillo), QStringLiteral("CABRILLO")), Halt);
    }
    {
        auto c = ToSQLiteDriverListe().InitConnection(
            eTreiberTabUserLogbuch, TToDatQSO::LogDateiName(*projekt->getLLP()));
        ASSERT_TRUE(c);
        QString fehler;
        ASSERT_TRUE(c->exec(
            QStringLiteral("ALTER TABLE \"WJLBIMPORT\" RENAME TO n;"
                           "CREATE TABLE \"WJLBIMPORT\" (projekt INTEGER PRIMARY KEY, layout BLOB);"
                           "INSERT INTO \"WJLBIMPORT\" SELECT CAST(substr(schluessel, 3) AS INTEGER), "
                           "layout FROM n;"
                           "DROP TABLE n;"),
            &fehler))
            << fehler.toStdString();
    }
    TdbProject* p = neustart();
    EXPECT_EQ(calls(p), (std::vector<QString> { "ON4XYZ", "G4AB" }));
    EXPECT_EQ(p->getLLP()->DateiTyp(), enumDateiTyp::Cabrillo);
    projekt = std::make_unique<TdbProject>(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
    ASSERT_TRUE(projekt->FindeNr(nr));
    ASSERT_TRUE(importiere(schreibeDatei(QStringLiteral("c.adi"), kAdif), QStringLiteral("ADIF")));
    EXPECT_EQ(calls(projekt.get()), (std::vector<QString> { "DL2XYZ", "G4AB", "" }));
}

// A file whose date field carries another name than QSO_DATE: the table is made with the column
// the file names and the layout stored says the same, so the next start finds every QSO with its
// date read as a date, and moves nothing aside.
TEST_F(ImportAbbruch, DatumUnterAnderemNamenOeffnetMitAllenQsos)
{
    ASSERT_NE(nr, 0);
    struct Fall
    {
        const char* feld;
        const char* erster;
        const char* zweiter;
    };
    const Fall faelle[] = {
        { "DATE", "20240101", "20240215" },
        { "DATUM", "20240101", "20240215" },
        { "QSLDATUM", "20240101", "20240215" },
        { "QSL_DATUM", "2024-01-01", "2024-02-15" },
        { "DATE", "2024-01-01", "2024-02-15" },
        { "DATUM", "01.01.2024", "15.02.2024" },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.feld) + " " + f.erster);
        auto tag = [&](const char* wert) {
            return "<" + QByteArray(f.feld) + ":" + QByteArray::number(qstrlen(wert)) + ">" + wert;
        };
        const QByteArray d
            = "<CALL:4>DL1A" + tag(f.erster) + "<EOR>\n<CALL:4>DL2B" + tag(f.zweiter) + "<EOR>\n";
        ASSERT_TRUE(importiere(schreibeDatei(QStringLiteral("datum.adi"), d), QStringLiteral("ADIF")));
        const TLLogbuch gespeichert = *projekt->getLLP();
        const size_t gezeigt = ordner.dienst.shown.size();
        TdbProject* p = neustart();
        EXPECT_EQ(kern(*p->getLLP()), kern(gespeichert));
        EXPECT_EQ(calls(p), (std::vector<QString> { "DL1A", "DL2B" }));
        std::vector<QString> daten;
        TdbQSO q(p, eLbLog, eDBFlushNein, QString(), eTreiberSQLite, true);
        for (bool ok = q.Erste(eKAll, eDBLimitAll, QString()); ok; ok = q.Naechste(false, true))
            daten.push_back(q.LbGet(GlobCNr::Datum));
        EXPECT_EQ(daten, (std::vector<QString> { "01.01.2024", "15.02.2024" }));
        for (const QString& t : tabellen(p))
            EXPECT_FALSE(t.startsWith(QStringLiteral("WJLB_alt"))) << t.toStdString();
        for (size_t i = gezeigt; i < ordner.dienst.shown.size(); ++i)
            ADD_FAILURE() << ordner.dienst.shown[i].text.toStdString();
        projekt = std::make_unique<TdbProject>(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
        ASSERT_TRUE(projekt->FindeNr(nr));
    }
}

// An EDI file whose header is damaged still gives its QSOs, but the report names the damage
// with its line instead of a plain count: the band the header should give, the count of the
// QSO section, the file's own mark.
TEST_F(LeserImport, EdiMitBeschaedigtemKopfNenntDenSchaden)
{
    const QByteArray qsos = "260301;1812;OK1XYZ;1;59;001;59;017;;JO60AA;1;;N;N;\r\n"
                            "260301;1815;DL0XX;2;599;002;599;031;RRO;JO40AA;1;;N;N;\r\n"
                            "[END; DL1ABC]\r\n";
    struct Fall
    {
        const char* name;
        QByteArray kopf;
        const char* schaden; // empty: none
    };
    const Fall faelle[] = {
        { "intact", "[REG1TEST;1]\r\nPCall=DL1ABC\r\nPBand=144 MHz\r\n[QSORecords;2]\r\n", "" },
        { "band unreadable", "[REG1TEST;1]\r\nPCall=DL1ABC\r\nPBand=1x4 MHz\r\n[QSORecords;2]\r\n",
            "Dateikopf, Zeile 3: \"PBand=1x4 MHz\" nennt kein Band" },
        { "band missing", "[REG1TEST;1]\r\nPCall=DL1ABC\r\n[QSORecords;2]\r\n",
            "Dateikopf: keine Zeile \"PBand=\"" },
        { "count wrong", "[REG1TEST;1]\r\nPBand=144 MHz\r\n[QSORecords;5]\r\n",
            "Dateikopf, Zeile 3: \"[QSORecords;5]\" nennt 5 QSOs, die Datei enthält 2" },
        { "count damaged", "[REG1TEST;1]\r\nPBand=144 MHz\r\n[QSORecords;x]\r\n",
            "Dateikopf, Zeile 3: \"[QSORecords;x]\" nennt keine Anzahl" },
        { "mark damaged", "[REG1TZST;1]\r\nPBand=144 MHz\r\n[QSORecords;2]\r\n",
            "Dateikopf, Zeile 1: die Datei beginnt nicht mit \"[REG1TEST;1]\"" },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ordner.dienst.shown.clear();
        ASSERT_TRUE(importiere(schreibeDatei(QStringLiteral("k.edi"), f.kopf + qsos), QStringLiteral("EDI")));
        EXPECT_EQ(feld(GlobCNr::Call), (std::vector<QString> { "OK1XYZ", "DL0XX" }));
        const QString schaden = QString::fromUtf8(f.schaden);
        const RecordingMessageService::Shown m = letzteMeldung();
        if (schaden.isEmpty()) {
            EXPECT_FALSE(bericht.contains(QStringLiteral("Dateikopf"))) << bericht.toStdString();
            EXPECT_EQ(m.ueberschrift, QStringLiteral("Logbuch eingelesen"));
        } else {
            EXPECT_TRUE(bericht.contains(schaden)) << bericht.toStdString();
            EXPECT_EQ(m.ueberschrift, QStringLiteral("Dateikopf beschädigt"));
            EXPECT_TRUE(m.text.contains(schaden)) << m.text.toStdString();
        }
    }
}

namespace {

// A small prefix table for the prefix locator: Belgium, England, Germany; "QQ" is no prefix.
void schreibePrefixe()
{
    struct Satz
    {
        const char *prefix, *dxcc, *loc;
        int adif;
    } const saetze[]
        = { { "ON", "ON", "JO20KU", 209 }, { "G", "G", "IO92LM", 223 }, { "DL", "DL", "JO51AA", 230 } };
    TdbPrefix db(ePrefix);
    ASSERT_TRUE(db.StartCache(true));
    for (const Satz& s : saetze) {
        TPrefix r;
        r.setPrefix(QLatin1String(s.prefix));
        r.setDXCC(QLatin1String(s.dxcc));
        r.setLOC(QLatin1String(s.loc));
        r.setADIFNr(int16_t(s.adif));
        r.setSel('H');
        r.setIstPref('J');
        db.Clear();
        db.SetRecPrefix(r);
        ASSERT_TRUE(db.Add());
    }
    ASSERT_TRUE(db.EndCache(true));
    TPrefixIndex::Verwerfen();
}

} // namespace

// Every kind of import stores with each QSO the locator of its call's prefix: the QSO's own
// locator stays as the file gives it, and a call that resolves to nothing keeps the field
// empty without a word beyond the summary.
TEST_F(LeserImport, JederImportMerktDenPraefixLocator)
{
    schreibePrefixe();
    BaseHooks::ScopedSeam<&TLogEinlesenFkt::assistent> mitAssistent([](TLogEinlesenFkt& f) {
        f.Trennz = 8;
        f.TrennzZusammen = false;
        f.einlDBBlock.DBBlockFeld(1).sets(QStringLiteral("Call"));
        f.einlDBBlock.DBBlockFeld(2).sets(QStringLiteral("Loc"));
        return enumDateiTyp::Getrennt;
    });
    struct Fall
    {
        const char* datei;
        QByteArray inhalt;
        const char* programm;
        std::vector<QString> calls, locator, locPref;
    };
    const Fall faelle[] = {
        { "a.adi",
            "<EOH>\n<CALL:6>ON4XYZ <QSO_DATE:8>20240102 <GRIDSQUARE:6>JO10AA <EOR>\n"
            "<CALL:4>G4AB <QSO_DATE:8>20240103 <EOR>\n<CALL:6>QQ1ZZZ <QSO_DATE:8>20240103 <EOR>\n",
            "ADIF", { "ON4XYZ", "G4AB", "QQ1ZZZ" }, { "JO10AA", "", "" }, { "JO20KU", "IO92LM", "" } },
        { "c.log",
            "START-OF-LOG: 3.0\r\nQSO: 14000 CW 2021-05-01 0930 DL1ABC 599 001 ON4XYZ 599 017\r\n"
            "QSO: 14000 CW 2021-05-01 0931 DL1ABC 599 002 QQ1ZZZ 599 018\r\nEND-OF-LOG:\r\n",
            "CABRILLO", { "ON4XYZ", "QQ1ZZZ" }, { "", "" }, { "JO20KU", "" } },
        { "log.DBF", dbfDatei(15, 0, { " G4XYZ   IO91WM", " QQ1ZZZ        " }), "", { "G4XYZ", "QQ1ZZZ" },
            { "IO91WM", "" }, { "IO92LM", "" } },
        { "log.txt", "DL1ABC\tJO31AA\r\nON4XYZ\t\r\n", "", { "DL1ABC", "ON4XYZ" }, { "JO31AA", "" },
            { "JO51AA", "JO20KU" } },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.datei);
        ordner.dienst.shown.clear();
        ASSERT_TRUE(importiere(
            schreibeDatei(QString::fromLatin1(f.datei), f.inhalt), QString::fromLatin1(f.programm)));
        EXPECT_EQ(feld(GlobCNr::Call), f.calls);
        EXPECT_EQ(feld(GlobCNr::Locator), f.locator);
        EXPECT_EQ(feld(GlobCNr::LocPref), f.locPref);
        EXPECT_EQ(ordner.dienst.shown.size(), 1u) << "the summary alone";
        // The marks stand at the QSO's own locator, else at the prefix locator stored with it.
        std::vector<QString> orte;
        for (const TQsoMarke& m : TQsoMarken::lies(projekt.get()))
            orte.push_back(m.ort);
        std::vector<QString> erwartet;
        for (size_t i = 0; i < f.calls.size(); ++i)
            erwartet.push_back(f.locator[i].isEmpty() ? f.locPref[i] : f.locator[i]);
        EXPECT_EQ(orte, erwartet);
    }
}
