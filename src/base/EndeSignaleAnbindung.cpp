#include "base/EndeSignaleAnbindung.h"

#include "platform/TEndeSignale.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace EndeSignaleAnbindung {

void verbinde(TEndeSignale& signale, std::function<void()> schliessen)
{
    signale.schliessen = [schliessen = std::move(schliessen)](int) {
        schliessen();
        // Only a running main loop is left; tests that run none keep theirs.
        QCoreApplication::quit();
    };
    signale.warten = [] { beendeOffenenDialog(); };
    QPointer<TEndeSignale> s(&signale);
    QTimer::singleShot(0, &signale, [s] {
        if (s)
            s->freigeben();
    });
}

void beendeOffenenDialog()
{
    if (QWidget* menue = QApplication::activePopupWidget()) {
        menue->close();
        return;
    }
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* d = qobject_cast<QDialog*>(modal))
        d->reject();
    else if (modal)
        modal->close();
}

} // namespace EndeSignaleAnbindung
