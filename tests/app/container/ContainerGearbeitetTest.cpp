// Worked tests: a click on a QSO mark, a locator square or a DXCC marker shows the bands and
// modes worked there in a bubble and narrows the logbook list; a second click takes both back.
#include "StatistikHilfe.h"

#include "map/TpzInteraktivImage.h"

#include <QCheckBox>
#include <QLabel>
#include <QTimer>
#include <random>

using namespace stattest;

namespace {

class Gearbeitet : public ZweiWegeTest
{
protected:
    ~Gearbeitet() override { MV4ContainerFkt.HideBlaseCall(); }

    void SetUp() override
    {
        legeLogAn(kLog);
        panel();
        host.karte->setKarteRect(0, 0, 800, 600, false);
        MV4ContainerFkt.HideBlaseCall();
        MV4ContainerFkt.browbedingung_ = {};
    }

    // Draws the QSO marks of the statistics and finds a pixel of the mark of call.
    QPoint markeVon(const QString& call) { return markenPunkte().value(call, { -1, -1 }); }
    // Draws the QSO marks of the statistics and finds a pixel of each call's mark.
    QMap<QString, QPoint> markenPunkte()
    {
        TKarteallInterface& k = karte();
        k.tsqso.emplace();
        TdbQSO& db = *form->dbQSOBrow;
        for (bool ok = db.Erste(eKAll, eDBLimitAll, QString()); ok; ok = db.Naechste(false, true))
            k.tsqso->push_back(
                { db.getWorkRefNr(), db.LbGet(GlobCNr::Call), db.LbGet(GlobCNr::Locator), false });
        k.zeichneQSOs = true;
        return punkteDerMarken();
    }
    // Draws the QSO marks the map holds and finds a pixel of each call's mark.
    QMap<QString, QPoint> punkteDerMarken()
    {
        TKarteallInterface& k = karte();
        k.stopzeichnen = false;
        host.fensterW.show();
        k.zeichnealle();
        int w = 0, h = 0;
        k.GetKarteImageWidthHeight(w, h);
        QMap<QString, QPoint> r;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (const TKarteQSO* q = k.GetTestQSOEintrag(x, y); q && !r.contains(q->call))
                    r.insert(q->call, { x, y });
        return r;
    }
    bool testQSO(QPoint p)
    {
        return MV4ContainerFkt.TestQSO(p.x(), p.y(), QString(), host.karte.get(), form->dbQSOBrow.get(),
            label, form->browlogbuch, form.get(), form->lstatQSOUeberschrift);
    }
    bool testLoc(const QString& loc)
    {
        return MV4ContainerFkt.TestLoc(100, 100, loc, host.karte.get(), form->dbQSOBrow.get(), label,
            form->checklistband, form->CheckListMode, form->browlogbuch, form.get(),
            form->lstatQSOUeberschrift);
    }
    bool blaseSichtbar() const
    {
        return MV4ContainerFkt.blase.titestqso && !MV4ContainerFkt.blase.titestqso->isHidden();
    }
    int zeilen() { return form->browlogbuch->BrowDBGridCtrl->Model()->rowCount(); }
    // Until the bubble's growth has ended: its step timer has stopped.
    static bool blaseGewachsen()
    {
        return QTest::qWaitFor(
            [] {
                if (!MV4ContainerFkt.blase.titestqso)
                    return false;
                for (const QTimer* t : MV4ContainerFkt.blase.titestqso->findChildren<QTimer*>())
                    if (t->isActive())
                        return false;
                return true;
            },
            20000);
    }
};

TEST_F(Gearbeitet, SecondClickHidesAndRestoresThirdShowsAgain)
{
    // The list's standing filter as a run left it: the 20m QSOs.
    MV4ContainerFkt.browbedingung_ = TMV4ContainerFkt::StatistikBedingung(
        *label, { "   20m" }, {}, QString(), 0, TMV4ContainerFkt::StatArt::Station, false, {}, {}, {});
    form->browlogbuch->SetFDFilter(
        MV4ContainerFkt.browbedingung_.sql(), true, MV4ContainerFkt.browbedingung_.params());
    const QPoint p = markeVon(QStringLiteral("DL1AAA"));
    ASSERT_GE(p.x(), 0);

    ASSERT_TRUE(testQSO(p));
    EXPECT_TRUE(blaseSichtbar());
    EXPECT_EQ(MV4ContainerFkt.blase.zeilen,
        (QStringList { "DL1AAA", "Bänder:", "20 m  40 m", "Modi:", "CW  SSB" }));
    EXPECT_EQ(form->lstatQSOUeberschrift->text(), QStringLiteral("QSO's mit Rufzeichen \"DL1AAA\""));
    // Standing filter and test together: the one 20m QSO with DL1AAA.
    EXPECT_TRUE(form->browlogbuch->GetFDFilter().startsWith(
        MV4ContainerFkt.browbedingung_.sql() + QStringLiteral(" AND (")));
    EXPECT_EQ(zeilen(), 1);
    ASSERT_TRUE(blaseGewachsen());
    EXPECT_EQ(MV4ContainerFkt.blase.schritte, 10);
    EXPECT_EQ(MV4ContainerFkt.blase.titestqso->size(), QSize(150, 100));

    ASSERT_TRUE(testQSO(p));
    EXPECT_FALSE(blaseSichtbar());
    EXPECT_EQ(form->browlogbuch->GetFDFilter(), MV4ContainerFkt.browbedingung_.sql());
    EXPECT_EQ(zeilen(), 3);

    ASSERT_TRUE(testQSO(p));
    EXPECT_TRUE(blaseSichtbar());
    ASSERT_TRUE(blaseGewachsen());
    EXPECT_EQ(MV4ContainerFkt.blase.schritte, 10);

    // Nothing under the pixel, or QSOs not drawn: the click is not the test's.
    EXPECT_FALSE(testQSO({ 0, 0 }));
    karte().zeichneQSOs = false;
    EXPECT_FALSE(testQSO(p));
}

TEST_F(Gearbeitet, LocatorSquaresWorldAndGermany)
{
    karte().czeichneLocStat = true;
    ASSERT_TRUE(testLoc(QStringLiteral("JO62QM")));
    EXPECT_EQ(MV4ContainerFkt.alttestloc, QStringLiteral("JO62"));
    EXPECT_EQ(
        MV4ContainerFkt.blase.zeilen, (QStringList { "JO62", "Bänder:", "20 m  40 m", "Modi:", "CW  SSB" }));
    EXPECT_EQ(form->lstatQSOUeberschrift->text(), QStringLiteral("QSO's mit Locator \"JO62\""));
    EXPECT_EQ(zeilen(), 2);
    // The same square under another sub-square is the same test: it hides.
    ASSERT_TRUE(testLoc(QStringLiteral("JO62AA")));
    EXPECT_FALSE(blaseSichtbar());

    karte().setCzeichneDL(true);
    EXPECT_FALSE(testLoc(QStringLiteral("JO62AA")));
    ASSERT_TRUE(testLoc(QStringLiteral("JO62MM")));
    EXPECT_EQ(form->lstatQSOUeberschrift->text(), QStringLiteral("QSO's mit Locator \"JO62MM\""));
    karte().czeichneLocStat = false;
    MV4ContainerFkt.HideBlaseCall();
    EXPECT_FALSE(testLoc(QStringLiteral("JO62MM")));
}

TEST_F(Gearbeitet, EntitySquareOnlyWithItsBandsAndModesInTheLists)
{
    karte().czeichneLocStat = true;
    // JO50 is the main square of DL: the DL QSO without a locator (23cm FM) counts there.
    ASSERT_TRUE(testLoc(QStringLiteral("JO50")));
    EXPECT_EQ(MV4ContainerFkt.blase.zeilen, (QStringList { "JO50", "Bänder:", "23 cm", "Modi:", "FM" }));
    MV4ContainerFkt.HideBlaseCall();
    // Without FM in the mode list the square shows nothing.
    for (int i = 0; i < form->CheckListMode->count(); ++i)
        if (form->CheckListMode->item(i)->text() == u"FM")
            delete form->CheckListMode->takeItem(i);
    EXPECT_FALSE(testLoc(QStringLiteral("JO50")));
    // A square with neither QSOs nor an entity.
    MV4ContainerFkt.HideBlaseCall();
    EXPECT_FALSE(testLoc(QStringLiteral("AA00")));
}

// One QSO per way the map places a QSO, each on a band and mode of its own. OE1BBB stands by
// its own locator in the square the DXCC field gives OE3XYZ.
class Platzierung : public Gearbeitet
{
protected:
    void SetUp() override
    {
        legeLogAn({});
        {
            TdbQSO q(label, eLbLog, eDBFlushNein, QString(), eTreiberSQLite, true);
            ASSERT_TRUE(q.getDB());
            const std::vector<std::vector<std::pair<int, const char*>>> qsos = {
                { { GlobCNr::Call, "DL1AAA" }, { GlobCNr::Band, "20m" }, { GlobCNr::Mode, "CW" },
                    { GlobCNr::Locator, "JO62MM" }, { GlobCNr::DXCC, "DL" } },
                { { GlobCNr::Call, "SM5ABC" }, { GlobCNr::Band, "40m" }, { GlobCNr::Mode, "SSB" },
                    { GlobCNr::LocPref, "JO89" } },
                { { GlobCNr::Call, "OE3XYZ" }, { GlobCNr::Band, "15m" }, { GlobCNr::Mode, "RTTY" },
                    { GlobCNr::DXCC, "OE" } },
                { { GlobCNr::Call, "F5AB" }, { GlobCNr::Band, "10m" }, { GlobCNr::Mode, "FM" } },
                { { GlobCNr::Call, "OE1BBB" }, { GlobCNr::Band, "80m" }, { GlobCNr::Mode, "AM" },
                    { GlobCNr::Locator, "JN78AB" }, { GlobCNr::DXCC, "OE" } },
            };
            for (const auto& felder : qsos) {
                q.Clear();
                q.LbSet(GlobCNr::Datum, QStringLiteral("01.02.2024"));
                for (const auto& [g, w] : felder)
                    q.LbSet(g, QString::fromLatin1(w));
                ASSERT_TRUE(q.Add(eDBAddStd, false)) << felder.front().second;
            }
        }
        panel();
        host.karte->setKarteRect(0, 0, 800, 600, false);
        MV4ContainerFkt.HideBlaseCall();
    }
};

// The bubble of a square finds each QSO the map placed there and the list shows it; a
// double-click on its row in the list sends the map to that same square.
TEST_F(Platzierung, SquareBubbleAndDoubleClickFollowThePlacementRule)
{
    panel();
    karte().czeichneLocStat = true;
    struct Fall
    {
        const char* wie;
        const char* call;
        const char* quadrat;
        QStringList blase;
        int zeilen;
    };
    const Fall faelle[] = {
        { "own locator", "DL1AAA", "JO62", { "JO62", "Bänder:", "20 m", "Modi:", "CW" }, 1 },
        { "prefix locator", "SM5ABC", "JO89", { "JO89", "Bänder:", "40 m", "Modi:", "SSB" }, 1 },
        { "DXCC field, sharing its square", "OE3XYZ", "JN78",
            { "JN78", "Bänder:", "15 m  80 m", "Modi:", "AM  RTTY" }, 2 },
        { "call", "F5AB", "JN18", { "JN18", "Bänder:", "10 m", "Modi:", "FM" }, 1 },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.wie);
        MV4ContainerFkt.HideBlaseCall();
        MV4ContainerFkt.browbedingung_ = {};
        ASSERT_TRUE(testLoc(QString::fromLatin1(f.quadrat) + QStringLiteral("LL")));
        EXPECT_EQ(MV4ContainerFkt.blase.zeilen, f.blase);
        EXPECT_EQ(zeilen(), f.zeilen);

        // The QSO's row, double-clicked with the squares shown.
        form->browlogbuch->SetFDFilter(QString(), true, {});
        TdbQSO& db = *form->dbQSOBrow;
        int64_t ref = -1;
        for (bool ok = db.Erste(eKAll, eDBLimitAll, QString()); ok && ref < 0; ok = db.Naechste(false, true))
            if (db.LbGet(GlobCNr::Call) == QLatin1String(f.call))
                ref = db.getWorkRefNr();
        ASSERT_GE(ref, 0);
        form->browlogbuch->SetAndUpdateBrowser(ref, eBrowRefExakt, true);
        ASSERT_EQ(form->browlogbuch->GetCurrentDatRef(), ref);
        form->eLocatormv6->clear();
        form->browlogbuchBrowDoppelKlick();
        EXPECT_EQ(form->eLocatormv6->text(), QString::fromLatin1(f.quadrat));
    }
}

TEST_F(Gearbeitet, DxccMarkerEvenWithoutQsos)
{
    karte().zeichneDXCCs = true;
    QWidget marker(host.unter);
    marker.setGeometry(200, 150, 10, 10);
    MV4ContainerFkt.TestDXCC(&marker, 137, 3, 4, host.karte.get(), form->dbQSOBrow.get(), label,
        form->browlogbuch, form.get(), form->lstatQSOUeberschrift);
    EXPECT_TRUE(blaseSichtbar());
    EXPECT_EQ(MV4ContainerFkt.blase.zeilen, (QStringList { "HL DS-Land", "Bänder:", "", "Modi:", "" }));
    EXPECT_EQ(zeilen(), 0);
    MV4ContainerFkt.TestDXCC(&marker, 206, 3, 4, host.karte.get(), form->dbQSOBrow.get(), label,
        form->browlogbuch, form.get(), form->lstatQSOUeberschrift);
    EXPECT_EQ(
        MV4ContainerFkt.blase.zeilen, (QStringList { "OE OE-Land", "Bänder:", "20 m", "Modi:", "CW  SSB" }));
    EXPECT_EQ(form->lstatQSOUeberschrift->text(), QStringLiteral("QSO's mit DXCC \"OE\""));
    EXPECT_EQ(zeilen(), 2);
    // Second click on the same marker.
    MV4ContainerFkt.TestDXCC(&marker, 206, 3, 4, host.karte.get(), form->dbQSOBrow.get(), label,
        form->browlogbuch, form.get(), form->lstatQSOUeberschrift);
    EXPECT_FALSE(blaseSichtbar());
    EXPECT_EQ(zeilen(), int(kLog.size()));
}

// The bubble on the map: twelve bands stand whole in it, on a wide map in one line, on a narrow
// one in more lines, each as wide as the map allows.
TEST_F(Gearbeitet, BubbleOnTheMapHoldsTwelveBands)
{
    const QStringList zwoelf { "2m", "6m", "10m", "12m", "15m", "17m", "20m", "30m", "40m", "60m", "80m",
        "160m" };
    for (const int breite : { 800, 200 }) {
        SCOPED_TRACE(breite);
        host.karte->setKarteRect(0, 0, breite, 600, false);
        punkteDerMarken();
        TpzInteraktivImage* bild = karte()._GetKarteImage();
        ASSERT_NE(bild, nullptr);
        MV4ContainerFkt.BlaseCall(100, 100, QStringLiteral("JA Japan"), zwoelf, { "CW", "FT8" }, false,
            host.karte.get(), form.get());
        ASSERT_TRUE(blaseSichtbar());
        EXPECT_EQ(MV4ContainerFkt.blase.schritte, 1);
        const QStringList& z = MV4ContainerFkt.blase.gezeichnet;
        const int modiAb = int(z.indexOf(QStringLiteral("Modi:")));
        ASSERT_GT(modiAb, 2);
        EXPECT_EQ(z.mid(2, modiAb - 2).join(QStringLiteral("  ")), zwoelf.join(QStringLiteral("  ")));
        EXPECT_EQ(modiAb - 2 == 1, breite == 800) << z.join(u'|').toStdString();
        const QSize soll = TTestBlase::Groesse(z, QSize(150, 100));
        EXPECT_EQ(MV4ContainerFkt.blase.titestqso->size(), soll);
        EXPECT_GT(soll.width(), 150);
        EXPECT_LE(soll.width(), std::max(150, bild->width()));
        MV4ContainerFkt.HideBlaseCall();
    }
}

TEST_F(Gearbeitet, EmptyStandingFilterLeavesTheTestAlone)
{
    const QsoBedingung e = TMV4ContainerFkt::CallBedingung(QStringLiteral("DL1AAA"), label, QsoBedingung());
    EXPECT_TRUE(e.sql().startsWith(u'('));
    ASSERT_EQ(e.params().size(), 1u);
    EXPECT_EQ(e.params()[0].second, QStringLiteral("DL1AAA"));
    // A quote in the tested text stays a bound value, numbered on after the standing ones.
    const QsoBedingung stehend = TMV4ContainerFkt::StatistikBedingung(
        *label, { "   20m" }, {}, QString(), 0, TMV4ContainerFkt::StatArt::Station, false, {}, {}, {});
    ASSERT_EQ(stehend.params().size(), 1u);
    const QsoBedingung q = TMV4ContainerFkt::CallBedingung(QStringLiteral("O'X"), label, stehend);
    EXPECT_FALSE(q.sql().contains(QStringLiteral("O'X")));
    EXPECT_TRUE(q.sql().startsWith(stehend.sql() + QStringLiteral(" AND (")));
    ASSERT_EQ(q.params().size(), 2u);
    EXPECT_NE(q.params()[0].first, q.params()[1].first);
    // A list separator in the call would split it: the standing condition alone.
    EXPECT_EQ(TMV4ContainerFkt::CallBedingung(QStringLiteral("A,B"), label, stehend).sql(), stehend.sql());
}

// A fixed log: a few calls, most with several QSOs on different bands and modes; squares of 4
// and 6 characters in mixed letter case; QSOs placed only by their DXCC field or by their call.
std::vector<Eintrag> gearbeitetMischung()
{
    std::mt19937 zufall(20241217);
    const auto wahl = [&](int n) { return int(zufall() % unsigned(n)); };
    struct Station
    {
        const char* call;
        const char* dxcc;
    };
    const Station stationen[] = { { "DL1AAA", "DL" }, { "DL2BBB", "DL" }, { "DL3CCC", "DL" },
        { "OE1XYZ", "OE" }, { "OE5KLM", "OE" }, { "F5ABC", "F" }, { "F6DEF", "F" }, { "DS2ABC", "HL" } };
    const char* felder[] = { "JO62", "JN78", "JN18", "JO50", "PM37", "JO31" };
    const char* unterfelder[] = { "MM", "ab", "Xy" };
    const char* baender[] = { "20m", "40m", "15m", "80m" };
    const char* modi[] = { "CW", "SSB", "FT8", "FM" };
    std::vector<Eintrag> r;
    for (int i = 0; i < 40; ++i) {
        const Station& st = stationen[wahl(8)];
        Eintrag e;
        e.call = QString::fromLatin1(st.call);
        e.datum = QStringLiteral("%1.%2.2024")
                      .arg(1 + wahl(28), 2, 10, QChar(u'0'))
                      .arg(1 + wahl(12), 2, 10, QChar(u'0'));
        e.band = QString::fromLatin1(baender[wahl(4)]);
        e.mode = QString::fromLatin1(modi[wahl(4)]);
        e.dxcc = QString::fromLatin1(st.dxcc);
        switch (wahl(5)) {
        case 0: // only the entity
            break;
        case 1: // neither: placed by the call
            e.dxcc.clear();
            break;
        default: {
            QString loc = QString::fromLatin1(felder[wahl(6)]);
            if (wahl(2) == 0)
                loc += QString::fromLatin1(unterfelder[wahl(3)]);
            if (wahl(3) == 0)
                loc = loc.toLower();
            else if (wahl(2) == 0)
                loc = loc.left(2).toLower() + loc.mid(2);
            e.loc = loc;
        }
        }
        r.push_back(e);
    }
    // A call worked once.
    r.push_back({ QStringLiteral("OE9SOL"), QStringLiteral("15.06.2024"), QStringLiteral("20m"),
        QStringLiteral("CW"), QStringLiteral("JN78AB"), QString(), QStringLiteral("OE") });
    return r;
}

// The same QSOs on SQLite and on the legacy engine: a click on a QSO mark, a square or an
// entity's marker must show the same bubble and the same QSOs in the list either way.
class GearbeitetWege : public Gearbeitet
{
protected:
    // Each way lays its own log.
    void SetUp() override { }

    void bereite(bool alt, const std::vector<Eintrag>& qsos)
    {
        if (alt)
            legeAltesLogAn(qsos);
        else
            legeSqliteLogAn(qsos);
        panel();
        host.karte->setKarteRect(0, 0, 800, 600, false);
        MV4ContainerFkt.HideBlaseCall();
        MV4ContainerFkt.browbedingung_ = {};
    }

    // The QSOs the logbook list shows, as call, date, band, mode and locator, sorted: the order
    // follows the engine's key.
    QStringList listenQSOs()
    {
        const std::vector<qint64> refs = listenRefs();
        TdbQSO& db = *form->dbQSOBrow;
        QStringList r;
        for (const qint64 ref : refs) {
            if (!db.FindByRef(ref)) {
                r << QStringLiteral("unlesbar ") + QString::number(ref);
                continue;
            }
            QStringList felder;
            for (const int g :
                { GlobCNr::Call, GlobCNr::Datum, GlobCNr::Band, GlobCNr::Mode, GlobCNr::Locator })
                felder << db.LbGet(g);
            r << felder.join(u'|');
        }
        r.sort();
        return r;
    }

    // What a user sees after a click: whether the map took it (-1: the click has no answer),
    // the bubble, the list's heading and its rows; liste receives the rows alone.
    QStringList sicht(int genommen, QStringList* liste = nullptr)
    {
        QStringList r { genommen < 0 ? QStringLiteral("-")
                : genommen           ? QStringLiteral("genommen")
                                     : QStringLiteral("nicht genommen") };
        if (blaseSichtbar())
            r << QStringLiteral("Blase: ") + MV4ContainerFkt.blase.zeilen.join(u'/');
        else
            r << QStringLiteral("keine Blase");
        r << form->lstatQSOUeberschrift->text();
        const QStringList zeilen = listenQSOs();
        r << QString::number(zeilen.size()) + QStringLiteral(" QSOs in der Liste");
        r << zeilen;
        if (liste)
            *liste = zeilen;
        return r;
    }
};

TEST_F(GearbeitetWege, LegacyEngineShowsTheSameBubbleAndListAsSqlite)
{
    enum class Art { QSO, Loc, DXCC };
    struct Klick
    {
        Art art;
        const char* wert;
        bool dl = false;
        // No QSO lies there: the map does not take the click.
        bool leer = false;
    };
    // Every station, the mix's squares and the entities' main squares in both map kinds, a
    // square without QSOs and each entity.
    const std::vector<Eintrag> qsos = gearbeitetMischung();
    std::vector<Klick> klicks;
    for (const char* c :
        { "DL1AAA", "DL2BBB", "DL3CCC", "OE1XYZ", "OE5KLM", "F5ABC", "F6DEF", "DS2ABC", "OE9SOL" })
        klicks.push_back({ Art::QSO, c });
    for (const char* l : { "JO62LL", "JN78AB", "JN18XY", "JO50AA", "PM37MM", "JO31MM" })
        klicks.push_back({ Art::Loc, l });
    klicks.push_back({ Art::Loc, "AA00AA", false, true });
    for (const char* l : { "JO62MM", "JN78AB", "JO50AA", "JO31XY" })
        klicks.push_back({ Art::Loc, l, true });
    klicks.push_back({ Art::Loc, "JO62AA", true, true });
    for (const char* a : { "230", "206", "227", "137" })
        klicks.push_back({ Art::DXCC, a });

    std::vector<QStringList> wege[2];
    int genommeneQSOKlicks[2] = {};
    for (const bool alt : { false, true }) {
        SCOPED_TRACE(alt ? "legacy engine" : "SQLite");
        bereite(alt, qsos);
        ASSERT_TRUE(form->dbQSOBrow);
        ASSERT_EQ(form->dbQSOBrow->getTreiberTyp() == eTreiberIsam, alt);
        ASSERT_EQ(form->dbQSOBrow->SaetzeLesbar(), !alt);
        const QMap<QString, QPoint> punkte = markenPunkte();
        QWidget marker(host.unter);
        marker.setGeometry(200, 150, 10, 10);
        for (const Klick& k : klicks) {
            MV4ContainerFkt.HideBlaseCall();
            form->lstatQSOUeberschrift->clear();
            karte().setCzeichneDL(k.dl);
            karte().zeichneQSOs = k.art == Art::QSO;
            karte().czeichneLocStat = k.art == Art::Loc;
            karte().zeichneDXCCs = k.art == Art::DXCC;
            const QString wert = QString::fromLatin1(k.wert);
            const auto klicke = [&]() -> int {
                switch (k.art) {
                case Art::QSO:
                    return testQSO(punkte.value(wert, { -1, -1 }));
                case Art::Loc:
                    return testLoc(wert);
                case Art::DXCC:
                    MV4ContainerFkt.TestDXCC(&marker, wert.toInt(), 3, 4, host.karte.get(),
                        form->dbQSOBrow.get(), label, form->browlogbuch, form.get(),
                        form->lstatQSOUeberschrift);
                    return -1;
                }
                return 0;
            };
            const int genommen = klicke();
            QStringList liste;
            QStringList s = sicht(genommen, &liste);
            // The mix must give each way something to show: squares and entities hold QSOs.
            if (k.art == Art::QSO)
                genommeneQSOKlicks[alt] += genommen == 1;
            else if (k.leer) {
                EXPECT_EQ(genommen, 0) << k.wert;
            } else {
                EXPECT_FALSE(liste.isEmpty()) << k.wert;
            }
            // The second click on the same thing takes bubble and list back.
            s << QStringLiteral("zweiter Klick") << sicht(klicke(), &liste);
            EXPECT_EQ(liste.size(), int(qsos.size())) << k.wert;
            wege[alt].push_back(s);
        }
    }
    EXPECT_GE(genommeneQSOKlicks[0], 5);
    for (size_t i = 0; i < klicks.size(); ++i) {
        SCOPED_TRACE(std::string(klicks[i].wert) + (klicks[i].dl ? " (Germany)" : ""));
        EXPECT_EQ(wege[1][i], wege[0][i]);
    }
}

// The same QSOs on SQLite and on the legacy engine: after a statistics run the logbook list shows
// the QSOs the run counted (bands, modes, dates, confirmation, Germany), after a click on a square,
// an entity or a station only those of them that lie there, and after the second click the
// counted ones again, either way.
TEST_F(GearbeitetWege, LegacyListKeepsTheStatisticsFilter)
{
    struct Fall
    {
        const char* name;
        QStringList baender { QStringLiteral("alle auswählen") };
        QStringList modi { QStringLiteral("alle auswählen") };
        QString von {}, bis {};
        bool nurBestaetigt = false;
        bool dl = false;
        // The squares clicked after the run.
        QStringList felder { QStringLiteral("JO62"), QStringLiteral("JN78"), QStringLiteral("JN18") };
    };
    const Fall faelle[] = {
        { "no filter" },
        { "20m", { QStringLiteral(" 20 m") } },
        { "CW", { QStringLiteral("alle auswählen") }, { QStringLiteral("CW") } },
        { "spring", { QStringLiteral("alle auswählen") }, { QStringLiteral("alle auswählen") },
            QStringLiteral("01.03.2024"), QStringLiteral("31.05.2024") },
        { "confirmed only", { QStringLiteral("alle auswählen") }, { QStringLiteral("alle auswählen") }, {},
            {}, true },
        { "Germany only", { QStringLiteral("alle auswählen") }, { QStringLiteral("alle auswählen") }, {}, {},
            false, true, { QStringLiteral("JO62MM"), QStringLiteral("JO62AB"), QStringLiteral("JO50AA") } },
        { "40m and 80m, SSB, confirmed only", { QStringLiteral(" 40 m"), QStringLiteral(" 80 m") },
            { QStringLiteral("SSB") }, {}, {}, true },
    };
    // The entities clicked after the run: Germany and Austria.
    const int entitaeten[] = { 230, 206 };
    std::vector<Eintrag> qsos = gearbeitetMischung();
    // Every third QSO confirmed, one of them by a character the run does not count.
    for (size_t i = 0; i < qsos.size(); i += 3)
        qsos[i].qslr = i % 9 == 0 ? QStringLiteral("N") : QStringLiteral("J");

    std::vector<QStringList> wege[2];
    int stationsKlicks[2] = {};
    for (const bool alt : { false, true }) {
        SCOPED_TRACE(alt ? "legacy engine" : "SQLite");
        bereite(alt, qsos);
        ASSERT_TRUE(form->dbQSOBrow);
        ASSERT_EQ(form->dbQSOBrow->getTreiberTyp() == eTreiberIsam, alt);
        ASSERT_EQ(form->dbQSOBrow->SaetzeLesbar(), !alt);
        QWidget marker(host.unter);
        marker.setGeometry(200, 150, 10, 10);
        for (const Fall& f : faelle) {
            SCOPED_TRACE(f.name);
            MV4ContainerFkt.HideBlaseCall();
            karte().setCzeichneDL(f.dl);
            kreuze(form->checklistband, f.baender);
            kreuze(form->CheckListMode, f.modi);
            form->rstatLoc->setChecked(true);
            form->cstatbestaetigt->setChecked(f.nurBestaetigt);
            form->eqslr->setText(QStringLiteral("JYLE"));
            form->checkDatum->setChecked(!f.von.isEmpty() || !f.bis.isEmpty());
            form->eDatumVon->setText(f.von);
            form->eDatumBis->setText(f.bis);
            form->lstatQSOUeberschrift->clear();
            form->btnstatistikstart_alt->click();
            QStringList s { QStringLiteral("Lauf") };
            QStringList gezaehlt;
            s << sicht(-1, &gezaehlt);
            // Each filter leaves out some QSOs but not all; without one the list holds every QSO.
            if (&f == &faelle[0]) {
                EXPECT_EQ(gezaehlt.size(), int(qsos.size()));
            } else {
                EXPECT_LT(gezaehlt.size(), int(qsos.size()));
                EXPECT_FALSE(gezaehlt.isEmpty());
            }
            const auto zurueck = [&](int genommen) {
                QStringList liste;
                s << QStringLiteral("zweiter Klick") << sicht(genommen, &liste);
                EXPECT_EQ(liste, gezaehlt);
            };
            for (const QString& feld : f.felder) {
                form->lstatQSOUeberschrift->clear();
                karte().czeichneLocStat = true;
                karte().zeichneDXCCs = false;
                s << QStringLiteral("Feld ") + feld << sicht(testLoc(feld));
                zurueck(testLoc(feld));
            }
            for (const int adif : entitaeten) {
                form->lstatQSOUeberschrift->clear();
                karte().czeichneLocStat = false;
                karte().zeichneDXCCs = true;
                const auto klicke = [&] {
                    MV4ContainerFkt.TestDXCC(&marker, adif, 3, 4, host.karte.get(), form->dbQSOBrow.get(),
                        label, form->browlogbuch, form.get(), form->lstatQSOUeberschrift);
                };
                klicke();
                s << QStringLiteral("DXCC ") + QString::number(adif) << sicht(-1);
                klicke();
                zurueck(-1);
            }
            // The station marks come from a run of their own kind, which sorts the list by call.
            MV4ContainerFkt.HideBlaseCall();
            form->rstatStation->setChecked(true);
            form->lstatQSOUeberschrift->clear();
            form->btnstatistikstart_alt->click();
            s << QStringLiteral("Lauf der Stationen") << sicht(-1, &gezaehlt);
            // Each station with a mark.
            const QMap<QString, QPoint> punkte = punkteDerMarken();
            for (auto p = punkte.begin(); p != punkte.end(); ++p) {
                form->lstatQSOUeberschrift->clear();
                s << QStringLiteral("Station ") + p.key() << sicht(testQSO(p.value()));
                zurueck(testQSO(p.value()));
                ++stationsKlicks[alt];
            }
            wege[alt].push_back(s);
        }
    }
    // The station runs leave stations to click.
    EXPECT_GE(stationsKlicks[0], 20);
    ASSERT_EQ(wege[1].size(), wege[0].size());
    // One line each, so that a difference is shown as a diff of lines.
    for (size_t i = 0; i < std::size(faelle); ++i) {
        SCOPED_TRACE(faelle[i].name);
        EXPECT_EQ(wege[1][i].join(u'\n').toStdString(), wege[0][i].join(u'\n').toStdString());
    }
}

// An entity's mark after a run with bands, modes, dates and confirmation chosen: the bubble and
// the list hold the QSOs of that entity the run counted and no other, on either engine, whether
// the QSO names its entity or only its call does.
TEST_F(GearbeitetWege, EntityClickHoldsTheQsosTheRunCounted)
{
    struct Lauf
    {
        const char* name;
        QString band {};
        QString mode {};
        QString von {}, bis {}; // dd.mm.yyyy
        bool nurBestaetigt = false;
        // The heading over the counted list: what narrows it.
        const char* kopf = "";
    };
    const Lauf laeufe[] = {
        { "every QSO" },
        { "40m", QStringLiteral("40m"), {}, {}, {}, false, "QSO's auf 40 m" },
        { "SSB", {}, QStringLiteral("SSB"), {}, {}, false, "QSO's in SSB" },
        { "spring", {}, {}, QStringLiteral("01.03.2024"), QStringLiteral("31.05.2024"), false,
            "QSO's vom 01.03.2024 bis 31.05.2024" },
        { "confirmed only", {}, {}, {}, {}, true, "QSO's, nur bestätigte" },
    };
    std::vector<Eintrag> qsos = gearbeitetMischung();
    for (size_t i = 0; i < qsos.size(); i += 3)
        qsos[i].qslr = QStringLiteral("J");
    // The entity each station stands at, whether the QSO names it or only its call does.
    const QMap<QString, int> entitaet { { "DL", 230 }, { "OE", 206 }, { "F", 227 }, { "DS", 137 } };
    const auto entitaetVon = [&](const Eintrag& e) {
        for (auto it = entitaet.begin(); it != entitaet.end(); ++it)
            if (e.call.startsWith(it.key()))
                return it.value();
        return 0;
    };
    const auto tag
        = [](const QString& ddmmyyyy) { return ddmmyyyy.mid(6) + ddmmyyyy.mid(3, 2) + ddmmyyyy.left(2); };
    // The store writes a band as "20 m".
    const auto band = [](const Eintrag& e) { return e.band.chopped(1) + QStringLiteral(" m"); };
    const auto zeile = [&](const Eintrag& e) {
        return QStringList { e.call, e.datum, band(e), e.mode }.join(u'|');
    };
    // The list's QSOs as call, date, band and mode.
    const auto liste = [&] {
        QStringList r;
        for (const QString& z : listenQSOs())
            r << z.section(u'|', 0, 3);
        r.sort();
        return r.join(u'\n').toStdString();
    };
    for (const bool alt : { false, true }) {
        SCOPED_TRACE(alt ? "legacy engine" : "SQLite");
        bereite(alt, qsos);
        QWidget marker(host.unter);
        marker.setGeometry(200, 150, 10, 10);
        for (const Lauf& l : laeufe) {
            SCOPED_TRACE(l.name);
            MV4ContainerFkt.HideBlaseCall();
            QStringList baender { QStringLiteral("alle auswählen") };
            if (!l.band.isEmpty())
                for (int i = 2; i < form->checklistband->count(); ++i)
                    if (form->checklistband->item(i)->text().remove(u' ') == l.band)
                        baender = QStringList { form->checklistband->item(i)->text() };
            kreuze(form->checklistband, baender);
            kreuze(form->CheckListMode, { l.mode.isEmpty() ? QStringLiteral("alle auswählen") : l.mode });
            form->rstatDXCC->setChecked(true);
            form->cstatbestaetigt->setChecked(l.nurBestaetigt);
            form->eqslr->setText(QStringLiteral("JYLE"));
            form->checkDatum->setChecked(!l.von.isEmpty());
            form->eDatumVon->setText(l.von);
            form->eDatumBis->setText(l.bis);
            form->btnstatistikstart_alt->click();
            MV4ContainerFkt.HideBlaseCall();
            QMap<int, QStringList> erwartet;
            QMap<int, QSet<QString>> bandMode[2];
            for (const Eintrag& e : qsos) {
                if ((!l.band.isEmpty() && e.band != l.band) || (!l.mode.isEmpty() && e.mode != l.mode)
                    || (!l.von.isEmpty() && (tag(e.datum) < tag(l.von) || tag(e.datum) > tag(l.bis)))
                    || (l.nurBestaetigt && e.qslr != u"J"))
                    continue;
                erwartet[entitaetVon(e)] << zeile(e);
                bandMode[0][entitaetVon(e)] << band(e);
                bandMode[1][entitaetVon(e)] << e.mode;
            }
            ASSERT_FALSE(erwartet.isEmpty());
            QList<int> markiert;
            for (const TKarteDXCCMarke& m : karte().tsdxcc)
                if (!markiert.contains(m.adif))
                    markiert << m.adif;
            std::sort(markiert.begin(), markiert.end());
            EXPECT_EQ(markiert, erwartet.keys());
            for (auto it = erwartet.begin(); it != erwartet.end(); ++it) {
                SCOPED_TRACE(it.key());
                const auto klicke = [&] {
                    MV4ContainerFkt.TestDXCC(&marker, it.key(), 3, 4, host.karte.get(), form->dbQSOBrow.get(),
                        label, form->browlogbuch, form.get(), form->lstatQSOUeberschrift);
                };
                klicke();
                QStringList soll = it.value();
                soll.sort();
                EXPECT_EQ(liste(), soll.join(u'\n').toStdString());
                for (int i : { 0, 1 }) {
                    QStringList texte = bandMode[i][it.key()].values();
                    std::sort(texte.begin(), texte.end(), [](const QString& a, const QString& b) {
                        return a.compare(b, Qt::CaseInsensitive) < 0;
                    });
                    EXPECT_EQ(MV4ContainerFkt.blase.zeilen.value(2 + 2 * i).toStdString(),
                        texte.join(QStringLiteral("  ")).toStdString());
                }
                klicke();
                EXPECT_FALSE(MV4ContainerFkt.blase.titestqso && !MV4ContainerFkt.blase.titestqso->isHidden());
                // The counted list is back under the heading that names it.
                EXPECT_EQ(form->lstatQSOUeberschrift->text().toStdString(), l.kopf);
            }
        }
    }
}

} // namespace
