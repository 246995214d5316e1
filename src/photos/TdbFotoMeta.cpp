// What the store tells about its current picture, whatever its source.
#include "photos/TdbFoto.h"

#include "base/GlobaleHelfer.h"
#include "base/ToSetups.h"
#include "base/ToStrings.h"
#include "photos/TFotoAutoren.h"
#include "platform/Cp1252.h"
#include "radio/TdbPrefix.h"
#include "refdata/TdbCall.h"

namespace {

QString vorErstem(const QString& s, QChar c)
{
    const qsizetype i = s.indexOf(c);
    return i >= 0 ? s.left(i) : s;
}

// The file name at the end of a path, whichever edition wrote its separators.
QString dateiName(const QString& pfad)
{
    return pfad.mid(std::max(pfad.lastIndexOf(u'\\'), pfad.lastIndexOf(u'/')) + 1);
}

} // namespace

QString TdbFoto::Fotograf(const QString& autor, int32_t adif)
{
    QString code = autor;
    if (code.isEmpty() && adif == 284)
        code = QStringLiteral("1");
    if (code.isEmpty())
        return {};
    const QChar k = code.at(0);
    if (k == u'F' && adif != 291 && adif != 21)
        return {};
    return FotoAutoren().text(k);
}

QString TdbFoto::getTitel(bool komplett)
{
    QString r;
    if (istADIFArt(typ) || istQSLArt(typ)) {
        if (getDB())
            r = Titel(komplett);
    } else if (typ == eQSLGruppedb) {
        if (getDB()) {
            if (QSLNr() > 99999)
                r = dateiName(gruppenPfad());
            else
                r = gruppenStore(istVonDK())->FindeMitNr(QSLNr(), -1)
                    ? gruppenStore(istVonDK())->getTitel(komplett)
                    : QString();
        }
    } else if (typ == eFotoListe) {
        const QString e = listenEintrag();
        // The name's own first "." ends it: a folder such as ~/.local holds one too.
        if (e.startsWith(QLatin1String("V:")))
            r = vorErstem(dateiName(e.mid(2)), u'.');
        else if (TdbFoto* s = listenStore(true))
            r = s->getTitel(komplett);
    } else if (typ == eVerzeichnisQSL) {
        if (s_index >= 0 && s_index < s_liste.size())
            r = s_liste.at(s_index);
    } else if (typ == eVerzeichnisDirekt) {
        r = vorErstem(vorErstem(vorErstem(m_direktName, u' '), u'.'), u'-');
    }
    // A call keeps its "/" (F5XYZ/P, DL/F5XYZ): only a backslash separates in a title.
    const qsizetype trenner = r.lastIndexOf(u'\\');
    if (trenner >= 0)
        r = r.mid(trenner + 1);
    return r;
}

QString TdbFoto::getBemerkungAutor(bool lang)
{
    if (istADIFArt(typ)) {
        if (!getDB())
            return {};
        const QString t = Fotograf(Autor(), ADIF());
        if (t.isEmpty() || !lang)
            return t;
        return Uebersetze(QStringLiteral("Foto von:")) + u' ' + t;
    }
    if (typ == eQSLGruppedb) {
        if (!getDB())
            return {};
        if (QSLNr() > 99999)
            return gruppenPfad();
        // A member picture answers with its remark, the text the add of a member compares.
        TdbFoto* s = gruppenStore(istVonDK());
        return s->FindeMitNr(QSLNr(), -1) ? s->getBemerkungAutor(false) : QString();
    }
    if (typ == eFotoListe) {
        const QString e = listenEintrag();
        if (e.startsWith(QLatin1String("V:"))) {
            const QString p = e.mid(2);
            const qsizetype b = p.indexOf(u' ');
            return b >= 0 ? p.left(b + 1) : QString();
        }
        TdbFoto* s = listenStore(true);
        return s ? s->getBemerkungAutor(false) : QString();
    }
    if (typ == eVerzeichnisQSL) {
        if (s_index < 0 || s_index >= s_liste.size())
            return {};
        return s_ordner + u'/' + s_liste.at(s_index);
    }
    if (typ == eVerzeichnisDirekt || typ == eFotoDirekt) {
        if (Verzeichnisdirekt.isEmpty())
            return m_direktName;
        return Verzeichnisdirekt + (Verzeichnisdirekt.endsWith(u'/') ? QString() : QStringLiteral("/"))
            + m_direktName;
    }
    if (istQSLArt(typ))
        return getDB() ? Bemerkung() : QString();
    return {};
}

bool TdbFoto::setBemerkungAutor(const QString& wert)
{
    if (!getDB())
        return false;
    if (istADIFArt(typ)) {
        setAutor(wert);
        return true;
    }
    if (istQSLScanArt(typ)) {
        setBemerkung(wert);
        return true;
    }
    if (typ == eQSLGruppedb && QSLNr() > 99999) {
        // One byte per character in the files' code page: a path it cannot hold would come back
        // as another path.
        if (!Cp1252::representable(wert) || wert.size() > MaxBildLaenge())
            return false;
        setBildBytes(Cp1252::fromUnicode(wert));
        return true;
    }
    return false;
}

QString TdbFoto::getVonWo()
{
    const QString dxcc = QStringLiteral("DXCC-Fotos"), eigen = QStringLiteral("MORVATH-Scans"),
                  dk = QStringLiteral("DRASKEL-Scans");
    QString r;
    if (istADIFArt(typ))
        r = dxcc;
    else if (typ == eQSLFotoWj || typ == eQSLFotoWjThumb)
        r = eigen;
    else if (typ == eQSLFotoDk || typ == eQSLFotoDkThumb)
        r = dk;
    else if (typ == eQSLGruppedb) {
        if (getDB())
            r = QSLNr() > 99999 ? gruppenPfad() : istVonDK() ? dk : eigen;
    } else if (typ == eFotoListe) {
        const QString e = listenEintrag();
        if (e.startsWith(u'O'))
            r = dk;
        else if (e.startsWith(u'Q'))
            r = eigen;
        else if (e.startsWith(u'A'))
            r = dxcc;
        else if (e.startsWith(QLatin1String("V:"))) {
            const ToSetupDirs& d = *ToSetups.getDirs();
            auto enthaelt = [&](const QString& ordner) { return !ordner.isEmpty() && e.contains(ordner); };
            auto suffix = [&] {
                QString rest = e.left(e.lastIndexOf(u'/') + 1);
                const qsizetype i = d.DirEQSLKarten().isEmpty() ? -1 : rest.indexOf(d.DirEQSLKarten());
                if (i >= 0)
                    rest = rest.mid(i + d.DirEQSLKarten().size());
                for (const char* w : { "Eingang", "Ablage" }) {
                    const qsizetype j = rest.indexOf(QLatin1String(w));
                    if (j >= 0)
                        rest = rest.left(j);
                }
                if (!rest.isEmpty() && rest.endsWith(u'/'))
                    return QStringLiteral(" \\ ") + rest.chopped(1);
                return rest;
            };
            if (enthaelt(d.DirBildertauschQSL()))
                r = QStringLiteral("QSL-Fotos");
            else if (enthaelt(d.DirBildertauschOP()))
                r = QStringLiteral("OP-Fotos");
            else if (enthaelt(d.DirEQSLKarten()) && e.contains(QLatin1String("Eingang")))
                r = QStringLiteral("eQSL-Eingang") + suffix();
            else if (enthaelt(d.DirEQSLKarten()) && e.contains(QLatin1String("Ablage")))
                r = QStringLiteral("eQSL-Ablage") + suffix();
            else if (enthaelt(d.DirEQSLKarten()))
                r = QStringLiteral("eQSL-Karten") + suffix();
            else
                r = e.mid(2);
        }
    } else if (typ == eVerzeichnisQSL) {
        r = s_ordner;
    } else if (typ == eVerzeichnisDirekt || typ == eFotoDirekt) {
        r = Verzeichnisdirekt.isEmpty() ? m_direktName : Verzeichnisdirekt;
    }
    return Uebersetze(r);
}

int32_t TdbFoto::regelADIF()
{
    const QString t = getTitel(false);
    if (t.isEmpty())
        return 0;
    TdbPrefix& p = prefix();
    return p.FindePrefixHeute(t, false) == 0 ? p.ADIFNr() : 0;
}

QString TdbFoto::regelLoc()
{
    const QString t = getTitel(false);
    if (t.isEmpty())
        return {};
    QString call = ToStrings.AnsiUpperCase(ToStrings.PadCut(t, 6, true));
    call = vorErstem(call, u'_');
    if (!dbCallLoc)
        dbCallLoc = std::make_unique<TdbCall>(eCallLoc, eTreiberSQLite, eDBFlushNein, QString());
    return dbCallLoc->FindeCall(call, true) ? dbCallLoc->Loc() : QString();
}

int32_t TdbFoto::getADIF()
{
    if (istADIFArt(typ))
        return getDB() ? ADIF() : 0;
    if (istQSLScanArt(typ)) {
        if (!getDB())
            return 0;
        const int32_t a = ADIF();
        return a != 0 ? a : regelADIF();
    }
    if (typ == eFotoListe) {
        if (listenEintrag().startsWith(QLatin1String("V:")))
            return regelADIF();
        TdbFoto* s = listenStore(true);
        return s ? s->getADIF() : 0;
    }
    if (typ == eVerzeichnisDirekt)
        return regelADIF();
    return 0;
}

QString TdbFoto::getLoc()
{
    if (istADIFArt(typ) || istQSLScanArt(typ)) {
        if (!getDB())
            return {};
        const QString l = Loc();
        return l.isEmpty() ? regelLoc() : l;
    }
    if (typ == eFotoListe) {
        if (listenEintrag().startsWith(QLatin1String("V:")))
            return regelLoc();
        TdbFoto* s = listenStore(true);
        return s ? s->getLoc() : QString();
    }
    if (typ == eVerzeichnisDirekt)
        return regelLoc();
    return {};
}

int32_t TdbFoto::getBildNr()
{
    if (istADIFArt(typ))
        return getDB() ? BildNr() : 0;
    if (istQSLArt(typ) || typ == eQSLGruppedb)
        return getDB() ? QSLNr() : 0;
    if (typ == eFotoListe)
        return aktListeIndex;
    if (typ == eVerzeichnisQSL)
        return s_index + 100000;
    return 0;
}

bool TdbFoto::getIstEins()
{
    // A back side is shown with its card, never as a card of its own.
    if (istQSLScanArt(typ))
        return getDB() && istEins() && !IstRueckseite();
    if (typ == eQSLGruppedb) {
        if (!getDB())
            return false;
        if (QSLNr() > 99999)
            return true;
        TdbFoto* s = gruppenStore(istVonDK());
        return s->FindeMitNr(QSLNr(), -1) && s->getIstEins();
    }
    return typ == eFotoListe || typ == eVerzeichnisQSL || typ == eVerzeichnisQSLThumb
        || typ == eVerzeichnisDirekt || typ == eFotoDirekt;
}

bool TdbFoto::getIstVerzeichnis()
{
    if (istQSLScanArt(typ))
        return getDB() && istVerzeichnis();
    if (typ == eFotoListe) {
        if (listenEintrag().startsWith(QLatin1String("V:")))
            return true;
        TdbFoto* s = listenStore(true);
        return s && s->getIstVerzeichnis();
    }
    return typ == eVerzeichnisQSL || typ == eVerzeichnisDirekt;
}
