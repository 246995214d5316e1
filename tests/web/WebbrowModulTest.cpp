// How browser panels are made: through the seam when a test set one, else from the module beside
// the program, which this binary does not have: no panel then, and one clear notice for the run.
#include "base/RecordingHooks.h"
#include "web/IWebbrowPanel.h"
#include "web/TWebbrowModul.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A panel that only knows its address box.
class AttrappenPanel : public QWidget, public IWebbrowPanel
{
public:
    using QWidget::QWidget;
    QWidget* widget() override { return this; }
    void SetShowTitel(bool) override { }
    void setURL(const QString& s) override { adresse = s; }
    QString getURL() const override { return adresse; }
    QString navUrl() const override { return {}; }
    void setBeiDokumentFertig(std::function<void()>) override { }
    void anzFormsI(TZahlProc) override { }
    void FindeElementI(quint8, const QString&, TJaNeinProc) override { }
    void SetElementTextI(quint8, const QString&, const QString&, bool, bool, TStatusProc) override { }
    void ClickElementI(quint8, const QString&, bool, bool, TStatusProc) override { }
    void deaktiviereScript(const QString&, TJaNeinProc) override { }
    void SaveAsHTML(const QString&, std::function<void(const QString&)>) override { }
    void NavigateTo(const QString&) override { }
    QUrl SeitenUrl() const override { return {}; }
    QString adresse;
};

TEST(WebbrowModul, PanelsComeFromTheSeamOrTheModuleBesideTheProgram)
{
    RecordingMessageService dienst;
    BaseHooks::ScopedMessageService dienstHook(&dienst);
    QWidget besitzer;
    {
        QWidget* gefragt = nullptr;
        BaseHooks::ScopedSeam<&TWebbrowModul::PanelErsatz> ersatz([&](QWidget* owner) -> IWebbrowPanel* {
            gefragt = owner;
            return new AttrappenPanel(owner);
        });
        IWebbrowPanel* p = TWebbrowModul::neu(&besitzer);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(gefragt, &besitzer);
        EXPECT_EQ(p->widget()->parentWidget(), &besitzer);
        p->setURL(QStringLiteral("https://a.example/"));
        EXPECT_EQ(p->getURL(), QStringLiteral("https://a.example/"));
    }
    EXPECT_TRUE(dienst.shown.empty());

    EXPECT_EQ(TWebbrowModul::modulDatei(),
        QCoreApplication::applicationDirPath() + QStringLiteral("/libmorvath_webbrow.so"));
    ASSERT_FALSE(QFileInfo::exists(TWebbrowModul::modulDatei()));
    EXPECT_EQ(TWebbrowModul::neu(&besitzer), nullptr);
    ASSERT_EQ(dienst.shown.size(), 1u);
    EXPECT_EQ(dienst.shown[0].ueberschrift, QStringLiteral("Der Webbrowser steht nicht zur Verfügung"));
    EXPECT_TRUE(dienst.shown[0].text.contains(QStringLiteral("libmorvath_webbrow.so")))
        << dienst.shown[0].text.toStdString();
    // Asked again, the module is not looked for again and nothing more is shown.
    EXPECT_EQ(TWebbrowModul::neu(&besitzer), nullptr);
    EXPECT_EQ(dienst.shown.size(), 1u);
}

// A module is taken only from this very build: one left behind by an update that replaced only
// the program is refused with its reason, and unloaded.
TEST(WebbrowModul, OnlyAModuleOfThisBuildIsLoaded)
{
    struct Fall
    {
        const char* name;
        const char* datei;
        bool geladen;
        const char* imGrund;
    };
    const Fall faelle[] = {
        { "this build", PROBEMODUL_EIGEN, true, "" },
        { "another build", PROBEMODUL_FREMD, false, "0123456789abcdef" },
        { "no stamp", PROBEMODUL_OHNE, false, "anderen Stand des Programms" },
        { "no file", "/nonexistent/libmorvath_webbrow.so", false, "libmorvath_webbrow.so" },
    };
    ASSERT_EQ(TWebbrowModul::Stempel().size(), 16);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QString grund;
        const TWebbrowModul::EinstiegFkt e = TWebbrowModul::lade(QString::fromUtf8(f.datei), grund);
        EXPECT_EQ(e != nullptr, f.geladen) << grund.toStdString();
        if (f.geladen) {
            EXPECT_EQ(e(nullptr), reinterpret_cast<IWebbrowPanel*>(quintptr(0x5eed)));
            EXPECT_TRUE(grund.isEmpty());
        } else {
            EXPECT_TRUE(grund.contains(QString::fromUtf8(f.imGrund))) << grund.toStdString();
        }
    }
}

} // namespace
