#include "ui/sidepanel/TFensteraufteilungPanel.h"

namespace AufteilungPanelHilfe {
QWidget* ErstesKind(const QWidget* w)
{
    if (!w)
        return nullptr;
    for (QObject* o : w->children())
        if (auto* k = qobject_cast<QWidget*>(o))
            return k;
    return nullptr;
}
} // namespace AufteilungPanelHilfe

QWidget* TFensteraufteilungPanel::Innen() const
{
    return AufteilungPanelHilfe::ErstesKind(AufteilungPanelHilfe::ErstesKind(this));
}

void TFensteraufteilungPanel::Einpassen()
{
    if (QWidget* rahmen = AufteilungPanelHilfe::ErstesKind(this)) {
        rahmen->setGeometry(rect());
        if (QWidget* innen = AufteilungPanelHilfe::ErstesKind(rahmen))
            innen->setGeometry(rahmen->rect().adjusted(Rand, Rand, -Rand, -Rand));
    }
}

void TFensteraufteilungPanel::resizeEvent(QResizeEvent* e)
{
    QFrame::resizeEvent(e);
    Einpassen();
    if (OnResize)
        OnResize(this);
}
