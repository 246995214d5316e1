// The date columns by their values: which values are dates of which form, and what a layout
// makes of them, its type, format, field number and name, beside the mapping that runs before.
#include "import/DatumsSpalten.h"
#include "import/LayoutNummern.h"
#include "import/TLogEinlesenFkt.h"

#include <gtest/gtest.h>

TEST(DatumsSpalten, FormNachDemWert)
{
    struct Fall
    {
        const char* wert;
        char16_t typ; // 0: no date
        const char* format;
    };
    // The formats of the 10-character forms are the first 8 characters of 1 February 2021 written
    // in that form: "01.02.2021" gives "01.02.20", "2021-02-01" gives "2021-02-". Refused are a
    // year first with dots, a day first with dashes, mixed separators, 7 or 9 digits, and a letter
    // O in place of a zero.
    const Fall faelle[] = {
        { "20240131", u'D', "yyyymmdd" },
        { " 20240131 ", u'D', "yyyymmdd" },
        { "2024-01-31", u'd', "2021-02-" },
        { "2024/01/31", u'd', "2021/02/" },
        { "31.01.2024", u'd', "01.02.20" },
        { "31/01/2024", u'd', "01/02/20" },
        { "2024.01.31", 0, "" },
        { "2024-01/31", 0, "" },
        { "31-01-2024", 0, "" },
        { "2024013", 0, "" },
        { "202401311", 0, "" },
        { "2024O131", 0, "" },
        { "QSO_DATE", 0, "" },
        { "", 0, "" },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.wert);
        const std::optional<DatumsSpalten::Art> a = DatumsSpalten::artVon(f.wert);
        // A wrong answer ends the test here; when both sides agree that there is no date, type and
        // format are not looked at.
        ASSERT_EQ(a.has_value(), f.typ != 0);
        if (a) {
            EXPECT_EQ(a->typ, QChar(f.typ));
            EXPECT_EQ(a->format, QString::fromLatin1(f.format));
        }
    }
}

TEST(DatumsSpalten, WerteEinerForm)
{
    struct Fall
    {
        std::vector<const char*> werte;
        bool datum;
    };
    // Dates must outnumber the other values: two against one is a date column, one against one is
    // not. Empty values count for neither side, since one empty value beside one date still gives
    // a date column. A column with empty values only, or with none, is no date column.
    const Fall faelle[] = {
        { { "20240131", "", "20240201" }, true },
        { { "", "2024-01-31 " }, true },
        // Two forms: a date column whose values are stored as 8 digits.
        { { "20240131", "2024-02-01" }, true },
        { { "31.01.2024", "2024-02-01", "20240203" }, true },
        // Dates and what is no date: more dates make a date column, the rest is named.
        { { "20240131", "2024021" }, false },
        { { "20240131", "20240201", "gestern" }, true },
        { { "20240131", "gestern", "morgen" }, false },
        { { "" }, false },
        { {}, false },
    };
    for (const Fall& f : faelle) {
        // The last row has no values, so werte[0] may be read only after the check for empty.
        SCOPED_TRACE(f.werte.empty() ? "none" : f.werte[0]);
        // sieh() adds to what the object has already seen, so each row needs a fresh one.
        DatumsSpalten::Werte w;
        for (const char* v : f.werte)
            w.sieh(v);
        EXPECT_EQ(w.art().has_value(), f.datum);
    }
}

// Dates of every form as 8 digits; anything else is no date.
TEST(DatumsSpalten, AchtZiffern)
{
    // Dots and slashes after a two-digit start mean day first: 31/01/2024 becomes 20240131. The
    // refused forms are the same ones artVon refuses.
    const std::pair<const char*, const char*> faelle[]
        = { { "20240131", "20240131" }, { " 20240131 ", "20240131" }, { "2024-01-31", "20240131" },
              { "2024/01/31", "20240131" }, { "31.01.2024", "20240131" }, { "31/01/2024", "20240131" },
              { "31-01-2024", "" }, { "2024.01.31", "" }, { "gestern", "" }, { "", "" } };
    for (const auto& [wert, acht] : faelle) {
        SCOPED_TRACE(wert);
        // QByteArray compares by content, so a null result and an empty one both match "".
        EXPECT_EQ(DatumsSpalten::achtZiffern(wert), QByteArray(acht));
    }
    // Values of two forms: stored as 8 digits.
    DatumsSpalten::Werte w;
    // No single format fits both values, so the column gets type 'D' and umschreiben() reports
    // that its values must be rewritten as 8 digits.
    w.sieh("15.03.2021");
    w.sieh("20210316");
    ASSERT_TRUE(w.art().has_value());
    EXPECT_EQ(w.art()->typ, u'D');
    EXPECT_TRUE(w.umschreiben());
}

// The columns a reader hands over after the mapping: names whose length kept the mapping from
// them, a chosen form that stays, a name another column holds already.
TEST(DatumsSpalten, SetzeNachDenWerten)
{
    // A column as the mapping left it: name, width, type and format, with one value from the file.
    // Type 0 means that none is set yet.
    struct Spalte
    {
        const char* name;
        int anz;
        char16_t typ;
        const char* format;
        const char* wert;
    };
    // The width is not compared, only what setze may change in the field.
    struct Erwartet
    {
        const char* name;
        char16_t typ;
        const char* format;
    };
    struct Fall
    {
        const char* was;
        std::vector<Spalte> spalten;
        std::vector<Erwartet> danach;
        int datumNr;
    };
    // Eight digits get 'd' with "20210201" here, not the 'D' with "yyyymmdd" that artVon reports.
    // Only the first date column gets the number and the name QSO_DATE; a second one gets just
    // type and format. If another column holds that name, compared without regard to case, the
    // date column keeps its own name but still gets the number.
    const Fall faelle[] = {
        { "a name of 9 characters", { { "CALL", 8, 0, "", "DL1A" }, { "QSL_DATUM", 9, 0, "", "20240103" } },
            { { "CALL", 0, "" }, { "QSO_DATE", u'd', "20210201" } }, 2 },
        { "10 characters", { { "DATE", 0, 0, "", "2024-01-03" } }, { { "QSO_DATE", u'd', "2021-02-" } }, 1 },
        { "the mapping's 'D' of 8 stays", { { "QSO_DATE", 8, u'D', "dd.mm.yy", "20240103" } },
            { { "QSO_DATE", u'D', "dd.mm.yy" } }, 1 },
        { "the mapping's 'D' of 10 with dates of 10", { { "QSO_DATE", 10, u'D', "dd.mm.yy", "03.01.2024" } },
            { { "QSO_DATE", u'd', "01.02.20" } }, 1 },
        { "a chosen form stays", { { "DATUM", 0, u'd', "31012021", "03012024" } },
            { { "QSO_DATE", u'd', "31012021" } }, 1 },
        { "no date values", { { "DATE", 0, 0, "", "3.1.2024" } }, { { "DATE", 0, "" } }, 0 },
        { "the second date keeps its name",
            { { "DATE", 0, 0, "", "20240103" }, { "QSLDATUM", 0, 0, "", "20240110" } },
            { { "QSO_DATE", u'd', "20210201" }, { "QSLDATUM", u'd', "20210201" } }, 1 },
        { "QSO_DATE held by another column",
            { { "qso_date", 0, 0, "", "x" }, { "DATE", 0, 0, "", "20240103" } },
            { { "qso_date", 0, "" }, { "DATE", u'd', "20210201" } }, 2 },
        { "a name the mapping does not know", { { "TAG", 0, 0, "", "20240103" } }, { { "TAG", 0, "" } }, 0 },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        TLLogbuch LL;
        // Columns count from 1, so slot 0 stays unused and column i + 1 of the layout belongs to
        // werte[i + 1].
        std::array<DatumsSpalten::Werte, 53> werte;
        for (size_t i = 0; i < f.spalten.size(); ++i) {
            const Spalte& s = f.spalten[i];
            // The reference points into LL, so the calls below fill the layout that setze works
            // on.
            DBFeld& d = LL.DBBlockFeld(int(i) + 1);
            d.sets(QString::fromLatin1(s.name));
            d.setZahl(DBFeld::F("anz"), s.anz);
            d.setZeichen(DBFeld::F("typ"), QChar(s.typ));
            d.setText(DBFeld::F("Format"), QString::fromLatin1(s.format));
            werte[i + 1].sieh(s.wert);
            // A column of type 'D' stands for one the mapping has already recognised, so its
            // number is entered beforehand. The other rows start without a date number, and setze
            // has to find it.
            if (QChar(s.typ) == u'D')
                LayoutNummern::set(LL, "DatumNr", int(i) + 1);
        }
        DatumsSpalten::setze(LL, werte);
        for (size_t i = 0; i < f.danach.size(); ++i) {
            const DBFeld& d = LL.DBBlockFeld(int(i) + 1);
            EXPECT_EQ(d.s(), QString::fromLatin1(f.danach[i].name)) << i;
            EXPECT_EQ(d.zeichen(DBFeld::F("typ")), QChar(f.danach[i].typ)) << i;
            EXPECT_EQ(d.text(DBFeld::F("Format")), QString::fromLatin1(f.danach[i].format)) << i;
        }
        // 0 means that the layout has no date column.
        EXPECT_EQ(LayoutNummern::get(LL, "DatumNr"), f.datumNr);
    }
}

// The mapping keeps a date form the wizard's user chose, and such a column is a date column
// whatever its width; one without a chosen form still needs 8 or 10.
TEST(DatumsSpalten, ZuordnungBehaeltDieGewaehlteForm)
{
    struct Fall
    {
        int anz;
        char16_t typ;
        const char* format;
        const char* name;
        char16_t typDanach;
        const char* formatDanach;
        int datumNr;
    };
    // A chosen form is type 'd' together with a format: width 0 is then enough to become QSO_DATE.
    // Without one, width 8 gives 'D' with "dd.mm.yy" while width 9 leaves the field alone. A 'd'
    // with an empty format is not a chosen form either.
    const Fall faelle[] = {
        { 8, u'd', "31012021", "QSO_DATE", u'd', "31012021", 1 },
        { 10, u'd', "2021-02-", "QSO_DATE", u'd', "2021-02-", 1 },
        { 0, u'd', "01.02.20", "QSO_DATE", u'd', "01.02.20", 1 },
        { 8, 0, "", "QSO_DATE", u'D', "dd.mm.yy", 1 },
        { 9, 0, "", "DATUM", 0, "", 0 },
        { 0, u'd', "", "DATUM", u'd', "", 0 },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::to_string(f.anz) + " " + f.format);
        TLLogbuch LL;
        DBFeld& d = LL.DBBlockFeld(1);
        d.sets(QStringLiteral("Datum"));
        d.setZahl(DBFeld::F("anz"), f.anz);
        d.setZeichen(DBFeld::F("typ"), QChar(f.typ));
        d.setText(DBFeld::F("Format"), QString::fromLatin1(f.format));
        TLogEinlesenFkt::AutoFeldzuordnung(LL, true);
        // In the rows with number 0 the mapping must leave the name as it was set above, so
        // "Datum" is compared there and not the row's name.
        EXPECT_EQ(d.s(), f.datumNr ? QString::fromLatin1(f.name) : QStringLiteral("Datum"));
        EXPECT_EQ(d.zeichen(DBFeld::F("typ")), QChar(f.typDanach));
        EXPECT_EQ(d.text(DBFeld::F("Format")), QString::fromLatin1(f.formatDanach));
        EXPECT_EQ(LayoutNummern::get(LL, "DatumNr"), f.datumNr);
    }
}
