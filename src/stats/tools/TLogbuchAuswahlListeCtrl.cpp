/*
 * Lets the user pick a logbook and leaves its number in ergebnis. Execute counts the projects, but
 * only up to two: with several it shows the list form, which fetches its lines through getListe,
 * and NummerZuZeile turns the chosen line back into a number. A single logbook is taken without
 * asking, and with none the result is 0. Init comes before Execute, as it sets the owner, the
 * caption and whether the choice becomes the current logbook.
 */
#include "stats/tools/TLogbuchAuswahlListeCtrl.h"

#include "base/BaseHooks.h"
#include "logbook/TToProjecte.h"
#include "logbook/TdbProject.h"
#include "stats/tools/TLogbuchAuswahlListeForm.h"
#include "ui/MeldungWinRecs.h"

#include <QListWidget>
#include <QPointer>
#include <QTimer>

#include <memory>

void TLogbuchAuswahlListeCtrl::Init(QWidget* owner, bool aendern, const QString& caption)
{
    aowner = owner;
    AktProject_aendern = aendern;
    Formcaption = caption;
    ergebnis = -1;
}

void TLogbuchAuswahlListeCtrl::getListe(QStringList& Liste, int& Listeindex, uint8_t sort)
{
    ToProjecte().getListeLogs(Liste, Listeindex, sort);
}

// Rebuilds the line of each project and compares the whole text, for instance "Home  (log.adi)"
// with two blanks. The format must therefore match the lines from getListe exactly. Of two
// projects with the same line the first one read wins.
int TLogbuchAuswahlListeCtrl::NummerZuZeile(const QString& zeile)
{
    TdbProject db(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
    for (bool gef = db.Erste(1, eDBLimitAll); gef; gef = db.Naechste(false, true)) {
        if (db.Name() + QStringLiteral("  (") + db.ImportDatei() + u')' == zeile)
            return db.autore();
    }
    return -1;
}

bool TLogbuchAuswahlListeCtrl::Execute()
{
    const int vorher = ToProjecte().getAktProject()->autore();
    ergebnis = vorher;
    auto db = std::make_unique<TdbProject>(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
    // Only none, one or more matter; the table's record count is not known before a read.
    int anzahl = 0;
    for (bool gef = db->Erste(1, eDBLimitAll); gef && anzahl < 2; gef = db->Naechste(false, true))
        ++anzahl;
    if (anzahl == 0)
        BaseHooks::messages().pzHinweis(QStringLiteral("Logbuchauswahl"),
            QStringLiteral("Kein Logbuch gefunden."), QStringLiteral("Die Liste der Logbücher ist leer."),
            false);
    if (anzahl > 1) {
        // Releases the table before the dialog, so that it is not held while the user chooses.
        db.reset();
        auto* form = new TLogbuchAuswahlListeForm(aowner, this, Formcaption);
        QPointer<TLogbuchAuswahlListeForm> f(form);
        if (testBeimZeigen())
            QTimer::singleShot(0, form, [f] {
                if (f)
                    testBeimZeigen()(*f);
            });
        const int mr = form->ShowTransparentModal();
        if (mr == mrOk) {
            TLogbuchAuswahlListeCtrlRec r;
            // No selected line keeps the current logbook as the result.
            if (QListWidgetItem* item = form->ListBox1->currentItem()) {
                r.aktLog = item->text();
                const int nr = NummerZuZeile(r.aktLog);
                if (nr >= 0)
                    ergebnis = nr;
            }
        }
        // The chosen text was copied before this, because the list items die with the form.
        delete form;
        // A cancelled dialog sets the former logbook again.
        if (AktProject_aendern)
            ToProjecte().setAktProject(mr == mrOk ? ergebnis : vorher, false);
        return mr == mrOk;
    }
    // Reads from the start again, since the counting loop has already moved past the only record.
    ergebnis = db->Erste(1, eDBLimitAll) ? db->autore() : 0;
    if (anzahl == 1) {
        BaseHooks::messages().pzHinweis(QStringLiteral("Logbuchauswahl"),
            QStringLiteral("Logbuch übernommen."), QStringLiteral("Logbuch:\n") + db->ImportDatei(), false);
        // The only logbook is the one to work with.
        if (AktProject_aendern)
            ToProjecte().setAktProject(ergebnis, false);
    }
    return true;
}

std::function<void(TLogbuchAuswahlListeForm&)>& TLogbuchAuswahlListeCtrl::testBeimZeigen()
{
    static std::function<void(TLogbuchAuswahlListeForm&)> f;
    return f;
}
