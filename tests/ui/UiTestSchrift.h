// A design-time font of the fixture forms: name, size in points and bold, as a form designer sets it.
#pragma once

#include <QFont>

inline QFont testSchrift(const char* name, int punkte = 9, bool fett = false)
{
    QFont f(QString::fromLatin1(name));
    f.setPointSize(punkte);
    f.setBold(fett);
    return f;
}
