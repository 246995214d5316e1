// The clean-up of backup, temporary and update files: lists the entries of those folders, lets
// the user choose them group by group or one by one, counts and deletes the chosen ones. Links
// are listed and deleted as links, never followed; nothing outside the listed folders is touched.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

struct TSaveArray
{
    QString verzeichnis; // folder the entry lies in, with a trailing "/"
    QString dateiname; // file name; for a folder "Ordner " + its name
    qint64 groesse = 0; // bytes; for a folder everything below it
    bool istdir = false;
};

class TAufraeumen
{
public:
    // Node states: 1 group chosen, 2 group not chosen, 3 entry chosen, 4 entry not chosen.
    struct Gruppe
    {
        QString ordner;
        int zustand = 1;
        std::vector<TSaveArray> eintraege;
        std::vector<int> zustaende; // per entry
    };

    // Lists the folders (empty ones and the data folder itself are skipped); everything chosen.
    void Liste(const QStringList& ordner, const QString& datenOrdner);
    // A click on a group (eintrag -1) or on one entry of it.
    void Klick(int gruppe, int eintrag);
    // The "alle auswählen" / "Auswahl entfernen" link; returns the link's new text.
    QString AlleUmschalten(const QString& linkText);
    // Chosen entries and their bytes in folder ordner.
    void Zaehle(const QString& ordner, int& anzahl, qint64& bytes) const;
    // "n Dateien / x,xx MB ausgewählt"
    static QString ZaehlText(int anzahl, qint64 bytes);
    // Deletes the chosen entries of the folders; each deleted one becomes "not chosen".
    void LoescheAuswahl(const QStringList& ordner);

    // Everything below ordner in bytes, links counted as themselves and never followed.
    static qint64 OrdnerGroesse(const QString& ordner);
    // Removes pfad (a file, a link or a folder with everything in it) when it lies inside wurzel.
    static bool LoescheSicher(const QString& pfad, const QString& wurzel);

    std::vector<Gruppe> gruppen;
};
