// The scan import: DXCC from the title, the dialog's modes and its file lists; a pipe, folder or
// device picked is refused before it is read.
#include "common/KeineDateien.h"
#include "photos/FotoTestUmgebung.h"
#include "photos/TdbFoto.h"
#include "photos/qsl/QSLRegeln.h"
#include "photos/qsl/TScanEinlesenCtrl.h"
#include "photos/qsl/TScanEinlesenForm.h"
#include "platform/DateiPruefung.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>

namespace {

class ScanEinlesenTest : public FotoTest
{
protected:
    const QStringList laender
        = { QStringLiteral("DL  Deutschland[230]"), QStringLiteral("F  Frankreich[227]") };
    ScanEinlesenTest() { prefixe({ { "DL", "Deutschland", 230 }, { "F", "Frankreich", 227 } }); }

    // The suffixes a file dialog filter offers, read from its text.
    static QStringList angeboten(const QString& filter)
    {
        QStringList r;
        for (const auto& m : QRegularExpression(QStringLiteral("\\*\\.(\\w+)")).globalMatch(filter))
            if (!r.contains(m.captured(1)))
                r << m.captured(1);
        return r;
    }
};

TEST_F(ScanEinlesenTest, DxccFromTheTitlesFirstWord)
{
    TScanEinlesenCtrl c(nullptr, eScanEinlesenQSLverwNeu, laender, nullptr, QString());
    struct Fall
    {
        const char* titel;
        int index;
    };
    const Fall faelle[] = {
        { "DL1ABC", 0 },
        { "F5XYZ Urlaub in Paris", 1 },
        { "DL1ABCDE", -1 }, // eight characters
        { "", -1 },
        { " DL1ABC", -1 }, // empty first word
        { "ZZZ", -1 },
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(c.FindeDXCCvonTitel(QString::fromUtf8(f.titel)), f.index) << f.titel;
    TScanEinlesenCtrl leer(nullptr, eScanEinlesenQSLverwNeu, {}, nullptr, QString());
    EXPECT_EQ(leer.FindeDXCCvonTitel(QStringLiteral("DL1ABC")), -1);
}

TEST_F(ScanEinlesenTest, NewCardDialogKeepsTheChosenFilesAndTitle)
{
    TScanEinlesenCtrl c(nullptr, eScanEinlesenQSLverwNeu, laender, nullptr, QString());
    TScanEinlesenForm f(nullptr, &c);
    f.DatenInForm();
    EXPECT_EQ(f.eDXCC->currentIndex(), 0);
    f.eTitel->setText(QStringLiteral("F5XYZ"));
    f.eTitelExit();
    EXPECT_EQ(f.eDXCC->currentIndex(), 1);

    // OK with an empty title keeps the dialog open.
    f.eTitel->clear();
    f.btnEndeDk3Click();
    EXPECT_NE(f.result(), QDialog::Accepted);

    QImage rot(30, 20, QImage::Format_RGB32);
    rot.fill(Qt::red);
    f.einfuegen(1, rot);
    f.einfuegen(1, rot);
    EXPECT_EQ(f.FileList1.size(), 2);
    EXPECT_NE(f.FileList1.at(0), f.FileList1.at(1));
    const QString gewaehlt = jpg(QStringLiteral("vorn.jpg"), 60, 120);
    f.dateiGewaehlt(1, gewaehlt);
    EXPECT_EQ(f.FileList1, QStringList { gewaehlt }); // a pick replaces the pasted ones
    // A portrait picture fills the panel's height.
    EXPECT_EQ(f.image1->height(), f.panelImage->height());
    f.eTitel->setText(QStringLiteral("F5XYZ"));
    f.rVerzeichnis->setChecked(true);
    f.DatenAusForm();
    EXPECT_EQ(c.FileList1, QStringList { gewaehlt });
    EXPECT_EQ(c.DXCC, QStringLiteral("F  Frankreich[227]"));
    EXPECT_TRUE(c.IstVerzeichnis);
}

// The change dialog shows the card as stored, the way it was read included (greyed, whatever
// the setting for new cards says), and leaves that setting alone.
TEST_F(ScanEinlesenTest, ChangeModeShowsTheCardAndLocksTheFileChoice)
{
    for (const bool verzeichnis : { false, true }) {
        for (const bool einstellungKomplett : { false, true }) {
            SCOPED_TRACE(std::string(verzeichnis ? "nur Verzeichnis" : "komplett")
                + (einstellungKomplett ? ", Vorgabe komplett" : ", Vorgabe Verzeichnis"));
            auto w = *ToSetups.getWeitere();
            w.setFotoKomplettEinlesen(einstellungKomplett);
            ToSetups.setWeitere(w);
            TdbFoto s(eQSLFotoWj);
            s.fuerAddTitel = QStringLiteral("F5XYZ");
            s.fuerAddBemerkungAutor = QStringLiteral("Paris");
            s.fuerAddADIF = 227;
            s.fuerAddLoc = QStringLiteral("JN18DU");
            s.fuerAddVerzeichnis = verzeichnis;
            ASSERT_TRUE(s.Add(jpg(QStringLiteral("k.jpg")), 0, false, false));
            ASSERT_TRUE(s.FindeMitNr(s.getMaxBildNr(), -1));
            ASSERT_EQ(s.getIstVerzeichnis(), verzeichnis);
            TScanEinlesenCtrl c(nullptr, eScanEinlesenQSLVerwAendern, laender, &s, QString());
            {
                TScanEinlesenForm f(nullptr, &c);
                f.DatenInForm();
                EXPECT_EQ(f.eTitel->text(), QStringLiteral("F5XYZ"));
                EXPECT_EQ(f.eLoc->text(), QStringLiteral("JN18DU"));
                EXPECT_EQ(f.eDXCC->currentIndex(), 1);
                EXPECT_FALSE(f.btnFoto1->isEnabled());
                EXPECT_FALSE(f.rFoto->isEnabled());
                EXPECT_FALSE(f.rVerzeichnis->isEnabled());
                EXPECT_EQ(f.rVerzeichnis->isChecked(), verzeichnis);
                EXPECT_EQ(f.rFoto->isChecked(), !verzeichnis);
                EXPECT_FALSE(f.image1->pixmap().isNull());
                EXPECT_TRUE(f.image2->pixmap().isNull()); // no back side
            }
            // Taken over with OK, the change keeps the setting for new cards as it was.
            QTimer ok;
            QObject::connect(&ok, &QTimer::timeout, [] {
                if (auto* d = qobject_cast<TScanEinlesenForm*>(QApplication::activeModalWidget()))
                    d->btnEndeDk3Click();
            });
            ok.start(10);
            EXPECT_TRUE(c.Execute());
            ok.stop();
            EXPECT_EQ(c.IstVerzeichnis, verzeichnis);
            EXPECT_EQ(ToSetups.getWeitere()->FotoKomplettEinlesen(), einstellungKomplett);
        }
    }
}

// Which controls each mode shows: the call list's layout, a new card, a changed card.
TEST_F(ScanEinlesenTest, EachModeShowsItsOwnControls)
{
    struct Fall
    {
        enumScanEinlesenMode mode;
        bool dxcc, dxccAn, dxccLabel, hinweis, radios, ablage, panelCB;
        const char* titel;
    };
    const Fall faelle[] = {
        { eScanEinlesenCB, false, false, false, false, false, true, true, "Call" },
        { eScanEinlesenQSLverwNeu, true, true, false, true, true, false, false, "Call oder Titel" },
        { eScanEinlesenQSLVerwAendern, true, true, true, true, true, false, false, "Call oder Titel" },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(int(f.mode));
        TScanEinlesenCtrl c(nullptr, f.mode, laender, nullptr, QStringLiteral("DL1ABC"));
        TScanEinlesenForm d(nullptr, &c);
        d.DatenInForm();
        EXPECT_EQ(d.eDXCC->isVisibleTo(&d), f.dxcc);
        EXPECT_EQ(d.eDXCC->isEnabled(), f.dxccAn);
        EXPECT_EQ(d.lDXCC->isVisibleTo(&d), f.dxccLabel);
        EXPECT_EQ(d.lHinweisCall->isVisibleTo(&d), f.hinweis);
        EXPECT_EQ(d.rFoto->isVisibleTo(&d), f.radios);
        EXPECT_EQ(d.rVerzeichnis->isVisibleTo(&d), f.radios);
        EXPECT_EQ(d.btnfoto1cb->isVisibleTo(&d), f.ablage);
        EXPECT_EQ(d.btnfoto2cb->isVisibleTo(&d), f.ablage);
        EXPECT_EQ(d.panelCB->isVisibleTo(&d), f.panelCB);
        EXPECT_EQ(d.panelKarte->isVisibleTo(&d), !f.panelCB);
        EXPECT_EQ(d.lTitel->text(), QString::fromUtf8(f.titel));
    }
    // The call list hands back no DXCC: its drop-down is off.
    TScanEinlesenCtrl c(nullptr, eScanEinlesenCB, laender, nullptr, QStringLiteral("DL1ABC"));
    TScanEinlesenForm d(nullptr, &c);
    d.DatenInForm();
    EXPECT_EQ(d.eTitel->text(), QStringLiteral("DL1ABC"));
    d.DatenAusForm();
    EXPECT_TRUE(c.DXCC.isEmpty());
    EXPECT_EQ(c.Titel, QStringLiteral("DL1ABC"));
}

// The file dialog offers, for each storage choice, exactly the kinds of file the dialog then
// takes; a picked file it does not take is refused with a notice and the side keeps nothing.
TEST_F(ScanEinlesenTest, FileDialogFilterAndAcceptedFilesAgree)
{
    EXPECT_EQ(QSLRegeln::ScanFilter(false),
        QStringLiteral("Alle Dateien (*.jpg *.jpeg);;JPEG Bilddatei (*.jpg);;JPEG Bilddatei (*.jpeg)"));
    EXPECT_EQ(QSLRegeln::ScanFilter(true),
        QStringLiteral("Alle Dateien (*.jpg *.jpeg);;JPEG Bilddatei (*.jpg);;JPEG Bilddatei (*.jpeg);;PNG "
                       "Bilddatei (*.png)"));
    struct Datei
    {
        const char* name;
        QByteArray inhalt;
        bool bild;
    };
    const Datei dateien[] = {
        { "a.jpg", bildBytes(60, 40, Qt::red), true },
        { "b.JPEG", bildBytes(60, 40, Qt::red), true },
        { "c.png", bildBytes(60, 40, Qt::red, "PNG"), true },
        { "d.PNG", bildBytes(60, 40, Qt::red, "PNG"), true },
        { "e.jpg", bildBytes(60, 40, Qt::red, "PNG"), true }, // a PNG named .jpg
        { "f.gif", bildBytes(60, 40, Qt::red, "GIF"), true },
        { "g.bmp", bildBytes(60, 40, Qt::red, "BMP"), true },
        { "h", bildBytes(60, 40, Qt::red), true },
        { "i.jpg", QByteArray("kein Bild"), false },
        { "j.png", QByteArray(), false },
    };
    for (const bool nurVerzeichnis : { false, true }) {
        TScanEinlesenCtrl c(nullptr, eScanEinlesenQSLverwNeu, laender, nullptr, QString());
        TScanEinlesenForm f(nullptr, &c);
        f.DatenInForm();
        (nurVerzeichnis ? f.rVerzeichnis : f.rFoto)->setChecked(true);
        for (const Datei& d : dateien) {
            for (const int seite : { 1, 2 }) {
                SCOPED_TRACE(std::string(d.name) + (nurVerzeichnis ? " Verzeichnis" : " komplett")
                    + (seite == 1 ? " vorn" : " hinten"));
                const QString pfad = datei(QString::fromLatin1(d.name), d.inhalt);
                QString filter;
                BaseHooks::ScopedSeam<&TScanEinlesenForm::DateiDialogErsatz> dialog([&](const QString& fl) {
                    filter = fl;
                    return pfad;
                });
                QStringList& liste = seite == 1 ? f.FileList1 : f.FileList2;
                QLabel* bild = seite == 1 ? f.image1 : f.image2;
                liste.clear();
                bild->clear();
                dienst.shown.clear();
                (seite == 1 ? f.btnFoto1 : f.btnFoto2)->click();
                EXPECT_EQ(filter, QSLRegeln::ScanFilter(nurVerzeichnis));
                const bool imFilter
                    = angeboten(filter).contains(QFileInfo(pfad).suffix(), Qt::CaseInsensitive);
                const bool genommen = imFilter && d.bild;
                EXPECT_EQ(liste, genommen ? QStringList { pfad } : QStringList());
                EXPECT_EQ(!bild->pixmap().isNull(), genommen) << "previewed only when taken";
                ASSERT_EQ(dienst.shown.size(), genommen ? 0u : 1u);
                if (!genommen) {
                    EXPECT_EQ(dienst.shown.front().kind, QStringLiteral("Hinweis"));
                    EXPECT_TRUE(dienst.shown.front().text.contains(QFileInfo(pfad).fileName()));
                }
            }
        }
    }
}

// A PNG picked for folder and name only cannot go whole when the choice is changed before OK.
TEST_F(ScanEinlesenTest, ChangedStorageChoiceIsCheckedOnOk)
{
    TScanEinlesenCtrl c(nullptr, eScanEinlesenQSLverwNeu, laender, nullptr, QString());
    TScanEinlesenForm f(nullptr, &c);
    f.DatenInForm();
    f.rVerzeichnis->setChecked(true);
    f.eTitel->setText(QStringLiteral("DL1ABC"));
    ASSERT_TRUE(f.dateiGewaehlt(1, jpg(QStringLiteral("vorn.jpg"))));
    ASSERT_TRUE(f.dateiGewaehlt(2, datei(QStringLiteral("hinten.png"), bildBytes(40, 60, Qt::green, "PNG"))));
    f.rFoto->setChecked(true);
    f.btnEndeDk3Click();
    EXPECT_NE(f.result(), QDialog::Accepted);
    ASSERT_EQ(dienst.shown.size(), 1u);
    EXPECT_TRUE(dienst.shown.front().text.contains(QStringLiteral("hinten.png")));
    // A pasted picture is a JPEG of its own and goes either way.
    f.FileList2.clear();
    QImage gruen(30, 20, QImage::Format_RGB32);
    gruen.fill(Qt::green);
    f.einfuegen(2, gruen);
    f.btnEndeDk3Click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
}

// A pipe, folder or device picked for a side is refused before it is read, saying why.
TEST_F(ScanEinlesenTest, APipeFolderOrDeviceIsRefusedBeforeItIsRead)
{
    const PipeWaechter waechter(dir.path());
    TScanEinlesenCtrl c(nullptr, eScanEinlesenQSLverwNeu, laender, nullptr, QString());
    TScanEinlesenForm f(nullptr, &c);
    f.DatenInForm();
    for (const bool nurVerzeichnis : { false, true }) {
        (nurVerzeichnis ? f.rVerzeichnis : f.rFoto)->setChecked(true);
        for (const KeineDatei& d :
            macheKeineDateien(dir.path(), QStringLiteral("karte%1.jpg").arg(nurVerzeichnis))) {
            SCOPED_TRACE(std::string(d.art) + (nurVerzeichnis ? " Verzeichnis" : " komplett"));
            BaseHooks::ScopedSeam<&TScanEinlesenForm::DateiDialogErsatz> dialog(
                [&](const QString&) { return d.pfad; });
            f.FileList1.clear();
            dienst.shown.clear();
            f.btnFoto1->click();
            EXPECT_TRUE(f.FileList1.isEmpty());
            ASSERT_EQ(dienst.shown.size(), 1u);
            EXPECT_EQ(dienst.shown.front().kind, QStringLiteral("Hinweis"));
            EXPECT_EQ(dienst.shown.front().text, DateiPruefung::Hindernis(d.pfad));
        }
    }
    // And the store takes no picture from one either.
    QImage bild;
    for (const KeineDatei& d : macheKeineDateien(dir.path(), QStringLiteral("store.jpg"))) {
        SCOPED_TRACE(d.art);
        EXPECT_FALSE(TdbFoto::DateiInBitmap(d.pfad, bild));
        EXPECT_TRUE(TdbFoto::DateiAlsJPEG(d.pfad).isEmpty());
    }
}

} // namespace
