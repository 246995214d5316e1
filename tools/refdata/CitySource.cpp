#include "CitySource.h"

#include "SourceError.h"

namespace {

class PbfCursor
{
public:
    PbfCursor(const char* data, qsizetype size)
        : m_data(reinterpret_cast<const unsigned char*>(data))
        , m_size(size)
    { }
    bool atEnd() const { return m_pos >= m_size; }
    qsizetype pos() const { return m_pos; }

    bool varint(quint64& value)
    {
        value = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            if (m_pos >= m_size)
                return false;
            const unsigned char byte = m_data[m_pos++];
            value |= static_cast<quint64>(byte & 0x7f) << shift;
            if (!(byte & 0x80))
                return true;
        }
        return false; // more than ten bytes: not a varint
    }
    bool bytes(quint64 length, const unsigned char*& start)
    {
        if (length > static_cast<quint64>(m_size - m_pos))
            return false;
        start = m_data + m_pos;
        m_pos += static_cast<qsizetype>(length);
        return true;
    }
    bool skip(unsigned wireType)
    {
        quint64 value = 0;
        const unsigned char* ignored = nullptr;
        switch (wireType) {
        case 0:
            return varint(value);
        case 1:
            return bytes(8, ignored);
        case 2:
            return varint(value) && bytes(value, ignored);
        case 5:
            return bytes(4, ignored);
        default:
            return false;
        }
    }

private:
    const unsigned char* m_data;
    qsizetype m_size;
    qsizetype m_pos = 0;
};

qint64 zigzag(quint64 v)
{
    return static_cast<qint64>(v >> 1) ^ -static_cast<qint64>(v & 1);
}

bool cityFail(QString* error, qsizetype offset, const char* what)
{
    return sourceFail(
        error, QStringLiteral("places file: %1 at byte %2").arg(QLatin1String(what)).arg(offset));
}

} // namespace

bool CitySource::read(const QByteArray& data, std::vector<Place>& out, QString* error)
{
    out.clear();
    PbfCursor file(data.constData(), data.size());
    qint64 lon = 0, lat = 0; // running sums across the whole file
    while (!file.atEnd()) {
        const qsizetype messageStart = file.pos();
        quint64 length = 0;
        const unsigned char* body = nullptr;
        if (!file.varint(length) || !file.bytes(length, body))
            return cityFail(error, messageStart, "truncated place");
        PbfCursor message(reinterpret_cast<const char*>(body), static_cast<qsizetype>(length));
        Place place;
        while (!message.atEnd()) {
            quint64 key = 0;
            if (!message.varint(key))
                return cityFail(error, messageStart + message.pos(), "damaged field key");
            const auto field = key >> 3;
            const auto wireType = static_cast<unsigned>(key & 7);
            if ((field == 2 || field == 3) && wireType == 2) {
                quint64 size = 0;
                const unsigned char* text = nullptr;
                if (!message.varint(size) || !message.bytes(size, text))
                    return cityFail(error, messageStart + message.pos(), "damaged text");
                const QString value
                    = QString::fromUtf8(reinterpret_cast<const char*>(text), static_cast<qsizetype>(size));
                (field == 2 ? place.name : place.isoCode) = value;
            } else if ((field == 1 || field == 9 || field == 10 || field == 11) && wireType == 0) {
                quint64 value = 0;
                if (!message.varint(value))
                    return cityFail(error, messageStart + message.pos(), "damaged number");
                if (field == 1)
                    place.geonameId = zigzag(value);
                else if (field == 9)
                    place.population = static_cast<int64_t>(std::min<quint64>(value, 1u << 31));
                else if (field == 10)
                    lon += zigzag(value);
                else
                    lat += zigzag(value);
            } else if (!message.skip(wireType)) {
                return cityFail(error, messageStart + message.pos(), "damaged field");
            }
        }
        place.lon = static_cast<double>(lon) / 1e5;
        place.lat = static_cast<double>(lat) / 1e5;
        if (place.lon < -180 || place.lon > 180 || place.lat < -90 || place.lat > 90)
            return cityFail(error, messageStart, "position out of range");
        place.isoCode = place.isoCode.toUpper();
        out.push_back(std::move(place));
    }
    return true;
}
