#include "app/TVersionVergleich.h"

namespace TVersionVergleich {

QString ReleaseNummer()
{
    const QString rel = ReleaseText();
    return rel.mid(rel.indexOf(QStringLiteral("Rel. ")) + 5).trimmed();
}

QString EigeneVersion()
{
    return QString::number(HauptVersion()) + u'.' + ReleaseNummer();
}

int Vergleiche(const QString& a, const QString& b)
{
    const QStringList ta = a.trimmed().split(u'.');
    const QStringList tb = b.trimmed().split(u'.');
    const qsizetype n = std::max(ta.size(), tb.size());
    for (qsizetype i = 0; i < n; ++i) {
        const qlonglong va = i < ta.size() ? ta[i].trimmed().toLongLong() : 0;
        const qlonglong vb = i < tb.size() ? tb[i].trimmed().toLongLong() : 0;
        if (va != vb)
            return va < vb ? -1 : 1;
    }
    return 0;
}

bool NeuereVersionInInfo(const QStringList& zeilen, const QString& key, const QString& eigene)
{
    for (const QString& zeile : zeilen) {
        const QStringList felder = zeile.split(u';');
        if (felder.size() < 4 || felder[0] != key)
            continue;
        // The version is everything after the third separator.
        const QString version = felder.mid(3).join(u';');
        if (IstNeuer(version, eigene))
            return true;
    }
    return false;
}

} // namespace TVersionVergleich
