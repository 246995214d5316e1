#include "PlaceNames.h"

#include "platform/Cp1252.h"

#include <QStringList>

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

namespace {

QString forCodePageFolded(const QString& name)
{
    QString out;
    for (const QChar c : PlaceNames::forCodePage(name).normalized(QString::NormalizationForm_D))
        if (!c.isMark())
            out += c;
    return out.toCaseFolded();
}

// The words of a name for comparing, without accents, case and punctuation: "Chángchūn" and
// "Changchun", "Al Fayyum" and "Al-Fayyum", "'s-Hertogenbosch" and "’s-Hertogenbosch" are one name.
QStringList worte(const QString& name)
{
    QString ohne;
    for (const QChar c : forCodePageFolded(name))
        ohne += c.isLetterOrNumber() ? c : QChar(u' ');
    return ohne.split(u' ', Qt::SkipEmptyParts);
}

} // namespace

QString PlaceNames::germanName(const QString& name, const QString& german, const QString& isoCode)
{
    const QStringList a = worte(name), b = worte(german);
    const QString ganzA = a.join(QString()), ganzB = b.join(QString());
    if (ganzB.isEmpty() || ganzA == ganzB)
        return {};
    static const QStringList deutschsprachig { QStringLiteral("DE"), QStringLiteral("AT"),
        QStringLiteral("CH"), QStringLiteral("LI") };
    if (deutschsprachig.contains(isoCode)) {
        for (const QString& w : a)
            if (b.contains(w))
                return {};
        return german.trimmed();
    }
    if (ganzA.contains(ganzB) || ganzB.contains(ganzA))
        return {};
    return german.trimmed();
}
