// Small building blocks the settings controllers of the side panel share: their trace lines, the
// panel's lock released on every way out, texts through the translation hook, and the map
// window's switches set as a click sets them.
#pragma once

#include "base/GlobaleHelfer.h"
#include "base/TProgrammFkt.h"
#include "base/ToStrings.h"
#include "ui/sidepanel/TRechtsCtrlBasis.h"

#include <QCheckBox>
#include <QListWidget>
#include <initializer_list>

namespace RechtsHilfe {

inline constexpr enumRechtsCtrlWo Mitte = eRechtsCtrlEinstellungenMitte;

inline void spur(const char* klasse, const QString& s)
{
    ProgrammFkt.SQLMonitor(QString::fromLatin1(klasse) + u'.' + s);
}

// Unlocks the panel however the handler is left.
struct Entsperren
{
    TRechtsCtrlBasis& p;
    ~Entsperren() { p.gesperrt = false; }
};

inline QString U(const char* s)
{
    return Uebersetze(QString::fromUtf8(s));
}

// Entries as comma text, each through the translation hook.
inline QString liste(std::initializer_list<const char*> l)
{
    QStringList s;
    for (const char* e : l)
        s << U(e);
    return TToStrings::listToCommaText(s);
}

// "<b>" + word + "</b>" + rest: the framework renders the markup, no blank of its own between.
inline QString kopf(const char* wort, const char* rest)
{
    return QStringLiteral("<b>") + U(wort) + QStringLiteral("</b>") + U(rest);
}

inline bool gehakt(const QListWidget* l, int i)
{
    const QListWidgetItem* it = l ? l->item(i) : nullptr;
    return it && it->checkState() == Qt::Checked;
}

// A palette row index inside a table of N rows; the first row for one out of range.
template <size_t N> int zeile(int i)
{
    return i >= 0 && i < int(N) ? i : 0;
}

// Sets a switch of the map window as a click does, so its own handler follows.
inline void setzeHaken(QCheckBox* c, bool an)
{
    if (!c || c->isChecked() == an)
        return;
    if (c->isEnabled())
        c->click();
    else
        c->setChecked(an);
}

} // namespace RechtsHilfe
