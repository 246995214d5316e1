#include "import/TextZeile.h"

#include "logbook/GetrennteWerte.h"
#include "platform/Cp1252.h"
#include "platform/DateiPruefung.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>

QChar TextZeile::Trennzeichen(QChar gespeichert)
{
    return gespeichert.unicode() == 8 ? QChar(u'\t') : gespeichert;
}

QChar TextZeile::TrennzErsatz(QChar trennz)
{
    // The QSO store splits the stored lines: it must know the same stand-in.
    return GetrennteWerte::Ersatz(trennz);
}

namespace {

// Position of the qualifier that closes a value opened at auf, skipping doubled ones; -1 when
// the value never closes.
qsizetype schliessendesZeichen(const QString& z, qsizetype auf, QChar q)
{
    qsizetype k = auf + 1;
    while (k < z.size()) {
        if (z.at(k) != q) {
            ++k;
            continue;
        }
        if (k + 1 < z.size() && z.at(k + 1) == q) {
            k += 2;
            continue;
        }
        return k;
    }
    return -1;
}

} // namespace

QString TextZeile::Normalisiere(const QString& zeile, QChar trennz, bool zusammen, QChar textzeichen)
{
    const bool mitQ = !textzeichen.isNull() && textzeichen != trennz;
    const QChar ersatz = TrennzErsatz(trennz);
    QString aus;
    aus.reserve(zeile.size());
    bool spaltenAnfang = true; // only blanks since the last separator
    bool vorigTrennz = false; // the character before was a separator outside a value
    qsizetype i = 0;
    while (i < zeile.size()) {
        const QChar c = zeile.at(i);
        if (mitQ && c == textzeichen) {
            const qsizetype zu = spaltenAnfang ? schliessendesZeichen(zeile, i, textzeichen) : -1;
            if (zu >= 0) {
                for (qsizetype k = i + 1; k < zu; ++k) {
                    const QChar w = zeile.at(k);
                    if (w != textzeichen)
                        aus += w == trennz ? ersatz : w;
                }
                i = zu + 1;
            } else {
                ++i; // a stray qualifier is dropped
            }
            spaltenAnfang = false;
            vorigTrennz = false;
            continue;
        }
        if (c == trennz) {
            if (!(zusammen && vorigTrennz))
                aus += c;
            vorigTrennz = true;
            spaltenAnfang = true;
            ++i;
            continue;
        }
        aus += c;
        vorigTrennz = false;
        if (c != u' ')
            spaltenAnfang = false;
        ++i;
    }
    return aus;
}

QStringList TextZeile::Felder(const QString& normalisiert, QChar trennz)
{
    return GetrennteWerte::Teile(normalisiert, trennz);
}

QString TextZeile::Dekodiere(const QByteArray& zeile)
{
    return Cp1252::utf8OderAnsi(zeile);
}

namespace {

// Hands each line's bytes (without its line end) to f, at most maxZeilen (all when < 0): LF, CR
// and CR LF end a line, a UTF-8 byte-order mark is dropped. The one place lines are cut.
template <typename F> void jedeZeile(const QByteArray& inhalt, int maxZeilen, F f)
{
    qsizetype anfang = inhalt.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    qsizetype i = anfang;
    const qsizetype n = inhalt.size();
    int anzahl = 0;
    while (i < n && (maxZeilen < 0 || anzahl < maxZeilen)) {
        const char c = inhalt.at(i);
        if (c != '\n' && c != '\r') {
            ++i;
            continue;
        }
        f(inhalt.mid(anfang, i - anfang));
        ++anzahl;
        i += (c == '\r' && i + 1 < n && inhalt.at(i + 1) == '\n') ? 2 : 1;
        anfang = i;
    }
    if (anfang < n && (maxZeilen < 0 || anzahl < maxZeilen))
        f(inhalt.mid(anfang));
}

} // namespace

QStringList TextZeile::Zeilen(const QByteArray& inhalt, int maxZeilen)
{
    QStringList zeilen;
    jedeZeile(inhalt, maxZeilen, [&zeilen](const QByteArray& z) { zeilen << Dekodiere(z); });
    return zeilen;
}

QList<int> TextZeile::Windows1252Zeilen(const QByteArray& inhalt)
{
    // Decided as Dekodiere decides each line: a line beyond ASCII is UTF-8 where it decodes
    // without error.
    QList<int> keinUtf8;
    int richtig = 0;
    int nr = 0;
    jedeZeile(inhalt, -1, [&](const QByteArray& z) {
        ++nr;
        if (std::all_of(z.begin(), z.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
            return;
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        // The decoder works when its result is taken.
        const QString text = utf8.decode(z);
        if (utf8.hasError())
            keinUtf8 << nr;
        else
            ++richtig;
    });
    const bool utf8Datei = inhalt.startsWith("\xEF\xBB\xBF") || richtig > keinUtf8.size();
    return utf8Datei ? keinUtf8 : QList<int> {};
}

bool TextZeile::LeseZeilen(const QString& datei, int maxZeilen, QStringList& zeilen)
{
    zeilen.clear();
    QFile f(datei);
    if (!DateiPruefung::Oeffne(f, QIODevice::ReadOnly))
        return false;
    if (maxZeilen < 0) {
        const QByteArray alles = f.readAll();
        if (f.error() != QFileDevice::NoError)
            return false;
        zeilen = Zeilen(alles, -1);
        return true;
    }
    // Only as much of the file as the lines need: a preview of a large file reads its head.
    QByteArray kopf;
    for (;;) {
        const QByteArray stueck = f.read(64 * 1024);
        if (f.error() != QFileDevice::NoError) {
            zeilen.clear();
            return false;
        }
        kopf += stueck;
        if (stueck.isEmpty())
            break;
        qsizetype enden = 0;
        for (char c : kopf)
            enden += (c == '\n' || c == '\r');
        // CR LF counts twice here; one more chunk settles a CR at the chunk's end.
        if (enden > 2 * qsizetype(maxZeilen) + 1)
            break;
    }
    zeilen = Zeilen(kopf, maxZeilen);
    return true;
}
