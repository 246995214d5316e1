#include "web/TUpdateVersion.h"

#include <QStringList>

QString TUpdateVersion::ReleaseNummer()
{
    const QString rel = ReleaseText();
    return rel.mid(rel.indexOf(QStringLiteral("Rel. ")) + 5).trimmed();
}

QString TUpdateVersion::EigeneVersion()
{
    return QString::number(HauptVersion()) + u'.' + ReleaseNummer();
}

std::optional<QList<quint32>> TUpdateVersion::Teile(const QString& version)
{
    const QString v = version.trimmed();
    if (v.isEmpty())
        return std::nullopt;
    QList<quint32> teile;
    for (const QString& t : v.split(u'.')) {
        if (t.isEmpty() || t.size() > 9)
            return std::nullopt;
        for (const QChar c : t)
            if (c < u'0' || c > u'9')
                return std::nullopt;
        teile.append(t.toUInt());
    }
    return teile;
}

int TUpdateVersion::Vergleiche(const QString& a, const QString& b)
{
    const auto ta = Teile(a);
    const auto tb = Teile(b);
    if (!ta || !tb)
        return int(bool(ta)) - int(bool(tb));
    const qsizetype n = std::max(ta->size(), tb->size());
    for (qsizetype i = 0; i < n; ++i) {
        const quint32 x = i < ta->size() ? ta->at(i) : 0;
        const quint32 y = i < tb->size() ? tb->at(i) : 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

bool TUpdateVersion::IstNeuer(const QString& angebot, const QString& eigene)
{
    return Teile(angebot).has_value() && Vergleiche(angebot, eigene) > 0;
}
