#include "import/TLogbuchSchreiber.h"

#include "base/BaseHooks.h"
#include "db/SqlTextBuilder.h"
#include "db/TSQLiteDriverListe.h"
#include "db/TSqlConnection.h"
#include "import/SpaltenNamen.h"
#include "logbook/GlobCNr.h"
#include "logbook/LogDateiLayout.h"
#include "logbook/LogImportStand.h"
#include "logbook/TQsoStandort.h"
#include "logbook/TToDatQSO.h"
#include "logbook/TdbProject.h"
#include "logbook/TdbQSO.h"

#include <QLocale>

#include <algorithm>
#include <cstring>

namespace {

std::unique_ptr<TdbQSO> oeffneLog(TdbProject& p)
{
    return std::make_unique<TdbQSO>(&p, eLbLog, eDBFlushNein, QString(), eTreiberSQLite, true);
}

// A count with the German thousands point ("100.000"), whatever locale the system has.
QString zahl(int n)
{
    static const QLocale deutsch(QLocale::German, QLocale::Germany);
    return deutsch.toString(n);
}

// Two columns the log table would get under names SQLite takes for one: said in German, naming
// both, before anything is written (SQLite would refuse the table with "duplicate column name").
// The table's columns are the layout's names up to the first empty one or one with a control
// character, as the QSO store takes them, and the table's own.
bool spaltenNamenEindeutig(const TLLogbuch& LL)
{
    QStringList namen;
    for (int k = 1; k <= 52; ++k) {
        const QString n = LL.DBBlockFeld(k).s();
        if (n.isEmpty() || std::any_of(n.begin(), n.end(), [](QChar c) { return c.unicode() < 0x20; }))
            break;
        namen << n;
    }
    const qsizetype eigene = namen.size();
    namen << SqlTextBuilder::RowID << QStringLiteral("autore") << QStringLiteral("Rec")
          << QStringLiteral("RecSize");
    qsizetype a = 0, b = 0;
    if (!SpaltenNamen::gleichePaar(namen, a, b))
        return true;
    const QString text = b < eigene
        ? QStringLiteral("Die Spalten %1 \"%2\" und %3 \"%4\" haben für die Datenbank denselben Namen "
                         "(Groß- und Kleinschreibung zählen dort nicht). Geben Sie einer von beiden einen "
                         "anderen Namen.")
              .arg(a + 1)
              .arg(namen[a])
              .arg(b + 1)
              .arg(namen[b])
        : QStringLiteral("Die Spalte %1 \"%2\" trägt den Namen der Spalte \"%3\", die das Logbuch selbst "
                         "braucht. Geben Sie ihr einen anderen Namen.")
              .arg(a + 1)
              .arg(namen[a], namen[b]);
    BaseHooks::messages().pzHinweis(QStringLiteral("Logbuchimport"), QStringLiteral("Spaltennamen doppelt"),
        text + QStringLiteral(" Das bisherige Logbuch bleibt unverändert."), false);
    return false;
}

void schritt(TLogbuchSchreiber::Schritt s)
{
    if (TLogbuchSchreiber::schrittHook())
        TLogbuchSchreiber::schrittHook()(s);
}

} // namespace

std::function<void(TLogbuchSchreiber::Schritt)>& TLogbuchSchreiber::schrittHook()
{
    static std::function<void(Schritt)> f;
    return f;
}

TLogbuchSchreiber::TLogbuchSchreiber(TdbProject& p)
    : projekt(p)
{ }

TLogbuchSchreiber::~TLogbuchSchreiber()
{
    verwerfe();
}

void TLogbuchSchreiber::schliesseLog()
{
    log.reset();
    // The table's columns follow the layout: the next opening must build its driver anew.
    TdbTreiber* keiner = nullptr;
    ToDatQSO().Close(&projekt, eLbLog, true, keiner, eTreiberSQLite, false);
    // Accessors still holding the table open theirs anew before they read it again.
    ToDatQSO().LogErsetzt();
}

bool TLogbuchSchreiber::beginne(const TLLogbuch& neuesLayout)
{
    if (log || verbindung)
        return false;
    if (!spaltenNamenEindeutig(TLocPrefFueller::mitSpalte(neuesLayout)))
        return false;
    if (const TLLogbuch* LL = projekt.getLLP())
        altesLayout = *LL;
    anzahl = 0;
    rufzeichenGesehen = datumGesehen = false;
    // No driver may hold the table while it is replaced; the next one is built for the new
    // layout's columns.
    schliesseLog();
    // Every imported kind keeps its log in the logbook group; the transaction is opened on
    // that connection before anything touches the table.
    verbindung
        = ToSQLiteDriverListe().InitConnection(eTreiberTabUserLogbuch, TToDatQSO::LogDateiName(neuesLayout));
    QString fehler;
    if (!verbindung || !verbindung->begin(&fehler)) {
        verbindung.reset();
        BaseHooks::messages().pzFehler(QStringLiteral("Logbuchimport: ") + fehler);
        return false;
    }
    // The table the new layout names is replaced, never the one the old layout names: a
    // project linked to a sibling's logbook points at that logbook's own table.
    QString tabelle = TToDatQSO::LogTabellenName(neuesLayout);
    tabelle.replace(u'"', QStringLiteral("\"\""));
    // Every stored project keeps a note beside the table, the map's label project too.
    schluessel = LogImportStand::Schluessel(projekt);
    if ((!schluessel.isEmpty() && !LogImportStand::beginne(*verbindung, schluessel, &fehler))
        || !verbindung->exec(QStringLiteral("DROP TABLE IF EXISTS \"%1\";").arg(tabelle), &fehler)) {
        BaseHooks::messages().pzFehler(QStringLiteral("Logbuchimport: ") + fehler);
        verwerfe();
        return false;
    }
    schritt(eTabelleGeleert);
    projekt.setLL(TLocPrefFueller::mitSpalte(neuesLayout));
    log = oeffneLog(projekt);
    // The keys are built after the rows, inside the same transaction.
    if (!log->getDB() || !log->StartCache(true) || !log->SchluesselAufschieben()) {
        verwerfe();
        return false;
    }
    return true;
}

bool TLogbuchSchreiber::fuegeHinzu(TdbQSO& q)
{
    return q.Add(eDBAddFastChecked, false);
}

bool TLogbuchSchreiber::schreibe(const QByteArray& lb)
{
    if (!log)
        return false;
    log->Clear();
    TLogbuchQn rec = log->getRecDk3();
    const int n = int(std::min<qsizetype>(lb.size(), TLogbuchQn::MaxLB));
    std::memcpy(rec.lbDaten(), lb.constData(), size_t(n));
    rec.setLBLaenge(n);
    log->setRec(rec);
    // Read before the prefix locator goes in; after the first call no record is read again
    // (the date only words the refusal of a file without calls).
    if (!rufzeichenGesehen) {
        rufzeichenGesehen = !log->LbGet(GlobCNr::Call).trimmed().isEmpty();
        datumGesehen = datumGesehen || !log->LbGet(GlobCNr::Datum).trimmed().isEmpty();
    }
    locPref.fuelle(*log);
    // The prefix locator's resolution: the call was resolved for it already.
    const auto feld = [&](int g) { return log->LbGet(g); };
    if (locPref.standortDienst().entitaet(feld).adif == 0)
        ohneLand.Zaehle(feld(GlobCNr::Call), feld(GlobCNr::Datum), 0);
    if (!fuegeHinzu(*log)) {
        verwerfe();
        return false;
    }
    if (++anzahl == 1)
        schritt(eErsterSatz);
    return true;
}

bool TLogbuchSchreiber::beende(TLLogbuch layout, const QString& vonwo)
{
    if (!log || !verbindung)
        return false;
    layout = TLocPrefFueller::mitSpalte(layout);
    layout.setLogbuchAnzahl(anzahl);
    // A project never stored has no record that could disagree with the table.
    QString fehler;
    // The file keeps the layout of its table for good, whatever project opens it later.
    if (!log->EndCache(true)
        || (!schluessel.isEmpty() && !LogImportStand::merke(*verbindung, schluessel, layout, &fehler))
        || !LogDateiLayout::merke(*verbindung, TToDatQSO::LogTabellenName(layout), layout, &fehler)
        || !verbindung->commit(&fehler)) {
        if (!fehler.isEmpty())
            BaseHooks::messages().pzFehler(QStringLiteral("Logbuchimport: ") + fehler);
        verwerfe();
        return false;
    }
    const std::shared_ptr<TSqlConnection> c = std::move(verbindung);
    log.reset();
    schritt(eTabelleGespeichert);
    projekt.setLL(layout);
    ToDatQSO().LogErsetzt();
    const bool geschrieben = projekt.Change(eDBChangeStd, vonwo);
    schritt(eProjektGeschrieben);
    // A project never stored has no record to write: it holds the layout in memory only.
    if (!geschrieben && !schluessel.isEmpty()) {
        // The new table is committed and this run goes on with it; the note stays, and the next
        // open of the log gives the project record its layout. The import itself did not end
        // as it should, so it is no success.
        BaseHooks::messages().pzFehler(QStringLiteral(
            "Logbuchimport: Die %1 Sätze sind gespeichert, aber das Projekt \"%2\" konnte nicht "
            "geschrieben werden. Das neue Logbuch wird beim nächsten Öffnen übernommen.")
                                           .arg(zahl(anzahl))
                                           .arg(projekt.Name()));
        return false;
    }
    if (!schluessel.isEmpty())
        LogImportStand::erledigt(*c, schluessel, nullptr);
    return true;
}

void TLogbuchSchreiber::verwerfe()
{
    if (!log && !verbindung)
        return;
    if (log)
        log->AbbruchCache();
    if (verbindung) {
        QString fehler;
        if (!verbindung->rollback(&fehler))
            BaseHooks::messages().pzFehler(QStringLiteral("Logbuchimport: ") + fehler);
        verbindung.reset();
    }
    schliesseLog();
    projekt.setLL(altesLayout);
}

void TLogbuchSchreiber::melde(int position, const QString& grund, bool ueber)
{
    (ueber ? anzUebersprungen : anzGekuerzt) += 1;
    // A long report stays readable: the first 50 lines and the counts.
    if (zeilen.size() < 50)
        zeilen << QStringLiteral("%1 %2: %3")
                      .arg(ueber ? QStringLiteral("übersprungen") : QStringLiteral("gekürzt"))
                      .arg(position)
                      .arg(grund);
}

void TLogbuchSchreiber::meldeKopf(int zeile, const QString& grund)
{
    ++anzKopf;
    if (zeilen.size() < 50)
        zeilen << (zeile > 0 ? QStringLiteral("Dateikopf, Zeile %1: %2").arg(zeile).arg(grund)
                             : QStringLiteral("Dateikopf: %1").arg(grund));
}

void TLogbuchSchreiber::meldeErsetzt(int position, const QString& text)
{
    ersetztBericht.melde(position, text);
}

void TLogbuchSchreiber::meldeErsetzt(
    int position, const QString& text, const QString& gespeichert, const QStringList& wie)
{
    ersetztBericht.melde(position, text, gespeichert, wie);
}

void TLogbuchSchreiber::meldeHinweis(const QString& text)
{
    hinweise << text;
}

void TLogbuchSchreiber::meldeOhneDatum(const QString& wo, const QString& wert)
{
    if (anzOhneDatum++ < 10)
        ohneDatum << QStringLiteral("%1 \"%2\"").arg(wo, wert.trimmed());
}

namespace {

QString werteText(int n)
{
    return n == 1 ? QStringLiteral("1 Wert") : QStringLiteral("%1 Werte").arg(zahl(n));
}

QString felderText(int n)
{
    return n == 1 ? QStringLiteral("1 Feld") : QStringLiteral("%1 Feldern").arg(zahl(n));
}

} // namespace

void TLogbuchSchreiber::meldeFeldOhneSpalte(const QString& feld, int werte)
{
    anzWerteOhneSpalte += werte;
    // A file of ever new names brings thousands: the report names the first and counts the rest,
    // so it stays a text that can be shown and read.
    if (anzFelderOhneSpalte++ < MaxFelderGenannt)
        ohneSpalte << QStringLiteral("%1 (%2)").arg(feld, werteText(werte));
}

void TLogbuchSchreiber::meldeFeldAusgelassen(const QString& feld, int werte)
{
    ausgelassen << QStringLiteral("%1 (%2)").arg(feld, werteText(werte));
}

void TLogbuchSchreiber::meldeFeldDoppelt(const QString& feld, int werte, int ersterSatz)
{
    anzWerteDoppelt += werte;
    if (anzFelderDoppelt++ < MaxFelderGenannt)
        doppelt << QStringLiteral("%1 (%2, zuerst Satz %3)").arg(feld, werteText(werte)).arg(ersterSatz);
}

void TLogbuchSchreiber::meldeOhneName(int position, int zeile, int anzahl, const QString& tag)
{
    anzOhneName += anzahl;
    if (saetzeOhneName++ < 50)
        ohneNamen << (anzahl == 1 ? QStringLiteral("Satz %1 (Zeile %2): %3").arg(position).arg(zeile).arg(tag)
                                  : QStringLiteral("Satz %1 (Zeile %2): %3 und %4 weitere")
                                        .arg(position)
                                        .arg(zeile)
                                        .arg(tag)
                                        .arg(anzahl - 1));
}

namespace {

QString satzZeile(int position, int zeile, int anzahl, const QString& text)
{
    return anzahl == 1 ? QStringLiteral("Satz %1 (Zeile %2): %3").arg(position).arg(zeile).arg(text)
                       : QStringLiteral("Satz %1 (Zeile %2): %3 und %4 weitere")
                             .arg(position)
                             .arg(zeile)
                             .arg(text)
                             .arg(anzahl - 1);
}

} // namespace

void TLogbuchSchreiber::meldeBerichtigt(int position, int zeile, int anzahl, const QString& wie)
{
    if (saetzeBerichtigt++ < 50)
        berichtigtZeilen << satzZeile(position, zeile, anzahl, wie);
    anzBerichtigt += anzahl;
}

void TLogbuchSchreiber::meldeZweideutig(int position, int zeile, int anzahl, const QString& wie)
{
    if (saetzeZweideutig++ < 50)
        zweideutigZeilen << satzZeile(position, zeile, anzahl, wie);
    anzZweideutig += anzahl;
}

void TLogbuchSchreiber::meldeWertRest(int position, int zeile, int anzahl, const QString& wie)
{
    if (saetzeWertRest++ < 50)
        wertRestZeilen << satzZeile(position, zeile, anzahl, wie);
    anzWertRest += anzahl;
}

void TLogbuchSchreiber::meldeKodierung(int position, int zeile, int anzahl, const QString& erster)
{
    if (saetzeKodierung++ < 50)
        kodierungZeilen << satzZeile(position, zeile, anzahl, erster);
    anzKodierung += anzahl;
}

void TLogbuchSchreiber::meldeKodierungZeile(int position, int zeile, const QString& erster)
{
    if (saetzeKodierung++ < 50)
        kodierungZeilen << satzZeile(position, zeile, 1, erster);
    ++anzKodierungZeilen;
}

void TLogbuchSchreiber::meldeZwischentext(int position, int zeile, int anzahl, const QString& text)
{
    if (saetzeZwischentext++ < 50)
        zwischentextZeilen << satzZeile(position, zeile, anzahl, u'"' + text + u'"');
    anzZwischentext += anzahl;
}

QString TLogbuchSchreiber::zusammenfassung() const
{
    QString s = (anzahl == 1 ? QStringLiteral("%1 Satz gespeichert, %2 übersprungen, %3 gekürzt.")
                             : QStringLiteral("%1 Sätze gespeichert, %2 übersprungen, %3 gekürzt."))
                    .arg(zahl(anzahl), zahl(anzUebersprungen), zahl(anzGekuerzt));
    // A layout holds 52 columns: what found none is counted and named, not dropped silently.
    if (anzWerteOhneSpalte > 0)
        s += QStringLiteral(" %1 von %2 nicht gespeichert.")
                 .arg(werteText(anzWerteOhneSpalte), felderText(anzFelderOhneSpalte));
    // A column holds one value a record: the others of a field that stood twice are said.
    if (anzWerteDoppelt > 0)
        s += QStringLiteral(" %1 von %2 nicht gespeichert.")
                 .arg(werteText(anzWerteDoppelt),
                     anzFelderDoppelt == 1 ? QStringLiteral("1 mehrfach im Satz stehenden Feld")
                                           : QStringLiteral("%1 mehrfach im Satz stehenden Feldern")
                                                 .arg(zahl(anzFelderDoppelt)));
    if (anzOhneName > 0)
        s += anzOhneName == 1 ? QStringLiteral(" 1 Feld ohne Namen übergangen.")
                              : QStringLiteral(" %1 Felder ohne Namen übergangen.").arg(zahl(anzOhneName));
    if (anzZwischentext > 0)
        s += anzZwischentext == 1
            ? QStringLiteral(" 1 Text zwischen Feldern übergangen.")
            : QStringLiteral(" %1 Texte zwischen Feldern übergangen.").arg(zahl(anzZwischentext));
    if (anzWertRest > 0)
        s += anzWertRest == 1
            ? QStringLiteral(" 1 Wert vielleicht nicht ganz gelesen.")
            : QStringLiteral(" %1 Werte vielleicht nicht ganz gelesen.").arg(zahl(anzWertRest));
    if (anzZweideutig > 0)
        s += anzZweideutig == 1
            ? QStringLiteral(" 1 Längenangabe nicht eindeutig.")
            : QStringLiteral(" %1 Längenangaben nicht eindeutig.").arg(zahl(anzZweideutig));
    // A length the file contradicts loses nothing, but the user learns the file was mended.
    if (anzBerichtigt > 0)
        s += anzBerichtigt == 1 ? QStringLiteral(" 1 Längenangabe berichtigt.")
                                : QStringLiteral(" %1 Längenangaben berichtigt.").arg(zahl(anzBerichtigt));
    if (anzKodierung > 0)
        s += anzKodierung == 1 ? QStringLiteral(" 1 Wert in Windows-1252 gelesen.")
                               : QStringLiteral(" %1 Werte in Windows-1252 gelesen.").arg(zahl(anzKodierung));
    if (anzKodierungZeilen > 0)
        s += anzKodierungZeilen == 1
            ? QStringLiteral(" 1 Zeile in Windows-1252 gelesen.")
            : QStringLiteral(" %1 Zeilen in Windows-1252 gelesen.").arg(zahl(anzKodierungZeilen));
    // The log keeps Windows-1252: what it cannot hold is said, not dropped silently.
    if (ersetztBericht.anzahl() > 0)
        s += u' ' + ersetztBericht.satz();
    for (const QString& h : hinweise)
        s += u'\n' + h;
    if (anzOhneDatum > 0) {
        s += QStringLiteral("\nDatum nicht verstanden, ohne Datum gespeichert: ")
            + ohneDatum.join(QStringLiteral(", "));
        if (anzOhneDatum > ohneDatum.size())
            s += QStringLiteral(" und %1 weitere").arg(anzOhneDatum - int(ohneDatum.size()));
    }
    s += ohneLand.Zeile();
    if (!ohneSpalte.isEmpty()) {
        s += QStringLiteral("\nNicht gespeichert, da ein Logbuch höchstens 52 Spalten hat: ")
            + ohneSpalte.join(QStringLiteral(", "));
        if (anzFelderOhneSpalte > ohneSpalte.size())
            s += QStringLiteral(" und %1 weitere").arg(zahl(anzFelderOhneSpalte - int(ohneSpalte.size())));
    }
    if (!doppelt.isEmpty()) {
        s += QStringLiteral("\nNicht gespeichert, da das Feld im selben Satz noch einmal steht (es gilt der "
                            "letzte Wert): ")
            + doppelt.join(QStringLiteral(", "));
        if (anzFelderDoppelt > doppelt.size())
            s += QStringLiteral(" und %1 weitere").arg(zahl(anzFelderDoppelt - int(doppelt.size())));
    }
    if (!ausgelassen.isEmpty())
        s += QStringLiteral("\nBewusst nicht übernommen: ") + ausgelassen.join(QStringLiteral(", "));
    if (!ohneNamen.isEmpty()) {
        s += QStringLiteral("\nFelder ohne Namen übergangen: ") + ohneNamen.join(QStringLiteral(", "));
        if (saetzeOhneName > ohneNamen.size())
            s += QStringLiteral(", ...");
    }
    if (!zwischentextZeilen.isEmpty()) {
        s += QStringLiteral("\nText zwischen Feldern übergangen: ")
            + zwischentextZeilen.join(QStringLiteral(", "));
        if (saetzeZwischentext > zwischentextZeilen.size())
            s += QStringLiteral(", ...");
    }
    if (!wertRestZeilen.isEmpty()) {
        s += QStringLiteral("\nLänge kürzer als der Wert, sein Ende nicht übernommen: ")
            + wertRestZeilen.join(QStringLiteral("; "));
        if (saetzeWertRest > wertRestZeilen.size())
            s += QStringLiteral("; ...");
    }
    if (!zweideutigZeilen.isEmpty()) {
        s += QStringLiteral("\nLängenangabe nicht eindeutig, ein Feld kann im Wert stehen: ")
            + zweideutigZeilen.join(QStringLiteral("; "));
        if (saetzeZweideutig > zweideutigZeilen.size())
            s += QStringLiteral("; ...");
    }
    if (!berichtigtZeilen.isEmpty()) {
        s += QStringLiteral("\nLängenangabe berichtigt, Wert bis zum nächsten Feld gelesen: ")
            + berichtigtZeilen.join(QStringLiteral("; "));
        if (saetzeBerichtigt > berichtigtZeilen.size())
            s += QStringLiteral("; ...");
    }
    if (!kodierungZeilen.isEmpty()) {
        s += QStringLiteral("\nKein UTF-8 wie die übrige Datei, in Windows-1252 gelesen: ")
            + kodierungZeilen.join(QStringLiteral("; "));
        if (saetzeKodierung > kodierungZeilen.size())
            s += QStringLiteral("; ...");
    }
    if (!zeilen.isEmpty())
        s += u'\n' + zeilen.join(u'\n');
    if (anzUebersprungen + anzGekuerzt + anzKopf > zeilen.size())
        s += QStringLiteral("\n...");
    for (const QString& z : ersetztBericht.zeilen())
        s += u'\n' + z;
    return s;
}

void TLogbuchSchreiber::zeigeZusammenfassung() const
{
    // Every import ends with its counts, a clean one too: the user sees what arrived. The heading
    // says what was lost; text between fields (a writer's note after a value) is named below it,
    // but every field was read. A value a length reads as written where another reading would end
    // it too has a heading of its own: a field may be inside it, or none; nothing is known lost.
    const bool vollstaendig = anzUebersprungen + anzGekuerzt == 0;
    const QString ueberschrift = !vollstaendig ? QStringLiteral("Nicht alle Sätze übernommen")
        : anzWerteOhneSpalte + anzWerteDoppelt + anzOhneName + anzWertRest > 0
        ? QStringLiteral("Nicht alle Felder übernommen")
        : anzZweideutig > 0                     ? QStringLiteral("Längenangaben nicht eindeutig")
        : anzKopf > 0                           ? QStringLiteral("Dateikopf beschädigt")
        : ersetztBericht.anzahl() > 0           ? QStringLiteral("Nicht alle Zeichen übernommen")
        : anzBerichtigt > 0                     ? QStringLiteral("Längenangaben berichtigt")
        : anzKodierung + anzKodierungZeilen > 0 ? QStringLiteral("Zeichensatz berichtigt")
                                                : QStringLiteral("Logbuch eingelesen");
    BaseHooks::messages().pzHinweis(QStringLiteral("Logbuchimport"), ueberschrift, zusammenfassung(), false);
}
