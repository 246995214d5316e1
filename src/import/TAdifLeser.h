// Reads ADIF records from the bytes of a file, one at a time, without a database. Its three parts
// have a file each: the tag walk (TAdifLeser.cpp), the rule where a value with a length ends
// (TAdifLeserLaenge.cpp) and the name table (TAdifLeserNamen.cpp), over the byte helpers they
// share (AdifBytes.h).
//
// A small state machine walks the tags: the tags before "<EOH>" are the header and dropped,
// "<EOR>" in any letter case ends a record, and the text after it on the same line starts the
// next one (files written as one long line lose nothing). Lengths count bytes of the file as it
// stands, line ends included, so a multi-line value keeps its length.
//
// A tag is "<NAME>", "<NAME:n>" or "<NAME:n:type>". A value with a length is the next n bytes
// (where it ends exactly: below); without one, the text up to the next "<". The file is
// untrusted: a length that does not fit never reads beyond the end of the data, nor beyond the
// record's "<EOR>" unless it lands cleanly past it. Such a value is cut there and the record
// carries the reason in `gekuerzt`. A tag whose name is empty ("<:3>abc") is passed over with its
// value, which its length bounds as any other's; the rest of the record is read on, and the
// record counts the tag in `ohneName`.
//
// A record is bounded by the number of its tags and their bytes (MaxTags, MaxSatzBytes): no real
// record comes near either, but a flood of tags without "<EOR>" would otherwise gather into one
// record as large as the file. Past a bound the record keeps what it has, drops the rest up to its
// "<EOR>" and carries the reason in `beschaedigt`; the next record starts after that "<EOR>".
//
// Where a value with a length ends is one rule in four steps (pruefeEnde); whether an end lands
// cleanly has one answer (endetSauber): only blanks and line ends follow it up to a well-formed
// tag or the end of the data, and past the record's "<EOR>" the value holds no more than
// MaxEigeneEOR of them.
//  1. Where its length says, read as bytes or, in a UTF-8 file, as characters, when that end lands
//     cleanly. The value is those bytes, whatever they hold ("<EOR>", "<eoh>" and the text of
//     tags included). Where another reading lands cleanly as well (waehleLesart), the file
//     decides: the line ends counted the other way end it elsewhere, and the file's other values
//     show how its lengths count line ends (values on several lines whose length landed with no
//     other reading, a reading that differs in blanks alone being none, against values only the
//     line ends counted the other way explained; read once
//     by a reader of its own): the reading they show is taken. Where they show nothing, or a tag
//     in the value starts another reading (its length lands cleanly, and so do those of the tags
//     it lands before in the value, up to the value's end: andereLesart), the length holds and
//     the record counts the value in `zweideutig`: a field may be inside it. Tag-like text whose
//     lengths land nowhere cleanly is the value's text, and the value is read as written, unsaid.
//  2. Else where the file explains it exactly: bytes of a UTF-8 file that stop inside a
//     character end with it; or the first end that lands cleanly at which the value has its
//     length with each line end counted the other way (each LF as CR LF where the value holds no
//     CR LF, each CR LF as one byte where it holds no lone LF, each lone CR as CR LF where it holds
//     no LF) or, in a Windows-1252 file, its characters counted as UTF-8 bytes. A file whose line
//     ends were changed after it was written shows this. The record counts each such value in
//     `berichtigt` and names the first, with the tag it now ends before.
//  3. Else, a length that reaches into a well-formed tag with a length ends before that tag, which
//     is read with its value; and a length that ends inside a word, whose text runs on to the
//     next well-formed tag of the record, ends before that tag (a length one or two bytes short);
//     so does one that ends at a blank no more than MaxKurzerRest bytes before the end of the
//     value's text on its line. All counted and named in `berichtigt` as well.
//  4. Else where its length says, never past the record's "<EOR>" (the record carries the reason
//     in `gekuerzt`). Non-blank text after it up to the next tag belongs to no field and is passed
//     over and counted in `zwischentext`, never dropped unsaid; where it ends no more than
//     MaxKurzerRest bytes after the value, it is likely the value's own end and the record counts
//     it in `wertRest` as well. After a value on several lines only
//     a well-formed tag ends that text, and "<EOH>" only right after the value in the file's
//     header: a "<" there more likely belongs to the value.
// Well-formed tags are "<NAME:n>" and "<NAME:n:T>", with a name as the reader reads names
// ("QSO-DATE", "my field", none at all), n digits and T letters, and "<EOR>" and "<EOH>" in any
// letter case. A value never ends cleanly right before "<EOH>": that ends a header, and would take
// back the fields read before it. A value on one line that ends cleanly and holds no "<" skips the
// steps: no other reading can end it. A tag's text never holds a "<" either: the tag starts at the
// last "<" before its ">", and the text before that belongs to no field.
//
// The header: a file that begins with text has one up to its first "<EOH>". Nothing in it is a
// record (an example record in a comment neither) or decides the encoding.
//
// Encoding: a file whose bytes after the header are valid UTF-8 (pure ASCII reads the same either
// way) is read as UTF-8, and so is one whose characters beyond ASCII are more often right UTF-8
// than not: a record written in Windows-1252 in a UTF-8 file garbles no other. There each value
// is decided on its own: one that is no UTF-8 is read as Windows-1252, its bytes kept, and the
// record counts it in `alsWindows1252`. Its writers count lengths in characters, older ones in bytes:
// a length is read as bytes where that lands cleanly, else as characters where that does; where
// neither does, as characters where counting bytes would cut a character or stop short of the
// next "<" while counting characters reaches it. Its values come out in Windows-1252, the
// form the log stores ("?" for a character it has no byte for, and the record says so in
// `ersetzt`); any other file is taken as
// Windows-1252 and its bytes kept as they are. A file without a byte from 0x80 on reads the same
// in both: its values are taken as bytes, with no decoding.
//
// Records repeat the same tags: the names of a tag text are worked out once per reader and
// copied from its table into each tag's own buffers (a dozen bytes, where sharing a buffer
// would change its count for every tag). The file cannot make that dear: the table's places come
// from a seed drawn per reader, a name looks at no more than a few places, a name the table does
// not keep is worked out in the reader's own buffers, and a record of ever new names moves no
// more than a short run of the last record's tags for each of them; after one of mostly new names
// the next writes its tags over the list in place.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QSet>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

struct TAdifTag
{
    QByteArray tagText; // between "<" and ">"
    QByteArray nameGanz; // the whole name, trimmed and upper-cased (for the skip list)
    QByteArray name; // normalised: at most 11 characters of A-Z, 0-9, "_" and blank
    QByteArray nameVoll; // normalised as name, but not cut: tells apart names that agree in 11
    bool hatLaenge = false;
    uint32_t nameSchluessel = 0; // the reader's short key of the name before the length
    QByteArray wert; // as stored, trimmed; ";" already turned into ","
    // The value as the file wrote it when characters of it were replaced ("?" for what
    // Windows-1252 lacks, "," for ";"); empty when every character was kept.
    QString ersetzt;
};

struct TAdifSatz
{
    int nr = 0; // 1-based position of the record in the file
    int zeile = 0; // line of the file where it starts (1-based)
    std::vector<TAdifTag> tags;
    QString gekuerzt; // why a value was cut; empty when the record was read whole
    QString beschaedigt; // why the record's tags past a bound were dropped; empty when none were
    bool ohneEnde = false; // the data ended before the record's "<EOR>"
    // The first value with characters that Windows-1252 has no byte for (stored as "?") or with a
    // ";" (stored as ","), as the file wrote it; empty when every character was kept.
    QString ersetzt;
    // Tags passed over for an empty name, and the text of the first of them ("<:3>").
    int ohneName = 0;
    QByteArray ohneNameTag;
    // Values whose length the file contradicts, read as far as the file shows them, and what the
    // first of them was.
    int berichtigt = 0;
    QString berichtigtWie;
    // Runs of non-blank text between fields that belong to no field and were passed over, and
    // the start of the first of them.
    int zwischentext = 0;
    QString zwischentextErster;
    // Values read as their length says where another reading ends cleanly as well (the line ends
    // counted the other way, or before a tag in the value) and the file shows no choice: a field
    // may be inside such a value. The first of them.
    int zweideutig = 0;
    QString zweideutigWie;
    // Values whose length ended one or two bytes before the end of their text where nothing
    // explained it: the rest was likely cut from the value and is not stored with it. The first.
    int wertRest = 0;
    QString wertRestWie;
    // Values of a UTF-8 file that are no UTF-8 and were read as Windows-1252, and the first of
    // them ("NAME \"Jürgen\"").
    int alsWindows1252 = 0;
    QString alsWindows1252Erster;

    // Forgets what reading the text noted: cut values, nameless tags, mended lengths and text
    // between fields.
    void vergissLeseNotizen()
    {
        gekuerzt.clear();
        ohneName = 0;
        ohneNameTag.clear();
        berichtigt = 0;
        berichtigtWie.clear();
        zwischentext = 0;
        zwischentextErster.clear();
        zweideutig = 0;
        zweideutigWie.clear();
        wertRest = 0;
        wertRestWie.clear();
        alsWindows1252 = 0;
        alsWindows1252Erster.clear();
    }
};

class TAdifLeser
{
public:
    static constexpr int MaxTags = 1000;
    static constexpr qsizetype MaxSatzBytes = 4 * 1024 * 1024; // tag texts and values together
    // The "<EOR>" a value may hold of its own (a pasted log in a comment): how far its length and
    // the search for a mend may reach past its record's end. A wrong length that happens to land
    // cleanly many records on swallows none of them, and a flood of wrong lengths costs no walk
    // to the end of the data: a value that no reading ends is cut at its record's "<EOR>".
    static constexpr int MaxEigeneEOR = 16;
    // How far the text of a value may run past the end its length gives, a blank included, and
    // still be taken for the value's own end cut by a short length rather than a writer's note.
    static constexpr qsizetype MaxKurzerRest = 2;

    // The bytes must outlive the reader.
    explicit TAdifLeser(QByteArrayView daten);

    // The next record; false at the end of the data. A record may hold no tag at all. The
    // record's tag list keeps its capacity: hand in the same record again.
    bool naechster(TAdifSatz& satz);
    // Back to the start of the data, the header state on again.
    void zurueck();

    // The name rules of the reader: trimmed, cut to 11 (laenge), ";" to ",", upper case, any other
    // character than A-Z, 0-9, "_" or blank to "_", "1" to "1_".
    static QByteArray normalisiereName(QByteArrayView roh, qsizetype laenge = 11);
    // The same into n, reusing its buffer.
    static void normalisiereInPlatz(QByteArray& n, QByteArrayView roh, qsizetype laenge);
    // True when the data is read as UTF-8 (see above): valid UTF-8, or more characters of right
    // UTF-8 than bytes that are none.
    bool utf8() const { return istUtf8; }
    static bool erkenneUtf8(QByteArrayView daten);
    // Where the file's header ends ("<EOH>" included), 0 when it has none: a file that begins with
    // text has one up to its first "<EOH>". Nothing before it is a record or decides the encoding.
    static qsizetype kopfEndeVon(QByteArrayView daten);
    // Whether a value that ends at ende lands cleanly (step 1 of the rule above).
    static bool landetSauber(QByteArrayView daten, qsizetype ende);

private:
    // A tag text seen before ("CALL:6"), kept in `zeilen` from a line's start: this head, then the
    // tag text, nameGanz, name and nameVoll one after the other. A look-up and the copies into a
    // tag mostly read that one line of 64 bytes.
    struct NamenKopf
    {
        uint32_t nameSchluessel = 0;
        uint8_t textLaenge = 0;
        uint8_t ganzLaenge = 0;
        uint8_t nameLaenge = 0;
        uint8_t vollLaenge = 0;
        bool ausgelassen = false; // a header item (ADIF_VERS, PROGRAMID, PROGRAMVERSION)
    };
    struct alignas(64) Zeile
    {
        char b[64];
    };
    // The names of a tag text, as namenVon hands them out: valid until its next call.
    struct NamenSicht
    {
        QByteArrayView nameGanz;
        QByteArrayView name;
        QByteArrayView nameVoll;
        uint32_t nameSchluessel = 0;
        bool ausgelassen = false;
    };
    // The names of a tag text, from the reader's table or worked out anew. schluessel is the
    // tag's nameSchluessel when the caller has it already, else 0.
    NamenSicht namenVon(
        QByteArrayView tagText, QByteArrayView nameRoh, QByteArrayView nameT, uint32_t schluessel);
    static bool nurAscii(QByteArrayView daten);

    // Moves pos to ziel and counts the line ends passed (LF, CR LF and a lone CR).
    void gehe(qsizetype ziel);
    // The end of a value of length n from pos on, at most grenze (bytes, or characters where
    // that is what the writer counted). fraglich: in bytes and in characters it ends elsewhere,
    // and neither lands cleanly.
    qsizetype wertEnde(qint64 n, qsizetype grenze, bool& fraglich) const;
    // The end of n characters from von, -1 when the data ends first or when they reach over more
    // than weiter "<EOR>" from grenze (the record's "<EOR>") on.
    qsizetype zeichenEnde(qsizetype von, qint64 n, qsizetype grenze, int weiter) const;
    // How a length counted the value's line ends where the file has others: each LF as CR LF,
    // each CR LF as one byte, or each lone CR as CR LF; none where they count as they stand.
    enum class Zeilenzaehlung : uint8_t { keine, lfAlsCrLf, lfAlsEins, crAlsCrLf };
    // A value with a length whose end the file may contradict: where it starts and where its
    // length ended it (at most at grenze, the record's "<EOR>"), the length, the line count and CR
    // state before the value, and whether the length reached over grenze.
    struct Wertlage
    {
        qsizetype anfang;
        qsizetype ende;
        qint64 n;
        qsizetype grenze;
        int zeile;
        bool cr;
        bool ueber;
    };
    // The one answer to "does a value that ends at ende land cleanly": landetSauber, and past the
    // record's "<EOR>" (grenze) no more than MaxEigeneEOR of them in the value.
    bool endetSauber(qsizetype ende, qsizetype grenze) const;
    // The length of a tag's text ("CALL:4:S" gives 4; doppel the first ":"); 0 for none.
    static qint64 laengeAus(QByteArrayView tagText, qsizetype doppel);
    // Where the value of length n from pos on ends; pos there. The record notes a mended length,
    // one cut at grenze, an end the file leaves open and text left between the fields.
    qsizetype wertMitLaenge(TAdifSatz& satz, QByteArrayView tagText, qint64 n, qsizetype grenze);
    // The end the rule above gives, pos there. Kept out of the tag loop: it is rarely needed.
    [[gnu::noinline]] qsizetype pruefeEnde(TAdifSatz& satz, QByteArrayView tagText, const Wertlage& w);
    // A declared end that lands cleanly: the reading taken where another lands cleanly as well.
    qsizetype waehleLesart(TAdifSatz& satz, QByteArrayView tagText, const Wertlage& w, qsizetype ende);
    // Whether the value that ends cleanly at ende could also end before the tag at t, read on from
    // there tag by tag up to ende; ohneAndere keeps the tags from which no such reading runs.
    bool andereLesart(qsizetype t, qsizetype ende, qsizetype grenze, QSet<qsizetype>& ohneAndere) const;
    // How the file explains a length that does not land cleanly: the end and how the length
    // counted (its line ends, UTF-8 bytes of a Windows-1252 file); ende -1 when it does not.
    struct Berichtigung
    {
        qsizetype ende = -1;
        Zeilenzaehlung wie = Zeilenzaehlung::keine;
        bool utf8Bytes = false; // a Windows-1252 file's characters counted as UTF-8 bytes
        bool imZeichen = false; // bytes of a UTF-8 file that end inside a character
    };
    Berichtigung gewandeltesEnde(const Wertlage& w) const;
    // The first well-formed tag with a length that starts in [von, bis), -1 when none.
    qsizetype ersterTagIn(qsizetype von, qsizetype bis) const;
    // What the file shows of how its lengths count line ends: values on several lines whose
    // length landed cleanly with no other reading, and values the line ends counted the other way
    // explained. Read once, by a reader of its own, when a value leaves the choice to the file.
    struct Belege
    {
        int wieGeschrieben = 0;
        int gewandelt = 0;
    };
    const Belege& belegeDerDatei();
    // The state of the record being read, handed through the steps of naechster.
    struct Satzlauf
    {
        size_t anzahl = 0; // tags kept
        size_t neu = 0; // of them taken anew, not found among the last record's tags
        qsizetype satzBytes = 0; // tag texts and values kept so far
        qsizetype eor = -2; // the next "<EOR>" from pos on (-1: none left), found once per record
        bool begonnen = false; // a tag of the record was read
    };
    // The steps of naechster, in order. The record's notes are forgotten and the header passed
    // over; the next tag is found (false at the end of the data), its text in tagText; an "<EOH>"
    // drops what was gathered; the value ends (wertEndeVon); the tag gets its place in the list
    // with its names (none for a tag left out, without a name or past a bound); the value is
    // stored.
    void beginneSatz(TAdifSatz& satz);
    bool findeTag(TAdifSatz& satz, Satzlauf& lauf, QByteArrayView& tagText);
    void neuerKopf(TAdifSatz& satz, Satzlauf& lauf);
    qsizetype wertEndeVon(TAdifSatz& satz, Satzlauf& lauf, QByteArrayView tagText, qsizetype doppel);
    TAdifTag* platzFuer(TAdifSatz& satz, Satzlauf& lauf, QByteArrayView tagText, QByteArrayView nameRoh,
        QByteArrayView nameT, qsizetype groesse);
    void setzeWert(TAdifSatz& satz, TAdifTag& tag, QByteArrayView roh);
    // Counts the non-blank text in [von, bis) as text between fields, keeping the first.
    void merkeZwischentext(TAdifSatz& satz, qsizetype von, qsizetype bis) const;

    QByteArrayView daten;
    qsizetype pos = 0;
    int zeileNr = 1;
    int satzNr = 0;
    bool vorigesCR = false;
    bool istUtf8 = false;
    bool istAscii = false;
    bool kopfGelesen = false; // an "<EOH>" or "<EOR>" was read: the file's header is behind
    qsizetype kopfEnde = 0; // the end of the file's header ("<EOH>" included), 0 for none
    bool nurBelegen = false; // a reader that gathers Belege: a choice left to the file is not made
    Belege gesammelt; // what this reader saw
    bool belegeGelesen = false;
    Belege belege; // of the whole file, once read
    uint64_t hashSaat = 0; // the name table's seed, drawn per reader
    // Brings a tag of the last records with this name (the tag text before any ":") to place
    // stelle of the list (from later places, or from the tags the last record left over); false
    // when there is none. schluessel gets the name's key when the search needed it (else 0).
    bool holeTag(std::vector<TAdifTag>& tags, size_t stelle, QByteArrayView nameRoh, uint32_t& schluessel);
    // Room at place stelle of the list for a tag the record adds; every field of it is set anew.
    void platzFuerNeuen(std::vector<TAdifTag>& tags, size_t stelle);
    // Cuts the list to its first anzahl tags, keeping some of the rest for the next records;
    // neu of them were taken anew.
    void legeZurueck(std::vector<TAdifTag>& tags, size_t anzahl, size_t neu);

    std::vector<Zeile> zeilen; // the kept tag texts with their names
    size_t namenAnzahl = 0;
    static constexpr size_t maxVorrat = 32;
    std::array<TAdifTag, maxVorrat> vorrat; // tags the last records did not use, with their names
    std::array<uint32_t, maxVorrat> vorratSchluessel {}; // their nameSchluessel, 0 for a free place
    size_t vorratNaechster = 0; // the oldest place of the ring, the next written over
    // Open addressing over the kept tag texts: 16 bits of the text's hash and below them the
    // entry's first line in `zeilen` + 1, 0 free. A place of another text is passed over on its
    // hash bits, without a visit to its entry.
    std::vector<uint32_t> namenPlatz;
    // The last record (of more than a handful of tags) took most of its tags anew (names not in
    // the record before's order): the next one writes its tags over the list in place and looks
    // nowhere else for a tag of the last record. Its tags come out the same either way.
    bool neueOrdnung = false;
    // The names of a tag text the table does not keep (too long, or the table full).
    QByteArray einzelnGanz;
    QByteArray einzelnName;
    QByteArray einzelnVoll;
};
