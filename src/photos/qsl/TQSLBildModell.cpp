#include "photos/qsl/TQSLBildModell.h"

#include <QMimeData>

TQSLBildModell::TQSLBildModell(TQSLThumbLader* lader, QObject* parent)
    : QAbstractListModel(parent)
    , m_lader(lader)
{
    connect(m_lader, &TQSLThumbLader::geladen, this, &TQSLBildModell::angekommen);
}

void TQSLBildModell::setzeItems(TarrLVItemData daten, QStringList captions)
{
    beginResetModel();
    m_daten = std::move(daten);
    m_captions = std::move(captions);
    m_zeilenVonNr.clear();
    m_zeilenVonNr.reserve(qsizetype(m_daten.size()));
    for (int i = 0; i < int(m_daten.size()); ++i)
        m_zeilenVonNr.insert(m_daten[size_t(i)].BildNr, i);
    m_lader->neueGeneration();
    endResetModel();
}

void TQSLBildModell::leere()
{
    setzeItems({}, {});
}

static bool istDateiItem(const TLVItemData& d)
{
    return d.dbtyp == eVerzeichnisQSL || d.dbtyp == eVerzeichnisQSLThumb || d.BildNr > 99999;
}

QString TQSLBildModell::dateipfad(const TLVItemData& d) const
{
    return istDateiItem(d) ? d.BemerkungAutor : QString();
}

TQSLThumbLader::Quelle TQSLBildModell::quelle(const TLVItemData& d) const
{
    if (istDateiItem(d))
        return { QStringLiteral("V:") + d.BemerkungAutor, {}, {} };
    return m_quellen.value(int(d.dbtyp));
}

int TQSLBildModell::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_daten.size());
}

QVariant TQSLBildModell::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_daten.size()))
        return {};
    const TLVItemData& d = m_daten[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return index.row() < m_captions.size() ? m_captions.at(index.row()) : QString();
    case Qt::DecorationRole: {
        const TQSLThumbLader::Quelle q = quelle(d);
        if (q.schluessel.isEmpty())
            return {};
        const QPixmap p = m_lader->bild(q, d.BildNr, dateipfad(d));
        return p.isNull() ? QVariant() : QVariant(p);
    }
    case Qt::UserRole:
        return d.BildNr;
    default:
        return {};
    }
}

Qt::ItemFlags TQSLBildModell::flags(const QModelIndex& index) const
{
    return QAbstractListModel::flags(index) | Qt::ItemIsDragEnabled;
}

QStringList TQSLBildModell::mimeTypes() const
{
    return { QStringLiteral("application/x-morvath-qsl") };
}

QMimeData* TQSLBildModell::mimeData(const QModelIndexList& indexes) const
{
    auto* m = new QMimeData;
    QByteArray b;
    for (const QModelIndex& i : indexes)
        if (i.isValid() && i.row() < int(m_daten.size()))
            b += QByteArray::number(m_daten[size_t(i.row())].BildNr) + ' ';
    m->setData(QStringLiteral("application/x-morvath-qsl"), b);
    return m;
}

void TQSLBildModell::angekommen(const QString& schluessel, int32_t nr)
{
    // Only the rows of that number: a scan of every item per arriving picture stalls a large
    // folder's view while it scrolls.
    for (auto it = m_zeilenVonNr.constFind(nr); it != m_zeilenVonNr.cend() && it.key() == nr; ++it) {
        const int i = it.value();
        const TLVItemData& d = m_daten[size_t(i)];
        if (quelle(d).schluessel == schluessel) {
            const QModelIndex x = index(i);
            emit dataChanged(x, x, { Qt::DecorationRole });
        }
    }
}
