/*
 * Turns the comparison of a QSO field with a value into an SQL condition, with the value written
 * in as a literal (eingebaut) or bound under a name (gebunden). A builder set through
 * BauerErsatz() replaces the built-in form in both erstelle() and gebunden(). An empty built-in
 * result means that the project has no column for the field.
 */
#include "logbook/QsoSqlBedingung.h"

#include "db/SqlText.h"
#include "logbook/GlobCNr.h"
#include "logbook/TdbProject.h"
#include "radio/ToBaender.h"

QsoSqlBedingung::Hook& QsoSqlBedingung::BauerErsatz()
{
    static Hook h;
    return h;
}

QString QsoSqlBedingung::erstelle(int g, enumQsoVergleich op, const QString& wert, TdbProject& p)
{
    const Hook& h = BauerErsatz();
    return h ? h(g, op, wert, p) : eingebaut(g, op, wert, p);
}

namespace {

// Column and value of the built-in form; an empty column when the project has none.
QString eingebauteSpalte(int& g, QString& w, const QString& wert, TdbProject& p)
{
    w = wert.trimmed();
    // The SQLite logbook keeps the band as its code letter in the column of field 15.
    if (g == GlobCNr::Band) {
        g = GlobCNr::BandCode;
        // A single character is taken as a code already; a name for which BandName2Code gives a
        // blank is compared as it stands.
        if (w.size() != 1) {
            const QChar c = ToBaender.BandName2Code(w);
            w = c == u' ' ? w : QString(c);
        }
    }
    if (g == GlobCNr::Nummer)
        return QStringLiteral("hrowID");
    const QString n = p.GlobCNr2Feldname(g, true, { eProjectFeldSQL }, true, true);
    return n.isEmpty() ? QString() : SqlText::ident(n);
}

QString vergleich(const QString& spalte, enumQsoVergleich op, const QString& wertSql)
{
    // Indexed by op, so the order here has to follow the values of enumQsoVergleich.
    static const char* const ops[] = { " = ", " < ", " >= ", " <= " };
    return QStringLiteral("(UPPER(") + spalte + u')' + QLatin1String(ops[op]) + wertSql + u')';
}

} // namespace

QString QsoSqlBedingung::eingebaut(int g, enumQsoVergleich op, const QString& wert, TdbProject& p)
{
    QString w;
    const QString spalte = eingebauteSpalte(g, w, wert, p);
    return spalte.isEmpty() ? QString() : vergleich(spalte, op, SqlText::literal(w.toUpper()));
}

QString QsoSqlBedingung::gebunden(
    int g, enumQsoVergleich op, const QString& wert, TdbProject& p, const QString& name, Params& params)
{
    // The replacement's text comes without a bound value, so params stays as it is and name goes
    // unused.
    if (BauerErsatz())
        return erstelle(g, op, wert, p);
    QString w;
    const QString spalte = eingebauteSpalte(g, w, wert, p);
    if (spalte.isEmpty())
        return QString();
    params.emplace_back(name, w.toUpper());
    return vergleich(spalte, op, name);
}
