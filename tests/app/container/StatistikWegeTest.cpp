// The map statistics read a logbook two ways: where the records can be read straight from the
// table, at once (grouped for squares and entities); on the legacy engine, which reads no records
// that way, QSO by QSO. The same QSOs must give a user the same squares, entities and stations
// either way.
#include "StatistikHilfe.h"

#include "common/StatMarkenText.h"

#include <random>
#include <vector>

using namespace stattest;

namespace {

using A = TMV4ContainerFkt::StatArt;

// A fixed mix: squares of 4 and 6 characters in every letter case, QSOs without a locator that
// have only their entity, QSOs with neither, several QSOs on one square, confirmed and not.
std::vector<Eintrag> mischung()
{
    std::mt19937 zufall(20240117);
    const auto wahl = [&](int n) { return int(zufall() % unsigned(n)); };
    struct Land
    {
        const char* prefix;
        const char* dxcc;
    };
    const Land laender[] = { { "DL", "DL" }, { "OE", "OE" }, { "F", "F" }, { "DS", "HL" } };
    const char* felder[]
        = { "JO62", "JN78", "JN18", "JO50", "PM37", "JO31", "IO91", "JO40", "JN58", "KN08", "JN49", "IN88" };
    const char* unterfelder[] = { "MM", "ab", "Xy", "AA" };
    const char* qsl[] = { "J", "", "N", "", "", "Y", "", "NL", "", "", "" };
    const char* baender[] = { "20m", "40m", "15m" };
    const char* modi[] = { "CW", "SSB", "FT8" };
    std::vector<Eintrag> r;
    for (int i = 0; i < 60; ++i) {
        const Land& l = laender[wahl(4)];
        Eintrag e;
        e.call = QString::fromLatin1(l.prefix) + QString::number(1 + wahl(9)) + QChar(u'A' + wahl(26))
            + QChar(u'A' + wahl(26));
        e.datum = QStringLiteral("%1.%2.2024")
                      .arg(1 + wahl(28), 2, 10, QChar(u'0'))
                      .arg(1 + wahl(12), 2, 10, QChar(u'0'));
        e.band = QString::fromLatin1(baender[wahl(3)]);
        e.mode = QString::fromLatin1(modi[wahl(3)]);
        e.qslr = QString::fromLatin1(qsl[wahl(11)]);
        e.dxcc = QString::fromLatin1(l.dxcc);
        switch (wahl(6)) {
        case 0: // only the entity
            break;
        case 1: // neither: placed by the call
            e.dxcc.clear();
            break;
        default: {
            QString loc = QString::fromLatin1(felder[wahl(12)]);
            if (wahl(2) == 0)
                loc += QString::fromLatin1(unterfelder[wahl(4)]);
            switch (wahl(3)) {
            case 0:
                loc = loc.toLower();
                break;
            case 1:
                loc = loc.left(2).toLower() + loc.mid(2);
                break;
            default:
                break;
            }
            e.loc = loc;
        }
        }
        r.push_back(e);
    }
    return r;
}

class StatistikWege : public ZweiWegeTest
{
protected:
    struct Fall
    {
        const char* name;
        A art;
        bool nurBestaetigt;
        bool dl;
        QStringList baender { QStringLiteral("alle auswählen") };
        QStringList modi { QStringLiteral("alle auswählen") };
        QString von {}, bis {};
        QString eqslr = QStringLiteral("JYLE");
    };

    // What a user sees of one run: the marked squares or entities with their colours, or the
    // stations with their calls, positions and confirmations.
    QStringList ergebnis(const Fall& f)
    {
        karte().setCzeichneDL(f.dl);
        kreuze(form->checklistband, f.baender);
        kreuze(form->CheckListMode, f.modi);
        MV4ContainerFkt.StatistikStart(&karte(), form->checklistband, form->CheckListMode, f.eqslr,
            f.nurBestaetigt, form->dbQSOBrow.get(), {}, 0, f.art == A::Station, f.art == A::DXCC,
            f.art == A::Locator, f.dl, form.get(), f.von, f.bis);
        if (f.art == A::Station)
            return stationen();
        if (f.art == A::DXCC)
            return statMarkenText(karte().tsdxcc);
        // The square that stands for a group takes the letter case of the group's last stored QSO
        // on the grouped read and that of its first on the walk: squares compare without case.
        QStringList r;
        for (const QString& s : statMarkenText(karte().tsLocAnzeige))
            r << s.toUpper();
        return r;
    }
};

TEST_F(StatistikWege, LegacyEngineGivesTheSameMarksAsTheGroupedRead)
{
    const std::vector<Eintrag> qsos = mischung();
    const Fall faelle[] = {
        { "squares", A::Locator, false, false },
        { "squares, confirmed only", A::Locator, true, false },
        { "whole locators of Germany", A::Locator, false, true },
        { "entities", A::DXCC, false, false },
        { "entities, confirmed only", A::DXCC, true, false },
        { "stations", A::Station, false, false },
        { "stations, confirmed only", A::Station, true, false },
        // The bands, modes and dates the user chose.
        { "squares, 20m", A::Locator, false, false, { QStringLiteral(" 20 m") } },
        { "squares, 40m and 15m, CW", A::Locator, false, false,
            { QStringLiteral(" 40 m"), QStringLiteral(" 15 m") }, { QStringLiteral("CW") } },
        { "entities, SSB, confirmed only", A::DXCC, true, false, { QStringLiteral("alle auswählen") },
            { QStringLiteral("SSB") } },
        { "entities, spring", A::DXCC, false, false, { QStringLiteral("alle auswählen") },
            { QStringLiteral("alle auswählen") }, QStringLiteral("01.03.2024"),
            QStringLiteral("31.05.2024") },
        { "squares, from summer on", A::Locator, false, false, { QStringLiteral("alle auswählen") },
            { QStringLiteral("alle auswählen") }, QStringLiteral("01.07.2024") },
        { "stations, FT8 on 20m", A::Station, false, false, { QStringLiteral(" 20 m") },
            { QStringLiteral("FT8") } },
        { "stations, up to spring", A::Station, false, false, { QStringLiteral("alle auswählen") },
            { QStringLiteral("alle auswählen") }, {}, QStringLiteral("31.03.2024") },
        // Without confirmation characters no QSO counts as confirmed.
        { "squares, no confirmation characters", A::Locator, false, false,
            { QStringLiteral("alle auswählen") }, { QStringLiteral("alle auswählen") }, {}, {}, QString() },
        { "entities, no confirmation characters", A::DXCC, false, false, { QStringLiteral("alle auswählen") },
            { QStringLiteral("alle auswählen") }, {}, {}, QString() },
    };
    legeSqliteLogAn(qsos);
    panel();
    ASSERT_TRUE(form->dbQSOBrow->SaetzeLesbar());
    std::vector<QStringList> gruppiert;
    for (const Fall& f : faelle)
        gruppiert.push_back(ergebnis(f));
    // The mix gives worked and confirmed squares alike, so the colours are compared too.
    const QString quadrate = gruppiert[0].join(u',');
    EXPECT_TRUE(quadrate.contains(QStringLiteral(";J")) && quadrate.contains(QStringLiteral(";N")))
        << quadrate.toStdString();

    legeAltesLogAn(qsos);
    panel();
    ASSERT_EQ(form->dbQSOBrow->getTreiberTyp(), eTreiberIsam);
    ASSERT_FALSE(form->dbQSOBrow->SaetzeLesbar());
    for (size_t i = 0; i < std::size(faelle); ++i) {
        SCOPED_TRACE(faelle[i].name);
        EXPECT_FALSE(gruppiert[i].isEmpty());
        EXPECT_EQ(ergebnis(faelle[i]), gruppiert[i]);
    }
}

} // namespace
