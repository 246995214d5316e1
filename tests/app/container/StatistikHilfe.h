// The surroundings of the statistics and worked-test tests: the second container form's tests
// with a current label project whose kind-9 logbook holds a small fixture log.
#pragma once

#include "Containerform2Hilfe.h"

#include "browse/TBrowDBModel.h"
#include "browse/TBrowDBTabelle.h"
#include "browse/TpzBrow.h"
#include "browse/TpzBrowDBGridCtrl.h"
#include "browse/TpzBrowStringGridCtrl.h"
#include "db/TdbTreiber.h"
#include "logbook/GlobCNr.h"
#include "logbook/TToDatQSO.h"
#include "logbook/TToProjecte.h"
#include "logbook/TdbProject.h"
#include "logbook/TdbQSO.h"
#include "map/TKarteQSO.h"
#include "ui/TpzEdit.h"

#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>
#include <vector>

namespace stattest {

struct Q
{
    const char* call;
    const char* datum;
    const char* band;
    const char* mode;
    const char* loc;
    const char* qslr;
    const char* dxcc;
};

// Mixed QSL characters, a "cm" band, a QSO without locator, a single F QSO whose own locator is
// not its entity's.
inline const std::vector<Q> kLog = {
    { "DL1AAA", "01.01.2024", "20m", "CW", "JO62MM", "J", "DL" },
    { "DL1AAA", "02.01.2024", "40m", "SSB", "JO62MM", "", "DL" },
    { "OE1BBB", "03.01.2024", "20m", "CW", "JN78AB", "", "OE" },
    { "F1CCC", "04.01.2024", "40m", "CW", "JN18CD", "NY", "F" },
    { "DL2DDD", "05.01.2024", "23cm", "FM", "", "", "DL" },
    { "OE2EEE", "06.01.2024", "20m", "SSB", "JN78XY", "E", "OE" },
    { "F5ZZZ", "07.01.2024", "15m", "RTTY", "JN05AA", "", "F" },
};

class StatistikTest : public form2test::Form2Test
{
protected:
    TdbProject* label = nullptr;

    // A label project over a kind-9 logbook file, made current, holding the QSOs.
    void legeLogAn(const std::vector<Q>& qsos, const QString& datei = QStringLiteral("statlog.db"))
    {
        {
            TdbProject l(eProjectLabel, 0, eDBFlushNein, eTreiberSQLite);
            l.Clear();
            l.setName(QStringLiteral("Statistik"));
            TLLogbuch LL = l.getLL_();
            LL.setDateiTyp(enumDateiTyp::SQLite);
            LL.setImportDatei(datei.startsWith(u'/') ? datei : logbuch + datei);
            LL.setLogbuchprogramm(QStringLiteral("DRASKEL3"));
            l.setLL(LL);
            ASSERT_TRUE(l.Add());
        }
        ToProjecte().Zuruecksetzen();
        label = ToProjecte().getAktLabel();
        ASSERT_TRUE(label);
        if (qsos.empty())
            return;
        TdbQSO q(label, eLbLog, eDBFlushNein, QString(), eTreiberSQLite, true);
        ASSERT_TRUE(q.getDB());
        for (const Q& s : qsos) {
            q.Clear();
            q.LbSet(GlobCNr::Call, QString::fromLatin1(s.call));
            q.LbSet(GlobCNr::Datum, QString::fromLatin1(s.datum));
            q.LbSet(GlobCNr::Band, QString::fromLatin1(s.band));
            q.LbSet(GlobCNr::Mode, QString::fromLatin1(s.mode));
            q.LbSet(GlobCNr::Locator, QString::fromLatin1(s.loc));
            q.LbSet(GlobCNr::QSLr, QString::fromLatin1(s.qslr));
            q.LbSet(GlobCNr::DXCC, QString::fromLatin1(s.dxcc));
            ASSERT_TRUE(q.Add(eDBAddStd, false)) << s.call;
        }
    }

    // The panel bound to the log: list built, band and mode lists filled.
    void panel()
    {
        form->dbProjectStatQSOs = label;
        form->ReinitQSOBrow();
        ASSERT_TRUE(form->dbQSOBrow);
        form->initlogbandmode();
    }

    static QStringList items(QListWidget* l)
    {
        QStringList r;
        for (int i = 0; i < l->count(); ++i)
            r << l->item(i)->text();
        return r;
    }
    static void kreuze(QListWidget* l, const QStringList& texte)
    {
        const QSignalBlocker b(l);
        for (int i = 0; i < l->count(); ++i)
            l->item(i)->setCheckState(texte.contains(l->item(i)->text()) ? Qt::Checked : Qt::Unchecked);
    }
    TKarteallInterface& karte() { return *host.karte; }

    // The station marks in list order, each as "number;call;locator;" and "J" when confirmed.
    QStringList marken()
    {
        QStringList r;
        if (karte().tsqso)
            for (const TKarteQSO& q : *karte().tsqso)
                r << QString::number(q.ref) + u';' + q.call + u';' + q.locator + u';'
                        + (q.bestaetigt ? QStringLiteral("J") : QString());
        return r;
    }

    // The reference numbers of the QSOs the logbook list shows, in its order. The SQLite view reads
    // its rows from its table; the legacy view holds one screen of its key browser, so it is
    // walked row by row.
    std::vector<qint64> listenRefs()
    {
        TpzBrow* b = form->browlogbuch;
        std::vector<qint64> refs;
        if (b->getBrowTyp() == eBrowTypStringgrid) {
            b->BrowStringGridCtrl->FirstPage();
            for (qint64 vorige = 0;;) {
                const qint64 ref = b->GetCurrentDatRef();
                if (ref <= 0 || ref == vorige)
                    break;
                refs.push_back(ref);
                vorige = ref;
                b->BrowStringGridCtrl->Linedown();
            }
        } else if (TBrowDBTabelle* t = b->BrowDBGridCtrl->Model()->Tabelle()) {
            for (int z = 0; z < t->RecordCount(); ++z)
                if (const TBrowDBTabelle::Zeile* zeile = t->GetZeile(z))
                    refs.push_back(zeile->ref);
        }
        return refs;
    }

    // The station marks without the reference numbers, sorted.
    QStringList stationen()
    {
        QStringList r;
        for (const QString& z : marken())
            r << z.section(u';', 1);
        r.sort();
        return r;
    }
};

// One QSO of the tests that store the same log on both engines.
struct Eintrag
{
    QString call, datum, band, mode, loc, qslr, dxcc;
};

// Tests that store the same QSOs once on SQLite and once on the legacy engine, which neither
// groups nor applies SQL conditions: a user must see the same either way.
class ZweiWegeTest : public StatistikTest
{
protected:
    QTemporaryDir programm;
    ToSetupExtern altesExtern = *ToSetups.getExtern();
    std::unique_ptr<TdbProject> altLabel;

    ~ZweiWegeTest() override
    {
        // The form closes its log with the label it was given: before the label goes.
        form.reset();
        if (altLabel) {
            TdbTreiber* keiner = nullptr;
            ToDatQSO().Close(altLabel.get(), eLbLog, true, keiner, eTreiberIsam, false);
        }
        ToSetups.setExtern(altesExtern);
    }

    static void schreibe(TdbQSO& q, const std::vector<Eintrag>& qsos)
    {
        for (const Eintrag& s : qsos) {
            q.Clear();
            q.LbSet(GlobCNr::Call, s.call);
            q.LbSet(GlobCNr::Datum, s.datum);
            q.LbSet(GlobCNr::Band, s.band);
            q.LbSet(GlobCNr::Mode, s.mode);
            q.LbSet(GlobCNr::Locator, s.loc);
            q.LbSet(GlobCNr::QSLr, s.qslr);
            q.LbSet(GlobCNr::DXCC, s.dxcc);
            ASSERT_TRUE(q.Add(eDBAddStd, false)) << s.call.toStdString();
        }
    }

    // The QSOs in a new current log on SQLite.
    void legeSqliteLogAn(const std::vector<Eintrag>& qsos)
    {
        legeLogAn({});
        TdbQSO q(label, eLbLog, eDBFlushNein, QString(), eTreiberSQLite, true);
        ASSERT_TRUE(q.getDB());
        schreibe(q, qsos);
    }

    // A second label over a log of the same kind that the legacy engine holds: the older
    // program's files lie in the program folder, so logbooks open on that engine.
    void legeAltesLogAn(const std::vector<Eintrag>& qsos)
    {
        QFile exe(programm.path() + QStringLiteral("/DRASKEL5.EXE"));
        ASSERT_TRUE(exe.open(QIODevice::WriteOnly));
        exe.close();
        ToSetups.getExtern()->Programme().setDraskelPfadProg(programm.path() + u'/');
        ASSERT_EQ(ToProjecte().TestDKTreiber(), eTreiberIsam);
        {
            TdbProject l(eProjectLabel, 0, eDBFlushNein, eTreiberSQLite);
            l.Clear();
            l.setName(QStringLiteral("StatistikAlt"));
            TLLogbuch LL = l.getLL_();
            LL.setDateiTyp(enumDateiTyp::SQLite);
            LL.setImportDatei(logbuch + QStringLiteral("altlog"));
            LL.setLogbuchprogramm(QStringLiteral("DRASKEL3"));
            l.setLL(LL);
            ASSERT_TRUE(l.Add());
        }
        altLabel = std::make_unique<TdbProject>(eProjectLabel, 0, eDBFlushNein, eTreiberSQLite);
        bool gefunden = false;
        for (bool ok = altLabel->Erste(0, eDBLimitAll); ok; ok = altLabel->Naechste(false, true))
            if (altLabel->Name() == QStringLiteral("StatistikAlt")) {
                gefunden = true;
                break;
            }
        ASSERT_TRUE(gefunden);
        TdbQSO q(altLabel.get(), eLbLog, eDBFlushJa, QString(), eTreiberSQLite, false);
        ASSERT_TRUE(q.getDB());
        ASSERT_EQ(q.getTreiberTyp(), eTreiberIsam);
        schreibe(q, qsos);
        label = altLabel.get();
    }
};

} // namespace stattest
