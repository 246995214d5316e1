#include "radio/TToPrefix.h"

#include "base/ToStrings.h"
#include "platform/RegistryStore.h"
#include "radio/CallZeichen.h"
#include "radio/DxccTabellen.h"
#include "radio/TPrefixIndex.h"
#include "radio/TdbPrefix.h"

#include <QVarLengthArray>

#include <algorithm>

TToPrefix ToPrefix;

namespace {

using CallZeichen::istBuchstabe;
// A part that can be a station's call (W1AW, DL2XYZ, 4U1UN), not a bare prefix (KH6, DL, 3Y, R1).
using CallZeichen::istRufzeichen;
using CallZeichen::istZiffer;

// After upper-casing, "#", "-", digits and A to Z belong to a call; everything else separates.
bool istTrenner(QChar c)
{
    return !(c == u'#' || c == u'-' || istZiffer(c) || istBuchstabe(c));
}

qsizetype ersterTrenner(const QString& s)
{
    for (qsizetype i = 0; i < s.size(); ++i)
        if (istTrenner(s.at(i)))
            return i;
    return -1;
}

// The last three or more characters are all letters, or all digits.
bool endetMitDreierLauf(const QString& s)
{
    if (s.size() < 3)
        return false;
    const QString t = s.right(3);
    return std::all_of(t.begin(), t.end(), istBuchstabe) || std::all_of(t.begin(), t.end(), istZiffer);
}

QString ohneBlanks(const QString& s)
{
    QString r = s;
    r.remove(u' ');
    return r;
}

// Only digits (and blanks, "$", ",", ".") or, when longer than two, two digits first.
bool istZahlenTeil(const QString& s)
{
    return ToStrings.IstZahl(s, false) || (s.size() > 2 && istZiffer(s.at(0)) && istZiffer(s.at(1)));
}

// The place of a call's area digit, the last one before its closing letters; -1 when it has none.
qsizetype rufgebietStelle(QStringView call)
{
    qsizetype i = call.size();
    while (i > 0 && istBuchstabe(call.at(i - 1)))
        --i;
    if (i == call.size() || i == 0 || !istZiffer(call.at(i - 1)))
        return -1;
    return i - 1;
}

// A call of a US possession (AH6, KL7, NP4 ...): its letters in front of the digit name the
// possession, so a digit behind it is a call district of the mainland (KH6ABC/4 is in the 4th
// district), as US calls are signed.
bool istUSBesitzung(QStringView call, qsizetype stelle)
{
    return stelle == 2 && QStringView(u"AKNW").contains(call.at(0))
        && QStringView(u"HLP").contains(call.at(1));
}

// Nothing to upper-case or to fold: plain ASCII without small letters, as the resolution hands
// its calls over.
bool schonGross(const QString& s)
{
    return std::none_of(s.begin(), s.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return u >= 0x80 || (u >= u'a' && u <= u'z');
    });
}

// A rule's text equals t. Compared on the stored bytes: this runs for every part of every call
// with a slash, and a text made of the rule each time would cost more than the rest.
bool regelText(const TCallSuffix& r, QStringView t)
{
    const uint8_t* b = r.data();
    const int n = std::min<int>(b[0], TCallSuffix::C_Laenge);
    if (n == 0 || n != t.size())
        return false;
    for (int i = 0; i < n; ++i) {
        const uint8_t c = b[1 + i];
        if (c >= 0x80)
            return r.C() == t;
        if (t.at(i).unicode() != c)
            return false;
    }
    return true;
}

constexpr int MaxPrefixListeSchritte = 1000000;

const QString EinzelCallsAWert = QStringLiteral("EinzelCallsA");
const QString ProgrammSchluessel = QStringLiteral("Software\\Zorbin\\Morvath\\6");

} // namespace

TToPrefix::TToPrefix()
{
    // The keys of today and those of before: the analysis weighs a part that was a key as one
    // still, and a key of today as well.
    for (int i = 1; i <= DxccTabellen::MaxAdif; ++i) {
        if (!DxccTabellen::Schluessel(i).isEmpty())
            m_schluessel.insert(DxccTabellen::Schluessel(i));
        if (const QString alt = DxccTabellen::AlterSchluesselVon(i); !alt.isEmpty())
            m_schluessel.insert(alt);
    }
    resetCallSuffix();
    m_EinzelCallsA = StandardEinzelCallsA();
}

TToPrefix::~TToPrefix() = default;

void TToPrefix::resetCallSuffix()
{
    static const struct
    {
        const char* c;
        uint8_t d;
    } kStandard[9] = { { "A", 255 }, { "AM", 0 }, { "M", 255 }, { "MM", 0 }, { "P", 255 }, { "LH", 255 },
        { "LGT", 255 }, { "LT", 255 }, { "R", 255 } };
    for (int i = 0; i < AnzahlCallSuffixe; ++i) {
        TCallSuffix r;
        if (i < 9) {
            r.setC(QString::fromLatin1(kStandard[i].c));
            r.setD(kStandard[i].d);
        }
        CallSuffixe[size_t(i)] = r;
    }
}

void TToPrefix::setCallSuffix(int i, const TCallSuffix& cs)
{
    if (i >= 1 && i <= AnzahlCallSuffixe)
        CallSuffixe[size_t(i - 1)] = cs;
}

TCallSuffix TToPrefix::getCallSuffix(int i) const
{
    if (i < 1 || i > AnzahlCallSuffixe)
        i = AnzahlCallSuffixe;
    return CallSuffixe[size_t(i - 1)];
}

bool TToPrefix::LeseEinzelCallsA()
{
    QString text;
    if (!RegistryStore::readString(RegistryStore::CurrentUser, ProgrammSchluessel, EinzelCallsAWert, text))
        return false;
    QStringList calls;
    for (const QString& teil : text.split(u';', Qt::SkipEmptyParts))
        if (const QString c = ToStrings.AnsiUpperCase(ToStrings.trim(teil)); !c.isEmpty())
            calls << c;
    m_EinzelCallsA = calls;
    return true;
}

bool TToPrefix::SchreibeEinzelCallsA() const
{
    return RegistryStore::writeString(
        RegistryStore::CurrentUser, ProgrammSchluessel, EinzelCallsAWert, m_EinzelCallsA.join(u';'));
}

QStringList* TToPrefix::TSCacheAdifCountry(bool erzeugen)
{
    if (!m_TSCacheAdifCountry && erzeugen)
        m_TSCacheAdifCountry = std::make_unique<QStringList>();
    return m_TSCacheAdifCountry.get();
}

void TToPrefix::VergissListen()
{
    m_TSCacheAdifCountry.reset();
    PrefixListeOhneDel.reset();
    PrefixListeMitDel.reset();
    TPrefixIndex::Verwerfen();
}

bool TToPrefix::IstDXCCSchluessel(const QString& s) const
{
    const QString k = ohneBlanks(s);
    return !k.isEmpty() && m_schluessel.contains(k);
}

bool TToPrefix::SpecialCall(const QString& c1, const QString& c2, uint8_t& Laenge, bool vorne) const
{
    const uint8_t l1 = uint8_t(std::min<qsizetype>(c1.size(), 255));
    Laenge = l1;
    auto beginnt = [&](const char* p) { return c1.startsWith(QLatin1String(p)); };
    auto einer = [&](const char* buchstaben) { return QLatin1String(buchstaben).contains(c2.at(0)); };
    if (c2.size() == 1 && istBuchstabe(c2.at(0))) {
        if (beginnt("SV") && c2 == u"A") {
            Laenge = 2;
            return true;
        }
        static const struct
        {
            const char* vorn;
            const char* buchstaben;
            uint8_t laenge;
        } kRegeln[] = { { "JW", "BS", 2 }, { "3Y", "BP", 2 }, { "FR", "BEGJT", 2 }, { "FT", "GJTWXZ", 2 },
            { "FK", "C", 2 }, { "FO", "ACFM", 2 }, { "E5", "NS", 2 }, { "JD", "MO", 2 }, { "3D2", "CR", 3 },
            { "VQ9", "ADF", 3 }, { "ZK1", "NS", 3 }, { "KH8", "S", 3 }, { "VK9", "CLMNWX", 3 } };
        for (const auto& r : kRegeln)
            if (beginnt(r.vorn) && einer(r.buchstaben)) {
                Laenge = r.laenge;
                return true;
            }
        if (einer("BCDEHJLNOQSTUVXYZ"))
            return true;
        if (!vorne && einer("FGIKMNRW"))
            return true;
    }
    if (c2.size() == 2 && beginnt("GM") && (c2 == u"SH" || c2 == u"SC")) {
        Laenge = 2;
        return true;
    }
    static const QStringList kZweier = { QStringLiteral("F1"), QStringLiteral("FD"), QStringLiteral("FF"),
        QStringLiteral("LS"), QStringLiteral("ND"), QStringLiteral("RD"), QStringLiteral("RP"),
        QStringLiteral("SA"), QStringLiteral("SD"), QStringLiteral("SQ"), QStringLiteral("XA"),
        QStringLiteral("XB"), QStringLiteral("XC"), QStringLiteral("XP"), QStringLiteral("XL") };
    if (c2.size() == 2 && kZweier.contains(c2))
        return true;
    if (istZahlenTeil(c2))
        return true;
    Laenge = 0;
    return false;
}

std::pair<QString, QString> TToPrefix::OrdneTeile(const QString& A, const QString& B) const
{
    if (ohneBlanks(A).isEmpty())
        return { ohneBlanks(B), QString() };
    if (ohneBlanks(B).isEmpty())
        return { A, B };
    if (istZahlenTeil(B))
        return { A + u'/' + B, QString() };
    if (A.size() > B.size()) {
        if (endetMitDreierLauf(B))
            return { A + u'/' + B, QString() };
        if (IstDXCCSchluessel(A))
            return { B, A };
        return { A, B };
    }
    const QString t = endetMitDreierLauf(A) ? QString() : A;
    if (IstDXCCSchluessel(B))
        return { t, B };
    return { B, t };
}

QString TToPrefix::zweiTeile(const QString& p1, const QString& p2, bool heimatCall) const
{
    uint8_t laenge = 0;
    if (SpecialCall(p1, p2, laenge, false))
        return p1 + u'/' + p2;
    const auto [a, b] = OrdneTeile(p1, p2);
    Q_UNUSED(a);
    if (b == p2)
        return heimatCall ? p1 : p2;
    if (b.isEmpty())
        return p1 + u'/' + p2;
    return heimatCall ? p2 : p1;
}

QString TToPrefix::ZerlegeCall(const QString& eingabe, bool heimatCall) const
{
    QString s = ToStrings.AnsiUpperCase(ToStrings.EntferneStrichNull(eingabe));
    // A run of separators keeps its last character; a trailing one goes, a leading one stays.
    for (qsizetype i = 0; i < s.size();) {
        if (istTrenner(s.at(i)) && (i == s.size() - 1 || istTrenner(s.at(i + 1)))) {
            s.remove(i, 1);
            i = std::max<qsizetype>(0, i - 1);
        } else {
            ++i;
        }
    }
    qsizetype k = ersterTrenner(s);
    if (k < 0)
        return s;
    const QString p1 = s.left(k);
    s = s.mid(k + 1);
    k = ersterTrenner(s);
    if (k < 0)
        return zweiTeile(p1, s, heimatCall);
    const QString p2 = s.left(k);
    s = s.mid(k + 1, 255);
    k = ersterTrenner(s);
    uint8_t laenge = 0;
    if (k < 0) {
        if (SpecialCall(p1, p2, laenge, false))
            return zweiTeile(p1 + u'/' + p2, s, heimatCall);
        return zweiTeile(p1, p2, heimatCall);
    }
    const QString p3 = s.left(k);
    if (ersterTrenner(s.mid(k + 1)) < 0 && SpecialCall(p1, p2, laenge, true)) {
        const auto [t, p] = OrdneTeile(p1 + u'/' + p2, p3);
        return heimatCall ? t : p;
    }
    const auto [a, b] = OrdneTeile(p1, p2);
    return heimatCall ? a : b;
}

bool TToPrefix::IstBetriebsZusatz(QStringView teil) const
{
    // No rule holds more than three characters.
    if (teil.isEmpty() || teil.size() > 4)
        return false;
    if (teil == u"QRP" || teil == u"QRPP")
        return true;
    return std::any_of(
        CallSuffixe.begin(), CallSuffixe.end(), [&](const TCallSuffix& r) { return regelText(r, teil); });
}

TToPrefix::Lesart TToPrefix::AufloesungsLesart(const QString& call) const
{
    Lesart l;
    // Nearly every call has no separator at all: it is read as it stands.
    if (ersterTrenner(call) < 0)
        return l;
    const QString s = schonGross(call) ? call : ToStrings.AnsiUpperCase(ToStrings.EntferneStrichNull(call));
    // The analysis keeps a call with a separator in front whole.
    if (s.isEmpty() || istTrenner(s.at(0)))
        return l;
    QVarLengthArray<QStringView, 8> teile;
    // The call as it stands is its own text without designators when it has parts joined by
    // single slashes and loses none: most calls with a slash need no new text then.
    bool wieGeschrieben = true;
    for (qsizetype i = 0, anfang = 0; i <= s.size(); ++i)
        if (i == s.size() || istTrenner(s.at(i))) {
            if (i > anfang)
                teile.append(QStringView(s).mid(anfang, i - anfang));
            else
                wieGeschrieben = false;
            if (i < s.size() && s.at(i) != u'/')
                wieGeschrieben = false;
            anfang = i + 1;
        }
    // Once a call has come, a designator names no entity (W1AW/P/KH6, W1AW/KH6/P); before it
    // its letters may belong to a bare prefix (R1/M, 3Y/P, 3Y/P/LA1XYZ, HK0/A).
    bool rufDavor = istRufzeichen(teile.front());
    for (qsizetype i = 1; i < teile.size();)
        if (rufDavor && IstBetriebsZusatz(teile.at(i))) {
            teile.remove(i);
            wieGeschrieben = false;
        } else {
            rufDavor = rufDavor || istRufzeichen(teile.at(i));
            ++i;
        }
    if (teile.size() < 2)
        return l;
    if (wieGeschrieben) {
        l.ohneZusatz = s;
    } else {
        qsizetype n = teile.size() - 1;
        for (const QStringView t : teile)
            n += t.size();
        l.ohneZusatz.reserve(n);
        for (const QStringView t : teile) {
            if (!l.ohneZusatz.isEmpty())
                l.ohneZusatz += u'/';
            l.ohneZusatz += t;
        }
    }
    if (teile.size() == 2)
        for (int z = 0; z < 2; ++z) {
            const QStringView ziffer = teile.at(z);
            const QStringView ruf = teile.at(1 - z);
            if (ziffer.size() == 1 && istZiffer(ziffer.at(0)) && istRufzeichen(ruf)) {
                l.art = Lesart::Art::Rufgebiet;
                l.text = ruf.toString();
                const qsizetype stelle = rufgebietStelle(ruf);
                if (stelle < 0 || ruf.at(stelle) == ziffer.at(0))
                    return l;
                l.landVorn = istUSBesitzung(ruf, stelle) ? QStringLiteral("W") : ruf.left(stelle).toString();
                l.gebietVorn = l.landVorn + ziffer.at(0);
                l.imRufgebiet = l.gebietVorn + ruf.mid(stelle + 1).toString();
                return l;
            }
        }
    // One letter behind a call that is a prefix of its own (DL1ABC/F, G3ABC/W): the station
    // works from that entity, as F/DL1ABC does. The letters the analysis keeps with the call for
    // an entity of two parts (FR/G, JD/M) and the designators (M, R) keep their meaning.
    if (teile.size() == 2 && IstPrefixBuchstabe(teile.at(0), teile.at(1))) {
        l.art = Lesart::Art::Teil;
        l.text = teile.at(1).toString();
        return l;
    }
    // Two parts are what the analysis decides on its own; it cleans and splits longer ones.
    const QString p = teile.size() == 2 ? zweiTeile(teile.at(0).toString(), teile.at(1).toString(), false)
                                        : ZerlegeCall(l.ohneZusatz, false);
    // The whole call (the analysis keeps it together), a designator and digits are read from the
    // start as before.
    if (p.isEmpty() || p == l.ohneZusatz || IstBetriebsZusatz(p) || istZahlenTeil(p))
        return l;
    l.art = Lesart::Art::Teil;
    l.text = p;
    return l;
}

bool TToPrefix::IstPrefixBuchstabe(QStringView ruf, QStringView teil) const
{
    if (teil.size() != 1 || !QStringView(u"FGIKMNRW").contains(teil.front()) || !istRufzeichen(ruf)
        || IstBetriebsZusatz(teil))
        return false;
    // A rule of the analysis for a prefix with this letter (FO/F, JD/M) makes it part of that
    // prefix: it answers with the prefix's length, the general rows with the call's.
    uint8_t laenge = 0;
    const QString c1 = ruf.toString();
    return SpecialCall(c1, teil.toString(), laenge, false) && laenge == c1.size();
}

bool TToPrefix::GebietsForm(const QString& call, QString& ruf, QChar& buchstabe) const
{
    if (ersterTrenner(call) < 0)
        return false;
    const QString s = schonGross(call) ? call : ToStrings.AnsiUpperCase(ToStrings.EntferneStrichNull(call));
    const QStringList teile = s.split(u'/');
    if (teile.size() < 2 || !istRufzeichen(teile.at(0)) || teile.at(1).size() != 1
        || !istBuchstabe(teile.at(1).front()))
        return false;
    for (qsizetype i = 2; i < teile.size(); ++i)
        if (!IstBetriebsZusatz(teile.at(i)))
            return false;
    ruf = teile.at(0);
    buchstabe = teile.at(1).front();
    return true;
}

QStringList TToPrefix::GebietsKandidaten(const QString& ruf, QChar buchstabe)
{
    QStringList r;
    for (qsizetype n = ruf.size() - 1; n >= 1; --n)
        r << ruf.left(n) + u'/' + buchstabe;
    return r;
}

QString TToPrefix::GebietsAlias(QStringView vorn, QChar buchstabe)
{
    // Glorioso, Juan de Nova with Europa, and Tromelin, whose keys are FT's today.
    static const struct
    {
        const char16_t* vorn;
        char16_t buchstabe;
        const char16_t* gebiet;
    } kAlias[] = { { u"FR", u'G', u"FT/G" }, { u"FR", u'J', u"FT/J" }, { u"FR", u'E', u"FT/J" },
        { u"FR", u'T', u"FT/T" } };
    for (const auto& a : kAlias)
        if (vorn == QStringView(a.vorn) && buchstabe == QChar(a.buchstabe))
            return QString::fromUtf16(a.gebiet);
    return {};
}

QString TToPrefix::CallAusCall(const QString& s, bool, const TdbBase*) const
{
    return ZerlegeCall(s, true);
}

QString TToPrefix::PrefAusCall(const QString& s, bool, const TdbBase*) const
{
    return ZerlegeCall(s, false);
}

uint8_t TToPrefix::GetCallSuffixNoStat(const QString& c) const
{
    const qsizetype strich = c.indexOf(u'/');
    const QString vor = strich < 0 ? QString() : c.left(strich);
    const QString nach = strich < 0 ? c : c.mid(strich + 1);
    if (!vor.isEmpty() && nach == u"A"
        && m_EinzelCallsA.contains(ToStrings.AnsiUpperCase(ToStrings.trim(vor))))
        return 255;
    ZerlegeCall(c, false);
    // Every part after the first that names a rule narrows the class by the rule's bits.
    QString s = ToStrings.AnsiUpperCase(ToStrings.EntferneStrichNull(c));
    for (QChar& ch : s)
        if (istTrenner(ch))
            ch = u'/';
    const QStringList teile = s.split(u'/', Qt::SkipEmptyParts);
    uint8_t klasse = 255;
    for (qsizetype i = 1; i < teile.size(); ++i)
        for (const TCallSuffix& r : CallSuffixe)
            if (!r.C().isEmpty() && r.C() == teile.at(i)) {
                klasse &= r.D();
                break;
            }
    return klasse;
}

QString TToPrefix::ADIFNrInt2DXCC(int b) const
{
    if (b < 1 || b > DxccTabellen::MaxAdif)
        return QString();
    return DxccTabellen::SchluesselGepolstert(b);
}

QString TToPrefix::ADIFNr2DXCC(const QString& Nr) const
{
    qsizetype i = 0;
    while (i < Nr.size() && Nr.at(i) == u' ')
        ++i;
    const QString zahl = Nr.mid(i);
    bool ok = false;
    const int n = zahl.toInt(&ok);
    // toInt also takes a sign; anything else than digits after it is refused.
    const qsizetype start = (!zahl.isEmpty() && (zahl.at(0) == u'+' || zahl.at(0) == u'-')) ? 1 : 0;
    if (!ok || zahl.size() == start || !std::all_of(zahl.begin() + start, zahl.end(), istZiffer))
        return QString();
    return ADIFNrInt2DXCC(n);
}

QString TToPrefix::PrefixDeutsch(const QString& PrefName) const
{
    static const QString kGrenze = QStringLiteral(" ()-.:");
    QString text = PrefName;
    for (int i = 0; i < DxccTabellen::AnzahlUebersetzungen(); ++i) {
        const auto [englisch, deutsch] = DxccTabellen::Uebersetzung(i);
        const qsizetype p = text.indexOf(englisch);
        if (p < 0)
            continue;
        const qsizetype ende = p + englisch.size();
        const bool vorneFrei = p == 0 || kGrenze.contains(text.at(p - 1));
        const bool hintenFrei = ende >= text.size() || kGrenze.contains(text.at(ende));
        if (vorneFrei && hintenFrei)
            text = text.left(p) + deutsch + text.mid(ende);
    }
    return text;
}

void TToPrefix::getPrefixListe(QStringList& ts, bool mitDel, bool dxcc_wae, bool mitLand, bool mitDelKennung)
{
    const bool kept = dxcc_wae && !mitDel && !mitLand && !mitDelKennung;
    if (kept && PrefixListeOhneDel) {
        ts = *PrefixListeOhneDel;
        return;
    }
    TdbPrefix db(ePrefix, eTreiberSQLite);
    QString last;
    int count = 0;
    bool gef = false;
    if (dxcc_wae && !mitDel)
        gef = db.SearchHauptDXCC(QString(), eDBLimitAll, eDBSearchAlle);
    else if (dxcc_wae)
        gef = db.SearchDXCC(QStringLiteral("1"), eDBLimitAll, eDBSearchAlle);
    else
        gef = db.SearchWAEPrim(QStringLiteral("1"), eDBLimitAll, eDBSearchAlle);
    while (gef) {
        bool nehmen = true;
        if (dxcc_wae && !mitDel && db.Sel() != u'H')
            break;
        if (dxcc_wae && mitDel) {
            const QString d = db.DXCC();
            if (d != db.Prefix() && d + u'-' != db.Prefix() && db.Sel() != u'H')
                nehmen = false;
            else if (d == last)
                nehmen = false;
            else
                last = d;
        }
        if (nehmen && dxcc_wae) {
            const QString p = db.Prefix();
            if (p == u"GM/SH" || p == u"JW/S") {
                nehmen = false;
            } else if (p == u"GM/SC") {
                db.SetPrefix(QStringLiteral("GM"));
                db.SetCountry(QStringLiteral("Scotland"));
            } else if (p == u"JW/B") {
                db.SetPrefix(QStringLiteral("JW"));
            }
        }
        if (!dxcc_wae) {
            const QString w = db.WAE();
            if (w == last)
                nehmen = false;
            else
                last = w;
            if (nehmen && !mitDel && db.IstDeleted())
                nehmen = false;
        }
        if (nehmen) {
            const QString p = db.Prefix();
            const bool geloescht
                = (dxcc_wae && db.Sel() != u'H' && p != u"GM" && p != u"JW") || db.Sel() == u'D';
            ts << (dxcc_wae ? db.DXCC() : db.WAE()) + u';' + db.Country() + u';'
                    + (geloescht ? QStringLiteral("(-)") : QString());
        }
        if (dxcc_wae)
            gef = db.Naechste(false, true);
        else
            gef = db.SearchWAEPrim(ToStrings.IncStr(db.WAE(), 6, u' '), eDBLimitAll, eDBSearchAlle);
        // A bound against a search that never ends, above any prefix table's row count: the
        // list with deleted entities walks every record, whole calls included.
        if (++count > MaxPrefixListeSchritte)
            break;
    }
    if (kept && !PrefixListeOhneDel) {
        PrefixListeOhneDel = std::make_unique<QStringList>(ts);
        PrefixListeOhneDel->sort();
    }
}

bool TToPrefix::FindeInPrefixListe(
    const QString& name, const QStringList& tsprefixe, bool mitDel, int& prefindex) const
{
    const QString key = ohneBlanks(name) + u';';
    prefindex = int(std::lower_bound(tsprefixe.begin(), tsprefixe.end(), key) - tsprefixe.begin());
    auto kopf = [&](int i) { return tsprefixe.at(i).left(tsprefixe.at(i).indexOf(u';') + 1); };
    if (prefindex < 0 || prefindex >= tsprefixe.size())
        return false;
    if (mitDel && kopf(prefindex) != key) {
        ++prefindex;
        if (prefindex >= tsprefixe.size())
            return false;
    }
    return kopf(prefindex) == key;
}
