// The controller of the manual field mapping window ("Importassistent"): fills the window from
// the project's logbook layout (import 0, shown only) or from the import definition under work
// (import 2, written back on OK), runs it and reports whether the import goes on.
//
// Test hook: while ModalErsatz() is set, Execute hands it the filled window instead of showing it
// modally; the hook drives the window and returns the modal result (mrOk, mrCancel, or mrNo for
// "gesamten Import abbrechen"). The wizard's and the reader's tests answer the window this way.
#pragma once

#include "import/TLogImportFeldzuordnungKomplettCtrlRec.h"

#include <QStringList>
#include <cstdint>
#include <functional>

class QWidget;
class TdbImporteinstellung;
class TdbProject;
class TLogImportFeldzuordnungKomplettForm;

class TLogImportFeldzuordnungKomplettCtrl
{
public:
    TLogImportFeldzuordnungKomplettCtrl(QWidget* aowner, uint8_t import, TdbProject& dbProjectFest,
        TdbImporteinstellung& dbImportEinstellung, bool showFenster);

    static std::function<int(TLogImportFeldzuordnungKomplettForm&)>& ModalErsatz();

    // False only when the user aborts the whole import.
    bool Execute();
    // Adds the file's column names to ts: the names of the column descriptors in order, up to
    // the first empty one.
    void getFeldListe(QStringList& ts) const;
    // The columns not yet assigned, sorted. tstags holds the assigned column numbers as decimal
    // texts. Columns the import fills by itself never show, and an assigned "DOK", "QSL_RDK" or
    // "QSL_SDK" takes its twin off the list.
    void getListeNichtZugeordnet(QStringList& tsListe, const QStringList& tstags) const;
    // The row buttons' action; this program enters no default values.
    bool AktionText(bool Loeschen, int FeldNr);

    uint8_t Import() const { return import; }

private:
    void fuelleRec(TLogImportFeldzuordnungKomplettCtrlRec& R);
    void speichere(TLogImportFeldzuordnungKomplettCtrlRec& R);

    QWidget* aowner;
    uint8_t import;
    bool showFenster;
    TdbProject& dbProjectFest;
    TdbImporteinstellung& dbImportEinstellung;
    QStringList m_spalten;
};
