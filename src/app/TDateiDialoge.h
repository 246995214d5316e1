// The file and folder dialogs of the lower layers, shown as the platform's dialogs. A dialog asked
// for no folder opens where its kind (its title) last took a file or folder from, kept in the
// user's settings, not in the program's start folder.
#pragma once

#include "base/BaseHooks.h"

#include <QString>
#include <functional>

class QFileDialog;

class TDateiDialoge : public IFileDialogs
{
public:
    bool openSaveFileDialog(QWidget* parent, const QString& defExt, const QString& filter,
        const QString& initialDir, const QString& title, QString& dest, bool isOpenDialog) override;
    bool selectDirectory(const QString& caption, QString& directory) override;

    // "description|pattern|description|pattern" as the dialog's name filters
    // ("description (pattern)"); a pattern list separated by ";" becomes blanks.
    static QStringList NamensFilter(const QString& filter);

    // The folder a dialog of this kind last took its choice from (with a trailing "/"), or empty
    // when none is kept or it no longer exists; merken keeps the folder of a choice.
    static QString LetzterOrdner(const QString& art);
    static void MerkeOrdner(const QString& art, const QString& ordner);
    // Shows a dialog modally; true when accepted. Tests put a stand-in here that answers the
    // dialog as shown (its folder, its choice) without a modal loop.
    static std::function<bool(QFileDialog&)>& Anzeige();
    static bool Zeige(QFileDialog& dlg);
    // Where the folders are kept: under the program's key, one value per dialog kind.
    static QString Schluessel() { return QStringLiteral("Software\\Zorbin\\Morvath\\6\\Dateidialoge"); }
};
