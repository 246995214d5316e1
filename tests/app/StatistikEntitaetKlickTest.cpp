// A click on an entity's mark of the DXCC statistics: the bubble lists the bands and modes of
// exactly the QSOs the run counted for that entity (under the run's bands, modes and
// confirmation), the logbook list under it shows exactly those QSOs, and a second click takes
// both back and lets the heading go. The logs are read through the program's import (an ADIF log
// without DXCC field, whose QSOs stand at their calls' entities; one with ADIF DXCC numbers; a
// contest log) and then copied QSO by QSO onto the legacy engine, which applies no SQL.
#include "app/LogImportHilfe.h"
#include "app/container/StatistikHilfe.h"

#include "base/BaseHooks.h"
#include "common/StatMarkenText.h"
#include "import/TLogEinlesenFkt.h"
#include "logbook/GlobCNr.h"
#include "logbook/TdbQSO.h"
#include "ui/MeldungWinRecs.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>
#include <map>
#include <set>

namespace {

using namespace stattest;

// One QSO of a fixture and the entity it must count for (0: none).
struct Qso
{
    const char* call;
    const char* datum; // yyyymmdd
    const char* freq; // kHz, for the contest log
    const char* band;
    const char* mode;
    const char* dxcc; // the ADIF DXCC number of the file, or none
    bool bestaetigt;
    int entitaet;
};

enum class Log { AdifOhneDxcc, AdifMitDxcc, Contest };

// The same stations in each log. F5ABC's file names Monaco as its entity, which wins over its
// call where the file has the field; OE1XYZ's number names no entity, so its call places it;
// QQ1ZZZ resolves to nothing and is counted nowhere.
std::vector<Qso> qsos(Log log)
{
    const bool dxcc = log == Log::AdifMitDxcc;
    std::vector<Qso> r = {
        { "JA1XYZ", "20240302", "14025", "20m", "FT8", "339", true, 339 },
        { "JA7ABC", "20240305", "7010", "40m", "CW", "339", false, 339 },
        { "3A2MD", "20240310", "14030", "20m", "SSB", "260", true, 260 },
        { "F5ABC", "20240312", "21025", "15m", "CW", "260", false, dxcc ? 260 : 227 },
        { "K1ABC", "20240401", "14074", "20m", "FT8", "291", false, 291 },
        { "DL1AAA", "20240402", "7074", "40m", "FT8", "230", true, 230 },
        { "OE1XYZ", "20240403", "14020", "20m", "CW", "999", false, 206 },
        { "QQ1ZZZ", "20240404", "14010", "20m", "CW", "", false, 0 },
    };
    if (log == Log::Contest)
        for (Qso& q : r) {
            // A contest log knows CW and phone, and no confirmations.
            q.mode = QByteArray(q.mode) == "CW" ? "CW" : "PH";
            q.bestaetigt = false;
        }
    return r;
}

QByteArray adifFeld(const char* name, const QByteArray& wert)
{
    return wert.isEmpty() ? QByteArray()
                          : '<' + QByteArray(name) + ':' + QByteArray::number(wert.size()) + '>' + wert + ' ';
}

QByteArray datei(Log log)
{
    QByteArray d;
    if (log == Log::Contest) {
        d = "START-OF-LOG: 3.0\r\nCALLSIGN: DL9XYZ\r\nCONTEST: TEST\r\n";
        int nr = 1;
        for (const Qso& q : qsos(log)) {
            const QByteArray datum = QByteArray(q.datum);
            d += "QSO: " + QByteArray(q.freq).rightJustified(5, ' ') + ' ' + QByteArray(q.mode) + ' '
                + datum.left(4) + '-' + datum.mid(4, 2) + '-' + datum.mid(6, 2) + " 1200 DL9XYZ 599 "
                + QByteArray::number(nr).rightJustified(3, '0') + ' ' + QByteArray(q.call) + " 599 "
                + QByteArray::number(100 + nr) + "\r\n";
            ++nr;
        }
        return d + "END-OF-LOG:\r\n";
    }
    d = "Test log <EOH>\n";
    for (const Qso& q : qsos(log)) {
        d += adifFeld("CALL", q.call) + adifFeld("QSO_DATE", q.datum) + adifFeld("TIME_ON", "1200")
            + adifFeld("BAND", q.band) + adifFeld("MODE", q.mode)
            + adifFeld("QSL_RCVD", q.bestaetigt ? "Y" : "N");
        if (log == Log::AdifMitDxcc)
            d += adifFeld("DXCC", q.dxcc);
        d += "<EOR>\n";
    }
    return d;
}

// What a run counts: every QSO, one band, one mode or the confirmed ones. The logbook list shows
// those QSOs after the run, one that stands at no entity too.
struct Lauf
{
    const char* name;
    const char* band = nullptr;
    const char* mode = nullptr;
    bool nurBestaetigt = false;
    // A date range as the user types it ("dd.mm.yyyy"), and the same as yyyymmdd.
    const char* von = nullptr;
    const char* bis = nullptr;
    const char* vonTag = nullptr;
    const char* bisTag = nullptr;
    // The heading over the counted list: what narrows it.
    const char* kopf = "";

    bool zaehlt(const Qso& q) const
    {
        return (!band || QByteArray(q.band) == band) && (!mode || QByteArray(q.mode) == mode)
            && (!nurBestaetigt || q.bestaetigt) && (!vonTag || QByteArray(q.datum) >= vonTag)
            && (!bisTag || QByteArray(q.datum) <= bisTag);
    }
};

class EntitaetKlick : public ZweiWegeTest, public testing::WithParamInterface<Log>
{
protected:
    BaseHooks::ScopedSeam<&TLogEinlesenFkt::assistent> assistent { nullptr };
    std::unique_ptr<QWidget> marker;

    ~EntitaetKlick() override { MV4ContainerFkt.HideBlaseCall(); }

    void SetUp() override
    {
        prefixe({ { "JA", "JA", "PM95", 339 }, { "3A", "3A", "JN33", 260 }, { "K", "K", "FN42", 291 } });
        host.karte->setKarteRect(0, 0, 800, 600, false);
        marker = std::make_unique<QWidget>(host.unter);
        marker->setGeometry(200, 150, 10, 10);
    }

    // Reads the file into the current label project as "anderes Log öffnen" does.
    bool importiere(Log log)
    {
        const bool contest = log == Log::Contest;
        const QString pfad = logbuch + (contest ? QStringLiteral("contest.log") : QStringLiteral("log.adi"));
        return importiereLogDatei(
            label, pfad, datei(log), contest ? QStringLiteral("CABRILLO") : QStringLiteral("ADIF"));
    }

    // The QSOs of the bound log as the legacy engine is to hold them.
    std::vector<Eintrag> eintraege()
    {
        std::vector<Eintrag> r;
        TdbQSO& db = *form->dbQSOBrow;
        for (bool ok = db.Erste(eKAll, eDBLimitAll, QString()); ok; ok = db.Naechste(false, true))
            r.push_back({ db.LbGet(GlobCNr::Call), db.LbGet(GlobCNr::Datum), db.LbGet(GlobCNr::Band),
                db.LbGet(GlobCNr::Mode), db.LbGet(GlobCNr::Locator), db.LbGet(GlobCNr::QSLr),
                db.LbGet(GlobCNr::DXCC) });
        return r;
    }

    // Band and mode of each call as the bound log holds them.
    std::map<QString, std::pair<QString, QString>> bandUndMode()
    {
        std::map<QString, std::pair<QString, QString>> r;
        TdbQSO& db = *form->dbQSOBrow;
        for (bool ok = db.Erste(eKAll, eDBLimitAll, QString()); ok; ok = db.Naechste(false, true))
            r[db.LbGet(GlobCNr::Call)] = { db.LbGet(GlobCNr::Band), db.LbGet(GlobCNr::Mode) };
        return r;
    }

    // The calls of the QSOs the logbook list shows, sorted.
    std::string listenCalls()
    {
        QStringList r;
        for (const qint64 ref : listenRefs())
            r << (form->dbQSOBrow->FindByRef(ref) ? form->dbQSOBrow->LbGet(GlobCNr::Call)
                                                  : QStringLiteral("?"));
        return text(r);
    }
    static std::string text(QStringList l)
    {
        l.sort();
        return l.join(u' ').toStdString();
    }

    void starte(const Lauf& l)
    {
        QStringList baender { QStringLiteral("alle auswählen") };
        if (l.band) {
            baender.clear();
            for (int i = 2; i < form->checklistband->count(); ++i)
                if (form->checklistband->item(i)->text().remove(u' ') == QLatin1String(l.band))
                    baender << form->checklistband->item(i)->text();
            ASSERT_EQ(baender.size(), 1) << items(form->checklistband).join(u'|').toStdString();
        }
        kreuze(form->checklistband, baender);
        kreuze(
            form->CheckListMode, { l.mode ? QString::fromLatin1(l.mode) : QStringLiteral("alle auswählen") });
        form->rstatDXCC->setChecked(true);
        form->cstatbestaetigt->setChecked(l.nurBestaetigt);
        form->checkDatum->setChecked(l.von != nullptr);
        form->eDatumVon->setText(QLatin1String(l.von));
        form->eDatumBis->setText(QLatin1String(l.bis));
        form->eqslr->setText(QStringLiteral("JYLE"));
        form->btnstatistikstart_alt->click();
        // The map window hides the bubble when it draws the run's marks.
        MV4ContainerFkt.HideBlaseCall();
    }

    void klicke(int adif)
    {
        MV4ContainerFkt.TestDXCC(marker.get(), adif, 3, 4, host.karte.get(), form->dbQSOBrow.get(), label,
            form->browlogbuch, form.get(), form->lstatQSOUeberschrift);
    }

    bool blaseSichtbar() const
    {
        return MV4ContainerFkt.blase.titestqso && !MV4ContainerFkt.blase.titestqso->isHidden();
    }

    // Every run, every entity it marked and one it did not: bubble, heading and list of the
    // click, and what the second click leaves.
    void pruefe(Log log)
    {
        const Lauf laeufe[] = {
            { "every QSO" },
            // The band as the band list shows it, which is how the log stores it ("20m", "20 m").
            { "20m", "20m", nullptr, false, nullptr, nullptr, nullptr, nullptr, "QSO's auf %1" },
            { "CW", nullptr, "CW", false, nullptr, nullptr, nullptr, nullptr, "QSO's in CW" },
            { "confirmed only", nullptr, nullptr, true, nullptr, nullptr, nullptr, nullptr,
                "QSO's, nur bestätigte" },
            // The column of an imported log holds the date as shown: it must compare as a day,
            // not as text ("05.03.2024" would sort before "12.02.2024").
            { "a date range", nullptr, nullptr, false, "05.03.2024", "02.04.2024", "20240305", "20240402",
                "QSO's vom 05.03.2024 bis 02.04.2024" },
        };
        const std::vector<Qso> fixture = qsos(log);
        const auto texte = bandUndMode();
        ASSERT_EQ(texte.size(), fixture.size());
        for (const Lauf& l : laeufe) {
            SCOPED_TRACE(l.name);
            starte(l);
            QString kopf = QString::fromUtf8(l.kopf);
            if (l.band)
                for (int i = 2; i < form->checklistband->count(); ++i)
                    if (form->checklistband->item(i)->text().remove(u' ') == QLatin1String(l.band))
                        kopf = kopf.arg(form->checklistband->item(i)->text().trimmed());
            std::map<int, QStringList> erwartet;
            QStringList gezaehlt;
            int ohneLand = 0;
            for (const Qso& q : fixture)
                if (l.zaehlt(q)) {
                    if (q.entitaet != 0)
                        erwartet[q.entitaet] << QString::fromLatin1(q.call);
                    else
                        ++ohneLand;
                    gezaehlt << QString::fromLatin1(q.call);
                }
            // The heading says how many counted QSOs name no entity on their day (QQ1ZZZ).
            if (ohneLand > 0) {
                ASSERT_EQ(ohneLand, 1);
                kopf += (kopf.isEmpty() ? QString() : QStringLiteral(", "))
                    + QStringLiteral("1 QSO ohne DXCC-Land am QSO-Tag");
            }
            // The run marks exactly the expected entities.
            std::set<int> markiert;
            for (const TKarteDXCCMarke& m : karte().tsdxcc)
                markiert.insert(m.adif);
            std::set<int> soll;
            for (const auto& [adif, calls] : erwartet)
                soll.insert(adif);
            EXPECT_EQ(markiert, soll) << statMarkenText(karte().tsdxcc).join(u' ').toStdString();
            EXPECT_EQ(listenCalls(), text(gezaehlt));
            EXPECT_EQ(form->lstatQSOUeberschrift->text().toStdString(), kopf.toStdString());

            // Each entity, and Korea, which no QSO counts for.
            erwartet.try_emplace(137);
            for (const auto& [adif, calls] : erwartet) {
                SCOPED_TRACE(adif);
                QStringList baender, modi;
                for (const QString& c : calls) {
                    const auto& [b, m] = texte.at(c);
                    TMV4ContainerFkt::SortiertEinfuegen(baender, b);
                    TMV4ContainerFkt::SortiertEinfuegen(modi, m);
                }
                klicke(adif);
                ASSERT_TRUE(blaseSichtbar());
                ASSERT_EQ(MV4ContainerFkt.blase.zeilen.size(), 5);
                EXPECT_EQ(MV4ContainerFkt.blase.zeilen[2].toStdString(),
                    baender.join(QStringLiteral("  ")).toStdString());
                EXPECT_EQ(MV4ContainerFkt.blase.zeilen[4].toStdString(),
                    modi.join(QStringLiteral("  ")).toStdString());
                EXPECT_TRUE(
                    form->lstatQSOUeberschrift->text().startsWith(QStringLiteral("QSO's mit DXCC \"")))
                    << form->lstatQSOUeberschrift->text().toStdString();
                EXPECT_EQ(listenCalls(), text(calls));
                // The second click: bubble and test heading gone, the counted QSOs back in the
                // list under the heading that names them.
                klicke(adif);
                EXPECT_FALSE(blaseSichtbar());
                EXPECT_EQ(form->lstatQSOUeberschrift->text().toStdString(), kopf.toStdString());
                EXPECT_EQ(listenCalls(), text(gezaehlt));
            }
        }
        // The heading follows the list when another run or another logbook takes it over.
        klicke(339);
        EXPECT_FALSE(form->lstatQSOUeberschrift->text().isEmpty());
        starte(laeufe[0]);
        EXPECT_EQ(form->lstatQSOUeberschrift->text(), QStringLiteral("1 QSO ohne DXCC-Land am QSO-Tag"));
        klicke(339);
        ASSERT_FALSE(form->lstatQSOUeberschrift->text().isEmpty());
        form->logbuchWechseln = [](TdbProject*, const QString&) {};
        form->ChangeDKLog(QStringLiteral("ZU601234.DAT"));
        EXPECT_TRUE(form->lstatQSOUeberschrift->text().isEmpty());
    }
};

TEST_P(EntitaetKlick, BubbleAndListHoldTheQsosTheRunCounted)
{
    const Log log = GetParam();
    legeLogAn({});
    ASSERT_TRUE(importiere(log));
    panel();
    ASSERT_EQ(form->dbQSOBrow->getTreiberTyp(), eTreiberSQLite);
    const std::vector<Eintrag> gelesen = eintraege();
    {
        SCOPED_TRACE("SQLite");
        pruefe(log);
    }
    legeAltesLogAn(gelesen);
    panel();
    ASSERT_EQ(form->dbQSOBrow->getTreiberTyp(), eTreiberIsam);
    {
        SCOPED_TRACE("legacy engine");
        pruefe(log);
    }
}

INSTANTIATE_TEST_SUITE_P(Logs, EntitaetKlick,
    testing::Values(Log::AdifOhneDxcc, Log::AdifMitDxcc, Log::Contest),
    [](const testing::TestParamInfo<Log>& i) {
        switch (i.param) {
        case Log::AdifOhneDxcc:
            return "AdifWithoutDxcc";
        case Log::AdifMitDxcc:
            return "AdifWithDxccNumbers";
        case Log::Contest:
            return "ContestLog";
        }
        return "";
    });

} // namespace
