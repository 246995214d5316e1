/*
 * Describes the five call tables to the drivers and holds one shared driver slot for each. For
 * every kind, callArt gives the fixed properties, spaltenListe the columns and keyListe the keys;
 * Open hands them to initTreiber together with two functions, one building a key from a raw record
 * and one moving values between record and columns. Key numbers, lengths and field tags are spread
 * over these tables and functions and have to agree, so a new field usually means a change in
 * several of them.
 */
#include "refdata/ToDatCall.h"

#include "base/IsamKeyStr.h"
#include "base/ToSetups.h"
#include "base/ToStrings.h"
#include "db/TdbTreiber.h"
#include "refdata/TCallDatenRec.h"
#include "refdata/TCallLoc.h"
#include "refdata/TSchluesselText.h"

namespace {

QString callFeld(const TCallDatenRec& r, int tag)
{
    // Takes an int so that tags computed from a key number can be passed without a cast at each
    // call.
    return LeseCallFeld(uint8_t(tag), r);
}

// Tag of each call-data key from 2 on (key 1 is the call sign, 6 and 15 are built specially).
QByteArray keyCallDat(const void* p, uint16_t k)
{
    const auto r = RecAus<TCallDatenRec>(p);
    switch (k) {
    case 2:
        return TSchluesselText::Text(callFeld(r, 1), 5);
    case 3:
        return TSchluesselText::Text(callFeld(r, 2), 5);
    case 4:
        return TSchluesselText::Text(callFeld(r, 3), 10);
    case 5:
        return TSchluesselText::Text(callFeld(r, 4), 1);
    case 6:
        // Right-aligned to five places, so that as text 42 sorts before 100.
        return TSchluesselText::Text(ToStrings.LeftPad(callFeld(r, 6), 5), 5);
    case 7:
        return TSchluesselText::Text(callFeld(r, 7), 3);
    case 14:
        return TSchluesselText::Text(callFeld(r, 21), 10);
    case 15:
        return TSchluesselText::Text(TToDatCall::GeburtstagKey(callFeld(r, 11)), 4);
    default:
        // Keys 8 to 13 read tags 15 to 20 and keys 16 to 19 read tags 22 to 25, with tag 21 on key
        // 14 between them. Key 10, for example, reads tag 17, which is CD_M3 in both
        // SpaltenCallDat and keyListe.
        if (k >= 8 && k <= 13)
            return TSchluesselText::Text(callFeld(r, k + 7), 10);
        if (k >= 16 && k <= 19)
            return TSchluesselText::Text(callFeld(r, k + 6), 10);
        return TSchluesselText::Text(r.Call(), 10);
    }
}

QByteArray keyCallbuch(const void* p, uint16_t k)
{
    // The record type is the one keyCallDat uses, but the tags mean other fields here: tag 6 is
    // CB_DOK in this table and CD_MF in the other. The two functions can't share their cases.
    const auto r = RecAus<TCallDatenRec>(p);
    switch (k) {
    case 2:
        return TSchluesselText::Text(callFeld(r, 1), 6);
    case 3:
        return TSchluesselText::Text(callFeld(r, 2), 6);
    case 4:
        return TSchluesselText::Text(callFeld(r, 3), 10);
    case 5:
        return TSchluesselText::Text(callFeld(r, 4), 20);
    case 6:
        return TSchluesselText::Text(ToStrings.LeftPad(callFeld(r, 5), 4), 4);
    case 7:
        // The call sign follows the field, so entries with the same CB_DOK are ordered by call.
        // The 8 + 10 characters are the length 18 that keyListe gives for this key.
        return TSchluesselText::Text(callFeld(r, 6), 8) + TSchluesselText::Text(r.Call(), 10);
    case 14:
        return TSchluesselText::Text(callFeld(r, 14), 6);
    default:
        if (k >= 8 && k <= 13)
            return TSchluesselText::Text(callFeld(r, k), 6);
        // The tags jump here: keys 15 to 18 read tags 32 to 35, CB_M7 to CB_M10.
        if (k >= 15 && k <= 18)
            return TSchluesselText::Text(callFeld(r, k + 17), 6);
        return TSchluesselText::Text(r.Call(), 10);
    }
}

QByteArray keyCallLoc(const void* p, uint16_t)
{
    const auto r = RecAus<TCallLoc>(p);
    // The table has a single key, so the key number is not looked at. Call1 comes first and
    // decides the order, Call2 orders records with the same Call1.
    return IFDIntToKeyBytes(r.Call1()) + IFDIntToKeyBytes(r.Call2());
}

// Column name and tag of the searchable copies of single fields.
struct Spalte
{
    const char* name;
    int tag;
};

// CD_GebDatum is not in this list because its column holds a converted value, not the plain field.
// The order here is free, since fields are found by tag and keys are numbered by keyListe.
constexpr std::array<Spalte, 17> SpaltenCallDat = { { { "CD_DIG", 1 }, { "CD_AGCW", 2 }, { "CD_EXCALL", 3 },
    { "CD_Kennung", 4 }, { "CD_MF", 6 }, { "CD_DOK", 7 }, { "CD_LDK", 21 }, { "CD_M1", 15 }, { "CD_M2", 16 },
    { "CD_M3", 17 }, { "CD_M4", 18 }, { "CD_M5", 19 }, { "CD_M6", 20 }, { "CD_M7", 22 }, { "CD_M8", 23 },
    { "CD_M9", 24 }, { "CD_M10", 25 } } };

// Must have as many entries as SpaltenCallDat: zuordnenGetaggt takes both as the same array type,
// and spaltenListe picks one of them in a conditional expression.
constexpr std::array<Spalte, 17> SpaltenCallbuch = { { { "CB_DIG", 1 }, { "CB_AGCW", 2 }, { "CB_EXCALL", 3 },
    { "CB_NAME", 4 }, { "CB_MF", 5 }, { "CB_DOK", 6 }, { "CB_LDK", 14 }, { "CB_M1", 8 }, { "CB_M2", 9 },
    { "CB_M3", 10 }, { "CB_M4", 11 }, { "CB_M5", 12 }, { "CB_M6", 13 }, { "CB_M7", 32 }, { "CB_M8", 33 },
    { "CB_M9", 34 }, { "CB_M10", 35 } } };

void zuordnenGetaggt(void* buf, TSqliteFelder& F, bool InBuffer, const QString& callSpalte,
    const std::array<Spalte, 17>& spalten, bool geburtstag)
{
    auto r = RecAus<TCallDatenRec>(buf);
    // With InBuffer set, values go from the columns into the record, otherwise from the record
    // into the columns. Only the call sign is taken back; the other columns are copies for
    // searching, and a value changed in such a column alone doesn't reach the record.
    if (InBuffer) {
        r.setCall(F.getWert(callSpalte));
        std::memcpy(buf, r.data(), TCallDatenRec::FixTeil); // only the call sign changed
        return;
    }
    F.SetWert(callSpalte, r.Call());
    for (const Spalte& s : spalten)
        F.SetWert(QString::fromLatin1(s.name), callFeld(r, s.tag));
    if (geburtstag)
        F.SetWert(QStringLiteral("CD_GebDatum"), TToDatCall::GeburtstagKey(callFeld(r, 11)));
    F.SetWert(QStringLiteral("RecSize"), QString::number(r.gespeicherteGroesse()));
}

void zuordnenCallDat(void* buf, TSqliteFelder& F, bool InBuffer, TSqLiteDriver*)
{
    zuordnenGetaggt(buf, F, InBuffer, QStringLiteral("Call"), SpaltenCallDat, true);
}

void zuordnenCallbuch(void* buf, TSqliteFelder& F, bool InBuffer, TSqLiteDriver*)
{
    zuordnenGetaggt(buf, F, InBuffer, QStringLiteral("cbCall"), SpaltenCallbuch, false);
}

void zuordnenCallLoc(void* buf, TSqliteFelder& F, bool InBuffer, TSqLiteDriver*)
{
    auto r = RecAus<TCallLoc>(buf);
    if (InBuffer) {
        r.setCall1(F.getWert(QStringLiteral("Call1")).toInt());
        r.setCall2(F.getWert(QStringLiteral("Call2")).toInt());
        std::memcpy(buf, r.data(), TCallLoc::Groesse);
        return;
    }
    F.SetWert(QStringLiteral("Call1"), QString::number(r.Call1()));
    F.SetWert(QStringLiteral("Call2"), QString::number(r.Call2()));
}

struct CallArt
{
    const char* name;
    bool logbuchOrdner;
    enumTreiberTabelleGruppe gruppe;
    // Full record size and the size of its fixed head. The tagged tables have 23 fixed bytes out
    // of 2023; WJCL has no variable part, so both are 24.
    int groesse, fixTeil;
    bool netz;
    enumDBKonvertTyp konvert;
    FuncBuildKey key;
    FelderZuordnenProc zuordnen;
};

QStringList spaltenListe(enumCall was)
{
    QStringList l;
    if (was == eCallLoc)
        return { QStringLiteral("Call1:longint:KEY"), QStringLiteral("Call2:longint:KEY"),
            QStringLiteral("Rec:BLOB:") };
    const bool hg = was == eCallHG || was == eCallHG2;
    // Each entry reads name:type:KEY, with the last part left empty for a column that is not part
    // of a key. The column names must be those the zuordnen functions use.
    l << (hg ? QStringLiteral("Call:string:KEY") : QStringLiteral("cbCall:string:KEY"));
    for (const Spalte& s : hg ? SpaltenCallDat : SpaltenCallbuch)
        l << QString::fromLatin1(s.name) + QStringLiteral(":string:KEY");
    if (hg)
        l << QStringLiteral("CD_GebDatum:string:KEY");
    // The whole record is kept as a blob beside the columns, which hold only some of its fields.
    l << QStringLiteral("Rec:BLOB:");
    return l;
}

ToKeys keyListe(enumCall was)
{
    ToKeys k;
    if (was == eCallLoc) {
        k.add(10, false, QStringLiteral("Call1,Call2"));
        return k;
    }
    if (was == eCallHG || was == eCallHG2) {
        // The position in this list is the key number that keyCallDat switches on: CD_LDK is entry
        // 14 and CD_GebDatum entry 15. Inserting an entry in the middle renumbers all that follow,
        // and each length must equal the one the key function cuts to.
        const std::array<std::pair<const char*, uint8_t>, 19> keys
            = { { { "Call", 10 }, { "CD_DIG", 5 }, { "CD_AGCW", 5 }, { "CD_EXCALL", 10 }, { "CD_Kennung", 1 },
                { "CD_MF", 5 }, { "CD_DOK", 3 }, { "CD_M1", 10 }, { "CD_M2", 10 }, { "CD_M3", 10 },
                { "CD_M4", 10 }, { "CD_M5", 10 }, { "CD_M6", 10 }, { "CD_LDK", 10 }, { "CD_GebDatum", 4 },
                { "CD_M7", 10 }, { "CD_M8", 10 }, { "CD_M9", 10 }, { "CD_M10", 10 } } };
        for (const auto& [sql, len] : keys)
            k.add(len, true, QString::fromLatin1(sql));
        return k;
    }
    // Numbered by position in the same way, for keyCallbuch. Entry 7 names two columns because
    // that key is made of both.
    const std::array<std::pair<const char*, uint8_t>, 18> keys = { { { "cbCall", 10 }, { "CB_DIG", 6 },
        { "CB_AGCW", 6 }, { "CB_EXCALL", 10 }, { "CB_NAME", 20 }, { "CB_MF", 4 }, { "CB_DOK,cbCall", 18 },
        { "CB_M1", 6 }, { "CB_M2", 6 }, { "CB_M3", 6 }, { "CB_M4", 6 }, { "CB_M5", 6 }, { "CB_M6", 6 },
        { "CB_LDK", 6 }, { "CB_M7", 6 }, { "CB_M8", 6 }, { "CB_M9", 6 }, { "CB_M10", 6 } } };
    for (const auto& [sql, len] : keys)
        k.add(len, true, QString::fromLatin1(sql));
    return k;
}

const CallArt& callArt(enumCall was)
{
    // Indexed by the value of enumCall, so the rows must stay in the order of that enumeration.
    // The second table of each pair differs from the first in its name only.
    static const std::array<CallArt, 5> arten = { {
        { "DK5CALL", false, eTreiberTabDaten, 2023, 23, true, eTreiberKonvertNo, &keyCallDat,
            &zuordnenCallDat },
        { "DK6CBUCH", true, eTreiberTabUserCalls, 2023, 23, true, eTreiberKonvertNo, &keyCallbuch,
            &zuordnenCallbuch },
        { "DK5CALL2", false, eTreiberTabDaten, 2023, 23, true, eTreiberKonvertNo, &keyCallDat,
            &zuordnenCallDat },
        { "DK5CBUCH2", true, eTreiberTabUserCalls, 2023, 23, true, eTreiberKonvertNo, &keyCallbuch,
            &zuordnenCallbuch },
        { "WJCL", false, eTreiberTabDaten, 24, 24, false, eTreiberKonvertStd, &keyCallLoc, &zuordnenCallLoc },
    } };
    return arten[size_t(was)];
}

constexpr std::array<enumCall, 5> CallReihenfolge = { eCallHG, eCallHG2, eCallCB, eCallCB2, eCallLoc };

} // namespace

TToDatCall& ToDatCall()
{
    static TToDatCall def;
    return def;
}

TToDatCall::~TToDatCall()
{
    // The loop variable is a reference, so the slot in the array itself is set to null. Slots
    // never opened are null, and deleting null does nothing.
    for (TdbTreiber*& t : dbTreiber) {
        delete t;
        t = nullptr;
    }
}

QString TToDatCall::TabellenName(enumCall was)
{
    return QString::fromLatin1(callArt(was).name);
}

int TToDatCall::AnzahlKeys(enumCall was)
{
    return keyListe(was).getLen();
}

QString TToDatCall::GeburtstagKey(const QString& text)
{
    QString s = text;
    // Both texts count as no birthday. They are compared before the text is cut, because
    // afterwards 01.01.1600 would look like any birthday on 1 January.
    if (s == QLatin1String("01.01.1600") || s == QLatin1String("2000"))
        s.clear();
    s = ToStrings.trim(s.left(6));
    // Supplies a missing leading zero when the cut text has five characters and ends in a dot:
    // 24.7. becomes 24.07. and 4.12. becomes 04.12.
    if (s.size() == 5 && s.at(4) == u'.') {
        if (s.at(2) == u'.')
            s.insert(3, u'0');
        else if (s.at(1) == u'.')
            s.prepend(u'0');
    }
    // Takes day and month without the dots, so 24.12.1990 gives 2412 and the year plays no part.
    // An empty text gives only the padding, four characters long.
    return ToStrings.Pad(s.mid(0, 2) + s.mid(3, 2), 4);
}

bool TToDatCall::Open(enumsetCall was, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp)
{
    for (enumCall c : CallReihenfolge) {
        if (!was.contains(c))
            continue;
        const CallArt& a = callArt(c);
        const ToKeys keys = keyListe(c);
        const QString name = QString::fromLatin1(a.name);
        const QString ordner = a.logbuchOrdner ? ToSetups.getDirs()->DirLogbuch() : ToSetups.DirDaten();
        // A result of 2 ends the loop with false: later kinds are not tried, and those opened
        // before it stay open until Close is called for them.
        if (initTreiber(TreiberTyp, dbTreiber[size_t(c)], a.groesse, a.fixTeil, name, ordner + name,
                keys.getLen(), a.key, a.netz, a.gruppe, a.konvert, spaltenListe(c), a.zuordnen, TreiberLocal,
                nullptr, keys)
            == 2)
            return false;
    }
    return true;
}

void TToDatCall::Close(
    enumsetCall was, bool closekomplett, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp)
{
    for (enumCall c : CallReihenfolge)
        if (was.contains(c))
            CloseTreiber(TreiberTyp, dbTreiber[size_t(c)], closekomplett, TreiberLocal);
}

TdbTreiber* TToDatCall::GetDB(enumCall was, enumTreiberTyp TreiberTyp, TdbTreiber* TreiberLocal) const
{
    return TreiberFuerTyp(TreiberTyp, TreiberLocal, dbTreiber[size_t(was)]);
}
