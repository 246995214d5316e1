#include "refdata/TMemStream.h"

#include "platform/DateiPruefung.h"
#include "refdata/LeBytes.h"

#include <QFile>
#include <QSaveFile>
#include <cstring>

bool TMemStream::Seek(int64_t p)
{
    if (p < 0 || p > Size())
        return false;
    pos = p;
    return true;
}

void TMemStream::SetSize(int64_t n)
{
    daten.resize(size_t(n < 0 ? 0 : n));
    if (pos > Size())
        pos = Size();
}

void TMemStream::Clear()
{
    daten.clear();
    daten.shrink_to_fit();
    pos = 0;
}

bool TMemStream::Read(void* ziel, int64_t n)
{
    if (n < 0 || n > Size() - pos)
        return false;
    if (n > 0)
        std::memcpy(ziel, daten.data() + pos, size_t(n));
    pos += n;
    return true;
}

void TMemStream::Write(const void* quelle, int64_t n)
{
    if (n <= 0)
        return;
    if (pos + n > Size())
        daten.resize(size_t(pos + n));
    std::memcpy(daten.data() + pos, quelle, size_t(n));
    pos += n;
}

void TMemStream::WriteI32(int32_t v)
{
    uint8_t b[4];
    LeBytes::setI32(b, v);
    Write(b, 4);
}

void TMemStream::WriteF32(float v)
{
    uint8_t b[4];
    LeBytes::setF32(b, v);
    Write(b, 4);
}

void TMemStream::WriteU8(uint8_t v)
{
    Write(&v, 1);
}

bool TMemStream::SaveToFile(const QString& datei, QString* fehler) const
{
    // Written aside and renamed: a crash while writing leaves no half file that looks whole.
    QSaveFile f(datei);
    if (!f.open(QIODevice::WriteOnly)
        || f.write(reinterpret_cast<const char*>(daten.data()), qint64(daten.size())) != qint64(daten.size())
        || !f.commit()) {
        if (fehler)
            *fehler = f.errorString();
        return false;
    }
    return true;
}

bool TMemStream::LoadFromFile(const QString& datei, QString* fehler)
{
    QFile f(datei);
    if (!DateiPruefung::Oeffne(f, QIODevice::ReadOnly, fehler))
        return false;
    const QByteArray b = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        if (fehler)
            *fehler = f.errorString();
        return false;
    }
    daten.assign(reinterpret_cast<const uint8_t*>(b.constData()),
        reinterpret_cast<const uint8_t*>(b.constData()) + b.size());
    pos = 0;
    return true;
}
