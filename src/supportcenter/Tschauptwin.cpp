/*
 * Builds the support centre's window and does its jobs: swapping staged program files in and back
 * out, unpacking an update ZIP, checking databases, deleting leftover files, mailing the hotline
 * and saving list switches. The constructor lays out the pages, then picks one of three starts
 * from the arguments and from what is staged. In the automatic starts a timer waits for the main
 * program's lock, runs the update, starts the next program and closes the window; otherwise the
 * buttons lead to the same methods. The clean-up pages share one selection object, and the tree is
 * only a picture of it, rebuilt after each change. Folder members end in a slash, since paths are
 * made by plain joining.
 */
#include "supportcenter/Tschauptwin.h"

#include "base/BaseHooks.h"
#include "base/EndeSignaleAnbindung.h"
#include "base/ToSetups.h"
#include "base/ToStrings.h"
#include "base/ToWinskal.h"
#include "db/TSQLiteDriverListe.h"
#include "platform/RegistryStore.h"
#include "platform/TEndeSignale.h"
#include "supportcenter/TDatenPruefung.h"
#include "supportcenter/TLdwSchalter.h"
#include "supportcenter/TUpdateTausch.h"
#include "ui/MeldungWinRecs.h"
#include "ui/ToLayout.h"
#include "ui/TpzBitBtn.h"
#include "web/TUpdateEntpacker.h"
#include "web/TWebSS.h"
#include "web/TWebbrowModul.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstdio>

namespace {

// Hands the widget back with its own type, so that one expression can create it, name it, store it
// in a member and add it to a layout.
template <class T> T* scBenannt(T* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// The owner becomes the Qt parent and deletes the button with itself, so callers need not keep the
// pointer.
TpzBitBtn* scKnopf(QWidget* owner, const char* name, const QString& text)
{
    auto* b = scBenannt(new TpzBitBtn(owner), name);
    b->setText(text);
    return b;
}

// A page's running text breaks into lines at the page's width: no sentence widens the window.
QLabel* scText(const QString& text, QWidget* seite)
{
    auto* l = new QLabel(text, seite);
    l->setWordWrap(true);
    return l;
}

// A line that names files and folders takes the width the page gives it and breaks at blanks;
// a long path without one is cut at the page's edge rather than widen the window (its tool tip
// holds it whole).
void scMeldezeile(QLabel* l)
{
    l->setWordWrap(true);
    // Ignored makes the layout disregard the label's width hint. With word wrap alone, a long path
    // without blanks would still set the least width of the page.
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

// Gives a folder exactly one closing slash where none is there: "/home/u/mv" becomes
// "/home/u/mv/", and "/home/u/mv/" stays as it is. An empty name stays empty, because a lone slash
// would turn a missing folder into the root of the file system.
QString scOrdner(QString o)
{
    if (!o.isEmpty() && !o.endsWith(u'/'))
        o += u'/';
    return o;
}

// The main program's files an update replaces. The program loads only a browser module of its own
// build, so both come from one package and go in together: the module first, and back out again
// when the program cannot follow it.
const QString kProgramm = QStringLiteral("morvath");

QString modulName()
{
    return QLatin1String(TWebbrowModul::ModulName);
}

// One of the two files is enough, because btnupdatestartClick treats the module and the program as
// separate steps and skips the one that is not staged.
bool hauptprogrammStaged(const TUpdateTausch& tausch)
{
    return !tausch.SucheStaged(kProgramm).isEmpty() || !tausch.SucheStaged(modulName()).isEmpty();
}

} // namespace

// Builds the widgets first, then chooses the start mode, then connects the signals and last fits
// the window to the screen. The later steps use members that the earlier ones set, so blocks
// cannot be moved freely.
Tschauptwin::Tschauptwin(const QStringList& argumente, const QString& programmOrdner,
    const QString& datenOrdner, const QByteArray& schluessel, QWidget* owner)
    : TpzForm(owner)
    , modus(TSupportStart::ModusAus(argumente))
    , DatenDir(scOrdner(datenOrdner))
    , ProgDir(scOrdner(programmOrdner))
    , sperrDatei(TSupportStart::StandardSperrDatei())
    , m_schluessel(schluessel)
{
    setObjectName(QStringLiteral("schauptwin"));
    setWindowTitle(QStringLiteral("Morvath Supportcenter"));
    // Staged files are looked for in two places, Update/ under the data folder and Update/ under
    // the program folder. The two differ when program and data are kept apart.
    sdirupdate = DatenDirPfad(QStringLiteral("Update/"));
    sdirprogupdate = ProgDirPfad(QStringLiteral("Update/"));
    sdirtemp = DatenDirPfad(QStringLiteral("temp/"));

    auto* haupt = new QHBoxLayout(this);
    auto* menue = scBenannt(new QWidget(this), "panelmenue");
    auto* mv = new QVBoxLayout(menue);
    pages = scBenannt(new QStackedWidget(this), "pages");
    haupt->addWidget(menue);
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(pages);
    haupt->addLayout(rechts);

    // The pages are created without a parent; addWidget on the stack gives them one, and from then
    // on the stack owns them.
    tabstart = scBenannt(new QWidget, "tabstart");
    auto* sv = new QVBoxLayout(tabstart);
    sv->addWidget(new QLabel(QStringLiteral("Supportcenter"), tabstart));
    sv->addWidget(
        scText(QStringLiteral("Starten Sie dieses Programm nur, wenn Morvath ausgeschaltet ist."), tabstart));
    pages->addWidget(tabstart);

    // Update page
    tabupdate = scBenannt(new QWidget, "tabupdate");
    auto* uv = new QVBoxLayout(tabupdate);
    uv->addWidget(lgefunden2 = scBenannt(new QLabel(tabupdate), "lgefunden2"));
    QFont fett = lgefunden2->font();
    fett.setBold(true);
    lgefunden2->setFont(fett);
    uv->addWidget(lgefunden = scBenannt(new QLabel(tabupdate), "lgefunden"));
    uv->addWidget(progress = scBenannt(new QProgressBar(tabupdate), "progress"));
    // btnupdatestartClick works out its steps from this maximum: a third is 3333 and two thirds
    // are 6666. timerupdateTimer borrows the bar for its wait and then puts the 10000 back.
    progress->setMaximum(10000);
    uv->addWidget(btnupdatestart = scKnopf(tabupdate, "btnupdatestart", QStringLiteral("&Update starten")));
    btnupdatestart->setVisible(false);
    uv->addWidget(btnwiederherstellen = scKnopf(tabupdate, "btnwiederherstellen",
                      QStringLiteral("Vorherige Programmversion wiederherstellen")));
    // Going back is offered only if a kept copy of the main program lies in the program folder
    // when the window is built.
    btnwiederherstellen->setVisible(QFileInfo(ProgDir + TUpdateTausch::AltName(kProgramm)).isFile());
    uv->addWidget(Label32
        = scBenannt(new QLabel(QStringLiteral("Internet-Updatedatei entpacken"), tabupdate), "Label32"));
    uv->addWidget(Label33
        = scBenannt(new QLabel(QStringLiteral("Befinden sich Programm- und Datendateien in unterschiedlichen "
                                              "Ordnern,  kann die aus dem Internet geladene ZIP-Update-Datei "
                                              "mit der folgenden Funktion entpackt werden."),
                        tabupdate),
            "Label33"));
    Label33->setWordWrap(true);
    uv->addWidget(pzBitBtn14
        = scKnopf(tabupdate, "pzBitBtn14", QStringLiteral("Wo befindet sich die Datei MV6PROUPDEXE.ZIP ?")));
    uv->addWidget(lupdatedatei = scBenannt(new QLabel(tabupdate), "lupdatedatei"));
    uv->addWidget(btnupdate2 = scKnopf(tabupdate, "btnupdate2", QStringLiteral("&Update starten")));
    btnupdate2->setEnabled(false);
    uv->addWidget(lupdatebeendet = scBenannt(new QLabel(tabupdate), "lupdatebeendet"));
    for (QLabel* l : { lgefunden2, lgefunden, lupdatedatei, lupdatebeendet })
        scMeldezeile(l);
    uv->addStretch();
    pages->addWidget(tabupdate);

    // Hotline mail
    tabemail = scBenannt(new QWidget, "tabemail");
    auto* ev = new QVBoxLayout(tabemail);
    ev->addWidget(new QLabel(QStringLiteral("Rufzeichen"), tabemail));
    ev->addWidget(eCall = scBenannt(new QLineEdit(tabemail), "eCall"));
    // textEdited comes from the user's typing only, not from setText, so writing the capitals back
    // does not call this handler again.
    connect(eCall, &QLineEdit::textEdited, eCall, [this](const QString& t) { eCall->setText(t.toUpper()); });
    ev->addWidget(new QLabel(QStringLiteral("Betreff"), tabemail));
    ev->addWidget(eBetreff = scBenannt(new QLineEdit(tabemail), "eBetreff"));
    ev->addWidget(new QLabel(QStringLiteral("Text"), tabemail));
    ev->addWidget(memoemail = scBenannt(new QPlainTextEdit(tabemail), "memoemail"));
    ev->addWidget(
        scText(QStringLiteral("Bei einigen EMail-Programmen müssen diese geschlossen werden, bevor die EMail "
                              "verschickt werden kann."),
            tabemail));
    ev->addWidget(
        btnEmail = scKnopf(tabemail, "btnEmail", QStringLiteral("EMail an die Hotline abschicken")));
    pages->addWidget(tabemail);

    // Clean-up
    tabaufraeumen = scBenannt(new QWidget, "tabaufraeumen");
    auto* av = new QVBoxLayout(tabaufraeumen);
    av->addWidget(scText(
        QStringLiteral("Durch die Arbeit mit Morvath sammeln sich viele Dateien an, die eventuell nicht "
                       "mehr benötigt werden. Diese können hier gelöscht werden."),
        tabaufraeumen));
    // Each row holds the address of a label member, not the label, because the labels do not exist
    // yet. The loop below creates them and stores them through that address; zaehle may run only
    // after that.
    struct Reihe
    {
        const char* text;
        QLabel** anz;
        const char* anzName;
        const char* loeschen;
    } reihen[] = {
        { "Backupdateien", &lanzbackup, "lanzbackup", "ausgewählte Backupdateien löschen" },
        { "Temp-Verzeichnis", &lanztemp, "lanztemp", "ausgewählte temporäre Dateien löschen" },
        { "Updatedateien", &lanzupdate, "lanzupdate", "ausgewählte Updatedateien löschen" },
        { "alle Dateien", &lanzalle, "lanzalle", "alle ausgewählten Dateien löschen" },
    };
    const QString backup = DatenDirPfad(QStringLiteral("Backup/"));
    const QString import = DatenDirPfad(QString());
    // One folder list for each row, in the order of the rows above. The last list joins the three
    // folders and adds the data folder itself.
    const std::vector<QStringList> ordner { { backup }, { sdirtemp }, { sdirupdate },
        { backup, sdirtemp, sdirupdate, import } };
    for (int i = 0; i < 4; ++i) {
        auto* z = new QHBoxLayout;
        z->addWidget(new QLabel(QString::fromUtf8(reihen[i].text), tabaufraeumen));
        z->addStretch();
        auto* auswahl = scKnopf(
            tabaufraeumen, ("btnAuswahl" + QByteArray::number(i)).constData(), QStringLiteral("Auswahl"));
        auto* loeschen = scKnopf(tabaufraeumen, ("btnLoeschen" + QByteArray::number(i)).constData(),
            QString::fromUtf8(reihen[i].loeschen));
        z->addWidget(auswahl);
        z->addWidget(loeschen);
        av->addLayout(z);
        // The count, written when the user comes back from the file choice, stands on a line of
        // its own under its row: its text never widens the window beyond the screen.
        *reihen[i].anz = scBenannt(new QLabel(tabaufraeumen), reihen[i].anzName);
        scMeldezeile(*reihen[i].anz);
        (*reihen[i].anz)->setIndent(20);
        av->addWidget(*reihen[i].anz);
        // The lambdas below keep their own copy of the list, since the local table is gone by the
        // time a button is clicked.
        const QStringList o = ordner[size_t(i)];
        connect(auswahl, &QAbstractButton::clicked, this, [this, o] { zeigeAuswahl(o); });
        connect(loeschen, &QAbstractButton::clicked, this, [this, o] {
            // Deleting changes the selection object and the disk, so the tree is rebuilt from the
            // first and the counts are taken again.
            aufraeumen.LoescheAuswahl(o);
            baumAktualisieren();
            zaehle();
        });
    }
    av->addStretch();
    pages->addWidget(tabaufraeumen);

    // Data check
    tabreparatur = scBenannt(new QWidget, "tabreparatur");
    auto* rv = new QVBoxLayout(tabreparatur);
    rv->addWidget(
        scText(QStringLiteral("Durch Betätigung der folgenden Schalter werden die Datendateien überprüft."),
            tabreparatur));
    rv->addWidget(
        btnPruefen = scKnopf(tabreparatur, "btnPruefen", QStringLiteral("alle Datenbanken überprüfen")));
    rv->addWidget(
        lgefundenloescheindexdaten = scBenannt(new QLabel(tabreparatur), "lgefundenloescheindexdaten"));
    scMeldezeile(lgefundenloescheindexdaten);
    rv->addWidget(Memo1 = scBenannt(new QPlainTextEdit(tabreparatur), "Memo1"));
    Memo1->setReadOnly(true);
    rv->addWidget(scText(
        QStringLiteral(
            "Ist eine Datenbank defekt, dann kann sie über die Datensicherung wiederhergestellt werden."),
        tabreparatur));
    pages->addWidget(tabreparatur);

    // List switches
    tabifd = scBenannt(new QWidget, "tabifd");
    auto* iv = new QVBoxLayout(tabifd);
    iv->addWidget(
        scText(QStringLiteral(
                   "Die Datenbanken sind auf maximale Performance eingestellt. Sollte es zu Fehlverhalten "
                   "kommen, kann hier nachjustiert werden. Fragen Sie am besten aber vorher die Hotline."),
            tabifd));
    iv->addWidget(new QLabel(QStringLiteral("High Performance"), tabifd));
    iv->addWidget(checklistldw = scBenannt(new QListWidget(tabifd), "checklistldw"));
    iv->addWidget(scText(
        QStringLiteral("Rufen Sie bei Fehlern im Programm immer zuerst die Datenüberprüfung auf."), tabifd));
    // Row i of the list stands for switch i. SchreibeLdwSchalter saves by the same number, so the
    // list must be neither sorted nor filtered.
    for (int i = 0; i < int(TLdwSchalter::Zeilen.size()); ++i) {
        auto* item
            = new QListWidgetItem(QString::fromUtf8(TLdwSchalter::Zeilen[size_t(i)].text), checklistldw);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(TLdwSchalter::Lese(i) ? Qt::Checked : Qt::Unchecked);
    }
    pages->addWidget(tabifd);

    // File choice of the clean-up
    tabdatanzeige = scBenannt(new QWidget, "tabdatanzeige");
    auto* dv = new QVBoxLayout(tabdatanzeige);
    dv->addWidget(
        scText(QStringLiteral("Wählen Sie die Dateien, die gelöscht werden sollen und betätigen dann die "
                              "Schaltfläche \"zurück\"."),
            tabdatanzeige));
    dv->addWidget(lalleauswaehlen
        = scBenannt(new QLabel(QStringLiteral("Auswahl entfernen"), tabdatanzeige), "lalleauswaehlen"));
    lalleauswaehlen->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    dv->addWidget(TreeViewbackup = scBenannt(new QTreeWidget(tabdatanzeige), "TreeViewbackup"));
    TreeViewbackup->setHeaderHidden(true);
    auto* zurueck = scKnopf(tabdatanzeige, "btnzurueck", QStringLiteral("zurück"));
    dv->addWidget(zurueck);
    pages->addWidget(tabdatanzeige);
    // The choice is not lost on the way back: it lives in the selection object, and zaehle writes
    // its counts under the rows of the clean-up page.
    connect(zurueck, &QAbstractButton::clicked, this, [this] {
        pages->setCurrentWidget(tabaufraeumen);
        zaehle();
    });
    connect(TreeViewbackup, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        // Both numbers are read before the rebuild, which deletes the clicked item. An entry
        // number of -1 means that the folder line itself was clicked.
        const int g = item->data(0, Qt::UserRole).toInt();
        const int e = item->data(0, Qt::UserRole + 1).toInt();
        aufraeumen.Klick(g, e);
        baumAktualisieren();
    });
    auto* alleKnopf
        = scKnopf(tabdatanzeige, "btnalleauswaehlen", QStringLiteral("alle auswählen / Auswahl entfernen"));
    dv->addWidget(alleKnopf);
    // The label's caption goes into the call and is replaced by what comes back, so it carries the
    // state from one click to the next. Its starting text is therefore part of the logic and not
    // just wording.
    connect(alleKnopf, &QAbstractButton::clicked, this, [this] {
        lalleauswaehlen->setText(aufraeumen.AlleUmschalten(lalleauswaehlen->text()));
        baumAktualisieren();
    });

    // The table copies the page pointers, so it has to stand after the pages have been created.
    // The file choice has no entry here; it is reached through zeigeAuswahl.
    const struct
    {
        const char* text;
        int tag;
        QWidget* seite;
    } eintraege[] = { { "    Update", 1001, tabupdate }, { "    E-Mail an die Hotline", 1002, tabemail },
        { "    Aufräumen", 1003, tabaufraeumen }, { "    Datenüberprüfung", 1004, tabreparatur },
        { "    Spezial", 1005, tabifd } };
    for (const auto& e : eintraege) {
        auto* b = new QPushButton(QString::fromUtf8(e.text), menue);
        b->setObjectName(QStringLiteral("menue") + QString::number(e.tag));
        b->setProperty("tag", e.tag);
        e.seite->setProperty("tag", e.tag);
        mv->addWidget(b);
        QWidget* seite = e.seite;
        connect(b, &QPushButton::clicked, this, [this, seite] { pages->setCurrentWidget(seite); });
    }
    mv->addStretch();

    auto* unten = new QHBoxLayout;
    unten->addWidget(btnhilfe = scKnopf(this, "btnhilfe", QString()));
    btnhilfe->SetpzKind(bkHelp);
    unten->addStretch();
    unten->addWidget(btnende = scKnopf(this, "btnende", QStringLiteral("Beenden")));
    unten->addWidget(btnendedk = scKnopf(this, "btnendedk", QStringLiteral("Beenden und Morvath starten")));
    rechts->addLayout(unten);

    timerupdate = new QTimer(this);
    timerupdate->setInterval(500);

    TSkalFormZustand z = SkalZustand();
    Scaled = Winskal.Skal10(z, false);
    pzLayout().FormLayout(this, true);
    pages->setCurrentWidget(tabstart);

    const TUpdateTausch tausch(ProgDir, { sdirupdate, sdirprogupdate }, m_schluessel);
    tausch.Aufraeumen(kProgramm);
    tausch.Aufraeumen(modulName());
    tausch.Aufraeumen(QStringLiteral("mvsupportcenter"));
    // Three starts are told apart here. An automatic one shows the progress and lets the timer do
    // the work, an interactive one with staged files offers the start button, and one without
    // staged files leaves the controls for a downloaded ZIP visible.
    if (modus != TSupportStart::Modus::Interaktiv) {
        // This mode takes two arguments, the folder the files come from and the folder they go to.
        // value() gives an empty string for a missing argument instead of failing, and
        // PruefeZweiOrdner looks at both before anything is carried over.
        if (modus == TSupportStart::Modus::ZweiOrdner) {
            UpdateFehler = true;
            UpdateFehlerDir = argumente.value(0);
            UpdateZielDir = scOrdner(argumente.value(1));
        }
        lgefunden2->setText(QStringLiteral("Update wird ausgeführt ..."));
        lgefunden->clear();
        pages->setCurrentWidget(tabupdate);
        // The timer may start before its signal is connected further down: a timeout is delivered
        // by the event loop, which gets control only after the constructor's remaining lines have
        // run.
        timerupdate->start();
        for (QWidget* w : std::initializer_list<QWidget*> { Label32, Label33, pzBitBtn14, btnupdate2 })
            w->setVisible(false);
    } else if (hauptprogrammStaged(tausch)) {
        lgefunden->setText(QStringLiteral("Starten Sie das Update durch Betätigung des Schalters"));
        lgefunden2->clear();
        btnupdatestart->setDefault(true);
        btnupdatestart->setEnabled(true);
        btnupdatestart->setVisible(true);
        for (QWidget* w : std::initializer_list<QWidget*> { Label32, Label33, pzBitBtn14, btnupdate2 })
            w->setVisible(false);
    } else {
        // Nothing is staged: the page says so and where an update comes from, not that one runs.
        lgefunden2->setText(QStringLiteral("Keine Updatedatei gefunden."));
        lgefunden->setText(KeinUpdateText());
        btnupdatestart->setEnabled(false);
        progress->setVisible(false);
    }

    // A true result means that the automatic run is over, whether it worked or not, and the window
    // closes.
    connect(timerupdate, &QTimer::timeout, this, [this] {
        if (timerupdateTimer())
            close();
    });
    connect(btnupdatestart, &QAbstractButton::clicked, this, [this] { btnupdatestartClick(); });
    connect(btnwiederherstellen, &QAbstractButton::clicked, this, [this] { btnwiederherstellenClick(); });
    connect(pzBitBtn14, &QAbstractButton::clicked, this, [this] {
        const QString datei = QFileDialog::getOpenFileName(this,
            QStringLiteral("Wo befindet sich die Datei \"mv6proupdexe.zip\" ?"), QString(),
            QStringLiteral("mv6proupdexe.zip (mv6proupdexe.zip MV6PROUPDEXE.ZIP);;*.zip (*.zip *.ZIP)"));
        // A cancelled dialog returns an empty name; the file chosen before and the state of the
        // button then stay as they were.
        if (datei.isEmpty())
            return;
        lupdatedatei->setText(datei);
        lupdatedatei->setToolTip(datei);
        btnupdate2->setEnabled(true);
    });
    connect(btnupdate2, &QAbstractButton::clicked, this, [this] {
        EntpackeUpdate(lupdatedatei->text());
        // The button goes off after a failed run as well. Choosing a file again turns it back on.
        btnupdate2->setEnabled(false);
    });
    connect(btnEmail, &QAbstractButton::clicked, this, [this] {
        const QString hotline = ToSetups.Hotline();
        WebSS.SendMail(QStringLiteral("MV-Support: ") + eBetreff->text(), memoemail->toPlainText(), QString(),
            QString(), hotline, hotline, QString(), QString(), QString(), QString(), true, false);
    });
    connect(btnPruefen, &QAbstractButton::clicked, this, [this] { PruefeDatenbanken(DatenbankDateien()); });
    connect(btnhilfe, &QAbstractButton::clicked, this,
        [] { BaseHooks::go2Internet(QStringLiteral("https://www.morvath.invalid/hilfe/701000001.htm")); });
    connect(btnende, &QAbstractButton::clicked, this, [this] { Beenden(); });
    connect(btnendedk, &QAbstractButton::clicked, this, [this] {
        // The switches are saved before the main program is started, so that it does not come up
        // with the old values.
        SchreibeLdwSchalter();
        starteProgramm(ProgDir, kProgramm, {});
        close();
    });

    if (QScreen* schirm = QGuiApplication::primaryScreen())
        PasseAufSchirm(schirm->availableGeometry());
}

// Sizes and places the window so that its frame lies within the given free area. The wanted size
// is cut to the area less the frame, but never goes below the layout's minimum, so on a very small
// screen the window may still be larger than the area.
void Tschauptwin::PasseAufSchirm(const QRect& frei)
{
    if (!frei.isValid())
        return;
    // The size hints read below come from the layout, which is brought up to date first.
    if (layout())
        layout()->activate();
    // The frame as the window system drew it, once there is one; before, a title bar.
    QMargins rahmen(0, style()->pixelMetric(QStyle::PM_TitleBarHeight), 0, 0);
    if (isVisible() && frameGeometry() != geometry()) {
        const QRect aussen = frameGeometry(), innen = geometry();
        rahmen = QMargins(innen.left() - aussen.left(), innen.top() - aussen.top(),
            aussen.right() - innen.right(), aussen.bottom() - innen.bottom());
    }
    const QSize platz = frei.size().shrunkBy(rahmen);
    resize(sizeHint().boundedTo(platz).expandedTo(minimumSizeHint()));
    // Frame and all inside the free area, centred where there is room.
    QRect aussen(QPoint(), size().grownBy(rahmen));
    aussen.moveCenter(frei.center());
    // The inner min keeps the right edge inside, the outer max then the left one, so the left edge
    // wins if both cannot be had. With a free width of 800 from 0 and a window 900 wide, centring
    // gives about -50, min gives -100 and max gives 0. The top edge is handled alike, which keeps
    // the title bar within reach.
    aussen.moveLeft(
        std::max(frei.left(), std::min(aussen.left(), frei.left() + frei.width() - aussen.width())));
    aussen.moveTop(
        std::max(frei.top(), std::min(aussen.top(), frei.top() + frei.height() - aussen.height())));
    // For a top-level window move() places the frame and not the content, so the corner of the
    // outer rectangle is the right one to pass.
    move(aussen.topLeft());
}

void Tschauptwin::showEvent(QShowEvent* e)
{
    TpzForm::showEvent(e);
    // The check is made for the first showing only. Later ones leave the window where the user has
    // put it.
    if (m_rahmenGeprueft)
        return;
    m_rahmenGeprueft = true;
    // The frame is known only once the window is on the screen: a frame taller than the guess
    // would push the buttons at the bottom off a small screen.
    QTimer::singleShot(0, this, [this] {
        QScreen* schirm = screen();
        if (schirm && !schirm->availableGeometry().contains(frameGeometry()))
            PasseAufSchirm(schirm->availableGeometry());
    });
}

QString Tschauptwin::KeinUpdateText()
{
    return QStringLiteral(
        "Ein Update laden Sie in Morvath unter \u201EExtras \u2192 Online-Update\u201C; es wird "
        "danach automatisch durchgeführt.");
}

// An absolute path is taken as it is, anything else is put under the data folder: "Update/"
// becomes DatenDir followed by "Update/". An empty string gives the data folder itself, which the
// clean-up rows make use of.
QString Tschauptwin::DatenDirPfad(const QString& ordner) const
{
    return ordner.startsWith(u'/') ? ordner : DatenDir + ordner;
}

QString Tschauptwin::ProgDirPfad(const QString& ordner) const
{
    return ordner.startsWith(u'/') ? ordner : ProgDir + ordner;
}

// If starte is set it takes the place of the real start, and its result is treated the same way. A
// failure is reported here, so callers need no message of their own.
bool Tschauptwin::starteProgramm(const QString& ordner, const QString& name, const QStringList& arg)
{
    const bool ok = starte ? starte(ordner, name, arg) : TSupportStart::StarteProgramm(ordner, name, arg);
    if (!ok)
        BaseHooks::messages().pzFehler(
            QStringLiteral("Das Programm kann nicht gestartet werden: ") + ordner + name);
    return ok;
}

// Swaps the module and then the program, so that the two in the program folder keep matching. If
// the module fails, the program is not touched; if the program fails after the module went in, the
// module is taken back. The result goes to the caller, the label and the button.
bool Tschauptwin::btnupdatestartClick()
{
    btnupdatestart->setDefault(false);
    // The button is not enabled again here, so one press runs the swap once, and its caption ends
    // up showing the result.
    btnupdatestart->setEnabled(false);
    const TUpdateTausch tausch(ProgDir, { sdirupdate, sdirprogupdate }, m_schluessel);
    progress->setValue(progress->maximum() / 3);
    const QString stagedModul = tausch.SucheStaged(modulName());
    const QString stagedProgramm = tausch.SucheStaged(kProgramm);
    // Starts as a success, so a file that is not staged counts as nothing to do. A module alone or
    // a program alone can therefore end well.
    TUpdateTausch::Ergebnis e { true, {} };
    if (!stagedModul.isEmpty())
        e = tausch.Tausche(modulName(), stagedModul);
    progress->setValue(progress->maximum() * 2 / 3);
    if (e.ok && !stagedProgramm.isEmpty()) {
        e = tausch.Tausche(kProgramm, stagedProgramm);
        if (!e.ok && !stagedModul.isEmpty()) {
            // The old program stays: it gets its own module back.
            const TUpdateTausch::Ergebnis zurueck = tausch.StelleWiederHer(modulName());
            if (!zurueck.meldung.isEmpty())
                e.meldung += u'\n' + zurueck.meldung;
        } else if (e.ok && stagedModul.isEmpty()) {
            // The module in place is the one the kept program came with; a kept module of an
            // earlier update would not fit the program a restore brings back.
            QFile::remove(ProgDir + TUpdateTausch::AltName(modulName()));
        }
    }
    progress->setValue(progress->maximum());
    if (!e.meldung.isEmpty())
        BaseHooks::messages().pzFehler(e.meldung);
    const QString text
        = e.ok ? QStringLiteral("Update beendet") : QStringLiteral("Das Update ist fehlgeschlagen.");
    lgefunden->setText(text);
    btnupdatestart->setText(text);
    return e.ok;
}

// Brings back the kept program and, if there is one, its kept module. The list of staging folders
// is empty because a restore takes nothing from them. The program goes first: if that fails, the
// module is left alone and still fits the program in place.
bool Tschauptwin::btnwiederherstellenClick()
{
    const TUpdateTausch tausch(ProgDir, {}, m_schluessel);
    TUpdateTausch::Ergebnis e = tausch.StelleWiederHer(kProgramm);
    // The kept module belongs to the kept program (an update without a module removes it).
    if (e.ok && QFileInfo(ProgDir + TUpdateTausch::AltName(modulName())).isFile())
        e = tausch.StelleWiederHer(modulName());
    if (!e.meldung.isEmpty())
        BaseHooks::messages().pzFehler(e.meldung);
    lgefunden->setText(
        e.ok ? QStringLiteral("Die vorherige Programmversion ist wiederhergestellt.") : QString());
    return e.ok;
}

// One tick of the automatic run. It returns false while the main program still holds its lock and
// true once the run has ended, which makes the caller close the window.
bool Tschauptwin::timerupdateTimer()
{
    // Wait for the main program to let go of its lock, at most warteTicks ticks.
    const bool frei = TSupportStart::WarteAufHauptprogramm(sperrDatei, 0);
    // The wait is spread over ticks, so the window keeps drawing between them. Counting from 0
    // with warteTicks at 20, twenty ticks would only wait and the twenty-first would give up,
    // about 10.5 seconds after the start at 500 ms a tick.
    if (!frei && timerzaehler < warteTicks) {
        ++timerzaehler;
        progress->setMaximum(warteTicks);
        progress->setValue(timerzaehler);
        return false;
    }
    // Stopped before any message or swap. A message box that runs its own event loop would
    // otherwise let the timer fire again and start the same work a second time.
    timerupdate->stop();
    progress->setMaximum(10000);
    progress->setValue(0);
    // The wait ran out. No file is touched, and the main program is not started, since it is still
    // running.
    if (!frei) {
        BaseHooks::messages().pzFehler(
            QStringLiteral("Morvath läuft noch; das Update wurde nicht ausgeführt."));
        return true;
    }
    // The two-folder run swaps nothing itself. It carries the files into the Update folder of the
    // target and starts the support centre there with "auto", which leaves the swap to that second
    // process. Files that could not be carried over are reported, but do not stop the hand-over.
    if (UpdateFehler) {
        const QString grund = TSupportStart::PruefeZweiOrdner(
            UpdateFehlerDir, UpdateZielDir, { sdirupdate, sdirprogupdate }, ProgDir);
        if (!grund.isEmpty()) {
            BaseHooks::messages().pzFehler(grund);
            return true;
        }
        QStringList fehler;
        TSupportStart::UebertrageGepruefte(
            UpdateFehlerDir, UpdateZielDir + QStringLiteral("Update/"), m_schluessel, fehler);
        for (const QString& f : fehler)
            BaseHooks::messages().pzFehler(f);
        starteProgramm(UpdateZielDir, QStringLiteral("mvsupportcenter"), { QStringLiteral("auto") });
        return true;
    }
    const TUpdateTausch tausch(ProgDir, { sdirupdate, sdirprogupdate }, m_schluessel);
    if (!hauptprogrammStaged(tausch))
        BaseHooks::messages().pzHinweis(
            QStringLiteral("Update"), QString(), QStringLiteral("Keine Updatedatei gefunden."), false);
    else
        btnupdatestartClick();
    // The main program is started after a failed or missing update too, so the user is not left
    // without it.
    starteProgramm(ProgDir, kProgramm, {});
    return true;
}

// Unpacks the ZIP into a folder of its own and then puts each file in its place. Nothing is
// installed if the package as a whole is refused. After that a single failure does not stop the
// loop; the remaining files still go in, and the result is true only if none failed.
bool Tschauptwin::EntpackeUpdate(const QString& zipDatei)
{
    // The folder name is twelve digits, two each for year, month, day, hour, minute and second, so
    // that runs do not mix their files.
    const QString ziel
        = sdirupdate + QDateTime::currentDateTime().toString(QStringLiteral("yyMMddhhmmss")) + u'/';
    const TUpdateEntpacker::Ergebnis e = TUpdateEntpacker::PruefeUndEntpacke(zipDatei, ziel, m_schluessel);
    if (!e.ok) {
        BaseHooks::messages().pzFehler(e.fehler);
        return false;
    }
    bool alles = true;
    const TUpdateTausch tausch(ProgDir, {}, m_schluessel);
    for (const QString& rel : e.dateien) {
        const QString teil = TUpdateEntpacker::Teil(rel);
        // A null part means that the file is skipped, an empty one that it belongs to the program
        // folder. A null QString also counts as empty, so this test must come before the one for
        // isEmpty.
        if (teil.isNull())
            continue;
        QFile f(ziel + rel);
        if (!f.open(QIODevice::ReadOnly)) {
            alles = false;
            continue;
        }
        const QByteArray daten = f.readAll();
        const QString name = QFileInfo(rel).fileName();
        bool ok = false;
        if (teil.isEmpty()) {
            // Program files go in by the swap; a staged main program keeps its staging name.
            const QString programm = name.endsWith(QLatin1String(".neu")) ? name.chopped(4) : name;
            const TUpdateTausch::Ergebnis r = tausch.SetzeEin(programm, daten);
            ok = r.ok;
            if (!r.meldung.isEmpty())
                BaseHooks::messages().pzFehler(r.meldung);
        } else {
            const QString ordner = teil == QLatin1String("Update/") ? sdirupdate : DatenDir;
            QDir().mkpath(ordner);
            // The temporary file lies in the target folder itself, because rename replaces a file
            // in one step only within one file system. QFile::rename would not do here: it refuses
            // when the target already exists.
            const QString tmp = ordner + u'.' + name + QStringLiteral(".tmp");
            // Written aside and renamed over the old file, so a reader sees the old or the new one.
            ok = TUpdateTausch::SchreibeSynchron(tmp, daten, 0644)
                && ::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(ordner + name).constData())
                    == 0;
            if (!ok)
                QFile::remove(tmp);
        }
        alles = alles && ok;
    }
    QDir(ziel).removeRecursively();
    if (alles)
        lupdatebeendet->setText(QStringLiteral("Update beendet"));
    else
        lupdatebeendet->setText(QStringLiteral("Das Update ist fehlgeschlagen."));
    return alles;
}

QStringList Tschauptwin::DatenbankDateien() const
{
    QStringList dateien;
    // The map's own logbook comes last: the check of the user's most valuable file is an
    // addition to the groups the main program's data check has always gone through.
    for (enumTreiberTabelleGruppe g :
        { eTreiberTabDaten, eTreiberTabUserDaten, eTreiberTabUserEinstellungen, eTreiberTabFotos,
            eTreiberTabUserFotos, eTreiberTabLabel, eTreiberTabUserLabel, eTreiberTabUserLogbuch }) {
        // The support centre reads no program settings: a group without a folder of its own lies in
        // the data folder, as the main program keeps it.
        QString ordner = ToSQLiteDriverListe().GetDateiPfad(g);
        if (!ordner.startsWith(u'/'))
            ordner = DatenDir;
        // The folder may come without a closing slash, so it is completed before the file name is
        // joined to it.
        dateien << scOrdner(ordner) + ToSQLiteDriverListe().GetDateiName(g);
    }
    return dateien;
}

// Checks the files one after another and tidies up only those found in order; a damaged file is
// reported and left as it is. The memo is not cleared, so a second run adds its lines below the
// first.
void Tschauptwin::PruefeDatenbanken(const QStringList& dateien)
{
    // The memo is kept live while a large file is checked; a second run must not start meanwhile.
    btnPruefen->setEnabled(false);
    auto zeige = [this](const QString& text) {
        lgefundenloescheindexdaten->setText(text);
        // The check runs in the window's own thread, so the new text would not be drawn before the
        // end without this call. It also lets clicks through, which is why the button is off
        // during the run.
        QCoreApplication::processEvents();
    };
    for (const QString& d : dateien) {
        const QString kopf = QStringLiteral("Überprüfung ") + QFileInfo(d).fileName();
        zeige(kopf);
        // What the check finds wrong stands below the line of its file.
        QStringList befunde;
        // The findings are collected first, because the line for the file needs the result, which
        // is known only when the check returns.
        const TDatenPruefung::Ergebnis e = TDatenPruefung::Pruefe(d, [&](const QString& z) { befunde << z; });
        Memo1->appendPlainText(TDatenPruefung::Zeile(d, e));
        // A finding may run over several lines ("*** in database main ***" first).
        for (const QString& b : befunde)
            for (const QString& zeile : b.split(u'\n', Qt::SkipEmptyParts))
                Memo1->appendPlainText(QStringLiteral("  ") + zeile);
        if (e != TDatenPruefung::Ergebnis::Ok)
            continue;
        zeige(kopf + QStringLiteral(" ok, Bereinigung..."));
        QString grund;
        // A failed tidy-up adds a line with its reason and the loop goes on with the next file.
        if (!TDatenPruefung::Bereinige(d, &grund))
            Memo1->appendPlainText(TDatenPruefung::BereinigungsFehler(d, grund));
    }
    lgefundenloescheindexdaten->setText(QStringLiteral("beendet"));
    btnPruefen->setEnabled(true);
}

void Tschauptwin::Beenden()
{
    SchreibeLdwSchalter();
    close();
}

// Lets an end signal close the window the same way as the button does, with the switches saved
// first.
void Tschauptwin::verbindeEndeSignale(TEndeSignale& signale)
{
    // The handler may outlive the window. The QPointer turns null when the window is destroyed,
    // and the handler then does nothing.
    QPointer<Tschauptwin> fenster(this);
    EndeSignaleAnbindung::verbinde(signale, [fenster] {
        if (fenster)
            fenster->Beenden();
    });
}

void Tschauptwin::SchreibeLdwSchalter()
{
    // One save: a full disk is said once, naming every switch that was not saved.
    const RegistryStore::Speichern speichern(QStringLiteral("Spezial: High Performance"));
    for (int i = 0; i < checklistldw->count(); ++i)
        TLdwSchalter::Schreibe(i, checklistldw->item(i)->checkState() == Qt::Checked);
}

// Swaps in a staged support centre. This is kept apart from btnupdatestartClick, which deals only
// with the main program and its module. With nothing staged it returns without a message.
void Tschauptwin::TauscheSupportcenter()
{
    const TUpdateTausch tausch(ProgDir, { sdirupdate, sdirprogupdate }, m_schluessel);
    const QString staged = tausch.SucheStaged(QStringLiteral("mvsupportcenter"));
    if (staged.isEmpty())
        return;
    const TUpdateTausch::Ergebnis e = tausch.Tausche(QStringLiteral("mvsupportcenter"), staged);
    if (!e.meldung.isEmpty())
        BaseHooks::messages().pzFehler(e.meldung);
}

// The list is filled before the tree is drawn, because baumAktualisieren reads nothing but the
// groups in the selection object.
void Tschauptwin::zeigeAuswahl(const QStringList& ordner)
{
    aufraeumen.Liste(ordner, DatenDir);
    pages->setCurrentWidget(tabdatanzeige);
    baumAktualisieren();
    TreeViewbackup->expandAll();
}

// Builds the tree anew from the groups, one node for each folder and one child for each file.
// Pointers to old items are invalid afterwards, so callers must hold on to the numbers and not to
// the items.
void Tschauptwin::baumAktualisieren()
{
    TreeViewbackup->clear();
    for (int g = 0; g < int(aufraeumen.gruppen.size()); ++g) {
        const TAufraeumen::Gruppe& gr = aufraeumen.gruppen[size_t(g)];
        auto* knoten = new QTreeWidgetItem(TreeViewbackup, { gr.ordner });
        // The click handler finds its way back through these two numbers, the place of the group
        // and the place of the entry, with -1 for the folder line. They fit only as long as the
        // groups are not listed anew without a rebuild.
        knoten->setData(0, Qt::UserRole, g);
        knoten->setData(0, Qt::UserRole + 1, -1);
        knoten->setCheckState(0, gr.zustand == 1 ? Qt::Checked : Qt::Unchecked);
        for (int e = 0; e < int(gr.eintraege.size()); ++e) {
            // Sizes are shown in units of 1048576 bytes. The division is done in double to keep
            // the fraction: 1572864 bytes give 1.5, where whole numbers would give 1.
            const TSaveArray& s = gr.eintraege[size_t(e)];
            auto* kind = new QTreeWidgetItem(knoten,
                { s.dateiname + QStringLiteral(" (")
                    + ToStrings.Str(double(s.groesse) / 1048576.0, 0, 2, u',') + QStringLiteral(" MB)") });
            kind->setData(0, Qt::UserRole, g);
            kind->setData(0, Qt::UserRole + 1, e);
            kind->setCheckState(0, gr.zustaende[size_t(e)] == 3 ? Qt::Checked : Qt::Unchecked);
        }
    }
    TreeViewbackup->expandAll();
}

// Writes the count and size for each of the three folders and their sum on the last row. Counts of
// 2, 3 and 1 file put 6 there. It has to be called after each change to the selection that the
// clean-up page should show.
void Tschauptwin::zaehle()
{
    const QString backup = DatenDirPfad(QStringLiteral("Backup/"));
    int n = 0, summeN = 0;
    qint64 b = 0, summeB = 0;
    const std::pair<QString, QLabel*> reihen[]
        = { { backup, lanzbackup }, { sdirupdate, lanzupdate }, { sdirtemp, lanztemp } };
    for (const auto& [ordner, label] : reihen) {
        aufraeumen.Zaehle(ordner, n, b);
        label->setText(TAufraeumen::ZaehlText(n, b));
        summeN += n;
        summeB += b;
    }
    lanzalle->setText(TAufraeumen::ZaehlText(summeN, summeB));
}
