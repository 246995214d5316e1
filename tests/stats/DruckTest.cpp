// The page model over a PDF printer: margins in printer pixels, the printable page of A4 and
// Letter, the picture fitted into the page, and the job written to the file; a print file that is
// a pipe, a folder or a device is refused before the job opens it.
#include "base/BaseHooks.h"
#include "base/RecordingHooks.h"
#include "common/KeineDateien.h"
#include "platform/DateiPruefung.h"
#include "stats/TPrintSS.h"
#include "stats/TPrinterSS.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class PdfDrucker
{
public:
    PdfDrucker(QPageSize::PageSizeId groesse, int dpi)
    {
        QPrinter& p = TPrinterSS::Drucker();
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(datei());
        p.setResolution(dpi);
        p.setPageSize(QPageSize(groesse));
        p.setPageOrientation(QPageLayout::Portrait);
        p.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    }
    QString datei() const { return dir.path() + QStringLiteral("/karte.pdf"); }
    QTemporaryDir dir;
};

} // namespace

TEST(Druck, MarginsInPrinterPixels)
{
    struct Fall
    {
        int dpi, lr, o, u;
    };
    for (const Fall& f : { Fall { 600, 472, 591, 472 }, Fall { 300, 236, 295, 236 } }) {
        SCOPED_TRACE(f.dpi);
        PdfDrucker d(QPageSize::A4, f.dpi);
        TPrintSS p;
        EXPECT_EQ(p.getLRandPix(), f.lr);
        EXPECT_EQ(p.getRRandPix(), f.lr);
        EXPECT_EQ(p.getORandPix(), f.o);
        EXPECT_EQ(p.getURandPix(), f.u);
        // Not absolute: the left or top margin comes in front.
        EXPECT_EQ(p.konvmm2Pix(5, true, false), qRound(25 * f.dpi / 25.4));
        EXPECT_EQ(p.konvmm2Pix(5, false, false), qRound(30 * f.dpi / 25.4));
    }
}

TEST(Druck, PageGeometryOfA4AndLetter)
{
    struct Fall
    {
        QPageSize::PageSizeId groesse;
        int breite, hoehe;
    };
    // 600 dpi: A4 is 595 x 842 points in a PDF, Letter 8.5 x 11 inches.
    for (const Fall& f : { Fall { QPageSize::A4, 4958, 7016 }, Fall { QPageSize::Letter, 5100, 6600 } }) {
        SCOPED_TRACE(int(f.groesse));
        PdfDrucker d(f.groesse, 600);
        TPrintSS p;
        EXPECT_NEAR(p.getPageWidthPix(), f.breite, 1);
        EXPECT_NEAR(p.getPageHeightPix(), f.hoehe, 1);
        // The print rectangle keeps every margin, the bottom one its own.
        p.DruckURandmm = 10;
        const QRect r = p.DruckRechteckPix();
        EXPECT_EQ(r.left(), 472);
        EXPECT_EQ(r.top(), 591);
        EXPECT_EQ(r.left() + r.width(), p.getPageWidthPix() - 472);
        EXPECT_EQ(r.top() + r.height(), p.getPageHeightPix() - 236);
    }
}

TEST(Druck, PictureFittedIntoTheRectangle)
{
    struct Fall
    {
        QRect tr;
        int gw, gh;
        QRect erwartet;
    };
    const Fall faelle[] = {
        { QRect(100, 200, 1000, 1000), 200, 100, QRect(100, 450, 1000, 500) },
        { QRect(100, 200, 1000, 1000), 100, 200, QRect(350, 200, 500, 1000) },
        { QRect(100, 200, 1000, 500), 400, 200, QRect(100, 200, 1000, 500) },
        // A rectangle beginning left of or above the page is not centred on that axis.
        { QRect(-10, -20, 1000, 1000), 200, 100, QRect(-10, -20, 1000, 500) },
        { QRect(100, 200, 1000, 1000), 0, 100, QRect() },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.gw);
        EXPECT_EQ(TPrintSS::BildRechteck(f.tr, f.gw, f.gh), f.erwartet);
    }
}

TEST(Druck, PrintsTheMapIntoAPdf)
{
    PdfDrucker d(QPageSize::A4, 300);
    TPrintSS& p = PrintSS();
    bool gefragt = false;
    {
        BaseHooks::ScopedSeam<&TPrinterSS::DruckDialog> dialog([&](QPrinter&) {
            gefragt = true;
            return true;
        });
        ASSERT_TRUE(p.DoPrintDialog());
    }
    EXPECT_TRUE(gefragt);

    QImage karte(400, 200, QImage::Format_ARGB32_Premultiplied);
    karte.fill(Qt::blue);
    ASSERT_TRUE(p.BegindocPrim(QStringLiteral("Karte")));
    const QRect r = p.DruckeBildInRechteckPix(p.DruckRechteckPix(), karte);
    p.Enddoc();
    EXPECT_EQ(TPrinterSS::Drucker().docName(), QStringLiteral("Karte"));
    // Fitted into the width, centred in the height.
    EXPECT_EQ(r.left(), p.getLRandPix());
    EXPECT_EQ(r.width(), p.getPageWidthPix() - 2 * p.getLRandPix());
    EXPECT_EQ(r.height(), r.width() / 2);
    QFile pdf(d.datei());
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
}

TEST(Druck, APrintFileThatIsNoFileIsRefusedBeforeTheJobStarts)
{
    PdfDrucker d(QPageSize::A4, 150);
    const PipeWaechter waechter(d.dir.path());
    RecordingMessageService dienst;
    BaseHooks::ScopedMessageService dienstHook(&dienst);
    QImage karte(40, 20, QImage::Format_ARGB32_Premultiplied);
    karte.fill(Qt::blue);
    for (const KeineDatei& k : macheKeineDateien(d.dir.path(), QStringLiteral("karte.pdf"))) {
        SCOPED_TRACE(k.art);
        dienst.shown.clear();
        TPrinterSS::Drucker().setOutputFileName(k.pfad);
        EXPECT_FALSE(PrintSS().BegindocPrim(QStringLiteral("Karte")));
        EXPECT_FALSE(TPrinterSS().imDruck());
        ASSERT_EQ(dienst.shown.size(), 1u);
        EXPECT_EQ(dienst.shown[0].text, DateiPruefung::Hindernis(k.pfad));
        EXPECT_FALSE(dienst.shown[0].text.isEmpty());
    }
    EXPECT_EQ(
        DateiPruefung::ArtVon(d.dir.path() + QStringLiteral("/pipe-karte.pdf")), DateiPruefung::Art::Pipe);
    // A file again: the job runs as before, and says nothing.
    dienst.shown.clear();
    TPrinterSS::Drucker().setOutputFileName(d.datei());
    ASSERT_TRUE(PrintSS().BegindocPrim(QStringLiteral("Karte")));
    PrintSS().DruckeBildInRechteckPix(PrintSS().DruckRechteckPix(), karte);
    PrintSS().Enddoc();
    EXPECT_TRUE(dienst.shown.empty());
    QFile pdf(d.datei());
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
}

// The print dialog opens the print file itself when the user confirms: a named pipe, a folder or
// a device given there as the file is refused in German first, and the dialog stays open for
// another name, with nothing opened. A file is taken as before.
TEST(Druck, ThePrintDialogRefusesAPrintFileThatIsNoFileBeforeItOpensIt)
{
    PdfDrucker d(QPageSize::A4, 150);
    const PipeWaechter waechter(d.dir.path());
    RecordingMessageService dienst;
    BaseHooks::ScopedMessageService dienstHook(&dienst);
    struct Antwort
    {
        bool feld = false;
        bool nochOffen = false;
    };
    // Confirms the dialog with datei as its print file, and closes it if it stayed open.
    const auto bestaetige = [](const QString& datei, Antwort& a) {
        QTimer::singleShot(0, [datei, &a] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            auto* feld = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
            a.feld = feld && feld->isEnabled();
            if (feld)
                feld->setText(datei);
            dialog->accept();
            a.nochOffen = dialog->isVisible();
            if (a.nochOffen)
                dialog->reject();
        });
    };
    for (const KeineDatei& k : macheKeineDateien(d.dir.path(), QStringLiteral("karte.pdf"))) {
        SCOPED_TRACE(k.art);
        dienst.shown.clear();
        TPrinterSS::Drucker().setOutputFileName(k.pfad);
        Antwort a;
        bestaetige(k.pfad, a);
        EXPECT_FALSE(TPrinterSS().DoPrintDialog());
        if (!a.feld)
            GTEST_SKIP() << "the platform's print dialog offers no print into a file here";
        EXPECT_TRUE(a.nochOffen);
        ASSERT_EQ(dienst.shown.size(), 1u);
        EXPECT_EQ(dienst.shown[0].ueberschrift, QStringLiteral("Nicht gedruckt"));
        EXPECT_EQ(dienst.shown[0].text, DateiPruefung::Hindernis(k.pfad));
    }
    EXPECT_EQ(
        DateiPruefung::ArtVon(d.dir.path() + QStringLiteral("/pipe-karte.pdf")), DateiPruefung::Art::Pipe);
    dienst.shown.clear();
    TPrinterSS::Drucker().setOutputFileName(d.datei());
    Antwort a;
    bestaetige(d.datei(), a);
    EXPECT_TRUE(TPrinterSS().DoPrintDialog());
    EXPECT_FALSE(a.nochOffen);
    EXPECT_TRUE(dienst.shown.empty());
    EXPECT_EQ(TPrinterSS::Drucker().outputFileName(), d.datei());
}

// The print dialog started as a user starts it, by a click on its print button or by the Return
// key: a print file that is a named pipe, a folder or a device, a loop of links or a name longer
// than the system takes is refused in German before the dialog's own check opens it (a pipe would
// hold the program), and the dialog stays open. A right file is printed into as before.
TEST(Druck, ThePrintButtonAndReturnCheckThePrintFileBeforeTheDialogOpensIt)
{
    PdfDrucker d(QPageSize::A4, 150);
    const PipeWaechter waechter(d.dir.path());
    RecordingMessageService dienst;
    BaseHooks::ScopedMessageService dienstHook(&dienst);
    std::vector<KeineDatei> dinge = macheKeineDateien(d.dir.path(), QStringLiteral("karte.pdf"));
    const QString schleife = d.dir.path() + QStringLiteral("/schleife.pdf");
    ASSERT_TRUE(QFile::link(d.dir.path() + QStringLiteral("/schleife2.pdf"), schleife));
    ASSERT_TRUE(QFile::link(schleife, d.dir.path() + QStringLiteral("/schleife2.pdf")));
    dinge.push_back({ "loop of links", schleife, false });
    dinge.push_back(
        { "name too long", d.dir.path() + u'/' + QString(300, u'k') + QStringLiteral(".pdf"), false });
    struct Antwort
    {
        bool feld = false;
        bool nochOffen = false;
    };
    // Types datei into the dialog's file field and starts the print by the button or the key.
    const auto drucke = [](const QString& datei, bool taste, Antwort& a) {
        QTimer::singleShot(0, [datei, taste, &a] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            auto* feld = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
            a.feld = feld && feld->isEnabled();
            if (feld)
                feld->setText(datei);
            auto* knoepfe = dialog->findChild<QDialogButtonBox*>();
            QPushButton* drucken = knoepfe ? knoepfe->button(QDialogButtonBox::Ok) : nullptr;
            if (!drucken) {
                dialog->reject();
                return;
            }
            if (taste) {
                drucken->setFocus();
                QTest::keyClick(drucken, Qt::Key_Return);
            } else {
                QTest::mouseClick(drucken, Qt::LeftButton);
            }
            a.nochOffen = dialog->isVisible();
            if (a.nochOffen)
                dialog->reject();
        });
    };
    for (const bool taste : { false, true })
        for (const KeineDatei& k : dinge) {
            SCOPED_TRACE(std::string(k.art) + (taste ? ", Return" : ", button"));
            dienst.shown.clear();
            TPrinterSS::Drucker().setOutputFileName(d.datei());
            Antwort a;
            drucke(k.pfad, taste, a);
            EXPECT_FALSE(TPrinterSS().DoPrintDialog());
            if (!a.feld)
                GTEST_SKIP() << "the platform's print dialog offers no print into a file here";
            EXPECT_TRUE(a.nochOffen);
            ASSERT_EQ(dienst.shown.size(), 1u);
            EXPECT_EQ(dienst.shown[0].ueberschrift, QStringLiteral("Nicht gedruckt"));
            EXPECT_EQ(dienst.shown[0].text, DateiPruefung::Hindernis(k.pfad));
            EXPECT_FALSE(dienst.shown[0].text.isEmpty());
            EXPECT_FALSE(dienst.shown[0].text.contains(QStringLiteral("schreibgeschützt")));
        }
    EXPECT_EQ(
        DateiPruefung::ArtVon(d.dir.path() + QStringLiteral("/pipe-karte.pdf")), DateiPruefung::Art::Pipe);
    for (const bool taste : { false, true }) {
        SCOPED_TRACE(taste ? "Return" : "button");
        dienst.shown.clear();
        QFile::remove(d.datei());
        Antwort a;
        drucke(d.datei(), taste, a);
        EXPECT_TRUE(TPrinterSS().DoPrintDialog());
        EXPECT_FALSE(a.nochOffen);
        EXPECT_TRUE(dienst.shown.empty());
        EXPECT_EQ(TPrinterSS::Drucker().outputFileName(), d.datei());
    }
}
