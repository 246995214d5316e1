// Adding, changing, replacing and deleting pictures, group entries and leftovers.
#include "photos/TdbFoto.h"

#include "base/ToStrings.h"
#include "db/TdbTreiber.h"
#include "photos/TFotoFlagge.h"
#include "platform/Cp1252.h"
#include "platform/DateiPruefung.h"

#include <QFile>
#include <QFileInfo>
#include <vector>

namespace {

QString qZahl(int32_t n)
{
    return u'\'' + QString::number(n) + u'\'';
}

} // namespace

bool TdbFoto::loescheAktuelleZeile()
{
    TdbTreiber* db = getDB();
    return db && db->trLoesche(false, uint8_t(laufindex), {});
}

bool TdbFoto::neueZeile(int worklen)
{
    TdbTreiber* db = getDB();
    if (!db || !db->trAdd(eDBAddStd, worklen))
        return false;
    db->trFindByRef(db->trGetWorkRefNr());
    return true;
}

bool TdbFoto::Add(const QString& datname, int32_t wert, bool nurGruppe, bool behaltebildnr)
{
    TdbTreiber* db = getDB();
    if (istFlaggenArt(typ)) {
        QFile f(datname);
        if (!db || !DateiPruefung::Oeffne(f, QIODevice::ReadOnly))
            return false;
        // The record holds 32000 picture bytes; a larger file would not fit.
        if (f.size() > TFotoFlagge::MaxBild || f.size() == 0)
            return false;
        const QByteArray b = f.readAll();
        db->trClear();
        leereBildSpalten();
        setADIF(wert);
        setBildBytes(b);
        return neueZeile(int(b.size()) + TFotoFlagge::Kopf);
    }
    if (istADIFArt(typ)) {
        if (!db)
            return false;
        const int32_t N = getMaxBildNr() + 1;
        db->trClear();
        leereBildSpalten();
        setADIF(fuerAddADIF);
        setBildNr(typ == eADIFFotoThumb || behaltebildnr ? fuerAddBildNr : N);
        setNr(0);
        setAutor(fuerAddBemerkungAutor);
        setTitel(fuerAddTitel);
        setLoc(fuerAddLoc);
        setVersion(fuerAddVersion);
        if (!neueZeile(BildLaenge() + 78))
            return false;
        // A photo whose picture cannot be stored is no photo: its row goes again.
        if (!SaveJPG_SQL(datname)) {
            loescheAktuelleZeile();
            return false;
        }
        if (typ == eADIFFoto)
            SpeicherThumb();
        return true;
    }
    if (istQSLArt(typ)) {
        if (!db)
            return false;
        const int32_t N = getMaxBildNr() + 1;
        // A back side carries no card mark: it is shown with its front, never listed alone.
        const bool rueckseite = fuerAddZwei && fuerAddVorderseiteNr != 0;
        auto seiten = [&] {
            if (fuerAddZwei)
                setRueckseiteNr(rueckseite ? fuerAddVorderseiteNr : N + 1);
            setIstEins(!rueckseite);
        };
        bool ok;
        if (fuerAddVerzeichnis) {
            // The path is stored one byte per character in the files' code page; what it cannot
            // hold is refused, as it would come back as another path.
            if (!Cp1252::representable(datname) || datname.size() > MaxBildLaenge())
                return false;
            db->trClear();
            leereBildSpalten();
            setADIF(fuerAddADIF);
            setBildBytes(Cp1252::fromUnicode(datname));
            setNr(0);
            setQSLNr(N);
            setVerzeichnis(true);
            seiten();
            setTitel(fuerAddTitel);
            setBemerkung(fuerAddBemerkungAutor);
            setLoc(fuerAddLoc);
            ok = neueZeile(BildLaenge() + 429);
            if (ok)
                SaveJPG_SQL(QString());
        } else {
            db->trClear();
            leereBildSpalten();
            const bool thumbArt
                = typ == eQSLFotoWjThumb || typ == eVerzeichnisQSLThumb || typ == eQSLFotoDkThumb;
            setQSLNr(thumbArt ? fuerAddBildNr : N);
            seiten();
            setADIF(fuerAddADIF);
            setTitel(fuerAddTitel);
            setBemerkung(fuerAddBemerkungAutor);
            setLoc(fuerAddLoc);
            setNr(0);
            ok = neueZeile(429);
            if (ok && !SaveJPG_SQL(datname)) {
                loescheAktuelleZeile();
                return false;
            }
        }
        if (ok && (typ == eQSLFotoWj || typ == eQSLFotoDk))
            SpeicherThumb();
        return ok;
    }
    if (typ == eQSLGruppedb) {
        if (!db)
            return false;
        if (nurGruppe) {
            db->trClear();
            leereBildSpalten();
            setName(datname);
            return neueZeile(BildLaenge() + 78);
        }
        const bool ordnerBild = fuerAddBildNr > 99999;
        if (ordnerBild && !Cp1252::representable(fuerAddBemerkungAutor))
            return false;
        // Only the entries of this group are read: the name is a bound value.
        for (bool gef = db->trSearch(1, datname, eDBLimitAll, eDBSearchCheckedGleich, {}); gef;
             gef = db->trNaechste(1))
            if (Name() == datname && QSLNr() == fuerAddBildNr && istVonDK() == fuerAddVonDK
                && getBemerkungAutor(false) == fuerAddBemerkungAutor)
                return true;
        auto fuellen = [&] {
            setName(datname);
            setQSLNr(fuerAddBildNr);
            setIstVonDK(fuerAddVonDK);
            if (ordnerBild)
                setBemerkungAutor(fuerAddBemerkungAutor);
        };
        for (bool gef = db->trSearch(1, datname, eDBLimitAll, eDBSearchCheckedGleich, {}); gef;
             gef = db->trNaechste(1))
            if (QSLNr() == 0 && Name() == datname) {
                fuellen();
                return db->trChange(eDBChangeStd, BildLaenge() + 78);
            }
        db->trClear();
        leereBildSpalten();
        fuellen();
        return neueZeile(BildLaenge() + 78);
    }
    return false;
}

bool TdbFoto::Add(const QString& datname, const QString& wert)
{
    if (istFlaggenArt(typ))
        return Add(datname, ToStrings.StrToInt(wert), false, false);
    if (typ == eADIFFotoThumb)
        return Add(datname, 0, false, false);
    return false;
}

bool TdbFoto::Change()
{
    TdbTreiber* db = getDB();
    if (!db)
        return false;
    if (istADIFArt(typ)) {
        if (!fuerAddTitel.isEmpty())
            setTitel(fuerAddTitel);
        if (fuerAddADIF != 0)
            setADIF(fuerAddADIF);
        if (!fuerAddVersion.isEmpty())
            setVersion(fuerAddVersion);
        if (!fuerAddBemerkungAutor.isEmpty())
            setAutor(fuerAddBemerkungAutor);
        return db->trChange(eDBChangeStd, BildLaenge() + 78);
    }
    if (typ == eQSLGruppedb)
        return db->trChange(eDBChangeStd, BildLaenge() + 78);
    if (istQSLScanArt(typ)) {
        if (!fuerAddTitel.isEmpty())
            setTitel(fuerAddTitel);
        if (fuerAddADIF != 0)
            setADIF(fuerAddADIF);
        if (!fuerAddBemerkungAutor.isEmpty())
            setBemerkung(fuerAddBemerkungAutor);
        // The change dialog offers the locator beside title and remark: a locator typed there
        // replaces the stored one the same way, an emptied one keeps it.
        if (!fuerAddLoc.trimmed().isEmpty())
            setLoc(fuerAddLoc.trimmed().toUpper());
        return db->trChange(eDBChangeStd, BildLaenge() + 429);
    }
    return false;
}

bool TdbFoto::Replace(const QString& datname, int32_t wert, bool loeschedatei, bool behaltebildnr)
{
    if (!QFileInfo(datname).isFile())
        return false;
    Loesche(wert, 0);
    const bool r = Add(datname, wert, false, behaltebildnr);
    if (r && loeschedatei)
        QFile::remove(datname);
    return r;
}

bool TdbFoto::Replace(const QString& datname, const QString& wert, bool loeschedatei)
{
    if (!QFileInfo(datname).isFile())
        return false;
    Loesche(wert);
    const bool r = Add(datname, wert);
    if (r && loeschedatei)
        QFile::remove(datname);
    return r;
}

bool TdbFoto::Loesche(int32_t wert1, int32_t wert2)
{
    TdbTreiber* db = getDB();
    if (istFlaggenArt(typ))
        return FindeMitADIF(wert1, -1) && loescheAktuelleZeile();
    if (istADIFArt(typ)) {
        // Only a picture with exactly this number is deleted, never the one a search reached.
        if (!FindeMitNr(wert1, wert2) || BildNr() != wert1)
            return false;
        if (IstImageZeile()) {
            loescheAktuelleZeile();
            return true;
        }
        const int32_t nr = BildNr(), adif = ADIF();
        while (loescheAktuelleZeile() && BildNr() == nr && ADIF() == adif) { }
        // The SQL driver clears the buffer on a delete: the other parts go by their numbers.
        LoescheRest(nr);
        return true;
    }
    if (istQSLScanArt(typ)) {
        if (!db || !FindeMitNr(wert1, -1) || QSLNr() != wert1)
            return false;
        if (IstImageZeile() || istVerzeichnis()) {
            db->trLoesche(true, 2, {});
            return true;
        }
        const int32_t nr = QSLNr();
        while (db->trLoesche(true, 2, {}) && QSLNr() == nr) { }
        LoescheRest(nr);
        return true;
    }
    if (typ == eQSLGruppedb) {
        if (!db)
            return false;
        // An entry belongs to a card by its number and its library: the same number in the
        // other library is another card.
        std::vector<qint64> treffer;
        for (bool gef = db->trErste(1, eDBLimitAll, {}); gef; gef = db->trNaechste(1))
            if (QSLNr() == wert1 && istVonDK() == fuerAddVonDK)
                treffer.push_back(db->trGetWorkRefNr());
        Q_UNUSED(wert2);
        db->trStartCache(false);
        for (qint64 id : treffer)
            if (db->trFindByRef(id))
                db->trLoesche(false, 1, {});
        db->trEndcache(true);
        return true;
    }
    return false;
}

bool TdbFoto::Loesche(const QString& wert)
{
    return istFlaggenArt(typ) && FindeMitADIF(wert) && loescheAktuelleZeile();
}

bool TdbFoto::Loesche(const QString& wert1, const QString& wert2, const QString& wert3)
{
    return typ == eQSLGruppedb && FindeMitNr(wert1, wert2, wert3) && loescheAktuelleZeile();
}

bool TdbFoto::LoescheGruppe(const QString& gruppe)
{
    if (typ != eQSLGruppedb)
        return false;
    TdbTreiber* db = getDB();
    if (!db)
        return true;
    std::vector<qint64> zeilen;
    for (bool gef = FindeGruppe(gruppe); gef && Name() == gruppe; gef = db->trNaechste(1))
        zeilen.push_back(db->trGetWorkRefNr());
    db->trStartCache(false);
    for (qint64 id : zeilen)
        if (db->trFindByRef(id))
            db->trLoesche(false, 1, {});
    db->trEndcache(true);
    return true;
}

void TdbFoto::LoescheNichtVorhanden()
{
    if (typ != eADIFFotoThumb && typ != eQSLFotoWjThumb && typ != eVerzeichnisQSLThumb
        && typ != eQSLFotoDkThumb)
        return;
    TdbTreiber* db = getDB();
    if (!db)
        return;
    // The rows to go are gathered first and deleted afterwards, so the walk is not disturbed.
    std::vector<qint64> weg;
    int32_t R = -1;
    bool D = false;
    for (bool gef = db->trErste(2, eDBLimitAll, {}); gef; gef = db->trNaechste(2)) {
        const int32_t nr = typ == eADIFFotoThumb ? BildNr() : QSLNr();
        if (D && nr == R) {
            weg.push_back(db->trGetWorkRefNr());
            continue;
        }
        D = false;
        if (Nr() != 0)
            continue;
        R = nr;
        bool da;
        if (typ == eADIFFotoThumb)
            da = hilfsStore(dbfA, eADIFFoto)->FindeMitNr(R, -1) && dbfA->BildNr() == R;
        else if (typ == eQSLFotoWjThumb)
            da = gruppenStore(false)->FindeMitNr(R, -1) && dbfga->QSLNr() == R;
        else if (typ == eQSLFotoDkThumb)
            da = gruppenStore(true)->FindeMitNr(R, -1) && dbfgo->QSLNr() == R;
        else
            da = QFileInfo(Bemerkung().replace(u'\\', u'/')).isFile();
        if (!da) {
            weg.push_back(db->trGetWorkRefNr());
            D = true;
        }
    }
    db->trStartCache(false);
    for (qint64 id : weg)
        if (db->trFindByRef(id))
            db->trLoesche(false, 2, {});
    db->trEndcache(true);
}

void TdbFoto::LoescheRest(int32_t BildNr_)
{
    TdbTreiber* db = getDB();
    if (!db)
        return;
    QString bed;
    if (typ == eADIFFoto)
        bed = QStringLiteral("(BildNr = ") + qZahl(BildNr_) + QStringLiteral(") AND (Nr > ") + qZahl(0)
            + u')';
    else if (typ == eQSLFotoWj || typ == eQSLFotoDk)
        bed = QStringLiteral("(QSLNr = ") + qZahl(BildNr_) + QStringLiteral(") AND (Nr > ") + qZahl(0) + u')';
    if (!bed.isEmpty() && db->SqLiteTreiber)
        db->SqLiteTreiber->LoescheSQL(bed);
    db->trClear();
}
