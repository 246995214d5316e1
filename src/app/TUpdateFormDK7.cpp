/*
 * Runs an online update page with two stacked views: an info view that checks for news and states
 * the result, and an update view with a summary, a full table, release notes and a progress strip.
 * Pruefe has the controller fill the record R, DatenInForm puts R into the widgets, and ticking a
 * box writes back into R. StartKlick then hands R to the controller's LadeDateien, whose callbacks
 * drive the progress widgets. The flag m_inDaten mutes the box handlers while data is being shown,
 * and laeuft keeps a check from replacing R during a run. Several buttons lie outside any layout,
 * so Anordnen must run after texts or sizes change.
 */
#include "app/TUpdateFormDK7.h"

#include "app/FormNachrichten.h"
#include "app/IUpdateFensterCtrl.h"
#include "base/TProgrammFkt.h"
#include "base/ToDates.h"
#include "base/ToSetups.h"
#include "ui/ToGrafik.h"
#include "ui/ToLayout.h"
#include "ui/ToMessages.h"
#include "ui/ToUiAnbindung.h"
#include "ui/TpzBitBtn.h"
#include "ui/TpzPaintPanel.h"
#include "web/TAsync.h"
#include "web/TInetSS.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTextBrowser>
#include <QTimer>

namespace {

// The displayed name is kept apart from the texts, which carry a fixed word that ersetzeName swaps
// for this one.
const QString kProgrammName = QStringLiteral("MORVATH");
// VersionsZeile cuts off the first five characters, so the prefix "Rel. " must keep exactly that
// length.
const QString kRelease = QStringLiteral("Rel. 85.0");

// The longer phrase has to be replaced first. In the other order "DRASKEL .mein Logbuch ist
// aktuell" would become "MORVATH .mein Logbuch ist aktuell", because the long phrase would no
// longer be found.
QString ersetzeName(QString s)
{
    return s.replace(QLatin1String("DRASKEL .mein Logbuch"), kProgrammName)
        .replace(QLatin1String("DRASKEL"), kProgrammName);
}

// The parent widget owns the label. Without a layout the caller must place it itself, as Anordnen
// does for the labels of the progress strip.
QLabel* neuesLabel(QWidget* eltern, const QString& name, const QString& text, QLayout* lay = nullptr)
{
    auto* l = new QLabel(text, eltern);
    l->setObjectName(name);
    // Plain text keeps Qt from detecting markup in texts set later, such as file names and the
    // short info from the update record.
    l->setTextFormat(Qt::PlainText);
    if (lay)
        lay->addWidget(l);
    return l;
}

// A flat push button takes the part of a link, so it can be reached by keyboard and emits clicked.
// Unlike the two neighbouring helpers it needs a layout, since lay is used without a null test.
QPushButton* neuerLink(QWidget* eltern, const QString& name, const QString& text, QLayout* lay)
{
    auto* b = new QPushButton(text, eltern);
    b->setObjectName(name);
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    lay->addWidget(b);
    return b;
}

// Passing a null layout leaves the button to be positioned by hand, which is how btnStart is made.
TpzBitBtn* neuerKnopf(QWidget* eltern, const QString& name, const QString& text, QLayout* lay)
{
    auto* b = new TpzBitBtn(eltern);
    b->setObjectName(name);
    b->setText(text);
    if (lay)
        lay->addWidget(b);
    return b;
}

// The item of the update record behind a table row (-1 for rows the record does not carry).
int itemVonZeile(int zeile)
{
    // DOK, LDK and DXCC end in the default branch. Callers must test for a negative result before
    // they use it as an index into R.U.
    switch (zeile) {
    case TUpdateFormDK7::eZProgramm:
        return UProgramm;
    case TUpdateFormDK7::eZBeta:
        return UBeta;
    case TUpdateFormDK7::eZCall:
        return UCall;
    case TUpdateFormDK7::eZPrefix:
        return UPrefix;
    case TUpdateFormDK7::eZIOTA:
        return UIOTA;
    case TUpdateFormDK7::eZHilfe:
        return UHilfe;
    default:
        return -1;
    }
}

} // namespace

// ---- rules ----------------------------------------------------------------------------------

TUpdateFormDK7::TFortschrittSchritt TUpdateFormDK7::FortschrittSchritt(enumUpdateFormFortschritt mode)
{
    using S = TFortschrittSchritt;
    // A null string means "leave the widget as it is", while the empty string in
    // eUpdateFExpandEnde really clears the step label. UpdateFortschritt relies on that difference
    // because it tests the pointer and not the text. Unknown modes give a step that changes
    // nothing.
    switch (mode) {
    case eUpdateFLadeStart:
        return { "Update-Lade", S::DateiName, "Lade...", S::BalkenNull, true, false };
    case eUpdateFLadeEnde:
        return { nullptr, S::DateiBleibt, nullptr, S::BalkenMax, false, false };
    case eUpdateFLadeNichtOK:
        return { "Update-NichtOK", S::DateiBleibt, nullptr, S::BalkenBleibt, false, false };
    case eUpdateFLadeAbbruch:
        return { "Update-Abbruch", S::DateiBleibt, nullptr, S::BalkenBleibt, false, false };
    case eUPdateFExpandStart:
        return { "Update-Entpacke", S::DateiBleibt, "Entpacke...", S::BalkenNull, false, false };
    case eUpdateFExpandEnde:
        return { "Update-Fertig", S::DateiPaket, "", S::BalkenBleibt, false, true };
    case eUpdateFExpandNichtOK:
        return { "Update-NichtOK", S::DateiBleibt, nullptr, S::BalkenBleibt, false, false };
    case eUpdateFUpdateStart:
        return { "Update-Update", S::DateiPaket, "Update...", S::BalkenNull, false, false };
    case eUpdateFUpdateEnde:
        return { "Update-Fertig", S::DateiBleibt, "Fertig", S::BalkenMax, false, false };
    default:
        return { nullptr, S::DateiBleibt, nullptr, S::BalkenBleibt, false, false };
    }
}

// Finds the table row for a package file by exact, case-sensitive comparison. The program and beta
// names come without their extension, so with updateDateiname "abc" the file "abc.zip" gives
// eZProgramm. Beta files also report on the program row, not on the beta row. Anything unknown
// gives -1, and UpdateFortschritt then leaves the display alone.
int TUpdateFormDK7::ZeileFuerDatei(
    const QString& datei, const QString& updateDateiname, const QString& betaDateiname)
{
    // Several file names may lead to the same row, as with the three help packages. A new package
    // needs an entry here, or its progress is not shown.
    const struct
    {
        const char* name;
        enumZeile zeile;
    } tabelle[] = {
        { "dk6callupd-.zip", eZCall },
        { "mv6prefix.zip", eZPrefix },
        { "mv6prefix-.zip", eZPrefix },
        { "dk6iotaupd-.zip", eZIOTA },
        { "dk6dokupd-.zip", eZDOK },
        { "dk6ldkupd-.zip", eZLDK },
        { "proghilfedk6.zip", eZHilfe },
        { "proghilfeqn6.zip", eZHilfe },
        { "proghilfemv6.zip", eZHilfe },
        { "dk6bc.zip", eZDXCC },
        { "dk6b.zip", eZDXCC },
    };
    if (datei.isEmpty())
        return -1;
    if (datei == updateDateiname + QLatin1String(".zip") || datei == betaDateiname + QLatin1String(".zip"))
        return eZProgramm;
    for (const auto& t : tabelle)
        if (datei == QLatin1String(t.name))
            return t.zeile;
    return -1;
}

// Gives the readable name that UpdateFortschritt shows in place of the file name once a step asks
// for it. A row outside the list yields an empty string.
QString TUpdateFormDK7::PaketText(int zeile)
{
    switch (zeile) {
    case eZProgramm:
    case eZBeta:
        return QStringLiteral("Programm-Update");
    case eZCall:
        return QStringLiteral("Call-Hintergrunddaten");
    case eZPrefix:
        return QStringLiteral("Präfix-Daten");
    case eZIOTA:
        return QStringLiteral("IOTA-Daten");
    case eZDOK:
        return QStringLiteral("DOK-Daten");
    case eZLDK:
        return QStringLiteral("LDK-Daten");
    case eZHilfe:
        return QStringLiteral("Hilfedateien");
    case eZDXCC:
        return QStringLiteral("DXCC-Fotos");
    default:
        return {};
    }
}

// Decides from the record alone and not from the check boxes, so R must be up to date before
// AuswahlGeaendert asks. A record with nothing but UBeta checked gives false.
bool TUpdateFormDK7::StartMoeglich(const TUpdateCtrlRec& R)
{
    // DOK, LDK and DXCC photos are never offered here; the beta row does not count.
    return R.U[UProgramm].checked || R.U[UCall].checked || R.U[UIOTA].checked || R.U[UHilfe].checked
        || R.U[UPrefix].checked;
}

// Puts a button beside its heading if there is room, otherwise below it. With linkerRand 100,
// knopfBreite 200 and w682 682, an inner width of 982 is just enough (982 - 100 = 882) and the
// button goes to x 682. At 981 it moves under the heading.
QPoint TUpdateFormDK7::KnopfPosition(
    int innenBreite, int linkerRand, int knopfBreite, const QRect& ueberschrift, int w682, int w5)
{
    if (innenBreite - linkerRand >= w682 + knopfBreite)
        return QPoint(w682, ueberschrift.top() - 4);
    // QRect::bottom() is the last row inside the rectangle, so the added 1 leads to the first row
    // below it before the gap w5 is applied.
    return QPoint(ueberschrift.left(), ueberschrift.bottom() + 1 + w5);
}

// Returns an address with the https scheme or an empty QUrl, so callers need only one test. Plain
// http is lifted to https, and other schemes are refused.
QUrl TUpdateFormDK7::SichereUrl(const QString& adresse)
{
    QUrl u(adresse.trimmed());
    // Relative paths and local file addresses have no host and are dropped here.
    if (!u.isValid() || u.host().isEmpty())
        return {};
    // Release notes come from the maker's site; plain http would let anyone on the way rewrite them.
    if (u.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) == 0) {
        // An explicit port 80 belongs to http and would not fit the new scheme, so it is removed
        // and the https default applies. Any other explicit port, for example 8080, stays.
        u.setScheme(QStringLiteral("https"));
        if (u.port() == 80)
            u.setPort(-1);
    }
    return u.scheme() == QLatin1String("https") ? u : QUrl();
}

// Joins the fixed "6." with the release text after its five-character prefix: "Rel. 85.0" becomes
// "85.0", and the line reads "Es ist die aktuelle Version 6.85.0  installiert".
QString TUpdateFormDK7::VersionsZeile()
{
    return QStringLiteral("Es ist die aktuelle Version 6.") + kRelease.mid(5)
        + QStringLiteral("  installiert");
}

// ---- building -------------------------------------------------------------------------------

TUpdateFormDK7* TUpdateFormDK7::init(QWidget* aowner, IUpdateFensterCtrl* Ctrl)
{
    return new TUpdateFormDK7(aowner, Ctrl);
}

// The controller is only stored here, not owned, and may be null: the methods that use Ctrl test
// it first. Baue does not need it, since the handlers it connects look at Ctrl when they run.
TUpdateFormDK7::TUpdateFormDK7(QWidget* owner, IUpdateFensterCtrl* ctrl)
    : TpzForm(owner)
    , Ctrl(ctrl)
    , aowner(owner)
{
    setObjectName(QStringLiteral("UpdateFormDK7"));
    setWindowTitle(QStringLiteral("Online-Update"));
    Baue();
}

// Hands ownership of the controller to the form and points Ctrl at it. A controller owned before
// is destroyed by the assignment, so this must not happen while its LadeDateien is still running.
// Passing null leaves the page without a controller.
void TUpdateFormDK7::UebernimmCtrl(std::unique_ptr<IUpdateFensterCtrl> ctrl)
{
    m_eigenerCtrl = std::move(ctrl);
    Ctrl = m_eigenerCtrl.get();
}

TUpdateFormDK7::~TUpdateFormDK7()
{
    delete UpdateControlRechtsCtrl;
}

// The caller may put this panel under another parent. Verlassen looks at that parent's object name
// to choose how to leave.
QWidget* TUpdateFormDK7::Panel()
{
    return pFormUpdate;
}

// Prefers the main form and falls back to this one. The cast also gives null when there is no main
// form or it is not a TpzForm, so the result is never null.
TpzForm* TUpdateFormDK7::GetSkalForm()
{
    if (auto* hw = qobject_cast<TpzForm*>(ProgrammFkt.GetHauptSkalForm()))
        return hw;
    return this;
}

// Creates the widget tree once, from the constructor. The order matters: both page builders have
// to run before tabinfo is made current and before btnJetztPruefen gets the default role and the
// focus, because they create these widgets.
void TUpdateFormDK7::Baue()
{
    const TColor hg = ToUiAnbindung::HintergrundColor_gc();
    ToLayoutBasis::SetzeFarbe(this, hg);
    auto* haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(0, 0, 0, 0);
    pFormUpdate = new TpzPaintPanel(this);
    pFormUpdate->setObjectName(QStringLiteral("pFormUpdate"));
    pFormUpdate->BevelOuter = bvNone;
    pFormUpdate->SetColor(hg);
    haupt->addWidget(pFormUpdate);
    auto* pl = new QVBoxLayout(pFormUpdate);
    pl->setContentsMargins(0, 0, 0, 0);

    // The title strip: gradient from the background lightened by half to the background.
    auto* titel = new QLabel(QStringLiteral("Online-Update"), pFormUpdate);
    titel->setObjectName(QStringLiteral("lTitel"));
    titel->setMinimumHeight(Wert2ScreenX(40));
    const QColor von = TColors::toQColor(grafik().GetColorProzent_gc(hg, 50));
    const QColor bis = TColors::toQColor(hg);
    const QColor schrift = TColors::toQColor(ToUiAnbindung::Layout().UeberschriftColorKlassisch_gc());
    // The selector with the object name limits the rule to this label, so the name set above and
    // the name in the style sheet must stay the same.
    titel->setStyleSheet(QStringLiteral("QLabel#lTitel { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, "
                                        "stop:0 %1, stop:1 %2); color: %3; padding-left: 10px; }")
                             .arg(von.name(), bis.name(), schrift.name()));
    pl->addWidget(titel);

    pages = new QStackedWidget(pFormUpdate);
    pages->setObjectName(QStringLiteral("pages"));
    pl->addWidget(pages, 1);
    BaueInfoSeite();
    BaueUpdateSeite();
    pages->setCurrentWidget(tabinfo);

    // Pruefe blocks while the information loads. The short single-shot delay lets Infoladen return
    // to the event loop first, which gives the changed title a chance to be painted.
    TimerInfoLaden = new QTimer(this);
    TimerInfoLaden->setObjectName(QStringLiteral("TimerInfoLaden"));
    TimerInfoLaden->setSingleShot(true);
    TimerInfoLaden->setInterval(1);
    connect(TimerInfoLaden, &QTimer::timeout, this, [this] { Pruefe(); });

    // One network manager serves all release note requests. It is a child of the form and goes
    // with it.
    m_netz = new QNetworkAccessManager(this);
    btnJetztPruefen->setDefault(true);
    btnJetztPruefen->setFocus();
    resize(Wert2ScreenX(1000), Wert2ScreenX(700));
}

// Stacks three panels in one column, of which one is meant to be seen at a time: the invitation to
// check, the result with data updates and the result without any. Pruefe picks the result panel
// later through ZeigeErgebnisPanel.
void TUpdateFormDK7::BaueInfoSeite()
{
    tabinfo = new QWidget(pages);
    tabinfo->setObjectName(QStringLiteral("tabinfo"));
    pages->addWidget(tabinfo);
    auto* l = new QVBoxLayout(tabinfo);
    l->addStretch(1);
    // Creates a centred panel and returns it with its layout, so the caller can keep the panel in
    // a member and go on filling the layout.
    const auto panel = [&](const QString& name) {
        auto* p = new TpzPaintPanel(tabinfo);
        p->setObjectName(name);
        p->BevelOuter = bvNone;
        p->SetColor(ToUiAnbindung::HintergrundColor_gc());
        auto* v = new QVBoxLayout(p);
        v->setAlignment(Qt::AlignHCenter);
        l->addWidget(p, 0, Qt::AlignHCenter);
        return std::pair { p, v };
    };
    auto [p1, v1] = panel(QStringLiteral("panelPruefen"));
    panelPruefen = p1;
    lPruefenTitel = neuesLabel(p1, QStringLiteral("lPruefenTitel"),
        ersetzeName(QStringLiteral("DRASKEL auf neue Version prüfen")), v1);
    neuesLabel(p1, QStringLiteral("lPruefenText"),
        QStringLiteral("Mit dem Onlineupdate kann überprüft werden, ob eine neue Version der Logbuchsoftware "
                       "zur Verfügung steht."),
        v1);
    btnJetztPruefen = neuerKnopf(p1, QStringLiteral("btnJetztPruefen"), QStringLiteral("JETZT PRÜFEN"), v1);
    connect(btnJetztPruefen, &QPushButton::clicked, this, [this] { Pruefe(); });

    auto [p2, v2] = panel(QStringLiteral("panelErgebnisDaten"));
    panelErgebnisDaten = p2;
    lErgebnisDatenTitel = neuesLabel(p2, QStringLiteral("lErgebnisDatenTitel"),
        ersetzeName(QStringLiteral("DRASKEL .mein Logbuch ist aktuell")), v2);
    neuesLabel(p2, QStringLiteral("lDatenText"),
        QStringLiteral("Es stehen optional weitere Datenupdates zur Verfügung."), v2);
    lVersionDaten = neuesLabel(p2, QStringLiteral("lVersionDaten"), {}, v2);
    auto* abbr = neuerLink(
        p2, QStringLiteral("lAbbrechenLink"), QStringLiteral("Abbrechen und zur Startseite wechseln"), v2);
    connect(abbr, &QPushButton::clicked, this, [this] { Verlassen(); });
    btnJetztAnzeigen
        = neuerKnopf(p2, QStringLiteral("btnJetztAnzeigen"), QStringLiteral("jetzt anzeigen"), v2);
    // False leaves the table and the summary as they were last set, so at first the summary is
    // shown.
    connect(btnJetztAnzeigen, &QPushButton::clicked, this, [this] { ZeigeUpdateSeite(false); });

    auto [p3, v3] = panel(QStringLiteral("panelErgebnisNichts"));
    panelErgebnisNichts = p3;
    lErgebnisNichtsTitel = neuesLabel(p3, QStringLiteral("lErgebnisNichtsTitel"),
        ersetzeName(QStringLiteral("DRASKEL .mein Logbuch ist aktuell")), v3);
    lVersionNichts = neuesLabel(p3, QStringLiteral("lVersionNichts"), {}, v3);
    neuesLabel(p3, QStringLiteral("lNichtsText"),
        QStringLiteral("Sämtliche Zusatzdaten sind auf  dem aktuellen Stand."), v3);
    auto* info = neuerLink(p3, QStringLiteral("lInfoLink"),
        QStringLiteral("Informationen zu installierten Updates einsehen"), v3);
    // True opens the full table and closes the summary, because with nothing on offer the user
    // wants to see what is installed.
    connect(info, &QPushButton::clicked, this, [this] { ZeigeUpdateSeite(true); });
    btnBeenden = neuerKnopf(
        p3, QStringLiteral("btnBeenden"), QStringLiteral("Beenden und zur Startseite wechseln"), v3);
    connect(btnBeenden, &QPushButton::clicked, this, [this] { Verlassen(); });
    l->addStretch(1);
    // Before the first check there is no result, so only panelPruefen starts visible.
    panelErgebnisDaten->hide();
    panelErgebnisNichts->hide();
}

// Builds the strip, the summary, the table and the release notes one below the other. Only the
// summary starts visible. The table's check boxes are the leading ones; the summary holds twins
// for some of them, linked in both directions.
void TUpdateFormDK7::BaueUpdateSeite()
{
    tabupdate = new QWidget(pages);
    tabupdate->setObjectName(QStringLiteral("tabupdate"));
    pages->addWidget(tabupdate);
    auto* l = new QVBoxLayout(tabupdate);

    // Progress strip.
    panelFortschritt = new TpzPaintPanel(tabupdate);
    panelFortschritt->setObjectName(QStringLiteral("panelFortschritt"));
    panelFortschritt->BevelOuter = bvNone;
    // The children of this strip are placed by hand and give the panel no size of its own, so the
    // minimum height reserves their room.
    panelFortschritt->setMinimumHeight(Wert2ScreenX(90));
    btnStart = neuerKnopf(
        panelFortschritt, QStringLiteral("btnStart"), QStringLiteral("Keine Updates ausgewählt."), nullptr);
    QPalette sp = btnStart->palette();
    sp.setColor(QPalette::Button, TColors::toQColor(TColors::RGB(0x42, 0xAF, 0x49)));
    sp.setColor(QPalette::ButtonText, Qt::white);
    btnStart->setPalette(sp);
    btnStart->setStyleSheet(QStringLiteral("QPushButton#btnStart { background: #42AF49; color: white; "
                                           "border: 1px solid white; padding: 4px 12px; }"));
    connect(btnStart, &QPushButton::clicked, this, [this] { StartKlick(); });
    lDatName = neuesLabel(panelFortschritt, QStringLiteral("lDatName"), {});
    lSchritt = neuesLabel(panelFortschritt, QStringLiteral("lSchritt"), {});
    lAnzByte = neuesLabel(panelFortschritt, QStringLiteral("lAnzByte"), {});
    Progress = new QProgressBar(panelFortschritt);
    Progress->setObjectName(QStringLiteral("Progress"));
    Progress->setTextVisible(false);
    l->addWidget(panelFortschritt);
    panelFortschritt->hide();

    // Summary.
    panelUebersicht = new TpzPaintPanel(tabupdate);
    panelUebersicht->setObjectName(QStringLiteral("panelUebersicht"));
    panelUebersicht->BevelOuter = bvNone;
    panelUebersichtInnen = new QWidget(panelUebersicht);
    panelUebersichtInnen->setObjectName(QStringLiteral("panelUebersichtInnen"));
    auto* ul = new QVBoxLayout(panelUebersicht);
    ul->addWidget(panelUebersichtInnen);
    auto* il = new QVBoxLayout(panelUebersichtInnen);
    const TColor kontrast = grafik().GetColorSchwarzWeiss_gc(ToUiAnbindung::HintergrundColor_gc());
    lUebersichtTitel = neuesLabel(panelUebersichtInnen, QStringLiteral("lUebersichtTitel"), {}, il);
    panelProgramm = new QWidget(panelUebersichtInnen);
    panelProgramm->setObjectName(QStringLiteral("panelProgramm"));
    auto* prl = new QVBoxLayout(panelProgramm);
    lProgrammTitel = neuesLabel(panelProgramm, QStringLiteral("lProgrammTitel"),
        QStringLiteral("Verfügbares Programm-Update :"), prl);
    lProgrammRelease = neuesLabel(panelProgramm, QStringLiteral("lProgrammRelease"), {}, prl);
    lProgrammKurzInfo = neuesLabel(panelProgramm, QStringLiteral("lProgrammKurzInfo"), {}, prl);
    lProgrammKurzInfo->setWordWrap(true);
    // Added to no layout on purpose: Anordnen moves this button into panelUebersichtInnen and sets
    // it beside or below its heading.
    btnReleaseInfo = new QPushButton(QStringLiteral("Releaseinformationen anzeigen"), panelProgramm);
    btnReleaseInfo->setObjectName(QStringLiteral("btnReleaseInfo"));
    connect(btnReleaseInfo, &QPushButton::clicked, this, [this] { ReleaseInfoAnzeigen(); });
    // The program box sits in its own panel, apart from the data boxes, so Pruefe can hide the
    // whole program block at once. Rows without a twin have no box in cSumme, which is why the
    // loops over it test for null.
    cSumme[eZProgramm] = new QCheckBox(QStringLiteral("Programm-Update"), panelProgramm);
    cSumme[eZProgramm]->setObjectName(QStringLiteral("cSumProgramm"));
    prl->addWidget(cSumme[eZProgramm]);
    il->addWidget(panelProgramm);
    lDatenpakete = neuesLabel(panelUebersichtInnen, QStringLiteral("lDatenpakete"),
        QStringLiteral("Verfügbare Datenpaket-Updates:"), il);
    panelChecks = new QWidget(panelUebersichtInnen);
    panelChecks->setObjectName(QStringLiteral("panelChecks"));
    auto* cl = new QVBoxLayout(panelChecks);
    const struct
    {
        enumZeile z;
        const char* name;
        const char* text;
    } summe[] = {
        { eZHilfe, "cSumHilfe", "Hilfedateien" },
        { eZPrefix, "cSumPrefix", "Präfixdatei" },
        { eZCall, "cSumCall", "Call-Hintergrunddaten" },
        { eZIOTA, "cSumIOTA", "IOTA / LH" },
    };
    // The visible texts contain umlauts and need fromUtf8, while the object names are plain ASCII.
    for (const auto& s : summe) {
        auto* c = new QCheckBox(QString::fromUtf8(s.text), panelChecks);
        c->setObjectName(QString::fromLatin1(s.name));
        cl->addWidget(c);
        cSumme[s.z] = c;
    }
    il->addWidget(panelChecks);
    btnAlleAnzeigen = new QPushButton(QStringLiteral("alle Updates anzeigen"), panelUebersichtInnen);
    btnAlleAnzeigen->setObjectName(QStringLiteral("btnAlleAnzeigen"));
    connect(btnAlleAnzeigen, &QPushButton::clicked, this, [this] { AlleUpdatesAnzeigen(); });
    for (QLabel* lb : { lUebersichtTitel, lProgrammTitel, lProgrammRelease, lProgrammKurzInfo, lDatenpakete })
        ToLayoutBasis::SetzeSchriftFarbe(lb, kontrast);
    l->addWidget(panelUebersicht);

    // Full table.
    panelTabelle = new TpzPaintPanel(tabupdate);
    panelTabelle->setObjectName(QStringLiteral("panelTabelle"));
    panelTabelle->BevelOuter = bvNone;
    auto* tl = new QGridLayout(panelTabelle);
    neuesLabel(panelTabelle, QStringLiteral("lZusatzdaten"), QStringLiteral("Zusatzdaten"));
    const QStringList koepfe { QStringLiteral("Datei / Datenpaket"), QStringLiteral("letztes\nUpdate"),
        QStringLiteral("Verfügbar"), QStringLiteral("Größe (kB)"), QStringLiteral("weitere"), QString() };
    tl->addWidget(
        neuesLabel(panelTabelle, QStringLiteral("lZusatzdatenTitel"),
            QStringLiteral("Zusatzdaten (Hilfedateien, Hintergrunddaten, Startseiten-Bilder u.a.)")),
        0, 0, 1, 6);
    for (int k = 0; k < koepfe.size(); ++k)
        tl->addWidget(neuesLabel(panelTabelle, QStringLiteral("lKopf%1").arg(k), koepfe[k]), 1, k);
    // Both lists are indexed by the row number, so their order must follow enumZeile and a new row
    // needs an entry in each. The short names form the object names, for example "cCall" and
    // "lAktCall".
    const char* namen[eZAnzahl] = { "Hauptprogramm", "Programmupdate (Beta)", "Call-Hintergrunddaten",
        "Präfixdatei", "IOTA / LH", "DOK / Gebiet1", "LDK / Gebiet2", "Hilfedateien", "DXCC-Fotos" };
    const char* kurz[eZAnzahl]
        = { "Programm", "Beta", "Call", "Prefix", "IOTA", "DOK", "LDK", "Hilfe", "DXCC" };
    for (int z = 0; z < eZAnzahl; ++z) {
        TZeile& r = zeilen[size_t(z)];
        const QString k = QString::fromLatin1(kurz[z]);
        r.name = neuesLabel(panelTabelle, QStringLiteral("lName") + k, QString::fromUtf8(namen[z]));
        r.letzt = neuesLabel(panelTabelle, QStringLiteral("lLetzt") + k, {});
        r.akt = neuesLabel(panelTabelle, QStringLiteral("lAkt") + k, {});
        r.size = neuesLabel(panelTabelle, QStringLiteral("lSize") + k, {});
        r.check = new QCheckBox(panelTabelle);
        r.check->setObjectName(QStringLiteral("c") + k);
        r.symbol = neuesLabel(panelTabelle, QStringLiteral("imgStatus") + k, {});
        // Grid rows 0 and 1 hold the title and the column headings, so row number 0 lands in grid
        // row 2.
        const int zeile = z + 2;
        tl->addWidget(r.name, zeile, 0);
        tl->addWidget(r.letzt, zeile, 1);
        tl->addWidget(r.akt, zeile, 2);
        tl->addWidget(r.size, zeile, 3);
        tl->addWidget(r.check, zeile, 4);
        tl->addWidget(r.symbol, zeile, 5);
        // A user's tick goes into R first, then to the twin in the summary, and last into
        // AuswahlGeaendert, which reads R to enable the start button. Calling it before R is
        // written would show the old choice.
        connect(r.check, &QCheckBox::toggled, this, [this, z](bool b) {
            // DatenInForm sets the boxes from R itself. Without this test each box would write
            // back and refresh the button in the middle of the transfer.
            if (m_inDaten)
                return;
            // Rows with no item in the record give -1 and have nothing to store.
            if (const int i = itemVonZeile(z); i >= 0)
                R.U[size_t(i)].checked = b;
            // The summary's twin follows the table.
            if (QCheckBox* s = cSumme[size_t(z)]; s && s->isChecked() != b) {
                // With its signals blocked, the twin does not call back into the table box that
                // has just changed.
                const QSignalBlocker sperre(s);
                s->setChecked(b);
            }
            AuswahlGeaendert();
        });
        // These rows are built like the others and then hidden. That keeps the index into zeilen
        // equal to enumZeile and gives every row valid widgets, which DatenInForm relies on when
        // it disables their boxes.
        if (z == eZDOK || z == eZLDK || z == eZDXCC)
            for (QWidget* w : { static_cast<QWidget*>(r.name), static_cast<QWidget*>(r.letzt),
                     static_cast<QWidget*>(r.akt), static_cast<QWidget*>(r.size),
                     static_cast<QWidget*>(r.check), static_cast<QWidget*>(r.symbol) })
                w->hide();
    }
    for (int z = 0; z < eZAnzahl; ++z)
        if (QCheckBox* s = cSumme[size_t(z)])
            connect(s, &QCheckBox::toggled, this, [this, z](bool b) {
                // Only the table box is set here; its own handler does the rest. Ticking cSumCall
                // toggles cCall, that sets R.U[UCall].checked, finds the twin already equal and
                // updates the start button.
                if (!m_inDaten)
                    zeilen[size_t(z)].check->setChecked(b);
            });
    cSprache = new QCheckBox(QStringLiteral("Download the English-language update"), panelTabelle);
    cSprache->setObjectName(QStringLiteral("cSprache"));
    cAlleErsetzen
        = new QCheckBox(QStringLiteral("Alle Datenpakete ersetzen bzw. aktualisieren"), panelTabelle);
    cAlleErsetzen->setObjectName(QStringLiteral("cAlleErsetzen"));
    // The options follow directly after the last table row, whose grid row is eZAnzahl + 1.
    const int ende = eZAnzahl + 2;
    tl->addWidget(cSprache, ende, 0, 1, 6);
    tl->addWidget(cAlleErsetzen, ende + 1, 0, 1, 4);
    tl->addWidget(neuesLabel(panelTabelle, QStringLiteral("lEmpfehlung"),
                      QStringLiteral("(Empfehlung nach Beschädigung und Austausch der Basis- Datenbank)")),
        ende + 2, 0, 1, 6);
    // The language choice goes to the controller before Pruefe loads the information again, so
    // that the new load already works with it. Pruefe replaces R, and with it the ticks the user
    // has set.
    connect(cSprache, &QCheckBox::toggled, this, [this](bool b) {
        if (m_inDaten || !Ctrl)
            return;
        Ctrl->SetSprachumschaltung(b);
        Pruefe();
    });
    // Same order as for the language: the option must reach the controller before the information
    // is loaded anew.
    connect(cAlleErsetzen, &QCheckBox::toggled, this, [this](bool b) {
        if (m_inDaten || !Ctrl)
            return;
        Ctrl->SetLetztesDatumIgnorieren(b);
        Pruefe();
    });
    l->addWidget(panelTabelle);
    panelTabelle->hide();

    // Release notes.
    panelRelease = new TpzPaintPanel(tabupdate);
    panelRelease->setObjectName(QStringLiteral("panelRelease"));
    panelRelease->BevelOuter = bvNone;
    auto* rl = new QVBoxLayout(panelRelease);
    browser = new QTextBrowser(panelRelease);
    browser->setObjectName(QStringLiteral("browser"));
    // Shown as text only: links are not followed and nothing in the page runs.
    browser->setOpenLinks(false);
    browser->setOpenExternalLinks(false);
    rl->addWidget(browser);
    // The release notes get the stretch and so take the spare height of the page when they are
    // shown.
    l->addWidget(panelRelease, 1);
    panelRelease->hide();
    l->addStretch(0);
}

// ---- data -----------------------------------------------------------------------------------

void TUpdateFormDK7::DatenInForm(const TUpdateCtrlRec& rec)
{
    // Pruefe and StartKlick pass the member R itself, so this may be a self-assignment.
    R = rec;
    m_inDaten = true;
    // The guard clears the flag on every way out. If it stayed set, the box handlers would ignore
    // the user from then on.
    const auto ende = qScopeGuard([this] { m_inDaten = false; });
    for (int z = 0; z < eZAnzahl; ++z) {
        const int i = itemVonZeile(z);
        TZeile& r = zeilen[size_t(z)];
        // No record item stands behind this row, so its box is cleared and locked.
        if (i < 0) {
            r.check->setChecked(false);
            r.check->setEnabled(false);
            continue;
        }
        const TUpdateRec& u = R.U[size_t(i)];
        // A date of 0 means there was no update yet and is shown as an empty text. DatenAusForm
        // turns the empty text back into 0.
        r.letzt->setText(
            u.letztesDatum > 0 ? ToDates.DateToDateString(u.letztesDatum, DatePictureYYYY) : QString());
        r.akt->setText(u.aktuellesDatum);
        r.size->setText(QString::number(u.size));
        // The status is carried as the caption of the check box, and DatenAusForm reads it from
        // there again.
        r.check->setText(u.Status);
        r.check->setChecked(u.checked);
        r.check->setEnabled(u.enabled);
        if (QCheckBox* s = cSumme[size_t(z)]) {
            s->setChecked(u.checked);
            s->setEnabled(u.enabled);
            // Data packages that are not on offer vanish from the summary. The program box is left
            // out because Pruefe shows or hides its whole panel.
            if (z != eZProgramm)
                s->setVisible(u.enabled);
        }
    }
    // The beta row appears in the table only while the record enables it.
    const bool beta = R.U[UBeta].enabled;
    for (QWidget* w :
        { static_cast<QWidget*>(zeilen[eZBeta].name), static_cast<QWidget*>(zeilen[eZBeta].letzt),
            static_cast<QWidget*>(zeilen[eZBeta].akt), static_cast<QWidget*>(zeilen[eZBeta].size),
            static_cast<QWidget*>(zeilen[eZBeta].check), static_cast<QWidget*>(zeilen[eZBeta].symbol) })
        w->setVisible(beta);
    const TUpdateRec& p = R.U[UProgramm];
    // The size is in kB, as the table heading says, and the division drops the remainder: 15360
    // gives "15 MB" and 1500 gives "1 MB". Without an available date the whole line stays empty.
    lProgrammRelease->setText(p.aktuellesDatum.isEmpty() ? QString()
                                                         : p.aktuellesDatum + QStringLiteral("  (")
                + QString::number(p.size / 1024) + QStringLiteral(" MB)"));
    lProgrammKurzInfo->setText(p.KurzInfo);
    lAnzByte->clear();
    lDatName->clear();
}

// The reverse of DatenInForm, read from the table and not from the summary. Fields with no column,
// such as KurzInfo, keep the value they have in rec, and so do items without a row.
void TUpdateFormDK7::DatenAusForm(TUpdateCtrlRec& rec)
{
    for (int z = 0; z < eZAnzahl; ++z) {
        const int i = itemVonZeile(z);
        if (i < 0)
            continue;
        const TZeile& r = zeilen[size_t(z)];
        TUpdateRec& u = rec.U[size_t(i)];
        u.letztesDatum
            = r.letzt->text().isEmpty() ? 0 : ToDates.DateStringToDate(r.letzt->text(), DatePictureYYYY);
        u.aktuellesDatum = r.akt->text();
        u.Status = r.check->text();
        bool ok = false;
        const int size = r.size->text().toInt(&ok);
        // Text that is not a number, including an empty label, counts as size 0.
        u.size = ok ? size : 0;
        u.checked = r.check->isChecked();
        u.enabled = r.check->isEnabled();
    }
}

// ---- check ----------------------------------------------------------------------------------

void TUpdateFormDK7::Infoladen()
{
    // Only the title changes here; the check itself starts when the timer fires. A second call
    // before that restarts the timer, so it still leads to a single check.
    lPruefenTitel->setText(ersetzeName(QStringLiteral("DRASKEL PRÜFT AUF NEUE VERSION")));
    TimerInfoLaden->start();
}

void TUpdateFormDK7::Pruefe()
{
    // A run in progress works on R, and loading would overwrite it.
    if (!Ctrl || laeuft)
        return;
    btnJetztPruefen->setText(QStringLiteral("Lade Info..."));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    lSchritt->setText(QStringLiteral("Lade..."));
    lDatName->setText(QStringLiteral("Update-Info"));
    {
        // Override cursors form a stack in Qt, so each set needs its restore. The guard does this
        // when the block ends, before any page is switched.
        const auto cursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        Ctrl->InfoLaden(R, lAnzByte, Progress);
        DatenInForm(R);
    }
    lSchritt->clear();
    lDatName->clear();
    // The box handlers were muted during DatenInForm, so the start button has to be brought in
    // line with the new R here.
    AuswahlGeaendert();
    Progress->setValue(0);
    // An earlier check without a program update may have hidden this panel. It is shown first and
    // hidden again below if there is no new program.
    panelProgramm->show();

    const bool programm = R.U[UProgramm].checked;
    lUebersichtTitel->setText(ersetzeName(programm ? QStringLiteral("NEUE DRASKEL VERSION VERFÜGBAR !")
                                                   : QStringLiteral("DRASKEL IST AKTUELL !")));
    btnJetztPruefen->setText(QStringLiteral("JETZT PRÜFEN"));
    // A new program leads straight to the update view, and the result panels are left out.
    if (programm) {
        ZeigeUpdateSeite(false);
        return;
    }
    lVersionDaten->setText(VersionsZeile());
    lVersionNichts->setText(VersionsZeile());
    panelProgramm->hide();
    panelPruefen->hide();
    // With this setting the user goes to the update view even when there is no new program,
    // without the result panel in between.
    if (ToSetups.getWeitere()->Upd().GleichUebersicht()) {
        ZeigeUpdateSeite(false);
        return;
    }
    bool daten = false;
    // One checked data item is enough for the panel that offers the data updates.
    for (int i : { UPrefix, UHilfe, UCall, UIOTA })
        daten = daten || R.U[size_t(i)].checked;
    ZeigeErgebnisPanel(daten ? panelErgebnisDaten : panelErgebnisNichts);
}

// Shows one result panel and hides the other, so two results never stand together, and returns to
// the info view if the update view was open.
void TUpdateFormDK7::ZeigeErgebnisPanel(QWidget* p)
{
    for (QWidget* w :
        { static_cast<QWidget*>(panelErgebnisDaten), static_cast<QWidget*>(panelErgebnisNichts) })
        w->setVisible(w == p);
    pages->setCurrentWidget(tabinfo);
}

void TUpdateFormDK7::ZeigeUpdateSeite(bool mitTabelle)
{
    // Switches to the update view. With mitTabelle false the table and the summary stay as they
    // were, so a table opened earlier remains open.
    pages->setCurrentWidget(tabupdate);
    if (mitTabelle) {
        SetzeTabelleZu(false);
        SetzeUebersichtZu(true);
    }
    if (ToSetups.getWeitere()->Upd().ReleaseInfoGross())
        ReleaseInfoAnzeigen();
    // The button's caption has to be settled before Anordnen, which measures the button and aligns
    // the rest of the page to it.
    AuswahlGeaendert();
    Anordnen();
}

// Replaces the summary with the full table and opens the release notes as well. Anordnen comes
// last because the panels it aligns have just changed.
void TUpdateFormDK7::AlleUpdatesAnzeigen()
{
    SetzeTabelleZu(false);
    SetzeUebersichtZu(true);
    btnStart->show();
    LadeReleaseNotes();
    panelRelease->show();
    Anordnen();
}

// Each call fetches the notes anew. The button goes away because the notes are open, and Anordnen
// keeps it hidden for as long as they are visible.
void TUpdateFormDK7::ReleaseInfoAnzeigen()
{
    panelRelease->show();
    btnReleaseInfo->hide();
    LadeReleaseNotes();
}

// The flag records the wish itself. Asking the widget for isVisible() would not do, since that is
// also false while another page is in front. afterdpichange reads the flag.
void TUpdateFormDK7::SetzeUebersichtZu(bool zu)
{
    m_uebersichtZu = zu;
    panelUebersicht->setVisible(!zu);
}

// AuswahlGeaendert reads this flag to decide whether the start button depends on the summary's
// content.
void TUpdateFormDK7::SetzeTabelleZu(bool zu)
{
    m_tabelleZu = zu;
    panelTabelle->setVisible(!zu);
}

void TUpdateFormDK7::LadeReleaseNotes()
{
    // Fetches the notes without blocking: the method returns at once and the browser is filled
    // when the answer arrives. Every failure ends in the same notice in the browser.
    if (!Ctrl)
        return;
    const QString fehlt = QStringLiteral("Die Releaseinformationen konnten nicht geladen werden.");
    const QUrl url = SichereUrl(Ctrl->InfoDatei());
    if (url.isEmpty()) {
        browser->setPlainText(fehlt);
        return;
    }
    // A slot of its own for each asking, bounded in size and time like every download; the
    // network's default redirect policy never leads back to plain http.
    auto* slot = new TAsync(m_netz, true, false, this);
    // The answer may come after the browser is gone. The guarded pointer is then null and the
    // callback does not touch it.
    QPointer<QTextBrowser> ziel = browser;
    const bool gestartet = slot->Get(
        url.toString(QUrl::FullyEncoded), {},
        [slot, ziel, fehlt] {
            // The callback is called by the slot itself, so the slot may only be removed later,
            // from the event loop, and not deleted on the spot.
            slot->deleteLater();
            if (!ziel)
                return;
            if (slot->async_Fehler || !slot->ResponseStreamMem)
                ziel->setPlainText(fehlt);
            else
                ziel->setHtml(QString::fromUtf8(*slot->ResponseStreamMem));
        },
        15000);
    // If the request could not be started, the slot is released here and the notice is shown at
    // once.
    if (!gestartet) {
        slot->deleteLater();
        browser->setPlainText(fehlt);
    }
}

// ---- selection and run ------------------------------------------------------------------------

void TUpdateFormDK7::AuswahlGeaendert()
{
    // During a run btnStart serves as the abort button, so its text and state must not be changed.
    if (laeuft)
        return;
    const bool moeglich = StartMoeglich(R);
    btnStart->setEnabled(moeglich);
    btnStart->setText(moeglich ? QStringLiteral("Ausgewählte Updates jetzt downloaden und installieren")
                               : QStringLiteral("Keine Updates ausgewählt."));
    if (m_tabelleZu) {
        // With the table closed, the start button appears only if the summary has something to
        // tick: the program block or at least one data box. isHidden() reports whether a widget
        // itself was hidden, so the result is right even while the page is not on screen.
        bool zeile = !panelProgramm->isHidden();
        for (QCheckBox* c : cSumme)
            zeile = zeile || (c && c != cSumme[eZProgramm] && !c->isHidden());
        btnStart->setVisible(zeile);
    } else {
        btnStart->show();
    }
    panelFortschritt->setVisible(!btnStart->isHidden() || laeuft);
}

void TUpdateFormDK7::SperreWaehrendLauf(bool lauf)
{
    // The options and the check re-load the update information, which the run is using.
    for (QWidget* w : { static_cast<QWidget*>(cSprache), static_cast<QWidget*>(cAlleErsetzen),
             static_cast<QWidget*>(btnJetztPruefen) })
        w->setEnabled(!lauf);
}

void TUpdateFormDK7::StartKlick()
{
    // A click that finds laeuft set comes from the event loop while LadeDateien is still at work
    // further up the stack. It only asks for the stop and leaves the cleanup to the first call.
    if (laeuft) {
        doabbruch = true;
        // The running download stops now, not only before the next file.
        TInetSS::BrichAb();
        return;
    }
    doabbruch = false;
    laeuft = true;
    SperreWaehrendLauf(true);
    btnStart->setEnabled(true);
    btnStart->setText(QStringLiteral("Download &abbrechen"));
    panelFortschritt->show();
    alttotalposition = 0;
    // The form can be destroyed while LadeDateien handles events. The guarded pointer lets the
    // callbacks and the code after the run notice it.
    QPointer<TUpdateFormDK7> selbst(this);
    bool ok = false;
    if (Ctrl) {
        // The map data is released before files are loaded and loaded again after the run, also
        // when the run failed or was aborted.
        Ctrl->KartenDatenFreigeben();
        // Takes over what the table shows now, so the run works with the visible ticks.
        DatenAusForm(R);
        ok = Ctrl->LadeDateien(
            R,
            [selbst](enumUpdateFormFortschritt m, const QString& s, bool& abbruch) {
                // If the form is gone, the callback asks for the abort, so the run does not go on
                // without its page.
                if (selbst)
                    selbst->UpdateFortschritt(m, s, abbruch);
                else
                    abbruch = true;
            },
            lAnzByte, Progress,
            [selbst](qint64 pos, qint64 total) {
                if (selbst)
                    selbst->ZipFortschritt(pos, total);
            });
    }
    // From here on members are used, which is only allowed while the form still exists. Nothing of
    // the form may be touched before this test.
    if (!selbst)
        return;
    if (Ctrl)
        Ctrl->KartenDatenLaden();
    laeuft = false;

    lSchritt->setText(QStringLiteral("Lade..."));
    lDatName->setText(QStringLiteral("Update-Info"));
    if (Ctrl)
        Ctrl->InfoLaden(R, lAnzByte, Progress);
    // The box handlers are active here, so clearing a ticked summary box also clears its table box
    // and the item in R.
    for (QCheckBox* c : cSumme)
        if (c)
            c->setChecked(false);
    DatenInForm(R);
    // With no item checked, AuswahlGeaendert finds nothing to start and disables the button.
    for (int i = 0; i < UpdateItemAnzahl; ++i)
        R.U[size_t(i)].checked = false;
    SperreWaehrendLauf(false);
    AuswahlGeaendert();
    // Must come after AuswahlGeaendert, which would otherwise replace this text with its own.
    btnStart->setText(QStringLiteral("Update beendet."));
    lSchritt->clear();
    lDatName->clear();
    panelFortschritt->hide();
    if (!ok) {
        // A failed run is not "finished": no success notice, and no restart into a half update.
        QString text = QStringLiteral("Das Update wurde nicht vollständig ausgeführt:");
        // The controller's messages are added one per line. Without any, the general sentence
        // stands alone.
        if (Ctrl && !Ctrl->Fehler().isEmpty())
            text += QStringLiteral("\r\n\r\n") + Ctrl->Fehler().join(QStringLiteral("\r\n"));
        ToMessages::instance().pzFehler(text);
        return;
    }
    ToMessages::instance().pzFertig(QString(),
        QStringLiteral("Update beendet.\r\n\r\nFalls Ihre Internetverbindung noch besteht, so können Sie "
                       "diese jetzt beenden."));
    // The message before this can outlast the form, so the pointer is tested again before Ctrl is
    // read. The restart is reached only after a successful run.
    if (selbst && Ctrl)
        Ctrl->DoAutostart();
}

void TUpdateFormDK7::UpdateFortschritt(
    enumUpdateFormFortschritt mode, const QString& s, bool& abbruchangefordert)
{
    // The abort request is answered before the row is looked up, so a file without a row can stop
    // the run as well.
    abbruchangefordert = doabbruch;
    const int zeile = ZeileFuerDatei(
        s, Ctrl ? Ctrl->UpdateDateiname() : QString(), Ctrl ? Ctrl->BetaDateiname() : QString());
    if (zeile < 0)
        return;
    const TFortschrittSchritt f = FortschrittSchritt(mode);
    TZeile& r = zeilen[size_t(zeile)];
    // Null entries of the step are skipped one by one, so a message changes only what belongs to
    // it and the rest keeps the state of the step before.
    if (f.symbol)
        SetzeSymbol(zeile, QString::fromLatin1(f.symbol));
    if (f.datei == TFortschrittSchritt::DateiName)
        lDatName->setText(s);
    else if (f.datei == TFortschrittSchritt::DateiPaket)
        lDatName->setText(PaketText(zeile));
    if (f.schritt)
        lSchritt->setText(QString::fromUtf8(f.schritt));
    if (f.balken == TFortschrittSchritt::BalkenNull)
        Progress->setValue(0);
    else if (f.balken == TFortschrittSchritt::BalkenMax)
        Progress->setValue(Progress->maximum());
    if (f.rot)
        ToLayoutBasis::SetzeSchriftFarbe(r.name, TColors::RGB(0xFF, 0, 0));
    if (f.schriftZurueck) {
        // A default-constructed palette and font hold no settings of their own, so the label takes
        // its look from its parent again.
        r.name->setProperty("schriftfarbe", QVariant());
        r.name->setPalette(QPalette());
        r.name->setFont(QFont());
    }
}

void TUpdateFormDK7::ZipFortschritt(qint64 position, qint64 total)
{
    // QProgressBar works with int. For a total of 3000000000, above the int limit of 2147483647,
    // the maximum becomes 2929687, and position 1500000000 gives 1464843. Both values use the same
    // scale, because the choice depends on total alone.
    const auto skaliert = [total](qint64 v) {
        // The bar counts in int; large packages count in kByte.
        return total > std::numeric_limits<int>::max() ? int(v / 1024) : int(v);
    };
    Progress->setMaximum(skaliert(total));
    // A position outside the range is clamped, so the bar stays between 0 and its maximum.
    Progress->setValue(skaliert(qBound<qint64>(0, position, total)));
    // Small files update the text on every call, larger ones only after more than 100000 further
    // bytes. With a total of 5000000 and a start at 0, position 80000 writes nothing, 120000 does,
    // and the next text needs more than 220000.
    if (total <= 999999 || position - alttotalposition > 100000) {
        lAnzByte->setText(QString::number(position) + u'/' + QString::number(total));
        alttotalposition = position;
    }
}

// Keeps the symbol's name as a dynamic property of the label and shows it as a tooltip; no picture
// is set here.
void TUpdateFormDK7::SetzeSymbol(int zeile, const QString& symbol)
{
    QLabel* l = zeilen[size_t(zeile)].symbol;
    l->setProperty("symbol", symbol);
    l->setToolTip(symbol);
}

// ---- arrangement and leaving ----------------------------------------------------------------

void TUpdateFormDK7::Anordnen()
{
    if (!btnStart)
        return;
    // The width has to fit the current caption before the button is centred. In a strip 1000 wide
    // a button of 400 starts at 300, and this value becomes the left edge for the labels, the bar
    // and the panels below.
    btnStart->adjustSize();
    const int w = panelFortschritt->width();
    btnStart->move((w - btnStart->width()) / 2, Wert2ScreenX(5));
    const int links = btnStart->x();
    const int y = btnStart->geometry().bottom() + Wert2ScreenX(5);
    // Each line hangs on the bottom of the one before, so these calls must stay in this order.
    // qMax keeps the width from becoming negative in a narrow window.
    lDatName->setGeometry(links, y, qMax(0, w - links), lDatName->sizeHint().height());
    lSchritt->setGeometry(
        links, lDatName->geometry().bottom() + 1, qMax(0, w - links), lSchritt->sizeHint().height());
    lAnzByte->setGeometry(
        links, lSchritt->geometry().bottom() + 1, qMax(0, w - links), lAnzByte->sizeHint().height());
    Progress->setGeometry(
        links, lAnzByte->geometry().bottom() + 2, qMax(0, btnStart->width()), Wert2ScreenX(10));
    for (QWidget* p : { static_cast<QWidget*>(panelUebersicht), static_cast<QWidget*>(panelRelease),
             static_cast<QWidget*>(panelTabelle) })
        if (p->layout())
            p->layout()->setContentsMargins(links, 0, 0, 0);
    const int innen = panelUebersichtInnen->width();
    // Places a summary button next to its heading. The heading may lie in a nested panel, as
    // lProgrammTitel does, so its rectangle is first converted to the coordinates of
    // panelUebersichtInnen.
    const auto stelle = [&](QPushButton* b, QLabel* kopf) {
        b->adjustSize();
        const QRect k
            = kopf->geometry().translated(kopf->parentWidget()->mapTo(panelUebersichtInnen, QPoint(0, 0)));
        const QPoint pos = KnopfPosition(innen, links, b->width(), k, Wert2ScreenX(682), Wert2ScreenX(5));
        // Qt hides a widget when its parent changes, so show() is needed afterwards. The release
        // button is left out while the notes are open.
        b->setParent(panelUebersichtInnen);
        b->move(pos);
        b->raise();
        if (!(b == btnReleaseInfo && panelRelease->isVisible()))
            b->show();
    };
    stelle(btnReleaseInfo, lProgrammTitel);
    stelle(btnAlleAnzeigen, lDatenpakete);
    // Comes last because it uses the final height of btnAlleAnzeigen.
    afterdpichange();
}

void TUpdateFormDK7::afterdpichange()
{
    // A closed summary needs no room, and its geometry may be out of date.
    if (m_uebersichtZu)
        return;
    // The summary buttons are in no layout, so the room below the heading must be reserved by
    // hand. With the boxes ending at 240, the heading at 180 and a button 30 high, the larger of
    // 240 and 215 is used.
    const int unten = qMax(
        panelChecks->geometry().bottom(), lDatenpakete->geometry().bottom() + btnAlleAnzeigen->height() + 5);
    panelUebersichtInnen->setMinimumHeight(unten);
    panelUebersicht->setMinimumHeight(unten);
}

void TUpdateFormDK7::Verlassen()
{
    // On the map window's page host the main window takes the page down; alone, the window closes.
    if (pFormUpdate->parentWidget()
        && pFormUpdate->parentWidget()->objectName() == QLatin1String("tabUpdateverwaltung"))
        ProgrammFkt.HauptwinPostMessage(FormNachrichten::ZurueckZurKarte, 0, 0);
    else
        close();
}

void TUpdateFormDK7::FormKeyDown(int& Key, Qt::KeyboardModifiers Shift)
{
    Q_UNUSED(Shift);
    // The main window passes Escape either as the platform's key or as its old key number 27.
    if (Key != Qt::Key_Escape && Key != 27)
        return;
    // Key is passed by reference; setting it to 0 tells the caller that it is used up. This
    // happens before the question, so Escape counts as handled even if the user chooses to stay.
    Key = 0;
    if (ToMessages::instance().pzJaNeinFrage(
            QString(), QString(), QStringLiteral("Updateverwaltung verlassen?"), true))
        Verlassen();
}

void TUpdateFormDK7::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        // Escape takes the same way as a key passed in by the main window, including the question.
        // It is accepted and not given to the base class, so nothing else reacts to it.
        e->accept();
        int key = e->key();
        FormKeyDown(key, e->modifiers());
        return;
    }
    TpzForm::keyPressEvent(e);
}

void TUpdateFormDK7::resizeEvent(QResizeEvent* e)
{
    TpzForm::resizeEvent(e);
    // The widgets placed by hand do not follow a new size on their own.
    Anordnen();
}

void TUpdateFormDK7::showEvent(QShowEvent* e)
{
    TpzForm::showEvent(e);
    m_aktiv = true;
    UnterdrueckeFlackern(false);
    // Sizes taken before the first showing may not be final, so the positions are worked out
    // again.
    Anordnen();
}

void TUpdateFormDK7::closeEvent(QCloseEvent* e)
{
    // Cleared before the base class handles the close, so the page already counts as inactive
    // there.
    m_aktiv = false;
    TpzForm::closeEvent(e);
}

void TUpdateFormDK7::AktualisiereRechts()
{
    ProgrammFkt.SQLMonitor(QStringLiteral("TUpdateFormDK7.AktualisiereRechts in"));
    ProgrammFkt.SQLMonitor(QStringLiteral("TUpdateFormDK7.AktualisiereRechts out"));
}

void TUpdateFormDK7::DoFormInitRechtsCtrl()
{
    ProgrammFkt.SQLMonitor(QStringLiteral("TUpdateFormDK7.DoFormInitRechtsCtrl in"));
    ProgrammFkt.SQLMonitor(QStringLiteral("TUpdateFormDK7.DoFormInitRechtsCtrl out"));
}

void TUpdateFormDK7::DoFormSpeichereRechtsCtrl(bool onclose_oder_neuaufbau)
{
    Q_UNUSED(onclose_oder_neuaufbau);
    ProgrammFkt.SQLMonitor(QStringLiteral("TUpdateFormDK7.DoFormSpeichereRechtsCtrl in"));
    ProgrammFkt.SQLMonitor(QStringLiteral("TUpdateFormDK7.DoFormSpeichereRechtsCtrl out"));
}
