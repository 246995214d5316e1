#include "import/AssiRegeln.h"

#include "import/TextZeile.h"

#include <algorithm>

AssiRegeln::TDateiArt AssiRegeln::RateDateiArt(const QString& zeile1, const QString& zeile2)
{
    // The tab is code 9 (a definition that stores code 8 for it is read as a tab elsewhere): counted
    // as code 8, no tab-separated file would ever be recognised.
    static const QChar kandidaten[] = { u';', u',', u'\t', u' ' };
    TDateiArt art;
    for (QChar c : kandidaten) {
        const qsizetype n1 = zeile1.count(c);
        const qsizetype n2 = zeile2.count(c);
        if (n1 == n2 && n2 >= 2 && n2 <= 52 && n2 < zeile2.size()) {
            art.getrennt = true;
            art.trennz = c;
            return art;
        }
    }
    art.getrennt = false;
    return art;
}

AssiRegeln::TDateiArt AssiRegeln::RateDateiArt(const QString& datei)
{
    QStringList zeilen;
    if (!TextZeile::LeseZeilen(datei, 2, zeilen) || zeilen.size() < 2)
        return TDateiArt {};
    return RateDateiArt(zeilen.at(0), zeilen.at(1));
}

int AssiRegeln::AnzahlTrenner(const TLogEinlesenAssiCtrlRec& R)
{
    int n = 0;
    while (n < TLogEinlesenAssiCtrlRec::MaxSpalten && R.pztrenner[size_t(n)] > 0)
        ++n;
    return n;
}

int AssiRegeln::SpaltenAnzahl(const TLogEinlesenAssiCtrlRec& R, const QString& ersteZeile)
{
    int n;
    if (R.getrennt_b) {
        const QChar trennz = TextZeile::Trennzeichen(R.Trennz_c_);
        n = int(
            TextZeile::Felder(TextZeile::Normalisiere(ersteZeile, trennz, R.Zusammen_b, R.TextZ_c_), trennz)
                .size());
    } else {
        n = 1 + AnzahlTrenner(R);
    }
    return std::clamp(n, 1, TLogEinlesenAssiCtrlRec::MaxSpalten);
}

QStringList AssiRegeln::NamenAusErsterZeile(const TLogEinlesenAssiCtrlRec& R, const QString& ersteZeile)
{
    constexpr int max = TLogEinlesenAssiCtrlRec::MaxSpalten;
    QStringList stuecke;
    if (R.getrennt_b) {
        const QChar trennz = TextZeile::Trennzeichen(R.Trennz_c_);
        stuecke = TextZeile::Felder(
            TextZeile::Normalisiere(ersteZeile, trennz, R.Zusammen_b, R.TextZ_c_), trennz);
    } else {
        const int n = AnzahlTrenner(R);
        int von = 1;
        for (int k = 0; k < n && k < max - 1; ++k) {
            const int bis = R.pztrenner[size_t(k)];
            stuecke << ersteZeile.mid(von - 1, std::max(0, bis - von));
            von = bis;
        }
        stuecke << ersteZeile.mid(von - 1, 255);
    }
    SpaltenNamen namen;
    return NamenAusStuecken(stuecke, namen);
}

QStringList AssiRegeln::NamenAusStuecken(QStringList stuecke, SpaltenNamen& namen)
{
    constexpr int max = TLogEinlesenAssiCtrlRec::MaxSpalten;
    if (stuecke.size() > max)
        stuecke.resize(max);
    // Each column is a field of its own, also where two carry the same heading. A heading that is
    // a column name as it stands goes first: "A_B" keeps its name, and "A B", which the mapping
    // would make the same, gets one of its own.
    QStringList namenListe = stuecke;
    for (const bool inForm : { true, false })
        for (qsizetype i = 0; i < stuecke.size(); ++i) {
            const QString name = stuecke[i].left(11);
            if (!stuecke[i].isEmpty() && (SpaltenNamen::spaltenForm(name) == name) == inForm)
                namenListe[i] = namen.fuer(stuecke[i], name, QString::number(i + 1));
        }
    return namenListe;
}

void AssiRegeln::WandleDBBlockAnz(TLogEinlesenAssiCtrlRec& R, bool fuerAssi)
{
    constexpr int max = TLogEinlesenAssiCtrlRec::MaxSpalten;
    const RecFeld anz = DBFeld::F("anz");
    const int n = AnzahlTrenner(R);
    if (fuerAssi) {
        for (int k = 0; k < n; ++k)
            R.DBBlock[size_t(k)].setZahl(anz, std::min(R.pztrenner[size_t(k)], 255));
        return;
    }
    // The widths come from the breaks themselves, not from anz: a break beyond character 255
    // does not fit into a byte. A column wider than 254 is cut, since 255 means "to the end".
    int von = 1;
    for (int k = 0; k < n; ++k) {
        const int bis = R.pztrenner[size_t(k)];
        R.DBBlock[size_t(k)].setZahl(anz, std::clamp(bis - von, 0, 254));
        von = bis;
    }
    if (n < max)
        R.DBBlock[size_t(n)].setZahl(anz, 255);
}

const AssiRegeln::TFormat AssiRegeln::Formate[24] = {
    { "Standard", false },
    { "1.2.21", true },
    { "1.2.2021", true },
    { "01.02.21", true },
    { "01.02.2021", true },
    { "1/2/21", true },
    { "1/2/2021", true },
    { "01/02/99", true },
    { "01/02/2021", true },
    { "99/2/1", true },
    { "2021/2/1", true },
    { "99/02/01", true },
    { "2021/02/01", true },
    { "99-02-01", true },
    { "2021-02-01", true },
    { "010299", true },
    { "310199", true },
    { "01022021", true },
    { "31012021", true },
    { "990201", true },
    { "20210201", true },
    { "1:23", false },
    { "01:23", false },
    { "0123", false },
};

QString AssiRegeln::FormatText(const TFormat& f)
{
    const QString e = QString::fromLatin1(f.eintrag);
    return e == QLatin1String("Standard") ? QString() : e.left(8);
}

QStringList AssiRegeln::NamenListe()
{
    QStringList l { AndererName, "AGCW", "BAND_RX", "CALL", "CALLCOMMENT", "CALLCOMMENT", "CNTY", "COMMENT",
        "CQZ", "DIG", "DOK", "EXCALL", "FREQ", "FREQ_RX", "GRIDSQUARE", "IOTA", "MF", "MODE", "NAME",
        "OGRIDSQUARE", "OWN_ANT", "OWN_TRX", "QSL_RCVD", "QSL_SENT", "QSL_VIA", "QSO_DATE", "QTH", "RST_RCVD",
        "RST_SENT", "SAT_NAME", "SPECIAL", "STATE", "TIME_OFF", "TIME_ON", "TX_PWR" };
    std::sort(l.begin(), l.end());
    return l;
}

const AssiRegeln::TZuordnung AssiRegeln::Zuordnungen[24] = {
    { "Call", "cbRufZNr", anRufZ, true },
    { "Mode", "cbModeNr", anMode, true },
    { "Freq.", "cbFreqNr", anFreq, true },
    { "Band", "cbBandNr", anBand, true },
    { "Datum", "cbDatumNr", anDatum, true },
    { "CQ", "cbCQNr", anCQ, true },
    { "Kontinent", "cbKontinentNr", anKontinent, true },
    { "State", "cbStateNr", anState, true },
    { "County", "cbCountyNr", anCounty, true },
    { "WAE", "cbWAENr", anWAE, true },
    { "QSL sent", "cbQSLsNr", anQSLs, true },
    { "QSL via", "cbQSLviaNr", anQSLvia, true },
    { "QSL rcvd", "cbQSLrNr", anQSLr, false },
    { "DXCC", "cbDXCCNr", anDXCC, false },
    { "DOK", "cbDOKNr", anDOK, false },
    { "IOTA", "cbIOTANr", anIOTA, false },
    { "Locator", "cbLocatorNr", anLocator, false },
    { "UTC", "cbUTCNr", anUTC, false },
    { "ITU", "cbITUNr", anITU, false },
    { "Name", "cbNameNr", anName, false },
    { "QTH", "cbQTHNr", anQTH, false },
    { "RST sent", "cbRSTsNr", anRSTs, false },
    { "RST rcvd", "cbRSTrNr", anRSTr, false },
    { "SAT", "cbSATNr", anSAT, false },
};

int AssiRegeln::ZuordnungFuerName(const QString& name)
{
    struct Paar
    {
        const char* name;
        enumAssiNr nr;
    };
    static const Paar paare[] = {
        { "CALL", anRufZ },
        { "MODE", anMode },
        { "QSO_DATE", anDatum },
        { "TIME_ON", anUTC },
        { "FREQ", anFreq },
        { "QSL_RCVD", anQSLr },
        { "DOK", anDOK },
        { "DARC_DOK", anDOK },
        { "IOTA", anIOTA },
        { "GRIDSQUARE", anLocator },
        { "CQZ", anCQ },
        { "CONT", anKontinent },
        { "STATE", anState },
        { "CNTY", anCounty },
        { "WAE", anWAE },
        { "QSL_SENT", anQSLs },
        { "ITUZ", anITU },
        { "NAME", anName },
        { "QTH", anQTH },
        { "RST_SENT", anRSTs },
        { "RST_RCVD", anRSTr },
        { "SAT_NAME", anSAT },
        { "QSL_VIA", anQSLvia },
    };
    for (const Paar& p : paare)
        if (name == QLatin1String(p.name))
            for (int i = 0; i < 24; ++i)
                if (Zuordnungen[i].nr == p.nr)
                    return i;
    return -1;
}

QString AssiRegeln::SpaltenEintrag(int k, const QString& name)
{
    const QString nr = QString::number(k).rightJustified(2, u' ');
    return name.isEmpty() ? nr : nr + QStringLiteral("  ") + name;
}
