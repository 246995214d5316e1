// Qt's own German texts for the standard dialogs and context menus (colour, file and print
// dialogs, the edit menu of text fields), so nothing of the toolkit speaks English.
#pragma once

#include <QString>

class QCoreApplication;

namespace QtUebersetzung {

// The folder Qt's translation catalogues are installed in.
QString ordner();
// Loads Qt's German catalogues into the application; false (and the English texts stay) when the
// catalogues are not installed. Calling it again installs nothing twice.
bool installiere(QCoreApplication& app);

} // namespace QtUebersetzung
