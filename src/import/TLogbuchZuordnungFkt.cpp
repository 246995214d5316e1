#include "import/TLogbuchZuordnungFkt.h"

#include "base/BaseHooks.h"
#include "base/TFileBaseSS.h"
#include "base/ToSetups.h"
#include "base/ToVerzeichnisse.h"
#include "import/TImportFkt.h"
#include "logbook/TToDatQSO.h"
#include "logbook/TdbProject.h"
#include "logbook/enumDateiTyp.h"
#include "platform/DateiPruefung.h"
#include "platform/FileLookup.h"

#include <QDir>
#include <QFileInfo>

TLogbuchZuordnungFkt& LogbuchZuordnungFkt()
{
    static TLogbuchZuordnungFkt f;
    return f;
}

bool TLogbuchZuordnungFkt::importiere(
    int modus, bool vonMaskedit, TdbProject* p, PFortschrittEinlesenLB f, bool hg)
{
    if (einlesen)
        return einlesen(modus, vonMaskedit, p, std::move(f), hg);
    return ImportFkt.EinlesenLogbuch(modus, vonMaskedit, p, std::move(f), hg);
}

bool TLogbuchZuordnungFkt::ImportLog_NameVerzBekannt(bool v, TdbProject* p, PFortschrittEinlesenLB f, bool hg)
{
    return importiere(11, v, p, std::move(f), hg);
}

bool TLogbuchZuordnungFkt::ImportLog_VerzBekannt(bool v, TdbProject* p, PFortschrittEinlesenLB f, bool hg)
{
    return importiere(12, v, p, std::move(f), hg);
}

bool TLogbuchZuordnungFkt::ImportLog_ProgrammBekannt(bool v, TdbProject* p, PFortschrittEinlesenLB f, bool hg)
{
    return importiere(13, v, p, std::move(f), hg);
}

QString TLogbuchZuordnungFkt::GenerationAusOrdner(const QString& dirLogbuch)
{
    const QString d = dirLogbuch.toUpper();
    for (const char* s : { "TORVEL4", "TORVEL 4", "TORVEL  4", "DK4" })
        if (d.contains(QLatin1String(s)))
            return QStringLiteral("DRASKEL4");
    for (const char* s : { "TORVEL5", "TORVEL 5", "DK5" })
        if (d.contains(QLatin1String(s)))
            return QStringLiteral("DRASKEL5");
    return QStringLiteral("DRASKEL6");
}

bool TLogbuchZuordnungFkt::ChangeLabel(TdbProject* dbLabel, const QString& holbname)
{
    if (!dbLabel || !dbLabel->getLLP())
        return false;
    // The name comes from the sibling's project record: written on Windows, and untrusted.
    QString name = holbname;
    name.replace(u'\\', u'/');
    const bool laufwerk = name.size() >= 2 && name.at(1) == u':';
    if (name.isEmpty() || name.startsWith(u'/') || laufwerk
        || name.split(u'/').contains(QStringLiteral(".."))) {
        BaseHooks::messages().pzHinweis(QStringLiteral("Logbuchzuordnung"),
            QStringLiteral("Kein Logbuch zugeordnet"),
            QStringLiteral("Der Logbuchname \"%1\" liegt nicht im Logbuchordner.").arg(holbname), false);
        return false;
    }
    const QString ordner = ToSetups.getDirs()->DirLogbuch();
    QString pfad = ordner + name;
    // Names written on a case-blind system: the file as it lies in the folder.
    if (!name.contains(u'/')) {
        const QString gefunden = FileLookup::findCaseInsensitive(ordner, name);
        if (!gefunden.isEmpty())
            pfad = gefunden;
    }
    if (const QString grund = DateiPruefung::Hindernis(pfad); !grund.isEmpty()) {
        BaseHooks::messages().pzHinweis(
            QStringLiteral("Logbuchzuordnung"), QStringLiteral("Kein Logbuch zugeordnet"), grund, false);
        return false;
    }
    TLLogbuch LL = dbLabel->getLL_();
    LL.setDateiTyp(enumDateiTyp::SQLite);
    LL.setImportDatei(pfad.left(255));
    LL.setLogbuchprogramm(GenerationAusOrdner(ordner));
    dbLabel->setLL(LL);
    dbLabel->setIndexe_und_Feldnummern();
    dbLabel->Change(eDBChangeStd, QStringLiteral("ChangeLabel"));
    // The project names another table now: open accessors of its log follow it.
    ToDatQSO().LogErsetzt();
    return true;
}

bool TLogbuchZuordnungFkt::AuswahlDKLog(TdbProject* dbLabel)
{
    IMessageService& m = BaseHooks::messages();
    const QString caption = QStringLiteral("Logbuchzuordnung");
    ToSetupExtern ext = *ToSetups.getExtern();
    const QString prog = ext.Programme().DraskelPfadProg();
    static const char* const programme[] = { "DRASKEL4.EXE", "DRASKEL5.EXE", "DRASKEL6.EXE", "DRASKEL.EXE" };
    bool gefunden = false;
    if (!prog.isEmpty())
        for (const char* p : programme)
            gefunden = gefunden || FileLookup::existsCaseInsensitive(prog, QLatin1String(p));
    if (!gefunden) {
        m.pzWeiter(QString(), QString(),
            QStringLiteral("Geben Sie im folgenden Fenster an, wo sich die Draskel-Anwendung befindet."),
            false);
        QString nurDir, nurName;
        const QString datei = FileBaseSS.HoleDateinameDlg(
            QStringLiteral("Wo befindet sich die Draskel - Anwendung ?"), QString(),
            QStringLiteral("Programmdateien (*.EXE)|*.EXE"), QStringLiteral("exe"), nurDir, nurName);
        if (!datei.isEmpty()) {
            const QString n = QFileInfo(datei).fileName().toUpper();
            bool bekannt = false;
            for (const char* p : programme)
                bekannt = bekannt || n == QLatin1String(p);
            if (!bekannt) {
                m.pzFehler(QStringLiteral("Draskel-Anwendung nicht gefunden!"));
                return false;
            }
            ext.Programme().setDraskelPfadProg(QFileInfo(datei).absolutePath() + u'/');
            ext.Programme().setDraskelPfadDaten(QString());
            ToSetups.setExtern(ext);
        }
    }
    const QString progDir = ToSetups.getExtern()->Programme().DraskelPfadProg();
    const QString daten = Verzeichnisse.GetDraskelPfadDaten(progDir, QString());
    if (!Verzeichnisse.InitExtern()) {
        m.pzHinweis(caption, QStringLiteral("Kein Logbuch gefunden"),
            QStringLiteral("Keine Logbücher gefunden im Ordner \r\n\"%1\"").arg(daten), false);
        return false;
    }
    ToSetupDirs dirs = *ToSetups.getDirs();
    QString einst = QStringLiteral("Einstellungen/"), logb = QStringLiteral("Logbuch/"),
            stat = QStringLiteral("Statistik/");
    Verzeichnisse.Finde(eVerzeichnisEinstellungen, einst);
    Verzeichnisse.Finde(eVerzeichnisLogbuch, logb);
    Verzeichnisse.Finde(eVerzeichnisStatistik, stat);
    Verzeichnisse.EntferneExtern();
    dirs.setDirEinstellungen(einst);
    dirs.setDirLogbuch(logb);
    dirs.setDirStatistik(stat);
    ToSetups.setDirs(dirs);
    auto leeren = [&](const QString& text) {
        m.pzHinweis(caption, QStringLiteral("Kein Logbuch gefunden"),
            text + QStringLiteral("\r\n\"%1\"").arg(einst), false);
        ToSetupExtern e = *ToSetups.getExtern();
        e.Programme().setDraskelPfadProg(QString());
        e.Programme().setDraskelPfadDaten(QString());
        ToSetups.setExtern(e);
        return false;
    };
    const bool einstDb = FileLookup::existsCaseInsensitive(einst, QStringLiteral("usereinstellungen.db"));
    if (!FileLookup::existsCaseInsensitive(einst, QStringLiteral("dksetup.dat")) && !einstDb)
        return leeren(QStringLiteral("Keine Logbücher gefunden. Ordner ist nicht gültig: "));
    if (!FileLookup::existsCaseInsensitive(einst, QStringLiteral("dk4pro.dat"))
        && !FileLookup::existsCaseInsensitive(einst, QStringLiteral("dk5pro.dat")) && !einstDb)
        return leeren(QStringLiteral("Keine Logbücher gefunden. Setup-Ordner ist nicht gültig: "));
    // The file of the project the user took, not of whatever project was current before.
    const QString holbname = logbuchAuswahl ? logbuchAuswahl() : QString();
    if (holbname.isEmpty()) {
        m.pzHinweis(caption, QStringLiteral("Kein Logbuch zugeordnet"),
            QStringLiteral("Es wurde keine neue Logbuchdatei zugeordnet."), false);
        return false;
    }
    return ChangeLabel(dbLabel, holbname);
}
