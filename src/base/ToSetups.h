// The settings object: one record per area (layout, external sources, maps, folders, QSL, further
// settings, own station, animation, general) and a few loose values such as the own call sign.
// Every part reads and changes settings through the one global object ToSetups; its records are
// handed out by pointer for change in place and copied whole by the set operations.
#pragma once

#include "base/ToSetupAllg.h"
#include "base/ToSetupAnimation.h"
#include "base/ToSetupDirs.h"
#include "base/ToSetupEigDaten.h"
#include "base/ToSetupExtern.h"
#include "base/ToSetupKarten.h"
#include "base/ToSetupLayout.h"
#include "base/ToSetupQSL.h"
#include "base/ToSetupStatistik.h"
#include "base/ToSetupWeitere.h"
#include "base/ToSetupZusatzfelder.h"
#include "base/enumSetup.h"

#include <QStringList>
#include <type_traits>

class TdbProject;

class TToSetups
{
public:
    TToSetups();

    // Switches of the newer layout generation; this program always takes the branch for false.
    static constexpr bool DK7Erlaubt() { return false; }
    static constexpr bool PreloadsErlaubt() { return DK7Erlaubt(); }
    static constexpr bool PreloadsChecked() { return DK7Erlaubt(); }
    static constexpr bool MitEdge() { return DK7Erlaubt(); }
    static constexpr bool KeinFlackern() { return DK7Erlaubt(); }

    ToSetupLayout* getLayout() { return &Layout; }
    void setLayout(const ToSetupLayout& t) { Layout = t; }
    void ResetLayout();

    ToSetupExtern* getExtern() { return &Extern; }
    void setExtern(const ToSetupExtern& t) { Extern = t; }
    void ResetAllgExtern();
    void ResetAllgExternCallbook();

    ToSetupKarten* getKarten() { return &Karten; }
    void setKarten(const ToSetupKarten& t) { Karten = t; }
    void ResetAllgKarten();
    void ResetAllgKartenPaletten();
    // Copy one built-in palette over the record's; a number out of range changes nothing.
    void ResetAllgKartenPalettePol(int palette);
    void ResetAllgKartenPalettePhys(int palette);
    void ResetAllgKartenPaletteDL(int palette);
    TColor GetKarteFarbeNeutral_Festland() const { return Karten.KarteFarbeNeutral_Festland(); }
    TColor GetKarteFarbeNeutral_Wasser() const { return Karten.KarteFarbeNeutral_Wasser(); }
    TColor GetKarteFarbeNeutral_Stadt() const { return Karten.KarteFarbeNeutral_Stadt(); }
    TColor GetKarteFarbeNeutral_Ortsnamen() const { return Karten.KarteFarbeNeutral_Ortsnamen(); }
    TColor GetKarteFarbeNeutral_Loc() const { return Karten.KarteFarbeNeutral_Loc(); }

    ToSetupDirs* getDirs() { return &Dirs; }
    void setDirs(const ToSetupDirs& t) { Dirs = t; }
    void ResetAllgDirs();

    ToSetupQSL* getQSL() { return &QSL; }
    void setQSL(const ToSetupQSL& t) { QSL = t; }
    void ResetAllgQSL();

    ToSetupWeitere* getWeitere() { return &Weitere; }
    void setWeitere(const ToSetupWeitere& t) { Weitere = t; }
    void ResetAllgWeitere();

    ToSetupEigDaten* getEigDaten() { return &EigDaten; }
    void setEigDaten(const ToSetupEigDaten& t) { EigDaten = t; }
    void ResetAllgEigDaten();

    ToSetupAnimation* getAnimation() { return &Animation; }
    void setAnimation(ToSetupAnimation t) { Animation = t; }
    void ResetAllgAnimation();

    // The two records without fields: their operations do nothing.
    ToSetupZusatzfelder getZusatzfelder() const { return Zusatzfelder; }
    ToSetupZusatzfelder* getZusatzfelderP() { return &Zusatzfelder; }
    void setZusatzfelder(const ToSetupZusatzfelder&) { }
    void ResetAllgZusatzfelder() { }
    ToSetupStatistik getStatistik() const { return Statistik; }
    void setStatistik(const ToSetupStatistik&) { }
    void ResetAllgStatistik() { }
    void ResetAllgStatistikDiagramm() { }

    ToSetupAllg getSetupAllg() const { return SetupAllg; }

    // Every area to its defaults, in a fixed order; SetupAllg and the loose values stay.
    void ResetSetupAllg();
    void InitSetupAllg(bool erzwingen, enumSetup was);

    QString DirDaten() const { return Dirs.DirDaten(); }
    QString DirTemp() const { return Dirs.DirTemp(); }

    // The own call sign without blanks at either end; with unterstrich it is made safe for a file
    // name ("/", "\" and ":" become "_"). lang and dbProject have no effect.
    QString GetGlobCall(
        bool lang = false, bool unterstrich = false, const TdbProject* dbProject = nullptr) const;
    QString GetEigLoc(const TdbProject* dbProject = nullptr) const;

    QString FuncGrossKlein(const QString& s) const { return FuncGrossKleinPrim(s, Weitere.GrossKlein()); }
    static QString FuncGrossKleinPrim(const QString& s, int wie);

    // The maker's web site without a trailing "/": https only when asked for and allowed by
    // https_alle of the web settings.
    QString DomainHTTPS(bool https, bool onlinelog = false) const;
    // The secure site address, whatever https_alle says (the update never falls back to http).
    QString DomainSicher() const { return m_DomainSicher; }

    // Background of the window areas: the standard background, white when it is 0. The scheme does
    // not change the result.
    TColor HintergrundColor_gc(enumFarbschema farbschema = eFarbschemaStd) const;
    void SetHintergrundColor_gc(TColor c);

    // Theme colours: per area a base colour and its shades by 1.3 and 1.6 in lightness.
    void InitThemenFarben();

    // The control of a list that gets the focus: the data control for the screen-reader layout,
    // else the search field.
    template <class Brow> auto* ControlweicheFuerDK7(Brow* brow) const
    {
        using Control = std::common_type_t<decltype(brow->GetDBControl()), decltype(brow->eSuchFeld)>;
        return Layout.Blinde() ? Control(brow->GetDBControl()) : Control(brow->eSuchFeld);
    }

    // Loose values.
    const QString& GlobCall_() const { return m_GlobCall_; }
    void setGlobCall_(const QString& s) { m_GlobCall_ = s; }
    // The DXCC prefix that the DOK field belongs to.
    const QString& GlobDOKDXCC() const { return m_GlobDOKDXCC; }
    void setGlobDOKDXCC(const QString& s) { m_GlobDOKDXCC = s; }
    TColor globBrowColordk5_gc() const { return m_globBrowColordk5_gc; }
    void setglobBrowColordk5_gc(TColor c) { m_globBrowColordk5_gc = c; }
    TColor FarbeStatEmpfang_gc() const { return m_FarbeStatEmpfang_gc; }
    void setFarbeStatEmpfang_gc(TColor c) { m_FarbeStatEmpfang_gc = c; }
    TColor FarbeStatBestaetigt_gc() const { return m_FarbeStatBestaetigt_gc; }
    void setFarbeStatBestaetigt_gc(TColor c) { m_FarbeStatBestaetigt_gc = c; }

    // The developer call signs that unlock developer views (trace monitor, extra sort orders and
    // columns, forced debug lines). A setting, so nothing is tied to fixed calls in the code.
    static QStringList StandardEntwicklerCalls();
    const QStringList& EntwicklerCalls() const { return m_EntwicklerCalls; }
    void setEntwicklerCalls(const QStringList& calls) { m_EntwicklerCalls = calls; }
    // Exact comparison, as the callers compare: an empty call is never a developer's.
    bool IstEntwicklerCall(const QString& call) const;
    // Kept per user in the registry store under EntwicklerCallsSchluessel, value "Entwicklercalls",
    // ";"-separated. Reading a missing value keeps the calls in memory and returns false; an empty
    // value means no developer calls at all.
    static QString EntwicklerCallsSchluessel();
    bool LeseEntwicklerCalls();
    bool SchreibeEntwicklerCalls() const;

    // The web site of the maker, a configuration value.
    static QString StandardDomainSicher();
    static QString StandardDomainOffen();
    void setDomains(const QString& sicher, const QString& offen);
    // The maker's hotline address, one for both programs (the Info page, the hotline notice and
    // the support centre's hotline mail); a configuration value like the web site.
    static QString StandardHotline();
    const QString& Hotline() const { return m_Hotline; }
    void setHotline(const QString& adresse) { m_Hotline = adresse; }

private:
    ToSetupLayout Layout;
    ToSetupExtern Extern;
    ToSetupKarten Karten;
    ToSetupDirs Dirs;
    ToSetupQSL QSL;
    ToSetupWeitere Weitere;
    ToSetupZusatzfelder Zusatzfelder;
    ToSetupEigDaten EigDaten;
    ToSetupAnimation Animation;
    ToSetupStatistik Statistik;
    ToSetupAllg SetupAllg;
    QString m_GlobCall_;
    QString m_GlobDOKDXCC;
    TColor m_globBrowColordk5_gc = 0;
    TColor m_FarbeStatEmpfang_gc = 0;
    TColor m_FarbeStatBestaetigt_gc = 0;
    QStringList m_EntwicklerCalls;
    QString m_DomainSicher;
    QString m_DomainOffen;
    QString m_Hotline;
};

// The program's one settings object, filled with every default before anything reads it. Defined
// inline here so that it is built before any global of a file that includes this header.
inline TToSetups ToSetups;
