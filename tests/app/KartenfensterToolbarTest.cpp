// The map window's left tool bar: picture sizes over reference heights and DPI changes, pictures
// painted at run time, and highlighting that repaints in place without building the bar anew.
#include "app/TMV4ContainerControlLayout.h"
#include "app/Tmv4containerform.h"
#include "base/ToSetups.h"
#include "db/TSQLiteDriverListe.h"
#include "logbook/TToProjecte.h"

#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using L = TMV4ContainerControlLayout;

TEST(KartenfensterToolbar, PictureSizeFollowsTheReferenceHeightAndDpi)
{
    const auto s96 = [](int n) { return n; };
    const auto s120 = [](int n) { return int(std::lround(n * 1.25)); };
    struct Fall
    {
        int h, olddpi, newdpi, aktuell, erwartet;
        bool dpi120;
    };
    const Fall faelle[] = {
        { 768, 1, 1, 0, 60, false },
        { 900, 1, 1, 0, 74, false },
        { 979, 1, 1, 0, 81, false },
        { 980, 1, 1, 0, 84, false },
        { 1080, 1, 1, 84, 84, false },
        { 768, 96, 120, 0, 75, false },
        { 768, 120, 96, 0, 48, false },
        { 768, 100, 100, 0, 75, true },
        { 1200, 100, 100, 0, 84, false },
        { 1200, 100, 100, 0, 130, true },
    };
    for (const Fall& f : faelle) {
        const std::function<int(int)> s = f.dpi120 ? std::function<int(int)>(s120) : s96;
        EXPECT_EQ(L::ListenGroesse(f.h, f.olddpi, f.newdpi, f.aktuell, s), f.erwartet)
            << f.h << " " << f.newdpi;
    }
    EXPECT_EQ(L::GewuenschteGroesse(768, s96), 60);
    EXPECT_EQ(L::GewuenschteGroesse(1080, s96), 84);
    EXPECT_EQ(L::IconGroesse(84), 40);
    EXPECT_EQ(L::IconGroesse(60), 36);
    // The small lists take the 7-point title font; the hot list writes a little larger.
    EXPECT_EQ(L::SchriftPixel(60, false, s96, s96), 9);
    EXPECT_EQ(L::SchriftPixel(65, false, s96, s96), 10);
    EXPECT_EQ(L::SchriftPixel(84, false, s96, s96), 11);
    EXPECT_EQ(L::SchriftPixel(84, true, s96, s96), 13);
}

// The map window built alone, outside a program run: its side lists open their tables in a
// folder of the test's own, and the current label project they read is given back afterwards,
// as the program's close does.
class KartenfensterToolbarFenster : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    ToSetupDirs alteOrdner = *ToSetups.getDirs();

    void SetUp() override
    {
        ToSQLiteDriverListe().SchliesseConnections(false);
        ToSetupDirs& d = *ToSetups.getDirs();
        const QString ordner = dir.path() + u'/';
        d.setDirDaten(ordner);
        d.setDirEinstellungen(ordner);
        d.setDirLogbuch(ordner);
        d.setDirTemp(ordner);
    }
    void TearDown() override
    {
        ToProjecte().Zuruecksetzen();
        ToSQLiteDriverListe().SchliesseConnections(false);
        ToSetups.setDirs(alteOrdner);
    }
};

TEST_F(KartenfensterToolbarFenster, HighlightingRepaintsInPlaceAndThePlainBarIsBuiltOnce)
{
    std::unique_ptr<Tmv4containerform> f(Tmv4containerform::Init(nullptr, false));
    bool gezeigt = false;
    f->hauptfensterGezeigt = [&] { return gezeigt; };
    L& l = *f->MV4ContainerControlLayout;
    l.referenzHoeheFest = 1080;
    f->ImageListHaupt.hoehe = 0;
    l.EinstellungImageListe(true, 1, 1);
    l.ErstelleToolbar(f->ToolBar1, &f->ImageListHaupt, &f->ImageListHauptHot);
    ASSERT_EQ(f->ImageListHaupt.hoehe, 84);
    ASSERT_EQ(f->ImageListHaupt.bilder.size(), size_t(L::Anzahl));
    const int aufbauten = l.aufbauten();
    const QRgb grau = qRgb(0x6F, 0x6F, 0x72), gruen = qRgb(0x40, 0xA5, 0x2B);
    auto farbe = [&](int i) { return f->ImageListHaupt.bilder[size_t(i)].toImage().pixel(1, 1); };
    for (int i = 0; i < L::Anzahl; ++i) {
        EXPECT_EQ(farbe(i), grau) << i;
        EXPECT_EQ(f->ImageListHauptHot.bilder[size_t(i)].toImage().pixel(1, 1), gruen) << i;
        EXPECT_FALSE(f->menueKnoepfe[size_t(i)]->icon().isNull()) << i;
    }

    // Before the main window shows nothing changes.
    l.AktualisiereToolbarhaupt(QStringLiteral("IOTA"), false);
    EXPECT_EQ(farbe(3), grau);
    gezeigt = true;

    l.AktualisiereToolbarhaupt(QStringLiteral("IOTA"), false);
    for (int i = 0; i < L::Anzahl; ++i)
        EXPECT_EQ(farbe(i), i == 3 ? gruen : grau) << i;
    EXPECT_EQ(l.aufbauten(), aufbauten);
    EXPECT_TRUE(l.toolbarchanged);

    l.AktualisiereToolbarhaupt(QStringLiteral("-"), false);
    for (int i = 0; i < L::Anzahl; ++i)
        EXPECT_EQ(farbe(i), grau) << i;
    EXPECT_EQ(l.aufbauten(), aufbauten);

    l.AktualisiereToolbarhaupt(QString(), false);
    EXPECT_EQ(l.aufbauten(), aufbauten + 1);
    EXPECT_FALSE(l.toolbarchanged);
    l.AktualisiereToolbarhaupt(QString(), false);
    EXPECT_EQ(l.aufbauten(), aufbauten + 1);

    // A lower monitor changes the size once; the same height again changes nothing.
    l.referenzHoeheFest = 768;
    l.CheckChangeToolbarHoehe();
    EXPECT_EQ(f->ImageListHaupt.hoehe, 60);
    EXPECT_EQ(l.aufbauten(), aufbauten + 2);
    l.CheckChangeToolbarHoehe();
    EXPECT_EQ(l.aufbauten(), aufbauten + 2);
    EXPECT_EQ(f->ImageListHaupt.bilder[0].height(), 60);
}

} // namespace
