// The QSL card libraries driven headless: cards added, changed and deleted through the window,
// groups, the search, the listing cache, the folder library, the viewer and the thumbnails.
#include "base/BaseHooks.h"
#include "common/XvfbLauf.h"
#include "photos/FotoHooks.h"
#include "photos/FotoTestUmgebung.h"
#include "photos/TFotoFkt.h"
#include "photos/qsl/QSLRegeln.h"
#include "photos/qsl/TDKModulQSLBibliothekenFkt.h"
#include "photos/qsl/TQSLBildDelegate.h"
#include "photos/qsl/TQSLBildModell.h"
#include "photos/qsl/TQSLKarten.h"
#include "photos/qsl/TQSLListeModell.h"
#include "photos/qsl/TQSLThumbLader.h"
#include "photos/qsl/TScanEinlesenCtrl.h"
#include "photos/qsl/TScanEinlesenForm.h"
#include "photos/qsl/TshowQSLForm.h"
#include "ui/TpzBitBtn.h"
#include "ui/UiHooks.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSlider>
#include <QStackedWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <sqlite3.h>

namespace {

class QSLFensterTest : public FotoTest
{
protected:
    QByteArray alteDaten = qgetenv("XDG_DATA_HOME");
    // The card viewer serves the picture store, as in the program.
    FotoHooks::Scoped fotoHooks { TDKModulQSLBibliothekenFkt::Hooks() };

    QSLFensterTest()
    {
        qputenv("XDG_DATA_HOME", (dir.path() + QStringLiteral("/xdg")).toUtf8());
        QDir().mkpath(dir.path() + QStringLiteral("/xdg"));
        prefixe({ { "DL", "Deutschland", 230 }, { "F", "Frankreich", 227 } });
    }
    ~QSLFensterTest() override { qputenv("XDG_DATA_HOME", alteDaten); }

    // A card of the own library; a back side when hinten is given. Returns the front's number.
    int32_t karte(const QString& titel, const QString& bemerkung = QString(), bool hinten = false)
    {
        TdbFoto s(eQSLFotoWj);
        s.fuerAddTitel = titel;
        s.fuerAddBemerkungAutor = bemerkung;
        s.fuerAddZwei = hinten;
        s.fuerAddADIF = 230;
        EXPECT_TRUE(s.Add(jpg(titel + QStringLiteral(".jpg"), 80, 60), 0, false, false));
        const int32_t nr = s.getMaxBildNr();
        if (hinten) {
            s.fuerAddVorderseiteNr = nr;
            EXPECT_TRUE(s.Add(jpg(titel + QStringLiteral("_r.jpg"), 40, 60, Qt::green), 0, false, false));
        }
        return nr;
    }

    std::unique_ptr<TQSLKarten> fenster()
    {
        auto f = std::make_unique<TQSLKarten>();
        f->DoOnFormShow();
        return f;
    }
    static void waehleZeile(TQSLKarten& f, int row)
    {
        f.listeqsl->setCurrentIndex(f.listeModell()->index(row, 0));
    }
    static void ansicht(TQSLKarten& f, int i)
    {
        f.eAnsichtQSL->setCurrentIndex(i);
        QMetaObject::invokeMethod(f.eAnsichtQSL, "activated", Q_ARG(int, i));
    }
    // What a restart leaves: the database files and the listing cache file, nothing in memory.
    static void neustart()
    {
        QString offen;
        ToDBFkt().Schliesse_Datenbanken(offen);
        ToSQLiteDriverListe().SchliesseConnections(false);
        ASSERT_TRUE(ToDBFkt().Initialisiere_Datenbanken());
    }
    QStringList cacheZeilen() const
    {
        QFile c(temp + QStringLiteral("eQSLFotowj.dat"));
        if (!c.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLatin1(c.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
    // No card in the own library and no listing cache.
    void leereKarten()
    {
        TdbFoto s(eQSLFotoWj); // the table is made with its first store
        ausfuehren(eTreiberTabUserFotos, QStringLiteral("DELETE FROM WJQSL"));
        QFile::remove(temp + QStringLiteral("eQSLFotowj.dat"));
    }
    // Opens the viewer on the card in list row row as the window's view button does and hands
    // it to pruefe.
    void imViewer(TQSLKarten& f, int row, const std::function<void(TshowQSLForm&)>& pruefe)
    {
        waehleZeile(f, row);
        int gezeigt = 0;
        {
            BaseHooks::ScopedSeam<&TshowQSLForm::ModalErsatz> zeige([&](TshowQSLForm& v) {
                ++gezeigt;
                v.zeigebild(true, false);
                pruefe(v);
            });
            EXPECT_TRUE(f.btnQSLAnsichtdk5->isEnabled());
            f.btnQSLAnsichtdk5->click();
        }
        EXPECT_EQ(gezeigt, 1);
    }
    // The colour in the middle of what the viewer shows.
    static QColor mitte(TshowQSLForm& v)
    {
        const QImage b = v.angezeigtesBild();
        return b.isNull() ? QColor() : b.pixelColor(b.width() / 2, b.height() / 2);
    }
    static QStringList texte(TQSLKarten& f)
    {
        QStringList r;
        for (int i = 0; i < f.listeModell()->rowCount(); ++i)
            r << f.listeModell()->text(i);
        return r;
    }
};

TEST_F(QSLFensterTest, ListsTheOwnLibraryAndWritesItsCache)
{
    karte(QStringLiteral("DL1ABC"));
    karte(QStringLiteral("F5XYZ"), QStringLiteral("Paris"));
    auto f = fenster();
    EXPECT_EQ(f->eOrdner->itemText(0), QStringLiteral("Morvath"));
    EXPECT_EQ(f->listeModell()->rowCount(), 2);
    // Texts are made only for rows that are asked for.
    EXPECT_EQ(f->listeModell()->gemachteTexte(), 0);
    EXPECT_TRUE(f->listeModell()->text(0).endsWith(u']'));
    EXPECT_EQ(f->listeModell()->gemachteTexte(), 1);
    EXPECT_TRUE(QFile::exists(temp + QStringLiteral("eQSLFotowj.dat")));
    EXPECT_EQ(f->schalterQSLdk5->title(), QStringLiteral("QSL-Karten (2)"));
    EXPECT_EQ(fehler(), "");

    // A second window lists from the cache without reading the table.
    auto g = fenster();
    EXPECT_EQ(g->listeModell()->rowCount(), 2);
    EXPECT_EQ(g->gelesenAusTabelle, 0);

    // Details: DXCC and country columns.
    ansicht(*g, 2);
    EXPECT_EQ(g->listeModell()->index(0, 2).data().toString(), QStringLiteral("Deutschland"));
}

TEST_F(QSLFensterTest, DamagedCacheLinesAreSkipped)
{
    const int32_t a = karte(QStringLiteral("DL1ABC"));
    QFile c(temp + QStringLiteral("eQSLFotowj.dat"));
    ASSERT_TRUE(c.open(QIODevice::WriteOnly));
    c.write("kaputt\r\n;;;\r\nDL1ABC;;" + QByteArray::number(a) + ";2\r\n\xff\xfe;x;y\r\n");
    c.close();
    auto f = fenster();
    EXPECT_EQ(f->listeModell()->nummern(), QStringList { QString::number(a) });
}

TEST_F(QSLFensterTest, CacheRebuildDropsTheStaleList)
{
    const int32_t a = karte(QStringLiteral("DL1ABC"));
    QFile c(temp + QStringLiteral("eQSLFotowj.dat"));
    ASSERT_TRUE(c.open(QIODevice::WriteOnly));
    c.write("DL1ABC;;" + QByteArray::number(a) + ";2\r\nALT;;99;2\r\n");
    c.close();
    auto f = fenster();
    EXPECT_EQ(f->listeModell()->rowCount(), 2); // the stale line is listed from the cache
    f->lcacheneuaufbau->click();
    EXPECT_EQ(f->listeModell()->nummern(), QStringList { QString::number(a) });
    QFile n(temp + QStringLiteral("eQSLFotowj.dat"));
    ASSERT_TRUE(n.open(QIODevice::ReadOnly));
    EXPECT_FALSE(n.readAll().contains("ALT"));
}

TEST_F(QSLFensterTest, SearchTextIsBoundNotSpliced)
{
    karte(QStringLiteral("O'BRIEN"));
    karte(QStringLiteral("DL1ABC"), QStringLiteral("a''b"));
    QFile::remove(temp + QStringLiteral("eQSLFotowj.dat"));
    struct Fall
    {
        QString suche;
        int treffer;
    };
    const Fall faelle[] = {
        { QStringLiteral("'"), 2 },
        { QStringLiteral("''"), 1 },
        { QStringLiteral("') OR 1=1 --"), 0 },
        { QString(QChar(0)), 0 },
        { QStringLiteral("O'B"), 1 },
    };
    for (const Fall& fall : faelle) {
        TQSLKarten f;
        f.esucheqsl->setText(fall.suche);
        f.DoOnFormShow();
        EXPECT_EQ(f.listeModell()->rowCount(), fall.treffer) << fall.suche.toStdString();
        // The first listing with a search creates no cache in memory.
        EXPECT_FALSE(f.tsallewj.has_value());
    }
    EXPECT_EQ(fehler(), "");
}

TEST_F(QSLFensterTest, TwoSidedCardAddedChangedAndDeleted)
{
    const QString vorn = jpg(QStringLiteral("vorn.jpg")), hinten = jpg(QStringLiteral("hinten.jpg"), 30, 60);
    auto f = fenster();
    BaseHooks::ScopedSeam<&TScanEinlesenCtrl::DialogErsatz> anlegen([&](TScanEinlesenCtrl& c) {
        c.FileList1 = { vorn };
        c.Filelist2 = { hinten };
        c.DXCC = QStringLiteral("DL  Deutschland[230]");
        c.Titel = QStringLiteral("DL1ABC");
        c.Bemerkung = QStringLiteral("Contest");
        c.Loc = QStringLiteral("JN88EE");
        return true;
    });
    dienst.answers = { true }; // reload after every change
    f->btnQSLneudk6->click();
    ASSERT_EQ(f->listeModell()->rowCount(), 1);
    EXPECT_TRUE(f->immeraktualisieren);
    const int32_t nr = f->listeModell()->nummer(0);
    {
        TdbFoto s(eQSLFotoWj);
        ASSERT_TRUE(s.FindeMitNr(nr, -1));
        EXPECT_EQ(s.getTitel(false), QStringLiteral("DL1ABC"));
        EXPECT_EQ(s.getADIF(), 230);
        EXPECT_TRUE(s.HatRueckseite());
    }
    // The cache line of the new card went to the file at once.
    QFile c(temp + QStringLiteral("eQSLFotowj.dat"));
    ASSERT_TRUE(c.open(QIODevice::ReadOnly));
    EXPECT_TRUE(c.readAll().contains("DL1ABC"));
    c.close();

    // Into a group, then changed.
    f->eGruppe->setCurrentIndex(0);
    waehleZeile(*f, 0);
    f->btnInGruppedk5Click();
    EXPECT_EQ(f->ListeItemDataGruppe, QStringList { QString::number(nr) });
    EXPECT_EQ(f->eGruppe->itemText(0), QStringLiteral("Standard"));

    // A changed locator is stored like title and remark, on both sides; an emptied one stays.
    QString neuerLoc = QStringLiteral("JN78SF");
    BaseHooks::ScopedSeam<&TScanEinlesenCtrl::DialogErsatz> aendern([&](TScanEinlesenCtrl& c) {
        EXPECT_EQ(c.Mode, eScanEinlesenQSLVerwAendern);
        c.DXCC = QStringLiteral("F  Frankreich[227]");
        c.Titel = QStringLiteral("F5NEU");
        c.Bemerkung = QString();
        c.Loc = neuerLoc;
        return true;
    });
    for (const QString& loc : { QStringLiteral("JN78SF"), QString() }) {
        neuerLoc = loc;
        waehleZeile(*f, 0);
        f->btnQSLaenderndk5Click();
        // What a reopen of the change dialog reads: the stored card.
        TdbFoto s(eQSLFotoWj);
        ASSERT_TRUE(s.FindeMitNr(nr, -1));
        EXPECT_EQ(s.getTitel(false), QStringLiteral("F5NEU"));
        EXPECT_EQ(s.getBemerkungAutor(false), QStringLiteral("Contest")); // an emptied remark stays
        EXPECT_EQ(s.getADIF(), 227);
        EXPECT_EQ(s.getLoc(), QStringLiteral("JN78SF"));
        ASSERT_TRUE(s.FindeRueckseite());
        EXPECT_EQ(s.getTitel(false), QStringLiteral("F5NEU"));
        EXPECT_EQ(s.getLoc(), QStringLiteral("JN78SF"));
    }
    // Only one question per window.
    EXPECT_EQ(dienst.kinds().count(QStringLiteral("JaNeinFrage")), 1);

    // Deleting asks first; "Nein" keeps card and back side.
    waehleZeile(*f, 0);
    dienst.answers = { false };
    f->btnQSLLoeschendk5Click();
    ASSERT_EQ(dienst.kinds().count(QStringLiteral("JaNeinFrage")), 2);
    EXPECT_EQ(dienst.shown.back().caption, QStringLiteral("QSL-Karte löschen"));
    EXPECT_EQ(dienst.shown.back().ueberschrift, QStringLiteral("F5NEU"));
    EXPECT_TRUE(dienst.shown.back().text.contains(QStringLiteral("Rückseite")));
    EXPECT_EQ(f->listeModell()->rowCount(), 1);
    EXPECT_EQ(zeilen(eTreiberTabUserFotos, QStringLiteral("SELECT QSLNr FROM WJQSL")).size(), 2);
    EXPECT_EQ(f->ListeItemDataGruppe, QStringList { QString::number(nr) });

    waehleZeile(*f, 0);
    dienst.answers = { true };
    f->btnQSLLoeschendk5Click();
    EXPECT_EQ(f->listeModell()->rowCount(), 0);
    EXPECT_TRUE(f->ListeItemDataGruppe.isEmpty());
    EXPECT_TRUE(zeilen(eTreiberTabUserFotos, QStringLiteral("SELECT QSLNr FROM WJQSL")).isEmpty());
    EXPECT_TRUE(
        zeilen(eTreiberTabUserFotos, QStringLiteral("SELECT aQSLNr FROM WJQSLG2 WHERE aQSLNr<>0")).isEmpty());
    EXPECT_EQ(fehler(), "");
}

// A call's "/" is part of the title: added through the window, a card keeps it in the store,
// the short list, the picture view (from the table and from the listing cache), the viewer, the
// change dialog and the delete question; a change of the remark alone stores the title as it was.
TEST_F(QSLFensterTest, TitlesKeepTheirSlashesEverywhere)
{
    const QString vorn = jpg(QStringLiteral("vorn.jpg"));
    struct Fall
    {
        const char* titel;
    };
    const Fall faelle[] = { { "F5XYZ/P" }, { "DL/F5XYZ" }, { "VP2V/W1AW/P" }, { "F5XYZ" } };
    for (const Fall& fall : faelle) {
        const QString titel = QString::fromLatin1(fall.titel);
        SCOPED_TRACE(fall.titel);
        leereKarten();
        auto f = fenster();
        {
            BaseHooks::ScopedSeam<&TScanEinlesenCtrl::DialogErsatz> anlegen([&](TScanEinlesenCtrl& c) {
                c.FileList1 = { vorn };
                c.DXCC = QStringLiteral("F  Frankreich[227]");
                c.Titel = titel;
                c.Bemerkung = QStringLiteral("Paris");
                return true;
            });
            dienst.answers = { true };
            f->btnQSLneudk6->click();
        }
        ASSERT_EQ(f->listeModell()->rowCount(), 1);
        const int32_t nr = f->listeModell()->nummer(0);
        const QString nrText = QString::number(nr);
        const QString gespeichert
            = QStringLiteral("SELECT Titel||'|'||Bemerkung FROM WJQSL WHERE QSLNr=") + nrText;
        EXPECT_EQ(
            zeilen(eTreiberTabUserFotos, gespeichert), QStringList { titel + QStringLiteral("|Paris") });
        EXPECT_EQ(texte(*f), QStringList { titel + QStringLiteral(" [") + nrText + u']' });
        ansicht(*f, 0);
        ASSERT_EQ(f->bildModell()->rowCount(), 1);
        EXPECT_EQ(f->bildModell()->caption(0), titel);
        // A second window lists from the cache the first one wrote.
        {
            auto zweites = fenster();
            ansicht(*zweites, 0);
            EXPECT_EQ(zweites->gelesenAusTabelle, 0);
            ASSERT_EQ(zweites->bildModell()->rowCount(), 1);
            EXPECT_EQ(zweites->bildModell()->caption(0), titel);
        }
        ansicht(*f, 1);
        imViewer(*f, 0, [&](TshowQSLForm& v) {
            EXPECT_EQ(v.findChild<QLabel*>(QStringLiteral("lTitel"))->text(), titel);
        });

        // The change dialog shows the title whole; only the remark is changed.
        QString imDialog;
        QTimer ok;
        QObject::connect(&ok, &QTimer::timeout, [&] {
            auto* d = qobject_cast<TScanEinlesenForm*>(QApplication::activeModalWidget());
            if (!d)
                return;
            ok.stop();
            imDialog = d->eTitel->text();
            d->eTitel->setFocus();
            d->eBemerk->setFocus(); // passing through the title field changes nothing
            d->eBemerk->setPlainText(QStringLiteral("Lyon"));
            d->btnOK->click();
        });
        ok.start(10);
        waehleZeile(*f, 0);
        f->btnQSLaenderndk5Click();
        ok.stop();
        EXPECT_EQ(imDialog, titel);
        EXPECT_EQ(zeilen(eTreiberTabUserFotos, gespeichert), QStringList { titel + QStringLiteral("|Lyon") });
        EXPECT_EQ(texte(*f), QStringList { titel + QStringLiteral(" [") + nrText + u']' });
        {
            TdbFoto s(eQSLFotoWj);
            ASSERT_TRUE(s.FindeMitNr(nr, -1));
            EXPECT_EQ(s.getTitel(false), titel);
            EXPECT_EQ(s.getADIF(), 227);
        }

        // The delete question names the card by its whole title.
        waehleZeile(*f, 0);
        dienst.answers = { false };
        f->btnQSLLoeschendk5Click();
        ASSERT_FALSE(dienst.shown.empty());
        EXPECT_EQ(dienst.shown.back().ueberschrift, titel);
    }
    EXPECT_EQ(fehler(), "");
}

// A change stores what the user changed and nothing the dialog only showed: a card without a
// title shows its country, one without a locator the locator of its call, one of an entity the
// list does not hold the first entry; left alone, none of these is written to the card.
TEST_F(QSLFensterTest, ChangeStoresOnlyWhatTheUserChanged)
{
    struct Fall
    {
        const char* titel;
        int adif;
        const char* dialogTitel;
        const char* neuerTitel; // nullptr: left as shown
        const char* sollTitel;
        int sollAdif;
    };
    const Fall faelle[] = {
        { "", 230, "Deutschland", nullptr, "", 230 },
        { "3", 230, "Deutschland", nullptr, "3", 230 },
        { "DL1ABC", 291, "DL1ABC", nullptr, "DL1ABC", 291 }, // 291 is not in the dialog's list
        { "", 230, "Deutschland", "DL/F5XYZ", "DL/F5XYZ", 230 },
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(std::string("\"") + fall.titel + "\" -> " + (fall.neuerTitel ? fall.neuerTitel : "-"));
        leereKarten();
        TdbFoto neu(eQSLFotoWj);
        neu.fuerAddTitel = QString::fromLatin1(fall.titel);
        neu.fuerAddBemerkungAutor = QStringLiteral("alt");
        neu.fuerAddADIF = fall.adif;
        ASSERT_TRUE(neu.Add(jpg(QStringLiteral("k.jpg")), 0, false, false));
        const int32_t nr = neu.getMaxBildNr();
        auto f = fenster();
        QString imDialog;
        QTimer ok;
        QObject::connect(&ok, &QTimer::timeout, [&] {
            auto* d = qobject_cast<TScanEinlesenForm*>(QApplication::activeModalWidget());
            if (!d)
                return;
            ok.stop();
            imDialog = d->eTitel->text();
            if (fall.neuerTitel)
                d->eTitel->setText(QString::fromLatin1(fall.neuerTitel));
            d->eBemerk->setPlainText(QStringLiteral("neu"));
            d->btnOK->click();
        });
        ok.start(10);
        waehleZeile(*f, 0);
        f->btnQSLaenderndk5Click();
        ok.stop();
        EXPECT_EQ(imDialog, QString::fromLatin1(fall.dialogTitel));
        EXPECT_EQ(zeilen(eTreiberTabUserFotos,
                      QStringLiteral("SELECT Titel||'|'||Bemerkung||'|'||ADIF FROM WJQSL WHERE QSLNr=")
                          + QString::number(nr)),
            QStringList { QString::fromLatin1(fall.sollTitel) + QStringLiteral("|neu|")
                + QString::number(fall.sollAdif) });
        TdbFoto s(eQSLFotoWj);
        ASSERT_TRUE(s.FindeMitNr(nr, -1));
        EXPECT_EQ(s.Loc(), QString()) << "no locator was typed";
    }
    EXPECT_EQ(fehler(), "");
}

// In the picture view a click on a card chooses it as a click in a list does: "Ändern" and
// "Löschen" wake and act on that card; a click on a group's picture wakes the group's commands.
TEST_F(QSLFensterTest, AClickInThePictureViewChoosesTheCard)
{
    karte(QStringLiteral("A1"));
    const int32_t b = karte(QStringLiteral("B2"));
    auto f = fenster();
    f->resize(950, 560);
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    ansicht(*f, 0);
    ASSERT_EQ(f->bildModell()->rowCount(), 2);
    QCoreApplication::processEvents();
    // Grey until a card is chosen.
    for (TpzBitBtn* k : { f->btnQSLaenderndk6, f->btnQSLLoeschendk6 })
        EXPECT_FALSE(k->isEnabled()) << k->objectName().toStdString();
    const int zeile = f->bildModell()->nummern().indexOf(QString::number(b));
    ASSERT_GE(zeile, 0);
    const QRect kasten = f->ListViewQSL->visualRect(f->bildModell()->index(zeile));
    ASSERT_TRUE(f->ListViewQSL->viewport()->rect().contains(kasten.center()));
    QTest::mouseClick(f->ListViewQSL->viewport(), Qt::LeftButton, {}, kasten.center());
    for (TpzBitBtn* k :
        { f->btnQSLaenderndk5, f->btnQSLaenderndk6, f->btnQSLLoeschendk5, f->btnQSLLoeschendk6 })
        EXPECT_TRUE(k->isEnabled()) << k->objectName().toStdString();
    TdbFoto s(eQSLFotoWj);
    ASSERT_TRUE(f->FindeMarkierteQSL(s));
    EXPECT_EQ(s.getBildNr(), b);
    // "Ändern" opens the change of the clicked card.
    int32_t geaendert = 0;
    {
        BaseHooks::ScopedSeam<&TScanEinlesenCtrl::DialogErsatz> aendern([&](TScanEinlesenCtrl& c) {
            geaendert = c.dbFoto ? c.dbFoto->getBildNr() : -1;
            return false;
        });
        f->btnQSLaenderndk6->click();
    }
    EXPECT_EQ(geaendert, b);

    // The group side: a click on a picture of the group wakes its commands; the card side keeps
    // its card highlighted and so its commands awake.
    f->btnGruppenverwaltungClick();
    f->eGruppe->setCurrentIndex(0);
    f->btnInGruppedk5Click();
    ASSERT_EQ(f->ListeItemDataGruppe, QStringList { QString::number(b) });
    f->eAnsichtGruppe->setCurrentIndex(0);
    QMetaObject::invokeMethod(f->eAnsichtGruppe, "activated", Q_ARG(int, 0));
    ASSERT_EQ(f->gruppeBildModell()->rowCount(), 1);
    QCoreApplication::processEvents();
    for (TpzBitBtn* k : { f->btnAusGruppedk5, f->btnAusGruppedk6 })
        k->setEnabled(false);
    const QRect bild = f->ListViewGruppe->visualRect(f->gruppeBildModell()->index(0));
    QTest::mouseClick(f->ListViewGruppe->viewport(), Qt::LeftButton, {}, bild.center());
    for (TpzBitBtn* k : { f->btnAusGruppedk5, f->btnAusGruppedk6 })
        EXPECT_TRUE(k->isEnabled()) << k->objectName().toStdString();
    ASSERT_EQ(f->ListViewQSL->currentIndex().row(), zeile);
    for (TpzBitBtn* k :
        { f->btnQSLaenderndk5, f->btnQSLaenderndk6, f->btnQSLLoeschendk5, f->btnQSLLoeschendk6 })
        EXPECT_TRUE(k->isEnabled()) << k->objectName().toStdString();
    EXPECT_EQ(fehler(), "");
}

// A pick in the group box leaves the card list's chosen card highlighted, and its commands stay
// awake with it; without a chosen card they stay grey.
TEST_F(QSLFensterTest, APickInTheGroupBoxKeepsTheCommandsOfTheChosenCardAwake)
{
    karte(QStringLiteral("DL1ABC"));
    karte(QStringLiteral("F5XYZ"));
    auto f = fenster();
    f->btnGruppenverwaltungClick();
    for (const char* name : { "Urlaub", "Reise" }) {
        f->btnGruppeNeudk5Click();
        f->eGruppeName->setText(QLatin1String(name));
        f->btnGruppeOKClick();
    }
    ASSERT_GE(f->eGruppe->count(), 2);
    const auto karteKnoepfe = { f->btnQSLaenderndk5, f->btnQSLLoeschendk5, f->btnQSLLoeschendk6,
        f->btnQSLAnsichtdk5, f->btnQSLAnsichtdk6, f->btnSlideshowQSLdk5, f->btnSlideshowQSLdk6,
        f->btnInGruppedk5, f->btnInGruppedk6 };
    for (const bool gewaehlt : { true, false }) {
        SCOPED_TRACE(gewaehlt);
        if (gewaehlt) {
            waehleZeile(*f, 1);
        } else {
            f->listeqsl->setCurrentIndex(QModelIndex());
        }
        for (int g : { 0, 1 }) {
            // The user picks a group in the box.
            f->eGruppe->setCurrentIndex(g);
            emit f->eGruppe->activated(g);
            EXPECT_EQ(f->listeqsl->currentIndex().isValid(), gewaehlt);
            for (TpzBitBtn* k : karteKnoepfe)
                EXPECT_EQ(k->isEnabled(), gewaehlt) << k->objectName().toStdString();
        }
    }
    // And the chosen card goes into the picked group.
    waehleZeile(*f, 1);
    emit f->eGruppe->activated(f->eGruppe->findText(QStringLiteral("Urlaub")));
    f->eGruppe->setCurrentIndex(f->eGruppe->findText(QStringLiteral("Urlaub")));
    ASSERT_TRUE(f->btnInGruppedk5->isEnabled());
    f->btnInGruppedk5->click();
    EXPECT_EQ(f->ListeItemDataGruppe.size(), 1);
    EXPECT_EQ(fehler(), "");
}

// The commands that act on a card ("Ändern", "Löschen", "Ansicht", the card slideshow, "In
// Gruppe einfügen") are awake exactly while a card is chosen in the view shown: not after a
// listing, also not after a change whose listing is read anew; "Neu" needs no card.
TEST_F(QSLFensterTest, CardCommandsWakeOnlyWithAChosenCard)
{
    karte(QStringLiteral("A1"));
    karte(QStringLiteral("B2"));
    const auto kartenKnoepfe = [](TQSLKarten& f) {
        return std::vector<TpzBitBtn*> { f.btnQSLaenderndk5, f.btnQSLaenderndk6, f.btnQSLLoeschendk5,
            f.btnQSLLoeschendk6, f.btnQSLAnsichtdk5, f.btnQSLAnsichtdk6, f.btnSlideshowQSLdk5,
            f.btnSlideshowQSLdk6, f.btnInGruppedk5, f.btnInGruppedk6 };
    };
    const auto waehle = [](TQSLKarten& f, int row) {
        if (f.eAnsichtQSL->currentIndex() == 0)
            f.ListViewQSL->setCurrentIndex(f.bildModell()->index(row));
        else
            waehleZeile(f, row);
    };
    BaseHooks::ScopedSeam<&TScanEinlesenCtrl::DialogErsatz> aendern([](TScanEinlesenCtrl& c) {
        c.Bemerkung = QStringLiteral("geändert");
        return true;
    });
    struct Fall
    {
        const char* name;
        int ansicht;
    };
    for (const Fall& fall : { Fall { "pictures", 0 }, Fall { "short list", 1 }, Fall { "details", 2 } }) {
        SCOPED_TRACE(fall.name);
        dienst.shown.clear();
        auto f = fenster();
        ansicht(*f, fall.ansicht);
        const auto wach = [&](bool an) {
            for (TpzBitBtn* k : kartenKnoepfe(*f))
                EXPECT_EQ(k->isEnabled(), an) << k->objectName().toStdString();
            EXPECT_TRUE(f->btnQSLneudk6->isEnabled()) << "a new card needs none chosen";
        };
        {
            SCOPED_TRACE("listed");
            wach(false);
        }
        waehle(*f, 1);
        {
            SCOPED_TRACE("chosen");
            wach(true);
        }
        // Changed with the listing read after every change: the new listing has no card chosen.
        dienst.answers = { true };
        f->btnQSLaenderndk5->click();
        ASSERT_TRUE(f->immeraktualisieren);
        {
            SCOPED_TRACE("changed and listed anew");
            wach(false);
            TdbFoto s(eQSLFotoWj);
            EXPECT_FALSE(f->FindeMarkierteQSL(s));
        }
        waehle(*f, 0);
        {
            SCOPED_TRACE("chosen again");
            wach(true);
        }
        // Another view of the same listing has its own choice.
        ansicht(*f, fall.ansicht == 0 ? 1 : 0);
        {
            SCOPED_TRACE("another view");
            wach(false);
        }
        EXPECT_EQ(fehler(), "");
    }
}

// A deleted card leaves the card listing and the group at once, whether the listing is read
// anew after every change or not, in every view, listed from the table or from the listing
// cache; nothing stays chosen, and the next card chosen is the one the commands act on.
TEST_F(QSLFensterTest, ADeletedCardLeavesTheListingsWhateverTheAnswer)
{
    struct Fall
    {
        int ansicht;
        bool ausCache;
        bool neuLesen;
    };
    std::vector<Fall> faelle;
    for (int ansicht : { 0, 1, 2 })
        for (bool ausCache : { false, true })
            for (bool neuLesen : { false, true })
                faelle.push_back({ ansicht, ausCache, neuLesen });
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(testing::Message()
            << "view " << fall.ansicht << (fall.ausCache ? ", from the cache" : "")
            << (fall.neuLesen ? ", listing read anew" : ", listing kept"));
        leereKarten();
        const int32_t a = karte(QStringLiteral("A1"), QStringLiteral("Karte"));
        const int32_t b = karte(QStringLiteral("B2"), QStringLiteral("Karte"));
        const int32_t c = karte(QStringLiteral("C3"), QStringLiteral("Karte"));
        // A search lists from the table; without one the window lists from the listing cache.
        auto f = std::make_unique<TQSLKarten>();
        f->esucheqsl->setText(fall.ausCache ? QString() : QStringLiteral("Karte"));
        f->DoOnFormShow();
        ASSERT_EQ(f->tsallewj.has_value(), fall.ausCache);
        // B2 also in the standard group, whose members are listed.
        f->eGruppe->setCurrentIndex(0);
        waehleZeile(*f, int(f->listeModell()->nummern().indexOf(QString::number(b))));
        f->btnInGruppedk5Click();
        f->eAnsichtGruppe->setCurrentIndex(1);
        QMetaObject::invokeMethod(f->eAnsichtGruppe, "activated", Q_ARG(int, 1));
        ASSERT_EQ(f->gruppeListeModell()->nummern(), QStringList { QString::number(b) });

        ansicht(*f, fall.ansicht);
        const bool bilder = fall.ansicht == 0;
        const auto nummern
            = [&] { return bilder ? f->bildModell()->nummern() : f->listeModell()->nummern(); };
        const auto waehle = [&](int32_t nr) {
            const int row = int(nummern().indexOf(QString::number(nr)));
            ASSERT_GE(row, 0);
            if (bilder)
                f->ListViewQSL->setCurrentIndex(f->bildModell()->index(row));
            else
                waehleZeile(*f, row);
        };
        waehle(b);
        ASSERT_TRUE(f->btnQSLLoeschendk5->isEnabled());
        dienst.answers = { true, fall.neuLesen };
        f->btnQSLLoeschendk5->click();
        ASSERT_EQ(f->immeraktualisieren, fall.neuLesen);
        {
            TdbFoto s(eQSLFotoWj);
            EXPECT_FALSE(s.FindeMitNr(b, -1) && s.getBildNr() == b) << "the card is deleted";
        }
        QStringList rest { QString::number(a), QString::number(c) };
        QStringList gezeigt = nummern();
        gezeigt.sort();
        rest.sort();
        EXPECT_EQ(gezeigt, rest);
        EXPECT_FALSE((bilder ? f->ListViewQSLNr : f->ListeQSLNr).contains(QString::number(b)))
            << "the viewer's list";
        EXPECT_EQ(f->schalterQSLdk5->title(), QStringLiteral("QSL-Karten (2)"));
        {
            TdbFoto s(eQSLFotoWj);
            EXPECT_FALSE(f->FindeMarkierteQSL(s)) << "no card stays chosen";
        }
        for (TpzBitBtn* k : { f->btnQSLaenderndk5, f->btnQSLLoeschendk5, f->btnQSLAnsichtdk5 })
            EXPECT_FALSE(k->isEnabled()) << k->objectName().toStdString();
        EXPECT_TRUE(f->gruppeListeModell()->nummern().isEmpty()) << "the group lists it no more";
        EXPECT_TRUE(f->ListeItemDataGruppe.isEmpty());

        // The next card chosen is the one a command acts on: "Nein" keeps it.
        waehle(c);
        TdbFoto s(eQSLFotoWj);
        ASSERT_TRUE(f->FindeMarkierteQSL(s));
        EXPECT_EQ(s.getBildNr(), c);
        dienst.answers = { false };
        f->btnQSLLoeschendk5->click();
        EXPECT_EQ(dienst.shown.back().ueberschrift, QStringLiteral("C3"));
        EXPECT_TRUE(nummern().contains(QString::number(c)));
        EXPECT_EQ(fehler(), "");
        dienst.shown.clear();
    }
}

TEST_F(QSLFensterTest, CardCommandsWithoutSelectionShowANotice)
{
    karte(QStringLiteral("DL1ABC"));
    auto f = fenster();
    f->btnQSLAnsichtdk5Click();
    ASSERT_FALSE(dienst.shown.empty());
    EXPECT_EQ(dienst.shown.back().ueberschrift, QStringLiteral("Keine Liste ausgewählt"));
}

TEST_F(QSLFensterTest, ImportTitlesNumberSeveralFiles)
{
    QStringList dateien;
    for (const char* n : { "a.jpg", "b.jpg", "c.jpg" })
        dateien << jpg(QString::fromLatin1(n));
    auto f = fenster();
    BaseHooks::ScopedSeam<&TScanEinlesenCtrl::DialogErsatz> scan([&](TScanEinlesenCtrl& c) {
        c.FileList1 = dateien;
        c.Titel = QStringLiteral("URLAUB");
        return true;
    });
    dienst.answers = { true };
    f->btnQSLneudk6->click();
    EXPECT_EQ(zeilen(eTreiberTabUserFotos, QStringLiteral("SELECT Titel FROM WJQSL ORDER BY QSLNr")),
        (QStringList {
            QStringLiteral("URLAUB 001"), QStringLiteral("URLAUB 002"), QStringLiteral("URLAUB 003") }));
}

TEST_F(QSLFensterTest, EachPasteGetsItsOwnFileAndIsStoredWhole)
{
    TScanEinlesenCtrl c(nullptr, eScanEinlesenQSLverwNeu, {}, nullptr, QString());
    QImage rot(20, 10, QImage::Format_RGB32), blau(20, 10, QImage::Format_RGB32);
    rot.fill(Qt::red);
    blau.fill(Qt::blue);
    const QString a = c.NeueEinfuegeDatei(rot), b = c.NeueEinfuegeDatei(blau);
    ASSERT_FALSE(a.isEmpty());
    ASSERT_FALSE(b.isEmpty());
    EXPECT_NE(a, b);
    QImage ra(a);
    EXPECT_GT(qRed(ra.pixel(5, 5)), 200); // the first paste is still the first picture
    EXPECT_TRUE(c.IstEingefuegt(a));
    EXPECT_FALSE(c.IstEingefuegt(jpg(QStringLiteral("x.jpg"))));

    // In folder-and-name mode a pasted side is stored whole and its temporary file goes.
    auto f = fenster();
    BaseHooks::ScopedSeam<&TScanEinlesenCtrl::DialogErsatz> scan([&](TScanEinlesenCtrl& k) {
        k.FileList1 = { k.NeueEinfuegeDatei(rot) };
        k.Titel = QStringLiteral("DL1ABC");
        k.IstVerzeichnis = true;
        return true;
    });
    f->btnQSLneudk6->click();
    TdbFoto s(eQSLFotoWj);
    ASSERT_TRUE(s.Erste(2, QString(), false));
    EXPECT_FALSE(s.getIstVerzeichnis());
    QImage bild;
    EXPECT_TRUE(s.LadeInBMP(bild, true, 0, false));
    EXPECT_EQ(QDir(temp).entryList({ QStringLiteral("scan-*") }).size(), 2); // only the two of above
}

TEST_F(QSLFensterTest, FolderLibraryDeletesOnlyInsideItsFolderToTheTrash)
{
    const QString ordner = dir.path() + QStringLiteral("/qslordner/");
    QDir().mkpath(ordner);
    ToSetups.getDirs()->setDirBildertauschQSL(ordner);
    for (const char* n : { "a.jpg", "b.jpg" }) {
        QFile d(ordner + QString::fromLatin1(n));
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        d.write(bildBytes(40, 30, Qt::red));
    }
    const QString fremd = jpg(QStringLiteral("fremd.jpg"));
    TdbFoto::LadeVerzeichnisQSL(QString());
    auto f = fenster();
    ToSetups.getDirs()->setDirBildertauschQSL(QString());
    const int idx = f->eOrdner->findText(QStringLiteral("QSL-Fotos"), Qt::MatchContains);
    ASSERT_GE(idx, 0);
    f->eOrdner->setCurrentIndex(idx);
    EXPECT_EQ(f->getBibliothek().typ, eVerzeichnisQSL);
    ansicht(*f, 0);
    ASSERT_EQ(f->bildModell()->rowCount(), 2);

    // An item that names a file elsewhere is refused.
    TarrLVItemData d = { f->bildModell()->item(0), f->bildModell()->item(1) };
    d[0].BemerkungAutor = fremd;
    f->bildModell()->setzeItems(d, { QStringLiteral("x"), QStringLiteral("y") });
    f->ListViewQSL->setCurrentIndex(f->bildModell()->index(0));
    f->btnQSLLoeschendk5Click();
    EXPECT_TRUE(QFile::exists(fremd));
    EXPECT_NE(fehler(), "");

    f->ListViewItemdataQSLchanged = true;
    f->initQSL();
    f->ListViewQSL->setCurrentIndex(f->bildModell()->index(0));
    const QString weg = f->bildModell()->item(0).BemerkungAutor;
    f->btnQSLLoeschendk5Click();
    EXPECT_FALSE(QFile::exists(weg));
    EXPECT_EQ(f->bildModell()->rowCount(), 1);
    EXPECT_FALSE(QDir(dir.path() + QStringLiteral("/xdg/Trash/files")).entryList(QDir::Files).isEmpty());
}

TEST_F(QSLFensterTest, GroupsCreatedRenamedFilledByDropAndDeleted)
{
    const int32_t a = karte(QStringLiteral("DL1ABC"));
    auto f = fenster();
    EXPECT_EQ(f->eGruppe->itemText(0), QStringLiteral("Standard"));
    f->btnGruppenverwaltungClick();
    EXPECT_TRUE(f->panelgruppe->isVisibleTo(f.get()));

    f->btnGruppeNeudk5Click();
    EXPECT_EQ(f->eGruppeName->maxLength(), 30);
    f->eGruppeName->setText(QStringLiteral("Urlaub"));
    f->btnGruppeOKClick();
    ASSERT_EQ(f->eGruppe->currentText(), QStringLiteral("Urlaub"));

    // A drop on the group side adds the selected card.
    waehleZeile(*f, 0);
    QMimeData mime;
    mime.setData(QStringLiteral("application/x-morvath-qsl"), "1");
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    f->eventFilter(f->listegruppe->viewport(), &drop);
    EXPECT_EQ(zeilen(eTreiberTabUserFotos, QStringLiteral("SELECT trim(Name)||'/'||aQSLNr FROM WJQSLG2")),
        QStringList { QStringLiteral("Urlaub/") + QString::number(a) });
    EXPECT_EQ(f->ListeItemDataGruppe, QStringList { QString::number(a) });

    // Renaming to its own name does nothing and ends.
    f->btnGruppeAenderndk5Click();
    f->btnGruppeOKClick();
    EXPECT_EQ(f->eGruppe->currentText(), QStringLiteral("Urlaub"));

    f->btnGruppeAenderndk5Click();
    f->eGruppeName->setText(QStringLiteral("Reise"));
    f->btnGruppeOKClick();
    EXPECT_EQ(f->eGruppe->currentText(), QStringLiteral("Reise"));
    EXPECT_EQ(zeilen(eTreiberTabUserFotos, QStringLiteral("SELECT DISTINCT trim(Name) FROM WJQSLG2")),
        QStringList { QStringLiteral("Reise") });
    EXPECT_EQ(f->ListeItemDataGruppe, QStringList { QString::number(a) });

    // Out of the group again.
    f->listegruppe->setCurrentIndex(f->gruppeListeModell()->index(0, 0));
    f->btnAusGruppedk5Click();
    EXPECT_TRUE(f->ListeItemDataGruppe.isEmpty());

    f->btnGruppeLoeschendk5Click();
    EXPECT_EQ(f->eGruppe->itemText(0), QStringLiteral("Standard"));
    EXPECT_EQ(fehler(), "");
}

// The group side's "Slideshow" and "Bild aus Gruppe entfernen" act on a card of the group: they
// wake only with one chosen, in the picture view and in the lists, and sleep again when the
// group's listing is read anew or another group is picked.
TEST_F(QSLFensterTest, GroupCommandsWakeOnlyWithAChosenCardOfTheGroup)
{
    karte(QStringLiteral("DL1ABC"));
    auto f = fenster();
    f->btnGruppenverwaltungClick();
    f->btnGruppeNeudk5Click();
    f->eGruppeName->setText(QStringLiteral("Urlaub"));
    f->btnGruppeOKClick();
    ASSERT_EQ(f->eGruppe->currentText(), QStringLiteral("Urlaub"));
    waehleZeile(*f, 0);
    f->btnInGruppedk5Click();
    const auto wach = [&](bool an) {
        for (TpzBitBtn* k :
            { f->btnAusGruppedk5, f->btnAusGruppedk6, f->btnSlideshowGruppeDk5, f->btnSlideshowGruppeDk6 })
            EXPECT_EQ(k->isEnabled(), an) << k->objectName().toStdString();
    };
    for (const int ansicht : { 0, 1, 2 }) {
        SCOPED_TRACE(ansicht);
        f->eAnsichtGruppe->setCurrentIndex(ansicht);
        emit f->eAnsichtGruppe->activated(ansicht);
        ASSERT_EQ(ansicht == 0 ? f->gruppeBildModell()->rowCount() : f->gruppeListeModell()->rowCount(), 1);
        // The group box touched, a group picked: no card of it is chosen.
        emit f->eGruppe->activated(f->eGruppe->currentIndex());
        wach(false);
        QAbstractItemView* v
            = ansicht == 0 ? static_cast<QAbstractItemView*>(f->ListViewGruppe) : f->listegruppe;
        v->setCurrentIndex(
            ansicht == 0 ? f->gruppeBildModell()->index(0) : f->gruppeListeModell()->index(0, 0));
        wach(true);
        f->ListeItemdataGruppechanged = f->ListViewItemdataGruppechanged = true;
        f->initGruppeInhalt();
        wach(false);
    }
    EXPECT_EQ(fehler(), "");
}

TEST_F(QSLFensterTest, ViewerStepsOverTheNumberList)
{
    const int32_t a = karte(QStringLiteral("A1"), QStringLiteral("Bem A"), true);
    const int32_t b = karte(QStringLiteral("B2"));
    const int32_t c = karte(QStringLiteral("C3"));
    const QStringList liste = { QString::number(c), QString::number(a), QString::number(b) };
    TdbFoto s(eQSLFotoWj);
    ASSERT_TRUE(s.FindeMitNr(c, -1));
    int gezeigt = 0;
    BaseHooks::ScopedSeam<&TshowQSLForm::ModalErsatz> zeige([&](TshowQSLForm& v) {
        ++gezeigt;
        v.zeigebild(true, false);
        auto* rueck = v.findChild<QPushButton*>(QStringLiteral("btnRueckseite"));
        auto* titel = v.findChild<QLabel*>(QStringLiteral("lTitel"));
        EXPECT_FALSE(rueck->isVisibleTo(&v));
        v.btnZurueckClick(); // before the first entry comes the last
        EXPECT_EQ(s.getBildNr(), b);
        v.btnVorClick(); // after the last the first
        EXPECT_EQ(s.getBildNr(), c);
        v.btnVorClick();
        EXPECT_EQ(s.getBildNr(), a);
        EXPECT_TRUE(rueck->isVisibleTo(&v));
        EXPECT_TRUE(rueck->isEnabled());
        v.btnRueckseiteClick();
        EXPECT_NE(s.getBildNr(), a);
        EXPECT_EQ(titel->text(), QStringLiteral("A1")); // the front's caption stays
        v.btnRueckseiteClick();
        EXPECT_EQ(s.getBildNr(), a);
        v.btnRueckseiteClick();
        v.btnVorClick(); // the back side is not in the list: the card's place counts
        EXPECT_EQ(s.getBildNr(), b);
        EXPECT_FALSE(rueck->isVisibleTo(&v));
        v.timerSlideshowTimer(); // the tick is a step, round past the last
        EXPECT_EQ(s.getBildNr(), c);
        EXPECT_FALSE(v.angezeigtesBild().isNull());

        // Slideshow: speed, pause, stop.
        v.btnSlideshowClick();
        EXPECT_TRUE(v.timer()->isActive());
        auto* track = v.findChild<QSlider*>(QStringLiteral("trackslideshow"));
        track->setValue(1);
        EXPECT_EQ(v.timer()->interval(), 1000);
        track->setValue(20);
        EXPECT_EQ(v.timer()->interval(), 20000);
        v.btnpauseClick();
        EXPECT_FALSE(v.timer()->isActive());
        v.btnweiterClick();
        EXPECT_TRUE(v.timer()->isActive());
        v.btnZurueckClick();
        v.btnZurueckClick();
        v.btnstopClick();
        EXPECT_FALSE(v.timer()->isActive());
        // Stopped on A1, which has a back side: it can be turned at once.
        EXPECT_EQ(s.getBildNr(), a);
        EXPECT_TRUE(rueck->isVisibleTo(&v));
        EXPECT_TRUE(rueck->isEnabled());
        // Stopped on a card without one, the button is neither shown nor usable.
        v.btnSlideshowClick();
        v.btnVorClick();
        v.btnstopClick();
        EXPECT_EQ(s.getBildNr(), b);
        EXPECT_FALSE(rueck->isVisibleTo(&v));
        EXPECT_FALSE(rueck->isEnabled());
    });
    EXPECT_TRUE(FotoFkt().ShowDBFoto(s, 1, &liste, QStringLiteral("Bibo")));
    EXPECT_EQ(gezeigt, 1);
}

// The steps and the slideshow button stand at one place whether the card shown has a back side
// or not, so clicks at one place keep stepping; after the slideshow a back side can be turned.
TEST_F(QSLFensterTest, ViewerButtonsStayInPlaceOnAnXDisplay)
{
    if (!xvfb_lauf::aufX()) {
        const xvfb_lauf::Ergebnis e = xvfb_lauf::aktuellenTestAufX();
        if (!e.gelaufen)
            GTEST_SKIP() << e.grund.toStdString();
        EXPECT_TRUE(e.bestanden) << e.ausgabe.toStdString();
        return;
    }
    const int32_t a = karte(QStringLiteral("A1"), QString(), true);
    const int32_t b = karte(QStringLiteral("B2"));
    const QStringList liste = { QString::number(a), QString::number(b) };
    TdbFoto s(eQSLFotoWj);
    ASSERT_TRUE(s.FindeMitNr(a, -1));
    int gezeigt = 0;
    BaseHooks::ScopedSeam<&TshowQSLForm::ModalErsatz> zeige([&](TshowQSLForm& v) {
        ++gezeigt;
        v.resize(800, 640);
        v.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
        const auto bild = [&](const QString& name) {
            QCoreApplication::processEvents();
            QTest::qWait(50);
            if (qEnvironmentVariableIsSet("MORVATH_BILDER"))
                v.screen()->grabWindow(v.winId()).save(
                    qEnvironmentVariable("MORVATH_BILDER") + QStringLiteral("/qsl-knoepfe-%1.png").arg(name));
        };
        const auto stellen = [&] {
            QList<QRect> r;
            for (const char* n : { "btnZurueck", "btnVor", "btnSlideshow" }) {
                auto* k = v.findChild<QPushButton*>(QString::fromLatin1(n));
                r << QRect(k->mapTo(&v, QPoint(0, 0)), k->size());
            }
            return r;
        };
        auto* rueck = v.findChild<QPushButton*>(QStringLiteral("btnRueckseite"));
        bild(QStringLiteral("mit-rueckseite"));
        ASSERT_TRUE(rueck->isVisible());
        const QList<QRect> vorher = stellen();
        // Clicks at the one place where ">" stood for the first card step on every time.
        const QPoint klick = vorher.at(1).center();
        for (int k = 0; k < 3; ++k) {
            const int32_t war = s.getBildNr();
            QTest::mouseClick(v.childAt(klick) ? v.childAt(klick) : &v, Qt::LeftButton, {},
                v.childAt(klick) ? v.childAt(klick)->mapFrom(&v, klick) : klick);
            QCoreApplication::processEvents();
            EXPECT_NE(s.getBildNr(), war) << k;
            EXPECT_EQ(rueck->isVisible(), s.getBildNr() == a) << k;
            EXPECT_EQ(stellen(), vorher) << k;
            bild(QStringLiteral("schritt-%1").arg(k));
        }
        // After the slideshow, stopped on the card with a back side, the back side can be turned.
        ASSERT_EQ(s.getBildNr(), b);
        v.btnSlideshowClick();
        v.btnVorClick();
        QTest::mouseClick(v.findChild<QPushButton*>(QStringLiteral("btnstop")), Qt::LeftButton);
        bild(QStringLiteral("nach-stop"));
        EXPECT_EQ(s.getBildNr(), a);
        EXPECT_TRUE(rueck->isVisible());
        EXPECT_TRUE(rueck->isEnabled());
        EXPECT_EQ(stellen(), vorher);
        v.close();
    });
    FotoFkt().ShowDBFoto(s, 1, &liste, QStringLiteral("Bibo"));
    EXPECT_EQ(gezeigt, 1);
}

// From every card of the list the viewer was opened with, next and previous and the slideshow
// move on, round past either end, also while a card shows its back side; a back side is never a
// stop of its own.
TEST_F(QSLFensterTest, ViewerMovesOnFromEveryCard)
{
    karte(QStringLiteral("A1"), QString(), true);
    karte(QStringLiteral("B2"));
    karte(QStringLiteral("C3"), QString(), true);
    auto f = fenster();
    const QStringList titel = { QStringLiteral("A1"), QStringLiteral("B2"), QStringLiteral("C3") };
    ASSERT_EQ(texte(*f).size(), 3);
    const int n = int(titel.size());
    auto gezeigt = [](TshowQSLForm& v) { return v.findChild<QLabel*>(QStringLiteral("lTitel"))->text(); };
    enum Weg { Vor, Zurueck, Tick, VonHinten };
    for (int start = 0; start < n; ++start) {
        for (const Weg weg : { Vor, Zurueck, Tick, VonHinten }) {
            SCOPED_TRACE(QStringLiteral("Start %1, Weg %2").arg(start).arg(int(weg)).toStdString());
            imViewer(*f, start, [&](TshowQSLForm& v) {
                ASSERT_EQ(gezeigt(v), titel.at(start));
                if (weg == Tick)
                    v.btnSlideshowClick();
                auto* rueck = v.findChild<QPushButton*>(QStringLiteral("btnRueckseite"));
                // Every card once, in list order, and back where it started.
                for (int k = 1; k <= n; ++k) {
                    const int erwartet = ((start + (weg == Zurueck ? -k : k)) % n + n) % n;
                    const int vorher = ((start + (weg == Zurueck ? 1 - k : k - 1)) % n + n) % n;
                    switch (weg) {
                    case Vor:
                        v.btnVorClick();
                        break;
                    case Zurueck:
                        v.btnZurueckClick();
                        break;
                    case Tick:
                        v.timerSlideshowTimer();
                        break;
                    case VonHinten:
                        // A1 and C3 have a back side: turned over first, the step goes on from
                        // the card.
                        if (rueck->isVisibleTo(&v)) {
                            const QColor vorn = mitte(v);
                            v.btnRueckseiteClick();
                            EXPECT_NE(mitte(v), vorn) << "the back side shows";
                            EXPECT_EQ(gezeigt(v), titel.at(vorher));
                        }
                        v.btnVorClick();
                        break;
                    }
                    EXPECT_EQ(gezeigt(v), titel.at(erwartet)) << k;
                    EXPECT_GT(mitte(v).red(), 200) << "the front of the card, never a back side";
                }
            });
        }
    }

    // The slideshow's own timer steps as the tick does.
    imViewer(*f, 2, [&](TshowQSLForm& v) {
        v.btnSlideshowClick();
        ASSERT_TRUE(v.timer()->isActive());
        v.timer()->setInterval(5);
        for (int i = 0; i < 500 && gezeigt(v) != titel.at(0); ++i)
            QTest::qWait(10);
        EXPECT_EQ(gezeigt(v), titel.at(0));
        v.btnstopClick();
    });
    EXPECT_EQ(fehler(), "");
}

// Without a number list a working list and a group go round too; an entry whose picture is
// gone is passed over instead of ending the walk.
TEST_F(QSLFensterTest, ViewerWithoutListGoesRoundWorkingListsAndGroups)
{
    const int32_t a = karte(QStringLiteral("A1"), QString(), true);
    const int32_t c = karte(QStringLiteral("C3"));
    auto titelVon = [](TshowQSLForm& v) { return v.findChild<QLabel*>(QStringLiteral("lTitel"))->text(); };

    TdbFoto liste(eFotoListe);
    liste.AddListe(QStringLiteral("Q:") + QString::number(a));
    liste.AddListe(QStringLiteral("V:") + bilder + QStringLiteral("gibtesnicht.jpg"));
    liste.AddListe(QStringLiteral("Q:") + QString::number(c));
    ASSERT_TRUE(liste.FindeMitNr(0, -1));
    QStringList weg;
    BaseHooks::ScopedSeam<&TshowQSLForm::ModalErsatz> durchListe([&](TshowQSLForm& v) {
        v.zeigebild(true, false);
        weg << titelVon(v);
        for (int k = 0; k < 3; ++k) {
            v.btnVorClick();
            weg << titelVon(v);
        }
        v.btnZurueckClick();
        weg << titelVon(v);
    });
    FotoFkt().ShowDBFoto(liste, 1, nullptr, QStringLiteral("MV"));
    EXPECT_EQ(weg,
        (QStringList { QStringLiteral("A1"), QStringLiteral("C3"), QStringLiteral("A1"), QStringLiteral("C3"),
            QStringLiteral("A1") }));

    TdbFoto g(eQSLGruppedb);
    ASSERT_TRUE(g.Add(QStringLiteral("Urlaub"), 0, true, false));
    for (const int32_t nr : { a, c }) {
        g.fuerAddBildNr = nr;
        ASSERT_TRUE(g.Add(QStringLiteral("Urlaub"), 0, false, false));
    }
    ASSERT_TRUE(g.Erste(1, QStringLiteral("Urlaub"), false));
    weg.clear();
    BaseHooks::ScopedSeam<&TshowQSLForm::ModalErsatz> durchGruppe([&](TshowQSLForm& v) {
        v.zeigebild(true, false);
        weg << titelVon(v);
        v.btnVorClick();
        weg << titelVon(v);
        v.btnVorClick();
        weg << titelVon(v);
        v.btnZurueckClick();
        weg << titelVon(v);
    });
    FotoFkt().ShowDBFoto(g, 1, nullptr, QStringLiteral("BiboG"));
    EXPECT_EQ(weg,
        (QStringList {
            QStringLiteral("A1"), QStringLiteral("C3"), QStringLiteral("A1"), QStringLiteral("C3") }));
    EXPECT_EQ(fehler(), "");
}

// A card with a PNG back side, through the scan dialog, the viewer and a restart: the dialog
// offers PNG only for folder and name and takes what it offers, the viewer turns to the back
// side the user chose, and after the restart the back side is still no card of its own.
TEST_F(QSLFensterTest, PngBackSideThroughImportViewerAndRestart)
{
    struct Fall
    {
        const char* hinten;
        bool nurVerzeichnis;
        bool erstAbgelehnt; // refused for a whole picture, then taken for folder and name
    };
    const Fall faelle[] = {
        { "hinten.png", true, false }, { "hinten.png", false, true },
        { "hinten_png.jpg", false, false }, // PNG content under a JPEG name: stored as JPEG
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.hinten);
        {
            TdbFoto offen(eQSLFotoWj);
        }
        ausfuehren(eTreiberTabUserFotos, QStringLiteral("DELETE FROM WJQSL"));
        QFile::remove(temp + QStringLiteral("eQSLFotowj.dat"));
        const QString vorn = jpg(QStringLiteral("vorn.jpg"), 90, 60, Qt::red);
        const QString hinten = datei(QString::fromLatin1(fall.hinten), bildBytes(40, 60, Qt::green, "PNG"));
        auto f = fenster();
        dienst.answers = { true };
        dienst.shown.clear();
        bool gefahren = false;
        QStringList angeboten;
        BaseHooks::ScopedSeam<&TScanEinlesenForm::DateiDialogErsatz> dateiDialog(
            [&](const QString& filter) -> QString {
                angeboten << filter;
                return angeboten.size() == 1 ? vorn : hinten;
            });
        // The real dialog runs modally; this drives it from inside its loop.
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<TScanEinlesenForm*>(QApplication::activeModalWidget());
            if (!d) {
                if (QWidget* w = QApplication::activeModalWidget())
                    w->close();
                return;
            }
            gefahren = true;
            d->eTitel->setText(QStringLiteral("DL1ABC"));
            (fall.nurVerzeichnis ? d->rVerzeichnis : d->rFoto)->setChecked(true);
            d->btnFoto1->click();
            d->btnFoto2->click();
            if (fall.erstAbgelehnt) {
                EXPECT_TRUE(d->FileList2.isEmpty());
                EXPECT_TRUE(d->image2->pixmap().isNull());
                d->rVerzeichnis->setChecked(true);
                d->btnFoto2->click();
            }
            EXPECT_EQ(d->FileList2, QStringList { hinten });
            EXPECT_FALSE(d->image2->pixmap().isNull()) << "the back side is previewed";
            d->btnOK->click();
            if (d->isVisible())
                d->reject();
        });
        f->btnQSLneudk6->click();
        ASSERT_TRUE(gefahren);
        EXPECT_EQ(dienst.kinds().count(QStringLiteral("Hinweis")), fall.erstAbgelehnt ? 1 : 0);
        EXPECT_EQ(fehler(), "");

        auto pruefeKarte = [&](TQSLKarten& w) {
            ASSERT_EQ(texte(w).size(), 1);
            EXPECT_TRUE(texte(w).front().startsWith(QStringLiteral("DL1ABC [")));
            EXPECT_EQ(w.schalterQSLdk5->title(), QStringLiteral("QSL-Karten (1)"));
            imViewer(w, 0, [&](TshowQSLForm& v) {
                auto* rueck = v.findChild<QPushButton*>(QStringLiteral("btnRueckseite"));
                ASSERT_TRUE(rueck->isVisibleTo(&v));
                EXPECT_GT(mitte(v).red(), 200);
                EXPECT_EQ(v.angezeigtesBild().size(), QSize(90, 60));
                v.btnRueckseiteClick();
                EXPECT_GT(mitte(v).green(), 200) << "the back side, not the front again";
                EXPECT_LT(mitte(v).red(), 100);
                EXPECT_EQ(v.angezeigtesBild().size(), QSize(40, 60));
                v.btnRueckseiteClick();
                EXPECT_GT(mitte(v).red(), 200);
            });
        };
        pruefeKarte(*f);
        f.reset();

        neustart();
        auto g = fenster();
        pruefeKarte(*g);
        ansicht(*g, 0);
        EXPECT_EQ(g->bildModell()->rowCount(), 1);
        EXPECT_EQ(cacheZeilen().size(), 1);
        g.reset();
        // Without the cache the library is read from the table: still one card.
        QFile::remove(temp + QStringLiteral("eQSLFotowj.dat"));
        neustart();
        auto h = fenster();
        pruefeKarte(*h);
        EXPECT_EQ(fehler(), "");
    }
}

// On a real display the viewer draws the back side the button turns to: a PNG file referenced
// by folder and name, where the front is a JPEG stored whole.
TEST_F(QSLFensterTest, ViewerDrawsThePngBackSideOnAnXDisplay)
{
    if (!xvfb_lauf::aufX()) {
        const xvfb_lauf::Ergebnis e = xvfb_lauf::aktuellenTestAufX();
        if (!e.gelaufen)
            GTEST_SKIP() << e.grund.toStdString();
        EXPECT_TRUE(e.bestanden) << e.ausgabe.toStdString();
        return;
    }
    TdbFoto s(eQSLFotoWj);
    s.fuerAddTitel = QStringLiteral("DL1ABC");
    s.fuerAddZwei = true;
    ASSERT_TRUE(s.Add(jpg(QStringLiteral("vorn.jpg"), 300, 200, Qt::red), 0, false, false));
    const int32_t nr = s.getMaxBildNr();
    s.fuerAddVorderseiteNr = nr;
    s.fuerAddVerzeichnis = true;
    ASSERT_TRUE(
        s.Add(datei(QStringLiteral("hinten.png"), bildBytes(200, 300, Qt::green, "PNG")), 0, false, false));
    ASSERT_TRUE(s.FindeMitNr(nr, -1));
    const QStringList liste = { QString::number(nr) };
    int gezeigt = 0;
    BaseHooks::ScopedSeam<&TshowQSLForm::ModalErsatz> zeige([&](TshowQSLForm& v) {
        ++gezeigt;
        v.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
        auto* bild = v.findChild<QLabel*>(QStringLiteral("ImageAlt"));
        auto amSchirm = [&](const char* name) {
            QCoreApplication::processEvents();
            QTest::qWait(100);
            const QImage schirm = v.screen()->grabWindow(v.winId()).toImage();
            if (qEnvironmentVariableIsSet("MORVATH_BILDER"))
                schirm.save(qEnvironmentVariable("MORVATH_BILDER")
                    + QStringLiteral("/qsl-viewer-%1.png").arg(QLatin1String(name)));
            const QPoint m = bild->mapTo(&v, bild->rect().center());
            return schirm.pixelColor(m * schirm.devicePixelRatio());
        };
        const QColor vorn = amSchirm("vorn");
        EXPECT_GT(vorn.red(), 200);
        EXPECT_LT(vorn.green(), 80);
        QTest::mouseClick(v.findChild<QPushButton*>(QStringLiteral("btnRueckseite")), Qt::LeftButton);
        const QColor hinten = amSchirm("hinten");
        EXPECT_GT(hinten.green(), 200);
        EXPECT_LT(hinten.red(), 80);
        v.close();
    });
    FotoFkt().ShowDBFoto(s, 1, &liste, QStringLiteral("Bibo"));
    EXPECT_EQ(gezeigt, 1);
    EXPECT_EQ(fehler(), "");
}

// A back side an earlier version stored as a card (its scan marked as one, its PNG file kept as
// it was, and its line in the listing cache) is taken back to its card at the next start.
TEST_F(QSLFensterTest, BackSideStoredAsACardBeforeIsTakenBackToItsCard)
{
    for (const bool mitCache : { true, false }) {
        SCOPED_TRACE(mitCache);
        {
            TdbFoto offen(eQSLFotoWj);
        }
        ausfuehren(eTreiberTabUserFotos, QStringLiteral("DELETE FROM WJQSL"));
        const int32_t nr = karte(QStringLiteral("DL1ABC"), QString(), true);
        const int32_t andere = karte(QStringLiteral("F5XYZ"));
        QStringList alteZeilen;
        {
            TdbFoto s(eQSLFotoWj);
            ASSERT_TRUE(s.FindeMitNr(nr + 1, -1));
            s.setIstEins(true);
            ASSERT_TRUE(s.SaveJPG_SQL_Stream(bildBytes(40, 60, Qt::green, "PNG")));
            for (const int32_t k : { nr, nr + 1, andere }) {
                ASSERT_TRUE(s.FindeMitNr(k, -1));
                alteZeilen << s.Werte2CSVString();
            }
        }
        QFile::remove(temp + QStringLiteral("eQSLFotowj.dat"));
        if (mitCache) {
            QFile c(temp + QStringLiteral("eQSLFotowj.dat"));
            ASSERT_TRUE(c.open(QIODevice::WriteOnly));
            c.write(alteZeilen.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
        }
        neustart();
        auto f = fenster();
        EXPECT_EQ(
            f->listeModell()->nummern(), (QStringList { QString::number(nr), QString::number(andere) }));
        EXPECT_EQ(f->schalterQSLdk5->title(), QStringLiteral("QSL-Karten (2)"));
        EXPECT_EQ(cacheZeilen(), (QStringList { alteZeilen.at(0), alteZeilen.at(2) }));
        ansicht(*f, 0);
        EXPECT_EQ(f->bildModell()->rowCount(), 2);
        ansicht(*f, 1);
        imViewer(*f, 0, [&](TshowQSLForm& v) {
            v.btnRueckseiteClick();
            EXPECT_GT(mitte(v).green(), 200) << "the PNG stored as it was is shown";
            v.btnVorClick();
            EXPECT_EQ(v.findChild<QLabel*>(QStringLiteral("lTitel"))->text(), QStringLiteral("F5XYZ"));
            v.btnVorClick();
            EXPECT_EQ(v.findChild<QLabel*>(QStringLiteral("lTitel"))->text(), QStringLiteral("DL1ABC"));
        });
        f.reset();
    }
    EXPECT_EQ(fehler(), "");
}

// A back side that cannot be stored leaves its card without one and says so: the front does not
// keep the number the next card gets.
TEST_F(QSLFensterTest, UnreadableBackSideLeavesTheCardWithoutOne)
{
    const QString vorn = jpg(QStringLiteral("vorn.jpg"));
    const QString kaputt = datei(QStringLiteral("kaputt.jpg"), QByteArray("kein Bild"));
    auto f = fenster();
    BaseHooks::ScopedSeam<&TScanEinlesenCtrl::DialogErsatz> scan([&](TScanEinlesenCtrl& c) {
        c.FileList1 = { vorn };
        c.Filelist2 = { kaputt };
        c.Titel = QStringLiteral("DL1ABC");
        return true;
    });
    dienst.answers = { true };
    f->btnQSLneudk6->click();
    EXPECT_TRUE(QString::fromStdString(fehler()).contains(QStringLiteral("kaputt.jpg")));
    const int32_t nr = karte(QStringLiteral("F5XYZ"), QString(), true);
    TdbFoto s(eQSLFotoWj);
    ASSERT_TRUE(s.FindeMitNr(nr - 1, -1));
    EXPECT_EQ(s.getTitel(false), QStringLiteral("DL1ABC"));
    EXPECT_EQ(s.RueckseiteNr(), 0);
    EXPECT_FALSE(s.HatRueckseite());
    EXPECT_EQ(zeilen(eTreiberTabUserFotos, QStringLiteral("SELECT count(*) FROM WJQSL")),
        QStringList { QStringLiteral("3") });
}

TEST_F(QSLFensterTest, ViewerWithoutStepsHidesThem)
{
    karte(QStringLiteral("A1"));
    TdbFoto s(eQSLFotoWj);
    ASSERT_TRUE(s.Erste(2, QString(), false));
    BaseHooks::ScopedSeam<&TshowQSLForm::ModalErsatz> zeige([&](TshowQSLForm& v) {
        for (const char* n : { "btnVor", "btnZurueck", "btnSlideshow", "trackslideshow" })
            EXPECT_FALSE(v.findChild<QWidget*>(QString::fromLatin1(n))->isVisibleTo(&v)) << n;
        EXPECT_EQ(v.windowTitle(), QStringLiteral("Morvath"));
    });
    FotoFkt().ShowDBFoto(s, 0, nullptr, QStringLiteral("MV"));
}

TEST_F(QSLFensterTest, ThumbnailsDecodeOffTheGuiThreadAndStaleOnesAreDropped)
{
    const int32_t a = karte(QStringLiteral("A1"));
    const int32_t b = karte(QStringLiteral("B2"));
    TdbFoto s(eQSLFotoWj);
    const TQSLThumbLader::Quelle q = TQSLThumbLader::QuelleVon(s, QStringLiteral("wj"));
    ASSERT_FALSE(q.dbDatei.isEmpty());
    TQSLThumbLader l;
    const int vorher = TQSLThumbLader::s_dekodiertImGuiThread;
    const int dekodiert = TQSLThumbLader::s_dekodiert;
    EXPECT_TRUE(l.bild(q, a).isNull()); // placeholder first
    l.warte();
    QCoreApplication::processEvents();
    const QPixmap p = l.bild(q, a);
    EXPECT_FALSE(p.isNull());
    EXPECT_LE(p.width(), 150);
    // Decoded at the size the card box draws it, so painting is a copy and not a scale.
    EXPECT_EQ(p.size(),
        QSLRegeln::DatenAufCanvasGroesse(p.size(),
            QRect(0, 0, 150 + TQSLBildDelegate::Abstand, 120 + TQSLBildDelegate::Abstand),
            TQSLBildDelegate::Abstand));
    EXPECT_TRUE(p.width() == 150 || p.height() == 120) << p.width() << "x" << p.height();
    EXPECT_GT(TQSLThumbLader::s_dekodiert, dekodiert);
    EXPECT_EQ(TQSLThumbLader::s_dekodiertImGuiThread, vorher);

    // A load of an older listing arrives after a new one began: dropped.
    EXPECT_TRUE(l.bild(q, b).isNull());
    l.neueGeneration();
    l.warte();
    QCoreApplication::processEvents();
    EXPECT_EQ(l.verworfen(), 1);
    EXPECT_FALSE(l.fertig(q, b));

    // The picture view of the window asks only for what it shows and fills in on arrival.
    auto f = fenster();
    ansicht(*f, 0);
    ASSERT_EQ(f->bildModell()->rowCount(), 2);
    EXPECT_FALSE(f->bildModell()->index(0).data(Qt::DecorationRole).isValid());
    f->lader()->warte();
    QCoreApplication::processEvents();
    EXPECT_TRUE(f->bildModell()->index(0).data(Qt::DecorationRole).isValid());
}

// Thumbnails smaller than their box are enlarged to fill it: the colours stay where they were,
// whatever the picture's shape, and nothing else bleeds in.
TEST_F(QSLFensterTest, EnlargedThumbnailsKeepTheirColours)
{
    struct Fall
    {
        QSize groesse;
        bool zweifarbig;
    };
    for (const Fall& f : { Fall { QSize(137, 89), true }, Fall { QSize(60, 1), true },
             Fall { QSize(1, 40), false }, Fall { QSize(2, 2), true } }) {
        QImage b(f.groesse, QImage::Format_RGB32);
        b.fill(qRgb(200, 30, 10));
        if (f.zweifarbig)
            for (int y = 0; y < b.height(); ++y)
                for (int x = b.width() / 2; x < b.width(); ++x)
                    b.setPixel(x, y, qRgb(10, 40, 220));
        const QString datei = dir.path() + QStringLiteral("/klein.png");
        ASSERT_TRUE(b.save(datei, "PNG"));
        const QImage g = TQSLThumbLader::lade({}, {}, 0, datei, QSize(150, 120));
        const QString fall = QStringLiteral("%1x%2").arg(f.groesse.width()).arg(f.groesse.height());
        ASSERT_FALSE(g.isNull()) << fall.toStdString();
        EXPECT_EQ(g.size(), QSLRegeln::DatenAufCanvasGroesse(f.groesse, QRect(0, 0, 150, 120), 0))
            << fall.toStdString();
        EXPECT_EQ(g.format(), QImage::Format_RGB32);
        for (int y = 0; y < g.height(); ++y) {
            EXPECT_EQ(g.pixel(0, y), qRgb(200, 30, 10)) << fall.toStdString() << " y " << y;
            EXPECT_EQ(g.pixel(g.width() - 1, y), f.zweifarbig ? qRgb(10, 40, 220) : qRgb(200, 30, 10))
                << fall.toStdString() << " y " << y;
            // In between only blends of the two colours.
            for (int x = 0; x < g.width(); ++x) {
                const QRgb p = g.pixel(x, y);
                EXPECT_TRUE(qRed(p) >= 10 && qRed(p) <= 200 && qGreen(p) >= 30 && qGreen(p) <= 40
                    && qBlue(p) >= 10 && qBlue(p) <= 220)
                    << fall.toStdString() << " " << x << "," << y;
            }
        }
    }
}

// A card whose thumbnail is missing shows its full picture scaled down.
TEST_F(QSLFensterTest, ACardWithoutThumbnailShowsItsPicture)
{
    const int32_t nr = karte(QStringLiteral("DL9ZZ"));
    TdbFoto s(eQSLFotoWj);
    const TQSLThumbLader::Quelle q = TQSLThumbLader::QuelleVon(s, QStringLiteral("wj"));
    ASSERT_FALSE(q.dbDatei.isEmpty());
    const QImage mit = TQSLThumbLader::lade(q.dbDatei, q.tabelle, nr, {}, QSize(150, 120));
    ASSERT_FALSE(mit.isNull());
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(q.dbDatei.toUtf8().constData(), &db), SQLITE_OK);
        const QByteArray sql
            = "UPDATE " + q.tabelle.toUtf8() + " SET Thumb=NULL WHERE QSLNr=" + QByteArray::number(nr);
        EXPECT_EQ(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    const QImage ohne = TQSLThumbLader::lade(q.dbDatei, q.tabelle, nr, {}, QSize(150, 120));
    ASSERT_FALSE(ohne.isNull());
    EXPECT_LE(ohne.width(), 150);
    EXPECT_LE(ohne.height(), 120);
    // An unknown card has no picture.
    EXPECT_TRUE(TQSLThumbLader::lade(q.dbDatei, q.tabelle, nr + 1000, {}, QSize(150, 120)).isNull());
}

// A picture view listed from the cache reads a row's fields from its line only when the row is
// shown; rows, numbers, captions, kinds and the search are those the lines give.
TEST_F(QSLFensterTest, PictureViewReadsCacheRowsOnlyWhenShown)
{
    const int32_t echt = karte(QStringLiteral("ZZ9"));
    QByteArray zeilen;
    for (int i = 0; i < 300; ++i)
        zeilen += "DL" + QByteArray::number(i) + ";"
            + (i == 7        ? "Paris"
                    : i == 9 ? "PARISER Platz"
                             : "")
            + ";" + QByteArray::number(1000 + i) + ";" + (i == 3 ? "11" : "2") + "\r\n";
    zeilen += "ZZ9;;" + QByteArray::number(echt) + ";2\r\n";
    QFile c(temp + QStringLiteral("eQSLFotowj.dat"));
    ASSERT_TRUE(c.open(QIODevice::WriteOnly));
    c.write(zeilen);
    c.close();

    auto f = fenster();
    f->resize(950, 560);
    f->show();
    ansicht(*f, 0);
    TQSLBildModell* m = f->bildModell();
    ASSERT_EQ(m->rowCount(), 301);
    EXPECT_EQ(f->gelesenAusTabelle, 0);
    // Listing reads only the rows on screen (their thumbnails are asked for at once).
    const int aufSchirm = f->ListViewQSL->sichtbareZeilen().second + 1;
    EXPECT_GT(aufSchirm, 0);
    EXPECT_LE(m->gelesen(), aufSchirm);
    EXPECT_EQ(f->schalterQSLdk5->title(), QStringLiteral("QSL-Karten (301)"));

    // Painting the first screen reads its rows, not the library.
    QCoreApplication::processEvents();
    f->ListViewQSL->viewport()->grab();
    EXPECT_GT(m->gelesen(), 0);
    EXPECT_LT(m->gelesen(), 100);

    struct Fall
    {
        int row;
        int32_t nr;
        const char* caption;
        const char* bemerkung;
        enumFoto typ;
    };
    for (const Fall& k : { Fall { 0, 1000, "DL0", "", eQSLFotoWj }, Fall { 3, 1003, "DL3", "", eQSLFotoDk },
             Fall { 7, 1007, "DL7", "Paris", eQSLFotoWj }, Fall { 299, 1299, "DL299", "", eQSLFotoWj },
             Fall { 300, echt, "ZZ9", "", eQSLFotoWj }, Fall { 301, 0, "", "", eQSLFotoWj } }) {
        EXPECT_EQ(m->nummer(k.row), k.nr) << k.row;
        EXPECT_EQ(m->index(k.row).data(Qt::UserRole).toInt(), k.row < 301 ? k.nr : 0) << k.row;
        EXPECT_EQ(m->caption(k.row), QString::fromLatin1(k.caption)) << k.row;
        EXPECT_EQ(m->item(k.row).BemerkungAutor, QString::fromLatin1(k.bemerkung)) << k.row;
        EXPECT_EQ(m->item(k.row).dbtyp, k.typ) << k.row;
    }

    // The viewer gets every row's number in row order; the selected card is found by its number.
    int gezeigt = 0;
    BaseHooks::ScopedSeam<&TshowQSLForm::ModalErsatz> zeige([&](TshowQSLForm&) { ++gezeigt; });
    f->ListViewQSL->setCurrentIndex(m->index(300));
    f->ListViewQSLDblClick();
    EXPECT_EQ(gezeigt, 1);
    ASSERT_EQ(f->ListViewQSLNr.size(), 301);
    EXPECT_EQ(f->ListViewQSLNr.front(), QStringLiteral("1000"));
    EXPECT_EQ(f->ListViewQSLNr.back(), QString::number(echt));
    TdbFoto s(eQSLFotoWj);
    EXPECT_TRUE(f->FindeMarkierteQSL(s));
    EXPECT_EQ(s.getBildNr(), echt);

    // The search runs over whole lines, whatever the case.
    f->esucheqsl->setText(QStringLiteral("PARIS"));
    f->initQSL();
    ASSERT_EQ(m->rowCount(), 2);
    EXPECT_EQ(m->nummer(0), 1007);
    EXPECT_EQ(m->caption(1), QStringLiteral("DL9"));
    EXPECT_EQ(m->nummern(), (QStringList { QStringLiteral("1007"), QStringLiteral("1009") }));
    EXPECT_EQ(fehler(), "");
}

// The sibling's card store lives in the sibling's folder; without that folder it is not opened,
// so neither the picture view nor a thumbnail refresh writes a file where the program started.
TEST_F(QSLFensterTest, PictureViewWritesNothingOutsideItsFolders)
{
    const QString start = QDir::currentPath();
    QTemporaryDir aussen;
    ASSERT_TRUE(aussen.isValid());
    ASSERT_TRUE(QDir::setCurrent(aussen.path()));
    const auto zurueck = qScopeGuard([&] { QDir::setCurrent(start); });
    const auto leer = [&] {
        return QDir(aussen.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    };
    struct Fall
    {
        const char* name;
        bool geschwister;
    };
    for (const Fall& fall : { Fall { "ohne Ordner des Geschwisters", false }, Fall { "mit Ordner", true } }) {
        SCOPED_TRACE(fall.name);
        ToSetups.getDirs()->setDirDatenDK(fall.geschwister ? datenDK : QString());
        karte(QStringLiteral("DL1ABC"));
        auto f = fenster();
        EXPECT_EQ(f->eOrdner->findText(QSLRegeln::ScanDatenbank, Qt::MatchContains) >= 0, fall.geschwister);
        ansicht(*f, 0);
        EXPECT_GE(f->bildModell()->rowCount(), 1);
        QCoreApplication::processEvents();
        f->ListViewQSL->viewport()->grab();
        dienst.answers = { true };
        f->lVorschaubilderClick();
        f.reset();
        EXPECT_EQ(leer(), QStringList());
        EXPECT_EQ(QFile::exists(datenDK + QStringLiteral("userdatenf.db")), fall.geschwister);
    }
    EXPECT_EQ(fehler(), "");
}

TEST_F(QSLFensterTest, FacadeShowsANewWindowEachTimeAndHooksDoNothing)
{
    auto& m = DKModulQSLBibliothekenFkt();
    std::vector<const void*> fenster;
    m.TestAnzeige = [&](TQSLKarten& f) { fenster.push_back(&f); };
    const int vorher = m.gezeigteFenster;
    m.ZeigeQSLKartenHaupt();
    m.ZeigeQSLKartenHaupt();
    m.TestAnzeige = nullptr;
    EXPECT_EQ(m.gezeigteFenster - vorher, 2);
    EXPECT_FALSE(m.HideHaupttab());
    EXPECT_FALSE(m.DoFormInitRechtsCtrlHaupttab());
    EXPECT_FALSE(m.DoFormSpeichereRechtsCtrlHaupttab(true));
    m.DoFormKeyDownHaupttab(nullptr);

    // F1 asks the help for the window's topic.
    int hilfe = 0;
    {
        UiHooks::Scoped h(TUiHooks { .hilfe = [&](int k) { hilfe = k; } });
        TQSLKarten f;
        QTest::keyClick(&f, Qt::Key_F1);
    }
    EXPECT_EQ(hilfe, 300000001);
}

TEST_F(QSLFensterTest, ObjectNamesAndStartState)
{
    TQSLKarten f;
    for (const char* n : { "eOrdner", "listeqsl", "ListViewQSL", "eAnsichtQSL", "esucheqsl", "btnsucheqsl",
             "panelgruppe", "eGruppe", "listegruppe", "ListViewGruppe", "btnQSLneudk6", "btnInGruppedk6",
             "btnGruppenverwaltung", "lcacheneuaufbau", "lVorschaubilder", "eGruppeName", "SplitterGruppe" })
        EXPECT_NE(f.findChild<QWidget*>(QString::fromLatin1(n)), nullptr) << n;
    EXPECT_EQ(f.eAnsichtQSL->currentText(), QStringLiteral("Liste kurz"));
    EXPECT_FALSE(f.panelgruppe->isVisibleTo(&f));
    EXPECT_FALSE(f.btnQSLLoeschendk6->isEnabled());
}

// The page shows the chosen view whoever chose it; a choice by program loads nothing.
TEST_F(QSLFensterTest, PageFollowsTheViewChoice)
{
    karte(QStringLiteral("A1"));
    auto f = fenster();
    struct Fall
    {
        QComboBox* box;
        QStackedWidget* stapel;
        QWidget *bilder, *liste;
    };
    for (const Fall& c : { Fall { f->eAnsichtQSL, f->stapelQSL, f->ListViewQSL, f->listeqsl },
             Fall { f->eAnsichtGruppe, f->stapelGruppe, f->ListViewGruppe, f->listegruppe } }) {
        for (int i : { 0, 2, 1, 0 }) {
            c.box->setCurrentIndex(i);
            EXPECT_EQ(c.stapel->currentWidget(), i == 0 ? c.bilder : c.liste) << i;
        }
    }
    EXPECT_EQ(f->bildModell()->rowCount(), 0);
    ansicht(*f, 0);
    EXPECT_EQ(f->bildModell()->rowCount(), 1);
}

} // namespace
