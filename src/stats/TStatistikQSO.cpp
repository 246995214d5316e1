/*
 * Turns one QSO into the statistics rows it counts for. Lies copies the fields of the current QSO,
 * normalises them and applies the project's DOK rule by emptying the DOK; Zeilen later builds the
 * rows from that copy, so the database is not read again. An empty field means that its kind gets
 * no row, which is why the reading step clears values instead of flagging them. Names, qualifiers
 * and mode names are cut to the stored width, so that a look-up compares equal with what the table
 * holds.
 */
#include "stats/TStatistikQSO.h"

#include "base/ToSetups.h"
#include "base/ToStrings.h"
#include "logbook/GlobCNr.h"
#include "logbook/TLogVorgabe.h"
#include "logbook/TdbProject.h"
#include "logbook/TdbQSO.h"
#include "platform/Cp1252.h"
#include "radio/DxccTabellen.h"
#include "radio/TToPrefix.h"
#include "stats/TToStatistiken.h"

#include <algorithm>

namespace {

constexpr int BreiteSName = 15;
constexpr int BreiteDXCC = 6;
constexpr int BreiteModeS = 12;

const QString WestDeutschland = QStringLiteral("*81");

// The user fields are addressed as two runs of columns, six from L1 and four from L7. The order
// must match LogTypen, because Zeilen pairs both by index.
constexpr std::array<int, 10> LogSpalten { GlobCNr::L1, GlobCNr::L1 + 1, GlobCNr::L1 + 2, GlobCNr::L1 + 3,
    GlobCNr::L1 + 4, GlobCNr::L1 + 5, GlobCNr::L7, GlobCNr::L7 + 1, GlobCNr::L7 + 2, GlobCNr::L7 + 3 };
constexpr std::array<enumStatTyp, 10> LogTypen { stLog1, stLog2, stLog3, stLog4, stLog5, stLog6, stLog7,
    stLog8, stLog9, stLog10 };

// A one-digit zone gets a leading zero, so "5" and "05" count under one name; an empty text stays
// empty.
QString nullVorne(const QString& s)
{
    return s.size() == 1 ? QStringLiteral("0") + s : s;
}

QString ohneStriche(const QString& s)
{
    return s == QLatin1String("--") ? QString() : s;
}

QString ohneLeerzeichen(QString s)
{
    s.remove(u' ');
    return s;
}

} // namespace

// The final cut is made on the Windows-1252 bytes, not on the Unicode characters, because the
// record's short strings count bytes.
QString TStatistikQSO::Gespeichert(const QString& s, int cap)
{
    return Cp1252::toUnicode(Cp1252::fromUnicode(s.left(2 * cap)).left(cap));
}

QString TStatistikQSO::EntitaetSchluessel(const QString& feld)
{
    // No entity key is all digits: such a field holds the entity's ADIF number, as a logbook of
    // another program keeps it.
    if (!feld.isEmpty()
        && std::all_of(feld.begin(), feld.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        if (const QString k = ToPrefix.ADIFNr2DXCC(feld).trimmed(); !k.isEmpty())
            return k;
    // A number for which the prefix table has no key also ends up here and is treated like any
    // other field.
    return DxccTabellen::AktuellerSchluessel(feld);
}

// "*81" passes; a lone "*" does not, since all_of over no digits would be true and only the size
// test stops it.
bool TStatistikQSO::IstGeloeschteEntitaet(const QString& dxcc)
{
    return dxcc.size() > 1 && dxcc.front() == u'*'
        && std::all_of(dxcc.begin() + 1, dxcc.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The padding lets a lone "0" pass: unpadded it would be shorter than the limit and sort below it.
// An empty name becomes blanks and fails.
bool TStatistikQSO::NullTest(const QString& name)
{
    // Names that begin with a blank or a character below "0" ("-", "#", "/") count nowhere.
    return !(name.leftJustified(15, u' ') < QStringLiteral("0       "));
}

bool TStatistikQSO::istSiblingProgramm(const QString& programm)
{
    const QString p = programm.trimmed().toUpper();
    return p == u"DRASKEL3" || p == u"DRASKEL4" || p == u"DRASKEL5" || p == u"DRASKEL6";
}

// False when either text is empty.
bool TStatistikQSO::istBestaetigt(const QString& qslr, const QString& zeichen)
{
    for (QChar c : qslr)
        if (zeichen.contains(c))
            return true;
    return false;
}

QString TStatistikQSO::Eindeutig(const QString& s)
{
    QString r;
    for (QChar c : s)
        if (!r.contains(c))
            r += c;
    return r;
}

// q must already stand on the QSO to be read. Without a project the DOK is kept as it is and
// sibling stays false.
TStatistikQSO TStatistikQSO::Lies(TdbQSO& q, TdbProject* project)
{
    TStatistikQSO b;
    b.Call = q.LbGet(GlobCNr::Call);
    b.DXCC = EntitaetSchluessel(q.LbGet(GlobCNr::DXCC));
    const QString kont = q.LbGet(GlobCNr::Kontinent);
    b.europa = kont == u"EU";
    b.Kontinent = ohneStriche(kont);
    b.CQ = ohneStriche(nullVorne(q.LbGet(GlobCNr::WAZ)));
    b.Locator = q.LbGet(GlobCNr::Locator);
    b.DOK = ohneLeerzeichen(q.LbGet(GlobCNr::DOK));
    b.State = q.LbGet(GlobCNr::USState);
    // The county is named with its state: the same county name exists in several states.
    const QString county = q.LbGet(GlobCNr::USCounty);
    // b.State must be filled before this step, as it becomes the front of the county's name.
    if (!county.isEmpty())
        b.County = (ToStrings.PadCut(b.State, 2, false) + county).trimmed();
    b.IOTA = q.LbGet(GlobCNr::IOTA);
    b.WAE = q.LbGet(GlobCNr::WAE);
    b.QSLr = q.LbGet(GlobCNr::QSLr);
    const QString mc = q.LbGet(GlobCNr::ModeCode);
    const QString bc = q.LbGet(GlobCNr::BandCode);
    // An empty code becomes a blank, so that at(0) has a character to take and the row key is
    // never without one.
    b.ModeCode = mc.isEmpty() ? QChar(u' ') : mc.at(0);
    b.BandCode = bc.isEmpty() ? QChar(u' ') : bc.at(0);
    b.ModeText = q.LbGet(GlobCNr::Mode);
    b.Freq = q.LbGet(GlobCNr::Freq1);
    b.ITU = nullVorne(q.LbGet(GlobCNr::ITU));
    b.Special = q.LbGet(GlobCNr::Special);
    for (size_t i = 0; i < LogSpalten.size(); ++i)
        b.Log[i] = q.LbGet(LogSpalten[i]);
    b.LDK = q.LbGet(GlobCNr::LDK);
    b.bestaetigt = istBestaetigt(b.QSLr, ToSetups.getQSL()->BestaetigtZeichen());
    b.Maske = ToPrefix.GetCallSuffixNoStat(b.Call);
    if (project) {
        b.sibling = istSiblingProgramm(project->LogbuchProgramm());
        if (!b.DOK.isEmpty() && ToSetups.getWeitere()->DOK() == u"DOK") {
            TLogVorgabe lv;
            lv.leeren();
            project->getLogVorgabe_(lv);
            const int regel = lv.zahl(TLogVorgabe::F("DLDOK"));
            // Rule 1 keeps the DOK when the call given by CallAusCall begins with D or Y, rule 2
            // when the entity is DL, DLDM or "*81". Other rule numbers leave it alone.
            if (regel == 1) {
                const QString heim = ToPrefix.CallAusCall(b.Call, false);
                if (heim.isEmpty() || (heim.at(0) != u'D' && heim.at(0) != u'Y'))
                    b.DOK.clear();
            } else if (regel == 2 && b.DXCC != u"DL" && b.DXCC != u"DLDM" && b.DXCC != WestDeutschland) {
                b.DOK.clear();
            }
        }
    }
    return b;
}

// An empty list means that the QSO counts nowhere. The order of the blocks matters, because prefix
// is shared by the DOK and LDK blocks and may be changed on the way.
std::vector<TStatistikZeile> TStatistikQSO::Zeilen() const
{
    std::vector<TStatistikZeile> r;
    if (!zaehlt())
        return r;
    const QString modeS = Gespeichert(ModeText, BreiteModeS);
    // West Germany ("DLDM" before, "*81" in the prefix table) becomes "DL" once a qualified DOK
    // or LDK row needs it.
    QString prefix = DXCC;
    // The change lasts for the rest of the call. Rows already built keep the old qualifier, since
    // zeile copies the text when it is called; LDK rows after a counted DOK therefore see "DL"
    // from the start.
    auto dldm = [&] {
        if (prefix == u"DLDM" || prefix == WestDeutschland)
            prefix = QStringLiteral("DL");
    };
    // A null qual means an unqualified row. A pointer to an empty prefix still marks a total row
    // as qualified, and so sets neuNurHeimat.
    auto zeile = [&](enumStatTyp typ, const QString& name, enumStatZeile art, const QString* qual,
                     enumStatNeu neu = enumStatNeu::Keiner) {
        TStatistikZeile z;
        z.typ = typ;
        z.STyp = ToStatistiken.GetStatChar(typ);
        z.art = art;
        z.DXCC = qual ? Gespeichert(*qual, BreiteDXCC) : QString();
        z.SName = Gespeichert(name, BreiteSName);
        switch (art) {
        case enumStatZeile::Gesamt:
            z.ModeCode = z.BandCode = QChar(u'z');
            z.neu = neu;
            z.neuNurMitPrefix = typ == stDXCC;
            z.neuNurHeimat = qual != nullptr;
            break;
        case enumStatZeile::Code:
            z.ModeCode = ModeCode;
            z.BandCode = BandCode;
            break;
        case enumStatZeile::ModeName:
            z.BandCode = BandCode;
            z.ModeS = modeS;
            break;
        }
        r.push_back(z);
    };
    // Only the total row carries neu, so one new name raises its counter once and not three times.
    auto drei = [&](enumStatTyp typ, const QString& name, enumStatNeu neu = enumStatNeu::Keiner) {
        zeile(typ, name, enumStatZeile::Gesamt, nullptr, neu);
        zeile(typ, name, enumStatZeile::Code, nullptr);
        zeile(typ, name, enumStatZeile::ModeName, nullptr);
    };
    // A mask of 128 lets DXCC through and stops the other kinds that ask for a bit. IOTA, LDK,
    // Special, ITU and the user fields ask for none and count regardless of the suffix.
    auto bit = [&](int b) { return (Maske >> b) & 1; };

    // A deleted entity's key in the prefix table begins with "*": it is an entity all the same.
    if (bit(7) && !DXCC.isEmpty() && (NullTest(DXCC) || IstGeloeschteEntitaet(DXCC)))
        drei(stDXCC, DXCC, enumStatNeu::DXCC);
    if (bit(2) && !WAE.isEmpty() && NullTest(WAE))
        drei(stWAE, WAE, enumStatNeu::WAE);
    if (bit(6) && !DOK.isEmpty() && NullTest(DOK)) {
        // Total and code rows are qualified only in a sibling logbook; the mode-name row is
        // qualified in both cases, hence the second dldm call below, which changes nothing if the
        // first has run.
        if (sibling) {
            dldm();
            zeile(stDOK, DOK, enumStatZeile::Gesamt, &prefix, enumStatNeu::DOK);
            zeile(stDOK, DOK, enumStatZeile::Code, &prefix);
        } else {
            zeile(stDOK, DOK, enumStatZeile::Gesamt, nullptr, enumStatNeu::DOK);
            zeile(stDOK, DOK, enumStatZeile::Code, nullptr);
        }
        dldm();
        zeile(stDOK, DOK, enumStatZeile::ModeName, &prefix);
    }
    if (!LDK.isEmpty()) {
        if (sibling) {
            // The total row is built before dldm, so it takes prefix as the DOK block left it:
            // "*81" stays "*81" here if no DOK was counted.
            zeile(stLDK, LDK, enumStatZeile::Gesamt, &prefix, enumStatNeu::LDK);
            dldm();
            zeile(stLDK, LDK, enumStatZeile::Code, &prefix);
        } else {
            zeile(stLDK, LDK, enumStatZeile::Gesamt, nullptr, enumStatNeu::LDK);
            zeile(stLDK, LDK, enumStatZeile::Code, nullptr);
        }
        dldm();
        zeile(stLDK, LDK, enumStatZeile::ModeName, &prefix);
    }
    if (!IOTA.isEmpty() && NullTest(IOTA) && IOTA.at(0) != u'L')
        drei(stIOTA, IOTA, enumStatNeu::IOTA);
    if (bit(5) && !CQ.isEmpty() && NullTest(CQ))
        drei(stCQ, CQ, enumStatNeu::WAZ);
    if (bit(4) && !Kontinent.isEmpty() && NullTest(Kontinent))
        drei(stCont, Kontinent, enumStatNeu::Cont);
    // "JO62QM" counts under "JO62", "JO62QM" and "JO"; "JO62" only under "JO62" and "JO"; a lone
    // "J" is padded to "J ". The four-character total row alone raises the locator counter.
    if (bit(3)) {
        if (Locator.size() >= 4 && NullTest(Locator.left(4)))
            drei(stLoc4, Locator.left(4), enumStatNeu::Loc);
        if (Locator.size() >= 6)
            drei(stLoc6, Locator);
        if (!Locator.isEmpty())
            drei(stLoc2, Locator.left(2).leftJustified(2, u' '));
    }
    if (bit(1) && !State.isEmpty() && NullTest(State))
        drei(stState, State, enumStatNeu::WAS);
    if (bit(0) && !County.isEmpty() && NullTest(County))
        drei(stCounty, County, enumStatNeu::County);
    if (!Special.isEmpty())
        drei(stSpecial, Special);
    if (!ITU.isEmpty())
        drei(stITU, ITU);
    for (size_t i = 0; i < Log.size(); ++i)
        if (!Log[i].isEmpty())
            drei(LogTypen[i], Log[i]);
    return r;
}
