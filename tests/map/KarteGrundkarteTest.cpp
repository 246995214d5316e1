// The base map kept between the quick and the full pass and between frames: whatever a kept
// map shows must be exactly what a map drawing its world afresh in every pass shows, after any
// change of view, settings or data.
#include "KarteMapUmgebung.h"

#include <functional>

namespace {

struct GrundKarte
{
    TKarteAllBasis k;
    GrundKarte(int w, int h, int art, bool merken)
        : k(nullptr, nullptr, 0, 0, 0, 0, false, true, w, h)
    {
        k.SetDarstellungsart(ProjektionsArtAus(art));
        k.initZeichnung_({ .pol = true }, ProjektionsArtAus(art), nullptr);
        k.resetzoomfaktor();
        k.stopzeichnen = false;
        k.grundkarteMerken = merken;
    }
    QImage zeichne()
    {
        k.zeichnealle();
        return k.transferbitmap;
    }
};

using Aenderung = std::function<void(TKarteAllBasis&)>;

} // namespace

TEST_F(KarteMapTest, GemerkteGrundkarteGleichFrischGezeichneter)
{
    schreibeWelt();
    struct Case
    {
        const char* name;
        int art;
        Aenderung aendere;
        bool bildAendertSich;
    };
    auto setzeKarten = [](const std::function<void(ToSetupKarten&)>& f) {
        ToSetupKarten k = *ToSetups.getKarten();
        f(k);
        ToSetups.setKarten(k);
    };
    const Case faelle[] = {
        { "gleiche Ansicht", 0, [](TKarteAllBasis&) {}, false },
        { "aktuelle Einheit", 0, [](TKarteAllBasis& k) { k.KartePrefix.setADIFNr(230); }, true },
        { "Schatten", 0, [](TKarteAllBasis&) { ToSetups.getAnimation()->setMitSchatten(true); }, true },
        { "andere Palette", 0,
            [&](TKarteAllBasis&) { setzeKarten([](ToSetupKarten& k) { k.setFarbenIndexPolBunt(2); }); },
            true },
        { "Seitenmuster", 0, [](TKarteAllBasis& k) { k.UntergrundMuster = ePaintPSeiten; }, true },
        { "satellitendurchsichtig", 0, [](TKarteAllBasis& k) { k.sattransparent = true; }, true },
        { "physisch", 0,
            [](TKarteAllBasis& k) {
                k.initZeichnung_({ .pol = true, .phys = true }, enumProjektionsArt::Rechteck, nullptr);
            },
            true },
        // The smoothing kept with the base map depends on the zoom limit too.
        { "Zoomgrenze", 0, [](TKarteAllBasis&) { KarteHooks::setMaxZoomFaktor(0.005); }, true },
        { "physisch, aktuelle Einheit", 0,
            [](TKarteAllBasis& k) { k.eZeichenmodus = eKarteZeichneModusPhysischAktADIF; }, false },
        { "Globus", 1, [](TKarteAllBasis&) {}, false },
        { "Globushintergrund", 1,
            [&](TKarteAllBasis&) {
                setzeKarten([](ToSetupKarten& k) {
                    k.setFarbeHintergrundGlobusDa(1);
                    k.setFarbeHintergrundGlobus_gc(0x123456);
                });
            },
            true },
        { "azimutal", 2, [](TKarteAllBasis&) {}, false },
    };
    GrundKarte m(800, 400, 0, true);
    std::vector<Aenderung> bisher;
    QImage vorher = m.zeichne();
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.name);
        if (m.k.rectglobaz() != ProjektionsArtAus(c.art)) {
            m.k.SetDarstellungsart(ProjektionsArtAus(c.art));
            m.k.resetzoomfaktor();
            vorher = m.zeichne();
        }
        c.aendere(m.k);
        bisher.push_back(c.aendere);
        const QImage gemerkt = m.zeichne();
        GrundKarte f(800, 400, c.art, false);
        for (const Aenderung& a : bisher)
            a(f.k);
        const_cast<TKarteAnsicht&>(f.k.ansicht()) = m.k.ansicht();
        const QImage frisch = f.zeichne();
        ASSERT_FALSE(frisch.isNull());
        EXPECT_TRUE(gemerkt == frisch);
        if (c.bildAendertSich) {
            EXPECT_FALSE(gemerkt == vorher) << "the change does not show: the case checks nothing";
        }
        vorher = gemerkt;
    }
}

TEST_F(KarteMapTest, SchnelldurchgangUndVollerDurchgangZeigenDieselbeWelt)
{
    // The full pass copies the quick pass's world; with the copy left out it draws it again,
    // and both frames are the same picture in every projection, shadows and entity included.
    schreibeWelt();
    ToSetups.getAnimation()->setMitSchatten(true);
    for (int art : { 0, 1, 2 }) {
        SCOPED_TRACE(art);
        GrundKarte gemerkt(700, 450, art, true), frisch(700, 450, art, false);
        gemerkt.k.KartePrefix.setADIFNr(176);
        frisch.k.KartePrefix.setADIFNr(176);
        for (int i = 0; i < 2; ++i) {
            const QImage a = gemerkt.zeichne(), b = frisch.zeichne();
            ASSERT_FALSE(a.isNull());
            EXPECT_TRUE(a == b) << "frame " << i;
        }
    }
}
