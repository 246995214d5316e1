// The columns of the layout one import fills, shared by the ADIF, text and dBASE readers: which
// column a field of the file gets (the one a re-read made before, a free one, one the automatic
// mapping added), its name, type and date or time format, the date columns by their values, how
// wide each column must be for what it holds, and the ";"-separated line of a record's values.
// The readers read the file and say what they found; this places it in the layout and writes it.
//
// Columns are numbered 1 to 52 as in the layout; the layout is the reader's and lives as long as
// this.
#pragma once

#include "import/DatumsSpalten.h"
#include "logbook/TLLogbuch.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <array>
#include <vector>

class ImportFelder;

class ImportSpalten
{
public:
    // hoechstens: the width one value asks of its column at most.
    ImportSpalten(TLLogbuch& LL, int hoechstens);

    // ---- which column ------------------------------------------------------------------------
    // The column the layout had under that name when the import began (a re-read finds the
    // columns it made before), 0 for none. Names compare as the log table compares them.
    int bisherige(const QString& name) const;
    // How many columns have no name.
    int freie() const;
    // The first column without a name, 0 for none.
    int ersteFreie() const;
    // Which fields get the free columns: rang[i] < 0 wants none; the lower ranks first, within a
    // rank in the order given, as many as there are free columns.
    std::vector<bool> waehleFreie(const std::vector<int>& rang) const;
    // Gives column k a name, a type and, where one is given, a format; the column is at least as
    // wide as its name.
    void belege(int k, const QString& name, QChar typ, const QString& format = QString());

    // After the automatic mapping: the columns it named that no field of buch holds (a field
    // without a column may find one of them by name), and the named columns, which are the
    // values of every stored line in their order.
    void nachZuordnung(const ImportFelder& buch);
    // The column the mapping added under that name, 0 for none; each is handed out once, as a
    // column some field holds already is never shared (a record with both would keep only one
    // of their values).
    int nimmZugefuegte(const QString& name);
    // The named columns, in order (as nachZuordnung found them).
    const std::vector<int>& benannte() const { return benannt; }
    // The values of the named columns joined by ";"; messen: each column at least as wide as
    // its value.
    QByteArray zeile(const std::array<QByteArray, 53>& werte, bool messen);

    // ---- date columns by their values ----------------------------------------------------------
    // The columns whose values decide whether they are dates: those with a date name and the QSO
    // date's column.
    std::vector<int> datumsKandidaten() const;
    // A value of column k.
    void siehDatum(int k, QByteArrayView wert) { datumsWerte[size_t(k)].sieh(wert); }
    // Gives the date columns their type and format by the values seen, and the first of them the
    // QSO date's field number and name where free.
    void setzeDaten() { entschieden = DatumsSpalten::setze(LL, datumsWerte); }
    // After setzeDaten: whether column k was made a date column, and whether its values of
    // several date forms are stored as 8 digits.
    bool istDatum(int k) const { return entschieden.datum[size_t(k)]; }
    bool umschreiben(int k) const { return entschieden.umschreiben[size_t(k)]; }

    // ---- widths --------------------------------------------------------------------------------
    // A value of that length in column k (counted up to hoechstens).
    void siehBreite(int k, qsizetype laenge);
    int breite(int k) const { return breiten[size_t(k)]; }
    // Whether no column of the layout has a width yet.
    bool ohneBreiten() const;
    // Every column at least as wide as what was seen of it.
    void schreibeBreiten();

private:
    TLLogbuch& LL;
    int hoechstens;
    QHash<QString, int> bisher; // vergleichsForm -> column, when the import began
    QHash<QString, int> zugefuegt; // vergleichsForm of a column the mapping added -> column
    std::vector<int> benannt;
    std::array<int, 53> breiten {};
    std::array<DatumsSpalten::Werte, 53> datumsWerte;
    DatumsSpalten::Entscheidung entschieden;
};
