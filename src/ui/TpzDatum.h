// The date field: ten characters "dd.mm.yyyy", step arrows that move the date by one day, a
// button that opens a month calendar below the field (above it when there is no room), and
// completion of a partly typed date when the field is left.
#pragma once

#include "ui/TpzEdit.h"

#include <QPointer>

class QCalendarWidget;
class QFrame;
class QTimeEdit;
class TpzUpDown;

class TpzDatum : public TpzEdit
{
    Q_OBJECT
public:
    explicit TpzDatum(QWidget* owner = nullptr);

    TpzUpDown* UpDown = nullptr;
    bool erstaufruf = true;
    QWidget* calbgparent = nullptr;
    bool ZeitStattDatum = false;
    QCalendarWidget* Calendar = nullptr;
    QTimeEdit* ZeitPicker = nullptr;
    TpzBitBtn* btn = nullptr;
    bool PfeilHochFrueher = false;
    QFrame* CalBG = nullptr;

    void HideKalenderOderZeitpicker();
    bool KalenderOderZeitpickerSichtbar() const;
    QCalendarWidget* GetKalender() const { return Calendar; }
    void HideUpDown();

    void eonenter(QObject* sender) override;
    void eonexit(QObject* sender) override;
    void SetEnabled(bool b) override;

    // One step of the arrows: up is one day later (earlier with PfeilHochFrueher).
    void Pfeil(bool hoch);
    // Opens the calendar, or closes it when it is open.
    void KalenderKlick();

protected:
    void Anordnen() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // The field's date, or today when its text is no date.
    int32_t DatumOderHeute() const;
    bool EscapeBehandeln(QKeyEvent* k);
    void Neuzeichnen();
};
