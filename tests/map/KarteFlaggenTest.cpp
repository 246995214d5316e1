// User flags: markers for the flags of the map shown, at their positions, replaced every frame;
// a right click chooses the marker's own flag, which the menu then edits or deletes.
#include "KarteMapUmgebung.h"
#include "map/TFlagge.h"
#include "map/TpzInteraktivImage.h"
#include "refdata/TdbDFlaggen.h"

#include <QTest>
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
        k->initZeichnung_(
            false, false, false, false, false, false, false, false, false, true, true, 0, nullptr);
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

    // A right click chooses the marker's own flag; the edit hook gets it and a change redraws.
    m = f.marker().front();
    QTest::mouseClick(m, Qt::RightButton, {}, QPoint(2, 2));
    EXPECT_EQ(f.k->aktFlagge(), verschoben);
    int aufrufe = 0;
    TKarteHooks h;
    h.flaggenEingabe = [&](QWidget*, TdbDFlaggen& db, bool neu, bool, double, double lon, double) {
        ++aufrufe;
        EXPECT_FALSE(neu);
        EXPECT_EQ(db.getRec().autore(), verschoben);
        EXPECT_FLOAT_EQ(float(lon), 20.0f);
        return true;
    };
    KarteHooks::Scoped hooks(h);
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
