#include "base/TFileSS.h"
#include "platform/Cp1252.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class TFileSSTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString pfad(const QString& name) const { return dir.filePath(name); }
    void schreibe(const QString& name, const QByteArray& bytes) const
    {
        QFile f(pfad(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray lies(const QString& name) const
    {
        QFile f(pfad(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
    }
};

} // namespace

TEST_F(TFileSSTest, TextOpenNeedsTheFileUnlessCreated)
{
    TFileSS fehlt(pfad("a.txt"), eFileText, false, false);
    EXPECT_FALSE(fehlt.open());
    EXPECT_FALSE(QFile::exists(pfad("a.txt")));

    TFileSS neu(pfad("a.txt"), eFileText, true, false);
    ASSERT_TRUE(neu.open());
    neu.close();
    EXPECT_EQ(lies("a.txt"), QByteArray());
}

TEST_F(TFileSSTest, AppendCreatesAndAddsLinesInCp1252)
{
    {
        TFileSS f(pfad("log.txt"), eFileText, false, false);
        ASSERT_TRUE(f.open_append());
        EXPECT_TRUE(f.SetLn(QStringLiteral("Grüße"), -1, false));
        EXPECT_TRUE(f.SetLn(QStringLiteral("ohne"), -1, true));
    }
    {
        TFileSS f(pfad("log.txt"), eFileText, false, false);
        ASSERT_TRUE(f.open_append());
        EXPECT_TRUE(f.SetLn(QStringLiteral("Umbruch"), -1, false));
    }
    EXPECT_EQ(lies("log.txt"),
        QByteArray("Gr\xFC\xDF"
                   "e\nohneUmbruch\n"));
}

TEST_F(TFileSSTest, GetLnWithUtf8)
{
    schreibe("u.txt",
        QByteArray("Gr\xC3\xBC\xC3\x9F"
                   "e\r\nGr\xFC\xDF"
                   "e\nplain\n"));
    TFileSS f(pfad("u.txt"), eFileText, false, false);
    ASSERT_TRUE(f.open());
    EXPECT_EQ(f.GetLn(-1, true), QStringLiteral("Grüße"));
    EXPECT_EQ(f.GetLn(-1, true), QStringLiteral("Grüße")); // plain ANSI stays ANSI
    EXPECT_FALSE(f.Ende());
    EXPECT_EQ(f.GetLn(-1, true), QStringLiteral("plain"));
    EXPECT_TRUE(f.Ende());
    QString s = QStringLiteral("alt");
    EXPECT_FALSE(f.GetLn(s, -1, false));
    EXPECT_TRUE(f.reset());
    EXPECT_EQ(f.GetLn(-1, false),
        Cp1252::toUnicode(QByteArray("Gr\xC3\xBC\xC3\x9F"
                                     "e"))); // without mitutf8 the bytes stay CP1252
}

TEST_F(TFileSSTest, StreamReaderSeesTheLastByte)
{
    schreibe("s.bin", QByteArray("0123456789"));
    TFileSS f(pfad("s.bin"), eFileStream, false, true);
    char buf[4];
    qint64 nread = -1;
    QList<qint64> counts;
    QByteArray all;
    while (!f.Ende() || !f.isOpen()) {
        if (!f.GetBuf(buf, 4, nread))
            break;
        counts << nread;
        all.append(buf, nread);
    }
    EXPECT_EQ(counts, (QList<qint64> { 4, 4, 2 }));
    EXPECT_EQ(all, QByteArray("0123456789"));
    EXPECT_FALSE(f.GetBuf(buf, 4, nread));
    EXPECT_EQ(nread, 0);

    // Position 9 still has a byte to read.
    f.seek(9);
    EXPECT_FALSE(f.Ende());
    f.seek(10);
    EXPECT_TRUE(f.Ende());
    // reset and seek of a stream report false although they moved.
    EXPECT_FALSE(f.reset());
    ASSERT_TRUE(f.GetBuf(buf, 1, nread));
    EXPECT_EQ(buf[0], '0');
}

TEST_F(TFileSSTest, GetBufTransfersAtMost65535BytesPerCall)
{
    schreibe("big.bin", QByteArray(70000, 'x'));
    TFileSS f(pfad("big.bin"), eFileFile, false, true, 1);
    QByteArray buf(70000, '\0');
    qint64 nread = 0;
    ASSERT_TRUE(f.GetBuf(buf.data(), 65535, nread));
    EXPECT_EQ(nread, 65535);
    ASSERT_TRUE(f.GetBuf(buf.data(), 65535, nread));
    EXPECT_EQ(nread, 70000 - 65535);
    EXPECT_FALSE(f.Ende()); // a read-only record file never reports its end
}

TEST_F(TFileSSTest, RecordFileWritesAndSeeksByRecord)
{
    TFileSS f(pfad("r.dat"), eFileFile, true, false, 4);
    ASSERT_TRUE(f.SetBuf("aaaabbbbcccc", 3));
    ASSERT_TRUE(f.seek(1));
    char buf[8] = {};
    qint64 n = 0;
    ASSERT_TRUE(f.GetBuf(buf, 2, n));
    EXPECT_EQ(n, 2);
    EXPECT_EQ(QByteArray(buf, 8), QByteArray("bbbbcccc"));
    EXPECT_TRUE(f.Ende());
    f.close();
    EXPECT_EQ(f.size(), 12);

    TFileSS ro(pfad("r.dat"), eFileFile, false, true, 1);
    EXPECT_FALSE(ro.SetBuf("x", 1));
}

TEST_F(TFileSSTest, ListLoadsEditsAndSaves)
{
    schreibe("l.txt", QByteArray("eins\r\nzw\xF6lf\ndrei\n"));
    {
        TFileSS f(pfad("l.txt"), eFileListe, false, false);
        ASSERT_TRUE(f.open());
        EXPECT_EQ(f.listCount(), 3);
        EXPECT_EQ(f.GetLn(-1, false), QStringLiteral("eins"));
        EXPECT_EQ(f.GetLn(-1, false), QStringLiteral("zwölf"));
        EXPECT_EQ(f.GetLn(0, false), QStringLiteral("eins"));
        EXPECT_EQ(f.GetLn(-1, false), QStringLiteral("zwölf")); // continues behind the read index
        EXPECT_TRUE(f.SetLn(QStringLiteral("vier"), -1, false));
        EXPECT_TRUE(f.SetLn(QStringLiteral("EINS"), 0, false));
        EXPECT_FALSE(f.SetLn(QStringLiteral("x"), 9, false));
        EXPECT_FALSE(f.reset());
        EXPECT_EQ(f.GetLn(-1, false), QStringLiteral("EINS"));
    }
    EXPECT_EQ(lies("l.txt"), QByteArray("EINS\nzw\xF6lf\ndrei\nvier\n"));
}

TEST_F(TFileSSTest, ReadOnlyListIsNotWrittenBack)
{
    const QByteArray original("\xEF\xBB\xBF"
                              "DirLogbuch:Logbuch\\\r\n");
    schreibe("DKVerzeichnisse.dat", original);
    {
        TFileSS f(pfad("DKVerzeichnisse.dat"), eFileListe, false, true);
        ASSERT_TRUE(f.open());
        EXPECT_EQ(f.GetLn(0, false), QStringLiteral("DirLogbuch:Logbuch\\"));
        f.SetLn(QStringLiteral("x"), -1, false);
    }
    EXPECT_EQ(lies("DKVerzeichnisse.dat"), original);
}

TEST_F(TFileSSTest, RenameDeleteAndCloseAs)
{
    schreibe("a.txt", "A");
    schreibe("b.txt", "B");
    TFileSS f(pfad("a.txt"), eFileText, false, false);
    EXPECT_TRUE(f.renameTo(pfad("a.txt")));
    EXPECT_FALSE(f.renameTo(QString()));
    EXPECT_TRUE(f.renameTo(pfad("b.txt")));
    EXPECT_EQ(f.GetFileName(), pfad("b.txt"));
    EXPECT_EQ(lies("b.txt"), QByteArray("A"));
    EXPECT_FALSE(QFile::exists(pfad("a.txt")));

    TFileSS fehlt(pfad("fehlt.txt"), eFileText, false, false);
    EXPECT_FALSE(fehlt.renameTo(pfad("c.txt")));
    EXPECT_FALSE(fehlt.Delete());
    EXPECT_TRUE(f.Delete());
    EXPECT_FALSE(f.Exists());

    TFileSS neu(pfad("tmp.txt"), eFileText, true, false);
    ASSERT_TRUE(neu.open());
    neu.SetLn(QStringLiteral("fertig"), -1, false);
    EXPECT_TRUE(neu.closeAs(pfad("ziel.txt")));
    EXPECT_EQ(lies("ziel.txt"), QByteArray("fertig\n"));
    EXPECT_FALSE(neu.closeAs(pfad("ziel2.txt"))); // not open any more
}

TEST_F(TFileSSTest, FileDates)
{
    schreibe("d.txt", "x");
    TFileSS f(pfad("d.txt"), eFileText, false, false);
    const QDateTime t(QDate(2024, 3, 5), QTime(14, 7, 36));
    f.setFileDate(TFileSS::packFileDate(t));
    EXPECT_EQ(TFileSS::unpackFileDate(f.getFileDate()), t);
    EXPECT_EQ(f.getFileDate(), qint32((44u << 9 | 3u << 5 | 5u) << 16 | (14u << 11 | 7u << 5 | 18u)));
    f.setFileDateDT(45000.5);
    EXPECT_DOUBLE_EQ(f.getFileDateDT(), 45000.5);
    EXPECT_EQ(TFileSS::fromDateTimeValue(45000.5), QDateTime(QDate(2023, 3, 15), QTime(12, 0)));

    TFileSS fehlt(pfad("fehlt"), eFileText, false, false);
    EXPECT_EQ(fehlt.getFileDate(), -1);
    EXPECT_EQ(fehlt.size(), 0);
}
