#include "db/TSqliteFelder.h"

#include "db/SqlText.h"

#include <QStringList>

TSqliteFelder::TSqliteFelder()
{
    arr.reserve(100);
}

void TSqliteFelder::add(const QString& Name, const QString& FeldTyp, const QString& Schluessel)
{
    TSqLiteFeld f;
    f.Name = Name;
    f.Feldtyp = FeldTyp;
    f.Schluessel = Schluessel;
    if (FeldTyp == QLatin1String("BLOB") && Name != QLatin1String("Image")
        && Name != QLatin1String("Thumb")) {
        f.Wert = QStringLiteral(":Rec");
        BlobVorhanden = true;
    }
    arr.push_back(std::move(f));
    ++MaxIndex;
    ++stand;
    if (FeldTyp == QLatin1String("AUTOKEY"))
        FeldIndexAutoKey = MaxIndex;
    if (Name == QLatin1String("hrowID"))
        FeldIndexrowID = MaxIndex;
    if (!nachName.contains(Name))
        nachName.insert(Name, MaxIndex);
}

PSqLiteFeld TSqliteFelder::get(int index)
{
    return index >= 1 && index <= MaxIndex ? &arr[size_t(index - 1)] : nullptr;
}

const TSqLiteFeld* TSqliteFelder::get(int index) const
{
    return index >= 1 && index <= MaxIndex ? &arr[size_t(index - 1)] : nullptr;
}

int TSqliteFelder::position(const QString& Name) const
{
    return nachName.value(Name, 0);
}

void TSqliteFelder::SetWert(int index, const QString& Wert)
{
    if (auto* f = get(index))
        f->Wert = Wert;
}

void TSqliteFelder::SetWert(const QString& Name, const QString& Wert)
{
    SetWert(position(Name), Wert);
}

QString TSqliteFelder::getWert(const QString& Name) const
{
    return getWert(position(Name));
}

QString TSqliteFelder::getWert(int index) const
{
    const auto* f = get(index);
    return f ? f->Wert : QString();
}

void TSqliteFelder::SetTyp(int index, const QString& Typ)
{
    if (auto* f = get(index)) {
        f->Feldtyp = Typ;
        ++stand;
        if (Typ == QLatin1String("AUTOKEY"))
            FeldIndexAutoKey = index;
    }
}

void TSqliteFelder::SetInaktiv(const QString& AktNamen)
{
    for (auto& f : arr) {
        if (AktNamen.isEmpty())
            f.inaktiv = false;
        else if (!AktNamen.contains(f.Name)) // a plain substring test, as the callers expect
            f.inaktiv = true;
    }
}

QString TSqliteFelder::paramName(const QString& Name, int position)
{
    return SqlText::ident(Name) == Name ? u':' + Name : QStringLiteral(":p%1").arg(position);
}

void TSqliteFelder::baueListen()
{
    if (gebautAutoKey == FeldIndexAutoKey && gebautRowID == FeldIndexrowID)
        return;
    QStringList namen, params;
    positionen.clear();
    for (int p = 1; p <= MaxIndex; ++p) {
        if (p == FeldIndexAutoKey || p == FeldIndexrowID)
            continue;
        const QString& n = arr[size_t(p - 1)].Name;
        namen << SqlText::ident(n);
        params << paramName(n, p);
        positionen.push_back(p);
    }
    sAlleFelder = namen.join(u',');
    sAlleParams = params.join(u',');
    gebautAutoKey = FeldIndexAutoKey;
    gebautRowID = FeldIndexrowID;
}

QString TSqliteFelder::AlleFelder()
{
    baueListen();
    return sAlleFelder;
}

QString TSqliteFelder::AlleParams()
{
    baueListen();
    return sAlleParams;
}

const std::vector<int>& TSqliteFelder::AllePositionen()
{
    baueListen();
    return positionen;
}

QString TSqliteFelder::AlleWerte() const
{
    QStringList werte;
    for (int p = 1; p <= MaxIndex; ++p)
        if (p != FeldIndexAutoKey && p != FeldIndexrowID)
            werte << SqlText::literal(arr[size_t(p - 1)].Wert);
    return werte.join(u',');
}
