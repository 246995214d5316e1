/*
 * Lists the contents of given folders for cleaning up, keeps track of what is selected and deletes
 * the selection. Liste fills gruppen, one group per folder, and the other steps work on that
 * state: Klick and AlleUmschalten change it, Zaehle sums it up, LoescheAuswahl removes what is
 * marked. An entry is selected in state 3 and not in state 4; a group has state 1 when selected
 * and 2 when not. Folders are compared as text with a trailing slash, so each one passes through
 * mitTrenner first.
 */
#include "supportcenter/TAufraeumen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace {

QString mitTrenner(QString o)
{
    // An empty path stays empty; with a slash added it would become the file system root.
    if (!o.isEmpty() && !o.endsWith(u'/'))
        o += u'/';
    return o;
}

const QString kOrdnerVorsatz = QStringLiteral("Ordner ");

QFileInfoList eintraegeVon(const QString& ordner)
{
    // Leaving out "." and ".." is what lets the recursive callers come to an end.
    return QDir(ordner).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

qint64 TAufraeumen::OrdnerGroesse(const QString& ordner)
{
    qint64 summe = 0;
    for (const QFileInfo& fi : eintraegeVon(ordner)) {
        if (fi.isSymLink())
            continue; // a link occupies next to nothing and its target is not ours
        if (fi.isDir())
            summe += OrdnerGroesse(fi.filePath());
        else
            summe += fi.size();
    }
    return summe;
}

void TAufraeumen::Liste(const QStringList& ordner, const QString& datenOrdner)
{
    gruppen.clear();
    const QString daten = QFileInfo(datenOrdner).canonicalFilePath();
    for (const QString& o : ordner) {
        if (o.isEmpty())
            continue;
        const QString kanon = QFileInfo(o).canonicalFilePath();
        // Comparing resolved paths recognises the data folder even when it is reached through a
        // link or another spelling. A folder that does not exist resolves to an empty path and is
        // skipped too.
        if (kanon.isEmpty() || kanon == daten)
            continue;
        Gruppe g;
        g.ordner = mitTrenner(o);
        for (const QFileInfo& fi : eintraegeVon(o)) {
            TSaveArray s;
            s.verzeichnis = g.ordner;
            if (fi.isDir() && !fi.isSymLink()) {
                s.istdir = true;
                s.dateiname = kOrdnerVorsatz + fi.fileName();
                s.groesse = OrdnerGroesse(fi.filePath());
            } else {
                // A read-only file is one the user keeps on purpose.
                if (!fi.isSymLink() && !fi.isWritable())
                    continue;
                s.dateiname = fi.fileName();
                s.groesse = fi.isSymLink() ? 0 : fi.size();
            }
            g.eintraege.push_back(s);
            // Runs parallel to eintraege: the same index belongs to the same entry. New entries
            // start out selected.
            g.zustaende.push_back(3);
        }
        if (!g.eintraege.empty())
            gruppen.push_back(std::move(g));
    }
}

void TAufraeumen::Klick(int gruppe, int eintrag)
{
    if (gruppe < 0 || gruppe >= int(gruppen.size()))
        return;
    Gruppe& g = gruppen[size_t(gruppe)];
    if (eintrag < 0) {
        // A negative entry means the group's own box was clicked. A group in state 1, even if only
        // partly selected, changes to 2 and all its entries to 4.
        g.zustand = g.zustand == 1 ? 2 : 1;
        for (int& z : g.zustaende)
            z = g.zustand == 1 ? 3 : 4;
        return;
    }
    if (eintrag >= int(g.zustaende.size()))
        return;
    int& z = g.zustaende[size_t(eintrag)];
    z = z == 3 ? 4 : 3;
    // The group counts as selected while at least one entry is. With states 3 and 4, clicking the
    // first leaves 4 and 4, so the group becomes 2.
    g.zustand = std::find(g.zustaende.begin(), g.zustaende.end(), 3) != g.zustaende.end() ? 1 : 2;
}

QString TAufraeumen::AlleUmschalten(const QString& linkText)
{
    // The link's caption serves as the switch, so it must match the text returned below exactly;
    // any other text clears the selection.
    const bool waehlen = linkText == QStringLiteral("alle auswählen");
    for (Gruppe& g : gruppen) {
        g.zustand = waehlen ? 1 : 2;
        for (int& z : g.zustaende)
            z = waehlen ? 3 : 4;
    }
    return waehlen ? QStringLiteral("Auswahl entfernen") : QStringLiteral("alle auswählen");
}

void TAufraeumen::Zaehle(const QString& ordner, int& anzahl, qint64& bytes) const
{
    anzahl = 0;
    bytes = 0;
    const QString o = mitTrenner(ordner);
    for (const Gruppe& g : gruppen) {
        for (size_t i = 0; i < g.eintraege.size(); ++i) {
            if (g.zustaende[i] == 3 && g.eintraege[i].verzeichnis == o) {
                ++anzahl;
                bytes += g.eintraege[i].groesse;
            }
        }
    }
}

QString TAufraeumen::ZaehlText(int anzahl, qint64 bytes)
{
    // 1048576 is 1024 * 1024: 3 entries with 1572864 bytes give "3 Dateien / 1,50 MB ausgewählt".
    return QString::number(anzahl) + QStringLiteral(" Dateien / ")
        + QLocale(QLocale::German).toString(double(bytes) / 1048576.0, 'f', 2)
        + QStringLiteral(" MB ausgewählt");
}

bool TAufraeumen::LoescheSicher(const QString& pfad, const QString& wurzel)
{
    const QFileInfo fi(pfad);
    const QString wurzelKanon = QFileInfo(wurzel).canonicalFilePath();
    // The entry's own folder, resolved, must be the root or lie below it; the entry itself is
    // not resolved, so a link is judged by where it lies, not where it points.
    const QString elternKanon = QFileInfo(fi.absolutePath()).canonicalFilePath();
    if (wurzelKanon.isEmpty() || elternKanon.isEmpty() || fi.fileName().isEmpty()
        || fi.fileName() == QLatin1String("..") || fi.fileName() == QLatin1String("."))
        return false;
    // The added slash keeps a sibling with the same beginning out: "/a/bc" does not lie below
    // "/a/b". The root itself is refused as well, as its parent is outside.
    if (elternKanon != wurzelKanon && !elternKanon.startsWith(wurzelKanon + u'/'))
        return false;
    // The link test comes first because isDir follows links; a link to a folder is removed as a
    // link and its target is not entered.
    if (fi.isSymLink() || !fi.isDir())
        return QFile::remove(fi.filePath());
    bool ok = true;
    for (const QFileInfo& kind : eintraegeVon(fi.filePath()))
        ok = LoescheSicher(kind.filePath(), wurzel) && ok;
    // rmdir removes only an empty folder, so one that kept a child stays and the result is false.
    return QDir().rmdir(fi.filePath()) && ok;
}

void TAufraeumen::LoescheAuswahl(const QStringList& ordner)
{
    for (const QString& roh : ordner) {
        const QString o = mitTrenner(roh);
        if (o.isEmpty())
            continue;
        for (Gruppe& g : gruppen) {
            for (size_t i = 0; i < g.eintraege.size(); ++i) {
                const TSaveArray& s = g.eintraege[i];
                if (g.zustaende[i] != 3 || s.verzeichnis != o)
                    continue;
                // Cuts off the prefix Liste put before folder names: "Ordner Temp" becomes "Temp"
                // again.
                const QString name = s.istdir ? s.dateiname.mid(kOrdnerVorsatz.size()) : s.dateiname;
                LoescheSicher(o + name, o);
                g.zustaende[i] = 4;
            }
        }
    }
}
