// The deleted entities of the starter data the program ships, every one of them: a call under
// each of its prefixes on a day of its own time resolves to it, the QSO stands at the entity's
// place, and the map statistics count it there in each kind (station mark, locator square,
// the entity's ring with its bubble and the list of its QSOs), with its flag where one is
// shipped. The cases come from the seed itself, so a new deleted entity is checked as well.
#include "refdata/RefdataTestUmgebung.h"

#include "app/container/TMV4ContainerFkt.h"
#include "base/ToDates.h"
#include "db/TStartdaten.h"
#include "lists/TDxccAnzeige.h"
#include "lists/TFlaggenBilder.h"
#include "logbook/GlobCNr.h"
#include "logbook/TQsoStandort.h"
#include "logbook/TToProjecte.h"
#include "logbook/TdbProject.h"
#include "logbook/TdbQSO.h"
#include "map/TKarteQSO.h"
#include "map/TKarteallInterface.h"
#include "map/TpzInteraktivImage.h"
#include "radio/DxccTabellen.h"
#include "radio/TPrefix.h"
#include "radio/TdbPrefix.h"
#include "radio/ToLocator.h"

#include <QImage>
#include <QLabel>
#include <QWidget>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <vector>

namespace {

// One deleted entity as the seed ships it: its main record's key, name, place and time, and the
// prefixes a call reaches it by (its own records and current prefixes that name it as their
// earlier entity), each with the last day it counts for the entity.
struct GeloeschtesLand
{
    int adif = 0;
    QString key, name, loc;
    int32_t seit = 0, bis = 0;
    std::vector<std::pair<QString, int32_t>> prefixe;
};

// One QSO of the generated log and the entity it counts for.
struct AltesQso
{
    QString call, datum, dxcc;
    int adif = 0;
};

class GeloeschteLaenderStartdaten : public RefdataTest
{
protected:
    QWidget fenster;
    std::unique_ptr<TKarteallInterface> karte;
    TdbProject* label = nullptr;

    void SetUp() override
    {
        QString f;
        ASSERT_EQ(TStartdaten::Installiere(daten, &f), TStartdaten::Ergebnis::Installiert) << f.toStdString();
        fenster.resize(800, 600);
        auto* unter = new QWidget(&fenster);
        unter->setGeometry(0, 0, 800, 600);
        karte = std::make_unique<TKarteallInterface>(&fenster, unter, 0, 0, 0, 0, false, false, 0, 0);
        karte->setKarteRect(0, 0, 800, 600, false);
        karte->resetzoomfaktor();
        QImage weiss(800, 600, QImage::Format_ARGB32);
        weiss.fill(Qt::white);
        karte->_GetKarteImage()->setBild(weiss);
    }
    void TearDown() override
    {
        MV4ContainerFkt.HideBlaseCall();
        MV4ContainerFkt.browbedingung_ = {};
        karte.reset();
        ToProjecte().Zuruecksetzen();
    }

    // Every deleted entity of the shipped prefix table.
    static std::map<int, GeloeschtesLand> laender()
    {
        std::map<int, GeloeschtesLand> r;
        std::map<QString, std::vector<std::pair<QString, int32_t>>> frueher;
        TdbPrefix db(ePrefix);
        for (bool ok = db.Erste(0, eDBLimitAll); ok; ok = db.Naechste(false, true)) {
            const TPrefix p = db.GetRecPrefix();
            const QString prefix = p.Prefix().trimmed();
            if (p.inoff()) {
                GeloeschtesLand& l = r[p.ADIFNr()];
                l.adif = p.ADIFNr();
                if (p.sel() == 'D') {
                    l.key = p.DXCC().trimmed();
                    l.name = p.Country().trimmed();
                    l.loc = p.LOC().trimmed();
                    l.seit = p.seit();
                    l.bis = p.bis();
                }
                if (!prefix.startsWith(u'*') && !p.istGanzerCall())
                    l.prefixe.emplace_back(prefix, p.bis());
            } else if (p.hatDXCC2() && !p.istGanzerCall()) {
                frueher[p.DXCC2().trimmed()].emplace_back(prefix, p.DXCC2bis());
                // The older of two earlier entities (UN1F: the Karelo-Finnish SSR before
                // European Russia).
                if (p.hatDXCC3())
                    frueher[p.DXCC3().trimmed()].emplace_back(prefix, p.DXCC3bis());
            }
        }
        for (auto& [adif, l] : r) {
            const auto f = frueher.find(l.key);
            if (f != frueher.end())
                l.prefixe.insert(l.prefixe.end(), f->second.begin(), f->second.end());
        }
        return r;
    }

    // The days of the entity's own time a call is tried on: its last day, and its first or, when
    // it has none, a day some years before the last.
    static std::vector<int32_t> tage(const GeloeschtesLand& l, int32_t bis)
    {
        const int32_t anfang = l.seit > 0 ? l.seit : bis - 3000;
        return { anfang, bis };
    }
    static QString datum(int32_t tag) { return ToDates.DateToDateString(tag, DatePictureYYYY); }

    // A label project over a new logbook holding the QSOs, current as the map's logbook.
    void legeLogAn(const std::vector<AltesQso>& qsos)
    {
        {
            TdbProject l(eProjectLabel, 0, eDBFlushNein, eTreiberSQLite);
            l.Clear();
            l.setName(QStringLiteral("Alte QSOs"));
            TLLogbuch LL = l.getLL_();
            LL.setDateiTyp(enumDateiTyp::SQLite);
            LL.setImportDatei(logbuch + QStringLiteral("alt.db"));
            LL.setLogbuchprogramm(QStringLiteral("DRASKEL3"));
            l.setLL(LL);
            ASSERT_TRUE(l.Add());
        }
        ToProjecte().Zuruecksetzen();
        label = ToProjecte().getAktLabel();
        ASSERT_TRUE(label);
        TdbQSO q(label, eLbLog, eDBFlushNein, QString(), eTreiberSQLite, true);
        ASSERT_TRUE(q.getDB());
        for (const AltesQso& s : qsos) {
            q.Clear();
            q.LbSet(GlobCNr::Call, s.call);
            q.LbSet(GlobCNr::Datum, s.datum);
            q.LbSet(GlobCNr::Band, QStringLiteral("20m"));
            q.LbSet(GlobCNr::Mode, QStringLiteral("CW"));
            q.LbSet(GlobCNr::DXCC, s.dxcc);
            ASSERT_TRUE(q.Add(eDBAddStd, false)) << s.call.toStdString();
        }
    }
};

TEST_F(GeloeschteLaenderStartdaten, EveryDeletedEntityIsResolvedPlacedAndCountedInItsTime)
{
    const std::map<int, GeloeschtesLand> alle = laender();
    // The entity list's 62 deleted entities, each with its place.
    ASSERT_EQ(alle.size(), 62u);
    std::vector<AltesQso> qsos;
    int perCall = 0;
    TQsoStandort standort;
    for (const auto& [adif, l] : alle) {
        SCOPED_TRACE(l.name.toStdString());
        ASSERT_FALSE(l.key.isEmpty()) << "no main record";
        ASSERT_EQ(l.loc.size(), 6);
        double lon = 0, lat = 0;
        EXPECT_TRUE(ToLocator.Loc2Grad(l.loc, lon, lat));
        // Its key and its ADIF number, as logbooks write the DXCC field, name it and its place.
        for (const QString& feld : { l.key, QString::number(adif) }) {
            const TQsoStandort::Entitaet e = standort.ausDXCC(feld);
            EXPECT_EQ(e.adif, adif) << feld.toStdString();
            EXPECT_EQ(e.loc, l.loc) << feld.toStdString();
        }
        // A QSO whose DXCC field holds the ADIF number; its call names nothing.
        qsos.push_back({ QStringLiteral("QQ%1OLD").arg(adif), datum(l.bis), QString::number(adif), adif });
        for (const auto& [prefix, bis] : l.prefixe) {
            // The call as the issue writes them: 4X1OLD, 9M2OLD, JR6OLD; a prefix with a "/" is a
            // call of its own.
            const QString call = prefix.contains(u'/') ? prefix : prefix + QStringLiteral("OLD");
            for (const int32_t tag : tage(l, bis)) {
                SCOPED_TRACE(call.toStdString() + " " + datum(tag).toStdString());
                TdbPrefix db(ePrefix);
                bool menue = false;
                ASSERT_EQ(db.FindePrefix(call, tag, nullptr, menue), 0);
                EXPECT_EQ(db.ADIFNr(), adif);
                const TQsoStandort::Entitaet e = standort.ausCall(call, datum(tag));
                EXPECT_EQ(e.adif, adif);
                EXPECT_EQ(e.loc, l.loc);
                // Placed by its call alone: no locator, no prefix locator, no DXCC field.
                const TQsoStandort::Ort o = standort.ort([&](int g) {
                    return g == GlobCNr::Call ? call : g == GlobCNr::Datum ? datum(tag) : QString();
                });
                EXPECT_EQ(o.loc, l.loc);
                EXPECT_EQ(o.quelle, TQsoStandort::Quelle::Call);
                qsos.push_back({ call, datum(tag), QString(), adif });
                ++perCall;
            }
        }
    }
    // Most of them a call reaches; the others share their prefix with an entity the date does not
    // tell apart (the Seychelles' islands under VQ9) or had none, and count by their DXCC field.
    EXPECT_GT(perCall, 2 * 40);
    // Today's prefixes longer than the deleted entity's own are among them.
    std::set<QString> calls;
    for (const AltesQso& q : qsos)
        calls.insert(q.call);
    for (const char* c : { "VO1OLD", "VO2OLD", "PJ2OLD", "PJ4OLD", "PJ5OLD", "PJ6OLD", "PJ7OLD", "PJ8OLD",
             "PJ0OLD", "UN1FOLD" })
        EXPECT_TRUE(calls.contains(QLatin1String(c))) << c;

    legeLogAn(qsos);
    TdbQSO db(label, eLbLog, eDBFlushNein, QString(), eTreiberSQLite, false);
    ASSERT_TRUE(db.getDB());
    const auto lauf = [&](bool station, bool dxcc, bool loc) {
        MV4ContainerFkt.StatistikStart(karte.get(), nullptr, nullptr, QStringLiteral("J"), false, &db, {}, 0,
            station, dxcc, loc, false, &fenster, QString(), QString());
    };

    // Stations: one mark per QSO at its entity's place.
    lauf(true, false, false);
    ASSERT_TRUE(karte->tsqso);
    std::multiset<std::pair<QString, QString>> marken, sollMarken;
    for (const TKarteQSO& m : *karte->tsqso)
        marken.emplace(m.call, m.locator);
    for (const AltesQso& q : qsos)
        sollMarken.emplace(q.call, alle.at(q.adif).loc);
    EXPECT_EQ(marken, sollMarken);

    // Locator squares: each entity's square.
    lauf(false, false, true);
    std::set<QString> quadrate, sollQuadrate;
    for (const TKarteLocMarke& m : karte->tsLocAnzeige)
        quadrate.insert(m.loc);
    for (const auto& [adif, l] : alle)
        sollQuadrate.insert(l.loc.left(4));
    EXPECT_EQ(quadrate, sollQuadrate);

    // Entities: one ring per entity at its place; a click on it shows its bubble and the list of
    // its QSOs, and the list draws its flag where one is shipped.
    lauf(false, true, false);
    std::map<int, QString> ringe;
    for (const TKarteDXCCMarke& m : karte->tsdxcc)
        ringe[m.adif] = m.loc;
    std::map<int, QString> sollRinge;
    for (const auto& [adif, l] : alle)
        sollRinge[adif] = l.loc;
    EXPECT_EQ(ringe, sollRinge);
    karte->zeichneDXCCs = true;
    TFlaggenBilder flaggen;
    std::set<int> mitFlagge;
    for (const auto& [adif, l] : alle) {
        SCOPED_TRACE(l.name.toStdString());
        std::set<QString> soll, liste;
        for (const AltesQso& q : qsos)
            if (q.adif == adif)
                soll.insert(q.call + u' ' + q.datum);
        for (const qint64 ref : TMV4ContainerFkt::EntitaetQSOs(db, adif, MV4ContainerFkt.browbedingung_))
            if (db.FindByRef(ref))
                liste.insert(db.LbGet(GlobCNr::Call) + u' ' + db.LbGet(GlobCNr::Datum));
        EXPECT_EQ(liste, soll);
        MV4ContainerFkt.HideBlaseCall();
        QLabel ueberschrift;
        MV4ContainerFkt.TestDXCC(
            nullptr, adif, 100, 100, karte.get(), &db, label, nullptr, &fenster, &ueberschrift);
        // The bubble and the list's caption name the entity by a prefix it had (never its "*"
        // key) and by its whole name.
        TdbPrefix anzeige(ePrefix);
        const QString prefix = anzeige.AnzeigeSchluessel(adif);
        EXPECT_FALSE(prefix.contains(u'*')) << prefix.toStdString();
        // (A prefix another entity is shown by too has the year of the end behind it.)
        const QString nurPrefix = prefix.section(u' ', 0, 0);
        EXPECT_TRUE(nurPrefix == DxccTabellen::AlterSchluesselVon(adif) || nurPrefix == l.key
            || std::any_of(
                l.prefixe.begin(), l.prefixe.end(), [&](const auto& p) { return p.first == nurPrefix; }))
            << prefix.toStdString();
        ASSERT_EQ(MV4ContainerFkt.blase.zeilen.size(), 5);
        EXPECT_EQ(MV4ContainerFkt.blase.zeilen[0], prefix + u' ' + DxccTabellen::VollerName(adif, l.name));
        EXPECT_EQ(ueberschrift.text(), QStringLiteral("QSO's mit DXCC \"") + prefix + u'"');
        // The QSO list's DXCC column names it so too, whichever form the logbook stored.
        TDxccAnzeige spalte;
        for (const QString& feld : { l.key, QString::number(adif) })
            EXPECT_EQ(spalte.text(feld), prefix) << feld.toStdString();
        EXPECT_EQ(MV4ContainerFkt.blase.zeilen[2], QStringLiteral("20 m"));
        EXPECT_EQ(MV4ContainerFkt.blase.zeilen[4], QStringLiteral("CW"));
        if (flaggen.FindeMitADIF(QString::number(adif)))
            mitFlagge.insert(adif);
    }
    // The flags the flag source holds as the entities flew them: West Germany, Kingman Reef,
    // Okinotorishima, Czechoslovakia. East Germany, the Yemens and the colonies flew flags it
    // does not hold.
    EXPECT_EQ(mitFlagge, (std::set<int> { 81, 134, 194, 218 }));
    EXPECT_EQ(fehler(), "");
}

} // namespace
