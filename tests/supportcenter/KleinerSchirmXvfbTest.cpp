// The support centre on a small screen: on 1024 x 700 the window with its frame lies on the
// screen, can be narrowed, and every button of every page stands whole on the screen where a
// click reaches it. Read back on a real X display of that size (the test runs itself again under
// Xvfb, skipped where no X server can start); the sizes are also checked offscreen, for several
// free areas.
#include "SupportTestHilfe.h"
#include "base/BaseHooks.h"
#include "base/RecordingHooks.h"
#include "common/CaptionsPassen.h"
#include "common/XvfbLauf.h"
#include "supportcenter/Tschauptwin.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {
// Unity builds paste this file beside the other support-centre tests: its names are its own.
namespace kleiner_schirm {

class SupportKleinerSchirm : public ::testing::Test
{
protected:
    SupportKleinerSchirm()
    {
        SchreibeDatei(dir.path() + QStringLiteral("/prog/morvath"), "alt");
        QDir().mkpath(dir.path() + QStringLiteral("/daten/Update"));
        // Files to clean up, with long names: the file choice lists them, the page counts them.
        for (int i = 0; i < 40; ++i)
            SchreibeDatei(dir.path()
                    + QStringLiteral("/daten/temp/zwischenstand-der-logbuchauswertung-vom-letzten-lauf-"
                                     "mit-sehr-langem-namen-%1.tmp")
                          .arg(i, 2, 10, QChar(u'0')),
                QByteArray(70000 + i * 1000, 'x'));
        SchreibeDatei(
            dir.path() + QStringLiteral("/daten/Backup/userlogbuch-2024-05-01.db"), QByteArray(300000, 'b'));
    }
    std::unique_ptr<Tschauptwin> fenster()
    {
        auto f = std::make_unique<Tschauptwin>(QStringList(), dir.path() + QStringLiteral("/prog/"),
            dir.path() + QStringLiteral("/daten/"), schluessel.Oeffentlich());
        f->sperrDatei = dir.path() + QStringLiteral("/Morvath 6.lock");
        f->starte = [](const QString&, const QString&, const QStringList&) { return true; };
        return f;
    }
    // The pages a user reaches, each with the menu entry that shows it (none: the start page),
    // or with the button of the page it is reached from: the file choice from an "Auswahl" of
    // the clean-up, and back with its "zurück".
    struct Seite
    {
        const char* name;
        QWidget* seite;
        const char* menue;
        QWidget* von = nullptr;
        const char* knopf = nullptr;
    };
    static std::vector<Seite> seiten(Tschauptwin& f)
    {
        return { { "start", f.tabstart, nullptr }, { "update", f.tabupdate, "menue1001" },
            { "mail", f.tabemail, "menue1002" }, { "clean-up", f.tabaufraeumen, "menue1003" },
            { "data check", f.tabreparatur, "menue1004" }, { "special", f.tabifd, "menue1005" },
            { "file choice", f.tabdatanzeige, nullptr, f.tabaufraeumen, "btnAuswahl0" },
            { "back from the file choice", f.tabaufraeumen, nullptr, f.tabdatanzeige, "btnzurueck" },
            { "temporary file choice", f.tabdatanzeige, nullptr, f.tabaufraeumen, "btnAuswahl1" },
            { "back from the temporary files", f.tabaufraeumen, nullptr, f.tabdatanzeige, "btnzurueck" },
            { "choice of all files", f.tabdatanzeige, nullptr, f.tabaufraeumen, "btnAuswahl3" },
            { "back from all files", f.tabaufraeumen, nullptr, f.tabdatanzeige, "btnzurueck" } };
    }

    RecordingMessageService dienst;
    BaseHooks::ScopedMessageService hook { &dienst };
    QTemporaryDir dir;
    TestSchluessel schluessel;
};

// The buttons of the window a user sees on its current page.
QList<QAbstractButton*> sichtbareKnoepfe(Tschauptwin& f)
{
    QList<QAbstractButton*> r;
    for (QAbstractButton* b : f.findChildren<QAbstractButton*>())
        if (b->isVisible())
            r << b;
    return r;
}

// Where a click at the button's middle lands: on the button itself, or why not.
QString klickZiel(QAbstractButton* b)
{
    const QPoint mitte = b->mapToGlobal(b->rect().center());
    QWidget* dort = QApplication::widgetAt(mitte);
    if (dort == b || (dort && b->isAncestorOf(dort)))
        return {};
    return QStringLiteral("%1 \"%2\": a click at its middle reaches %3")
        .arg(b->objectName(), b->text(),
            dort ? QString::fromLatin1(dort->metaObject()->className()) + u' ' + dort->objectName()
                 : QStringLiteral("no window"));
}

} // namespace kleiner_schirm
} // namespace

using namespace kleiner_schirm;

TEST_F(SupportKleinerSchirm, EveryButtonIsWholeOnScreenAndClickable)
{
    if (!xvfb_lauf::aufX()) {
        const xvfb_lauf::Ergebnis e = xvfb_lauf::aktuellenTestAufX(600000, QStringLiteral("1024x700x24"));
        if (!e.gelaufen)
            GTEST_SKIP() << e.grund.toStdString();
        EXPECT_TRUE(e.bestanden) << e.ausgabe.toStdString();
        return;
    }
    QScreen* schirm = QGuiApplication::primaryScreen();
    ASSERT_NE(schirm, nullptr);
    ASSERT_EQ(schirm->geometry().size(), QSize(1024, 700));
    const QRect frei = schirm->availableGeometry();
    auto f = fenster();
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    QTest::qWait(100); // the check of the frame once shown
    EXPECT_TRUE(frei.contains(f->frameGeometry()))
        << "frame " << f->frameGeometry().width() << "x" << f->frameGeometry().height() << "+"
        << f->frameGeometry().x() << "+" << f->frameGeometry().y();
    // Narrower and lower than the screen it can be made, never wider than it had to be.
    EXPECT_LE(f->minimumSizeHint().width(), frei.width());
    EXPECT_LE(f->minimumSizeHint().height(), frei.height());
    if (qEnvironmentVariableIsSet("MORVATH_BILDER"))
        f->grab().save(
            qEnvironmentVariable("MORVATH_BILDER") + QStringLiteral("/supportcenter-1024x700.png"));

    // The size the window was given for the screen: no page makes it larger.
    const QSize gepasst = f->size();
    for (const Seite& s : seiten(*f)) {
        SCOPED_TRACE(s.name);
        // Each page is reached the user's way: a real click on its menu entry or button.
        if (s.menue) {
            auto* eintrag = f->findChild<QPushButton*>(QString::fromLatin1(s.menue));
            ASSERT_NE(eintrag, nullptr);
            ASSERT_EQ(klickZiel(eintrag), QString());
            QTest::mouseClick(eintrag, Qt::LeftButton);
        } else if (s.knopf) {
            if (f->pages->currentWidget() != s.von)
                f->pages->setCurrentWidget(s.von);
            auto* knopf = f->findChild<QAbstractButton*>(QString::fromLatin1(s.knopf));
            ASSERT_NE(knopf, nullptr);
            ASSERT_EQ(klickZiel(knopf), QString());
            QTest::mouseClick(knopf, Qt::LeftButton);
        }
        QTest::qWait(100); // the window manager's answer to a change of size
        ASSERT_EQ(f->pages->currentWidget(), s.seite);
        EXPECT_TRUE(frei.contains(f->frameGeometry()))
            << "frame " << f->frameGeometry().width() << "x" << f->frameGeometry().height() << "+"
            << f->frameGeometry().x() << "+" << f->frameGeometry().y();
        EXPECT_LE(f->width(), gepasst.width());
        EXPECT_LE(f->height(), gepasst.height());
        if (qEnvironmentVariableIsSet("MORVATH_BILDER"))
            f->grab().save(qEnvironmentVariable("MORVATH_BILDER") + QStringLiteral("/supportcenter-")
                + QString::fromLatin1(s.name).replace(u' ', u'-') + QStringLiteral(".png"));
        QStringList fehler;
        for (QAbstractButton* b : sichtbareKnoepfe(*f)) {
            const QRect aufSchirm(b->mapToGlobal(QPoint(0, 0)), b->size());
            if (!frei.contains(aufSchirm))
                fehler << QStringLiteral("%1 \"%2\" lies at %3,%4 %5x%6, off the screen's free area")
                              .arg(b->objectName(), b->text())
                              .arg(aufSchirm.x())
                              .arg(aufSchirm.y())
                              .arg(aufSchirm.width())
                              .arg(aufSchirm.height());
            else if (const QString z = klickZiel(b); !z.isEmpty())
                fehler << z;
        }
        EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();
        EXPECT_TRUE(captions_passen::allePassen(f.get()));
    }
    // Both end buttons are there on every page; the first one ends the window when clicked.
    ASSERT_EQ(klickZiel(f->btnende), QString());
    ASSERT_EQ(klickZiel(f->btnendedk), QString());
    QTest::mouseClick(f->btnende, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !f->isVisible(); }, 5000));
}

// Fitted into a free area the window keeps the size it is built with where that fits, takes no
// more than the area less its frame where it does not, is never smaller than its pages need, and
// lies inside the area (a second monitor's too). On 1024 x 700 every caption of every page fits.
TEST_F(SupportKleinerSchirm, SizeFollowsTheFreeArea)
{
    auto f = fenster();
    const QSize gebaut = f->sizeHint();
    const int titel = f->style()->pixelMetric(QStyle::PM_TitleBarHeight);
    struct Fall
    {
        QRect frei;
    };
    const Fall faelle[] = { { QRect(0, 0, 1024, 700) }, { QRect(0, 0, 1024, 768) },
        { QRect(0, 32, 1024, 668) }, { QRect(1920, 0, 1024, 700) }, { QRect(0, 0, 1920, 1080) } };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(QStringLiteral("%1x%2+%3+%4")
                         .arg(fall.frei.width())
                         .arg(fall.frei.height())
                         .arg(fall.frei.x())
                         .arg(fall.frei.y())
                         .toStdString());
        f->PasseAufSchirm(fall.frei);
        const QSize g = f->size();
        EXPECT_LE(g.width(), fall.frei.width());
        EXPECT_LE(g.height() + titel, fall.frei.height());
        EXPECT_GE(g.width(), f->minimumSizeHint().width());
        EXPECT_GE(g.height(), f->minimumSizeHint().height());
        EXPECT_TRUE(fall.frei.contains(QRect(f->pos(), g + QSize(0, titel))));
        // Where the built size fits it is kept, not stretched to the screen.
        if (gebaut.width() <= fall.frei.width() && gebaut.height() + titel <= fall.frei.height()) {
            EXPECT_EQ(g, gebaut);
        }
    }
    // The pages fit the size a 1024 x 700 screen leaves.
    f->PasseAufSchirm(QRect(0, 0, 1024, 700));
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    for (const Seite& s : seiten(*f)) {
        SCOPED_TRACE(s.name);
        f->pages->setCurrentWidget(s.seite);
        EXPECT_TRUE(captions_passen::allePassen(f.get()));
    }
}
