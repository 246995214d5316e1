// Working lists, folder libraries, file-name scheme, listing lines, thumbnail sizes, the
// locator cache and the import of DXCC photo files.
#include "FotoTestUmgebung.h"

#include "db/TdbTreiber.h"
#include "photos/TFotoAutoren.h"
#include "photos/TFotoFkt.h"

namespace {

class FotoListeTest : public FotoTest
{
};

TEST_F(FotoListeTest, WorkingListSteps)
{
    TdbFoto l(eFotoListe);
    EXPECT_FALSE(l.Erste(0, QString(), false));
    EXPECT_EQ(l.ListeCount(), 0);
    const QString a = jpg(QStringLiteral("Card1.jpg"));
    l.AddListe(QStringLiteral("V:") + a);
    l.AddListe(QStringLiteral("v:") + a.toUpper());
    l.AddListe(QStringLiteral("V:") + bilder + QStringLiteral("fehlt.jpg"));
    l.AddListe(QStringLiteral("X:1"));
    EXPECT_EQ(l.ListeCount(), 3) << "an entry is held once, whatever its case";
    ASSERT_TRUE(l.Erste(0, QString(), false));
    EXPECT_EQ(l.getTitel(false), QStringLiteral("Card1"));
    EXPECT_TRUE(l.getIstVerzeichnis());
    QImage bild;
    EXPECT_TRUE(l.LadeInBMP(bild, true, 0, false));
    EXPECT_FALSE(l.Naechste(false, false, false)) << "the next entry's file is missing";
    EXPECT_EQ(l.aktListeIndex, 1);
    EXPECT_FALSE(l.Naechste(false, false, false));
    EXPECT_EQ(l.aktListeIndex, 2);
    EXPECT_FALSE(l.LadeInBMP(bild, true, 0, false)) << "an unknown letter loads nothing";
    EXPECT_FALSE(l.Naechste(false, false, false));
    EXPECT_EQ(l.aktListeIndex, 2);
    EXPECT_FALSE(l.FindeMitNr(3, -1));
    EXPECT_EQ(l.aktListeIndex, 2);
    EXPECT_FALSE(l.Vorige());
    EXPECT_EQ(l.aktListeIndex, 1);
    EXPECT_EQ(l.getBildNr(), 1);
}

TEST_F(FotoListeTest, TextsOfFileEntries)
{
    TdbFoto l(eFotoListe);
    struct Case
    {
        const char* eintrag;
        const char* titel;
        const char* bemerkung;
    };
    const Case faelle[] = {
        { "V:C:\\Fotos\\Card1.jpg", "Card1", "" },
        { "V:C:\\Fotos.alt\\Card1.jpg", "Card1", "" },
        { "V:/home/x/DL1ABC 2.jpg", "DL1ABC 2", "/home/x/DL1ABC " },
        // The data folder lies under ~/.local: the file's own name is the title.
        { "V:/home/x/.local/share/Zorbin/Morvath/QSL/F5XYZ-P.jpg", "F5XYZ-P", "" },
    };
    for (const Case& c : faelle)
        l.AddListe(QString::fromUtf8(c.eintrag));
    for (int i = 0; i < int(std::size(faelle)); ++i) {
        SCOPED_TRACE(faelle[i].eintrag);
        l.FindeMitNr(i, -1);
        EXPECT_EQ(l.getTitel(false), QString::fromUtf8(faelle[i].titel));
        EXPECT_EQ(l.getBemerkungAutor(false), QString::fromUtf8(faelle[i].bemerkung));
    }
    ToSetups.getDirs()->setDirEQSLKarten(QStringLiteral("/d/eQSL/"));
    ToSetups.getDirs()->setDirBildertauschQSL(QStringLiteral("/q/"));
    TdbFoto w(eFotoListe);
    const std::pair<const char*, const char*> herkunft[] = {
        { "V:/d/eQSL/DL/Eingang/x.jpg", "eQSL-Eingang \\ DL" },
        { "V:/d/eQSL/Ablage/x.jpg", "eQSL-Ablage" },
        { "V:/d/eQSL/x.jpg", "eQSL-Karten" },
        { "V:/q/x.jpg", "QSL-Fotos" },
        { "V:/sonst/x.jpg", "/sonst/x.jpg" },
        { "O:1", "DRASKEL-Scans" },
        { "A:1", "DXCC-Fotos" },
    };
    for (const auto& [e, soll] : herkunft)
        w.AddListe(QString::fromUtf8(e));
    for (int i = 0; i < int(std::size(herkunft)); ++i) {
        w.FindeMitNr(i, -1);
        EXPECT_EQ(w.getVonWo(), QString::fromUtf8(herkunft[i].second)) << herkunft[i].first;
    }
}

TEST_F(FotoListeTest, FolderLibraryIsSharedAndNumberedFrom100000)
{
    for (const char* n : { "a.jpg", "b.PNG", "karte.jpeg", "karte.jpg.txt", "ohne", "c.gif", "d.bmp" })
        datei(QString::fromLatin1(n), bildBytes(10, 10, Qt::red, "PNG"));
    const QString ordner = bilder.chopped(1);
    TdbFoto v(eVerzeichnisQSL, ordner);
    EXPECT_EQ(TdbFoto::VerzeichnisQSLListe(),
        (QStringList { QStringLiteral("a.jpg"), QStringLiteral("b.PNG"), QStringLiteral("c.gif"),
            QStringLiteral("d.bmp"), QStringLiteral("karte.jpeg") }));
    EXPECT_EQ(v.getBildNr(), 99999) << "no position before Erste";
    ASSERT_TRUE(v.Erste(0, QString(), false));
    EXPECT_TRUE(v.FindeMitNr(100003, -1));
    EXPECT_EQ(v.getBildNr(), 100003);
    EXPECT_EQ(v.getTitel(false), QStringLiteral("d.bmp"));
    EXPECT_EQ(v.getBemerkungAutor(false), ordner + QStringLiteral("/d.bmp"));
    EXPECT_FALSE(v.FindeMitNr(100005, -1));
    EXPECT_TRUE(v.Naechste(false, false, false));
    EXPECT_FALSE(v.Naechste(false, false, false));
    TdbFoto zweiter(eVerzeichnisQSL, ordner);
    EXPECT_EQ(TdbFoto::VerzeichnisQSLIndex(), -1) << "a new store starts the shared position again";
    zweiter.FindeMitNr(100004, -1);
    EXPECT_EQ(v.getBildNr(), 100004);
    datei(QStringLiteral("e.jpg"), bildBytes(10, 10, Qt::red));
    TdbFoto dritter(eVerzeichnisQSL, ordner);
    EXPECT_EQ(TdbFoto::VerzeichnisQSLListe().size(), 5) << "the same folder keeps its list";
    TdbFoto leer(eVerzeichnisQSL, QString());
    EXPECT_FALSE(leer.Erste(0, QString(), false));
}

TEST_F(FotoListeTest, DirectFolderWalksPictureFilesOnly)
{
    for (const char* n : { "a.jpg", "b.txt", "c.PNG", "d.jpgold" })
        datei(QString::fromLatin1(n), bildBytes(10, 10, Qt::red));
    TdbFoto d(eVerzeichnisDirekt, bilder);
    QStringList gesehen;
    for (bool gef = d.Erste(0, QString(), false); gef; gef = d.Naechste(false, false, false))
        gesehen << d.getBemerkungAutor(false).mid(bilder.size());
    gesehen.sort();
    EXPECT_EQ(gesehen,
        (QStringList { QStringLiteral("a.jpg"), QStringLiteral("c.PNG"), QStringLiteral("d.jpgold") }));
    EXPECT_FALSE(d.Vorige());
    TdbFoto f(eFotoDirekt, bilder);
    EXPECT_TRUE(f.FindeMitNr(QStringLiteral("a.jpg"), QString(), QString()));
    QImage bild;
    EXPECT_TRUE(f.LadeInBMP(bild, true, 0, false));
    EXPECT_FALSE(f.FindeMitNr(QStringLiteral("x.jpg"), QString(), QString()));
    EXPECT_EQ(f.getVonWo(), bilder);
}

TEST_F(FotoListeTest, CallListStaysInsideItsFoldersAndTakesWildcardsLiterally)
{
    const QString qsl = bilder + QStringLiteral("qsl/");
    QDir().mkpath(qsl);
    ToSetups.getDirs()->setDirBildertauschQSL(qsl);
    auto leg = [&](const char* n) {
        QFile f(qsl + QString::fromLatin1(n));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    };
    leg("XX1AB.JPG");
    leg("XX1AB_M-1.jpg");
    leg("xx1ab-2020.png");
    leg("AB-1.jpg");
    datei(QStringLiteral("geheim-1.jpg"), QByteArray("x"));

    TdbFoto l(eFotoListe);
    l.ErstelleListeCall(QStringLiteral("XX1AB/M"), {}, {}, {}, {}, false);
    QStringList namen;
    for (int i = 0; i < l.ListeCount(); ++i) {
        l.FindeMitNr(i, -1);
        namen << l.getBemerkungAutor(false) + l.getTitel(false);
    }
    EXPECT_TRUE(namen.contains(QStringLiteral("XX1AB_M-1")));
    EXPECT_EQ(namen.filter(QStringLiteral("XX1AB_M-1")).size(), 1) << "found by two patterns, listed once";

    for (const char* call : { "*", "../geheim", "..", "A?" }) {
        TdbFoto w(eFotoListe);
        w.ErstelleListeCall(QString::fromLatin1(call), {}, {}, {}, {}, true);
        EXPECT_EQ(w.ListeCount(), 0) << call;
    }
}

TEST_F(FotoListeTest, FileNameSchemeReadAndWritten)
{
    struct Case
    {
        const char* name;
        const char *adif, *autor, *titel, *bildnr, *loc, *version, *mv;
    };
    const Case faelle[] = {
        { "230_12[Bergsee am Abend] 5__JO62QM_2.jpg", "230", "12", "Bergsee am Abend", "5", "JO62QM", "2",
            "" },
        { "230_12[Bergsee am Abend] 5__JO62QM_2_-.jpg", "230", "12", "Bergsee am Abend", "5", "JO62QM", "2",
            "-" },
        { "230_12 5__JO62QM_2.jpg", "230", "12", "", "5", "JO62QM", "2", "" },
        { "101_3[Gr..uenau] 7-1__JO50AA_1.jpg", "101", "3", "Grünau", "7", "JO50AA", "1", "" },
        { "101_3[X] 7__JO50AA_1.5.jpg", "101", "3", "X", "7", "JO50AA", "1", "" },
        { "101_3[..UE...ue] 7__JO50AA", "101", "3", "..UE.ü", "7", "", "", "" },
        { "ohne", "", "", "", "", "", "", "" },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.name);
        QString adif, autor, titel, bildnr, bemerkung, loc, version, mv;
        TdbFoto::Dateistring2Werte(
            QString::fromUtf8(c.name), adif, autor, titel, bildnr, bemerkung, loc, version, mv);
        EXPECT_EQ(adif, QString::fromUtf8(c.adif));
        EXPECT_EQ(autor, QString::fromUtf8(c.autor));
        EXPECT_EQ(titel, QString::fromUtf8(c.titel));
        EXPECT_EQ(bildnr, QString::fromUtf8(c.bildnr));
        EXPECT_EQ(loc, QString::fromUtf8(c.loc));
        EXPECT_EQ(version, QString::fromUtf8(c.version));
        EXPECT_EQ(mv, QString::fromUtf8(c.mv));
        EXPECT_EQ(bemerkung, QString());
    }
    TdbFoto db(eADIFFoto);
    db.getDB()->trClear();
    db.setADIF(230);
    db.setAutor(QStringLiteral("12"));
    db.setTitel(QStringLiteral("Bergsee/am Abend"));
    db.setVersion(QStringLiteral("2"));
    db.setBildNr(5);
    db.setLoc(QStringLiteral("JO62QM"));
    EXPECT_EQ(db.Werte2Dateistring(), QStringLiteral("230_12[Bergsee-am Abend] 5__JO62QM_2"));
}

TEST(FotoThumb, SizeOfAThumbnailInItsPanel)
{
    struct Case
    {
        QSize bild, panel, soll;
    };
    const Case faelle[] = {
        { { 400, 200 }, { 100, 100 }, { 100, 50 } },
        { { 200, 400 }, { 100, 100 }, { 50, 100 } },
        { { 100, 50 }, { 137, 95 }, { 100, 50 } },
        { { 400, 200 }, { 137, 95 }, { 137, 68 } }, // 68.5 rounds to the even 68
        { { 300, 600 }, { 137, 95 }, { 47, 94 } },
        { { 0, 10 }, { 137, 95 }, {} },
    };
    for (const Case& c : faelle)
        EXPECT_EQ(TdbFoto::ThumbGroesse(c.bild, c.panel), c.soll) << c.bild.width() << 'x' << c.bild.height();
}

TEST(FotoLocCache, CallFoundOnlyByItsOwnLine)
{
    TFotoFkt f;
    QString loc = QStringLiteral("alt");
    EXPECT_FALSE(f.getLocCache(QStringLiteral("DL1ABC"), loc));
    EXPECT_EQ(loc, QString());
    f.SetLocCache(QStringLiteral("DL1ABC/P"), QStringLiteral("JN58"));
    f.SetLocCache(QStringLiteral("DL1ABC"), QStringLiteral("JO62"));
    f.SetLocCache(QStringLiteral("DL1ABC"), QStringLiteral("JO62"));
    ASSERT_TRUE(f.getLocCache(QStringLiteral("DL1ABC"), loc)) << "the /P line sorts first";
    EXPECT_EQ(loc, QStringLiteral("JO62"));
    ASSERT_TRUE(f.getLocCache(QStringLiteral("DL1ABC/P"), loc));
    EXPECT_EQ(loc, QStringLiteral("JN58"));
    EXPECT_FALSE(f.getLocCache(QStringLiteral("DL1AB"), loc));
}

TEST_F(FotoListeTest, CreditLinesOfTheShippedPhotos)
{
    FotoAutoren().setzen({ { u'1', QStringLiteral("Erster") }, { u'F', QStringLiteral("Fotoagentur") } });
    EXPECT_EQ(TdbFoto::Fotograf(QString(), 284), QStringLiteral("Erster"));
    EXPECT_EQ(TdbFoto::Fotograf(QString(), 230), QString());
    EXPECT_EQ(TdbFoto::Fotograf(QStringLiteral("F12"), 230), QString());
    EXPECT_EQ(TdbFoto::Fotograf(QStringLiteral("F12"), 291), QStringLiteral("Fotoagentur"));
    EXPECT_EQ(TdbFoto::Fotograf(QStringLiteral("X"), 230), QString());
    TdbFoto db(eADIFFoto);
    db.getDB()->trClear();
    db.setADIF(284);
    EXPECT_EQ(db.getBemerkungAutor(true), QStringLiteral("Foto von: Erster"));
    EXPECT_EQ(db.getBemerkungAutor(false), QStringLiteral("Erster"));
    FotoAutoren().setzen({});
}

TEST_F(FotoListeTest, DxccPhotoFilesReplaceOlderVersions)
{
    TFotoFkt f;
    EXPECT_FALSE(f.AddDXCCFoto(bilder, QStringLiteral("ohneTrenner.jpg")));
    EXPECT_FALSE(f.AddDXCCFoto(bilder, QStringLiteral("_12 5.jpg")));

    const QString n1 = QStringLiteral("230_12[Bergsee] 5__JO62QM_2.jpg");
    datei(n1, bildBytes(40, 30, Qt::red));
    ASSERT_TRUE(f.AddDXCCFoto(bilder, n1));
    EXPECT_FALSE(QFile::exists(bilder + n1)) << "an imported file is removed";
    const QString n2 = QStringLiteral("230_12[Bergsee] 5__JO62QM_3.jpg");
    datei(n2, bildBytes(50, 30, Qt::blue));
    ASSERT_TRUE(f.AddDXCCFoto(bilder, n2));
    EXPECT_EQ(zeilen(eTreiberTabFotos, QStringLiteral("SELECT ADIF, BildNr, hatImage FROM WJB")),
        QStringList { QStringLiteral("230|5|1") })
        << "the newer version replaces the older and keeps the number of the file";
    TdbFoto db(eADIFFoto);
    ASSERT_TRUE(db.FindeMitNr(5, -1));
    EXPECT_EQ(db.Version(), QStringLiteral("3"));
    EXPECT_EQ(db.Loc(), QStringLiteral("JO62QM"));

    const QString weg = QStringLiteral("230_99[Anderes] 6__JO62QM_1_-.jpg");
    datei(weg, QByteArray("x"));
    EXPECT_TRUE(f.AddDXCCFoto(bilder, weg)) << "removal of a photo that is not there";
    EXPECT_TRUE(QFile::exists(bilder + weg));
    const QString loeschen = QStringLiteral("230_12[Bergsee] 5__JO62QM_3_-.jpg");
    EXPECT_TRUE(f.AddDXCCFoto(bilder, loeschen));
    EXPECT_TRUE(zeilen(eTreiberTabFotos, QStringLiteral("SELECT * FROM WJB")).isEmpty());
}

// A picture name without a number where the entity stands, or where the picture number of a
// newer version is needed, is refused and leaves what is stored alone.
TEST_F(FotoListeTest, DxccPhotoNamesWithoutNumbersAreRefused)
{
    TFotoFkt f;
    const QString ohneZahl = QStringLiteral("abc_12[Bergsee] 5__JO62QM_2.jpg");
    datei(ohneZahl, bildBytes(40, 30, Qt::red));
    EXPECT_FALSE(f.AddDXCCFoto(bilder, ohneZahl));
    EXPECT_TRUE(QFile::exists(bilder + ohneZahl));
    EXPECT_TRUE(zeilen(eTreiberTabFotos, QStringLiteral("SELECT * FROM WJB")).isEmpty());

    const QString n1 = QStringLiteral("230_12[Bergsee] 5__JO62QM_2.jpg");
    datei(n1, bildBytes(40, 30, Qt::red));
    ASSERT_TRUE(f.AddDXCCFoto(bilder, n1));
    const QString sql = QStringLiteral("SELECT ADIF, BildNr, hatImage FROM WJB");
    const QStringList vorher = zeilen(eTreiberTabFotos, sql);
    ASSERT_EQ(vorher, QStringList { QStringLiteral("230|1|1") });
    // A newer version whose picture number reads as none ("5,5" was taken for 0).
    const QString neuer = QStringLiteral("230_12[Bergsee] 5,5__JO62QM_3.jpg");
    datei(neuer, bildBytes(50, 30, Qt::blue));
    EXPECT_FALSE(f.AddDXCCFoto(bilder, neuer));
    EXPECT_TRUE(QFile::exists(bilder + neuer));
    EXPECT_EQ(zeilen(eTreiberTabFotos, sql), vorher);
    TdbFoto db(eADIFFoto);
    ASSERT_TRUE(db.FindeMitNr(1, -1));
    EXPECT_EQ(db.Version(), QStringLiteral("2"));
}

} // namespace
