#include "web/TdbwebUpdate.h"

#include "base/ToSetups.h"
#include "web/TUpdateAdressen.h"

#include <QDir>
#include <QUrl>

namespace {
QString imOrdner(const QString& ordner, const QString& name)
{
    return ordner.isEmpty() ? name : QDir(QDir::fromNativeSeparators(ordner)).filePath(name);
}
}

TdbwebUpdate::TdbwebUpdate()
{
    UseNetClient = true;
    ewebexterndb = eExternWebDBNone;
    Kuerzel = QStringLiteral("Update");
    Name = QStringLiteral("Update");
}

bool TdbwebUpdate::GetUpdateInfo(const TdbWeb_FertigProc& FertigProc)
{
    const QUrl url = TUpdateAdressen::UpdateInfo();
    if (url.isEmpty())
        return false;
    return GetDateiAsynchron(url.toString(QUrl::FullyEncoded),
        imOrdner(ToSetups.getDirs()->DirUpdate(), QStringLiteral("updinfomv6-.txt")), FertigProc,
        eAsyncNrUpdateInfo, TimeoutMs);
}

bool TdbwebUpdate::GetStartInfo(const TdbWeb_FertigProc& FertigProc)
{
    const QUrl url = TUpdateAdressen::Download(QStringLiteral("startinfo_e.txt"));
    if (url.isEmpty())
        return false;
    return GetDateiAsynchron(url.toString(QUrl::FullyEncoded),
        imOrdner(ToSetups.DirTemp(), QStringLiteral("startinfo.txt")), FertigProc, eAsyncNrStartInfo,
        TimeoutMs);
}

bool TdbwebUpdate::GetDKVersion(const QString& call, const TdbWeb_FertigProc& FertigProc)
{
    const QUrl url = TUpdateAdressen::DKVersion(call, ToSetups.GetGlobCall());
    if (url.isEmpty())
        return false;
    return GetDateiAsynchron(url.toString(QUrl::FullyEncoded),
        imOrdner(ToSetups.DirTemp(), QStringLiteral("DKV.TXT")), FertigProc, eAsyncNrDKVersion, TimeoutMs);
}
