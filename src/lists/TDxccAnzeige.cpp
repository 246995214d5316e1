#include "lists/TDxccAnzeige.h"

#include "radio/TdbPrefix.h"
#include "stats/TStatistikQSO.h"

TDxccAnzeige::TDxccAnzeige() = default;
TDxccAnzeige::~TDxccAnzeige() = default;

QString TDxccAnzeige::textFuerAdif(int adif)
{
    if (adif <= 0)
        return QString();
    if (auto it = m_adifTexte.constFind(adif); it != m_adifTexte.cend())
        return *it;
    if (!m_prefix)
        m_prefix = std::make_unique<TdbPrefix>(ePrefix);
    const QString t = m_prefix->AnzeigeSchluessel(adif);
    m_adifTexte.insert(adif, t);
    return t;
}

QString TDxccAnzeige::text(const QString& feld)
{
    const QString gespeichert = feld.trimmed();
    if (gespeichert.isEmpty())
        return feld;
    if (auto it = m_texte.constFind(gespeichert); it != m_texte.cend())
        return *it;
    if (!m_prefix)
        m_prefix = std::make_unique<TdbPrefix>(ePrefix);
    // The key the statistics count the field under (an ADIF number and a former key become
    // today's), then the entity of that key.
    const QString schluessel = TStatistikQSO::EntitaetSchluessel(gespeichert);
    const int adif = m_prefix->_FindeADIFNrCache(schluessel).toInt();
    QString t = textFuerAdif(adif);
    if (t.isEmpty())
        t = feld;
    m_texte.insert(gespeichert, t);
    return t;
}
