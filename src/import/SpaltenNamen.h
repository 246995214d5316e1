// Column names of at most 11 characters for the fields of one file, told apart where the log
// table would take them for one: the first field with a name takes it, a later one gets a name of
// its own (its start and its last part where the names agree in their first 11 characters,
// "MY_GRIDSQUARE_EXT" gives "MY_GRID_EXT"; else numbered, "MY_FIELD_2"), and a note says which
// column stands for which field. A field the program knows keeps its known name whatever comes
// first. The choice depends only on the order of the fields, so reading the same file again gives
// the same names. Names are compared as the automatic mapping will leave them and SQLite compares
// them: trimmed, blanks and minus signs as "_" ("MY FIELD" is "MY_FIELD"), ASCII letters in either
// case the same. A name Windows-1252 cannot hold (the layout stores its names in it) is written in
// Latin letters ("Имя" gives "Imya"). Used by the ADIF reader and by the wizard's names from a
// text file's first line.
#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <vector>

class SpaltenNamen
{
public:
    // The field number ("RufZNr", ...) a column of that ADIF name (normalised, cut to 11) gets,
    // nullptr for a name the program gives none.
    static const char* feldNummer(const QString& name);
    // The whole ADIF name a known column name of 11 characters stands for; empty for a name the
    // program does not know. A longer name that agrees with it in 11 characters never takes it.
    static QString bekannterName(const QString& name);
    // A name of at most 11 characters from the start and the last part of a long one.
    static QString kurzName(const QString& voll);
    // The name as SQLite compares column names: ASCII letters upper-cased, nothing else changed.
    static QString gefaltet(const QString& name);
    // The name as the automatic mapping makes it a column name: trimmed, blanks and minus signs
    // as "_", at most 11 characters.
    static QString spaltenForm(const QString& name);
    // The column name as the log table compares it, after the mapping: spaltenForm, folded.
    static QString vergleichsForm(const QString& name);
    // The text with the letters of scripts Windows-1252 lacks in Latin letters ("Имя" gives
    // "Imya", "ą" gives "a"); other characters it lacks become "_".
    static QString lesbar(const QString& text);
    // The first two of the names that SQLite takes for one, as indexes into namen; false when
    // every name is its own.
    static bool gleichePaar(const QStringList& namen, qsizetype& erster, qsizetype& zweiter);

    // The names the log table keeps for its own columns are never handed out.
    SpaltenNamen();

    // The column name for the field voll (its whole name) whose name cut to 11 characters is
    // name. schluessel tells fields of the same name apart (the column of a text file); empty: the
    // field is its name.
    QString fuer(const QString& voll, const QString& name, const QString& schluessel = QString());
    // True when the column name belongs to no other field.
    bool frei(const QString& spalte, const QString& voll, const QString& schluessel = QString()) const;

    // One note per column that got a name of its own.
    struct Hinweis
    {
        enum Grund {
            EigeneSpalte, // the log table's own column has the name
            GleicherName, // another field of the same name
            Schreibweise, // blanks or minus signs where the other has "_"
            Umschrift, // written in Latin letters
            ElfZeichen, // the same first 11 characters
        };
        QString spalte; // the name it got
        QString feld; // the whole name of its field
        QString andereSpalte; // the name both agree in
        QString anderesFeld; // the field that holds it; empty: the log table's own column
        Grund grund = ElfZeichen;
        QString text() const;
    };
    const std::vector<Hinweis>& hinweise() const { return notizen; }

private:
    struct Vergabe
    {
        QString schluessel;
        QString feld;
        QString name; // the name handed out; empty for the log table's own
    };
    void notiere(const Hinweis& h);
    QHash<QString, Vergabe> vergeben; // the column name in vergleichsForm -> its field
    QSet<QString> gemeldet;
    std::vector<Hinweis> notizen;
};
