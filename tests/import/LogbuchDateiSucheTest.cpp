// The logbook-file finder: a table of chosen files in a temporary folder, names in mixed case,
// and the progress it shows in the main window while it walks the definitions.
#include "ImportTestOrdner.h"

#include "import/SucheLogbuchDatei.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>

namespace {

class FortschrittsFenster : public IMainWindow
{
public:
    QWidget* skalForm() override { return nullptr; }
    QObject* imageCollection(ImageCollection) override { return nullptr; }
    QObject* virtualImageListRechts(int) override { return nullptr; }
    QWidget* splitViewRechts() override { return nullptr; }
    std::optional<QRect> hauptmenueBounds() override { return std::nullopt; }
    std::optional<QRect> titleBarBounds() override { return std::nullopt; }
    QProgressBar* fortschritt() override { return &balken; }
    QLabel* fortschrittLabel() override { return &label; }
    void postMessage(int, qintptr, qintptr) override { }
    qintptr sendMessage(int, qintptr, qintptr) override { return 0; }
    void schliesseRechtsCtrl() override { }

    QProgressBar balken;
    QLabel label;
};

class LogbuchDateiSuche : public ::testing::Test
{
protected:
    ImportTestOrdner o;
    FortschrittsFenster fenster;
    BaseHooks::ScopedMainWindow fensterHook { &fenster };

    QString lege(const char* name, const QByteArray& inhalt = "x\r\n") const
    {
        const QString pfad = o.ordner("dateien") + QString::fromLatin1(name);
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
        return pfad;
    }
};

TEST_F(LogbuchDateiSuche, FilesAreClassifiedByNameExtensionAndFirstLine)
{
    ASSERT_TRUE(o.geoeffnet);
    struct Fall
    {
        const char* name;
        QByteArray inhalt;
        const char* filter;
        int erstellen;
    } faelle[] = {
        { "WJLB.DAT", "x", "DRASKEL3", 1 },
        { "wjlbneu.db", "x", "DRASKEL6", 1 },
        { "WjLb5.Dat", "x", "DRASKEL3", 1 },
        { "contest.adif", "x", "ADIF", 1 },
        { "contest2.ADI", "x", "ADIF", 1 },
        { "WJLB.DBF", "x", "", 3 },
        { "fieldday.log", "start-of-log: 3.0\r\nCALLSIGN: DL1ABC\r\n", "CABRILLO", 1 },
        { "bom.cbr", "\xEF\xBB\xBFSTART-OF-LOG: 2.0\n", "CABRILLO", 1 },
        { "Contest.Stf", "QSOORDER CALL\r\n", "STF", 1 },
        { "ukw.EDI", "x", "EDI", 1 },
        { "ukw.txt", "[Reg1Test;1]\r\nTName=Test\r\n", "EDI", 1 },
        { "notizen.txt", "nichts\r\n", "", 3 },
        { "leer.csv", "", "", 3 },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TAssiRec_ a;
        a.ImportDatei = lege(f.name, f.inhalt);
        SucheLogbuchDatei(a, false);
        EXPECT_EQ(a.ImportFilterName, QString::fromLatin1(f.filter));
        EXPECT_EQ(a.ImpFilterErstellen, f.erstellen);
    }
    EXPECT_TRUE(o.fehler().isEmpty()) << o.fehler().join(u'\n').toStdString();
}

TEST_F(LogbuchDateiSuche, AMissingFileLeavesTheMarkAtZero)
{
    TAssiRec_ a;
    a.ImportDatei = o.ordner("dateien") + QStringLiteral("fehlt.adi");
    a.ImportFilterName = QStringLiteral("ALT");
    SucheLogbuchDatei(a, true);
    EXPECT_EQ(a.ImportFilterName, QString());
    EXPECT_EQ(a.ImpFilterErstellen, 0);
}

TEST_F(LogbuchDateiSuche, TheNameIsFoundWhateverItsCaseAndTheWalkShowsProgress)
{
    lege("MeinLog.ADI");
    TAssiRec_ a;
    a.ImportDatei = o.ordner("dateien") + QStringLiteral("meinlog.adi");
    SucheLogbuchDatei(a, false);
    EXPECT_EQ(a.ImportFilterName, QStringLiteral("ADIF"));

    fenster.label.setText(QStringLiteral("alt"));
    TAssiRec_ b;
    b.ImportDatei = lege("liste.txt");
    SucheLogbuchDatei(b, false);
    EXPECT_EQ(b.ImpFilterErstellen, 3);
    EXPECT_EQ(fenster.balken.maximum(), 6); // one step per built-in head
    EXPECT_EQ(fenster.balken.value(), 6);
    EXPECT_TRUE(fenster.label.text().isEmpty());
    EXPECT_TRUE(fenster.label.isHidden());
    EXPECT_TRUE(fenster.balken.isHidden());
}

} // namespace

// The file dialog offers every format the readers take: the first choice shows them all, each
// format has its own choice, and all files come last.
TEST(LogbuchDateiFilterListe, OffersEveryReadableFormat)
{
    const QStringList teile = LogbuchDateiFilter().split(u'|');
    ASSERT_EQ(teile.size() % 2, 0);
    QStringList namen;
    for (qsizetype i = 0; i < teile.size(); i += 2)
        namen << teile[i];
    for (const char* format : { "ADIF", "Cabrillo", "EDI", "STF", "dBASE", "Text" })
        EXPECT_TRUE(namen.contains(QString::fromLatin1(format))) << format;
    EXPECT_EQ(teile.at(teile.size() - 1), QStringLiteral("*"));

    const QStringList alle = teile.at(1).split(u';');
    for (const char* datei : { "log.adi", "LOG.ADIF", "contest.cbr", "cq-ww.log", "ukw.EDI", "funk.stf",
             "alt.dbf", "liste.txt", "liste.csv" }) {
        SCOPED_TRACE(datei);
        EXPECT_TRUE(QDir::match(alle, QString::fromLatin1(datei)));
    }
}
