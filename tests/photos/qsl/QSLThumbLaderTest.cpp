// The thumbnail loader hands every asked picture to the GUI thread without anyone waiting on the
// workers, and leaves the library file free for writers once its workers run dry; a card file or
// library that is a pipe or folder gives no picture and holds no worker.
#include "photos/qsl/TQSLThumbLader.h"

#include "common/KeineDateien.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// A library table with `anzahl` cards numbered from 1, each thumbnail a small PNG of its own grey.
bool bibliothek(const QString& datei, int anzahl)
{
    sqlite3* h = nullptr;
    if (sqlite3_open(QFile::encodeName(datei).constData(), &h) != SQLITE_OK)
        return false;
    bool ok = sqlite3_exec(h, "CREATE TABLE Karten (Nr INTEGER, QSLNr INTEGER, Thumb BLOB, Image BLOB)",
                  nullptr, nullptr, nullptr)
        == SQLITE_OK;
    sqlite3_stmt* st = nullptr;
    ok = ok
        && sqlite3_prepare_v2(h, "INSERT INTO Karten VALUES (0, ?1, ?2, NULL)", -1, &st, nullptr)
            == SQLITE_OK;
    for (int nr = 1; ok && nr <= anzahl; ++nr) {
        QImage bild(12, 8, QImage::Format_RGB32);
        bild.fill(qRgb(nr, nr, nr));
        QByteArray png;
        QBuffer puffer(&png);
        puffer.open(QIODevice::WriteOnly);
        ok = bild.save(&puffer, "PNG");
        sqlite3_bind_int(st, 1, nr);
        sqlite3_bind_blob(st, 2, png.constData(), int(png.size()), SQLITE_TRANSIENT);
        ok = ok && sqlite3_step(st) == SQLITE_DONE;
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_close(h);
    return ok;
}

class QSLThumbLaderTest : public ::testing::Test
{
protected:
    // More cards than one read transaction of a worker reads.
    static constexpr int Karten = 80;
    QTemporaryDir dir;
    QString datei = dir.filePath(QStringLiteral("bilder.db"));
    TQSLThumbLader::Quelle q { QStringLiteral("k"), datei, QStringLiteral("Karten") };

    void SetUp() override { ASSERT_TRUE(bibliothek(datei, Karten)); }
};

TEST_F(QSLThumbLaderTest, EveryAskedPictureArrivesOnceWithoutWaitingOnTheWorkers)
{
    TQSLThumbLader l(QSize(12, 8));
    QHash<int32_t, int> angekommen;
    QObject::connect(&l, &TQSLThumbLader::geladen, [&](const QString& s, int32_t nr) {
        EXPECT_EQ(s, q.schluessel);
        ++angekommen[nr];
    });
    for (int32_t nr = 1; nr <= Karten; ++nr)
        EXPECT_TRUE(l.bild(q, nr).isNull());
    // Only the event loop, as the window runs it: the last worker to run dry hands in the rest.
    const QDeadlineTimer frist(20000);
    while (angekommen.size() < Karten && !frist.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    ASSERT_EQ(angekommen.size(), Karten);
    for (int32_t nr = 1; nr <= Karten; ++nr) {
        SCOPED_TRACE(nr);
        EXPECT_EQ(angekommen.value(nr), 1);
        const QImage b = l.bild(q, nr).toImage();
        ASSERT_FALSE(b.isNull());
        EXPECT_EQ(b.pixel(b.width() / 2, b.height() / 2), qRgb(nr, nr, nr));
    }
}

TEST_F(QSLThumbLaderTest, TheLibraryIsFreeForWritersOnceTheWorkersRunDry)
{
    TQSLThumbLader l(QSize(12, 8));
    for (int runde = 0; runde < 2; ++runde) {
        SCOPED_TRACE(runde);
        l.leereCache();
        // All cards, and then one alone: a batch ends however many reads it had.
        const int bis = runde == 0 ? Karten : 1;
        for (int32_t nr = 1; nr <= bis; ++nr)
            l.bild(q, nr);
        l.warte();
        ASSERT_TRUE(l.fertig(q, bis));
        // A writer that may not wait: a read lock left behind by a worker refuses its commit.
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(datei).constData(), &h), SQLITE_OK);
        sqlite3_busy_timeout(h, 0);
        EXPECT_EQ(sqlite3_exec(h, "UPDATE Karten SET Nr=0", nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(h);
        sqlite3_close(h);
    }
}

TEST_F(QSLThumbLaderTest, ACardFileThatIsAPipeOrFolderEndsWithoutAPicture)
{
    // Cards stored as folder and file name: the file may have become anything since.
    const PipeWaechter waechter(dir.path());
    const std::vector<KeineDatei> dinge = macheKeineDateien(dir.path(), QStringLiteral("karte.jpg"));
    TQSLThumbLader l(QSize(12, 8));
    for (size_t i = 0; i < dinge.size(); ++i) {
        SCOPED_TRACE(dinge[i].art);
        EXPECT_TRUE(TQSLThumbLader::lade(QString(), QString(), 1, dinge[i].pfad, QSize(12, 8)).isNull());
        EXPECT_TRUE(l.bild(q, int32_t(i + 1), dinge[i].pfad).isNull());
    }
    // The workers end: none waits on a pipe, and a library database in a pipe's place is not opened.
    const TQSLThumbLader::Quelle pipeDb { QStringLiteral("p"), dinge[0].pfad, QStringLiteral("Karten") };
    l.bild(pipeDb, 1);
    l.warte();
    for (size_t i = 0; i < dinge.size(); ++i) {
        EXPECT_TRUE(l.fertig(q, int32_t(i + 1)));
        EXPECT_TRUE(l.bild(q, int32_t(i + 1), dinge[i].pfad).isNull());
    }
    EXPECT_TRUE(l.fertig(pipeDb, 1));
    // A card file as it should be still gives its picture.
    QImage bild(12, 8, QImage::Format_RGB32);
    bild.fill(Qt::red);
    const QString gut = dir.filePath(QStringLiteral("gut.png"));
    ASSERT_TRUE(bild.save(gut));
    EXPECT_FALSE(TQSLThumbLader::lade(QString(), QString(), 1, gut, QSize(12, 8)).isNull());
}

} // namespace
