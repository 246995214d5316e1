// A folder that turns read-only under SQLite's file layer: while nurLesen is set, the replaceable
// system calls of SQLite's unix file layer fail for the files in the folder, as they would on a
// read-only disk or after the folder lost its write permission. The tests run as root, whom no
// permission stops, so the folder itself is never changed. One object at a time; its end puts
// every call back.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cerrno>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

struct NurLesenOrdner
{
    enum class Art {
        // A read-only disk: nothing in the folder is opened for writing, written, cut or
        // deleted, files already open included (EROFS).
        Datentraeger,
        // The folder and its files lost their write permission: nothing is opened for writing,
        // made or deleted (EACCES); a file already open for writing keeps being written.
        Rechte,
    };

    static inline QByteArray ordner;
    static inline bool nurLesen = false;
    static inline Art art = Art::Datentraeger;
    static inline sqlite3_syscall_ptr altOpen = nullptr;
    static inline sqlite3_syscall_ptr altWrite = nullptr;
    static inline sqlite3_syscall_ptr altPwrite = nullptr;
    static inline sqlite3_syscall_ptr altPwrite64 = nullptr;
    static inline sqlite3_syscall_ptr altFtruncate = nullptr;
    static inline sqlite3_syscall_ptr altUnlink = nullptr;

    static int fehler() { return art == Art::Datentraeger ? EROFS : EACCES; }
    static bool imOrdner(const char* pfad) { return nurLesen && QByteArray(pfad).startsWith(ordner); }
    // An open file in the folder whose writes fail: on a read-only disk every one.
    static bool betroffen(int fd)
    {
        if (!nurLesen || art != Art::Datentraeger)
            return false;
        char pfad[4096];
        const QByteArray link = "/proc/self/fd/" + QByteArray::number(fd);
        const ssize_t n = ::readlink(link.constData(), pfad, sizeof pfad - 1);
        return n > 0 && QByteArray(pfad, int(n)).startsWith(ordner);
    }
    static int oeffne(const char* pfad, int flags, int modus)
    {
        if (imOrdner(pfad) && (flags & (O_WRONLY | O_RDWR | O_CREAT))) {
            errno = fehler();
            return -1;
        }
        return reinterpret_cast<int (*)(const char*, int, int)>(altOpen)(pfad, flags, modus);
    }
    static ssize_t schreibe(int fd, const void* b, size_t n)
    {
        if (betroffen(fd)) {
            errno = EROFS;
            return -1;
        }
        return reinterpret_cast<ssize_t (*)(int, const void*, size_t)>(altWrite)(fd, b, n);
    }
    static ssize_t schreibeAn(int fd, const void* b, size_t n, off_t pos)
    {
        if (betroffen(fd)) {
            errno = EROFS;
            return -1;
        }
        return reinterpret_cast<ssize_t (*)(int, const void*, size_t, off_t)>(altPwrite)(fd, b, n, pos);
    }
    static ssize_t schreibeAn64(int fd, const void* b, size_t n, off64_t pos)
    {
        if (betroffen(fd)) {
            errno = EROFS;
            return -1;
        }
        return reinterpret_cast<ssize_t (*)(int, const void*, size_t, off64_t)>(altPwrite64)(fd, b, n, pos);
    }
    static int kuerze(int fd, off_t laenge)
    {
        if (betroffen(fd)) {
            errno = EROFS;
            return -1;
        }
        return reinterpret_cast<int (*)(int, off_t)>(altFtruncate)(fd, laenge);
    }
    static int loesche(const char* pfad)
    {
        if (imOrdner(pfad)) {
            errno = fehler();
            return -1;
        }
        return reinterpret_cast<int (*)(const char*)>(altUnlink)(pfad);
    }

    // mitLoeschen: deleting and cutting files fails too (a journal then stays behind).
    explicit NurLesenOrdner(const QString& pfad, Art wie = Art::Datentraeger, bool mitLoeschen = false)
    {
        ordner = QFile::encodeName(pfad);
        art = wie;
        nurLesen = false;
        sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
        altOpen = vfs->xGetSystemCall(vfs, "open");
        altWrite = vfs->xGetSystemCall(vfs, "write");
        altPwrite = vfs->xGetSystemCall(vfs, "pwrite");
        altPwrite64 = vfs->xGetSystemCall(vfs, "pwrite64");
        altFtruncate = vfs->xGetSystemCall(vfs, "ftruncate");
        altUnlink = vfs->xGetSystemCall(vfs, "unlink");
        vfs->xSetSystemCall(vfs, "open", reinterpret_cast<sqlite3_syscall_ptr>(&oeffne));
        if (altWrite)
            vfs->xSetSystemCall(vfs, "write", reinterpret_cast<sqlite3_syscall_ptr>(&schreibe));
        if (altPwrite)
            vfs->xSetSystemCall(vfs, "pwrite", reinterpret_cast<sqlite3_syscall_ptr>(&schreibeAn));
        if (altPwrite64)
            vfs->xSetSystemCall(vfs, "pwrite64", reinterpret_cast<sqlite3_syscall_ptr>(&schreibeAn64));
        if (mitLoeschen && altFtruncate)
            vfs->xSetSystemCall(vfs, "ftruncate", reinterpret_cast<sqlite3_syscall_ptr>(&kuerze));
        if (mitLoeschen && altUnlink)
            vfs->xSetSystemCall(vfs, "unlink", reinterpret_cast<sqlite3_syscall_ptr>(&loesche));
    }
    ~NurLesenOrdner()
    {
        nurLesen = false;
        sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
        vfs->xSetSystemCall(vfs, nullptr, nullptr); // every call back to the system's own
    }
    NurLesenOrdner(const NurLesenOrdner&) = delete;
    NurLesenOrdner& operator=(const NurLesenOrdner&) = delete;
};
