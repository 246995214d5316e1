// The program options' data: which palette slot a colour field stands for, the program files
// accepted for the linked programs, the web-link file with the QRZ password (user-only, the
// default links when it is missing), Cancel writing back what was read at opening, and the
// hotline marker by its absolute name.
#include "ProgrammLaufTest.h"
#include "app/TEinstellungenProgrammEingCtrl.h"
#include "app/TEinstellungenProgrammEingRechts.h"
#include "app/container/TMV4ContainerFkt.h"
#include "base/BaseHooks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

using Ctrl = TEinstellungenProgrammEingCtrl;

TEST(Optionen, ColourFieldTagsNameTheirPaletteSlots)
{
    struct Fall
    {
        // A tag is a base plus a slot counted from 1: political fields have base 0 and slots to
        // 16, physical ones base 100 and slots to 20, and the Germany page base 200 and slots to
        // 17. So 217 gives slot 17, while 218 is refused. The limits are tested on both sides.
        int tag;
        bool gueltig;
        enumKartenFarben art;
        int slot;
    };
    const Fall faelle[] = { { 1, true, eKartenFarbenPol, 1 }, { 16, true, eKartenFarbenPol, 16 },
        { 17, false, eKartenFarbenPol, 0 }, { 0, false, eKartenFarbenPol, 0 },
        { 101, true, eKartenFarbenPhys, 1 }, { 120, true, eKartenFarbenPhys, 20 },
        { 121, false, eKartenFarbenPol, 0 }, { 201, true, eKartenFarbenDL, 1 },
        { 217, true, eKartenFarbenDL, 17 }, { 218, false, eKartenFarbenPol, 0 },
        { 1001, false, eKartenFarbenPol, 0 } };
    for (const Fall& c : faelle) {
        // Set anew for each case, so a result left from the case before cannot pass for this one.
        enumKartenFarben art = eKartenFarbenPol;
        int slot = 0;
        ASSERT_EQ(Ctrl::SlotFuerTag(c.tag, art, slot), c.gueltig) << c.tag;
        // For a refused tag only the return value counts; the type and slot in the table are mere
        // fillers there.
        if (c.gueltig) {
            EXPECT_EQ(art, c.art) << c.tag;
            EXPECT_EQ(slot, c.slot) << c.tag;
        }
    }
}

TEST(Optionen, OnlyTheKnownProgramFilesAreAccepted)
{
    // The last part of the path decides, whatever the case of its letters and with either kind of
    // slash. A folder named callbook.exe therefore does not count.
    EXPECT_TRUE(Ctrl::IstCallbookProgramm(QStringLiteral("C:\\Programme\\CB\\callbook.exe")));
    EXPECT_TRUE(Ctrl::IstCallbookProgramm(QStringLiteral("/opt/cb/CALLBOOK.EXE")));
    EXPECT_FALSE(Ctrl::IstCallbookProgramm(QStringLiteral("C:\\CB\\callbook2.exe")));
    EXPECT_FALSE(Ctrl::IstCallbookProgramm(QStringLiteral("C:\\callbook.exe\\x.exe")));
    EXPECT_TRUE(Ctrl::IstDraskelProgramm(QStringLiteral("D:\\DK\\draskel5.exe")));
    EXPECT_TRUE(Ctrl::IstDraskelProgramm(QStringLiteral("D:\\DK\\Draskel.exe")));
    EXPECT_FALSE(Ctrl::IstDraskelProgramm(QStringLiteral("D:\\DK\\draskel7.exe")));
}

// An empty fixture under its own name, because googletest does not allow TEST and TEST_F to share
// a suite name.
class OptionenLauf : public ProgrammLaufTest
{
};

TEST_F(OptionenLauf, TheWebFileIsUserOnlyAndAMissingOneGivesTheDefaultLinks)
{
    lauf([](TwjHauptWin&, THauptwinDienste&) {
        // Removes the file first, so that the read below has to fall back on the default links and
        // an empty password.
        QFile::remove(Ctrl::WebDateiPfad());
        Ctrl c;
        TEinstellungenProgrammEingAlleCtrlRec r;
        c.InitDatenRec(r, 3);
        EXPECT_EQ(r.Prog.eweb_text, TMV4ContainerFkt::StandardVorlagen());
        EXPECT_TRUE(r.Prog.eqrzcom_pw_text.isEmpty());
        r.Prog.eqrzcom_user_text = QStringLiteral("dl1abc");
        r.Prog.eqrzcom_pw_text = QStringLiteral("geheim");
        // Saving with 2 still covers the user name and password, as the file contents below show.
        c.SpeichereDatenRec(r, 2);
        const QFileInfo fi(Ctrl::WebDateiPfad());
        ASSERT_TRUE(fi.exists());
        // Masks out the owner's rights and requires that no read or write right is left for group
        // or others, since the password stands in the file as plain text.
        EXPECT_EQ(fi.permissions()
                & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup
                    | QFileDevice::WriteOther),
            QFileDevice::Permissions());
        QFile f(fi.filePath());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QList<QByteArray> zeilen = f.readAll().split('\n');
        // The password is expected in the sixth line, so at least six must exist before index 5 is
        // used. Trimming allows for a carriage return at the line's end.
        ASSERT_GE(zeilen.size(), 6);
        EXPECT_EQ(zeilen[5].trimmed(), QByteArray("geheim"));
        TEinstellungenProgrammEingAlleCtrlRec wieder;
        c.InitDatenRec(wieder, 3);
        // Compares the whole program part, so links and user name must survive the round trip as
        // well.
        EXPECT_EQ(wieder.Prog, r.Prog);
    });
}

TEST_F(OptionenLauf, TheSidePanelReachesTheOptionsThroughItsAdapter)
{
    lauf([](TwjHauptWin&, THauptwinDienste&) {
        QFile::remove(Ctrl::WebDateiPfad());
        TEinstellungenProgrammEingRechts a(nullptr);
        TEinstellungenProgrammEingAlleCtrlRec r;
        a.InitDatenRec(r, 2);
        EXPECT_EQ(r.Prog.eweb_text, TMV4ContainerFkt::StandardVorlagen());
        r.Prog.eqrzcom_user_text = QStringLiteral("dl1abc");
        a.SpeichereDatenRec(r, 2);
        // A fresh record makes sure that the name comes from what was stored and not from the
        // record just edited.
        TEinstellungenProgrammEingAlleCtrlRec wieder;
        a.InitDatenRec(wieder, 2);
        EXPECT_EQ(wieder.Prog.eqrzcom_user_text, QStringLiteral("dl1abc"));
        Ctrl::TDialoge rechner;
        rechner.kalkloc = [] { return QStringLiteral("JO31AB"); };
        const BaseHooks::ScopedSeam<&Ctrl::dialoge> dialoge(std::move(rechner));
        EXPECT_EQ(a.Kalkloc(), QStringLiteral("JO31AB"));
    });
}

TEST_F(OptionenLauf, CancelWritesBackWhatWasReadAtOpening)
{
    lauf([](TwjHauptWin&, THauptwinDienste&) {
        Ctrl c;
        // This snapshot has to be taken before any change, as it is both what gets written back
        // and what the end state is compared with.
        TEinstellungenProgrammEingAlleCtrlRec r0;
        c.InitDatenRec(r0, 3);
        // Changes stored while the dialog is open: a colour of palette 2, the chosen palette,
        // a statistics colour, the own locator and a web link.
        TEinstellungenProgrammEingAlleCtrlRec r = r0;
        // Palettes count from 0 in the record and from 1 in the settings, so row 1 is read back as
        // palette 2 and the chosen index 2 as palette 3. The slot number 3 is the same in both.
        r.Farben.FarbenPol_tca[1][3] = 0x123456;
        r.Farben.palettenpol_i = 2;
        r.Farben.StatBestaetigtPanel_gc = 0x00ABCD;
        r.Prog.eEigLoc_text = QStringLiteral("jo31ab");
        r.Prog.eweb_text[2] = QStringLiteral("https://example.org/##call");
        c.SpeichereDatenRec(r, 3);
        EXPECT_EQ(ToSetups.getKarten()->FarbenPol_tca(2, 3), TColor(0x123456));
        EXPECT_EQ(ToSetups.getKarten()->FarbenIndexPolBunt(), 3);
        EXPECT_EQ(ToSetups.getEigDaten()->EigLoc(), QStringLiteral("JO31AB"));
        // Writing the first record back is the step that Cancel relies on, done here without a
        // dialog.
        c.SpeichereDatenRec(r0, 3);
        TEinstellungenProgrammEingAlleCtrlRec danach;
        c.InitDatenRec(danach, 3);
        // Reading everything again and comparing whole records also catches a field that was
        // stored but not restored.
        EXPECT_EQ(danach, r0);

        // A palette reset on the physical page also drops the chosen globe background.
        c.SetHGGlobus(0x010203);
        EXPECT_EQ(ToSetups.getKarten()->FarbeHintergrundGlobusDa(), 1);
        // The argument counts from 0, so 1 selects palette 2 in the settings.
        c.ResetPhys(1);
        EXPECT_EQ(ToSetups.getKarten()->FarbeHintergrundGlobusDa(), 0);
        EXPECT_EQ(ToSetups.getKarten()->FarbenIndexPhysBunt(), 2);
    });
}

TEST(Optionen, TheHotlineMarkerLiesInTheStartFolderByItsAbsoluteName)
{
    const QString pfad = Ctrl::HotlineMarkerPfad();
    EXPECT_TRUE(QFileInfo(pfad).isAbsolute());
    EXPECT_EQ(QFileInfo(pfad).fileName(), QStringLiteral("mvprotokoll.dat"));
    // The marker is a real file in the start folder, so its earlier state is remembered and put
    // back at the end.
    const bool vorher = QFileInfo::exists(pfad);
    const QString alt = QDir::currentPath();
    // Another current folder by now changes nothing.
    QDir::setCurrent(QDir::tempPath());
    EXPECT_EQ(Ctrl::HotlineMarkerPfad(), pfad);
    // Done while the temporary folder is current: the file must still appear under the absolute
    // name worked out before the change.
    ASSERT_TRUE(Ctrl::SetzeHotlineMarker(true));
    EXPECT_TRUE(QFileInfo::exists(pfad));
    ASSERT_TRUE(Ctrl::SetzeHotlineMarker(false));
    EXPECT_FALSE(QFileInfo::exists(pfad));
    // The current folder belongs to the whole process, so it is set back for the tests that
    // follow.
    QDir::setCurrent(alt);
    if (vorher)
        Ctrl::SetzeHotlineMarker(true);
}

} // namespace
