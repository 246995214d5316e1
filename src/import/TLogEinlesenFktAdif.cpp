// The ADIF reader: a first pass finds the columns, a second stores each record as one line of
// ";"-separated values.
#include "import/LayoutNummern.h"
#include "import/TAdifLeser.h"
#include "import/TLogEinlesenFkt.h"
#include "import/TLogbuchSchreiber.h"
#include "logbook/TLogbuchQn.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <array>
#include <vector>

namespace {

// Tags that never become a column.
constexpr const char* kIgnorieren
    = ",AGE,A-INDEX,K-INDEX,ANT_AZ,ANT_EL,DISTANCE,EQSL-STATUS,MY_CITY,MY_CNTY,"
      "MY_COUNTRY,MY_CQ_ZONE,MY_ITU_ZONE,MY_LAT,MY_LON,MY_NAME,MY_STREET,NUMMER,PFX,"
      "QSL_RCVD_VIA,QSL_SENT_VIA,QSO-COMPLETE,QSO-RANDOM,";

struct TagNummer
{
    const char* tag;
    const char* feldNr;
};

constexpr TagNummer kTagNummern[] = { { "CALL", "RufZNr" }, { "MODE", "ModeNr" }, { "SUBMODE", "SubModeNr" },
    { "FREQ", "FreqNr" }, { "FREQ_TX", "FreqNr" }, { "BAND", "BandNr" }, { "BAND_TX", "BandNr" },
    { "DXCC", "DXCCNr" }, { "DOK", "DOKNr" }, { "DARC_DOK", "DOKNr" }, { "LDK", "LDKNr" },
    { "IOTA", "IOTANr" }, { "GRIDSQUARE", "LocatorNr" }, { "QSL_RCVD", "QSLrNr" }, { "QSL_RDK", "QSLrNr" },
    { "QSL_SENT", "QSLsNr" }, { "QSL_SDK", "QSLsNr" }, { "CQZ", "CQNr" }, { "CONT", "KontinentNr" },
    { "STATE", "StateNr" }, { "CNTY", "CountyNr" }, { "WAE", "WAENr" }, { "ITUZ", "ITUNr" },
    { "NAME", "NameNr" }, { "QTH", "QTHNr" }, { "RST_SENT", "RSTsNr" }, { "RST_RCVD", "RSTrNr" },
    { "SAT_NAME", "SATNr" }, { "QSL_VIA", "QSLviaNr" }, { "TIME_ON", "UTCNr" }, { "AGCW", "AGCWNr" },
    { "DIG", "DIGNr" }, { "TIME_OFF", "UTCEndNr" }, { "CALLCOMMENT", "CallRemNr" },
    { "CALLNOTIZ", "CallNotizNr" }, { "LOGNOTIZ", "LogNotizNr" }, { "NOTES", "LogNotizNr" },
    { "QSLMSG", "RemNr" }, { "TX_PWR", "MyPWrNr" }, { "EXCALL", "ExCallNr" }, { "RSTWKD", "RSTWKDNr" },
    { "RST_WKD", "RSTWKDNr" }, { "WKD", "WKDNr" }, { "QSO_WKD", "WKDNr" }, { "OWN_GRIDSQU", "EigLocNr" },
    { "MY_GRIDSQUA", "EigLocNr" }, { "OWN_TRX", "MyTRXNr" }, { "MY_TRX", "MyTRXNr" },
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

// The whole ADIF name a known column name of 11 characters stands for; empty for a name the
// program does not know. A longer name that agrees with it in 11 characters never takes it.
QByteArray bekannterName(const QByteArray& name)
{
    if (name == "MY_GRIDSQUA")
        return "MY_GRIDSQUARE";
    if (name == "OWN_GRIDSQU")
        return "OWN_GRIDSQUARE";
    return feldNrVon(name) ? name : QByteArray();
}

// A column name of at most 11 characters for a long name whose first 11 another field holds:
// its start and its last part ("MY_GRIDSQUARE_EXT" gives "MY_GRID_EXT").
QByteArray kurzName(const QByteArray& voll)
{
    const qsizetype strich = voll.lastIndexOf('_');
    QByteArray ende = strich > 0 && strich + 1 < voll.size() ? voll.mid(strich + 1) : voll.right(5);
    ende = ende.left(6);
    QByteArray anfang = voll.left(10 - ende.size());
    while (anfang.endsWith('_') || anfang.endsWith(' '))
        anfang.chop(1);
    return anfang + '_' + ende;
}

// The columns of the fields of a file: names that agree in their first 11 characters share no
// column. The first field with a name takes the name; a later one gets a name of its own, told
// apart in the layout, and the report says which stands for which. A field the program knows
// keeps its known name whatever comes first. The choice depends only on the file, so reading
// the same file again gives the same names.
class SpaltenNamen
{
public:
    // The column name for the field voll (normalised, not cut) whose cut name is name.
    QByteArray fuer(const QByteArray& voll, const QByteArray& name)
    {
        const QByteArray bekannt = bekannterName(name);
        const bool gesperrt = voll != name && !bekannt.isEmpty() && voll != bekannt;
        if (!gesperrt && frei(name, voll)) {
            vergeben.insert(name, voll);
            return name;
        }
        QByteArray neu = kurzName(voll);
        for (int n = 2; !frei(neu, voll) && n < 100; ++n)
            neu = name.left(n < 10 ? 9 : 8) + '_' + QByteArray::number(n);
        vergeben.insert(neu, voll);
        if (!gemeldet.contains(neu)) {
            gemeldet.insert(neu);
            const QByteArray anderer = vergeben.value(name, bekannt);
            hinweise << QStringLiteral(
                "Spalte \"%1\" steht für das Feld %2, \"%3\" für %4 (gleiche erste 11 Zeichen).")
                            .arg(QString::fromLatin1(neu), QString::fromLatin1(voll),
                                QString::fromLatin1(name), QString::fromLatin1(anderer));
        }
        return neu;
    }
    // True when the column name belongs to no other field of the file.
    bool frei(const QByteArray& spalte, const QByteArray& voll) const
    {
        const auto it = vergeben.constFind(spalte);
        return it == vergeben.constEnd() || *it == voll;
    }
    QStringList hinweise;

private:
    QHash<QByteArray, QByteArray> vergeben; // column name -> the field that holds it
    QSet<QByteArray> gemeldet;
};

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
    // The slot of each field of the file by its whole name: two fields that agree in their
    // first 11 characters keep apart.
    QHash<QByteArray, int> feldSlot;
    SpaltenNamen spaltenNamen;
    std::array<bool, 53> mitWert {}; // slots that some record gives a value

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
            if (const int k = feldSlot.value(t.nameVoll, 0); k > 0) {
                mitWert[size_t(k)] = mitWert[size_t(k)] || !t.wert.isEmpty();
                continue;
            }
            const QByteArray name = spaltenNamen.fuer(t.nameVoll, t.name);
            if (const int k = slotVon.value(name, 0); k > 0) {
                feldSlot.insert(t.nameVoll, k);
                mitWert[size_t(k)] = mitWert[size_t(k)] || !t.wert.isEmpty();
                continue;
            }
            int k = 1;
            while (k <= 52 && !LL.DBBlockFeld(k).s().isEmpty())
                ++k;
            if (k > 52)
                continue;
            DBFeld& d = LL.DBBlockFeld(k);
            const char art = zeitArt(t.tagText);
            d.setZeichen(DBFeld::F("typ"), QChar(art));
            if (name == "QSO_DATE" || name == "DATE") {
                d.setZeichen(DBFeld::F("typ"), u'D');
                d.setText(DBFeld::F("Format"), QStringLiteral("yyyymmdd"));
                LayoutNummern::set(LL, "DatumNr", k);
            }
            const QString fmt = art == 't' ? QStringLiteral("hhmm") : QStringLiteral("hhmmss");
            if (art && LayoutNummern::get(LL, "UTCNr") == 0 && name.contains("TIME_ON")) {
                d.setText(DBFeld::F("Format"), fmt);
                LayoutNummern::set(LL, "UTCNr", k);
            }
            if (art && LayoutNummern::get(LL, "UTCEndNr") == 0 && name.contains("TIME_OFF")) {
                d.setText(DBFeld::F("Format"), fmt);
                LayoutNummern::set(LL, "UTCEndNr", k);
            }
            if (const char* nr = feldNrVon(name))
                LayoutNummern::set(LL, nr, k);
            d.sets(QString::fromLatin1(name));
            breite[size_t(k)] = std::min<int>(int(name.size()), 30);
            slotVon.insert(name, k);
            feldSlot.insert(t.nameVoll, k);
            mitWert[size_t(k)] = !t.wert.isEmpty();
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
    LL.roh()[TLLogbuch::F("Trennz").offset] = ';';
    AutoFeldzuordnung(LL, false);
    // Records of nothing but fields the program does not know are no logbook: without a single
    // call the old logbook stays, as for a file of bare "<EOR>".
    const int callSlot = LayoutNummern::get(LL, "RufZNr");
    if (callSlot < 1 || callSlot > 52 || !mitWert[size_t(callSlot)]) {
        const int datumSlot = LayoutNummern::get(LL, "DatumNr");
        const bool mitDatum = datumSlot >= 1 && datumSlot <= 52 && mitWert[size_t(datumSlot)];
        fortschrittEnde();
        meldeOhneRufzeichen(mitDatum);
        return false;
    }
    fortschrittStart(saetze, QStringLiteral("Einlesen Logbuch ..."));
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
    for (const QString& h : spaltenNamen.hinweise)
        schreiber->meldeHinweis(h);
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
            int k = feldSlot.value(t.nameVoll, 0);
            // A field the first pass gave no slot finds a column the automatic mapping added by
            // its name, unless that name is another field's.
            if (k == 0 && spaltenNamen.frei(t.name, t.nameVoll))
                k = slotVon.value(t.name, 0);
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
                    breite[size_t(k)]
                        = std::max(breite[size_t(k)], std::min<int>(int(werte[size_t(k)].size()), 30));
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
                schreiber->melde(
                    satz.nr, QStringLiteral("Zeile %1: %2").arg(satz.zeile).arg(satz.gekuerzt), false);
            else if (zuLang)
                schreiber->melde(satz.nr, QStringLiteral("Zeile %1: Wert zu lang").arg(satz.zeile), false);
            if (!satz.ersetzt.isEmpty())
                schreiber->meldeErsetzt(satz.nr, satz.ersetzt);
            if (!schreiber->schreibe(zeile)) {
                fortschrittEnde();
                return false;
            }
        }
        ++lauf;
        // A stop rolls the whole import back: the old logbook stays.
        if (lauf % 100 < 10 && !fortschritt(lauf)) {
            schreiber->verwerfe();
            fortschrittEnde();
            return false;
        }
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
