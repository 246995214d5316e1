// Small helpers shared by the parts of the side panel object.
#pragma once

#include "platform/TColor.h"
#include "ui/ToLayoutThemen.h"
#include "ui/sidepanel/TRechtsCtrlRec.h"

#include <QPalette>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <initializer_list>

namespace RechtsHilfe {
inline QString JaNein(bool b)
{
    return b ? QStringLiteral("ja") : QStringLiteral("nein");
}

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
inline QChar Zeichen(const QString& s, qsizetype k, QChar sonst)
{
    return k >= 0 && k < s.size() ? s[k] : sonst;
}

// The font colour of a button or label, kept beside the palette so that it reads back exactly;
// a control never given one reads its palette's colour of the given role.
inline void SetzeSchriftfarbe(QWidget* w, TColor c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, TColors::toQColor(c));
    p.setColor(QPalette::ButtonText, TColors::toQColor(c));
    w->setPalette(p);
    w->setProperty("schriftfarbe", int(c));
}

inline TColor Schriftfarbe(const QWidget* w, QPalette::ColorRole sonst)
{
    const QVariant v = w->property("schriftfarbe");
    return v.isValid() ? TColor(v.toInt()) : TColors::fromQColor(w->palette().color(sonst));
}

inline bool NachtSchema()
{
    const enumFarbschema f = layoutThemen().Farbschema();
    return f == eFarbschemaNachtDK5 || f == eFarbschemaNachtDK7;
}

// An internal link is underlined only while the mouse is over it; in the night schemes, where
// the link colour alone does not stand out, a link that is not a bullet point keeps its underline
// and does not react to the mouse.
inline bool LinkImmerUnterstrichen(const TRechtsCtrlRec& r)
{
    return r.Feldattribut == eRechtsCtrlInternLink && r.Zusatz != u"Punkt" && NachtSchema();
}
} // namespace RechtsHilfe
