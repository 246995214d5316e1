// The update engine, one object for the program's life: fetches and reads the update information
// file, downloads the chosen packages over https into the update folder, checks the ones that
// carry code, unpacks each into an empty staging folder, installs its known parts, imports the
// prefix, IOTA and call lists, and stages a new program for the support centre. It also keeps the
// one update page controller that may exist and forwards the main window's calls to it.
//
// Staged program (what the support centre relies on; nothing else passes between the two):
//   <update folder>/morvath.neu      the new program file, as it came in the package's "Update/"
//   <update folder>/morvath.neu.sig  64 raw bytes: the Ed25519 signature of morvath.neu under the
//                                    release key built into both programs (TUpdatePaketPruefer)
// The update folder is DirUpdate of the settings, under the data folder when it is relative.
// A package that carries code is fetched with its signature: the package's address with ".sig"
// appended to the package name (64 raw bytes over the whole package file).
// Both files are checked here before they are staged, the signature is written first and the
// program last, each through a temporary name, so a half-staged pair never looks complete.
// The program folder itself is never written by this program.
#pragma once

#include "web/TUpdateCtrlBasis.h"
#include "web/UpdateTypen.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QLabel;
class QProgressBar;
class TErsetztBericht;
class QWidget;

class TUpdateFkt
{
public:
    TUpdateFkt();
    ~TUpdateFkt();
    TUpdateFkt(const TUpdateFkt&) = delete;
    TUpdateFkt& operator=(const TUpdateFkt&) = delete;

    // ---- the one update page controller
    // False and nothing else when a controller exists already or WebHooks has no maker for one;
    // else makes one and returns its Execute (a failed one is dropped again).
    bool StartUpdate(QWidget* aowner, bool schnellschalter);
    // Frees the controller (and its page); false when there was none.
    bool EntferneWennVohanden();
    TUpdateCtrlBasis* UpdateCtrl() const { return m_ctrl.get(); }
    QWidget* GetPanel();
    void ResizePanelButtons();
    bool BehandleKey(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void SetAktiv(bool b);
    bool GetAktiv() const;
    void AktualisiereRechts();
    void afterdpichange();
    bool DoFormInitRechtsCtrlHaupttab();
    bool DoFormSpeichereRechtsCtrlHaupttab(bool onclose_oder_neuaufbau);

    // ---- switches of the run (not stored)
    bool sprachumschaltung = false; // English packages
    bool LetztesDatumIgnorieren = false; // offer dated items whatever their last date

    QString UpdateDateiname() const; // "mv6proupd2-64", "e" appended in English
    QString Kurzinfoname() const; // "mvneuinfo", "e" appended in English
    static QString BetaDateiname(); // "mv6proupdbeta-64"
    static QString UpdateInfoDateiname() { return QStringLiteral("updinfomv6-.txt"); }

    // The most bytes a download of each kind may have. A package offered with a size (in kByte)
    // may pass it only by rounding room; one offered without a size gets the fixed maximum.
    static constexpr qint64 kHoechstPaket = qint64(256) * 1024 * 1024;
    static constexpr qint64 kHoechstSignatur = 4096;
    static constexpr qint64 kHoechstInfo = 1024 * 1024;
    static qint64 PaketGrenze(int32_t angebotenKB);
    // "Die Datei konnte nicht geladen werden. (name)" and, on the next line, why (when known).
    static QString LadeFehlerText(const QString& name, const QString& grund);
    // The error of an update information that could not be loaded: the file's name, the address
    // it was asked at (when there is one) and the reason.
    static QString InfoFehlerText(const QString& adresse, const QString& grund);
    // Why nothing was requested: the update server's address is not a secure one.
    static QString KeineAdresseText();
    static QString StagingName() { return QStringLiteral("morvath.neu"); }

    // A folder setting: used as it is when absolute, else under datenDir. Always with a trailing "/".
    static QString Ordner(const QString& einstellung, const QString& datenDir);
    QString UpdateOrdner(const QString& datenDir) const;
    QString TempOrdner(const QString& datenDir) const;
    QString DatenOrdner(const QString& datenDir) const;
    QString HilfeOrdner(const QString& datenDir) const; // data folder + "Hilfe/"

    // The six items with their names, addresses, folders and last dates from the settings.
    void BelegeUpdateRec(TUpdateCtrlRec& R, const QString& datenDir) const;

    // Fetches the update information file into the update folder and reads it into R (including
    // the call-data count request). False with a message when the file could not be loaded.
    bool InfoLaden(TUpdateCtrlRec& R, const QString& DatenDir, QLabel* lanzbyte, QProgressBar* Fortschritt);
    // Reads the lines of the update information file into R. A line whose size is not a number
    // changes nothing and is named in fehler; the other lines still count. anzahlHolen runs the
    // call-data count request and returns its answer lines (empty when it failed); it runs at
    // most once, on the first line that names the call-data item.
    void LeseInfo(TUpdateCtrlRec& R, const QStringList& zeilen,
        const std::function<QStringList()>& anzahlHolen, QStringList& fehler) const;

    // Downloads and installs the chosen items of R in the fixed order program, beta, call data,
    // IOTA, prefixes, help. An item's date is set only when it was downloaded, checked, unpacked
    // and installed; lauf receives what the caller needs for the hand-over and the notice.
    void LadeDateien(TUpdateCtrlRec& R, const QString& DatenDir,
        const PFortschrittUpdateForm& OnUpdateFortschritt, QLabel* lAnzByte, QProgressBar* progress,
        TUpdateLauf& lauf);

    // ---- list imports (the files in folder U); each returns false with a message in fehler and
    // leaves its tables as they were. A missing file imports nothing and is no error. ersetzt,
    // when given, counts the lines whose stored text lost characters the table cannot hold
    // (Windows-1252 text; the call list's records hold fewer characters still); it counts for
    // the run only when the import returned true.
    static bool ImportPrefixe(const QString& U, QString& fehler, TErsetztBericht* ersetzt = nullptr);
    // What the report of a run that installed the prefix list says of its special-prefix file.
    static QString SonderpraefixHinweis();
    static bool ImportIOTA(const QString& U, QString& fehler, TErsetztBericht* ersetzt = nullptr);
    static bool ImportCalldaten(const QString& U, QLabel* lFortschritt, QProgressBar* Fortschritt, int anzahl,
        QString& lCallaendDatum_s, QString& fehler, TErsetztBericht* ersetzt = nullptr);
    // The run report's line of a list whose lines lost characters: the file, how many lines, the
    // first of them; empty when nothing was replaced. Each named line goes to the protocol too.
    static QString ErsetztHinweis(const QString& datei, const TErsetztBericht& ersetzt);

    // A text file as lines: a byte-order mark decides the encoding, else Windows-1252. gelesen
    // tells whether the file could be read at all.
    static QStringList LeseTextZeilen(const QString& datei, bool* gelesen = nullptr);

    // ---- set-up for tests and the frame
    // The public key packages are checked against; the built-in release key unless replaced.
    void setPruefSchluessel(const QByteArray& schluessel) { m_schluessel = schluessel; }
    const QByteArray& PruefSchluessel() const { return m_schluessel; }
    // Whether the program folder may be written (a new program can then be swapped in); by
    // default the folder of the running program is asked.
    std::function<bool()> ProgrammOrdnerBeschreibbar;

private:
    // Downloads the package of r (and its signature from signaturAdresse when given) into U; the
    // previous package is kept in T as ".zalt". False (and reported) when it failed or is too small.
    bool LadeUpdateDatei(TUpdateRec& r, const QString& U, const QString& T, qint64 minimum,
        const QString& signaturAdresse, const PFortschrittUpdateForm& melde, bool& abbruch, QLabel* lAnzByte,
        QProgressBar* progress, TUpdateLauf& lauf);
    // Unpacks the package of r into the empty folder staging (checking its signature first when
    // mitSignatur); skipped after a cancel.
    bool Entpacke(const TUpdateRec& r, const QString& U, const QString& staging, bool mitSignatur,
        const PFortschrittUpdateForm& melde, bool& abbruch, TUpdateLauf& lauf);
    bool LadeUndEntpacke(TUpdateRec& r, const QString& U, const QString& T,
        const PFortschrittUpdateForm& melde, bool& abbruch, QLabel* lAnzByte, QProgressBar* progress,
        TUpdateLauf& lauf, QString& staging);
    bool LadeProgrammUpdate(TUpdateRec& r, const QString& U, const QString& T, const QString& daten,
        int32_t& exeneugroesse, const PFortschrittUpdateForm& melde, bool& abbruch, QLabel* lAnzByte,
        QProgressBar* progress, TUpdateLauf& lauf);
    bool LadeCalldaten(TUpdateCtrlRec& R, const QString& U, const PFortschrittUpdateForm& melde,
        bool& abbruch, QLabel* lAnzByte, QProgressBar* progress, TUpdateLauf& lauf, bool& importFehler);

    std::unique_ptr<TUpdateCtrlBasis> m_ctrl;
    QByteArray m_schluessel;
};

// The program's one update engine.
extern TUpdateFkt UpdateFkt;
