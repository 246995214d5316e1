// The one table that maps the Windows font names of stored settings and layouts to installed
// fonts (Liberation and DejaVu). Every widget, the map engine and text-measuring hit tests take
// their fonts through it so that text is measured the same everywhere.
#pragma once

#include <QFont>
#include <QString>

namespace FontSubstitution {

// The installed family for a Windows font name (case-blind); other names come back unchanged.
QString familyFor(const QString& windowsName);
// A font of that Windows name and point size, with the mapped family.
QFont font(const QString& windowsName, int pointSize);
// Registers the table with Qt's own substitution, so QFont("Arial") resolves the same way.
void install();

} // namespace FontSubstitution
