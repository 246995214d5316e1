#include "import/TLocPrefFueller.h"

#include "logbook/DBFeld.h"
#include "logbook/GetrennteWerte.h"
#include "logbook/GlobCNr.h"
#include "logbook/LogbuchSpalten.h"
#include "logbook/TLogbuchQn.h"
#include "logbook/TdbProject.h"
#include "logbook/TdbQSO.h"
#include "platform/Cp1252.h"

#include <algorithm>
#include <cstring>

namespace {

const QString kName = QStringLiteral("LOCPREF");

enum class Art { Feld, Getrennt, Fest, Keine };

// How a kind keeps a QSO's fields: by field number (the field is set as any other), split at a
// separator, in fixed columns, or in a way no column can be added to.
Art artVon(const TLLogbuch& LL)
{
    switch (LL.DateiTyp()) {
    case LogbuchSpalten::DateiTypSQLite:
    case LogbuchSpalten::DateiTypA2000:
    case LogbuchSpalten::DateiTypKette:
        return Art::Feld;
    case LogbuchSpalten::DateiTypGetrennt:
    case LogbuchSpalten::DateiTypADIF:
    case LogbuchSpalten::DateiTypCabrillo:
    case LogbuchSpalten::DateiTypSTF:
    case LogbuchSpalten::DateiTypEDI:
        // Runs of separators counted as one would move a value behind empty fields.
        return LL.schalter(TLLogbuch::F("TrennzZusammen")) ? Art::Keine : Art::Getrennt;
    case LogbuchSpalten::DateiTypDBF:
    case LogbuchSpalten::DateiTypFest:
        return Art::Fest;
    default:
        return Art::Keine;
    }
}

// The text kinds keep their line behind a length byte.
bool mitLaengenbyte(const TLLogbuch& LL)
{
    return LL.DateiTyp() == LogbuchSpalten::DateiTypGetrennt || LL.DateiTyp() == LogbuchSpalten::DateiTypFest;
}

int spalteNamens(const TLLogbuch& LL)
{
    for (int k = 1; k <= 52; ++k)
        if (LL.DBBlockFeld(k).s() == kName)
            return k;
    return 0;
}

// 1-based start of a column in a fixed-width block (a dBASE record begins with its deletion byte).
int startSpalte(const TLLogbuch& LL, int spalte)
{
    int p = LL.DateiTyp() == LogbuchSpalten::DateiTypDBF ? 2 : 1;
    for (int k = 1; k < spalte; ++k)
        p += LL.DBBlockFeld(k).zahl(DBFeld::F("anz"));
    return p;
}

// The block with the value in column n; empty when the block's own fields reach that column.
QByteArray mitWert(const TLLogbuch& LL, QByteArray zeile, int n, const QByteArray& wert)
{
    if (artVon(LL) == Art::Getrennt) {
        const QChar trenner = LL.zeichen(TLLogbuch::F("Trennz"));
        const qsizetype felder
            = zeile.isEmpty() ? 0 : GetrennteWerte::Teile(Cp1252::toUnicode(zeile), trenner).size();
        if (felder >= n)
            return {};
        // n - 1 separators stand before the value.
        const qsizetype trenn = felder > 0 ? n - felder : n - 1;
        return zeile + QByteArray(trenn, char(trenner.unicode() & 0xFF)) + wert;
    }
    const int start = startSpalte(LL, n) - 1;
    if (zeile.size() > start)
        return {};
    return zeile.leftJustified(start, ' ') + wert.leftJustified(TLocPrefFueller::Breite, ' ', true);
}

} // namespace

TLLogbuch TLocPrefFueller::mitSpalte(const TLLogbuch& alt)
{
    TLLogbuch LL = alt;
    const Art art = artVon(LL);
    if (art == Art::Feld || art == Art::Keine || spalteNamens(LL) != 0)
        return LL;
    // After the last column the kind uses: one with a name or a width.
    int n = 1;
    for (int k = 1; k <= 52; ++k)
        if (!LL.DBBlockFeld(k).s().isEmpty() || LL.DBBlockFeld(k).zahl(DBFeld::F("anz")) > 0)
            n = k + 1;
    if (n > 52)
        return LL;
    DBFeld& f = LL.DBBlockFeld(n);
    f.sets(kName);
    f.setZeichen(DBFeld::F("typ"), u'C');
    f.setZahl(DBFeld::F("anz"), Breite);
    return LL;
}

void TLocPrefFueller::fuelle(TdbQSO& q)
{
    TdbProject* p = q.getdbProjectFest();
    if (!p || !p->getLLP() || !q.LbGet(GlobCNr::LocPref).trimmed().isEmpty())
        return;
    const TLLogbuch& LL = *p->getLLP();
    const Art art = artVon(LL);
    const int n = art == Art::Getrennt || art == Art::Fest ? spalteNamens(LL) : 0;
    if (art == Art::Keine || (art != Art::Feld && n == 0))
        return;
    const QString loc = standort.ausCall(q.LbGet(GlobCNr::Call), q.LbGet(GlobCNr::Datum)).loc;
    if (loc.isEmpty())
        return;
    if (art == Art::Feld) {
        // The field keeps the distance in step with it; a distance the file brought stays.
        const QString km = q.LbGet(GlobCNr::KM);
        q.LbSet(GlobCNr::LocPref, loc);
        if (!km.trimmed().isEmpty())
            q.Logbuch_SetQSOStr(GlobCNr::KM, km);
        return;
    }
    // Written into the accessor's record in place: a whole copy of the record would cost more
    // than everything else here.
    TLogbuchQn& rec = *q.AktRecP();
    const bool laengenbyte = mitLaengenbyte(LL);
    const int vorn = laengenbyte ? 1 : 0;
    const int laenge = laengenbyte ? std::min<int>(rec.lb(1), TLogbuchQn::MaxLB - 1) : rec.LBLaengeSicher();
    const QByteArray alt(reinterpret_cast<const char*>(rec.lbDaten()) + vorn, laenge);
    const QByteArray neu = mitWert(LL, alt, n, Cp1252::fromUnicode(loc));
    if (neu.isEmpty() || neu.size() + vorn > (laengenbyte ? 256 : TLogbuchQn::MaxLB))
        return;
    const int vorher = rec.GespeicherteLaenge();
    std::memcpy(rec.lbDaten() + vorn, neu.constData(), size_t(neu.size()));
    if (laengenbyte)
        rec.lbDaten()[0] = uint8_t(neu.size());
    rec.setLBLaenge(std::max<int32_t>(rec.LBLaenge(), int32_t(neu.size() + vorn)));
    q.aktRecGeschrieben(vorher);
}
