// User flags: markers for the flags of the map shown, at their positions, replaced every frame;
// a right click chooses the marker's own flag, which the menu then edits or deletes.
#include "KarteMapUmgebung.h"
#include "map/TFlagge.h"
#include "map/TKarteFlaggenEingCtrl.h"
#include "map/TpzInteraktivImage.h"
#include "refdata/TdbDFlaggen.h"

#include <QTest>
#include <QTimer>
#include <QWidget>

namespace {

int32_t neueFlagge(const char* text, float lon, float latNord, bool dl)
{
    TdbDFlaggen db(eDFlaggen, eTreiberSQLite);
    TDFlaggen f;
    f.setSchrift(QLatin1String(text));
    f.setLong(lon);
    f.setLat(-latNord);
    f.setDLKarte(dl);
    f.setFarbe(0x00FFFF);
    db.setRec(f);
    EXPECT_TRUE(db.Add());
    return db.getRec().autore();
}

struct FlaggenFenster
{
    QWidget fenster;
    QWidget* panel;
    std::unique_ptr<TKarteAllBasis> k;
    FlaggenFenster()
    {
        fenster.resize(1024, 520);
        panel = new QWidget(&fenster);
        panel->setGeometry(0, 0, 1024, 520);
        k = std::make_unique<TKarteAllBasis>(&fenster, panel, 0, 0, 0, 0, false, false, 0, 0);
        k->setKarteRect(0, 0, 1024, 520, false);
        k->initZeichnung_({ .pol = true, .klflaggen = true }, enumProjektionsArt::Rechteck, nullptr);
        k->czeichneFlaggend = true;
        k->setPosDaten(0.5f, 5900, 1200);
        fenster.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&fenster));
        k->stopzeichnen = false;
    }
    QList<TFlagge*> marker() const { return panel->findChildren<TFlagge*>(); }
};

} // namespace

TEST_F(KarteMapTest, FlaggenHinzufuegenVerschiebenBearbeitenLoeschen)
{
    schreibeWelt();
    const int32_t welt = neueFlagge("Turm", 15, 45, false);
    const int32_t dl = neueFlagge("Heim", 10, 50, true);
    const int32_t fern = neueFlagge("fern", -120, 20, false);
    ASSERT_GT(welt, 0);
    FlaggenFenster f;
    // A marker of type 0 from elsewhere does not outlive the next frame.
    new TFlagge(f.panel, f.k.get(), 0, nullptr);
    for (int runde = 0; runde < 2; ++runde) {
        f.k->zeichnealle();
        ASSERT_EQ(f.marker().size(), 1) << "only the visible world flag, the previous frame's removed";
    }
    TFlagge* m = f.marker().front();
    EXPECT_EQ(m->nummer(), welt);
    EXPECT_EQ(m->text(), QStringLiteral("Turm"));
    int x = 0, y = 0;
    f.k->longlat2xiyi(15, 45, x, y);
    const QPoint bild = f.k->_GetKarteImage()->pos();
    EXPECT_EQ(m->pos(), QPoint(bild.x() + x, bild.y() + y)) << "top-left corner on the position";
    EXPECT_FALSE(f.k->stopflaggen);

    // Moved: the marker follows the stored position at the next frame.
    {
        TdbDFlaggen db(eDFlaggen, eTreiberSQLite);
        ASSERT_TRUE(db.FindeNr(welt));
        ASSERT_TRUE(db.Loesche());
    }
    const int32_t verschoben = neueFlagge("Turm", 20, 48, false);
    f.k->zeichnealle();
    ASSERT_EQ(f.marker().size(), 1);
    f.k->longlat2xiyi(20, 48, x, y);
    EXPECT_EQ(f.marker().front()->pos(), QPoint(bild.x() + x, bild.y() + y));

    // A right click chooses the marker's own flag; the flag dialog gets it and a change redraws.
    m = f.marker().front();
    QTest::mouseClick(m, Qt::RightButton, {}, QPoint(2, 2));
    EXPECT_EQ(f.k->aktFlagge(), verschoben);
    int aufrufe = 0;
    BaseHooks::ScopedSeam<&TKarteFlaggenEingCtrl::EingabeErsatz> dialog(
        [&](QWidget*, TdbDFlaggen& db, bool neu, bool, double, double lon, double) {
            ++aufrufe;
            EXPECT_FALSE(neu);
            EXPECT_EQ(db.getRec().autore(), verschoben);
            EXPECT_FLOAT_EQ(float(lon), 20.0f);
            return true;
        });
    f.k->EingabeFlagge(false);
    EXPECT_EQ(aufrufe, 1);

    // Deleting removes exactly the chosen flag.
    f.k->LoescheFlagge();
    TdbDFlaggen db(eDFlaggen, eTreiberSQLite);
    EXPECT_FALSE(db.FindeNr(verschoben));
    EXPECT_TRUE(db.FindeNr(dl));
    EXPECT_TRUE(db.FindeNr(fern));
    EXPECT_TRUE(f.marker().isEmpty());
    // Nothing chosen: editing does nothing.
    f.k->SetFlaggeNummer(0);
    f.k->EingabeFlagge(false);
    EXPECT_EQ(aufrufe, 1);
}

namespace {

TDFlaggen flaggenSatz(uint8_t typ, bool animiert, int breite = 60, int hoehe = 30)
{
    TDFlaggen f;
    f.setAutore(7);
    f.setTyp(typ);
    f.setAnimiert(animiert);
    f.setBreite(breite);
    f.setHoehe(hoehe);
    f.setFarbe(0xFFFFFF);
    f.setRandFarbe(0xFF0000);
    f.setSchriftfarbe(0);
    f.setSchriftname(QStringLiteral("Arial"));
    f.setSchriftgroesse(8);
    f.setSchrift(QStringLiteral("DL"));
    f.setZoom(0.5);
    f.setNotiz(QStringLiteral("Notiz äöü"));
    return f;
}

// Lets the marker's timer run a few times as fast as it can.
void lasseTicken(TFlagge* m)
{
    m->timer()->setInterval(1);
    if (!m->timer()->isActive())
        return;
    QTest::qWait(60);
}

} // namespace

TEST_F(KarteMapTest, FlaggenMarkerFormSchattenUndZoom)
{
    FlaggenFenster f;
    struct Fall
    {
        uint8_t typ;
        bool schatten;
    } faelle[] = { { 0, true }, { 1, true }, { 2, false }, { 3, false }, { 4, false } };
    for (const Fall& fall : faelle) {
        TFlagge m(f.panel, f.k.get(), true, nullptr);
        m.loadvaluesKleineFlaggen(flaggenSatz(fall.typ, false), 10, 20);
        EXPECT_EQ(m.mitSchatten(), fall.schatten) << int(fall.typ);
        EXPECT_EQ(m.Typ(), fall.typ);
        EXPECT_EQ(m.nummer(), 7);
        EXPECT_EQ(m.toolTip(), QStringLiteral("Notiz äöü"));
        EXPECT_EQ(m.flaggenGroesse(), QSize(60, 30)) << "zoom 0.5 stored, the map not smaller";
        // Margins from the height: round(30 / 10) - 1 = 2 above and below, twice that for shadow.
        EXPECT_EQ(m.size(), QSize(60 + 4, 30 + 4 + 2 + 2));
        EXPECT_EQ(m.pos(), QPoint(10, 20));
        // Inside the shape the fill shows, outside a type-4 triangle nothing does.
        const QImage& b = m.bild();
        if (fall.typ >= 1 && fall.typ <= 4) {
            EXPECT_EQ(QColor(b.pixel(3, 2 + 3)).rgb() & 0xFFFFFF, 0xFFFFFFu) << int(fall.typ);
        }
        if (fall.typ == 4) {
            EXPECT_EQ(qAlpha(b.pixel(55, 2 + 2)), 0);
        }
        if (fall.typ == 0) {
            EXPECT_EQ(qAlpha(b.pixel(30, 2 + 15)), 0) << "no shape for type 0";
        }
    }
    // A right click on a marker without a type still chooses its own flag, so the menu never
    // edits or deletes the flag chosen before.
    {
        f.k->SetFlaggeNummer(99);
        TFlagge ohneTyp(f.panel, f.k.get(), true, nullptr);
        ohneTyp.loadvaluesKleineFlaggen(flaggenSatz(0, false), 10, 20);
        QTest::mouseClick(&ohneTyp, Qt::RightButton, {}, QPoint(2, 2));
        EXPECT_EQ(f.k->aktFlagge(), 7);
    }
    // Zoomed out below the stored zoom, the flag shrinks, never below 4 × 3.
    const double z = double(f.k->GetZoomfaktor(false));
    TDFlaggen satz = flaggenSatz(1, false);
    satz.setAnpassen(true);
    satz.setZoom(z * 2);
    TFlagge halb(f.panel, f.k.get(), true, nullptr);
    halb.loadvaluesKleineFlaggen(satz, 0, 0);
    EXPECT_EQ(halb.flaggenGroesse(), QSize(30, 15));
    satz.setZoom(z * 1000);
    TFlagge winzig(f.panel, f.k.get(), true, nullptr);
    winzig.loadvaluesKleineFlaggen(satz, 0, 0);
    EXPECT_EQ(winzig.flaggenGroesse(), QSize(4, 3));
    // Without the switch it keeps its size.
    satz.setAnpassen(false);
    TFlagge fest(f.panel, f.k.get(), true, nullptr);
    fest.loadvaluesKleineFlaggen(satz, 0, 0);
    EXPECT_EQ(fest.flaggenGroesse(), QSize(60, 30));
    // A broken stored size does not ask for a huge picture.
    TFlagge riesig(f.panel, f.k.get(), true, nullptr);
    riesig.loadvaluesKleineFlaggen(flaggenSatz(1, true, 2000000000, 2000000000), 0, 0);
    EXPECT_LE(riesig.flaggenGroesse().width(), 4096);
}

TEST_F(KarteMapTest, FlaggenMarkerAnimationUndTimer)
{
    FlaggenFenster f;
    f.k->czeichneFlaggend = true;
    // A still flag shows itself on the first tick, then its timer stops and the picture stays.
    TFlagge still(f.panel, f.k.get(), true, nullptr);
    still.loadvaluesKleineFlaggen(flaggenSatz(1, false), 10, 10);
    const QImage ruhe = still.bild();
    lasseTicken(&still);
    EXPECT_FALSE(still.timer()->isActive());
    EXPECT_EQ(still.bild(), ruhe);

    // A waving flag changes its picture from tick to tick and keeps small buffers.
    TFlagge welle(f.panel, f.k.get(), true, nullptr);
    welle.loadvaluesKleineFlaggen(flaggenSatz(1, true), 100, 10);
    const QImage vorher = welle.bild();
    lasseTicken(&welle);
    EXPECT_TRUE(welle.timer()->isActive());
    EXPECT_GT(welle.zeitdurchgang(), 1);
    EXPECT_NE(welle.bild(), vorher);
    EXPECT_LT(welle.pufferBytes(), size_t(100000)) << "buffers sized to the flag";
    // The cloth keeps its colours: some pixel still shows the white fill.
    bool weiss = false;
    for (int y = 0; y < welle.bild().height() && !weiss; ++y)
        for (int x = 0; x < welle.bild().width() && !weiss; ++x)
            weiss = (welle.bild().pixel(x, y) & 0xFFFFFF) == 0xFFFFFF
                && qAlpha(welle.bild().pixel(x, y)) == 255;
    EXPECT_TRUE(weiss);

    // No step while the layer places flags, nor while the other map is shown.
    f.k->stopflaggen = true;
    int stand = welle.zeitdurchgang();
    lasseTicken(&welle);
    EXPECT_EQ(welle.zeitdurchgang(), stand);
    f.k->stopflaggen = false;
    f.k->setCzeichneDL(true);
    lasseTicken(&welle);
    EXPECT_EQ(welle.zeitdurchgang(), stand);
    f.k->setCzeichneDL(false);
    f.k->czeichneFlaggend = false;
    lasseTicken(&welle);
    EXPECT_EQ(welle.zeitdurchgang(), stand);
    f.k->czeichneFlaggend = true;
    lasseTicken(&welle);
    EXPECT_GT(welle.zeitdurchgang(), stand);

    // A flag taller than the animation takes part only with its first rows, without fault.
    TFlagge hoch(f.panel, f.k.get(), true, nullptr);
    hoch.loadvaluesKleineFlaggen(flaggenSatz(1, true, 40, 900), 0, 0);
    for (int i = 0; i < 3; ++i)
        hoch.Show();
    EXPECT_EQ(hoch.zeitdurchgang(), 3);

    // A dropped still flag starts to wave.
    still.loadADIF(0, 0, 0);
    EXPECT_TRUE(still.animiert());
    still.Show();
    EXPECT_EQ(still.zeitdurchgang(), 1);
}
