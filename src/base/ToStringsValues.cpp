// The small data formats of ToStrings: key strings, link values, separated values, comma text,
// ADIF lookup, registry strings and record byte fields.
#include "base/ToStrings.h"

#include "base/IsamKeyStr.h"
#include "base/ToStringsIntern.h"
#include "platform/Cp1252.h"
#include "platform/Cp1252Schluessel.h"
#include "platform/RegistryStore.h"

#include <QRegularExpression>
#include <cstring>
#include <memory>
#include <vector>

namespace {

const QString DQ = QStringLiteral("\"");
const QString DQComma = QStringLiteral("\",");
const QString DQCommaDQ = QStringLiteral("\",\"");

// Position (0-based) of the first '<' in s[from, to) that opens an ADIF tag, else -1.
qsizetype nextAdifTag(const QString& s, qsizetype from, qsizetype to)
{
    static const QRegularExpression tag(
        QStringLiteral(R"(<(?:[A-Za-z][A-Za-z0-9_]*:\d+(?::[A-Za-z])?|eor|eoh)>)"),
        QRegularExpression::CaseInsensitiveOption);
    for (qsizetype i = s.indexOf(u'<', from); i >= 0 && i < to; i = s.indexOf(u'<', i + 1))
        if (tag.match(s, i, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption)
                .hasMatch())
            return i;
    return -1;
}

} // namespace

// ---- key strings ----------------------------------------------------------------------------

TKeyStr TToStrings::keyOfBytes(const QByteArray& b)
{
    TKeyStr k;
    // A key never grows past its 200 bytes; longer texts keep their first 200.
    const int n = int(std::min<qsizetype>(b.size(), TKeyStr::capacity));
    k.laenge = n;
    std::memcpy(k.s, b.constData(), size_t(n));
    return k;
}

TKeyStr TToStrings::Str2KeyStr(const QString& s) const
{
    // Number parts are raw bytes carried one per character; text parts are in the files' code
    // page, so "€" is the byte 0x80 the stored keys hold.
    return keyOfBytes(Cp1252::schluesselBytes(s.left(TKeyStr::capacity)));
}

QString TToStrings::KeyStr2Str(const TKeyStr& k) const
{
    const int n = std::clamp(k.laenge, 0, TKeyStr::capacity);
    QString r(n, Qt::Uninitialized);
    for (int i = 0; i < n; ++i)
        r[i] = QChar(k.s[i]);
    return r;
}

TKeyStr TToStrings::PadCut(const TKeyStr& s, int laenge, bool isam) const
{
    if (!isam)
        return s;
    TKeyStr k = s;
    laenge = std::clamp(laenge, 0, TKeyStr::capacity);
    const int old = std::clamp(k.laenge, 0, TKeyStr::capacity);
    if (old > laenge)
        std::memset(k.s + laenge, 0, size_t(old - laenge));
    else if (old < laenge)
        std::memset(k.s + old, ' ', size_t(laenge - old));
    k.laenge = laenge;
    return k;
}

void TToStrings::strDelete1(TKeyStr& s, int index, int count) const
{
    QString t = KeyStr2Str(s);
    strDelete1(t, index, count);
    s = Str2KeyStr(t);
}

int TToStrings::strCmp(const QString& s1, const QString& s2) const
{
    const int c = QString::compare(s1, s2, Qt::CaseSensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool TToStrings::strEqual(const QString& s1, const QString& s2) const
{
    return s1.size() == s2.size() && FastUpperCase(s1) == FastUpperCase(s2);
}

// ---- link values ------------------------------------------------------------------------------

QString TToStrings::int2link(int32_t i, bool isam) const
{
    if (!isam)
        return QString::number(i);
    const QByteArray b = IFDIntToKeyBytes(i);
    QString r(b.size(), Qt::Uninitialized);
    for (qsizetype k = 0; k < b.size(); ++k)
        r[k] = QChar(uint8_t(b.at(k)));
    return r;
}

QString TToStrings::str2link(const QString& s, bool isam) const
{
    if (s == QLatin1String("sonstige"))
        return QString();
    try {
        return int2link(StrToInt(s.isEmpty() ? QStringLiteral("0") : s), isam);
    } catch (const EConvertError&) {
        return QString();
    }
}

// ---- separated values ---------------------------------------------------------------------------

namespace {

// One walk over a separated line: the raw text of columns 1..upTo, each with its found flag.
// Returns how many columns exist up to upTo. The three line forms follow the rules of the
// lookup: quoted with ';', plain ';', quoted with ','.
int csvWalk(QStringView s, int upTo, QStringView* fields, bool* found)
{
    enum { QuotedSemi, Plain, QuotedComma } mode;
    if (s.contains(u"\";\""))
        mode = QuotedSemi;
    else if (!s.contains(u"\",\""))
        mode = Plain;
    else
        mode = QuotedComma;
    for (int i = 1; i <= upTo; ++i) {
        fields[i] = QStringView();
        found[i] = false;
        bool more = false;
        if (mode == QuotedSemi) {
            const qsizetype dqSemi = s.indexOf(u"\";");
            const qsizetype semi = s.indexOf(u';');
            if (dqSemi < 0 && semi < 0) {
                fields[i] = s;
                found[i] = true;
            } else if (s.startsWith(u';')) {
                // An empty unquoted field between quoted ones reads as absent.
            } else if (s.startsWith(u'"')) {
                fields[i] = dqSemi < 0 ? s : s.left(dqSemi + 1);
                found[i] = true;
            } else {
                fields[i] = s.left(semi);
                found[i] = true;
            }
            if (dqSemi >= 0) {
                more = true;
                s = s.startsWith(u'"') ? s.mid(dqSemi + 2) : s.mid(semi + 1);
            }
        } else if (mode == Plain) {
            const qsizetype semi = s.indexOf(u';');
            fields[i] = semi < 0 ? s : s.left(semi);
            found[i] = true;
            if (semi >= 0) {
                more = true;
                s = s.mid(semi + 1);
            }
        } else {
            const qsizetype dqComma = s.indexOf(u"\",");
            fields[i] = dqComma < 0 ? s : s.left(dqComma + 1);
            found[i] = true;
            if (dqComma >= 0) {
                more = true;
                s = s.mid(dqComma + 2);
            }
        }
        if (!more || i == upTo)
            return i;
    }
    return 0;
}

} // namespace

QString TToStrings::cleanCsvField(QStringView raw, bool dotrim) const
{
    const QString f = raw.toString();
    const bool keepBlank = !dotrim && trim(f).size() >= 3 && f.startsWith(u' ');
    QString field = trim(f);
    if (field.startsWith(u'"'))
        field.remove(0, 1);
    if (field.endsWith(u'"'))
        field.chop(1);
    field = trim(field);
    if (field.isEmpty())
        return QString();
    return keepBlank ? u' ' + field : field;
}

QString TToStrings::FindeWertCSVPrim(int spalte, QString s, bool& da, bool dotrim) const
{
    da = false;
    // A line of n characters has at most n + 1 columns; this also bounds the work list.
    if (s.isEmpty() || spalte < 1 || spalte > s.size() + 1)
        return QString();
    std::vector<QStringView> fields(size_t(spalte) + 1);
    std::unique_ptr<bool[]> found(new bool[size_t(spalte) + 1]());
    if (csvWalk(s, spalte, fields.data(), found.get()) < spalte || !found[spalte])
        return QString();
    da = true;
    return cleanCsvField(fields[spalte], dotrim);
}

QString TToStrings::FindeWertCSV(int spalte, const QString& s, bool dotrim) const
{
    bool da = false;
    return FindeWertCSVPrim(spalte, s, da, dotrim);
}

QString TToStrings::FindeWertCSVFast(int spalte, const QString& s) const
{
    spalte = std::max(1, spalte);
    qsizetype start = 0;
    for (int i = 1; i < spalte; ++i) {
        const qsizetype p = s.indexOf(u';', start);
        if (p < 0)
            return QString();
        start = p + 1;
    }
    const qsizetype e = s.indexOf(u';', start);
    return e < 0 ? s.mid(start) : s.mid(start, e - start);
}

void TToStrings::SetzeWertCSV(int spalte, const QString& wert, QString& s) const
{
    constexpr int maxSpalten = 100;
    if (spalte < 1 || spalte > maxSpalten)
        return;
    QStringView raw[maxSpalten + 2];
    bool da[maxSpalten + 2] = {};
    if (!s.isEmpty())
        csvWalk(s, maxSpalten, raw, da);
    QString werte[maxSpalten + 2];
    for (int c = 1; c <= maxSpalten; ++c)
        if (da[c])
            werte[c] = cleanCsvField(raw[c], true);
    werte[spalte] = wert;
    da[spalte] = true;
    int last = 0;
    for (int c = 1; c <= maxSpalten; ++c) {
        if (c > spalte && !da[c])
            break;
        if (c > spalte && werte[c].isEmpty() && !da[c + 1])
            break;
        last = c;
    }
    // A field holding ';' would split into two columns in the plain form and shift every
    // column behind it; such a line is written in the quoted form (two columns at least,
    // or it would not read as quoted).
    bool quoted = false;
    for (int c = 1; c <= last; ++c)
        quoted = quoted || werte[c].contains(u';');
    QString r;
    for (int c = 1; c <= last; ++c)
        r += quoted ? DQ + werte[c] + DQ + u';' : werte[c] + u';';
    if (quoted && last == 1)
        r += QStringLiteral("\"\";");
    s = r;
}

int32_t TToStrings::GetIntCSV(int spalte, const QString& s) const
{
    QString v = FindeWertCSV(spalte, s, true);
    const qsizetype dot = v.indexOf(u'.');
    if (dot >= 0)
        v.remove(dot, 1);
    if (v.contains(u',') || !IstZahl(v, false))
        return 0;
    // A text like "1 2" passes the character test but is no number: 0, never an escape.
    try {
        return StrToInt(v);
    } catch (const EConvertError&) {
        return 0;
    }
}

double TToStrings::GetFloatCSV(int i, const QString& s) const
{
    QString v = FindeWertCSV(i, s, true);
    v.replace(u'.', u',');
    if (!IstZahl(v, false))
        return 0.0;
    const qsizetype blank = v.indexOf(u' ');
    if (blank > 0)
        v = v.left(blank);
    try {
        return StrToFloat(v);
    } catch (const EConvertError&) {
        return 0.0;
    }
}

bool TToStrings::IstZahl(const QString& s, bool streng) const
{
    if (s.isEmpty())
        return false;
    for (QChar c : s) {
        const bool digit = c >= u'0' && c <= u'9';
        if (streng ? !digit : !(digit || c == u',' || c == u'.' || c == u'$' || c == u' '))
            return false;
    }
    return true;
}

// ---- comma text ---------------------------------------------------------------------------------

QStringList TToStrings::commaTextToList(const QString& s)
{
    QStringList out;
    const qsizetype n = s.size();
    qsizetype p = 0;
    const auto isSpace
        = [&](qsizetype i) { return i < n && s.at(i).unicode() >= 1 && s.at(i).unicode() <= 32; };
    while (isSpace(p))
        ++p;
    while (p < n) {
        QString item;
        if (s.at(p) == u'"') {
            ++p;
            while (p < n) {
                if (s.at(p) == u'"') {
                    if (p + 1 < n && s.at(p + 1) == u'"') {
                        item += u'"';
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                item += s.at(p++);
            }
        } else {
            const qsizetype a = p;
            while (p < n && s.at(p).unicode() > 32 && s.at(p) != u',')
                ++p;
            item = s.mid(a, p - a);
        }
        out.append(item);
        while (isSpace(p))
            ++p;
        if (p < n && s.at(p) == u',') {
            if (p + 1 == n)
                out.append(QString());
            do
                ++p;
            while (isSpace(p));
        }
    }
    return out;
}

QString TToStrings::listToCommaText(const QStringList& list)
{
    if (list.size() == 1 && list.first().isEmpty())
        return QStringLiteral("\"\"");
    QStringList parts;
    for (const QString& item : list) {
        bool quote = false;
        for (QChar c : item)
            if (c.unicode() <= 32 || c == u'"' || c == u',') {
                quote = true;
                break;
            }
        if (quote) {
            QString q = item;
            q.replace(u'"', QStringLiteral("\"\""));
            parts.append(u'"' + q + u'"');
        } else
            parts.append(item);
    }
    return parts.join(u',');
}

QString TToStrings::FindeWertComma(int spalte, const QString& s)
{
    m_commaTemp = commaTextToList(s);
    if (spalte >= 1 && spalte <= m_commaTemp.size())
        return m_commaTemp.at(spalte - 1);
    return QString();
}

void TToStrings::SetzeWertComma(int spalte, const QString& wert, QString& s)
{
    m_commaTemp = commaTextToList(s);
    if (spalte >= 1 && m_commaTemp.size() >= spalte)
        m_commaTemp[spalte - 1] = wert;
    s = listToCommaText(m_commaTemp);
}

void TToStrings::Semikolon2Komma(QStringList& ts) const
{
    for (QString& line : ts) {
        line.replace(u';', DQCommaDQ);
        line = DQ + line + DQ;
    }
}

void TToStrings::Komma2Semikolon(QStringList& ts) const
{
    for (QString& line : ts) {
        line.replace(DQCommaDQ, QStringLiteral(";"));
        if (!line.isEmpty())
            line.remove(0, 1);
        const qsizetype p = line.indexOf(DQComma);
        if (p >= 0)
            line.replace(p, 2, QStringLiteral(";"));
    }
}

// ---- ADIF -----------------------------------------------------------------------------------------

// The value of one field of an ADIF record. The declared length decides, so a value may hold
// '<' or '>'. A length counted in bytes of UTF-8 text overshoots the characters; the value
// then stops at the next real tag. A length that is missing, no number or runs past the end
// of the text falls back to "up to the next '<'".
QString TToStrings::FindeWertADIFs(
    const QString& strADIFVarName, const QString& strLine, const QString& strLineorig) const
{
    const QString name = FastUpperCase(strADIFVarName);
    const QString tag = u'<' + name + u':';
    const qsizetype p = FastUpperCase(strLine).indexOf(tag);
    if (p < 0)
        return QString();
    const QString& src = strLineorig.isEmpty() ? strLine : strLineorig;
    // Behind "<NAME:" come the length digits, an optional ":type", then '>'.
    const qsizetype specStart = p + tag.size();
    if (specStart > src.size())
        return QString();
    const qsizetype close = src.indexOf(u'>', specStart);
    const qsizetype nextOpen = src.indexOf(u'<', specStart);
    if (close >= 0 && (nextOpen < 0 || close < nextOpen)) {
        const QString spec = src.mid(specStart, close - specStart);
        const QString lenText = spec.section(u':', 0, 0);
        bool ok = ToStringsIntern::NurZiffern(lenText);
        const qsizetype len = ok ? lenText.toLongLong(&ok) : -1;
        const qsizetype valueStart = close + 1;
        if (ok && len >= 0 && valueStart + len <= src.size()) {
            // A length that ends where the next tag (or the text) begins is right, whatever
            // the value holds; otherwise the value stops at a tag inside it.
            qsizetype after = valueStart + len;
            while (after < src.size() && src.at(after).unicode() <= 32)
                ++after;
            const bool endsAtTag = after >= src.size() || nextAdifTag(src, after, after + 1) == after;
            const qsizetype tagInside = endsAtTag ? -1 : nextAdifTag(src, valueStart, valueStart + len);
            return trim(src.mid(valueStart, (tagInside < 0 ? valueStart + len : tagInside) - valueStart));
        }
        const qsizetype end = src.indexOf(u'<', valueStart);
        return trim(end < 0 ? src.mid(valueStart) : src.mid(valueStart, end - valueStart));
    }
    // No '>' before the next tag: the field is malformed; keep everything behind the next '>'.
    return close < 0 ? QString() : trim(src.mid(close + 1));
}

// ---- registry ----------------------------------------------------------------------------------

bool TToStrings::LeseRegistryString(const QString& key, const QString& was, QString& ergebnis) const
{
    const auto readUnder = [&](const QString& k) {
        for (RegistryStore::Root root : { RegistryStore::CurrentUser, RegistryStore::LocalMachine }) {
            if (!RegistryStore::keyExists(root, k))
                continue;
            QString v;
            if (!RegistryStore::readString(root, k, was, v))
                v.clear();
            ergebnis = v;
            if (!v.isEmpty())
                return true;
        }
        return false;
    };
    if (readUnder(key))
        return true;
    const QString software = QStringLiteral("Software\\");
    if (key.startsWith(software, Qt::CaseInsensitive))
        return readUnder(QStringLiteral("Software\\Wow6432Node\\") + key.mid(software.size()));
    return false;
}

bool TToStrings::SchreibeRegistryString(
    const QString& key, const QString& was, const QString& wert, int iwert) const
{
    for (RegistryStore::Root root : { RegistryStore::CurrentUser, RegistryStore::LocalMachine }) {
        const bool ok = iwert > 0 ? RegistryStore::writeInteger(root, key, was, iwert)
                                  : RegistryStore::writeString(root, key, was, wert);
        if (ok)
            return true;
        // The machine-wide layer stands in for a user layer that cannot be reached, not for a
        // write that failed there (a full disk): that one is said, and the value is not stored
        // where the next start would read it against the user's file.
        if (RegistryStore::erreichbar(root))
            return false;
    }
    return false;
}

// ---- call-sign zeros and record fields ---------------------------------------------------------

QString TToStrings::DoStrichNull(const QString& s) const
{
    QString r = s;
    return r.replace(u'0', QChar(0xD8));
}

QString TToStrings::EntferneStrichNull(const QString& s) const
{
    QString r = s;
    return r.replace(QChar(0xD8), u'0');
}

QString TToStrings::dbStr(const void* a, int l) const
{
    if (!a || l <= 0)
        return QString();
    // Text fields of stored records are Windows-1252: byte 0x80 is "€", not a control code.
    QString r = Cp1252::toUnicode(static_cast<const char*>(a), l);
    r.replace(QChar(u'\0'), QChar(u' '));
    return trim(r);
}

QByteArray TToStrings::dbStrmove(const void* a, int l) const
{
    if (!a || l <= 0)
        return QByteArray();
    return QByteArray(static_cast<const char*>(a), l);
}

void TToStrings::putdbStr(void* a, int l, const QString& s) const
{
    if (!a || l <= 0)
        return;
    auto* b = static_cast<uint8_t*>(a);
    const QByteArray t = Cp1252::fromUnicode(s.left(l));
    for (int i = 0; i < l; ++i)
        b[i] = i < t.size() ? uint8_t(t.at(i)) : uint8_t(' ');
}
