// What an import changes must be said: characters the log cannot hold, files whose records hold
// no call, and ADIF fields whose names agree in their first 11 characters. Each case runs through
// the import's own path into a test database and checks what is stored and what the summary says.
#include "base/BaseHooks.h"
#include "import/LayoutNummern.h"
#include "import/TAdifLeser.h"
#include "import/TLogEinlesenAssiCtrl.h"
#include "import/TLogEinlesenFkt.h"
#include "import/TLogImportFeldzuordnungKomplettCtrl.h"
#include "logbook/GlobCNr.h"
#include "logbook/ProjektTestOrdner.h"
#include "logbook/TdbProject.h"
#include "logbook/TdbQSO.h"
#include "logbook/enumSchluessel.h"
#include "platform/Cp1252.h"
#include "ui/MeldungWinRecs.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <numeric>
#include <random>

namespace {

class LeserMeldung : public ::testing::Test
{
protected:
    LeserMeldung()
    {
        projekt = std::make_unique<TdbProject>(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
        projekt->Clear();
        projekt->setName(QStringLiteral("Meldelog"));
        TLogEinlesenFkt::dateiWahl() = [this](TAssiRec_& a, bool) {
            a.ImportDatei = wahlDatei;
            a.ImportFilterName = wahlProgramm;
            return !wahlDatei.isEmpty();
        };
        TLogEinlesenAssiCtrl::ModalErsatz() = [](TpzForm&) { return int(mrCancel); };
    }
    ~LeserMeldung() override { projekt.reset(); }

    QString schreibeDatei(const QString& name, const QByteArray& inhalt)
    {
        const QString pfad = ordner.dir.path() + u'/' + name;
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
        return pfad;
    }

    bool importiere(const QString& pfad, const QString& programm, int modus = 11)
    {
        wahlDatei = pfad;
        wahlProgramm = programm;
        TLogEinlesenFkt f(false, modus, projekt.get());
        const bool ok = f.Execute();
        bericht = f.zusammenfassung();
        return ok;
    }

    std::vector<QString> feld(int g)
    {
        std::vector<QString> r;
        TdbQSO q(projekt.get(), eLbLog, eDBFlushNein, QString(), eTreiberSQLite, true);
        for (bool ok = q.Erste(eKAll, eDBLimitAll, QString()); ok; ok = q.Naechste(false, true))
            r.push_back(q.LbGet(g));
        return r;
    }

    // The value of the column of that name in every record, through the layout.
    std::vector<QString> spalte(const QString& name)
    {
        const TLLogbuch& LL = *projekt->getLLP();
        int k = 1;
        while (k <= 52 && LL.DBBlockFeld(k).s() != name)
            ++k;
        EXPECT_LE(k, 52) << name.toStdString();
        std::vector<QString> r;
        TdbQSO q(projekt.get(), eLbLog, eDBFlushNein, QString(), eTreiberSQLite, true);
        for (bool ok = q.Erste(eKAll, eDBLimitAll, QString()); ok; ok = q.Naechste(false, true)) {
            const TLogbuchQn& rec = q.aktRec();
            const QStringList teile
                = Cp1252::toUnicode(reinterpret_cast<const char*>(rec.lbDaten()), rec.LBLaengeSicher())
                      .split(u';');
            // The stored line lists the values of the named columns in slot order.
            int stelle = 0;
            for (int j = 1; j < k; ++j)
                stelle += !LL.DBBlockFeld(j).s().isEmpty();
            r.push_back(teile.value(stelle));
        }
        return r;
    }

    ProjektTestOrdner ordner;
    std::unique_ptr<TdbProject> projekt;
    QString wahlDatei;
    QString wahlProgramm;
    QString bericht;
    BaseHooks::ScopedSeam<&TLogEinlesenFkt::dateiWahl> dateiWahlSeam { nullptr };
    BaseHooks::ScopedSeam<&TLogEinlesenFkt::assistent> assistentSeam { nullptr };
    BaseHooks::ScopedSeam<&TLogEinlesenAssiCtrl::ModalErsatz> assiModal { nullptr };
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
        TLogEinlesenFkt::assistent() = [](TLogEinlesenFkt& e) {
            e.Trennz = ';';
            e.einlDBBlock.DBBlockFeld(1).sets(QStringLiteral("Call"));
            e.einlDBBlock.DBBlockFeld(2).sets(QStringLiteral("Name"));
            return enumDateiTyp::Getrennt;
        };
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
        TLogEinlesenFkt::assistent() = [&f](TLogEinlesenFkt& e) {
            e.Trennz = ';';
            const QStringList namen = QString::fromLatin1(f.textSpalten).split(u';');
            // Eight wide, as the wizard measures a date column: only then is it taken for one.
            for (int k = 0; k < namen.size(); ++k) {
                e.einlDBBlock.DBBlockFeld(k + 1).sets(namen[k]);
                e.einlDBBlock.DBBlockFeld(k + 1).setZahl(DBFeld::F("anz"), 8);
            }
            return enumDateiTyp::Getrennt;
        };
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
