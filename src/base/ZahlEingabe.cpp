/*
 * Turns typed text into numbers in two strict readers that set the result to 0 first and fill it
 * only once the whole text has been accepted. The decimal reader filters the characters, then goes
 * one of two ways: without a comma Qt's C locale converts the text, with one the parts on both
 * sides are built digit by digit. The integer reader collects its digits in 64 bits and checks the
 * range last.
 */
#include "base/ZahlEingabe.h"

#include <QLocale>

namespace {

// Digits between blanks, without a sign; false when there are none or anything else.
bool ziffern(const QString& s, double& wert)
{
    const QString t = s.trimmed();
    if (t.isEmpty())
        return false;
    double v = 0;
    for (QChar c : t) {
        if (c < u'0' || c > u'9')
            return false;
        v = v * 10 + (c.unicode() - '0');
    }
    wert = v;
    return true;
}

} // namespace

namespace ZahlEingabe {

bool LeseDezimal(const QString& text, double& wert)
{
    wert = 0;
    for (QChar c : text)
        if (!(c >= u'0' && c <= u'9') && c != u' ' && c != u'-' && c != u'.' && c != u',')
            return false;
    QString t = text;
    if (t.endsWith(u','))
        t.chop(1);
    const qsizetype komma = t.indexOf(u',');
    if (komma < 0) {
        const QString s = t.trimmed();
        if (s.isEmpty())
            return false;
        bool ok = false;
        const double v = QLocale::c().toDouble(s, &ok);
        if (!ok)
            return false;
        wert = v;
        return true;
    }
    // With a decimal comma the dots are thousands separators ("1.234,5"). The sign is the
    // text's: "-0,5" has an integer part of -0, which carries none.
    QString ganzTeil = t.left(komma).trimmed().remove(u'.');
    const QString bruchTeil = t.mid(komma + 1).trimmed();
    const bool negativ = ganzTeil.startsWith(u'-');
    if (negativ)
        ganzTeil.remove(0, 1);
    double ganz = 0;
    if (!ganzTeil.isEmpty() && !ziffern(ganzTeil, ganz))
        return false;
    double bruch = 0;
    double teiler = 1;
    for (QChar c : bruchTeil) {
        if (c < u'0' || c > u'9')
            return false;
        bruch = bruch * 10 + (c.unicode() - '0');
        teiler *= 10;
    }
    // For "-1.234,5" ganz is 1234, bruch 5 and teiler 10, which gives 1234.5 before the sign is
    // put back.
    wert = ganz + bruch / teiler;
    if (negativ)
        wert = -wert;
    return true;
}

bool LeseGanzzahl(const QString& text, int32_t& wert)
{
    wert = 0;
    QString t = text.trimmed();
    const bool negativ = t.startsWith(u'-');
    if (negativ || t.startsWith(u'+'))
        t.remove(0, 1);
    // Ten digits are enough for 2147483647 and cannot overflow the 64-bit sum; leading zeros count
    // towards the ten.
    if (t.isEmpty() || t.size() > 10)
        return false;
    qint64 v = 0;
    for (QChar c : t) {
        if (c < u'0' || c > u'9')
            return false;
        v = v * 10 + (c.unicode() - '0');
    }
    if (negativ)
        v = -v;
    if (v < INT32_MIN || v > INT32_MAX)
        return false;
    wert = int32_t(v);
    return true;
}

} // namespace ZahlEingabe
