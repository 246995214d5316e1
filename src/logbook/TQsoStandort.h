// Where a QSO stands on the map, decided in one place for the plain map's marks and their hit
// test and for the statistics view's stations, locator squares and entities: its own locator;
// else the locator of its call's prefix stored with it (LocPref); else the locator of the entity
// its DXCC field names; else that of the entity its call resolves to on its date. A QSO none of
// these place stands nowhere and gets no mark, without a message.
//
// Entities come from the prefix table, each DXCC text and each call and date looked up once per
// object, so one object serves one walk of a logbook.
#pragma once

#include "logbook/GlobCNr.h"

#include <QHash>
#include <QString>

#include <memory>
#include <utility>

class TdbPrefix;

class TQsoStandort
{
public:
    enum class Quelle { Keine, Locator, LocPref, DXCC, Call };

    // A position as a locator (as the QSO or the prefix table gives it) and what gave it.
    struct Ort
    {
        QString loc;
        Quelle quelle = Quelle::Keine;
    };
    // An entity: its DXCC key and ADIF number (0 for none) and the locator its calls are placed
    // at: for a DXCC field the entity's main one, for a call that of the prefix record it matched
    // (a call area's own position where the table has one).
    struct Entitaet
    {
        QString dxcc;
        int adif = 0;
        QString loc;
    };

    TQsoStandort();
    ~TQsoStandort();
    TQsoStandort(const TQsoStandort&) = delete;
    TQsoStandort& operator=(const TQsoStandort&) = delete;

    // The rule on one QSO; feld(GlobCNr) gives its fields as stored ("dd.mm.yyyy" for the date).
    // The later fields are read only when the earlier ones leave the QSO without a place.
    template <class Feld> Ort ort(const Feld& feld)
    {
        if (QString loc = feld(GlobCNr::Locator).trimmed(); !loc.isEmpty())
            return { std::move(loc), Quelle::Locator };
        if (QString loc = feld(GlobCNr::LocPref).trimmed(); !loc.isEmpty())
            return { std::move(loc), Quelle::LocPref };
        if (Entitaet e = ausDXCC(feld(GlobCNr::DXCC)); !e.loc.isEmpty())
            return { std::move(e.loc), Quelle::DXCC };
        if (Entitaet e = ausCall(feld(GlobCNr::Call), feld(GlobCNr::Datum)); !e.loc.isEmpty())
            return { std::move(e.loc), Quelle::Call };
        return {};
    }

    // The entity a QSO counts for: that of its DXCC field, else that of its call on its date.
    template <class Feld> Entitaet entitaet(const Feld& feld)
    {
        if (Entitaet e = ausDXCC(feld(GlobCNr::DXCC)); e.adif != 0)
            return e;
        return ausCall(feld(GlobCNr::Call), feld(GlobCNr::Datum));
    }

    // The entity of a DXCC field: a DXCC key, or an ADIF number as logbooks of other programs
    // hold it. Empty (adif 0) for an empty or unknown text.
    Entitaet ausDXCC(const QString& dxcc);
    // The entity a call resolves to on a date ("dd.mm.yyyy"; empty or unreadable: today). Empty
    // for a call that resolves to nothing or to an entity not valid on that date. Never asks the
    // user to choose among entities sharing a prefix: the first one counts.
    Entitaet ausCall(const QString& call, const QString& datum);

    // Distance in km and heading between two locators, as the logbook stores it: a locator of
    // four characters stands at the centre of its square here as on the map (both complete it
    // through the locator service), so a QSO the map places has a distance too. False when
    // either text is no locator.
    static bool entfernung(const QString& von, const QString& nach, double& km, double& beam);

private:
    TdbPrefix& prefix();

    std::unique_ptr<TdbPrefix> m_prefix; // opened on first need
    QHash<QString, Entitaet> m_dxcc, m_call;
};
