// The flag properties dialog: a new flag with the defaults, bounded sizes and texts, the
// remembered defaults for the next flag, editing a stored flag, cancelling, captions read whole.
#include "KarteMapUmgebung.h"
#include "base/BaseHooks.h"
#include "common/GanzZuSehen.h"
#include "common/XvfbLauf.h"
#include "map/TKarteFlaggenEingCtrl.h"
#include "map/TKarteFlaggenEingForm.h"
#include "refdata/TdbDFlaggen.h"
#include "ui/TpzBitBtn.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <vector>

namespace {

// Runs the dialog once; `tun` sees the filled form and says whether to close it with OK.
struct Dialog
{
    std::function<bool(TKarteFlaggenEingForm&)> tun;
    bool lauf(TdbDFlaggen& db, bool neu, double zoom = 1.5, double lon = 13.4, double lat = -52.5)
    {
        BaseHooks::ScopedSeam<&TKarteFlaggenEingCtrl::vorAnzeige> zeige([this](TKarteFlaggenEingForm& f) {
            const bool ok = tun(f);
            QTimer::singleShot(0, &f, [&f, ok] { (ok ? f.btnOK : f.btnAbbrechen)->click(); });
        });
        return TKarteFlaggenEingCtrl::FlaggenEingabe(nullptr, db, neu, true, zoom, lon, lat);
    }
};

} // namespace

TEST_F(KarteMapTest, FlaggenDialogNeueFlaggeUndVorgaben)
{
    TdbDFlaggen db(eDFlaggen, eTreiberSQLite);
    Dialog d;
    d.tun = [](TKarteFlaggenEingForm& f) {
        // A fresh start: white fill, blue border, black Arial 8, 30 × 60, animated, shadowed,
        // scaling with the zoom and the first type chosen.
        EXPECT_EQ(f.RoterTyp(), 1);
        EXPECT_EQ(f.Farbe, TColor(0xFFFFFF));
        EXPECT_EQ(f.RandFarbe, TColor(0xFF0000));
        EXPECT_EQ(f.SchriftFarbe, TColor(0));
        EXPECT_EQ(f.Schriftname, QStringLiteral("Arial"));
        EXPECT_EQ(f.Schriftgroesse, 8);
        EXPECT_EQ(f.eHoehe->text(), QStringLiteral("30"));
        EXPECT_EQ(f.eBreite->text(), QStringLiteral("60"));
        EXPECT_TRUE(f.checkanimiert->isChecked());
        EXPECT_TRUE(f.checkschattiert->isChecked());
        EXPECT_TRUE(f.checkanpassen->isChecked());
        // An inscription longer than 20 characters cannot be typed; sizes beyond the bounds.
        f.eSchrift->setFocus();
        QTest::keyClicks(f.eSchrift, QStringLiteral("Leuchtturm am Kap Arkona"));
        EXPECT_EQ(f.eSchrift->text().size(), 20);
        f.eHoehe->setText(QStringLiteral("80"));
        f.eBreite->setText(QStringLiteral("200"));
        f.eNotiz->setPlainText(QString(40000, u'ä'));
        QTest::mouseClick(f.typFeld[2], Qt::LeftButton);
        EXPECT_EQ(f.RoterTyp(), 3);
        f.checkanimiert->setChecked(false);
        return true;
    };
    ASSERT_TRUE(d.lauf(db, true, 1.5, 13.4, -52.5));
    const TDFlaggen s = db.getRec();
    ASSERT_GT(s.autore(), 0);
    ASSERT_TRUE(db.FindeNr(s.autore()));
    const TDFlaggen& f = db.getRec();
    EXPECT_EQ(f.Schrift(), QStringLiteral("Leuchtturm am Kap Ar"));
    EXPECT_EQ(f.hoehe(), 50);
    EXPECT_EQ(f.breite(), 130);
    EXPECT_EQ(f.Typ(), 3);
    EXPECT_FALSE(f.animiert());
    EXPECT_TRUE(f.DLKarte());
    EXPECT_FLOAT_EQ(f.Long(), 13.4f);
    EXPECT_FLOAT_EQ(f.lat(), -52.5f);
    EXPECT_DOUBLE_EQ(f.zoom(), 1.5);
    EXPECT_EQ(f.NotizLaenge(), 32000);
    EXPECT_EQ(f.Notiz(), QString(31999, u'ä')) << "one-byte note with its closing zero";

    // The next new flag proposes what was stored, the sizes as bounded, the type remembered.
    d.tun = [](TKarteFlaggenEingForm& f) {
        EXPECT_EQ(f.eHoehe->text(), QStringLiteral("50"));
        EXPECT_EQ(f.eBreite->text(), QStringLiteral("130"));
        EXPECT_EQ(f.RoterTyp(), 3);
        EXPECT_FALSE(f.checkanimiert->isChecked());
        EXPECT_TRUE(f.eSchrift->text().isEmpty());
        EXPECT_TRUE(f.eNotiz->toPlainText().isEmpty());
        f.eHoehe->setText(QStringLiteral("2"));
        return false;
    };
    // Cancel stores nothing and keeps the remembered defaults.
    EXPECT_FALSE(d.lauf(db, true));
    EXPECT_EQ(ToSetups.getKarten()->Flaggen().DF_hoehe(), 50);
    EXPECT_EQ(db.getRec().autore(), 0);
    int anzahl = 0;
    for (bool ok = db.Erste(1, eDBLimitAll); ok; ok = db.Naechste(false, true))
        ++anzahl;
    EXPECT_EQ(anzahl, 1);
}

TEST_F(KarteMapTest, FlaggenDialogBearbeitetGespeicherteFlagge)
{
    TdbDFlaggen db(eDFlaggen, eTreiberSQLite);
    TDFlaggen neu;
    neu.setTyp(3);
    neu.setSchrift(QStringLiteral("Gipfel"));
    neu.setLong(11.0f);
    neu.setLat(-47.4f);
    neu.setZoom(0.25);
    neu.setHoehe(20);
    neu.setBreite(40);
    neu.setNotiz(QStringLiteral("Zugspitze"));
    db.setRec(neu);
    ASSERT_TRUE(db.Add());
    const int32_t nr = db.getRec().autore();
    ASSERT_TRUE(db.FindeNr(nr));

    Dialog d;
    d.tun = [](TKarteFlaggenEingForm& f) {
        EXPECT_EQ(f.RoterTyp(), 3);
        EXPECT_EQ(f.eSchrift->text(), QStringLiteral("Gipfel"));
        EXPECT_EQ(f.eNotiz->toPlainText(), QStringLiteral("Zugspitze"));
        EXPECT_EQ(f.eHoehe->text(), QStringLiteral("20"));
        QTest::mouseClick(f.typFeld[1], Qt::LeftButton);
        return true;
    };
    ASSERT_TRUE(d.lauf(db, false, 2.0, 99, 99));
    ASSERT_TRUE(db.FindeNr(nr));
    EXPECT_EQ(db.getRec().Typ(), 2);
    EXPECT_FLOAT_EQ(db.getRec().Long(), 11.0f) << "the stored position stays";
    EXPECT_FLOAT_EQ(db.getRec().lat(), -47.4f);
    EXPECT_DOUBLE_EQ(db.getRec().zoom(), 2.0) << "the current zoom replaces the stored one";
    EXPECT_EQ(db.getRec().Notiz(), QStringLiteral("Zugspitze"));

    // Cancel leaves the flag as it was.
    d.tun = [](TKarteFlaggenEingForm& f) {
        QTest::mouseClick(f.typFeld[3], Qt::LeftButton);
        f.eSchrift->setText(QStringLiteral("anders"));
        return false;
    };
    EXPECT_FALSE(d.lauf(db, false));
    ASSERT_TRUE(db.FindeNr(nr));
    EXPECT_EQ(db.getRec().Typ(), 2);
    EXPECT_EQ(db.getRec().Schrift(), QStringLiteral("Gipfel"));
}

// A test's stand-in answers in place of the dialog with what the caller handed over, and the
// dialog is back once its guard ends.
TEST_F(KarteMapTest, FlaggenDialogErsatzStehtFuerDenDialog)
{
    TdbDFlaggen db(eDFlaggen, eTreiberSQLite);
    int gezeigt = 0;
    BaseHooks::ScopedSeam<&TKarteFlaggenEingCtrl::vorAnzeige> zeige([&](TKarteFlaggenEingForm& f) {
        ++gezeigt;
        QTimer::singleShot(0, &f, [&f] { f.btnAbbrechen->click(); });
    });
    struct Ruf
    {
        TdbDFlaggen* db;
        bool neu, dl;
        double zoom, lon, lat;
    };
    std::vector<Ruf> rufe;
    {
        BaseHooks::ScopedSeam<&TKarteFlaggenEingCtrl::EingabeErsatz> ersatz(
            [&](QWidget*, TdbDFlaggen& d, bool neu, bool dl, double zoom, double lon, double lat) {
                rufe.push_back({ &d, neu, dl, zoom, lon, lat });
                return true;
            });
        EXPECT_TRUE(TKarteFlaggenEingCtrl::FlaggenEingabe(nullptr, db, true, false, 2.5, 7.25, -48.5));
    }
    ASSERT_EQ(rufe.size(), 1u);
    EXPECT_EQ(rufe[0].db, &db);
    EXPECT_TRUE(rufe[0].neu);
    EXPECT_FALSE(rufe[0].dl);
    EXPECT_DOUBLE_EQ(rufe[0].zoom, 2.5);
    EXPECT_DOUBLE_EQ(rufe[0].lon, 7.25);
    EXPECT_DOUBLE_EQ(rufe[0].lat, -48.5);
    EXPECT_EQ(gezeigt, 0);
    // Without the stand-in the dialog opens; cancelled, nothing changed.
    EXPECT_FALSE(TKarteFlaggenEingCtrl::FlaggenEingabe(nullptr, db, true, false, 2.5, 7.25, -48.5));
    EXPECT_EQ(gezeigt, 1);
    EXPECT_EQ(rufe.size(), 1u);
}

// The warning under the note ("Achtung: Die Plazierung ...") wraps onto three lines in the
// fonts of an X display; the window's layout gave it the height of two and cut the rest. Every
// caption of the dialog reads whole, on a real X display and offscreen.
static void flaggenDialogGanz()
{
    TKarteFlaggenEingForm f(nullptr, nullptr);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    QTest::qWait(20);
    ASSERT_TRUE(f.lWarnung->text().startsWith(QStringLiteral("Achtung: Die Plazierung")));
    EXPECT_GE(f.lWarnung->height(), f.lWarnung->heightForWidth(f.lWarnung->width()));
    EXPECT_TRUE(ganz_zu_sehen::alleGanz(&f, &f));
    // Both size fields show three digits.
    for (QLineEdit* e : { f.eHoehe, f.eBreite })
        EXPECT_GE(e->width(), e->fontMetrics().horizontalAdvance(QStringLiteral("999")) + 8)
            << e->objectName().toStdString();
    if (qEnvironmentVariableIsSet("MORVATH_BILDER"))
        f.grab().save(qEnvironmentVariable("MORVATH_BILDER") + QStringLiteral("/flaggendialog-")
            + QGuiApplication::platformName() + QStringLiteral(".png"));
}

TEST_F(KarteMapTest, FlaggenDialogZeigtJedeBeschriftungGanzAufXcb)
{
    if (!xvfb_lauf::aufX()) {
        const xvfb_lauf::Ergebnis e = xvfb_lauf::aktuellenTestAufX();
        if (!e.gelaufen)
            GTEST_SKIP() << e.grund.toStdString();
        EXPECT_TRUE(e.bestanden) << e.ausgabe.toStdString();
        return;
    }
    flaggenDialogGanz();
}

TEST_F(KarteMapTest, FlaggenDialogZeigtJedeBeschriftungGanzOffscreen)
{
    if (xvfb_lauf::aufX())
        GTEST_SKIP() << "the offscreen run";
    flaggenDialogGanz();
}
