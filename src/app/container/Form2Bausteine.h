// Small building blocks the second container form's source files share: its trace line and a
// control made with its object name.
#pragma once

#include "base/TProgrammFkt.h"

#include <QString>
#include <QWidget>

namespace Form2Bausteine {

inline void trace(const QString& s)
{
    ProgrammFkt.SQLMonitor(QStringLiteral("Tmv4containerform2.") + s);
}

template <class T> T* benannt(QWidget* parent, const QString& name)
{
    auto* w = new T(parent);
    w->setObjectName(name);
    return w;
}

} // namespace Form2Bausteine
