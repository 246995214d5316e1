// Accessor macros of the settings records: every field is private, read through a getter named
// after the field and changed through a setter named set + field. Switches are kept as one byte
// (255 for true, any non-zero value reads as true); texts may carry the length of the stored field
// they end up in, and their setter cuts longer texts without notice.
#pragma once

#include "platform/TColor.h"

#include <QChar>
#include <QString>
#include <array>
#include <cstdint>

namespace SetupFeld {

constexpr uint8_t ByteBool(bool b)
{
    return b ? 255 : 0;
}

// Cuts a text to the stored field length; 0 means the field has no fixed length.
inline QString Kuerze(const QString& s, int laenge)
{
    return laenge > 0 ? s.left(laenge) : s;
}

// Folders end with "/": a table path is folder + name, so a missing separator would glue the
// table name to the folder's last part. Empty stays empty (no folder set); a Windows-made folder
// that ends with a backslash is kept as written.
inline QString MitSchraegstrich(const QString& s, int laenge)
{
    QString ordner = s;
    if (!ordner.isEmpty() && !ordner.endsWith(u'/') && !ordner.endsWith(u'\\'))
        ordner += u'/';
    // Cut before the separator is lost: a cut folder still ends with "/".
    if (laenge > 0 && ordner.size() > laenge)
        ordner = ordner.left(laenge - 1) + u'/';
    return ordner;
}

} // namespace SetupFeld

// clang-format off

// A number, colour or one-byte value.
#define MV_FELD(Typ, Name)                                                                         \
private:                                                                                           \
    Typ m_##Name {};                                                                               \
                                                                                                   \
public:                                                                                            \
    Typ Name() const { return m_##Name; }                                                          \
    void set##Name(Typ v) { m_##Name = v; }

// A one-byte switch.
#define MV_BOOL(Name)                                                                              \
private:                                                                                           \
    uint8_t m_##Name = 0;                                                                          \
                                                                                                   \
public:                                                                                            \
    bool Name() const { return m_##Name != 0; }                                                    \
    void set##Name(bool v) { m_##Name = SetupFeld::ByteBool(v); }                                  \
    /* The stored byte as it is, for records that carry it unchanged. */                           \
    uint8_t Name##_Byte() const { return m_##Name; }                                               \
    void set##Name##_Byte(uint8_t b) { m_##Name = b; }

// A text; Laenge is the length of the stored field it is written to (0: none).
#define MV_TEXT(Name, Laenge)                                                                      \
private:                                                                                           \
    QString m_##Name;                                                                              \
                                                                                                   \
public:                                                                                            \
    static constexpr int Name##_Laenge = Laenge;                                                   \
    const QString& Name() const { return m_##Name; }                                               \
    void set##Name(const QString& v) { m_##Name = SetupFeld::Kuerze(v, Laenge); }

// A folder; Laenge as for texts.
#define MV_ORDNER(Name, Laenge)                                                                    \
private:                                                                                           \
    QString m_##Name;                                                                              \
                                                                                                   \
public:                                                                                            \
    static constexpr int Name##_Laenge = Laenge;                                                   \
    const QString& Name() const { return m_##Name; }                                               \
    void set##Name(const QString& v) { m_##Name = SetupFeld::MitSchraegstrich(v, Laenge); }

// A fixed array of values, index from 0; an index outside reads the empty value and writes nothing.
#define MV_ARRAY(Typ, Name, Anzahl)                                                                \
private:                                                                                           \
    std::array<Typ, Anzahl> m_##Name {};                                                           \
                                                                                                   \
public:                                                                                            \
    static constexpr int Name##_Anzahl = Anzahl;                                                   \
    Typ Name(int i) const { return i >= 0 && i < Anzahl ? m_##Name[size_t(i)] : Typ {}; }          \
    void set##Name(int i, Typ v)                                                                   \
    {                                                                                              \
        if (i >= 0 && i < Anzahl)                                                                  \
            m_##Name[size_t(i)] = v;                                                               \
    }

// A fixed array of one-byte switches.
#define MV_BOOLARRAY(Name, Anzahl)                                                                 \
private:                                                                                           \
    std::array<uint8_t, Anzahl> m_##Name {};                                                       \
                                                                                                   \
public:                                                                                            \
    static constexpr int Name##_Anzahl = Anzahl;                                                   \
    bool Name(int i) const { return i >= 0 && i < Anzahl && m_##Name[size_t(i)] != 0; }            \
    void set##Name(int i, bool v)                                                                  \
    {                                                                                              \
        if (i >= 0 && i < Anzahl)                                                                  \
            m_##Name[size_t(i)] = SetupFeld::ByteBool(v);                                          \
    }

// A fixed array of texts.
#define MV_TEXTARRAY(Name, Anzahl)                                                                 \
private:                                                                                           \
    std::array<QString, Anzahl> m_##Name {};                                                       \
                                                                                                   \
public:                                                                                            \
    static constexpr int Name##_Anzahl = Anzahl;                                                   \
    QString Name(int i) const { return i >= 0 && i < Anzahl ? m_##Name[size_t(i)] : QString(); }  \
    void set##Name(int i, const QString& v)                                                        \
    {                                                                                              \
        if (i >= 0 && i < Anzahl)                                                                  \
            m_##Name[size_t(i)] = v;                                                               \
    }

// A nested record, changed in place through the reference or copied in whole.
#define MV_RECORD(Typ, Name)                                                                       \
private:                                                                                           \
    Typ m_##Name {};                                                                               \
                                                                                                   \
public:                                                                                            \
    const Typ& Name() const { return m_##Name; }                                                   \
    Typ& Name() { return m_##Name; }                                                               \
    void set##Name(const Typ& v) { m_##Name = v; }

// clang-format on
