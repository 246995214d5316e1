// The CQ zones of the starter data drawn off screen on the whole world map: the layer's lines lie
// along the stored borders, and zone 14's number is written at its label position.
#include "KarteMapUmgebung.h"

#include "db/TStartdaten.h"
#include "refdata/TKarteDBQuelleTabellen.h"
#include "refdata/TdbOrte.h"

namespace {

struct ZonenWeltkarte
{
    TKarteAllBasis k;
    ZonenWeltkarte(int w, int h)
        : k(nullptr, nullptr, 0, 0, 0, 0, false, true, w, h)
    {
        k.SetDarstellungsart(enumProjektionsArt::Rechteck);
        k.initZeichnung_({ .pol = true }, enumProjektionsArt::Rechteck, nullptr);
        k.resetzoomfaktor();
        k.stopzeichnen = false;
    }
    QImage zeichne(bool cq)
    {
        k.czeichneCQ = cq;
        k.zeichnealle();
        return k.transferbitmap.copy();
    }
};

} // namespace

TEST_F(KarteMapTest, CQZonenDerStartdatenAufDerWeltkarte)
{
    QString fehler;
    ASSERT_EQ(TStartdaten::Installiere(daten, &fehler), TStartdaten::Ergebnis::Installiert)
        << fehler.toStdString();
    KarteDB().setQuelle(&KarteDBQuelleTabellen());
    KarteDB().Init(true);

    ZonenWeltkarte m(1440, 720);
    const QImage ohne = m.zeichne(false);
    const QImage mit = m.zeichne(true);
    ablegen(mit, QStringLiteral("cq-startdaten"));
    ASSERT_EQ(ohne.size(), mit.size());
    const TColor linie = pol(14);

    // Every tenth stored border point: the picture with the layer has the zone colour there (or
    // one pixel beside it), the picture without it has not.
    int geprueft = 0, getroffen = 0;
    for (const TPunktecq* r = KarteDB().CQFirstRec(); r; r = KarteDB().CQNextRec())
        for (int i = 0; i < r->li_AnzPunkte; i += 10) {
            int x, y;
            m.k.skalar2xiyi(r->arr_TP[size_t(i)].sg_x, r->arr_TP[size_t(i)].sg_y, x, y, -1, -1);
            if (x < 1 || y < 1 || x >= mit.width() - 1 || y >= mit.height() - 1)
                continue;
            ++geprueft;
            bool treffer = false;
            for (int dy = -1; dy <= 1 && !treffer; ++dy)
                for (int dx = -1; dx <= 1 && !treffer; ++dx)
                    treffer = pixel(mit, x + dx, y + dy) == linie
                        && mit.pixel(x + dx, y + dy) != ohne.pixel(x + dx, y + dy);
            getroffen += treffer ? 1 : 0;
        }
    EXPECT_GT(geprueft, 500);
    EXPECT_GE(getroffen, geprueft * 95 / 100);

    // Away from the borders the two pictures are the same: the changed pixels are few of the
    // whole picture.
    qint64 anders = 0;
    for (int y = 0; y < mit.height(); ++y)
        for (int x = 0; x < mit.width(); ++x)
            anders += mit.pixel(x, y) != ohne.pixel(x, y) ? 1 : 0;
    EXPECT_GT(anders, 5000);
    EXPECT_LT(anders, qint64(mit.width()) * mit.height() / 10);

    // Zone 14's number: written with its top left corner at the label position.
    TdbOrte db(eITUCQ, eTreiberSQLite);
    double lon = 0, lat = 0;
    for (bool ok = db.SearchTyp(QStringLiteral("c"), eDBLimitAll); ok && db.ITUCQ() == u'c';
         ok = db.Naechste(false, true))
        if (db.Nummer().trimmed() == QLatin1String("14")) {
            lon = db.Longitude();
            lat = db.Latitude();
        }
    ASSERT_NE(lon, 0);
    int lx, ly;
    m.k.longlat2xiyi(float(lon), float(lat), lx, ly);
    auto schrift = [&](int x0, int y0) {
        int n = 0;
        for (int y = std::max(0, y0); y < std::min(mit.height(), y0 + 16); ++y)
            for (int x = std::max(0, x0); x < std::min(mit.width(), x0 + 20); ++x)
                n += pixel(mit, x, y) == linie && mit.pixel(x, y) != ohne.pixel(x, y) ? 1 : 0;
        return n;
    };
    EXPECT_GT(schrift(lx, ly), 8) << "the number at its position";
    EXPECT_EQ(fehler, QString());
}
