// The button picture store, the painted speed button, and a dialog's row of buttons rendered
// once to a picture.
#include "ui/TSAPBtn.h"
#include "ui/ToBildressourcen.h"
#include "ui/TpzBitBtn.h"
#include "ui/TpzPanel.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QEnterEvent>
#include <QMenu>
#include <gtest/gtest.h>

using namespace TColors;

namespace {

// Every picture name the button look and the title strips use.
const char* const kBilderAlleNamen
    = "imgbtnabbrechen15 imgbtnabbrechen24 imgbtnaendern15 imgbtnaendern24 imgbtnaendern32 "
      "imgbtnaktivieren24 imgbtnaktivieren32 imgbtnarchiv24 imgbtnarchiv32 imgbtnauswahlblau32 "
      "imgbtnauswahlrotalle32 imgbtnautorestore32 imgbtnaward24 imgbtnaward32 imgbtnbackup32 imgbtnclose12 "
      "imgbtnclose15 imgbtnclose24 imgbtnclose32 imgbtndateisuchen24 imgbtndateisuchen32 "
      "imgbtndatenabgleich24 imgbtndatenabgleich32 imgbtndiagramm24 imgbtndiagramm32 imgbtndnlog24 "
      "imgbtndnlog32 imgbtndoc14 imgbtndocoeffnen14 imgbtndrucken24 imgbtndrucken32 imgbtndruckvorschau32 "
      "imgbtneqslfotobox32 imgbtnexport24 imgbtnexport32 imgbtnexportemail24 imgbtnexportemail32 "
      "imgbtnf1124 imgbtnf1132 imgbtnf824 imgbtnf832 imgbtnfavorit15 imgbtnglobus24 imgbtnglobus32 "
      "imgbtnhakenblau1_24 imgbtnhakenblau1_32 imgbtnhakenblau3_24 imgbtnhakenblau3_32 "
      "imgbtnhakengruen1_24 imgbtnhakengruen1_32 imgbtnhakengruen3_24 imgbtnhakengruen3_32 "
      "imgbtnhakenkeiner_32 imgbtnhakenrot1_24 imgbtnhakenrot1_32 imgbtnhakenrot3_24 imgbtnhakenrot3_32 "
      "imgbtnhilfe15 imgbtnhilfe24 imgbtnhilfe32 imgbtnhinzufuegen imgbtnhistory32 imgbtnhome24 "
      "imgbtnhome32 imgbtnhtml24 imgbtnhtml32 imgbtnimport24 imgbtnimport32 imgbtninfo32 imgbtninternet14 "
      "imgbtnkalender15 imgbtnkarteeu32 imgbtnkartewelt32 imgbtnkopie15 imgbtnkopie24 imgbtnkopie32 "
      "imgbtnlex32 imgbtnlisteneu24 imgbtnlisteneu32 imgbtnmarkieren32 imgbtnnetzwerk32 imgbtnneu15 "
      "imgbtnneu24 imgbtnneu32 imgbtnnotiz24 imgbtnnotiz32 imgbtnok18 imgbtnok24 imgbtnok32 "
      "imgbtnoptionen15 imgbtnoptionen24 imgbtnoptionen32 imgbtnordnersuchen24 imgbtnordnersuchen32 "
      "imgbtnpapierkorb15 imgbtnpapierkorb24 imgbtnpapierkorb32 imgbtnpfeilschwarz15 imgbtnqsl24 "
      "imgbtnqsl32 imgbtnreseto15 imgbtnreseto24 imgbtnreseto32 imgbtnrestore32 imgbtnrundeabmelden32 "
      "imgbtnrundeaendern32 imgbtnrundealleabmelden32 imgbtnrundeneu32 imgbtnsat24 imgbtnsat32 "
      "imgbtnspalten32 imgbtnspeichern15 imgbtnspeichern24 imgbtnspeichern32 imgbtnstart32 "
      "imgbtnstaterweitert32 imgbtnstattabelle24 imgbtnstattabelle32 imgbtnstop32 imgbtnstrichgraupng "
      "imgbtnstrichgruenpng imgbtnstrichrotpng imgbtnsuche24 imgbtnsuche32 imgbtnuebernahme15 "
      "imgbtnuebernahme24 imgbtnuhr15 imgbtnuhr24 imgbtnuhr32 imgbtnweiter15 imgbtnweiter24 "
      "imgbtnweiterefunktionen24 imgbtnweiterefunktionen32 imgbtnzoom15 imgbtnzurueck15 imgbtnzurueck24 "
      "imgbtnzurueck32 imgleuchtpunktgelbpng15 imgleuchtpunktgraupng15 imgleuchtpunktgruenpng15 "
      "imgleuchtpunkthgruenpng15 imgleuchtpunktrotpng15 imglupe24 imglupe32 imgpause18 imgpause24 "
      "imgpause32 imgqslvaendern32 imgqslvansicht32 imgqslvausgruppe32 imgqslvgruppeneu32 "
      "imgqslvingruppe32 imgqslvloeschen32 imgqslvneu32 imgqslvslide32 imgslide18 imgslide24 imgslide32 "
      "imgstop18 imgstop24 imgstop32 imgvor18 imgvor24 imgvor32 imgzur18 imgzur24 imgzur32 ";

int bilderDeckend(const QImage& img)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(img.pixel(x, y)) > 128)
                ++n;
    return n;
}

} // namespace

TEST(ButtonBilder, EveryNamedPictureExistsAndIsDrawn)
{
    const QStringList namen
        = QString::fromLatin1(kBilderAlleNamen).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    ASSERT_GT(namen.size(), 150);
    ToBildressourcen& s = ToBildressourcen::instance();
    for (const QString& n : namen) {
        SCOPED_TRACE(n.toStdString());
        const QImage img = s.Bild(n);
        ASSERT_FALSE(img.isNull());
        EXPECT_GT(bilderDeckend(img), 4);
    }
}

TEST(ButtonBilder, SizesFollowTheNames)
{
    struct Case
    {
        const char* name;
        QSize groesse;
    };
    const Case cases[] = {
        { "imgbtnok24", QSize(24, 24) },
        { "imgbtnok32", QSize(32, 32) },
        { "imgbtnclose12", QSize(12, 12) },
        { "imgbtnhilfe15", QSize(15, 15) },
        { "imgbtnok18", QSize(18, 18) },
        { "imgbtnhakenkeiner_32", QSize(32, 32) },
        // Names that do not end in their edge.
        { "imgbtnf832", QSize(32, 32) },
        { "imgbtnF824", QSize(24, 24) },
        { "imgbtndocoeffnen14", QSize(15, 15) },
        { "imgLupe24", QSize(20, 24) },
        { "imgleuchtpunktgraupng15", QSize(12, 12) },
        { "imgbtnhinzufuegen", QSize(63, 62) },
        // Written with capitals in the look table.
        { "imgbtnClose15", QSize(15, 15) },
        { "imgbtnUebernahme15", QSize(15, 15) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ToBildressourcen::instance().Bild(QString::fromLatin1(c.name)).size(), c.groesse);
    }
    EXPECT_TRUE(ToBildressourcen::instance().Bild(QStringLiteral("imgbtngibtesnicht24")).isNull());
}

TEST(ButtonBilder, PictureFormCanBeSwitchedOff)
{
    ToBildressourcen& s = ToBildressourcen::instance();
    ASSERT_EQ(FormBildressourcen(), &s);
    s.SetExistiert(false);
    EXPECT_EQ(FormBildressourcen(), nullptr);
    s.SetExistiert(true);
    EXPECT_EQ(FormBildressourcen(), &s);
}

TEST(ButtonBilder, ImageListNamesInTheirShades)
{
    TVirtualImageList* liste = ToBildressourcen::instance().virtualimagelistrechts_15();
    ASSERT_NE(liste, nullptr);
    EXPECT_EQ(liste->Groesse(), 15);
    struct Case
    {
        const char* name;
        bool hell;
    };
    const Case cases[] = {
        { "webbrow-zurueck_weiss", true },
        { "webbrow-zurueck_schwarz", false },
        { "webbrow-vorwaerts_weiss", true },
        { "webbrow-reset_schwarz", false },
        { "webbrow-setup_weiss", true },
        { "webbrow-zoom_schwarz", false },
        { "lupe_rechts_dgrau", false },
        { "lupe_rechts_weiss", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage img = liste->Bild(QString::fromLatin1(c.name));
        ASSERT_EQ(img.size(), QSize(15, 15));
        // The most opaque pixel tells the shade.
        QColor staerkste;
        int alpha = -1;
        for (int y = 0; y < 15; ++y)
            for (int x = 0; x < 15; ++x)
                if (qAlpha(img.pixel(x, y)) > alpha) {
                    alpha = qAlpha(img.pixel(x, y));
                    staerkste = img.pixelColor(x, y);
                }
        EXPECT_EQ(staerkste.lightness() > 200, c.hell);
    }
    EXPECT_FALSE(liste->HatBild(QStringLiteral("webbrow-zurueck")));
}

TEST(ButtonBilder, GlyphBitmapHoldsNormalAndDisabledImage)
{
    const QImage g = ToBildressourcen::instance().GlyphBitmap(QStringLiteral("PZBBCANCEL"));
    ASSERT_EQ(g.size(), QSize(48, 24));
    // The normal image is red, the disabled one grey.
    QColor links, rechts;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            if (qAlpha(g.pixel(x, y)) == 255)
                links = g.pixelColor(x, y);
            if (qAlpha(g.pixel(x + 24, y)) == 255)
                rechts = g.pixelColor(x + 24, y);
        }
    EXPECT_GT(links.red(), links.green() + 80);
    EXPECT_EQ(rechts.red(), rechts.green());
}

TEST(TSAPBtn, FlatLookFilledWithItsColour)
{
    QWidget host;
    host.resize(200, 100);
    TSAPBtn b(&host);
    b.setGeometry(0, 0, 220, 30);
    b.setText(QStringLiteral("Standardeinstellung"));
    b.sapcolor = RGB(0x30, 0x90, 0xE0);
    QImage img = b.grab().toImage();
    // Fill inside the rounded frame, left of the centred caption; black outline on the edge.
    EXPECT_EQ(img.pixelColor(4, 15), QColor(0x30, 0x90, 0xE0));
    EXPECT_EQ(img.pixelColor(1, 15), QColor(Qt::black));

    // Disabled: the fill stays, outline and caption turn silver.
    b.setEnabled(false);
    img = b.grab().toImage();
    EXPECT_EQ(img.pixelColor(4, 15), QColor(0x30, 0x90, 0xE0));
    EXPECT_EQ(img.pixelColor(1, 15), QColor(0xC0, 0xC0, 0xC0));
    bool silberText = false;
    for (int x = 20; x < 200 && !silberText; ++x)
        for (int y = 5; y < 25 && !silberText; ++y)
            silberText = img.pixelColor(x, y) == QColor(0xC0, 0xC0, 0xC0);
    EXPECT_TRUE(silberText);

    // The default colour.
    TSAPBtn d;
    EXPECT_EQ(d.sapcolor, 11198463);
    EXPECT_TRUE(d.Flat());
}

TEST(ButtonBilder, DialogRowRendersToPng)
{
    QDialog dlg;
    dlg.resize(560, 120);
    TpzPanel leiste(&dlg);
    leiste.setGeometry(0, 60, 560, 60);
    leiste.SetColor(RGB(0xF4, 0xF4, 0xF4));
    ToBildressourcen& s = ToBildressourcen::instance();
    struct Knopf
    {
        TpzBitBtnKind kind;
        const char* bild;
        int links;
    };
    const Knopf knoepfe[] = { { bkHelp, "imgbtnhilfe24", 10 }, { bkDruck, "imgbtndrucken24", 120 },
        { bkOK, "imgbtnok24", 330 }, { bkCancel, "imgbtnabbrechen24", 440 } };
    std::vector<std::unique_ptr<TpzBitBtn>> btns;
    QMenu menue;
    menue.addAction(QStringLiteral("Liste"));
    for (const Knopf& k : knoepfe) {
        auto b = std::make_unique<TpzBitBtn>(&leiste);
        b->SetpzKind(k.kind);
        b->SetImageNormal(s.Bild(QString::fromLatin1(k.bild)));
        b->setGeometry(k.links, 12, k.kind == bkDruck ? 120 : 105, 35);
        btns.push_back(std::move(b));
    }
    btns[1]->SetpzMenue(&menue);
    QObject::connect(btns[1].get(), &QPushButton::clicked, [] {});
    TpzBitBtn aus(&dlg);
    aus.SetCaption(QStringLiteral("&Löschen"));
    aus.SetImageNormal(s.Bild(QStringLiteral("imgbtnpapierkorb24")));
    aus.setGeometry(10, 12, 110, 35);
    aus.setEnabled(false);
    TpzBitBtn rund(&dlg);
    rund.SetCaption(QStringLiteral("&Zusatz-|funktionen"));
    rund.SetpzFlatround(true);
    rund.setGeometry(140, 6, 120, 46);
    TSAPBtn sap(&dlg);
    sap.setText(QStringLiteral("Standardeinstellung"));
    sap.setGeometry(290, 14, 150, 30);

    // The split button under the mouse shows its two raised parts.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(btns[1].get(), &enter);
    const QImage img = dlg.grab().toImage();
    const QString pfad = QDir::temp().filePath(QStringLiteral("morvath_buttonzeile.png"));
    EXPECT_TRUE(img.save(pfad));
    // The OK picture sits left of its caption: some green there.
    bool gruen = false;
    for (int x = 330; x < 380 && !gruen; ++x)
        for (int y = 60 + 12; y < 60 + 47 && !gruen; ++y) {
            const QColor c = img.pixelColor(x, y);
            gruen = c.green() > c.red() + 40 && c.green() > c.blue() + 40;
        }
    EXPECT_TRUE(gruen);
}
