// Storing, loading, finding, walking, changing and deleting pictures of the tables.
#include "FotoTestUmgebung.h"

#include "db/TdbTreiber.h"
#include "photos/TFotoFkt.h"

namespace {

class FotoStoreTest : public FotoTest
{
protected:
    // Add takes its details from the fuerAdd members, and these keep their values afterwards. A
    // test that calls Add again on the same object inherits whatever it does not set anew.
    bool dxccFoto(TdbFoto& db, const QString& datei, int32_t adif, const QString& titel)
    {
        db.fuerAddADIF = adif;
        db.fuerAddTitel = titel;
        db.fuerAddBemerkungAutor = QStringLiteral("12");
        db.fuerAddLoc = QStringLiteral("JO62QM");
        db.fuerAddVersion = QStringLiteral("2");
        return db.Add(datei, 0, false, false);
    }
    // A legacy picture: its bytes in the records of parts 0, 1, ... (no picture columns).
    static void legacyFoto(TdbFoto& db, int32_t adif, int32_t bildNr, const QByteArray& bytes, int teil)
    {
        // 900 bytes in parts of 300 give the parts 0, 1 and 2; at 3 the product equals the size
        // and the loop ends without an empty part. The part number is one byte, so teil must be
        // large enough for at most 256 parts.
        for (int nr = 0; nr * teil < bytes.size(); ++nr) {
            // Clearing first keeps fields of the previous part out of the new record.
            db.getDB()->trClear();
            db.setADIF(adif);
            db.setBildNr(bildNr);
            db.setNr(uint8_t(nr));
            db.setBildBytes(bytes.mid(nr * teil, teil));
            // A failed ASSERT leaves only this helper, not the test that called it.
            ASSERT_TRUE(db.getDB()->trAdd(eDBAddStd, 0));
        }
    }
};

TEST_F(FotoStoreTest, DxccPhotoIsStoredWithItsThumbnailAndLoads)
{
    TdbFoto db(eADIFFoto);
    ASSERT_TRUE(dxccFoto(db, jpg(QStringLiteral("a.jpg"), 400, 200), 230, QStringLiteral("O'Brien's See")));
    // The row is read past the class. RecSize 78 is the bare record head, so the picture sits in
    // its column and not behind the record; 424D is "BM", the start of a bitmap file.
    EXPECT_EQ(zeilen(eTreiberTabFotos,
                  QStringLiteral("SELECT ADIF, BildNr, Nr, Imageda, hatImage, hatThumb, length(Image) > 0, "
                                 "substr(hex(Thumb), 1, 4), RecSize FROM WJB")),
        QStringList { QStringLiteral("230|1|0|1|1|1|1|424D|78") });
    // The thumbnail is a 24-bit bitmap of the picture fitted into 137 x 95.
    const QStringList bpp
        = zeilen(eTreiberTabFotos, QStringLiteral("SELECT hex(substr(Thumb, 29, 2)) FROM WJB"));
    // A bitmap file keeps its bit count at offset 28, which SQL's substr counts as 29. 1800 is 24
    // with the low byte first.
    EXPECT_EQ(bpp, QStringList { QStringLiteral("1800") });

    // A second object reads the values from the table, not from the buffer the first one has just
    // filled.
    TdbFoto lesen(eADIFFoto);
    ASSERT_TRUE(lesen.FindeMitNr(1, -1));
    EXPECT_EQ(lesen.getTitel(false), QStringLiteral("O'Brien's See"));
    EXPECT_EQ(lesen.Version(), QStringLiteral("2"));
    EXPECT_EQ(lesen.getLoc(), QStringLiteral("JO62QM"));
    QImage bild, klein, karte;
    ASSERT_TRUE(lesen.LadeInBMP(bild, true, 0, false));
    EXPECT_EQ(bild.size(), QSize(400, 200));
    ASSERT_TRUE(lesen.LadeInBMP(klein, false, 0, false));
    // The width decides: 137 / 400 is less than 95 / 200. The height is then 200 * 137 / 400 =
    // 68.5, which comes out as 68.
    EXPECT_EQ(klein.size(), QSize(137, 68));
    ASSERT_TRUE(lesen.LadeInBMPKarte(karte, true, 0));
    EXPECT_EQ(karte.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(lesen.getMaxBildNr(), 1);
    EXPECT_EQ(fehler(), std::string());
}

TEST_F(FotoStoreTest, PictureThatCannotBeStoredIsNotAdded)
{
    // Neither kind may leave a row behind when the picture file cannot be read, which the two
    // empty tables show.
    TdbFoto db(eADIFFoto);
    EXPECT_FALSE(dxccFoto(db, bilder + QStringLiteral("fehlt.jpg"), 230, QStringLiteral("x")));
    TdbFoto qsl(eQSLFotoWj);
    qsl.fuerAddTitel = QStringLiteral("DL1ABC");
    EXPECT_FALSE(qsl.Add(bilder + QStringLiteral("fehlt.jpg"), 0, false, false));
    EXPECT_TRUE(zeilen(eTreiberTabFotos, QStringLiteral("SELECT * FROM WJB")).isEmpty());
    EXPECT_TRUE(zeilen(eTreiberTabUserFotos, QStringLiteral("SELECT * FROM WJQSL")).isEmpty());
}

TEST_F(FotoStoreTest, LegacyPartsAreJoinedLoadedAndConvertedOnce)
{
    const QByteArray bytes = bildBytes(120, 80, Qt::blue);
    {
        TdbFoto db(eADIFFoto);
        // Picture 17 is spread over parts of 300 bytes, while 18 fits into a single one, so both
        // the joined and the simple case go through loading and conversion.
        legacyFoto(db, 230, 17, bytes, 300);
        legacyFoto(db, 230, 18, bildBytes(30, 20, Qt::green), 20000);
    }
    TdbFoto db(eADIFFoto);
    ASSERT_TRUE(db.FindeMitNr(17, -1));
    EXPECT_FALSE(db.IstImageZeile());
    QImage bild;
    ASSERT_TRUE(db.LadeInBMP(bild, true, 3, false)) << "parts in key order make one JPEG";
    EXPECT_EQ(bild.size(), QSize(120, 80));
    EXPECT_EQ(db.BildNr(), 17);
    EXPECT_EQ(db.Nr(), 0) << "the store stands on the first part again";

    FotoFkt().WandleFotosFuerSQL(db, QStringLiteral("Aktualisiere Vorschaubilder"), false, false, false);
    // After the conversion each picture is one row with part number 0. The length of Image equals
    // that of the original bytes: the parts are joined without being compressed again.
    EXPECT_EQ(zeilen(eTreiberTabFotos,
                  QStringLiteral("SELECT BildNr, Nr, Imageda, hatImage, hatThumb, length(Image) "
                                 "FROM WJB ORDER BY BildNr, Nr")),
        (QStringList { QStringLiteral("17|0|1|1|1|") + QString::number(bytes.size()),
            QStringLiteral("18|0|1|1|1|") + QString::number(bildBytes(30, 20, Qt::green).size()) }));
    // The conversion has changed the rows, so the picture is looked up again before its thumbnail
    // is read.
    ASSERT_TRUE(db.FindeMitNr(17, -1));
    ASSERT_TRUE(db.LadeInBMP(bild, false, 0, false));
    EXPECT_EQ(bild.size(), QSize(120, 80)) << "the thumbnail keeps a small picture's size";
    EXPECT_EQ(fehler(), std::string());
}

TEST_F(FotoStoreTest, DeletingAMissingNumberDeletesNothing)
{
    TdbFoto db(eADIFFoto);
    ASSERT_TRUE(dxccFoto(db, jpg(QStringLiteral("a.jpg")), 230, QStringLiteral("a")));
    // With the last argument of Add set, the number comes from fuerAddBildNr. This leaves a gap
    // between 1 and 7.
    db.fuerAddBildNr = 7;
    db.fuerAddTitel = QStringLiteral("b");
    ASSERT_TRUE(db.Add(jpg(QStringLiteral("b.jpg")), 0, false, true));
    // 5 lies in the gap. A search that settled for the next higher key would delete picture 7
    // here.
    EXPECT_FALSE(db.Loesche(5, 0));
    // The new file is missing, so the old picture must still be there afterwards. Deleting it
    // before the new file is known to be readable would lose it.
    EXPECT_FALSE(db.Replace(bilder + QStringLiteral("fehlt.jpg"), 7, true, true));
    EXPECT_EQ(zeilen(eTreiberTabFotos, QStringLiteral("SELECT BildNr FROM WJB ORDER BY BildNr")),
        (QStringList { QStringLiteral("1"), QStringLiteral("7") }));
    EXPECT_TRUE(db.Loesche(7, 0));
    EXPECT_EQ(zeilen(eTreiberTabFotos, QStringLiteral("SELECT BildNr FROM WJB")),
        QStringList { QStringLiteral("1") });

    TdbFoto qsl(eQSLFotoWj);
    qsl.fuerAddTitel = QStringLiteral("DL1ABC");
    ASSERT_TRUE(qsl.Add(jpg(QStringLiteral("q.jpg")), 0, false, false));
    // For cards the missing number lies just behind the last one; card 1 must stay.
    EXPECT_FALSE(qsl.Loesche(2, 0));
    EXPECT_EQ(zeilen(eTreiberTabUserFotos, QStringLiteral("SELECT QSLNr FROM WJQSL")),
        QStringList { QStringLiteral("1") });
}

TEST_F(FotoStoreTest, LegacyRestPartsGoAndPartZeroStays)
{
    TdbFoto db(eADIFFoto);
    // The 900 bytes make the parts 0, 1 and 2. The content need not be a picture, since only the
    // rows are counted.
    legacyFoto(db, 230, 17, QByteArray(900, 'x'), 300);
    db.LoescheRest(17);
    EXPECT_EQ(zeilen(eTreiberTabFotos, QStringLiteral("SELECT BildNr, Nr FROM WJB")),
        QStringList { QStringLiteral("17|0") });
}

TEST_F(FotoStoreTest, TwoSidedCardTurnsBetweenItsSides)
{
    TdbFoto db(eQSLFotoWj);
    // The first Add has no front side number and creates the front as card 1. The second names
    // that number, and the two records then point to each other: 1 to 2 and 2 to 1.
    db.fuerAddZwei = true;
    db.fuerAddTitel = QStringLiteral("DL1ABC");
    db.fuerAddBemerkungAutor = QStringLiteral("Gruß; vom Berg");
    ASSERT_TRUE(db.Add(jpg(QStringLiteral("vorn.jpg")), 0, false, false));
    db.fuerAddVorderseiteNr = 1;
    ASSERT_TRUE(db.Add(jpg(QStringLiteral("hinten.jpg"), 32, 32, Qt::green), 0, false, false));
    // Both members have to be reset, or the next picture would be added as another side of card 1.
    db.fuerAddZwei = false;
    db.fuerAddVorderseiteNr = 0;
    db.fuerAddTitel = QStringLiteral("F5XY");
    ASSERT_TRUE(db.Add(jpg(QStringLiteral("einzeln.jpg")), 0, false, false));

    TdbFoto q(eQSLFotoWj);
    ASSERT_TRUE(q.FindeMitNr(1, -1));
    EXPECT_EQ(q.RueckseiteNr(), 2);
    EXPECT_TRUE(q.getIstEins());
    EXPECT_TRUE(q.HatRueckseite());
    // The turn moves the object itself to the other record, so turning twice ends on the front
    // again.
    ASSERT_TRUE(q.FindeRueckseite());
    EXPECT_EQ(q.QSLNr(), 2);
    EXPECT_EQ(q.RueckseiteNr(), 1);
    ASSERT_TRUE(q.FindeRueckseite());
    EXPECT_EQ(q.QSLNr(), 1);
    ASSERT_TRUE(q.FindeMitNr(3, -1));
    EXPECT_FALSE(q.HatRueckseite());
    EXPECT_FALSE(q.FindeRueckseite());
    // The semicolon separates the fields of the line, so the one inside the remark becomes a
    // comma. The remark is still the one set for the first card, as fuerAddBemerkungAutor was not
    // changed.
    EXPECT_EQ(q.Werte2CSVString(), QStringLiteral("F5XY;Gruß, vom Berg;3;2"));

    // The call is found in spite of its lower case. The next search has an apostrophe, which must
    // neither break the query nor match DL1ABC by its beginning.
    ASSERT_TRUE(q.FindeMitCall(QStringLiteral("dl1abc")));
    EXPECT_EQ(q.QSLNr(), 1);
    EXPECT_FALSE(q.FindeMitCall(QStringLiteral("DL1AB'")));
    ASSERT_TRUE(q.Erste(0, QString(), false));
    // Counting starts at 1 for the record Erste has found. Going forward visits the back side too,
    // hence 3 and not 2.
    int n = 1;
    while (q.Naechste(false, false, false))
        ++n;
    EXPECT_EQ(n, 3);
    // Stepping back stops at cards only: the back side 2 is passed over.
    ASSERT_TRUE(q.FindeMitNr(3, -1));
    EXPECT_TRUE(q.Vorige());
    EXPECT_EQ(q.QSLNr(), 1);
}

// The back side of a card is no card of its own: marked so when it is added, recognised by the
// pair that names each other when it was stored before, and a link without its partner leads
// nowhere.
TEST_F(FotoStoreTest, BackSidesAreNoCardsOfTheirOwn)
{
    TdbFoto db(eQSLFotoWj);
    // Add leaves its new record current, so the setters and Change below work on exactly that one.
    // This overwrites the link and the mark that Add had set.
    auto karte = [&](const QString& titel, int32_t rueckseite, bool markiert) {
        db.fuerAddTitel = titel;
        EXPECT_TRUE(db.Add(jpg(titel + QStringLiteral(".jpg")), 0, false, false));
        // Written as a version without back-side mark wrote it: every scan a card.
        db.setRueckseiteNr(rueckseite);
        db.setIstEins(markiert);
        EXPECT_TRUE(db.Change());
    };
    // 1/2: added now. 3/4: stored before the mark. 5: names 6 that never came, and 6 went to
    // another card. 7: names 5, which does not name it back.
    db.fuerAddZwei = true;
    ASSERT_TRUE(db.Add(jpg(QStringLiteral("neu.jpg")), 0, false, false));
    db.fuerAddVorderseiteNr = 1;
    ASSERT_TRUE(db.Add(jpg(QStringLiteral("neu_r.jpg")), 0, false, false));
    db.fuerAddZwei = false;
    db.fuerAddVorderseiteNr = 0;
    karte(QStringLiteral("ALT"), 4, true);
    karte(QStringLiteral("ALT"), 3, true);
    karte(QStringLiteral("LOSE"), 6, true);
    karte(QStringLiteral("ANDERE"), 0, true);
    karte(QStringLiteral("FREMD"), 5, true);

    // The expected answers for one record; andereSeite is 0 where turning must fail.
    struct Fall
    {
        int32_t nr;
        bool karte, rueckseite, hatRueckseite;
        int32_t andereSeite;
    };
    // 3 and 4 both carry the card mark, but they name each other, so 4 counts as the back. 5 names
    // 6, which names nobody, and 7 names 5, which names 6: without a mutual link all three remain
    // single cards.
    const Fall faelle[] = {
        { 1, true, false, true, 2 },
        { 2, false, true, true, 1 },
        { 3, true, false, true, 4 },
        { 4, false, true, true, 3 },
        { 5, true, false, false, 0 },
        { 6, true, false, false, 0 },
        { 7, true, false, false, 0 },
    };
    TdbFoto q(eQSLFotoWj);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.nr);
        ASSERT_TRUE(q.FindeMitNr(f.nr, -1));
        // The answer is not just the stored mark: record 4 was written with the mark set and must
        // still give false.
        EXPECT_EQ(q.getIstEins(), f.karte);
        EXPECT_EQ(q.IstRueckseite(), f.rueckseite);
        EXPECT_EQ(q.HatRueckseite(), f.hatRueckseite);
        EXPECT_EQ(q.FindeRueckseite(), f.andereSeite != 0);
        // From 1 the turn arrives at 2. From 5 it fails, and the object must still stand on 5 so
        // that a caller can go on from there.
        EXPECT_EQ(q.getBildNr(), f.andereSeite != 0 ? f.andereSeite : f.nr) << "a failed turn stays";
    }
    // substr counts from 1, so 329 is the byte at offset 328, the card mark. It holds 00 where a
    // card has FF.
    EXPECT_EQ(zeilen(eTreiberTabUserFotos,
                  QStringLiteral("SELECT QSLNr FROM WJQSL WHERE QSLNr=2 AND "
                                 "hex(substr(Rec, 329, 1))='00'")),
        QStringList { QStringLiteral("2") })
        << "the new back side carries no card mark";

    // The call's photo list takes the card once, without its back side.
    TdbFoto liste(eFotoListe);
    liste.ErstelleListeCall(QStringLiteral("ALT"), {}, {}, {}, {}, false);
    ASSERT_TRUE(liste.Liste);
    EXPECT_EQ(*liste.Liste, QStringList { QStringLiteral("Q:3") });

    // Stepping back passes over both kinds of back side.
    ASSERT_TRUE(q.FindeMitNr(5, -1));
    // From 5 the step passes over 4, known only by its pair, and lands on 3. The next one passes
    // over 2, which was stored without the mark, and lands on 1.
    ASSERT_TRUE(q.Vorige());
    EXPECT_EQ(q.getBildNr(), 3);
    ASSERT_TRUE(q.Vorige());
    EXPECT_EQ(q.getBildNr(), 1);
    EXPECT_EQ(fehler(), std::string());
}

// What the picture column holds is JPEG, whatever picture file was given; a file that holds no
// picture is refused. Pictures stored as their file bytes by an earlier version are shown by
// what they are.
TEST_F(FotoStoreTest, PicturesAreStoredAsJpegAndShownByTheirContent)
{
    struct Fall
    {
        const char* name;
        QByteArray inhalt;
        bool gespeichert;
    };
    // JPEG has no transparency, so this picture shows what the conversion makes of clear pixels.
    QImage durchsichtig(40, 30, QImage::Format_ARGB32);
    durchsichtig.fill(Qt::transparent);
    QByteArray pngAlpha;
    {
        QBuffer b(&pngAlpha);
        b.open(QIODevice::WriteOnly);
        durchsichtig.save(&b, "PNG");
    }
    // The names and contents disagree on purpose in some rows. "g.jpg" starts with the JPEG
    // signature but has nothing to decode, so looking at the first bytes alone is not enough to
    // accept a file.
    const Fall faelle[] = {
        { "a.jpg", bildBytes(40, 30, Qt::red), true },
        { "b.png", bildBytes(40, 30, Qt::red, "PNG"), true },
        { "c.bmp", bildBytes(40, 30, Qt::red, "BMP"), true },
        { "d.jpg", bildBytes(40, 30, Qt::red, "PNG"), true }, // a PNG named .jpg
        { "e.png", pngAlpha, true },
        { "f.jpg", QByteArray("kein Bild"), false },
        { "g.jpg", QByteArray("\xFF\xD8\xFF\xE0 kaputt", 11), false },
        { "h.png", QByteArray(), false },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TdbFoto db(eQSLFotoWj);
        db.fuerAddTitel = QString::fromLatin1(f.name);
        // All rows go into the same table and the numbers climb, so a refused file is recognised
        // by an unchanged highest number.
        const int32_t vorher = db.getMaxBildNr();
        EXPECT_EQ(db.Add(datei(QString::fromLatin1(f.name), f.inhalt), 0, false, false), f.gespeichert);
        if (!f.gespeichert) {
            EXPECT_EQ(db.getMaxBildNr(), vorher) << "no row without its picture";
            continue;
        }
        const int32_t nr = db.getMaxBildNr();
        // FFD8FF is how a JPEG file begins. It is expected for the PNG and BMP files as well,
        // which proves that they were converted.
        EXPECT_EQ(zeilen(eTreiberTabUserFotos,
                      QStringLiteral("SELECT hex(substr(Image, 1, 3)) FROM WJQSL WHERE QSLNr=")
                          + QString::number(nr)),
            QStringList { QStringLiteral("FFD8FF") });
        TdbFoto q(eQSLFotoWj);
        ASSERT_TRUE(q.FindeMitNr(nr, -1));
        QImage bild;
        ASSERT_TRUE(q.LadeInBMP(bild, true, 0, false));
        EXPECT_EQ(bild.size(), QSize(40, 30));
        // One pixel near the middle is compared with a threshold, because JPEG does not keep
        // colours exactly.
        const QColor c = bild.pixelColor(20, 15);
        if (f.inhalt == pngAlpha) {
            EXPECT_GT(c.lightness(), 240) << "transparent becomes white";
        } else {
            EXPECT_GT(c.red(), 200);
        }
    }

    // A PNG kept as its file bytes (as stored before) is decoded as PNG, not handed to the JPEG
    // reader; its thumbnail is made from it.
    TdbFoto db(eQSLFotoWj);
    db.fuerAddTitel = QStringLiteral("ALT");
    ASSERT_TRUE(db.Add(jpg(QStringLiteral("alt.jpg")), 0, false, false));
    const int32_t nr = db.getMaxBildNr();
    // Add would have converted the picture. This call puts the PNG bytes into the column of the
    // current record as they are, which gives the state of an older row.
    ASSERT_TRUE(db.SaveJPG_SQL_Stream(bildBytes(50, 20, Qt::blue, "PNG")));
    TdbFoto q(eQSLFotoWj);
    ASSERT_TRUE(q.FindeMitNr(nr, -1));
    QImage bild;
    ASSERT_TRUE(q.LadeInBMP(bild, true, 0, false));
    EXPECT_EQ(bild.size(), QSize(50, 20));
    EXPECT_GT(bild.pixelColor(10, 10).blue(), 200);
    EXPECT_TRUE(q.SpeicherThumb());
    EXPECT_EQ(fehler(), std::string());
}

// A call's "/" belongs to the title: a card, a DXCC photo, a group member and a working-list
// entry give it whole; only a backslash still separates (a title read with a Windows path). A
// folder file of a group and a file entry of a working list give their file's name.
TEST_F(FotoStoreTest, TitlesKeepTheirSlashes)
{
    struct Fall
    {
        const char* titel;
        const char* gezeigt;
    };
    // The last row is cut behind its last backslash only; the "/" that follows belongs to the call
    // and stays.
    const Fall faelle[] = {
        { "F5XYZ/P", "F5XYZ/P" },
        { "DL/F5XYZ", "DL/F5XYZ" },
        { "VP2V/W1AW/P", "VP2V/W1AW/P" },
        { "F5XYZ", "F5XYZ" },
        { "C:\\Scans\\DL/F5XYZ", "DL/F5XYZ" },
    };
    const QString gruppe = QStringLiteral("Portabel");
    TdbFoto g(eQSLGruppedb);
    // With the third argument set, Add creates the group itself, still without a member. The calls
    // without it further down add members to the group of that name.
    ASSERT_TRUE(g.Add(gruppe, 0, true, false));
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.titel);
        const QString titel = QString::fromLatin1(f.titel), gezeigt = QString::fromLatin1(f.gezeigt);
        TdbFoto karte(eQSLFotoWj);
        karte.fuerAddTitel = titel;
        karte.fuerAddADIF = 230;
        ASSERT_TRUE(karte.Add(jpg(QStringLiteral("k.jpg")), 0, false, false));
        const int32_t nr = karte.getMaxBildNr();
        TdbFoto lesen(eQSLFotoWj);
        ASSERT_TRUE(lesen.FindeMitNr(nr, -1));
        EXPECT_EQ(lesen.getTitel(false), gezeigt);
        EXPECT_EQ(lesen.getTitel(true), gezeigt);
        // The title is the first field of the line, so a slash lost there would show even though
        // getTitel is right.
        EXPECT_EQ(lesen.Werte2CSVString().section(u';', 0, 0), gezeigt) << "the listing cache's line";

        TdbFoto foto(eADIFFoto);
        ASSERT_TRUE(dxccFoto(foto, jpg(QStringLiteral("f.jpg")), 230, titel));
        TdbFoto fotoLesen(eADIFFoto);
        ASSERT_TRUE(fotoLesen.FindeMitNr(foto.getMaxBildNr(), -1));
        EXPECT_EQ(fotoLesen.getTitel(false), gezeigt);

        // For a group, Add takes the member's number from fuerAddBildNr and its title from
        // fuerAddBemerkungAutor.
        g.fuerAddBildNr = nr;
        g.fuerAddBemerkungAutor = titel;
        ASSERT_TRUE(g.Add(gruppe, 0, false, false));
        TdbFoto liste(eFotoListe);
        // The entry holds only "Q:" and the card's number, so the title checked below has to come
        // from the stored card.
        liste.AddListe(QStringLiteral("Q:") + QString::number(nr));
        ASSERT_TRUE(liste.Erste(0, QString(), false));
        EXPECT_EQ(liste.getTitel(false), gezeigt);
    }
    TdbFoto mitglieder(eQSLGruppedb);
    QStringList titel;
    for (bool ok = mitglieder.Erste(0, gruppe, false); ok; ok = mitglieder.Naechste(false, false, false))
        titel << mitglieder.getTitel(false);
    // The members come in the order they were added. "DL/F5XYZ" appears twice because two cards
    // with different numbers share it; equal titles are not merged.
    EXPECT_EQ(titel,
        (QStringList { QStringLiteral("F5XYZ/P"), QStringLiteral("DL/F5XYZ"), QStringLiteral("VP2V/W1AW/P"),
            QStringLiteral("F5XYZ"), QStringLiteral("DL/F5XYZ") }));

    // Files: their name, not their folders.
    const QString ordnerBild = jpg(QStringLiteral("ordner.jpg"));
    // With this number the text is the path of a file and not a card's title, so getTitel has to
    // cut off its folders.
    g.fuerAddBildNr = 100000;
    g.fuerAddBemerkungAutor = ordnerBild;
    ASSERT_TRUE(g.Add(gruppe, 0, false, false));
    ASSERT_TRUE(mitglieder.FindeMitNr(gruppe, QStringLiteral("100000"), QString()));
    EXPECT_EQ(mitglieder.getTitel(false), QStringLiteral("ordner.jpg"));
    EXPECT_EQ(fehler(), std::string());
}

TEST_F(FotoStoreTest, GroupEntriesBelongToNumberAndLibrary)
{
    // Both libraries give their first card the number 1. The number alone therefore cannot
    // identify a group member; the library has to be compared too.
    TdbFoto eigen(eQSLFotoWj);
    eigen.fuerAddTitel = QStringLiteral("DL1ABC");
    eigen.fuerAddBemerkungAutor = QStringLiteral("eigene");
    ASSERT_TRUE(eigen.Add(jpg(QStringLiteral("e.jpg")), 0, false, false));
    TdbFoto dk(eQSLFotoDk);
    dk.fuerAddTitel = QStringLiteral("F5XY");
    dk.fuerAddBemerkungAutor = QStringLiteral("fremde");
    ASSERT_TRUE(dk.Add(jpg(QStringLiteral("d.jpg")), 0, false, false));
    const QString ordnerBild = jpg(QStringLiteral("ordner.jpg"));

    const QString name = QStringLiteral("Kurt's Karten");
    TdbFoto g(eQSLGruppedb);
    ASSERT_TRUE(g.Add(name, 0, true, false));
    g.fuerAddBildNr = 1;
    g.fuerAddBemerkungAutor = QStringLiteral("eigene");
    ASSERT_TRUE(g.Add(name, 0, false, false));
    EXPECT_EQ(zeilen(eTreiberTabUserFotos, QStringLiteral("SELECT count(*) FROM WJQSLG2")),
        QStringList { QStringLiteral("1") })
        << "the empty record of the group is reused";
    // Nothing has been set in between, so this is the same number from the same library.
    ASSERT_TRUE(g.Add(name, 0, false, false));
    EXPECT_EQ(zeilen(eTreiberTabUserFotos, QStringLiteral("SELECT count(*) FROM WJQSLG2")),
        QStringList { QStringLiteral("1") })
        << "the same member again changes nothing";
    // The number is still 1 and only the library changes, which must give a second member.
    g.fuerAddVonDK = true;
    g.fuerAddBemerkungAutor = QStringLiteral("fremde");
    ASSERT_TRUE(g.Add(name, 0, false, false));
    g.fuerAddVonDK = false;
    g.fuerAddBildNr = 100000;
    g.fuerAddBemerkungAutor = ordnerBild;
    ASSERT_TRUE(g.Add(name, 0, false, false));
    g.fuerAddBemerkungAutor = bilder + QStringLiteral("Bild\u4E2D.jpg");
    g.fuerAddBildNr = 100001;
    EXPECT_FALSE(g.Add(name, 0, false, false))
        << "a path outside Latin-1 cannot be stored byte per character";

    TdbFoto lesen(eQSLGruppedb);
    ASSERT_TRUE(lesen.Erste(0, name, false));
    QStringList von;
    do
        von << lesen.getVonWo() + u'/' + lesen.getTitel(false);
    while (lesen.Naechste(false, false, false));
    // For a card getVonWo names the library it comes from, for a file it gives the full path. The
    // test adds the "/" and the title to that, so the file's name appears twice.
    EXPECT_EQ(von,
        (QStringList { QStringLiteral("MORVATH-Scans/DL1ABC"), QStringLiteral("DRASKEL-Scans/F5XY"),
            ordnerBild + QStringLiteral("/ordner.jpg") }));

    // Loesche is given only the number, so the library is chosen through this member. The 1 that
    // remains below is the card of the other library.
    g.fuerAddVonDK = false;
    ASSERT_TRUE(g.Loesche(1, 0));
    EXPECT_EQ(zeilen(eTreiberTabUserFotos, QStringLiteral("SELECT aQSLNr FROM WJQSLG2 ORDER BY aQSLNr")),
        (QStringList { QStringLiteral("1"), QStringLiteral("100000") }))
        << "the sibling's card 1 stays in the group";
    EXPECT_TRUE(g.LoescheGruppe(name));
    // Deleting a group that does not exist counts as success.
    EXPECT_TRUE(g.LoescheGruppe(QStringLiteral("gibt es nicht")));
    EXPECT_TRUE(zeilen(eTreiberTabUserFotos, QStringLiteral("SELECT * FROM WJQSLG2")).isEmpty());
    EXPECT_EQ(fehler(), std::string());
}

TEST_F(FotoStoreTest, FlagsAreReplacedAndOversizedFilesRefused)
{
    TdbFoto db(eFlagge);
    const QString alt = datei(QStringLiteral("alt.bmp"), bildBytes(20, 10, Qt::red, "BMP"));
    ASSERT_TRUE(db.Add(alt, 256, false, false));
    const QString neu = datei(QStringLiteral("256.bmp"), bildBytes(30, 10, Qt::blue, "BMP"));
    ASSERT_TRUE(db.Replace(neu, 256, true, false));
    // A successful Replace has removed the file it was given, which is why the same call fails the
    // next time. The flag stored by the first call must survive that failure, as its size below
    // shows.
    EXPECT_FALSE(QFile::exists(neu));
    EXPECT_FALSE(db.Replace(neu, 256, true, false)) << "without the file nothing changes";
    TdbFoto f(eFlagge);
    ASSERT_TRUE(f.FindeMitADIF(256, -1));
    QImage bild;
    ASSERT_TRUE(f.LadeInBMP(bild, true, 0, false));
    EXPECT_EQ(bild.size(), QSize(30, 10));
    // Neither an entity without a flag nor a blank text may fall back to the one flag that is
    // stored.
    EXPECT_FALSE(f.FindeMitADIF(247, -1));
    EXPECT_FALSE(f.FindeMitADIF(QStringLiteral("   ")));

    const QString gross = datei(QStringLiteral("gross.bmp"), bildBytes(200, 200, Qt::blue, "BMP"));
    // Makes sure that the file really exceeds TFotoFlagge::MaxBild; otherwise the refusal below
    // would prove nothing.
    ASSERT_GT(QFileInfo(gross).size(), 32000);
    EXPECT_FALSE(db.Add(gross, 300, false, false));
    EXPECT_EQ(zeilen(eTreiberTabFotos, QStringLiteral("SELECT ADIF FROM WJF")),
        QStringList { QStringLiteral("256") });
}

TEST_F(FotoStoreTest, MissingFileOfAReferenceGivesAPlaceholderInWindowsOnly)
{
    TdbFoto db(eQSLFotoWj);
    // With this set, the record keeps the path and not the picture. Add therefore succeeds
    // although no file exists there.
    db.fuerAddVerzeichnis = true;
    db.fuerAddTitel = QStringLiteral("DL1ABC");
    const QString pfad = bilder + QStringLiteral("ein/sehr/langer/ordnername/der/nicht/passt/karte.jpg");
    ASSERT_TRUE(db.Add(pfad, 0, false, false));
    EXPECT_FALSE(db.Add(bilder + QStringLiteral("\u4E2D.jpg"), 0, false, false));
    TdbFoto q(eQSLFotoWj);
    ASSERT_TRUE(q.FindeMitNr(1, -1));
    EXPECT_TRUE(q.getIstVerzeichnis());
    QImage bild;
    ASSERT_TRUE(q.LadeInBMP(bild, true, 0, false));
    EXPECT_EQ(bild.size(), QSize(300, 200));
    // Counts dark pixels in rows 30 to 59. Comparing exact pixels would tie the test to the fonts
    // of one machine; more than 20 dark ones are enough to show that text was drawn.
    int dunkel = 0;
    for (int y = 30; y < 60; ++y)
        for (int x = 0; x < 300; ++x)
            dunkel += qGray(bild.pixel(x, y)) < 128;
    EXPECT_GT(dunkel, 20) << "the title is drawn";
    // The map gets no placeholder: here the missing file has to be reported as a failure.
    EXPECT_FALSE(q.LadeInBMPKarte(bild, true, 0));
    jpg(QStringLiteral("ein/sehr/langer/ordnername/der/nicht/passt/karte.jpg").replace(u'/', u'_'));
}

// A referenced picture in a folder whose name holds letters of Windows-1252 beyond Latin-1:
// stored in the code page and found again under the same path; a letter the code page lacks
// is still refused, since it would come back as another path.
TEST_F(FotoStoreTest, ReferencedPathWithEuroSignIsStoredAndFoundAgain)
{
    ASSERT_TRUE(QDir(bilder).mkpath(QStringLiteral("€Œš")));
    const QString pfad = datei(QStringLiteral("€Œš/karte.bmp"), bildBytes(40, 20, Qt::blue, "BMP"));
    TdbFoto db(eQSLFotoWj);
    db.fuerAddVerzeichnis = true;
    db.fuerAddTitel = QStringLiteral("DL1ABC");
    ASSERT_TRUE(db.Add(pfad, 0, false, false));
    EXPECT_FALSE(db.Add(bilder + QStringLiteral("\u4E2D.bmp"), 0, false, false));
    TdbFoto q(eQSLFotoWj);
    ASSERT_TRUE(q.FindeMitNr(1, -1));
    EXPECT_TRUE(q.getIstVerzeichnis());
    // Each of the three letters takes one byte in the code page: 80, 8C and 9A. With the ten
    // characters of "/karte.bmp" that makes 13, and only the end is compared because the folder
    // before it depends on the test run.
    EXPECT_EQ(q.BildBytes().right(13), QByteArray("\x80\x8C\x9A/karte.bmp"));
    QImage bild;
    ASSERT_TRUE(q.LadeInBMP(bild, true, 0, false));
    EXPECT_EQ(bild.size(), QSize(40, 20)) << "the picture itself, not the stand-in card";
}

} // namespace
