/*
 * Chooses column names of at most 11 characters for the fields of a file and remembers which field
 * holds which. fuer tries the cut name first, then one built from the start and end of the full
 * name, then numbered ones; it enters the choice in vergeben and reports a changed name through
 * notiere. Names are looked up there in the form vergleichsForm makes, so spellings the log table
 * takes for one meet in one entry. Entries stay for the object's life, so the order of the calls
 * decides the names.
 */
#include "import/SpaltenNamen.h"

#include "platform/Cp1252.h"

#include <algorithm>
#include <optional>

namespace {

struct TagNummer
{
    const char* tag;
    const char* feldNr;
};

// Tags longer than 11 characters stand here cut, as "MY_GRIDSQUA", because the cut name is what
// gets looked up. A new tag must be in upper case, since feldNummer compares exactly.
constexpr TagNummer kTagNummern[] = { { "CALL", "RufZNr" }, { "MODE", "ModeNr" }, { "SUBMODE", "SubModeNr" },
    { "FREQ", "FreqNr" }, { "FREQ_TX", "FreqNr" }, { "BAND", "BandNr" }, { "BAND_TX", "BandNr" },
    { "DXCC", "DXCCNr" }, { "DOK", "DOKNr" }, { "DARC_DOK", "DOKNr" }, { "LDK", "LDKNr" },
    { "IOTA", "IOTANr" }, { "GRIDSQUARE", "LocatorNr" }, { "QSL_RCVD", "QSLrNr" }, { "QSL_RDK", "QSLrNr" },
    { "QSL_SENT", "QSLsNr" }, { "QSL_SDK", "QSLsNr" }, { "CQZ", "CQNr" }, { "CONT", "KontinentNr" },
    { "STATE", "StateNr" }, { "CNTY", "CountyNr" }, { "WAE", "WAENr" }, { "ITUZ", "ITUNr" },
    { "NAME", "NameNr" }, { "QTH", "QTHNr" }, { "RST_SENT", "RSTsNr" }, { "RST_RCVD", "RSTrNr" },
    { "SAT_NAME", "SATNr" }, { "QSL_VIA", "QSLviaNr" }, { "TIME_ON", "UTCNr" }, { "AGCW", "AGCWNr" },
    { "DIG", "DIGNr" }, { "TIME_OFF", "UTCEndNr" }, { "CALLCOMMENT", "CallRemNr" },
    { "CALLNOTIZ", "CallNotizNr" }, { "LOGNOTIZ", "LogNotizNr" }, { "NOTES", "LogNotizNr" },
    { "QSLMSG", "RemNr" }, { "TX_PWR", "MyPWrNr" }, { "EXCALL", "ExCallNr" }, { "RSTWKD", "RSTWKDNr" },
    { "RST_WKD", "RSTWKDNr" }, { "WKD", "WKDNr" }, { "QSO_WKD", "WKDNr" }, { "OWN_GRIDSQU", "EigLocNr" },
    { "MY_GRIDSQUA", "EigLocNr" }, { "OWN_TRX", "MyTRXNr" }, { "MY_TRX", "MyTRXNr" },
    { "OWN_ANT", "MyAntNr" }, { "MY_ANT", "MyAntNr" }, { "SPECIAL", "SpecialNr" }, { "MF_NO", "MFNr" },
    { "MF", "MFNr" }, { "FREQ_RX", "Freq2Nr" }, { "BAND_RX", "Band2Nr" } };

} // namespace

QString SpaltenNamen::gefaltet(const QString& s)
{
    QString r = s;
    for (QChar& c : r)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 'a' + 'A');
    return r;
}

namespace {

// Trimmed, blanks and minus signs as "_": what the automatic mapping makes of a name.
QString mitUnterstrich(const QString& name)
{
    QString n = name.trimmed();
    n.replace(u' ', u'_');
    n.replace(u'-', u'_');
    return n;
}

// Latin letters for the letters of scripts Windows-1252 lacks: enough to read a heading and to
// tell it from the next.
const char* lateinisch(char16_t c)
{
    struct Buchstabe
    {
        char16_t zeichen;
        const char* latein;
    };
    // Small letters only: lesbar lowers the letter for the search and restores the capital. An
    // empty entry means the letter is dropped, unlike the nullptr below for a letter not listed.
    static constexpr Buchstabe tabelle[] = { { u'а', "a" }, { u'б', "b" }, { u'в', "v" }, { u'г', "g" },
        { u'д', "d" }, { u'е', "e" }, { u'ж', "zh" }, { u'з', "z" }, { u'и', "i" }, { u'й', "y" },
        { u'к', "k" }, { u'л', "l" }, { u'м', "m" }, { u'н', "n" }, { u'о', "o" }, { u'п', "p" },
        { u'р', "r" }, { u'с', "s" }, { u'т', "t" }, { u'у', "u" }, { u'ф', "f" }, { u'х', "kh" },
        { u'ц', "ts" }, { u'ч', "ch" }, { u'ш', "sh" }, { u'щ', "shch" }, { u'ъ', "" }, { u'ы', "y" },
        { u'ь', "" }, { u'э', "e" }, { u'ю', "yu" }, { u'я', "ya" }, { u'ё', "yo" }, { u'є', "ye" },
        { u'і', "i" }, { u'ї', "yi" }, { u'ґ', "g" }, { u'ў', "u" }, { u'ђ', "dj" }, { u'ј', "j" },
        { u'љ', "lj" }, { u'њ', "nj" }, { u'ћ', "c" }, { u'џ', "dz" }, { u'α', "a" }, { u'β', "v" },
        { u'γ', "g" }, { u'δ', "d" }, { u'ε', "e" }, { u'ζ', "z" }, { u'η', "i" }, { u'θ', "th" },
        { u'ι', "i" }, { u'κ', "k" }, { u'λ', "l" }, { u'μ', "m" }, { u'ν', "n" }, { u'ξ', "x" },
        { u'ο', "o" }, { u'π', "p" }, { u'ρ', "r" }, { u'ς', "s" }, { u'σ', "s" }, { u'τ', "t" },
        { u'υ', "y" }, { u'φ', "f" }, { u'χ', "ch" }, { u'ψ', "ps" }, { u'ω', "o" }, { u'ł', "l" },
        { u'đ', "d" }, { u'ı', "i" }, { u'ħ', "h" } };
    for (const Buchstabe& b : tabelle)
        if (b.zeichen == c)
            return b.latein;
    return nullptr;
}

} // namespace

QString SpaltenNamen::lesbar(const QString& text)
{
    // Only the first Latin letter becomes a capital: "Щ" gives "Shch". An empty text drops the
    // letter, while nullopt sends the loop on to its next attempt.
    const auto latein = [](QChar c) {
        const char* l = lateinisch(c.toLower().unicode());
        QString t = l ? QString::fromLatin1(l) : QString();
        if (c.isUpper() && !t.isEmpty())
            t[0] = t[0].toUpper();
        return l ? std::optional<QString>(t) : std::nullopt;
    };
    QString r;
    for (const QChar c : text) {
        if (Cp1252::representable(c)) {
            r += c;
            continue;
        }
        // "й" and "ё" are letters of their own; a letter with a mark Windows-1252 lacks ("ą",
        // "ś", "ά") keeps its letter.
        const QString zerlegt = QString(c).normalized(QString::NormalizationForm_D);
        const QChar grund = zerlegt.isEmpty() ? c : zerlegt.front();
        // The whole letter is tried before its base: "й" decomposes to "и" and a mark and would
        // otherwise give "i" instead of "y". "ą" becomes "a" by the second test, "ά" by the third.
        if (const std::optional<QString> t = latein(c))
            r += *t;
        else if (Cp1252::representable(grund))
            r += grund;
        else if (const std::optional<QString> g = latein(grund))
            r += *g;
        else
            r += u'_';
    }
    return r;
}

QString SpaltenNamen::spaltenForm(const QString& name)
{
    return mitUnterstrich(name).left(11);
}

QString SpaltenNamen::vergleichsForm(const QString& name)
{
    return gefaltet(spaltenForm(name));
}

// One pass: zweiter is the first index whose folded name was seen before, erster the place where
// it was seen. "A", "b", "B", "a" give 1 and 2. Blanks and minus signs are not converted here, so
// "MY FIELD" and "MY_FIELD" count as two names.
bool SpaltenNamen::gleichePaar(const QStringList& namen, qsizetype& erster, qsizetype& zweiter)
{
    QHash<QString, qsizetype> gesehen;
    for (qsizetype i = 0; i < namen.size(); ++i) {
        const QString g = gefaltet(namen[i]);
        if (const auto it = gesehen.constFind(g); it != gesehen.constEnd()) {
            erster = *it;
            zweiter = i;
            return true;
        }
        gesehen.insert(g, i);
    }
    return false;
}

// The empty field name in these entries matters in fuer: a field called "REC" finds the name held,
// takes the empty holder as the reason EigeneSpalte, and is numbered "REC_2".
SpaltenNamen::SpaltenNamen()
{
    // The key of no field: a field of the file is never "free" to take these.
    for (const char* eigen : { "HROWID", "AUTORE", "REC", "RECSIZE" })
        vergeben.insert(QString::fromLatin1(eigen), { QStringLiteral("\n"), QString(), QString() });
}

const char* SpaltenNamen::feldNummer(const QString& name)
{
    for (const TagNummer& t : kTagNummern)
        if (name == QLatin1String(t.tag))
            return t.feldNr;
    return nullptr;
}

// Expects the cut form: "MY_GRIDSQUA" gives "MY_GRIDSQUARE", but the whole "MY_GRIDSQUARE" is not
// in the table and gives an empty string.
QString SpaltenNamen::bekannterName(const QString& name)
{
    const QString n = gefaltet(name);
    if (n == QLatin1String("MY_GRIDSQUA"))
        return QStringLiteral("MY_GRIDSQUARE");
    if (n == QLatin1String("OWN_GRIDSQU"))
        return QStringLiteral("OWN_GRIDSQUARE");
    return feldNummer(n) ? n : QString();
}

QString SpaltenNamen::kurzName(const QString& voll)
{
    const qsizetype strich = voll.lastIndexOf(u'_');
    // A "_" at the very start or end marks no last part; the last five characters serve then.
    // "MY_GRIDSQUARE_EXT" gives "EXT", which leaves 10 - 3 = 7 characters for the start:
    // "MY_GRID_EXT", the eleventh place being the joining "_".
    QString ende = strich > 0 && strich + 1 < voll.size() ? voll.mid(strich + 1) : voll.right(5);
    ende = ende.left(6);
    QString anfang = voll.left(10 - ende.size());
    // "STREET_NAME_ABC" leaves "STREET_" here; without the chop the result would have a double
    // "_".
    while (anfang.endsWith(u'_') || anfang.endsWith(u' '))
        anfang.chop(1);
    return anfang + u'_' + ende;
}

bool SpaltenNamen::frei(const QString& spalte, const QString& voll, const QString& schluessel) const
{
    const auto it = vergeben.constFind(vergleichsForm(spalte));
    // A name counts as free for the field that already holds it, so a field asked for again can
    // get its earlier name back.
    return it == vergeben.constEnd() || it->schluessel == (schluessel.isEmpty() ? voll : schluessel);
}

QString SpaltenNamen::fuer(const QString& voll, const QString& nameRoh, const QString& schluessel)
{
    const QString eigen = schluessel.isEmpty() ? voll : schluessel;
    // A heading Windows-1252 cannot hold would be stored as "???", like the next such heading:
    // it is written in Latin letters, or named by its column where nothing of it is left.
    const bool umgeschrieben = !Cp1252::representable(nameRoh);
    QString name = nameRoh;
    if (umgeschrieben) {
        // Cut after the conversion, since one letter can become up to four. The fallback name
        // below stays within the limit with at most 7 + 3 characters.
        name = lesbar(nameRoh).left(11);
        if (std::none_of(name.begin(), name.end(), [](QChar c) { return c.isLetterOrNumber(); }))
            name = QStringLiteral("Spalte_")
                + (schluessel.isEmpty() ? QStringLiteral("1") : schluessel.left(3));
    }
    const QString vollLesbar = Cp1252::representable(voll) ? voll : lesbar(voll);
    const QString bekannt = bekannterName(name);
    // A cut name that is a known tag is withheld from any other field, even while nobody holds it:
    // "MY_GRIDSQUARE_EXT" is cut to "MY_GRIDSQUA", which stands for "MY_GRIDSQUARE", and is
    // refused, while "MY_GRIDSQUARE" itself passes.
    const bool gesperrt
        = gefaltet(vollLesbar) != gefaltet(name) && !bekannt.isEmpty() && gefaltet(vollLesbar) != bekannt;
    if (!gesperrt && frei(name, voll, schluessel)) {
        vergeben.insert(vergleichsForm(name), { eigen, voll, name });
        if (umgeschrieben)
            notiere({ spaltenForm(name), voll, QString(), QString(), Hinweis::Umschrift });
        return name;
    }
    // A withheld name need not have a holder; the known tag is then named as the other field. The
    // iterator must not be used after the insert below, which may invalidate it.
    const auto halter = vergeben.constFind(vergleichsForm(name));
    const bool gehalten = halter != vergeben.constEnd();
    const QString anderes = gehalten ? halter->feld : bekannt;
    const QString andereSpalte = spaltenForm(gehalten && !halter->name.isEmpty() ? halter->name : name);
    // Why the names meet: the same name, blanks or minus signs against "_", another script, or
    // the same first 11 characters.
    Hinweis::Grund grund = Hinweis::ElfZeichen;
    // The tests run from the narrowest to the widest: equal names would also pass the one for
    // Schreibweise, so the order decides the reason.
    if (anderes.isEmpty())
        grund = Hinweis::EigeneSpalte;
    else if (gefaltet(anderes) == gefaltet(voll))
        grund = Hinweis::GleicherName;
    else if (gefaltet(mitUnterstrich(anderes)) == gefaltet(mitUnterstrich(voll)))
        grund = Hinweis::Schreibweise;
    else if (umgeschrieben || !Cp1252::representable(anderes))
        grund = Hinweis::Umschrift;
    // Only names beyond 11 characters have a last part that tells them apart; the others are
    // numbered.
    const QString vollForm = mitUnterstrich(vollLesbar);
    QString neu = grund == Hinweis::ElfZeichen && vollForm.size() > 11 ? kurzName(vollForm) : QString();
    const QString stamm = spaltenForm(name);
    // Numbering starts from the cut name, not the short one, and trims it so that "_2" (9 + 2) and
    // "_10" (8 + 3) fit in 11 characters. If "MY_GRID_EXT" is taken, "MY_GRIDSQ_2" comes next.
    for (int n = 2; neu.isEmpty() || (!frei(neu, voll, schluessel) && n < 100); ++n)
        neu = stamm.left(n < 10 ? 9 : 8) + u'_' + QString::number(n);
    vergeben.insert(vergleichsForm(neu), { eigen, voll, neu });
    notiere({ neu, voll, andereSpalte, anderes, grund });
    return neu;
}

void SpaltenNamen::notiere(const Hinweis& h)
{
    // The first note for a column stays; a second call of fuer for the same field would otherwise
    // repeat it.
    if (gemeldet.contains(vergleichsForm(h.spalte)))
        return;
    gemeldet.insert(vergleichsForm(h.spalte));
    notizen.push_back(h);
}

QString SpaltenNamen::Hinweis::text() const
{
    // The names go into a single arg call each time, so a "%1" inside a field name is not replaced
    // in turn.
    switch (grund) {
    case EigeneSpalte:
        return QStringLiteral(
            "Spalte \"%1\" steht für das Feld %2 (\"%3\" ist eine eigene Spalte des Logbuchs).")
            .arg(spalte, feld, andereSpalte);
    case GleicherName:
        return QStringLiteral("Spalte \"%1\" steht für ein weiteres Feld namens %2.").arg(spalte, feld);
    case Schreibweise:
        return QStringLiteral("Spalte \"%1\" steht für das Feld %2, \"%3\" für %4 (Leerzeichen und "
                              "Bindestriche werden in Spaltennamen zu \"_\").")
            .arg(spalte, feld, andereSpalte, anderesFeld);
    case Umschrift:
        // Empty when fuer could hand out the converted name at once, with no other field in the
        // way.
        if (anderesFeld.isEmpty())
            return QStringLiteral("Spalte \"%1\" steht für das Feld %2 (in Buchstaben, die das Logbuch "
                                  "speichern kann).")
                .arg(spalte, feld);
        return QStringLiteral("Spalte \"%1\" steht für das Feld %2, \"%3\" für %4 (in Buchstaben, die das "
                              "Logbuch speichern kann).")
            .arg(spalte, feld, andereSpalte, anderesFeld);
    case ElfZeichen:
        break;
    }
    return QStringLiteral("Spalte \"%1\" steht für das Feld %2, \"%3\" für %4 (gleiche erste 11 Zeichen).")
        .arg(spalte, feld, andereSpalte, anderesFeld);
}
