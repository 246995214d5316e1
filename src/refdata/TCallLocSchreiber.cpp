#include "refdata/TCallLocSchreiber.h"

#include "base/ToStrings.h"
#include "db/SqlText.h"
#include "db/TSqlConnection.h"
#include "db/TdbTreiber.h"
#include "refdata/TCallLoc.h"
#include "refdata/TdbCall.h"

#include <sqlite3.h>

TCallLocSchreiber::TCallLocSchreiber(TdbCall& db)
{
    TdbTreiber* t = db.getTyp() == eCallLoc ? db.getDB() : nullptr;
    TSqLiteDriver* d = t ? t->SqLiteTreiber : nullptr;
    if (!d || !d->getConnection())
        return;
    m_conn = d->getConnection().get();
    m_tabelle = SqlText::ident(d->getTabelleName());
}

bool TCallLocSchreiber::vorbereiten(QString* fehler)
{
    if (m_aendere && m_neu && m_stand == m_conn->cacheStand())
        return true;
    m_aendere = m_conn->prepare(QStringLiteral("UPDATE ") + m_tabelle
            + QStringLiteral(" SET \"Rec\"=?3 WHERE \"Call1\"=?1 AND \"Call2\"=?2"),
        fehler);
    m_neu = m_aendere ? m_conn->prepare(QStringLiteral("INSERT INTO ") + m_tabelle
                    + QStringLiteral(" (\"Call1\",\"Call2\",\"Rec\") VALUES (?1,?2,?3)"),
                fehler)
                      : nullptr;
    m_stand = m_conn->cacheStand();
    return m_aendere && m_neu;
}

QString TCallLocSchreiber::Gespeichert(const QString& text)
{
    const QString s = ToStrings.PadCut(ToStrings.AnsiUpperCase(text), 6, true);
    return TCallLoc::Dekodiere(TCallLoc::Kodiere(s.left(3)))
        + TCallLoc::Dekodiere(TCallLoc::Kodiere(s.mid(3)));
}

bool TCallLocSchreiber::Setze(const QString& call, const QString& loc, QString* fehler)
{
    if (!m_conn || !vorbereiten(fehler))
        return false;
    // The record as the table's accessor writes it: six characters each, three to a number.
    const QString c = ToStrings.PadCut(ToStrings.AnsiUpperCase(call), 6, true);
    const QString l = ToStrings.PadCut(ToStrings.AnsiUpperCase(loc), 6, true);
    TCallLoc r;
    r.setCall1(TCallLoc::Kodiere(c.left(3)));
    r.setCall2(TCallLoc::Kodiere(c.mid(3)));
    r.setLoc1(TCallLoc::Kodiere(l.left(3)));
    r.setLoc2(TCallLoc::Kodiere(l.mid(3)));

    const auto fuehreAus = [&](sqlite3_stmt* st) -> int {
        sqlite3_reset(st);
        sqlite3_bind_int(st, 1, r.Call1());
        sqlite3_bind_int(st, 2, r.Call2());
        sqlite3_bind_blob(st, 3, r.data(), TCallLoc::Groesse, SQLITE_STATIC);
        const int rc = sqlite3_step(st);
        sqlite3_reset(st);
        return rc;
    };
    int rc = SQLITE_DONE;
    bool neu = true;
    if (m_leer) {
        const uint64_t schluessel = uint64_t(uint32_t(r.Call1())) << 32 | uint32_t(r.Call2());
        neu = !m_geschrieben.contains(schluessel);
        if (neu)
            m_geschrieben.insert(schluessel);
    }
    if (!neu || !m_leer) {
        rc = fuehreAus(m_aendere);
        neu = rc == SQLITE_DONE && sqlite3_changes(m_conn->handle()) == 0;
    }
    if (neu)
        rc = fuehreAus(m_neu);
    if (rc != SQLITE_DONE) {
        if (fehler)
            *fehler = m_conn->fehlerText();
        return false;
    }
    return true;
}

bool TCallLocSchreiber::merkeLeereTabelle(QString* fehler)
{
    if (!m_conn)
        return false;
    sqlite3_stmt* st
        = m_conn->prepare(QStringLiteral("SELECT EXISTS (SELECT 1 FROM ") + m_tabelle + u')', fehler);
    if (!st)
        return false;
    sqlite3_reset(st);
    const int rc = sqlite3_step(st);
    const bool ok = rc == SQLITE_ROW;
    m_leer = ok && sqlite3_column_int(st, 0) == 0;
    sqlite3_reset(st);
    if (!ok && fehler)
        *fehler = m_conn->fehlerText();
    m_geschrieben.clear();
    return ok;
}
