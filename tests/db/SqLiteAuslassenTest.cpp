// Reads of many rows that leave columns out (the mirror columns of a QSO table) name the
// columns they keep and put a placeholder where they leave one out. A walk must show what a
// read of every column shows: the same rows in the same order, also by a key over a left-out
// column, in whole, page by page and backwards, with the left-out values fetched on request.
#include "TestTabelle.h"

#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

class SqLiteAuslassenTest : public ::testing::Test
{
protected:
    Meldungen meldungen;
    std::shared_ptr<TSqlConnection> conn = memVerbindung();
    std::unique_ptr<TSqLiteDriver> d = oeffneTestTabelle(conn, QStringLiteral("SPIEGEL"));
    QStringList gesendet;

    void SetUp() override
    {
        // Equal calls stored out of the order of their numbers: the key "Call,Nr" over the
        // left-out column must still sort by the stored numbers.
        const std::pair<const char*, int> zeilen[] = { { "DL2", 3 }, { "DL1", 2 }, { "DL2", 1 }, { "DL1", 5 },
            { "DL2", 2 }, { "DL3", 4 }, { "DL1", 1 } };
        for (const auto& [call, nr] : zeilen)
            ASSERT_TRUE(fuegeEin(*d, QString::fromLatin1(call), nr));
        sqlite3_trace_v2(
            conn->handle(), SQLITE_TRACE_STMT,
            [](unsigned, void* ctx, void* p, void*) {
                *static_cast<QStringList*>(ctx)
                    << QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(p)));
                return 0;
            },
            &gesendet);
    }
    void TearDown() override { sqlite3_trace_v2(conn->handle(), 0, nullptr, nullptr); }

    struct Zeile
    {
        qint64 ref;
        QString call;
        QString nrFeld; // the column list's value after the read
        QString nrGelesen; // the value asked for
        bool operator==(const Zeile&) const = default;
    };

    Zeile zeile()
    {
        Zeile z { d->GetWorkRefNr(), aktuell(*d).call.str(), d->getFelder().getWert(QStringLiteral("Nr")),
            {} };
        TSqlWert w;
        EXPECT_TRUE(d->LeseFeld(QStringLiteral("Nr"), w));
        z.nrGelesen = w.text();
        EXPECT_TRUE(d->FeldVorhanden(QStringLiteral("Nr")));
        return z;
    }

    enum Art { Ganz, Seiten, Rueckwaerts };

    std::vector<Zeile> lauf(int key, Art art)
    {
        std::vector<Zeile> r;
        d->setCacheLimit(2, 0);
        if (art == Rueckwaerts) {
            // Page by page to the last of the seven rows, then back across the pages.
            bool gef = d->Erste(key, false, true);
            for (int i = 1; i < 7 && gef; ++i)
                gef = d->Naechste(key);
            for (; gef; gef = d->Vorige(key))
                r.insert(r.begin(), zeile());
            return r;
        }
        for (bool gef = d->Erste(key, false, art == Seiten); gef; gef = d->Naechste(key))
            r.push_back(zeile());
        return r;
    }
};

TEST_F(SqLiteAuslassenTest, WalksShowWhatAReadOfEveryColumnShows)
{
    struct Case
    {
        const char* name;
        int key;
        Art art;
    };
    const Case cases[] = {
        { "row number, whole", 1, Ganz },
        { "call, whole", 2, Ganz },
        { "call and left-out number, whole", 3, Ganz },
        { "call and left-out number, pages of two", 3, Seiten },
        { "call, pages of two", 2, Seiten },
        { "call and left-out number, backwards", 3, Rueckwaerts },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        d->SpiegelSpalten({});
        const std::vector<Zeile> alle = lauf(c.key, c.art);
        ASSERT_EQ(alle.size(), 7u);
        for (const Zeile& z : alle)
            EXPECT_EQ(z.nrFeld, z.nrGelesen);

        d->SpiegelSpalten({ QStringLiteral("Nr") });
        gesendet.clear();
        const std::vector<Zeile> ohne = lauf(c.key, c.art);
        ASSERT_EQ(ohne.size(), alle.size());
        for (size_t i = 0; i < ohne.size(); ++i) {
            SCOPED_TRACE(i);
            Zeile erwartet = alle[i];
            erwartet.nrFeld.clear();
            EXPECT_EQ(ohne[i], erwartet);
        }
        EXPECT_FALSE(
            gesendet.filter(QStringLiteral("SELECT \"hrowID\",\"Call\",NULL,\"Rec\" FROM SPIEGEL")).isEmpty())
            << gesendet.join(u'\n').toStdString();
    }
    const std::vector<Zeile> nachNummer = lauf(3, Ganz);
    QStringList reihe;
    for (const Zeile& z : nachNummer)
        reihe << z.call + u'/' + z.nrGelesen;
    EXPECT_EQ(reihe.join(u' '), QStringLiteral("DL1/1 DL1/2 DL1/5 DL2/1 DL2/2 DL2/3 DL3/4"));
    EXPECT_TRUE(meldungen.fehler.isEmpty()) << meldungen.fehler.join(u'\n').toStdString();
}

// Pages read after the left-out columns changed are read as the columns are left out now.
TEST_F(SqLiteAuslassenTest, LaterPagesFollowTheColumnsLeftOutNow)
{
    d->SpiegelSpalten({ QStringLiteral("Nr") });
    d->setCacheLimit(2, 0);
    ASSERT_TRUE(d->Erste(3, false, true));
    aktuell(*d);
    QStringList nummern { d->getFelder().getWert(QStringLiteral("Nr")) };
    d->SpiegelSpalten({});
    while (d->Naechste(3)) {
        aktuell(*d);
        nummern << d->getFelder().getWert(QStringLiteral("Nr"));
    }
    // The second row stood on the first page, read while the number was left out.
    EXPECT_EQ(nummern, QStringList({ "", "", "5", "1", "2", "3", "4" }));
    EXPECT_TRUE(meldungen.fehler.isEmpty()) << meldungen.fehler.join(u'\n').toStdString();
}

// A value written into a left-out column of a row is what that row's read shows; the other
// rows of the read still leave it out.
TEST_F(SqLiteAuslassenTest, AValueWrittenIntoALeftOutColumnIsRead)
{
    d->SpiegelSpalten({ QStringLiteral("Nr") });
    ASSERT_TRUE(d->Erste(3, false, false));
    TSqlWert neu;
    neu.typ = SQLITE_INTEGER;
    neu.i = 9;
    ASSERT_TRUE(d->SchreibeFeld(QStringLiteral("Nr"), neu));
    struct Case
    {
        const char* name;
        std::function<bool()> schritt;
        const char* nr;
    };
    const Case cases[] = {
        { "the row written to", [] { return true; }, "9" },
        { "the next row", [&] { return d->Naechste(3); }, "" },
        { "back to the row written to", [&] { return d->Vorige(3); }, "9" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.schritt());
        aktuell(*d);
        EXPECT_EQ(d->getFelder().getWert(QStringLiteral("Nr")), QString::fromLatin1(c.nr));
    }
    EXPECT_TRUE(meldungen.fehler.isEmpty()) << meldungen.fehler.join(u'\n').toStdString();
}

} // namespace
