#include "logbook/QsoSqlBedingung.h"

#include "db/SqlText.h"
#include "logbook/GlobCNr.h"
#include "logbook/TdbProject.h"
#include "radio/ToBaender.h"

namespace {

QsoSqlBedingung::Hook& qsoSqlHook()
{
    static QsoSqlBedingung::Hook h;
    return h;
}

} // namespace

void QsoSqlBedingung::setHook(Hook h)
{
    qsoSqlHook() = std::move(h);
}

QString QsoSqlBedingung::erstelle(int g, enumQsoVergleich op, const QString& wert, TdbProject& p)
{
    const Hook& h = qsoSqlHook();
    return h ? h(g, op, wert, p) : eingebaut(g, op, wert, p);
}

QString QsoSqlBedingung::eingebaut(int g, enumQsoVergleich op, const QString& wert, TdbProject& p)
{
    QString w = wert.trimmed();
    // The SQLite logbook keeps the band as its code letter in the column of field 15.
    if (g == GlobCNr::Band) {
        g = GlobCNr::BandCode;
        if (w.size() != 1) {
            const QChar c = ToBaender.BandName2Code(w);
            w = c == u' ' ? w : QString(c);
        }
    }
    QString spalte;
    if (g == GlobCNr::Nummer)
        spalte = QStringLiteral("hrowID");
    else {
        const QString n = p.GlobCNr2Feldname(g, true, { eProjectFeldSQL }, true, true);
        if (n.isEmpty())
            return QString();
        spalte = SqlText::ident(n);
    }
    static const char* const ops[] = { " = ", " < ", " >= ", " <= " };
    return QStringLiteral("(UPPER(") + spalte + u')' + QLatin1String(ops[op]) + SqlText::literal(w.toUpper())
        + u')';
}
