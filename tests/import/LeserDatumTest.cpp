// Date columns taken by their values and column names the import keeps apart, each through the
// import's own path into a stored project and, where the program reads it again, a restart: the
// QSO list's date, the date key the list's year search walks, the columns the writer adds itself,
// and the report of characters replaced in what was stored.
#include "base/BaseHooks.h"
#include "db/TDBFkt.h"
#include "db/TSQLiteDriverListe.h"
#include "import/DatumsSpalten.h"
#include "import/DbaseDatei.h"
#include "import/LayoutNummern.h"
#include "import/LeserTestUmgebung.h"
#include "import/TLogEinlesenAssiCtrl.h"
#include "import/TLogEinlesenAssiForm.h"
#include "import/TLogEinlesenFkt.h"
#include "import/TLogImportFeldzuordnungKomplettCtrl.h"
#include "logbook/GlobCNr.h"
#include "logbook/ProjektTestOrdner.h"
#include "logbook/TToDatProject.h"
#include "logbook/TToDatQSO.h"
#include "logbook/TToProjecte.h"
#include "logbook/TdbProject.h"
#include "logbook/TdbQSO.h"
#include "logbook/enumSchluessel.h"
#include "platform/Cp1252.h"
#include "ui/MeldungWinRecs.h"
#include "ui/TpzBitBtn.h"
#include "ui/TpzEdit.h"

#include <functional>
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <cstring>
#include <random>

namespace {

class LeserDatum : public LeserTestUmgebung
{
protected:
    LeserDatum()
        : LeserTestUmgebung(QStringLiteral("Datumslog"), true)
    {
        EXPECT_TRUE(projekt->Add());
        nr = projekt->autore();
    }

    // The program ends and starts again: nothing held in memory survives, the databases are
    // opened anew and the project with its log as at a start.
    TdbProject* neustart() { return neustartMit(nr); }

    // The calls in the order of the date key, as the QSO list's year search walks the log; empty
    // when the log has no date key.
    std::vector<QString> nachDatum()
    {
        std::vector<QString> r;
        TdbQSO q(aktuell(), eLbLog, eDBFlushNein, QString(), eTreiberSQLite, true);
        if (q.Schluessel2key(eKDatum) == 0)
            return r;
        for (bool ok = q.Erste(eKDatum, eDBLimitAll, QStringLiteral("(QSO_DATE>'0')")); ok;
             ok = q.Naechste(false, true))
            r.push_back(q.LbGet(GlobCNr::Call) + u' ' + q.LbGet(GlobCNr::Datum));
        return r;
    }

    int32_t nr = 0;
    // An unnamed dBASE file opens the manual mapping: taken as offered.
    BaseHooks::ScopedSeam<&TLogImportFeldzuordnungKomplettCtrl::ModalErsatz> zuordnungModal {
        [](TLogImportFeldzuordnungKomplettForm&) { return int(mrOk); }
    };
};

enum class Art { Adif, Getrennt, Fest, Dbase };

// The wizard's answer for a file of two columns: separated by ";" under a line of names, or of
// fixed widths.
std::function<enumDateiTyp(TLogEinlesenFkt&)> zweiSpalten(
    Art art, QString a, int breiteA, QString b, int breiteB)
{
    return [=](TLogEinlesenFkt& e) {
        e.einlDBBlock.DBBlockFeld(1).sets(a);
        e.einlDBBlock.DBBlockFeld(2).sets(b);
        if (art == Art::Fest) {
            e.einlDBBlock.DBBlockFeld(1).setZahl(DBFeld::F("anz"), breiteA);
            e.einlDBBlock.DBBlockFeld(2).setZahl(DBFeld::F("anz"), breiteB);
            return enumDateiTyp::Fest;
        }
        e.Trennz = ';';
        e.ErsteZeile = 2;
        return enumDateiTyp::Getrennt;
    };
}

// The form of a date value, for the cases that mix them.
QString artVonWert(const char* wert)
{
    const auto a = DatumsSpalten::artVon(wert);
    return a ? QString(a->typ) + a->format : QString();
}

const char* artName(Art a)
{
    switch (a) {
    case Art::Adif:
        return "ADIF";
    case Art::Getrennt:
        return "delimited text";
    case Art::Fest:
        return "fixed-width text";
    case Art::Dbase:
        return "dBASE";
    }
    return "";
}

} // namespace

// A date field the mapping knows is read as the QSO's date by its values, 8 or 10 characters,
// whatever the length of its name and on every kind of file the mapping runs on: the list shows
// it as a date after a restart, and the date key the search looks for under "QSO_DATE" holds
// every QSO.
TEST_F(LeserDatum, DatumsfeldNachSeinenWertenInJederArt)
{
    struct Werte
    {
        const char* erster;
        const char* zweiter;
    };
    // Of one form, and (text and dBASE) both forms in one column: every row has its date.
    const Werte werte[] = { { "20240103", "20240215" }, { "2024-01-03", "2024-02-15" },
        { "03.01.2024", "15.02.2024" }, { "03.01.2024", "20240215" }, { "20240103", "15.02.2024" },
        { "2024-01-03", "15.02.2024" }, { "03/01/2024", "2024/02/15" } };
    for (const Art art : { Art::Adif, Art::Getrennt, Art::Fest, Art::Dbase })
        for (const char* name : { "QSL_DATUM", "QSLDATUM", "DATE", "DATUM" })
            for (const Werte& w : werte) {
                if (art == Art::Adif && artVonWert(w.erster) != artVonWert(w.zweiter))
                    continue;
                SCOPED_TRACE(std::string(artName(art)) + " " + name + " " + w.erster + " " + w.zweiter);
                ordner.dienst.shown.clear();
                const QByteArray n(name);
                // Ten wide in the fixed-width file and the dBASE file, whatever the values.
                QByteArray inhalt;
                QString datei;
                QString programm;
                switch (art) {
                case Art::Adif: {
                    const auto tag = [&](const char* wert) {
                        return "<" + n + ":" + QByteArray::number(qstrlen(wert)) + ">" + wert;
                    };
                    inhalt
                        = "<CALL:4>DL1A" + tag(w.erster) + "<EOR>\n<CALL:4>DL2B" + tag(w.zweiter) + "<EOR>\n";
                    datei = QStringLiteral("d.adi");
                    programm = QStringLiteral("ADIF");
                    break;
                }
                case Art::Getrennt:
                    inhalt = "Call;" + n + "\nDL1A;" + w.erster + "\nDL2B;" + w.zweiter + "\n";
                    datei = QStringLiteral("d.txt");
                    break;
                case Art::Fest:
                    inhalt = QByteArray("DL1A    ") + QByteArray(w.erster).leftJustified(10) + "\n"
                        + QByteArray("DL2B    ") + QByteArray(w.zweiter).leftJustified(10) + "\n";
                    datei = QStringLiteral("f.txt");
                    break;
                case Art::Dbase:
                    inhalt = dbaseDatei(
                        { { "CALL", 8 }, { n, 10 } }, { { "DL1A", w.erster }, { "DL2B", w.zweiter } });
                    datei = QStringLiteral("d.dbf");
                    break;
                }
                // The wizard as a user leaves it: names from the first line (delimited) or typed
                // (fixed width), no date format chosen.
                BaseHooks::ScopedSeam<&TLogEinlesenFkt::assistent> mitAssistent([&](TLogEinlesenFkt& e) {
                    e.einlDBBlock.DBBlockFeld(1).sets(QStringLiteral("Call"));
                    e.einlDBBlock.DBBlockFeld(2).sets(QString::fromLatin1(name));
                    if (art == Art::Fest) {
                        e.einlDBBlock.DBBlockFeld(1).setZahl(DBFeld::F("anz"), 8);
                        e.einlDBBlock.DBBlockFeld(2).setZahl(DBFeld::F("anz"), 10);
                        return enumDateiTyp::Fest;
                    }
                    e.Trennz = ';';
                    e.ErsteZeile = 2;
                    return enumDateiTyp::Getrennt;
                });
                ASSERT_TRUE(importiere(schreibeDatei(datei, inhalt), programm)) << bericht.toStdString();
                TdbProject* p = neustart();
                ASSERT_NE(p, nullptr);
                const TLLogbuch& LL = *p->getLLP();
                const int k = LayoutNummern::get(LL, "DatumNr");
                ASSERT_GE(k, 1);
                EXPECT_EQ(LL.DBBlockFeld(k).s(), QStringLiteral("QSO_DATE"));
                EXPECT_EQ(feld(GlobCNr::Call), (std::vector<QString> { "DL1A", "DL2B" }));
                EXPECT_EQ(feld(GlobCNr::Datum), (std::vector<QString> { "03.01.2024", "15.02.2024" }));
                EXPECT_EQ(nachDatum(), (std::vector<QString> { "DL1A 03.01.2024", "DL2B 15.02.2024" }));
                for (const auto& m : ordner.dienst.shown)
                    EXPECT_NE(m.kind, QStringLiteral("Fehler")) << m.text.toStdString();
                projekt = std::make_unique<TdbProject>(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
                ASSERT_TRUE(projekt->FindeNr(nr));
            }
}

// A date column of both forms and a value that is no date: every row with a date has it, and the
// rows whose date was not understood are named in the summary, on every kind of text and dBASE.
TEST_F(LeserDatum, GemischteDatumsformenGebenJederZeileIhrDatum)
{
    const std::vector<std::pair<const char*, const char*>> zeilen = { { "DL1A", "15.03.2021" },
        { "DL2B", "20210316" }, { "DL3C", "gestern" }, { "DL4D", "2021-03-17" }, { "DL5E", "18.03.2021" } };
    for (const Art art : { Art::Getrennt, Art::Fest, Art::Dbase }) {
        SCOPED_TRACE(artName(art));
        ordner.dienst.shown.clear();
        QByteArray inhalt = art == Art::Getrennt ? "CALL;DATUM\n" : "";
        std::vector<QByteArrayList> saetze;
        for (const auto& [call, datum] : zeilen) {
            if (art == Art::Getrennt)
                inhalt += QByteArray(call) + ";" + datum + "\n";
            else if (art == Art::Fest)
                inhalt += QByteArray(call).leftJustified(8) + QByteArray(datum).leftJustified(10) + "\n";
            saetze.push_back({ call, datum });
        }
        if (art == Art::Dbase)
            inhalt = dbaseDatei({ { "CALL", 8 }, { "DATUM", 10 } }, saetze);
        BaseHooks::ScopedSeam<&TLogEinlesenFkt::assistent> mitAssistent(
            zweiSpalten(art, QStringLiteral("CALL"), 8, QStringLiteral("DATUM"), 10));
        const QString datei = art == Art::Dbase ? QStringLiteral("m.dbf") : QStringLiteral("m.txt");
        ASSERT_TRUE(importiere(schreibeDatei(datei, inhalt), QString())) << bericht.toStdString();
        // A text line by its number in the file, a dBASE row as the record it is.
        const QString wo = art == Art::Getrennt ? QStringLiteral("Zeile 4")
            : art == Art::Fest                  ? QStringLiteral("Zeile 3")
                                                : QStringLiteral("Satz 3");
        EXPECT_TRUE(bericht.contains(
            QStringLiteral("Datum nicht verstanden, ohne Datum gespeichert: %1 \"gestern\"").arg(wo)))
            << bericht.toStdString();
        TdbProject* p = neustart();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(feld(GlobCNr::Call), (std::vector<QString> { "DL1A", "DL2B", "DL3C", "DL4D", "DL5E" }));
        // The row without a date shows the empty date.
        EXPECT_EQ(feld(GlobCNr::Datum),
            (std::vector<QString> { "15.03.2021", "16.03.2021", ".  .", "17.03.2021", "18.03.2021" }));
        projekt = std::make_unique<TdbProject>(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
        ASSERT_TRUE(projekt->FindeNr(nr));
    }
}

// A file read again (the logbook's "update") finds the date field in the column it got by its
// values: no second column, and the new record's date read as the others.
TEST_F(LeserDatum, WiederlesenFindetDieDatumsspalte)
{
    for (const char* name : { "DATE", "QSL_DATUM" }) {
        SCOPED_TRACE(name);
        const QByteArray n(name);
        const QString pfad
            = schreibeDatei(QStringLiteral("w.adi"), "<CALL:4>DL1A<" + n + ":8>20240103<EOR>\n");
        ASSERT_TRUE(importiere(pfad, QStringLiteral("ADIF"))) << bericht.toStdString();
        const QByteArray vorher(
            reinterpret_cast<const char*>(projekt->getLLP()->DBBlock), sizeof(projekt->getLLP()->DBBlock));
        schreibeDatei(QStringLiteral("w.adi"),
            "<CALL:4>DL1A<" + n + ":8>20240103<EOR>\n<CALL:4>DL2B<" + n + ":8>20240215<EOR>\n");
        ASSERT_TRUE(importiere(QString(), QString(), 0)) << bericht.toStdString();
        const TLLogbuch& LL = *projekt->getLLP();
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(LL.DBBlock), sizeof(LL.DBBlock)), vorher);
        EXPECT_EQ(LL.DBBlockFeld(LayoutNummern::get(LL, "DatumNr")).s(), QStringLiteral("QSO_DATE"));
        EXPECT_EQ(feld(GlobCNr::Datum), (std::vector<QString> { "03.01.2024", "15.02.2024" }));
    }
}

// A field the file wrote as a column name keeps its column whatever other spelling of it stands
// before or after it: "QSO_DATE" is the QSO's date beside "QSO-DATE", "MY_FIELD" keeps its values
// beside "MY.FIELD", and the other spelling gets a column of its own.
TEST_F(LeserDatum, GeschriebeneSpaltenformBehaeltIhrenNamen)
{
    struct Fall
    {
        QByteArray satz;
        const char* feld; // the column written so
        const char* wert; // its value
        const char* anderer; // the other spelling's value, in a column of its own
    };
    const Fall faelle[] = {
        { "<CALL:4>DL1A<QSO-DATE:8>19990101<QSO_DATE:8>20240102<EOR>\n", "QSO_DATE", "20240102", "19990101" },
        { "<CALL:4>DL1A<QSO_DATE:8>20240102<QSO-DATE:8>19990101<EOR>\n", "QSO_DATE", "20240102", "19990101" },
        { "<CALL:4>DL1A<QSO.DATE:8>19990101<QSO_DATE:8>20240102<EOR>\n", "QSO_DATE", "20240102", "19990101" },
        { "<CALL:4>DL1A<MY.FIELD:1>a<MY_FIELD:1>b<EOR>\n", "MY_FIELD", "b", "a" },
        { "<CALL:4>DL1A<MY_FIELD:1>b<MY.FIELD:1>a<EOR>\n", "MY_FIELD", "b", "a" },
        { "<CALL:4>DL1A<MY-FIELD:1>a<MY_FIELD:1>b<EOR>\n", "MY_FIELD", "b", "a" },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.satz.toStdString());
        ASSERT_TRUE(importiere(schreibeDatei(QStringLiteral("n.adi"), f.satz), QStringLiteral("ADIF")))
            << bericht.toStdString();
        const TLLogbuch& LL = *projekt->getLLP();
        // The stored line lists the values of the named columns in slot order.
        QStringList namen;
        for (int k = 1; k <= 52 && !LL.DBBlockFeld(k).s().isEmpty(); ++k)
            namen << LL.DBBlockFeld(k).s();
        TdbQSO q(projekt.get(), eLbLog, eDBFlushNein, QString(), eTreiberSQLite, true);
        ASSERT_TRUE(q.Erste(eKAll, eDBLimitAll, QString()));
        const QStringList werte = Cp1252::toUnicode(
            reinterpret_cast<const char*>(q.aktRec().lbDaten()), q.aktRec().LBLaengeSicher())
                                      .split(u';');
        const qsizetype i = namen.indexOf(QString::fromLatin1(f.feld));
        ASSERT_GE(i, 0) << namen.join(u',').toStdString();
        EXPECT_EQ(werte.value(i), QString::fromLatin1(f.wert)) << namen.join(u',').toStdString();
        EXPECT_TRUE(werte.contains(QString::fromLatin1(f.anderer))) << werte.join(u';').toStdString();
        if (QByteArrayView(f.feld) == "QSO_DATE") {
            EXPECT_EQ(LayoutNummern::get(LL, "DatumNr"), int(i) + 1);
            EXPECT_EQ(q.LbGet(GlobCNr::Datum), QStringLiteral("02.01.2024"));
        }
    }
}

// A text or dBASE file whose heading is the prefix locator's column in any case is read: its
// column is that column, the writer adds no second one of the same name, and the file's values
// stay, also after a restart.
TEST_F(LeserDatum, LocPrefDerDateiIstDieSpalteDesPraefixLocators)
{
    for (const char* name : { "LocPref", "locpref", "LOCPREF" })
        for (const bool text : { true, false }) {
            SCOPED_TRACE(std::string(name) + (text ? " text" : " dBASE"));
            ordner.dienst.shown.clear();
            const QByteArray n(name);
            BaseHooks::ScopedSeam<&TLogEinlesenFkt::assistent> mitAssistent([&](TLogEinlesenFkt& e) {
                e.Trennz = ';';
                e.ErsteZeile = 2;
                const char* namen[] = { "Call", "Loc", name };
                for (int k = 1; k <= 3; ++k)
                    e.einlDBBlock.DBBlockFeld(k).sets(QString::fromLatin1(namen[k - 1]));
                return enumDateiTyp::Getrennt;
            });
            const QByteArray inhalt = text ? "Call;Loc;" + n + "\nDL1A;JO31AA;JO51AA\nG4AB;;IO92LM\n"
                                           : dbaseDatei({ { "CALL", 8 }, { "LOC", 6 }, { n, 6 } },
                                               { { "DL1A", "JO31AA", "JO51AA" }, { "G4AB", "", "IO92LM" } });
            ASSERT_TRUE(importiere(
                schreibeDatei(text ? QStringLiteral("l.txt") : QStringLiteral("l.dbf"), inhalt), QString()))
                << bericht.toStdString();
            for (const auto& m : ordner.dienst.shown)
                EXPECT_NE(m.ueberschrift, QStringLiteral("Spaltennamen doppelt")) << m.text.toStdString();
            neustart();
            const TLLogbuch& LL = *aktuell()->getLLP();
            int locPref = 0;
            for (int k = 1; k <= 52; ++k)
                if (LL.DBBlockFeld(k).s().compare(QLatin1String("LOCPREF"), Qt::CaseInsensitive) == 0) {
                    EXPECT_EQ(locPref, 0) << "a second column " << LL.DBBlockFeld(k).s().toStdString();
                    locPref = k;
                }
            EXPECT_EQ(locPref, 3);
            EXPECT_EQ(feld(GlobCNr::Call), (std::vector<QString> { "DL1A", "G4AB" }));
            EXPECT_EQ(feld(GlobCNr::Locator), (std::vector<QString> { "JO31AA", "" }));
            EXPECT_EQ(feld(GlobCNr::LocPref), (std::vector<QString> { "JO51AA", "IO92LM" }));
            projekt = std::make_unique<TdbProject>(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
            ASSERT_TRUE(projekt->FindeNr(nr));
        }
}

// The report of replaced characters names only values the log stored: a ";" or a character
// Windows-1252 lacks in a field left out by design, or in a value a later tag of the same field
// replaced, costs the log nothing and is not named.
TEST_F(LeserDatum, ErsetzteZeichenNurAusGespeichertenWerten)
{
    struct Fall
    {
        const char* name;
        QByteArray satz;
        const char* genannt; // empty: nothing named
    };
    const Fall faelle[] = {
        { "left out", "<CALL:4>DL1A<MY_CITY:3>x;y<EOR>\n", "" },
        { "stored", "<CALL:4>DL1A<NAME:7>Bob;Ann<EOR>\n", "Bob;Ann" },
        { "left out before stored", "<CALL:4>DL1A<MY_CITY:3>x;y<NAME:7>Bob;Ann<EOR>\n", "Bob;Ann" },
        { "replaced by a later tag", "<CALL:4>DL1A<NAME:3>a;b<NAME:3>Udo<EOR>\n", "" },
        { "UTF-8, left out", "<CALL:4>DL1A<MY_NAME:6>\xc5\x81ukasz<EOR>\n", "" },
        { "UTF-8, stored after one left out",
            "<CALL:4>DL1A<MY_NAME:6>\xc5\x81ukasz<NAME:9>Pi\xc5\x82sudski<EOR>\n", "Pi\xc5\x82sudski" },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ASSERT_TRUE(importiere(schreibeDatei(QStringLiteral("e.adi"), f.satz), QStringLiteral("ADIF")))
            << bericht.toStdString();
        const QString genannt = QString::fromUtf8(f.genannt);
        EXPECT_EQ(bericht.contains(QStringLiteral("Zeichen, die nicht gespeichert werden können")),
            !genannt.isEmpty())
            << bericht.toStdString();
        EXPECT_FALSE(bericht.contains(QStringLiteral("x;y"))) << bericht.toStdString();
        EXPECT_FALSE(bericht.contains(QStringLiteral("a;b"))) << bericht.toStdString();
        EXPECT_FALSE(bericht.contains(QStringLiteral("ukasz"))) << bericht.toStdString();
        if (!genannt.isEmpty()) {
            EXPECT_TRUE(bericht.contains(QStringLiteral("Zeichen ersetzt 1: \"%1\"").arg(genannt)))
                << bericht.toStdString();
        }
    }
}

namespace {

// The text wizard as a user leaves it: every page taken as offered ("Import beginnen in Zeile: 0"
// unless ersteZeile says otherwise), a fixed-width file cut at the breaks given, "Namen aus erster
// Zeile nehmen" ticked when namen says so, then "Beenden".
BaseHooks::ScopedSeam<&TLogEinlesenAssiCtrl::ModalErsatz> assistent(
    std::vector<int> brueche, bool namen, int ersteZeile = -1)
{
    return BaseHooks::ScopedSeam<&TLogEinlesenAssiCtrl::ModalErsatz>([=](TpzForm& form) {
        auto& f = static_cast<TLogEinlesenAssiForm&>(form);
        f.show();
        QTest::mouseClick(f.btnweiter, Qt::LeftButton);
        EXPECT_EQ(f.eErsteZeile->text().trimmed(), QStringLiteral("0"));
        if (ersteZeile >= 0)
            f.eErsteZeile->setText(QString::number(ersteZeile));
        if (!brueche.empty())
            f.eFest->click();
        QTest::mouseClick(f.btnweiter, Qt::LeftButton);
        for (const int p : brueche)
            f.eDatei2bMausGedrueckt(p, Qt::LeftButton);
        QTest::mouseClick(f.btnweiter, Qt::LeftButton);
        EXPECT_EQ(f.pages->currentWidget(), f.tab3);
        if (namen)
            f.eErste->click();
        QTest::mouseClick(f.btnBeenden, Qt::LeftButton);
        return f.result();
    });
}

// Four QSOs under the heading CALL;DATUM;DATE;QSL_DATUM;BAND;MODE, in that column order or with
// the QSL date first.
struct KopfDatei
{
    QByteArray getrennt, fest, dbase;
    std::vector<int> brueche; // the fixed-width file's breaks
};

KopfDatei kopfDatei(bool qslZuerst)
{
    struct Q
    {
        const char *call, *datum, *date, *qsl, *band, *mode;
    };
    const Q qsos[] = { { "DL1ABC", "03.01.2024", "2024-01-13", "15.02.2024", "20M", "CW" },
        { "G4XYZ", "04.01.2024", "2024-01-14", "", "20m", "SSB" },
        { "K1AA", "05.01.2024", "2024-01-15", "20.03.2024", "40M", "CW" },
        { "JA1XX", "06.01.2024", "2024-01-16", "", "14", "FT8" } };
    const auto zeile = [&](const QByteArrayList& w) {
        return qslZuerst ? QByteArrayList { w[0], w[3], w[1], w[2], w[4], w[5] } : w;
    };
    const QByteArrayList kopf { "CALL", "DATUM", "DATE", "QSL_DATUM", "BAND", "MODE" };
    KopfDatei d;
    std::vector<std::pair<QByteArray, int>> spalten;
    std::vector<QByteArrayList> saetze;
    const auto fest = [&](const QByteArrayList& w) {
        QByteArray z;
        const QByteArrayList g = zeile(w);
        const QByteArrayList b = zeile({ "8", "10", "10", "10", "5", "4" });
        for (qsizetype i = 0; i < g.size(); ++i)
            z += g[i].leftJustified(b[i].toInt(), ' ', true);
        return z;
    };
    d.getrennt = zeile(kopf).join(';') + "\n";
    d.fest = fest(kopf) + "\n";
    for (const Q& q : qsos) {
        const QByteArrayList w { q.call, q.datum, q.date, q.qsl, q.band, q.mode };
        d.getrennt += zeile(w).join(';') + "\n";
        d.fest += fest(w) + "\n";
        saetze.push_back(zeile(w));
    }
    const QByteArrayList namen = zeile(kopf);
    const QByteArrayList b = zeile({ "8", "10", "10", "10", "5", "4" });
    int bruch = 1;
    for (qsizetype i = 0; i < namen.size(); ++i) {
        spalten.emplace_back(namen[i], b[i].toInt());
        bruch += b[i].toInt();
        if (i + 1 < namen.size())
            d.brueche.push_back(bruch);
    }
    d.dbase = dbaseDatei(spalten, saetze);
    return d;
}

} // namespace

// A text file whose first line gave the column names through "Namen aus erster Zeile nehmen",
// with the wizard's start line 0 as offered, stores that line as no QSO: four QSOs, no "CALL".
// Among DATUM, DATE and QSL_DATUM the date column the values show becomes the QSO date, DATUM
// as the first plain date (the QSL date never, wherever it stands), and every date key finds the
// four QSOs after a restart. The dBASE file of the same columns, which has no such line, alike.
TEST_F(LeserDatum, KopfzeileDerNamenIstKeinSatz)
{
    for (const bool qslZuerst : { false, true })
        for (const Art art : { Art::Getrennt, Art::Fest, Art::Dbase }) {
            SCOPED_TRACE(std::string(artName(art)) + (qslZuerst ? ", QSL_DATUM first" : ""));
            ordner.dienst.shown.clear();
            const KopfDatei d = kopfDatei(qslZuerst);
            const auto wizard = assistent(art == Art::Fest ? d.brueche : std::vector<int> {}, true);
            const QByteArray& inhalt = art == Art::Getrennt ? d.getrennt
                : art == Art::Fest                          ? d.fest
                                                            : d.dbase;
            ASSERT_TRUE(importiere(
                schreibeDatei(art == Art::Dbase ? QStringLiteral("k.dbf") : QStringLiteral("k.txt"), inhalt),
                {}))
                << bericht.toStdString();
            EXPECT_TRUE(bericht.startsWith(QStringLiteral("4 Sätze gespeichert"))) << bericht.toStdString();
            TdbProject* p = neustart();
            ASSERT_NE(p, nullptr);
            const TLLogbuch& LL = *p->getLLP();
            EXPECT_EQ(LL.LogbuchAnzahl(), 4);
            const int k = LayoutNummern::get(LL, "DatumNr");
            ASSERT_GE(k, 1);
            EXPECT_EQ(LL.DBBlockFeld(k).s(), QStringLiteral("QSO_DATE"));
            EXPECT_EQ(k, qslZuerst ? 3 : 2) << "the DATUM column";
            EXPECT_EQ(feld(GlobCNr::Call), (std::vector<QString> { "DL1ABC", "G4XYZ", "K1AA", "JA1XX" }));
            EXPECT_EQ(feld(GlobCNr::Datum),
                (std::vector<QString> { "03.01.2024", "04.01.2024", "05.01.2024", "06.01.2024" }));
            EXPECT_EQ(nachDatum(),
                (std::vector<QString> {
                    "DL1ABC 03.01.2024", "G4XYZ 04.01.2024", "K1AA 05.01.2024", "JA1XX 06.01.2024" }));
            // The band column is the band's, as the ADIF reader maps BAND.
            EXPECT_EQ(LL.DBBlockFeld(LayoutNummern::get(LL, "BandNr")).s().trimmed(), QStringLiteral("BAND"));
            EXPECT_EQ(feld(GlobCNr::Band), (std::vector<QString> { "20M", "20m", "40M", "14" }));
            for (const auto& m : ordner.dienst.shown)
                EXPECT_NE(m.kind, QStringLiteral("Fehler")) << m.text.toStdString();
            projekt = std::make_unique<TdbProject>(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
            ASSERT_TRUE(projekt->FindeNr(nr));
        }
}

// Right files stay as they were: a file without a heading whose columns the user named keeps its
// first line as a QSO, and a heading skipped by the start line is skipped once, whatever start
// line is given; over generated files (fixed seed) of either kind, with and without a heading.
TEST_F(LeserDatum, ErsteZeileOhneKopfBleibtEinSatz)
{
    std::mt19937 zufall(117);
    for (int fall = 0; fall < 24; ++fall) {
        const bool mitKopf = fall % 2 == 0;
        const bool getrennt = fall % 4 < 2;
        const int ersteZeile = int(zufall() % 3); // 0, 1 or 2 as the user typed it
        const int anzahl = 1 + int(zufall() % 6);
        SCOPED_TRACE("case " + std::to_string(fall) + (mitKopf ? ", heading" : ", no heading")
            + (getrennt ? ", delimited" : ", fixed width") + ", start line " + std::to_string(ersteZeile));
        QByteArray inhalt;
        if (mitKopf)
            inhalt = getrennt ? "CALL;DATUM\n" : "CALL    DATUM     \n";
        std::vector<QString> erwartet;
        for (int i = 0; i < anzahl; ++i) {
            const QByteArray c
                = "DL" + QByteArray::number(int(zufall() % 10)) + "A" + QByteArray(1, char('A' + i));
            const QByteArray datum = QByteArray::number(10 + int(zufall() % 18)) + ".0"
                + QByteArray::number(1 + int(zufall() % 9)) + ".2024";
            inhalt += getrennt ? c + ";" + datum + "\n" : c.leftJustified(8) + datum + "\n";
            erwartet.push_back(QString::fromLatin1(c));
        }
        // Without a heading the user names the columns; a heading gives them. A start line of 2
        // skips the first data line of a file without a heading, as the user asked.
        if (!mitKopf && ersteZeile == 2)
            erwartet.erase(erwartet.begin());
        BaseHooks::ScopedSeam<&TLogEinlesenFkt::assistent> mitAssistent([&](TLogEinlesenFkt& e) {
            e.einlDBBlock.DBBlockFeld(1).sets(QStringLiteral("CALL"));
            e.einlDBBlock.DBBlockFeld(2).sets(QStringLiteral("DATUM"));
            e.ErsteZeile = ersteZeile;
            if (!getrennt) {
                e.einlDBBlock.DBBlockFeld(1).setZahl(DBFeld::F("anz"), 8);
                e.einlDBBlock.DBBlockFeld(2).setZahl(DBFeld::F("anz"), 10);
                return enumDateiTyp::Fest;
            }
            e.Trennz = ';';
            return enumDateiTyp::Getrennt;
        });
        if (erwartet.empty()) {
            EXPECT_FALSE(importiere(schreibeDatei(QStringLiteral("g.txt"), inhalt), {}));
            continue;
        }
        ASSERT_TRUE(importiere(schreibeDatei(QStringLiteral("g.txt"), inhalt), {})) << bericht.toStdString();
        EXPECT_EQ(feld(GlobCNr::Call), erwartet);
        EXPECT_EQ(projekt->getLLP()->LogbuchAnzahl(), int(erwartet.size()));
        // Read again as the logbook's update, the same QSOs.
        ASSERT_TRUE(importiere(QString(), QString(), 0)) << bericht.toStdString();
        EXPECT_EQ(feld(GlobCNr::Call), erwartet);
    }
}

// A BAND column of a text or dBASE file is the QSOs' band, as the ADIF reader maps BAND: the
// values as the file holds them ("20M", "20m", "2m"), their band for the band key, the same
// through every reader and after a restart.
TEST_F(LeserDatum, BandSpalteIstDasBand)
{
    const std::vector<QString> baender { "20M", "20m", "2m", "40M" };
    const std::vector<QString> codes { "e", "e", "k", "c" };
    for (const Art art : { Art::Adif, Art::Getrennt, Art::Fest, Art::Dbase }) {
        SCOPED_TRACE(artName(art));
        QByteArray inhalt;
        std::vector<QByteArrayList> saetze;
        for (size_t i = 0; i < baender.size(); ++i) {
            const QByteArray c = "DL" + QByteArray::number(int(i)) + "AB";
            const QByteArray b = baender[i].toLatin1();
            switch (art) {
            case Art::Adif:
                inhalt += "<CALL:5>" + c + "<BAND:" + QByteArray::number(b.size()) + ">" + b + "<EOR>\n";
                break;
            case Art::Getrennt:
                inhalt += (i == 0 ? QByteArray("Call;Band\n") : QByteArray()) + c + ";" + b + "\n";
                break;
            case Art::Fest:
                inhalt += c.leftJustified(8) + b.leftJustified(4) + "\n";
                break;
            case Art::Dbase:
                saetze.push_back({ c, b });
                break;
            }
        }
        if (art == Art::Dbase)
            inhalt = dbaseDatei({ { "CALL", 8 }, { "BAND", 4 } }, saetze);
        BaseHooks::ScopedSeam<&TLogEinlesenFkt::assistent> mitAssistent(
            zweiSpalten(art, QStringLiteral("Call"), 8, QStringLiteral("Band"), 4));
        const QString datei = art == Art::Adif ? QStringLiteral("b.adi")
            : art == Art::Dbase                ? QStringLiteral("b.dbf")
                                               : QStringLiteral("b.txt");
        ASSERT_TRUE(
            importiere(schreibeDatei(datei, inhalt), art == Art::Adif ? QStringLiteral("ADIF") : QString()))
            << bericht.toStdString();
        EXPECT_GE(LayoutNummern::get(*projekt->getLLP(), "BandNr"), 1);
        neustart();
        EXPECT_EQ(feld(GlobCNr::Band), baender);
        EXPECT_EQ(feld(GlobCNr::BandCode), codes);
        projekt = std::make_unique<TdbProject>(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
        ASSERT_TRUE(projekt->FindeNr(nr));
    }
}

// An ADIF file without "QSO_DATE" takes its first plain date field as the QSO's date, never the
// QSL card's date, wherever that stands; a file with only a QSL date still has a QSO date.
TEST_F(LeserDatum, AdifQslDatumNurOhneAnderesDatum)
{
    struct Fall
    {
        QByteArrayList namen; // the date fields of each record, in the file's order
        const char* qsoDatum; // the field whose values the date key holds
    };
    const Fall faelle[] = {
        { { "QSL_DATUM", "DATE" }, "DATE" },
        { { "QSLDATUM", "DATUM", "DATE" }, "DATUM" },
        { { "DATE", "QSL_DATUM" }, "DATE" },
        { { "QSL_DATUM" }, "QSL_DATUM" },
        { { "QSL_DATUM", "QSO_DATE", "DATE" }, "QSO_DATE" },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.namen.join(' ').toStdString());
        // Each field gets dates of its own, so the date key tells which one it holds.
        QByteArray inhalt;
        for (int r = 0; r < 2; ++r) {
            inhalt += r == 0 ? "<CALL:4>DL1A" : "<CALL:4>DL2B";
            for (int i = 0; i < f.namen.size(); ++i)
                inhalt += "<" + f.namen[i] + ":8>2024" + QByteArray::number(10 + i) + "0"
                    + QByteArray::number(3 + r);
            inhalt += "<EOR>\n";
        }
        ASSERT_TRUE(importiere(schreibeDatei(QStringLiteral("q.adi"), inhalt), QStringLiteral("ADIF")))
            << bericht.toStdString();
        const int i = int(f.namen.indexOf(QByteArray(f.qsoDatum)));
        ASSERT_GE(i, 0);
        const QString monat = QString::number(10 + i);
        EXPECT_EQ(nachDatum(),
            (std::vector<QString> { QStringLiteral("DL1A 03.%1.2024").arg(monat),
                QStringLiteral("DL2B 04.%1.2024").arg(monat) }));
    }
}

// Every date form the text and dBASE readers take, each with a date of the calendar, one that is
// none and a date with a time of day, in a column of its own beside an empty time column: the
// date is the logbook's, the impossible one is named with its row (a line, a dBASE record) and
// its row kept with the call, and the time goes to the time column.
TEST_F(LeserDatum, JedeDatumsformMitKalenderUndZeit)
{
    struct Form
    {
        const char* name;
        const char* gut;
        const char* keins;
        const char* mitZeit;
    };
    const Form formen[] = {
        { "8 digits", "20210315", "20210231", "20210315 1430" },
        { "year-month-day", "2021-03-15", "2021-13-45", "2021-03-15 14:30" },
        { "year/month/day", "2021/03/15", "2021/02/30", "2021/03/15T14:30:00" },
        { "day.month.year", "15.03.2021", "31.02.2021", "15.03.2021 14:30" },
        { "day.month.year, month 99", "15.03.2021", "99.99.2021", "15.03.2021 14:30" },
        { "day/month/year", "15/03/2021", "03/18/2021", "15/03/2021 14:30" },
    };
    const std::vector<QString> calls { "DL1A", "DL2B", "DL3C" };
    for (const Art art : { Art::Getrennt, Art::Fest, Art::Dbase })
        for (const Form& f : formen) {
            SCOPED_TRACE(std::string(artName(art)) + ", " + f.name);
            ordner.dienst.shown.clear();
            const std::vector<std::pair<const char*, const char*>> zeilen
                = { { "DL1A", f.gut }, { "DL2B", f.keins }, { "DL3C", f.mitZeit } };
            QByteArray inhalt = art == Art::Getrennt ? "CALL;DATUM;ZEIT\n" : "";
            std::vector<QByteArrayList> saetze;
            for (const auto& [call, datum] : zeilen) {
                if (art == Art::Getrennt)
                    inhalt += QByteArray(call) + ";" + datum + ";\n";
                else if (art == Art::Fest)
                    inhalt += QByteArray(call).leftJustified(8) + QByteArray(datum).leftJustified(20)
                        + QByteArray(5, ' ') + "\n";
                saetze.push_back({ call, datum, "" });
            }
            if (art == Art::Dbase)
                inhalt = dbaseDatei({ { "CALL", 8 }, { "DATUM", 20 }, { "ZEIT", 5 } }, saetze);
            BaseHooks::ScopedSeam<&TLogEinlesenFkt::assistent> mitAssistent([art](TLogEinlesenFkt& e) {
                const char* namen[] = { "CALL", "DATUM", "ZEIT" };
                const int breiten[] = { 8, 20, 5 };
                for (int k = 1; k <= 3; ++k) {
                    e.einlDBBlock.DBBlockFeld(k).sets(QString::fromLatin1(namen[k - 1]));
                    if (art == Art::Fest)
                        e.einlDBBlock.DBBlockFeld(k).setZahl(DBFeld::F("anz"), breiten[k - 1]);
                }
                if (art == Art::Fest)
                    return enumDateiTyp::Fest;
                e.Trennz = ';';
                e.ErsteZeile = 2;
                return enumDateiTyp::Getrennt;
            });
            const QString datei = art == Art::Dbase ? QStringLiteral("k.dbf") : QStringLiteral("k.txt");
            ASSERT_TRUE(importiere(schreibeDatei(datei, inhalt), QString())) << bericht.toStdString();
            const QString wo = art == Art::Getrennt ? QStringLiteral("Zeile 3")
                : art == Art::Fest                  ? QStringLiteral("Zeile 2")
                                                    : QStringLiteral("Satz 2");
            EXPECT_TRUE(
                bericht.contains(QStringLiteral("Datum nicht verstanden, ohne Datum gespeichert: %1 \"%2\"")
                                     .arg(wo, QString::fromLatin1(f.keins))))
                << bericht.toStdString();
            EXPECT_FALSE(bericht.contains(QLatin1String(f.gut))) << bericht.toStdString();
            TdbProject* p = neustart();
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(feld(GlobCNr::Call), calls);
            EXPECT_EQ(feld(GlobCNr::Datum), (std::vector<QString> { "15.03.2021", ".  .", "15.03.2021" }));
            const std::vector<QString> zeiten = feld(GlobCNr::UTC);
            ASSERT_EQ(zeiten.size(), 3u);
            EXPECT_TRUE(zeiten[2].startsWith(QLatin1String("14:30"))) << zeiten[2].toStdString();
            EXPECT_FALSE(zeiten[0].startsWith(QLatin1String("14:30"))) << zeiten[0].toStdString();
            projekt = std::make_unique<TdbProject>(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
            ASSERT_TRUE(projekt->FindeNr(nr));
        }
}

// The ADIF reader's date fields: a QSO_DATE of the calendar is the QSO's date; one that is none,
// or cut short by its length, is named with its record and line, and the record kept; a date field
// of another form (DATE "2021-03-15") is named the same where it is no date of the calendar.
TEST_F(LeserDatum, AdifDatumDasKeinesIstWirdGenannt)
{
    struct Fall
    {
        const char* name;
        QByteArray inhalt;
        std::vector<QString> daten;
        const char* genannt; // in the report; empty: nothing named
    };
    const Fall faelle[] = {
        { "calendar dates", "<CALL:4>DL1A<QSO_DATE:8>20240103<EOR>\n<CALL:4>DL2B<QSO_DATE:8>20240229<EOR>\n",
            { "03.01.2024", "29.02.2024" }, "" },
        { "31 February", "<CALL:4>DL1A<QSO_DATE:8>20240103<EOR>\n<CALL:4>DL2B<QSO_DATE:8>20240231<EOR>\n",
            { "03.01.2024", ".  ." }, "Satz 2 (Zeile 2) QSO_DATE \"20240231\"" },
        { "month 13", "<CALL:4>DL1A<QSO_DATE:8>20241301<EOR>\n<CALL:4>DL2B<QSO_DATE:8>20240103<EOR>\n",
            { ".  .", "03.01.2024" }, "Satz 1 (Zeile 1) QSO_DATE \"20241301\"" },
        { "seven digits", "<CALL:4>DL1A<QSO_DATE:7>2024010<EOR>\n<CALL:4>DL2B<QSO_DATE:8>20240104<EOR>\n",
            // The list shows what it cannot read as a date as it stands.
            { "2024010", "04.01.2024" }, "Satz 1 (Zeile 1) QSO_DATE \"2024010\"" },
        // A length one byte short is mended by the length rule: the whole date is stored.
        { "a length one byte short",
            "<CALL:4>DL1A<QSO_DATE:7>20240103<EOR>\n<CALL:4>DL2B<QSO_DATE:8>20240104<EOR>\n",
            { "03.01.2024", "04.01.2024" }, "" },
        { "year first with dashes",
            "<CALL:4>DL1A<DATE:10>2021-03-15<EOR>\n<CALL:4>DL2B<DATE:10>2021-02-30<EOR>\n",
            { "15.03.2021", ".  ." }, "Satz 2 (Zeile 2) DATE \"2021-02-30\"" },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ordner.dienst.shown.clear();
        ASSERT_TRUE(importiere(schreibeDatei(QStringLiteral("a.adi"), f.inhalt), QStringLiteral("ADIF")))
            << bericht.toStdString();
        if (*f.genannt) {
            EXPECT_TRUE(bericht.contains(QStringLiteral("Datum nicht verstanden, ohne Datum gespeichert: ")
                + QString::fromLatin1(f.genannt)))
                << bericht.toStdString();
        } else {
            EXPECT_FALSE(bericht.contains(QLatin1String("Datum nicht verstanden"))) << bericht.toStdString();
        }
        TdbProject* p = neustart();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(feld(GlobCNr::Call), (std::vector<QString> { "DL1A", "DL2B" }));
        EXPECT_EQ(feld(GlobCNr::Datum), f.daten);
        projekt = std::make_unique<TdbProject>(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
        ASSERT_TRUE(projekt->FindeNr(nr));
    }
}
