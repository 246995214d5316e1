// The locator calculator: notation conversions over the locator maths, the controller's
// calculations and formats, and the dialog driven through its buttons and the facade.
#include "base/BaseHooks.h"
#include "base/RecordingHooks.h"
#include "common/XvfbLauf.h"
#include "radio/ToLocator.h"
#include "stats/tools/TToolKalkLocFkt.h"
#include "stats/tools/TToolsFkt.h"
#include "stats/tools/TToolsKalklocCtrl.h"
#include "stats/tools/TToolsKalklocForm.h"
#include "ui/TpzBitBtn.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

TEST(KalkLocFkt, SplittingDecimalValuesCutsTowardZero)
{
    struct Fall
    {
        double wert;
        int g, m, s;
    } faelle[] = {
        { 52.5, 52, 30, 0 }, { 13.75, 13, 45, 0 }, { -13.75, -13, 45, 0 }, { 0.0, 0, 0, 0 },
        { 10.0, 10, 0, 0 },
        { 1.0 + 1.0 / 60 + 30.0 / 3600, 1, 1, 29 }, // 29.99999 seconds are cut, not rounded
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.wert);
        int g, m, s;
        TToolKalkLocFkt::TeileGrad(f.wert, g, m, s);
        EXPECT_EQ(g, f.g);
        EXPECT_EQ(m, f.m);
        EXPECT_LE(std::abs(s - f.s), 1);
    }
    int m, s;
    TToolKalkLocFkt::TeileMinuten(30.5, m, s);
    EXPECT_EQ(m, 30);
    EXPECT_EQ(s, 30);
}

TEST(KalkLocFkt, ThreeNotationsAgreeAndRoundTripThroughTheLocator)
{
    const char* locs[] = { "JO62QM", "JN58TD", "FN31PR", "QF56OD", "GG66RH", "AA00AA", "RR99XX" };
    for (const char* l : locs) {
        SCOPED_TRACE(l);
        const QString loc = QString::fromLatin1(l);
        int bg, bm, bs, lg, lm, ls;
        QChar br, lr;
        ASSERT_TRUE(ToolKalkLocFkt.GetKoordinatenGMS(loc, bg, bm, bs, lg, lm, ls, br, lr));
        EXPECT_GE(bg, 0);
        EXPECT_GE(lg, 0);
        EXPECT_EQ(ToolKalkLocFkt.GetLocFromGMS(bg, bm, bs, br, lg, lm, ls, lr), loc);

        int bg2, lg2;
        double bm2, lm2;
        QChar br2, lr2;
        ASSERT_TRUE(ToolKalkLocFkt.GetKoordinatenGM(loc, bg2, bm2, lg2, lm2, br2, lr2));
        EXPECT_EQ(ToolKalkLocFkt.GetLocFromGM(bg2, bm2, br2, lg2, lm2, lr2), loc);

        double b3, l3;
        QChar br3, lr3;
        ASSERT_TRUE(ToolKalkLocFkt.GetKoordinatenG(loc, b3, l3, br3, lr3));
        EXPECT_EQ(ToolKalkLocFkt.GetLocFromG(b3, br3, l3, lr3), loc);
        EXPECT_EQ(br, br3);
        EXPECT_EQ(lr, lr3);
        EXPECT_NEAR(b3, bg + bm / 60.0 + bs / 3600.0, 1.0 / 3600 + 1e-9);
    }
}

TEST(KalkLocFkt, EmptyInputsBlankAndInvalidLocators)
{
    EXPECT_TRUE(ToolKalkLocFkt.GetLocFromGMS(0, 0, 0, u'N', 0, 0, 0, u'W').isEmpty());
    EXPECT_TRUE(ToolKalkLocFkt.GetLocFromGM(0, 0, u'N', 0, 0, u'W').isEmpty());
    EXPECT_TRUE(ToolKalkLocFkt.GetLocFromG(0, u'N', 0, u'W').isEmpty());
    // 52.5 N 13.4 E and the same in minutes give the same square; E counts as O.
    const QString berlin = ToolKalkLocFkt.GetLocFromG(52.5, u'N', 13.4, u'E');
    EXPECT_EQ(berlin, ToolKalkLocFkt.GetLocFromGM(52, 30, u'N', 13, 24, u'O'));
    EXPECT_EQ(berlin, ToLocator.Grad2Loc(13.4, -52.5));
    EXPECT_EQ(ToolKalkLocFkt.GetLocFromG(34.6, u'S', 58.4, u'W'), ToLocator.Grad2Loc(-58.4, 34.6));

    int bg = 7, bm = 7, bs = 7, lg = 7, lm = 7, ls = 7;
    QChar br = u'x', lr = u'x';
    EXPECT_TRUE(ToolKalkLocFkt.GetKoordinatenGMS(QStringLiteral("   "), bg, bm, bs, lg, lm, ls, br, lr));
    EXPECT_EQ(bg, 7); // a blank locator sets nothing
    EXPECT_FALSE(ToolKalkLocFkt.GetKoordinatenGMS(QStringLiteral("ZZ99"), bg, bm, bs, lg, lm, ls, br, lr));
    EXPECT_EQ(bg + bm + bs + lg + lm + ls, 0);
    EXPECT_EQ(br, QChar(u' '));
    EXPECT_EQ(lr, QChar(u' '));
}

TEST(KalklocCtrl, CalculationsFormatTheirResultsAndReportBadInput)
{
    RecordingMessageService dienst;
    BaseHooks::ScopedMessageService hook(&dienst);
    TToolsKalklocCtrl c;
    TToolsKalklocCtrlRec r;
    r.eLoc1_s = QStringLiteral("JO62QM");
    r.eLoc2_s = QStringLiteral("JN58TD");
    c.BerechneEntfernung(r);
    double entf = 0, beam = 0;
    ASSERT_TRUE(ToLocator.LocLoc2Entf(r.eLoc1_s, r.eLoc2_s, entf, beam));
    EXPECT_EQ(r.lQRB_s, QString::number(qRound(entf)).rightJustified(7, u' '));
    EXPECT_TRUE(r.lBeam_s.contains(u',')) << r.lBeam_s.toStdString();
    EXPECT_TRUE(dienst.shown.empty());

    r.eLoc2_s = QStringLiteral("XX");
    c.BerechneEntfernung(r);
    EXPECT_EQ(r.lQRB_s.trimmed(), QStringLiteral("0"));
    EXPECT_EQ(r.lBeam_s.trimmed(), QStringLiteral("0,00"));
    ASSERT_EQ(dienst.shown.size(), 1u);
    EXPECT_EQ(
        dienst.shown[0].text, QStringLiteral("Ungültige Eingabe: Entfernung kann nicht berechnet werden."));

    r.eKLoc1_s = QStringLiteral("JO62QM");
    c.Koordinaten1(r);
    EXPECT_TRUE(r.lKBgrad1_s.endsWith(QStringLiteral(" grd")));
    EXPECT_EQ(r.lKBgrad1_s, QStringLiteral("52 grd"));
    EXPECT_TRUE(r.lKLsec1_s.endsWith(QStringLiteral(" sec")));
    EXPECT_EQ(r.lbricht1_s, QStringLiteral("Nord"));
    EXPECT_EQ(r.llricht1_s, QStringLiteral("Ost"));
    r.eKLoc3_s = QStringLiteral("FN31PR");
    c.Koordinaten3(r);
    EXPECT_TRUE(r.lKBgrad3_s.contains(u',') && r.lKBgrad3_s.endsWith(QStringLiteral(" grd")));
    EXPECT_EQ(r.llricht3_s, QStringLiteral("West"));
    // An invalid locator changes no result.
    const QString vorher = r.lKBgrad1_s;
    r.eKLoc1_s = QStringLiteral("J#");
    c.Koordinaten1(r);
    EXPECT_EQ(r.lKBgrad1_s, vorher);
    EXPECT_EQ(dienst.shown.back().text,
        QStringLiteral("Ungültige Eingabe: Koordinaten können nicht ermittelt werden"));

    // List index 1 means south and east; the default positions north and west.
    r.esbgrad1_i = 34;
    r.eslgrad1_i = 58;
    r.eSBRicht1_i = 1;
    r.eSLRicht1_i = 0;
    c.GetLoc1(r);
    EXPECT_EQ(r.lsloc1_s, ToolKalkLocFkt.GetLocFromGMS(34, 0, 0, u'S', 58, 0, 0, u'W'));
    EXPECT_EQ(c.suebernahme, r.lsloc1_s);
    r.eSBRicht1_i = 0;
    r.eSLRicht1_i = 1;
    c.GetLoc1(r);
    EXPECT_EQ(r.lsloc1_s, ToolKalkLocFkt.GetLocFromGMS(34, 0, 0, u'N', 58, 0, 0, u'O'));
}

namespace {

void setze(QLineEdit* e, const QString& t)
{
    e->setText(t);
}

} // namespace

TEST(KalklocForm, NotationChoiceShowsOneSetOfGroupsAndMinuteCheck)
{
    RecordingMessageService dienst;
    BaseHooks::ScopedMessageService hook(&dienst);
    TToolsKalklocCtrl c;
    c.ErstelleForm();
    TToolsKalklocForm& f = *c.Form();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Locatorberechnungen"));
    EXPECT_EQ(f.eGradauswahl->currentIndex(), 0);
    for (int index : { 0, 1, 2 }) {
        f.eGradauswahl->setCurrentIndex(index);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(f.gbKoord[k]->isVisibleTo(&f), k == index);
            EXPECT_EQ(f.gbLoc[k]->isVisibleTo(&f), k == index);
        }
    }
    f.ZeigeGradauswahl(7);
    EXPECT_TRUE(f.gbLoc[0]->isVisibleTo(&f));
    EXPECT_FALSE(f.btnuebernahme->isEnabled());
    EXPECT_TRUE(f.btnuebernahme->isVisibleTo(&f));

    struct Fall
    {
        const char* wert;
        bool ok;
    } faelle[] = { { "60", true }, { "0", true }, { "61", false }, { "-1", false }, { "59,5", true } };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.wert);
        dienst.shown.clear();
        f.esbmin2->setText(QString::fromLatin1(fall.wert));
        EXPECT_EQ(f.PruefeMinuten(f.esbmin2), fall.ok);
        EXPECT_EQ(dienst.shown.size(), fall.ok ? 0u : 1u);
        if (!fall.ok) {
            EXPECT_EQ(dienst.shown[0].caption, QStringLiteral("Locatorberechnung"));
            EXPECT_EQ(dienst.shown[0].ueberschrift, QStringLiteral("Falsche Angabe"));
        }
    }
    // Locator edits take capitals.
    f.eKLoc1->setFocus();
    QTest::keyClicks(f.eKLoc1, QStringLiteral("jo62"));
    EXPECT_EQ(f.eKLoc1->text(), QStringLiteral("JO62"));
}

// What the user types is read as typed: a decimal comma where decimals are asked, and a text
// that is no number of the input's kind is refused with a notice instead of being taken for 0.
TEST(KalklocForm, InputsReadDecimalCommasAndRefuseWhatIsNoNumber)
{
    RecordingMessageService dienst;
    BaseHooks::ScopedMessageService hook(&dienst);
    TToolsKalklocCtrl c;
    c.ErstelleForm();
    TToolsKalklocForm& f = *c.Form();
    struct Fall
    {
        int notation;
        QLineEdit* TToolsKalklocForm::*breite;
        QLineEdit* TToolsKalklocForm::*laenge;
        TpzBitBtn* TToolsKalklocForm::*knopf;
        QLabel* TToolsKalklocForm::*ergebnis;
        const char* b;
        const char* l;
        QString soll; // empty: refused
        const char* meldung;
    };
    const Fall faelle[] = {
        { 2, &TToolsKalklocForm::esbgrad3, &TToolsKalklocForm::eslgrad3, &TToolsKalklocForm::btnLoc3,
            &TToolsKalklocForm::lsloc3, "52,5", "13,4", ToolKalkLocFkt.GetLocFromG(52.5, u'N', 13.4, u'W'),
            "" },
        { 2, &TToolsKalklocForm::esbgrad3, &TToolsKalklocForm::eslgrad3, &TToolsKalklocForm::btnLoc3,
            &TToolsKalklocForm::lsloc3, "52.5", "-", QString(), "\"-\" ist keine Zahl." },
        { 1, &TToolsKalklocForm::esbmin2, &TToolsKalklocForm::eslmin2, &TToolsKalklocForm::btnLoc2,
            &TToolsKalklocForm::lsloc2, "30,5", "1,25",
            ToolKalkLocFkt.GetLocFromGM(0, 30.5, u'N', 0, 1.25, u'W'), "" },
        // Whole degrees: "1,5" is no whole number and must not become 1 or 0.
        { 1, &TToolsKalklocForm::esbgrad2, &TToolsKalklocForm::eslgrad2, &TToolsKalklocForm::btnLoc2,
            &TToolsKalklocForm::lsloc2, "1,5", "13", QString(), "\"1,5\" ist keine ganze Zahl." },
        { 0, &TToolsKalklocForm::esbgrad1, &TToolsKalklocForm::eslgrad1, &TToolsKalklocForm::btnLoc1,
            &TToolsKalklocForm::lsloc1, "52", "abc", QString(), "\"abc\" ist keine ganze Zahl." },
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(std::string(fall.b) + " / " + fall.l);
        c.Form()->DatenInForm(TToolsKalklocCtrlRec());
        dienst.shown.clear();
        f.eGradauswahl->setCurrentIndex(fall.notation);
        (f.*fall.breite)->setText(QString::fromUtf8(fall.b));
        (f.*fall.laenge)->setText(QString::fromUtf8(fall.l));
        (f.*fall.ergebnis)->setText(QStringLiteral("vorher"));
        (f.*fall.knopf)->click();
        if (!fall.soll.isEmpty()) {
            EXPECT_EQ((f.*fall.ergebnis)->text(), fall.soll);
            EXPECT_TRUE(dienst.shown.empty());
        } else {
            EXPECT_EQ((f.*fall.ergebnis)->text(), QStringLiteral("vorher")) << "nothing calculated";
            ASSERT_EQ(dienst.shown.size(), 1u);
            EXPECT_EQ(dienst.shown[0].text, QString::fromUtf8(fall.meldung));
        }
    }
    // Leaving a minute input with no number in it is refused as well.
    dienst.shown.clear();
    f.esbmin1->setText(QStringLiteral("x"));
    EXPECT_FALSE(f.PruefeMinuten(f.esbmin1));
    EXPECT_EQ(dienst.shown.size(), 1u);
}

TEST(ToolsFkt, CalculatorHandsBackTheLastComputedLocatorOnlyOnTakeOver)
{
    RecordingMessageService dienst;
    BaseHooks::ScopedMessageService hook(&dienst);
    struct Fall
    {
        const char* name;
        std::function<void(TToolsKalklocForm&)> tun;
        QString erwartet;
    } faelle[] = {
        { "Übernehmen",
            [](TToolsKalklocForm& f) {
                f.eGradauswahl->setCurrentIndex(2);
                setze(f.esbgrad3, QStringLiteral("52,5"));
                setze(f.eslgrad3, QStringLiteral("13,4"));
                f.eSLRicht3->setCurrentIndex(1);
                QTest::mouseClick(f.btnLoc3, Qt::LeftButton);
                EXPECT_TRUE(f.btnuebernahme->isEnabled());
                EXPECT_FALSE(f.lsloc3->text().isEmpty());
                QTest::mouseClick(f.btnuebernahme, Qt::LeftButton);
            },
            ToolKalkLocFkt.GetLocFromG(52.5, u'N', 13.4, u'O') },
        { "Abbrechen",
            [](TToolsKalklocForm& f) {
                QTest::mouseClick(f.btnLoc1, Qt::LeftButton);
                QTest::mouseClick(f.btnAbbrechen, Qt::LeftButton);
            },
            QString() },
        { "alles 0",
            [](TToolsKalklocForm& f) {
                QTest::mouseClick(f.btnLoc1, Qt::LeftButton);
                EXPECT_TRUE(f.btnuebernahme->isEnabled());
                QTest::mouseClick(f.btnuebernahme, Qt::LeftButton);
            },
            QString() },
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        bool gezeigt = false;
        BaseHooks::ScopedSeam<&TToolsKalklocCtrl::testBeimZeigen> zeigen([&](TToolsKalklocForm& f) {
            gezeigt = true;
            EXPECT_TRUE(ToolsFkt.ToolsKalklocCtrl != nullptr);
            fall.tun(f);
        });
        EXPECT_EQ(ToolsFkt.ZeigeKalkloc(), fall.erwartet);
        EXPECT_TRUE(gezeigt);
        EXPECT_EQ(ToolsFkt.ToolsKalklocCtrl, nullptr);
    }
    EXPECT_EQ(faelle[0].erwartet.size(), 6);
}

// Shown on a real display, the calculator fits a 1024 x 700 screen in every notation, with its
// buttons inside the window.
TEST(KalklocForm, FitsASmallScreenOnAnXDisplay)
{
    if (!xvfb_lauf::aufX()) {
        const xvfb_lauf::Ergebnis e = xvfb_lauf::aktuellenTestAufX();
        if (!e.gelaufen)
            GTEST_SKIP() << e.grund.toStdString();
        EXPECT_TRUE(e.bestanden) << e.ausgabe.toStdString();
        return;
    }
    bool gezeigt = false;
    BaseHooks::ScopedSeam<&TToolsKalklocCtrl::testBeimZeigen> zeigen([&](TToolsKalklocForm& f) {
        gezeigt = true;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        for (int index : { 0, 1, 2, 0 }) {
            SCOPED_TRACE(index);
            f.eGradauswahl->setCurrentIndex(index);
            QCoreApplication::processEvents();
            QTest::qWait(50);
            if (qEnvironmentVariableIsSet("MORVATH_BILDER"))
                f.screen()->grabWindow(f.winId()).save(
                    qEnvironmentVariable("MORVATH_BILDER") + QStringLiteral("/kalkloc-%1.png").arg(index));
            EXPECT_LE(f.frameGeometry().height(), 700);
            EXPECT_LE(f.frameGeometry().width(), 1024);
            for (QWidget* k : { static_cast<QWidget*>(f.btnAbbrechen), static_cast<QWidget*>(f.btnuebernahme),
                     static_cast<QWidget*>(f.gbLoc[index]) })
                EXPECT_TRUE(f.rect().contains(QRect(k->mapTo(&f, QPoint(0, 0)), k->size())))
                    << k->objectName().toStdString();
        }
        QTest::mouseClick(f.btnAbbrechen, Qt::LeftButton);
    });
    EXPECT_EQ(ToolsFkt.ZeigeKalkloc(), QString());
    EXPECT_TRUE(gezeigt);
}
