#include "photos/TFotoAutoren.h"

const QString& TFotoAutoren::Schluessel()
{
    static const QString s = QStringLiteral("123456789ABCDEFGHIJKLMNOPQRSTUVWYZabcdÄÖÜ");
    return s;
}

void TFotoAutoren::setzen(const QHash<QChar, QString>& texte)
{
    m_texte.clear();
    for (auto it = texte.begin(); it != texte.end(); ++it)
        if (Schluessel().contains(it.key()))
            m_texte.insert(it.key(), it.value());
}

TFotoAutoren& FotoAutoren()
{
    static TFotoAutoren a;
    return a;
}
