// The country information table: lookups by entity number, the one-time conversion of a
// legacy file, and its repairs at program end.
#include "RefdataTestUmgebung.h"

#include "db/TDBFkt.h"
#include "refdata/TdbLandinfo.h"
#include "refdata/ToDatLandinfo.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <tuple>

namespace {

class LandinfoTest : public RefdataTest
{
protected:
    static void neu(int32_t adif, const QString& name, int32_t utc = 0, const QString& prefix = QString())
    {
        TdbLandinfo db(eLandinfo, eTreiberSQLite);
        db.Clear();
        TLandinfo r;
        r.setADIF(adif);
        r.setName_deutsch(name);
        r.setUTC(utc);
        r.setPrefix(prefix);
        db.setRec(r);
        EXPECT_TRUE(db.Add());
    }
    static QStringList inhalt()
    {
        return zeilen(QStringLiteral("SELECT ADIF, hex(Rec) FROM WJLI ORDER BY ADIF"));
    }
    static void programmEnde()
    {
        TdbTreiber* dummy = &ToDBFkt().DummyTreiber;
        ASSERT_TRUE(ToDatLandinfo().Open({ eLandinfo }, dummy, eTreiberSQLite));
        ToDatLandinfo().Close({ eLandinfo }, true, dummy, eTreiberSQLite);
    }
};

TEST_F(LandinfoTest, FindsAnEntityByItsNumber)
{
    neu(428, QStringLiteral("Côte d'Ivoire"));
    neu(230, QStringLiteral("Deutschland"));
    TdbLandinfo db(eLandinfo, eTreiberSQLite);
    ASSERT_TRUE(db.FindeNr(428));
    EXPECT_EQ(db.getRec().Name_deutsch(), QStringLiteral("Côte d'Ivoire"));
    EXPECT_EQ(db.iRecLandinfo.bytes(), db.neuRecLandinfo.bytes());
    EXPECT_FALSE(db.FindeNr(1));
    EXPECT_EQ(zeilen(QStringLiteral("SELECT ADIF FROM WJLI ORDER BY ADIF")),
        (QStringList { QStringLiteral("230"), QStringLiteral("428") }));
}

TEST_F(LandinfoTest, RepairsOnlyATableWithEntity521AndOnlyOnce)
{
    neu(502, QStringLiteral("Mazedonien"));
    neu(296, QStringLiteral("Förderation Sebien & Montenegro"));
    neu(190, QStringLiteral("Samoa"), 10);
    neu(108, QStringLiteral("Brasilien"), -3);
    const QStringList ohne521 = inhalt();
    programmEnde();
    EXPECT_EQ(inhalt(), ohne521) << "no entity 521: nothing is repaired";

    neu(521, QStringLiteral("Südsudan"), 3, QStringLiteral("ST0"));
    monitor.daten = datenVerbindung();
    programmEnde();
    ASSERT_FALSE(monitor.schreibenInTransaktion.empty());
    EXPECT_EQ(
        std::count(monitor.schreibenInTransaktion.begin(), monitor.schreibenInTransaktion.end(), false), 0);
    {
        TdbLandinfo db(eLandinfo, eTreiberSQLite);
        const std::tuple<int, const char*, int, const char*> soll[] = {
            { 502, "Nordmazedonien", 0, "" },
            { 296, "Serbien und Montenegro", 0, "" },
            { 190, "Samoa", 11, "" },
            { 108, "Brasilien", -4, "" },
            { 521, "Südsudan", 3, "Z8" },
        };
        for (const auto& [adif, name, utc, prefix] : soll) {
            SCOPED_TRACE(adif);
            ASSERT_TRUE(db.FindeNr(adif));
            EXPECT_EQ(db.getRec().Name_deutsch(), QString::fromUtf8(name));
            EXPECT_EQ(db.getRec().UTC(), utc);
            EXPECT_EQ(db.getRec().Prefix(), QString::fromLatin1(prefix));
        }
        EXPECT_FALSE(db.FindeNr(188)) << "a missing entity is skipped, not created";
    }
    const QStringList nachher = inhalt();
    const qint64 geschrieben = aenderungenDaten();
    programmEnde();
    EXPECT_EQ(inhalt(), nachher);
    EXPECT_EQ(aenderungenDaten(), geschrieben) << "the second run writes nothing";
    EXPECT_EQ(fehler(), "");
}

TEST_F(LandinfoTest, LegacyFileIsConvertedOnce)
{
    std::vector<QByteArray> saetze;
    for (int adif : { 230, 521 }) {
        TLandinfo r;
        r.setADIF(adif);
        r.setHauptstadt(adif == 230 ? QStringLiteral("Berlin") : QStringLiteral("Juba"));
        saetze.push_back(r.bytes());
    }
    schreibeAlteTabelle(daten, QStringLiteral("WJLI"), TLandinfo::Groesse, { { 5, false } }, saetze);
    {
        TdbLandinfo db(eLandinfo, eTreiberSQLite);
        EXPECT_EQ(db.wurdeKonvertiert(), 1);
        ASSERT_TRUE(db.FindeNr(521));
        EXPECT_EQ(db.getRec().Hauptstadt(), QStringLiteral("Juba"));
        EXPECT_EQ(db.getRec().bytes(), saetze[1]) << "the record arrives byte for byte";
    }
    TdbLandinfo wieder(eLandinfo, eTreiberSQLite);
    EXPECT_EQ(wieder.wurdeKonvertiert(), 0);
    EXPECT_TRUE(liegt(daten + QStringLiteral("DKOLD/WJLI.DAT")));
}

TEST_F(LandinfoTest, OpenWithTheEmptySetOpensNothing)
{
    TdbTreiber* lokal = nullptr;
    EXPECT_TRUE(ToDatLandinfo().Open({}, lokal, eTreiberSQLite));
    EXPECT_EQ(lokal, nullptr);
}

} // namespace
