// Every menu entry and every button of the main window, the map window, its views and the search
// panels, walked once in the running program: each one either acts (opens its window or dialog,
// changes what the window shows, or calls its service) or is not shown. A control that appears in
// one of the window's states without a line in the table fails too, so a new dead control cannot
// slip in unseen. Dialogs never block: the message service answers in test mode, the seams of the
// flag, print and file dialogs record their call, and every other modal window is recorded and
// closed as soon as it runs.
#include "ProgrammLaufTest.h"
#include "app/Tmv4containerform.h"
#include "browse/TpzBrow.h"
#include "db/TdbLocAnzeige.h"
#include "import/TAssiRec_.h"
#include "import/TLogEinlesenFkt.h"
#include "import/TLogbuchZuordnungCtrl.h"
#include "import/TLogbuchZuordnungForm.h"
#include "map/TFlagge.h"
#include "map/TKarteFlaggenEingCtrl.h"
#include "photos/TdbFoto.h"
#include "refdata/TdbDFlaggen.h"
#include "refdata/TdbOrte.h"
#include "stats/TPrinterSS.h"
#include "ui/TpzBitBtn.h"
#include "ui/TpzEdit.h"
#include "web/TUpdateAdressen.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>

// Named, so that the unity build never meets another file's helpers of the same name.
namespace bedienelemente {

// What a control is expected to do.
enum class Wirkung {
    Fenster, // a window or dialog opens (class or object name, or the seam that stands for it)
    Meldung, // the message service shows a notice (text in caption, heading or text)
    Link, // the desktop is asked to open an address (part of it)
    Sichtbar, // the named widget is shown
    Versteckt, // the named widget goes
    Karte, // the map changes: its picture or what lies on it (flags, labels, thumbnails)
    Werkzeug, // the map's mouse tool becomes the one given (0 rectangle, 1 lens, 2 hand)
    Eingabe, // an input: the view's button named shows something else after it changed
    Zustand, // anything the window shows changes (beyond the control's own check mark)
    Eigen, // the row's own check
    Ende, // the main window closes
    NieGezeigt, // switched off: shown in none of the window's states
};

// How the control is reached.
enum class Art { Knopf, Hauptmenue, Kartenmenue, Flaggenmenue, Link };

struct Umgebung;

struct Fall
{
    // Object name; for the main menu the path "Extras/Datenschutz".
    QString name;
    Art art;
    // The view open first: a tool button's name, or empty for the plain map.
    QString ansicht;
    Wirkung wirkung;
    QString detail;
    std::function<void(Umgebung&)> vorher = {};
    std::function<bool(Umgebung&)> pruefe = {};
};

// File dialogs record their call and are cancelled.
class DateiDialoge : public IFileDialogs
{
public:
    QStringList* aufrufe = nullptr;
    bool openSaveFileDialog(QWidget*, const QString&, const QString&, const QString&, const QString& title,
        QString&, bool) override
    {
        *aufrufe << QStringLiteral("Dateidialog:") + title;
        return false;
    }
    bool selectDirectory(const QString& caption, QString&) override
    {
        *aufrufe << QStringLiteral("Ordnerdialog:") + caption;
        return false;
    }
};

// What the window shows, as far as a control can change it.
struct Bild
{
    QStringList zustand;
    QByteArray karte;
    QStringList aufKarte;
    bool karteGleich(const Bild& o) const { return karte == o.karte && aufKarte == o.aufKarte; }
};

struct Umgebung
{
    TwjHauptWin& w;
    THauptwinDienste& dienste;
    Tmv4containerform& f;
    // Windows, seams and links that were reached, in order.
    QStringList aufrufe = {};
    // Top-level windows that existed before a row ran.
    QSet<QWidget*> fensterVorher = {};

    template <class T = QWidget> T* widget(const QString& name) const
    {
        for (T* x : w.findChildren<T*>(name))
            if (x->isVisibleTo(&w))
                return x;
        return w.findChild<T*>(name);
    }
    // A label the user clicks as a link; other labels may carry the same name.
    QLabel* link(const QString& name) const
    {
        for (QLabel* l : w.findChildren<QLabel*>(name))
            if (l->isVisibleTo(&w) && l->cursor().shape() == Qt::PointingHandCursor)
                return l;
        return nullptr;
    }
    QAbstractButton* knopf(const QString& name) const { return widget<QAbstractButton>(name); }

    void klicke(QAbstractButton* b)
    {
        // Check boxes and radio buttons here carry their caption in a label beside them: the
        // box itself takes the click.
        const bool kasten = qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b);
        QTest::mouseClick(b, Qt::LeftButton, {}, kasten ? QPoint(4, b->height() / 2) : b->rect().center());
    }
    void klicke(const QString& name)
    {
        QAbstractButton* b = knopf(name);
        ASSERT_NE(b, nullptr) << name.toStdString();
        klicke(b);
    }
    void tippe(const QString& feld, const QString& text)
    {
        auto* e = widget<QLineEdit>(feld);
        ASSERT_NE(e, nullptr) << feld.toStdString();
        e->setFocus();
        e->clear();
        QTest::keyClicks(e, text);
    }
    // Until the map settled after what a click started.
    std::function<void(Tmv4containerform&)> warteAufKarte = {};
    void ruhe()
    {
        QTest::qWait(30);
        warteAufKarte(f);
        QTest::qWait(30);
    }
    // A count a row's check compares with.
    int merk = 0;
    // A folder for the files the rows make.
    QString ordner = {};

    // A logbook read into the map through "anderes Log öffnen", as the user does it: the
    // statistics have QSOs to show, the map has marks.
    void leseLogbuch()
    {
        const QString pfad = ordner + QStringLiteral("/log.adi");
        QFile d(pfad);
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        d.write("Bedienelemente <EOH>\n"
                "<CALL:6>DL1ABC <QSO_DATE:8>20240102 <TIME_ON:4>1200 <BAND:3>20M <MODE:3>SSB "
                "<GRIDSQUARE:6>JO62QM <QSL_RCVD:1>Y <EOR>\n"
                "<CALL:4>G4AB <QSO_DATE:8>20240103 <TIME_ON:4>0815 <BAND:3>40M <MODE:2>CW "
                "<GRIDSQUARE:4>IO91 <EOR>\n"
                "<CALL:6>OH2ABC <QSO_DATE:8>20240104 <TIME_ON:4>0900 <BAND:3>20M <MODE:2>CW "
                "<GRIDSQUARE:4>KP20 <QSL_RCVD:1>Y <EOR>\n"
                "<CALL:5>W1ABC <QSO_DATE:8>20240105 <TIME_ON:4>2300 <BAND:3>20M <MODE:3>SSB "
                "<GRIDSQUARE:4>FN42 <EOR>\n");
        d.close();
        BaseHooks::ScopedSeam<&TLogEinlesenFkt::dateiWahl> wahl([pfad](TAssiRec_& a, bool) {
            a.ImportDatei = pfad;
            a.ImportFilterName = QStringLiteral("ADIF");
            return true;
        });
        BaseHooks::ScopedSeam<&TLogbuchZuordnungCtrl::ModalErsatz> zuordnung([](TLogbuchZuordnungForm& z) {
            QTest::mouseClick(z.btnUmschaltung, Qt::LeftButton);
            QTest::mouseClick(z.btnImport1, Qt::LeftButton);
            if (z.result() == 0)
                QTest::mouseClick(z.btnaktivb, Qt::LeftButton);
            return z.result();
        });
        klicke(QStringLiteral("btnAnderesLog"));
        ruhe();
    }
    // The reference data bring no lighthouses: one on the North Sea coast for the layer.
    void neuerLeuchtturm()
    {
        TdbOrte db(eLighthouse, eTreiberSQLite);
        db.Clear();
        db.setNummer(QStringLiteral("0396"));
        db.setName(QStringLiteral("Roter Sand"));
        db.setLongitude(8.08);
        db.setLatitude(53.85);
        ASSERT_TRUE(db.Add());
    }
    // A QSL scan of a station with its locator: the photo switch puts its thumbnail on the map.
    void neuesFoto()
    {
        const QString datei = ordner + QStringLiteral("/karte.jpg");
        QImage karte(64, 48, QImage::Format_RGB32);
        karte.fill(Qt::red);
        ASSERT_TRUE(karte.save(datei, "JPG"));
        TdbFoto db(eQSLFotoWj);
        db.fuerAddTitel = QStringLiteral("DL1ABC");
        db.fuerAddLoc = QStringLiteral("JN58");
        ASSERT_TRUE(db.Add(datei, 0, false, false));
    }

    // The lens tool and a click on the map, as the user zooms in.
    void zoomeHinein()
    {
        klicke(QStringLiteral("btnZoomLinsemv6"));
        QTest::mouseClick(f.Karte_->_GetKarteImage(), Qt::LeftButton, {}, punktAufKarte());
        ruhe();
    }
    // Zoomed in until the layers drawn only close up show (lighthouses above 0.1).
    void zoomeBis(float zoom)
    {
        for (int i = 0; i < 12 && f.Karte_->GetZoomfaktor() < zoom; ++i)
            zoomeHinein();
        EXPECT_GE(f.Karte_->GetZoomfaktor(), zoom);
    }
    // A right click on the map at a point of Europe: the map menu pops up there.
    void kartenmenue()
    {
        TKarteallInterface& k = *f.Karte_;
        TpzInteraktivImage* bild = k._GetKarteImage();
        QTest::mouseClick(bild, Qt::RightButton, {}, punktAufKarte());
    }
    // The North Sea coast: lighthouses, places and prefixes close together.
    QPoint punktAufKarte() const
    {
        int x = 0, y = 0;
        f.Karte_->longlat2xiyi(8.6f, 53.9f, x, y);
        return { x, y };
    }
    std::map<QString, bool> locMarken() const
    {
        std::map<QString, bool> m;
        TdbLocAnzeige db(eLocAnzeige, eTreiberSQLite);
        if (db.Erste(1, eDBLimitAll)) {
            do
                m[db.Loc()] = db.bestaetigt();
            while (db.Naechste(true, true));
        }
        return m;
    }
    int flaggen() const
    {
        TdbDFlaggen db(eDFlaggen, eTreiberSQLite);
        return int(db.Zaehle(QString(), QStringLiteral("*")));
    }
    // A user flag in the middle of Europe.
    void neueFlagge()
    {
        {
            TdbDFlaggen db(eDFlaggen, eTreiberSQLite);
            TDFlaggen satz;
            satz.setSchrift(QStringLiteral("QTH"));
            satz.setTyp(1);
            satz.setBreite(60);
            satz.setHoehe(30);
            satz.setFarbe(0xFF00FF);
            satz.setRandFarbe(0xFF00FF);
            satz.setSchriftname(QStringLiteral("Arial"));
            satz.setSchriftgroesse(8);
            satz.setLong(10);
            satz.setLat(-50);
            satz.setDLKarte(false);
            db.setRec(satz);
            ASSERT_TRUE(db.Add());
        }
    }
    // A flag drawn with the small flags switched on; its marker takes a right click for the flag
    // menu.
    void flaggeAufKarte()
    {
        neueFlagge();
        if (!f.btnFlaggenDmv6_->isChecked())
            klicke(f.btnFlaggenDmv6_);
        else
            f.zeichneallewj();
        ruhe();
        const QList<TFlagge*> marker = f.Karte_->_GetKarteImage()->parentWidget()->findChildren<TFlagge*>();
        ASSERT_FALSE(marker.isEmpty());
        QTest::mouseClick(marker.front(), Qt::RightButton, {}, marker.front()->rect().center());
    }

    Bild erfasse() const
    {
        Bild b;
        for (QWidget* x : w.findChildren<QWidget*>()) {
            if (x->objectName().isEmpty() || !x->isVisibleTo(&w))
                continue;
            // The coordinates box follows the pointer and the clock.
            const QString n = x->objectName();
            if (n == u"lLongitude" || n == u"lLatitude" || n == u"lLocator" || n == u"lEntf" || n == u"lBeam"
                || n == u"lSonne")
                continue;
            QString z = n + (x->isEnabled() ? QString() : QStringLiteral("|aus"));
            if (auto* k = qobject_cast<QAbstractButton*>(x))
                z += QStringLiteral("|%1%2%3").arg(k->isChecked()).arg(k->isDown()).arg(k->isEnabled());
            else if (auto* l = qobject_cast<QLabel*>(x))
                z += u'|' + l->text();
            else if (auto* e = qobject_cast<QLineEdit*>(x))
                z += u'|' + e->text();
            else if (auto* t = qobject_cast<QTabWidget*>(x))
                z += u'|' + QString::number(t->currentIndex());
            else if (auto* s = qobject_cast<QStackedWidget*>(x))
                z += u'|' + QString::number(s->currentIndex());
            z += QStringLiteral("@%1,%2").arg(x->width()).arg(x->height());
            b.zustand << z;
        }
        b.zustand.sort();
        // Flags, labels and thumbnails lie on the map as widgets of their own.
        QWidget* bild = f.Karte_->_GetKarteImage();
        for (QWidget* x : bild->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (x != bild && x->isVisible())
                b.aufKarte << QStringLiteral("%1 %2@%3,%4 %5x%6")
                                  .arg(QString::fromLatin1(x->metaObject()->className()), x->objectName())
                                  .arg(x->x())
                                  .arg(x->y())
                                  .arg(x->width())
                                  .arg(x->height());
        b.aufKarte.sort();
        const QImage k = f.Karte_->_GetKarteImage()->bild();
        b.karte = QCryptographicHash::hash(
                      QByteArrayView(k.constBits(), k.sizeInBytes()), QCryptographicHash::Md5)
            + QByteArray::number(k.width()) + 'x' + QByteArray::number(k.height());
        return b;
    }
};

// Tool buttons whose view a row opens first.
const QStringList kAnsichten { "menueStatistik", "menueDXCC", "menueiota", "menuelighthouse", "menuecall",
    "menueprefix", "menuelocator", "menueortewelt2", "menueortedl2" };

bool inListe(const QWidget* x)
{
    // The list component's own navigation and editing buttons are tested with the component.
    for (const QObject* p = x->parent(); p; p = p->parent())
        if (qobject_cast<const TpzBrow*>(p))
            return true;
    return false;
}

// The buttons a user can reach in the current state of the window: shown, not part of a list
// component, not Qt's own overflow and scroll buttons.
QStringList erreichbareKnoepfe(QWidget& w)
{
    QStringList namen;
    for (QAbstractButton* b : w.findChildren<QAbstractButton*>()) {
        if (!b->isVisibleTo(&w) || inListe(b) || b->objectName().startsWith(QLatin1String("qt_"))
            || qstrcmp(b->metaObject()->className(), "QTableCornerButton") == 0
            || b->objectName().startsWith(QLatin1String("Scroll")))
            continue;
        namen << b->objectName();
    }
    // Labels that take a click as links do.
    for (QLabel* l : w.findChildren<QLabel*>())
        if (l->isVisibleTo(&w) && l->cursor().shape() == Qt::PointingHandCursor && !inListe(l))
            namen << l->objectName();
    return namen;
}

void menuePfade(QMenu* m, const QString& vor, QStringList& pfade)
{
    for (QAction* a : m->actions()) {
        if (a->isSeparator() || !a->isVisible())
            continue;
        const QString pfad = vor + a->text().trimmed();
        if (a->menu())
            menuePfade(a->menu(), pfad + u'/', pfade);
        else
            pfade << pfad;
    }
}

QStringList hauptmenuePfade(TwjHauptWin& w)
{
    QStringList pfade;
    for (QAction* a : w.hauptmenue->actions()) {
        if (!a->isVisible())
            continue;
        if (a->menu())
            menuePfade(a->menu(), a->text().trimmed() + u'/', pfade);
        else
            pfade << a->text().trimmed();
    }
    return pfade;
}

QAction* hauptmenueAktion(TwjHauptWin& w, const QString& pfad)
{
    const QStringList teile = pfad.split(u'/');
    QList<QAction*> ebene = w.hauptmenue->actions();
    QAction* gefunden = nullptr;
    for (const QString& t : teile) {
        gefunden = nullptr;
        for (QAction* a : ebene)
            if (!a->isSeparator() && a->text().trimmed() == t)
                gefunden = a;
        if (!gefunden)
            return nullptr;
        if (gefunden->menu())
            ebene = gefunden->menu()->actions();
    }
    return gefunden;
}

QAction* menueAktion(QMenu* m, const QString& name)
{
    for (QAction* a : m->findChildren<QAction*>())
        if (a->objectName() == name)
            return a;
    for (QAction* a : m->actions())
        if (a->objectName() == name)
            return a;
    return nullptr;
}

class Bedienelemente : public ProgrammLaufTest
{
protected:
    QString alteBasis = TUpdateAdressen::DownloadBasis();
    // The opener the program installs goes with the test.
    BaseHooks::ScopedUrlOpener oeffner { BaseHooks::UrlOpener() };
    void TearDown() override
    {
        TUpdateAdressen::setDownloadBasis(alteBasis);
        ProgrammLaufTest::TearDown();
    }
};

TEST_F(Bedienelemente, EveryMenuEntryAndButtonActsOrIsNotShown)
{
    using W = Wirkung;
    // Each view's panel, shown by its tool button and its main-menu entry.
    const std::map<QString, QString> panelVon { { "menueStatistik", "panelstatistik" },
        { "menueDXCC", "PanelPrefix" }, { "menueiota", "PanelIOTA" },
        { "menuelighthouse", "panelLightHouse" }, { "menuecall", "panelcallmv6" },
        { "menueprefix", "panelPrefmv6" }, { "menuelocator", "panelLocatorMv6" },
        { "menueortewelt2", "panelOrteWelt" }, { "menueortedl2", "panelOrteDL" } };
    const auto zoom = [](Umgebung& u) { u.zoomeHinein(); };
    // Every prefix label shows from 0.35 on, lighthouses from 0.1.
    const auto nah = [](Umgebung& u) { u.zoomeBis(0.4f); };
    const auto locMarkeVorher = [](Umgebung& u) {
        u.zoomeHinein();
        u.kartenmenue();
        u.f.kartemenue->hide();
        u.f.menLocgearbeitet->trigger();
        u.ruhe();
        u.kartenmenue();
    };
    const auto locMarken = [](Umgebung& u) {
        u.zoomeHinein();
        u.kartenmenue();
    };
    std::vector<Fall> faelle {
        // ---- main menu ----
        { "Startseite", Art::Hauptmenue, "", W::Versteckt, "tabUpdateverwaltung",
            [](Umgebung& u) { u.dienste.ZeigeUpdateSeite(); } },
        { "Daten/DXCC", Art::Hauptmenue, "", W::Sichtbar, "PanelPrefix" },
        { "Daten/IOTA", Art::Hauptmenue, "", W::Sichtbar, "PanelIOTA" },
        { "Daten/Lighthouse", Art::Hauptmenue, "", W::Sichtbar, "panelLightHouse" },
        { "Daten/Präfix", Art::Hauptmenue, "", W::Sichtbar, "panelPrefmv6" },
        { "Daten/Rufzeichen", Art::Hauptmenue, "", W::Sichtbar, "panelcallmv6" },
        { "Daten/Locator", Art::Hauptmenue, "", W::Sichtbar, "panelLocatorMv6" },
        { "Daten/Orte/Welt", Art::Hauptmenue, "", W::Sichtbar, "panelOrteWelt" },
        { "Daten/Orte/Deutschland", Art::Hauptmenue, "", W::Sichtbar, "panelOrteDL" },
        { "Statistik", Art::Hauptmenue, "", W::Sichtbar, "panelstatistik" },
        { "QSL-Karten", Art::Hauptmenue, "", W::Zustand, "" },
        { "Extras/Programm-Optionen", Art::Hauptmenue, "", W::Fenster, "TEinstellungenProgrammEingForm" },
        { "Extras/Import aus Morvath 4", Art::Hauptmenue, "", W::Fenster, "Dateidialog" },
        { "Extras/Online-Update", Art::Hauptmenue, "", W::Sichtbar, "tabUpdateverwaltung" },
        { "Extras/Datenschutz", Art::Hauptmenue, "", W::Fenster, "TDatenschutzForm" },
        { "Hilfe/Inhalt", Art::Hauptmenue, "", W::Meldung, "Hilfeseite" },
        { "Hilfe/Hotline", Art::Hauptmenue, "", W::Meldung, "Hotline und Bestellung" },
        { "Hilfe/Info", Art::Hauptmenue, "", W::Fenster, "TInfowinForm" },
        // ---- the main window's status bar ----
        { "lCopyright", Art::Link, "", W::Link, "" },
        { "Label2", Art::Link, "", W::Link, "" },
        // ---- the map window: tool bar ----
        { "menueStatistik", Art::Knopf, "", W::Sichtbar, "panelstatistik" },
        { "menueqsl", Art::Knopf, "", W::Zustand, "" },
        { "menueDXCC", Art::Knopf, "", W::Sichtbar, "PanelPrefix" },
        { "menueiota", Art::Knopf, "", W::Sichtbar, "PanelIOTA" },
        { "menuelighthouse", Art::Knopf, "", W::Sichtbar, "panelLightHouse" },
        { "menuecall", Art::Knopf, "", W::Sichtbar, "panelcallmv6" },
        { "menueprefix", Art::Knopf, "", W::Sichtbar, "panelPrefmv6" },
        { "menuelocator", Art::Knopf, "", W::Sichtbar, "panelLocatorMv6" },
        { "menueortewelt2", Art::Knopf, "", W::Sichtbar, "panelOrteWelt" },
        { "menueortedl2", Art::Knopf, "", W::Sichtbar, "panelOrteDL" },
        // ---- the map: logbook, zoom column ----
        { "btnAnderesLog", Art::Knopf, "", W::Fenster, "TLogbuchZuordnungForm" },
        { "btnZoomLinsemv6", Art::Knopf, "", W::Werkzeug, "1",
            [](Umgebung& u) { u.klicke(QStringLiteral("btnZoomRectmv6")); } },
        { "btnZoomminusmv6", Art::Knopf, "", W::Karte, "", zoom },
        { "btnZoomRectmv6", Art::Knopf, "", W::Werkzeug, "0",
            [](Umgebung& u) { u.klicke(QStringLiteral("btnZoomLinsemv6")); } },
        { "btnZoomVollmv6", Art::Knopf, "", W::Karte, "", zoom },
        { "btnZoomHandmv6", Art::Knopf, "", W::Werkzeug, "2", zoom },
        // ---- the switch bar ----
        { "rDLmv6_", Art::Knopf, "", W::Karte, "" },
        { "rWeltmv6_", Art::Knopf, "", W::Karte, "",
            [](Umgebung& u) { u.klicke(QStringLiteral("rDLmv6_")); } },
        { "btnPolitischmv6_", Art::Knopf, "", W::Karte, "" },
        { "btnPhysismv6_", Art::Knopf, "", W::Karte, "" },
        { "btnOrtemv6_", Art::Knopf, "", W::Karte, "", zoom },
        { "btnPrefixmv6_", Art::Knopf, "", W::Karte, "", nah },
        { "btnGradnetzmv6_", Art::Knopf, "", W::Karte, "" },
        { "btnLocatormv6_", Art::Knopf, "", W::Karte, "" },
        { "btnCQmv6_", Art::Knopf, "", W::Karte, "" },
        { "btnITUmv6_", Art::Knopf, "", W::Karte, "" },
        { "btnLighthousemv6_", Art::Knopf, "", W::Karte, "", nah },
        { "btnGraylinemv6_", Art::Knopf, "", W::Karte, "" },
        { "btnFlaggenDmv6_", Art::Knopf, "", W::Karte, "", [](Umgebung& u) { u.neueFlagge(); } },
        { "btnfotosmv6_", Art::Knopf, "", W::Karte, "", [](Umgebung& u) { u.neuesFoto(); } },
        // The button panel shows only the print button, and only with the statistics.
        { "btndruckmv6", Art::Knopf, "menueStatistik", W::Fenster, "Druckdialog" },
        { "btnfarbemv6", Art::Knopf, "", W::NieGezeigt, "" },
        { "btnbeendenmv6", Art::Knopf, "", W::NieGezeigt, "" },
        // The older switch bar stays hidden; the map is moved by dragging and the keys.
        { "btnDLmv4_", Art::Knopf, "", W::NieGezeigt, "" },
        { "btnMoveLeft", Art::Knopf, "", W::NieGezeigt, "" },
        { "btnMoveRight", Art::Knopf, "", W::NieGezeigt, "" },
        { "btnMoveTop", Art::Knopf, "", W::NieGezeigt, "" },
        { "btnMoveBottom", Art::Knopf, "", W::NieGezeigt, "" },
        // ---- the map menu and the flag menu ----
        { "kmkleineFlaggesetzen", Art::Kartenmenue, "", W::Fenster, "Flaggendialog",
            [](Umgebung& u) { u.kartenmenue(); } },
        { "kmZoomMinus", Art::Kartenmenue, "", W::Karte, "",
            [](Umgebung& u) {
                u.zoomeHinein();
                u.kartenmenue();
            } },
        { "menLocBestaetigt", Art::Kartenmenue, "", W::Eigen, "", locMarken,
            [](Umgebung& u) { return u.locMarken().size() == 1 && u.locMarken().begin()->second; } },
        { "menLocgearbeitet", Art::Kartenmenue, "", W::Eigen, "", locMarken,
            [](Umgebung& u) { return u.locMarken().size() == 1 && !u.locMarken().begin()->second; } },
        { "menLockeineAnzeige", Art::Kartenmenue, "", W::Eigen, "", locMarkeVorher,
            [](Umgebung& u) { return u.locMarken().empty(); } },
        { "fmEigenschaften", Art::Flaggenmenue, "", W::Fenster, "Flaggendialog",
            [](Umgebung& u) { u.flaggeAufKarte(); } },
        { "fmloeschen", Art::Flaggenmenue, "", W::Eigen, "",
            [](Umgebung& u) {
                u.flaggeAufKarte();
                u.merk = u.flaggen();
            },
            [](Umgebung& u) { return u.flaggen() == u.merk - 1; } },
        // ---- the search panels ----
        { "CallSuchemv6", Art::Knopf, "menuecall", W::Zustand, "",
            [](Umgebung& u) { u.tippe(QStringLiteral("ecallmv6"), QStringLiteral("DL1ABC")); } },
        { "CallSchliessenmv6", Art::Knopf, "menuecall", W::Versteckt, "panelcallmv6" },
        { "PrefSuchemv6", Art::Knopf, "menueprefix", W::Zustand, "",
            [](Umgebung& u) { u.tippe(QStringLiteral("ePrefmv6"), QStringLiteral("OH")); } },
        { "PrefSchliessenmv6", Art::Knopf, "menueprefix", W::Versteckt, "panelPrefmv6" },
        { "LocatorSuchemv6", Art::Knopf, "menuelocator", W::Karte, "",
            [](Umgebung& u) { u.tippe(QStringLiteral("eLocatormv6"), QStringLiteral("JO31")); } },
        { "Locatorschliessenmv6", Art::Knopf, "menuelocator", W::Versteckt, "panelLocatorMv6" },
        { "btnLocCalcMv6", Art::Knopf, "menuelocator", W::Fenster, "TToolsKalklocForm" },
        // ---- the side lists' own buttons ----
        { "btndxccschliessen", Art::Knopf, "menueDXCC", W::Versteckt, "PanelPrefix" },
        { "btnDXCCcloseschnellsuche", Art::Knopf, "menueDXCC", W::Zustand, "",
            [](Umgebung& u) { u.tippe(QStringLiteral("eDXCCschnellsuche"), QStringLiteral("Fin")); } },
        { "btniotaschliessen", Art::Knopf, "menueiota", W::Versteckt, "PanelIOTA" },
        { "btnIOTAcloseschnellsuche", Art::Knopf, "menueiota", W::Zustand, "",
            [](Umgebung& u) { u.tippe(QStringLiteral("eIOTAschnellsuche"), QStringLiteral("EU")); } },
        { "btnlighthouseschliessen", Art::Knopf, "menuelighthouse", W::Versteckt, "panelLightHouse" },
        { "btnLighthousecloseschnellsuche", Art::Knopf, "menuelighthouse", W::Zustand, "",
            [](Umgebung& u) { u.tippe(QStringLiteral("eLighthouseschnellsuche"), QStringLiteral("A")); } },
        { "btnOrteWeltschliessen", Art::Knopf, "menueortewelt2", W::Versteckt, "panelOrteWelt" },
        { "btnOrteWeltcloseschnellsuche", Art::Knopf, "menueortewelt2", W::Zustand, "",
            [](Umgebung& u) { u.tippe(QStringLiteral("eOrteweltschnellsuche"), QStringLiteral("Ber")); } },
        { "btnOrteWeltEditieren", Art::Knopf, "menueortewelt2", W::Sichtbar, "btnOrteWeltneu" },
        { "btnOrteDLschliessen", Art::Knopf, "menueortedl2", W::Versteckt, "panelOrteDL" },
        { "btnOrteDLcloseschnellsuche", Art::Knopf, "menueortedl2", W::Zustand, "",
            [](Umgebung& u) { u.tippe(QStringLiteral("eOrtedlschnellsuche"), QStringLiteral("Ber")); } },
        { "btnOrteDLEditieren", Art::Knopf, "menueortedl2", W::Sichtbar, "btnOrteDLneu" },
        // ---- the statistics view ----
        { "btnstatistikstart_alt", Art::Knopf, "menueStatistik", W::Zustand, "" },
        { "btnstatistiklogaendern", Art::Knopf, "menueStatistik", W::Fenster, "TLogbuchZuordnungForm" },
        { "btnstatistikschliessen", Art::Knopf, "menueStatistik", W::Versteckt, "panelstatistik" },
        { "cstatbestaetigt", Art::Knopf, "menueStatistik", W::Zustand, "" },
        // What the view shows is chosen first and shown by "Anzeigen".
        { "rstatStation", Art::Knopf, "menueStatistik", W::Eingabe, "btnstatistikstart_alt",
            [](Umgebung& u) { u.klicke(QStringLiteral("rstatLoc")); } },
        { "rstatDXCC", Art::Knopf, "menueStatistik", W::Eingabe, "btnstatistikstart_alt",
            [](Umgebung& u) { u.klicke(QStringLiteral("rstatLoc")); } },
        { "rstatLoc", Art::Knopf, "menueStatistik", W::Eingabe, "btnstatistikstart_alt",
            [](Umgebung& u) { u.klicke(QStringLiteral("rstatDXCC")); } },
        { "checkDatum", Art::Knopf, "menueStatistik", W::Zustand, "" },
        // ---- last: the program ends ----
        { "Daten/Beenden", Art::Hauptmenue, "", W::Ende, "" },
    };

    lauf([&](TwjHauptWin& w, THauptwinDienste& dienste) {
        // Nothing reaches the network: the update page and the version check fail at once.
        ToSetups.setDomains(QStringLiteral("https://127.0.0.1:1"), QStringLiteral("https://127.0.0.1:1"));
        TUpdateAdressen::setDownloadBasis(QStringLiteral("https://127.0.0.1:1"));
        Tmv4containerform& f = *dienste.Kartenfenster();
        Umgebung u { w, dienste, f };
        u.ordner = datenDir.path();
        u.warteAufKarte = [](Tmv4containerform& form) { warteBisKarteRuht(form); };
        BaseHooks::ScopedMessageService meldungen(&ToMessages::instance());
        DateiDialoge dateien;
        dateien.aufrufe = &u.aufrufe;
        BaseHooks::ScopedFileDialogs dateiHook(&dateien);
        BaseHooks::ScopedUrlOpener links([&u](const QString& ziel) {
            u.aufrufe << QStringLiteral("Link:") + ziel;
            return true;
        });
        BaseHooks::ScopedSeam<&TKarteFlaggenEingCtrl::EingabeErsatz> flaggen(
            [&u](QWidget*, TdbDFlaggen&, bool, bool, double, double, double) {
                u.aufrufe << QStringLiteral("Fenster:Flaggendialog");
                return false;
            });
        BaseHooks::ScopedSeam<&TPrinterSS::DruckDialog> druck([&u](QPrinter&) {
            u.aufrufe << QStringLiteral("Fenster:Druckdialog");
            return false;
        });
        // Any other window that opens is recorded and closed while it runs.
        QTimer waechter;
        waechter.setInterval(20);
        QObject::connect(&waechter, &QTimer::timeout, [&u] {
            QWidget* neu = QApplication::activeModalWidget();
            if (!neu)
                for (QWidget* t : QApplication::topLevelWidgets())
                    if (t->isVisible() && !u.fensterVorher.contains(t) && !qobject_cast<QMenu*>(t)
                        && !t->inherits("QTipLabel") && t->windowType() != Qt::Popup) {
                        neu = t;
                        break;
                    }
            if (!neu)
                return;
            u.aufrufe << QStringLiteral("Fenster:") + QString::fromLatin1(neu->metaObject()->className())
                    + u'/' + neu->objectName();
            if (auto* d = qobject_cast<QDialog*>(neu))
                d->reject();
            else
                neu->close();
        });

        w.resize(1280, 1000);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        ASSERT_TRUE(warteBisKarteRuht(f));
        u.leseLogbuch();
        if (HasFatalFailure())
            return;
        u.neuerLeuchtturm();
        dienste.KarteDeInit();
        dienste.KarteInit();
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->isVisible())
                u.fensterVorher.insert(t);
        waechter.start();
        const SetupsPersistenzHooks::Ebenen ebenenAnfang = f.ebenen();
        const auto grundzustand = [&] {
            // As the home-page entry leaves it: the map page, no view, the start layers, zoom 0.
            for (QMenu* m : { f.kartemenue, f.flaggemenue })
                m->hide();
            dienste.KarteHideAll();
            w.HideAll();
            if (!(f.ebenen() == ebenenAnfang))
                f.setEbenen(ebenenAnfang);
            if (f.rDLmv6_->isChecked())
                u.klicke(f.rWeltmv6_);
            dienste.ResetZoom();
            u.ruhe();
        };

        // Every control the window shows in any of its states has a row.
        std::set<QString> mitZeile;
        for (const Fall& c : faelle)
            mitZeile.insert(c.name);
        std::map<QString, std::set<QString>> gezeigtIn;
        const auto sammle = [&](const QString& ansicht) {
            for (const QString& n : erreichbareKnoepfe(w))
                gezeigtIn[n].insert(ansicht);
        };
        grundzustand();
        sammle(QString());
        for (const QString& a : kAnsichten) {
            grundzustand();
            u.klicke(a);
            u.ruhe();
            sammle(a);
        }
        grundzustand();
        for (const auto& [name, ansichten] : gezeigtIn)
            EXPECT_TRUE(mitZeile.count(name))
                << "no row for the control " << name.toStdString() << " shown in "
                << (ansichten.begin()->isEmpty() ? "the map" : ansichten.begin()->toStdString());
        QStringList menues = hauptmenuePfade(w);
        for (QMenu* m : { f.kartemenue, f.flaggemenue })
            for (QAction* a : m->findChildren<QAction*>())
                if (!a->menu() && !a->objectName().isEmpty() && !a->isSeparator())
                    menues << a->objectName();
        for (const QString& m : menues)
            EXPECT_TRUE(mitZeile.count(m)) << "no row for the menu entry " << m.toStdString();

        for (const Fall& c : faelle) {
            SCOPED_TRACE(c.name.toStdString());
            if (c.wirkung == W::NieGezeigt) {
                EXPECT_FALSE(gezeigtIn.count(c.name)) << "switched off, but shown";
                continue;
            }
            grundzustand();
            if (!c.ansicht.isEmpty()) {
                u.klicke(c.ansicht);
                u.ruhe();
            }
            if (c.vorher)
                c.vorher(u);
            u.ruhe();

            // The control as the user reaches it.
            QAbstractButton* knopf = nullptr;
            QAction* aktion = nullptr;
            QLabel* link = nullptr;
            switch (c.art) {
            case Art::Knopf:
                knopf = u.knopf(c.name);
                ASSERT_NE(knopf, nullptr);
                EXPECT_TRUE(knopf->isVisibleTo(&w));
                EXPECT_TRUE(knopf->isEnabled());
                break;
            case Art::Hauptmenue:
                aktion = hauptmenueAktion(w, c.name);
                ASSERT_NE(aktion, nullptr);
                EXPECT_TRUE(aktion->isEnabled());
                break;
            case Art::Kartenmenue:
            case Art::Flaggenmenue: {
                QMenu* m = c.art == Art::Kartenmenue ? f.kartemenue : f.flaggemenue;
                EXPECT_TRUE(m->isVisible()) << "the menu did not open";
                aktion = menueAktion(m, c.name);
                ASSERT_NE(aktion, nullptr);
                EXPECT_TRUE(aktion->isEnabled());
                break;
            }
            case Art::Link:
                link = u.link(c.name);
                ASSERT_NE(link, nullptr);
                EXPECT_TRUE(link->isVisibleTo(&w));
                break;
            }
            if (::testing::Test::HasFatalFailure())
                return;

            u.fensterVorher.clear();
            for (QWidget* t : QApplication::topLevelWidgets())
                if (t->isVisible())
                    u.fensterVorher.insert(t);
            if (c.wirkung == W::Eingabe) {
                // The view as the input showed it so far.
                u.klicke(c.detail);
                u.ruhe();
            }
            const Bild vorher = u.erfasse();
            const size_t meldungenVorher = ToMessages::instance().testAnzeigen.size();
            u.aufrufe.clear();
            if (knopf) {
                u.klicke(knopf);
            } else if (aktion) {
                for (QMenu* m : { f.kartemenue, f.flaggemenue })
                    m->hide();
                aktion->trigger();
            } else if (link) {
                QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
            }
            if (c.wirkung == W::Ende) {
                EXPECT_TRUE(QTest::qWaitFor([&] { return !w.isVisible(); }, 5000));
                break;
            }
            u.ruhe();
            const Bild nachher = u.erfasse();
            QStringList meldungenNeu;
            for (size_t i = meldungenVorher; i < ToMessages::instance().testAnzeigen.size(); ++i) {
                const auto& a = ToMessages::instance().testAnzeigen[i];
                meldungenNeu << a.caption + u'|' + a.ueberschrift + u'|' + a.text;
            }
            const QString was = u.aufrufe.join(QStringLiteral("; ")) + QStringLiteral(" / ")
                + meldungenNeu.join(QStringLiteral("; "));

            switch (c.wirkung) {
            case W::Fenster:
                EXPECT_TRUE(
                    std::any_of(u.aufrufe.begin(), u.aufrufe.end(),
                        [&](const QString& a) { return a.startsWith(u"Fenster:") && a.contains(c.detail); })
                    || std::any_of(u.aufrufe.begin(), u.aufrufe.end(),
                        [&](const QString& a) { return a.startsWith(c.detail); }))
                    << "expected the window " << c.detail.toStdString() << ", got: " << was.toStdString();
                break;
            case W::Meldung:
                EXPECT_TRUE(meldungenNeu.join(u'\n').contains(c.detail))
                    << "expected a notice with " << c.detail.toStdString() << ", got: " << was.toStdString();
                break;
            case W::Link:
                EXPECT_TRUE(std::any_of(u.aufrufe.begin(), u.aufrufe.end(),
                    [&](const QString& a) { return a.startsWith(u"Link:") && a.contains(c.detail); }))
                    << "got: " << was.toStdString();
                break;
            case W::Sichtbar: {
                QWidget* x = u.widget(c.detail);
                ASSERT_NE(x, nullptr);
                EXPECT_TRUE(x->isVisibleTo(&w)) << c.detail.toStdString() << " not shown";
                break;
            }
            case W::Versteckt: {
                QWidget* x = u.widget(c.detail);
                EXPECT_FALSE(x && x->isVisibleTo(&w)) << c.detail.toStdString() << " still shown";
                break;
            }
            case W::Karte:
                EXPECT_FALSE(vorher.karteGleich(nachher))
                    << "the map did not change; got: " << was.toStdString();
                break;
            case W::Werkzeug:
                EXPECT_EQ(int(f.Karte_->b_zoomlinse), c.detail.toInt());
                break;
            case W::Eingabe: {
                // The same view shown once more, now with the changed input.
                u.klicke(c.detail);
                u.ruhe();
                EXPECT_FALSE(u.erfasse().karteGleich(vorher))
                    << "the view shows the same with the changed input";
                break;
            }
            case W::Zustand: {
                // The control's own check mark alone is no effect.
                const auto ohneSelbst = [&](QStringList z) {
                    z.removeIf([&](const QString& e) { return e.startsWith(c.name + u'|'); });
                    return z;
                };
                EXPECT_TRUE(ohneSelbst(vorher.zustand) != ohneSelbst(nachher.zustand)
                    || vorher.karte != nachher.karte || !u.aufrufe.isEmpty() || !meldungenNeu.isEmpty())
                    << "nothing changed";
                break;
            }
            case W::Eigen:
                EXPECT_TRUE(c.pruefe(u)) << "got: " << was.toStdString();
                break;
            case W::Ende:
            case W::NieGezeigt:
                break;
            }
        }
        waechter.stop();
    });
}

} // namespace bedienelemente
