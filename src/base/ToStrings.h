// The program-wide string helpers (global object ToStrings): conversions between 16-bit texts,
// 8-bit bytes and short strings, case, trimming, padding and cutting, searching and copying,
// splitting and joining, numbers to text and back (with the picture-mask formatter), key
// strings, link values, ";"-separated values, ADIF lookup, registry strings and record fields.
//
// Two conversion rules hold everywhere: 16-bit text <-> short string / 8-bit string goes through
// Windows-1252; single byte characters, key strings and record byte fields convert by code
// (byte n <-> character n). Positions are 1-based; 0 means "not found".
#pragma once

#include "base/EConvertError.h"
#include "base/TKeyStr.h"
#include "base/pzstring.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <functional>

using pzansichar = unsigned char;

enum class TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };

class TToStrings
{
public:
    constexpr TToStrings() = default;
    TToStrings(const TToStrings&) = delete;
    TToStrings& operator=(const TToStrings&) = delete;

    // ---- conversions between string kinds ------------------------------------------------
    pzShortString Str2pzShortString(const QString& s) const { return pzShortString(s); }
    template <int N> QString Str(const pzstring<N>& s) const { return s.str(); }
    template <int N> void Short(pzstring<N>& dest, int maxLen, const QByteArray& s) const
    {
        dest.assignBytes(s.left(std::clamp(maxLen, 0, 255)));
    }
    QString char2str(pzansichar c) const { return c == 0 ? QString() : QString(QChar(c)); }
    QString char2str(QChar c) const { return c.unicode() == 0 ? QString() : QString(c); }
    QChar str2char(const QString& s) const { return s.isEmpty() ? QChar(0) : s.at(0); }
    pzansichar str2pzansichar(const QString& s) const
    {
        return s.isEmpty() ? 0 : pzansichar(s.at(0).unicode() & 0xFF);
    }
    pzansichar Char2pzAnsichar(QChar c) const { return pzansichar(c.unicode() & 0xFF); }
    QChar pzAnsichar2Char(pzansichar c) const { return QChar(c); }
    QChar pzAnsichar2Char(QChar c) const { return c; }
    pzansichar Chr(uint8_t b) const { return b; }
    // Copies s and a terminating 0 into buf; never writes more than capacity characters
    // (the text is cut so the terminator fits).
    char16_t* StrPCopy(char16_t* buf, qsizetype capacity, const QString& s) const;
    int StrLen(const QString& s) const { return int(s.size()); }
    template <int N> int StrLen(const pzstring<N>& s) const { return s.length(); }
    int StrLen(const TKeyStr& k) const { return k.laenge; }
    void SetLenAnsi(QByteArray& s, int n) const { s.resize(std::max(0, n)); }
    template <int N> void SetLenShort(pzstring<N>& s, int n) const { s.setLength(n); }

    // ---- case ------------------------------------------------------------------------------
    // Letter by letter (no 'ß' -> "SS"), so lengths of fields never change.
    QString AnsiUpperCase(const QString& s) const;
    QString AnsiLowerCase(const QString& s) const;
    template <int N> pzShortString AnsiUpperCase(const pzstring<N>& s) const
    {
        return pzShortString(AnsiUpperCase(s.str()));
    }
    template <int N> pzShortString StUpcase(const pzstring<N>& s) const
    {
        return pzShortString(AnsiUpperCase(s.str()));
    }
    template <int N> pzShortString StLocase(const pzstring<N>& s) const
    {
        return pzShortString(AnsiLowerCase(s.str()));
    }
    QString FastUpperCase(const QString& s) const;
    QString FastLowerCase(const QString& s) const;
    QChar UpCase(QChar c) const { return (c >= u'a' && c <= u'z') ? QChar(c.unicode() - 32) : c; }

    // ---- trimming --------------------------------------------------------------------------
    QString trim(const QString& s) const;
    template <int N> pzShortString _TrimSpaces(const pzstring<N>& s) const
    {
        return shortOf(trimBytes(s.bytes(), " \t", " \t"));
    }
    template <int N> pzShortString _TrimLastSpaces(const pzstring<N>& s) const
    {
        return shortOf(trimBytes(s.bytes(), "", " \t"));
    }
    QString _TrimLastSpaces(const QString& s) const;
    template <int N> pzShortString TrimSpacesmit0(const pzstring<N>& s) const
    {
        return shortOf(trimBytes(s.bytes(), QByteArray(" \0", 2), " "));
    }

    // ---- padding, cutting, centring -------------------------------------------------------
    QString PadCh(const QString& s, QChar ch, int len) const;
    QString Pad(const QString& s, int len) const { return PadCh(s, u' ', len); }
    QString LeftPadCh(const QString& s, QChar ch, int len) const;
    QString LeftPad(const QString& s, int len) const { return LeftPadCh(s, u' ', len); }
    pzShortString CharStr(QChar ch, int len) const;
    template <int N> pzShortString CenterCh(const pzstring<N>& s, pzansichar ch, int width) const
    {
        return shortOf(centerBytes(s.bytes(), ch, width));
    }
    template <int N> pzShortString Center(const pzstring<N>& s, int width) const
    {
        return CenterCh(s, ' ', width);
    }
    // isam set: cut or blank-padded to exactly laenge characters (fixed-width ISAM keys);
    // isam clear: unchanged (SQLite keys).
    QString PadCut(const QString& s, int laenge, bool isam) const;
    template <int N> pzShortString PadCut(const pzstring<N>& s, int laenge, bool isam) const
    {
        return isam ? shortOf(padCutBytes(s.bytes(), laenge)) : pzShortString(s);
    }
    TKeyStr PadCut(const TKeyStr& s, int laenge, bool isam) const;
    QString PadCutUpcase(const QString& s, int laenge, bool isam) const
    {
        return AnsiUpperCase(PadCut(s, laenge, isam));
    }

    // ---- searching, copying, replacing (case-sensitive) -----------------------------------
    int strPos1(const QString& s1, const QString& s) const;
    int ansistrPos1(const QByteArray& s1, const QByteArray& s) const;
    QString strCopy1(const QString& s, int i1, int i2) const;
    QByteArray ansistrCopy1(const QByteArray& s, int i1, int i2) const;
    void strinsert1(const QString& was, QString& wohin, int pos) const;
    QString strAb(const QString& s, const QString& s1, bool inklusive) const;
    QByteArray ansistrAb(const QByteArray& s, const QByteArray& s1, bool inklusive) const;
    QString strAb(const QString& s, int zeichen) const { return strCopy1(s, zeichen, int(s.size())); }
    QString strBis(const QString& s, const QString& s1, bool inklusive) const;
    QByteArray ansistrBis(const QByteArray& s, const QByteArray& s1, bool inklusive) const;
    QString strBis(const QString& s, int zeichen) const { return strCopy1(s, 1, zeichen); }
    QString strZwischen(const QString& s, const QString& s1, const QString& s2, bool inklusive) const
    {
        return strBis(strAb(s, s1, inklusive), s2, inklusive);
    }
    QString strZwischen(const QString& s, int i1, const QString& s2) const;
    QString strErsetze(const QString& s, const QString& was, const QString& durch) const;
    void strDelete1(QString& s, int index, int count) const;
    void strDelete1(QByteArray& s, int index, int count) const;
    void strDelete1(TKeyStr& s, int index, int count) const;
    void strDeleteIf(QString& s, const QString& s1, int pos) const;
    QString CharReplace(const QString& source, QChar oldChar, QChar newChar) const;
    QString Konvert2Filename(const QString& s) const;
    QString Konv2MW(const QString& s) const;
    QString QuotedStr(const QString& s) const;
    bool Empty(const QString& s) const;
    QString Str(bool b, const QString& ja, const QString& nein) const { return b ? ja : nein; }
    void explode(const QString& trenner, QString s, QStringList* ts) const;
    QString implode(const QString& trenner, const QStringList& ts) const;
    // Loads the lines of a file that others may hold open for writing. A byte-order mark
    // selects UTF-8/UTF-16, otherwise Windows-1252. False (list cleared) when it cannot be read.
    bool LoadIntoStringsReadOnly(const QString& fileName, QStringList& list) const;
    QString IncStr(const QString& s, int b, QChar leerz) const;
    QString StrADIFs(const QString& head, const QString& wert, const QString& typ) const;

    // ---- numbers to text and back ----------------------------------------------------------
    QString IntToStr(int32_t i) const { return QString::number(i); }
    QString IntToStr(qint64 i) const { return QString::number(i); }
    QString IntToStr(long i) const { return QString::number(qint64(i)); }
    QString IntToHex(int32_t value, int digits) const;
    QString FloatToStr(double d) const;
    QString FloatToStrF(double value, TFloatFormat format, int precision, int digits) const;
    // The platform's format language ("%d", "%5.2f", "%-10s", "%x", "%n", "%m", "%1:s", "*")
    // with the user's locale. Format is empty and ok false when the format does not fit the
    // arguments. FormatBuf writes at most bufLen characters (no terminator) and returns how
    // many it wrote, or -1 for an invalid format.
    QString Format(const QString& format, const QVariantList& args, bool* ok = nullptr) const;
    qsizetype FormatBuf(char16_t* buffer, qsizetype bufLen, const QString& format, qsizetype formatLen,
        const QVariantList& args) const;
    // Strict conversions: 0 for an empty text or one with ','; EConvertError for other non-numbers.
    int32_t StrToInt(const QString& s) const;
    double StrToFloat(const QString& s) const;
    double Str2Double(const QString& s) const;
    double Str2Double1000000(const QString& s) const;
    bool vals(QString s, double& r) const;
    bool vals1000000e(QString s, double& r) const;
    // Picture-mask formatter: "#@*$" are digit slots ('@' zero fill, '*' star fill, '$' floating
    // currency sign), "+" and "-" sign places, "," and "." separators (the last one is the point).
    pzShortString __Form(const pzShortString& sMask, double r) const;
    pzShortString __LongIntForm(const pzShortString& sMask, int32_t l) const;
    QString _Formansi(const QString& mask, double r) const;
    QString Str(int32_t i, int width = 0) const;
    QString Str(uint8_t i, int width = 0) const { return Str(int32_t(i), width); }
    QString Str(qint64 i, int width = 0) const;
    QString NullStr(int32_t i, int width) const;
    QString NullStr(qint64 i, int width) const;
    QString Str(long i, int width = 0) const { return Str(qint64(i), width); }
    QString NullStr(long i, int width) const { return NullStr(qint64(i), width); }
    QString Str(double e, int width, int decimals, QChar komma) const;
    // A floating value needs its decimals and decimal sign; without them it would silently
    // take the integer form.
    QString Str(double e, int width = 0) const = delete;
    QString NullStr(double e, int width, int decimals, QChar komma) const;
    QString NullStr(double e, int width) const = delete;
    QString Double2Str(double d) const { return Str(d, 0, 7, u','); }

    // ---- key strings -----------------------------------------------------------------------
    template <int N> TKeyStr Str2KeyStr(const pzstring<N>& s) const { return keyOfBytes(s.bytes()); }
    TKeyStr Str2KeyStr(const QString& s) const;
    QString KeyStr2Str(const TKeyStr& k) const;
    int strCmp(const TKeyStr& s1, const TKeyStr& s2) const { return strCmp(KeyStr2Str(s1), KeyStr2Str(s2)); }
    int strCmp(const QString& s1, const QString& s2) const;
    bool strEqual(const QString& s1, const QString& s2) const;

    // ---- link values ------------------------------------------------------------------------
    // ISAM: the five order-preserving key bytes as characters of the same codes; else decimal.
    QString int2link(int32_t i, bool isam) const;
    QString link2KeyStr(int32_t i, bool isam) const { return int2link(i, isam); }
    // "" reads as 0, "sonstige" gives an empty link; a text that is no number gives an empty
    // link too (nothing can refer to it).
    QString str2link(const QString& s, bool isam) const;

    // ---- separated values, comma text, ADIF -------------------------------------------------
    QString FindeWertCSVPrim(int spalte, QString s, bool& da, bool dotrim) const;
    QString FindeWertCSV(int spalte, const QString& s, bool dotrim) const;
    QString FindeWertCSVFast(int spalte, const QString& s) const;
    void SetzeWertCSV(int spalte, const QString& wert, QString& s) const;
    int32_t GetIntCSV(int spalte, const QString& s) const;
    double GetFloatCSV(int i, const QString& s) const;
    bool IstZahl(const QString& s, bool streng) const;
    QString GetStringPreis(double d) const { return FloatToStrF(d, TFloatFormat::ffNumber, 8, 2); }
    // Comma text as the platform's string lists read and write it (quotes, blanks separate).
    // Both share one work list: not re-entrant.
    QString FindeWertComma(int spalte, const QString& s);
    void SetzeWertComma(int spalte, const QString& wert, QString& s);
    static QStringList commaTextToList(const QString& s);
    static QString listToCommaText(const QStringList& list);
    void Semikolon2Komma(QStringList& ts) const;
    void Komma2Semikolon(QStringList& ts) const;
    QString FindeWertADIFs(
        const QString& strADIFVarName, const QString& strLine, const QString& strLineorig) const;

    // ---- registry strings and record fields --------------------------------------------------
    // Current user, then local machine, then the same under the 32-bit twin key.
    bool LeseRegistryString(const QString& key, const QString& was, QString& ergebnis) const;
    bool SchreibeRegistryString(const QString& key, const QString& was, const QString& wert, int iwert) const;
    QString DoStrichNull(const QString& s) const;
    QString EntferneStrichNull(const QString& s) const;
    QString dbStr(const void* a, int l) const;
    QByteArray dbStrmove(const void* a, int l) const;
    void putdbStr(void* a, int l, const QString& s) const;
    // Bounded forms for fixed arrays: never read or write past the field.
    template <size_t M> QString dbStr(const uint8_t (&a)[M], int l) const
    {
        return dbStr(static_cast<const void*>(a), std::clamp(l, 0, int(M)));
    }
    template <size_t M> QByteArray dbStrmove(const uint8_t (&a)[M], int l) const
    {
        return dbStrmove(static_cast<const void*>(a), std::clamp(l, 0, int(M)));
    }
    template <size_t M> void putdbStr(uint8_t (&a)[M], int l, const QString& s) const
    {
        putdbStr(static_cast<void*>(a), std::clamp(l, 0, int(M)), s);
    }

private:
    static pzShortString shortOf(const QByteArray& b)
    {
        pzShortString r;
        r.assignBytes(b);
        return r;
    }
    static QByteArray trimBytes(const QByteArray& b, const QByteArray& front, const QByteArray& back);
    static QByteArray centerBytes(const QByteArray& b, pzansichar ch, int width);
    static QByteArray padCutBytes(const QByteArray& b, int laenge);
    static TKeyStr keyOfBytes(const QByteArray& b);
    QString cleanCsvField(QStringView raw, bool dotrim) const;
    // The twelve formatter steps; digitsOf(places) gives |value| as fixed-point text with '.'.
    static QString formCore(
        QString mask, bool isNegative, const std::function<QString(int)>& digitsOf, bool longIntMode);

    QStringList m_commaTemp; // TSCommaTemp: the work list of the comma helpers
};

// The one string-helper object; constant-initialised, so it is usable from any start-up code.
extern constinit TToStrings ToStrings;
