// The thumbnail workers keep their connection between requests: a library file that a restore
// put in place of the old one is read anew, not the old file for as long as the worker lives.
#include "photos/qsl/TQSLThumbLader.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// A library table with one card whose thumbnail is a plain square of one colour.
void bibliothek(const QString& datei, QColor farbe)
{
    QImage bild(16, 16, QImage::Format_RGB32);
    bild.fill(farbe);
    QByteArray png;
    QBuffer puffer(&png);
    puffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(bild.save(&puffer, "PNG"));
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(datei).constData(), &h), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(h, "CREATE TABLE Karten (Nr INTEGER, QSLNr INTEGER, Thumb BLOB, Image BLOB)",
                  nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(
        sqlite3_prepare_v2(h, "INSERT INTO Karten VALUES (1, 7, ?1, NULL)", -1, &st, nullptr), SQLITE_OK);
    sqlite3_bind_blob(st, 1, png.constData(), int(png.size()), SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
    sqlite3_finalize(st);
    sqlite3_close(h);
}

QRgb mitte(TQSLThumbLader& l, const TQSLThumbLader::Quelle& q)
{
    l.bild(q, 7);
    l.warte();
    QCoreApplication::processEvents();
    const QPixmap p = l.bild(q, 7);
    if (p.isNull())
        return 0;
    const QImage b = p.toImage();
    return b.pixel(b.width() / 2, b.height() / 2) & 0xFFFFFF;
}

} // namespace

TEST(QSLThumbErsetzt, AWorkerReadsALibraryFileReplacedWhole)
{
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("bilder.db"));
    const QString neu = dir.filePath(QStringLiteral("bilder.db.neu"));
    bibliothek(datei, Qt::red);
    TQSLThumbLader l(QSize(16, 16));
    const TQSLThumbLader::Quelle q { QStringLiteral("k"), datei, QStringLiteral("Karten") };
    EXPECT_EQ(mitte(l, q), 0xFF0000u);

    // The restore writes the new file beside the old one and puts it in its place.
    bibliothek(neu, Qt::blue);
    ASSERT_EQ(std::rename(QFile::encodeName(neu).constData(), QFile::encodeName(datei).constData()), 0);
    l.leereCache();
    EXPECT_EQ(mitte(l, q), 0x0000FFu);
}
