// The table half of the SQLite driver: its keys (the sort keys of the field layout, the automatic
// key, which key searches numbers), creating the table and its indexes, rebuilding an older
// table under the current layout, and the key text of a record.
#include "db/TSqLiteDriver.h"

#include "db/DbMeldung.h"
#include "db/SqlTextBuilder.h"
#include "db/TSqlConnection.h"

#include <sqlite3.h>

namespace Sql = SqlTextBuilder;
using SqlTextBuilder::ohneDesc;
using SqlTextBuilder::RowID;

namespace {

// Between the columns of a key text.
const QString KeyTrenner = QStringLiteral("||");

} // namespace

void TSqLiteDriver::setAutokey(const QString& Name)
{
    for (int p = 1; p <= Felder.MaxIndex; ++p)
        if (Felder.get(p)->Name == Name) {
            Felder.SetTyp(p, QStringLiteral("AUTOKEY"));
            return;
        }
}

QString TSqLiteDriver::getAutoKey() const
{
    for (const auto& f : Felder.arr)
        if (f.Feldtyp == QLatin1String("AUTOKEY"))
            return f.Name;
    return QString();
}

void TSqLiteDriver::addSortKey(const QString& sql)
{
    const qsizetype a = sql.indexOf(QLatin1String(" AUTOKEY"));
    if (a >= 0) {
        sortkeys << sql.left(a);
        setAutokey(sql.left(a));
    } else {
        sortkeys << sql;
    }
}

void TSqLiteDriver::InitKeys()
{
    for (QString& k : sortkeys) {
        const qsizetype a = k.indexOf(QLatin1String(" AUTOKEY"));
        if (a >= 0) {
            k = k.left(a);
            setAutokey(k);
        }
    }
    const QString A = getAutoKey();
    if (A.isEmpty())
        return;
    for (QString& k : sortkeys)
        if (k.contains(A) && !k.contains(QLatin1String("altautore"))
            && !k.contains(QLatin1String("wagNummer")))
            k.replace(A, RowID);
}

SqlTextBuilder::Schluessel TSqLiteDriver::schluessel() const
{
    return { sortkeys, getAutoKey() };
}

bool TSqLiteDriver::indexeDa() const
{
    return Felder.FeldIndexrowID != -1 && !schluesselAufgeschoben;
}

bool TSqLiteDriver::KeyIstNr(int Keynr) const
{
    if (Keynr < 1 || Keynr > sortkeys.size())
        return false;
    // A key named as a number searches numbers, but only when its first column holds numbers:
    // "Call,Nr" sorts by call and searches calls. Keys not named as numbers (the prefix list in
    // DXCC order, for one) keep searching the typed text.
    const QString name = sortkeys.at(Keynr - 1).toUpper();
    if (!name.contains(QLatin1String("NR")) && !name.contains(QLatin1String("NUMMER")))
        return false;
    const QString erste = ohneDesc(sortkeys.at(Keynr - 1).section(u',', 0, 0));
    if (erste.compare(RowID, Qt::CaseInsensitive) == 0 || erste == getAutoKey())
        return true;
    for (const TSqLiteFeld& f : Felder.arr) {
        if (f.Name.compare(erste, Qt::CaseInsensitive) != 0)
            continue;
        // The column's type read as SQLite reads it: integer or real affinity.
        const QString typ = f.Feldtyp.toUpper();
        if (typ == QLatin1String("AUTOKEY") || typ.contains(QLatin1String("INT")))
            return true;
        if (typ.contains(QLatin1String("CHAR")) || typ.contains(QLatin1String("CLOB"))
            || typ.contains(QLatin1String("TEXT")))
            return false;
        return typ.contains(QLatin1String("REAL")) || typ.contains(QLatin1String("FLOA"))
            || typ.contains(QLatin1String("DOUB"));
    }
    return false;
}

bool TSqLiteDriver::TabellenSpalten(
    TSqlConnection& c, const QString& tabelle, bool& vorhanden, QStringList& spalten, QString* fehler)
{
    QString f;
    if (!fehler)
        fehler = &f;
    vorhanden = false;
    spalten.clear();
    sqlite3_stmt* st = c.prepare(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table','view') AND name=:name;"),
        fehler);
    if (!st)
        return false;
    if (!TSqlConnection::bindText(st, 1, tabelle)) {
        *fehler = c.fehlerText();
        return false;
    }
    TSqlErgebnis e;
    int rc = e.lese(st, 1);
    sqlite3_reset(st);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
        *fehler = c.fehlerText();
        return false;
    }
    vorhanden = !e.zeilen.empty();
    if (!vorhanden)
        return true;
    st = c.prepare(Sql::spaltenInfo(tabelle), fehler);
    if (!st)
        return false;
    rc = e.lese(st, -1);
    sqlite3_reset(st);
    if (rc != SQLITE_DONE || e.zeilen.empty()) {
        *fehler = rc != SQLITE_DONE ? c.fehlerText() : QStringLiteral("keine Spalten lesbar");
        return false;
    }
    const int nameSp = e.spalte(QStringLiteral("name"));
    for (const auto& z : e.zeilen)
        spalten << z[size_t(nameSp)].text();
    return true;
}

// The log tables of an older layout were recreated when their columns differ. A failed probe
// (a locked file, say) proves nothing: the table is left alone and the open fails instead.
bool TSqLiteDriver::istAlteTabelle(bool& vorhanden, bool& alt, QString* fehler)
{
    alt = false;
    QStringList gespeichert;
    if (!TabellenSpalten(*FDConnection, TabelleName, vorhanden, gespeichert, fehler))
        return false;
    if (!vorhanden)
        return true;
    qsizetype i = 0;
    for (const auto& f : Felder.arr) {
        if (f.Feldtyp == QLatin1String("AUTOKEY"))
            continue;
        if (i >= gespeichert.size() || gespeichert.at(i) != f.Name) {
            alt = true;
            return true;
        }
        ++i;
    }
    return true;
}

bool TSqLiteDriver::InitTable(bool MitIndex)
{
    // A file opened for reading only belongs to another program: its table is read as it
    // stands; nothing is created, renamed or indexed in it.
    if (FDConnection->readOnly()) {
        if (MitIndex)
            Felder.FeldIndexrowID = 1;
        return true;
    }
    QString fehler;
    FDConnection->exec(QStringLiteral("PRAGMA legacy_file_format=off;"), nullptr);

    static const QStringList altLayout = { QStringLiteral("TORQLB"), QStringLiteral("TORQQSO"),
        QStringLiteral("WJLB"), QStringLiteral("WJQSO") };
    bool sicherung = false;
    QString sicherName;
    if (altLayout.contains(TabelleName)) {
        bool vorhanden = false, alt = false;
        if (!istAlteTabelle(vorhanden, alt, &fehler))
            return meldeFehler(fehler);
        if (alt) {
            // The rows of the old layout are kept under a free name instead of being dropped.
            for (int n = 1;; ++n) {
                sicherName = TabelleName + QStringLiteral("_alt") + (n > 1 ? QString::number(n) : QString());
                sqlite3_stmt* st = FDConnection->prepare(
                    QStringLiteral("SELECT name FROM sqlite_master WHERE name=:name;"), &fehler);
                if (!st || !binde(st, { { QStringLiteral(":name"), sicherName } }, &fehler))
                    return meldeFehler(fehler);
                const int rc = sqlite3_step(st);
                if (rc != SQLITE_ROW && rc != SQLITE_DONE)
                    fehler = FDConnection->fehlerText();
                sqlite3_reset(st);
                if (rc != SQLITE_ROW && rc != SQLITE_DONE)
                    return meldeFehler(fehler);
                if (rc == SQLITE_DONE)
                    break;
            }
            sicherung = true;
        }
    }

    const QString create = Sql::tabelleAnlegen(TabelleName, Felder.arr, MitIndex, true);

    bool ok = true;
    if (sicherung) {
        ok = FDConnection->begin(&fehler);
        if (ok) {
            ok = FDConnection->exec(Sql::tabelleUmbenennen(TabelleName, sicherName), &fehler)
                && FDConnection->exec(create, &fehler);
            if (ok)
                ok = FDConnection->commit(&fehler);
            else
                FDConnection->rollback(nullptr);
        }
        // The user's rows are moved, never dropped, and the user is told where they are.
        if (ok) {
            DbMeldung::protokoll(TabelleName + QStringLiteral(" gesichert als ") + sicherName);
            DbMeldung::hinweis(QStringLiteral("Die Tabelle ") + TabelleName
                + QStringLiteral(" hat ein älteres Spaltenlayout und wurde neu angelegt; ihre Zeilen bleiben "
                                 "in der Tabelle ")
                + sicherName + QStringLiteral(" erhalten."));
        }
    } else {
        ok = FDConnection->exec(create, &fehler);
    }
    trace(QStringLiteral("inittable"), TabelleName + u' ' + create.chopped(1));
    if (!ok)
        return meldeFehler(fehler);
    if (MitIndex)
        return ErstelleIndexe();
    return true;
}

QStringList TSqLiteDriver::indexNamen() const
{
    return Sql::indexNamen(TabelleName, schluessel());
}

bool TSqLiteDriver::erstelleIndexe(QString* fehler)
{
    const QStringList namen = indexNamen();
    for (int i = 0; i < sortkeys.size(); ++i) {
        if (namen.at(i).isEmpty())
            continue;
        if (!FDConnection->exec(Sql::indexAnlegen(namen.at(i), TabelleName, sortkeys.at(i)), fehler))
            return false;
    }
    return true;
}

bool TSqLiteDriver::SchluesselAufschieben()
{
    if (schluesselAufgeschoben)
        return true;
    // Outside a transaction a crash would leave the table without its keys until the next open.
    if (!inTransaction || !FDConnection->inTransaction() || FDConnection->readOnly())
        return false;
    QString fehler;
    for (const QString& name : indexNamen())
        if (!name.isEmpty() && !FDConnection->exec(Sql::indexLoeschen(name), &fehler))
            return meldeFehler(fehler);
    schluesselAufgeschoben = true;
    trace(QStringLiteral("schluessel aufgeschoben"), TabelleName);
    return true;
}

bool TSqLiteDriver::ErstelleIndexe()
{
    Felder.FeldIndexrowID = 1;
    QString fehler;
    return erstelleIndexe(&fehler) || meldeFehler(fehler);
}

// Rebuilds the table by renaming it and copying the rows back. The whole rebuild is one
// savepoint: an error anywhere leaves the table as it was, rows and all.
bool TSqLiteDriver::umbau(bool MitIndex, const QString& a1, const QString& a2, const QString& a3)
{
    const int altRowID = Felder.FeldIndexrowID;
    if (!MitIndex)
        Felder.FeldIndexrowID = -1;
    QString fehler;
    FDConnection->exec(QStringLiteral("PRAGMA foreign_keys=off;"), nullptr);
    bool ok = FDConnection->begin(&fehler);
    if (ok) {
        const QString alt = TabelleName + QStringLiteral("_old");
        ok = FDConnection->exec(Sql::tabelleUmbenennen(TabelleName, alt), &fehler);
        if (ok) {
            const QString create = Sql::tabelleAnlegen(TabelleName, Felder.arr, MitIndex, false);
            ok = FDConnection->exec(create, &fehler);
            trace(QStringLiteral("inittable"), TabelleName + u' ' + create);
        }
        if (ok)
            ok = FDConnection->exec(
                     Sql::zeilenUebernehmen(TabelleName, alt, Felder.arr, { a1, a2, a3 }), &fehler)
                && FDConnection->exec(Sql::tabelleLoeschen(alt), &fehler);
        // The old indexes moved with the renamed table and keep their names: only after it is
        // gone can the indexes of the new one be created under them.
        if (ok && MitIndex)
            ok = erstelleIndexe(&fehler);
        if (ok)
            ok = FDConnection->commit(&fehler);
        if (!ok)
            FDConnection->rollback(nullptr);
    }
    FDConnection->exec(QStringLiteral("PRAGMA foreign_keys=on;"), nullptr);
    Clear();
    if (!ok) {
        Felder.FeldIndexrowID = altRowID;
        return meldeFehler(fehler);
    }
    if (MitIndex)
        Felder.FeldIndexrowID = 1;
    return true;
}

bool TSqLiteDriver::LoescheIndexeVonTabelle(const QString& a1, const QString& a2, const QString& a3)
{
    return umbau(false, a1, a2, a3);
}

bool TSqLiteDriver::ResetIndexeFuerTabelle(const QString& a1, const QString& a2, const QString& a3)
{
    return umbau(true, a1, a2, a3);
}

int TSqLiteDriver::feldSpalte(const Slot& s, const QString& name) const
{
    if (s.pos < 0 || s.pos >= s.erg.anzahl())
        return -1;
    return s.erg.spalte(name);
}

QString TSqLiteDriver::BuildKeyWithNumber(int keynr)
{
    const Slot& s = akt();
    if (s.erg.spaltenAnzahl() == 0 || keynr < 1 || keynr > sortkeys.size())
        return QString();
    QString K = sortkeys.at(keynr - 1);
    const QString A = getAutoKey();
    if (K == A)
        K = RowID;
    if (!(s.erg.spaltenAnzahl() > 1 || Felder.MaxIndex == 1))
        return QString();
    QString out;
    for (QString c : K.split(u',')) {
        c = ohneDesc(c);
        if (c == A)
            c = RowID;
        const int p = Felder.position(c);
        if (p == 0)
            continue;
        const int w = feldSpalte(s, c);
        if (w < 0)
            continue;
        QString t = s.erg.text(s.pos, w);
        if (t.isEmpty() && Felder.get(p)->Feldtyp == QLatin1String("INTEGER"))
            t = QStringLiteral("0");
        out += t + KeyTrenner;
    }
    out.chop(2);
    return out;
}
