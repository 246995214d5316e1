// Controller of the import wizard "Logbuchimport": the user describes a text logbook file the
// reader could not recognise (delimited or fixed width, separator or column breaks, first line,
// column names and formats, which column holds which QSO field). Every page fills itself from the
// import definition that the caller's accessor carries and writes its values back when the user
// goes on or finishes; going back stores nothing, and the definition is never stored as a row.
#pragma once

#include "import/TLogEinlesenAssiCtrlRec.h"

#include <QPointer>
#include <QString>
#include <functional>

class QWidget;
class TdbImporteinstellung;
class TdbProject;
class TLogEinlesenAssiForm;
class TpzForm;

class TLogEinlesenAssiCtrl
{
public:
    TLogEinlesenAssiCtrl() = default;

    // Keeps the four values; the file has not been analysed yet.
    void Init(QWidget* aowner, TdbProject* dbProjectFest, TdbImporteinstellung* dbImportEinstellung,
        const QString& DateiName);
    // Shows the wizard modally; true when it ends with OK. An exception while it is shown ends
    // it with false.
    bool Execute();

    // Fill a page from the definition (called when the page becomes active).
    void InitWerte1();
    void InitWerte2a();
    void InitWerte2b();
    // mitStandardnamen false keeps the column names of the definition (back from "mehr  >>").
    void InitWerte3(bool mitStandardnamen = true);
    // Write a page's values into the definition.
    void SpeicherWerte1();
    void SpeicherWerte2a();
    void SpeicherWerte2b();
    void SpeicherWerte3();
    // The definition describes a delimited file.
    bool IstCSV() const;
    // "mehr  >>": stores the last page, opens the manual field mapping on the same definition,
    // then fills the page again.
    void FeldZuordnungDK();

    // Replaces the modal display in tests: gets the built window, returns its result.
    static std::function<int(TpzForm&)>& ModalErsatz();

    TdbImporteinstellung* Definition() const { return dbImportEinstellung; }
    const QString& Datei() const { return Dateiname; }
    bool Gestartet() const { return Start; }
    // The window while it is shown.
    TLogEinlesenAssiForm* Form = nullptr;

private:
    // The page data from the definition (all fields), and the definition's fields set from it.
    TLogEinlesenAssiCtrlRec LeseDefinition() const;

    QPointer<QWidget> aowner;
    TdbProject* dbProjectFest = nullptr;
    TdbImporteinstellung* dbImportEinstellung = nullptr;
    QString Dateiname;
    bool Start = false;
};
