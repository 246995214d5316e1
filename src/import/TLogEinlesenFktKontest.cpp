// The contest-log reader (Cabrillo, STF, EDI): the line parsers pick the QSO lines, a first
// pass finds which exchange parts occur, a second stores each QSO as ";"-separated values.
#include "import/KontestZeilen.h"
#include "import/LayoutNummern.h"
#include "import/TLogEinlesenFkt.h"
#include "import/TLogbuchSchreiber.h"
#include "import/TextZeile.h"
#include "logbook/TLogbuchQn.h"
#include "platform/Cp1252.h"
#include "radio/ToBaender.h"

#include <array>
#include <utility>
#include <vector>

namespace {

struct Spalte
{
    const char* name;
    int breite;
    const char* feldNr;
};

void setzeSpalte(TLLogbuch& LL, int k, const Spalte& s)
{
    DBFeld& d = LL.DBBlockFeld(k);
    d.sets(QString::fromLatin1(s.name));
    d.setZahl(DBFeld::F("anz"), s.breite);
    if (s.feldNr)
        LayoutNummern::set(LL, s.feldNr, k);
}

// What is wrong in an EDI file's header, by line (0: the header as a whole). The header gives
// the band of every QSO ("PBand=") and the count of the QSO section ("[QSORecords;N]"); a
// damaged one loses no record but changes what is stored, so the report names it. A file
// without a QSO section has no header to judge: the import says it holds no EDI log.
std::vector<std::pair<int, QString>> ediKopfSchaeden(const QStringList& zeilen)
{
    std::vector<std::pair<int, QString>> r;
    bool kennung = false, erste = true;
    int pband = 0, abschnitt = 0, qsos = 0;
    QString pbandWert, abschnittText;
    for (int i = 0; i < zeilen.size(); ++i) {
        const QString z = zeilen[i].trimmed();
        if (z.isEmpty())
            continue;
        const QString g = z.toUpper();
        if (erste) {
            erste = false;
            kennung = g.startsWith(QLatin1String("[REG1TEST;"));
        }
        if (abschnitt == 0) {
            if (g.startsWith(QLatin1String("[QSORECORDS"))) {
                abschnitt = i + 1;
                abschnittText = z;
            } else if (g.startsWith(QLatin1String("PBAND="))) {
                pband = i + 1;
                pbandWert = z.mid(6).trimmed();
            }
        } else if (!g.startsWith(u'[')) {
            ++qsos;
        }
    }
    if (abschnitt == 0)
        return r;
    if (!kennung)
        r.emplace_back(1, QStringLiteral("die Datei beginnt nicht mit \"[REG1TEST;1]\""));
    if (pband == 0)
        r.emplace_back(0, QStringLiteral("keine Zeile \"PBand=\", die QSOs haben kein Band"));
    else if (KontestZeilen::EdiBand(pbandWert).isEmpty())
        r.emplace_back(
            pband, QStringLiteral("\"PBand=%1\" nennt kein Band, die QSOs haben kein Band").arg(pbandWert));
    const qsizetype semikolon = abschnittText.indexOf(u';');
    const qsizetype klammer = abschnittText.indexOf(u']');
    bool zahl = false;
    const int n = semikolon > 0 && klammer > semikolon
        ? abschnittText.mid(semikolon + 1, klammer - semikolon - 1).trimmed().toInt(&zahl)
        : 0;
    if (!zahl)
        r.emplace_back(abschnitt,
            QStringLiteral("\"%1\" nennt keine Anzahl wie \"[QSORecords;12]\"").arg(abschnittText));
    else if (n != qsos)
        r.emplace_back(abschnitt,
            QStringLiteral("\"%1\" nennt %2 QSOs, die Datei enthält %3").arg(abschnittText).arg(n).arg(qsos));
    return r;
}

// The reader's name in the protocol.
QString leserName(KontestZeilen::Format format)
{
    switch (format) {
    case KontestZeilen::Format::Cabrillo:
        return QStringLiteral("Einlesen_Logbuch_Cabrillo");
    case KontestZeilen::Format::Stf:
        return QStringLiteral("Einlesen_Logbuch_STF");
    case KontestZeilen::Format::Edi:
        break;
    }
    return QStringLiteral("Einlesen_Logbuch_EDI");
}

// What the notice on a file without a single QSO line says it lacks.
QString qsoArt(KontestZeilen::Format format)
{
    switch (format) {
    case KontestZeilen::Format::Cabrillo:
        return QStringLiteral("Cabrillo-QSO");
    case KontestZeilen::Format::Stf:
        return QStringLiteral("STF-QSO");
    case KontestZeilen::Format::Edi:
        break;
    }
    return QStringLiteral("EDI-QSO");
}

} // namespace

bool TLogEinlesenFkt::Einlesen_Logbuch_Kontest(KontestZeilen::Format format)
{
    const bool edi = format == KontestZeilen::Format::Edi;
    TLLogbuch LL = layout;
    LL.setZahl(TLLogbuch::F("LBIndexe"), 0);
    const int N = hintergrund ? 100 : 1000;
    const QStringList zeilen = TextZeile::Zeilen(daten, -1);
    fortschrittStart(10 * N, QStringLiteral("Öffne Datei ..."));
    // First pass: which exchange parts occur, and EDI's band defaults.
    std::array<bool, 8> da {};
    QString ediBand, ediFreq;
    TStfKopf kopf;
    bool qsoda = false;
    int anzahl = 0;
    int mitCall = 0; // QSO lines that will be stored
    int mitDatum = 0;
    TImportQSOWerte w;
    for (const QString& roh : zeilen) {
        const QString z = roh.toUpper();
        w.leeren();
        if (edi && z.startsWith(QLatin1String("PBAND="))) {
            ediBand = KontestZeilen::EdiBand(roh.mid(roh.indexOf(u'=') + 1).trimmed());
            ediFreq = ToBaender.BandName2FreqS(ediBand);
        }
        if (!KontestZeilen::Zeile(format, z, kopf, w, qsoda))
            continue;
        mitCall += !w.call.isEmpty();
        const QString* teile[]
            = { &w.rsts1, &w.rsts2, &w.rsts3, &w.rsts4, &w.rstr1, &w.rstr2, &w.rstr3, &w.rstr4 };
        for (size_t i = 0; i < 8; ++i)
            da[i] = da[i] || !teile[i]->isEmpty();
        mitDatum += !w.datum.isEmpty();
        // A stop here has changed nothing yet.
        if (++anzahl % N == 0 && !fortschritt(anzahl % (10 * N))) {
            fortschrittEnde();
            return false;
        }
    }
    // A file without a single QSO line of its kind is no contest log, nor is one whose QSO
    // lines hold no call: nothing is replaced.
    if (anzahl == 0) {
        fortschrittEnde();
        meldeKeinLogbuch(qsoArt(format));
        return false;
    }
    if (mitCall == 0) {
        fortschrittEnde();
        meldeOhneRufzeichen(mitDatum > 0);
        return false;
    }
    // The columns: six fixed ones, then those of the parts found, without gaps.
    for (int k = 1; k <= 52; ++k)
        LL.DBBlockFeld(k) = DBFeld();
    int k = 0;
    const Spalte fest[]
        = { { "CALL", 20, "RufZNr" }, { "QSO_DATE", 10, "DatumNr" }, { "TIME_ON", 4, "UTCNr" },
              { "BAND", 10, "BandNr" }, { "FREQ", 10, "FreqNr" }, { "MODE", 10, "ModeNr" } };
    for (const Spalte& s : fest)
        setzeSpalte(LL, ++k, s);
    LL.DBBlockFeld(2).setZeichen(DBFeld::F("typ"), u'D');
    LL.DBBlockFeld(2).setText(DBFeld::F("Format"), QStringLiteral("yyyymmdd"));
    LL.DBBlockFeld(3).setText(DBFeld::F("Format"), QStringLiteral("hhmm"));
    // Slot of each optional value (0: no column).
    int kRsts = 0, kSentAll = 0, kRstr = 0, kR2 = 0, kR3 = 0, kR4 = 0, kRcvdAll = 0;
    if (da[0])
        setzeSpalte(LL, kRsts = ++k, { "RST_SENT", 3, "RSTsNr" });
    if (da[1] || da[2] || da[3])
        setzeSpalte(LL, kSentAll = ++k, { "SENTall", 20, nullptr });
    if (da[4])
        setzeSpalte(LL, kRstr = ++k, { "RST_RCVD", 3, "RSTrNr" });
    if (da[5])
        setzeSpalte(LL, kR2 = ++k, { "RCVD2", 10, nullptr });
    if (da[6])
        setzeSpalte(LL, kR3 = ++k, { "RCVD3", 10, nullptr });
    if (da[7])
        setzeSpalte(
            LL, kR4 = ++k, edi ? Spalte { "GRIDSQUARE", 6, "LocatorNr" } : Spalte { "RCVD4", 10, nullptr });
    if (da[5] || da[6] || da[7])
        setzeSpalte(LL, kRcvdAll = ++k, { "RCVDall", 20, nullptr });
    LL.roh()[TLLogbuch::F("Trennz").offset] = ';';
    fortschrittStart(anzahl, QStringLiteral("Einlesen Logbuch ..."));

    std::unique_ptr<TLogbuchSchreiber> s = neuerSchreiber();
    if (!s->beginne(LL)) {
        fortschrittEnde();
        return false;
    }
    if (edi)
        for (const auto& [zeile, grund] : ediKopfSchaeden(zeilen))
            s->meldeKopf(zeile, grund);
    qsoda = false;
    kopf = TStfKopf();
    std::array<QString, 53> werte;
    int nr = 0;
    for (const QString& roh : zeilen) {
        ++nr;
        w.leeren();
        if (!KontestZeilen::Zeile(format, roh.toUpper(), kopf, w, qsoda))
            continue;
        if (edi) {
            if (w.freq.isEmpty())
                w.freq = ediFreq;
            if (w.band.isEmpty())
                w.band = ediBand;
        }
        if (w.call.isEmpty())
            continue;
        for (QString& v : werte)
            v.clear();
        werte[1] = w.call;
        werte[2] = w.datum;
        werte[3] = w.utc;
        werte[4] = w.band;
        werte[5] = w.freq;
        werte[6] = w.mode;
        QString sentAll = w.rsts1;
        if (!w.rsts2.isEmpty())
            sentAll += u' ' + w.rsts2;
        if (!w.rsts3.isEmpty())
            sentAll += u'/' + w.rsts3;
        if (!w.rsts4.isEmpty())
            sentAll += u'/' + w.rsts4;
        QString rcvdAll = w.rstr1;
        if (!w.rstr2.isEmpty())
            rcvdAll += u' ' + w.rstr2;
        if (!w.rstr3.isEmpty())
            rcvdAll += u'/' + w.rstr3;
        const std::pair<int, QString> optional[] = { { kRsts, w.rsts1 }, { kSentAll, sentAll },
            { kRstr, w.rstr1 }, { kR2, w.rstr2 }, { kR3, w.rstr3 }, { kR4, w.rstr4 }, { kRcvdAll, rcvdAll } };
        for (const auto& [slot, v] : optional)
            if (slot)
                werte[size_t(slot)] = v;
        QStringList teile;
        for (int j = 1; j <= k; ++j)
            teile << QString(werte[size_t(j)]).replace(u';', u',').left(255);
        const QString text = teile.join(u';');
        QByteArray zeile = Cp1252::fromUnicode(text);
        if (!Cp1252::representable(text))
            s->meldeErsetzt(nr, roh.trimmed());
        if (zeile.size() > TLogbuchQn::MaxLB) {
            zeile.truncate(TLogbuchQn::MaxLB);
            s->melde(nr, QStringLiteral("Zeile zu lang"), false);
        }
        if (!s->schreibe(zeile)) {
            fortschrittEnde();
            return false;
        }
        // A stop rolls the whole import back: the old logbook stays.
        if (s->gespeichert() % N < 10 && !fortschritt(s->gespeichert())) {
            s->verwerfe();
            fortschrittEnde();
            return false;
        }
    }
    const bool ok = speichere(*s, LL, leserName(format));
    fortschrittEnde();
    if (ok)
        beendeMitBericht(*s);
    return ok;
}
