#include "base/ToDates.h"

#include "platform/Cp1252.h"

#include <QCoreApplication>
#include <QDate>
#include <QTimer>
#include <algorithm>
#include <ctime>
#include <gtest/gtest.h>
#include <thread>

// Readable QString values in failure messages.
static void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// A fixed "now" for the duration of a test; the system clock comes back afterwards.
class ToDatesClock : public ::testing::Test
{
protected:
    void setNow(QDate d, QTime t)
    {
        const QDateTime now(d, t);
        ToDates.setClock([now] { return now; });
    }
    void SetUp() override
    {
        savedOffset = ToDates.UTCVersatzMinuten();
        setNow(QDate(2025, 5, 12), QTime(10, 30, 15, 250));
    }
    void TearDown() override
    {
        ToDates.setClock({});
        ToDates.setUTCVersatzMinuten(savedOffset);
    }
    int savedOffset = 0;
};

// Switches the process time zone for one test and restores it.
class TimeZoneGuard
{
public:
    explicit TimeZoneGuard(const char* zone)
        : m_had(qEnvironmentVariableIsSet("TZ"))
        , m_old(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~TimeZoneGuard()
    {
        if (m_had)
            qputenv("TZ", m_old);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    bool m_had;
    QByteArray m_old;
};

int32_t day(int d, int m, int y)
{
    return ToDates.DMYtoDate(d, m, y);
}

} // namespace

TEST(ToDates, DayNumbersOfKnownDates)
{
    struct Case
    {
        int d, m, y;
        int32_t n;
    };
    const Case cases[] = {
        { 1, 1, 1600, 0 },
        { 31, 1, 1600, 30 },
        { 1, 2, 1600, 31 },
        { 29, 2, 1600, 59 },
        { 1, 3, 1600, 60 },
        { 28, 2, 1900, 109631 },
        { 1, 1, 1900, 109573 },
        { 1, 1, 1970, 135140 },
        { 1, 1, 2000, 146097 },
        { 29, 2, 2000, 146156 },
        { 12, 5, 2025, 155360 },
        { 28, 2, 2100, 182680 },
        { 1, 3, 2100, 182681 },
        { 31, 12, 3999, 876581 },
        // Two-digit years: 00..39 are 20xx, 40..99 are 19xx.
        { 1, 1, 25, 155229 },
        { 1, 1, 39, 160342 },
        { 1, 1, 40, 124182 },
        { 1, 1, 0, 146097 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1.%2.%3").arg(c.d).arg(c.m).arg(c.y).toStdString());
        EXPECT_EQ(ToDates.DMYtoDate(c.d, c.m, c.y), c.n);
        int d, m, y;
        ToDates.DateToDMY(c.n, d, m, y);
        EXPECT_EQ(d, c.d);
        EXPECT_EQ(m, c.m);
        EXPECT_EQ(y, c.y < 100 ? (c.y < 40 ? 2000 + c.y : 1900 + c.y) : c.y);
    }
}

TEST(ToDates, InvalidDatesGiveNoDate)
{
    struct Case
    {
        int d, m, y;
    };
    const Case cases[] = {
        { 29, 2, 1900 },
        { 29, 2, 2100 },
        { 29, 2, 2023 },
        { 1, 1, 1599 },
        { 31, 12, 1599 },
        { 1, 1, 4000 },
        { 0, 1, 2000 },
        { 32, 1, 2000 },
        { 1, 0, 2000 },
        { 1, 13, 2000 },
        { 31, 4, 2025 },
        { -1, 5, 2025 },
        { 1, 1, 100 },
        { 1, 1, -1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1.%2.%3").arg(c.d).arg(c.m).arg(c.y).toStdString());
        EXPECT_FALSE(ToDates.ValidDate(c.d, c.m, c.y));
        EXPECT_EQ(ToDates.DMYtoDate(c.d, c.m, c.y), -1);
    }
    int d = 9, m = 9, y = 9;
    ToDates.DateToDMY(-1, d, m, y);
    EXPECT_EQ(d + m + y, 0);
}

TEST(ToDates, EveryDayOfTheRangeMatchesTheCivilCalendar)
{
    // QDate counts its own Julian days; 1 January 1600 is its day 2305448.
    const qint64 base = QDate(1600, 1, 1).toJulianDay();
    for (int32_t n = 0; n <= TToDates::MaxDate; ++n) {
        const QDate q = QDate::fromJulianDay(base + n);
        int d, m, y;
        ToDates.DateToDMY(n, d, m, y);
        if (d != q.day() || m != q.month() || y != q.year() || ToDates.DMYtoDate(d, m, y) != n
            || int(ToDates.DayOfWeek(n)) != q.dayOfWeek() % 7) {
            FAIL() << "day " << n << " gives " << d << "." << m << "." << y << ", expected "
                   << q.toString(Qt::ISODate).toStdString();
        }
    }
}

TEST(ToDates, LeapYearsAndMonthLengths)
{
    struct Case
    {
        int year;
        bool leap;
    };
    const Case cases[] = { { 1600, true }, { 1700, false }, { 1900, false }, { 2000, true }, { 2023, false },
        { 2024, true }, { 2100, false }, { 2400, true }, { 4000, false }, { 8000, false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        EXPECT_EQ(ToDates.IsLeapYear(c.year), c.leap);
        if (c.year < 4000) {
            EXPECT_EQ(ToDates.DaysInMonth(2, c.year), c.leap ? 29 : 28);
        }
    }
    EXPECT_EQ(ToDates.DaysInMonth(2, 24), 29); // two-digit year 2024
    EXPECT_EQ(ToDates.DaysInMonth(4, 2025), 30);
    EXPECT_EQ(ToDates.DaysInMonth(0, 2025), 0);
    EXPECT_EQ(ToDates.DaysInMonth(13, 2025), 0);
}

TEST(ToDates, WeekdaysAndQuarters)
{
    EXPECT_EQ(ToDates.DayOfWeek(0), DayType::Saturday);
    EXPECT_EQ(ToDates.DayOfWeek(155360), DayType::Monday);
    EXPECT_EQ(int(ToDates.DayOfWeek(-1)), 7);
    EXPECT_EQ(ToDates.DayOfWeekDMY(1, 1, 2021), DayType::Friday);
    EXPECT_EQ(int(ToDates.DayOfWeekDMY(30, 2, 2021)), 7);
    EXPECT_EQ(ToDates.GetVJahr(day(31, 3, 2025)), 1);
    EXPECT_EQ(ToDates.GetVJahr(day(1, 4, 2025)), 2);
    EXPECT_EQ(ToDates.GetVJahr(day(30, 9, 2025)), 3);
    EXPECT_EQ(ToDates.GetVJahr(day(1, 10, 2025)), 4);
    EXPECT_EQ(ToDates.GetVJahr(-1), 0);
}

TEST(ToDates, CalendarArithmetic)
{
    struct Case
    {
        int32_t from;
        int days, months, years;
        int32_t expected;
    };
    const Case cases[] = {
        { day(31, 1, 2022), 0, 1, 0, day(3, 3, 2022) },
        { day(31, 1, 2024), 0, 1, 0, day(2, 3, 2024) },
        { day(15, 3, 2025), 0, -13, 0, day(15, 2, 2024) },
        { day(15, 1, 2025), 0, -1, 0, day(15, 12, 2024) },
        { day(15, 12, 2025), 0, 1, 0, day(15, 1, 2026) },
        { day(29, 2, 2024), 0, 0, 1, day(1, 3, 2025) },
        { day(12, 5, 2025), -30, 0, 0, day(12, 4, 2025) },
        { day(12, 5, 2025), 1, 2, 3, day(13, 7, 2028) },
        { day(1, 1, 1600), -1, 0, 0, -1 },
        { day(31, 12, 3999), 1, 0, 0, -1 },
        { day(15, 6, 2000), 0, 0, -500, -1 },
        { -1, 1, 0, 0, -1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            testing::Message() << c.from << " + " << c.days << "d " << c.months << "m " << c.years << "y");
        EXPECT_EQ(ToDates.IncDate(c.from, c.days, c.months, c.years), c.expected);
    }
}

TEST(ToDates, WorkingDaysSkipWeekends)
{
    const int32_t fri = day(16, 5, 2025), sat = day(17, 5, 2025), mon = day(19, 5, 2025);
    struct Case
    {
        int32_t from;
        int days;
        int32_t expected;
    };
    const Case cases[] = {
        { fri, 1, mon },
        { fri, 5, day(23, 5, 2025) },
        { sat, 1, mon },
        { sat, 0, sat }, // zero steps leave even a weekend day
        { mon, -1, fri },
        { mon, -6, day(9, 5, 2025) },
        { -1, 3, -1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " by " << c.days);
        EXPECT_EQ(ToDates.IncDateWochentage(c.from, c.days), c.expected);
    }
}

TEST(ToDates, CalendarWeeksAroundNewYear)
{
    struct Case
    {
        int d, m, y, week;
    };
    const Case cases[] = {
        { 31, 12, 2020, 53 },
        { 1, 1, 2021, 53 },
        { 3, 1, 2021, 53 },
        { 4, 1, 2021, 1 },
        { 29, 12, 2025, 1 },
        { 28, 12, 2026, 53 },
        { 31, 12, 2026, 53 },
        { 1, 1, 2027, 53 },
        { 3, 1, 2027, 53 },
        { 4, 1, 2027, 1 },
        { 30, 12, 2024, 1 },
        { 1, 1, 2026, 1 },
        { 12, 5, 2025, 20 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1.%2.%3").arg(c.d).arg(c.m).arg(c.y).toStdString());
        EXPECT_EQ(ToDates.GetKW(day(c.d, c.m, c.y)), c.week);
    }
    EXPECT_EQ(ToDates.GetKW(0), 0);
    EXPECT_EQ(ToDates.GetKW(-1), 0);
}

TEST(ToDates, CalendarWeeksAgreeWithIsoOverFourCenturies)
{
    for (int32_t n = day(1, 1, 1700); n <= day(31, 12, 2100); ++n) {
        const QDate q = QDate(1600, 1, 1).addDays(n);
        if (ToDates.GetKW(n) != q.weekNumber())
            FAIL() << q.toString(Qt::ISODate).toStdString() << ": " << ToDates.GetKW(n) << " instead of "
                   << q.weekNumber();
    }
}

TEST(ToDates, DatePicturesFormat)
{
    struct Case
    {
        int32_t date;
        const char* picture;
        const char* expected;
    };
    const int32_t may12 = 155360;
    const Case cases[] = {
        { may12, "dd.mm.yyyy", "12.05.2025" },
        { may12, "dd.mm.yy", "12.05.25" },
        { may12, "yyyy-mm-dd", "2025-05-12" },
        { may12, "yyyymmdd", "20250512" },
        { may12, "yymmdd", "250512" },
        { day(5, 3, 2024), "DD.MM.YY", " 5. 3.24" },
        { day(5, 3, 2024), "d.m.yyyy", "5.3.2024" },
        { day(25, 3, 2024), "d.m.yyyy", "5.3.2024" }, // a short run keeps the last digits
        { day(5, 3, 2024), "dd nnn yyyy", "05 Mar 2024" },
        { day(5, 3, 2024), "dd NNN yyyy", "05 MAR 2024" },
        { may12, "w, dd. nnnnnnnnn yyyy", "M, 12. May       2025" },
        { may12, "WWW dd.mm.", "MON 12.05." },
        { day(17, 9, 2025), "wwwwwwwwww|nnnnnnnnnn", "Wednesday |September " },
        { may12, "[dd/mm/yyyy]", "[12/05/2025]" },
        { -1, "dd.mm.yyyy", "  .  .    " },
        { -1, "w, DD. nnn YY", " ,   .       " },
        { may12, "dd.mm.yyyy dd.mm.yyyy xxxxxxxxxxxxxxxxxxxxxxxxxxxx",
            "12.05.2025 dd.mm.yyyy xxxxxxxxxxxxxxxxxx" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        EXPECT_EQ(ToDates.DateToDateString(c.date, QString::fromLatin1(c.picture)),
            QString::fromLatin1(c.expected));
    }
    EXPECT_EQ(ToDates.DMYtoDateString("DD.MM.YY", 5, 3, 2024), " 5. 3.24");
    EXPECT_EQ(ToDates.DMYtoDateString("dd.mm.yyyy", 5, 3, 24), "05.03.2024");
    EXPECT_EQ(ToDates.DMYtoDateString("nnn", 5, 13, 2024), "   ");
}

TEST(ToDates, DatePicturesParse)
{
    struct Case
    {
        const char* text;
        const char* picture;
        int32_t expected;
    };
    const int32_t may12 = 155360;
    const Case cases[] = {
        { "12.05.2025", "dd.mm.yyyy", may12 },
        { "2025-05-12", "dd.mm.yyyy", may12 }, // ISO text read through the German picture
        { "2025-05-12", "yyyy-mm-dd", may12 },
        { "20250512", "yyyymmdd", may12 },
        { "12.05.25", "dd.mm.yy", may12 },
        { "12.05.87", "dd.mm.yy", day(12, 5, 1987) },
        { "12.05.00", "dd.mm.yy", day(12, 5, 2000) },
        { " 5. 3.24", "DD.MM.YY", day(5, 3, 2024) },
        { "12 MAY 2025", "dd nnn yyyy", may12 },
        { "12 may 2025", "dd NNN yyyy", may12 },
        { "12 Mai 2025", "dd nnn yyyy", -1 },
        { "12.05.", "dd.mm.", day(12, 5, 2000) }, // no year in the text: year 0 is 2000
        { "0512", "mmdd", day(12, 5, 2000) },
        { "05.2025", "mm.yyyy", day(1, 5, 2025) }, // no day: the 1st
        { "1.5.2025", "dd.mm.yyyy", -1 }, // length differs from the picture
        { "", "dd.mm.yyyy", -1 },
        { "  .  .    ", "dd.mm.yyyy", -1 },
        { "31.02.2025", "dd.mm.yyyy", -1 },
        { "12.xx.2025", "dd.mm.yyyy", -1 },
        { "12.-5.2025", "dd.mm.yyyy", -1 },
        { "29.02.1900", "dd.mm.yyyy", -1 },
        { "31.12.3999", "dd.mm.yyyy", TToDates::MaxDate },
        { "01.01.1600", "dd.mm.yyyy", 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "'" << c.text << "' as " << c.picture);
        EXPECT_EQ(ToDates.DateStringToDate(QString::fromLatin1(c.text), QString::fromLatin1(c.picture)),
            c.expected);
    }
    int d = 0, m = 0, y = 0;
    EXPECT_TRUE(ToDates.DateStringToDMY("dd.mm.yy", "12.05.25", d, m, y));
    EXPECT_EQ(y, 2025);
    EXPECT_FALSE(ToDates.DateStringToDMY("dd.mm.yyyy", "12.13.2025", d, m, y));
}

TEST(ToDates, DatePicturesRoundTrip)
{
    const char* pictures[]
        = { "dd.mm.yyyy", "yyyy-mm-dd", "yyyymmdd", "DD.MM.YYYY", "dd nnn yyyy", "NNN dd yyyy" };
    const int32_t days[] = { 0, 59, 60, 109573, 146156, 155360, 182680, TToDates::MaxDate };
    for (const char* p : pictures) {
        for (int32_t n : days) {
            SCOPED_TRACE(testing::Message() << p << " " << n);
            const QString pic = QString::fromLatin1(p);
            EXPECT_EQ(ToDates.DateStringToDate(ToDates.DateToDateString(n, pic), pic), n);
        }
    }
}

TEST(ToDates, TimePicturesFormat)
{
    struct Case
    {
        int32_t time;
        const char* picture;
        const char* expected;
    };
    const Case cases[] = {
        { 45000, "hh:mm:ss", "12:30:00" },
        { 34205, "hh:mm", "09:30" },
        { 34205, "HH:MM:SS", " 9:30: 5" },
        { 34205, "hhmm", "0930" },
        { 34205, "hhmmss", "093005" },
        { 0, "hh:mm te", "12:00 am" },
        { 34200, "hh:mm te", "09:30 am" },
        { 45000, "hh:mm te", "12:30 pm" },
        { 81000, "hh:mm t", "10:30 p" },
        { 86399, "hh:mm:ss", "23:59:59" },
        { -1, "hh:mm", "  :  " },
        { -1, "hh:mm:ss", "  :  :  " },
        { -1, "hh:mm te", "  :     " },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.time << " as " << c.picture);
        EXPECT_EQ(ToDates.TimeToTimeString(c.time, QString::fromLatin1(c.picture)),
            QString::fromLatin1(c.expected));
    }
    EXPECT_EQ(ToDates.TimeToAmPmString(81000, "hh:mm"), "10:30");
    EXPECT_EQ(ToDates.TimeToAmPmString(81000, "hh:mm t"), "10:30 p");
}

TEST(ToDates, TimePicturesParse)
{
    struct Case
    {
        const char* text;
        const char* picture;
        int32_t expected;
    };
    const Case cases[] = {
        { "12:30:15", "hh:mm:ss", 45015 },
        { "12:30", "hh:mm:ss", 45000 }, // seconds may be left out
        { "1230", "hhmmss", 45000 },
        { "12:30:15", "hh:mm", 45000 }, // seconds beyond the picture are ignored
        { "123015", "hhmm", 45000 },
        { "0930", "hhmm", 34200 },
        { " 9:30", "HH:MM", 34200 },
        { "00:00", "hh:mm", 0 },
        { "23:59:59", "hh:mm:ss", 86399 },
        { "23:60:60", "hh:mm:ss", 60 }, // 60 passes and carries
        { "12:30 pm", "hh:mm te", 45000 },
        { "12:30 am", "hh:mm te", 1800 },
        { "09:30 PM", "hh:mm te", 77400 },
        { "09:30   ", "hh:mm te", 34200 },
        { "13:30 pm", "hh:mm te", -1 },
        { "00:30 am", "hh:mm te", -1 },
        { "09:30 xm", "hh:mm te", -1 },
        { "09:30 ax", "hh:mm te", -1 },
        // A text that does not fit its picture is no time, never midnight.
        { "1230", "hh:mm:ss", -1 },
        { "930", "hhmm", -1 },
        { "9:30", "hh:mm", -1 },
        { "", "hh:mm", -1 },
        { "12:30:1", "hh:mm:ss", -1 },
        // Unreadable or out of range.
        { "  :  ", "hh:mm", -1 },
        { "ab:cd", "hh:mm", -1 },
        { "24:00", "hh:mm", -1 },
        { "12:61", "hh:mm", -1 },
        { "-1:30", "hh:mm", -1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "'" << c.text << "' as " << c.picture);
        EXPECT_EQ(ToDates.TimeStringToTime(QString::fromLatin1(c.text), QString::fromLatin1(c.picture)),
            c.expected);
    }
}

TEST(ToDates, TimeArithmetic)
{
    EXPECT_TRUE(ToDates.ValidTime(23, 60, 60));
    EXPECT_FALSE(ToDates.ValidTime(24, 0, 0));
    EXPECT_FALSE(ToDates.ValidTime(0, 61, 0));
    EXPECT_FALSE(ToDates.ValidTime(0, 0, 61));
    EXPECT_EQ(ToDates.HMStoTime(23, 60, 60), 60);
    EXPECT_EQ(ToDates.HMStoTime(25, 0, 0), 3600);
    int h = 9, m = 9, s = 9;
    ToDates.TimeToHMS(45015, h, m, s);
    EXPECT_EQ(h * 10000 + m * 100 + s, 123015);
    ToDates.TimeToHMS(-1, h, m, s);
    EXPECT_EQ(h + m + s, 0);
    EXPECT_EQ(ToDates.IncTime(84600, 2, 0, 0), 5400); // 23:30 + 2 h wraps to 01:30
    EXPECT_EQ(ToDates.DecTime(5400, 2, 0, 0), 84600);
    EXPECT_EQ(ToDates.DecTime(5400, 26, 0, 0), 84600);
    EXPECT_EQ(ToDates.IncTime(-1, 1, 0, 0), -1);
    EXPECT_EQ(ToDates.DecTime(-1, 1, 0, 0), -1);
    ToDates.TimeDiff(3600, 45015, h, m, s);
    EXPECT_EQ(h * 10000 + m * 100 + s, 113015);
}

TEST(ToDates, SortKeysOrderLikeTheValues)
{
    // The ISAM form: four bytes, most significant first.
    const QString isam = ToDates.DateToSortString(155360, true);
    ASSERT_EQ(isam.size(), 4);
    EXPECT_EQ(Cp1252::fromUnicode(isam), QByteArray("\x00\x02\x5E\xE0", 4));
    EXPECT_EQ(ToDates.DateToSortString(155360, false), "155360");
    EXPECT_EQ(ToDates.TimeToSortString(45000, false), "45000");
    EXPECT_EQ(Cp1252::fromUnicode(ToDates.TimeToSortString(45000, true)), QByteArray("\x00\x00\xAF\xC8", 4));

    // Values whose bytes cross 0x7F/0x80 and the undefined code page bytes must still order byte-wise.
    std::vector<int32_t> values = { 0, 1, 127, 128, 129, 141, 143, 144, 157, 255, 256, 0x8000, 0x8100, 0xFFFF,
        0x10000, 0x9D0000, 86399, 146097, 155360, TToDates::MaxDate };
    std::sort(values.begin(), values.end());
    for (size_t i = 1; i < values.size(); ++i) {
        SCOPED_TRACE(testing::Message() << values[i - 1] << " < " << values[i]);
        const QByteArray a = Cp1252::fromUnicode(ToDates.DateToSortString(values[i - 1], true));
        const QByteArray b = Cp1252::fromUnicode(ToDates.DateToSortString(values[i], true));
        EXPECT_EQ(a.size(), 4);
        EXPECT_LT(a, b);
    }
    EXPECT_EQ(ToDates.VDefDatestringToSortString("12.05.2025", false), "155360");
    EXPECT_EQ(ToDates.VDefTimestringToSortString("12:30", false), "45000");
    EXPECT_EQ(ToDates.VDefDatestringToSortString("", false), "-1");
}

TEST(ToDates, DescendingDateTimeKey)
{
    struct Case
    {
        const char* date;
        const char* time;
        const char* expected;
    };
    const Case cases[] = {
        { "12.05.2025", "10:30", "797494878970" },
        { "12.05.2025", "", "797494880000" },
        { "", "", "1000000000000" },
        { "1.5.2025", "10:30", "1000000000000" },
        { "2025-05-12", "10:30", "1000000000000" },
        { "  .  .    ", "  :  ", "1000000000000" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.date << " " << c.time);
        EXPECT_EQ(ToDates.GetDatumESC(QString::fromLatin1(c.date), QString::fromLatin1(c.time)),
            QString::fromLatin1(c.expected));
    }
    // Later moments sort first.
    EXPECT_LT(ToDates.GetDatumESC("12.05.2025", "10:31"), ToDates.GetDatumESC("12.05.2025", "10:30"));
    EXPECT_LT(ToDates.GetDatumESC("01.01.2026", "00:00"), ToDates.GetDatumESC("31.12.2025", "23:59"));
}

TEST(ToDates, TextRearrangements)
{
    EXPECT_EQ(ToDates.DMY2YMD("12.05.2025"), "20250512");
    EXPECT_EQ(ToDates.YMD2DMY("20250512"), "12.05.2025");
    EXPECT_EQ(ToDates.H_M2HM("09:30"), "0930");
    EXPECT_EQ(ToDates.DatumDeutsch("2025-05-12"), "2025-05-12");
    EXPECT_EQ(ToDates.DatumConvert("x"), "x");
}

TEST_F(ToDatesClock, CompletesTypedDates)
{
    // Today is 12.05.2025.
    struct Case
    {
        const char* typed;
        const char* expected;
    };
    const Case cases[] = {
        { "0", "12.05.2025" },
        { "5", "05.05.2025" },
        { "00", "12.05.2025" },
        { "17", "17.05.2025" },
        { "05", "05.05.2025" },
        { "45", "04.05.2025" },
        { "4.5", "04.05.2025" },
        { "12.", "12.01.2025" },
        { "125", "12.05.2025" },
        { "120", "12.01.2025" },
        { "1.12", "01.12.2025" },
        { "12.5", "12.05.2025" },
        { "12.0", "12.01.2025" },
        { "1205", "12.05.2025" },
        { "12525", "12.05.2025" },
        { "12587", "12.05.1987" },
        { "12.05", "12.05.2025" },
        { "12.05.", "12.05.2025" },
        { "1.5.25", "01.05.2025" },
        { "1.5.87", "01.05.1987" },
        { "120525", "12.05.2025" },
        { "120587", "12.05.1987" },
        { "12.5.25", "12.05.2025" },
        { "12.5.87", "12.05.1987" },
        { "1.05.25", "01.05.2025" },
        { "1.05.99", "01.05.1999" },
        { "12.05.2", "12.05.2025" },
        { "1205202", "12.05.2022" },
        { "12345.6", "12345.6" },
        { "12052025", "12.05.2025" },
        { "1.5.2025", "01.05.2025" },
        { "12.05.25", "12.05.2025" },
        { "12.05.87", "12.05.1987" },
        { "12.5.2025", "12.05.2025" },
        { "1.12.2025", "01.12.2025" },
        { "12.05.2025", "12.05.2025" },
        { "  12,5,25 ", "12.05.2025" },
        { "\t5\r\n", "05.05.2025" }, // control characters count as blanks
        { "12.05.2025 x", "12.05.2025 x" }, // longer than 10: untouched
        { "", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(
            ToDates.VervollstaendigeDatum(QString::fromLatin1(c.typed)), QString::fromLatin1(c.expected));
    }
}

TEST(ToDates, CompletesTypedTimes)
{
    struct Case
    {
        const char* typed;
        const char* expected;
    };
    const Case cases[] = {
        { "9:30", "09:30" }, { "9.30", "09:30" }, { "9,30", "09:30" }, { "0930", "09:30" },
        { "930", "09:30" }, { " 930 ", "09:30" }, { "930\t", "09:30" }, { "09:30", "09:30" },
        { "12:30:15", "12:30:15" }, { "", "" },
        { "  12:30:15:000 ", "  12:30:15:000 " }, // too long: as given
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(
            ToDates.VervollstaendigeUhrzeit(QString::fromLatin1(c.typed)), QString::fromLatin1(c.expected));
    }
}

TEST_F(ToDatesClock, TodayAndNowComeFromTheClock)
{
    EXPECT_EQ(ToDates.Today(), 155360);
    EXPECT_EQ(ToDates.CurrentTime(), 10 * 3600 + 30 * 60 + 15);
    EXPECT_EQ(ToDates.CurrentTimeLocal(), ToDates.CurrentTime());
    EXPECT_EQ(ToDates.TodayString("dd.mm.yyyy"), "12.05.2025");
    EXPECT_EQ(ToDates.CurrentTimeString("hh:mm:ss"), "10:30:15");
    EXPECT_EQ(ToDates.CurrentTimeStringLocal("hh:mm"), "10:30");
    EXPECT_EQ(ToDates.GetTimeS(), "10:30:15:0250");
    EXPECT_DOUBLE_EQ(ToDates.Now(), 45789.0 + (37815.25 / 86400.0));
    int j, m, t, w;
    ToDates.GetDate(j, m, t, w);
    EXPECT_EQ(j * 10000 + m * 100 + t, 20250512);
    EXPECT_EQ(w, 1);
    EXPECT_EQ(ToDates.DiffTimeMS(10, 30, 14, 750), 500);
    // Across midnight the 16-bit difference wraps.
    setNow(QDate(2025, 5, 13), QTime(0, 0, 0, 100));
    EXPECT_EQ(ToDates.DiffTimeMS(23, 59, 59, 900), uint16_t(100 - 86399900));
}

TEST_F(ToDatesClock, UtcFromTheStoredOffset)
{
    // Before the main window sets it, the offset is -2 hours.
    ToDates.setUTCVersatz(-2);
    setNow(QDate(2025, 5, 12), QTime(1, 30));
    EXPECT_EQ(ToDates.TodayUTC(), 155359);
    EXPECT_EQ(ToDates.CurrentTimeUTC(), 23 * 3600 + 30 * 60);
    EXPECT_EQ(ToDates.TodayStringUTC("dd.mm.yyyy"), "11.05.2025");
    EXPECT_EQ(ToDates.CurrentTimeStringUTC("hh:mm"), "23:30");

    // The morning the clocks go forward: wall time minus the offset, not real elapsed time.
    setNow(QDate(2025, 3, 30), QTime(3, 30));
    EXPECT_EQ(ToDates.CurrentTimeUTC(), 1 * 3600 + 30 * 60);
    EXPECT_EQ(ToDates.TodayUTC(), ToDates.DMYtoDate(30, 3, 2025));

    ToDates.setUTCVersatz(5);
    setNow(QDate(2025, 5, 12), QTime(20, 0));
    EXPECT_EQ(ToDates.TodayUTC(), 155361);
    EXPECT_EQ(ToDates.CurrentTimeUTC(), 3600);
    EXPECT_EQ(ToDates.UTCVersatz(), 5);
}

TEST_F(ToDatesClock, ZoneOffsetOfBerlin)
{
    TimeZoneGuard zone("Europe/Berlin");
    setNow(QDate(2025, 1, 15), QTime(12, 0));
    EXPECT_EQ(ToDates.getZeitZoneVersatz(), -60);
    EXPECT_FALSE(ToDates.Sommerzeit_eingestellt());
    setNow(QDate(2025, 7, 15), QTime(12, 0));
    EXPECT_EQ(ToDates.getZeitZoneVersatz(), -120);
    EXPECT_TRUE(ToDates.Sommerzeit_eingestellt());
}

TEST_F(ToDatesClock, HalfHourZoneKeepsItsMinutes)
{
    TimeZoneGuard zone("Asia/Kolkata");
    setNow(QDate(2025, 5, 12), QTime(5, 15));
    const int minutes = ToDates.getZeitZoneVersatz();
    EXPECT_EQ(minutes, -330);
    ToDates.setUTCVersatzMinuten(minutes);
    EXPECT_EQ(ToDates.UTCVersatz(), -5); // the stored hours value, truncated toward zero
    // 05:15 in India is 23:45 UTC of the day before; whole hours would say 00:15 of the same day.
    EXPECT_EQ(ToDates.CurrentTimeUTC(), 23 * 3600 + 45 * 60);
    EXPECT_EQ(ToDates.TodayUTC(), 155359);
    setNow(QDate(2025, 5, 12), QTime(10, 0));
    EXPECT_EQ(ToDates.CurrentTimeStringUTC("hh:mm"), "04:30");
    EXPECT_EQ(ToDates.TodayUTC(), 155360);
}

TEST(ToDates, PlatformDateTime)
{
    struct Case
    {
        int32_t date, time;
        double dt;
    };
    const Case cases[] = {
        { day(30, 12, 1899), 0, 0.0 },
        { day(1, 1, 1900), 0, 2.0 },
        { 155360, 0, 45789.0 },
        { 155360, 6 * 3600, 45789.25 },
        { 155360, 18 * 3600, 45789.75 },
        { day(29, 12, 1899), 6 * 3600, -1.25 }, // before the epoch the fraction counts away from zero
        { day(1, 1, 1600), 12 * 3600, -109571.5 },
        { TToDates::MaxDate, 0, 767010.0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.date << " " << c.time);
        EXPECT_DOUBLE_EQ(ToDates.DateUndTimeToDateTime(c.date, c.time), c.dt);
        EXPECT_EQ(ToDates.DateTimeToDate(c.dt), c.date);
        EXPECT_EQ(ToDates.DateTimeToTime(c.dt), c.time);
    }
    EXPECT_DOUBLE_EQ(ToDates.DateToDateTime(155360), 45789.0);
    EXPECT_DOUBLE_EQ(ToDates.DateToDateTime(-1), 0.0);
    EXPECT_EQ(ToDates.DateTimeToDate(1e9), -1);
    int h, m, s, ms;
    ToDates.DecodeTime(45789.0 + 37815.25 / 86400.0, h, m, s, ms);
    EXPECT_EQ(h * 10000000 + m * 100000 + s * 1000 + ms, 103015250);
    // Just below the next day rounds up to it, as the platform rounds to milliseconds first.
    EXPECT_EQ(ToDates.DateTimeToDate(45789.9999999999), 155361);
    int y, mo, d;
    ToDates.DecodeDate(45789.5, y, mo, d);
    EXPECT_EQ(y * 10000 + mo * 100 + d, 20250512);
}

TEST(ToDates, WaitKeepsEventsFlowing)
{
    bool fired = false;
    QTimer::singleShot(0, [&fired] { fired = true; });
    ToDates.waitms(30);
    EXPECT_TRUE(fired);
    fired = false;
    QTimer::singleShot(0, [&fired] { fired = true; });
    ToDates.waitms2(30);
    EXPECT_TRUE(fired);
}

TEST(ToDates, WaitOffTheGuiThreadLeavesItsEventsAlone)
{
    bool fired = false;
    QTimer::singleShot(0, [&fired] { fired = true; });
    std::thread worker([] {
        ToDates.waitms(5);
        ToDates.waitms2(5);
    });
    worker.join();
    EXPECT_FALSE(fired); // only the GUI thread may run the GUI thread's events
    QCoreApplication::processEvents();
    EXPECT_TRUE(fired);
}

// The one answer to "is this a date" for text from files: the form by the shape, the day only where
// the calendar has it, a time of day after a blank or "T", and nothing else after the date.
TEST(ToDatesDateiDatum, FormKalenderUndZeit)
{
    struct Case
    {
        const char* text;
        DatumsForm form;
        int tag, monat, jahr; // 0: no date of the calendar
        int zeit; // seconds; -1 for none
    };
    const Case cases[] = {
        { "20210315", DatumsForm::ziffern8, 15, 3, 2021, -1 },
        { "  20210315 ", DatumsForm::ziffern8, 15, 3, 2021, -1 },
        { "2021-03-15", DatumsForm::jahrStrich, 15, 3, 2021, -1 },
        { "2021/03/15", DatumsForm::jahrSchraeg, 15, 3, 2021, -1 },
        { "15.03.2021", DatumsForm::tagPunkt, 15, 3, 2021, -1 },
        { "15/03/2021", DatumsForm::tagSchraeg, 15, 3, 2021, -1 },
        { "29.02.2024", DatumsForm::tagPunkt, 29, 2, 2024, -1 },
        // The shape without the calendar.
        { "31.02.2021", DatumsForm::tagPunkt, 0, 0, 0, -1 },
        { "29.02.2023", DatumsForm::tagPunkt, 0, 0, 0, -1 },
        { "99.99.2021", DatumsForm::tagPunkt, 0, 0, 0, -1 },
        { "2021-13-45", DatumsForm::jahrStrich, 0, 0, 0, -1 },
        { "03/18/2021", DatumsForm::tagSchraeg, 0, 0, 0, -1 },
        { "20210231", DatumsForm::ziffern8, 0, 0, 0, -1 },
        { "00210315", DatumsForm::ziffern8, 0, 0, 0, -1 },
        // A time of day after it.
        { "15.03.2021 14:30", DatumsForm::tagPunkt, 15, 3, 2021, 14 * 3600 + 30 * 60 },
        { "2021-03-15T14:30:05", DatumsForm::jahrStrich, 15, 3, 2021, 14 * 3600 + 30 * 60 + 5 },
        { "20210315 1430", DatumsForm::ziffern8, 15, 3, 2021, 14 * 3600 + 30 * 60 },
        { "20210315 143005Z", DatumsForm::ziffern8, 15, 3, 2021, 14 * 3600 + 30 * 60 + 5 },
        { "31.02.2021 14:30", DatumsForm::tagPunkt, 0, 0, 0, 14 * 3600 + 30 * 60 },
        // No form: other text, other lengths, a time that is none, anything else after the date.
        { "gestern", DatumsForm::keine, 0, 0, 0, -1 },
        { "", DatumsForm::keine, 0, 0, 0, -1 },
        { "2024010", DatumsForm::keine, 0, 0, 0, -1 },
        { "202101031", DatumsForm::keine, 0, 0, 0, -1 },
        { "2021.03.15", DatumsForm::keine, 0, 0, 0, -1 },
        { "15-03-2021", DatumsForm::keine, 0, 0, 0, -1 },
        { "2021-03/15", DatumsForm::keine, 0, 0, 0, -1 },
        { "15.03.2021 25:00", DatumsForm::keine, 0, 0, 0, -1 },
        { "15.03.2021 abends", DatumsForm::keine, 0, 0, 0, -1 },
        { "15.03.2021x", DatumsForm::keine, 0, 0, 0, -1 },
        { "15.03.2021T", DatumsForm::keine, 0, 0, 0, -1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        for (const DateiDatum d : { ToDates.LeseDateiDatum(QByteArrayView(c.text)),
                 ToDates.LeseDateiDatum(QString::fromLatin1(c.text)) }) {
            EXPECT_EQ(d.form, c.form);
            EXPECT_EQ(d.istDatum(), c.tag > 0);
            if (c.tag > 0) {
                EXPECT_EQ(d.tag, ToDates.DMYtoDate(c.tag, c.monat, c.jahr));
                EXPECT_EQ(QString::fromLatin1(ToDates.AchtZiffern(d.tag)),
                    QStringLiteral("%1%2%3")
                        .arg(c.jahr)
                        .arg(c.monat, 2, 10, QLatin1Char('0'))
                        .arg(c.tag, 2, 10, QLatin1Char('0')));
            }
            EXPECT_EQ(d.mitZeit, c.zeit >= 0);
            if (c.zeit >= 0) {
                EXPECT_EQ(d.zeit, c.zeit);
            }
        }
    }
    EXPECT_TRUE(ToDates.AchtZiffern(TToDates::NoDate).isEmpty());
}
