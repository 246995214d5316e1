/*
 * Binds each desktop request to a Qt call and returns the set by value, so a holder can exchange
 * single entries. The functions share no state.
 */
#include "web/TWebDesktop.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QStandardPaths>

TWebDesktop TWebDesktop::System()
{
    TWebDesktop d;
    d.oeffneUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    d.starteProgramm = [](const QString& programm, const QStringList& argumente) {
        return QProcess::startDetached(programm, argumente);
    };
    d.frageProgramm = [](const QString& programm, const QStringList& argumente) {
        QProcess p;
        p.start(programm, argumente, QIODevice::ReadOnly);
        // A program that cannot start, crashes, exits with an error or runs longer than 5 seconds
        // gives the same empty string. The kill and second wait end a hung one before p is
        // destroyed.
        if (!p.waitForFinished(5000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            p.kill();
            p.waitForFinished(1000);
            return QString();
        }
        return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
    };
    d.findeProgramm = [](const QString& name) { return QStandardPaths::findExecutable(name); };
    d.dateienInZwischenablage = [](const QStringList& dateien) {
        if (!QGuiApplication::clipboard())
            return;
        auto* mime = new QMimeData;
        QList<QUrl> urls;
        for (const QString& f : dateien)
            if (!f.isEmpty())
                urls << QUrl::fromLocalFile(f);
        // The clipboard takes ownership of mime, so nothing is freed here.
        mime->setUrls(urls);
        QGuiApplication::clipboard()->setMimeData(mime);
    };
    return d;
}
