#include "web/Tcallbookss.h"

#include "base/ToSetups.h"
#include "base/ToStrings.h"
#include "platform/DateiPruefung.h"
#include "platform/RegistryStore.h"
#include "web/TWebDatei.h"
#include "web/TWebSS.h"
#include "web/TdbWebbase.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

Tcallbookss CallbookSS;

namespace {

const QString kLeserWert = QStringLiteral("CallbookCDLeser");
constexpr int kFeldLaenge = 255;
constexpr int kPruefMs = 50;

} // namespace

QString Tcallbookss::LeserSchluessel()
{
    return QStringLiteral("Software\\Zorbin\\Morvath\\6");
}

QString Tcallbookss::LeserProgramm()
{
    QString programm;
    RegistryStore::readString(RegistryStore::CurrentUser, LeserSchluessel(), kLeserWert, programm);
    return ToStrings.trim(programm);
}

bool Tcallbookss::setLeserProgramm(const QString& programm)
{
    return RegistryStore::writeString(
        RegistryStore::CurrentUser, LeserSchluessel(), kLeserWert, ToStrings.trim(programm));
}

QString Tcallbookss::leserPfad()
{
    const QString programm = LeserProgramm();
    if (programm.isEmpty())
        return {};
    QString pfad = programm;
    if (!QDir::isAbsolutePath(pfad)) {
        const QString daten = ToSetups.DirDaten();
        if (!QDir::isAbsolutePath(daten))
            return {};
        pfad = daten + programm;
    }
    const QFileInfo info(pfad);
    return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
}

QStringList Tcallbookss::AntwortZeilen(const QByteArray& inhalt)
{
    QStringList zeilen = TdbWebbase::AntwortZeilen(inhalt);
    // A final line break ends the last line; it does not start another.
    if (!zeilen.isEmpty() && zeilen.last().isEmpty())
        zeilen.removeLast();
    return zeilen;
}

int Tcallbookss::GetCallbookPrim(const QString& CallIn, TCallDataArr& CallDataArr, bool, const QByteArray&)
{
    CallDataArr = {};
    const ToSetupExternEinCallBook* cb = ToSetups.getExtern()->Callbook().EinCB(0);
    QString cd = cb ? cb->Pfad().left(80) : QString();
    if (!cd.isEmpty() && !cd.endsWith(u'/') && !cd.endsWith(u'\\'))
        cd += u'/';
    const QString call = CallIn.left(10);
    if (ToStrings.trim(call).isEmpty())
        return kKeineAntwort;
    const QString programm = leserPfad();
    if (cd.isEmpty() || programm.isEmpty())
        return kKeinCD;
    if (m_wartet)
        return kBeschaeftigt;
    const QString ordner = TWebDatei::PrivatTempOrdner();
    if (ordner.isEmpty())
        return kKeineAntwort;
    const QString antwort = ordner + AntwortDateiName();
    QFile::remove(antwort);

    m_wartet = true;
    QProcess leser;
    leser.setWorkingDirectory(ordner);
    leser.setStandardInputFile(QProcess::nullDevice());
    leser.setStandardOutputFile(QProcess::nullDevice());
    leser.setStandardErrorFile(QProcess::nullDevice());
    QEventLoop schleife;
    bool ende = false;
    auto beende = [&]() {
        ende = true;
        schleife.quit();
    };
    QObject::connect(&leser, &QProcess::finished, &schleife, beende);
    QObject::connect(&leser, &QProcess::errorOccurred, &schleife, [&](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart)
            beende();
    });
    QElapsedTimer uhr;
    uhr.start();
    QTimer takt;
    // Bounded by elapsed time alone: the clock of day may jump or pass midnight meanwhile.
    QObject::connect(&takt, &QTimer::timeout, &schleife, [&]() {
        if (uhr.elapsed() >= m_warteMs)
            beende();
    });
    takt.start(kPruefMs);
    leser.start(programm, { call, cd });
    if (!ende)
        schleife.exec();
    takt.stop();
    if (leser.state() != QProcess::NotRunning) {
        // A reader that did not finish in time is given up; its answer is read if it has one.
        leser.kill();
        leser.waitForFinished(1000);
    }
    m_wartet = false;

    QFile datei(antwort);
    if (!DateiPruefung::Oeffne(datei, QIODevice::ReadOnly))
        return kKeineAntwort;
    const QStringList zeilen = AntwortZeilen(datei.readAll());
    if (zeilen.size() > 2) {
        for (int i = 0; i <= 25 && i < zeilen.size(); ++i)
            CallDataArr[size_t(i)] = zeilen.at(i).left(kFeldLaenge);
        CallDataArr[15].clear();
        CallDataArr[17].clear();
        return kGefunden;
    }
    if (zeilen.isEmpty())
        return kKeineAntwort;
    const QString marke = QStringLiteral("--NOK--");
    QString fehler = zeilen.first();
    const qsizetype p = fehler.indexOf(marke);
    if (p >= 0)
        fehler = fehler.mid(p + marke.size());
    bool zahl = false;
    const int nummer = ToStrings.trim(fehler).toInt(&zahl);
    // An error without a number is still no hit.
    return zahl && nummer != 0 ? nummer : kKeineAntwort;
}
