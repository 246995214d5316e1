// The bookkeeping the readers share: which field has a column, what was not stored, and the lines
// it hands the report, asked of one table of fields.
#include "import/ImportFelder.h"
#include "import/TLogbuchSchreiber.h"
#include "logbook/ProjektTestOrdner.h"
#include "logbook/TdbProject.h"

#include <gtest/gtest.h>

#include <iterator>

TEST(ImportFelder, FragenUndBericht)
{
    struct Feld
    {
        const char* name;
        int spalte; // 0: none
        int werte;
        int ersetzt; // values replaced by a later one of the same record
        int satz; // the record of the first of them
    };
    const Feld felder[] = {
        { "CALL", 1, 3, 0, 0 },
        { "NAME", 2, 3, 2, 4 },
        { "QTH", 3, 0, 0, 0 },
        { "APP_A", 0, 2, 0, 0 },
        { "APP_B", 0, 0, 0, 0 },
        { "APP_C", 0, 1, 0, 0 },
        { "QTH_2", 3, 1, 1, 7 },
    };
    ImportFelder buch;
    for (const Feld& f : felder) {
        const int nr = buch.neuesFeld(QString::fromLatin1(f.name));
        EXPECT_EQ(nr, &f - felder);
        buch.setzeSpalte(nr, f.spalte);
        for (int i = 0; i < f.werte; ++i)
            buch.zaehleWert(nr);
        buch.zaehleErsetzte(nr, f.ersetzt, f.satz);
        // Only the first record is named.
        buch.zaehleErsetzte(nr, 0, f.satz + 1);
    }
    const int mitMy = buch.neuesAusgelassenes(QStringLiteral("MY_CITY"));
    buch.neuesAusgelassenes(QStringLiteral("PFX"));
    buch.zaehleAusgelassenenWert(mitMy);
    buch.zaehleAusgelassenenWert(mitMy);
    buch.hinweis(QStringLiteral("Spalte \"QTH_2\" steht für ein weiteres Feld namens QTH."));

    ASSERT_EQ(buch.felder(), int(std::size(felder)));
    for (const Feld& f : felder) {
        const int nr = int(&f - felder);
        SCOPED_TRACE(f.name);
        EXPECT_EQ(buch.name(nr), QString::fromLatin1(f.name));
        EXPECT_EQ(buch.spalte(nr), f.spalte);
        EXPECT_EQ(buch.werte(nr), f.werte);
        EXPECT_EQ(buch.ersetzte(nr), f.ersetzt);
    }
    // Column 3 has a value through its second field; column 4 belongs to none.
    EXPECT_TRUE(buch.mitWert(1));
    EXPECT_TRUE(buch.mitWert(3));
    EXPECT_FALSE(buch.mitWert(4));
    EXPECT_EQ(buch.felderOhneSpalte(), 2);
    EXPECT_EQ(buch.werteOhneSpalte(), 3);
    EXPECT_EQ(buch.werteErsetzt(), 3);
    EXPECT_EQ(buch.werteAusgelassen(), 2);

    // The report gets what was not stored, in the order of the fields, and the note.
    ProjektTestOrdner ordner;
    TdbProject projekt(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
    TLogbuchSchreiber s(projekt);
    buch.berichte(s);
    EXPECT_EQ(s.felderOhneSpalte(), buch.felderOhneSpalte());
    EXPECT_EQ(s.werteOhneSpalte(), buch.werteOhneSpalte());
    EXPECT_EQ(s.werteDoppelt(), buch.werteErsetzt());
    const QStringList zeilen = s.zusammenfassung().split(u'\n');
    EXPECT_EQ(zeilen.value(0),
        QStringLiteral(
            "0 Sätze gespeichert, 0 übersprungen, 0 gekürzt. 3 Werte von 2 Feldern nicht gespeichert. "
            "3 Werte von 2 mehrfach im Satz stehenden Feldern nicht gespeichert."));
    EXPECT_TRUE(zeilen.contains(QStringLiteral("Spalte \"QTH_2\" steht für ein weiteres Feld namens QTH.")));
    EXPECT_TRUE(zeilen.contains(QStringLiteral(
        "Nicht gespeichert, da ein Logbuch höchstens 52 Spalten hat: APP_A (2 Werte), APP_C (1 Wert)")));
    EXPECT_TRUE(
        zeilen.contains(QStringLiteral("Nicht gespeichert, da das Feld im selben Satz noch einmal steht (es "
                                       "gilt der letzte Wert): NAME (2 Werte, zuerst Satz 4), QTH_2 (1 Wert, "
                                       "zuerst Satz 7)")));
    EXPECT_TRUE(zeilen.contains(QStringLiteral("Bewusst nicht übernommen: MY_CITY (2 Werte)")));
}
