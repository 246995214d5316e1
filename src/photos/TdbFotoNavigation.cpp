// Stepping a picture store to its next and previous picture.
#include "photos/TdbFoto.h"

#include "db/SqlText.h"
#include "db/TSqLiteDriver.h"
#include "db/TdbTreiber.h"

#include <QFileInfo>

namespace {

QString q(qint64 n)
{
    return u'\'' + QString::number(n) + u'\'';
}

bool istBildEndung(const QString& name)
{
    const QString g = name.toUpper();
    for (const char* e : { ".GIF", ".BMP", ".PNG", ".JPG", ".JPEG" })
        if (g.contains(QLatin1String(e)))
            return true;
    return false;
}

} // namespace

// The key columns of the current row: the walk moves by them, so a damaged record cannot
// send it back to where it was.
qint64 TdbFoto::spaltenZahl(const char* spalte, qint64 ersatz)
{
    TdbTreiber* db = getDB();
    TSqlWert w;
    if (db && db->SqLiteTreiber && db->SqLiteTreiber->LeseFeld(QString::fromLatin1(spalte), w) && !w.isNull())
        return w.text().toLongLong();
    return ersatz;
}

bool TdbFoto::Naechste(bool nurGruppe, bool nur0Nummer, bool AddBildNr)
{
    TdbTreiber* db = getDB();
    // Without a current row there is no next one (the walk does not start again).
    if ((istADIFArt(typ) || istQSLArt(typ)) && (!db || db->trGetWorkRefNr() < 0))
        return false;
    const qint64 bildNr = istADIFArt(typ) ? spaltenZahl("BildNr", BildNr()) : 0;
    const qint64 qslNr = istQSLArt(typ) ? spaltenZahl("QSLNr", QSLNr()) : 0;
    const qint64 adif = istADIFArt(typ) ? spaltenZahl("ADIF", ADIF()) : 0;
    if (istADIFArt(typ)) {
        if (!db)
            return false;
        if (IstImageZeile()) {
            if (aktSortindex == 0)
                aktSortindex = 3;
            if (!AddBildNr) {
                // A find reads only its own picture: the walk goes on by number from there.
                const qint64 nr = bildNr;
                return db->trNaechste(uint8_t(aktSortindex))
                    || (aktSortindex == 3
                        && db->trSearch(3, QString::number(nr + 1), eDBLimitAll, eDBSearchCheckedAlle, {}));
            }
            switch (aktSortindex) {
            case 1:
                return db->trNaechste(1);
            case 2: {
                const QString C = QStringLiteral("((ADIF > ") + q(adif) + QStringLiteral(") OR ((ADIF = ")
                    + q(adif) + QStringLiteral(") AND (BildNr > ") + q(bildNr) + QStringLiteral(")))");
                return db->trSearch(2, QStringLiteral("0"), eDBLimit1, eDBSearchCheckedAlle, C);
            }
            case 3:
                return db->trSearch(3, QString::number(bildNr + 1), eDBLimit1, eDBSearchCheckedAlle, {});
            default:
                return false;
            }
        }
        if (aktSortindex == 3 && groupby)
            return db->trNaechste(3);
        if (aktSortindex == 0 || aktSortindex == 3)
            return db->trSearch(3, QString::number(bildNr + 1), nur0Nummer ? eDBLimit1 : eDBLimitAll,
                eDBSearchCheckedAlle, {});
        if (aktSortindex == 1)
            return db->trNaechste(1);
        if (aktSortindex == 2) {
            const QString C = QStringLiteral("((ADIF > ") + q(adif) + QStringLiteral(") OR ((ADIF = ")
                + q(adif) + QStringLiteral(") AND (BildNr > ") + q(bildNr) + QStringLiteral(")))");
            return db->trSearch(2, QStringLiteral("0"), eDBLimit1, eDBSearchCheckedAlle, C);
        }
        return false;
    }
    if (istQSLArt(typ)) {
        if (!db)
            return false;
        if (IstImageZeile()) {
            if (aktSortindex == 0)
                aktSortindex = 2;
            if (!AddBildNr) {
                const qint64 nr = qslNr;
                return db->trNaechste(uint8_t(aktSortindex))
                    || (aktSortindex == 2
                        && db->trSearch(2, QString::number(nr + 1), eDBLimitAll, eDBSearchCheckedAlle, {}));
            }
            if (aktSortindex == 1)
                return db->trNaechste(1);
            if (aktSortindex == 2)
                return db->trSearch(2, QString::number(qslNr + 1), eDBLimit1, eDBSearchCheckedAlle, {});
            return false;
        }
        bool r = false;
        if (aktSortindex == 2 && groupby)
            r = db->trNaechste(2);
        else if (aktSortindex == 0 || aktSortindex == 2)
            r = db->trSearch(2, QString::number(qslNr + 1), nur0Nummer ? eDBLimit1 : eDBLimitAll,
                eDBSearchCheckedAlle, {});
        if (aktSortindex == 3) {
            // Title order over legacy rows: only the first part of each picture counts.
            for (r = db->trNaechste(3); r && Nr() != 0; r = db->trNaechste(3)) { }
        }
        return r;
    }
    if (typ == eQSLGruppedb) {
        if (!db)
            return false;
        if (nurGruppe)
            return db->trNaechste(1);
        return naechsteGruppe(true);
    }
    if (typ == eFotoListe) {
        if (!Liste || aktListeIndex >= Liste->size() - 1)
            return false;
        ++aktListeIndex;
        return FindeMitNr(aktListeIndex, -1);
    }
    if (typ == eVerzeichnisQSL) {
        if (s_index + 1 >= s_liste.size())
            return false;
        ++s_index;
        return true;
    }
    if (typ == eVerzeichnisDirekt)
        return direktWeiter();
    return false;
}

// One step through the members of the current group; false at its end (the store then
// stands past it). Folder members whose file is gone are stepped over.
bool TdbFoto::naechsteGruppe(bool vorwaerts)
{
    TdbTreiber* db = getDB();
    const QString name = Name();
    auto schritt = [&] { return vorwaerts ? db->trNaechste(1) : db->trVorige(1); };
    bool gef = schritt();
    if (!gef || Name() != name) {
        if (vorwaerts)
            return false;
        // Before the first member: back to it.
        if (!db->trSearch(1, name, eDBLimitAll, eDBSearchCheckedAlle, {}))
            return false;
        if (QSLNr() > 99999)
            return QFileInfo(getBemerkungAutor(false)).isFile();
        return gruppenStore(istVonDK())->FindeMitNr(QSLNr(), -1);
    }
    if (QSLNr() > 99999) {
        for (; gef && Name() == name; gef = schritt())
            if (QFileInfo(getBemerkungAutor(false)).isFile())
                return true;
        return false;
    }
    return gruppenStore(istVonDK())->FindeMitNr(QSLNr(), -1);
}

bool TdbFoto::Vorige()
{
    TdbTreiber* db = getDB();
    if (istQSLScanArt(typ)) {
        if (!db)
            return false;
        if (!db->SqLiteTreiber)
            return false;
        // The previous number in key order that starts a card (a back side starts none), then
        // its first part.
        TSqLiteDriver& d = *db->SqLiteTreiber;
        qint64 nr = spaltenZahl("QSLNr", QSLNr());
        do {
            if (!d.DoSQL(QStringLiteral("SELECT * FROM ") + SqlText::ident(d.getTabelleName())
                    + QStringLiteral(" WHERE QSLNr < ") + QString::number(nr)
                    + QStringLiteral(" ORDER BY QSLNr DESC, Nr DESC LIMIT 1")))
                return false;
            nr = spaltenZahl("QSLNr", QSLNr());
        } while (!istEins() || IstRueckseite());
        return db->trSearch(2, QString::number(nr), eDBLimitAll, eDBSearchCheckedAlle, {});
    }
    if (typ == eQSLGruppedb)
        return db && naechsteGruppe(false);
    if (typ == eFotoListe) {
        if (aktListeIndex <= 0)
            return false;
        --aktListeIndex;
        return FindeMitNr(aktListeIndex, -1);
    }
    if (typ == eVerzeichnisQSL) {
        if (s_liste.isEmpty() || s_index <= 0)
            return false;
        --s_index;
        return true;
    }
    return false;
}

bool TdbFoto::direktWeiter()
{
    while (++m_direktPos < m_direktDateien.size()) {
        if (istBildEndung(m_direktDateien.at(m_direktPos))) {
            m_direktName = m_direktDateien.at(m_direktPos);
            return true;
        }
    }
    return false;
}
