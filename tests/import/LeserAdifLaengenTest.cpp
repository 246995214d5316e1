// Lengths the file contradicts and records a later empty tag emptied, through the import's own
// path into a test database: what is stored, and what the summary says of it.
#include "base/BaseHooks.h"
#include "import/AdifTestQsos.h"
#include "import/LeserTestUmgebung.h"
#include "import/TLogEinlesenAssiCtrl.h"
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

#include <gtest/gtest.h>

#include <QFile>

namespace {

class LeserAdifLaengen : public LeserTestUmgebung
{
protected:
    LeserAdifLaengen()
        : LeserTestUmgebung(QStringLiteral("Laengenlog"))
    { }

    bool importiere(const QByteArray& inhalt)
    {
        const QString pfad = schreibeDatei(QStringLiteral("laengen.adi"), inhalt);
        ordner.dienst.shown.clear();
        return LeserTestUmgebung::importiere(pfad, QStringLiteral("ADIF"));
    }

    // The stored text of the column of that name in every record, line ends as "|".
    std::vector<QString> spalte(const QString& name)
    {
        std::vector<QString> r = LeserTestUmgebung::spalte(name);
        for (QString& w : r)
            w.replace(QStringLiteral("\r\n"), QStringLiteral("|")).replace(u'\n', u'|');
        return r;
    }

    QString ueberschrift() const
    {
        return ordner.dienst.shown.empty() ? QString() : ordner.dienst.shown.back().ueberschrift;
    }

    BaseHooks::ScopedSeam<&TLogImportFeldzuordnungKomplettCtrl::ModalErsatz> zuordnungModal { nullptr };
};

} // namespace

// The public test QSOs' case: a file whose line ends were changed after it was written stores
// every field of every record, and the summary counts the lengths it read as the file shows them
// and names the first ones. Text between fields that belongs to no field is counted and named.
TEST_F(LeserAdifLaengen, GewandelteZeilenendenVerlierenKeinFeld)
{
    const std::vector<QString> daten = { "20240101", "20240102", "20240103", "", "", "20240104" };
    const QString berichtigt
        = QStringLiteral("Längenangabe berichtigt, Wert bis zum nächsten Feld gelesen: ");
    struct Fall
    {
        const char* name;
        QByteArray inhalt;
        const char* zeile1;
        const char* zeile; // what the report's line of lengths holds; empty: no such line
        const char* ueberschrift;
    };
    const Fall faelle[] = {
        { "as written", AdifTestQsos::datei("\r\n"), "6 Sätze gespeichert, 0 übersprungen, 0 gekürzt.", "",
            "Logbuch eingelesen" },
        { "written with CR LF, now LF", AdifTestQsos::datei("\r\n").replace("\r\n", "\n"),
            "6 Sätze gespeichert, 0 übersprungen, 0 gekürzt. 5 Längenangaben berichtigt.",
            "Satz 1 (Zeile 4): Länge von <ADDRESS:27> zählt die Zeilenenden als CR LF, die Datei hat nur "
            "LF; Satz 2 (Zeile 8): Länge von <NOTES:18>",
            "Längenangaben berichtigt" },
        { "written with LF, now CR LF", AdifTestQsos::datei("\n").replace("\n", "\r\n"),
            "6 Sätze gespeichert, 0 übersprungen, 0 gekürzt. 6 Längenangaben berichtigt.",
            "Satz 5 (Zeile 33): Länge von <COMMENT:13> zählt die Zeilenenden als LF, die Datei hat CR LF "
            "und 1 weitere",
            "Längenangaben berichtigt" },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ASSERT_TRUE(importiere(f.inhalt)) << bericht.toStdString();
        EXPECT_EQ(calls(), (std::vector<QString> { "YV9AAC", "TZ1FQC", "9G9FRW", "DL1A", "DL2B", "DL3C" }));
        EXPECT_EQ(spalte(QStringLiteral("QSO_DATE")), daten);
        EXPECT_EQ(spalte(QStringLiteral("MY_AMP")), (std::vector<QString> { "", "", "1000", "", "", "" }));
        EXPECT_EQ(spalte(QStringLiteral("QTH")), (std::vector<QString> { "", "", "", "X", "", "" }));
        EXPECT_EQ(spalte(QStringLiteral("NOTES")),
            (std::vector<QString> { "", "multi|line|notes", "", "1|2|3|4|5|6|7|8|9", "Line1|Line2",
                "His power was > 10 Watts & < 100 Watts." }));
        EXPECT_EQ(bericht.section(u'\n', 0, 0), QString::fromUtf8(f.zeile1));
        EXPECT_EQ(bericht.contains(u'\n' + berichtigt), *f.zeile != 0) << bericht.toStdString();
        EXPECT_TRUE(bericht.contains(QString::fromUtf8(f.zeile))) << bericht.toStdString();
        EXPECT_EQ(ueberschrift(), QString::fromUtf8(f.ueberschrift));
    }
    // What stays between fields is said, with where it stood.
    ASSERT_TRUE(importiere("<EOH>\n<CALL:4>DL1A hallo <QSO_DATE:8>20240101 <EOR>\n"
                           "<CALL:4>DL2B <QSO_DATE:8>20240102 <QTH:x>Bonn<EOR>\n"));
    EXPECT_EQ(calls(), (std::vector<QString> { "DL1A", "DL2B" }));
    EXPECT_EQ(bericht.section(u'\n', 0, 0),
        QStringLiteral(
            "2 Sätze gespeichert, 0 übersprungen, 0 gekürzt. 2 Texte zwischen Feldern übergangen."));
    EXPECT_TRUE(bericht.contains(QStringLiteral(
        "\nText zwischen Feldern übergangen: Satz 1 (Zeile 2): \"hallo\", Satz 2 (Zeile 3): \"Bonn\"")))
        << bericht.toStdString();
    EXPECT_EQ(ueberschrift(), QStringLiteral("Nicht alle Felder übernommen"));
    // Also in a fragment after the last record, which is no record without it.
    ASSERT_TRUE(importiere("<CALL:4>DL1A <QSO_DATE:8>20240101 <EOR>\n<APP_X:0>Rest des Logs\n"));
    EXPECT_EQ(calls(), (std::vector<QString> { "DL1A" }));
    EXPECT_TRUE(
        bericht.startsWith(QStringLiteral("1 Satz gespeichert, 1 übersprungen, 0 gekürzt. 1 Text zwischen "
                                          "Feldern übergangen.")))
        << bericht.toStdString();
    EXPECT_TRUE(bericht.contains(QStringLiteral("Satz 2 (Zeile 2): \"Rest des Logs\"")))
        << bericht.toStdString();
}

// A record whose values a later empty tag of the same field all took back holds nothing: it is
// skipped and counted as a record without values is, the records beside it are stored. A file of
// nothing else is no logbook: the old one stays.
TEST_F(LeserAdifLaengen, VonLeerenTagsGeleerterSatzUebersprungen)
{
    ASSERT_TRUE(
        importiere("<CALL:4>DL9A <QSO_DATE:8>20240101 <EOR>\n<CALL:4>DL9B <QSO_DATE:8>20240102 <EOR>\n"));
    const std::vector<QString> alt = calls();
    ASSERT_EQ(alt.size(), 2u);
    ASSERT_TRUE(importiere("<EOH>\n<CALL:4>DL1A <QSO_DATE:8>20240101 <EOR>\n<CALL:4>DL2B<CALL:0><EOR>\n"
                           "<CALL:4>DL3C <QSO_DATE:8>20240103 <QTH:4>Bonn <QSO_DATE:0><CALL:0> <QTH:0><EOR>\n"
                           "<CALL:4>DL4D <QSO_DATE:8>20240104 <CALL:0><EOR>\n"))
        << bericht.toStdString();
    EXPECT_EQ(calls(), (std::vector<QString> { "DL1A", "" }));
    EXPECT_EQ(spalte(QStringLiteral("QSO_DATE")), (std::vector<QString> { "20240101", "20240104" }));
    EXPECT_TRUE(bericht.startsWith(QStringLiteral("2 Sätze gespeichert, 2 übersprungen, 0 gekürzt.")))
        << bericht.toStdString();
    for (const char* z : { "übersprungen 2: Satz ab Zeile 3 ohne Werte: jeder Wert durch ein späteres leeres "
                           "Feld desselben Namens gelöscht",
             "übersprungen 3: Satz ab Zeile 4 ohne Werte: jeder Wert durch ein späteres leeres Feld "
             "desselben Namens gelöscht" })
        EXPECT_TRUE(bericht.split(u'\n').contains(QString::fromUtf8(z))) << bericht.toStdString();
    EXPECT_EQ(ueberschrift(), QStringLiteral("Nicht alle Sätze übernommen"));

    ASSERT_TRUE(
        importiere("<CALL:4>DL9A <QSO_DATE:8>20240101 <EOR>\n<CALL:4>DL9B <QSO_DATE:8>20240102 <EOR>\n"));
    EXPECT_FALSE(importiere("<CALL:4>DL1A<CALL:0><EOR>\n<CALL:4>DL2B <CALL:0> <EOR>\n"));
    EXPECT_EQ(ueberschrift(), QStringLiteral("Kein Logbuch"));
    EXPECT_EQ(calls(), alt);
    EXPECT_EQ(projekt->getLLP()->LogbuchAnzahl(), 2);
}
