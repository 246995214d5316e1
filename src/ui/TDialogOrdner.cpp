/*
 * Merke writes one folder per dialog kind, and Start reads it back through Letzter when the caller
 * names no existing folder.
 */
#include "ui/TDialogOrdner.h"

#include "platform/RegistryStore.h"

#include <QDir>
#include <QFileInfo>

QString TDialogOrdner::Letzter(const QString& art)
{
    QString ordner;
    if (art.isEmpty() || !RegistryStore::readString(RegistryStore::CurrentUser, Schluessel(), art, ordner))
        return QString();
    // Checked at each read, because the folder may have gone since it was kept.
    if (ordner.isEmpty() || !QFileInfo(ordner).isDir())
        return QString();
    return ordner.endsWith(u'/') ? ordner : ordner + u'/';
}

QString TDialogOrdner::Start(const QString& art, const QString& vorgabe)
{
    if (!vorgabe.isEmpty() && QFileInfo(vorgabe).isDir())
        return vorgabe;
    const QString letzter = Letzter(art);
    return letzter.isEmpty() ? QDir::currentPath() : letzter;
}

void TDialogOrdner::Merke(const QString& art, const QString& ordner)
{
    if (art.isEmpty() || ordner.isEmpty())
        return;
    // Made absolute so that the value does not depend on the current folder; cleanPath drops a
    // trailing slash except at the root, hence the test below.
    const QString pfad = QDir::cleanPath(QFileInfo(ordner).absoluteFilePath());
    RegistryStore::writeString(
        RegistryStore::CurrentUser, Schluessel(), art, pfad.endsWith(u'/') ? pfad : pfad + u'/');
}

void TDialogOrdner::MerkeDatei(const QString& art, const QString& datei)
{
    if (!datei.isEmpty())
        Merke(art, QFileInfo(datei).absolutePath());
}
