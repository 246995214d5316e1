// A small log in the form of the public ADIF test QSOs, for the reader and the import tests.
#pragma once

#include <QByteArray>
#include <initializer_list>

namespace AdifTestQsos {

// A field as its writer wrote it: the length counts the value's bytes as they stand.
inline QByteArray feld(const QByteArray& name, const QByteArray& wert)
{
    return '<' + name + ':' + QByteArray::number(wert.size()) + '>' + wert;
}

// The log of the public ADIF test QSOs in small: multi-line values followed by a line end, a
// blank or nothing before the next tag, one whose miscount swallows a whole tag with its value,
// one that ends right before "<EOR>", and a value with a bare "<". The line end eol stands
// between the fields and inside the values; the lengths count it as it stands.
inline QByteArray datei(const QByteArray& eol)
{
    const auto zeilen = [&eol](std::initializer_list<const char*> z) {
        QByteArray w;
        for (const char* s : z)
            w += (w.isEmpty() ? QByteArray() : eol) + s;
        return w;
    };
    QByteArray d = "ADIF test QSOs" + eol + feld("ADIF_VER", "3.1.6") + eol + "<EOH>" + eol;
    d += feld("CALL", "YV9AAC") + ' ' + feld("ADDRESS", zeilen({ "Calle 1", "Caracas", "Venezuela" })) + eol
        + feld("QSO_DATE", "20240101") + ' ' + feld("TIME_ON", "1200") + " <EOR>" + eol;
    d += feld("CALL", "TZ1FQC") + ' ' + feld("NOTES", zeilen({ "multi", "line", "notes" })) + ' '
        + feld("QSO_DATE", "20240102") + " <EOR>" + eol;
    d += feld("CALL", "9G9FRW") + ' '
        + feld("QSLMSG", zeilen({ "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m" })) + ' '
        + feld("QSO_DATE", "20240103") + ' ' + feld("MY_AMP", "1000") + "<EOR>" + eol;
    d += feld("CALL", "DL1A") + ' ' + feld("NOTES", zeilen({ "1", "2", "3", "4", "5", "6", "7", "8", "9" }))
        + feld("QTH", "X") + ' ' + feld("BAND", "20m") + " <EOR>" + eol;
    d += feld("CALL", "DL2B") + ' ' + feld("COMMENT", zeilen({ "Power", "< 100 W" })) + ' '
        + feld("NOTES", zeilen({ "Line1", "Line2" })) + "<EOR>" + eol;
    d += feld("CALL", "DL3C") + ' ' + feld("NOTES", "His power was > 10 Watts & < 100 Watts.") + ' '
        + feld("QSO_DATE", "20240104") + " <EOR>" + eol;
    return d;
}

// The file as a transfer tool leaves it that turns line ends into CR LF: each LF without a CR
// before it gets one.
inline QByteArray alsCrLf(const QByteArray& d)
{
    QByteArray r;
    r.reserve(d.size() + d.size() / 8);
    for (qsizetype i = 0; i < d.size(); ++i) {
        if (d[i] == '\n' && (i == 0 || d[i - 1] != '\r'))
            r += '\r';
        r += d[i];
    }
    return r;
}

// The file as a transfer tool leaves it that turns CR LF into LF; a lone CR stays.
inline QByteArray alsLf(QByteArray d)
{
    return d.replace("\r\n", "\n");
}

} // namespace AdifTestQsos
