// The column allocation the readers share: which column a field of the file gets, its type and
// format, the date columns by their values, the widths and the stored line, asked of tables of
// fields and columns.
#include "import/ImportSpalten.h"
#include "import/ImportFelder.h"
#include "import/LayoutNummern.h"
#include "logbook/TLLogbuch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <vector>

TEST(ImportSpalten, FragenUndBelegung)
{
    // A layout a re-read finds: every column taken but 3, 5 and 52; the call's is 12 wide.
    TLLogbuch LL;
    for (int k = 1; k <= 52; ++k)
        if (k != 3 && k != 5 && k != 52)
            LL.DBBlockFeld(k).sets(QStringLiteral("S%1").arg(k));
    LL.DBBlockFeld(1).sets(QStringLiteral("CALL"));
    LL.DBBlockFeld(1).setZahl(DBFeld::F("anz"), 12);
    LL.DBBlockFeld(2).sets(QStringLiteral("Qso-Date"));
    ImportSpalten spalten(LL, 30);
    EXPECT_EQ(spalten.freie(), 3);
    EXPECT_EQ(spalten.ersteFreie(), 3);
    EXPECT_FALSE(spalten.ohneBreiten());

    struct Feld
    {
        const char* name;
        int bisherige; // its column when the import began, compared as the log table does
        int rang; // for a free column (lower first), -1 when it has one
        bool gewaehlt; // gets a free column
        int spalte; // the column it ends in, 0 none
        char typ;
        const char* format;
        const char* wert; // its longest value
        int anz; // the column's width at the end: its name, its value (at most 30), the layout's
    };
    const Feld felder[] = {
        { "call", 1, -1, false, 1, 0, "", "DL1ABC", 12 },
        { "QSO_DATE", 2, -1, false, 2, 0, "", "20240131", 8 },
        { "COMMENT", 0, 2, false, 0, 0, "", "", 0 },
        { "TIME_ON", 0, 1, true, 3, 't', "hhmm", "1230", 7 },
        { "GRIDSQUARE", 0, 0, true, 5, 0, "", "JO62QM", 10 },
        { "NOTES", 0, 2, false, 0, 0, "", "", 0 },
        { "QSLRDATE", 0, 1, true, 52, 'D', "yyyymmdd", "ein Wert, der länger als dreißig Zeichen ist", 30 },
    };
    std::vector<int> rang;
    for (const Feld& f : felder) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(spalten.bisherige(QString::fromUtf8(f.name)), f.bisherige);
        rang.push_back(f.rang);
    }
    const std::vector<bool> gewaehlt = spalten.waehleFreie(rang);
    ASSERT_EQ(gewaehlt.size(), std::size(felder));
    // The chosen fields take the free columns in their order.
    ImportFelder buch;
    std::array<QByteArray, 53> werte;
    for (const Feld& f : felder) {
        SCOPED_TRACE(f.name);
        const size_t i = size_t(&f - felder);
        EXPECT_EQ(gewaehlt[i], f.gewaehlt);
        int k = f.bisherige;
        if (gewaehlt[i]) {
            k = spalten.ersteFreie();
            spalten.belege(k, QString::fromUtf8(f.name), QChar(f.typ), QString::fromUtf8(f.format));
        }
        EXPECT_EQ(k, f.spalte);
        buch.neuesFeld(QString::fromUtf8(f.name), k);
        if (k > 0)
            werte[size_t(k)] = QByteArray(f.wert);
    }
    EXPECT_EQ(spalten.freie(), 0);
    EXPECT_EQ(spalten.ersteFreie(), 0);

    // The mapping names column 50 anew; it and the columns no field holds can be taken by name,
    // each once; one a field holds never.
    LL.DBBlockFeld(50).sets(QStringLiteral("DXCC"));
    spalten.nachZuordnung(buch);
    EXPECT_EQ(spalten.benannte().size(), 52u);
    EXPECT_EQ(spalten.nimmZugefuegte(QStringLiteral("dxcc")), 50);
    EXPECT_EQ(spalten.nimmZugefuegte(QStringLiteral("DXCC")), 0);
    EXPECT_EQ(spalten.nimmZugefuegte(QStringLiteral("S4")), 4);
    EXPECT_EQ(spalten.nimmZugefuegte(QStringLiteral("CALL")), 0);
    EXPECT_EQ(spalten.nimmZugefuegte(QStringLiteral("TIME_ON")), 0);

    // The stored line holds the values of the named columns in order, each as given.
    const QList<QByteArray> teile = spalten.zeile(werte, true).split(';');
    ASSERT_EQ(teile.size(), 52);
    for (const Feld& f : felder) {
        SCOPED_TRACE(f.name);
        if (f.spalte > 0) {
            EXPECT_EQ(teile[f.spalte - 1], QByteArray(f.wert));
        }
    }
    spalten.schreibeBreiten();
    for (const Feld& f : felder) {
        SCOPED_TRACE(f.name);
        if (f.spalte == 0)
            continue;
        const DBFeld& d = LL.DBBlockFeld(f.spalte);
        EXPECT_EQ(d.zahl(DBFeld::F("anz")), f.anz);
        if (f.gewaehlt) {
            EXPECT_EQ(d.s(), QString::fromUtf8(f.name));
            EXPECT_EQ(d.zeichen(DBFeld::F("typ")), QChar(f.typ));
            EXPECT_EQ(d.text(DBFeld::F("Format")), QString::fromUtf8(f.format));
        }
    }

    // A line that is not measured leaves the widths; a layout without widths says so.
    TLLogbuch klein;
    klein.DBBlockFeld(2).sets(QStringLiteral("CALL"));
    klein.DBBlockFeld(7).sets(QStringLiteral("NAME"));
    ImportSpalten zwei(klein, 30);
    EXPECT_TRUE(zwei.ohneBreiten());
    zwei.nachZuordnung(ImportFelder());
    EXPECT_EQ(zwei.benannte(), (std::vector<int> { 2, 7 }));
    std::array<QByteArray, 53> kleineWerte;
    kleineWerte[2] = "DL1ABC";
    kleineWerte[7] = "Eva";
    EXPECT_EQ(zwei.zeile(kleineWerte, false), QByteArray("DL1ABC;Eva"));
    EXPECT_EQ(zwei.breite(2), 0);
    zwei.schreibeBreiten();
    EXPECT_TRUE(zwei.ohneBreiten());

    // The date columns by their values: those with a date name and the QSO date's column are
    // looked at; 8 digits stay 'D' only where they fill a 'D' column of 8.
    struct Datum
    {
        const char* name;
        char typVorher;
        int anz;
        const char* werte[2];
        bool angeschaut;
        char typ; // at the end
        const char* format;
        const char* nameNachher;
    };
    const Datum daten[] = {
        { "NAME", 0, 10, { "20240131", "20240201" }, false, 0, "", "NAME" },
        { "DATUM", 'D', 8, { "20240131", "20240201" }, true, 'D', "", "QSO_DATE" },
        { "QSLDATUM", 0, 12, { "2024-01-31", "" }, true, 'd', "2021-02-", "QSLDATUM" },
        { "DATE", 0, 10, { "31.01.2024", "1.2.2024" }, true, 0, "", "DATE" },
        { "QSL_DATUM", 0, 10, { "20240131", "" }, true, 'd', "20210201", "QSL_DATUM" },
    };
    TLLogbuch datumsLL;
    for (const Datum& d : daten) {
        DBFeld& f = datumsLL.DBBlockFeld(int(&d - daten) + 1);
        f.sets(QString::fromLatin1(d.name));
        f.setZeichen(DBFeld::F("typ"), QChar(d.typVorher));
        f.setZahl(DBFeld::F("anz"), d.anz);
    }
    ImportSpalten datumsSpalten(datumsLL, 255);
    const std::vector<int> kandidaten = datumsSpalten.datumsKandidaten();
    for (const Datum& d : daten) {
        const int k = int(&d - daten) + 1;
        SCOPED_TRACE(d.name);
        EXPECT_EQ(std::count(kandidaten.begin(), kandidaten.end(), k), d.angeschaut ? 1 : 0);
        for (const char* w : d.werte)
            datumsSpalten.siehDatum(k, w);
    }
    datumsSpalten.setzeDaten();
    EXPECT_EQ(LayoutNummern::get(datumsLL, "DatumNr"), 2);
    for (const Datum& d : daten) {
        SCOPED_TRACE(d.name);
        const DBFeld& f = datumsLL.DBBlockFeld(int(&d - daten) + 1);
        EXPECT_EQ(f.zeichen(DBFeld::F("typ")), QChar(d.typ));
        EXPECT_EQ(f.text(DBFeld::F("Format")), QString::fromLatin1(d.format));
        EXPECT_EQ(f.s(), QString::fromLatin1(d.nameNachher));
    }
}
