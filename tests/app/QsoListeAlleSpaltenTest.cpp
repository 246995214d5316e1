// Every column of a logbook read from a file holds the value of its field for every QSO, for
// every reader, also the columns no field number leads to (STATION_CALLSIGN, SUBMODE, an EDI
// log's RCVDall, ...): the QSO list under the statistics panel shows them, sorts by them and
// searches them, and shows a frequency to the kHz. A logbook an older version read, whose table
// left those columns empty, gets them filled at its next open, once and all in one transaction.
#include "app/LogImportHilfe.h"
#include "app/container/StatistikHilfe.h"

#include "base/BaseHooks.h"
#include "base/ToSetups.h"
#include "base/ToStrings.h"
#include "browse/TBrowDBModel.h"
#include "browse/TBrowDBTabelle.h"
#include "browse/TpzBrow.h"
#include "browse/TpzBrowDBGridCtrl.h"
#include "db/TSQLiteDriverListe.h"
#include "db/TSqlConnection.h"
#include "import/TLogEinlesenFkt.h"
#include "logbook/GlobCNr.h"
#include "logbook/TLLogbuch.h"
#include "logbook/TToDatQSO.h"
#include "logbook/TdbQSO.h"
#include "logbook/enumSchluessel.h"
#include "ui/MeldungWinRecs.h"
#include "ui/TpzEdit.h"

#include <QtEndian>
#include <algorithm>
#include <functional>
#include <sqlite3.h>

namespace {
// Unity builds paste this file beside the other list tests: its helpers keep names of their own.
namespace alle_spalten {

using namespace stattest;

struct DbfFeld
{
    const char* name;
    char typ;
    int breite;
    int nachkomma = 0;
};

// A dBASE III file: header, field descriptors, the end mark, records behind their deletion byte.
QByteArray dbfDatei(const std::vector<DbfFeld>& felder, const std::vector<QByteArray>& saetze)
{
    int laenge = 1;
    for (const DbfFeld& f : felder)
        laenge += f.breite;
    QByteArray d(32, '\0');
    d[0] = 0x03;
    d[1] = char(124);
    d[2] = 3;
    d[3] = 2;
    qToLittleEndian<int32_t>(int32_t(saetze.size()), d.data() + 4);
    qToLittleEndian<uint16_t>(uint16_t(32 + 32 * felder.size() + 1), d.data() + 8);
    qToLittleEndian<uint16_t>(uint16_t(laenge), d.data() + 10);
    for (const DbfFeld& f : felder) {
        QByteArray b(32, '\0');
        b.replace(0, qsizetype(strlen(f.name)), f.name);
        b[11] = f.typ;
        b[16] = char(f.breite);
        b[17] = char(f.nachkomma);
        d += b;
    }
    d += '\r';
    for (const QByteArray& s : saetze) {
        EXPECT_EQ(s.size(), laenge - 1) << s.constData();
        d += ' ' + s;
    }
    d += '\x1a';
    return d;
}

// An ADIF log as an online logbook writes it: its first fields are fields the program has no
// field number for, and the values of several of them differ from QSO to QSO.
const QByteArray kAdif
    = "Online <EOH>\n"
      "<STATION_CALLSIGN:6>DL1ABC <OPERATOR:5>DL3EF <MY_STATE:2>BY <CALL:5>OE1AB <QSO_DATE:8>20240302 "
      "<TIME_ON:4>1502 <QSO_DATE_OFF:8>20240302 <FREQ:8>10.13640 <MODE:4>MFSK <SUBMODE:3>FT4 "
      "<COUNTRY:7>Austria <LAT:11>N048 12.000 <LON:11>E016 22.000 <EMAIL:8>oe@ex.at <QSLRDATE:8>20240310 "
      "<LOTW_QSL_RCVD:1>Y <QRZCOM_QSO_UPLOAD_STATUS:1>Y <APP_LOGGER_ID:3>abc <EOR>\n"
      "<STATION_CALLSIGN:6>DL1ABC <OPERATOR:5>DL2GH <CALL:4>G4AB <QSO_DATE:8>20240303 <TIME_ON:4>0815 "
      "<FREQ:6>14.074 <MODE:3>FT8 <COUNTRY:7>England <EOR>\n"
      "<STATION_CALLSIGN:6>DL1ABC <OPERATOR:5>DL1CD <CALL:4>K1AA <QSO_DATE:8>20240304 <TIME_ON:4>2200 "
      "<FREQ:6>7.0255 <MODE:2>CW <EMAIL:6>k@x.us <EOR>\n";

// The columns of a log table that only keep books: row number, QSO number, record, its size.
bool buchhaltung(const QString& n)
{
    return n == QLatin1String("hrowID") || n == QLatin1String("autore") || n == QLatin1String("Rec")
        || n == QLatin1String("RecSize");
}

class QsoListeAlleSpalten : public StatistikTest
{
protected:
    BaseHooks::ScopedSeam<&TLogEinlesenFkt::assistent> assistent { nullptr };

    // Reads the file into the current label project as "anderes Log öffnen" does.
    bool importiere(const QString& name, const QByteArray& inhalt, const QString& programm)
    {
        return importiereLogDatei(label, logbuch + name, inhalt, programm);
    }

    std::shared_ptr<TSqlConnection> verbindung()
    {
        return ToSQLiteDriverListe().InitConnection(
            eTreiberTabUserLogbuch, TToDatQSO::LogDateiName(label->getLL_()));
    }
    QString tabelle() { return TToDatQSO::LogTabellenName(label->getLL_()); }
    void sql(const QString& text)
    {
        QString fehler;
        ASSERT_TRUE(verbindung()->exec(text, &fehler)) << fehler.toStdString();
    }

    // The rows of the log table in row order, each as column name -> text (NULL reads "<NULL>"),
    // with the row number under "hrowID".
    std::vector<QMap<QString, QString>> tabellenZeilen()
    {
        std::vector<QMap<QString, QString>> r;
        QString fehler;
        sqlite3_stmt* st = verbindung()->prepare(
            QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid;").arg(tabelle()), &fehler);
        EXPECT_NE(st, nullptr) << fehler.toStdString();
        while (st && sqlite3_step(st) == SQLITE_ROW) {
            QMap<QString, QString> z;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                const QString n = QString::fromUtf8(sqlite3_column_name(st, i));
                if (buchhaltung(n) && n != QLatin1String("hrowID"))
                    continue;
                z.insert(n,
                    sqlite3_column_type(st, i) == SQLITE_NULL
                        ? QStringLiteral("<NULL>")
                        : QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i))));
            }
            r.push_back(z);
        }
        if (st)
            sqlite3_reset(st);
        return r;
    }

    // The stand the log table's note holds; 0 without one.
    int notiz()
    {
        QString fehler;
        sqlite3_stmt* st = verbindung()->prepare(
            QStringLiteral("SELECT stand FROM \"WJLBSPALTEN\" WHERE tabelle=?1;"), &fehler);
        if (!st)
            return 0;
        TSqlConnection::bindText(st, 1, tabelle());
        const int stand = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : 0;
        sqlite3_reset(st);
        return stand;
    }

    TBrowDBModel* modell() { return form->browlogbuch->BrowDBGridCtrl->Model(); }

    // The rows the list shows in its order, each as data field name -> text, with the row number
    // under "hrowID"; a calculated column's name loses its trailing dot (the frequency is
    // calculated under its column's name and a dot).
    std::vector<QMap<QString, QString>> listenZeilen()
    {
        std::vector<QMap<QString, QString>> r;
        TBrowDBModel* m = modell();
        for (int z = 0; z < m->rowCount(); ++z) {
            QMap<QString, QString> zeile;
            const TBrowDBTabelle::Zeile* satz = form->browlogbuch->BrowDBGridCtrl->GetDataSet()->GetZeile(z);
            zeile.insert(QStringLiteral("hrowID"), satz ? QString::number(satz->ref) : QString());
            for (int c = 0; c < m->columnCount() && c < m->Felder().size(); ++c) {
                QString feld = m->Felder().at(c);
                if (feld.endsWith(u'.'))
                    feld.chop(1);
                zeile.insert(feld, m->data(m->index(z, c), Qt::DisplayRole).toString());
            }
            r.push_back(zeile);
        }
        return r;
    }

    // The list sorted by the sort entry named name.
    void sortiereNach(const QString& name)
    {
        TpzBrow* b = form->browlogbuch;
        QStringList eintraege;
        label->getSortItems(eintraege, nullptr, false, { eProjectFeldKlein }, false);
        const int i = int(eintraege.indexOf(name));
        ASSERT_GE(i, 0) << name.toStdString();
        // As a choice in the list's sort box: the key, the whole range, the rows anew.
        b->ResetBrow(i, 0, QString(), QString(), true, true);
        ASSERT_GT(b->GetCurrentKeyNr(), 1) << name.toStdString();
    }
    // The search field of the list as typed, on the current sort entry.
    void suche(const QString& text)
    {
        TpzBrow* b = form->browlogbuch;
        b->eSuchFeld->setText(text);
        b->SuchfeldChangePrim(ToStrings.KeyStr2Str(b->SuchFeld2KeyStr()));
    }
    QStringList spalteDerListe(const QString& feld)
    {
        QStringList r;
        for (const auto& z : listenZeilen())
            r << z.value(feld);
        return r;
    }

    // The log read by an older version: the columns without a field number stayed empty (one
    // NULL, as a column never written) and the frequency stood as the file wrote it; no note.
    void machAlt(const QStringList& leer)
    {
        QString setzen;
        for (const QString& n : leer)
            setzen += QStringLiteral("\"%1\"='',").arg(n);
        sql(QStringLiteral("UPDATE \"%1\" SET %2 \"FREQ\"=replace(\"FREQ\",',','.');")
                .arg(tabelle(), setzen));
        sql(QStringLiteral("UPDATE \"%1\" SET \"%2\"=NULL WHERE rowid=(SELECT min(rowid) FROM \"%1\");")
                .arg(tabelle(), leer.first()));
        sql(QStringLiteral("DROP TABLE IF EXISTS \"WJLBSPALTEN\";"));
    }
};

// The columns an online logbook's ADIF export adds; none has a field number.
const QStringList kOhneNummer = { "STATION_CAL", "OPERATOR", "MY_STATE", "QSO_DATE_OF", "SUBMODE", "COUNTRY",
    "LAT", "LON", "EMAIL", "QSLRDATE", "LOTW_QSL_RC", "QRZCOM_QSO_", "APP_LOGGER_" };

TEST_F(QsoListeAlleSpalten, EveryColumnHoldsItsValueForEveryReader)
{
    struct Fall
    {
        const char* name;
        const char* datei;
        const char* programm; // empty: found by its content (dBASE) or the wizard (text)
        QByteArray inhalt;
        std::function<enumDateiTyp(TLogEinlesenFkt&)> textAssistent;
        // Columns without a field number: the table holds each exactly as the record reads it.
        QStringList ohneNummer;
        // What the list shows in its first row, by data field name.
        std::vector<std::pair<const char*, const char*>> ersteZeile;
    };
    const Fall faelle[] = {
        { "ADIF", "online.adi", "ADIF", kAdif, {}, kOhneNummer,
            { { "STATION_CAL", "DL1ABC" }, { "OPERATOR", "DL3EF" }, { "MY_STATE", "BY" },
                { "QSO_DATE_OF", "20240302" }, { "SUBMODE", "FT4" }, { "COUNTRY", "Austria" },
                { "LAT", "N048 12.000" }, { "LON", "E016 22.000" }, { "EMAIL", "oe@ex.at" },
                { "QSLRDATE", "20240310" }, { "LOTW_QSL_RC", "Y" }, { "QRZCOM_QSO_", "Y" },
                { "APP_LOGGER_", "abc" }, { "CALL", "OE1AB" }, { "FREQ", "10,136" } } },
        { "Cabrillo", "contest.log", "CABRILLO",
            "START-OF-LOG: 3.0\r\nCALLSIGN: DL1ABC\r\n"
            "QSO: 10136 CW 2024-03-02 1502 DL1ABC 599 001 OE1AB 599 017\r\n"
            "QSO: 14025 CW 2024-03-02 1510 DL1ABC 599 002 G4AB 579 018\r\nEND-OF-LOG:\r\n",
            {}, { "SENTall", "RCVD2", "RCVDall" },
            { { "SENTall", "599 001" }, { "RCVD2", "017" }, { "RCVDall", "599 017" }, { "CALL", "OE1AB" },
                { "FREQ", "10,136" } } },
        { "STF", "contest.stf", "STF",
            "QSOORDER DATE TIME BAND MODE CALL SRST SENT RRST RCVD\r\nQSOLIST\r\n"
            "20240302 1502 20M CW OE1AB 599 5 579 12\r\n20240302 1503 40M CW G4AB 599 6 589 14\r\n"
            "ENDQSOLIST\r\n",
            {}, { "SENTall", "RCVD2", "RCVDall" },
            { { "SENTall", "599 5" }, { "RCVD2", "12" }, { "RCVDall", "579 12" }, { "CALL", "OE1AB" } } },
        { "EDI", "contest.edi", "EDI",
            "[REG1TEST;1]\r\nTName=Test\r\nPCall=DL1ABC\r\nPWWLo=JO31AA\r\nPBand=144 MHz\r\n"
            "[QSORecords;2]\r\n240302;1502;OE1AB;1;59;001;59;017;;JN78AA;1;;N;N;\r\n"
            "240302;1515;DL0XX;2;599;002;599;031;RRO;JO40AA;1;;N;N;\r\n[END; DL1ABC]\r\n",
            {}, { "SENTall", "RCVD2", "RCVDall" },
            { { "SENTall", "59 001" }, { "RCVD2", "017" }, { "RCVDall", "59 017" }, { "CALL", "OE1AB" },
                { "GRIDSQUARE", "JN78AA" }, { "FREQ", "144,000" } } },
        { "text", "log.txt", "", "OE1AB\tDL3EF\tAustria\t10.13640\r\nG4AB\tDL1CD\tEngland\t14.074\r\n",
            [](TLogEinlesenFkt& f) {
                f.Trennz = 8; // a tab, as older definitions store it
                f.einlDBBlock.DBBlockFeld(1).sets(QStringLiteral("CALL"));
                f.einlDBBlock.DBBlockFeld(2).sets(QStringLiteral("OPERATOR"));
                f.einlDBBlock.DBBlockFeld(3).sets(QStringLiteral("COUNTRY"));
                f.einlDBBlock.DBBlockFeld(4).sets(QStringLiteral("FREQ"));
                return enumDateiTyp::Getrennt;
            },
            { "OPERATOR", "COUNTRY" },
            { { "CALL", "OE1AB" }, { "OPERATOR", "DL3EF" }, { "COUNTRY", "Austria" },
                { "FREQ", "10,136" } } },
        { "dBASE", "log.dbf", "",
            dbfDatei({ { "OPERATOR", 'C', 6 }, { "CALL", 'C', 10 }, { "QSO_DATE", 'D', 8 },
                         { "FREQ", 'N', 9, 5 }, { "MODE", 'C', 5 } },
                { "DL3EF OE1AB     20240302 10.13640CW   ", "DL1CD G4AB      20240303 14.07400FT8  " }),
            {}, { "OPERATOR" },
            { { "OPERATOR", "DL3EF" }, { "CALL", "OE1AB" }, { "QSO_DATE", "02.03.2024" },
                { "FREQ", "10,136" } } },
    };
    legeLogAn({});
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        BaseHooks::ScopedSeam<&TLogEinlesenFkt::assistent> textAssistent(f.textAssistent);
        ASSERT_TRUE(importiere(QString::fromLatin1(f.datei), f.inhalt, QString::fromLatin1(f.programm)))
            << fehler();
        const auto tabellen = tabellenZeilen();
        ASSERT_GE(tabellen.size(), 2u);
        // No column is empty where the record holds a value, and a column without a field number
        // holds the record's own text.
        TdbQSO q(label, eLbLog, eDBFlushNein, QString(), eTreiberSQLite, true);
        size_t zeile = 0;
        for (bool ok = q.Erste(eKAll, eDBLimitAll, QString()); ok; ok = q.Naechste(false, true), ++zeile) {
            ASSERT_LT(zeile, tabellen.size());
            const QMap<QString, QString>& spalten = tabellen[zeile];
            for (auto it = spalten.begin(); it != spalten.end(); ++it) {
                if (buchhaltung(it.key()))
                    continue;
                SCOPED_TRACE(it.key().toStdString() + " of row " + std::to_string(zeile + 1));
                const QString imSatz = q.getADIFPrim(it.key());
                if (!imSatz.isEmpty()) {
                    EXPECT_FALSE(it.value().isEmpty() || it.value() == QLatin1String("<NULL>"));
                }
                if (f.ohneNummer.contains(it.key())) {
                    EXPECT_EQ(it.value(), imSatz);
                }
            }
        }
        EXPECT_EQ(zeile, tabellen.size());
        for (const QString& n : f.ohneNummer)
            EXPECT_TRUE(tabellen.front().contains(n)) << n.toStdString() << " is a column of the table";
        EXPECT_EQ(notiz(), 1) << "a table the reader made is noted as filled";

        // The list shows every column of the table, the frequency to the kHz.
        panel();
        const auto liste = listenZeilen();
        ASSERT_EQ(liste.size(), tabellen.size());
        for (const auto& t : tabellen) {
            const auto z = std::find_if(liste.begin(), liste.end(), [&](const auto& l) {
                return l.value(QStringLiteral("hrowID")) == t.value(QStringLiteral("hrowID"));
            });
            ASSERT_NE(z, liste.end()) << "row " << t.value(QStringLiteral("hrowID")).toStdString();
            for (auto it = t.begin(); it != t.end(); ++it) {
                SCOPED_TRACE(
                    it.key().toStdString() + " of row " + t.value(QStringLiteral("hrowID")).toStdString());
                ASSERT_TRUE(z->contains(it.key()));
                if (it.key() != QLatin1String("FREQ")) {
                    EXPECT_EQ(z->value(it.key()), it.value());
                }
            }
            if (t.value(QStringLiteral("hrowID")) == tabellen.front().value(QStringLiteral("hrowID"))) {
                for (const auto& [feld, wert] : f.ersteZeile) {
                    EXPECT_EQ(z->value(QString::fromLatin1(feld)), QString::fromUtf8(wert)) << feld;
                }
            }
        }
    }
}

TEST_F(QsoListeAlleSpalten, ListSortsAndSearchesAColumnWithoutFieldNumber)
{
    legeLogAn({});
    ASSERT_TRUE(importiere(QStringLiteral("online.adi"), kAdif, QStringLiteral("ADIF"))) << fehler();
    panel();
    sortiereNach(QStringLiteral("OPERATOR"));
    EXPECT_EQ(spalteDerListe(QStringLiteral("OPERATOR")), (QStringList { "DL1CD", "DL2GH", "DL3EF" }));
    EXPECT_EQ(spalteDerListe(QStringLiteral("CALL")), (QStringList { "K1AA", "G4AB", "OE1AB" }));
    suche(QStringLiteral("dl2"));
    EXPECT_EQ(spalteDerListe(QStringLiteral("CALL")), (QStringList { "G4AB" }));

    sortiereNach(QStringLiteral("EMAIL"));
    suche(QStringLiteral("k@"));
    EXPECT_EQ(spalteDerListe(QStringLiteral("CALL")), (QStringList { "K1AA" }));
}

// The list shows a frequency as the file gave it, cut to the kHz, with the decimal comma, and its
// column is wide enough for it; the search finds it typed as shown or with the file's point. A
// field-block log keeps the number form its column was always shown in (the configured decimals).
TEST_F(QsoListeAlleSpalten, FrequencyToTheKilohertzInTheListAndItsSearch)
{
    legeLogAn({});
    ASSERT_TRUE(importiere(QStringLiteral("online.adi"), kAdif, QStringLiteral("ADIF"))) << fehler();
    panel();
    sortiereNach(QStringLiteral("CALL"));
    EXPECT_EQ(spalteDerListe(QStringLiteral("FREQ")), (QStringList { "14,074", "7,025", "10,136" }))
        << "cut, not rounded: 7.0255 reads 7,025";
    QString titel;
    for (const QString& t : form->browlogbuch->FDHeader.split(u';'))
        if (t.trimmed() == QLatin1String("FREQ"))
            titel = t;
    EXPECT_GE(titel.size(), QStringLiteral("10368,100").size()) << "a caption as wide as the frequencies";
    const auto tabellen = tabellenZeilen();
    EXPECT_EQ(tabellen.front().value(QStringLiteral("FREQ")), QStringLiteral("10,13640"))
        << "the column keeps every digit the file gave, with the decimal comma";

    sortiereNach(QStringLiteral("FREQ"));
    EXPECT_EQ(spalteDerListe(QStringLiteral("FREQ")), (QStringList { "10,136", "14,074", "7,025" }));
    for (const char* eingabe : { "10,136", "10.136", "10,1364" }) {
        SCOPED_TRACE(eingabe);
        suche(QString::fromLatin1(eingabe));
        EXPECT_EQ(spalteDerListe(QStringLiteral("CALL")), (QStringList { "OE1AB" }));
    }
    suche(QStringLiteral("7,02"));
    EXPECT_EQ(spalteDerListe(QStringLiteral("CALL")), (QStringList { "K1AA" }));

    // A frequency the Cabrillo log gives in kHz.
    ASSERT_TRUE(importiere(QStringLiteral("contest.log"),
        "START-OF-LOG: 3.0\r\nQSO: 14000 CW 2024-03-02 1502 DL1ABC 599 001 OE1AB 599 017\r\n"
        "QSO:  3524 CW 2024-03-02 1503 DL1ABC 599 002 G4AB 599 018\r\nEND-OF-LOG:\r\n",
        QStringLiteral("CABRILLO")))
        << fehler();
    panel();
    sortiereNach(QStringLiteral("CALL"));
    EXPECT_EQ(spalteDerListe(QStringLiteral("FREQ")), (QStringList { "3,524", "14,000" }));
    sortiereNach(QStringLiteral("FREQ"));
    ASSERT_EQ(form->browlogbuch->GetCurrentKeyNr(), 6) << "the fifth column: no date key here";
    EXPECT_FALSE(form->browlogbuch->cSuchfeldJahrVisible) << "no year list over frequencies";
    suche(QStringLiteral("14,000"));
    EXPECT_EQ(spalteDerListe(QStringLiteral("CALL")), (QStringList { "OE1AB" }));
}

// A field-block log keeps the number form its "Freq1." column is shown in, six places and the
// configured decimals, under a caption that no longer cuts it.
TEST_F(QsoListeAlleSpalten, FieldBlockLogKeepsItsFrequencyFormUnderAWideCaption)
{
    legeLogAn({});
    {
        TdbQSO q(label, eLbLog, eDBFlushNein, QString(), eTreiberSQLite, true);
        q.Clear();
        q.LbSet(GlobCNr::Call, QStringLiteral("OE1AB"));
        q.LbSet(GlobCNr::Datum, QStringLiteral("02.03.2024"));
        q.LbSet(GlobCNr::Freq1, QStringLiteral("10.13640"));
        ASSERT_TRUE(q.Add(eDBAddStd, false));
    }
    panel();
    const int nachkomma = ToSetups.getWeitere()->AnzNachkomma();
    EXPECT_EQ(spalteDerListe(QStringLiteral("Freq1")),
        (QStringList { ToStrings.Str(10.1364, 6, nachkomma, u',') }));
    QString titel;
    for (const QString& t : form->browlogbuch->FDHeader.split(u';'))
        if (t.trimmed() == QLatin1String("Freq1."))
            titel = t;
    EXPECT_GE(titel.size(), 7 + nachkomma);
}

// A log the older version read: its columns without a field number are filled at the next open,
// all rows, and only once.
TEST_F(QsoListeAlleSpalten, OldLogbookGetsItsColumnsFilledAtTheNextOpenOnce)
{
    legeLogAn({});
    ASSERT_TRUE(importiere(QStringLiteral("online.adi"), kAdif, QStringLiteral("ADIF"))) << fehler();
    machAlt(kOhneNummer);
    ASSERT_EQ(tabellenZeilen().front().value(QStringLiteral("STATION_CAL")), QStringLiteral("<NULL>"));
    ASSERT_EQ(notiz(), 0);

    panel();
    const auto tabellen = tabellenZeilen();
    EXPECT_EQ(notiz(), 1);
    ASSERT_EQ(tabellen.size(), 3u);
    EXPECT_EQ(tabellen[0].value(QStringLiteral("STATION_CAL")), QStringLiteral("DL1ABC"));
    EXPECT_EQ(tabellen[0].value(QStringLiteral("SUBMODE")), QStringLiteral("FT4"));
    EXPECT_EQ(tabellen[2].value(QStringLiteral("OPERATOR")), QStringLiteral("DL1CD"));
    EXPECT_EQ(tabellen[2].value(QStringLiteral("EMAIL")), QStringLiteral("k@x.us"));
    EXPECT_EQ(tabellen[1].value(QStringLiteral("EMAIL")), QString());
    EXPECT_EQ(tabellen[0].value(QStringLiteral("FREQ")), QStringLiteral("10,13640"));
    sortiereNach(QStringLiteral("OPERATOR"));
    EXPECT_EQ(spalteDerListe(QStringLiteral("OPERATOR")), (QStringList { "DL1CD", "DL2GH", "DL3EF" }));
    EXPECT_EQ(spalteDerListe(QStringLiteral("QRZCOM_QSO_")), (QStringList { "", "", "Y" }));
    EXPECT_EQ(spalteDerListe(QStringLiteral("STATION_CAL")), (QStringList { "DL1ABC", "DL1ABC", "DL1ABC" }));

    // Noted: a later open leaves the table as it is.
    sql(QStringLiteral(
        "UPDATE \"%1\" SET \"OPERATOR\"='von Hand' WHERE rowid=(SELECT min(rowid) FROM \"%1\");")
            .arg(tabelle()));
    panel();
    TdbQSO q(label, eLbLog, eDBFlushNein, QString(), eTreiberSQLite, true);
    ASSERT_TRUE(q.getDB());
    EXPECT_EQ(tabellenZeilen().front().value(QStringLiteral("OPERATOR")), QStringLiteral("von Hand"));
}

// The fill is one transaction: a write that fails on the second row leaves the first as it was, says
// so, and the next open fills the whole table.
TEST_F(QsoListeAlleSpalten, OldLogbookFillIsWholeOrNothing)
{
    legeLogAn({});
    ASSERT_TRUE(importiere(QStringLiteral("online.adi"), kAdif, QStringLiteral("ADIF"))) << fehler();
    machAlt(kOhneNummer);
    sql(QStringLiteral("CREATE TRIGGER stopp BEFORE UPDATE ON \"%1\" WHEN old.rowid = "
                       "(SELECT min(rowid) FROM \"%1\") + 1 BEGIN SELECT RAISE(ABORT, 'Platte voll'); END;")
            .arg(tabelle()));
    dienst.shown.clear();
    {
        TdbQSO q(label, eLbLog, eDBFlushNein, QString(), eTreiberSQLite, true);
        ASSERT_TRUE(q.getDB()) << "the log opens all the same";
        EXPECT_TRUE(q.Erste(eKAll, eDBLimitAll, QString()));
        EXPECT_EQ(q.LbGet(GlobCNr::Call), QStringLiteral("OE1AB"));
    }
    EXPECT_TRUE(QString::fromStdString(fehler()).contains(QStringLiteral("Platte voll"))) << fehler();
    EXPECT_EQ(notiz(), 0);
    EXPECT_EQ(tabellenZeilen().front().value(QStringLiteral("STATION_CAL")), QStringLiteral("<NULL>"))
        << "the first row, written before the failure, is rolled back";
    EXPECT_EQ(tabellenZeilen().front().value(QStringLiteral("FREQ")), QStringLiteral("10.13640"));

    sql(QStringLiteral("DROP TRIGGER stopp;"));
    panel();
    EXPECT_EQ(notiz(), 1);
    for (const auto& z : tabellenZeilen())
        EXPECT_EQ(z.value(QStringLiteral("STATION_CAL")), QStringLiteral("DL1ABC"));
}

} // namespace alle_spalten
} // namespace
