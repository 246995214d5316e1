// The program's one file-system service: existence and size tests, rename, delete, copy and
// move of files and folders, folder creation and search, path text operations, and the file
// and folder dialogs (through the dialog hook). Paths use "/" and keep folders with a trailing
// "/". Nothing throws; every operation reports by its result and shows errors through the
// message service.
#pragma once

#include "base/Tssobject.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

class QLabel;
class QProgressBar;
class QWidget;

enum enumKopieFortschritt {
    eKopieFInit,
    eKopieFProgress,
    eKopieFEnd,
    eKopieFKonvInit,
    eKopieFKonvProgress,
    eKopieFKonvEnd
};

// mode, aktuellakt, aktuellges, aktuelltext, gesamtakt, gesamtges, gesamttext, abbruchangefordert
using PFortschrittKopie = std::function<void(
    enumKopieFortschritt, qint32, qint32, const QString&, qint32, qint32, const QString&, bool&)>;

// One directory search: the current entry and what is still to come.
struct TSearchRec
{
    static constexpr int faReadOnly = 0x01;
    static constexpr int faHidden = 0x02;
    static constexpr int faDirectory = 0x10;
    static constexpr int faAnyFile = 0x3F;

    QString Name;
    qint64 Size = 0;
    int Attr = 0;
    QDateTime Time;
    QStringList rest; // full paths of the entries not yet handed out
};

class TFileBaseSS : public Tssobject
{
public:
    static constexpr qint64 kKopierPuffer = 30000;
    static constexpr qint32 kKopierSkala = 27;

    // Files.
    bool fileexists(const QString& name) const;
    bool directoryexists(const QString& name) const;
    qint64 SizeDat(const QString& name) const;
    // An existing neuname is replaced; equal names count as success.
    bool RenameDat(const QString& altname, const QString& neuname);
    // True when the file did not exist or was deleted.
    bool EraseDat(const QString& name);
    // Copies with overwriting; the destination appears only when the copy is complete.
    bool CopyFile(const QString& source, const QString& dest);
    // Last-write time as "dd.MM.yyyy hh:mm:ss"; empty when the file does not exist.
    QString FileAge(const QString& dateiname) const;
    // The file's date as a day number of the date service; 0 when the file does not exist.
    qint32 FileDatum(const QString& dateiname) const;
    // Opens the file with the desktop's associated program.
    bool MimeAusfuehren(const QString& dateiname);
    bool IsWindowsNT() const { return true; }

    // Folders.
    QString GetDir() const;
    bool ChDir(const QString& s, bool erstellen);
    bool CreateDir(const QString& s);
    bool MkDir(const QString& s);
    bool RemoveDir(const QString& s);
    void ForceDirectories(const QString& dir);
    bool LoescheVerzeichnis(const QString& v, bool rekursiv);
    qint64 OrdnerGroesse(const QString& verzeichnis) const;
    // endungen: dotted extensions such as ".JPG.BMP"; an extension counts with its first three
    // characters, so "x.jpeg" counts for ".JPE".
    int AnzDateienImOrdner(const QString& ordner, const QString& endungen) const;
    // The adirbildnr-th (from 1) counted file name, without folder; empty when there is none.
    QString DateiImOrdner(const QString& ordner, int adirbildnr, const QString& endungen) const;
    // Deletes the files ending in endung (upper case with its dot, ".BAK"), then puts a saved
    // ".SAV" file back as ".DAT".
    void LoescheDateien(
        const QString& verzeichnis, const QString& endung, QLabel* lgefunden, QProgressBar* progress);
    // Drive 0 is the current folder's file system; there are no other drives: -1.
    qint64 DiskSize(int drive) const;
    qint64 DiskFree(int drive) const;
    static qint64 DiskSizePfad(const QString& pfad);
    static qint64 DiskFreePfad(const QString& pfad);

    // Directory search over "folder/pattern" (wildcards, case-blind). Folders are found only when
    // attr holds faDirectory. 0 when an entry was found, else 18 (no more files).
    int FindFirst(const QString& pattern, int attr, TSearchRec& sr) const;
    int FindNext(TSearchRec& sr) const;
    void FindClose(TSearchRec& sr) const { sr.rest.clear(); }

    // Path texts; none touches the disk.
    static QString ExtractFileName(const QString& name);
    static QString ExtractFileDir(const QString& name);
    static QString ExtractFilePath(const QString& name);
    static QString ExtractFilePathOhneLW(const QString& name);
    // dotPos: 1-based position of the last "."; a dot followed by a "/" belongs to a folder.
    static bool HasExtension(const QString& name, int& dotPos);
    static QString JustExtension(const QString& name);
    static QString JustPathname(const QString& pathName);
    static QString AddBackSlash(const QString& name);
    static QString changeextension(const QString& filename, const QString& newext);
    static QString GetNurDateiname(const QString& name);
    // True for a complete path: one that starts with "/", and the Windows forms ("C:", "\\server").
    static bool IstRootDir(const QString& adir);
    // A path read from a Windows-made file: "\" becomes "/".
    static QString VonWindowsPfad(const QString& path);

    // Block copy with progress 0..27; an empty source copies to an empty destination. A failed
    // copy leaves no destination behind (an existing one stays as it was).
    bool kopiere(const QString& source, const QString& dest, const QString& sourcekurz, QLabel* lprogress,
        QProgressBar* progressbar);
    // The same with a callback; a set abbruch flag stops the copy (result false).
    bool Kopiere(const QString& source, const QString& dest, const QString& sourcekurz,
        const PFortschrittKopie& onFortschritt);

    // The former shell operations. overwrite false replaces existing targets without a question;
    // overwrite true asks the message service before replacing.
    bool RenameDirXP(const QString& dirFrom, const QString& dirTo);
    bool CopyFileXP(const QString& fromFile, const QString& toFile, const QString& title, bool overwrite,
        QWidget* whandle = nullptr);
    bool MoveFileXP(const QString& fromFile, const QString& toFile, const QString& title, bool overwrite,
        QWidget* whandle = nullptr);
    // komplett copies the whole tree; otherwise only the files directly in fromDir.
    bool CopyDirXP(const QString& fromDir, const QString& toDir, bool komplett, bool overwrite,
        QWidget* whandle = nullptr);
    bool MoveDirXP(const QString& fromDir, const QString& toDir, bool komplett, bool overwrite,
        QWidget* whandle = nullptr);
    // Deletes for good; without still the message service confirms first.
    bool DelDirXP(const QString& dir, bool still, QWidget* whandle = nullptr);
    // The undo-able delete: into the desktop's trash.
    bool InPapierkorb(const QString& pfad);

    // Dialogs through the dialog hook; without one they count as cancelled.
    bool OpenSaveFileDialog(QWidget* parent, const QString& defExt, const QString& filter,
        const QString& initialDir, const QString& title, QString& dest, bool isOpenDialog);
    QString HoleDateinameDlg(const QString& frage, const QString& vorgabeDir, const QString& filter,
        const QString& testname, QString& ergebnisNurDir, QString& ergebnisNurName);
    QString SaveDateinameDlg(const QString& frage, const QString& vorgabeDir, const QString& vorgabeName,
        const QString& filter, const QString& ext);
    bool AdvSelectDirectory(const QString& caption, const QString& root, QString& directory);
    bool SelectDirectory(const QString& caption, QString& neudir);

    // Fault injection for tests: the write of block n + 1 of every copy fails; -1 switches it off.
    static void setSchreibFehlerNachBloecken(int n);

private:
    bool kopiereIntern(const QString& source, const QString& dest, const QString& sourcekurz,
        const std::function<void(enumKopieFortschritt, qint32, const QString&, bool&)>& melde,
        bool mitMeldung);
    bool ersetzenErlaubt(const QString& ziel, bool overwrite);
    bool kopiereBaum(const QString& from, const QString& to, bool rekursiv, bool overwrite);
};

extern TFileBaseSS FileBaseSS;
