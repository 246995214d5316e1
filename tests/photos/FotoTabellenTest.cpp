// Opening and closing the picture tables by kind, and the upgrade of a picture table of the
// older layout.
#include "FotoTestUmgebung.h"

#include "base/IsamKeyStr.h"
#include "db/TdbTreiber.h"
#include "isam/IsamEngine.h"
#include "photos/ToDatFoto.h"

namespace {

// Exercises the picture tables against real SQLite files in the fixture's temporary folders. The
// tests open a table through ToDatFotoDef() or a TdbFoto, then check the driver's table name, the
// files on disk and the rows that zeilen() reads back by plain SQL. Older data is laid down first,
// by SQL or as an Isam file, because opening the table is what converts it. Each TdbFoto sits in
// its own block, so it is gone before the files or rows are looked at.
class FotoTabellenTest : public FotoTest
{
};

TEST_F(FotoTabellenTest, OpenAndCloseBySetOfKinds)
{
    // Open fills this pointer. Close empties only its SqLiteTreiber and leaves the object itself,
    // so the test deletes it at the end.
    TdbTreiber* lokal = nullptr;
    ToDatFoto& def = ToDatFotoDef();
    EXPECT_TRUE(def.Open({}, lokal, eTreiberSQLite));
    EXPECT_TRUE(def.Open({ eQSLGruppedb }, lokal, eTreiberSQLite)) << "bit 5 has no table of its own";
    // Both calls above succeed without opening a table, so either no object was made or it has no
    // SQLite driver.
    EXPECT_TRUE(!lokal || !lokal->SqLiteTreiber);
    def.Close({ eQSLGruppedb }, false, lokal, eTreiberSQLite);

    // ASSERT here and on the next line, because the lines below dereference lokal and its driver.
    ASSERT_TRUE(def.Open({ eQSLGruppe_dbneu }, lokal, eTreiberSQLite));
    ASSERT_TRUE(lokal && lokal->SqLiteTreiber);
    EXPECT_EQ(lokal->SqLiteTreiber->getTabelleName(), QStringLiteral("WJQSLG2"));
    // Asking for eQSLGruppedb returns the object that was opened as eQSLGruppe_dbneu.
    EXPECT_EQ(def.GetDB(eQSLGruppedb, eTreiberSQLite, lokal), lokal);
    EXPECT_TRUE(def.Open({ eADIFFoto }, lokal, eTreiberSQLite)) << "a second table reports already open";
    // The true result for eADIFFoto did not switch tables: lokal still points to the first one.
    EXPECT_EQ(lokal->SqLiteTreiber->getTabelleName(), QStringLiteral("WJQSLG2"));
    def.Close({ eQSLGruppedb }, false, lokal, eTreiberSQLite);
    EXPECT_TRUE(lokal->SqLiteTreiber) << "closing bit 5 closes nothing";
    def.Close({ eQSLGruppe_dbneu }, false, lokal, eTreiberSQLite);
    EXPECT_FALSE(lokal->SqLiteTreiber);
    delete lokal;

    struct Case
    {
        enumFoto art;
        const char* name;
    };
    // An empty name marks a kind for which GetDatName has no table name. eVerzeichnisQSLThumb is
    // one, though its TdbFoto works on a table WJQSLT, as the next test shows.
    const Case namen[] = { { eFlaggeklein, "WJFK" }, { eADIFFoto, "WJB" }, { eQSLFotoWj, "WJQSL" },
        { eADIFFotoThumb, "WJBT" }, { eQSLFotoWjThumb, "WJQSLT" }, { eQSLGruppedb, "" },
        { eQSLGruppe_dbneu, "WJQSLG2" }, { eFlagge, "WJF" }, { eCIAMaps, "WJCM" }, { eQSLFotoDk, "DK4QSL" },
        { eADIFFotoTemp, "WJBTemp" }, { eVerzeichnisQSLThumb, "" }, { eQSLFotoDkThumb, "DK4QSLT" },
        { eFotoListe, "" } };
    for (const Case& c : namen)
        EXPECT_EQ(ToDatFoto::GetDatName(c.art), QString::fromLatin1(c.name)) << int(c.art);
}

TEST_F(FotoTabellenTest, FolderThumbnailsLiveInTheFolder)
{
    {
        // The second argument is the picture folder. The database file is made there and not in
        // the data folder.
        TdbFoto db(eVerzeichnisQSLThumb, bilder);
        ASSERT_TRUE(db.getDB());
        EXPECT_EQ(db.getDB()->SqLiteTreiber->getTabelleName(), QStringLiteral("WJQSLT"));
    }
    EXPECT_TRUE(QFile::exists(bilder + QStringLiteral("userdatenf.db")));
    {
        TdbFoto dk(eQSLFotoDk);
        ASSERT_TRUE(dk.getDB());
    }
    EXPECT_TRUE(QFile::exists(datenDK + QStringLiteral("userdatenf.db")))
        << "the sibling's scans stay in its folder";
}

TEST_F(FotoTabellenTest, OldLayoutKeepsEveryRowAndGetsItsFlags)
{
    {
        TdbFoto gruppe(eQSLGruppedb); // opens the own user picture database
    }
    // This table lacks hatImage and hatThumb. It has to exist before the first TdbFoto of kind
    // eQSLFotoWj, so that opening meets the older layout.
    ASSERT_TRUE(ausfuehren(eTreiberTabUserFotos,
        QStringLiteral("CREATE TABLE WJQSL (hrowID INTEGER PRIMARY KEY AUTOINCREMENT, ADIF INTEGER, "
                       "Nr INTEGER, QSLNr INTEGER, Titel VARCHAR, Bemerkung VARCHAR, Image BLOB, "
                       "Imageda INTEGER, Rec BLOB, RecSize INTEGER)")));
    // Row 1 has a quote in its title and a two-byte image; row 2 has NULL for Image and Imageda.
    // Together they show whether text, blobs and NULLs survive the upgrade.
    ASSERT_TRUE(ausfuehren(eTreiberTabUserFotos,
        QStringLiteral("INSERT INTO WJQSL (ADIF, Nr, QSLNr, Titel, Bemerkung, Image, Imageda, Rec, "
                       "RecSize) VALUES (230, 0, 1, 'O''Neil', 'x', X'FFD8', 1, X'00', 1), "
                       "(281, 0, 2, 'EA1', 'y', NULL, NULL, X'01', 1)")));
    {
        TdbFoto db(eQSLFotoWj);
        ASSERT_TRUE(db.getDB());
        EXPECT_TRUE(db.HatThumbFeld());
    }
    // NULL reads back as an empty field, hence the three bars after EA1 in row 2. Both new flags
    // are 0 in both rows, and the row numbers are kept.
    EXPECT_EQ(
        zeilen(eTreiberTabUserFotos,
            QStringLiteral("SELECT hrowID, ADIF, QSLNr, Titel, hex(Image), Imageda, hatImage, hatThumb, "
                           "hex(Rec) FROM WJQSL ORDER BY hrowID")),
        (QStringList {
            QStringLiteral("1|230|1|O'Neil|FFD8|1|0|0|00"), QStringLiteral("2|281|2|EA1|||0|0|01") }));
    EXPECT_EQ(
        zeilen(eTreiberTabUserFotos,
            QStringLiteral("SELECT name FROM sqlite_master WHERE name IN ('WJQSL_index5','WJQSL_index6') "
                           "ORDER BY name")),
        (QStringList { QStringLiteral("WJQSL_index5"), QStringLiteral("WJQSL_index6") }));
    // The upgrade must also run without a message of kind "Fehler".
    EXPECT_EQ(fehler(), std::string());
}

} // namespace

namespace {

class FotoAltdateiTest : public FotoTest
{
};

TEST_F(FotoAltdateiTest, LegacyFlagFileIsConvertedOnce)
{
    // The two flags differ in size, so the size of the loaded picture tells which record was
    // found.
    const QByteArray flagge1 = bildBytes(20, 10, Qt::red, "BMP");
    const QByteArray flagge2 = bildBytes(12, 8, Qt::blue, "BMP");
    {
        IsamEngine& e = isamEngine();
        const std::string pfad = (daten + QStringLiteral("WJFK")).toStdString();
        ASSERT_TRUE(e.IsamCreateFileBlock(pfad, 1624, 1, { { 5, false } }));
        IsamFileBlock* fb = nullptr;
        ASSERT_TRUE(e.IsamOpenFileBlock(fb, pfad, false));
        for (const auto& [adif, bmp] : { std::pair { 230, flagge1 }, std::pair { 281, flagge2 } }) {
            // A record is a 24-byte head followed by the BMP. Bytes 4 and 5 hold the ADIF number,
            // low byte first: 281 is 0x0119, so they become 0x19 and 0x01. Bytes 8 to 11 hold the
            // BMP length in the same order.
            QByteArray rec(24, '\0');
            rec[4] = char(adif & 0xFF);
            rec[5] = char(adif >> 8);
            const int n = int(bmp.size());
            for (int i = 0; i < 4; ++i)
                rec[8 + i] = char((n >> (8 * i)) & 0xFF);
            rec += bmp;
            int32_t ref = 0;
            // The length is passed as 16 bits, so head and BMP together must stay below 65536
            // bytes. The call sets ref, which the key added next points to.
            ASSERT_TRUE(e.IsamAddVarRec(fb, ref, rec.data(), uint16_t(rec.size())));
            ASSERT_TRUE(e.IsamAddKey(fb, 1, ref, IFDIntToKeyBytes(adif)));
        }
        // The file block is closed before TdbFoto opens the table and converts the file.
        ASSERT_TRUE(e.IsamCloseFileBlock(fb));
    }
    {
        TdbFoto db(eFlaggeklein);
        ASSERT_TRUE(db.FindeMitADIF(281, -1)) << fehler();
        QImage bild;
        ASSERT_TRUE(db.LadeInBMP(bild, true, 0, false));
        EXPECT_EQ(bild.size(), QSize(12, 8));
    }
    // RecSize counts the head too, so it is 24 more than the BMP length.
    EXPECT_EQ(zeilen(eTreiberTabFotos, QStringLiteral("SELECT ADIF, RecSize FROM WJFK ORDER BY ADIF")),
        (QStringList { QStringLiteral("230|") + QString::number(24 + flagge1.size()),
            QStringLiteral("281|") + QString::number(24 + flagge2.size()) }));
    // The old file has moved to DKOLD. With none left in the data folder, a later opening finds
    // nothing there to convert.
    EXPECT_TRUE(QFile::exists(daten + QStringLiteral("DKOLD/WJFK.DAT")));
    EXPECT_FALSE(QFile::exists(daten + QStringLiteral("WJFK.DAT")));
}

} // namespace
