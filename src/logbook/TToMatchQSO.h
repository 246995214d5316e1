// QSO filter conditions: a field (global column number), an operator and a list of values.
// The same condition is decided on one QSO (ExecuteVergleich, for the statistics) and turned
// into an SQL condition on a logbook's QSO table (ErstelleSQL, for lists and searches); both
// share the list syntax and its clean-up, and an SQLite logbook yields the same rows both ways.
//
// Lists: values are separated by ",", ";" or a backspace, taken one kind after the other; a
// line break counts as ",", "Ø" as "0". In frequency, power and distance a "," is a decimal
// sign, so only ";" and backspace separate there. An empty list puts no condition.
//
// Field kinds: dates (dd.mm.yyyy) and times (hh:mm) compare as moments, frequencies and
// distances as numbers in millionths, own power as watts (kW converted) when both sides are
// numbers, bands by frequency (a greater band is the longer wave), everything else as upper-case
// text. "Similar" has no SQL form: its SQL is empty and the caller decides QSO by QSO.
//
// Columns: an SQLite logbook stores dates as yyyymmdd, times as hhmm and the band as its code. A
// logbook read from a file (ADIF, contest logs, dBASE, text) keeps in the column of each field
// number up to 52 the text that field reads (a later number sharing the column overwrites it), so
// the SQL decides on that text as one QSO is decided; a field whose column holds anything else,
// has no column, or whose value is a frequency (the column holds it in the list's form) is left
// to the caller, QSO by QSO (ErstelleSQLFuerLauf).
#pragma once

#include "logbook/enumMatchOperator.h"

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

class IQsoFeldLeser;
class TdbProject;

class TToMatchQSO
{
public:
    // Named SQL parameters (name, text), as the SQLite driver binds them.
    using Params = std::vector<std::pair<QString, QString>>;

    // True when the field text satisfies the condition.
    bool ExecuteVergleich(
        const QString& Feldwert, const QString& Bedingungen, int FeldNr, enumMatchOperator Op) const;
    // The same for the field FeldNr of one QSO.
    bool PasstQSO(
        const IQsoFeldLeser& qso, int FeldNr, enumMatchOperator Op, const QString& Bedingungen) const;

    // The condition in parentheses for the QSO table of the project's logbook, its values
    // appended to params as ":mqN" (numbered on from params' size); empty when the condition
    // has no SQL form or the project has no column for the field. querytable false asks for a
    // range instead of LIKE for "begins with", which an index can serve.
    QString ErstelleSQL(int FeldNr, enumMatchOperator Op, const QString& Bedingungen,
        TdbProject& dbProjectFest, bool querytable, Params& params) const;
    // The same for a project that may lack the column: a missing column is an empty field in
    // every row, so the result is no condition when an empty field passes it and one that no
    // row meets when it does not. A dropped condition would otherwise pass every row.
    QString ErstelleSQLOhneSpalteLeer(int FeldNr, enumMatchOperator Op, const QString& Bedingungen,
        TdbProject& dbProjectFest, bool querytable, Params& params) const;

    // How a condition reaches the QSOs of the project's logbook table in a walk: the SQL the
    // engine applies (empty: none) and whether each QSO must still be decided by PasstQSO on its
    // field as read. jeQso comes where the SQL cannot decide as one QSO is decided: "similar",
    // a logbook kind without columns to query, and on a logbook read from a file a field without
    // a column of its own (its value may come from another one: the band from the frequency),
    // a frequency or distance, or a field number above 52. Otherwise the SQL alone decides, on
    // an SQLite logbook as ErstelleSQLOhneSpalteLeer.
    struct SqlTeil
    {
        QString sql;
        bool jeQso = false;
    };
    SqlTeil ErstelleSQLFuerLauf(int FeldNr, enumMatchOperator Op, const QString& Bedingungen,
        TdbProject& dbProjectFest, Params& params) const;

    // The list with its separators tidied; values are cut to what a stored text can hold.
    QString BereinigeBedingungen(const QString& Bedingungen, int FeldNr) const;
    // Number fields: trailing zeros of the decimals dropped (as blanks), "," becomes ".".
    QString BereinigeFeldwert(const QString& Feldwert, int FeldNr) const;
    // The values of a cleaned list in the order they are tested.
    QStringList Werte(const QString& bereinigt, enumMatchOperator Op) const;
    // Operators whose values must all pass; for the others one passing value is enough.
    static bool UndVerknuepft(enumMatchOperator Op);
    bool EinzelVergleich(
        int FeldNr, const QString& Feldwert, const QString& Bedingung, enumMatchOperator Op) const;
    // The condition for one value W on the column S (an SQL identifier); empty when none.
    QString EinzelSQL(int FeldNr, const QString& S, const QString& W, enumMatchOperator Op, TdbProject& p,
        bool querytable, Params& params) const;
    // Fuzzy match by shared three- and two- or five-letter pieces of Vorgabe in Text.
    bool IstAehnlich(const QString& Vorgabe, const QString& Text) const;
};

inline constinit TToMatchQSO ToMatchQSO;
