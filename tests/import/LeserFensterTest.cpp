// The window "Logbuchzuordnung" driven headless: panels, hidden import buttons, "übernehmen"
// after a failed import, the buttons off while a reading runs.
#include "base/BaseHooks.h"
#include "base/RecordingHooks.h"
#include "common/XvfbLauf.h"
#include "import/TImportFkt.h"
#include "import/TLogbuchZuordnungCtrl.h"
#include "import/TLogbuchZuordnungFkt.h"
#include "import/TLogbuchZuordnungForm.h"
#include "logbook/ProjektTestOrdner.h"
#include "logbook/TdbProject.h"
#include "ui/MeldungWinRecs.h"
#include "ui/TpzBitBtn.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QTest>

namespace {

class LeserFenster : public ::testing::Test
{
protected:
    LeserFenster()
    {
        projekt = std::make_unique<TdbProject>(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
        projekt->Clear();
        projekt->setName(QStringLiteral("Label"));
    }
    ~LeserFenster() override { projekt.reset(); }
    void setzeLog(const QString& datei)
    {
        TLLogbuch LL = projekt->getLL_();
        LL.setImportDatei(datei);
        LL.setDateiTyp(enumDateiTyp::ADIF);
        projekt->setLL(LL);
    }

    ProjektTestOrdner ordner;
    std::unique_ptr<TdbProject> projekt;
};

// The reader call of the window as a seam, so that a test's stand-in goes when the test ends.
auto& einlesenNaht()
{
    return LogbuchZuordnungFkt().einlesen;
}

} // namespace

TEST_F(LeserFenster, OhneLogbuchNurUmschaltenUndSibling)
{
    BaseHooks::ScopedSeam<&TLogbuchZuordnungCtrl::ModalErsatz> zuordnung([](TLogbuchZuordnungForm& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Logbuchzuordnung"));
        EXPECT_FALSE(f.btnaktivb->isVisibleTo(&f));
        EXPECT_FALSE(f.btnaktivb->isEnabled());
        EXPECT_TRUE(f.btnUmschaltung->isVisibleTo(&f));
        EXPECT_TRUE(f.btndk6b->isVisibleTo(&f));
        EXPECT_FALSE(f.panelalle->isVisibleTo(&f));
        // No gaps where the hidden rows were: the form is as high as what it shows.
        EXPECT_EQ(f.height(), f.sizeHint().height());
        QTest::mouseClick(f.btnUmschaltung, Qt::LeftButton);
        EXPECT_TRUE(f.panelalle->isVisibleTo(&f));
        EXPECT_FALSE(f.panelKlein->isVisibleTo(&f));
        // Buttons 2 and 3 have no action: built, hidden.
        EXPECT_FALSE(f.btnImport2->isVisibleTo(&f));
        EXPECT_FALSE(f.btnImport3->isVisibleTo(&f));
        EXPECT_EQ(f.btnImport3->property("tag").toInt(), 3);
        return int(mrCancel);
    });
    EXPECT_FALSE(ImportFkt.ZuordnungLogbuchLabel(nullptr, projekt.get()));
}

TEST_F(LeserFenster, UebernehmenNachFehlgeschlagenemImport)
{
    setzeLog(QStringLiteral("/x/alt.adi"));
    int modus = 0;
    bool knoepfeAus = false;
    BaseHooks::ScopedSeam<&einlesenNaht> einlesen(
        [&](int m, bool, TdbProject* p, PFortschrittEinlesenLB f, bool) {
            modus = m;
            bool stop = false;
            f(eEinlesenLBFStart, 0, 10, QStringLiteral("Einlesen Logbuch"), stop);
            f(eEinlesenLBFProgress, 5, 0, QString(), stop);
            // A failed reading that had changed the layout in memory.
            TLLogbuch LL = p->getLL_();
            LL.setImportDatei(QStringLiteral("/x/neu.adi"));
            p->setLL(LL);
            f(eEinlesenLBFEnd, 0, 0, QString(), stop);
            return false;
        });
    BaseHooks::ScopedSeam<&TLogbuchZuordnungCtrl::ModalErsatz> zuordnung([&](TLogbuchZuordnungForm& f) {
        EXPECT_EQ(f.lDateiKlein->text(), QStringLiteral("/x/alt.adi"));
        QTest::mouseClick(f.btnUmschaltung, Qt::LeftButton);
        BaseHooks::ScopedSeam<&einlesenNaht> pruefend([&, alt = LogbuchZuordnungFkt().einlesen](int m, bool v,
                                                          TdbProject* p, PFortschrittEinlesenLB fo, bool h) {
            knoepfeAus = !f.btnImport1->isEnabled() && !f.btnAbbrechen->isEnabled();
            return alt(m, v, p, std::move(fo), h);
        });
        QTest::mouseClick(f.btnImport1, Qt::LeftButton);
        EXPECT_EQ(f.result(), 0); // still open
        EXPECT_TRUE(f.btnImport1->isEnabled());
        EXPECT_FALSE(f.pbFortschritt->isVisibleTo(&f));
        QTest::mouseClick(f.btnaktivb, Qt::LeftButton);
        return f.result();
    });
    EXPECT_TRUE(ImportFkt.ZuordnungLogbuchLabel(nullptr, projekt.get()));
    EXPECT_EQ(modus, 11);
    EXPECT_TRUE(knoepfeAus);
    EXPECT_EQ(projekt->getLLP()->ImportDatei(), QStringLiteral("/x/alt.adi"));
}

namespace {

// How many pixels tell "Öffne" from "Offne" in an image: those of the dots.
int punkte(const QImage& mit, const QImage& ohne)
{
    int n = 0;
    for (int y = 0; y < std::min(mit.height(), ohne.height()); ++y)
        for (int x = 0; x < std::min(mit.width(), ohne.width()); ++x)
            n += mit.pixel(x, y) != ohne.pixel(x, y);
    return n;
}

// The two texts drawn with the font on a canvas with room all round.
int punkteFrei(const QFont& font)
{
    const QFontMetrics fm(font);
    QImage bild[2];
    const char* texte[] = { "Öffne ADIF-Datei ...", "Offne ADIF-Datei ..." };
    for (int i = 0; i < 2; ++i) {
        bild[i] = QImage(fm.horizontalAdvance(QString::fromUtf8(texte[i])) + 20, 3 * fm.height(),
            QImage::Format_ARGB32_Premultiplied);
        bild[i].fill(Qt::white);
        QPainter p(&bild[i]);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(10, 2 * fm.ascent(), QString::fromUtf8(texte[i]));
    }
    return punkte(bild[0], bild[1]);
}

} // namespace

// The progress line of a reading shows its text whole on a real display: the dots of "Öffne" are
// drawn as many pixels as on a canvas with room all round, not cut off to a line reading "Offne".
TEST_F(LeserFenster, FortschrittZeigtUmlauteGanz)
{
    if (!xvfb_lauf::aufX()) {
        const xvfb_lauf::Ergebnis e = xvfb_lauf::aktuellenTestAufX();
        if (!e.gelaufen)
            GTEST_SKIP() << e.grund.toStdString();
        EXPECT_TRUE(e.bestanden) << e.ausgabe.toStdString();
        return;
    }
    setzeLog(QStringLiteral("/x/alt.adi"));
    QImage mit, ohne;
    QFont font;
    BaseHooks::ScopedSeam<&einlesenNaht> einlesen(
        [&](int, bool, TdbProject*, PFortschrittEinlesenLB f, bool) {
            bool stop = false;
            QLabel* l = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && !l)
                    l = w->findChild<QLabel*>(QStringLiteral("lFortschritt"));
            for (const char* text : { "Offne ADIF-Datei ...", "Öffne ADIF-Datei ..." }) {
                f(eEinlesenLBFStart, 0, 10, QString::fromUtf8(text), stop);
                if (l) {
                    (*text == 'O' ? ohne : mit) = l->grab().toImage();
                    font = l->font();
                }
            }
            f(eEinlesenLBFEnd, 0, 0, QString(), stop);
            return false;
        });
    BaseHooks::ScopedSeam<&TLogbuchZuordnungCtrl::ModalErsatz> zuordnung([&](TLogbuchZuordnungForm& f) {
        f.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&f));
        QTest::mouseClick(f.btnUmschaltung, Qt::LeftButton);
        QTest::mouseClick(f.btnImport1, Qt::LeftButton);
        QTest::mouseClick(f.btnaktivb, Qt::LeftButton);
        return f.result();
    });
    EXPECT_TRUE(ImportFkt.ZuordnungLogbuchLabel(nullptr, projekt.get()));
    ASSERT_FALSE(mit.isNull());
    const int frei = punkteFrei(font);
    ASSERT_GT(frei, 0);
    EXPECT_GE(punkte(mit, ohne), frei) << "the dots of the \"Ö\" are cut off";
}

// Escape (or closing the window) while a reading runs hides nothing: the user is asked. "Nein"
// lets the reading run on in the window; "Ja" stops it at its next step, and the window closes
// after it, the old logbook kept.
TEST_F(LeserFenster, EscapeWhileReadingAsksAndNeverHidesTheWindow)
{
    setzeLog(QStringLiteral("/x/alt.adi"));
    RecordingMessageService dienst;
    BaseHooks::ScopedMessageService dienstHook(&dienst);
    dienst.answers = { false, true };
    std::vector<bool> sichtbar, gestoppt;
    BaseHooks::ScopedSeam<&einlesenNaht> einlesen(
        [&](int, bool, TdbProject*, PFortschrittEinlesenLB f, bool) {
            bool stop = false;
            f(eEinlesenLBFStart, 0, 10, QStringLiteral("Lese ..."), stop);
            TLogbuchZuordnungForm* fenster = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* z = qobject_cast<TLogbuchZuordnungForm*>(w); z && z->isVisible())
                    fenster = z;
            if (!fenster) {
                ADD_FAILURE() << "no window";
                return false;
            }
            for (int schritt = 1; schritt <= 2 && !stop; ++schritt) {
                QTest::keyClick(fenster, Qt::Key_Escape);
                sichtbar.push_back(fenster->isVisible());
                f(eEinlesenLBFProgress, schritt, 0, QString(), stop);
                gestoppt.push_back(stop);
            }
            f(eEinlesenLBFEnd, 0, 0, QString(), stop);
            return false;
        });
    int ergebnis = -1;
    BaseHooks::ScopedSeam<&TLogbuchZuordnungCtrl::ModalErsatz> zuordnung([&](TLogbuchZuordnungForm& f) {
        f.show();
        QTest::mouseClick(f.btnUmschaltung, Qt::LeftButton);
        QTest::mouseClick(f.btnImport1, Qt::LeftButton);
        ergebnis = f.result();
        EXPECT_FALSE(f.isVisible());
        return ergebnis;
    });
    EXPECT_FALSE(ImportFkt.ZuordnungLogbuchLabel(nullptr, projekt.get()));
    EXPECT_EQ(sichtbar, (std::vector<bool> { true, true }));
    EXPECT_EQ(gestoppt, (std::vector<bool> { false, true }));
    ASSERT_EQ(dienst.shown.size(), 2u);
    EXPECT_EQ(dienst.shown[0].ueberschrift, QStringLiteral("Das Logbuch wird gerade eingelesen"));
    EXPECT_EQ(ergebnis, int(mrCancel));
    // Not reading, Escape closes the window as ever, without a question.
    dienst.shown.clear();
    BaseHooks::ScopedSeam<&TLogbuchZuordnungCtrl::ModalErsatz> leer([&](TLogbuchZuordnungForm& f) {
        f.show();
        QTest::keyClick(&f, Qt::Key_Escape);
        EXPECT_FALSE(f.isVisible());
        return f.result();
    });
    EXPECT_FALSE(ImportFkt.ZuordnungLogbuchLabel(nullptr, projekt.get()));
    EXPECT_TRUE(dienst.shown.empty());
}
