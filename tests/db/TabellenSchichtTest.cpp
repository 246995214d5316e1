// The table layer end to end: definitions, accessors and handles on SQLite and on ISAM files,
// the one-time conversion of legacy files, database start and stop.
#include "TestDefinition.h"

#include "base/BaseHooks.h"
#include "db/DbHooks.h"
#include "db/TDBFkt.h"
#include "db/TSQLiteDriverListe.h"
#include "db/TSqlConnection.h"
#include "isam/IFbiDriver.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

class TabellenSchichtTest : public ::testing::Test
{
protected:
    Meldungen meldungen;
    QTemporaryDir dir;
    ToDatTest def;

    TabellenSchichtTest()
    {
        ToSQLiteDriverListe().SchliesseConnections(false);
        def.ordner = dir.path() + u'/';
        EXPECT_TRUE(ToDBFkt().Initialisiere_Datenbanken());
    }
    ~TabellenSchichtTest() override
    {
        QString offen;
        ToDBFkt().Schliesse_Datenbanken(offen);
    }
    bool liegt(const QString& rel) const { return QFile::exists(dir.filePath(rel)); }
};

TEST_F(TabellenSchichtTest, LegacyFileIsCopiedOnceThenMovedAside)
{
    schreibeAlteDatei(def.ordner, { QStringLiteral("DL1A"), QStringLiteral("DK2B"), QStringLiteral("ON4C") });
    ASSERT_TRUE(liegt(QStringLiteral("TESTTAB.IX")));
    {
        TdbTest t(def, eTreiberSQLite);
        ASSERT_TRUE(t.mitopendb);
        EXPECT_EQ(t.wurdeKonvertiert(), 1);
        EXPECT_EQ(t.Zaehle(QString(), QStringLiteral("*")), 3);
        ASSERT_TRUE(t.Erste(2, eDBLimitCache));
        EXPECT_EQ(t.iRecTest.call.str(), QStringLiteral("DK2B"));
        EXPECT_EQ(t.iRecTest.nr, 20);
        EXPECT_EQ(t.iRecTest.autore, 2); // the row number of the copy
        ASSERT_TRUE(t.Naechste(false, false));
        EXPECT_EQ(t.iRecTest.call.str(), QStringLiteral("DL1A"));
        ASSERT_TRUE(t.Finde(QStringLiteral("3"), 1, true, eDBLimit1, QString()));
        EXPECT_EQ(t.iRecTest.call.str(), QStringLiteral("ON4C"));
        EXPECT_EQ(t.iRecTest.nr, 30);
    }
    EXPECT_FALSE(IFDFindOpenDriver("TESTTAB")); // the legacy driver is gone again
    EXPECT_FALSE(liegt(QStringLiteral("TESTTAB.DAT")));
    EXPECT_FALSE(liegt(QStringLiteral("TESTTAB.IX")));
    EXPECT_TRUE(liegt(QStringLiteral("DKOLD/TESTTAB.DAT")));
    EXPECT_TRUE(liegt(QStringLiteral("DKOLD/TESTTAB.IX")));
    EXPECT_TRUE(meldungen.fehler.isEmpty()) << meldungen.fehler.join(u'\n').toStdString();
    TdbTest wieder(def, eTreiberSQLite);
    EXPECT_EQ(wieder.wurdeKonvertiert(), 0); // table not empty: no conversion attempted
    EXPECT_EQ(wieder.Zaehle(QString(), QStringLiteral("*")), 3);
}

// A long conversion shows a window named after the table, counting every hundredth record.
class KonvertFortschritt : public IProgressWindow
{
public:
    explicit KonvertFortschritt(QStringList& log)
        : m_log(log)
    { }
    ~KonvertFortschritt() override { m_log << QStringLiteral("zu"); }
    bool Execute() override
    {
        m_log << QStringLiteral("auf");
        return true;
    }
    void UpdateAnzeige(const QString& zeile, int32_t pos, bool&, int32_t) override
    {
        m_log << zeile + u'@' + QString::number(pos);
    }

private:
    QStringList& m_log;
};

// Runs a conversion of a legacy table of this many records and returns what its window saw.
QStringList konvertiereMitFenster(const QString& ordner, ToDatTest& def, int saetze)
{
    QStringList calls;
    for (int i = 0; i < saetze; ++i)
        calls << QStringLiteral("K%1").arg(i, 4, 10, QLatin1Char('0'));
    schreibeAlteDatei(ordner, calls);
    QStringList log;
    {
        const BaseHooks::ScopedProgressFactory fenster(
            [&log](const ProgressRequest& r) -> std::unique_ptr<IProgressWindow> {
                EXPECT_FALSE(r.mitAbbruch);
                EXPECT_FALSE(r.modal);
                log << r.caption + u'|' + r.zeile + u'|' + QString::number(r.progressMax);
                return std::make_unique<KonvertFortschritt>(log);
            });
        TdbTest t(def, eTreiberSQLite);
        EXPECT_EQ(t.wurdeKonvertiert(), 1);
        EXPECT_EQ(t.Zaehle(QString(), QStringLiteral("*")), saetze);
    }
    return log;
}

TEST_F(TabellenSchichtTest, LongConversionShowsItsProgressWindow)
{
    EXPECT_EQ(konvertiereMitFenster(def.ordner, def, 250),
        (QStringList { QStringLiteral("Konvertiere TESTTAB|TESTTAB|5000"), QStringLiteral("auf"),
            QStringLiteral("TESTTAB (100)@100"), QStringLiteral("TESTTAB (200)@200"),
            QStringLiteral("zu") }));
}

TEST_F(TabellenSchichtTest, ShortConversionShowsNoWindow)
{
    EXPECT_TRUE(konvertiereMitFenster(def.ordner, def, 100).isEmpty());
}

std::vector<ReXCallType> fortschrittRufe;
void merkeFortschritt(const QString& name, ReXCallType t, int32_t, int32_t, int32_t, void*, uint16_t)
{
    EXPECT_EQ(name, QStringLiteral("TESTTAB"));
    fortschrittRufe.push_back(t);
}

TEST_F(TabellenSchichtTest, LegacyFileWithoutIndexIsRebuiltAndConverted)
{
    schreibeAlteDatei(def.ordner, { QStringLiteral("DL1A"), QStringLiteral("DK2B") });
    QFile::remove(dir.filePath(QStringLiteral("TESTTAB.IX")));
    fortschrittRufe.clear();
    {
        TDbHooks mitFortschritt;
        mitFortschritt.rexFortschritt = &merkeFortschritt;
        DbHooks::Scoped fortschritt(std::move(mitFortschritt));
        TdbTest t(def, eTreiberSQLite);
        EXPECT_EQ(t.wurdeKonvertiert(), 1);
        EXPECT_EQ(t.Zaehle(QString(), QStringLiteral("*")), 2);
        ASSERT_TRUE(t.Erste(2, eDBLimitCache));
        EXPECT_EQ(t.iRecTest.call.str(), QStringLiteral("DK2B"));
    }
    // The rebuild reported its progress per record: two copied, then both again for each of
    // the two indexes.
    std::vector<ReXCallType> erwartet(8, ReXPerform);
    erwartet.front() = ReXFirst;
    erwartet.back() = ReXFinal;
    EXPECT_EQ(fortschrittRufe, erwartet);
    EXPECT_TRUE(meldungen.dienst.shown.empty()); // the table layer answers the index question itself
    EXPECT_TRUE(liegt(QStringLiteral("DKOLD/TESTTAB.DAT")));
    EXPECT_FALSE(liegt(QStringLiteral("TESTTAB.SAV")));
}

TEST_F(TabellenSchichtTest, FailedCopyRollsBackAndLeavesTheLegacyFile)
{
    schreibeAlteDatei(def.ordner, { QStringLiteral("DL1A"), QStringLiteral("DK2B") });
    // The second record is cut off: the header still counts it.
    QFile dat(dir.filePath(QStringLiteral("TESTTAB.DAT")));
    ASSERT_TRUE(dat.resize(dat.size() - 7));
    {
        TdbTest t(def, eTreiberSQLite);
        ASSERT_TRUE(t.mitopendb);
        EXPECT_EQ(t.wurdeKonvertiert(), 0);
        EXPECT_EQ(t.Zaehle(QString(), QStringLiteral("*")), 0);
        ASSERT_EQ(meldungen.fehler.size(), 2) << meldungen.fehler.join(u'\n').toStdString();
        EXPECT_EQ(meldungen.fehler.first(), QStringLiteral("Datenbankfehler 4(10070) TESTTAB"));
        EXPECT_TRUE(meldungen.fehler.last().startsWith(QStringLiteral("TESTTAB Alte Datei")));
    }
    EXPECT_TRUE(liegt(QStringLiteral("TESTTAB.DAT")));
    EXPECT_FALSE(liegt(QStringLiteral("DKOLD/TESTTAB.DAT")));
}

TEST_F(TabellenSchichtTest, AlwaysConvertKeepsTheRowsWhenTheCopyFails)
{
    {
        TdbTest t(def, eTreiberSQLite);
        ASSERT_TRUE(t.mitopendb);
        t.neuRecTest.call = QStringLiteral("DF9XY");
        ASSERT_TRUE(t.Add());
        ASSERT_EQ(t.Zaehle(QString(), QStringLiteral("*")), 1);
    }
    ToSQLiteDriverListe().SchliesseConnections(false);
    def.konvert = eTreiberKonvertImmer;
    schreibeAlteDatei(def.ordner, { QStringLiteral("DL1A"), QStringLiteral("DK2B") });
    QFile dat(dir.filePath(QStringLiteral("TESTTAB.DAT")));
    ASSERT_TRUE(dat.resize(dat.size() - 7));
    {
        TdbTest t(def, eTreiberSQLite);
        ASSERT_TRUE(t.mitopendb);
        EXPECT_EQ(t.wurdeKonvertiert(), 0);
        EXPECT_EQ(t.Zaehle(QString(), QStringLiteral("*")), 1);
        ASSERT_TRUE(t.Erste(2, eDBLimitCache));
        EXPECT_EQ(t.iRecTest.call.str(), QStringLiteral("DF9XY"));
    }
    EXPECT_TRUE(liegt(QStringLiteral("TESTTAB.DAT")));
}

TEST_F(TabellenSchichtTest, AlwaysConvertReplacesTheRows)
{
    {
        TdbTest t(def, eTreiberSQLite);
        t.neuRecTest.call = QStringLiteral("DF9XY");
        ASSERT_TRUE(t.Add());
    }
    ToSQLiteDriverListe().SchliesseConnections(false);
    def.konvert = eTreiberKonvertImmer;
    schreibeAlteDatei(def.ordner, { QStringLiteral("DL1A"), QStringLiteral("DK2B") });
    TdbTest t(def, eTreiberSQLite);
    EXPECT_EQ(t.wurdeKonvertiert(), 1);
    EXPECT_EQ(t.Zaehle(QString(), QStringLiteral("*")), 2);
    ASSERT_TRUE(t.Erste(2, eDBLimitCache));
    EXPECT_EQ(t.iRecTest.call.str(), QStringLiteral("DK2B"));
}

TEST_F(TabellenSchichtTest, LockConflictAsksWhetherToTryAgain)
{
    BaseHooks::ScopedSeam<&LockWaitSleeper> sleeper([](int32_t) {});
    TdbTest t(def, eTreiberIsam);
    ASSERT_TRUE(t.mitopendb);
    t.neuRecTest.call = QStringLiteral("DL1");
    ASSERT_TRUE(t.Add());
    // Another station holds the record for the next 40 attempts.
    int versuche = 0;
    BaseHooks::ScopedSeam<&IFbiDriver::BiFault> fremd(
        [&](IFbiDriver&) { return ++versuche <= 40 ? 10335 : 0; });
    meldungen.dienst.answers = { false };
    EXPECT_FALSE(t.Erste(2, eDBLimit1));
    ASSERT_EQ(meldungen.dienst.shown.size(), 1u);
    EXPECT_EQ(meldungen.dienst.shown[0].kind, QStringLiteral("JaNeinFrage"));
    EXPECT_EQ(meldungen.dienst.shown[0].text,
        QStringLiteral("TESTTAB:  LockRec gescheitert. Noch einmal versuchen? "));
    EXPECT_TRUE(meldungen.fehler.isEmpty()); // a lock conflict is no database error
    versuche = 0;
    meldungen.dienst.answers = { true };
    EXPECT_TRUE(t.Erste(2, eDBLimit1));
    EXPECT_EQ(t.iRecTest.call.str(), QStringLiteral("DL1"));
    EXPECT_EQ(meldungen.dienst.shown.size(), 2u);
}

TEST_F(TabellenSchichtTest, NoLegacyFileAndConversionSwitchedOff)
{
    {
        TdbTest t(def, eTreiberSQLite);
        EXPECT_EQ(t.wurdeKonvertiert(), 2);
    }
    ToSQLiteDriverListe().SchliesseConnections(false);
    QFile::remove(dir.filePath(QStringLiteral("userdaten.db")));
    schreibeAlteDatei(def.ordner, { QStringLiteral("DL1A") });
    def.nichtkonvertieren = true;
    TdbTest t(def, eTreiberSQLite);
    EXPECT_EQ(t.wurdeKonvertiert(), 0);
    EXPECT_EQ(t.Zaehle(QString(), QStringLiteral("*")), 0);
    EXPECT_TRUE(liegt(QStringLiteral("TESTTAB.DAT")));
}

TEST_F(TabellenSchichtTest, AccessorNavigatesAndKeepsItsIndex)
{
    TdbTest t(def, eTreiberSQLite);
    EXPECT_EQ(t.sqlTrenner(), QStringLiteral("||"));
    for (const char* c : { "DL1", "DK2", "OE3" }) {
        t.neuRecTest = TestRec();
        t.neuRecTest.call = QString::fromLatin1(c);
        ASSERT_TRUE(t.Add());
    }
    EXPECT_EQ(t.neuRecTest.autore, 3);
    ASSERT_TRUE(t.Erste(0, eDBLimitCache));
    EXPECT_EQ(t.laufindex, 1);
    EXPECT_EQ(t.iRecTest.call.str(), QStringLiteral("DL1"));
    ASSERT_TRUE(t.Letzte(0, eDBLimitAll));
    EXPECT_EQ(t.laufindex, 0);
    ASSERT_TRUE(t.Erste(2, eDBLimitCache));
    TestRec vorher = t.neuRecTest;
    vorher.nr = 77;
    t.neuRecTest = vorher;
    ASSERT_TRUE(t.Naechste(false, false));
    EXPECT_EQ(t.neuRecTest.nr, 77); // the edited record stays as it was
    EXPECT_EQ(t.iRecTest.call.str(), QStringLiteral("DL1"));
    ASSERT_TRUE(t.Search(QStringLiteral("O"), 2, eDBLimitCache, eDBSearchAlle, QString()));
    EXPECT_EQ(t.iRecTest.call.str(), QStringLiteral("OE3"));
    ASSERT_TRUE(t.FindeLoesche(QStringLiteral("3")));
    EXPECT_EQ(t.UsedRecs(), 2);
    EXPECT_TRUE(t.LoescheSQL(QStringLiteral("Call = 'DK2'")));
    EXPECT_EQ(t.UsedRecs(), 1);
}

TEST_F(TabellenSchichtTest, TableThatFailedToOpenAnswersFalseAndZero)
{
    TdbTest t(def, eTreiberStr);
    EXPECT_FALSE(t.mitopendb);
    EXPECT_FALSE(t.Erste(1, eDBLimit1));
    EXPECT_FALSE(t.Naechste(false, true));
    EXPECT_FALSE(t.Finde(QStringLiteral("x"), 1, true, eDBLimit1, QString()));
    EXPECT_EQ(t.Zaehle(QString(), QStringLiteral("*")), 0);
    EXPECT_EQ(t.UsedRecs(), 0);
    EXPECT_FALSE(t.StartCache(true));
}

TEST_F(TabellenSchichtTest, IsamTableRefusesConditionalDelete)
{
    TdbTest t(def, eTreiberIsam);
    ASSERT_TRUE(t.mitopendb);
    EXPECT_EQ(t.sqlTrenner(), QString());
    for (const char* c : { "DL1", "DK2" }) {
        t.neuRecTest = TestRec();
        t.neuRecTest.call = QString::fromLatin1(c);
        ASSERT_TRUE(t.Add());
    }
    ASSERT_TRUE(t.Erste(2, eDBLimit1));
    EXPECT_EQ(t.iRecTest.call.str(), QStringLiteral("DK2"));
    ASSERT_TRUE(t.Erste(1, eDBLimit1));
    EXPECT_EQ(t.iRecTest.autore, 1); // numbered by the driver's automatic key
    ASSERT_TRUE(t.Naechste(false, false));
    EXPECT_EQ(t.iRecTest.autore, 2);
    EXPECT_FALSE(t.LoescheSQL(QStringLiteral("Call = 'DL1'")));
    EXPECT_EQ(t.UsedRecs(), 2);
    EXPECT_EQ(meldungen.fehler.size(), 1);
    EXPECT_EQ(t.getFlushPrim(), eDBFlushNein); // drivers start without flushing after each write
    EXPECT_TRUE(t.setFlushPrim(nullptr, eDBFlushJa));
    EXPECT_FALSE(t.setFlushPrim(nullptr, eDBFlushJa));
    EXPECT_EQ(t.getFlushPrim(), eDBFlushJa);
}

TEST_F(TabellenSchichtTest, TableStillOpenAtCloseIsNamed)
{
    TdbTest t(def, eTreiberIsam);
    ASSERT_TRUE(t.mitopendb);
    t.neuRecTest.call = QStringLiteral("DL1");
    ASSERT_TRUE(t.Add());
    QString offen;
    ToDBFkt().Schliesse_Datenbanken(offen);
    EXPECT_EQ(offen, def.ordner + QStringLiteral("TESTTAB"));
    EXPECT_FALSE(ToDatBase::DBIstInitialisiert(eTreiberIsam));
    EXPECT_TRUE(meldungen.fehler.isEmpty()) << meldungen.fehler.join(u'\n').toStdString();
}

TEST_F(TabellenSchichtTest, DummyHandleAndSecondOpenCreateNothing)
{
    TdbTreiber* dummy = &ToDBFkt().DummyTreiber;
    TdbTreiber* isam = nullptr;
    ToKeys keys;
    EXPECT_EQ(
        def.initTreiber(eTreiberSQLite, isam, 8, 8, QStringLiteral("NIE"), def.ordner + QStringLiteral("NIE"),
            0, nullptr, false, eTreiberTabUserDaten, eTreiberKonvertStd, {}, nullptr, dummy, nullptr, keys),
        1);
    EXPECT_FALSE(dummy->SqLiteTreiber);
    EXPECT_FALSE(liegt(QStringLiteral("userdaten.db")));
    EXPECT_EQ(def.initTreiber(eTreiberStr, isam, 8, 8, QStringLiteral("NIE"), QString(), 0, nullptr, false,
                  eTreiberTabUserDaten, eTreiberKonvertStd, {}, nullptr, dummy, nullptr, keys),
        2);
    TdbTest t(def, eTreiberSQLite);
    EXPECT_EQ(def.initTreiberSQLite(t.TreiberLocal, eTreiberTabUserDaten, QStringLiteral("TESTTAB"),
                  QString(), 8, {}, nullptr, keys, false, nullptr),
        1);
    delete isam;
}

TEST(TabellenSchicht, ColumnTypesAndKeys)
{
    struct Case
    {
        const char* typ;
        const char* sql;
    };
    const Case cases[] = {
        { "longint", "INTEGER" },
        { "ByteBool", "INTEGER" },
        { "single", "REAL" },
        { "ansistring", "VARCHAR" },
        { "ansichar", "VARCHAR(1)" },
        { "string", "VARCHAR COLLATE NOCASE" },
        { "string[6]", "VARCHAR(6) COLLATE NOCASE" },
        { "BLOB", "BLOB" },
        { "TDateTime", "BLOB" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToDatBase::SpaltenTyp(QString::fromLatin1(c.typ)), QString::fromLatin1(c.sql)) << c.typ;
    const TSqliteFelder F
        = ToDatBase::Felder({ QStringLiteral("Loc:string[6]:KEY"), QStringLiteral("Rec:BLOB:") }, true);
    ASSERT_EQ(F.MaxIndex, 3);
    EXPECT_EQ(F.get(1)->Schluessel, QStringLiteral("KEY"));
    EXPECT_EQ(F.get(3)->Name, QStringLiteral("RecSize"));
    EXPECT_TRUE(F.BlobVorhanden);

    ToKeys k;
    k.add(5, true, QStringLiteral("Call"));
    EXPECT_EQ(k.get(1).sql, QStringLiteral("Call"));
    EXPECT_EQ(k.get(0).len, 0);
    EXPECT_TRUE(k.get(2).sql.isEmpty());
}

TEST(TabellenSchicht, LockQuestionsAndStartStop)
{
    Meldungen meldungen;
    meldungen.dienst.answers = { false };
    EXPECT_FALSE(TDBFkt::LockFrage(QStringLiteral("WJLOCA"), IULockViolation));
    EXPECT_TRUE(TDBFkt::LockFrage(QStringLiteral("WJLOCA"), IUIndexDefect));
    EXPECT_TRUE(TDBFkt::LockFrage(QStringLiteral("WJLOCA"), IUFileNotExist));
    EXPECT_TRUE(TDBFkt::LockFrage(QStringLiteral("WJLOCA"), IUDriveNotReady)); // yes preselected
    ASSERT_EQ(meldungen.dienst.shown.size(), 2u);
    EXPECT_EQ(meldungen.dienst.shown[0].kind, QStringLiteral("JaNeinFrage"));
    EXPECT_EQ(meldungen.dienst.shown[0].text,
        QStringLiteral("WJLOCA:  Record oder Datei gelockt. Noch einmal versuchen? "));

    EXPECT_TRUE(ToDBFkt().Initialisiere_Datenbanken());
    EXPECT_TRUE(ToDatBase::DBIstInitialisiert(eTreiberIsam));
    QString offen = QStringLiteral("x");
    ToDBFkt().Schliesse_Datenbanken(offen);
    EXPECT_TRUE(offen.isEmpty());
    EXPECT_FALSE(ToDatBase::DBIstInitialisiert(eTreiberIsam));
    EXPECT_TRUE(ToDatBase::DBIstInitialisiert(eTreiberSQLite));
}

} // namespace
