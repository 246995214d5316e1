// The ADIF reader's rule where a value with a length ends (the four steps the class's header
// describes): whether an end lands cleanly, the readings in bytes and in characters, the ends a
// file with changed line ends or another encoding explains, the choice between two clean
// readings by the file's other values, and the text left between fields.
#include "import/TAdifLeser.h"

#include "import/AdifBytes.h"
#include "platform/Cp1252.h"

#include <QSet>
#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

using namespace AdifBytes;

// Bytes of the UTF-8 sequence a lead byte starts; a stray byte counts as one.
int folgeLaenge(char c)
{
    const auto b = static_cast<unsigned char>(c);
    return b < 0xC0 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : b < 0xF8 ? 4 : 1;
}

// Blanks and line ends, then a tag or the end of the data.
bool vorTag(QByteArrayView d, qsizetype i)
{
    while (i < d.size() && (d[i] == ' ' || d[i] == '\t' || d[i] == '\r' || d[i] == '\n'))
        ++i;
    return i >= d.size() || d[i] == '<';
}

// The next well-formed tag from i on but "<EOH>", which never ends a value's text; the end of the
// data when none follows.
qsizetype naechsterTag(QByteArrayView d, qsizetype i)
{
    for (i = findeZeichen(d, '<', i); i >= 0; i = findeZeichen(d, '<', i + 1)) {
        bool eoh = false;
        if (tagSchluss(d, i, &eoh) >= 0 && !eoh)
            return i;
    }
    return d.size();
}

// The tag a value now ends before, as the file writes it, or the end of the data.
QString folgtText(QByteArrayView d, qsizetype ende)
{
    while (ende < d.size() && leerzeichen(d[ende]))
        ++ende;
    const qsizetype schluss = tagSchluss(d, ende);
    return schluss < 0 ? QStringLiteral("am Dateiende")
                       : QStringLiteral("vor ") + QString::fromLatin1(d.sliced(ende, schluss - ende + 1));
}

// How the length counted, for the report.
QString zaehlweise(bool zeilenenden, int wie, bool utf8Bytes)
{
    QStringList teile;
    if (zeilenenden)
        teile << (wie == 1 ? QStringLiteral("zählt die Zeilenenden als CR LF, die Datei hat nur LF")
                : wie == 2 ? QStringLiteral("zählt die Zeilenenden als LF, die Datei hat CR LF")
                           : QStringLiteral("zählt die Zeilenenden als CR LF, die Datei hat nur CR"));
    if (utf8Bytes)
        teile << QStringLiteral("zählt UTF-8-Bytes, die Datei ist Windows-1252");
    return teile.join(QStringLiteral(" und "));
}

} // namespace

bool TAdifLeser::landetSauber(QByteArrayView d, qsizetype ende)
{
    if (ende < 0 || ende > d.size())
        return false;
    while (ende < d.size() && leerzeichen(d[ende]))
        ++ende;
    bool eoh = false;
    return ende == d.size() || (tagSchluss(d, ende, &eoh) >= 0 && !eoh);
}

bool TAdifLeser::endetSauber(qsizetype ende, qsizetype grenze) const
{
    if (!landetSauber(daten, ende))
        return false;
    // Past the record's "<EOR>" a value holds at most MaxEigeneEOR of its own: a wrong length
    // that happens to land cleanly many records on swallows none of them.
    int k = 0;
    for (qsizetype i = grenze; i < ende; i = findeEOR(daten, i + 1, daten.size()))
        if (i < 0 || ++k > MaxEigeneEOR)
            return i < 0;
    return true;
}

qsizetype TAdifLeser::ersterTagIn(qsizetype von, qsizetype bis) const
{
    bis = std::min(bis, daten.size());
    for (qsizetype i = findeZeichen(daten, '<', von); i >= 0 && i < bis;
         i = findeZeichen(daten, '<', i + 1)) {
        bool eoh = false;
        const qsizetype zu = tagSchluss(daten, i, &eoh);
        if (zu >= 0 && !eoh && daten.sliced(i, zu - i).contains(':'))
            return i;
    }
    return -1;
}

qsizetype TAdifLeser::zeichenEnde(qsizetype von, qint64 n, qsizetype grenze, int weiter) const
{
    qsizetype i = von;
    qsizetype bis = grenze;
    for (qint64 k = 0; k < n; ++k) {
        if (i >= bis) {
            if (i >= daten.size() || weiter-- == 0)
                return -1;
            const qsizetype naechstes = findeEOR(daten, i + 1, daten.size());
            bis = naechstes < 0 ? daten.size() : naechstes;
        }
        i = std::min(daten.size(), i + folgeLaenge(daten[i]));
    }
    return i;
}

qsizetype TAdifLeser::wertEnde(qint64 n, qsizetype grenze, bool& fraglich) const
{
    const qsizetype bytes = pos + qsizetype(n);
    fraglich = false;
    if (!istUtf8 || istAscii)
        return bytes;
    const qsizetype zeichen = zeichenEnde(pos, n, grenze, 0);
    if (zeichen == bytes)
        return bytes;
    // The reading of the length that lands cleanly, bytes first.
    if (endetSauber(bytes, grenze))
        return bytes;
    if (zeichen >= 0 && endetSauber(zeichen, grenze))
        return zeichen;
    // Neither does: the rule's other steps decide. Until then: counting bytes would leave half a
    // character, or text before the next tag that counting characters takes in: the writer
    // counted characters.
    fraglich = true;
    if (zeichen < 0)
        return bytes;
    if (istFolgebyte(daten, bytes) || (!vorTag(daten, bytes) && vorTag(daten, zeichen)))
        return zeichen;
    return bytes;
}

TAdifLeser::Berichtigung TAdifLeser::gewandeltesEnde(const Wertlage& w) const
{
    const bool utf8 = istUtf8 && !istAscii;
    // A Windows-1252 file whose writer counted its characters as UTF-8 bytes.
    const bool w1252 = !istUtf8;
    const char* d = daten.data();
    // How far the search looks: past the record's end up to MaxEigeneEOR more "<EOR>", found as it
    // goes: a value that ends soon costs no look further.
    qsizetype bis = w.grenze;
    int eorWeiter = 0;
    // What the value holds up to the place looked at: bytes, characters, the UTF-8 bytes of its
    // Windows-1252 characters, LF alone, CR LF, CR alone.
    qint64 bytes = 0;
    qint64 zeichen = 0;
    qint64 u8 = 0;
    qint64 lf = 0;
    qint64 crlf = 0;
    qint64 cr = 0;
    const auto passt = [&](qint64 mehr, bool& alsU8) {
        alsU8 = false;
        if (bytes + mehr == w.n || (utf8 && zeichen + mehr == w.n))
            return true;
        alsU8 = w1252 && u8 > bytes && u8 + mehr == w.n;
        return alsU8;
    };
    for (qsizetype i = w.anfang;; ++i) {
        // No end between the CR and the LF of a line end.
        const bool inZeilenende = i > w.anfang && i < daten.size() && d[i] == '\n' && d[i - 1] == '\r';
        if (!inZeilenende) {
            bool alsU8 = false;
            Zeilenzaehlung wie = Zeilenzaehlung::keine;
            if (lf > 0 && crlf == 0 && passt(lf, alsU8))
                wie = Zeilenzaehlung::lfAlsCrLf;
            else if (crlf > 0 && lf == 0 && passt(-crlf, alsU8))
                wie = Zeilenzaehlung::lfAlsEins;
            else if (cr > 0 && lf == 0 && crlf == 0 && passt(cr, alsU8))
                wie = Zeilenzaehlung::crAlsCrLf;
            else if (passt(0, alsU8) && alsU8)
                wie = Zeilenzaehlung::keine;
            else
                alsU8 = false;
            if ((wie != Zeilenzaehlung::keine || alsU8) && endetSauber(i, w.grenze))
                return { i, wie, alsU8, false };
        }
        // Every count only grows from here: past the length, no end can fit it.
        if (i >= daten.size() || (utf8 ? zeichen : bytes) - crlf > w.n)
            return {};
        if (i >= bis) {
            if (eorWeiter++ == MaxEigeneEOR)
                return {};
            const qsizetype naechstes = findeEOR(daten, i + 1, daten.size());
            bis = naechstes < 0 ? daten.size() : naechstes;
        }
        const char c = d[i];
        const auto b = static_cast<unsigned char>(c);
        ++bytes;
        zeichen += (b & 0xC0) != 0x80;
        // A Windows-1252 byte from 0x80 on is two UTF-8 bytes, three for most of 0x80 to 0x9F.
        u8 += b < 0x80 ? 1 : b >= 0xA0 ? 2 : Cp1252::toUnicode(&c, 1).toUtf8().size();
        if (c == '\r') {
            ++cr;
        } else if (c == '\n') {
            if (i > w.anfang && d[i - 1] == '\r') {
                --cr;
                ++crlf;
            } else {
                ++lf;
            }
        }
    }
}

qsizetype TAdifLeser::pruefeEnde(TAdifSatz& satz, QByteArrayView tagText, const Wertlage& w)
{
    const qsizetype groesse = daten.size();
    const QString tag = QStringLiteral("<%1>").arg(QString::fromLatin1(tagText.toByteArray()));
    // The lines are counted again when the end moves.
    const auto geheBis = [this, &w](qsizetype ende) {
        if (ende != pos) {
            pos = w.anfang;
            zeileNr = w.zeile;
            vorigesCR = w.cr;
            gehe(ende);
        }
        return ende;
    };
    const auto berichtige = [&](qsizetype ende, const QString& wie) {
        if (satz.berichtigt++ == 0)
            satz.berichtigtWie
                = QStringLiteral("Länge von %1 %2; Wert endet %3").arg(tag, wie, folgtText(daten, ende));
        return geheBis(ende);
    };
    // 1. Where the length says, in bytes or characters, when that lands cleanly.
    qsizetype ende = -1;
    if (w.n <= groesse - w.anfang && endetSauber(w.anfang + qsizetype(w.n), w.grenze)) {
        ende = w.anfang + qsizetype(w.n);
    } else if (istUtf8 && !istAscii) {
        const qsizetype z = zeichenEnde(w.anfang, w.n, w.grenze, MaxEigeneEOR);
        if (z >= 0 && endetSauber(z, w.grenze))
            ende = z;
    }
    if (ende >= 0)
        return geheBis(waehleLesart(satz, tagText, w, ende));
    // 2. Where the file explains it: bytes of a UTF-8 file that stop inside a character end with
    // it, and lengths that counted the line ends the other way or a Windows-1252 file's
    // characters as UTF-8 bytes end where that count gives.
    if (istUtf8 && !istAscii && w.n < groesse - w.anfang && istFolgebyte(daten, w.anfang + qsizetype(w.n))) {
        qsizetype e = w.anfang + qsizetype(w.n);
        while (istFolgebyte(daten, e))
            ++e;
        if (endetSauber(e, w.grenze))
            return berichtige(e, QStringLiteral("endet in einem UTF-8-Zeichen"));
    }
    if (const Berichtigung b = gewandeltesEnde(w); b.ende >= 0) {
        if (b.wie != Zeilenzaehlung::keine)
            ++gesammelt.gewandelt;
        return berichtige(b.ende, zaehlweise(b.wie != Zeilenzaehlung::keine, int(b.wie), b.utf8Bytes));
    }
    // 3. A length that reaches into a well-formed tag ends before it: the tag and its value are
    // read.
    const qsizetype angegeben
        = std::min<qsizetype>(w.grenze, w.n < groesse - w.anfang ? w.anfang + qsizetype(w.n) : groesse);
    if (const qsizetype t = ersterTagIn(w.anfang, std::max(angegeben, w.ende)); t >= 0) {
        return berichtige(t, QStringLiteral("reicht in das nächste Feld"));
    }
    // 3b. A length that ends inside a word, the value's text running on without a break to the
    // next well-formed tag of the record, is short by what it cut: the value ends before that
    // tag (its blanks aside). So does one that ends at a blank one or two bytes before the end of
    // the value's text on its line ("Hans P" read as "Hans"): no writer's note is that short. A
    // length ending at a blank before more text leaves a writer's note after the value, said
    // below.
    if (!w.ueber && w.ende > w.anfang && w.ende < groesse && daten[w.ende] != '<') {
        const bool imWort = !leerzeichen(daten[w.ende - 1]) && !leerzeichen(daten[w.ende]);
        const qsizetype t = naechsterTag(daten, w.ende);
        if (t <= w.grenze) {
            qsizetype e = t;
            while (e > w.ende && leerzeichen(daten[e - 1]))
                --e;
            const QByteArrayView rest = daten.sliced(w.ende, e - w.ende);
            const auto zeilenende = [](char c) { return c == '\n' || c == '\r'; };
            const bool kurzerRest = e - w.ende <= MaxKurzerRest && !zeilenende(daten[w.ende - 1])
                && !rest.contains('\n') && !rest.contains('\r');
            if (e > w.ende && (imWort || kurzerRest) && endetSauber(e, w.grenze))
                return berichtige(e, QStringLiteral("ist zu kurz"));
        }
    }
    // 4. Where its length says, never past the record's end.
    if (w.ueber) {
        if (satz.gekuerzt.isEmpty())
            satz.gekuerzt = QStringLiteral("Länge von %1 reicht über das Satzende").arg(tag);
        return w.ende;
    }
    qsizetype t = w.ende;
    while (t < groesse && leerzeichen(daten[t]))
        ++t;
    if (t >= groesse || !satz.beschaedigt.isEmpty())
        return w.ende;
    // What follows up to the next tag belongs to no field. After a value on several lines only a
    // well-formed tag ends it, and "<EOH>" only right after it in the file's header: a "<" there
    // more likely belongs to the value whose length the file contradicts.
    const bool mehrzeilig = zeileNr != w.zeile;
    bool eoh = false;
    if (daten[t] == '<' && (!mehrzeilig || (tagSchluss(daten, t, &eoh) >= 0 && !(eoh && kopfGelesen))))
        return w.ende;
    qsizetype bis = groesse;
    if (mehrzeilig) {
        bis = naechsterTag(daten, t);
    } else if (const qsizetype auf = findeZeichen(daten, '<', t); auf >= 0) {
        bis = auf;
    }
    merkeZwischentext(satz, w.ende, bis);
    // One or two bytes of text right after the value that no mend explains are more likely the
    // end of the value the length cut than a note: the field was not taken whole.
    qsizetype r = bis;
    while (r > w.ende && leerzeichen(daten[r - 1]))
        --r;
    if (r - w.ende <= MaxKurzerRest && satz.wertRest++ == 0) {
        const QByteArrayView rest = getrimmtRoh(daten.sliced(w.ende, r - w.ende));
        satz.wertRestWie
            = QStringLiteral("Länge von %1 endet vor \"%2\"")
                  .arg(tag, istUtf8 ? QString::fromUtf8(rest) : Cp1252::toUnicode(rest.data(), rest.size()));
    }
    if (mehrzeilig)
        gehe(bis);
    return w.ende;
}

qsizetype TAdifLeser::waehleLesart(TAdifSatz& satz, QByteArrayView tagText, const Wertlage& w, qsizetype ende)
{
    const QString tag = QStringLiteral("<%1>").arg(QString::fromLatin1(tagText.toByteArray()));
    const auto nurLeer = [this](qsizetype a, qsizetype b) {
        for (qsizetype i = std::min(a, b); i < std::max(a, b); ++i)
            if (!leerzeichen(daten[i]))
                return false;
        return true;
    };
    const auto zweideutig = [&](const QString& wie) {
        if (satz.zweideutig++ == 0)
            satz.zweideutigWie
                = QStringLiteral("Länge von %1 endet sauber %2, %3; Wert wie angegeben gelesen")
                      .arg(tag, folgtText(daten, ende), wie);
    };
    // The line ends counted the other way end it cleanly elsewhere as well: the file's other
    // values tell how its lengths count them, and where they tell nothing, the length holds.
    bool zeilen = false;
    for (qsizetype i = w.anfang; i < ende && !zeilen; ++i)
        zeilen = daten[i] == '\n' || daten[i] == '\r';
    if (zeilen) {
        const Berichtigung b = gewandeltesEnde(w);
        if (b.ende >= 0 && b.wie != Zeilenzaehlung::keine && !nurLeer(b.ende, ende)) {
            if (nurBelegen)
                return ende;
            const Belege& f = belegeDerDatei();
            if (f.gewandelt > f.wieGeschrieben) {
                if (satz.berichtigt++ == 0)
                    satz.berichtigtWie
                        = QStringLiteral("Länge von %1 %2, wie die übrigen Werte der Datei; Wert endet %3")
                              .arg(tag, zaehlweise(true, int(b.wie), b.utf8Bytes), folgtText(daten, b.ende));
                return b.ende;
            }
            if (f.wieGeschrieben <= f.gewandelt)
                zweideutig(
                    QStringLiteral("mit den Zeilenenden anders gezählt %1").arg(folgtText(daten, b.ende)));
            return ende;
        }
        // Only a value no other count of its line ends ends cleanly shows how the file counts
        // them: one whose two readings differ in blanks alone (a line end or a blank before the
        // next field, as writers put them) takes the same either way and tells nothing.
        if (b.ende < 0 || b.wie == Zeilenzaehlung::keine)
            ++gesammelt.wieGeschrieben;
    }
    // A tag in the value from which a whole other reading runs: the value may hold a field.
    QSet<qsizetype> ohneAndere;
    for (qsizetype t = ersterTagIn(w.anfang, ende); t >= 0 && !nurBelegen; t = ersterTagIn(t + 1, ende)) {
        if (andereLesart(t, ende, w.grenze, ohneAndere)) {
            const qsizetype schluss = tagSchluss(daten, t);
            const QByteArrayView text = daten.sliced(t + 1, schluss - t - 1);
            zweideutig(QStringLiteral("schließt aber %1 ein")
                           .arg(QString::fromLatin1(text.toByteArray()).prepend(u'<').append(u'>')));
            break;
        }
    }
    return ende;
}

bool TAdifLeser::andereLesart(
    qsizetype t, qsizetype ende, qsizetype grenze, QSet<qsizetype>& ohneAndere) const
{
    // The other reading ends the value before the tag at t and reads on from there: that tag's
    // length, and that of each tag it lands before inside the value, must land cleanly until one
    // reaches the value's declared end, a field boundary of both readings. Where one of them lands
    // nowhere cleanly, the other reading only stood by cutting into the value's text, which holds
    // a tag's text as any other: the length as written is the one reading. Tags a failed walk
    // passed are not walked again: the values' tags cost one walk, however many there are.
    std::vector<qsizetype> gegangen;
    const auto ohne = [&] {
        for (const qsizetype g : gegangen)
            ohneAndere.insert(g);
        return false;
    };
    while (t < ende) {
        if (ohneAndere.contains(t))
            return ohne();
        gegangen.push_back(t);
        const qsizetype schluss = tagSchluss(daten, t);
        if (schluss < 0)
            return ohne();
        const QByteArrayView text = daten.sliced(t + 1, schluss - t - 1);
        const qsizetype doppel = text.indexOf(':');
        // An "<EOR>" in the value ends a record in the other reading: what follows is left open.
        if (doppel < 0)
            return true;
        const qint64 n = laengeAus(text, doppel);
        if (n > daten.size() - schluss - 1)
            return ohne();
        const qsizetype e = schluss + 1 + qsizetype(n);
        if (!endetSauber(e, grenze))
            return ohne();
        t = e;
        while (t < daten.size() && leerzeichen(daten[t]))
            ++t;
    }
    return true;
}

const TAdifLeser::Belege& TAdifLeser::belegeDerDatei()
{
    if (!belegeGelesen) {
        belegeGelesen = true;
        TAdifLeser probe(daten);
        probe.nurBelegen = true;
        TAdifSatz s;
        while (probe.naechster(s)) { }
        belege = probe.gesammelt;
    }
    return belege;
}

qsizetype TAdifLeser::wertMitLaenge(TAdifSatz& satz, QByteArrayView tagText, qint64 n, qsizetype grenze)
{
    const qsizetype anfang = pos;
    const bool ueber = n > grenze - pos;
    bool fraglich = false;
    // Without a byte from 0x80 on, bytes and characters are one: no call for that.
    const qsizetype ende = istAscii || !istUtf8 ? pos + (ueber ? grenze - pos : qsizetype(n))
                                                : wertEnde(ueber ? grenze - pos : n, grenze, fraglich);
    // Counted in bytes and in characters it ends elsewhere, neither cleanly: the rule decides.
    const bool sauber = !ueber && !fraglich && endetSauber(ende, grenze);
    const int zeileVorher = zeileNr;
    const bool crVorher = vorigesCR;
    gehe(ende);
    // Mostly a value on one line ends cleanly and holds no "<": no other reading can end it.
    if (sauber && zeileNr == zeileVorher && findeZeichen(daten.first(ende), '<', anfang) < 0) [[likely]]
        return ende;
    return pruefeEnde(satz, tagText, Wertlage { anfang, ende, n, grenze, zeileVorher, crVorher, ueber });
}
