// QSOs of deleted entities in the running program with its starter data: a logbook of one old
// QSO read through "anderes Log öffnen" shows its station's mark, its square and its entity's
// ring in the statistics view, and a click on the ring shows the entity in its bubble and lists
// the QSO under the entity's key.
#include "ProgrammKind.h"
#include "ProgrammLaufTest.h"
#include "app/container/TMV4ContainerFkt.h"
#include "app/container/Tmv4containerform2.h"
#include "browse/TBrowDBModel.h"
#include "browse/TBrowDBTabelle.h"
#include "browse/TpzBrow.h"
#include "browse/TpzBrowDBGridCtrl.h"
#include "logbook/GlobCNr.h"
#include "logbook/TdbQSO.h"
#include "map/TKarteDXCCKreis.h"
#include "map/TKarteQSO.h"
#include "map/TKarteallInterface.h"
#include "radio/DxccTabellen.h"
#include "radio/TdbPrefix.h"
#include "ui/TpzBitBtn.h"
#include "ui/pzTag.h"

#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Runs three one-QSO logs through the program, one after the other, and checks each in the
// station, locator and DXCC kinds of the statistics. The expected locator, name and key are read
// from the prefix table by ADIF number, so the program's own placing of the call is tested against
// that table. Each run follows the same order: choose the kind, press the start button, wait until
// the map rests, then read the marks. The passes share one window and one log path, so each ends
// by closing the statistics.
class StatistikGeloeschteLaender : public ProgrammLaufTest
{
protected:
    // The ASSERT here leaves only this helper, so after a missing button the calling test carries
    // on.
    static void klick(Tmv4containerform& f, const char* knopf)
    {
        QToolButton* b = f.menueKnopf(QString::fromLatin1(knopf));
        ASSERT_NE(b, nullptr) << knopf;
        QTest::mouseClick(b, Qt::LeftButton);
        QTest::qWait(20);
    }
    // The calls of the rows the statistics' list shows.
    static QStringList zeilen(Tmv4containerform2& f2)
    {
        QStringList r;
        TBrowDBTabelle* t = f2.browlogbuch->BrowDBGridCtrl->Model()->Tabelle();
        if (!t || !f2.dbQSOBrow)
            return r;
        // The lookups below move this local TdbQSO, not the form's own dbQSOBrow, which belongs to
        // the list being tested.
        TdbQSO q(f2.dbQSOBrow->getdbProjectFest(), eLbLog, eDBFlushNein, QString(), eTreiberSQLite, false);
        // A row whose ref finds no QSO becomes "?", so a stale row still shows up in the
        // comparison; a null row is skipped.
        for (int z = 0; z < t->RecordCount(); ++z)
            if (const TBrowDBTabelle::Zeile* zeile = t->GetZeile(z))
                r << (q.FindByRef(zeile->ref) ? q.LbGet(GlobCNr::Call) : QStringLiteral("?"));
        return r;
    }
};

TEST_F(StatistikGeloeschteLaender, AnOldQsoReadAloneStandsInEveryKindOfTheStatistics)
{
    struct Fall
    {
        const char* call;
        int adif; // on 15.03.1960: Palestine, Malaya, Ryukyu Is.
    } const faelle[] = { { "4X1OLD", 196 }, { "9M2OLD", 155 }, { "JR6OLD", 193 } };
    lauf([&](TwjHauptWin& w, THauptwinDienste& dienste) {
        Tmv4containerform* f = zeige(w, dienste);
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return dienste.LabelProjekt() != nullptr; }, 20000));
        for (const Fall& fall : faelle) {
            SCOPED_TRACE(fall.call);
            const QByteArray call(fall.call);
            const QString pfad = datenDir.path() + QStringLiteral("/alt.adi");
            {
                // The inner block ends the QFile's life, which flushes and closes the file before
                // the program reads it. Truncate matters because every pass writes to the same
                // path.
                QFile d(pfad);
                ASSERT_TRUE(d.open(QIODevice::WriteOnly | QIODevice::Truncate));
                // The record has neither a DXCC nor a locator field, so the entity can come only
                // from call and date. For "4X1OLD" the call field reads <CALL:6>4X1OLD.
                d.write("Alt <EOH>\n<CALL:" + QByteArray::number(call.size()) + '>' + call
                    + " <QSO_DATE:8>19600315 <TIME_ON:4>1200 <BAND:3>20m <MODE:2>CW <EOR>\n");
            }
            ProgrammKind::waehleLog(w, pfad);
            ASSERT_TRUE(warteBisKarteRuht(*f));
            TdbPrefix p(ePrefix);
            ASSERT_TRUE(p.FindeADIF(fall.adif));
            const QString loc = p.Loc().trimmed(), name = DxccTabellen::VollerName(fall.adif, p.Country());
            // The list and the bubble name a deleted entity by the prefix it had, not its "*" key.
            const QString key = p.AnzeigeSchluessel(fall.adif);
            // The heading and bubble are compared with this same key further down, so a "*" in it
            // would pass there unnoticed.
            EXPECT_FALSE(key.contains(u'*'));
            ASSERT_EQ(loc.size(), 6);

            klick(*f, "menueStatistik");
            Tmv4containerform2* f2 = form2(*f);
            ASSERT_NE(f2, nullptr);
            // Fixes the answer at false, independent of the machine's network; set in each pass
            // because f2 is fetched anew.
            f2->istOnline = [] { return false; };
            ASSERT_TRUE(warteBisKarteRuht(*f));
            TKarteallInterface& k = *f->Karte_;

            f2->rstatStation->setChecked(true);
            QTest::mouseClick(f2->btnstatistikstart_alt, Qt::LeftButton);
            ASSERT_TRUE(warteBisKarteRuht(*f));
            ASSERT_TRUE(k.tsqso);
            ASSERT_EQ(k.tsqso->size(), 1u);
            EXPECT_EQ(k.tsqso->front().call, QString::fromLatin1(fall.call));
            EXPECT_EQ(k.tsqso->front().locator, loc);

            f2->rstatLoc->setChecked(true);
            QTest::mouseClick(f2->btnstatistikstart_alt, Qt::LeftButton);
            ASSERT_TRUE(warteBisKarteRuht(*f));
            ASSERT_EQ(k.tsLocAnzeige.size(), 1);
            // The locator kind marks the square, the first four of the six characters: AB12cd
            // would give AB12.
            EXPECT_EQ(k.tsLocAnzeige.begin()->loc, loc.left(4));

            f2->rstatDXCC->setChecked(true);
            QTest::mouseClick(f2->btnstatistikstart_alt, Qt::LeftButton);
            ASSERT_TRUE(warteBisKarteRuht(*f));
            ASSERT_EQ(k.tsdxcc.size(), 1);
            EXPECT_EQ(k.tsdxcc.begin()->adif, fall.adif);
            EXPECT_EQ(k.tsdxcc.begin()->loc, loc);
            TKarteDXCCKreis* ring = nullptr;
            // The search covers all descendants of the window and skips hidden rings; if several
            // matched, the last would be taken.
            for (TKarteDXCCKreis* r : w.findChildren<TKarteDXCCKreis*>())
                if (pzTag(r) == fall.adif && r->isVisible())
                    ring = r;
            ASSERT_NE(ring, nullptr) << "the entity's ring on the map";
            QTest::mouseClick(ring, Qt::LeftButton, {}, ring->rect().center());
            EXPECT_EQ(f2->lstatQSOUeberschrift->text(), QStringLiteral("QSO's mit DXCC \"%1\"").arg(key));
            // Comparing whole lists also proves that no second row is shown.
            EXPECT_EQ(zeilen(*f2), QStringList { QString::fromLatin1(fall.call) });
            // The bubble names the entity with the band and mode of its QSO.
            ASSERT_EQ(MV4ContainerFkt.blase.zeilen.size(), 5);
            EXPECT_EQ(MV4ContainerFkt.blase.zeilen[0], key + u' ' + name);
            EXPECT_EQ(MV4ContainerFkt.blase.zeilen[2], QStringLiteral("20m"));
            EXPECT_EQ(MV4ContainerFkt.blase.zeilen[4], QStringLiteral("CW"));
            // Pictures are saved only when the variable names a folder; the call in the file name
            // keeps the three passes apart.
            if (qEnvironmentVariableIsSet("MORVATH_BILDER"))
                w.grab().save(qEnvironmentVariable("MORVATH_BILDER") + QStringLiteral("/geloescht-")
                    + QString::fromLatin1(fall.call) + QStringLiteral(".png"));

            // The next pass opens the statistics from the menu again, so the view is closed and
            // the map at rest before another log is chosen.
            QTest::mouseClick(f2->btnstatistikschliessen, Qt::LeftButton);
            ASSERT_TRUE(warteBisKarteRuht(*f));
        }
    });
}

} // namespace
