// The items of a picture view ("Bilder"): the model owns the item data and captions; the
// pictures come from the thumbnail loader for visible items only, a placeholder first.
#pragma once

#include "photos/qsl/TLVItemData.h"
#include "photos/qsl/TQSLThumbLader.h"

#include <QAbstractListModel>
#include <QHash>
#include <QStringList>

class TQSLBildModell : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit TQSLBildModell(TQSLThumbLader* lader, QObject* parent = nullptr);

    // New items; their pictures load anew (an older load's results are dropped).
    void setzeItems(TarrLVItemData daten, QStringList captions);
    void leere();
    const TarrLVItemData& daten() const { return m_daten; }
    // The thumbnail source of the table libraries by kind.
    void setzeQuelle(enumFoto typ, const TQSLThumbLader::Quelle& q) { m_quellen.insert(int(typ), q); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;

private:
    void angekommen(const QString& schluessel, int32_t nr);
    TQSLThumbLader::Quelle quelle(const TLVItemData& d) const;
    QString dateipfad(const TLVItemData& d) const;

    TQSLThumbLader* m_lader;
    TarrLVItemData m_daten;
    QStringList m_captions;
    QHash<int, TQSLThumbLader::Quelle> m_quellen;
    QMultiHash<int32_t, int> m_zeilenVonNr; // rows of each card number
};
