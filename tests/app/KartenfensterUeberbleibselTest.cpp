// What an answer leaves on the map goes with it, in the running program: a call or prefix search
// that finds nothing takes the last answer's circle or outline, box and web links off, and a box
// that goes takes its arrow along. Checked against the picture a fresh drawing makes of the same
// state: anything left over from before would differ from it.
#include "ProgrammLaufTest.h"
#include "app/TKartenfensterAnbindung.h"
#include "app/Tmv4containerform.h"
#include "app/container/Tmv4containerform2.h"
#include "browse/TpzBrow.h"
#include "map/TpzInteraktivImage.h"
#include "radio/TdbPrefix.h"
#include "ui/TpzBitBtn.h"
#include "ui/TpzEdit.h"
#include "ui/TpzPanel.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class KartenfensterUeberbleibsel : public ProgrammLaufTest
{
protected:
    static bool boxDa(const Tmv4containerform2& f2) { return f2.tplandinfo && f2.tplandinfo->isVisible(); }
    // The map picture as it stands, and as a new drawing of the same state makes it.
    static void wieFrischGezeichnet(Tmv4containerform& f)
    {
        ASSERT_TRUE(warteBisKarteRuht(f));
        const QImage jetzt = f.Karte_->_GetKarteImage()->bild().copy();
        f.zeichneallewj();
        ASSERT_TRUE(warteBisKarteRuht(f));
        const QImage frisch = f.Karte_->_GetKarteImage()->bild();
        ASSERT_EQ(jetzt.size(), frisch.size());
        int anders = 0;
        for (int y = 0; y < jetzt.height(); ++y)
            for (int x = 0; x < jetzt.width(); ++x)
                anders += jetzt.pixel(x, y) != frisch.pixel(x, y);
        EXPECT_EQ(anders, 0) << "pixels the last answer left on the map";
    }
    // Nothing of the last answer: no box, no mark, no web links.
    static void nichtsVomLetzten(Tmv4containerform& f, Tmv4containerform2& f2)
    {
        TKarteallInterface& k = *f.Karte_;
        EXPECT_FALSE(boxDa(f2));
        EXPECT_FALSE(k.zeigeposition);
        EXPECT_TRUE(k._s6_zeigelocators.isEmpty()) << k._s6_zeigelocators.toStdString();
        EXPECT_TRUE(k.KartePrefix.DXCC().trimmed().isEmpty()) << k.KartePrefix.DXCC().toStdString();
        EXPECT_FALSE(f.panelwebmv6->isVisible());
        wieFrischGezeichnet(f);
    }
};

// A search that finds nothing after one that found: for calls and for prefixes.
TEST_F(KartenfensterUeberbleibsel, ASearchThatFindsNothingTakesTheLastAnswerOff)
{
    lauf([this](TwjHauptWin& w, THauptwinDienste& dienste) {
        Tmv4containerform* f = zeige(w, dienste);
        ASSERT_NE(f, nullptr);
        Tmv4containerform2* f2 = form2(*f);
        ASSERT_NE(f2, nullptr);
        f2->istOnline = [] { return false; };
        struct Suche
        {
            const char* knopf;
            QLineEdit* feld;
            QPushButton* suchen;
            QLabel* meldung;
            const char* gefunden;
            const char* nicht;
            const char* text;
        };
        const Suche suchen[] = {
            { "menuecall", f2->ecallmv6, f2->CallSuchemv6, f2->lCallgefundenmv6, "DL1ABC", "QQ9QQQ",
                "Call nicht gefunden: kein DXCC-Land passt." },
            { "menueprefix", f2->ePrefmv6, f2->PrefSuchemv6, f2->lPrefgefundenmv6, "F", "QQ",
                "Präfix nicht gefunden" },
        };
        for (const Suche& s : suchen) {
            SCOPED_TRACE(s.knopf);
            QTest::mouseClick(f->menueKnopf(QString::fromLatin1(s.knopf)), Qt::LeftButton);
            ASSERT_TRUE(s.feld->isVisible());
            s.feld->setText(QString::fromLatin1(s.gefunden));
            QTest::mouseClick(s.suchen, Qt::LeftButton);
            ASSERT_TRUE(QTest::qWaitFor([&] { return boxDa(*f2); }, 10000));
            ASSERT_TRUE(warteBisKarteRuht(*f));
            // The answer's mark: a circle at the call's square, or the entity's outline.
            ASSERT_TRUE(!f->Karte_->_s6_zeigelocators.isEmpty()
                || !f->Karte_->KartePrefix.DXCC().trimmed().isEmpty());
            s.feld->setText(QString::fromLatin1(s.nicht));
            QTest::mouseClick(s.suchen, Qt::LeftButton);
            EXPECT_EQ(s.meldung->text(), QString::fromUtf8(s.text));
            nichtsVomLetzten(*f, *f2);
            // Another view does not bring the web links of the search that found nothing.
            QTest::mouseClick(f->menueKnopf(QStringLiteral("menueiota")), Qt::LeftButton);
            EXPECT_FALSE(f->panelwebmv6->isVisible());
            QTest::mouseClick(f->menueKnopf(QStringLiteral("menueiota")), Qt::LeftButton);
        }
    });
}

// The entity's box goes when a typed search in the DXCC list finds no entity: its arrow goes too.
TEST_F(KartenfensterUeberbleibsel, TheArrowGoesWithItsBox)
{
    lauf([this](TwjHauptWin& w, THauptwinDienste& dienste) {
        Tmv4containerform* f = zeige(w, dienste);
        ASSERT_NE(f, nullptr);
        Tmv4containerform2* f2 = form2(*f);
        ASSERT_NE(f2, nullptr);
        f2->istOnline = [] { return false; };
        QTest::mouseClick(f->menueKnopf(QStringLiteral("menueDXCC")), Qt::LeftButton);
        TdbPrefix p(ePrefix, eTreiberSQLite);
        ASSERT_EQ(p.FindeDXCC(QStringLiteral("JY"), false), 0);
        f2->BrowPrefix->SetAndUpdateBrowser(p.getWorkRefNr(), eBrowRefExakt, true);
        f2->BrowPrefixBrowDoppelKlick();
        ASSERT_TRUE(QTest::qWaitFor([&] { return boxDa(*f2); }, 10000));
        ASSERT_TRUE(warteBisKarteRuht(*f));
        QTest::keyClicks(f2->eDXCCschnellsuche, QStringLiteral("XQXQXQ"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !boxDa(*f2); }, 5000));
        QTest::qWait(100);
        wieFrischGezeichnet(*f);
    });
}

} // namespace
