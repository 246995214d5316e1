// The named columns of a logbook table beside its records: for every logbook kind whose layout
// names its columns (dBASE, delimited and fixed-width text, ADIF and the contest logs) each row's
// column holds what the record's field reads, as the lists and searches read those columns.
#include "QsoTestLog.h"
#include "db/TSQLiteDriverListe.h"
#include "db/TSqlConnection.h"
#include "logbook/GlobCNr.h"
#include "logbook/LogbuchSpalten.h"
#include "logbook/TLogbuchQn.h"
#include "logbook/TToDatQSO.h"
#include "logbook/TdbQSO.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sqlite3.h>

namespace {

// One column of every row of the log table, in row order, read as the table holds it.
std::vector<QString> spalte(const TLLogbuch& LL, const char* name)
{
    std::vector<QString> r;
    auto c = ToSQLiteDriverListe().InitConnection(eTreiberTabUserLogbuch, TToDatQSO::LogDateiName(LL));
    QString fehler;
    sqlite3_stmt* st = c ? c->prepare(QStringLiteral("SELECT \"%1\" FROM \"%2\" ORDER BY rowid")
                                          .arg(QLatin1String(name), TToDatQSO::LogTabellenName(LL)),
                           &fehler)
                         : nullptr;
    EXPECT_NE(st, nullptr) << fehler.toStdString();
    while (st && sqlite3_step(st) == SQLITE_ROW)
        r.push_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))));
    if (st)
        sqlite3_reset(st);
    return r;
}

// Three columns as a dBASE or text file names them; a column set's width is that of its field.
void setzeSpalten(TLLogbuch& LL)
{
    const std::pair<const char*, int> spalten[] = { { "CALL", 8 }, { "QSO_DATE", 8 }, { "TIME_ON", 4 } };
    for (int k = 1; k <= 52; ++k)
        LL.DBBlockFeld(k).leeren();
    for (int k = 1; k <= 3; ++k) {
        DBFeld& d = LL.DBBlockFeld(k);
        d.sets(QLatin1String(spalten[k - 1].first));
        d.setZahl(DBFeld::F("anz"), spalten[k - 1].second);
        d.setZeichen(DBFeld::F("typ"), u'C');
    }
    LL.setZahl(TLLogbuch::F("RufZNr"), 1);
    LL.setZahl(TLLogbuch::F("DatumNr"), 2);
    LL.setZahl(TLLogbuch::F("UTCNr"), 3);
    LL.setZeichen(TLLogbuch::F("Trennz"), u';');
}

TEST(QsoSpiegelSpalten, EveryKindWithNamedColumnsFillsThemFromItsRecords)
{
    struct Fall
    {
        const char* name;
        enumDateiTyp art;
        QByteArray satz; // the record's field block as the kind's reader stores it
    };
    const Fall faelle[] = {
        { "dBASE", enumDateiTyp::DBF, " OE1AB   202403021502" },
        { "delimited", enumDateiTyp::Getrennt, QByteArray("\x13OE1AB;20240302;1502") },
        { "fixed", enumDateiTyp::Fest, QByteArray("\x14OE1AB   202403021502") },
        { "ADIF", enumDateiTyp::ADIF, "OE1AB;20240302;1502" },
        { "Cabrillo", enumDateiTyp::Cabrillo, "OE1AB;20240302;1502" },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QsoTestLog log(QString::fromLatin1(f.name));
        TLLogbuch LL = log.projekt->getLL_();
        LL.setDateiTyp(f.art);
        setzeSpalten(LL);
        log.projekt->setLL(LL);

        std::vector<QString> gelesen;
        {
            auto q = log.log();
            ASSERT_TRUE(q->getDB());
            q->Clear();
            TLogbuchQn rec = q->getRecDk3();
            std::memcpy(rec.lbDaten(), f.satz.constData(), size_t(f.satz.size()));
            rec.setLBLaenge(int(f.satz.size()));
            q->setRec(rec);
            ASSERT_TRUE(q->Add(eDBAddStd, false));
            ASSERT_TRUE(q->Erste(eKAll, eDBLimitAll, QString()));
            for (int g : { GlobCNr::Call, GlobCNr::Datum, GlobCNr::UTC })
                gelesen.push_back(q->LbGet(g));
        }
        EXPECT_EQ(gelesen.front(), QStringLiteral("OE1AB"));
        const char* spalten[] = { "CALL", "QSO_DATE", "TIME_ON" };
        for (size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(spalten[i]);
            EXPECT_EQ(spalte(*log.projekt->getLLP(), spalten[i]), std::vector<QString> { gelesen[i] });
        }
    }
}

} // namespace
