// The flag properties dialog's controller: loads a user map flag (or the defaults of a new
// one) into the dialog, stores it after OK and remembers its properties for the next new flag.
#pragma once

#include "map/TKarteFlaggenEingCtrlRec.h"

#include <functional>

class QWidget;
class TdbDFlaggen;
class TKarteFlaggenEingForm;

class TKarteFlaggenEingCtrl
{
public:
    // neu clears the table's current record, so the dialog treats the flag as new; lon and lat
    // (latitude south positive) are the position of a new flag.
    TKarteFlaggenEingCtrl(
        QWidget* aowner, TdbDFlaggen& dbFlagge, bool neu, bool dl, double origzoom, double lon, double lat);

    // Shows the dialog; true when it was closed with OK and the flag was stored.
    bool Execute();

    // The record (or a new flag's defaults) as the dialog shows it.
    void LadeSatz(TKarteFlaggenEingCtrlRec& r) const;
    // Writes the dialog's values into the table and remembers them for the next new flag;
    // false when the table refused the record.
    bool SpeichereFlagge(const TKarteFlaggenEingCtrlRec& r);

    // Colour and font choice, preset to the values given; they change only on OK.
    void getColor(TColor& c);
    void GetFont(QString& schriftname, TColor& schriftfarbe, uint8_t& schriftstyle, int& schriftgroesse);

    // Opens the dialog for one flag on the positioned record (owner, table, new flag, Germany
    // map, zoom, longitude, latitude south positive); true when the flag was changed, false when
    // cancelled or when it failed.
    static bool FlaggenEingabe(
        QWidget* aowner, TdbDFlaggen& dbFlagge, bool neu, bool dl, double zoom, double lon, double lat);
    // Test seam: set, it answers every FlaggenEingabe in place of the dialog.
    using Eingabe = std::function<bool(QWidget*, TdbDFlaggen&, bool, bool, double, double, double)>;
    static Eingabe& EingabeErsatz();

    // Called with the filled form before it is shown (tests drive the dialog from here).
    static std::function<void(TKarteFlaggenEingForm&)>& vorAnzeige();

private:
    QWidget* m_aowner;
    TdbDFlaggen& m_db;
    double m_origzoom;
    bool m_dl;
    double m_long, m_lat;
    TKarteFlaggenEingForm* m_form = nullptr;
};
