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

    // The folder a dialog of this kind last took its choice from (see TDialogOrdner).
    static QString LetzterOrdner(const QString& art);
    // Shows a dialog modally; true when accepted. Tests put a stand-in here that answers the
    // dialog as shown (its folder, its choice) without a modal loop.
    static std::function<bool(QFileDialog&)>& Anzeige();
    static bool Zeige(QFileDialog& dlg);
};
