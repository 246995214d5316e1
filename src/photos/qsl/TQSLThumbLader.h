// Loads card thumbnails off the GUI thread. A request names the library (its database file and
// table, or a picture file) and the card number; a worker opens its own read-only connection
// or reads the file, decodes and scales the picture and hands the image back queued. On the
// GUI thread it becomes a pixmap in a cache keyed by library and number. A new generation
// (a new listing) drops the results of older requests still under way.
#pragma once

#include "photos/enumFoto.h"

#include <QHash>
#include <QObject>
#include <QPixmap>
#include <QSet>
#include <QSize>
#include <QString>
#include <QThreadPool>
#include <atomic>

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
    // True once the load of that picture ended, with or without a picture.
    bool fertig(const Quelle& q, int32_t nr) const;
    // Starts a new generation: results of earlier requests are dropped on arrival.
    void neueGeneration();
    // As neueGeneration, and forgets every picture (after cards changed).
    void leereCache();
    int generation() const { return m_generation; }
    // Waits until every worker is done (tests, shutdown).
    void warte();
    // Number of results dropped because they came from an older generation.
    int verworfen() const { return m_verworfen; }

    // How many pictures were decoded, and how many of them on the GUI thread (tests).
    static std::atomic<int> s_dekodiert, s_dekodiertImGuiThread;

    // Reads and decodes one picture as the workers do (any thread).
    static QImage lade(const QString& dbDatei, const QString& tabelle, int32_t nr, const QString& dateipfad,
        QSize groesse);

signals:
    void geladen(const QString& schluessel, int32_t nr);

private:
    void ankunft(int gen, const QString& key, const QString& schluessel, int32_t nr, const QImage& bild);

    QSize m_groesse;
    QThreadPool m_pool;
    QHash<QString, QPixmap> m_cache;
    QSet<QString> m_fertig;
    QSet<QString> m_laeuft;
    int m_generation = 0;
    int m_verworfen = 0;
};
