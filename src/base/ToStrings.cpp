#include "base/ToStrings.h"
#include "base/ToStringsIntern.h"

#include "platform/Cp1252.h"
#include "platform/DateiPruefung.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <cmath>

constinit TToStrings ToStrings;

namespace {

// A piece of s from the 1-based place index, count characters long: a start below 1 counts as
// 1, a count below 1 or a start past the end gives nothing, a count past the end stops there.
QString copy1(const QString& s, qsizetype index, qsizetype count)
{
    if (index < 1)
        index = 1;
    if (count <= 0 || index > s.size())
        return QString();
    return s.mid(index - 1, count);
}

QByteArray copy1(const QByteArray& s, qsizetype index, qsizetype count)
{
    if (index < 1)
        index = 1;
    if (count <= 0 || index > s.size())
        return QByteArray();
    return s.mid(index - 1, count);
}

QString localeDecimal()
{
    const QString d = QLocale().decimalPoint();
    return d.isEmpty() ? QStringLiteral(".") : d;
}

QString localeGroup()
{
    return QLocale().groupSeparator();
}

// Puts the locale's decimal sign into a C-formatted number and optionally groups its digits.
QString localiseNumber(const QString& cText, bool grouped)
{
    QString sign;
    QString t = cText;
    if (t.startsWith(u'-')) {
        sign = QStringLiteral("-");
        t.remove(0, 1);
    }
    qsizetype dot = t.indexOf(u'.');
    QString intPart = dot < 0 ? t : t.left(dot);
    const QString frac = dot < 0 ? QString() : t.mid(dot + 1);
    if (grouped) {
        const QString g = localeGroup();
        for (qsizetype p = intPart.size() - 3; p > 0; p -= 3)
            intPart.insert(p, g);
    }
    return sign + intPart + (dot < 0 ? QString() : localeDecimal() + frac);
}

// The exponent written as the program's number texts have it: "1E20", "1,5E-7" (a capital E, no
// '+', no leading zeros beyond minExpDigits).
QString exponentText(const QString& cText, int minExpDigits)
{
    const qsizetype e = cText.indexOf(u'e', 0, Qt::CaseInsensitive);
    if (e < 0)
        return localiseNumber(cText, false);
    const QString mant = cText.left(e);
    QString ex = cText.mid(e + 1);
    QString exSign;
    if (ex.startsWith(u'+') || ex.startsWith(u'-')) {
        if (ex.startsWith(u'-'))
            exSign = QStringLiteral("-");
        ex.remove(0, 1);
    }
    while (ex.size() > 1 && ex.startsWith(u'0'))
        ex.remove(0, 1);
    while (ex.size() < minExpDigits)
        ex.prepend(u'0');
    return localiseNumber(mant, false) + u'E' + exSign + ex;
}

// |r| as fixed-point text with `places` decimals and '.', rounded half up on the decimal
// digits of the shortest exact representation (so 12.345 gives 12.35, not 12.34).
QString fixedHalfUp(double r, int places)
{
    QString s = QString::number(std::fabs(r), 'f', QLocale::FloatingPointShortest);
    qsizetype dot = s.indexOf(u'.');
    QString ip = dot < 0 ? s : s.left(dot);
    QString fp = dot < 0 ? QString() : s.mid(dot + 1);
    bool up = fp.size() > places && fp.at(places) >= u'5';
    fp = fp.left(places);
    while (fp.size() < places)
        fp.append(u'0');
    QString digits = ip + fp;
    if (up) {
        qsizetype k = digits.size() - 1;
        while (k >= 0) {
            if (digits[k] == u'9') {
                digits[k] = u'0';
                --k;
            } else {
                digits[k] = QChar(digits[k].unicode() + 1);
                break;
            }
        }
        if (k < 0)
            digits.prepend(u'1');
    }
    ip = digits.left(digits.size() - places);
    if (ip.isEmpty())
        ip = QStringLiteral("0");
    return places > 0 ? ip + u'.' + digits.right(places) : ip;
}

QString unsignedText(quint64 v)
{
    return QString::number(v);
}

bool isFormatChar(QChar c)
{
    return c == u'#' || c == u'@' || c == u'*' || c == u'$' || c == u'-' || c == u'+' || c == u','
        || c == u'.';
}

bool isDigitSlot(QChar c)
{
    return c == u'#' || c == u'@' || c == u'*' || c == u'$';
}

} // namespace

// ---- conversions ------------------------------------------------------------------------------

char16_t* TToStrings::StrPCopy(char16_t* buf, qsizetype capacity, const QString& s) const
{
    if (!buf || capacity <= 0)
        return buf;
    const qsizetype n = std::min<qsizetype>(s.size(), capacity - 1);
    std::memcpy(buf, s.utf16(), size_t(n) * sizeof(char16_t));
    buf[n] = 0;
    return buf;
}

// ---- case -------------------------------------------------------------------------------------

QString TToStrings::AnsiUpperCase(const QString& s) const
{
    QString r = s;
    for (QChar& c : r)
        c = c.toUpper();
    return r;
}

QString TToStrings::AnsiLowerCase(const QString& s) const
{
    QString r = s;
    for (QChar& c : r)
        c = c.toLower();
    return r;
}

QString TToStrings::FastUpperCase(const QString& s) const
{
    QString r = s;
    for (QChar& c : r)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    return r;
}

QString TToStrings::FastLowerCase(const QString& s) const
{
    QString r = s;
    for (QChar& c : r)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    return r;
}

// ---- trimming ---------------------------------------------------------------------------------

QString TToStrings::trim(const QString& s) const
{
    qsizetype a = 0, e = s.size();
    while (a < e && s.at(a).unicode() <= 32)
        ++a;
    while (e > a && s.at(e - 1).unicode() <= 32)
        --e;
    return s.mid(a, e - a);
}

QString TToStrings::_TrimLastSpaces(const QString& s) const
{
    qsizetype e = s.size();
    while (e > 0 && (s.at(e - 1) == u' ' || s.at(e - 1) == u'\t'))
        --e;
    return s.left(e);
}

QByteArray TToStrings::trimBytes(const QByteArray& b, const QByteArray& front, const QByteArray& back)
{
    qsizetype a = 0, e = b.size();
    while (e > a && back.contains(b.at(e - 1)))
        --e;
    while (a < e && front.contains(b.at(a)))
        ++a;
    return b.mid(a, e - a);
}

// ---- padding, cutting, centring -------------------------------------------------------------

// Lengths and widths are bytes (0..255) throughout; larger values are taken as 255.
QString TToStrings::PadCh(const QString& s, QChar ch, int len) const
{
    len = std::min(len, 255);
    if (s.size() >= len)
        return s;
    return s + QString(len - s.size(), ch);
}

QString TToStrings::LeftPadCh(const QString& s, QChar ch, int len) const
{
    len = std::min(len, 255);
    if (s.size() >= len)
        return s;
    return QString(len - s.size(), ch) + s;
}

pzShortString TToStrings::CharStr(QChar ch, int len) const
{
    return pzShortString(QString(std::clamp(len, 0, 255), ch));
}

QByteArray TToStrings::centerBytes(const QByteArray& b, pzansichar ch, int width)
{
    width = std::clamp(width, 0, 255);
    if (b.size() >= width)
        return b;
    QByteArray r(width, char(ch));
    const qsizetype left = (width - b.size()) / 2;
    r.replace(left, b.size(), b);
    return r;
}

QByteArray TToStrings::padCutBytes(const QByteArray& b, int laenge)
{
    laenge = std::clamp(laenge, 0, 255);
    if (b.size() >= laenge)
        return b.left(laenge);
    return b + QByteArray(laenge - b.size(), ' ');
}

QString TToStrings::PadCut(const QString& s, int laenge, bool isam) const
{
    if (!isam)
        return s;
    laenge = std::clamp(laenge, 0, 255);
    if (s.size() >= laenge)
        return s.left(laenge);
    return s + QString(laenge - s.size(), u' ');
}

// ---- searching, copying, replacing ----------------------------------------------------------

int TToStrings::strPos1(const QString& s1, const QString& s) const
{
    if (s1.isEmpty())
        return 0;
    return int(s.indexOf(s1)) + 1;
}

int TToStrings::ansistrPos1(const QByteArray& s1, const QByteArray& s) const
{
    if (s1.isEmpty())
        return 0;
    return int(s.indexOf(s1)) + 1;
}

QString TToStrings::strCopy1(const QString& s, int i1, int i2) const
{
    return copy1(s, i1, i2);
}

QByteArray TToStrings::ansistrCopy1(const QByteArray& s, int i1, int i2) const
{
    return copy1(s, i1, i2);
}

void TToStrings::strinsert1(const QString& was, QString& wohin, int pos) const
{
    const qsizetype p = std::clamp<qsizetype>(pos, 1, wohin.size() + 1);
    wohin.insert(p - 1, was);
}

QString TToStrings::strAb(const QString& s, const QString& s1, bool inklusive) const
{
    const int p = strPos1(s1, s);
    if (p == 0)
        return s;
    return s.mid(inklusive ? p - 1 : p - 1 + s1.size());
}

QByteArray TToStrings::ansistrAb(const QByteArray& s, const QByteArray& s1, bool inklusive) const
{
    const int p = ansistrPos1(s1, s);
    if (p == 0)
        return s;
    return s.mid(inklusive ? p - 1 : p - 1 + s1.size());
}

QString TToStrings::strBis(const QString& s, const QString& s1, bool inklusive) const
{
    const int p = strPos1(s1, s);
    if (p == 0)
        return QString();
    return s.left(inklusive ? p - 1 + s1.size() : p - 1);
}

QByteArray TToStrings::ansistrBis(const QByteArray& s, const QByteArray& s1, bool inklusive) const
{
    const int p = ansistrPos1(s1, s);
    if (p == 0)
        return QByteArray();
    return s.left(inklusive ? p - 1 + s1.size() : p - 1);
}

QString TToStrings::strZwischen(const QString& s, int i1, const QString& s2) const
{
    return copy1(s, i1, strPos1(s2, s) - i1);
}

QString TToStrings::strErsetze(const QString& s, const QString& was, const QString& durch) const
{
    if (was.isEmpty())
        return s;
    QString r = s;
    return r.replace(was, durch);
}

void TToStrings::strDelete1(QString& s, int index, int count) const
{
    if (index < 1 || index > s.size() || count <= 0)
        return;
    s.remove(index - 1, count);
}

void TToStrings::strDelete1(QByteArray& s, int index, int count) const
{
    if (index < 1 || index > s.size() || count <= 0)
        return;
    s.remove(index - 1, count);
}

void TToStrings::strDeleteIf(QString& s, const QString& s1, int pos) const
{
    if (pos >= 1 && strPos1(s1, s) == pos)
        s.remove(pos - 1, 1);
}

QString TToStrings::CharReplace(const QString& source, QChar oldChar, QChar newChar) const
{
    QString r = source;
    return r.replace(oldChar, newChar);
}

QString TToStrings::Konvert2Filename(const QString& s) const
{
    QString r = s;
    for (QChar& c : r)
        if (c == u'/' || c == u'\\' || c == u':')
            c = u'_';
    return r;
}

QString TToStrings::Konv2MW(const QString& s) const
{
    QString r = s;
    for (QChar& c : r) {
        switch (c.unicode()) {
        case 225:
            c = QChar(0xDF);
            break; // á -> ß
        case 251:
            c = u'Y';
            break; // û -> Y
        case 353:
            c = QChar(0xDC);
            break; // š -> Ü
        case 381:
            c = QChar(0xC4);
            break; // Ž -> Ä
        case 8221:
            c = QChar(0xF6);
            break; // ” -> ö
        case 8222:
            c = QChar(0xE4);
            break; // „ -> ä
        case 8482:
            c = QChar(0xD6);
            break; // ™ -> Ö
        default:
            break;
        }
    }
    return r;
}

QString TToStrings::QuotedStr(const QString& s) const
{
    QString r = s;
    r.replace(u'\'', QStringLiteral("''"));
    return u'\'' + r + u'\'';
}

bool TToStrings::Empty(const QString& s) const
{
    for (QChar c : s)
        if (c != u' ' && c.unicode() != 0)
            return false;
    return true;
}

void TToStrings::explode(const QString& trenner, QString s, QStringList* ts) const
{
    if (!ts)
        return;
    ts->clear();
    if (!trenner.isEmpty()) {
        qsizetype p;
        while ((p = s.indexOf(trenner)) >= 0) {
            const QString head = s.left(p);
            if (!(head.isEmpty() && ts->isEmpty()))
                ts->append(head);
            s = s.mid(p + trenner.size());
        }
    }
    ts->append(s);
}

QString TToStrings::implode(const QString& trenner, const QStringList& ts) const
{
    QString r;
    for (const QString& t : ts)
        r += t + trenner;
    return r;
}

bool TToStrings::LoadIntoStringsReadOnly(const QString& fileName, QStringList& list) const
{
    list.clear();
    QFile f(fileName);
    // POSIX never locks a reader out, so this read also tolerates writers holding the file.
    if (!DateiPruefung::Oeffne(f, QIODevice::ReadOnly))
        return false;
    const QByteArray raw = f.readAll();
    QString text;
    if (raw.startsWith("\xEF\xBB\xBF"))
        text = QString::fromUtf8(raw.mid(3));
    else if (raw.startsWith("\xFF\xFE"))
        text = QString::fromUtf16(
            reinterpret_cast<const char16_t*>(raw.constData() + 2), (raw.size() - 2) / 2);
    else if (raw.startsWith("\xFE\xFF")) {
        QByteArray be = raw.mid(2);
        for (qsizetype i = 0; i + 1 < be.size(); i += 2)
            std::swap(be[i], be[i + 1]);
        text = QString::fromUtf16(reinterpret_cast<const char16_t*>(be.constData()), be.size() / 2);
    } else
        text = Cp1252::toUnicode(raw);
    // Lines end at CR LF, LF or CR; a final line break adds no empty line.
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            list.append(text.mid(start, i - start));
            if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        list.append(text.mid(start));
    return true;
}

// The successor of a fixed-width key in the order 0-9, A-Z, a-z, used to continue a range
// search behind all entries equal to s. A position that carries restarts at '0', so no key
// between s and its successor is skipped.
QString TToStrings::IncStr(const QString& s, int b, QChar leerz) const
{
    b = std::clamp(b, 0, 255);
    QString r = PadCut(s, b, true);
    if (leerz != u' ')
        r.replace(u' ', leerz);
    for (int p = b; p >= 1; --p) {
        const QChar c = r.at(p - 1);
        if (c < u'z') {
            if (c < u'0')
                r[p - 1] = u'0';
            else if (c == u'9')
                r[p - 1] = u'A';
            else if (c == u'Z')
                r[p - 1] = u'a';
            else
                r[p - 1] = QChar(c.unicode() + 1);
            return r;
        }
        r[p - 1] = u'0';
    }
    return QString(b, QChar(255));
}

QString TToStrings::StrADIFs(const QString& head, const QString& wert, const QString& typ) const
{
    const QString w = trim(wert);
    QString r = u'<' + head + u':' + QString::number(w.size());
    if (!typ.isEmpty())
        r += u':' + typ;
    return r + u'>' + w + u' ';
}

// ---- numbers to text and back -----------------------------------------------------------------

QString TToStrings::IntToHex(int32_t value, int digits) const
{
    QString r = QString::number(static_cast<uint32_t>(value), 16).toUpper();
    digits = std::min(digits, 255);
    if (r.size() < digits)
        r.prepend(QString(digits - r.size(), u'0'));
    return r;
}

QString TToStrings::FloatToStr(double d) const
{
    return FloatToStrF(d, TFloatFormat::ffGeneral, 15, 0);
}

QString TToStrings::FloatToStrF(double value, TFloatFormat format, int precision, int digits) const
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    precision = std::clamp(precision, 1, 17);
    switch (format) {
    case TFloatFormat::ffGeneral: {
        QString t = QString::number(value, 'g', precision);
        return exponentText(t, std::clamp(digits, 0, 4));
    }
    case TFloatFormat::ffExponent: {
        const QString t = QString::number(value, 'e', precision - 1);
        const qsizetype e = t.indexOf(u'e');
        QString ex = t.mid(e + 1);
        const QChar sign = ex.at(0);
        ex.remove(0, 1);
        while (ex.size() > 1 && ex.startsWith(u'0'))
            ex.remove(0, 1);
        while (ex.size() < std::clamp(digits, 0, 4))
            ex.prepend(u'0');
        return localiseNumber(t.left(e), false) + u'E' + sign + ex;
    }
    case TFloatFormat::ffFixed:
    case TFloatFormat::ffNumber:
    case TFloatFormat::ffCurrency: {
        // The value carries `precision` significant digits; a whole part longer than that
        // switches to the exponent form, as the platform does.
        const double rounded = QString::number(value, 'e', precision - 1).toDouble();
        if (std::fabs(rounded) >= std::pow(10.0, precision))
            return FloatToStrF(value, TFloatFormat::ffExponent, precision, 0);
        digits = std::clamp(digits, 0, 18);
        QString t = fixedHalfUp(rounded, digits);
        if (rounded < 0 && t.contains(QRegularExpression(QStringLiteral("[1-9]"))))
            t.prepend(u'-');
        t = localiseNumber(t, format != TFloatFormat::ffFixed);
        if (format == TFloatFormat::ffCurrency)
            t += QStringLiteral(" \u20AC");
        return t;
    }
    }
    return QString();
}

namespace {

bool isIntegerVariant(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

bool isFloatVariant(const QVariant& v)
{
    return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
}

} // namespace

QString TToStrings::Format(const QString& format, const QVariantList& args, bool* ok) const
{
    if (ok)
        *ok = false;
    QString out;
    qsizetype argIndex = 0;
    const qsizetype n = format.size();
    const auto number = [&](qsizetype& i, int& value) {
        // Digits or '*' (the value taken from the next argument).
        if (i < n && format.at(i) == u'*') {
            ++i;
            if (argIndex >= args.size() || !isIntegerVariant(args.at(argIndex)))
                return false;
            value = args.at(argIndex++).toInt();
            return true;
        }
        value = -1;
        while (i < n && format.at(i).isDigit()) {
            value = std::max(value, 0) * 10 + format.at(i).digitValue();
            if (value > 100000)
                return false;
            ++i;
        }
        return true;
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = format.at(i);
        if (c != u'%') {
            out += c;
            continue;
        }
        if (++i >= n)
            return QString();
        if (format.at(i) == u'%') {
            out += u'%';
            continue;
        }
        int first = -1;
        if (!number(i, first))
            return QString();
        if (i < n && format.at(i) == u':') {
            if (first < 0)
                return QString();
            argIndex = first;
            first = -1;
            ++i;
        }
        bool left = false;
        if (first < 0 && i < n && format.at(i) == u'-') {
            left = true;
            ++i;
        }
        int width = first;
        if (width < 0 && !number(i, width))
            return QString();
        int prec = -1;
        if (i < n && format.at(i) == u'.') {
            ++i;
            if (!number(i, prec))
                return QString();
            prec = std::max(prec, 0);
        }
        if (i >= n || argIndex >= args.size())
            return QString();
        const QVariant& v = args.at(argIndex++);
        const QChar type = format.at(i).toLower();
        QString t;
        if (type == u'd' || type == u'u' || type == u'x') {
            if (!isIntegerVariant(v))
                return QString();
            const bool wide = v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::ULongLong
                || v.typeId() == QMetaType::Long || v.typeId() == QMetaType::ULong;
            const bool isUnsigned = v.typeId() == QMetaType::ULongLong || v.typeId() == QMetaType::ULong;
            const qint64 sv = v.toLongLong();
            // Unsigned forms show a negative 32-bit value as its two's complement, as the platform does.
            const quint64 uv
                = isUnsigned ? v.toULongLong() : (wide ? quint64(sv) : quint64(uint32_t(int32_t(sv))));
            const bool neg = type == u'd' && !isUnsigned && sv < 0;
            if (type == u'x')
                t = QString::number(uv, 16).toUpper();
            else if (type == u'u')
                t = QString::number(uv);
            else
                t = isUnsigned ? QString::number(uv)
                               : QString::number(neg ? quint64(0) - quint64(sv) : quint64(sv));
            if (prec > 0 && t.size() < prec)
                t.prepend(QString(prec - t.size(), u'0'));
            if (neg)
                t.prepend(u'-');
        } else if (type == u'e' || type == u'f' || type == u'g' || type == u'n' || type == u'm') {
            if (!isFloatVariant(v) && !isIntegerVariant(v))
                return QString();
            const double d = v.toDouble();
            if (type == u'e')
                t = FloatToStrF(d, TFloatFormat::ffExponent, prec < 0 ? 15 : std::clamp(prec, 1, 17), 3);
            else if (type == u'g')
                t = FloatToStrF(d, TFloatFormat::ffGeneral, prec < 0 ? 15 : std::clamp(prec, 1, 17), 0);
            else
                t = FloatToStrF(d,
                    type == u'f'       ? TFloatFormat::ffFixed
                        : type == u'n' ? TFloatFormat::ffNumber
                                       : TFloatFormat::ffCurrency,
                    17, prec < 0 ? 2 : prec);
        } else if (type == u's') {
            if (v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QChar)
                t = v.toString();
            else if (v.typeId() == QMetaType::QByteArray)
                t = Cp1252::toUnicode(v.toByteArray());
            else
                return QString();
            if (prec >= 0)
                t = t.left(prec);
        } else if (type == u'p') {
            if (!isIntegerVariant(v))
                return QString();
            t = QString::number(v.toULongLong(), 16).toUpper().rightJustified(16, u'0');
        } else
            return QString();
        if (width > t.size())
            t = left ? t.leftJustified(width) : t.rightJustified(width);
        out += t;
    }
    if (ok)
        *ok = true;
    return out;
}

qsizetype TToStrings::FormatBuf(char16_t* buffer, qsizetype bufLen, const QString& format,
    qsizetype formatLen, const QVariantList& args) const
{
    bool ok = false;
    const QString text = Format(format.left(std::max<qsizetype>(0, formatLen)), args, &ok);
    if (!ok)
        return -1;
    const qsizetype count = std::min(text.size(), std::max<qsizetype>(0, bufLen));
    if (buffer && count > 0)
        std::memcpy(buffer, text.utf16(), size_t(count) * sizeof(char16_t));
    return buffer ? count : 0;
}

int32_t TToStrings::StrToInt(const QString& s) const
{
    if (s.isEmpty() || s.contains(u','))
        return 0;
    // Leading blanks, a sign, then decimal digits or '$'/0x hex, nothing behind.
    qsizetype i = 0;
    while (i < s.size() && s.at(i) == u' ')
        ++i;
    bool neg = false;
    if (i < s.size() && (s.at(i) == u'-' || s.at(i) == u'+')) {
        neg = s.at(i) == u'-';
        ++i;
    }
    int base = 10;
    if (i < s.size() && s.at(i) == u'$') {
        base = 16;
        ++i;
    } else if (i + 1 < s.size() && s.at(i) == u'0' && (s.at(i + 1) == u'x' || s.at(i + 1) == u'X')) {
        base = 16;
        i += 2;
    }
    const QString body = s.mid(i);
    bool ok = !body.isEmpty();
    quint64 v = 0;
    for (QChar c : body) {
        int d = -1;
        if (c >= u'0' && c <= u'9')
            d = c.unicode() - '0';
        else if (base == 16 && c >= u'a' && c <= u'f')
            d = c.unicode() - 'a' + 10;
        else if (base == 16 && c >= u'A' && c <= u'F')
            d = c.unicode() - 'A' + 10;
        if (d < 0) {
            ok = false;
            break;
        }
        v = v * base + d;
        if (v > 0xFFFFFFFFull) {
            ok = false;
            break;
        }
    }
    if (ok) {
        if (base == 16 && v <= 0xFFFFFFFFull)
            return neg ? -static_cast<int32_t>(static_cast<uint32_t>(v))
                       : static_cast<int32_t>(static_cast<uint32_t>(v));
        if (!neg && v <= 2147483647ull)
            return int32_t(v);
        if (neg && v <= 2147483648ull)
            return int32_t(-static_cast<int64_t>(v));
    }
    throw EConvertError(QStringLiteral("'%1' ist kein gültiger Integerwert").arg(s));
}

double TToStrings::StrToFloat(const QString& s) const
{
    const QString sep = localeDecimal();
    QString w = s;
    if (!w.contains(sep)) {
        if (sep == QLatin1String(",")) {
            const qsizetype p = w.indexOf(u'.');
            if (p >= 0)
                w[p] = u',';
        } else if (sep == QLatin1String(".")) {
            const qsizetype p = w.indexOf(u',');
            if (p >= 0)
                w[p] = u'.';
        }
    } else {
        // The other sign in front of the decimal one is a group separator.
        const qsizetype p = w.indexOf(sep == QLatin1String(".") ? u',' : u'.');
        if (p >= 0 && (sep == QLatin1String(".") || sep == QLatin1String(",")))
            w.remove(p, 1);
    }
    if (trim(s).isEmpty())
        return 0.0;
    QString c = trim(w);
    c.replace(sep, QStringLiteral("."));
    static const QRegularExpression number(QStringLiteral(R"(^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$)"));
    bool ok = number.match(c).hasMatch();
    double v = ok ? c.toDouble(&ok) : 0.0;
    if (!ok || !std::isfinite(v))
        throw EConvertError(QStringLiteral("'%1' ist kein gültiger Gleitkommawert").arg(s));
    return v;
}

double TToStrings::Str2Double(const QString& s) const
{
    double r = 0;
    vals(s, r);
    return r;
}

double TToStrings::Str2Double1000000(const QString& s) const
{
    double r = 0;
    vals1000000e(s, r);
    return r;
}

bool TToStrings::vals(QString s, double& r) const
{
    s = trim(s);
    r = 0;
    for (QChar c : s)
        if (!((c >= u'0' && c <= u'9') || c == u',' || c == u'.'))
            return false;
    qsizetype p = s.indexOf(u',') + 1;
    if (p == 0)
        p = s.indexOf(u'.') + 1;
    const qsizetype comma = s.indexOf(u',');
    if (comma >= 0)
        s[comma] = u'.';
    if (p == s.size()) {
        s.chop(1);
        p = 0;
    }
    if (p == 0) {
        const bool ok = ToStringsIntern::NurZiffern(s);
        r = ok ? s.toDouble() : 0.0;
        return ok;
    }
    const QString a = s.left(p - 1), b = s.mid(p);
    const bool okA = ToStringsIntern::NurZiffern(a), okB = ToStringsIntern::NurZiffern(b);
    r = (okA ? a.toDouble() : 0.0) + (okB ? b.toDouble() / std::pow(10.0, double(b.size())) : 0.0);
    return okA && okB;
}

bool TToStrings::vals1000000e(QString s, double& r) const
{
    r = 0;
    for (QChar c : s)
        if (!((c >= u'0' && c <= u'9') || c == u',' || c == u'.' || c == u' '))
            return false;
    s = trim(s);
    qsizetype p = s.indexOf(u',') + 1;
    if (p == 0)
        p = s.indexOf(u'.') + 1;
    if (p == s.size()) {
        s.chop(1);
        p = 0;
    }
    if (p == 0) {
        const bool ok = ToStringsIntern::NurZiffern(s);
        r = ok ? s.toDouble() * 1000000.0 : 0.0;
        return ok;
    }
    const QString a = s.left(p - 1), b = s.mid(p);
    const bool okA = ToStringsIntern::NurZiffern(a), okB = ToStringsIntern::NurZiffern(b);
    const double av = okA ? a.toDouble() : 0.0;
    const double bv = okB ? b.toDouble() : 0.0;
    r = std::trunc(av * 1000000.0 + bv * 1000000.0 / std::pow(10.0, double(b.size())));
    return okA && okB;
}

QString TToStrings::formCore(
    QString S, bool negative, const std::function<QString(int)>& digitsOf, bool longIntMode)
{
    // 1. In whole-number mode a point closes the mask, so every mask separator groups digits.
    bool appended = false;
    if (longIntMode && S.size() >= 1 && S.size() <= 254) {
        S += u'.';
        appended = true;
    }
    if (S.isEmpty())
        return S;
    const auto result = [&](QString r) {
        if (appended)
            r.chop(1);
        return r;
    };
    // 2.-4. The numeric field is the first unbroken run of format characters.
    QChar fill = u' ';
    bool dollar = false, addMinus = true;
    qsizetype dotPos = 0;
    qsizetype startF = 0;
    for (qsizetype i = 1; i <= S.size(); ++i)
        if (isFormatChar(S.at(i - 1))) {
            startF = i;
            break;
        }
    if (startF == 0)
        return result(S);
    qsizetype endF = startF;
    while (endF + 1 <= S.size() && isFormatChar(S.at(endF)))
        ++endF;
    int digits = 0, places = 0;
    for (qsizetype j = startF; j <= endF; ++j) {
        const QChar c = S.at(j - 1);
        if (c == u'*')
            fill = u'*';
        else if (c == u'@')
            fill = u'0';
        else if (c == u'$')
            dollar = true;
        else if (c == u'+' || c == u'-')
            addMinus = false;
        else if (c == u',' || c == u'.')
            dotPos = j;
    }
    // 5.-7.
    if (fill == u'0')
        dollar = false;
    for (qsizetype j = startF; j <= endF; ++j)
        if (isDigitSlot(S.at(j - 1))) {
            ++digits;
            if (dotPos > 0 && j > dotPos)
                ++places;
        }
    if (places > 0)
        ++digits;
    int extras = dollar ? 1 : 0;
    if (negative && addMinus && fill == u' ')
        ++extras;
    else
        addMinus = false;
    const QChar plusSign = negative ? u'-' : u'+';
    const QChar minusSign = negative ? u'-' : u' ';
    // 8. The number as right-aligned fixed-point text.
    QString T = digitsOf(places);
    const bool overflow = T.isEmpty() || T.size() > digits;
    if (T.size() < digits)
        T.prepend(QString(digits - T.size(), u' '));
    qsizetype firstDigit = 1;
    while (firstDigit <= T.size() && T.at(firstDigit - 1) == u' ')
        ++firstDigit;
    qsizetype blanks = firstDigit - 1;
    // 9. Too wide: stars in every digit slot, never a cut number.
    if (overflow || blanks < extras) {
        for (qsizetype j = startF; j <= endF; ++j) {
            QChar& c = S[j - 1];
            if (isDigitSlot(c))
                c = u'*';
            else if (c == u'+')
                c = plusSign;
            else if (c == u'-')
                c = minusSign;
        }
        return result(S);
    }
    // 10. Fill, then the floating currency sign and minus directly before the first digit.
    if (blanks > 0) {
        for (qsizetype k = 0; k < blanks; ++k)
            T[k] = fill;
        if (dollar) {
            T[blanks - 1] = u'$';
            --blanks;
        }
        if (addMinus && blanks > 0)
            T[blanks - 1] = u'-';
    }
    // 11. Merge from the right; the point of T is skipped, the mask's own separator stays.
    qsizetype K = T.size();
    for (qsizetype j = endF; j >= startF; --j) {
        QChar& c = S[j - 1];
        bool slot = isDigitSlot(c);
        if ((c == u',' || c == u'.') && j < dotPos && K < firstDigit)
            slot = true;
        if (slot) {
            if (K > 0) {
                c = T.at(K - 1);
                --K;
                if (K > 0 && T.at(K - 1) == u'.')
                    --K;
            } else
                c = fill;
        } else if (c == u'+')
            c = plusSign;
        else if (c == u'-')
            c = minusSign;
    }
    // 12.
    return result(S);
}

pzShortString TToStrings::__Form(const pzShortString& sMask, double r) const
{
    return pzShortString(_Formansi(sMask.str(), r));
}

QString TToStrings::_Formansi(const QString& mask, double r) const
{
    if (!std::isfinite(r))
        return formCore(
            mask, false, [](int) { return QString(); }, false);
    return formCore(
        mask, r < 0, [r](int places) { return fixedHalfUp(r, places); }, false);
}

pzShortString TToStrings::__LongIntForm(const pzShortString& sMask, int32_t l) const
{
    const quint64 a = l < 0 ? quint64(-int64_t(l)) : quint64(l);
    return pzShortString(formCore(
        sMask.str(), l < 0, [a](int) { return unsignedText(a); }, true));
}

QString TToStrings::Str(int32_t i, int width) const
{
    if (width <= 0)
        return IntToStr(i);
    return __LongIntForm(pzShortString(QString(std::min(width, 255), u'#')), i).str();
}

QString TToStrings::NullStr(int32_t i, int width) const
{
    if (width <= 0)
        return IntToStr(i);
    return __LongIntForm(pzShortString(QString(std::min(width, 255), u'@')), i).str();
}

QString TToStrings::Str(qint64 i, int width) const
{
    if (width <= 0)
        return IntToStr(i);
    const quint64 a = i < 0 ? quint64(0) - quint64(i) : quint64(i);
    return formCore(
        QString(std::min(width, 255), u'#'), i < 0, [a](int) { return unsignedText(a); }, true);
}

QString TToStrings::NullStr(qint64 i, int width) const
{
    if (width <= 0)
        return IntToStr(i);
    const quint64 a = i < 0 ? quint64(0) - quint64(i) : quint64(i);
    return formCore(
        QString(std::min(width, 255), u'@'), i < 0, [a](int) { return unsignedText(a); }, true);
}

namespace {

QString floatMask(QChar slot, int width, int decimals, QChar komma)
{
    QString m(width == 0 ? 11 : std::clamp(width, 0, 255), slot);
    if (decimals > 0)
        m += komma + QString(std::min(decimals, 255), slot);
    return m.left(255);
}

} // namespace

QString TToStrings::Str(double e, int width, int decimals, QChar komma) const
{
    const bool stripZeros = decimals == -1;
    if (stripZeros)
        decimals = 4;
    QString r = __Form(pzShortString(floatMask(u'#', width, decimals, komma)), e).str();
    if (width == 0)
        r = trim(r);
    if (stripZeros && r.contains(komma)) {
        while (r.endsWith(u'0'))
            r.chop(1);
        if (r.endsWith(komma))
            r.chop(1);
    }
    return r;
}

QString TToStrings::NullStr(double e, int width, int decimals, QChar komma) const
{
    QString r = __Form(pzShortString(floatMask(u'@', width, decimals, komma)), e).str();
    return width == 0 ? trim(r) : r;
}
