#include "logbook/TQsoStandort.h"

#include "base/ToDates.h"
#include "radio/TPrefixLocator.h"
#include "radio/TToPrefix.h"
#include "radio/TdbPrefix.h"
#include "radio/ToLocator.h"

#include <QScopeGuard>

#include <algorithm>

namespace {

bool nurZiffern(const QString& s)
{
    return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

TQsoStandort::TQsoStandort() = default;
TQsoStandort::~TQsoStandort() = default;

TdbPrefix& TQsoStandort::prefix()
{
    if (!m_prefix)
        m_prefix = std::make_unique<TdbPrefix>(ePrefix);
    return *m_prefix;
}

TQsoStandort::Entitaet TQsoStandort::ausDXCC(const QString& dxccFeld)
{
    const QString dxcc = dxccFeld.trimmed().toUpper();
    if (dxcc.isEmpty())
        return {};
    auto it = m_dxcc.constFind(dxcc);
    if (it != m_dxcc.constEnd())
        return *it;
    Entitaet e;
    TdbPrefix& p = prefix();
    // No entity key is all digits; such a field holds the entity's ADIF number.
    const bool gefunden = nurZiffern(dxcc) ? p.FindeADIF(dxcc.toInt()) : p.FindeDXCC(dxcc, true) == 0;
    if (gefunden && p.ADIFNr() > 0)
        e = { p.DXCC().trimmed(), int(p.ADIFNr()), TPrefixLocator::von(p.GetRecPrefix()) };
    return *m_dxcc.insert(dxcc, e);
}

TQsoStandort::Entitaet TQsoStandort::ausCall(const QString& callFeld, const QString& datum)
{
    const QString call = callFeld.trimmed().toUpper();
    if (call.isEmpty())
        return {};
    const QString schluessel = call + u'|' + datum.trimmed();
    auto it = m_call.constFind(schluessel);
    if (it != m_call.constEnd())
        return *it;
    Entitaet e;
    const int32_t tag = std::max<int32_t>(0, ToDates.DateStringToDate(datum.trimmed(), DatePictureYYYY));
    {
        // The choice among entities sharing a prefix would open a dialog for every such QSO.
        // The user's setting comes back on every way out, a throwing lookup included.
        const auto menue
            = qScopeGuard([vorher = ToPrefix.GlobPrefixMenue()] { ToPrefix.setGlobPrefixMenue(vorher); });
        ToPrefix.setGlobPrefixMenue(false);
        bool mitMenue = false;
        TdbPrefix& p = prefix();
        if (p.FindePrefix(call, tag, nullptr, mitMenue) == 0 && !p.DXCC().trimmed().isEmpty())
            e = { p.DXCC().trimmed(), int(p.ADIFNr()), TPrefixLocator::von(p.GetRecPrefix()) };
    }
    return *m_call.insert(schluessel, e);
}

bool TQsoStandort::entfernung(const QString& von, const QString& nach, double& km, double& beam)
{
    return ToLocator.LocLoc2Entf(von.trimmed(), nach.trimmed(), km, beam, QStringLiteral("lbset"));
}
