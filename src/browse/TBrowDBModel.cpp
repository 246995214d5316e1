/*
 * Feeds a Qt view from the DB table component without holding any row itself: captions and field
 * names live here, row count and cell texts are asked of the table on demand. A cell's column
 * leads to a field name, which the table answers if it has that field and the OnCalcFields
 * callback otherwise. Since the table changes without telling the model, Zuruecksetzen has to
 * follow such a change.
 */
#include "browse/TBrowDBModel.h"

#include "browse/TBrowDBTabelle.h"
#include "ui/TpzGridDelegate.h"

TBrowDBModel::TBrowDBModel(QObject* parent)
    : QAbstractTableModel(parent)
{ }

void TBrowDBModel::SetTabelle(TBrowDBTabelle* t)
{
    beginResetModel();
    tabelle = t;
    endResetModel();
}

void TBrowDBModel::SetSpalten(const QStringList& titel, const QStringList& felder)
{
    beginResetModel();
    titelListe = titel;
    felderListe = felder;
    // Pads the field list so that a caption without a field has an entry SetFeld can bind later.
    while (felderListe.size() < titelListe.size())
        felderListe << QString();
    endResetModel();
}

void TBrowDBModel::SetFeld(int spalte, const QString& feld)
{
    if (spalte < 0 || spalte >= felderListe.size())
        return;
    felderListe[spalte] = feld;
    // With no rows there is no valid index to report, as the last row would be -1.
    if (rowCount() > 0)
        emit dataChanged(index(0, spalte), index(rowCount() - 1, spalte));
}

void TBrowDBModel::Zuruecksetzen()
{
    beginResetModel();
    endResetModel();
}

int TBrowDBModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !tabelle || !tabelle->IsOpen())
        return 0;
    return tabelle->RecordCount();
}

int TBrowDBModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(titelListe.size());
}

QVariant TBrowDBModel::data(const QModelIndex& index, int role) const
{
    if (role == TpzGridDelegate::MarkRole) {
        if (!IstMarkiert || !index.isValid() || !tabelle)
            return QVariant();
        // Marks go by record reference, not row number, so they stay with their record when the
        // order changes.
        const TBrowDBTabelle::Zeile* z = tabelle->GetZeile(index.row());
        return z && IstMarkiert(z->ref) ? QVariant(1) : QVariant();
    }
    if (role != Qt::DisplayRole || !index.isValid() || !tabelle || index.column() >= felderListe.size())
        return QVariant();
    const QString& feld = felderListe.at(index.column());
    if (feld.isEmpty())
        return QString();
    if (tabelle->HatFeld(feld))
        return tabelle->FeldText(index.row(), feld);
    return OnCalcFields ? OnCalcFields(index.row(), feld) : QString();
}

QVariant TBrowDBModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0
        || section >= titelListe.size())
        return QVariant();
    return titelListe.at(section);
}
