// The contest-log line parsers: Cabrillo, STF and EDI lines split into QSO values, with the
// QSO-part state carried by the caller.
#include "import/KontestZeilen.h"

#include "radio/ToBaender.h"
#include "radio/ToModi.h"

#include <gtest/gtest.h>

namespace {

// Joins the fourteen values in a fixed order with "|", so one string comparison covers the whole
// record and an empty value still holds its place. A record with nothing in it gives thirteen
// bars. The expected strings in the tables below depend on this order.
QString werte(const TImportQSOWerte& w)
{
    return QStringList { w.call, w.datum, w.utc, w.band, w.freq, w.mode, w.rsts1, w.rsts2, w.rsts3, w.rsts4,
        w.rstr1, w.rstr2, w.rstr3, w.rstr4 }
        .join(u'|');
}

QString band20()
{
    // Takes the band's name from the table the program itself uses, so the expected strings follow
    // that table and not a spelling fixed here.
    return ToBaender.Code2BandName(u'e', true);
}
QString freq20()
{
    // The frequency is derived from the band name, not from the number in a log line; that is why
    // "14000" and "20m" in the Cabrillo rows expect the same text.
    return ToBaender.BandName2FreqS(band20());
}

TEST(KontestZeilen, CabrilloLinesSplitIntoTheirValues)
{
    // Without this check an empty table entry would make the expected band empty, and a parser
    // that left the band unset would pass.
    ASSERT_FALSE(band20().isEmpty());
    // The rows expect "CW" to come back as "CW", which holds only if the mode tables map it to a
    // code and back unchanged.
    ASSERT_EQ(ToModi.GetModeCode2Cab(ToModi.GetModeCode(QStringLiteral("CW"))), QStringLiteral("CW"));
    // Fills two places of the joined string, band and frequency.
    const QString b = band20() + u'|' + freq20();
    struct Fall
    {
        const char* zeile;
        // The station's own call, DL1ABC, is in no expected string; the call is the one after the
        // sent exchange. An exchange is split at "/": "14/B/X" gives 14, B and X in rsts2 to
        // rsts4, and "15/a" gives 15 and A. A lone "-" reads as empty, the unknown mode XX is kept
        // as it stands, and the trailing "1" of the third row is dropped.
        QString erwartet;
    } faelle[] = {
        { "QSO: 14000 CW 2021-05-01 0930 DL1ABC 599 001 ON4XYZ 599 017",
            "ON4XYZ|01.05.2021|09:30|" + b + "|CW|599|001|||599|017||" },
        // Ending with the received report: the last value is read, not lost.
        { "QSO: 14000 CW 2021-05-01 0930 DL1ABC 599 001 ON4XYZ 599",
            "ON4XYZ|01.05.2021|09:30|" + b + "|CW|599|001|||599|||" },
        { "qso:  20m   cw 2021-05-01 0930 dl1abc 599 14/B/X on4xyz 599 15/a 1",
            "ON4XYZ|01.05.2021|09:30|" + b + "|CW|599|14|B|X|599|15|A|" },
        { "QSO: 14000 - 2021-05-01 0930 DL1ABC - 001 ON4XYZ 599 -",
            "ON4XYZ|01.05.2021|09:30|" + b + "|||001|||599|||" },
        { "QSO: 14000 XX 2021-05-01 0930 DL1ABC 59 1 ON4XYZ 59 2",
            "ON4XYZ|01.05.2021|09:30|" + b + "|XX|59|1|||59|2||" },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zeile);
        TImportQSOWerte w;
        // Starts as false, so the true expected after the call must come from the parser: a
        // Cabrillo line needs no section opened before it.
        bool qsoda = false;
        EXPECT_TRUE(KontestZeilen::Cabrillo(QString::fromLatin1(f.zeile), w, qsoda));
        EXPECT_TRUE(qsoda);
        EXPECT_EQ(werte(w), f.erwartet);
    }
}

TEST(KontestZeilen, CabrilloHeaderLinesAndAnUnknownBandAreNoQso)
{
    // One record goes through all three calls, so values left over from an earlier line would
    // show.
    TImportQSOWerte w;
    w.call = QStringLiteral("ALT");
    bool qsoda = true;
    // The blank before "QSO:" is enough to make this no QSO line. The call must then also reset
    // the state, which was true, and clear the old call.
    EXPECT_FALSE(
        KontestZeilen::Cabrillo(QStringLiteral(" QSO: 14000 CW 2021-05-01 0930 A 599 1 B 599 2"), w, qsoda));
    EXPECT_FALSE(qsoda);
    EXPECT_EQ(w.call, QString());
    EXPECT_FALSE(KontestZeilen::Cabrillo(QStringLiteral("CALLSIGN: DL1ABC"), w, qsoda));

    ASSERT_TRUE(
        KontestZeilen::Cabrillo(QStringLiteral("QSO: 99999 CW 2021-05-01 0930 A 599 1 B 599 2"), w, qsoda));
    // A frequency outside the known bands does not reject the line: the band becomes the name for
    // "no band" and the other values are still read.
    EXPECT_EQ(w.band, ToBaender.Code2BandName(TToBaender::KeinBand, true));
    EXPECT_EQ(w.call, QStringLiteral("B"));
}

TEST(KontestZeilen, StfReadsColumnsByTheHeaderOrder)
{
    // Header, state and record live across the rows, so the order of the rows matters: QSOORDER
    // sets the columns, QSOLIST opens the list, ENDQSOLIST closes it, and a well-formed line after
    // that is refused. The second QSO line ends after its call, and the reports of the line before
    // must not remain in the record.
    TStfKopf header;
    bool qsoda = false;
    TImportQSOWerte w;
    struct Schritt
    {
        const char* zeile;
        bool qso;
        // The QSO-part state expected after the line. QSOLIST shows why it is checked apart from
        // the result: it returns false and yet turns the state on.
        bool danach;
        QString erwartet;
    } schritte[] = {
        { "QSOORDER date time band mode call srst sent rrst rcvd", false, false, "" },
        { "QSOLIST", false, true, "" },
        { "20210501 0930 20M CW ON4XYZ 599 5/7 579 12", true, true,
            "ON4XYZ|01.05.2021|09:30|" + band20() + u'|' + freq20() + "|CW|599|5|7||579|12||" },
        { "20210501   0931 20m ssb dk2ab", true, true,
            "DK2AB|01.05.2021|09:31|" + band20() + u'|' + freq20() + "|SSB||||||||" },
        { "ENDQSOLIST", false, false, "" },
        { "20210501 0930 20M CW ON4XYZ", false, false, "" },
    };
    for (const Schritt& s : schritte) {
        SCOPED_TRACE(s.zeile);
        EXPECT_EQ(KontestZeilen::Stf(QString::fromLatin1(s.zeile), header, w, qsoda), s.qso);
        EXPECT_EQ(qsoda, s.danach);
        if (s.qso) {
            EXPECT_EQ(werte(w), s.erwartet);
        }
    }
    // The columns were given in lower case and are kept in upper case, and closing the list does
    // not discard them.
    EXPECT_EQ(header.text(), QStringLiteral("DATE TIME BAND MODE CALL SRST SENT RRST RCVD"));
}

TEST(KontestZeilen, StfSecondExchangeColumnsAndMissingColumns)
{
    // Here the header comes through the constructor and the state is preset to true, so neither
    // QSOORDER nor QSOLIST is needed first.
    TStfKopf header(QStringLiteral("CALL DATE TIME BAND MODE SENT SENT2 RCVD RCVD2"));
    bool qsoda = true;
    TImportQSOWerte w;
    ASSERT_TRUE(
        KontestZeilen::Stf(QStringLiteral("ON4XYZ 20210501 0930 40M CW 5/7 X 12 B/C"), header, w, qsoda));
    EXPECT_EQ(w.rsts2, QStringLiteral("5"));
    EXPECT_EQ(w.rsts3, QStringLiteral("7")); // SENT2 is not read once SENT was split
    EXPECT_EQ(w.rsts4, QString());
    // RCVD holds no "/", so RCVD2 is read as well and its "B/C" fills the two remaining parts. On
    // the sent side "5/7" was already split, and the X in SENT2 is passed over.
    EXPECT_EQ(w.rstr2, QStringLiteral("12"));
    EXPECT_EQ(w.rstr3, QStringLiteral("B"));
    EXPECT_EQ(w.rstr4, QStringLiteral("C"));
    EXPECT_EQ(w.rsts1, QString()); // the header has no SRST
    // A blank line inside the list is still a QSO line, with empty values.
    ASSERT_TRUE(KontestZeilen::Stf(QString(), header, w, qsoda));
    // The call of the line before, ON4XYZ, must be gone.
    EXPECT_EQ(w.call, QString());
}

// The header is split once when it is read; a QSO line takes its values by position. A name that
// occurs twice counts at its first place, a column the line does not reach is empty, and a wide
// header of unknown columns (the flood of a damaged file) moves nothing.
TEST(KontestZeilen, StfColumnsByPositionInWideAndRepeatedHeaders)
{
    // Ten thousand columns named "A", with a leading blank so that it can be appended straight to
    // a word. In the second row CALL is therefore the 10002nd word of the header, and DL1ABC the
    // 10002nd of the line.
    const QString breit = QStringLiteral(" A").repeated(10000);
    struct Fall
    {
        const char* name;
        QString kopf;
        QString zeile;
        QString erwartet; // call|mode|rsts1|rstr1
    };
    const Fall faelle[] = {
        { "known columns first", "CALL DATE TIME MODE" + breit, "ON4XYZ 20210501 0930 CW" + breit,
            "ON4XYZ|CW||" },
        { "known columns after the wide part", QStringLiteral("X") + breit + " CALL SRST",
            QStringLiteral("1") + breit + " DL1ABC 599", "DL1ABC||599|" },
        { "a name twice: its first place", "CALL CALL RRST RRST", "DL1ABC K1AA 579 559", "DL1ABC|||579" },
        { "a line shorter than the header", "CALL" + breit + " RRST", "DL1ABC", "DL1ABC|||" },
        { "no known column", QStringLiteral("X") + breit, "DL1ABC", "|||" },
        { "a run of blanks is one separator", "CALL   MODE", "G4AB     SSB", "G4AB|SSB||" },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TStfKopf kopf;
        bool qsoda = false;
        TImportQSOWerte w;
        EXPECT_FALSE(KontestZeilen::Stf("QSOORDER " + f.kopf, kopf, w, qsoda));
        // Only the blanks at the ends are trimmed; the run inside "CALL   MODE" stays in the text
        // although it counts as one separator when the columns are found.
        EXPECT_EQ(kopf.text(), f.kopf.trimmed());
        EXPECT_FALSE(KontestZeilen::Stf(QStringLiteral("QSOLIST"), kopf, w, qsoda));
        // The position is negative for a column the header does not name, so date and time are
        // checked just for the row that has them.
        const bool mitDatum = kopf.position(TStfKopf::eDate) >= 0;
        // The same header serves every line.
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(KontestZeilen::Stf(f.zeile, kopf, w, qsoda));
            EXPECT_EQ(QStringList({ w.call, w.mode, w.rsts1, w.rstr1 }).join(u'|'), f.erwartet);
            if (mitDatum) {
                EXPECT_EQ(w.datum, QStringLiteral("01.05.2021"));
                EXPECT_EQ(w.utc, QStringLiteral("09:30"));
            }
        }
    }
}

TEST(KontestZeilen, EdiRecordsAfterTheSectionMarker)
{
    bool qsoda = false;
    TImportQSOWerte w;
    EXPECT_FALSE(KontestZeilen::Edi(QStringLiteral("210501;0930;ON4XYZ;1;59;001;59;017;;JO31AB"), w, qsoda));
    // The marker is recognised here without a closing bracket. It returns false, being no QSO
    // itself, but opens the section for the records that follow.
    EXPECT_FALSE(KontestZeilen::Edi(QStringLiteral("[QSORecords;12"), w, qsoda));
    EXPECT_TRUE(qsoda);
    struct Fall
    {
        const char* zeile;
        // Band and frequency stay empty, as the record carries neither. Mode codes 1 and 3 both
        // read as SSB, 9 as ATV, and 0 or an empty field as no mode. Unlike in the other formats
        // "A/B" is not split: it goes whole into rstr3, with the locator in rstr4.
        QString erwartet;
    } faelle[] = {
        { "210501;0930;on4xyz;1;59;001;59;017;;JO31AB;1;;N;N;",
            "ON4XYZ|01.05.2021|09:30|||SSB|59|001|||59|017||JO31AB" },
        { "210501;0930;ON4XYZ;3;59;001;59;017;A/B;JO31AB",
            "ON4XYZ|01.05.2021|09:30|||SSB|59|001|||59|017|A/B|JO31AB" },
        { "210501;0930;ON4XYZ;0;-;001;59;017;;JO31AB", "ON4XYZ|01.05.2021|09:30|||||001|||59|017||JO31AB" },
        { "210501;0930;ON4XYZ;;59", "ON4XYZ|01.05.2021|09:30||||59|||||||" },
        { "210501;0930;ON4XYZ;9;59;001;59;017;;JO31AB",
            "ON4XYZ|01.05.2021|09:30|||ATV|59|001|||59|017||JO31AB" },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zeile);
        EXPECT_TRUE(KontestZeilen::Edi(QString::fromLatin1(f.zeile), w, qsoda));
        EXPECT_EQ(werte(w), f.erwartet);
    }
}

// Damaged lines of every format, through the one entry the reader uses: each yields exactly the
// values it still holds, a line outside the QSO part yields nothing, and the QSO-part state moves
// only as the markers say.
TEST(KontestZeilen, DamagedLinesKeepWhatTheyHold)
{
    using KontestZeilen::Format;
    // What an empty or impossible date and time read as; a band that is none.
    const QString leer = QStringLiteral("  .  .    |  :  ");
    const QString kein = ToBaender.Code2BandName(TToBaender::KeinBand, true);
    // The name for "no band" must differ from an empty string, or the rows could not tell an
    // unknown band from the band an EDI record leaves unset.
    ASSERT_FALSE(kein.isEmpty());
    const QString b20 = band20() + u'|' + freq20();
    const QString stfKopf = QStringLiteral("DATE TIME BAND MODE CALL SRST SENT RRST RCVD");
    struct Fall
    {
        const char* name;
        Format format;
        QString kopf; // STF only
        bool qsodaVorher;
        QString zeile;
        bool qso;
        bool qsodaNachher;
        QString erwartet;
    };
    // A damaged line inside the QSO part still counts as a QSO, even with nothing readable in it.
    // The separator row shows how far the split goes: "//" gives three empty parts, while "///" is
    // cut at its first two slashes and leaves "/" as the third. A short EDI date or time such as
    // "21050" or "930" is not padded but reads as empty.
    const Fall faelle[] = {
        { "Cabrillo: the marker alone", Format::Cabrillo, {}, false, "QSO:", true, true,
            "|" + leer + "|" + kein + "||||||||||" },
        { "Cabrillo: cut after the date", Format::Cabrillo, {}, false, "QSO: 14000 CW 2021-05-01", true, true,
            "|01.05.2021|  :  |" + b20 + "|CW||||||||" },
        { "Cabrillo: impossible date and time", Format::Cabrillo, {}, false,
            "QSO: 14000 CW 2021-13-45 2599 DL1ABC 599 001 ON4XYZ 599 017", true, true,
            "ON4XYZ|" + leer + "|" + b20 + "|CW|599|001|||599|017||" },
        { "Cabrillo: exchanges of separators only", Format::Cabrillo, {}, false,
            "QSO: 14000 CW 2021-05-01 0930 DL1ABC 599 // ON4XYZ 599 ///", true, true,
            "ON4XYZ|01.05.2021|09:30|" + b20 + "|CW|599||||599|||/" },
        { "Cabrillo: the marker not at the start", Format::Cabrillo, {}, true,
            "X QSO: 14000 CW 2021-05-01 0930 DL1ABC 599 001 ON4XYZ 599 017", false, false, "" },
        { "STF: cut after the time", Format::Stf, stfKopf, true, "20210501 0930", true, true,
            "|01.05.2021|09:30|" + kein + "||||||||||" },
        { "STF: impossible date, time and band", Format::Stf, stfKopf, true, "2021AB01 09X0 99M CW ON4XYZ",
            true, true, "ON4XYZ|" + leer + "|" + kein + "||CW||||||||" },
        { "STF: a QSO line before QSOLIST", Format::Stf, stfKopf, false, "20210501 0930 20M CW ON4XYZ", false,
            false, "" },
        { "STF: a header without columns", Format::Stf, {}, true, "20210501 0930 20M CW ON4XYZ", true, true,
            "|" + leer + "|" + kein + "||||||||||" },
        { "STF: ENDQSOLIST closes", Format::Stf, stfKopf, true, "ENDQSOLIST", false, false, "" },
        { "EDI: cut after the call", Format::Edi, {}, true, "210501;0930;ON4XYZ", true, true,
            "ON4XYZ|01.05.2021|09:30|||||||||||" },
        { "EDI: short date, two-digit mode code", Format::Edi, {}, true, "21050;930;ON4XYZ;12;59", true, true,
            "ON4XYZ|" + leer + "||||59|||||||" },
        { "EDI: separators only", Format::Edi, {}, true, ";;;;;;;;;", true, true,
            "|" + leer + "|||||||||||" },
        { "EDI: a record before the section", Format::Edi, {}, false,
            "210501;0930;ON4XYZ;1;59;001;59;017;;JO31AB", false, false, "" },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TStfKopf kopf(f.kopf);
        TImportQSOWerte w;
        w.call = QStringLiteral("ALT"); // nothing of an earlier line survives
        bool qsoda = f.qsodaVorher;
        EXPECT_EQ(KontestZeilen::Zeile(f.format, f.zeile, kopf, w, qsoda), f.qso);
        EXPECT_EQ(qsoda, f.qsodaNachher);
        // A line that is no QSO must leave all fourteen values empty, so "ALT" has to be cleared
        // there too and not just overwritten by a good line.
        EXPECT_EQ(
            werte(w).toStdString(), (f.qso ? f.erwartet : QStringLiteral("|||||||||||||")).toStdString());
    }
}

} // namespace
