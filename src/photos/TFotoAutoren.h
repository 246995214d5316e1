// The credit lines of the shipped DXCC photos by the first character of their author code.
// The texts come with the photo collection; until it installs them every code has none.
#pragma once

#include <QChar>
#include <QHash>
#include <QString>

class TFotoAutoren
{
public:
    // The 41 author keys the collection may use.
    static const QString& Schluessel();
    // Only the keys above are taken.
    void setzen(const QHash<QChar, QString>& texte);
    QString text(QChar schluessel) const { return m_texte.value(schluessel); }

private:
    QHash<QChar, QString> m_texte;
};

TFotoAutoren& FotoAutoren();
