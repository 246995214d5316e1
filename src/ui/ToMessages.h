// The message service every subsystem reports through: yes/no question, notice, continue
// notice, completion notice, warning and error, each a modal dialog. It stands behind the base
// layer's message hook once installed. Its test mode shows each dialog without waiting, answers
// it from a script (keys or button clicks) and keeps a record of what was shown.
#pragma once

#include "base/BaseHooks.h"
#include "ui/MeldungWinRecs.h"

#include <QSize>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

class TMeldungForm;

class ToMessages final : public IMessageService
{
public:
    // The one service object.
    static ToMessages& instance();

    // Headings callers pass to a warning about an input form.
    const QString caEingabe = QStringLiteral("Eingabedaten unvollständig!");
    const QString caUngueltig = QStringLiteral("Ungültige Daten!");

    // Makes this service the base layer's message hook.
    void install();

    bool pzJaNeinFrage(
        const QString& caption, const QString& ueberschrift, const QString& frage, bool vorgabe) override;
    bool pzHinweis(
        const QString& caption, const QString& ueberschrift, const QString& hinweis, bool check) override;
    bool pzWeiter(
        const QString& caption, const QString& ueberschrift, const QString& hinweis, bool check) override;
    // The notice with the caption "Hinweis" and no check box.
    void pzFertig(const QString& ueberschrift, const QString& hinweis);
    void pzAchtung(const QString& ueberschrift, const QString& hinweis);
    void pzFehler(const QString& fehler) override;
    // Nothing is kept between calls, so there is nothing to free.
    void EntfernePreloads() { }

    // --- Test mode ---------------------------------------------------------------------------
    // What the user does in the next dialog.
    struct Antwort
    {
        enum class Aktion { Enter, Escape, Klick, Schliessen };
        Aktion aktion = Aktion::Enter;
        // Object name of the button for Klick ("pzBitBtn1", "pzBitBtn2").
        QString button;
        // Ticks the check box first, when it is shown.
        bool ankreuzen = false;
    };
    // One dialog as it was shown.
    struct Anzeige
    {
        QString art; // "JaNeinFrage", "Hinweis", "Weiter", "Fertig", "Achtung", "Fehler"
        QString caption;
        QString ueberschrift;
        QString text;
        QStringList buttons;
        QString vorgabeButton;
        QString fokusButton;
        bool checkSichtbar = false;
        QSize groesse;
        bool umgebrochen = false;
        int modalResult = 0;
    };

    // In test mode no dialog waits: each takes the next scripted answer, Enter when none is left.
    void setTestModus(bool on);
    bool testModus() const { return m_testModus; }
    std::deque<Antwort> testAntworten;
    std::vector<Anzeige> testAnzeigen;
    // Called with each form while it is shown in test mode, before the answer is given.
    std::function<void(TMeldungForm&)> testBeimZeigen;

private:
    ToMessages() = default;
    // Shows the filled form modally (or answers it in test mode); returns its modal result.
    int zeige(TMeldungForm& form, const QString& art);
    // The notice and continue dialogs; returns the check box state.
    bool hinweis(const QString& art, THinweisWinRec rec);

    bool m_testModus = false;
};
