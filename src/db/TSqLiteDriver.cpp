#include "db/TSqLiteDriver.h"

#include "db/DbMeldung.h"
#include "db/SqlTextBuilder.h"
#include "db/TSqlConnection.h"

#include <QElapsedTimer>
#include <cstring>
#include <sqlite3.h>

namespace Sql = SqlTextBuilder;
using SqlTextBuilder::RowID;

TSqLiteDriver::TSqLiteDriver(int SizeRec_, std::shared_ptr<TSqlConnection> conn, const QString& name,
    const TSqliteFelder& F, FelderZuordnenProc P, bool varrec_, void* Zusatzobject)
    : SizeRec(SizeRec_)
    , FelderZuordnen(P)
    , varrec(varrec_)
    , ZusatzObject_(Zusatzobject)
    , FDConnection(std::move(conn))
    , TabelleName(name)
{
    trace(QStringLiteral("create"), TabelleName);
    WorkBuffer.assign(size_t(std::max(0, SizeRec)), 0);
    InitQuery(0);
    Felder.add(RowID, QStringLiteral("INTEGER"), QStringLiteral("PRIMARY KEY AUTOINCREMENT NOT NULL UNIQUE"));
    for (int p = 1; p <= F.MaxIndex; ++p) {
        const TSqLiteFeld* f = F.get(p);
        Felder.add(f->Name, f->Feldtyp, f->Schluessel);
    }
    posRowID = Felder.position(RowID);
    posRec = Felder.position(QStringLiteral("Rec"));
    posRecSize = Felder.position(QStringLiteral("RecSize"));
    Clear();
}

TSqLiteDriver::~TSqLiteDriver()
{
    trace(QStringLiteral("destroy"), TabelleName);
    for (Slot& s : abfragen)
        schliesseCursor(s);
}

// ---------------------------------------------------------------------------------------------
// Trace and errors

void TSqLiteDriver::trace(const QString& tag, const QString& detail) const
{
    if (!keinSQLMonitor && DbMeldung::traceAn())
        DbMeldung::trace(QStringLiteral("  -  ") + tag + QStringLiteral("  -  ") + detail);
}

QString TSqLiteDriver::slotTag(const char* wort) const
{
    return QString::fromLatin1(wort) + QStringLiteral(" (") + QString::number(aktFDQuery) + u')';
}

bool TSqLiteDriver::meldeFehler(const QString& text) const
{
    DbMeldung::fehler(TabelleName + u' ' + text);
    trace(QStringLiteral("fehler"), TabelleName + u' ' + text);
    return false;
}

// ---------------------------------------------------------------------------------------------
// Statements

bool TSqLiteDriver::binde(sqlite3_stmt* st, const Params& params, QString* fehler)
{
    for (const auto& [name, wert] : params) {
        const int idx = sqlite3_bind_parameter_index(st, name.toUtf8().constData());
        if (idx > 0 && !TSqlConnection::bindText(st, idx, wert)) {
            if (fehler)
                *fehler = FDConnection->fehlerText();
            return false;
        }
    }
    return true;
}

bool TSqLiteDriver::ausfuehren(const QString& sql, const Params& params, int* changes, QString* fehler)
{
    sqlite3_stmt* st = FDConnection->prepare(sql, fehler);
    if (!st || !binde(st, params, fehler))
        return false;
    const int rc = sqlite3_step(st);
    sqlite3_reset(st);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
        if (fehler)
            *fehler = FDConnection->fehlerText();
        return false;
    }
    if (changes)
        *changes = sqlite3_changes(FDConnection->handle());
    return true;
}

void TSqLiteDriver::InitQuery(int Nr)
{
    if (Nr >= 0 && Nr <= 9)
        abfragen[size_t(Nr)].vorhanden = true;
}

void TSqLiteDriver::setAktFDQuery(int Nr)
{
    if (Nr >= 0 && Nr <= 9 && abfragen[size_t(Nr)].vorhanden)
        aktFDQuery = Nr;
}

void TSqLiteDriver::schliesseCursor(Slot& s)
{
    if (s.cursor && FDConnection)
        FDConnection->schliesseCursor(s.cursor);
    s.cursor = nullptr;
}

void TSqLiteDriver::ResetDatenbank()
{
    // Committing whatever is open is what the callers expect of a reset.
    QString fehler;
    while (FDConnection->transactionDepth() > 0)
        if (!FDConnection->commit(&fehler)) {
            meldeFehler(fehler);
            return;
        }
    inTransaction = false;
    Clear();
}

bool TSqLiteDriver::FeldVorhanden(const QString& s) const
{
    return akt().erg.spalte(s) >= 0;
}

QStringList TSqLiteDriver::nebenBlobs() const
{
    QStringList r;
    for (const auto& f : Felder.arr)
        if (Sql::istNebenBlob(f))
            r << f.Name;
    return r;
}

QStringList TSqLiteDriver::auslassListe() const
{
    return blobsHolen ? spiegel : nebenBlobs() + spiegel;
}

void TSqLiteDriver::holeAusgelassene()
{
    if (!ausgelasseneOffen)
        return;
    ausgelasseneOffen = false;
    const Slot& s = akt();
    if (s.pos < 0 || s.pos >= s.erg.anzahl() || s.aktid < 0)
        return;
    QStringList namen;
    std::vector<int> positionen;
    for (int p = 1; p <= Felder.MaxIndex; ++p) {
        const TSqLiteFeld& f = *Felder.get(p);
        const int c = size_t(p) < s.spaltenVonFeld.size() ? s.spaltenVonFeld[size_t(p)] : -1;
        if (c >= 0 && s.erg.ausgelassen(s.pos, c) && !Sql::istNebenBlob(f)
            && f.Feldtyp != QLatin1String("BLOB")) {
            namen << f.Name;
            positionen.push_back(p);
        }
    }
    if (namen.isEmpty())
        return;
    QString fehler;
    sqlite3_stmt* st = FDConnection->prepare(Sql::spaltenDerZeile(TabelleName, namen), &fehler);
    if (!st || !binde(st, { { QStringLiteral(":hrowID"), QString::number(s.aktid) } }, &fehler)) {
        meldeFehler(fehler);
        return;
    }
    TSqlErgebnis e;
    const int rc = e.lese(st, 1);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW)
        fehler = FDConnection->fehlerText();
    sqlite3_reset(st);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
        meldeFehler(fehler);
        return;
    }
    if (e.zeilen.empty())
        return;
    for (size_t i = 0; i < positionen.size(); ++i)
        Felder.get(positionen[i])->Wert = e.zeilen.front()[i].text();
}

bool TSqLiteDriver::LeseFeld(const QString& name, TSqlWert& wert)
{
    wert = TSqlWert();
    const Slot& s = akt();
    const int c = feldSpalte(s, name);
    if (c < 0)
        return false;
    if (!s.erg.ausgelassen(s.pos, c)) {
        wert = s.erg.wert(s.pos, c);
        return true;
    }
    // Left out of the read: fetched alone, from the row the buffer stands on.
    QString fehler;
    sqlite3_stmt* st = FDConnection->prepare(Sql::spaltenDerZeile(TabelleName, { name }), &fehler);
    if (!st || !binde(st, { { QStringLiteral(":hrowID"), QString::number(s.aktid) } }, &fehler))
        return meldeFehler(fehler);
    TSqlErgebnis e;
    const int rc = e.lese(st, 1);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW)
        fehler = FDConnection->fehlerText();
    sqlite3_reset(st);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW)
        return meldeFehler(fehler);
    if (e.zeilen.empty())
        return false;
    wert = e.zeilen.front().front();
    return true;
}

bool TSqLiteDriver::SchreibeFeld(const QString& name, const TSqlWert& wert)
{
    Slot& s = akt();
    const int p = Felder.position(name);
    if (p <= 0 || name == RowID || s.aktid < 0 || feldSpalte(s, name) < 0)
        return false;
    QString fehler;
    sqlite3_stmt* st = FDConnection->prepare(Sql::spalteSchreiben(TabelleName, name), &fehler);
    if (!st)
        return meldeFehler(fehler);
    int rc = SQLITE_OK;
    switch (wert.typ) {
    case SQLITE_INTEGER:
        rc = sqlite3_bind_int64(st, 1, wert.i);
        break;
    case SQLITE_FLOAT:
        rc = sqlite3_bind_double(st, 1, wert.d);
        break;
    case SQLITE_TEXT:
        rc = sqlite3_bind_text(st, 1, wert.b.constData(), int(wert.b.size()), SQLITE_TRANSIENT);
        break;
    case SQLITE_BLOB:
        rc = TSqlConnection::bindBlob(st, 1, wert.b.constData(), int(wert.b.size())) ? SQLITE_OK
                                                                                     : SQLITE_ERROR;
        break;
    default:
        rc = sqlite3_bind_null(st, 1);
        break;
    }
    int n = 0;
    if (rc == SQLITE_OK && sqlite3_bind_int64(st, 2, s.aktid) == SQLITE_OK) {
        rc = sqlite3_step(st);
        if (rc == SQLITE_DONE)
            n = sqlite3_changes(FDConnection->handle());
    }
    if (rc != SQLITE_DONE)
        fehler = FDConnection->fehlerText();
    sqlite3_reset(st);
    if (rc != SQLITE_DONE)
        return meldeFehler(fehler);
    if (n > 0) {
        // The row read shows the new value; a later Change writes it back unchanged.
        TSqlWert neu = wert;
        neu.ausgelassen = false;
        s.erg.setze(s.pos, feldSpalte(s, name), neu);
        if (!Sql::istNebenBlob(*Felder.get(p)))
            Felder.SetWert(p, neu.text());
        s.altAenderungen = FDConnection->aenderungen();
    }
    return n > 0;
}

// ---------------------------------------------------------------------------------------------
// Conditions and order

void TSqLiteDriver::merkeBedingung(const std::vector<TSqliteWhereEintrag>& eintraege, bool Param)
{
    letzteParams.clear();
    paramstr.clear();
    if (!Param)
        return;
    for (const auto& e : eintraege) {
        letzteParams.emplace_back(e.sqlText, e.wert);
        paramstr += u',' + e.wert;
    }
}

QString TSqLiteDriver::AufbauWhere(
    int index, const QString& was, bool MitWhere, const QString& gg, bool Param)
{
    const Sql::Bedingung b = Sql::where(schluessel(), index, was, MitWhere, gg, Param ? &Felder : nullptr);
    merkeBedingung(b.eintraege, Param);
    return b.text;
}

QString TSqLiteDriver::AufbauWhereRange(
    int index, const QString& LowKey, const QString& HighKey, bool MitWhere)
{
    const Sql::Bereich r = Sql::whereRange(schluessel(), index, LowKey, HighKey, MitWhere);
    if (r.gebaut)
        merkeBedingung(r.letzte, false);
    return r.text;
}

QString TSqLiteDriver::AufbauWhereRangeParam(
    int index, const QString& LowKey, const QString& HighKey, Params& params)
{
    Sql::Bereich r = Sql::whereRangeParam(schluessel(), index, LowKey, HighKey, Felder);
    if (r.gebaut)
        merkeBedingung(r.letzte, true);
    params = std::move(r.params);
    return r.text;
}

QString TSqLiteDriver::AufbauOrder(int index, const QString& gg, bool MitOrderBy, bool OrderIndexed) const
{
    return Sql::order(schluessel(), index, gg, MitOrderBy, OrderIndexed, TabelleName, indexeDa());
}

QString TSqLiteDriver::AufbauGroupBy(int index) const
{
    return Sql::groupBy(schluessel(), index);
}

void TSqLiteDriver::setCacheLimit(int Limit, int Limitab)
{
    cacheLimit = Limit > 0 ? Limit : 50;
    cacheLimitab = std::max(0, Limitab);
}

void TSqLiteDriver::setGroupBy(bool an, const QString& zusatz)
{
    istgroupby = an;
    groupbyZusatz = zusatz;
}

// ---------------------------------------------------------------------------------------------
// Reading

bool TSqLiteDriver::oeffne(const QString& sql, const Params& params, int maxRows, bool immer, bool& gefunden,
    const std::vector<QByteArray>* namen)
{
    Slot& s = akt();
    gefunden = false;
    const qint64 aend = FDConnection->aenderungen();
    // An unchanged text is not sent again, unless rows changed since: then it would show
    // rows that are gone.
    const bool gleich = !immer && params.empty() && sql == s.altsqltext && s.altAenderungen == aend
        && s.erg.spaltenAnzahl() > 0;
    if (!gleich) {
        schliesseCursor(s);
        s.altsqltext.clear();
        QString fehler;
        sqlite3_stmt* st = FDConnection->prepare(sql, &fehler);
        if (!st || !binde(st, params, &fehler)) {
            Clear();
            return meldeFehler(fehler);
        }
        const int rc = s.erg.lese(st, maxRows, auslassListe(), namen);
        if (rc != SQLITE_DONE && rc != SQLITE_ROW)
            fehler = FDConnection->fehlerText();
        sqlite3_reset(st);
        if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
            Clear();
            return meldeFehler(fehler);
        }
        s.altsqltext = sql;
        s.altAenderungen = aend;
        s.spaltenVonFeld.assign(size_t(Felder.MaxIndex + 1), -1);
        for (int p = 1; p <= Felder.MaxIndex; ++p)
            s.spaltenVonFeld[size_t(p)] = s.erg.spalte(Felder.get(p)->Name);
        s.spaltenStand = ++spaltenZaehler;
    }
    s.pos = 0;
    s.pageStart = 0;
    gefunden = !s.erg.leer();
    s.aktqref = qint64(s.erg.anzahl());
    AnzGefunden = s.aktqref;
    nachLesen(gefunden);
    return true;
}

void TSqLiteDriver::nachLesen(bool gefunden)
{
    Slot& s = akt();
    if (!gefunden) {
        Clear();
        return;
    }
    if (Felder.FeldIndexrowID > 0) {
        const int c = s.spaltenVonFeld.size() > size_t(Felder.FeldIndexrowID)
            ? s.spaltenVonFeld[size_t(Felder.FeldIndexrowID)]
            : -1;
        if (c >= 0)
            s.aktid = s.erg.zahl(s.pos, c);
    }
    WorkBufferGelesen = false;
}

void TSqLiteDriver::setzePage(const QString& base, const Params& params, qint64 start, bool ganz,
    const QString& schmal, const std::vector<QByteArray>& namen)
{
    Slot& s = akt();
    s.pagebar = true;
    s.ganz = ganz;
    s.ganzStand = FDConnection->aenderungen();
    s.pageBase = base;
    s.pageParams = params;
    s.pageStart = start;
    s.pageSchmal = schmal;
    s.pageNamen = namen;
    s.pageAuslassen = schmal.isEmpty() ? QStringList() : auslassListe();
}

bool TSqLiteDriver::schmalGueltig(const Slot& s) const
{
    return !s.pageSchmal.isEmpty() && s.pageAuslassen == auslassListe();
}

bool TSqLiteDriver::platzhalter(QString& liste, std::vector<QByteArray>& namen)
{
    const QStringList auslassen = auslassListe();
    if (auslassen.isEmpty())
        return false;
    sqlite3_stmt* st = FDConnection->prepare(Sql::keineZeile(TabelleName), nullptr);
    if (!st)
        return false;
    // The step prepares the statement again when the layout changed since; only then do the
    // names follow it.
    const int rc = sqlite3_step(st);
    const int n = sqlite3_column_count(st);
    bool gleich
        = rc == SQLITE_DONE && n == int(platzhalterSpalten.size()) && auslassen == platzhalterAuslassen;
    for (int c = 0; gleich && c < n; ++c) {
        const char* name = sqlite3_column_name(st, c);
        gleich = name && std::strcmp(name, platzhalterSpalten[size_t(c)].constData()) == 0;
    }
    if (!gleich && rc == SQLITE_DONE) {
        platzhalterSpalten.clear();
        QStringList spalten;
        for (int c = 0; c < n; ++c) {
            const char* name = sqlite3_column_name(st, c);
            platzhalterSpalten.emplace_back(name ? name : "");
            spalten << QString::fromUtf8(platzhalterSpalten.back());
        }
        platzhalterAuslassen = auslassen;
        platzhalterText = Sql::platzhalterListe(spalten, auslassen);
        gleich = true;
    }
    sqlite3_reset(st);
    if (!gleich || platzhalterText.isEmpty())
        return false;
    liste = platzhalterText;
    namen = platzhalterSpalten;
    return true;
}

// Reads `anzahl` rows from `start` of the slot's paged statement. Walking forward reuses the
// open cursor of the previous page while nothing changed, so a walk is one statement, not one
// OFFSET scan per page.
bool TSqLiteDriver::ladePage(qint64 start, int anzahl, QString* fehler)
{
    Slot& s = akt();
    const bool schmal = schmalGueltig(s);
    const bool gueltig = s.cursor && s.cursorBis == start && s.cursorEpoche == FDConnection->cursorEpoche()
        && s.cursorAenderungen == FDConnection->aenderungen() && s.cursorSchmal == schmal;
    if (!gueltig) {
        schliesseCursor(s);
        s.cursor = FDConnection->oeffneCursor(Sql::seiteAb(schmal ? s.pageSchmal : s.pageBase), fehler);
        s.cursorSchmal = schmal;
        if (!s.cursor)
            return false;
        Params p = s.pageParams;
        p.emplace_back(QStringLiteral(":mvab"), QString::number(start));
        if (!binde(s.cursor, p, fehler)) {
            schliesseCursor(s);
            return false;
        }
    }
    const int rc = s.erg.lese(s.cursor, anzahl, auslassListe(), schmal ? &s.pageNamen : nullptr);
    if (rc == SQLITE_ROW) {
        s.cursorBis = start + qint64(s.erg.anzahl());
        s.cursorEpoche = FDConnection->cursorEpoche();
        s.cursorAenderungen = FDConnection->aenderungen();
    } else {
        if (rc != SQLITE_DONE && fehler)
            *fehler = FDConnection->fehlerText();
        schliesseCursor(s); // done: the read lock goes with it
        if (rc != SQLITE_DONE)
            return false;
    }
    s.altsqltext.clear();
    s.spaltenVonFeld.assign(size_t(Felder.MaxIndex + 1), -1);
    for (int p = 1; p <= Felder.MaxIndex; ++p)
        s.spaltenVonFeld[size_t(p)] = s.erg.spalte(Felder.get(p)->Name);
    s.spaltenStand = ++spaltenZaehler;
    s.pageStart = start;
    return true;
}

bool TSqLiteDriver::Erste(
    int index, bool NurErste, bool MitCacheLimit, const QString& SQLZusatz, const QString& nurspalten)
{
    aktwhere.clear();
    AnzGefunden = 0;
    feldanzahleingeschraenkt = !nurspalten.isEmpty();
    const Sql::Abfrage a = Sql::erste(TabelleName, schluessel(), index, SQLZusatz, nurspalten, istgroupby,
        groupbyZusatz, NurErste, MitCacheLimit, cacheLimit, cacheLimitab);
    aktwhere = a.where;
    const QString& base = a.base;
    const QString& sql = a.sql;
    const qint64 start = !NurErste && MitCacheLimit && cacheLimitab > 0 ? cacheLimitab : 0;
    Params params;
    for (auto& z : zusatzParams)
        params.push_back(std::move(z));
    zusatzParams.clear();
    bool gef = false;
    // Many rows: SQLite need not decode the columns the read leaves out, row by row.
    QString liste;
    std::vector<QByteArray> namen;
    if (!NurErste && !istgroupby && nurspalten.isEmpty() && platzhalter(liste, namen)) {
        oeffne(Sql::stattStern(sql, TabelleName, liste), params, -1, false, gef, &namen);
        setzePage(base, params, start, !MitCacheLimit, Sql::stattStern(base, TabelleName, liste), namen);
    } else {
        oeffne(sql, params, -1, false, gef);
        setzePage(base, params, start, !NurErste && !MitCacheLimit);
    }
    trace(slotTag("erste"), QString::number(AnzGefunden) + QStringLiteral(": ") + sql + u' ' + TabelleName);
    return gef;
}

bool TSqLiteDriver::LeseSpalten(int index, const QString& SQLZusatz, const QStringList& spalten,
    TSqlZeilen& zeilen, const QString& gruppe)
{
    zeilen.clear();
    Params params;
    for (auto& z : zusatzParams)
        params.push_back(std::move(z));
    zusatzParams.clear();
    if (spalten.isEmpty())
        return false;
    const QString sql = Sql::spaltenLesen(TabelleName, schluessel(), index, spalten, SQLZusatz, gruppe);
    QString fehler;
    sqlite3_stmt* st = FDConnection->prepare(sql, &fehler);
    if (!st || !binde(st, params, &fehler))
        return meldeFehler(fehler);
    const int rc = zeilen.lese(st, -1, {});
    if (rc != SQLITE_DONE && rc != SQLITE_ROW)
        fehler = FDConnection->fehlerText();
    sqlite3_reset(st);
    trace(QStringLiteral("spalten"),
        QString::number(zeilen.anzahl()) + QStringLiteral(": ") + sql + u' ' + TabelleName);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
        zeilen.clear();
        return meldeFehler(fehler);
    }
    return true;
}

bool TSqLiteDriver::Letzte(int index, bool nurLetzte, bool MitCacheLimit)
{
    aktwhere.clear();
    AnzGefunden = 0;
    const Sql::Abfrage a
        = Sql::letzte(TabelleName, schluessel(), index, nurLetzte, MitCacheLimit, cacheLimit);
    const QString& base = a.base;
    const QString& sql = a.sql;
    const bool absteigend = nurLetzte || MitCacheLimit;
    bool gef = false;
    oeffne(sql, {}, -1, true, gef);
    Slot& s = akt();
    setzePage(base, {}, 0, !absteigend);
    if (gef) {
        // The last record is the last row in key order whatever the key: a descending page is
        // turned round, so Vorige walks on backwards from it.
        if (absteigend) {
            s.erg.umdrehen();
            s.pageStart = -1;
        }
        s.pos = s.erg.anzahl() - 1;
        nachLesen(true);
    }
    trace(slotTag("letzte"), QString::number(AnzGefunden) + QStringLiteral(": ") + sql + u' ' + TabelleName);
    return gef;
}

const SqlTextBuilder::Abfrage& TSqLiteDriver::sucheAbfrage(
    int index, const QString& w, const QString& SQLZusatz, bool NurErste, bool alle)
{
    SucheText& m = letzteSuche;
    const QString autoKey = getAutoKey();
    const bool indexe = indexeDa();
    if (!m.da || m.index != index || m.nurErste != NurErste || m.alle != alle || m.absteigend != SearchDESC
        || m.indexe != indexe || m.limit != cacheLimit || m.w != w || m.zusatz != SQLZusatz
        || m.tabelle != TabelleName || m.autoKey != autoKey || m.sortkeys != sortkeys) {
        m.abfrage = Sql::suche(TabelleName, { sortkeys, autoKey }, index, w, SQLZusatz, indexe, SearchDESC,
            NurErste, alle, cacheLimit);
        m.da = true;
        m.index = index;
        m.nurErste = NurErste;
        m.alle = alle;
        m.absteigend = SearchDESC;
        m.indexe = indexe;
        m.limit = cacheLimit;
        m.w = w;
        m.zusatz = SQLZusatz;
        m.tabelle = TabelleName;
        m.autoKey = autoKey;
        m.sortkeys = sortkeys;
    }
    return m.abfrage;
}

bool TSqLiteDriver::sucheIntern(
    int index, const QString& was, bool NurErste, bool alle, const QString& SQLZusatz, const QString& gg)
{
    QElapsedTimer uhr;
    uhr.start();
    const bool mitParam
        = TabelleName != QLatin1String("DKLABELS") && TabelleName != QLatin1String("QNLABELS");
    const QString w = AufbauWhere(index, was, true, gg, mitParam);
    const Sql::Abfrage a = sucheAbfrage(index, w, SQLZusatz, NurErste, alle);
    const QString& base = a.base;
    const QString& sql = a.sql;
    Params params = letzteParams;
    for (auto& z : zusatzParams)
        params.push_back(std::move(z));
    zusatzParams.clear();
    const qint64 zi = iusedrecs_i;
    const QString zs = iusedrecs_s;
    bool gef = false;
    oeffne(sql, params, -1, true, gef);
    if (!gef && gg == QLatin1String("=")) {
        iusedrecs_i = zi;
        iusedrecs_s = zs;
    }
    aktwhere = a.where;
    setzePage(base, params, 0, !NurErste && alle);
    if (DbMeldung::traceAn())
        trace(
            QStringLiteral("findesearch [") + gg + QStringLiteral("] (") + QString::number(aktFDQuery) + u')',
            QString::number(AnzGefunden) + u'/' + QString::number(uhr.elapsed()) + QStringLiteral(": ") + sql
                + QStringLiteral(" - ") + paramstr);
    return gef;
}

bool TSqLiteDriver::Finde(int index, const QString& was, bool NurErste, bool alle, const QString& SQLZusatz)
{
    return sucheIntern(index, was, NurErste, alle, SQLZusatz, QStringLiteral("="));
}

bool TSqLiteDriver::Search(int index, const QString& was, bool NurErste, bool alle, const QString& SQLZusatz)
{
    const bool like = was.contains(u'%') && TabelleName != QLatin1String("DKLABELS")
        && TabelleName != QLatin1String("QNLABELS");
    return sucheIntern(
        index, was, NurErste, alle, SQLZusatz, like ? QStringLiteral("like") : QStringLiteral(">="));
}

bool TSqLiteDriver::SearchKey(int index, const QString& was, const QString& gg)
{
    const QString w = AufbauWhere(index, was, true, gg, false);
    const Sql::Abfrage a = Sql::sucheSchluessel(TabelleName, schluessel(), index, w, gg, indexeDa());
    bool gef = false;
    oeffne(a.sql, {}, -1, false, gef);
    aktwhere = a.where;
    setzePage(a.base, {}, 0);
    return gef;
}

bool TSqLiteDriver::Naechste(int)
{
    // Timed only for the trace: the clock would cost a walk more than its step to the next row.
    const bool mitTrace = DbMeldung::traceAn();
    QElapsedTimer uhr;
    if (mitTrace)
        uhr.start();
    Slot& s = akt();
    bool gef = false;
    QString sql;
    if (s.pos + 1 < s.erg.anzahl()) {
        ++s.pos;
        gef = true;
    } else if (s.pagebar && !(s.ganz && s.ganzStand == FDConnection->aenderungen())) {
        QString fehler;
        qint64 start = s.pageStart;
        if (start < 0)
            start = std::max<qint64>(0, zaehle(QString(), QStringLiteral("*")) - qint64(s.erg.anzahl()));
        start += qint64(s.erg.anzahl());
        if (mitTrace)
            sql = s.pageBase + QStringLiteral(" LIMIT ") + QString::number(start) + u','
                + QString::number(cacheLimit) + u';';
        if (!ladePage(start, cacheLimit, &fehler)) {
            Clear();
            return meldeFehler(fehler);
        }
        gef = !s.erg.leer();
        s.pos = 0;
        s.aktqref += qint64(s.erg.anzahl());
    }
    nachLesen(gef);
    if (mitTrace)
        trace(slotTag("naechste"),
            QString::number(s.erg.anzahl()) + u'/' + QString::number(uhr.elapsed()) + QStringLiteral(": ")
                + sql + u' ' + TabelleName);
    return gef;
}

// Going back from the first row of a page reads the page before it (not the one after).
bool TSqLiteDriver::Vorige(int)
{
    Slot& s = akt();
    bool gef = false;
    if (s.pos > 0 && s.pos <= s.erg.anzahl()) {
        --s.pos;
        gef = true;
    } else if (s.pagebar && !s.erg.leer()) {
        qint64 start = s.pageStart;
        if (start < 0) {
            bool ok = false;
            const qint64 n = [&] {
                QString fehler;
                sqlite3_stmt* st = FDConnection->prepare(Sql::zaehleAbfrage(s.pageBase), &fehler);
                if (!st || !binde(st, s.pageParams, &fehler))
                    return qint64(0);
                const qint64 c = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : 0;
                sqlite3_reset(st);
                ok = true;
                return c;
            }();
            start = ok ? std::max<qint64>(0, n - qint64(s.erg.anzahl())) : 0;
        }
        if (start > 0) {
            const qint64 neu = std::max<qint64>(0, start - 50);
            const bool schmal = schmalGueltig(s);
            const QString sql = Sql::seiteVonBis(schmal ? s.pageSchmal : s.pageBase);
            Params p = s.pageParams;
            p.emplace_back(QStringLiteral(":mvab"), QString::number(neu));
            p.emplace_back(QStringLiteral(":mvn"), QString::number(start - neu));
            const Params behalten = s.pageParams;
            const QString base = s.pageBase;
            const QString schmalBase = schmal ? s.pageSchmal : QString();
            const std::vector<QByteArray> namen = schmal ? s.pageNamen : std::vector<QByteArray>();
            oeffne(sql, p, -1, true, gef, schmal ? &namen : nullptr);
            setzePage(base, behalten, neu, false, schmalBase, namen);
            if (gef) {
                s.pos = s.erg.anzahl() - 1;
                s.aktqref = start;
                nachLesen(true);
            }
            trace(slotTag("vorige"),
                QString::number(s.erg.anzahl()) + QStringLiteral(": ") + base + QStringLiteral(" LIMIT ")
                    + QString::number(neu) + u',' + QString::number(start - neu));
            return gef;
        }
    }
    nachLesen(gef);
    return gef;
}

bool TSqLiteDriver::NaechsteSQL()
{
    Slot& s = akt();
    bool gef = false;
    if (s.pos + 1 < s.erg.anzahl()) {
        ++s.pos;
        gef = true;
    }
    nachLesen(gef);
    trace(slotTag("naechstesql"), TabelleName);
    return gef;
}

bool TSqLiteDriver::NextKey(int Keynr, qint64& Ref, QString& KS)
{
    if (!Naechste(Keynr))
        return false;
    Ref = GetWorkRefNr();
    KS = BuildKeyWithNumber(Keynr);
    return true;
}

bool TSqLiteDriver::PrevKey(int Keynr, qint64& Ref, QString& KS)
{
    if (!Vorige(Keynr))
        return false;
    Ref = GetWorkRefNr();
    KS = BuildKeyWithNumber(Keynr);
    return true;
}

bool TSqLiteDriver::FindKeyAndRef(int Keynr, qint64& Ref, QString& KS)
{
    bool gef = false;
    if (Ref <= 0) {
        gef = KS.isEmpty() ? Erste(Keynr, false, true) : Search(Keynr, KS, false, false);
    } else {
        gef = Erste(Keynr, false, false);
        Slot& s = akt();
        const int c = s.erg.spalte(RowID);
        for (int i = 0; gef && c >= 0 && i < s.erg.anzahl(); ++i)
            if (s.erg.zahl(i, c) == Ref) {
                s.pos = i;
                nachLesen(true);
                break;
            }
    }
    if (gef) {
        Ref = GetWorkRefNr();
        KS = BuildKeyWithNumber(Keynr);
    }
    return gef;
}

bool TSqLiteDriver::getrecbyrefnr(qint64 i)
{
    Slot& s = akt();
    if (Locatestattselect) {
        Locatestattselect = false;
        const int c = s.erg.spalte(RowID);
        for (int z = 0; c >= 0 && z < s.erg.anzahl(); ++z)
            if (s.erg.zahl(z, c) == i) {
                s.pos = z;
                s.aktid = i;
                WorkBufferGelesen = false;
                return true;
            }
    }
    const QString sql = Sql::zeileNachNummer(TabelleName);
    bool gef = false;
    oeffne(sql, { { QStringLiteral(":hrowID"), QString::number(i) } }, -1, true, gef);
    s.pagebar = false;
    trace(slotTag("getrecbyrefnr"), QString::number(i) + QStringLiteral(": ") + sql);
    return gef;
}

qint64 TSqLiteDriver::GetWorkRefNr() const
{
    return akt().aktid;
}

int TSqLiteDriver::RecordCount() const
{
    return akt().erg.anzahl();
}

qint64 TSqLiteDriver::zaehle(const QString& sqlzusatz, const QString& distinct)
{
    // The cached count belongs to its condition and to what was counted.
    const QString merk = distinct == QLatin1String("*") || distinct.isEmpty()
        ? sqlzusatz
        : sqlzusatz + QStringLiteral("\x01") + distinct;
    if (iusedrecs_i > 0 && merk == iusedrecs_s)
        return iusedrecs_i;
    akt().altsqltext.clear();
    const QString sql = Sql::zaehle(TabelleName, sqlzusatz, distinct);
    QString fehler;
    sqlite3_stmt* st = FDConnection->prepare(sql, &fehler);
    if (!st) {
        meldeFehler(fehler);
        return 0;
    }
    const int rc = sqlite3_step(st);
    const qint64 n = rc == SQLITE_ROW ? sqlite3_column_int64(st, 0) : 0;
    if (rc != SQLITE_ROW)
        fehler = FDConnection->fehlerText();
    sqlite3_reset(st);
    if (rc != SQLITE_ROW) {
        meldeFehler(fehler);
        return 0;
    }
    iusedrecs_i = n;
    iusedrecs_s = merk;
    trace(slotTag("zaehle"), QString::number(n) + QStringLiteral(": ") + TabelleName + u' ' + sql);
    return n;
}

// The number of index entries in use, as the ISAM count gives it: every row has one entry.
qint64 TSqLiteDriver::UsedKeys(int)
{
    if (iusedrecs_i >= 0 && iusedrecs_s == QLatin1String("usedkeys"))
        return iusedrecs_i;
    iusedrecs_i = -1;
    const qint64 n = zaehle(QString(), QStringLiteral("*"));
    iusedrecs_i = n;
    iusedrecs_s = QStringLiteral("usedkeys");
    return n;
}

bool TSqLiteDriver::DoSQL(const QString& sqlzusatz)
{
    const QString sql = sqlzusatz + u';';
    bool gef = false;
    oeffne(sql, {}, -1, false, gef);
    akt().pagebar = false;
    trace(slotTag("dosql"), QString::number(AnzGefunden) + QStringLiteral(": ") + sql);
    return gef;
}

int TSqLiteDriver::DoExecuteSQL(const QString& sqlzusatz)
{
    const QString sql = sqlzusatz + u';';
    int n = 0;
    QString fehler;
    if (!ausfuehren(sql, {}, &n, &fehler))
        meldeFehler(fehler);
    Clear();
    trace(slotTag("doexecutesql"), QString::number(n) + QStringLiteral(": ") + sql);
    return n;
}

// ---------------------------------------------------------------------------------------------
// Record buffer and changes

void TSqLiteDriver::Clear()
{
    Slot& s = akt();
    s.aktid = -1;
    s.aktqref = 0;
    s.pos = -1;
    s.erg.leereZeilen();
    s.altsqltext.clear();
    s.pageStart = 0;
    WorkBufferGelesen = false;
    ausgelasseneOffen = false;
    iusedrecs_i = -1;
    iusedrecs_s.clear();
    AnzGefunden = 0;
    std::fill(WorkBuffer.begin(), WorkBuffer.end(), uint8_t(0));
}

void* TSqLiteDriver::getPRec(bool erzwingen)
{
    if (mitprec == 1)
        return nullptr;
    void* buf = WorkBuffer.data();
    if (WorkBufferGelesen && !erzwingen)
        return buf;
    BlobError = 0;
    const Slot& s = akt();
    if (s.pos < 0 || s.pos >= s.erg.anzahl())
        return buf;
    if (!(s.erg.spaltenAnzahl() >= Felder.MaxIndex - 1 || feldanzahleingeschraenkt))
        return buf;
    feldanzahleingeschraenkt = false;
    const int z = s.pos;
    auto spalte
        = [&](int p) { return size_t(p) < s.spaltenVonFeld.size() ? s.spaltenVonFeld[size_t(p)] : -1; };
    const int rowid = spalte(posRowID);
    if (Felder.BlobVorhanden) {
        const int groesse = varrec ? spalte(posRecSize) : -1;
        const int groesseTyp = groesse >= 0 ? s.erg.typ(z, groesse) : SQLITE_NULL;
        if (!varrec || groesseTyp != SQLITE_NULL) {
            int n = SizeRec;
            if (varrec)
                n = int(std::clamp<qint64>(groesseTyp == SQLITE_INTEGER ? s.erg.zahl(z, groesse)
                                                                        : s.erg.text(z, groesse).toLongLong(),
                    0, SizeRec));
            const int rec = spalte(posRec);
            const QByteArrayView b = rec >= 0 ? s.erg.bytes(z, rec) : QByteArrayView();
            const int da = int(std::min<qsizetype>(b.size(), n));
            if (da > 0)
                std::memcpy(buf, b.data(), size_t(da));
            // A short BLOB is noted; the rest of the buffer is not left with another row's bytes.
            if (da < n) {
                std::memset(static_cast<uint8_t*>(buf) + da, 0, size_t(n - da));
                BlobError = rowid >= 0 ? s.erg.zahl(z, rowid) : -1;
            }
        }
    }
    // What happens to each column is worked out once per column list and read, not per row
    // and column: most columns of a QSO table are left out of every row alike.
    if (lesePlanStand != s.spaltenStand || lesePlanFelder != Felder.Stand()) {
        lesePlan.clear();
        lesePlanAus.clear();
        for (int p = 1; p <= Felder.MaxIndex; ++p) {
            const QString& t = Felder.get(p)->Feldtyp;
            if (t == QLatin1String("BLOB"))
                continue;
            if (t == QLatin1String("AUTOKEY")) {
                if (rowid >= 0 && Felder.FeldIndexrowID > 0)
                    lesePlan.push_back({ p, rowid, SchrittRowID });
                continue;
            }
            const int c = spalte(p);
            if (c < 0)
                continue;
            if (c == rowid)
                lesePlan.push_back({ p, c, SchrittRowID });
            else if (!s.erg.hatZelle(c))
                lesePlanAus.push_back({ p, c, SchrittAus });
            else
                lesePlan.push_back({ p, c, SchrittText });
        }
        lesePlanStand = s.spaltenStand;
        lesePlanFelder = Felder.Stand();
    }
    // A left-out column reads empty, unless a value was written into it for this row.
    if (!s.erg.hatNachgetragen()) {
        for (const LeseSchritt& l : lesePlanAus) {
            TSqLiteFeld& f = Felder.arr[size_t(l.p - 1)];
            if (f.inaktiv)
                continue;
            if (!f.Wert.isNull())
                f.Wert = QString();
            ausgelasseneOffen = true;
        }
    } else {
        for (const LeseSchritt& l : lesePlanAus) {
            TSqLiteFeld& f = Felder.arr[size_t(l.p - 1)];
            if (f.inaktiv)
                continue;
            if (s.erg.ausgelassen(z, l.c)) {
                f.Wert.clear();
                ausgelasseneOffen = true;
            } else
                f.Wert = s.erg.text(z, l.c);
        }
    }
    for (const LeseSchritt& l : lesePlan) {
        TSqLiteFeld& f = Felder.arr[size_t(l.p - 1)];
        if (!f.inaktiv)
            s.erg.textIn(z, l.c, f.Wert);
    }
    if (FelderZuordnen)
        FelderZuordnen(buf, Felder, true, this);
    WorkBufferGelesen = true;
    return buf;
}

void TSqLiteDriver::finalizePRec()
{
    holeAusgelassene();
    if (FelderZuordnen)
        FelderZuordnen(WorkBuffer.data(), Felder, false, this);
    if (Felder.FeldIndexAutoKey > 0)
        Felder.SetWert(Felder.position(RowID), Felder.getWert(Felder.FeldIndexAutoKey));
}

int TSqLiteDriver::gespeicherteGroesse(int worklen) const
{
    if (worklen > 0)
        return std::min(worklen, SizeRec);
    if (varrec) {
        bool ok = false;
        const int n = Felder.getWert(QStringLiteral("RecSize")).toInt(&ok);
        if (ok && n >= 0)
            return std::min(n, SizeRec);
    }
    return SizeRec;
}

// The statements of Change and Add list their parameters in the order of `positionen`, so
// each is bound by its number: no name lookups per row.
bool TSqLiteDriver::bindeSpalten(sqlite3_stmt* st, const std::vector<int>& positionen, QString* fehler)
{
    // How each column is bound is looked up once per column list, not per row.
    if (bindArtStand != Felder.Stand() || bindArt.size() != size_t(Felder.MaxIndex + 1)) {
        bindArt.assign(size_t(Felder.MaxIndex + 1), BindText);
        for (int p = 1; p <= Felder.MaxIndex; ++p) {
            const TSqLiteFeld& f = *Felder.get(p);
            bindArt[size_t(p)] = f.Feldtyp == QLatin1String("BLOB") ? BindBlob
                : varrec && f.Name == QLatin1String("RecSize")      ? BindRecSize
                : f.Feldtyp == QLatin1String("INTEGER")             ? BindInteger
                                                                    : BindText;
        }
        bindArtStand = Felder.Stand();
        textPuffer.resize(bindArt.size());
    }
    const int groesse = gespeicherteGroesse(0);
    int idx = 0;
    for (int p : positionen) {
        ++idx;
        const TSqLiteFeld& f = *Felder.get(p);
        bool ok;
        switch (bindArt[size_t(p)]) {
        case BindBlob:
            if (f.Wert == QLatin1String(":Rec"))
                ok = TSqlConnection::bindBlob(st, idx, WorkBuffer.data(), groesse);
            else if (f.Wert.isEmpty())
                ok = sqlite3_bind_null(st, idx) == SQLITE_OK;
            else {
                const QByteArray b = f.Wert.toUtf8();
                ok = TSqlConnection::bindBlob(st, idx, b.constData(), int(b.size()));
            }
            break;
        case BindRecSize:
            ok = sqlite3_bind_int(st, idx, groesse) == SQLITE_OK;
            break;
        case BindInteger: {
            // What the column's affinity would make of the text, without SQLite parsing it again.
            bool zahl = false;
            const qint64 n = f.Wert.toLongLong(&zahl);
            ok = zahl ? sqlite3_bind_int64(st, idx, n) == SQLITE_OK
                      : TSqlConnection::bindText(st, idx, f.Wert);
            break;
        }
        default: {
            // The value stays untouched until the statement has run: bound in place. An ASCII
            // text goes in as the database's own UTF-8 from a buffer kept per column, so SQLite
            // converts and allocates nothing for it; any other as UTF-16, converted by SQLite.
            const qsizetype n = f.Wert.size();
            const char16_t* u = reinterpret_cast<const char16_t*>(f.Wert.constData());
            QByteArray& b = textPuffer[size_t(p)];
            b.resize(n);
            char* d = b.data();
            qsizetype i = 0;
            while (i < n && u[i] < 0x80) {
                d[i] = char(u[i]);
                ++i;
            }
            ok = i == n ? sqlite3_bind_text(st, idx, d, int(n), SQLITE_STATIC) == SQLITE_OK
                        : sqlite3_bind_text16(st, idx, u, int(n * 2), SQLITE_STATIC) == SQLITE_OK;
            break;
        }
        }
        if (!ok) {
            *fehler = FDConnection->fehlerText();
            return false;
        }
    }
    // While the table is rebuilt without its constraint, the automatic number is the row number.
    if (Felder.FeldIndexrowID == -1 && Felder.FeldIndexAutoKey > 0) {
        bool zahl = false;
        const qint64 n = Felder.getWert(Felder.FeldIndexAutoKey).toLongLong(&zahl);
        const int i = sqlite3_bind_parameter_index(st, ":hrowID");
        if (zahl && i > 0)
            sqlite3_bind_int64(st, i, n);
    }
    return true;
}

bool TSqLiteDriver::Change(int worklen, bool Fast)
{
    QElapsedTimer uhr;
    uhr.start();
    finalizePRec();
    Slot& s = akt();
    const QString id = Fast ? Felder.getWert(Felder.position(RowID)) : QString::number(s.aktid);
    if (!Fast && s.aktid < 0)
        return false;
    const Sql::Aenderung a = Sql::aendern(TabelleName, Felder);
    const QString& sql = a.sql;
    const std::vector<int>& positionen = a.positionen;
    QString fehler;
    int n = 0;
    sqlite3_stmt* st = FDConnection->prepare(sql, &fehler);
    bool ok = st && bindeSpalten(st, positionen, &fehler);
    if (ok) {
        const int idx = sqlite3_bind_parameter_index(st, ":hrowID");
        if (Felder.FeldIndexrowID != -1 || Felder.FeldIndexAutoKey == 0 || !Fast)
            TSqlConnection::bindText(st, idx, id);
        const int rc = sqlite3_step(st);
        ok = rc == SQLITE_DONE;
        if (!ok)
            fehler = FDConnection->fehlerText();
        else
            n = sqlite3_changes(FDConnection->handle());
        sqlite3_reset(st);
    }
    WorkBufferGelesen = false;
    if (ok && n > 0 && s.pos >= 0 && s.pos < s.erg.anzahl()) {
        // The page still holds the row as it was; it now reads as written.
        // Left-out columns keep no value: a later read fetches the one just written.
        for (int p : positionen) {
            const int c = s.spaltenVonFeld[size_t(p)];
            if (c < 0 || !s.erg.hatZelle(c))
                continue;
            TSqlWert w;
            const TSqLiteFeld& f = *Felder.get(p);
            if (f.Feldtyp == QLatin1String("BLOB") && f.Wert == QLatin1String(":Rec")) {
                w.typ = SQLITE_BLOB;
                w.b = QByteArray(
                    reinterpret_cast<const char*>(WorkBuffer.data()), gespeicherteGroesse(worklen));
            } else {
                w.typ = SQLITE_TEXT;
                w.b = f.Wert.toUtf8();
            }
            s.erg.setze(s.pos, c, w);
        }
        s.altAenderungen = FDConnection->aenderungen();
    }
    if (DbMeldung::traceAn())
        trace(slotTag(Fast ? "change fast" : "change std"),
            QString::number(n) + u'/' + QString::number(uhr.elapsed()) + QStringLiteral(": ") + TabelleName
                + (Fast ? QStringLiteral(" - ") + paramstr : QString()));
    if (!ok)
        return meldeFehler(fehler);
    return n > 0;
}

bool TSqLiteDriver::ChangeSQL(int index, const QString& where, const QString& setsql)
{
    finalizePRec();
    const QString bed = AufbauWhere(index, where, true, QStringLiteral("="), true);
    Params params = letzteParams;
    const QString sql = Sql::aendernWo(TabelleName, Felder.arr, setsql, bed);
    QString fehler;
    int n = 0;
    sqlite3_stmt* st = FDConnection->prepare(sql, &fehler);
    bool ok = st && binde(st, params, &fehler);
    if (ok) {
        if (Felder.BlobVorhanden) {
            const int idx = sqlite3_bind_parameter_index(st, ":Rec");
            if (idx > 0)
                TSqlConnection::bindBlob(st, idx, WorkBuffer.data(), gespeicherteGroesse(0));
        }
        const int rc = sqlite3_step(st);
        ok = rc == SQLITE_DONE;
        if (!ok)
            fehler = FDConnection->fehlerText();
        else
            n = sqlite3_changes(FDConnection->handle());
        sqlite3_reset(st);
    }
    WorkBufferGelesen = false;
    trace(slotTag("changesql"), QString::number(akt().aktqref) + QStringLiteral(": ") + sql);
    if (!ok)
        return meldeFehler(fehler);
    return n > 0;
}

bool TSqLiteDriver::Add(int worklen, bool Fast)
{
    Q_UNUSED(worklen);
    finalizePRec();
    const QString felder = Felder.AlleFelder();
    if (felder != insertFelder) {
        insertFelder = felder;
        insertSql = Sql::einfuegen(TabelleName, felder, Felder.AlleParams());
        insertStmt = nullptr;
    }
    QString fehler;
    int n = 0;
    // A bulk add binds the same statement row after row: no lookup of its text each time.
    sqlite3_stmt* st = insertStmt;
    if (st && insertStand == FDConnection->cacheStand()) {
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
    } else {
        st = FDConnection->prepare(insertSql, &fehler);
        insertStmt = st;
        insertStand = FDConnection->cacheStand();
    }
    bool ok = st && bindeSpalten(st, Felder.AllePositionen(), &fehler);
    if (ok) {
        const int rc = sqlite3_step(st);
        ok = rc == SQLITE_DONE;
        if (!ok)
            fehler = FDConnection->fehlerText();
        else
            n = sqlite3_changes(FDConnection->handle());
        sqlite3_reset(st);
    }
    iusedrecs_i = -1;
    iusedrecs_s.clear();
    Slot& s = akt();
    if (ok && n > 0) {
        // The slot now stands on the new row; its page is gone as after any statement.
        s.erg.leereZeilen();
        s.pos = -1;
        s.pagebar = false;
        s.altsqltext.clear();
        if (Felder.FeldIndexrowID != -1) {
            s.aktid = FDConnection->lastInsertRowId();
            if (Felder.FeldIndexAutoKey > 0 && FelderZuordnen) {
                Felder.SetWert(Felder.FeldIndexAutoKey, QString::number(s.aktid));
                FelderZuordnen(WorkBuffer.data(), Felder, true, this);
            }
        }
        WorkBufferGelesen = true;
    }
    if (DbMeldung::traceAn())
        trace(slotTag(Fast ? "add fast" : "add std"),
            QString::number(n) + QStringLiteral(": ") + TabelleName + QStringLiteral(" - ") + paramstr
                + QStringLiteral(" #") + QString::number(s.aktid));
    if (!ok)
        return meldeFehler(fehler);
    return n > 0;
}

bool TSqLiteDriver::Copy(TSqLiteDriver* T2, const QString& Wer, const QString& Zusatz)
{
    if (!T2)
        return false;
    akt().altsqltext.clear();
    const Slot& q = T2->abfragen[0];
    if (q.pos < 0 || q.pos >= q.erg.anzahl())
        return meldeFehler(QStringLiteral("keine Quellzeile"));
    QString fehler;
    // The source row whole: columns its read left out (the mirror columns) are fetched, so the
    // copy is as searchable as the original.
    std::vector<TSqlWert> quelle;
    bool fehlt = false;
    for (int c = 0; c < q.erg.spaltenAnzahl(); ++c) {
        quelle.push_back(q.erg.wert(q.pos, c));
        fehlt = fehlt || quelle.back().ausgelassen;
    }
    if (fehlt && q.aktid >= 0) {
        sqlite3_stmt* st = T2->FDConnection->prepare(Sql::ganzeZeile(T2->TabelleName), &fehler);
        if (!st || sqlite3_bind_int64(st, 1, q.aktid) != SQLITE_OK)
            return meldeFehler(fehler);
        TSqlErgebnis e;
        const int rc = e.lese(st, 1);
        if (rc != SQLITE_DONE && rc != SQLITE_ROW)
            fehler = T2->FDConnection->fehlerText();
        sqlite3_reset(st);
        if (rc != SQLITE_DONE && rc != SQLITE_ROW)
            return meldeFehler(fehler);
        for (int c = 0; !e.zeilen.empty() && c < int(quelle.size()); ++c) {
            const int ec = e.spalte(q.erg.spaltenName(c));
            if (quelle[size_t(c)].ausgelassen && ec >= 0)
                quelle[size_t(c)] = e.zeilen.front()[size_t(ec)];
        }
    }
    // The target's stored columns, in their order.
    sqlite3_stmt* info = FDConnection->prepare(Sql::keineZeile(TabelleName), &fehler);
    if (!info)
        return meldeFehler(fehler);
    QStringList ziel;
    for (int c = 0; c < sqlite3_column_count(info); ++c)
        ziel << QString::fromUtf8(sqlite3_column_name(info, c));
    QHash<QString, QString> fest;
    for (const QString& paar : Zusatz.split(u';', Qt::SkipEmptyParts)) {
        const qsizetype d = paar.indexOf(u':');
        if (d > 0)
            fest.insert(paar.left(d), paar.mid(d + 1));
    }
    auto quellPos = [&](int f) -> int {
        if (Wer == QLatin1String("QSO") || Wer == QLatin1String("LOG2DIP"))
            return f < 42 ? f : f == 42 ? -2 : f - 1;
        if (Wer == QLatin1String("LOG2DIPEBG"))
            return f < 28 ? f : f <= 30 ? f - 4 : f <= 44 ? f - 3 : f == 45 ? -2 : f - 4;
        if (Wer == QLatin1String("DIP2DIPEBG"))
            return f < 28 ? f : f <= 30 ? -1 : f - 3;
        if (Wer == QLatin1String("DIPEBG2DIP"))
            return f < 28 ? f : f + 3;
        return f;
    };
    // Bound by number in the order of the statement's columns, which leaves out the row number.
    std::vector<std::pair<int, int>> belegung; // target position, source position (-2 row number)
    for (int f = 0; f < ziel.size(); ++f)
        if (ziel.at(f) != RowID)
            belegung.emplace_back(f, fest.contains(ziel.at(f)) ? -3 : quellPos(f));
    const QString sql = Sql::kopieEinfuegen(TabelleName, ziel);
    sqlite3_stmt* st = FDConnection->prepare(sql, &fehler);
    if (!st)
        return meldeFehler(fehler);
    const int qRow = q.erg.spalte(QStringLiteral("hrowID"));
    int idx = 1;
    for (const auto& [f, qp] : belegung) {
        if (qp == -3)
            TSqlConnection::bindText(st, idx, fest.value(ziel.at(f)));
        else if (qp == -2 && qRow >= 0)
            sqlite3_bind_int64(st, idx, quelle[size_t(qRow)].i);
        else if (qp >= 0 && qp < int(quelle.size())) {
            const TSqlWert& w = quelle[size_t(qp)];
            switch (w.typ) {
            case SQLITE_INTEGER:
                sqlite3_bind_int64(st, idx, w.i);
                break;
            case SQLITE_FLOAT:
                sqlite3_bind_double(st, idx, w.d);
                break;
            case SQLITE_TEXT:
                sqlite3_bind_text(st, idx, w.b.constData(), int(w.b.size()), SQLITE_TRANSIENT);
                break;
            case SQLITE_BLOB:
                TSqlConnection::bindBlob(st, idx, w.b.constData(), int(w.b.size()));
                break;
            default:
                break;
            }
        }
        ++idx;
    }
    const int rc = sqlite3_step(st);
    if (rc != SQLITE_DONE)
        fehler = FDConnection->fehlerText();
    const int n = rc == SQLITE_DONE ? sqlite3_changes(FDConnection->handle()) : 0;
    sqlite3_reset(st);
    WorkBufferGelesen = false;
    iusedrecs_i = -1;
    iusedrecs_s.clear();
    if (n > 0 && Felder.FeldIndexrowID > 0)
        akt().aktid = FDConnection->lastInsertRowId();
    trace(slotTag("copy"), QString::number(n) + QStringLiteral(": ") + TabelleName);
    if (rc != SQLITE_DONE)
        return meldeFehler(fehler);
    return n > 0;
}

bool TSqLiteDriver::Loesche(bool naechste, int index)
{
    Slot& s = akt();
    const qint64 id = s.aktid;
    const QString sql = Sql::zeileLoeschen(TabelleName);
    QString fehler;
    int n = 0;
    const bool ok
        = id >= 0 && ausfuehren(sql, { { QStringLiteral(":hrowID"), QString::number(id) } }, &n, &fehler);
    const bool pagebar = s.pagebar;
    Clear();
    if (id >= 0 && !ok)
        return meldeFehler(fehler);
    bool ergebnis = n > 0;
    if (naechste && index > 0 && pagebar) {
        // The page of the last condition is read again from its start.
        if (!ladePage(0, cacheLimit, &fehler)) {
            Clear();
            return meldeFehler(fehler);
        }
        ergebnis = !s.erg.leer();
        s.pos = 0;
        s.aktqref = qint64(s.erg.anzahl());
        nachLesen(ergebnis);
    }
    trace(slotTag("loesche"), QString::number(n) + QStringLiteral(": ") + sql);
    return ergebnis;
}

bool TSqLiteDriver::LoescheSQL(const QString& where)
{
    const QString sql = Sql::loeschenWo(TabelleName, where);
    QString fehler;
    int n = 0;
    const bool ok = ausfuehren(sql, {}, &n, &fehler);
    Clear();
    trace(slotTag("loeschesql"), QString::number(n) + QStringLiteral(": ") + sql);
    if (!ok)
        return meldeFehler(fehler);
    return n > 0;
}

bool TSqLiteDriver::Leeretabelle(bool loeschen)
{
    QString fehler;
    bool ok = FDConnection->begin(&fehler);
    if (ok) {
        ok = FDConnection->exec(Sql::alleZeilenLoeschen(TabelleName), &fehler);
        bool mitSequenz = false;
        if (ok) {
            // Only tables with an automatic row number have a sequence table at all.
            sqlite3_stmt* st = FDConnection->prepare(
                QStringLiteral("SELECT 1 FROM sqlite_master WHERE name='sqlite_sequence';"), &fehler);
            ok = st != nullptr;
            if (st) {
                mitSequenz = sqlite3_step(st) == SQLITE_ROW;
                sqlite3_reset(st);
            }
        }
        if (ok && mitSequenz)
            ok = ausfuehren(QStringLiteral("UPDATE SQLITE_SEQUENCE SET SEQ=0 WHERE (NAME=:name);"),
                { { QStringLiteral(":name"), TabelleName } }, nullptr, &fehler);
        if (ok && loeschen)
            ok = FDConnection->exec(Sql::tabelleLoeschen(TabelleName), &fehler);
        if (ok)
            ok = FDConnection->commit(&fehler);
        if (!ok)
            FDConnection->rollback(nullptr);
    }
    Clear();
    trace(slotTag("leeretabelle"), TabelleName);
    if (!ok)
        return meldeFehler(fehler);
    return true;
}

bool TSqLiteDriver::StartCache(bool)
{
    trace(QStringLiteral("startcache in"), TabelleName);
    if (inTransaction) {
        trace(QStringLiteral("startcache out (inTrans)"), TabelleName);
        return true;
    }
    QString fehler;
    if (!FDConnection->begin(&fehler))
        return meldeFehler(fehler);
    inTransaction = true;
    trace(QStringLiteral("startcache out"), TabelleName);
    return true;
}

bool TSqLiteDriver::EndCache()
{
    trace(QStringLiteral("endcache in"), TabelleName);
    if (!inTransaction) {
        trace(QStringLiteral("endcache out (notTrans)"), TabelleName);
        return true;
    }
    QString fehler;
    if (schluesselAufgeschoben) {
        if (!erstelleIndexe(&fehler))
            return meldeFehler(fehler);
        schluesselAufgeschoben = false;
    }
    // A failed commit keeps the transaction open, so the caller can still end it.
    if (!FDConnection->commit(&fehler))
        return meldeFehler(fehler);
    inTransaction = false;
    trace(QStringLiteral("endcache out"), TabelleName);
    return true;
}

bool TSqLiteDriver::AbbruchCache()
{
    trace(QStringLiteral("abbruchcache"), TabelleName);
    if (!inTransaction)
        return true;
    QString fehler;
    inTransaction = false;
    // The rollback brings the dropped indexes back with everything else.
    schluesselAufgeschoben = false;
    Clear();
    if (!FDConnection->rollback(&fehler))
        return meldeFehler(fehler);
    return true;
}

bool TSqLiteDriver::isCached() const
{
    return FDConnection->inTransaction();
}
