// Reaching elements by variable and identifier, and the recently visited settings kept per area
// in the registry store.
#include "SeitenpanelTestForm.h"

#include "base/ToStrings.h"
#include "ui/TpzCheckListBox.h"
#include "ui/sidepanel/TGridCheckPanel.h"
#include "ui/sidepanel/TGridZeilePanel.h"
#include "ui/sidepanel/TKapitelBtnPanel.h"
#include "ui/sidepanel/TRechtsRadioGroup.h"
#include "ui/sidepanel/TVarLabel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
struct ZugriffsFixture
{
    SeitenpanelTestForm f;
    bool box = true, extra = false, innen = false;
    int32_t wahl = 5, gruppe = 1;
    QString edit = QStringLiteral("x"), datum;
    ZugriffsFixture()
    {
        f.deklaration = [this](TRechtsCtrlBasis& r) {
            r.AddStdCheckbox("Box", &box, {}, false, Mitte, 0); // 1
            r.AddStdEdit("Edit", &edit, {}, false, false, Mitte); // 2
            r.AddStdComboauswahl("Wahl", "a,b,c,d,e,f,g", &wahl, {}, Mitte); // 3
            r.AddStdRadiogroupKlassisch("RG", &gruppe, {}, "x,y", 2, eRechtsCtrlStd, Mitte); // 4
            r.AddStdKapitel("Ansicht|3", true, "", eRechtsCtrlCheckbox, &extra, {}, Mitte, true); // 5, 6
            r.AddStdSchalter("Los", {}, false, Mitte); // 7
            r.AddStdGruppe("Gruppe", "", false, {}, "", eRechtsCtrlFeldtypNone, nullptr, {}); // 8, 9
            r.AddStdCheckbox("innen", &innen, {}, false, Mitte, 0); // 10
            r.AddStdEndGruppe();
        };
        f.Bauen();
    }
    TRechtsCtrlBasis& r() { return *f.rc; }
};
} // namespace

TEST(SeitenpanelZugriff, ElementsAreReachedByVariableAndIdentifier)
{
    ZugriffsFixture z;
    TRechtsCtrlBasis& r = z.r();

    // Cases that do nothing.
    const size_t vorher = AnzahlWidgets(r);
    r.VisibleElement(nullptr, false);
    r.EnableElementByID(0, false, true);
    r.VisibleElementByID(0, false, true);
    r.KapitelEinAus(0);
    EXPECT_EQ(AnzahlWidgets(r), vorher);
    for (size_t i = 1; i < r.arr.size(); ++i)
        EXPECT_TRUE(r.arr[i].visible && r.arr[i].enabled) << i;

    const struct
    {
        const char* was;
        std::function<void()> tu;
        std::function<bool()> pruefe;
    } faelle[] = {
        { "hide a labelled edit: its whole row", [&] { r.VisibleElement(&z.edit, false); },
            [&] { return Finde<TGridZeilePanel>(r, 2)->isHidden() && !r.arr[2].visible; } },
        { "disable a drop-down", [&] { r.EnableElement(&z.wahl, false); },
            [&] { return !Finde<QComboBox>(r, 3)->isEnabled() && !r.arr[3].enabled; } },
        { "disable a check box row through its grid panel", [&] { r.EnableElement(&z.box, false); },
            [&] { return !Finde<QCheckBox>(r, 1)->isEnabled() && !r.arr[1].enabled; } },
        { "hide the extra field of a chapter button, not the button",
            [&] { r.VisibleElement(&z.extra, false); },
            [&] {
                return Finde<QCheckBox>(r, 6)->isHidden() && r.arr[6].nZusVisible && r.arr[6].visible
                    && !Finde<TKapitelBtnPanel>(r, 6)->isHidden();
            } },
        { "an unbuilt element by ID: only its flag", [&] { r.VisibleElementByID(10, false, false); },
            [&] { return !r.arr[10].visible && Finde<QCheckBox>(r, 10) == nullptr; } },
        { "an unbuilt element by variable: only its flag", [&] { r.VisibleElement(&z.innen, false); },
            [&] { return !r.arr[10].visible && Finde<QCheckBox>(r, 10) == nullptr; } },
        { "a button by ID", [&] { r.EnableElementByID(7, false, false); },
            [&] { return !Finde<QPushButton>(r, 7)->isEnabled() && !r.arr[7].enabled; } },
        { "new drop-down entries: an index beyond them falls to 0",
            [&] { r.ChangeEintraege(&z.wahl, "p,q", false); },
            [&] {
                return Finde<QComboBox>(r, 3)->count() == 2 && Finde<QComboBox>(r, 3)->currentIndex() == 0
                    && r.arr[3].Zusatz == u"p,q";
            } },
        { "new radio entries keep the declared column count",
            [&] { r.ChangeEintraege(&z.gruppe, "m,n,o", false); },
            [&] {
                return r.arr[4].Zusatz == u"m,n,o##2" && Finde<TRechtsRadioGroup>(r, 4)->Items().size() == 3
                    && Finde<TRechtsRadioGroup>(r, 4)->ItemIndex() == 1
                    && Finde<TRechtsRadioGroup>(r, 4)->Columns() == 2;
            } },
        { "a chapter caption keeps its part from the bar on", [&] { r.ChangeCaption(6, "Karte"); },
            [&] { return r.arr[6].Caption == u"Karte|3"; } },
        { "a button caption", [&] { r.ChangeCaption(7, "Weiter"); },
            [&] { return Finde<QPushButton>(r, 7)->text() == u"Weiter" && r.arr[7].Caption == u"Weiter"; } },
        { "the extra text only in the list", [&] { r.ChangeZusatzinArr(7, "1"); },
            [&] { return r.arr[7].Zusatz == u"1"; } },
    };
    for (const auto& c : faelle) {
        c.tu();
        EXPECT_TRUE(c.pruefe()) << c.was;
    }

    // Bold markup spreads over the button's caption labels.
    auto labels = [&] {
        QStringList l;
        for (TVarLabel* v : Finde<TKapitelBtnPanel>(r, 6)->findChildren<TVarLabel*>())
            l << v->text();
        return l;
    };
    r.arr[6].Caption = QStringLiteral("Ansicht");
    r.ChangeCaption(6, "<b>Karte</b> Ansicht");
    EXPECT_EQ(labels(), (QStringList { "Karte", "Ansicht", "" }));
    r.ChangeCaption(6, "Neue <b>Karte</b>");
    EXPECT_EQ(labels(), (QStringList { "Neue", "Karte", "" }));

    // The variable behind a control, and a copy of its element.
    QCheckBox* cb = Finde<QCheckBox>(r, 1);
    EXPECT_EQ(r.GetVarPointer(cb), &z.box);
    EXPECT_EQ(r.GetVarPointer(cb->parentWidget()), &z.box);
    QLabel fremd;
    EXPECT_EQ(r.GetVarPointer(&fremd), nullptr);
    EXPECT_EQ(r.GetArrRec(&fremd).Feldtyp, eRechtsCtrlFeldtypNone);
    EXPECT_EQ(r.GetArrRec(&fremd).VarAdresse(), nullptr);
    const TRechtsCtrlRec kopie = r.GetArrRec(Finde<QComboBox>(r, 3));
    EXPECT_EQ(kopie.VarAdresse(), &z.wahl);
    EXPECT_EQ(kopie.Zusatz, QStringLiteral("p,q"));
    EXPECT_EQ(r.GetCaptionCheckListBoxItemChecked(cb), QStringLiteral("Box"));
    SeitenpanelTestForm::Aufraeumen();
}

TEST(SeitenpanelZugriff, ClickedCheckListItemIsNamedAlsoWithHiddenItemsBeforeIt)
{
    SeitenpanelTestForm f;
    QString flags;
    f.deklaration = [&](TRechtsCtrlBasis& r) {
        r.AddStdCheckListBox("", &flags, {}, 1, Mitte); // 1
        const int id = r.GetLastID();
        r.AddStdCheckListBoxItem(id, "alle", true, true, true);
        r.AddStdCheckListBoxItem(id, "160m", true, true, false);
        r.AddStdCheckListBoxItem(id, "80m", false, true, false);
        r.AddStdCheckListBoxItem(id, "40m", true, true, true);
        r.AddStdCheckListBoxItem(id, "20m", false, true, true);
    };
    f.Bauen();
    TRechtsCtrlBasis& r = *f.rc;
    auto* cl = Finde<TpzCheckListBox>(r, 1);
    ASSERT_NE(cl, nullptr);
    ASSERT_EQ(cl->count(), 3);
    const struct
    {
        int zeile;
        const char* caption;
    } faelle[] = { { 0, "alle" }, { 1, "40m" }, { 2, "20m" }, { -1, "" } };
    for (const auto& c : faelle) {
        cl->setCurrentRow(c.zeile);
        EXPECT_EQ(r.GetCaptionCheckListBoxItemChecked(cl), QString::fromUtf8(c.caption)) << c.zeile;
    }
    // Shown again, an item takes its place in the list and the rows after it move on.
    r.VisibleChecklistboxElement(&flags, "80m", true, true);
    cl = Finde<TpzCheckListBox>(r, 1);
    ASSERT_EQ(cl->count(), 4);
    cl->setCurrentRow(1);
    EXPECT_EQ(r.GetCaptionCheckListBoxItemChecked(cl), QStringLiteral("80m"));
    cl->setCurrentRow(2);
    EXPECT_EQ(r.GetCaptionCheckListBoxItemChecked(cl), QStringLiteral("40m"));
    SeitenpanelTestForm::Aufraeumen();
}

TEST(SeitenpanelZugriff, NewRadioEntriesKeepEntriesAboveTheirCaption)
{
    SeitenpanelTestForm f;
    int32_t wahl = 0;
    f.deklaration = [&](TRechtsCtrlBasis& r) {
        r.AddStdRadiogroup("Oben", &wahl, {}, "a,b", -1, eRechtsCtrlStd, Mitte); // 1
    };
    f.Bauen();
    TRechtsCtrlBasis& r = *f.rc;
    auto* zeile = Finde<TGridZeilePanel>(r, 1);
    ASSERT_NE(zeile, nullptr);
    EXPECT_EQ(zeile->contentsMargins().bottom(), 0);
    r.ChangeEintraege(&wahl, "x,y,z", false);
    EXPECT_EQ(r.arr[1].Zusatz, QStringLiteral("x,y,z##-1"));
    EXPECT_EQ(Finde<TRechtsRadioGroup>(r, 1)->Items(), (QStringList { "x", "y", "z" }));
    // The next layout pass still lays the entries out without the gap below.
    r.VisibleElementByID(1, true, true);
    EXPECT_EQ(zeile->contentsMargins().bottom(), 0);
    SeitenpanelTestForm::Aufraeumen();
}

class SeitenpanelZuletzt : public ::testing::Test
{
protected:
    void SetUp() override
    {
        altHome = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
    }
    void TearDown() override { qputenv("XDG_CONFIG_HOME", altHome); }
    static QString Gespeichert(int bereich)
    {
        QString s;
        ToStrings.LeseRegistryString(
            TRechtsCtrlBasis::ZuletztBesuchtSchluessel(), QStringLiteral("Rechts%1").arg(bereich), s);
        return s;
    }
    QTemporaryDir dir;
    QByteArray altHome;
};

TEST_F(SeitenpanelZuletzt, ChangedSettingsAreRecordedMostRecentFirstAndAtMostFive)
{
    SeitenpanelTestForm f;
    bool vorKapitel = false;
    bool werte[7] = {};
    f.deklaration = [&](TRechtsCtrlBasis& r) {
        r.SetExpertenmodusIndex(1);
        r.AddStdCheckbox("vorher", &vorKapitel, {}, false, Mitte, 0); // 1
        r.AddStdLabel("a", Mitte); // 2
        r.AddStdLabel("b", Mitte); // 3
        r.AddStdLabel("c", Mitte); // 4
        r.AddStdLabel("d", Mitte); // 5
        r.AddStdKapitel("Karte", false, "", eRechtsCtrlFeldtypNone, nullptr, {}, Mitte, true); // 6, 7
        const char* namen[] = { "Farben", "Gitter", "Orte", "Inseln", "Leuchttürme", "Rahmen", "Schatten" };
        for (int k = 0; k < 7; ++k)
            r.AddStdCheckbox(namen[k], &werte[k], {}, false, Mitte, 0); // 8..14
    };
    f.Bauen();
    TRechtsCtrlBasis& r = *f.rc;
    EXPECT_EQ(r.arr[6].Feldattribut, eRechtsCtrlKapitel);
    EXPECT_EQ(r.GetEintragKey(8, r.arr[8].Caption), QStringLiteral("Farben[Karte/6]"));
    EXPECT_EQ(r.GetEintragKey(6, r.arr[6].Caption), QStringLiteral("Karte[6]"));

    // Before every chapter: nothing to record.
    EXPECT_EQ(r.GetVarPointer(Finde<QCheckBox>(r, 1)), &vorKapitel);
    EXPECT_TRUE(Gespeichert(1).isEmpty());

    r.GetVarPointer(Finde<QCheckBox>(r, 8));
    r.GetVarPointer(Finde<QCheckBox>(r, 9));
    r.GetVarPointer(Finde<QCheckBox>(r, 8)); // again: one entry, at the front
    EXPECT_EQ(
        TToStrings::commaTextToList(Gespeichert(1)), (QStringList { "Farben[Karte/6]", "Gitter[Karte/6]" }));
    EXPECT_EQ(r.ZuletztBesucht[0].anzeigecaption1, QStringLiteral("Farben"));
    EXPECT_EQ(r.ZuletztBesucht[0].anzeigecaption2, QStringLiteral("Karte"));
    EXPECT_EQ(r.ZuletztBesucht[0].grknr, 6);
    EXPECT_EQ(r.szuletztbesucht, QStringLiteral("\"Farben;Karte\",\"Gitter;Karte\""));

    for (int id = 10; id <= 14; ++id)
        r.GetVarPointer(Finde<QCheckBox>(r, id));
    const QStringList l = TToStrings::commaTextToList(Gespeichert(1));
    ASSERT_EQ(l.size(), 5);
    EXPECT_EQ(l.first(), QStringLiteral("Schatten[Karte/6]"));
    EXPECT_FALSE(l.contains(QStringLiteral("Gitter[Karte/6]"))); // the oldest went out
    EXPECT_FALSE(l.contains(QStringLiteral("Farben[Karte/6]")));
    EXPECT_TRUE(Gespeichert(2).isEmpty());

    // Without an area nothing is recorded.
    r.SetExpertenmodusIndex(0);
    r.GetVarPointer(Finde<QCheckBox>(r, 9));
    EXPECT_EQ(TToStrings::commaTextToList(Gespeichert(1)), l);
    SeitenpanelTestForm::Aufraeumen();
}

TEST_F(SeitenpanelZuletzt, TheChapterExistsOnlyOnceAListIsStored)
{
    SeitenpanelTestForm f;
    TRechtsCtrlBasis& r = *f.rc;
    r.SetExpertenmodusIndex(1);
    r.AddStdZuletztBesucht();
    EXPECT_EQ(r.arr.size(), 1u); // nothing stored yet

    ToStrings.SchreibeRegistryString(TRechtsCtrlBasis::ZuletztBesuchtSchluessel(), QStringLiteral("Rechts1"),
        QStringLiteral("Farben[Karte/6]"), 0);
    ToStrings.SchreibeRegistryString(TRechtsCtrlBasis::ZuletztBesuchtSchluessel(), QStringLiteral("Rechts20"),
        QStringLiteral("x[y/1]"), 0);
    const struct
    {
        int bereich;
        std::vector<std::pair<enumRechtsCtrlFeldTyp, enumRechtsCtrlFeldAttribut>> elemente;
    } faelle[] = {
        { 1,
            { { eRechtsCtrlPanel, eRechtsCtrlKapitel }, { eRechtsCtrlPanel, eRechtsCtrlKapitelBtn },
                { eRechtsCtrlLabel, eRechtsCtrlAnmerkung }, { eRechtsCtrlControlList, eRechtsCtrlStd },
                { eRechtsCtrlPanel, eRechtsCtrlAbsatz }, { eRechtsCtrlSucheEdit, eRechtsCtrlStd },
                { eRechtsCtrlControlList, eRechtsCtrlStd } } },
        { 20, // an area without a name has no remark
            { { eRechtsCtrlPanel, eRechtsCtrlKapitel }, { eRechtsCtrlPanel, eRechtsCtrlKapitelBtn },
                { eRechtsCtrlControlList, eRechtsCtrlStd }, { eRechtsCtrlPanel, eRechtsCtrlAbsatz },
                { eRechtsCtrlSucheEdit, eRechtsCtrlStd }, { eRechtsCtrlControlList, eRechtsCtrlStd } } },
    };
    for (const auto& c : faelle) {
        r.LeereArr(false);
        r.SetExpertenmodusIndex(c.bereich);
        r.AddStdZuletztBesucht();
        ASSERT_EQ(r.arr.size(), c.elemente.size() + 1) << c.bereich;
        for (size_t k = 0; k < c.elemente.size(); ++k) {
            EXPECT_EQ(r.arr[k + 1].wo, eRechtsCtrlEinstellungenUnten);
            EXPECT_EQ(r.arr[k + 1].Feldtyp, c.elemente[k].first) << k;
            EXPECT_EQ(r.arr[k + 1].Feldattribut, c.elemente[k].second) << k;
        }
        EXPECT_EQ(r.ID_KapitelBtn_Zuletztbesucht, 1);
        EXPECT_FALSE(r.arr[1].visible);
        EXPECT_FALSE(r.arr.back().visible); // the search results start hidden
        EXPECT_EQ(r.arr[size_t(r.ID_Suche_Suchfeld)].Feldtyp, eRechtsCtrlSucheEdit);
    }
    r.SetExpertenmodusIndex(1);
    r.LeereArr(false);
    r.AddStdZuletztBesucht();
    EXPECT_EQ(r.arr[3].Caption, QStringLiteral("Zuletzt getätigte Einstellungen im Bereich \"Karte\"."));
    EXPECT_EQ(r.szuletztbesucht, QStringLiteral("\"Farben;Karte\""));
}
