// The program ended from outside: a child process runs the real main window on a display of its
// own (Xvfb, platform xcb) and its main loop, gets SIGTERM, and the next start of the program on
// the same folders finds what the run had: the consent, the settings, a whole logbook. The child
// is this test binary, started again on the disabled test below (ProgrammKind.h).
#include "ProgrammKind.h"
#include "app/THauptwinDienste.h"
#include "app/TStartWinCtrl.h"
#include "app/TwjHauptWin.h"
#include "base/BaseHooks.h"
#include "base/ToSetups.h"
#include "db/TSQLiteDriverListe.h"
#include "db/TSqlConnection.h"
#include "import/TLogEinlesenFkt.h"
#include "import/TLogbuchSchreiber.h"
#include "logbook/TToDatQSO.h"
#include "logbook/TdbProject.h"
#include "platform/TEndeSignale.h"
#include "stats/tools/TDatenschutzCtrl.h"
#include "stats/tools/TDatenschutzForm.h"
#include "ui/ToMessages.h"
#include "ui/TpzBitBtn.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <gtest/gtest.h>
#include <optional>
#include <sys/resource.h>

namespace {

using namespace ProgrammKind;
using EndeVonAussenTest = ProgrammKindTest;

// --- the child ---------------------------------------------------------------------------------

// What the message service showed since the last call, one line each: "<wann> <art>: <text>".
void meldeAnzeigen(const QString& wann)
{
    for (const ToMessages::Anzeige& a : ToMessages::instance().testAnzeigen) {
        QString text = a.ueberschrift.isEmpty() ? a.text : a.ueberschrift + QStringLiteral(" / ") + a.text;
        text.replace(u'\n', u' ');
        sage(wann + u' ' + a.art + QStringLiteral(": ") + text);
    }
    ToMessages::instance().testAnzeigen.clear();
}

// Runs as main() does, on the folders the parent names. "lauf": consent given in the privacy
// dialog, a setting changed in memory, then the main loop until a signal ends it. "import": the
// same, with an old logbook read first and a large one being read when the signal comes.
// "pruefen": a start that reports what it finds, and a normal close. "voll": the large log read
// on a full disk, then the normal close, with every message reported.
TEST(EndeVonAussen, DISABLED_Kind)
{
    const QString modus = qEnvironmentVariable("MORVATH_ENDE_MODUS");
    const QString daten = qEnvironmentVariable("MORVATH_ENDE_DATEN");
    ASSERT_FALSE(daten.isEmpty());
    // The lower layers speak through the message service, as in the program; nothing blocks.
    ToMessages::instance().install();
    ToMessages::instance().setTestModus(true);
    ToSetups.getExtern()->Programme().setMorvathPfadDaten(daten + u'/');

    TEndeSignale signale;
    ASSERT_TRUE(signale.installiere());
    THauptwinDienste dienste;
    TwjHauptWin w(dienste);
    ASSERT_TRUE(w.FormCreate());

    if (modus == QLatin1String("pruefen")) {
        sage(QStringLiteral("ZUSTIMMUNG %1").arg(ToSetups.getWeitere()->DatenschutzNr()));
        sage(QStringLiteral("LOC %1").arg(ToSetups.GetEigLoc()));
        // What was read is reported; the question itself must not hold this start up.
        BaseHooks::ScopedSeam<&THauptwinDienste::DatenschutzFrage> frage([] { return true; });
        w.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return dienste.LabelProjekt() != nullptr; }, 60000));
        sage(QStringLiteral("QSOS %1").arg(qsosIm(dienste.LabelProjekt())));
        w.close();
        delete GlobStartWinCtrl;
        GlobStartWinCtrl = nullptr;
        return;
    }

    // The consent is given in the real dialog, as the user would.
    BaseHooks::ScopedSeam<&TDatenschutzCtrl::testBeimZeigen> zustimmen([](TDatenschutzForm& f) {
        f.cZustimmung->setChecked(true);
        QTest::mouseClick(f.btnOK, Qt::LeftButton);
    });
    w.verbindeEndeSignale(signale);
    w.show();
    ASSERT_TRUE(QTest::qWaitFor(
        [] { return ToSetups.getWeitere()->DatenschutzNr() == TDatenschutzCtrl::ZustimmungNr; }, 60000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return dienste.LabelProjekt() != nullptr; }, 60000));
    // A setting of this run that only the close writes.
    ToSetupEigDaten eig = *ToSetups.getEigDaten();
    eig.setEigLoc(QString::fromLatin1(kEigLoc));
    ToSetups.setEigDaten(eig);

    const QString alt = daten + QStringLiteral("/alt.adi");
    const QString neu = daten + QStringLiteral("/neu.adi");
    if (modus == QLatin1String("import") || modus == QLatin1String("voll")) {
        for (const auto& [pfad, inhalt] : { std::pair { alt, alterLog() }, std::pair { neu, neuerLog() } }) {
            QFile f(pfad);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(inhalt);
        }
        waehleLog(w, alt);
        ASSERT_EQ(qsosIm(dienste.LabelProjekt()), kAlteQsos);
    }
    if (modus == QLatin1String("voll")) {
        // A full disk: no file of this process grows past a little more than the logbook has.
        // The size limit makes a write fail with EFBIG, as a full disk makes it fail with ENOSPC.
        const TLLogbuch LL = dienste.LabelProjekt()->getLL_();
        const auto c
            = ToSQLiteDriverListe().InitConnection(eTreiberTabUserLogbuch, TToDatQSO::LogDateiName(LL));
        ASSERT_TRUE(c);
        const qint64 groesse = QFileInfo(c->database()).size();
        ASSERT_GT(groesse, 0);
        ::signal(SIGXFSZ, SIG_IGN);
        struct rlimit grenze
        {
        };
        ::getrlimit(RLIMIT_FSIZE, &grenze);
        grenze.rlim_cur = rlim_t(groesse + 16384);
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &grenze), 0);
        ToMessages::instance().testAnzeigen.clear();
        waehleLog(w, neu);
        meldeAnzeigen(QStringLiteral("IMPORT"));
        sage(QStringLiteral("QSOS %1").arg(qsosIm(dienste.LabelProjekt())));
        w.close();
        meldeAnzeigen(QStringLiteral("SCHLUSS"));
        sage(QStringLiteral("ENDE"));
        delete GlobStartWinCtrl;
        GlobStartWinCtrl = nullptr;
        return;
    }
    // Reports the import's steps through the main loop below.
    std::optional<BaseHooks::ScopedSeam<&TLogbuchSchreiber::schrittHook>> schritt;
    if (modus == QLatin1String("import")) {
        // The parent sends its signal at the step it chose; the import goes on meanwhile.
        schritt.emplace([](TLogbuchSchreiber::Schritt s) { sage(QStringLiteral("SCHRITT %1").arg(int(s))); });
        QTimer::singleShot(0, &w, [&w, neu] { waehleLog(w, neu); });
    } else {
        QTimer::singleShot(0, &w, [] { sage(QStringLiteral("BEREIT")); });
    }
    const int rc = QApplication::exec();
    sage(QStringLiteral("ENDE %1 %2").arg(rc).arg(TEndeSignale::signal()));
    delete GlobStartWinCtrl;
    GlobStartWinCtrl = nullptr;
}

TEST_F(EndeVonAussenTest, SigtermClosesAsTheMenuDoesAndTheNextStartKeepsConsentAndSettings)
{
    if (anzeige.isEmpty())
        std::fprintf(stderr, "Xvfb not available: the child runs on the offscreen platform\n");
    QProcess kind;
    starte(kind, QStringLiteral("lauf"));
    QStringList zeilen;
    ASSERT_TRUE(warteAuf(kind, QStringLiteral("BEREIT"), zeilen))
        << zeilen.join(u'\n').toStdString() << kind.readAllStandardError().toStdString();
    ::kill(pid_t(kind.processId()), SIGTERM);
    ASSERT_TRUE(warteAuf(kind, QStringLiteral("ENDE"), zeilen, 60000))
        << kind.readAllStandardError().toStdString();
    EXPECT_EQ(zeilen.last(), QStringLiteral("ENDE 0 %1").arg(SIGTERM));
    ASSERT_TRUE(kind.waitForFinished(60000));
    EXPECT_EQ(kind.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(kind.exitCode(), 0) << kind.readAllStandardError().toStdString();

    const QStringList danach = naechsterStart();
    EXPECT_TRUE(danach.contains(QStringLiteral("ZUSTIMMUNG %1").arg(TDatenschutzCtrl::ZustimmungNr)))
        << danach.join(u'\n').toStdString();
    EXPECT_TRUE(danach.contains(QStringLiteral("LOC %1").arg(QLatin1String(kEigLoc))))
        << danach.join(u'\n').toStdString();
}

TEST_F(EndeVonAussenTest, TheConsentIsKeptFromTheDialogOnEvenWithoutAClose)
{
    QProcess kind;
    starte(kind, QStringLiteral("lauf"));
    QStringList zeilen;
    ASSERT_TRUE(warteAuf(kind, QStringLiteral("BEREIT"), zeilen))
        << zeilen.join(u'\n').toStdString() << kind.readAllStandardError().toStdString();
    // Killed outright: only what was written when the dialog was confirmed is there.
    kind.kill();
    ASSERT_TRUE(kind.waitForFinished(60000));
    const QStringList danach = naechsterStart();
    EXPECT_TRUE(danach.contains(QStringLiteral("ZUSTIMMUNG %1").arg(TDatenschutzCtrl::ZustimmungNr)))
        << danach.join(u'\n').toStdString();
}

TEST_F(EndeVonAussenTest, SigtermDuringAnImportLeavesTheWholeOldOrTheWholeNewLogbook)
{
    struct Case
    {
        const char* name;
        int schritt; // the writer's step at which the signal is sent
        int erwartet; // records of the logbook at the next start
    };
    // While the records are being added, the import stops as its cancel would and rolls back;
    // once the table is committed, the close waits for the import to finish.
    const Case faelle[] = {
        { "beim ersten Satz", TLogbuchSchreiber::eErsterSatz, kAlteQsos },
        { "nach dem Speichern der Tabelle", TLogbuchSchreiber::eTabelleGespeichert, kNeueQsos },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.name);
        QDir(wurzel.path() + QStringLiteral("/daten")).removeRecursively();
        QDir(wurzel.path()).mkpath(QStringLiteral("daten"));
        QProcess kind;
        starte(kind, QStringLiteral("import"));
        QStringList zeilen;
        ASSERT_TRUE(warteAuf(kind, QStringLiteral("SCHRITT %1").arg(c.schritt), zeilen))
            << zeilen.join(u'\n').toStdString() << kind.readAllStandardError().toStdString();
        ::kill(pid_t(kind.processId()), SIGTERM);
        ASSERT_TRUE(warteAuf(kind, QStringLiteral("ENDE"), zeilen))
            << kind.readAllStandardError().toStdString();
        ASSERT_TRUE(kind.waitForFinished(60000));
        EXPECT_EQ(kind.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(kind.exitCode(), 0) << zeilen.join(u'\n').toStdString();
        const QStringList danach = naechsterStart();
        EXPECT_TRUE(danach.contains(QStringLiteral("QSOS %1").arg(c.erwartet)))
            << danach.join(u'\n').toStdString();
    }
}

} // namespace
