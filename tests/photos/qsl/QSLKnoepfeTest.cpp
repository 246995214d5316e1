// The look the QSL card libraries window gives its command buttons when it is made: pictures
// above the captions, and with themes a real line break in the card side's two-line caption.
#include "photos/FotoTestUmgebung.h"
#include "photos/qsl/TQSLKarten.h"
#include "ui/ToBildressourcen.h"
#include "ui/ToLayoutThemen.h"
#include "ui/TpzBitBtn.h"

namespace {

class QSLKnoepfeTest : public FotoTest
{
protected:
    ~QSLKnoepfeTest() override
    {
        layoutThemen().SetzeAktivenStil(QStringLiteral("Windows"));
        ToBildressourcen::instance().SetExistiert(true);
    }
};

struct Knopf
{
    const char* name;
    const char* bild;
};
// Both sets of card and group buttons, each with the picture its command shows.
const Knopf knoepfe[] = {
    { "btnQSLneudk5", "imgqslvneu32" },
    { "btnQSLneudk6", "imgqslvneu32" },
    { "btnQSLaenderndk5", "imgqslvaendern32" },
    { "btnQSLaenderndk6", "imgqslvaendern32" },
    { "btnQSLLoeschendk5", "imgqslvloeschen32" },
    { "btnQSLLoeschendk6", "imgqslvloeschen32" },
    { "btnQSLAnsichtdk5", "imgqslvansicht32" },
    { "btnQSLAnsichtdk6", "imgqslvansicht32" },
    { "btnSlideshowQSLdk5", "imgqslvslide32" },
    { "btnSlideshowQSLdk6", "imgqslvslide32" },
    { "btnInGruppedk5", "imgqslvingruppe32" },
    { "btnInGruppedk6", "imgqslvingruppe32" },
    { "btnGruppeNeudk5", "imgqslvgruppeneu32" },
    { "btnGruppeNeudk6", "imgqslvgruppeneu32" },
    { "btnGruppeAenderndk5", "imgqslvaendern32" },
    { "btnGruppeAenderndk6", "imgqslvaendern32" },
    { "btnGruppeLoeschendk5", "imgqslvloeschen32" },
    { "btnGruppeLoeschendk6", "imgqslvloeschen32" },
    { "btnSlideshowGruppeDk5", "imgqslvslide32" },
    { "btnSlideshowGruppeDk6", "imgqslvslide32" },
    { "btnAusGruppedk5", "imgqslvausgruppe32" },
    { "btnAusGruppedk6", "imgqslvausgruppe32" },
};

TEST_F(QSLKnoepfeTest, ButtonsGetTheirPicturesAndThemesBreakTheCardSideCaption)
{
    struct Fall
    {
        bool themen;
        bool bildform;
        const char* inGruppe6; // caption of the card side's "In Gruppe" button
    };
    const Fall faelle[] = {
        { false, true, "In Gruppe|einfügen" }, { true, true, "In Gruppe\r\neinfügen" },
        { false, false, "In Gruppe|einfügen" }, // no picture form: no pictures
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(testing::Message() << "Themen " << c.themen << ", Bildform " << c.bildform);
        layoutThemen().SetzeAktivenStil(c.themen ? QStringLiteral("Carbon") : QStringLiteral("Windows"));
        ToBildressourcen::instance().SetExistiert(c.bildform);
        TQSLKarten f;
        for (const Knopf& k : knoepfe) {
            SCOPED_TRACE(k.name);
            auto* b = f.findChild<TpzBitBtn*>(QString::fromLatin1(k.name));
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->Layout(), blGlyphTop);
            const QImage soll = ToBildressourcen::instance().Bild(QString::fromLatin1(k.bild));
            ASSERT_FALSE(soll.isNull());
            if (c.bildform) {
                EXPECT_EQ(b->ImageNormal(), soll);
            } else {
                EXPECT_TRUE(b->ImageNormal().isNull());
            }
        }
        EXPECT_EQ(f.findChild<TpzBitBtn*>(QStringLiteral("btnInGruppedk6"))->Caption(),
            QString::fromUtf8(c.inGruppe6));
        // The group-box set keeps its bar: only the card side's button changes.
        EXPECT_EQ(f.findChild<TpzBitBtn*>(QStringLiteral("btnInGruppedk5"))->Caption(),
            QString::fromUtf8("In Gruppe|einfügen"));
    }
}

} // namespace
