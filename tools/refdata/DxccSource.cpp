/*
 * Turns the JSON entity list into checked entity records, and separately into pairs of ADIF number
 * and prefix. Reading first parses and validates the entries, then hands out the keys with live
 * entities in front, and finally sorts by ADIF number. The small parsers for dates, time zones and
 * zones map unusable text to a neutral result, while a broken list or a bad or repeated ADIF
 * number fails the read.
 */
#include "DxccSource.h"

#include "SourceError.h"

#include "base/ToDates.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <set>

namespace {

bool parseArray(const QByteArray& json, QJsonArray& out, QString* error)
{
    QJsonParseError parseError {};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return sourceFail(error,
            QStringLiteral("DXCC list: %1 at byte %2").arg(parseError.errorString()).arg(parseError.offset));
    if (!doc.isArray())
        return sourceFail(error, QStringLiteral("DXCC list: not an array"));
    out = doc.array();
    return true;
}

// A plain number under the single name wins. Otherwise the list counts only when it has exactly
// one zone: [14] gives 14, while [14, 15] or no list gives 0, as no one zone holds for the entity.
int singleZone(const QJsonObject& o, const QString& single, const QString& list)
{
    if (o.value(single).isDouble())
        return o.value(single).toInt();
    const QJsonArray zones = o.value(list).toArray();
    return zones.size() == 1 ? zones[0].toInt() : 0;
}

} // namespace

int32_t DxccSource::dayNumber(const QString& isoDate)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})$"));
    const QRegularExpressionMatch m = pattern.match(isoDate.trimmed());
    if (!m.hasMatch())
        return 0;
    const int year = m.captured(1).toInt(), month = m.captured(2).toInt(), day = m.captured(3).toInt();
    // The pattern checks only the digits, so a date such as 2001-02-30 gets this far and is turned
    // down here.
    if (!ToDates.ValidDate(day, month, year))
        return 0;
    return ToDates.DMYtoDate(day, month, year);
}

// Leaves minutes untouched when it returns false, so the caller must look at the result first.
bool DxccSource::utcMinutes(const QString& tz, int& minutes)
{
    static const QRegularExpression pattern(QStringLiteral("^GMT([+-]?\\d{1,2}(?:\\.\\d{1,2})?)$"));
    const QRegularExpressionMatch m = pattern.match(tz.trimmed());
    if (!m.hasMatch())
        return false;
    const double westHours = m.captured(1).toDouble();
    if (westHours < -14 || westHours > 14)
        return false;
    // The sign flips from west to east: GMT+5.5 gives -330 and GMT-1 gives 60.
    minutes = -static_cast<int>(std::lround(westHours * 60));
    return true;
}

bool DxccSource::read(const QByteArray& json, std::vector<DxccEntity>& out, QString* error)
{
    out.clear();
    QJsonArray list;
    if (!parseArray(json, list, error))
        return false;
    static const QRegularExpression keyPattern(QStringLiteral("^[A-Z0-9/]{1,6}$"));
    std::set<int> seenAdif;
    // Entities wait here with their prefix until the keys are given out. The output is filled only
    // after the last check, so a failed read leaves it empty.
    std::vector<std::pair<DxccEntity, QString>> read;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QJsonObject o = list[i].toObject();
        DxccEntity e;
        e.adif = o.value(QStringLiteral("dxccCode")).toInt();
        // Also catches an entry that is no object or lacks the code, since both read as 0. The
        // upper limit keeps the fallback key at four characters, as in *999.
        if (e.adif <= 0 || e.adif > 999)
            return sourceFail(error, QStringLiteral("DXCC list: entry %1 has no valid ADIF number").arg(i));
        if (!seenAdif.insert(e.adif).second)
            return sourceFail(error, QStringLiteral("DXCC list: ADIF number %1 twice").arg(e.adif));
        e.name = o.value(QStringLiteral("name")).toString().trimmed();
        e.isoCode = o.value(QStringLiteral("countryCode")).toString().trimmed().toUpper();
        const QJsonArray continents = o.value(QStringLiteral("continents")).toArray();
        e.continent = continents.isEmpty() ? QString() : continents[0].toString().left(2);
        e.cqZone = singleZone(o, QStringLiteral("cqZone"), QStringLiteral("cqZones"));
        e.ituZone = singleZone(o, QStringLiteral("ituZone"), QStringLiteral("ituZones"));
        e.deleted = o.value(QStringLiteral("deleted")).toBool();
        e.validFrom = dayNumber(o.value(QStringLiteral("start")).toString());
        e.validUntil = dayNumber(o.value(QStringLiteral("end")).toString());
        // Both values must be numbers; with only one of them the entity counts as having no
        // position.
        e.hasPosition
            = o.value(QStringLiteral("lat")).isDouble() && o.value(QStringLiteral("lon")).isDouble();
        if (e.hasPosition) {
            e.lat = o.value(QStringLiteral("lat")).toDouble();
            e.lon = -o.value(QStringLiteral("lon")).toDouble(); // the source counts west positive
        }
        e.hasUtc = utcMinutes(o.value(QStringLiteral("tz")).toString(), e.utcMinutes);
        read.emplace_back(
            std::move(e), o.value(QStringLiteral("entityPrefix")).toString().trimmed().toUpper());
    }
    // Live entities choose their key first, so a deleted entity never takes a live prefix.
    std::stable_sort(read.begin(), read.end(),
        [](const auto& a, const auto& b) { return !a.first.deleted && b.first.deleted; });
    std::set<QString> usedKeys;
    for (auto& [e, prefix] : read) {
        // The prefix must fit the pattern and be free. Among entities of the same standing the
        // stable sort keeps the source order, so the earlier one gets it. If its prefix is taken,
        // ADIF 81 becomes *81, which cannot clash: the pattern allows no asterisk and ADIF numbers
        // are unique.
        if (keyPattern.match(prefix).hasMatch() && !usedKeys.contains(prefix))
            e.key = prefix;
        else
            e.key = QStringLiteral("*%1").arg(e.adif);
        usedKeys.insert(e.key);
        out.push_back(std::move(e));
    }
    // Undoes the live-first order, which served only the choice of keys.
    std::sort(
        out.begin(), out.end(), [](const DxccEntity& a, const DxccEntity& b) { return a.adif < b.adif; });
    return true;
}

// Keeps the source's order and repeats, and does not check the ADIF number: an entry without one
// passes its prefixes on under 0.
bool DxccSource::readPrefixes(
    const QByteArray& json, std::vector<std::pair<int, QString>>& out, QString* error)
{
    out.clear();
    QJsonArray list;
    if (!parseArray(json, list, error))
        return false;
    for (const QJsonValue& value : list) {
        const QJsonObject o = value.toObject();
        const int adif = o.value(QStringLiteral("dxccCode")).toInt();
        for (const QJsonValue& p : o.value(QStringLiteral("prefixes")).toArray()) {
            const QString prefix = p.toString().trimmed().toUpper();
            if (!prefix.isEmpty())
                out.emplace_back(adif, prefix);
        }
    }
    return true;
}
