// Editing a QSO in place in the logbook grid keeps the project's worked/confirmed statistics in
// step: the QSO leaves the rows it counted for as stored and joins those of its changed state.
#include "LogbuchListe.h"

#include "base/ToSetupDirs.h"
#include "radio/ToBaender.h"
#include "stats/StatistikTestLog.h"

#include <QDir>

namespace {

class LogbuchStatistikTest : public ::testing::Test, protected LogbuchListe
{
protected:
    LogbuchStatistikTest()
    {
        QDir(dir.path()).mkdir(QStringLiteral("statistik"));
        ToSetupDirs d = *ToSetups.getDirs();
        d.setDirStatistik(ordner("statistik"));
        ToSetups.setDirs(d);
        ToSetups.getQSL()->setBestaetigtZeichen(QStringLiteral("JjYyV"));
        projekt->neuRecProject().setautore(7);
    }
    ~LogbuchStatistikTest() override
    {
        ctrl.reset();
        brow.reset();
        tabelle.reset();
        ToSetups.setQSL(altQSL);
        ToDatStatistik.Zuruecksetzen();
    }

    std::unique_ptr<TdbStatistik> statistik()
    {
        return std::make_unique<TdbStatistik>(eStatistikDK, projekt.get(), eDBFlushNein, eTreiberSQLite);
    }
    // The statistics of the whole log counted afresh.
    StatistikTestLog::Zeilen neuGezaehlt()
    {
        auto st = statistik();
        EXPECT_TRUE(st->LeereTabelle(false));
        auto q = log();
        for (bool ok = q->Erste(eKAll, eDBLimitAll, QString()); ok; ok = q->Naechste(false, true))
            EXPECT_TRUE(st->AddStatistik2(q.get()));
        return StatistikTestLog::zeilen(*st);
    }
    // Puts the grid on the QSO with this call.
    void geheZu(const QString& call)
    {
        auto q = log();
        ASSERT_TRUE(q->SearchCall_(call, eDBLimit1, eDBSearchGleich, QString()));
        brow->SetAndUpdateBrowser(q->getWorkRefNr(), eBrowRefExakt, true);
        ASSERT_EQ(brow->GetCurrentDatRef(), q->getWorkRefNr());
    }

    ToSetupQSL altQSL = *ToSetups.getQSL();
};

TEST_F(LogbuchStatistikTest, EditedBandLeavesTheOldBandRowAndJoinsTheNew)
{
    auto q = log();
    using F = std::vector<std::pair<int, QString>>;
    for (const F& f : { F { { GlobCNr::Call, "DL1ABC" }, { GlobCNr::DXCC, "DL" }, { GlobCNr::Mode, "SSB" },
                            { GlobCNr::Freq1, "14.200" }, { GlobCNr::QSLr, "J" }, { GlobCNr::Kontinent, "EU" },
                            { GlobCNr::Datum, "03.04.2015" }, { GlobCNr::UTC, "10:00:00" } },
             F { { GlobCNr::Call, "G4XYZ" }, { GlobCNr::DXCC, "G" }, { GlobCNr::Mode, "CW" },
                 { GlobCNr::Freq1, "7.010" }, { GlobCNr::Kontinent, "EU" }, { GlobCNr::Datum, "12.08.2015" },
                 { GlobCNr::UTC, "11:30:00" } } })
        ASSERT_TRUE(neu(*q, f));
    const auto vorher = neuGezaehlt();
    oeffne();
    geheZu(QStringLiteral("DL1ABC"));

    // The DXCC rows of DL by band: the code row of SSB and the band of the QSO.
    const QChar b20 = ToBaender.BandName2Code(QStringLiteral("20m"));
    const QChar b40 = ToBaender.BandName2Code(QStringLiteral("40m"));
    ASSERT_NE(b20, b40);
    ASSERT_TRUE(q->SearchCall_(QStringLiteral("DL1ABC"), eDBLimit1, eDBSearchGleich, QString()));
    const QString modeCode = q->LbGet(GlobCNr::ModeCode);
    ASSERT_FALSE(modeCode.isEmpty());
    const QChar ssb = modeCode.at(0);
    // Rows of the kind DXCC for DL with the mode code and this band (the code row).
    auto codeZeilen = [&](const StatistikTestLog::Zeilen& z, QChar band) {
        const QString anfang = QStringLiteral("X||DL|") + ssb + u'|' + band + QStringLiteral("|0|");
        size_t n = 0;
        for (const auto& [k, v] : z)
            n += k.startsWith(anfang);
        return n;
    };
    ASSERT_EQ(codeZeilen(vorher, b20), 1u);
    ASSERT_EQ(codeZeilen(vorher, b40), 0u);

    // The user types 7,050 into the frequency column: the QSO moves from 20 m to 40 m.
    const int g = GlobCNr::Freq1;
    QString titel = projekt->GlobCNr2Feldname(g, false, { eProjectFeldSpalten }, false, true);
    ASSERT_TRUE(ctrl->DoBrowEditorModusSave(titel + QStringLiteral("."), QStringLiteral("7,050")));
    auto st = statistik();
    const auto nachher = StatistikTestLog::zeilen(*st);
    EXPECT_EQ(codeZeilen(nachher, b20), 0u) << "the old band row no longer counts the QSO";
    ASSERT_EQ(codeZeilen(nachher, b40), 1u);
    EXPECT_EQ(nachher, neuGezaehlt()) << "the statistics agree with the log";
    auto gespeichert = log();
    ASSERT_TRUE(gespeichert->SearchCall_(QStringLiteral("DL1ABC"), eDBLimit1, eDBSearchGleich, QString()));
    EXPECT_EQ(gespeichert->LbGet(GlobCNr::BandCode), QString(b40)) << "the QSO itself is stored";

    // An unknown column or no field changes nothing.
    EXPECT_FALSE(ctrl->DoBrowEditorModusSave(QStringLiteral("gibt es nicht"), QStringLiteral("x")));
    EXPECT_EQ(StatistikTestLog::zeilen(*st), nachher);
}

} // namespace
