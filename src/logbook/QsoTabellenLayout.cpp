#include "logbook/QsoTabellenLayout.h"

#include "base/ToDates.h"
#include "base/ToSetups.h"
#include "base/ToStrings.h"
#include "logbook/GlobCNr.h"
#include "logbook/LogbuchSpalten.h"
#include "logbook/QsoFeldCodec.h"
#include "logbook/TLogBuchA2000.h"
#include "logbook/TLogbuchQn.h"
#include "logbook/TToProjecte.h"
#include "logbook/TdbProject.h"
#include "platform/Cp1252.h"
#include "platform/Cp1252Schluessel.h"
#include "radio/TToPrefix.h"
#include "radio/ToBaender.h"
#include "radio/ToModi.h"

#include <memory>
#include <vector>

namespace {

QString spalte(TdbProject& p, int g, bool EGB)
{
    return p.GlobCNr2Feldname(g, true, { eProjectFeldSQL }, EGB, true);
}

// The mirror columns every kind-9 table has beside its keyed fields, in this order.
constexpr int zusatzSpalten[] = { 44, 12, 19, 18, 16, 13, 29, 15, 14 };

bool layoutDraskel56(const TLLogbuch& LL)
{
    const QString t = LL.Logbuchprogramm();
    return t == QLatin1String("DRASKEL5") || t == QLatin1String("DRASKEL6");
}

// The sort list of a kind-9 project as (GlobCNr, column) in table order, the same sequence
// getSortItems and SortlistIndex2GlobCNr_ walk.
std::vector<std::pair<int, QString>> sortListe(TdbProject& p, bool EGB)
{
    std::vector<std::pair<int, QString>> r;
    const TLBFelderDK3_100* t = p.getLBFelderP(EGB);
    if (!t)
        return r;
    for (int i = 1; i <= 100; ++i) {
        const TLBFeld& f = t->feld(i);
        if (f.keylen() == 0)
            continue;
        const QString n = spalte(p, f.Wert(), EGB);
        if (!n.isEmpty())
            r.emplace_back(f.Wert(), n);
    }
    return r;
}

} // namespace

bool QsoTabellenLayout::istEGB(enumLbWas e)
{
    return e == eLbFiEingereicht || e == eLbFiBestaetigt || e == eLbFiGesperrt;
}

QStringList QsoTabellenLayout::SQLiteFelderQSO(TdbProject& p, enumLbWas eLbWas)
{
    QStringList r;
    const TLLogbuch* LL = p.getLLP();
    if (!LL)
        return r;
    const DateiArt& art = LL->Art();
    const QString key = QStringLiteral(":string:KEY");
    if (art.kettenLog()) {
        const int n = LL->zahl(TLLogbuch::F("LBIndexe"));
        for (int k = 1; k <= n; ++k)
            r << QStringLiteral("Fe") + QString::number(k) + key;
    } else {
        const bool EGB = istEGB(eLbWas);
        QStringList namen;
        p.getSortItems(namen, nullptr, true, { eProjectFeldSQL }, EGB);
        for (const QString& n : namen)
            r << n + key;
        if (art.feldKette()) {
            for (int g : zusatzSpalten) {
                const QString n = spalte(p, g, EGB);
                if (!n.isEmpty() && !namen.contains(n)) {
                    namen << n;
                    r << n + key;
                }
            }
        }
    }
    r << QStringLiteral("autore:longint:KEY") << QStringLiteral("Rec:BLOB:");
    return r;
}

QStringList QsoTabellenLayout::SQLiteFelderA2000()
{
    return { QStringLiteral("amDatum:longint:KEY"), QStringLiteral("amUTCf:longint:KEY"),
        QStringLiteral("Rec:BLOB:") };
}

void QsoTabellenLayout::InitKeysQSO(
    const TLLogbuch& LL, int AnzKeys, ToKeys& keys, int liste, TdbProject& p, enumTreiberTyp TreiberTyp)
{
    const DateiArt& art = LL.Art();
    if (art.feldKette()) {
        const bool EGB = false;
        // Key columns must exist in the table; a field without a column is left out of a key.
        QStringList vorhanden;
        for (const QString& f : SQLiteFelderQSO(p, eLbLog))
            vorhanden << f.section(u':', 0, 0);
        auto spalten = [&](std::initializer_list<int> gs) {
            QStringList s;
            for (int g : gs) {
                const QString n = spalte(p, g, EGB);
                if (!n.isEmpty() && vorhanden.contains(n) && !s.contains(n))
                    s << n;
            }
            return s.isEmpty() ? QStringLiteral("autore") : s.join(u',');
        };
        keys.add(5, false, liste == 0 ? QStringLiteral("autore AUTOKEY") : QStringLiteral("autore"));
        keys.add(13, true, spalten({ 3, 12, 15, 16, 1 }));
        keys.add(13, true, spalten({ 7, 12, 16, 15, 1 }));
        keys.add(15, true, spalten({ 7, 12, 15, 16, 1 }));
        int k = 4;
        for (int i = 1; i <= 55 && k < AnzKeys; ++i) {
            const TLBFeld* f = p.getLBFeldP(i, EGB);
            if (!f || f->keylen() == 0)
                continue;
            ++k;
            const int w = f->Wert();
            if (w == GlobCNr::Datum)
                keys.add(8, true, spalten({ 1, 44 }));
            else if (w == GlobCNr::DatumESC)
                keys.add(8, true, spalten({ 83, 44 }));
            else
                keys.add(uint8_t(std::min(255, f->keylen() + 8)), true, spalten({ w, 1, 44 }));
        }
        return;
    }
    keys.add(5, false, QStringLiteral("autore AUTOKEY"));
    if (art.kettenLog()) {
        if (TreiberTyp != eTreiberIsam)
            for (int n = 1; n <= AnzKeys; ++n)
                keys.add(20, true, QStringLiteral("Fe") + QString::number(n));
        return;
    }
    const RecFeld liste_ = liste == 0 ? TLLogbuch::F("_LBSchluessel") : TLLogbuch::F("_QSOSchluessel");
    for (int k = 2; k <= std::min(AnzKeys, 53); ++k) {
        const int c = LL.roh()[liste_.offset + k - 2];
        if (c < 1 || c > 52)
            break;
        const DBFeld& d = LL.DBBlockFeld(c);
        int len = d.zahl(DBFeld::F("anz"));
        if (len >= 37 || layoutDraskel56(LL))
            len = 36;
        if (len == 0)
            len = 1;
        keys.add(uint8_t(len), true, d.s());
    }
}

void QsoTabellenLayout::InitKeysA2000(ToKeys& keys)
{
    static constexpr uint8_t laengen[] = { 8, 22, 18, 16, 1, 16, 4, 8, 8, 4, 4, 13, 13, 18, 15, 8 };
    for (int k = 0; k < 16; ++k)
        keys.add(laengen[k], k != 1, k == 0 ? QStringLiteral("amDatum,amUTCf") : QString());
}

QString QsoTabellenLayout::FrequenzText(const QString& mhz)
{
    QString t = mhz.trimmed();
    double f = 0;
    if (!ToStrings.vals(t, f) || f <= 0 || t.count(u',') + t.count(u'.') > 1)
        return t;
    t.replace(u'.', u',');
    const qsizetype komma = t.indexOf(u',');
    QString ganz = komma < 0 ? t : t.left(komma);
    while (ganz.size() > 1 && ganz.startsWith(u'0'))
        ganz.remove(0, 1);
    if (ganz.isEmpty())
        ganz = QStringLiteral("0");
    QString rest = komma < 0 ? QString() : t.mid(komma + 1);
    if (rest.size() < 3)
        rest += QString(3 - rest.size(), u'0');
    return ganz + u',' + rest;
}

void QsoTabellenLayout::FelderZuordnenQSO(void* rec, TSqliteFelder& F, bool InBuffer, TSqLiteDriver* T)
{
    auto& r = *static_cast<TLogbuchQn*>(rec);
    if (InBuffer) {
        // Every row read comes here: the column's position is looked up by name only when the
        // one found last no longer holds it.
        static thread_local int autorePos = 0;
        const TSqLiteFeld* a = autorePos > 0 ? F.get(autorePos) : nullptr;
        if (!a || a->Name != QLatin1String("autore")) {
            autorePos = F.position(QStringLiteral("autore"));
            a = autorePos > 0 ? F.get(autorePos) : nullptr;
        }
        r.setautore(a ? a->Wert.toInt() : 0);
        return;
    }
    auto* p = T ? static_cast<TdbProject*>(T->getZusatzObject()) : nullptr;
    const TLLogbuch* LL = p ? p->getLLP() : nullptr;
    int groesse = r.LBLaengeSicher();
    if (LL) {
        const DateiArt& art = LL->Art();
        auto lies = [&](int g) { return QsoFeldCodec::LbGetPrim(*p, nullptr, g, eLbFiEingereicht, &r); };
        if (art.feldKette()) {
            // The sort list and the positions of the named mirror columns change only with the
            // project's field table, and with it the table's columns: kept while both stay.
            static thread_local struct
            {
                const void* projekt = nullptr;
                QStringList spalten;
                std::vector<std::pair<int, QString>> liste;
                std::vector<std::pair<int, int>> benannt; // GlobCNr, column position
                int utc = 0, esc = 0;
            } cache;
            bool gleich = cache.projekt == p && cache.spalten.size() == F.MaxIndex - 1;
            for (int i = 2; gleich && i <= F.MaxIndex; ++i)
                gleich = F.get(i)->Name == cache.spalten.at(i - 2);
            if (!gleich) {
                cache.projekt = p;
                cache.spalten.clear();
                for (int i = 2; i <= F.MaxIndex; ++i)
                    cache.spalten << F.get(i)->Name;
                cache.liste = sortListe(*p, true);
                auto position = [&](int g) {
                    const QString n = spalte(*p, g, true);
                    return n.isEmpty() ? 0 : F.position(n);
                };
                cache.benannt.clear();
                for (int g : { 12, 19, 18, 16, 13, 29, 15, 14, 47 })
                    if (const int pos = position(g); pos > 0)
                        cache.benannt.emplace_back(g, pos);
                cache.utc = position(GlobCNr::UTCKurz);
                cache.esc = position(GlobCNr::DatumESC);
            }
            // Each field is decoded once, however many columns show it.
            static thread_local std::vector<std::pair<int, QString>> gelesen;
            gelesen.clear();
            auto einmal = [&](int g) -> const QString& {
                for (const auto& [h, v] : gelesen)
                    if (h == g)
                        return v;
                gelesen.emplace_back(g, lies(g));
                return gelesen.back().second;
            };
            for (size_t i = 0; i < cache.liste.size() && int(i) + 2 <= F.MaxIndex; ++i) {
                const auto& [g, name] = cache.liste[i];
                if (F.get(int(i) + 2)->Name != name)
                    break;
                QString v = einmal(g);
                if (g == GlobCNr::Datum)
                    v = ToDates.DMY2YMD(v);
                else if (g == GlobCNr::Call)
                    v = ToPrefix.CallAusCall(v, false, nullptr);
                else if (g == GlobCNr::UTCKurz || g == GlobCNr::UTC)
                    v.remove(u':');
                F.SetWert(int(i) + 2, v);
            }
            const QString utc = einmal(GlobCNr::UTCKurz);
            if (cache.utc > 0)
                F.SetWert(cache.utc, QString(utc).remove(u':'));
            for (const auto& [g, pos] : cache.benannt)
                F.SetWert(pos, einmal(g));
            if (cache.esc > 0)
                F.SetWert(cache.esc, ToDates.GetDatumESC(einmal(GlobCNr::Datum), utc));
        } else if (art.spaltenDesLayouts()) {
            // The dBASE and text logs name their columns as the value-line logs do, and the
            // lists and searches read those columns: left empty, a list shows blank rows.
            // Which field fills which column follows from the layout and the table's columns
            // alone: worked out once while both stay, not by name for every row.
            static thread_local struct
            {
                const void* projekt = nullptr;
                std::unique_ptr<TLLogbuch> layout;
                QStringList spalten;
                std::vector<std::pair<int, int>> felder; // GlobCNr, column position
                std::vector<std::pair<int, int>> eigene; // column of the layout, column position
            } cache;
            bool gleich = cache.projekt == p && cache.spalten.size() == F.MaxIndex && cache.layout
                && cache.layout->gleichBisAufAnzahl(*LL);
            for (int i = 1; gleich && i <= F.MaxIndex; ++i)
                gleich = F.get(i)->Name == cache.spalten.at(i - 1);
            if (!gleich) {
                cache.projekt = p;
                cache.layout = std::make_unique<TLLogbuch>(*LL);
                cache.spalten.clear();
                for (int i = 1; i <= F.MaxIndex; ++i)
                    cache.spalten << F.get(i)->Name;
                cache.felder.clear();
                std::vector<bool> belegt(size_t(F.MaxIndex) + 1, false);
                for (int n = 1; n <= 52; ++n) {
                    const QString name = spalte(*p, n, false);
                    if (const int pos = name.isEmpty() ? 0 : F.position(name); pos > 0) {
                        cache.felder.emplace_back(n, pos);
                        belegt[size_t(pos)] = true;
                    }
                }
                // A column no field number leads to (STATION_CALLSIGN, SUBMODE, an EDI log's
                // RCVDall, ...) holds its own value as the record keeps it: left empty, the
                // list shows a blank column that can neither be sorted nor searched.
                cache.eigene.clear();
                QStringList namen;
                p->getSortItems(namen, nullptr, true, { eProjectFeldSQL }, false);
                for (int k = 1; k <= int(namen.size()); ++k)
                    if (const int pos = F.position(namen.at(k - 1)); pos > 0 && !belegt[size_t(pos)]) {
                        cache.eigene.emplace_back(k, pos);
                        belegt[size_t(pos)] = true;
                    }
            }
            for (const auto& [n, pos] : cache.felder) {
                // Frequencies in one form, whatever the file wrote: the list shows them to the
                // kHz, and a search typed as shown finds them.
                if (n == GlobCNr::Freq1 || n == GlobCNr::Freq2)
                    F.SetWert(pos, FrequenzText(lies(n)));
                else
                    F.SetWert(pos, lies(n));
            }
            for (const auto& [k, pos] : cache.eigene) {
                bool isDate = false;
                int32_t tag = 0;
                F.SetWert(
                    pos, QsoFeldCodec::GetQSOStrPrim(*p, nullptr, k, QString(), eLbLog, isDate, tag, &r));
            }
        } else if (art.kettenLog()) {
            // A legacy record does not note the length of its chain; the texts shown in the
            // columns are trimmed and reformatted, so only the chain itself tells how much to
            // store. Noted in the record, the stored row and its reads end there too.
            if (r.LBLaenge() == 0) {
                groesse = QsoFeldCodec::Kette6Laenge(r);
                r.setLBLaenge(groesse);
            }
            const int n = LL->zahl(TLLogbuch::F("LBIndexe"));
            for (int k = 1; k <= n && k + 1 <= F.MaxIndex; ++k) {
                bool isDate = false;
                int32_t day = 0;
                QString v = QsoFeldCodec::GetQSOStrPrim(
                    *p, nullptr, p->GlobCNr2Feldindex(k), QString(), eLbLog, isDate, day, &r);
                if (v.size() == 10 && v.at(2) == u'.' && v.at(5) == u'.')
                    v = ToDates.DMY2YMD(v);
                F.SetWert(k + 1, v);
            }
        }
    }
    F.SetWert(QStringLiteral("RecSize"), QString::number(groesse + TLogbuchQn::Kopf));
    F.SetWert(QStringLiteral("autore"), QString::number(r.autore()));
}

void QsoTabellenLayout::FelderZuordnenA2000(void* rec, TSqliteFelder& F, bool InBuffer, TSqLiteDriver*)
{
    auto& r = *static_cast<TLogBuchA2000*>(rec);
    const RecFeld datum = TLogBuchA2000::F("amDatum");
    const RecFeld zeit = TLogBuchA2000::F("amUTCf");
    if (InBuffer) {
        r.setZahl(datum, F.getWert(QStringLiteral("amDatum")).toInt());
        r.setZahl(zeit, F.getWert(QStringLiteral("amUTCf")).toInt());
        return;
    }
    F.SetWert(QStringLiteral("amDatum"), QString::number(r.zahl(datum)));
    F.SetWert(QStringLiteral("amUTCf"), QString::number(r.zahl(zeit)));
}

QByteArray QsoTabellenLayout::BuildKeyA2000(const void* rec, uint16_t nr)
{
    const auto& r = *static_cast<const TLogBuchA2000*>(rec);
    auto text = [&](const char* f) { return r.text(*RecLayout::finde(TLogBuchA2000::Layout, f)); };
    auto pad = [](const QString& s, int n) { return ToStrings.PadCut(s, n, true); };
    const QString datum = ToDates.DateToSortString(r.zahl(TLogBuchA2000::F("amDatum")), true);
    const QString zeit = ToDates.TimeToSortString(r.zahl(TLogBuchA2000::F("amUTCf")), true);
    const QString mode = text("amMode");
    const QString mc = QString(ToModi.GetModeCode(mode));
    const QString bc = QString(ToBaender.Freq2Code(r.gleitzahl(TLogBuchA2000::F("amFreq1_r48"))));
    QChar qsl = r.zeichen(TLogBuchA2000::F("amQSL_r"));
    if (qsl == u'Y')
        qsl = u'J';
    auto award
        = [&](bool flag) { return QString(TToModi::DXAwMode2Char(ToModi.GetModeCodeAward(mode, flag))); };
    QString k;
    switch (nr) {
    case 1:
        k = datum + zeit;
        break;
    case 2:
        k = pad(ToPrefix.CallAusCall(text("amCall"), false, nullptr), 14) + datum + zeit;
        break;
    case 3:
        k = pad(text("amDOK8"), 8) + mc + bc + datum + zeit;
        break;
    case 4:
        k = pad(text("amDXCC"), 6) + mc + bc + datum + zeit;
        break;
    case 5:
        k = QString(QChar(r.zahl(TLogBuchA2000::F("selektiert"))));
        break;
    case 6:
        k = pad(text("amWAE"), 6) + mc + bc + datum + zeit;
        break;
    case 7:
        k = pad(text("amState"), 2) + mc + bc;
        break;
    case 8:
        k = pad(text("amLOC"), 6) + mc + bc;
        break;
    case 9:
        k = pad(text("amCountyKZ"), 6) + mc + bc;
        break;
    case 10:
        k = pad(text("amWAZ"), 2) + mc + bc;
        break;
    case 11:
        k = pad(text("amContinent"), 2) + mc + bc;
        break;
    case 12:
        k = pad(text("amDXCC"), 6) + qsl + bc + award(true) + datum;
        break;
    case 13:
        k = pad(text("amDXCC"), 6) + qsl + award(true) + bc + datum;
        break;
    case 14:
        k = pad(text("amCall"), 14) + datum;
        break;
    case 15:
        k = pad(text("amDOK8"), 8) + qsl + bc + award(false) + datum;
        break;
    case 16:
        k = pad(text("amIOTANr"), 6) + mc + bc;
        break;
    default:
        break;
    }
    return Cp1252::schluesselBytes(k.left(255));
}

namespace {

// Column c of the layout as the key builders read it from a record of a legacy kind, its bytes
// in the files' code page; empty when the kind has no columns or the column does not exist.
QString legacySpalte(const TLLogbuch& LL, const TLogbuchQn& r, int c, int laenge)
{
    if (c < 1 || c > 52 || LL.DBBlockFeld(c).s().isEmpty())
        return QString();
    // Keys hold these texts upper-cased in the code page: "š" (0x9A) becomes "Š" (0x8A).
    auto text
        = [](const uint8_t* b, int n) { return Cp1252::toUnicode(reinterpret_cast<const char*>(b), n); };
    auto breite = [&](int k) { return int(LL.DBBlockFeld(k).zahl(DBFeld::F("anz"))); };
    auto getrennt = [&](const QString& zeile) {
        const QChar t(Cp1252::toUnicode(uchar(LL.zeichen(TLLogbuch::F("Trennz")).unicode() & 0xFF)));
        if (!zeile.contains(t))
            return zeile;
        const QStringList teile = zeile.split(t, Qt::KeepEmptyParts);
        return c <= teile.size() ? teile.at(c - 1) : QString();
    };
    const DateiArt& art = dateiArt(LL.DateiTyp());
    switch (art.ablage) {
    case enumFeldAblage::DbfSatz: {
        int pos = 2;
        for (int k = 1; k < c; ++k)
            pos += breite(k);
        const int n = std::min(laenge, TLogbuchQn::MaxLB - pos + 1);
        return n > 0 ? text(r.lbDaten() + pos - 1, n) : QString();
    }
    case enumFeldAblage::TextZeile: {
        const QString zeile = text(r.lbDaten() + 1, std::min<int>(r.lb(1), TLogbuchQn::MaxLB - 1));
        if (art.getrennt)
            return getrennt(zeile);
        int pos = 1;
        for (int k = 1; k < c; ++k)
            pos += breite(k);
        return zeile.mid(pos - 1, breite(c));
    }
    case enumFeldAblage::WerteZeile:
        return getrennt(text(r.lbDaten(), r.LBLaengeSicher()));
    default:
        return QString();
    }
}

} // namespace

QByteArray QsoTabellenLayout::BuildKeyQSOPrim(const TLogbuchQn& rec, uint16_t nr, int liste, TdbProject& p)
{
    const TLLogbuch* LLP = p.getLLP();
    if (!LLP || nr < 1)
        return QByteArray();
    const TLLogbuch& LL = *LLP;
    if (nr == 1)
        return Cp1252::schluesselBytes(ToStrings.int2link(rec.autore(), true));
    auto pad = [](const QString& s, int n) { return ToStrings.PadCut(s, n, true); };
    QString k;
    if (LL.Art().feldKette()) {
        // A damaged length must not make the reads walk past the field area.
        TLogbuchQn r = rec;
        if (r.LBLaenge() > TLogbuchQn::MaxLB)
            r.setLBLaenge(TLogbuchQn::MaxLB);
        const enumLbWas rolle = liste == 0 ? eLbLog : eLbQSO;
        auto lies = [&](int g) { return QsoFeldCodec::LbGetPrim(p, nullptr, g, rolle, &r); };
        auto erstes = [](const QString& s) { return s.isEmpty() ? QChar() : s.at(0); };
        const QString q = lies(GlobCNr::QSLr);
        QChar qsl = liste == 0 ? erstes(q) : QChar();
        if (liste != 0)
            for (QChar c : q)
                if (ToSetups.getQSL()->BestaetigtZeichen().contains(c))
                    qsl = u'J';
        const QChar band = erstes(lies(GlobCNr::BandCode));
        const QString mode = lies(GlobCNr::Mode);
        auto award = [&](bool flag) { return TToModi::DXAwMode2Char(ToModi.GetModeCodeAward(mode, flag)); };
        const int32_t tag = ToDates.DateStringToDate(lies(GlobCNr::Datum), QStringLiteral("dd.mm.yyyy"));
        const int32_t zeit = ToDates.TimeStringToTime(lies(GlobCNr::UTC), QStringLiteral("hh:mm:ss"));
        const QString datum = ToDates.DateToSortString(tag, true);
        const QString uhr = ToDates.TimeToSortString(zeit, true);
        switch (nr) {
        case 2:
            k = pad(lies(GlobCNr::DXCC), 6) + qsl + band + award(true) + datum;
            break;
        case 3:
            k = pad(lies(GlobCNr::DXCC), 6) + qsl + award(true) + band + datum;
            break;
        case 4:
            k = pad(lies(7), 8) + qsl + band + award(false) + datum;
            break;
        default: {
            // Key 4 + n: the n-th keyed field of the default field table.
            int n = 0;
            for (int i = 1; i <= 55; ++i) {
                const TLBFeld& f = ToProjecte().DK3LBFelder.feld(i);
                if (f.keylen() == 0 || ++n != nr - 4)
                    continue;
                const int w = f.Wert();
                if (w == GlobCNr::Datum)
                    k = datum + uhr;
                else if (w == GlobCNr::Call)
                    k = pad(ToPrefix.CallAusCall(lies(GlobCNr::Call), false, nullptr), f.keylen()) + datum
                        + uhr;
                else if (w == GlobCNr::DatumESC)
                    // Newer QSOs first: the complement of day and second.
                    k = ToDates.DateToSortString(876581 - tag, true)
                        + ToDates.TimeToSortString(86399 - zeit, true);
                else
                    k = pad(lies(w), f.keylen()) + datum + uhr;
                break;
            }
        }
        }
    } else {
        const RecFeld schluessel
            = liste == 0 ? TLLogbuch::F("_LBSchluessel") : TLLogbuch::F("_QSOSchluessel");
        if (nr > 53)
            return QByteArray();
        const int c = LL.roh()[schluessel.offset + nr - 2];
        int laenge = int(LL.DBBlockFeld(std::clamp(c, 1, 52)).zahl(DBFeld::F("anz")));
        if (laenge >= 37 || layoutDraskel56(LL))
            laenge = 36;
        if (laenge == 0)
            laenge = 1;
        if (dateiArt(LL.DateiTyp()).spaltenDesLayouts())
            k = ToStrings.PadCutUpcase(legacySpalte(LL, rec, c, laenge), laenge, true);
    }
    return Cp1252::schluesselBytes(k.left(255));
}
