#include "import/SpaltenNamen.h"

namespace {

struct TagNummer
{
    const char* tag;
    const char* feldNr;
};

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

SpaltenNamen::SpaltenNamen()
{
    // The key of no field: a field of the file is never "free" to take these.
    for (const char* eigen : { "HROWID", "AUTORE", "REC", "RECSIZE" })
        vergeben.insert(QString::fromLatin1(eigen), { QStringLiteral("\n"), QString() });
}

const char* SpaltenNamen::feldNummer(const QString& name)
{
    for (const TagNummer& t : kTagNummern)
        if (name == QLatin1String(t.tag))
            return t.feldNr;
    return nullptr;
}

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
    QString ende = strich > 0 && strich + 1 < voll.size() ? voll.mid(strich + 1) : voll.right(5);
    ende = ende.left(6);
    QString anfang = voll.left(10 - ende.size());
    while (anfang.endsWith(u'_') || anfang.endsWith(u' '))
        anfang.chop(1);
    return anfang + u'_' + ende;
}

bool SpaltenNamen::frei(const QString& spalte, const QString& voll, const QString& schluessel) const
{
    const auto it = vergeben.constFind(gefaltet(spalte));
    return it == vergeben.constEnd() || it->schluessel == (schluessel.isEmpty() ? voll : schluessel);
}

QString SpaltenNamen::fuer(const QString& voll, const QString& name, const QString& schluessel)
{
    const QString eigen = schluessel.isEmpty() ? voll : schluessel;
    const QString bekannt = bekannterName(name);
    const bool gesperrt = gefaltet(voll) != gefaltet(name) && !bekannt.isEmpty() && gefaltet(voll) != bekannt;
    if (!gesperrt && frei(name, voll, schluessel)) {
        vergeben.insert(gefaltet(name), { eigen, voll });
        return name;
    }
    const auto halter = vergeben.constFind(gefaltet(name));
    const QString anderes = halter != vergeben.constEnd() ? halter->feld : bekannt;
    // A second field of the very same name is numbered: its parts tell nothing apart.
    const bool gleicherName = anderes.isEmpty() || gefaltet(anderes) == gefaltet(voll);
    QString neu = gleicherName ? QString() : kurzName(voll);
    for (int n = 2; neu.isEmpty() || (!frei(neu, voll, schluessel) && n < 100); ++n)
        neu = name.left(n < 10 ? 9 : 8) + u'_' + QString::number(n);
    vergeben.insert(gefaltet(neu), { eigen, voll });
    if (!gemeldet.contains(gefaltet(neu))) {
        gemeldet.insert(gefaltet(neu));
        notizen.push_back({ neu, voll, name, anderes });
    }
    return neu;
}

QString SpaltenNamen::Hinweis::text() const
{
    if (anderesFeld.isEmpty())
        return QStringLiteral(
            "Spalte \"%1\" steht für das Feld %2 (\"%3\" ist eine eigene Spalte des Logbuchs).")
            .arg(spalte, feld, andereSpalte);
    if (gefaltet(feld) == gefaltet(anderesFeld))
        return QStringLiteral("Spalte \"%1\" steht für ein weiteres Feld namens %2.").arg(spalte, feld);
    return QStringLiteral("Spalte \"%1\" steht für das Feld %2, \"%3\" für %4 (gleiche erste 11 Zeichen).")
        .arg(spalte, feld, andereSpalte, anderesFeld);
}
