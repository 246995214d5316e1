// The country box over the starter data the program ships: each current entity tells its
// standard time, moved from UTC by its own offset, and lines the sources do not fill stay out.
#include "refdata/RefdataTestUmgebung.h"

#include "app/container/TMV4ContainerFkt.h"
#include "base/ToDates.h"
#include "db/TStartdaten.h"
#include "map/TKarteallInterface.h"
#include "radio/TdbPrefix.h"

#include <gtest/gtest.h>

namespace {

class LandinfoStartdaten : public RefdataTest
{
protected:
    TKarteallInterface karte { nullptr, nullptr, 0, 0, 0, 0, false, true, 800, 600 };
    TMV4ContainerFkt c;
    int altVersatz = ToDates.UTCVersatzMinuten();

    void SetUp() override
    {
        QString f;
        ASSERT_EQ(TStartdaten::Installiere(daten, &f), TStartdaten::Ergebnis::Installiert) << f.toStdString();
        karte.resetzoomfaktor();
        // 09:45 UTC: local 10:45 in Berlin in winter.
        ToDates.setUTCVersatzMinuten(-60);
        ToDates.setClock([] { return QDateTime(QDate(2026, 1, 15), QTime(10, 45)); });
    }
    void TearDown() override
    {
        ToDates.setClock({});
        ToDates.setUTCVersatzMinuten(altVersatz);
    }
    // The box lines of the entity whose main record has this prefix.
    Tlip_Array box(const char* prefix)
    {
        Tlip_Array li;
        TdbPrefix db(ePrefix);
        EXPECT_TRUE(db.FindePrefixMenue(QLatin1String(prefix), QString())) << prefix;
        EXPECT_TRUE(c.GetPrefix_und_Landinfo(&karte, int(db.getWorkRefNr()), li)) << prefix;
        return li;
    }
};

TEST_F(LandinfoStartdaten, EveryEntityTellsItsOwnTime)
{
    struct Case
    {
        const char* prefix;
        const char* zeit;
    } const faelle[] = {
        { "3A", "Normalzeit=10:45  (UTC+1)" },
        { "3B8", "Normalzeit=13:45  (UTC+4)" },
        { "K", "Normalzeit=04:45  (UTC-5)" },
        { "G", "Normalzeit=09:45  (UTC0)" },
        { "VU", "UTC-Versatz: +5:30" },
    };
    for (const Case& f : faelle) {
        SCOPED_TRACE(f.prefix);
        EXPECT_EQ(box(f.prefix)[8], QString::fromLatin1(f.zeit));
    }
    EXPECT_EQ(fehler(), "");
}

} // namespace
