// Base of every window of the program: converts 96-dpi layout values into pixels of the form,
// takes its font from the layout settings and computes the font factor against the 9 pt
// reference, and is the one entry point for modal display and flicker suppression.
#pragma once

#include "base/ToWinskal.h"
#include "platform/TColor.h"
#include "ui/TRechtsCtrlHook.h"
#include "ui/enumFontFaktor.h"
#include "ui/enumPaintPanelMuster.h"

#include <QDialog>
#include <QImage>
#include <functional>

class TpzForm : public QDialog
{
    Q_OBJECT
public:
    explicit TpzForm(QWidget* owner = nullptr, Qt::WindowFlags flags = Qt::Window);
    ~TpzForm() override;

    // Installs the base form's hooks; the main window calls it a second time.
    void InitFormEreignisse();

    // Hooks for a move to a monitor with another DPI; empty in the base.
    virtual void DoFormAfterMonitorDpiChanged(QObject* sender, int oldDpi, int newDpi);
    virtual void DoFormBeforeMonitorDpiChanged(QObject* sender, int oldDpi, int newDpi);
    // The form whose scaling state governs this one; forms shown inside another return the host.
    virtual TpzForm* GetSkalForm();
    // Side panel hooks; empty in the base.
    virtual void DoFormInitRechtsCtrl() { }
    virtual void DoFormSpeichereRechtsCtrl(bool onclose_oder_neuaufbau) { Q_UNUSED(onclose_oder_neuaufbau); }

    // A 96-dpi layout value in pixels of this form, and back.
    virtual int Wert2ScreenX(int i, bool schrift = false, enumFontFaktor eFontFaktor = eFontFaktorUndef);
    int Screen2WertX(int i, bool schrift = false, enumFontFaktor eFontFaktor = eFontFaktorUndef);
    int MultFontFaktor(int i, enumFontFaktor e) const;
    int DivFontFaktor(int i, enumFontFaktor e) const;

    // Font factors against the 9 pt reference; true when the form's font differs from 9 pt.
    bool BerechneFontFaktor(bool erzwingen);
    // Takes font name and size from the layout settings and, when the size is not 9 pt, scales the
    // client size, the free-standing controls and the fonts that do not follow their parent.
    void WendeLayoutSchriftAn();

    // Flicker suppression while a form is built (trace lines only in this program).
    void UnterdrueckeFlackern(bool hauptwin);
    void KeinFlackern(bool b, bool hauptwin);
    // Shows the form modally and returns the modal result.
    int ShowTransparentModal(QWidget* AParent = nullptr);
    // The next control in tab order, as the platform finds it.
    QWidget* FindeNextControl(QWidget* CurControl, bool GoForward, bool CheckTabStop, bool CheckParent);

    // Side panel. The object is created only while ToSetups.DK7Erlaubt is on (never in this
    // program); one that exists is reached through the scaling form and freed with the form.
    TRechtsCtrlHook* RechtsCtrl();
    void SetRechtsCtrlAktiv();
    void AktualisiereRechtsCtrl();
    void SchliesseRechtsCtrl();
    void OeffneRechts(int Gruppe_ID, int KapitelBtn_ID);
    // The panel object registers itself here when it is made for this form, and leaves when freed.
    void RechtsCtrlEintragen(TRechtsCtrlHook* r) { m_rechtsCtrl = r; }
    void RechtsCtrlAustragen(TRechtsCtrlHook* r)
    {
        if (m_rechtsCtrl == r)
            m_rechtsCtrl = nullptr;
    }
    // Tests: makes the panel object of a form once the switch allows it. No library installs a
    // maker while the switch stays off; unset, no form gets a panel object.
    static std::function<TRechtsCtrlHook*(TpzForm*)>& RechtsCtrlFabrik();

    // The scaling state the screen-scaling service reads.
    TSkalFormZustand SkalZustand() const;

    // The form's resize handler, when it has one; layout operations call it with no sender.
    std::function<void()> OnResize;

    // The platform form's Scaled property.
    bool Scaled = true;
    bool Form_warscaled = false;
    bool Form_neuscaled = false;
    bool Form_norescale = false;
    double Form_SkalFaktorFontFont = 0;
    double Form_SkalFaktorFontHeight = 0;
    double Form_SkalFaktorFontWidth = 0;
    int Form_SkalFaktorRescale = 0;
    bool Form_origscaled = false;
    bool Form_scale_wie_nosizeable = false;
    QWidget* Form_scrollboxInhalt = nullptr;
    QWidget* Form_scrollboxMenue = nullptr;
    bool Form_dpiwurdegesetzt = false;
    // The form's own pixels per inch, used instead of its monitor's when Form_dpiwurdegesetzt is set.
    int PixelsPerInch = 96;
    int origWidth = 0;
    int SetupID = 0;

    // Page-background cache of the theme background painter (only the main window's is used):
    // the bitmaps and the pattern, pattern id and colour they were last built with.
    QImage tbuntergrundseiten;
    QImage tbuntergrundseitenhell;
    QImage tbuntergrundseitenhellhell;
    QImage tbuntergrundseitenOrig;
    QImage tbuntergrundseitenOrigGrau;
    QImage tbuntergrundseitenhellOrig;
    enumPaintPanelMuster altHWintbuntergrundseitenMuster = ePaintPNone;
    enumThemaMusterID altHWintbuntergrundseitenMusterID = eThemaMusterIDNone;
    TColor altHWintbuntergrundseitenColor = 0;
    enumPaintPanelMuster altHWintbuntergrundseitenhellMuster = ePaintPNone;
    enumThemaMusterID altHWintbuntergrundseitenhellMusterID = eThemaMusterIDNone;
    TColor altHWintbuntergrundseitenhellColor = 0;
    enumPaintPanelMuster altHWintbuntergrundseitenhellhellMuster = ePaintPNone;
    enumThemaMusterID altHWintbuntergrundseitenhellhellMusterID = eThemaMusterIDNone;
    TColor altHWintbuntergrundseitenhellhellColor = 0;

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    bool m_bildschirmVerbunden = false;
    int m_letzteDpi = 96;
    TRechtsCtrlHook* m_rechtsCtrl = nullptr;
};
