// The database side of every logbook reader: the readers hand it one stored field block at a
// time, it does the rest. The log table is dropped and created anew for the new layout (the
// table's columns follow the layout) and filled in one transaction on the log's database;
// only then the layout and the count go into the project record. A failed add or commit, or a
// reader that gives up, rolls all of it back and puts the project's layout back as it was, so a
// refused import changes nothing.
//
// The project record lives in another store than the log table, so the two cannot share a
// transaction: the layout is noted beside the table in the table's transaction and the note
// dropped after the project record is written (LogImportStand), for every stored project, the
// map's label project included. Stopped anywhere in between, or with a project write that
// failed, the next open of the log finds either the old table with the old layout or the new
// table with the note that gives the project its layout.
//
// It also keeps the report: each record a reader skipped or cut, with its position and the
// reason, shown with the counts as one notice at the end.
#pragma once

#include "base/TErsetztBericht.h"
#include "import/TLocPrefFueller.h"
#include "logbook/TLLogbuch.h"
#include "radio/TOhneLand.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TdbProject;
class TdbQSO;
class TSqlConnection;

class TLogbuchSchreiber
{
public:
    // The points between the import's first write and its last, in order.
    enum Schritt {
        eTabelleGeleert, // the old table dropped (uncommitted)
        eErsterSatz, // the first record added (uncommitted)
        eTabelleGespeichert, // the new table and the note committed
        eProjektGeschrieben, // the project record written, the note still there
    };
    // Called at each of those points; tests stop the import there as a kill would.
    static std::function<void(Schritt)>& schrittHook();

    explicit TLogbuchSchreiber(TdbProject& projekt);
    virtual ~TLogbuchSchreiber();
    TLogbuchSchreiber(const TLogbuchSchreiber&) = delete;
    TLogbuchSchreiber& operator=(const TLogbuchSchreiber&) = delete;

    // Puts the new layout into the project (in memory), opens the transaction and empties the
    // log table. False (with a message) when the log cannot be opened.
    bool beginne(const TLLogbuch& neuesLayout);
    // Stores one record: lb becomes the field block (at most 8000 bytes; longer is refused by
    // the caller). False when the add failed: the import is then over and rolled back.
    bool schreibe(const QByteArray& lb);
    // Commits; then the layout as handed in (LogbuchAnzahl := the records stored) is stored
    // into the project and the project record written. False and rolled back when the table
    // could not be stored; false with a message when the project record could not be written
    // (the new table stays and the project takes it at the next open of the log).
    bool beende(TLLogbuch layout, const QString& vonwo);
    // Rolls back and restores the project's layout; also what the destructor does when
    // beende did not run.
    void verwerfe();

    int gespeichert() const { return anzahl; }
    bool offen() const { return log != nullptr; }
    // Whether a stored record holds a call as the QSO store reads it through the layout:
    // records without one are no logbook, and the readers refuse such a file. mitDatum tells
    // whether one of them held a date (it is only looked at until the first call).
    bool mitRufzeichen() const { return rufzeichenGesehen; }
    bool mitDatum() const { return datumGesehen; }

    // The report: a skipped or cut record at its position (record or line number).
    void melde(int position, const QString& grund, bool uebersprungen);
    // The report: damage in the file's header (a line number, 0 for the header as a whole) that
    // cost no record but changes what was stored, e.g. a band the header should give.
    void meldeKopf(int zeile, const QString& grund);
    // The report: a record whose text held characters that Windows-1252 has no byte for and that
    // are stored as "?"; text is the value as the file wrote it. The first few are named.
    void meldeErsetzt(int position, const QString& text);
    // The same where a character gave way to another: gespeichert is what the record holds, wie
    // how characters were replaced (see TErsetztBericht).
    void meldeErsetzt(int position, const QString& text, const QString& gespeichert, const QStringList& wie);
    // The report: a note that costs nothing and is no damage, e.g. which column stands for which
    // field of the file.
    void meldeHinweis(const QString& text);
    // The report: a value of a date column that is no date of the calendar in the column's form
    // ("31.02.2021", "gestern"); the row is stored with it as it stands, the logbook shows no
    // date for it. wo names the row ("Zeile 4", "Satz 5"); the first ten are named.
    void meldeOhneDatum(const QString& wo, const QString& wert);
    // The report: a field of the file that found no column (a layout holds 52); its werte
    // values were not stored.
    void meldeFeldOhneSpalte(const QString& feld, int werte);
    // The report: a field the reader leaves out by design, with the number of its values.
    void meldeFeldAusgelassen(const QString& feld, int werte);
    // The report: a field that stood more than once in a record; its column keeps the record's
    // last value, werte other values were not stored, the first of them in record ersterSatz.
    void meldeFeldDoppelt(const QString& feld, int werte, int ersterSatz);
    // The report: tags passed over for an empty name (anzahl of them in the record at position,
    // from line zeile; tag is the first of them as the file wrote it). The rest of the record is
    // stored.
    void meldeOhneName(int position, int zeile, int anzahl, const QString& tag);
    // The report: values whose length the file contradicts, read as far as the file shows them
    // (anzahl of them in the record at position, from line zeile; wie says why the first was).
    // Nothing of them is lost.
    void meldeBerichtigt(int position, int zeile, int anzahl, const QString& wie);
    // The report: runs of non-blank text between the fields of a record that belong to no field
    // and were passed over (anzahl of them; text is the first).
    void meldeZwischentext(int position, int zeile, int anzahl, const QString& text);
    // The report: values whose length ended one or two bytes before the end of their text where
    // nothing explained it (anzahl of them; wie names the first and the text left over). The rest
    // is likely the value's own end: the summary says not all fields were taken.
    void meldeWertRest(int position, int zeile, int anzahl, const QString& wie);
    // The report: values read as their length says where another reading ends cleanly as well
    // and the file shows no choice (anzahl of them; wie says which the first was). A field may be
    // inside such a value: the summary says not all fields were taken.
    void meldeZweideutig(int position, int zeile, int anzahl, const QString& wie);
    // The report: values of a UTF-8 file that are no UTF-8 and were read as Windows-1252 (anzahl
    // of them in the record at position, from line zeile; erster is the first, as stored). Nothing
    // of them is lost; the other values of the file stay UTF-8.
    void meldeKodierung(int position, int zeile, int anzahl, const QString& erster);
    // The same for a line of a UTF-8 text file that is no UTF-8 (erster: the line as read).
    void meldeKodierungZeile(int position, int zeile, const QString& erster);
    const QStringList& meldungen() const { return zeilen; }
    int felderOhneSpalte() const { return anzFelderOhneSpalte; }
    int werteOhneSpalte() const { return anzWerteOhneSpalte; }
    int werteDoppelt() const { return anzWerteDoppelt; }
    int ohneName() const { return anzOhneName; }
    int berichtigt() const { return anzBerichtigt; }
    int zwischentexte() const { return anzZwischentext; }
    // The fields not stored are named up to this many; the rest are counted.
    static constexpr int MaxFelderGenannt = 300;
    int ersetzt() const { return ersetztBericht.anzahl(); }
    int kopfschaeden() const { return anzKopf; }
    int uebersprungen() const { return anzUebersprungen; }
    int gekuerzt() const { return anzGekuerzt; }
    // The summary text: the counts of stored, skipped and cut records (and of the values not
    // stored, of a field's values that another of the same record replaced, of the tags without a
    // name, of the text passed over between fields, of the lengths read as the file shows them
    // and of the records with characters replaced), then the notes, the fields not stored
    // (the first MaxFelderGenannt, the rest counted), the fields that stood twice and those left
    // out by design with their counts, the tags without a name, the text between fields, the
    // lengths, one line for each damage of the
    // header and each skipped or cut record (the first 50), and the first records with characters
    // replaced.
    QString zusammenfassung() const;
    // Shows the summary through the message service.
    void zeigeZusammenfassung() const;

protected:
    // The add itself; tests replace it to fail at a chosen record.
    virtual bool fuegeHinzu(TdbQSO& q);

private:
    void schliesseLog();

    TdbProject& projekt;
    TLLogbuch altesLayout;
    std::unique_ptr<TdbQSO> log;
    std::shared_ptr<TSqlConnection> verbindung; // holds the import's transaction
    QString schluessel; // the project's key in the note beside the table; empty: no note
    int anzahl = 0;
    bool rufzeichenGesehen = false;
    bool datumGesehen = false;
    QStringList zeilen;
    int anzUebersprungen = 0;
    int anzGekuerzt = 0;
    int anzKopf = 0;
    TErsetztBericht ersetztBericht; // the records with characters replaced
    QStringList hinweise;
    QStringList ohneDatum; // "Zeile 4 \"gestern\"", the first ten
    int anzOhneDatum = 0;
    QStringList ohneSpalte; // "NAME (3 Werte)", the first MaxFelderGenannt
    int anzFelderOhneSpalte = 0;
    int anzWerteOhneSpalte = 0;
    QStringList doppelt; // "NAME (1 Wert, zuerst Satz 4)"
    int anzFelderDoppelt = 0;
    int anzWerteDoppelt = 0;
    QStringList ohneNamen; // "Satz 4 (Zeile 7): <:3>", the first 50
    int anzOhneName = 0;
    int saetzeOhneName = 0;
    QStringList berichtigtZeilen; // "Satz 4 (Zeile 7): Länge von <NOTES:12> ...", the first 50
    int anzBerichtigt = 0;
    int saetzeBerichtigt = 0;
    int anzKodierungZeilen = 0; // lines of a text file, counted apart from ADIF values
    QStringList wertRestZeilen; // "Satz 4 (Zeile 7): Länge von <NAME:4> endet vor \"P\"", the first 50
    int saetzeWertRest = 0;
    int anzWertRest = 0;
    QStringList zweideutigZeilen; // "Satz 4 (Zeile 7): Länge von <NOTES:12> ...", the first 50
    int anzZweideutig = 0;
    int saetzeZweideutig = 0;
    QStringList kodierungZeilen; // "Satz 4 (Zeile 7): NAME \"Jürgen\"", the first 50
    int anzKodierung = 0;
    int saetzeKodierung = 0;
    QStringList zwischentextZeilen; // "Satz 4 (Zeile 7): \"2\"", the first 50
    int anzZwischentext = 0;
    int saetzeZwischentext = 0;
    QStringList ausgelassen;
    TLocPrefFueller locPref;
    // The QSOs whose call names no entity on their date, named in the summary.
    TOhneLand ohneLand;
};
