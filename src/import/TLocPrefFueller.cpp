#include "import/TLocPrefFueller.h"

#include "import/SpaltenNamen.h"
#include "logbook/DBFeld.h"
#include "logbook/GlobCNr.h"
#include "logbook/TLogbuchQn.h"
#include "logbook/TdbProject.h"
#include "logbook/TdbQSO.h"
#include "logbook/enumDateiTyp.h"
#include "platform/Cp1252.h"

#include <algorithm>
#include <cstring>

namespace {

const QString kName = QStringLiteral("LOCPREF");

// Whether the prefix locator goes into a column of the field block: split at a separator, or
// at the column widths. The kinds that set a field by its number keep the field anyway; runs of
// separators counted as one would move a value behind empty fields, so such a layout gets none.
bool inSpalte(const TLLogbuch& LL)
{
    const DateiArt& art = dateiArt(LL.DateiTyp());
    if (art.getrennt)
        return !LL.schalter(TLLogbuch::F("TrennzZusammen"));
    return art.festeSpalten;
}

// The kinds whose QSO store sets a field by its number, as any other.
bool perFeldnummer(const TLLogbuch& LL)
{
    const enumFeldAblage a = dateiArt(LL.DateiTyp()).ablage;
    return a == enumFeldAblage::FeldKette || a == enumFeldAblage::A2000Satz || a == enumFeldAblage::Kette;
}

// The column of that name in any case, as the log table and the project compare names: a file's
// own "LocPref" column is the field, never a second column of the same name beside it.
int spalteNamens(const TLLogbuch& LL)
{
    for (int k = 1; k <= 52; ++k)
        if (SpaltenNamen::gefaltet(LL.DBBlockFeld(k).s()) == kName)
            return k;
    return 0;
}

// 1-based start of a column in a fixed-width block (a dBASE record begins with its deletion byte).
int startSpalte(const TLLogbuch& LL, int spalte)
{
    int p = dateiArt(LL.DateiTyp()).ablage == enumFeldAblage::DbfSatz ? 2 : 1;
    for (int k = 1; k < spalte; ++k)
        p += LL.DBBlockFeld(k).zahl(DBFeld::F("anz"));
    return p;
}

// The block with the value in column n; empty when the block's own fields reach that column.
QByteArray mitWert(const TLLogbuch& LL, QByteArray zeile, int n, const QByteArray& wert)
{
    if (dateiArt(LL.DateiTyp()).getrennt) {
        const QChar trenner = LL.zeichen(TLLogbuch::F("Trennz"));
        // The fields the block holds: one more than its separators (a replaced separator inside a
        // value is another character), counted in the bytes as they are stored.
        const QByteArray t = Cp1252::fromUnicode(QString(trenner));
        const bool kodierbar = t.size() == 1 && Cp1252::toUnicode(t) == QString(trenner);
        const qsizetype felder = zeile.isEmpty() ? 0 : (kodierbar ? zeile.count(t.at(0)) : 0) + 1;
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
    if (!inSpalte(LL) || spalteNamens(LL) != 0)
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

int TLocPrefFueller::spalteIn(const TLLogbuch& LL)
{
    if (!layout || !layout->gleichBisAufAnzahl(LL)) {
        layout = std::make_unique<TLLogbuch>(LL);
        spalte = spalteNamens(LL);
    }
    return spalte;
}

void TLocPrefFueller::fuelle(TdbQSO& q)
{
    TdbProject* p = q.getdbProjectFest();
    if (!p || !p->getLLP() || !q.LbGet(GlobCNr::LocPref).trimmed().isEmpty())
        return;
    const TLLogbuch& LL = *p->getLLP();
    const bool feld = perFeldnummer(LL);
    const int n = inSpalte(LL) ? spalteIn(LL) : 0;
    if (!feld && n == 0)
        return;
    const QString loc = standort.ausCall(q.LbGet(GlobCNr::Call), q.LbGet(GlobCNr::Datum)).loc;
    if (loc.isEmpty())
        return;
    if (feld) {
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
    const bool laengenbyte = dateiArt(LL.DateiTyp()).laengenbyte();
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
