// The logbook choice: lets the user pick one logbook project and, on request, makes it the
// current one. With one logbook or none there is nothing to choose and no list is shown.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

class QWidget;
class TLogbuchAuswahlListeForm;

struct TLogbuchAuswahlListeCtrlRec
{
    QString aktLog; // the chosen list line
};

class TLogbuchAuswahlListeCtrl
{
public:
    void Init(QWidget* aowner, bool AktProject_aendern, const QString& Formcaption);
    // True exactly when a choice was taken (or there was nothing to choose).
    bool Execute();
    // The list lines in order sort (0 or 1: number, 2: name) and the line to select.
    void getListe(QStringList& Liste, int& Listeindex, uint8_t sort);
    // The logbook number behind a list line; -1 when no logbook has that line.
    static int NummerZuZeile(const QString& zeile);

    QWidget* aowner = nullptr;
    bool AktProject_aendern = false;
    int32_t ergebnis = -1;
    QString Formcaption;
    // Tests: called with the list once it is shown modally.
    static std::function<void(TLogbuchAuswahlListeForm&)>& testBeimZeigen();
};
