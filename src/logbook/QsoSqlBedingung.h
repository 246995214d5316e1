// The SQL conditions the QSO store puts into its searches (mode, band, date, time): one
// comparison of a QSO field with a single value. The built-in builder serves them all, comparing
// the field's mirror column in the stored form (band as its code letter, date "yyyymmdd", time
// "hhmm"); only tests replace it (BauerErsatz). Names go through the identifier helper, values
// are quoted literals.
#pragma once

#include <QString>
#include <functional>
#include <utility>
#include <vector>

class TdbProject;

enum enumQsoVergleich : uint8_t { eQsoGleich, eQsoKleinerAls, eQsoGroesserGleich, eQsoKleinerGleich };

class QsoSqlBedingung
{
public:
    // GlobCNr, comparison, one value (mode, band name, "yyyymmdd" or "hhmm"), project → the
    // condition in parentheses, or empty when the project has no column for the field.
    using Hook = std::function<QString(int GlobCNr, enumQsoVergleich op, const QString& wert, TdbProject& p)>;

    // Test seam: set, it builds every condition in place of the built-in builder.
    static Hook& BauerErsatz();
    static QString erstelle(int GlobCNr, enumQsoVergleich op, const QString& wert, TdbProject& p);
    // The built-in builder, also for the filter's tests to compare with.
    static QString eingebaut(int GlobCNr, enumQsoVergleich op, const QString& wert, TdbProject& p);

    // The same condition with its value bound as the parameter name (":" and a word) and
    // added to params, so a search run again and again keeps one SQL text and one prepared
    // statement. A replaced builder makes literals; then params stays as it is.
    using Params = std::vector<std::pair<QString, QString>>;
    static QString gebunden(int GlobCNr, enumQsoVergleich op, const QString& wert, TdbProject& p,
        const QString& name, Params& params);
};
