// The prefix record of the own and special prefixes: the layout of TPrefix, but with the prefix
// in two parts, Prefix1 (pzstring6 at offset 4, where TPrefix has Prefix) and PrefixZus
// (pzstring8 at offset 62, where TPrefix has QSLBureau), up to 14 characters together.
// 181 bytes; no table stores it.
#pragma once

#include "radio/TPrefix.h"

struct TPrefixEig : TPrefix
{
    QString Prefix1() const { return str<4, 6>(); }
    QString PrefixZus() const { return str<62, 8>(); }
    QString PrefixLang() const { return Prefix1() + PrefixZus(); }
    // The first 6 characters go to Prefix1, up to 8 more to PrefixZus.
    void setPrefixLang(const QString& s)
    {
        setStr<4, 6>(s.left(6));
        setStr<62, 8>(s.mid(6, 8));
    }
};
static_assert(sizeof(TPrefixEig) == 181);
