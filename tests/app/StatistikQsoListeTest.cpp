// The QSO list under the statistics panel for logbooks from every reader: each file read
// through the program's import path into the map's logbook, the list bound by the form, and
// every calculated column (date, time, call, frequencies, number) showing its value.
#include "app/LogImportHilfe.h"
#include "app/container/StatistikHilfe.h"

#include "base/BaseHooks.h"
#include "browse/TBrowDBModel.h"
#include "browse/TpzBrow.h"
#include "browse/TpzBrowDBGridCtrl.h"
#include "import/TLogEinlesenFkt.h"
#include "logbook/GlobCNr.h"
#include "logbook/TLLogbuch.h"
#include "logbook/TdbQSO.h"
#include "ui/MeldungWinRecs.h"

#include <QtEndian>

namespace {

using namespace stattest;

// A dBASE III file as a logging program writes it: the 32-byte header (version 3, the day of the
// last change, the record count, the header and record lengths), one 32-byte descriptor per
// field (name, type, width, decimals), the header's end mark 0x0D, the records each behind its
// deletion byte, and the end-of-file mark 0x1A.
struct DbfFeld
{
    const char* name;
    char typ;
    int breite;
    int nachkomma = 0;
};

QByteArray dbfDatei(const std::vector<DbfFeld>& felder, const std::vector<QByteArray>& saetze)
{
    int laenge = 1;
    for (const DbfFeld& f : felder)
        laenge += f.breite;
    QByteArray d(32, '\0');
    d[0] = 0x03;
    d[1] = char(124); // 2024-03-02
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

class QsoListe : public StatistikTest
{
protected:
    BaseHooks::ScopedSeam<&TLogEinlesenFkt::assistent> assistent { nullptr };

    // Reads the file into the current label project as "anderes Log öffnen" does.
    bool importiere(const QString& name, const QByteArray& inhalt, const QString& programm)
    {
        return importiereLogDatei(label, logbuch + name, inhalt, programm);
    }

    // The list's header titles (trimmed) and the texts of its first row, by title.
    QMap<QString, QString> ersteZeile()
    {
        QMap<QString, QString> r;
        TBrowDBModel* m = form->browlogbuch->BrowDBGridCtrl->Model();
        EXPECT_GT(m->rowCount(), 0);
        if (m->rowCount() == 0)
            return r;
        for (int c = 0; c < m->columnCount(); ++c)
            r.insert(m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().trimmed(),
                m->data(m->index(0, c), Qt::DisplayRole).toString());
        return r;
    }
};

QString zeigen(const QMap<QString, QString>& z)
{
    QString s;
    for (auto it = z.begin(); it != z.end(); ++it)
        s += it.key() + QStringLiteral("=\"") + it.value() + QStringLiteral("\" ");
    return s;
}

TEST_F(QsoListe, CalculatedColumnsShowTheirValuesForEveryReader)
{
    struct Fall
    {
        const char* name;
        const char* datei;
        const char* programm; // empty: found by its content
        QByteArray inhalt;
        // title -> expected text of the first row; every listed title must be a column. A title
        // is fitted to its column's default width: TIME_ON's caption reads "TIME_".
        std::vector<std::pair<const char*, const char*>> spalten;
    };
    const Fall faelle[] = {
        { "ADIF", "log.adi", "ADIF",
            "test <EOH>\n<CALL:5>OE1AB <QSO_DATE:8>20240302 <TIME_ON:4>1502 <TIME_OFF:4>1510 "
            "<FREQ:6>14.025 <MODE:2>CW <EOR>\n",
            { { "CALL", "OE1AB" }, { "QSO_DATE", "02.03.2024" }, { "TIME_", "15:02" },
                { "TIME_OFF", "15:10" } } },
        { "Cabrillo", "contest.log", "CABRILLO",
            "START-OF-LOG: 3.0\r\nCALLSIGN: DL1ABC\r\n"
            "QSO: 14025 CW 2024-03-02 1502 DL1ABC 599 001 OE1AB 599 017\r\nEND-OF-LOG:\r\n",
            { { "CALL", "OE1AB" }, { "QSO_DATE", "02.03.2024" }, { "TIME_", "15:02" } } },
        { "STF", "contest.stf", "STF",
            "QSOORDER DATE TIME BAND MODE CALL SRST SENT RRST RCVD\r\nQSOLIST\r\n"
            "20240302 1502 20M CW OE1AB 599 5 579 12\r\nENDQSOLIST\r\n",
            { { "CALL", "OE1AB" }, { "QSO_DATE", "02.03.2024" }, { "TIME_", "15:02" } } },
        { "EDI", "contest.edi", "EDI",
            "[REG1TEST;1]\r\nTName=Test\r\nPCall=DL1ABC\r\nPWWLo=JO31AA\r\nPBand=144 MHz\r\n"
            "[QSORecords;1]\r\n240302;1502;OE1AB;1;59;001;59;017;;JN78AA;1;;N;N;\r\n[END; DL1ABC]\r\n",
            { { "CALL", "OE1AB" }, { "QSO_DATE", "02.03.2024" }, { "TIME_", "15:02" } } },
    };
    legeLogAn({});
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ASSERT_TRUE(importiere(QString::fromLatin1(f.datei), f.inhalt, QString::fromLatin1(f.programm)));
        panel();
        const QMap<QString, QString> z = ersteZeile();
        for (const auto& [titel, wert] : f.spalten) {
            SCOPED_TRACE(titel);
            ASSERT_TRUE(z.contains(QString::fromLatin1(titel))) << zeigen(z).toStdString();
            EXPECT_EQ(z.value(QString::fromLatin1(titel)), QString::fromLatin1(wert))
                << zeigen(z).toStdString();
        }
    }
}

// A dBASE log keeps its values in the columns of its own layout, which the list reads. A character
// column named TIME_ON shows its time as written; one the automatic mapping knows by another name
// (UTC) gets the time format and reads as hh:mm. The frequency reads to the kHz with the comma.
TEST_F(QsoListe, CalculatedColumnsOfADBaseLog)
{
    struct Fall
    {
        const char* name;
        const char* zeit; // the time column's name in the file
        const char* zeigt; // the first row's time as the list shows it
    };
    const Fall faelle[] = { { "TIME_ON", "TIME_ON", "1502" }, { "UTC", "UTC", "15:02" } };
    legeLogAn({});
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ASSERT_TRUE(importiere(QStringLiteral("log.dbf"),
            dbfDatei({ { "CALL", 'C', 10 }, { "QSO_DATE", 'D', 8 }, { f.zeit, 'C', 4 }, { "FREQ", 'N', 8, 3 },
                         { "MODE", 'C', 5 } },
                { "OE1AB     202403021502  14.025CW   ", "DL1ABC    202403031815   7.030SSB  " }),
            QString()));
        panel();
        const QMap<QString, QString> z = ersteZeile();
        const std::pair<const char*, const char*> spalten[] = { { "CALL", "OE1AB" },
            { "QSO_DATE", "02.03.2024" }, { "TIME_", f.zeigt }, { "FREQ", "14,025" }, { "MODE", "CW" } };
        for (const auto& [titel, wert] : spalten) {
            SCOPED_TRACE(titel);
            ASSERT_TRUE(z.contains(QString::fromLatin1(titel))) << zeigen(z).toStdString();
            EXPECT_EQ(z.value(QString::fromLatin1(titel)).trimmed(), QString::fromLatin1(wert))
                << zeigen(z).toStdString();
        }
        EXPECT_EQ(form->browlogbuch->BrowDBGridCtrl->Model()->rowCount(), 2);
    }
}

} // namespace
