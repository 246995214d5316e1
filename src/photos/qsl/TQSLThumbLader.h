// Loads card thumbnails off the GUI thread. A request names the library (its database file and
// table, or a picture file) and the card number; workers read with their own read-only
// connection or from the file and decode at thumbnail size. Finished pictures come back to the
// GUI thread in batches (all a screen asked for once the workers run dry, or what arrived within
// a few milliseconds while they go on) and become pixmaps in a cache keyed by library and
// number. Requests wait newest first, and only a bounded number of them: while the view scrolls
// fast, requests of cards long gone from the screen are dropped instead of keeping the workers
// and the GUI thread busy. A new generation (a new listing) drops the results of older requests.
#pragma once

#include "photos/enumFoto.h"

#include <QCache>
#include <QObject>
#include <QPixmap>
#include <QSet>
#include <QSize>
#include <QString>
#include <QThreadPool>
#include <QTimer>
#include <atomic>
#include <memory>

class TdbFoto;

class TQSLThumbLader : public QObject
{
    Q_OBJECT
public:
    // Where a library's thumbnails lie: database file and table for the table libraries.
    struct Quelle
    {
        QString schluessel; // cache key of the library
        QString dbDatei;
        QString tabelle;
    };

    explicit TQSLThumbLader(QSize groesse = QSize(150, 120), QObject* parent = nullptr);
    ~TQSLThumbLader() override;

    // The source of a table store (database file and table of its driver); empty for other kinds.
    static Quelle QuelleVon(TdbFoto& store, const QString& schluessel);

    // The cached pixmap, or a null pixmap after queueing the load (placeholder first). dateipfad
    // is read instead of the table when not empty.
    QPixmap bild(const Quelle& q, int32_t nr, const QString& dateipfad = QString());
    // True once the load of that picture ended, with or without a picture (while it is cached).
    bool fertig(const Quelle& q, int32_t nr) const;
    // Starts a new generation: waiting requests are dropped, results of running ones on arrival.
    void neueGeneration();
    // As neueGeneration, and forgets every picture (after cards changed).
    void leereCache();
    int generation() const { return m_generation; }
    // Waits until every worker is done and takes in what they delivered (tests, shutdown).
    void warte();
    // Number of requests dropped because a newer listing began.
    int verworfen() const { return m_verworfen; }
    // Requests waiting for a worker at most; the oldest give way to newer ones.
    static constexpr int MaxWartend = 512;
    // Decoded pictures kept, in kilobytes.
    static constexpr int CacheKB = 96 * 1024;
    // How long an arrived picture waits for the rest of its batch at most, in milliseconds.
    static constexpr int SammelMs = 20;

    // How many pictures were decoded, and how many of them on the GUI thread (tests).
    static std::atomic<int> s_dekodiert, s_dekodiertImGuiThread;

    // Reads and decodes one picture as the workers do (any thread), at most groesse large.
    static QImage lade(
        const QString& dbDatei, const QString& tabelle, int32_t nr, const QString& dateipfad, QSize groesse);

    struct Gemeinsam;

signals:
    void geladen(const QString& schluessel, int32_t nr);

private:
    // A worker's post: takes in the arrived pictures, or lets them wait for the batch.
    void abholen();
    // Takes in every arrived picture now.
    void abholenJetzt();
    void starteArbeiter();
    // Starts the workers the requests since the last start need.
    void starteAngesetzte();

    QSize m_groesse;
    QThreadPool m_pool;
    std::shared_ptr<Gemeinsam> m_gemeinsam;
    QTimer m_sammler; // ends the wait of arrived pictures for their batch
    QCache<QString, QPixmap> m_cache;
    QSet<QString> m_ohneBild; // ended without a picture
    QSet<QString> m_laeuft; // waiting or being read
    int m_generation = 0;
    bool m_startAngesetzt = false; // requests wait for starteAngesetzte
    int m_verworfen = 0;
};
