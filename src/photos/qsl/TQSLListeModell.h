// The rows of a card list ("Liste kurz", "Liste Details"): the model owns the picture numbers;
// the texts are made only for rows the view asks for, through one store kept open, and kept.
#pragma once

#include "photos/enumFoto.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QStringList>
#include <memory>

class TdbFoto;
class TdbPrefix;

class TQSLListeModell : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TQSLListeModell(QObject* parent = nullptr);
    ~TQSLListeModell() override;

    // New rows: their numbers and the library they come from (a group: kind eQSLGruppedb and
    // the group name as folder).
    void setzeZeilen(const QStringList& nummern, enumFoto typ, const QString& ordner, bool details);
    void leere();
    // Takes the rows of card number nr out (a card deleted meanwhile).
    void entferne(int32_t nr);
    const QStringList& nummern() const { return m_nummern; }
    int32_t nummer(int row) const;
    // The text of a row as the list columns take it (made now when not yet made).
    QString text(int row) const;
    // How many row texts were made so far (the view asks only for visible rows).
    int gemachteTexte() const { return int(m_texte.size()); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QStringList m_nummern;
    enumFoto m_typ = eQSLFotoWj;
    QString m_ordner;
    bool m_details = false;
    mutable QHash<int, QString> m_texte;
    mutable std::unique_ptr<TdbFoto> m_store;
    mutable std::unique_ptr<TdbPrefix> m_prefix;
};
