#include "MessageCatalog.h"

#include "SourceError.h"

namespace {

constexpr quint32 Magic = 0x950412de;

bool catalogFail(QString* error, qsizetype offset, const char* what)
{
    return sourceFail(
        error, QStringLiteral("message catalog: %1 at byte %2").arg(QLatin1String(what)).arg(offset));
}

class Reader
{
public:
    explicit Reader(const QByteArray& data)
        : m_data(reinterpret_cast<const unsigned char*>(data.constData()))
        , m_size(data.size())
    { }
    bool swapped = false;

    bool word(qsizetype at, quint32& value) const
    {
        if (at < 0 || at > m_size - 4)
            return false;
        const unsigned char* p = m_data + at;
        value = swapped ? quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | p[3]
                        : quint32(p[3]) << 24 | quint32(p[2]) << 16 | quint32(p[1]) << 8 | p[0];
        return true;
    }
    // Entry i of the table at tableOffset: its bytes, checked to lie inside the file and to be
    // followed by the closing zero the format writes.
    bool text(quint32 tableOffset, quint32 i, QByteArray& out) const
    {
        const qint64 entry = qint64(tableOffset) + qint64(i) * 8;
        quint32 length = 0, offset = 0;
        if (entry > m_size || !word(qsizetype(entry), length) || !word(qsizetype(entry) + 4, offset))
            return false;
        if (qint64(offset) + length >= m_size || m_data[offset + length] != 0)
            return false;
        out = QByteArray(reinterpret_cast<const char*>(m_data + offset), qsizetype(length));
        return true;
    }
    qsizetype size() const { return m_size; }

private:
    const unsigned char* m_data;
    qsizetype m_size;
};

} // namespace

bool MessageCatalog::read(const QByteArray& data, QHash<QString, QString>& out, QString* error)
{
    out.clear();
    Reader file(data);
    quint32 magic = 0;
    if (!file.word(0, magic))
        return catalogFail(error, 0, "file too short");
    if (magic != Magic) {
        file.swapped = true;
        if (!file.word(0, magic) || magic != Magic)
            return catalogFail(error, 0, "not a message catalog");
    }
    quint32 revision = 0, count = 0, originals = 0, translations = 0;
    if (!file.word(4, revision) || !file.word(8, count) || !file.word(12, originals)
        || !file.word(16, translations))
        return catalogFail(error, 4, "truncated header");
    if ((revision >> 16) > 1)
        return catalogFail(error, 4, "unknown revision");
    // Each text takes eight bytes of each table: a count the file cannot hold is damage.
    if (qint64(count) * 8 > file.size())
        return catalogFail(error, 8, "text count beyond the file");
    out.reserve(qsizetype(count));
    for (quint32 i = 0; i < count; ++i) {
        QByteArray original, translation;
        if (!file.text(originals, i, original))
            return catalogFail(error, qsizetype(originals) + qsizetype(i) * 8, "damaged original");
        if (!file.text(translations, i, translation))
            return catalogFail(error, qsizetype(translations) + qsizetype(i) * 8, "damaged translation");
        const qsizetype plural = original.indexOf('\0');
        if (plural >= 0)
            original.truncate(plural);
        const qsizetype form = translation.indexOf('\0');
        if (form >= 0)
            translation.truncate(form);
        if (original.isEmpty() || translation.isEmpty())
            continue;
        out.insert(QString::fromUtf8(original), QString::fromUtf8(translation));
    }
    return true;
}
