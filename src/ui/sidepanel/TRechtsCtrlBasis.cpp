// The side panel object: the toggle strip, the panel content with its button bar and three
// sections, the width modes, and the small services of the panel.
#include "ui/sidepanel/TRechtsCtrlBasis.h"

#include "ui/sidepanel/RechtsCtrlHilfen.h"

#include "base/TProgrammFkt.h"
#include "base/TScreenSS.h"
#include "base/ToSetups.h"
#include "platform/DelphiMath.h"
#include "ui/ToLayout.h"
#include "ui/TpzForm.h"
#include "ui/sidepanel/TRechtsForm.h"
#include "ui/sidepanel/TRechtsSchalter.h"
#include "ui/sidepanel/TRechtsSplitView.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTextBrowser>
#include <QVBoxLayout>

using namespace RechtsHilfe;

namespace {
QWidget* NeuesPanel(QWidget* parent, const char* name)
{
    auto* w = new QWidget(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Drawing of the toggle strip is off while it changes, on again on every way out.
struct StreifenSperre
{
    QWidget* w;
    QString tag;
    StreifenSperre(QWidget* s, const QString& t)
        : w(s)
        , tag(t)
    {
        ScreenSS.Lockwindow(w, tag);
    }
    ~StreifenSperre() { ScreenSS.Unlockwindow(w, tag); }
    StreifenSperre(const StreifenSperre&) = delete;
    StreifenSperre& operator=(const StreifenSperre&) = delete;
};

// Drawing of the owner form is off while the panel is arranged; the main window has its own lock.
struct FormularSperre
{
    const QString tag = QStringLiteral("RechtsCtrl.Show (ownerform)");
    bool genommen = false;
    bool haupt = false;
    void Nehmen(TpzForm* f)
    {
        if (genommen || !f)
            return;
        haupt = static_cast<QWidget*>(f) == ProgrammFkt.GetHauptSkalForm();
        genommen = haupt ? ScreenSS.LockHauptWin(tag) : ScreenSS.LockForm(f, tag);
    }
    void Freigeben()
    {
        if (!genommen)
            return;
        if (haupt)
            ScreenSS.UnlockHauptwin(tag);
        else
            ScreenSS.LockForm(nullptr, tag);
        genommen = false;
    }
    FormularSperre() = default;
    FormularSperre(const FormularSperre&) = delete;
    FormularSperre& operator=(const FormularSperre&) = delete;
    ~FormularSperre() { Freigeben(); }
};

QVBoxLayout* Stapel(QWidget* w, int rand = 0)
{
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(rand, rand, rand, rand);
    l->setSpacing(0);
    return l;
}

} // namespace

TRechtsCtrlBasis::TRechtsCtrlBasis(TpzForm* aowner, bool direkt)
    : Direkt(direkt)
    , ownerform(aowner)
{
    LeereArr(false);
    Form_PanelRechtsEinAus = NeuesPanel(ownerform, "Form_PanelRechtsEinAus");
    Form_PanelRechtsEinAus->hide();
    Form_PanelRechtsEinAus->setAutoFillBackground(true);
    auto* zeile = new QHBoxLayout(Form_PanelRechtsEinAus);
    zeile->setContentsMargins(0, 0, 0, 0);
    zeile->setSpacing(0);
    Form_PanelRechtsEinAusZusatz = NeuesPanel(Form_PanelRechtsEinAus, "Form_PanelRechtsEinAusZusatz");
    Form_PanelRechtsEinAusZusatz->hide();
    auto* zl = new QHBoxLayout(Form_PanelRechtsEinAusZusatz);
    zl->setContentsMargins(0, 0, 0, 0);
    Form_LabelRechtsEinAusInfo = new QLabel(Form_PanelRechtsEinAus);
    Form_LabelRechtsEinAusInfo->setObjectName(QStringLiteral("Form_LabelRechtsEinAusInfo"));
    Form_LabelRechtsEinAusInfo->setAlignment(Qt::AlignCenter);
    Form_LabelRechtsEinAusInfo->setContentsMargins(5, 5, 5, 5);
    Form_LabelRechtsEinAusInfo->hide();
    // The screen-reader layout gets a push button, the normal layout a wider picture button.
    const bool blinde = ToSetups.getLayout()->Blinde();
    Form_BtnRechtsEinAus_ = new QPushButton(Form_PanelRechtsEinAus);
    Form_BtnRechtsEinAus_->setObjectName(
        blinde ? QStringLiteral("Form_BtnRechtsEinAus_") : QStringLiteral("Form_ImgRechtsEinAus"));
    Form_BtnRechtsEinAus_->setFlat(!blinde);
    const int b = blinde ? 40 : 60;
    Form_BtnRechtsEinAus_->setFixedSize(b, 40);
    Form_BtnRechtsEinAus_->setIconSize(QSize(b, 40));
    Form_BtnRechtsEinAus_->installEventFilter(this);
    ImgRechtsEinAusMouseLeave();
    QObject::connect(Form_BtnRechtsEinAus_, &QPushButton::clicked, this, [this] { BtnRechtsEinAusClick(); });
    zeile->addWidget(Form_PanelRechtsEinAusZusatz);
    zeile->addWidget(Form_LabelRechtsEinAusInfo);
    zeile->addWidget(Form_BtnRechtsEinAus_);
    AnpassungBreiteEinAus();
    if (ownerform)
        ownerform->RechtsCtrlEintragen(this);
}

TRechtsCtrlBasis::~TRechtsCtrlBasis()
{
    LeereArr(false);
    LeereArr(true);
    for (QStringList& l : tsControllists)
        l.clear();
    // The external window belongs to no form; it goes with the panel.
    delete ExternForm.data();
    if (ownerform)
        ownerform->RechtsCtrlAustragen(this);
}

bool TRechtsCtrlBasis::Erlaubt() const
{
    return ToSetups.DK7Erlaubt() || Direkt;
}

// ---- toggle strip ------------------------------------------------------------------------------

void TRechtsCtrlBasis::AnpassungBreiteEinAus()
{
    int w = Form_BtnRechtsEinAus_->width();
    if (!Form_PanelRechtsEinAusZusatz->isHidden()) {
        const auto kinder = Form_PanelRechtsEinAusZusatz->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        w += kinder.size() == 1 ? kinder[0]->width() : Form_PanelRechtsEinAusZusatz->width();
    }
    if (!Form_LabelRechtsEinAusInfo->isHidden() && !Form_LabelRechtsEinAusInfo->text().isEmpty())
        w += Form_LabelRechtsEinAusInfo->sizeHint().width();
    Form_PanelRechtsEinAus->resize(w, std::max(Form_PanelRechtsEinAus->height(), 40));
}

void TRechtsCtrlBasis::ShowHinweis(const QString& s)
{
    if (!Erlaubt())
        return;
    const bool sichtbar = !Form_LabelRechtsEinAusInfo->isHidden();
    if ((s.isEmpty() && shinweis.isEmpty() && !sichtbar) || (!s.isEmpty() && s == shinweis && sichtbar))
        return;
    shinweis = s;
    ProgrammFkt.SQLMonitor(QStringLiteral("RechtsCtrl.ShowHinweis in (\"%1\")").arg(s));
    StreifenSperre sperre(
        Form_PanelRechtsEinAus, QStringLiteral("TRechtsCtrlBasis.ShowHinweis (Form_panelrechtseinaus)"));
    if (!s.isEmpty()) {
        Form_LabelRechtsEinAusInfo->setWordWrap(false);
        Form_LabelRechtsEinAusInfo->setText(s);
        if (Form_LabelRechtsEinAusInfo->sizeHint().width() > 150) {
            Form_LabelRechtsEinAusInfo->setWordWrap(true);
            Form_LabelRechtsEinAusInfo->setFixedWidth(150);
        } else {
            Form_LabelRechtsEinAusInfo->setMinimumWidth(0);
            Form_LabelRechtsEinAusInfo->setMaximumWidth(QWIDGETSIZE_MAX);
        }
        Form_LabelRechtsEinAusInfo->show();
    } else {
        Form_LabelRechtsEinAusInfo->hide();
    }
    AnpassungBreiteEinAus();
}

void TRechtsCtrlBasis::ShowZusatz(QWidget* c)
{
    if (!Erlaubt() || !Form_PanelRechtsEinAus)
        return;
    ProgrammFkt.SQLMonitor(QStringLiteral("RechtsCtrl.ShowZusatz in (%1)").arg(c ? u"ja" : u"nein"));
    StreifenSperre sperre(
        Form_PanelRechtsEinAus, QStringLiteral("TRechtsCtrlBasis.ShowZusatz (Form_panelrechtseinaus)"));
    // The previous control leaves the strip; it belongs to its form and is not freed.
    for (QWidget* alt : Form_PanelRechtsEinAusZusatz->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (alt != c) {
            Form_PanelRechtsEinAusZusatz->layout()->removeWidget(alt);
            alt->setParent(ownerform);
            alt->hide();
        }
    }
    if (c) {
        if (c->parentWidget() != Form_PanelRechtsEinAusZusatz) {
            c->setParent(Form_PanelRechtsEinAusZusatz);
            Form_PanelRechtsEinAusZusatz->layout()->addWidget(c);
        }
        c->show();
        c->installEventFilter(this);
        Form_PanelRechtsEinAusZusatz->show();
    } else {
        Form_PanelRechtsEinAusZusatz->hide();
    }
    AnpassungBreiteEinAus();
    czusatz = c;
    if (!c)
        mzusatz = nullptr;
    // A menu parked while the panel was open goes back to its button.
    if (auto* b = qobject_cast<QPushButton*>(c); b && !b->menu() && mzusatz)
        b->setMenu(mzusatz);
    if (c)
        BtnZusatzMouseLeave(c);
    ProgrammFkt.SQLMonitor(QStringLiteral("RechtsCtrl.ShowZusatz out"));
}

void TRechtsCtrlBasis::ShowBtn()
{
    AnpassungBreiteEinAus();
    if (czusatz)
        ShowZusatz(czusatz);
    if (!shinweis.isEmpty())
        ShowHinweis(shinweis);
    Form_PanelRechtsEinAus->raise();
}

// ---- content -----------------------------------------------------------------------------------

void TRechtsCtrlBasis::ErstelleInhalt()
{
    Form_SplitViewRechts = new TRechtsSplitView(ownerform);
    Form_SplitViewRechts->setObjectName(QStringLiteral("Form_SplitViewRechts"));
    Form_SplitViewRechts->setAutoFillBackground(true);
    Form_SplitViewRechts->hide();
    auto* sl = new QHBoxLayout(Form_SplitViewRechts);
    sl->setContentsMargins(0, 0, 0, 0);
    sl->setSpacing(0);
    auto* linie = new QFrame(Form_SplitViewRechts);
    linie->setObjectName(QStringLiteral("Form_SplitViewRechtsTrennlinie"));
    linie->setFixedWidth(1);
    linie->setFrameShape(QFrame::VLine);
    sl->addWidget(linie);
    Form_SplitViewRechtsInner = NeuesPanel(Form_SplitViewRechts, "Form_SplitViewRechtsInner");
    Form_SplitViewRechtsInner->hide();
    sl->addWidget(Form_SplitViewRechtsInner, 1);
    QVBoxLayout* inner = Stapel(Form_SplitViewRechtsInner);

    Form_CaptionGrossPanel = NeuesPanel(Form_SplitViewRechtsInner, "Form_CaptionGrossPanel");
    auto* gl = new QLabel(QStringLiteral("Einstellungen"), Form_CaptionGrossPanel);
    gl->setObjectName(QStringLiteral("Form_CaptionGrossLabel"));
    gl->setProperty("tag", 99);
    Form_CaptionGrossPanel->hide();
    inner->addWidget(Form_CaptionGrossPanel);

    // Button bar: settings, help, information, expert switch, width modes.
    Form_PanelBtnRechts = NeuesPanel(Form_SplitViewRechtsInner, "Form_PanelBtnRechts");
    auto* bar = new QHBoxLayout(Form_PanelBtnRechts);
    bar->setContentsMargins(16, 0, 16, 0);
    const char* namen[3] = { "rechtseinstellungen_dgrau", "rechtshilfe_dgrau", "rechtsinfos_dgrau" };
    const QString texte[3]
        = { QStringLiteral("Einstellungen"), QStringLiteral("Hilfe"), QStringLiteral("Infos") };
    const char* balken[3] = { "Form_PanelBtnRechtsBalkenEinstellungen", "Form_PanelBtnRechtsBalkenHilfe",
        "Form_PanelBtnRechtsBalkenInfos" };
    for (int k = 0; k < 3; ++k) {
        // Each section button stands over its marker bar, coloured while the section shows.
        auto* spalte = NeuesPanel(Form_PanelBtnRechts, "Form_PanelBtnRechtsSpalte");
        QVBoxLayout* sl = Stapel(spalte);
        auto* b = new QPushButton(texte[k], spalte);
        b->setObjectName(QString::fromLatin1(namen[k]));
        b->setFlat(true);
        QObject::connect(b, &QPushButton::clicked, this, [this, k] { SektionZeigen(k + 1); });
        Form_PanelBtnRechtsBalken[k] = NeuesPanel(spalte, balken[k]);
        Form_PanelBtnRechtsBalken[k]->setFixedHeight(3);
        sl->addWidget(b);
        sl->addWidget(Form_PanelBtnRechtsBalken[k]);
        bar->addWidget(spalte, 1);
    }
    auto* spalte4 = NeuesPanel(Form_PanelBtnRechts, "Form_PanelBtnRechtsExperten");
    QVBoxLayout* s4 = Stapel(spalte4);
    tcExpertenmodus = new TRechtsSchalter(spalte4);
    tcExpertenmodus->setObjectName(QStringLiteral("tcExpertenmodus"));
    tcExpertenmodus->CaptionAus = QStringLiteral("Nein");
    tcExpertenmodus->CaptionEin = QStringLiteral("Ja");
    tlExpertenmodus = new QLabel(QStringLiteral("Experten- Modus"), spalte4);
    tlExpertenmodus->setObjectName(QStringLiteral("tlExpertenmodus"));
    tlExpertenmodus->setWordWrap(true);
    s4->addWidget(tcExpertenmodus);
    s4->addWidget(tlExpertenmodus);
    QObject::connect(
        tcExpertenmodus, &QAbstractButton::clicked, this, [this] { CheckboxExpertenClick(tcExpertenmodus); });
    bar->addWidget(spalte4, 1);
    auto* spalte5 = NeuesPanel(Form_PanelBtnRechts, "Form_PanelBtnRechtsMinMax");
    QVBoxLayout* s5 = Stapel(spalte5);
    for (int k = 0; k < 4; ++k) {
        tlMinMax[k] = new QLabel(QStringLiteral("M%1").arg(k + 1), spalte5);
        tlMinMax[k]->setObjectName(QStringLiteral("tlMinMax%1").arg(k + 1));
        tlMinMax[k]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        tlMinMax[k]->setCursor(Qt::PointingHandCursor);
        tlMinMax[k]->installEventFilter(this);
        s5->addWidget(tlMinMax[k]);
    }
    bar->addWidget(spalte5, 1);
    istMinMax = ToSetups.getWeitere()->Rechts_MinMax();
    inner->addWidget(Form_PanelBtnRechts);

    // Settings section: fixed top, scrolling middle, fixed bottom.
    Form_PanelRechtsEinstellungen = NeuesPanel(Form_SplitViewRechtsInner, "Form_PanelRechtsEinstellungen");
    QVBoxLayout* es = Stapel(Form_PanelRechtsEinstellungen, 10);
    Form_PanelRechtsEinstellungenOben
        = NeuesPanel(Form_PanelRechtsEinstellungen, "Form_PanelRechtsEinstellungenOben");
    Stapel(Form_PanelRechtsEinstellungenOben);
    Form_PanelRechtsEinstellungenMitte
        = NeuesPanel(Form_PanelRechtsEinstellungen, "Form_PanelRechtsEinstellungenMitte");
    Stapel(Form_PanelRechtsEinstellungenMitte);
    Form_PanelRechtsEinstellungenUnten
        = NeuesPanel(Form_PanelRechtsEinstellungen, "Form_PanelRechtsEinstellungenUnten");
    QVBoxLayout* ul = Stapel(Form_PanelRechtsEinstellungenUnten);
    auto* ulinie = new QFrame(Form_PanelRechtsEinstellungenUnten);
    ulinie->setObjectName(QStringLiteral("Form_PanelRechtsEinstellungenUntenTrennlinie"));
    ulinie->setFrameShape(QFrame::HLine);
    ulinie->hide();
    ul->addWidget(ulinie);
    es->addWidget(Form_PanelRechtsEinstellungenOben);
    es->addWidget(Form_PanelRechtsEinstellungenMitte, 1);
    es->addWidget(Form_PanelRechtsEinstellungenUnten);
    inner->addWidget(Form_PanelRechtsEinstellungen, 1);

    // Help and information sections around their browsers.
    auto baueSektion = [&](QWidget*& sektion, QWidget*& oben, QWidget*& unten, const char* n, const char* no,
                           const char* nu, const char* nb) {
        sektion = NeuesPanel(Form_SplitViewRechtsInner, n);
        QVBoxLayout* l = Stapel(sektion, 10);
        oben = NeuesPanel(sektion, no);
        Stapel(oben);
        auto* browser = new QTextBrowser(sektion);
        browser->setObjectName(QString::fromLatin1(nb));
        unten = NeuesPanel(sektion, nu);
        Stapel(unten);
        l->addWidget(oben);
        l->addWidget(browser, 1);
        l->addWidget(unten);
        sektion->hide();
        inner->addWidget(sektion, 1);
    };
    baueSektion(Form_PanelRechtsHilfe, Form_PanelRechtsHilfeOben, Form_PanelRechtsHilfeUnten,
        "Form_PanelRechtsHilfe", "Form_PanelRechtsHilfeOben", "Form_PanelRechtsHilfeUnten",
        "Form_pzwebbrowRechtsHilfe");
    baueSektion(Form_PanelRechtsInfos, Form_PanelRechtsInfosOben, Form_PanelRechtsInfosUnten,
        "Form_PanelRechtsInfos", "Form_PanelRechtsInfosOben", "Form_PanelRechtsInfosUnten",
        "Form_pzWebbrowRechtsInfos");
    Form_ButtonRechtsInfosGross
        = new QPushButton(QStringLiteral("Info in großem Browser anzeigen"), Form_PanelRechtsInfosUnten);
    Form_ButtonRechtsInfosGross->setObjectName(QStringLiteral("Form_ButtonRechtsInfosGross"));
    Form_ButtonRechtsInfosGross->hide();
    Form_PanelRechtsInfosUnten->layout()->addWidget(Form_ButtonRechtsInfosGross);

    // The hint box floats over the content, outside its layout: a rounded blue frame on the
    // panel background around a word-wrapping text.
    Form_PanelInfoTextHint = NeuesPanel(Form_SplitViewRechtsInner, "Form_PanelInfoTextHint");
    Form_PanelInfoTextHint->setFixedWidth(300);
    Form_PanelInfoTextHint->hide();
    QVBoxLayout* hl = Stapel(Form_PanelInfoTextHint);
    Form_ShapeInfoTextHint = new QFrame(Form_PanelInfoTextHint);
    Form_ShapeInfoTextHint->setObjectName(QStringLiteral("Form_ShapeInfoTextHint"));
    const QColor grund = TColors::toQColor(
        pzLayout().ColorSwitch_gc(TColors::clWhite, QStringLiteral("Panel"), QStringLiteral("Hintergrund")));
    Form_ShapeInfoTextHint->setStyleSheet(QStringLiteral(
        "#Form_ShapeInfoTextHint { border: 1px solid blue; border-radius: 8px; background: %1; }")
                                              .arg(grund.name()));
    hl->addWidget(Form_ShapeInfoTextHint);
    Form_LabelInfoTextHint = new QLabel(Form_ShapeInfoTextHint);
    Form_LabelInfoTextHint->setObjectName(QStringLiteral("Form_LabelInfoTextHint"));
    Form_LabelInfoTextHint->setWordWrap(true);
    QVBoxLayout* fl = Stapel(Form_ShapeInfoTextHint, 10);
    fl->addWidget(Form_LabelInfoTextHint);
    Form_PanelInfoTextHint->adjustSize();

    for (int s = 1; s <= RechtsCtrlSektionen; ++s)
        ErstelleSektionInner(s);
}

void TRechtsCtrlBasis::ErstelleSektionInner(int sektion)
{
    if (!Form_SplitViewRechts)
        return;
    // Old containers may hold the control whose handler runs now: they go later, with the form.
    auto weg = [this](QWidget*& w) {
        if (!w)
            return;
        w->hide();
        w->setParent(ownerform);
        w->deleteLater();
        w = nullptr;
    };
    auto neu = [](QWidget* bereich, const char* name, int index) {
        QWidget* w = NeuesPanel(bereich, name);
        Stapel(w, 5);
        static_cast<QVBoxLayout*>(bereich->layout())->insertWidget(index, w);
        return w;
    };
    switch (sektion) {
    case 1: {
        weg(Form_PanelRechtsEinstellungenObenInner);
        Form_PanelRechtsEinstellungenObenInner
            = neu(Form_PanelRechtsEinstellungenOben, "Form_PanelRechtsEinstellungenObenInner", 0);
        // The group header: back arrow and caption; a click goes one level back.
        Form_PanelRechtsEinstellungenHeader
            = NeuesPanel(Form_PanelRechtsEinstellungenObenInner, "Form_PanelRechtsEinstellungenHeader");
        auto* hl = new QHBoxLayout(Form_PanelRechtsEinstellungenHeader);
        hl->setContentsMargins(0, 0, 0, 0);
        Form_PanelRechtsEinstellungenHeader_Zurueck
            = new QPushButton(QStringLiteral("<"), Form_PanelRechtsEinstellungenHeader);
        Form_PanelRechtsEinstellungenHeader_Zurueck->setObjectName(
            QStringLiteral("Form_PanelRechtsEinstellungenHeader_VirtButton"));
        Form_PanelRechtsEinstellungenHeader_Zurueck->setFlat(true);
        Form_PanelRechtsEinstellungenHeader_Zurueck->hide();
        QObject::connect(Form_PanelRechtsEinstellungenHeader_Zurueck, &QPushButton::clicked, this,
            [this] { GruppenSchalterZurueckOnClick(nullptr); });
        Form_PanelRechtsEinstellungenHeader_L = new QLabel(Form_PanelRechtsEinstellungenHeader);
        Form_PanelRechtsEinstellungenHeader_L->setObjectName(
            QStringLiteral("Form_PanelRechtsEinstellungenHeader_L"));
        Form_PanelRechtsEinstellungenHeader_L->setWordWrap(true);
        hl->addWidget(Form_PanelRechtsEinstellungenHeader_Zurueck);
        hl->addWidget(Form_PanelRechtsEinstellungenHeader_L, 1);
        Form_PanelRechtsEinstellungenObenInner->layout()->addWidget(Form_PanelRechtsEinstellungenHeader);
        break;
    }
    case 2: {
        QWidget* alt = Form_PanelRechtsEinstellungenMitteInner;
        weg(alt);
        Form_PanelRechtsEinstellungenMitteInner
            = neu(Form_PanelRechtsEinstellungenMitte, "Form_PanelRechtsEinstellungenMitteInner", 0);
        Form_ScrollboxRechtsEinstellungenBox = new QScrollArea(Form_PanelRechtsEinstellungenMitteInner);
        Form_ScrollboxRechtsEinstellungenBox->setObjectName(
            QStringLiteral("Form_ScrollboxRechtsEinstellungenBox"));
        Form_ScrollboxRechtsEinstellungenBox->setFrameShape(QFrame::NoFrame);
        Form_ScrollboxRechtsEinstellungenBox->setWidgetResizable(true);
        Form_ScrollboxRechtsEinstellungenInhalt
            = NeuesPanel(nullptr, "Form_ScrollboxRechtsEinstellungenInhalt");
        QVBoxLayout* l = Stapel(Form_ScrollboxRechtsEinstellungenInhalt);
        l->setAlignment(Qt::AlignTop);
        Form_ScrollboxRechtsEinstellungenBox->setWidget(Form_ScrollboxRechtsEinstellungenInhalt);
        Form_PanelRechtsEinstellungenMitteInner->layout()->addWidget(Form_ScrollboxRechtsEinstellungenBox);
        break;
    }
    case 3:
        weg(Form_PanelRechtsEinstellungenUntenInner);
        Form_PanelRechtsEinstellungenUntenInner
            = neu(Form_PanelRechtsEinstellungenUnten, "Form_PanelRechtsEinstellungenUntenInner", 1);
        break;
    case 4:
        weg(Form_PanelRechtsHilfeObenInner);
        Form_PanelRechtsHilfeObenInner = neu(Form_PanelRechtsHilfeOben, "Form_PanelRechtsHilfeObenInner", 0);
        break;
    case 5:
        weg(Form_PanelRechtsHilfeUntenInner);
        Form_PanelRechtsHilfeUntenInner
            = neu(Form_PanelRechtsHilfeUnten, "Form_PanelRechtsHilfeUntenInner", 0);
        break;
    case 6:
        weg(Form_PanelRechtsInfosObenInner);
        Form_PanelRechtsInfosObenInner = neu(Form_PanelRechtsInfosOben, "Form_PanelRechtsInfosObenInner", 0);
        break;
    case 7:
        weg(Form_PanelRechtsInfosUntenInner);
        Form_PanelRechtsInfosUntenInner
            = neu(Form_PanelRechtsInfosUnten, "Form_PanelRechtsInfosUntenInner", 0);
        break;
    default:
        break;
    }
    m_index[size_t(std::clamp(sektion, 1, RechtsCtrlSektionen) - 1)].clear();
}

QWidget* TRechtsCtrlBasis::SektionsContainer(int sektion) const
{
    switch (sektion) {
    case 1:
        return Form_PanelRechtsEinstellungenObenInner;
    case 2:
        return Form_ScrollboxRechtsEinstellungenInhalt;
    case 3:
        return Form_PanelRechtsEinstellungenUntenInner;
    case 4:
        return Form_PanelRechtsHilfeObenInner;
    case 5:
        return Form_PanelRechtsHilfeUntenInner;
    case 6:
        return Form_PanelRechtsInfosObenInner;
    case 7:
        return Form_PanelRechtsInfosUntenInner;
    default:
        return nullptr;
    }
}

void TRechtsCtrlBasis::SektionZeigen(int nr)
{
    if (!Form_SplitViewRechtsInner)
        return;
    if (nr == 1)
        ProgrammFkt.SQLMonitor(QStringLiteral("TRechtsCtrlBasis.BtnRechtsEinstellungenClick in"));
    m_sichtbareSektion = nr;
    Form_PanelRechtsEinstellungen->setVisible(nr == 1);
    Form_PanelRechtsHilfe->setVisible(nr == 2);
    Form_PanelRechtsInfos->setVisible(nr == 3);
    Form_SplitViewRechtsInner->resize(
        Form_SplitViewRechtsInner->width() + 1, Form_SplitViewRechtsInner->height());
    if (nr == 3 && !infodateiaufgerufen) {
        auto* b
            = Form_PanelRechtsInfos->findChild<QTextBrowser*>(QStringLiteral("Form_pzWebbrowRechtsInfos"));
        if (b && !Infodatei.isEmpty())
            b->setSource(QUrl::fromUserInput(Infodatei));
        infodateiaufgerufen = true;
        Form_ButtonRechtsInfosGross->setVisible(!Infodatei.isEmpty());
    }
    FarbenSetzen();
    if (nr == 1)
        ProgrammFkt.SQLMonitor(QStringLiteral("TRechtsCtrlBasis.BtnRechtsEinstellungenClick out"));
}

// ---- width modes -------------------------------------------------------------------------------

int TRechtsCtrlBasis::PanelBreite(int modus, int clientBreite, int basis400)
{
    int w = std::max(basis400, clientBreite / 4);
    if (modus == 1)
        w = int(DelphiMath::Round(w * 1.5));
    return w;
}

QRect TRechtsCtrlBasis::ExternBounds(const QRect& owner, int clientBreite, int basis1000)
{
    const int w = std::min(basis1000, clientBreite * 3 / 4);
    return { owner.left() + (owner.width() - w) / 2, owner.top() + owner.height() / 8, w,
        owner.height() * 3 / 4 };
}

void TRechtsCtrlBasis::InhaltInSplitView()
{
    if (Form_SplitViewRechtsInner->parentWidget() == Form_SplitViewRechts)
        return;
    Form_SplitViewRechtsInner->setParent(Form_SplitViewRechts);
    Form_SplitViewRechts->layout()->addWidget(Form_SplitViewRechtsInner);
}

void TRechtsCtrlBasis::Show(bool mitaufbau, bool zeichnen)
{
    if (!Erlaubt())
        return;
    ProgrammFkt.SQLMonitor(QStringLiteral("RechtsCtrl.Show in (mitaufbau:%1/zeichnen:%2)")
                               .arg(JaNein(mitaufbau), JaNein(zeichnen)));
    FormularSperre formSperre;
    if (!Form_SplitViewRechts) {
        formSperre.Nehmen(ownerform);
        ErstelleInhalt();
        SektionZeigen(1);
    }
    Aktualisierengesperrt = true;
    const bool mitExperten = ExpertenmodusIndex != -1;
    tcExpertenmodus->setChecked(mitExperten && Expertenmodus());
    tcExpertenmodus->setVisible(mitExperten);
    tlExpertenmodus->setVisible(mitExperten);
    for (int k = 0; k < 4; ++k) {
        QFont f = tlMinMax[k]->font();
        f.setUnderline(k == istMinMax);
        tlMinMax[k]->setFont(f);
    }
    Aktualisierengesperrt = false;
    FarbenSetzen();
    formSperre.Nehmen(ownerform);

    const int clientBreite = ownerform->width();
    int w = 0;
    if (istMinMax <= 1) {
        Form_CaptionGrossPanel->hide();
        InhaltInSplitView();
        if (!Form_SplitViewRechts->Opened()) {
            w = PanelBreite(istMinMax, clientBreite, ownerform->Wert2ScreenX(400, false, eFontFaktorWidth));
            Form_SplitViewRechtsInner->resize(w, Form_SplitViewRechtsInner->height());
            Form_SplitViewRechts->OpenedWidth = w;
        }
    } else if (istMinMax == 2) {
        Form_CaptionGrossPanel->hide();
        if (!ExternForm)
            ExternForm = new TRechtsForm(nullptr);
        if (Form_SplitViewRechtsInner->parentWidget() != ExternForm) {
            Form_SplitViewRechtsInner->setParent(ExternForm);
            ExternForm->Inhalt()->addWidget(Form_SplitViewRechtsInner);
        }
        const QRect b = ExternBounds(
            ownerform->geometry(), clientBreite, ownerform->Wert2ScreenX(1000, false, eFontFaktorWidth));
        ExternForm->setGeometry(b);
        Form_SplitViewRechtsInner->resize(b.width(), Form_SplitViewRechtsInner->height());
    }
    // Mode 3 shows the content in the main window, whose hosting services are empty here.

    if (zeichnen) {
        ProgrammFkt.SQLMonitor(QStringLiteral("RechtsCtrl.show setvisible"));
        ZusatzAnzeigen(false);
        Form_SplitViewRechtsInner->show();
        if (istMinMax == 2) {
            // The owner repaints behind the external window while that is open.
            formSperre.Freigeben();
            const bool ok = ExternForm->ShowTransparentModal(ownerform) == QDialog::Accepted;
            ExternSchliessen(ok);
        } else if (istMinMax <= 1 && !Form_SplitViewRechts->Opened()) {
            const int h = std::max(0, ownerform->height() - Form_SplitViewRechts->y());
            if (Form_SplitViewRechts->isHidden()) {
                Form_SplitViewRechts->setGeometry(ownerform->width(), Form_SplitViewRechts->y(), 0, h);
                Form_SplitViewRechts->show();
            } else {
                Form_SplitViewRechts->setGeometry(ownerform->width(), Form_SplitViewRechts->y(), 0, h);
            }
            Form_SplitViewRechts->raise();
            Form_SplitViewRechts->UseAnimation = true;
            Form_SplitViewRechts->Open();
        }
    }
    ProgrammFkt.SQLMonitor(QStringLiteral("RechtsCtrl.show out"));
}

void TRechtsCtrlBasis::ExternSchliessen(bool ok)
{
    // OK keeps what the user set: copy back and let the form store it. Cancel keeps nothing.
    if (!ok)
        return;
    DatenAusForm();
    Suchfeld.clear();
    UpdateElement(&Suchfeld);
    ownerform->DoFormSpeichereRechtsCtrl(true);
}

void TRechtsCtrlBasis::hide()
{
    ProgrammFkt.SQLMonitor(QStringLiteral("RechtsCtrl.hide in"));
    if (Form_SplitViewRechtsInner)
        Form_SplitViewRechtsInner->hide();
    if (Form_SplitViewRechts) {
        Form_SplitViewRechts->UseAnimation = false;
        Form_SplitViewRechts->Close();
    }
    if (ExternForm && ExternForm->isVisible())
        ExternForm->done(QDialog::Accepted);
    if (czusatz)
        ShowZusatz(czusatz);
    if (!shinweis.isEmpty())
        ShowHinweis(shinweis);
    ProgrammFkt.SQLMonitor(QStringLiteral("RechtsCtrl.hide out"));
}

void TRechtsCtrlBasis::Resize(int newwidth, int newheight, bool mitwidth)
{
    const int cw = newwidth;
    int ch = newheight;
    if (!Form_SplitViewRechtsInner)
        return;
    if (Form_PanelRechtsEinAus) {
        AnpassungBreiteEinAus();
        const QRect r(cw - Form_PanelRechtsEinAus->width(), 1, Form_PanelRechtsEinAus->width(),
            Form_PanelRechtsEinAus->height());
        if (r != Form_PanelRechtsEinAus->geometry()) {
            Form_PanelRechtsEinAus->setGeometry(r);
            Form_PanelRechtsEinAus->raise();
        }
        if (Form_PanelRechtsEinAus->isHidden())
            Form_PanelRechtsEinAus->show();
        ImgRechtsEinAusMouseLeave();
    }
    const int top = Form_PanelRechtsEinAus
        ? Form_PanelRechtsEinAus->y() + Form_PanelRechtsEinAus->height() + 1
        : Form_SplitViewRechts->y();
    ch -= top;
    if (istMinMax <= 1) {
        const int w = PanelBreite(istMinMax, cw, ownerform->Wert2ScreenX(400, false, eFontFaktorWidth));
        if (mitwidth) {
            Form_SplitViewRechtsInner->resize(w, Form_SplitViewRechtsInner->height());
            Form_SplitViewRechts->OpenedWidth = w;
            Form_SplitViewRechts->setGeometry(newwidth - w, top, w, ch);
        } else if (top != Form_SplitViewRechts->y() || ch != Form_SplitViewRechts->height()) {
            Form_SplitViewRechts->setGeometry(
                Form_SplitViewRechts->x(), top, Form_SplitViewRechts->width(), ch);
        }
    } else if (istMinMax == 2 && ExternForm) {
        const QRect b
            = ExternBounds(ownerform->geometry(), cw, ownerform->Wert2ScreenX(1000, false, eFontFaktorWidth));
        ExternForm->setGeometry(b);
        Form_SplitViewRechtsInner->resize(b.width(), Form_SplitViewRechtsInner->height());
    }
}

// ---- small services ----------------------------------------------------------------------------

bool TRechtsCtrlBasis::Expertenmodus() const
{
    // Only the areas 0 to 20 have a flag; any other index reads nothing.
    if (ExpertenmodusIndex < 0 || ExpertenmodusIndex >= ToSetupWeitere::Rechts_Expertenmodus_Anzahl)
        return false;
    return ToSetups.getWeitere()->Rechts_Expertenmodus(ExpertenmodusIndex);
}

void TRechtsCtrlBasis::SetInfoDatei(const QString& s)
{
    if (s != Infodatei)
        infodateiaufgerufen = false;
    Infodatei = s;
}

int TRechtsCtrlBasis::FaktorGross(int x) const
{
    return GetSkaliert(x);
}

void TRechtsCtrlBasis::AddEingestellt(QString& s, const QString& neu, bool komma)
{
    if (neu.isEmpty())
        return;
    if (s.isEmpty())
        s = u' ' + neu;
    else
        s += (komma ? QStringLiteral(", ") : QStringLiteral(" ")) + neu;
}

void TRechtsCtrlBasis::EndEingestellt(QString& s)
{
    if (s.size() > 70)
        s = s.left(68) + QStringLiteral("..");
    const QString kopf = QStringLiteral("<b>eingestellt:</b>");
    s = s.isEmpty() ? kopf + QStringLiteral(" -") : kopf + s;
}

int TRechtsCtrlBasis::TagVon(const QObject* o)
{
    return o ? o->property("tag").toInt() : 0;
}

void TRechtsCtrlBasis::Markiere(QWidget* w, int i, int sektion)
{
    w->setProperty("tag", i + 1);
    m_index[size_t(std::clamp(sektion, 1, RechtsCtrlSektionen) - 1)].push_back(w);
}

std::vector<QWidget*> TRechtsCtrlBasis::SektionsWidgets(int sektion) const
{
    std::vector<QWidget*> r;
    if (sektion < 1 || sektion > RechtsCtrlSektionen)
        return r;
    for (const QPointer<QWidget>& w : m_index[size_t(sektion - 1)])
        if (w)
            r.push_back(w);
    return r;
}

std::vector<QWidget*> TRechtsCtrlBasis::WalkWidgets(bool mitteZuerst) const
{
    static constexpr int normal[] = { 1, 2, 3, 4, 5, 6, 7 };
    static constexpr int mitte[] = { 2, 1, 3, 4, 5, 6, 7 };
    std::vector<QWidget*> r;
    for (int s : mitteZuerst ? mitte : normal) {
        const std::vector<QWidget*> t = SektionsWidgets(s);
        r.insert(r.end(), t.begin(), t.end());
    }
    return r;
}

std::vector<QWidget*> TRechtsCtrlBasis::WidgetsVon(int ID) const
{
    std::vector<QWidget*> r;
    for (QWidget* w : WalkWidgets(false))
        if (TagVon(w) - 1 == ID)
            r.push_back(w);
    return r;
}
