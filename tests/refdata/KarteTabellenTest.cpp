// Point-list, IOTA and flag tables, the places of the map-data service and its progress
// window.
#include "KarteTestUmgebung.h"

#include "db/TSqlConnection.h"
#include "refdata/TdbDFlaggen.h"
#include "refdata/TdbIOTA.h"
#include "refdata/ToDatIOTA.h"

#include <QLabel>
#include <sqlite3.h>

namespace {

QStringList tabellenZeilen(enumTreiberTabelleGruppe gruppe, const QString& ordner, const QString& sql)
{
    QStringList r;
    auto c = ToSQLiteDriverListe().InitConnection(gruppe, ordner + QStringLiteral("x"));
    QString fehler;
    sqlite3_stmt* st = c ? c->prepare(sql, &fehler) : nullptr;
    EXPECT_TRUE(st) << fehler.toStdString();
    if (!st)
        return r;
    while (sqlite3_step(st) == SQLITE_ROW) {
        QStringList spalten;
        for (int i = 0; i < sqlite3_column_count(st); ++i)
            spalten << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
        r << spalten.join(u'|');
    }
    sqlite3_reset(st);
    return r;
}

using KarteTabellenTest = KarteTest;

TEST_F(KarteTabellenTest, PointListsStoreTheirUsedLengthAndSearchADIFStartsAtTheFirstList)
{
    schreibeListen(ePunkte,
        { rechteck(5, 0, 0, 0.1f, 0.1f, 1, 7), rechteck(2, 0, 0, 0.1f, 0.1f, 1, 7),
            rechteck(9, 0, 0, 0.1f, 0.1f, 1, 3) });
    EXPECT_EQ(TdbPunkte::CacheSatzGroesse(ePunkte, 3), 53);
    EXPECT_EQ(TdbPunkte::CacheSatzGroesse(ePunktePhysis, 3), 49);
    EXPECT_EQ(tabellenZeilen(
                  eTreiberTabDaten, daten, QStringLiteral("SELECT li_Nummer, RecSize FROM WJP ORDER BY 1")),
        (QStringList { QStringLiteral("2|81"), QStringLiteral("5|81"), QStringLiteral("9|81") }));
    TdbPunkte db(ePunkte, eTreiberSQLite);
    ASSERT_TRUE(db.SearchADIF(7, eDBLimitAll));
    EXPECT_EQ(db.iRec().li_Nummer(), 2);
    ASSERT_TRUE(db.Naechste(false, true));
    EXPECT_EQ(db.iRec().li_Nummer(), 5);
    EXPECT_EQ(db.li_ADIF(), 7);
    // lowering the count stores the shorter length
    db.setLi_AnzPunkte(1);
    ASSERT_TRUE(db.Change());
    EXPECT_TRUE(
        tabellenZeilen(eTreiberTabDaten, daten, QStringLiteral("SELECT RecSize FROM WJP WHERE li_Nummer = 5"))
        == QStringList { QStringLiteral("57") });

    TdbPunkte dl(ePunkteDL, eTreiberSQLite);
    dl.setLi_ADIF(230);
    EXPECT_EQ(dl.li_ADIF(), 0);
}

TEST_F(KarteTabellenTest, FillCacheReportsProgressEvery200ListsForBothRows)
{
    std::vector<KarteListe> listen;
    for (int i = 1; i <= 450; ++i)
        listen.push_back(rechteck(i, 0, 0, 0.1f, 0.1f));
    schreibeListen(ePunkteDL, listen);
    TdbPunkte db(ePunkteDL, eTreiberSQLite);
    TMemStream cache, index;
    std::vector<std::pair<int, int32_t>> meldungen;
    EXPECT_EQ(db.getAnzCacheBytes(), 450 * 57);
    EXPECT_EQ(db.FillCache(cache, index, 5,
                  [&](enumKarteLadeFortschritt, uint8_t was, int32_t anz, int32_t) {
                      meldungen.push_back({ was, anz });
                  }),
        450);
    EXPECT_EQ(cache.Size(), 450 * 57);
    EXPECT_EQ(meldungen,
        (std::vector<std::pair<int, int32_t>> {
            { 5, 199 * 57 }, { 6, 199 * 20 }, { 5, 399 * 57 }, { 6, 399 * 20 } }));
}

TEST_F(KarteTabellenTest, IOTALookupsAcceptTheHyphenAndTheRepairsRunAtCompleteClose)
{
    TdbTreiber* tr = nullptr;
    ASSERT_TRUE(ToDatIOTA().Open({ eIOTAStd, eIOTAKoord }, tr, eTreiberSQLite));
    {
        TdbIOTA g(eIOTAStd, eTreiberSQLite, eDBFlushNein);
        for (const char* nr : { "EU005", "EU-007", "OC018" }) {
            g.Clear();
            g.SetNr(QLatin1String(nr));
            g.SetName(QStringLiteral("Gruppe"));
            ASSERT_TRUE(g.Add());
        }
        EXPECT_TRUE(g.FindeNr(QStringLiteral("eu-005")));
        EXPECT_EQ(g.Nr(), QStringLiteral("EU005"));
        EXPECT_TRUE(g.FindeNr(QStringLiteral("EU-007")));
        EXPECT_FALSE(g.FindeNr(QStringLiteral("EU009")));
        EXPECT_EQ(g.x1(), 0);
        TdbIOTA k(eIOTAKoord, eTreiberSQLite, eDBFlushNein);
        k.Clear();
        k.SetNr(QStringLiteral("AF065"));
        k.Sety1(-5);
        k.Sety2(-10);
        ASSERT_TRUE(k.Add());
        k.Clear();
        ASSERT_TRUE(k.Add()); // a record without reference goes in the repairs
    }
    ToDatIOTA().Close({ eIOTAStd, eIOTAKoord }, true, tr, eTreiberSQLite);
    delete tr;

    TdbIOTA k(eIOTAKoord, eTreiberSQLite, eDBFlushNein);
    ASSERT_TRUE(k.FindeNr(QStringLiteral("AF065")));
    EXPECT_EQ(k.y1(), 5);
    EXPECT_EQ(k.y2(), 10);
    ASSERT_TRUE(k.FindeNr(QStringLiteral("AN020")));
    EXPECT_EQ(k.x1(), 179.99);
    EXPECT_EQ(k.y2(), -67.67);
    EXPECT_EQ(tabellenZeilen(eTreiberTabDaten, daten, QStringLiteral("SELECT count(*) FROM WJIOTAK")),
        QStringList { QStringLiteral("27") });
    TdbIOTA g(eIOTAStd, eTreiberSQLite, eDBFlushNein);
    ASSERT_TRUE(g.FindeNr(QStringLiteral("OC018")));
    EXPECT_EQ(g.Name(), QStringLiteral("T33-BANABA"));
}

TEST_F(KarteTabellenTest, FlagsAreStoredWithTheirNote)
{
    int32_t nr = 0;
    {
        TdbDFlaggen db(eDFlaggen, eTreiberSQLite);
        TDFlaggen f;
        f.setSchrift(QStringLiteral("Fahne"));
        f.setNotiz(QStringLiteral("zehn Zchn."));
        f.setDLKarte(true);
        db.setRec(f);
        ASSERT_TRUE(db.Add());
        nr = db.getRec().autore();
        EXPECT_GT(nr, 0);
        db.Clear();
        db.neuRecDFlaggen.setSchrift(QStringLiteral("ohne"));
        ASSERT_TRUE(db.Add());
    }
    EXPECT_EQ(tabellenZeilen(eTreiberTabUserDaten, daten,
                  QStringLiteral("SELECT RecSize, length(Rec) FROM WJFD ORDER BY rowid")),
        (QStringList { QStringLiteral("131|131"), QStringLiteral("120|120") }));
    TdbDFlaggen db(eDFlaggen, eTreiberSQLite);
    ASSERT_TRUE(db.FindeNr(nr + 1));
    ASSERT_TRUE(db.FindeNr(nr));
    EXPECT_EQ(db.getRec().Notiz(), QStringLiteral("zehn Zchn."));
    EXPECT_TRUE(db.getRec().DLKarte());
    // a note read after a longer one keeps nothing of it
    ASSERT_TRUE(db.FindeNr(nr + 1));
    EXPECT_EQ(db.getRec().Notiz(), QString());
    ASSERT_TRUE(db.Loesche());
    EXPECT_FALSE(db.FindeNr(nr + 1));
}

// Places and colours from a recorded source, and the user place files.
class KarteQuelle : public TKarteDBQuelle
{
public:
    bool Orte(enumKarteOrte was, const std::function<void(const TOrtRec&)>& ziel) override
    {
        TOrtRec r;
        if (was == eKarteOrteWelt2) {
            r.caption = QStringLiteral("Berlin");
            // Past any number a table reaches: only a damaged record carries it.
            r.tag = 2000000;
            ziel(r);
            r.tag = 3;
            ziel(r);
        }
        if (was == eKarteOrteDL2) {
            r.caption = QStringLiteral("Bonn");
            r.tag = 1;
            ziel(r);
        }
        return true;
    }
    bool Leuchttuerme(const std::function<void(const TLighthouseRec&)>& ziel) override
    {
        TLighthouseRec l;
        l.tag = 1501;
        ziel(l);
        return true;
    }
    void AdifFarben(const std::function<void(int32_t, int32_t)>& ziel) override
    {
        ziel(0, 9);
        ziel(1001, 9);
        ziel(227, 0x1234);
        ziel(206, 2);
        ziel(230, 4);
    }
};

TEST_F(KarteTabellenTest, PlacesFromTablesAndTextFilesColoursAndOutOfRangeRecords)
{
    QFile f(daten + QStringLiteral("ORTE.TXT"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("# Kommentar\nAachen;6,08;50.77;250000;3;4;\nOhne Schluss;1;2;3;4;5\nKaputt;1;2;3;x;5;\n"
            "K\xc3\xb6ln;6.95;50.94;1;0;0;\n\nNach Leerzeile;1;1;1;1;1;\n");
    f.close();
    KarteQuelle quelle;
    KarteDB().setQuelle(&quelle);
    KarteDB().Init(true);
    const TOrtRec* o = KarteDB().OrteFirstRec();
    std::vector<QString> namen;
    for (; o; o = KarteDB().OrteNextRec())
        if (!o->caption.str().isEmpty())
            namen.push_back(o->caption.str() + QLatin1Char(':') + QString::number(o->tag));
    EXPECT_EQ(namen,
        (std::vector<QString> { QStringLiteral("Berlin:3"), QStringLiteral("Aachen:4"),
            QStringLiteral("Ohne Schluss:5"), QStringLiteral("Köln:6") }));
    const TOrtRec* dl = KarteDB().OrteDLFirstRec();
    EXPECT_EQ(KarteDB().OrteDLNextRec()->caption.str(), QStringLiteral("Bonn"));
    EXPECT_NE(dl, nullptr);
    EXPECT_TRUE(monitor.lines.join(u'\n').contains(QStringLiteral("2000000")));
    EXPECT_TRUE(monitor.lines.join(u'\n').contains(QStringLiteral("InitLighthouseArray Satz 1501")));
    EXPECT_EQ(KarteDB().GetADIFFarbe(227), 0x34);
    EXPECT_EQ(KarteDB().GetADIFFarbe(206), 0x34);
    EXPECT_EQ(KarteDB().GetADIFFarbe(230), 4);
}

} // namespace
