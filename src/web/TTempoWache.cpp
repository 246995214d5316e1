#include "web/TTempoWache.h"

#include <QLocale>

#include <atomic>

namespace {

std::atomic<int> g_fenster { 0 }; // set by tests only
std::atomic<qint64> g_tempo { 0 };

} // namespace

TTempoWache::TTempoWache(std::function<qint64()> gelesen, std::function<void()> zuLangsam, QObject* parent)
    : QObject(parent)
    , m_gelesen(std::move(gelesen))
    , m_zuLangsam(std::move(zuLangsam))
{
    connect(&m_uhr, &QTimer::timeout, this, &TTempoWache::pruefe);
}

int TTempoWache::Fenster()
{
    const int f = g_fenster.load();
    return f > 0 ? f : kFenster;
}

qint64 TTempoWache::MindestTempo()
{
    const qint64 t = g_tempo.load();
    return t > 0 ? t : kMindestTempo;
}

void TTempoWache::setPruefung(int fensterMs, qint64 bytesProSekunde)
{
    g_fenster = qMax(fensterMs, 0);
    g_tempo = qMax<qint64>(bytesProSekunde, 0);
}

QString TTempoWache::Text()
{
    return QStringLiteral("Der Download wurde abgebrochen: %1 Sekunden lang kamen weniger als %2 Byte "
                          "pro Sekunde an.")
        .arg(QLocale().toString(Fenster() / 1000.0, 'g', 6))
        .arg(MindestTempo());
}

void TTempoWache::start()
{
    m_fenster = Fenster();
    m_tempo = MindestTempo();
    m_stand = { m_gelesen() };
    m_uhr.start(qMax(1, m_fenster / kSchritte));
}

void TTempoWache::stop()
{
    m_uhr.stop();
}

void TTempoWache::pruefe()
{
    m_stand.append(m_gelesen());
    if (m_stand.size() <= kSchritte)
        return;
    if (m_stand.size() > kSchritte + 1)
        m_stand.removeFirst();
    // Whole bytes per window; the product cannot overflow for any window below a day.
    if (m_stand.last() - m_stand.first() < m_tempo * m_fenster / 1000) {
        m_uhr.stop();
        m_zuLangsam();
    }
}
