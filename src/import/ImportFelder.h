// The bookkeeping of one import's fields, shared by the ADIF, text and dBASE readers: which field
// of the file has which column of the layout, how many values each gave, which of them were not
// stored (a field without a column, values a later one of the same field in the same record
// replaced, a field the reader leaves out by design), and the notes on column names. The readers
// read the file and say what they saw; this counts, answers and hands the report its lines.
//
// Fields are numbered 0, 1, ... in the order they are added; the report names them in that order.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class TLogbuchSchreiber;

class ImportFelder
{
public:
    // A field of the file under the name the report gives it, with its column (1 to 52, 0 none);
    // its number.
    int neuesFeld(const QString& name, int spalte = 0);
    // A field the reader leaves out by design; its number among those.
    int neuesAusgelassenes(const QString& name);

    int felder() const { return int(liste.size()); }
    const QString& name(int feld) const { return liste[size_t(feld)].name; }
    void setzeSpalte(int feld, int spalte) { liste[size_t(feld)].spalte = spalte; }
    // The field's column, 0 for none.
    int spalte(int feld) const { return liste[size_t(feld)].spalte; }

    // A value of the field (of one left out by design).
    void zaehleWert(int feld) { ++liste[size_t(feld)].werte; }
    void zaehleAusgelassenenWert(int eintrag) { ++ausgelassen[size_t(eintrag)].werte; }
    // Values of the field that a later value of it in record satz replaced.
    void zaehleErsetzte(int feld, int werte, int satz);
    int werte(int feld) const { return liste[size_t(feld)].werte; }
    int ersetzte(int feld) const { return liste[size_t(feld)].ersetzt; }

    // Whether a field with that column gave a value.
    bool mitWert(int spalte) const;
    // The fields with values but no column, and those values.
    int felderOhneSpalte() const;
    int werteOhneSpalte() const;
    // The values a later one of their field in the same record replaced (fields with a column).
    int werteErsetzt() const;
    // The values of the fields left out by design.
    int werteAusgelassen() const;

    // A note on a column name for the report.
    void hinweis(const QString& text) { hinweise << text; }

    // Hands the report its lines: the notes, each field without a column that gave values, each
    // field with values replaced, each field left out that gave values.
    void berichte(TLogbuchSchreiber& s) const;

private:
    struct Feld
    {
        QString name;
        int spalte = 0;
        int werte = 0;
        int ersetzt = 0;
        int ersetztErster = 0; // the record of the first value replaced
    };
    struct Ausgelassen
    {
        QString name;
        int werte = 0;
    };
    std::vector<Feld> liste;
    std::vector<Ausgelassen> ausgelassen;
    QStringList hinweise;
};
