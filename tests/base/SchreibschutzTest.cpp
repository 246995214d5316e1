// The read-only run on a data folder that cannot be written: the folder check, one refusal per
// user action however many writes it tries, database write errors shown as that refusal, and a
// quiet program end.
#include "base/BaseHooks.h"
#include "base/RecordingHooks.h"
#include "base/TSchreibschutz.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class Schreibschutz : public ::testing::Test
{
protected:
    RecordingMessageService meldungen;
    BaseHooks::ScopedMessageService meldungenHook { &meldungen };
    ~Schreibschutz() override { TSchreibschutz::Setze(false); }
};

} // namespace

TEST_F(Schreibschutz, AFolderIsWritableWhenItExistsAndTakesAFile)
{
    QTemporaryDir d;
    EXPECT_TRUE(TSchreibschutz::OrdnerBeschreibbar(d.path()));
    EXPECT_TRUE(TSchreibschutz::OrdnerBeschreibbar(d.path() + u'/'));
    // The probe file is gone again.
    EXPECT_TRUE(QDir(d.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_FALSE(TSchreibschutz::OrdnerBeschreibbar(d.path() + QStringLiteral("/fehlt")));
    EXPECT_FALSE(TSchreibschutz::OrdnerBeschreibbar(QString()));
}

TEST_F(Schreibschutz, TheCheckDecidesAndTheTextsNameTheFolder)
{
    QString gefragt;
    BaseHooks::ScopedSeam<&TSchreibschutz::Pruefung> nichtBeschreibbar([&](const QString& o) {
        gefragt = o;
        return false;
    });
    EXPECT_TRUE(TSchreibschutz::Pruefe(QStringLiteral("/daten/mv")));
    EXPECT_EQ(gefragt, QStringLiteral("/daten/mv"));
    EXPECT_TRUE(TSchreibschutz::Aktiv());
    EXPECT_EQ(TSchreibschutz::Ordner(), QStringLiteral("/daten/mv/"));
    EXPECT_TRUE(TSchreibschutz::StartText().contains(QStringLiteral("/daten/mv/")));
    EXPECT_TRUE(TSchreibschutz::VerweigertText().contains(QStringLiteral("/daten/mv/")));
    // Checking itself shows nothing: the program says it once, where it starts.
    EXPECT_TRUE(meldungen.shown.empty());

    BaseHooks::ScopedSeam<&TSchreibschutz::Pruefung> beschreibbar([](const QString&) { return true; });
    EXPECT_FALSE(TSchreibschutz::Pruefe(QStringLiteral("/daten/mv")));
    EXPECT_FALSE(TSchreibschutz::Verweigert());
    EXPECT_TRUE(meldungen.shown.empty());
}

TEST_F(Schreibschutz, OneRefusalPerUserActionAndNoneAtTheEnd)
{
    const QString nurLesen = QStringLiteral("userdaten.db: attempt to write a readonly database");
    // Writable: nothing is refused and a database error stays the caller's to show.
    EXPECT_FALSE(TSchreibschutz::Verweigert());
    EXPECT_FALSE(TSchreibschutz::ErsetztSchreibfehler(nurLesen));

    TSchreibschutz::Setze(true, QStringLiteral("/daten"));
    // What the start itself tries is covered by the notice at start.
    EXPECT_TRUE(TSchreibschutz::Verweigert());
    EXPECT_TRUE(TSchreibschutz::ErsetztSchreibfehler(nurLesen));
    EXPECT_TRUE(meldungen.shown.empty());

    struct Case
    {
        const char* name;
        int versuche; // refused writes within one action
    };
    const Case faelle[] = { { "ein Versuch", 1 }, { "viele Anweisungen", 5 } };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.name);
        meldungen.shown.clear();
        TSchreibschutz::NeueAktion();
        for (int i = 0; i < c.versuche; ++i)
            EXPECT_TRUE(
                i % 2 ? TSchreibschutz::ErsetztSchreibfehler(nurLesen) : TSchreibschutz::Verweigert());
        ASSERT_EQ(meldungen.shown.size(), 1u);
        EXPECT_EQ(meldungen.shown[0].text, TSchreibschutz::VerweigertText());
    }
    // Another database error is not a refusal.
    EXPECT_FALSE(TSchreibschutz::ErsetztSchreibfehler(QStringLiteral("userdaten.db: disk I/O error")));

    // At the end nothing is shown any more, but the writes are still refused.
    meldungen.shown.clear();
    TSchreibschutz::setProgrammEnde(true);
    TSchreibschutz::NeueAktion();
    EXPECT_TRUE(TSchreibschutz::Verweigert());
    EXPECT_TRUE(TSchreibschutz::ErsetztSchreibfehler(nurLesen));
    EXPECT_TRUE(meldungen.shown.empty());
}
