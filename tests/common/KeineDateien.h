// Things that lie where a file is expected and must never be opened as one: a named pipe, a
// folder and a device (a link to /dev/null), each under a name a file of the kind would have.
// The guard keeps a test whose code under test would open a pipe from blocking CI for good: after
// a while it opens each pipe for writing and writes a line, which wakes a reader waiting in its
// open or its first read, and the test fails naming that it had to.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

struct KeineDatei
{
    const char* art; // for SCOPED_TRACE
    QString pfad;
    bool pipe;
};

// The three things under names "pipe-<name>", "ordner-<name>", "geraet-<name>" in ordner.
inline std::vector<KeineDatei> macheKeineDateien(const QString& ordner, const QString& name)
{
    std::vector<KeineDatei> aus;
    const QString pipe = ordner + QStringLiteral("/pipe-") + name;
    if (::mkfifo(QFile::encodeName(pipe).constData(), 0600) != 0)
        ADD_FAILURE() << "mkfifo " << pipe.toStdString();
    aus.push_back({ "named pipe", pipe, true });
    const QString mappe = ordner + QStringLiteral("/ordner-") + name;
    QDir().mkpath(mappe);
    aus.push_back({ "folder", mappe, false });
    const QString geraet = ordner + QStringLiteral("/geraet-") + name;
    if (!QFile::link(QStringLiteral("/dev/null"), geraet))
        ADD_FAILURE() << "link " << geraet.toStdString();
    aus.push_back({ "device", geraet, false });
    return aus;
}

// Wakes every pipe in ordner (and below) after frist while it lives; the test fails if it had
// to. One per test, around the calls that must refuse the pipes.
class PipeWaechter
{
public:
    explicit PipeWaechter(QString ordner, std::chrono::seconds frist = std::chrono::seconds(30))
        : m_ordner(std::move(ordner))
        , m_faden([this, frist] { wache(frist); })
    { }
    ~PipeWaechter()
    {
        {
            std::lock_guard<std::mutex> l(m_mutex);
            m_ende = true;
        }
        m_cv.notify_all();
        m_faden.join();
        EXPECT_FALSE(m_geweckt.load()) << "a pipe was opened and waited on; the guard had to wake it";
    }
    PipeWaechter(const PipeWaechter&) = delete;
    PipeWaechter& operator=(const PipeWaechter&) = delete;

private:
    void wache(std::chrono::seconds frist)
    {
        std::unique_lock<std::mutex> l(m_mutex);
        if (m_cv.wait_for(l, frist, [this] { return m_ende; }))
            return;
        while (!m_ende) {
            l.unlock();
            weckeAlle(QDir(m_ordner));
            l.lock();
            m_cv.wait_for(l, std::chrono::milliseconds(100), [this] { return m_ende; });
        }
    }
    void weckeAlle(const QDir& d)
    {
        for (const QFileInfo& fi : d.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
            if (fi.isDir() && !fi.isSymLink()) {
                weckeAlle(QDir(fi.filePath()));
                continue;
            }
            struct stat st
            {
            };
            const QByteArray p = QFile::encodeName(fi.filePath());
            if (::lstat(p.constData(), &st) != 0 || !S_ISFIFO(st.st_mode))
                continue;
            // Succeeds only while someone reads: that someone is the code under test.
            const int fd = ::open(p.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0)
                continue;
            m_geweckt = true;
            [[maybe_unused]] const ssize_t n = ::write(fd, "geweckt\n", 8);
            ::close(fd);
        }
    }

    QString m_ordner;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_ende = false;
    std::atomic<bool> m_geweckt { false };
    std::thread m_faden;
};
