#include "PlaceNames.h"

#include "platform/Cp1252.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

// Letters without a decomposition into a base letter and marks.
constexpr std::pair<char16_t, const char*> ownLetters[] = {
    { u'ł', "l" },
    { u'Ł', "L" },
    { u'đ', "d" },
    { u'Đ', "D" },
    { u'ı', "i" },
    { u'ħ', "h" },
    { u'Ħ', "H" },
    { u'ŧ', "t" },
    { u'Ŧ', "T" },
    { u'ŀ', "l" },
    { u'Ŀ', "L" },
    { u'ĸ', "k" },
    { u'ŉ', "n" },
    { u'ŋ', "ng" },
    { u'Ŋ', "NG" },
    { u'ə', "e" },
    { u'Ə', "E" },
    { u'ʻ', "'" },
    { u'ʼ', "'" },
    { u'‘', "'" },
};

} // namespace

QString PlaceNames::forCodePage(const QString& name)
{
    QString out;
    out.reserve(name.size());
    for (const QChar c : name) {
        // Marks the source writes apart from their letter, and invisible joiners, go.
        if (c.isMark() || c.category() == QChar::Other_Format)
            continue;
        if (Cp1252::representable(c)) {
            out += c;
            continue;
        }
        const auto own = std::find_if(std::begin(ownLetters), std::end(ownLetters),
            [c](const auto& l) { return l.first == c.unicode(); });
        if (own != std::end(ownLetters)) {
            out += QLatin1String(own->second);
            continue;
        }
        // The letter's canonical decomposition without its marks, where what is left fits.
        QString base;
        for (const QChar d : QString(c).normalized(QString::NormalizationForm_D))
            if (!d.isMark())
                base += d;
        bool fits = !base.isEmpty();
        for (const QChar b : base)
            fits = fits && Cp1252::representable(b);
        out += fits ? base : QStringLiteral("?");
    }
    return out;
}
