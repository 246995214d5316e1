// Small helpers shared by the parts of the side panel object.
#pragma once

#include "ui/sidepanel/TRechtsCtrlRec.h"

#include <QString>
#include <algorithm>
#include <initializer_list>

namespace RechtsHilfe {
inline QString JaNein(bool b) { return b ? QStringLiteral("ja") : QStringLiteral("nein"); }

// A number read from text; not a number counts as 0.
inline int ZahlAus(const QString& s)
{
    bool ok = false;
    const int i = s.trimmed().toInt(&ok);
    return ok ? i : 0;
}

inline bool IstKnopf(const TRechtsCtrlRec& r)
{
    return r.Feldattribut == eRechtsCtrlGruppeBtn || r.Feldattribut == eRechtsCtrlKapitelBtn;
}

inline bool In(enumRechtsCtrlFeldTyp k, std::initializer_list<enumRechtsCtrlFeldTyp> l)
{
    return std::find(l.begin(), l.end(), k) != l.end();
}

// Character k of s, or the fallback past its end.
inline QChar Zeichen(const QString& s, qsizetype k, QChar sonst) { return k >= 0 && k < s.size() ? s[k] : sonst; }
} // namespace RechtsHilfe
