#include "radio/TOhneLand.h"

#include "radio/TdbPrefix.h"

bool TOhneLand::Zaehle(const QString& call, const QString& datum, int adif)
{
    const QString c = call.trimmed();
    if (adif != 0 || c.isEmpty())
        return false;
    if (tafel < 0) {
        TdbPrefix db(ePrefix);
        tafel = db.SearchHauptDXCC(QString(), eDBLimit1, eDBSearchAlle) && db.Sel() == u'H' ? 1 : 0;
    }
    if (tafel == 0)
        return false;
    if (anzahl++ < MaxGenannt) {
        const QString d = datum.trimmed();
        genannt << (d.isEmpty() ? c : c + u' ' + d);
    }
    return true;
}

QString TOhneLand::Zeile() const
{
    if (anzahl == 0)
        return {};
    QString s = QStringLiteral("\nKein DXCC-Land am QSO-Tag: ") + genannt.join(QStringLiteral(", "));
    if (anzahl > genannt.size())
        s += QStringLiteral(" und %1 weitere").arg(anzahl - int(genannt.size()));
    return s;
}

QString TOhneLand::Kurz() const
{
    if (anzahl == 0)
        return {};
    return anzahl == 1 ? QStringLiteral("1 QSO ohne DXCC-Land am QSO-Tag")
                       : QStringLiteral("%1 QSOs ohne DXCC-Land am QSO-Tag").arg(anzahl);
}
