#include "photos/qsl/TQSLThumbLader.h"

#include "db/SqlText.h"
#include "db/TSqLiteDriver.h"
#include "db/TSqlConnection.h"
#include "db/TdbTreiber.h"
#include "photos/TdbFoto.h"
#include "photos/qsl/QSLRegeln.h"
#include "photos/qsl/TQSLBildVergroesserung.h"
#include "photos/qsl/TQSLThumbBmp.h"
#include "platform/DateiPruefung.h"

#include <QCoreApplication>
#include <QFile>
#include <QMutex>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <deque>
#include <sqlite3.h>
#include <vector>

namespace {

QString cacheKey(const QString& schluessel, int32_t nr)
{
    return schluessel + u'#' + QString::number(nr);
}

// One worker's read-only connection, kept while the worker has requests of the same table.
// The reads of one batch share a read transaction: each read in a transaction of its own
// takes and drops the file lock, looks for a hot journal and checks the file's change counter,
// some system calls per picture that cost more than reading the thumbnail. A batch ends when
// the worker runs out of requests or after a bounded number of reads, so a writer waits for
// at most that many reads.
class TabellenLeser
{
public:
    ~TabellenLeser() { schliesse(); }

    // Reads at most this many pictures in one read transaction.
    static constexpr int LesungenJeTransaktion = 32;

    QByteArray blob(const QString& dbDatei, const QString& tabelle, int32_t nr)
    {
        if (!beginne(dbDatei, tabelle))
            return {};
        // The thumbnail alone: a row's full picture lies in overflow pages, and naming it in the
        // same query reads all of them even when the thumbnail is there.
        QByteArray r = spalte(m_st, nr);
        if (r.isEmpty())
            r = spalte(m_stBild, nr);
        if (++m_lesungen >= LesungenJeTransaktion)
            ruhe();
        return r;
    }

    // Ends the batch's read transaction: writers of the file may go on.
    void ruhe()
    {
        if (m_lesend && m_ende) {
            sqlite3_step(m_ende);
            sqlite3_reset(m_ende);
        }
        m_lesend = false;
        m_lesungen = 0;
    }

private:
    // Opens the connection where needed and the batch's read transaction.
    bool beginne(const QString& dbDatei, const QString& tabelle)
    {
        if (m_lesend && dbDatei == m_datei && tabelle == m_tabelle)
            return true;
        if (!oeffne(dbDatei, tabelle))
            return false;
        // Without the transaction every read still works, each in its own.
        m_lesend = sqlite3_step(m_beginn) == SQLITE_DONE;
        sqlite3_reset(m_beginn);
        m_lesungen = 0;
        return true;
    }

    bool oeffne(const QString& dbDatei, const QString& tabelle)
    {
        // A file put in place of the one opened (a restore) is opened anew: the kept connection
        // would go on reading the old file for as long as the worker lives. Checked as a batch
        // begins; within one the reads see the file the batch began on.
        const TSqlConnection::DateiKennung kennung = TSqlConnection::kennungVon(dbDatei);
        if (m_st && dbDatei == m_datei && tabelle == m_tabelle && kennung == m_kennung)
            return true;
        schliesse();
        m_datei = dbDatei;
        m_tabelle = tabelle;
        m_kennung = kennung;
        if (!DateiPruefung::Hindernis(dbDatei).isEmpty())
            return false;
        if (sqlite3_open_v2(
                dbDatei.toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr)
            != SQLITE_OK) {
            schliesse();
            return false;
        }
        TSqlConnection::setzeWartezeit(m_db);
        const QString von = QStringLiteral(" FROM ") + SqlText::ident(tabelle)
            + QStringLiteral(" WHERE QSLNr=?1 ORDER BY Nr LIMIT 1");
        const QByteArray thumb = (QStringLiteral("SELECT Thumb") + von).toUtf8();
        const QByteArray bild = (QStringLiteral("SELECT Image") + von).toUtf8();
        if (sqlite3_prepare_v2(m_db, thumb.constData(), -1, &m_st, nullptr) != SQLITE_OK
            || sqlite3_prepare_v2(m_db, bild.constData(), -1, &m_stBild, nullptr) != SQLITE_OK
            || sqlite3_prepare_v2(m_db, "BEGIN", -1, &m_beginn, nullptr) != SQLITE_OK
            || sqlite3_prepare_v2(m_db, "COMMIT", -1, &m_ende, nullptr) != SQLITE_OK) {
            schliesse();
            return false;
        }
        return true;
    }

    static QByteArray spalte(sqlite3_stmt* st, int32_t nr)
    {
        QByteArray r;
        sqlite3_bind_int(st, 1, nr);
        if (sqlite3_step(st) == SQLITE_ROW) {
            const int n = sqlite3_column_bytes(st, 0);
            const void* p = sqlite3_column_blob(st, 0);
            if (p && n > 0)
                r = QByteArray(static_cast<const char*>(p), n);
        }
        sqlite3_reset(st);
        return r;
    }

    void schliesse()
    {
        ruhe();
        sqlite3_finalize(m_st);
        sqlite3_finalize(m_stBild);
        sqlite3_finalize(m_beginn);
        sqlite3_finalize(m_ende);
        m_st = m_stBild = m_beginn = m_ende = nullptr;
        sqlite3_close(m_db);
        m_db = nullptr;
    }

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_st = nullptr; // the thumbnail
    sqlite3_stmt* m_stBild = nullptr; // the full picture, for rows without a thumbnail
    sqlite3_stmt* m_beginn = nullptr; // the batch's read transaction, prepared once
    sqlite3_stmt* m_ende = nullptr;
    QString m_datei, m_tabelle;
    TSqlConnection::DateiKennung m_kennung;
    bool m_lesend = false; // a batch's read transaction is open
    int m_lesungen = 0; // reads in it
};

// The format by the first bytes, so the reader need not ask every image plugin in turn.
const char* formatVon(const QByteArray& b)
{
    if (b.startsWith("\xFF\xD8\xFF"))
        return "jpeg";
    if (b.startsWith("\x89PNG"))
        return "png";
    if (b.startsWith("BM"))
        return "bmp";
    return nullptr;
}

QImage dekodiere(const QByteArray& bytes, QSize groesse)
{
    QImage bild;
    const char* format = formatVon(bytes);
    auto zielGroesse = [groesse](QSize s) {
        const QSize z = QSLRegeln::Einpassen(s, groesse);
        return z.isValid() && (s.width() > z.width() || s.height() > z.height()) ? z : QSize();
    };
    // A stored thumbnail is a plain bitmap smaller than its box: read straight from its bytes.
    // A larger one goes the general way, which scales while it reads.
    const bool direkt = format && qstrcmp(format, "bmp") == 0 && TQSLThumbBmp::lies(bytes, bild)
        && !zielGroesse(bild.size()).isValid();
    if (!direkt && !TdbFoto::BytesInBild(bytes, format, bild, zielGroesse))
        return {};
    ++TQSLThumbLader::s_dekodiert;
    if (QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread())
        ++TQSLThumbLader::s_dekodiertImGuiThread;
    // A decoder that cannot scale while reading hands back the full picture.
    const QSize z = QSLRegeln::Einpassen(bild.size(), groesse);
    if (z.isValid() && (bild.width() > z.width() || bild.height() > z.height()))
        bild = bild.scaled(z, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    bild = bild.hasAlphaChannel() ? bild.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                                  : bild.convertToFormat(QImage::Format_RGB32);
    // A card's picture is drawn filling its box. A smaller one (the stored thumbnails are) is
    // enlarged here once, so painting copies it instead of smooth-scaling it on every paint.
    const QSize voll = QSLRegeln::DatenAufCanvasGroesse(bild.size(), QRect(QPoint(0, 0), groesse), 0);
    if (voll.isValid() && voll != bild.size() && voll.width() >= bild.width()
        && voll.height() >= bild.height())
        bild = TQSLBildVergroesserung::vergroessere(bild, voll);
    return bild;
}

} // namespace

struct TQSLThumbLader::Gemeinsam
{
    struct Auftrag
    {
        int gen;
        QString key, schluessel, dbDatei, tabelle, dateipfad;
        int32_t nr;
    };
    struct Ergebnis
    {
        int gen;
        QString key, schluessel;
        int32_t nr;
        QImage bild;
    };
    QMutex mutex;
    std::deque<Auftrag> warten; // newest first
    std::vector<Ergebnis> fertig;
    int arbeiter = 0;
    // The GUI thread's batch timer runs: an arrival waits for it or for the last worker and
    // wakes nobody.
    bool sammelt = false;
};

std::atomic<int> TQSLThumbLader::s_dekodiert { 0 };
std::atomic<int> TQSLThumbLader::s_dekodiertImGuiThread { 0 };

TQSLThumbLader::TQSLThumbLader(QSize groesse, QObject* parent)
    : QObject(parent)
    , m_groesse(groesse)
    , m_gemeinsam(std::make_shared<Gemeinsam>())
{
    // A screen of cards asks for a score of thumbnails at once; they decode side by side, leaving
    // the GUI thread and the rest of the machine a share of the cores.
    m_pool.setMaxThreadCount(std::clamp(QThread::idealThreadCount() / 2, 2, 4));
    m_cache.setMaxCost(CacheKB);
    m_sammler.setSingleShot(true);
    m_sammler.setInterval(SammelMs);
    connect(&m_sammler, &QTimer::timeout, this, &TQSLThumbLader::abholenJetzt);
}

TQSLThumbLader::~TQSLThumbLader()
{
    // Workers post to this object: none may outlive it.
    {
        QMutexLocker l(&m_gemeinsam->mutex);
        m_gemeinsam->warten.clear();
    }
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
        if (DateiPruefung::Oeffne(f, QIODevice::ReadOnly))
            bytes = f.readAll();
    } else if (!dbDatei.isEmpty() && !tabelle.isEmpty()) {
        bytes = TabellenLeser().blob(dbDatei, tabelle, nr);
    }
    return dekodiere(bytes, groesse);
}

QPixmap TQSLThumbLader::bild(const Quelle& q, int32_t nr, const QString& dateipfad)
{
    const QString key = cacheKey(q.schluessel, nr);
    if (const QPixmap* p = m_cache.object(key))
        return *p;
    if (m_ohneBild.contains(key) || m_laeuft.contains(key))
        return {};
    m_laeuft.insert(key);
    {
        QMutexLocker l(&m_gemeinsam->mutex);
        auto& w = m_gemeinsam->warten;
        w.push_front({ m_generation, key, q.schluessel, q.dbDatei, q.tabelle, dateipfad, nr });
        // The oldest request gives way; it is asked for again when its card is painted again.
        while (int(w.size()) > MaxWartend) {
            m_laeuft.remove(w.back().key);
            w.pop_back();
        }
        // The batch's wait begins with the request, not with the first arrival: the workers
        // then need not wake this thread for the first picture of a screen only for it to start
        // the timer, while they share the cores with it.
        if (!m_gemeinsam->sammelt) {
            m_gemeinsam->sammelt = true;
            m_sammler.start();
        }
    }
    // One worker at once, the others once this thread is back in its loop, with every card of
    // the screen asked for: a worker woken on the core this thread runs on takes it over, drains
    // the one request waiting and ends, and each further request would wake one again.
    if (!m_startAngesetzt) {
        m_startAngesetzt = true;
        starteArbeiter();
        QMetaObject::invokeMethod(this, &TQSLThumbLader::starteAngesetzte, Qt::QueuedConnection);
    }
    return {};
}

void TQSLThumbLader::starteAngesetzte()
{
    if (!m_startAngesetzt)
        return;
    m_startAngesetzt = false;
    for (int i = 0; i < m_pool.maxThreadCount(); ++i)
        starteArbeiter();
}

void TQSLThumbLader::starteArbeiter()
{
    std::shared_ptr<Gemeinsam> g = m_gemeinsam;
    {
        QMutexLocker l(&g->mutex);
        // No more workers than requests wait: a running one takes the next when it is done.
        if (g->arbeiter >= m_pool.maxThreadCount() || int(g->warten.size()) <= g->arbeiter)
            return;
        ++g->arbeiter;
    }
    const QSize groesse = m_groesse;
    // The destructor waits for every worker, so this object outlives their posts.
    m_pool.start([this, g, groesse] {
        // Each pool thread keeps its connection while it lives: opening one reads the schema,
        // which costs more than the thumbnails of a whole screen.
        thread_local TabellenLeser leser;
        for (;;) {
            Gemeinsam::Auftrag a;
            bool posten = false;
            {
                QMutexLocker l(&g->mutex);
                if (g->warten.empty()) {
                    // The last worker to run dry hands in what is left at once.
                    posten = --g->arbeiter == 0 && !g->fertig.empty();
                } else {
                    a = std::move(g->warten.front());
                    g->warten.pop_front();
                }
            }
            if (a.key.isEmpty()) {
                leser.ruhe();
                if (posten)
                    QMetaObject::invokeMethod(this, &TQSLThumbLader::abholen, Qt::QueuedConnection);
                return;
            }
            QByteArray bytes;
            if (!a.dateipfad.isEmpty()) {
                QFile f(a.dateipfad);
                // A pipe would hold this worker, and the program's end waiting for it, for good.
                if (DateiPruefung::Oeffne(f, QIODevice::ReadOnly))
                    bytes = f.readAll();
            } else if (!a.dbDatei.isEmpty() && !a.tabelle.isEmpty()) {
                bytes = leser.blob(a.dbDatei, a.tabelle, a.nr);
            }
            QImage b = dekodiere(bytes, groesse);
            {
                QMutexLocker l(&g->mutex);
                posten = g->fertig.empty() && !g->sammelt;
                g->fertig.push_back({ a.gen, std::move(a.key), std::move(a.schluessel), a.nr, std::move(b) });
            }
            // One post per batch: the GUI thread takes in everything that arrived meanwhile.
            if (posten)
                QMetaObject::invokeMethod(this, &TQSLThumbLader::abholen, Qt::QueuedConnection);
        }
    });
}

void TQSLThumbLader::abholen()
{
    {
        QMutexLocker l(&m_gemeinsam->mutex);
        if (m_gemeinsam->fertig.empty())
            return;
        // While workers still run, what arrived waits for them, at most SammelMs: every take-in
        // repaints the cards it brings, and a screen of pictures taken in one by one is painted
        // a score of times while the workers share the cores with this thread. The last worker
        // to run dry posts again, so a finished screen comes in at once.
        if (m_gemeinsam->arbeiter > 0) {
            m_gemeinsam->sammelt = true;
            if (!m_sammler.isActive())
                m_sammler.start();
            return;
        }
    }
    abholenJetzt();
}

void TQSLThumbLader::abholenJetzt()
{
    m_sammler.stop();
    std::vector<Gemeinsam::Ergebnis> fertig;
    {
        QMutexLocker l(&m_gemeinsam->mutex);
        fertig.swap(m_gemeinsam->fertig);
        m_gemeinsam->sammelt = false;
    }
    for (Gemeinsam::Ergebnis& e : fertig) {
        if (e.gen != m_generation) {
            ++m_verworfen;
            continue;
        }
        m_laeuft.remove(e.key);
        if (e.bild.isNull()) {
            m_ohneBild.insert(e.key);
        } else {
            const int kb = int(e.bild.sizeInBytes() / 1024) + 1;
            m_cache.insert(e.key, new QPixmap(QPixmap::fromImage(std::move(e.bild))), kb);
        }
    }
    for (const Gemeinsam::Ergebnis& e : fertig)
        if (e.gen == m_generation)
            emit geladen(e.schluessel, e.nr);
}

bool TQSLThumbLader::fertig(const Quelle& q, int32_t nr) const
{
    const QString key = cacheKey(q.schluessel, nr);
    return m_cache.contains(key) || m_ohneBild.contains(key);
}

void TQSLThumbLader::neueGeneration()
{
    ++m_generation;
    m_laeuft.clear();
    QMutexLocker l(&m_gemeinsam->mutex);
    m_verworfen += int(m_gemeinsam->warten.size());
    m_gemeinsam->warten.clear();
}

void TQSLThumbLader::leereCache()
{
    neueGeneration();
    m_ohneBild.clear();
    m_cache.clear();
}

void TQSLThumbLader::warte()
{
    starteAngesetzte();
    m_pool.waitForDone();
    abholenJetzt();
}
