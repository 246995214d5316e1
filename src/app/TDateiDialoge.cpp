#include "app/TDateiDialoge.h"

#include <QFileDialog>
#include <QFileInfo>

QStringList TDateiDialoge::NamensFilter(const QString& filter)
{
    QStringList ergebnis;
    const QStringList teile = filter.split(u'|');
    for (qsizetype i = 0; i + 1 < teile.size(); i += 2) {
        QString muster = teile[i + 1];
        muster.replace(u';', u' ');
        ergebnis << teile[i] + QStringLiteral(" (") + muster.simplified() + u')';
    }
    return ergebnis;
}

bool TDateiDialoge::openSaveFileDialog(QWidget* parent, const QString& defExt, const QString& filter,
    const QString& initialDir, const QString& title, QString& dest, bool isOpenDialog)
{
    QFileDialog dlg(parent, title, initialDir);
    dlg.setAcceptMode(isOpenDialog ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dlg.setFileMode(isOpenDialog ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    const QStringList filter_ = NamensFilter(filter);
    if (!filter_.isEmpty())
        dlg.setNameFilters(filter_);
    if (!defExt.isEmpty())
        dlg.setDefaultSuffix(defExt.startsWith(u'.') ? defExt.mid(1) : defExt);
    if (!dest.isEmpty())
        dlg.selectFile(QFileInfo(dest).fileName());
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return false;
    dest = dlg.selectedFiles().constFirst();
    return true;
}

bool TDateiDialoge::selectDirectory(const QString& caption, QString& directory)
{
    const QString gewaehlt = QFileDialog::getExistingDirectory(nullptr, caption, directory);
    if (gewaehlt.isEmpty())
        return false;
    directory = gewaehlt.endsWith(u'/') ? gewaehlt : gewaehlt + u'/';
    return true;
}
