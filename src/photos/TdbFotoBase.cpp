#include "photos/TdbFotoBase.h"

#include "base/ToSetups.h"
#include "photos/TFotoADIF.h"
#include "photos/TFotoCIAMap.h"
#include "photos/TFotoFlagge.h"
#include "photos/TFotoQSL.h"
#include "photos/TFotoQSLGruppe.h"
#include "photos/ToDatFoto.h"
#include "radio/TdbPrefix.h"

#include <cstring>

namespace {

// The driver's record buffer seen as the record of the kind; the buffer is the record's size.
template <class R> R& satz(uint8_t* p)
{
    return *reinterpret_cast<R*>(p);
}

enum class Satz { Keiner, ADIF, QSL, Gruppe, Flagge, CIAMap };

Satz satzVon(enumFoto t)
{
    if (istADIFArt(t))
        return Satz::ADIF;
    if (istQSLArt(t))
        return Satz::QSL;
    if (t == eQSLGruppedb)
        return Satz::Gruppe;
    if (istFlaggenArt(t))
        return Satz::Flagge;
    if (t == eCIAMaps)
        return Satz::CIAMap;
    return Satz::Keiner;
}

QString leseLoc(const uint8_t* p)
{
    QString s;
    for (int i = 0; i < 6 && p[i] != 0; ++i)
        s += QChar(p[i]);
    return s;
}

void schreibeLoc(uint8_t* p, const QString& s)
{
    std::memset(p, 0, 6);
    for (int i = 0; i < std::min<qsizetype>(s.size(), 6); ++i)
        p[i] = uint8_t(s.at(i).unicode() & 0xFF);
}

} // namespace

TdbFotoBase::TdbFotoBase(enumFoto Typ, const QString& Verzeichnis, enumTreiberTyp TreiberTyp_)
    : TdbBase(TreiberTyp_)
    , typ(Typ)
    , verzeichnis(Verzeichnis)
{
    ToDatFoto& def = ToDatFotoDef();
    switch (typ) {
    case eQSLGruppedb:
        mitopendb = def.Open({ eQSLGruppe_dbneu }, TreiberLocal, TreiberTyp);
        break;
    case eFotoListe:
        mitopendb = def.Open({ eADIFFoto, eQSLFotoWj }, TreiberLocal, TreiberTyp);
        if (!ToSetups.getDirs()->DirDatenDK().isEmpty())
            def.Open({ eQSLFotoDk }, TreiberLocal, TreiberTyp);
        break;
    case eVerzeichnisQSLThumb:
        mitopendb = def.Open({ eQSLFotoWjThumb }, TreiberLocal, TreiberTyp, Verzeichnis);
        break;
    case eQSLGruppe_dbalt_:
    case eQSLGruppe_dbneu:
    case eVerzeichnisQSL:
    case eVerzeichnisDirekt:
    case eFotoDirekt:
        break;
    default:
        if (!getDB())
            mitopendb = def.Open({ typ }, TreiberLocal, TreiberTyp);
        break;
    }
}

TdbFotoBase::~TdbFotoBase()
{
    ToDatFoto& def = ToDatFotoDef();
    if (mitopendb) {
        switch (typ) {
        case eQSLGruppedb:
            def.Close({ eQSLGruppe_dbneu }, false, TreiberLocal, TreiberTyp);
            break;
        case eFotoListe:
            def.Close({ eADIFFoto, eQSLFotoWj }, false, TreiberLocal, TreiberTyp);
            break;
        case eVerzeichnisQSLThumb:
            def.Close({ eQSLFotoWjThumb }, false, TreiberLocal, TreiberTyp);
            break;
        default:
            def.Close({ typ }, false, TreiberLocal, TreiberTyp);
            break;
        }
    }
    if (typ == eFotoListe && !ToSetups.getDirs()->DirDatenDK().isEmpty())
        def.Close({ eQSLFotoDk }, false, TreiberLocal, TreiberTyp);
}

TdbTreiber* TdbFotoBase::getDB()
{
    return ToDatFotoDef().GetDB(typ, TreiberTyp, TreiberLocal, false);
}

uint8_t* TdbFotoBase::rec()
{
    if (satzVon(typ) == Satz::Keiner)
        return nullptr;
    return static_cast<uint8_t*>(getPRec(false));
}

int TdbFotoBase::KopfLaenge() const
{
    switch (satzVon(typ)) {
    case Satz::ADIF:
        return TFotoADIF::Kopf;
    case Satz::QSL:
        return TFotoQSL::Kopf;
    case Satz::Gruppe:
        return TFotoQSLGruppe::Kopf;
    case Satz::Flagge:
        return TFotoFlagge::Kopf;
    case Satz::CIAMap:
        return TFotoCIAMap::Kopf;
    default:
        return 0;
    }
}

int TdbFotoBase::MaxBildLaenge() const
{
    switch (satzVon(typ)) {
    case Satz::ADIF:
        return TFotoADIF::MaxBild;
    case Satz::QSL:
        return TFotoQSL::MaxBild;
    case Satz::Gruppe:
        return TFotoQSLGruppe::MaxBild;
    case Satz::Flagge:
        return TFotoFlagge::MaxBild;
    case Satz::CIAMap:
        return TFotoCIAMap::MaxBild;
    default:
        return 0;
    }
}

int32_t TdbFotoBase::ADIF()
{
    uint8_t* p = rec();
    if (!p)
        return 0;
    switch (satzVon(typ)) {
    case Satz::ADIF:
        return satz<TFotoADIF>(p).ADIF();
    case Satz::QSL:
        return satz<TFotoQSL>(p).ADIF();
    case Satz::Flagge:
        return satz<TFotoFlagge>(p).ADIF();
    case Satz::CIAMap:
        return satz<TFotoCIAMap>(p).ADIF();
    default:
        return 0;
    }
}

void TdbFotoBase::setADIF(int32_t v)
{
    uint8_t* p = rec();
    if (!p)
        return;
    switch (satzVon(typ)) {
    case Satz::ADIF:
        satz<TFotoADIF>(p).setADIF(v);
        break;
    case Satz::QSL:
        satz<TFotoQSL>(p).setADIF(v);
        break;
    case Satz::Flagge:
        satz<TFotoFlagge>(p).setADIF(v);
        break;
    case Satz::CIAMap:
        satz<TFotoCIAMap>(p).setADIF(v);
        break;
    default:
        break;
    }
}

uint8_t TdbFotoBase::Nr()
{
    uint8_t* p = rec();
    if (!p)
        return 0;
    switch (satzVon(typ)) {
    case Satz::ADIF:
        return satz<TFotoADIF>(p).Nr();
    case Satz::QSL:
        return satz<TFotoQSL>(p).Nr();
    case Satz::CIAMap:
        return satz<TFotoCIAMap>(p).Nr();
    default:
        return 0;
    }
}

void TdbFotoBase::setNr(uint8_t v)
{
    uint8_t* p = rec();
    if (!p)
        return;
    switch (satzVon(typ)) {
    case Satz::ADIF:
        satz<TFotoADIF>(p).setNr(v);
        break;
    case Satz::QSL:
        satz<TFotoQSL>(p).setNr(v);
        break;
    case Satz::CIAMap:
        satz<TFotoCIAMap>(p).setNr(v);
        break;
    default:
        break;
    }
}

int32_t TdbFotoBase::BildNr()
{
    uint8_t* p = rec();
    return p && satzVon(typ) == Satz::ADIF ? satz<TFotoADIF>(p).BildNr() : 0;
}

void TdbFotoBase::setBildNr(int32_t v)
{
    if (uint8_t* p = rec(); p && satzVon(typ) == Satz::ADIF)
        satz<TFotoADIF>(p).setBildNr(v);
}

int32_t TdbFotoBase::QSLNr()
{
    uint8_t* p = rec();
    if (!p)
        return 0;
    switch (satzVon(typ)) {
    case Satz::QSL:
        return satz<TFotoQSL>(p).QSLNr();
    case Satz::Gruppe:
        return satz<TFotoQSLGruppe>(p).aQSLNr();
    default:
        return 0;
    }
}

void TdbFotoBase::setQSLNr(int32_t v)
{
    uint8_t* p = rec();
    if (!p)
        return;
    if (satzVon(typ) == Satz::QSL)
        satz<TFotoQSL>(p).setQSLNr(v);
    else if (satzVon(typ) == Satz::Gruppe)
        satz<TFotoQSLGruppe>(p).setaQSLNr(v);
}

int32_t TdbFotoBase::BildLaenge()
{
    uint8_t* p = rec();
    if (!p)
        return 0;
    switch (satzVon(typ)) {
    case Satz::ADIF:
        return satz<TFotoADIF>(p).BildLaenge();
    case Satz::QSL:
        return satz<TFotoQSL>(p).BildLaenge();
    case Satz::Gruppe:
        return satz<TFotoQSLGruppe>(p).BildLaenge();
    case Satz::Flagge:
        return satz<TFotoFlagge>(p).BildLaenge();
    case Satz::CIAMap:
        return satz<TFotoCIAMap>(p).BildLaenge();
    default:
        return 0;
    }
}

void TdbFotoBase::setBildLaenge(int32_t v)
{
    uint8_t* p = rec();
    if (!p)
        return;
    switch (satzVon(typ)) {
    case Satz::ADIF:
        satz<TFotoADIF>(p).setBildLaenge(v);
        break;
    case Satz::QSL:
        satz<TFotoQSL>(p).setBildLaenge(v);
        break;
    case Satz::Gruppe:
        satz<TFotoQSLGruppe>(p).setBildLaenge(v);
        break;
    case Satz::Flagge:
        satz<TFotoFlagge>(p).setBildLaenge(v);
        break;
    case Satz::CIAMap:
        satz<TFotoCIAMap>(p).setBildLaenge(v);
        break;
    default:
        break;
    }
}

uint8_t* TdbFotoBase::BildDaten()
{
    uint8_t* p = rec();
    if (!p || satzVon(typ) == Satz::Flagge)
        return nullptr;
    return p + KopfLaenge();
}

uint8_t* TdbFotoBase::FlaggeBildDaten()
{
    uint8_t* p = rec();
    return p && satzVon(typ) == Satz::Flagge ? p + TFotoFlagge::Kopf : nullptr;
}

QByteArray TdbFotoBase::BildBytes()
{
    uint8_t* p = rec();
    if (!p || satzVon(typ) == Satz::Keiner)
        return {};
    // A damaged length must not read past the picture area.
    const int n = std::clamp<int>(BildLaenge(), 0, MaxBildLaenge());
    return QByteArray(reinterpret_cast<const char*>(p + KopfLaenge()), n);
}

void TdbFotoBase::setBildBytes(const QByteArray& b)
{
    uint8_t* p = rec();
    if (!p || satzVon(typ) == Satz::Keiner)
        return;
    const int n = int(std::min<qsizetype>(b.size(), MaxBildLaenge()));
    std::memcpy(p + KopfLaenge(), b.constData(), size_t(n));
    setBildLaenge(n);
}

QString TdbFotoBase::Autor()
{
    uint8_t* p = rec();
    return p && satzVon(typ) == Satz::ADIF ? satz<TFotoADIF>(p).Autor() : QString();
}

void TdbFotoBase::setAutor(const QString& s)
{
    if (uint8_t* p = rec(); p && satzVon(typ) == Satz::ADIF)
        satz<TFotoADIF>(p).setAutor(s);
}

QString TdbFotoBase::gespeicherterTitel()
{
    uint8_t* p = rec();
    if (!p)
        return {};
    if (satzVon(typ) == Satz::ADIF)
        return satz<TFotoADIF>(p).Titel();
    if (satzVon(typ) == Satz::QSL)
        return satz<TFotoQSL>(p).Titel();
    return {};
}

void TdbFotoBase::setGespeicherterTitel(const QString& s)
{
    uint8_t* p = rec();
    if (!p)
        return;
    if (satzVon(typ) == Satz::ADIF)
        satz<TFotoADIF>(p).setTitel(s);
    else if (satzVon(typ) == Satz::QSL)
        satz<TFotoQSL>(p).setTitel(s);
}

QString TdbFotoBase::laenderName(int32_t adif)
{
    if (!dbPref)
        dbPref = std::make_unique<TdbPrefix>(ePrefix, TreiberTyp);
    if (dbPref->ADIFNr() == adif || dbPref->FindeADIF(adif))
        return dbPref->Country();
    return {};
}

QString TdbFotoBase::Titel(bool komplett)
{
    QString r;
    if (satzVon(typ) == Satz::ADIF) {
        r = gespeicherterTitel();
        const qsizetype v = r.indexOf(QLatin1String("##"));
        if (v >= 0)
            r = r.left(v);
        // Cut at "---" only: a title with a plain "--" keeps its text.
        const qsizetype d = r.indexOf(QLatin1String("---"));
        if (!komplett && d >= 0)
            r = r.left(d);
    } else if (satzVon(typ) == Satz::QSL) {
        r = gespeicherterTitel();
    }
    static const QStringList ziffern = { QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
        QStringLiteral("4"), QStringLiteral("5") };
    if ((r.isEmpty() || ziffern.contains(r)) && ADIF() > 0) {
        const QString land = laenderName(ADIF());
        if (!land.isEmpty())
            r = land;
    }
    return r;
}

void TdbFotoBase::setTitel(const QString& s)
{
    if (satzVon(typ) == Satz::ADIF) {
        const QString alt = gespeicherterTitel();
        const qsizetype v = alt.indexOf(QLatin1String("##"));
        setGespeicherterTitel((s + (v >= 0 ? alt.mid(v) : QString())).left(50));
    } else if (satzVon(typ) == Satz::QSL) {
        setGespeicherterTitel(s.left(50));
    }
}

QString TdbFotoBase::Version()
{
    if (satzVon(typ) != Satz::ADIF)
        return {};
    const QString t = gespeicherterTitel();
    const qsizetype v = t.indexOf(QLatin1String("##"));
    return v >= 0 ? t.mid(v + 2) : QString();
}

void TdbFotoBase::setVersion(const QString& s)
{
    if (satzVon(typ) != Satz::ADIF)
        return;
    QString t = gespeicherterTitel();
    const qsizetype v = t.indexOf(QLatin1String("##"));
    if (v >= 0)
        t = t.left(v);
    if (!s.isEmpty())
        t += QStringLiteral("##") + s;
    setGespeicherterTitel(t.left(50));
}

QString TdbFotoBase::Bemerkung()
{
    uint8_t* p = rec();
    return p && satzVon(typ) == Satz::QSL ? satz<TFotoQSL>(p).Bemerkung() : QString();
}

void TdbFotoBase::setBemerkung(const QString& s)
{
    if (uint8_t* p = rec(); p && satzVon(typ) == Satz::QSL)
        satz<TFotoQSL>(p).setBemerkung(s);
}

QString TdbFotoBase::Name()
{
    uint8_t* p = rec();
    return p && satzVon(typ) == Satz::Gruppe ? satz<TFotoQSLGruppe>(p).Name() : QString();
}

void TdbFotoBase::setName(const QString& s)
{
    if (uint8_t* p = rec(); p && satzVon(typ) == Satz::Gruppe)
        satz<TFotoQSLGruppe>(p).setName(s);
}

QString TdbFotoBase::Loc()
{
    uint8_t* p = rec();
    if (!p)
        return {};
    if (satzVon(typ) == Satz::ADIF)
        return leseLoc(p + TFotoADIF::OffLoc);
    if (satzVon(typ) == Satz::QSL)
        return leseLoc(p + TFotoQSL::OffLoc);
    return {};
}

void TdbFotoBase::setLoc(const QString& s)
{
    uint8_t* p = rec();
    if (!p)
        return;
    if (satzVon(typ) == Satz::ADIF)
        schreibeLoc(p + TFotoADIF::OffLoc, s);
    else if (satzVon(typ) == Satz::QSL)
        schreibeLoc(p + TFotoQSL::OffLoc, s);
}

bool TdbFotoBase::istVerzeichnis()
{
    uint8_t* p = rec();
    return p && satzVon(typ) == Satz::QSL && satz<TFotoQSL>(p).Verzeichnis();
}

void TdbFotoBase::setVerzeichnis(bool b)
{
    if (uint8_t* p = rec(); p && satzVon(typ) == Satz::QSL)
        satz<TFotoQSL>(p).setVerzeichnis(b);
}

bool TdbFotoBase::istEins()
{
    uint8_t* p = rec();
    return p && satzVon(typ) == Satz::QSL && satz<TFotoQSL>(p).IstEins();
}

void TdbFotoBase::setIstEins(bool b)
{
    if (uint8_t* p = rec(); p && satzVon(typ) == Satz::QSL)
        satz<TFotoQSL>(p).setIstEins(b);
}

int32_t TdbFotoBase::RueckseiteNr()
{
    uint8_t* p = rec();
    return p && satzVon(typ) == Satz::QSL ? satz<TFotoQSL>(p).RueckseiteNr() : 0;
}

void TdbFotoBase::setRueckseiteNr(int32_t v)
{
    if (uint8_t* p = rec(); p && satzVon(typ) == Satz::QSL)
        satz<TFotoQSL>(p).setRueckseiteNr(v);
}

bool TdbFotoBase::istVonDK()
{
    uint8_t* p = rec();
    return p && satzVon(typ) == Satz::Gruppe && satz<TFotoQSLGruppe>(p).VonDK();
}

void TdbFotoBase::setIstVonDK(bool b)
{
    if (uint8_t* p = rec(); p && satzVon(typ) == Satz::Gruppe)
        satz<TFotoQSLGruppe>(p).setVonDK(b);
}

bool TdbFotoBase::Erste(uint8_t index, const QString&, bool)
{
    if (istFlaggenArt(typ)) {
        aktSortindex = 1;
        return TdbBase::Erste(1, eDBLimitAll, QString());
    }
    if (istADIFArt(typ) || istQSLArt(typ)) {
        const uint8_t k = index != 0 ? index : istADIFArt(typ) ? 3 : 2;
        aktSortindex = k;
        return TdbBase::Erste(k, eDBLimitAll, QString());
    }
    return false;
}
