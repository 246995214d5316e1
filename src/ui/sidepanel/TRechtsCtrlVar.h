// The typed binding of a side-panel element to a program variable: one pointer of the variable's
// own type, so copying in and out never reinterprets memory. Elements are matched by address.
#pragma once

#include "platform/TColor.h"
#include "ui/sidepanel/RechtsCtrlType.h"

#include <QByteArray>
#include <QChar>
#include <QImage>
#include <QString>
#include <variant>

// A pointer to a variable of type V, tagged with its declared type so that types sharing one C++
// representation (Integer and Longint, Real and Double) stay apart.
template <enumRechtsCtrlType T, class V> struct TRechtsWert
{
    TRechtsWert(V* q = nullptr)
        : p(q)
    { }
    V* p = nullptr;
};

// A short string: text of at most kapazitaet characters (1 to 255).
struct TRechtsShortString
{
    QString* p = nullptr;
    int kapazitaet = 255;
};

// An 8-bit string in the system code page.
struct TRechtsAnsiString
{
    TRechtsAnsiString(QByteArray* q = nullptr)
        : p(q)
    { }
    QByteArray* p = nullptr;
};

// Alternative i + 1 is the binding of enumRechtsCtrlType ordinal i; 0 is none.
using TRechtsCtrlVar = std::variant<std::monostate, TRechtsWert<eRechtsCtrlbyte, uint8_t>,
    TRechtsWert<eRechtsCtrlInteger, int32_t>, TRechtsWert<eRechtsCtrlLongint, int32_t>, TRechtsShortString,
    TRechtsWert<eRechtsCtrlString, QString>, TRechtsWert<eRechtsCtrlColor, TColor>,
    TRechtsWert<eRechtsCtrlReal, double>, TRechtsWert<eRechtsCtrlSingle, float>,
    TRechtsWert<eRechtsCtrlDouble, double>, TRechtsWert<eRechtsCtrlChar, QChar>,
    TRechtsWert<eRechtsCtrlAnsiChar, char>, TRechtsAnsiString, TRechtsWert<eRechtsCtrlBoolean, bool>,
    TRechtsWert<eRechtsCtrlBitmap, QImage>>;

namespace RechtsVar {
using Byte = TRechtsWert<eRechtsCtrlbyte, uint8_t>;
using Integer = TRechtsWert<eRechtsCtrlInteger, int32_t>;
using String = TRechtsWert<eRechtsCtrlString, QString>;
using Color = TRechtsWert<eRechtsCtrlColor, TColor>;
using Boolean = TRechtsWert<eRechtsCtrlBoolean, bool>;
using Bitmap = TRechtsWert<eRechtsCtrlBitmap, QImage>;

// The address of the bound variable, none when unbound.
inline const void* Adresse(const TRechtsCtrlVar& v)
{
    return std::visit(
        [](const auto& w) -> const void* {
            if constexpr (std::is_same_v<std::decay_t<decltype(w)>, std::monostate>)
                return nullptr;
            else
                return static_cast<const void*>(w.p);
        },
        v);
}
inline bool Gebunden(const TRechtsCtrlVar& v)
{
    return Adresse(v) != nullptr;
}
// The declared type of a bound variable; the given fallback for none.
inline enumRechtsCtrlType Typ(const TRechtsCtrlVar& v, enumRechtsCtrlType sonst)
{
    return v.index() == 0 ? sonst : enumRechtsCtrlType(v.index() - 1);
}

// Text forms of the string-like bindings; false when the binding holds no text.
bool LeseText(const TRechtsCtrlVar& v, QString& s);
bool SchreibeText(const TRechtsCtrlVar& v, const QString& s);
// Whole numbers (byte, integer) as item indexes.
bool LeseZahl(const TRechtsCtrlVar& v, int& i);
bool SchreibeZahl(const TRechtsCtrlVar& v, int i);
} // namespace RechtsVar
