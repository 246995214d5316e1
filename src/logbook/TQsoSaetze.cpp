#include "logbook/TQsoSaetze.h"
#include "logbook/GlobCNr.h"
#include "logbook/LogbuchSpalten.h"
#include "logbook/QsoFeldCodec.h"
#include "logbook/QsoTabellenLayout.h"
#include "logbook/TLbFeldKette.h"
#include "logbook/TdbProject.h"
#include "logbook/TdbQSO.h"

#include <algorithm>
#include <cstring>
#include <sqlite3.h>

qint64 TQsoSaetze::refNr(int i) const
{
    return zeilen.zahl(i, 0);
}

void TQsoSaetze::satz(int i, TLogbuchQn& r) const
{
    // A stored size of NULL leaves nothing of the row: the record is empty.
    const int typ = zeilen.typ(i, 2);
    const qint64 groesse = typ == SQLITE_INTEGER ? zeilen.zahl(i, 2)
        : typ == SQLITE_NULL                     ? 0
                                                 : zeilen.text(i, 2).toLongLong();
    const QByteArrayView b = zeilen.bytes(i, 1);
    const int da = int(std::min<qint64>(b.size(), std::clamp<qint64>(groesse, 0, TLogbuchQn::Groesse)));
    const int alt = r.GespeicherteLaenge();
    if (da > 0)
        std::memcpy(r.roh(), b.data(), size_t(da));
    if (da < alt)
        std::memset(r.roh() + da, 0, size_t(alt - da));
    // Bytes behind what the head counts as stored are not part of the record.
    const int neu = r.GespeicherteLaenge();
    if (neu < da)
        std::memset(r.roh() + neu, 0, size_t(da - neu));
}

int TQsoSaetze::sichtCode(TdbQSO& db, int Wert)
{
    // Plain text fields of a field-chain record derive nothing: their value is the stored text.
    switch (Wert) {
    case GlobCNr::Call:
    case GlobCNr::DXCC:
    case GlobCNr::Locator:
    case GlobCNr::QSLr:
    case GlobCNr::LocPref:
        break;
    default:
        return 0;
    }
    TdbProject* p = db.getdbProjectFest();
    if (!p || !dateiArt(p->DateiTyp()).feldKette())
        return 0;
    return QsoFeldCodec::HatFeld(*p, Wert, QsoTabellenLayout::istEGB(db.getLbWas())) ? Wert : -1;
}

void TQsoSaetze::sichten(const TLogbuchQn& r, const int* codes, int anzahl, QByteArrayView* texte)
{
    for (int i = 0; i < anzahl; ++i)
        texte[i] = QByteArrayView();
    if (r.LBLaenge() > 0)
        TLbFeldKette::sichten(r, codes, anzahl, texte);
}
