// The scan import: DXCC from the title, the dialog's modes and its file lists.
#include "photos/FotoTestUmgebung.h"
#include "photos/qsl/TScanEinlesenCtrl.h"
#include "photos/qsl/TScanEinlesenForm.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

class ScanEinlesenTest : public FotoTest
{
protected:
    const QStringList laender
        = { QStringLiteral("DL  Deutschland[230]"), QStringLiteral("F  Frankreich[227]") };
    ScanEinlesenTest() { prefixe({ { "DL", "Deutschland", 230 }, { "F", "Frankreich", 227 } }); }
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

TEST_F(ScanEinlesenTest, ChangeModeShowsTheCardAndLocksTheFileChoice)
{
    TdbFoto s(eQSLFotoWj);
    s.fuerAddTitel = QStringLiteral("F5XYZ");
    s.fuerAddBemerkungAutor = QStringLiteral("Paris");
    s.fuerAddADIF = 227;
    ASSERT_TRUE(s.Add(jpg(QStringLiteral("k.jpg")), 0, false, false));
    ASSERT_TRUE(s.FindeMitNr(s.getMaxBildNr(), -1));
    TScanEinlesenCtrl c(nullptr, eScanEinlesenQSLVerwAendern, laender, &s, QString());
    TScanEinlesenForm f(nullptr, &c);
    f.DatenInForm();
    EXPECT_EQ(f.eTitel->text(), QStringLiteral("F5XYZ"));
    EXPECT_EQ(f.eDXCC->currentIndex(), 1);
    EXPECT_FALSE(f.btnFoto1->isEnabled());
    EXPECT_FALSE(f.rFoto->isEnabled());
    EXPECT_FALSE(f.image1->pixmap().isNull());
    EXPECT_TRUE(f.image2->pixmap().isNull()); // no back side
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

} // namespace
