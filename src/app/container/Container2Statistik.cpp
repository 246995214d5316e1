// The second container form's logbook statistics panel: what is counted and how, the start of
// the run with its progress bar, the logbook list below it with its entity flags, its double
// click and its reset after a logbook change.
#include "app/container/Form2Bausteine.h"
#include "app/container/TLogbuchFlaggenDelegate.h"
#include "app/container/Tmv4containerform2.h"
#include "base/GlobaleHelfer.h"
#include "base/ToDates.h"
#include "base/ToSetups.h"
#include "browse/RowRec.h"
#include "browse/TBrowDBModel.h"
#include "browse/TKBrowser.h"
#include "browse/TpzBrow.h"
#include "browse/TpzBrowDBGridCtrl.h"
#include "browse/TpzMouseDBGrid.h"
#include "db/TDBFkt.h"
#include "db/ToDatLocAnzeige.h"
#include "lists/TDatenQSOBrowCtrl.h"
#include "lists/TFlaggenBilder.h"
#include "logbook/GlobCNr.h"
#include "logbook/LogbuchSpalten.h"
#include "logbook/TQsoStandort.h"
#include "logbook/TToDatQSO.h"
#include "logbook/TdbProject.h"
#include "logbook/TdbQSO.h"
#include "map/TKarteallInterface.h"
#include "radio/ToBaender.h"
#include "ui/TpzEdit.h"
#include "ui/TpzPanel.h"
#include "ui/TpzRasterListe.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

using namespace Form2Bausteine;

namespace {

// Caption and object name are separate arguments, because the name identifies the widget while the
// text is what the user reads. Later methods have a local variable also called label, which hides
// this helper inside them.
QLabel* label(QWidget* parent, const QString& name, const QString& text)
{
    auto* l = benannt<QLabel>(parent, name);
    l->setText(text);
    return l;
}

} // namespace

// Builds the whole panel once and wires its signals. It opens no logbook: the grid callbacks set
// here look up dbProjectStatQSOs and QSOBrowCtrl each time they are called, so the panel can exist
// before either is there, and ReinitQSOBrow binds the table later.
void Tmv4containerform2::baueStatistikPanel(TpzPanel* panel)
{
    auto* sl = new QVBoxLayout(panel);
    panelstatistikoben = benannt<TpzPanel>(panel, QStringLiteral("panelstatistikoben"));
    auto* ol = new QVBoxLayout(panelstatistikoben);
    Label4 = label(panelstatistikoben, QStringLiteral("Label4"), QStringLiteral("Band & Mode"));
    // Items in columns as wide as the widest caption, flowing left to right.
    checklistband = benannt<TpzRasterListe>(panelstatistikoben, QStringLiteral("checklistband"));
    CheckListMode = benannt<TpzRasterListe>(panelstatistikoben, QStringLiteral("CheckListMode"));
    // Both lists get the same height floor and the same click handler. With a font height of 16,
    // an indicator of 13 and a frame of 1, the floor is 2 * (16 + 6) + 2 * 1 = 46 pixels. The
    // indicator counts only where it is taller than the text.
    for (QListWidget* l : { checklistband, CheckListMode }) {
        // However low the window, the lists give way to the QSO list only down to two whole
        // rows: "alle auswählen" and one band or mode.
        l->setMinimumHeight(2
                * (std::max(l->fontMetrics().height(),
                       l->style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, l))
                    + 6)
            + 2 * l->frameWidth());
        connect(l, &QListWidget::itemChanged, this,
            [this, l](QListWidgetItem* it) { checklistbandClickCheck(l, l->row(it)); });
    }
    cstatbestaetigt = benannt<QCheckBox>(panelstatistikoben, QStringLiteral("cstatbestaetigt"));
    cstatbestaetigt->setText(QStringLiteral("nur bestätigte QSO"));
    connect(cstatbestaetigt, &QCheckBox::toggled, this, [this] { cstatbestaetigtClick(); });
    rstatStation = benannt<QRadioButton>(panelstatistikoben, QStringLiteral("rstatStation"));
    rstatStation->setText(QStringLiteral("Station"));
    // Set before the toggled signals are connected further down, so this default does not yet
    // colour the legend. MenueStatistikOpen does that when the panel is shown.
    rstatStation->setChecked(true);
    rstatDXCC = benannt<QRadioButton>(panelstatistikoben, QStringLiteral("rstatDXCC"));
    rstatDXCC->setText(QStringLiteral("DXCC"));
    rstatLoc = benannt<QRadioButton>(panelstatistikoben, QStringLiteral("rstatLoc"));
    rstatLoc->setText(QStringLiteral("Locator"));
    lstatbestaetigt = label(panelstatistikoben, QStringLiteral("lstatbestaetigt"), QStringLiteral("QSLr"));
    eqslr = benannt<QLineEdit>(panelstatistikoben, QStringLiteral("eqslr"));
    eqslr->setText(QStringLiteral("JYLE"));
    // Matches the unticked state of cstatbestaetigt. From here on cstatbestaetigtClick keeps the
    // label and the field in step with the box.
    lstatbestaetigt->setEnabled(false);
    eqslr->setEnabled(false);
    btnstatistikstart_alt = benannt<QPushButton>(panelstatistikoben, QStringLiteral("btnstatistikstart_alt"));
    btnstatistikstart_alt->setText(QStringLiteral("Anzeigen"));
    connect(btnstatistikstart_alt, &QPushButton::clicked, this, [this] { btnstatistikstart_altClick(); });
    pLegendeFarbeGearbeitet = benannt<QWidget>(panelstatistikoben, QStringLiteral("pLegendeFarbeGearbeitet"));
    Label11 = label(panelstatistikoben, QStringLiteral("Label11"), QStringLiteral("gearbeitet"));
    pLegendeFarbeBestaetigt = benannt<QWidget>(panelstatistikoben, QStringLiteral("pLegendeFarbeBestaetigt"));
    Label10 = label(panelstatistikoben, QStringLiteral("Label10"), QStringLiteral("bestätigt"));
    for (QWidget* w : { pLegendeFarbeGearbeitet, pLegendeFarbeBestaetigt }) {
        w->setAutoFillBackground(true);
        w->setFixedSize(8, 8);
    }
    // The legend follows the kind: the locator squares have colours of their own.
    for (QRadioButton* r : { rstatStation, rstatDXCC, rstatLoc })
        connect(r, &QRadioButton::toggled, this, [this] { LegendeFarben(); });
    progressstat = benannt<QProgressBar>(panelstatistikoben, QStringLiteral("progressstat"));
    progressstat->hide();
    checkDatum = benannt<QCheckBox>(panelstatistikoben, QStringLiteral("checkDatum"));
    checkDatum->setText(QStringLiteral("Datum"));
    checkDatum->hide();
    connect(checkDatum, &QCheckBox::toggled, this, [this] { checkDatumClick(); });
    eDatumVon = benannt<QLineEdit>(panelstatistikoben, QStringLiteral("eDatumVon"));
    eDatumVon->setPlaceholderText(QStringLiteral("von Anfang"));
    lDatumBis = label(panelstatistikoben, QStringLiteral("lDatumBis"), QStringLiteral("bis"));
    eDatumBis = benannt<QLineEdit>(panelstatistikoben, QStringLiteral("eDatumBis"));
    eDatumBis->setPlaceholderText(QStringLiteral("bis heute"));
    for (QLineEdit* e : { eDatumVon, eDatumBis })
        e->setMaxLength(10);
    // The date fields start hidden because checkDatum starts unticked; checkDatumClick shows all
    // three together.
    for (QWidget* w : std::initializer_list<QWidget*> { eDatumVon, lDatumBis, eDatumBis })
        w->hide();
    elogbuch = benannt<QLineEdit>(panelstatistikoben, QStringLiteral("elogbuch"));
    elogbuch->setReadOnly(true);
    elogbuch->setFrame(false);
    elogbuch->setText(QStringLiteral("Logbuch:"));
    btnstatistiklogaendern
        = benannt<QPushButton>(panelstatistikoben, QStringLiteral("btnstatistiklogaendern"));
    btnstatistiklogaendern->setText(QStringLiteral("anderes Log öffnen"));
    connect(btnstatistiklogaendern, &QPushButton::clicked, this, [this] { btnstatistiklogaendernClick(); });

    // The summary of the settings, filled by the log reset.
    GridPanel1 = benannt<QWidget>(panelstatistikoben, QStringLiteral("GridPanel1"));
    auto* gl = new QVBoxLayout(GridPanel1);
    gl->setContentsMargins(0, 0, 0, 0);
    // The loop goes over the addresses of the member pointers, so each new label is stored in its
    // member. The order of this list is the order from top to bottom on screen.
    for (QLabel** l : { &lstateinstellungenDatum2, &lstateinstellungenLogbuch2, &lstateinstellungenBaender2,
             &lstateinstellungenModi2, &lstateinstellungenQSLr2 }) {
        *l = new QLabel(GridPanel1);
        gl->addWidget(*l);
    }
    lstateinstellungenDatum2->setObjectName(QStringLiteral("lstateinstellungenDatum2"));
    lstateinstellungenLogbuch2->setObjectName(QStringLiteral("lstateinstellungenLogbuch2"));
    lstateinstellungenBaender2->setObjectName(QStringLiteral("lstateinstellungenBaender2"));
    lstateinstellungenModi2->setObjectName(QStringLiteral("lstateinstellungenModi2"));
    lstateinstellungenQSLr2->setObjectName(QStringLiteral("lstateinstellungenQSLr2"));
    GridPanel1->hide();

    // Lays one row of widgets side by side and adds it to the upper panel's column. The stretch at
    // the end takes up the spare width, so the widgets stay together on the left.
    const auto reihe = [&](std::initializer_list<QWidget*> ws) {
        auto* h = new QHBoxLayout;
        for (QWidget* w : ws)
            h->addWidget(w);
        h->addStretch();
        ol->addLayout(h);
    };
    ol->addWidget(Label4);
    ol->addWidget(checklistband);
    ol->addWidget(CheckListMode);
    reihe({ cstatbestaetigt, lstatbestaetigt, eqslr });
    reihe({ rstatStation, rstatDXCC, rstatLoc, btnstatistikstart_alt });
    reihe({ pLegendeFarbeGearbeitet, Label11, pLegendeFarbeBestaetigt, Label10 });
    ol->addWidget(progressstat);
    reihe({ checkDatum, eDatumVon, lDatumBis, eDatumBis });
    reihe({ elogbuch, btnstatistiklogaendern });
    ol->addWidget(GridPanel1);
    sl->addWidget(panelstatistikoben);

    lstatQSOUeberschrift = label(panel, QStringLiteral("lstatQSOUeberschrift"), QString());
    sl->addWidget(lstatQSOUeberschrift);
    // Shown only while a test names what the list holds: its empty line is the list's.
    lstatQSOUeberschrift->hide();
    browlogbuch = benannt<TpzBrow>(panel, QStringLiteral("browlogbuch"));
    sl->addWidget(browlogbuch, 1);
    // The list keeps room for eight QSOs in a low window; the band and mode lists above give way.
    if (TpzMouseDBGrid* grid = browlogbuch->BrowDBGridCtrl ? browlogbuch->BrowDBGridCtrl->DBControl : nullptr)
        grid->SetMindestZeilen(8);
    // The list's events go to its grid controller; rows and header only while the map's
    // project is known.
    browlogbuch->OnBuildRow = [this](RowRec& RR) {
        // Cleared before the check, so a row drawn without a project or controller comes out blank
        // instead of keeping the text of an earlier row.
        RR.ClearRowText();
        if (dbProjectStatQSOs && QSOBrowCtrl)
            QSOBrowCtrl->DoBrowBuildRow(RR);
    };
    browlogbuch->OnSetHeaderFooter = [this] {
        if (dbProjectStatQSOs && QSOBrowCtrl)
            QSOBrowCtrl->DoBrowSetHeaderFooter();
    };
    browlogbuch->OnInitSortList = [this] {
        if (dbProjectStatQSOs && QSOBrowCtrl)
            QSOBrowCtrl->DoBrowInitSortList();
    };
    // Without a controller the search text becomes an empty key.
    browlogbuch->OnSuchFeld2KeyStr
        = [this] { return QSOBrowCtrl ? QSOBrowCtrl->DoBrowSuchFeld2KeyStr() : TKeyStr {}; };
    // The list's own delete is refused.
    browlogbuch->OnBefore_Loesch = [] { return false; };
    browlogbuch->OnBrowDoppelKlick = [this] { browlogbuchBrowDoppelKlick(); };
    // A negative sort index is answered with 0 and a missing controller with 1. In both cases the
    // two keys go back as they came in; only the controller fills them.
    browlogbuch->OnSortList2Key = [this](int i, TKeyStr& l, TKeyStr& h) {
        if (i < 0)
            return 0;
        return QSOBrowCtrl ? QSOBrowCtrl->DoBrowSortList2Key(i, l, h) : 1;
    };

    panelstatistikunten = benannt<TpzPanel>(panel, QStringLiteral("panelstatistikunten"));
    auto* ul = new QHBoxLayout(panelstatistikunten);
    btnstatistikschliessen
        = benannt<QPushButton>(panelstatistikunten, QStringLiteral("btnstatistikschliessen"));
    btnstatistikschliessen->setText(QStringLiteral("Liste schliessen"));
    ul->addStretch();
    ul->addWidget(btnstatistikschliessen);
    connect(btnstatistikschliessen, &QPushButton::clicked, this, [this] { btnstatistikschliessenClick(); });
    sl->addWidget(panelstatistikunten);
    connect(TimerLogReset, &QTimer::timeout, this, [this] { TimerLogResetTimer(); });
    // A factory, not a finished object: the flag pictures are created when the first flag cell is
    // painted, so a list that shows no flags never loads them.
    flaggenQuelle = [] { return std::make_unique<TFlaggenBilder>(); };
}

// ---- opening, closing ----

void Tmv4containerform2::MenueStatistikOpen()
{
    {
        // Opening prepares the panel but counts nothing: the colours and the logbook list are
        // renewed, while the band and mode lists are left alone and no run is started.
        TdbTreiber* dummy = &ToDBFkt().DummyTreiber;
        ToDatLocAnzeige.Open(enumsetLocAnzeige { eLocAnzeige }, dummy, eTreiberSQLite);
    }
    panelstatistik->show();
    QPalette pal = panelstatistik->palette();
    pal.setColor(QPalette::Window, Qt::white);
    panelstatistik->setPalette(pal);
    // A child widget does not paint its Window colour by itself, so the white set above shows only
    // with this switched on.
    panelstatistik->setAutoFillBackground(true);
    LegendeFarben();
    ReinitQSOBrow();
}

// Colours the two small legend squares to match what the map draws. Runs when the panel opens and
// whenever one of the three kind buttons changes.
void Tmv4containerform2::LegendeFarben()
{
    const auto farbe = [](QWidget* w, TColor c) {
        if (!w)
            return;
        QPalette p = w->palette();
        p.setColor(QPalette::Window, TColors::toQColor(c));
        w->setPalette(p);
    };
    TColor gearbeitet = ToSetups.FarbeStatEmpfang_gc();
    TColor bestaetigt = ToSetups.FarbeStatBestaetigt_gc();
    // The map's own locator colours apply only when there is a map and the locator kind is chosen.
    // Station, DXCC and a missing map use the two colours from the setup.
    if (const TKarteallInterface* k = karte(); k && rstatLoc && rstatLoc->isChecked()) {
        gearbeitet = k->LocAnzeigeFarbe(false);
        bestaetigt = k->LocAnzeigeFarbe(true);
    }
    farbe(pLegendeFarbeGearbeitet, gearbeitet);
    farbe(pLegendeFarbeBestaetigt, bestaetigt);
}

// Returns true only when this call closed the panel, so the caller can tell that the close request
// was used up here. With closebtn false, or with the panel already hidden, nothing happens.
bool Tmv4containerform2::MenueStatistikCheckClose(bool closebtn)
{
    if (closebtn && panelstatistik->isVisible()) {
        btnstatistikschliessenClick();
        return true;
    }
    return false;
}

void Tmv4containerform2::btnstatistikschliessenClick()
{
    // Hidden first, so the host already finds the panel invisible when it is told. Without a host
    // the panel is merely hidden; table and list stay bound.
    panelstatistik->hide();
    if (m_host)
        m_host->StatistikClose();
}

// ---- band and mode lists ----

void Tmv4containerform2::initlogbandmode()
{
    // Needs the table that ReinitQSOBrow opens, so it has to be called after it. Without one, the
    // lists and the progress bar stay as they are.
    if (!dbQSOBrow || !dbQSOBrow->getDB())
        return;
    progressstat->setMaximum(5000);
    progressstat->setValue(0);
    progressstat->show();
    anzqso = 0;
    if (dbProjectStatQSOs)
        elogbuch->setText(QStringLiteral("Log:") + dbProjectStatQSOs->getLL_().ImportDatei());
    // Filling the lists changes their items, and each change would otherwise run
    // checklistbandClickCheck on a half-filled list. The blockers last until the end of the
    // function.
    const QSignalBlocker b1(checklistband);
    const QSignalBlocker b2(CheckListMode);
    MV4ContainerFkt.InitLogBandMode(dbQSOBrow.get(), checklistband, CheckListMode, anzqso, progressstat);
}

// Works out the ticks after a click. Row 0 stands for all, row 1 clears the choice, and the single
// entries start at row 2. Row 1 acts as a button and never stays ticked. Example: from 1,0,1,1,1
// the user unticks row 3; the input is 1,0,1,0,1 and the result 0,0,1,0,1.
void Tmv4containerform2::CheckListRegel(std::vector<bool>& haken, int geklickt)
{
    // A list without both leading rows, or a row outside the list, is left unchanged. This also
    // keeps the begin() + 2 below within the vector.
    if (haken.size() < 2 || geklickt < 0 || geklickt >= int(haken.size()))
        return;
    const bool jetzt = haken[size_t(geklickt)];
    const bool alle = geklickt == 0 && jetzt;
    const bool keine = geklickt == 1 && jetzt;
    if (jetzt)
        haken[0] = false;
    if (keine)
        for (size_t i = 2; i < haken.size(); ++i)
            haken[i] = false;
    // Taken after row 1 has cleared the entries but before row 0 fills them. A click on row 1
    // therefore finds nothing ticked and ends with row 0 ticked and every single entry empty.
    const bool irgendeins = std::any_of(haken.begin() + 2, haken.end(), [](bool b) { return b; });
    if (alle)
        for (size_t i = 2; i < haken.size(); ++i)
            haken[i] = true;
    // No single entry ticked means no restriction, so row 0 is ticked again. Example: 0,0,1,0 with
    // row 2 unticked arrives as 0,0,0,0 and leaves as 1,0,0,0.
    if (!irgendeins)
        haken[0] = true;
    else if (!alle && !keine)
        haken[0] = false;
    // Ticking the last missing entry by hand also ticks row 0: 0,0,1,1 becomes 1,0,1,1. For the
    // same reason row 0 cannot be unticked while every entry is ticked.
    if (std::all_of(haken.begin() + 2, haken.end(), [](bool b) { return b; }))
        haken[0] = true;
    haken[1] = false;
}

// Reads the ticks into a vector, lets CheckListRegel decide and writes the result back. The rule
// itself knows no widgets, so it can be changed apart from the list.
void Tmv4containerform2::checklistbandClickCheck(QListWidget* liste, int geklickt)
{
    if (inchecklistbandClickCheck || !liste)
        return;
    // The setCheckState calls below fire itemChanged again for this same slot. The flag makes
    // those nested calls return at once; without it, each tick set here would be taken for a new
    // click.
    inchecklistbandClickCheck = true;
    std::vector<bool> haken(size_t(liste->count()));
    for (int i = 0; i < liste->count(); ++i)
        haken[size_t(i)] = liste->item(i)->checkState() == Qt::Checked;
    CheckListRegel(haken, geklickt);
    for (int i = 0; i < liste->count(); ++i)
        liste->item(i)->setCheckState(haken[size_t(i)] ? Qt::Checked : Qt::Unchecked);
    inchecklistbandClickCheck = false;
}

void Tmv4containerform2::cstatbestaetigtClick()
{
    lstatbestaetigt->setEnabled(cstatbestaetigt->isChecked());
    eqslr->setEnabled(cstatbestaetigt->isChecked());
}

void Tmv4containerform2::checkDatumClick()
{
    // Only visibility changes. Text already typed stays in the hidden fields, but datumsGrenzen
    // ignores it while the box is unticked.
    for (QWidget* w : std::initializer_list<QWidget*> { eDatumVon, eDatumBis, lDatumBis })
        w->setVisible(checkDatum->isChecked());
}

// Stretches the lists and the logbook line to the right edge of the panel. In a panel 300 wide, a
// list at x = 10 gets 290 and the logbook line at x = 10 gets 282. The lower bound of 0 keeps a
// very narrow panel from asking for a negative width.
void Tmv4containerform2::panelstatistikobenResize()
{
    for (QListWidget* l : { checklistband, CheckListMode })
        l->setFixedWidth(std::max(0, panelstatistikoben->width() - l->x()));
    elogbuch->setFixedWidth(std::max(0, panelstatistikoben->width() - elogbuch->x() - 8));
}

// ---- another logbook ----

void Tmv4containerform2::logWechsel(const std::function<void(TdbProject*)>& waehlen)
{
    // The order matters here. The filter and the table of counted QSOs are cleared while the
    // project still has its old logbook, then everything open on it is let go, and only then may
    // the callback change the logbook. After that the list, the band and mode lists and the map
    // are rebuilt.
    browlogbuch->SetFDFilter(QString(), true);
    // The map's own project: the logbook the view counts is the one the map shows.
    if (TdbProject* p = dbProjectStatQSOs) {
        // A short-lived table object, used only to empty the QSO table. It is gone at the end of
        // this block, before the logbook is released and exchanged.
        TdbQSO liste(p, eLbQSO, eDBFlushNein, QString(), eTreiberSQLite, false);
        if (liste.getDB())
            liste.LeereTabelle(true);
    }
    logLoslassen();
    // The choice may hand the map another object of the project: the view follows the map's.
    if (waehlen && dbProjectStatQSOs)
        waehlen(dbProjectStatQSOs);
    // Lets go of the old logbook once more, which finds nothing left to do, and opens the one just
    // chosen.
    ReinitQSOBrow();
    // Refills the ticks from the new table, so it comes after the reopening and before the run
    // below, which reads them.
    initlogbandmode();
    // The map shows what the view counts: the logbook now chosen.
    if (panelstatistik->isVisible())
        btnstatistikstart_altClick();
}

// Resets what a run leaves behind. The user's own choices, such as the ticked bands and modes, the
// kind and the dates, are not touched and apply to the next run.
void Tmv4containerform2::statistikVergessen()
{
    // What the last run counted, the list's narrowing to it or to one entity, square or station
    // (its filter names QSOs by number), the heading that names it and the bubble of the test
    // belong to the view on screen and to the table bound now. A list built afterwards shows its
    // whole logbook, as its empty heading and the view's choices say, until a run narrows it.
    MV4ContainerFkt.auswahlbedingung_ = {};
    MV4ContainerFkt.browbedingung_ = {};
    MV4ContainerFkt.HideBlaseCall();
    browlogbuch->OnPerformFilter = nullptr;
    browlogbuch->SetFDFilter(QString(), true);
    browlogbuch->SetLowHighKey(TKeyStr {}, TKeyStr {});
    lstatQSOUeberschrift->clear();
    lstatQSOUeberschrift->hide();
}

void Tmv4containerform2::logLoslassen()
{
    // No other logbook may inherit what was counted and filtered over the table let go here.
    statistikVergessen();
    // The list drops its pointers first, then the table object is destroyed, and the logbook is
    // closed last. In another order the grid could read freed memory, or the object could outlive
    // the open table below it.
    leereLogListe();
    dbQSOBrow.reset();
    schliesseLbLog();
}

// Closes the logbook on the project it was opened with, which lbProjekt remembers, even if the map
// has a different project by now. Clearing both members makes a second call do nothing.
void Tmv4containerform2::schliesseLbLog()
{
    if (lbwurdeinitialisiert && lbProjekt) {
        TdbTreiber* dummy = &ToDBFkt().DummyTreiber;
        ToDatQSO().Close(lbProjekt, eLbLog, false, dummy, eTreiberSQLite, true);
    }
    lbwurdeinitialisiert = false;
    lbProjekt = nullptr;
}

void Tmv4containerform2::btnstatistiklogaendernClick()
{
    // Without an assigned callback no other logbook is chosen, but the rest of logWechsel still
    // runs: the counted QSOs are emptied and the list is rebuilt on the present project.
    logWechsel([this](TdbProject* p) {
        if (logbuchZuordnen)
            logbuchZuordnen(p);
    });
}

// The same change as through the button, except that the caller already names the logbook.
void Tmv4containerform2::ChangeDKLog(const QString& name)
{
    logWechsel([this, name](TdbProject* p) {
        if (logbuchWechseln)
            logbuchWechseln(p, name);
    });
}

// ---- the run ----

QString Tmv4containerform2::GueltigesDatum(const QString& s)
{
    // Reads the date and writes it back in one fixed form, so differently typed input compares
    // alike. Text that gives no date yields an empty string, the same as an empty field: no bound
    // on that side.
    const int32_t d = ToDates.DateStringToDate(s.trimmed(), DatePictureYYYY);
    return d <= 0 ? QString() : ToDates.DateToDateString(d, DatePictureYYYY);
}

// Both bounds are cleared first, so with the box unticked the caller gets two empty strings,
// whatever its variables held before.
void Tmv4containerform2::datumsGrenzen(QString& von, QString& bis) const
{
    von.clear();
    bis.clear();
    if (checkDatum->isChecked()) {
        von = GueltigesDatum(eDatumVon->text());
        bis = GueltigesDatum(eDatumBis->text());
    }
}

// Starts the run from the panel's current settings, redraws the map and then shows the counted
// QSOs in the list. Map and list are separate steps: without an open table the map is still
// redrawn, and only the list part is skipped.
void Tmv4containerform2::btnstatistikstart_altClick()
{
    TKarteallInterface* k = karte();
    const bool dl = k && k->czeichneDL();
    QString von, bis;
    datumsGrenzen(von, bis);
    // Handed to StatistikStart as a callback, not called here. It checks controller and table at
    // the moment it runs and points the controller at the table that is open then.
    const auto vorbereiten = [this] {
        if (!QSOBrowCtrl || !dbQSOBrow)
            return;
        QSOBrowCtrl->FTreiberTyp = dbQSOBrow->getTreiberTyp();
        QSOBrowCtrl->ForceTreiberTyp = true;
        eBrowLbWas = eLbQSO;
        QString caption, anz;
        QSOBrowCtrl->reinit(54, caption, anz, eLbLog, eShowLogbuch, false, false,
            dbQSOBrow->getdbProjectFest(), dbQSOBrow.get(), false, 0, QString(), QString());
    };
    MV4ContainerFkt.StatistikStart(
        k, checklistband, CheckListMode, eqslr->text(), cstatbestaetigt->isChecked(), dbQSOBrow.get(),
        [this](enumKarteStatFortschritt m, int pos, int max, bool& abbruch) {
            StatistikFortschritt(m, pos, max, abbruch);
        },
        anzqso, rstatStation->isChecked(), rstatDXCC->isChecked(), rstatLoc->isChecked(), dl, GetSkalForm(),
        von, bis, vorbereiten);
    zeichneallewj();
    TdbProject* label = dbQSOBrow ? dbQSOBrow->getdbProjectFest() : nullptr;
    if (!label || !dbQSOBrow->getDB())
        return;
    if (label->getLL_().Art().feldKette()) {
        // Sorts the list by what was counted: DXCC, locator or, for stations, the call.
        // GlobCNr2SortListIndex turns that field number into the index of a sort list of this
        // project.
        const int spalte = rstatDXCC->isChecked() ? GlobCNr::DXCC
            : rstatLoc->isChecked()               ? GlobCNr::Locator
                                                  : GlobCNr::Call;
        browlogbuch->ResetBrow(
            label->GlobCNr2SortListIndex(spalte, false, false), 0, QString(), QString(), true, true);
    }
    // The list shows the QSOs the run counted, on every engine, under the heading that names
    // them, not an earlier test's.
    zeigeStatistikListe();
    // A font size of 0 or less in the setup means that the grid keeps its own font.
    if (const int fs = ToSetups.getLayout()->FontSize(); fs > 0 && browlogbuch->BrowDBGridCtrl->DBControl) {
        QFont f = browlogbuch->BrowDBGridCtrl->DBControl->font();
        f.setPointSize(fs);
        browlogbuch->BrowDBGridCtrl->DBControl->setFont(f);
    }
    browlogbuch->BrowDBGridCtrl->GridResetColwidths();
}

// Shows whatever title and condition MV4ContainerFkt holds at this moment, so StatistikStart or
// StatistikListe must have run before. An empty title hides the heading instead of leaving a blank
// line.
void Tmv4containerform2::zeigeStatistikListe()
{
    const QString& titel = MV4ContainerFkt.browtitel_;
    lstatQSOUeberschrift->setText(titel);
    lstatQSOUeberschrift->setVisible(!titel.isEmpty());
    TMV4ContainerFkt::ZeigeInListe(dbQSOBrow.get(), browlogbuch, MV4ContainerFkt.browbedingung_);
    browlogbuch->SetAndUpdateBrowser(0, eBrowRefExakt, true);
}

// Narrows the list to the current settings without drawing statistics on the map. It collects the
// same choices as the start button, lets StatistikListe form the condition from them and shows the
// result. Without an open table nothing changes.
void Tmv4containerform2::zeigeAuswahlInListe(bool dl)
{
    TdbProject* projekt = dbQSOBrow && dbQSOBrow->getDB() ? dbQSOBrow->getdbProjectFest() : nullptr;
    if (!projekt)
        return;
    QString von, bis;
    datumsGrenzen(von, bis);
    // The locator kind is the remaining case: it applies whenever neither of the other two buttons
    // is checked.
    const TMV4ContainerFkt::StatArt art = rstatStation->isChecked() ? TMV4ContainerFkt::StatArt::Station
        : rstatDXCC->isChecked()                                    ? TMV4ContainerFkt::StatArt::DXCC
                                                                    : TMV4ContainerFkt::StatArt::Locator;
    MV4ContainerFkt.StatistikListe(*projekt, TMV4ContainerFkt::AngekreuzteItems(checklistband),
        TMV4ContainerFkt::AngekreuzteItems(CheckListMode), eqslr->text(), cstatbestaetigt->isChecked(), art,
        dl, von, bis, ToDates.TodayString(DatePictureYYYY));
    zeigeStatistikListe();
}

// Receives the progress of both phases of a run, which share one bar: each start sets it back to 0
// and each end hides it. The abort flag has no name because it is never set here, so this method
// does not stop a run.
void Tmv4containerform2::StatistikFortschritt(enumKarteStatFortschritt modus, int pos, int max, bool&)
{
    if (!progressstat)
        return;
    switch (modus) {
    case eKarteStatFInit1:
    case eKarteStatFInit2:
        progressstat->setMaximum(max);
        progressstat->setValue(0);
        progressstat->show();
        break;
    case eKarteStatFProgress1:
    case eKarteStatFProgress2:
        // Only each hundredth position is drawn, so that repainting does not slow the count. With
        // 250 QSOs the bar moves at 100 and 200, and the end message then hides it.
        if (pos % 100 == 0) {
            progressstat->setMaximum(max);
            progressstat->setValue(pos);
            progressstat->show();
        }
        break;
    case eKarteStatFEnd1:
    case eKarteStatFEnd2:
        progressstat->hide();
        break;
    }
}

// ---- the logbook list ----

void Tmv4containerform2::leereLogListe()
{
    // Unhooks the list from its table from the inside out: the controller's fields, its table
    // pointer, the browser and last the grid's model. It must run while the table object still
    // exists, because the controller still has its fields on it.
    if (QSOBrowCtrl)
        QSOBrowCtrl->EntferneDBFelder(true);
    if (QSOBrowCtrl)
        QSOBrowCtrl->browdbFeld = nullptr;
    browlogbuch->PBrowser.reset();
    browlogbuch->dbFeld = nullptr;
    if (TBrowDBModel* m = browlogbuch->BrowDBGridCtrl->Model())
        m->SetTabelle(nullptr);
}

void Tmv4containerform2::ReinitQSOBrow()
{
    // The file name is shown even if the logbook cannot be opened below, so the user sees which
    // one is meant.
    if (dbProjectStatQSOs)
        elogbuch->setText(QStringLiteral("Log:") + dbProjectStatQSOs->getLL_().ImportDatei());
    // The list must not go on reading the table freed here, nor bind the new one under a filter
    // of the old: it shows the whole log until a run narrows it again.
    logLoslassen();
    // The map's project, not a second object of it read at start: that one knows nothing of a
    // logbook read since.
    TdbProject* label = dbProjectStatQSOs;
    // A project without a logbook file opens nothing. The list then stays empty, and only its look
    // is set further down.
    if (label && !label->getLL_().ImportDatei().isEmpty()) {
        TdbTreiber* dummy = &ToDBFkt().DummyTreiber;
        if (ToDatQSO().Open(label, eLbLog, dummy, eTreiberSQLite, true)) {
            // Noted directly after the successful opening, so the logbook is closed again by
            // schliesseLbLog even if the table object below turns out unusable.
            lbwurdeinitialisiert = true;
            lbProjekt = label;
            dbQSOBrow
                = std::make_unique<TdbQSO>(label, eLbLog, eDBFlushNein, QString(), eTreiberSQLite, false);
            if (!dbQSOBrow->getDB()) {
                dbQSOBrow.reset();
                return;
            }
            dbQSOBrow->ResetDatenbank();
            eBrowLbWas = eLbLog;
            browlogbuch->OnCalcFields = [this](int zeile, const QString& feld) {
                return QSOBrowCtrl ? QSOBrowCtrl->CalcFeld(zeile, feld) : QString();
            };
            if (QSOBrowCtrl) {
                QSOBrowCtrl->FTreiberTyp = dbQSOBrow->getTreiberTyp();
                QSOBrowCtrl->ForceTreiberTyp = true;
                QString caption, anz;
                QSOBrowCtrl->reinit(54, caption, anz, eLbLog, eShowLogbuch, false, false, label,
                    dbQSOBrow.get(), false, 5, QString(), QString());
            }
            TpzMouseDBGrid* grid = browlogbuch->BrowDBGridCtrl->DBControl;
            // This method runs at each opening and each logbook change, but the grid may be
            // wrapped only once. Without the type check each run would put another flag delegate
            // around the last one. The new delegate gets the previous one to work with, and the
            // grid as its parent deletes it.
            if (grid && !qobject_cast<TLogbuchFlaggenDelegate*>(grid->itemDelegate()))
                grid->setItemDelegate(new TLogbuchFlaggenDelegate(
                    grid->itemDelegate(),
                    [this](QPainter& p, const QRect& r, const QModelIndex& i) {
                        // Asked at each painting, so a changed flag setting takes effect with the
                        // next repaint. Only the first column carries flags.
                        if (!ToSetups.getAnimation()->Flaggenlist() || i.column() != 0 || !QSOBrowCtrl)
                            return;
                        // Creates the pictures on first use and keeps them for all later cells.
                        // Without a source the cell simply shows no flag.
                        if (!dbfKFlaggeBuildrow && flaggenQuelle)
                            dbfKFlaggeBuildrow = flaggenQuelle();
                        if (dbfKFlaggeBuildrow)
                            QSOBrowCtrl->DrawFlaggeInZelle(p, r, dbfKFlaggeBuildrow.get(),
                                QSOBrowCtrl->CalcFeld(i.row(), QStringLiteral(".")), true);
                    },
                    grid));
        }
    }
    if (browlogbuch->comboBoxAnsicht)
        browlogbuch->comboBoxAnsicht->hide();
    browlogbuch->SetSortlistVisible(false);
    browlogbuch->AnpassungPanels();
    browlogbuch->show();
    if (const int fs = ToSetups.getLayout()->FontSize(); fs > 0 && browlogbuch->BrowDBGridCtrl->DBControl) {
        QFont f = browlogbuch->BrowDBGridCtrl->DBControl->font();
        f.setPointSize(fs);
        browlogbuch->BrowDBGridCtrl->DBControl->setFont(f);
    }
    // Comes after the font has been set, and only where a table is bound.
    if (dbQSOBrow)
        browlogbuch->BrowDBGridCtrl->GridResetColwidths();
}

// Takes the QSO under the cursor to the map's search. Which search runs depends on what the map
// currently draws; both may run, the locator first.
void Tmv4containerform2::browlogbuchBrowDoppelKlick()
{
    if (!browlogbuch->iAktueller() || !dbQSOBrow)
        return;
    // Loads the record of the current row into dbQSOBrow, from which the LbGet calls below read.
    // If it cannot be loaded, the search fields stay as they were.
    if (!dbQSOBrow->reloadRef(browlogbuch->GetCurrentDatRef()))
        return;
    TKarteallInterface* k = karte();
    if (!k)
        return;
    if (k->czeichneLocStat) {
        // The square the statistics marked for this QSO, by the same rule.
        TQsoStandort standort;
        const QString loc = standort.ort([this](int g) { return dbQSOBrow->LbGet(g); }).loc;
        // The map marks full locators only in the DL view and four-character squares otherwise.
        // JO62QM is thus searched as JO62QM there and as JO62 elsewhere. The text must be set
        // before the click, which searches for what the field holds.
        eLocatormv6->setText(k->czeichneDL() ? loc : loc.left(4));
        LocatorSuchemv4Click();
    }
    if (k->zeichneQSOs) {
        ecallmv6->setText(dbQSOBrow->LbGet(GlobCNr::Call));
        CallSuchemv4Click();
    }
}

// ---- the log reset (side panel only) ----

void Tmv4containerform2::TimerLogResetTimer()
{
    // One start of the timer gives one reset, even where the setup forbids it and the method ends
    // right below.
    TimerLogReset->stop();
    if (!ToSetups.DK7Erlaubt())
        return;
    // The steps build on each other: the table is opened, the band and mode lists are filled from
    // it, and only then can the list be narrowed by their ticks.
    ReinitQSOBrow();
    initlogbandmode();
    if (const TKarteallInterface* k = karte())
        zeigeAuswahlInListe(k->czeichneDL());
    if (m_host) {
        // The tag says what led to the reset. With 1 the host is told of a changed logbook; any
        // other value, or none at all, asks it for a plain refresh.
        if (TimerLogReset->property("tag").toInt() == 1)
            m_host->RechtsNachLogAendern();
        else
            m_host->AktualisiereRechts();
    }
    // Comes last because it reads the ticks and the logbook name renewed above.
    StatistikZusammenfassung();
}

void Tmv4containerform2::StatistikZusammenfassung()
{
    const QString alle = Uebersetze(QStringLiteral("alle ausgewählt"));
    // An empty side is put into words. With no start and 31.12.2023 as the end, the line reads
    // "alle QSOs bis 31.12.2023".
    if (checkDatum->isChecked()) {
        const QString von
            = eDatumVon->text().isEmpty() ? Uebersetze(QStringLiteral("alle QSOs")) : eDatumVon->text();
        const QString bis
            = eDatumBis->text().isEmpty() ? Uebersetze(QStringLiteral("heute")) : eDatumBis->text();
        lstateinstellungenDatum2->setText(von + u' ' + Uebersetze(QStringLiteral("bis")) + u' ' + bis);
    } else
        lstateinstellungenDatum2->setText(Uebersetze(QStringLiteral("alle QSOs bis heute")));
    lstateinstellungenLogbuch2->setText(Uebersetze(elogbuch->text()));
    // Tells whether row 0, the one for all, is ticked. The count is tested first because an empty
    // list has no item 0.
    const auto erster
        = [](QListWidget* l) { return l->count() > 0 && l->item(0)->checkState() == Qt::Checked; };
    if (erster(checklistband))
        lstateinstellungenBaender2->setText(alle);
    else {
        // The single entries begin at row 2. Each band is written in quotes with a sign: 40m
        // ticked and 20m not gives "40m"+,"20m"-. VerkuerzeBandliste shortens this list for the
        // display.
        QStringList teile;
        for (int i = 2; i < checklistband->count(); ++i)
            teile << u'"' + checklistband->item(i)->text().trimmed() + u'"'
                    + (checklistband->item(i)->checkState() == Qt::Checked ? u'+' : u'-');
        const QString s = ToBaender.VerkuerzeBandliste(teile.join(u','), false);
        lstateinstellungenBaender2->setText(s.isEmpty() ? alle : Uebersetze(s));
    }
    if (erster(CheckListMode))
        lstateinstellungenModi2->setText(alle);
    else {
        // Unlike the bands, only the ticked modes are named, for example CW, SSB. If none is
        // ticked the line says that all are selected, which agrees with CheckListRegel.
        QStringList teile;
        for (int i = 2; i < CheckListMode->count(); ++i)
            if (CheckListMode->item(i)->checkState() == Qt::Checked)
                teile << CheckListMode->item(i)->text();
        lstateinstellungenModi2->setText(
            teile.isEmpty() ? alle : Uebersetze(teile.join(QStringLiteral(", "))));
    }
    lstateinstellungenQSLr2->setText(Uebersetze(eqslr->text()));
    // Measured after all texts are set, since the size hints depend on them. Five lines with a
    // hint of 16 give 5 * (16 + 10) = 130 pixels.
    int hoehe = 0;
    for (QLabel* l : { lstateinstellungenDatum2, lstateinstellungenLogbuch2, lstateinstellungenBaender2,
             lstateinstellungenModi2, lstateinstellungenQSLr2 })
        hoehe += l->sizeHint().height() + 10;
    GridPanel1->setFixedHeight(hoehe);
}
