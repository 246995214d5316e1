// The flag of a grid cell: drawn through the picture store's interface from its temporary image
// list, looked up only when the entity is missing there, and never again while a drawing runs.
#include "browse/TpzBrow.h"
#include "lists/IFlaggenBilder.h"
#include "lists/TDatenBrowCtrl.h"

#include <QImage>
#include <QPainter>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <utility>

namespace {

class FlaggenDouble : public IFlaggenBilder
{
public:
    int InImageListeTemp(const QString& adif, int) override
    {
        aufrufe << QStringLiteral("liste ") + adif;
        // Runs once: the hook is taken out before it runs.
        if (auto hook = std::exchange(beimSuchen, nullptr))
            hook();
        return liste.indexOf(adif);
    }
    int32_t AktADIF() override { return akt; }
    bool FindeMitADIF(const QString& adif) override
    {
        aufrufe << QStringLiteral("finde ") + adif;
        akt = adif.toInt();
        return bekannt.contains(adif);
    }
    void AddImageListTemp(int b, int h, bool schatten, double, int) override
    {
        aufrufe << QStringLiteral("add %1x%2 %3").arg(b).arg(h).arg(schatten);
        liste << QString::number(akt);
    }
    void ZeichneInCanvas(QPainter&, const QRect&, bool, bool, int, const QString& adif, int index) override
    {
        aufrufe << QStringLiteral("zeichne %1 %2").arg(adif).arg(index);
    }
    QStringList aufrufe;
    QStringList liste;
    QStringList bekannt { QStringLiteral("230") };
    int32_t akt = 0;
    std::function<void()> beimSuchen;
};

TEST(FlaggeInZelle, DrawsFromTheListLooksUpOnlyWhatIsMissingAndGuardsReentry)
{
    TpzBrow brow;
    TDatenBrowCtrl ctrl(&brow, false, nullptr, nullptr, ebrLayoutLang);
    QImage bild(40, 20, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::white);
    QPainter p(&bild);
    p.setBrush(QColor(Qt::white));
    FlaggenDouble f;
    const QRect r(0, 0, 26, 17);

    for (const char* leer : { " 0 ", "", "  " }) {
        ctrl.DrawFlaggeInZelle(p, r, &f, QString::fromLatin1(leer), true);
        EXPECT_TRUE(f.aufrufe.isEmpty()) << leer;
    }

    ctrl.DrawFlaggeInZelle(p, r, &f, QStringLiteral(" 230 "), false);
    EXPECT_EQ(f.aufrufe,
        (QStringList { QStringLiteral("liste 230"), QStringLiteral("finde 230"),
            QStringLiteral("add 26x17 1"), QStringLiteral("zeichne 230 -1") }));
    f.aufrufe.clear();
    ctrl.DrawFlaggeInZelle(p, r, &f, QStringLiteral("230"), false);
    EXPECT_EQ(f.aufrufe, (QStringList { QStringLiteral("liste 230"), QStringLiteral("zeichne 230 0") }))
        << "in the list: no lookup";

    // A repaint during the lookup draws nothing; the guard is free again afterwards.
    f.aufrufe.clear();
    f.beimSuchen = [&] { ctrl.DrawFlaggeInZelle(p, r, &f, QStringLiteral("291"), false); };
    ctrl.DrawFlaggeInZelle(p, r, &f, QStringLiteral("230"), false);
    EXPECT_EQ(f.aufrufe, (QStringList { QStringLiteral("liste 230"), QStringLiteral("zeichne 230 0") }));
    EXPECT_FALSE(ctrl.inDrawFlaggeInZelle);

    // The store's current record already belongs to the entity: no second lookup.
    f.aufrufe.clear();
    f.akt = 291;
    ctrl.DrawFlaggeInZelle(p, r, &f, QStringLiteral("291"), false);
    EXPECT_EQ(f.aufrufe, (QStringList { QStringLiteral("liste 291"), QStringLiteral("zeichne 291 -1") }));
}

TEST(DatenBrowCtrl, BaseAnswersKeyOneAndNoRowWithoutPanel)
{
    TDatenBrowCtrl ctrl(nullptr, false, nullptr, nullptr, ebrLayoutLang);
    TKeyStr l, h;
    for (int i : { 0, 1, 7 })
        EXPECT_EQ(ctrl.DoBrowSortList2Key(i, l, h), 1);
    EXPECT_EQ(l.laenge, 0);
    int ref = 5;
    EXPECT_FALSE(ctrl.VorAendern(ref));
    EXPECT_EQ(ref, 0);
    EXPECT_TRUE(ctrl.VorNeu());
}

} // namespace
