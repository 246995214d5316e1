// Damaged and truncated text files through the wizard's line reading, guess, normalising, column
// rules and the preview: no crash, no hang, every line and column within its bounds.
#include "import/AssiRegeln.h"
#include "import/TPzTextFileViewer.h"
#include "import/TextZeile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>

namespace {

const QByteArray Vorlage = "CALL;QSO_DATE;TIME_ON;MODE;NAME\r\n"
                           "W1ABC;12.12.97;1200;CW;\"Smith; John\"\r\n"
                           "K2AB;13.12.97;1300;SSB;J\xC3\xBCrgen\n"
                           "DL1ABC\t14.12.1997\t\t599\t\xFF\xFE\r"
                           "\"offen;;;\n";

QByteArray mutiert(std::mt19937& zufall)
{
    QByteArray b = Vorlage;
    const int art = int(zufall() % 3);
    if (art == 0) {
        b.truncate(qsizetype(zufall() % uint32_t(b.size() + 1)));
    } else {
        const int n = 1 + int(zufall() % 8);
        for (int i = 0; i < n && !b.isEmpty(); ++i) {
            const qsizetype p = qsizetype(zufall() % uint32_t(b.size()));
            if (art == 1)
                b[p] = char(zufall() % 256);
            else
                b.insert(p, QByteArray(1 + int(zufall() % 70), char(zufall() % 256)));
        }
    }
    return b;
}

TEST(ViewerMutation, BeschaedigteDateien)
{
    std::mt19937 zufall(4242);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pfad = dir.filePath("mutiert.txt");
    const QChar trennzeichen[] = { u';', u'\t', u' ', u'|' };
    for (int runde = 0; runde < 300; ++runde) {
        SCOPED_TRACE(runde);
        const QByteArray b = mutiert(zufall);
        const QStringList zeilen = TextZeile::Zeilen(b, -1);
        EXPECT_LE(zeilen.size(), b.size() + 1);
        const QChar trennz = trennzeichen[runde % 4];
        const bool zusammen = runde % 2;
        const QChar q = runde % 3 ? QChar(u'"') : QChar();
        for (const QString& z : zeilen) {
            const QString n = TextZeile::Normalisiere(z, trennz, zusammen, q);
            EXPECT_LE(n.size(), z.size());
            EXPECT_GE(TextZeile::Felder(n, trennz).size(), 1);
        }
        TLogEinlesenAssiCtrlRec R;
        R.getrennt_b = runde % 5 != 0;
        R.Trennz_c_ = trennz;
        R.Zusammen_b = zusammen;
        R.TextZ_c_ = q;
        for (int k = 0; k < int(zufall() % 5); ++k)
            R.pztrenner[size_t(k)] = 1 + int(zufall() % 300);
        const QString erste = zeilen.value(0);
        const int n = AssiRegeln::SpaltenAnzahl(R, erste);
        EXPECT_GE(n, 1);
        EXPECT_LE(n, 52);
        EXPECT_LE(AssiRegeln::NamenAusErsterZeile(R, erste).size(), 52);
        AssiRegeln::WandleDBBlockAnz(R, false);
        AssiRegeln::RateDateiArt(erste, zeilen.value(1));
        EXPECT_EQ(TPzTextFileViewer::Ausgerichtet(zeilen, trennz, zusammen, q).size(), zeilen.size());

        // The preview itself on every tenth copy: the grid is the slow part.
        if (runde % 10 == 0) {
            QFile f(pfad);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(b);
            f.close();
            TPzTextFileViewer v;
            v.setFilename(pfad);
            v.pzTrennz = trennz;
            v.pzTrennzMode = 1;
            v.NeuAufbau();
            v.pzTrennzMode = 2;
            v.setIsOpen(true);
            v.pzTrenner[1] = 3;
            v.pzTrenner[2] = 500;
            v.SetColMode();
            EXPECT_GE(v.columnCount(), 1);
        }
    }
}

} // namespace
