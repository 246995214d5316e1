// The entities over the prefix table the program ships: every ADIF number's key is the key the
// table gives the entity, keys of before still name it, a deleted entity shows a prefix of its
// own; a digit behind a call is the call area the call is read in, and one letter behind a call
// that is a prefix of its own names the entity the station works from.
#include "PrefixTestSupport.h"

#include "db/TStartdaten.h"
#include "radio/CallZeichen.h"
#include "radio/DxccTabellen.h"

#include <QFile>

#include <algorithm>
#include <map>
#include <set>
#include <span>
#include <sqlite3.h>

namespace {

struct Satz
{
    TPrefix rec;
    QString prefix;
};

class StartdatenEntitaetenTest : public StartdatenPrefixTabelle
{
protected:
    // Every record of the shipped table, read past the accessor.
    std::vector<Satz> saetze() const
    {
        std::vector<Satz> r;
        sqlite3* db = nullptr;
        const QByteArray pfad = QFile::encodeName(dir.path() + QStringLiteral("/daten.db"));
        EXPECT_EQ(sqlite3_open_v2(pfad.constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(
            sqlite3_prepare_v2(db, "SELECT Rec FROM WJPREFIX ORDER BY hrowID", -1, &st, nullptr), SQLITE_OK);
        while (st && sqlite3_step(st) == SQLITE_ROW) {
            Satz s;
            s.rec.setBytes(sqlite3_column_blob(st, 0), sqlite3_column_bytes(st, 0));
            s.prefix = s.rec.Prefix();
            r.push_back(s);
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
        return r;
    }

    struct Antwort
    {
        int ergebnis = 1;
        int adif = 0;
        QString dxcc;
        bool operator==(const Antwort&) const = default;
    };
    static QString text(const Antwort& a)
    {
        return QStringLiteral("%1 %2 (%3)").arg(a.ergebnis).arg(a.dxcc).arg(a.adif);
    }
    static Antwort loese(TdbPrefix& db, const QString& call, int32_t tag)
    {
        bool menue = false;
        const uint8_t r = db.FindePrefix(call, tag, nullptr, menue);
        if (r == 1)
            return {};
        return { r, db.ADIFNr(), db.DXCC().trimmed() };
    }

    struct CallFall
    {
        const char* call;
        int adif; // 0: no entity
    };
    // Each call resolved today through the index and through SQL alone, to its entity or to
    // none, without a message.
    void pruefeHeute(std::span<const CallFall> faelle)
    {
        const int32_t heute = ToDates.TodayUTC();
        for (const bool nurSQL : { false, true }) {
            TdbPrefix db(ePrefix);
            db.setNurSQL(nurSQL);
            for (const CallFall& f : faelle) {
                SCOPED_TRACE(std::string(f.call) + (nurSQL ? " SQL" : " Index"));
                const Antwort a = loese(db, QString::fromLatin1(f.call), heute);
                EXPECT_EQ(a.ergebnis, f.adif ? 0 : 1);
                EXPECT_EQ(a.adif, f.adif);
            }
        }
        EXPECT_TRUE(meldungen.shown.empty());
    }
};

// Every ADIF number: its key is the key of the entity's own record in the table (the main
// record, a deleted entity's "D" record), the key finds that entity back, and a number without
// a key has no entity in the table.
TEST_F(StartdatenEntitaetenTest, EveryAdifNumberHasTheKeyOfItsEntityInThePrefixTable)
{
    std::map<int, QString> eigene; // number -> key of its main or deleted record
    std::set<int> mitSatz;
    for (const Satz& s : saetze()) {
        mitSatz.insert(s.rec.ADIFNr());
        if (s.rec.sel() == 'H' || s.rec.sel() == 'D') {
            EXPECT_FALSE(eigene.count(s.rec.ADIFNr())) << s.rec.ADIFNr();
            eigene[s.rec.ADIFNr()] = s.rec.DXCC();
        }
    }
    ASSERT_EQ(eigene.size(), 402u);
    TdbPrefix db(ePrefix);
    int geprueft = 0;
    for (int nr = 1; nr <= DxccTabellen::MaxAdif; ++nr) {
        SCOPED_TRACE(nr);
        const QString k = ToPrefix.ADIFNrInt2DXCC(nr).trimmed();
        EXPECT_EQ(ToPrefix.ADIFNr2DXCC(QString::number(nr)).trimmed(), k);
        if (!eigene.count(nr)) {
            EXPECT_TRUE(k.isEmpty()) << k.toStdString();
            EXPECT_FALSE(mitSatz.count(nr));
            continue;
        }
        ++geprueft;
        EXPECT_EQ(k, eigene[nr]);
        ASSERT_EQ(db.FindeDXCC(k, true), 0);
        EXPECT_EQ(db.ADIFNr(), nr);
        ASSERT_TRUE(db.FindeADIF(nr));
        EXPECT_EQ(db.DXCC().trimmed(), k);
        EXPECT_EQ(db.ADIFNr(), nr);
        // The cached number of the key, as the lists show it.
        EXPECT_EQ(db._FindeADIFNrCache(k), QString::number(nr));
    }
    EXPECT_EQ(geprueft, 402);
    EXPECT_TRUE(meldungen.shown.empty());
}

// A DXCC field written with the key a number had before still names that entity; a key that is
// another entity's today (4W, Timor-Leste) stays that entity's.
TEST_F(StartdatenEntitaetenTest, TheKeysOfBeforeStillNameTheirEntity)
{
    TdbPrefix db(ePrefix);
    int alte = 0;
    for (int nr = 1; nr <= DxccTabellen::MaxAdif; ++nr) {
        const QString alt = DxccTabellen::AlterSchluesselVon(nr);
        if (alt.isEmpty())
            continue;
        SCOPED_TRACE(alt.toStdString());
        ++alte;
        const int erwartet = alt == u"4W" ? 511 : nr;
        EXPECT_EQ(DxccTabellen::AdifVonAltemSchluessel(alt), alt == u"4W" ? 0 : nr);
        ASSERT_EQ(db.FindeDXCC(alt, true), 0);
        EXPECT_EQ(db.ADIFNr(), erwartet);
        EXPECT_EQ(db.DXCC().trimmed(), ToPrefix.ADIFNrInt2DXCC(erwartet).trimmed());
        EXPECT_EQ(DxccTabellen::AktuellerSchluessel(alt), ToPrefix.ADIFNrInt2DXCC(erwartet).trimmed());
        // The call analysis weighs it as a key still.
        EXPECT_TRUE(ToPrefix.IstDXCCSchluessel(alt));
    }
    EXPECT_EQ(alte, 57);
    struct Fall
    {
        const char* schluessel;
        int adif;
    } const faelle[] = { { "RA-AS", 15 }, { "ra-as", 15 }, { "RA-EU", 54 }, { "HB9", 287 }, { "KL7", 6 },
        { "VR2", 321 }, { "IS0", 225 }, { "DMY2", 229 }, { "DLDM", 81 }, { "4W6", 511 }, { "4W", 511 },
        { "UA9", 15 }, { "HB", 287 } };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.schluessel);
        ASSERT_EQ(db.FindeDXCC(QString::fromLatin1(f.schluessel), true), 0);
        EXPECT_EQ(db.ADIFNr(), f.adif);
    }
    // Texts that never were keys find nothing.
    for (const char* k : { "XYZ9", "RA", "*999" })
        EXPECT_EQ(db.FindeDXCC(QString::fromLatin1(k), true), 1) << k;
}

// A deleted entity is shown with a prefix it had, never its "*" key; a live one with its key.
TEST_F(StartdatenEntitaetenTest, ADeletedEntityIsShownWithItsPrefixOfThatTime)
{
    TdbPrefix db(ePrefix);
    int geloeschte = 0;
    for (int nr = 1; nr <= DxccTabellen::MaxAdif; ++nr) {
        const QString k = ToPrefix.ADIFNrInt2DXCC(nr).trimmed();
        if (k.isEmpty())
            continue;
        SCOPED_TRACE(nr);
        const QString gezeigt = db.AnzeigeSchluessel(nr);
        EXPECT_FALSE(gezeigt.isEmpty());
        EXPECT_FALSE(gezeigt.contains(u'*')) << gezeigt.toStdString();
        if (k.startsWith(u'*'))
            ++geloeschte;
        else {
            EXPECT_EQ(gezeigt, k);
        }
    }
    EXPECT_GT(geloeschte, 20);
    struct Fall
    {
        int adif;
        const char* prefix;
    } const faelle[] = { { 229, "DM" }, { 81, "DL (bis 1973)" }, { 154, "4W (bis 1990)" }, { 186, "VO" },
        { 255, "PJ7 (bis 2010)" }, { 218, "OK (bis 1992)" }, { 2, "A1" }, { 230, "DL" }, { 15, "UA9" },
        { 119, "PK1" } };
    for (const Fall& f : faelle)
        EXPECT_EQ(db.AnzeigeSchluessel(f.adif), QString::fromLatin1(f.prefix)) << f.adif;
    EXPECT_EQ(db.AnzeigeSchluessel(73), QString());
    EXPECT_EQ(db.AnzeigeSchluessel(0), QString());
}

// The whole name where the record's field cut it; a name that fits or differs stays.
TEST_F(StartdatenEntitaetenTest, NamesTheFieldCutAreShownWhole)
{
    TdbPrefix db(ePrefix);
    int lange = 0;
    for (int nr = 1; nr <= DxccTabellen::MaxAdif; ++nr) {
        if (!db.FindeADIF(nr))
            continue;
        const QString feld = db.Country().trimmed();
        const QString voll = DxccTabellen::VollerName(nr, db.Country());
        EXPECT_TRUE(voll.startsWith(feld)) << nr;
        if (voll != feld)
            ++lange;
    }
    EXPECT_EQ(lange, 6);
    ASSERT_TRUE(db.FindeADIF(255));
    EXPECT_EQ(
        DxccTabellen::VollerName(255, db.Country()), QStringLiteral("Saint Maarten, Saba, St. Eustatius"));
    EXPECT_EQ(DxccTabellen::VollerName(255, QStringLiteral("Sint Maarten")), QStringLiteral("Sint Maarten"));
    EXPECT_EQ(DxccTabellen::VollerName(230, QStringLiteral(" Germany ")), QStringLiteral("Germany"));
}

// The issue's calls and their neighbours over the shipped table.
TEST_F(StartdatenEntitaetenTest, SlashCallsCountWhereTheStationWorks)
{
    const CallFall faelle[] = {
        // A call area after the slash (or before it), with designators too.
        { "UA1ABC/9", 15 },
        { "UA1ABC/9/P", 15 },
        { "UA1ABC/P/9", 15 },
        { "9/UA1ABC", 15 },
        { "UA9ABC/1", 54 },
        { "UA9ABC/3/QRP", 54 },
        { "UA1ABC/2", 126 },
        { "ZL1ABC/7", 34 },
        { "ZL1ABC/7/P", 34 },
        { "W1AW/4", 291 },
        { "VE3ABC/2", 1 },
        { "DL1ABC/5", 230 },
        { "JA1XYZ/6", 339 },
        { "RT9K/3", 54 },
        { "RT9K/9", 15 },
        // One letter that is a prefix of its own.
        { "DL1ABC/F", 227 },
        { "DL1ABC/F/P", 227 },
        { "DL1ABC/G", 223 },
        { "DL1ABC/I", 248 },
        { "DL1ABC/K", 291 },
        { "DL1ABC/W", 291 },
        { "dl1abc/f", 227 },
        { "F/DL1ABC", 227 },
        // The designators and the letters of a prefix of two parts keep their meaning.
        { "DL1ABC/P", 230 },
        { "DL1ABC/M", 230 },
        { "DL1ABC/A", 230 },
        { "DL1ABC/R", 230 },
        { "DL1ABC/MM", 230 },
        { "DL1ABC/B", 230 },
        { "W1AW/KH6", 110 },
        { "DL2XYZ/EA8", 29 },
        // Blanks and tabs around the call.
        { " DL1ABC", 230 },
        { "\tDL1ABC", 230 },
        { "\t UA1ABC/9 ", 15 },
    };
    pruefeHeute(faelle);
}

// Over every prefix of the table with a call-area digit: a call of another area with that digit
// behind it counts for the entity the table gives the call in that area, wherever that area's
// entity differs from the home call's; a call of a US possession for the mainland's district;
// where the area's record stands for one of several entities in it (CE0, VK9), for none;
// and where the home call's letters in front of the digit are no prefix of the table (a country
// without call areas: VP8, A3), for its home entity.
TEST_F(StartdatenEntitaetenTest, EveryCallAreaDigitReadsTheCallInThatArea)
{
    const int32_t heute = ToDates.TodayUTC();
    std::set<QString> calls;
    // The prefix texts of the table (no whole calls), and the entities under each area text.
    std::map<QString, QString> prefixe; // text -> entity key
    std::map<QString, std::set<QString>> laenderUnter;
    for (const Satz& s : saetze())
        if (!s.rec.istGanzerCall() && !s.prefix.isEmpty()) {
            prefixe.emplace(s.prefix, s.rec.DXCC().trimmed());
            for (qsizetype n = 1; n <= s.prefix.size(); ++n)
                if (CallZeichen::istZiffer(s.prefix.at(n - 1)))
                    laenderUnter[s.prefix.left(n)].insert(s.rec.DXCC().trimmed());
        }
    const auto mehrdeutig = [&](const QString& gebiet) {
        const auto p = prefixe.find(gebiet);
        return p != prefixe.end() && p->second != gebiet && laenderUnter[gebiet].size() > 1;
    };
    int usBesitzung = 0, ohneRufgebiete = 0, ohneLand = 0;
    for (const Satz& s : saetze()) {
        const QString& p = s.prefix;
        if (s.rec.istGanzerCall() || (s.rec.bis() > 0 && s.rec.bis() < heute) || s.rec.seit() > heute
            || p.isEmpty() || !CallZeichen::istBuchstabe(p.front())
            || !std::all_of(p.begin(), p.end(),
                [](QChar c) { return CallZeichen::istBuchstabe(c) || CallZeichen::istZiffer(c); })
            || !std::any_of(p.begin(), p.end(), CallZeichen::istZiffer))
            continue;
        // A call of the prefix whose last digit is its area.
        calls.insert(p + (CallZeichen::istZiffer(p.back()) ? QStringLiteral("ABC") : QStringLiteral("AB")));
    }
    ASSERT_GT(calls.size(), 2000u);
    TdbPrefix db(ePrefix);
    std::map<QString, Antwort> gemerkt;
    const auto antwort = [&](const QString& c) {
        auto it = gemerkt.find(c);
        if (it == gemerkt.end())
            it = gemerkt.emplace(c, loese(db, c, heute)).first;
        return it->second;
    };
    QStringList fehler;
    int verglichen = 0;
    for (const QString& ziel : calls) {
        const Antwort soll = antwort(ziel);
        if (soll.ergebnis != 0)
            continue;
        qsizetype stelle = ziel.size();
        while (stelle > 0 && !CallZeichen::istZiffer(ziel.at(stelle - 1)))
            --stelle;
        const QChar gebiet = ziel.at(stelle - 1);
        for (char16_t z = u'0'; z <= u'9'; ++z) {
            if (z == gebiet.unicode())
                continue;
            QString heim = ziel;
            heim[stelle - 1] = QChar(z);
            const Antwort heimat = antwort(heim);
            if (heimat.ergebnis != 0 || heimat.adif == soll.adif)
                continue;
            ++verglichen;
            const QString landVorn = heim.left(stelle - 1);
            Antwort erwartet = soll;
            if (stelle == 3 && QStringLiteral("AKNW").contains(heim.at(0))
                && QStringLiteral("HLP").contains(heim.at(1))) {
                ++usBesitzung;
                erwartet = antwort(QStringLiteral("W") + gebiet + heim.mid(stelle));
            } else if (!prefixe.count(landVorn)) {
                ++ohneRufgebiete;
                erwartet = heimat;
            } else if (mehrdeutig(landVorn + gebiet)) {
                ++ohneLand;
                erwartet = Antwort {};
            }
            for (const QString& c : { heim + u'/' + gebiet, heim + u'/' + gebiet + QStringLiteral("/P"),
                     QString(gebiet) + u'/' + heim }) {
                const Antwort ist = loese(db, c, heute);
                if (!(ist == erwartet))
                    fehler << c + QStringLiteral(": ") + text(ist) + QStringLiteral(" statt ")
                            + text(erwartet);
            }
        }
    }
    RecordProperty("verglichen", verglichen);
    RecordProperty("usBesitzung", usBesitzung);
    RecordProperty("ohneRufgebiete", ohneRufgebiete);
    RecordProperty("ohneLand", ohneLand);
    EXPECT_GT(verglichen, 1000);
    EXPECT_GT(usBesitzung, 10);
    EXPECT_GT(ohneRufgebiete, 100);
    EXPECT_GT(ohneLand, 10);
    EXPECT_TRUE(fehler.isEmpty()) << fehler.size() << " calls differ, first ones:\n"
                                  << fehler.mid(0, 30).join(u'\n').toStdString();
    EXPECT_TRUE(meldungen.shown.empty());
}

// Every one-letter prefix of the table behind a call: where it is no designator it counts as the
// letter in front does, else the call counts from its start.
TEST_F(StartdatenEntitaetenTest, OneLetterBehindACallCountsAsInFront)
{
    std::set<QString> buchstaben;
    for (const Satz& s : saetze())
        if (s.prefix.size() == 1 && CallZeichen::istBuchstabe(s.prefix.front()) && !s.rec.istGanzerCall())
            buchstaben.insert(s.prefix);
    ASSERT_GE(buchstaben.size(), 5u);
    const int32_t heute = ToDates.TodayUTC();
    TdbPrefix db(ePrefix);
    int alsPrefix = 0;
    for (const QString& heim : { QStringLiteral("DL1ABC"), QStringLiteral("JA1XYZ"), QStringLiteral("VK2ABC"),
             QStringLiteral("OE3XYZ"), QStringLiteral("PY2AB") })
        for (const QString& b : buchstaben) {
            const QString call = heim + u'/' + b;
            SCOPED_TRACE(call.toStdString());
            const bool prefix = ToPrefix.IstPrefixBuchstabe(heim, b);
            const Antwort soll = prefix ? loese(db, b + u'/' + heim, heute) : loese(db, heim, heute);
            ASSERT_EQ(soll.ergebnis, 0);
            EXPECT_EQ(loese(db, call, heute), soll);
            EXPECT_EQ(loese(db, call + QStringLiteral("/P"), heute), soll);
            if (prefix) {
                ++alsPrefix;
                EXPECT_EQ(loese(db, b, heute), soll);
            }
            // The designators never.
            if (ToPrefix.IstBetriebsZusatz(b)) {
                EXPECT_FALSE(prefix);
            }
        }
    // F, G, I, K, N and W behind each home call.
    EXPECT_EQ(alsPrefix, 5 * 6);
}

// Every territory of two parts in the table (FT/G, E5/N, JD/M, VP8/G ...) behind a call of its
// home prefix: the letter with the call's prefix names it, also with designators behind it.
TEST_F(StartdatenEntitaetenTest, EveryTerritoryOfTwoPartsBehindACallOfItsHomePrefix)
{
    const int32_t heute = ToDates.TodayUTC();
    TdbPrefix db(ePrefix);
    int gebiete = 0;
    for (const Satz& s : saetze()) {
        const QString& p = s.prefix;
        const qsizetype strich = p.indexOf(u'/');
        if (s.rec.sel() != 'H' || s.rec.istGanzerCall() || strich < 1 || strich != p.size() - 2
            || !CallZeichen::istBuchstabe(p.back()))
            continue;
        ++gebiete;
        const QString vorn = p.left(strich);
        const QString ruf = vorn + (CallZeichen::istZiffer(vorn.back()) ? QString() : QStringLiteral("1"))
            + QStringLiteral("ABC");
        for (const QString& call : { ruf + u'/' + p.back(), ruf + u'/' + p.back() + QStringLiteral("/P"),
                 (ruf + u'/' + p.back()).toLower() }) {
            SCOPED_TRACE(call.toStdString());
            const Antwort a = loese(db, call, heute);
            EXPECT_EQ(a.ergebnis, 0);
            EXPECT_EQ(a.adif, int(s.rec.ADIFNr()));
        }
    }
    // The 27 current entities of two parts the DXCC list and the country file name alike.
    EXPECT_GE(gebiete, 27);
    EXPECT_TRUE(meldungen.shown.empty());
}

// Classic calls with a letter or a digit behind them.
TEST_F(StartdatenEntitaetenTest, ALetterOrADigitBehindACallAsItIsSigned)
{
    const CallFall faelle[] = {
        // Réunion's calls on the islands administered from it, as the country file gives them.
        { "FR5ZU/G", 99 },
        { "FR5ZU/J", 124 },
        { "FR5ZQ/E", 124 },
        { "FR5ZU/T", 276 },
        { "FR5ZU/G/P", 99 },
        { "E51ABC/N", 191 },
        { "E51ABC/S", 234 },
        { "JD1ABC/M", 177 },
        { "JD1ABC/O", 192 },
        { "SV2ABC/A", 180 },
        { "VP8ABC/G", 235 },
        { "FO5ABC/C", 36 },
        { "FK8ABC/C", 512 },
        { "KH8ABC/S", 515 },
        // A designator stays one where the letters name no territory of today.
        { "R1ABC/M", 54 },
        { "W1AW/M", 291 },
        { "FR5ZU/B", 453 },
        // A US possession's call signs a district of the mainland.
        { "KH6ABC/4", 291 },
        { "KL7ABC/1", 291 },
        { "KP4ABC/2", 291 },
        { "UA1ABC/9", 15 },
        { "EA1ABC/8", 29 },
        { "OH1ABC/0", 5 },
        // An area with a few records of its own series (AY5Z Antarctica) is still its country's.
        { "AY1ABC/5", 100 },
        // The area of several islands: the digit alone does not tell which.
        { "CE3ABC/0", 0 },
        { "VK2ABC/9", 0 },
        { "VK2ABC/0", 0 },
        // No call areas: the digit names nothing, the home entity stays.
        { "VP8ABC/2", 141 },
        { "A35ABC/2", 160 },
    };
    pruefeHeute(faelle);
}

// Every entity of the table has a caption no other entity has, so a list or a bubble tells them
// apart (Germany until 1973 from the Federal Republic and from the GDR).
TEST_F(StartdatenEntitaetenTest, EveryEntitysCaptionTellsItApartFromEveryOther)
{
    TdbPrefix db(ePrefix);
    std::map<QString, std::vector<int>> nachText;
    for (int nr = 1; nr <= DxccTabellen::MaxAdif; ++nr)
        if (const QString k = db.AnzeigeSchluessel(nr); !k.isEmpty())
            nachText[k].push_back(nr);
    QStringList doppelt;
    for (const auto& [k, nummern] : nachText)
        if (nummern.size() > 1) {
            QStringList n;
            for (int nr : nummern)
                n << QString::number(nr);
            doppelt << k + QStringLiteral(": ") + n.join(u',');
        }
    EXPECT_GE(nachText.size(), 400u);
    EXPECT_TRUE(doppelt.isEmpty()) << doppelt.join(u'\n').toStdString();
}

} // namespace
