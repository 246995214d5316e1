// The items of a picture view ("Bilder"): the model owns the item data and captions; the
// pictures come from the thumbnail loader for visible items only, a placeholder first.
// A listing from the listing cache keeps only the cache's lines: a row's item and caption are
// read from its line when the view first asks for them, so opening a large library costs no
// more than the screen it shows.
#pragma once

#include "photos/qsl/TLVItemData.h"
#include "photos/qsl/TQSLThumbLader.h"

#include <QAbstractListModel>
#include <QHash>
#include <QStringList>
#include <unordered_map>
#include <vector>

class TQSLBildModell : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit TQSLBildModell(TQSLThumbLader* lader, QObject* parent = nullptr);

    // New items; their pictures load anew (an older load's results are dropped).
    void setzeItems(TarrLVItemData daten, QStringList captions);
    // New items from listing-cache lines, each a card line: row i is line auswahl[i], or line i
    // when auswahl is empty and alle is true. typ is the listed library's kind; a line keeps its
    // own kind only when that is the sibling's scan database.
    void setzeCacheZeilen(QStringList zeilen, std::vector<int> auswahl, bool alle, enumFoto typ);
    void leere();
    // Takes the rows of card number nr out (a card deleted meanwhile); the other rows keep what
    // was read of them.
    void entferne(int32_t nr);
    // The item and caption of a row (read from its line now when not yet read).
    const TLVItemData& item(int row) const;
    QString caption(int row) const;
    // The card number of a row; 0 outside the rows.
    int32_t nummer(int row) const;
    // The decimal card numbers of all rows in row order (the viewer's number list).
    QStringList nummern() const;
    // True once the picture of a row is at hand or known to be missing; asks for nothing.
    bool bildDa(int row) const;
    // How many rows were read from their line so far (a listing from the cache reads none).
    int gelesen() const { return int(m_gelesen.size()); }
    // The thumbnail source of the table libraries by kind.
    void setzeQuelle(enumFoto typ, const TQSLThumbLader::Quelle& q) { m_quellen.insert(int(typ), q); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;

private:
    struct Gelesen
    {
        TLVItemData item;
        QString caption;
    };
    const Gelesen& lies(int row) const;
    void angekommen(const QString& schluessel, int32_t nr);
    TQSLThumbLader::Quelle quelle(const TLVItemData& d) const;
    QString dateipfad(const TLVItemData& d) const;
    void neu();

    TQSLThumbLader* m_lader;
    int m_anzahl = 0;
    // Items given whole.
    TarrLVItemData m_daten;
    QStringList m_captions;
    // Items read from cache lines.
    QStringList m_zeilen;
    std::vector<int> m_auswahl;
    enumFoto m_typ = eQSLFotoWj;
    // Read rows by row; a node map, so an item handed out stays where it is while more are read.
    mutable std::unordered_map<int, Gelesen> m_gelesen;
    QHash<int, TQSLThumbLader::Quelle> m_quellen;
    // Rows whose picture was asked for, by card number: an arriving picture updates only them.
    mutable QMultiHash<int32_t, int> m_zeilenVonNr;
};
