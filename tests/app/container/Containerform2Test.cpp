// The second container form with a map window stand-in: life cycle, the three search panels with
// their enabling, Enter and results, the call search's map choice, box and pictures, and the web
// completion with its source tags and the learnt locator.
#include "Containerform2Hilfe.h"

#include "browse/TpzBrow.h"
#include "lists/TDatenPrefixBrowCtrl.h"
#include "lists/TDatenQSOBrowCtrl.h"
#include "photos/TdbFoto.h"
#include "ui/TpzBitBtn.h"
#include "ui/TpzEdit.h"
#include "ui/TpzPaintPanel.h"
#include "web/TWebSS.h"

#include <QCheckBox>
#include <QListWidget>
#include <QTimer>
#include <QToolButton>

using namespace form2test;

namespace {

bool enthaelt(const QStringList& zeilen, const QString& teil)
{
    for (const QString& z : zeilen)
        if (z.contains(teil))
            return true;
    return false;
}

} // namespace

TEST_F(Form2Test, LebenslaufMitTimernUndFreigabe)
{
    // The creation step made the side lists' tables and controllers, lists locked until used.
    ASSERT_TRUE(form->PrefixBrowCtrl && form->IOTABrowCtrl && form->QSOBrowCtrl && form->OrteWeltBrowCtrl);
    EXPECT_TRUE(form->browdbPrefix && form->browdbIOTA && form->browdbortewelt && form->browdbOrteDL);
    EXPECT_FALSE(form->dbQSOBrow);
    EXPECT_TRUE(form->BrowPrefix->Datenzugriff_gesperrt);
    EXPECT_TRUE(form->BrowPrefix->freeohnespalten);
    EXPECT_FALSE(form->checkDatum->isHidden());
    EXPECT_TRUE(form->ListViewPrefix->isHidden());
    EXPECT_FALSE(form->btnLocCalcMv6->isHidden());
    EXPECT_TRUE(form->lloccalcmv7->isHidden());

    form->PostFormCreate2(nullptr);
    EXPECT_TRUE(form->browlogbuch->OhneDrag);
    EXPECT_TRUE(form->starttimer->isActive());
    form->timerPrefixScroll->start();
    // Activation changes no timer; deactivation stops the scroll timers and the start timer even
    // before it fired.
    form->Setaktiv2(true);
    EXPECT_TRUE(form->starttimer->isActive());
    EXPECT_TRUE(form->timerPrefixScroll->isActive());
    form->Setaktiv2(false);
    EXPECT_FALSE(form->starttimer->isActive());
    EXPECT_FALSE(form->timerPrefixScroll->isActive());
    EXPECT_TRUE(enthaelt(monitor.lines, QStringLiteral("Tmv4containerform2.Setaktiv2 (nein) in")));
    EXPECT_EQ(host.anzahl(QStringLiteral("UpdateThumb")), 0);

    // Once it runs, the start timer hides the thumbnail pop-up once.
    form->PostFormCreate2(nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return host.anzahl(QStringLiteral("UpdateThumb")) == 1; }, 20000));
    EXPECT_FALSE(form->starttimer->isActive());

    form->DoFormCloseOderHide2();
    form->PreFormDestroy2();
    EXPECT_FALSE(form->PrefixBrowCtrl || form->QSOBrowCtrl || form->IOTABrowCtrl || form->OrteDLBrowCtrl);
    EXPECT_FALSE(form->browdbPrefix || form->browdbIOTA || form->browdbLighthouse || form->browdbortewelt);
    // Nothing left to free: a second run and the destruction skip everything.
    form->PreFormDestroy2();
    form->HideAll2();
    form.reset();
}

TEST_F(Form2Test, ObjektnamenFuerDasLayout)
{
    for (const char* name :
        { "panelcallmv6", "ecallmv6", "CallSuchemv6", "CallSchliessenmv6", "lCallgefundenmv6",
            "panelLocatorMv6", "eLocatormv6", "LocatorSuchemv6", "Locatorschliessenmv6", "btnLocCalcMv6",
            "panelPrefmv6", "ePrefmv6", "PrefSuchemv6", "PrefSchliessenmv6", "lPrefgefundenmv6",
            "paneltablandinfo", "btnzuruecklandinfo", "paneltabweb2", "panelweblinks", "panelweblinksoben",
            "panelwebrechtsunten", "Splitter2", "Splitter3", "Splitter4", "Label9", "btnzurueckweballe",
            "paneltabwebbrowser2", "paneltabwebbrowser5", "btnzurueckweb4", "panellisten2", "PanelPrefix",
            "BrowPrefix", "browlogbuch", "panelstatistik", "starttimer", "timerwebbrow10", "TimerLogReset" })
        EXPECT_TRUE(form->findChild<QObject*>(QString::fromLatin1(name))) << name;
    // The search panels' buttons show a glyph, their tooltip says what they do.
    for (TpzBitBtn* b : { form->CallSuchemv6, form->CallSchliessenmv6, form->LocatorSuchemv6,
             form->Locatorschliessenmv6, form->PrefSuchemv6, form->PrefSchliessenmv6 }) {
        SCOPED_TRACE(b->objectName().toStdString());
        EXPECT_FALSE(b->Glyph().isNull());
        EXPECT_TRUE(b->toolTip() == QStringLiteral("Suche starten")
            || b->toolTip() == QStringLiteral("Suchfenster schließen"));
    }
    EXPECT_NE(form->CallSuchemv6->Glyph(), form->CallSchliessenmv6->Glyph());
    EXPECT_EQ(form->CallSuchemv6->Glyph(), form->PrefSuchemv6->Glyph());
    EXPECT_EQ(form->Label9->text(),
        QStringLiteral("Die Webadressen können in den Programmoptionen von Morvath geändert werden. "));
    EXPECT_EQ(form->timerwebbrow(7)->interval(), 1000);
    EXPECT_EQ(form->timerwebbrow(6), nullptr);
    EXPECT_EQ(form->starttimer->interval(), 1);
    EXPECT_EQ(form->timerOrteDLScroll->interval(), 500);
}

TEST_F(Form2Test, HideAllVersteckt)
{
    form->MenueCallOpen(10, 20);
    form->MenueLocatorOpen(10, 20);
    EXPECT_EQ(form->panelcallmv6->pos(), QPoint(10, 20));
    EXPECT_FALSE(form->panelcallmv6->isHidden());
    ASSERT_TRUE(form->ticallmv6);
    QLabel* hintergrund = form->ticallmv6;
    form->panelstatistik->show();
    form->HideAll2();
    for (QWidget* p :
        { static_cast<QWidget*>(form->panelcallmv6), static_cast<QWidget*>(form->panelLocatorMv6),
            static_cast<QWidget*>(form->panelPrefmv6), static_cast<QWidget*>(form->panelstatistik) })
        EXPECT_TRUE(p->isHidden()) << p->objectName().toStdString();
    // Also when nothing was open; a second opening keeps the background.
    form->HideAll2();
    EXPECT_TRUE(form->panelcallmv6->isHidden());
    form->MenueCallOpen(0, 0);
    EXPECT_EQ(form->ticallmv6.data(), hintergrund);

    // The close button and a toolbar click on the open panel go through the map window.
    EXPECT_FALSE(form->MenueCallCheckClose(false));
    EXPECT_TRUE(form->MenueCallCheckClose(true));
    EXPECT_EQ(host.anzahl(QStringLiteral("HideAll")), 1);
    form->panelcallmv6->hide();
    EXPECT_FALSE(form->MenueCallCheckClose(true));
    QTest::mouseClick(form->PrefSchliessenmv6, Qt::LeftButton);
    EXPECT_EQ(host.anzahl(QStringLiteral("HideAll")), 2);
}

TEST_F(Form2Test, SuchknoepfeAbDreiZweiUndEinemZeichen)
{
    struct Fall
    {
        TpzEdit* eingabe;
        TpzBitBtn* knopf;
        int ab;
        const char* lang; // what "abcdefgh" leaves
    };
    form->MenueCallOpen(0, 0);
    // The call field takes a call with prefix, home call and designators whole.
    const Fall faelle[] = { { form->ecallmv6, form->CallSuchemv6, 3, "ABCDEFGH" },
        { form->eLocatormv6, form->LocatorSuchemv6, 2, "ABCDEF" },
        { form->ePrefmv6, form->PrefSuchemv6, 1, "ABCDEF" } };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.eingabe->objectName().toStdString());
        EXPECT_FALSE(f.knopf->isEnabled());
        QString t;
        for (int n = 1; n <= 4; ++n) {
            t += QChar(u'a' + n);
            tippe(f.eingabe, t);
            EXPECT_EQ(f.knopf->isEnabled(), n >= f.ab) << n;
        }
        // Typed in capitals, locator and prefix at most six characters; blanks do not count.
        EXPECT_EQ(f.eingabe->text(), QStringLiteral("BCDE"));
        tippe(f.eingabe, QStringLiteral("abcdefgh"));
        EXPECT_EQ(f.eingabe->text(), QString::fromLatin1(f.lang));
        tippe(f.eingabe, QStringLiteral("   "));
        EXPECT_FALSE(f.knopf->isEnabled());
    }
    form->lCallgefundenmv6->setText(QStringLiteral("alt"));
    tippe(form->ecallmv6, QStringLiteral("D"));
    EXPECT_TRUE(form->lCallgefundenmv6->text().isEmpty());
    // Enter with a disabled search button searches nothing.
    QTest::keyClick(form->ecallmv6, Qt::Key_Return);
    QTest::keyClick(form->eLocatormv6, Qt::Key_Return);
    EXPECT_EQ(host.anzahl(QStringLiteral("zeichne")), 0);
}

TEST_F(Form2Test, CallSucheWaehltKarteUndZeigtKasten)
{
    callLoc(QStringLiteral("DL1ABC"), QStringLiteral("JO31AB"));
    callLoc(QStringLiteral("DL2ABC"), QStringLiteral("JO31"));
    callLoc(QStringLiteral("DS1ABC"), QStringLiteral("JO31AB"));
    callLoc(QStringLiteral("F5ABC"), QStringLiteral("JN18DU"));
    struct Fall
    {
        const char* call;
        const char* karte;
        const char* label;
    };
    const Fall faelle[] = {
        { "DL1ABC", "DL", "Call gefunden" },
        { "DL2ABC", "Welt", "Call gefunden" },
        { "DS1ABC", "Welt", "Call gefunden" },
        { "F5ABC", "Welt", "Call gefunden" },
        { "OE1XYZ", "Welt", "Call in Datenbank nicht gefunden. Suche im Web." },
    };
    qobject_cast<QLabel*>(host.kontrolle(QStringLiteral("lweb1")))->setText(QStringLiteral("Behörde"));
    host.kontrolle(QStringLiteral("pweblandinfo"))->show();
    form->MenueCallOpen(0, 0);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.call);
        host.log.clear();
        tippe(form->ecallmv6, QString::fromLatin1(f.call));
        QTest::keyClick(form->ecallmv6, Qt::Key_Return);
        EXPECT_EQ(host.log.value(1), QString::fromLatin1(f.karte));
        EXPECT_EQ(form->lCallgefundenmv6->text(), QString::fromUtf8(f.label));
        EXPECT_EQ(host.anzahl(QStringLiteral("zeichne")), 1);
        EXPECT_EQ(host.anzahl(QStringLiteral("Kasten 0 60")), 1);
        EXPECT_EQ(MV4ContainerFkt.webcall, QString::fromLatin1(f.call));
        ASSERT_TRUE(form->tilandinfo);
        ASSERT_TRUE(form->tvlandinfo);
        EXPECT_EQ(form->tvlandinfo->parentWidget(), form->tplandinfo.data());
        // The web links follow the searched call.
        EXPECT_FALSE(host.kontrolle(QStringLiteral("panelwebmv6"))->isHidden());
        EXPECT_TRUE(host.panelvis);
        EXPECT_FALSE(host.sichtbar.value(eKartenSeite::Web, true));
        EXPECT_FALSE(host.kontrolle(QStringLiteral("pweballe"))->isHidden());
        EXPECT_FALSE(host.kontrolle(QStringLiteral("pweb1"))->isHidden());
        EXPECT_TRUE(host.kontrolle(QStringLiteral("pweb2"))->isHidden());
        EXPECT_TRUE(host.kontrolle(QStringLiteral("pweblandinfo"))->isHidden());
    }
    EXPECT_EQ(host.log.first(), QStringLiteral("WebWeg"));
    EXPECT_TRUE(host.DBFPrefixListe());

    // A call that not even the prefix table resolves says so; its one drawing takes the last
    // answer's mark off, and its web links go.
    host.log.clear();
    form->ecallmv6->setText(QStringLiteral("QQ9"));
    form->lCallgefundenmv6->setText(QStringLiteral("alt"));
    form->CallSuchemv4Click();
    EXPECT_EQ(host.anzahl(QStringLiteral("zeichne")), 1);
    EXPECT_EQ(form->lCallgefundenmv6->text(), QStringLiteral("Call nicht gefunden: kein DXCC-Land passt."));
    EXPECT_TRUE(host.kontrolle(QStringLiteral("panelwebmv6"))->isHidden());
    EXPECT_FALSE(host.panelvis);
    // Fewer than three characters: nothing at all.
    form->ecallmv6->setText(QStringLiteral("DL"));
    form->CallSuchemv4Click();
    EXPECT_EQ(host.anzahl(QStringLiteral("zeichne")), 1);
}

// A call with the entity after the slash: the whole call is searched and counts for the entity
// its prefix names, and the home call's entry in the call-locator list (six characters) is no
// answer for it, nor does a web locator for it replace the home call's entry.
TEST_F(Form2Test, CallSucheLiestDenGanzenCallMitStrich)
{
    prefixe({ { "KH6", "KH6", "BL10", 110 }, { "EA8", "EA8", "IL18", 29 }, { "VP2V", "VP2V", "FK78", 65 },
        { "K", "K", "FN31", 291 }, { "W", "K", "FN31", 291 } });
    callLoc(QStringLiteral("DL2XYZ"), QStringLiteral("JO31AB"));
    callLoc(QStringLiteral("W1AW"), QStringLiteral("FN31PR"));
    struct Fall
    {
        const char* call;
        const char* dxcc;
        const char* loc;
    };
    const Fall faelle[] = {
        { "W1AW/KH6", "KH6", "BL10" },
        { "KH6/W1AW", "KH6", "BL10" },
        { "DL2XYZ/EA8", "EA8", "IL18" },
        { "EA8/DL2XYZ", "EA8", "IL18" },
        { "VP2V/W1AW", "VP2V", "FK78" },
        { "VP2V/W1AW/QRP", "VP2V", "FK78" },
        // Calls of up to six characters still find their entry.
        { "W1AW", "K", "FN31PR" },
        { "DL2XYZ", "DL", "JO31AB" },
    };
    form->MenueCallOpen(0, 0);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.call);
        tippe(form->ecallmv6, QString::fromLatin1(f.call).toLower());
        EXPECT_EQ(form->ecallmv6->text(), QString::fromLatin1(f.call));
        QTest::keyClick(form->ecallmv6, Qt::Key_Return);
        EXPECT_EQ(MV4ContainerFkt.webcall, QString::fromLatin1(f.call));
        EXPECT_EQ(form->liC[6], QString::fromLatin1(f.dxcc));
        EXPECT_EQ(MV4ContainerFkt.webloc, QString::fromLatin1(f.loc));
    }
    // A web answer for a portable call is no locator of the home call.
    ToSetups.getExtern()->Web().setwebabfragen(true);
    QList<TWebCallAbfrageFertigProc> abfragen;
    form->webAbfrage
        = [&](const QString&, const QString&, const TWebCallAbfrageFertigProc& f) { abfragen.append(f); };
    tippe(form->ecallmv6, QStringLiteral("DL2XYZ/EA8"));
    QTest::keyClick(form->ecallmv6, Qt::Key_Return);
    ASSERT_EQ(abfragen.size(), 1);
    WebCallFkt.LastResultAll = {};
    WebCallFkt.LastResultAll[1] = QStringLiteral("Las Palmas");
    WebCallFkt.LastResultAll[8] = QStringLiteral("QRZ.com");
    WebCallFkt.LastResultAll[25] = QStringLiteral("IL28GC");
    abfragen.at(0)();
    QCoreApplication::processEvents();
    EXPECT_EQ(form->liC[12], QStringLiteral("IL28GC"));
    EXPECT_EQ(gespeicherterLoc(QStringLiteral("DL2XYZ")), QStringLiteral("JO31AB"));
}

TEST_F(Form2Test, CallBilderInDerListe)
{
    QTemporaryDir bilder;
    ToSetupDirs d = *ToSetups.getDirs();
    d.setDirBildertauschQSL(bilder.path() + u'/');
    ToSetups.setDirs(d);
    QImage karte(40, 30, QImage::Format_RGB32);
    karte.fill(Qt::red);
    ASSERT_TRUE(karte.save(bilder.path() + QStringLiteral("/DL1ABC.JPG")));
    callLoc(QStringLiteral("DL1ABC"), QStringLiteral("JO31AB"));
    form->ecallmv6->setText(QStringLiteral("DL1ABC"));
    form->CallSuchemv4Click();
    ASSERT_TRUE(form->tvlandinfo);
    ASSERT_TRUE(host.DBFPrefixListe());
    EXPECT_EQ(host.DBFPrefixListe()->ListeCount(), 1);
    ASSERT_EQ(form->tvlandinfo->count(), 1);
    // The store's list builder fills it: no captions, the list position as data, framed previews
    // of the window's large image list.
    EXPECT_EQ(form->tvlandinfo->item(0)->text(), QString());
    EXPECT_EQ(form->tvlandinfo->item(0)->data(TdbFoto::RolleBildNr).toInt(), 0);
    EXPECT_EQ(form->tvlandinfo->iconSize(), IKartenfenster::imgPrefixliste);
    const QImage v = form->tvlandinfo->item(0)->icon().pixmap(IKartenfenster::imgPrefixliste).toImage();
    EXPECT_GT(QColor(v.pixel(v.width() / 2, v.height() / 2)).red(), 200);
    EXPECT_EQ(QColor(v.pixel(v.width() / 2, 0)), QColor(Qt::black)) << "the frame";
}

TEST_F(Form2Test, WebAntwortKommtSpaeterUndNurFuerDenGesuchtenCall)
{
    ToSetups.getExtern()->Web().setwebabfragen(true);
    QList<std::pair<QString, TWebCallAbfrageFertigProc>> abfragen;
    form->webAbfrage = [&](const QString& call, const QString& datum, const TWebCallAbfrageFertigProc& f) {
        EXPECT_EQ(datum.size(), 10);
        abfragen.append({ call, f });
    };
    const auto antworte = [&](int i, const char* quelle, const char* z1, const char* z2, const char* loc) {
        WebCallFkt.LastResultAll = {};
        WebCallFkt.LastResultAll[1] = QString::fromUtf8(z1);
        WebCallFkt.LastResultAll[2] = QString::fromUtf8(z2);
        WebCallFkt.LastResultAll[8] = QString::fromUtf8(quelle);
        WebCallFkt.LastResultAll[25] = QString::fromLatin1(loc);
        abfragen.at(i).second();
    };
    callLoc(QStringLiteral("DL1ABC"), QStringLiteral("JO31AB"));

    form->ecallmv6->setText(QStringLiteral("OE1XYZ"));
    form->CallSuchemv4Click();
    ASSERT_EQ(abfragen.size(), 1);
    EXPECT_EQ(abfragen[0].first, QStringLiteral("OE1XYZ"));
    antworte(0, "QRZ.com", "Wien", "", "jn88ee");
    // The answer waits for the event loop.
    EXPECT_TRUE(form->liC[1].isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(form->liC[1], QStringLiteral("(QRZ.com): Wien"));
    EXPECT_EQ(form->liC[12], QStringLiteral("JN88EE"));
    EXPECT_EQ(form->lCallgefundenmv6->text(), QStringLiteral("Call gefunden"));
    EXPECT_EQ(gespeicherterLoc(QStringLiteral("OE1XYZ")), QStringLiteral("JN88EE"));
    EXPECT_EQ(MV4ContainerFkt.webcall, QStringLiteral("OE1XYZ"));
    // A completion is no new search: no second lookup.
    EXPECT_EQ(abfragen.size(), 1);

    // A late answer for the earlier call does not touch the newer search.
    form->ecallmv6->setText(QStringLiteral("DL1ABC"));
    form->CallSuchemv4Click();
    ASSERT_EQ(abfragen.size(), 2);
    antworte(0, "QRZ.com", "Graz", "", "JN77AA");
    QCoreApplication::processEvents();
    EXPECT_TRUE(form->liC[1].isEmpty());
    EXPECT_EQ(gespeicherterLoc(QStringLiteral("OE1XYZ")), QStringLiteral("JN88EE"));
    EXPECT_EQ(gespeicherterLoc(QStringLiteral("DL1ABC")), QStringLiteral("JO31AB"));

    // The newest call's answer replaces its locator; a combined source line is built.
    antworte(1, "RU-Vaduv [HG]", "Musterstadt", "Anna", "JO31CD");
    QCoreApplication::processEvents();
    EXPECT_EQ(form->liC[1], QStringLiteral("(RU-Vaduv [HG]): Anna, Musterstadt"));
    EXPECT_EQ(gespeicherterLoc(QStringLiteral("DL1ABC")), QStringLiteral("JO31CD"));

    // An empty answer does nothing; an unusable locator is shown but not stored.
    antworte(1, "QRZ.com", "", "", "JO31EF");
    QCoreApplication::processEvents();
    EXPECT_EQ(gespeicherterLoc(QStringLiteral("DL1ABC")), QStringLiteral("JO31CD"));
    antworte(1, "DK und BNetzA", "Berlin", "", "JO3");
    QCoreApplication::processEvents();
    EXPECT_EQ(form->liC[1], QStringLiteral("(aus RU-Vaduv): Berlin"));
    EXPECT_EQ(gespeicherterLoc(QStringLiteral("DL1ABC")), QStringLiteral("JO31CD"));

    // Offline, or the setting off: no lookup.
    form->istOnline = [] { return false; };
    form->CallSuchemv4Click();
    ToSetups.getExtern()->Web().setwebabfragen(false);
    form->istOnline = [] { return true; };
    form->CallSuchemv4Click();
    EXPECT_EQ(abfragen.size(), 2);
}

TEST(Form2Regeln, WebQuelleUndLocator)
{
    EXPECT_EQ(
        Tmv4containerform2::WebQuellTag(QStringLiteral("DK und BNetzA")), QStringLiteral("(aus RU-Vaduv): "));
    EXPECT_EQ(Tmv4containerform2::WebQuellTag(QStringLiteral("QRZ.com")), QStringLiteral("(QRZ.com): "));
    EXPECT_EQ(Tmv4containerform2::WebQuellTag(QStringLiteral("DKX")), QStringLiteral("(DKX): "));
    struct Fall
    {
        const char* ein;
        const char* aus;
    };
    const Fall faelle[] = { { "JO62QM", "JO62QM" }, { "jo62qm", "JO62QM" }, { "AA00AA", "AA00AA" },
        { "RR99XX", "RR99XX" }, { "SR99XX", "" }, { "RS99XX", "" }, { "JO62QY", "" }, { "JOX2QM", "" },
        { "JO6", "" }, { "JO62", "" }, { "JO62QM1", "" }, { "", "" }, { "JO 2QM", "" } };
    for (const Fall& f : faelle)
        EXPECT_EQ(Tmv4containerform2::WebLocatorZumSpeichern(QString::fromLatin1(f.ein)),
            QString::fromLatin1(f.aus))
            << f.ein;
    struct DFall
    {
        const char* call;
        const char* loc;
        bool deutsch;
    };
    const DFall dfaelle[] = { { "DL1ABC", "JO31AB", true }, { "DR1A", "JN58TD", true },
        { "DL1ABC", "JO31", false }, { "DS1ABC", "JO31AB", false }, { "F5ABC", "JN18DU", false },
        { "DL1ABC", "JP31AB", false }, { "D1ABC", "JO31AB", false } };
    for (const DFall& f : dfaelle)
        EXPECT_EQ(
            Tmv4containerform2::DeutscheStation(QString::fromLatin1(f.call), QString::fromLatin1(f.loc)),
            f.deutsch)
            << f.call << ' ' << f.loc;
}

TEST_F(Form2Test, LocatorSuche)
{
    form->MenueLocatorOpen(5, 6);
    tippe(form->eLocatormv6, QStringLiteral("jo62qm"));
    QTest::keyClick(form->eLocatormv6, Qt::Key_Return);
    EXPECT_EQ(host.log,
        QStringList({ QStringLiteral("WebWeg"), QStringLiteral("Gitter 1 0"), QStringLiteral("DL"),
            QStringLiteral("zeichne"), QStringLiteral("Kasten 0 60") }));
    EXPECT_EQ(host.karte->_s6_zeigelocators, QStringLiteral("JO62QM"));
    ASSERT_TRUE(form->tilandinfo);

    // After a full redraw the box lies above everything on the map again; the shadows of the
    // panels are drawn before and after, a background not yet made passed as none.
    ASSERT_TRUE(form->tplandinfo);
    QWidget* eltern = form->tplandinfo->parentWidget();
    ASSERT_TRUE(eltern);
    auto* decke = new QWidget(eltern);
    decke->show();
    decke->raise();
    host.log.clear();
    form->postZeichnealle2();
    EXPECT_EQ(eltern->children().last(), form->tplandinfo.data());
    EXPECT_EQ(host.anzahl(QStringLiteral("Schatten")), 2);
    EXPECT_EQ(host.anzahl(QStringLiteral("Schatten ohne")), 4);

    host.log.clear();
    tippe(form->eLocatormv6, QStringLiteral("FN31"));
    form->LocatorSuchemv4Click();
    EXPECT_TRUE(host.log.contains(QStringLiteral("Welt")));
    // The calculator opens; cancelled, the input keeps its text; taken over, its locator goes
    // into the input and can be searched at once.
    int gerechnet = 0;
    QString ergebnis;
    form->locatorRechner = [&] {
        ++gerechnet;
        return ergebnis;
    };
    QTest::mouseClick(form->btnLocCalcMv6, Qt::LeftButton);
    EXPECT_EQ(gerechnet, 1);
    EXPECT_EQ(form->eLocatormv6->text(), QStringLiteral("FN31"));
    ergebnis = QStringLiteral("JO00AA");
    QTest::mouseClick(form->btnLocCalcMv6, Qt::LeftButton);
    EXPECT_EQ(gerechnet, 2);
    EXPECT_EQ(form->eLocatormv6->text(), QStringLiteral("JO00AA"));
    EXPECT_TRUE(form->LocatorSuchemv6->isEnabled());
}

TEST_F(Form2Test, LocatorFeldFolgtDerEingabe)
{
    host.fensterW.show();
    form->MenueLocatorOpen(5, 6);
    form->panelLocatorMv6->setParent(host.pformW);
    form->panelLocatorMv6->show();
    form->eLocatormv6->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->eLocatormv6->hasFocus(); }, 20000));
    host.karte->resetzoomfaktor();
    const auto blau = [&] {
        const QImage b = host.karte->_GetKarteImage()->bild();
        int n = 0;
        for (int y = 0; y < b.height(); y += 2)
            for (int x = 0; x < b.width(); x += 2)
                if (b.pixelColor(x, y) != Qt::white)
                    ++n;
        return n;
    };
    tippe(form->eLocatormv6, QStringLiteral("J"));
    form->postZeichnealle2();
    EXPECT_EQ(blau(), 0);
    tippe(form->eLocatormv6, QStringLiteral("JO"));
    form->postZeichnealle2();
    EXPECT_GT(blau(), 0);
}

TEST_F(Form2Test, PrefixSuche)
{
    form->MenuePrefixOpen(0, 0);
    tippe(form->ePrefmv6, QStringLiteral("dl"));
    QTest::keyClick(form->ePrefmv6, Qt::Key_Return);
    // The Germany map shows the entity with its box, as every other entity is shown.
    EXPECT_TRUE(host.log.contains(QStringLiteral("DL")));
    EXPECT_EQ(host.anzahl(QStringLiteral("zeichne")), 1);
    ASSERT_TRUE(form->tilandinfo);
    EXPECT_EQ(form->tilandinfo->property("tag").toInt(), 230);
    EXPECT_EQ(host.karte->KartePrefix.DXCC().trimmed(), QStringLiteral("DL"));

    // A call sign is resolved through its prefix; the box carries the entity's number.
    host.log.clear();
    tippe(form->ePrefmv6, QStringLiteral("F5ABC"));
    QTest::keyClick(form->ePrefmv6, Qt::Key_Return);
    EXPECT_TRUE(host.log.contains(QStringLiteral("Welt")));
    EXPECT_TRUE(host.log.contains(QStringLiteral("Kasten 1 60")));
    ASSERT_TRUE(form->tilandinfo);
    EXPECT_EQ(form->tilandinfo->property("tag").toInt(), 227);
    EXPECT_TRUE(form->lPrefgefundenmv6->text().isEmpty());

    // Unknown text: the panel says so, and one drawing takes the last entity's outline off.
    host.log.clear();
    tippe(form->ePrefmv6, QStringLiteral("QQ"));
    form->PrefSuchemv4Click();
    EXPECT_EQ(host.anzahl(QStringLiteral("zeichne")), 1);
    EXPECT_TRUE(host.karte->KartePrefix.DXCC().trimmed().isEmpty());
    EXPECT_EQ(form->lPrefgefundenmv6->text(), QStringLiteral("Präfix nicht gefunden"));
    tippe(form->ePrefmv6, QString());
    EXPECT_FALSE(form->PrefSuchemv6->isEnabled());
}

// A search that finds nothing says so in its panel, takes the last search's box off the map and
// leaves the map where it was: no other map, the same view. A call or prefix search also takes
// the last answer's mark (circle, outline, square) and web links off, which takes one drawing;
// the locator search leaves no mark of its own and draws nothing.
TEST_F(Form2Test, SucheOhneTrefferSagtEsUndLaesstDieKarte)
{
    // The entity's page is no part of this: no browser starts behind the searches.
    form->zeigeLandseite = [](const QUrl&) {};
    callLoc(QStringLiteral("F5ABC"), QStringLiteral("JN18DU"));
    struct Fall
    {
        const char* name;
        TpzEdit* eingabe;
        const char* treffer;
        const char* ohne;
        QLabel* ergebnis;
        const char* meldung;
        bool markeWeg;
    };
    const Fall faelle[] = {
        { "Call", form->ecallmv6, "F5ABC", "QQ9QQQ", form->lCallgefundenmv6,
            "Call nicht gefunden: kein DXCC-Land passt.", true },
        { "Präfix", form->ePrefmv6, "F", "QQ", form->lPrefgefundenmv6, "Präfix nicht gefunden", true },
        { "Locator", form->eLocatormv6, "JN18DU", "ZZ99", form->lLocgefundenmv6, "Ungültiger Locator",
            false },
        // Field, square and subsquare come in pairs.
        { "Locator ungerade", form->eLocatormv6, "JN18", "JN1", form->lLocgefundenmv6, "Ungültiger Locator",
            false },
        { "Locator Ziffer statt Buchstabe", form->eLocatormv6, "JN", "JN18D5", form->lLocgefundenmv6,
            "Ungültiger Locator", false },
    };
    form->MenueCallOpen(0, 0);
    form->MenuePrefixOpen(0, 0);
    form->MenueLocatorOpen(0, 0);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        tippe(f.eingabe, QString::fromUtf8(f.treffer));
        QTest::keyClick(f.eingabe, Qt::Key_Return);
        ASSERT_TRUE(form->InfoboxSichtbar());
        const TKarteAnsicht vorher = host.karte->ansicht();
        const QImage bild = host.karte->_GetKarteImage()->bild();
        host.log.clear();
        tippe(f.eingabe, QString::fromUtf8(f.ohne));
        QTest::keyClick(f.eingabe, Qt::Key_Return);
        EXPECT_EQ(f.ergebnis->text(), QString::fromUtf8(f.meldung));
        EXPECT_FALSE(form->InfoboxSichtbar());
        EXPECT_EQ(host.anzahl(QStringLiteral("zeichne")), f.markeWeg ? 1 : 0);
        EXPECT_FALSE(host.log.contains(QStringLiteral("Welt")) || host.log.contains(QStringLiteral("DL")));
        EXPECT_TRUE(host.karte->ansicht() == vorher);
        if (f.markeWeg) {
            EXPECT_FALSE(host.karte->zeigeposition);
            EXPECT_TRUE(host.karte->_s6_zeigelocators.isEmpty());
            EXPECT_TRUE(host.karte->KartePrefix.DXCC().trimmed().isEmpty());
            EXPECT_TRUE(MV4ContainerFkt.webcall.isEmpty());
        } else {
            EXPECT_EQ(host.karte->_GetKarteImage()->bild(), bild);
        }
        // The box that was still growing does not come back once grown.
        QTest::qWait(400);
        EXPECT_FALSE(form->InfoboxSichtbar());
        // Typing anew takes the message back.
        tippe(f.eingabe, QString::fromUtf8(f.treffer));
        EXPECT_TRUE(f.ergebnis->text().isEmpty());
    }
    EXPECT_TRUE(Tmv4containerform2::LocatorGueltig(QStringLiteral(" jo62qm ")));
    EXPECT_FALSE(Tmv4containerform2::LocatorGueltig(QStringLiteral("JO62QY")));
}

TEST_F(Form2Test, LinksImLandkastenNurAlsWebseite)
{
    {
        TdbLandinfo db(eLandinfo, eTreiberSQLite);
        db.Clear();
        TLandinfo r;
        r.setADIF(227);
        r.setWwwklub(QStringLiteral("https://klub.example/"));
        r.setAFUinfos(QStringLiteral("Infos: https://de.wikipedia.org/wiki/Frankreich"));
        db.setRec(r);
        ASSERT_TRUE(db.Add());
        db.Clear();
        r.setADIF(206);
        r.setWwwklub(QStringLiteral("file:///etc/passwd"));
        r.setAFUinfos(QStringLiteral("mailto:a@b.example"));
        db.setRec(r);
        ASSERT_TRUE(db.Add());
    }
    QList<QUrl> geoeffnet;
    const TWebDesktop alt = WebSS.desktop();
    TWebDesktop d = alt;
    d.oeffneUrl = [&](const QUrl& u) {
        geoeffnet << u;
        return true;
    };
    WebSS.setDesktop(d);
    const auto zurueck = qScopeGuard([&] { WebSS.setDesktop(alt); });

    TInfoBild tb;
    tb.bild = QImage(200, 100, QImage::Format_ARGB32_Premultiplied);
    tb.links[0] = QRect(10, 60, 80, 12);
    tb.links[1] = QRect(10, 40, 80, 12);
    QImage voll;
    form->initLandinfo(voll, tb);
    ASSERT_TRUE(form->tilandinfo);
    EXPECT_EQ(voll.size(), QSize(200, 100));
    EXPECT_EQ(form->tilandinfo->size(), QSize(1, 1));
    form->tilandinfo->setProperty("tag", 227);
    form->LandinfoMouseDown(QPoint(20, 45));
    form->LandinfoMouseDown(QPoint(20, 29)); // 11 above the club link
    form->LandinfoMouseDown(QPoint(20, 65));
    ASSERT_EQ(geoeffnet.size(), 3);
    EXPECT_EQ(geoeffnet[0], QUrl(QStringLiteral("https://klub.example/")));
    EXPECT_EQ(geoeffnet[1], QUrl(QStringLiteral("https://klub.example/")));
    EXPECT_EQ(geoeffnet[2], QUrl(QStringLiteral("https://de.wikipedia.org/wiki/Frankreich")));
    // Twelve above a link, or beside it: the map is redrawn and nothing opens.
    form->LandinfoMouseDown(QPoint(20, 28));
    form->LandinfoMouseDown(QPoint(150, 45));
    EXPECT_EQ(host.anzahl(QStringLiteral("zeichne")), 2);
    EXPECT_EQ(geoeffnet.size(), 3);
    // Links that are no web pages, and entities without a record, open nothing.
    form->tilandinfo->setProperty("tag", 206);
    form->LandinfoMouseDown(QPoint(20, 45));
    form->LandinfoMouseDown(QPoint(20, 65));
    form->tilandinfo->setProperty("tag", 999);
    form->LandinfoMouseDown(QPoint(20, 45));
    EXPECT_EQ(geoeffnet.size(), 3);
}

TEST(Form2Regeln, LinkAdressen)
{
    struct Fall
    {
        const char* feld;
        const char* url;
    };
    const Fall faelle[] = { { "https://klub.example/", "https://klub.example/" },
        { "Infos: http://x.example/a b", "http://x.example/a" },
        { "www.klub.example", "https://www.klub.example" }, { "file:///etc/passwd", "" },
        { "mailto:a@b.example", "" }, { "javascript:alert(1)", "" }, { "", "" }, { "nur Text", "" } };
    for (const Fall& f : faelle)
        EXPECT_EQ(Tmv4containerform2::LinkAdresse(QString::fromLatin1(f.feld)).toString(),
            QString::fromLatin1(f.url))
            << f.feld;
}
