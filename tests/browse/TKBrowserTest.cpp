// The key browser over a SQLite table and over a legacy ISAM file, with a row builder of its
// own: pages built forwards and backwards over the whole index and within a key range, the row
// filter, a record that goes missing while its page is completed, the page rebuilt around a
// deleted record and around keys that are not in the table, shrinking with the current record
// kept, and the scroll-bar position of a key and back.
#include "db/TestDefinition.h"

#include "base/TKeyStr.h"
#include "base/ToStrings.h"
#include "browse/TKBrowser.h"
#include "browse/TKBrowserOwner.h"
#include "db/TDBFkt.h"
#include "db/TSQLiteDriverListe.h"
#include "db/TSqlConnection.h"
#include "db/TdbTreiber.h"

#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

constexpr int kbtAnzahl = 40;

QString kbtCall(int i)
{
    return QStringLiteral("K%1").arg(i, 3, 10, QLatin1Char('0'));
}

// Row texts "call;nr" read from the record the driver handle has just read, and an optional
// filter.
class KbtOwner : public TKBrowserOwner
{
public:
    explicit KbtOwner(TdbTreiber* d)
        : drv(d)
    { }
    int BuildRow(RowRec& RR) override
    {
        if (RR.Status != 0) {
            RR.Row = QByteArray(" ***** Datensatz nicht lesbar *****");
            return 1;
        }
        const TestRec r = *static_cast<const TestRec*>(drv->trGetPRec(true));
        RR.Row = r.call.str().toLatin1() + ';' + QByteArray::number(r.nr);
        return 0;
    }
    int PerformFilter(RowRec& RR, bool& UseIt) override
    {
        UseIt = !filter || filter(RR);
        return 0;
    }
    int PreCompletePage() override
    {
        if (vorKomplettierung)
            vorKomplettierung();
        return 0;
    }
    bool HatFilter() const override { return bool(filter); }

    TdbTreiber* drv;
    std::function<bool(const RowRec&)> filter;
    std::function<void()> vorKomplettierung;
};

// The same list tests run over both kinds of table the program keeps.
class TKBrowserTest : public ::testing::TestWithParam<enumTreiberTyp>
{
protected:
    void SetUp() override
    {
        if (GetParam() == eTreiberSQLite) {
            conn = memVerbindung();
            sqlTreiber.SqLiteDrv = oeffneTestTabelle(conn, QStringLiteral("KBLISTE"));
            sqlTreiber.SqLiteTreiber = sqlTreiber.SqLiteDrv.get();
            treiber = &sqlTreiber;
        } else {
            ToSQLiteDriverListe().SchliesseConnections(false);
            def.ordner = dir.path() + u'/';
            ASSERT_TRUE(ToDBFkt().Initialisiere_Datenbanken());
            isam = std::make_unique<TdbTest>(def, eTreiberIsam);
            ASSERT_TRUE(isam->mitopendb);
            treiber = isam->getDB();
            ASSERT_NE(treiber, nullptr);
            ASSERT_NE(treiber->IsamTreiber, nullptr);
        }
        // Inserted out of order, so the index order is not the order of the references.
        reihe.assign(kbtAnzahl, 0);
        for (int i = 0; i < kbtAnzahl; ++i) {
            const int n = (i * 17) % kbtAnzahl + 1;
            reihe[size_t(n - 1)] = fuegeEin(kbtCall(n), n);
            ASSERT_GT(reihe[size_t(n - 1)], 0);
        }
        owner = std::make_unique<KbtOwner>(treiber);
    }
    void TearDown() override
    {
        owner.reset();
        if (isam) {
            isam.reset();
            QString offen;
            ToDBFkt().Schliesse_Datenbanken(offen);
        }
    }

    // Adds a record and returns its reference.
    qint64 fuegeEin(const QString& call, int nr)
    {
        if (isam) {
            isam->neuRecTest = TestRec();
            isam->neuRecTest.call = call;
            isam->neuRecTest.nr = nr;
            return isam->Add() ? treiber->trGetWorkRefNr() : 0;
        }
        return ::fuegeEin(*sqlTreiber.SqLiteTreiber, call, nr) ? treiber->trGetWorkRefNr() : 0;
    }
    // What another station does: the record goes, keys and all.
    void loesche(qint64 ref)
    {
        ASSERT_TRUE(treiber->trFindByRef(ref));
        ASSERT_TRUE(treiber->trLoesche(false, 0, QString()));
    }
    std::unique_ptr<TKBrowser> neu(uint16_t zeilen, const QString& low = {}, const QString& high = {})
    {
        return std::make_unique<TKBrowser>(treiber, 1, zeilen, 2, ToStrings.Str2KeyStr(low),
            ToStrings.Str2KeyStr(high.isEmpty() ? QStringLiteral("\xff") : high), false);
    }
    static std::vector<qint64> seite(const TKBrowser& kb)
    {
        std::vector<qint64> r;
        for (int i = 1; i <= kb.LastDSRow(); ++i)
            r.push_back(kb.BSA[size_t(i)].Ref);
        return r;
    }
    // Every occupied row shows the text of its own record.
    void pruefeTexte(const TKBrowser& kb)
    {
        for (int i = 1; i <= kb.LastDSRow(); ++i) {
            const RowRec& r = kb.BSA[size_t(i)];
            SCOPED_TRACE(i);
            const int n = int(std::find(reihe.begin(), reihe.end(), r.Ref) - reihe.begin()) + 1;
            EXPECT_EQ(r.Row, (kbtCall(n) + u';' + QString::number(n)).toLatin1());
            EXPECT_EQ(r.IKS, kbtCall(n).toLatin1());
        }
        for (int i = kb.LastDSRow() + 1; i <= kb.NrOfDSRows(); ++i)
            EXPECT_TRUE(kb.BSA[size_t(i)].Row.isEmpty()) << i;
    }

    Meldungen meldungen;
    QTemporaryDir dir;
    ToDatTest def;
    std::shared_ptr<TSqlConnection> conn;
    TdbTreiber sqlTreiber;
    std::unique_ptr<TdbTest> isam;
    TdbTreiber* treiber = nullptr;
    std::vector<qint64> reihe; // references in the order of the call key
    std::unique_ptr<KbtOwner> owner;
};

TEST_P(TKBrowserTest, PagesForwardsAndBackwardsCoverTheIndexInOrder)
{
    struct Case
    {
        uint16_t zeilen;
    };
    for (const Case c : { Case { 7 }, Case { 10 }, Case { 1 }, Case { 40 }, Case { 60 } }) {
        SCOPED_TRACE(c.zeilen);
        auto kb = neu(c.zeilen);
        bool ch = false;
        kb->HBuildFirstPage(owner.get(), ch);
        ASSERT_TRUE(kb->StatusOK);
        pruefeTexte(*kb);
        std::vector<qint64> vor = seite(*kb);
        for (int runde = 0; runde < 100; ++runde) {
            uint16_t moved = 0;
            kb->HBuildNextPage(owner.get(), c.zeilen, moved, true, 1, ch);
            ASSERT_TRUE(kb->StatusOK);
            pruefeTexte(*kb);
            if (moved == 0)
                break;
            const std::vector<qint64> s = seite(*kb);
            vor.insert(vor.end(), s.end() - moved, s.end());
        }
        EXPECT_EQ(vor, reihe);
        // At the end the current row is the last occupied one.
        EXPECT_EQ(kb->CurDSRow(), kb->LastDSRow());

        kb->HBuildLastPage(owner.get(), ch);
        ASSERT_TRUE(kb->StatusOK);
        pruefeTexte(*kb);
        EXPECT_EQ(kb->GetCurrentDatRef_(), reihe.back());
        std::vector<qint64> rueck = seite(*kb);
        for (int runde = 0; runde < 100; ++runde) {
            uint16_t moved = 0;
            kb->HBuildPrevPage(owner.get(), c.zeilen, moved, true, 1, ch);
            ASSERT_TRUE(kb->StatusOK);
            pruefeTexte(*kb);
            if (moved == 0)
                break;
            const std::vector<qint64> s = seite(*kb);
            rueck.insert(rueck.begin(), s.begin(), s.begin() + moved);
        }
        EXPECT_EQ(rueck, reihe);
        EXPECT_EQ(kb->CurDSRow(), 1);
    }
}

TEST_P(TKBrowserTest, KeyRangeAndRowFilterLimitThePage)
{
    auto kb = neu(12, QStringLiteral("K010"), QStringLiteral("K019"));
    bool ch = false;
    kb->HBuildFirstPage(owner.get(), ch);
    ASSERT_TRUE(kb->StatusOK);
    EXPECT_EQ(seite(*kb), std::vector<qint64>(reihe.begin() + 9, reihe.begin() + 19));
    pruefeTexte(*kb);

    // The last page of a range on a one-row screen shows the range's last record.
    auto eins = neu(1, QStringLiteral("K010"), QStringLiteral("K019"));
    eins->HBuildLastPage(owner.get(), ch);
    ASSERT_TRUE(eins->StatusOK);
    EXPECT_EQ(eins->GetCurrentDatRef_(), reihe[18]);

    // Even numbers only: the filter sees the key before any record is read.
    owner->filter = [](const RowRec& r) { return r.IKS.right(1).toInt() % 2 == 0; };
    kb->HBuildFirstPage(owner.get(), ch);
    ASSERT_TRUE(kb->StatusOK);
    EXPECT_EQ(seite(*kb), (std::vector<qint64> { reihe[9], reihe[11], reihe[13], reihe[15], reihe[17] }));
    kb->HBuildLastPage(owner.get(), ch);
    EXPECT_EQ(seite(*kb), (std::vector<qint64> { reihe[9], reihe[11], reihe[13], reihe[15], reihe[17] }));

    // An empty range: nothing found, nothing current.
    auto leer = neu(5, QStringLiteral("X"), QStringLiteral("Xzz"));
    leer->HBuildFirstPage(owner.get(), ch);
    EXPECT_FALSE(leer->StatusOK);
    EXPECT_TRUE(leer->GetCurrentKeyStr().isEmpty());
    EXPECT_EQ(leer->GetCurrentDatRef_(), 0);
}

TEST_P(TKBrowserTest, AnUnreadableRowIsMarkedAndTheRowsAfterItGetTheirTexts)
{
    auto kb = neu(8);
    bool ch = false;
    kb->HBuildFirstPage(owner.get(), ch);
    uint16_t moved = 0;
    kb->HBuildNextPage(owner.get(), 8, moved, true, 0, ch);
    ASSERT_EQ(moved, 8);
    // Another station deletes the record of the third row while the page is being completed.
    const qint64 weg = kb->BSA[3].Ref;
    owner->vorKomplettierung = [&] {
        owner->vorKomplettierung = nullptr;
        loesche(weg);
    };
    // The page is completed anew over the keys it holds, its old texts still in place.
    for (int i = 1; i <= 8; ++i) {
        kb->BSA[size_t(i)].IKS = kbtCall(8 + i).toLatin1();
        kb->BSA[size_t(i)].Ref = int32_t(reihe[size_t(7 + i)]);
        kb->BSA[size_t(i)].Row = "alt";
    }
    ASSERT_EQ(kb->BSA[3].Ref, weg);
    EXPECT_EQ(kb->CompleteThisPage(owner.get(), ch, 1, 8), 0);
    EXPECT_TRUE(ch);
    EXPECT_EQ(kb->BSA[3].Status, -1);
    EXPECT_EQ(kb->BSA[3].Row, QByteArray(" ***** Datensatz nicht lesbar *****"));
    for (int i : { 1, 2, 4, 5, 6, 7, 8 }) {
        SCOPED_TRACE(i);
        EXPECT_EQ(kb->BSA[size_t(i)].Row, (kbtCall(8 + i) + u';' + QString::number(8 + i)).toLatin1());
    }
}

TEST_P(TKBrowserTest, ThisPageAnchorsOnTheNextRecordWhenTheCurrentOneIsGone)
{
    auto kb = neu(6);
    bool ch = false;
    kb->HBuildFirstPage(owner.get(), ch);
    kb->HBuildNewPage(owner.get(), 2, kbtCall(20).toLatin1(), int32_t(reihe[19]), 3, 6);
    ASSERT_TRUE(kb->StatusOK);
    EXPECT_EQ(kb->CurDSRow(), 3);
    EXPECT_EQ(kb->GetCurrentDatRef_(), reihe[19]);
    EXPECT_EQ(seite(*kb), std::vector<qint64>(reihe.begin() + 17, reihe.begin() + 23));
    pruefeTexte(*kb);

    loesche(reihe[19]);
    kb->HBuildThisPage(owner.get(), ch);
    ASSERT_TRUE(kb->StatusOK);
    EXPECT_EQ(kb->GetCurrentDatRef_(), reihe[20]);

    // Near the end the page fills from above, and the current record keeps its place in it.
    kb->HBuildNewPage(owner.get(), 2, kbtCall(39).toLatin1(), int32_t(reihe[38]), 2, 6);
    ASSERT_TRUE(kb->StatusOK);
    EXPECT_EQ(kb->LastDSRow(), 6);
    EXPECT_EQ(kb->GetCurrentDatRef_(), reihe[38]);
    EXPECT_EQ(kb->BSA[6].Ref, reihe[39]);

    // Shrinking below the current row keeps the current record, as the last row.
    kb->SetCurDSRow(5);
    const qint64 cur = kb->GetCurrentDatRef_();
    kb->HShrinkPage(owner.get(), 3);
    EXPECT_EQ(kb->NrOfDSRows(), 3);
    EXPECT_EQ(kb->CurDSRow(), 3);
    EXPECT_EQ(kb->GetCurrentDatRef_(), cur);
    kb->HExpandPage(owner.get(), 6);
    EXPECT_EQ(kb->NrOfDSRows(), 6);
    EXPECT_EQ(kb->GetCurrentDatRef_(), cur);
    EXPECT_EQ(kb->LastDSRow(), 6);
    pruefeTexte(*kb);
}

TEST_P(TKBrowserTest, ScrollPositionFollowsTheCountOfKeysBeforeTheRecord)
{
    auto kb = neu(5);
    struct Case
    {
        int n; // 1-based place in the index
        uint16_t scale;
        uint16_t pos;
    };
    const Case faelle[] = { { 1, 39, 0 }, { 40, 39, 39 }, { 21, 39, 20 }, { 20, 78, 38 }, { 40, 247, 247 } };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.n);
        uint16_t pos = 999;
        kb->HGetApprRelPos(pos, c.scale, kbtCall(c.n).toLatin1(), int32_t(reihe[size_t(c.n - 1)]));
        // The engine of a legacy file places a key only approximately, except at the ends.
        if (GetParam() == eTreiberSQLite || c.pos == 0 || c.pos == c.scale) {
            EXPECT_EQ(pos, c.pos);
        } else {
            EXPECT_NEAR(pos, c.pos, c.scale / 8);
        }
        QByteArray key;
        int32_t ref = 0;
        kb->HGetApprKeyAndRef(owner.get(), pos, c.scale, key, ref);
        EXPECT_TRUE(kb->StatusOK);
        EXPECT_EQ(ref, reihe[size_t(c.n - 1)]);
        EXPECT_EQ(key, kbtCall(c.n).toLatin1());
    }
}

// A key that is not in the table places the page on the key beside it, and the page fills to
// the ends of the index; the status stays OK.
TEST_P(TKBrowserTest, AMissingKeyLandsBesideItAndPagesFillToTheEnds)
{
    struct Case
    {
        const char* key;
        uint16_t zeile; // screen row asked for
        int aktuell; // 1-based place in the index of the record that becomes current
        int erste; // place of the record in row 1
    };
    const Case faelle[] = {
        { "K020A", 3, 21, 19 }, // between K020 and K021: the next key
        { "K0", 1, 1, 1 }, // before every key
        { "A", 4, 1, 1 }, // before every key, asked for lower down
        { "K999", 2, 40, 35 }, // after every key: the last one, the page filled from above
        { "K040", 6, 40, 35 }, // on the last key, its own reference unknown
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.key);
        auto kb = neu(6);
        bool ch = false;
        kb->HBuildFirstPage(owner.get(), ch);
        kb->HBuildNewPage(owner.get(), 2, QByteArray(c.key), 0, c.zeile, 6);
        ASSERT_TRUE(kb->StatusOK);
        EXPECT_EQ(kb->GetCurrentDatRef_(), reihe[size_t(c.aktuell - 1)]);
        EXPECT_EQ(kb->LastDSRow(), 6);
        EXPECT_EQ(kb->BSA[1].Ref, reihe[size_t(c.erste - 1)]);
        pruefeTexte(*kb);
        // Moving on from there stays OK up to the end of the index and back to its start.
        uint16_t moved = 0;
        for (int runde = 0; runde < 20; ++runde) {
            kb->HBuildNextPage(owner.get(), 6, moved, true, 1, ch);
            ASSERT_TRUE(kb->StatusOK) << runde;
        }
        EXPECT_EQ(kb->BSA[6].Ref, reihe.back());
        EXPECT_EQ(moved, 0);
        for (int runde = 0; runde < 20; ++runde) {
            kb->HBuildPrevPage(owner.get(), 6, moved, true, 1, ch);
            ASSERT_TRUE(kb->StatusOK) << runde;
        }
        EXPECT_EQ(kb->BSA[1].Ref, reihe.front());
        pruefeTexte(*kb);
    }
}

INSTANTIATE_TEST_SUITE_P(Tabellen, TKBrowserTest, ::testing::Values(eTreiberSQLite, eTreiberIsam),
    [](const ::testing::TestParamInfo<enumTreiberTyp>& i) {
        return std::string(i.param == eTreiberSQLite ? "SQLite" : "Isam");
    });

} // namespace
