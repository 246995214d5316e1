/*
 * Keeps the table of ADIF modes with their submodes and answers whether a text names one of them.
 * The nested table is the single source: it is flattened once into a list of names, and that list
 * is turned once into a hash set for the lookups. A new mode or submode is therefore entered in
 * the table alone, in upper case, because the lookup compares upper-cased text.
 */
#include "logbook/AdifModi.h"

#include <QSet>

namespace {

// The ADIF 3.1.5 standard (adif.org), "Enumerations": the Mode enumeration with its Submode
// enumeration, the modes the standard keeps for import only included (they are submodes
// here: C4FM, PSK63F, JT65A ...).
const std::vector<AdifModi::Mode> kListe = {
    { "AM", {} },
    { "ARDOP", {} },
    { "ATV", {} },
    { "CHIP", { "CHIP64", "CHIP128" } },
    { "CLO", {} },
    { "CONTESTI", {} },
    { "CW", { "PCW" } },
    { "DIGITALVOICE", { "C4FM", "DMR", "DSTAR", "FREEDV", "M17" } },
    { "DOMINO",
        { "DOM-M", "DOM4", "DOM5", "DOM8", "DOM11", "DOM16", "DOM22", "DOM44", "DOM88", "DOMINOEX",
            "DOMINOF" } },
    { "DYNAMIC", { "FREEDATA", "VARA HF", "VARA SATELLITE", "VARA FM 1200", "VARA FM 9600" } },
    { "FAX", {} },
    { "FM", {} },
    { "FSK", { "SCAMP_FAST", "SCAMP_SLOW", "SCAMP_VSLOW" } },
    { "FSK441", {} },
    { "FT8", {} },
    { "HELL",
        { "FMHELL", "FSKH105", "FSKH245", "FSKHELL", "HELL80", "HELLX5", "HELLX9", "HFSK", "PSKHELL",
            "SLOWHELL" } },
    { "ISCAT", { "ISCAT-A", "ISCAT-B" } },
    { "JT4", { "JT4A", "JT4B", "JT4C", "JT4D", "JT4E", "JT4F", "JT4G" } },
    { "JT6M", {} },
    { "JT9",
        { "JT9-1", "JT9-2", "JT9-5", "JT9-10", "JT9-30", "JT9A", "JT9B", "JT9C", "JT9D", "JT9E", "JT9E FAST",
            "JT9F", "JT9F FAST", "JT9G", "JT9G FAST", "JT9H", "JT9H FAST" } },
    { "JT44", {} },
    { "JT65", { "JT65A", "JT65B", "JT65B2", "JT65C", "JT65C2" } },
    { "MFSK",
        { "FSQCALL", "FST4", "FST4W", "FT4", "JS8", "JTMS", "MFSK4", "MFSK8", "MFSK11", "MFSK16", "MFSK22",
            "MFSK31", "MFSK32", "MFSK64", "MFSK64L", "MFSK128", "MFSK128L", "Q65" } },
    { "MSK144", {} },
    { "MTONE", { "SCAMP_OO", "SCAMP_OO_SLW" } },
    { "MT63", {} },
    { "OFDM", { "RIBBIT_PIX", "RIBBIT_SMS" } },
    { "OLIVIA",
        { "OLIVIA 4/125", "OLIVIA 4/250", "OLIVIA 8/250", "OLIVIA 8/500", "OLIVIA 16/500", "OLIVIA 16/1000",
            "OLIVIA 32/1000" } },
    { "OPERA", { "OPERA-BEACON", "OPERA-QSO" } },
    { "PAC", { "PAC2", "PAC3", "PAC4" } },
    { "PAX", { "PAX2" } },
    { "PKT", {} },
    { "PSK",
        { "8PSK125", "8PSK125F", "8PSK125FL", "8PSK250", "8PSK250F", "8PSK250FL", "8PSK500", "8PSK500F",
            "8PSK1000", "8PSK1000F", "8PSK1200F", "FSK31", "PSK10", "PSK31", "PSK63", "PSK63F", "PSK63RC4",
            "PSK63RC5", "PSK63RC10", "PSK63RC20", "PSK63RC32", "PSK125", "PSK125C12", "PSK125R", "PSK125RC10",
            "PSK125RC12", "PSK125RC16", "PSK125RC4", "PSK125RC5", "PSK250", "PSK250C6", "PSK250R",
            "PSK250RC2", "PSK250RC3", "PSK250RC5", "PSK250RC6", "PSK250RC7", "PSK500", "PSK500C2", "PSK500C4",
            "PSK500R", "PSK500RC2", "PSK500RC3", "PSK500RC4", "PSK800C2", "PSK800RC2", "PSK1000", "PSK1000C2",
            "PSK1000R", "PSK1000RC2", "PSKAM10", "PSKAM31", "PSKAM50", "PSKFEC31", "QPSK31", "QPSK63",
            "QPSK125", "QPSK250", "QPSK500", "SIM31" } },
    { "PSK2K", {} },
    { "Q15", {} },
    { "QRA64", { "QRA64A", "QRA64B", "QRA64C", "QRA64D", "QRA64E" } },
    { "ROS", { "ROS-EME", "ROS-HF", "ROS-MF" } },
    { "RTTY", { "ASCI" } },
    { "RTTYM", {} },
    { "SSB", { "LSB", "USB" } },
    { "SSTV", {} },
    { "T10", {} },
    { "THOR",
        { "THOR-M", "THOR4", "THOR5", "THOR8", "THOR11", "THOR16", "THOR22", "THOR25X4", "THOR50X1",
            "THOR50X2", "THOR100" } },
    { "THRB", { "THRBX", "THRBX1", "THRBX2", "THRBX4", "THROB1", "THROB2", "THROB4" } },
    { "TOR", { "AMTORFEC", "GTOR", "NAVTEX", "SITORB" } },
    { "V4", {} },
    { "VOI", {} },
    { "WINMOR", {} },
    { "WSPR", {} },
};

// The set behind bekannt, filled on the first call and kept from then on. Its two iterators come
// from separate calls of alleNamen, which is valid only because that function returns a reference
// to one static vector; returning a copy would pair iterators of different containers.
const QSet<QString>& namenMenge()
{
    static const QSet<QString> menge(AdifModi::alleNamen().begin(), AdifModi::alleNamen().end());
    return menge;
}

} // namespace

const std::vector<AdifModi::Mode>& AdifModi::liste()
{
    return kListe;
}

const std::vector<QString>& AdifModi::alleNamen()
{
    // Built on the first call and unchanged afterwards, so references to it stay valid. That first
    // call must come after kListe is constructed, not from the initialisation of a static object
    // in another source file, because the result is never built again.
    static const std::vector<QString> namen = [] {
        std::vector<QString> r;
        // Each mode is followed directly by its own submodes, so CHIP, CHIP64 and CHIP128 stand
        // together.
        for (const Mode& m : kListe) {
            r.push_back(QString::fromLatin1(m.name));
            for (const char* s : m.submodi)
                r.push_back(QString::fromLatin1(s));
        }
        return r;
    }();
    return namen;
}

bool AdifModi::bekannt(QStringView text)
{
    // Only the outer blanks go: the one inside "JT9E FAST" belongs to the name and has to match.
    const QString t = text.trimmed().toString().toUpper();
    // Empty text must leave here, since back() below needs at least one character.
    if (t.isEmpty())
        return false;
    if (namenMenge().contains(t))
        return true;
    // The submodes of the weak-signal modes add the letter of their tone spacing (JT4A to JT4G,
    // JT9A to JT9H, QRA64A to QRA64E): a mode of the list with such a letter is one of them.
    const QChar letzter = t.back();
    // The size test comes first because it guards the access to the last character but one. "Q65A"
    // ends in A after the digit 5, and Q65 is listed, so it counts; "FMA" fails because M is no
    // digit, and "Q65J" because J lies beyond H.
    return t.size() > 1 && letzter >= u'A' && letzter <= u'H' && t.at(t.size() - 2).isDigit()
        && namenMenge().contains(t.chopped(1));
}
