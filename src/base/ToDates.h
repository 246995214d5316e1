// The date and time service of the whole program: dates as day numbers counted from 1 January 1600,
// times as seconds since midnight, picture formatting and parsing, UTC, calendar weeks and sort keys.
// One global object, `ToDates`; it keeps only the UTC offset and the clock it reads "now" from.
#pragma once

#include "base/pzstring.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <functional>
#include <memory>

// Weekdays as the stored data counts them; day 0 (1 January 1600) is a Saturday. DayOfWeek yields the
// out-of-range value 7 for "no date".
enum class DayType : int { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// The forms of a date in the files the program reads: eight digits year first ("20210315"), and ten
// characters year first ("2021-03-15", "2021/03/15") or day first ("15.03.2021", "15/03/2021").
enum class DatumsForm : uint8_t { keine, ziffern8, jahrStrich, jahrSchraeg, tagPunkt, tagSchraeg };

// A date as a file wrote it (TToDates::LeseDateiDatum).
struct DateiDatum
{
    DatumsForm form = DatumsForm::keine; // the form of the text; keine where it has none
    int32_t tag = -1; // the day number; -1 where the form holds no calendar date ("31.02.2021")
    bool mitZeit = false; // a time of day follows the date
    int32_t zeit = -1; // that time as seconds since midnight
    // Whether the text is a date of the calendar.
    bool istDatum() const { return tag >= 0; }
};

// Pictures and their formatted results are short strings of at most 40 characters.
using DateString = pzstring40;

// The pictures the stored data and the lists use.
inline const QString DatePictureYY = QStringLiteral("dd.mm.yy");
inline const QString DatePictureYYYY = QStringLiteral("dd.mm.yyyy");
inline const QString DatePictureIso = QStringLiteral("yyyy-mm-dd");
inline const QString TimePicture = QStringLiteral("hh:mm:ss");

class TToDates
{
public:
    static constexpr int32_t NoDate = -1; // day number of an empty or invalid date
    static constexpr int32_t NoTime = -1; // time value of an empty or invalid time
    static constexpr int32_t MaxDate = 876581; // 31 December 3999
    static constexpr int32_t DateTimeEpoch = 109571; // day number of 30 December 1899, platform date-time 0
    static constexpr int PictureMax = 40; // a longer picture is cut to this length

    // "Now" as local date and time; tests install a fixed clock, an empty function restores the system one.
    using Clock = std::function<QDateTime()>;
    void setClock(Clock clock);

    // Calendar
    bool IsLeapYear(int Year) const;
    int DaysInMonth(int Month, int Year) const;
    bool ValidDate(int Day, int Month, int Year) const;
    bool ValidTime(int Hours, int Minutes, int Seconds) const;
    int32_t DMYtoDate(int Day, int Month, int Year) const;
    void DateToDMY(int32_t Julian, int& Day, int& Month, int& Year) const;
    DayType DayOfWeek(int32_t Julian) const;
    DayType DayOfWeekDMY(int Day, int Month, int Year) const;
    int32_t IncDate(int32_t Julian, int Days, int Months, int Years) const;
    int32_t IncDateWochentage(int32_t Julian, int Days) const;
    int GetKW(int32_t ad) const;
    int GetVJahr(int32_t d) const;

    // Times of day
    int32_t HMStoTime(int Hours, int Minutes, int Seconds) const;
    void TimeToHMS(int32_t T, int& Hours, int& Minutes, int& Seconds) const;
    int32_t IncTime(int32_t T, int Hours, int Minutes, int Seconds) const;
    int32_t DecTime(int32_t T, int Hours, int Minutes, int Seconds) const;
    void TimeDiff(int32_t Time1, int32_t Time2, int& Hours, int& Minutes, int& Seconds) const;

    // Today and now, local and UTC
    int32_t Today() const;
    int32_t TodayUTC() const;
    int32_t CurrentTime() const;
    int32_t CurrentTimeUTC() const;
    int32_t CurrentTimeLocal() const;
    double Now() const;
    void GetTime(int& H, int& M, int& S, int& U) const;
    uint16_t DiffTimeMS(int H, int M, int S, int U) const;
    QString GetTimeS() const;
    void GetDate(int& Jahr, int& Monat, int& Tag, int& wochentag) const;

    // UTC offset: UTC = local time + offset (central European summer time: -120 minutes, -2 hours).
    // The main window sets it once at start with setUTCVersatzMinuten(getZeitZoneVersatz()). The hours
    // value (truncated toward zero) is what the settings store; the UTC operations use the minutes, so
    // zones such as UTC+05:30 come out right.
    int UTCVersatz() const { return m_utcVersatzMinuten / 60; }
    int UTCVersatzMinuten() const { return m_utcVersatzMinuten; }
    void setUTCVersatz(int hours) { m_utcVersatzMinuten = hours * 60; }
    void setUTCVersatzMinuten(int minutes) { m_utcVersatzMinuten = minutes; }
    // Minutes to add to local time to get UTC, daylight saving included (central European summer time: -120).
    int getZeitZoneVersatz() const;
    bool Sommerzeit_eingestellt() const;

    // Platform date-time: days since 30 December 1899, the fraction is the time of day.
    void DecodeTime(double dt, int& Hour, int& Min, int& Sec, int& MSec) const;
    void DecodeDate(double dt, int& Year, int& Month, int& Day) const;
    double DateToDateTime(int32_t aDate) const;
    double DateUndTimeToDateTime(int32_t aDate, int32_t atime) const;
    int32_t DateTimeToDate(double aDateTime) const;
    int32_t DateTimeToTime(double aDateTime) const;

    // Pictures: formatting
    QString DateToDateString(int32_t Julian, const QString& Picture) const;
    QString DMYtoDateString(const QString& Picture, int Day, int Month, int Year) const;
    QString TodayString(const QString& Picture) const;
    QString TodayStringUTC(const QString& Picture) const;
    QString TimeToTimeString(int32_t T, const QString& Picture) const;
    QString TimeToAmPmString(int32_t T, const QString& Picture) const;
    QString CurrentTimeString(const QString& Picture) const;
    QString CurrentTimeStringUTC(const QString& Picture) const;
    QString CurrentTimeStringLocal(const QString& Picture) const;

    // Pictures: parsing. A text whose length differs from its picture is no date / no time (-1).
    // DateStringToDMY hands back the year with two digits already expanded.
    bool DateStringToDMY(const QString& Picture, const QString& S, int& Day, int& Month, int& Year) const;
    int32_t DateStringToDate(const QString& S, const QString& Picture) const;
    int32_t TimeStringToTime(const QString& S, const QString& Picture) const;

    // The one answer to "is this a date" for text read from files (imports, stored log tables):
    // a text of a DatumsForm, blanks around it aside, and optionally a time of day after a blank
    // or "T" ("15.03.2021 14:30", "2021-03-15T14:30:00", "20210315 1430"; "hh:mm", "hh:mm:ss",
    // "hhmm" or "hhmmss", a "Z" after it). Its form comes from its shape alone; its day only
    // where the calendar has it. A text with anything else after the date, or a time that is no
    // time of day, has no form.
    DateiDatum LeseDateiDatum(QStringView text) const;
    DateiDatum LeseDateiDatum(QByteArrayView text) const;
    // The 8 digits "yyyymmdd" of a day number; empty for no date.
    QByteArray AchtZiffern(int32_t Julian) const;

    // Sort keys: Isam = true gives the 4 bytes of the value, most significant first, as Windows-1252
    // characters; Isam = false the plain decimal digits for integer SQL columns.
    QString DateToSortString(int32_t Julian, bool Isam) const;
    QString TimeToSortString(int32_t T, bool Isam) const;
    QString VDefDatestringToSortString(const QString& s, bool Isam = true) const;
    QString VDefTimestringToSortString(const QString& s, bool Isam = true) const;
    // Descending key of a date "dd.mm.yyyy" and a time "hh:mm": later moments sort first.
    QString GetDatumESC(const QString& datums, const QString& zeits) const;

    // Typed input
    QString VervollstaendigeDatum(const QString& leer) const;
    QString VervollstaendigeUhrzeit(const QString& leer) const;

    // Text rearrangements
    QString DMY2YMD(const QString& d) const;
    QString YMD2DMY(const QString& d) const;
    QString H_M2HM(const QString& s) const;
    QString DatumDeutsch(const QString& s) const { return s; }
    QString DatumConvert(const QString& s) const { return s; }

    // Waiting while the user interface stays alive; ends at once when the application quits.
    void waitms(int Milliseconds) const;
    void waitms2(int Milliseconds) const;

private:
    QDateTime localNow() const;
    QDateTime utcNow() const;
    int32_t dateOf(const QDate& d) const;

    int m_utcVersatzMinuten = -120; // until the main window computes the real offset
    std::unique_ptr<Clock> m_clock; // behind a pointer so the global can be constant-initialised
};

// Constant-initialised, so start-up code of other units may use it.
inline constinit TToDates ToDates;
