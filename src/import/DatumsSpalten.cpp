#include "import/DatumsSpalten.h"

#include "import/LayoutNummern.h"
#include "import/SpaltenNamen.h"
#include "import/TLogEinlesenFkt.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

namespace {

bool ziffern(QByteArrayView w, std::initializer_list<int> stellen)
{
    return std::all_of(stellen.begin(), stellen.end(), [&w](int i) { return w[i] >= '0' && w[i] <= '9'; });
}

QByteArrayView getrimmt(QByteArrayView w)
{
    while (!w.isEmpty() && (w.front() == ' ' || w.front() == '\t'))
        w = w.sliced(1);
    while (!w.isEmpty() && (w.back() == ' ' || w.back() == '\t' || w.back() == '\0'))
        w.chop(1);
    return w;
}

} // namespace

std::optional<DatumsSpalten::Art> DatumsSpalten::artVon(QByteArrayView w)
{
    w = getrimmt(w);
    if (w.size() == 8 && ziffern(w, { 0, 1, 2, 3, 4, 5, 6, 7 }))
        return Art { u'D', QStringLiteral("yyyymmdd") };
    if (w.size() != 10)
        return std::nullopt;
    // The wizard's formats of 10 characters, by their first eight.
    const char* format = nullptr;
    if (ziffern(w, { 0, 1, 2, 3, 5, 6, 8, 9 }) && w[4] == w[7])
        format = w[4] == '-' ? "2021-02-" : w[4] == '/' ? "2021/02/" : nullptr;
    else if (ziffern(w, { 0, 1, 3, 4, 6, 7, 8, 9 }) && w[2] == w[5])
        format = w[2] == '.' ? "01.02.20" : w[2] == '/' ? "01/02/20" : nullptr;
    if (!format)
        return std::nullopt;
    return Art { u'd', QString::fromLatin1(format) };
}

bool DatumsSpalten::datumsName(const QString& name)
{
    const char* nr = TLogEinlesenFkt::ZuordnungsNummer(name);
    return nr && std::strcmp(nr, "DatumNr") == 0;
}

int DatumsSpalten::vorrang(const QString& name)
{
    QString n = name.trimmed().toUpper();
    n.replace(u' ', u'_');
    n.replace(u'-', u'_');
    if (n == QLatin1String("QSO_DATE"))
        return 0;
    return n.startsWith(QLatin1String("QSL")) ? 2 : 1;
}

bool DatumsSpalten::formGewaehlt(const DBFeld& d)
{
    return d.zeichen(DBFeld::F("typ")) == u'd' && !d.text(DBFeld::F("Format")).trimmed().isEmpty();
}

void DatumsSpalten::Werte::sieh(QByteArrayView wert)
{
    const QByteArrayView w = getrimmt(wert);
    if (w.isEmpty())
        return;
    const std::optional<Art> a = artVon(w);
    if (!a) {
        ++andere;
        return;
    }
    ++daten;
    if (!form)
        form = a;
    else if (form->typ != a->typ || form->format != a->format)
        gemischt = true;
}

std::optional<DatumsSpalten::Art> DatumsSpalten::Werte::art() const
{
    if (daten == 0 || andere >= daten)
        return std::nullopt;
    if (gemischt)
        return Art { u'D', QStringLiteral("yyyymmdd") };
    return form;
}

QByteArray DatumsSpalten::achtZiffern(QByteArrayView wert)
{
    const QByteArrayView w = getrimmt(wert);
    const std::optional<Art> a = artVon(w);
    if (!a)
        return QByteArray();
    if (w.size() == 8)
        return w.toByteArray();
    // 10 characters: year first ("2021-02-01") or day first ("01.02.2021").
    if (a->format.startsWith(QLatin1String("2021")))
        return w.first(4).toByteArray() + w.sliced(5, 2).toByteArray() + w.sliced(8, 2).toByteArray();
    return w.sliced(6, 4).toByteArray() + w.sliced(3, 2).toByteArray() + w.first(2).toByteArray();
}

bool DatumsSpalten::anschauen(const TLLogbuch& LL, int k)
{
    return datumsName(LL.DBBlockFeld(k).s()) || LayoutNummern::get(LL, "DatumNr") == k;
}

DatumsSpalten::Entscheidung DatumsSpalten::setze(TLLogbuch& LL, const std::array<Werte, 53>& werte)
{
    Entscheidung e;
    const QString ziel = QStringLiteral("QSO_DATE");
    int datum = LayoutNummern::get(LL, "DatumNr");
    if (datum < 0 || datum > 52)
        datum = 0;
    bool zielDa = false;
    for (int k = 1; k <= 52; ++k)
        zielDa = zielDa || SpaltenNamen::gefaltet(LL.DBBlockFeld(k).s()) == ziel;
    std::array<bool, 53> istDatum {};
    for (int k = 1; k <= 52; ++k) {
        if (!anschauen(LL, k))
            continue;
        DBFeld& d = LL.DBBlockFeld(k);
        if (!formGewaehlt(d)) {
            std::optional<Art> art = werte[size_t(k)].art();
            if (!art)
                continue;
            // 'D' reads 8 digits only where they fill the column; in a wider one, or between
            // separators with blanks around them, the wizard's form of 8 digits reads them.
            const bool passt = d.zeichen(DBFeld::F("typ")) == u'D' && d.zahl(DBFeld::F("anz")) == 8;
            if (art->typ == u'D' && !passt)
                art = Art { u'd', QStringLiteral("20210201") };
            if (art->typ != u'D') {
                d.setZeichen(DBFeld::F("typ"), art->typ);
                d.setText(DBFeld::F("Format"), art->format);
            }
            e.umschreiben[size_t(k)] = werte[size_t(k)].umschreiben();
        }
        istDatum[size_t(k)] = true;
    }
    e.datum = istDatum;
    // A QSL card's date is the QSO's only where the file has no other date.
    if (datum == 0)
        for (int k = 1; k <= 52; ++k)
            if (istDatum[size_t(k)]
                && (datum == 0 || vorrang(LL.DBBlockFeld(k).s()) < vorrang(LL.DBBlockFeld(datum).s())))
                datum = k;
    if (datum == 0 || !istDatum[size_t(datum)])
        return e;
    LayoutNummern::set(LL, "DatumNr", datum);
    // The date search finds the QSO date by its name.
    DBFeld& d = LL.DBBlockFeld(datum);
    if (!zielDa && datumsName(d.s()))
        d.sets(ziel);
    return e;
}
