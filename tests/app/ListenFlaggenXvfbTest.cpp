// The small flags of the lists in the running program with its starter data: the DXCC list draws
// each entity's flag in its row, and the logbook list under the statistics view draws the flag of
// every QSO of a log read from an ADIF file without a DXCC field. What the screen shows is read
// back on a real X display (the test runs itself again under Xvfb, skipped where no X server can
// start); the same rows are checked offscreen.
#include "ProgrammKind.h"
#include "ProgrammLaufTest.h"
#include "app/TKartenfensterAnbindung.h"
#include "app/Tmv4containerform.h"
#include "app/container/Tmv4containerform2.h"
#include "browse/TBrowDBModel.h"
#include "browse/TpzBrow.h"
#include "browse/TpzBrowDBGridCtrl.h"
#include "browse/TpzMouseDBGrid.h"
#include "common/XvfbLauf.h"
#include "radio/TdbPrefix.h"
#include "ui/TpzBitBtn.h"

#include <QFile>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>

namespace {

// Monaco, Mauritius, the USA, Romania and Spain, and two deleted entities in their time:
// Czechoslovakia, whose flag the starter data holds, and East Germany, whose flag it does not.
// None has a DXCC field: each is placed by its call on its date.
const QByteArray kAdif = "Flaggen <EOH>\n"
                         "<CALL:5>3A2MW <QSO_DATE:8>20240102 <TIME_ON:4>1200 <BAND:3>20m <MODE:3>SSB <EOR>\n"
                         "<CALL:5>3B8CF <QSO_DATE:8>20240103 <TIME_ON:4>0815 <BAND:3>20m <MODE:3>FT8 <EOR>\n"
                         "<CALL:5>K1ABC <QSO_DATE:8>20240104 <TIME_ON:4>0900 <BAND:3>40m <MODE:2>CW <EOR>\n"
                         "<CALL:5>YO3XX <QSO_DATE:8>20240105 <TIME_ON:4>1000 <BAND:3>40m <MODE:3>SSB <EOR>\n"
                         "<CALL:5>EA4YY <QSO_DATE:8>20240106 <TIME_ON:4>1000 <BAND:3>40m <MODE:3>SSB <EOR>\n"
                         "<CALL:6>OK1OLD <QSO_DATE:8>19800106 <TIME_ON:4>1000 <BAND:3>40m <MODE:2>CW <EOR>\n"
                         "<CALL:6>Y22OLD <QSO_DATE:8>19850601 <TIME_ON:4>1000 <BAND:3>40m <MODE:2>CW <EOR>\n";

// Pixels of a flag: clearly coloured, where the cell's own colours are white and greys.
bool farbig(QRgb p)
{
    const int hi = std::max({ qRed(p), qGreen(p), qBlue(p) });
    const int lo = std::min({ qRed(p), qGreen(p), qBlue(p) });
    return hi - lo > 70;
}
bool rot(QRgb p)
{
    return qRed(p) > 170 && qGreen(p) < 90 && qBlue(p) < 90;
}

struct Zelle
{
    int farbig = 0;
    int rot = 0;
};

// The first column's cell of a row as the screen shows it: on X the display's own pixels, offscreen
// the grid's painting.
Zelle flaggenZelle(TpzMouseDBGrid& grid, int zeile)
{
    Zelle z;
    const QRect r = grid.visualRect(grid.model()->index(zeile, 0));
    if (!r.isValid())
        return z;
    grid.viewport()->repaint();
    QImage bild;
    if (xvfb_lauf::aufX()) {
        const QPoint o = grid.viewport()->mapToGlobal(r.topLeft());
        bild = grid.screen()->grabWindow(0, o.x(), o.y(), r.width(), r.height()).toImage();
    } else {
        bild = grid.viewport()->grab(r).toImage();
    }
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x) {
            const QRgb p = bild.pixel(x, y);
            z.farbig += farbig(p);
            z.rot += rot(p);
        }
    return z;
}

// The row of the grid's page whose cell of any column reads text; -1 when none does.
int zeileMit(const TpzMouseDBGrid& grid, const QString& text)
{
    const QAbstractItemModel* m = grid.model();
    for (int z = 0; z < m->rowCount(); ++z)
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->index(z, c).data().toString().trimmed() == text)
                return z;
    return -1;
}

class ListenFlaggen : public ProgrammLaufTest
{
protected:
    static bool zeige(TwjHauptWin& w, THauptwinDienste& dienste)
    {
        w.resize(1280, 900);
        w.show();
        return QTest::qWaitForWindowExposed(&w) && dienste.Kartenfenster()
            && warteBisKarteRuht(*dienste.Kartenfenster());
    }

    void dxccListe()
    {
        lauf([](TwjHauptWin& w, THauptwinDienste& dienste) {
            ASSERT_TRUE(zeige(w, dienste));
            Tmv4containerform* f = dienste.Kartenfenster();
            Tmv4containerform2* f2 = form2(*f);
            ASSERT_NE(f2, nullptr);
            QTest::mouseClick(f->menueKnopf(QStringLiteral("menueDXCC")), Qt::LeftButton);
            ASSERT_TRUE(f2->BrowPrefix->isVisible());
            auto* grid = qobject_cast<TpzMouseDBGrid*>(f2->BrowPrefix->GetDBControl());
            ASSERT_NE(grid, nullptr);
            struct Fall
            {
                const char* dxcc;
                bool flagge;
                bool rot;
            };
            const Fall faelle[] = {
                { "3A", true, true }, // Monaco: red over white
                { "3B8", true, true }, { "K", true, true }, { "YO", true, true }, { "EA", true, true },
                { "1S", false, false }, // the Spratly Islands have no flag of their own
            };
            for (const Fall& fall : faelle) {
                SCOPED_TRACE(fall.dxcc);
                TdbPrefix p(ePrefix, eTreiberSQLite);
                ASSERT_EQ(p.FindeDXCC(QString::fromLatin1(fall.dxcc), false), 0);
                f2->BrowPrefix->SetAndUpdateBrowser(p.getWorkRefNr(), eBrowRefExakt, true);
                QTest::qWait(50);
                const int zeile = zeileMit(*grid, QString::fromLatin1(fall.dxcc));
                ASSERT_GE(zeile, 0);
                const Zelle z = flaggenZelle(*grid, zeile);
                if (fall.flagge) {
                    EXPECT_GE(z.farbig, 60) << "coloured pixels in the flag cell";
                } else {
                    EXPECT_EQ(z.farbig, 0);
                }
                if (fall.rot) {
                    EXPECT_GE(z.rot, 15);
                }
            }
            if (qEnvironmentVariableIsSet("MORVATH_BILDER"))
                w.grab().save(qEnvironmentVariable("MORVATH_BILDER") + QStringLiteral("/dxccflaggen-")
                    + QGuiApplication::platformName() + QStringLiteral(".png"));
        });
    }

    void logbuchListe()
    {
        const QString pfad = datenDir.path() + QStringLiteral("/flaggen.adi");
        {
            QFile f(pfad);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(kAdif);
        }
        lauf([pfad](TwjHauptWin& w, THauptwinDienste& dienste) {
            ASSERT_TRUE(zeige(w, dienste));
            ASSERT_TRUE(QTest::qWaitFor([&] { return dienste.LabelProjekt() != nullptr; }, 20000));
            Tmv4containerform* f = dienste.Kartenfenster();
            ProgrammKind::waehleLog(w, pfad);
            f->menueStatistikClick(f->menueKnopf(QStringLiteral("menueStatistik")));
            Tmv4containerform2* f2 = form2(*f);
            ASSERT_NE(f2, nullptr);
            ASSERT_TRUE(warteBisKarteRuht(*f));
            ASSERT_TRUE(f2->browlogbuch->isVisible());
            TpzMouseDBGrid* grid = f2->browlogbuch->BrowDBGridCtrl->DBControl;
            ASSERT_NE(grid, nullptr);
            ASSERT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString().trimmed(), QStringLiteral("."));
            // The list may show only a few rows: it is walked down with the arrow key.
            grid->setFocus();
            QStringList gesehen;
            const char* const calls[] = { "3A2MW", "3B8CF", "K1ABC", "YO3XX", "EA4YY", "OK1OLD", "Y22OLD" };
            for (int schritt = 0; schritt < 10 && gesehen.size() < int(std::size(calls)); ++schritt) {
                for (const char* call : calls) {
                    const int zeile = zeileMit(*grid, QString::fromLatin1(call));
                    if (zeile < 0 || gesehen.contains(QLatin1String(call))
                        || !grid->viewport()->rect().contains(
                            grid->visualRect(grid->model()->index(zeile, 0))))
                        continue;
                    const Zelle z = flaggenZelle(*grid, zeile);
                    if (call == std::string("Y22OLD")) {
                        EXPECT_EQ(z.farbig, 0) << "East Germany's flag is not shipped: a bare cell";
                    } else {
                        EXPECT_GE(z.farbig, 60) << call;
                    }
                    if (call == std::string("3A2MW") || call == std::string("OK1OLD")) {
                        EXPECT_GE(z.rot, 15) << call << ": Monaco's or Czechoslovakia's red";
                    }
                    gesehen << QLatin1String(call);
                }
                QTest::keyClick(grid, Qt::Key_Down);
                QTest::qWait(20);
            }
            EXPECT_EQ(gesehen.size(), int(std::size(calls))) << gesehen.join(u' ').toStdString();
            if (qEnvironmentVariableIsSet("MORVATH_BILDER"))
                w.grab().save(qEnvironmentVariable("MORVATH_BILDER") + QStringLiteral("/logbuchflaggen-")
                    + QGuiApplication::platformName() + QStringLiteral(".png"));
        });
    }
};

// The body on X: run as it is there, else in this test run again under Xvfb.
void aufX(const std::function<void()>& koerper)
{
    if (xvfb_lauf::aufX()) {
        koerper();
        return;
    }
    const xvfb_lauf::Ergebnis e = xvfb_lauf::aktuellenTestAufX();
    if (!e.gelaufen)
        GTEST_SKIP() << e.grund.toStdString();
    EXPECT_TRUE(e.bestanden) << e.ausgabe.toStdString();
}

TEST_F(ListenFlaggen, DxccListDrawsEachEntitysFlagOnXcb)
{
    aufX([this] { dxccListe(); });
}

TEST_F(ListenFlaggen, DxccListDrawsEachEntitysFlagOffscreen)
{
    if (xvfb_lauf::aufX())
        GTEST_SKIP() << "the offscreen run";
    dxccListe();
}

TEST_F(ListenFlaggen, LogbookListDrawsTheFlagOfQsosPlacedByTheirCallOnXcb)
{
    aufX([this] { logbuchListe(); });
}

TEST_F(ListenFlaggen, LogbookListDrawsTheFlagOfQsosPlacedByTheirCallOffscreen)
{
    if (xvfb_lauf::aufX())
        GTEST_SKIP() << "the offscreen run";
    logbuchListe();
}

} // namespace
