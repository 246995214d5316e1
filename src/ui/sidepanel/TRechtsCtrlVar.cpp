#include "ui/sidepanel/TRechtsCtrlVar.h"

#include "platform/Cp1252.h"

namespace RechtsVar {

bool LeseText(const TRechtsCtrlVar& v, QString& s)
{
    if (auto* w = std::get_if<String>(&v); w && w->p) {
        s = *w->p;
        return true;
    }
    if (auto* w = std::get_if<TRechtsShortString>(&v); w && w->p) {
        s = *w->p;
        return true;
    }
    if (auto* w = std::get_if<TRechtsAnsiString>(&v); w && w->p) {
        s = Cp1252::toUnicode(*w->p);
        return true;
    }
    return false;
}

bool SchreibeText(const TRechtsCtrlVar& v, const QString& s)
{
    if (auto* w = std::get_if<String>(&v); w && w->p) {
        *w->p = s;
        return true;
    }
    if (auto* w = std::get_if<TRechtsShortString>(&v); w && w->p) {
        // A short string holds no more than its capacity, and never more than 255.
        *w->p = s.left(std::clamp(w->kapazitaet, 0, 255));
        return true;
    }
    if (auto* w = std::get_if<TRechtsAnsiString>(&v); w && w->p) {
        *w->p = Cp1252::fromUnicode(s);
        return true;
    }
    return false;
}

bool LeseZahl(const TRechtsCtrlVar& v, int& i)
{
    if (auto* w = std::get_if<Byte>(&v); w && w->p) {
        i = *w->p;
        return true;
    }
    if (auto* w = std::get_if<Integer>(&v); w && w->p) {
        i = *w->p;
        return true;
    }
    return false;
}

bool SchreibeZahl(const TRechtsCtrlVar& v, int i)
{
    if (auto* w = std::get_if<Byte>(&v); w && w->p) {
        *w->p = uint8_t(i);
        return true;
    }
    if (auto* w = std::get_if<Integer>(&v); w && w->p) {
        *w->p = i;
        return true;
    }
    return false;
}

} // namespace RechtsVar
