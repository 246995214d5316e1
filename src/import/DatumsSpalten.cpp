#include "import/DatumsSpalten.h"

#include "base/ToDates.h"
#include "import/LayoutNummern.h"
#include "import/SpaltenNamen.h"
#include "import/TLogEinlesenFkt.h"

#include <algorithm>
#include <cstring>

namespace {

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
    // The wizard's formats of 10 characters, by their first eight.
    switch (ToDates.LeseDateiDatum(w).form) {
    case DatumsForm::ziffern8:
        return Art { u'D', QStringLiteral("yyyymmdd") };
    case DatumsForm::jahrStrich:
        return Art { u'd', QStringLiteral("2021-02-") };
    case DatumsForm::jahrSchraeg:
        return Art { u'd', QStringLiteral("2021/02/") };
    case DatumsForm::tagPunkt:
        return Art { u'd', QStringLiteral("01.02.20") };
    case DatumsForm::tagSchraeg:
        return Art { u'd', QStringLiteral("01/02/20") };
    case DatumsForm::keine:
        break;
    }
    return std::nullopt;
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

std::optional<DatumsForm> DatumsSpalten::formDerSpalte(const DBFeld& d)
{
    const QChar typ = d.zeichen(DBFeld::F("typ"));
    if (typ == u'D')
        return d.zahl(DBFeld::F("anz")) == 6 ? std::nullopt : std::optional(DatumsForm::ziffern8);
    if (typ != u'd')
        return std::nullopt;
    const QString f = d.text(DBFeld::F("Format")).trimmed();
    if (f == QLatin1String("20210201") || f.compare(QLatin1String("yyyymmdd"), Qt::CaseInsensitive) == 0)
        return DatumsForm::ziffern8;
    if (f == QLatin1String("2021-02-"))
        return DatumsForm::jahrStrich;
    if (f == QLatin1String("2021/02/"))
        return DatumsForm::jahrSchraeg;
    if (f == QLatin1String("01.02.20"))
        return DatumsForm::tagPunkt;
    if (f == QLatin1String("01/02/20"))
        return DatumsForm::tagSchraeg;
    return std::nullopt;
}

bool DatumsSpalten::liestAlsDatum(DatumsForm spalte, QByteArrayView wert)
{
    const DateiDatum dd = ToDates.LeseDateiDatum(wert);
    return dd.istDatum() && dd.form == spalte && !dd.mitZeit;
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
    mitZeit = mitZeit || ToDates.LeseDateiDatum(w).mitZeit;
    if (!form)
        form = a;
    else if (form->typ != a->typ || form->format != a->format)
        gemischt = true;
}

std::optional<DatumsSpalten::Art> DatumsSpalten::Werte::art() const
{
    if (daten == 0 || andere >= daten)
        return std::nullopt;
    if (gemischt || mitZeit)
        return Art { u'D', QStringLiteral("yyyymmdd") };
    return form;
}

QByteArray DatumsSpalten::achtZiffern(QByteArrayView wert)
{
    return ToDates.AchtZiffern(ToDates.LeseDateiDatum(wert).tag);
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
