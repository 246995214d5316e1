// Finding pictures by key values, call, entity, number and group, and turning a card.
#include "photos/TdbFoto.h"

#include "base/ToStrings.h"
#include "db/TdbTreiber.h"

#include <QFileInfo>

namespace {

QString zahlText(const QString& s, const char* leer)
{
    return s.isEmpty() ? QString::fromLatin1(leer) : s;
}

bool dateiDa(const QString& pfad)
{
    return !pfad.isEmpty() && QFileInfo(pfad).isFile();
}

} // namespace

bool TdbFoto::FindeMitKey(
    const QString& wert1, const QString& wert2, const QString& wert3, uint8_t index, bool ohnePruefung)
{
    return schluesselSuche(true, wert1, wert2, wert3, index, ohnePruefung, QString());
}

bool TdbFoto::SearchMitKey(const QString& wert1, const QString& wert2, const QString& wert3, uint8_t index,
    bool ohnePruefung, const QString& SQLZusatz)
{
    return schluesselSuche(false, wert1, wert2, wert3, index, ohnePruefung, SQLZusatz);
}

bool TdbFoto::schluesselSuche(bool finde, const QString& wert1, const QString& wert2, const QString& wert3,
    uint8_t index, bool ohnePruefung, const QString& Z)
{
    aktSortindex = index;
    TdbTreiber* db = getDB();
    if (!db)
        return false;
    laufindex = index;
    const QString T = sqlTrenner();
    const QString null = QStringLiteral("0");
    auto find = [&](uint8_t k, const QString& was) { return db->trFinde(k, was, eDBLimit1, Z); };
    auto search = [&](uint8_t k, const QString& was, enumDBLimitTyp limit) {
        return db->trSearch(k, was, limit, eDBSearchCheckedAlle, Z);
    };
    // The "first picture of an entity" form: a search that must still stand on that entity.
    auto ersteVon = [&](uint8_t k, bool adifArt) {
        const QString w2 = zahlText(wert2, "0");
        bool r;
        if (w2 != QLatin1String("-1"))
            r = find(k, k == 1 && !adifArt ? wert1 + T + w2 + T + null : wert1 + T + w2 + T + null);
        else
            r = search(k, wert1 + T + null, eDBLimitAll);
        if (!r)
            return false;
        const QString nr = QString::number(adifArt ? BildNr() : QSLNr());
        return QString::number(ADIF()) == wert1 && (w2 == QLatin1String("-1") || nr == w2);
    };

    if (typ == eFlaggeklein || typ == eFlagge) {
        const QString w = zahlText(wert1, "0");
        if (typ == eFlagge && w == null) {
            db->trClear();
            return false;
        }
        return find(1, w);
    }
    if (istADIFArt(typ)) {
        switch (index) {
        case 3:
            return finde ? find(3, wert1 + T + null) : search(3, wert1 + T + null, eDBLimitAll);
        case 2:
            return ersteVon(2, true);
        case 1:
            return find(1, wert1);
        default:
            return false;
        }
    }
    if (istQSLArt(typ)) {
        if (index == 3) {
            const QString titel = ToStrings.AnsiUpperCase(wert1).left(30);
            return finde ? find(3, titel + T + null) : search(3, titel + T + null, eDBLimitAll);
        }
        if (index == 2)
            return finde ? find(2, wert1 + T + null) : search(2, wert1 + T + null, eDBLimit1);
        return ersteVon(index, false);
    }
    if (typ == eQSLGruppedb) {
        bool r;
        if (!wert2.isEmpty()) {
            r = find(1, wert1 + T + QString::number(ToStrings.StrToInt(wert2)));
        } else {
            r = db->trSearch(1, wert1, eDBLimitAll, eDBSearchCheckedGleich, Z) && Name() == wert1;
        }
        if (!r || ohnePruefung)
            return r;
        if (QSLNr() > 99999)
            return gruppeOrdnerWalk(wert1, wert2, wert3);
        return gruppenStore(istVonDK())->FindeMitNr(QSLNr(), -1);
    }
    return false;
}

bool TdbFoto::gruppeOrdnerWalk(const QString& name, const QString& wert2, const QString& wert3)
{
    TdbTreiber* db = getDB();
    for (bool gef = true; gef; gef = db->trNaechste(1)) {
        if (Name() != name || (!wert2.isEmpty() && QString::number(QSLNr()) != wert2))
            return false;
        const QString datei = getBemerkungAutor(false);
        if (wert3.isEmpty()) {
            if (dateiDa(datei))
                return true;
        } else if (datei == wert3) {
            return dateiDa(datei);
        }
    }
    return false;
}

bool TdbFoto::FindeMitCall(const QString& wert)
{
    return istQSLScanArt(typ) && FindeMitKey(wert, QString(), QString(), 3, false);
}

bool TdbFoto::SearchMitCall(const QString& wert)
{
    return istQSLScanArt(typ) && SearchMitKey(wert, QString(), QString(), 3, false, QString());
}

bool TdbFoto::FindeMitADIF(const QString& wert)
{
    if (wert.trimmed().isEmpty())
        return false;
    bool ok = false;
    const int32_t n = wert.trimmed().toInt(&ok);
    return ok && FindeMitADIF(n, -1);
}

bool TdbFoto::FindeMitADIF(int32_t wert, int32_t wert2)
{
    if (istFlaggenArt(typ)) {
        if (wert == 0 || wert == 247)
            return false;
        if (getDB() && ADIF() == wert)
            return true;
        return FindeMitKey(QString::number(wert), QString(), QString(), 1, false);
    }
    if (istADIFArt(typ))
        return FindeMitKey(QString::number(wert), QString::number(wert2), QString(), 2, false);
    if (istQSLScanArt(typ))
        return FindeMitKey(QString::number(wert), QString::number(wert2), QString(), 1, false);
    return false;
}

bool TdbFoto::FindeMitNr(int32_t wert, int32_t)
{
    if (istADIFArt(typ)) {
        FindeIndex = 3;
        return SearchMitKey(QString::number(wert), QStringLiteral("-1"), QString(), 3, false, QString());
    }
    if (istQSLArt(typ)) {
        FindeIndex = 2;
        return SearchMitKey(QString::number(wert), QStringLiteral("-1"), QString(), 2, false, QString());
    }
    if (typ == eFotoListe) {
        if (!Liste || wert < 0 || wert >= Liste->size())
            return false;
        aktListeIndex = wert;
        const QString e = Liste->at(wert);
        if (e.startsWith(QLatin1String("V:")))
            return dateiDa(e.mid(2));
        TdbFoto* s = listenStore(false);
        return s && s->FindeMitNr(e.section(u':', 1).trimmed().toInt(), -1);
    }
    if (typ == eVerzeichnisQSL) {
        const int p = wert - 100000;
        if (p < 0 || p >= s_liste.size())
            return false;
        s_index = p;
        return true;
    }
    return false;
}

bool TdbFoto::FindeMitNr(const QString& wert1, const QString& wert2, const QString& wert3)
{
    if (typ == eQSLGruppedb)
        return FindeMitKey(wert1, wert2, wert3, 1, false);
    if (typ == eVerzeichnisDirekt || typ == eFotoDirekt) {
        m_direktName = wert1;
        return dateiDa(getBemerkungAutor(false));
    }
    return false;
}

bool TdbFoto::FindeGruppe(const QString& gruppe)
{
    return typ == eQSLGruppedb && FindeMitKey(gruppe, QString(), QString(), 1, true);
}

bool TdbFoto::seiteZeigtZurueck(int32_t partner, int32_t eigen)
{
    if (partner <= 0 || partner == eigen)
        return false;
    TdbFoto* s = hilfsStore(dbfSeite, typ);
    return s->FindeMitNr(partner, -1) && s->QSLNr() == partner && s->RueckseiteNr() == eigen;
}

bool TdbFoto::HatRueckseite()
{
    if (istQSLScanArt(typ))
        return getDB() && seiteZeigtZurueck(RueckseiteNr(), QSLNr());
    if (typ == eFotoListe) {
        TdbFoto* s = listenStore(true);
        return s && s->HatRueckseite();
    }
    return false;
}

bool TdbFoto::FindeRueckseite()
{
    if (istQSLScanArt(typ)) {
        TdbTreiber* db = getDB();
        if (!db)
            return false;
        // Checked before the store moves: a failed turn leaves the picture where it was.
        const int32_t r = RueckseiteNr();
        return seiteZeigtZurueck(r, QSLNr())
            && db->trFinde(2, QString::number(r) + sqlTrenner() + QStringLiteral("0"), eDBLimit1, {});
    }
    if (typ == eFotoListe) {
        TdbFoto* s = listenStore(true);
        return s && s->FindeRueckseite();
    }
    return false;
}

bool TdbFoto::IstRueckseite()
{
    if (!istQSLScanArt(typ) || !getDB())
        return false;
    const int32_t r = RueckseiteNr();
    if (r <= 0)
        return false;
    if (!istEins())
        return true;
    // Scans of both sides once all carried the card mark. The front is stored first, so of
    // two scans that name each other the later one is the back.
    const int32_t eigen = QSLNr();
    return r < eigen && seiteZeigtZurueck(r, eigen);
}
