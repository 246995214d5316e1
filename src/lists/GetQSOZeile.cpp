#include "lists/GetQSOZeile.h"

#include "base/ToSetups.h"
#include "base/ToStrings.h"
#include "lists/TDxccAnzeige.h"
#include "logbook/GlobCNr.h"
#include "logbook/QsoFeldCodec.h"
#include "logbook/TdbProject.h"
#include "logbook/TdbQSO.h"

bool QsoZeile::IstDraskelGeneration(const QString& p)
{
    return p == QLatin1String("DRASKEL3") || p == QLatin1String("DRASKEL4") || p == QLatin1String("DRASKEL5")
        || p == QLatin1String("DRASKEL6");
}

QString QsoZeile::Frequenz(const QString& wert)
{
    return ToStrings.Str(ToStrings.Str2Double(wert), 6, ToSetups.getWeitere()->AnzNachkomma(), u',');
}

QString GetQSOZeile(TdbProject& project, TdbQSO& dbQSO, enumLbWas eLbWas, const QString& lcstring,
    enumbrLayoutInhalt layout, TDxccAnzeige* dxcc)
{
    QString zeile;
    if (layout == ebrLayoutLang) {
        const TLogbuchQn rec = dbQSO.getRecDk3();
        const bool generation = QsoZeile::IstDraskelGeneration(project.LogbuchProgramm());
        for (int i = 1; i <= 52; ++i) {
            const int g = project.SpaltenNr2GlobCNr(i, eLbWas);
            if (g == 0)
                break;
            if (g == GlobCNr::LCZus) {
                if (!lcstring.isEmpty())
                    zeile += dbQSO.LbGet(GlobCNr::LCZus) + u';';
                continue;
            }
            QString wert;
            if (generation) {
                wert = QsoFeldCodec::LbGetPrim(
                    project, &dbQSO, g == GlobCNr::UTC ? GlobCNr::UTCKurz : g, eLbWas, &rec);
                if (g == GlobCNr::Freq1 || g == GlobCNr::Freq2)
                    wert = QsoZeile::Frequenz(wert);
            } else {
                wert = dbQSO.Logbuch_GetQSOStr(g);
            }
            if (g == GlobCNr::DXCC && dxcc)
                wert = dxcc->text(wert);
            zeile += wert + u';';
        }
    } else if (layout == ebrLayoutKurz || layout == ebrLayoutIcons) {
        static constexpr struct
        {
            int g;
            const char* marke;
        } felder[] = { { GlobCNr::Call, "[14] " }, { GlobCNr::Datum, "[10] " }, { GlobCNr::UTCKurz, "[5] " },
            { GlobCNr::Freq1, "[0] " }, { GlobCNr::Mode, "[0] " }, { GlobCNr::QSLr, "[0] " },
            { GlobCNr::Name, "[0] " } };
        for (const auto& f : felder)
            zeile += dbQSO.LbGet(f.g) + QLatin1String(f.marke);
    }
    return zeile;
}
