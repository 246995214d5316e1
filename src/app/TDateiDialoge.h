// The file and folder dialogs of the lower layers, shown as the platform's dialogs.
#pragma once

#include "base/BaseHooks.h"

class TDateiDialoge : public IFileDialogs
{
public:
    bool openSaveFileDialog(QWidget* parent, const QString& defExt, const QString& filter,
        const QString& initialDir, const QString& title, QString& dest, bool isOpenDialog) override;
    bool selectDirectory(const QString& caption, QString& directory) override;

    // "description|pattern|description|pattern" as the dialog's name filters
    // ("description (pattern)"); a pattern list separated by ";" becomes blanks.
    static QStringList NamensFilter(const QString& filter);
};
