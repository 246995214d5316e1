#include "import/TLogbuchZuordnungForm.h"

#include "base/BaseHooks.h"
#include "base/ToWinskal.h"
#include "import/TLogbuchZuordnungCtrl.h"
#include "ui/MeldungWinRecs.h"
#include "ui/ToLayout.h"
#include "ui/TpzBitBtn.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace {

TpzBitBtn* knopf(QWidget* owner, const char* name, const QString& text, int tag = 0)
{
    auto* b = new TpzBitBtn(owner);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    b->setProperty("tag", tag);
    return b;
}

// Capitals with accents reach above the ascent of some fonts (DejaVu Sans, which stands in for
// the window's font, by 2 pixels at 9 points): a label only one line high cuts the dots off
// "Öffne" and shows "Offne". The label gets that room above and below its centred line.
void raumFuerAkzente(QLabel* l)
{
    const QFontMetrics fm(l->font());
    const int ueber = std::max(0, -fm.tightBoundingRect(QStringLiteral("ÄÖÜ")).top() - fm.ascent());
    l->setMinimumHeight(fm.height() + 2 * ueber);
}

} // namespace

TLogbuchZuordnungForm::TLogbuchZuordnungForm(QWidget* aowner, TLogbuchZuordnungCtrl* c)
    : TpzForm(aowner)
    , ctrl(c)
{
    setObjectName(QStringLiteral("LogbuchZuordnungForm"));
    auto* haupt = new QVBoxLayout(this);
    auto* kopf = new QLabel(QStringLiteral("Logbuch zuordnen"), this);
    kopf->setObjectName(QStringLiteral("lUeberschrift"));
    auto* unter = new QLabel(QStringLiteral("Zuordnung"), this);
    unter->setObjectName(QStringLiteral("lUnterUeberschrift"));
    haupt->addWidget(kopf);
    haupt->addWidget(unter);

    panelKlein = new QWidget(this);
    panelKlein->setObjectName(QStringLiteral("panelKlein"));
    auto* k = new QVBoxLayout(panelKlein);
    lAktivKlein = new QLabel(QStringLiteral("Das aktive Logbuch ist:"), panelKlein);
    lAktivKlein->setObjectName(QStringLiteral("lAktivKlein"));
    lDateiKlein = new QLabel(panelKlein);
    lDateiKlein->setObjectName(QStringLiteral("lDateiKlein"));
    btnaktivb = knopf(panelKlein, "btnaktivb", QStringLiteral("übernehmen"));
    btnUmschaltung = knopf(panelKlein, "btnUmschaltung", QStringLiteral("weitere Auswahlmöglichkeiten >>"));
    btndk6b = knopf(panelKlein, "btndk6b", QStringLiteral("Draskel -|Logbuch auswählen"));
    for (QWidget* w :
        std::initializer_list<QWidget*> { lAktivKlein, lDateiKlein, btnaktivb, btnUmschaltung, btndk6b })
        k->addWidget(w);
    haupt->addWidget(panelKlein);

    panelalle = new QWidget(this);
    panelalle->setObjectName(QStringLiteral("panelalle"));
    auto* a = new QVBoxLayout(panelalle);
    lDateiAlle = new QLabel(panelalle);
    lDateiAlle->setObjectName(QStringLiteral("lDateiAlle"));
    a->addWidget(lDateiAlle);
    auto* gruppe = new QGroupBox(QStringLiteral(" neue Logbuchdatei öffnen"), panelalle);
    gruppe->setObjectName(QStringLiteral("gbNeu"));
    auto* g = new QVBoxLayout(gruppe);
    btnImport1 = knopf(
        gruppe, "btnImport1", QStringLiteral("Name und Verzeichnis der  Logbuchdatei sind bekannt"), 1);
    btnImport2 = knopf(gruppe, "btnImport2",
        QStringLiteral("Name der Logbuchdatei ist nicht bekannt, aber das Verzeichnis"), 2);
    btnImport3 = knopf(gruppe, "btnImport3",
        QStringLiteral("Name des Logbuchprogrammes ist bekannt, aber nicht der Ort"), 3);
    for (QWidget* w : std::initializer_list<QWidget*> { btnImport1, btnImport2, btnImport3 })
        g->addWidget(w);
    // Search by folder or by program has no action: built, kept out of sight.
    btnImport2->setVisible(false);
    btnImport3->setVisible(false);
    a->addWidget(gruppe);
    btndk6 = knopf(panelalle, "btndk6", QStringLiteral("Draskel -|Logbuch auswählen"));
    a->addWidget(btndk6);
    lFortschritt = new QLabel(panelalle);
    lFortschritt->setObjectName(QStringLiteral("lFortschritt"));
    pbFortschritt = new QProgressBar(panelalle);
    pbFortschritt->setObjectName(QStringLiteral("pbFortschritt"));
    a->addWidget(lFortschritt);
    a->addWidget(pbFortschritt);
    lFortschritt->setVisible(false);
    pbFortschritt->setVisible(false);
    haupt->addWidget(panelalle);

    btnAbbrechen = knopf(this, "btnAbbrechen", QStringLiteral("Abbrechen"));
    haupt->addWidget(btnAbbrechen);

    TSkalFormZustand z = SkalZustand();
    Scaled = Winskal.Skal10(z, false);
    pzLayout().FormLayout(this, true);
    for (QLabel* l : { lDateiKlein, lDateiAlle, lFortschritt })
        raumFuerAkzente(l);
    setWindowTitle(QStringLiteral("Logbuchzuordnung"));

    const QString alt = ctrl->GetAltLog();
    if (alt.isEmpty()) {
        lAktivKlein->setVisible(false);
        lDateiKlein->setVisible(false);
        btnaktivb->setVisible(false);
        btnaktivb->setEnabled(false);
    } else {
        lDateiKlein->setText(alt);
        lDateiAlle->setText(alt);
    }
    panelalle->setVisible(false);
    // Without an active logbook the form shows its two buttons only: no gaps where the hidden
    // rows were.
    adjustSize();
    ctrl->OnFortschritt = [this](enumEinlesenLBFortschritt m, int akt, int ges, const QString& s, bool& ab) {
        OnFortschritt(m, akt, ges, s, ab);
    };

    connect(btnAbbrechen, &QAbstractButton::clicked, this, [this] {
        if (!laeuft)
            done(mrCancel);
    });
    connect(btnUmschaltung, &QAbstractButton::clicked, this, &TLogbuchZuordnungForm::Umschalten);
    connect(btnaktivb, &QAbstractButton::clicked, this, [this] {
        ctrl->SetzeAktivLog();
        done(mrOk);
    });
    connect(btnImport1, &QAbstractButton::clicked, this,
        [this] { fuehreAus([this] { return ctrl->ImportLog_NameVerzBekannt(); }); });
    connect(btnImport2, &QAbstractButton::clicked, this,
        [this] { fuehreAus([this] { return ctrl->ImportLog_VerzBekannt(); }); });
    connect(btnImport3, &QAbstractButton::clicked, this,
        [this] { fuehreAus([this] { return ctrl->ImportLog_ProgrammBekannt(); }); });
    for (TpzBitBtn* b : { btndk6, btndk6b })
        connect(b, &QAbstractButton::clicked, this,
            [this] { fuehreAus([this] { return ctrl->AuswahlDKLog(); }); });
}

void TLogbuchZuordnungForm::Umschalten()
{
    panelKlein->setVisible(false);
    panelalle->setVisible(true);
    adjustSize();
}

void TLogbuchZuordnungForm::fuehreAus(const std::function<bool()>& op)
{
    if (laeuft)
        return;
    laeuft = true;
    // Progress pumps messages: the buttons must not start a second operation meanwhile.
    pzLayout().AusForm(this);
    // Every button of the window, also those inside the panels, is off while the reading runs.
    std::vector<std::pair<QPointer<TpzBitBtn>, bool>> knoepfe;
    for (TpzBitBtn* b : findChildren<TpzBitBtn*>()) {
        knoepfe.emplace_back(b, b->isEnabled());
        b->setEnabled(false);
    }
    QPointer<TLogbuchZuordnungForm> selbst(this);
    const bool ok = op();
    if (!selbst)
        return;
    for (auto& [b, an] : knoepfe)
        if (b)
            b->setEnabled(an);
    pzLayout().InForm(this);
    laeuft = false;
    if (std::exchange(abbrechen, false))
        done(mrCancel);
    else if (ok)
        done(mrOk);
}

void TLogbuchZuordnungForm::reject()
{
    if (!laeuft) {
        TpzForm::reject();
        return;
    }
    if (abbrechen)
        return;
    abbrechen = BaseHooks::messages().pzJaNeinFrage(QStringLiteral("Logbuchzuordnung"),
        QStringLiteral("Das Logbuch wird gerade eingelesen"),
        QStringLiteral("Einlesen abbrechen? Das bisherige Logbuch bleibt dann unverändert.\n"
                       "Mit \"Nein\" läuft das Einlesen weiter."),
        false);
}

void TLogbuchZuordnungForm::OnFortschritt(
    enumEinlesenLBFortschritt mode, int aktuell, int gesamt, const QString& s, bool& abbruch)
{
    switch (mode) {
    case eEinlesenLBFStart:
        raumFuerAkzente(lFortschritt);
        lFortschritt->setText(s);
        lFortschritt->setVisible(true);
        pbFortschritt->setRange(0, std::max(gesamt, 1));
        pbFortschritt->setValue(0);
        pbFortschritt->setVisible(true);
        break;
    case eEinlesenLBFProgress:
        pbFortschritt->setValue(std::min(aktuell, pbFortschritt->maximum()));
        break;
    case eEinlesenLBFEnd:
        lFortschritt->setVisible(false);
        pbFortschritt->setVisible(false);
        break;
    }
    QCoreApplication::processEvents();
    // Asked while the events were pumped, or before.
    if (abbrechen)
        abbruch = true;
}
