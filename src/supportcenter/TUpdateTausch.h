// Puts a staged program file in place of the installed one so that a crash at any moment leaves a
// whole old or a whole new program, and puts the kept old program back on request.
//
// The hand-over from the main program's online update (the only contract between the two):
//   - the new main program lies as "morvath.neu", its browser module as "libmorvath_webbrow.so.neu",
//     the new support centre as "mvsupportcenter.neu", in the data folder's update folder or the
//     program folder's update folder ("Update/"); the support centre swaps the module first and the
//     program after it, and puts the module back when the program's swap fails;
//   - each staged file has its Ed25519 signature beside it under its name + ".sig" (64 raw bytes,
//     over the whole file, checked by TUpdatePaketPruefer against the built-in key);
//   - the support centre is started by its absolute path in the program folder with the single
//     argument "auto", or with two folders (folder holding the verified files inside an update
//     folder, then the program folder holding "morvath") when the program folder was read-only.
//
// The swap of "morvath" (the same for "mvsupportcenter"):
//   1. read the staged file once and check those bytes against the signature beside it;
//   2. copy the installed program to ".morvath.alt.tmp", fsync, rename to "morvath.alt";
//   3. write the checked bytes to ".morvath.neu.tmp" (mode 0755), fsync;
//   4. rename ".morvath.neu.tmp" onto "morvath" (the one moment the program changes), fsync the
//      folder;
//   5. remove the signature, then the staged file.
// A failure stops at its step with the old program in place and the staged file kept; a crash
// leaves only ".tmp" files behind, which the next start removes before it retries. A crash after
// step 4 leaves the staged file (with or without its signature) beside a program that already
// equals it: the retry sees that, reports the update as done, keeps "morvath.alt" as it is and
// only removes what is left of the staged file. A signature whose staged file is gone is left
// over from such a stop and goes at the next start.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

class TUpdateTausch
{
public:
    enum class Schritt {
        AltKopieren,
        AltSync,
        AltUmbenennen,
        NeuSchreiben,
        NeuSync,
        NeuUmbenennen,
        OrdnerSync,
        SignaturLoeschen,
        StagedLoeschen
    };
    // What a test makes of a step: go on, fail it like an I/O error, or stop dead like a crash.
    enum class Stoerung { Keine, Fehler, Absturz };

    struct Ergebnis
    {
        bool ok = false;
        QString meldung; // for the user; names the file and the step that failed
    };

    // programmOrdner ends with "/"; updateOrdner are the folders searched for staged files, in
    // the order they are searched.
    TUpdateTausch(
        const QString& programmOrdner, const QStringList& updateOrdner, const QByteArray& schluessel);

    static QString NeuName(const QString& programm) { return programm + QStringLiteral(".neu"); }
    static QString AltName(const QString& programm) { return programm + QStringLiteral(".alt"); }

    // The first staged file of programm in the update folders, empty when there is none.
    QString SucheStaged(const QString& programm) const;
    // Removes what an interrupted swap or restore left behind: the ".tmp" files of programm and
    // a signature in an update folder whose staged file is gone.
    void Aufraeumen(const QString& programm) const;
    // The whole swap of programm from the staged file (checked first).
    Ergebnis Tausche(const QString& programm, const QString& staged) const;
    // Puts bytes that were already checked (a file of a verified package) in place of programm,
    // keeping the old one as ".alt" like the swap does.
    Ergebnis SetzeEin(const QString& programm, const QByteArray& daten) const;
    // Puts "programm.alt" back the same way; the ".alt" file stays.
    Ergebnis StelleWiederHer(const QString& programm) const;
    // Whether the program folder takes new files (a read-only one is reported before any step).
    bool OrdnerBeschreibbar() const;

    // Writes daten to pfad with mode, fsync'd; false on any failed call.
    static bool SchreibeSynchron(const QString& pfad, const QByteArray& daten, unsigned modus);
    static bool SynchronisiereOrdner(const QString& ordner);

    // Tests only: consulted before each step.
    std::function<Stoerung(Schritt)> stoerung;

private:
    bool schritt(Schritt s, bool& abgestuerzt) const;
    // Step 5: the signature, then the staged file.
    Ergebnis entferneStaged(const QString& staged, bool& abgestuerzt) const;
    Ergebnis setzeEin(
        const QString& programm, const QByteArray& daten, bool altBehalten, bool& abgestuerzt) const;

    QString m_programmOrdner;
    QStringList m_updateOrdner;
    QByteArray m_schluessel;
};
