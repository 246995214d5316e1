// The update items offered by the update server, the record that carries all of them between the
// update page, its controller and the engine, and the progress report of a download run.
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>

struct TUpdateRec
{
    int32_t size = 0; // kByte as offered; 0 = not offered
    int32_t letztesDatum = 0; // day number of the last successful update; 0 = never
    QString aktuellesDatum;
    int32_t anz = 0; // call records offered (call item only)
    int32_t infoDatum = 0;
    bool checked = false;
    bool enabled = false;
    QString Status;
    QString Localname;
    QString Webname;
    QString Infoname;
    QString KurzInfoname;
    QString KurzInfo;
    QString Zielname;
    QString Zielordner;
};

// Index of an item in TUpdateRecs, in the fixed order of the page.
enum enumUpdateItem { UPrefix = 0, UProgramm, UBeta, UHilfe, UCall, UIOTA };
inline constexpr int UpdateItemAnzahl = 6;

using TUpdateRecs = std::array<TUpdateRec, UpdateItemAnzahl>;

struct TUpdateCtrlRec
{
    TUpdateRecs U;
    QString lCallaendDatum_s;
    QStringList tsdxccfotos;
    int32_t exeneugroesse = 0;
};

enum enumUpdateFormFortschritt {
    eUpdateFStart = 0,
    eUpdateFProgress,
    eUpdateFEnd,
    eUpdateFLadeStart,
    eUpdateFLadeEnde,
    eUpdateFLadeNichtOK,
    eUpdateFLadeAbbruch,
    eUPdateFExpandStart,
    eUpdateFExpandEnde,
    eUpdateFExpandNichtOK,
    eUpdateFUpdateStart,
    eUpdateFUpdateEnde,
};

// The receiver may set abbruchangefordert; every later download and unpacking of the run is then
// skipped.
using PFortschrittUpdateForm
    = std::function<void(enumUpdateFormFortschritt mode, const QString& s, bool& abbruchangefordert)>;

// What one download run leaves for its caller besides the items' dates in the record.
struct TUpdateLauf
{
    int FNewCount = 0; // files unpacked in the run
    // The staged program could not be put in place; the old program stays whole and nothing is
    // handed over.
    bool UpdateFehler = false;
    QString UpdateFehlerDir; // the unpack folder that still holds the program files
    QString UpdateZielDir; // where they belong (the update folder)
    bool autostart = false; // a program or beta package was staged: hand over to the support centre
    bool abgebrochen = false; // the user asked for a cancel
    QStringList fehler; // one text per failed item, for the failure notice
    QStringList hinweise; // what the report of a run must say besides success (a part left unused)
    bool ok() const { return fehler.isEmpty(); }
};
