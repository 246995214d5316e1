// The place tables end to end: records added and read back per kind, lookups, the one-time
// conversion of a legacy file, and the repairs at program end.
#include "RefdataTestUmgebung.h"

#include "db/TDBFkt.h"
#include "refdata/TdbOrte.h"
#include "refdata/ToDatOrte.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>

namespace {

class OrteTest : public RefdataTest
{
protected:
    // Adds a place of a kind with a name and position; the number the table gave it.
    static int32_t neuerOrt(enumOrte art, const QString& name, double lon = 0, double lat = 0)
    {
        TdbOrte db(art, eTreiberSQLite);
        db.Clear();
        db.setName(name);
        db.setLongitude(lon);
        db.setLatitude(lat);
        EXPECT_TRUE(db.Add());
        return db.autore();
    }
    static void neuerLeuchtturm(const QString& nummer, const QString& name)
    {
        TdbOrte db(eLighthouse, eTreiberSQLite);
        db.Clear();
        db.setNummer(nummer);
        db.setName(name);
        EXPECT_TRUE(db.Add());
    }
    // Every record of a table as stored, with its row number.
    static QStringList inhalt(enumOrte art)
    {
        return zeilen(QStringLiteral("SELECT hrowID, hex(Rec) FROM ") + TToDatOrte::TabellenName(art)
            + QStringLiteral(" ORDER BY hrowID"));
    }
    static int anzahl(enumOrte art, const QString& name)
    {
        return int(zeilen(QStringLiteral("SELECT 1 FROM ") + TToDatOrte::TabellenName(art)
            + QStringLiteral(" WHERE Name='") + name + QStringLiteral("'"))
                       .size());
    }
};

TEST_F(OrteTest, EveryKindStoresItsRecordAndReadsItBack)
{
    for (enumOrte art : { eITUCQ, eOrteDL, eOrteDL2, eOrteWelt, eOrteWelt2, eLighthouse, ePLZ }) {
        SCOPED_TRACE(TToDatOrte::TabellenName(art).toStdString());
        QByteArray gespeichert;
        {
            TdbOrte db(art, eTreiberSQLite);
            ASSERT_TRUE(db.mitopendb);
            db.Clear();
            db.setName(QStringLiteral("Ort"));
            db.setNummer(QStringLiteral("0123"));
            db.setITUCQ(u'i');
            db.setLongitude(12.5);
            db.setLatitude(-33.25);
            db.setZoom(8);
            db.setPLZ(95466);
            db.setAltautore(77);
            ASSERT_TRUE(db.Add());
            // The first record gets number 1; postcodes keep theirs.
            EXPECT_EQ(db.autore(), art == ePLZ ? 0 : 1);
            ASSERT_TRUE(db.Erste(1, eDBLimit1));
            EXPECT_EQ(db.Longitude(), 12.5);
            EXPECT_EQ(db.Latitude(), -33.25);
            gespeichert = art == eITUCQ ? db.neuRecITUCQ.bytes()
                : art == eOrteDL2       ? db.neuRecOrte2.bytes()
                : art == eLighthouse    ? db.neuRecLighthouse.bytes()
                : art == ePLZ           ? db.neuRecPLZ.bytes()
                                        : db.neuRecOrte.bytes();
        }
        // The stored copy keeps the number the record had when it was added; reading takes the
        // row number from its column.
        if (art != ePLZ)
            gespeichert.replace(4, 4, QByteArray(4, '\0'));
        EXPECT_EQ(inhalt(art),
            QStringList { QStringLiteral("1|") + QString::fromLatin1(gespeichert.toHex().toUpper()) });
    }
    EXPECT_EQ(fehler(), "");
}

TEST_F(OrteTest, FieldsOutsideTheKindsLayoutAreEmpty)
{
    TdbOrte lh(eLighthouse, eTreiberSQLite);
    lh.Clear();
    lh.setZoom(8);
    lh.setLand(QStringLiteral("DL"));
    EXPECT_EQ(lh.Zoom(), 0);
    EXPECT_EQ(lh.Land(), QString());
    EXPECT_EQ(lh.neuRecLighthouse.bytes(), TLightHouse().bytes());
    lh.setNummer(QStringLiteral("12345678"));
    EXPECT_EQ(lh.Nummer(), QStringLiteral("123456"));
    lh.setName(QString(60, u'n'));
    EXPECT_EQ(lh.Name(), QString(50, u'n'));

    TdbOrte zone(eITUCQ, eTreiberSQLite);
    zone.setNummer(QStringLiteral("12345678"));
    EXPECT_EQ(zone.Nummer(), QStringLiteral("123"));
    EXPECT_EQ(zone.Name(), QString());

    TdbOrte dl2(eOrteDL2, eTreiberSQLite);
    dl2.setWas(5);
    TOrtRec rec;
    rec.was = 9;
    dl2.Rec2Orte2Rec(rec);
    EXPECT_EQ(rec.was, 0);
}

TEST_F(OrteTest, LookupsByNameNumberAndKind)
{
    neuerOrt(eOrteWelt, QStringLiteral("Paris"));
    neuerOrt(eOrteWelt, QStringLiteral("Cote d'Ivoire"), -5.5, 7.5);
    neuerLeuchtturm(QStringLiteral("0396"), QStringLiteral("A"));
    const int32_t nr = neuerOrt(eOrteDL2, QStringLiteral("Kiel"), 10.1, 54.3);

    TdbOrte welt(eOrteWelt, eTreiberSQLite);
    monitor.lines.clear();
    ASSERT_TRUE(welt.FindeName(QStringLiteral("Cote d'Ivoire")));
    EXPECT_EQ(welt.Longitude(), -5.5);
    // The name reaches the database as a bound value, never inside the statement.
    EXPECT_FALSE(monitor.lines.join(u'\n').contains(QStringLiteral("d''Ivoire")));
    EXPECT_TRUE(welt.FindeName(QStringLiteral("paris"))) << "names compare without regard to case";
    EXPECT_FALSE(welt.FindeName(QStringLiteral("Lyon")));
    EXPECT_FALSE(welt.FindeNr(1)) << "numbers only for German list places";

    TdbOrte dl2(eOrteDL2, eTreiberSQLite);
    ASSERT_TRUE(dl2.FindeNr(nr));
    EXPECT_EQ(dl2.Name(), QStringLiteral("Kiel"));

    TdbOrte lh(eLighthouse, eTreiberSQLite);
    EXPECT_FALSE(lh.FindeName(QStringLiteral("A")));
    ASSERT_TRUE(lh.FindeNr(QStringLiteral("0396")));
    lh.setDXCC(QStringLiteral("DL"));
    TLighthouseRec l;
    lh.Rec2LighthouseRec(l);
    EXPECT_EQ(l.caption.str(), QStringLiteral("0396 A DL "));
    EXPECT_EQ(l.tag, 1);
}

TEST_F(OrteTest, ZoneLabelsByKind)
{
    for (const auto& [art, nummer] :
        { std::pair { u'c', "1" }, { u'i', "1" }, { u'c', "2" }, { u'i', "3" } }) {
        TdbOrte db(eITUCQ, eTreiberSQLite);
        db.Clear();
        db.setITUCQ(art);
        db.setNummer(QString::fromLatin1(nummer));
        ASSERT_TRUE(db.Add());
    }
    TdbOrte db(eITUCQ, eTreiberSQLite);
    ASSERT_TRUE(db.SearchTyp(QStringLiteral("c"), eDBLimitAll));
    QStringList gelesen;
    do
        gelesen << QString(db.ITUCQ()) + db.Nummer();
    while (db.Naechste(false, true) && db.ITUCQ() == u'c');
    EXPECT_EQ(gelesen, (QStringList { QStringLiteral("c1"), QStringLiteral("c2") }));
}

TEST_F(OrteTest, CoordinatesAreStoredAsNumbersWhateverTheLocale)
{
    neuerOrt(eOrteDL2, QStringLiteral("Weidenberg"), 11.708, 49.938);
    const QStringList z = zeilen(
        QStringLiteral("SELECT typeof(Longitude), typeof(Latitude), round(Longitude, 3) FROM WJOD2"));
    EXPECT_EQ(z, QStringList { QStringLiteral("real|real|11.708") });
}

TEST_F(OrteTest, LegacyFileIsConvertedOnce)
{
    std::vector<QByteArray> saetze;
    for (int i = 1; i <= 2; ++i) {
        TOrte o;
        o.setAutore(i);
        o.setName(i == 1 ? QStringLiteral("Zürich") : QStringLiteral("Aachen"));
        o.setADIF(i == 1 ? 287 : 230);
        saetze.push_back(o.bytes());
    }
    schreibeAlteTabelle(daten, QStringLiteral("WJO"), TOrte::Groesse, { { 5, false }, { 20, true } }, saetze);
    {
        TdbOrte db(eOrteWelt, eTreiberSQLite);
        EXPECT_EQ(db.wurdeKonvertiert(), 1);
        ASSERT_TRUE(db.FindeName(QStringLiteral("Zürich")));
        EXPECT_EQ(db.ADIF(), 287);
        EXPECT_EQ(db.autore(), 1);
        ASSERT_TRUE(db.Erste(2, eDBLimitAll));
        EXPECT_EQ(db.Name(), QStringLiteral("Aachen"));
    }
    EXPECT_TRUE(liegt(daten + QStringLiteral("DKOLD/WJO.DAT")));
    EXPECT_FALSE(liegt(daten + QStringLiteral("WJO.DAT")));
    TdbOrte wieder(eOrteWelt, eTreiberSQLite);
    EXPECT_EQ(wieder.wurdeKonvertiert(), 0);
    EXPECT_EQ(wieder.Zaehle(QString(), QStringLiteral("*")), 2);
    EXPECT_EQ(fehler(), "");
}

TEST_F(OrteTest, IsamDriverFindsByPaddedUpperCaseNames)
{
    {
        TdbOrte db(eOrteWelt, eTreiberIsam);
        ASSERT_TRUE(db.mitopendb);
        for (const char* n : { "Bolzano", "Aachen" }) {
            db.Clear();
            db.setName(QString::fromLatin1(n));
            ASSERT_TRUE(db.Add());
        }
        EXPECT_EQ(db.autore(), 2);
        ASSERT_TRUE(db.FindeName(QStringLiteral("bolzano")));
        EXPECT_EQ(db.Name(), QStringLiteral("Bolzano"));
        db.setADIF(248);
        ASSERT_TRUE(db.Change());
        ASSERT_TRUE(db.FindeName(QStringLiteral("BOLZANO")));
        EXPECT_EQ(db.ADIF(), 248);
    }
    TdbOrte lh(eLighthouse, eTreiberIsam);
    lh.Clear();
    lh.setNummer(QStringLiteral("0396"));
    ASSERT_TRUE(lh.Add());
    EXPECT_TRUE(lh.FindeNr(QStringLiteral("0396")));
    EXPECT_EQ(fehler(), "");
}

TEST_F(OrteTest, RepairsAtProgramEndRunOnceInOneTransaction)
{
    for (const char* n : { "BOLANZO", "Eraserburgh", "Mingacevir", "Yugoslavia" })
        neuerOrt(eOrteWelt, QString::fromLatin1(n));
    for (const char* n : { "Eraserburgh", "Aachen", "Macedonia", "Albania" })
        neuerOrt(eOrteWelt2, QString::fromLatin1(n));
    neuerOrt(eOrteDL2, QStringLiteral("Brunsbüttel"), 9.13, 53.0);
    neuerOrt(eOrteDL2, QStringLiteral("Marxwalde"));
    neuerLeuchtturm(QStringLiteral("0396"), QStringLiteral("Alte Weser"));

    enumsetOrte alle = { eITUCQ, eOrteDL, eOrteDL2, eOrteWelt, eOrteWelt2, eLighthouse };
    TdbTreiber* dummy = &ToDBFkt().DummyTreiber;
    ASSERT_TRUE(ToDatOrte().Open(alle, dummy, eTreiberSQLite));
    monitor.daten = datenVerbindung();
    ToDatOrte().Close(alle, true, dummy, eTreiberSQLite);

    ASSERT_FALSE(monitor.schreibenInTransaktion.empty());
    EXPECT_EQ(
        std::count(monitor.schreibenInTransaktion.begin(), monitor.schreibenInTransaktion.end(), false), 0);
    EXPECT_FALSE(monitor.daten->inTransaction());
    {
        TdbOrte welt(eOrteWelt, eTreiberSQLite);
        EXPECT_FALSE(welt.FindeName(QStringLiteral("BOLANZO")));
        EXPECT_TRUE(welt.FindeName(QStringLiteral("Bolzano")));
        EXPECT_TRUE(welt.FindeName(QStringLiteral("Fraserburgh")));
        ASSERT_TRUE(welt.FindeName(QStringLiteral("Mingacevir")));
        EXPECT_EQ(welt.ADIF(), 18);
        ASSERT_TRUE(welt.FindeName(QStringLiteral("Serbia and Montenegro")));
        EXPECT_EQ(welt.posoffsetx(), -100);
        EXPECT_EQ(welt.posoffsety(), -30);
        ASSERT_TRUE(welt.FindeName(QStringLiteral("Kosovo")));
        EXPECT_EQ(welt.Zoom(), 129);
        EXPECT_EQ(welt.was(), 7);
        EXPECT_EQ(welt.Longitude(), 19);
        ASSERT_TRUE(welt.FindeName(QStringLiteral("Albania")));
        EXPECT_EQ(welt.ADIF(), 7);
        EXPECT_EQ(welt.posoffsetx(), -140);

        TdbOrte liste(eOrteWelt2, eTreiberSQLite);
        EXPECT_TRUE(liste.FindeName(QStringLiteral("Eraserburgh"))) << "the list table keeps this name";
        ASSERT_TRUE(liste.FindeName(QStringLiteral("Aachen")));
        EXPECT_EQ(liste.ADIF(), 230);
        EXPECT_TRUE(liste.FindeName(QStringLiteral("North Macedonia")));

        TdbOrte dl(eOrteDL2, eTreiberSQLite);
        ASSERT_TRUE(dl.FindeName(QStringLiteral("Weidenberg")));
        EXPECT_EQ(dl.Zoom(), 8);
        EXPECT_EQ(dl.Longitude(), double(11.708f));
        ASSERT_TRUE(dl.FindeName(QStringLiteral("Brunsbüttel")));
        EXPECT_EQ(dl.Latitude(), double(53.92f));
        EXPECT_EQ(dl.Longitude(), double(9.13f));
        EXPECT_TRUE(dl.FindeName(QStringLiteral("Neu Hardenberg")));

        TdbOrte lh(eLighthouse, eTreiberSQLite);
        ASSERT_TRUE(lh.FindeNr(QStringLiteral("0396")));
        EXPECT_EQ(lh.Longitude(), double(8.084328f));
        EXPECT_EQ(lh.Latitude(), double(53.852468f));
    }
    EXPECT_EQ(anzahl(eOrteWelt2, QStringLiteral("Albania")), 1);
    EXPECT_EQ(anzahl(eOrteWelt2, QStringLiteral("Kosovo")), 1);

    // The second program end finds nothing left to do.
    std::map<enumOrte, QStringList> vorher;
    for (enumOrte art : { eOrteWelt, eOrteWelt2, eOrteDL2, eLighthouse })
        vorher[art] = inhalt(art);
    const qint64 geschrieben = aenderungenDaten();
    ASSERT_TRUE(ToDatOrte().Open(alle, dummy, eTreiberSQLite));
    ToDatOrte().Close(alle, true, dummy, eTreiberSQLite);
    EXPECT_EQ(aenderungenDaten(), geschrieben);
    for (enumOrte art : { eOrteWelt, eOrteWelt2, eOrteDL2, eLighthouse })
        EXPECT_EQ(inhalt(art), vorher[art]) << TToDatOrte::TabellenName(art).toStdString();
    EXPECT_EQ(anzahl(eOrteDL2, QStringLiteral("Weidenberg")), 1);
    EXPECT_EQ(fehler(), "");
}

TEST_F(OrteTest, OpenWithTheEmptySetOpensNothing)
{
    TdbTreiber* lokal = nullptr;
    EXPECT_TRUE(ToDatOrte().Open({}, lokal, eTreiberSQLite));
    EXPECT_EQ(lokal, nullptr);
    EXPECT_EQ(ToDatOrte().GetDB(eOrteWelt, eTreiberSQLite, lokal), nullptr);
}

} // namespace
