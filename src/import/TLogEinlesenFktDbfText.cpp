// The dBASE and text readers: they store the file's rows unchanged (a text line in CP1252 with
// a length byte), the QSO store cuts them into fields through the column table.
#include "base/BaseHooks.h"
#include "base/ToDates.h"
#include "import/AssiRegeln.h"
#include "import/DatumsSpalten.h"
#include "import/ImportFelder.h"
#include "import/ImportSpalten.h"
#include "import/LayoutNummern.h"
#include "import/TLogEinlesenFkt.h"
#include "import/TLogbuchSchreiber.h"
#include "import/TextZeile.h"
#include "logbook/TLogbuchQn.h"
#include "logbook/enumDateiTyp.h"
#include "platform/Cp1252.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

// The values of the date columns as a row is stored: a column of dates of several forms, or
// with a time, keeps each as 8 digits, so that every row has its date; a value that is no date
// of the calendar is named with its row (a text line, a dBASE record) and kept as it stands, the
// row with all its other values.
class DatumsPflege
{
public:
    DatumsPflege(const ImportSpalten& spalten, const TLLogbuch& LL, const QString& zeilenWort)
        : spalten(spalten)
        , zeilenWort(zeilenWort)
        , datumsSpalte(LayoutNummern::get(LL, "DatumNr"))
        , zeitSpalte(LayoutNummern::get(LL, "UTCNr"))
    { }

    // The value of column k in row nr as it is stored; wert itself where nothing changes. The
    // QSO date's time of day, where it has one, goes to zeit.
    QByteArray wert(int k, QByteArrayView wert, int nr, QByteArray* zeit = nullptr)
    {
        if (!spalten.istDatum(k))
            return wert.toByteArray();
        const DateiDatum dd = ToDates.LeseDateiDatum(wert);
        const bool leer = std::all_of(
            wert.begin(), wert.end(), [](char c) { return c == ' ' || c == '\0' || c == '\t'; });
        if (!dd.istDatum() && !leer) {
            if (schreiber)
                schreiber->meldeOhneDatum(QStringLiteral("%1 %2").arg(zeilenWort).arg(nr),
                    Cp1252::toUnicode(wert.trimmed().toByteArray()));
            return wert.toByteArray();
        }
        if (dd.mitZeit && zeit && k == datumsSpalte)
            *zeit = ToDates.TimeToTimeString(dd.zeit, QStringLiteral("hh:mm")).toLatin1();
        return (spalten.umschreiben(k) || dd.mitZeit) && dd.istDatum() ? ToDates.AchtZiffern(dd.tag)
                                                                       : wert.toByteArray();
    }
    // The column a date's time of day goes to, 0 for none.
    int zeitSpalteFuer() const { return zeitSpalte >= 1 && zeitSpalte <= 52 ? zeitSpalte : 0; }
    // Whether a column's values may change as they are stored.
    bool umschreiben(int k) const { return spalten.umschreiben(k); }
    bool irgendeine() const
    {
        for (int k = 1; k <= 52; ++k)
            if (spalten.istDatum(k))
                return true;
        return false;
    }
    // Where the rows without a date are named.
    void an(TLogbuchSchreiber& s) { schreiber = &s; }

private:
    const ImportSpalten& spalten;
    QString zeilenWort;
    int datumsSpalte;
    int zeitSpalte;
    TLogbuchSchreiber* schreiber = nullptr;
};

// A time of day "hh:mm" as the time column d takes it: without the colon where its format has
// none ("hhmm"), and where "hh:mm" is wider than the column (anz; -1 for a column of no fixed
// width). Empty where it does not fit.
QByteArray zeitFuerSpalte(const DBFeld& d, const QByteArray& zeit, qsizetype anz)
{
    const QString format = d.text(DBFeld::F("Format")).trimmed();
    const QByteArray kurz = QByteArray(zeit).remove(2, 1);
    const QByteArray v
        = (format.isEmpty() || format.contains(u':')) && (anz < 0 || anz >= zeit.size()) ? zeit : kurz;
    return anz < 0 || anz >= v.size() ? v : QByteArray();
}

bool nurLeer(QByteArrayView v)
{
    return std::all_of(v.begin(), v.end(), [](char c) { return c == ' ' || c == '\0' || c == '\t'; });
}

// The value v written over a fixed-width column from von on, padded to its width.
void schreibeInSpalte(QByteArray& zeile, qsizetype von, qsizetype anz, const QByteArray& v)
{
    if (von < 0 || anz < v.size() || von + anz > zeile.size())
        return;
    zeile.replace(von, anz, v.leftJustified(anz, ' '));
}

// A dBASE column beyond the 52 a layout holds: where it lies in a record, and its number in the
// import's fields (which count the records that give it a value).
struct DbfSpalte
{
    int feld = 0;
    int start = 0; // byte of the record, the deletion flag being byte 0
    int laenge = 0;
};

std::vector<DbfSpalte> spaltenUeber52(const QByteArray& d, const DBFHeader& k, ImportFelder& buch)
{
    std::vector<DbfSpalte> r;
    int start = 1;
    for (int i = 1; i <= (k.Groesse - 32) / 32 && 32 * i + 32 <= d.size(); ++i) {
        const int o = 32 * i;
        const int laenge = uint8_t(d[o + 16]);
        if (i > 52) {
            QByteArray name = d.mid(o, 11);
            if (const qsizetype null = name.indexOf('\0'); null >= 0)
                name.truncate(null);
            r.push_back({ buch.neuesFeld(Cp1252::toUnicode(name)), start, laenge });
        }
        start += laenge;
    }
    return r;
}

bool leer(QByteArrayView v)
{
    return std::all_of(v.begin(), v.end(), [](char c) { return c == ' ' || c == '\0'; });
}

// The values of the columns that may be dates, in the records not marked as deleted.
void dbfDatumsWerte(const QByteArray& d, const DBFHeader& k, const TLLogbuch& LL, ImportSpalten& spalten)
{
    std::array<int, 54> von {}; // the first byte of each column in a record
    von[1] = 1;
    for (int i = 1; i <= 52; ++i)
        von[size_t(i) + 1] = von[size_t(i)] + LL.DBBlockFeld(i).zahl(DBFeld::F("anz"));
    const std::vector<int> kandidaten = spalten.datumsKandidaten();
    if (kandidaten.empty() || k.SatzLaenge < 1)
        return;
    int nr = 0;
    for (qsizetype pos = k.Groesse; pos + k.SatzLaenge <= d.size(); pos += k.SatzLaenge) {
        if (k.Anzahl > 0 && nr++ >= k.Anzahl)
            break;
        const QByteArrayView satz = QByteArrayView(d).sliced(pos, k.SatzLaenge);
        if (satz[0] == '*')
            continue;
        for (const int i : kandidaten) {
            const int anz = LL.DBBlockFeld(i).zahl(DBFeld::F("anz"));
            if (von[size_t(i)] + anz <= satz.size())
                spalten.siehDatum(i, satz.sliced(von[size_t(i)], anz));
        }
    }
}

// The values of the columns that may be dates, in the lines from erste on: split at trenn
// (getrennt), or at the column widths.
void textDatumsWerte(const QStringList& zeilen, int erste, const TLLogbuch& LL, bool getrennt, QChar trenn,
    bool zusammen, QChar textzeichen, ImportSpalten& spalten)
{
    const std::vector<int> kandidaten = spalten.datumsKandidaten();
    for (int nr = erste; !kandidaten.empty() && nr <= zeilen.size(); ++nr) {
        const QString& zeile = zeilen[nr - 1];
        if (zeile.isEmpty())
            continue;
        if (getrennt) {
            const QStringList felder
                = TextZeile::Felder(TextZeile::Normalisiere(zeile, trenn, zusammen, textzeichen), trenn);
            for (const int k : kandidaten)
                if (k <= felder.size())
                    spalten.siehDatum(k, Cp1252::fromUnicode(felder[k - 1]));
            continue;
        }
        int von = 0;
        for (int k = 1, j = 0; k <= 52 && j < int(kandidaten.size()); ++k) {
            const int anz = LL.DBBlockFeld(k).zahl(DBFeld::F("anz"));
            if (k == kandidaten[size_t(j)]) {
                spalten.siehDatum(k, Cp1252::fromUnicode(zeile.mid(von, anz)));
                ++j;
            }
            von += anz;
        }
    }
}

// Whether the first line gave the layout its names: every column the line names holds the name
// the mapping makes of that heading ("Call" became "CALL"), and the date column the values made
// the QSO date may be "QSO_DATE" instead of its heading.
bool kopfGabNamen(const TLLogbuch& layout, const QStringList& kopfSpalten)
{
    if (kopfSpalten.isEmpty() || kopfSpalten.size() > 52)
        return false;
    TLLogbuch probe = layout;
    for (int k = 1; k <= int(kopfSpalten.size()); ++k)
        if (!kopfSpalten[k - 1].isEmpty())
            probe.DBBlockFeld(k).sets(kopfSpalten[k - 1]);
    TLogEinlesenFkt::AutoFeldzuordnung(probe, true);
    const int datum = LayoutNummern::get(layout, "DatumNr");
    bool benannt = false;
    for (int k = 1; k <= int(kopfSpalten.size()); ++k) {
        if (kopfSpalten[k - 1].isEmpty())
            continue;
        const QString hat = layout.DBBlockFeld(k).s();
        const QString wird = probe.DBBlockFeld(k).s();
        if (hat != wird
            && !(k == datum && hat == QLatin1String("QSO_DATE") && DatumsSpalten::datumsName(wird)))
            return false;
        benannt = true;
    }
    return benannt;
}

} // namespace

bool TLogEinlesenFkt::LeseDBFFelder(const QByteArray& d, DBFHeader& kopf, TLLogbuch& LL)
{
    if (!kopf.lies(d) || kopf.Groesse < 32 || d.size() < 32)
        return false;
    const int spalten = (kopf.Groesse - 32) / 32;
    if (spalten == 0)
        return false;
    for (int i = 1; i <= spalten; ++i) {
        const int o = 32 * i;
        if (o + 32 > d.size())
            return false;
        if (i > 52)
            continue;
        DBFeld& f = LL.DBBlockFeld(i);
        QByteArray name = d.mid(o, 11);
        if (const qsizetype null = name.indexOf('\0'); null >= 0)
            name.truncate(null);
        f.setTextBytes(DBFeld::F("s"), name);
        f.roh()[DBFeld::F("typ").offset] = uint8_t(d[o + 11]);
        f.setZahl(DBFeld::F("anz"), uint8_t(d[o + 16]));
        f.setZahl(DBFeld::F("NKomma"), uint8_t(d[o + 17]));
    }
    return true;
}

bool TLogEinlesenFkt::Einlesen_Logbuch_DBF()
{
    const DBFHeader& k = iDBFHeader;
    const QString datei = layout.ImportDatei();
    auto ablehnen = [&](const QString& grund) {
        BaseHooks::messages().pzHinweis(QStringLiteral("Logbuchimport"), QStringLiteral("Datei abgelehnt"),
            QStringLiteral("%1: %2").arg(datei, grund), false);
        return false;
    };
    // Checked before anything changes: a record must fit the stored field block and hold the
    // fields its descriptors promise, and the records must be reachable.
    if (k.SatzLaenge < 1 || k.SatzLaenge > TLogbuchQn::MaxLB)
        return ablehnen(QStringLiteral("Satzlänge %1 ist nicht zwischen 1 und %2.")
                            .arg(k.SatzLaenge)
                            .arg(TLogbuchQn::MaxLB));
    int summe = 1;
    for (int i = 1; i <= (k.Groesse - 32) / 32 && 32 * i + 32 <= daten.size(); ++i)
        summe += uint8_t(daten[32 * i + 16]);
    if (summe > k.SatzLaenge)
        return ablehnen(QStringLiteral("Die Felder (%1 Bytes) sind länger als ein Satz (%2 Bytes).")
                            .arg(summe)
                            .arg(k.SatzLaenge));
    if (k.Groesse > daten.size())
        return ablehnen(QStringLiteral("Die Sätze beginnen hinter dem Dateiende."));

    // The date columns by their values, before the table takes the layout's names.
    TLLogbuch LL = layout;
    ImportSpalten spalten(LL, 255);
    if (!updateDatei) {
        dbfDatumsWerte(daten, k, LL, spalten);
        spalten.setzeDaten();
    }
    // A dBASE row is a record.
    DatumsPflege datumsPflege(spalten, LL, QStringLiteral("Satz"));
    const bool datumsSpalten = datumsPflege.irgendeine();
    std::array<int, 54> spaltenVon {}; // the first byte of each column in a record
    spaltenVon[1] = 1;
    for (int i = 1; i <= 52; ++i)
        spaltenVon[size_t(i) + 1] = spaltenVon[size_t(i)] + LL.DBBlockFeld(i).zahl(DBFeld::F("anz"));
    std::unique_ptr<TLogbuchSchreiber> s = neuerSchreiber();
    if (!s->beginne(LL))
        return false;
    datumsPflege.an(*s);
    // The record keeps them, but no column of the layout reads them.
    ImportFelder buch;
    const std::vector<DbfSpalte> ueber52 = spaltenUeber52(daten, k, buch);
    fortschrittStart(k.Anzahl,
        LL.schalter(TLLogbuch::F("IstNichtLogbuch")) ? QStringLiteral("Einlesen Daten")
                                                     : QStringLiteral("Einlesen Logbuch"));
    qsizetype pos = k.Groesse;
    int nr = 0;
    bool weiter = true;
    while (weiter && pos + k.SatzLaenge <= daten.size()) {
        ++nr;
        QByteArray satz = daten.mid(pos, k.SatzLaenge);
        pos += k.SatzLaenge;
        if (datumsSpalten && satz[0] != '*') {
            QByteArray zeit;
            for (int i = 1; i <= 52; ++i) {
                const int anz = LL.DBBlockFeld(i).zahl(DBFeld::F("anz"));
                if (!spalten.istDatum(i) || spaltenVon[size_t(i)] + anz > satz.size())
                    continue;
                const QByteArray alt = satz.mid(spaltenVon[size_t(i)], anz);
                const QByteArray neu = datumsPflege.wert(i, alt, nr, &zeit);
                if (neu != alt)
                    schreibeInSpalte(satz, spaltenVon[size_t(i)], anz, neu);
            }
            // The time written with the date goes to an empty time column.
            if (const int z = datumsPflege.zeitSpalteFuer(); z > 0 && !zeit.isEmpty()) {
                const int anz = LL.DBBlockFeld(z).zahl(DBFeld::F("anz"));
                const QByteArray v = zeitFuerSpalte(LL.DBBlockFeld(z), zeit, anz);
                if (!v.isEmpty() && spaltenVon[size_t(z)] + anz <= satz.size()
                    && nurLeer(QByteArrayView(satz).sliced(spaltenVon[size_t(z)], anz)))
                    schreibeInSpalte(satz, spaltenVon[size_t(z)], anz, v);
            }
        }
        if (satz[0] == '*')
            s->melde(nr, QStringLiteral("als gelöscht markiert"), true);
        else if (!s->schreibe(satz)) {
            fortschrittEnde();
            return false;
        } else {
            for (const DbfSpalte& sp : ueber52)
                if (sp.start + sp.laenge <= satz.size()
                    && !leer(QByteArrayView(satz).sliced(sp.start, sp.laenge)))
                    buch.zaehleWert(sp.feld);
        }
        // Records after the header's count are ignored; a count of 0 means "up to the end".
        if (k.Anzahl > 0 && nr >= k.Anzahl)
            break;
        weiter = fortschritt(s->gespeichert() + 1);
    }
    // A stop rolls the whole import back: the old logbook stays.
    if (!weiter) {
        s->verwerfe();
        fortschrittEnde();
        return false;
    }
    const qsizetype rest = daten.size() - pos;
    // The end-of-file mark 0x1A is no record.
    if ((k.Anzahl == 0 || nr < k.Anzahl) && rest > 0 && !(rest == 1 && daten[pos] == '\x1a'))
        s->melde(nr + 1, QStringLiteral("unvollständig (%1 von %2 Bytes)").arg(rest).arg(k.SatzLaenge), true);
    fortschrittEnde();
    if (!logbuchMitRufzeichen(*s, LL))
        return false;
    buch.berichte(*s);
    const bool ok = speichere(*s, LL, QStringLiteral("LogEinlesenFkt.Execute2"));
    if (ok)
        beendeMitBericht(*s);
    return ok;
}

bool TLogEinlesenFkt::Einlesen_Logbuch_Text()
{
    TLLogbuch LL = layout;
    const bool getrennt = dateiArt(LL.DateiTyp()).getrennt;
    const bool messen = getrennt && !updateDatei;
    const QChar trenn = TextZeile::Trennzeichen(LL.zeichen(TLLogbuch::F("Trennz")));
    const QChar qualifier = LL.zeichen(TLLogbuch::F("TextZeichen"));
    const bool zusammen = LL.schalter(TLLogbuch::F("TrennzZusammen"));
    int erste = std::max(1, LL.zahl(TLLogbuch::F("ErsteZeile")));
    ImportSpalten spalten(LL, 255);
    // The lines are cut and decoded as the wizard's preview shows them.
    const QStringList zeilen = TextZeile::Zeilen(daten, -1);
    // Lines of another encoding than the file's are read right each on its own, and named.
    const QList<int> alsWindows1252 = TextZeile::Windows1252Zeilen(daten);
    const QChar textzeichen = qualifier.unicode() ? qualifier : QChar();

    // Names taken from the first line: the columns that got a name of their own say which
    // heading they stand for. Column k holds the name the wizard gives piece k.
    QStringList kopf;
    if (!zeilen.isEmpty()) {
        const QString z = zeilen.first();
        if (getrennt)
            kopf = TextZeile::Felder(TextZeile::Normalisiere(z, trenn, zusammen, textzeichen), trenn);
        else
            for (int k = 1, von = 0; k <= 52 && von < z.size(); ++k) {
                const int anz = LL.DBBlockFeld(k).zahl(DBFeld::F("anz"));
                kopf << z.mid(von, anz);
                von += anz;
            }
    }
    SpaltenNamen kopfNamen;
    const QStringList kopfSpalten = AssiRegeln::NamenAusStuecken(kopf, kopfNamen);
    const bool kopfGenommen = kopfGabNamen(layout, kopfSpalten);
    // The line that gave the names is no QSO, whatever line the import was told to begin with;
    // the layout keeps that, so that reading the file again skips it as well.
    if (kopfGenommen && erste < 2) {
        erste = 2;
        LL.setZahl(TLLogbuch::F("ErsteZeile"), erste);
    }

    // The date columns by their values, before the table takes the layout's names.
    if (!updateDatei) {
        textDatumsWerte(zeilen, erste, LL, getrennt, trenn, zusammen, textzeichen, spalten);
        spalten.setzeDaten();
    }

    DatumsPflege datumsPflege(spalten, LL, QStringLiteral("Zeile"));
    const bool datumsSpalten = datumsPflege.irgendeine();

    std::unique_ptr<TLogbuchSchreiber> s = neuerSchreiber();
    if (!s->beginne(LL))
        return false;
    datumsPflege.an(*s);
    fortschrittStart(1000, QStringLiteral("Einlesen Logbuch"));
    ImportFelder buch;
    if (kopfGenommen)
        for (const SpaltenNamen::Hinweis& h : kopfNamen.hinweise())
            buch.hinweis(h.text());
    // A delimited line may hold more columns than a layout: their values are counted, each column
    // a field named by its heading or its number.
    std::vector<int> ueber52; // the field of column 53, 54, ...
    const auto feldUeber52 = [&](qsizetype k) {
        while (ueber52.size() <= size_t(k - 52)) {
            const qsizetype j = 52 + qsizetype(ueber52.size());
            const QString kopfName = kopfGenommen && j < kopf.size() ? kopf[j].trimmed() : QString();
            ueber52.push_back(
                buch.neuesFeld(kopfName.isEmpty() ? QStringLiteral("Spalte %1").arg(j + 1) : kopfName));
        }
        return ueber52[size_t(k - 52)];
    };
    int satzNr = 0;
    for (int nr = erste; nr <= zeilen.size(); ++nr) {
        QString zeile = zeilen[nr - 1];
        if (zeile.isEmpty())
            continue;
        ++satzNr;
        if (std::binary_search(alsWindows1252.begin(), alsWindows1252.end(), nr)) {
            const QString text = zeile.trimmed();
            s->meldeKodierungZeile(
                satzNr, nr, u'"' + (text.size() > 40 ? text.left(40) + QStringLiteral("...") : text) + u'"');
        }
        if (getrennt) {
            zeile = TextZeile::Normalisiere(zeile, trenn, zusammen, textzeichen);
            // A normalised line holds the separator only between columns.
            if (datumsSpalten) {
                QStringList teile = zeile.split(trenn);
                bool geaendert = false;
                QByteArray zeit;
                for (int k = 1; k <= std::min<int>(52, int(teile.size())); ++k) {
                    if (!spalten.istDatum(k))
                        continue;
                    const QByteArray alt = Cp1252::fromUnicode(teile[k - 1]);
                    const QByteArray neu = datumsPflege.wert(k, alt, nr, &zeit);
                    if (neu != alt) {
                        teile[k - 1] = QString::fromLatin1(neu);
                        geaendert = true;
                    }
                }
                // The time written with the date goes to an empty time column.
                if (const int z = datumsPflege.zeitSpalteFuer();
                    z > 0 && !zeit.isEmpty() && z <= teile.size() && teile[z - 1].trimmed().isEmpty()) {
                    teile[z - 1] = QString::fromLatin1(zeitFuerSpalte(LL.DBBlockFeld(z), zeit, -1));
                    geaendert = true;
                }
                if (geaendert)
                    zeile = teile.join(trenn);
            }
            const QStringList felder = TextZeile::Felder(zeile, trenn);
            if (messen)
                for (int k = 1; k <= std::min<int>(52, int(felder.size())); ++k)
                    spalten.siehBreite(k, felder[k - 1].size());
            for (qsizetype k = 52; k < felder.size(); ++k)
                if (!felder[k].trimmed().isEmpty())
                    buch.zaehleWert(feldUeber52(k));
        }
        QByteArray b = Cp1252::fromUnicode(zeile);
        if (!Cp1252::representable(zeile))
            s->meldeErsetzt(nr, zeile);
        if (!getrennt && datumsSpalten) {
            QByteArray zeit;
            std::array<qsizetype, 54> von {};
            for (int k = 1; k <= 52; ++k)
                von[size_t(k) + 1] = von[size_t(k)] + LL.DBBlockFeld(k).zahl(DBFeld::F("anz"));
            for (int k = 1; k <= 52 && von[size_t(k)] < b.size(); ++k) {
                const int anz = LL.DBBlockFeld(k).zahl(DBFeld::F("anz"));
                if (spalten.istDatum(k)) {
                    const QByteArray alt = b.mid(von[size_t(k)], anz);
                    const QByteArray neu = datumsPflege.wert(k, alt, nr, &zeit);
                    if (neu != alt)
                        schreibeInSpalte(
                            b, von[size_t(k)], std::min<qsizetype>(anz, b.size() - von[size_t(k)]), neu);
                }
            }
            // The time written with the date goes to an empty time column (a line that ends
            // before it is filled up to it).
            if (const int z = datumsPflege.zeitSpalteFuer(); z > 0 && !zeit.isEmpty()) {
                const int anz = LL.DBBlockFeld(z).zahl(DBFeld::F("anz"));
                const QByteArray v = zeitFuerSpalte(LL.DBBlockFeld(z), zeit, anz);
                const qsizetype a = von[size_t(z)];
                if (!v.isEmpty() && a + anz <= 255) {
                    if (b.size() < a + anz)
                        b = b.leftJustified(a + anz, ' ');
                    if (nurLeer(QByteArrayView(b).sliced(a, anz)))
                        schreibeInSpalte(b, a, anz, v);
                }
            }
        }
        if (b.size() > 255) {
            b.truncate(255);
            s->melde(nr, QStringLiteral("Zeile länger als 255 Zeichen"), false);
        }
        b.prepend(char(uint8_t(b.size())));
        if (!s->schreibe(b)) {
            fortschrittEnde();
            return false;
        }
        // A stop rolls the whole import back: the old logbook stays.
        if (!fortschritt(s->gespeichert() % 1000)) {
            s->verwerfe();
            fortschrittEnde();
            return false;
        }
    }
    if (messen)
        spalten.schreibeBreiten();
    if (!logbuchMitRufzeichen(*s, LL)) {
        fortschrittEnde();
        return false;
    }
    buch.berichte(*s);
    const bool ok = speichere(*s, LL, QStringLiteral("LogEinlesenFkt.Execute2"));
    fortschrittEnde();
    if (ok)
        beendeMitBericht(*s);
    return ok;
}
