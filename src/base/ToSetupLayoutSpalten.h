// The column choice of the logbook grid: a 104-byte block that only the grid interprets; the
// settings keep and copy it whole, byte for byte as it is stored.
#pragma once

#include <QByteArray>
#include <array>
#include <cstdint>
#include <cstring>

class ToSetupLayoutSpalten
{
public:
    static constexpr int Groesse = 104;
    using Block = std::array<uint8_t, Groesse>;

    const Block& LogSpalten() const { return m_LogSpalten; }
    void setLogSpalten(const Block& b) { m_LogSpalten = b; }

    QByteArray LogSpaltenBytes() const
    {
        return QByteArray(reinterpret_cast<const char*>(m_LogSpalten.data()), Groesse);
    }
    // A shorter buffer leaves the rest zero; bytes past the block are not taken.
    void setLogSpaltenBytes(const QByteArray& b)
    {
        m_LogSpalten.fill(0);
        std::memcpy(m_LogSpalten.data(), b.constData(), size_t(std::min<qsizetype>(b.size(), Groesse)));
    }

private:
    Block m_LogSpalten {};
};

static_assert(sizeof(ToSetupLayoutSpalten::Block) == 104);
