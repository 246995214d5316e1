#include "photos/qsl/TQSLListeModell.h"

#include "photos/TdbFoto.h"
#include "photos/qsl/TQSLVerwaltungFkt.h"
#include "radio/TdbPrefix.h"

TQSLListeModell::TQSLListeModell(QObject* parent)
    : QAbstractTableModel(parent)
{ }

TQSLListeModell::~TQSLListeModell() = default;

void TQSLListeModell::setzeZeilen(
    const QStringList& nummern, enumFoto typ, const QString& ordner, bool details)
{
    beginResetModel();
    const bool andererStore = !m_store || typ != m_typ || ordner != m_ordner;
    m_nummern = nummern;
    m_typ = typ;
    m_ordner = ordner;
    m_details = details;
    m_texte.clear();
    if (andererStore)
        m_store.reset();
    endResetModel();
}

void TQSLListeModell::leere()
{
    beginResetModel();
    m_nummern.clear();
    m_texte.clear();
    m_store.reset();
    endResetModel();
}

void TQSLListeModell::entferne(int32_t nr)
{
    for (int row = int(m_nummern.size()) - 1; row >= 0; --row) {
        if (nummer(row) != nr)
            continue;
        beginRemoveRows(QModelIndex(), row, row);
        m_nummern.removeAt(row);
        // The texts are kept by row: those after it moved up one.
        QHash<int, QString> texte;
        for (auto it = m_texte.cbegin(); it != m_texte.cend(); ++it)
            if (it.key() != row)
                texte.insert(it.key() > row ? it.key() - 1 : it.key(), it.value());
        m_texte = std::move(texte);
        endRemoveRows();
    }
}

int32_t TQSLListeModell::nummer(int row) const
{
    return row >= 0 && row < m_nummern.size() ? m_nummern.at(row).toInt() : 0;
}

QString TQSLListeModell::text(int row) const
{
    if (row < 0 || row >= m_nummern.size())
        return {};
    auto it = m_texte.constFind(row);
    if (it != m_texte.constEnd())
        return *it;
    if (!m_store)
        m_store = std::make_unique<TdbFoto>(m_typ, m_typ == eQSLGruppedb ? QString() : m_ordner);
    if (m_details && !m_prefix)
        m_prefix = std::make_unique<TdbPrefix>(ePrefix);
    const QString t = QSLVerwaltungFkt().GetTextDaten(
        m_typ, m_ordner, nummer(row), QString(), m_details, m_store.get(), m_prefix.get());
    m_texte.insert(row, t);
    return t;
}

int TQSLListeModell::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_nummern.size());
}

int TQSLListeModell::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 4;
}

QVariant TQSLListeModell::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    const QString t = text(index.row());
    if (!m_details)
        return index.column() == 0 ? QVariant(t) : QVariant();
    const QStringList f = t.split(u';');
    if (index.column() == 3)
        return f.size() > 3 ? QVariant(f.mid(3).join(u';')) : QVariant();
    return index.column() < f.size() ? QVariant(f.at(index.column())) : QVariant();
}
