// DPI scaling: turns design values (sizes at 96 pixels per inch) into screen pixels and back,
// and fits forms to the screen. Qt works in logical pixels, so at run time every resolution is
// 96 and the conversions return their value; the rules stay as pure functions, tested at other
// resolutions through an injected screen resolution.
#pragma once

#include <QString>

class QWidget;

enum enumSkalMode { eSkalModeNone = 0, eSkalModeWin7 = 1, eSkalModeWin10 = 2 };

// The scaling state of one form, as the base form keeps it.
struct TSkalFormZustand
{
    bool Scaled = false;
    bool Form_origscaled = false;
    bool Form_warscaled = false;
    bool Form_neuscaled = false;
    bool Form_norescale = false;
    bool Form_dpiwurdegesetzt = false;
    int Form_SkalFaktorRescale = 0;
    // The form's own pixels per inch (valid with Form_dpiwurdegesetzt) and its monitor's.
    int eigenePpi = 96;
    int monitorPpi = 96;
};

// What the fit to the screen needs to know of a form.
struct TRescaleEingabe
{
    int height = 0;
    int width = 0;
    int screenHeight = 0;
    int screenWidth = 0;
    int ppi = 96;
    bool sizeable = false; // border style sizeable or sizeable tool window
    bool autoSize = false;
    bool norescale = false;
    int skalFaktorRescale = 0;
};

class ToWinskal
{
public:
    static constexpr int kBasisPpi = 96;
    static constexpr int kRand = 50;

    ToWinskal();

    int Bildschirmaufloesung = kBasisPpi;
    enumSkalMode SkalMode = eSkalModeNone;
    bool GlobFontScaleVonWindows = true;

    void InitHighDPI();
    // The process is always per-monitor aware with Qt 6.
    static bool SetzeDpiAwareness() { return true; }
    static int LeseDpiAwareness(bool /*setzen*/) { return 2; }
    static bool IstPerMonitorAware(bool setzen) { return LeseDpiAwareness(setzen) == 2; }
    static bool IstSystemAware(bool setzen) { return LeseDpiAwareness(setzen) == 1; }

    // The screen's logical resolution: 96 at run time; tests inject others.
    int getBildschirmAufloesungDC() const { return m_dcPpi; }
    void setBildschirmAufloesungDC(int ppi) { m_dcPpi = ppi; }
    int getBildschirmAufloesung(const TSkalFormZustand* form);
    bool vergroessert(const TSkalFormZustand* form);
    // Records the designed Scaled flag and returns it unchanged.
    bool Skal10(TSkalFormZustand& form, bool ppianpassungwennaufhauptwin = false);

    // Round(ppi × value / 96) and Round(value × 96 / ppi), halves to even.
    static int zuScreen(int value, int ppi);
    static int zuDesign(int value, int ppi);

    int Wert2Screenalt(bool formIstSkaliert, int value, const TSkalFormZustand* form);
    int Screen2Wertalt(bool formIstSkaliert, int value, const TSkalFormZustand* form);
    int Wert2Screenalt2(bool formIstSkaliert, int value, const TSkalFormZustand* form);
    int Screen2Wertalt2(bool formIstSkaliert, int value, const TSkalFormZustand* form);
    int Wert2Screenalt10(int value, const TSkalFormZustand* form);
    int Screen2Wertalt10(int value, const TSkalFormZustand* form);
    static int Screen2Wertalt0(bool, int value) { return value; }
    // schrift: the value is a font size. The form's font factor is applied by the form.
    int Wert2ScreenX(int value, const TSkalFormZustand* form, bool schrift);
    int Screen2WertX(int value, const TSkalFormZustand& form, bool schrift);
    int Wert2ScreenFontdialog(int value, int monitorPpi) const;
    int Screen2WertFontdialog(int value, int monitorPpi) const;

    // The percentage a form is scaled by at ppi: truncate(ppi × 100 / 96).
    static int ScaleProzent(int ppi) { return ppi * 100 / kBasisPpi; }
    // The fit to the screen: the percentage to apply (0: none).
    static int RescaleProzent(const TRescaleEingabe& e);

    // Scales a freshly created form: at run time only the fit to the screen. True when the form
    // counts as scaled (its Scaled or Form_warscaled flag).
    bool ScaleForm(QWidget* form, TSkalFormZustand& zustand, bool mitscaleauto, bool sizeable);
    // Fits the form to the screen: enlarges small fixed dialogs, shrinks forms taller than it.
    void RescaleForm(QWidget* form, TSkalFormZustand& zustand, bool sizeable);
    // Undoes the last fit.
    void ReRescaleForm(QWidget* form, TSkalFormZustand& zustand);
    static void FormChangeScale(QWidget* form, int m, int d);

private:
    int m_dcPpi = kBasisPpi;
};

extern ToWinskal Winskal;
