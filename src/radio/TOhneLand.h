// The QSOs of a logbook whose call names no DXCC entity on their date (and no DXCC field names
// one): counted, and the first ones named with call and date, so that they are not lost from
// sight. The import's summary gets a line of them, the statistics view their number. The caller
// decides the entity (the statistics' own rule); this object only keeps count and words it.
#pragma once

#include <QString>
#include <QStringList>

class TOhneLand
{
public:
    static constexpr int MaxGenannt = 10;

    // A QSO with its call and date as stored ("dd.mm.yyyy") and the ADIF number of the entity
    // it counts for (0: none). True when it was counted: an entity of 0 and a call; a QSO
    // without a call is no call that names nothing, and where the prefix table holds no entity
    // at all (a data folder without one) nothing can be told.
    bool Zaehle(const QString& call, const QString& datum, int adif);
    int Anzahl() const { return anzahl; }
    // "W1AW 01.01.1950", the first MaxGenannt.
    const QStringList& Genannt() const { return genannt; }
    // The summary's line, "\nKein DXCC-Land am QSO-Tag: …" with " und N weitere"; empty for
    // none.
    QString Zeile() const;
    // "3 QSOs ohne DXCC-Land am QSO-Tag"; empty for none.
    QString Kurz() const;

private:
    int anzahl = 0;
    QStringList genannt;
    int tafel = -1; // whether the prefix table holds an entity: -1 not asked yet
};
