// The prefix labels from the label-position cache: place and size per projection and zoom, the
// cache keeping its stored offsets across a globe frame, and the selected entity in red.
#include "KarteMapUmgebung.h"
#include "map/TKarteText.h"
#include "map/TpzInteraktivImage.h"
#include "radio/TdbPrefix.h"
#include "radio/ToLocator.h"

namespace {

TPrefPos eintrag(const char* prefix, double lon, double lat, int ox, int oy, int groesse)
{
    TPrefPos e;
    e.Long = lon;
    e.Lat = lat;
    e.PosOffsetX = ox;
    e.PosOffsetY = oy;
    e.Groesse = groesse;
    e.DXCC = QLatin1String(prefix);
    e.Prefix = QLatin1String(prefix);
    e.Nummer = 1;
    return e;
}

struct PrefixKarte
{
    TKarteAllBasis k;
    PrefixKarte(int art)
        : k(nullptr, nullptr, 0, 0, 0, 0, false, true, 1024, 600)
    {
        k.SetDarstellungsart(ProjektionsArtAus(art));
        k.initZeichnung_({ .pol = true }, ProjektionsArtAus(art), nullptr);
        k.resetzoomfaktor();
        k.stopzeichnen = false;
    }
};

// Pixels of a box that differ between two pictures.
int unterschiede(const QImage& a, const QImage& b, QRect r, TColor* nur = nullptr)
{
    int n = 0;
    r &= a.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)
                && (!nur || TColors::fromQColor(QColor(b.pixel(x, y))) == *nur))
                ++n;
    return n;
}

} // namespace

TEST_F(KarteMapTest, PrefixPlatzJeProjektion)
{
    PrefixKarte flach(0);
    flach.k.setPosDaten(0.35f, 4000, 800);
    const TPrefPos e = eintrag("DL", 10, 51, 35, -35, 10);
    int xi = 0, yi = 0;
    flach.k.longlat2xiyi(10, 51, xi, yi);
    auto p = flach.k.PrefixPlatzFuer(e);
    EXPECT_EQ(p.x, xi + 35);
    EXPECT_EQ(p.y, yi - 35);
    EXPECT_EQ(p.n, 10);
    EXPECT_TRUE(p.zeichnen);
    // Size 0 (no position record) at 0.35: the minimum size 8, which is drawn.
    p = flach.k.PrefixPlatzFuer(eintrag("X", 10, 51, 0, 0, 0));
    EXPECT_EQ(p.n, 8);
    EXPECT_TRUE(p.zeichnen);
    // Far out the small labels vanish.
    flach.k.setPosDaten(0.1f, 0, 0);
    EXPECT_FALSE(flach.k.PrefixPlatzFuer(eintrag("X", 10, 51, 0, 0, 0)).zeichnen);

    PrefixKarte globus(1);
    globus.k.longlat2xiyi(10, 51, xi, yi);
    p = globus.k.PrefixPlatzFuer(e);
    EXPECT_EQ(p.x, xi) << "no offsets on the globe";
    EXPECT_EQ(p.y, yi);
    EXPECT_LE(p.schrift, 12);
}

TEST_F(KarteMapTest, PrefixCacheVomGlobusDientDerFlachenKarte)
{
    schreibeWelt();
    KarteDB().PrefPosArr = { eintrag("DL", 10, 51, 140, 70, 14) };
    {
        PrefixKarte globus(1);
        globus.k.czeichnePrefix = true;
        globus.k.zeichnealle();
    }
    ASSERT_EQ(KarteDB().PrefPosArr.size(), 1u);
    EXPECT_EQ(KarteDB().PrefPosArr[0].PosOffsetX, 140) << "the cache keeps the stored offsets";
    EXPECT_EQ(KarteDB().PrefPosArr[0].Groesse, 14) << "and the unscaled size";

    PrefixKarte ohne(0);
    ohne.k.setPosDaten(0.35f, 4000, 800);
    ohne.k.zeichnealle();
    const QImage leer = ohne.k.transferbitmap;
    PrefixKarte mit(0);
    mit.k.setPosDaten(0.35f, 4000, 800);
    mit.k.czeichnePrefix = true;
    mit.k.zeichnealle();
    const QImage beschriftet = mit.k.transferbitmap;
    ablegen(beschriftet, QStringLiteral("prefix"));
    const auto p = mit.k.PrefixPlatzFuer(KarteDB().PrefPosArr[0]);
    const QFont f = TKarteText::Schrift(QStringLiteral("Arial"), p.schrift);
    const QRect box(p.x, p.y, TKarteText::Breite(f, QStringLiteral("DL")), TKarteText::Hoehe(f));
    EXPECT_GT(unterschiede(leer, beschriftet, box), 5) << "label at its offset";
    EXPECT_EQ(unterschiede(leer, beschriftet, box.translated(-140, -70)), 0) << "nothing at the bare anchor";

    // The selected entity in red.
    mit.k.KartePrefix.setDXCC(QStringLiteral("DL"));
    mit.k.zeichnealle();
    TColor rot = 0x0000FF;
    EXPECT_GT(unterschiede(leer, mit.k.transferbitmap, box, &rot), 0);
    KarteDB().PrefPosArr.clear();
}

// Filled from the prefix table: an entity without a label position sits at its locator; one
// with no usable locator gets no label at all rather than one at 0° 0°.
TEST_F(KarteMapTest, PrefixCacheAusDerTabelleLaesstEntitaetenOhneOrtWeg)
{
    schreibeWelt();
    {
        TdbPrefix pref(ePrefix, eTreiberSQLite);
        struct Satz
        {
            const char* prefix;
            const char* loc;
        };
        for (const Satz& s : { Satz { "DL", "JO31" }, Satz { "XA", "" }, Satz { "XB", "-" },
                 Satz { "XC", "ZZ99" }, Satz { "VK", "QF22" } }) {
            pref.Clear();
            pref.SetPrefix(QLatin1String(s.prefix));
            pref.SetDXCC(QLatin1String(s.prefix));
            pref.SetLoc(QLatin1String(s.loc));
            // Selected: the label walk reads the selected entities.
            pref.SetSel(u'*');
            ASSERT_TRUE(pref.Add()) << s.prefix;
        }
    }
    KarteDB().PrefPosArr.clear();
    PrefixKarte flach(0);
    flach.k.setPosDaten(0.35f, 4000, 800);
    flach.k.czeichnePrefix = true;
    flach.k.zeichnealle();
    QStringList gefuellt;
    for (const TPrefPos& e : KarteDB().PrefPosArr)
        gefuellt << e.Prefix.trimmed();
    gefuellt.sort();
    EXPECT_EQ(gefuellt, (QStringList { "DL", "VK" }));
    for (const TPrefPos& e : KarteDB().PrefPosArr) {
        double lon = 0, lat = 0;
        ASSERT_TRUE(ToLocator.Loc2Grad(
            e.Prefix.trimmed() == QLatin1String("DL") ? QStringLiteral("JO31") : QStringLiteral("QF22"), lon,
            lat));
        EXPECT_DOUBLE_EQ(e.Long, lon > 180 ? lon - 360 : lon) << e.Prefix.toStdString();
        EXPECT_DOUBLE_EQ(e.Lat, lat) << e.Prefix.toStdString();
        EXPECT_EQ(e.Nummer, 0);
    }
    KarteDB().PrefPosArr.clear();
}

#include "map/TKartePrefixLabel.h"

#include <QTest>
#include <QWidget>

TEST_F(KarteMapTest, PrefixInteraktivAlsControlsMitKlick)
{
    schreibeWelt();
    KarteDB().PrefPosArr = { eintrag("DL", 10, 51, 0, 0, 14) };
    KarteDB().PrefPosArr[0].Nummer = 42;
    ToSetups.getKarten()->setPrefixInteraktiv(true);
    QWidget fenster;
    fenster.resize(1024, 600);
    auto* panel = new QWidget(&fenster);
    panel->setGeometry(0, 0, 1024, 600);
    TKarteAllBasis k(&fenster, panel, 0, 0, 0, 0, false, false, 0, 0);
    k.setKarteRect(0, 0, 1024, 600, false);
    k.initZeichnung_({ .pol = true, .klflaggen = true }, enumProjektionsArt::Rechteck, nullptr);
    k.setPosDaten(0.35f, 4000, 800);
    k.czeichnePrefix = true;
    fenster.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    k.stopzeichnen = false;
    k.zeichnealle();
    auto labels = [&] { return fenster.findChildren<TKartePrefixLabel*>(); };
    ASSERT_EQ(labels().size(), 1);
    TKartePrefixLabel* l = labels().front();
    EXPECT_EQ(l->tag(), 200042);
    EXPECT_TRUE(l->klickbar());
    const auto p = k.PrefixPlatzFuer(KarteDB().PrefPosArr[0]);
    const QPoint bild = k._GetKarteImage()->pos();
    EXPECT_EQ(l->pos(), QPoint(p.x + bild.x(), p.y + bild.y()));
    EXPECT_FALSE(l->pixmap().isNull());

    int getroffen = 0;
    TKarteHooks h;
    h.prefixKlick = [&](int tag, Qt::MouseButton b) {
        getroffen = tag;
        EXPECT_EQ(b, Qt::LeftButton);
    };
    KarteHooks::Scoped hooks(h);
    QTest::mouseClick(l, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(getroffen, 200042);

    // The next frame replaces the labels; on the globe they are plain text labels.
    k.SetDarstellungsart(enumProjektionsArt::Globus);
    k.initZeichnung_({ .pol = true, .klflaggen = true }, enumProjektionsArt::Globus, nullptr);
    k.resetzoomfaktor();
    k.zeichnealle();
    for (TKartePrefixLabel* g : labels()) {
        EXPECT_EQ(g->text(), QStringLiteral("DL"));
        EXPECT_EQ(g->tag(), 200042);
    }
    EXPECT_LE(labels().size(), 1);
    // Switched off: none stay.
    k.czeichnePrefix = false;
    k.zeichnealle();
    EXPECT_TRUE(labels().isEmpty());
    KarteDB().PrefPosArr.clear();
}
