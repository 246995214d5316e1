/*
 * Pure text functions without shared state: quoting doubles the quote character inside, so a name
 * or value cannot end its own quotes, and identList hands each column on to ident.
 */
#include "db/SqlText.h"

#include <QStringList>

namespace SqlText {

// ASCII only, so a name with an umlaut gets quoted; keywords are not recognised and pass as plain.
static bool isPlainWord(const QString& s)
{
    if (s.isEmpty())
        return false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
        const bool digit = c >= u'0' && c <= u'9';
        if (!(letter || (i > 0 && digit)))
            return false;
    }
    return true;
}

QString ident(const QString& name)
{
    if (isPlainWord(name))
        return name;
    QString q = name;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

QString identList(const QString& columns)
{
    if (columns.isEmpty())
        return columns;
    QStringList out;
    for (const QString& part : columns.split(u',')) {
        QString col = part.trimmed();
        QString dir;
        // The suffix includes its blank, so a column called just DESC stays a column.
        for (const auto& suffix : { QStringLiteral(" DESC"), QStringLiteral(" ASC") }) {
            if (col.endsWith(suffix, Qt::CaseInsensitive)) {
                dir = col.right(suffix.size());
                col = col.left(col.size() - suffix.size()).trimmed();
            }
        }
        out << ident(col) + dir;
    }
    return out.join(u',');
}

QString literal(const QString& value)
{
    QString q = value;
    q.replace(u'\'', QStringLiteral("''"));
    return u'\'' + q + u'\'';
}

QString likeMaskiert(const QString& t)
{
    QString r;
    r.reserve(t.size());
    for (QChar c : t) {
        if (c == u'\\' || c == u'%' || c == u'_')
            r += u'\\';
        r += c;
    }
    return r;
}

QString naechsterPraefix(const QString& t)
{
    QList<uint> cp = t.toUcs4();
    while (!cp.isEmpty()) {
        uint c = cp.last() + 1;
        // Surrogates are no characters of their own, so U+D7FF is followed by U+E000.
        if (c >= 0xD800 && c <= 0xDFFF)
            c = 0xE000;
        if (c <= 0x10FFFF) {
            cp.last() = c;
            return QString::fromUcs4(reinterpret_cast<const char32_t*>(cp.constData()), cp.size());
        }
        // The highest code point has no successor: it is dropped and the one before it raised, so
        // "a" followed by U+10FFFF gives "b".
        cp.removeLast();
    }
    return QString();
}

} // namespace SqlText
