#include "logbook/LogDateiLayout.h"

#include "base/BaseHooks.h"
#include "base/ToDates.h"
#include "db/DbMeldung.h"
#include "db/SqlText.h"
#include "db/SqlTextBuilder.h"
#include "db/TSQLiteDriverListe.h"
#include "db/TSqLiteDriver.h"
#include "db/TSqlConnection.h"
#include "logbook/AdifModi.h"
#include "logbook/QsoTabellenLayout.h"
#include "logbook/TToDatQSO.h"
#include "logbook/TdbProject.h"
#include "logbook/enumLbWas.h"
#include "radio/CallZeichen.h"
#include "radio/ToModi.h"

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

// Whether a value is a mode: one of the ADIF list, or one the user's logbooks hold (the program's
// mode table and the single modes the statistics collected).
bool istMode(const QString& wert)
{
    const QString w = wert.trimmed();
    if (AdifModi::bekannt(w) || ToModi.tsEinzelModi().contains(w, Qt::CaseInsensitive))
        return true;
    for (const DK3Mode& m : ToModi.arrModi())
        if (!m.Name.isEmpty() && m.Name.compare(w, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Whether a value is a call: the call analysis' answer, and no mode that looks like one (JT6M).
bool wieRufzeichen(const QString& wert)
{
    const QString w = wert.trimmed().toUpper();
    return CallZeichen::istRufzeichen(w) && !istMode(w);
}

// Whether a value is a date: the program's one answer for dates read from files, and eight digits
// day first, a form a layout's date format may give a column.
bool wieDatum(const QString& wert)
{
    if (ToDates.LeseDateiDatum(QStringView(wert)).istDatum())
        return true;
    const QString w = wert.trimmed();
    return w.size() == 8 && ToDates.DateStringToDate(w, QStringLiteral("ddmmyyyy")) != TToDates::NoDate;
}

// Whether the columns a layout names for the call, the date and the mode hold such values. Column
// names alone do not tell: a layout record whose names agree with the table but whose roles are
// swapped would show calls as modes. A role whose column holds mostly values of another kind
// does not fit; a table without rows, or a role the layout does not name, says nothing against it.
bool rollenPassen(TSqlConnection& c, const QString& tabelle, const TLLogbuch& LL, const QStringList& spalten)
{
    struct Rolle
    {
        RecFeld nummer;
        bool (*passt)(const QString&);
    };
    static const Rolle rollen[] = {
        { TLLogbuch::F("RufZNr"), &wieRufzeichen },
        { TLLogbuch::F("DatumNr"), &wieDatum },
        // A mode column holds no calls and no dates; a mode that looks like a call is a mode.
        { TLLogbuch::F("ModeNr"), [](const QString& w) { return !wieRufzeichen(w) && !wieDatum(w); } },
    };
    for (const Rolle& r : rollen) {
        const int k = LL.zahl(r.nummer);
        if (k < 1 || k > 52)
            continue;
        const QString spalte = LL.DBBlockFeld(k).s();
        if (spalte.isEmpty() || !spalten.contains(spalte))
            continue;
        QString fehler;
        sqlite3_stmt* st = c.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE TRIM(%1) <> '' LIMIT 25;")
                                         .arg(SqlText::ident(spalte), SqlText::ident(tabelle)),
            &fehler);
        if (!st)
            continue;
        int gesehen = 0, passend = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            ++gesehen;
            passend += r.passt(QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), sqlite3_column_bytes(st, 0)));
        }
        sqlite3_reset(st);
        if (gesehen > 0 && passend * 2 < gesehen)
            return false;
    }
    return true;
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

LogDateiLayout::Passung LogDateiLayout::passung(const QStringList& tabelle, const QStringList& felder)
{
    // The driver compares the same way before it opens the table; a table it would not read as it
    // stands it puts aside.
    if (tabelle.isEmpty() || tabelle.front() != SqlTextBuilder::RowID)
        return Passung::Keine;
    qsizetype i = 1;
    for (const QString& f : felder) {
        const QString name = f.section(u':', 0, 0);
        if (name == QLatin1String("autore"))
            continue;
        if (i >= tabelle.size() || tabelle.at(i) != name)
            return Passung::Keine;
        ++i;
    }
    for (; i < tabelle.size(); ++i)
        if (!eigeneTabellenSpalte(tabelle.at(i)))
            return Passung::Liest;
    return Passung::Genau;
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
        || liest(passung(spalten, QsoTabellenLayout::SQLiteFelderQSO(p, eLbLog))))
        return;
    for (const TLLogbuch& eigenes : layouts(*c, tabelle)) {
        if (!eigenes.Art().spaltenDesLayouts() || TToDatQSO::LogTabellenName(eigenes) != tabelle)
            continue;
        p.setLL(eigenes);
        if (passung(spalten, QsoTabellenLayout::SQLiteFelderQSO(p, eLbLog)) != Passung::Genau
            || !rollenPassen(*c, tabelle, eigenes, spalten)) {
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
