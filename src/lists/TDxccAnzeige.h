// The DXCC column of the QSO lists as the statistics' bubbles and list headings name an entity:
// the entity the stored field names (its ADIF number, a former or today's key, a deleted
// entity's "*154") by the prefix of its caption. A field that names no entity stays as stored.
#pragma once

#include <QHash>
#include <QString>
#include <memory>

class TdbPrefix;

class TDxccAnzeige
{
public:
    TDxccAnzeige();
    ~TDxccAnzeige();
    TDxccAnzeige(const TDxccAnzeige&) = delete;
    TDxccAnzeige& operator=(const TDxccAnzeige&) = delete;

    // The caption prefix for a stored DXCC field.
    QString text(const QString& feld);
    // The entity's caption prefix, empty for none.
    QString textFuerAdif(int adif);

private:
    std::unique_ptr<TdbPrefix> m_prefix;
    // Per stored field: a list asks for the same few entities row after row.
    QHash<QString, QString> m_texte;
    QHash<int, QString> m_adifTexte;
};
