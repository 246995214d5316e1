#include "base/TFormMessageEvent.h"

#include <QApplication>
#include <QWidget>

QEvent::Type TFormMessageEvent::eventType()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

void TFormMessageEvent::postToAllForms(int msg, qintptr wp, qintptr lp, const QString& text)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // Only forms that have a window: widgets never shown have none yet.
        if (w->testAttribute(Qt::WA_WState_Created))
            QCoreApplication::postEvent(w, new TFormMessageEvent(msg, wp, lp, text));
    }
}
