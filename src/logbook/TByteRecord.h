// Base of the byte-exact records: typed reading and writing of one field (a RecFeld of the
// record's layout table) in the record's own bytes, little-endian, texts in Windows-1252.
// Derived records hold nothing but byte arrays and embedded records, so their size is the
// stored size and a record can be copied to and from a driver buffer as it is.
#pragma once

#include "logbook/RecFeld.h"
#include "platform/Cp1252.h"
#include "platform/Real48.h"

#include <QByteArray>
#include <QChar>
#include <QString>
#include <algorithm>
#include <cstring>
#include <type_traits>

template <class D, int N> class TByteRecord
{
public:
    static constexpr int Groesse = N;

    uint8_t* roh() { return reinterpret_cast<uint8_t*>(static_cast<D*>(this)); }
    const uint8_t* roh() const { return reinterpret_cast<const uint8_t*>(static_cast<const D*>(this)); }
    void leeren() { std::memset(roh(), 0, N); }
    QByteArray alsBytes(int anzahl = N) const
    {
        return QByteArray(reinterpret_cast<const char*>(roh()), std::clamp(anzahl, 0, N));
    }
    // Copies at most the record's size; the rest keeps what it held.
    void vonBytes(const QByteArray& b)
    {
        std::memcpy(roh(), b.constData(), size_t(std::min<qsizetype>(b.size(), N)));
    }

    // Numbers of every integer kind; i is the element (1-based) of an array field.
    int32_t zahl(const RecFeld& f, int i = 1) const
    {
        const uint8_t* p = roh() + f.offsetVon(i);
        switch (f.typ) {
        case eRfInt8:
            return int8_t(p[0]);
        case eRfInt16:
            return int16_t(uint16_t(p[0] | p[1] << 8));
        case eRfUInt16:
            return uint16_t(p[0] | p[1] << 8);
        case eRfInt32:
            return int32_t(
                uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
        default:
            return p[0];
        }
    }
    // Keeps the low bits the field holds, as the stored types do.
    void setZahl(const RecFeld& f, int32_t v, int i = 1)
    {
        uint8_t* p = roh() + f.offsetVon(i);
        const int bytes = f.typ == eRfInt32 ? 4 : (f.typ == eRfInt16 || f.typ == eRfUInt16) ? 2 : 1;
        for (int k = 0; k < bytes; ++k)
            p[k] = uint8_t(uint32_t(v) >> (8 * k));
    }

    bool schalter(const RecFeld& f, int i = 1) const { return roh()[f.offsetVon(i)] != 0; }
    // A ByteBool field gets 255 for true, a Boolean field 1, as the sibling product writes them.
    void setSchalter(const RecFeld& f, bool b, int i = 1)
    {
        roh()[f.offsetVon(i)] = b ? (f.typ == eRfBoolean ? 1 : 255) : 0;
    }

    // A short string; a length byte above the field's capacity reads as the capacity.
    QString text(const RecFeld& f, int i = 1) const
    {
        const uint8_t* p = roh() + f.offsetVon(i);
        const int n = std::min<int>(p[0], f.zeichen());
        return Cp1252::toUnicode(reinterpret_cast<const char*>(p + 1), n);
    }
    QByteArray textBytes(const RecFeld& f, int i = 1) const
    {
        const uint8_t* p = roh() + f.offsetVon(i);
        return QByteArray(reinterpret_cast<const char*>(p + 1), std::min<int>(p[0], f.zeichen()));
    }
    // Cut to the capacity without notice; the bytes behind the new length stay as they were.
    void setText(const RecFeld& f, const QString& s, int i = 1)
    {
        setTextBytes(f, Cp1252::fromUnicode(s), i);
    }
    void setTextBytes(const RecFeld& f, const QByteArray& b, int i = 1)
    {
        uint8_t* p = roh() + f.offsetVon(i);
        const int n = int(std::min<qsizetype>(b.size(), f.zeichen()));
        p[0] = uint8_t(n);
        std::memcpy(p + 1, b.constData(), size_t(n));
    }

    QChar zeichen(const RecFeld& f, int i = 1) const
    {
        return QChar(Cp1252::toUnicode(roh()[f.offsetVon(i)]));
    }
    void setZeichen(const RecFeld& f, QChar c, int i = 1) { roh()[f.offsetVon(i)] = Cp1252::fromUnicode(c); }

    double gleitzahl(const RecFeld& f, int i = 1) const
    {
        const uint8_t* p = roh() + f.offsetVon(i);
        if (f.typ == eRfReal48)
            return Real48::decode(p);
        double d;
        std::memcpy(&d, p, sizeof d);
        return d;
    }
    void setGleitzahl(const RecFeld& f, double d, int i = 1)
    {
        uint8_t* p = roh() + f.offsetVon(i);
        if (f.typ == eRfReal48)
            Real48::encode(d, p);
        else
            std::memcpy(p, &d, sizeof d);
    }

    // A field's bytes (all elements) as they are stored.
    QByteArray bytes(const RecFeld& f) const
    {
        return QByteArray(reinterpret_cast<const char*>(roh() + f.offset), f.laenge());
    }
    // Copies at most the field's length; the rest of the field keeps what it held.
    void setBytes(const RecFeld& f, const QByteArray& b)
    {
        std::memcpy(roh() + f.offset, b.constData(), size_t(std::min<qsizetype>(b.size(), f.laenge())));
    }
};

// The checks every record type passes: exact size, plain bytes, fields without gaps.
#define MORVATH_BYTE_RECORD(Typ, Felder)                                                                     \
    static_assert(sizeof(Typ) == Typ::Groesse);                                                              \
    static_assert(std::is_standard_layout_v<Typ> && std::is_trivially_copyable_v<Typ>);                      \
    static_assert(alignof(Typ) == 1);                                                                        \
    static_assert(RecLayout::lueckenlos(Felder, Typ::Groesse))
