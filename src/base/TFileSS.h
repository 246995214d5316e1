// One file on disk, opened as a text file read and written line by line, as a file of
// fixed-size records (record size 1: a byte file), as a string list held in memory, or as a
// stream. Every operation reports by its result; none throws. Text is Windows-1252.
#pragma once

#include "base/Tssobject.h"

#include <QStringList>
#include <memory>

class QFile;

enum enumFileTyp { eFileText = 0, eFileFile = 1, eFileListe = 2, eFileStream = 3 };

class TFileSS : public Tssobject
{
public:
    TFileSS(
        const QString& fname, enumFileTyp filetyp, bool neuerstellen, bool readonly, qint32 recordsize = 1);
    ~TFileSS() override;
    TFileSS(const TFileSS&) = delete;
    TFileSS& operator=(const TFileSS&) = delete;

    bool open();
    // Text files only: appends to the file, creating it when missing.
    bool open_append();
    // A list is written back to its file unless it was opened read-only; save does not change that.
    void close(bool save = false);
    bool closeAs(const QString& neuerName);
    bool reset();

    // Reads up to w units (records, or bytes of a stream); nread receives the count read.
    bool GetBuf(void* buf, quint16 w, qint64& nread);
    bool GetBuf(void* buf, quint16 w);
    bool SetBuf(const void* buf, quint16 w);

    // lineindex is used by lists only (-1: the next line). With mitutf8 a line whose bytes form
    // valid UTF-8 with characters above 127 is decoded as UTF-8.
    bool GetLn(QString& s, int lineindex, bool mitutf8);
    QString GetLn(int lineindex, bool mitutf8);
    // lineindex -1 appends to a list; nobreak writes a text line without its line break.
    bool SetLn(const QString& s, int lineindex, bool nobreak);

    // Size of the file named fname on disk, open or not; 0 when there is none.
    qint64 size() const;
    bool seek(qint64 pos);
    // True when the file is not open or its end is reached. A stream has ended only when its last
    // byte was read.
    bool Ende() const;
    bool Exists() const;
    bool Delete();
    bool renameTo(const QString& fnameNeu);

    // Last-write time in the packed file date (date high 16 bits, time in 2-second steps low 16
    // bits, local time); -1 when the file cannot be read.
    qint32 getFileDate();
    void setFileDate(qint32 d);
    // The same as days since 30 December 1899 with the time as fraction; -1 when unreadable.
    double getFileDateDT();
    void setFileDateDT(double dt);

    QString GetFileName() const { return m_fname; }
    bool isOpen() const { return m_isopen; }
    enumFileTyp filetyp() const { return m_filetyp; }
    int listCount() const { return m_ts.size(); }

    static qint32 packFileDate(const QDateTime& local);
    static QDateTime unpackFileDate(qint32 d);
    static double toDateTimeValue(const QDateTime& local);
    static QDateTime fromDateTimeValue(double dt);
    // The line as read in Windows-1252, turned to UTF-8 when its bytes are UTF-8.
    static QString mitUtf8(const QString& ansiLine);

private:
    bool openList();
    bool saveList(const QString& name) const;

    QString m_fname;
    enumFileTyp m_filetyp;
    bool m_neuerstellen;
    bool m_readonly;
    bool m_isopen = false;
    qint32 m_recordsize;
    qint32 m_listeindex = 0;
    std::unique_ptr<QFile> m_file;
    QStringList m_ts;
    bool m_tsUtf8 = false;
};
