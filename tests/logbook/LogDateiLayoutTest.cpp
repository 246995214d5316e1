// How a stored log table's columns stand to a layout's field list: the one comparison every step
// of a log open asks, with and without the row number the driver puts first.
#include "logbook/LogDateiLayout.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

using LogDateiLayout::Passung;

struct Fall
{
    const char* name;
    QStringList tabelle;
    Passung erwartet;
};

// The field list of a layout with the call and the date as columns, as the table layer gives it.
const QStringList kFelder = { QStringLiteral("Call:string:KEY"), QStringLiteral("Datum:string:KEY"),
    QStringLiteral("autore:longint:KEY"), QStringLiteral("Rec:BLOB:") };

QStringList spalten(std::initializer_list<const char*> namen)
{
    QStringList r;
    for (const char* n : namen)
        r << QString::fromLatin1(n);
    return r;
}

} // namespace

TEST(LogDateiLayoutPassung, TabelleUndLayout)
{
    const Fall faelle[] = {
        { "row number, the fields, the record", spalten({ "hrowID", "Call", "Datum", "Rec" }),
            Passung::Genau },
        { "and the record's size", spalten({ "hrowID", "Call", "Datum", "Rec", "RecSize" }), Passung::Genau },
        { "a further column", spalten({ "hrowID", "Call", "Datum", "Rec", "Notiz" }), Passung::Liest },
        { "a further column before the size",
            spalten({ "hrowID", "Call", "Datum", "Rec", "Notiz", "RecSize" }), Passung::Liest },
        { "without the row number", spalten({ "Call", "Datum", "Rec" }), Passung::Keine },
        { "the row number not first", spalten({ "Call", "hrowID", "Datum", "Rec" }), Passung::Keine },
        { "the row number twice", spalten({ "hrowID", "hrowID", "Call", "Datum", "Rec" }), Passung::Keine },
        { "columns swapped", spalten({ "hrowID", "Datum", "Call", "Rec" }), Passung::Keine },
        { "a field missing", spalten({ "hrowID", "Call", "Rec" }), Passung::Keine },
        { "the record missing", spalten({ "hrowID", "Call", "Datum" }), Passung::Keine },
        { "another name's case", spalten({ "hrowID", "CALL", "Datum", "Rec" }), Passung::Keine },
        { "a column between the fields", spalten({ "hrowID", "Call", "Notiz", "Datum", "Rec" }),
            Passung::Keine },
        { "only the row number", spalten({ "hrowID" }), Passung::Keine },
        { "no columns", QStringList(), Passung::Keine },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(LogDateiLayout::passung(f.tabelle, kFelder), f.erwartet);
        EXPECT_EQ(
            LogDateiLayout::liest(LogDateiLayout::passung(f.tabelle, kFelder)), f.erwartet != Passung::Keine);
    }
}

// Every table the layer builds for a field list fits it exactly, whatever the number of fields;
// one column less or one swap does not.
TEST(LogDateiLayoutPassung, GebauteTabellenPassen)
{
    for (int n = 0; n <= 52; ++n) {
        SCOPED_TRACE(n);
        QStringList felder, tabelle { QStringLiteral("hrowID") };
        for (int i = 1; i <= n; ++i) {
            felder << QStringLiteral("F%1:string:KEY").arg(i);
            tabelle << QStringLiteral("F%1").arg(i);
        }
        felder << QStringLiteral("autore:longint:KEY") << QStringLiteral("Rec:BLOB:");
        tabelle << QStringLiteral("Rec");
        EXPECT_EQ(LogDateiLayout::passung(tabelle, felder), Passung::Genau);
        EXPECT_EQ(LogDateiLayout::passung(tabelle.mid(1), felder), Passung::Keine);
        EXPECT_EQ(LogDateiLayout::passung(tabelle.mid(0, tabelle.size() - 1), felder), Passung::Keine);
        if (n >= 2) {
            QStringList getauscht = tabelle;
            getauscht.swapItemsAt(1, 2);
            EXPECT_EQ(LogDateiLayout::passung(getauscht, felder), Passung::Keine);
        }
    }
}
