// Helpers the layout engine's files share: W(n) and WS(n) of the form being styled, the colour
// percentages and black-or-white, and a control's child controls.
#pragma once

#include "base/ToWinskal.h"
#include "platform/TColor.h"
#include "ui/ToGrafik.h"
#include "ui/TpzForm.h"

#include <QList>
#include <QWidget>

namespace ToLayoutHilfe {

// W(n) and WF(n) of the form being styled; without a form the design value stands.
inline int lbW(QWidget* f, int n, bool schrift = false)
{
    if (auto* pf = qobject_cast<TpzForm*>(f))
        return pf->Wert2ScreenX(n, schrift, eFontFaktorUndef);
    return n;
}

// WS(n) and WSF(n): the scaling service with the form's state, no font factor.
inline int lbWS(QWidget* f, int n, bool schrift = false)
{
    if (auto* pf = qobject_cast<TpzForm*>(f)) {
        const TSkalFormZustand z = pf->SkalZustand();
        return Winskal.Wert2ScreenX(n, &z, schrift);
    }
    return Winskal.Wert2ScreenX(n, nullptr, schrift);
}

inline TColor lbP(TColor c, double p)
{
    return grafik().GetColorProzent_gc(c, p);
}

inline TColor lbSW(TColor c)
{
    return grafik().GetColorSchwarzWeiss_gc(c);
}

// Child controls of w in child order (the alignment watcher and other plain objects left out).
inline QList<QWidget*> lbKinder(const QWidget* w)
{
    QList<QWidget*> l;
    for (QObject* c : w->children())
        if (auto* cw = qobject_cast<QWidget*>(c); cw && !cw->isWindow())
            l << cw;
    return l;
}

} // namespace ToLayoutHilfe
