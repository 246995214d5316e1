// The DXCC field of a QSO over the prefix table the program ships: every ADIF number a file
// gives, and every key a number had before, counts in the statistics for the entity the number
// names, is known to the prefix table there and places the QSO at that entity.
#include "StatistikTestLog.h"

#include "db/TStartdaten.h"
#include "logbook/TQsoStandort.h"
#include "radio/DxccTabellen.h"
#include "radio/TToPrefix.h"
#include "radio/TdbPrefix.h"
#include "stats/TStatistikQSO.h"

#include <gtest/gtest.h>

namespace {

// A logbook with its statistics over a data folder holding the shipped starter data.
class StatistikStartdaten : public StatistikTestLog
{
public:
    StatistikStartdaten()
    {
        QString offen, fehler;
        ToDBFkt().Schliesse_Datenbanken(offen);
        ToSQLiteDriverListe().SchliesseConnections(false);
        installiert
            = TStartdaten::Installiere(ordner("daten"), &fehler) == TStartdaten::Ergebnis::Installiert;
        EXPECT_TRUE(installiert) << fehler.toStdString();
        EXPECT_TRUE(ToDBFkt().Initialisiere_Datenbanken());
        ToPrefix.VergissListen();
        ToPrefix.setGlobPrefixMenue(false);
    }
    ~StatistikStartdaten()
    {
        ToPrefix.VergissListen();
        ToPrefix.setGlobPrefixMenue(true);
    }
    bool installiert = false;
};

TStatistikQSO qsoMit(const QString& dxcc)
{
    TStatistikQSO q;
    q.Call = QStringLiteral("4W1AB");
    q.DXCC = dxcc;
    q.ModeCode = u'b';
    q.BandCode = u'e';
    q.ModeText = QStringLiteral("SSB");
    q.Freq = QStringLiteral("14.200");
    return q;
}

TEST(StatistikEntitaeten, EveryAdifNumberOfAFileCountsForItsEntity)
{
    StatistikStartdaten t;
    ASSERT_TRUE(t.installiert);
    auto st = t.statistik();
    TdbPrefix prefix(ePrefix);
    TQsoStandort standort;
    int gezaehlt = 0, neu = 0;
    for (int nr = 1; nr <= DxccTabellen::MaxAdif; ++nr) {
        SCOPED_TRACE(nr);
        const QString zahl = QString::number(nr);
        // The key the import reads for the file's number; a logbook kept in place holds the
        // number itself, which the statistics read the same way.
        const QString k = ToPrefix.ADIFNr2DXCC(zahl).trimmed();
        EXPECT_EQ(TStatistikQSO::EntitaetSchluessel(k.isEmpty() ? zahl : k), k.isEmpty() ? zahl : k);
        if (k.isEmpty())
            continue;
        EXPECT_EQ(TStatistikQSO::EntitaetSchluessel(zahl), k);
        // Counted in under that key, the prefix table knows it and names the number's entity.
        TStatistikNeu n;
        ASSERT_TRUE(st->AddStatistikQSO(qsoMit(k), n, &prefix));
        const auto z = StatistikTestLog::zeilen(*st, false);
        const auto zeile = z.find(QStringLiteral("X||") + k + QStringLiteral("|z|z|0|z|"));
        ASSERT_NE(zeile, z.end()) << k.toStdString();
        EXPECT_EQ(zeile->second, QStringLiteral("1/0/0/0"));
        ++gezaehlt;
        ASSERT_EQ(prefix.FindeDXCC(k, true), 0) << k.toStdString();
        EXPECT_EQ(prefix.ADIFNr(), nr);
        // A new entity is one that exists today; a deleted one counts, but is never new.
        const bool heute = !prefix.IstDeleted();
        EXPECT_EQ(n.DXCCAdd, heute ? 1 : 0) << k.toStdString();
        neu += n.DXCCAdd;
        // The map and the statistics' marks place the QSO at the number's entity, whatever its
        // call says (a 4W call of 1985, the file saying 154: Yemen Arab Republic).
        for (const QString& feld : { zahl, k }) {
            const auto wert = [&](int g) {
                return g == GlobCNr::DXCC ? feld
                    : g == GlobCNr::Call  ? QStringLiteral("4W1AB")
                    : g == GlobCNr::Datum ? QStringLiteral("01.06.1985")
                                          : QString();
            };
            EXPECT_EQ(standort.entitaet(wert).adif, nr) << feld.toStdString();
        }
    }
    EXPECT_EQ(gezaehlt, 402);
    EXPECT_GT(neu, 330);
    // (The test project's own log file is never written; the statistics complain of nothing.)
    for (const QString& m : t.meldungen())
        EXPECT_FALSE(m.contains(QStringLiteral("Statistik"))) << m.toStdString();
}

// A key a number had before (as a logbook converted from a file may hold it) counts under the
// entity's key of today, in the statistics and on the map.
TEST(StatistikEntitaeten, KeysOfBeforeCountForTheEntityOfToday)
{
    StatistikStartdaten t;
    ASSERT_TRUE(t.installiert);
    TQsoStandort standort;
    int alte = 0;
    for (int nr = 1; nr <= DxccTabellen::MaxAdif; ++nr) {
        const QString alt = DxccTabellen::AlterSchluesselVon(nr);
        if (alt.isEmpty() || DxccTabellen::AdifVonAltemSchluessel(alt) == 0)
            continue;
        SCOPED_TRACE(alt.toStdString());
        ++alte;
        EXPECT_EQ(TStatistikQSO::EntitaetSchluessel(alt), ToPrefix.ADIFNrInt2DXCC(nr).trimmed());
        EXPECT_EQ(standort.ausDXCC(alt).adif, nr);
    }
    EXPECT_EQ(alte, 56);
    struct Fall
    {
        const char* feld;
        const char* schluessel;
    } const faelle[] = { { "RA-AS", "UA9" }, { "RA-EU", "UA" }, { "HB9", "HB" }, { "DLDM", "*81" },
        { "4W", "4W" }, { "4W6", "4W" }, { "DL", "DL" }, { "0230", "DL" }, { "XYZ", "XYZ" }, { "", "" } };
    for (const Fall& f : faelle)
        EXPECT_EQ(
            TStatistikQSO::EntitaetSchluessel(QString::fromLatin1(f.feld)), QString::fromLatin1(f.schluessel))
            << f.feld;
}

// West Germany keeps its DOK qualifier under the key of the prefix table too.
TEST(StatistikEntitaeten, WestGermanyQualifiesItsDokAsGermany)
{
    TStatistikQSO q = qsoMit(QStringLiteral("*81"));
    q.DOK = QStringLiteral("B01");
    q.sibling = true;
    bool dxcc = false, qualifiziert = false;
    for (const TStatistikZeile& z : q.Zeilen()) {
        dxcc |= z.typ == stDXCC && z.SName == u"*81";
        qualifiziert |= z.typ == stDOK && z.art == enumStatZeile::ModeName && z.DXCC == u"DL";
    }
    EXPECT_TRUE(dxcc);
    EXPECT_TRUE(qualifiziert);
    // Other texts below "0" still count nowhere.
    for (const char* k : { "*", "*8A", "-5", "/DL" }) {
        const TStatistikQSO x = qsoMit(QString::fromLatin1(k));
        for (const TStatistikZeile& z : x.Zeilen())
            EXPECT_NE(z.typ, stDXCC) << k;
    }
}

} // namespace
