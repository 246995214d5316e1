#include "refdata/TOrteTextDatei.h"

#include "base/EConvertError.h"
#include "base/TErsetztBericht.h"
#include "base/TProgrammFkt.h"
#include "base/ToStrings.h"
#include "platform/Cp1252.h"
#include "platform/DateiPruefung.h"

#include <QFile>

namespace {

// Field k (1-based) counts only when a ";" closes it.
QString feld(const QStringList& teile, int k)
{
    return k < teile.size() ? teile[k - 1] : QString();
}

} // namespace

bool TOrteTextDatei::LeseZeile(const QByteArray& zeile, TOrtRec& ort)
{
    const QStringList teile = Cp1252::utf8OderAnsi(zeile).split(u';');
    int32_t x = 0, y = 0;
    try {
        x = ToStrings.StrToInt(feld(teile, 5));
        y = ToStrings.StrToInt(feld(teile, 6));
    } catch (const EConvertError&) {
        return false;
    }
    ort = TOrtRec {};
    ort.caption = feld(teile, 1);
    ort.longitude = float(ToStrings.Str2Double(feld(teile, 2)));
    ort.latitude = float(ToStrings.Str2Double(feld(teile, 3)));
    ort.groesse = float(ToStrings.Str2Double(feld(teile, 4)));
    ort.posoffsetx = x;
    ort.posoffsety = y;
    return true;
}

bool TOrteTextDatei::Lese(const QString& datei, TOrtRec* array, int32_t limit, int32_t& laufindex,
    int32_t zoom, TErsetztBericht* bericht)
{
    QFile f(datei);
    if (!DateiPruefung::Oeffne(f, QIODevice::ReadOnly))
        return false;
    int zeilenNr = 0;
    while (!f.atEnd()) {
        QByteArray z = f.readLine();
        ++zeilenNr;
        while (z.endsWith('\n') || z.endsWith('\r'))
            z.chop(1);
        if (z.isEmpty())
            break;
        if (z.startsWith('#'))
            continue;
        if (laufindex < 0 || laufindex >= limit)
            break;
        TOrtRec ort;
        if (!LeseZeile(z, ort)) {
            ProgrammFkt.SQLMonitor(
                QStringLiteral("TKarteDB %1 Zeile %2 übersprungen").arg(datei).arg(zeilenNr));
            continue;
        }
        if (bericht)
            bericht->pruefe(zeilenNr, Cp1252::utf8OderAnsi(z));
        ++laufindex;
        ort.tag = laufindex;
        ort.zoom = zoom;
        array[laufindex] = ort;
    }
    return true;
}
