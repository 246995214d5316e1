/*
 * Turns the text of a library entry into a store kind and folder, and builds the list of such
 * entries from configured folders, so a folder travels inside the entry text as "[folder]" and is
 * read back from there. Separate helpers compute picture sizes, import titles and button states
 * without shared mutable state. Listing caches are string lists owned by the caller; changes pass
 * through one check for a positive card number. The file filter, the acceptance test and the
 * extension list of the scan import read the same constant table, so a new kind is added there.
 */
#include "photos/qsl/QSLRegeln.h"

#include "base/ToStrings.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

namespace QSLRegeln {

// The tests run from specific to general: exact own name, then scan database, then folder. Text
// that matches neither database becomes a folder entry, with an empty folder if it has no complete
// bracket pair.
Bibliothek BibliothekAusText(const QString& text, int variante)
{
    const bool thumb = variante == 1;
    if (text == Eigene)
        return { text, thumb ? eQSLFotoWjThumb : eQSLFotoWj, {} };
    // The bracket test keeps a folder entry such as "Draskel X [/a/Scan-Datenbank/]" from being
    // taken for the database.
    if (text.contains(ScanDatenbank) && !text.contains(u'['))
        return { text, thumb ? eQSLFotoDkThumb : eQSLFotoDk, {} };
    return { text, thumb ? eVerzeichnisQSLThumb : eVerzeichnisQSL, TextInKlammern(text) };
}

namespace {

// Folders a listing takes: plain, visible, writable sub-folders in the file system's order.
QStringList unterordner(const QString& pfad)
{
    QStringList r;
    QDir d(pfad);
    const QFileInfoList l
        = d.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::NoSort);
    for (const QFileInfo& fi : l) {
        if (fi.fileName().startsWith(u'.') || !fi.isWritable())
            continue;
        r << fi.fileName();
    }
    return r;
}

// Depth-first, each folder entered before its sub-folders. basis must end in "/", and rel is empty
// or ends in "/", because paths are joined without adding a separator. Symbolic links are left out
// by unterordner, so a link cannot lead the recursion in a circle.
void walk(const QString& basis, const QString& rel, OrdnerListe& o)
{
    for (const QString& n : unterordner(basis + rel)) {
        const QString text = Geschwister + EQSLKarten + u' ' + rel + n + QStringLiteral(" [") + basis + rel
            + n + u'/' + u']';
        o.bibliotheken << Bibliothek { text, eVerzeichnisQSL, basis + rel + n + u'/' };
        // Only first-level folders qualify here. The two excluded name parts affect just this
        // selection list; such folders are still libraries and are still walked.
        if (rel.isEmpty() && !n.contains(QLatin1String("Eingang")) && !n.contains(QLatin1String("Ablage")))
            o.andereOrdner << n;
        walk(basis, rel + n + u'/', o);
    }
}

Bibliothek ordnerEintrag(const QString& name, const QString& ordner)
{
    return { Geschwister + name + QStringLiteral(" [") + ordner + u']', eVerzeichnisQSL, ordner };
}

} // namespace

OrdnerListe BaueOrdnerListe(const QString& dirDatenDK, const QString& dirBildertauschQSL,
    const QString& dirBildertauschOP, const QString& dirEQSLKarten, const QString& dirTemp,
    const QString& projektEqslOrdner)
{
    OrdnerListe o;
    o.bibliotheken << Bibliothek { Eigene, eQSLFotoWj, {} };
    if (!dirDatenDK.isEmpty())
        o.bibliotheken << Bibliothek { Geschwister + ScanDatenbank, eQSLFotoDk, {} };
    if (!dirBildertauschQSL.isEmpty())
        o.bibliotheken << ordnerEintrag(QStringLiteral("QSL-Fotos"), dirBildertauschQSL);
    if (!dirBildertauschOP.isEmpty())
        o.bibliotheken << ordnerEintrag(QStringLiteral("OP-Fotos"), dirBildertauschOP);
    if (!dirEQSLKarten.isEmpty()) {
        o.bibliotheken << ordnerEintrag(EQSLKarten, dirEQSLKarten);
        // Added before the walk, so the root folder takes index 0 ahead of its sub-folders.
        if (!projektEqslOrdner.isEmpty())
            o.andereOrdner << EQSLKarten;
        walk(dirEQSLKarten, QString(), o);
        if (!projektEqslOrdner.isEmpty()) {
            // Must follow the walk, which fills the list being searched. A configured folder that
            // was not found gives -1, meaning no selection.
            o.andereIndex = int(o.andereOrdner.indexOf(projektEqslOrdner));
            o.eqslunterordner = projektEqslOrdner;
        }
    }
    if (!dirTemp.isEmpty() && QFileInfo(dirTemp + QStringLiteral("FotosNeu")).isDir())
        o.bibliotheken << ordnerEintrag(
            QStringLiteral("neueste Fotos"), dirTemp + QStringLiteral("FotosNeu/"));
    return o;
}

QString TextInKlammern(const QString& s)
{
    const qsizetype a = s.indexOf(u'[');
    if (a < 0)
        return {};
    const qsizetype b = s.indexOf(u']', a + 1);
    if (b < 0)
        return {};
    return s.mid(a + 1, b - a - 1);
}

int ZahlInKlammern(const QString& s)
{
    bool ok = false;
    const int n = TextInKlammern(s).trimmed().toInt(&ok);
    return ok ? n : 0;
}

// A single file keeps the given title, even an empty one. With several, a given title gets the
// number i; without one the file name up to its first dot is used, so "/x/QSL.alt.jpg" gives
// "QSL". A name starting with a dot leaves nothing and falls back to the number.
QString ImportTitel(const QString& titel, const QString& datei, int i, int n)
{
    if (n <= 1)
        return titel;
    const QString nr = ToStrings.NullStr(int32_t(i), 3);
    if (!titel.isEmpty())
        return titel + u' ' + nr;
    QString name = datei.mid(datei.lastIndexOf(u'/') + 1);
    name = name.left(name.indexOf(u'.') < 0 ? name.size() : name.indexOf(u'.'));
    if (!name.isEmpty())
        return name;
    return u' ' + nr;
}

QSize Einpassen(QSize bild, QSize box)
{
    if (bild.isEmpty() || box.isEmpty())
        return {};
    // The larger ratio is the divisor that makes both sides fit: 400x300 into 200x200 gives 2 and
    // 1.5, so 2 is used and the result is 200x150. A ratio below 1 enlarges a small picture.
    const double s = std::max(double(bild.height()) / box.height(), double(bild.width()) / box.width());
    return QSize(int(std::trunc(bild.width() / s)), int(std::trunc(bild.height() / s)));
}

QRect EinFotoEinpassen(QSize bild, QSize panel)
{
    if (bild.isEmpty() || panel.isEmpty())
        return {};
    const int W = panel.width(), H = panel.height();
    int w, h;
    // The picture's own shape picks the fitted side, not the panel's; a square counts as portrait.
    // 800x600 in a 400x400 panel becomes 400x300 at (0, 50).
    if (bild.height() < bild.width()) {
        w = W;
        h = int(std::trunc(double(bild.height()) * W / bild.width()));
    } else {
        h = H;
        w = int(std::trunc(double(bild.width()) * H / bild.height()));
    }
    return QRect((W - w) / 2, (H - h) / 2, w, h);
}

QSize DatenAufCanvasGroesse(QSize bild, QRect box, int abstand)
{
    // The box is an inclusive rectangle (right and bottom belong to it).
    int w = box.right() - box.left() - abstand + 1;
    int h = box.bottom() - box.top() - abstand + 1;
    if (bild.isEmpty() || w <= 0 || h <= 0)
        return {};
    const double W = bild.width(), H = bild.height();
    // The side with the larger ratio keeps the box size and the other is derived from it. 300x200
    // in 100x100 has ratios 3 and 2, so the width stays 100 and the height is 66.7, rounded to 67.
    if (H / h > W / w)
        w = int(std::nearbyint(W * h / H));
    else
        h = int(std::nearbyint(H * w / W));
    // A very narrow picture could round to 0; one pixel keeps the size from being empty.
    return QSize(std::max(w, 1), std::max(h, 1));
}

// The views point into zeile, so its text must outlive the result. Empty fields count: "a;;7" has
// three, and an empty line has one. Anything after the fourth semicolon is ignored.
CacheFelder CacheZeileTeile(QStringView zeile)
{
    CacheFelder f;
    QStringView* ziel[] = { &f.titel, &f.bemerkung, &f.nr, &f.typ };
    qsizetype anfang = 0;
    for (QStringView* z : ziel) {
        if (anfang > zeile.size())
            break;
        const qsizetype ende = zeile.indexOf(u';', anfang);
        *z = zeile.mid(anfang, (ende < 0 ? zeile.size() : ende) - anfang);
        f.anzahl++;
        if (ende < 0)
            break;
        anfang = ende + 1;
    }
    return f;
}

// nr is written only on success, so a caller's value survives a rejected line.
bool CacheZeileNr(QStringView zeile, int32_t& nr)
{
    const CacheFelder f = CacheZeileTeile(zeile);
    if (f.anzahl < 3)
        return false;
    bool ok = false;
    const int n = f.nr.trimmed().toInt(&ok);
    if (!ok || n <= 0)
        return false;
    nr = n;
    return true;
}

void CacheZeileAnfuegen(QStringList& cache, const QString& zeile)
{
    int32_t nr = 0;
    if (CacheZeileNr(zeile, nr))
        cache.append(zeile);
}

// The replaced line keeps its position, and the search stops at the first match. A line without a
// valid number leaves the cache unchanged.
void CacheZeileErsetzen(QStringList& cache, const QString& zeile)
{
    int32_t nr = 0;
    if (!CacheZeileNr(zeile, nr))
        return;
    for (QString& z : cache) {
        int32_t alt = 0;
        if (CacheZeileNr(z, alt) && alt == nr) {
            z = zeile;
            return;
        }
    }
    cache.append(zeile);
}

namespace {

struct ScanArt
{
    const char* text;
    const char* endung;
    bool nurVerzeichnis;
};

// In the order the filter lists them, after its first entry of all JPEG files.
constexpr ScanArt ScanArten[] = {
    { "JPEG Bilddatei", "jpg", false },
    { "JPEG Bilddatei", "jpeg", false },
    { "PNG Bilddatei", "png", true },
};

} // namespace

QStringList ScanEndungen(bool nurVerzeichnis)
{
    QStringList r;
    for (const ScanArt& a : ScanArten)
        if (!a.nurVerzeichnis || nurVerzeichnis)
            r << QString::fromLatin1(a.endung);
    return r;
}

QString ScanFilter(bool nurVerzeichnis)
{
    QStringList jpeg, eintraege;
    for (const ScanArt& a : ScanArten) {
        if (a.nurVerzeichnis && !nurVerzeichnis)
            continue;
        const QString muster = QStringLiteral("*.") + QLatin1String(a.endung);
        if (!a.nurVerzeichnis)
            jpeg << muster;
        eintraege << QLatin1String(a.text) + QStringLiteral(" (") + muster + u')';
    }
    // Built after the loop because it needs the collected patterns, then put first. PNG stays out
    // of this combined entry even when it is offered separately.
    eintraege.prepend(QStringLiteral("Alle Dateien (") + jpeg.join(u' ') + u')');
    return eintraege.join(QStringLiteral(";;"));
}

// Only the part after the last dot counts, so "a.b.JPG" passes and a name without an extension is
// refused.
bool ScanEndungErlaubt(const QString& datei, bool nurVerzeichnis)
{
    // The file dialog matches its patterns without case.
    return ScanEndungen(nurVerzeichnis).contains(QFileInfo(datei).suffix(), Qt::CaseInsensitive);
}

QString ScanEndungHinweis(const QString& datei, bool nurVerzeichnis)
{
    const QString name = QStringLiteral("\u201E") + QFileInfo(datei).fileName() + QStringLiteral("\u201C");
    if (nurVerzeichnis)
        return name
            + QStringLiteral(" ist keine JPG-, JPEG- oder PNG-Datei und kann nicht eingelesen werden.");
    return name
        + QStringLiteral(" ist keine JPG- oder JPEG-Datei. Komplett eingelesen werden nur JPG- und "
                         "JPEG-Dateien; eine PNG-Datei lässt sich mit \u201Enur Verzeichnis und "
                         "Dateinamen einlesen\u201C übernehmen.");
}

// The comparison is exact, so a folder entry leaves both switches off; the others keep their
// defaults.
KartenSchalter SchalterQSL(const QString& bibliothekText)
{
    KartenSchalter s;
    s.neuDk6 = bibliothekText == Eigene || bibliothekText == Geschwister + ScanDatenbank;
    s.aendernDk6 = s.neuDk6;
    return s;
}

} // namespace QSLRegeln
