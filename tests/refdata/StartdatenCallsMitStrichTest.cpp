// Calls with a slash over the prefix table the program ships: every prefix of the table decides
// as a portable call's own prefix, in front of a foreign call and behind it, and the calls the
// testers logged reach the same entity through the resolution, the statistics' marks and the
// call search.
#include "RefdataTestUmgebung.h"

#include "base/ToDates.h"
#include "db/TStartdaten.h"
#include "logbook/TQsoStandort.h"
#include "radio/CallZeichen.h"
#include "radio/TToPrefix.h"
#include "radio/TdbPrefix.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sqlite3.h>
#include <utility>
#include <vector>

namespace {

class StartdatenCallsMitStrichTest : public RefdataTest
{
protected:
    void SetUp() override
    {
        QString fehlerText;
        ASSERT_EQ(TStartdaten::Installiere(daten, &fehlerText), TStartdaten::Ergebnis::Installiert)
            << fehlerText.toStdString();
        ToPrefix.setGlobPrefixMenue(false);
    }
    void TearDown() override { ToPrefix.setGlobPrefixMenue(true); }

    struct Antwort
    {
        int ergebnis = 1;
        int adif = 0;
        QString dxcc;
        bool operator==(const Antwort&) const = default;
    };
    static std::string text(const Antwort& a)
    {
        return std::to_string(a.ergebnis) + " " + a.dxcc.toStdString() + " (" + std::to_string(a.adif) + ")";
    }
    static Antwort loese(TdbPrefix& db, const QString& call, int32_t tag)
    {
        bool menue = false;
        const uint8_t r = db.FindePrefix(call, tag, nullptr, menue);
        if (r == 1)
            return {};
        return { r, db.ADIFNr(), db.DXCC().trimmed() };
    }

    // The shipped table's prefix records (no whole calls): text and entity key, each text once
    // (its first record); and the territories of two parts of today (FT/G, E5/N ...).
    struct Tafel
    {
        std::map<QString, QString> schluessel;
        std::map<QString, std::set<QString>> laenderUnter; // under each text that ends in a digit
        std::vector<QString> gebiete;
    };
    Tafel tafel() const
    {
        Tafel t;
        sqlite3* db = nullptr;
        const QByteArray pfad = QFile::encodeName(daten + QStringLiteral("daten.db"));
        EXPECT_EQ(sqlite3_open_v2(pfad.constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(
            sqlite3_prepare_v2(db, "SELECT Rec FROM WJPREFIX ORDER BY hrowID", -1, &st, nullptr), SQLITE_OK);
        while (st && sqlite3_step(st) == SQLITE_ROW) {
            TPrefix r;
            r.setBytes(sqlite3_column_blob(st, 0), sqlite3_column_bytes(st, 0));
            const QString p = r.Prefix();
            if (r.istGanzerCall() || p.isEmpty())
                continue;
            const QString d = r.DXCC().trimmed();
            t.schluessel.emplace(p, d);
            for (qsizetype n = 1; n <= p.size(); ++n)
                if (CallZeichen::istZiffer(p.at(n - 1)))
                    t.laenderUnter[p.left(n)].insert(d);
            if (r.sel() == 'H' && p.size() >= 3 && p.at(p.size() - 2) == u'/')
                t.gebiete.push_back(p);
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
        return t;
    }

    // Every prefix text of the shipped table that a call can begin with (no whole calls, no
    // wildcards, menus or entity keys with "/"), each with a day on which its record is valid.
    std::vector<std::pair<QString, int32_t>> prefixeMitTag() const
    {
        std::set<std::pair<QString, int32_t>> menge;
        sqlite3* db = nullptr;
        const QByteArray pfad = QFile::encodeName(daten + QStringLiteral("daten.db"));
        EXPECT_EQ(sqlite3_open_v2(pfad.constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT Rec FROM WJPREFIX", -1, &st, nullptr), SQLITE_OK);
        const int32_t heute = ToDates.TodayUTC();
        while (st && sqlite3_step(st) == SQLITE_ROW) {
            TPrefix r;
            r.setBytes(sqlite3_column_blob(st, 0), sqlite3_column_bytes(st, 0));
            const QString p = r.Prefix();
            if (r.istGanzerCall() || p.isEmpty() || !std::all_of(p.begin(), p.end(), [](QChar c) {
                    return CallZeichen::istBuchstabe(c) || CallZeichen::istZiffer(c);
                }))
                continue;
            int32_t tag = r.bis() > 0 && r.bis() < heute ? r.bis() : heute;
            if (r.seit() > tag)
                tag = r.seit();
            menge.emplace(p, tag);
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
        return { menge.begin(), menge.end() };
    }
};

TEST_F(StartdatenCallsMitStrichTest, EveryPrefixDecidesPortableInFrontOfAndBehindAForeignCall)
{
    const auto prefixe = prefixeMitTag();
    ASSERT_GT(prefixe.size(), 5000u);
    // A foreign home call longer than every prefix, so that the prefix is the shorter part.
    const QString heim = QStringLiteral("DL1ABCD");
    TdbPrefix db(ePrefix);
    const Tafel t = tafel();
    ASSERT_GE(t.gebiete.size(), 27u);
    // The territory a call with a letter behind it names with its home prefix, if any.
    const auto gebietVon = [&](const QString& call, QChar buchstabe) -> QString {
        for (const QString& g : t.gebiete)
            if (g.back() == buchstabe && call.startsWith(g.left(g.size() - 2)))
                return g;
        return {};
    };
    QStringList fehlerListe;
    int geprueft = 0, ohneLand = 0;
    const auto pruefe = [&](const QString& call, int32_t tag, const Antwort& soll) {
        const Antwort ist = loese(db, call, tag);
        if (!(ist == soll))
            fehlerListe << QStringLiteral("%1 am %2: %3 statt %4")
                               .arg(call, ToDates.DateToDateString(tag, DatePictureYYYY),
                                   QString::fromStdString(text(ist)), QString::fromStdString(text(soll)));
    };
    for (const auto& [p, tag] : prefixe) {
        const Antwort alsPrefix = loese(db, p, tag);
        if (alsPrefix.ergebnis == 1) {
            ++ohneLand;
            continue;
        }
        ++geprueft;
        const Antwort heimLand = loese(db, heim, tag);
        // In front of a foreign call, also portable.
        pruefe(p + u'/' + heim, tag, alsPrefix);
        pruefe(p + u'/' + heim + QStringLiteral("/P"), tag, alsPrefix);
        pruefe((p + u'/' + heim).toLower(), tag, alsPrefix);
        // Behind it: the prefix decides where the call analysis takes it for the deciding part,
        // and so does one letter that is a prefix of its own (a run of three letters and the
        // like stay with the call).
        const bool hinten = (ToPrefix.PrefAusCall(heim + u'/' + p) == p && !ToPrefix.IstBetriebsZusatz(p))
            || ToPrefix.IstPrefixBuchstabe(heim, p);
        pruefe(heim + u'/' + p, tag, hinten ? alsPrefix : heimLand);
        pruefe(heim + u'/' + p + QStringLiteral("/QRP"), tag, hinten ? alsPrefix : heimLand);
        // A call of the prefix: its designators leave its entity (unless the letter names a
        // territory of two parts with the call's prefix: 3Y1AB/P is Peter I), and a call-area
        // digit reads it in that area of its own country.
        const QString call
            = p + (CallZeichen::istZiffer(p.back()) ? QString() : QStringLiteral("1")) + QStringLiteral("AB");
        const Antwort eigen = loese(db, call, tag);
        for (const char* zusatz : { "/P", "/M", "/MM", "/AM", "/QRP", "/A" }) {
            const QString z = QLatin1String(zusatz);
            const QString gebiet = z.size() == 2 ? gebietVon(call, z.back()) : QString();
            pruefe(call + z, tag, gebiet.isEmpty() ? eigen : loese(db, gebiet, tag));
        }
        if (eigen.ergebnis == 0) {
            const qsizetype stelle = call.lastIndexOf(QRegularExpression(QStringLiteral("[0-9]")));
            const QString landVorn = call.left(stelle);
            QString inFuenf = call;
            inFuenf[stelle] = u'5';
            const bool usBesitzung = stelle == 2 && QStringLiteral("AKNW").contains(call.at(0))
                && QStringLiteral("HLP").contains(call.at(1));
            if (usBesitzung)
                inFuenf = QStringLiteral("W5") + call.mid(stelle + 1);
            const QString gebiet = usBesitzung ? QStringLiteral("W5") : landVorn + u'5';
            const auto g = t.schluessel.find(gebiet);
            const bool mehrdeutig
                = g != t.schluessel.end() && g->second != gebiet && t.laenderUnter.at(gebiet).size() > 1;
            Antwort soll = loese(db, inFuenf, tag);
            if (call.at(stelle) == u'5')
                soll = eigen;
            else if (!usBesitzung && !t.schluessel.count(landVorn))
                soll = eigen;
            else if (mehrdeutig)
                soll = Antwort {};
            else if (soll.ergebnis != 0)
                soll = eigen;
            const Antwort bereich = loese(db, call + QStringLiteral("/5"), tag);
            if (!(bereich == soll))
                fehlerListe << call + QStringLiteral("/5: ") + QString::fromStdString(text(bereich))
                        + QStringLiteral(" statt ") + QString::fromStdString(text(soll));
        }
    }
    EXPECT_GT(geprueft, 5000);
    EXPECT_LT(ohneLand, geprueft / 100) << "prefixes that resolve to nothing on their own";
    EXPECT_TRUE(fehlerListe.isEmpty()) << fehlerListe.size() << " calls differ, first ones:\n"
                                       << fehlerListe.mid(0, 40).join(u'\n').toStdString();
    EXPECT_EQ(fehler(), "");
}

// The testers' calls through the resolution, the statistics' marks (by the QSO's date as stored)
// and the call search (today).
TEST_F(StartdatenCallsMitStrichTest, TheLoggedCallsCountForTheEntityTheirPrefixNames)
{
    struct Fall
    {
        const char* call;
        int adif;
        const char* anzeige = nullptr;
    } const faelle[] = {
        { "W1AW/KH6", 110, "KH6" },
        { "KH6/W1AW", 110, "KH6" },
        { "w1aw/kh6", 110, "KH6" },
        { "W1AW/KH6/P", 110, "KH6" },
        { "DL2XYZ/EA8", 29, "EA8" },
        { "EA8/DL2XYZ", 29, "EA8" },
        { "DL2XYZ/EA8/QRP", 29, "EA8" },
        { "VP2V/W1AW", 65 },
        { "VP2V/W1AW/P", 65 },
        { "DL/F5XYZ/P", 230 },
        { "W1AW/P", 291 },
        { "W1AW/MM", 291 },
        { "W1AW/AM", 291 },
        { "W1AW/QRP", 291 },
        { "W1AW/XYZ", 291 },
        { "W1AW/4", 291, "W4" },
        { "JA1XYZ/6", 339, "JA6" },
        { "DL1ABC", 230 },
    };
    const int32_t heute = ToDates.TodayUTC();
    const QString heuteText = ToDates.DateToDateString(heute, DatePictureYYYY);
    TQsoStandort standort;
    for (const Fall& f : faelle) {
        const QString call = QString::fromLatin1(f.call);
        SCOPED_TRACE(call.toStdString());
        TdbPrefix db(ePrefix);
        bool menue = false;
        ASSERT_EQ(db.FindePrefix(call, heute, nullptr, menue), 0);
        EXPECT_EQ(db.ADIFNr(), f.adif);
        if (f.anzeige) {
            EXPECT_EQ(db.Prefix(), QString::fromLatin1(f.anzeige));
        }
        // The statistics and the map: the entity and its place.
        const TQsoStandort::Entitaet e = standort.ausCall(call, heuteText);
        EXPECT_EQ(e.adif, f.adif);
        EXPECT_FALSE(e.loc.isEmpty());
        const auto feld = [&](int g) {
            return g == GlobCNr::Call ? call : g == GlobCNr::Datum ? heuteText : QString();
        };
        EXPECT_EQ(standort.entitaet(feld).adif, f.adif);
        EXPECT_EQ(standort.ort(feld).loc, e.loc);
        // The call search.
        TdbPrefix suche(ePrefix);
        ASSERT_EQ(suche.FindePrefixHeute(call, false), 0);
        EXPECT_EQ(suche.ADIFNr(), f.adif);
    }
    // A portable station counts where it stands, a station at home where it lives: two marks.
    EXPECT_NE(standort.ausCall(QStringLiteral("W1AW/KH6"), heuteText).loc,
        standort.ausCall(QStringLiteral("W1AW"), heuteText).loc);
    EXPECT_EQ(fehler(), "");
}

} // namespace
