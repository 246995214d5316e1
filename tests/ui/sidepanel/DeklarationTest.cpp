// Element declarations: kinds, roles, extra texts and identifiers of the AddStd family; check-list
// items and edit-grid rows kept in the element.
#include "SeitenpanelTestForm.h"

#include <gtest/gtest.h>

TEST(SeitenpanelDeklaration, EachDeclarationGivesKindAttributeExtraTextCaptionAndId)
{
    SeitenpanelTestForm f;
    TRechtsCtrlBasis& r = *f.rc;
    bool b = false;
    uint8_t by = 0;
    int32_t n = 0;
    QString s;
    TColor farbe = 0;
    QImage bild;
    const struct
    {
        std::function<void()> add;
        enumRechtsCtrlFeldTyp typ;
        enumRechtsCtrlFeldAttribut attr;
        const char* zusatz;
        const char* caption;
        int id;
        enumRechtsCtrlWo wo;
    } faelle[] = {
        { [&] { r.AddStdLabel("Text", Oben); }, eRechtsCtrlLabel, eRechtsCtrlStd, "", "Text", 1, Oben },
        { [&] { r.AddStdUeberschrift("Kopf", true, Mitte); }, eRechtsCtrlLabel, eRechtsCtrlUeberschrift, "1",
            "Kopf", 2, Mitte },
        { [&] { r.AddStdSwitch("Schalter", &b, {}, Unten, true); }, eRechtsCtrlLabelSwitch, eRechtsCtrlStd,
            "b", "Schalter", 3, Unten },
        { [&] { r.AddStdMemo(&s, "", {}, 12, Mitte); }, eRechtsCtrlMemo, eRechtsCtrlStd, "12", "", 4, Mitte },
        { [&] { r.AddStdMemo(&s, "", {}, 0, Mitte); }, eRechtsCtrlMemo, eRechtsCtrlStd, "", "", 5, Mitte },
        { [&] { r.AddStdCheckbox("Box", &b, {}, true, Mitte, 0); }, eRechtsCtrlCheckbox, eRechtsCtrlStd,
            "Liste", "Box", 6, Mitte },
        { [&] { r.AddStdCheckbox3("Drei", &by, {}, false, Mitte); }, eRechtsCtrlCheckbox, eRechtsCtrlStd, "",
            "Drei", 7, Mitte },
        { [&] { r.AddStdLabelCheckbox("L", "C", &b, {}, Mitte); }, eRechtsCtrlLabelCheckbox, eRechtsCtrlStd,
            "L", "C", 8, Mitte },
        { [&] { r.AddStdCheckListBox("", &s, {}, 1, Mitte); }, eRechtsCtrlChecklistGrid, eRechtsCtrlStd, "1",
            "", 9, Mitte },
        { [&] { r.AddStdCheckListBox("", &s, {}, 0, Mitte); }, eRechtsCtrlChecklistGrid, eRechtsCtrlStd, "0",
            "", 10, Mitte },
        { [&] { r.AddStdCheckListBox("", &s, {}, -1, Mitte); }, eRechtsCtrlChecklistGrid, eRechtsCtrlStd,
            "-1", "", 11, Mitte },
        { [&] { r.AddStdCheckListBox("", &s, {}, 3, Mitte); }, eRechtsCtrlChecklistBox, eRechtsCtrlStd, "3",
            "", 12, Mitte },
        { [&] { r.AddStdRadiogroup("R", &n, {}, "a,b", 2, eRechtsCtrlAufzaehlungLinks, Mitte); },
            eRechtsCtrlLabelRadiogroup, eRechtsCtrlAufzaehlungLinks, "a,b##2", "R", 13, Mitte },
        { [&] { r.AddStdEdit("E", &s, {}, true, false, Mitte); }, eRechtsCtrlEdit, eRechtsCtrlStd, "", "E",
            14, Mitte },
        { [&] { r.AddStdEdit("E", &s, {}, false, true, Mitte); }, eRechtsCtrlLabelEdit, eRechtsCtrlStd, "b",
            "E", 15, Mitte },
        { [&] { r.AddStdSchalter("Los", {}, true, Unten); }, eRechtsCtrlBtn, eRechtsCtrlStd, "1", "Los", 16,
            Unten },
        { [&] { r.AddStdInternLink("Link", {}, "rechts", Mitte); }, eRechtsCtrlLabel, eRechtsCtrlInternLink,
            "rechts", "Link", 17, Mitte },
        // Two elements each; the ID is the first of the pair.
        { [&] { r.AddStdKapitel("Kap", true, "Hinweis", eRechtsCtrlSwitch, &b, {}, Mitte, false); },
            eRechtsCtrlPanel, eRechtsCtrlKapitel, "zu", "Kap", 18, Mitte },
        { [&] { r.AddStdGruppe("Gruppe", "", true, {}, "H", eRechtsCtrlCheckbox, &b, {}); }, eRechtsCtrlPanel,
            eRechtsCtrlGruppeBtn, "1 1H", "Gruppe", 20, Mitte },
        { [&] { r.AddStdFarbfeld("Farbe", &farbe, {}, Oben); }, eRechtsCtrlFarbfeld, eRechtsCtrlStd, "",
            "Farbe", 22, Oben },
        { [&] { r.AddStdSchriftfeld("Schrift", &s, true, {}, Mitte); }, eRechtsCtrlSchriftfeld,
            eRechtsCtrlStd, "MitFarbeMitPlusMinus", "Schrift", 23, Mitte },
        { [&] { r.AddStdImage(&bild, QRect(10, 20, 100, 50), QMargins(1, 2, 3, 4), Mitte, 0, {}); },
            eRechtsCtrlImage, eRechtsCtrlStd, "10;20;100;50;1;2;3;4", "", 24, Mitte },
        { [&] { r.AddStdComboauswahlBreit("Wahl", "x,y", &n, {}, Oben); }, eRechtsCtrlComboauswahl,
            eRechtsCtrlStd, "x,y", "", 26, Oben },
        { [&] { r.AddStdListboxHochrunter("HR", &s, {}); }, eRechtsCtrlLabelListBox, eRechtsCtrlStd, "HR",
            "HR", 27, Mitte },
        { [&] { r.AddLogSpalteneinstellung("a,b", &s, true, {}, {}, {}); }, eRechtsCtrlLabel,
            eRechtsCtrlInternLink, "rechts", "rechte Liste leeren", 29, Mitte },
        { [&] { r.AddStdControlList(&s, 2, {}, Unten); }, eRechtsCtrlControlList, eRechtsCtrlStd, "2", "", 30,
            Unten },
    };
    for (const auto& c : faelle) {
        c.add();
        const int id = r.GetLastID();
        ASSERT_EQ(id, c.id) << c.caption;
        const TRechtsCtrlRec& e = r.arr[size_t(id)];
        EXPECT_EQ(e.Feldtyp, c.typ) << c.caption;
        EXPECT_EQ(e.Feldattribut, c.attr) << c.caption;
        EXPECT_EQ(e.Zusatz, QString::fromUtf8(c.zusatz)) << c.caption;
        EXPECT_EQ(e.Caption, QString::fromUtf8(c.caption)) << c.caption;
        EXPECT_EQ(e.wo, c.wo) << c.caption;
        EXPECT_TRUE(e.enabled && e.visible);
    }
    // The dummy element stays at index 0; the second of each pair follows its first.
    EXPECT_EQ(r.arr[0].Feldattribut, eRechtsCtrlFeldAttributNone);
    EXPECT_EQ(r.arr[19].Feldattribut, eRechtsCtrlKapitelBtn);
    EXPECT_EQ(r.arr[19].Zusatz, QStringLiteral("E 9Hinweis"));
    EXPECT_EQ(r.arr[21].Feldattribut, eRechtsCtrlGruppe);
    EXPECT_EQ(r.arr[21].Zusatz, QStringLiteral("zu"));
    EXPECT_EQ(r.arr[21].CaptionKurz, QStringLiteral("Gruppe"));
    EXPECT_EQ(r.arr[28].Feldtyp, eRechtsCtrlDoppelListBox);
    // Bindings are typed and compared by address.
    EXPECT_EQ(r.arr[3].VarAdresse(), &b);
    EXPECT_EQ(r.arr[3].vartype, eRechtsCtrlBoolean);
    EXPECT_EQ(r.arr[7].vartype, eRechtsCtrlbyte);
    EXPECT_EQ(r.arr[22].vartype, eRechtsCtrlColor);
    EXPECT_EQ(r.arr[1].VarAdresse(), nullptr);
}

TEST(SeitenpanelDeklaration, GroupLevelsAndTheBackLinkNameTheEnclosingGroup)
{
    SeitenpanelTestForm f;
    TRechtsCtrlBasis& r = *f.rc;
    r.AddStdHeader("Einstellungen für die Karte", "Karte");
    r.AddStdGruppe("Aussen", "A", false, {}, "", eRechtsCtrlFeldtypNone, nullptr, {});
    r.AddStdGruppeLink("Innen", "I", true, {});
    EXPECT_EQ(r.arr[r.GetLastID()].Feldattribut, eRechtsCtrlGruppeLink);
    EXPECT_EQ(r.arr[4].Zusatz, QStringLiteral("auf"));
    EXPECT_EQ(r.arr[4].Ebene, 2);
    r.AddStdEndGruppe();
    EXPECT_EQ(r.arr[6].Caption, QStringLiteral("zurück zu A"));
    EXPECT_EQ(r.arr[6].Zusatz, QStringLiteral("Abstand"));
    EXPECT_EQ(r.arr[7].Feldattribut, eRechtsCtrlEndGruppe);
    EXPECT_EQ(r.arr[7].Ebene, 2);
    r.AddStdEndGruppe();
    EXPECT_EQ(r.arr[9].Caption, QStringLiteral("zurück zu Karte"));
    r.AddStdLabel("danach", Mitte);
    EXPECT_EQ(r.arr.back().Ebene, 0);
    // Levels are counted per section.
    r.AddStdLabel("oben", Oben);
    EXPECT_EQ(r.arr.back().Ebene, 0);
}

TEST(SeitenpanelDeklaration, CheckListItemsKeepCaptionFlagsAndAreFoundByCaption)
{
    SeitenpanelTestForm f;
    TRechtsCtrlBasis& r = *f.rc;
    QString flags = QStringLiteral("alt");
    r.AddStdCheckListBox("", &flags, {}, 1, Mitte);
    const int id = r.GetLastID();
    r.AddStdCheckListBoxItem(id, "A", true, true, true);
    EXPECT_EQ(flags, QStringLiteral("1")); // the first item discards the old value
    r.AddStdCheckListBoxItem(id, "B", false, false, true);
    r.AddStdCheckListBoxItem(id, "C", true, true, false);
    r.AddStdCheckListBoxItem(id, "B", true, true, true);
    EXPECT_EQ(flags, QStringLiteral("1011"));
    EXPECT_EQ(r.arr[size_t(id)].Caption, QStringLiteral("\"A\",\"B\",\"C\",\"B\""));
    EXPECT_EQ(r.arr[size_t(id)].itemenabled, QStringLiteral("1011"));
    EXPECT_EQ(r.arr[size_t(id)].itemvisible, QStringLiteral("1101"));

    // Only the first of two equal captions is read or changed.
    EXPECT_FALSE(r.GetStdCheckListBoxItem(id, "B"));
    r.UpdateStdCheckListBoxItemChecked(id, "B", true);
    EXPECT_EQ(flags, QStringLiteral("1111"));
    bool w = false;
    r.GetStdCheckListBoxItemChecked(id, "fehlt", w);
    EXPECT_FALSE(w);
    w = true;
    r.GetStdCheckListBoxItemChecked(id + 1, "A", w); // no such element: unchanged
    EXPECT_TRUE(w);
    r.UpdateStdCheckListBoxItemChecked(-1, "A", false);
    EXPECT_EQ(flags, QStringLiteral("1111"));

    // A caption with a double quote is stored but never found again.
    r.AddStdCheckListBoxItem(id, "X\"Y", true, true, true);
    EXPECT_FALSE(r.GetStdCheckListBoxItem(id, "X\"Y"));
}

TEST(SeitenpanelDeklaration, EditGridRowsAndTheLastDeclaredElementFlags)
{
    SeitenpanelTestForm f;
    TRechtsCtrlBasis& r = *f.rc;
    r.AddStdEditgrid({}, 2, Mitte);
    const int id = r.GetLastID();
    r.AddStdEditgridItem(id, "Name", "Anna");
    r.AddStdEditgridItem(id, "Ort", "");
    QString v = QStringLiteral("x");
    r.GetStdEditgridItem(id, "Ort", v);
    EXPECT_EQ(v, QString());
    r.GetStdEditgridItem(id, "Name", v);
    EXPECT_EQ(v, QStringLiteral("Anna"));
    r.GetStdEditgridItem(id, "fehlt", v);
    EXPECT_EQ(v, QStringLiteral("Anna"));

    r.AddStdEdit("E", &v, {}, false, false, Mitte);
    r.SetLastAddVisible(false);
    r.SetLastAddEnabled(false);
    r.SetLastAddInfo("Info");
    r.SetLastAddImage("a", "b");
    const TRechtsCtrlRec& e = r.arr.back();
    EXPECT_FALSE(e.visible);
    EXPECT_FALSE(e.enabled);
    EXPECT_EQ(e.Infotext, QStringLiteral("Info"));
    EXPECT_EQ(e.Imagename_inaktiv, QStringLiteral("b"));

    // Emptying leaves the dummy; the snapshot empties completely.
    r.SichereArr();
    r.LeereArr(false);
    EXPECT_EQ(r.arr.size(), 1u);
    r.LeereArr(true);
    EXPECT_TRUE(r.altarr.empty());
}
