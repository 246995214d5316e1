// Controller of the locator calculator: the calculations on the dialog's record and the modal
// run of the form. The facade reads suebernahme after a take-over.
#pragma once

#include "stats/tools/TToolsKalklocCtrlRec.h"

#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>

class QWidget;
class TToolsKalklocForm;

class TToolsKalklocCtrl
{
public:
    TToolsKalklocCtrl() = default;
    ~TToolsKalklocCtrl();
    TToolsKalklocCtrl(const TToolsKalklocCtrl&) = delete;
    TToolsKalklocCtrl& operator=(const TToolsKalklocCtrl&) = delete;

    // Showing the calculator on a host panel is not used; without one it is a window of its own.
    void InitDirekt(QWidget* Aufpanel) { aufpanel = Aufpanel; }
    // True when the dialog ended with the take-over button.
    bool Execute();
    void ErstelleForm(std::function<void()> Fktuebernahme = {});
    void DestroyForm();

    void BerechneEntfernung(TToolsKalklocCtrlRec& r);
    void Koordinaten1(TToolsKalklocCtrlRec& r);
    void Koordinaten2(TToolsKalklocCtrlRec& r);
    void Koordinaten3(TToolsKalklocCtrlRec& r);
    void GetLoc1(TToolsKalklocCtrlRec& r);
    void GetLoc2(TToolsKalklocCtrlRec& r);
    void GetLoc3(TToolsKalklocCtrlRec& r);

    TToolsKalklocForm* Form() const { return m_form; }

    QString suebernahme;
    uint32_t setupID = 0;
    QWidget* aufpanel = nullptr;
    // Tests: called with the form once it is shown modally.
    static std::function<void(TToolsKalklocForm&)>& testBeimZeigen();

private:
    QPointer<TToolsKalklocForm> m_form;
};
