// A byte stream held in memory with a read/write position: the form of the map layer caches
// and their index streams. Reads never pass the end; a short read says so and moves nothing.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

class TMemStream
{
public:
    int64_t Size() const { return int64_t(daten.size()); }
    int64_t Position() const { return pos; }
    // False (position unchanged) outside 0..Size.
    bool Seek(int64_t p);
    // Grows or cuts the stream; the position stays unless it would pass the end.
    void SetSize(int64_t n);
    // Reserves room without changing the size, so filling does not move the bytes.
    void Reserve(int64_t n) { daten.reserve(size_t(n)); }
    void Clear();

    // True when all n bytes were there; otherwise nothing is read.
    bool Read(void* ziel, int64_t n);
    // Writes at the position, growing the stream as needed.
    void Write(const void* quelle, int64_t n);
    void WriteI32(int32_t v);
    void WriteF32(float v);
    void WriteU8(uint8_t v);

    const uint8_t* Memory() const { return daten.data(); }

    // The whole stream as a plain file without header; false with the reason in fehler.
    bool SaveToFile(const QString& datei, QString* fehler) const;
    bool LoadFromFile(const QString& datei, QString* fehler);

private:
    std::vector<uint8_t> daten;
    int64_t pos = 0;
};
