/*
 * Shows the message dialogs and returns the user's answer. Each kind of message fills a form of
 * its own and passes it to zeige, which normally runs it modally. In test mode zeige shows the
 * form without waiting, records what it displays, plays the next queued answer and returns the
 * result in the same way. Answers are consumed in order, so they must be queued in the order the
 * dialogs appear.
 */
#include "ui/ToMessages.h"

#include "ui/TAchtungForm.h"
#include "ui/TFehlerForm.h"
#include "ui/THinweisForm.h"
#include "ui/TJaNeinFrageForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

ToMessages& ToMessages::instance()
{
    static ToMessages service;
    return service;
}

void ToMessages::install()
{
    BaseHooks::setMessageService(this);
}

// Switching in either direction empties both lists, so answers must be queued after this call.
void ToMessages::setTestModus(bool on)
{
    m_testModus = on;
    testAntworten.clear();
    testAnzeigen.clear();
}

bool ToMessages::pzJaNeinFrage(
    const QString& caption, const QString& ueberschrift, const QString& frage, bool vorgabe)
{
    TJaNeinFrageForm form;
    form.DatenInForm({ caption, ueberschrift, frage, vorgabe });
    // Any result but mrYes counts as no, including closing the dialog.
    return zeige(form, QStringLiteral("JaNeinFrage")) == mrYes;
}

// rec is a copy: DatenAusForm writes the check box state into it after the dialog ends, and the
// caller's record stays untouched.
bool ToMessages::hinweis(const QString& art, THinweisWinRec rec)
{
    THinweisForm form;
    form.DatenInForm(rec);
    zeige(form, art);
    form.DatenAusForm(rec);
    return rec.check_checked;
}

bool ToMessages::pzHinweis(
    const QString& caption, const QString& ueberschrift, const QString& hinweisText, bool check)
{
    return hinweis(QStringLiteral("Hinweis"), { caption, ueberschrift, hinweisText, false, check, false });
}

bool ToMessages::pzWeiter(
    const QString& caption, const QString& ueberschrift, const QString& hinweisText, bool check)
{
    return hinweis(QStringLiteral("Weiter"), { caption, ueberschrift, hinweisText, true, check, false });
}

void ToMessages::pzFertig(const QString& ueberschrift, const QString& hinweisText)
{
    hinweis(QStringLiteral("Fertig"), { {}, ueberschrift, hinweisText, false, false, false });
}

void ToMessages::pzAchtung(const QString& ueberschrift, const QString& hinweisText)
{
    TAchtungForm form;
    form.DatenInForm({ ueberschrift, hinweisText });
    zeige(form, QStringLiteral("Achtung"));
}

void ToMessages::pzFehler(const QString& fehler)
{
    TFehlerForm form;
    form.DatenInForm({ fehler });
    zeige(form, QStringLiteral("Fehler"));
}

int ToMessages::zeige(TMeldungForm& form, const QString& art)
{
    if (!m_testModus)
        return form.ShowTransparentModal();

    form.setResult(mrNone);
    // Visibility, focus and final size can only be read once the form is shown.
    form.show();
    Anzeige a;
    a.art = art;
    a.caption = form.windowTitle();
    a.ueberschrift = form.Label1->text();
    a.text = form.Label2->text();
    for (QPushButton* b : form.buttons()) {
        a.buttons << b->text();
        if (b->isDefault())
            a.vorgabeButton = b->objectName();
    }
    QWidget* fokus = form.focusWidget();
    if (auto* b = qobject_cast<QPushButton*>(fokus))
        a.fokusButton = b->objectName();
    if (auto* c = form.findChild<QCheckBox*>(QStringLiteral("ccheck")))
        a.checkSichtbar = c->isVisible();
    a.groesse = form.size();
    a.umgebrochen = form.Label2->wordWrap();
    // Runs before the queue is read, so an answer added by this hook still applies to this dialog.
    if (testBeimZeigen)
        testBeimZeigen(form);

    Antwort antwort;
    if (!testAntworten.empty()) {
        antwort = testAntworten.front();
        testAntworten.pop_front();
    }
    if (antwort.ankreuzen) {
        // A hidden box is not ticked, since a user could not reach it either.
        if (auto* c = form.findChild<QCheckBox*>(QStringLiteral("ccheck")); c && c->isVisible())
            c->setChecked(true);
    }
    switch (antwort.aktion) {
    case Antwort::Aktion::Enter:
    case Antwort::Aktion::Escape: {
        // The key goes where the user's key would go: the focused control first, then the form.
        const int key = antwort.aktion == Antwort::Aktion::Enter ? Qt::Key_Return : Qt::Key_Escape;
        QKeyEvent druck(QEvent::KeyPress, key, Qt::NoModifier);
        // sendEvent delivers at once, so the key has taken effect before the result is read, and
        // the event may live on the stack.
        QApplication::sendEvent(fokus ? fokus : &form, &druck);
        break;
    }
    case Antwort::Aktion::Klick:
        // An unknown button name clicks nothing, and the dialog is then closed below.
        if (auto* b = form.findChild<QPushButton*>(antwort.button))
            b->click();
        break;
    case Antwort::Aktion::Schliessen:
        form.close();
        break;
    }
    // An answer that left the dialog open (a key nothing handles) counts as closing it.
    if (form.isVisible())
        form.close();
    // Read only after the form has closed, so that the record holds the final result.
    a.modalResult = form.result();
    testAnzeigen.push_back(a);
    return a.modalResult;
}
