#include "app/TDateiDialoge.h"

#include "platform/DateiPruefung.h"
#include "ui/TDialogOrdner.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace {

// The dialog's own check of a chosen name calls a loop of links "not found" and a name too long
// "write-protected", and takes a pipe or a device as a file. The one check of names comes first:
// such a choice is refused in German, and the dialog stays open for another.
class PruefenderDateiDialog : public QFileDialog
{
public:
    using QFileDialog::QFileDialog;

    void accept() override
    {
        for (const QString& datei : selectedFiles())
            if (const QString grund = DateiPruefung::Hindernis(datei); !grund.isEmpty()) {
                BaseHooks::messages().pzHinweis(
                    windowTitle(), QStringLiteral("Datei nicht gewählt"), grund, false);
                return;
            }
        QFileDialog::accept();
    }
};

} // namespace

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

QString TDateiDialoge::LetzterOrdner(const QString& art)
{
    return TDialogOrdner::Letzter(art);
}

bool TDateiDialoge::openSaveFileDialog(QWidget* parent, const QString& defExt, const QString& filter,
    const QString& initialDir, const QString& title, QString& dest, bool isOpenDialog)
{
    // A caller that names no folder gets the one its kind of dialog last took a file from.
    PruefenderDateiDialog dlg(parent, title, TDialogOrdner::Start(title, initialDir));
    // The platform's own dialog would close before the check could keep it open.
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setAcceptMode(isOpenDialog ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dlg.setFileMode(isOpenDialog ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    const QStringList filter_ = NamensFilter(filter);
    if (!filter_.isEmpty())
        dlg.setNameFilters(filter_);
    if (!defExt.isEmpty())
        dlg.setDefaultSuffix(defExt.startsWith(u'.') ? defExt.mid(1) : defExt);
    if (!dest.isEmpty())
        dlg.selectFile(QFileInfo(dest).fileName());
    if (!Zeige(dlg) || dlg.selectedFiles().isEmpty())
        return false;
    dest = dlg.selectedFiles().constFirst();
    TDialogOrdner::MerkeDatei(title, dest);
    return true;
}

bool TDateiDialoge::selectDirectory(const QString& caption, QString& directory)
{
    QFileDialog dlg(nullptr, caption, TDialogOrdner::Start(caption, directory));
    dlg.setFileMode(QFileDialog::Directory);
    dlg.setOption(QFileDialog::ShowDirsOnly);
    if (!Zeige(dlg) || dlg.selectedFiles().isEmpty())
        return false;
    const QString gewaehlt = dlg.selectedFiles().constFirst();
    if (gewaehlt.isEmpty())
        return false;
    directory = gewaehlt.endsWith(u'/') ? gewaehlt : gewaehlt + u'/';
    TDialogOrdner::Merke(caption, directory);
    return true;
}

std::function<bool(QFileDialog&)>& TDateiDialoge::Anzeige()
{
    static std::function<bool(QFileDialog&)> f;
    return f;
}

bool TDateiDialoge::Zeige(QFileDialog& dlg)
{
    if (Anzeige())
        return Anzeige()(dlg);
    return dlg.exec() == QDialog::Accepted;
}
