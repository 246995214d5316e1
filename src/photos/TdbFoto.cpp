/*
 * Stores pictures in SQLite rows and turns them, or picture files, into QImages for display.
 * LadeInBMP and LadeInBMPKarte choose the source by typ: a row's bytes, a path kept in a row, an
 * entry of a mixed list, or a file of the current directory. Row bytes pass from LadeInStream
 * through StreamInBitmap to BytesInBild, files through DateiInBitmap to the same decoder, so its
 * size limits hold for both. The row must be positioned before a load; lists seek in helper stores
 * that are created on first use. A target image is assigned only when loading succeeds.
 */
#include "photos/TdbFoto.h"

#include "db/TSqLiteDriver.h"
#include "db/TdbTreiber.h"
#include "platform/Cp1252.h"
#include "platform/DateiPruefung.h"
#include "radio/TdbPrefix.h"
#include "refdata/TdbCall.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QImageReader>
#include <QPainter>
#include <sqlite3.h>

namespace {

// Pictures larger than this are refused before they are decoded.
constexpr int MaxBildKante = 16384;
// In megabytes, for QImageReader's allocation limit. That limit is one setting for the whole
// process, so after the first BytesInBild it also binds image readers elsewhere.
constexpr int MaxBildMB = 256;
// Parts of a legacy picture joined into one: never more than the largest picture column.
constexpr qsizetype MaxTeileBytes = 64 * 1024 * 1024;

TSqlWert blobWert(const QByteArray& b)
{
    TSqlWert w;
    w.typ = SQLITE_BLOB;
    w.b = b;
    return w;
}

TSqlWert zahlWert(qint64 i)
{
    TSqlWert w;
    w.typ = SQLITE_INTEGER;
    w.i = i;
    return w;
}

} // namespace

// List, folder and index are shared by all TdbFoto objects: creating another one of type
// eVerzeichnisQSL resets the index for those that exist. An index of -1 means no file is chosen.
QStringList TdbFoto::s_liste;
QString TdbFoto::s_ordner;
int TdbFoto::s_index = -1;

// The driver type passed in is ignored; the base is given SQLite in each case.
TdbFoto::TdbFoto(enumFoto Typ, const QString& Verzeichnis, enumTreiberTyp)
    : TdbFotoBase(Typ, Verzeichnis, eTreiberSQLite)
{
    if (typ == eVerzeichnisQSL) {
        // Reset before the list is loaded, because an index into the previous directory's list
        // would point at an unrelated file.
        s_index = -1;
        LadeVerzeichnisQSL(Verzeichnis);
    } else if (typ == eVerzeichnisDirekt || typ == eFotoDirekt) {
        Verzeichnisdirekt = Verzeichnis;
    }
}

TdbFoto::~TdbFoto() = default;

// Creates the store on the first call and returns the same one afterwards, so art has an effect
// only while p is empty. Ownership stays with p; the caller must not delete the result.
TdbFoto* TdbFoto::hilfsStore(std::unique_ptr<TdbFoto>& p, enumFoto art)
{
    if (!p)
        p = std::make_unique<TdbFoto>(art, QString(), eTreiberSQLite);
    return p.get();
}

// Each side has its own store, so a position in one survives work in the other.
TdbFoto* TdbFoto::gruppenStore(bool vonDK)
{
    return vonDK ? hilfsStore(dbfgo, eQSLFotoDk) : hilfsStore(dbfga, eQSLFotoWj);
}

TdbPrefix& TdbFoto::prefix()
{
    if (!dbPrefix)
        dbPrefix = std::make_unique<TdbPrefix>(ePrefix, eTreiberSQLite);
    return *dbPrefix;
}

bool TdbFoto::HatThumbFeld()
{
    return FeldVorhanden(QStringLiteral("Thumb"));
}

// Tells whether the current row keeps its picture whole in the Image column. False sends
// LadeInStream to the other layout, where a picture can be spread over several rows that must be
// joined. Tables without a hatImage column count as that layout.
bool TdbFoto::IstImageZeile()
{
    switch (typ) {
    case eADIFFoto:
    case eQSLFotoWj:
    case eADIFFotoThumb:
    case eQSLFotoWjThumb:
    case eCIAMaps:
    case eQSLFotoDk:
    case eADIFFotoTemp:
    case eVerzeichnisQSLThumb:
    case eQSLFotoDkThumb:
        break;
    default:
        return false;
    }
    TdbTreiber* db = getDB();
    if (!db || !db->SqLiteTreiber || !FeldVorhanden(QStringLiteral("hatImage")))
        return false;
    TSqlWert w;
    // speichereBlob writes the integer 1, which is compared here as text; a row with any other
    // value counts as having no whole picture.
    return db->SqLiteTreiber->LeseFeld(QStringLiteral("hatImage"), w) && w.text() == QLatin1String("1");
}

// The picture columns a new row starts without, whatever the row read before held.
void TdbFoto::leereBildSpalten()
{
    TdbTreiber* db = getDB();
    if (!db || !db->SqLiteTreiber)
        return;
    // A hatImage carried over from the row read before would make IstImageZeile look for a picture
    // in Image that the new row does not have.
    TSqliteFelder& F = db->SqLiteTreiber->getFelder();
    for (const char* s : { "Imageda", "hatImage", "hatThumb" })
        F.SetWert(QString::fromLatin1(s), QString());
}

// Writes the bytes first and the marks only if that succeeded. Without a merker the marks of the
// full picture are set, Imageda and hatImage; with one, only that column. A null spalte sets marks
// alone, as for rows that refer to a file. Columns the table lacks are skipped and do not count as
// failure.
bool TdbFoto::speichereBlob(const char* spalte, const QByteArray& bytes, const char* merker)
{
    TdbTreiber* db = getDB();
    if (!db || !db->SqLiteTreiber)
        return false;
    TSqLiteDriver& d = *db->SqLiteTreiber;
    bool ok = true;
    if (spalte && FeldVorhanden(QString::fromLatin1(spalte)))
        ok = d.SchreibeFeld(QString::fromLatin1(spalte), blobWert(bytes));
    if (ok && merker == nullptr) {
        if (FeldVorhanden(QStringLiteral("Imageda")))
            ok = d.SchreibeFeld(QStringLiteral("Imageda"), zahlWert(1));
        if (ok && FeldVorhanden(QStringLiteral("hatImage")))
            ok = d.SchreibeFeld(QStringLiteral("hatImage"), zahlWert(1));
    } else if (ok && FeldVorhanden(QString::fromLatin1(merker))) {
        ok = d.SchreibeFeld(QString::fromLatin1(merker), zahlWert(1));
    }
    return ok;
}

// Names the format by the first bytes, or returns null when none match. The match for bmp is just
// two letters, so other content starting with BM gets that name too and is left to the decoder to
// refuse.
const char* TdbFoto::InhaltsFormat(const QByteArray& bytes)
{
    if (bytes.startsWith("\xFF\xD8\xFF"))
        return "jpeg";
    if (bytes.startsWith("\x89PNG\r\n\x1A\n"))
        return "png";
    if (bytes.startsWith("BM"))
        return "bmp";
    if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a"))
        return "gif";
    return nullptr;
}

// Returns the file as JPEG bytes, or empty bytes when it cannot be read or decoded. A file that
// already is JPEG comes back unchanged, which avoids the loss of a second compression.
QByteArray TdbFoto::DateiAlsJPEG(const QString& DateiName)
{
    QFile f(DateiName);
    if (!DateiPruefung::Oeffne(f, QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = f.readAll();
    const char* format = InhaltsFormat(bytes);
    if (format && qstrcmp(format, "jpeg") == 0) {
        // Its head is enough to know it is one: the whole picture is decoded for the thumbnail.
        QBuffer puffer;
        puffer.setData(bytes);
        puffer.open(QIODevice::ReadOnly);
        const QSize g = QImageReader(&puffer, "jpeg").size();
        // Both edges may be as long as MaxBildKante: 16384 x 100 is accepted, 16385 x 100 is not.
        const bool lesbar
            = g.isValid() && !g.isEmpty() && g.width() <= MaxBildKante && g.height() <= MaxBildKante;
        return lesbar ? bytes : QByteArray();
    }
    QImage bild;
    if (!BytesInBild(bytes, format, bild))
        return {};
    // JPEG has no transparency: what was transparent becomes white paper, not black.
    QImage flach(bild.size(), QImage::Format_RGB32);
    flach.fill(Qt::white);
    {
        // The inner block destroys the painter, so drawing on flach is finished before it is
        // encoded.
        QPainter p(&flach);
        p.drawImage(0, 0, bild);
    }
    QByteArray jpeg;
    QBuffer ziel(&jpeg);
    ziel.open(QIODevice::WriteOnly);
    if (!flach.save(&ziel, "JPG", 90))
        return {};
    return jpeg;
}

// The file is converted before Change(), so an unreadable picture leaves the row as it was. A row
// that refers to a file takes no bytes, only the marks.
bool TdbFoto::SaveJPG_SQL(const QString& DateiName)
{
    if (!getDB())
        return false;
    const bool verweis = istVerzeichnis();
    QByteArray bytes;
    if (!verweis) {
        // The picture column holds JPEG, whatever kind of picture file was given.
        bytes = DateiAlsJPEG(DateiName);
        if (bytes.isEmpty())
            return false;
        setBildLaenge(0);
    }
    if (!Change())
        return false;
    return speichereBlob(verweis ? nullptr : "Image", bytes, nullptr);
}

// Stores the bytes as given, without the conversion of SaveJPG_SQL; BytesInBild recognises their
// format on reading. A row that refers to a file gets only its marks here, with no Change().
bool TdbFoto::SaveJPG_SQL_Stream(const QByteArray& stream)
{
    if (!getDB())
        return false;
    const bool verweis = istVerzeichnis();
    if (!verweis) {
        setBildLaenge(0);
        if (!Change())
            return false;
    }
    return speichereBlob(verweis ? nullptr : "Image", stream, nullptr);
}

// Stores the file's bytes unconverted and sets only hatThumb, so the marks of the full picture
// keep their values.
bool TdbFoto::SaveThumb_SQL(const QString& DateiName)
{
    QFile f(DateiName);
    if (!getDB() || !DateiPruefung::Oeffne(f, QIODevice::ReadOnly))
        return false;
    return speichereBlob("Thumb", f.readAll(), "hatThumb");
}

// ImageThumb true asks for the full picture; false prefers the thumbnail and falls back to Image
// when there is none. Returns 2 for a thumbnail, 1 for Image even if it gave no bytes, 0 without a
// database. The stream must come in empty, since its content decides whether a thumbnail was
// found.
uint8_t TdbFoto::LadeBlobInStream(QByteArray& stream, bool ImageThumb)
{
    TdbTreiber* db = getDB();
    if (!db || !db->SqLiteTreiber)
        return 0;
    TSqlWert w;
    if (!ImageThumb && HatThumbFeld()) {
        if (db->SqLiteTreiber->LeseFeld(QStringLiteral("Thumb"), w))
            stream.append(w.b);
        if (!stream.isEmpty())
            return 2;
    }
    if (db->SqLiteTreiber->LeseFeld(QStringLiteral("Image"), w))
        stream.append(w.b);
    return 1;
}

// Appends the picture of the current row to stream, either from its blob column or by joining the
// rows that carry the same numbers. Returns what LadeBlobInStream returns, 1 for joined parts, and
// 0 without a database or for a type that has no such rows.
uint8_t TdbFoto::LadeInStream(QByteArray& stream, bool ImageThumb, uint8_t index)
{
    if (!getDB())
        return 0;
    if (istADIFArt(typ)) {
        if (IstImageZeile())
            return LadeBlobInStream(stream, ImageThumb);
        const uint8_t k = index != 0 ? index : 2;
        // Taken before the loop, because trNaechste moves the record that ADIF() and BildNr()
        // read. With three parts of 4000 bytes, the third step lands on another picture and ends
        // the loop at 12000 bytes.
        const int32_t adif = ADIF(), nr = BildNr();
        const qint64 start = getDB()->trGetWorkRefNr();
        uint8_t r = 0;
        do {
            stream.append(BildBytes());
            r = 1;
        } while (stream.size() < MaxTeileBytes && getDB()->trNaechste(k) && ADIF() == adif && BildNr() == nr);
        // Back on the row the picture starts with, found by its row number: a damaged record
        // must not lead elsewhere.
        if (k == 2 || k == 3)
            getDB()->trFindByRef(start);
        // LadeInBMP passes a list store's FindeIndex back in as index, so the next load walks the
        // same order.
        if (k == 3)
            FindeIndex = 3;
        return r;
    }
    if (istQSLArt(typ)) {
        // Parts are joined only for the full picture; a thumbnail request goes to the blob columns
        // even if the row has no whole picture.
        if (IstImageZeile() || !ImageThumb)
            return LadeBlobInStream(stream, ImageThumb);
        const int32_t nr = QSLNr();
        const qint64 start = getDB()->trGetWorkRefNr();
        uint8_t r = 0;
        do {
            stream.append(BildBytes());
            r = 1;
        } while (stream.size() < MaxTeileBytes && getDB()->trNaechste(2) && QSLNr() == nr);
        // The loop ends on a foreign row or the last one; going back keeps the caller on the card
        // it had selected.
        getDB()->trFindByRef(start);
        FindeIndex = 2;
        return r;
    }
    if (typ == eCIAMaps) {
        if (IstImageZeile())
            return LadeBlobInStream(stream, ImageThumb);
        const uint8_t k = index != 0 ? index : 1;
        const int32_t adif = ADIF();
        uint8_t r = 0;
        do {
            stream.append(BildBytes());
            r = 1;
        } while (stream.size() < MaxTeileBytes && NaechstePrim(k) && ADIF() == adif);
        return r;
    }
    return 0;
}

bool TdbFoto::BytesInBild(const QByteArray& bytes, const char* format, QImage& TB)
{
    return BytesInBild(bytes, format, TB, nullptr);
}

// zielGroesse receives the picture's size and returns the size to decode at; an invalid, empty or
// equal size means full size. The result gets exactly that size, so the function itself must keep
// the proportions, for example 4000 x 3000 to 400 x 300.
bool TdbFoto::BytesInBild(
    const QByteArray& bytes, const char* format, QImage& TB, const std::function<QSize(QSize)>& zielGroesse)
{
    if (bytes.isEmpty())
        return false;
    QImageReader::setAllocationLimit(MaxBildMB);
    QBuffer puffer;
    puffer.setData(bytes);
    puffer.open(QIODevice::ReadOnly);
    // What the bytes are decides; the hint serves only content the first bytes do not name
    // (a PNG handed to the JPEG reader fails where it could be shown).
    if (const char* erkannt = InhaltsFormat(bytes)) {
        format = erkannt;
    } else if (format) {
        // These formats always begin with their mark: without it there is nothing to decode.
        for (const char* mitMarke : { "jpeg", "jpg", "png", "bmp", "gif" })
            if (qstricmp(format, mitMarke) == 0)
                return false;
    }
    QImageReader leser(&puffer, format);
    // Asks for the size before decoding. Where a format cannot tell it, the edge check and the
    // scaling are skipped and only the allocation limit applies.
    const QSize groesse = leser.size();
    if (groesse.isValid() && (groesse.width() > MaxBildKante || groesse.height() > MaxBildKante))
        return false;
    if (zielGroesse && groesse.isValid()) {
        // Decoding at the smaller size skips most of the work for large scans (JPEG decodes
        // straight to a fraction of its size).
        const QSize z = zielGroesse(groesse);
        if (z.isValid() && !z.isEmpty() && z != groesse)
            leser.setScaledSize(z);
    }
    QImage bild;
    if (!leser.read(&bild) || bild.isNull())
        return false;
    TB = bild;
    return true;
}

bool TdbFoto::StreamInBitmap(const QByteArray& stream, QImage& TB, bool imagethumb)
{
    if (stream.isEmpty())
        return false;
    // Both hints belong to formats that need their mark, so the content decides what is decoded
    // and an unmarked stream is refused either way. What the flag really changes is the result:
    // RGB32 without transparency instead of the decoder's own format.
    const bool jpeg = (imagethumb && (typ == eADIFFoto || typ == eQSLFotoWj || typ == eQSLFotoDk))
        || typ == eCIAMaps || typ == eADIFFotoTemp;
    QImage bild;
    if (!BytesInBild(stream, jpeg ? "jpeg" : "bmp", bild))
        return false;
    TB = jpeg ? bild.convertToFormat(QImage::Format_RGB32) : bild;
    return true;
}

bool TdbFoto::DateiInBitmap(const QString& dname, QImage& TB)
{
    QFile f(dname);
    if (!DateiPruefung::Oeffne(f, QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = f.readAll();
    // The extension counts only when the first bytes name no format: a JPEG called .png still
    // loads, while text called .jpg is refused.
    const QByteArray endung = QFileInfo(dname).suffix().toLower().toLatin1();
    return BytesInBild(bytes, endung == "jpg" ? "jpeg" : endung.constData(), TB);
}

// Empty when there is no list or the index lies outside it; callers take that as no picture.
QString TdbFoto::listenEintrag() const
{
    if (!Liste || aktListeIndex < 0 || aktListeIndex >= Liste->size())
        return {};
    return Liste->at(aktListeIndex);
}

// Entries are a letter, a colon and a number: "Q:1234" selects the store dbfq and number 1234.
// Other letters give null, including V, whose entries hold a path and are handled by the callers.
TdbFoto* TdbFoto::listenStore(bool positionieren)
{
    const QString e = listenEintrag();
    if (e.size() < 2)
        return nullptr;
    const int32_t n = e.section(u':', 1).trimmed().toInt();
    TdbFoto* s = nullptr;
    switch (e.at(0).unicode()) {
    case u'Q':
        s = hilfsStore(dbfq, eQSLFotoWj);
        break;
    case u'O':
        s = hilfsStore(dbfo, eQSLFotoDk);
        break;
    case u'A':
        s = hilfsStore(dbfA, eADIFFoto);
        break;
    default:
        return nullptr;
    }
    if (positionieren) {
        // Spares a search when the store already stands there. For cards the number of the reverse
        // side matches as well.
        const bool steht = e.at(0) == u'A' ? s->BildNr() == n : (s->QSLNr() == n || s->RueckseiteNr() == n);
        if (!steht)
            s->FindeMitNr(n, -1);
    }
    return s;
}

QString TdbFoto::gruppenPfad()
{
    // A path written by the Windows edition is read with "/" separators.
    return Cp1252::toUnicode(BildBytes()).replace(u'\\', u'/');
}

bool TdbFoto::LadeInBMP(QImage& TB, bool imagethumb, uint8_t index, bool Listenichtsuchen)
{
    if (istFlaggenArt(typ)) {
        const QByteArray b = BildBytes();
        return StreamInBitmap(b, TB, true);
    }
    if (istADIFArt(typ) || typ == eCIAMaps) {
        QByteArray s;
        const uint8_t r = LadeInStream(s, imagethumb, index);
        if (r == 0)
            return false;
        // r tells what was delivered. If a thumbnail was asked for but Image came instead (r is
        // 1), the stream is treated as a full picture; only a real thumbnail (r is 2) keeps the
        // flag false.
        return StreamInBitmap(
            s, TB, typ == eCIAMaps || (istADIFArt(typ) && !imagethumb && r != 2) ? true : imagethumb);
    }
    switch (typ) {
    case eQSLGruppedb: {
        if (!getDB())
            return false;
        // Above 99999 the picture is a file and the row's text holds its path; up to 99999 it lies
        // in one of the two group stores.
        if (QSLNr() > 99999)
            return DateiInBitmap(getBemerkungAutor(false), TB);
        // The store is used as it stands, neither created nor positioned here: gruppenStore must
        // have run and the card been found before, otherwise there is no picture or that of
        // another record.
        TdbFoto* s = istVonDK() ? dbfgo.get() : dbfga.get();
        return s && s->LadeInBMP(TB, imagethumb, index, false);
    }
    case eFotoListe: {
        const QString e = listenEintrag();
        if (e.isEmpty())
            return false;
        if (e.startsWith(QLatin1String("V:")))
            return DateiInBitmap(e.mid(2), TB);
        // Listenichtsuchen matters only for O entries, whose store then stays on its current
        // record.
        const bool positionieren = !(e.startsWith(u'O') && Listenichtsuchen);
        TdbFoto* s = listenStore(positionieren);
        return s && s->LadeInBMP(TB, imagethumb, uint8_t(s->FindeIndex), false);
    }
    case eVerzeichnisQSL:
        return s_index >= 0 && s_index < s_liste.size()
            && DateiInBitmap(s_ordner + u'/' + s_liste.at(s_index), TB);
    case eVerzeichnisDirekt:
    case eFotoDirekt:
        return DateiInBitmap(getBemerkungAutor(false), TB);
    default:
        break;
    }
    if (istQSLArt(typ)) {
        if (!getDB())
            return false;
        if (istVerzeichnis() && imagethumb) {
            const QString pfad = gruppenPfad();
            if (DateiInBitmap(pfad, TB))
                return true;
            // The card stays visible with what is known of it.
            QImage bild(300, 200, QImage::Format_RGB32);
            bild.fill(Qt::white);
            QPainter p(&bild);
            p.setPen(Qt::black);
            // Draws one centred line: text 100 pixels wide starts at x = 100. y is the top of the
            // line, so the ascent is added to reach the baseline drawText expects.
            auto zeile = [&](const QString& text, int punkte, bool fett, int y) {
                QFont f = p.font();
                f.setPointSize(punkte);
                f.setBold(fett);
                p.setFont(f);
                const QFontMetrics fm(f);
                p.drawText((300 - fm.horizontalAdvance(text)) / 2, y + fm.ascent(), text);
            };
            zeile(Titel(false), 18, true, 30);
            zeile(DateiPruefung::Hindernis(pfad).isEmpty() ? QStringLiteral("nicht gefunden:")
                                                           : QStringLiteral("keine Datei:"),
                16, false, 80);
            // Must be the same size and weight as the lines drawn below, or the measured width
            // would not fit them.
            QFont f = p.font();
            f.setPointSize(14);
            f.setBold(false);
            const QFontMetrics fm(f);
            if (fm.horizontalAdvance(pfad) <= 300) {
                zeile(pfad, 14, false, 130);
            } else {
                // Shortens the path from its end until the beginning fits into 300 pixels; the
                // remainder goes on a second line.
                qsizetype n = pfad.size();
                while (n > 0 && fm.horizontalAdvance(pfad.left(n)) > 300)
                    --n;
                zeile(pfad.left(n), 14, false, 130);
                zeile(pfad.mid(n), 14, false, 160);
            }
            // Ended before the image is handed on, since copying a QImage that is still being
            // painted on duplicates its pixels.
            p.end();
            TB = bild;
            return true;
        }
        QByteArray s;
        const uint8_t r = LadeInStream(s, imagethumb, index);
        if (r == 0)
            return false;
        return StreamInBitmap(s, TB, !imagethumb && r != 2 ? true : imagethumb);
    }
    return false;
}

// Loads like LadeInBMP but delivers premultiplied ARGB, the form QPainter blends fastest. Group
// records and the QSL directory list are not served and return false.
bool TdbFoto::LadeInBMPKarte(QImage& TB, bool imagethumb, uint8_t index)
{
    QImage bild;
    bool ok = false;
    if (istFlaggenArt(typ) || istADIFArt(typ) || typ == eCIAMaps) {
        ok = LadeInBMP(bild, imagethumb, index, false);
    } else if (typ == eQSLFotoWj || typ == eQSLFotoWjThumb || typ == eQSLFotoDk || typ == eQSLFotoDkThumb) {
        // No placeholder on the map: a missing file is no picture.
        if (getDB() && istVerzeichnis() && imagethumb)
            ok = DateiInBitmap(gruppenPfad(), bild);
        else
            ok = LadeInBMP(bild, imagethumb, index, false);
    } else if (typ == eFotoListe) {
        const QString e = listenEintrag();
        if (e.startsWith(QLatin1String("V:"))) {
            ok = DateiInBitmap(e.mid(2), bild);
        } else if (TdbFoto* s = listenStore(true)) {
            // Calls this method on the store, not LadeInBMP, so a missing file gives no
            // placeholder for list entries either. The stores are never lists themselves, so this
            // goes one level deep.
            ok = s->LadeInBMPKarte(bild, imagethumb, index);
        }
    } else if (typ == eVerzeichnisDirekt || typ == eFotoDirekt) {
        ok = DateiInBitmap(getBemerkungAutor(false), bild);
    }
    if (ok)
        TB = bild.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return ok;
}
