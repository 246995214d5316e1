// A kind-9 logbook stored on the ISAM engine: a file written with the engine itself (keys built
// from the project by the logbook's own key builder) is opened through the QSO store, read, found
// by key, added to, changed and deleted from, and read again after a reopen; damaged and
// unreachable files end in a message and a failed open.
#include "QsoTestLog.h"
#include "base/ToStrings.h"
#include "db/TdbTreiber.h"
#include "logbook/GlobCNr.h"
#include "logbook/QsoTabellenLayout.h"
#include "logbook/TLLogbuch.h"
#include "logbook/TLbFeldKette.h"
#include "logbook/TToDatQSO.h"
#include "logbook/TdbQSO.h"
#include "platform/Cp1252Schluessel.h"

#include <QFile>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Felder = std::vector<std::pair<int, QString>>;

const QString kName = QStringLiteral("Jürgen Größ €uro");

const std::vector<Felder> kFixture = {
    { { GlobCNr::Call, QStringLiteral("DL1ABC") }, { GlobCNr::Datum, QStringLiteral("01.02.2024") },
        { GlobCNr::UTC, QStringLiteral("12:34") }, { GlobCNr::Mode, QStringLiteral("CW") },
        { GlobCNr::Freq1, QStringLiteral("14.025") }, { GlobCNr::Name, kName } },
    { { GlobCNr::Call, QStringLiteral("G4XYZ/P") }, { GlobCNr::Datum, QStringLiteral("02.02.2024") },
        { GlobCNr::UTC, QStringLiteral("08:00:30") }, { GlobCNr::Mode, QStringLiteral("SSB") },
        { GlobCNr::Band, QStringLiteral("40m") }, { GlobCNr::QTH, QStringLiteral("Zürich") } },
    { { GlobCNr::Call, QStringLiteral("OE3ZZ") }, { GlobCNr::Datum, QStringLiteral("03.02.2024") },
        { GlobCNr::UTC, QStringLiteral("23:59") }, { GlobCNr::Mode, QStringLiteral("FT8") },
        { GlobCNr::Freq1, QStringLiteral("7.074") }, { GlobCNr::Locator, QStringLiteral("JN78VE") } },
    { { GlobCNr::Call, QStringLiteral("F5AB") }, { GlobCNr::Datum, QStringLiteral("04.02.2024") },
        { GlobCNr::UTC, QStringLiteral("00:01") }, { GlobCNr::Mode, QStringLiteral("CW") },
        { GlobCNr::Freq1, QStringLiteral("3.550") }, { GlobCNr::Name, QStringLiteral("Françoise") } },
    { { GlobCNr::Call, QStringLiteral("EA7X") }, { GlobCNr::Datum, QStringLiteral("05.02.2024") },
        { GlobCNr::UTC, QStringLiteral("10:00") }, { GlobCNr::Mode, QStringLiteral("SSB") },
        { GlobCNr::Freq1, QStringLiteral("21.200") }, { GlobCNr::Remarks, QStringLiteral("Œuvre – ‰ ™") },
        { GlobCNr::L1, QStringLiteral("€Œš 42") } },
};

// The key of the free text "L 1" (the 18th keyed default field, so key 4 + 18): the text
// padded to 6, then date and time.
constexpr uint16_t kL1Key = 22;

class QsoIsamLogTest : public ::testing::Test, protected QsoTestLog
{
protected:
    QsoIsamLogTest() { setzeDatei(ordner("logbuch") + QStringLiteral("isamlog")); }
    ~QsoIsamLogTest() override
    {
        TdbTreiber* keiner = nullptr;
        ToDatQSO().Close(projekt.get(), eLbLog, true, keiner, eTreiberIsam, false);
    }

    void setzeDatei(const QString& datei)
    {
        TLLogbuch LL = projekt->getLL_();
        LL.setImportDatei(datei);
        LL.setZahl(TLLogbuch::F("LBIndexe"), 36);
        projekt->setLL(LL);
    }
    QString datDatei() const { return projekt->getLL_().ImportDatei() + QStringLiteral(".DAT"); }

    std::unique_ptr<TdbQSO> isamLog()
    {
        return std::make_unique<TdbQSO>(projekt.get(), eLbLog, eDBFlushJa, QString(), eTreiberIsam, true);
    }

    // The fixture's records, filled field by field as the store fills them, numbered 1, 2, ...
    std::vector<TLogbuchQn> saetze()
    {
        std::vector<TLogbuchQn> r;
        TdbQSO liste(projekt.get(), eLbQSO, eDBFlushNein, QString(), eTreiberSQLite, true);
        for (const Felder& f : kFixture) {
            liste.Clear();
            for (const auto& [g, s] : f)
                liste.LbSet(g, s);
            TLogbuchQn rec = liste.getRecDk3();
            rec.setautore(int32_t(r.size() + 1));
            r.push_back(rec);
        }
        return r;
    }

    // Writes the records straight through the engine, keyed by the logbook's key builder or,
    // where it gives one, by the replacement builder (the keys another program wrote).
    void schreibeFixture(const IFDKeyBuilder& ersatz = nullptr)
    {
        const std::vector<TLogbuchQn> r = saetze();
        ToKeys keys;
        const TLLogbuch LL = projekt->getLL_();
        QsoTabellenLayout::InitKeysQSO(LL, 36, keys, 0, *projekt, eTreiberIsam);
        TdbProject& p = *projekt;
        const IFDKeyBuilder bauer = [&p, &ersatz](const void* rec, uint16_t nr) {
            const QByteArray k = ersatz ? ersatz(rec, nr) : QByteArray();
            return !k.isEmpty()
                ? k
                : QsoTabellenLayout::BuildKeyQSOPrim(*static_cast<const TLogbuchQn*>(rec), nr, 0, p);
        };
        std::vector<uint8_t> puffer(sizeof(TLogbuchQn));
        IFDriver* d = new IFDriver;
        ASSERT_TRUE(d->InitEMS(&d, "ISAMLOG", LL.ImportDatei().toLocal8Bit(), false, true, true, true,
            TLogbuchQn::Kopf, keys.getLen(), puffer.data(), uint16_t(puffer.size()), bauer, 32));
        for (int k = 1; k <= keys.getLen(); ++k)
            d->IFDDefineKey(uint16_t(k), keys.get(uint8_t(k)).len, keys.get(uint8_t(k)).dup);
        for (const TLogbuchQn& s : r) {
            d->IFDClearWorkBuffer();
            std::memcpy(puffer.data(), s.roh(), size_t(s.GespeicherteLaenge()));
            d->IFDSetWriteWorkLen(uint16_t(s.GespeicherteLaenge()));
            d->IFDAddRec();
            ASSERT_EQ(MaxErrorClass, 0);
        }
        EXPECT_EQ(d->IFDUsedKeys(1), int32_t(r.size()));
        d->Destroy();
        EXPECT_EQ(d, nullptr);
    }

    // Call and name of every QSO in the order of key 1 (the record number).
    static std::vector<std::pair<int32_t, QString>> alle(TdbQSO& q, int feld = GlobCNr::Call)
    {
        std::vector<std::pair<int32_t, QString>> r;
        for (bool ok = q.Erste(eKAll, eDBLimitAll, QString()); ok; ok = q.Naechste(false, true))
            r.emplace_back(q.getAutore(), q.LbGet(feld));
        return r;
    }
};

TEST_F(QsoIsamLogTest, EngineWrittenLogIsReadFoundAndChangedThroughTheStore)
{
    ASSERT_TRUE(geoeffnet);
    schreibeFixture();
    const QByteArray vorher = [&] {
        QFile f(datDatei());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ASSERT_FALSE(vorher.isEmpty());
    {
        auto q = isamLog();
        ASSERT_NE(q->getDB(), nullptr);
        ASSERT_NE(q->getDB()->IsamTreiber, nullptr);
        EXPECT_EQ(q->getDB()->SqLiteTreiber, nullptr);
        const auto calls = alle(*q);
        ASSERT_EQ(calls.size(), 5u);
        EXPECT_EQ(calls[0], std::make_pair(1, QStringLiteral("DL1ABC")));
        EXPECT_EQ(calls[4], std::make_pair(5, QStringLiteral("EA7X")));
        EXPECT_EQ(alle(*q, GlobCNr::Name)[0].second, kName);
        EXPECT_EQ(alle(*q, GlobCNr::Remarks)[4].second, QStringLiteral("Œuvre – ‰ ™"));
        EXPECT_EQ(q->Zaehle(QString(), QString()), 5);

        // By record number, by call, date and time (key 5) and by the duplicate test.
        ASSERT_TRUE(q->FindeNr(3));
        EXPECT_EQ(q->LbGet(GlobCNr::Call), QStringLiteral("OE3ZZ"));
        EXPECT_EQ(q->LbGet(GlobCNr::Band), QStringLiteral("40 m"));
        EXPECT_FALSE(q->FindeNr(9));
        ASSERT_TRUE(q->SearchCall_(QStringLiteral("G4XYZ"), eDBLimit1, eDBSearchCheckedGleich, QString()));
        EXPECT_EQ(q->getAutore(), 2);
        EXPECT_EQ(q->LbGet(GlobCNr::QTH), QStringLiteral("Zürich"));
        ASSERT_TRUE(q->FindeCallDatumUTC(
            QStringLiteral("OE3ZZ"), QStringLiteral("03.02.2024"), QStringLiteral("23:59")));
        EXPECT_EQ(q->getAutore(), 3);
        EXPECT_FALSE(q->FindeCallDatumUTC(
            QStringLiteral("OE3ZZ"), QStringLiteral("03.02.2024"), QStringLiteral("23:58")));
        EXPECT_TRUE(q->SearchCallDatumUTCminuteModeBand(QStringLiteral("F5AB"), QStringLiteral("04.02.2024"),
            QStringLiteral("00:01"), QStringLiteral("cw"), QStringLiteral("80 m"), eDBLimit1, 5));
        EXPECT_EQ(q->getAutore(), 4);
        EXPECT_FALSE(q->SearchCallDatumUTCminuteModeBand(QStringLiteral("F5AB"), QStringLiteral("04.02.2024"),
            QStringLiteral("00:01"), QStringLiteral("SSB"), QStringLiteral("80 m"), eDBLimit1, 5));

        // A new QSO gets the next number from the automatic key.
        ASSERT_TRUE(neu(*q,
            { { GlobCNr::Call, QStringLiteral("SM5XYZ") }, { GlobCNr::Datum, QStringLiteral("06.02.2024") },
                { GlobCNr::UTC, QStringLiteral("11:11") }, { GlobCNr::Mode, QStringLiteral("CW") },
                { GlobCNr::Name, QStringLiteral("Åsa Öberg") } }));
        EXPECT_EQ(q->getAutore(), 6);

        ASSERT_TRUE(q->FindeNr(1));
        q->LbSet(GlobCNr::Call, QStringLiteral("DL9NEW"));
        q->LbSet(GlobCNr::Name, QStringLiteral("Änne"));
        ASSERT_TRUE(q->Change(eDBChangeStd));

        ASSERT_TRUE(q->FindeNr(4));
        ASSERT_TRUE(q->Loesche());
        EXPECT_FALSE(q->FindeNr(4));
    }

    // Everything is in the file: a second accessor after the table was closed sees it, and the
    // keys follow the changed call.
    auto q = isamLog();
    ASSERT_NE(q->getDB(), nullptr);
    const auto calls = alle(*q);
    const std::vector<std::pair<int32_t, QString>> erwartet
        = { { 1, QStringLiteral("DL9NEW") }, { 2, QStringLiteral("G4XYZ/P") }, { 3, QStringLiteral("OE3ZZ") },
              { 5, QStringLiteral("EA7X") }, { 6, QStringLiteral("SM5XYZ") } };
    EXPECT_EQ(calls, erwartet);
    ASSERT_TRUE(q->FindeNr(1));
    EXPECT_EQ(q->LbGet(GlobCNr::Name), QStringLiteral("Änne"));
    EXPECT_EQ(q->LbGet(GlobCNr::Datum), QStringLiteral("01.02.2024"));
    ASSERT_TRUE(q->FindeNr(6));
    EXPECT_EQ(q->LbGet(GlobCNr::Name), QStringLiteral("Åsa Öberg"));
    ASSERT_TRUE(q->FindeNr(5));
    QByteArray roh;
    ASSERT_TRUE(TLbFeldKette::lese(q->getRecDk3(), GlobCNr::Remarks, roh));
    EXPECT_EQ(roh, QByteArray("\x8Cuvre \x96 \x89 \x99")) << "Windows-1252 in the stored record";
    // Key 5 (call, date, time) follows the change and lost the deleted QSO.
    EXPECT_TRUE(q->FindeCallDatumUTC(
        QStringLiteral("DL9NEW"), QStringLiteral("01.02.2024"), QStringLiteral("12:34")));
    EXPECT_EQ(q->getAutore(), 1);
    EXPECT_FALSE(q->FindeCallDatumUTC(
        QStringLiteral("DL1ABC"), QStringLiteral("01.02.2024"), QStringLiteral("12:34")));
    EXPECT_FALSE(
        q->FindeCallDatumUTC(QStringLiteral("F5AB"), QStringLiteral("04.02.2024"), QStringLiteral("00:01")));
    EXPECT_TRUE(q->FindeCallDatumUTC(
        QStringLiteral("SM5XYZ"), QStringLiteral("06.02.2024"), QStringLiteral("11:11")));
    EXPECT_EQ(q->getAutore(), 6);
    // On the engine a search stands at or after its key.
    ASSERT_TRUE(q->SearchCall_(QStringLiteral("F5"), eDBLimit1, eDBSearchCheckedGleich, QString()));
    EXPECT_EQ(q->LbGet(GlobCNr::Call), QStringLiteral("G4XYZ/P"));
    ASSERT_TRUE(q->FindeNr(5));
    EXPECT_EQ(q->LbGet(GlobCNr::Remarks), QStringLiteral("Œuvre – ‰ ™"));
    EXPECT_EQ(meldungen(), std::vector<QString>());
}

// Two accessors of the same project share the open file. The one that opened it may go first,
// its project object with it: the keys of later writes come from the project still open.
TEST_F(QsoIsamLogTest, SharedTableOutlivesTheProjectThatOpenedIt)
{
    schreibeFixture();
    auto erster = std::make_unique<TdbProject>(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
    erster->Clear();
    erster->setName(projekt->Name());
    erster->setLL(projekt->getLL_());
    auto q1 = std::make_unique<TdbQSO>(erster.get(), eLbLog, eDBFlushJa, QString(), eTreiberIsam, true);
    ASSERT_NE(q1->getDB(), nullptr);
    {
        auto q = isamLog();
        ASSERT_EQ(q->getDB(), q1->getDB());
        q1.reset();
        erster.reset();
        ASSERT_NE(q->getDB(), nullptr);
        ASSERT_TRUE(neu(*q,
            { { GlobCNr::Call, QStringLiteral("PA0XX") },
                { GlobCNr::Datum, QStringLiteral("07.02.2024") } }));
        EXPECT_EQ(q->getAutore(), 6);
        EXPECT_TRUE(q->SearchCall_(QStringLiteral("PA0XX"), eDBLimit1, eDBSearchCheckedGleich, QString()));
    }
    auto q = isamLog();
    EXPECT_EQ(alle(*q).size(), 6u);
}

// A QSO list on the engine keeps the numbers of the log's QSOs and finds them by its own keys.
TEST_F(QsoIsamLogTest, QsoListOnTheEngineKeepsTheLogsNumbers)
{
    schreibeFixture();
    auto q = isamLog();
    TdbQSO liste(projekt.get(), eLbQSO, eDBFlushJa, QString(), eTreiberIsam, true);
    ASSERT_NE(liste.getDB(), nullptr);
    ASSERT_NE(liste.getDB()->IsamTreiber, nullptr);
    EXPECT_NE(liste.getDB(), q->getDB());
    for (int32_t nr : { 5, 2 }) {
        ASSERT_TRUE(q->FindeNr(nr));
        ASSERT_TRUE(liste.CopyFrom(q.get(), eDBcopyAdd, false, QString(), false));
    }
    const std::vector<std::pair<int32_t, QString>> erwartet
        = { { 2, QStringLiteral("G4XYZ/P") }, { 5, QStringLiteral("EA7X") } };
    EXPECT_EQ(alle(liste), erwartet);
    ASSERT_TRUE(liste.FindeCallDatumUTC(
        QStringLiteral("EA7X"), QStringLiteral("05.02.2024"), QStringLiteral("10:00")));
    EXPECT_EQ(liste.getAutore(), 5);
    EXPECT_EQ(liste.LbGet(GlobCNr::Remarks), QStringLiteral("Œuvre – ‰ ™"));
    EXPECT_EQ(meldungen(), std::vector<QString>());
}

TEST_F(QsoIsamLogTest, MissingLogIsCreatedEmpty)
{
    auto q = isamLog();
    ASSERT_NE(q->getDB(), nullptr);
    EXPECT_FALSE(q->Erste(eKAll, eDBLimitAll, QString()));
    EXPECT_EQ(q->Zaehle(QString(), QString()), 0);
    ASSERT_TRUE(neu(*q, { { GlobCNr::Call, QStringLiteral("DL1ABC") } }));
    EXPECT_EQ(q->getAutore(), 1);
    EXPECT_TRUE(QFile::exists(datDatei()));
    EXPECT_EQ(meldungen(), std::vector<QString>());
}

// A file that cannot be read or made fails the open with a message and stays as it was.
TEST_F(QsoIsamLogTest, UnreadableLogFailsWithAMessage)
{
    struct Case
    {
        const char* name;
        QByteArray dat; // empty: the folder does not exist
    };
    const Case faelle[] = {
        { "kaputt", QByteArray(600, '\xAB') },
        { "kurz", QByteArray("\x01\x02\x03", 3) },
        { "fehlt/log", QByteArray() },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.name);
        setzeDatei(ordner("logbuch") + QString::fromLatin1(c.name));
        if (!c.dat.isEmpty()) {
            QFile f(datDatei());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.dat);
        }
        dienst.shown.clear();
        dienst.answers = { false, false, false };
        {
            auto q = isamLog();
            EXPECT_EQ(q->getDB(), nullptr);
            EXPECT_FALSE(q->Erste(eKAll, eDBLimitAll, QString()));
            EXPECT_FALSE(neu(*q, { { GlobCNr::Call, QStringLiteral("DL1ABC") } }));
        }
        // The engine's own report may come first; the last one names the file.
        ASSERT_FALSE(dienst.shown.empty());
        EXPECT_EQ(dienst.shown.back().kind, QStringLiteral("Fehler"));
        EXPECT_TRUE(
            dienst.shown.back().text.startsWith(QStringLiteral("Logbuch kann nicht gelesen werden: ")));
        EXPECT_TRUE(dienst.shown.back().text.contains(QString::fromLatin1(c.name) + QStringLiteral(".DAT")));
        if (!c.dat.isEmpty()) {
            QFile f(datDatei());
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), c.dat);
        }
    }
}

// A legacy log whose text key holds "€", "Œ" and "š" as the single bytes the sibling product
// wrote: found by the text, changed and deleted through the store (which must build the same
// bytes to replace the old index entries).
TEST_F(QsoIsamLogTest, KeyTextsInTheCodePageAreFoundChangedAndDeleted)
{
    const QByteArray legacy = "\x80\x8C\x9A 42";
    const QString text = QStringLiteral("€Œš 42");
    // Date and time part of the key of a record, as the store builds it.
    auto zeitTeil = [&](const TLogbuchQn& r) {
        return QsoTabellenLayout::BuildKeyQSOPrim(r, kL1Key, 0, *projekt).mid(6);
    };
    schreibeFixture([&](const void* rec, uint16_t nr) {
        const auto& r = *static_cast<const TLogbuchQn*>(rec);
        return nr == kL1Key && r.autore() == 5 ? legacy + zeitTeil(r) : QByteArray();
    });
    const QByteArray alt = zeitTeil(saetze().at(4));
    QByteArray neu;
    {
        auto q = isamLog();
        ASSERT_NE(q->getDB(), nullptr);
        ASSERT_TRUE(q->Finde(text + Cp1252::schluesselText(alt), kL1Key, true, eDBLimit1, QString()));
        EXPECT_EQ(q->getAutore(), 5);
        EXPECT_EQ(q->LbGet(GlobCNr::L1), text);
        q->LbSet(GlobCNr::Call, QStringLiteral("EA7XX"));
        q->LbSet(GlobCNr::UTC, QStringLiteral("10:01"));
        neu = zeitTeil(q->getRecDk3());
        ASSERT_NE(neu, alt);
        ASSERT_TRUE(q->Change(eDBChangeStd));
    }
    {
        auto q = isamLog();
        EXPECT_FALSE(q->Finde(text + Cp1252::schluesselText(alt), kL1Key, true, eDBLimit1, QString()))
            << "old entry replaced";
        ASSERT_TRUE(q->Finde(text + Cp1252::schluesselText(neu), kL1Key, true, eDBLimit1, QString()));
        EXPECT_EQ(q->LbGet(GlobCNr::Call), QStringLiteral("EA7XX"));
        // The new entry holds the legacy bytes: found by them given as raw key bytes.
        ASSERT_TRUE(q->Finde(Cp1252::schluesselText(legacy + neu), kL1Key, true, eDBLimit1, QString()));
        EXPECT_EQ(q->getAutore(), 5);
        ASSERT_TRUE(q->Loesche());
        EXPECT_EQ(q->getDB()->trUsedKeys(kL1Key), 4);
        EXPECT_EQ(q->getDB()->trUsedKeys(1), 4);
    }
    auto q = isamLog();
    EXPECT_FALSE(q->Finde(text + Cp1252::schluesselText(neu), kL1Key, true, eDBLimit1, QString()));
    EXPECT_EQ(alle(*q).size(), 4u);
    EXPECT_EQ(meldungen(), std::vector<QString>());
}

// Counting keys from a lower bound given as text: the bound goes to the engine in the files'
// code page, as the keys were written ("Œ" is 0x8C and lies behind the "€" record's 0x80).
TEST_F(QsoIsamLogTest, KeysAreCountedFromABoundInTheCodePage)
{
    const QByteArray legacy = "\x80\x8C\x9A 42";
    schreibeFixture([&](const void* rec, uint16_t nr) {
        const auto& r = *static_cast<const TLogbuchQn*>(rec);
        return nr == kL1Key && r.autore() == 5
            ? legacy + QsoTabellenLayout::BuildKeyQSOPrim(r, kL1Key, 0, *projekt).mid(6)
            : QByteArray();
    });
    auto q = isamLog();
    ASSERT_NE(q->getDB(), nullptr);
    const struct
    {
        const char* von;
        qint64 anzahl; // -1: every key
    } faelle[] = { { "", -1 }, { "€", 1 }, { "€Œš", 1 }, { "Œ", 0 }, { "š", 0 } };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.von);
        EXPECT_EQ(q->ZaehleKeys(kL1Key, QString::fromUtf8(f.von), QString()),
            f.anzahl < 0 ? q->getDB()->trUsedKeys(kL1Key) : f.anzahl);
    }
}

} // namespace
