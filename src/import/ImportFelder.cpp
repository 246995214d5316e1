#include "import/ImportFelder.h"

#include "import/TLogbuchSchreiber.h"

int ImportFelder::neuesFeld(const QString& name, int spalte)
{
    liste.push_back({ name, spalte, 0, 0, 0 });
    return int(liste.size()) - 1;
}

int ImportFelder::neuesAusgelassenes(const QString& name)
{
    ausgelassen.push_back({ name, 0 });
    return int(ausgelassen.size()) - 1;
}

void ImportFelder::zaehleErsetzte(int feld, int werte, int satz)
{
    Feld& f = liste[size_t(feld)];
    if (werte <= 0)
        return;
    if (f.ersetzt == 0)
        f.ersetztErster = satz;
    f.ersetzt += werte;
}

bool ImportFelder::mitWert(int spalte) const
{
    for (const Feld& f : liste)
        if (f.spalte == spalte && f.werte > 0)
            return true;
    return false;
}

int ImportFelder::felderOhneSpalte() const
{
    int n = 0;
    for (const Feld& f : liste)
        n += f.spalte == 0 && f.werte > 0;
    return n;
}

int ImportFelder::werteOhneSpalte() const
{
    int n = 0;
    for (const Feld& f : liste)
        n += f.spalte == 0 ? f.werte : 0;
    return n;
}

int ImportFelder::werteErsetzt() const
{
    int n = 0;
    for (const Feld& f : liste)
        n += f.spalte > 0 ? f.ersetzt : 0;
    return n;
}

int ImportFelder::werteAusgelassen() const
{
    int n = 0;
    for (const Ausgelassen& a : ausgelassen)
        n += a.werte;
    return n;
}

void ImportFelder::berichte(TLogbuchSchreiber& s) const
{
    for (const QString& h : hinweise)
        s.meldeHinweis(h);
    // A field without a column lost all its values; one with a column those a later value of
    // the same record replaced.
    for (const Feld& f : liste)
        if (f.spalte == 0 && f.werte > 0)
            s.meldeFeldOhneSpalte(f.name, f.werte);
        else if (f.spalte > 0 && f.ersetzt > 0)
            s.meldeFeldDoppelt(f.name, f.ersetzt, f.ersetztErster);
    for (const Ausgelassen& a : ausgelassen)
        if (a.werte > 0)
            s.meldeFeldAusgelassen(a.name, a.werte);
}
