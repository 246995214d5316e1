#include "CtySource.h"

#include "SourceError.h"

#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace {

struct CtyEntityInfo
{
    int adif = 0;
    int cq = 0;
    int itu = 0;
    QString continent;
};

} // namespace

bool CtySource::read(const QByteArray& json, std::vector<PrefixEntry>& prefixes,
    std::vector<ExactCall>& calls, QString* error, int* droppedPrefixes)
{
    prefixes.clear();
    calls.clear();
    if (error)
        error->clear();
    if (droppedPrefixes)
        *droppedPrefixes = 0;
    QJsonParseError parseError {};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return sourceFail(error,
            QStringLiteral("country file: %1 at byte %2")
                .arg(parseError.errorString())
                .arg(parseError.offset));
    const QJsonObject root = doc.object();
    const QJsonObject entities = root.value(QStringLiteral("entities")).toObject();
    if (entities.isEmpty())
        return sourceFail(error, QStringLiteral("country file: no entities"));

    QHash<QString, CtyEntityInfo> byPrefix;
    for (auto it = entities.begin(); it != entities.end(); ++it) {
        const QJsonObject o = it.value().toObject();
        CtyEntityInfo info;
        info.adif = o.value(QStringLiteral("dxccCode")).toInt();
        info.cq = o.value(QStringLiteral("cqZone")).toInt();
        info.itu = o.value(QStringLiteral("ituZone")).toInt();
        info.continent = o.value(QStringLiteral("continent")).toString().left(2);
        if (info.adif > 0)
            byPrefix.insert(it.key(), info);
    }

    auto resolve = [&](const QString& text, const QJsonObject& match, int& adif, int& cq, int& itu,
                       QString& continent) {
        const QString entity = match.value(QStringLiteral("p")).toString();
        if (entity.startsWith(QLatin1Char('*')))
            return false;
        const auto found = byPrefix.constFind(entity);
        if (found == byPrefix.constEnd()) {
            if (error)
                *error = QStringLiteral("country file: %1 names unknown entity %2").arg(text, entity);
            return false;
        }
        adif = found->adif;
        cq = match.value(QStringLiteral("c")).isDouble() ? match.value(QStringLiteral("c")).toInt()
                                                         : found->cq;
        itu = match.value(QStringLiteral("i")).isDouble() ? match.value(QStringLiteral("i")).toInt()
                                                          : found->itu;
        continent = match.value(QStringLiteral("o")).isString()
            ? match.value(QStringLiteral("o")).toString().left(2)
            : found->continent;
        return true;
    };

    const QJsonObject prefixList = root.value(QStringLiteral("prefix")).toObject();
    for (auto it = prefixList.begin(); it != prefixList.end(); ++it) {
        const QString text = it.key().trimmed().toUpper();
        PrefixEntry p;
        p.prefix = text;
        const QJsonObject match = it.value().toObject();
        if (!resolve(text, match, p.adif, p.cqZone, p.ituZone, p.continent)) {
            if (error && !error->isEmpty())
                return false;
            continue;
        }
        if (text.isEmpty() || text.size() > MaxPrefixLength) {
            if (droppedPrefixes)
                ++*droppedPrefixes;
            continue;
        }
        // A position of the prefix's own: "y" latitude, "x" longitude counted west positive.
        p.hasPosition
            = match.value(QStringLiteral("y")).isDouble() && match.value(QStringLiteral("x")).isDouble();
        if (p.hasPosition) {
            p.lat = match.value(QStringLiteral("y")).toDouble();
            p.lon = -match.value(QStringLiteral("x")).toDouble();
        }
        prefixes.push_back(std::move(p));
    }
    const QJsonObject exactList = root.value(QStringLiteral("exact")).toObject();
    for (auto it = exactList.begin(); it != exactList.end(); ++it) {
        ExactCall c;
        c.call = it.key().trimmed().toUpper();
        if (!resolve(c.call, it.value().toObject(), c.adif, c.cqZone, c.ituZone, c.continent)) {
            if (error && !error->isEmpty())
                return false;
            continue;
        }
        calls.push_back(std::move(c));
    }
    std::sort(prefixes.begin(), prefixes.end(),
        [](const PrefixEntry& a, const PrefixEntry& b) { return a.prefix < b.prefix; });
    std::sort(
        calls.begin(), calls.end(), [](const ExactCall& a, const ExactCall& b) { return a.call < b.call; });
    return true;
}
