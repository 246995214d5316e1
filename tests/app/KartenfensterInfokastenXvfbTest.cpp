// The information boxes of the side lists in the running program at 1024 x 700, where the map is
// narrower than 800 pixels and the boxes start at two thirds of their width: the country box of
// the starter data's entity with the longest name and the place box of a place half a world away
// grow until every line stands whole in them. Read back on a real X display (the test runs itself
// again under Xvfb, skipped where no X server can start).
#include "ProgrammLaufTest.h"
#include "app/container/TMV4ContainerFkt.h"
#include "base/ToSetups.h"
#include "browse/TpzBrow.h"
#include "common/XvfbLauf.h"
#include "radio/TdbPrefix.h"
#include "refdata/TdbOrte.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {
// Unity builds paste this file beside the other map window tests: its names are its own.
namespace infokasten_x {

class KartenfensterInfokastenX : public ProgrammLaufTest
{
protected:
    // The window at the small screen's size, its map settled.
    static Tmv4containerform* zeigeKlein(TwjHauptWin& w, THauptwinDienste& dienste)
    {
        Tmv4containerform* f = dienste.Kartenfenster();
        if (!f)
            return nullptr;
        w.resize(1024, 700);
        w.show();
        if (!QTest::qWaitForWindowExposed(&w) || !warteBisKarteRuht(*f))
            return nullptr;
        return f;
    }
    // Until the box stands grown in its place.
    static bool warteAufKasten(Tmv4containerform2& f2)
    {
        return QTest::qWaitFor(
            [&] { return f2.tplandinfo && f2.tplandinfo->isVisible() && !MV4ContainerFkt.animiert(); },
            20000);
    }
    // The box as the screen shows it (on X the display's pixels), kept where MORVATH_BILDER says.
    static void bildAblegen(Tmv4containerform2& f2, const char* name)
    {
        if (!qEnvironmentVariableIsSet("MORVATH_BILDER") || !f2.tplandinfo)
            return;
        QWidget* kasten = f2.tplandinfo;
        const QPoint o = kasten->mapToGlobal(QPoint(0, 0));
        const QImage bild = xvfb_lauf::aufX()
            ? kasten->screen()->grabWindow(0, o.x(), o.y(), kasten->width(), kasten->height()).toImage()
            : kasten->grab().toImage();
        bild.save(qEnvironmentVariable("MORVATH_BILDER") + u'/' + QString::fromLatin1(name) + u'-'
            + QGuiApplication::platformName() + QStringLiteral(".png"));
    }
    // The width of a line in the box's text font (bold for a title).
    static int textBreite(int karte, const QString& zeile, bool fett)
    {
        TInfoBild tb, text;
        MV4ContainerFkt.infoinitBitmaps(tb, text, nullptr, 300, karte, 9);
        QFont f = text.schrift;
        f.setBold(fett);
        return QFontMetrics(f, &text.bild).horizontalAdvance(zeile);
    }
};

} // namespace infokasten_x
} // namespace

using namespace infokasten_x;

TEST_F(KartenfensterInfokastenX, BoxesHoldTheirLongestLinesOnASmallScreen)
{
    if (!xvfb_lauf::aufX()) {
        const xvfb_lauf::Ergebnis e = xvfb_lauf::aktuellenTestAufX(600000, QStringLiteral("1024x700x24"));
        if (!e.gelaufen)
            GTEST_SKIP() << e.grund.toStdString();
        EXPECT_TRUE(e.bestanden) << e.ausgabe.toStdString();
        return;
    }
    lauf([this](TwjHauptWin& w, THauptwinDienste& dienste) {
        Tmv4containerform* f = zeigeKlein(w, dienste);
        ASSERT_NE(f, nullptr);
        Tmv4containerform2* f2 = form2(*f);
        ASSERT_NE(f2, nullptr);
        f2->istOnline = [] { return false; };

        // The entity with the longest name of the starter data.
        qint64 ref = 0;
        QString name, dxcc;
        {
            TdbPrefix p(ePrefix, eTreiberSQLite);
            for (int adif = 1; adif < 1000; ++adif)
                if (p.FindeADIF(adif) && p.Country().trimmed().size() > name.size()) {
                    name = p.Country().trimmed();
                    dxcc = p.DXCC().trimmed();
                }
            ASSERT_EQ(p.FindeDXCC(dxcc, false), 0) << dxcc.toStdString();
            ref = p.getWorkRefNr();
        }
        ASSERT_GT(ref, 0);
        SCOPED_TRACE(name.toStdString());
        QTest::mouseClick(f->menueKnopf(QStringLiteral("menueDXCC")), Qt::LeftButton);
        ASSERT_TRUE(f2->PanelPrefix->isVisible());
        ASSERT_TRUE(warteBisKarteRuht(*f));
        // Beside the list the map is narrower than 800 pixels: the boxes' narrow form.
        const int karte = f->panelKarteUntergrund->width();
        ASSERT_LT(karte, 800);
        f2->BrowPrefix->SetAndUpdateBrowser(ref, eBrowRefExakt, true);
        f2->BrowPrefixBrowDoppelKlick();
        ASSERT_TRUE(warteAufKasten(*f2));
        ASSERT_TRUE(f2->tilandinfo);
        bildAblegen(*f2, "landinfo-laengster-name");
        // The list holds current entities only: the box shows the one the list stands on, with a
        // name as long as the longest.
        qint64 gezeigt = 0;
        {
            TdbPrefix p(ePrefix, eTreiberSQLite);
            ASSERT_TRUE(p.FindeADIF(f2->tilandinfo->property("tag").toInt()));
            EXPECT_EQ(p.Country().trimmed().size(), name.size()) << p.Country().toStdString();
            gezeigt = p.getWorkRefNr();
        }
        Tlip_Array li {};
        ASSERT_TRUE(MV4ContainerFkt.GetPrefix_und_Landinfo(f->Karte_.get(), int(gezeigt), li));
        // Grown from its 200 pixels until the bold name line stands whole in it.
        EXPECT_GT(f2->tilandinfo->width(), 300 * 2 / 3);
        EXPECT_LE(f2->tilandinfo->width(), karte - 20);
        EXPECT_LE(textBreite(karte, li[2], true) + 30, f2->tilandinfo->width()) << li[2].toStdString();
        EXPECT_TRUE(f->panelKarteUntergrund->rect().contains(f2->tplandinfo->geometry()));

        // A place on the far side of the world: a five-digit distance.
        ToSetupEigDaten eig = *ToSetups.getEigDaten();
        eig.setEigLoc(QStringLiteral("JO31NF"));
        ToSetups.setEigDaten(eig);
        qint64 ort = 0;
        {
            TdbOrte db(eOrteWelt2, eTreiberSQLite);
            db.Clear();
            db.setName(QStringLiteral("Wellington"));
            db.setLongitude(174.78);
            db.setLatitude(-41.29);
            ASSERT_TRUE(db.Add());
            ort = db.getWorkRefNr();
        }
        QTest::mouseClick(f->menueKnopf(QStringLiteral("menueortewelt2")), Qt::LeftButton);
        ASSERT_TRUE(f2->browOrteWelt->isVisible());
        f2->browOrteWelt->SetAndUpdateBrowser(ort, eBrowRefExakt, true);
        ASSERT_EQ(f2->browOrteWelt->GetCurrentDatRef(), ort);
        f2->browOrteWeltBrowDoppelKlick();
        ASSERT_TRUE(warteAufKasten(*f2));
        bildAblegen(*f2, "ort-weite-entfernung");
        TdbOrte db(eOrteWelt2, eTreiberSQLite);
        ASSERT_TRUE(db.reloadRef(ort));
        EXPECT_GT(f2->tilandinfo->width(), 200 * 2 / 3);
        QStringList zeilen;
        {
            TInfoBild tb, t;
            MV4ContainerFkt.infoinitBitmaps(tb, t, nullptr, 200, karte, 9);
            double n = 0;
            MV4ContainerFkt.ErstelleTextBitmapOrteWelt(t, db, n, karte, nullptr);
            zeilen = t.texte;
        }
        const QStringList entfernung = zeilen.filter(QStringLiteral("Entfernung"));
        ASSERT_EQ(entfernung.size(), 1) << zeilen.join(u'|').toStdString();
        EXPECT_GE(entfernung.front().size(), 20) << "a five-digit distance";
        EXPECT_LE(textBreite(karte, entfernung.front(), false) + 30, f2->tilandinfo->width());
        EXPECT_TRUE(f->panelKarteUntergrund->rect().contains(f2->tplandinfo->geometry()));
    });
}
