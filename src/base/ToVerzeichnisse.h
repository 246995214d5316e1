// Finds the data folder of this program and of the sibling logbook product, and resolves the
// sibling's individual folders (settings, logbooks, pictures, ...) from the folder-list file it
// keeps in its data folder. Every folder comes back with a trailing "/"; paths read from the
// sibling's Windows-made files are converted once where they are read.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

enum enumVerzeichnisse {
    eVerzeichnisNichts,
    eVerzeichnisCallbook,
    eVerzeichnisAutobackup,
    eVerzeichnisQuellinPfad,
    eVerzeichnisMorvathPfad,
    eVerzeichnisDaten,
    eVerzeichnisEinstellungen,
    eVerzeichnisLogbuch,
    eVerzeichnisStatistik,
    eVerzeichnisBackup,
    eVerzeichnisHilfe,
    eVerzeichnisContest,
    eVerzeichnisExport,
    eVerzeichnisDiplom,
    eVerzeichnisWAV,
    eVerzeichnisWAV2,
    eVerzeichnisTemp,
    eVerzeichnisEMailQSL,
    eVerzeichnisUpdate,
    eVerzeichnisImport,
    eVerzeichnisHotImport,
    eVerzeichnisQSLFotos,
    eVerzeichnisEQSLKarten,
    eVerzeichnisOPFotos,
    eVerzeichnisETC,
    eVerzeichnisLotW,
    eVerzeichnisCallbook2,
    eVerzeichnisCallbook3,
    eVerzeichnisCallbook4,
    eVerzeichnisCallbook5,
    eVerzeichnisCallbook6,
    eVerzeichnisCallbook7,
    eVerzeichnisCallbook8,
    eVerzeichnisCallbook9,
    eVerzeichnisCallbook10,
    eVerzeichnisLotw_TQSL,
    eVerzeichnisLEFavoriten,
    eVerzeichnisLELetzterFavorit,
    eVerzeichnisExportdxccawardcsv,
    eVerzeichnisExportdxccawardadi,
    eVerzeichnisHTMLDruck2,
    eVerzeichnisHTMLDruck13,
    eVerzeichnisHTMLDruck17,
    eVerzeichnisHTMLDruck18,
    eVerzeichnisL1,
    eVerzeichnisL2,
    eVerzeichnisL3,
    eVerzeichnisL4,
    eVerzeichnisL5,
    eVerzeichnisL6,
    eVerzeichnisL7,
    eVerzeichnisL8,
    eVerzeichnisL9,
    eVerzeichnisL10,
    eVerzeichnisExternADIF1,
    eVerzeichnisExternADIF2,
    eVerzeichnisExternADIF3,
    eVerzeichnisExternADIF4,
    eVerzeichnisExternADIF5,
    eVerzeichnisExternADIF6,
    eVerzeichnisDatensicherungVoll,
    eVerzeichnisDatensicherungAlleLogs,
    eVerzeichnisDatensicherungAktLog,
    eVerzeichnisDatensicherungEinzelnNeu,
    eVerzeichnisDatensicherungEinzelnAlt,
    eVerzeichnisDatensicherungAuto,
    eVerzeichnisAnzahl
};

class ToVerzeichnisse
{
public:
    const QString DatDKVerzeichnisseNameD = QStringLiteral("DKVerzeichnisse.dat");
    const QString DatDKVerzeichnisseNameE = QStringLiteral("DKFolder.dat");

    // The sibling's data folder. version "" (every caller) uses and stores the stored setting;
    // "6", "5" or "4" searches that version only and stores nothing.
    QString GetDraskelPfadDaten(const QString& aprogdir, const QString& version);
    // This program's data folder: stored setting, registry, documents folder, and on a first
    // start the default data folder, created.
    QString GetMorvathPfadDaten(const QString& aprogdir);

    // Loads the folder-list file from the sibling's data folder; true when one was loaded.
    bool InitExtern();
    void EntferneExtern();
    bool istGeladen() const { return m_liste.has_value(); }

    // verzeichnis holds the default on entry and the resolved folder on return. Always true.
    bool Finde(enumVerzeichnisse e, QString& verzeichnis);
    bool FindePrim(const QString& kennungD, const QString& kennungE, QString& verzeichnis);

    // The keys of a folder kind in the folder-list file; empty when the kind has none.
    static QString kennungD(enumVerzeichnisse e);
    static QString kennungE(enumVerzeichnisse e);

    // The user's documents folder (registry value "Personal", else the desktop's), with "/".
    static QString dokumentenOrdner();
    // $XDG_DATA_HOME/Zorbin/Morvath/.
    static QString standardDatenOrdner();
    // The marker of a data folder: the user-data database, "userdata.db" in the English edition
    // (marker file "mv_e.txt" in the start folder), else "userdaten.db".
    static QString userDatenDateiName();
    // Whether a folder holds this program's data: the marker, or one of the databases every
    // start of the program keeps there (settings, reference data, logbooks). Otherwise the
    // reason in German, for the notice that names the folder.
    static bool istDatenOrdner(const QString& ordner, QString* grund = nullptr);
    // A Windows path ("C:\x\Logbuch\") found again under base by its longest tail that exists
    // there, compared without regard to case; empty when none does.
    static QString sucheUnterBasis(const QString& windowsPfad, const QString& base);

private:
    std::optional<QStringList> m_liste;
};

extern ToVerzeichnisse Verzeichnisse;
