// The automatic field mapping: columns with well-known names get their field number and,
// where the rule says so, a standard name.
#include "import/DatumsSpalten.h"
#include "import/LayoutNummern.h"
#include "import/SpaltenNamen.h"
#include "import/TLogEinlesenFkt.h"

#include <QString>

namespace {

enum Aktion { NummerUndName, Nummer, Umbenennen };

struct Regel
{
    std::initializer_list<const char*> schluessel;
    Aktion aktion;
    const char* feldNr; // field number (NummerUndName, Nummer)
    const char* name; // the standard name (NummerUndName, Umbenennen)
    bool immer = false; // the name changes even when renaming is not allowed
    char typ = 0; // type and format set before the action
    const char* format = nullptr;
    bool nurDatumsbreite = false; // only for a column 8 or 10 wide
};

const Regel regeln[] = {
    { { "CALL", "RUFZEICHEN", "QSL_CALL", "CALLSIGN" }, NummerUndName, "RufZNr", "CALL", true },
    { { "DATUM", "QSLDATUM", "DATE", "QSO_DATE", "QSL_DATUM" }, NummerUndName, "DatumNr", "QSO_DATE", true,
        'D', "dd.mm.yy", true },
    { { "AZEIT", "ZEIT", "GMT", "UTC", "UTCA", "Z_VON", "VON" }, NummerUndName, "UTCNr", "TIME_ON", true, 't',
        "hh:mm" },
    { { "H" }, Umbenennen, nullptr, "TIME_ON_H" },
    { { "MIN" }, Umbenennen, nullptr, "TIME_ON_M" },
    { { "TIME_ON" }, Nummer, "UTCNr", nullptr },
    { { "DOK" }, Nummer, "DOKNr", nullptr },
    { { "QRG2", "FREQ2" }, Umbenennen, nullptr, "FREQ_RX" },
    { { "FREQ", "FREQUENZ", "QRG", "QRG1", "MHZ" }, NummerUndName, "FreqNr", "FREQ", true },
    // A column of band names ("20M", "20m", "2M"), as the ADIF reader maps its BAND field: without
    // it the band of a QSO would come from its frequency only.
    { { "BAND" }, Nummer, "BandNr", nullptr },
    { { "QSLAN", "EQSL", "QSLR", "QSL_RCVD", "QSLRCVD", "QR", "RESPONSE", "RESPONS", "REC", "QSL_R" },
        NummerUndName, "QSLrNr", "QSL_RCVD", true },
    { { "QSL_RDK" }, NummerUndName, "QSLrNr", "QSL_RDK", true },
    { { "QSLAB", "QSL_W", "QSLW", "GQSL", "QS", "QW", "QSLS", "QSL_SENT", "QSLSENT", "QSL_SEND", "QSLSEND",
          "SEND", "QSL_S" },
        NummerUndName, "QSLsNr", "QSL_SENT" },
    { { "QSL_SDK" }, NummerUndName, "QSLsNr", "QSL_SDK" },
    { { "MODE", "ART", "BETR_ART" }, NummerUndName, "ModeNr", "MODE", true },
    { { "SUBMODE" }, NummerUndName, "SubModeNr", "SUBMODE" },
    { { "LOCATOR", "LOC", "GRIDSQUARE" }, NummerUndName, "LocatorNr", "GRIDSQUARE", true },
    { { "SAT", "SAT_NAME", "SATNAME" }, NummerUndName, "SATNr", "SAT_NAME" },
    { { "IOTA" }, Nummer, "IOTANr", nullptr },
    { { "RSTR", "ERST", "RSTAN", "RPT_AN", "RRX", "ERHALTEN", "ERPT", "RST_RCVD", "RSTRCVD", "RPTE" },
        NummerUndName, "RSTrNr", "RST_RCVD" },
    { { "RSTS", "GRST", "RSTAB", "RPT_AB", "RTX", "GRPT", "GEGEBEN", "RST_SENT", "RSTSENT", "RST_SEND",
          "RSTSEND", "RPTG" },
        NummerUndName, "RSTsNr", "RST_SENT" },
    { { "VIA", "QSL_VIA", "MANAGER", "QSLMGR", "QSLVIA" }, NummerUndName, "QSLviaNr", "QSL_VIA" },
    { { "NOTIZ" }, Umbenennen, nullptr, "LOGNOTIZ" },
    { { "SPECIAL", "SPEZIAL", "SPEC", "SPEZ" }, Umbenennen, nullptr, "SPECIAL" },
    { { "REMARKS", "BEM", "ANMERKUNG", "BEMERKUNG" }, Umbenennen, nullptr, "COMMENT" },
    { { "UTCEND", "UTC_END", "UTCE", "END", "EZEIT", "ZENDE", "Z_BIS", "BIS", "ENDZEIT" }, NummerUndName,
        "UTCEndNr", "TIME_OFF", false, 't', "hh:mm" },
    { { "TIME_OFF" }, Nummer, "UTCEndNr", nullptr },
    { { "EH" }, Umbenennen, nullptr, "TIME_OFF_H" },
    { { "EMIN" }, Umbenennen, nullptr, "TIME_OFF_M" },
    { { "MYLOC", "OGRIDSQUARE", "OWN_GRIDSQU" }, NummerUndName, "EigLocNr", "OWN_GRIDSQU" },
    { { "MYANT", "OWN_ANT", "MY_ANT", "ANT" }, NummerUndName, "MyAntNr", "MY_ANT" },
    { { "MYTRX", "OWN_TRX", "MY_TRX", "TRX" }, NummerUndName, "MyTRXNr", "MY_TRX" },
    { { "MYPWR", "PWR", "POW", "POWER", "TX_PWR", "WATT" }, NummerUndName, "MyPWrNr", "TX_PWR" },
    { { "CALLREM", "CALLBEM", "CALLREMARKS", "CALLCOMMENT" }, NummerUndName, "CallRemNr", "CALLCOMMENT" },
    { { "CALLNOTIZ" }, Nummer, "CallNotizNr", nullptr },
    { { "LOGNOTIZ" }, Nummer, "LogNotizNr", nullptr },
    { { "USSTATE", "STATE" }, NummerUndName, "StateNr", "STATE" },
    { { "USCOUNTY", "CNTY", "COUNTY" }, NummerUndName, "CountyNr", "CNTY" },
    { { "WAZ", "CQZ", "CQ" }, NummerUndName, "CQNr", "CQZ" },
    { { "NAME" }, NummerUndName, "NameNr", "NAME" },
    { { "QTH", "ORT" }, NummerUndName, "QTHNr", "QTH" },
    { { "AGCW" }, Nummer, "AGCWNr", nullptr },
    { { "FREQ_RX", "FREQRX", "FREQ_2" }, NummerUndName, "Freq2Nr", "FREQ_RX" },
    { { "BAND_RX", "BANDRX", "BAND_2", "BAND2" }, NummerUndName, "Band2Nr", "BAND_RX" },
    { { "NUMMER", "NUMBER", "NO", "QSO_NR", "QSO_NO", "QSO_NUMMER", "QSO_NUMBER", "QSONUMMER", "QSONUMBER",
          "NR" },
        NummerUndName, "NrNr", "NUMBER" },
    { { "COMMENT" }, Nummer, "RemNr", nullptr },
    { { "RST_WKD", "RSTWKD" }, Nummer, "RSTWKDNr", nullptr },
    { { "WKD" }, Nummer, "WKDNr", nullptr },
    { { "EIGLOC" }, Nummer, "EigLocNr", nullptr },
    { { "OWNTRX" }, Nummer, "MyTRXNr", nullptr },
    { { "OWNANT" }, Nummer, "MyAntNr", nullptr },
    { { "MY_PWR", "OWN_PWR", "OWNPWR" }, Nummer, "MyPWrNr", nullptr },
    { { "LDK", "AREA" }, Nummer, "LDKNr", nullptr },
    { { "DIG" }, Nummer, "DIGNr", nullptr },
    { { "MF" }, Nummer, "MFNr", nullptr },
    { { "EXCALL" }, Nummer, "ExCallNr", nullptr },
};

const Regel* findeRegel(const QString& name)
{
    for (const Regel& r : regeln)
        for (const char* k : r.schluessel)
            if (name == QLatin1String(k))
                return &r;
    return nullptr;
}

QString normalisiert(const QString& s)
{
    QString n = s.trimmed();
    n.replace(u' ', u'_');
    n.replace(u'-', u'_');
    return n.left(11);
}

// Whether a column other than k holds the name, as SQLite compares column names.
bool andereSpalteHat(const TLLogbuch& LL, int k, const QString& name)
{
    const QString gefaltet = SpaltenNamen::gefaltet(name);
    for (int j = 1; j <= 52; ++j)
        if (j != k && SpaltenNamen::gefaltet(LL.DBBlockFeld(j).s()) == gefaltet)
            return true;
    return false;
}

// Whether the date rule may take column k of LL: its width is a date's (8 or 10), or its date
// form was chosen.
bool datumsBreit(const DBFeld& d)
{
    const int anz = d.zahl(DBFeld::F("anz"));
    return anz == 8 || anz == 10 || DatumsSpalten::formGewaehlt(d);
}

// A QSL card's date yields to a plain date column the date rule takes ("QSL_DATUM" before
// "DATUM"): the QSO date is the QSO's own.
bool datumWeichtAnderem(const TLLogbuch& LL, int k)
{
    const QString n = normalisiert(LL.DBBlockFeld(k).s());
    if (DatumsSpalten::vorrang(n) < 2)
        return false;
    for (int j = 1; j <= 52; ++j) {
        const DBFeld& d = LL.DBBlockFeld(j);
        const QString m = normalisiert(d.s());
        if (j != k && DatumsSpalten::datumsName(m) && DatumsSpalten::vorrang(m) < 2 && datumsBreit(d))
            return true;
    }
    return false;
}

} // namespace

const char* TLogEinlesenFkt::ZuordnungsNummer(const QString& name)
{
    const Regel* r = findeRegel(normalisiert(name).toUpper());
    return r && r->aktion != Umbenennen ? r->feldNr : nullptr;
}

void TLogEinlesenFkt::AutoFeldzuordnung(TLLogbuch& LL, bool umbenennen)
{
    for (int k = 1; k <= 52; ++k) {
        DBFeld& d = LL.DBBlockFeld(k);
        // "MY FIELD" beside "MY_FIELD" are two fields: the blank stays where the underscore
        // would give the column another column's name.
        QString n = normalisiert(d.s());
        if (n != d.s()) {
            if (!n.isEmpty() && andereSpalteHat(LL, k, n))
                n = d.s();
            else
                d.sets(n);
        }
        const Regel* r = findeRegel(n.toUpper());
        if (!r)
            continue;
        // A date form chosen for the column (the wizard's format) makes it a date whatever its
        // width, and stays: "dd.mm.yy" would read "31012021" or "2021-01-31" as no date.
        const bool gewaehlt = r->nurDatumsbreite && DatumsSpalten::formGewaehlt(d);
        if (r->nurDatumsbreite && (!datumsBreit(d) || datumWeichtAnderem(LL, k)))
            continue;
        if (r->typ && !gewaehlt) {
            d.setZeichen(DBFeld::F("typ"), QChar(r->typ));
            d.setText(DBFeld::F("Format"), QString::fromLatin1(r->format));
        }
        switch (r->aktion) {
        case Umbenennen:
            // Two columns of one name would break the log table: the column keeps its own.
            if (!andereSpalteHat(LL, k, QString::fromLatin1(r->name)))
                d.sets(QString::fromLatin1(r->name));
            break;
        case Nummer:
            LayoutNummern::set(LL, r->feldNr, k);
            break;
        case NummerUndName: {
            // The name is looked for as SQLite compares column names: "Gridsquare" beside
            // "Locator" is the column of that name, and the locator keeps its own.
            const QString ziel = QString::fromLatin1(r->name);
            int gefunden = 0;
            for (int j = 1; j <= 52 && !gefunden; ++j)
                if (SpaltenNamen::gefaltet(LL.DBBlockFeld(j).s()) == ziel)
                    gefunden = j;
            if (gefunden == k) {
                // "Call" becomes "CALL", unless another column is "CALL" too: that clash is the
                // file's, and the log table refuses it naming both as they are.
                if ((r->immer || umbenennen) && !andereSpalteHat(LL, k, ziel))
                    d.sets(ziel);
                LayoutNummern::set(LL, r->feldNr, k);
            } else if (gefunden == 0) {
                if (r->immer || umbenennen)
                    d.sets(ziel);
                LayoutNummern::set(LL, r->feldNr, k);
            }
            break;
        }
        }
    }
    if (umbenennen)
        return;
    // The map needs these two columns; without renaming (ADIF) they are added when missing.
    int n = 53;
    for (int k = 52; k >= 1 && LL.DBBlockFeld(k).s().isEmpty(); --k)
        n = k;
    if (n > 52)
        return;
    auto hat = [&](const char* name) {
        for (int k = 1; k <= 52; ++k)
            if (LL.DBBlockFeld(k).s().toUpper() == QLatin1String(name))
                return true;
        return false;
    };
    if (!hat("DXCC") && n < 52) {
        LL.DBBlockFeld(n).sets(QStringLiteral("DXCC"));
        LayoutNummern::set(LL, "DXCCNr", n);
        ++n;
    }
    if (!hat("GRIDSQUARE") && n < 52) {
        LL.DBBlockFeld(n).sets(QStringLiteral("GRIDSQUARE"));
        LayoutNummern::set(LL, "LocatorNr", n);
    }
}
