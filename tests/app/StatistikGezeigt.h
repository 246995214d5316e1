// What the statistics view of the map's window shows of the map's logbook after "Statistik" and
// "Anzeigen", for tests of the whole program.
#pragma once

#include "app/TKartenfensterAnbindung.h"
#include "app/Tmv4containerform.h"
#include "app/container/Tmv4containerform2.h"
#include "browse/TBrowDBModel.h"
#include "browse/TpzBrow.h"
#include "browse/TpzBrowDBGridCtrl.h"

#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

namespace statistikgezeigt {

// The entries of the band and mode lists and the calls of the QSO list, each sorted.
struct Gezeigt
{
    QStringList baender, modes, calls;
};

inline QStringList eintraege(QListWidget* l)
{
    QStringList r;
    for (int i = 2; i < l->count(); ++i)
        r << l->item(i)->text().trimmed();
    r.sort();
    return r;
}

inline Gezeigt zeigeStatistik(Tmv4containerform& form)
{
    Gezeigt g;
    form.menueStatistikClick(form.menueKnopf(QStringLiteral("menueStatistik")));
    TKartenfensterAnbindung* a = TKartenfensterAnbindung::von(form);
    Tmv4containerform2* f2 = a ? a->form2() : nullptr;
    EXPECT_NE(f2, nullptr);
    if (!f2)
        return g;
    QTest::mouseClick(f2->btnstatistikstart_alt, Qt::LeftButton);
    g.baender = eintraege(f2->checklistband);
    g.modes = eintraege(f2->CheckListMode);
    TBrowDBModel* m = f2->browlogbuch->BrowDBGridCtrl->Model();
    int spalte = -1;
    for (int c = 0; m && c < m->columnCount(); ++c)
        if (m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().trimmed() == QLatin1String("CALL"))
            spalte = c;
    for (int z = 0; m && spalte >= 0 && z < m->rowCount(); ++z)
        g.calls << m->data(m->index(z, spalte), Qt::DisplayRole).toString().trimmed();
    g.calls.sort();
    return g;
}

} // namespace statistikgezeigt
