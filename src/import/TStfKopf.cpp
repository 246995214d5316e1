/*
 * Splits the header text once and stores for each known column the place of its first occurrence,
 * so later look-ups are plain array reads.
 */
#include "import/TStfKopf.h"

#include <QList>
#include <QStringView>
#include <algorithm>

namespace {

constexpr const char* kNamen[TStfKopf::eAnzahl]
    = { "DATE", "TIME", "BAND", "MODE", "CALL", "SRST", "SENT", "SENT2", "RRST", "RCVD", "RCVD2" };

} // namespace

TStfKopf::TStfKopf()
{
    m_position.fill(-1);
}

TStfKopf::TStfKopf(const QString& text)
    : m_text(text)
{
    m_position.fill(-1);
    qsizetype nr = 0;
    for (const QStringView teil : QStringView(m_text).split(u' ', Qt::SkipEmptyParts)) {
        for (size_t s = 0; s < size_t(eAnzahl); ++s)
            if (m_position[s] < 0 && teil == QLatin1StringView(kNamen[s])) {
                m_position[s] = nr;
                m_letzte = std::max(m_letzte, nr);
            }
        // Unknown names count too: "DATE FOO CALL" puts eCall at 2, not 1.
        ++nr;
    }
}
