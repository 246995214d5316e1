// The map caches: first start builds and writes them under the progress window, later starts
// load them, a missing, stale or damaged file rebuilds only its cache.
#include "KarteTestUmgebung.h"

#include "base/BaseHooks.h"
#include "db/TSqlConnection.h"
#include "refdata/TKarteDB.h"
#include "refdata/Tmemrec.h"

#include <QFile>
#include <map>
#include <random>

namespace {

// The cache record of a list as the service stores it, written out field by field.
QByteArray erwarteterSatz(const KarteListe& l, bool mitAdif)
{
    QByteArray b;
    auto i32 = [&b](int32_t v) {
        for (int k = 0; k < 4; ++k)
            b.append(char(uint32_t(v) >> (8 * k)));
    };
    auto f32 = [&](float v) { i32(std::bit_cast<int32_t>(v)); };
    float minx = 1e9f, maxx = -1e9f, miny = 1e9f, maxy = -1e9f;
    for (const TSPunkt& p : l.punkte) {
        minx = std::min(minx, p.sg_x);
        maxx = std::max(maxx, p.sg_x);
        miny = std::min(miny, p.sg_y);
        maxy = std::max(maxy, p.sg_y);
    }
    i32(l.nummer);
    if (mitAdif)
        i32(l.adif);
    f32(minx);
    f32(maxx);
    f32(miny);
    f32(maxy);
    i32(int32_t(l.punkte.size()));
    for (const TSPunkt& p : l.punkte) {
        f32(p.sg_x);
        f32(p.sg_y);
    }
    b.append(char(l.farbe));
    return b;
}

class KarteCacheTest : public KarteTest
{
protected:
    std::vector<KarteListe> welt, physis, dl;

    void SetUp() override
    {
        welt = { rechteck(1, 0.45f, 0.2f, 0.55f, 0.3f, 5, 230),
            // across the date line: points at both edges of the map
            { 2, 9, 1, { { 0.99f, 0.6f }, { 0.01f, 0.6f }, { 0.01f, 0.62f } } },
            // on the far side of a globe centred on Europe
            rechteck(3, 0.95f, 0.55f, 0.97f, 0.57f, 3, 176) };
        physis = { rechteck(10, 0.1f, 0.1f, 0.3f, 0.2f), rechteck(11, 0.6f, 0.6f, 0.9f, 0.8f) };
        for (int i = 0; i < 8; ++i)
            dl.push_back(rechteck(100 + i, 0.1f * float(i), 0.1f, 0.1f * float(i) + 0.05f, 0.2f, uint8_t(i)));
        schreibeListen(ePunkte, welt);
        schreibeListen(ePunktePhysis, physis);
        schreibeListen(ePunkteDL, dl);
    }
    QByteArray erwartet(const std::vector<KarteListe>& listen, bool mitAdif) const
    {
        QByteArray b;
        for (const KarteListe& l : listen)
            b += erwarteterSatz(l, mitAdif);
        return b;
    }
    std::vector<int32_t> weltNummern()
    {
        std::vector<int32_t> r;
        TDLPunktRec p;
        for (bool ok = KarteDB().WeltPunkteFirstRec(
                 1, 1, 0, 0, 0, 0, 1, eKarteZeichneModusNormal, enumProjektionsArt::Globus, 0.5, p);
             ok; ok = KarteDB().WeltPunkteNextRec(
                     1, 1, 0, 0, 0, 0, 1, eKarteZeichneModusNormal, enumProjektionsArt::Globus, 0.5, p))
            r.push_back(p._nummer);
        return r;
    }
};

TEST_F(KarteCacheTest, FirstStartWritesTheSixFilesByteExactUnderTheWindow)
{
    KarteDB().Init(false);
    EXPECT_TRUE(KarteDB().letzteLadungMitFenster());
    EXPECT_EQ(lies(1), erwartet(physis, false));
    EXPECT_EQ(lies(3), erwartet(welt, true));
    EXPECT_EQ(lies(5), erwartet(dl, false));
    // index of the world map: box then position of each record
    const QByteArray index = lies(4);
    ASSERT_EQ(index.size(), 3 * Tmemrec::Groesse);
    int32_t pos = 0;
    for (size_t i = 0; i < welt.size(); ++i) {
        const Tmemrec e
            = Tmemrec::aus(reinterpret_cast<const uint8_t*>(index.constData()) + i * Tmemrec::Groesse);
        EXPECT_EQ(e.apos, pos) << i;
        pos += int32_t(erwarteterSatz(welt[i], true).size());
    }
    const Tmemrec zwei = Tmemrec::aus(reinterpret_cast<const uint8_t*>(index.constData()) + Tmemrec::Groesse);
    EXPECT_FLOAT_EQ(zwei.minx, 0.01f);
    EXPECT_FLOAT_EQ(zwei.maxx, 0.99f);
    EXPECT_EQ(lies(2).size(), 2 * Tmemrec::Groesse);
    EXPECT_EQ(lies(6).size(), 8 * Tmemrec::Groesse);
    // written into the temporary folder, never beside the tables
    EXPECT_FALSE(QFile::exists(daten + QStringLiteral("dktemp1.dat")));
    EXPECT_EQ(ToSetups.getKarten()->wjpgroesse(), 0);
}

// Records what the map-cache window is told, row by row.
class BalkenFenster : public IProgressWindow
{
public:
    explicit BalkenFenster(std::map<int, int32_t>& maximum, std::map<int, int32_t>& position)
        : m_maximum(maximum)
        , m_position(position)
    { }
    bool Execute() override { return true; }
    void UpdateAnzeige(const QString&, int32_t, bool&, int32_t) override { }
    void BalkenMaximum(int zeile, int32_t max) override { m_maximum[zeile] = max; }
    void BalkenPosition(int zeile, int32_t pos) override { m_position[zeile] = pos; }

private:
    std::map<int, int32_t>& m_maximum;
    std::map<int, int32_t>& m_position;
};

TEST_F(KarteCacheTest, RebuildReportsEveryStreamToTheMapCacheWindowOfTheProgressHook)
{
    std::vector<ProgressRequest::Art> arten;
    std::map<int, int32_t> maximum, position;
    // Every window the map caches open in this test.
    const BaseHooks::ScopedProgressFactory fenster(
        [&](const ProgressRequest& r) -> std::unique_ptr<IProgressWindow> {
            arten.push_back(r.art);
            return std::make_unique<BalkenFenster>(maximum, position);
        });
    KarteDB().Init(false);
    EXPECT_EQ(arten, std::vector<ProgressRequest::Art> { ProgressRequest::Art::KartenCaches });
    ASSERT_EQ(maximum.size(), 6u);
    for (const auto& [zeile, max] : maximum) {
        SCOPED_TRACE(zeile);
        EXPECT_GT(max, 0);
        // Index rows hold one fixed-size entry per list of the three maps (3, 2 and 8 lists).
        if (zeile % 2 == 0) {
            EXPECT_TRUE(
                max == 3 * Tmemrec::Groesse || max == 2 * Tmemrec::Groesse || max == 8 * Tmemrec::Groesse);
        }
    }

    // A second start reads every cache from its file and opens no window.
    arten.clear();
    KarteDB().DeInit();
    KarteDB().Init(false);
    EXPECT_TRUE(arten.empty());
}

TEST_F(KarteCacheTest, SecondStartLoadsWithoutWindowAndOneMissingFileRebuildsOnlyItsCache)
{
    KarteDB().Init(false);
    const auto vorher = weltNummern();
    KarteDB().DeInit();
    KarteDB().Init(false);
    EXPECT_FALSE(KarteDB().letzteLadungMitFenster());
    EXPECT_EQ(KarteDB().letzteNeubauten(), (std::array<bool, 3> { false, false, false }));
    EXPECT_EQ(weltNummern(), vorher);

    KarteDB().DeInit();
    ASSERT_TRUE(QFile::remove(temp + QStringLiteral("dktemp4.dat")));
    KarteDB().Init(false);
    EXPECT_TRUE(KarteDB().letzteLadungMitFenster());
    EXPECT_EQ(KarteDB().letzteNeubauten(), (std::array<bool, 3> { false, true, false }));
    EXPECT_EQ(weltNummern(), vorher);
    EXPECT_TRUE(QFile::exists(temp + QStringLiteral("dktemp4.dat")));
}

TEST_F(KarteCacheTest, LegacyFileOfAnotherSizeRebuildsItsCacheAndKeepsTheNewSize)
{
    KarteDB().Init(false);
    KarteDB().DeInit();
    QFile f(daten + QStringLiteral("WJPD.DAT"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(10, 'x'));
    f.close();
    KarteDB().Init(false);
    EXPECT_EQ(KarteDB().letzteNeubauten(), (std::array<bool, 3> { false, false, true }));
    EXPECT_EQ(ToSetups.getKarten()->wjpdgroesse(), 10);
    KarteDB().DeInit();
    KarteDB().Init(false);
    EXPECT_FALSE(KarteDB().letzteLadungMitFenster());
}

TEST_F(KarteCacheTest, ChangedPointListTableMakesItsCacheStale)
{
    KarteDB().Init(false);
    KarteDB().DeInit();
    schreibeListen(ePunkte, { rechteck(4, 0.2f, 0.2f, 0.3f, 0.3f, 1, 281) });
    KarteDB().Init(false);
    EXPECT_EQ(KarteDB().letzteNeubauten(), (std::array<bool, 3> { false, true, false }));
    EXPECT_EQ(weltNummern(), (std::vector<int32_t> { 1, 2, 3, 4 }));

    // the same when rows change behind the accessors' back (another list count)
    KarteDB().DeInit();
    auto c = ToSQLiteDriverListe().InitConnection(eTreiberTabDaten, daten + QStringLiteral("x"));
    ASSERT_TRUE(c);
    QString fehler;
    ASSERT_TRUE(c->exec(QStringLiteral("DELETE FROM WJP WHERE li_Nummer = 4"), &fehler))
        << fehler.toStdString();
    KarteDB().Init(false);
    EXPECT_EQ(KarteDB().letzteNeubauten(), (std::array<bool, 3> { false, true, false }));
    EXPECT_EQ(weltNummern(), (std::vector<int32_t> { 1, 2, 3 }));
}

// Damaged cache files: every copy is either still a sound cache or is rebuilt from the tables;
// nothing is read outside the loaded bytes (the sanitizers watch).
TEST_F(KarteCacheTest, TruncatedAndCorruptedCacheFilesAreRebuiltWithoutCrash)
{
    KarteDB().Init(false);
    KarteDB().DeInit();
    std::array<QByteArray, 7> gut;
    for (int i = 1; i <= 6; ++i)
        gut[size_t(i)] = lies(i);
    std::mt19937 rnd(20261214);
    TDLPunktRec p;
    for (int runde = 0; runde < 300; ++runde) {
        const int nr = 1 + int(rnd() % 6);
        QByteArray b = gut[size_t(nr)];
        switch (rnd() % 4) {
        case 0:
            b.truncate(qsizetype(rnd() % uint32_t(b.size() + 1)));
            break;
        case 1:
            for (int k = 0; k < 1 + int(rnd() % 4) && !b.isEmpty(); ++k)
                b[qsizetype(rnd() % uint32_t(b.size()))] = char(rnd());
            break;
        case 2:
            if (b.size() >= 4) {
                const qsizetype o = qsizetype(rnd() % uint32_t(b.size() - 3));
                const int32_t v = std::array<int32_t, 5> { -1, 8001, INT32_MAX, 1 << 20, 0 }[rnd() % 5];
                for (int k = 0; k < 4; ++k)
                    b[o + k] = char(uint32_t(v) >> (8 * k));
            }
            break;
        default:
            b.append(QByteArray(int(1 + rnd() % 30), char(rnd())));
        }
        SCOPED_TRACE(testing::Message() << "Runde " << runde << " Datei " << nr);
        {
            QFile f(temp + QStringLiteral("dktemp%1.dat").arg(nr));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(b);
        }
        const int partner = nr % 2 ? nr + 1 : nr - 1;
        TMemStream cache, index;
        const int c = std::min(nr, partner), x = std::max(nr, partner);
        const QByteArray& cb = c == nr ? b : gut[size_t(c)];
        const QByteArray& xb = x == nr ? b : gut[size_t(x)];
        cache.Write(cb.constData(), cb.size());
        index.Write(xb.constData(), xb.size());
        const bool nochGesund = TKarteDB::CacheGueltig(cache, index, c == 3, nullptr);

        KarteDB().Init(false);
        for (bool ok = KarteDB().WeltPunkteFirstRec(
                 1, 1, 0, 0, 0, 0, 2, eKarteZeichneModusNormal, enumProjektionsArt::Rechteck, 0.5, p);
             ok; ok = KarteDB().WeltPunkteNextRec(
                     1, 1, 0, 0, 0, 0, 2, eKarteZeichneModusNormal, enumProjektionsArt::Rechteck, 0.5, p)) { }
        for (bool ok
             = KarteDB().WeltPhysisPunkteFirstRec(1, 1, 0, 0, 0, 0, enumProjektionsArt::Globus, 0.3, p);
             ok;
             ok = KarteDB().WeltPhysisPunkteNextRec(1, 1, 0, 0, 0, 0, enumProjektionsArt::Globus, 0.3, p)) { }
        for (bool ok = KarteDB().DLPunkteFirstRec(1, 1, 0, 0, 0, 0, p); ok;
             ok = KarteDB().DLPunkteNextRec(1, 1, 0, 0, 0, 0, p)) { }
        int32_t n, a;
        float f1, f2, f3, f4;
        for (bool ok = KarteDB().WeltPunkteMinFirstRec(n, a, f1, f2, f3, f4); ok;
             ok = KarteDB().WeltPunkteMinNextRec(n, a, f1, f2, f3, f4)) { }
        if (!nochGesund) {
            EXPECT_EQ(lies(nr), gut[size_t(nr)]);
            EXPECT_EQ(lies(partner), gut[size_t(partner)]);
        }
        KarteDB().DeInit();
        for (int i = 1; i <= 6; ++i) {
            QFile f(temp + QStringLiteral("dktemp%1.dat").arg(i));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(gut[size_t(i)]);
        }
    }
}

} // namespace
