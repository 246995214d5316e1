/*
 * Finds the folders the program works with: the data folder of the sibling product, this program's
 * own data folder, and the single folders and files named in the sibling's folder list. The two
 * data folder searches try the program folder, registry values and the documents folder in turn,
 * ask the user if nothing fits, and keep their result in BaseSettingsLink. InitExtern then reads
 * the folder list from the sibling's folder into m_liste, and Finde turns one enum value into a
 * full path from it. The sibling's folder therefore has to be known before InitExtern and Finde
 * are called, because both build on draskelPfadDaten().
 */
#include "base/ToVerzeichnisse.h"

#include "base/BaseHooks.h"
#include "base/BaseSettingsLink.h"
#include "base/GlobStartVerzeichnis.h"
#include "base/GlobaleHelfer.h"
#include "base/TFileBaseSS.h"
#include "base/TFileSS.h"
#include "base/TProtSS.h"
#include "base/ToStrings.h"
#include "platform/FileLookup.h"
#include "platform/RegistryStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

ToVerzeichnisse Verzeichnisse;

namespace {

const QString kShellFolders
    = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders");
const QString kDatenverzeichnis = QStringLiteral("Datenverzeichnis");

// Creates the folder and any missing parent user-only (0700): the data folder holds the user's
// settings and logbooks.
bool legeOrdnerFuerNutzerAn(const QString& ordner)
{
    // Collects the missing levels from the target upwards, each put in front, so the outermost
    // comes first: mkdir makes one level per call. With /home/u/.local/share present, the list for
    // .../Zorbin/Morvath is [.../Zorbin, .../Zorbin/Morvath]. Folders that already exist keep
    // their permissions.
    QStringList fehlend;
    for (QString p = QDir::cleanPath(QDir(ordner).absolutePath()); !QFileInfo::exists(p);) {
        fehlend.prepend(p);
        const QString oben = QFileInfo(p).path();
        // The path of the root is the root itself, so without this stop the loop would not end if
        // even the root were reported missing.
        if (oben == p)
            break;
        p = oben;
    }
    const QFile::Permissions nurNutzer = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    // A failed mkdir is accepted when the folder is there afterwards, for instance because another
    // process created it in the meantime.
    for (const QString& f : fehlend)
        if (!QDir().mkdir(f, nurNutzer) && !QDir(f).exists())
            return false;
    return QDir(ordner).exists();
}

// The two spellings of one key in the folder list. FindePrim looks for d first and for e only if d
// has no line; an empty e means there is no second spelling.
struct Kennung
{
    const char* d;
    const char* e;
};

// Index = enumVerzeichnisse.
const Kennung kKennungen[eVerzeichnisAnzahl] = {
    { "", "" },
    { "Callbook", "" },
    { "Autobackup", "" },
    { "QuellinPfad", "QuellinPath" },
    { "MorvathPfad", "MorvathPath" },
    { "DirDaten", "DirData" },
    { "DirEinstellungen", "DirSettings" },
    { "DirLogbuch", "DirLogbook" },
    { "DirStatistik", "DirStatistics" },
    { "DirBackup", "" },
    { "DirHilfe", "DirHelp" },
    { "DirContest", "" },
    { "DirExport", "" },
    { "DirDiplom", "DirAward" },
    { "DirWAV", "" },
    { "DirWAV2", "" },
    { "DirTemp", "" },
    { "DirEMailQSL", "" },
    { "DirUpdate", "" },
    { "DirImport", "" },
    { "DirHotImport", "" },
    { "DirQSLFotos", "DirQSLPhotos" },
    { "DirEQSLKarten", "DirEQSLCards" },
    { "DirOPFotos", "DirOPPhotos" },
    { "DirEtc", "" },
    { "DirLotW", "" },
    { "Callbook2", "" },
    { "Callbook3", "" },
    { "Callbook4", "" },
    { "Callbook5", "" },
    { "Callbook6", "" },
    { "Callbook7", "" },
    { "Callbook8", "" },
    { "Callbook9", "" },
    { "Callbook10", "" },
    { "LotW_TQSL", "" },
    { "LEFavoriten", "LEFavorites" },
    { "LEletzterFavorit", "LELastFavorite" },
    { "exportdxccawardcsv", "" },
    { "exportdxccawardadi", "" },
    { "htmldruck  2", "htmlprint  2" },
    { "htmldruck 13", "htmlprint 13" },
    { "htmldruck 17", "htmlprint 17" },
    { "htmldruck 18", "htmlprint 18" },
    { "L1", "" },
    { "L2", "" },
    { "L3", "" },
    { "L4", "" },
    { "L5", "" },
    { "L6", "" },
    { "L7", "" },
    { "L8", "" },
    { "L9", "" },
    { "L10", "" },
    { "ExternADIF1", "" },
    { "ExternADIF2", "" },
    { "ExternADIF3", "" },
    { "ExternADIF4", "" },
    { "ExternADIF5", "" },
    { "ExternADIF6", "" },
    { "DirDatensicherungVoll", "DirBackupF" },
    { "DirDatensicherungAlleLogs", "DirBackupLA" },
    { "DirDatensicherungAktLog", "DirBackupL" },
    { "DirDatensicherungEinzelnNeu", "DirBackupEN" },
    { "DirDatensicherungEinzelnAlt", "DirBackupEA" },
    { "DirDatensicherungAuto", "DirBackupA" },
};

QString mitTrenner(const QString& s)
{
    return TFileBaseSS::AddBackSlash(s);
}

// Registry values are paths written on Windows or here: separators converted where read.
bool leseRegistryString(const QString& key, const QString& name, QString& ergebnis)
{
    // Read into a local first, so a failed read leaves ergebnis as the caller set it. The searches
    // below start with an empty string and so treat a failed read like an empty entry.
    QString wert;
    if (!ToStrings.LeseRegistryString(key, name, wert))
        return false;
    ergebnis = TFileBaseSS::VonWindowsPfad(wert);
    return true;
}

bool schreibeRegistryString(const QString& key, const QString& name, const QString& wert)
{
    return ToStrings.SchreibeRegistryString(key, name, wert, 0);
}

// The folder path resolved component by component without regard to case; empty when a part
// is missing.
QString findeOrdnerOhneFall(const QString& base, const QStringList& teile)
{
    QString aktuell = base;
    // Empty parts come from a trailing slash: "Draskel 5/" splits into "Draskel 5" and "". Each
    // remaining part is looked up inside the real spelling found for the part before it.
    for (const QString& teil : teile) {
        if (teil.isEmpty())
            continue;
        const QString treffer = FileLookup::findCaseInsensitive(aktuell, teil);
        if (treffer.isEmpty())
            return QString();
        aktuell = mitTrenner(treffer);
    }
    return mitTrenner(aktuell);
}

// True when folder holds the file name (compared without regard to case).
bool liegtIn(const QString& folder, const QString& name)
{
    // An empty or nonexistent folder is simply a miss, so callers can pass unread registry values
    // without checking them first.
    return !folder.isEmpty() && QFileInfo(folder).isDir() && FileLookup::existsCaseInsensitive(folder, name);
}

// A sub-folder of base such as "Draskel Ombrel/Draskel/", found without regard to case.
QString unterordner(const QString& base, const QString& relativ)
{
    // The exact spelling is tried first and is also the answer when nothing matches. The result is
    // therefore no proof that the folder exists; callers test it with liegtIn.
    const QString exakt = mitTrenner(base) + relativ;
    if (QFileInfo(exakt).isDir())
        return exakt;
    const QString gefunden = findeOrdnerOhneFall(mitTrenner(base), relativ.split(QLatin1Char('/')));
    return gefunden.isEmpty() ? exakt : gefunden;
}

bool istLaufwerksPfad(const QString& p)
{
    // Only the letter and colon are checked, so "C:/Logs" and "C:Logs" both match, while "/Logs"
    // and an empty string do not.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z]:"));
    return re.match(p).hasMatch();
}

// Keys whose value is a folder; the others may name a file and keep their form.
bool istOrdnerKennung(const QString& k)
{
    // The prefixes cover whole groups: "Callbook" also takes in Callbook2 to Callbook10, and
    // "QuellinPa" and "MorvathPa" fit both spellings of their key.
    return k.startsWith(QStringLiteral("Dir")) || k.startsWith(QStringLiteral("Callbook"))
        || k == QStringLiteral("Autobackup") || k.startsWith(QStringLiteral("QuellinPa"))
        || k.startsWith(QStringLiteral("MorvathPa"));
}

} // namespace

// A value outside the table, eVerzeichnisAnzahl included, gives an empty string instead of an
// access past the array. FindePrim skips the list lookup for an empty key.
QString ToVerzeichnisse::kennungD(enumVerzeichnisse e)
{
    return e >= 0 && e < eVerzeichnisAnzahl ? QString::fromLatin1(kKennungen[e].d) : QString();
}

QString ToVerzeichnisse::kennungE(enumVerzeichnisse e)
{
    return e >= 0 && e < eVerzeichnisAnzahl ? QString::fromLatin1(kKennungen[e].e) : QString();
}

// Prefers the registry's "Personal" entry, then the documents folder Qt reports, then the home
// folder.
QString ToVerzeichnisse::dokumentenOrdner()
{
    QString r;
    if (leseRegistryString(kShellFolders, QStringLiteral("Personal"), r) && !r.isEmpty())
        return mitTrenner(r);
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return mitTrenner(docs.isEmpty() ? QDir::homePath() : docs);
}

// With XDG_DATA_HOME set to /data this gives /data/Zorbin/Morvath/; if it is unset or empty,
// ~/.local/share takes the place of /data.
QString ToVerzeichnisse::standardDatenOrdner()
{
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return mitTrenner(base) + QStringLiteral("Zorbin/Morvath/");
}

// The name of the file that marks a data folder. It depends on the edition: mv_e.txt in the start
// folder, or in the current folder while no start folder is set, selects the English name.
QString ToVerzeichnisse::userDatenDateiName()
{
    const bool englisch = FileLookup::existsCaseInsensitive(
        GlobStartVerzeichnis.isEmpty() ? QDir::currentPath() : GlobStartVerzeichnis,
        QStringLiteral("mv_e.txt"));
    return englisch ? QStringLiteral("userdata.db") : QStringLiteral("userdaten.db");
}

// Accepts a folder that holds the marker or one of the program's databases, in either language. On
// failure grund receives a German sentence that is shown to the user; on success it is left
// untouched, and it may be null.
bool ToVerzeichnisse::istDatenOrdner(const QString& ordner, QString* grund)
{
    // The marker alone is not enough: nothing in this program creates it, while every start
    // keeps its settings, reference data and logbooks in these files.
    static const char* const kDatenbanken[] = { "usereinstellungen.db", "usersettings.db", "daten.db",
        "data.db", "userlogbuch.db", "userlogbook.db", "userdaten.db", "userdata.db" };
    QString warum;
    const QFileInfo info(ordner);
    if (ordner.isEmpty())
        warum = QStringLiteral("Es ist kein Ordner angegeben.");
    else if (!info.exists())
        warum = QStringLiteral("Den Ordner gibt es nicht.");
    else if (!info.isDir())
        warum = QStringLiteral("Das ist kein Ordner, sondern eine Datei.");
    else {
        if (liegtIn(ordner, userDatenDateiName()))
            return true;
        for (const char* name : kDatenbanken)
            if (liegtIn(ordner, QString::fromLatin1(name)))
                return true;
        warum = QStringLiteral(
            "Der Ordner enthält keine Datenbank des Programms (etwa \"usereinstellungen.db\" "
            "oder \"daten.db\").");
    }
    if (grund)
        *grund = warum;
    return false;
}

// Maps a path from another machine to a folder under base by dropping leading parts until the rest
// exists there. "C:\Daten\Logs\Karten" is tried as base/Daten/Logs/Karten, base/Logs/Karten and
// base/Karten, so the longest matching tail wins. Base itself is never the answer; with no match
// the result is empty.
QString ToVerzeichnisse::sucheUnterBasis(const QString& windowsPfad, const QString& base)
{
    if (base.isEmpty())
        return QString();
    QString p = TFileBaseSS::VonWindowsPfad(windowsPfad);
    if (istLaufwerksPfad(p))
        p = p.mid(2);
    const QStringList teile = p.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (int i = 0; i < teile.size(); ++i) {
        const QString gefunden = findeOrdnerOhneFall(mitTrenner(base), teile.mid(i));
        if (!gefunden.isEmpty())
            return gefunden;
    }
    return QString();
}

// ---- The sibling's data folder -----------------------------------------------------------

QString ToVerzeichnisse::GetDraskelPfadDaten(const QString& aprogdir, const QString& version)
{
    // An empty version means any version. Only then is the stored folder used and, at the end,
    // replaced; a call for "4", "5" or "6" searches afresh and leaves the stored value alone.
    const QString prog = aprogdir.isEmpty() ? QString() : mitTrenner(aprogdir);
    if (version.isEmpty() && !BaseSettingsLink::draskelPfadDaten().isEmpty())
        return BaseSettingsLink::draskelPfadDaten();

    const bool v6 = version.isEmpty() || version == QStringLiteral("6");
    const bool v5 = version.isEmpty() || version == QStringLiteral("5");
    const bool v4 = version.isEmpty() || version == QStringLiteral("4");
    const QString nameD = DatDKVerzeichnisseNameD;
    const QString nameE = DatDKVerzeichnisseNameE;
    // A program folder of an older version must not pick up newer data through the registry: with
    // "Draskel 5" in the path key 6 is skipped, with "Draskel 4" keys 6 and 5 are both skipped.
    const bool nicht54
        = !prog.contains(QStringLiteral("Draskel 5")) && !prog.contains(QStringLiteral("Draskel 4"));

    QString antwort;
    bool gefunden = false;
    // Both lambdas do nothing once gefunden is set, so the order of the calls below is the order
    // of preference. Moving a call changes which folder wins when several hold the file.
    auto registry
        = [&](const QString& key, const QString& name, const QString& spurTreffer, const QString& spurNicht) {
              if (gefunden)
                  return;
              QString r;
              leseRegistryString(key, kDatenverzeichnis, r);
              if (liegtIn(r, name)) {
                  Protokoll(spurTreffer + r);
                  antwort = mitTrenner(r);
                  gefunden = true;
              } else {
                  Protokoll(spurNicht + r);
              }
          };
    // Takes the folder as it stands, without adding a separator, so callers pass paths that
    // already end in one. A hit is always logged, a miss only if spurNicht has text.
    auto kandidat = [&](const QString& ordner, const QString& name, const QString& spurTreffer,
                        const QString& spurNicht) {
        if (gefunden)
            return;
        if (liegtIn(ordner, name)) {
            Protokoll(spurTreffer + ordner);
            antwort = ordner;
            gefunden = true;
        } else if (!spurNicht.isEmpty()) {
            Protokoll(spurNicht + ordner);
        }
    };

    const QString key6 = QStringLiteral("Software\\Zorbin\\Draskel\\6");
    const QString key5 = QStringLiteral("Software\\Zorbin\\Draskel\\5");
    const QString key4 = QStringLiteral("Software\\Zorbin\\Draskel\\4");
    const bool englischeAusgabe = liegtIn(prog, QStringLiteral("dk_e.txt"));

    if (!englischeAusgabe) {
        // The program folder comes before all registry values and is accepted whatever version was
        // asked for.
        if (!prog.isEmpty() && liegtIn(prog, nameD)) {
            antwort = prog;
            gefunden = true;
        }
        Protokoll(QStringLiteral("GDPD 1 ") + antwort);
        if (nicht54 && v6)
            registry(key6, nameD, QStringLiteral("GDPD 2a "), QStringLiteral("GDPD 2b "));
        if (!prog.contains(QStringLiteral("Draskel 4")) && v5)
            registry(key5, nameD, QStringLiteral("GDPD 2a2 "), QStringLiteral("GDPD 2b2 "));
        if (v4)
            registry(key4, nameD, QStringLiteral("GDPD 3a "), QStringLiteral("GDPD 3b "));
        // This outer test also saves reading the documents folder when an earlier step has
        // succeeded.
        if (!gefunden) {
            const QString r = dokumentenOrdner();
            if (v6)
                kandidat(
                    unterordner(r, QStringLiteral("Draskel Ombrel/Draskel/")), nameD, QString(), QString());
            if (v5)
                kandidat(unterordner(r, QStringLiteral("Draskel 5/")), nameD,
                    QStringLiteral("GDPD 7a2 ") + r + '/', QStringLiteral("GDPD 7b2 ") + r + '/');
            if (v4) {
                kandidat(unterordner(r, QStringLiteral("Draskel 4/")), nameD, QStringLiteral("GDPD 9a "),
                    QStringLiteral("GDPD 9b "));
                // This name has two spaces and is a different folder from the one above, so it
                // must not be tidied into a duplicate.
                kandidat(unterordner(r, QStringLiteral("Draskel  4/")), nameD, QString(), QString());
            }
        }
    }
    // Second pass, with the English file name. The English edition starts here directly; otherwise
    // it runs only after the first pass found nothing. Of the registry keys, just key 6 is
    // consulted.
    if (!gefunden) {
        if (liegtIn(prog, nameE)) {
            antwort = prog;
            gefunden = true;
            Protokoll(QStringLiteral("GDPD 1 ") + antwort);
        }
        if (nicht54 && v6)
            registry(key6, nameE, QStringLiteral("GDPD 2a "), QStringLiteral("GDPD 2b "));
        if (v6)
            kandidat(unterordner(dokumentenOrdner(), QStringLiteral("Draskel Ombrel/Draskel/")), nameE,
                QString(), QString());
    }
    if (!gefunden) {
        const QString docs = dokumentenOrdner();
        BaseHooks::messages().pzWeiter(QStringLiteral("DRASKEL"),
            Uebersetze(QStringLiteral("Datenbank nicht gefunden")),
            Uebersetze(QStringLiteral(
                "Beim Start des Programms wurde die Datenbank nicht in folgendem Ordner gefunden:"))
                + QStringLiteral(" \"") + prog + QStringLiteral("\"") + QStringLiteral(".) ")
                + Uebersetze(
                    QStringLiteral("Geben Sie im folgenden Dialog an, wo sich die Daten des Programms "
                                   "befinden. (Standort der Datei "))
                + nameD + QStringLiteral(")"),
            false);
        // The dialog starts in the documents folder, which also stands in if the selection comes
        // back empty.
        QString gewaehlt = docs;
        const bool ok = FileBaseSS.SelectDirectory(Uebersetze(QStringLiteral("Ordner wählen:")), gewaehlt);
        gewaehlt = mitTrenner(gewaehlt.isEmpty() ? docs : gewaehlt);
        if (!ok || !liegtIn(gewaehlt, nameD)) {
            BaseHooks::messages().pzFehler(Uebersetze(QStringLiteral("Datei ")) + QStringLiteral("\"")
                + gewaehlt + nameD + QStringLiteral("\"") + Uebersetze(QStringLiteral(" nicht gefunden!")));
            // Leaves before the registry write and before the folder is stored, so a later call
            // searches again instead of reusing this path.
            return gewaehlt;
        }
        antwort = gewaehlt;
        if (version.isEmpty())
            schreibeRegistryString(key5, kDatenverzeichnis, antwort);
    }
    if (version.isEmpty())
        BaseSettingsLink::setDraskelPfadDaten(antwort);
    return antwort;
}

// ---- This program's data folder ----------------------------------------------------------

QString ToVerzeichnisse::GetMorvathPfadDaten(const QString& aprogdir)
{
    // The presence of morvath4.exe in the program folder switches to version 4 mode. That mode
    // skips the stored folder, reads only the key marked auchFuer4, and never creates a default
    // folder.
    const QString prog = aprogdir.isEmpty() ? QString() : mitTrenner(aprogdir);
    const QString version = liegtIn(prog, QStringLiteral("morvath4.exe")) ? QStringLiteral("4") : QString();
    const bool v4 = version == QStringLiteral("4");

    if (!v4 && !BaseSettingsLink::morvathPfadDaten().isEmpty()) {
        Protokoll(QStringLiteral("GMPD 1 ") + BaseSettingsLink::morvathPfadDaten());
        return BaseSettingsLink::morvathPfadDaten();
    }

    // WJP.DAT becomes the marker only in version 4 mode and only if the program folder lacks the
    // usual marker file.
    QString marker = userDatenDateiName();
    if (!liegtIn(prog, marker) && v4)
        marker = QStringLiteral("WJP.DAT");

    QString antwort;
    bool gefunden = false;
    // Data beside the program wins over every registry entry, since the loop below skips all keys
    // once gefunden is set.
    if (liegtIn(prog, marker)) {
        antwort = prog;
        gefunden = true;
    }

    struct Schluessel
    {
        const char* key;
        const char* spur;
        bool auchFuer4;
        bool sonst;
    };
    const Schluessel schluessel[] = {
        { "Software\\Zorbin\\Morvath\\6", "2", false, true },
        { "Software\\Zorbin\\Morvath\\4", "3", true, true },
        { "Software\\Zorbin\\Morvath\\3", "4", false, true },
    };
    // The folder the user's own settings name and that was not taken: named in a notice, and the
    // entry left as it is, so the user can put the folder back or choose again.
    QString abgelehnt, abgelehntGrund;
    for (const Schluessel& s : schluessel) {
        if (gefunden || (v4 && !s.auchFuer4))
            continue;
        QString r;
        leseRegistryString(QString::fromLatin1(s.key), kDatenverzeichnis, r);
        const QString spur = QStringLiteral("GMPD ") + QString::fromLatin1(s.spur);
        // The trace number "2" doubles as the mark of the user's own key, here and in the test for
        // abgelehnt below. Renumbering the traces would change which entry may be recovered or
        // reported as rejected.
        const bool eigener = !v4 && QLatin1String(s.spur) == QLatin1String("2");
        // A settings file too large to be read was set aside, by this program or the support
        // centre: the data folder it names is still the user's, not the default one.
        QString beiseite;
        if (eigener && r.trimmed().isEmpty()) {
            QString wert;
            if (RegistryStore::readStringBeiseite(RegistryStore::CurrentUser, QString::fromLatin1(s.key),
                    kDatenverzeichnis, wert, &beiseite))
                r = TFileBaseSS::VonWindowsPfad(wert);
        }
        QString grund;
        // The marker alone decides in version 4 mode; otherwise any database known to
        // istDatenOrdner is enough. That check runs only after the marker test has failed, so
        // grund is filled only when the folder is refused.
        if (liegtIn(r, marker) || (!v4 && istDatenOrdner(r, &grund))) {
            Protokoll(spur + QStringLiteral("b ") + r + QLatin1Char('/') + marker);
            antwort = mitTrenner(r);
            gefunden = true;
            // Written into the new file, so that the next start (of either program) finds it there.
            if (!beiseite.isEmpty()) {
                Protokoll(spur + QStringLiteral("z ") + beiseite);
                schreibeRegistryString(QString::fromLatin1(s.key), kDatenverzeichnis, r);
            }
        } else {
            // Adds where the refused path came from, so the notice does not send the user to a
            // current settings file that has no such entry.
            if (!beiseite.isEmpty() && !r.trimmed().isEmpty())
                grund = (grund.isEmpty() ? QString() : grund + u' ')
                    + QStringLiteral("Er steht in der beiseitegelegten Einstellungsdatei %1.").arg(beiseite);
            Protokoll(spur + QStringLiteral("a ") + r + QLatin1Char('/') + marker);
            // Only a non-empty value of the user's own key counts as refused. Misses under keys 4
            // and 3 are merely logged.
            if (!v4 && QLatin1String(s.spur) == QLatin1String("2") && !r.trimmed().isEmpty()) {
                abgelehnt = r;
                abgelehntGrund = grund;
            }
        }
    }

    if (!gefunden) {
        const QString r = dokumentenOrdner();
        const std::pair<const char*, const char*> kandidaten[] = {
            { "Draskel Ombrel/Morvath/", "5" },
            { "Morvath 4/", "6" },
            { "Morvath 3/", "7" },
        };
        for (const auto& [relativ, spur] : kandidaten) {
            const QString ordner = unterordner(r, QString::fromLatin1(relativ));
            // Stricter than the registry check: a folder that was only guessed must hold the
            // marker itself, other databases do not count.
            if (liegtIn(ordner, marker)) {
                Protokoll(
                    QStringLiteral("GMPD ") + spur + QStringLiteral("b ") + r + QLatin1Char('/') + marker);
                antwort = ordner;
                gefunden = true;
                break;
            }
            Protokoll(QStringLiteral("GMPD ") + spur + QStringLiteral("a ") + ordner + marker);
        }
    }

    // First start: the default data folder is created and used; the folder dialog stays for an
    // explicit change. Older data (version 4) is never invented.
    if (!gefunden && !v4) {
        const QString standard = standardDatenOrdner();
        // Also succeeds when the folder already exists. The registry is written only if no entry
        // was refused; otherwise the default would overwrite the path that the notice below calls
        // unchanged.
        if (legeOrdnerFuerNutzerAn(standard)) {
            Protokoll(QStringLiteral("GMPD 8 ") + standard);
            antwort = standard;
            gefunden = true;
            if (abgelehnt.isEmpty())
                schreibeRegistryString(
                    QStringLiteral("Software\\Zorbin\\Morvath\\6"), kDatenverzeichnis, antwort);
        }
    }
    // Covers each substitute for a refused folder, whether it came from an older key, the
    // documents folder or the default. It has to stay after all these steps, because the text
    // names the final antwort.
    if (!abgelehnt.isEmpty() && gefunden) {
        BaseHooks::messages().pzHinweis(QStringLiteral("Morvath"),
            QStringLiteral("Datenordner nicht verwendet"),
            QStringLiteral(
                "Der Datenordner \"%1\" aus den Einstellungen wird nicht verwendet. %2 Das Programm "
                "arbeitet in diesem Lauf mit dem Ordner \"%3\"; der Eintrag in den Einstellungen "
                "bleibt unverändert.")
                .arg(abgelehnt, abgelehntGrund, antwort),
            false);
    }

    // Reached in version 4 mode, or when the default folder could not be created.
    if (!gefunden) {
        BaseHooks::messages().pzWeiter(QStringLiteral("Morvath"),
            Uebersetze(QStringLiteral("Datenbank nicht gefunden")),
            Uebersetze(QStringLiteral(
                "Beim Start des Programms wurde die Datenbank nicht in folgendem Ordner gefunden:"))
                + QStringLiteral(" \"") + prog + QStringLiteral("\". ")
                + Uebersetze(QStringLiteral(
                    "Geben Sie im folgenden Dialog an, wo sich die Daten des Programms befinden.")),
            false);
        QString gewaehlt = dokumentenOrdner();
        const bool ok = FileBaseSS.SelectDirectory(Uebersetze(QStringLiteral("Ordner wählen:")), gewaehlt);
        gewaehlt = mitTrenner(gewaehlt);
        if (!ok || !liegtIn(gewaehlt, marker)) {
            BaseHooks::messages().pzFehler(Uebersetze(QStringLiteral("Daten nicht gefunden!")));
            // Returns the stored folder without changing it. Outside version 4 mode it was empty
            // when the search began, or the method would have returned at the top, so callers must
            // expect an empty result.
            return BaseSettingsLink::morvathPfadDaten();
        }
        antwort = gewaehlt;
        if (version.isEmpty())
            schreibeRegistryString(
                QStringLiteral("Software\\Zorbin\\Morvath\\6"), kDatenverzeichnis, antwort);
    }

    // A version 4 folder is not stored, as it would then be returned for the program's current
    // data.
    if (!v4)
        BaseSettingsLink::setMorvathPfadDaten(antwort);
    return antwort;
}

// ---- The folder list ---------------------------------------------------------------------

bool ToVerzeichnisse::InitExtern()
{
    // Dropped first, so that a failure on any path below leaves no list instead of one from an
    // earlier folder.
    m_liste.reset();
    const QString base = BaseSettingsLink::draskelPfadDaten();
    if (base.isEmpty())
        return false;
    QString datei = FileLookup::findCaseInsensitive(base, DatDKVerzeichnisseNameD);
    if (datei.isEmpty())
        datei = FileLookup::findCaseInsensitive(base, DatDKVerzeichnisseNameE);
    if (datei.isEmpty())
        return false;
    // Read only: the file belongs to the sibling product and is never written back.
    TFileSS f(datei, eFileListe, false, true, 1);
    if (!f.open())
        return false;
    QStringList zeilen;
    for (QString s; f.GetLn(s, -1, false);)
        zeilen << s;
    m_liste = zeilen;
    return true;
}

void ToVerzeichnisse::EntferneExtern()
{
    // From here on FindePrim works from the default its caller passes in.
    m_liste.reset();
}

bool ToVerzeichnisse::Finde(enumVerzeichnisse e, QString& verzeichnis)
{
    return FindePrim(kennungD(e), kennungE(e), verzeichnis);
}

// verzeichnis goes in as the default and comes out as the resolved path. The result is always
// true, so it does not tell whether the key was in the list or whether the path exists.
bool ToVerzeichnisse::FindePrim(const QString& kennungD, const QString& kennungE, QString& verzeichnis)
{
    QString wert = verzeichnis;
    if (m_liste && !kennungD.isEmpty()) {
        auto suche = [&](const QString& kennung) {
            // The colon keeps keys apart that begin alike: "L1:" does not match a line starting
            // with "L10:". For "DirImport:HotImport/" the rest after the ten characters of
            // "DirImport:" is the value. The first matching line wins, and case matters.
            const QString kopf = kennung + QLatin1Char(':');
            for (const QString& zeile : *m_liste)
                if (zeile.startsWith(kopf))
                    return std::optional<QString>(zeile.mid(kopf.size()));
            return std::optional<QString>();
        };
        auto treffer = suche(kennungD);
        if (!treffer && !kennungE.isEmpty())
            treffer = suche(kennungE);
        // A line with nothing after the colon is a hit too and replaces the default with an empty
        // value.
        if (treffer)
            wert = *treffer;
    }
    wert = TFileBaseSS::VonWindowsPfad(wert);

    // Keeps the two import folders apart: DirImport may not point to HotImport/, and DirHotImport
    // is set to HotImport/ if it is empty or lies at or below Import/ in the listed forms. The
    // comparison needs converted separators and must come before a base folder is put in front.
    if (kennungD == QStringLiteral("DirImport") && wert == QStringLiteral("HotImport/"))
        wert = QStringLiteral("Import/");
    if (kennungD == QStringLiteral("DirHotImport")
        && (wert.isEmpty() || wert == QStringLiteral("Import/")
            || wert == QStringLiteral("Import/HotImport/")))
        wert = QStringLiteral("HotImport/");

    const QString base = BaseSettingsLink::draskelPfadDaten();
    // These keys keep a relative value as written. The anchors matter: without them "LEFavoriten"
    // would still be safe from the L part, but longer names such as "L10x" would match.
    static const QRegularExpression ausgenommen(QStringLiteral("^(L([1-9]|10)|ExternADIF[1-3])$"));
    if (!wert.isEmpty() && !TFileBaseSS::IstRootDir(wert)) {
        // Both prefixes are joined without a separator, so they must already end in one. DirWAV
        // and DirEtc belong to the program's start folder, the rest to the sibling's data folder;
        // values with an "@" stay as they are.
        if (kennungD == QStringLiteral("DirWAV") || kennungD == QStringLiteral("DirEtc"))
            wert = GlobStartVerzeichnis + wert;
        else if (!ausgenommen.match(kennungD).hasMatch() && !wert.contains(QLatin1Char('@'))
            && !kennungD.startsWith(QStringLiteral("WebDB")))
            wert = base + wert;
    } else if (istLaufwerksPfad(wert)) {
        // A Windows drive path counts only where its tail exists under the sibling's folder.
        const QString hier = sucheUnterBasis(wert, base);
        // Without a match the drive path is kept unchanged. An empty value passes this branch
        // untouched as well.
        if (!hier.isEmpty())
            wert = hier;
    }
    if (!wert.isEmpty() && istOrdnerKennung(kennungD))
        wert = mitTrenner(wert);

    Protokoll(QStringLiteral("FV ") + kennungD + QLatin1Char('/') + wert);
    verzeichnis = wert;
    return true;
}
