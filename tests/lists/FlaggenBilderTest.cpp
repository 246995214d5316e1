// The flag pictures of grid cells from the picture store: a flag read once into the temporary
// image list per DPI, drawn from there, and nothing for an entity without a flag; the numbers made
// up for /P, /M, /AM and /MM calls draw the program's own pictures.
#include "photos/FotoTestUmgebung.h"

#include "browse/TpzBrow.h"
#include "lists/TDatenBrowCtrl.h"
#include "lists/TFlaggenBilder.h"

#include <QPainter>

namespace {

class FlaggenBilderTest : public FotoTest
{
};

TEST_F(FlaggenBilderTest, FlagReadOnceIntoTheListAndDrawnIntoTheCell)
{
    {
        TdbFoto db(eFlaggeklein);
        ASSERT_TRUE(
            db.Add(datei(QStringLiteral("230.bmp"), bildBytes(20, 10, Qt::red, "BMP")), 230, false, false));
    }
    TFlaggenBilder fb;
    EXPECT_EQ(fb.InImageListeTemp(QStringLiteral("230"), 96), -1);
    ASSERT_TRUE(fb.FindeMitADIF(QStringLiteral("230")));
    EXPECT_EQ(fb.AktADIF(), 230);
    fb.AddImageListTemp(26, 17, true, 1.0, 96);
    EXPECT_EQ(fb.InImageListeTemp(QStringLiteral("230"), 96), 0);
    EXPECT_EQ(fb.InImageListeTemp(QStringLiteral("230"), 144), -1) << "one entry per DPI";
    EXPECT_FALSE(fb.FindeMitADIF(QStringLiteral("999")));

    TpzBrow brow;
    TDatenBrowCtrl ctrl(&brow, false, nullptr, nullptr, ebrLayoutLang);
    QImage zelle(30, 20, QImage::Format_ARGB32_Premultiplied);
    zelle.fill(Qt::white);
    {
        QPainter p(&zelle);
        ctrl.DrawFlaggeInZelle(p, QRect(0, 0, 30, 20), &fb, QStringLiteral("230"), false);
    }
    EXPECT_EQ(QColor(zelle.pixel(15, 10)).red(), 255);
    EXPECT_LT(QColor(zelle.pixel(15, 10)).green(), 40) << "the red flag lies in the cell";

    zelle.fill(Qt::white);
    {
        QPainter p(&zelle);
        ctrl.DrawFlaggeInZelle(p, QRect(0, 0, 30, 20), &fb, QStringLiteral("999"), false);
    }
    EXPECT_EQ(zelle.pixel(15, 10), QColor(Qt::white).rgba()) << "no flag, nothing drawn";

    // The logbook list hands over its painter as the cell was drawn, without a brush: the cell
    // keeps the grid's colour, with the flag where there is one and bare where there is none.
    brow.setPalette(QPalette(Qt::white));
    for (const char* adif : { "230", "999", "0" }) {
        SCOPED_TRACE(adif);
        zelle.fill(Qt::white);
        {
            QPainter p(&zelle);
            ctrl.DrawFlaggeInZelle(p, QRect(0, 0, 30, 20), &fb, QString::fromLatin1(adif), true);
        }
        int schwarz = 0;
        for (int y = 0; y < zelle.height(); ++y)
            for (int x = 0; x < zelle.width(); ++x)
                schwarz += qGray(zelle.pixel(x, y)) < 40;
        EXPECT_EQ(schwarz, 0) << "no black square";
        if (QLatin1String(adif) == QLatin1String("230")) {
            EXPECT_LT(QColor(zelle.pixel(15, 10)).green(), 40) << "the flag is drawn";
        } else {
            EXPECT_EQ(zelle.pixel(15, 10), QColor(Qt::white).rgba());
        }
    }
    EXPECT_EQ(fehler(), std::string());
}

// The made-up numbers of portable and mobile (10000), aeronautical (10001) and maritime mobile
// (10002) calls have no flag in the table: their cells show the program's own pictures, each its
// own; a picture the user stored for such a number wins; other unknown numbers stay bare.
TEST_F(FlaggenBilderTest, MadeUpNumbersDrawTheProgramsOwnPictures)
{
    TpzBrow brow;
    brow.setPalette(QPalette(Qt::white));
    TDatenBrowCtrl ctrl(&brow, false, nullptr, nullptr, ebrLayoutLang);
    const auto zelle = [&](TFlaggenBilder& fb, const QString& adif) {
        QImage z(30, 20, QImage::Format_RGB32);
        z.fill(Qt::white);
        QPainter p(&z);
        ctrl.DrawFlaggeInZelle(p, QRect(0, 0, 30, 20), &fb, adif, true);
        return z;
    };
    const auto bunt = [](const QImage& z) {
        int n = 0;
        for (int y = 0; y < z.height(); ++y)
            for (int x = 0; x < z.width(); ++x)
                n += z.pixel(x, y) != QColor(Qt::white).rgb();
        return n;
    };
    TFlaggenBilder fb;
    std::vector<QImage> gezeichnet;
    for (const char* nummer : { "10000", "10001", "10002" }) {
        SCOPED_TRACE(nummer);
        const QString adif = QString::fromLatin1(nummer);
        EXPECT_FALSE(TFlaggenBilder::EigenesBild(adif).isNull());
        TFlaggenBilder einzeln;
        ASSERT_TRUE(einzeln.FindeMitADIF(adif));
        EXPECT_EQ(einzeln.AktADIF(), adif.toInt());
        const QImage z = zelle(fb, adif);
        // Most of the cell's flag area is covered.
        EXPECT_GT(bunt(z), 24 * 15 * 6 / 10);
        EXPECT_GE(fb.InImageListeTemp(adif, brow.logicalDpiX()), 0) << "kept in the image list";
        // Drawn again from the list, the same.
        EXPECT_EQ(zelle(fb, adif), z);
        for (const QImage& frueher : gezeichnet)
            EXPECT_NE(frueher, z) << "each number its own picture";
        gezeichnet.push_back(z);
    }
    for (const char* nummer : { "9999", "10003", "999" }) {
        SCOPED_TRACE(nummer);
        EXPECT_TRUE(TFlaggenBilder::EigenesBild(QString::fromLatin1(nummer)).isNull());
        EXPECT_FALSE(fb.FindeMitADIF(QString::fromLatin1(nummer)));
        EXPECT_EQ(bunt(zelle(fb, QString::fromLatin1(nummer))), 0);
    }
    // A picture stored for 10002 is the one drawn.
    {
        TdbFoto db(eFlaggeklein);
        ASSERT_TRUE(db.Add(
            datei(QStringLiteral("10002.bmp"), bildBytes(20, 10, Qt::red, "BMP")), 10002, false, false));
    }
    TFlaggenBilder mitEigenem;
    const QImage rot = zelle(mitEigenem, QStringLiteral("10002"));
    EXPECT_EQ(QColor(rot.pixel(15, 10)).red(), 255);
    EXPECT_LT(QColor(rot.pixel(15, 10)).green(), 40);
    EXPECT_EQ(fehler(), std::string());
}

} // namespace
