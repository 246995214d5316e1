// The settings file in two odd states, with the whole program: another program holds its lock
// while the map window's lists save their columns (one short wait, and a notice naming only the
// lists whose settings changed), and the file is a named pipe at the start (the start goes on with
// the defaults and says why, once).
#include "ProgrammLaufTest.h"
#include "app/TKartenfensterAnbindung.h"
#include "app/container/Tmv4containerform2.h"
#include "base/BaseHooks.h"
#include "base/EinstellungsHinweis.h"
#include "common/KeineDateien.h"
#include "platform/DateiPruefung.h"
#include "platform/RegistryIni.h"
#include "platform/RegistryStore.h"

#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class Einstellungsdatei : public ProgrammLaufTest
{
protected:
    // The lower layers' notices reach the message service, as in the program.
    BaseHooks::ScopedMessageService meldungen { &ToMessages::instance() };
    // The program's own reporter, as main() installs it.
    EinstellungsHinweis::ScopedDateiFehlerMelder melder { {} };
    QTemporaryDir konfig;
    QByteArray altKonfig = qgetenv("XDG_CONFIG_HOME");
    std::chrono::milliseconds altFrist = RegistryStore::sperrFrist();

    void SetUp() override
    {
        ProgrammLaufTest::SetUp();
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(konfig.path()));
        RegistryStore::vergissGemeldeteSchaeden();
        EinstellungsHinweis::installiere();
    }
    void TearDown() override
    {
        RegistryStore::sperrFrist() = altFrist;
        qputenv("XDG_CONFIG_HOME", altKonfig);
        RegistryStore::vergissGemeldeteSchaeden();
        ProgrammLaufTest::TearDown();
    }
    static void zeigeUndWarte(TwjHauptWin& w, THauptwinDienste& dienste)
    {
        w.show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return dienste.LabelProjekt() != nullptr; }, 20000));
        QTest::qWait(300);
    }
    static QString alle(const std::vector<ToMessages::Anzeige>& anzeigen)
    {
        QString s;
        for (const auto& a : anzeigen)
            s += a.ueberschrift + QStringLiteral(": ") + a.text + u'\n';
        return s;
    }
    static QByteArray lies(const QString& pfad)
    {
        QFile f(pfad);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
    }
};

} // namespace

TEST_F(Einstellungsdatei, AHeldLockCostsOneWaitAndTheNoticeNamesOnlyTheListsThatChanged)
{
    const QString datei = RegistryStore::fileOf(RegistryStore::CurrentUser);
    auto& anzeigen = ToMessages::instance().testAnzeigen;
    // A first run stores the lists' columns as the program has them.
    lauf([&](TwjHauptWin& w, THauptwinDienste& dienste) { zeigeUndWarte(w, dienste); });
    ASSERT_TRUE(lies(datei).contains("Liste22="));

    RegistryStore::sperrFrist() = std::chrono::milliseconds(100);
    lauf([&](TwjHauptWin& w, THauptwinDienste& dienste) {
        zeigeUndWarte(w, dienste);
        Tmv4containerform* form = dienste.Kartenfenster();
        ASSERT_NE(form, nullptr);
        Tmv4containerform2* f2 = form2(*form);
        ASSERT_NE(f2, nullptr);
        anzeigen.clear();
        const qint64 wartezeiten = RegistryStore::vergeblicheWartezeiten();
        QLockFile gehalten(datei + QStringLiteral(".lock"));
        ASSERT_TRUE(gehalten.tryLock(0));

        // Nothing changed: nothing is written, so the held lock costs nothing and nothing is said.
        f2->DoFormCloseOderHide2();
        EXPECT_TRUE(anzeigen.empty()) << alle(anzeigen).toStdString();
        EXPECT_EQ(RegistryStore::vergeblicheWartezeiten(), wartezeiten);

        // Another program stored other columns for the lighthouse list: only that list's own
        // columns differ from the file now.
        RegistryIni::Werte werte;
        QStringList schaeden;
        RegistryIni::Lies(lies(datei), werte, schaeden);
        werte.insert(QStringLiteral("Software/Zorbin/Morvath/6/Liste22"), QStringLiteral("1-0-0-77-:-"));
        {
            QFile f(datei);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(RegistryIni::Schreibe(werte));
        }
        const QByteArray vorher = lies(datei);
        f2->DoFormCloseOderHide2();
        EXPECT_EQ(RegistryStore::vergeblicheWartezeiten(), wartezeiten + 1);
        ASSERT_EQ(anzeigen.size(), 1u) << alle(anzeigen).toStdString();
        EXPECT_EQ(anzeigen[0].text,
            QStringLiteral("Die Einstellung \"Spalten und Sortierung der Liste Leuchttürme\" wurde nicht "
                           "gespeichert: die Einstellungsdatei %1 wird von einem anderen Programm gerade "
                           "geschrieben. Die Datei bleibt unverändert.")
                .arg(datei));
        EXPECT_EQ(lies(datei), vorher);
        anzeigen.clear();
        gehalten.unlock();
    });
    // The close with the lock free again stores the list and says nothing more.
    EXPECT_TRUE(anzeigen.empty()) << alle(anzeigen).toStdString();
    EXPECT_FALSE(lies(datei).contains("Liste22=1-0-0-77-"));
}

TEST_F(Einstellungsdatei, ASettingsFileThatIsAPipeDoesNotHoldTheStart)
{
    const QString datei = RegistryStore::fileOf(RegistryStore::CurrentUser);
    QDir().mkpath(QFileInfo(datei).path());
    const PipeWaechter waechter(konfig.path());
    const KeineDatei pipe = macheKeineDateien(konfig.path(), QStringLiteral("registry.ini"))[0];
    ASSERT_TRUE(QFile::rename(pipe.pfad, datei));
    auto& anzeigen = ToMessages::instance().testAnzeigen;
    anzeigen.clear();
    lauf([&](TwjHauptWin& w, THauptwinDienste& dienste) {
        zeigeUndWarte(w, dienste);
        EXPECT_NE(dienste.Kartenfenster(), nullptr);
    });
    // One notice, and the pipe is still the pipe: nothing was put in its place.
    size_t gesagt = 0;
    for (const auto& a : anzeigen)
        if (a.text.startsWith(
                QStringLiteral("Die Einstellungsdatei %1 ist keine Datei, sondern eine benannte Pipe, "
                               "und wurde nicht gelesen. Es gelten die Vorgaben.")
                    .arg(datei)))
            ++gesagt;
    EXPECT_EQ(gesagt, 1u) << alle(anzeigen).toStdString();
    EXPECT_EQ(DateiPruefung::ArtVon(datei), DateiPruefung::Art::Pipe);
}
