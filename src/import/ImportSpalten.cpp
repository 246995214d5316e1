#include "import/ImportSpalten.h"

#include "import/ImportFelder.h"
#include "import/SpaltenNamen.h"

#include <algorithm>

ImportSpalten::ImportSpalten(TLLogbuch& layout, int hoechstensBreit)
    : LL(layout)
    , hoechstens(hoechstensBreit)
{
    for (int k = 1; k <= 52; ++k)
        if (const QString s = LL.DBBlockFeld(k).s(); !s.isEmpty())
            bisher.insert(SpaltenNamen::vergleichsForm(s), k);
}

int ImportSpalten::bisherige(const QString& name) const
{
    return bisher.value(SpaltenNamen::vergleichsForm(name), 0);
}

int ImportSpalten::freie() const
{
    int n = 0;
    for (int k = 1; k <= 52; ++k)
        n += LL.DBBlockFeld(k).s().isEmpty();
    return n;
}

int ImportSpalten::ersteFreie() const
{
    for (int k = 1; k <= 52; ++k)
        if (LL.DBBlockFeld(k).s().isEmpty())
            return k;
    return 0;
}

std::vector<bool> ImportSpalten::waehleFreie(const std::vector<int>& rang) const
{
    std::vector<size_t> folge;
    for (size_t i = 0; i < rang.size(); ++i)
        if (rang[i] >= 0)
            folge.push_back(i);
    std::stable_sort(folge.begin(), folge.end(), [&](size_t a, size_t b) { return rang[a] < rang[b]; });
    std::vector<bool> gewaehlt(rang.size(), false);
    const size_t frei = size_t(freie());
    for (size_t j = 0; j < folge.size() && j < frei; ++j)
        gewaehlt[folge[j]] = true;
    return gewaehlt;
}

void ImportSpalten::belege(int k, const QString& name, QChar typ, const QString& format)
{
    DBFeld& d = LL.DBBlockFeld(k);
    d.setZeichen(DBFeld::F("typ"), typ);
    if (!format.isEmpty())
        d.setText(DBFeld::F("Format"), format);
    d.sets(name);
    siehBreite(k, name.size());
}

void ImportSpalten::nachZuordnung(const ImportFelder& buch)
{
    std::array<bool, 53> belegt {};
    for (int i = 0; i < buch.felder(); ++i)
        if (const int k = buch.spalte(i); k > 0)
            belegt[size_t(k)] = true;
    zugefuegt.clear();
    benannt.clear();
    for (int k = 1; k <= 52; ++k)
        if (const QString s = LL.DBBlockFeld(k).s(); !s.isEmpty()) {
            benannt.push_back(k);
            if (!belegt[size_t(k)])
                zugefuegt.insert(SpaltenNamen::vergleichsForm(s), k);
        }
}

int ImportSpalten::nimmZugefuegte(const QString& name)
{
    const QString form = SpaltenNamen::vergleichsForm(name);
    const int k = zugefuegt.value(form, 0);
    if (k)
        zugefuegt.remove(form);
    return k;
}

QByteArray ImportSpalten::zeile(const std::array<QByteArray, 53>& werte, bool messen)
{
    QByteArray z;
    bool erstes = true;
    for (const int k : benannt) {
        if (!erstes)
            z += ';';
        erstes = false;
        z += werte[size_t(k)];
        if (messen)
            siehBreite(k, werte[size_t(k)].size());
    }
    return z;
}

std::vector<int> ImportSpalten::datumsKandidaten() const
{
    std::vector<int> r;
    for (int k = 1; k <= 52; ++k)
        if (DatumsSpalten::anschauen(LL, k))
            r.push_back(k);
    return r;
}

void ImportSpalten::siehBreite(int k, qsizetype laenge)
{
    breiten[size_t(k)] = std::max(breiten[size_t(k)], int(std::min<qsizetype>(laenge, hoechstens)));
}

bool ImportSpalten::ohneBreiten() const
{
    for (int k = 1; k <= 52; ++k)
        if (LL.DBBlockFeld(k).zahl(DBFeld::F("anz")) != 0)
            return false;
    return true;
}

void ImportSpalten::schreibeBreiten()
{
    for (int k = 1; k <= 52; ++k) {
        DBFeld& d = LL.DBBlockFeld(k);
        d.setZahl(DBFeld::F("anz"), std::max(d.zahl(DBFeld::F("anz")), breiten[size_t(k)]));
    }
}
