// Stepping a picture store to its next and previous picture.
#include "photos/TdbFoto.h"

#include "db/SqlText.h"
#include "db/TSqLiteDriver.h"
#include "db/TdbTreiber.h"

#include <QFileInfo>

namespace {

QString q(int32_t n)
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

bool TdbFoto::Naechste(bool nurGruppe, bool nur0Nummer, bool AddBildNr)
{
    TdbTreiber* db = getDB();
    if (istADIFArt(typ)) {
        if (!db)
            return false;
        if (IstImageZeile()) {
            if (aktSortindex == 0)
                aktSortindex = 3;
            if (!AddBildNr) {
                // A find reads only its own picture: the walk goes on by number from there.
                const int32_t nr = BildNr();
                return db->trNaechste(uint8_t(aktSortindex))
                    || (aktSortindex == 3
                        && db->trSearch(3, QString::number(nr + 1), eDBLimitAll, eDBSearchCheckedAlle, {}));
            }
            switch (aktSortindex) {
            case 1:
                return db->trNaechste(1);
            case 2: {
                const QString C = QStringLiteral("((ADIF > ") + q(ADIF()) + QStringLiteral(") OR ((ADIF = ")
                    + q(ADIF()) + QStringLiteral(") AND (BildNr > ") + q(BildNr()) + QStringLiteral(")))");
                return db->trSearch(2, QStringLiteral("0"), eDBLimit1, eDBSearchCheckedAlle, C);
            }
            case 3:
                return db->trSearch(3, QString::number(BildNr() + 1), eDBLimit1, eDBSearchCheckedAlle, {});
            default:
                return false;
            }
        }
        if (aktSortindex == 3 && groupby)
            return db->trNaechste(3);
        if (aktSortindex == 0 || aktSortindex == 3)
            return db->trSearch(3, QString::number(BildNr() + 1), nur0Nummer ? eDBLimit1 : eDBLimitAll,
                eDBSearchCheckedAlle, {});
        if (aktSortindex == 1)
            return db->trNaechste(1);
        if (aktSortindex == 2) {
            const QString C = QStringLiteral("((ADIF > ") + q(ADIF()) + QStringLiteral(") OR ((ADIF = ")
                + q(ADIF()) + QStringLiteral(") AND (BildNr > ") + q(BildNr()) + QStringLiteral(")))");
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
                const int32_t nr = QSLNr();
                return db->trNaechste(uint8_t(aktSortindex))
                    || (aktSortindex == 2
                        && db->trSearch(2, QString::number(nr + 1), eDBLimitAll, eDBSearchCheckedAlle, {}));
            }
            if (aktSortindex == 1)
                return db->trNaechste(1);
            if (aktSortindex == 2)
                return db->trSearch(2, QString::number(QSLNr() + 1), eDBLimit1, eDBSearchCheckedAlle, {});
            return false;
        }
        bool r = false;
        if (aktSortindex == 2 && groupby)
            r = db->trNaechste(2);
        else if (aktSortindex == 0 || aktSortindex == 2)
            r = db->trSearch(2, QString::number(QSLNr() + 1), nur0Nummer ? eDBLimit1 : eDBLimitAll,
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
        // The previous number in key order that starts a card, then its first part.
        TSqLiteDriver& d = *db->SqLiteTreiber;
        int32_t nr = QSLNr();
        do {
            if (!d.DoSQL(QStringLiteral("SELECT * FROM ") + SqlText::ident(d.getTabelleName())
                    + QStringLiteral(" WHERE QSLNr < ") + QString::number(nr)
                    + QStringLiteral(" ORDER BY QSLNr DESC, Nr DESC LIMIT 1")))
                return false;
            nr = QSLNr();
        } while (!istEins());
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
