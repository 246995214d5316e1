// A condition on the QSOs of a logbook table, held in two forms that select the same QSOs: SQL
// with bound values for an engine that applies it, and part by part for the legacy engine, which
// ignores SQL, so that each QSO is decided by erfuellt. A part the SQL cannot decide for the
// logbook's kind (a date on a logbook whose column holds another field's text, a frequency read
// from a file, "similar", ...) stays out of the SQL and is decided QSO by QSO on every engine
// (jeQso). QsoLauf walks a table under it and tells a list over the table which rows to show.
#pragma once

#include "logbook/enumMatchOperator.h"

#include <QList>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class TdbProject;

class QsoBedingung
{
public:
    // Named values of the SQL form (":mqN", text), bound when it runs.
    using Params = std::vector<std::pair<QString, QString>>;
    // One comparison of a QSO field as ToMatchQSO decides it; feld 0 lets no QSO pass.
    struct Teil
    {
        int feld = 0;
        enumMatchOperator op {};
        QString werte;
    };

    // And "field op values" (values in ToMatchQSO's list syntax) on the project's logbook. A
    // column an SQLite logbook lacks is an empty field in every row: the part then passes every
    // QSO or none, as an empty field passes it or not. On a logbook read from a file such a
    // field may still read a value (the band from the frequency): each QSO is decided.
    void und(TdbProject& projekt, int feld, enumMatchOperator op, const QString& werte);
    // And no QSO at all.
    void keine();
    // And only the QSOs with these reference numbers (none for an empty list).
    void nurNummern(const QList<qint64>& refs);

    // Without any part: every QSO passes.
    bool leer() const { return m_sql.isEmpty() && !m_nummern && m_jeQso.empty(); }
    const QString& sql() const { return m_sql; }
    const Params& params() const { return m_params; }
    const std::vector<Teil>& teile() const { return m_teile; }
    // The parts outside the SQL, which each QSO must still pass where the engine applied it.
    const std::vector<Teil>& jeQso() const { return m_jeQso; }
    // Whether one QSO passes every part: ref is its reference number, feld(GlobCNr) reads its
    // fields as stored.
    bool erfuellt(qint64 ref, const std::function<QString(int)>& feld) const;
    // The parts alone, for a QSO whose number does not matter.
    static bool erfuelltTeile(const std::vector<Teil>& teile, const std::function<QString(int)>& feld);

private:
    void sqlUnd(const QString& s);

    QString m_sql;
    Params m_params;
    std::vector<Teil> m_teile;
    std::vector<Teil> m_jeQso;
    std::optional<QSet<qint64>> m_nummern;
};
