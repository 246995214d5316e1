// QSOs of deleted entities read alone from a logbook file over the starter data the program
// ships: each stores the locator of the entity valid on its date and stands there on the map,
// in every kind of file, without a word beyond the summary.
#include "import/LeserTestUmgebung.h"

#include "base/ToDates.h"
#include "db/TStartdaten.h"
#include "logbook/TQsoMarken.h"
#include "radio/TPrefixIndex.h"
#include "radio/TdbPrefix.h"

#include <gtest/gtest.h>

namespace {

class LeserGeloeschteLaender : public LeserTestUmgebung
{
protected:
    LeserGeloeschteLaender()
        : LeserTestUmgebung(QStringLiteral("Alte QSOs"))
    { }

    // A fatal failure here makes gtest skip the test body, so no import runs without the starter
    // data.
    void SetUp() override
    {
        QString f;
        ASSERT_EQ(TStartdaten::Installiere(ordner.ordner("daten"), &f), TStartdaten::Ergebnis::Installiert)
            << f.toStdString();
        // An index built before the installation would not know the new entities, so it is dropped
        // once the data is in place.
        TPrefixIndex::Verwerfen();
    }
    // Keeps this test's prefixes from reaching a later test in the same process.
    void TearDown() override { TPrefixIndex::Verwerfen(); }

    // The locator the seed places an entity at.
    static QString ortVon(int adif)
    {
        TdbPrefix db(ePrefix);
        // ASSERT needs a void function, so a failed lookup is only recorded here and the caller's
        // length check stops the test.
        EXPECT_TRUE(db.FindeADIF(adif)) << adif;
        return db.Loc().trimmed();
    }
};

TEST_F(LeserGeloeschteLaender, EachCallOfADeletedEntityReadAloneStandsAtItsEntity)
{
    // Stands in for the wizard, which the text file needs because it names no program; field 1 is
    // the call and field 2 the date, as in "4X1OLD;15.03.1960".
    BaseHooks::ScopedSeam<&TLogEinlesenFkt::assistent> mitAssistent([](TLogEinlesenFkt& f) {
        f.Trennz = ';';
        f.einlDBBlock.DBBlockFeld(1).sets(QStringLiteral("Call"));
        f.einlDBBlock.DBBlockFeld(2).sets(QStringLiteral("DATUM"));
        return enumDateiTyp::Getrennt;
    });
    struct Fall
    {
        const char* call;
        int adif; // Palestine, Malaya, Ryukyu Is. on 15.03.1960
    } const faelle[] = { { "4X1OLD", 196 }, { "9M2OLD", 155 }, { "JR6OLD", 193 } };
    struct Datei
    {
        const char* name;
        const char* programm;
        QByteArray (*inhalt)(const QByteArray& call);
    } const dateien[] = {
        { "alt.adi", "ADIF",
            [](const QByteArray& c) {
                // The length tag is computed from the call, so "4X1OLD" becomes "<CALL:6>4X1OLD".
                return "<EOH>\n<CALL:" + QByteArray::number(c.size()) + '>' + c
                    + " <QSO_DATE:8>19600315 <TIME_ON:4>1200 <BAND:3>20m <MODE:2>CW <EOR>\n";
            } },
        { "alt.log", "CABRILLO",
            [](const QByteArray& c) {
                return "START-OF-LOG: 3.0\r\nQSO: 14000 CW 1960-03-15 1200 DL1ABC 599 001 " + c
                    + " 599 017\r\nEND-OF-LOG:\r\n";
            } },
        { "alt.txt", "", [](const QByteArray& c) { return c + ";15.03.1960\r\n"; } },
    };
    for (const Datei& d : dateien)
        for (const Fall& f : faelle) {
            SCOPED_TRACE(std::string(d.name) + " " + f.call);
            const QString ort = ortVon(f.adif);
            // An empty seed locator would match an empty stored one, and the comparisons below
            // would pass without proving anything.
            ASSERT_EQ(ort.size(), 6);
            // The notices add up over the nine imports, so they are cleared for the count at the
            // end.
            ordner.dienst.shown.clear();
            ASSERT_TRUE(importiere(schreibeDatei(QString::fromLatin1(d.name), d.inhalt(f.call)),
                QString::fromLatin1(d.programm)));
            // A single call also shows that the import replaced the record of the round before.
            EXPECT_EQ(calls(), (std::vector<QString> { QString::fromLatin1(f.call) }));
            EXPECT_EQ(feld(GlobCNr::Datum), (std::vector<QString> { QStringLiteral("15.03.1960") }));
            EXPECT_EQ(feld(GlobCNr::LocPref), (std::vector<QString> { ort }));
            const std::vector<TQsoMarke> marken = TQsoMarken::lies(projekt.get());
            ASSERT_EQ(marken.size(), 1u);
            // None of the files gives a locator, so the mark can only stand at the one derived
            // from the call and date.
            EXPECT_EQ(marken[0].ort, ort);
            EXPECT_EQ(ordner.dienst.shown.size(), 1u) << "the summary alone";
        }
}

} // namespace
