// The QSO list under the statistics view in the running program at 1024 x 700: room for at least
// eight rows, no column beyond the last titled one, and a picture in the flag cell of calls with
// "/P", "/M", "/AM" and "/MM", whose numbers are made up (no country, no flag in the table). Read
// back on a real X display (the test runs itself again under Xvfb, skipped where no X server can
// start); the same list is checked offscreen.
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

#include <QFile>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {
// Unity builds paste this file beside the other list tests: its helpers keep names of their own.
namespace qso_liste_x {

// Twelve QSOs, four of them with the suffixes whose calls get made-up numbers; none has a DXCC
// field, so the suffix alone decides.
QByteArray adif()
{
    QByteArray a = "QSO-Liste <EOH>\n";
    const char* calls[] = { "DL1AAA/P", "DL2BBB/M", "DL3CCC/AM", "DL4DDD/MM", "OE1XYZ", "F5ABC", "G4AB",
        "K1ABC", "EA4YY", "YO3XX", "SP5AA", "OK1AB" };
    int tag = 1;
    for (const char* c : calls) {
        const QByteArray call(c);
        a += "<CALL:" + QByteArray::number(call.size()) + '>' + call + " <QSO_DATE:8>202401"
            + QByteArray::number(tag).rightJustified(2, '0')
            + " <TIME_ON:4>1200 <BAND:3>20m <MODE:2>CW <EOR>\n";
        ++tag;
    }
    return a;
}

bool farbig(QRgb p)
{
    const int hi = std::max({ qRed(p), qGreen(p), qBlue(p) });
    const int lo = std::min({ qRed(p), qGreen(p), qBlue(p) });
    return hi - lo > 70;
}

// Coloured pixels of the first column's cell of a row as the screen shows it: on X the display's
// own pixels, offscreen the grid's painting.
int farbigeFlaggenPixel(TpzMouseDBGrid& grid, int zeile)
{
    const QRect r = grid.visualRect(grid.model()->index(zeile, 0));
    if (!r.isValid())
        return -1;
    grid.viewport()->repaint();
    QImage bild;
    if (xvfb_lauf::aufX()) {
        const QPoint o = grid.viewport()->mapToGlobal(r.topLeft());
        bild = grid.screen()->grabWindow(0, o.x(), o.y(), r.width(), r.height()).toImage();
    } else {
        bild = grid.viewport()->grab(r).toImage();
    }
    int n = 0;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            n += farbig(bild.pixel(x, y));
    return n;
}

int zeileMit(const TpzMouseDBGrid& grid, const QString& text)
{
    const QAbstractItemModel* m = grid.model();
    for (int z = 0; z < m->rowCount(); ++z)
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->index(z, c).data().toString().trimmed() == text)
                return z;
    return -1;
}

class StatistikQsoListeX : public ProgrammLaufTest
{
protected:
    void liste()
    {
        const QString pfad = datenDir.path() + QStringLiteral("/qsoliste.adi");
        {
            QFile f(pfad);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(adif());
        }
        lauf([pfad](TwjHauptWin& w, THauptwinDienste& dienste) {
            w.resize(1024, 700);
            w.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
            Tmv4containerform* f = dienste.Kartenfenster();
            ASSERT_NE(f, nullptr);
            ASSERT_TRUE(warteBisKarteRuht(*f));
            ASSERT_TRUE(QTest::qWaitFor([&] { return dienste.LabelProjekt() != nullptr; }, 20000));
            ProgrammKind::waehleLog(w, pfad);
            f->menueStatistikClick(f->menueKnopf(QStringLiteral("menueStatistik")));
            Tmv4containerform2* f2 = TKartenfensterAnbindung::von(*f)->form2();
            ASSERT_NE(f2, nullptr);
            ASSERT_TRUE(warteBisKarteRuht(*f));
            ASSERT_TRUE(f2->browlogbuch->isVisible());
            TpzMouseDBGrid* grid = f2->browlogbuch->BrowDBGridCtrl->DBControl;
            ASSERT_NE(grid, nullptr);
            QTest::qWait(100);
            if (qEnvironmentVariableIsSet("MORVATH_BILDER"))
                w.grab().save(qEnvironmentVariable("MORVATH_BILDER") + QStringLiteral("/qsoliste-")
                    + QGuiApplication::platformName() + QStringLiteral(".png"));

            // Room for eight rows below the header.
            const int zeilenHoehe = grid->verticalHeader()->defaultSectionSize();
            ASSERT_GT(zeilenHoehe, 0);
            EXPECT_GE(grid->viewport()->height(), 8 * zeilenHoehe)
                << "viewport " << grid->viewport()->height() << " row " << zeilenHoehe;
            int ganz = 0;
            for (int z = 0; z < grid->model()->rowCount(); ++z)
                ganz += grid->viewport()->rect().contains(grid->visualRect(grid->model()->index(z, 0)));
            EXPECT_GE(ganz, 8);

            // Every column has its title, the last one LOCPREF; behind it at most the grid's
            // filler, which only fills what is left of the view.
            const QAbstractItemModel* m = grid->model();
            int titel = 0;
            while (titel < m->columnCount()
                && !m->headerData(titel, Qt::Horizontal).toString().trimmed().isEmpty())
                ++titel;
            ASSERT_GT(titel, 0);
            EXPECT_EQ(
                m->headerData(titel - 1, Qt::Horizontal).toString().trimmed(), QStringLiteral("LOCPREF"));
            EXPECT_LE(m->columnCount() - titel, 1) << "columns without a title: " << m->columnCount() - titel;
            if (titel < m->columnCount()) {
                int summe = 0;
                for (int c = 0; c < titel; ++c)
                    summe += grid->columnWidth(c);
                EXPECT_LE(grid->columnWidth(titel),
                    std::max(grid->viewport()->width() - summe, 2 * grid->fontMetrics().averageCharWidth()));
            }

            // The made-up numbers draw their pictures.
            grid->setFocus();
            QStringList mitFlagge;
            for (int schritt = 0; schritt < 14 && mitFlagge.size() < 4; ++schritt) {
                for (const char* call : { "DL1AAA/P", "DL2BBB/M", "DL3CCC/AM", "DL4DDD/MM" }) {
                    const int zeile = zeileMit(*grid, QString::fromLatin1(call));
                    if (zeile < 0 || mitFlagge.contains(QLatin1String(call))
                        || !grid->viewport()->rect().contains(
                            grid->visualRect(grid->model()->index(zeile, 0))))
                        continue;
                    EXPECT_GE(farbigeFlaggenPixel(*grid, zeile), 150) << call;
                    mitFlagge << QLatin1String(call);
                }
                QTest::keyClick(grid, Qt::Key_Down);
                QTest::qWait(20);
            }
            EXPECT_EQ(mitFlagge.size(), 4) << mitFlagge.join(u' ').toStdString();
            f->StatistikClose();
        });
    }
};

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

TEST_F(StatistikQsoListeX, RoomTitlesAndMadeUpFlagsOnXcb)
{
    aufX([this] { liste(); });
}

TEST_F(StatistikQsoListeX, RoomTitlesAndMadeUpFlagsOffscreen)
{
    if (xvfb_lauf::aufX())
        GTEST_SKIP() << "the offscreen run";
    liste();
}

} // namespace qso_liste_x
} // namespace
