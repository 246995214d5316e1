#include "logbook/TdbProjectBase.h"

#include "base/ToStrings.h"
#include "db/DbMeldung.h"
#include "logbook/TToDatProject.h"
#include "logbook/TToProjecte.h"
#include "logbook/TdbProject.h"

#include <cstring>

namespace {

enumTreiberTyp treiberFuer(enumProject Typ, enumTreiberTyp TreiberTyp)
{
    return Typ == eProjectProject || Typ == eProjectProjectTemp ? ToProjecte().TestDKTreiber() : TreiberTyp;
}

} // namespace

TdbProjectBase::TdbProjectBase(enumProject t, uint8_t Nr, enumTreiberTyp tt)
    : TdbBase(treiberFuer(t, tt))
    , Typ(t)
    , LBFelderIntern(std::make_unique<TLBFelderDK3_100>())
    , iProject(std::make_unique<TRecProject>())
    , neuProject(std::make_unique<TRecProject>())
    , iAuswertung(std::make_unique<TAuswertung>())
    , neuAuswertung(std::make_unique<TAuswertung>())
    , iLabel(std::make_unique<TRecLabel>())
    , neuLabel(std::make_unique<TRecLabel>())
    , iNotiz(std::make_unique<TRecLabelNotiz>())
    , neuNotiz(std::make_unique<TRecLabelNotiz>())
{
    if (!getDB())
        mitopendb = ToDatProject().Open(enumsetProject { Typ }, TreiberLocal, Nr, TreiberTyp);
}

TdbProjectBase::~TdbProjectBase()
{
    if (mitopendb)
        ToDatProject().Close(enumsetProject { Typ }, false, TreiberLocal, TreiberTyp);
}

TdbTreiber* TdbProjectBase::getDB()
{
    return ToDatProject().GetDB(Typ, TreiberTyp, TreiberLocal, false);
}

uint8_t* TdbProjectBase::roh(bool neu)
{
    if (istProjectArt(Typ))
        return (neu ? neuProject : iProject)->roh();
    if (Typ == eProjectAuswertung)
        return (neu ? neuAuswertung : iAuswertung)->roh();
    if (istLabelArt(Typ))
        return (neu ? neuLabel : iLabel)->roh();
    if (istNotizArt(Typ))
        return (neu ? neuNotiz : iNotiz)->roh();
    return nullptr;
}

int TdbProjectBase::recGroesse() const
{
    return TToDatProject::RecGroesse(Typ == eProjectProjectDk2 ? eProjectProject : Typ);
}

void TdbProjectBase::reload_(bool updateNeuRec, bool, bool erzwingen)
{
    const auto* p = static_cast<const uint8_t*>(getPRec(erzwingen));
    uint8_t* i = roh(false);
    if (!p || !i)
        return;
    std::memcpy(i, p, size_t(recGroesse()));
    // A used length beyond the block (another writer, a damaged row) reads as the block's size,
    // so nothing behind the record is ever read or stored for it.
    if (istProjectArt(Typ))
        iProject->setLBlockGroesseRoh(iProject->LBlockGroesse());
    else if (istLabelArt(Typ))
        iLabel->setLBlockGroesseRoh(iLabel->LBlockGroesse());
    else if (istNotizArt(Typ))
        iNotiz->setLaengeRoh(iNotiz->Laenge());
    if (updateNeuRec)
        std::memcpy(roh(true), i, size_t(recGroesse()));
}

QString TdbProjectBase::getHauptKeyStr()
{
    const bool isam = TreiberTyp == eTreiberIsam;
    if (istLabelArt(Typ)) {
        const TRecLabel& r = *iLabel;
        return ToStrings.PadCut(r.Gruppe(), 10, isam) + sqlTrenner() + ToStrings.PadCut(r.Name(), 20, isam)
            + sqlTrenner() + ToStrings.int2link(r.lfdNummer(), isam);
    }
    int32_t nr = 0;
    if (istProjectArt(Typ))
        nr = iProject->autore();
    else if (Typ == eProjectAuswertung)
        nr = iAuswertung->autore();
    else if (istNotizArt(Typ))
        nr = iNotiz->autore();
    return ToStrings.link2KeyStr(nr, isam);
}

bool TdbProjectBase::laengeGueltig() const
{
    auto inBlock = [](int32_t n, int max) { return n >= 0 && n <= max; };
    if (istProjectArt(Typ))
        return inBlock(neuProject->LBlockGroesseRoh(), TRecProject::MaxLBlock);
    if (istLabelArt(Typ))
        return inBlock(neuLabel->LBlockGroesseRoh(), TRecLabel::MaxLBlock);
    if (istNotizArt(Typ))
        return inBlock(neuNotiz->LaengeRoh(), TRecLabelNotiz::MaxLBlock);
    return true;
}

bool TdbProjectBase::schreibe(bool neu, enumDBChangeTyp Fast)
{
    auto* p = static_cast<uint8_t*>(getPRec(false));
    if (!p)
        return false;
    // A used length beyond the block would store bytes the record does not have.
    if (!laengeGueltig()) {
        DbMeldung::fehler(
            QStringLiteral("Satz nicht gespeichert: die Länge des Textblocks liegt außerhalb des Satzes."));
        return false;
    }
    std::memcpy(p, roh(true), size_t(recGroesse()));
    const int laenge = Typ == eProjectAuswertung ? 0 : TToDatProject::GespeicherteLaenge(Typ, p);
    const bool ok = neu ? AddPrim(eDBAddStd, laenge) : ChangePrim(Fast, laenge);
    if (!ok)
        return false;
    if (neu) {
        // The number the driver gave the new record.
        auto* q = static_cast<const uint8_t*>(getPRec(false));
        if (q)
            std::memcpy(roh(true) + 4, q + 4, 4);
    }
    std::memcpy(roh(false), roh(true), size_t(recGroesse()));
    return true;
}

bool TdbProjectBase::Change(enumDBChangeTyp Fast)
{
    if (!FindeIntern(false))
        return false;
    if (Typ == eProjectProjectDk2)
        return false;
    return schreibe(false, Fast);
}

bool TdbProjectBase::Add()
{
    ClearPrim();
    if (!getDB() || Typ == eProjectProjectDk2)
        return false;
    return schreibe(true, eDBChangeStd);
}

void TdbProjectBase::Clear()
{
    ClearPrim();
    if (Typ == eProjectProjectDk2)
        return;
    if (uint8_t* n = roh(true)) {
        std::memset(n, 0, size_t(recGroesse()));
        std::memset(roh(false), 0, size_t(recGroesse()));
    }
}

void TdbProjectBase::setLogVorgabe(const TLogVorgabe& LV)
{
    if (istProjectArt(Typ))
        neuProject->LogVorgabe = LV;
    else if (Typ == eProjectAuswertung)
        ToProjecte().getAktProject()->setLogVorgabe(LV);
}

int32_t TdbProjectBase::autore() const
{
    if (istProjectArt(Typ))
        return neuProject->autore();
    if (Typ == eProjectAuswertung)
        return neuAuswertung->autore();
    if (istLabelArt(Typ))
        return neuLabel->autore();
    if (istNotizArt(Typ))
        return neuNotiz->autore();
    return 0;
}

QString TdbProjectBase::Name() const
{
    if (istProjectArt(Typ))
        return neuProject->Name();
    if (Typ == eProjectAuswertung)
        return neuAuswertung->Name();
    if (istLabelArt(Typ))
        return neuLabel->Name();
    return QString();
}

void TdbProjectBase::setName(const QString& s)
{
    if (istProjectArt(Typ))
        neuProject->setName(s);
    else if (Typ == eProjectAuswertung)
        neuAuswertung->setName(s);
    else if (istLabelArt(Typ))
        neuLabel->setName(s);
}

QString TdbProjectBase::Bemerkung() const
{
    if (istProjectArt(Typ))
        return neuProject->Bemerkung();
    if (Typ == eProjectAuswertung)
        return neuAuswertung->Bemerkung();
    return QString();
}

void TdbProjectBase::setBemerkung(const QString& s)
{
    if (istProjectArt(Typ))
        neuProject->setBemerkung(s);
    else if (Typ == eProjectAuswertung)
        neuAuswertung->setBemerkung(s);
}

QString TdbProjectBase::Gruppe() const
{
    return istLabelArt(Typ) ? neuLabel->Gruppe() : QString();
}

TLLogbuch* TdbProjectBase::getLLP()
{
    if (istProjectArt(Typ))
        return &neuProject->LL;
    if (Typ == eProjectAuswertung)
        return &neuAuswertung->LL;
    if (istLabelArt(Typ))
        return &neuLabel->LL;
    return nullptr;
}

TLLogbuch TdbProjectBase::getLL_()
{
    const TLLogbuch* p = getLLP();
    return p ? *p : TLLogbuch {};
}

void TdbProjectBase::setLL(const TLLogbuch& LL)
{
    if (TLLogbuch* p = getLLP())
        *p = LL;
}

// The layout counters and names serve the label kind itself but not its templates and samples.
QString TdbProjectBase::ImportDatei()
{
    const TLLogbuch* p = (istLabelArt(Typ) && Typ != eProjectLabel) ? nullptr : getLLP();
    return p ? p->ImportDatei() : QString();
}

uint8_t TdbProjectBase::DateiTyp()
{
    const TLLogbuch* p = (istLabelArt(Typ) && Typ != eProjectLabel) ? nullptr : getLLP();
    return p ? p->DateiTyp() : 0;
}

QString TdbProjectBase::LogbuchProgramm()
{
    const TLLogbuch* p = (istLabelArt(Typ) && Typ != eProjectLabel) ? nullptr : getLLP();
    return p ? p->Logbuchprogramm() : QString();
}

TLogVorgabe* TdbProjectBase::getLogVorgabeP()
{
    if (istProjectArt(Typ))
        return &neuProject->LogVorgabe;
    if (Typ == eProjectAuswertung)
        return ToProjecte().getAktProject()->getLogVorgabeP();
    return nullptr;
}

TLogBuchA2000* TdbProjectBase::getLogVorgabePL()
{
    TLogVorgabe* p = getLogVorgabeP();
    return p ? &p->L_ : nullptr;
}

void TdbProjectBase::getLogVorgabe_(TLogVorgabe& dest)
{
    if (const TLogVorgabe* p = getLogVorgabeP())
        dest = *p;
}

const TLBFeld* TdbProjectBase::getLBFeldP(int index, bool)
{
    const TLBFelderDK3_100& vorgabe = ToProjecte().DK3LBFelder;
    if (Typ == eProjectProject || Typ == eProjectProjectTemp || Typ == eProjectAuswertung) {
        if (index >= 1 && index <= 50) {
            TLBFeld& e = Typ == eProjectAuswertung ? neuAuswertung->LBFelder_50.feld(index)
                                                   : neuProject->LBFelder_50.feld(index);
            // A project's empty slot takes the default into its own record.
            if (Typ != eProjectAuswertung && e.Wert() == 0)
                e = vorgabe.feld(index);
            return &e;
        }
        if (index >= 51 && index <= 60) {
            const TLBFeld& e = Typ == eProjectAuswertung ? neuAuswertung->LBFelder_10.feld(index - 50)
                                                         : neuProject->LBFelder_10.feld(index - 50);
            return e.Wert() == 0 ? &vorgabe.feld(index) : &e;
        }
        return nullptr;
    }
    if (istLabelArt(Typ) && index >= 1 && index <= 100)
        return &vorgabe.feld(index);
    return nullptr;
}

TLBFeld TdbProjectBase::getLBFeld(int index, bool EGB)
{
    const TLBFeld* p = getLBFeldP(index, EGB);
    return p ? *p : TLBFeld {};
}

const TLBFelderDK3_100* TdbProjectBase::getLBFelderP(bool EGB)
{
    if (istLabelArt(Typ))
        return &ToProjecte().DK3LBFelder;
    if (Typ != eProjectProject && Typ != eProjectProjectTemp && Typ != eProjectAuswertung)
        return nullptr;
    // Built anew on every call, so the table always follows the record the object stands on.
    TLBFelderDK3_100& t = *LBFelderIntern;
    t = TLBFelderDK3_100 {};
    for (int i = 1; i <= 60; ++i)
        t.feld(i) = *getLBFeldP(i, EGB);
    if (Typ == eProjectAuswertung) {
        for (int i = 48; i <= 50; ++i) {
            if (EGB && t.feld(i).Wert() == 0)
                ToProjecte().InitProjectDK3(uint8_t(i), t, Typ);
            else if (!EGB)
                t.feld(i).setkeylen(0);
        }
    }
    return &t;
}

TLBFelderDK3_100 TdbProjectBase::getLBFelder(bool EGB)
{
    const TLBFelderDK3_100* p = getLBFelderP(EGB);
    return p ? *p : TLBFelderDK3_100 {};
}

void TdbProjectBase::setLBFelder(const TLBFelderDK3_100& t)
{
    TLBFelderDK3_50* f50 = nullptr;
    TLBFelderDK3_10* f10 = nullptr;
    if (Typ == eProjectProject || Typ == eProjectProjectTemp) {
        f50 = &neuProject->LBFelder_50;
        f10 = &neuProject->LBFelder_10;
    } else if (Typ == eProjectAuswertung) {
        f50 = &neuAuswertung->LBFelder_50;
        f10 = &neuAuswertung->LBFelder_10;
    } else
        return;
    for (int i = 1; i <= 50; ++i)
        f50->feld(i) = t.feld(i);
    for (int i = 1; i <= 10; ++i)
        f10->feld(i) = t.feld(50 + i);
}

int TdbProjectBase::LBFeldMin() const
{
    return (Typ == eProjectProject || Typ == eProjectProjectTemp || Typ == eProjectAuswertung
               || istLabelArt(Typ))
        ? 1
        : 0;
}

int TdbProjectBase::LBFeldMax() const
{
    if (Typ == eProjectProject || Typ == eProjectProjectTemp || Typ == eProjectAuswertung)
        return 60;
    return istLabelArt(Typ) ? 100 : 0;
}

int TdbProjectBase::GlobCNr2LBIndex(int GlobCNr, bool EGB)
{
    const int bis = LBFeldMax();
    for (int i = LBFeldMin(); i >= 1 && i <= bis; ++i) {
        const TLBFeld* f = getLBFeldP(i, EGB);
        if (f && f->Wert() == GlobCNr)
            return i;
    }
    return -1;
}

int32_t TdbProjectBase::LBlockgroesse() const
{
    if (istProjectArt(Typ))
        return neuProject->LBlockGroesse();
    if (istLabelArt(Typ))
        return neuLabel->LBlockGroesse();
    return 0;
}

bool TdbProjectBase::setLBlockgroesse(int32_t n)
{
    if (istProjectArt(Typ) && n >= 0 && n <= TRecProject::MaxLBlock) {
        neuProject->setLBlockGroesseRoh(n);
        return true;
    }
    if (istLabelArt(Typ) && n >= 0 && n <= TRecLabel::MaxLBlock) {
        neuLabel->setLBlockGroesseRoh(n);
        return true;
    }
    return false;
}

// ---- Settings accessors ----

namespace {

// The evaluation field of a setting; an empty name stands for none.
consteval RecFeld auswertungsFeld(std::string_view name)
{
    return name.empty() ? RecFeld {} : TAuswertung::F(name);
}

template <EinstTyp T, class R> typename Einst<T>::Wert liesAus(const R& r, const RecFeld& f)
{
    if constexpr (T == EinstTyp::Bool)
        return r.schalter(f);
    else if constexpr (T == EinstTyp::Byte)
        return uint8_t(r.zahl(f));
    else if constexpr (T == EinstTyp::Int)
        return r.zahl(f);
    else if constexpr (T == EinstTyp::Text)
        return r.text(f);
    else
        return r.zeichen(f);
}

template <EinstTyp T, class R> void schreibIn(R& r, const RecFeld& f, typename Einst<T>::Param v)
{
    if constexpr (T == EinstTyp::Bool)
        r.setSchalter(f, v);
    else if constexpr (T == EinstTyp::Byte || T == EinstTyp::Int)
        r.setZahl(f, v);
    else if constexpr (T == EinstTyp::Text)
        r.setText(f, v);
    else
        r.setZeichen(f, v);
}

} // namespace

TRecProject* TdbProjectBase::aktProjektRec()
{
    TdbProject* p = ToProjecte().getAktProject();
    if (!p || static_cast<TdbProjectBase*>(p) == this || !p->istProjekt())
        return nullptr;
    return &p->neuRecProject();
}

template <EinstTyp T>
typename Einst<T>::Wert TdbProjectBase::liesEinst(const RecFeld& pf, const RecFeld& af, EinstDienst d)
{
    if (istProjekt())
        return liesAus<T>(*neuProject, pf);
    if (Typ == eProjectAuswertung) {
        if (d == EinstDienst::PA && !af.name.empty())
            return liesAus<T>(*neuAuswertung, af);
        if (d == EinstDienst::PD)
            if (TRecProject* r = aktProjektRec())
                return liesAus<T>(*r, pf);
    }
    return typename Einst<T>::Wert {};
}

template <EinstTyp T>
void TdbProjectBase::schreibEinst(
    const RecFeld& pf, const RecFeld& af, EinstDienst d, typename Einst<T>::Param v)
{
    if (istProjekt())
        schreibIn<T>(*neuProject, pf, v);
    else if (Typ == eProjectAuswertung && d == EinstDienst::PA && !af.name.empty())
        schreibIn<T>(*neuAuswertung, af, v);
}

#define MORVATH_EINST_DEF(T, get, set, pf, af, d)                                                            \
    namespace {                                                                                              \
    constexpr RecFeld P_##get = TRecProject::F(pf);                                                          \
    constexpr RecFeld A_##get = auswertungsFeld(af);                                                         \
    static_assert(Einst<EinstTyp::T>::passt(P_##get), "setting of another kind: " pf);                       \
    static_assert(A_##get.name.empty() || Einst<EinstTyp::T>::passt(A_##get), "setting kind: " af);          \
    }                                                                                                        \
    typename Einst<EinstTyp::T>::Wert TdbProjectBase::get()                                                  \
    {                                                                                                        \
        return liesEinst<EinstTyp::T>(P_##get, A_##get, EinstDienst::d);                                     \
    }                                                                                                        \
    void TdbProjectBase::set(typename Einst<EinstTyp::T>::Param v)                                           \
    {                                                                                                        \
        schreibEinst<EinstTyp::T>(P_##get, A_##get, EinstDienst::d, v);                                      \
    }
MORVATH_PROJECT_EINSTELLUNGEN(MORVATH_EINST_DEF)
#undef MORVATH_EINST_DEF

QString TdbProjectBase::getStabEinzelModi(int index)
{
    static constexpr RecFeld f = TRecProject::F("stabEinzelModi");
    if (index < 1 || index > f.anzahl)
        return QString();
    if (istProjekt())
        return neuProject->text(f, index);
    if (Typ == eProjectAuswertung)
        if (TRecProject* r = aktProjektRec())
            return r->text(f, index);
    return QString();
}

void TdbProjectBase::setStabEinzelModi(int index, const QString& s)
{
    static constexpr RecFeld f = TRecProject::F("stabEinzelModi");
    if (istProjekt() && index >= 1 && index <= f.anzahl)
        neuProject->setText(f, s, index);
}

QString TdbProjectBase::getStatalleEinzelModi(int index)
{
    static constexpr RecFeld f = TRecProject::F("statalleEinzelModi");
    return istProjekt() && index >= 1 && index <= f.anzahl ? neuProject->text(f, index) : QString();
}

void TdbProjectBase::setStatalleEinzelModi(int index, const QString& s)
{
    static constexpr RecFeld f = TRecProject::F("statalleEinzelModi");
    if (istProjekt() && index >= 1 && index <= f.anzahl)
        neuProject->setText(f, s, index);
}

QString TdbProjectBase::exportnachadresse()
{
    if (istProjekt())
        return neuProject->text(TRecProject::F("exportnachadresse1"))
            + neuProject->text(TRecProject::F("exportnachadresse2"));
    if (Typ == eProjectAuswertung)
        return neuAuswertung->text(TAuswertung::F("exportnachadresse"));
    return QString();
}

void TdbProjectBase::setExportnachAdresse(const QString& s)
{
    if (istProjekt()) {
        static constexpr RecFeld f1 = TRecProject::F("exportnachadresse1");
        neuProject->setText(f1, s.left(f1.zeichen()));
        neuProject->setText(TRecProject::F("exportnachadresse2"), s.mid(f1.zeichen()));
    } else if (Typ == eProjectAuswertung)
        neuAuswertung->setText(TAuswertung::F("exportnachadresse"), s);
}

int32_t TdbProjectBase::LEScaleI()
{
    if (!istProjekt())
        return 0;
    const int32_t v = neuProject->zahl(TRecProject::F("LEScaleI"));
    return v == 0 ? 100 : v;
}

void TdbProjectBase::setLEScaleI(int32_t i)
{
    if (istProjekt())
        neuProject->setZahl(TRecProject::F("LEScaleI"), i);
}

int32_t TdbProjectBase::lfdNummer()
{
    if (istProjekt())
        return neuProject->zahl(TRecProject::F("_lfdNummer"));
    return istLabelArt(Typ) ? neuLabel->lfdNummer() : 0;
}

void TdbProjectBase::setlfdNummer(int32_t i)
{
    if (istProjekt())
        neuProject->setZahl(TRecProject::F("_lfdNummer"), i);
    else if (istLabelArt(Typ))
        neuLabel->setlfdNummer(i);
}

int32_t TdbProjectBase::DSAnzahl()
{
    if (istProjekt())
        return neuProject->zahl(TRecProject::F("DSAnzahl"));
    return istLabelArt(Typ) ? neuLabel->zahl(TRecLabel::F("DSAnzahl")) : 0;
}

void TdbProjectBase::setDSAnzahl(int32_t i)
{
    if (istProjekt())
        neuProject->setZahl(TRecProject::F("DSAnzahl"), i);
    else if (istLabelArt(Typ))
        neuLabel->setZahl(TRecLabel::F("DSAnzahl"), i);
}

// The layout counters serve the label kind itself but not its templates and samples.
int32_t TdbProjectBase::LogbuchAnzahl()
{
    const TLLogbuch* p = (istLabelArt(Typ) && Typ != eProjectLabel) ? nullptr : getLLP();
    return p ? p->LogbuchAnzahl() : 0;
}

void TdbProjectBase::setLogbuchAnzahl(int32_t i)
{
    if (TLLogbuch* p = (istLabelArt(Typ) && Typ != eProjectLabel) ? nullptr : getLLP())
        p->setLogbuchAnzahl(i);
}

int32_t TdbProjectBase::QSOAnzahl()
{
    const TLLogbuch* p = (istLabelArt(Typ) && Typ != eProjectLabel) ? nullptr : getLLP();
    return p ? p->QSOAnzahl() : 0;
}

void TdbProjectBase::setQSOAnzahl(int32_t i)
{
    if (TLLogbuch* p = (istLabelArt(Typ) && Typ != eProjectLabel) ? nullptr : getLLP())
        p->setQSOAnzahl(i);
}

TarrByteMaxDBBlock TdbProjectBase::QSOFelderFavoriten()
{
    TarrByteMaxDBBlock t {};
    if (Typ == eProjectProject) {
        const QByteArray b = neuProject->LogVorgabe.bytes(TLogVorgabe::F("qsofelderfavoriten"));
        std::memcpy(t.data(), b.constData(), t.size());
    }
    return t;
}

void TdbProjectBase::setQSOFelderFavoriten(const TarrByteMaxDBBlock& t)
{
    if (Typ == eProjectProject)
        neuProject->LogVorgabe.setBytes(TLogVorgabe::F("qsofelderfavoriten"),
            QByteArray(reinterpret_cast<const char*>(t.data()), qsizetype(t.size())));
}

bool TdbProjectBase::QSOFelderFavoritenTexthint()
{
    return Typ == eProjectProject
        && neuProject->LogVorgabe.schalter(TLogVorgabe::F("qsofelderfavoritenTexthint"));
}

void TdbProjectBase::setQSOFelderFavoritenTexthint(bool b)
{
    if (Typ == eProjectProject)
        neuProject->LogVorgabe.setSchalter(TLogVorgabe::F("qsofelderfavoritenTexthint"), b);
}

bool TdbProjectBase::QSOFelderFavoritenInfoUnten()
{
    return Typ == eProjectProject
        && neuProject->LogVorgabe.schalter(TLogVorgabe::F("qsofelderfavoritenInfounten"));
}

void TdbProjectBase::setQSOFelderFavoritenInfounten(bool b)
{
    if (Typ == eProjectProject)
        neuProject->LogVorgabe.setSchalter(TLogVorgabe::F("qsofelderfavoritenInfounten"), b);
}
