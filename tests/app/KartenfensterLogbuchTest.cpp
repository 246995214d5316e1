// The map window's "anderes Log öffnen": an ADIF file read through the logbook choice window lands
// in the map's own logbook project, whose QSOs the map marks from then on, and the next start of
// the program shows that logbook again.
#include "ProgrammLaufTest.h"
#include "app/Tmv4containerform.h"
#include "import/TAssiRec_.h"
#include "import/TLogEinlesenFkt.h"
#include "import/TLogbuchZuordnungCtrl.h"
#include "import/TLogbuchZuordnungForm.h"
#include "logbook/TdbProject.h"
#include "map/IKarteQSOQuelle.h"
#include "map/KarteHooks.h"
#include "ui/TpzBitBtn.h"
#include "ui/TpzPaintPanel.h"

#include <QFile>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

const QByteArray kAdif = "Morvath test log <EOH>\n"
                         "<CALL:6>DL2XYZ <QSO_DATE:8>20240102 <TIME_ON:4>1200 <MODE:2>CW "
                         "<GRIDSQUARE:6>JO62QM <EOR>\n"
                         "<CALL:4>G4AB <QSO_DATE:8>20240103 <TIME_ON:4>0815 <MODE:3>SSB "
                         "<GRIDSQUARE:4>IO91 <EOR>\n";

class KartenfensterLogbuch : public ProgrammLaufTest
{
protected:
    void TearDown() override
    {
        TLogEinlesenFkt::dateiWahl() = {};
        TLogbuchZuordnungCtrl::TestHook = {};
        ProgrammLaufTest::TearDown();
    }

    // The map's logbook project is made by the start timer once the window shows.
    static void zeigeUndWarte(TwjHauptWin& w, THauptwinDienste& dienste)
    {
        w.show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return dienste.LabelProjekt() != nullptr; }, 20000));
    }

    static std::vector<QString> markierteCalls(TdbProject* p)
    {
        std::vector<QString> r;
        auto quelle = KarteHooks::hooks().qsoQuelle(p);
        if (quelle)
            quelle->fuerAlle([&](const TKarteQSO& q) {
                r.push_back(q.call);
                return true;
            });
        return r;
    }
};

TEST_F(KartenfensterLogbuch, AnAdifFileReadInTheMapWindowIsMarkedAndKept)
{
    const QString pfad = datenDir.path() + QStringLiteral("/Mein Log.ADI");
    {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kAdif);
    }
    TLogEinlesenFkt::dateiWahl() = [&](TAssiRec_& a, bool) {
        a.ImportDatei = pfad;
        a.ImportFilterName = QStringLiteral("ADIF");
        return true;
    };
    int gezeigt = 0;
    TLogbuchZuordnungCtrl::TestHook = [&](TLogbuchZuordnungForm& f) {
        ++gezeigt;
        QTest::mouseClick(f.btnUmschaltung, Qt::LeftButton);
        QTest::mouseClick(f.btnImport1, Qt::LeftButton);
        if (f.result() == 0)
            QTest::mouseClick(f.btnaktivb, Qt::LeftButton);
        return f.result();
    };

    lauf([&](TwjHauptWin& w, THauptwinDienste& dienste) {
        zeigeUndWarte(w, dienste);
        Tmv4containerform* form = dienste.Kartenfenster();
        ASSERT_NE(form, nullptr);
        ASSERT_NE(dienste.LabelProjekt(), nullptr);
        // The button lives on the hosted panel, where the user sees it.
        auto* knopf = w.pFormUG->findChild<QToolButton*>(QStringLiteral("btnAnderesLog"));
        ASSERT_NE(knopf, nullptr);
        EXPECT_TRUE(knopf->isEnabled());
        QTest::mouseClick(knopf, Qt::LeftButton);
        EXPECT_EQ(gezeigt, 1);
        EXPECT_EQ(dienste.LabelProjekt()->LogbuchAnzahl(), 2);
        EXPECT_EQ(markierteCalls(dienste.LabelProjekt()), (std::vector<QString> { "DL2XYZ", "G4AB" }));
        // The map draws the marks of that logbook from now on.
        EXPECT_EQ(form->projekt(), dienste.LabelProjekt());
    });
    // The next start shows the same logbook without asking.
    lauf([&](TwjHauptWin& w, THauptwinDienste& dienste) {
        zeigeUndWarte(w, dienste);
        ASSERT_NE(dienste.LabelProjekt(), nullptr);
        EXPECT_EQ(dienste.LabelProjekt()->LogbuchAnzahl(), 2);
        EXPECT_EQ(gezeigt, 1);
    });
    // The input file stays as it was.
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), kAdif);
}

} // namespace
