/*
 * Turns the fields of a logbook record into text and back, for each way a logbook can lay out its
 * records. A read enters through LbGetPrim, which maps the field number to a column, fetches it
 * with GetQSOStrPrim and fills an empty value from other columns where it can. GetQSOStrPrim picks
 * the bytes by the layout's storage kind and passes most of them through CodecFormat, which
 * converts dates and times and applies the mask. SetQSOStrPrim goes the other way and puts the
 * changed record back into the TdbQSO. Two thread-local caches, for the last line split and the
 * last layout seen, save repeated work while a row's fields are read one by one.
 */
#include "logbook/QsoFeldCodec.h"

#include "base/ToDates.h"
#include "base/ToStrings.h"
#include "logbook/GetrennteWerte.h"
#include "logbook/GlobCNr.h"
#include "logbook/LogbuchSpalten.h"
#include "logbook/QsoTabellenLayout.h"
#include "logbook/TEtikettSatz.h"
#include "logbook/TLbFeldKette.h"
#include "logbook/TToProjecte.h"
#include "logbook/TdbProject.h"
#include "logbook/TdbQSO.h"
#include "platform/Cp1252.h"
#include "radio/TToPrefix.h"
#include "radio/ToBaender.h"
#include "radio/ToLocator.h"
#include "radio/ToModi.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

// The form dates take on reading when no mask is given, and the form the writers expect in the
// text they are handed.
const QString kDatum = QStringLiteral("dd.mm.yyyy");

bool egbRolle(enumLbWas e)
{
    return QsoTabellenLayout::istEGB(e);
}

// Bytes of the area as text (the foreign kinds): Windows-1252, as every stored text.
QString ansiText(const uint8_t* b, int n)
{
    return Cp1252::toUnicode(reinterpret_cast<const char*>(b), n);
}

int breite(const TLLogbuch& LL, int spalte)
{
    // A column outside the 52 of the field block counts as zero wide, so the DBF branches, which
    // test for a width above 0, leave it alone.
    return spalte >= 1 && spalte <= 52 ? LL.DBBlockFeld(spalte).zahl(DBFeld::F("anz")) : 0;
}

// 1-based start of column spalte in a fixed-width layout.
int startSpalte(const TLLogbuch& LL, int spalte, int erste)
{
    // With widths 8, 6 and 4 and erste 2, column 3 starts at 2 + 8 + 6 = 16.
    int p = erste;
    for (int k = 1; k < spalte && k <= 52; ++k)
        p += breite(LL, k);
    return p;
}

// Column index of a line split at the separator; empty past the end.
QString getrennt(const QString& zeile, QChar trenner, int index)
{
    if (index < 1)
        return QString();
    const QStringList teile = GetrennteWerte::Teile(zeile, trenner);
    return index <= teile.size() ? teile.at(index - 1) : QString();
}

// Column index of the separated field area of the kinds 7, 14, 15 and 16. A row's columns are
// read one after another, so the last area split is kept and reused while its bytes and the
// separator stay the same: each row is split once, not once per column.
QString getrenntGemerkt(const TLogbuchQn& r, QChar trenner, int index)
{
    // One copy per thread, so no lock is needed. The flag gefuellt keeps the untouched cache from
    // matching a first row that has no bytes and a null separator.
    static thread_local struct
    {
        QByteArray bytes;
        QChar trenner;
        QStringList teile;
        bool gefuellt = false;
    } letzte;
    if (index < 1)
        return QString();
    const int n = r.LBLaengeSicher();
    const char* b = reinterpret_cast<const char*>(r.lbDaten());
    // The sizes are compared before the bytes, so memcmp does not run past the end of the cached
    // array.
    if (!letzte.gefuellt || letzte.trenner != trenner || letzte.bytes.size() != n
        || std::memcmp(letzte.bytes.constData(), b, size_t(n)) != 0) {
        letzte.bytes = QByteArray(b, n);
        letzte.trenner = trenner;
        letzte.teile = GetrennteWerte::Teile(ansiText(r.lbDaten(), n), trenner);
        letzte.gefuellt = true;
    }
    return index <= letzte.teile.size() ? letzte.teile.at(index - 1) : QString();
}

// The length-prefixed line of kinds 2 and 3.
QString laengenZeile(const TLogbuchQn& r)
{
    // The text begins one byte behind its length byte, so at most MaxLB - 1 bytes can belong to
    // it; a larger stored length is cut to that.
    const int n = std::min<int>(r.lb(1), TLogbuchQn::MaxLB - 1);
    return ansiText(r.lbDaten() + 1, n);
}

// Text number index of the kind-6 chain as it lies in the record (start and length); false past
// the chain. A record that notes its used length ends there: the buffer behind it may hold
// another record's bytes.
bool kette6Bytes(const TLogbuchQn& r, int index, const uint8_t*& text, int& laenge)
{
    const int ende = r.LBLaenge() > 0 ? r.LBLaengeSicher() : TLogbuchQn::MaxLB;
    int p = 1;
    for (int k = 1; k <= 50 && p <= ende; ++k) {
        const int n = r.lb(p);
        // The text would fill positions p + 1 to p + n. If that passes the end, the chain counts
        // as finished and nothing is returned, not even the part that lies inside.
        if (p + n > ende)
            return false;
        if (k == index) {
            // p is the 1-based position of the length byte. Used as a 0-based offset, the same
            // number points at the first byte of the text behind it.
            text = r.lbDaten() + p;
            laenge = n;
            return true;
        }
        // Steps over the length byte and its text: with lengths 3 and 2, the length bytes lie at
        // 1, 5 and 8.
        p += n + 1;
    }
    return false;
}

// The same text for display (blanks around it removed).
bool kette6(const TLogbuchQn& r, int index, QString& text)
{
    const uint8_t* a = nullptr;
    int n = 0;
    if (!kette6Bytes(r, index, a, n))
        return false;
    text = ToStrings.dbStr(a, n);
    return true;
}

// Made for one read. isDate and day refer to the caller's output variables and are set where the
// column is taken as a date; a time or plain text leaves both alone.
struct CodecFormat
{
    const TLLogbuch& LL;
    const DateiArt& art;
    QString mask;
    bool& isDate;
    int32_t& day;

    // Turns a column format given as a sample date into a pattern for ToDates. It also changes
    // roh: a blank goes in where a day or month has one digit, so that the parts stand where the
    // pattern expects them.
    QString datumsMuster(const QString& f, QString& roh) const
    {
        auto ist
            = [&](const char* a, const char* b) { return f == QLatin1String(a) || f == QLatin1String(b); };
        auto blankVor = [&](int pos) { roh.insert(pos - 1, u' '); };
        if (ist("1.2.99", "1.2.21") || ist("1/2/99", "1/2/21")) {
            const QChar t = f.contains(u'/') ? u'/' : u'.';
            // Traced with 5.3.21: the separator at index 1 puts a blank in front, the next one is
            // then at index 4 and gets a blank before the 3, giving two digits' room for day and
            // month. The size test comes first because at() must not be called past the end.
            if (roh.size() > 5) {
                if (roh.at(1) == t)
                    roh.prepend(u' ');
                if (roh.size() > 4 && roh.at(4) == t)
                    blankVor(4);
            }
            return t == u'/' ? QStringLiteral("d/m/yy") : QStringLiteral("dd.mm.yy");
        }
        if (ist("01.02.99", "01.02.21"))
            return QStringLiteral("DD.MM.yy");
        // Here the ending of the sample decides the year's length: 19 or 20 stands for four
        // digits, while the samples above ending in 99 or 21 stand for two.
        if (ist("01.02.19", "01.02.20"))
            return QStringLiteral("DD.MM.yyyy");
        if (ist("1/2/1999", "1/2/2021")) {
            if (roh.size() > 7) {
                if (roh.at(1) == u'/')
                    roh.prepend(u' ');
                if (roh.size() > 4 && roh.at(4) == u'/')
                    blankVor(4);
            }
            return QStringLiteral("dd/mm/yyyy");
        }
        if (ist("01/02/99", "01/02/21"))
            return QStringLiteral("DD/MM/yy");
        if (ist("01/02/19", "01/02/20"))
            return QStringLiteral("DD/MM/yyyy");
        if (ist("99/2/1", "21/2/1")) {
            // The month is widened before the day, because the day test relies on the length:
            // 21/3/5 has 6 characters, 7 after the blank for the month, and then gets the one for
            // the day. 21/3/15 reaches 8 with the month alone and is left as it is.
            if (roh.size() > 5 && roh.at(4) == u'/')
                blankVor(4);
            if (roh.size() == 7)
                blankVor(7);
            return QStringLiteral("yy/mm/dd");
        }
        if (ist("1999/2/1", "2021/2/1")) {
            if (roh.size() > 7 && roh.at(6) == u'/')
                blankVor(6);
            if (roh.size() == 9)
                blankVor(9);
            return QStringLiteral("yyyy/mm/dd");
        }
        if (ist("99/02/01", "21/02/01"))
            return QStringLiteral("yy/MM/DD");
        if (ist("99-02-01", "21-02-01"))
            return QStringLiteral("yy-MM-DD");
        if (ist("1999/02/", "2021/02/"))
            return QStringLiteral("yyyy/MM/DD");
        if (ist("1999-02-", "2021-02-"))
            return QStringLiteral("yyyy-MM-DD");
        if (ist("010299", "010221"))
            return QStringLiteral("MMDDyy");
        if (ist("310199", "310121"))
            return QStringLiteral("DDMMyy");
        if (ist("01021999", "01022021"))
            return QStringLiteral("MMDDyyyy");
        if (ist("31011999", "31012021"))
            return QStringLiteral("DDMMyyyy");
        if (ist("19990201", "20210201"))
            return QStringLiteral("yyyyMMDD");
        if (f == QLatin1String("990201"))
            return QStringLiteral("yyMMDD");
        // A format that matches no sample is taken to be a pattern already.
        return f;
    }

    QString operator()(const QString& rohIn, int spalte)
    {
        QString roh = rohIn;
        QString format;
        QChar typ;
        // A field chain has no column block to give type and format, so date and time are set
        // here. Without a mask the text is not converted, apart from a colon put into four digits
        // (1230 becomes 12:30); the date's day number is worked out all the same. With a mask,
        // type and format send the text through the conversions below.
        if (art.feldKette()) {
            if (spalte == GlobCNr::Datum) {
                isDate = true;
                day = ToDates.DateStringToDate(roh, kDatum);
                if (!mask.isEmpty()) {
                    format = kDatum;
                    typ = u'd';
                }
            } else if (spalte == GlobCNr::UTC) {
                if (mask.isEmpty()) {
                    if (roh.size() == 4 && !roh.contains(u':'))
                        roh = roh.left(2) + u':' + roh.right(2);
                } else {
                    format = QStringLiteral("hh:mm:ss");
                    typ = u't';
                }
            }
        } else if (spalte >= 1 && spalte <= 52) {
            const DBFeld& d = LL.DBBlockFeld(spalte);
            typ = d.zeichen(DBFeld::F("typ"));
            format = d.text(DBFeld::F("Format"));
        }
        // The masked raw text is the answer wherever none of the conversions below applies.
        QString result = QsoFeldCodec::MaskQSOStrPrim(roh, mask);
        if (typ == u'D') {
            int32_t t;
            const int anz = breite(LL, spalte);
            // The pattern follows the column's width, not the length of the text. When neither the
            // width nor the length fits, the masked text is returned and day keeps the value it
            // came with.
            if (anz == 6 || roh.size() == 6 || roh.size() == 8) {
                t = ToDates.DateStringToDate(
                    roh, anz == 6 ? QStringLiteral("YYMMDD") : QStringLiteral("YYYYMMDD"));
                result = ToDates.DateToDateString(t, mask.isEmpty() ? kDatum : mask);
                day = t;
            }
            isDate = true;
            return result;
        }
        if (typ == u'd') {
            // The blanks stand in for missing leading zeros, so they go in after trimming.
            QString r = roh.trimmed();
            const QString muster = datumsMuster(format, r);
            const int32_t t = ToDates.DateStringToDate(r, muster);
            isDate = true;
            day = t;
            return ToDates.DateToDateString(t, mask.isEmpty() ? kDatum : mask);
        }
        QString m = mask;
        // A time column read without a mask is shown as hours and minutes, even if it stores
        // seconds.
        if ((typ == u'T' || typ == u't') && m.isEmpty())
            m = QStringLiteral("hh:mm");
        if (m.isEmpty() && format.isEmpty())
            return result;
        // A text with its colon in third place is read as hours and minutes whatever the column's
        // format says, and also when the column has no format and just a mask was given.
        if (roh.size() == 5 && roh.at(2) == u':')
            format = QStringLiteral("hh:mm");
        if (format.isEmpty())
            return result;
        const QString aus = m.isEmpty() ? QStringLiteral("hh:mm") : m;
        if (format.contains(u'h') || format.contains(u'H')) {
            QString r = roh.trimmed();
            // Stored digits are brought to the colon form the format asks for: 930 becomes 0930
            // and then 09:30.
            if (format.contains(u':') && !r.contains(u':')) {
                if (r.size() == 3)
                    r.prepend(u'0');
                if (r.size() >= 4)
                    r = r.left(2) + u':' + r.mid(2);
            }
            // The text may be shorter or longer than the column's format, so its length picks the
            // pattern: 1230 in an hhmmss column is read as hhmm, 123045 in an hhmm column as
            // hhmmss.
            QString muster = format;
            if (r.size() == 4 && format == QLatin1String("hhmmss"))
                muster = QStringLiteral("hhmm");
            else if (r.size() == 5 && format == QLatin1String("hh:mm:ss"))
                muster = QStringLiteral("hh:mm");
            else if (r.size() == 6 && format == QLatin1String("hhmm"))
                muster = QStringLiteral("hhmmss");
            else if (r.size() == 8 && format == QLatin1String("hh:mm"))
                muster = QStringLiteral("hh:mm:ss");
            return ToDates.TimeToTimeString(ToDates.TimeStringToTime(r, muster), aus);
        }
        const QString r = roh.trimmed();
        // The formats from here on are sample times without an h, which the branch above does not
        // catch. A text of four characters, such as 9:05, has a one-digit hour.
        if (format == QLatin1String("1:23"))
            return ToDates.TimeToTimeString(
                ToDates.TimeStringToTime(r, r.size() == 4 ? QStringLiteral("H:mm") : QStringLiteral("HH:mm")),
                aus);
        if (format == QLatin1String("01:23"))
            return ToDates.TimeToTimeString(ToDates.TimeStringToTime(r, QStringLiteral("hh:mm")), aus);
        if (format == QLatin1String("0123"))
            return ToDates.TimeToTimeString(ToDates.TimeStringToTime(r, QStringLiteral("hhmm")), aus);
        // Whatever format is left is used directly as a date pattern, without the samples of
        // datumsMuster, and the column is reported as a date even if its type does not say so.
        const int32_t t = ToDates.DateStringToDate(r, format);
        isDate = true;
        day = t;
        return ToDates.DateToDateString(t, m.isEmpty() ? kDatum : m);
    }
};

// 1..255 or 0.
int zahl255(const QString& s)
{
    bool ok = false;
    const int n = s.trimmed().toInt(&ok);
    return ok && n >= 1 && n <= 255 ? n : 0;
}

// The last column of the field block with that name (exact); 0 when none.
int codecSpalteNamens(const TLLogbuch& LL, const char* name)
{
    int r = 0;
    for (int k = 1; k <= 52; ++k)
        if (LL.DBBlockFeld(k).s() == QLatin1String(name))
            r = k;
    return r;
}

// Converts text on its way into a column, the counterpart of CodecFormat. Dates must come as
// dd.mm.yyyy and times as hh:mm; a column without a format, or outside the field block, takes the
// text unchanged unless its type is D.
QString ParseQSOStrPrim(const TLLogbuch& LL, const QString& text, int spalte)
{
    if (spalte < 1 || spalte > 52)
        return text;
    const DBFeld& d = LL.DBBlockFeld(spalte);
    const QChar typ = d.zeichen(DBFeld::F("typ"));
    const QString format = d.text(DBFeld::F("Format"));
    if (typ == u'D') {
        const int32_t t = ToDates.DateStringToDate(text, kDatum);
        return ToDates.DateToDateString(
            t, breite(LL, spalte) == 6 ? QStringLiteral("YYMMDD") : QStringLiteral("YYYYMMDD"));
    }
    if (format.isEmpty())
        return text;
    if (typ == u'T' || typ == u't') {
        // A time format given as a sample, such as 01:23, holds no h, and the text then goes in as
        // it came.
        if (format.contains(u'h') || format.contains(u'H'))
            return ToDates.TimeToTimeString(ToDates.TimeStringToTime(text, QStringLiteral("hh:mm")), format);
        return text;
    }
    // A format on a column of any other type is treated as a date pattern.
    return ToDates.DateToDateString(ToDates.DateStringToDate(text, kDatum), format);
}

// A2000 columns the writer knows: the field and how the text goes in.
enum A2000Art { aText, aDatum, aZeit, aFreq, aZeichen, aByte };
struct A2000Spalte
{
    int nr;
    const char* feld;
    A2000Art art;
};
// A column number not listed here, such as 9 or 25, leaves the record's contents as they were.
// Each name must exist in TLogBuchA2000::Layout, because SetQSOStrPrim dereferences what the
// lookup returns.
constexpr A2000Spalte a2000Schreib[] = {
    { 1, "amCall", aText },
    { 2, "amDatum", aDatum },
    { 3, "amUTCf", aZeit },
    { 4, "amFreq1_r48", aFreq },
    { 5, "amMode", aText },
    { 6, "amRSTs", aText },
    { 7, "amRSTr", aText },
    { 8, "amName", aText },
    { 10, "amRemarks_alt", aText },
    { 11, "amUTCt", aZeit },
    { 12, "amFreq2_r48", aFreq },
    { 13, "amSat", aText },
    { 14, "amMyPwr_alt", aText },
    { 15, "amLOC", aText },
    { 16, "amMyAnt_alt", aText },
    { 17, "amMyTRX_alt", aText },
    { 18, "amDOK8", aText },
    { 19, "amSpecial_alt", aText },
    { 20, "amEigLoc", aText },
    { 21, "amQTH", aText },
    { 22, "amQSL_r", aZeichen },
    { 23, "amQSL_w", aZeichen },
    { 24, "amDXCC", aText },
    { 26, "amState", aText },
    { 27, "amIOTANr", aText },
    { 28, "_amRSTWKD", aText },
    { 29, "amWAZ", aText },
    { 30, "amITU", aText },
    { 31, "amContinent", aText },
    { 32, "amWAE", aText },
    { 50, "amLocPref", aText },
    { 51, "selektiert", aByte },
    { 52, "amFestDXCC", aZeichen },
    { 53, "amCountyKZ", aText },
};

} // namespace

// Finds how many bytes the kind-6 chain uses by walking the whole area, without looking at the
// length noted in the record.
int QsoFeldCodec::Kette6Laenge(const TLogbuchQn& r)
{
    int laenge = 0;
    int p = 1;
    for (int k = 1; k <= 50 && p <= TLogbuchQn::MaxLB; ++k) {
        const int n = r.lb(p);
        if (p + n > TLogbuchQn::MaxLB)
            break;
        // Just a text with content moves the end, so empty texts at the tail do not count. Lengths
        // 3, 0, 2 and then zeros give 4, still 4, and finally 8; a chain of empty texts gives 0.
        if (n > 0)
            laenge = p + n;
        p += n + 1;
    }
    return laenge;
}

bool QsoFeldCodec::HatFeld(TdbProject& p, int code, bool EGB)
{
    if (code < 1 || code > 255)
        return false;
    if (p.HatLBFeldWert(code, EGB))
        return true;
    // An evaluation's award fields stand in for their defaults when the stage table is asked.
    if (EGB && p.GetTyp() == eProjectAuswertung)
        for (int i = 48; i <= 50; ++i)
            if (p.getLBFeldP(i, EGB)->Wert() == 0 && ToProjecte().DK3LBFelder.feld(i).Wert() == code)
                return true;
    return false;
}

namespace {

// The kinds of mask are tried in a fixed order and the first that fits decides: band, number
// picture, distance, dash, plain width, blanks. The flag a2000 changes three details: whether the
// distance uses the untrimmed value, on which side of a single dash the number stands, and whether
// hhmmss drops colons.
QString codecMaske(const QString& wertIn, const QString& mask, bool a2000)
{
    // A value of one character is not trimmed, so a single blank stays a blank.
    QString wert = wertIn.size() > 1 ? wertIn.trimmed() : wertIn;
    if (mask.isEmpty())
        return wert;
    if (mask == QLatin1String("BAND"))
        return ToBaender.Freq2BandName(ToStrings.Str2Double(wertIn), eBandnameMitFrageZeichen);
    bool nurZahl = true;
    // A mask made up of 9, comma and point is a number picture: 999.9 becomes ###,# for the
    // formatter, with either sign turned into a comma.
    for (QChar c : mask)
        nurZahl = nurZahl && (c == u'9' || c == u',' || c == u'.');
    if (nurZahl) {
        QString bild = mask;
        for (QChar& c : bild)
            c = c == u'9' ? u'#' : u',';
        wert = ToStrings.__Form(pzShortString(bild), ToStrings.Str2Double(wertIn)).str().trimmed();
    }
    // The text behind QRB is one locator and the field's value the other; the result is the
    // distance between them. Unless both have six characters, the result is empty.
    if (const qsizetype q = mask.indexOf(QLatin1String("QRB")); q >= 0) {
        const QString loc = mask.mid(q + 3);
        const QString partner = a2000 ? wertIn : wert;
        double entf = 0, beam = 0;
        if (ToLocator.LocLoc2Entf(loc, partner, entf, beam, QStringLiteral("maskqso"))
            && loc.trimmed().size() == 6 && partner.trimmed().size() == 6)
            return ToStrings.Str(entf, 5, 0, u',');
        return QString();
    }
    const qsizetype strich = mask.indexOf(u'-');
    // A dash in front means from that character on: -4 makes ABC out of DL1ABC.
    if (strich == 0 && !mask.mid(1).contains(u'-')) {
        if (const int n = zahl255(mask.mid(1)))
            return wert.mid(n - 1);
    }
    if (strich >= 0) {
        // With two dashes the number between them picks a single character: -2- gives the L of
        // DL1ABC, and nothing if the value is shorter. With one dash, 3- gives DL1. A mask such as
        // yyyy-mm-dd has no number there, so n is 0 and it falls through to the rules below.
        const QString nach = mask.mid(strich + 1);
        const qsizetype zweiter = nach.indexOf(u'-');
        // The fixed-record reader takes the number behind the dash, the codec the one before.
        const int n = zweiter >= 0 ? zahl255(nach.left(zweiter)) : zahl255(a2000 ? nach : mask.left(strich));
        if (n != 0) {
            if (zweiter >= 0)
                return n <= wert.size() ? QString(wert.at(n - 1)) : QString();
            return wert.left(n);
        }
    }
    // Without a blank the mask counts by its length alone. The colons have to go before the cut:
    // 12:30 under hhmm becomes 1230, where cutting first would leave 12:3.
    if (!mask.contains(u' ')) {
        const int doppelpunkte = mask == QLatin1String("hhmm") ? 1
            : mask == QLatin1String("hhmmss") && !a2000        ? 2
                                                               : 0;
        for (int k = 0; k < doppelpunkte && wert.contains(u':'); ++k)
            wert.remove(wert.indexOf(u':'), 1);
        return wert.left(mask.size());
    }
    // A blank in the mask puts a blank into the result, any other character takes the next one of
    // the value: xx xxx makes DL 1AB out of DL1ABC. The result ends when either runs out.
    QString r;
    int i = 0;
    for (QChar c : mask) {
        if (i >= wert.size())
            break;
        r += c == u' ' ? QChar(u' ') : wert.at(i++);
    }
    return r;
}

} // namespace

QString QsoFeldCodec::MaskQSOStrPrim(const QString& wert, const QString& mask)
{
    return codecMaske(wert, mask, false);
}

QString QsoFeldCodec::MaskeA2000(const QString& wert, const QString& mask)
{
    return codecMaske(wert, mask, true);
}

// Reads one column as text, from rec if given, otherwise from the current record of qso; with
// neither, the result is empty. An index outside 1 to 255 also gives an empty text, so callers may
// pass 0 for a column the layout lacks.
QString QsoFeldCodec::GetQSOStrPrim(TdbProject& p, TdbQSO* qso, int index, const QString& mask,
    enumLbWas eLbWas, bool& isDate, int32_t& dayNumber, const TLogbuchQn* rec)
{
    isDate = false;
    const TLLogbuch* LLP = p.getLLP();
    if (!LLP || index <= 0 || index > 255)
        return QString();
    if (mask == QLatin1String("__QSLManager__"))
        return QString();
    if (!rec) {
        if (!qso)
            return QString();
        rec = &qso->aktRec();
    }
    const TLogbuchQn& r = *rec;
    const TLLogbuch& LL = *LLP;
    const DateiArt& art = LL.Art();
    CodecFormat fmt { LL, art, mask, isDate, dayNumber };
    switch (art.ablage) {
    case enumFeldAblage::FeldKette: {
        // A code the project does not list as its field reads as empty, whether or not the chain
        // holds bytes for it.
        if (r.LBLaenge() <= 0 || !HatFeld(p, index, egbRolle(eLbWas)))
            return QString();
        QByteArray b;
        if (!TLbFeldKette::lese(r, index, b))
            return QString();
        return fmt(Cp1252::toUnicode(b.constData(), int(b.size())), index);
    }
    case enumFeldAblage::DbfSatz: {
        if (index > 52)
            return QString();
        // The first byte of a DBF record is its deletion mark, so the columns start at 2. The
        // width is cut to what is left of the area; a column that starts behind it gives n of 0 or
        // less.
        const int pos = startSpalte(LL, index, 2);
        const int n = std::min(breite(LL, index), TLogbuchQn::MaxLB - pos + 1);
        if (n <= 0)
            return QString();
        return ToStrings.Konv2MW(fmt(ToStrings.dbStr(r.lbDaten() + pos - 1, n), index));
    }
    case enumFeldAblage::TextZeile: {
        // A separated line may have more columns than the field block describes, so the limit of
        // 52 applies to the fixed-width case below and not here.
        if (art.getrennt)
            return fmt(getrennt(laengenZeile(r), LL.zeichen(TLLogbuch::F("Trennz")), index), index);
        if (index > 52)
            return QString();
        const QString zeile = laengenZeile(r);
        return fmt(zeile.mid(startSpalte(LL, index, 1) - 1, breite(LL, index)), index);
    }
    case enumFeldAblage::A2000Satz: {
        // The text comes from the QSO object itself, so a caller that passes just rec gets an
        // empty field for this kind.
        if (!qso || LL.Logbuchprogramm() != QLatin1String(LogbuchSpalten::ProgrammA2000.data()))
            return QString();
        return qso->getQSOA2000(index, mask, isDate, dayNumber);
    }
    case enumFeldAblage::Kette: {
        QString t;
        if (!kette6(r, index, t))
            return QString();
        return fmt(t, index);
    }
    case enumFeldAblage::WerteZeile:
        return fmt(getrenntGemerkt(r, LL.zeichen(TLLogbuch::F("Trennz")), index), index);
    case enumFeldAblage::Keine:
        break;
    }
    return QString();
}

namespace {

// The column numbers lbGet looks up by name on the foreign kinds depend on the layout alone; a
// row reads many fields, each of which would otherwise compare the names of all 52 columns.
// Kept for the last layout seen and worked out on first use.
struct LayoutSpalten
{
    // An own copy, so the comparison does not depend on how long the project keeps its layout
    // object.
    std::unique_ptr<TLLogbuch> layout;
    std::array<int, 256> feldindex {}; // GlobCNr2Feldindex + 1, 0 not yet known
    // -1 means not looked up yet and 0 means the layout has no such column, so a missing column is
    // searched for once and not on every row.
    int zeitOnH = -1, zeitOnM = -1, zeitOffH = -1, zeitOffM = -1, prefix = -1, suffix = -1;
};

LayoutSpalten& layoutSpalten(const TLLogbuch& LL)
{
    static thread_local LayoutSpalten m;
    // A layout that differs replaces the whole struct, and with it all numbers found for the old
    // one. The reference handed out therefore holds the right numbers until the next call with
    // another layout.
    if (!m.layout || !m.layout->gleichBisAufAnzahl(LL))
        m = LayoutSpalten { std::make_unique<TLLogbuch>(LL) };
    return m;
}

// f must return 0 or more; a negative result would count as unknown and be worked out again on
// each call.
int gemerkt(int& wert, const std::function<int()>& f)
{
    if (wert < 0)
        wert = f();
    return wert;
}

// Works in steps that build on each other: read the mapped column, derive a value if it is empty,
// put the call together from its parts, trim, shape the chain's special fields, and turn names
// into codes at the end.
QString lbGet(TdbProject& p, TdbQSO* qso, int g, enumLbWas eLbWas, const TLogbuchQn* rec)
{
    const TLLogbuch* LLP = p.getLLP();
    if (!LLP)
        return QString();
    const TLLogbuch& LL = *LLP;
    const DateiArt& art = LL.Art();
    const bool k9 = art.feldKette();
    const bool a2000 = art.a2000();
    // A logbook not linked in place keeps its fields as the layout's columns split them (the
    // entity as an ADIF number, the time and the call in parts); one linked in place keeps them
    // whole.
    const bool inSpalten = !art.eigeneTabelle;
    bool isDate = false;
    int32_t day = 0;
    // Reads without a mask; the date flag and day number are needed by the signature and not used
    // afterwards.
    auto lies = [&](int index) {
        return QsoFeldCodec::GetQSOStrPrim(p, qso, index, QString(), eLbWas, isDate, day, rec);
    };
    int index = g;
    // The chain is asked for the full mode and time here; the code and the short time are made
    // from them at the end.
    if (k9) {
        if (g == GlobCNr::ModeCode)
            index = GlobCNr::Mode;
        else if (g == GlobCNr::UTCKurz)
            index = GlobCNr::UTC;
    } else if (g >= 0 && g < 256) {
        // A field without a column, index 0, is kept as 1 and so is not looked up a second time.
        int& m = layoutSpalten(LL).feldindex[size_t(g)];
        if (m == 0)
            m = p.GlobCNr2Feldindex(g) + 1;
        index = m - 1;
    } else
        index = p.GlobCNr2Feldindex(g);
    QString v = lies(index);
    // The number is replaced by the entity when the lookup finds one; otherwise the stored text
    // stays.
    if (g == GlobCNr::DXCC && inSpalten) {
        const QString d = ToPrefix.ADIFNr2DXCC(v);
        if (!d.isEmpty())
            v = d.trimmed();
    }
    // Hours and minutes of a foreign logbook split over two columns.
    auto zeitAusSpalten = [&](const char* h, const char* m) {
        LayoutSpalten& ls = layoutSpalten(LL);
        const bool an = h[6] == 'N'; // TIME_ON_ or TIME_OFF_
        const int sh = gemerkt(an ? ls.zeitOnH : ls.zeitOffH, [&] { return codecSpalteNamens(LL, h); });
        const int sm = gemerkt(an ? ls.zeitOnM : ls.zeitOffM, [&] { return codecSpalteNamens(LL, m); });
        // The result is empty when both columns are missing, which the callers rely on: one adds
        // seconds to a value that is not empty, the other puts in a default.
        if (sh == 0 && sm == 0)
            return QString();
        QString a = lies(sh).trimmed();
        QString b = lies(sm).trimmed();
        // Single digits get a leading zero: 9 and 5 become 09:05.
        if (a.size() == 1)
            a.prepend(u'0');
        if (b.size() == 1)
            b.prepend(u'0');
        return a + u':' + b;
    };
    // A value is derived just for an empty field, so what the logbook stores takes precedence over
    // what could be worked out.
    if (v.trimmed().isEmpty()) {
        switch (g) {
        case GlobCNr::BandCode:
        case GlobCNr::Band: {
            // The band follows from the frequency, which a chain keeps under its own field code
            // and other layouts in the column their FreqNr names.
            const QString f = lies(k9 ? GlobCNr::Freq1 : LL.zahl(TLLogbuch::F("FreqNr"))).trimmed();
            if (!f.isEmpty())
                v = ToBaender.Freq2BandName(f, eBandnameMitFrageZeichen);
            break;
        }
        case GlobCNr::Freq1: {
            const QString b = lies(LL.zahl(TLLogbuch::F("BandNr"))).trimmed();
            if (!b.isEmpty())
                v = ToBaender.BandName2FreqS(b, lies(GlobCNr::Mode));
            break;
        }
        case GlobCNr::UTCKurz:
        case GlobCNr::UTC:
            // A chain without a time reads as midnight for UTC, while the short form stays empty.
            // Split columns have no seconds, so :00 is added for UTC; an A2000 record gets its
            // time further down.
            if (k9) {
                if (g == GlobCNr::UTC)
                    v = QStringLiteral("00:00:00");
            } else if (!a2000) {
                v = zeitAusSpalten("TIME_ON_H", "TIME_ON_M");
                if (g == GlobCNr::UTC && !v.isEmpty())
                    v += QStringLiteral(":00");
            }
            break;
        case GlobCNr::UTCEnde:
            if (inSpalten)
                v = zeitAusSpalten("TIME_OFF_H", "TIME_OFF_M");
            if (v.isEmpty())
                v = QStringLiteral("00:00");
            break;
        // 12 is the column of the second frequency in an A2000 record. The remaining foreign kinds
        // have no source here, and the field stays empty.
        case GlobCNr::Band2: {
            QString f;
            if (a2000)
                f = lies(12);
            else if (k9)
                f = lies(GlobCNr::Freq2);
            if (!f.trimmed().isEmpty())
                v = ToBaender.Freq2BandName(f.trimmed(), eBandnameMitFrageZeichen);
            break;
        }
        default:
            break;
        }
    }
    // Prefix and suffix from their own columns are joined with slashes: EA8, DL1ABC and P become
    // EA8/DL1ABC/P. Runs after the empty-field step and before the trim.
    if (g == GlobCNr::Call && inSpalten) {
        LayoutSpalten& ls = layoutSpalten(LL);
        const int sp = gemerkt(ls.prefix, [&] { return codecSpalteNamens(LL, "CALLPREFIX"); });
        // Three column names are accepted for the suffix; if a layout has more than one of them,
        // the last column wins.
        const int ss = gemerkt(ls.suffix, [&] {
            int r = 0;
            for (int k = 1; k <= 52; ++k) {
                const QString n = LL.DBBlockFeld(k).s();
                if (n == QLatin1String("SUFFIX") || n == QLatin1String("CALLSUFFIX")
                    || n == QLatin1String("BESONDERES"))
                    r = k;
            }
            return r;
        });
        const QString pre = sp ? lies(sp).trimmed() : QString();
        const QString suf = ss ? lies(ss).trimmed() : QString();
        if (!pre.isEmpty())
            v = pre + u'/' + v.trimmed();
        if (!suf.isEmpty())
            v = v.trimmed() + u'/' + suf;
    }
    // FestDXCC is passed on untrimmed, so a value that is a single blank can still be told from an
    // empty one.
    if (g != GlobCNr::FestDXCC)
        v = v.trimmed();
    // The time is taken from the record's own number, which replaces the column text read above.
    // It comes from the current record of qso, even when rec was given.
    if (g == GlobCNr::UTC && a2000 && qso)
        v = ToDates.TimeToTimeString(
            qso->aktRecA2000().zahl(TLogBuchA2000::F("amUTCf")), QStringLiteral("hh:mm:ss"));
    if (k9) {
        // The leading zero has to go in before the cut: 9:05:00 becomes 09:05:00 and then 09:05.
        if (g == GlobCNr::UTCKurz) {
            if (v.size() >= 2 && v.at(1) == u':')
                v.prepend(u'0');
            v = v.left(5);
        } else if (g == GlobCNr::KM) {
            // A distance of 0 counts as none and shows no digit. Padding on the left to six
            // characters makes the texts sort like the numbers.
            if (v == QLatin1String("0"))
                v.clear();
            v = ToStrings.LeftPad(v, 6);
        } else if (g == GlobCNr::Nummer) {
            // The running number is no stored field but the record's reference number, taken from
            // rec first.
            const int32_t nr = rec ? rec->autore() : (qso ? qso->getAutore() : 0);
            v = ToStrings.Str(nr, 6);
        }
    }
    // Has to come last: v is now the trimmed name, for the band possibly one derived from the
    // frequency, and the code is looked up from that name.
    if (g == GlobCNr::ModeCode)
        v = QString(ToModi.GetModeCode(v));
    else if (g == GlobCNr::BandCode)
        v = QString(ToBaender.BandName2Code(v));
    return v;
}

} // namespace

// Any exception while reading ends as an empty field, so a caller cannot tell a failed read from a
// field without content.
QString QsoFeldCodec::LbGetPrim(TdbProject& p, TdbQSO* qso, int g, enumLbWas eLbWas, const TLogbuchQn* rec)
{
    try {
        return lbGet(p, qso, g, eLbWas, rec);
    } catch (...) {
        return QString();
    }
}

// Writes one column into the current record. The result is true after the A2000 and Kette branches
// have stored the record; the FeldKette and DbfSatz branches return false after a write as well.
bool QsoFeldCodec::SetQSOStrPrim(TdbProject& p, TdbQSO& qso, int index, const QString& textIn, enumLbWas)
{
    QString text = textIn;
    // Applies to every storage kind, so no semicolon gets into a record through this method.
    text.replace(u';', u',');
    const TLLogbuch* LLP = p.getLLP();
    if (!LLP || index <= 0 || index > 255)
        return false;
    const TLLogbuch& LL = *LLP;
    switch (dateiArt(LL.DateiTyp()).ablage) {
    case enumFeldAblage::FeldKette: {
        if (!HatFeld(p, index, true))
            return false;
        // Written in place; the other buffers take only the bytes that can have changed.
        TLogbuchQn* r = qso.AktRecP();
        // Taken before the write, since schreibe can change the length the record reports.
        const int vorher = r->GespeicherteLaenge();
        if (TLbFeldKette::schreibe(*r, index, Cp1252::fromUnicode(text)))
            qso.aktRecGeschrieben(vorher);
        return false;
    }
    case enumFeldAblage::DbfSatz: {
        if (index > 52)
            return false;
        // The change is made on a copy, and setRec hands it back; returning early leaves the QSO
        // untouched.
        TLogbuchQn r = qso.getRecDk3();
        const int pos = startSpalte(LL, index, 2);
        const int n = std::min(breite(LL, index), TLogbuchQn::MaxLB - pos + 1);
        if (n <= 0)
            return false;
        ToStrings.putdbStr(r.lbDaten() + pos - 1, n, ParseQSOStrPrim(LL, text, index));
        qso.setRec(r);
        return false;
    }
    case enumFeldAblage::A2000Satz: {
        if (LL.Logbuchprogramm() != QLatin1String(LogbuchSpalten::ProgrammA2000.data()))
            return false;
        TLogBuchA2000 a = qso.getRecA2000();
        for (const A2000Spalte& s : a2000Schreib) {
            if (s.nr != index)
                continue;
            const RecFeld* f = RecLayout::finde(TLogBuchA2000::Layout, s.feld);
            switch (s.art) {
            case aText:
                a.setTextBytes(*f, Cp1252::fromUnicode(text));
                break;
            case aDatum:
                a.setZahl(*f, ToDates.DateStringToDate(text, kDatum));
                break;
            case aZeit:
                a.setZahl(*f, ToDates.TimeStringToTime(text, QStringLiteral("hh:mm")));
                break;
            case aFreq:
                a.setGleitzahl(*f, ToStrings.Str2Double(text));
                break;
            case aZeichen:
                a.setZeichen(*f, text.isEmpty() ? QChar() : text.at(0));
                break;
            // Stores the low byte of the first character's code: A gives 65, an empty text 0.
            case aByte:
                a.setZahl(*f, text.isEmpty() ? 0 : int(text.at(0).unicode() & 0xFF));
                break;
            }
        }
        qso.setRec(a);
        return true;
    }
    case enumFeldAblage::Kette: {
        if (index > 50)
            return false;
        TLogbuchQn r = qso.getRecDk3();
        // The other texts keep their bytes as they are, blanks included: only the one asked
        // for changes.
        std::vector<QByteArray> texte;
        for (int k = 1; k <= 50; ++k) {
            const uint8_t* a = nullptr;
            int n = 0;
            texte.push_back(
                kette6Bytes(r, k, a, n) ? QByteArray(reinterpret_cast<const char*>(a), n) : QByteArray());
        }
        // The length is kept in one byte, so the text is cut to 255 characters, which take as many
        // bytes in Windows-1252. The slot is index - 1 because the chain counts from 1.
        texte[size_t(index - 1)] = Cp1252::fromUnicode(ParseQSOStrPrim(LL, text, index).left(255));
        // A label set's log keeps only the texts its labels print.
        texte.resize(size_t(std::clamp(TEtikettSatz::Textanzahl(p.Name()), 0, 50)));
        QByteArray neu;
        for (const QByteArray& t : texte) {
            // A length above 127 may turn negative as a char, but the byte stays the same and is
            // read back as unsigned.
            neu.append(char(t.size()));
            neu.append(t);
        }
        // The rebuilt chain must fit the area; otherwise the record stays as it was.
        if (neu.size() > TLogbuchQn::MaxLB)
            return false;
        // The whole area is cleared first: Kette6Laenge walks all of it, so bytes left over from a
        // longer chain would be counted as texts.
        std::memset(r.lbDaten(), 0, TLogbuchQn::MaxLB);
        std::memcpy(r.lbDaten(), neu.constData(), size_t(neu.size()));
        // kette6Bytes ends its walk at this length, so it must match the chain just written.
        r.setLBLaenge(int32_t(neu.size()));
        qso.setRec(r);
        return true;
    }
    // Text lines and separated value lines are not written through this method.
    default:
        return false;
    }
}
