#include "photos/qsl/QSLRegeln.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace QSLRegeln;

TEST(QSLRegeln, FittingKeepsAspectAndAnchors)
{
    struct Fall
    {
        QSize bild, box, erwartet;
    };
    const Fall faelle[] = {
        { { 400, 200 }, { 100, 100 }, { 100, 50 } },
        { { 200, 400 }, { 100, 100 }, { 50, 100 } },
        { { 50, 25 }, { 100, 100 }, { 100, 50 } }, // enlarged
        { { 0, 10 }, { 100, 100 }, {} },
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(Einpassen(f.bild, f.box), f.erwartet) << f.bild.width() << "x" << f.bild.height();
}

TEST(QSLRegeln, ScanImportFittingCentresInPanel)
{
    EXPECT_EQ(EinFotoEinpassen({ 400, 200 }, { 200, 150 }), QRect(0, 25, 200, 100));
    EXPECT_EQ(EinFotoEinpassen({ 100, 200 }, { 200, 150 }), QRect(62, 0, 75, 150)); // portrait: height
    EXPECT_EQ(EinFotoEinpassen({ 100, 100 }, { 200, 150 }), QRect(25, 0, 150, 150)); // square: height
}

TEST(QSLRegeln, ListDrawingFitsOneDirection)
{
    // Box 0..179 x 0..149 with margin 30: 150 x 120.
    EXPECT_EQ(DatenAufCanvasGroesse({ 300, 100 }, QRect(0, 0, 180, 150), 30), QSize(150, 50));
    EXPECT_EQ(DatenAufCanvasGroesse({ 100, 300 }, QRect(0, 0, 180, 150), 30), QSize(40, 120));
    // Round half to even: 150 * 3 / 4 = 112.5 -> 112.
    EXPECT_EQ(DatenAufCanvasGroesse({ 400, 300 }, QRect(0, 0, 180, 150), 30).height(), 112);
}

TEST(QSLRegeln, ImportTitles)
{
    struct Fall
    {
        const char* titel;
        const char* datei;
        int i, n;
        const char* erwartet;
    };
    const Fall faelle[] = {
        { "Urlaub", "/x/a.jpg", 1, 3, "Urlaub 001" },
        { "Urlaub", "/x/b.jpg", 3, 3, "Urlaub 003" },
        { "", "/x/f.1.jpg", 1, 2, "f" },
        { "", "/x/g.jpg", 2, 2, "g" },
        { "", "/x/.jpg", 2, 2, " 002" },
        { "", "/x/a.jpg", 1, 1, "" },
        { "DL1ABC", "/x/a.jpg", 1, 1, "DL1ABC" },
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(ImportTitel(QString::fromUtf8(f.titel), QString::fromUtf8(f.datei), f.i, f.n),
            QString::fromUtf8(f.erwartet))
            << f.datei;
}

TEST(QSLRegeln, NumbersInBrackets)
{
    EXPECT_EQ(ZahlInKlammern(QStringLiteral("DL  Deutschland[230]")), 230);
    EXPECT_EQ(ZahlInKlammern(QStringLiteral("Titel [12] [13]")), 12);
    EXPECT_EQ(ZahlInKlammern(QStringLiteral("Titel [x]")), 0);
    EXPECT_EQ(ZahlInKlammern(QStringLiteral("Titel [12")), 0);
    EXPECT_EQ(TextInKlammern(QStringLiteral("a [/b/c/] d")), QStringLiteral("/b/c/"));
}

TEST(QSLRegeln, CacheLines)
{
    struct Fall
    {
        const char* zeile;
        bool ok;
        int nr;
    };
    const Fall faelle[] = {
        { "DL1ABC;Bem;17;2", true, 17 },
        { "DL1ABC;;5;11", true, 5 },
        { "kaputt", false, 0 },
        { "a;b;x;2", false, 0 },
        { "a;b;-3;2", false, 0 },
        { "", false, 0 },
    };
    // A cache takes only card lines, so a listing may take its lines unread.
    QStringList cache;
    for (const Fall& f : faelle) {
        int32_t nr = 0;
        EXPECT_EQ(CacheZeileNr(QString::fromUtf8(f.zeile), nr), f.ok) << f.zeile;
        if (f.ok) {
            EXPECT_EQ(nr, f.nr);
        }
        const qsizetype vorher = cache.size();
        CacheZeileAnfuegen(cache, QString::fromUtf8(f.zeile));
        EXPECT_EQ(cache.size() - vorher, f.ok ? 1 : 0) << f.zeile;
    }
}

TEST(QSLRegeln, LibraryKindFromText)
{
    EXPECT_EQ(BibliothekAusText(QStringLiteral("Morvath")).typ, eQSLFotoWj);
    EXPECT_EQ(BibliothekAusText(QStringLiteral("Morvath"), 1).typ, eQSLFotoWjThumb);
    EXPECT_EQ(BibliothekAusText(QStringLiteral("Draskel Scan-Datenbank")).typ, eQSLFotoDk);
    const Bibliothek b = BibliothekAusText(QStringLiteral("Draskel QSL-Fotos [/a/Scan-Datenbank/]"));
    EXPECT_EQ(b.typ, eVerzeichnisQSL);
    EXPECT_EQ(b.ordner, QStringLiteral("/a/Scan-Datenbank/"));
}

TEST(QSLRegeln, ButtonStates)
{
    EXPECT_TRUE(SchalterQSL(QStringLiteral("Morvath")).neuDk6);
    EXPECT_TRUE(SchalterQSL(QStringLiteral("Draskel Scan-Datenbank")).aendernDk6);
    const KartenSchalter f = SchalterQSL(QStringLiteral("Draskel QSL-Fotos [/x/]"));
    EXPECT_FALSE(f.neuDk6);
    EXPECT_FALSE(f.aendernDk6);
    EXPECT_TRUE(f.aendernDk5);
    EXPECT_TRUE(f.loeschen);
    EXPECT_FALSE(f.ausGruppe);
}

TEST(QSLRegeln, LibraryListOfFolders)
{
    EXPECT_EQ(BaueOrdnerListe({}, {}, {}, {}, {}, {}).bibliotheken.size(), 1);

    QTemporaryDir dir;
    const QString f = dir.path() + QStringLiteral("/eqsl/");
    for (const char* u : { "Eingang", "Ablage", "Archiv/Mai", ".versteckt" })
        QDir().mkpath(f + QString::fromLatin1(u));
    const QString temp = dir.path() + QStringLiteral("/temp/");
    QDir().mkpath(temp + QStringLiteral("FotosNeu"));
    const QString scan = dir.path() + QStringLiteral("/Scan-Datenbank/");

    const OrdnerListe o
        = BaueOrdnerListe(QStringLiteral("/dk/"), scan, {}, f, temp, QStringLiteral("Archiv"));
    QStringList texte;
    for (const Bibliothek& b : o.bibliotheken)
        texte << b.text;
    ASSERT_GE(texte.size(), 8) << texte.join(u'\n').toStdString();
    EXPECT_EQ(texte.at(0), QStringLiteral("Morvath"));
    EXPECT_EQ(texte.at(1), QStringLiteral("Draskel Scan-Datenbank"));
    // A folder whose path holds the database's name stays a folder.
    EXPECT_EQ(o.bibliotheken.at(2).typ, eVerzeichnisQSL);
    EXPECT_EQ(o.bibliotheken.at(2).ordner, scan);
    EXPECT_EQ(texte.at(3), QStringLiteral("Draskel EQSL-Karten [") + f + u']');
    EXPECT_TRUE(texte.contains(
        QStringLiteral("Draskel EQSL-Karten Archiv/Mai [") + f + QStringLiteral("Archiv/Mai/]")));
    EXPECT_FALSE(texte.join(u'|').contains(QLatin1String("versteckt")));
    EXPECT_EQ(texte.last(), QStringLiteral("Draskel neueste Fotos [") + temp + QStringLiteral("FotosNeu/]"));
    EXPECT_EQ(o.andereOrdner, (QStringList { QStringLiteral("EQSL-Karten"), QStringLiteral("Archiv") }));
    EXPECT_EQ(o.andereIndex, 1);
    // Mai comes right after Archiv.
    const int a
        = int(texte.indexOf(QStringLiteral("Draskel EQSL-Karten Archiv [") + f + QStringLiteral("Archiv/]")));
    ASSERT_GE(a, 0);
    EXPECT_EQ(texte.at(a + 1),
        QStringLiteral("Draskel EQSL-Karten Archiv/Mai [") + f + QStringLiteral("Archiv/Mai/]"));
}
