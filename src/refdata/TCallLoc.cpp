#include "refdata/TCallLoc.h"

int32_t TCallLoc::Kodiere(const QString& s)
{
    int32_t n = 0;
    for (int i = 0; i < 3; ++i) {
        int c = i < s.size() ? s.at(i).unicode() : ' ';
        if (c > 99)
            c = '?';
        n = n * 100 + c;
    }
    return n;
}

QString TCallLoc::Dekodiere(int32_t n)
{
    if (n < 0 || n > 999999)
        return QStringLiteral("???");
    QString r(3, QChar(0));
    r[0] = QChar(char16_t(n / 10000));
    r[1] = QChar(char16_t(n % 10000 / 100));
    r[2] = QChar(char16_t(n % 100));
    return r;
}
