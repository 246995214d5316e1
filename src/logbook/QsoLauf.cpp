/*
 * Steps through the QSOs of a logbook table and tells for the current one whether it passes a
 * condition and what its fields hold. The constructor settles how rows are read and runs the
 * query; naechste() then has to come before passt(), ref() or feld(). Records read at once lie in
 * m_gelesen and are walked by index, otherwise the table itself moves. werte() and listenFilter()
 * use such walks to collect distinct texts and the reference numbers that pass.
 */
#include "logbook/QsoLauf.h"

#include "db/TSqLiteDriver.h"
#include "db/TdbTreiber.h"
#include "logbook/TdbQSO.h"
#include "logbook/enumSchluessel.h"

#include <QSet>

bool QsoLauf::wendetSqlAn(TdbQSO& db)
{
    const TdbTreiber* t = db.getDB();
    return t && t->SqLiteTreiber;
}

QsoLauf::QsoLauf(TdbQSO& db, QsoBedingung bedingung, const QString& gruppeSpalte)
    : m_db(db)
    , m_bedingung(std::move(bedingung))
    , m_gruppe(gruppeSpalte)
{
    // The order matters: the later flags build on the earlier ones, and the condition is asked
    // through the member because the parameter has been moved from.
    m_sql = wendetSqlAn(db);
    m_jeQso = m_sql && !m_bedingung.jeQso().empty();
    m_saetze = m_sql && db.SaetzeLesbar();
    m_gruppiert = m_sql && !m_jeQso && !gruppeSpalte.isEmpty();
    if (m_saetze) {
        m_rec = std::make_unique<TLogbuchQn>();
        m_rec->leeren();
    }
    starte();
}

QsoLauf::~QsoLauf()
{
    // DoGroupBy sets the grouping on the table itself, so it is taken back here; a read of records
    // at once hands the column to LeseSaetze instead.
    if (m_gruppiert && !m_saetze)
        m_db.ResetGroupBy(false);
}

void QsoLauf::starte()
{
    m_i = -1;
    m_vorErster = true;
    m_tabelleDa = false;
    m_zeilen = 0;
    const QString sql = m_sql ? m_bedingung.sql() : QString();
    // The values have to be with the driver before either read below runs the SQL they belong to.
    if (m_sql)
        m_db.getDB()->SqLiteTreiber->setZusatzParams(m_bedingung.params());
    if (m_saetze) {
        if (m_db.LeseSaetze(eKAll, sql, m_gelesen, m_gruppiert ? m_gruppe : QString()))
            m_zeilen = m_gelesen.anzahl();
        return;
    }
    const uint8_t key = m_db.Schluessel2key(eKAll);
    m_tabelleDa = m_gruppiert ? m_db.DoGroupBy(key, sql, m_gruppe) : m_db.Erste(eKAll, eDBLimitAll, sql);
    if (!m_tabelleDa)
        return;
    // The legacy engine's record count counts the blocks its records take; each QSO has one
    // entry in the key the walk follows.
    m_zeilen = int(m_sql ? m_db.RecordCount() : m_db.getDB()->trUsedKeys(key));
}

void QsoLauf::anfang()
{
    if (m_saetze) {
        m_i = -1;
        return;
    }
    // Row by row the query runs anew, after the old grouping is dropped, so zeilen() is counted
    // again; records read at once only need their index reset.
    if (m_gruppiert)
        m_db.ResetGroupBy(false);
    starte();
}

bool QsoLauf::naechste()
{
    if (m_saetze) {
        // With 3 records the index goes from -1 to 0, 1 and 2; the fourth call returns false and
        // leaves it at 2, so further calls stay false.
        if (m_i + 1 >= m_gelesen.anzahl())
            return false;
        m_gelesen.satz(++m_i, *m_rec);
        return true;
    }
    if (m_vorErster)
        m_vorErster = false;
    else if (m_tabelleDa)
        m_tabelleDa = m_db.Naechste(false, true);
    return m_tabelleDa;
}

bool QsoLauf::passt()
{
    const auto lies = [this](int g) { return feld(g); };
    if (m_sql)
        return !m_jeQso || QsoBedingung::erfuelltTeile(m_bedingung.jeQso(), lies);
    return m_bedingung.erfuellt(ref(), lies);
}

qint64 QsoLauf::ref() const
{
    return m_saetze ? m_gelesen.refNr(m_i) : qint64(m_db.getWorkRefNr());
}

QString QsoLauf::feld(int g)
{
    return m_saetze ? m_db.LbGetAus(*m_rec, g) : m_db.LbGet(g);
}

QsoLauf::Werte QsoLauf::werte(TdbQSO& db, const std::vector<Feld>& felder,
    const std::function<void(int zeile, int zeilen)>& fortschritt, bool gruppieren)
{
    Werte w;
    w.texte.resize(felder.size());
    // The sets tell whether a text was seen already; the lists keep the order found, which a QSet
    // would not.
    std::vector<QSet<QString>> gesehen(felder.size());
    const auto nimm = [&](size_t i, const QString& t) {
        if (!gesehen[i].contains(t)) {
            gesehen[i].insert(t);
            w.texte[i] << t;
        }
    };
    std::vector<size_t> lesen;
    for (size_t i = 0; i < felder.size(); ++i) {
        if (!gruppieren || felder[i].spalte.isEmpty() || !wendetSqlAn(db)) {
            lesen.push_back(i);
            continue;
        }
        QsoLauf lauf(db, QsoBedingung(), felder[i].spalte);
        if (!lauf.gruppiert()) {
            lesen.push_back(i);
            continue;
        }
        while (lauf.naechste())
            if (const QString t = lauf.feld(felder[i].g); !t.trimmed().isEmpty())
                nimm(i, t);
    }
    if (lesen.empty())
        return w;
    // Where the engine does not group, a QSO without the field gives a blank text, so such QSOs
    // can still be chosen; a logbook the engine groups lists real values only.
    const bool leereAuch = !gruppieren || !wendetSqlAn(db);
    QsoLauf lauf(db, QsoBedingung());
    if (fortschritt)
        fortschritt(0, lauf.zeilen());
    while (lauf.naechste()) {
        ++w.gelesen;
        for (const size_t i : lesen)
            if (const QString t = lauf.feld(felder[i].g); leereAuch || !t.trimmed().isEmpty())
                nimm(i, t);
        if (fortschritt)
            fortschritt(w.gelesen, lauf.zeilen());
    }
    return w;
}

QsoLauf::ListenFilter QsoLauf::listenFilter(TdbQSO* db, const QsoBedingung& b)
{
    ListenFilter f { b.sql(), b.params(), std::nullopt };
    // An empty condition leaves nummern unset, which means no filter; a set that is there but
    // empty means that no QSO passed.
    if (!db || !db->getDB() || b.leer())
        return f;
    const bool sql = wendetSqlAn(*db);
    if (sql && b.jeQso().empty())
        return f;
    QSet<qint64> nummern;
    QList<qint64> folge;
    jedes(*db, b, [&](qint64 ref, const auto&) {
        nummern.insert(ref);
        folge << ref;
    });
    if (sql) {
        QsoBedingung mitNummern = b;
        mitNummern.nurNummern(folge);
        f.sql = mitNummern.sql();
    }
    f.nummern = std::move(nummern);
    return f;
}
