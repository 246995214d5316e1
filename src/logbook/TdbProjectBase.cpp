/*
 * Keeps one record of the project, evaluation, label or note table in memory and gives access to
 * its fields. Each kind has two copies: the one as read, from which the search key is made, and
 * the edited one, which the getters and setters use. reload_ fills them from the driver's buffer;
 * Change and Add send the edited copy back through schreibe and then bring the read copy level.
 * Typ decides which pair is in use, and an accessor that does not fit the kind returns an empty
 * value or does nothing. Setters change memory alone, so a Change or Add must follow. Evaluations
 * borrow some settings from the current project, and empty field slots from the default table in
 * ToProjecte().
 */
#include "logbook/TdbProjectBase.h"

#include "base/ToStrings.h"
#include "base/ToVerzeichnisse.h"
#include "db/DbMeldung.h"
#include "db/SatzLaenge.h"
#include "db/TdbTreiber.h"
#include "logbook/TToDatProject.h"
#include "logbook/TToProjecte.h"
#include "logbook/TdbProject.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// For the two project kinds the installed sibling program decides the engine and the caller's wish
// is ignored; the other kinds use the engine asked for.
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
    // A table that is already open is shared. When this object had to open it, mitopendb notes
    // that, so the destructor closes what was opened here and leaves tables opened by others
    // alone.
    if (!getDB())
        mitopendb = ToDatProject().Open(enumsetProject { Typ }, TreiberLocal, Nr, TreiberTyp);
}

TdbProjectBase::~TdbProjectBase()
{
    if (mitopendb)
        ToDatProject().Close(enumsetProject { Typ }, false, TreiberLocal, TreiberTyp);
}

// Asks for the driver on each call instead of keeping a pointer, so a table closed or reopened
// elsewhere does not leave this object with a stale one.
TdbTreiber* TdbProjectBase::getDB()
{
    return ToDatProject().GetDB(Typ, TreiberTyp, TreiberLocal, false);
}

// Raw bytes of the record copy in use: the edited one for neu, else the one as read. Null for a
// kind without a record, which reload_ and Clear test for.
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

// The older project kind has no size of its own here and is given that of the project record.
int TdbProjectBase::recGroesse() const
{
    return TToDatProject::RecGroesse(Typ == eProjectProjectDk2 ? eProjectProject : Typ);
}

// Takes over the record the driver stands on. The edited copy follows if updateNeuRec is set;
// otherwise edits in progress survive the reload.
void TdbProjectBase::reload_(bool updateNeuRec, bool, bool erzwingen)
{
    const auto* p = static_cast<const uint8_t*>(getPRec(erzwingen));
    uint8_t* i = roh(false);
    if (!p || !i)
        return;
    // Only the record's own bytes: behind a shorter record the driver's buffer still holds
    // a longer one read before. On the legacy engine the record's length in the file tells,
    // elsewhere the stored part its head notes.
    const int groesse = recGroesse();
    TdbTreiber* db = TreiberTyp == eTreiberIsam ? getDB() : nullptr;
    const int n
        = std::clamp(db ? SatzLaenge(*db, groesse) : TToDatProject::GespeicherteLaenge(Typ, p), 0, groesse);
    // Copies the stored part and clears the rest: with a record size of 1000 and 600 bytes stored,
    // 600 are copied and 400 set to zero. The clamp to 0 and the record size keeps both calls
    // within the record.
    std::memcpy(i, p, size_t(n));
    std::memset(i + n, 0, size_t(groesse - n));
    // A used length beyond the block (another writer, a damaged row) reads as the block's size,
    // so nothing behind the record is ever read or stored for it.
    if (istProjectArt(Typ))
        iProject->setLBlockGroesseRoh(iProject->LBlockGroesse());
    else if (istLabelArt(Typ))
        iLabel->setLBlockGroesseRoh(iLabel->LBlockGroesse());
    else if (istNotizArt(Typ))
        iNotiz->setLaengeRoh(iNotiz->Laenge());
    // Comes after the length correction, so the edited copy starts with a length that schreibe
    // will accept.
    if (updateNeuRec)
        std::memcpy(roh(true), i, size_t(recGroesse()));
}

// Builds the main key from the copy as read, not the edited one. A record whose group, name or
// number has been edited is therefore still looked up under the key it has in the table.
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

// Checks the raw length, because the plain getter already limits it and would hide a bad value.
// Evaluations have no such text block and pass.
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

// Shared write path of Add and Change: check the length, copy the edited record into the driver's
// buffer, write, then bring the read copy level. On failure the edited copy is kept, so the caller
// can correct it and try again.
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
    // The buffer is filled before the length is worked out, since GespeicherteLaenge reads the
    // length from the record's own bytes. Evaluations pass 0 instead.
    std::memcpy(p, roh(true), size_t(recGroesse()));
    const int laenge = Typ == eProjectAuswertung ? 0 : TToDatProject::GespeicherteLaenge(Typ, p);
    const bool ok = neu ? AddPrim(eDBAddStd, laenge) : ChangePrim(Fast, laenge);
    if (!ok)
        return false;
    if (neu) {
        // The number the driver gave the new record.
        auto* q = static_cast<const uint8_t*>(getPRec(false));
        // The number stands in bytes 4 to 7 of the record. It is fetched back so that autore()
        // gives the new number straight after an Add.
        if (q)
            std::memcpy(roh(true) + 4, q + 4, 4);
    }
    // From here on the key is made from the values just written, so a following Change finds the
    // record even if its name was altered.
    std::memcpy(roh(false), roh(true), size_t(recGroesse()));
    return true;
}

// The stored record is looked up by the old key first; if it is gone, nothing is written. The
// older project kind is read but not written, here as in Add.
bool TdbProjectBase::Change(enumDBChangeTyp Fast)
{
    if (!FindeIntern(false))
        return false;
    if (Typ == eProjectProjectDk2)
        return false;
    return schreibe(false, Fast);
}

// Adds the edited copy as it stands, so the fields are set before the call and not after it.
bool TdbProjectBase::Add()
{
    ClearPrim();
    if (!getDB() || Typ == eProjectProjectDk2)
        return false;
    return schreibe(true, eDBChangeStd);
}

// Empties both copies, so neither old values nor the old key remain. For the older project kind
// just the driver's side is cleared.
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

// An evaluation has no defaults of its own. They go into the edited copy of the current project,
// and it is that project which then needs a Change.
void TdbProjectBase::setLogVorgabe(const TLogVorgabe& LV)
{
    if (istProjectArt(Typ))
        neuProject->LogVorgabe = LV;
    else if (Typ == eProjectAuswertung)
        ToProjecte().getAktProject()->setLogVorgabe(LV);
}

// Read from the edited copy; 0 for a new record until schreibe has taken over the number from the
// driver.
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

// Notes have no name and give an empty text.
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

// For labels the name is part of the main key; the stored record is still found, since the key
// comes from the copy as read.
void TdbProjectBase::setName(const QString& s)
{
    if (istProjectArt(Typ))
        neuProject->setName(s);
    else if (Typ == eProjectAuswertung)
        neuAuswertung->setName(s);
    else if (istLabelArt(Typ))
        neuLabel->setName(s);
}

// Projects and evaluations carry a remark; labels and notes give an empty text.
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

// Uses the const version so that the choice by kind is written once. std::as_const is needed, as
// without it the method would call itself. The cast is allowed because the object here is not
// const.
TLLogbuch* TdbProjectBase::getLLP()
{
    return const_cast<TLLogbuch*>(std::as_const(*this).getLLP());
}

// Points into the edited copy, so changes made through it are stored by the next Change, and a
// later reload or Clear changes what it points to. Null for notes.
const TLLogbuch* TdbProjectBase::getLLP() const
{
    if (istProjectArt(Typ))
        return &neuProject->LL;
    if (Typ == eProjectAuswertung)
        return &neuAuswertung->LL;
    if (istLabelArt(Typ))
        return &neuLabel->LL;
    return nullptr;
}

// A copy for callers that want to alter the layout and hand it back through setLL; an empty layout
// when the kind has none.
TLLogbuch TdbProjectBase::getLL_()
{
    const TLLogbuch* p = getLLP();
    return p ? *p : TLLogbuch {};
}

// Without a layout the call has no effect.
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

enumDateiTyp TdbProjectBase::DateiTyp()
{
    const TLLogbuch* p = (istLabelArt(Typ) && Typ != eProjectLabel) ? nullptr : getLLP();
    return p ? p->DateiTyp() : enumDateiTyp::Keine;
}

QString TdbProjectBase::LogbuchProgramm()
{
    const TLLogbuch* p = (istLabelArt(Typ) && Typ != eProjectLabel) ? nullptr : getLLP();
    return p ? p->Logbuchprogramm() : QString();
}

// For an evaluation this points into the current project's edited copy, so a change through it
// belongs to that project and is stored by its Change.
TLogVorgabe* TdbProjectBase::getLogVorgabeP()
{
    if (istProjectArt(Typ))
        return &neuProject->LogVorgabe;
    if (Typ == eProjectAuswertung)
        return ToProjecte().getAktProject()->getLogVorgabeP();
    return nullptr;
}

// The inner block of the same defaults, with the same owner as in getLogVorgabeP.
TLogBuchA2000* TdbProjectBase::getLogVorgabePL()
{
    TLogVorgabe* p = getLogVorgabeP();
    return p ? &p->L_ : nullptr;
}

// Leaves dest as it is when the kind has no defaults, so the caller can fill it beforehand.
void TdbProjectBase::getLogVorgabe_(TLogVorgabe& dest)
{
    if (const TLogVorgabe* p = getLogVorgabeP())
        dest = *p;
}

const TLBFeld* TdbProjectBase::getLBFeldP(int index, bool)
{
    // The defaults are looked up only when a slot needs them: field access by number asks
    // here for every field of every QSO read.
    auto vorgabe = []() -> const TLBFelderDK3_100& { return ToProjecte().DK3LBFelder; };
    // Fields 1 to 50 and 51 to 60 lie in two blocks of the record; field 53 is element 3 of the
    // second. An index outside 1 to 60 gives null.
    if (Typ == eProjectProject || Typ == eProjectProjectTemp || Typ == eProjectAuswertung) {
        // An evaluation's empty slot is returned empty. For a project this read can alter the
        // edited copy, and the default taken over is then stored with the next Change.
        if (index >= 1 && index <= 50) {
            TLBFeld& e = Typ == eProjectAuswertung ? neuAuswertung->LBFelder_50.feld(index)
                                                   : neuProject->LBFelder_50.feld(index);
            // A project's empty slot takes the default into its own record.
            if (Typ != eProjectAuswertung && e.Wert() == 0)
                e = vorgabe().feld(index);
            return &e;
        }
        if (index >= 51 && index <= 60) {
            const TLBFeld& e = Typ == eProjectAuswertung ? neuAuswertung->LBFelder_10.feld(index - 50)
                                                         : neuProject->LBFelder_10.feld(index - 50);
            // In the second block an empty slot is answered from the default table without being
            // copied into the record, so the record stays empty there.
            return e.Wert() == 0 ? &vorgabe().feld(index) : &e;
        }
        return nullptr;
    }
    // Labels have no field table in the record and use the defaults throughout, with the full
    // range to 100.
    if (istLabelArt(Typ) && index >= 1 && index <= 100)
        return &vorgabe().feld(index);
    return nullptr;
}

// Copy of the field for callers that keep it; an empty field where getLBFeldP gives null.
TLBFeld TdbProjectBase::getLBFeld(int index, bool EGB)
{
    const TLBFeld* p = getLBFeldP(index, EGB);
    return p ? *p : TLBFeld {};
}

// For projects and evaluations the result is a working table inside this object. The next call
// overwrites it, also one with another EGB, so a caller that needs it longer takes a copy with
// getLBFelder. Labels get the shared default table.
const TLBFelderDK3_100* TdbProjectBase::getLBFelderP(bool EGB)
{
    if (istLabelArt(Typ))
        return &ToProjecte().DK3LBFelder;
    if (Typ != eProjectProject && Typ != eProjectProjectTemp && Typ != eProjectAuswertung)
        return nullptr;
    // Built anew on every call, so the table always follows the record the object stands on.
    TLBFelderDK3_100& t = *LBFelderIntern;
    t = TLBFelderDK3_100 {};
    // The indexes 1 to 60 are the range for which getLBFeldP has an answer in these three kinds,
    // so its pointer is not null here. Entries 61 to 100 stay empty.
    for (int i = 1; i <= 60; ++i)
        t.feld(i) = *getLBFeldP(i, EGB);
    // The award fields of an evaluation: with EGB an empty slot gets its default, without it the
    // key length is set to 0 so that key and sort lists pass over the field. Both touch the
    // working table and not the record.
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

// Spreads the table over the two blocks of the record, with entry 51 going to element 1 of the
// second. Entries from 61 on have no place there and are dropped; labels ignore the call because
// they use the defaults.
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

// Lower end of the field range. The 0 for kinds without fields ends the search loop in
// GlobCNr2LBIndex at once.
int TdbProjectBase::LBFeldMin() const
{
    return (Typ == eProjectProject || Typ == eProjectProjectTemp || Typ == eProjectAuswertung
               || istLabelArt(Typ))
        ? 1
        : 0;
}

// Upper end of the range, matching what getLBFeldP accepts: 60 for projects and evaluations, 100
// for labels.
int TdbProjectBase::LBFeldMax() const
{
    if (Typ == eProjectProject || Typ == eProjectProjectTemp || Typ == eProjectAuswertung)
        return 60;
    return istLabelArt(Typ) ? 100 : 0;
}

// The first field with this code counts, and -1 means none. The search goes through getLBFeldP, so
// a project's empty slots may take their defaults on the way.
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

// Answers whether some field carries the code, reading the slots directly to save the lookup for
// filled ones. Code 0 is refused because it marks an empty slot.
bool TdbProjectBase::HatLBFeldWert(int code, bool EGB)
{
    if (code < 1 || code > 255)
        return false;
    if (Typ == eProjectProject || Typ == eProjectProjectTemp || Typ == eProjectAuswertung) {
        const bool auswertung = Typ == eProjectAuswertung;
        const TLBFelderDK3_50& f50 = auswertung ? neuAuswertung->LBFelder_50 : neuProject->LBFelder_50;
        const TLBFelderDK3_10& f10 = auswertung ? neuAuswertung->LBFelder_10 : neuProject->LBFelder_10;
        // Only an empty slot needs getLBFeldP (it may take the default into the record).
        for (int i = 1; i <= 50; ++i) {
            const int w = f50.feld(i).Wert();
            // An evaluation's empty slot comes back with Wert 0, which cannot equal a code from 1
            // on, so it does not count as a match.
            if (w == code || (w == 0 && getLBFeldP(i, EGB)->Wert() == code))
                return true;
        }
        for (int i = 1; i <= 10; ++i) {
            const int w = f10.feld(i).Wert();
            if (w == code || (w == 0 && ToProjecte().DK3LBFelder.feld(50 + i).Wert() == code))
                return true;
        }
        return false;
    }
    // Labels come this way, over the default table; for kinds without fields the upper end is 0
    // and the loop does not run.
    const int bis = LBFeldMax();
    for (int i = std::max(1, LBFeldMin()); i <= bis; ++i) {
        const TLBFeld* f = getLBFeldP(i, EGB);
        if (f && f->Wert() == code)
            return true;
    }
    return false;
}

// The used length of the text block, already limited to the block; 0 for kinds without one.
int32_t TdbProjectBase::LBlockgroesse() const
{
    if (istProjectArt(Typ))
        return neuProject->LBlockGroesse();
    if (istLabelArt(Typ))
        return neuLabel->LBlockGroesse();
    return 0;
}

// A length outside the block is refused with false and the old value kept. That way a wrong length
// shows up here and not in schreibe.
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
    // The kind of the setting is known at compile time and selects one read call; the other
    // branches are not compiled. Byte and Int8 are narrowed from the int that zahl returns, so 255
    // read as Int8 is -1.
    if constexpr (T == EinstTyp::Bool)
        return r.schalter(f);
    else if constexpr (T == EinstTyp::Byte)
        return uint8_t(r.zahl(f));
    else if constexpr (T == EinstTyp::Int)
        return r.zahl(f);
    else if constexpr (T == EinstTyp::Text)
        return r.text(f);
    else if constexpr (T == EinstTyp::Int8)
        return int8_t(r.zahl(f));
    else if constexpr (T == EinstTyp::Double)
        return r.gleitzahl(f);
    else
        return r.zeichen(f);
}

// Mirror of liesAus. The three whole-number kinds share setZahl, which gets the width from the
// field description.
template <EinstTyp T, class R> void schreibIn(R& r, const RecFeld& f, typename Einst<T>::Param v)
{
    if constexpr (T == EinstTyp::Bool)
        r.setSchalter(f, v);
    else if constexpr (T == EinstTyp::Byte || T == EinstTyp::Int || T == EinstTyp::Int8)
        r.setZahl(f, v);
    else if constexpr (T == EinstTyp::Double)
        r.setGleitzahl(f, v);
    else if constexpr (T == EinstTyp::Text)
        r.setText(f, v);
    else
        r.setZeichen(f, v);
}

} // namespace

// The edited record of the current project, for evaluations that read its settings. Null when the
// current project is this very object or is not a project, so a caller does not read its own
// record by a detour.
TRecProject* TdbProjectBase::aktProjektRec()
{
    TdbProject* p = ToProjecte().getAktProject();
    if (!p || static_cast<TdbProjectBase*>(p) == this || !p->istProjekt())
        return nullptr;
    return &p->neuRecProject();
}

// A project reads its own field. An evaluation reads its own field under PA and that of the
// current project under PD, including changes not yet stored. In the remaining cases the empty
// value of the type is returned.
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

// An evaluation writes its own PA fields. A PD setting is for it to read alone: the write is
// dropped, so an evaluation cannot alter the project through these setters.
template <EinstTyp T>
void TdbProjectBase::schreibEinst(
    const RecFeld& pf, const RecFeld& af, EinstDienst d, typename Einst<T>::Param v)
{
    if (istProjekt())
        schreibIn<T>(*neuProject, pf, v);
    else if (Typ == eProjectAuswertung && d == EinstDienst::PA && !af.name.empty())
        schreibIn<T>(*neuAuswertung, af, v);
}

// Makes getter and setter for one setting. The field names are resolved and checked against the
// type while compiling, so a misspelt field or a wrong kind stops the build and does not show up
// at run time.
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
// Expands the list of settings into the method pairs; a new setting is added in that list and
// needs no code here.
MORVATH_PROJECT_EINSTELLUNGEN(MORVATH_EINST_DEF)
#undef MORVATH_EINST_DEF

QString TdbProjectBase::getStabEinzelModi(int index)
{
    // The bounds come from the field description, so they follow the layout. An evaluation reads
    // these texts from the current project.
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

// Written for projects alone; an evaluation that shows the project's texts cannot change them.
void TdbProjectBase::setStabEinzelModi(int index, const QString& s)
{
    static constexpr RecFeld f = TRecProject::F("stabEinzelModi");
    if (istProjekt() && index >= 1 && index <= f.anzahl)
        neuProject->setText(f, s, index);
}

// Unlike getStabEinzelModi this does not fall back on the current project, so an evaluation gets
// an empty text.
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

// A project keeps the address in two fields that are joined here; an evaluation has one field for
// it.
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
        // The text is cut where the first field is full. If that held 20 characters, a text of 30
        // would be stored as 20 and 10. A short text empties the second field, so no remainder of
        // an older address is left.
        static constexpr RecFeld f1 = TRecProject::F("exportnachadresse1");
        neuProject->setText(f1, s.left(f1.zeichen()));
        neuProject->setText(TRecProject::F("exportnachadresse2"), s.mid(f1.zeichen()));
    } else if (Typ == eProjectAuswertung)
        neuAuswertung->setText(TAuswertung::F("exportnachadresse"), s);
}

// A record in which the scale was not set holds 0, which reads as 100.
int32_t TdbProjectBase::LEScaleI()
{
    if (!istProjekt())
        return 0;
    const int32_t v = neuProject->zahl(TRecProject::F("LEScaleI"));
    return v == 0 ? 100 : v;
}

// Stores the value as given; a 0 written here reads back as 100.
void TdbProjectBase::setLEScaleI(int32_t i)
{
    if (istProjekt())
        neuProject->setZahl(TRecProject::F("LEScaleI"), i);
}

// Projects and labels each have their own running number; for labels it is the last part of the
// main key.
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

// The count is kept in the project and in the label record, in fields of the same name; other
// kinds give 0.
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
    // Goes through the same choice as the getter, so a count set on a template or sample is
    // ignored and not stored out of sight.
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
    // The plain project kind alone has these favourites; the temporary project kind gets an array
    // of zeros.
    TarrByteMaxDBBlock t {};
    if (Typ == eProjectProject) {
        const QByteArray b = neuProject->LogVorgabe.bytes(TLogVorgabe::F("qsofelderfavoriten"));
        // Copies the full size of the array, so the layout field must not be shorter than it.
        std::memcpy(t.data(), b.constData(), t.size());
    }
    return t;
}

// Tests for the same single kind as the getter, so the temporary project kind ignores the write.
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

// ---- Evaluation, label and note accessors ----

#define MORVATH_EINST_REC_DEF(Rec, Bedingung, neuRec, T, get, set, f)                                        \
    namespace {                                                                                              \
    constexpr RecFeld Rec##_##get = Rec::F(f);                                                               \
    static_assert(Einst<EinstTyp::T>::passt(Rec##_##get), "setting of another kind: " f);                    \
    }                                                                                                        \
    typename Einst<EinstTyp::T>::Wert TdbProjectBase::get()                                                  \
    {                                                                                                        \
        return Bedingung ? liesAus<EinstTyp::T>(*neuRec, Rec##_##get)                                        \
                         : typename Einst<EinstTyp::T>::Wert {};                                             \
    }                                                                                                        \
    void TdbProjectBase::set(typename Einst<EinstTyp::T>::Param v)                                           \
    {                                                                                                        \
        if (Bedingung)                                                                                       \
            schreibIn<EinstTyp::T>(*neuRec, Rec##_##get, v);                                                 \
    }
// These settings belong to one record kind, so a plain condition on Typ takes the place of the PA
// and PD choice. A different kind reads the empty value, and a write to it is dropped.
#define MORVATH_EINST_AUSW(T, get, set, f)                                                                   \
    MORVATH_EINST_REC_DEF(TAuswertung, (Typ == eProjectAuswertung), neuAuswertung, T, get, set, f)
#define MORVATH_EINST_LABEL(T, get, set, f)                                                                  \
    MORVATH_EINST_REC_DEF(TRecLabel, istLabelArt(Typ), neuLabel, T, get, set, f)
// The two lists are expanded with the condition and the record bound in by the macros above.
MORVATH_AUSWERTUNG_EINSTELLUNGEN(MORVATH_EINST_AUSW)
MORVATH_LABEL_EINSTELLUNGEN(MORVATH_EINST_LABEL)
#undef MORVATH_EINST_AUSW
#undef MORVATH_EINST_LABEL
#undef MORVATH_EINST_REC_DEF

namespace {

// The position is the stage number: 0 preselected, 1 selected, 2 submitted, 3 confirmed, 4
// blocked. The methods below use stufe as the index without a check, so callers must stay within 0
// to 4.
constexpr RecFeld kStufenIndexe[5] = { TAuswertung::F("VorauswahlSpaltenIndexe"),
    TAuswertung::F("AuswahlSpaltenIndexe"), TAuswertung::F("EingereichtSpaltenIndexe"),
    TAuswertung::F("BestaetigtSpaltenIndexe"), TAuswertung::F("GesperrtSpaltenIndexe") };
// Must keep the order of kStufenIndexe, since both are addressed with the same stage number.
constexpr RecFeld kStufenSpalten[5] = { TAuswertung::F("VorauswahlSpalten"), TAuswertung::F("AuswahlSpalten"),
    TAuswertung::F("EingereichtSpalten"), TAuswertung::F("BestaetigtSpalten"),
    TAuswertung::F("GesperrtSpalten") };

} // namespace

// Record elements count from 1 and the array from 0, so column 1 is t[0]. Kinds other than
// evaluations get zeros.
TarrByteMaxDBBlock TdbProjectBase::stufenIndexe(int stufe)
{
    TarrByteMaxDBBlock t {};
    if (Typ == eProjectAuswertung)
        for (int i = 1; i <= 52; ++i)
            t[size_t(i - 1)] = uint8_t(neuAuswertung->zahl(kStufenIndexe[stufe], i));
    return t;
}

// Writes the 52 entries of one stage; the other stages keep theirs.
void TdbProjectBase::setStufenIndexe(int stufe, const TarrByteMaxDBBlock& t)
{
    if (Typ == eProjectAuswertung)
        for (int i = 1; i <= 52; ++i)
            neuAuswertung->setZahl(kStufenIndexe[stufe], t[size_t(i - 1)], i);
}

// Like stufenIndexe, but with 16-bit values, which can hold more than a byte.
TarrSmallIntMaxDBBlock TdbProjectBase::stufenSpalten(int stufe)
{
    TarrSmallIntMaxDBBlock t {};
    if (Typ == eProjectAuswertung)
        for (int i = 1; i <= 52; ++i)
            t[size_t(i - 1)] = int16_t(neuAuswertung->zahl(kStufenSpalten[stufe], i));
    return t;
}

void TdbProjectBase::setStufenSpalten(int stufe, const TarrSmallIntMaxDBBlock& t)
{
    if (Typ == eProjectAuswertung)
        for (int i = 1; i <= 52; ++i)
            neuAuswertung->setZahl(kStufenSpalten[stufe], t[size_t(i - 1)], i);
}

// Returns true when the value really changed, so a caller can save the write to the database
// otherwise. A wrong kind or column also gives false.
bool TdbProjectBase::setStufenSpalte(int stufe, int index, int wert)
{
    if (Typ != eProjectAuswertung || index < 1 || index > 52)
        return false;
    // Compared after narrowing to the 16 bits of the stored field; a wider value would otherwise
    // look different from what it becomes when stored.
    if (neuAuswertung->zahl(kStufenSpalten[stufe], index) == int16_t(wert))
        return false;
    neuAuswertung->setZahl(kStufenSpalten[stufe], wert, index);
    return true;
}

// The number of the note that belongs to an evaluation or label; 0 for the other kinds.
int32_t TdbProjectBase::RefNotiz()
{
    if (Typ == eProjectAuswertung)
        return neuAuswertung->zahl(TAuswertung::F("RefNotiz"));
    return istLabelArt(Typ) ? neuLabel->zahl(TRecLabel::F("RefNotiz")) : 0;
}

void TdbProjectBase::setRefNotiz(int32_t i)
{
    if (Typ == eProjectAuswertung)
        neuAuswertung->setZahl(TAuswertung::F("RefNotiz"), i);
    else if (istLabelArt(Typ))
        neuLabel->setZahl(TRecLabel::F("RefNotiz"), i);
}

// The group is part of a label's main key. The copy as read keeps the old group until the write,
// so Change still finds the record.
void TdbProjectBase::setGruppe(const QString& s)
{
    if (istLabelArt(Typ))
        neuLabel->setText(TRecLabel::F("Gruppe"), s);
}

// The printer name is spread over two fields and joined here, as with the export address.
QString TdbProjectBase::drucker()
{
    if (!istLabelArt(Typ))
        return QString();
    return neuLabel->text(TRecLabel::F("drucker_")) + neuLabel->text(TRecLabel::F("drucker2"));
}

void TdbProjectBase::setdrucker(const QString& s)
{
    if (!istLabelArt(Typ))
        return;
    // Cut at the capacity of the first field; a short name clears the second one, so the end of an
    // older name cannot be appended on reading.
    static constexpr RecFeld f1 = TRecLabel::F("drucker_");
    neuLabel->setText(f1, s.left(f1.zeichen()));
    neuLabel->setText(TRecLabel::F("drucker2"), s.mid(f1.zeichen()));
}

// Leaves dest unchanged when the record is not a label.
void TdbProjectBase::getLBB(QByteArray& dest)
{
    if (istLabelArt(Typ))
        dest = neuLabel->bytes(TRecLabel::F("LBB"));
}

void TdbProjectBase::setLBB(const QByteArray& b)
{
    if (istLabelArt(Typ))
        neuLabel->setBytes(TRecLabel::F("LBB"), b);
}

// Fills the whole block with zeros. The used length is a separate field and stays as it is;
// setLBlockgroesse changes it.
void TdbProjectBase::clearLBB()
{
    if (istLabelArt(Typ))
        neuLabel->setBytes(TRecLabel::F("LBB"), QByteArray(TRecLabel::MaxLBlock, '\0'));
}

QString TdbProjectBase::SNotiz()
{
    if (!istNotizArt(Typ))
        return QString();
    // Laenge() is limited to the block, so the loop does not read past it even if the stored
    // length is too large.
    const int n = neuNotiz->Laenge();
    QString s(n, Qt::Uninitialized);
    const uint8_t* p = neuNotiz->roh() + TRecLabelNotiz::F("LBB").offset;
    // Each byte becomes the character with the same code, as in Latin-1, without decoding. It must
    // match the way setSNotiz writes.
    for (int i = 0; i < n; ++i)
        s[i] = QChar(char16_t(p[i]));
    return s;
}

// A longer text than the block holds is cut to the block, so the length never exceeds it.
void TdbProjectBase::setSNotiz(const QString& s)
{
    if (!istNotizArt(Typ))
        return;
    const int n = int(std::min<qsizetype>(s.size(), TRecLabelNotiz::MaxLBlock));
    uint8_t* p = neuNotiz->roh() + TRecLabelNotiz::F("LBB").offset;
    // One byte per character, so the length in bytes equals the number of characters; the low
    // eight bits of the character are kept.
    for (int i = 0; i < n; ++i)
        p[i] = uint8_t(s[i].unicode() & 0xFF);
    // Bytes of an older, longer text may remain behind n, but the new length keeps them out of the
    // reading.
    neuNotiz->setLaengeRoh(n);
}

// ---- Web services and entry window ----

namespace {

// Fields of the services eQSL, LotW and online log (index = service); empty name: none.
struct DienstFelder
{
    // Names of the record fields that hold the same item for the different services, so that one
    // method can serve them by index.
    std::string_view call, passwort, spezial, letztdatum, nicht, sent, autom;
};
// The rows are addressed with the value of enumExternWebdb, so their order must follow that enum's
// first three values.
constexpr DienstFelder kDienste[3] = {
    { "eqslcall_", "eqslpasswort_", "eqslnickname_", "eqslletztdatum_", "seqslnicht_", "cexporteqslsent_",
        "eqslautoBeiEingabeImport" },
    { "lotwcall", "lotwpasswort_", "lotwusername_", "lotwletztdatum_", "slotwnicht_", "cexportlotwsent_",
        "lotwautoBeiEingabeImport" },
    { "OnlineLogcall_", "OnlineLogpasswort_", "OnlineLogname", "OnlineLogletztdatum_", "sOnlineLognicht_",
        "cexportOnlineLogsent_", "OnlineLogautoBeiEingabeImport" },
};

// Looks a project field up by name at run time, for names that come out of a table. The name has
// to exist: the assertion checks it in debug builds, and the reference is taken from the pointer
// without a further test.
const RecFeld& projektFeld(std::string_view name)
{
    const RecFeld* f = RecLayout::finde(TRecProject::Layout, name);
    Q_ASSERT(f);
    return *f;
}

// Relies on the three services with named fields standing first in the enum. The result guards the
// access to kDienste.
bool istEinfacherDienst(enumExternWebdb e)
{
    return e <= eExternWebDBOnlineLog;
}

// The services kept in arrays form one unbroken range of the enum; arrayElement depends on that.
bool istArrayDienst(enumExternWebdb e)
{
    return e >= eExternWebDBClubLog && e <= eExternWebDB5;
}

// Element of the five-element arrays (1-based).
int arrayElement(enumExternWebdb e)
{
    // The first service of the range is element 1. Call it after istArrayDienst, as values outside
    // the range give numbers outside 1 to 5.
    return int(e) - int(eExternWebDBClubLog) + 1;
}

// Slot of the upload-at-end arrays; -1 for no service.
int programmendeSlot(enumExternWebdb e)
{
    // The array services keep their order as slots 0 to 4, and the single services follow from 5
    // on. The slots determine where values lie in the stored record, so renumbering them would mix
    // up existing settings.
    switch (e) {
    case eExternWebDBClubLog:
    case eExternWebDBQRZ:
    case eExternWebDBDCL:
    case eExternWebDB4:
    case eExternWebDB5:
        return int(e) - int(eExternWebDBClubLog);
    case eExternWebDBEQSL:
        return 5;
    case eExternWebDBLotW:
        return 6;
    case eExternWebDBOnlineLog:
        return 7;
    case eExternWebDBBildertausch:
        return 8;
    default:
        return -1;
    }
}

} // namespace

// For the array services a call sign is spread over three short fields, which are joined here in
// the order in which setwebdbcall filled them.
QString TdbProjectBase::webdbcall(enumExternWebdb e)
{
    if (!istProjekt())
        return QString();
    if (istEinfacherDienst(e))
        return neuProject->text(projektFeld(kDienste[e].call));
    if (!istArrayDienst(e))
        return QString();
    const int k = arrayElement(e);
    return neuProject->text(TRecProject::F("webdbcall_1"), k)
        + neuProject->text(TRecProject::F("webdbcall_2"), k)
        + neuProject->text(TRecProject::F("webdbcall_3"), k);
}

void TdbProjectBase::setwebdbcall(enumExternWebdb e, const QString& s)
{
    if (!istProjekt())
        return;
    if (istEinfacherDienst(e)) {
        neuProject->setText(projektFeld(kDienste[e].call), s);
    } else if (istArrayDienst(e)) {
        const int k = arrayElement(e);
        // Cut into 8, 2 and 2 characters: "ABCDEFGHIJKL" is stored as "ABCDEFGH", "IJ" and "KL".
        // Characters after the twelfth are not stored. A short call empties the later parts.
        neuProject->setText(TRecProject::F("webdbcall_1"), s.left(8), k);
        neuProject->setText(TRecProject::F("webdbcall_2"), s.mid(8, 2), k);
        neuProject->setText(TRecProject::F("webdbcall_3"), s.mid(10, 2), k);
    }
}

// The record has password fields for the three services with named fields; the others give an
// empty text.
QString TdbProjectBase::webdbpasswort(enumExternWebdb e)
{
    return istProjekt() && istEinfacherDienst(e) ? neuProject->text(projektFeld(kDienste[e].passwort))
                                                 : QString();
}

void TdbProjectBase::setwebdbpasswort(enumExternWebdb e, const QString& s)
{
    if (istProjekt() && istEinfacherDienst(e))
        neuProject->setText(projektFeld(kDienste[e].passwort), s);
}

// The service's extra entry, such as the nickname for eQSL or the user name for LotW; empty for
// the array services.
QString TdbProjectBase::webdbspezial(enumExternWebdb e)
{
    return istProjekt() && istEinfacherDienst(e) ? neuProject->text(projektFeld(kDienste[e].spezial))
                                                 : QString();
}

void TdbProjectBase::setwebdbspezial(enumExternWebdb e, const QString& s)
{
    if (istProjekt() && istEinfacherDienst(e))
        neuProject->setText(projektFeld(kDienste[e].spezial), s);
}

// This start value exists for LotW alone; other services read it as empty and ignore a write.
QString TdbProjectBase::webdbqsosince(enumExternWebdb e)
{
    return istProjekt() && e == eExternWebDBLotW ? neuProject->text(TRecProject::F("lotwqsosince_"))
                                                 : QString();
}

void TdbProjectBase::setwebdbqsosince(enumExternWebdb e, const QString& s)
{
    if (istProjekt() && e == eExternWebDBLotW)
        neuProject->setText(TRecProject::F("lotwqsosince_"), s);
}

// The date is a plain number in the record. The services of the first group have a field each, the
// others share an array; 0 means no date or no such service.
int32_t TdbProjectBase::webdbletztdatum(enumExternWebdb e)
{
    if (!istProjekt())
        return 0;
    if (istEinfacherDienst(e))
        return neuProject->zahl(projektFeld(kDienste[e].letztdatum));
    return istArrayDienst(e) ? neuProject->zahl(TRecProject::F("webdbexportletztdatum"), arrayElement(e)) : 0;
}

// Must choose the place in the same way as the getter, or the date would be read from a different
// service's field.
void TdbProjectBase::setwebdbletztdatum(enumExternWebdb e, int32_t i)
{
    if (!istProjekt())
        return;
    if (istEinfacherDienst(e))
        neuProject->setZahl(projektFeld(kDienste[e].letztdatum), i);
    else if (istArrayDienst(e))
        neuProject->setZahl(TRecProject::F("webdbexportletztdatum"), i, arrayElement(e));
}

QString TdbProjectBase::webdbexportnicht_(enumExternWebdb e)
{
    // Evaluations have their own texts for eQSL and LotW; they do not fall back on the project for
    // the rest.
    if (Typ == eProjectAuswertung) {
        if (e == eExternWebDBEQSL)
            return neuAuswertung->text(TAuswertung::F("seqslnicht"));
        if (e == eExternWebDBLotW)
            return neuAuswertung->text(TAuswertung::F("slotwnicht"));
        return QString();
    }
    if (!istProjekt())
        return QString();
    if (istEinfacherDienst(e))
        return neuProject->text(projektFeld(kDienste[e].nicht));
    if (!istArrayDienst(e))
        return QString();
    const int k = arrayElement(e);
    // The text for an array service is kept as its first character and the remainder in two
    // fields. An unset first character is left out, so that no null character gets into the
    // result.
    const QChar c = neuProject->zeichen(TRecProject::F("webdbexportnicht1"), k);
    return (c.isNull() ? QString() : QString(c)) + neuProject->text(TRecProject::F("webdbexportnicht2"), k);
}

void TdbProjectBase::setwebdbexportnicht_(enumExternWebdb e, const QString& s)
{
    if (Typ == eProjectAuswertung) {
        if (e == eExternWebDBEQSL)
            neuAuswertung->setText(TAuswertung::F("seqslnicht"), s);
        else if (e == eExternWebDBLotW)
            neuAuswertung->setText(TAuswertung::F("slotwnicht"), s);
        return;
    }
    if (!istProjekt())
        return;
    if (istEinfacherDienst(e)) {
        neuProject->setText(projektFeld(kDienste[e].nicht), s);
    } else if (istArrayDienst(e)) {
        const int k = arrayElement(e);
        // "ABC" is stored as 'A' and "BC". An empty text writes a null character and an empty
        // remainder, which the getter turns back into an empty text.
        neuProject->setZeichen(TRecProject::F("webdbexportnicht1"), s.isEmpty() ? QChar() : s[0], k);
        neuProject->setText(TRecProject::F("webdbexportnicht2"), s.mid(1), k);
    }
}

QChar TdbProjectBase::webdbexportsent(enumExternWebdb e)
{
    // The evaluation record has its own field names for these services; the list has the same
    // order as the enum, like kDienste.
    static constexpr std::string_view auswertung[3]
        = { "cexporteqslsent", "cexportlotwsent", "cexportOnlineLogsent" };
    if (Typ == eProjectAuswertung && istEinfacherDienst(e))
        return neuAuswertung->zeichen(*RecLayout::finde(TAuswertung::Layout, auswertung[e]));
    if (!istProjekt())
        return QChar();
    if (istEinfacherDienst(e))
        return neuProject->zeichen(projektFeld(kDienste[e].sent));
    return istArrayDienst(e) ? neuProject->zeichen(TRecProject::F("webdbexportsent"), arrayElement(e))
                             : QChar();
}

void TdbProjectBase::setwebdbexportsent(enumExternWebdb e, QChar c)
{
    // Has to match the list in the getter, so that both use the same field for a service.
    static constexpr std::string_view auswertung[3]
        = { "cexporteqslsent", "cexportlotwsent", "cexportOnlineLogsent" };
    if (Typ == eProjectAuswertung && istEinfacherDienst(e))
        neuAuswertung->setZeichen(*RecLayout::finde(TAuswertung::Layout, auswertung[e]), c);
    else if (istProjekt() && istEinfacherDienst(e))
        neuProject->setZeichen(projektFeld(kDienste[e].sent), c);
    else if (istProjekt() && istArrayDienst(e))
        neuProject->setZeichen(TRecProject::F("webdbexportsent"), c, arrayElement(e));
}

// Stored: 0 never, 2 entry, 3 import, 1 (or 255 of older writers) both.
enumWebdbauto TdbProjectBase::webdbauto(enumExternWebdb e)
{
    if (!istProjekt())
        return eWebdbAutoNicht;
    // A service in neither group leaves b at 0 and so counts as not automatic.
    uint8_t b = 0;
    if (istEinfacherDienst(e))
        b = uint8_t(neuProject->zahl(projektFeld(kDienste[e].autom)));
    else if (istArrayDienst(e))
        b = uint8_t(neuProject->zahl(TRecProject::F("webdbexportautoBeiEingabeImport"), arrayElement(e)));
    switch (b) {
    case 1:
    case 255:
        return eWebdbAutoEingabeImport;
    case 2:
        return eWebdbAutoEingabe;
    case 3:
        return eWebdbAutoImport;
    default:
        return eWebdbAutoNicht;
    }
}

void TdbProjectBase::setwebdbauto(enumExternWebdb e, enumWebdbauto a)
{
    if (!istProjekt())
        return;
    // Both occasions together are written as 1. A 255 found in an older record is understood on
    // reading and becomes 1 the next time the setting is stored.
    const uint8_t b = a == eWebdbAutoEingabe ? 2
        : a == eWebdbAutoImport              ? 3
        : a == eWebdbAutoEingabeImport       ? 1
                                             : 0;
    if (istEinfacherDienst(e))
        neuProject->setZahl(projektFeld(kDienste[e].autom), b);
    else if (istArrayDienst(e))
        neuProject->setZahl(TRecProject::F("webdbexportautoBeiEingabeImport"), b, arrayElement(e));
}

// Each slot is one number with a bit for each of the occasions 1 to 3. The value 5 means occasions
// 1 and 3. A number above 7 is not such a combination and reads as nothing set.
bool TdbProjectBase::webdbprogrammende(enumExternWebdb e, int wo)
{
    const int slot = programmendeSlot(e);
    if (!istProjekt() || slot < 0 || wo < 1 || wo > 3)
        return false;
    const int b = neuProject->zahl(TRecProject::F("webdbexportProgrammende"), slot + 1);
    return b <= 7 && (b & (1 << (wo - 1))) != 0;
}

void TdbProjectBase::setwebdbProgrammende(enumExternWebdb e, int wo, bool an)
{
    const int slot = programmendeSlot(e);
    if (!istProjekt() || slot < 0 || wo < 1 || wo > 3)
        return;
    static constexpr RecFeld f = TRecProject::F("webdbexportProgrammende");
    // The bit is added or subtracted, so its present state is tested first; adding it twice would
    // change a neighbouring bit. From 1, switching on occasion 3 adds 4 and gives 5.
    const int b = neuProject->zahl(f, slot + 1);
    const int bit = 1 << (wo - 1);
    if (an && (b > 7 || (b & bit) == 0))
        neuProject->setZahl(f, b + bit, slot + 1);
    else if (!an && b <= 7 && (b & bit) != 0)
        neuProject->setZahl(f, b - bit, slot + 1);
}

// Three values per slot lie one after the other, counted from 1: slot 5 with occasion 2 is element
// 3 * 5 + 2 = 17.
uint8_t TdbProjectBase::webdbprogrammendeWann(enumExternWebdb e, int wo)
{
    const int slot = programmendeSlot(e);
    if (!istProjekt() || slot < 0 || wo < 1 || wo > 3)
        return 0;
    return uint8_t(neuProject->zahl(TRecProject::F("webdbexportProgrammendeWann"), 3 * slot + wo));
}

// Uses the same element formula as the getter; slot and occasion are tested first, so the element
// stays within 1 to 27.
void TdbProjectBase::setwebdbProgrammendeWann(enumExternWebdb e, int wo, uint8_t b)
{
    const int slot = programmendeSlot(e);
    if (istProjekt() && slot >= 0 && wo >= 1 && wo <= 3)
        neuProject->setZahl(TRecProject::F("webdbexportProgrammendeWann"), b, 3 * slot + wo);
}

// Calls 1 to 3 come from the project record. An empty result, also for a number outside 1 to 6, is
// replaced by call 1.
QString TdbProjectBase::ExternADIFStationCall(int Nr)
{
    if (!istProjekt())
        return QString();
    static constexpr RecFeld f1 = TRecProject::F("ExternADIFStationCall1");
    QString r;
    if (Nr == 2)
        r = neuProject->text(TRecProject::F("ExternADIFStationCall2"));
    else if (Nr == 3)
        r = neuProject->text(TRecProject::F("ExternADIFStationCall3"));
    else if (Nr >= 4 && Nr <= 6) {
        // Calls 4 to 6 have no field in the record and are looked up in Verzeichnisse under a text
        // with the project's number: call 4 of project 12 has the key "EXASC412". The number must
        // therefore be known before the call.
        const QString kennung = QStringLiteral("EXASC") + QString::number(Nr) + QString::number(autore());
        Verzeichnisse.FindePrim(kennung, kennung, r);
    } else if (Nr == 1)
        r = neuProject->text(f1);
    return r.isEmpty() ? neuProject->text(f1) : r;
}

// Stores calls 1 to 3, the ones that have a field in the record; other numbers are ignored.
void TdbProjectBase::setExternADIFStationCall(int Nr, const QString& s)
{
    static constexpr std::string_view felder[3]
        = { "ExternADIFStationCall1", "ExternADIFStationCall2", "ExternADIFStationCall3" };
    if (istProjekt() && Nr >= 1 && Nr <= 3)
        neuProject->setText(projektFeld(felder[Nr - 1]), s);
}

// Turns the stored byte into the window. The codes 0, 6 and 12 and values from 14 on give efNone,
// so an unknown byte leads to an empty place and not to a read past the table.
enumLEFenster TdbProjectBase::Byte2LEFenster(uint8_t b)
{
    static constexpr enumLEFenster t[14] = { efNone, efLog, efStat, efCluster, efKarte, efSat, efNone,
        efRunde, efWeitere, efQuickCheck, efSchnelleingabe, efWebBrowserHaupt1, efNone, efWebBrowserHaupt2 };
    return b < 14 ? t[b] : efNone;
}

// The table is addressed with the enum value, so its order must follow the enumerators. The codes
// are stored in records and have to stay as they are; an enum value past the table gives 6, a code
// for efNone.
uint8_t TdbProjectBase::LEFenster2byte(enumLEFenster f)
{
    static constexpr uint8_t t[13] = { 6, 0, 1, 7, 8, 3, 2, 5, 4, 9, 10, 11, 13 };
    return f < 13 ? t[f] : 6;
}

namespace {

// Per entry-window setting its field in the standard, paper and express layout.
constexpr std::string_view kLEFelder[10][3] = {
    { "LEAnzeigeUnten1Std", "LEAnzeigeUnten1Papier", "LEAnzeigeUnten1XPress" },
    { "LEAnzeigeUnten2Std", "LEAnzeigeUnten2Papier", "LEAnzeigeUnten2XPress" },
    { "LEAnzeigeUnten3Std", "LEAnzeigeUnten3Papier", "LEAnzeigeUnten3XPress" },
    { "LEAnzeigerechts1Std", "LEAnzeigeRechts1Papier", "LEAnzeigeRechts1XPress" },
    { "LEAnzeigeRechts2Std", "LEAnzeigeRechts2Papier", "LEAnzeigeRechts2XPress" },
    { "splittervh_untenStd", "splittervh_untenPapier", "splittervh_untenXPress" },
    { "LEEingabeuntenStd", "LEEingabeUntenPapier", "LEEingabeUntenXPress" },
    { "LEFensterEngStd", "LEFensterEngPapier", "LEFensterEngXPress" },
    { "externautoStd", "externautoPapier", "externautoXPress" },
    { "externclusternichtschliessenStd", "externclusternichtschliessenPapier",
        "externclusternichtschliessenXPress" },
};
// The position is the number passed as welcher to splitter and setSplitter, so the order must not
// be changed without their callers.
constexpr std::string_view kSplitter[10]
    = { "splitterrechts1", "splitterrechtsv1", "splitterrechts2", "splitterrechtsv2", "splitterunten1",
          "splitterunten2", "splitterunten3", "splitteruntenv1", "splitteruntenv2", "splitteruntenv3" };

} // namespace

uint8_t TdbProjectBase::leByte(int was, enumLELayoutMode m)
{
    if (!istProjekt() || m > eLELayoutXPress)
        return 0;
    // Reads the single byte at the field's offset, whatever kind the field has. The value of m
    // picks the column of kLEFelder, which is why a larger one is refused first; was must lie
    // within 0 to 9.
    return neuProject->roh()[projektFeld(kLEFelder[was][m]).offset];
}

// Writes the same single byte that leByte reads, and nothing for a layout the table does not have.
void TdbProjectBase::setLEByte(int was, enumLELayoutMode m, uint8_t b)
{
    if (istProjekt() && m <= eLELayoutXPress)
        neuProject->roh()[projektFeld(kLEFelder[was][m]).offset] = b;
}

// The stored codes are 2 for paper and 3 for express. Other values, and kinds other than projects,
// mean the standard layout.
enumLELayoutMode TdbProjectBase::aktlbmode()
{
    const int b = istProjekt() ? neuProject->zahl(TRecProject::F("aktlbmode")) : 0;
    return b == 2 ? eLELayoutPapier : b == 3 ? eLELayoutXPress : eLELayoutStd;
}

// Writes the codes aktlbmode understands; the standard layout is stored as 0.
void TdbProjectBase::setaktlbmode(enumLELayoutMode b)
{
    if (istProjekt())
        neuProject->setZahl(TRecProject::F("aktlbmode"),
            b == eLELayoutPapier       ? 2
                : b == eLELayoutXPress ? 3
                                       : 0);
}

// The entry pane has code 0 and no element; only the standard layout keeps positions.
uint16_t TdbProjectBase::splitter(int welcher, enumLEFenster f, enumLELayoutMode m)
{
    // The window's byte code is also the element of the splitter array. Position 0 is returned
    // when nothing is kept for the window or layout.
    const int i = LEFenster2byte(f);
    if (!istProjekt() || m != eLELayoutStd || i < 1 || i > 20)
        return 0;
    return uint16_t(neuProject->zahl(projektFeld(kSplitter[welcher]), i));
}

// Applies the same limits as the getter, so a position moved in the paper or express layout does
// not overwrite that of the standard layout.
void TdbProjectBase::setSplitter(int welcher, enumLEFenster f, int wert, enumLELayoutMode m)
{
    const int i = LEFenster2byte(f);
    if (istProjekt() && m == eLELayoutStd && i >= 1 && i <= 20)
        neuProject->setZahl(projektFeld(kSplitter[welcher]), wert, i);
}

// This splitter has one value for the whole window and not one per pane; like the others it is
// kept for the standard layout alone.
void TdbProjectBase::setsplitterobenunten_(int wert, enumLELayoutMode m)
{
    if (istProjekt() && m == eLELayoutStd)
        neuProject->setZahl(TRecProject::F("splitterobenunten"), wert);
}
