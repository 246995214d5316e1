// The logbook import against hostile sizes: a flood of tags is stored bounded and reported, and
// a failed allocation anywhere in an import ends it with a message that says so, the log rolled
// back and nothing lost.
#include "base/BaseHooks.h"
#include "import/LeserTestUmgebung.h"
#include "import/TImportFkt.h"
#include "import/TLogEinlesenFkt.h"
#include "import/TLogbuchSchreiber.h"
#include "logbook/GlobCNr.h"
#include "logbook/ProjektTestOrdner.h"
#include "logbook/TdbProject.h"
#include "logbook/TdbQSO.h"

#include <QFile>
#include <gtest/gtest.h>
#include <new>

namespace {

class LeserSpeicher : public LeserTestUmgebung
{
protected:
    LeserSpeicher()
        : LeserTestUmgebung(QStringLiteral("Speicherlog"))
    {
        wahlProgramm = QStringLiteral("ADIF");
    }

    // Through the import entry the program uses.
    bool importiere(const QString& pfad, PFortschrittEinlesenLB fortschritt = {})
    {
        wahlDatei = pfad;
        return ImportFkt.EinlesenLogbuch(11, false, projekt.get(), std::move(fortschritt), false);
    }

    QString letzterText() const
    {
        return ordner.dienst.shown.empty() ? QString() : ordner.dienst.shown.back().text;
    }
};

const QByteArray kAlt
    = "<EOH>\n<CALL:4>DL1A <QSO_DATE:8>20240102 <EOR>\n<CALL:4>DL2B <QSO_DATE:8>20240103 <EOR>\n";
const QByteArray kNeu = "<EOH>\n<CALL:4>K1AA <FREQ:6>14.025 <EOR>\n<CALL:4>K2BB <FREQ:6>14.030 <EOR>\n"
                        "<CALL:4>K3CC <FREQ:6>14.035 <EOR>\n";

} // namespace

// Tiny tags without "<EOR>" after real records: the real ones are stored whole, the flood as one
// record cut at the bound and named in the summary, with or without an "<EOR>" behind it.
TEST_F(LeserSpeicher, TagflutWirdBegrenztUndGemeldet)
{
    const QByteArray flut = QByteArray("<A:1>x").repeated(2'000'000);
    struct Fall
    {
        const char* name;
        QByteArray daten;
        std::vector<QString> calls;
        const char* meldung;
    };
    const Fall faelle[] = {
        { "flood to the end", kAlt + "<CALL:4>DL3C " + flut, { "DL1A", "DL2B", "DL3C" },
            "gekürzt 3: Zeile 4: Satz beschädigt, mehr als 1000 Felder: der Rest bis zum Dateiende "
            "übergangen" },
        { "flood closed by <EOR>", kAlt + "<CALL:4>DL3C " + flut + "<EOR>\n<CALL:4>DL4D <EOR>\n",
            { "DL1A", "DL2B", "DL3C", "DL4D" },
            "gekürzt 3: Zeile 4: Satz beschädigt, mehr als 1000 Felder: der Rest bis zum nächsten <EOR> "
            "übergangen" },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ordner.dienst.shown.clear();
        ASSERT_TRUE(importiere(schreibeDatei(QStringLiteral("flut.adi"), f.daten)));
        EXPECT_EQ(calls(), f.calls);
        EXPECT_TRUE(letzterText().contains(QString::fromUtf8(f.meldung))) << letzterText().toStdString();
        EXPECT_TRUE(letzterText().contains(QStringLiteral("1 gekürzt"))) << letzterText().toStdString();
    }
}

// A failed allocation at each stage of an import: before the log is touched, inside its
// transaction, and after its commit. The message says the memory ran out; before the commit the
// old logbook stays whole, after it the new one is there.
TEST_F(LeserSpeicher, FehlendeSpeicherBeendetDenImportMitMeldung)
{
    const QString alt = schreibeDatei(QStringLiteral("alt.adi"), kAlt);
    const QString neu = schreibeDatei(QStringLiteral("neu.adi"), kNeu);
    enum Wo { eErsterLauf, eZweiterLauf, eBeimSchreiben, eErsterSatz, eNachCommit };
    struct Fall
    {
        const char* name;
        Wo wo;
        bool neuesLogbuch;
    };
    const Fall faelle[] = {
        { "first pass", eErsterLauf, false },
        { "start of the second pass", eZweiterLauf, false },
        { "progress while records are added", eBeimSchreiben, false },
        { "after the first record", eErsterSatz, false },
        { "after the commit", eNachCommit, true },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ASSERT_TRUE(importiere(alt));
        const std::vector<QString> vorher = calls();
        ASSERT_EQ(vorher, (std::vector<QString> { "DL1A", "DL2B" }));
        ordner.dienst.shown.clear();
        bool zweiterLauf = false;
        bool geworfen = false;
        auto wirf = [&geworfen]() {
            geworfen = true;
            throw std::bad_alloc();
        };
        PFortschrittEinlesenLB fortschritt
            = [&](enumEinlesenLBFortschritt m, int pos, int, const QString& text, bool&) {
                  if (m == eEinlesenLBFStart) {
                      zweiterLauf = text.startsWith(QStringLiteral("Einlesen"));
                      if ((f.wo == eErsterLauf && !zweiterLauf) || (f.wo == eZweiterLauf && zweiterLauf))
                          wirf();
                  }
                  // Past the first record: the transaction holds records.
                  if (m == eEinlesenLBFProgress && zweiterLauf && pos >= 2 && f.wo == eBeimSchreiben)
                      wirf();
                  if (m == eEinlesenLBFEnd && zweiterLauf && f.wo == eNachCommit)
                      wirf();
              };
        {
            BaseHooks::ScopedSeam<&TLogbuchSchreiber::schrittHook> schritt([&](TLogbuchSchreiber::Schritt s) {
                if (s == TLogbuchSchreiber::eErsterSatz && f.wo == eErsterSatz)
                    wirf();
            });
            EXPECT_FALSE(importiere(neu, fortschritt));
        }
        EXPECT_TRUE(geworfen);
        const QString text = letzterText();
        EXPECT_TRUE(text.contains(QStringLiteral("Der Arbeitsspeicher reicht"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("neu.adi"))) << text.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("bisherige Logbuch bleibt unverändert")), !f.neuesLogbuch)
            << text.toStdString();
        const std::vector<QString> neueCalls { "K1AA", "K2BB", "K3CC" };
        EXPECT_EQ(calls(), f.neuesLogbuch ? neueCalls : vorher);
        EXPECT_EQ(projekt->getLLP()->LogbuchAnzahl(), f.neuesLogbuch ? 3 : 2);
    }
}
