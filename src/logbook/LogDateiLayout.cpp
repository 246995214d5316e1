#include "logbook/LogDateiLayout.h"

#include "base/BaseHooks.h"
#include "db/DbMeldung.h"
#include "db/SqlText.h"
#include "db/SqlTextBuilder.h"
#include "db/TSQLiteDriverListe.h"
#include "db/TSqLiteDriver.h"
#include "db/TSqlConnection.h"
#include "logbook/QsoTabellenLayout.h"
#include "logbook/TToDatQSO.h"
#include "logbook/TdbProject.h"
#include "logbook/enumLbWas.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <sqlite3.h>

namespace {

const QString kLayoutTabelle = QStringLiteral("WJLBLAYOUT");

// The table's own columns: every table has them, whatever its layout.
bool eigeneTabellenSpalte(const QString& name)
{
    return name == QLatin1String("hrowID") || name == QLatin1String("autore") || name == QLatin1String("Rec")
        || name == QLatin1String("RecSize");
}

// Whether the driver opens the table as it stands with these fields: it compares the stored
// columns in order with its own row number followed by the fields, the automatic number aside;
// stored columns after the last field are no difference. Otherwise it would put the table aside
// itself.
bool treiberNimmtTabelle(const QStringList& tabelle, const QStringList& felder)
{
    return !tabelle.isEmpty() && tabelle.front() == SqlTextBuilder::RowID
        && LogDateiLayout::spaltenFolgen(tabelle.mid(1), felder);
}

// Layout BLOBs of one statement's first column, those of a layout's size.
void liesLayoutBlobs(TSqlConnection& c, const QString& sql, const QString& tabelle, std::vector<TLLogbuch>& r)
{
    QString fehler;
    sqlite3_stmt* st = c.prepare(sql, &fehler);
    if (!st)
        return;
    if (!tabelle.isEmpty())
        TSqlConnection::bindText(st, 1, tabelle);
    while (sqlite3_step(st) == SQLITE_ROW)
        if (sqlite3_column_bytes(st, 0) == TLLogbuch::Groesse) {
            TLLogbuch LL;
            LL.vonBytes(QByteArray(static_cast<const char*>(sqlite3_column_blob(st, 0)), TLLogbuch::Groesse));
            r.push_back(LL);
        }
    sqlite3_reset(st);
}

qint64 tabellenZeilen(TSqlConnection& c, const QString& tabelle)
{
    QString fehler;
    sqlite3_stmt* st
        = c.prepare(QStringLiteral("SELECT COUNT(*) FROM %1;").arg(SqlText::ident(tabelle)), &fehler);
    if (!st)
        return -1;
    const qint64 n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
    sqlite3_reset(st);
    return n;
}

// Puts the rows of a table no layout fits aside under the first free name "<table>_alt",
// "<table>_alt2", ... in the same file, so that the open can make the table anew; the file's
// own layout of the table goes, as it describes other columns. Said to the user in German.
void legeTabelleBeiseite(TSqlConnection& c, const QString& tabelle)
{
    QString sicherName;
    for (int n = 1; n < 1000; ++n) {
        const QString name = tabelle + QStringLiteral("_alt") + (n > 1 ? QString::number(n) : QString());
        if (!c.hatTabelle(name)) {
            sicherName = name;
            break;
        }
    }
    const qint64 anzahl = tabellenZeilen(c, tabelle);
    QString fehler;
    if (sicherName.isEmpty() || !c.begin(&fehler))
        return;
    const bool ok = c.exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2;")
                               .arg(SqlText::ident(tabelle), SqlText::ident(sicherName)),
                        &fehler)
        && (!c.hatTabelle(kLayoutTabelle)
            || c.exec(
                QStringLiteral("DELETE FROM \"WJLBLAYOUT\" WHERE tabelle=%1;").arg(SqlText::literal(tabelle)),
                &fehler))
        && c.commit(&fehler);
    if (!ok) {
        c.rollback(nullptr);
        // The driver's own check puts the table aside then, with its own notice.
        DbMeldung::trace(QStringLiteral("Logbuchtabelle nicht beiseitegelegt: ") + fehler);
        return;
    }
    DbMeldung::protokoll(tabelle + QStringLiteral(" gesichert als ") + sicherName);
    static const QLocale deutsch(QLocale::German, QLocale::Germany);
    const QString qsos = anzahl == 1 ? QStringLiteral("ein QSO")
        : anzahl > 1                 ? QStringLiteral("%1 QSOs").arg(deutsch.toString(anzahl))
                                     : QStringLiteral("QSOs");
    const QString datei = QDir::toNativeSeparators(QFileInfo(c.database()).absoluteFilePath());
    BaseHooks::messages().pzHinweis(QStringLiteral("Morvath"), QStringLiteral("Logbuch"),
        QStringLiteral(
            "Die Logbuchdatei \"%1\" enthält %2, deren Spalten zu keinem Logbuch passen, das Morvath "
            "kennt (etwa eine Sicherung aus einer älteren Version oder von einem anderen Rechner). "
            "Morvath zeigt sie deshalb nicht an und beginnt ein leeres Logbuch, löscht aber nichts: Die "
            "QSOs bleiben in der Datei aufbewahrt. Um sie wieder zu sehen, lesen Sie die Logbuchdatei, aus "
            "der sie stammen (etwa Ihre ADIF-Datei), mit \"anderes Log öffnen\" erneut ein.")
            .arg(datei, qsos),
        false);
}

} // namespace

bool LogDateiLayout::merke(
    TSqlConnection& c, const QString& tabelle, const TLLogbuch& layout, QString* fehler)
{
    if (!c.exec(QStringLiteral(
                    "CREATE TABLE IF NOT EXISTS \"WJLBLAYOUT\" (tabelle TEXT PRIMARY KEY, layout BLOB);"),
            fehler))
        return false;
    sqlite3_stmt* st = c.prepare(
        QStringLiteral("INSERT OR REPLACE INTO \"WJLBLAYOUT\" (tabelle, layout) VALUES (?1, ?2);"), fehler);
    if (!st)
        return false;
    TSqlConnection::bindText(st, 1, tabelle);
    TSqlConnection::bindBlob(st, 2, layout.roh(), TLLogbuch::Groesse);
    return c.schritt(st, fehler);
}

std::vector<TLLogbuch> LogDateiLayout::layouts(TSqlConnection& c, const QString& tabelle)
{
    std::vector<TLLogbuch> r;
    if (c.hatTabelle(kLayoutTabelle))
        liesLayoutBlobs(c, QStringLiteral("SELECT layout FROM \"WJLBLAYOUT\" WHERE tabelle=?1;"), tabelle, r);
    // A note an import left (in either of its forms) holds the layout of the table it committed.
    if (c.hatTabelle(QStringLiteral("WJLBIMPORT")))
        liesLayoutBlobs(c, QStringLiteral("SELECT layout FROM \"WJLBIMPORT\";"), QString(), r);
    return r;
}

bool LogDateiLayout::spaltenFolgen(const QStringList& tabelle, const QStringList& felder)
{
    qsizetype i = 0;
    for (const QString& f : felder) {
        const QString name = f.section(u':', 0, 0);
        if (name == QLatin1String("autore"))
            continue;
        if (i >= tabelle.size() || tabelle.at(i) != name)
            return false;
        ++i;
    }
    return true;
}

bool LogDateiLayout::gleicheSpalten(const QStringList& tabelle, const QStringList& felder)
{
    QStringList a, b;
    for (const QString& s : tabelle)
        if (!eigeneTabellenSpalte(s))
            a << s;
    for (const QString& f : felder)
        if (const QString s = f.section(u':', 0, 0); !eigeneTabellenSpalte(s))
            b << s;
    return a == b;
}

void LogDateiLayout::beimOeffnen(TdbProject& p)
{
    const TLLogbuch* LLP = p.getLLP();
    if (!LLP || !LLP->Art().spaltenDesLayouts())
        return;
    const TLLogbuch bisher = *LLP;
    const QString tabelle = TToDatQSO::LogTabellenName(bisher);
    auto c = ToSQLiteDriverListe().InitConnection(eTreiberTabUserLogbuch, TToDatQSO::LogDateiName(bisher));
    // Inside a transaction an import is replacing the table.
    if (!c || c->inTransaction())
        return;
    bool vorhanden = false;
    QStringList spalten;
    if (!TSqLiteDriver::TabellenSpalten(*c, tabelle, vorhanden, spalten, nullptr) || !vorhanden
        || treiberNimmtTabelle(spalten, QsoTabellenLayout::SQLiteFelderQSO(p, eLbLog)))
        return;
    for (const TLLogbuch& eigenes : layouts(*c, tabelle)) {
        if (!eigenes.Art().spaltenDesLayouts() || TToDatQSO::LogTabellenName(eigenes) != tabelle)
            continue;
        p.setLL(eigenes);
        if (!gleicheSpalten(spalten, QsoTabellenLayout::SQLiteFelderQSO(p, eLbLog))) {
            p.setLL(bisher);
            continue;
        }
        DbMeldung::protokoll(QStringLiteral("Logbuch \"%1\" mit dem Layout seiner Datei geöffnet")
                                 .arg(QFileInfo(eigenes.ImportDatei()).fileName()));
        // A file that cannot be written gives the layout for this run; the project record follows
        // at a start that can write it.
        if (!c->readOnly())
            p.Change(eDBChangeStd, QStringLiteral("Layout der Logbuchdatei"));
        return;
    }
    // A file opened for reading only is not changed: the open says why it shows nothing.
    if (!c->readOnly())
        legeTabelleBeiseite(*c, tabelle);
}
