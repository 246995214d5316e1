#pragma once
// Joins the country lists (name to ISO codes, capital, population, area) into one table keyed
// by ISO 3166 alpha-2 code, and links ISO numeric codes (the world outlines) to alpha-2 codes.

#include <QByteArray>
#include <QHash>
#include <QString>

class CountryFacts
{
public:
    struct Facts
    {
        QString name;
        QString capital;
        qint64 population = 0;
        double areaKm2 = 0;
    };

    // Each list is a JSON array of {"country": name, <field>: value}. Lists may be empty.
    bool read(const QByteArray& abbreviations, const QByteArray& isoNumeric, const QByteArray& capitals,
        const QByteArray& populations, const QByteArray& areas, QString* error);

    const Facts* byAlpha2(const QString& code) const;
    QString alpha2OfNumeric(const QString& numeric) const;

private:
    QHash<QString, Facts> m_byAlpha2;
    QHash<QString, QString> m_alpha2ByNumeric;
};
