#include "app/TUpdateForm.h"

#include "app/FormNachrichten.h"
#include "app/TUpdateCtrl.h"
#include "base/BaseHooks.h"
#include "base/GlobaleHelfer.h"
#include "base/ToDates.h"
#include "base/ToSetups.h"
#include "platform/DateiPruefung.h"
#include "refdata/TKarteDB.h"
#include "ui/TpzBitBtn.h"
#include "ui/UiHooks.h"
#include "web/TInetSS.h"
#include "web/TUpdateFkt.h"
#include "web/TWebSS.h"

#include <QCheckBox>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

// Forwards every message to the service that was installed and keeps the last error text, so
// the page can say later why its information failed.
class FehlerMerker : public IMessageService
{
public:
    FehlerMerker()
        : vorher(BaseHooks::messages())
        , hook(this)
    { }
    void pzFehler(const QString& fehler) override
    {
        letzter = fehler;
        vorher.pzFehler(fehler);
    }
    bool pzHinweis(const QString& c, const QString& u, const QString& h, bool check) override
    {
        return vorher.pzHinweis(c, u, h, check);
    }
    bool pzJaNeinFrage(const QString& c, const QString& u, const QString& f, bool vorgabe) override
    {
        return vorher.pzJaNeinFrage(c, u, f, vorgabe);
    }
    bool pzWeiter(const QString& c, const QString& u, const QString& h, bool check) override
    {
        return vorher.pzWeiter(c, u, h, check);
    }
    QString letzter;

private:
    IMessageService& vorher;
    BaseHooks::ScopedMessageService hook;
};

// The rows of the page and the items they show.
constexpr std::array<int, TUpdateForm::ZeilenAnzahl> kItems
    = { UProgramm, UBeta, UCall, UPrefix, UIOTA, UHilfe };
enum { ZProgramm, ZBeta, ZCall, ZPrefix, ZIOTA, ZHilfe };

const QString kStart = QStringLiteral("&Download starten");
const QString kAbbrechen = QStringLiteral("Download &abbrechen");
const QString kInfo = QStringLiteral("Inf&o laden");

QLabel* label(QWidget* parent, const char* name, const QString& text = {})
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

TpzBitBtn* knopf(QWidget* parent, const char* name, const QString& text)
{
    auto* b = new TpzBitBtn(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    return b;
}

} // namespace

std::function<void(bool laden)>& TUpdateForm::KartenDaten()
{
    static std::function<void(bool)> f = [](bool laden) {
        if (laden)
            KarteDB().Init(true);
        else
            KarteDB().DeInit();
    };
    return f;
}

TUpdateForm::TUpdateForm(QWidget* aowner, TUpdateCtrl* ctrl)
    : TpzForm(aowner)
    , Ctrl(ctrl)
{
    setObjectName(QStringLiteral("UpdateForm"));
    setWindowTitle(QStringLiteral("Online-Update"));
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    pFormUpdateverwaltung = new QWidget(this);
    pFormUpdateverwaltung->setObjectName(QStringLiteral("pFormUpdateverwaltung"));
    aussen->addWidget(pFormUpdateverwaltung);
    auto* seite = new QVBoxLayout(pFormUpdateverwaltung);

    // Release notes: shown as text only; links open in the desktop browser, never in the page.
    pzWebbrow1 = new QTextBrowser(pFormUpdateverwaltung);
    pzWebbrow1->setObjectName(QStringLiteral("pzWebbrow1"));
    pzWebbrow1->setOpenLinks(false);
    connect(pzWebbrow1, &QTextBrowser::anchorClicked, this,
        [](const QUrl& u) { WebSS.Go2Internet(u.toString()); });
    seite->addWidget(pzWebbrow1, 1);

    auto* infoReihe = new QHBoxLayout;
    btnInfodk4 = knopf(pFormUpdateverwaltung, "btnInfodk4", kInfo);
    btnInfo2dk4 = knopf(pFormUpdateverwaltung, "btnInfo2dk4", QStringLiteral("I&nfo gross"));
    infoReihe->addWidget(btnInfodk4);
    infoReihe->addStretch();
    infoReihe->addWidget(btnInfo2dk4);
    seite->addLayout(infoReihe);

    auto* panelangaben = new QWidget(pFormUpdateverwaltung);
    panelangaben->setObjectName(QStringLiteral("panelangaben"));
    auto* raster = new QGridLayout(panelangaben);
    raster->addWidget(label(panelangaben, "Label11", QStringLiteral("Datei")), 0, 0);
    raster->addWidget(label(panelangaben, "Label12", QStringLiteral("letztes\nUpdate")), 0, 1);
    raster->addWidget(label(panelangaben, "Label13", QStringLiteral("aktuelle Version\nim Internet")), 0, 2);
    raster->addWidget(label(panelangaben, "Label17", QStringLiteral("Größe\n(in kByte)")), 0, 3);
    Label14 = label(panelangaben, "Label14", QStringLiteral("Do&wnloaden\n(bitte ankreuzen)"));
    raster->addWidget(Label14, 0, 4);
    struct Namen
    {
        const char *name, *letzt, *akt, *size, *box;
        const char* text;
    };
    static constexpr Namen namen[ZeilenAnzahl] = {
        { "lupd_", "lletztupd_", "laktUpd_", "lsizeUpd_", "cUPD_", "Programmupdate" },
        { "lupdBeta", "lletztupdBeta", "laktUpdBeta", "lsizeUpdBeta", "cUPDBeta", "Programmupdate (Beta)" },
        { "lCallUpd", "lletztCall", "laktCall", "lsizeCall", "cCall", "Call-Hintergrunddaten" },
        { "lPrefix", "lletztPrefix", "laktPrefix", "lsizePrefix", "cPrefix", "Präfixdatei" },
        { "lIOTA", "lletztIOTA", "laktIOTA", "lsizeIOTA", "cIOTA", "IOTA / LH" },
        { "lHilfe", "lletztHilfe", "laktHilfe", "lsizeHilfe", "cHilfe", "Hilfedateien" },
    };
    for (int i = 0; i < ZeilenAnzahl; ++i) {
        Zeile& z = m_zeilen[size_t(i)];
        z.name = label(panelangaben, namen[i].name, QString::fromUtf8(namen[i].text));
        z.letzt = label(panelangaben, namen[i].letzt);
        z.akt = label(panelangaben, namen[i].akt);
        z.size = label(panelangaben, namen[i].size);
        z.box = new QCheckBox(panelangaben);
        z.box->setObjectName(QLatin1String(namen[i].box));
        raster->addWidget(z.name, i + 1, 0);
        raster->addWidget(z.letzt, i + 1, 1);
        raster->addWidget(z.akt, i + 1, 2);
        raster->addWidget(z.size, i + 1, 3);
        raster->addWidget(z.box, i + 1, 4);
        connect(z.box, &QCheckBox::clicked, this,
            [z](bool an) { z.box->setText(an ? QStringLiteral("laden") : QStringLiteral("nicht laden")); });
    }
    Label14->setBuddy(m_zeilen[ZProgramm].box);
    seite->addWidget(panelangaben);

    lAnzByte = label(pFormUpdateverwaltung, "lAnzByte");
    lDatName = label(pFormUpdateverwaltung, "lDatName");
    Progress = new QProgressBar(pFormUpdateverwaltung);
    Progress->setObjectName(QStringLiteral("Progress"));
    Progress->setValue(0);
    seite->addWidget(lAnzByte);
    seite->addWidget(lDatName);
    seite->addWidget(Progress);

    auto* unten = new QWidget(pFormUpdateverwaltung);
    unten->setObjectName(QStringLiteral("panelunten"));
    auto* untenReihe = new QGridLayout(unten);
    csprache = new QCheckBox(unten);
    csprache->setObjectName(QStringLiteral("csprache"));
    lsprache = label(unten, "lsprache", QStringLiteral("Download the English-language update"));
    labelwww = label(unten, "labelwww", QStringLiteral("Updates und Info's: ") + ToSetups.DomainSicher());
    btnStartdk4 = knopf(unten, "btnStartdk4", kStart);
    btnHilfeDk4 = knopf(unten, "btnHilfeDk4", QStringLiteral("Hilfe"));
    btnEndedk4 = knopf(unten, "btnEndedk4", QStringLiteral("Schließen"));
    untenReihe->addWidget(csprache, 0, 0);
    untenReihe->addWidget(lsprache, 0, 1);
    untenReihe->addWidget(labelwww, 1, 0, 1, 2);
    untenReihe->addWidget(btnStartdk4, 0, 2);
    untenReihe->addWidget(btnHilfeDk4, 1, 3);
    untenReihe->addWidget(btnEndedk4, 1, 4);
    seite->addWidget(unten);

    btnInfodk4->setDefault(true);
    btnStartdk4->setEnabled(false);
    btnInfo2dk4->setEnabled(false);
    Label14->setEnabled(false);

    connect(btnInfodk4, &QPushButton::clicked, this, [this] { btnInfodk3Click(); });
    connect(btnInfo2dk4, &QPushButton::clicked, this, [this] {
        if (Ctrl)
            Ctrl->InfoGross();
    });
    connect(btnStartdk4, &QPushButton::clicked, this, [this] { btnStartdk3Click(); });
    connect(btnEndedk4, &QPushButton::clicked, this, [this] { btnProjectEndeClick(); });
    connect(btnHilfeDk4, &QPushButton::clicked, this, [] { UiHooks::zeigeHilfe(HilfeThema); });
    connect(csprache, &QCheckBox::clicked, this, [this] { cspracheClick(); });
}

TUpdateForm::~TUpdateForm()
{
    // The panel lives on the map window's tab sheet once shown there: it goes with the page.
    if (pFormUpdateverwaltung && pFormUpdateverwaltung->parent() != this)
        delete pFormUpdateverwaltung.data();
}

QWidget* TUpdateForm::Panel()
{
    return pFormUpdateverwaltung;
}

void TUpdateForm::resizePanelButtons() { }

int TUpdateForm::ZeileFuer(const QString& paket) const
{
    const QString p = paket.toLower();
    if (p == UpdateFkt.UpdateDateiname() + QStringLiteral(".zip"))
        return ZProgramm;
    if (p == TUpdateFkt::BetaDateiname() + QStringLiteral(".zip"))
        return ZBeta;
    // The call data are reported without a package name.
    if (p.isEmpty() || p == u"dk6callupd-.zip")
        return ZCall;
    if (p == u"mv6prefix.zip" || p == u"mv6prefix-.zip" || p == u"dk6prefix-.zip")
        return ZPrefix;
    if (p == u"dk6iotaupd-.zip")
        return ZIOTA;
    if (p == u"proghilfedk6.zip" || p == u"proghilfeqn6.zip" || p == u"proghilfemv6.zip")
        return ZHilfe;
    return -1;
}

void TUpdateForm::DatenInForm(const TUpdateCtrlRec& rec)
{
    R = rec;
    for (int i = 0; i < ZeilenAnzahl; ++i) {
        const TUpdateRec& r = R.U[size_t(kItems[size_t(i)])];
        const Zeile& z = m_zeilen[size_t(i)];
        z.letzt->setText(
            r.letztesDatum > 0 ? ToDates.DateToDateString(r.letztesDatum, DatePictureYYYY) : QString());
        z.akt->setText(r.aktuellesDatum);
        z.size->setText(QString::number(r.size));
        z.box->setText(r.Status);
        z.box->setChecked(r.checked);
        z.box->setEnabled(r.enabled && !m_laeuft);
    }
    const bool beta = R.U[UBeta].enabled;
    for (QWidget* w : { static_cast<QWidget*>(m_zeilen[ZBeta].name),
             static_cast<QWidget*>(m_zeilen[ZBeta].letzt), static_cast<QWidget*>(m_zeilen[ZBeta].akt),
             static_cast<QWidget*>(m_zeilen[ZBeta].size), static_cast<QWidget*>(m_zeilen[ZBeta].box) })
        w->setVisible(beta);
    lAnzByte->clear();
    lDatName->clear();
}

void TUpdateForm::DatenAusForm(TUpdateCtrlRec& rec)
{
    for (int i = 0; i < ZeilenAnzahl; ++i) {
        TUpdateRec& r = rec.U[size_t(kItems[size_t(i)])];
        const Zeile& z = m_zeilen[size_t(i)];
        const QString letzt = z.letzt->text();
        r.letztesDatum = letzt.isEmpty() ? 0 : std::max(0, ToDates.DateStringToDate(letzt, DatePictureYYYY));
        r.aktuellesDatum = z.akt->text();
        r.Status = z.box->text();
        r.size = z.size->text().toInt();
        r.checked = z.box->isChecked();
        r.enabled = z.box->isEnabled() || (m_laeuft && r.enabled);
    }
}

void TUpdateForm::sperre(bool b)
{
    // During a run the engine works on R: nothing that changes it may be used.
    m_laeuft = b;
    btnInfodk4->setEnabled(!b);
    csprache->setEnabled(!b);
    for (int i = 0; i < ZeilenAnzahl; ++i)
        m_zeilen[size_t(i)].box->setEnabled(!b && R.U[size_t(kItems[size_t(i)])].enabled);
}

void TUpdateForm::btnInfodk3Click()
{
    if (m_laeuft || !Ctrl)
        return;
    btnInfodk4->setText(QStringLiteral("Lade Info..."));
    setCursor(Qt::WaitCursor);
    // The release notes come as a file and are shown as text.
    const QString notiz = UpdateFkt.TempOrdner(Ctrl->DatenDir) + QStringLiteral("updinfomv6.htm");
    QFile::remove(notiz);
    if (WebSS.ReadFile(Ctrl->InfoDatei(), notiz, true, {}, 0, nullptr, nullptr, 0, {}, true)) {
        QFile f(notiz);
        if (DateiPruefung::Oeffne(f, QIODevice::ReadOnly))
            pzWebbrow1->setHtml(QString::fromUtf8(f.readAll()));
    }
    {
        // The reason a failed information gives is kept for the download's notice.
        FehlerMerker merker;
        m_infoGeladen = Ctrl->InfoLaden(R, lAnzByte, Progress);
        m_infoFehler = m_infoGeladen ? QString() : merker.letzter;
    }
    // The download stays on: pressed without anything to load it says why nothing is loaded.
    // The large release notes belong to a loaded information only.
    btnStartdk4->setEnabled(true);
    btnInfo2dk4->setEnabled(m_infoGeladen);
    Label14->setEnabled(true);
    btnInfodk4->setText(kInfo);
    unsetCursor();
    Progress->setValue(0);
}

QString TUpdateForm::NichtsZuLaden()
{
    TUpdateCtrlRec gewaehlt = R;
    DatenAusForm(gewaehlt);
    for (int i = 0; i < ZeilenAnzahl; ++i) {
        const TUpdateRec& r = gewaehlt.U[size_t(kItems[size_t(i)])];
        if (r.checked && r.enabled && r.size > 0)
            return {};
    }
    QString text = Uebersetze(QStringLiteral("Es wurde nichts geladen."));
    if (m_infoGeladen)
        return text + QStringLiteral("\r\n\r\n")
            + Uebersetze(QStringLiteral("Es ist kein Update zum Laden angekreuzt."));
    text += QStringLiteral("\r\n\r\n")
        + Uebersetze(QStringLiteral("Ohne Update-Information ist nicht bekannt, was geladen werden kann."));
    if (!m_infoFehler.isEmpty())
        text += QStringLiteral("\r\n\r\n") + m_infoFehler;
    return text + QStringLiteral("\r\n\r\n")
        + Uebersetze(QStringLiteral("Bitte prüfen Sie die Internetverbindung und laden Sie die Info erneut "
                                    "(\u201EInfo laden\u201C)."));
}

void TUpdateForm::cspracheClick()
{
    if (m_laeuft)
        return;
    UpdateFkt.sprachumschaltung = csprache->isChecked();
    btnInfodk3Click();
}

void TUpdateForm::btnStartdk3Click()
{
    if (btnStartdk4->text() == kAbbrechen) {
        doabbruch = true;
        // The running download stops now, not only before the next file.
        TInetSS::BrichAb();
        return;
    }
    if (m_laeuft || !Ctrl)
        return;
    if (const QString grund = NichtsZuLaden(); !grund.isEmpty()) {
        // A run without a chosen item would load nothing and still end with "Update beendet."
        BaseHooks::messages().pzHinweis(
            QStringLiteral("Online-Update"), Uebersetze(QStringLiteral("Nichts geladen")), grund, false);
        return;
    }
    doabbruch = false;
    btnStartdk4->setText(kAbbrechen);
    sperre(true);
    KartenDaten()(false);
    const QPointer<TUpdateForm> selbst(this);
    const bool ok = Ctrl->LadeDateien(
        R, [this](enumUpdateFormFortschritt m, const QString& s, bool& a) { UpdateFortschritt(m, s, a); },
        lAnzByte, Progress);
    KartenDaten()(true);
    if (!selbst)
        return;
    btnStartdk4->setText(kStart);
    sperre(false);
    // The rows keep the statuses of the run; only the dates of what was installed move on.
    for (int i = 0; i < ZeilenAnzahl; ++i) {
        const int32_t d = R.U[size_t(kItems[size_t(i)])].letztesDatum;
        m_zeilen[size_t(i)].letzt->setText(d > 0 ? ToDates.DateToDateString(d, DatePictureYYYY) : QString());
    }
    if (!ok) {
        // A failure notice, never "Update beendet.", and no hand-over.
        BaseHooks::messages().pzFehler(
            Uebersetze(QStringLiteral("Das Update wurde nicht vollständig ausgeführt:"))
            + QStringLiteral("\r\n\r\n") + Ctrl->Lauf.fehler.join(QStringLiteral("\r\n")));
        return;
    }
    QString bericht = Uebersetze(QStringLiteral("Update beendet.")) + QStringLiteral("\r\n\r\n");
    for (const QString& h : std::as_const(Ctrl->Lauf.hinweise))
        bericht += h + QStringLiteral("\r\n\r\n");
    BaseHooks::messages().pzHinweis(QStringLiteral("Fertig"), {},
        bericht
            + Uebersetze(QStringLiteral(
                "Falls Ihre Internetverbindung noch besteht, so können Sie diese jetzt beenden.")),
        false);
    Ctrl->DoAutostart();
}

void TUpdateForm::UpdateFortschritt(
    enumUpdateFormFortschritt mode, const QString& s, bool& abbruchangefordert)
{
    if (doabbruch)
        abbruchangefordert = true;
    const int i = ZeileFuer(s);
    if (i < 0)
        return;
    const Zeile& z = m_zeilen[size_t(i)];
    auto rot = [&](bool an) {
        const QString stil = an ? QStringLiteral("color: #FF0000;") : QString();
        z.name->setStyleSheet(stil);
        z.box->setStyleSheet(stil);
    };
    switch (mode) {
    case eUpdateFLadeStart:
        z.box->setText(QStringLiteral("Lade..."));
        lDatName->setText(s);
        rot(true);
        break;
    case eUpdateFLadeEnde:
        Progress->setValue(Progress->maximum());
        break;
    case eUpdateFLadeNichtOK:
        z.box->setText(QStringLiteral("nicht geladen"));
        rot(false);
        break;
    case eUpdateFLadeAbbruch:
        z.box->setText(QStringLiteral("abgebrochen"));
        rot(false);
        break;
    case eUPdateFExpandStart:
        z.box->setText(QStringLiteral("Entpacke..."));
        break;
    case eUpdateFExpandEnde:
        lDatName->clear();
        rot(false);
        z.box->setText(QStringLiteral("fertig"));
        break;
    case eUpdateFExpandNichtOK:
        z.box->setText(QStringLiteral("Fehler"));
        rot(false);
        break;
    case eUpdateFUpdateStart:
        z.box->setText(QStringLiteral("update..."));
        break;
    case eUpdateFUpdateEnde:
        Progress->setValue(Progress->maximum());
        rot(false);
        z.box->setText(QStringLiteral("fertig"));
        break;
    default:
        break;
    }
}

void TUpdateForm::btnProjectEndeClick()
{
    if (m_laeuft)
        return;
    // On the map window's tab sheet the main window takes the page down; alone it just closes.
    if (pFormUpdateverwaltung && pFormUpdateverwaltung->parent() != this) {
        if (IMainWindow* w = BaseHooks::mainWindow())
            w->postMessage(FormNachrichten::ZurueckZurKarte, 0, 0);
    } else
        close();
}

void TUpdateForm::FormKeyDown(int& Key, Qt::KeyboardModifiers)
{
    if (Key == Qt::Key_Escape
        && BaseHooks::messages().pzJaNeinFrage(
            {}, {}, Uebersetze(QStringLiteral("Updateverwaltung verlassen?")), true))
        btnProjectEndeClick();
}
