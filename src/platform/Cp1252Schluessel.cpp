#include "platform/Cp1252Schluessel.h"

#include "platform/Cp1252.h"

namespace Cp1252 {

QByteArray schluesselBytes(const QString& key)
{
    QByteArray out(key.size(), Qt::Uninitialized);
    char* d = out.data();
    qsizetype n = 0;
    for (qsizetype i = 0; i < key.size(); ++i) {
        const QChar c = key[i];
        if (c.unicode() <= 0xFF) {
            d[n++] = static_cast<char>(c.unicode());
            continue;
        }
        // A character beyond U+FFFF takes one byte like any other the code page cannot hold.
        if (c.isHighSurrogate() && i + 1 < key.size() && key[i + 1].isLowSurrogate())
            ++i;
        d[n++] = static_cast<char>(fromUnicode(c));
    }
    out.truncate(n);
    return out;
}

QString schluesselText(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes);
}

} // namespace Cp1252
