// First pictures, working lists over libraries and folders, the folder library's file list,
// highest numbers, temporary copies, the fixed repair and grouped reading.
#include "photos/TdbFoto.h"

#include "base/ToSetups.h"
#include "base/ToStrings.h"
#include "db/TdbTreiber.h"
#include "platform/FileLookup.h"
#include "radio/TToPrefix.h"
#include "radio/TdbPrefix.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <cstring>

namespace {

constexpr int MaxDXCCListe = 30;

// A call or prefix as part of a file name: no separators, no way out of the folder.
QString dateiSicher(const QString& s)
{
    QString r = ToStrings.Konvert2Filename(s);
    r.replace(QLatin1String(".."), QLatin1String("_"));
    return r;
}

// The file names of the folders one search looks into, each folder read once: a search tries
// many name forms and extensions in the same folders.
class TOrdnerInhalt
{
public:
    const QStringList& namen(const QString& ordner)
    {
        auto it = gelesen.find(ordner);
        if (it == gelesen.end())
            it = gelesen.insert(ordner, QDir(ordner).entryList(QDir::Files | QDir::Hidden, QDir::Name));
        return *it;
    }

private:
    QHash<QString, QStringList> gelesen;
};

// The files of a folder whose names begin with start and end with endung, both compared
// without case: the characters of a call stay what they are, none acts as a wildcard.
QStringList dateienMit(
    TOrdnerInhalt& inhalt, const QString& ordner, const QString& start, const QString& endung)
{
    QStringList r;
    if (ordner.isEmpty() || start.isEmpty())
        return r;
    const QStringList& namen = inhalt.namen(ordner);
    for (const QString& n : namen)
        if (n.size() >= start.size() + endung.size() && n.startsWith(start, Qt::CaseInsensitive)
            && n.endsWith(endung, Qt::CaseInsensitive))
            r << n;
    return r;
}

} // namespace

bool TdbFoto::Erste(uint8_t index, const QString& wert, bool nurGruppe)
{
    switch (typ) {
    case eFlaggeklein:
    case eADIFFoto:
    case eQSLFotoWj:
    case eADIFFotoThumb:
    case eQSLFotoWjThumb:
    case eFlagge:
    case eQSLFotoDk:
    case eADIFFotoTemp:
    case eVerzeichnisQSLThumb:
    case eQSLFotoDkThumb: {
        const bool r = TdbFotoBase::Erste(index, QString(), false);
        FindeIndex = laufindex;
        return r;
    }
    case eQSLGruppedb:
        if (nurGruppe) {
            TdbTreiber* db = getDB();
            const bool r = db && db->trErste(1, eDBLimitAll, {});
            laufindex = 1;
            FindeIndex = laufindex;
            return r;
        }
        return FindeMitNr(wert, QString(), QString());
    case eFotoListe:
        if (!Liste || Liste->isEmpty())
            return false;
        aktListeIndex = 0;
        return FindeMitNr(0, -1);
    case eVerzeichnisQSL:
        if (s_ordner.isEmpty())
            return false;
        s_index = 0;
        return !s_liste.isEmpty();
    case eVerzeichnisDirekt:
        tsr_verzeichnisdirekt_offen = true;
        m_direktDateien = Verzeichnisdirekt.isEmpty()
            ? QStringList()
            : QDir(Verzeichnisdirekt).entryList(QDir::Files | QDir::Hidden, QDir::Unsorted);
        m_direktPos = -1;
        return direktWeiter();
    default:
        return false;
    }
}

void TdbFoto::AddListe(const QString& s)
{
    if (!Liste)
        Liste = std::make_unique<QStringList>();
    if (!Liste->contains(s, Qt::CaseInsensitive))
        Liste->append(s);
}

int32_t TdbFoto::ListeCount() const
{
    return Liste ? int32_t(Liste->size()) : 0;
}

void TdbFoto::LadeVerzeichnisQSL(const QString& folder)
{
    if (folder == s_ordner)
        return;
    s_ordner = folder;
    s_liste.clear();
    if (folder.isEmpty())
        return;
    const QStringList namen = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& n : namen) {
        const qsizetype p = n.lastIndexOf(u'.');
        if (p < 0)
            continue;
        const QString e = n.mid(p).toUpper();
        if (e == QLatin1String(".GIF") || e == QLatin1String(".BMP") || e == QLatin1String(".PNG")
            || e == QLatin1String(".JPG") || e == QLatin1String(".JPEG"))
            s_liste << n;
    }
}

void TdbFoto::ErstelleListeCall(
    const QString& Call, const QString&, const QString&, const QString&, const QString&, bool suchealle)
{
    if (typ != eFotoListe)
        return;
    auto form = [](QString c) {
        c = dateiSicher(c);
        if (c.indexOf(QLatin1String("_P")) >= 0 && c.indexOf(QLatin1String("_P")) == c.size() - 2)
            c.chop(2);
        return c;
    };
    QStringList formen = { form(Call) };
    const QString c2 = form(ToPrefix.CallAusCall(Call));
    if (!c2.isEmpty() && c2 != formen.first())
        formen << c2;
    const ToSetupDirs& d = *ToSetups.getDirs();
    const QString F12 = d.DirBildertauschOP(), F10 = d.DirBildertauschQSL(), F11 = d.DirEQSLKarten();

    for (const QString& ordner : { F12, F10 })
        for (const QString& f : formen)
            for (const char* e : { ".JPG", ".PNG" })
                if (!ordner.isEmpty()) {
                    const QString p = FileLookup::findCaseInsensitive(ordner, f + QLatin1String(e));
                    if (!p.isEmpty())
                        AddListe(QStringLiteral("V:") + p);
                }

    {
        TdbFoto eigen(eQSLFotoWj);
        for (bool gef = eigen.SearchMitCall(Call);
             gef && eigen.Titel(false).compare(Call, Qt::CaseInsensitive) == 0;
             gef = eigen.Naechste(false, true, false))
            // A back side carries its card's title: it comes with the card, not as one more.
            if (eigen.getIstEins())
                AddListe(QStringLiteral("Q:") + QString::number(eigen.getBildNr()));
    }
    if (!d.DirDatenDK().isEmpty()) {
        TdbFoto dk(eQSLFotoDk);
        if (dk.FindeMitCall(Call) && (!dk.IstRueckseite() || dk.FindeRueckseite()))
            AddListe(QStringLiteral("O:") + QString::number(dk.getBildNr()));
    }

    TOrdnerInhalt inhalt;
    auto muster = [&](const QString& ordner, bool unterordner, const QString& f) {
        if (ordner.isEmpty())
            return;
        for (const char* e : { ".JPG", ".PNG" }) {
            QStringList ordnerListe = { ordner };
            if (unterordner)
                ordnerListe << ordner + QStringLiteral("Eingang/") << ordner + QStringLiteral("Ablage/");
            for (const QString& o : ordnerListe)
                for (const char* trenner : { "-", " ", "_" })
                    for (const QString& n :
                        dateienMit(inhalt, o, f + QLatin1String(trenner), QLatin1String(e)))
                        AddListe(QStringLiteral("V:") + o + n);
        }
    };
    for (const QString& f : formen) {
        muster(F11, true, f);
        if (suchealle && !F11.isEmpty()) {
            const QStringList sub = QDir(F11).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
            for (const QString& s : sub)
                if (!s.contains(QLatin1String("Eingang")) && !s.contains(QLatin1String("Ablage")))
                    muster(F11 + s + u'/', true, f);
        }
    }
    for (const QString& f : formen)
        muster(F10, false, f);
    for (const QString& f : formen)
        muster(F12, false, f);
}

void TdbFoto::ErstelleListeDXCC(int32_t adif)
{
    if (typ != eFotoListe)
        return;
    QStringList prefixe;
    {
        TdbPrefix p(ePrefix, eTreiberSQLite);
        for (bool gef = p.SearchADIF(adif); gef && p.ADIFNr() == adif; gef = p.Naechste(false, true)) {
            const QString pref = p.Prefix();
            const QChar von = p.VonChar();
            if (von.unicode() != 0 && !pref.isEmpty()) {
                for (char16_t c = von.unicode(); c <= pref.back().unicode(); ++c)
                    prefixe << pref.chopped(1) + QChar(c);
            } else if (!pref.isEmpty()) {
                prefixe << pref;
            }
        }
    }
    auto voll = [&] { return ListeCount() > MaxDXCCListe; };
    TOrdnerInhalt inhalt;
    auto prefixSuche = [&](const QString& ordner, const QString& p, const char* endung) {
        if (voll() || ordner.isEmpty())
            return;
        for (const QString& n : dateienMit(inhalt, ordner, dateiSicher(p), QLatin1String(endung))) {
            QString call = n.section(u'-', 0, 0).toUpper();
            const qsizetype punkt = call.indexOf(u'.');
            if (punkt >= 0)
                call = call.left(punkt);
            TdbPrefix& pr = prefix();
            if (pr.FindePrefixHeute(call, false) == 0 && pr.ADIFNr() == adif)
                AddListe(QStringLiteral("V:") + ordner + n);
            if (voll())
                return;
        }
    };
    const ToSetupDirs& d = *ToSetups.getDirs();
    for (const QString& p : prefixe)
        for (const char* e : { ".JPG", ".PNG", ".GIF" })
            prefixSuche(d.DirBildertauschQSL(), p, e);
    auto bibliothek = [&](enumFoto art, const char* buchstabe) {
        TdbFoto s(art);
        for (bool gef = s.SearchADIF(adif); gef; gef = s.Naechste(false, true, true)) {
            if (s.getADIF() != adif || voll())
                break;
            if (istQSLArt(art) && !s.getIstEins())
                continue;
            AddListe(QLatin1String(buchstabe) + QString::number(s.getBildNr()));
        }
    };
    bibliothek(eQSLFotoWj, "Q:");
    if (!d.DirDatenDK().isEmpty())
        bibliothek(eQSLFotoDk, "O:");
    const QString F11 = d.DirEQSLKarten();
    for (const QString& p : prefixe)
        for (const char* e : { ".JPG", ".PNG", ".GIF" })
            if (!F11.isEmpty())
                for (const QString& o :
                    { F11, F11 + QStringLiteral("Eingang/"), F11 + QStringLiteral("Ablage/") })
                    prefixSuche(o, p, e);
    bibliothek(eADIFFoto, "A:");
}

bool TdbFoto::SearchADIF(int32_t adif)
{
    const QString bed = QStringLiteral("(ADIF = ") + ToStrings.QuotedStr(QString::number(adif)) + u')';
    if (istADIFArt(typ)) {
        const bool r = SearchPrim(QString::number(adif), 1, eDBLimitAll, eDBSearchCheckedAlle, bed);
        aktSortindex = 1;
        return r;
    }
    if (typ == eQSLFotoWj || typ == eQSLFotoDk) {
        laufindex = 1;
        const bool r = ErstePrim(1, eDBLimitAll, bed);
        aktSortindex = 1;
        return r;
    }
    return false;
}

int32_t TdbFoto::getMaxBildNr()
{
    TdbTreiber* db = getDB();
    if (!db)
        return 0;
    if (istADIFArt(typ))
        return db->trLetzte(3, eDBLimit1) ? BildNr() : 0;
    if (istQSLScanArt(typ))
        return db->trLetzte(2, eDBLimit1) ? QSLNr() : 0;
    return 0;
}

void TdbFoto::CopyToTemp()
{
    TdbFoto temp(eADIFFotoTemp);
    void* von = getPRec(false);
    void* nach = temp.getPRec(false);
    if (von && nach && istADIFArt(typ))
        std::memcpy(nach, von, 64078);
}

void TdbFoto::CopyFromTemp()
{
    TdbFoto temp(eADIFFotoTemp);
    void* von = temp.getPRec(false);
    void* nach = getPRec(false);
    if (von && nach && istADIFArt(typ))
        std::memcpy(nach, von, 64078);
}

void TdbFoto::Korrektur()
{
    if (typ != eADIFFoto || !getDB())
        return;
    if (FindeMitNr(417, -1) && BildNr() == 417)
        for (int32_t nr : { 203, 204, 416, 417 })
            if (FindeMitNr(nr, -1) && BildNr() == nr && ADIF() == 284) {
                setADIF(266);
                Change();
            }
    for (int32_t nr : { 419, 206 })
        if (FindeMitNr(nr, -1) && BildNr() == nr && ADIF() == 287)
            getDB()->trLoesche(false, 3, {});
}

bool TdbFoto::DoGroupBy()
{
    uint8_t k = 0;
    if (istFlaggenArt(typ))
        k = 1;
    else if (istADIFArt(typ))
        k = 3;
    else if (typ == eQSLFotoWj || typ == eQSLFotoWjThumb || typ == eQSLFotoDk || typ == eVerzeichnisQSLThumb
        || typ == eQSLFotoDkThumb)
        k = 2;
    else
        return false;
    aktSortindex = k;
    const bool r = TdbBase::DoGroupBy(k, QString(), QString());
    groupby = true;
    return r;
}
