// The privacy dialog: the privacy statement and three privacy-related settings. In consent mode
// (first start) the program goes on only after the statement was accepted; accepting stores the
// settings and the consent mark.
#pragma once

#include <cstdint>
#include <functional>

class TDatenschutzForm;

struct TDatenschutzCtrlRec
{
    bool SSL_vis = true, cSSL_b = true;
    bool updatebereitinfo_vis = true, cupdatebereitinfo_b = false;
    bool Webabfragen_vis = true, cWebabfragen_b = false;
};

class TDatenschutzCtrl
{
public:
    // The value of DatenschutzNr that marks the statement as accepted.
    static constexpr int32_t ZustimmungNr = 1805;

    void InitDirekt(bool mitZustimmung_) { mitZustimmung = mitZustimmung_; }
    // Loads the three current settings into r.
    void InitDatenRecBisher(TDatenschutzCtrlRec& r) const;
    // True exactly when the dialog was accepted; then the settings are stored.
    bool Execute();

    bool mitZustimmung = false;
    uint32_t setupid = 0;
    // Tests: called with the form once it is shown modally.
    static std::function<void(TDatenschutzForm&)>& testBeimZeigen();
};
