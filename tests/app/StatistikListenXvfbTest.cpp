// The band and mode lists of the statistics view on a real X display: the program reads a logbook,
// the view opens from its menu, and every caption of both lists reads whole in the lists' own font
// under the xcb platform, in a wide window and in one whose list column is narrow. The test runs
// itself again under Xvfb; it is skipped where no X server can start.
#include "ProgrammLaufTest.h"
#include "app/TKartenfensterAnbindung.h"
#include "app/Tmv4containerform.h"
#include "app/container/Tmv4containerform2.h"
#include "base/BaseHooks.h"
#include "common/ListenEintraegePassen.h"
#include "common/XvfbLauf.h"
#include "import/TAssiRec_.h"
#include "import/TLogEinlesenFkt.h"
#include "import/TLogbuchZuordnungCtrl.h"
#include "import/TLogbuchZuordnungForm.h"
#include "ui/TpzBitBtn.h"

#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The last mode and band are short ones: a list that gave every item the last one's size cut
// "alle auswählen" to "all…" and "PSK31" to "P…".
const QByteArray kAdif
    = "Listen <EOH>\n"
      "<CALL:6>DL2XYZ <QSO_DATE:8>20240102 <TIME_ON:4>1200 <BAND:3>20m <MODE:5>PSK31 <EOR>\n"
      "<CALL:4>G4AB <QSO_DATE:8>20240103 <TIME_ON:4>0815 <BAND:4>23cm <MODE:3>FT8 <EOR>\n"
      "<CALL:5>K1ABC <QSO_DATE:8>20240104 <TIME_ON:4>0900 <BAND:3>40m <MODE:2>CW <EOR>\n"
      "<CALL:5>VK2AA <QSO_DATE:8>20240105 <TIME_ON:4>1000 <BAND:3>40m <MODE:3>SSB <EOR>\n";

class StatistikListenXvfb : public ProgrammLaufTest
{
};

TEST_F(StatistikListenXvfb, BandAndModeCaptionsReadWholeOnXcb)
{
    if (!xvfb_lauf::aufX()) {
        const xvfb_lauf::Ergebnis e = xvfb_lauf::aktuellenTestAufX();
        if (!e.gelaufen)
            GTEST_SKIP() << e.grund.toStdString();
        EXPECT_TRUE(e.bestanden) << e.ausgabe.toStdString();
        return;
    }
    const QString pfad = datenDir.path() + QStringLiteral("/listen.adi");
    {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kAdif);
    }
    BaseHooks::ScopedSeam<&TLogEinlesenFkt::dateiWahl> wahl([pfad](TAssiRec_& a, bool) {
        a.ImportDatei = pfad;
        a.ImportFilterName = QStringLiteral("ADIF");
        return true;
    });
    BaseHooks::ScopedSeam<&TLogbuchZuordnungCtrl::ModalErsatz> zuordnung([](TLogbuchZuordnungForm& f) {
        QTest::mouseClick(f.btnUmschaltung, Qt::LeftButton);
        QTest::mouseClick(f.btnImport1, Qt::LeftButton);
        if (f.result() == 0)
            QTest::mouseClick(f.btnaktivb, Qt::LeftButton);
        return f.result();
    });
    lauf([&](TwjHauptWin& w, THauptwinDienste& dienste) {
        w.resize(1280, 800);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        ASSERT_TRUE(QTest::qWaitFor([&] { return dienste.LabelProjekt() != nullptr; }, 20000));
        Tmv4containerform* form = dienste.Kartenfenster();
        ASSERT_NE(form, nullptr);
        auto* knopf = w.pFormUG->findChild<QToolButton*>(QStringLiteral("btnAnderesLog"));
        ASSERT_NE(knopf, nullptr);
        QTest::mouseClick(knopf, Qt::LeftButton);
        form->menueStatistikClick(form->menueKnopf(QStringLiteral("menueStatistik")));
        Tmv4containerform2* f2 = TKartenfensterAnbindung::von(*form)->form2();
        ASSERT_NE(f2, nullptr);
        ASSERT_EQ(f2->CheckListMode->count(), 6);
        for (const QSize groesse : { QSize(1280, 800), QSize(780, 600) }) {
            SCOPED_TRACE(testing::Message() << groesse.width() << "x" << groesse.height());
            w.resize(groesse);
            ASSERT_TRUE(warteBisKarteRuht(*form));
            for (QListWidget* l : { f2->checklistband, f2->CheckListMode }) {
                ASSERT_TRUE(l->isVisible());
                EXPECT_TRUE(listen_passen::allePassen(l));
            }
            if (qEnvironmentVariableIsSet("MORVATH_BILDER"))
                w.grab().save(qEnvironmentVariable("MORVATH_BILDER")
                    + QStringLiteral("/statistiklisten-%1.png").arg(groesse.width()));
        }
    });
}

} // namespace
