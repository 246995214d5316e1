#include "refdata/TDFlaggen.h"

#include <cstring>

QByteArray TDFlaggen::NotizBytes() const
{
    const int32_t n = NotizLaenge();
    if (n <= 0 || n > MaxNotiz)
        return {};
    const char* p = reinterpret_cast<const char*>(data() + KopfGroesse);
    return QByteArray(p, qstrnlen(p, uint(n)));
}

QString TDFlaggen::Notiz() const
{
    return Cp1252::toUnicode(NotizBytes());
}

void TDFlaggen::setNotiz(const QString& s)
{
    QByteArray t = Cp1252::fromUnicode(s);
    t.truncate(qstrnlen(t.constData(), uint(t.size())));
    t.truncate(MaxNotiz - 1);
    std::memset(data() + KopfGroesse, 0, MaxNotiz);
    std::memcpy(data() + KopfGroesse, t.constData(), size_t(t.size()));
    setI32<96>(t.isEmpty() ? 0 : int32_t(t.size() + 1));
}

int TDFlaggen::gespeicherteLaenge() const
{
    const int32_t n = NotizLaenge();
    return KopfGroesse + (n > 0 && n <= MaxNotiz ? n : 0);
}
