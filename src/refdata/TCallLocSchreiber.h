// Bulk writes into the call/locator table: the locator of a call sign is set through two
// statements prepared once per run, an update of the call's records by their indexed key and,
// when none exists, an insert. The caller holds the table open and runs the writes inside its
// transaction, so a failed run is rolled back whole.
#pragma once

#include <QSet>
#include <QString>

#include <cstdint>

class TdbCall;
class TSqlConnection;
struct sqlite3_stmt;

class TCallLocSchreiber
{
public:
    // db must be a call/locator accessor on the SQLite driver.
    explicit TCallLocSchreiber(TdbCall& db);

    // False when the table cannot be written this way (another driver, no table).
    bool bereit() const { return m_conn != nullptr; }
    // The locator of the call sign, both stored as the table keeps them (upper case, six
    // characters): every record of the call is changed, or a new one added. False with the
    // database's error text.
    bool Setze(const QString& call, const QString& loc, QString* fehler);
    // What a record keeps of a call sign or locator: upper case, cut or padded to six
    // characters, and each character the record cannot hold (code above 99) as "?".
    static QString Gespeichert(const QString& text);
    // Looks once whether the table is empty. If it is, and nothing but this writer fills it from
    // here on, a call not written before in this run is added without first asking for its
    // records (into an empty table the asking finds nothing, at the cost of an index search per
    // call). False with the database's error text.
    bool merkeLeereTabelle(QString* fehler);

private:
    bool vorbereiten(QString* fehler);

    TSqlConnection* m_conn = nullptr;
    QString m_tabelle;
    sqlite3_stmt* m_aendere = nullptr;
    sqlite3_stmt* m_neu = nullptr;
    // The connection's statement cache as the two statements were prepared.
    qint64 m_stand = -1;
    // Set by merkeLeereTabelle on an empty table: the keys written in this run.
    bool m_leer = false;
    QSet<uint64_t> m_geschrieben;
};
