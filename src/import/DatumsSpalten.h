// The date columns of an import, decided by their values. A column the mapping takes for a date
// ("DATUM", "QSLDATUM", "DATE", "QSO_DATE", "QSL_DATUM") is read as a date when its values are
// dates of one form of 8 or 10 characters, whatever the length of its name or the width of its
// column: 8 digits as year, month and day (type 'D' where they fill the column, else the wizard's
// form "20210201"), 10 characters in a form the wizard offers (type 'd' with that format:
// "2024-01-31", "2024/01/31", "31.01.2024", "31/01/2024"); values of several of these forms, or
// with a time of day after the date ("15.03.2021 14:30"), are stored as 8 digits. The form is the
// value's shape; whether it is a date of the calendar is ToDates' one answer (LeseDateiDatum),
// the same the logbook reads it by: a value that is none ("31.02.2021", "gestern") is named. A column whose
// date form was chosen (the wizard's format) keeps it. Of them the QSO date is one named so ("QSO_DATE"),
// else the first plain date ("DATUM", "DATE"), a QSL date ("QSL_DATUM", "QSLDATUM") only when there is no
// other; it goes under the name the date search looks for, "QSO_DATE", where no other column has that name.
//
// The readers call it before the log table is made, while names may still change: the table's
// columns follow the layout's names.
#pragma once

#include "base/ToDates.h"
#include "logbook/TLLogbuch.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <array>
#include <optional>

namespace DatumsSpalten {

// How a date column is read.
struct Art
{
    QChar typ;
    QString format;
};
// The type and format a value of that form is read with (a time after it aside); none for a
// value that is no date of 8 or 10 characters. By shape: "31.02.2021" has one.
std::optional<Art> artVon(QByteArrayView wert);
// Whether the mapping takes a column of that name for a date.
bool datumsName(const QString& name);
// How near a date column of that name is to the QSO date: 0 "QSO_DATE", 1 another plain date,
// 2 the date of a QSL card. The lowest rank with dates is the QSO date.
int vorrang(const QString& name);
// The date form a column of a layout is read in: 'D' (8 digits; 6 where it is that wide) and
// 'd' with one of the formats above; none for a column of no date.
std::optional<DatumsForm> formDerSpalte(const DBFeld& d);
// Whether a value of a column of that form is a date the logbook reads as one: a date of the
// calendar in the column's form, without a time. An empty value is none and no fault.
bool liestAlsDatum(DatumsForm spalte, QByteArrayView wert);
// Whether the column's date form was chosen (type 'd' with a format): it stays as it is.
bool formGewaehlt(const DBFeld& d);

// What a reader saw of a column's values.
struct Werte
{
    int daten = 0; // values that are dates of a form above
    int andere = 0; // values not empty that are none
    std::optional<Art> form; // the form of the first date
    bool gemischt = false; // dates of more than one form
    bool mitZeit = false; // dates with a time of day after them
    void sieh(QByteArrayView wert);
    // The column's date form by these values; none when they are no dates (fewer dates than
    // other values, or none). Dates of several forms ("15.03.2021" and "20210316") or with a
    // time make the column one of 8 digits: their values are written so (achtZiffern) as they
    // are stored.
    std::optional<Art> art() const;
    bool umschreiben() const { return (gemischt || mitZeit) && art().has_value(); }
};

// A date of a form above as 8 digits, year, month and day ("20210315"), a time after it left
// off; empty for a value that is no such date of the calendar.
QByteArray achtZiffern(QByteArrayView wert);

// The columns of LL the readers look at the values of: those with a date name and the QSO date's
// column.
bool anschauen(const TLLogbuch& LL, int k);
// Gives the date columns of LL their type and format by their values (werte[k] for column k) and
// the first of them the QSO date's field number and name where free. What each column became:
// a date column, and one whose values are written as 8 digits.
struct Entscheidung
{
    std::array<bool, 53> datum {};
    std::array<bool, 53> umschreiben {};
};
Entscheidung setze(TLLogbuch& LL, const std::array<Werte, 53>& werte);

} // namespace DatumsSpalten
