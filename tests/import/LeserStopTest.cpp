// Every reader stopped while it reads, by the import's cancel or by the program being ended from
// outside, each through the import's own path: the whole old logbook stays, and the reader asks
// nothing more once it was told to stop.
#include "base/BaseHooks.h"
#include "import/DbaseDatei.h"
#include "import/LeserTestUmgebung.h"
#include "import/TLogEinlesenFkt.h"
#include "import/TLogImportFeldzuordnungKomplettCtrl.h"
#include "logbook/GlobCNr.h"
#include "logbook/TdbProject.h"
#include "platform/TEndeSignale.h"
#include "ui/MeldungWinRecs.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <csignal>

namespace {

constexpr int kQsos = 250;

class LeserStop : public LeserTestUmgebung
{
protected:
    LeserStop()
        : LeserTestUmgebung(QStringLiteral("Stoplog"))
    { }

    // What an import changes of a layout (opening the log adds its key list, which is no change).
    static QByteArray kern(const TLLogbuch& LL)
    {
        return LL.ImportDatei().toUtf8() + char(LL.DateiTyp()) + LL.Logbuchprogramm().toUtf8()
            + QByteArray::number(LL.LogbuchAnzahl()) + QByteArray::number(LL.zahl(TLLogbuch::F("ErsteZeile")))
            + QByteArray(reinterpret_cast<const char*>(LL.DBBlock), sizeof(LL.DBBlock));
    }

    // An unnamed dBASE file opens the manual mapping: taken as offered.
    BaseHooks::ScopedSeam<&TLogImportFeldzuordnungKomplettCtrl::ModalErsatz> zuordnungModal {
        [](TLogImportFeldzuordnungKomplettForm&) { return int(mrOk); }
    };
};

QByteArray call(int i)
{
    return "DL" + QByteArray::number(i) + "AB";
}

// One reader's file of kQsos QSOs, the program name it is chosen with (empty: by its kind or the
// wizard) and, for text, what the wizard would give.
struct Leser
{
    const char* name;
    const char* datei;
    QByteArray inhalt;
    const char* programm;
    enumDateiTyp text = enumDateiTyp::Keine;
    bool zweiLaeufe = false; // a first pass looks the file over before anything is written
};

std::vector<Leser> alleLeser()
{
    QByteArray adif = "Stoptest <EOH>\n", getrennt = "CALL;QSO_DATE;MODE\n", fest,
               cabrillo = "START-OF-LOG: 3.0\r\n",
               stf = "QSOORDER date time band mode call srst sent rrst rcvd\nQSOLIST\n",
               edi = "[REG1TEST;1]\r\nPBand=144 MHz\r\n[QSORecords;250]\r\n";
    std::vector<QByteArrayList> dbase;
    for (int i = 0; i < kQsos; ++i) {
        const QByteArray c = call(i);
        adif
            += "<CALL:" + QByteArray::number(c.size()) + ">" + c + " <QSO_DATE:8>20240301 <MODE:2>CW <EOR>\n";
        getrennt += c + ";20240301;CW\n";
        fest += c.leftJustified(8) + "20240301CW\n";
        dbase.push_back({ c, "20240301", "CW" });
        cabrillo += "QSO: 14000 CW 2021-05-01 0930 DL1ABC 599 001 " + c + " 599 017\r\n";
        stf += "20210501 0930 20M CW " + c + " 599 5 579 17\n";
        edi += "260301;1812;" + c + ";1;59;001;59;017;;JO60AA;1;;N;N;\r\n";
    }
    stf += "ENDQSOLIST\n";
    return {
        { "ADIF", "s.adi", adif, "ADIF", enumDateiTyp::Keine, true },
        { "dBASE", "s.dbf", dbaseDatei({ { "CALL", 8 }, { "QSO_DATE", 8 }, { "MODE", 2 } }, dbase), "" },
        { "delimited text", "s.txt", getrennt, "", enumDateiTyp::Getrennt },
        { "fixed-width text", "f.txt", fest, "", enumDateiTyp::Fest },
        { "Cabrillo", "s.log", cabrillo, "CABRILLO", enumDateiTyp::Keine, true },
        { "STF", "s.stf", stf, "STF", enumDateiTyp::Keine, true },
        { "EDI", "s.edi", edi, "EDI", enumDateiTyp::Keine, true },
    };
}

// The wizard as a user fills it for the text files above.
BaseHooks::ScopedSeam<&TLogEinlesenFkt::assistent> textAssistent(enumDateiTyp art)
{
    return BaseHooks::ScopedSeam<&TLogEinlesenFkt::assistent>([art](TLogEinlesenFkt& e) {
        const char* namen[] = { "CALL", "QSO_DATE", "MODE" };
        const int breiten[] = { 8, 8, 2 };
        for (int k = 1; k <= 3; ++k) {
            e.einlDBBlock.DBBlockFeld(k).sets(QString::fromLatin1(namen[k - 1]));
            if (art == enumDateiTyp::Fest)
                e.einlDBBlock.DBBlockFeld(k).setZahl(DBFeld::F("anz"), breiten[k - 1]);
        }
        if (art == enumDateiTyp::Getrennt) {
            e.Trennz = ';';
            e.ErsteZeile = 2;
        }
        return art;
    });
}

} // namespace

TEST_F(LeserStop, JederLeserHaeltAnUndBehaeltDasAlteLogbuch)
{
    const QByteArray altesLog = "<CALL:6>DL2XYZ <QSO_DATE:8>20240102 <MODE:2>CW <EOR>\n"
                                "<CALL:4>G4AB <QSO_DATE:8>20240103 <MODE:3>SSB <EOR>\n";
    ASSERT_TRUE(importiere(schreibeDatei(QStringLiteral("alt.adi"), altesLog), QStringLiteral("ADIF")));
    const QByteArray vorher = kern(*projekt->getLLP());
    const std::vector<QString> alteCalls = calls();
    ASSERT_EQ(alteCalls, (std::vector<QString> { "DL2XYZ", "G4AB" }));

    enum Weg { eAbbrechen, eSignal };
    enum Wann { eErsterLauf, eBeimSchreiben };
    for (const Leser& l : alleLeser())
        for (const Wann wann : { eErsterLauf, eBeimSchreiben })
            for (const Weg weg : { eAbbrechen, eSignal }) {
                if (wann == eErsterLauf && !l.zweiLaeufe)
                    continue;
                SCOPED_TRACE(std::string(l.name) + (weg == eSignal ? ", SIGTERM" : ", Abbrechen")
                    + (wann == eBeimSchreiben ? ", while records are written" : ", first pass"));
                const auto assistent = textAssistent(l.text);
                TEndeSignale signale;
                ASSERT_TRUE(signale.installiere());
                bool schreibLauf = false;
                bool gestoppt = false;
                int weiterNachStop = 0; // progress reports after the stop: the reader went on
                PFortschrittEinlesenLB fortschritt
                    = [&](enumEinlesenLBFortschritt m, int pos, int, const QString& text, bool& stop) {
                          if (m == eEinlesenLBFStart)
                              schreibLauf = text.startsWith(QStringLiteral("Einlesen"));
                          if (m != eEinlesenLBFProgress || pos == 0)
                              return;
                          if (gestoppt) {
                              ++weiterNachStop;
                              // The cancel button stays pressed; a signal is raised once only (a
                              // second one would end the test program at once).
                              stop = weg == eAbbrechen;
                              return;
                          }
                          if (schreibLauf != (wann == eBeimSchreiben))
                              return;
                          gestoppt = true;
                          if (weg == eAbbrechen) {
                              stop = true;
                              return;
                          }
                          ::raise(SIGTERM);
                          for (int i = 0; i < 500 && !TEndeSignale::verlangt(); ++i)
                              QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
                      };
                wahlDatei = schreibeDatei(QString::fromLatin1(l.datei), l.inhalt);
                wahlProgramm = QString::fromLatin1(l.programm);
                TLogEinlesenFkt leser(false, 11, projekt.get(), fortschritt, true);
                EXPECT_FALSE(leser.Execute());
                EXPECT_TRUE(gestoppt);
                EXPECT_EQ(weiterNachStop, 0);
                EXPECT_EQ(TEndeSignale::verlangt(), weg == eSignal);
                TEndeSignale::setzeZurueck();
                EXPECT_EQ(kern(*projekt->getLLP()), vorher);
                EXPECT_EQ(calls(), alteCalls);
                EXPECT_TRUE(leser.zusammenfassung().isEmpty()) << leser.zusammenfassung().toStdString();
            }

    // Not stopped, each file is read whole.
    for (const Leser& l : alleLeser()) {
        SCOPED_TRACE(l.name);
        const auto assistent = textAssistent(l.text);
        ASSERT_TRUE(importiere(
            schreibeDatei(QString::fromLatin1(l.datei), l.inhalt), QString::fromLatin1(l.programm)))
            << bericht.toStdString();
        EXPECT_EQ(projekt->getLLP()->LogbuchAnzahl(), kQsos);
        const std::vector<QString> c = calls();
        ASSERT_EQ(c.size(), size_t(kQsos));
        EXPECT_EQ(c.front(), QString::fromLatin1(call(0)));
        EXPECT_EQ(c.back(), QString::fromLatin1(call(kQsos - 1)));
    }
}
