// The settings tables and the locator-display table on SQLite: one row in "WJSETUP", records
// stored byte for byte, and everything still there after the databases were closed and opened
// again as at a restart of the program.
#include "SetupTestBytes.h"
#include "TestTabelle.h"

#include "base/ToSetups.h"
#include "db/DbHooks.h"
#include "db/TDBFkt.h"
#include "db/TSQLiteDriverListe.h"
#include "db/TdbLocAnzeige.h"
#include "db/TdbSetup.h"
#include "db/ToDatSetup.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class SetupTabelleTest : public ::testing::Test
{
protected:
    Meldungen meldungen;
    QTemporaryDir dir;
    ToSetupDirs alteOrdner = *ToSetups.getDirs();

    SetupTabelleTest()
    {
        ToSQLiteDriverListe().SchliesseConnections(false);
        ToSetups.getDirs()->setDirDaten(dir.path() + QStringLiteral("/daten"));
        ToSetups.getDirs()->setDirEinstellungen(dir.path() + QStringLiteral("/dk"));
        QDir().mkpath(dir.filePath(QStringLiteral("daten")));
        QDir().mkpath(dir.filePath(QStringLiteral("dk")));
        EXPECT_TRUE(ToDBFkt().Initialisiere_Datenbanken());
    }
    ~SetupTabelleTest() override
    {
        QString offen;
        ToDBFkt().Schliesse_Datenbanken(offen);
        ToSetups.setDirs(alteOrdner);
    }
    // What the program does at its end and its next start: every connection closed.
    static void neustart()
    {
        QString offen;
        ToDBFkt().Schliesse_Datenbanken(offen);
        EXPECT_TRUE(offen.isEmpty()) << offen.toStdString();
        EXPECT_TRUE(ToDBFkt().Initialisiere_Datenbanken());
    }
    void keineFehler() const
    {
        EXPECT_TRUE(meldungen.fehler.isEmpty()) << meldungen.fehler.join(u'\n').toStdString();
    }
};

TEST_F(SetupTabelleTest, TestOpenCreatesTheSettingsFileUserOnly)
{
    const QString datei = dir.filePath(QStringLiteral("daten/usereinstellungen.db"));
    ASSERT_FALSE(QFile::exists(datei));
    EXPECT_TRUE(ToDatSetup.TestOpen({ eSetupMv }));
    ASSERT_TRUE(QFile::exists(datei));
    EXPECT_EQ(QFileInfo(datei).permissions()
            & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
        QFile::Permissions());
    EXPECT_TRUE(QFileInfo(datei).permissions().testFlag(QFile::WriteOwner));
    keineFehler();
}

TEST_F(SetupTabelleTest, TestOpenFailsWhereNoFileCanBeCreated)
{
    ToSetups.getDirs()->setDirDaten(dir.path() + QStringLiteral("/fehlt/nicht/da"));
    EXPECT_FALSE(ToDatSetup.TestOpen({ eSetupMv }));
    EXPECT_EQ(meldungen.fehler.size(), 1);
}

TEST_F(SetupTabelleTest, AddStoresOneRowAndCopiesItsNumberBack)
{
    TdbSetup db(eSetupMv, eTreiberSQLite);
    ASSERT_TRUE(db.mitopendb);
    EXPECT_FALSE(db.Erste(1, eDBLimit1));
    db.Clear();
    ASSERT_TRUE(db.Add());
    EXPECT_EQ(db.getRecMV().autore(), 1);
    EXPECT_EQ(db.aktRecMV().autore(), 1);
    EXPECT_EQ(db.Zaehle(QString(), QStringLiteral("*")), 1);
    ASSERT_TRUE(db.Erste(1, eDBLimit1));
    TSetupMv erwartet;
    erwartet.setautore(1);
    EXPECT_EQ(db.getRecMV().bytes(), erwartet.bytes()); // zeros but for the record number
    db.Clear();
    EXPECT_EQ(db.getRecMV().bytes(), QByteArray(5265, '\0'));
    keineFehler();
}

TEST_F(SetupTabelleTest, RecordRoundTripsByteForByteAcrossARestart)
{
    QByteArray bild = setupZufallsBytes(5265, 99);
    TSetupMv satz;
    satz.setBytes(bild);
    {
        TdbSetup db(eSetupMv, eTreiberSQLite);
        db.Clear();
        db.setRec(satz);
        ASSERT_TRUE(db.Add());
    }
    neustart();
    TdbSetup db(eSetupMv, eTreiberSQLite);
    ASSERT_TRUE(db.Erste(1, eDBLimit1));
    TSetupMv erwartet = satz;
    erwartet.setautore(1); // the table's record number replaces whatever the record carried
    EXPECT_EQ(db.getRecMV().bytes(), erwartet.bytes());

    // A change writes the whole record over the same row.
    TSetupMv neu = db.getRecMV();
    neu.setwebsplitter2(1234);
    db.setRec(neu);
    ASSERT_TRUE(db.Change(eDBChangeStd));
    EXPECT_EQ(db.Zaehle(QString(), QStringLiteral("*")), 1);
    TdbSetup wieder(eSetupMv, eTreiberSQLite);
    ASSERT_TRUE(wieder.Erste(1, eDBLimit1));
    EXPECT_EQ(wieder.getRecMV().bytes(), neu.bytes());
    keineFehler();
}

TEST_F(SetupTabelleTest, SetRecOfAnotherKindChangesNothing)
{
    TdbSetup dk(eSetupDk, eTreiberSQLite);
    TSetupMv mv;
    mv.setautore(5);
    mv.setHGColor(77);
    dk.setRec(mv);
    EXPECT_EQ(dk.getRecMV().bytes(), QByteArray(5265, '\0'));
    EXPECT_EQ(dk.GetTyp(), eSetupDk);
}

TEST_F(SetupTabelleTest, SiblingRecordsAreCarriedWhole)
{
    TSetupDk dk;
    dk.setBytes(setupZufallsBytes(3530, 3));
    TSetupDkZus zus;
    zus.setBytes(setupZufallsBytes(50408, 4));
    {
        TdbSetup a(eSetupDk, eTreiberSQLite);
        a.setRec(dk);
        ASSERT_TRUE(a.Add());
        TdbSetup b(eSetupDkZus, eTreiberSQLite);
        b.setRec(zus);
        ASSERT_TRUE(b.Add());
    }
    // The sibling's tables live in its settings folder, in its file of that group.
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("dk/usereinstellungen.db"))));
    neustart();
    TdbSetup a(eSetupDk, eTreiberSQLite);
    ASSERT_TRUE(a.Erste(1, eDBLimit1));
    dk.setautore(1);
    EXPECT_EQ(a.getRecDK().bytes(), dk.bytes());
    TdbSetup b(eSetupDkZus, eTreiberSQLite);
    ASSERT_TRUE(b.Erste(1, eDBLimit1));
    zus.setautore(1);
    EXPECT_EQ(b.getRecDKZus().bytes(), zus.bytes());
    keineFehler();
}

TEST_F(SetupTabelleTest, SiblingKindComesFromTheInstalledRule)
{
    int gefragt = 0;
    {
        DbHooks::Scoped hooks(TDbHooks { .dkTreiber = [&] {
            ++gefragt;
            return eTreiberSQLite;
        } });
        TdbSetup a(eSetupDk, eTreiberIsam);
        EXPECT_EQ(a.getTreiberTyp(), eTreiberSQLite);
        EXPECT_TRUE(a.mitopendb);
    }
    EXPECT_GE(gefragt, 1);
    EXPECT_EQ(TToDatSetup::TestDKTreiber(), eTreiberSQLite);
    EXPECT_EQ(TToDatSetup::GetDatName(eSetupDk), QStringLiteral("DKSETUP"));
    EXPECT_EQ(TToDatSetup::GetDatName(eSetupDkZus), QStringLiteral("DKSETUP2"));
    EXPECT_EQ(TToDatSetup::GetDatName(eSetupMv), QStringLiteral("WJSETUP"));
}

// ---- locator-display table ----------------------------------------------------------------------

bool markiere(const QString& loc, bool bestaetigt, TColor farbe)
{
    TdbLocAnzeige db(eLocAnzeige, eTreiberSQLite);
    if (db.FindeLoc(loc)) {
        db.setBestaetigt(bestaetigt);
        db.setFarbe(farbe);
        return db.Change();
    }
    db.Clear();
    db.setBestaetigt(bestaetigt);
    db.setFarbe(farbe);
    db.setLoc(loc);
    return db.Add();
}

TEST_F(SetupTabelleTest, LocatorMarksKeepStateAndColourAcrossARestart)
{
    ASSERT_TRUE(markiere(QStringLiteral("JO31AB"), true, 0x0000FF00));
    ASSERT_TRUE(markiere(QStringLiteral("JO31AC"), false, 0x000000FF));
    ASSERT_TRUE(markiere(QStringLiteral("IO91WM"), true, 0x00FF0000));
    // Marking again changes the row instead of adding one.
    ASSERT_TRUE(markiere(QStringLiteral("JO31AB"), false, 0x00ABCDEF));
    neustart();
    TdbLocAnzeige db(eLocAnzeige, eTreiberSQLite);
    EXPECT_EQ(db.Zaehle(QString(), QStringLiteral("*")), 3);
    struct Fall
    {
        const char* loc;
        bool bestaetigt;
        TColor farbe;
    };
    for (const Fall& f : { Fall { "JO31AB", false, 0x00ABCDEF }, Fall { "JO31AC", false, 0x000000FF },
             Fall { "IO91WM", true, 0x00FF0000 } }) {
        SCOPED_TRACE(f.loc);
        ASSERT_TRUE(db.FindeLoc(QString::fromLatin1(f.loc)));
        EXPECT_EQ(db.Loc(), QString::fromLatin1(f.loc));
        EXPECT_EQ(db.bestaetigt(), f.bestaetigt);
        EXPECT_EQ(db.Farbe(), f.farbe);
        EXPECT_EQ(db.getRec().data()[11], f.bestaetigt ? 255 : 0);
    }
    keineFehler();
}

TEST_F(SetupTabelleTest, FindeLocIsExactSearchLocFindsTheSquaresInside)
{
    ASSERT_TRUE(markiere(QStringLiteral("JO31AB"), true, 1));
    ASSERT_TRUE(markiere(QStringLiteral("JO31XX"), true, 2));
    ASSERT_TRUE(markiere(QStringLiteral("JO32AA"), true, 3));
    TdbLocAnzeige db(eLocAnzeige, eTreiberSQLite);
    EXPECT_FALSE(db.FindeLoc(QStringLiteral("JO31")));
    ASSERT_TRUE(db.SearchLoc(QStringLiteral("JO31"), eDBLimitAll, eDBSearchAlle));
    EXPECT_EQ(db.Loc(), QStringLiteral("JO31AB"));
    ASSERT_TRUE(db.Naechste(false, true));
    EXPECT_EQ(db.Loc(), QStringLiteral("JO31XX"));
    // Case does not matter for the key column.
    EXPECT_TRUE(db.FindeLoc(QStringLiteral("jo31ab")));
    // "keine Anzeige" over the four-character square: every entry inside it goes.
    TdbLocAnzeige loescher(eLocAnzeige, eTreiberSQLite);
    for (bool gef = db.SearchLoc(QStringLiteral("JO31"), eDBLimitAll, eDBSearchAlle);
         gef && db.Loc().left(4) == QStringLiteral("JO31"); gef = db.Naechste(false, true)) {
        ASSERT_TRUE(loescher.FindWithHauptKeyStr(db.Loc()));
        ASSERT_TRUE(loescher.Loesche());
    }
    TdbLocAnzeige danach(eLocAnzeige, eTreiberSQLite);
    EXPECT_EQ(danach.Zaehle(QString(), QStringLiteral("*")), 1);
    EXPECT_TRUE(danach.FindeLoc(QStringLiteral("JO32AA")));
    EXPECT_FALSE(danach.FindeLoc(QStringLiteral("JO31AB")));
    keineFehler();
}

TEST_F(SetupTabelleTest, LocatorIsCutToSixAndColourStartsAtZero)
{
    {
        TdbLocAnzeige db(eLocAnzeige, eTreiberSQLite);
        db.Clear();
        db.setLoc(QStringLiteral("JN58TDXY"));
        db.setBestaetigt(true);
        ASSERT_TRUE(db.Add());
    }
    TdbLocAnzeige db(eLocAnzeige, eTreiberSQLite);
    ASSERT_TRUE(db.FindeLoc(QStringLiteral("JN58TD")));
    EXPECT_EQ(db.Loc(), QStringLiteral("JN58TD"));
    EXPECT_EQ(db.Farbe(), 0);
    EXPECT_FALSE(db.DL());
    EXPECT_TRUE(db.FindeLoc(QStringLiteral("JN58TDXY"))); // the look-up key is cut the same way
    keineFehler();
}

} // namespace
