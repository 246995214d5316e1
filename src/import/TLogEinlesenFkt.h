// The logbook reader: reads one logbook file into the log of the project it is handed. It
// decides the file's kind (dBASE, delimited or fixed-width text, ADIF, Cabrillo, STF, EDI, or
// a sibling logbook linked in place), builds the new layout, and stores one raw field block per
// QSO in the project's log table, which the QSO store decodes through the layout later. One
// object per import: constructed, Execute once, freed.
//
// Files are read whole as bytes and never written. The database work (one transaction, checked
// adds, the report of skipped and cut records) is TLogbuchSchreiber's; the readers here only
// turn bytes into field blocks, so they can be tested on buffers.
//
// Stored field block per kind:
// | kind     | file                   | block                                               |
// |----------|------------------------|-----------------------------------------------------|
// | 1        | dBASE III              | the raw record (deletion flag, then the fields)     |
// | 2, 3     | delimited / fixed text | length byte + the line in CP1252, at most 255 bytes |
// | 5, 9     | sibling logbook        | none: the project is pointed at the file            |
// | 7        | ADIF                   | the values joined by ";", at most 8000 bytes        |
// | 14,15,16 | Cabrillo, STF, EDI     | as kind 7                                           |
#pragma once

#include "import/KontestZeilen.h"
#include "import/TAssiRec_.h"
#include "logbook/TLLogbuch.h"
#include "logbook/enumDateiTyp.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class TdbProject;
class TLogbuchSchreiber;

enum enumEinlesenLBFortschritt : uint8_t { eEinlesenLBFStart, eEinlesenLBFProgress, eEinlesenLBFEnd };

// mode, position, total, text, stop request (set by the receiver).
using PFortschrittEinlesenLB
    = std::function<void(enumEinlesenLBFortschritt, int, int, const QString&, bool&)>;

// dBASE III file head, little-endian:
// | offset | size | field      | meaning                               |
// |--------|------|------------|---------------------------------------|
// | 0      | 4    | dummy      | version byte and date, not evaluated  |
// | 4      | 4    | Anzahl     | Int32 number of records               |
// | 8      | 2    | Groesse    | UInt16 header size, descriptors incl. |
// | 10     | 2    | SatzLaenge | UInt16 record length incl. flag byte  |
// From byte 32 one 32-byte descriptor per column: name (0..10, ended by 0 or the 11th byte),
// type letter (11), length (16), decimals (17).
struct DBFHeader
{
    int32_t dummy = 0;
    int32_t Anzahl = 0;
    uint16_t Groesse = 0;
    uint16_t SatzLaenge = 0;
    // False when fewer than 12 bytes are there.
    bool lies(const QByteArray& d);
};

class TLogEinlesenFkt
{
public:
    TLogEinlesenFkt(bool vonMaskedit, int OpenMode, TdbProject* dbProjectFest,
        PFortschrittEinlesenLB OnFortschritt = {}, bool hintergrund = false);
    ~TLogEinlesenFkt();
    TLogEinlesenFkt(const TLogEinlesenFkt&) = delete;
    TLogEinlesenFkt& operator=(const TLogEinlesenFkt&) = delete;

    // True when the file was read or linked. A failed allocation ends it with a message that
    // says so (and whether the log was already stored), false.
    bool Execute();

    // The user's file choice for mode 11; without one, the open-file dialog and the
    // logbook-file finder. Tests put a double in. False: nothing chosen.
    static std::function<bool(TAssiRec_&, bool vonMaskedit)>& dateiWahl();
    // The import wizard for a file that is neither named nor dBASE: fills Trennz,
    // TrennzZusammen, Textzeichen, ErsteZeile, einlDBBlock, einlFeldnummern, KeinLogbuch and
    // returns the kind (Keine: refused).
    static std::function<enumDateiTyp(TLogEinlesenFkt&)>& assistent();
    // The writer of the records (tests hand in one that fails).
    std::function<std::unique_ptr<TLogbuchSchreiber>(TdbProject&)> schreiberFabrik;

    // ---- the pure parts -----------------------------------------------------------------
    // The kind a finder's program name decides (exact, case-sensitive); Keine for none.
    static enumDateiTyp DateiTypAusProgramm(const QString& name);
    // True when the bytes under that path look like a dBASE file: sane record length and header
    // size, at least one column, a ".DBF" name and a complete header; spaltenGekuerzt tells that
    // more than 52 columns were found.
    static bool IstDBF(const QByteArray& d, const QString& pfad, bool& spaltenGekuerzt);
    // Gives columns with known names their field numbers (and names).
    static void AutoFeldzuordnung(TLLogbuch& LL, bool umbenennen);
    // The field number ("RufZNr", ...) the automatic mapping gives a column of that name, nullptr
    // for a name it gives none.
    static const char* ZuordnungsNummer(const QString& name);
    // The descriptors of a dBASE file into block; false for a damaged head.
    static bool LeseDBFFelder(const QByteArray& d, DBFHeader& kopf, TLLogbuch& LL);

    // Fields the wizard and the tests set.
    TLLogbuch einlFeldnummern;
    TLLogbuch einlDBBlock; // only its DBBlock is used
    int ErsteZeile = 1;
    char Textzeichen = 0;
    char Trennz = 0;
    bool TrennzZusammen = false;
    bool KeinLogbuch = false;
    TAssiRec_ einlAssi;
    enumDateiTyp neuerDateiTyp = enumDateiTyp::Keine;
    const QByteArray& dateiDaten() const { return daten; }

    // The summary of the last reader ("" when it stored nothing).
    QString zusammenfassung() const { return bericht; }

private:
    bool ausfuehren();
    bool PruefeModus();
    bool Vorbereiten();
    bool ErmittleDateiTyp();
    void NeuesLayout();
    bool EinlesenNachTyp();
    bool Einlesen_Logbuch_DBF();
    bool Einlesen_Logbuch_Text();
    bool Einlesen_Logbuch_ADIF();
    bool Einlesen_Logbuch_Kontest(KontestZeilen::Format format);

    std::unique_ptr<TLogbuchSchreiber> neuerSchreiber();
    // The writer's end (commit, then the project record); notes that the log is stored.
    bool speichere(TLogbuchSchreiber& s, const TLLogbuch& LL, const QString& vonwo);
    void fortschrittStart(int gesamt, const QString& text);
    // False once the receiver asked for a stop (from then on) or the program is being ended:
    // the reader rolls back and the old logbook stays.
    bool fortschritt(int pos);
    void fortschrittEnde();
    void beendeMitBericht(TLogbuchSchreiber& s);
    // A file in which the reader found no record of its kind: refused with a notice naming it.
    void meldeKeinLogbuch(const QString& art);
    // A file whose records hold no call: refused with a notice naming it and what they lack.
    void meldeOhneRufzeichen(bool mitDatum);
    // Before the commit: true when a record the writer stored holds a call, or when the file is
    // no logbook but data. Otherwise (no record at all, or none with a call) the writer rolls
    // back, the notice says why, false.
    bool logbuchMitRufzeichen(TLogbuchSchreiber& s, const TLLogbuch& LL);

    bool VonMaskedit;
    int OpenMode;
    TdbProject* dbProjectFest;
    PFortschrittEinlesenLB OnFortschritt;
    bool hintergrund;
    bool updateDatei = false;
    QString alterDateiName;
    QString altesLogProgramm;
    enumDateiTyp alterDateiTyp = enumDateiTyp::Keine;
    DBFHeader iDBFHeader;
    TLLogbuch layout; // the layout being read into
    QByteArray daten; // the whole input file
    QString bericht;
    qint64 letztesPumpen = 0;
    bool gestoppt = false; // the receiver asked for a stop
    bool logGespeichert = false; // a reader's records are committed
};
