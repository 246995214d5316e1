// The program settings as a group of a form's side panel: own locator, the sibling program's
// folder, the web addresses beside a call search with the QRZ login, the browser choice and the
// callbook folder. Loads them through the program options controller and stores every change at
// once. Made only while the side panel is allowed (never in this program), nested in the map
// settings; tests build it directly.
#pragma once

#include "app/container/IEinstellungenProgrammEingCtrl.h"
#include "app/container/TProgRec.h"

#include <QString>
#include <functional>
#include <memory>

class QObject;
class QWidget;
class TpzForm;
class TRechtsCtrlBasis;

class TProgControlRechtsCtrl
{
public:
    TProgControlRechtsCtrl(TpzForm* Owner, bool InUnterEbene);
    ~TProgControlRechtsCtrl();
    TProgControlRechtsCtrl(const TProgControlRechtsCtrl&) = delete;
    TProgControlRechtsCtrl& operator=(const TProgControlRechtsCtrl&) = delete;

    void EinstellungenRechts();
    void SpeichereRechts(bool onclose_oder_neuaufbau);
    void ShowHinweisRechts(const QString& s);
    void ShowZusatzRechts(QWidget* c);
    bool IstSichtbar() const;

    // The change handler of every bound element, and the link handlers.
    void RechtsAnpassen(QObject* Sender);
    void LocatorBerechnenClick(QObject* Sender);
    void DraskelOrdnerAendernClick(QObject* Sender);
    void CallbookOrdnerAendernClick(QObject* Sender);
    void WebStandardEinsetzenClick(QObject* Sender);
    void ProgrammHilfeClick(QObject* Sender);

    // The owner's side panel; none when it has none.
    TRechtsCtrlBasis* Panel() const;
    // The caption of the QRZ service's login fields.
    static QString QRZName();

    bool DatenInitialisiert = false;
    TpzForm* RechtsOwner = nullptr;
    TProgRec RechtsRec;
    bool InUnterEbene = false;
    std::unique_ptr<IEinstellungenProgrammEingCtrl> KarteEinstellungenKartenFarbenCtrlRechts;
    bool edge_geaendert = false;
    TProgIDRec IDRec;
    // Opens the program's help at a context; unset: no help.
    std::function<void(int kontext)> hilfe;

private:
    void zeigeQRZ(TRechtsCtrlBasis& p, bool v);
};
