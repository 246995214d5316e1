// Photos on the map, walked from a test store: one thumbnail per spot with the later pictures
// listed behind it and its corner marked, the raised frame, thumbnails shown when their source is
// done, unloadable pictures skipped quietly, and failures reported once after the walk.
#include "base/RecordingHooks.h"
#include "map/IKarteFotoQuelle.h"
#include "map/KarteHooks.h"
#include "map/TKarteAllBasis.h"
#include "map/TKarteFotoBild.h"
#include "map/TKarteFotoQuelleDB.h"
#include "photos/TFotoFkt.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

struct Foto
{
    QString titel, loc;
    int32_t adif = 0;
    QString eintrag;
    bool laedt = true;
    bool wirft = false;
};

class TestQuelle : public IKarteFotoQuelle
{
public:
    explicit TestQuelle(std::vector<Foto> f)
        : fotos(std::move(f))
    { }
    bool Erste() override { return !fotos.empty() && (i = 0, true); }
    bool Naechste() override { return ++i < fotos.size(); }
    QString Titel() override { return fotos[i].titel; }
    QString Loc() override { return fotos[i].loc; }
    int32_t ADIF() override { return fotos[i].adif; }
    QString Eintrag() override { return fotos[i].eintrag; }
    bool LadeBild(QImage& bild) override
    {
        if (fotos[i].wirft)
            throw std::runtime_error("kaputt");
        if (!fotos[i].laedt)
            return false;
        bild = QImage(60, 40, QImage::Format_ARGB32);
        bild.fill(QColor(200, 0, 0));
        return true;
    }

private:
    std::vector<Foto> fotos;
    size_t i = 0;
};

class KarteFotosTest : public ::testing::Test
{
protected:
    RecordingMessageService meldungen;
    BaseHooks::ScopedMessageService meldungHook { &meldungen };
    KarteHooks::Scoped hooks { TKarteHooks {} };
    QWidget panel;
    TKarteAllBasis k { nullptr, nullptr, 0, 0, 0, 0, false, true, 800, 400 };

    KarteFotosTest()
    {
        panel.resize(800, 400);
        k.OwnerPanel = &panel;
        k.resetzoomfaktor();
    }
    ~KarteFotosTest() override { KarteHooks::setMaxZoomFaktor(0.65); }
    std::vector<TKarteFotoBild*> bilder() const
    {
        auto l = panel.findChildren<TKarteFotoBild*>(Qt::FindDirectChildrenOnly);
        return { l.begin(), l.end() };
    }
};

} // namespace

TEST_F(KarteFotosTest, GleicherOrtEinVorschaubildMitListe)
{
    TestQuelle q({ { {}, "JO62QM", 0, "A:1234" }, { {}, "JO62QM", 0, "A:1235" }, { {}, "JO62QM", 0, "Q:77" },
        { {}, "FN31PR", 0, "V:New York" } });
    k.ZeichnealleFotosAufKarte({ { &q, false, 3 } });
    const auto b = bilder();
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[0]->tag(), 300001);
    EXPECT_EQ(b[1]->tag(), 300002);
    EXPECT_TRUE(b[0]->markiert());
    EXPECT_FALSE(b[1]->markiert());
    EXPECT_EQ(k.GetFotoListe(300001), "O;A:1234;A:1235;Q:77");
    EXPECT_EQ(k.GetFotoListe(300002), "B;V:New York");
    EXPECT_EQ(k.GetFotoListe(300000), "");
    EXPECT_EQ(k.GetFotoListe(300003), "");
    // Shown once the source is done.
    EXPECT_FALSE(b[0]->isHidden());
    // 20 high at the thumbnail's 3:2, at the locator's pixel.
    EXPECT_EQ(b[0]->size(), QSize(30, 20));
    double lon, lat;
    int x, y;
    ASSERT_TRUE(k.xiyi2longlat(b[0]->x(), b[0]->y(), lon, lat));
    k.longlat2xiyi(13.04f, 52.52f, x, y);
    EXPECT_NEAR(b[0]->x(), x, 2);
    EXPECT_NEAR(b[0]->y(), y, 2);
    // The square sits in the bottom-left corner, the frame around the picture.
    const QImage& bild = b[0]->bild();
    EXPECT_EQ(bild.pixel(3, 16), qRgb(255, 255, 0));
    EXPECT_EQ(bild.pixel(15, 0), 0xFFFFFFFFu);
    EXPECT_EQ(bild.pixel(15, 19), 0xFF7F7F7Fu);
    EXPECT_EQ(bild.pixel(15, 18), 0xFF010101u);
    EXPECT_EQ(bild.pixel(15, 10), qRgb(200, 0, 0));
    EXPECT_TRUE(meldungen.shown.empty());
    // The next frame removes the thumbnails; their lists stay for the map window until the
    // next walk.
    k.keineInterpolation = true;
    k.stopzeichnen = false;
    panel.show();
    k.zeichnealle();
    EXPECT_TRUE(bilder().empty());
    EXPECT_EQ(k.GetFotoListe(300002), "B;V:New York");
    // The next walk starts over.
    TestQuelle leer({});
    k.ZeichnealleFotosAufKarte({ { &leer, false, 1 } });
    EXPECT_TRUE(bilder().empty());
    EXPECT_EQ(k.GetFotoListe(300001), "");
}

TEST_F(KarteFotosTest, FehlerEinmalNachDemDurchlauf)
{
    TestQuelle q({ { {}, "JO62QM", 0, "A:1", false }, { {}, "FN31PR", 0, "A:2", true, true },
        { {}, "PM95TQ", 0, "A:3", true, true }, { {}, "KP20LE", 0, "A:4" }, { {}, "", 0, "A:5" } });
    k.ZeichnealleFotosAufKarte({ { &q, true, 1 } });
    // The unloadable and the failing pictures leave no thumbnail and no line behind; the spot
    // of the first is free for the next picture.
    const auto b = bilder();
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(k.GetFotoListe(300001), "B;A:4");
    EXPECT_EQ(k.fotoFehler(), 2);
    ASSERT_EQ(meldungen.shown.size(), 1u);
    EXPECT_EQ(meldungen.shown[0].caption, "Fotos");
    EXPECT_EQ(meldungen.shown[0].ueberschrift, "Fehler");
    TestQuelle gut({ { {}, "JO62QM", 0, "A:6" } });
    k.ZeichnealleFotosAufKarte({ { &gut, true, 1 } });
    EXPECT_EQ(meldungen.shown.size(), 1u);
    EXPECT_EQ(k.GetFotoListe(300001), "B;A:6");
}

TEST_F(KarteFotosTest, OrtAusDemCacheDesTitels)
{
    FotoFkt().SetLocCache(QStringLiteral("ZZ9MAP"), QStringLiteral("FN31PR"));
    TestQuelle q({ { "ZZ9MAP", "JO62QM", 0, "Q:1" }, { "ZZ9OHNE", "PM95TQ", 0, "Q:2" } });
    k.ZeichnealleFotosAufKarte({ { &q, true, 1 } });
    const auto b = bilder();
    ASSERT_EQ(b.size(), 2u);
    int x, y;
    k.longlat2xiyi(-72.7f, 41.7f, x, y);
    EXPECT_NEAR(b[0]->x(), x, 3);
    // A position found without the cache is kept in it.
    QString loc;
    EXPECT_TRUE(FotoFkt().getLocCache(QStringLiteral("ZZ9OHNE"), loc));
    EXPECT_EQ(loc, "PM95TQ");
}

TEST_F(KarteFotosTest, GlobusBiegtDasVorschaubild)
{
    k.SetDarstellungsart(enumProjektionsArt::Globus);
    k.resetzoomfaktor();
    // The default globe faces Europe; a picture in its middle is built, one behind it is not
    // placed at all.
    TestQuelle q({ { {}, "JO40AA", 0, "A:1" }, { {}, "BL11AA", 0, "A:2" } });
    k.ZeichnealleFotosAufKarte({ { &q, false, 1 } });
    const auto b = bilder();
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(k.GetFotoListe(300001), "B;A:1");
    const QImage& bild = b[0]->bild();
    EXPECT_EQ(bild.size(), QSize(30, 20));
    EXPECT_EQ(qRed(bild.pixel(12, 10)), 200);
}

namespace {

struct FortschrittProtokoll
{
    int geoeffnet = 0, gezeigt = 0;
    std::vector<int32_t> positionen;
    ProgressRequest anfrage;
};

class ProtokollFenster : public IProgressWindow
{
public:
    explicit ProtokollFenster(FortschrittProtokoll& p)
        : prot(p)
    { }
    bool Execute() override { return ++prot.gezeigt, true; }
    void UpdateAnzeige(const QString&, int32_t pos, bool&, int32_t) override
    {
        prot.positionen.push_back(pos);
    }

private:
    FortschrittProtokoll& prot;
};

} // namespace

TEST_F(KarteFotosTest, FortschrittZeichneFotos)
{
    FortschrittProtokoll prot;
    const BaseHooks::ScopedProgressFactory fenster(
        [&](const ProgressRequest& r) -> std::unique_ptr<IProgressWindow> {
            ++prot.geoeffnet;
            prot.anfrage = r;
            return std::make_unique<ProtokollFenster>(prot);
        });
    std::vector<Foto> fotos(25, Foto { {}, "JO62QM", 0, "A:1" });
    TestQuelle q(fotos);
    TestQuelle q2({ { {}, "FN31PR", 0, "V:x" } });
    k.ZeichnealleFotosAufKarte({ { &q, false, 1 }, { &q2, true, 1 } });
    EXPECT_EQ(prot.geoeffnet, 1);
    EXPECT_EQ(prot.gezeigt, 1) << "shown once, when the first source starts";
    EXPECT_EQ(prot.anfrage.zeile, QStringLiteral("Zeichne Fotos"));
    EXPECT_EQ(prot.anfrage.progressMax, 1000);
    EXPECT_FALSE(prot.anfrage.mitAbbruch);
    EXPECT_EQ(prot.positionen, (std::vector<int32_t> { 10, 20 })) << "every tenth picture";
}

TEST_F(KarteFotosTest, VorschaubildWaechstUnterDerMausUndMeldetKlicks)
{
    TestQuelle q({ { {}, "JO62QM", 0, "V:/gibt/es/nicht.png" } });
    panel.show();
    k.ZeichnealleFotosAufKarte({ { &q, true, 1 } });
    ASSERT_EQ(bilder().size(), 1u);
    TKarteFotoBild* b = bilder().front();
    EXPECT_EQ(b->ersterEintrag(), QStringLiteral("V:/gibt/es/nicht.png"));
    const QRect vorher = b->geometry();
    b->Vergroessere(true);
    EXPECT_EQ(b->size(), vorher.size() * 2);
    EXPECT_EQ(b->geometry().center(), vorher.center()) << "grown around its centre";
    // The picture behind it is not in the store: the thumbnail itself is shown larger.
    EXPECT_FALSE(b->pixmap().isNull());
    b->Vergroessere(false);
    EXPECT_EQ(b->geometry(), vorher);

    int tag = 0;
    TKarteHooks klick = KarteHooks::hooks();
    klick.fotoKlick = [&](int t, Qt::MouseButton knopf) {
        tag = t;
        EXPECT_EQ(knopf, Qt::LeftButton);
    };
    const KarteHooks::Scoped klickHook(std::move(klick));
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(tag, 300001);
    QImage nichts;
    EXPECT_FALSE(TKarteFotoBild::LadeEintrag(QStringLiteral("A:x"), nichts));
    EXPECT_FALSE(TKarteFotoBild::LadeEintrag(QString(), nichts));
}

TEST_F(KarteFotosTest, OrdnerbilderAlsQuelle)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString ordner = dir.path() + u'/';
    QImage bild(12, 8, QImage::Format_RGB32);
    bild.fill(Qt::blue);
    ASSERT_TRUE(bild.save(ordner + QStringLiteral("DL1ABC.png")));
    TKarteFotoQuelleDB q(eVerzeichnisDirekt, ordner);
    ASSERT_TRUE(q.Erste());
    EXPECT_TRUE(q.Eintrag().startsWith(QStringLiteral("V:")));
    EXPECT_TRUE(q.Eintrag().endsWith(QStringLiteral("DL1ABC.png")));
    QImage geladen;
    ASSERT_TRUE(q.LadeBild(geladen));
    EXPECT_EQ(geladen.size(), QSize(12, 8));
    QImage ueberEintrag;
    EXPECT_TRUE(TKarteFotoBild::LadeEintrag(q.Eintrag(), ueberEintrag));
    EXPECT_FALSE(q.Naechste());
}
