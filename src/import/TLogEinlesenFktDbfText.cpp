// The dBASE and text readers: they store the file's rows unchanged (a text line in CP1252 with
// a length byte), the QSO store cuts them into fields through the column table.
#include "base/BaseHooks.h"
#include "import/TLogEinlesenFkt.h"
#include "import/TLogbuchSchreiber.h"
#include "import/TextZeile.h"
#include "logbook/TLogbuchQn.h"
#include "logbook/enumDateiTyp.h"
#include "platform/Cp1252.h"

#include <array>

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

    std::unique_ptr<TLogbuchSchreiber> s = neuerSchreiber();
    if (!s->beginne(layout))
        return false;
    fortschrittStart(k.Anzahl,
        layout.schalter(TLLogbuch::F("IstNichtLogbuch")) ? QStringLiteral("Einlesen Daten")
                                                         : QStringLiteral("Einlesen Logbuch"));
    qsizetype pos = k.Groesse;
    int nr = 0;
    bool weiter = true;
    while (weiter && pos + k.SatzLaenge <= daten.size()) {
        ++nr;
        const QByteArray satz = daten.mid(pos, k.SatzLaenge);
        pos += k.SatzLaenge;
        if (satz[0] == '*')
            s->melde(nr, QStringLiteral("als gelöscht markiert"), true);
        else if (!s->schreibe(satz)) {
            fortschrittEnde();
            return false;
        }
        // Records after the header's count are ignored; a count of 0 means "up to the end".
        if (k.Anzahl > 0 && nr >= k.Anzahl)
            break;
        weiter = fortschritt(s->gespeichert() + 1);
    }
    const qsizetype rest = daten.size() - pos;
    // The end-of-file mark 0x1A is no record.
    if (weiter && (k.Anzahl == 0 || nr < k.Anzahl) && rest > 0 && !(rest == 1 && daten[pos] == '\x1a'))
        s->melde(nr + 1, QStringLiteral("unvollständig (%1 von %2 Bytes)").arg(rest).arg(k.SatzLaenge), true);
    fortschrittEnde();
    if (!logbuchMitRufzeichen(*s, layout))
        return false;
    const bool ok = speichere(*s, layout, QStringLiteral("LogEinlesenFkt.Execute2"));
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
    const int erste = std::max(1, LL.zahl(TLLogbuch::F("ErsteZeile")));
    std::array<int, 53> breite {};

    std::unique_ptr<TLogbuchSchreiber> s = neuerSchreiber();
    if (!s->beginne(LL))
        return false;
    fortschrittStart(1000, QStringLiteral("Einlesen Logbuch"));
    // The lines are cut and decoded as the wizard's preview shows them.
    const QStringList zeilen = TextZeile::Zeilen(daten, -1);
    for (int nr = erste; nr <= zeilen.size(); ++nr) {
        QString zeile = zeilen[nr - 1];
        if (zeile.isEmpty())
            continue;
        if (getrennt)
            zeile
                = TextZeile::Normalisiere(zeile, trenn, zusammen, qualifier.unicode() ? qualifier : QChar());
        if (messen) {
            const QStringList felder = TextZeile::Felder(zeile, trenn);
            for (int k = 1; k <= std::min<int>(52, int(felder.size())); ++k)
                breite[size_t(k)] = std::max(breite[size_t(k)], std::min(255, int(felder[k - 1].size())));
        }
        QByteArray b = Cp1252::fromUnicode(zeile);
        if (!Cp1252::representable(zeile))
            s->meldeErsetzt(nr, zeile);
        if (b.size() > 255) {
            b.truncate(255);
            s->melde(nr, QStringLiteral("Zeile länger als 255 Zeichen"), false);
        }
        b.prepend(char(uint8_t(b.size())));
        if (!s->schreibe(b)) {
            fortschrittEnde();
            return false;
        }
        fortschritt(s->gespeichert() % 1000);
    }
    if (messen)
        for (int k = 1; k <= 52; ++k) {
            DBFeld& d = LL.DBBlockFeld(k);
            d.setZahl(DBFeld::F("anz"), std::max(d.zahl(DBFeld::F("anz")), breite[size_t(k)]));
        }
    if (!logbuchMitRufzeichen(*s, LL)) {
        fortschrittEnde();
        return false;
    }
    const bool ok = speichere(*s, LL, QStringLiteral("LogEinlesenFkt.Execute2"));
    fortschrittEnde();
    if (ok)
        beendeMitBericht(*s);
    return ok;
}
