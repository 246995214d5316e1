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

#include <QRegularExpression>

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
// and names the first ones, with the field after them. One length, miscounted by exactly the next
// tag with its value, lands cleanly after it: that value keeps the tag's text, as a right file's
// would. Text between fields that belongs to no field is counted and named; the heading says only
// what was lost.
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
        bool qth; // the QTH tag read as a field
    };
    const Fall faelle[] = {
        { "as written", AdifTestQsos::datei("\r\n"), "6 Sätze gespeichert, 0 übersprungen, 0 gekürzt.", "",
            "Logbuch eingelesen", true },
        // The value whose converted length lands cleanly past <QTH:1> as well: the file's other
        // values show their line ends converted, and so is this one read.
        { "written with CR LF, now LF", AdifTestQsos::datei("\r\n").replace("\r\n", "\n"),
            "6 Sätze gespeichert, 0 übersprungen, 0 gekürzt. 5 Längenangaben berichtigt.",
            "Satz 1 (Zeile 4): Länge von <ADDRESS:27> zählt die Zeilenenden als CR LF, die Datei hat nur "
            "LF; Wert endet vor <QSO_DATE:8>; Satz 2 (Zeile 8): Länge von <NOTES:18>",
            "Längenangaben berichtigt", true },
        { "written with LF, now CR LF", AdifTestQsos::datei("\n").replace("\n", "\r\n"),
            "6 Sätze gespeichert, 0 übersprungen, 0 gekürzt. 6 Längenangaben berichtigt.",
            "Satz 5 (Zeile 33): Länge von <COMMENT:13> zählt die Zeilenenden als LF, die Datei hat CR LF; "
            "Wert endet vor <NOTES:11> und 1 weitere",
            "Längenangaben berichtigt", true },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ASSERT_TRUE(importiere(f.inhalt)) << bericht.toStdString();
        EXPECT_EQ(calls(), (std::vector<QString> { "YV9AAC", "TZ1FQC", "9G9FRW", "DL1A", "DL2B", "DL3C" }));
        EXPECT_EQ(spalte(QStringLiteral("QSO_DATE")), daten);
        EXPECT_EQ(spalte(QStringLiteral("MY_AMP")), (std::vector<QString> { "", "", "1000", "", "", "" }));
        if (f.qth) {
            EXPECT_EQ(spalte(QStringLiteral("QTH")), (std::vector<QString> { "", "", "", "X", "", "" }));
        }
        EXPECT_EQ(spalte(QStringLiteral("NOTES")),
            (std::vector<QString> { "", "multi|line|notes", "", "1|2|3|4|5|6|7|8|9", "Line1|Line2",
                "His power was > 10 Watts & < 100 Watts." }));
        EXPECT_EQ(bericht.section(u'\n', 0, 0), QString::fromUtf8(f.zeile1));
        EXPECT_EQ(bericht.contains(u'\n' + berichtigt), *f.zeile != 0) << bericht.toStdString();
        EXPECT_TRUE(bericht.contains(QString::fromUtf8(f.zeile))) << bericht.toStdString();
        EXPECT_EQ(ueberschrift(), QString::fromUtf8(f.ueberschrift));
    }
    // Through the real import: a length one byte long and a Windows-1252 file counted in UTF-8
    // bytes keep every field, and the summary says the lengths were mended; a length that lands on
    // a tag inside a later value is read as written, named under a heading of its own.
    struct Benannt
    {
        QByteArray inhalt;
        std::vector<QString> calls;
        const char* zeile;
        const char* ueberschrift;
    };
    const Benannt benannt[] = {
        { "<CALL:4>DL1A<NAME:5>Hans<MODE:2>CW<EOR>\n", { "DL1A" },
            "Satz 1 (Zeile 1): Länge von <NAME:5> reicht in das nächste Feld; Wert endet vor <MODE:2>",
            "Längenangaben berichtigt" },
        { "<NAME:7>M\xfcller<CALL:5>DL1AA<EOR>\n<NAME:7>M\xfcller<CALL:5>DL2BB<EOR>\n", { "DL1AA", "DL2BB" },
            "Länge von <NAME:7> zählt UTF-8-Bytes, die Datei ist Windows-1252; Wert endet vor <CALL:5>",
            "Längenangaben berichtigt" },
        { "<CALL:4>DL1A<NAME:23>Hans<NOTES:20>Band war <BAND:3>40m<EOR>\n", { "DL1A" },
            "\nLängenangabe nicht eindeutig, ein Feld kann im Wert stehen: Satz 1 (Zeile 1): Länge von "
            "<NAME:23> endet sauber vor <BAND:3>, schließt aber <NOTES:20> ein; Wert wie angegeben gelesen",
            "Längenangaben nicht eindeutig" },
    };
    for (const Benannt& b : benannt) {
        SCOPED_TRACE(b.inhalt.toStdString());
        ASSERT_TRUE(importiere(b.inhalt)) << bericht.toStdString();
        EXPECT_EQ(calls(), b.calls);
        if (b.inhalt.contains("<MODE:2>")) {
            EXPECT_EQ(spalte(QStringLiteral("MODE")), std::vector<QString> { "CW" });
        }
        EXPECT_TRUE(bericht.contains(QString::fromUtf8(b.zeile))) << bericht.toStdString();
        EXPECT_EQ(ueberschrift(), QString::fromUtf8(b.ueberschrift));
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
    EXPECT_EQ(ueberschrift(), QStringLiteral("Logbuch eingelesen"));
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

namespace {

// A field as a writer writes it: "\n" in the value stands for the file's line end.
struct LaengenFeld
{
    QByteArray name;
    QByteArray wert;
    QByteArray typ = {};
    QString spalte = {}; // the column it lands in; empty: its name
};

struct LaengenSatz
{
    std::vector<LaengenFeld> felder;
    QByteArray ende = "<EOR>";
    QByteArray danach = "\n"; // after the record's end; "\n" stands for the line end
};

// The file as its writer wrote it: each "\n" as eol, each length counting the value as it then
// stands, in bytes or (zeichen) in characters.
QByteArray schreibeMitLaengen(const std::vector<LaengenSatz>& saetze, const QByteArray& eol, bool zeichen)
{
    QByteArray d;
    for (const LaengenSatz& s : saetze) {
        for (const LaengenFeld& f : s.felder) {
            const QByteArray w = QByteArray(f.wert).replace("\n", eol);
            const qsizetype n = zeichen ? QString::fromUtf8(w).size() : w.size();
            d += '<' + f.name + ':' + QByteArray::number(n) + (f.typ.isEmpty() ? QByteArray() : ':' + f.typ)
                + '>' + w;
        }
        d += s.ende + QByteArray(s.danach).replace("\n", eol);
    }
    return d;
}

QString spalteDesFelds(const LaengenFeld& f)
{
    return f.spalte.isEmpty() ? QString::fromLatin1(f.name) : f.spalte;
}

} // namespace

// The length rule through the import, each case as written (LF and CR LF) and converted both ways
// after it was written: every record and every value as written, with its line ends converted, no
// record and no column more, and the lengths mended counted and named with the field after them.
// A converted file that is, byte for byte, a right file of other fields reads as that right file:
// a length that lands cleanly is taken. The test shows the right file it equals.
TEST_F(LeserAdifLaengen, LaengenregelLiestJedeFormRichtig)
{
    const QByteArray zwoelfX = QByteArray("x\n").repeated(12);
    struct Fall
    {
        const char* name;
        std::vector<LaengenSatz> saetze;
        bool zeichen; // lengths count characters
        // The right file the LF-written one equals once turned into CR LF; empty: none.
        std::vector<LaengenSatz> alsCrLfRechteDatei;
        const char* notizNachCrLf; // the first repair after LF to CR LF; empty: none
        const char* notizNachLf; // after CR LF to LF
        const char* zusatzNachCrLf; // more of the summary's first line after LF to CR LF
    };
    const Fall faelle[] = {
        { "<EOR> in a multi-line value",
            { { { { "CALL", "DL1A" }, { "NOTES", "a\nb\nc\nd\ne\n<EOR>" }, { "QSO_DATE", "20240101" } } },
                { { { "CALL", "DL2B" }, { "QSO_DATE", "20240102" } } } },
            false,
            { { { { "CALL", "DL1A" }, { "NOTES", "a\nb\nc\nd\ne\n" } }, "<EOR>", "" },
                { { { "QSO_DATE", "20240101" } } }, { { { "CALL", "DL2B" }, { "QSO_DATE", "20240102" } } } },
            "",
            "Länge von <NOTES:20> zählt die Zeilenenden als CR LF, die Datei hat nur LF; Wert endet vor "
            "<QSO_DATE:8>",
            "" },
        { "<eoh> at a multi-line value's end",
            { { { { "CALL", "DL1A" }, { "NOTES", "a\nb\nc\nd\ne\n<eoh>" }, { "QSO_DATE", "20240101" } } },
                { { { "CALL", "DL2B" }, { "QSO_DATE", "20240102" } } } },
            false, {},
            "Länge von <NOTES:15> zählt die Zeilenenden als LF, die Datei hat CR LF; Wert endet vor "
            "<QSO_DATE:8>",
            "Länge von <NOTES:20> zählt die Zeilenenden als CR LF, die Datei hat nur LF; Wert endet vor "
            "<QSO_DATE:8>",
            "" },
        { "six line ends and a tag's text",
            { { { { "CALL", "DL1A" }, { "NOTES", "\n\n\n\n\n\n<T:1>z" }, { "QSO_DATE", "20240101" } } } },
            false,
            { { { { "CALL", "DL1A" }, { "NOTES", "\n\n\n\n\n\n" }, { "T", "z" },
                { "QSO_DATE", "20240101" } } } },
            "",
            "Länge von <NOTES:18> zählt die Zeilenenden als CR LF, die Datei hat nur LF; Wert endet vor "
            "<QSO_DATE:8>",
            "" },
        { "twelve lines and a whole call tag",
            { { { { "CALL", "DL1AA" }, { "QSO_DATE", "20240101" },
                { "NOTES", zwoelfX + "<CALL:4>DL1A" } } } },
            false,
            { { { { "CALL", "DL1AA" }, { "QSO_DATE", "20240101" }, { "NOTES", zwoelfX },
                { "CALL", "DL1A" } } } },
            "",
            "Länge von <NOTES:48> zählt die Zeilenenden als CR LF, die Datei hat nur LF; Wert endet vor "
            "<EOR>",
            " 1 Wert von 1 mehrfach im Satz stehenden Feld nicht gespeichert." },
        { "a value ending in \"<3\"",
            { { { { "CALL", "DL1A" }, { "COMMENT", "Hi\nthere\n<3" }, { "QSO_DATE", "20240101" } } },
                { { { "CALL", "DL2B" }, { "QSO_DATE", "20240102" } } } },
            false, {},
            "Länge von <COMMENT:11> zählt die Zeilenenden als LF, die Datei hat CR LF; Wert endet vor "
            "<QSO_DATE:8>",
            "Länge von <COMMENT:13> zählt die Zeilenenden als CR LF, die Datei hat nur LF; Wert endet vor "
            "<QSO_DATE:8>",
            "" },
        { "a value ending in \"x<y\" before another",
            { { { { "CALL", "DL1A" }, { "COMMENT", "Hello\nworld\nx<y" },
                { "QSLMSG", "Thanks for the nice QSO, 73 es!" }, { "QSO_DATE", "20240101" } } } },
            false, {},
            "Länge von <COMMENT:15> zählt die Zeilenenden als LF, die Datei hat CR LF; Wert endet vor "
            "<QSLMSG:31>",
            "Länge von <COMMENT:17> zählt die Zeilenenden als CR LF, die Datei hat nur LF; Wert endet vor "
            "<QSLMSG:31>",
            "" },
        { "a value ending in \"<3\" before <EOR>",
            { { { { "CALL", "DL1A" }, { "QSO_DATE", "20240101" }, { "COMMENT", "Hi\nthere\n<3" } } } }, false,
            {},
            "Länge von <COMMENT:11> zählt die Zeilenenden als LF, die Datei hat CR LF; Wert endet vor <EOR>",
            "Länge von <COMMENT:13> zählt die Zeilenenden als CR LF, die Datei hat nur LF; Wert endet vor "
            "<EOR>",
            "" },
        { "UTF-8 counted in bytes",
            { { { { "CALL", "DL1A" },
                { "COMMENT",
                    "Vielen Dank f\xc3\xbcr das QSO\nviele Gr\xc3\xbc\xc3\x9f"
                    "e" },
                { "BAND", "20m" }, { "QSO_DATE", "20240101" } } } },
            false, {},
            "Länge von <COMMENT:38> zählt die Zeilenenden als LF, die Datei hat CR LF; Wert endet vor "
            "<BAND:3>",
            "Länge von <COMMENT:39> zählt die Zeilenenden als CR LF, die Datei hat nur LF; Wert endet vor "
            "<BAND:3>",
            "" },
        { "UTF-8 counted in characters",
            { { { { "CALL", "DL1A" },
                { "COMMENT",
                    "Vielen Dank f\xc3\xbcr das QSO\nviele Gr\xc3\xbc\xc3\x9f"
                    "e" },
                { "BAND", "20m" }, { "QSO_DATE", "20240101" } } } },
            true, {},
            "Länge von <COMMENT:35> zählt die Zeilenenden als LF, die Datei hat CR LF; Wert endet vor "
            "<BAND:3>",
            "Länge von <COMMENT:36> zählt die Zeilenenden als CR LF, die Datei hat nur LF; Wert endet vor "
            "<BAND:3>",
            "" },
        { "names and tags of every form the reader takes",
            { { { { "call", "DL1A", {}, "CALL" }, { "NOTES", "a\nb\nc" },
                    { "MY FIELD", "xy", {}, "MY_FIELD" }, { "COMMENT", "d\ne" },
                    { "APP-X", "12", "S", "APP_X" }, { "NAME", "f\ng" },
                    { "qso_date", "20240101", "D", "QSO_DATE" } },
                  "<eor>" },
                { { { "CALL", "DL2B" }, { "QTH", "h\ni" }, { "QSO_DATE", "20240102" } }, "<EoR>" } },
            false, {},
            "Länge von <NOTES:5> zählt die Zeilenenden als LF, die Datei hat CR LF; Wert endet vor <MY "
            "FIELD:2>",
            "Länge von <NOTES:7> zählt die Zeilenenden als CR LF, die Datei hat nur LF; Wert endet vor "
            "<MY FIELD:2>",
            "" },
    };
    struct Form
    {
        const char* name;
        QByteArray eol; // as written
        bool gewandelt; // then turned into the other line end
    };
    const Form formen[] = {
        { "LF as written", "\n", false },
        { "CR LF as written", "\r\n", false },
        { "written with LF, now CR LF", "\n", true },
        { "written with CR LF, now LF", "\r\n", true },
    };
    for (const Fall& f : faelle) {
        for (const Form& form : formen) {
            SCOPED_TRACE(std::string(f.name) + ", " + form.name);
            const bool gewandelt = form.gewandelt;
            const QByteArray eol = !gewandelt ? form.eol : QByteArray(form.eol == "\n" ? "\r\n" : "\n");
            const QByteArray geschrieben = schreibeMitLaengen(f.saetze, form.eol, f.zeichen);
            const QByteArray datei = !gewandelt ? geschrieben
                : eol == "\r\n"                 ? AdifTestQsos::alsCrLf(geschrieben)
                                                : AdifTestQsos::alsLf(geschrieben);
            // The records the file holds, and the repairs and first note that say how it was read.
            std::vector<LaengenSatz> erwartet = f.saetze;
            int berichtigt = 0;
            QString notiz;
            QString zusatz;
            if (gewandelt && eol == "\r\n" && !f.alsCrLfRechteDatei.empty()) {
                ASSERT_EQ(datei, schreibeMitLaengen(f.alsCrLfRechteDatei, eol, f.zeichen));
                erwartet = f.alsCrLfRechteDatei;
                zusatz = QString::fromUtf8(f.zusatzNachCrLf);
            } else if (gewandelt) {
                for (const LaengenSatz& s : f.saetze)
                    for (const LaengenFeld& x : s.felder)
                        berichtigt += x.wert.contains('\n');
                notiz = QString::fromUtf8(eol == "\r\n" ? f.notizNachCrLf : f.notizNachLf);
            }
            ASSERT_TRUE(importiere(datei)) << bericht.toStdString();
            // Every record, no more.
            ASSERT_EQ(calls().size(), erwartet.size()) << bericht.toStdString();
            // Every column, no more: the file's fields, the two the mapping adds and the prefix
            // locator's.
            const QStringList zugefuegt { QStringLiteral("DXCC"), QStringLiteral("GRIDSQUARE"),
                QStringLiteral("LOCPREF") };
            QStringList namen = zugefuegt;
            for (const LaengenSatz& s : erwartet)
                for (const LaengenFeld& x : s.felder)
                    if (!namen.contains(spalteDesFelds(x)))
                        namen << spalteDesFelds(x);
            QStringList spalten;
            for (int k = 1; k <= 52; ++k)
                if (const QString n = projekt->getLLP()->DBBlockFeld(k).s(); !n.isEmpty())
                    spalten << n;
            namen.sort();
            spalten.sort();
            EXPECT_EQ(spalten, namen) << spalten.join(u',').toStdString();
            // Every value as written, its line ends those of the file; the last of a field that stood
            // twice.
            for (const QString& n : namen) {
                if (zugefuegt.contains(n))
                    continue;
                std::vector<QString> werte;
                for (const LaengenSatz& s : erwartet) {
                    QString w;
                    for (const LaengenFeld& x : s.felder)
                        if (spalteDesFelds(x) == n)
                            w = QString::fromUtf8(QByteArray(x.wert).replace("\n", eol)).trimmed();
                    werte.push_back(w);
                }
                EXPECT_EQ(LeserTestUmgebung::spalte(n), werte) << n.toStdString();
            }
            QString zeile1 = QStringLiteral("%1 gespeichert, 0 übersprungen, 0 gekürzt.")
                                 .arg(erwartet.size() == 1 ? QStringLiteral("1 Satz")
                                                           : QStringLiteral("%1 Sätze").arg(erwartet.size()));
            zeile1 += zusatz;
            if (berichtigt > 0)
                zeile1 += berichtigt == 1 ? QStringLiteral(" 1 Längenangabe berichtigt.")
                                          : QStringLiteral(" %1 Längenangaben berichtigt.").arg(berichtigt);
            // A value another reading ends cleanly as well, where the file shows nothing of its line
            // ends, is read as written (the values above) and named besides.
            QString ersteZeile = bericht.section(u'\n', 0, 0);
            static const QRegularExpression offen(QStringLiteral(" \\d+ Längenangaben? nicht eindeutig\\."));
            ersteZeile.remove(offen);
            EXPECT_EQ(ersteZeile, zeile1) << bericht.toStdString();
            EXPECT_TRUE(bericht.contains(notiz)) << bericht.toStdString();
        }
    }
}

// A CR LF logbook converted to LF: a two-line ADDRESS with a blank after it ends cleanly counted
// either way, its readings differing in the blank alone, and so shows nothing of how the file
// counts its line ends. A later 15-line NOTES, whose length as written takes the QSL_RCVD after it
// and counted the other way does not, is then no choice the file makes: the length holds and the
// record is named under a heading of its own, not read in silence. An ADDRESS with no blank after
// it tells: in the converted file its length is mended and the NOTES follows it, in the right CR
// LF file it is read as written and so is the NOTES, headed as read. A right CR LF file where
// nothing tells is read as written, the NOTES named under that heading, not as lost fields.
TEST_F(LeserAdifLaengen, BelegNurWoZweiLesartenVerschiedenesNehmen)
{
    QByteArray notizen;
    for (int i = 1; i <= 15; ++i)
        notizen
            += (i > 1 ? "\r\n" : "") + QByteArray("Zeile ") + QByteArray::number(i).rightJustified(2, '0');
    const QByteArray adresse = "Hauptstr. 1\r\n53111 Bonn";
    // Written with CR LF, lengths counting them.
    const auto datei = [&](bool blank) {
        return "Log <EOH>\r\n<CALL:4>DL1A <ADDRESS:" + QByteArray::number(adresse.size()) + ">" + adresse
            + (blank ? " " : "") + "<QSO_DATE:8>20240101 <EOR>\r\n<CALL:4>DL2B <NOTES:"
            + QByteArray::number(notizen.size()) + ">" + notizen + " <QSL_RCVD:1>Y <EOR>\r\n";
    };
    const auto alsLf = [](QByteArray d) { return d.replace("\r\n", "\n"); };
    const QString offen = QStringLiteral(
        "Längenangabe nicht eindeutig, ein Feld kann im Wert stehen: Satz 2 (Zeile 4): Länge von <NOTES:");
    struct Fall
    {
        const char* name;
        QByteArray inhalt;
        std::vector<QString> qslRcvd;
        bool benannt;
        const char* ueberschrift;
    };
    const Fall faelle[] = {
        { "converted to LF, the ADDRESS telling nothing", alsLf(datei(true)), {}, true,
            "Längenangaben nicht eindeutig" },
        { "converted to LF, the ADDRESS telling", alsLf(datei(false)), { "", "Y" }, false,
            "Längenangaben berichtigt" },
        { "right CR LF, the ADDRESS telling", datei(false), { "", "Y" }, false, "Logbuch eingelesen" },
        { "right CR LF, nothing telling", datei(true), { "", "Y" }, true, "Längenangaben nicht eindeutig" },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ASSERT_TRUE(importiere(f.inhalt)) << bericht.toStdString();
        EXPECT_EQ(calls(), (std::vector<QString> { "DL1A", "DL2B" }));
        if (f.qslRcvd.empty()) {
            // The length held: the NOTES holds the field's text, nothing of it is lost.
            EXPECT_TRUE(spalte(QStringLiteral("NOTES")).back().endsWith(QLatin1String("<QSL_RCVD:1>Y")))
                << bericht.toStdString();
        } else {
            EXPECT_EQ(spalte(QStringLiteral("QSL_RCVD")), f.qslRcvd) << bericht.toStdString();
        }
        EXPECT_EQ(bericht.contains(offen), f.benannt) << bericht.toStdString();
        EXPECT_EQ(ueberschrift(), QString::fromUtf8(f.ueberschrift)) << bericht.toStdString();
    }
}

// A length one or two bytes short cuts a value inside its word: the file explains it, the value
// runs on to the next field, and it is read to there and named as mended, as a long one is. A
// length that ends at a blank leaves a note after the value, said as text between fields.
TEST_F(LeserAdifLaengen, ZuKurzeLaengeImWortWirdBerichtigt)
{
    struct Fall
    {
        const char* name;
        QByteArray inhalt;
        const char* feld;
        std::vector<QString> werte;
        const char* genannt;
        const char* ueberschrift;
    };
    const Fall faelle[] = {
        { "a date one byte short", "<CALL:4>DL1A <QSO_DATE:7>20240102 <TIME_ON:4>1200 <EOR>\n", "QSO_DATE",
            { "20240102" },
            "Satz 1 (Zeile 1): Länge von <QSO_DATE:7> ist zu kurz; Wert endet vor <TIME_ON:4>",
            "Längenangaben berichtigt" },
        { "a name two bytes short", "<CALL:4>DL1A <NAME:8>Hans-Peter<QSO_DATE:8>20240102 <EOR>\n", "NAME",
            { "Hans-Peter" }, "Satz 1 (Zeile 1): Länge von <NAME:8> ist zu kurz; Wert endet vor <QSO_DATE:8>",
            "Längenangaben berichtigt" },
        { "a note after the value", "<CALL:4>DL1A <NAME:4>Hans Peter <QSO_DATE:8>20240102 <EOR>\n", "NAME",
            { "Hans" }, "Text zwischen Feldern übergangen: Satz 1 (Zeile 1): \"Peter\"",
            "Logbuch eingelesen" },
        // Ending at a blank one or two bytes before the end of the value's text: no note is that
        // short, the length cut the value's last word.
        { "one byte short after a blank", "<CALL:4>DL1A <NAME:5>Hans P<QSO_DATE:8>20240102 <EOR>\n", "NAME",
            { "Hans P" }, "Satz 1 (Zeile 1): Länge von <NAME:5> ist zu kurz; Wert endet vor <QSO_DATE:8>",
            "Längenangaben berichtigt" },
        { "two bytes short before a blank", "<CALL:4>DL1A <NAME:4>Hans P <QSO_DATE:8>20240102 <EOR>\n",
            "NAME", { "Hans P" },
            "Satz 1 (Zeile 1): Länge von <NAME:4> ist zu kurz; Wert endet vor <QSO_DATE:8>",
            "Längenangaben berichtigt" },
        // The same short rest, but on the next line: nothing explains it, the value's end is not
        // taken, and the heading says so.
        { "a short rest on the next line", "<CALL:4>DL1A <NAME:4>Hans\nP<QSO_DATE:8>20240102 <EOR>\n", "NAME",
            { "Hans" },
            "Länge kürzer als der Wert, sein Ende nicht übernommen: Satz 1 (Zeile 1): Länge von <NAME:4> "
            "endet "
            "vor \"P\"",
            "Nicht alle Felder übernommen" },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ASSERT_TRUE(importiere(f.inhalt)) << bericht.toStdString();
        EXPECT_EQ(calls(), (std::vector<QString> { "DL1A" }));
        EXPECT_EQ(spalte(QString::fromLatin1(f.feld)), f.werte) << bericht.toStdString();
        EXPECT_TRUE(bericht.contains(QString::fromUtf8(f.genannt))) << bericht.toStdString();
        EXPECT_EQ(ueberschrift(), QString::fromUtf8(f.ueberschrift)) << bericht.toStdString();
    }
}

// A right file whose value holds the text of tags is headed as read: where those tags' lengths land
// nowhere cleanly, the other reading only stood by cutting into the value's text. Where a whole
// other reading runs from them to a field of the file, the value is still named under its own
// heading.
TEST_F(LeserAdifLaengen, TagTextImWertEntscheidetDieLesart)
{
    struct Fall
    {
        const char* name;
        QByteArray inhalt;
        const char* feld;
        std::vector<QString> werte;
        const char* genannt; // empty: no value is named ambiguous
        const char* ueberschrift;
    };
    const Fall faelle[] = {
        { "a date cut inside the copied text",
            "<CALL:4>DL1A<COMMENT:35>Kopie <CALL:4>DL2B <QSO_DATE:8>2024<QSO_DATE:8>20240102<EOR>\n",
            "COMMENT", { "Kopie <CALL:4>DL2B <QSO_DATE:8>2024" }, "", "Logbuch eingelesen" },
        { "a time followed by more text",
            "<CALL:4>DL1A<COMMENT:33>see <CALL:4>DL2B<TIME_ON:4>1200 x <QSO_DATE:8>20240102<EOR>\n",
            "COMMENT", { "see <CALL:4>DL2B<TIME_ON:4>1200 x" }, "", "Logbuch eingelesen" },
        { "a chain of tags up to a field of the file",
            "<CALL:4>DL1A<NAME:36>Hans<CALL:4>DL2B <NOTES:20>Band war <BAND:3>40m<EOR>\n", "NAME",
            { "Hans<CALL:4>DL2B <NOTES:20>Band war" },
            "Länge von <NAME:36> endet sauber vor <BAND:3>, schließt aber <CALL:4> ein",
            "Längenangaben nicht eindeutig" },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ASSERT_TRUE(importiere(f.inhalt)) << bericht.toStdString();
        EXPECT_EQ(calls(), (std::vector<QString> { "DL1A" }));
        EXPECT_EQ(spalte(QString::fromLatin1(f.feld)), f.werte) << bericht.toStdString();
        if (*f.genannt == 0) {
            EXPECT_FALSE(bericht.contains(QStringLiteral("nicht eindeutig"))) << bericht.toStdString();
        } else {
            EXPECT_TRUE(bericht.contains(QString::fromUtf8(f.genannt))) << bericht.toStdString();
        }
        EXPECT_EQ(ueberschrift(), QString::fromUtf8(f.ueberschrift)) << bericht.toStdString();
    }
}
