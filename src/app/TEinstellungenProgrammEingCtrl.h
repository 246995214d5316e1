// The program options as the options dialog edits them: colour palettes of the three map kinds,
// statistics colours, display switches, the own locator, the linked programs and the web links
// with the QRZ login. The controller moves them between the settings and its record; colour
// changes are stored at once so the map shows them, and Cancel writes back the record read at
// opening.
#pragma once

#include "app/container/TEinstellungenProgrammEingAlleCtrlRec.h"
#include "base/ToSetupKarten.h"
#include "platform/TColor.h"

#include <QString>
#include <array>
#include <functional>

class QWidget;
class TEinstellungenProgrammEingForm;
class Tmv4containerform;

class TEinstellungenProgrammEingCtrl
{
public:
    // The owner of the dialog and of its colour dialogs.
    void init(QWidget* aowner) { this->aowner = aowner; }
    // Runs the dialog; true when it was closed with OK. OK stores the form, anything else
    // writes back what was read at opening; the map redraws in every case.
    bool Execute();
    // Has the map window redraw all maps in the colours now stored.
    void anwendungfarben() const;
    // The background colour of input windows, the form's colour.
    TColor GetHGColor() const;
    // The locator calculator; its locator replaces the own locator shown.
    void Kalkloc();
    // Let the user choose the callbook program or the sibling program; a wrong file is refused
    // with an error and nothing is stored.
    void GetCallbook();
    void GetDraskel();
    // The print dialog; when confirmed the map window prints its maps as shown.
    void DruckeKarte();
    // A colour dialog preset to c; c takes the choice on OK (true).
    bool GetColor(TColor& c);

    QWidget* aowner = nullptr;
    TEinstellungenProgrammEingForm* Form = nullptr;
    QString DKPfad;
    QString CBPfad;
    QString skalkloc;
    // The map window that shows each colour change at once and prints; none: nothing to draw.
    Tmv4containerform* kartenfenster = nullptr;
    // Opens the program's help at a context; unset: no help.
    std::function<void(int kontext)> hilfe;

    // The dialogs the options open; tests put stand-ins here. Unset: the program's own.
    struct TDialoge
    {
        // Shows the filled form modally; answers its result (QDialog::Accepted for OK).
        std::function<int(TEinstellungenProgrammEingForm&)> anzeigen;
        std::function<bool(TColor&)> farbe;
        // A program file chosen for the question; empty when cancelled.
        std::function<QString(const QString& frage)> programmDatei;
        std::function<QString()> kalkloc;
        std::function<bool()> druck;
    };
    static TDialoge& dialoge();

    // was: 1 the colour part, 2 the program part, 3 both; other values do nothing.
    void InitDatenRec(TEinstellungenProgrammEingAlleCtrlRec& R, uint8_t was) const;
    void SpeichereDatenRec(const TEinstellungenProgrammEingAlleCtrlRec& R, uint8_t was) const;
    // Restores one palette (0-based) of a map kind to its default and makes it the chosen one;
    // the physical reset also drops a chosen globe background.
    void ResetPol(int palindex) const;
    void ResetPhys(int palindex) const;
    void ResetDL(int palindex) const;
    // Stores the globe background at once.
    void SetHGGlobus(TColor c) const;

    // The palette slot a colour field's tag stands for: the map kind and the slot (1-based);
    // false for tags of no colour field.
    static bool SlotFuerTag(int tag, enumKartenFarben& art, int& slot);
    // The program files the options accept for the callbook and the sibling logbook program.
    static bool IstCallbookProgramm(const QString& pfad);
    static bool IstDraskelProgramm(const QString& pfad);
    // "wjweb.txt" in the data folder: six lines, user-only, since it holds the QRZ password.
    static QString WebDateiPfad();
    static bool SchreibeWebDatei(const std::array<QString, 4>& web, const QString& user, const QString& pw);
    // The hotline marker "mvprotokoll.dat" in the folder the program started in, where the next
    // start looks for it.
    static QString HotlineMarkerPfad();
    static bool SetzeHotlineMarker(bool an);
};
