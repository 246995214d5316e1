// The rows of the DB grid for Qt's view: a table model whose cells come from the DB view's
// table component, so the view asks only for the rows it shows and the component reads only
// their windows. Columns are the header's captions bound to field names; a column whose field
// the table does not have is a calculated one the owner fills.
#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <functional>

class TBrowDBTabelle;

class TBrowDBModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TBrowDBModel(QObject* parent = nullptr);

    void SetTabelle(TBrowDBTabelle* t);
    TBrowDBTabelle* Tabelle() const { return tabelle; }
    // Captions and the field of each column; an empty field shows nothing until bound.
    void SetSpalten(const QStringList& titel, const QStringList& felder);
    const QStringList& Titel() const { return titelListe; }
    const QStringList& Felder() const { return felderListe; }
    void SetFeld(int spalte, const QString& feld);
    // The table was opened, refreshed or closed: rows and count are read anew.
    void Zuruecksetzen();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Text of a calculated field of a row; none shows an empty cell.
    std::function<QString(int zeile, const QString& feld)> OnCalcFields;
    // Whether the row with this reference is marked: its cells are then drawn as marked.
    std::function<bool(qint64 ref)> IstMarkiert;

private:
    TBrowDBTabelle* tabelle = nullptr;
    QStringList titelListe;
    QStringList felderListe;
};
