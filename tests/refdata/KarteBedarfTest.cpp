// Places and zones wait for their first reader after a load: a load reads no place table, the
// first reader gets exactly what an immediate load gave, and nothing is read twice.
#include "KarteTestUmgebung.h"

#include "refdata/TKarteDB.h"
#include "refdata/TKarteDBQuelleTabellen.h"
#include "refdata/TdbOrte.h"

#include <map>

namespace {

// The program's table source, counting how often each place table is read.
class ZaehlQuelle : public TKarteDBQuelle
{
public:
    bool Orte(enumKarteOrte was, const std::function<void(const TOrtRec&)>& ziel) override
    {
        ++lesungen[was];
        return KarteDBQuelleTabellen().Orte(was, ziel);
    }
    bool Leuchttuerme(const std::function<void(const TLighthouseRec&)>& ziel) override
    {
        return KarteDBQuelleTabellen().Leuchttuerme(ziel);
    }
    void AdifFarben(const std::function<void(int32_t, int32_t)>& ziel) override
    {
        KarteDBQuelleTabellen().AdifFarben(ziel);
    }
    int orteLesungen() const
    {
        int n = 0;
        for (const auto& [was, k] : lesungen)
            n += k;
        return n;
    }
    std::map<enumKarteOrte, int> lesungen;
};

class KarteBedarfTest : public KarteTest
{
protected:
    void SetUp() override
    {
        KarteDB().DeInit();
        KarteDB().setQuelle(&quelle);
        schreibeOrt(eOrteWelt2, QStringLiteral("Lima"));
        // No list record 1: the older German table is read and repaired.
        schreibeOrt(eOrteDL, QStringLiteral("Alt"), 32, 7);
        std::vector<KarteListe> cq;
        for (int i = 0; i < 3; ++i)
            cq.push_back({ i + 1, 0, 0, { { 0, 0 }, { 0.1f, 0 }, { 0.1f, 0.1f } } });
        schreibeListen(ePunkteCQ, cq);
    }
    void schreibeOrt(enumOrte tab, const QString& name, int zoom = 64, int offset = 0)
    {
        TdbOrte db(tab, eTreiberSQLite);
        db.Clear();
        db.setName(name);
        db.setZoom(zoom);
        db.setPosoffsetx(offset);
        ASSERT_TRUE(db.Add()) << name.toStdString();
    }
    static QStringList namen(const TOrtRec* o, const std::function<const TOrtRec*()>& weiter)
    {
        QStringList r;
        for (; o; o = weiter())
            if (!o->caption.str().isEmpty())
                r << o->caption.str();
        return r;
    }
    static QStringList welt()
    {
        return namen(KarteDB().OrteFirstRec(), [] { return KarteDB().OrteNextRec(); });
    }
    static QStringList dl()
    {
        return namen(KarteDB().OrteDLFirstRec(), [] { return KarteDB().OrteDLNextRec(); });
    }
    static int zonen()
    {
        int n = 0;
        for (const TPunktecq* z = KarteDB().CQFirstRec(); z; z = KarteDB().CQNextRec())
            n += z->li_AnzPunkte > 0;
        return n;
    }
    static int altOffset()
    {
        TdbOrte db(eOrteDL, eTreiberSQLite);
        return db.FindeName(QStringLiteral("Alt")) ? db.posoffsetx() : -1;
    }
    ZaehlQuelle quelle;
};

TEST_F(KarteBedarfTest, LoadsLeavePlacesAndZonesToTheirFirstReader)
{
    struct Case
    {
        const char* name;
        std::function<void()> laden;
    } const faelle[] = {
        { "everything", [] { KarteDB().Init(true); } },
        { "the rest, as the first picture asks for it", [] { KarteDB().InitRest(); } },
        { "the rest asked twice, then everything",
            [] {
                KarteDB().InitRest();
                KarteDB().InitRest();
                KarteDB().Init(true);
            } },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.name);
        KarteDB().DeInit();
        quelle.lesungen.clear();
        c.laden();
        EXPECT_EQ(quelle.orteLesungen(), 0) << "no place table read by the load";
        EXPECT_EQ(altOffset(), 7) << "the older German table is repaired only when read";

        // Either kind of place brings both; the German list table comes before the older one.
        EXPECT_EQ(dl(), QStringList { QStringLiteral("Alt") });
        EXPECT_EQ(welt(), QStringList { QStringLiteral("Lima") });
        EXPECT_EQ(quelle.lesungen,
            (std::map<enumKarteOrte, int> {
                { eKarteOrteWelt, 1 }, { eKarteOrteDL2, 1 }, { eKarteOrteWelt2, 1 }, { eKarteOrteDL, 1 } }));
        EXPECT_EQ(altOffset(), 0) << "zoom-32 offsets are cleared in the table";
        EXPECT_EQ(zonen(), 3);

        // Read again, and asked for the rest again: the places stay as read.
        EXPECT_EQ(welt(), QStringList { QStringLiteral("Lima") });
        KarteDB().InitRest();
        EXPECT_EQ(dl(), QStringList { QStringLiteral("Alt") });
        EXPECT_EQ(quelle.orteLesungen(), 4);
        // The offset back for the next case.
        TdbOrte db(eOrteDL, eTreiberSQLite);
        ASSERT_TRUE(db.FindeName(QStringLiteral("Alt")));
        db.setPosoffsetx(7);
        db.Change();
        ASSERT_EQ(altOffset(), 7);
    }
    EXPECT_TRUE(dienst.shown.empty());
}

TEST_F(KarteBedarfTest, ANewLoadShowsTheTablesAsTheyAreThen)
{
    KarteDB().Init(true);
    EXPECT_EQ(welt(), QStringList { QStringLiteral("Lima") });
    EXPECT_EQ(zonen(), 3);

    schreibeOrt(eOrteWelt2, QStringLiteral("Oslo"));
    schreibeListen(ePunkteCQ, { { 1, 0, 0, { { 0, 0 }, { 0.1f, 0 }, { 0.1f, 0.1f } } } });
    EXPECT_EQ(welt(), QStringList { QStringLiteral("Lima") }) << "read once per load";
    KarteDB().Init(true);
    EXPECT_EQ(welt(), (QStringList { QStringLiteral("Lima"), QStringLiteral("Oslo") }));
    EXPECT_EQ(zonen(), 4);

    // Only a load of everything brings new places; the point lists alone leave them.
    schreibeOrt(eOrteWelt2, QStringLiteral("Rom"));
    KarteDB().Init(false);
    EXPECT_EQ(welt(), (QStringList { QStringLiteral("Lima"), QStringLiteral("Oslo") }));
    // A rebuild on request reads at once.
    KarteDB().InitMapOrte();
    const int vorher = quelle.orteLesungen();
    EXPECT_EQ(
        welt(), (QStringList { QStringLiteral("Lima"), QStringLiteral("Oslo"), QStringLiteral("Rom") }));
    EXPECT_EQ(quelle.orteLesungen(), vorher);

    KarteDB().DeInit();
    EXPECT_EQ(KarteDB().OrteFirstRec(), nullptr) << "released places are not read back by a reader";
    EXPECT_EQ(KarteDB().CQFirstRec(), nullptr);
}

} // namespace
