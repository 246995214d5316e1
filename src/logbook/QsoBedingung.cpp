/*
 * Every call that adds to the condition extends the SQL text and, beside it, what erfuellt reads:
 * the part list or the number set. Pieces are joined with AND throughout, so a later call can
 * narrow the selection but not widen it.
 */
#include "logbook/QsoBedingung.h"

#include "base/ToStrings.h"
#include "db/SqlText.h"
#include "logbook/TToMatchQSO.h"

#include <algorithm>

void QsoBedingung::sqlUnd(const QString& s)
{
    if (s.isEmpty())
        return;
    if (!m_sql.isEmpty())
        m_sql += QStringLiteral(" AND ");
    m_sql += s;
}

void QsoBedingung::und(TdbProject& projekt, int feld, enumMatchOperator op, const QString& werte)
{
    // The values are numbered on from those already here: one statement binds them all.
    const TToMatchQSO::SqlTeil t = ToMatchQSO.ErstelleSQLFuerLauf(feld, op, werte, projekt, m_params);
    if (t.sql.isEmpty() && !t.jeQso)
        return;
    sqlUnd(t.sql);
    m_teile.push_back({ feld, op, werte });
    if (t.jeQso)
        m_jeQso.push_back(m_teile.back());
}

void QsoBedingung::keine()
{
    sqlUnd(QStringLiteral("(1 = 0)"));
    // A default Teil has feld 0, which erfuelltTeile rejects before it reads any field, matching
    // the (1 = 0) in the SQL.
    m_teile.push_back({});
}

void QsoBedingung::nurNummern(const QList<qint64>& refs)
{
    // Numbers only, so the list is written as it stands.
    QStringList nummern;
    nummern.reserve(refs.size());
    for (const qint64 r : refs)
        nummern << QString::number(r);
    sqlUnd(nummern.isEmpty() ? QStringLiteral("(1 = 0)")
                             : u'(' + SqlText::ident(QStringLiteral("hrowID")) + QStringLiteral(" IN (")
                + nummern.join(u',') + QStringLiteral("))"));
    QSet<qint64> neu(refs.begin(), refs.end());
    // A second call keeps the numbers common to both lists, as two IN lists joined by AND do: 1,
    // 2, 3 and then 2, 3, 4 leave 2, 3.
    if (m_nummern)
        neu.intersect(*m_nummern);
    m_nummern = std::move(neu);
}

bool QsoBedingung::erfuelltTeile(const std::vector<Teil>& teile, const std::function<QString(int)>& feld)
{
    return std::all_of(teile.begin(), teile.end(), [&](const Teil& t) {
        // The stored text is trimmed and upper-cased for the comparison; an empty part list
        // passes.
        return t.feld != 0
            && ToMatchQSO.ExecuteVergleich(
                ToStrings.AnsiUpperCase(ToStrings.trim(feld(t.feld))), t.werte, t.feld, t.op);
    });
}

bool QsoBedingung::erfuellt(qint64 ref, const std::function<QString(int)>& feld) const
{
    return (!m_nummern || m_nummern->contains(ref)) && erfuelltTeile(m_teile, feld);
}
