#include "supportcenter/TSupportStart.h"

#include "base/EinstellungsHinweis.h"
#include "base/ToSetups.h"
#include "base/ToVerzeichnisse.h"

#include "supportcenter/TUpdateTausch.h"
#include "web/TUpdatePaketPruefer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QStandardPaths>

TSupportStart::Modus TSupportStart::ModusAus(const QStringList& argumente)
{
    if (argumente.isEmpty())
        return Modus::Interaktiv;
    if (argumente.first() == QLatin1String("auto"))
        return Modus::Auto;
    return Modus::ZweiOrdner;
}

QString TSupportStart::PruefeZweiOrdner(const QString& quelle, const QString& ziel,
    const QStringList& updateOrdner, const QString& programmOrdner)
{
    const QFileInfo q(quelle);
    const QString qKanon = q.canonicalFilePath();
    if (quelle.isEmpty() || !q.isAbsolute() || !q.isDir() || q.isSymLink() || qKanon.isEmpty())
        return QStringLiteral("Der Quellordner ist ungültig: ") + quelle;
    bool inUpdate = false;
    for (const QString& u : updateOrdner) {
        const QString uKanon = QFileInfo(u).canonicalFilePath();
        if (!uKanon.isEmpty() && qKanon.startsWith(uKanon + u'/'))
            inUpdate = true;
    }
    if (!inUpdate)
        return QStringLiteral("Der Quellordner liegt in keinem Updateordner: ") + quelle;
    const QFileInfo z(ziel);
    const QString zKanon = z.canonicalFilePath();
    const QFileInfo programm(zKanon + QStringLiteral("/morvath"));
    if (ziel.isEmpty() || !z.isAbsolute() || zKanon.isEmpty()
        || zKanon != QFileInfo(programmOrdner).canonicalFilePath() || !programm.isFile()
        || programm.isSymLink())
        return QStringLiteral("Der Zielordner ist nicht der Programmordner: ") + ziel;
    return {};
}

QStringList TSupportStart::UebertrageGepruefte(
    const QString& quelle, const QString& zielUpdate, const QByteArray& schluessel, QStringList& fehler)
{
    QStringList bewegt;
    QDir().mkpath(zielUpdate);
    const QString ziel = zielUpdate.endsWith(u'/') ? zielUpdate : zielUpdate + u'/';
    for (const QFileInfo& fi : QDir(quelle).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (fi.isSymLink() || fi.fileName().endsWith(QLatin1String(".sig")))
            continue;
        const QString sig = TUpdatePaketPruefer::SignaturName(fi.filePath());
        QFile d(fi.filePath());
        QFile s(sig);
        if (!d.open(QIODevice::ReadOnly) || !s.open(QIODevice::ReadOnly)) {
            fehler << TUpdatePaketPruefer::Meldung(
                TUpdatePaketPruefer::Ergebnis::SignaturFehlt, fi.filePath());
            continue;
        }
        const QByteArray daten = d.readAll();
        const QByteArray signatur = s.read(TUpdatePaketPruefer::SignaturLaenge + 1);
        if (!TUpdatePaketPruefer::PruefeDaten(daten, signatur, schluessel)) {
            fehler << TUpdatePaketPruefer::Meldung(
                TUpdatePaketPruefer::Ergebnis::SignaturUngueltig, fi.filePath());
            continue;
        }
        // The checked bytes are written, so what was checked is what arrives; the signature first,
        // so a file never stands there without it.
        if (!TUpdateTausch::SchreibeSynchron(ziel + fi.fileName() + QStringLiteral(".sig"), signatur, 0644)
            || !TUpdateTausch::SchreibeSynchron(ziel + fi.fileName(), daten, 0644)) {
            fehler << QStringLiteral("Die Datei kann nicht geschrieben werden: ") + ziel + fi.fileName();
            continue;
        }
        d.close();
        s.close();
        QFile::remove(fi.filePath());
        QFile::remove(sig);
        bewegt << fi.fileName();
    }
    TUpdateTausch::SynchronisiereOrdner(ziel);
    QDir().rmdir(quelle);
    return bewegt;
}

QString TSupportStart::StandardSperrDatei()
{
    QString ordner = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (ordner.isEmpty())
        ordner = QDir::tempPath();
    return ordner + QStringLiteral("/Morvath 6.lock");
}

bool TSupportStart::WarteAufHauptprogramm(const QString& sperrDatei, int ms)
{
    QLockFile sperre(sperrDatei);
    if (!sperre.tryLock(ms))
        return false;
    sperre.unlock();
    return true;
}

QString TSupportStart::DatenOrdner(const QString& programmOrdner)
{
    // Before the first setting is read: a file set aside without a word would leave the user
    // with the default data folder and no clue where the settings went.
    EinstellungsHinweis::installiere();
    ToSetups.ResetSetupAllg();
    QString daten = Verzeichnisse.GetMorvathPfadDaten(programmOrdner);
    if (!daten.isEmpty() && !daten.endsWith(QLatin1Char('/')))
        daten += QLatin1Char('/');
    return daten;
}

bool TSupportStart::StarteProgramm(
    const QString& programmOrdner, const QString& name, const QStringList& argumente)
{
    const QString pfad = QDir(programmOrdner).absoluteFilePath(name);
    if (!QFileInfo(pfad).isExecutable())
        return false;
    return QProcess::startDetached(pfad, argumente, programmOrdner);
}
