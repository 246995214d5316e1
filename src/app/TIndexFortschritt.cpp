#include "app/TIndexFortschritt.h"

#include "app/FormNachrichten.h"
#include "base/TFormMessageEvent.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

QString TIndexFortschritt::StartText(const QString& dateiName)
{
    return (QStringLiteral(" Indexaufbau Datei: ") + dateiName.left(40)).left(60) + u' ';
}

std::optional<int> TIndexFortschritt::Position(int32_t anzahl)
{
    if (anzahl < 0)
        return std::nullopt;
    if (anzahl < 500 || anzahl % 1000 == 0)
        return anzahl % 10000;
    return std::nullopt;
}

void TIndexFortschritt::SendeAnAlleForms(int msg, qintptr wp, qintptr lp, const QString& text)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    // A form may close while it handles the message: hold them weakly across the sends.
    QList<QPointer<QWidget>> forms;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->testAttribute(Qt::WA_WState_Created))
            forms.append(w);
    }
    for (const QPointer<QWidget>& w : forms) {
        if (w) {
            TFormMessageEvent e(msg, wp, lp, text);
            QCoreApplication::sendEvent(w, &e);
        }
    }
}

void TIndexFortschritt::ReXFortschritt(const QString& DrName, ReXCallType CallType, int32_t KeyNr,
    int32_t DatSNrR, int32_t DatSNrW, void* DatS, uint16_t Len)
{
    Q_UNUSED(KeyNr);
    Q_UNUSED(DatSNrW);
    Q_UNUSED(DatS);
    Q_UNUSED(Len);
    using namespace FormNachrichten;
    switch (CallType) {
    case ReXFirst:
        SendeAnAlleForms(IndexAufbau, IndexAufbauStart, 0, StartText(DrName));
        break;
    case ReXPerform:
        if (const auto pos = Position(DatSNrR))
            SendeAnAlleForms(IndexAufbau, IndexAufbauPosition, *pos, QString());
        break;
    case ReXFinal:
        SendeAnAlleForms(IndexAufbau, IndexAufbauEnde, 0, QString());
        break;
    }
}
