// A walk over the QSOs of a logbook table that pass a condition (QsoBedingung), the same on every
// engine: where the engine applies SQL only those QSOs are read, as number and stored record at
// once where the table allows (TdbQSO::LeseSaetze), else row by row, and each one is decided by
// the parts the SQL left out (QsoBedingung::jeQso); the legacy engine reads every QSO and each
// one is decided by all the condition's parts. With a grouping column an engine that groups gives
// one QSO for each value of the column (the one stored last); the legacy engine, or a condition
// with parts outside the SQL (one QSO of a group would stand for QSOs it does not pass for), gives
// every QSO, and gruppiert() says so.
//
//     QsoLauf lauf(db, bedingung);
//     while (lauf.naechste())
//         if (lauf.passt())
//             nimm(lauf.ref(), lauf.feld(GlobCNr::Call));
//
// The walk moves the table's own position only where it reads row by row.
#pragma once

#include "logbook/QsoBedingung.h"
#include "logbook/TQsoSaetze.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TdbQSO;

class QsoLauf
{
public:
    QsoLauf(TdbQSO& db, QsoBedingung bedingung, const QString& gruppeSpalte = QString());
    ~QsoLauf();
    QsoLauf(const QsoLauf&) = delete;
    QsoLauf& operator=(const QsoLauf&) = delete;

    // The rows the walk goes through, for a progress bar: the QSOs of the condition's SQL, on
    // the legacy engine every QSO.
    int zeilen() const { return m_zeilen; }
    // Whether the rows are groups of the grouping column.
    bool gruppiert() const { return m_gruppiert; }
    // Steps to the next row; false after the last.
    bool naechste();
    // Whether the row passes the condition; always where the engine applied all of it.
    bool passt();
    qint64 ref() const;
    // Field GlobCNr of the row, as TdbQSO::LbGet gives it.
    QString feld(int g);
    // The row's stored record where the walk reads records at once; else none.
    const TLogbuchQn* satz() const { return m_saetze ? m_rec.get() : nullptr; }
    // Back before the first row.
    void anfang();

    // f(ref, feld) for every QSO that passes; feld(GlobCNr) reads its fields.
    template <class F> static void jedes(TdbQSO& db, const QsoBedingung& b, const F& f)
    {
        QsoLauf lauf(db, b);
        const auto feld = [&lauf](int g) { return lauf.feld(g); };
        while (lauf.naechste())
            if (lauf.passt())
                f(lauf.ref(), feld);
    }

    // Whether the engine holding db applies SQL conditions (and groups).
    static bool wendetSqlAn(TdbQSO& db);
    // The distinct texts of some fields over every QSO of db, for lists to choose a condition's
    // values from. A field with a column (spalte) is grouped by it where the engine groups: one
    // QSO of each value is read, and a blank text is left out, as a group of QSOs without the
    // field offers nothing to choose. The other fields are read together from every QSO in one
    // walk, which fortschritt follows (row, rows; row 0 before the first); where the engine does
    // not group, or gruppieren is false, a blank text read is a value as well.
    struct Feld
    {
        int g = 0; // GlobCNr
        QString spalte;
    };
    struct Werte
    {
        // Per field, each distinct text once, in the order found.
        std::vector<QStringList> texte;
        // The QSOs read one by one; none where every field was grouped.
        int gelesen = 0;
    };
    static Werte werte(TdbQSO& db, const std::vector<Feld>& felder,
        const std::function<void(int zeile, int zeilen)>& fortschritt = {}, bool gruppieren = true);

    // What a list over a QSO table needs to show the QSOs of a condition: the SQL filter with its
    // values, which an engine that applies SQL shows, and where a QSO must be decided here (the
    // engine ignores SQL, or the condition has parts outside it) the reference numbers of the
    // QSOs that pass (none to filter by when the condition is empty). An engine that applies SQL
    // finds those numbers in the filter too, as a list over it filters by nothing else.
    struct ListenFilter
    {
        QString sql;
        QsoBedingung::Params params;
        std::optional<QSet<qint64>> nummern;
    };
    static ListenFilter listenFilter(TdbQSO* db, const QsoBedingung& b);

private:
    void starte();

    TdbQSO& m_db;
    QsoBedingung m_bedingung;
    QString m_gruppe;
    bool m_sql = false;
    // Where the engine applies SQL: whether parts are left to decide here.
    bool m_jeQso = false;
    bool m_saetze = false;
    bool m_gruppiert = false;
    int m_zeilen = 0;
    // Records read at once: the rows and the one being looked at.
    TQsoSaetze m_gelesen;
    std::unique_ptr<TLogbuchQn> m_rec;
    int m_i = -1;
    // Row by row: the table stands on the first row until the first step.
    bool m_tabelleDa = false;
    bool m_vorErster = true;
};
