#include "base/ToDates.h"

#include "base/ToStrings.h"
#include "platform/Cp1252.h"
#include "platform/DelphiMath.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimeZone>
#include <QTimer>
#include <cstdlib>
#include <type_traits>

namespace {

constexpr int SecondsPerDay = 86400;
constexpr int64_t MSecsPerDay = 86400000;

const char* const MonthNames[12] = { "January", "February", "March", "April", "May", "June", "July", "August",
    "September", "October", "November", "December" };
const char* const DayNames[7]
    = { "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday" };

// Years 00..39 mean 2000..2039, 40..99 mean 1940..1999.
int expandYear(int year)
{
    if (year >= 0 && year <= 99)
        return 1900 + year < 1940 ? 2000 + year : 1900 + year;
    return year;
}

bool leap(int year)
{
    return year % 4 == 0 && year % 4000 != 0 && (year % 100 != 0 || year % 400 == 0);
}

int daysIn(int month, int year)
{
    static const int days[12] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && leap(year) ? 29 : days[month - 1];
}

bool valid(int day, int month, int year)
{
    return day >= 1 && year >= 1600 && year <= 3999 && month >= 1 && month <= 12
        && day <= daysIn(month, year);
}

// Day number of an already expanded year; -1 when not a valid date.
int32_t toDayNumber(int day, int month, int year)
{
    if (!valid(day, month, year))
        return TToDates::NoDate;
    // Jan and Feb 1600 lie before the first March-based year of the formula.
    if (year == 1600 && month == 1)
        return day - 1;
    if (year == 1600 && month == 2)
        return day + 30;
    if (month > 2) {
        month -= 3;
    } else {
        month += 9;
        --year;
    }
    const int y = year - 1600;
    return (y / 100 * 146097) / 4 + ((y % 100) * 1461) / 4 + (153 * month + 2) / 5 + day + 59;
}

bool isWeekend(int32_t day)
{
    const int w = (day + 6) % 7;
    return w == 0 || w == 6;
}

// --- picture helpers -----------------------------------------------------------------------------

struct Run
{
    int pos = -1; // 0-based start, -1 when the picture lacks the letter
    int len = 0;
    bool lower = true;
};

// The run of a letter extends over the same letter in either case.
int runLength(const QString& pic, int pos, QChar letter)
{
    const QChar lo = letter.toLower(), up = letter.toUpper();
    int len = 0;
    while (pos + len < pic.size() && (pic[pos + len] == lo || pic[pos + len] == up))
        ++len;
    return len;
}

// Formatting fills the first run of the lower-case letter, else the first run of the upper-case one.
Run formatRun(const QString& pic, QChar letter)
{
    Run r;
    int p = pic.indexOf(letter.toLower());
    if (p < 0) {
        p = pic.indexOf(letter.toUpper());
        r.lower = false;
    }
    if (p >= 0) {
        r.pos = p;
        r.len = runLength(pic, p, letter);
    }
    return r;
}

// Parsing reads the first run of the letter in whichever case comes first.
Run parseRun(const QString& pic, QChar letter)
{
    Run r;
    const qsizetype lo = pic.indexOf(letter.toLower());
    const qsizetype up = pic.indexOf(letter.toUpper());
    qsizetype p = lo < 0 ? up : (up < 0 ? lo : std::min(lo, up));
    if (p >= 0) {
        r.pos = int(p);
        r.len = runLength(pic, r.pos, letter);
        r.lower = pic[p].isLower();
    }
    return r;
}

// A number right-aligned in its run: the last digits stay, the rest is '0' (lower case) or blank.
void putNumber(QString& pic, QChar letter, int value)
{
    const Run r = formatRun(pic, letter);
    if (r.pos < 0)
        return;
    const QString digits = QString::number(std::abs(value));
    for (int i = 0; i < r.len; ++i) {
        const int fromRight = r.len - 1 - i;
        const qsizetype src = digits.size() - 1 - fromRight;
        pic[r.pos + i] = src >= 0 ? digits[src] : (r.lower ? QLatin1Char('0') : QLatin1Char(' '));
    }
}

void putName(QString& pic, QChar letter, const char* name)
{
    const Run r = formatRun(pic, letter);
    if (r.pos < 0)
        return;
    QString text = name ? QString::fromLatin1(name) : QString();
    if (!r.lower)
        text = text.toUpper();
    text = text.leftJustified(r.len, QLatin1Char(' '), true);
    pic.replace(r.pos, r.len, text);
}

void blankLetters(QString& pic, const char* letters)
{
    for (QChar& c : pic) {
        for (const char* l = letters; *l; ++l) {
            if (c.toLower() == QLatin1Char(*l))
                c = QLatin1Char(' ');
        }
    }
}

QString cutPicture(const QString& picture)
{
    return picture.left(TToDates::PictureMax);
}

// Reads one field. Returns the default when the picture lacks the letter or the text does not fit
// the picture's length, -1 when the field is empty or unreadable.
int readField(const QString& pic, const QString& s, QChar letter, int dflt, bool monthName = false)
{
    const Run r = parseRun(pic, letter);
    if (r.pos < 0 || s.size() != pic.size())
        return dflt;
    QString collected;
    for (int i = r.pos; i < r.pos + r.len; ++i) {
        if (s[i] != QLatin1Char(' '))
            collected += s[i];
    }
    if (collected.isEmpty())
        return -1;
    if (monthName) {
        const QString want = collected.toUpper().leftJustified(r.len, QLatin1Char(' '), true);
        for (int m = 0; m < 12; ++m) {
            const QString name
                = QString::fromLatin1(MonthNames[m]).toUpper().leftJustified(r.len, QLatin1Char(' '), true);
            if (name == want)
                return m + 1;
        }
        return -1;
    }
    int value = 0;
    for (QChar c : collected) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        value = value * 10 + (c.unicode() - '0');
        if (value > 1000000)
            return -1;
    }
    return value;
}

QString sortKey(int32_t value, bool isam)
{
    if (!isam)
        return QString::number(value);
    const uint32_t u = static_cast<uint32_t>(value);
    const char bytes[4] = { char(u >> 24), char(u >> 16), char(u >> 8), char(u) };
    return Cp1252::toUnicode(bytes, 4);
}

} // namespace

void TToDates::setClock(Clock clock)
{
    m_clock = clock ? std::make_unique<Clock>(std::move(clock)) : nullptr;
}

QDateTime TToDates::localNow() const
{
    return m_clock ? (*m_clock)() : QDateTime::currentDateTime();
}

QDateTime TToDates::utcNow() const
{
    // Wall-clock arithmetic: local date and time moved by the program's offset. Adding to a local
    // QDateTime would count real seconds and slip by an hour on the days the clocks change.
    const QDateTime local = localNow();
    return QDateTime(local.date(), local.time(), QTimeZone::utc()).addSecs(qint64(m_utcVersatzMinuten) * 60);
}

int32_t TToDates::dateOf(const QDate& d) const
{
    return d.isValid() ? toDayNumber(d.day(), d.month(), d.year()) : NoDate;
}

// --- calendar ------------------------------------------------------------------------------------

bool TToDates::IsLeapYear(int Year) const
{
    return leap(Year);
}

int TToDates::DaysInMonth(int Month, int Year) const
{
    return daysIn(Month, expandYear(Year));
}

bool TToDates::ValidDate(int Day, int Month, int Year) const
{
    return valid(Day, Month, expandYear(Year));
}

bool TToDates::ValidTime(int Hours, int Minutes, int Seconds) const
{
    // 60 minutes and 60 seconds pass; HMStoTime carries them into the next unit.
    return Hours >= 0 && Hours <= 23 && Minutes >= 0 && Minutes <= 60 && Seconds >= 0 && Seconds <= 60;
}

int32_t TToDates::DMYtoDate(int Day, int Month, int Year) const
{
    return toDayNumber(Day, Month, expandYear(Year));
}

void TToDates::DateToDMY(int32_t Julian, int& Day, int& Month, int& Year) const
{
    if (Julian < 0) {
        Day = Month = Year = 0;
        return;
    }
    if (Julian <= 59) {
        Year = 1600;
        if (Julian <= 30) {
            Month = 1;
            Day = Julian + 1;
        } else {
            Month = 2;
            Day = Julian - 30;
        }
        return;
    }
    const int64_t i = 4 * (int64_t(Julian) - 59) - 1;
    const int64_t j = 4 * ((i % 146097) / 4) + 3;
    int64_t year = 100 * (i / 146097) + j / 1461;
    const int64_t k = 5 * (((j % 1461) + 4) / 4) - 3;
    int64_t month = k / 153;
    Day = int(((k % 153) + 5) / 5);
    if (month < 10) {
        month += 3;
    } else {
        month -= 9;
        ++year;
    }
    Month = int(month);
    Year = int(year + 1600);
}

DayType TToDates::DayOfWeek(int32_t Julian) const
{
    if (Julian < 0)
        return static_cast<DayType>(7);
    return static_cast<DayType>((Julian + 6) % 7);
}

DayType TToDates::DayOfWeekDMY(int Day, int Month, int Year) const
{
    return DayOfWeek(DMYtoDate(Day, Month, Year));
}

int32_t TToDates::IncDate(int32_t Julian, int Days, int Months, int Years) const
{
    if (Julian < 0)
        return NoDate;
    int d, m, y;
    DateToDMY(Julian, d, m, y);
    // Day 29..31 is carried as an excess over the 28th, so 31 January + 1 month = 28 February + 3 days.
    int excess = 0;
    if (d > 28) {
        excess = d - 28;
        d = 28;
    }
    y += Years + Months / 12;
    m += Months % 12;
    if (m < 1) {
        m += 12;
        --y;
    } else if (m > 12) {
        m -= 12;
        ++y;
    }
    // No two-digit expansion here: a computed year below 100 is out of range, not 19xx/20xx.
    const int32_t base = toDayNumber(d, m, y);
    if (base < 0)
        return NoDate;
    const int64_t result = int64_t(base) + Days + excess;
    return result < 0 || result > MaxDate ? NoDate : int32_t(result);
}

int32_t TToDates::IncDateWochentage(int32_t Julian, int Days) const
{
    if (Julian < 0)
        return NoDate;
    const int step = Days > 0 ? 1 : -1;
    int64_t d = Julian;
    for (int n = std::abs(Days); n > 0; --n) {
        d += step;
        for (int twice = 0; twice < 2; ++twice) {
            if (isWeekend(int32_t(d)))
                d += step;
        }
    }
    return d < 0 || d > MaxDate ? NoDate : int32_t(d);
}

int TToDates::GetKW(int32_t ad) const
{
    if (ad <= 0)
        return 0;
    int d, m, y;
    DateToDMY(ad, d, m, y);
    const int32_t jan1 = toDayNumber(1, 1, y);
    const DayType w = DayOfWeek(jan1);
    int count = (w == DayType::Tuesday || w == DayType::Wednesday || w == DayType::Thursday) ? 1 : 0;
    // Mondays from 1 January up to and including the day.
    const int32_t firstMonday = jan1 + (int(DayType::Monday) - int(w) + 7) % 7;
    if (ad >= firstMonday)
        count += (ad - firstMonday) / 7 + 1;
    if (count == 53) {
        const DayType next = DayOfWeek(toDayNumber(1, 1, y + 1));
        if (next >= DayType::Monday && next <= DayType::Thursday)
            return 1;
    }
    if (count == 0)
        return GetKW(ad - 1);
    return count;
}

int TToDates::GetVJahr(int32_t d) const
{
    int day, month, year;
    DateToDMY(d, day, month, year);
    return month == 0 ? 0 : (month - 1) / 3 + 1;
}

// --- times ---------------------------------------------------------------------------------------

int32_t TToDates::HMStoTime(int Hours, int Minutes, int Seconds) const
{
    int64_t t = (int64_t(Hours % 24) * 3600 + int64_t(Minutes) * 60 + Seconds) % SecondsPerDay;
    if (t < 0)
        t += SecondsPerDay;
    return int32_t(t);
}

void TToDates::TimeToHMS(int32_t T, int& Hours, int& Minutes, int& Seconds) const
{
    if (T < 0) {
        Hours = Minutes = Seconds = 0;
        return;
    }
    Hours = T / 3600;
    Minutes = (T % 3600) / 60;
    Seconds = T % 60;
}

int32_t TToDates::IncTime(int32_t T, int Hours, int Minutes, int Seconds) const
{
    if (T < 0)
        return NoTime;
    return (T + HMStoTime(Hours, Minutes, Seconds)) % SecondsPerDay;
}

int32_t TToDates::DecTime(int32_t T, int Hours, int Minutes, int Seconds) const
{
    if (T < 0)
        return NoTime;
    int32_t r = T % SecondsPerDay - HMStoTime(Hours % 24, Minutes, Seconds);
    if (r < 0)
        r += SecondsPerDay;
    return r;
}

void TToDates::TimeDiff(int32_t Time1, int32_t Time2, int& Hours, int& Minutes, int& Seconds) const
{
    TimeToHMS(std::abs(Time1 - Time2), Hours, Minutes, Seconds);
}

// --- today and now -------------------------------------------------------------------------------

int32_t TToDates::Today() const
{
    return dateOf(localNow().date());
}

int32_t TToDates::TodayUTC() const
{
    return dateOf(utcNow().date());
}

int32_t TToDates::CurrentTime() const
{
    return localNow().time().msecsSinceStartOfDay() / 1000;
}

int32_t TToDates::CurrentTimeUTC() const
{
    return utcNow().time().msecsSinceStartOfDay() / 1000;
}

int32_t TToDates::CurrentTimeLocal() const
{
    return CurrentTime();
}

double TToDates::Now() const
{
    const QDateTime now = localNow();
    return DateUndTimeToDateTime(dateOf(now.date()), 0)
        + now.time().msecsSinceStartOfDay() / double(MSecsPerDay);
}

void TToDates::GetTime(int& H, int& M, int& S, int& U) const
{
    const QTime t = localNow().time();
    H = t.hour();
    M = t.minute();
    S = t.second();
    U = t.msec();
}

uint16_t TToDates::DiffTimeMS(int H, int M, int S, int U) const
{
    int h, m, s, u;
    GetTime(h, m, s, u);
    const int64_t now = ((int64_t(h) * 60 + m) * 60 + s) * 1000 + u;
    const int64_t then = ((int64_t(H) * 60 + M) * 60 + S) * 1000 + U;
    // 16-bit wrap-around is what callers measuring short intervals expect.
    return static_cast<uint16_t>(now - then);
}

QString TToDates::GetTimeS() const
{
    int h, m, s, u;
    GetTime(h, m, s, u);
    return QStringLiteral("%1:%2:%3:%4")
        .arg(h, 2, 10, QLatin1Char('0'))
        .arg(m, 2, 10, QLatin1Char('0'))
        .arg(s, 2, 10, QLatin1Char('0'))
        .arg(u, 4, 10, QLatin1Char('0'));
}

void TToDates::GetDate(int& Jahr, int& Monat, int& Tag, int& wochentag) const
{
    const int32_t today = Today();
    DateToDMY(today, Tag, Monat, Jahr);
    wochentag = int(DayOfWeek(today));
}

int TToDates::getZeitZoneVersatz() const
{
    const QDateTime now = localNow();
    return -QTimeZone::systemTimeZone().offsetFromUtc(now) / 60;
}

bool TToDates::Sommerzeit_eingestellt() const
{
    return QTimeZone::systemTimeZone().isDaylightTime(localNow());
}

// --- platform date-time --------------------------------------------------------------------------

void TToDates::DecodeTime(double dt, int& Hour, int& Min, int& Sec, int& MSec) const
{
    // Rounded to whole milliseconds first, as the platform does; the time of a negative value is its
    // absolute fraction.
    const int64_t total = DelphiMath::Round(dt * double(MSecsPerDay));
    const int64_t ms = std::llabs(total % MSecsPerDay);
    Hour = int(ms / 3600000);
    Min = int(ms / 60000 % 60);
    Sec = int(ms / 1000 % 60);
    MSec = int(ms % 1000);
}

void TToDates::DecodeDate(double dt, int& Year, int& Month, int& Day) const
{
    const int64_t total = DelphiMath::Round(dt * double(MSecsPerDay));
    const int64_t day = total / MSecsPerDay + DateTimeEpoch;
    if (day < 0 || day > MaxDate) {
        Year = Month = Day = 0;
        return;
    }
    DateToDMY(int32_t(day), Day, Month, Year);
}

double TToDates::DateToDateTime(int32_t aDate) const
{
    // No date has no platform encoding; 0 is the platform's customary empty date.
    if (aDate < 0 || aDate > MaxDate)
        return 0.0;
    return double(aDate - DateTimeEpoch);
}

double TToDates::DateUndTimeToDateTime(int32_t aDate, int32_t atime) const
{
    const double date = DateToDateTime(aDate);
    int h, m, s;
    TimeToHMS(atime, h, m, s);
    const double time = HMStoTime(h, m, s) / double(SecondsPerDay);
    // Before the epoch the fraction counts away from zero, as the platform encodes it.
    return date < 0 ? date - time : date + time;
}

int32_t TToDates::DateTimeToDate(double aDateTime) const
{
    int y, m, d;
    DecodeDate(aDateTime, y, m, d);
    return toDayNumber(d, m, y);
}

int32_t TToDates::DateTimeToTime(double aDateTime) const
{
    int h, m, s, ms;
    DecodeTime(aDateTime, h, m, s, ms);
    return HMStoTime(h, m, s);
}

// --- picture formatting --------------------------------------------------------------------------

QString TToDates::DMYtoDateString(const QString& Picture, int Day, int Month, int Year) const
{
    QString pic = cutPicture(Picture);
    Year = expandYear(Year);
    const int weekday = int(DayOfWeekDMY(Day, Month, Year));
    // This order keeps names written earlier from being taken for field letters.
    putNumber(pic, QLatin1Char('m'), Month);
    putNumber(pic, QLatin1Char('d'), Day);
    putNumber(pic, QLatin1Char('y'), Year);
    putName(pic, QLatin1Char('n'), Month >= 1 && Month <= 12 ? MonthNames[Month - 1] : nullptr);
    putName(pic, QLatin1Char('w'), weekday >= 0 && weekday <= 6 ? DayNames[weekday] : nullptr);
    return pic;
}

QString TToDates::DateToDateString(int32_t Julian, const QString& Picture) const
{
    if (Julian < 0) {
        QString pic = cutPicture(Picture);
        blankLetters(pic, "mndyw");
        return pic;
    }
    int d, m, y;
    DateToDMY(Julian, d, m, y);
    return DMYtoDateString(Picture, d, m, y);
}

QString TToDates::TodayString(const QString& Picture) const
{
    return DateToDateString(Today(), Picture);
}

QString TToDates::TodayStringUTC(const QString& Picture) const
{
    return DateToDateString(TodayUTC(), Picture);
}

QString TToDates::TimeToTimeString(int32_t T, const QString& Picture) const
{
    QString pic = cutPicture(Picture);
    const qsizetype tPos = pic.indexOf(QLatin1Char('t'));
    if (T < 0) {
        blankLetters(pic, "hms");
        // The am/pm letters mean nothing without a time either.
        if (tPos >= 0) {
            pic[tPos] = QLatin1Char(' ');
            const qsizetype ePos = pic.indexOf(QLatin1Char('e'));
            if (ePos >= 0)
                pic[ePos] = QLatin1Char(' ');
        }
        return pic;
    }
    int h, m, s;
    TimeToHMS(T, h, m, s);
    if (tPos >= 0) {
        pic[tPos] = h < 12 ? QLatin1Char('a') : QLatin1Char('p');
        if (h == 0)
            h = 12;
        else if (h > 12)
            h -= 12;
    }
    putNumber(pic, QLatin1Char('h'), h);
    putNumber(pic, QLatin1Char('m'), m);
    putNumber(pic, QLatin1Char('s'), s);
    if (tPos >= 0) {
        const qsizetype ePos = pic.indexOf(QLatin1Char('e'));
        if (ePos >= 0)
            pic[ePos] = QLatin1Char('m');
    }
    return pic;
}

QString TToDates::TimeToAmPmString(int32_t T, const QString& Picture) const
{
    const QString pic = cutPicture(Picture);
    if (pic.contains(QLatin1Char('t')))
        return TimeToTimeString(T, pic);
    return TimeToTimeString(T, pic + QLatin1Char('t')).left(pic.size());
}

QString TToDates::CurrentTimeString(const QString& Picture) const
{
    return TimeToTimeString(CurrentTime(), Picture);
}

QString TToDates::CurrentTimeStringUTC(const QString& Picture) const
{
    return TimeToTimeString(CurrentTimeUTC(), Picture);
}

QString TToDates::CurrentTimeStringLocal(const QString& Picture) const
{
    return CurrentTimeString(Picture);
}

// --- picture parsing -----------------------------------------------------------------------------

bool TToDates::DateStringToDMY(
    const QString& Picture, const QString& S, int& Day, int& Month, int& Year) const
{
    const QString pic = cutPicture(Picture);
    if (parseRun(pic, QLatin1Char('n')).pos >= 0)
        Month = readField(pic, S, QLatin1Char('n'), 0, true);
    else
        Month = readField(pic, S, QLatin1Char('m'), 0);
    Day = readField(pic, S, QLatin1Char('d'), 1);
    Year = expandYear(readField(pic, S, QLatin1Char('y'), 0));
    return valid(Day, Month, Year);
}

int32_t TToDates::DateStringToDate(const QString& S, const QString& Picture) const
{
    QString pic = Picture;
    // The German picture also reads the ISO form.
    if (pic == DatePictureYYYY && S.size() == 10 && S[4] == QLatin1Char('-') && S[7] == QLatin1Char('-'))
        pic = DatePictureIso;
    int d, m, y;
    if (!DateStringToDMY(pic, S, d, m, y))
        return NoDate;
    return toDayNumber(d, m, y);
}

int32_t TToDates::TimeStringToTime(const QString& S, const QString& Picture) const
{
    QString s = S;
    QString pic = cutPicture(Picture);
    // Seconds may be left out of the text; seconds in the text but not in the picture are ignored.
    if (pic == QLatin1String("hh:mm:ss") && s.size() == 5)
        s += QLatin1String(":00");
    else if (pic == QLatin1String("hhmmss") && s.size() == 4)
        s += QLatin1String("00");
    else if (pic == QLatin1String("hh:mm") && s.size() == 8)
        pic += QLatin1String(":00");
    else if (pic == QLatin1String("hhmm") && s.size() == 6)
        pic += QLatin1String("00");
    // A text that does not fit its picture is no time; reading it as midnight would store a false 00:00.
    if (s.size() != pic.size())
        return NoTime;
    int h = readField(pic, s, QLatin1Char('h'), 0);
    const int m = readField(pic, s, QLatin1Char('m'), 0);
    const int sec = readField(pic, s, QLatin1Char('s'), 0);
    if (h < 0 || m < 0 || sec < 0)
        return NoTime;
    const qsizetype tPos = pic.indexOf(QLatin1Char('t'));
    if (tPos >= 0) {
        const QChar c = s[tPos].toUpper();
        if (c == QLatin1Char(' ') || c == QLatin1Char('A')) {
            if (h == 12)
                h = 0;
            else if (h < 1 || h > 11)
                return NoTime;
        } else if (c == QLatin1Char('P')) {
            if (h < 12)
                h += 12;
            else if (h > 12)
                return NoTime;
        } else {
            return NoTime;
        }
    }
    const qsizetype ePos = pic.indexOf(QLatin1Char('e'));
    if (ePos >= 0) {
        const QChar c = s[ePos].toUpper();
        if (c != QLatin1Char(' ') && c != QLatin1Char('M'))
            return NoTime;
    }
    if (!ValidTime(h, m, sec))
        return NoTime;
    return HMStoTime(h, m, sec);
}

// --- sort keys -----------------------------------------------------------------------------------

QString TToDates::DateToSortString(int32_t Julian, bool Isam) const
{
    return sortKey(Julian, Isam);
}

QString TToDates::TimeToSortString(int32_t T, bool Isam) const
{
    return sortKey(T, Isam);
}

QString TToDates::VDefDatestringToSortString(const QString& s, bool Isam) const
{
    return DateToSortString(DateStringToDate(s, DatePictureYYYY), Isam);
}

QString TToDates::VDefTimestringToSortString(const QString& s, bool Isam) const
{
    return TimeToSortString(TimeStringToTime(s, TimePicture), Isam);
}

QString TToDates::GetDatumESC(const QString& datums, const QString& zeits) const
{
    static const QString NoMoment = QStringLiteral("1000000000000");
    const QString date = DatumDeutsch(datums);
    if (date.isEmpty() && zeits.isEmpty())
        return NoMoment;
    const QString time = zeits.isEmpty() ? QStringLiteral("00:00") : zeits;
    const QString digits = date.mid(6, 4) + date.mid(3, 2) + date.mid(0, 2) + time.mid(0, 2) + time.mid(3, 2);
    // Anything but digits (an unpadded or ISO date) has no place in the order; it sorts with the empty ones.
    if (digits.isEmpty())
        return NoMoment;
    for (QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return NoMoment;
    }
    return QString::number(1000000000000LL - digits.toLongLong());
}

// --- typed input ---------------------------------------------------------------------------------

QString TToDates::VervollstaendigeDatum(const QString& leer) const
{
    if (leer.size() > 10)
        return leer;
    QString S = leer;
    S.replace(QLatin1Char(','), QLatin1Char('.'));
    S = ToStrings.trim(S);

    const QString T = DateToDateString(Today(), DatePictureYYYY);
    const QString TD = T.mid(0, 2), TM = T.mid(3, 2), TY = T.mid(6, 4), TC = T.mid(6, 2);
    const QString T9 = T.mid(8, 1);
    // 1-based character and slice, as the completion rules count.
    auto c = [&S](int i) { return i >= 1 && i <= S.size() ? S[i - 1] : QChar(); };
    auto sl = [&S](int i, int j) { return ToStrings.strCopy1(S, i, j - i + 1); };
    const QString dot = QStringLiteral(".");
    const QString today = TD + dot + TM + dot + TY;
    const int firstDot = int(S.indexOf(QLatin1Char('.'))) + 1; // 0 when none
    const bool hasDot = firstDot > 0;
    auto below5 = [](QChar ch) { return ch < QLatin1Char('5'); };
    const QString century19 = QStringLiteral("19");

    switch (S.size()) {
    case 1:
        if (S == QLatin1String("0"))
            return today;
        return QLatin1Char('0') + S + dot + TM + dot + TY;
    case 2:
        if (c(1) == QLatin1Char('1') || c(1) == QLatin1Char('2') || c(1) == QLatin1Char('3'))
            return S + dot + TM + dot + TY;
        if (S == QLatin1String("00"))
            return today;
        if (c(1) == QLatin1Char('0'))
            return S + dot + TM + dot + TY;
        return QLatin1Char('0') + c(1) + QStringLiteral(".0") + c(2) + dot + TY;
    case 3:
        if (hasDot && c(3) != QLatin1Char('.'))
            return QLatin1Char('0') + c(1) + QStringLiteral(".0") + c(3) + dot + TY;
        if (hasDot)
            return sl(1, 2) + QStringLiteral(".01.") + TY;
        if (c(3) != QLatin1Char('0'))
            return sl(1, 2) + QStringLiteral(".0") + c(3) + dot + TY;
        return sl(1, 2) + QStringLiteral(".01.") + TY;
    case 4:
        if (firstDot == 2)
            return QLatin1Char('0') + c(1) + dot + sl(3, 4) + dot + TY;
        if (hasDot && c(4) != QLatin1Char('0'))
            return sl(1, 2) + QStringLiteral(".0") + c(4) + dot + TY;
        if (hasDot)
            return sl(1, 2) + QStringLiteral(".01.") + TY;
        return sl(1, 2) + dot + sl(3, 4) + dot + TY;
    case 5:
        if (hasDot)
            return S + dot + TY;
        if (below5(c(4)))
            return sl(1, 2) + QStringLiteral(".0") + c(3) + dot + TC + sl(4, 5);
        return sl(1, 2) + QStringLiteral(".0") + c(3) + QStringLiteral(".19") + sl(4, 5);
    case 6:
        if (firstDot == 3)
            return S + TY;
        if (firstDot == 2)
            return QLatin1Char('0') + sl(1, 2) + QLatin1Char('0') + sl(3, 4) + (below5(c(5)) ? TC : century19)
                + sl(5, 6);
        return sl(1, 2) + dot + sl(3, 4) + dot + (below5(c(5)) ? TC : century19) + sl(5, 6);
    case 7:
        if (firstDot == 3) {
            if (c(6) == QLatin1Char('.'))
                return sl(1, 6) + TY;
            return sl(1, 3) + QLatin1Char('0') + sl(4, 5) + (below5(c(6)) ? TC : century19) + sl(6, 7);
        }
        if (firstDot == 2)
            return QLatin1Char('0') + sl(1, 5) + (below5(c(6)) ? TC : century19) + sl(6, 7);
        if (hasDot)
            return S;
        return sl(1, 2) + dot + sl(3, 4) + dot + sl(5, 7) + T9;
    case 8:
        if (!hasDot)
            return sl(1, 2) + dot + sl(3, 4) + dot + sl(5, 8);
        if (firstDot == 2)
            return QLatin1Char('0') + sl(1, 2) + QLatin1Char('0') + sl(3, 8);
        return sl(1, 6) + (below5(c(7)) ? TC : century19) + sl(7, 8);
    case 9:
        if (firstDot == 2)
            S = QLatin1Char('0') + S;
        if (c(5) == QLatin1Char('.'))
            S = sl(1, 3) + QLatin1Char('0') + sl(4, 9);
        return S;
    default:
        return S;
    }
}

QString TToDates::VervollstaendigeUhrzeit(const QString& leer) const
{
    QString S = ToStrings.trim(leer);
    if (S.size() > 10)
        return leer;
    S.replace(QLatin1Char(','), QLatin1Char('.'));
    const bool sep = S.contains(QLatin1Char(':')) || S.contains(QLatin1Char('.'));
    const QString colon = QStringLiteral(":");
    if (S.size() == 4 && sep)
        return QLatin1Char('0') + ToStrings.strCopy1(S, 1, 1) + colon + ToStrings.strCopy1(S, 3, 2);
    if (S.size() == 4)
        return ToStrings.strCopy1(S, 1, 2) + colon + ToStrings.strCopy1(S, 3, 2);
    if (S.size() == 3 && !S.contains(QLatin1Char(':')))
        return QLatin1Char('0') + ToStrings.strCopy1(S, 1, 1) + colon + ToStrings.strCopy1(S, 2, 2);
    return S;
}

// --- text rearrangements -------------------------------------------------------------------------

QString TToDates::DMY2YMD(const QString& d) const
{
    return d.mid(6, 4) + d.mid(3, 2) + d.mid(0, 2);
}

QString TToDates::YMD2DMY(const QString& d) const
{
    return d.mid(6, 2) + QLatin1Char('.') + d.mid(4, 2) + QLatin1Char('.') + d.mid(0, 4);
}

QString TToDates::H_M2HM(const QString& s) const
{
    return s.mid(0, 2) + s.mid(3, 2);
}

// --- waiting -------------------------------------------------------------------------------------

namespace {

// Waiting without an event loop to keep alive: no application, or called off its thread.
bool sleepOnly()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return !app || QThread::currentThread() != app->thread();
}

} // namespace

void TToDates::waitms(int Milliseconds) const
{
    if (Milliseconds <= 0)
        return;
    if (sleepOnly()) {
        QThread::msleep(static_cast<unsigned long>(Milliseconds));
        return;
    }
    if (QCoreApplication::closingDown())
        return;
    // A nested loop keeps painting and input going; QCoreApplication::exit ends every nested loop too.
    QEventLoop loop;
    QTimer::singleShot(Milliseconds, &loop, &QEventLoop::quit);
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &loop, &QEventLoop::quit);
    loop.exec();
}

void TToDates::waitms2(int Milliseconds) const
{
    if (Milliseconds <= 0)
        return;
    if (sleepOnly()) {
        QThread::msleep(static_cast<unsigned long>(Milliseconds));
        return;
    }
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < Milliseconds && !QCoreApplication::closingDown()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
}

namespace {

// The date reading works on Latin-1 characters; a character beyond that is no part of a date.
template <typename Text> char zeichenAn(const Text& t, qsizetype i)
{
    const auto c = t[i];
    if constexpr (std::is_same_v<Text, QStringView>)
        return c.unicode() < 0x80 ? char(c.unicode()) : '\x01';
    else
        return c;
}

template <typename Text> bool ziffernIn(const Text& t, qsizetype von, qsizetype anz)
{
    for (qsizetype i = von; i < von + anz; ++i)
        if (zeichenAn(t, i) < '0' || zeichenAn(t, i) > '9')
            return false;
    return true;
}

template <typename Text> int zahlIn(const Text& t, qsizetype von, qsizetype anz)
{
    int r = 0;
    for (qsizetype i = von; i < von + anz; ++i)
        r = r * 10 + (zeichenAn(t, i) - '0');
    return r;
}

bool blank(char c)
{
    return c == ' ' || c == '\t' || c == '\0' || c == '\r' || c == '\n';
}

// A time of day "hh:mm", "hh:mm:ss", "hhmm" or "hhmmss" from von to bis, a "Z" after it allowed;
// -1 for anything else.
template <typename Text> int32_t zeitIn(const Text& t, qsizetype von, qsizetype bis)
{
    if (bis > von && (zeichenAn(t, bis - 1) == 'Z' || zeichenAn(t, bis - 1) == 'z'))
        --bis;
    const qsizetype n = bis - von;
    int h = -1, m = -1, s = 0;
    if ((n == 5 || n == 8) && ziffernIn(t, von, 2) && zeichenAn(t, von + 2) == ':'
        && ziffernIn(t, von + 3, 2)) {
        h = zahlIn(t, von, 2);
        m = zahlIn(t, von + 3, 2);
        if (n == 8) {
            if (zeichenAn(t, von + 5) != ':' || !ziffernIn(t, von + 6, 2))
                return -1;
            s = zahlIn(t, von + 6, 2);
        }
    } else if ((n == 4 || n == 6) && ziffernIn(t, von, n)) {
        h = zahlIn(t, von, 2);
        m = zahlIn(t, von + 2, 2);
        s = n == 6 ? zahlIn(t, von + 4, 2) : 0;
    } else {
        return -1;
    }
    // A time of day: 24:00 and a 60th second are no times a log writes.
    if (h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59)
        return -1;
    return h * 3600 + m * 60 + s;
}

template <typename Text> DateiDatum leseDateiDatum(const Text& t)
{
    DateiDatum r;
    qsizetype von = 0, bis = t.size();
    while (von < bis && blank(zeichenAn(t, von)))
        ++von;
    while (bis > von && blank(zeichenAn(t, bis - 1)))
        --bis;
    const qsizetype n = bis - von;
    int d = 0, m = 0, y = 0;
    qsizetype lang = 0;
    DatumsForm form = DatumsForm::keine;
    if (n >= 8 && ziffernIn(t, von, 8)) {
        form = DatumsForm::ziffern8;
        lang = 8;
        y = zahlIn(t, von, 4);
        m = zahlIn(t, von + 4, 2);
        d = zahlIn(t, von + 6, 2);
    } else if (n >= 10) {
        const char a = zeichenAn(t, von + 4), b = zeichenAn(t, von + 7);
        const char c = zeichenAn(t, von + 2), e = zeichenAn(t, von + 5);
        if (ziffernIn(t, von, 4) && ziffernIn(t, von + 5, 2) && ziffernIn(t, von + 8, 2) && a == b
            && (a == '-' || a == '/')) {
            form = a == '-' ? DatumsForm::jahrStrich : DatumsForm::jahrSchraeg;
            y = zahlIn(t, von, 4);
            m = zahlIn(t, von + 5, 2);
            d = zahlIn(t, von + 8, 2);
        } else if (ziffernIn(t, von, 2) && ziffernIn(t, von + 3, 2) && ziffernIn(t, von + 6, 4) && c == e
            && (c == '.' || c == '/')) {
            form = c == '.' ? DatumsForm::tagPunkt : DatumsForm::tagSchraeg;
            d = zahlIn(t, von, 2);
            m = zahlIn(t, von + 3, 2);
            y = zahlIn(t, von + 6, 4);
        }
        lang = 10;
    }
    if (form == DatumsForm::keine)
        return r;
    if (n > lang) {
        // Only a time of day may follow, after a blank or "T".
        const char trenner = zeichenAn(t, von + lang);
        qsizetype z = von + lang;
        if (trenner == 'T' || trenner == 't')
            ++z;
        else if (blank(trenner))
            while (z < bis && blank(zeichenAn(t, z)))
                ++z;
        else
            return r;
        const int32_t zeit = zeitIn(t, z, bis);
        if (zeit < 0 || z == von + lang)
            return r;
        r.mitZeit = true;
        r.zeit = zeit;
    }
    r.form = form;
    // Four digits are the year as written: "0021" is no year 2021.
    r.tag = toDayNumber(d, m, y);
    return r;
}

} // namespace

DateiDatum TToDates::LeseDateiDatum(QStringView text) const
{
    return leseDateiDatum(text);
}

DateiDatum TToDates::LeseDateiDatum(QByteArrayView text) const
{
    return leseDateiDatum(text);
}

QByteArray TToDates::AchtZiffern(int32_t Julian) const
{
    if (Julian < 0)
        return QByteArray();
    int d = 0, m = 0, y = 0;
    DateToDMY(Julian, d, m, y);
    return QByteArray::number(y).rightJustified(4, '0') + QByteArray::number(m).rightJustified(2, '0')
        + QByteArray::number(d).rightJustified(2, '0');
}
