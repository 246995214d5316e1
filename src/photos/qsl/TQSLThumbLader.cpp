#include "photos/qsl/TQSLThumbLader.h"

#include "db/SqlText.h"
#include "db/TSqLiteDriver.h"
#include "db/TSqlConnection.h"
#include "db/TdbTreiber.h"
#include "photos/TdbFoto.h"
#include "photos/qsl/QSLRegeln.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <QPointer>
#include <QRunnable>
#include <sqlite3.h>

namespace {

QString cacheKey(const QString& schluessel, int32_t nr)
{
    return schluessel + u'#' + QString::number(nr);
}

QByteArray blobAusTabelle(const QString& dbDatei, const QString& tabelle, int32_t nr)
{
    QByteArray r;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(dbDatei.toUtf8().constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr)
        != SQLITE_OK) {
        sqlite3_close(db);
        return r;
    }
    sqlite3_busy_timeout(db, 2000);
    const QByteArray sql = (QStringLiteral("SELECT Thumb, Image FROM ") + SqlText::ident(tabelle)
        + QStringLiteral(" WHERE QSLNr=?1 ORDER BY Nr LIMIT 1"))
                               .toUtf8();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) == SQLITE_OK) {
        sqlite3_bind_int(st, 1, nr);
        if (sqlite3_step(st) == SQLITE_ROW) {
            for (int spalte : { 0, 1 }) {
                const int n = sqlite3_column_bytes(st, spalte);
                const void* p = sqlite3_column_blob(st, spalte);
                if (p && n > 0) {
                    r = QByteArray(static_cast<const char*>(p), n);
                    break;
                }
            }
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return r;
}

} // namespace

std::atomic<int> TQSLThumbLader::s_dekodiert { 0 };
std::atomic<int> TQSLThumbLader::s_dekodiertImGuiThread { 0 };

TQSLThumbLader::TQSLThumbLader(QSize groesse, QObject* parent)
    : QObject(parent)
    , m_groesse(groesse)
{
    m_pool.setMaxThreadCount(2);
}

TQSLThumbLader::~TQSLThumbLader()
{
    // Workers post to this object: none may outlive it.
    m_pool.clear();
    m_pool.waitForDone();
}

TQSLThumbLader::Quelle TQSLThumbLader::QuelleVon(TdbFoto& store, const QString& schluessel)
{
    Quelle q;
    q.schluessel = schluessel;
    TdbTreiber* t = store.getDB();
    if (t && t->SqLiteTreiber && t->SqLiteTreiber->getConnection()) {
        q.dbDatei = t->SqLiteTreiber->getConnection()->database();
        q.tabelle = t->SqLiteTreiber->getTabelleName();
    }
    return q;
}

QImage TQSLThumbLader::lade(
    const QString& dbDatei, const QString& tabelle, int32_t nr, const QString& dateipfad, QSize groesse)
{
    QByteArray bytes;
    if (!dateipfad.isEmpty()) {
        QFile f(dateipfad);
        if (f.open(QIODevice::ReadOnly))
            bytes = f.readAll();
    } else if (!dbDatei.isEmpty() && !tabelle.isEmpty()) {
        bytes = blobAusTabelle(dbDatei, tabelle, nr);
    }
    QImage bild;
    if (!TdbFoto::BytesInBild(bytes, nullptr, bild))
        return {};
    ++s_dekodiert;
    if (QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread())
        ++s_dekodiertImGuiThread;
    const QSize z = QSLRegeln::Einpassen(bild.size(), groesse);
    if (z.isValid() && (bild.width() > z.width() || bild.height() > z.height()))
        bild = bild.scaled(z, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return bild.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QPixmap TQSLThumbLader::bild(const Quelle& q, int32_t nr, const QString& dateipfad)
{
    const QString key = cacheKey(q.schluessel, nr);
    auto it = m_cache.constFind(key);
    if (it != m_cache.constEnd())
        return *it;
    if (m_fertig.contains(key) || m_laeuft.contains(key))
        return {};
    m_laeuft.insert(key);
    const int gen = m_generation;
    QPointer<TQSLThumbLader> ziel(this);
    const QSize g = m_groesse;
    const QString schluessel = q.schluessel, db = q.dbDatei, tab = q.tabelle;
    m_pool.start([ziel, gen, key, schluessel, db, tab, nr, dateipfad, g] {
        QImage b = lade(db, tab, nr, dateipfad, g);
        if (!ziel)
            return;
        QMetaObject::invokeMethod(
            ziel.data(),
            [ziel, gen, key, schluessel, nr, b = std::move(b)] {
                if (ziel)
                    ziel->ankunft(gen, key, schluessel, nr, b);
            },
            Qt::QueuedConnection);
    });
    return {};
}

void TQSLThumbLader::ankunft(int gen, const QString& key, const QString& schluessel, int32_t nr, const QImage& b)
{
    if (gen != m_generation) {
        ++m_verworfen;
        return;
    }
    m_laeuft.remove(key);
    m_fertig.insert(key);
    if (!b.isNull())
        m_cache.insert(key, QPixmap::fromImage(b));
    emit geladen(schluessel, nr);
}

bool TQSLThumbLader::fertig(const Quelle& q, int32_t nr) const
{
    return m_fertig.contains(cacheKey(q.schluessel, nr));
}

void TQSLThumbLader::neueGeneration()
{
    ++m_generation;
    m_laeuft.clear();
}

void TQSLThumbLader::leereCache()
{
    neueGeneration();
    m_fertig.clear();
    m_cache.clear();
}

void TQSLThumbLader::warte()
{
    m_pool.waitForDone();
}
