#include "ui/ZahlFeld.h"

#include "base/EConvertError.h"
#include "base/ToStrings.h"
#include "base/ZahlEingabe.h"
#include "ui/ToMessages.h"
#include "ui/TpzEdit.h"

namespace ZahlFeld {

bool Gueltig(const TpzEdit& e)
{
    const QString t = e.text();
    if (t.trimmed().isEmpty())
        return true;
    switch (e.DataType) {
    case dtString:
    case dtChar:
        return true;
    case dtInteger:
    case dtLongint:
    case dtWord:
    case dtByte:
        // The field reads through the strict integer conversion, which takes "1,5" for 0:
        // only a text it reads as a whole passes.
        if (t.contains(u','))
            return false;
        try {
            ToStrings.StrToInt(t);
            return true;
        } catch (const EConvertError&) {
            return false;
        }
    case dtReal:
    case dtSingle:
    case dtDouble:
    case dtExtended: {
        double v = 0;
        return ZahlEingabe::LeseDezimal(t, v);
    }
    }
    return true;
}

bool Pruefe(TpzEdit& e, const QString& feldname)
{
    if (Gueltig(e))
        return true;
    ToMessages& m = ToMessages::instance();
    m.pzAchtung(m.caUngueltig,
        QStringLiteral("Im Feld \"%1\" steht keine Zahl: \"%2\".").arg(feldname, e.text().trimmed()));
    e.setFocus();
    e.selectAll();
    return false;
}

} // namespace ZahlFeld
