#include "base/TFileSS.h"

#include "platform/Cp1252.h"
#include "platform/DateiPruefung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <cerrno>
#include <cmath>
#include <cstdio>

namespace {

const QDateTime kDelphiEpoch(QDate(1899, 12, 30), QTime(0, 0));

QByteArray ohneZeilenende(QByteArray line)
{
    if (line.endsWith('\n'))
        line.chop(1);
    if (line.endsWith('\r'))
        line.chop(1);
    return line;
}

bool gleicheDatei(const QString& a, const QString& b)
{
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

} // namespace

TFileSS::TFileSS(
    const QString& fname, enumFileTyp filetyp, bool neuerstellen, bool readonly, qint32 recordsize)
    : m_fname(fname)
    , m_filetyp(filetyp)
    , m_neuerstellen(neuerstellen)
    , m_readonly(readonly)
    , m_recordsize(recordsize > 0 ? recordsize : 1)
{ }

TFileSS::~TFileSS()
{
    close(false);
}

bool TFileSS::open()
{
    if (m_isopen)
        return true;
    if (m_fname.isEmpty() && m_filetyp != eFileListe)
        return false;
    bool ok = false;
    switch (m_filetyp) {
    case eFileText:
        m_file = std::make_unique<QFile>(m_fname);
        ok = m_neuerstellen ? DateiPruefung::Oeffne(*m_file, QIODevice::WriteOnly | QIODevice::Truncate)
                            : DateiPruefung::Oeffne(*m_file, QIODevice::ReadOnly);
        break;
    case eFileListe:
        ok = openList();
        break;
    case eFileFile:
    case eFileStream:
        m_file = std::make_unique<QFile>(m_fname);
        if (m_readonly)
            ok = DateiPruefung::Oeffne(*m_file, QIODevice::ReadOnly);
        else if (m_neuerstellen)
            ok = DateiPruefung::Oeffne(*m_file, QIODevice::ReadWrite | QIODevice::Truncate);
        else
            // Writing into the existing file: WriteOnly alone would empty it.
            ok = DateiPruefung::Oeffne(*m_file, QIODevice::ReadWrite | QIODevice::ExistingOnly);
        break;
    }
    if (!ok && m_file)
        m_file.reset();
    m_isopen = ok;
    return ok;
}

bool TFileSS::openList()
{
    m_ts.clear();
    m_tsUtf8 = false;
    m_listeindex = 0;
    if (m_fname.isEmpty() || !QFileInfo(m_fname).isFile())
        return true;
    QFile f(m_fname);
    if (!DateiPruefung::Oeffne(f, QIODevice::ReadOnly))
        return false;
    const QByteArray data = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return false;
    QString text;
    if (data.startsWith("\xEF\xBB\xBF")) {
        text = QString::fromUtf8(data.mid(3));
        m_tsUtf8 = true;
    } else if (data.startsWith("\xFF\xFE") || data.startsWith("\xFE\xFF")) {
        QStringDecoder dec(data.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        text = dec.decode(data.mid(2));
        m_tsUtf8 = true;
    } else {
        text = Cp1252::toUnicode(data);
    }
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (text.isEmpty())
        return true;
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    m_ts = text.split(QLatin1Char('\n'));
    return true;
}

bool TFileSS::saveList(const QString& name) const
{
    if (name.isEmpty())
        return false;
    QByteArray out;
    if (m_tsUtf8)
        out = "\xEF\xBB\xBF";
    for (const QString& line : m_ts) {
        out += m_tsUtf8 ? line.toUtf8() : Cp1252::fromUnicode(line);
        out += '\n';
    }
    // Written whole or not at all: a failed save keeps the previous file.
    // Nor put in place of a pipe or device: that is not a list of ours.
    if (!DateiPruefung::Hindernis(name).isEmpty())
        return false;
    QSaveFile f(name);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    if (f.write(out) != out.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

bool TFileSS::open_append()
{
    if (m_isopen)
        return true;
    if (m_filetyp != eFileText || m_fname.isEmpty())
        return false;
    m_file = std::make_unique<QFile>(m_fname);
    m_isopen = DateiPruefung::Oeffne(*m_file, QIODevice::WriteOnly | QIODevice::Append);
    if (!m_isopen)
        m_file.reset();
    return m_isopen;
}

void TFileSS::close(bool /*save*/)
{
    if (!m_isopen)
        return;
    if (m_filetyp == eFileListe) {
        // A list opened for reading is never written back: the file may belong to another
        // program and would lose its encoding and line ends.
        if (!m_readonly && !m_fname.isEmpty())
            saveList(m_fname);
        m_ts.clear();
    }
    if (m_file) {
        m_file->close();
        m_file.reset();
    }
    m_isopen = false;
}

bool TFileSS::closeAs(const QString& neuerName)
{
    if (!m_isopen)
        return false;
    switch (m_filetyp) {
    case eFileText:
    case eFileFile: {
        const bool ok = m_file->error() == QFileDevice::NoError && m_file->flush();
        close(false);
        if (!ok || neuerName.isEmpty())
            return false;
        if (gleicheDatei(m_fname, neuerName))
            return true;
        return std::rename(QFile::encodeName(m_fname).constData(), QFile::encodeName(neuerName).constData())
            == 0;
    }
    case eFileListe: {
        const bool ok = saveList(neuerName);
        m_ts.clear();
        m_isopen = false;
        return ok;
    }
    case eFileStream:
        m_file.reset();
        m_isopen = false;
        return renameTo(neuerName);
    }
    return false;
}

bool TFileSS::reset()
{
    if (!m_isopen)
        return false;
    switch (m_filetyp) {
    case eFileText:
        // The open file does not know its name: it is given again.
        m_file->close();
        m_file->setFileName(m_fname);
        if (!DateiPruefung::Oeffne(*m_file, QIODevice::ReadOnly)) {
            m_file.reset();
            m_isopen = false;
            return false;
        }
        return true;
    case eFileFile:
        if (m_readonly)
            return false;
        return m_file->seek(0);
    case eFileListe:
        m_listeindex = 0;
        return false;
    case eFileStream:
        m_file->seek(0);
        return false;
    }
    return false;
}

bool TFileSS::GetBuf(void* buf, quint16 w, qint64& nread)
{
    if (!m_isopen && !open())
        return false;
    if (m_filetyp == eFileFile) {
        const qint64 unit = m_readonly ? 1 : m_recordsize;
        const qint64 got = m_file->read(static_cast<char*>(buf), qint64(w) * unit);
        if (got < 0) {
            nread = 0;
            return false;
        }
        nread = got / unit;
        // A partial record at the end is not read.
        if (got % unit)
            m_file->seek(m_file->pos() - got % unit);
        return nread > 0;
    }
    if (m_filetyp == eFileStream) {
        const qint64 got = m_file->read(static_cast<char*>(buf), w);
        nread = got > 0 ? got : 0;
        return got > 0;
    }
    return false;
}

bool TFileSS::GetBuf(void* buf, quint16 w)
{
    qint64 nread = 0;
    return GetBuf(buf, w, nread);
}

bool TFileSS::SetBuf(const void* buf, quint16 w)
{
    if (!m_isopen && !open())
        return false;
    if (m_readonly)
        return false;
    const qint64 bytes = m_filetyp == eFileFile ? qint64(w) * m_recordsize : qint64(w);
    if (m_filetyp != eFileFile && m_filetyp != eFileStream)
        return false;
    return m_file->write(static_cast<const char*>(buf), bytes) == bytes;
}

QString TFileSS::mitUtf8(const QString& ansiLine)
{
    const QByteArray bytes = Cp1252::fromUnicode(ansiLine);
    bool hoch = false;
    for (char c : bytes)
        hoch = hoch || (static_cast<unsigned char>(c) > 127);
    if (!hoch)
        return ansiLine;
    QStringDecoder dec(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString utf8 = dec.decode(bytes);
    return dec.hasError() ? ansiLine : utf8;
}

bool TFileSS::GetLn(QString& s, int lineindex, bool mitutf8)
{
    if (!m_isopen)
        return false;
    if (m_filetyp == eFileText) {
        if (!m_file->isReadable() || m_file->atEnd())
            return false;
        const QByteArray line = m_file->readLine();
        if (m_file->error() != QFileDevice::NoError)
            return false;
        s = Cp1252::toUnicode(ohneZeilenende(line));
        if (mitutf8)
            s = mitUtf8(s);
        return true;
    }
    if (m_filetyp == eFileListe) {
        const int index = lineindex == -1 ? m_listeindex : lineindex;
        if (index < 0 || index >= m_ts.size())
            return false;
        s = m_ts.at(index);
        m_listeindex = index + 1;
        return true;
    }
    return false;
}

QString TFileSS::GetLn(int lineindex, bool mitutf8)
{
    QString s;
    return GetLn(s, lineindex, mitutf8) ? s : QString();
}

bool TFileSS::SetLn(const QString& s, int lineindex, bool nobreak)
{
    if (!m_isopen)
        return false;
    if (m_filetyp == eFileText) {
        if (!m_file->isWritable())
            return false;
        QByteArray out = Cp1252::fromUnicode(s);
        if (!nobreak)
            out += '\n';
        if (m_file->write(out) != out.size())
            return false;
        return nobreak ? m_file->flush() : true;
    }
    if (m_filetyp == eFileListe) {
        if (lineindex == -1) {
            m_ts.append(s);
            return true;
        }
        if (lineindex >= 0 && lineindex < m_ts.size()) {
            m_ts[lineindex] = s;
            return true;
        }
        return false;
    }
    return false;
}

qint64 TFileSS::size() const
{
    if (m_file && m_isopen)
        return m_file->size();
    const QFileInfo fi(m_fname);
    return fi.isFile() ? fi.size() : 0;
}

bool TFileSS::seek(qint64 pos)
{
    if (!m_isopen)
        return false;
    if (m_filetyp == eFileFile)
        return pos >= 0 && m_file->seek(m_readonly ? pos : pos * m_recordsize);
    if (m_filetyp == eFileStream) {
        m_file->seek(pos);
        return false;
    }
    return false;
}

bool TFileSS::Ende() const
{
    if (!m_isopen)
        return true;
    switch (m_filetyp) {
    case eFileText:
        return m_file->atEnd();
    case eFileFile:
        return m_readonly ? false : m_file->pos() >= m_file->size();
    case eFileListe:
        return m_listeindex >= m_ts.size();
    case eFileStream:
        // At the size, not one byte before it: the last byte must still be readable.
        return m_file->pos() >= m_file->size();
    }
    return true;
}

bool TFileSS::Exists() const
{
    return !m_fname.isEmpty() && QFileInfo(m_fname).isFile();
}

bool TFileSS::Delete()
{
    close(false);
    if (!Exists())
        return false;
    return QFile::remove(m_fname);
}

bool TFileSS::renameTo(const QString& fnameNeu)
{
    if (fnameNeu == m_fname)
        return true;
    if (fnameNeu.isEmpty())
        return false;
    close(false);
    if (!Exists())
        return false;
    // rename() replaces an existing target in one step, so no moment exists without either file.
    if (std::rename(QFile::encodeName(m_fname).constData(), QFile::encodeName(fnameNeu).constData()) != 0) {
        if (errno != EXDEV)
            return false;
        // Another file system: copy beside the target, then swap it in.
        const QString tmp = fnameNeu + QStringLiteral(".mvtmp");
        QFile::remove(tmp);
        if (!QFile::copy(m_fname, tmp))
            return false;
        if (std::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(fnameNeu).constData()) != 0) {
            QFile::remove(tmp);
            return false;
        }
        QFile::remove(m_fname);
    }
    m_fname = fnameNeu;
    return true;
}

qint32 TFileSS::packFileDate(const QDateTime& local)
{
    const QDate d = local.date();
    const QTime t = local.time();
    const quint32 datum = quint32(((d.year() - 1980) & 0x7F) << 9 | d.month() << 5 | d.day());
    const quint32 zeit = quint32(t.hour() << 11 | t.minute() << 5 | t.second() / 2);
    return qint32(datum << 16 | zeit);
}

QDateTime TFileSS::unpackFileDate(qint32 d)
{
    const quint32 v = quint32(d);
    const quint32 datum = v >> 16, zeit = v & 0xFFFF;
    return QDateTime(QDate(int(datum >> 9) + 1980, int(datum >> 5 & 0xF), int(datum & 0x1F)),
        QTime(int(zeit >> 11), int(zeit >> 5 & 0x3F), int(zeit & 0x1F) * 2));
}

double TFileSS::toDateTimeValue(const QDateTime& local)
{
    const QDateTime ohneZone(local.date(), local.time());
    return double(kDelphiEpoch.date().daysTo(ohneZone.date()))
        + ohneZone.time().msecsSinceStartOfDay() / 86400000.0;
}

QDateTime TFileSS::fromDateTimeValue(double dt)
{
    const double tage = std::floor(dt);
    const qint64 ms = qRound64((dt - tage) * 86400000.0);
    return QDateTime(kDelphiEpoch.date().addDays(qint64(tage)), QTime(0, 0)).addMSecs(ms);
}

qint32 TFileSS::getFileDate()
{
    close(false);
    const QFileInfo fi(m_fname);
    if (!fi.isFile())
        return -1;
    return packFileDate(fi.lastModified());
}

void TFileSS::setFileDate(qint32 d)
{
    close(false);
    const QDateTime t = unpackFileDate(d);
    if (!t.isValid())
        return;
    QFile f(m_fname);
    if (DateiPruefung::Oeffne(f, QIODevice::ReadWrite | QIODevice::ExistingOnly))
        f.setFileTime(t, QFileDevice::FileModificationTime);
}

double TFileSS::getFileDateDT()
{
    close(false);
    const QFileInfo fi(m_fname);
    return fi.isFile() ? toDateTimeValue(fi.lastModified()) : -1.0;
}

void TFileSS::setFileDateDT(double dt)
{
    close(false);
    QFile f(m_fname);
    if (DateiPruefung::Oeffne(f, QIODevice::ReadWrite | QIODevice::ExistingOnly))
        f.setFileTime(fromDateTimeValue(dt), QFileDevice::FileModificationTime);
}
