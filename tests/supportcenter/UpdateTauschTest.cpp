// The program swap: only verified files go in, every failure keeps the old program and the staged
// file, a crash at any step leaves a whole program that the next run completes, and ".alt" puts
// the old program back byte for byte.
#include "SupportTestHilfe.h"
#include "supportcenter/TUpdateTausch.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

const QByteArray kAlt = QByteArray("ALT-PROGRAMM\x7f", 13).repeated(300);
const QByteArray kNeu = QByteArray("NEU-PROGRAMM\x01", 13).repeated(500);

class UpdateTauschTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        prog = dir.path() + QStringLiteral("/prog/");
        datenUpdate = dir.path() + QStringLiteral("/daten/Update/");
        progUpdate = prog + QStringLiteral("Update/");
        QDir().mkpath(datenUpdate);
        QDir().mkpath(progUpdate);
        SchreibeDatei(prog + QStringLiteral("morvath"), kAlt);
        QFile::setPermissions(
            prog + QStringLiteral("morvath"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    TUpdateTausch tausch() const
    {
        return TUpdateTausch(prog, { datenUpdate, progUpdate }, schluessel.Oeffentlich());
    }
    QStringList tmpReste() const
    {
        return QDir(prog).entryList({ QStringLiteral("*.tmp") }, QDir::Files | QDir::Hidden);
    }

    QTemporaryDir dir;
    TestSchluessel schluessel;
    QString prog, datenUpdate, progUpdate;
};

} // namespace

TEST_F(UpdateTauschTest, VerifiedFileGoesInExecutableAndOldIsKept)
{
    StageSigniert(schluessel, progUpdate + QStringLiteral("morvath.neu"), kNeu);
    const TUpdateTausch t = tausch();
    // Both update folders are searched; the data folder's first.
    const QString staged = t.SucheStaged(QStringLiteral("morvath"));
    EXPECT_EQ(staged, progUpdate + QStringLiteral("morvath.neu"));
    const TUpdateTausch::Ergebnis e = t.Tausche(QStringLiteral("morvath"), staged);
    ASSERT_TRUE(e.ok) << e.meldung.toStdString();
    EXPECT_EQ(LiesDatei(prog + QStringLiteral("morvath")), kNeu);
    EXPECT_EQ(LiesDatei(prog + QStringLiteral("morvath.alt")), kAlt);
    EXPECT_TRUE(QFileInfo(prog + QStringLiteral("morvath")).isExecutable());
    EXPECT_FALSE(QFileInfo::exists(staged));
    EXPECT_FALSE(QFileInfo::exists(staged + QStringLiteral(".sig")));
    EXPECT_TRUE(tmpReste().isEmpty());

    StageSigniert(schluessel, datenUpdate + QStringLiteral("morvath.neu"), "dritte");
    EXPECT_EQ(t.SucheStaged(QStringLiteral("morvath")), datenUpdate + QStringLiteral("morvath.neu"));
}

TEST_F(UpdateTauschTest, UnsignedOrAlteredFilesReplaceNothing)
{
    struct Fall
    {
        const char* name;
        bool mitSignatur;
        QByteArray verfaelschung; // appended after signing
        bool fremderSchluessel;
    } faelle[] = {
        { "ohne Signatur", false, {}, false },
        { "verändert", true, "x", false },
        { "anderer Schlüssel", true, {}, true },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString staged = datenUpdate + QStringLiteral("morvath.neu");
        QFile::remove(staged + QStringLiteral(".sig"));
        if (f.mitSignatur) {
            TestSchluessel fremd;
            StageSigniert(f.fremderSchluessel ? fremd : schluessel, staged, kNeu);
        }
        SchreibeDatei(staged, kNeu + f.verfaelschung);
        const TUpdateTausch::Ergebnis e = tausch().Tausche(QStringLiteral("morvath"), staged);
        EXPECT_FALSE(e.ok);
        EXPECT_TRUE(e.meldung.contains(QStringLiteral("morvath.neu"))) << e.meldung.toStdString();
        EXPECT_EQ(LiesDatei(prog + QStringLiteral("morvath")), kAlt);
        EXPECT_FALSE(QFileInfo::exists(prog + QStringLiteral("morvath.alt")));
        EXPECT_TRUE(QFileInfo::exists(staged));
    }
}

TEST_F(UpdateTauschTest, FailureOrCrashAtEveryStepLeavesAWholeProgramAndTheNextRunFinishes)
{
    using S = TUpdateTausch::Schritt;
    const S schritte[] = { S::AltKopieren, S::AltSync, S::AltUmbenennen, S::NeuSchreiben, S::NeuSync,
        S::NeuUmbenennen, S::OrdnerSync, S::SignaturLoeschen, S::StagedLoeschen };
    for (const TUpdateTausch::Stoerung art :
        { TUpdateTausch::Stoerung::Fehler, TUpdateTausch::Stoerung::Absturz }) {
        for (const S s : schritte) {
            SCOPED_TRACE(testing::Message() << "Schritt " << int(s) << " Art " << int(art));
            SchreibeDatei(prog + QStringLiteral("morvath"), kAlt);
            QFile::remove(prog + QStringLiteral("morvath.alt"));
            const QString staged = datenUpdate + QStringLiteral("morvath.neu");
            StageSigniert(schluessel, staged, kNeu);

            TUpdateTausch t = tausch();
            t.stoerung = [&](S jetzt) { return jetzt == s ? art : TUpdateTausch::Stoerung::Keine; };
            const TUpdateTausch::Ergebnis e = t.Tausche(QStringLiteral("morvath"), staged);
            const QByteArray danach = LiesDatei(prog + QStringLiteral("morvath"));
            // A whole old or a whole new program, never a mixture or nothing.
            EXPECT_TRUE(danach == kAlt || danach == kNeu);
            const bool nachEinsetzen
                = s == S::OrdnerSync || s == S::SignaturLoeschen || s == S::StagedLoeschen;
            // Never a signature without its staged file.
            EXPECT_FALSE(QFileInfo::exists(staged + QStringLiteral(".sig")) && !QFileInfo::exists(staged));
            if (art == TUpdateTausch::Stoerung::Fehler && !nachEinsetzen) {
                EXPECT_FALSE(e.ok);
                EXPECT_FALSE(e.meldung.isEmpty());
                EXPECT_EQ(danach, kAlt);
                EXPECT_TRUE(QFileInfo::exists(staged));
                EXPECT_TRUE(tmpReste().isEmpty()) << tmpReste().join(u' ').toStdString();
            }
            if (art == TUpdateTausch::Stoerung::Fehler && s == S::OrdnerSync) {
                EXPECT_FALSE(e.ok); // said so, even though the new program is in place
            }

            // The next start: remove the remains, and swap again while the staged file is there.
            TUpdateTausch naechster = tausch();
            naechster.Aufraeumen(QStringLiteral("morvath"));
            EXPECT_TRUE(tmpReste().isEmpty());
            const QString nochDa = naechster.SucheStaged(QStringLiteral("morvath"));
            if (!nochDa.isEmpty()) {
                // Past the rename the retry finds the update in place and says it is done.
                const TUpdateTausch::Ergebnis wieder = naechster.Tausche(QStringLiteral("morvath"), nochDa);
                ASSERT_TRUE(wieder.ok) << wieder.meldung.toStdString();
                EXPECT_TRUE(wieder.meldung.isEmpty()) << wieder.meldung.toStdString();
            }
            EXPECT_FALSE(QFileInfo::exists(staged));
            EXPECT_FALSE(QFileInfo::exists(staged + QStringLiteral(".sig")));
            EXPECT_EQ(LiesDatei(prog + QStringLiteral("morvath")), kNeu);
            // The retry after a crash behind the rename must not copy the new program over the
            // backup: "Vorherige Programmversion wiederherstellen" has to bring the old one back.
            EXPECT_EQ(LiesDatei(prog + QStringLiteral("morvath.alt")), kAlt);
            EXPECT_TRUE(naechster.SucheStaged(QStringLiteral("morvath")).isEmpty());
            EXPECT_TRUE(naechster.StelleWiederHer(QStringLiteral("morvath")).ok);
            EXPECT_EQ(LiesDatei(prog + QStringLiteral("morvath")), kAlt);
        }
    }
}

// What a stop between removing the staged file and its signature left in an earlier version:
// the signature alone goes at the next start; a signature beside its staged file stays.
TEST_F(UpdateTauschTest, AnOrphanSignatureIsRemovedAtTheNextStart)
{
    StageSigniert(schluessel, progUpdate + QStringLiteral("morvath.neu"), kNeu);
    StageSigniert(schluessel, datenUpdate + QStringLiteral("morvath.neu"), kNeu);
    QFile::remove(datenUpdate + QStringLiteral("morvath.neu"));
    tausch().Aufraeumen(QStringLiteral("morvath"));
    EXPECT_FALSE(QFileInfo::exists(datenUpdate + QStringLiteral("morvath.neu.sig")));
    EXPECT_TRUE(QFileInfo::exists(progUpdate + QStringLiteral("morvath.neu")));
    EXPECT_TRUE(QFileInfo::exists(progUpdate + QStringLiteral("morvath.neu.sig")));
}

TEST_F(UpdateTauschTest, AltRestoresByteIdenticalAndSecondSwapReplacesOldBackup)
{
    StageSigniert(schluessel, datenUpdate + QStringLiteral("morvath.neu"), kNeu);
    const TUpdateTausch t = tausch();
    ASSERT_TRUE(t.Tausche(QStringLiteral("morvath"), t.SucheStaged(QStringLiteral("morvath"))).ok);
    const TUpdateTausch::Ergebnis r = t.StelleWiederHer(QStringLiteral("morvath"));
    ASSERT_TRUE(r.ok) << r.meldung.toStdString();
    EXPECT_EQ(LiesDatei(prog + QStringLiteral("morvath")), kAlt);
    EXPECT_TRUE(QFileInfo(prog + QStringLiteral("morvath")).isExecutable());
    EXPECT_TRUE(tmpReste().isEmpty());

    // A second swap writes a fresh backup of what is installed now.
    StageSigniert(schluessel, datenUpdate + QStringLiteral("morvath.neu"), "v3");
    ASSERT_TRUE(t.Tausche(QStringLiteral("morvath"), t.SucheStaged(QStringLiteral("morvath"))).ok);
    EXPECT_EQ(LiesDatei(prog + QStringLiteral("morvath.alt")), kAlt);
    EXPECT_EQ(LiesDatei(prog + QStringLiteral("morvath")), QByteArray("v3"));

    QFile::remove(prog + QStringLiteral("morvath.alt"));
    EXPECT_FALSE(t.StelleWiederHer(QStringLiteral("morvath")).ok);
    EXPECT_EQ(LiesDatei(prog + QStringLiteral("morvath")), QByteArray("v3"));
}

TEST_F(UpdateTauschTest, ReadOnlyProgramFolderIsReported)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    StageSigniert(schluessel, datenUpdate + QStringLiteral("morvath.neu"), kNeu);
    ASSERT_EQ(::chmod(QFile::encodeName(prog).constData(), 0555), 0);
    const TUpdateTausch t = tausch();
    const TUpdateTausch::Ergebnis e
        = t.Tausche(QStringLiteral("morvath"), t.SucheStaged(QStringLiteral("morvath")));
    ::chmod(QFile::encodeName(prog).constData(), 0755);
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(e.meldung.contains(QStringLiteral("schreibgeschützt")));
    EXPECT_EQ(LiesDatei(prog + QStringLiteral("morvath")), kAlt);
    EXPECT_TRUE(QFileInfo::exists(datenUpdate + QStringLiteral("morvath.neu")));
}

TEST_F(UpdateTauschTest, ALinkIsNeverTakenForAStagedFile)
{
    StageSigniert(schluessel, dir.path() + QStringLiteral("/irgendwo"), kNeu);
    ASSERT_TRUE(
        QFile::link(dir.path() + QStringLiteral("/irgendwo"), progUpdate + QStringLiteral("morvath.neu")));
    EXPECT_TRUE(tausch().SucheStaged(QStringLiteral("morvath")).isEmpty());
}
