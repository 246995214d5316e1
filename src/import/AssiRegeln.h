// The rules of the import wizard that need no window: the file-kind guess, the column count and
// the names from a file's first line, the width derivation of fixed-width columns, and the tables
// of formats, names and drop-down lists of the last page.
#pragma once

#include "import/SpaltenNamen.h"
#include "import/TLogEinlesenAssiCtrlRec.h"

#include <QStringList>

namespace AssiRegeln {

// The file kind a guess gives: delimited with a separator, or fixed width.
struct TDateiArt
{
    bool getrennt = true;
    QChar trennz = QChar(u';');
};
// The guess from a file's first two lines: a candidate (";", ",", tab, blank, in that order) wins
// when both lines hold it equally often, 2 to 52 times, and fewer times than line 2 is long.
TDateiArt RateDateiArt(const QString& zeile1, const QString& zeile2);
// The same on a file; a file that cannot be read or has fewer than two lines is delimited with ";".
TDateiArt RateDateiArt(const QString& datei);

// The number of columns (1 to 52): a delimited file counts the columns of its normalised first
// line, a fixed-width one its leading breaks plus one.
int SpaltenAnzahl(const TLogEinlesenAssiCtrlRec& R, const QString& ersteZeile);

// The names the first line gives columns 1 to 52, at most 11 characters each; an empty entry
// leaves that column's name as it is. The list is never longer than 52. Names that agree in
// their first 11 characters are told apart as the ADIF reader tells its fields apart.
QStringList NamenAusErsterZeile(const TLogEinlesenAssiCtrlRec& R, const QString& ersteZeile);
// The same on the pieces of a first line already cut into columns; namen gets the notes of the
// names told apart.
QStringList NamenAusStuecken(QStringList stuecke, SpaltenNamen& namen);

// Converts the anz values of R.DBBlock: fuerAssi false gives the widths from the breaks (the
// column after the last break, or column 1 without breaks, gets 255: the rest of the line);
// fuerAssi true puts break k into anz of column k.
void WandleDBBlockAnz(TLogEinlesenAssiCtrlRec& R, bool fuerAssi);

// The breaks of R: the leading non-zero entries, in column order.
int AnzahlTrenner(const TLogEinlesenAssiCtrlRec& R);

// The entries of the format list and what the column stores: the first eight characters,
// "Standard" nothing; date formats also set the type "d".
struct TFormat
{
    const char* eintrag;
    bool datum;
};
extern const TFormat Formate[24];
QString FormatText(const TFormat& f);

// The entries of the name list, sorted, with "<anderer Name>" first.
QStringList NamenListe();
inline const QString AndererName = QStringLiteral("<anderer Name>");

// The 24 drop-down lists of the last page: caption, object name, column number and whether the
// list stands in the left column.
struct TZuordnung
{
    const char* caption;
    const char* name;
    enumAssiNr nr;
    bool links;
};
extern const TZuordnung Zuordnungen[24];

// The list a typed column name selects (index into Zuordnungen), -1 for none. Exact match only.
int ZuordnungFuerName(const QString& name);

// A list entry for column k: the number right-aligned to two places, and with a name two blanks
// and the name.
QString SpaltenEintrag(int k, const QString& name = QString());

} // namespace AssiRegeln
