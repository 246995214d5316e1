// A label set's kind-6 log still lying in its legacy file: written here with the engine itself,
// taken over into SQLite at the log's first open (every text and byte of every QSO, in file
// order), never taken over twice, and on a file that cannot be read whole left exactly as it
// was, with a message, no table made and the log not opened. Opened on the legacy engine
// itself, the same file is read and changed record by record.
#include "ProjektTestOrdner.h"
#include "base/BaseHooks.h"
#include "db/SatzLaenge.h"
#include "db/TdbTreiber.h"
#include "logbook/GlobCNr.h"
#include "logbook/QsoFeldCodec.h"
#include "logbook/QsoTabellenLayout.h"
#include "logbook/TLLogbuch.h"
#include "logbook/TLogbuchQn.h"
#include "logbook/TToDatQSO.h"
#include "logbook/TToProjecte.h"
#include "logbook/TdbQSO.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <vector>

namespace {

// One legacy record: its number, its texts as the file's bytes (Windows-1252), and whether it
// notes the chain's length (the sibling product's own records do not).
struct Satz
{
    int32_t nr;
    std::vector<QByteArray> texte;
    bool laengeNotiert = false;

    QByteArray kette() const
    {
        QByteArray k;
        for (const QByteArray& t : texte) {
            k.append(char(t.size()));
            k.append(t);
        }
        return k;
    }
    // The length a record keeps in the table: the whole chain when noted, else up to the last
    // text that is not empty (empty texts behind it read the same without their length byte).
    int gespeichert() const
    {
        if (laengeNotiert)
            return int(kette().size());
        int n = int(kette().size());
        for (auto t = texte.rbegin(); t != texte.rend() && t->isEmpty(); ++t)
            --n;
        return n;
    }
    TLogbuchQn rec() const
    {
        TLogbuchQn r;
        r.setautore(nr);
        const QByteArray k = kette();
        std::memcpy(r.lbDaten(), k.constData(), size_t(k.size()));
        if (laengeNotiert)
            r.setLBLaenge(int32_t(k.size()));
        return r;
    }
};

// 130 QSOs (more than the 100 that show a progress window) of a nine-text label set, numbered
// with gaps as a file with deleted QSOs is. Text lengths vary, so short records follow long
// ones; one record carries 14 texts, one is followed by a record of 2.
std::vector<Satz> labelSatz()
{
    std::vector<Satz> r;
    for (int i = 0; i < 130; ++i) {
        Satz s;
        s.nr = 3 + i * 2 + (i > 60 ? 5 : 0);
        s.texte = { QByteArray("DL") + QByteArray::number(i) + "ABC", "01.02.2024", "12:34",
            "J\xFCrgen Gr\xF6\xDF \x80uro", "\x8Cuvre \x9A\x96\x89", "Z\xFCrich  ", "",
            QByteArray(i % 37, 'x'), i % 3 == 0 ? QByteArray() : QByteArray("73 ") + QByteArray::number(i) };
        s.laengeNotiert = i % 4 == 1;
        if (i == 20)
            for (int k = 0; k < 5; ++k)
                s.texte.push_back(QByteArray("mehr ") + QByteArray::number(k));
        if (i == 21)
            s.texte.resize(2);
        r.push_back(s);
    }
    return r;
}

QByteArray dateiBytes(const QString& datei)
{
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class QsoKonvertierungTest : public ::testing::Test, protected ProjektTestOrdner
{
protected:
    QsoKonvertierungTest()
    {
        projekt = std::make_unique<TdbProject>(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
        projekt->Clear();
        projekt->setName(QStringLiteral("QSL-Etikett 3x7"));
        TLLogbuch LL = projekt->getLL_();
        LL.setDateiTyp(enumDateiTyp::Kette);
        LL.setImportDatei(QStringLiteral("ETIK37"));
        LL.setLogbuchprogramm(QStringLiteral("DRASKEL3"));
        LL.setZahl(TLLogbuch::F("LBIndexe"), 50);
        // Text 1 is the call and text 2 the date: their columns show them.
        LL.setZahl(TLLogbuch::F("RufZNr"), 1);
        LL.setZahl(TLLogbuch::F("DatumNr"), 2);
        projekt->setLL(LL);
        // The sibling's project table, read only, is missing here: its one report per run
        // comes with the first project of the run and is not what these tests look at.
        dienst.shown.clear();
    }
    ~QsoKonvertierungTest() override
    {
        TdbTreiber* keiner = nullptr;
        ToDatQSO().Close(projekt.get(), eLbLog, true, keiner, eTreiberSQLite, false);
    }

    QString legacy(const char* ext) const
    {
        return ordner("daten") + QStringLiteral("ETIK37") + QLatin1String(ext);
    }
    QString alt(const char* ext) const
    {
        return ordner("daten") + QStringLiteral("DKOLD/ETIK37") + QLatin1String(ext);
    }

    // Writes the legacy file with the engine, keyed by the log's own key builder.
    void schreibeLegacy(const std::vector<Satz>& saetze)
    {
        ToKeys keys;
        QsoTabellenLayout::InitKeysQSO(projekt->getLL_(), 50, keys, 0, *projekt, eTreiberIsam);
        ASSERT_EQ(keys.getLen(), 1);
        TdbProject& p = *projekt;
        const IFDKeyBuilder bauer = [&p](const void* rec, uint16_t nr) {
            return QsoTabellenLayout::BuildKeyQSOPrim(*static_cast<const TLogbuchQn*>(rec), nr, 0, p);
        };
        std::vector<uint8_t> puffer(sizeof(TLogbuchQn));
        IFDriver* d = new IFDriver;
        ASSERT_TRUE(d->InitEMS(&d, "ETIK37", legacy("").toLocal8Bit(), false, true, true, true,
            TLogbuchQn::Kopf, 1, puffer.data(), uint16_t(puffer.size()), bauer, 32));
        d->IFDDefineKey(1, keys.get(1).len, keys.get(1).dup);
        for (const Satz& s : saetze) {
            const TLogbuchQn r = s.rec();
            const int laenge = TLogbuchQn::Kopf + int(s.kette().size());
            d->IFDClearWorkBuffer();
            std::memcpy(puffer.data(), r.roh(), size_t(laenge));
            d->IFDSetWriteWorkLen(uint16_t(laenge));
            d->IFDAddRec();
            ASSERT_EQ(MaxErrorClass, 0);
        }
        EXPECT_EQ(d->IFDUsedKeys(1), int32_t(saetze.size()));
        d->Destroy();
        ASSERT_EQ(d, nullptr);
    }

    std::unique_ptr<TdbQSO> log()
    {
        return std::make_unique<TdbQSO>(projekt.get(), eLbLog, eDBFlushNein, QString(), eTreiberSQLite, true);
    }

    // The 50 texts of a record as the log shows them.
    std::vector<QString> texte(const TLogbuchQn& r)
    {
        std::vector<QString> t;
        for (int k = 1; k <= 50; ++k) {
            bool istDatum = false;
            int32_t tag = 0;
            t.push_back(
                QsoFeldCodec::GetQSOStrPrim(*projekt, nullptr, k, QString(), eLbLog, istDatum, tag, &r));
        }
        return t;
    }

    // Every QSO of the log in the order of key 1.
    std::vector<TLogbuchQn> alle(TdbQSO& q)
    {
        std::vector<TLogbuchQn> r;
        for (bool ok = q.Erste(eKAll, eDBLimitAll, QString()); ok; ok = q.Naechste(false, true)) {
            r.push_back(q.getRecDk3());
            r.back().setautore(q.getAutore());
        }
        return r;
    }

    // The database file of the log: its group's file in the folder of the log's name.
    QString logDatei() const { return ordner("daten") + QStringLiteral("userlogbuch.db"); }

    // Whether the log file holds a table of that name.
    bool tabelleDa(const QString& name) const
    {
        sqlite3* db = nullptr;
        bool da = false;
        const QString datei = logDatei();
        if (QFile::exists(datei)
            && sqlite3_open_v2(datei.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(
                    db, "SELECT 1 FROM sqlite_master WHERE type='table' AND name=?", -1, &st, nullptr)
                == SQLITE_OK) {
                const QByteArray n = name.toUtf8();
                sqlite3_bind_text(st, 1, n.constData(), int(n.size()), SQLITE_TRANSIENT);
                da = sqlite3_step(st) == SQLITE_ROW;
            }
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return da;
    }

    std::unique_ptr<TdbProject> projekt;
};

// Counts the progress window's updates and what the table layer published meanwhile.
class Fenster : public IProgressWindow
{
public:
    explicit Fenster(std::vector<TdbBase*>& gesehen)
        : m_gesehen(gesehen)
    { }
    bool Execute() override { return true; }
    void UpdateAnzeige(const QString&, int32_t, bool&, int32_t) override
    {
        m_gesehen.push_back(ToProjecte().IsamProject);
    }

private:
    std::vector<TdbBase*>& m_gesehen;
};

TEST_F(QsoKonvertierungTest, LegacyLogIsTakenOverWholeOnceAtItsFirstOpen)
{
    ASSERT_TRUE(geoeffnet);
    const std::vector<Satz> saetze = labelSatz();
    schreibeLegacy(saetze);
    const QByteArray dat = dateiBytes(legacy(".DAT"));
    const QByteArray ix = dateiBytes(legacy(".IX"));
    ASSERT_FALSE(dat.isEmpty());
    std::vector<TdbBase*> gesehen;
    const BaseHooks::ScopedProgressFactory fenster(
        [&](const ProgressRequest&) -> std::unique_ptr<IProgressWindow> {
            gesehen.push_back(ToProjecte().IsamProject);
            return std::make_unique<Fenster>(gesehen);
        });
    {
        auto q = log();
        ASSERT_NE(q->getDB(), nullptr);
        ASSERT_NE(q->getDB()->SqLiteTreiber, nullptr);
        EXPECT_EQ(q->wurdeKonvertiert(), 1);
        // The project was published while the copy ran (window opened, one update), not after.
        EXPECT_EQ(gesehen, (std::vector<TdbBase*> { projekt.get(), projekt.get() }));
        EXPECT_EQ(ToProjecte().IsamProject, nullptr);

        const std::vector<TLogbuchQn> neu = alle(*q);
        ASSERT_EQ(neu.size(), saetze.size());
        for (size_t i = 0; i < saetze.size(); ++i) {
            SCOPED_TRACE(i);
            const QByteArray kette = saetze[i].kette();
            // In file order, numbered anew from 1.
            EXPECT_EQ(neu[i].autore(), int32_t(i + 1));
            EXPECT_EQ(texte(neu[i]), texte(saetze[i].rec()));
            EXPECT_EQ(neu[i].LBLaenge(), saetze[i].gespeichert());
            EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(neu[i].lbDaten()), TLogbuchQn::MaxLB),
                kette + QByteArray(TLogbuchQn::MaxLB - kette.size(), '\0'));
        }
        // The bytes stay as the file held them and read as Windows-1252: 0x80 is the euro sign.
        EXPECT_EQ(texte(neu[0])[3], QStringLiteral("Jürgen Größ €uro"));
        EXPECT_EQ(texte(neu[20])[13], QStringLiteral("mehr 4"));
        EXPECT_EQ(texte(neu[21])[2], QString());
        ASSERT_TRUE(q->Erste(eKAll, eDBLimit1, QString()));
        EXPECT_EQ(q->LbGet(GlobCNr::Call), QStringLiteral("DL0ABC"));
    }
    // The columns show the call and the date of every QSO; the rows keep the whole chain.
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(
            sqlite3_open_v2(logDatei().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(
            sqlite3_prepare_v2(db, "SELECT Fe1, Fe2, RecSize FROM ETIK37 ORDER BY hrowID", -1, &st, nullptr),
            SQLITE_OK)
            << sqlite3_errmsg(db);
        size_t i = 0;
        while (sqlite3_step(st) == SQLITE_ROW && i < saetze.size()) {
            EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "20240201");
            EXPECT_EQ(
                QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))), saetze[i].texte[0]);
            EXPECT_EQ(sqlite3_column_int(st, 2), TLogbuchQn::Kopf + saetze[i].gespeichert());
            ++i;
        }
        EXPECT_EQ(i, saetze.size());
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
    // The legacy files lie aside, byte for byte as they were.
    EXPECT_FALSE(QFile::exists(legacy(".DAT")));
    EXPECT_FALSE(QFile::exists(legacy(".IX")));
    EXPECT_EQ(dateiBytes(alt(".DAT")), dat);
    EXPECT_EQ(dateiBytes(alt(".IX")), ix);
    EXPECT_EQ(meldungen(), std::vector<QString>());

    // A second open reads the table; even a legacy file put back beside it is not taken again.
    ASSERT_TRUE(QFile::copy(alt(".DAT"), legacy(".DAT")));
    gesehen.clear();
    auto q = log();
    ASSERT_NE(q->getDB(), nullptr);
    EXPECT_EQ(q->wurdeKonvertiert(), 0);
    EXPECT_EQ(alle(*q).size(), saetze.size());
    EXPECT_TRUE(gesehen.empty());
    EXPECT_EQ(dateiBytes(legacy(".DAT")), dat);
    EXPECT_EQ(meldungen(), std::vector<QString>());
}

// Without its index the legacy file has it rebuilt at the open, which builds every key from the
// project being converted.
TEST_F(QsoKonvertierungTest, LegacyLogWithoutIndexIsRebuiltAndTakenOver)
{
    std::vector<Satz> saetze = labelSatz();
    saetze.resize(5);
    schreibeLegacy(saetze);
    ASSERT_TRUE(QFile::remove(legacy(".IX")));
    auto q = log();
    ASSERT_NE(q->getDB(), nullptr);
    EXPECT_EQ(q->wurdeKonvertiert(), 1);
    const std::vector<TLogbuchQn> neu = alle(*q);
    ASSERT_EQ(neu.size(), 5u);
    for (size_t i = 0; i < neu.size(); ++i)
        EXPECT_EQ(texte(neu[i]), texte(saetze[i].rec())) << i;
    EXPECT_EQ(ToProjecte().IsamProject, nullptr);
    EXPECT_TRUE(QFile::exists(alt(".DAT")));
    EXPECT_EQ(meldungen(), std::vector<QString>());
}

// A legacy file that cannot be read whole: the log is not opened, the message names the file,
// the legacy bytes stay where they were and no table is left behind. Once the file is good
// again, the next open takes it over.
TEST_F(QsoKonvertierungTest, DamagedLegacyLogStaysAsItWasAndTheLogIsNotOpened)
{
    std::vector<Satz> saetze = labelSatz();
    saetze.resize(12);
    schreibeLegacy(saetze);
    const QByteArray gut = dateiBytes(legacy(".DAT"));
    const QByteArray ix = dateiBytes(legacy(".IX"));
    struct Fall
    {
        const char* name;
        QByteArray dat;
    };
    const Fall faelle[] = {
        { "unlesbar", QByteArray(600, '\xAB') },
        { "abgeschnitten", gut.left(gut.size() - 40) },
        { "Kopf fehlt", gut.mid(300) },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        {
            QFile d(legacy(".DAT"));
            ASSERT_TRUE(d.open(QIODevice::WriteOnly | QIODevice::Truncate));
            d.write(f.dat);
        }
        {
            QFile d(legacy(".IX"));
            ASSERT_TRUE(d.open(QIODevice::WriteOnly | QIODevice::Truncate));
            d.write(ix);
        }
        dienst.shown.clear();
        dienst.answers = { false, false, false, false };
        {
            auto q = log();
            EXPECT_EQ(q->getDB(), nullptr);
            EXPECT_FALSE(q->Erste(eKAll, eDBLimitAll, QString()));
        }
        const std::vector<QString> m = meldungen();
        ASSERT_FALSE(m.empty());
        EXPECT_EQ(m.back(),
            QStringLiteral("Fehler: Logbuch wurde nicht geöffnet, die alte Datei bleibt unverändert: ")
                + legacy(".DAT"));
        EXPECT_EQ(dateiBytes(legacy(".DAT")), f.dat);
        EXPECT_FALSE(QFile::exists(alt(".DAT")));
        EXPECT_FALSE(tabelleDa(QStringLiteral("ETIK37")));
        EXPECT_EQ(ToProjecte().IsamProject, nullptr);
    }

    {
        QFile d(legacy(".DAT"));
        ASSERT_TRUE(d.open(QIODevice::WriteOnly | QIODevice::Truncate));
        d.write(gut);
    }
    {
        QFile d(legacy(".IX"));
        ASSERT_TRUE(d.open(QIODevice::WriteOnly | QIODevice::Truncate));
        d.write(ix);
    }
    dienst.shown.clear();
    auto q = log();
    ASSERT_NE(q->getDB(), nullptr);
    EXPECT_EQ(q->wurdeKonvertiert(), 1);
    EXPECT_EQ(alle(*q).size(), saetze.size());
    EXPECT_EQ(meldungen(), std::vector<QString>());
}

} // namespace

namespace {

// Read straight on the legacy engine, without taking the log over: every QSO shows exactly its
// own texts and bytes whatever longer record was read before it, and one without noted length
// reads to the end of its chain. Walked forward (a long record of 14 texts before one of 2,
// noted; a long noted one before a short unnoted one), backward (nearly every step goes from a
// longer record to a shorter one), and on the engine's buffer bound in place.
TEST_F(QsoKonvertierungTest, LegacyLogReadOnTheEngineShowsEachRecordAsItIs)
{
    ASSERT_TRUE(geoeffnet);
    const std::vector<Satz> saetze = labelSatz();
    ASSERT_GT(saetze[20].kette().size(), saetze[21].kette().size());
    ASSERT_FALSE(saetze[20].laengeNotiert);
    ASSERT_TRUE(saetze[21].laengeNotiert);
    ASSERT_GT(saetze[73].kette().size(), saetze[74].kette().size());
    ASSERT_TRUE(saetze[73].laengeNotiert);
    ASSERT_FALSE(saetze[74].laengeNotiert);
    schreibeLegacy(saetze);
    const QByteArray dat = dateiBytes(legacy(".DAT"));
    const QByteArray ix = dateiBytes(legacy(".IX"));
    auto q = std::make_unique<TdbQSO>(projekt.get(), eLbLog, eDBFlushNein, QString(), eTreiberIsam, true);
    ASSERT_NE(q->getDB(), nullptr);
    ASSERT_NE(q->getDB()->IsamTreiber, nullptr);
    ASSERT_EQ(q->getDB()->SqLiteTreiber, nullptr);

    auto pruefe = [&](const TLogbuchQn& r, const Satz& s) {
        SCOPED_TRACE(s.nr);
        const QByteArray kette = s.kette();
        EXPECT_EQ(r.autore(), s.nr);
        EXPECT_EQ(r.LBLaenge(), s.laengeNotiert ? int32_t(kette.size()) : 0);
        EXPECT_EQ(texte(r), texte(s.rec()));
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(r.lbDaten()), TLogbuchQn::MaxLB),
            kette + QByteArray(TLogbuchQn::MaxLB - kette.size(), '\0'));
    };
    const std::vector<TLogbuchQn> vor = alle(*q);
    ASSERT_EQ(vor.size(), saetze.size());
    for (size_t i = 0; i < saetze.size(); ++i)
        pruefe(vor[i], saetze[i]);
    EXPECT_EQ(texte(vor[21])[2], QString());
    EXPECT_EQ(texte(vor[20])[13], QStringLiteral("mehr 4"));

    size_t i = saetze.size();
    for (bool ok = q->Letzte(1, eDBLimitAll); ok && i > 0; ok = q->Vorige())
        pruefe(q->getRecDk3(), saetze[--i]);
    EXPECT_EQ(i, 0u);

    q->LockDB(true);
    i = 0;
    for (bool ok = q->Erste(eKAll, eDBLimitAll, QString()); ok && i < saetze.size();
         ok = q->Naechste(false, true))
        pruefe(*q->AktRecP(), saetze[i++]);
    EXPECT_EQ(i, saetze.size());
    EXPECT_EQ(meldungen(), std::vector<QString>());
    q.reset();
    EXPECT_EQ(dateiBytes(legacy(".DAT")), dat);
    EXPECT_EQ(dateiBytes(legacy(".IX")), ix);
}

} // namespace

namespace {

// A QSO changed on the legacy engine keeps what it does not change: a change of the head alone
// (the reconciliation mark) leaves the record's texts and its length in the file as they were,
// noted or not; a changed text gives the record a rebuilt, noted chain. The other QSOs read as
// before either way.
TEST_F(QsoKonvertierungTest, LegacyLogChangedOnTheEngineKeepsWhatItDoesNotChange)
{
    ASSERT_TRUE(geoeffnet);
    std::vector<Satz> saetze = labelSatz();
    saetze.resize(6);
    ASSERT_FALSE(saetze[0].laengeNotiert);
    ASSERT_FALSE(saetze[2].laengeNotiert);
    ASSERT_TRUE(saetze[1].laengeNotiert);
    schreibeLegacy(saetze);
    auto oeffne = [&] {
        return std::make_unique<TdbQSO>(projekt.get(), eLbLog, eDBFlushNein, QString(), eTreiberIsam, true);
    };
    struct Fall
    {
        size_t satz;
        int text; // 0: only the head changes
    };
    for (const Fall f : { Fall { 0, 0 }, Fall { 1, 0 }, Fall { 2, 4 } }) {
        SCOPED_TRACE(f.satz);
        {
            auto q = oeffne();
            bool ok = q->Erste(eKAll, eDBLimitAll, QString());
            for (size_t i = 0; ok && i < f.satz; ++i)
                ok = q->Naechste(false, true);
            ASSERT_TRUE(ok);
            ASSERT_EQ(q->getAutore(), saetze[f.satz].nr);
            q->setAbgleich(u'X');
            if (f.text > 0) {
                QsoFeldCodec::SetQSOStrPrim(*projekt, *q, f.text, QStringLiteral("Neu"), eLbLog);
                saetze[f.satz].texte[size_t(f.text - 1)] = "Neu";
            }
            ASSERT_TRUE(q->Change(eDBChangeStd));
        }
        // Every QSO as it lies in the file now: its texts, its mark and its length there.
        auto q = oeffne();
        size_t i = 0;
        for (bool ok = q->Erste(eKAll, eDBLimitAll, QString()); ok && i < saetze.size();
             ok = q->Naechste(false, true), ++i) {
            SCOPED_TRACE(i);
            const Satz& s = saetze[i];
            const TLogbuchQn r = q->getRecDk3();
            EXPECT_EQ(texte(r), texte(s.rec()));
            EXPECT_EQ(r.abgleich(), i <= f.satz ? 'X' : 0);
            // A rebuilt chain is noted; the others keep their bytes.
            if (i == f.satz && f.text > 0) {
                EXPECT_GT(r.LBLaenge(), 0);
                continue;
            }
            EXPECT_EQ(r.LBLaenge(), s.laengeNotiert ? int32_t(s.kette().size()) : 0);
            EXPECT_EQ(SatzLaenge(*q->getDB(), TLogbuchQn::Groesse), TLogbuchQn::Kopf + s.kette().size());
        }
        EXPECT_EQ(i, saetze.size());
    }
    EXPECT_EQ(meldungen(), std::vector<QString>());
}

} // namespace

namespace {

// A QSO added on the legacy engine is stored whole even when it does not note its length (a
// kind-6 chain as the sibling writes it): read back after the log is closed and opened again,
// its texts and every byte of its field area are as added, and the QSOs around it read as
// before. A text ending in blanks keeps them when another text of its record changes.
TEST_F(QsoKonvertierungTest, LegacyLogTakesNewRecordsWholeAndKeepsBlanksOfOtherTexts)
{
    ASSERT_TRUE(geoeffnet);
    std::vector<Satz> saetze = labelSatz();
    saetze.resize(3);
    schreibeLegacy(saetze);
    auto oeffne = [&] {
        return std::make_unique<TdbQSO>(projekt.get(), eLbLog, eDBFlushNein, QString(), eTreiberIsam, true);
    };
    Satz neu = labelSatz()[20];
    ASSERT_FALSE(neu.laengeNotiert);
    ASSERT_EQ(neu.texte[5], QByteArray("Z\xFCrich  "));
    {
        auto q = oeffne();
        q->Clear();
        TLogbuchQn r = neu.rec();
        r.setautore(0);
        q->setRec(r);
        ASSERT_TRUE(q->Add(eDBAddStd, false));
        neu.nr = q->getAutore();
        EXPECT_GT(neu.nr, 0);
    }
    saetze.push_back(neu);
    auto pruefe = [&](const std::vector<Satz>& soll) {
        auto q = oeffne();
        size_t i = 0;
        for (bool ok = q->Erste(eKAll, eDBLimitAll, QString()); ok && i < soll.size();
             ok = q->Naechste(false, true), ++i) {
            SCOPED_TRACE(i);
            const Satz& s = soll[i];
            const TLogbuchQn r = q->getRecDk3();
            const QByteArray kette = s.kette();
            EXPECT_EQ(r.autore(), s.nr);
            EXPECT_EQ(texte(r), texte(s.rec()));
            EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(r.lbDaten()), s.gespeichert()),
                kette.left(s.gespeichert()));
        }
        EXPECT_EQ(i, soll.size());
    };
    pruefe(saetze);

    // A changed text rebuilds the chain; the other texts keep their bytes, blanks included.
    {
        auto q = oeffne();
        ASSERT_TRUE(q->Erste(eKAll, eDBLimitAll, QString()));
        ASSERT_EQ(q->getAutore(), saetze[0].nr);
        QsoFeldCodec::SetQSOStrPrim(*projekt, *q, 1, QStringLiteral("DK0NEU"), eLbLog);
        ASSERT_TRUE(q->Change(eDBChangeStd));
    }
    saetze[0].texte[0] = "DK0NEU";
    auto q = oeffne();
    ASSERT_TRUE(q->Erste(eKAll, eDBLimitAll, QString()));
    const TLogbuchQn r = q->getRecDk3();
    const QByteArray kette = saetze[0].kette();
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(r.lbDaten()), kette.size()), kette);
    q.reset();
    saetze[0].laengeNotiert = true;
    pruefe(saetze);
    EXPECT_EQ(meldungen(), std::vector<QString>());
}

} // namespace
