#include "platform/RegistryIni.h"

namespace {

int hexWert(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

char hexZiffer(unsigned v)
{
    return "0123456789ABCDEF"[v & 0xF];
}

// Collects decoded text: raw bytes are UTF-8 and are decoded in runs, escapes add characters.
class Sammler
{
public:
    void roh(char c) { m_roh += c; }
    void zeichen(char16_t c)
    {
        fluss();
        m_text += QChar(c);
    }
    QString ende()
    {
        fluss();
        return m_text;
    }

private:
    void fluss()
    {
        if (!m_roh.isEmpty())
            m_text += QString::fromUtf8(m_roh);
        m_roh.clear();
    }
    QByteArray m_roh;
    QString m_text;
};

// The inner text of "@Name(inner)", or false when wert is not of that form.
bool innerText(const QString& wert, QLatin1StringView name, QString& inner)
{
    if (!wert.startsWith(name) || !wert.endsWith(u')'))
        return false;
    inner = wert.mid(name.size(), wert.size() - name.size() - 1);
    return true;
}

// A key or heading with an empty level ("/x", "a/", "a//b") is found by no lookup, and a save
// would write it under another name; it is read as damage.
bool leereEbene(const QString& schluessel)
{
    return schluessel.isEmpty() || schluessel.startsWith(u'/') || schluessel.endsWith(u'/')
        || schluessel.contains(QLatin1StringView("//"));
}

// A piece of a damaged line for the notice: short, and printable characters only.
QString zeigbar(const QByteArray& roh)
{
    constexpr qsizetype kZeigen = 30;
    QString s = QString::fromUtf8(roh.left(kZeigen));
    for (QChar& c : s)
        if (!c.isPrint())
            c = u'?';
    if (roh.size() > kZeigen)
        s += QStringLiteral("…");
    return s;
}

} // namespace

QString RegistryIni::LiesSchluessel(const QByteArray& roh)
{
    Sammler s;
    const qsizetype n = roh.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = roh[i];
        if (c == '\\') {
            s.roh('/');
            continue;
        }
        if (c == '%' && i + 1 < n) {
            const bool lang = roh[i + 1] == 'U';
            const qsizetype start = lang ? i + 2 : i + 1;
            const int ziffern = lang ? 4 : 2;
            unsigned v = 0;
            bool gut = start + ziffern <= n;
            for (int k = 0; gut && k < ziffern; ++k) {
                const int h = hexWert(roh[start + k]);
                gut = h >= 0;
                v = v * 16 + unsigned(h < 0 ? 0 : h);
            }
            if (gut) {
                s.zeichen(char16_t(v));
                i = start + ziffern - 1;
                continue;
            }
        }
        s.roh(c);
    }
    return s.ende();
}

QByteArray RegistryIni::SchreibeSchluessel(const QString& schluessel)
{
    QByteArray out;
    for (const QChar qc : schluessel) {
        const char16_t c = qc.unicode();
        if (c == u'/') {
            out += '\\';
        } else if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')
            || c == u'_' || c == u'-' || c == u'.') {
            out += char(c);
        } else if (c <= 0xFF) {
            out += '%';
            out += hexZiffer(c >> 4);
            out += hexZiffer(c);
        } else {
            out += "%U";
            for (int shift = 12; shift >= 0; shift -= 4)
                out += hexZiffer(unsigned(c) >> shift);
        }
    }
    return out;
}

QString RegistryIni::LiesWert(const QByteArray& rohEin, bool& ok)
{
    ok = true;
    const QByteArray roh = rohEin.trimmed();
    Sammler s;
    bool inAnfuehrung = false;
    const qsizetype n = roh.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = roh[i];
        if (c == '"') {
            inAnfuehrung = !inAnfuehrung;
            continue;
        }
        if (c != '\\') {
            s.roh(c);
            continue;
        }
        if (++i >= n)
            break;
        const char e = roh[i];
        switch (e) {
        case 'a':
            s.zeichen(u'\a');
            break;
        case 'b':
            s.zeichen(u'\b');
            break;
        case 'f':
            s.zeichen(u'\f');
            break;
        case 'n':
            s.zeichen(u'\n');
            break;
        case 'r':
            s.zeichen(u'\r');
            break;
        case 't':
            s.zeichen(u'\t');
            break;
        case 'v':
            s.zeichen(u'\v');
            break;
        case 'x': {
            // As many hex digits as follow; a value beyond one UTF-16 unit is cut, never trusted.
            unsigned v = 0;
            while (i + 1 < n && hexWert(roh[i + 1]) >= 0) {
                v = (v << 4 | unsigned(hexWert(roh[++i]))) & 0xFFFFF;
            }
            s.zeichen(char16_t(v > 0xFFFF ? 0xFFFD : v));
            break;
        }
        default:
            if (e >= '0' && e <= '7') {
                unsigned v = unsigned(e - '0');
                for (int k = 0; k < 2 && i + 1 < n && roh[i + 1] >= '0' && roh[i + 1] <= '7'; ++k)
                    v = v * 8 + unsigned(roh[++i] - '0');
                s.zeichen(char16_t(v));
            } else {
                s.roh(e); // \\ \" \' \? and anything unknown stand for themselves
            }
            break;
        }
    }
    const QString wert = s.ende();
    if (!wert.startsWith(u'@'))
        return wert;
    if (wert.startsWith(QLatin1StringView("@@")))
        return wert.mid(1);
    QString inner;
    if (innerText(wert, QLatin1StringView("@String("), inner)
        || innerText(wert, QLatin1StringView("@ByteArray("), inner))
        return inner;
    // "@Invalid()" is how an empty value was once written; any other typed form is not ours.
    ok = false;
    return {};
}

QByteArray RegistryIni::SchreibeWert(const QString& wert)
{
    QByteArray out;
    if (wert.startsWith(u'@'))
        out += '@';
    bool anfuehrung = false;
    bool hexDanach = false; // a hex digit after a numeric escape must be escaped too
    for (qsizetype i = 0; i < wert.size(); ++i) {
        const QChar qc = wert[i];
        const char16_t c = qc.unicode();
        if (c == u';' || c == u',' || c == u'=')
            anfuehrung = true;
        if (hexDanach && c < 0x80 && hexWert(char(c)) >= 0) {
            out += "\\x";
            out += QByteArray::number(unsigned(c), 16);
            continue;
        }
        hexDanach = false;
        switch (c) {
        case u'\0':
            out += "\\0";
            hexDanach = true;
            break;
        case u'\a':
            out += "\\a";
            break;
        case u'\b':
            out += "\\b";
            break;
        case u'\f':
            out += "\\f";
            break;
        case u'\n':
            out += "\\n";
            break;
        case u'\r':
            out += "\\r";
            break;
        case u'\t':
            out += "\\t";
            break;
        case u'\v':
            out += "\\v";
            break;
        case u'"':
        case u'\\':
            out += '\\';
            out += char(c);
            break;
        default:
            if (qc.isHighSurrogate() && i + 1 < wert.size() && wert[i + 1].isLowSurrogate()) {
                // A character beyond U+FFFF is one UTF-8 sequence of both halves, not two.
                out += wert.mid(i, 2).toUtf8();
                ++i;
            } else if (c <= 0x1F || c == 0x7F || qc.isSurrogate()) {
                // A half without its partner has no UTF-8 form; the escape keeps it as it is.
                out += "\\x";
                out += QByteArray::number(unsigned(c), 16);
                hexDanach = true;
            } else {
                out += QString(qc).toUtf8();
            }
            break;
        }
    }
    if (anfuehrung || out.startsWith(' ') || out.endsWith(' ')) {
        out.prepend('"');
        out += '"';
    }
    return out;
}

qsizetype RegistryIni::Lies(const QByteArray& text, Werte& werte, QStringList& schaeden)
{
    qsizetype anzahl = 0;
    // The text of a damaged line is made only for the lines that are shown.
    auto schaden = [&](auto&& beschreibe) {
        if (anzahl++ < kHoechstSchaeden)
            schaeden << beschreibe();
    };
    if (text.size() > kHoechstGroesse) {
        schaden([&] { return QStringLiteral("die Datei ist zu groß (%1 Byte)").arg(text.size()); });
        return anzahl;
    }
    QString abschnitt; // with its trailing "/", empty at the top level
    bool abschnittKaputt = false; // keys below a broken heading go nowhere
    qsizetype pos = 0;
    int nr = 0;
    while (pos < text.size()) {
        qsizetype ende = pos;
        while (ende < text.size() && text[ende] != '\n' && text[ende] != '\r')
            ++ende;
        const QByteArray zeile = text.mid(pos, ende - pos).trimmed();
        ++nr;
        pos = ende + 1;
        if (ende < text.size() && text[ende] == '\r' && pos < text.size() && text[pos] == '\n')
            ++pos;
        if (zeile.isEmpty() || zeile.startsWith(';') || zeile.startsWith('#'))
            continue;
        if (zeile.startsWith('[')) {
            const qsizetype zu = zeile.indexOf(']');
            if (zu < 0) {
                schaden([&] { return QStringLiteral("Zeile %1: unvollständiger Abschnitt").arg(nr); });
                abschnittKaputt = true;
                continue;
            }
            const QByteArray name = zeile.mid(1, zu - 1).trimmed();
            const QString gelesen = LiesSchluessel(name);
            // A heading without a name would put its keys at "/name", which no lookup finds and
            // which a save would move to the top level, beside a key of the same name.
            if (gelesen.count(u'/') == gelesen.size()) {
                schaden([&] { return QStringLiteral("Zeile %1: Abschnitt ohne Namen").arg(nr); });
                abschnittKaputt = true;
                continue;
            }
            if (leereEbene(gelesen)) {
                schaden([&] { return QStringLiteral("Zeile %1: Abschnitt mit leerer Ebene").arg(nr); });
                abschnittKaputt = true;
                continue;
            }
            // Text after the closing bracket ("[S]x", "[S]=1") belongs to no heading and no key:
            // the heading stands, the text is named, since a save would drop it.
            const QByteArray rest = zeile.mid(zu + 1).trimmed();
            if (!rest.isEmpty())
                schaden([&] {
                    return QStringLiteral(
                        "Zeile %1: Text nach dem Abschnittsnamen übergangen (\u201E%2\u201C)")
                        .arg(nr)
                        .arg(zeigbar(rest));
                });
            abschnittKaputt = false;
            if (name.compare("general", Qt::CaseInsensitive) == 0)
                abschnitt.clear();
            else if (name.compare("%general", Qt::CaseInsensitive) == 0)
                abschnitt = QString::fromLatin1(name.mid(1)) + u'/'; // a first level really named so
            else
                abschnitt = gelesen + u'/';
            continue;
        }
        const qsizetype gleich = zeile.indexOf('=');
        if (gleich <= 0) {
            schaden([&] { return QStringLiteral("Zeile %1: kein Eintrag").arg(nr); });
            continue;
        }
        if (abschnittKaputt)
            continue;
        const QString name = LiesSchluessel(zeile.left(gleich).trimmed());
        if (leereEbene(name)) {
            schaden([&] { return QStringLiteral("Zeile %1: Schlüssel mit leerer Ebene").arg(nr); });
            continue;
        }
        bool ok = true;
        const QString wert = LiesWert(zeile.mid(gleich + 1), ok);
        if (!ok) {
            // "@Invalid()" is an empty value, not damage.
            if (zeile.mid(gleich + 1).trimmed() != "@Invalid()")
                schaden([&] {
                    return QStringLiteral("Zeile %1: unlesbarer Wert von %2").arg(nr).arg(abschnitt + name);
                });
            continue;
        }
        werte.insert(abschnitt + name, wert);
    }
    return anzahl;
}

QByteArray RegistryIni::Schreibe(const Werte& werte)
{
    // Keys grouped by their first level, as the file has always been laid out.
    QMap<QString, QList<QPair<QString, QString>>> abschnitte;
    for (auto it = werte.cbegin(); it != werte.cend(); ++it) {
        const qsizetype schraeg = it.key().indexOf(u'/');
        if (schraeg < 0)
            abschnitte[QString()].append({ it.key(), it.value() });
        else
            abschnitte[it.key().left(schraeg)].append({ it.key().mid(schraeg + 1), it.value() });
    }
    QByteArray out;
    for (auto it = abschnitte.cbegin(); it != abschnitte.cend(); ++it) {
        if (!out.isEmpty())
            out += '\n';
        if (it.key().isEmpty())
            out += "[General]\n";
        else if (it.key().compare(QStringLiteral("general"), Qt::CaseInsensitive) == 0)
            out += "[%" + it.key().toLatin1() + "]\n";
        else
            out += '[' + SchreibeSchluessel(it.key()) + "]\n";
        for (const auto& [name, wert] : it.value())
            out += SchreibeSchluessel(name) + '=' + SchreibeWert(wert) + '\n';
    }
    return out;
}
