#include "CountryFacts.h"

#include "SourceError.h"

#include <QSet>
#include <QStringList>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <utility>

namespace {

bool factsList(const QByteArray& json, const QString& field, QHash<QString, QJsonValue>& out, QString* error)
{
    out.clear();
    if (json.isEmpty())
        return true;
    QJsonParseError parseError {};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError || !doc.isArray()) {
        if (error)
            *error = QStringLiteral("country list \"%1\": %2").arg(field, parseError.errorString());
        return false;
    }
    for (const QJsonValue& v : doc.array()) {
        const QJsonObject o = v.toObject();
        const QString country = o.value(QStringLiteral("country")).toString().trimmed();
        if (!country.isEmpty() && !o.value(field).isNull() && !o.value(field).isUndefined())
            out.insert(country, o.value(field));
    }
    return true;
}

// Known slips of the country lists: outdated or non-ISO letter codes, and numbers missing.
QString correctedAlpha2(const QString& code)
{
    if (code == QStringLiteral("UK"))
        return QStringLiteral("GB");
    if (code == QStringLiteral("TP"))
        return QStringLiteral("TL");
    return code;
}

const std::pair<const char*, const char*> missingNumerics[] = { { "643", "RU" }, { "850", "VI" } };

// A count or area of a country: absent is 0; anything but a number from 0 to the limit is a
// damaged list (a population of 1e19 would not even fit the stored integer).
bool factNumber(const QHash<QString, QJsonValue>& list, const QString& country, const char* field,
    double limit, double& out, QString* error)
{
    out = 0;
    const auto it = list.constFind(country);
    if (it == list.constEnd())
        return true;
    const QJsonValue v = *it;
    if (!v.isDouble())
        return sourceFail(error,
            QStringLiteral("country list \"%1\": the value of %2 is not a number")
                .arg(QLatin1String(field), country));
    const double d = v.toDouble();
    if (!std::isfinite(d) || d < 0 || d > limit)
        return sourceFail(error,
            QStringLiteral("country list \"%1\": %2 of %3 is out of range (0 to %4)")
                .arg(QLatin1String(field), QString::number(d), country, QString::number(limit)));
    out = d;
    return true;
}

// Well above the world's population and the largest country's area.
constexpr double MaxPopulation = 1e11;
constexpr double MaxAreaKm2 = 1e8;

} // namespace

bool CountryFacts::read(const QByteArray& abbreviations, const QByteArray& isoNumeric,
    const QByteArray& capitals, const QByteArray& populations, const QByteArray& areas, QString* error)
{
    m_byAlpha2.clear();
    m_alpha2ByNumeric.clear();
    QHash<QString, QJsonValue> codes, numerics, capitalList, populationList, areaList;
    if (!factsList(abbreviations, QStringLiteral("abbreviation"), codes, error)
        || !factsList(isoNumeric, QStringLiteral("iso"), numerics, error)
        || !factsList(capitals, QStringLiteral("city"), capitalList, error)
        || !factsList(populations, QStringLiteral("population"), populationList, error)
        || !factsList(areas, QStringLiteral("area"), areaList, error))
        return false;
    // Several countries can share a code (the parts of the United Kingdom): the one with a
    // numeric code of its own stands for it, else the first by name, so every run picks the same.
    QStringList countries = codes.keys();
    countries.sort();
    QSet<QString> withNumeric;
    for (const QString& country : countries) {
        const QString alpha2 = correctedAlpha2(codes.value(country).toString().trimmed().toUpper());
        if (alpha2.size() != 2)
            continue;
        const QJsonValue numeric = numerics.value(country);
        if (m_byAlpha2.contains(alpha2) && (withNumeric.contains(alpha2) || !numeric.isDouble()))
            continue;
        Facts f;
        f.name = country;
        f.capital = capitalList.value(country).toString().trimmed();
        double population = 0;
        if (!factNumber(populationList, country, "population", MaxPopulation, population, error)
            || !factNumber(areaList, country, "area", MaxAreaKm2, f.areaKm2, error))
            return false;
        f.population = static_cast<qint64>(population);
        m_byAlpha2.insert(alpha2, f);
        if (numeric.isDouble()) {
            withNumeric.insert(alpha2);
            m_alpha2ByNumeric.insert(QString::number(numeric.toInt()), alpha2);
        }
    }
    for (const auto& [numeric, alpha2] : missingNumerics)
        if (!m_alpha2ByNumeric.contains(QLatin1String(numeric)))
            m_alpha2ByNumeric.insert(QLatin1String(numeric), QLatin1String(alpha2));
    return true;
}

const CountryFacts::Facts* CountryFacts::byAlpha2(const QString& code) const
{
    const auto it = m_byAlpha2.constFind(code.toUpper());
    return it == m_byAlpha2.constEnd() ? nullptr : &*it;
}

QString CountryFacts::alpha2OfNumeric(const QString& numeric) const
{
    bool ok = false;
    const int n = numeric.toInt(&ok);
    return ok ? m_alpha2ByNumeric.value(QString::number(n)) : QString();
}
