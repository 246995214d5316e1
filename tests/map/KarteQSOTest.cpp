// QSO marks and their hit test: one circle per run of one call at one locator (drawn again
// when a confirmed QSO follows), state colours, radius steps, the side list behind the
// hit-test values (references of 2^24 and more), overlaps and misses.
#include "KarteMapUmgebung.h"

#include "radio/ToLocator.h"

#include <functional>
#include <optional>
#include <random>

namespace {

class QSOListe : public IKarteQSOQuelle
{
public:
    std::vector<TKarteQSO> qsos;
    // What stand() answers (0: no promise), and how often the QSOs were walked.
    uint64_t standNr = 0;
    int gelaufen = 0;
    void fuerAlle(const std::function<bool(const TKarteQSO&)>& f) override
    {
        ++gelaufen;
        for (const TKarteQSO& q : qsos)
            if (!f(q))
                return;
    }
    uint64_t stand() override { return standNr; }
};

struct QSOKarte
{
    TKarteAllBasis k;
    QSOListe quelle;
    QSOKarte(int w, int h)
        : k(nullptr, nullptr, 0, 0, 0, 0, false, true, w, h)
    {
        k.initZeichnung_({ .pol = true }, enumProjektionsArt::Rechteck, nullptr);
        k.resetzoomfaktor();
        k.setPosDaten(0.15f, 1000, 300); // Europe and North America's east coast
        k.zeichneQSOs = true;
        k.stopzeichnen = false;
        k.setQSOQuelle(&quelle);
    }
    void pixelVon(const QString& loc, int& x, int& y) const
    {
        double lon, lat;
        EXPECT_TRUE(ToLocator.Loc2Grad(loc, lon, lat));
        k.longlat2xiyi(float(lon), float(lat), x, y);
    }
    int64_t treffer(const QString& loc, int dx = 0, int dy = 0) const
    {
        int x, y;
        pixelVon(loc, x, y);
        return k.GetTestQSO(x + dx, y + dy);
    }
};

constexpr int64_t GrosseRef = (int64_t(1) << 24) + 7;

} // namespace

TEST_F(KarteMapTest, QSOMarkenUndTrefferTest)
{
    schreibeWelt();
    QSOKarte m(1100, 400);
    EXPECT_EQ(m.k.GetTestQSO(10, 10), -1); // before any drawing
    m.quelle.qsos = {
        { 5, QStringLiteral("DL1ABC"), QStringLiteral("JO62QM"), false },
        { 6, QStringLiteral("DL1ABC"), QStringLiteral("JO62QM"), true }, // drawn again: confirmed
        { 7, QStringLiteral("DL1ABC"), QStringLiteral("JO62QM"), false }, // same run: not drawn
        { 8, QStringLiteral("DL2XX"), QString(), true }, // no locator: skipped
        { GrosseRef, QStringLiteral("K1ABC"), QStringLiteral("FN42AA"), false },
        { 0, QStringLiteral("G0AAA"), QStringLiteral("IO91WM"), false }, // reference 0 is a QSO too
        { 11, QStringLiteral("F1AAA"), QStringLiteral("JN18EU"), false },
        { 12, QStringLiteral("F2BBB"), QStringLiteral("JN18EU"), true }, // covers F1AAA
    };
    m.k.zeichnealle();
    const QImage& b = m.k.transferbitmap;
    ablegen(b, QStringLiteral("qso"));

    std::vector<int64_t> refs;
    for (const TKarteQSO& q : m.k.gezeichneteQSOs())
        refs.push_back(q.ref);
    EXPECT_EQ(refs, (std::vector<int64_t> { 5, 6, GrosseRef, 0, 11, 12 }));

    EXPECT_EQ(m.treffer(QStringLiteral("JO62QM")), 6);
    EXPECT_EQ(m.treffer(QStringLiteral("FN42AA")), GrosseRef);
    EXPECT_EQ(m.treffer(QStringLiteral("IO91WM")), 0);
    EXPECT_EQ(m.treffer(QStringLiteral("JN18EU")), 12); // the later mark wins
    EXPECT_EQ(m.k.GetTestQSO(400, 2), -1); // open sea
    EXPECT_EQ(m.k.GetTestQSO(-5, 20), -1); // outside the picture
    EXPECT_EQ(m.k.GetTestQSO(20, 4000), -1);

    // Ring in the state colour round a near-white disc; the mark covers 2r = 10 pixels.
    int x, y;
    m.pixelVon(QStringLiteral("JO62QM"), x, y);
    EXPECT_EQ(pixel(b, x, y), 0xFFFFFE);
    EXPECT_EQ(pixel(b, x - 5, y), 0x0000FF);
    EXPECT_EQ(pixel(b, x + 4, y), 0x0000FF);
    EXPECT_NE(pixel(b, x + 5, y), 0x0000FF); // right edge left out
    EXPECT_EQ(m.k.GetTestQSO(x - 5, y), 6);
    EXPECT_EQ(m.k.GetTestQSO(x + 5, y), -1);
    m.pixelVon(QStringLiteral("FN42AA"), x, y);
    EXPECT_EQ(pixel(b, x - 5, y), 0x008000);
}

TEST_F(KarteMapTest, QSOMarkenNurImVollenDurchgang)
{
    schreibeWelt();
    QSOKarte m(1100, 400);
    m.quelle.qsos = { { 1, QStringLiteral("DL1ABC"), QStringLiteral("JO62QM"), false } };
    m.k.moving = true;
    m.k.zeichnealle();
    EXPECT_FALSE(m.k.testqsobmp().has_value());
    m.k.moving = false;
    m.k.zeichnealle();
    EXPECT_EQ(m.treffer(QStringLiteral("JO62QM")), 1);
    // Without project and source nothing is drawn and the last hit test stays.
    m.k.setQSOQuelle(nullptr);
    m.quelle.qsos.clear();
    m.k.zeichnealle();
    EXPECT_EQ(m.treffer(QStringLiteral("JO62QM")), 1);
}

TEST_F(KarteMapTest, QSOKreisgroessen)
{
    schreibeWelt();
    struct Case
    {
        int stufe, w, h, breite;
    };
    for (const Case c : { Case { 0, 600, 400, 10 }, { 1, 600, 400, 16 }, { 2, 600, 400, 24 },
             { 3, 600, 400, 50 }, { 3, 299, 299, 6 } }) {
        SCOPED_TRACE(testing::Message() << "Stufe " << c.stufe << " " << c.w << "x" << c.h);
        ToSetups.getKarten()->setStatKreiseGroesse(c.stufe);
        QSOKarte m(c.w, c.h);
        m.k.setPosDaten(0.3f, 3600, 700);
        m.quelle.qsos = { { 3, QStringLiteral("DL1ABC"), QStringLiteral("JO40AA"), false } };
        m.k.zeichnealle();
        int x, y;
        m.pixelVon(QStringLiteral("JO40AA"), x, y);
        ASSERT_EQ(m.k.GetTestQSO(x, y), 3) << x << "," << y;
        int links = x, rechts = x;
        while (m.k.GetTestQSO(links - 1, y) == 3)
            --links;
        while (m.k.GetTestQSO(rechts + 1, y) == 3)
            ++rechts;
        EXPECT_EQ(rechts - links + 1, c.breite);
    }
}

TEST_F(KarteMapTest, QSOAusStatistikliste)
{
    schreibeWelt();
    QSOKarte m(1100, 400);
    // A statistics list needs a project to be drawn, as the project's own QSOs do.
    m.k.initZeichnung_({ .pol = true }, enumProjektionsArt::Rechteck, reinterpret_cast<TdbProject*>(&m));
    m.quelle.qsos = { { 9, QStringLiteral("W1AW"), QStringLiteral("FN31PR"), true } };
    const std::vector<TKarteQSO> statistik {
        { 16777300, QStringLiteral("DL1ABC"), QStringLiteral("JO62QM"), true },
        { 4, QStringLiteral("G0AAA"), QStringLiteral("IO91WM"), false },
        { 0, QStringLiteral("F1AAA"), QStringLiteral("JN18EU"), false }, // reference 0 is a QSO too
        { 5, QStringLiteral("K1ABC"), QString(), true }, // no locator: no mark
    };
    struct Case
    {
        const char* name;
        std::optional<std::vector<TKarteQSO>> tsqso;
        std::vector<int64_t> refs;
    };
    const Case cases[] = {
        { "the statistics' marks in place of the logbook's", statistik, { 16777300, 4, 0 } },
        { "an empty statistics list marks nothing", std::vector<TKarteQSO> {}, {} },
        { "without a statistics list the logbook's marks", std::nullopt, { 9 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m.k.tsqso = c.tsqso;
        m.k.zeichnealle();
        std::vector<int64_t> refs;
        for (const TKarteQSO& q : m.k.gezeichneteQSOs())
            refs.push_back(q.ref);
        EXPECT_EQ(refs, c.refs);
        EXPECT_EQ(m.treffer(QStringLiteral("FN31PR")), c.tsqso ? -1 : 9);
    }
    m.k.tsqso = statistik;
    m.k.zeichnealle();
    EXPECT_EQ(m.treffer(QStringLiteral("JO62QM")), 16777300);
    EXPECT_EQ(m.treffer(QStringLiteral("JN18EU")), 0);
    int x, y;
    m.pixelVon(QStringLiteral("IO91WM"), x, y);
    EXPECT_EQ(pixel(m.k.transferbitmap, x - 5, y), 0x008000); // worked
    m.pixelVon(QStringLiteral("JO62QM"), x, y);
    EXPECT_EQ(pixel(m.k.transferbitmap, x - 5, y), 0x0000FF); // confirmed
}

TEST_F(KarteMapTest, TrefferTestWieEinzelpruefung)
{
    // Thousands of overlapping marks: at every pixel the hit test must name the last drawn
    // mark whose disc covers the pixel's centre, as a check of each mark one by one finds.
    schreibeWelt();
    QSOKarte m(1100, 400);
    std::mt19937 rnd(7);
    for (int i = 0; i < 3000; ++i) {
        QString loc;
        loc += QChar(u'I' + int(rnd() % 2));
        loc += QChar(u'N' + int(rnd() % 2));
        loc += QChar(u'0' + int(rnd() % 10));
        loc += QChar(u'0' + int(rnd() % 10));
        loc += QChar(u'A' + int(rnd() % 24));
        loc += QChar(u'A' + int(rnd() % 24));
        m.quelle.qsos.push_back({ 1000 + i, QStringLiteral("C%1").arg(rnd() % 400), loc, rnd() % 2 == 0 });
    }
    m.k.zeichnealle();
    const QImage& b = m.k.transferbitmap;
    ASSERT_FALSE(b.isNull());
    const std::vector<TKarteQSO>& liste = m.k.gezeichneteQSOs();
    ASSERT_GT(liste.size(), 2500u);

    const int w = b.width(), h = b.height(), r = 5;
    std::vector<int64_t> erwartet(size_t(w) * size_t(h), -1);
    for (const TKarteQSO& q : liste) {
        int cx, cy;
        m.pixelVon(q.locator, cx, cy);
        for (int y = cy - r; y < cy + r; ++y)
            for (int x = cx - r; x < cx + r; ++x) {
                // Pixel centres within the radius, in half pixels to stay in whole numbers.
                const int dx = 2 * x + 1 - 2 * cx, dy = 2 * y + 1 - 2 * cy;
                if (x >= 0 && y >= 0 && x < w && y < h && dx * dx + dy * dy <= 4 * r * r)
                    erwartet[size_t(y) * size_t(w) + size_t(x)] = q.ref;
            }
    }
    int abweichend = 0, getroffen = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int64_t e = erwartet[size_t(y) * size_t(w) + size_t(x)];
            abweichend += m.k.GetTestQSO(x, y) != e;
            getroffen += e >= 0;
        }
    EXPECT_EQ(abweichend, 0);
    EXPECT_GT(getroffen, 10000);
}

TEST_F(KarteMapTest, FolgebildGleichEinemFrischenBild)
{
    // The marks list is filled again in place from frame to frame. A frame after a changed
    // logbook (fewer QSOs, other texts, other references, the same text shared) must equal a
    // fresh map's frame of that logbook: picture, list and hit test.
    schreibeWelt();
    auto logbuch = [](int n, int variante) {
        std::vector<TKarteQSO> v;
        std::mt19937 rnd(3);
        for (int i = 0; i < n; ++i) {
            QString loc;
            loc += QChar(u'F' + int(rnd() % 6));
            loc += QChar(u'K' + int(rnd() % 5));
            loc += QChar(u'0' + int(rnd() % 10));
            loc += QChar(u'0' + int(rnd() % 10));
            if (i % 7 != 3) {
                loc += QChar(u'A' + int(rnd() % 24));
                loc += QChar(u'A' + int(rnd() % 24));
            }
            if (i % 11 == 5)
                loc = loc.left(3); // a short form goes through the locator service
            if (i % 13 == 6)
                loc[2] = QChar(0xD8); // slashed zero, also the service's
            QString call = QStringLiteral("C%1").arg(i / 3);
            if (variante == 1 && i % 5 == 0)
                call = QStringLiteral("X%1").arg(i / 3); // same length, other text
            v.push_back(
                { 100 + i + (variante == 1 && i % 4 == 0 ? 5000 : 0), call, loc, (i + variante) % 3 == 0 });
        }
        return v;
    };
    QSOKarte alt(1100, 400);
    alt.quelle.qsos = logbuch(4000, 0);
    alt.k.zeichnealle();
    const size_t vorher = alt.k.gezeichneteQSOs().size();
    ASSERT_GT(vorher, 2000u);

    for (const auto& [n, variante] : { std::pair { 4000, 0 }, { 4000, 1 }, { 1500, 1 }, { 3000, 0 } }) {
        SCOPED_TRACE(testing::Message() << n << " QSOs, variant " << variante);
        alt.quelle.qsos = logbuch(n, variante);
        if (variante == 0) {
            // Runs whose call shares one text.
            for (size_t i = 1; i < alt.quelle.qsos.size(); ++i)
                if (alt.quelle.qsos[i].call == alt.quelle.qsos[i - 1].call)
                    alt.quelle.qsos[i].call = alt.quelle.qsos[i - 1].call;
        }
        alt.k.zeichnealle();
        QSOKarte frisch(1100, 400);
        frisch.quelle.qsos = alt.quelle.qsos;
        frisch.k.zeichnealle();

        const auto& la = alt.k.gezeichneteQSOs();
        const auto& lf = frisch.k.gezeichneteQSOs();
        ASSERT_EQ(la.size(), lf.size());
        for (size_t i = 0; i < la.size(); ++i) {
            ASSERT_EQ(la[i].ref, lf[i].ref) << i;
            ASSERT_EQ(la[i].call, lf[i].call) << i;
            ASSERT_EQ(la[i].locator, lf[i].locator) << i;
            ASSERT_EQ(la[i].bestaetigt, lf[i].bestaetigt) << i;
        }
        EXPECT_TRUE(alt.k.transferbitmap == frisch.k.transferbitmap);
        int abweichend = 0;
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < 1100; ++x)
                abweichend += alt.k.GetTestQSO(x, y) != frisch.k.GetTestQSO(x, y);
        EXPECT_EQ(abweichend, 0);
    }
}

TEST_F(KarteMapTest, FolgebildNachAnsichtOderStilGleichEinemFrischenBild)
{
    // A frame whose marks are the last frame's is laid over from the kept layer; any change of
    // view, size of the marks, colours or a single mark's state must draw them afresh, as a new
    // map would: picture and hit test.
    schreibeWelt();
    std::vector<TKarteQSO> logbuch;
    std::mt19937 rnd(17);
    for (int i = 0; i < 3000; ++i) {
        QString loc;
        loc += QChar(u'F' + int(rnd() % 6));
        loc += QChar(u'K' + int(rnd() % 5));
        loc += QChar(u'0' + int(rnd() % 10));
        loc += QChar(u'0' + int(rnd() % 10));
        loc += QChar(u'A' + int(rnd() % 24));
        loc += QChar(u'A' + int(rnd() % 24));
        logbuch.push_back({ 10 + i, QStringLiteral("C%1").arg(i / 2), loc, rnd() % 3 == 0 });
    }
    const TColor bestaetigt = ToSetups.FarbeStatBestaetigt_gc();
    struct Case
    {
        const char* was;
        std::function<void(QSOKarte&, std::vector<TKarteQSO>&)> aendere;
        bool grundAnders = false; // the map under the marks is another
        bool logbuchAnders = false; // the source's QSOs changed: a source that tells says so
    };
    const Case faelle[] = {
        { "nothing changed", [](QSOKarte&, std::vector<TKarteQSO>&) {} },
        { "view moved", [](QSOKarte& m, std::vector<TKarteQSO>&) { m.k.setPosDaten(0.15f, 1010, 295); } },
        { "zoomed", [](QSOKarte& m, std::vector<TKarteQSO>&) { m.k.setPosDaten(0.2f, 1300, 400); } },
        { "confirmed colour",
            [](QSOKarte&, std::vector<TKarteQSO>&) { ToSetups.setFarbeStatBestaetigt_gc(0x00A0A0); } },
        { "mark size",
            [](QSOKarte&, std::vector<TKarteQSO>&) { ToSetups.getKarten()->setStatKreiseGroesse(1); } },
        { "filled marks",
            [](QSOKarte&, std::vector<TKarteQSO>&) { ToSetups.getKarten()->setStatKreiseVoll(true); } },
        { "one state", [](QSOKarte&, std::vector<TKarteQSO>& l) { l[1234].bestaetigt = !l[1234].bestaetigt; },
            false, true },
        { "one QSO fewer", [](QSOKarte&, std::vector<TKarteQSO>& l) { l.pop_back(); }, false, true },
        // The map under the marks changes, the marks do not.
        { "other political colours",
            [](QSOKarte&, std::vector<TKarteQSO>&) {
                ToSetups.getKarten()->setFarbenIndexPolBunt(
                    ToSetups.getKarten()->FarbenIndexPolBunt() % 6 + 1);
            },
            true },
    };
    const int polBunt = ToSetups.getKarten()->FarbenIndexPolBunt();
    // The first frame draws the marks into the picture, the second (the same marks) puts them
    // on a kept layer, the third lays that over. A source that tells its stand is walked only
    // when the stand changed; one that does not is walked every frame.
    for (const bool mitStand : { false, true })
        for (int bilderVorher : { 1, 2, 3 }) {
            for (const Case& c : faelle) {
                SCOPED_TRACE(testing::Message() << c.was << ", after " << bilderVorher << " frames"
                                                << (mitStand ? ", the source tells its stand" : ""));
                QSOKarte alt(1100, 400);
                alt.quelle.qsos = logbuch;
                if (mitStand)
                    alt.quelle.standNr = IKarteQSOQuelle::neuerStand();
                for (int i = 0; i < bilderVorher; ++i)
                    alt.k.zeichnealle();
                const QImage vorher = alt.k.transferbitmap.copy();
                c.aendere(alt, alt.quelle.qsos);
                if (mitStand && c.logbuchAnders)
                    alt.quelle.standNr = IKarteQSOQuelle::neuerStand();
                alt.k.zeichnealle();
                EXPECT_EQ(alt.quelle.gelaufen, mitStand ? 1 + int(c.logbuchAnders) : bilderVorher + 1);
                if (c.grundAnders) {
                    EXPECT_FALSE(alt.k.transferbitmap == vorher);
                }
                float z;
                int x0, y0;
                alt.k.getPosDaten(z, x0, y0);
                QSOKarte frisch(1100, 400);
                frisch.k.setPosDaten(z, x0, y0);
                frisch.quelle.qsos = alt.quelle.qsos;
                frisch.k.zeichnealle();
                EXPECT_TRUE(alt.k.transferbitmap == frisch.k.transferbitmap);
                int abweichend = 0, getroffen = 0;
                for (int y = 0; y < 400; ++y)
                    for (int x = 0; x < 1100; ++x) {
                        abweichend += alt.k.GetTestQSO(x, y) != frisch.k.GetTestQSO(x, y);
                        getroffen += frisch.k.GetTestQSO(x, y) >= 0;
                    }
                EXPECT_EQ(abweichend, 0);
                EXPECT_GT(getroffen, 1000);
                ToSetups.setFarbeStatBestaetigt_gc(bestaetigt);
                ToSetups.getKarten()->setStatKreiseGroesse(0);
                ToSetups.getKarten()->setStatKreiseVoll(false);
                ToSetups.getKarten()->setFarbenIndexPolBunt(polBunt);
            }
        }
}

TEST_F(KarteMapTest, MarkenAmBildrandUndKurzeLocator)
{
    // Marks cut by the picture's edges, and locators in forms the service completes, sit where
    // the service puts them.
    schreibeWelt();
    QSOKarte m(1100, 400);
    m.quelle.qsos = { { 1, QStringLiteral("A"), QStringLiteral("JO6"), false },
        { 2, QStringLiteral("B"), QStringLiteral("FN"), true },
        { 3, QStringLiteral("C"), QStringLiteral("JO\u00D82QM"), false },
        { 4, QStringLiteral("D"), QStringLiteral("io91w"), false } };
    m.k.zeichnealle();
    ASSERT_EQ(m.k.gezeichneteQSOs().size(), 4u);
    for (const TKarteQSO& q : m.k.gezeichneteQSOs())
        EXPECT_EQ(m.treffer(q.locator), q.ref) << q.locator.toStdString();

    // A mark whose box reaches over each edge keeps the part inside, in both pictures.
    for (const auto& [ex, ey] : { std::pair { 0, 0 }, { 1099, 399 }, { 2, 398 }, { 1097, 1 } }) {
        SCOPED_TRACE(testing::Message() << ex << "," << ey);
        double lon, lat;
        ASSERT_TRUE(m.k.xiyi2longlat(ex, ey, lon, lat));
        const QString loc = ToLocator.Grad2Loc(lon, lat);
        m.quelle.qsos = { { 9, QStringLiteral("R"), loc, true } };
        m.k.zeichnealle();
        int x, y;
        m.pixelVon(loc, x, y);
        int innen = 0;
        for (int yy = y - 5; yy < y + 5; ++yy)
            for (int xx = x - 5; xx < x + 5; ++xx)
                if (xx >= 0 && yy >= 0 && xx < 1100 && yy < 400 && m.k.GetTestQSO(xx, yy) == 9) {
                    ++innen;
                    const TColor c = pixel(m.k.transferbitmap, xx, yy);
                    EXPECT_TRUE(c == 0x0000FF || c == 0xFFFFFE) << xx << "," << yy;
                }
        EXPECT_GT(innen, 3);
    }
}

TEST_F(KarteMapTest, QSOKreiseVoll)
{
    // Filled marks: a one-pixel white ring round a disc in the state colour (two pixels from
    // the third size on).
    schreibeWelt();
    ToSetups.getKarten()->setStatKreiseVoll(true);
    for (const int stufe : { 0, 2 }) {
        SCOPED_TRACE(stufe);
        ToSetups.getKarten()->setStatKreiseGroesse(stufe);
        QSOKarte m(1100, 400);
        m.quelle.qsos = { { 1, QStringLiteral("DL1ABC"), QStringLiteral("JO62QM"), true },
            { 2, QStringLiteral("K1ABC"), QStringLiteral("FN42AA"), false } };
        m.k.zeichnealle();
        const QImage& b = m.k.transferbitmap;
        int x, y;
        const int r = stufe == 0 ? 5 : 12;
        m.pixelVon(QStringLiteral("JO62QM"), x, y);
        EXPECT_EQ(pixel(b, x, y), 0x0000FF);
        EXPECT_EQ(pixel(b, x - r, y), 0xFFFFFF);
        EXPECT_EQ(pixel(b, x - r + 1, y), stufe == 0 ? 0x0000FF : 0xFFFFFF);
        EXPECT_EQ(pixel(b, x - r + 2, y), 0x0000FF);
        m.pixelVon(QStringLiteral("FN42AA"), x, y);
        EXPECT_EQ(pixel(b, x, y), 0x008000);
        EXPECT_EQ(pixel(b, x - r, y), 0xFFFFFF);
        EXPECT_EQ(m.treffer(QStringLiteral("FN42AA"), -r, 0), 2);
    }
    ToSetups.getKarten()->setStatKreiseVoll(false);
    ToSetups.getKarten()->setStatKreiseGroesse(0);
}
