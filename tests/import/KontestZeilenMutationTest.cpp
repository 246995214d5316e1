// Damaged contest-log lines: a few hundred mutated and cut copies of good lines (fixed seed) go
// through every line parser under the sanitizers; none may crash, and the QSO-part state
// moves only as the markers say.
#include "import/KontestZeilen.h"

#include <gtest/gtest.h>
#include <random>

namespace {

QString mutiere(const QString& s, std::mt19937& zufall)
{
    QString r = s;
    switch (zufall() % 4) {
    case 0: // cut
        r.truncate(int(zufall() % (r.size() + 1)));
        break;
    case 1: // replace characters, among them the separators and "/" and "-"
        for (int i = 0, n = 1 + int(zufall() % 6); i < n && !r.isEmpty(); ++i) {
            static const char16_t zeichen[] = u" ;/-:0\t\xFFFD\x00E4";
            r[int(zufall() % r.size())] = QChar(zeichen[zufall() % (std::size(zeichen) - 1)]);
        }
        break;
    case 2: // double a piece
        if (!r.isEmpty()) {
            const int p = int(zufall() % r.size());
            r.insert(p, r.mid(p, int(zufall() % 20)));
        }
        break;
    default: // drop a piece
        if (!r.isEmpty())
            r.remove(int(zufall() % r.size()), int(zufall() % 12));
        break;
    }
    return r;
}

TEST(KontestZeilenMutation, DamagedLinesNeverCrashTheImporters)
{
    const QString cab = QStringLiteral("QSO: 14000 CW 2021-05-01 0930 DL1ABC 599 14/B/X ON4XYZ 599 017 1");
    const QString stf = QStringLiteral("20210501 0930 20M CW ON4XYZ 599 5/7 579 12/A");
    const QString edi = QStringLiteral("210501;0930;ON4XYZ;1;59;001;59;017;;JO31AB;1;;N;N;");
    std::mt19937 zufall(4141);
    int qsos = 0;
    for (int i = 0; i < 400; ++i) {
        TImportQSOWerte w;
        bool qsoda = false;
        qsos += KontestZeilen::Cabrillo(mutiere(cab, zufall), w, qsoda);
        if (!qsoda) {
            EXPECT_TRUE(w.call.isEmpty() && w.datum.isEmpty()); // no values from a line that is no QSO
        }

        TStfKopf header(QStringLiteral("DATE TIME BAND MODE CALL SRST SENT RRST RCVD"));
        qsoda = true;
        qsos += KontestZeilen::Stf(mutiere(stf, zufall), header, w, qsoda);
        qsoda = false;
        KontestZeilen::Stf(mutiere(QStringLiteral("QSOORDER CALL DATE"), zufall), header, w, qsoda);
        EXPECT_FALSE(qsoda);

        qsoda = true;
        EXPECT_TRUE(KontestZeilen::Edi(mutiere(edi, zufall), w, qsoda));
        EXPECT_LE(w.mode.size(), 4);
    }
    EXPECT_GT(qsos, 100);
}

} // namespace
