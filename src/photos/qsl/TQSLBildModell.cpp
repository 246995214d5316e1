#include "photos/qsl/TQSLBildModell.h"

#include "photos/qsl/QSLRegeln.h"

#include <QMimeData>

TQSLBildModell::TQSLBildModell(TQSLThumbLader* lader, QObject* parent)
    : QAbstractListModel(parent)
    , m_lader(lader)
{
    connect(m_lader, &TQSLThumbLader::geladen, this, &TQSLBildModell::angekommen);
}

void TQSLBildModell::neu()
{
    m_daten.clear();
    m_captions.clear();
    m_zeilen.clear();
    m_auswahl.clear();
    m_gelesen.clear();
    m_zeilenVonNr.clear();
    m_anzahl = 0;
}

void TQSLBildModell::setzeItems(TarrLVItemData daten, QStringList captions)
{
    beginResetModel();
    neu();
    m_daten = std::move(daten);
    m_captions = std::move(captions);
    m_anzahl = int(m_daten.size());
    m_lader->neueGeneration();
    endResetModel();
}

void TQSLBildModell::setzeCacheZeilen(QStringList zeilen, std::vector<int> auswahl, bool alle, enumFoto typ)
{
    beginResetModel();
    neu();
    m_zeilen = std::move(zeilen);
    m_auswahl = std::move(auswahl);
    m_typ = typ;
    m_anzahl = m_auswahl.empty() && alle ? int(m_zeilen.size()) : int(m_auswahl.size());
    m_lader->neueGeneration();
    endResetModel();
}

void TQSLBildModell::leere()
{
    setzeItems({}, {});
}

void TQSLBildModell::entferne(int32_t nr)
{
    for (int row = m_anzahl - 1; row >= 0; --row) {
        if (nummer(row) != nr)
            continue;
        beginRemoveRows(QModelIndex(), row, row);
        if (m_zeilen.isEmpty()) {
            m_daten.erase(m_daten.begin() + row);
            if (row < m_captions.size())
                m_captions.removeAt(row);
        } else {
            // Every line stays; the row no longer names its line.
            if (m_auswahl.empty())
                for (int i = 0; i < m_anzahl; ++i)
                    m_auswahl.push_back(i);
            m_auswahl.erase(m_auswahl.begin() + row);
        }
        --m_anzahl;
        // What was read and asked for is kept by row: the rows after it moved up one.
        std::unordered_map<int, Gelesen> gelesen;
        for (auto& [r, g] : m_gelesen)
            if (r != row)
                gelesen.emplace(r > row ? r - 1 : r, std::move(g));
        m_gelesen = std::move(gelesen);
        QMultiHash<int32_t, int> zeilen;
        for (auto it = m_zeilenVonNr.cbegin(); it != m_zeilenVonNr.cend(); ++it)
            if (it.value() != row)
                zeilen.insert(it.key(), it.value() > row ? it.value() - 1 : it.value());
        m_zeilenVonNr = std::move(zeilen);
        endRemoveRows();
    }
}

const TQSLBildModell::Gelesen& TQSLBildModell::lies(int row) const
{
    if (auto it = m_gelesen.find(row); it != m_gelesen.end())
        return it->second;
    Gelesen g;
    const int zeile = m_auswahl.empty() ? row : m_auswahl[size_t(row)];
    if (zeile >= 0 && zeile < m_zeilen.size()) {
        const QSLRegeln::CacheFelder f = QSLRegeln::CacheZeileTeile(m_zeilen.at(zeile));
        bool ok = false;
        const int32_t nr = f.anzahl >= 3 ? f.nr.trimmed().toInt(&ok) : 0;
        g.item.BildNr = ok ? nr : 0;
        g.item.BemerkungAutor = f.bemerkung.toString();
        g.item.dbtyp = enumFoto(f.typ.toInt());
        if (g.item.dbtyp != eQSLFotoDk)
            g.item.dbtyp = m_typ;
        g.caption = f.titel.toString();
    }
    return m_gelesen.emplace(row, std::move(g)).first->second;
}

const TLVItemData& TQSLBildModell::item(int row) const
{
    static const TLVItemData leer;
    if (row < 0 || row >= m_anzahl)
        return leer;
    if (!m_zeilen.isEmpty())
        return lies(row).item;
    return m_daten[size_t(row)];
}

QString TQSLBildModell::caption(int row) const
{
    if (row < 0 || row >= m_anzahl)
        return {};
    if (!m_zeilen.isEmpty())
        return lies(row).caption;
    return row < m_captions.size() ? m_captions.at(row) : QString();
}

int32_t TQSLBildModell::nummer(int row) const
{
    if (row < 0 || row >= m_anzahl)
        return 0;
    if (m_zeilen.isEmpty())
        return m_daten[size_t(row)].BildNr;
    if (auto it = m_gelesen.find(row); it != m_gelesen.end())
        return it->second.item.BildNr;
    // Only the number: the row's other fields are not needed here.
    int32_t nr = 0;
    QSLRegeln::CacheZeileNr(m_zeilen.at(m_auswahl.empty() ? row : m_auswahl[size_t(row)]), nr);
    return nr;
}

QStringList TQSLBildModell::nummern() const
{
    QStringList r;
    r.reserve(m_anzahl);
    for (int i = 0; i < m_anzahl; ++i)
        r << QString::number(nummer(i));
    return r;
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

bool TQSLBildModell::bildDa(int row) const
{
    if (row < 0 || row >= m_anzahl)
        return false;
    const TLVItemData& d = item(row);
    const TQSLThumbLader::Quelle q = quelle(d);
    return q.schluessel.isEmpty() || m_lader->fertig(q, d.BildNr);
}

int TQSLBildModell::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_anzahl;
}

QVariant TQSLBildModell::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_anzahl)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return caption(index.row());
    case Qt::DecorationRole: {
        const TLVItemData& d = item(index.row());
        const TQSLThumbLader::Quelle q = quelle(d);
        if (q.schluessel.isEmpty())
            return {};
        if (!m_zeilenVonNr.contains(d.BildNr, index.row()))
            m_zeilenVonNr.insert(d.BildNr, index.row());
        const QPixmap p = m_lader->bild(q, d.BildNr, dateipfad(d));
        return p.isNull() ? QVariant() : QVariant(p);
    }
    case Qt::UserRole:
        return nummer(index.row());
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
        if (i.isValid() && i.row() < m_anzahl)
            b += QByteArray::number(nummer(i.row())) + ' ';
    m->setData(QStringLiteral("application/x-morvath-qsl"), b);
    return m;
}

void TQSLBildModell::angekommen(const QString& schluessel, int32_t nr)
{
    // Only the rows of that number whose picture was asked for: a scan of every item per
    // arriving picture stalls a large view while it scrolls.
    for (auto it = m_zeilenVonNr.constFind(nr); it != m_zeilenVonNr.cend() && it.key() == nr; ++it) {
        const int i = it.value();
        if (quelle(item(i)).schluessel == schluessel) {
            const QModelIndex x = index(i);
            emit dataChanged(x, x, { Qt::DecorationRole });
        }
    }
}
