#include "logbook/TQsoMarken.h"

#include "logbook/GlobCNr.h"
#include "logbook/TdbProject.h"
#include "logbook/TdbQSO.h"

std::vector<TQsoMarke> TQsoMarken::lies(TdbProject* p)
{
    std::vector<TQsoMarke> r;
    if (!p)
        return r;
    TdbQSO q(p, eLbLog, eDBFlushNein, QString(), eTreiberSQLite, true);
    if (!q.getDB())
        return r;
    r.reserve(size_t(std::max<int32_t>(0, p->LogbuchAnzahl())));
    for (bool ok = q.Erste(eKAll, eDBLimitAll, QString()); ok; ok = q.Naechste(false, true)) {
        TQsoMarke m;
        m.nr = q.getAutore();
        m.call = q.LbGet(GlobCNr::Call);
        m.locator = q.LbGet(GlobCNr::Locator);
        if (m.locator.isEmpty())
            m.locPref = q.LbGet(GlobCNr::LocPref);
        m.dxcc = q.LbGet(GlobCNr::DXCC);
        m.bestaetigt = q.getQSLRS(GlobCNr::QSLr, QChar()) == u'J';
        r.push_back(std::move(m));
    }
    return r;
}
