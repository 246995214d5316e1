// The DXCC statistics on the whole map: the rings of entities beyond the date line (American
// Samoa and Johnston, west of the map's west edge at 168.75 W, so drawn at its east end) are whole
// in the fitted view and a click on each reaches its entity.
#include "ProgrammKind.h"
#include "ProgrammLaufTest.h"
#include "app/TKartenfensterAnbindung.h"
#include "app/Tmv4containerform.h"
#include "app/container/Tmv4containerform2.h"
#include "common/XvfbLauf.h"
#include "map/TKarteDXCCKreis.h"
#include "map/TKarteallInterface.h"
#include "ui/TpzBitBtn.h"
#include "ui/pzTag.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

struct Ring
{
    const char* call;
    int adif;
    const char* kopf; // the list heading its click shows
};
// American Samoa and Johnston lie west of the map's west edge, so at its east end; France for
// a ring in the middle. (Samoa's ring lies under American Samoa's at this size.)
const Ring kRinge[] = { { "KH8AB", 9, "QSO's mit DXCC \"KH8\"" }, { "KH3AA", 123, "QSO's mit DXCC \"KH3\"" },
    { "F5ABC", 227, "QSO's mit DXCC \"F\"" } };

class StatistikDatumsgrenze : public ProgrammLaufTest
{
protected:
    QString logPfad() const { return datenDir.path() + QStringLiteral("/datumsgrenze.adi"); }
    void schreibeLog()
    {
        QByteArray a = "Datumsgrenze <EOH>\n";
        int tag = 1;
        for (const Ring& r : kRinge) {
            const QByteArray call(r.call);
            a += "<CALL:" + QByteArray::number(call.size()) + '>' + call + " <QSO_DATE:8>202403"
                + QByteArray::number(tag++).rightJustified(2, '0')
                + " <TIME_ON:4>1200 <BAND:3>20m <MODE:2>CW";
            // The file names the entity, as a logger of today writes it.
            const QByteArray nr = QByteArray::number(r.adif);
            a += " <DXCC:" + QByteArray::number(nr.size()) + '>' + nr + " <EOR>\n";
        }
        QFile d(logPfad());
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        d.write(a);
    }
    static TKarteDXCCKreis* ring(TwjHauptWin& w, int adif)
    {
        for (TKarteDXCCKreis* k : w.findChildren<TKarteDXCCKreis*>())
            if (k->adif() == adif && k->isVisible())
                return k;
        return nullptr;
    }
    static std::string ueberschrift(Tmv4containerform2& f2)
    {
        return f2.lstatQSOUeberschrift->isVisible() ? f2.lstatQSOUeberschrift->text().toStdString()
                                                    : std::string();
    }
    // The statistics counted by entity on the whole map.
    static void dxccStatistik(Tmv4containerform& f, Tmv4containerform2& f2)
    {
        QToolButton* b = f.menueKnopf(QStringLiteral("menueStatistik"));
        ASSERT_NE(b, nullptr);
        QTest::mouseClick(b, Qt::LeftButton);
        f2.rstatDXCC->setChecked(true);
        QTest::mouseClick(f2.btnstatistikstart_alt, Qt::LeftButton);
        ASSERT_TRUE(warteBisKarteRuht(f));
    }
    // Each ring whole on the map's panel, and a click on it names its entity; a second click
    // lets the heading go.
    static void ringeErreichbar(
        TwjHauptWin& w, Tmv4containerform& f, Tmv4containerform2& f2, const char* wann)
    {
        SCOPED_TRACE(wann);
        QWidget* panel = f.Karte_->OwnerPanel;
        ASSERT_NE(panel, nullptr);
        for (const Ring& r : kRinge) {
            SCOPED_TRACE(r.call);
            TKarteDXCCKreis* k = ring(w, r.adif);
            ASSERT_NE(k, nullptr) << "no ring";
            const QRect g = k->geometry();
            EXPECT_TRUE(panel->rect().contains(g))
                << g.x() << "," << g.y() << " " << g.width() << "x" << g.height() << " in " << panel->width()
                << "x" << panel->height();
            // What the user clicks at the ring's middle is the ring.
            const QPoint mitte = g.center();
            EXPECT_EQ(panel->childAt(mitte), k);
            QTest::mouseClick(k, Qt::LeftButton, {}, k->rect().center());
            QTest::qWait(20);
            EXPECT_EQ(ueberschrift(f2), r.kopf);
            QTest::mouseClick(k, Qt::LeftButton, {}, k->rect().center());
            QTest::qWait(20);
            // A click on the map just beside the ring (left of it, below it) means the ring too,
            // and does not zoom.
            QWidget* bild = f.Karte_->_GetKarteImage();
            const float zoom = f.Karte_->GetZoomfaktor();
            for (const QPoint neben :
                { QPoint(g.left() - 3, g.center().y()), QPoint(g.center().x(), g.bottom() + 3) }) {
                const QPoint p = neben - bild->pos();
                QTest::mouseMove(bild, p);
                QTest::mousePress(bild, Qt::LeftButton, {}, p);
                QTest::mouseRelease(bild, Qt::LeftButton, {}, p);
                QTest::qWait(20);
                EXPECT_EQ(ueberschrift(f2), r.kopf) << neben.x() << "," << neben.y();
                EXPECT_EQ(f.Karte_->GetZoomfaktor(), zoom);
                QTest::mouseClick(k, Qt::LeftButton, {}, k->rect().center());
                QTest::qWait(20);
            }
        }
    }
};

TEST_F(StatistikDatumsgrenze, RingsBeyondTheDateLineAreWholeAndClickableInTheFittedView)
{
    schreibeLog();
    lauf([&](TwjHauptWin& w, THauptwinDienste& dienste) {
        Tmv4containerform* f = zeige(w, dienste);
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return dienste.LabelProjekt() != nullptr; }, 20000));
        ProgrammKind::waehleLog(w, logPfad());
        ASSERT_TRUE(warteBisKarteRuht(*f));
        Tmv4containerform2* f2 = form2(*f);
        ASSERT_NE(f2, nullptr);
        f2->istOnline = [] { return false; };
        dxccStatistik(*f, *f2);
        ringeErreichbar(w, *f, *f2, "fitted to the whole map");
        if (qEnvironmentVariableIsSet("MORVATH_BILDER"))
            w.grab().save(qEnvironmentVariable("MORVATH_BILDER") + QStringLiteral("/datumsgrenze.png"));
    });
}

} // namespace
