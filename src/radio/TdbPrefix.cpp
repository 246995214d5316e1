#include "radio/TdbPrefix.h"

#include "base/ToDates.h"
#include "base/ToStrings.h"
#include "platform/Cp1252.h"
#include "radio/CallZeichen.h"
#include "radio/DxccAuswahl.h"
#include "radio/DxccTabellen.h"
#include "radio/TToPrefix.h"

#include "db/TSqLiteDriver.h"
#include "db/TSqlConnection.h"
#include "db/TdbTreiber.h"

#include <QVarLengthArray>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

using CallZeichen::istBuchstabe;
using CallZeichen::istJoker;
using CallZeichen::istZiffer;

// The first "?", else the first "#", else the first "~"; -1 when there is none.
qsizetype ersterJoker(QStringView s)
{
    for (const char16_t j : { u'?', u'#', u'~' })
        if (const auto p = std::find(s.begin(), s.end(), j); p != s.end())
            return p - s.begin();
    return -1;
}

// Zones and names of a record, written back where they are not empty.
struct Zonen
{
    QString itu, waz, kont, land, loc;
};

Zonen merkeZonen(const TdbPrefix& db, bool mitLandLoc)
{
    return { db.ITU(), db.WAZ(), db.Continent(), mitLandLoc ? db.Country() : QString(),
        mitLandLoc ? db.Loc() : QString() };
}

void setzeZonen(TdbPrefix& db, const Zonen& z)
{
    if (!z.itu.isEmpty())
        db.SetITU(z.itu);
    if (!z.waz.isEmpty())
        db.SetWAZ(z.waz);
    if (!z.kont.isEmpty())
        db.SetContinent(z.kont);
    if (!z.loc.isEmpty())
        db.SetLoc(z.loc);
    if (!z.land.isEmpty())
        db.SetCountry(z.land);
}

// A search for the first key at or above a text, the only kind of search the index answers.
bool abSuche(enumDBLimitTyp dbLimit, enumDBSearch gleich)
{
    return dbLimit == eDBLimit1 && (gleich == eDBSearchAlle || gleich == eDBSearchCheckedAlle);
}

// A call the upper-casing leaves as it is (plain ASCII without small letters, as nearly every
// call comes): shared instead of copied.
bool grossSchon(const QString& s)
{
    return std::none_of(s.begin(), s.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return u >= 0x80 || (u >= u'a' && u <= u'z');
    });
}

// White space at either end (the common call has none: it is not copied then).
bool hatRand(const QString& s)
{
    return !s.isEmpty() && (s.front().isSpace() || s.back().isSpace());
}

const QString kJW = QStringLiteral("JW");
const QString kJWLand = QStringLiteral("Svalboard / Bear Isl.");

} // namespace

TdbPrefix::TdbPrefix(enumPrefix t, enumTreiberTyp TreiberTyp)
    : TdbPrefixBase(t, TreiberTyp)
{ }

TdbPrefix::IndexBereich::IndexBereich(TdbPrefix& d)
    : db(d)
{
    if (db.m_indexTiefe++ > 0)
        return;
    db.m_index = nullptr;
    // The index mirrors the SQLite table; the legacy engine compares its keys another way.
    if (db.m_nurSQL || db.Typ != ePrefix || db.TreiberTyp != eTreiberSQLite)
        return;
    // Asking the driver would run a search an earlier answer left pending.
    TdbTreiber* t = db.treiberOhneNachholen();
    if (!t || !t->SqLiteTreiber)
        return;
    const std::shared_ptr<TSqlConnection>& c = t->SqLiteTreiber->getConnection();
    if (c && c->isOpen() && TPrefixIndex::Global().Bereit(*c))
        db.m_index = &TPrefixIndex::Global();
}

TdbPrefix::IndexBereich::~IndexBereich()
{
    if (--db.m_indexTiefe == 0)
        db.m_index = nullptr;
}

const TPrefixIndex* TdbPrefix::indexFuer(QStringView a) const
{
    return m_index && TPrefixIndex::Tauglich(a) ? m_index : nullptr;
}

const TPrefixIndex* TdbPrefix::indexFuer(QStringView a, QStringView b) const
{
    return indexFuer(a) && TPrefixIndex::Tauglich(b) ? m_index : nullptr;
}

bool TdbPrefix::ladeAusIndex(const TPrefixIndex& ix, size_t stelle)
{
    if (ix.Lade(stelle, iRecPrefix)) {
        neuRecPrefix = iRecPrefix;
        return true;
    }
    iRecPrefix.clear();
    neuRecPrefix.clear();
    return false;
}

bool TdbPrefix::suche(
    const QString& s, uint8_t index, enumDBLimitTyp dbLimit, enumDBSearch gleich, const QString& SQLZusatz)
{
    vergissVertretung();
    return Search(s, index, dbLimit, gleich, SQLZusatz);
}

QString TdbPrefix::keyTeil(const QString& s, int laenge) const
{
    return ToStrings.PadCut(s, laenge, TreiberTyp == eTreiberIsam);
}

void TdbPrefix::ResetLast()
{
    LastResultI = 0;
    LastResultB = false;
    LastPMenue = false;
    LastMMenue = false;
    LastFkt.clear();
    LastMenue.clear();
    LastDXCC.clear();
    LastCall.clear();
    LastPrefix.clear();
    LastDatum = 0;
}

// A hit restores the record the lookup left, so the answer never stands beside another entity.
bool TdbPrefix::memoTrifft(const char* fkt, const QString& menue, const QString& dxcc, const QString& prefix)
{
    if (LastFkt != QLatin1String(fkt) || LastMenue != menue || LastDXCC != dxcc || LastPrefix != prefix)
        return false;
    if (Typ == ePrefixPos) {
        iRecPrefixPos = LastPosI;
        neuRecPrefixPos = LastPosNeu;
    } else {
        iRecPrefix = LastRecI;
        neuRecPrefix = LastRecNeu;
    }
    return true;
}

void TdbPrefix::merke(const char* fkt, const QString& menue, const QString& dxcc, const QString& prefix)
{
    ResetLast();
    LastFkt = QLatin1String(fkt);
    LastMenue = menue;
    LastDXCC = dxcc;
    LastPrefix = prefix;
    LastRecI = iRecPrefix;
    LastRecNeu = neuRecPrefix;
    LastPosI = iRecPrefixPos;
    LastPosNeu = neuRecPrefixPos;
}

bool TdbPrefix::FindeNr(const QString& s)
{
    return Finde(s, 1, true, eDBLimit1, QString());
}

bool TdbPrefix::FindeNr(int i)
{
    if (Typ != ePrefixPos)
        return false;
    return Finde(ToStrings.link2KeyStr(i, TreiberTyp == eTreiberIsam), 1, true, eDBLimit1, QString());
}

bool TdbPrefix::FindeAutore(int i)
{
    if (Typ != ePrefix)
        return false;
    return Finde(ToStrings.link2KeyStr(i, TreiberTyp == eTreiberIsam), 15, true, eDBLimit1, QString());
}

bool TdbPrefix::FindeADIF(int i)
{
    const QString k = ToStrings.link2KeyStr(i, TreiberTyp == eTreiberIsam);
    switch (Typ) {
    case ePrefix:
        // The entity's main record first, a deleted entity's own record next: the key, name and
        // place of the entity, not of one of its prefixes.
        return Finde(k, 13, true, eDBLimit1,
                   QStringLiteral("(sel=") + ToStrings.QuotedStr(QStringLiteral("H")) + u')')
            || Finde(k, 13, true, eDBLimit1,
                QStringLiteral("(sel=") + ToStrings.QuotedStr(QStringLiteral("D")) + u')')
            || Finde(k, 13, true, eDBLimit1, QString());
    case ePrefixPos:
        return Finde(k, 2, true, eDBLimit1, QString());
    case ePrefixADIFFarbe:
        return Finde(k, 1, true, eDBLimit1, QString());
    default:
        return false;
    }
}

bool TdbPrefix::SearchADIF(int i)
{
    const QString k = ToStrings.link2KeyStr(i, TreiberTyp == eTreiberIsam);
    switch (Typ) {
    case ePrefix:
        return suche(k, 13, eDBLimitAll, eDBSearchCheckedGleich,
            QStringLiteral("(ADIFNr=") + ToStrings.QuotedStr(QString::number(i)) + u')');
    case ePrefixPos:
        return suche(k, 2, eDBLimitAll, eDBSearchCheckedGleich, QString());
    case ePrefixADIFFarbe:
        return suche(k, 1, eDBLimitAll, eDBSearchCheckedGleich, QString());
    default:
        return false;
    }
}

bool TdbPrefix::FindePrefixMenue(const QString& prefix, const QString& menue)
{
    if (Typ != ePrefix && Typ != ePrefixPos)
        return false;
    if (memoTrifft("FDM", menue, QString(), prefix))
        return LastResultB;
    bool r = false;
    if (const TPrefixIndex* ix
        = indexFuer(prefix, menue.isEmpty() ? QStringView(u"-") : QStringView(menue))) {
        r = ladeAusIndex(*ix, ix->PrefixMenue(prefix, menue));
        vertritt(true, 3, prefix, 6, menue, 3);
    } else {
        const QString k = keyTeil(prefix, 6) + sqlTrenner() + keyTeil(menue, Typ == ePrefix ? 3 : 2);
        r = Finde(k, 3, true, eDBLimit1, QString());
    }
    merke("FDM", menue, QString(), prefix);
    LastResultB = r;
    return r;
}

bool TdbPrefix::SearchPrefixMenue(
    const QString& prefix, const QString& menue, enumDBLimitTyp dbLimit, enumDBSearch gleich)
{
    if (Typ != ePrefix && Typ != ePrefixPos)
        return false;
    if (menue.isEmpty() && abSuche(dbLimit, gleich))
        if (const TPrefixIndex* ix = indexFuer(prefix)) {
            vertritt(false, 3, prefix, 6, menue, 3, dbLimit, gleich);
            return ladeAusIndex(*ix, ix->AbPrefixMenue(prefix));
        }
    const QString k = keyTeil(prefix, 6) + sqlTrenner() + keyTeil(menue, Typ == ePrefix ? 3 : 2);
    return suche(k, 3, dbLimit, gleich, QString());
}

bool TdbPrefix::FindeDXCCPrefix(const QString& dxcc, const QString& prefix)
{
    if (Typ != ePrefix)
        return false;
    if (memoTrifft("FDP", QString(), dxcc, prefix))
        return LastResultB;
    bool r = false;
    if (dxcc.isEmpty() && prefix.isEmpty()) {
        ClearPrim();
    } else if (const TPrefixIndex* ix = indexFuer(dxcc, prefix)) {
        r = ladeAusIndex(*ix, ix->DXCCPrefix(dxcc, prefix));
        vertritt(true, 2, dxcc, 6, prefix, 6);
    } else {
        r = Finde(keyTeil(dxcc, 6) + sqlTrenner() + keyTeil(prefix, 6), 2, true, eDBLimit1, QString());
    }
    merke("FDP", QString(), dxcc, prefix);
    LastResultB = r;
    return r;
}

bool TdbPrefix::SearchDXCC(const QString& dxcc, enumDBLimitTyp dbLimit, enumDBSearch gleich)
{
    if (Typ != ePrefix)
        return false;
    if (const TPrefixIndex* ix = abSuche(dbLimit, gleich) ? indexFuer(dxcc) : nullptr) {
        vertritt(false, 2, dxcc, 6, QString(), 0, dbLimit, gleich);
        return ladeAusIndex(*ix, ix->AbDXCC(dxcc));
    }
    return suche(keyTeil(dxcc, 6), 2, dbLimit, gleich, QString());
}

bool TdbPrefix::SearchPrefixPrim(const QString& pref, enumDBLimitTyp dbLimit, bool, enumDBSearch gleich)
{
    if (Typ != ePrefix)
        return false;
    if (const TPrefixIndex* ix = abSuche(dbLimit, gleich) ? indexFuer(pref) : nullptr) {
        vertritt(false, 1, pref, 6, QString(), 0, dbLimit, gleich);
        return ladeAusIndex(*ix, ix->AbPrefixStelle(pref));
    }
    return suche(keyTeil(pref, 6), 1, dbLimit, gleich, QString());
}

bool TdbPrefix::SearchWAEPrim(const QString& wae, enumDBLimitTyp dbLimit, enumDBSearch gleich)
{
    return Typ == ePrefix && suche(wae, 9, dbLimit, gleich, QString());
}

bool TdbPrefix::FindeCountry(const QString& country)
{
    return Typ == ePrefix && suche(country, 7, eDBLimit1, eDBSearchGleich, QString());
}

bool TdbPrefix::SearchHauptDXCC(const QString& dxcc, enumDBLimitTyp dbLimit, enumDBSearch gleich)
{
    return Typ == ePrefix && suche(QStringLiteral("H") + sqlTrenner() + dxcc, 14, dbLimit, gleich, QString());
}

bool TdbPrefix::IstDeleted()
{
    const int32_t heute = ToDates.Today();
    return (bis() > 0 && bis() < heute) || seit() > heute;
}

uint8_t TdbPrefix::FindeDXCC(const QString& aDXCC, bool)
{
    if (Typ != ePrefix)
        return 1;
    const IndexBereich bereich(*this);
    if (memoTrifft("FD", QString(), aDXCC, QString()))
        return uint8_t(LastResultI);
    bool gef = FindeDXCCPrefix(aDXCC, aDXCC);
    if (!gef)
        gef = SearchDXCC(aDXCC, eDBLimit1, eDBSearchCheckedAlle);
    uint8_t r = gef && DXCC() == aDXCC ? 0 : 1;
    // A key an ADIF number gave before the numbers followed this table (RA-AS, HB9) still names
    // its entity: a DXCC field written with it keeps counting there.
    if (r != 0)
        if (const int nr = DxccTabellen::AdifVonAltemSchluessel(aDXCC); nr > 0 && FindeADIF(nr))
            r = 0;
    merke("FD", QString(), aDXCC, QString());
    LastResultI = r;
    return r;
}

QString TdbPrefix::AnzeigeSchluessel(int adif)
{
    const QString eigener = EigenerAnzeigeSchluessel(adif);
    if (eigener.isEmpty() || !DxccTabellen::Schluessel(adif).startsWith(u'*'))
        return eigener;
    // A deleted entity shown by a prefix another entity is shown by too (DL of Germany until 1973
    // and of the Federal Republic, OK of Czechoslovakia and of the Czech Republic) is told apart
    // by the year of its end.
    bool vergeben = FindeDXCC(eigener, true) == 0 && ADIFNr() != adif;
    for (int nr = 1; !vergeben && nr <= DxccTabellen::MaxAdif; ++nr)
        vergeben = nr != adif && DxccTabellen::Schluessel(nr).startsWith(u'*')
            && EigenerAnzeigeSchluessel(nr) == eigener;
    if (!vergeben || !FindeADIF(adif) || bis() <= 0)
        return eigener;
    return eigener
        + QStringLiteral(" (bis %1)").arg(ToDates.DateToDateString(bis(), DatePictureYYYY).right(4));
}

QString TdbPrefix::EigenerAnzeigeSchluessel(int adif)
{
    if (Typ != ePrefix || adif <= 0 || !FindeADIF(adif))
        return QString();
    const QString schluessel = DXCC().trimmed();
    if (!schluessel.startsWith(u'*'))
        return schluessel;
    auto zeigbar = [&] {
        const QString p = Prefix().trimmed();
        return !p.isEmpty() && !p.startsWith(u'*') && !neuRecPrefix.istGanzerCall() ? p : QString();
    };
    // A prefix of the entity's own, then one that belonged to it before it went to another
    // entity (DM and Y2 of East Germany are Germany's today).
    for (bool ok = SearchDXCC(schluessel, eDBLimitAll, eDBSearchCheckedAlle);
         ok && DXCC().trimmed() == schluessel; ok = Naechste(false, true))
        if (const QString p = zeigbar(); !p.isEmpty())
            return p;
    for (bool ok = suche(keyTeil(schluessel, 6), 12, eDBLimitAll, eDBSearchCheckedAlle);
         ok && DXCC2().trimmed() == schluessel; ok = Naechste(false, true))
        if (const QString p = zeigbar(); !p.isEmpty())
            return p;
    const QString alt = DxccTabellen::AlterSchluesselVon(adif);
    return alt.isEmpty() ? schluessel : alt;
}

// The cache line of a key, looked up by halving; empty when there is none.
QString TdbPrefix::cacheZeile(const QString& dxcc)
{
    QStringList* cache = ToPrefix.TSCacheAdifCountry(true);
    const QString kopf = dxcc + u';';
    const auto it = std::lower_bound(cache->begin(), cache->end(), kopf);
    return it != cache->end() && it->startsWith(kopf) ? *it : QString();
}

namespace {
void fuegeEin(QStringList& cache, const QString& zeile)
{
    const auto it = std::lower_bound(cache.begin(), cache.end(), zeile);
    if (it == cache.end() || *it != zeile)
        cache.insert(it, zeile);
}
} // namespace

QString TdbPrefix::_FindeADIFNrCache(const QString& amDXCC)
{
    const QString dxcc = ToStrings.trim(amDXCC);
    if (dxcc.isEmpty())
        return QString();
    if (const QString z = cacheZeile(dxcc); !z.isEmpty())
        return ToStrings.FindeWertCSV(2, z, true);
    if (FindeDXCC(dxcc, false) != 0)
        return QString();
    const QString nr = ToStrings.Str(int32_t(ADIFNr()), 3);
    fuegeEin(
        *ToPrefix.TSCacheAdifCountry(true), dxcc + u';' + nr + u';' + (dxcc == kJW ? kJWLand : Country()));
    // One form whichever way it was found: the number without the alignment blanks.
    return ToStrings.trim(nr);
}

QString TdbPrefix::FindeCountryCache(const QString& amDXCC)
{
    const QString dxcc = ToStrings.trim(amDXCC);
    if (dxcc.isEmpty())
        return QString();
    if (const QString z = cacheZeile(dxcc); !z.isEmpty())
        return ToStrings.FindeWertCSV(3, z, true);
    if (FindeDXCC(dxcc, false) != 0)
        return QString();
    const QString land = dxcc == kJW ? kJWLand : Country();
    fuegeEin(
        *ToPrefix.TSCacheAdifCountry(true), dxcc + u';' + ToStrings.Str(int32_t(ADIFNr()), 3) + u';' + land);
    return land;
}

// ---- Resolution ------------------------------------------------------------------------------

uint8_t TdbPrefix::FindePrefix(const QString& Call, int32_t Datum, const TdbBase* qso, bool& MMenue)
{
    const IndexBereich bereich(*this);
    // Blanks and tabs around a call (as a pasted or imported one may carry) are no part of it:
    // the statistics' placement reads it so too.
    const QString getrimmt = hatRand(Call) ? Call.trimmed() : Call;
    const QString call = grossSchon(getrimmt) ? getrimmt : ToStrings.AnsiUpperCase(getrimmt);
    if (LastFkt == QLatin1String("FP") && LastCall == call && LastDatum == Datum
        && LastPMenue == ToPrefix.GlobPrefixMenue()) {
        iRecPrefix = LastRecI;
        neuRecPrefix = LastRecNeu;
        MMenue = LastMMenue;
        return uint8_t(LastResultI);
    }
    MMenue = false;
    uint8_t result = 1;
    m_treffer = 0;
    m_regeln = 0;
    m_auswahl = false;
    m_qso = qso;
    if (Datum <= 0)
        Datum = ToDates.TodayUTC();
    const uint8_t r = Typ == ePrefix ? LiesCall(call, Datum) : 1;
    if (r == 0) {
        result = 0;
        MMenue = m_auswahl;
    } else if (r == 2) {
        result = 2;
    }
    m_qso = nullptr;
    ResetLast();
    LastFkt = QStringLiteral("FP");
    LastCall = call;
    LastDatum = Datum;
    LastPMenue = ToPrefix.GlobPrefixMenue();
    LastResultI = result;
    LastMMenue = MMenue;
    LastRecI = iRecPrefix;
    LastRecNeu = neuRecPrefix;
    return result;
}

uint8_t TdbPrefix::LiesVonVorn(const QString& text, int32_t datum)
{
    m_treffer = 0;
    m_regeln = 0;
    m_auswahl = false;
    const uint8_t r = FindeLaengstenPrefix(text, datum);
    offenLaden();
    if (r == 0)
        AnzeigePrefix(text);
    return r;
}

bool TdbPrefix::IstGanzerCallSatz(const QString& text)
{
    // A record's prefix field holds six characters.
    if (text.size() > 6)
        return false;
    const Kandidat k = FindeKandidat(text, Modus::Prefix);
    return k.gefunden && k.joker.isNull() && neuRecPrefix.istGanzerCall() && Prefix() == text;
}

bool TdbPrefix::IstGebietsSatz(const QString& text)
{
    const Kandidat k = FindeKandidat(text, Modus::Prefix);
    return k.gefunden && k.joker.isNull() && !neuRecPrefix.istGanzerCall() && Sel() == u'H'
        && Prefix() == text && DXCC().trimmed() == text;
}

QString TdbPrefix::GebietAusCall(const QString& call)
{
    QString ruf;
    QChar buchstabe;
    if (!ToPrefix.GebietsForm(call, ruf, buchstabe))
        return {};
    for (const QString& kandidat : TToPrefix::GebietsKandidaten(ruf, buchstabe)) {
        if (IstGebietsSatz(kandidat))
            return kandidat;
        if (const QString alias = TToPrefix::GebietsAlias(kandidat.left(kandidat.size() - 2), buchstabe);
            !alias.isEmpty() && IstGebietsSatz(alias))
            return alias;
    }
    return {};
}

TdbPrefix::Rufgebiet TdbPrefix::PruefeRufgebiet(const TToPrefix::Lesart& lesart)
{
    // A country whose prefix has no record of its own without the digit (VP8, 3D2) has no call
    // areas a digit could name: the digit tells nothing.
    if (!FindeKandidat(lesart.landVorn, Modus::Prefix).gefunden || Prefix() != lesart.landVorn
        || neuRecPrefix.istGanzerCall())
        return Rufgebiet::Keins;
    // An area whose own record stands for one of several entities in it (CE0 for Easter Island
    // beside Juan Fernández and San Félix; VK9, VK0): the letters of a call of another area were
    // not chosen for one of them and do not tell which island. An area that is an entity of its
    // own (UA9), or has no record and is read by its country's (AY5), tells.
    const QString& gebiet = lesart.gebietVorn;
    if (!FindeKandidat(gebiet, Modus::Prefix).gefunden || Prefix() != gebiet || neuRecPrefix.istGanzerCall()
        || DXCC().trimmed() == gebiet)
        return Rufgebiet::Eindeutig;
    QSet<QString> laender;
    for (bool ok = SearchPrefixPrim(gebiet, eDBLimitAll, false, eDBSearchCheckedAlle);
         ok && Prefix().startsWith(gebiet); ok = Naechste(false, true))
        if (!neuRecPrefix.istGanzerCall())
            laender.insert(DXCC().trimmed());
    return laender.size() > 1 ? Rufgebiet::Mehrdeutig : Rufgebiet::Eindeutig;
}

uint8_t TdbPrefix::LiesCall(const QString& call, int32_t datum)
{
    // A letter behind a call that with the call's home prefix names a territory of two parts
    // (FT5ZU/G, E51ABC/N, JD1ABC/M): the station works from that territory.
    if (const QString gebiet = GebietAusCall(call); !gebiet.isEmpty())
        if (const uint8_t r = LiesVonVorn(gebiet, datum); r != 1)
            return r;
    const TToPrefix::Lesart lesart = ToPrefix.AufloesungsLesart(call);
    using Art = TToPrefix::Lesart::Art;
    if (lesart.art == Art::Ganz)
        return LiesVonVorn(call, datum);
    if (IstGanzerCallSatz(lesart.ohneZusatz))
        return LiesVonVorn(lesart.ohneZusatz, datum);
    if (lesart.art == Art::Teil) {
        const uint8_t r = LiesVonVorn(lesart.text, datum);
        // A part that names no entity was no prefix: the call counts from its start.
        return r != 1 ? r : LiesVonVorn(call, datum);
    }
    // The digit is the call area of the call's own country the station works from: the call
    // counts as the call of that area does (UA1ABC/9 as UA9ABC in Asiatic Russia, W1AW/4 and
    // KH6ABC/4 as W4 on the mainland), its zones and place included. Where the area holds
    // several entities the call cannot tell which (CE3ABC/0): none. A call that names no valid
    // entity in that area, or whose country has no call areas (VP8ABC/2), is read as written.
    if (!lesart.imRufgebiet.isEmpty()) {
        const Rufgebiet gebiet = PruefeRufgebiet(lesart);
        if (gebiet == Rufgebiet::Mehrdeutig) {
            m_hatOffen = false;
            iRecPrefix.clear();
            neuRecPrefix.clear();
            return 1;
        }
        if (gebiet == Rufgebiet::Eindeutig)
            if (const uint8_t r = LiesVonVorn(lesart.imRufgebiet, datum); r == 0)
                return r;
    }
    return LiesVonVorn(lesart.text, datum);
}

void TdbPrefix::AnzeigePrefix(const QString& call)
{
    // Built in place from the record's bytes (at most six characters and a digit): this runs for
    // every call resolved, and a text per call would be the resolution's largest cost.
    const uint8_t* roh = nullptr;
    qsizetype n = neuRecPrefix.prefixBytes(roh);
    char16_t p[8];
    for (qsizetype i = 0; i < n; ++i)
        p[i] = roh[i] < 0x80 ? char16_t(roh[i]) : Cp1252::toUnicode(roh[i]);
    if (n > 0 && p[n - 1] == u'-')
        --n;
    const QStringView ohneZiffer(p, n);
    if (const qsizetype j = ersterJoker(ohneZiffer); j >= 0 && j < call.size())
        p[j] = call.at(j).unicode();
    // A one- or two-letter prefix is shown with the call's number (DL1 for DL1ABC, K1 for KA1ABC).
    auto mitZiffer = [&] {
        if (call.size() <= 2)
            return;
        const QChar a = call.at(0), b = call.at(1), c = call.at(2);
        if (istBuchstabe(a) && istBuchstabe(b) && istZiffer(c))
            p[n++] = c.unicode();
        else if (istBuchstabe(a) && istZiffer(b))
            p[n++] = b.unicode();
        else if (istZiffer(a) && istBuchstabe(b) && istZiffer(c))
            p[n++] = c.unicode();
    };
    if (n == 2 && istBuchstabe(p[0]) && istBuchstabe(p[1]))
        mitZiffer();
    if (n == 1 && istBuchstabe(p[0]))
        mitZiffer();
    // Written as the text field is: cut to six characters, each to its code-page byte. No two
    // characters form a surrogate pair here (the record's are of the code page, the call gives
    // one character at a time), so character and byte correspond one to one.
    uint8_t neu[8];
    const int m = int(std::min<qsizetype>(n, 6));
    for (int i = 0; i < m; ++i)
        neu[i] = Cp1252::fromUnicode(QChar(p[i]));
    neuRecPrefix.setPrefixBytes(neu, m);
}

uint8_t TdbPrefix::FindeLaengstenPrefix(const QString& text, int32_t datum)
{
    if (++m_treffer > 5)
        return 1;
    // The candidate, shortened from its end or given a wildcard, lives in a buffer of its own:
    // weighing the six or eight candidates of a call then copies no text.
    const auto* t = reinterpret_cast<const char16_t*>(text.constData());
    QVarLengthArray<char16_t, 32> cand(t, t + text.size());
    const auto ansicht = [&] { return QStringView(cand.data(), cand.size()); };
    // A shortened candidate's place in the index is not after its longer form's.
    size_t grenze = SIZE_MAX;
    // Two wildcard records could answer each other for ever; the call's length bounds the retries.
    int versuche = 0;
    // A hit whose entity was not valid on the date (a deleted entity's sub-prefix below a
    // current prefix, or an entity not yet there) gives way to the next shorter prefix that is.
    // Without one the answer stays "not valid then", with the longest such record.
    // (Kept only when it happens: the records are not built for the many calls it never does.)
    std::optional<std::pair<TPrefix, TPrefix>> ungueltig;
    const auto ungueltigZurueck = [&] {
        m_hatOffen = false;
        iRecPrefix = ungueltig->first;
        neuRecPrefix = ungueltig->second;
        return uint8_t(2);
    };
    while (!cand.isEmpty()) {
        const bool hatteFrage = std::find(cand.begin(), cand.end(), u'?') != cand.end();
        size_t stelle = grenze;
        Kandidat k = FindeKandidat(ansicht(), Modus::Prefix, &stelle);
        // A whole call's record answers that call alone (also with "/" and more behind it),
        // never a longer call that begins with it.
        if (k.gefunden && k.joker.isNull() && neuRecPrefix.istGanzerCall() && cand.size() < text.size()
            && text.at(cand.size()) != u'/')
            k = {};
        if (k.gefunden && k.joker.isNull()) {
            // A choice made on a record that is then passed over is no choice of the answer.
            const bool auswahl = m_auswahl;
            const uint8_t r = PruefeGueltigkeit(text, text, datum, false);
            // A text with "-" names an entity's key or a menu entry, not a call: it keeps its
            // own record.
            if (r != 2 || text.contains(u'-'))
                return r != 0 && ungueltig ? ungueltigZurueck() : r;
            if (!ungueltig)
                ungueltig.emplace(iRecPrefix, neuRecPrefix);
            m_auswahl = auswahl;
            // A shorter candidate's place is not after this one's.
            grenze = stelle;
            cand.removeLast();
            if (!cand.isEmpty() && cand.back() == u'/')
                cand.removeLast();
            continue;
        }
        if (k.gefunden) {
            if (++versuche > MaxWildcardVersuche(text))
                return ungueltig ? ungueltigZurueck() : uint8_t(1);
            grenze = SIZE_MAX;
            // The whole call again, with the wildcard where the candidate ended.
            const qsizetype n = cand.size();
            cand.resize(text.size());
            std::copy(t, t + text.size(), cand.data());
            cand[n - 1] = k.joker.unicode();
            if (hatteFrage)
                cand.resize(n - 1);
            continue;
        }
        grenze = stelle;
        cand.removeLast();
        if (!cand.isEmpty() && cand.back() == u'/')
            cand.removeLast();
    }
    if (ungueltig)
        return ungueltigZurueck();
    offenLaden();
    return 1;
}

TdbPrefix::Kandidat TdbPrefix::FindeKandidat(QStringView text, Modus modus, size_t* stelle)
{
    const size_t grenze = stelle ? *stelle : SIZE_MAX;
    if (stelle)
        *stelle = SIZE_MAX;
    if (modus == Modus::DXCC) {
        QString key = text.toString();
        const qsizetype strich = key.indexOf(u'-');
        if (strich >= 0 && strich == key.size() - 1 && !key.startsWith(QLatin1String("PJ")))
            key.chop(1);
        QString pref = text.toString();
        if (pref.startsWith(QLatin1String("FT5")))
            pref = QStringLiteral("FT?") + pref.mid(3);
        if (pref == u"RA2")
            pref = QStringLiteral("RA2F");
        return { FindeDXCCPrefix(key, pref), QChar() };
    }
    ResetLast();
    // Whatever follows searches again and so replaces the record a turned-down search left.
    m_hatOffen = false;
    QString pfx; // a menu prefix's own part, which the candidate then is
    const qsizetype strich = std::find(text.begin(), text.end(), u'-') - text.begin();
    if (strich + 1 < text.size() && istZiffer(text.at(strich + 1))) {
        pfx = text.left(strich).toString();
        if (!FindePrefixMenue(pfx, text.mid(strich + 1).toString()))
            return {};
        SetMenue(QString());
        text = pfx;
    } else if (const TPrefixIndex* ix = indexFuer(text)) {
        // Most candidates are turned down: their record reaches the buffers only when taken, or
        // when it is the last one searched, and is not even read before.
        const size_t hier = ix->AbPrefixStelle(text, grenze);
        if (stelle)
            *stelle = hier;
        m_offenIndex = ix;
        m_offen = hier;
        ix->PrefixTextAn(hier, m_offenText);
        m_hatOffen = true;
        // Turned down or not, this is the search the SQL path's driver would stand on.
        vertritt(false, 1, text, 6, QStringView(), 0, eDBLimit1, eDBSearchCheckedAlle);
        if (hier >= size_t(ix->Anzahl()))
            return {};
    } else if (!SearchPrefixPrim(text.toString(), eDBLimit1, false, eDBSearchCheckedAlle)) {
        return {};
    }
    const bool offen = m_hatOffen;
    const QString gepuffert = offen ? QString() : Prefix();
    const QStringView rec = offen ? m_offenText.sicht() : QStringView(gepuffert);
    auto genommen = [&](QChar joker) {
        offenLaden();
        return Kandidat { true, joker };
    };
    if (rec == text)
        return genommen(QChar());
    const qsizetype L = rec.size();
    if (L > 0 && text.size() == L && rec.left(L - 1) == text.left(L - 1) && rec.at(L - 1) >= text.at(L - 1)) {
        const QChar von = offen ? QChar(Cp1252::toUnicode(m_offenIndex->VonCharAn(m_offen))) : VonChar();
        if (istZiffer(von) || istBuchstabe(von)) {
            if (von > text.at(L - 1))
                return {};
            // A range record stands for the call's own last character.
            const Kandidat k = genommen(QChar());
            SetPrefix(rec.left(L - 1).toString() + text.at(L - 1));
            return k;
        }
        if (istJoker(rec.at(L - 1)))
            return genommen(rec.at(L - 1));
        return {};
    }
    const qsizetype t = text.size();
    if (t > 0 && t < L && istJoker(rec.at(t - 1)) && rec.left(t - 1) == text.left(t - 1))
        return genommen(rec.at(t - 1));
    return {};
}

void TdbPrefix::offenLaden()
{
    if (!m_hatOffen)
        return;
    m_hatOffen = false;
    ladeAusIndex(*m_offenIndex, m_offen);
}

uint8_t TdbPrefix::PruefeGueltigkeit(
    const QString& text, const QString& call, int32_t datum, bool alternative)
{
    if (++m_regeln > 5)
        return 1;
    // Only prefix records come here, so the edited buffer is neuRecPrefix; its fields are tested
    // for being empty from their length bytes, without a text each.
    if (neuRecPrefix.hatMenue())
        m_auswahl = FrageDXCCAuswahl(datum);
    if (!alternative) {
        auto frueher = [&](QString s, bool dxccModus) -> uint8_t {
            const QString behalten = Prefix();
            if (!FindeKandidat(s, dxccModus ? Modus::DXCC : Modus::Prefix).gefunden)
                return 1;
            if (PruefeGueltigkeit(s, call, datum, true) != 0)
                return 1;
            SetPrefix(behalten);
            return 0;
        };
        if (DXCC3bis() >= datum && neuRecPrefix.hatDXCC3()) {
            const QString s = DXCC3();
            return frueher(s, !(s.contains(QLatin1String("RA")) && s != u"RA2"));
        }
        if (DXCC2bis() >= datum && neuRecPrefix.hatDXCC2()) {
            QString s = DXCC2();
            if (s == u"RA" && call.size() > 2 && istZiffer(call.at(2)))
                s += call.at(2);
            return frueher(s, !(s.contains(QLatin1String("RA")) && s != u"RA2"));
        }
        if (!((seit() <= datum || datum <= 0) && (bis() >= datum || bis() <= 0)))
            return 2;
    }
    if (!neuRecPrefix.hatwiePref())
        return 0;
    const QString w = wiePref();
    const QString behalten = Prefix();
    if (w.size() == behalten.size() && !w.contains(u'#')) {
        // The whole prefix stands for another; zones and names stay when the record is open-ended.
        const Zonen zonen = merkeZonen(*this, true);
        const int32_t bisAlt = bis();
        if (FindeLaengstenPrefix(w + text.mid(behalten.size()), datum) != 0)
            return 1;
        const QString neu = Prefix();
        if (neu.startsWith(w)) {
            SetPrefix(behalten + neu.mid(w.size()));
            if (bisAlt <= 0)
                setzeZonen(*this, zonen);
        }
        return 0;
    }
    if (w.endsWith(u'#')) {
        const QString s1 = w.left(w.indexOf(u'#'));
        QString rest, vorn;
        if (const qsizetype p = ersterJoker(behalten); p >= 0) {
            rest = text.mid(p);
            vorn = behalten.left(p);
        } else {
            rest = text.mid(behalten.size());
            vorn = behalten;
        }
        if (FindeLaengstenPrefix(s1 + rest, datum) != 0)
            return 1;
        const QString neu = Prefix();
        if (neu.startsWith(s1))
            SetPrefix(vorn + neu.mid(s1.size()));
        return 0;
    }
    QString s = w;
    const Zonen zonen = merkeZonen(*this, false);
    const int32_t bisAlt = bis();
    const bool nt = s.contains(QLatin1String("-NT"));
    if (nt)
        s = s.left(s.indexOf(QLatin1String("-NT")));
    if (!FindeKandidat(s, Modus::Prefix).gefunden)
        return 1;
    const uint8_t r = PruefeGueltigkeit(s, call, nt || alternative ? ToDates.TodayUTC() : datum, false);
    SetPrefix(behalten);
    if (bisAlt <= 0)
        setzeZonen(*this, zonen);
    return r;
}

bool TdbPrefix::FrageDXCCAuswahl(int32_t datum)
{
    if (m_qso)
        return false;
    return WaehleDXCC(*this, QString(), QString(), QString(), QString(), datum);
}

uint8_t TdbPrefix::FindePrefixHeute(const QString& Call, bool Menue)
{
    if (Call.isEmpty())
        return 1;
    const bool vorher = ToPrefix.GlobPrefixMenue();
    if (!Menue)
        ToPrefix.setGlobPrefixMenue(false);
    bool flag = false;
    const uint8_t r = FindePrefix(Call, ToDates.Today(), nullptr, flag);
    if (!Menue)
        ToPrefix.setGlobPrefixMenue(vorher);
    return r;
}

void TdbPrefix::GetPref(int32_t Dat)
{
    if (seit() > Dat) {
        SetCountry(QStringLiteral("not current"));
        return;
    }
    GetPrefDXCC(Dat);
}

QString TdbPrefix::GetPrefDXCC(int32_t Dat)
{
    QString result = DXCC();
    if (seit() > Dat)
        return result;
    bool flag = false;
    auto frueher = [&](const QString& d) {
        const uint8_t r
            = d.contains(QLatin1String("RA")) ? FindePrefix(d, Dat, nullptr, flag) : FindeDXCC(d, true);
        if (r == 0)
            result = DXCC();
    };
    if (!DXCC3().isEmpty() && DXCC3bis() >= Dat)
        frueher(DXCC3());
    else if (!DXCC2().isEmpty() && DXCC2bis() >= Dat)
        frueher(DXCC2());
    else if (!wiePref().isEmpty() && FindePrefix(wiePref(), Dat, nullptr, flag) == 0)
        result = DXCC();
    return result;
}

QString TdbPrefix::GetQSLBureau(
    const QString& acall, QString aqslvia, const QString& adxcc, bool FuerSortierung)
{
    ToPrefix.setGlobPrefixMenue(false);
    QString dx = adxcc;
    if (!aqslvia.isEmpty() && FindePrefixHeute(aqslvia, false) == 0)
        dx = DXCC();
    QString result = dx;
    if (ToStrings.trim(aqslvia).isEmpty() && dx == u"K") {
        const QString heim = ToPrefix.CallAusCall(acall, false, nullptr);
        const auto ziffer = std::find_if(heim.begin(), heim.end(), istZiffer);
        if (ziffer != heim.end())
            aqslvia = ToStrings.PadCh(QStringLiteral("W") + *ziffer, u' ', 8);
    }
    if (ToStrings.trim(aqslvia).isEmpty())
        aqslvia = ToStrings.PadCut(ToPrefix.CallAusCall(acall, false, nullptr), 8, true);
    if (FuerSortierung)
        result = ToStrings.PadCut(dx, 6, true) + aqslvia;
    return result;
}
