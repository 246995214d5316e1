// The wizard's rules without a window: file-kind guess, column count, names from the first line,
// width derivation and the tables of the last page.
#include "import/AssiRegeln.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>

namespace {

using AssiRegeln::TDateiArt;

// One file with the guess expected for it. The expected separator is compared just for separated
// files, so the one given in fixed-width cases is a placeholder.
struct RateFall
{
    const char* name;
    QByteArray inhalt; // nullptr-like empty with fehlt: no file at all
    bool fehlt;
    bool getrennt;
    QChar trennz;
};

TEST(AssiRegeln, RateDateiArt)
{
    const RateFall faelle[] = {
        { "equal counts of ;", "a;b;c;d;e\nf;g;h;i;j\n", false, true, u';' },
        { "4 and 5 semicolons, no other candidate: fixed", "a;b;c;d;e\nf;g;h;i;j;k\n", false, false, u';' },
        { "a count of one does not select ,", "W1ABC,599\nK2AB,579\n", false, false, u';' },
        { "commas", "a,b,c\nd,e,f\n", false, true, u',' },
        { "; before ,", "a;b;c,d,e\nf;g;h,i,j\n", false, true, u';' },
        { "tab-separated", "CALL\tDATE\tMODE\nW1ABC\t20210101\tCW\n", false, true, u'\t' },
        { "blank", "W1ABC 599 OrtA\nK2AB 579 OrtB\n", false, true, u' ' },
        { "count not below the length of line 2", ";;\n;;\n", false, false, u';' },
        { "more than 52", QByteArray(60, ';') + "\n" + QByteArray(60, ';') + "x\n", false, false, u';' },
        { "one line only", "a;b;c\n", false, true, u';' },
        { "empty file", "", false, true, u';' },
        { "unreadable file", "", true, true, u';' },
        { "CR line ends", "a,b,c\rd,e,f\r", false, true, u',' },
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    int nr = 0;
    for (const RateFall& f : faelle) {
        SCOPED_TRACE(f.name);
        // A number per case gives each its own file, so the missing file really is missing and not
        // left over from the case before.
        const QString pfad = dir.filePath(QStringLiteral("rate%1.txt").arg(++nr));
        if (!f.fehlt) {
            QFile d(pfad);
            ASSERT_TRUE(d.open(QIODevice::WriteOnly));
            // The file object ends with this block, which closes the file before the guess reads
            // it.
            d.write(f.inhalt);
        }
        const TDateiArt art = AssiRegeln::RateDateiArt(pfad);
        EXPECT_EQ(art.getrennt, f.getrennt);
        if (f.getrennt) {
            EXPECT_EQ(art.trennz, f.trennz);
        }
    }
}

// Builds a record for separated text. The default qualifier is the null character, which stands
// for none.
TLogEinlesenAssiCtrlRec getrennt(QChar trennz, bool zusammen = false, QChar q = QChar())
{
    TLogEinlesenAssiCtrlRec R;
    R.getrennt_b = true;
    R.Trennz_c_ = trennz;
    R.Zusammen_b = zusammen;
    R.TextZ_c_ = q;
    return R;
}

// Builds a fixed-width record by leaving the kind at its default. Unused breaks keep their 0,
// which ends the list, so the positions must be given in ascending order and without gaps.
TLogEinlesenAssiCtrlRec fest(std::initializer_list<int> trenner)
{
    TLogEinlesenAssiCtrlRec R;
    size_t k = 0;
    for (int p : trenner)
        R.pztrenner[k++] = p;
    return R;
}

TEST(AssiRegeln, SpaltenAnzahl)
{
    // The count is the number of separators plus one: "a;;b" has an empty middle column and gives
    // 3, or 2 when neighbouring separators are joined.
    EXPECT_EQ(AssiRegeln::SpaltenAnzahl(getrennt(u';'), "a;b;c"), 3);
    EXPECT_EQ(AssiRegeln::SpaltenAnzahl(getrennt(u';'), "a;;b"), 3);
    EXPECT_EQ(AssiRegeln::SpaltenAnzahl(getrennt(u';', true), "a;;b"), 2);
    // A qualified value holding the separator is one column.
    EXPECT_EQ(AssiRegeln::SpaltenAnzahl(getrennt(u';', false, u'"'), "\"Ort; Land\";599"), 2);
    // 60 separators would make 61 columns; the count stops at 52. An empty line still has one
    // column.
    EXPECT_EQ(AssiRegeln::SpaltenAnzahl(getrennt(u';'), QString(60, u';')), 52);
    EXPECT_EQ(AssiRegeln::SpaltenAnzahl(getrennt(u';'), QString()), 1);
    // A stored 8 is a tab.
    EXPECT_EQ(AssiRegeln::SpaltenAnzahl(getrennt(QChar(8)), "a\tb\tc"), 3);
    // For fixed width the text plays no part: three breaks make four columns. A 0 ends the list,
    // so in { 6, 0, 25 } the 25 is not reached and two columns remain.
    EXPECT_EQ(AssiRegeln::SpaltenAnzahl(fest({ 6, 14, 25 }), "egal"), 4);
    EXPECT_EQ(AssiRegeln::SpaltenAnzahl(fest({}), "egal"), 1);
    EXPECT_EQ(AssiRegeln::SpaltenAnzahl(fest({ 6, 0, 25 }), "egal"), 2);
}

TEST(AssiRegeln, NamenAusErsterZeile)
{
    // Empty headings stay in the list as empty names, so each name keeps the position of its
    // column. Names are cut to eleven characters.
    EXPECT_EQ(AssiRegeln::NamenAusErsterZeile(getrennt(u';'), "CALL;;QSO_DATE;EIN_SEHR_LANGER_NAME"),
        (QStringList { "CALL", "", "QSO_DATE", "EIN_SEHR_LA" }));
    // A separator at the end of the line opens one more column, which has no name.
    EXPECT_EQ(
        AssiRegeln::NamenAusErsterZeile(getrennt(u';'), "CALL;MODE;"), (QStringList { "CALL", "MODE", "" }));
    EXPECT_EQ(AssiRegeln::NamenAusErsterZeile(getrennt(u';'), "NUR_EINE_SPALTE_HIER"),
        (QStringList { "NUR_EINE_SP" }));
    EXPECT_EQ(AssiRegeln::NamenAusErsterZeile(getrennt(u',', false, u'"'), "\"CALL, HOME\",MODE"),
        (QStringList { "CALL, HOME", "MODE" }));

    QString lang;
    for (int i = 1; i <= 61; ++i)
        lang += QStringLiteral("N%1;").arg(i);
    const QStringList n = AssiRegeln::NamenAusErsterZeile(getrennt(u';'), lang);
    ASSERT_EQ(n.size(), 52);
    EXPECT_EQ(n.back(), "N52");

    // Headings that agree in their first 11 characters, as the database sees names (the case of
    // a letter counts for nothing there), each get a name of their own; a known field keeps its
    // known name whatever comes first, the table's own columns are never handed out.
    struct Fall
    {
        const char* zeile;
        QStringList namen;
    };
    // The second name is shortened in the middle so that its ending survives: "MY_GRID" plus
    // "_EXT" and "CLUB" plus "_STATUS" both make eleven characters. Where no ending tells the
    // names apart, a number from 2 upwards is added.
    const Fall faelle[] = {
        { "MY_GRIDSQUARE;MY_GRIDSQUARE_EXT", { "MY_GRIDSQUA", "MY_GRID_EXT" } },
        { "MY_GRIDSQUARE_EXT;MY_GRIDSQUARE", { "MY_GRID_EXT", "MY_GRIDSQUA" } },
        { "CLUBLOG_QSO_UPLOAD_DATE;CLUBLOG_QSO_UPLOAD_STATUS", { "CLUBLOG_QSO", "CLUB_STATUS" } },
        { "Clublog_QSO_Upload_Date;CLUBLOG_QSO_UPLOAD_STATUS", { "Clublog_QSO", "CLUB_STATUS" } },
        { "NAME;name;Name", { "NAME", "name_2", "Name_3" } },
        { "Rec;CALL;autore", { "Rec_2", "CALL", "autore_2" } },
        // A blank or minus sign beside "_": the mapping would make them one.
        { "A B;A_B;A-B", { "A_B_2", "A_B", "A_B_3" } },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zeile);
        EXPECT_EQ(AssiRegeln::NamenAusErsterZeile(getrennt(u';'), QString::fromLatin1(f.zeile)), f.namen);
    }
    // Headings Windows-1252 cannot hold get names it can, each its own.
    const std::pair<QString, QStringList> fremd[] = {
        { QStringLiteral("Имя;Мой;Call;Ёж"), { "Imya", "Moy", "Call", "Yozh" } },
        { QStringLiteral("Pole ą;Pole ę;Łódź"), { "Pole a", "Pole e", QStringLiteral("Lódz") } },
        { QStringLiteral("Όνομα;名前;番号"), { "Onoma", "Spalte_2", "Spalte_3" } },
        { QStringLiteral("Imya;Имя"), { "Imya", "Imya_2" } },
    };
    // Letters are replaced where the code page lacks them and kept where it has them: in the
    // Polish city name the "ó" stays while the other two accented letters lose their marks.
    for (const auto& [zeile, namen] : fremd) {
        SCOPED_TRACE(zeile.toStdString());
        EXPECT_EQ(AssiRegeln::NamenAusErsterZeile(getrennt(u';'), zeile), namen);
    }
    // Random headings of a few letters in both cases, blanks and minus signs: never longer than
    // 11, never two alike as the mapping leaves them and the database compares them.
    std::mt19937 zufall(11);
    // The generator starts from a fixed seed, so a failure can be repeated. 40 headings per round
    // stay below the limit of 52, so none are cut off.
    for (int runde = 0; runde < 200; ++runde) {
        QStringList stuecke;
        for (int k = 0; k < 40; ++k) {
            // The long beginning has twelve characters, so the headings that carry it in full
            // agree in their first eleven, which forces clashes in practically every round.
            QString t = zufall() % 2 == 0 ? QStringLiteral("ABCDEFGHIJK_") : QStringLiteral("AB");
            // The limit is drawn anew at each check of the loop, so at most five characters are
            // added and short endings are the more frequent.
            for (int i = 0; i < int(zufall() % 6); ++i)
                t += QChar(u"aAbB_ -"[zufall() % 7]);
            // A quarter of the headings are cut to 0 to 12 characters, which also produces empty
            // ones.
            stuecke << (zufall() % 4 == 0 ? t.left(int(zufall() % 13)) : t);
        }
        const QStringList n = AssiRegeln::NamenAusErsterZeile(getrennt(u';'), stuecke.join(u';'));
        ASSERT_EQ(n.size(), stuecke.size());
        QSet<QString> gesehen;
        int benannt = 0;
        for (qsizetype k = 0; k < n.size(); ++k) {
            EXPECT_EQ(n[k].isEmpty(), stuecke[k].isEmpty());
            EXPECT_LE(n[k].size(), 11) << n[k].toStdString();
            if (!n[k].isEmpty()) {
                // Names are compared in the form the mapping and the database use. A clash makes
                // the set smaller than the number of named columns.
                gesehen.insert(SpaltenNamen::vergleichsForm(n[k]));
                ++benannt;
            }
        }
        EXPECT_EQ(gesehen.size(), benannt) << n.join(u';').toStdString();
    }

    // Breaks at 6 and 14 cut out characters 1 to 5, 6 to 13 and the rest; the filling blanks stay.
    EXPECT_EQ(AssiRegeln::NamenAusErsterZeile(fest({ 6, 14 }), "CALL DATE    MODE"),
        (QStringList { "CALL ", "DATE    ", "MODE" }));
    // Without a break the whole line is one column, cut to eleven characters including the two
    // blanks at the end.
    EXPECT_EQ(
        AssiRegeln::NamenAusErsterZeile(fest({}), "CALL DATE    MODE"), (QStringList { "CALL DATE  " }));
    // A line shorter than the breaks leaves the later columns unnamed.
    EXPECT_EQ(AssiRegeln::NamenAusErsterZeile(fest({ 3, 10 }), "ABCD"), (QStringList { "AB", "CD", "" }));
}

// Reads the first n column widths; n may be at most the number of column records.
std::vector<int> breiten(const TLogEinlesenAssiCtrlRec& R, int n)
{
    std::vector<int> b;
    for (int k = 0; k < n; ++k)
        b.push_back(R.DBBlock[size_t(k)].zahl(DBFeld::F("anz")));
    return b;
}

TEST(AssiRegeln, BreitenAusUmbruechenUndZurueck)
{
    TLogEinlesenAssiCtrlRec R = fest({ 6, 14, 25 });
    // With true the break positions themselves go into the width fields. With false they become
    // real widths: 6 - 1, 14 - 6 and 25 - 14, then 255 for the rest and 0 for the column behind
    // it.
    AssiRegeln::WandleDBBlockAnz(R, true);
    EXPECT_EQ(breiten(R, 3), (std::vector<int> { 6, 14, 25 }));
    AssiRegeln::WandleDBBlockAnz(R, false);
    EXPECT_EQ(breiten(R, 5), (std::vector<int> { 5, 8, 11, 255, 0 }));

    TLogEinlesenAssiCtrlRec ohne = fest({});
    AssiRegeln::WandleDBBlockAnz(ohne, false);
    EXPECT_EQ(breiten(ohne, 2), (std::vector<int> { 255, 0 }));
    // With no breaks there is nothing to write back, so the 255 from the call before stays.
    AssiRegeln::WandleDBBlockAnz(ohne, true);
    EXPECT_EQ(breiten(ohne, 1), (std::vector<int> { 255 }));

    // Breaks beyond character 255 still give the right widths; a wider column is cut to 254.
    TLogEinlesenAssiCtrlRec weit = fest({ 200, 300, 700 });
    AssiRegeln::WandleDBBlockAnz(weit, false);
    // 200 - 1 = 199 and 300 - 200 = 100 fit. 700 - 300 = 400 is cut to 254, because 255 is taken
    // as the mark for the rest of the line.
    EXPECT_EQ(breiten(weit, 4), (std::vector<int> { 199, 100, 254, 255 }));

    // 52 breaks: no column is left for the rest of the line.
    TLogEinlesenAssiCtrlRec voll;
    for (int k = 0; k < 52; ++k)
        voll.pztrenner[size_t(k)] = 2 * (k + 1);
    AssiRegeln::WandleDBBlockAnz(voll, false);
    EXPECT_EQ(breiten(voll, 2), (std::vector<int> { 1, 2 }));
    // The breaks run from 2 to 104 in steps of 2, so the last width is 104 - 102 = 2 and not the
    // mark for the rest.
    EXPECT_EQ(voll.DBBlock[51].zahl(DBFeld::F("anz")), 2);
}

TEST(AssiRegeln, Tabellen)
{
    EXPECT_EQ(AssiRegeln::FormatText(AssiRegeln::Formate[0]), "");
    // The stored format is the first eight characters of the entry, so "01.02.2021" loses its last
    // two digits. Code that reads the format must expect the shortened form.
    EXPECT_EQ(AssiRegeln::FormatText(AssiRegeln::Formate[4]), "01.02.20");
    EXPECT_TRUE(AssiRegeln::Formate[4].datum);
    EXPECT_EQ(AssiRegeln::FormatText(AssiRegeln::Formate[14]), "2021-02-");
    EXPECT_FALSE(AssiRegeln::Formate[22].datum);
    EXPECT_EQ(AssiRegeln::FormatText(AssiRegeln::Formate[22]), "01:23");

    const QStringList namen = AssiRegeln::NamenListe();
    EXPECT_EQ(namen.size(), 35);
    EXPECT_EQ(namen.front(), AssiRegeln::AndererName);
    // The entry for another name begins with "<", which sorts before letters, so it can stand
    // first without breaking the order.
    EXPECT_TRUE(std::is_sorted(namen.begin(), namen.end()));

    const auto liste = [](const char* name) {
        const int i = AssiRegeln::ZuordnungFuerName(QString::fromLatin1(name));
        // -1 means the name belongs to no list; it is turned into an empty text before the table
        // is indexed.
        return i < 0 ? QString() : QString::fromLatin1(AssiRegeln::Zuordnungen[i].caption);
    };
    EXPECT_EQ(liste("CALL"), "Call");
    // The match is exact, so lower case finds nothing. BAND finds nothing either, although the
    // wizard has a list captioned Band.
    EXPECT_EQ(liste("call"), "");
    EXPECT_EQ(liste("DARC_DOK"), "DOK");
    EXPECT_EQ(liste("TIME_ON"), "UTC");
    EXPECT_EQ(liste("BAND"), "");
    int links = 0;
    for (const AssiRegeln::TZuordnung& z : AssiRegeln::Zuordnungen)
        links += z.links;
    EXPECT_EQ(links, 12);

    // The number takes two places and two blanks separate it from the name, so one- and two-digit
    // columns line up.
    EXPECT_EQ(AssiRegeln::SpaltenEintrag(3), " 3");
    EXPECT_EQ(AssiRegeln::SpaltenEintrag(3, "CALL"), " 3  CALL");
    EXPECT_EQ(AssiRegeln::SpaltenEintrag(12, "X"), "12  X");
}

} // namespace
