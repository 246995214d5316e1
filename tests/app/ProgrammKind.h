// A child process of the test binary that runs the program's real main window and main loop on
// a display of its own (Xvfb, platform xcb; offscreen where there is no Xvfb), on folders the
// parent names, and reports through its standard output. The child is the disabled test
// EndeVonAussen.DISABLED_Kind, started again with MORVATH_ENDE_MODUS saying what it does.
#pragma once

#include "app/TwjHauptWin.h"
#include "base/BaseHooks.h"
#include "db/TSQLiteDriverListe.h"
#include "db/TSqlConnection.h"
#include "import/TAssiRec_.h"
#include "import/TLogEinlesenFkt.h"
#include "import/TLogbuchZuordnungCtrl.h"
#include "import/TLogbuchZuordnungForm.h"
#include "logbook/TToDatQSO.h"
#include "logbook/TdbProject.h"
#include "ui/TpzBitBtn.h"
#include "ui/TpzPaintPanel.h"

#include "common/KindUmgebung.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cstdio>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace ProgrammKind {

inline constexpr int kAlteQsos = 2;
inline constexpr int kNeueQsos = 100000;
inline const char* const kEigLoc = "JO31KF";

// One line to the parent, at once.
inline void sage(const QString& zeile)
{
    std::fprintf(stdout, "%s\n", zeile.toUtf8().constData());
    std::fflush(stdout);
}

inline QByteArray alterLog()
{
    return "Alter Stand <EOH>\n"
           "<CALL:6>DL2XYZ <QSO_DATE:8>20240102 <TIME_ON:4>1200 <MODE:2>CW <EOR>\n"
           "<CALL:4>G4AB <QSO_DATE:8>20240103 <TIME_ON:4>0815 <MODE:3>SSB <EOR>\n";
}

// A generated log: every record a call of its own, dates and times spread over a year.
inline QByteArray neuerLog()
{
    QByteArray a = "Neuer Stand <EOH>\n";
    a.reserve(kNeueQsos * 90);
    for (int i = 0; i < kNeueQsos; ++i) {
        const QByteArray call = "DL" + QByteArray::number(i % 10) + QByteArray::number(100000 + i).right(5);
        const QByteArray datum
            = "2023" + QByteArray::number(101 + (i % 12) * 100 + i % 28).rightJustified(4, '0');
        const QByteArray zeit = QByteArray::number(1000 + i % 1300).rightJustified(4, '0');
        a += "<CALL:" + QByteArray::number(call.size()) + ">" + call + " <QSO_DATE:8>" + datum
            + " <TIME_ON:4>" + zeit + " <MODE:2>CW <BAND:3>20M <EOR>\n";
    }
    return a;
}

// Reads a logbook file through "anderes Log öffnen" of the map's box, as the user would; the
// finder names its program (empty: the file's kind decides).
inline void waehleLog(TwjHauptWin& w, const QString& pfad, const QString& programm = QStringLiteral("ADIF"))
{
    BaseHooks::ScopedSeam<&TLogEinlesenFkt::dateiWahl> wahl([pfad, programm](TAssiRec_& a, bool) {
        a.ImportDatei = pfad;
        a.ImportFilterName = programm;
        return true;
    });
    BaseHooks::ScopedSeam<&TLogbuchZuordnungCtrl::ModalErsatz> zuordnung([](TLogbuchZuordnungForm& f) {
        QTest::mouseClick(f.btnUmschaltung, Qt::LeftButton);
        QTest::mouseClick(f.btnImport1, Qt::LeftButton);
        if (f.result() == 0)
            QTest::mouseClick(f.btnaktivb, Qt::LeftButton);
        return f.result();
    });
    auto* knopf = w.pFormUG->findChild<QToolButton*>(QStringLiteral("btnAnderesLog"));
    ASSERT_NE(knopf, nullptr);
    QTest::mouseClick(knopf, Qt::LeftButton);
}

// The records of the map's logbook as its table holds them.
inline int qsosIm(TdbProject* p)
{
    const TLLogbuch LL = p->getLL_();
    const auto c = ToSQLiteDriverListe().InitConnection(eTreiberTabUserLogbuch, TToDatQSO::LogDateiName(LL));
    if (!c)
        return -1;
    QString tabelle = TToDatQSO::LogTabellenName(LL);
    tabelle.replace(u'"', QStringLiteral("\"\""));
    sqlite3_stmt* st = c->prepare(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(tabelle), nullptr);
    if (!st || sqlite3_step(st) != SQLITE_ROW)
        return -1;
    const int n = sqlite3_column_int(st, 0);
    sqlite3_reset(st);
    return n;
}

// Reads a logbook file (an ADIF file) through the assignment window that the button opens, as
// the user would: the statistics view's "anderes Log öffnen".
inline void waehleLogMit(QAbstractButton* knopf, const QString& pfad)
{
    ASSERT_NE(knopf, nullptr);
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
    QTest::mouseClick(knopf, Qt::LeftButton);
}

} // namespace ProgrammKind

// The parent: a display, the folders, and the child's lines.
class ProgrammKindTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(wurzel.isValid());
        QDir(wurzel.path()).mkpath(QStringLiteral("daten"));
        QDir(wurzel.path()).mkpath(QStringLiteral("config"));
        // A display of its own: the child runs the real window on xcb.
        xvfb.start(QStringLiteral("Xvfb"),
            { QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                QStringLiteral("tcp") });
        if (xvfb.waitForStarted(5000) && xvfb.waitForReadyRead(10000))
            anzeige = QStringLiteral(":") + QString::fromLatin1(xvfb.readLine().trimmed());
    }
    void TearDown() override
    {
        if (xvfb.state() != QProcess::NotRunning) {
            xvfb.terminate();
            xvfb.waitForFinished(5000);
        }
    }

    void starte(QProcess& kind, const QString& modus, const QProcessEnvironment& mehr = {})
    {
        QProcessEnvironment env = kind_umgebung::ohneTeilung();
        env.insert(QStringLiteral("MORVATH_ENDE_MODUS"), modus);
        env.insert(QStringLiteral("MORVATH_ENDE_DATEN"), wurzel.path() + QStringLiteral("/daten"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), wurzel.path() + QStringLiteral("/config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), wurzel.path() + QStringLiteral("/share"));
        if (!anzeige.isEmpty()) {
            env.insert(QStringLiteral("DISPLAY"), anzeige);
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
            // Without GL: the software GL driver xcb would load leaks inside itself and is unloaded
            // before the leak check, so its report names no module a suppression could match.
            env.insert(QStringLiteral("QT_XCB_GL_INTEGRATION"), QStringLiteral("none"));
        } else {
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        }
        for (const QString& k : mehr.keys())
            env.insert(k, mehr.value(k));
        kind.setProcessEnvironment(env);
        kind.setProcessChannelMode(QProcess::SeparateChannels);
        kind.start(QCoreApplication::applicationFilePath(),
            { QStringLiteral("--gtest_filter=EndeVonAussen.DISABLED_Kind"),
                QStringLiteral("--gtest_also_run_disabled_tests") });
        ASSERT_TRUE(kind.waitForStarted(10000));
    }

    // Reads the child's lines until one starts with what; the lines read are kept.
    bool warteAuf(QProcess& kind, const QString& was, QStringList& zeilen, int ms = 180000)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            while (kind.canReadLine()) {
                const QString z = QString::fromUtf8(kind.readLine()).trimmed();
                zeilen << z;
                if (z.startsWith(was))
                    return true;
            }
            if (kind.state() == QProcess::NotRunning)
                return false;
            kind.waitForReadyRead(200);
        }
        return false;
    }

    // The next start: what it reports of consent, locator and logbook.
    QStringList naechsterStart()
    {
        QProcess kind;
        starte(kind, QStringLiteral("pruefen"));
        QStringList zeilen;
        EXPECT_TRUE(warteAuf(kind, QStringLiteral("QSOS"), zeilen))
            << zeilen.join(u'\n').toStdString() << kind.readAllStandardError().toStdString();
        EXPECT_TRUE(kind.waitForFinished(60000));
        return zeilen;
    }

    QTemporaryDir wurzel;
    QProcess xvfb;
    QString anzeige;
};
