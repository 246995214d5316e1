// A logbook "file" that is a named pipe, a folder or a device is refused before anything opens
// it, by every reader and every way in (the file choice, the dialog, reading the logbook's file
// again, the window "Logbuchzuordnung"), with a German notice naming it; the old logbook stays as
// it was and the window answers.
#include "base/BaseHooks.h"
#include "common/KeineDateien.h"
#include "import/LeserTestUmgebung.h"
#include "import/TImportFkt.h"
#include "import/TLogEinlesenFkt.h"
#include "import/TLogbuchZuordnungCtrl.h"
#include "import/TLogbuchZuordnungForm.h"
#include "logbook/GlobCNr.h"
#include "platform/DateiPruefung.h"
#include "ui/TpzBitBtn.h"

#include <QTest>
#include <cstdio>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

class LeserKeineDatei : public LeserTestUmgebung
{
protected:
    LeserKeineDatei()
        : LeserTestUmgebung(QStringLiteral("Pipelog"))
    { }

    // The old logbook every case starts from and must find again.
    void altesLog()
    {
        ASSERT_TRUE(importiere(schreibeDatei(QStringLiteral("alt.adi"),
                                   "<CALL:6>DL2XYZ <QSO_DATE:8>20240102 <TIME_ON:4>1234 <EOR>\r\n"
                                   "<CALL:4>G4AB <QSO_DATE:8>20240103 <TIME_ON:4>0830 <EOR>\r\n"),
            QStringLiteral("ADIF")));
        ASSERT_EQ(calls(), (std::vector<QString> { QStringLiteral("DL2XYZ"), QStringLiteral("G4AB") }));
    }

    // One notice naming the thing, nothing else, and the old logbook as it was.
    void abgelehnt(const QString& pfad)
    {
        ASSERT_EQ(ordner.dienst.shown.size(), 1u) << ordner.meldungen().size();
        EXPECT_EQ(ordner.dienst.shown[0].ueberschrift, QStringLiteral("Datei nicht lesbar"));
        EXPECT_EQ(ordner.dienst.shown[0].text, DateiPruefung::Hindernis(pfad));
        EXPECT_FALSE(ordner.dienst.shown[0].text.isEmpty());
        EXPECT_EQ(projekt->getLLP()->DateiTyp(), enumDateiTyp::ADIF);
        EXPECT_EQ(calls(), (std::vector<QString> { QStringLiteral("DL2XYZ"), QStringLiteral("G4AB") }));
    }
};

// Answers the file dialog with one path.
class EineDatei : public IFileDialogs
{
public:
    QString antwort;
    bool openSaveFileDialog(QWidget*, const QString&, const QString&, const QString&, const QString&,
        QString& dest, bool) override
    {
        dest = antwort;
        return true;
    }
    bool selectDirectory(const QString&, QString&) override { return false; }
};

} // namespace

TEST_F(LeserKeineDatei, EveryReaderRefusesAPipeAFolderAndADeviceBeforeOpeningIt)
{
    altesLog();
    const PipeWaechter waechter(ordner.dir.path());
    struct Leser
    {
        const char* programm; // empty: decided from the file (dBASE, or text through the wizard)
        const char* endung;
    };
    const Leser leser[] = { { "ADIF", "adi" }, { "CABRILLO", "log" }, { "STF", "stf" }, { "EDI", "edi" },
        { "", "dbf" }, { "", "txt" }, { "DRASKEL6", "db" } };
    for (const Leser& l : leser) {
        for (const KeineDatei& d : macheKeineDateien(
                 ordner.dir.path(), QStringLiteral("%1.%2").arg(QString::fromLatin1(l.programm), l.endung))) {
            SCOPED_TRACE(std::string(l.programm) + " " + l.endung + ", " + d.art);
            ordner.dienst.shown.clear();
            EXPECT_FALSE(importiere(d.pfad, QString::fromLatin1(l.programm)));
            abgelehnt(d.pfad);
        }
    }
}

// A right file that turns into a pipe between the check and the open (swapped in one step, as a
// rename does) holds no reader at its open: the open never waits and looks at what it opened.
TEST_F(LeserKeineDatei, AFileSwappedForAPipeAfterTheCheckHoldsNoReader)
{
    altesLog();
    const PipeWaechter waechter(ordner.dir.path());
    struct Leser
    {
        const char* programm;
        const char* endung;
        const char* inhalt;
    };
    const Leser leser[] = {
        { "ADIF", "adi", "<CALL:5>K1ABC <QSO_DATE:8>20240105 <TIME_ON:4>1200 <EOR>\r\n" },
        { "CABRILLO", "log",
            "START-OF-LOG: 3.0\r\nQSO: 14000 CW 2021-05-01 0930 DL1ABC 599 001 K3ABC 599 002\r\n"
            "END-OF-LOG:\r\n" },
        { "", "txt", "CALL;DATUM\r\nK1ABC;15.03.2021\r\n" },
    };
    for (const Leser& l : leser) {
        SCOPED_TRACE(l.endung);
        const QString pfad
            = schreibeDatei(QStringLiteral("tausch.%1").arg(QString::fromLatin1(l.endung)), l.inhalt);
        bool getauscht = false;
        BaseHooks::ScopedSeam<&DateiPruefung::NachDerPruefung> tausch([&](const QString& p) {
            if (getauscht || p != pfad)
                return;
            getauscht = true;
            const QByteArray neu = QFile::encodeName(ordner.dir.path() + QStringLiteral("/neu-pipe"));
            ASSERT_EQ(::mkfifo(neu.constData(), 0600), 0);
            ASSERT_EQ(::rename(neu.constData(), QFile::encodeName(p).constData()), 0);
        });
        ordner.dienst.shown.clear();
        EXPECT_FALSE(importiere(pfad, QString::fromLatin1(l.programm)));
        EXPECT_TRUE(getauscht);
        abgelehnt(pfad);
    }
}

TEST_F(LeserKeineDatei, TheDialogAndTheLogbooksOwnFileAreCheckedTheSameWay)
{
    altesLog();
    const PipeWaechter waechter(ordner.dir.path());
    // Through the file dialog: the finder looks at the chosen file's first line before any reader.
    {
        BaseHooks::ScopedSeam<&TLogEinlesenFkt::dateiWahl> ohneWahl { nullptr };
        EineDatei dialog;
        BaseHooks::ScopedFileDialogs dialogHook(&dialog);
        for (const char* name : { "log.adi", "log.txt", "WJLB1.db" }) {
            for (const KeineDatei& d : macheKeineDateien(ordner.dir.path(), QString::fromLatin1(name))) {
                SCOPED_TRACE(std::string(name) + ", " + d.art);
                ordner.dienst.shown.clear();
                dialog.antwort = d.pfad;
                EXPECT_FALSE(importiere(QString(), QString()));
                abgelehnt(d.pfad);
            }
        }
    }
    // Reading the logbook's own file again, after the file turned into a pipe or a folder.
    const QString eigene = projekt->getLLP()->ImportDatei();
    ASSERT_TRUE(QFile::remove(eigene));
    const std::vector<KeineDatei> dinge = macheKeineDateien(ordner.dir.path(), QStringLiteral("eigen.adi"));
    for (const KeineDatei& d : dinge) {
        SCOPED_TRACE(d.art);
        ordner.dienst.shown.clear();
        ASSERT_TRUE(QFile::rename(d.pfad, eigene));
        EXPECT_FALSE(importiere(QString(), QString(), 0));
        abgelehnt(eigene);
        ASSERT_TRUE(QFile::rename(eigene, d.pfad));
    }
}

TEST_F(LeserKeineDatei, RightFilesAreReadAsBefore)
{
    // The same path of each reader with a regular file, and through a link to one.
    const QByteArray adif = "<CALL:5>K1ABC <QSO_DATE:8>20240105 <TIME_ON:4>1200 <EOR>\r\n";
    const QString datei = schreibeDatei(QStringLiteral("gut.adi"), adif);
    ASSERT_TRUE(importiere(datei, QStringLiteral("ADIF")));
    EXPECT_EQ(calls(), std::vector<QString> { QStringLiteral("K1ABC") });
    const QString verweis = ordner.dir.path() + QStringLiteral("/verweis.adi");
    ASSERT_TRUE(QFile::link(schreibeDatei(QStringLiteral("ziel.adi"),
                                "<CALL:5>K2ABC <QSO_DATE:8>20240106 <TIME_ON:4>1300 <EOR>\r\n"),
        verweis));
    ASSERT_TRUE(importiere(verweis, QStringLiteral("ADIF")));
    EXPECT_EQ(calls(), std::vector<QString> { QStringLiteral("K2ABC") });
    const QString cabrillo = schreibeDatei(QStringLiteral("gut.log"),
        "START-OF-LOG: 3.0\r\nQSO: 14000 CW 2021-05-01 0930 DL1ABC 599 001 K3ABC 599 002\r\nEND-OF-LOG:\r\n");
    ASSERT_TRUE(importiere(cabrillo, QStringLiteral("CABRILLO")));
    EXPECT_EQ(calls(), std::vector<QString> { QStringLiteral("K3ABC") });
}

TEST_F(LeserKeineDatei, TheWindowStaysUsableAfterAPipeWasPicked)
{
    altesLog();
    const PipeWaechter waechter(ordner.dir.path());
    const KeineDatei pipe = macheKeineDateien(ordner.dir.path(), QStringLiteral("fenster.adi"))[0];
    BaseHooks::ScopedSeam<&TLogEinlesenFkt::dateiWahl> ohneWahl { nullptr };
    EineDatei dialog;
    dialog.antwort = pipe.pfad;
    BaseHooks::ScopedFileDialogs dialogHook(&dialog);
    ordner.dienst.shown.clear();
    BaseHooks::ScopedSeam<&TLogbuchZuordnungCtrl::ModalErsatz> zuordnung([&](TLogbuchZuordnungForm& f) {
        QTest::mouseClick(f.btnUmschaltung, Qt::LeftButton);
        // "Name und Verzeichnis der Logbuchdatei sind bekannt", the pipe chosen.
        QTest::mouseClick(f.btnImport1, Qt::LeftButton);
        EXPECT_EQ(f.result(), 0); // still open, and every button answers again
        EXPECT_TRUE(f.btnImport1->isEnabled());
        EXPECT_TRUE(f.btnAbbrechen->isEnabled());
        QTest::mouseClick(f.btnAbbrechen, Qt::LeftButton);
        return f.result();
    });
    EXPECT_FALSE(ImportFkt.ZuordnungLogbuchLabel(nullptr, projekt.get()));
    abgelehnt(pipe.pfad);
}
