// The locator switch held by a view and by the azimuthal map at the same time: each gives back
// what the user set when it ends, in either order, a click of the user stays as he set it, and
// the layers kept for the next start are the user's at every step.
#include "ProgrammLaufTest.h"
#include "app/Tmv4containerform.h"
#include "radio/SetupsPersistenzHooks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTest>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class KartenfensterSchalterStand : public ProgrammLaufTest
{
};

// One step of a case: what is done, then how the switch stands and what the layers keep.
struct Schritt
{
    enum Art {
        AnsichtAn, // a view turns the switch on for its time (as the locator search does)
        AnsichtAus, // a view turns it off for its time
        Klick, // the user clicks it
        Azimutal, // the projection box goes to the azimuthal map, which forces it on
        Flach, // the projection box goes back to the flat map
        Ende, // the view ends
        GespeichertAn, // the stored layers come in with the switch on
        GespeichertAus, // … with it off
    } art;
    bool zeigt;
    bool nutzer;
};

struct Fall
{
    const char* name;
    bool anfang;
    std::vector<Schritt> schritte;
};

const char* name(Schritt::Art a)
{
    static const char* const namen[] = { "AnsichtAn", "AnsichtAus", "Klick", "Azimutal", "Flach", "Ende",
        "GespeichertAn", "GespeichertAus" };
    return namen[a];
}

} // namespace

TEST_F(KartenfensterSchalterStand, ViewAndMapGiveTheUsersSettingBackInEitherOrder)
{
    using S = Schritt;
    const Fall faelle[] = {
        { "Ansicht, dann Karte; die Ansicht endet zuerst", false,
            { { S::AnsichtAn, true, false }, { S::Azimutal, true, false }, { S::Ende, true, false },
                { S::Flach, false, false } } },
        { "Ansicht, dann Karte; die Karte endet zuerst", false,
            { { S::AnsichtAn, true, false }, { S::Azimutal, true, false }, { S::Flach, true, false },
                { S::Ende, false, false } } },
        { "die Ansicht schaltet aus, die Karte hält an", true,
            { { S::AnsichtAus, false, true }, { S::Azimutal, true, true }, { S::Ende, true, true },
                { S::Flach, true, true } } },
        { "ein Klick während der Ansicht bleibt", false,
            { { S::AnsichtAn, true, false }, { S::Klick, false, false }, { S::Klick, true, true },
                { S::Ende, true, true } } },
        { "ein Klick während der Ansicht bleibt auch über die Karte", false,
            { { S::AnsichtAn, true, false }, { S::Klick, false, false }, { S::Azimutal, true, false },
                { S::Flach, false, false }, { S::Ende, false, false } } },
        { "ohne Ansicht gibt die Karte zurück", false,
            { { S::Azimutal, true, false }, { S::Flach, false, false } } },
        { "gespeicherte Ebenen während Ansicht und Karte sind die des Nutzers", false,
            { { S::AnsichtAn, true, false }, { S::Azimutal, true, false }, { S::GespeichertAn, true, true },
                { S::Ende, true, true }, { S::Flach, true, true } } },
        { "gespeichert aus während Ansicht und Karte", true,
            { { S::AnsichtAus, false, true }, { S::Azimutal, true, true }, { S::GespeichertAus, true, false },
                { S::Flach, false, false }, { S::Ende, false, false } } },
    };
    lauf([&](TwjHauptWin& w, THauptwinDienste& dienste) {
        Tmv4containerform& f = *dienste.Kartenfenster();
        w.resize(1100, 760);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        ASSERT_TRUE(warteBisKarteRuht(f));
        QCheckBox* loc = f.btnLocatormv6_;
        const auto klick = [&] {
            QTest::mouseClick(loc, Qt::LeftButton, {}, QPoint(4, loc->height() / 2));
            ASSERT_TRUE(warteBisKarteRuht(f));
        };
        const auto projektion = [&](int i) {
            f.combowiemv6_->setCurrentIndex(i);
            ASSERT_TRUE(warteBisKarteRuht(f));
        };
        const auto gespeichert = [&](bool an) {
            SetupsPersistenzHooks::Ebenen e = f.ebenen();
            e.loc = an;
            f.setEbenen(e);
            ASSERT_TRUE(warteBisKarteRuht(f));
        };
        for (const Fall& c : faelle) {
            SCOPED_TRACE(c.name);
            // The user's own setting on the flat map, no view open.
            f.HideAll();
            projektion(0);
            if (loc->isChecked() != c.anfang)
                klick();
            f.HideAll();
            ASSERT_EQ(loc->isChecked(), c.anfang);
            ASSERT_EQ(f.ebenen().loc, c.anfang);
            int nr = 0;
            for (const Schritt& s : c.schritte) {
                SCOPED_TRACE(std::to_string(++nr) + ". " + name(s.art));
                switch (s.art) {
                case S::AnsichtAn:
                case S::AnsichtAus:
                    f.schalteFuerAnsicht(loc, s.art == S::AnsichtAn);
                    f.zeichneallewj();
                    break;
                case S::Klick:
                    klick();
                    break;
                case S::Azimutal:
                    projektion(2);
                    break;
                case S::Flach:
                    projektion(0);
                    break;
                case S::Ende:
                    f.HideAll();
                    f.zeichneallewj();
                    break;
                case S::GespeichertAn:
                case S::GespeichertAus:
                    gespeichert(s.art == S::GespeichertAn);
                    break;
                }
                ASSERT_TRUE(warteBisKarteRuht(f));
                EXPECT_EQ(loc->isChecked(), s.zeigt);
                EXPECT_EQ(f.ebenen().loc, s.nutzer);
            }
        }
        f.HideAll();
        projektion(0);
    });
}
