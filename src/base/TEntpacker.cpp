#include "base/TEntpacker.h"

#include <algorithm>
#include <brotli/decode.h>
#include <cstdint>
#include <cstring>
#include <zlib.h>
#include <zstd.h>
#include <zstd_errors.h>

struct TEntpacker::Zustand
{
    Art art = Art::Keine;
    QByteArray eingabe;
    qsizetype pos = 0; // bytes of eingabe used up
    bool ende = false;
    QString fehler;

    z_stream zlib {};
    bool zlibBereit = false;
    BrotliDecoderState* brotli = nullptr;
    ZSTD_DStream* zstd = nullptr;

    ~Zustand()
    {
        if (zlibBereit)
            inflateEnd(&zlib);
        if (brotli)
            BrotliDecoderDestroyInstance(brotli);
        if (zstd)
            ZSTD_freeDStream(zstd);
    }

    qsizetype rest() const { return eingabe.size() - pos; }
    const unsigned char* daten() const
    {
        return reinterpret_cast<const unsigned char*>(eingabe.constData()) + pos;
    }
    void beschaedigt() { fehler = QStringLiteral("die gepackten Daten sind beschädigt"); }
    void nachDemEnde() { fehler = QStringLiteral("nach dem Ende der gepackten Daten folgen weitere Bytes"); }

    // What follows the end of a gzip member or a zstd frame: another one, bytes that belong to
    // none (not damage: the stream itself was whole), or too few bytes yet to tell.
    enum class Folge { Glied, Fremd, Offen };
    Folge beginntMit(const unsigned char* magie, qsizetype n) const
    {
        const qsizetype k = std::min(rest(), n);
        if (std::memcmp(daten(), magie, size_t(k)) != 0)
            return Folge::Fremd;
        return k < n ? Folge::Offen : Folge::Glied;
    }
    Folge folgtGzipGlied() const
    {
        static constexpr unsigned char kopf[] = { 0x1F, 0x8B };
        return beginntMit(kopf, 2);
    }
    Folge folgtZstdRahmen() const
    {
        // A frame or a skippable frame, each opened by its magic number (little-endian); the
        // skippable ones use sixteen numbers that differ in the low four bits.
        const bool ueberspringbar = (daten()[0] & 0xF0) == (ZSTD_MAGIC_SKIPPABLE_START & 0xF0);
        const uint32_t zahl
            = ueberspringbar ? (ZSTD_MAGIC_SKIPPABLE_START | (daten()[0] & 0x0F)) : ZSTD_MAGICNUMBER;
        const unsigned char magie[]
            = { static_cast<unsigned char>(zahl), static_cast<unsigned char>(zahl >> 8),
                  static_cast<unsigned char>(zahl >> 16), static_cast<unsigned char>(zahl >> 24) };
        return beginntMit(magie, 4);
    }

    // zlib starts when the form is known: "deflate" is meant as the zlib format, but some servers
    // send the bare deflate stream; its first two bytes tell which.
    bool starteZlib()
    {
        int fenster = 16 + MAX_WBITS; // gzip
        if (art == Art::Deflate) {
            if (rest() < 2)
                return false;
            const unsigned kopf = unsigned(daten()[0]) * 256 + daten()[1];
            const bool zlibKopf = (daten()[0] & 0x0F) == Z_DEFLATED && kopf % 31 == 0;
            fenster = zlibKopf ? MAX_WBITS : -MAX_WBITS;
        }
        if (inflateInit2(&zlib, fenster) != Z_OK) {
            fehler = QStringLiteral("zu wenig Arbeitsspeicher zum Entpacken");
            return false;
        }
        zlibBereit = true;
        return true;
    }

    qsizetype zlibSchritt(char* aus, qsizetype platz)
    {
        if (!zlibBereit && !starteZlib())
            return 0;
        qsizetype n = 0;
        while (n < platz && fehler.isEmpty()) {
            zlib.next_in = const_cast<Bytef*>(daten());
            zlib.avail_in = uInt(std::min<qsizetype>(rest(), 1 << 30));
            zlib.next_out = reinterpret_cast<Bytef*>(aus + n);
            zlib.avail_out = uInt(platz - n);
            const uInt vorherIn = zlib.avail_in;
            const int rc = inflate(&zlib, Z_NO_FLUSH);
            const qsizetype genommen = vorherIn - zlib.avail_in;
            const qsizetype gemacht = (platz - n) - zlib.avail_out;
            pos += genommen;
            n += gemacht;
            if (rc == Z_STREAM_END) {
                ende = true;
                if (rest() == 0)
                    break;
                // gzip allows members one after another: the next one starts where this ended.
                const Folge folge = art == Art::Gzip ? folgtGzipGlied() : Folge::Fremd;
                if (folge == Folge::Fremd)
                    nachDemEnde();
                if (folge != Folge::Glied)
                    break;
                inflateReset(&zlib);
                ende = false;
                continue;
            }
            if (rc == Z_BUF_ERROR || (genommen == 0 && gemacht == 0))
                break; // needs more input
            if (rc != Z_OK) {
                beschaedigt();
                break;
            }
        }
        return n;
    }

    qsizetype brotliSchritt(char* aus, qsizetype platz)
    {
        if (!brotli && !(brotli = BrotliDecoderCreateInstance(nullptr, nullptr, nullptr))) {
            fehler = QStringLiteral("zu wenig Arbeitsspeicher zum Entpacken");
            return 0;
        }
        if (ende) {
            nachDemEnde();
            return 0;
        }
        size_t verfuegbarIn = size_t(rest());
        const uint8_t* in = daten();
        size_t verfuegbarAus = size_t(platz);
        auto* ausZeiger = reinterpret_cast<uint8_t*>(aus);
        const BrotliDecoderResult rc
            = BrotliDecoderDecompressStream(brotli, &verfuegbarIn, &in, &verfuegbarAus, &ausZeiger, nullptr);
        pos += rest() - qsizetype(verfuegbarIn);
        if (rc == BROTLI_DECODER_RESULT_ERROR)
            beschaedigt();
        else if (rc == BROTLI_DECODER_RESULT_SUCCESS) {
            ende = true;
            if (rest() > 0)
                nachDemEnde();
        }
        return platz - qsizetype(verfuegbarAus);
    }

    qsizetype zstdSchritt(char* aus, qsizetype platz)
    {
        if (!zstd) {
            if (!(zstd = ZSTD_createDStream())) {
                fehler = QStringLiteral("zu wenig Arbeitsspeicher zum Entpacken");
                return 0;
            }
            // A frame names the window it needs, and the decoder would take up to 128 MiB for
            // it: a stream keeps to the 8 MiB that HTTP allows this form.
            ZSTD_DCtx_setParameter(zstd, ZSTD_d_windowLogMax, 23);
        }
        ZSTD_outBuffer out { aus, size_t(platz), 0 };
        while (out.pos < out.size && fehler.isEmpty()) {
            // Frames may follow one another; the bytes after one must open the next.
            if (ende && rest() > 0) {
                const Folge folge = folgtZstdRahmen();
                if (folge == Folge::Fremd)
                    nachDemEnde();
                if (folge != Folge::Glied)
                    break;
            }
            ZSTD_inBuffer in { daten(), size_t(rest()), 0 };
            const size_t vorherAus = out.pos;
            const size_t rc = ZSTD_decompressStream(zstd, &out, &in);
            pos += qsizetype(in.pos);
            if (ZSTD_isError(rc)) {
                if (ZSTD_getErrorCode(rc) == ZSTD_error_frameParameter_windowTooLarge)
                    fehler = QStringLiteral("die gepackten Daten verlangen mehr Arbeitsspeicher als erlaubt");
                else
                    beschaedigt();
                break;
            }
            // 0: a frame is complete and all of it handed out; frames may follow one another.
            ende = rc == 0;
            if (in.pos == 0 && out.pos == vorherAus)
                break; // needs more input
            if (ende && rest() == 0)
                break;
        }
        return qsizetype(out.pos);
    }
};

TEntpacker::TEntpacker(Art art)
    : z(std::make_unique<Zustand>())
{
    z->art = art;
    if (art == Art::Unbekannt)
        z->fehler = QStringLiteral("die Art der Packung ist unbekannt");
}

TEntpacker::~TEntpacker() = default;

void TEntpacker::gib(const QByteArray& gepackt)
{
    if (z->pos > 0) {
        z->eingabe.remove(0, z->pos);
        z->pos = 0;
    }
    z->eingabe += gepackt;
}

QByteArray TEntpacker::naechstes(qsizetype hoechstens)
{
    if (!z->fehler.isEmpty() || hoechstens <= 0)
        return {};
    if (z->art == Art::Keine) {
        const QByteArray stueck = z->eingabe.mid(z->pos, hoechstens);
        z->pos += stueck.size();
        return stueck;
    }
    if (z->ende && z->rest() == 0)
        return {};
    QByteArray aus(hoechstens, Qt::Uninitialized);
    qsizetype n = 0;
    switch (z->art) {
    case Art::Gzip:
    case Art::Deflate:
        n = z->zlibSchritt(aus.data(), hoechstens);
        break;
    case Art::Brotli:
        n = z->brotliSchritt(aus.data(), hoechstens);
        break;
    case Art::Zstd:
        n = z->zstdSchritt(aus.data(), hoechstens);
        break;
    case Art::Keine:
    case Art::Unbekannt:
        break;
    }
    aus.truncate(n);
    return aus;
}

bool TEntpacker::amEnde() const
{
    return z->art == Art::Keine || (z->ende && z->fehler.isEmpty() && z->rest() == 0);
}

QString TEntpacker::fehler() const
{
    return z->fehler;
}
