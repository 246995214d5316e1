#include "base/ToSetups.h"

#include "base/HslSchatten.h"
#include "base/ToStrings.h"
#include "platform/RegistryStore.h"

namespace {

QString alsDateiname(QString s)
{
    for (QChar& c : s) {
        if (c == u'/' || c == u'\\' || c == u':')
            c = u'_';
    }
    return s;
}

} // namespace

TToSetups::TToSetups()
    : m_GlobDOKDXCC(QStringLiteral("DL"))
    , m_globBrowColordk5_gc(0x00E9E9E9)
    , m_FarbeStatEmpfang_gc(0x00008000)
    , m_FarbeStatBestaetigt_gc(0x000000FF)
    , m_EntwicklerCalls(StandardEntwicklerCalls())
    , m_DomainSicher(StandardDomainSicher())
    , m_DomainOffen(StandardDomainOffen())
    , m_Hotline(StandardHotline())
{
    ResetSetupAllg();
}

void TToSetups::ResetSetupAllg()
{
    ResetLayout();
    ResetAllgExtern();
    ResetAllgKarten();
    ResetAllgDirs();
    ResetAllgQSL();
    ResetAllgWeitere();
    ResetAllgZusatzfelder();
    ResetAllgEigDaten();
    ResetAllgAnimation();
    ResetAllgStatistik();
}

void TToSetups::InitSetupAllg(bool, enumSetup) { }

void TToSetups::InitThemenFarben()
{
    struct Bereich
    {
        void (ToSetupLayout::*setzen)(int, TColor);
        TColor basis;
        std::array<TColor, 3> nacht;
    };
    const Bereich bereiche[] = {
        { &ToSetupLayout::setColorQSO, 0x0000BAF0, { 0x0000CCFF, 0x0048DEFD, 0x0073EDFD } },
        { &ToSetupLayout::setColorKarten, 0x00408000, { 0x0071C207, 0x008BD83A, 0x00A1EB57 } },
        { &ToSetupLayout::setColorQSL, 0x000094F2, { 0x000088FF, 0x0041ACFD, 0x0075CDFC } },
        { &ToSetupLayout::setColorWeitere, 0x008C8C8C, { 0x008C8C8C, 0x008C8C8C, 0x008C8C8C } },
    };
    const bool nacht = Layout.FarbschemaIntern() == eFarbschemaNachtDK7;
    for (const Bereich& b : bereiche) {
        if (nacht) {
            for (int i = 0; i < 3; ++i)
                (Layout.*b.setzen)(i, b.nacht[size_t(i)]);
        } else {
            (Layout.*b.setzen)(0, b.basis);
            (Layout.*b.setzen)(1, HslSchatten::GetSchattenHSL(b.basis, 1.3));
            (Layout.*b.setzen)(2, HslSchatten::GetSchattenHSL(b.basis, 1.6));
        }
    }
}

void TToSetups::ResetLayout()
{
    Layout = ToSetupLayout {};
    InitThemenFarben();
    Layout.setUeberschriftColorKlassisch_gc(0x0000FFFF);
    Layout.setHGColorEingFenster_gc(0x02DEB9A2);
    Layout.setSchriftColor_gc(0);
    Layout.setHintergrundStd_gc(0x00FFFFFF);
    Layout.setMenueColor_gc(0x00FF0000);
    Layout.setEingCaptionPanelColor_gc(0x002BA540);
    Layout.setEingPanelColor_gc(0x00FFFFFF);
    Layout.setEingSchriftColor_gc(0);
    Layout.setSchalterColor_gc(0x00AADFFF);
    Layout.setListenSchriftColor_gc(0);
    Layout.setFontName(QStringLiteral("Segoe UI"));
    Layout.setFontSize(9);
    Layout.setzeilenabstandGrossAllg(true);
    Layout.setFarbschemaIntern(eFarbschemaStd);
    // The QSO area keeps its base colour in all three entries, not the computed shades.
    for (int i = 0; i < 3; ++i)
        Layout.setColorQSO(i, 0x0000BAF0);
}

void TToSetups::ResetAllgExtern()
{
    Extern = ToSetupExtern {};
    ResetAllgExternCallbook();
    Extern.Web().sethttps_alle(true);
    Extern.Web().setasynchron(true);
}

void TToSetups::ResetAllgExternCallbook()
{
    Extern.Callbook() = ToSetupExternCallBook {};
    Extern.Callbook().setoptimierung(true);
}

void TToSetups::ResetAllgKarten()
{
    Karten = ToSetupKarten {};
    Karten.setFarbenIndexPolBunt(1);
    Karten.setFarbenIndexPolNacht(5);
    Karten.setFarbenIndexPolKontrast(6);
    Karten.setFarbenIndexPhysBunt(4);
    Karten.setFarbenIndexPhysNacht(4);
    Karten.setFarbenIndexPhysKontrast(4);
    Karten.setFarbenIndexDLBunt(1);
    Karten.setFarbenIndexDLNacht(1);
    Karten.setFarbenIndexDLKontrast(1);
    Karten.setminAufloesung(0.9f);
    Karten.setStartOrtealle(true);
    Karten.setStartPrefix(true);
    Karten.setStartOrte(true);
    Karten.setStartPol(true);
    Karten.setStart3d(true);
    Karten.setFarbeLocBestaetigt_gc(0x000000FF);
    Karten.setFarbeLocGearbeitet_gc(0x0000FF00);
    Karten.setPrefixInteraktiv(true);
    Karten.setNavigationskarte(true);
    ResetAllgKartenPaletten();
}

void TToSetups::ResetAllgKartenPaletten()
{
    Karten.ResetPaletten();
}
void TToSetups::ResetAllgKartenPalettePol(int palette)
{
    Karten.ResetPalette(eKartenFarbenPol, palette);
}
void TToSetups::ResetAllgKartenPalettePhys(int palette)
{
    Karten.ResetPalette(eKartenFarbenPhys, palette);
}
void TToSetups::ResetAllgKartenPaletteDL(int palette)
{
    Karten.ResetPalette(eKartenFarbenDL, palette);
}

void TToSetups::ResetAllgDirs()
{
    Dirs = ToSetupDirs {};
    Dirs.setDirTemp(QStringLiteral("temp/"));
    Dirs.setDirUpdate(QStringLiteral("Update/"));
}

void TToSetups::ResetAllgQSL()
{
    QSL = ToSetupQSL {};
    QSL.setQSLart(0, QStringLiteral("Papier"));
    QSL.setQSLart(1, QStringLiteral("LotW"));
    QSL.setQSLart(2, QStringLiteral("EQSL"));
    QSL.setQSLbestaetigt(0, u'J');
    QSL.setQSLbestaetigt(1, u'L');
    QSL.setQSLbestaetigt(2, u'E');
    QSL.setQSLversenden(0, u'J');
    QSL.setQSLgesendet(0, u'S');
    QSL.setQSLgesendet(1, u'L');
    QSL.setQSLgesendet(2, u'E');
    for (int i = 0; i < 3; ++i)
        QSL.setQSLfarbe_gc(i, 0x0220BCFF);
    QSL.setBestaetigtZeichen(QStringLiteral("JjYyV"));
}

void TToSetups::ResetAllgWeitere()
{
    Weitere = ToSetupWeitere {};
    Weitere.setGrossKlein(4);
    Weitere.setAnzNachkomma(4);
    Weitere.setDOK(QStringLiteral("DOK"));
    Weitere.setDOKLang(QStringLiteral("DOK/Gebiet1"));
    Weitere.setLDK(QStringLiteral("LDK"));
    Weitere.setLDKLang(QStringLiteral("LDK/Gebiet2"));
}

void TToSetups::ResetAllgEigDaten()
{
    EigDaten = ToSetupEigDaten {};
    EigDaten.setEigLoc(QStringLiteral("JO62MM"));
    EigDaten.seteigBreite(52.520833);
    EigDaten.seteigLaenge(13.0417);
}

void TToSetups::ResetAllgAnimation()
{
    Animation = ToSetupAnimation {};
    Animation.setAnimPos(true);
    Animation.setFlaggenlist(true);
    Animation.setMitSchatten(true);
    Animation.setSortDatumVierteljahr(3);
}

QString TToSetups::GetGlobCall(bool, bool unterstrich, const TdbProject*) const
{
    const QString call = ToStrings.trim(m_GlobCall_);
    return unterstrich ? alsDateiname(call) : call;
}

QString TToSetups::GetEigLoc(const TdbProject*) const
{
    return EigDaten.EigLoc();
}

QString TToSetups::FuncGrossKleinPrim(const QString& s, int)
{
    return s;
}

QString TToSetups::DomainHTTPS(bool https, bool) const
{
    return https && Extern.Web().https_alle() ? m_DomainSicher : m_DomainOffen;
}

TColor TToSetups::HintergrundColor_gc(enumFarbschema) const
{
    const TColor c = Layout.HintergrundStd_gc();
    return c == 0 ? TColor(0x00FFFFFF) : c;
}

void TToSetups::SetHintergrundColor_gc(TColor c)
{
    ToSetupLayout l = Layout;
    switch (l.FarbschemaIntern()) {
    case eFarbschemaKontrastDK5:
    case eFarbschemaKontrastDK7:
        l.setHintergrundWin10_gc(c);
        break;
    case eFarbschemaNachtDK5:
    case eFarbschemaNachtDK7:
        l.setHintergrundNacht_gc(c);
        break;
    default:
        l.setHintergrundStd_gc(c);
        break;
    }
    setLayout(l);
}

QStringList TToSetups::StandardEntwicklerCalls()
{
    return { QStringLiteral("ZS9QUV"), QStringLiteral("VK8JWT") };
}

bool TToSetups::IstEntwicklerCall(const QString& call) const
{
    return !call.isEmpty() && m_EntwicklerCalls.contains(call, Qt::CaseSensitive);
}

QString TToSetups::EntwicklerCallsSchluessel()
{
    return QStringLiteral("Software\\Zorbin\\Morvath\\6");
}

namespace {
const QString EntwicklerCallsWert = QStringLiteral("Entwicklercalls");
}

bool TToSetups::LeseEntwicklerCalls()
{
    QString text;
    if (!RegistryStore::readString(
            RegistryStore::CurrentUser, EntwicklerCallsSchluessel(), EntwicklerCallsWert, text))
        return false;
    QStringList calls;
    for (const QString& teil : text.split(u';', Qt::SkipEmptyParts)) {
        const QString call = ToStrings.trim(teil);
        if (!call.isEmpty())
            calls << call;
    }
    m_EntwicklerCalls = calls;
    return true;
}

bool TToSetups::SchreibeEntwicklerCalls() const
{
    return RegistryStore::writeString(RegistryStore::CurrentUser, EntwicklerCallsSchluessel(),
        EntwicklerCallsWert, m_EntwicklerCalls.join(u';'));
}

// Reserved host names until the real site is configured: nothing leaves the machine by accident.
QString TToSetups::StandardDomainSicher()
{
    return QStringLiteral("https://www.zorbin.example");
}
QString TToSetups::StandardDomainOffen()
{
    return QStringLiteral("http://web.zorbin.example");
}

QString TToSetups::StandardHotline()
{
    return QStringLiteral("hotline@zorbin.invalid");
}

void TToSetups::setDomains(const QString& sicher, const QString& offen)
{
    auto ohneSchraegstrich = [](QString s) {
        while (s.endsWith(u'/'))
            s.chop(1);
        return s;
    };
    m_DomainSicher = ohneSchraegstrich(sicher);
    m_DomainOffen = ohneSchraegstrich(offen);
}
