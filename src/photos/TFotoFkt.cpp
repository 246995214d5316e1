#include "photos/TFotoFkt.h"

#include "base/BaseHooks.h"
#include "base/ToStrings.h"
#include "base/ZahlEingabe.h"
#include "db/SqlText.h"
#include "db/TSqLiteDriver.h"
#include "db/TdbTreiber.h"
#include "photos/FotoHooks.h"
#include "photos/TdbFoto.h"
#include "radio/TToPrefix.h"
#include "radio/TdbPrefix.h"

#include <QFile>
#include <algorithm>
#include <sqlite3.h>
#include <vector>

TFotoFkt& FotoFkt()
{
    static TFotoFkt f;
    return f;
}

bool TFotoFkt::ShowDBFoto(
    TdbFoto& dbFoto, uint8_t mitslideshow, const QStringList* ListeMitNummern, const QString& vonWo)
{
    const auto& viewer = FotoHooks::hooks().viewer;
    if (!viewer)
        return false;
    viewer(dbFoto, mitslideshow, ListeMitNummern, vonWo, true);
    return true;
}

bool TFotoFkt::ShowDBFoto_nichtmodal(
    TdbFoto& dbFoto, uint8_t mitslideshow, const QStringList* ListeMitNummern, const QString& vonWo)
{
    const auto& viewer = FotoHooks::hooks().viewer;
    if (!viewer)
        return false;
    viewer(dbFoto, mitslideshow, ListeMitNummern, vonWo, false);
    return true;
}

bool TFotoFkt::getLocCache(const QString& Call, QString& Loc) const
{
    Loc.clear();
    if (!TSLocCache)
        return false;
    // The call's own lines, found exactly: a longer call sorted in between ("/P") is no match.
    const QString start = Call + u';';
    auto it = std::lower_bound(TSLocCache->cbegin(), TSLocCache->cend(), start,
        [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    for (; it != TSLocCache->cend() && it->startsWith(start, Qt::CaseInsensitive); ++it)
        if (ToStrings.FindeWertCSV(1, *it, true) == Call) {
            Loc = ToStrings.FindeWertCSV(2, *it, true);
            return true;
        }
    return false;
}

void TFotoFkt::SetLocCache(const QString& Call, const QString& Loc)
{
    if (!TSLocCache)
        TSLocCache = std::make_unique<QStringList>();
    const QString zeile = Call + u';' + Loc;
    auto kleiner = [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; };
    auto it = std::lower_bound(TSLocCache->begin(), TSLocCache->end(), zeile, kleiner);
    if (it != TSLocCache->end() && it->compare(zeile, Qt::CaseInsensitive) == 0)
        return;
    TSLocCache->insert(it, zeile);
}

void TFotoFkt::WandleFotosFuerSQL(
    TdbFoto& dbFoto, const QString& Meld, bool resetalle, bool, bool resetimages)
{
    TdbTreiber* db = dbFoto.getDB();
    if (!db || !db->SqLiteTreiber || !(istADIFArt(dbFoto.getTyp()) || istQSLArt(dbFoto.getTyp())))
        return;
    TSqLiteDriver& d = *db->SqLiteTreiber;
    const uint8_t index = dbFoto.getTyp() == eADIFFoto ? 3 : 2;
    d.FetchBlobs(false);
    ProgressRequest anfrage;
    anfrage.zeile = Meld;
    auto fortschritt = BaseHooks::createProgress(anfrage);
    bool abbruch = false;
    if (fortschritt)
        fortschritt->Execute();
    auto update = [&](int pos, int max, const QString& zeile = QString()) {
        if (fortschritt)
            fortschritt->UpdateAnzeige(zeile, pos, abbruch, max);
    };
    update(0, 0);

    // Rows added through the table layer hold '' where no value was set: both count as none.
    const QString q1 = ToStrings.QuotedStr(QStringLiteral("1"));
    if (resetimages || d.zaehle(QStringLiteral("(hatImage=") + q1 + u')', QStringLiteral("hrowID")) == 0) {
        // Rows stored through the picture columns get their flag.
        const qint64 n = d.zaehle(QStringLiteral("NOT (IFNULL(Imageda, '') = '')"), QStringLiteral("hrowID"));
        if (n < 1)
            update(1, 1);
        else
            d.DoExecuteSQL(QStringLiteral("UPDATE ") + SqlText::ident(d.getTabelleName())
                + QStringLiteral(" SET hatImage=1 WHERE NOT (IFNULL(Imageda, '') = '')"));
        update(0, 1);
        qint64 count = 0;
        // Legacy pictures: their parts joined into the picture column of part 0. A picture
        // tried once is not tried again, whether or not it could be converted.
        const qint64 m = d.zaehle(QStringLiteral("(IFNULL(Imageda, '') = '')"), QStringLiteral("hrowID"));
        if (m < 1) {
            update(1, 1);
        } else {
            QStringList versucht;
            const QString nummer
                = istADIFArt(dbFoto.getTyp()) ? QStringLiteral("BildNr") : QStringLiteral("QSLNr");
            auto bedingung = [&] {
                return versucht.isEmpty() ? QStringLiteral("(IFNULL(Imageda, '') = '')")
                                          : QStringLiteral("(IFNULL(Imageda, '') = '') AND (") + nummer
                        + QStringLiteral(" NOT IN (") + versucht.join(u',') + QStringLiteral("))");
            };
            while (d.Erste(index, true, false, bedingung())) {
                ++count;
                const int32_t nr = dbFoto.getBildNr();
                versucht << QString::number(nr);
                QByteArray stream;
                // The parts go only once their picture is stored: a picture that cannot be
                // read or stored keeps every part it has.
                if (dbFoto.LadeInStream(stream, true, index) == 1 && !stream.isEmpty()
                    && dbFoto.SaveJPG_SQL_Stream(stream) && !dbFoto.istVerzeichnis())
                    dbFoto.LoescheRest(nr);
                if (count % 10 == 0)
                    update(int(count), int(m));
            }
        }
        update(0, 1);
    }
    qint64 count = 0;
    d.Erste(index, true, false);
    if (d.FeldVorhanden(QStringLiteral("Thumb"))) {
        d.FetchBlobs(false);
        if (resetalle || d.zaehle(QStringLiteral("(hatThumb=") + q1 + u')', QStringLiteral("hrowID")) == 0) {
            update(0, 1);
            const QString bed = resetalle ? QString() : QStringLiteral("(IFNULL(hatThumb, '') = '')");
            const qint64 n = d.zaehle(bed, QStringLiteral("*"));
            if (n < 1) {
                update(1, 1);
            } else {
                // The rows are gathered first: a stored thumbnail takes its row out of the
                // condition, which would move every later page of the walk.
                std::vector<qint64> zeilen;
                for (bool gef = d.Erste(index, false, false, bed); gef; gef = d.Naechste(index))
                    zeilen.push_back(d.GetWorkRefNr());
                update(0, int(n));
                d.StartCache(false);
                for (qint64 id : zeilen) {
                    if (!d.getrecbyrefnr(id))
                        continue;
                    if (++count % 10 == 0)
                        update(
                            int(count), 0, Meld + QStringLiteral(" aktualisiert: ") + dbFoto.getTitel(false));
                    dbFoto.SpeicherThumb();
                }
                d.EndCache();
            }
        }
    }
    d.FetchBlobs(true);
}

bool TFotoFkt::AddDXCCFoto(const QString& adir, const QString& fname)
{
    const qsizetype u = fname.indexOf(u'_');
    if (u <= 0)
        return false;
    TdbFoto db(eADIFFoto);
    QString adif, autor, titel, bildnr, bemerkung, loc, version, mv;
    TdbFoto::Dateistring2Werte(fname, adif, autor, titel, bildnr, bemerkung, loc, version, mv);
    // The numbers of a picture name are read, never trusted: a name without a number where the
    // entity stands, or where the picture number is needed, is refused instead of escaping as
    // a conversion error.
    int32_t adifNr = 0;
    if (!ZahlEingabe::LeseGanzzahl(adif, adifNr))
        return false;
    bool ersetzen = false;
    int32_t ersetzeNr = 0, behalteNr = 0;
    int aeltere = 0;
    for (bool gef = db.SearchADIF(adifNr); gef && db.ADIF() == adifNr;
         gef = db.Naechste(false, false, false)) {
        const int32_t nr = db.BildNr();
        const bool gleicherAutor = db.Autor() == autor;
        if (gleicherAutor
            && (QString::number(nr) == bildnr || (db.Titel(true) == titel && bildnr.isEmpty()))) {
            if (db.Version() < version || mv == QLatin1String("-")) {
                ersetzen = true;
                ersetzeNr = behalteNr = nr;
            }
            break;
        }
        if (gleicherAutor && db.Titel(true) == titel && !bildnr.isEmpty() && !version.isEmpty()
            && db.Version() != version) {
            if (++aeltere == 1) {
                ersetzen = true;
                ersetzeNr = nr;
                if (!ZahlEingabe::LeseGanzzahl(bildnr, behalteNr))
                    return false;
            } else {
                TdbFoto weg(eADIFFoto);
                weg.Loesche(nr, 0);
            }
        }
    }
    db.fuerAddBildNr = behalteNr;
    db.fuerAddADIF = adifNr;
    if (loc.isEmpty()) {
        TdbPrefix p(ePrefix, eTreiberSQLite);
        if (p.FindeDXCC(ToPrefix.ADIFNrInt2DXCC(adifNr).trimmed(), true) == 0)
            loc = p.Loc();
    }
    db.fuerAddLoc = loc;
    db.fuerAddBemerkungAutor = autor;
    db.fuerAddTitel = titel;
    db.fuerAddVersion = version;
    if (ersetzen) {
        if (mv == QLatin1String("-"))
            return db.Loesche(ersetzeNr, 0);
        return db.Replace(adir + fname, ersetzeNr, true, true);
    }
    if (mv == QLatin1String("-"))
        return true;
    const bool r = db.Add(adir + fname, 0, false, false);
    if (r)
        QFile::remove(adir + fname);
    return r;
}
