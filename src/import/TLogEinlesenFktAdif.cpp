// The ADIF reader: a first pass finds the columns, a second stores each record as one line of
// ";"-separated values.
#include "base/BaseHooks.h"
#include "import/LayoutNummern.h"
#include "import/TAdifLeser.h"
#include "import/TLogEinlesenFkt.h"
#include "import/TLogbuchSchreiber.h"
#include "logbook/TLogbuchQn.h"

#include <QHash>
#include <array>
#include <vector>

namespace {

// Tags that never become a column.
constexpr const char* kIgnorieren = ",AGE,A-INDEX,K-INDEX,ANT_AZ,ANT_EL,DISTANCE,EQSL-STATUS,MY_CITY,MY_CNTY,"
                                    "MY_COUNTRY,MY_CQ_ZONE,MY_ITU_ZONE,MY_LAT,MY_LON,MY_NAME,MY_STREET,NUMMER,PFX,"
                                    "QSL_RCVD_VIA,QSL_SENT_VIA,QSO-COMPLETE,QSO-RANDOM,";

struct TagNummer
{
    const char* tag;
    const char* feldNr;
};

constexpr TagNummer kTagNummern[] = { { "CALL", "RufZNr" }, { "MODE", "ModeNr" }, { "SUBMODE", "SubModeNr" },
    { "FREQ", "FreqNr" }, { "FREQ_TX", "FreqNr" }, { "BAND", "BandNr" }, { "BAND_TX", "BandNr" },
    { "DXCC", "DXCCNr" }, { "DOK", "DOKNr" }, { "DARC_DOK", "DOKNr" }, { "LDK", "LDKNr" }, { "IOTA", "IOTANr" },
    { "GRIDSQUARE", "LocatorNr" }, { "QSL_RCVD", "QSLrNr" }, { "QSL_RDK", "QSLrNr" }, { "QSL_SENT", "QSLsNr" },
    { "QSL_SDK", "QSLsNr" }, { "CQZ", "CQNr" }, { "CONT", "KontinentNr" }, { "STATE", "StateNr" },
    { "CNTY", "CountyNr" }, { "WAE", "WAENr" }, { "ITUZ", "ITUNr" }, { "NAME", "NameNr" }, { "QTH", "QTHNr" },
    { "RST_SENT", "RSTsNr" }, { "RST_RCVD", "RSTrNr" }, { "SAT_NAME", "SATNr" }, { "QSL_VIA", "QSLviaNr" },
    { "TIME_ON", "UTCNr" }, { "AGCW", "AGCWNr" }, { "DIG", "DIGNr" }, { "TIME_OFF", "UTCEndNr" },
    { "CALLCOMMENT", "CallRemNr" }, { "CALLNOTIZ", "CallNotizNr" }, { "LOGNOTIZ", "LogNotizNr" },
    { "NOTES", "LogNotizNr" }, { "QSLMSG", "RemNr" }, { "TX_PWR", "MyPWrNr" }, { "EXCALL", "ExCallNr" },
    { "RSTWKD", "RSTWKDNr" }, { "RST_WKD", "RSTWKDNr" }, { "WKD", "WKDNr" }, { "QSO_WKD", "WKDNr" },
    { "OWN_GRIDSQU", "EigLocNr" }, { "MY_GRIDSQUA", "EigLocNr" }, { "OWN_TRX", "MyTRXNr" }, { "MY_TRX", "MyTRXNr" },
    { "OWN_ANT", "MyAntNr" }, { "MY_ANT", "MyAntNr" }, { "SPECIAL", "SpecialNr" }, { "MF_NO", "MFNr" },
    { "MF", "MFNr" }, { "FREQ_RX", "Freq2Nr" }, { "BAND_RX", "Band2Nr" } };

const char* feldNrVon(const QByteArray& name)
{
    for (const TagNummer& t : kTagNummern)
        if (name == t.tag)
            return t.feldNr;
    return nullptr;
}

bool ignoriert(const QByteArray& ganz)
{
    return QByteArrayView(kIgnorieren).contains(QByteArray(',' + ganz + ','));
}

QString abgeschnitten(int zeile)
{
    return QStringLiteral("Zeile %1: Satz am Dateiende abgeschnitten (ohne <EOR>)").arg(zeile);
}

char zeitArt(const QByteArray& tagText)
{
    if (!tagText.toUpper().contains("TIME"))
        return 0;
    if (tagText.contains('4'))
        return 't';
    if (tagText.contains('6'))
        return 'T';
    return 0;
}

} // namespace

bool TLogEinlesenFkt::Einlesen_Logbuch_ADIF()
{
    TLLogbuch LL = layout;
    LL.setZahl(TLLogbuch::F("LBIndexe"), 0);
    std::array<int, 53> breite {};
    // The tag name that found each slot in the first pass: later renames by the automatic
    // mapping must not lose the values in the second.
    QHash<QByteArray, int> slotVon;
    for (int k = 1; k <= 52; ++k)
        if (const QString s = LL.DBBlockFeld(k).s(); !s.isEmpty())
            slotVon.insert(s.toLatin1(), k);

    fortschrittStart(1000, QStringLiteral("Öffne ADIF-Datei ..."));
    TAdifLeser leser(daten);
    TAdifSatz satz;
    int saetze = 0;
    int mitEnde = 0; // records with tags closed by "<EOR>": what makes the file an ADIF logbook
    while (leser.naechster(satz)) {
        ++saetze;
        if (!satz.ohneEnde && !satz.tags.empty())
            ++mitEnde;
        int gelesen = 0;
        for (const TAdifTag& t : satz.tags) {
            if (gelesen >= 52)
                break;
            if (ignoriert(t.nameGanz) || t.name == "CHECK"
                || (t.name == "DXCC_PREF" && LayoutNummern::get(LL, "DXCCNr") > 0))
                continue;
            ++gelesen;
            if (slotVon.contains(t.name))
                continue;
            int k = 1;
            while (k <= 52 && !LL.DBBlockFeld(k).s().isEmpty())
                ++k;
            if (k > 52)
                continue;
            DBFeld& d = LL.DBBlockFeld(k);
            const char art = zeitArt(t.tagText);
            d.setZeichen(DBFeld::F("typ"), QChar(art));
            if (t.name == "QSO_DATE" || t.name == "DATE") {
                d.setZeichen(DBFeld::F("typ"), u'D');
                d.setText(DBFeld::F("Format"), QStringLiteral("yyyymmdd"));
                LayoutNummern::set(LL, "DatumNr", k);
            }
            const QString fmt = art == 't' ? QStringLiteral("hhmm") : QStringLiteral("hhmmss");
            if (art && LayoutNummern::get(LL, "UTCNr") == 0 && t.name.contains("TIME_ON")) {
                d.setText(DBFeld::F("Format"), fmt);
                LayoutNummern::set(LL, "UTCNr", k);
            }
            if (art && LayoutNummern::get(LL, "UTCEndNr") == 0 && t.name.contains("TIME_OFF")) {
                d.setText(DBFeld::F("Format"), fmt);
                LayoutNummern::set(LL, "UTCEndNr", k);
            }
            if (const char* nr = feldNrVon(t.name))
                LayoutNummern::set(LL, nr, k);
            d.sets(QString::fromLatin1(t.name));
            breite[size_t(k)] = std::min<int>(int(t.name.size()), 30);
            slotVon.insert(t.name, k);
        }
        if (saetze % 100 == 0)
            fortschritt(saetze % 1000);
    }
    // Random bytes or another kind of file under an ADIF name: nothing is replaced.
    if (mitEnde == 0) {
        fortschrittEnde();
        meldeKeinLogbuch(QStringLiteral("ADIF-Satz"));
        return false;
    }
    fortschrittStart(saetze, QStringLiteral("Einlesen Logbuch ..."));
    LL.roh()[TLLogbuch::F("Trennz").offset] = ';';
    AutoFeldzuordnung(LL, false);
    // The mapping may add DXCC and GRIDSQUARE; their names find them too.
    int letzter = 0;
    for (int k = 1; k <= 52; ++k)
        if (const QString s = LL.DBBlockFeld(k).s(); !s.isEmpty()) {
            letzter = k;
            slotVon.insert(s.toLatin1(), k);
        }

    std::unique_ptr<TLogbuchSchreiber> schreiber = neuerSchreiber();
    if (!schreiber->beginne(LL)) {
        fortschrittEnde();
        return false;
    }
    leser.zurueck();
    // The named columns in order: the field block of every record lists their values.
    std::vector<int> benannt;
    for (int k = 1; k <= letzter; ++k)
        if (!LL.DBBlockFeld(k).s().isEmpty())
            benannt.push_back(k);
    std::array<QByteArray, 53> werte;
    QByteArray zeile;
    int lauf = 1;
    while (leser.naechster(satz)) {
        for (QByteArray& w : werte)
            w.clear();
        bool wert = false;
        bool zuLang = false;
        for (const TAdifTag& t : satz.tags) {
            const int k = slotVon.value(t.name, 0);
            if (k < 1 || k > 52)
                continue;
            werte[size_t(k)] = t.wert.left(255);
            zuLang = zuLang || t.wert.size() > 255;
            wert = wert || !t.wert.isEmpty();
        }
        if (!wert) {
            // A record of nothing but whitespace is no record; one whose tags all fell away is.
            if (!satz.beschaedigt.isEmpty())
                schreiber->melde(
                    satz.nr, QStringLiteral("Zeile %1: %2").arg(satz.zeile).arg(satz.beschaedigt), true);
            else if (!satz.tags.empty())
                schreiber->melde(satz.nr,
                    satz.ohneEnde ? abgeschnitten(satz.zeile)
                                  : QStringLiteral("Satz ab Zeile %1 ohne bekannte Felder").arg(satz.zeile),
                    true);
        } else {
            zeile.clear();
            bool erstes = true;
            for (const int k : benannt) {
                if (!erstes)
                    zeile += ';';
                erstes = false;
                zeile += werte[size_t(k)];
                if (!updateDatei)
                    breite[size_t(k)] = std::max(breite[size_t(k)], std::min<int>(int(werte[size_t(k)].size()), 30));
            }
            if (zeile.size() > TLogbuchQn::MaxLB) {
                zeile.truncate(TLogbuchQn::MaxLB);
                zuLang = true;
            }
            // A record cut at a bound names that first: it says why the rest is missing.
            if (!satz.beschaedigt.isEmpty())
                schreiber->melde(
                    satz.nr, QStringLiteral("Zeile %1: %2").arg(satz.zeile).arg(satz.beschaedigt), false);
            else if (satz.ohneEnde)
                schreiber->melde(satz.nr, abgeschnitten(satz.zeile), false);
            else if (!satz.gekuerzt.isEmpty())
                schreiber->melde(satz.nr, QStringLiteral("Zeile %1: %2").arg(satz.zeile).arg(satz.gekuerzt), false);
            else if (zuLang)
                schreiber->melde(satz.nr, QStringLiteral("Zeile %1: Wert zu lang").arg(satz.zeile), false);
            if (!schreiber->schreibe(zeile)) {
                fortschrittEnde();
                return false;
            }
        }
        ++lauf;
        if (lauf % 100 < 10)
            fortschritt(lauf);
    }
    bool alleNull = true;
    for (int k = 1; k <= 52; ++k)
        alleNull = alleNull && LL.DBBlockFeld(k).zahl(DBFeld::F("anz")) == 0;
    for (int k = 1; k <= 52; ++k) {
        DBFeld& d = LL.DBBlockFeld(k);
        const int anz = d.zahl(DBFeld::F("anz"));
        if (alleNull || !updateDatei)
            d.setZahl(DBFeld::F("anz"), std::max(anz, breite[size_t(k)]));
    }
    if (!updateDatei)
        AutoFeldzuordnung(LL, false);
    const bool ok = speichere(*schreiber, LL, QStringLiteral("Einlesen_Logbuch_ADIF"));
    fortschrittEnde();
    if (ok)
        beendeMitBericht(*schreiber);
    return ok;
}
