// The five reference side lists of the second container form on a map window stand-in: opening
// and closing, the quick search's filters (lower case, umlauts, quotes, empty), the map follow
// with its scroll timers driven by the test, the show operations of entities, IOTA groups,
// lighthouses and places, and the place lists' edit state.
#include "Containerform2Hilfe.h"

#include "browse/TBrowDBTabelle.h"
#include "browse/TpzBrow.h"
#include "browse/TpzBrowDBGridCtrl.h"
#include "browse/TpzMouseDBGrid.h"
#include "lists/KartenFensterHooks.h"
#include "lists/TDatenOrteEingForm.h"
#include "photos/TdbFoto.h"
#include "refdata/TdbIOTA.h"
#include "refdata/TdbOrte.h"
#include "ui/TpzBitBtn.h"
#include "ui/TpzEdit.h"
#include "ui/TpzPanel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>

using namespace form2test;

namespace {

// uhrLaeuft and laeuftEinTimer look only at the lists named here, so a list missing from this
// table could start its timer without a test noticing.
constexpr eSeitenliste alleListen[] = { eSeitenliste::IOTA, eSeitenliste::Lighthouse, eSeitenliste::Prefix,
    eSeitenliste::OrteWelt, eSeitenliste::OrteDL };

// Before each test the constructor fills the tables with a few entities, island groups,
// lighthouses and places, chosen so that a search or a double click has a known result. A test
// opens a list with oeffne, puts it on a row with stelle, and reads back the rows, the entries in
// host.log and the addresses in seiten. The scroll timers are driven by uhrLaeuft, the place
// dialog by imDialog.
class ListenTest : public Form2Test
{
protected:
    QLabel* turm = nullptr;
    // The page addresses the form asks to show, in the order of asking. Tests clear it before a
    // step whose page they want to see alone.
    QList<QUrl> seiten;
    QTemporaryDir bilder;
    // A copy, taken before the constructor body points the picture directory at the temporary one.
    // The destructor writes it back, because ToSetups is shared with the tests that follow.
    ToSetupDirs alteDirs = *ToSetups.getDirs();
    QTimer dialogTimer;

    ListenTest()
    {
        // The map window's lighthouse picture, found by name.
        turm = new QLabel(host.unter);
        turm->setObjectName(QStringLiteral("leuchtturmimage2"));
        // The size matters to the lighthouse test: the picture stands with its foot on the
        // position, so its height of 20 is subtracted there, and the label is centred on it.
        turm->resize(10, 20);
        turm->hide();
        form->zeigeLandseite = [this](const QUrl& u) { seiten << u; };
        ToSetupDirs d = alteDirs;
        d.setDirBildertauschQSL(bilder.path() + u'/');
        ToSetups.setDirs(d);

        // The two entities get their page from different sources: 227 from a link inside a longer
        // text, 206 from its German name alone. The entity test relies on both.
        land(227, QStringLiteral("Info: https://de.wikipedia.org/wiki/Frankreich"), {});
        land(206, {}, QStringLiteral("Österreich"));
        {
            // The entity that gets no page. Its country text contains a "(", which for other
            // entities is enough to form an address, so an empty result shows the exclusion and
            // not a missing bracket.
            TdbPrefix db(ePrefix);
            db.Clear();
            db.SetPrefix(QStringLiteral("1A"));
            db.SetDXCC(QStringLiteral("1A"));
            db.SetLoc(QStringLiteral("JN61"));
            db.SetADIFNr(246);
            db.SetCountry(QStringLiteral("Malteser-Ritterorden (Rom)"));
            db.SetSel(QChar(u'H'));
            EXPECT_TRUE(db.Add());
        }
        iota(eIOTAStd, "EU-005", "Great Britain");
        iota(eIOTAStd, "AF-004", "Azoren");
        iota(eIOTAStd, "LH-001", "Lichtturm");
        iota(eIOTAStd, "NA-1", "Kurz");
        // The coordinate table holds the number without its dash, so EU005 belongs to EU-005
        // above. Two different corners make a rectangle.
        iota(eIOTAKoord, "EU005", {}, -8, 60, 2, 49);
        // Both corners are equal, which makes this group a point. LH-001 and NA-1 get no
        // coordinates at all.
        iota(eIOTAKoord, "AF004", {}, -28, 38, -28, 38);
        leuchtturm("K-001", "Phare Nord", "F", "EU-064", 2.5, 51.0);
        // Longitude and latitude 0 stand for "no position", so a double click on this one has to
        // fall back on its entity OE.
        leuchtturm("K-002", "Ohne Ort", "OE", "", 0, 0);
        ort(eOrteWelt2, QStringLiteral("München"), 11.5, 48.1);
        ort(eOrteWelt2, QStringLiteral("Côte d'Ivoire"), -5.5, 7.5);
        ort(eOrteWelt2, QStringLiteral("Paris"), 2.35, 48.85);
        ort(eOrteDL2, QStringLiteral("Köln"), 6.96, 50.94);
        ort(eOrteDL2, QStringLiteral("Bad Münstereifel"), 6.76, 50.55);
        ort(eOrteDL2, QStringLiteral("Hamm's Hof"), 7.8, 51.7);
    }
    ~ListenTest() override
    {
        // The action of a dialog that never opened may still hold references to locals of a test
        // that is over, so it must not fire any more.
        dialogTimer.stop();
        ToSetups.setDirs(alteDirs);
    }

    static void land(int adif, const QString& afuinfos, const QString& nameDeutsch)
    {
        TdbLandinfo db(eLandinfo, eTreiberSQLite);
        db.Clear();
        TLandinfo r;
        r.setADIF(adif);
        r.setAFUinfos(afuinfos);
        r.setName_deutsch(nameDeutsch);
        db.setRec(r);
        EXPECT_TRUE(db.Add());
    }
    // Writes one record into the table that art selects. The corners are stored only for
    // eIOTAKoord and are ignored otherwise; a null name, which is what {} gives here, leaves the
    // name as Clear left it.
    static void iota(enumIOTA art, const char* nr, const char* name, double x1 = 0, double y1 = 0,
        double x2 = 0, double y2 = 0)
    {
        TdbIOTA db(art, eTreiberSQLite, eDBFlushNein);
        db.Clear();
        db.SetNr(QString::fromLatin1(nr));
        if (name)
            db.SetName(QString::fromUtf8(name));
        if (art == eIOTAKoord) {
            db.Setx1(x1);
            db.Sety1(y1);
            db.Setx2(x2);
            db.Sety2(y2);
        }
        EXPECT_TRUE(db.Add()) << nr;
    }
    // The texts are read as Latin-1, so pass plain ASCII: an umlaut from a UTF-8 source would
    // arrive as two characters. ort takes a QString for that reason.
    static void leuchtturm(
        const char* nr, const char* name, const char* dxcc, const char* iotaNr, double lon, double lat)
    {
        TdbOrte db(eLighthouse, eTreiberSQLite);
        db.Clear();
        db.setNummer(QString::fromLatin1(nr));
        db.setName(QString::fromLatin1(name));
        db.setDXCC(QString::fromLatin1(dxcc));
        db.setIOTAnr(QString::fromLatin1(iotaNr));
        db.setLongitude(lon);
        db.setLatitude(lat);
        EXPECT_TRUE(db.Add()) << nr;
    }
    static qint64 ort(enumOrte art, const QString& name, double lon, double lat)
    {
        TdbOrte db(art, eTreiberSQLite);
        db.Clear();
        db.setName(name);
        db.setLongitude(lon);
        db.setLatitude(lat);
        EXPECT_TRUE(db.Add());
        return db.getWorkRefNr();
    }

    // Opens a list as the map window does: check-close first, then open.
    void oeffne(eSeitenliste l)
    {
        // The check is called with false on the way to opening, and its answer is not needed.
        // Tests that close a list as the toolbar does call it with true and look at what it
        // returns.
        switch (l) {
        case eSeitenliste::IOTA:
            form->MenueIOTACheckClose(false);
            form->MenueIOTAOpen();
            break;
        case eSeitenliste::Lighthouse:
            form->MenueLighthouseCheckClose(false);
            form->MenueLighthouseOpen();
            break;
        case eSeitenliste::Prefix:
            form->MenueDXCCCheckClose(false);
            form->MenueDXCCOpen();
            break;
        case eSeitenliste::OrteWelt:
            form->MenueOrteWeltCheckClose(false);
            form->MenueOrteWeltOpen();
            break;
        case eSeitenliste::OrteDL:
            form->MenueOrteDLCheckClose(false);
            form->MenueOrteDLOpen();
            break;
        }
    }
    TBrowDBTabelle* daten(eSeitenliste l) const
    {
        TpzBrow* b = form->liste(l);
        // A list has no grid control at first, so the result can be null; zeilen and spalte allow
        // for that and stelle asserts it.
        return b->BrowDBGridCtrl ? b->BrowDBGridCtrl->GetDataSet() : nullptr;
    }
    int zeilen(eSeitenliste l) const
    {
        TBrowDBTabelle* t = daten(l);
        // -1 keeps a list that is not open apart from an open one without hits, which gives 0.
        return t && t->IsOpen() ? t->RecordCount() : -1;
    }
    // The texts of a column over all rows the list shows.
    QStringList spalte(eSeitenliste l, const QString& feld) const
    {
        QStringList r;
        TBrowDBTabelle* t = daten(l);
        for (int i = 0; t && i < t->RecordCount(); ++i)
            r << t->FeldText(i, feld).trimmed();
        // Sorted by character code and not in the list's own order, so expected rows in the tests
        // must be written in that order too. A missing table gives an empty result just as a
        // search without hits does; zeilen tells the two apart.
        r.sort();
        return r;
    }
    // Puts a list on the record with that value in a column.
    void stelle(eSeitenliste l, const QString& feld, const QString& wert)
    {
        // A failed ASSERT or FAIL returns from this helper only. The test that called it is marked
        // as failed but runs on, with the list still on its old row.
        TBrowDBTabelle* t = daten(l);
        ASSERT_TRUE(t);
        // Looks only at the rows the list shows now, so a record hidden by the quick search is not
        // found. With equal values the first row wins.
        for (int i = 0; i < t->RecordCount(); ++i)
            if (t->FeldText(i, feld).trimmed() == wert) {
                form->liste(l)->SetAndUpdateBrowser(t->GetZeile(i)->ref, eBrowRefExakt, true);
                return;
            }
        FAIL() << wert.toStdString();
    }
    // The clock moves on half a second: every scroll timer that runs fires.
    int uhrLaeuft()
    {
        // Nothing is waited for: the handler is called by hand for a list whose timer is active,
        // and the result is the number of such lists. A handler that runs leaves its timer
        // stopped, so a second call straight after gives 0.
        int n = 0;
        for (eSeitenliste l : alleListen)
            if (form->scrollTimer(l)->isActive()) {
                ++n;
                form->ScrollTimer(l);
            }
        return n;
    }
    bool laeuftEinTimer() const
    {
        // Only asks and fires nothing, so a pending jump stays pending, unlike with uhrLaeuft.
        for (eSeitenliste l : alleListen)
            if (form->scrollTimer(l)->isActive())
                return true;
        return false;
    }
    // The width of the information box once it has grown (at most a few seconds).
    int boxBreite(int erwartet) const
    {
        QElapsedTimer uhr;
        uhr.start();
        // The box grows while events are handled, so the loop lets them run for 10 ms at a time.
        // It gives up after 20 s and returns the width reached by then, so that the comparison in
        // the test fails with the real number; -1 means there is no box. The pointer is read anew
        // in each round because events run in between.
        while (form->tilandinfo && form->tilandinfo->width() != erwartet && uhr.elapsed() < 20000)
            QTest::qWait(10);
        return form->tilandinfo ? form->tilandinfo->width() : -1;
    }
    // The show operations run alone: a pending start timer keeps the lists' scroll timers off.
    void ohneKartenfolgen() { form->starttimer->start(3600 * 1000); }
    // Acts on the place dialog as soon as it shows modally.
    void imDialog(std::function<void(TDatenOrteEingForm&)> aktion)
    {
        // Call this before the step that opens the dialog: that step blocks in the dialog's own
        // event loop, and it is there that the timer fires. The disconnect drops the action of an
        // earlier call, which would otherwise run a second time.
        dialogTimer.disconnect();
        dialogTimer.setInterval(5);
        QObject::connect(&dialogTimer, &QTimer::timeout, [this, aktion] {
            auto* f = qobject_cast<TDatenOrteEingForm*>(QApplication::activeModalWidget());
            // Not there yet, or another modal window is in front: the timer keeps running and asks
            // again after 5 ms.
            if (!f || !f->isVisible())
                return;
            // Stopped before the action, because typing and clicking in the dialog can handle
            // events and would let the timer start the same action again inside itself.
            dialogTimer.stop();
            aktion(*f);
        });
        dialogTimer.start();
    }
};

// ---- opening and closing ----

TEST_F(ListenTest, OeffnenHebtDieSperreUndSchliessenEndetBeimKartenfenster)
{
    // The lists are opened one after the other without closing any, so the closing steps below
    // find them shown.
    for (eSeitenliste l : alleListen) {
        SCOPED_TRACE(int(l));
        EXPECT_TRUE(form->liste(l)->Datenzugriff_gesperrt);
        oeffne(l);
        EXPECT_FALSE(form->liste(l)->Datenzugriff_gesperrt);
        EXPECT_GT(zeilen(l), 0);
        EXPECT_FALSE(form->liste(l)->parentWidget()->isHidden());
        if (form->liste(l)->FooterPanel) {
            EXPECT_TRUE(form->liste(l)->FooterPanel->isHidden());
        }
    }
    // Closing through the toolbar: the shown list closes and reports it; a hidden one does not.
    host.log.clear();
    // The return value says whether there was something to close: true for the shown list, false
    // for the second call on the same one.
    EXPECT_TRUE(form->MenueOrteWeltCheckClose(true));
    EXPECT_TRUE(form->panelOrteWelt->isHidden());
    EXPECT_FALSE(form->MenueOrteWeltCheckClose(true));
    // Through the close button: the same end.
    QTest::mouseClick(form->btnOrteDLschliessen, Qt::LeftButton);
    EXPECT_TRUE(form->panelOrteDL->isHidden());
    // One from the toolbar and one from the button. The refused call in between must not have
    // added a third.
    EXPECT_EQ(host.anzahl(QStringLiteral("BrowClose")), 2);

    // The IOTA list clears the position marker and keeps the map position; the prefix list
    // resets it.
    host.karte->zeigeposition = true;
    EXPECT_TRUE(form->MenueIOTACheckClose(true));
    EXPECT_FALSE(host.karte->zeigeposition);
    EXPECT_TRUE(form->PanelIOTA->isHidden());
    EXPECT_TRUE(host.log.contains(QStringLiteral("WebWeg")));
    EXPECT_TRUE(host.log.contains(QStringLiteral("HideAll")));
    EXPECT_TRUE(form->MenueDXCCCheckClose(true));
    EXPECT_TRUE(form->PanelPrefix->isHidden());
    // The log was last cleared before the two place lists closed, so this is the count over all
    // four closes.
    EXPECT_EQ(host.anzahl(QStringLiteral("panelrechtskarteResize")), 2);
}

TEST_F(ListenTest, PrefixUndOrteVergessenIhreSucheIOTAUndLeuchttuermeNicht)
{
    // The first round only opens the lists. The searches typed afterwards are then put to the test
    // by opening a second time, without closing in between.
    for (eSeitenliste l : alleListen)
        oeffne(l);
    const int prefixe = zeilen(eSeitenliste::Prefix);
    // At least the five entities used in these tests: 1A from the constructor, and F, DL, OE and
    // HL, which are there already.
    EXPECT_GE(prefixe, 5);
    form->eIOTAschnellsuche->setText(QStringLiteral("eu"));
    form->eLighthouseschnellsuche->setText(QStringLiteral("k-001"));
    form->eDXCCschnellsuche->setText(QStringLiteral("o"));
    form->eOrteweltschnellsuche->setText(QStringLiteral("par"));
    form->eOrtedlschnellsuche->setText(QStringLiteral("köln"));
    EXPECT_TRUE(form->orteweltgeaendert);
    EXPECT_TRUE(form->ortedlgeaendert);
    EXPECT_TRUE(form->prefixgeaendert);
    // The world list stands on Paris when it opens again.
    stelle(eSeitenliste::OrteWelt, QStringLiteral("Name"), QStringLiteral("Paris"));
    // Taken while the search "par" is still set. The reference number identifies the record
    // itself, so it can be compared after the list has its three rows back and Paris stands in
    // another line.
    const qint64 paris = form->browOrteWelt->GetCurrentDatRef();
    for (eSeitenliste l : alleListen)
        oeffne(l);
    // "eu" and "k-001" still filter after opening again, hence one row each. The place and prefix
    // lists come back whole because their search fields were emptied.
    EXPECT_EQ(zeilen(eSeitenliste::IOTA), 1);
    EXPECT_EQ(zeilen(eSeitenliste::Lighthouse), 1);
    EXPECT_EQ(form->eIOTAschnellsuche->text(), QStringLiteral("eu"));
    EXPECT_TRUE(form->eDXCCschnellsuche->text().isEmpty());
    EXPECT_TRUE(form->eOrteweltschnellsuche->text().isEmpty());
    EXPECT_EQ(zeilen(eSeitenliste::OrteWelt), 3);
    EXPECT_EQ(zeilen(eSeitenliste::OrteDL), 3);
    EXPECT_EQ(zeilen(eSeitenliste::Prefix), prefixe);
    EXPECT_FALSE(form->orteweltgeaendert);
    EXPECT_FALSE(form->ortedlgeaendert);
    EXPECT_EQ(form->browOrteWelt->GetCurrentDatRef(), paris);
}

// ---- quick search ----

TEST(ListenFilter, MusterGehenAlsWerteHinein)
{
    // The typed text may reach the query only through the parameters. Two patterns are made from
    // it in upper case: "O'; DROP%" for fields that begin with the text and "%O'; DROP%" for the
    // country, which contains it. The quote stays single, since a bound value needs no doubling.
    TpzBrow::FilterParams p;
    const QString f
        = Tmv4containerform2::SchnellsucheFilter(eSeitenliste::Prefix, QStringLiteral("o'; drop"), p);
    EXPECT_FALSE(f.contains(u'\'')) << f.toStdString();
    EXPECT_FALSE(f.contains(QStringLiteral("drop"), Qt::CaseInsensitive)) << f.toStdString();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].second, QStringLiteral("O'; DROP%"));
    EXPECT_EQ(p[1].second, QStringLiteral("%O'; DROP%"));
}

TEST_F(ListenTest, SchnellsucheAlsTabelle)
{
    for (eSeitenliste l : alleListen)
        oeffne(l);
    struct Fall
    {
        eSeitenliste liste;
        const char* text;
        const char* feld;
        QStringList zeilen;
    };
    // Places are searched anywhere in the name: "ar" finds Paris and "MÜN" finds Bad Münstereifel.
    // The search for two quotes finds nothing, as it means two characters and Hamm's Hof has only
    // one. The column read need not be the one that matched: "zor" is found in the name Azoren but
    // checked by the number AF-004. For lighthouses the number has to begin with the text, so
    // "001" misses K-001, while "nord" is found inside the name.
    const Fall faelle[] = {
        { eSeitenliste::OrteWelt, "mü", "Name", { QStringLiteral("München") } },
        { eSeitenliste::OrteWelt, "ar", "Name", { QStringLiteral("Paris") } },
        { eSeitenliste::OrteWelt, "CÔTE", "Name", { QStringLiteral("Côte d'Ivoire") } },
        { eSeitenliste::OrteWelt, "e d'i", "Name", { QStringLiteral("Côte d'Ivoire") } },
        { eSeitenliste::OrteWelt, "'", "Name", { QStringLiteral("Côte d'Ivoire") } },
        { eSeitenliste::OrteWelt, "", "Name",
            { QStringLiteral("Côte d'Ivoire"), QStringLiteral("München"), QStringLiteral("Paris") } },
        { eSeitenliste::OrteWelt, "x", "Name", {} },
        { eSeitenliste::OrteDL, "MÜN", "Name", { QStringLiteral("Bad Münstereifel") } },
        { eSeitenliste::OrteDL, "KÖ", "Name", { QStringLiteral("Köln") } },
        { eSeitenliste::OrteDL, "m's", "Name", { QStringLiteral("Hamm's Hof") } },
        { eSeitenliste::OrteDL, "''", "Name", {} },
        { eSeitenliste::IOTA, "eu", "Nr", { QStringLiteral("EU-005") } },
        { eSeitenliste::IOTA, "zor", "Nr", { QStringLiteral("AF-004") } },
        { eSeitenliste::IOTA, "", "Nr",
            { QStringLiteral("AF-004"), QStringLiteral("EU-005"), QStringLiteral("LH-001"),
                QStringLiteral("NA-1") } },
        { eSeitenliste::Lighthouse, "k-00", "Nummer", { QStringLiteral("K-001"), QStringLiteral("K-002") } },
        { eSeitenliste::Lighthouse, "nord", "Nummer", { QStringLiteral("K-001") } },
        { eSeitenliste::Lighthouse, "001", "Nummer", {} },
        // Prefix and DXCC begin with the text, the country contains it.
        { eSeitenliste::Prefix, "ds", "DXCC", { QStringLiteral("HL") } },
        { eSeitenliste::Prefix, "hl", "DXCC", { QStringLiteral("HL") } },
        { eSeitenliste::Prefix, "oe", "DXCC", { QStringLiteral("OE") } },
        { eSeitenliste::Prefix, "f-l", "DXCC", { QStringLiteral("F") } },
        { eSeitenliste::Prefix, "orden", "DXCC", { QStringLiteral("1A") } },
        { eSeitenliste::Prefix, "'", "DXCC", {} },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.text) + " in " + std::to_string(int(f.liste)));
        // Setting the text filters at once, so the rows can be read on the next line. The new text
        // replaces that of the row before; nothing has to be cleared in between.
        form->schnellsuchFeld(f.liste)->setText(QString::fromUtf8(f.text));
        EXPECT_EQ(spalte(f.liste, QString::fromLatin1(f.feld)), f.zeilen);
    }
    // The clear button shows the whole list again.
    form->eOrtedlschnellsuche->setText(QStringLiteral("köln"));
    EXPECT_EQ(zeilen(eSeitenliste::OrteDL), 1);
    QTest::mouseClick(form->btnOrteDLcloseschnellsuche, Qt::LeftButton);
    EXPECT_TRUE(form->eOrtedlschnellsuche->text().isEmpty());
    EXPECT_EQ(zeilen(eSeitenliste::OrteDL), 3);
    EXPECT_EQ(form->BrowOrteDLsuchs, QString());
    // The search text is kept in upper case.
    QTest::keyClicks(form->eIOTAschnellsuche, QStringLiteral("gr"));
    EXPECT_EQ(form->BrowIotasuchs, QStringLiteral("GR"));
    EXPECT_EQ(fehler(), std::string());
}

// ---- map follow ----

TEST_F(ListenTest, KarteFolgtNachEinerHalbenSekunde)
{
    oeffne(eSeitenliste::OrteWelt);
    QTimer* t = form->scrollTimer(eSeitenliste::OrteWelt);
    EXPECT_EQ(t->interval(), 500);
    EXPECT_TRUE(t->isSingleShot());
    // Lets go whatever the opening has started, so that the counts below begin with no timer
    // pending and an empty log.
    uhrLaeuft();
    host.log.clear();
    // A jump of the map leaves exactly one such entry, so the entries count the jumps.
    const auto spruenge = [this] { return host.anzahl(QStringLiteral("Kasten 0 60")); };
    const auto ort = [this](const char* name) {
        // Hides the fixture's function of the same name, which adds a place; here the list is only
        // moved to one.
        stelle(eSeitenliste::OrteWelt, QStringLiteral("Name"), QString::fromUtf8(name));
    };

    // A key in the list starts the timer; quick row changes keep one timer running: one jump
    // after the pause.
    form->browOrteWelt->NaechsteZeileClick();
    EXPECT_TRUE(t->isActive());
    ort("Paris");
    ort("München");
    ort("Paris");
    EXPECT_TRUE(t->isActive());
    EXPECT_EQ(spruenge(), 0);
    // Four row changes, one timer, one jump: a further change while the timer is pending must not
    // queue a second jump.
    EXPECT_EQ(uhrLaeuft(), 1);
    EXPECT_EQ(spruenge(), 1);
    EXPECT_EQ(uhrLaeuft(), 0);
    // The same row again starts nothing.
    ort("Paris");
    EXPECT_FALSE(laeuftEinTimer());

    // While the start timer is pending nothing starts.
    form->starttimer->start(60000);
    // The list does move, but the row remembered for the follow stays Paris. That is why going to
    // München once more, after the start timer has stopped, still counts as a change.
    ort("München");
    EXPECT_FALSE(laeuftEinTimer());
    form->starttimer->stop();

    // keinscroll and scrollstop drop one pending jump each.
    form->keinscroll = true;
    ort("München");
    // The timer did run, so the count is 1, but the number of jumps stays as it was: the handler
    // spent the flag instead of moving the map. The flag works for one jump only and is back to
    // false afterwards.
    EXPECT_EQ(uhrLaeuft(), 1);
    EXPECT_EQ(spruenge(), 1);
    EXPECT_FALSE(form->keinscroll);
    form->scrollstop = true;
    ort("Côte d'Ivoire");
    EXPECT_EQ(uhrLaeuft(), 1);
    EXPECT_EQ(spruenge(), 1);
    EXPECT_FALSE(form->scrollstop);
    ort("Paris");
    EXPECT_EQ(uhrLaeuft(), 1);
    // With both flags spent, the next change of row moves the map again.
    EXPECT_EQ(spruenge(), 2);
}

// A pick the user makes on purpose moves the map even when the list's row stays: a typed search
// that leaves the list on the entry it stood on (the entry of last time), and a click on the
// current row. The opening's own positioning is dropped with the opening, and the suppression
// ends there, so it cannot swallow the first pick.
TEST_F(ListenTest, GewollteWahlFolgtAuchAufDerselbenZeile)
{
    struct Fall
    {
        eSeitenliste liste;
        const char* feld;
        const char* wert;
        const char* suche;
    } const faelle[] = {
        { eSeitenliste::Prefix, "DXCC", "F", "F" },
        { eSeitenliste::OrteWelt, "Name", "Paris", "par" },
        { eSeitenliste::OrteDL, "Name", "Köln", "köln" },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.wert);
        TpzBrow* b = form->liste(f.liste);
        oeffne(f.liste);
        stelle(f.liste, QString::fromLatin1(f.feld), QString::fromUtf8(f.wert));
        // Fires what the positioning started, so that the single jump expected later can come only
        // from the user's pick.
        uhrLaeuft();
        const qint64 zeile = b->GetCurrentDatRef();

        // The opening: what its positioning started goes, and with it the flag.
        form->keinscroll = true;
        // One row on and back again: the list ends where it was, but its timer has been started,
        // as happens when an opening list positions itself. ListeGeoeffnet has to remove both that
        // timer and the flag.
        b->NaechsteZeileClick();
        stelle(f.liste, QString::fromLatin1(f.feld), QString::fromUtf8(f.wert));
        form->ListeGeoeffnet();
        EXPECT_FALSE(laeuftEinTimer());
        EXPECT_FALSE(form->keinscroll);

        // Typed, the list staying on its row: one jump after the pause.
        form->schnellsuchFeld(f.liste)->setText(QString::fromUtf8(f.suche));
        EXPECT_EQ(b->GetCurrentDatRef(), zeile);
        EXPECT_TRUE(form->scrollTimer(f.liste)->isActive());
        EXPECT_EQ(uhrLaeuft(), 1);
        // The clear button picks nothing.
        form->SchnellsucheLeeren(f.liste);
        EXPECT_FALSE(laeuftEinTimer());

        // A click on the current row.
        TpzMouseDBGrid* grid = b->BrowDBGridCtrl->DBControl;
        ASSERT_TRUE(grid->currentIndex().isValid());
        // The signal is sent directly, so the test does not depend on where the row is drawn.
        emit grid->clicked(grid->currentIndex());
        EXPECT_EQ(b->GetCurrentDatRef(), zeile);
        EXPECT_TRUE(form->scrollTimer(f.liste)->isActive());
        EXPECT_EQ(uhrLaeuft(), 1);
        // Leaves nothing behind for the next round: the lists stay open, and uhrLaeuft counts over
        // all of them, so a timer left here would turn the expected 1 into 2.
        form->SchnellsucheLeeren(f.liste);
        uhrLaeuft();
    }
}

TEST_F(ListenTest, ZeilennummerNichtLesbarZeigtHinweis)
{
    oeffne(eSeitenliste::IOTA);
    // Without this a timer left over from the opening would still be active, and the check below
    // that none was started would fail.
    uhrLaeuft();
    // Takes the place of reading the row number and fails with a reason, which the form has to
    // pass on at the end of its message.
    form->leseZeilenID = [](TpzBrow*, qint64&, QString& f) {
        f = QStringLiteral("Spalte fehlt");
        return false;
    };
    form->BrowIOTA->NaechsteZeileClick();
    EXPECT_FALSE(form->timerIOTAScroll->isActive());
    ASSERT_FALSE(dienst.shown.empty());
    const auto& m = dienst.shown.back();
    EXPECT_EQ(m.kind, QStringLiteral("Hinweis"));
    EXPECT_EQ(m.caption, QStringLiteral("Datenbankfehler"));
    EXPECT_EQ(m.ueberschrift, QStringLiteral("Feldzugriff fehlgeschlagen"));
    EXPECT_TRUE(m.text.endsWith(QStringLiteral(" Spalte fehlt"))) << m.text.toStdString();
    EXPECT_GT(m.text.size(), QStringLiteral(" Spalte fehlt").size()) << "the table name comes first";
}

// ---- show operations ----

TEST(ListenLandseite, AdresseAusLinkOderLandText)
{
    const auto seite = [](const QString& info, const QString& land) {
        // The address is built from two entries of the array only: 15 holds the information text,
        // in which a link may stand, and 2 the country text.
        Tlip_Array li {};
        li[15] = info;
        li[2] = land;
        // Compared fully encoded, so that umlauts and blanks show as percent signs and a text
        // encoded twice would be seen as %25.
        return Tmv4containerform2::Landseite(li).toString(QUrl::FullyEncoded);
    };
    const QString basis = QStringLiteral("https://de.wikipedia.org/wiki/");
    // The text before the link is dropped, and a link given with http still ends up as https.
    EXPECT_EQ(seite(QStringLiteral("Info: http://de.wikipedia.org/wiki/Kanada"), {}),
        basis + QStringLiteral("Kanada"));
    // The name is what stands before the "(", without the blanks at its end.
    EXPECT_EQ(seite({}, QStringLiteral("Kanada   ( VE )")), basis + QStringLiteral("Kanada"));
    EXPECT_EQ(seite({}, QStringLiteral("Côte d'Ivoire   ( TU )")),
        basis + QStringLiteral("C%C3%B4te%20d%27Ivoire"));
    EXPECT_EQ(seite({}, QStringLiteral("Vereinigte Staaten   ( K )")),
        basis + QStringLiteral("Vereinigte%20Staaten"));
    // A link already encoded is encoded once.
    EXPECT_EQ(seite(QStringLiteral("siehe de.wikipedia.org/wiki/%C3%96sterreich"), {}),
        basis + QStringLiteral("%C3%96sterreich"));
    // No "(" and no link: no page; the excluded entity never gets one from its text.
    EXPECT_EQ(seite({}, QStringLiteral("Nirgendwo")), QString());
    EXPECT_EQ(seite({}, QStringLiteral("Malteser-Ritterorden (Rom)   ( 1A )")), QString());
    // Nothing of the article can leave the path.
    EXPECT_EQ(seite({}, QStringLiteral("a?b#c   ( X )")), basis + QStringLiteral("a%3Fb%23c"));
}

TEST_F(ListenTest, EntitaetAufWeltOderDeutschlandkarte)
{
    // boxBreite lets real time pass, long enough for a 500 ms scroll timer to fire. A jump from
    // the list would then mix its own entries into host.log.
    ohneKartenfolgen();
    // The pictures have to lie in the exchange directory before the entity is shown. The call in
    // the file name decides the entity, and the two colours tell the pictures apart.
    QImage bild(40, 30, QImage::Format_RGB32);
    bild.fill(Qt::red);
    ASSERT_TRUE(bild.save(bilder.path() + QStringLiteral("/F5ABC.JPG")));
    bild.fill(Qt::blue);
    ASSERT_TRUE(bild.save(bilder.path() + QStringLiteral("/DL1ABC.JPG")));
    oeffne(eSeitenliste::Prefix);

    // F: the world map, the box 300 wide with the entity's number, one picture, the page from
    // the link.
    stelle(eSeitenliste::Prefix, QStringLiteral("DXCC"), QStringLiteral("F"));
    host.log.clear();
    form->BrowPrefixBrowDoppelKlick();
    EXPECT_TRUE(host.log.contains(QStringLiteral("Welt")));
    EXPECT_TRUE(host.log.contains(QStringLiteral("Kasten 1 60")));
    EXPECT_EQ(boxBreite(300), 300);
    ASSERT_TRUE(form->tilandinfo);
    EXPECT_EQ(form->tilandinfo->property("tag").toInt(), 227);
    ASSERT_EQ(form->ListViewPrefix->count(), 1);
    EXPECT_FALSE(form->ListViewPrefix->isHidden());
    // Filled through the store's list builder: the title as caption, the list position as data,
    // a framed preview of the window's large image list.
    EXPECT_EQ(form->ListViewPrefix->item(0)->text(), QStringLiteral("F5ABC"));
    EXPECT_EQ(form->ListViewPrefix->item(0)->data(TdbFoto::RolleBildNr).toInt(), 0);
    EXPECT_EQ(form->ListViewPrefix->iconSize(), IKartenfenster::imgPrefixliste);
    {
        // The middle is checked because the preview has a frame at its edge. A limit of 200
        // instead of pure red leaves room for the losses of JPEG and of scaling.
        const QImage v
            = form->ListViewPrefix->item(0)->icon().pixmap(IKartenfenster::imgPrefixliste).toImage();
        EXPECT_GT(QColor(v.pixel(v.width() / 2, v.height() / 2)).red(), 200);
    }
    EXPECT_EQ(form->panelPrefixUntenUG->height(), 200);
    // Compared as a whole list: the page must be asked for once and not again while the box grows.
    EXPECT_EQ(seiten, QList<QUrl>({ QUrl(QStringLiteral("https://de.wikipedia.org/wiki/Frankreich")) }));
    EXPECT_FALSE(host.kontrolle(QStringLiteral("panelwebmv6"))->isHidden());
    EXPECT_FALSE(host.kontrolle(QStringLiteral("pweblandinfo"))->isHidden());
    EXPECT_TRUE(host.kontrolle(QStringLiteral("pweballe"))->isHidden());
    EXPECT_TRUE(host.panelvis);

    // DL: the Germany map, with its own box, its own card in place of France's and its page.
    seiten.clear();
    stelle(eSeitenliste::Prefix, QStringLiteral("DXCC"), QStringLiteral("DL"));
    host.log.clear();
    form->BrowPrefixBrowDoppelKlick();
    // contains on a string list compares whole entries, so "DL" is not found inside some longer
    // one.
    EXPECT_TRUE(host.log.contains(QStringLiteral("DL")));
    EXPECT_FALSE(host.log.contains(QStringLiteral("Welt")));
    EXPECT_TRUE(host.log.contains(QStringLiteral("Kasten 1 60")));
    ASSERT_TRUE(form->tilandinfo);
    EXPECT_EQ(form->tilandinfo->property("tag").toInt(), 230);
    ASSERT_EQ(form->ListViewPrefix->count(), 1);
    EXPECT_EQ(form->ListViewPrefix->item(0)->text(), QStringLiteral("DL1ABC"));
    EXPECT_FALSE(form->ListViewPrefix->isHidden());
    EXPECT_EQ(seiten, QList<QUrl>({ QUrl(QStringLiteral("https://de.wikipedia.org/wiki/DL-Land")) }));
    // The guard has to be released at the end of the show, or the next double click would be
    // ignored.
    EXPECT_FALSE(form->inprefix);

    // OE: no pictures, the page from the German country name.
    seiten.clear();
    // The fixture gives this entity no link, only the name Österreich, whose first letter becomes
    // %C3%96 in the address.
    stelle(eSeitenliste::Prefix, QStringLiteral("DXCC"), QStringLiteral("OE"));
    form->BrowPrefixBrowDoppelKlick();
    EXPECT_EQ(form->ListViewPrefix->count(), 0);
    EXPECT_TRUE(form->ListViewPrefix->isHidden());
    EXPECT_TRUE(form->Splitter1->isHidden());
    // Without pictures the lower part shrinks to the height of its buttons; with them it was 200.
    EXPECT_EQ(form->panelPrefixUntenUG->height(), form->panelprefixuntenbuttons->height());
    ASSERT_EQ(seiten.size(), 1);
    EXPECT_EQ(seiten[0].toString(QUrl::FullyEncoded),
        QStringLiteral("https://de.wikipedia.org/wiki/%C3%96sterreich"));

    // The excluded entity: box, but no page and the link panel hidden.
    seiten.clear();
    stelle(eSeitenliste::Prefix, QStringLiteral("DXCC"), QStringLiteral("1A"));
    form->BrowPrefixBrowDoppelKlick();
    EXPECT_TRUE(seiten.isEmpty());
    EXPECT_TRUE(host.kontrolle(QStringLiteral("panelwebmv6"))->isHidden());
    EXPECT_FALSE(host.panelvis);

    // A running show ignores a second request.
    form->inprefix = true;
    // The flag is set by hand to stand for a show that is still running.
    host.log.clear();
    form->BrowPrefixBrowDoppelKlick();
    EXPECT_EQ(host.anzahl(QStringLiteral("zeichne")), 0);
    form->inprefix = false;
}

TEST_F(ListenTest, PrefixSuchfeldEnterInDerDXCCOrdnung)
{
    ohneKartenfolgen();
    oeffne(eSeitenliste::Prefix);
    ASSERT_TRUE(form->BrowPrefix->eSuchFeld);
    ASSERT_EQ(form->BrowPrefix->GetCurrentKeyNr(), 14);
    form->BrowPrefix->eSuchFeld->setText(QStringLiteral("oe"));
    host.log.clear();
    form->BrowPrefixSuchfeldEnter();
    // Typed in small letters and found as OE. The record is trimmed before comparing, as the field
    // may be padded.
    EXPECT_EQ(host.karte->KartePrefix.DXCC().trimmed(), QStringLiteral("OE"));
    TdbPrefix p(ePrefix, eTreiberSQLite);
    // FindeDXCC returns 0 when it has found the record, so p now stands on the one the list is
    // expected to show.
    ASSERT_EQ(p.FindeDXCC(QStringLiteral("OE"), false), 0);
    EXPECT_EQ(form->BrowPrefix->GetCurrentDatRef(), p.getWorkRefNr());
    EXPECT_TRUE(host.log.contains(QStringLiteral("Kasten 1 60")));
    // Neither a DXCC key nor a call: nothing changes.
    form->BrowPrefix->eSuchFeld->setText(QStringLiteral("QQ"));
    host.log.clear();
    form->BrowPrefixSuchfeldEnter();
    EXPECT_TRUE(host.log.isEmpty());
}

TEST_F(ListenTest, IOTAGruppen)
{
    ohneKartenfolgen();
    oeffne(eSeitenliste::IOTA);
    // A rectangle group: the map shows the rectangle; the web position is the negated corner.
    stelle(eSeitenliste::IOTA, QStringLiteral("Nr"), QStringLiteral("EU-005"));
    host.log.clear();
    form->BrowIOTABrowDoppelKlick();
    EXPECT_TRUE(host.log.contains(QStringLiteral("zeichne")));
    EXPECT_TRUE(host.log.contains(QStringLiteral("Kasten 1 60")));
    EXPECT_EQ(boxBreite(280), 280);
    // The corner stored is -8 / 60, and the web position holds both values with the sign turned: 8
    // / -60.
    EXPECT_FLOAT_EQ(MV4ContainerFkt.weblongitude, 8.f);
    EXPECT_FLOAT_EQ(MV4ContainerFkt.weblatitude, -60.f);
    EXPECT_EQ(host.karte->eZeichenmodus, eKarteZeichneModusIOTARechteck);
    EXPECT_EQ(host.karte->d_zeigePositionLatitude, 0);
    EXPECT_FALSE(form->iniota);

    // A point group on the Germany map: back to the world map.
    host.karte->setCzeichneDL(true);
    stelle(eSeitenliste::IOTA, QStringLiteral("Nr"), QStringLiteral("AF-004"));
    host.log.clear();
    form->BrowIOTABrowDoppelKlick();
    EXPECT_TRUE(host.log.contains(QStringLiteral("Welt")));
    EXPECT_FLOAT_EQ(MV4ContainerFkt.weblongitude, 28.f);

    // "LH" numbers are ignored; a short number gets its box without a move.
    stelle(eSeitenliste::IOTA, QStringLiteral("Nr"), QStringLiteral("LH-001"));
    host.log.clear();
    form->BrowIOTABrowDoppelKlick();
    EXPECT_TRUE(host.log.isEmpty());
    stelle(eSeitenliste::IOTA, QStringLiteral("Nr"), QStringLiteral("NA-1"));
    host.log.clear();
    form->BrowIOTABrowDoppelKlick();
    // There are no coordinates for this number, so the map is not drawn again, although the
    // information box still opens.
    EXPECT_EQ(host.anzahl(QStringLiteral("zeichne")), 0);
    EXPECT_TRUE(host.log.contains(QStringLiteral("Kasten 1 60")));

    form->iniota = true;
    host.log.clear();
    form->BrowIOTABrowDoppelKlick();
    EXPECT_TRUE(host.log.isEmpty());
    form->iniota = false;
}

TEST_F(ListenTest, Leuchttuerme)
{
    ohneKartenfolgen();
    oeffne(eSeitenliste::Lighthouse);
    stelle(eSeitenliste::Lighthouse, QStringLiteral("Nummer"), QStringLiteral("K-001"));
    host.karte->zeigeposition = true;
    host.log.clear();
    form->browLighthouseBrowDoppelKlick();
    EXPECT_TRUE(host.log.contains(QStringLiteral("zeichne")));
    EXPECT_EQ(boxBreite(250), 250);
    EXPECT_FLOAT_EQ(MV4ContainerFkt.weblongitude, -2.5f);
    EXPECT_FLOAT_EQ(MV4ContainerFkt.weblatitude, -51.f);
    int x = 0, y = 0;
    host.karte->longlat2xiyi(2.5f, 51.f, x, y);
    const QPoint bildPos = host.karte->_GetKarteImage()->pos();
    EXPECT_FALSE(turm->isHidden());
    // The conversion counts from the corner of the map image, so the image's own position is
    // added. Subtracting the height puts the foot of the picture on the point.
    EXPECT_EQ(turm->pos(), QPoint(bildPos.x() + x, bildPos.y() + y - turm->height()));
    QLabel* l = host.karte->LeuchtturmLabel(nullptr);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->text(), QStringLiteral("K-001 Phare Nord F EU-064"));
    EXPECT_EQ(l->x(), turm->x() + turm->width());
    // The label begins where the picture ends and is centred on it: with a height of 20 its middle
    // lies 10 pixels below the picture's top.
    EXPECT_EQ(l->y(), turm->y() + turm->height() / 2 - l->height() / 2);

    // Without a position the lighthouse shows its entity.
    stelle(eSeitenliste::Lighthouse, QStringLiteral("Nummer"), QStringLiteral("K-002"));
    host.log.clear();
    form->browLighthouseBrowDoppelKlick();
    // K-002 is stored with DXCC OE, so prefix and locator come from that entity's record, and the
    // map is drawn for it all the same.
    EXPECT_EQ(host.karte->KartePrefix.DXCC().trimmed(), QStringLiteral("OE"));
    EXPECT_EQ(MV4ContainerFkt.webprefix, QStringLiteral("OE"));
    EXPECT_EQ(MV4ContainerFkt.webloc, QStringLiteral("JN78"));
    EXPECT_TRUE(host.log.contains(QStringLiteral("zeichne")));
    EXPECT_EQ(boxBreite(250), 250);
    EXPECT_FALSE(form->inlighthouse);
}

TEST_F(ListenTest, OrtSprungMitOrtKasten)
{
    ohneKartenfolgen();
    oeffne(eSeitenliste::OrteDL);
    stelle(eSeitenliste::OrteDL, QStringLiteral("Name"), QStringLiteral("Köln"));
    host.log.clear();
    form->browOrteDLBrowDoppelKlick();
    // The whole log is compared: the map is drawn first, then the box appears, and nothing else
    // happens.
    EXPECT_EQ(host.log, QStringList({ QStringLiteral("zeichne"), QStringLiteral("Kasten 0 60") }));
    EXPECT_EQ(boxBreite(200), 200);
    EXPECT_FLOAT_EQ(MV4ContainerFkt.weblongitude, -6.96f);
    EXPECT_FLOAT_EQ(MV4ContainerFkt.weblatitude, -50.94f);
    EXPECT_FALSE(form->inortedl);
    form->inortedl = true;
    host.log.clear();
    form->browOrteDLBrowDoppelKlick();
    EXPECT_TRUE(host.log.isEmpty());
    form->inortedl = false;
}

// ---- edit state ----

TEST_F(ListenTest, NeuerOrtAmKlickpunkt)
{
    // Stands in for the map window: an image of 800 by 600 pixels on which ten pixels make one
    // degree, so that the coordinates in the dialog can be worked out by hand.
    TKartenFensterHooks h;
    h.KarteImageWidthHeight = [](int& b, int& hh) {
        b = 800;
        hh = 600;
        return true;
    };
    h.xiyi2longlat = [](int x, int y, double& lon, double& lat) {
        lon = x / 10.0;
        lat = y / 10.0;
        return true;
    };
    int aufgebaut = 0;
    h.InitMapOrte = [&] { ++aufgebaut; };
    // Declared after aufgebaut and h, so it ends before them and no hook can be called with a
    // counter that is gone.
    KartenFensterHooks::Scoped hooks(h);

    oeffne(eSeitenliste::OrteWelt);
    EXPECT_TRUE(form->btnOrteWeltneu->isHidden());
    EXPECT_FALSE(form->OrteBearbeitbar(true));
    QTest::mouseClick(form->btnOrteWeltEditieren, Qt::LeftButton);
    EXPECT_TRUE(form->btnOrteWeltEditieren->isHidden());
    EXPECT_FALSE(form->btnOrteWeltneu->isHidden());
    EXPECT_FALSE(form->btnOrteWeltLoeschen->isHidden());
    EXPECT_FALSE(form->btnOrteWeltaendern->isHidden());
    EXPECT_TRUE(form->OrteBearbeitbar(true));

    EXPECT_FALSE(form->NeuerOrtBeiKlick(10, 10)) << "nobody waits";
    // The button only makes the form wait. The place is created by the next click on the map, and
    // the arrow cursor tells the user so.
    QTest::mouseClick(form->btnOrteWeltneu, Qt::LeftButton);
    EXPECT_TRUE(form->warteaufOrteWeltneu);
    EXPECT_EQ(host.karte->_GetKarteImage()->cursor().shape(), Qt::UpArrowCursor);
    QString lon, lat;
    imDialog([&](TDatenOrteEingForm& f) {
        lon = f.eLong->text();
        lat = f.eLat->text();
        f.eName->selectAll();
        QTest::keyClicks(f.eName, QStringLiteral("Neustadt"));
        QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
    });
    EXPECT_TRUE(form->NeuerOrtBeiKlick(125, 503));
    EXPECT_FALSE(form->warteaufOrteWeltneu);
    EXPECT_EQ(lon, QStringLiteral("12,500"));
    EXPECT_EQ(lat, QStringLiteral("-50,300"));
    TdbOrte db(eOrteWelt2, eTreiberSQLite);
    // Read back from the table through the list's current record, which shows both that the place
    // was stored and that the list now stands on it.
    ASSERT_TRUE(db.reloadRef(form->browOrteWelt->GetCurrentDatRef()));
    EXPECT_EQ(db.Name().trimmed(), QStringLiteral("Neustadt"));
    EXPECT_EQ(aufgebaut, 1);
    // Opening again returns to the view state.
    oeffne(eSeitenliste::OrteWelt);
    EXPECT_FALSE(form->btnOrteWeltEditieren->isHidden());
    EXPECT_TRUE(form->btnOrteWeltneu->isHidden());
}

TEST_F(ListenTest, LoeschenDeutschSofortWeltMitFrage)
{
    int aufgebaut = 0;
    TKartenFensterHooks h;
    h.InitMapOrte = [&] { ++aufgebaut; };
    KartenFensterHooks::Scoped hooks(h);

    oeffne(eSeitenliste::OrteDL);
    stelle(eSeitenliste::OrteDL, QStringLiteral("Name"), QStringLiteral("Köln"));
    host.log.clear();
    form->btnOrteDLEditierenClick();
    QTest::mouseClick(form->btnOrteDLLoeschen, Qt::LeftButton);
    EXPECT_EQ(spalte(eSeitenliste::OrteDL, QStringLiteral("Name")),
        QStringList({ QStringLiteral("Bad Münstereifel"), QStringLiteral("Hamm's Hof") }));
    // The deletion has to reach the map as well: its places are built up once and it is drawn
    // once.
    EXPECT_EQ(aufgebaut, 1);
    EXPECT_EQ(host.anzahl(QStringLiteral("zeichne")), 1);
    EXPECT_TRUE(dienst.kinds().filter(QStringLiteral("JaNeinFrage")).isEmpty());

    // The world list asks: "no" keeps the place, "yes" deletes it.
    oeffne(eSeitenliste::OrteWelt);
    stelle(eSeitenliste::OrteWelt, QStringLiteral("Name"), QStringLiteral("Paris"));
    form->btnOrteWeltEditierenClick();
    // The answer has to be set before the click, as the question is asked and answered within it.
    dienst.answers = { false };
    QTest::mouseClick(form->btnOrteWeltLoeschen, Qt::LeftButton);
    EXPECT_EQ(zeilen(eSeitenliste::OrteWelt), 3);
    ASSERT_EQ(dienst.kinds().filter(QStringLiteral("JaNeinFrage")).size(), 1);
    // The heading names the place, so the user sees what would be deleted.
    EXPECT_EQ(dienst.shown.back().ueberschrift, QStringLiteral("Paris"));
    dienst.answers = { true };
    QTest::mouseClick(form->btnOrteWeltLoeschen, Qt::LeftButton);
    EXPECT_EQ(spalte(eSeitenliste::OrteWelt, QStringLiteral("Name")),
        QStringList({ QStringLiteral("Côte d'Ivoire"), QStringLiteral("München") }));
    // One for the German place and one for the confirmed world place. The refused deletion must
    // not build up the map.
    EXPECT_EQ(aufgebaut, 2);
}

TEST_F(ListenTest, SchliessknopfUntenRechts)
{
    for (TpzPanel* p : { form->panelIOTAunten, form->panelLighthouseunten, form->panelOrteWeltUnten,
             form->panelOrteDLUnten }) {
        p->resize(300, 40);
        // The lists are not opened here, and Qt holds back the resize event of a hidden widget
        // until it is shown. Sending it by hand makes the strip place its button now.
        QResizeEvent ev(QSize(300, 40), QSize());
        QCoreApplication::sendEvent(p, &ev);
    }
    for (QWidget* k : { static_cast<QWidget*>(form->btniotaschliessen),
             static_cast<QWidget*>(form->btnlighthouseschliessen),
             static_cast<QWidget*>(form->btnOrteWeltschliessen),
             static_cast<QWidget*>(form->btnOrteDLschliessen) }) {
        const QRect r = k->parentWidget()->contentsRect();
        // The bottom right of a QRect is its last pixel, not the one after it: in an area of 300
        // by 40 that is (299, 39).
        EXPECT_EQ(k->geometry().bottomRight(), QPoint(r.width() - 1, r.height() - 1))
            << k->objectName().toStdString();
    }
}

// Every part of a place list's bottom strip lies inside the strip and beside, never under, the
// others, in view and in edit mode and at the list column's widths; the strip grows by rows.
TEST_F(ListenTest, OrtStreifenZeigtJedenKnopfFrei)
{
    struct Fall
    {
        bool welt;
        bool editieren;
        int breite;
    } const faelle[] = { { true, true, 320 }, { true, false, 320 }, { false, true, 320 }, { true, true, 155 },
        { false, true, 155 }, { true, true, 700 }, { false, false, 200 } };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(
            std::to_string(f.welt) + " " + std::to_string(f.editieren) + " " + std::to_string(f.breite));
        // Opening again returns a list to the view state, so a round without editing is not
        // affected by an earlier one that switched the edit buttons on.
        oeffne(f.welt ? eSeitenliste::OrteWelt : eSeitenliste::OrteDL);
        if (f.editieren)
            (f.welt ? form->btnOrteWeltEditieren : form->btnOrteDLEditieren)->click();
        TpzPanel* streifen = f.welt ? form->panelOrteWeltUnten : form->panelOrteDLUnten;
        // Only the width is given. The height is left to the strip, which sets it in the resize
        // event when the parts need more rows.
        streifen->resize(f.breite, streifen->height());
        QResizeEvent ev(streifen->size(), QSize());
        QCoreApplication::sendEvent(streifen, &ev);
        QList<QWidget*> teile;
        // Only direct children, because the geometry of deeper ones counts from another parent and
        // cannot be compared. Hidden ones are left out, since the buttons of the other mode may
        // lie in the same place.
        for (QWidget* w : streifen->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!w->isHidden())
                teile << w;
        // The captions are checked first: without this a button that was simply hidden would pass
        // the test for overlaps.
        const QStringList knoepfe = f.editieren
            ? QStringList { QStringLiteral("neu"), QStringLiteral("Lö."), QStringLiteral("Änd."),
                  QStringLiteral("Liste schliessen") }
            : QStringList { QStringLiteral("Editieren"), QStringLiteral("Liste schliessen") };
        QStringList gezeigt;
        for (QWidget* w : teile)
            if (auto* b = qobject_cast<QPushButton*>(w))
                gezeigt << b->text();
        for (const QString& k : knoepfe)
            EXPECT_TRUE(gezeigt.contains(k)) << k.toStdString();
        // Read after the resize event, when the strip has its final height.
        const QRect innen = streifen->contentsRect();
        for (QWidget* a : teile) {
            EXPECT_TRUE(innen.contains(a->geometry())) << a->objectName().toStdString();
            for (QWidget* b : teile)
                if (a != b) {
                    EXPECT_FALSE(a->geometry().intersects(b->geometry()))
                        << a->objectName().toStdString() << " / " << b->objectName().toStdString();
                }
        }
        // Whichever row the close button ends in, it keeps the strip's bottom right corner.
        QWidget* zu = f.welt ? static_cast<QWidget*>(form->btnOrteWeltschliessen) : form->btnOrteDLschliessen;
        EXPECT_EQ(zu->geometry().bottomRight(), QPoint(innen.width() - 1, innen.height() - 1));
    }
}

TEST_F(ListenTest, AendernSpeichertDenNeuenNamen)
{
    int aufgebaut = 0;
    TKartenFensterHooks h;
    h.InitMapOrte = [&] { ++aufgebaut; };
    KartenFensterHooks::Scoped hooks(h);
    oeffne(eSeitenliste::OrteWelt);
    stelle(eSeitenliste::OrteWelt, QStringLiteral("Name"), QStringLiteral("Paris"));
    QTest::mouseClick(form->btnOrteWeltEditieren, Qt::LeftButton);
    // The dialog opens with the old name in its field, so the text is selected first and the
    // typing replaces it.
    imDialog([&](TDatenOrteEingForm& f) {
        f.eName->selectAll();
        QTest::keyClicks(f.eName, QStringLiteral("Lutetia"));
        QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
    });
    QTest::mouseClick(form->btnOrteWeltaendern, Qt::LeftButton);
    EXPECT_EQ(aufgebaut, 1);
    form->browOrteWelt->SetAndUpdateBrowser(0, eBrowRefExakt, true);
    EXPECT_EQ(spalte(eSeitenliste::OrteWelt, QStringLiteral("Name")),
        QStringList(
            { QStringLiteral("Côte d'Ivoire"), QStringLiteral("Lutetia"), QStringLiteral("München") }));
}

// A world place named in German keeps its English name in the remark: the quick search finds it
// by either.
TEST_F(ListenTest, WeltortFindetSichDeutschUndEnglisch)
{
    {
        // München exists from the fixture and only gets a remark, while Mailand is added with one.
        // Both have to be stored before the list opens.
        TdbOrte db(eOrteWelt2, eTreiberSQLite);
        ASSERT_TRUE(db.FindeName(QStringLiteral("München")));
        db.setBemerkung(QStringLiteral("Munich"));
        ASSERT_TRUE(db.Change());
        db.Clear();
        db.setName(QStringLiteral("Mailand"));
        db.setBemerkung(QStringLiteral("Milan"));
        ASSERT_TRUE(db.Add());
    }
    oeffne(eSeitenliste::OrteWelt);
    struct Fall
    {
        const char* text;
        QStringList zeilen;
    } const faelle[] = {
        { "München", { QStringLiteral("München") } },
        { "munich", { QStringLiteral("München") } },
        { "MUNI", { QStringLiteral("München") } },
        { "milan", { QStringLiteral("Mailand") } },
        { "mailand", { QStringLiteral("Mailand") } },
        { "an", { QStringLiteral("Mailand") } },
        { "paris", { QStringLiteral("Paris") } },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        form->eOrteweltschnellsuche->setText(QString::fromUtf8(f.text));
        EXPECT_EQ(spalte(eSeitenliste::OrteWelt, QStringLiteral("Name")), f.zeilen);
    }
}

TEST_F(ListenTest, PrefixlisteNachKlickAufPrefixMarke)
{
    ohneKartenfolgen();
    // Hidden: the map window hides everything and opens the list (a stand-in records it).
    host.log.clear();
    // Any text will do: it is there to show that the search is emptied even when the list is not
    // open yet.
    form->eDXCCschnellsuche->setText(QStringLiteral("x"));
    form->AnpassungPrefixliste(nullptr);
    EXPECT_TRUE(form->eDXCCschnellsuche->text().isEmpty());
    // The order counts: first everything is hidden, then the list is opened.
    EXPECT_EQ(host.log, QStringList({ QStringLiteral("HideAll"), QStringLiteral("MenueDXCCClick") }));

    // Shown, with the label's record: the list stands on it and the entity is shown.
    oeffne(eSeitenliste::Prefix);
    TdbPrefix p(ePrefix, eTreiberSQLite);
    ASSERT_EQ(p.FindeDXCC(QStringLiteral("F"), false), 0);
    host.log.clear();
    // The record is handed over as it stands after FindeDXCC, so the search before it is needed.
    form->AnpassungPrefixliste(&p);
    EXPECT_FALSE(host.log.contains(QStringLiteral("MenueDXCCClick")));
    EXPECT_EQ(form->BrowPrefix->GetCurrentDatRef(), p.getWorkRefNr());
    EXPECT_TRUE(host.log.contains(QStringLiteral("Kasten 1 60")));
    ASSERT_TRUE(form->tilandinfo);
    EXPECT_EQ(form->tilandinfo->property("tag").toInt(), 227);
}

TEST_F(ListenTest, AendernOeffnetDenDialogDesAktuellenOrts)
{
    int aufgebaut = 0;
    TKartenFensterHooks h;
    h.InitMapOrte = [&] { ++aufgebaut; };
    KartenFensterHooks::Scoped hooks(h);
    oeffne(eSeitenliste::OrteDL);
    stelle(eSeitenliste::OrteDL, QStringLiteral("Name"), QStringLiteral("Köln"));
    form->btnOrteDLEditierenClick();
    QString name;
    imDialog([&](TDatenOrteEingForm& f) {
        // Copied out while the dialog is open, as the test compares it only after the dialog has
        // closed.
        name = f.eName->text().trimmed();
        QTest::keyClick(&f, Qt::Key_Escape);
    });
    QTest::mouseClick(form->btnOrteDLAendern, Qt::LeftButton);
    EXPECT_EQ(name, QStringLiteral("Köln"));
    // A cancelled change rebuilds the map's places as well.
    EXPECT_EQ(aufgebaut, 1);
}

} // namespace
