// The database side of every logbook reader: the readers hand it one stored field block at a
// time, it does the rest. Everything happens in one transaction on the log's database: the
// log table is dropped and created anew for the new layout (the table's columns follow the
// layout), filled, and committed; only then the layout and the count go into the project
// record. A failed add or commit, or a reader that gives up, rolls all of it back and puts the
// project's layout back as it was, so a refused import changes nothing.
//
// It also keeps the report: each record a reader skipped or cut, with its position and the
// reason, shown as one notice at the end.
#pragma once

#include "logbook/TLLogbuch.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

class TdbProject;
class TdbQSO;
class TSqlConnection;

class TLogbuchSchreiber
{
public:
    explicit TLogbuchSchreiber(TdbProject& projekt);
    virtual ~TLogbuchSchreiber();
    TLogbuchSchreiber(const TLogbuchSchreiber&) = delete;
    TLogbuchSchreiber& operator=(const TLogbuchSchreiber&) = delete;

    // Puts the new layout into the project (in memory), opens the transaction and empties the
    // log table. False (with a message) when the log cannot be opened.
    bool beginne(const TLLogbuch& neuesLayout);
    // Stores one record: lb becomes the field block (at most 8000 bytes; longer is refused by
    // the caller). False when the add failed: the import is then over and rolled back.
    bool schreibe(const QByteArray& lb);
    // Commits; then the layout as handed in (LogbuchAnzahl := the records stored) is stored
    // into the project and the project record written. False and rolled back on failure.
    bool beende(TLLogbuch layout, const QString& vonwo);
    // Rolls back and restores the project's layout; also what the destructor does when
    // beende did not run.
    void verwerfe();

    int gespeichert() const { return anzahl; }
    bool offen() const { return log != nullptr; }

    // The report: a skipped or cut record at its position (record or line number).
    void melde(int position, const QString& grund, bool uebersprungen);
    const QStringList& meldungen() const { return zeilen; }
    int uebersprungen() const { return anzUebersprungen; }
    int gekuerzt() const { return anzGekuerzt; }
    // The summary text ("" when nothing was skipped or cut).
    QString zusammenfassung() const;
    // Shows the summary through the message service when there is one.
    void zeigeZusammenfassung() const;

protected:
    // The add itself; tests replace it to fail at a chosen record.
    virtual bool fuegeHinzu(TdbQSO& q);

private:
    void schliesseLog();

    TdbProject& projekt;
    TLLogbuch altesLayout;
    std::unique_ptr<TdbQSO> log;
    std::shared_ptr<TSqlConnection> verbindung; // holds the import's transaction
    int anzahl = 0;
    QStringList zeilen;
    int anzUebersprungen = 0;
    int anzGekuerzt = 0;
};
