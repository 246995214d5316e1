// The picture store: uniform access to the pictures of one kind, whether they lie in a picture
// table, in a folder of picture files or in a working list over several libraries. Finds,
// walks, loads (into QImage), describes, adds, changes and deletes pictures. Failures come back
// as false, 0 or empty texts; nothing is shown from here.
#pragma once

#include "photos/TdbFotoBase.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QStringList>
#include <functional>
#include <memory>

class QLabel;
class QListWidget;
class QPixmap;
class QWidget;
class TdbCall;
class TdbPrefix;

class TdbFoto : public TdbFotoBase
{
public:
    // Every store works on SQLite, whatever TreiberTyp says.
    TdbFoto(enumFoto Typ, const QString& Verzeichnis = {}, enumTreiberTyp TreiberTyp = eTreiberSQLite);
    ~TdbFoto() override;

    // --- storing pictures in the picture columns of the current row
    bool SaveJPG_SQL(const QString& DateiName);
    bool SaveJPG_SQL_Stream(const QByteArray& stream);
    bool SaveThumb_SQL(const QString& DateiName);

    // --- loading. imagethumb true asks for the full picture, false for the thumbnail.
    // The window variant draws a placeholder for a missing file of a file-reference scan.
    bool LadeInBMP(QImage& TB, bool imagethumb, uint8_t index, bool Listenichtsuchen);
    // The map variant: 32-bit premultiplied pictures, no placeholder, fewer kinds.
    bool LadeInBMPKarte(QImage& TB, bool imagethumb, uint8_t index);
    // 0 nothing read, 1 full picture, 2 thumbnail.
    uint8_t LadeInStream(QByteArray& stream, bool ImageThumb, uint8_t index);
    static bool DateiInBitmap(const QString& dname, QImage& TB);
    // Decodes picture bytes with the size limits of every picture reader here; format is a
    // hint ("jpeg", "bmp"), the content decides.
    static bool BytesInBild(const QByteArray& bytes, const char* format, QImage& TB);
    // As above, decoded straight to the size zielGroesse gives for the stored size (thumbnail
    // views; an invalid size keeps the stored one).
    static bool BytesInBild(const QByteArray& bytes, const char* format, QImage& TB,
        const std::function<QSize(QSize)>& zielGroesse);
    // The picture format by the first bytes ("jpeg", "png", "bmp", "gif"); nullptr for any
    // other content.
    static const char* InhaltsFormat(const QByteArray& bytes);
    // The bytes of a picture file as the picture columns hold a full picture: a JPEG file as
    // it is, any other readable picture encoded as JPEG; empty when the file holds no picture.
    static QByteArray DateiAlsJPEG(const QString& DateiName);

    // --- key finds
    bool FindeMitKey(
        const QString& wert1, const QString& wert2, const QString& wert3, uint8_t index, bool ohnePruefung);
    bool SearchMitKey(const QString& wert1, const QString& wert2, const QString& wert3, uint8_t index,
        bool ohnePruefung, const QString& SQLZusatz);

    // --- finders
    bool FindeMitCall(const QString& wert);
    bool SearchMitCall(const QString& wert);
    bool FindeMitADIF(const QString& wert);
    bool FindeMitADIF(int32_t wert, int32_t wert2);
    bool FindeMitNr(int32_t wert, int32_t wert2);
    bool FindeMitNr(const QString& wert1, const QString& wert2, const QString& wert3);
    bool FindeGruppe(const QString& gruppe);
    // The other side counts only when it names this side back: a link left dangling (its
    // back side never stored, its number given to another card) leads nowhere.
    bool HatRueckseite();
    bool FindeRueckseite();
    // The current QSL scan is the back side of a card, not a card of its own: marked so when it
    // was added, or, stored before back sides were marked, the later of two scans that name
    // each other.
    bool IstRueckseite();

    // --- navigation
    using TdbBase::Naechste;
    virtual bool Naechste(bool nurGruppe, bool nur0Nummer, bool AddBildNr);
    bool Vorige();

    // --- metadata of the current picture
    QString getTitel(bool komplett);
    QString getBemerkungAutor(bool lang);
    // False when the value cannot be stored (a folder path outside Latin-1).
    bool setBemerkungAutor(const QString& wert);
    QString getVonWo();
    int32_t getADIF();
    QString getLoc();
    int32_t getBildNr();
    bool getIstEins();
    bool getIstVerzeichnis();
    // The credit line of an author code of the shipped photos; empty for unknown codes.
    static QString Fotograf(const QString& autor, int32_t adif);

    // --- first pictures, working lists, maintenance
    bool Erste(uint8_t index, const QString& wert, bool nurGruppe) override;
    void AddListe(const QString& s);
    int32_t ListeCount() const;
    void ErstelleListeCall(const QString& Call, const QString& Freq, const QString& Mode,
        const QString& Datum, const QString& Zeit, bool suchealle);
    void ErstelleListeDXCC(int32_t ADIF);
    bool SearchADIF(int32_t adif);
    int32_t getMaxBildNr();
    void CopyToTemp();
    void CopyFromTemp();
    void Korrektur();
    using TdbBase::DoGroupBy;
    bool DoGroupBy();
    bool HatThumbFeld();
    bool IstImageZeile();
    // The program-wide file list of the folder library.
    static void LadeVerzeichnisQSL(const QString& folder);
    static const QStringList& VerzeichnisQSLListe() { return s_liste; }
    static QString VerzeichnisQSLOrdner() { return s_ordner; }
    static int VerzeichnisQSLIndex() { return s_index; }

    // --- editing
    bool Add(const QString& datname, int32_t wert, bool nurGruppe, bool behaltebildnr);
    bool Add(const QString& datname, const QString& wert);
    bool Change();
    bool Replace(const QString& datname, int32_t wert, bool loeschedatei, bool behaltebildnr);
    bool Replace(const QString& datname, const QString& wert, bool loeschedatei);
    using TdbBase::Loesche;
    // Groups: every entry of card wert1 in the library fuerAddVonDK names.
    bool Loesche(int32_t wert1, int32_t wert2);
    bool Loesche(const QString& wert);
    bool Loesche(const QString& wert1, const QString& wert2, const QString& wert3);
    bool LoescheGruppe(const QString& gruppe);
    void LoescheNichtVorhanden();
    void LoescheRest(int32_t BildNr);

    // --- file names, listing lines, thumbnails
    QString Werte2Dateistring();
    static void Dateistring2Werte(QString s, QString& adif, QString& autor, QString& titel, QString& bildnr,
        QString& bemerkung, QString& loc, QString& version, QString& mv);
    QString Werte2CSVString();
    // Makes the thumbnail of the current picture fitted into a panel of that size (137 x 95
    // unless given) and stores it through the work file "wjcmt.bmp".
    bool SpeicherThumb(QSize panel = QSize());
    // The thumbnail size of a picture in a panel, as the panel fitting gives it.
    static QSize ThumbGroesse(QSize bild, QSize panel);
    // The size a picture control takes in a panel: a square panel by the picture's orientation,
    // any other by the larger of the two ratios; a picture smaller both ways keeps its size.
    static QSize PanelEinpassen(QSize bild, QSize panel);

    // --- pictures in list views (short working lists: map boxes, side lists)
    // Item data of the lists ErstelleListView fills: the picture number and the remark or author.
    static constexpr int RolleBildNr = Qt::UserRole;
    static constexpr int RolleBemerkungAutor = Qt::UserRole + 1;
    // Lists the pictures of the walk (from the first one with miterste, else from the current
    // one) whose title or remark holds suche (upper case; empty takes all), each with a framed
    // preview of size gross in icon view and klein in the other views. Captions are the title
    // (mitcaption), followed by " [origin]" with anzeigevonwo. ListeNr, when given, receives the
    // picture numbers in item order. The store ends on the last picture of its walk. A working
    // list gives one item per entry: an entry whose picture is gone shows an empty frame.
    void ErstelleListView(QListWidget* listview, QSize gross, QSize klein, bool miterste,
        const QString& suche, bool mitcaption, bool anzeigevonwo, QStringList* ListeNr = nullptr);
    // Loads the current picture into image and fits and centres it in panelimage (its parent),
    // then shows it. False, with image left as it was, when there is no picture to show.
    bool LadeImageAufPanel(
        QLabel* image, QWidget* panelimage, uint8_t index, bool imagethumb, bool Listenichtsuchen);
    // The preview of a list item: a picture shown by a control of size control, drawn into
    // vorschau on grund, centred across and (mittig) also down, in a black one-pixel frame.
    static QImage Vorschau(
        const QPixmap& bild, QSize control, QSize vorschau, bool mittig, const QColor& grund);
    // The work file of the thumbnails.
    static QString ThumbArbeitsdatei();

    // Values staged for the next Add or Change.
    int32_t fuerAddADIF = 0;
    int32_t fuerAddBildNr = 0;
    QString fuerAddLoc;
    bool fuerAddZwei = false;
    QString fuerAddTitel;
    QString fuerAddBemerkungAutor;
    int32_t fuerAddVorderseiteNr = 0;
    bool fuerAddVerzeichnis = false;
    QString fuerAddVersion;
    bool fuerAddVonDK = false;

    int32_t aktListeIndex = 0;
    int FindeIndex = 0;
    std::unique_ptr<QStringList> Liste;
    QString Verzeichnisdirekt;

private:
    // The current file of a direct folder and its walk.
    QString m_direktName;
    QStringList m_direktDateien;
    int m_direktPos = -1;
    bool tsr_verzeichnisdirekt_offen = false;

    std::unique_ptr<TdbCall> dbCallLoc;
    std::unique_ptr<TdbPrefix> dbPrefix;
    std::unique_ptr<TdbFoto> dbfA, dbfq, dbfo, dbfga, dbfgo;
    // The other side of a card is looked at here, so the walk of this store stays where it is.
    std::unique_ptr<TdbFoto> dbfSeite;

    static QStringList s_liste;
    static QString s_ordner;
    static int s_index;

    bool tabelleOffen() { return getDB() != nullptr; }
    TdbFoto* hilfsStore(std::unique_ptr<TdbFoto>& p, enumFoto art);
    TdbFoto* gruppenStore(bool vonDK);
    // The auxiliary store of the current working-list entry, put on its picture; nullptr for a
    // V entry or none.
    TdbFoto* listenStore(bool positionieren = true);
    QString listenEintrag() const;
    uint8_t LadeBlobInStream(QByteArray& stream, bool ImageThumb);
    bool StreamInBitmap(const QByteArray& stream, QImage& TB, bool imagethumb);
    bool schluesselSuche(bool finde, const QString& wert1, const QString& wert2, const QString& wert3,
        uint8_t index, bool ohnePruefung, const QString& SQLZusatz);
    bool gruppeOrdnerWalk(const QString& name, const QString& wert2, const QString& wert3);
    bool direktWeiter();
    qint64 spaltenZahl(const char* spalte, qint64 ersatz);
    QString gruppenPfad();
    TdbPrefix& prefix();
    QString regelLoc();
    int32_t regelADIF();
    void leereBildSpalten();
    bool loescheAktuelleZeile();
    // Adds the record buffer as a new row and stands on it as read, picture columns and all.
    bool neueZeile(int worklen);
    bool naechsteGruppe(bool vorwaerts);
    // The scan partner (of this kind) exists and names eigen as its other side.
    bool seiteZeigtZurueck(int32_t partner, int32_t eigen);
    bool speichereBlob(const char* spalte, const QByteArray& bytes, const char* merker);
};
