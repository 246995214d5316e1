#include "logbook/TQsoMarken.h"

#include "db/TSqLiteDriver.h"
#include "db/TSqlConnection.h"
#include "db/TdbTreiber.h"
#include "logbook/GlobCNr.h"
#include "logbook/LogbuchSpalten.h"
#include "logbook/TLLogbuch.h"
#include "logbook/TQsoStandort.h"
#include "logbook/TToDatQSO.h"
#include "logbook/TdbProject.h"
#include "logbook/TdbQSO.h"

#include <algorithm>

bool TQsoMarken::hatLog(TdbProject* p)
{
    if (!p)
        return false;
    if (p->LogbuchAnzahl() > 0)
        return true;
    const TLLogbuch* LL = p->getLLP();
    return LL && LL->Art().feldKette() && !LL->ImportDatei().trimmed().isEmpty();
}

std::vector<TQsoMarke> TQsoMarken::lies(TdbProject* p)
{
    std::vector<TQsoMarke> r;
    if (!p)
        return r;
    TdbQSO q(p, eLbLog, eDBFlushNein, QString(), eTreiberSQLite, true);
    if (!q.getDB())
        return r;
    r.reserve(size_t(std::max<int32_t>(0, p->LogbuchAnzahl())));
    TQsoStandort standort;
    const auto feld = [&q](int g) { return q.LbGet(g); };
    for (bool ok = q.Erste(eKAll, eDBLimitAll, QString()); ok; ok = q.Naechste(false, true)) {
        TQsoMarke m;
        m.nr = q.getAutore();
        m.call = q.LbGet(GlobCNr::Call);
        m.ort = standort.ort(feld).loc;
        m.bestaetigt = q.getQSLRS(GlobCNr::QSLr, QChar()) == u'J';
        r.push_back(std::move(m));
    }
    return r;
}

TQsoMarken::Stand TQsoMarken::stand(TdbProject* p)
{
    if (!p)
        return {};
    // The connection counts every row written on it; the log count and the count of replaced
    // log tables cover writes the connection does not see (another connection, a new file).
    Stand s;
    s.zeilen = 0;
    s.tabellen = ToDatQSO().LogStand();
    s.anzahl = p->LogbuchAnzahl();
    TdbQSO q(p, eLbLog, eDBFlushNein, QString(), eTreiberSQLite, true);
    if (TdbTreiber* t = q.getDB(); t && t->SqLiteTreiber && t->SqLiteTreiber->getConnection())
        s.zeilen = t->SqLiteTreiber->getConnection()->aenderungen();
    return s;
}
