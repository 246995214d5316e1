// A private window message (33231 closes for an update, 33232 hides the side panels, 33233
// drives the index-rebuild progress) as a posted Qt event. The event owns its text, so a
// broadcast text stays valid until every form has handled it.
#pragma once

#include <QEvent>
#include <QString>

class TFormMessageEvent : public QEvent
{
public:
    TFormMessageEvent(int msg, qintptr wp, qintptr lp, const QString& text = QString())
        : QEvent(eventType())
        , msg(msg)
        , wp(wp)
        , lp(lp)
        , text(text)
    { }

    // The one registered event type of all private window messages.
    static QEvent::Type eventType();

    // Posts the message to every top-level window of the application; nothing without one.
    static void postToAllForms(int msg, qintptr wp, qintptr lp, const QString& text);

    const int msg;
    const qintptr wp;
    const qintptr lp;
    const QString text;
};
