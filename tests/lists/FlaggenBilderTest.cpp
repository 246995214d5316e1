// The flag pictures of grid cells from the picture store: a flag read once into the temporary
// image list per DPI, drawn from there, and nothing for an entity without a flag.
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
        if (QLatin1String(adif) == QLatin1String("230"))
            EXPECT_LT(QColor(zelle.pixel(15, 10)).green(), 40) << "the flag is drawn";
        else
            EXPECT_EQ(zelle.pixel(15, 10), QColor(Qt::white).rgba());
    }
    EXPECT_EQ(fehler(), std::string());
}

} // namespace
