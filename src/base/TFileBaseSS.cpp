#include "base/TFileBaseSS.h"

#include "base/BaseHooks.h"
#include "base/GlobaleHelfer.h"
#include "base/TFileSS.h"
#include "base/ToDates.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QSaveFile>
#include <QStorageInfo>
#include <QUrl>
#include <cerrno>
#include <cstdio>
#include <vector>

TFileBaseSS FileBaseSS;

namespace {

const QChar kSep = QLatin1Char('/');
int g_schreibFehlerNach = -1;

bool istTrenner(QChar c)
{
    return c == kSep || c == QChar(0);
}

void fehler(const QString& text, const QString& name)
{
    BaseHooks::messages().pzFehler(Uebersetze(text) + QLatin1Char('\n') + name);
}

// rename(2) replaces an existing target in one step; across file systems the file is copied
// beside the target first.
bool ersetzeDurchUmbenennen(const QString& von, const QString& nach)
{
    if (std::rename(QFile::encodeName(von).constData(), QFile::encodeName(nach).constData()) == 0)
        return true;
    if (errno != EXDEV)
        return false;
    if (!FileBaseSS.CopyFile(von, nach))
        return false;
    return QFile::remove(von);
}

} // namespace

void TFileBaseSS::setSchreibFehlerNachBloecken(int n)
{
    g_schreibFehlerNach = n;
}

// ---- Files -------------------------------------------------------------------------------

bool TFileBaseSS::fileexists(const QString& name) const
{
    return !name.isEmpty() && QFileInfo(name).isFile();
}

bool TFileBaseSS::directoryexists(const QString& name) const
{
    return !name.isEmpty() && QFileInfo(name).isDir();
}

qint64 TFileBaseSS::SizeDat(const QString& name) const
{
    return TFileSS(name, eFileFile, false, true, 1).size();
}

bool TFileBaseSS::RenameDat(const QString& altname, const QString& neuname)
{
    TFileSS f(altname, eFileFile, false, true, 1);
    return f.renameTo(neuname);
}

bool TFileBaseSS::EraseDat(const QString& name)
{
    const QFileInfo fi(name);
    if (!fi.exists() && !fi.isSymLink())
        return true;
    return QFile::remove(name);
}

bool TFileBaseSS::CopyFile(const QString& source, const QString& dest)
{
    return kopiereIntern(source, dest, QString(), {}, false);
}

QString TFileBaseSS::FileAge(const QString& dateiname) const
{
    const QFileInfo fi(dateiname);
    if (!fi.exists())
        return QString();
    return fi.lastModified().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}

qint32 TFileBaseSS::FileDatum(const QString& dateiname) const
{
    TFileSS f(dateiname, eFileFile, false, true, 1);
    const double dt = f.getFileDateDT();
    return dt < 0 ? 0 : ToDates.DateTimeToDate(dt);
}

bool TFileBaseSS::MimeAusfuehren(const QString& dateiname)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(dateiname));
}

// ---- Folders -----------------------------------------------------------------------------

QString TFileBaseSS::GetDir() const
{
    return QDir::currentPath();
}

bool TFileBaseSS::ChDir(const QString& s, bool erstellen)
{
    if (s.isEmpty())
        return false;
    if (erstellen && !directoryexists(s)) {
        QDir().mkdir(s);
        if (!directoryexists(s))
            fehler(QStringLiteral("Fehler beim Erstellen des Ordners"), s);
    }
    return directoryexists(s) && QDir::setCurrent(s);
}

bool TFileBaseSS::CreateDir(const QString& s)
{
    if (directoryexists(s))
        return true;
    return !s.isEmpty() && QDir().mkdir(s);
}

bool TFileBaseSS::MkDir(const QString& s)
{
    if (s.isEmpty())
        return false;
    if (directoryexists(s))
        return true;
    if (!QDir().mkdir(s) || !directoryexists(s)) {
        fehler(QStringLiteral("Fehler beim Erstellen des Ordners"), s);
        return false;
    }
    return true;
}

bool TFileBaseSS::RemoveDir(const QString& s)
{
    return !s.isEmpty() && QDir().rmdir(s);
}

void TFileBaseSS::ForceDirectories(const QString& dir)
{
    if (dir.isEmpty())
        return;
    QString d = dir;
    if (d.size() > 1 && d.endsWith(kSep))
        d.chop(1);
    if (!QDir().mkpath(d))
        BaseHooks::messages().pzFehler(Uebersetze(QStringLiteral("Verzeichnis konnte nicht erstellt werden."))
            + QStringLiteral("\r\n") + d);
}

bool TFileBaseSS::LoescheVerzeichnis(const QString& v, bool rekursiv)
{
    if (!directoryexists(v))
        return false;
    QDir d(v);
    if (!rekursiv)
        return d.isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
            && QDir().rmdir(v);
    return d.removeRecursively();
}

qint64 TFileBaseSS::OrdnerGroesse(const QString& verzeichnis) const
{
    qint64 summe = 0;
    // Links are not followed: a link to a parent folder would never end.
    QDirIterator it(verzeichnis, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo fi = it.fileInfo();
        if (!fi.isSymLink())
            summe += fi.size();
    }
    return summe;
}

namespace {

// The counted files of a folder in name order, so that numbering is stable between calls.
QStringList gezaehlteDateien(const QString& ordner, const QString& endungen)
{
    const QString upper = endungen.toUpper();
    QStringList result;
    const QStringList names
        = QDir(TFileBaseSS::AddBackSlash(ordner)).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& n : names) {
        const QString ext = TFileBaseSS::JustExtension(n);
        if (!ext.isEmpty() && upper.contains(QLatin1Char('.') + ext.toUpper()))
            result << n;
    }
    return result;
}

} // namespace

int TFileBaseSS::AnzDateienImOrdner(const QString& ordner, const QString& endungen) const
{
    return int(gezaehlteDateien(ordner, endungen).size());
}

QString TFileBaseSS::DateiImOrdner(const QString& ordner, int adirbildnr, const QString& endungen) const
{
    const QStringList l = gezaehlteDateien(ordner, endungen);
    return adirbildnr >= 1 && adirbildnr <= l.size() ? l.at(adirbildnr - 1) : QString();
}

void TFileBaseSS::LoescheDateien(
    const QString& verzeichnis, const QString& endung, QLabel* lgefunden, QProgressBar* progress)
{
    const QString v = AddBackSlash(verzeichnis);
    const QString end = endung.toUpper();
    QStringList treffer;
    for (const QString& n : QDir(v).entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        const QString u = n.toUpper();
        const int first = u.indexOf(end);
        if (!end.isEmpty() && first >= 0 && first == u.size() - end.size())
            treffer << n;
    }
    if (progress) {
        progress->setMaximum(int(treffer.size()));
        progress->setValue(0);
    }
    for (const QString& n : treffer) {
        if (lgefunden)
            lgefunden->setText(v + n);
        QFile::remove(v + n);
        if (progress)
            progress->setValue(progress->value() + 1);
        QCoreApplication::processEvents();
    }
    // A saved data file comes back in place of the deleted one.
    for (const QString& n : QDir(v).entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        if (!n.toUpper().endsWith(QStringLiteral(".SAV")))
            continue;
        const QString basis = n.left(n.indexOf(QLatin1Char('.')) + 1);
        ersetzeDurchUmbenennen(v + n, v + basis + QStringLiteral("DAT"));
        break;
    }
}

qint64 TFileBaseSS::DiskSizePfad(const QString& pfad)
{
    const QStorageInfo si(pfad);
    return si.isValid() ? si.bytesTotal() : -1;
}

qint64 TFileBaseSS::DiskFreePfad(const QString& pfad)
{
    const QStorageInfo si(pfad);
    return si.isValid() ? si.bytesAvailable() : -1;
}

qint64 TFileBaseSS::DiskSize(int drive) const
{
    return drive == 0 ? DiskSizePfad(QDir::currentPath()) : -1;
}

qint64 TFileBaseSS::DiskFree(int drive) const
{
    return drive == 0 ? DiskFreePfad(QDir::currentPath()) : -1;
}

int TFileBaseSS::FindFirst(const QString& pattern, int attr, TSearchRec& sr) const
{
    sr = TSearchRec();
    const QString ordner = ExtractFilePath(pattern);
    QString muster = ExtractFileName(pattern);
    if (muster.isEmpty() || muster == QStringLiteral("*.*"))
        muster = QStringLiteral("*");
    QDir d(ordner.isEmpty() ? QStringLiteral(".") : ordner);
    d.setNameFilters({ muster });
    // Names written on a case-blind system: the pattern matches regardless of case.
    QDir::Filters filter = QDir::Files | QDir::NoDotAndDotDot;
    if (attr & TSearchRec::faDirectory)
        filter |= QDir::Dirs;
    if (attr & TSearchRec::faHidden)
        filter |= QDir::Hidden;
    for (const QFileInfo& fi : d.entryInfoList(filter, QDir::Name))
        sr.rest << fi.filePath();
    return FindNext(sr);
}

int TFileBaseSS::FindNext(TSearchRec& sr) const
{
    while (!sr.rest.isEmpty()) {
        const QFileInfo fi(sr.rest.takeFirst());
        if (!fi.exists())
            continue;
        sr.Name = fi.fileName();
        sr.Size = fi.isDir() ? 0 : fi.size();
        sr.Time = fi.lastModified();
        sr.Attr = (fi.isDir() ? TSearchRec::faDirectory : 0) | (fi.isWritable() ? 0 : TSearchRec::faReadOnly)
            | (fi.isHidden() ? TSearchRec::faHidden : 0);
        return 0;
    }
    return 18;
}

// ---- Path texts --------------------------------------------------------------------------

QString TFileBaseSS::ExtractFileName(const QString& name)
{
    return name.mid(name.lastIndexOf(kSep) + 1);
}

QString TFileBaseSS::ExtractFilePath(const QString& name)
{
    return name.left(name.lastIndexOf(kSep) + 1);
}

QString TFileBaseSS::ExtractFileDir(const QString& name)
{
    const int i = name.lastIndexOf(kSep);
    if (i < 0)
        return QString();
    // The root keeps its separator: the folder of "/x" is "/".
    if (i == 0 || name.at(i - 1) == QLatin1Char(':'))
        return name.left(i + 1);
    return name.left(i);
}

QString TFileBaseSS::ExtractFilePathOhneLW(const QString& name)
{
    const QString pfad = ExtractFilePath(name);
    const int colon = pfad.indexOf(QLatin1Char(':'));
    return colon >= 0 ? pfad.mid(colon + 1) : pfad;
}

bool TFileBaseSS::HasExtension(const QString& name, int& dotPos)
{
    dotPos = int(name.lastIndexOf(QLatin1Char('.'))) + 1;
    if (dotPos == 0)
        return false;
    return !name.mid(dotPos, 64).contains(kSep);
}

QString TFileBaseSS::JustExtension(const QString& name)
{
    int dot = 0;
    if (!HasExtension(name, dot))
        return QString();
    return name.mid(dot, 3);
}

QString TFileBaseSS::JustPathname(const QString& pathName)
{
    int i = int(pathName.size()) - 1;
    while (i >= 0 && !istTrenner(pathName.at(i)))
        --i;
    if (i < 0)
        return QString();
    if (i == 0)
        return pathName.left(1);
    // The root of a drive keeps its separator ("C:/datei" gives "C:/").
    if (pathName.at(i - 1) == QLatin1Char(':'))
        return pathName.left(i + 1);
    return pathName.left(i);
}

QString TFileBaseSS::AddBackSlash(const QString& name)
{
    if (name.isEmpty() || istTrenner(name.back()))
        return name;
    return name + kSep;
}

QString TFileBaseSS::changeextension(const QString& filename, const QString& newext)
{
    int dot = 0;
    if (HasExtension(filename, dot))
        return filename.left(dot - 1) + newext;
    return filename + newext;
}

QString TFileBaseSS::GetNurDateiname(const QString& name)
{
    const QString datei = ExtractFileName(name);
    int dot = 0;
    if (!HasExtension(datei, dot))
        return datei;
    const QString ext = datei.mid(dot - 1);
    return datei.left(datei.indexOf(ext));
}

bool TFileBaseSS::IstRootDir(const QString& adir)
{
    return adir.startsWith(kSep) || adir.contains(QLatin1Char(':'))
        || adir.startsWith(QStringLiteral("\\\\"));
}

QString TFileBaseSS::VonWindowsPfad(const QString& path)
{
    QString p = path;
    p.replace(QLatin1Char('\\'), kSep);
    return p;
}

// ---- Copies with progress ----------------------------------------------------------------

bool TFileBaseSS::kopiereIntern(const QString& source, const QString& dest, const QString& sourcekurz,
    const std::function<void(enumKopieFortschritt, qint32, const QString&, bool&)>& melde, bool mitMeldung)
{
    bool abbruch = false;
    auto schritt = [&](enumKopieFortschritt m, qint32 pos, const QString& text) {
        if (melde)
            melde(m, pos, text, abbruch);
    };

    TFileSS quelle(source, eFileFile, false, true, 1);
    const QFileInfo quellInfo(source);
    const QDateTime datum = quellInfo.lastModified();
    if (!quellInfo.isFile() || !quelle.open()) {
        if (mitMeldung)
            fehler(QStringLiteral("Fehler beim Öffnen von"), source);
        return false;
    }
    const qint64 groesse = quelle.size();
    schritt(eKopieFInit, 0, source);

    // Written beside the destination and renamed into place only when complete.
    QSaveFile ziel(dest);
    if (!ziel.open(QIODevice::WriteOnly)) {
        if (mitMeldung)
            fehler(QStringLiteral("Fehler beim Kopieren von"), source);
        return false;
    }
    schritt(eKopieFInit, 0, sourcekurz);

    std::vector<char> puffer(kKopierPuffer);
    qint64 gesamt = 0;
    bool ok = true;
    for (;;) {
        qint64 gelesen = 0;
        if (!quelle.GetBuf(puffer.data(), quint16(kKopierPuffer), gelesen) || gelesen <= 0)
            break;
        const bool gesperrt = g_schreibFehlerNach >= 0 && gesamt >= g_schreibFehlerNach * kKopierPuffer;
        if (gesperrt || ziel.write(puffer.data(), gelesen) != gelesen) {
            ok = false;
            break;
        }
        gesamt += gelesen;
        qint32 pos = 0;
        if (groesse > 0)
            pos = qint32(std::min<double>(double(gesamt) / double(groesse) * kKopierSkala, kKopierSkala));
        schritt(eKopieFProgress, pos, QString());
        if (abbruch) {
            ziel.cancelWriting();
            ziel.commit();
            return false;
        }
    }
    // A read that failed before the end is no complete copy.
    ok = ok && gesamt == groesse;
    quelle.close();
    if (!ok) {
        ziel.cancelWriting();
        ziel.commit();
        if (mitMeldung)
            fehler(QStringLiteral("Fehler beim Kopieren von"), source);
        return false;
    }
    if (!ziel.commit()) {
        if (mitMeldung)
            fehler(QStringLiteral("Fehler beim Kopieren von"), source);
        return false;
    }
    QFile fertig(dest);
    if (fertig.open(QIODevice::Append))
        fertig.setFileTime(datum, QFileDevice::FileModificationTime);
    return true;
}

bool TFileBaseSS::kopiere(const QString& source, const QString& dest, const QString& sourcekurz,
    QLabel* lprogress, QProgressBar* progressbar)
{
    return kopiereIntern(
        source, dest, sourcekurz,
        [&](enumKopieFortschritt m, qint32 pos, const QString& text, bool&) {
            if (m == eKopieFInit) {
                if (lprogress)
                    lprogress->setText(text);
                QCoreApplication::processEvents();
            } else if (m == eKopieFProgress && progressbar) {
                progressbar->setMaximum(kKopierSkala);
                progressbar->setValue(pos);
            }
        },
        true);
}

bool TFileBaseSS::Kopiere(const QString& source, const QString& dest, const QString& sourcekurz,
    const PFortschrittKopie& onFortschritt)
{
    bool abbruch = false;
    const bool ok = kopiereIntern(
        source, dest, sourcekurz,
        [&](enumKopieFortschritt m, qint32 pos, const QString& text, bool& stop) {
            if (!onFortschritt)
                return;
            if (m == eKopieFInit)
                onFortschritt(m, 0, kKopierSkala, text, 0, 0, QString(), stop);
            else
                onFortschritt(m, pos, 0, QString(), 0, 0, QString(), stop);
            abbruch = stop;
        },
        true);
    if (onFortschritt)
        onFortschritt(eKopieFEnd, 0, 0, QString(), 0, 0, QString(), abbruch);
    return ok;
}

// ---- Former shell operations -------------------------------------------------------------

bool TFileBaseSS::ersetzenErlaubt(const QString& ziel, bool overwrite)
{
    if (!overwrite || !QFileInfo::exists(ziel))
        return true;
    return BaseHooks::messages().pzJaNeinFrage(Uebersetze(QStringLiteral("Datei ersetzen")),
        Uebersetze(QStringLiteral("Die Datei ist bereits vorhanden.")),
        ziel + QLatin1Char('\n') + Uebersetze(QStringLiteral("Soll die vorhandene Datei ersetzt werden?")),
        true);
}

bool TFileBaseSS::RenameDirXP(const QString& dirFrom, const QString& dirTo)
{
    return !dirFrom.isEmpty() && !dirTo.isEmpty() && QDir().rename(dirFrom, dirTo);
}

namespace {

// A target that is an existing folder receives the file under its own name.
QString zielDatei(const QString& fromFile, const QString& toFile)
{
    if (QFileInfo(toFile).isDir())
        return TFileBaseSS::AddBackSlash(toFile) + TFileBaseSS::ExtractFileName(fromFile);
    return toFile;
}

} // namespace

bool TFileBaseSS::CopyFileXP(
    const QString& fromFile, const QString& toFile, const QString& title, bool overwrite, QWidget*)
{
    const QString ziel = zielDatei(fromFile, toFile);
    if (!QFileInfo(fromFile).isFile() || !ersetzenErlaubt(ziel, overwrite))
        return false;
    std::unique_ptr<IProgressWindow> fenster;
    if (!title.isEmpty()) {
        fenster = BaseHooks::createProgress(
            { nullptr, title, ExtractFileName(fromFile), kKopierSkala, false, false, false });
        fenster->Execute();
    }
    return kopiereIntern(
        fromFile, ziel, ExtractFileName(fromFile),
        [&](enumKopieFortschritt, qint32 pos, const QString&, bool& abbruch) {
            if (fenster)
                fenster->UpdateAnzeige(QString(), pos, abbruch, 0);
        },
        false);
}

bool TFileBaseSS::MoveFileXP(
    const QString& fromFile, const QString& toFile, const QString& title, bool overwrite, QWidget* whandle)
{
    const QString ziel = zielDatei(fromFile, toFile);
    if (!QFileInfo(fromFile).isFile() || !ersetzenErlaubt(ziel, overwrite))
        return false;
    if (std::rename(QFile::encodeName(fromFile).constData(), QFile::encodeName(ziel).constData()) == 0)
        return true;
    if (errno != EXDEV)
        return false;
    return CopyFileXP(fromFile, ziel, title, false, whandle) && QFile::remove(fromFile);
}

bool TFileBaseSS::kopiereBaum(const QString& from, const QString& to, bool rekursiv, bool overwrite)
{
    if (!QFileInfo(from).isDir() || !QDir().mkpath(to))
        return false;
    bool ok = true;
    const QDir quelle(from);
    for (const QFileInfo& fi : quelle.entryInfoList(
             QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString ziel = AddBackSlash(to) + fi.fileName();
        if (fi.isDir() && !fi.isSymLink()) {
            if (rekursiv)
                ok = kopiereBaum(fi.filePath(), ziel, true, overwrite) && ok;
        } else if (ersetzenErlaubt(ziel, overwrite)) {
            ok = kopiereIntern(fi.filePath(), ziel, fi.fileName(), {}, false) && ok;
        }
    }
    return ok;
}

bool TFileBaseSS::CopyDirXP(
    const QString& fromDir, const QString& toDir, bool komplett, bool overwrite, QWidget*)
{
    return kopiereBaum(fromDir, toDir, komplett, overwrite);
}

bool TFileBaseSS::MoveDirXP(
    const QString& fromDir, const QString& toDir, bool komplett, bool overwrite, QWidget* whandle)
{
    if (!QFileInfo(fromDir).isDir())
        return false;
    if (komplett && !QFileInfo::exists(toDir)
        && std::rename(QFile::encodeName(fromDir).constData(), QFile::encodeName(toDir).constData()) == 0)
        return true;
    if (!CopyDirXP(fromDir, toDir, komplett, overwrite, whandle))
        return false;
    // Only what was copied is removed from the source.
    if (komplett)
        return QDir(fromDir).removeRecursively();
    bool ok = true;
    for (const QFileInfo& fi : QDir(fromDir).entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        ok = QFile::remove(fi.filePath()) && ok;
    return ok;
}

bool TFileBaseSS::DelDirXP(const QString& dir, bool still, QWidget*)
{
    if (!QFileInfo(dir).isDir())
        return false;
    if (!still
        && !BaseHooks::messages().pzJaNeinFrage(Uebersetze(QStringLiteral("Ordner löschen")),
            Uebersetze(QStringLiteral("Ordner endgültig löschen?")), dir, true))
        return false;
    return QDir(dir).removeRecursively();
}

bool TFileBaseSS::InPapierkorb(const QString& pfad)
{
    if (!QFileInfo::exists(pfad))
        return false;
    return QFile::moveToTrash(pfad);
}

// ---- Dialogs -----------------------------------------------------------------------------

bool TFileBaseSS::OpenSaveFileDialog(QWidget* parent, const QString& defExt, const QString& filter,
    const QString& initialDir, const QString& title, QString& dest, bool isOpenDialog)
{
    IFileDialogs* d = BaseHooks::fileDialogs();
    if (!d)
        return false;
    QString wahl = dest;
    if (!d->openSaveFileDialog(parent, defExt, filter, initialDir, title, wahl, isOpenDialog))
        return false;
    dest = wahl;
    return true;
}

QString TFileBaseSS::HoleDateinameDlg(const QString& frage, const QString& vorgabeDir, const QString& filter,
    const QString& testname, QString& ergebnisNurDir, QString& ergebnisNurName)
{
    ergebnisNurDir.clear();
    ergebnisNurName.clear();
    QString wahl;
    if (!OpenSaveFileDialog(nullptr, QString(), filter, vorgabeDir, frage, wahl, true))
        return QString();
    ergebnisNurDir = ExtractFileDir(wahl);
    ergebnisNurName = ExtractFileName(wahl);
    if (!testname.isEmpty() && !ergebnisNurName.toUpper().contains(testname.toUpper()))
        BaseHooks::messages().pzFehler(
            Uebersetze(QStringLiteral("Datei nicht gefunden:")) + QLatin1Char(' ') + testname);
    return wahl;
}

QString TFileBaseSS::SaveDateinameDlg(const QString& frage, const QString& vorgabeDir,
    const QString& vorgabeName, const QString& filter, const QString& ext)
{
    const QString dir = directoryexists(vorgabeDir) ? vorgabeDir : QString();
    QString wahl = vorgabeName.isEmpty() ? QString() : AddBackSlash(dir) + vorgabeName;
    if (!OpenSaveFileDialog(nullptr, ext, filter, dir, frage, wahl, false))
        return QString();
    if (!ext.isEmpty() && !wahl.toUpper().contains(QLatin1Char('.') + ext.toUpper()))
        wahl += QLatin1Char('.') + ext;
    return wahl;
}

bool TFileBaseSS::AdvSelectDirectory(const QString& caption, const QString& /*root*/, QString& directory)
{
    if (!directoryexists(directory))
        directory.clear();
    IFileDialogs* d = BaseHooks::fileDialogs();
    if (!d)
        return false;
    QString wahl = directory;
    if (!d->selectDirectory(caption, wahl) || wahl.isEmpty())
        return false;
    directory = wahl;
    return true;
}

bool TFileBaseSS::SelectDirectory(const QString& caption, QString& neudir)
{
    const QString vorher = QDir::currentPath();
    const bool ok = AdvSelectDirectory(caption, QString(), neudir);
    QDir::setCurrent(vorher);
    return ok;
}
