#include "app/TImportAltVersion.h"

#include "base/BaseHooks.h"
#include "base/GlobStartVerzeichnis.h"
#include "base/TFileBaseSS.h"
#include "base/ToSetups.h"
#include "base/ToVerzeichnisse.h"
#include "platform/DateiPruefung.h"
#include "platform/FileLookup.h"
#include "ui/ToLayout.h"
#include "ui/ToMessages.h"

#include <QDir>
#include <QFileInfo>
#include <QWidget>
#include <map>
#include <memory>

namespace {

using Gruppe = TImportAltVersion::Gruppe;
using Status = TImportAltVersion::Status;

struct ImportSchritt
{
    Gruppe gruppe;
    const char* datei;
    // Progress before the copy (0: none), line text when the group starts.
    int positionVorher;
    int positionNachher;
};

// In the order of the menu entry, with its progress positions.
const ImportSchritt kSchritte[] = {
    { Gruppe::QSLFotos, "wjqsl.dat", 10, 0 },
    { Gruppe::QSLFotos, "wjqsl.ix", 20, 0 },
    { Gruppe::Orte, "dlorte.txt", 30, 0 },
    { Gruppe::Orte, "orte.txt", 40, 0 },
    { Gruppe::Flaggen, "WJFD.dat", 50, 0 },
    { Gruppe::Flaggen, "WJFD.ix", 60, 0 },
    { Gruppe::QSLGruppen, "WJQSLG.dat", 70, 90 },
    { Gruppe::QSLGruppen, "WJQSLG.ix", 0, 100 },
    { Gruppe::QSLGruppen, "WJQSLG2.dat", 0, 100 },
    { Gruppe::QSLGruppen, "WJQSLG2.ix", 0, 100 },
};

QString zeileFuer(Gruppe g)
{
    switch (g) {
    case Gruppe::QSLFotos:
        return QStringLiteral("Importiere QSL-Fotos...");
    case Gruppe::Orte:
        return QStringLiteral("Importiere eigene Ortsangaben...");
    case Gruppe::Flaggen:
        return QStringLiteral("Importiere Flaggenpositionen...");
    case Gruppe::QSLGruppen:
        return QStringLiteral("Importiere QSL-Gruppen...");
    }
    return QString();
}

void zeige(IProgressWindow* fenster, const QString& zeile, int position)
{
    if (!fenster || (zeile.isEmpty() && position <= 0))
        return;
    bool abbruch = false;
    fenster->UpdateAnzeige(zeile, position, abbruch, 0);
}

bool istTabelle(Gruppe g)
{
    return g != Gruppe::Orte;
}

} // namespace

QString TImportAltVersion::GruppenName(Gruppe g)
{
    switch (g) {
    case Gruppe::QSLFotos:
        return QStringLiteral("QSL-Fotos");
    case Gruppe::Orte:
        return QStringLiteral("Eigene Ortsangaben");
    case Gruppe::Flaggen:
        return QStringLiteral("Flaggenpositionen");
    case Gruppe::QSLGruppen:
        return QStringLiteral("QSL-Gruppen");
    }
    return QString();
}

QList<TImportAltVersion::Ergebnis> TImportAltVersion::Kopiere(const QString& quelle, const QString& ziel,
    const Tabellen& tabellen, IProgressWindow* fenster, QString* grund)
{
    const auto zeilen = [&](Gruppe g) -> qint64 { return tabellen.zeilen ? tabellen.zeilen(g) : -1; };
    // Counted before the tables close: only an empty table takes the old records.
    std::map<Gruppe, qint64> vorher;
    for (Gruppe g : { Gruppe::QSLFotos, Gruppe::Flaggen, Gruppe::QSLGruppen })
        vorher[g] = zeilen(g);

    if (tabellen.schliesse)
        tabellen.schliesse();
    std::map<Gruppe, Ergebnis> ergebnis;
    for (Gruppe g : { Gruppe::QSLFotos, Gruppe::Orte, Gruppe::Flaggen, Gruppe::QSLGruppen })
        ergebnis[g] = Ergebnis { g, Status::Fehlt, -1, {} };

    bool abgebrochen = false;
    Gruppe letzte = Gruppe::QSLFotos;
    bool ersteZeile = true;
    for (const ImportSchritt& s : kSchritte) {
        const QString name = QString::fromLatin1(s.datei);
        const bool neueGruppe = ersteZeile || s.gruppe != letzte;
        ersteZeile = false;
        letzte = s.gruppe;
        zeige(fenster, neueGruppe ? zeileFuer(s.gruppe) : QString(), s.positionVorher);
        Ergebnis& e = ergebnis[s.gruppe];
        const QString von = FileLookup::findCaseInsensitive(quelle, name);
        const QString nach = ziel + name;
        // A pipe or device in an old file's place is named, never opened.
        const QString keineDatei
            = von.isEmpty() ? QString() : DateiPruefung::KeineDatei(name, DateiPruefung::ArtVon(von));
        if (von.isEmpty()) {
            // Without the pictures' data file there is nothing of version 4 to take.
            if (s.gruppe == Gruppe::QSLFotos && name.endsWith(QLatin1String(".dat"))) {
                abgebrochen = true;
                break;
            }
        } else if (istTabelle(s.gruppe) && vorher[s.gruppe] > 0) {
            e.status = Status::Belegt;
        } else if (!istTabelle(s.gruppe) && QFileInfo(nach).size() > 0) {
            // An own places file of this version is never replaced by the old one.
            e.status = Status::Belegt;
            e.dateien << name;
        } else if (!keineDatei.isEmpty()) {
            const QString& warum = keineDatei;
            if (s.gruppe == Gruppe::QSLFotos && name.endsWith(QLatin1String(".dat"))) {
                if (grund)
                    *grund = warum;
                abgebrochen = true;
                break;
            }
            e.status = Status::Fehler;
            e.dateien << warum;
        } else if (!FileBaseSS.CopyFile(von, nach)) {
            if (s.gruppe == Gruppe::QSLFotos && name.endsWith(QLatin1String(".dat"))) {
                abgebrochen = true;
                break;
            }
            e.status = Status::Fehler;
            e.dateien << name;
        } else if (e.status != Status::Fehler) {
            e.status = Status::Uebernommen;
            e.dateien << name;
        }
        zeige(fenster, QString(), s.positionNachher);
    }

    if (tabellen.oeffne)
        tabellen.oeffne();
    if (abgebrochen)
        return {};

    QList<Ergebnis> liste;
    for (auto& [g, e] : ergebnis) {
        if (e.status == Status::Uebernommen && istTabelle(g)) {
            // Counting opens the table, which converts what was copied.
            const qint64 nachher = zeilen(g);
            e.saetze = nachher >= 0 && vorher[g] >= 0 ? nachher - vorher[g] : -1;
            // Copied but not converted: the table layer has named the file; the copy stays for
            // the next start to try again.
            if (nachher >= 0 && e.saetze <= 0)
                e.status = Status::Fehler;
        }
        liste << e;
    }
    return liste;
}

QString TImportAltVersion::Bericht(const QList<Ergebnis>& ergebnisse)
{
    QStringList zeilen;
    for (const Ergebnis& e : ergebnisse) {
        QString z = GruppenName(e.gruppe) + QStringLiteral(": ");
        switch (e.status) {
        case Status::Uebernommen:
            z += e.saetze >= 0 ? QString::number(e.saetze)
                    + (e.saetze == 1 ? QStringLiteral(" Datensatz übernommen")
                                     : QStringLiteral(" Datensätze übernommen"))
                               : QStringLiteral("übernommen (") + e.dateien.join(QStringLiteral(", ")) + u')';
            break;
        case Status::Belegt:
            z += e.gruppe == Gruppe::Orte
                ? QStringLiteral("nicht übernommen, die Datei ist bereits vorhanden")
                : QStringLiteral("nicht übernommen, die Tabelle enthält bereits Daten");
            break;
        case Status::Fehlt:
            z += QStringLiteral("in Morvath 4 nicht vorhanden");
            break;
        case Status::Fehler:
            z += QStringLiteral("nicht übernommen (") + e.dateien.join(QStringLiteral(", ")) + u')';
            break;
        }
        zeilen << z;
    }
    return QStringLiteral("Import aus Morvath 4 beendet.") + QStringLiteral("\n\n") + zeilen.join(u'\n');
}

void TImportAltVersion::Ausfuehren(QWidget* owner, const Tabellen& tabellen)
{
    ToLayoutBasis& layout = pzLayout();
    layout.AusForm(owner);
    ToMessages& meldung = ToMessages::instance();
    meldung.pzWeiter(QStringLiteral("Import"), QStringLiteral("Datenübernahme aus Morvath"),
        QStringLiteral(
            "Mit der folgenden Funktion werden die QSL-Karten sowie selbst erstellte Ortsangaben und "
            "Flaggen in Morvath übernommen.")
            + u'\n'
            + QStringLiteral(
                "Geben Sie im folgenden Dialog an, wo das ältere Morvath-Programm installiert ist."),
        false);
    QString ordner;
    QString name;
    const QString programm
        = FileBaseSS.HoleDateinameDlg(QStringLiteral("Wo befindet sich die Morvath- Anwendung ?"), QString(),
            QStringLiteral("Morvath 4|morvath4.exe"), QStringLiteral("morvath4.exe"), ordner, name);
    if (programm.isEmpty()) {
        layout.InForm(owner);
        return;
    }
    const QString quelle = Verzeichnisse.GetMorvathPfadDaten(ordner);
    std::unique_ptr<IProgressWindow> fenster = BaseHooks::createProgress({ owner, QStringLiteral("Import"),
        QStringLiteral("Importiere QSL-Fotos..."), 100, false, false, false });
    fenster->Execute();
    QString grund;
    const QList<Ergebnis> ergebnisse = quelle.isEmpty()
        ? QList<Ergebnis>()
        : Kopiere(quelle, ToSetups.DirDaten(), tabellen, fenster.get(), &grund);
    QDir::setCurrent(GlobStartVerzeichnis);
    fenster.reset();
    if (ergebnisse.isEmpty())
        meldung.pzHinweis(QStringLiteral("Import"), QStringLiteral("Datenübernahme"),
            QStringLiteral("QSL-Fotos konnten nicht aus Morvath 4 importiert werden.")
                + (grund.isEmpty() ? QString() : u' ' + grund + u'.'),
            false);
    else
        meldung.pzHinweis(
            QStringLiteral("Import"), QStringLiteral("Datenübernahme"), Bericht(ergebnisse), false);
    layout.InForm(owner);
}
