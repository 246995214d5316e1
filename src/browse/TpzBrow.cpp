#include "browse/TpzBrow.h"

#include "base/EConvertError.h"
#include "base/GlobaleHelfer.h"
#include "base/TProgrammFkt.h"
#include "base/TProtSS.h"
#include "base/TScreenSS.h"
#include "base/ToSetups.h"
#include "base/ToStrings.h"
#include "browse/EConstructorInvalid.h"
#include "browse/TBrowDBModel.h"
#include "browse/TBrowDBTabelle.h"
#include "browse/TKBrowser.h"
#include "browse/TpzBrowDBGridCtrl.h"
#include "browse/TpzBrowDBListeCtrl.h"
#include "browse/TpzBrowSelect.h"
#include "browse/TpzBrowStringGridCtrl.h"
#include "browse/TpzMouseDBGrid.h"
#include "browse/TpzMouseGrid.h"
#include "browse/TpzPaintDBCtrlGrid.h"
#include "browse/TpzSuchPanel.h"
#include "db/TdbBase.h"
#include "platform/DelphiMath.h"
#include "ui/ToMessages.h"
#include "ui/TpzEdit.h"
#include "ui/TpzGridDelegate.h"
#include "ui/TpzMousePanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

const QString TpzBrow::RegistryKey = QStringLiteral("Software\\Zorbin\\Morvath\\6");

namespace {

TScrollCode scrollCode(int action)
{
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
        return scLineDown;
    case QAbstractSlider::SliderSingleStepSub:
        return scLineUp;
    case QAbstractSlider::SliderPageStepAdd:
        return scPageDown;
    case QAbstractSlider::SliderPageStepSub:
        return scPageUp;
    case QAbstractSlider::SliderToMinimum:
        return scTop;
    case QAbstractSlider::SliderToMaximum:
        return scBottom;
    case QAbstractSlider::SliderMove:
        return scTrack;
    default:
        return scEndScroll;
    }
}

// A damaged saved value reads as 0 where a number should stand.
int32_t zahlOderNull(const QString& t)
{
    try {
        return ToStrings.StrToInt(t);
    } catch (const EConvertError&) {
        return 0;
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Construction

QToolButton* TpzBrow::knopf(
    QWidget* parent, const QString& name, const QString& text, const QString& hint, void (TpzBrow::*klick)())
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(Uebersetze(hint));
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    if (klick)
        connect(b, &QToolButton::clicked, this, [this, klick] {
            if (OnBrowScroll)
                OnBrowScroll();
            (this->*klick)();
        });
    return b;
}

bool TpzBrow::ListenLayoutsDirekt = false;

TpzBrow::TpzBrow(QWidget* owner)
    : TpzPaintPanel(owner)
{
    setObjectName(QStringLiteral("pzBrow"));
    BevelOuter = bvNone;
    BevelInner = bvNone;
    BrowDBGridCtrl = std::make_unique<TpzBrowDBGridCtrl>(this);
    BrowStringGridCtrl = std::make_unique<TpzBrowStringGridCtrl>(this);
    Browinternselect = std::make_unique<TpzBrowSelect>(this);

    auto* haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(0, 0, 0, 0);
    haupt->setSpacing(0);

    HeadPanel = new TpzMousePanel(this);
    HeadPanel->setObjectName(QStringLiteral("HeadPanel"));
    HeadPanel->BevelOuter = bvNone;
    CaptionPanel = new TpzPaintPanel(HeadPanel);
    CaptionPanel->setObjectName(QStringLiteral("CaptionPanel"));
    CaptionPanel->BevelOuter = bvNone;
    CaptionPanel->setFixedHeight(15);
    auto* kopf = new QHBoxLayout(HeadPanel);
    kopf->setContentsMargins(0, 0, 0, 0);
    kopf->addWidget(CaptionPanel);
    auto* caption = new QHBoxLayout(CaptionPanel);
    caption->setContentsMargins(0, 1, 0, 0);
    caption->addStretch();
    Closebutton = knopf(CaptionPanel, QStringLiteral("Closebutton"), QStringLiteral("×"),
        QStringLiteral("Schließen der Liste"), nullptr);
    Closebutton->setFixedSize(14, 14);
    Closebutton->hide();
    caption->addWidget(Closebutton);
    HeadPanel->setFixedHeight(CaptionPanel->height());
    haupt->addWidget(HeadPanel);

    GridUntergrund = new TpzPaintPanel(this);
    GridUntergrund->setObjectName(QStringLiteral("GridUntergrund"));
    GridUntergrund->BevelOuter = bvNone;
    haupt->addWidget(GridUntergrund, 1);

    FooterPanel = new TpzPaintPanel(this);
    FooterPanel->setObjectName(QStringLiteral("FooterPanel"));
    FooterPanel->BevelOuter = bvNone;
    haupt->addWidget(FooterPanel);
    baueFooter();

    BrowDBGridCtrl->InitBrow();
    BrowStringGridCtrl->InitBrow();
    verbindeMarkierung();
    VertScrollBar = new QScrollBar(Qt::Vertical, GridUntergrund);
    VertScrollBar->setObjectName(QStringLiteral("VertScrollBar"));
    HorizScrollBar = new QScrollBar(Qt::Horizontal, GridUntergrund);
    HorizScrollBar->setObjectName(QStringLiteral("HorizScrollBar"));
    for (QScrollBar* b : { VertScrollBar, HorizScrollBar }) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setRange(0, 63);
        b->setSingleStep(1);
        b->setPageStep(1);
    }
    connect(VertScrollBar, &QScrollBar::actionTriggered, this,
        [this](int action) { BrowVScroll(scrollCode(action), VertScrollBar->sliderPosition()); });
    connect(HorizScrollBar, &QScrollBar::actionTriggered, this, [this](int action) {
        int pos = HorizScrollBar->sliderPosition();
        BrowScroll(HorizScrollBar, scrollCode(action), pos);
    });
    auto* grund = new QGridLayout(GridUntergrund);
    grund->setContentsMargins(0, 0, 0, 0);
    grund->setSpacing(0);
    grund->addWidget(BrowDBGridCtrl->DBControl, 0, 0);
    grund->addWidget(BrowStringGridCtrl->DBControl, 0, 0);
    DBListeHalter = new QWidget(GridUntergrund);
    DBListeHalter->setObjectName(QStringLiteral("DBListeHalter"));
    BrowDBListeCtrl = std::make_unique<TpzBrowDBListeCtrl>(this, DBListeHalter);
    {
        auto* spalte = new QVBoxLayout(DBListeHalter);
        spalte->setContentsMargins(2, 3, 2, 0);
        spalte->setSpacing(0);
        auto* kopf = new QHBoxLayout;
        kopf->addWidget(BrowDBListeCtrl->DBListeHeaderPanel, 1);
        kopf->addWidget(BrowDBListeCtrl->btnnachlinks);
        kopf->addWidget(BrowDBListeCtrl->btnnachrechts);
        BrowDBListeCtrl->DBListeHeaderPanel->setFixedHeight(40);
        spalte->addLayout(kopf);
        spalte->addWidget(BrowDBListeCtrl->DBControl, 1);
        BrowDBListeCtrl->IstMarkiert = [this](qint64 ref) { return Browinternselect->istmarkiert_(ref); };
        BrowDBListeCtrl->AktKeyNr = [this] { return int(GetCurrentKeyNr()); };
        // A click in the painted list marks as in the table: a plain click on an unmarked row
        // starts anew, Ctrl toggles, Shift extends.
        BrowDBListeCtrl->OnMarkiereZeile = [this](qint64 ref, Qt::MouseButton b, Qt::KeyboardModifiers m) {
            if (GetEditorModus())
                return;
            if (internselect == eInternSelectIntern && b == Qt::LeftButton
                && !(m & (Qt::AltModifier | Qt::ControlModifier)) && !Browinternselect->istmarkiert_(ref))
                internselect_LoescheAlleMarker();
            if (!(b == Qt::RightButton && brRowMenue))
                Browinternselect->MarkiereAktuelleZeile(int(ref), 0, b, m);
        };
        BrowDBListeCtrl->MarkierRechteckErlaubt
            = [this] { return internselect == eInternSelectIntern && !GetEditorModus(); };
        BrowDBListeCtrl->OnMarkiereRechteck = [this](qint64 ref, bool mark) {
            if (internselect == eInternSelectIntern && !GetEditorModus())
                Browinternselect->markiere_Current(ref, mark ? 1 : 0);
        };
        // A caption with a key switches the list to the sort list entry of that key.
        BrowDBListeCtrl->OnSortiereNachKey = [this](int keynr) {
            if (!comboboxSortList)
                return;
            for (int j = 0; j < comboboxSortList->count(); ++j) {
                TKeyStr l, h;
                SortList2KeyOhneAction = true;
                const int k = SortList2Key(j, l, h);
                SortList2KeyOhneAction = false;
                if (k == keynr) {
                    sortlistitemindexmanuell = j;
                    ResetBrow(j, 0, QString(), QString(), true, true);
                    return;
                }
            }
        };
    }
    grund->addWidget(DBListeHalter, 0, 0);
    DBListeHalter->hide();
    GridUntergrund->installEventFilter(this);
    grund->addWidget(VertScrollBar, 0, 1);
    grund->addWidget(HorizScrollBar, 1, 0);
    BrowDBGridCtrl->DBControl->hide();
}

void TpzBrow::baueFooter()
{
    // Row 1 holds every part; narrow footers move the navigation bar and then the search field
    // into rows 2 and 3.
    auto* spalte = new QVBoxLayout(FooterPanel);
    spalte->setContentsMargins(2, 2, 4, 2);
    spalte->setSpacing(2);
    auto* fuss = new QHBoxLayout();
    fuss->setSpacing(4);
    fussZeile1 = fuss;
    fussZeile2 = new QHBoxLayout();
    fussZeile3 = new QHBoxLayout();
    spalte->addLayout(fussZeile1);
    spalte->addLayout(fussZeile2);
    spalte->addLayout(fussZeile3);
    FooterPanel->installEventFilter(this);
    // The footer arranges itself for any width (wrapping rows), so it sets no minimum width.
    FooterPanel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    SortLabel = new QLabel(Uebersetze(QStringLiteral("Sortierung:")), FooterPanel);
    SortLabel->setObjectName(QStringLiteral("SortLabel"));
    fuss->addWidget(SortLabel);
    comboboxSortList = new QComboBox(FooterPanel);
    comboboxSortList->setObjectName(QStringLiteral("comboboxSortList"));
    comboboxSortList->setPlaceholderText(Uebersetze(QStringLiteral("Sortierung")));
    comboboxSortList->setMinimumWidth(80);
    comboboxSortList->installEventFilter(this);
    connect(comboboxSortList, &QComboBox::activated, this, [this](int i) {
        sortlistitemindexmanuell = i;
        ResetBrow(i, 0, QString(), QString(), true, true);
    });
    fuss->addWidget(comboboxSortList);
    comboBoxAnsicht = new QComboBox(FooterPanel);
    comboBoxAnsicht->setObjectName(QStringLiteral("comboBoxAnsicht"));
    comboBoxAnsicht->hide();
    connect(comboBoxAnsicht, &QComboBox::activated, this,
        [this](int i) { AnsichtChange(comboBoxAnsicht->itemText(i)); });
    fuss->addWidget(comboBoxAnsicht);

    eSuchFeld = new TpzEdit(FooterPanel);
    eSuchFeld->setObjectName(QStringLiteral("eSuchFeld"));
    eSuchFeld->setMinimumWidth(80);
    eSuchFeld->installEventFilter(this);
    connect(eSuchFeld, &QLineEdit::textChanged, this, [this] { SuchfeldChange(); });
    fuss->addWidget(eSuchFeld);
    checkboxSuchfeldSQL = new QCheckBox(Uebersetze(QStringLiteral("Zeile")), FooterPanel);
    checkboxSuchfeldSQL->setObjectName(QStringLiteral("checkboxSuchfeldSQL"));
    checkboxSuchfeldSQL->hide();
    fuss->addWidget(checkboxSuchfeldSQL);
    comboboxSuchfeldJahr = new QComboBox(FooterPanel);
    comboboxSuchfeldJahr->setObjectName(QStringLiteral("comboboxSuchfeldJahr"));
    comboboxSuchfeldJahr->setToolTip(Uebersetze(QStringLiteral("Eingrenzung der QSOs in der Liste")));
    comboboxSuchfeldJahr->hide();
    connect(comboboxSuchfeldJahr, &QComboBox::activated, this, [this] { cSuchfeldJahrOnChange(); });
    fuss->addWidget(comboboxSuchfeldJahr);
    fuss->addStretch();

    EditButton = knopf(FooterPanel, QStringLiteral("EditButton"), QStringLiteral("✎"),
        QStringLiteral("direktes Editieren in der Liste"), nullptr);
    EditButton->setCheckable(true);
    EditButton->hide();
    connect(EditButton, &QToolButton::clicked, this, [this](bool an) { UmschaltungEditMode(an); });
    fuss->addWidget(EditButton);
    btnbrowmax = knopf(FooterPanel, QStringLiteral("btnbrowmax"), QStringLiteral("⤢"),
        QStringLiteral("Liste maximieren und wieder normal darstellen"), nullptr);
    btnbrowmax->setCheckable(true);
    btnbrowmax->setCursor(Qt::PointingHandCursor);
    btnbrowmax->hide();
    connect(btnbrowmax, &QToolButton::clicked, this, [this](bool an) {
        browmax = an;
        if (ExternSuchpanel)
            ExternSuchpanel->AnpassungMaxMin();
        // The painted list's rows take the maximised height.
        if (getBrowTyp() == eBrowTypDBliste)
            BrowDBListeCtrl->ResizeBrow();
        if (OnDoBrowMax)
            OnDoBrowMax(this);
    });
    fuss->addWidget(btnbrowmax);
    btnnachoben = knopf(FooterPanel, QStringLiteral("btnnachoben"), QStringLiteral("⤒"),
        QStringLiteral("zum ersten Datensatz"), &TpzBrow::ErsteSeiteClick);
    btnnachoben->hide();
    fuss->addWidget(btnnachoben);
    btnnachunten = knopf(FooterPanel, QStringLiteral("btnnachunten"), QStringLiteral("⤓"),
        QStringLiteral("zum letzten Datensatz"), &TpzBrow::LetzteSeiteClick);
    btnnachunten->hide();
    fuss->addWidget(btnnachunten);

    ToolbarHR = new QWidget(FooterPanel);
    ToolbarHR->setObjectName(QStringLiteral("ToolbarHR"));
    auto* leiste = new QHBoxLayout(ToolbarHR);
    leiste->setContentsMargins(0, 0, 0, 0);
    leiste->setSpacing(0);
    struct Knopf
    {
        const char* name;
        const char* text;
        const char* hint;
        void (TpzBrow::*klick)();
    };
    const Knopf knoepfe[] = {
        { "tbDateianfang", "|◀", "Dateianfang", &TpzBrow::ErsteSeiteClick },
        { "tbVorigeSeite", "◀◀", "vorige Seite", &TpzBrow::VorigeSeiteClick },
        { "tbVorigerDatensatz", "◀", "voriger Datensatz", &TpzBrow::VorigeZeileClick },
        { "tbNaechsterDatensatz", "▶", "nächster Datensatz", &TpzBrow::NaechsteZeileClick },
        { "tbNaechsteSeite", "▶▶", "nächste Seite", &TpzBrow::NaechsteSeiteClick },
        { "tbDateiende", "▶|", "Dateiende", &TpzBrow::LetzteSeiteClick },
    };
    for (const Knopf& k : knoepfe)
        leiste->addWidget(knopf(ToolbarHR, QString::fromLatin1(k.name), QString::fromUtf8(k.text),
            QString::fromUtf8(k.hint), k.klick));
    fuss->addWidget(ToolbarHR);

    Closebutton2 = knopf(FooterPanel, QStringLiteral("Closebutton2"), Uebersetze(QStringLiteral("Schließen")),
        QStringLiteral("Schließen der Liste"), nullptr);
    Closebutton2->hide();
    fuss->addWidget(Closebutton2);
    for (QToolButton* b : { Closebutton, Closebutton2 })
        connect(b, &QToolButton::clicked, this, [this, b] {
            if (OnBrowCloseBtnKlick)
                OnBrowCloseBtnKlick(b);
        });
}

TpzBrow::~TpzBrow()
{
    delete suchfeldtimer;
    suchfeldtimer = nullptr;
    delete scrollvtimer;
    scrollvtimer = nullptr;
    InClose = true;
    speicher_in_registry();
    Entf_brDats();
    PBrowser.reset();
    // The grids' handlers reach into their controllers: the grids go first.
    delete BrowStringGridCtrl->DBControl;
    BrowStringGridCtrl->DBControl = nullptr;
    BrowStringGridCtrl.reset();
    // The painted list shows the DB grid's component: it lets go before the component goes.
    BrowDBListeCtrl->VerwendeTabelle(nullptr);
    delete BrowDBGridCtrl->DBControl;
    BrowDBGridCtrl->DBControl = nullptr;
    BrowDBGridCtrl.reset();
    BrowDBListeCtrl.reset();
}

// ---------------------------------------------------------------------------------------------
// View kind and set-up

enumBrowTyp TpzBrow::getBrowTyp() const
{
    if (BrowTreiberTyp == eTreiberIsam)
        return eBrowTypStringgrid;
    if (brLayout == ebrLayoutKurz || brLayout == ebrLayoutIcons)
        return eBrowTypStringgrid;
    if (forceeditormodus)
        return eBrowTypStringgrid;
    if (brLayout == ebrLayoutListe1 || brLayout == ebrLayoutListe2 || brLayout == ebrLayoutListe3)
        return eBrowTypDBliste;
    return eBrowTypDBGrid;
}

void TpzBrow::layoutTest()
{
    // Only the view choice as a combo box exists here; without views there is nothing to test.
    if (!comboBoxAnsicht || comboBoxAnsicht->count() == 0)
        return;
    auto name = [](enumbrLayoutInhalt l) {
        switch (l) {
        case ebrLayoutLang:
            return QStringLiteral("Details");
        case ebrLayoutKurz:
            return QStringLiteral("Liste");
        case ebrLayoutIcons:
            return QStringLiteral("Miniaturansicht");
        default:
            return QString();
        }
    };
    for (int i = 0; i < comboBoxAnsicht->count(); ++i) {
        const QString t = comboBoxAnsicht->itemText(i);
        if (t == name(brLayout) || (brLayout == ebrLayoutListe1 && t == QLatin1String("Details")))
            return;
    }
    const QString erste = comboBoxAnsicht->itemText(0);
    if (erste == QLatin1String("Details"))
        brLayout = ebrLayoutLang;
    else if (erste == name(ebrLayoutKurz))
        brLayout = ebrLayoutKurz;
    else if (erste == name(ebrLayoutIcons))
        brLayout = ebrLayoutIcons;
}

bool TpzBrow::InitBrowser(int browID, TdbBase* idbFeld, uint16_t iStKey, const TKeyStr& iLowKey_,
    const TKeyStr& iHighkey_, bool mitSuche, QWidget* skalForm, bool reinitfields, bool mitMax,
    bool mitHochrunter, bool KeinTestbrlayout)
{
    MitSuche = mitSuche;
    MitMax = mitMax;
    MitHochrunter = mitHochrunter;
    BrowID = browID;
    SkalForm = skalForm;
    inInitBrowser = true;
    if (idbFeld) {
        BrowTreiberTyp = idbFeld->getTreiberTyp();
        dbFeld = idbFeld;
    } else if (dbFeld) {
        BrowTreiberTyp = dbFeld->getTreiberTyp();
    }
    lese_aus_registry();
    if (!KeinTestbrlayout)
        layoutTest();
    BrowDBGridCtrl->DBControl->setVisible(getBrowTyp() == eBrowTypDBGrid);
    BrowStringGridCtrl->DBControl->setVisible(getBrowTyp() == eBrowTypStringgrid);
    DBListeHalter->setVisible(getBrowTyp() == eBrowTypDBliste);
    BrowDBListeCtrl->Layout = brLayout;
    BrowDBListeCtrl->DBControl->ThemaMusterID = brThemaMusterID;

    QString schritt;
    try {
        schritt = QStringLiteral("FNr 1");
        if (!Init_brDats()) {
            Entf_brDats();
            throw EConstructorInvalid(QStringLiteral("Fehler beim Öffnen der Datenbanken!"));
        }
        schritt = QStringLiteral("FNr 2");
        TdbTreiber* h = dbFeld ? dbFeld->getDB() : nullptr;
        if (!h) {
            Entf_brDats();
            throw EConstructorInvalid(QStringLiteral("ungültiger Treiber"));
        }
        schritt = QStringLiteral("FNr 4");
        try {
            PBrowser.reset();
            PBrowser = std::make_unique<TKBrowser>(h, 1, 250, iStKey, iLowKey_, iHighkey_, false);
            lwFInitDone = false;
            if (dbFeld->getTreiberTyp() == eTreiberSQLite)
                BrowDBGridCtrl->InitDataSource(reinitfields);
            // The painted list shows the grid's component: the grid's query sets its order,
            // range, filter and fields.
            // The grid has just replaced its component: the list never keeps the old one.
            const bool liste = getBrowTyp() == eBrowTypDBliste && h->SqLiteTreiber;
            BrowDBListeCtrl->VerwendeTabelle(liste ? BrowDBGridCtrl->GetDataSet() : nullptr);
            if (liste)
                BrowDBListeCtrl->Reinit_();
        } catch (...) {
            Entf_brDats();
            throw;
        }
        schritt = QStringLiteral("FNr 6");
        lwFInit();
        schritt = QStringLiteral("FNr 7");
        CloseFrage = false;
        if (getBrowTyp() != eBrowTypDBliste)
            Reinit();
        schritt = QStringLiteral("FNr 10");
        update();
        schritt = QStringLiteral("FNr 11");
        Wechsle_Sortierung(!StartOhneAktualisierung);
        schritt = QStringLiteral("FNr 12");
        sperreheaderfooter = true;
        try {
            InitSortList();
        } catch (...) {
            sperreheaderfooter = false;
            throw;
        }
        sperreheaderfooter = false;
        schritt = QStringLiteral("FNr 13");
        InitAnsicht();
        if (comboBoxAnsicht->count() < 2)
            comboBoxAnsicht->setEnabled(false);
        schritt = QStringLiteral("FNr 14");
        Suchfelddontchange = true;
        eSuchFeld->clear();
        Suchfelddontchange = false;
        eSuchFeld->setVisible(MitSuche);
        schritt = QStringLiteral("FNr 15");
        {
            const QSignalBlocker b(comboboxSortList);
            comboboxSortList->setCurrentIndex(-1);
        }
        schritt = QStringLiteral("FNr 17");
        // Editing in the cells is offered only by an owner that takes the cell texts; one that
        // stores an edited value (the logbook grid) keeps it for when it is switched on.
        EditButton->setVisible(bool(OnBrowTextausZelle));
        {
            const QSignalBlocker b(EditButton);
            EditButton->setChecked(forceeditormodus);
        }
        BrowStringGridCtrl->UmschaltungEditMode(forceeditormodus && getBrowTyp() == eBrowTypStringgrid);
        btnnachoben->setVisible(MitHochrunter);
        btnnachunten->setVisible(MitHochrunter);
        const enumBrowTyp typ = getBrowTyp();
        VertScrollBar->setVisible(
            typ == eBrowTypDBGrid || typ == eBrowTypStringgrid || typ == eBrowTypDBliste);
        HorizScrollBar->setVisible(typ == eBrowTypStringgrid);
    } catch (const std::exception&) {
        inInitBrowser = false;
        StartOhneAktualisierung = false;
        sperreheaderfooter = false;
        throw EConstructorInvalid(Uebersetze(QStringLiteral("Fehler beim Erstellen der Liste!"))
            + QStringLiteral(" (") + schritt + u')');
    }
    inInitBrowser = false;
    StartOhneAktualisierung = false;
    return true;
}

void TpzBrow::CloseBrow(bool& CanClose)
{
    CanClose = true;
    if (CloseFrage)
        CanClose = ToMessages::instance().pzJaNeinFrage(QString(), QString(),
            Uebersetze(QStringLiteral("Modul")) + QStringLiteral(" \"") + Caption + QStringLiteral("\" ")
                + Uebersetze(QStringLiteral("beenden")),
            true);
    CloseFrage = false;
}

bool TpzBrow::GetKeyAndRef(TKeyStr& keystr_, qint64& refnr)
{
    keystr_ = TKeyStr {};
    refnr = 0;
    TdbTreiber* d = PBrowser ? PBrowser->UsedDriver : nullptr;
    if (!iAktueller() || !d)
        return false;
    // The driver stands on the highlighted row first; its own position may be anywhere.
    const qint64 ref = GetCurrentDatRef();
    if (ref <= 0 || !d->trFindByRef(ref))
        return false;
    keystr_ = ToStrings.Str2KeyStr(d->trBuildkeywithnumber(aktKeyByte()));
    refnr = d->trGetWorkRefNr();
    return true;
}

bool TpzBrow::GetRef(qint64& refnr)
{
    refnr = 0;
    if (!iAktueller() || !PBrowser || !PBrowser->UsedDriver)
        return false;
    refnr = GetCurrentDatRef();
    return refnr > 0;
}

// ---------------------------------------------------------------------------------------------
// Positioning and reading

uint8_t TpzBrow::aktKeyByte() const
{
    return uint8_t(GetCurrentKeyNr());
}

void TpzBrow::SetAndUpdateBrowser(qint64 NewRef, enumBrowRefMode RefMode, bool updateerzwingen)
{
    if (!PBrowser || !PBrowser->UsedDriver)
        return;
    TdbTreiber* d = PBrowser->UsedDriver;
    QString key;
    if (NewRef > 0) {
        d->trFindByRef(NewRef);
        key = d->trBuildkeywithnumber(aktKeyByte());
    } else if (NewRef == 0 && RefMode == eBrowRefExakt) {
        key = d->trBuildkeywithnumber(aktKeyByte());
    }
    if (NewRef <= 0)
        NewRef = 0;
    SetAndUpdateBrowserEx(key.left(RowRec::KeyLaenge), NewRef, RefMode, updateerzwingen);
}

void TpzBrow::SetAndUpdateBrowserEx(
    const QString& NewKeyStr, qint64 NewRef, enumBrowRefMode RefMode, bool updateerzwingen)
{
    if (getBrowTyp() == eBrowTypDBGrid)
        BrowDBGridCtrl->SetAndUpdateBrowserEx(
            ToStrings.Str2KeyStr(NewKeyStr.left(RowRec::KeyLaenge)), NewRef, RefMode, updateerzwingen);
    else if (getBrowTyp() == eBrowTypStringgrid)
        BrowStringGridCtrl->SetAndUpdateBrowserEx(NewKeyStr.left(RowRec::KeyLaenge).toLatin1(), NewRef);
    else if (getBrowTyp() == eBrowTypDBliste) {
        BrowDBGridCtrl->SetAndUpdateBrowserEx(
            ToStrings.Str2KeyStr(NewKeyStr.left(RowRec::KeyLaenge)), NewRef, RefMode, updateerzwingen);
        BrowDBListeCtrl->NachAbfrage();
    }
}

void TpzBrow::UpdateBrowserScreen()
{
    if (getBrowTyp() == eBrowTypStringgrid)
        BrowStringGridCtrl->UpdateBrowserScreen();
}

void TpzBrow::SetKeyNr(uint16_t Value)
{
    if (CanCallLowBrowser())
        PBrowser->KeyNr = Value;
}

void TpzBrow::SetLowHighKey(const TKeyStr& ALowKey_, const TKeyStr& AHighKey_)
{
    if (CanCallLowBrowser()) {
        PBrowser->LowKey_ = ALowKey_;
        PBrowser->HighKey_ = AHighKey_;
    }
}

void TpzBrow::SetRefMode(enumBrowRefMode i)
{
    if (getBrowTyp() == eBrowTypDBGrid || getBrowTyp() == eBrowTypDBliste)
        BrowDBGridCtrl->naechsterRefMode = i;
}

bool TpzBrow::ConnectLowBrowser(
    std::unique_ptr<TKBrowser> ABrowser, const QString& AHeader, const QString& AFooter)
{
    if (!ABrowser)
        return false;
    lwFInitDone = false;
    PBrowser = std::move(ABrowser);
    lwHeader = AHeader;
    lwFooter = AFooter;
    lwFInit();
    return true;
}

void TpzBrow::lwFInit()
{
    if (!lwFInitDone) {
        Reinit();
        lwFInitDone = true;
    }
}

bool TpzBrow::CanCallLowBrowser()
{
    return PBrowser && lwFInitDone && TKBrowser::BREngineIdle();
}

uint16_t TpzBrow::GetCurrentKeyNr() const
{
    return PBrowser ? PBrowser->KeyNr : 0;
}

TKeyStr TpzBrow::GetCurrentKeyStr()
{
    if (!CanCallLowBrowser())
        return TKeyStr {};
    return ToStrings.Str2KeyStr(QString::fromLatin1(PBrowser->GetCurrentKeyStr()));
}

qint64 TpzBrow::GetCurrentDatRef()
{
    if (!CanCallLowBrowser())
        return 0;
    switch (getBrowTyp()) {
    case eBrowTypDBGrid:
        return BrowDBGridCtrl->GetCurrentDatRef();
    case eBrowTypDBliste:
        return BrowDBListeCtrl->GetCurrentDatRef();
    case eBrowTypStringgrid:
        return PBrowser->GetCurrentDatRef_();
    default:
        return 0;
    }
}

int TpzBrow::GetCurrentRec()
{
    switch (getBrowTyp()) {
    case eBrowTypDBGrid:
        return BrowDBGridCtrl->GetCurrentRec();
    case eBrowTypDBliste:
        return BrowDBListeCtrl->GetCurrentRec();
    case eBrowTypStringgrid:
        return BrowStringGridCtrl->GetCurrentRec();
    default:
        return 1;
    }
}

bool TpzBrow::iAktueller()
{
    if (!PBrowser || !PBrowser->UsedDriver)
        return false;
    if (BrowTreiberTyp != eTreiberSQLite && PBrowser->UsedDriver->trUsedRecs() == 0)
        return false;
    return GetCurrentRec() == 0;
}

void TpzBrow::RefreshBrow()
{
    UpdateBrowserScreen();
    if (!Datenzugriff_gesperrt && getBrowTyp() == eBrowTypDBGrid)
        BrowDBGridCtrl->refresh_Position();
    // The painted list keeps its record; the row it shows on may change.
    if (!Datenzugriff_gesperrt && getBrowTyp() == eBrowTypDBliste)
        BrowDBListeCtrl->refresh_Position();
}

void TpzBrow::MeldeAfterScroll()
{
    if (OnAfterScroll && !sperreafterscroll && !Datenzugriff_gesperrt)
        OnAfterScroll(this);
}

bool TpzBrow::LeseZeilenID(qint64& id, QString& fehler)
{
    id = 0;
    TBrowDBTabelle* t = BrowDBGridCtrl ? BrowDBGridCtrl->GetDataSet() : nullptr;
    if (!t || !t->IsOpen() || t->IstLeer() || t->AktZeile() < 0)
        return true;
    if (!t->HatFeld(QStringLiteral("hrowID"))) {
        fehler = QStringLiteral("hrowID: Feld nicht gefunden");
        return false;
    }
    const TBrowDBTabelle::Zeile* z = t->GetZeile(t->AktZeile());
    if (!z) {
        fehler = t->LetzterFehler();
        return false;
    }
    id = z->ref;
    return true;
}

void TpzBrow::SetFDFilter(const QString& Filter, bool NoCase)
{
    SetFDFilter(Filter, NoCase, {});
}

void TpzBrow::SetFDFilter(const QString& Filter, bool NoCase, FilterParams params)
{
    FDFilter = Filter;
    FilterNoCase = NoCase;
    FDFilterParams = std::move(params);
}

QWidget* TpzBrow::GetDBControl() const
{
    switch (getBrowTyp()) {
    case eBrowTypDBGrid:
        return BrowDBGridCtrl->DBControl;
    case eBrowTypStringgrid:
        return BrowStringGridCtrl->DBControl;
    case eBrowTypDBliste:
        return BrowDBListeCtrl->DBControl;
    default:
        return nullptr;
    }
}

void TpzBrow::GridMouseToCell(QPoint p, int& col, int& row) const
{
    col = -1;
    row = -1;
    QTableView* v = nullptr;
    if (getBrowTyp() == eBrowTypDBGrid)
        v = BrowDBGridCtrl->DBControl;
    else if (getBrowTyp() == eBrowTypStringgrid)
        v = BrowStringGridCtrl->DBControl;
    if (!v || v->model()->rowCount() == 0 || v->model()->columnCount() == 0)
        return;
    // A point beyond the cells counts for the nearest cell: a drag may leave the grid.
    const QRect r = v->viewport()->rect();
    const QPoint q(
        std::clamp(p.x(), 0, std::max(0, r.width() - 1)), std::clamp(p.y(), 0, std::max(0, r.height() - 1)));
    col = v->columnAt(q.x());
    row = v->rowAt(q.y());
    if (col < 0)
        col = q.x() <= 0 ? 0 : v->model()->columnCount() - 1;
    if (row < 0)
        row = q.y() <= 0 ? 0 : v->model()->rowCount() - 1;
}

// ---------------------------------------------------------------------------------------------
// Header

void TpzBrow::SetHeaderFooter(const QString& AHeader, const QString& AFooter, const TCol2key& col2key,
    const TbrFormat& format, const QString& sFelder)
{
    if (sperreheaderfooter)
        return;
    QString header = AHeader;
    if (brLayout == ebrLayoutKurz) {
        // Bracketed parts go; an opening bracket without its closing one ends the header there.
        while (true) {
            const qsizetype a = header.indexOf(u'[');
            if (a < 0)
                break;
            const qsizetype e = header.indexOf(u']', a);
            header = header.left(a) + (e < 0 ? QString() : header.mid(e + 1));
        }
    }
    SetHeaderFooterPrim(
        header, AFooter, true, col2key, format, sFelder, false, !keineAktualisierung_bei_wechslesortierung);
    if (PBrowser && PBrowser->UsedDriver && getBrowTyp() != eBrowTypDBliste)
        Reinit();
}

void TpzBrow::SetHeaderFooterPrim(const QString& AHeader, const QString& AFooter, bool Start,
    const TCol2key& col2key, const TbrFormat& format, const QString& sFelder, bool updateerzwingen,
    bool aktualisierebrowser)
{
    if (getBrowTyp() == eBrowTypDBGrid || getBrowTyp() == eBrowTypDBliste) {
        BrowDBGridCtrl->SetHeaderFooterPrim(
            AHeader, AFooter, Start, col2key, format, sFelder, updateerzwingen, aktualisierebrowser);
        if (getBrowTyp() == eBrowTypDBliste) {
            BrowDBListeCtrl->NachAbfrage();
            // The list's user lays out its fields for the new columns.
            if (BrowDBListeCtrl->OnGetueberschrift)
                BrowDBListeCtrl->OnGetueberschrift();
        }
    } else if (getBrowTyp() == eBrowTypStringgrid) {
        BrowStringGridCtrl->SetHeaderFooterPrim(AHeader, AFooter, Start, col2key, format, sFelder);
        if (aktualisierebrowser && !inInitBrowser)
            BrowStringGridCtrl->UpdateBrowserScreen();
    }
}

int TpzBrow::GetCol2KeyVis(int acol)
{
    if (brLayout != ebrLayoutLang)
        return -1;
    if (getBrowTyp() == eBrowTypStringgrid)
        ++acol;
    // Grid columns count from 0, the map from 1.
    const int spalte = acol + 1;
    if (spalte < 1 || spalte >= int(brCol2Key.size()) || brCol2Key[size_t(spalte)] == 0)
        return -1;
    const bool merk = SortList2KeyOhneAction;
    SortList2KeyOhneAction = true;
    int ergebnis = -1;
    for (int i = 0; i < std::max(1, comboboxSortList->count()) && ergebnis < 0; ++i) {
        TKeyStr l, h;
        if (SortList2Key(i, l, h) == brCol2Key[size_t(spalte)])
            ergebnis = i;
    }
    SortList2KeyOhneAction = merk;
    return ergebnis;
}

bool TpzBrow::GetCol2CurKeyVis(int acol) const
{
    if (brLayout != ebrLayoutLang || comboboxSortList->count() < 1)
        return false;
    const int spalte = acol + 1;
    return spalte >= 1 && spalte < int(brCol2Key.size()) && brCol2Key[size_t(spalte)] == GetCurrentKeyNr();
}

// ---------------------------------------------------------------------------------------------
// Hooks

void TpzBrow::Reinit()
{
    if (getBrowTyp() == eBrowTypDBGrid)
        BrowDBGridCtrl->Reinit();
    else if (getBrowTyp() == eBrowTypStringgrid)
        BrowStringGridCtrl->Reinit();
}

bool TpzBrow::Init_brDats()
{
    return OnInit_brDats ? OnInit_brDats() : true;
}

void TpzBrow::Entf_brDats()
{
    if (OnEntf_brDats)
        OnEntf_brDats();
}

void TpzBrow::Wechsle_Sortierung(bool aktualisierebrowser)
{
    const bool merk = keineAktualisierung_bei_wechslesortierung;
    keineAktualisierung_bei_wechslesortierung = !aktualisierebrowser;
    if (OnSetHeaderFooter)
        OnSetHeaderFooter();
    keineAktualisierung_bei_wechslesortierung = merk;
}

bool TpzBrow::Before_Loesch()
{
    return OnBefore_Loesch ? OnBefore_Loesch() : true;
}

QString TpzBrow::Loesch_Feld()
{
    return OnLoesch_Feld ? OnLoesch_Feld() : QStringLiteral("Datensatz");
}

bool TpzBrow::Datensatz_Loeschen()
{
    if (OnDatensatz_Loeschen)
        return OnDatensatz_Loeschen();
    TdbTreiber* d = PBrowser ? PBrowser->UsedDriver : nullptr;
    if (!d)
        return false;
    // The driver's own record may be any row the list read last: it goes to the highlighted
    // row first, and nothing is deleted unless it stands exactly there.
    const qint64 ref = GetCurrentDatRef();
    if (ref <= 0 || !d->trFindByRef(ref) || d->trGetWorkRefNr() != ref) {
        ToMessages::instance().pzFehler(
            Uebersetze(QStringLiteral("Der Datensatz wurde nicht gefunden und nicht gelöscht.")));
        return false;
    }
    if (d->trLoesche(true, aktKeyByte(), QString()))
        return true;
    ToMessages::instance().pzFehler(Uebersetze(QStringLiteral("Datensatz konnte nicht gelöscht werden.")));
    return false;
}

void TpzBrow::iLoeschen_Datensatz()
{
    if (!iAktueller() || !Before_Loesch())
        return;
    if (OnDatensatz_Loeschen) {
        OnDatensatz_Loeschen();
        return;
    }
    if (!ToMessages::instance().pzJaNeinFrage(QString(), Uebersetze(QStringLiteral("Sicherheitsabfrage")),
            Uebersetze(QStringLiteral("Löschen")) + QStringLiteral(" \"") + Loesch_Feld() + u'"', true))
        return;
    // The row that takes the deleted one's place: the next one, at the end the one before.
    qint64 nachbar = 0;
    if ((getBrowTyp() == eBrowTypDBGrid || getBrowTyp() == eBrowTypDBliste) && BrowDBGridCtrl->GetDataSet()) {
        TBrowDBTabelle* t = BrowDBGridCtrl->GetDataSet();
        const TBrowDBTabelle::Zeile* z = t->GetZeile(t->AktZeile() + 1);
        if (!z)
            z = t->GetZeile(t->AktZeile() - 1);
        nachbar = z ? z->ref : 0;
    }
    if (!Datensatz_Loeschen())
        return;
    TdbTreiber* d = PBrowser->UsedDriver;
    QString key = d->trBuildkeywithnumber(aktKeyByte());
    qint64 ref = d->trGetWorkRefNr();
    if (ref <= 0) {
        key = QString();
        ref = nachbar;
    }
    SetAndUpdateBrowserEx(key, ref, eBrowRefExakt, true);
    UpdateBrowserScreen();
    update();
}

void TpzBrow::InitSortList()
{
    if (OnInitSortList)
        OnInitSortList();
    const int n = SortListItemsCount();
    SetSortlistVisible(n > 1);
    SetSortlistEnabled(n > 1);
    if (n == 1)
        SetSortlistItemIndex(0);
    AnpassungPanels();
}

void TpzBrow::InitAnsicht()
{
    if (OnInitAnsicht)
        OnInitAnsicht();
    comboBoxAnsicht->setVisible(AnsichtItemsCount() > 1);
    AnpassungPanels();
}

int TpzBrow::SortList2Key(int i, TKeyStr& LKey, TKeyStr& HKey)
{
    LKey = TKeyStr {};
    HKey = TKeyStr {};
    return OnSortList2Key ? OnSortList2Key(i, LKey, HKey) : 0;
}

TKeyStr TpzBrow::SuchFeld2KeyStr()
{
    if (OnSuchFeld2KeyStr)
        return OnSuchFeld2KeyStr();
    return ToStrings.Str2KeyStr(ToStrings.AnsiUpperCase(eSuchFeld->text()));
}

void TpzBrow::ResetBrow(int sortlistindex, uint8_t KeyNr, const QString& Lkey, const QString& HKey,
    bool aktualisierebrowser, bool resetkeys)
{
    ProgrammFkt.SQLMonitor(QStringLiteral("TpzBrow.ResetBrow in"));
    uint8_t key = KeyNr;
    if (KeyNr == 0 && sortlistindex >= 0) {
        TKeyStr l, h;
        key = uint8_t(SortList2Key(sortlistindex, l, h));
        if (resetkeys)
            SetLowHighKey(l, h);
        const QSignalBlocker b(comboboxSortList);
        comboboxSortList->setCurrentIndex(sortlistindex < comboboxSortList->count() ? sortlistindex : -1);
    }
    if (key != 0)
        SetKeyNr(key);
    if (!Lkey.isEmpty() || !HKey.isEmpty())
        SetLowHighKey(ToStrings.Str2KeyStr(Lkey), ToStrings.Str2KeyStr(HKey));
    Wechsle_Sortierung(aktualisierebrowser);
    if (!Lkey.isEmpty() || !HKey.isEmpty())
        SetAndUpdateBrowser(0, eBrowRefExakt, true);
    UpdateBrowserScreen();
    ProgrammFkt.SQLMonitor(QStringLiteral("TpzBrow.ResetBrow out"));
}

// ---------------------------------------------------------------------------------------------
// Search field

void TpzBrow::SuchfeldChange()
{
    if (!PBrowser || Suchfelddontchange)
        return;
    const QString s = ToStrings.KeyStr2Str(SuchFeld2KeyStr());
    if (s.isEmpty() && checkboxSuchfeldSQL->isChecked() && checkboxSuchfeldSQL->isVisible())
        return;
    suchfelds = s;
    if (suchfelds == eSuchFeld->text() && !suchfelds.isEmpty() && comboboxSuchfeldJahr->isVisible())
        return;
    if (cSuchfeldJahrVisible && comboboxSuchfeldJahr->isVisible() && s.isEmpty())
        suchfelds = comboboxSuchfeldJahr->currentText();
    if (!suchfeldtimer) {
        suchfeldtimer = new QTimer();
        suchfeldtimer->setSingleShot(true);
        connect(suchfeldtimer, &QTimer::timeout, this, [this] { SuchTimer(); });
    }
    suchfeldtimer->stop();
    suchfeldtimer->setInterval(SuchVerzoegerung(s));
    suchfeldtimer->start();
}

void TpzBrow::SuchTimer()
{
    suchfeldtimer->stop();
    SuchfeldChangePrim(suchfelds);
}

void TpzBrow::SuchfeldChangePrim(const QString& ss)
{
    if (!PBrowser || !PBrowser->UsedDriver)
        return;
    TdbTreiber* d = PBrowser->UsedDriver;
    const uint8_t k = aktKeyByte();
    if (BrowTreiberTyp != eTreiberSQLite
        || (checkboxSuchfeldSQL->isChecked() && checkboxSuchfeldSQL->isVisible())) {
        // Positioning search: the first key at or after the text, else the one before it.
        bool gefunden = d->trSearch(k, ss, eDBLimit1, eDBSearchCheckedAlle, QString());
        if (gefunden) {
            const QString p = d->trBuildkeywithnumber(k).left(ss.size());
            const bool passt = BrowTreiberTyp == eTreiberIsam
                ? p == ss
                : QString(p).remove(u' ').toUpper() == QString(ss).remove(u' ').toUpper();
            if (!passt && !d->trVorige(k))
                gefunden = d->trSearch(k, ss, eDBLimit1, eDBSearchCheckedAlle, QString());
        }
        if (gefunden)
            SetAndUpdateBrowserEx(d->trBuildkeywithnumber(k),
                BrowTreiberTyp == eTreiberIsam ? 0 : d->trGetWorkRefNr(), eBrowRefExakt,
                BrowTreiberTyp == eTreiberIsam);
        return;
    }
    if (OnSuchFeldChange && OnSuchFeldChange(ss))
        return;
    QString low = ss;
    QString high = ss;
    TSqLiteDriver* s = d->SqLiteTreiber;
    // Only plain digits (blanks around them aside) are a number: "1,5" or "$" would otherwise
    // be compared with the numbers of the key as they stand.
    const QString zahltext = ss.trimmed();
    if (s && s->KeyIstNr(k) && (ToStrings.IstZahl(zahltext, true) || zahltext.isEmpty())) {
        low = zahltext;
        high = zahltext;
    } else {
        high = ss + QStringLiteral("zzzzzzz");
    }
    SetLowHighKey(ToStrings.Str2KeyStr(low), ToStrings.Str2KeyStr(high));
    SetAndUpdateBrowser(0, eBrowRefErste, true);
}

// ---------------------------------------------------------------------------------------------
// Saved settings

void TpzBrow::lese_aus_registry()
{
    RegArr.clear();
    QString text;
    if (BrowID == 0
        || !ToStrings.LeseRegistryString(
            RegistryKey, QStringLiteral("Liste") + QString::number(BrowID), text))
        return;
    Protokoll(QStringLiteral("AusReg Liste") + QString::number(BrowID) + u':' + text);
    QStringList teile = text.split(u'-');
    teile.removeLast(); // what follows the last "-" is no token
    const int halb = ScreenSS.currentwidth(nullptr) / 2;
    int i = 1;
    int j = 0;
    for (int p = 0; p < teile.size(); ++p) {
        const QString& t = teile.at(p);
        if (p <= 2) {
            if (t.isEmpty())
                continue;
            const int32_t v = zahlOderNull(t);
            if (p == 0)
                RegArr.aktKey = uint8_t(v);
            else if (p == 1)
                RegArr.aktAnsicht = uint8_t(v);
            else
                RegArr.KurzBreite = v;
            continue;
        }
        if (t == QLatin1String(":")) {
            ++i;
            j = 0;
        } else if (!t.isEmpty()) {
            if (i <= TRegArr::MaxKey && j <= TRegArr::MaxSpalte)
                RegArr.Spalten[size_t(i)][size_t(j)] = std::min(zahlOderNull(t), halb);
            ++j;
        }
    }
    if (brLayout != ebrLayoutLang && (BrowTreiberTyp == eTreiberIsam || !PBrowser))
        brLayout = ebrLayoutLang;
}

void TpzBrow::speicher_in_registry()
{
    if (BrowID == 0)
        return;
    RegArr.aktKey = uint8_t(GetCurrentKeyNr());
    if (brLayout <= ebrLayoutListe3)
        RegArr.aktAnsicht = uint8_t(brLayout);
    const int key = RegArr.aktKey;
    if (brLayout == ebrLayoutLang && key >= 1 && key <= TRegArr::MaxKey)
        for (int c = 0; c < GridColCount() && c <= TRegArr::MaxSpalte; ++c)
            RegArr.Spalten[size_t(key)][size_t(c)] = GridColWidths(c, true);
    QString text = QString::number(RegArr.aktKey) + u'-' + QString::number(RegArr.aktAnsicht) + u'-'
        + QString::number(RegArr.KurzBreite) + u'-';
    QString alt;
    const QString name = QStringLiteral("Liste") + QString::number(BrowID);
    if (freeohnespalten && ToStrings.LeseRegistryString(RegistryKey, name, alt)) {
        // The owner keeps its own columns: only the first three tokens are new.
        for (int n = 0; n < 3; ++n) {
            const qsizetype s = alt.indexOf(u'-');
            if (s > 0)
                alt = alt.mid(s + 1);
        }
        text += alt;
    } else {
        for (int k = 1; k <= TRegArr::GeschriebeneKeys; ++k) {
            int n = TRegArr::MaxSpalte;
            while (n >= 0 && RegArr.Spalten[size_t(k)][size_t(n)] == 0)
                --n;
            for (int c = 0; c <= n; ++c)
                text += QString::number(RegArr.Spalten[size_t(k)][size_t(c)]) + u'-';
            text += QStringLiteral(":-");
        }
    }
    ToStrings.SchreibeRegistryString(RegistryKey, name, text, 0);
    Protokoll(QStringLiteral("InReg Liste") + QString::number(BrowID) + QStringLiteral(":FS(")
        + ToStrings.Str(FScale, 0, 0, u',') + u')' + text);
}

int TpzBrow::GridColCount() const
{
    if (getBrowTyp() == eBrowTypStringgrid)
        return BrowStringGridCtrl && BrowStringGridCtrl->DBControl
            ? BrowStringGridCtrl->DBControl->columnCount()
            : 0;
    return BrowDBGridCtrl && BrowDBGridCtrl->Model() ? BrowDBGridCtrl->Model()->columnCount() : 0;
}

int TpzBrow::GridColWidths(int index, bool fuerSpeichern) const
{
    int w = 0;
    if (getBrowTyp() == eBrowTypDBGrid && index >= 0 && index < GridColCount())
        w = BrowDBGridCtrl->DBControl->columnWidth(index);
    else if (getBrowTyp() == eBrowTypStringgrid && index >= 0 && index < GridColCount())
        w = BrowStringGridCtrl->DBControl->columnWidth(index);
    const double f = FScale == 0 ? 1 : FScale;
    return fuerSpeichern ? int(DelphiMath::Round(w / f)) : w;
}

void TpzBrow::GridSetColwidths(int index, int width)
{
    if (getBrowTyp() == eBrowTypStringgrid) {
        if (index >= 0 && index < GridColCount())
            BrowStringGridCtrl->DBControl->setColumnWidth(index, width);
        return;
    }
    if (index >= 0 && index < GridColCount()) {
        BrowDBGridCtrl->DBControl->nAnpassungDefaultrowheight = true;
        BrowDBGridCtrl->DBControl->setColumnWidth(index, width);
        BrowDBGridCtrl->DBControl->nAnpassungDefaultrowheight = false;
    }
}

int TpzBrow::brzBreite() const
{
    return QFontMetrics(font()).horizontalAdvance(u'X');
}

int TpzBrow::brZHoehe() const
{
    return QFontMetrics(font()).height();
}
