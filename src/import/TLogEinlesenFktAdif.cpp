// The ADIF reader: a first pass finds the fields of the file and gives them columns, a second
// stores each record as one line of ";"-separated values. One run goes through its phases in
// AdifLauf; the columns are placed and the lines joined by ImportSpalten.
#include "import/DatumsSpalten.h"
#include "import/ImportFelder.h"
#include "import/ImportSpalten.h"
#include "import/LayoutNummern.h"
#include "import/SpaltenNamen.h"
#include "import/TAdifLeser.h"
#include "import/TLogEinlesenFkt.h"
#include "import/TLogbuchSchreiber.h"
#include "logbook/TLogbuchQn.h"
#include "platform/Cp1252.h"

#include <QHash>
#include <QList>
#include <QLocale>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Tags that never become a column.
constexpr QByteArrayView kIgnorieren
    = ",AGE,A-INDEX,K-INDEX,ANT_AZ,ANT_EL,DISTANCE,EQSL-STATUS,MY_CITY,MY_CNTY,"
      "MY_COUNTRY,MY_CQ_ZONE,MY_ITU_ZONE,MY_LAT,MY_LON,MY_NAME,MY_STREET,NUMMER,PFX,"
      "QSL_RCVD_VIA,QSL_SENT_VIA,QSO-COMPLETE,QSO-RANDOM,";

bool ignoriert(QByteArrayView ganz)
{
    if (ganz.isEmpty())
        return false;
    for (qsizetype i = kIgnorieren.indexOf(ganz); i > 0; i = kIgnorieren.indexOf(ganz, i + 1))
        if (kIgnorieren[i - 1] == ',' && i + ganz.size() < kIgnorieren.size()
            && kIgnorieren[i + ganz.size()] == ',')
            return true;
    return false;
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

// A trailing fragment after the last "<EOR>" that holds no value (an end mark some writers put
// there) is no record; one with text between its tags is, so that text is named.
bool leeresEnde(const TAdifSatz& satz)
{
    if (!satz.ohneEnde || !satz.beschaedigt.isEmpty() || satz.ohneName > 0 || satz.zwischentext > 0)
        return false;
    return std::all_of(
        satz.tags.begin(), satz.tags.end(), [](const TAdifTag& t) { return t.wert.isEmpty(); });
}

// One field of the file, by its whole name as written (upper-cased): names that the normalising
// makes one ("APP-X", "APP.X", "APP_X") stay fields of their own. Its column and its counts are
// kept in the import's ImportFelder under the same number.
struct Feld
{
    QByteArray ganz;
    QByteArray voll; // normalised
    QByteArray name; // normalised, cut to 11
    QByteArray tagText; // of its first tag: the time kind
    int rang = 2; // 0 call, date and locator, 1 another field the program uses, 2 the rest
    QByteArray spalte; // the column name it has or would have
    int satz = 0; // the record it was last seen in (the count of the first pass)
    QByteArray probe; // its first value: the form of a date
    int laengste = 0; // its longest value
    bool einheitlich = true; // all its values as long as the first
};

// The fields that stood more than once in one record: each gets the values that a later tag of
// the same record replaced (not empty, not the value kept, each once). mehrfach lists (field,
// tag) for every tag of those fields, in the order of the record.
void zaehleDoppelte(std::vector<std::pair<int, size_t>>& mehrfach, const TAdifSatz& satz, ImportFelder& buch)
{
    std::stable_sort(
        mehrfach.begin(), mehrfach.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t von = 0; von < mehrfach.size();) {
        size_t bis = von;
        while (bis < mehrfach.size() && mehrfach[bis].first == mehrfach[von].first)
            ++bis;
        const QByteArray& behalten = satz.tags[mehrfach[bis - 1].second].wert;
        QList<QByteArray> verloren;
        for (size_t i = von; i + 1 < bis; ++i) {
            const QByteArray& w = satz.tags[mehrfach[i].second].wert;
            if (!w.isEmpty() && w != behalten && !verloren.contains(w))
                verloren << w;
        }
        buch.zaehleErsetzte(mehrfach[von].first, int(verloren.size()), satz.nr);
        von = bis;
    }
    mehrfach.clear();
}

// Fields the program uses get their columns first; the call, the date and the locators above all.
int rangVon(const QByteArray& name)
{
    const QString n = QString::fromLatin1(name);
    const char* nr = SpaltenNamen::feldNummer(n);
    if (!nr)
        nr = TLogEinlesenFkt::ZuordnungsNummer(n);
    if (name == "QSO_DATE" || name == "DATE" || name == "TIME_ON")
        return 0;
    if (!nr)
        return name.contains("TIME_ON") || name.contains("TIME_OFF") ? 1 : 2;
    const QByteArrayView v(nr);
    return v == "RufZNr" || v == "LocatorNr" || v == "EigLocNr" || v == "DatumNr" ? 0 : 1;
}

// Whether the file wrote the field's name as a column name: the normalising changed nothing
// ("-" and "." are "_" only after it) and the mapping would change nothing either.
bool spaltenFormGeschrieben(const Feld& f)
{
    const QString name = QString::fromLatin1(f.name);
    return f.ganz == f.voll && SpaltenNamen::spaltenForm(name) == name;
}

// The date fields by their values: a field the mapping takes for a date whose values are dates of
// one form of 8 or 10 characters ("20240131", "2024-01-31", "31.01.2024"), whatever the length of
// its name; QSO_DATE and DATE, the file kind's own names, whatever their values.
std::vector<std::optional<DatumsSpalten::Art>> datumsArten(const std::vector<Feld>& felder)
{
    std::vector<std::optional<DatumsSpalten::Art>> r(felder.size());
    for (size_t i = 0; i < felder.size(); ++i) {
        const Feld& f = felder[i];
        if (!DatumsSpalten::datumsName(QString::fromLatin1(f.name)))
            continue;
        if (f.einheitlich && (f.laengste == 8 || f.laengste == 10))
            r[i] = DatumsSpalten::artVon(f.probe);
        if (!r[i] && (f.name == "QSO_DATE" || f.name == "DATE"))
            r[i] = DatumsSpalten::Art { u'D', QStringLiteral("yyyymmdd") };
    }
    return r;
}

// The field that is the QSO's date: one the file wrote "QSO_DATE", else the first date field
// that is no QSL date (a card's date is the QSO's only where the file has no other), as the text
// and dBASE readers choose; felder.size() for none. Its column is named "QSO_DATE", the name the
// date search looks for.
size_t qsoDatum(const std::vector<Feld>& felder, const std::vector<std::optional<DatumsSpalten::Art>>& art)
{
    size_t erstes = felder.size(), ersteQsl = felder.size();
    for (size_t i = 0; i < felder.size(); ++i) {
        if (!art[i])
            continue;
        if (felder[i].ganz == "QSO_DATE")
            return i;
        if (DatumsSpalten::vorrang(QString::fromLatin1(felder[i].ganz)) < 2)
            erstes = std::min(erstes, i);
        else
            ersteQsl = std::min(ersteQsl, i);
    }
    return erstes < felder.size() ? erstes : ersteQsl;
}

// A field's name as the file wrote it (upper-cased).
QString anzeigeName(const Feld& f, bool utf8)
{
    return utf8 ? QString::fromUtf8(f.ganz) : Cp1252::toUnicode(f.ganz);
}

// The note of a column that got a name of its own. Names that only the normalising made one are
// both named as the file wrote them: the normalised name tells them not apart.
QString hinweisText(const SpaltenNamen::Hinweis& h, const std::vector<Feld>& felder, bool utf8)
{
    const Feld* eigenes = nullptr;
    const Feld* anderes = nullptr;
    for (const Feld& f : felder) {
        const QString spalte = SpaltenNamen::gefaltet(QString::fromLatin1(f.spalte));
        if (spalte == SpaltenNamen::gefaltet(h.spalte))
            eigenes = &f;
        else if (!h.anderesFeld.isEmpty() && spalte == SpaltenNamen::gefaltet(h.andereSpalte))
            anderes = &f;
    }
    if (!eigenes || !anderes || eigenes->voll != anderes->voll || eigenes->ganz == anderes->ganz)
        return h.text();
    return QStringLiteral("Spalte \"%1\" steht für das Feld %2, \"%3\" für %4 (gleicher Name, sobald "
                          "Sonderzeichen zu \"_\" werden).")
        .arg(h.spalte, anzeigeName(*eigenes, utf8), h.andereSpalte, anzeigeName(*anderes, utf8));
}

// The mapping once more, now that the widths are known. The table is made by then, with the
// names it has now (the date columns have theirs by their values): the mapping may give
// field numbers, types and formats, but a name it changed ("DATE" to "QSO_DATE") would name a
// column the table lacks, and the next open would move the whole table aside and show an empty
// logbook.
void letzteZuordnung(TLLogbuch& LL)
{
    std::array<QString, 53> namen;
    for (int k = 1; k <= 52; ++k)
        namen[size_t(k)] = LL.DBBlockFeld(k).s();
    TLogEinlesenFkt::AutoFeldzuordnung(LL, false);
    for (int k = 1; k <= 52; ++k) {
        if (LL.DBBlockFeld(k).s() == namen[size_t(k)])
            continue;
        LL.DBBlockFeld(k).sets(namen[size_t(k)]);
        // A column the mapping added has no place in the table: nothing may point to it.
        if (namen[size_t(k)].isEmpty())
            for (std::string_view n : LayoutNummern::alle)
                if (LayoutNummern::get(LL, n) == k)
                    LayoutNummern::set(LL, n, 0);
    }
}

// Why a record's stored line was cut at its bound: its size and the fields whose values lie wholly
// or partly beyond it.
QString zuGross(const TLLogbuch& LL, const std::vector<int>& benannt, const std::array<QByteArray, 53>& werte,
    qsizetype groesse)
{
    QStringList verloren;
    qsizetype pos = 0;
    for (const int k : benannt) {
        const qsizetype n = werte[size_t(k)].size();
        if (n > 0 && pos + n > TLogbuchQn::MaxLB)
            verloren << LL.DBBlockFeld(k).s();
        pos += n + 1;
    }
    static const QLocale deutsch(QLocale::German, QLocale::Germany);
    return QStringLiteral("Satz zu groß (%1 Bytes, ein Satz fasst höchstens %2), nicht oder nur gekürzt "
                          "gespeichert: %3")
        .arg(deutsch.toString(groesse), deutsch.toString(TLogbuchQn::MaxLB),
            verloren.join(QStringLiteral(", ")));
}

// The first stored value of the record with replaced characters, with what the record holds
// instead: "?" for what Windows-1252 lacks, "," for a ";". A value that was not stored (a field
// left out or without a column, one a later tag of its field replaced) is not named: the record
// lost nothing of it.
void meldeErsetzt(TLogbuchSchreiber& schreiber, const TAdifSatz& satz, const std::array<int, 53>& tagVon)
{
    const QString* text = nullptr;
    for (size_t i = 0; i < satz.tags.size() && !text; ++i)
        if (!satz.tags[i].ersetzt.isEmpty()
            && std::find(tagVon.begin(), tagVon.end(), int(i)) != tagVon.end())
            text = &satz.tags[i].ersetzt;
    if (!text)
        return;
    QString gespeichert = Cp1252::toUnicode(Cp1252::fromUnicode(text->left(80)));
    QStringList wie;
    if (!Cp1252::representable(*text))
        wie << QStringLiteral("als \"?\"");
    if (text->contains(u';')) {
        wie << QStringLiteral("\";\" als \",\"");
        gespeichert.replace(u';', u',');
    }
    schreiber.meldeErsetzt(satz.nr, *text, gespeichert, wie);
}

// One run of the ADIF reader: the fields the survey of the file found, and the phases that give
// them columns of the layout and write the records. weiter reports the progress and answers false
// for a stop.
class AdifLauf
{
public:
    AdifLauf(QByteArrayView daten, TLLogbuch& layout)
        : LL(layout)
        , spalten(layout, 30)
        , leser(daten)
        , dxccDa(LayoutNummern::get(layout, "DXCCNr") > 0)
    { }

    // Every field of the file and the number of its values; false when no record is closed by
    // "<EOR>", so the file is no ADIF logbook, or when the import was stopped (gestoppt()).
    bool umschau(const std::function<bool(int)>& weiter);
    bool gestoppt() const { return angehalten; }
    // The column names, and the columns a re-read finds under them.
    void benenne();
    // The free columns, with the date and time formats of their fields.
    void belegeFreie();
    // After the automatic mapping: the columns it added that a field without a column may take.
    void nimmZugefuegte();
    // Whether a field with the call's column (the date's) gave a value.
    bool mitRufzeichen() const { return mitWert("RufZNr"); }
    bool mitDatum() const { return mitWert("DatumNr"); }
    int saetze() const { return anzahl; }
    // Hands the report the notes on column names and what the fields did not store.
    void berichte(TLogbuchSchreiber& s);
    // Stores every record as one line; messen: the columns grow to their values. False for a
    // failed write or a stop, which rolled the import back.
    bool schreibe(TLogbuchSchreiber& s, bool messen, const std::function<bool(int)>& weiter);
    // The widths of the columns; a re-read keeps those the layout has, unless it has none.
    void setzeBreiten(bool updateDatei);

private:
    // The field of the tag's whole name, made at its first tag: >= 0 the field, < 0 an entry of
    // the fields left out.
    int eintrag(const TAdifTag& t);
    bool mitWert(std::string_view feldNr) const;
    // The values of the record by column: the last tag of a field wins, cut at 255 bytes.
    struct Verteilung
    {
        bool mitWert = false; // a column got a value
        bool geleert = false; // a value that a later empty tag of its field took back
        bool zuLang = false; // a value was cut
    };
    Verteilung verteileWerte();
    // The record's line of values, with what it lost; false for a failed write.
    // Names the values of date columns that the logbook would not read as a date, in a record
    // not named as cut.
    void meldeKeinDatum(TLogbuchSchreiber& s) const;
    bool schreibeZeile(TLogbuchSchreiber& s, bool messen, bool zuLang);

    TLLogbuch& LL;
    ImportSpalten spalten;
    TAdifLeser leser;
    TAdifSatz satz;
    bool dxccDa;
    int anzahl = 0; // the records of the file
    bool angehalten = false; // the survey was stopped by a cancel or an end from outside
    std::vector<Feld> felder;
    ImportFelder buch; // the columns and counts of felder, and the fields left out
    QHash<QByteArray, int> eintragVon; // nameGanz -> field or -(left-out entry + 1)
    QHash<QByteArray, int> ausgelassenVon; // nameGanz -> left-out entry
    SpaltenNamen spaltenNamen;
    std::vector<std::optional<DatumsSpalten::Art>> datumsArt;
    size_t datumsFeld = 0; // the QSO date's field, felder.size() for none
    // The record being written.
    std::array<QByteArray, 53> werte;
    std::array<int, 53> tagVon {}; // the tag whose value the column holds, -1 none
};

int AdifLauf::eintrag(const TAdifTag& t)
{
    if (const auto it = eintragVon.constFind(t.nameGanz); it != eintragVon.constEnd())
        return *it;
    int e;
    if (ignoriert(t.nameGanz) || t.name == "CHECK" || (t.name == "DXCC_PREF" && dxccDa)) {
        e = int(ausgelassenVon.value(t.nameGanz, -1));
        if (e < 0) {
            e = buch.neuesAusgelassenes(QString::fromLatin1(t.nameGanz));
            ausgelassenVon.insert(t.nameGanz, e);
        }
        e = -(e + 1);
    } else {
        Feld f;
        f.ganz = t.nameGanz;
        f.voll = t.nameVoll;
        f.name = t.name;
        f.tagText = t.tagText;
        f.rang = rangVon(t.name);
        e = buch.neuesFeld(anzeigeName(f, leser.utf8()));
        felder.push_back(f);
        dxccDa = dxccDa || t.name == "DXCC";
    }
    eintragVon.insert(t.nameGanz, e);
    return e;
}

bool AdifLauf::umschau(const std::function<bool(int)>& weiter)
{
    std::vector<std::pair<int, size_t>> mehrfach; // (field, tag) of fields twice in the record
    int mitEnde = 0; // records with tags closed by "<EOR>": what makes the file an ADIF logbook
    while (leser.naechster(satz)) {
        ++anzahl;
        if (!satz.ohneEnde && !satz.tags.empty())
            ++mitEnde;
        if (leeresEnde(satz))
            continue;
        bool doppelt = false;
        for (const TAdifTag& t : satz.tags) {
            const int e = eintrag(t);
            if (e >= 0) {
                Feld& f = felder[size_t(e)];
                doppelt = doppelt || f.satz == anzahl;
                f.satz = anzahl;
            }
            if (t.wert.isEmpty())
                continue;
            if (e >= 0) {
                buch.zaehleWert(e);
                Feld& f = felder[size_t(e)];
                if (f.probe.isEmpty())
                    f.probe = t.wert;
                f.einheitlich = f.einheitlich && t.wert.size() == f.probe.size();
                f.laengste = std::max(f.laengste, int(t.wert.size()));
            } else {
                buch.zaehleAusgelassenenWert(-e - 1);
            }
        }
        // A field twice in a record: its column keeps the last value, the others are counted.
        if (doppelt) {
            for (size_t i = 0; i < satz.tags.size(); ++i)
                if (const int e = eintragVon.value(satz.tags[i].nameGanz, -1); e >= 0)
                    mehrfach.emplace_back(e, i);
            zaehleDoppelte(mehrfach, satz, buch);
        }
        // A cancel or an end from outside holds here too, not only once records are written:
        // a large file would otherwise be read to its end first.
        if (anzahl % 100 == 0 && !weiter(anzahl % 1000)) {
            angehalten = true;
            return false;
        }
    }
    return mitEnde > 0;
}

// The column names, in the order of the file: fields whose names agree in 11 characters, or that
// the normalising or the mapping would make one, keep apart. A name the file wrote as a column
// name goes first: "MY_FIELD" keeps its name, and "MY FIELD", "MY-FIELD" or "MY.FIELD" gets one
// of its own.
void AdifLauf::benenne()
{
    const QString qsoDate = QStringLiteral("QSO_DATE");
    datumsArt = datumsArten(felder);
    datumsFeld = qsoDatum(felder, datumsArt);
    // A logbook read before under the field's own name keeps that column when it is read again.
    if (datumsFeld < felder.size() && spalten.bisherige(qsoDate) == 0
        && spalten.bisherige(QString::fromLatin1(felder[datumsFeld].name)) > 0)
        datumsFeld = felder.size();
    if (datumsFeld < felder.size()) {
        Feld& f = felder[datumsFeld];
        f.spalte
            = spaltenNamen.fuer(QString::fromLatin1(f.voll), qsoDate, QString::fromLatin1(f.ganz)).toLatin1();
        buch.setzeSpalte(int(datumsFeld), spalten.bisherige(qsoDate));
    }
    for (const bool inForm : { true, false })
        for (size_t i = 0; i < felder.size(); ++i) {
            Feld& f = felder[i];
            const QString name = QString::fromLatin1(f.name);
            if (i == datumsFeld || spaltenFormGeschrieben(f) != inForm)
                continue;
            f.spalte = spaltenNamen.fuer(QString::fromLatin1(f.voll), name, QString::fromLatin1(f.ganz))
                           .toLatin1();
            buch.setzeSpalte(int(i), spalten.bisherige(QString::fromLatin1(f.spalte)));
        }
}

// The free columns go to the fields the program uses first, then to the others in the order of
// the file; the chosen ones take them in the order of the file.
void AdifLauf::belegeFreie()
{
    std::vector<int> rang(felder.size(), -1);
    for (size_t i = 0; i < felder.size(); ++i)
        if (buch.spalte(int(i)) == 0)
            rang[i] = felder[i].rang;
    const std::vector<bool> gewaehlt = spalten.waehleFreie(rang);
    for (size_t i = 0; i < felder.size(); ++i) {
        if (!gewaehlt[i])
            continue;
        const int k = spalten.ersteFreie();
        if (k == 0)
            break;
        const Feld& f = felder[i];
        const QByteArray& name = f.spalte;
        const char art = zeitArt(f.tagText);
        QChar typ(art);
        QString format;
        if (const std::optional<DatumsSpalten::Art>& datum = datumsArt[i]) {
            typ = datum->typ;
            format = datum->format;
            if (i == datumsFeld)
                LayoutNummern::set(LL, "DatumNr", k);
        }
        const QString zeitFormat = art == 't' ? QStringLiteral("hhmm") : QStringLiteral("hhmmss");
        if (art && LayoutNummern::get(LL, "UTCNr") == 0 && name.contains("TIME_ON")) {
            format = zeitFormat;
            LayoutNummern::set(LL, "UTCNr", k);
        }
        if (art && LayoutNummern::get(LL, "UTCEndNr") == 0 && name.contains("TIME_OFF")) {
            format = zeitFormat;
            LayoutNummern::set(LL, "UTCEndNr", k);
        }
        if (const char* nr = SpaltenNamen::feldNummer(QString::fromLatin1(name)))
            LayoutNummern::set(LL, nr, k);
        spalten.belege(k, QString::fromLatin1(name), typ, format);
        buch.setzeSpalte(int(i), k);
    }
}

// The mapping may add DXCC and GRIDSQUARE; a field without a column finds one of them by the
// column name it was given.
void AdifLauf::nimmZugefuegte()
{
    spalten.nachZuordnung(buch);
    for (size_t i = 0; i < felder.size(); ++i)
        if (buch.spalte(int(i)) == 0)
            if (const int k = spalten.nimmZugefuegte(QString::fromLatin1(felder[i].spalte)))
                buch.setzeSpalte(int(i), k);
}

bool AdifLauf::mitWert(std::string_view feldNr) const
{
    const int k = LayoutNummern::get(LL, feldNr);
    return k >= 1 && k <= 52 && buch.mitWert(k);
}

void AdifLauf::berichte(TLogbuchSchreiber& s)
{
    QSet<QString> mitSpalte;
    for (size_t i = 0; i < felder.size(); ++i)
        if (buch.spalte(int(i)) > 0)
            mitSpalte.insert(SpaltenNamen::vergleichsForm(QString::fromLatin1(felder[i].spalte)));
    for (const SpaltenNamen::Hinweis& h : spaltenNamen.hinweise())
        if (mitSpalte.contains(SpaltenNamen::vergleichsForm(h.spalte)))
            buch.hinweis(hinweisText(h, felder, leser.utf8()));
    buch.berichte(s);
}

// What the reader noticed in the record as it read it: tags without a name, text between tags,
// lengths it corrected, lengths the file left open, values of another encoding than the file's.
void meldeGelesenes(TLogbuchSchreiber& s, const TAdifSatz& satz)
{
    if (satz.ohneName > 0)
        s.meldeOhneName(satz.nr, satz.zeile, satz.ohneName, QString::fromLatin1(satz.ohneNameTag));
    if (satz.zwischentext > 0)
        s.meldeZwischentext(satz.nr, satz.zeile, satz.zwischentext, satz.zwischentextErster);
    if (satz.wertRest > 0)
        s.meldeWertRest(satz.nr, satz.zeile, satz.wertRest, satz.wertRestWie);
    if (satz.berichtigt > 0)
        s.meldeBerichtigt(satz.nr, satz.zeile, satz.berichtigt, satz.berichtigtWie);
    if (satz.zweideutig > 0)
        s.meldeZweideutig(satz.nr, satz.zeile, satz.zweideutig, satz.zweideutigWie);
    if (satz.alsWindows1252 > 0)
        s.meldeKodierung(satz.nr, satz.zeile, satz.alsWindows1252, satz.alsWindows1252Erster);
}

// A record without a single value to store. One of nothing but whitespace is no record; one whose
// tags all fell away is, and says why.
void meldeOhneWert(TLogbuchSchreiber& s, const TAdifSatz& satz, bool geleert)
{
    if (!satz.beschaedigt.isEmpty())
        s.melde(satz.nr, QStringLiteral("Zeile %1: %2").arg(satz.zeile).arg(satz.beschaedigt), true);
    else if (geleert)
        s.melde(satz.nr,
            QStringLiteral("Satz ab Zeile %1 ohne Werte: jeder Wert durch ein späteres leeres Feld "
                           "desselben Namens gelöscht")
                .arg(satz.zeile),
            true);
    else if (!satz.tags.empty())
        s.melde(satz.nr,
            satz.ohneEnde ? abgeschnitten(satz.zeile)
                          : QStringLiteral("Satz ab Zeile %1 ohne bekannte Felder").arg(satz.zeile),
            true);
}

AdifLauf::Verteilung AdifLauf::verteileWerte()
{
    Verteilung v;
    for (QByteArray& w : werte)
        w.clear();
    tagVon.fill(-1);
    for (size_t i = 0; i < satz.tags.size(); ++i) {
        const TAdifTag& t = satz.tags[i];
        const int e = eintragVon.value(t.nameGanz, -1);
        const int k = e >= 0 ? buch.spalte(e) : 0;
        if (k < 1 || k > 52)
            continue;
        v.geleert = v.geleert || !werte[size_t(k)].isEmpty();
        werte[size_t(k)] = t.wert.left(255);
        tagVon[size_t(k)] = int(i);
        v.zuLang = v.zuLang || t.wert.size() > 255;
    }
    v.mitWert = std::any_of(werte.begin(), werte.end(), [](const QByteArray& w) { return !w.isEmpty(); });
    return v;
}

bool AdifLauf::schreibeZeile(TLogbuchSchreiber& s, bool messen, bool zuLang)
{
    QByteArray zeile = spalten.zeile(werte, messen);
    // The line beyond its bound costs whole fields: they are named with the record's size.
    QString gross;
    if (zeile.size() > TLogbuchQn::MaxLB) {
        gross = QStringLiteral("; ") + zuGross(LL, spalten.benannte(), werte, zeile.size());
        zeile.truncate(TLogbuchQn::MaxLB);
    }
    // A record cut at a bound names that first: it says why the rest is missing.
    if (!satz.beschaedigt.isEmpty())
        s.melde(satz.nr, QStringLiteral("Zeile %1: %2").arg(satz.zeile).arg(satz.beschaedigt) + gross, false);
    else if (satz.ohneEnde)
        s.melde(satz.nr, abgeschnitten(satz.zeile) + gross, false);
    else if (!satz.gekuerzt.isEmpty())
        s.melde(satz.nr, QStringLiteral("Zeile %1: %2").arg(satz.zeile).arg(satz.gekuerzt) + gross, false);
    else if (!gross.isEmpty())
        s.melde(satz.nr, QStringLiteral("Zeile %1: ").arg(satz.zeile) + gross.mid(2), false);
    else if (zuLang)
        s.melde(satz.nr, QStringLiteral("Zeile %1: Wert zu lang").arg(satz.zeile), false);
    if (!satz.ersetzt.isEmpty())
        meldeErsetzt(s, satz, tagVon);
    meldeKeinDatum(s);
    return s.schreibe(zeile);
}

void AdifLauf::meldeKeinDatum(TLogbuchSchreiber& s) const
{
    // A record cut short is named so already: its last value is cut, a date too.
    if (satz.ohneEnde || !satz.beschaedigt.isEmpty() || !satz.gekuerzt.isEmpty())
        return;
    for (int k = 1; k <= 52; ++k) {
        const QByteArray& w = werte[size_t(k)];
        if (w.trimmed().isEmpty() || tagVon[size_t(k)] < 0)
            continue;
        const std::optional<DatumsForm> form = DatumsSpalten::formDerSpalte(LL.DBBlockFeld(k));
        if (form && !DatumsSpalten::liestAlsDatum(*form, w))
            s.meldeOhneDatum(QStringLiteral("Satz %1 (Zeile %2) %3")
                                 .arg(satz.nr)
                                 .arg(satz.zeile)
                                 .arg(QString::fromLatin1(satz.tags[size_t(tagVon[size_t(k)])].nameGanz)),
                Cp1252::toUnicode(w));
    }
}

bool AdifLauf::schreibe(TLogbuchSchreiber& s, bool messen, const std::function<bool(int)>& weiter)
{
    leser.zurueck();
    int nr = 1;
    while (leser.naechster(satz)) {
        if (leeresEnde(satz))
            continue;
        meldeGelesenes(s, satz);
        const Verteilung v = verteileWerte();
        if (!v.mitWert)
            meldeOhneWert(s, satz, v.geleert);
        else if (!schreibeZeile(s, messen, v.zuLang))
            return false;
        ++nr;
        // A stop rolls the whole import back: the old logbook stays.
        if (nr % 100 < 10 && !weiter(nr)) {
            s.verwerfe();
            return false;
        }
    }
    return true;
}

void AdifLauf::setzeBreiten(bool updateDatei)
{
    if (spalten.ohneBreiten() || !updateDatei)
        spalten.schreibeBreiten();
}

} // namespace

bool TLogEinlesenFkt::Einlesen_Logbuch_ADIF()
{
    TLLogbuch LL = layout;
    LL.setZahl(TLLogbuch::F("LBIndexe"), 0);
    AdifLauf lauf(daten, LL);
    const std::function<bool(int)> weiter = [this](int pos) { return fortschritt(pos); };

    fortschrittStart(1000, QStringLiteral("Öffne ADIF-Datei ..."));
    // Random bytes or another kind of file under an ADIF name: nothing is replaced.
    if (!lauf.umschau(weiter)) {
        fortschrittEnde();
        if (!lauf.gestoppt())
            meldeKeinLogbuch(QStringLiteral("ADIF-Satz"));
        return false;
    }
    lauf.benenne();
    lauf.belegeFreie();
    LL.roh()[TLLogbuch::F("Trennz").offset] = ';';
    AutoFeldzuordnung(LL, false);
    lauf.nimmZugefuegte();
    // Records of nothing but fields the program does not know are no logbook: without a single
    // call the old logbook stays, as for a file of bare "<EOR>".
    if (!lauf.mitRufzeichen()) {
        fortschrittEnde();
        meldeOhneRufzeichen(lauf.mitDatum());
        return false;
    }

    fortschrittStart(lauf.saetze(), QStringLiteral("Einlesen Logbuch ..."));
    std::unique_ptr<TLogbuchSchreiber> schreiber = neuerSchreiber();
    if (!schreiber->beginne(LL)) {
        fortschrittEnde();
        return false;
    }
    lauf.berichte(*schreiber);
    if (!lauf.schreibe(*schreiber, !updateDatei, weiter)) {
        fortschrittEnde();
        return false;
    }
    // Every record emptied by later empty tags: nothing to store, the old logbook stays.
    if (schreiber->gespeichert() == 0 && !logbuchMitRufzeichen(*schreiber, LL)) {
        fortschrittEnde();
        return false;
    }
    lauf.setzeBreiten(updateDatei);
    if (!updateDatei)
        letzteZuordnung(LL);
    const bool ok = speichere(*schreiber, LL, QStringLiteral("Einlesen_Logbuch_ADIF"));
    fortschrittEnde();
    if (ok)
        beendeMitBericht(*schreiber);
    return ok;
}
