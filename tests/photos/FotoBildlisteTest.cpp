#include "photos/FotoTestUmgebung.h"
#include "photos/TFotoBildliste.h"

#include <QPainter>

namespace {

class FotoBildlisteTest : public FotoTest
{
};

TEST_F(FotoBildlisteTest, EntriesAreScaledKeyedAndDroppedOnADpiChange)
{
    datei(QStringLiteral("p.jpg"), bildBytes(40, 20, Qt::red));
    TdbFoto f(eFotoDirekt, bilder);
    ASSERT_TRUE(f.FindeMitNr(QStringLiteral("p.jpg"), QString(), QString()));
    TFotoBildliste l(f);
    EXPECT_EQ(l.InImageListeTemp(QStringLiteral("0"), 96), -1); // no list yet
    struct Fall
    {
        double skal;
        QSize groesse;
    };
    const Fall faelle[]
        = { { 1.5, { 39, 26 } }, { 1.25, { 32, 21 } }, { 1.0, { 26, 17 } }, { 0.5, { 26, 17 } } };
    int pos = 0;
    for (const Fall& fall : faelle) {
        EXPECT_EQ(l.AddImageListTemp(26, 17, true, fall.skal, 96), pos);
        EXPECT_EQ(l.bilder().at(pos).size(), fall.groesse) << fall.skal;
        ++pos;
    }
    // Keys of kinds other than flags carry the picture number in six digits.
    EXPECT_EQ(l.schluessel().first(), QStringLiteral("000000;0"));
    EXPECT_EQ(l.InImageListeTemp(QStringLiteral("7"), 96), -1);
    // Another DPI empties the list.
    EXPECT_EQ(l.InImageListeTemp(QString(), 120), -1);
    EXPECT_TRUE(l.bilder().isEmpty());
    EXPECT_EQ(l.AddImageListTemp(26, 17, false, 1.0, 120), 0);
}

TEST_F(FotoBildlisteTest, DirectPictureFitsTheRectangleTopLeft)
{
    datei(QStringLiteral("breit.jpg"), bildBytes(400, 200, Qt::blue));
    TdbFoto f(eFotoDirekt, bilder);
    ASSERT_TRUE(f.FindeMitNr(QStringLiteral("breit.jpg"), QString(), QString()));
    TFotoBildliste l(f);
    QImage ziel(100, 100, QImage::Format_RGB32);
    ziel.fill(Qt::white);
    {
        QPainter p(&ziel);
        EXPECT_FALSE(l.ZeichneInCanvas(p, QRect(0, 0, 100, 100), false, true, 96, QString(), -1));
    }
    EXPECT_GT(qBlue(ziel.pixel(50, 25)), 200);
    EXPECT_LT(qRed(ziel.pixel(50, 25)), 60);
    EXPECT_EQ(ziel.pixel(50, 75), QColor(Qt::white).rgb());
}

} // namespace
