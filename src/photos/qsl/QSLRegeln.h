// The rules of the QSL card libraries that need no window: which store a library entry names,
// the library list of the folder settings, card titles of an import, numbers in brackets, the
// fitting of pictures into boxes, listing-cache lines and the button states.
#pragma once

#include "photos/enumFoto.h"

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

namespace QSLRegeln {

inline const QString Eigene = QStringLiteral("Morvath");
inline const QString Geschwister = QStringLiteral("Draskel ");
inline const QString ScanDatenbank = QStringLiteral("Scan-Datenbank");
inline const QString EQSLKarten = QStringLiteral("EQSL-Karten");

// One library of the list: its text, the store kind and its folder. The kind is fixed when the
// entry is made, so a folder whose path holds a database's name stays a folder.
struct Bibliothek
{
    QString text;
    enumFoto typ = eQSLFotoWj;
    QString ordner;
};

// Variant 1 asks for the thumbnail kinds.
Bibliothek BibliothekAusText(const QString& text, int variante = 0);
// The library list and the other-folder list from the folder settings (folders end in "/"),
// the project's eQSL folder setting; aktOther receives the index of the other-folder entry to
// select (-1 none).
struct OrdnerListe
{
    QList<Bibliothek> bibliotheken;
    QStringList andereOrdner;
    int andereIndex = -1;
    QString eqslunterordner;
};
OrdnerListe BaueOrdnerListe(const QString& dirDatenDK, const QString& dirBildertauschQSL,
    const QString& dirBildertauschOP, const QString& dirEQSLKarten, const QString& dirTemp,
    const QString& projektEqslOrdner);

// The integer between the first "[" and the next "]"; 0 when there is none.
int ZahlInKlammern(const QString& s);
// The text between the first "[" and the next "]"; empty when there is none.
QString TextInKlammern(const QString& s);
// The title of front file i (1-based) of n in an import.
QString ImportTitel(const QString& titel, const QString& datei, int i, int n);

// Fits a picture of size bild into a box: the larger ratio decides, the aspect is kept.
QSize Einpassen(QSize bild, QSize box);
// The scan import's fitting into a panel: landscape by the width, otherwise by the height;
// the result is centred in the panel.
QRect EinFotoEinpassen(QSize bild, QSize panel);
// The list drawing's fitting: the target box minus the margin, rounded.
QSize DatenAufCanvasGroesse(QSize bild, QRect box, int abstand);

// A listing-cache line: number from field 3; false for a line that is no card line.
bool CacheZeileNr(QStringView zeile, int32_t& nr);
// Appends a line to a listing cache when it is a card line: a cache holds only card lines, so a
// listing can take its lines without reading each one first.
void CacheZeileAnfuegen(QStringList& cache, const QString& zeile);
// Puts a card line in place of the line of the same card (appended when there is none): a
// changed card is listed as it now is.
void CacheZeileErsetzen(QStringList& cache, const QString& zeile);
// The first four fields of a listing-cache line as views into it (no copies); anzahl counts the
// fields the line has, up to four.
struct CacheFelder
{
    QStringView titel, bemerkung, nr, typ;
    int anzahl = 0;
};
CacheFelder CacheZeileTeile(QStringView zeile);

// The scan import's file choice: the filter its file dialog offers and the files it takes, both
// from one list of kinds so they cannot part. A whole picture is taken from JPEG files only;
// folder and file name also from PNG files.
QStringList ScanEndungen(bool nurVerzeichnis);
QString ScanFilter(bool nurVerzeichnis);
bool ScanEndungErlaubt(const QString& datei, bool nurVerzeichnis);
// Why a file of a kind the choice does not offer is refused, for the user.
QString ScanEndungHinweis(const QString& datei, bool nurVerzeichnis);

// The card and group button states.
struct KartenSchalter
{
    bool neuDk6 = false, aendernDk6 = false, aendernDk5 = true, loeschen = true, ansicht = true,
         inGruppe = true, ausGruppe = false, gruppeSlideshow = false;
};
KartenSchalter SchalterQSL(const QString& bibliothekText);

} // namespace QSLRegeln
