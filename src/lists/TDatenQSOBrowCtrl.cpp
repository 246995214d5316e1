#include "lists/TDatenQSOBrowCtrl.h"

#include "lists/TDxccAnzeige.h"

#include "base/GlobaleHelfer.h"
#include "base/ToDates.h"
#include "base/ToSetups.h"
#include "base/ToStrings.h"
#include "browse/RowRec.h"
#include "browse/TBrowDBModel.h"
#include "browse/TBrowDBTabelle.h"
#include "browse/TKBrowser.h"
#include "browse/TpzBrow.h"
#include "browse/TpzBrowDBGridCtrl.h"
#include "db/TSqLiteDriver.h"
#include "lists/GetQSOZeile.h"
#include "lists/QsoSuchRegeln.h"
#include "logbook/GlobCNr.h"
#include "logbook/LogbuchSpalten.h"
#include "logbook/QsoFeldCodec.h"
#include "logbook/QsoTabellenLayout.h"
#include "logbook/TLLogbuch.h"
#include "logbook/TLogVorgabe.h"
#include "logbook/TQsoStandort.h"
#include "logbook/TToDatQSO.h"
#include "logbook/TdbProject.h"
#include "logbook/TdbQSO.h"
#include "photos/TdbFoto.h"
#include "platform/Cp1252.h"
#include "radio/TToPrefix.h"
#include "radio/TdbPrefix.h"
#include "stats/TdbStatistik.h"
#include "ui/ToMessages.h"
#include "ui/TpzEdit.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QTime>

namespace {

const QString KeinMoment = QStringLiteral("1000000000000");

// Data fields the DB grid does not show as they are: their columns are calculated.
bool ohneFeldliste(const QString& feld)
{
    static const char* const namen[] = { "QSO_DATE", "TIME_ON", "CALL", "FREQ", "FREQ_RX", "Nummer" };
    for (const char* n : namen)
        if (feld == QLatin1String(n))
            return true;
    return false;
}

int standardBreite(int g)
{
    switch (g) {
    case 1:
        return 10;
    case 2:
        return 12;
    case 3:
    case 10:
    case 28:
        return 5;
    case 6:
    case 7:
    case 36:
        return 6;
    case 19:
        return 10;
    case 20:
        return 15;
    case 29:
        return 25;
    default:
        return -1;
    }
}

// A frequency in MHz as the list shows it: the file's digits to the kHz with the decimal comma,
// "10.13640" reads "10,136". Cut, not rounded: the text shown begins the text of the frequency's
// column, so a search typed as shown finds it. A text that is no frequency stays as it is.
QString frequenzKHz(const QString& wert)
{
    const QString t = QsoTabellenLayout::FrequenzText(wert);
    const qsizetype komma = t.indexOf(u',');
    return komma < 0 ? t : t.left(komma + 4);
}

// Characters a frequency column of the list needs for its values: "10368,100" in a log read from
// a file, six places, the comma and the configured decimals in a field-block log.
int frequenzBreite(enumDateiTyp typ)
{
    return dateiArt(typ).feldKette() ? 7 + ToSetups.getWeitere()->AnzNachkomma() : 9;
}

QString D(int32_t tag)
{
    return ToDates.DateToDateString(tag, QStringLiteral("yyyymmdd"));
}

// Releases the guard and the cache limit on every way out of the 100th-QSO read.
struct SeitenGrenze
{
    TSqLiteDriver* d;
    explicit SeitenGrenze(TSqLiteDriver* treiber)
        : d(treiber)
    {
        if (d)
            d->setCacheLimit(1, 99);
    }
    ~SeitenGrenze()
    {
        if (d)
            d->setCacheLimit(50, 0);
    }
    SeitenGrenze(const SeitenGrenze&) = delete;
    SeitenGrenze& operator=(const SeitenGrenze&) = delete;
};

} // namespace

TDatenQSOBrowCtrl::TDatenQSOBrowCtrl(
    int, TpzBrow* b, bool Uebernahme, TdbProject* projekt, TdbBase* browdbfeld, QWidget* Skalform)
    : TDatenBrowCtrl(b, Uebernahme, browdbfeld, Skalform, ebrLayoutLang)
    , dbProjectFest(projekt)
    , browWache(b)
{
    if (brow) {
        brow->OnSuchFeldChange = [this](const QString& s) { return DoOnSuchfeldchange(s); };
        // A QSO edited in the grid is stored here, so that the statistics follow the change.
        brow->OnBrowEditorModusSave
            = [this](const QString& h, const QString& v) { return DoBrowEditorModusSave(h, v); };
        brow->OhneDrag = true;
    }
    Aufraeumenohnespalten = true;
}

TDatenQSOBrowCtrl::~TDatenQSOBrowCtrl()
{
    EntferneDBFelder(true);
    // The panel may outlive its controller: no event of it may reach a freed controller.
    if (browWache) {
        browWache->OnSuchFeldChange = nullptr;
        browWache->OnBrowEditorModusSave = nullptr;
    }
}

void TDatenQSOBrowCtrl::EntferneDBFelder(bool auchqso)
{
    if (auchqso)
        dbQSOBuildrow.reset();
    dbPrefixBuildrow.reset();
    dbkFlaggeBuildrow.reset();
    dbQSOVBuildrow.reset();
    dbQSOABuildrow.reset();
    dbQSOEBuildrow.reset();
    dbQSOGBuildrow.reset();
    dbQSOBBuildrow.reset();
    standortBuildrow.reset();
    calcRef = -1;
    calcWerte.clear();
    if (auchqso && browWache)
        browWache->dbFeld = nullptr;
}

bool TDatenQSOBrowCtrl::egb() const
{
    return eLbWas == eLbFiEingereicht || eLbWas == eLbFiBestaetigt || eLbWas == eLbFiGesperrt;
}

bool TDatenQSOBrowCtrl::flaggenSpalte() const
{
    return ToSetups.getAnimation()->Flaggenlist() && eShowLogWas == eShowLogbuch;
}

TdbQSO* TDatenQSOBrowCtrl::browQSO() const
{
    return brow ? dynamic_cast<TdbQSO*>(brow->dbFeld) : nullptr;
}

void TDatenQSOBrowCtrl::sicherBuildrow()
{
    if (!dbProjectFest)
        return;
    if (!dbQSOBuildrow) {
        dbQSOBuildrow
            = std::make_unique<TdbQSO>(dbProjectFest, eLbWas, eDBFlushNein, QString(), eTreiberSQLite, false);
    } else if (ForceTreiberTyp && dbQSOBuildrow->getTreiberTyp() != FTreiberTyp) {
        dbQSOBuildrow.reset();
        dbQSOBuildrow = std::make_unique<TdbQSO>(
            dbProjectFest, eLbWas, eDBFlushNein, QString(), dbProjectFest->getTreiberTyp(), true);
    }
}

void TDatenQSOBrowCtrl::sicherPrefix()
{
    if (!dbPrefixBuildrow)
        dbPrefixBuildrow = std::make_unique<TdbPrefix>(ePrefix, eTreiberSQLite);
}

// ---------------------------------------------------------------------------------------------
// Set-up

void TDatenQSOBrowCtrl::reinit(int id, QString& caption, QString& AnzEintraege, enumLbWas lbWas,
    enumShowLogWas showLogWas, bool mitInit, bool, TdbProject* projekt, TdbQSO* dbQSOBrow, bool reinitfields,
    uint8_t rkey, const QString& rlkey, const QString& rhkey)
{
    eLbWas = lbWas;
    eShowLogWas = showLogWas;
    mitinit = mitInit;
    dbProjectFest = projekt;
    calcRef = -1;
    calcWerte.clear();
    if (!brow || !dbProjectFest)
        return;
    brow->BrowDBGridCtrl->adifbrow = dateiArt(dbProjectFest->DateiTyp()).werteZeile();

    dbQSOBuildrow.reset();
    dbQSOBuildrow
        = std::make_unique<TdbQSO>(dbProjectFest, eLbWas, eDBFlushNein, QString(), eTreiberSQLite, false);

    int k = dbProjectFest->GlobCNr2KeyNr_neu(GlobCNr::Datum, egb());
    {
        const TLLogbuch LL = dbProjectFest->getLL_();
        const int indexe = LL.zahl(eLbWas == eLbQSO ? TLLogbuch::F("QSOIndexe") : TLLogbuch::F("LBIndexe"));
        if (k > indexe)
            k = indexe;
    }
    if (rkey > 0)
        k = rkey;

    if (mitInit) {
        TdbTreiber* offen = nullptr;
        ToDatQSO().Open(dbProjectFest, eLbLog, offen, eTreiberSQLite, true);
        delete offen;
    }

    qint64 anzahl = 0;
    if (dbQSOBrow && brow->getBrowTreiberTyp() != eTreiberSQLite) {
        anzahl = dbQSOBrow->getAnzQSO();
    } else {
        TdbQSO temp(dbProjectFest, eLbLog, eDBFlushNein, QString(), eTreiberSQLite, false);
        anzahl = temp.getAnzQSO();
        temp.Erste(eKDatum, eDBLimit1, QString());
    }
    AnzEintraege = QString::number(anzahl);

    brow->dbFeld = dbQSOBrow;
    browdbFeld = dbQSOBrow;
    brow->InitAnsichtDirekt(uint8_t((1u << ebrLayoutLang) | (1u << ebrLayoutKurz) | (1u << ebrLayoutIcons)));
    const TKeyStr low = ToStrings.Str2KeyStr(rkey > 0 ? rlkey : QString());
    const TKeyStr high = ToStrings.Str2KeyStr(rkey > 0 ? rhkey : QString());
    brow->InitBrowser(id, dbQSOBrow, uint16_t(std::max(k, 0)), low, high, id != 41, SkalForm, reinitfields,
        true, true, false);
    caption = dbProjectFest->Name();

    if (brow->getBrowTreiberTyp() != eTreiberSQLite) {
        TdbQSO temp(dbProjectFest, eLbLog, eDBFlushNein, QString(), eTreiberSQLite, false);
        if (temp.getTreiberTyp() != eTreiberSQLite)
            temp.Letzte(eKDatum, eDBLimit1);
        brow->SetAndUpdateBrowserEx(temp.getCurrentKeyStr(uint8_t(k)), 0, eBrowRefLetzte, true);
    }

    if (id != 20) {
        for (int i = 0; i <= 100; ++i) {
            TKeyStr l, h;
            brow->SortList2KeyOhneAction = true;
            const int key = brow->SortList2Key(i, l, h);
            brow->SortList2KeyOhneAction = false;
            if (key == brow->GetCurrentKeyNr()) {
                brow->SetSortlistItemIndex(i);
                if ((key == 6 || key == 36) && brow->cSuchfeldJahrVisible) {
                    brow->comboboxSuchfeldJahr->setCurrentIndex(0);
                    brow->cSuchfeldJahrOnChange();
                }
                break;
            }
        }
        brow->SortListChangePrim(nullptr, true, false, false, 0);
    }
}

// ---------------------------------------------------------------------------------------------
// Calculated fields

QString TDatenQSOBrowCtrl::CalcFeld(int zeile, const QString& feld)
{
    TBrowDBTabelle* t = brow ? brow->BrowDBGridCtrl->GetDataSet() : nullptr;
    const TBrowDBTabelle::Zeile* z = t ? t->GetZeile(zeile) : nullptr;
    if (!z)
        return QString();
    if (z->ref != calcRef)
        DoBrowCalcFields(t, zeile);
    return z->ref == calcRef ? calcWerte.value(feld) : QString();
}

void TDatenQSOBrowCtrl::DoBrowCalcFields(TBrowDBTabelle* DataSet, int zeile)
{
    if (!brow || brow->sperrecalcfields || !DataSet || !dbProjectFest)
        return;
    const TBrowDBTabelle::Zeile* z = DataSet->GetZeile(zeile);
    if (!z)
        return;
    sicherBuildrow();
    sicherPrefix();
    if (!dbQSOBuildrow)
        return;
    // A new record starts with empty fields; the same record asked again keeps its texts.
    if (z->ref != calcRef) {
        calcRef = z->ref;
        calcWerte.clear();
    }
    dbQSOBuildrow->reloadRef(z->ref);
    auto schreibe = [this](const QString& name, const QString& wert) {
        auto it = calcWerte.find(name);
        if (it != calcWerte.end() && *it == wert)
            return;
        calcWerte.insert(name, wert);
        ++calcSchreibungen;
    };
    const QStringList felder = brow->BrowDBGridCtrl->Model()->Felder();
    const QString tabelle = DataSet->TabelleName();
    auto hinweis = [](const QString& text) {
        ToMessages::instance().pzHinweis(
            QStringLiteral("Datenbankfehler"), QStringLiteral("Feldzugriff fehlgeschlagen"), text, false);
    };
    // Every log read from a file is stored under the table name "WJLB"; leaving that name out
    // left the flag column bare for all of them.
    if ((flaggenSpalte() || brow->brLayout == ebrLayoutIcons) && felder.contains(QStringLiteral("."))) {
        try {
            schreibe(QStringLiteral("."),
                DoBrowGetCalcField(
                    QStringLiteral("ADIF"), dbQSOBuildrow.get(), dbPrefixBuildrow.get(), nullptr));
        } catch (const std::exception& e) {
            hinweis(tabelle + u' ' + QString::fromLocal8Bit(e.what()));
        }
    }
    for (const QString& feld : felder) {
        if (feld.isEmpty() || feld == QLatin1String(".") || DataSet->TabellenSpalten().contains(feld))
            continue;
        try {
            schreibe(feld, DoBrowGetCalcField(feld, dbQSOBuildrow.get(), dbPrefixBuildrow.get(), nullptr));
        } catch (const std::exception& e) {
            hinweis(tabelle + u' ' + feld + u' ' + QString::fromLocal8Bit(e.what()));
        }
    }
}

QString TDatenQSOBrowCtrl::DoBrowGetCalcField(
    const QString& Fieldname, TdbQSO* dbQSO, TdbPrefix* dbPrefix, TdbCall* dbCall)
{
    QString wert;
    if (!dbQSO || !dbProjectFest)
        return wert;
    try {
        if (Fieldname == QLatin1String("ADIF")) {
            wert = adifDesQSOs(*dbQSO, dbPrefix, true);
        } else if (Fieldname == QLatin1String("Call.")) {
            wert = ToStrings.DoStrichNull(dbQSO->LbGet(GlobCNr::Call, dbCall));
        } else if (Fieldname == QLatin1String("Locator.") || Fieldname == QLatin1String("Locator")) {
            wert = ToStrings.DoStrichNull(dbQSO->LbGet(GlobCNr::Locator, dbCall));
        } else if (Fieldname == QLatin1String("DOK.")) {
            wert = ToStrings.DoStrichNull(dbQSO->LbGet(GlobCNr::DOK, dbCall));
        } else if (Fieldname == QLatin1String("LDK.")) {
            wert = ToStrings.DoStrichNull(dbQSO->LbGet(GlobCNr::LDK, dbCall));
        } else if (Fieldname == QLatin1String("Remarks.") || Fieldname == QLatin1String("Remarks")) {
            wert = ToStrings.DoStrichNull(dbQSO->LbGet(GlobCNr::Remarks, dbCall));
        } else if (Fieldname == QLatin1String("Nr.") || Fieldname == QLatin1String("Nr")) {
            wert = dbQSO->LbGet(GlobCNr::Nummer, dbCall);
        } else if (Fieldname == QLatin1String("DXCC / Land")) {
            const QString r = dbQSO->LbGet(GlobCNr::DXCC, dbCall);
            // The entity by its caption, as the statistics name it, with its country.
            const QString anzeige = dxccTexte().text(r);
            if (dbPrefix && r == dbPrefix->DXCC()) {
                wert = r == QLatin1String("JW")
                    ? anzeige + QStringLiteral(" Svalbard / Bear Isl.")
                    : anzeige + u' ' + ToPrefix.PrefixDeutsch(dbPrefix->Country());
            } else {
                const QString c = dbPrefix ? dbPrefix->FindeCountryCache(r) : QString();
                wert = c.isEmpty() ? anzeige : anzeige + u' ' + ToPrefix.PrefixDeutsch(c);
            }
        } else if (Fieldname.trimmed() == QLatin1String("DXCC")) {
            // The stored key ("*154", an ADIF number) by the caption the statistics show.
            wert = dxccTexte().text(dbQSO->LbGet(GlobCNr::DXCC, dbCall));
        } else if (Fieldname == QLatin1String("Freq1.") || Fieldname == QLatin1String("Freq1")) {
            wert = QsoZeile::Frequenz(dbQSO->LbGet(GlobCNr::Freq1));
        } else if (Fieldname == QLatin1String("Freq2.") || Fieldname == QLatin1String("Freq2")) {
            const QString f = dbQSO->LbGet(GlobCNr::Freq2);
            wert = ToStrings.Str2Double(f) == 0 ? QString() : QsoZeile::Frequenz(f);
        } else {
            // A frequency column of a log read from a file is calculated under its name and a
            // dot (see DoBrowSetHeaderFooter).
            const bool khz = Fieldname.endsWith(u'.');
            const QString name = khz ? Fieldname.chopped(1) : Fieldname;
            for (int i = 1; i <= 52; ++i) {
                const int g = brow && brow->brLayout == ebrLayoutLang
                    ? dbProjectFest->SpaltenNr2GlobCNr(i, eLbWas)
                    : i;
                if (g <= 0)
                    continue;
                if (feldname(g) == name
                    || dbProjectFest->GlobCNr2Feldname(g, false, { eProjectFeldSpalten }, true, true)
                        == name) {
                    const bool frequenz = g == GlobCNr::Freq1 || g == GlobCNr::Freq2;
                    if (khz && !frequenz)
                        continue;
                    wert = dbQSO->LbGet(g, dbCall);
                    if (g == GlobCNr::UTCKurz || g == GlobCNr::UTC)
                        wert = wert.left(5);
                    else if (khz)
                        wert = frequenzKHz(wert);
                    break;
                }
            }
        }
    } catch (const std::exception& e) {
        ToMessages::instance().pzHinweis(QString(), QStringLiteral("Berechnetes Feld nicht lesbar"),
            QStringLiteral("Feld \"") + Fieldname + QStringLiteral("\": ") + QString::fromLocal8Bit(e.what()),
            false);
    }
    return wert;
}

TDxccAnzeige& TDatenQSOBrowCtrl::dxccTexte()
{
    if (!dxccAnzeige)
        dxccAnzeige = std::make_unique<TDxccAnzeige>();
    return *dxccAnzeige;
}

QString TDatenQSOBrowCtrl::adifDesQSOs(TdbQSO& dbQSO, TdbPrefix* dbPrefix, bool aktuellerSatz)
{
    QString wert;
    const QString d = dbQSO.LbGet(GlobCNr::DXCC);
    if (aktuellerSatz && dbPrefix && d == dbPrefix->DXCC())
        wert = QString::number(dbPrefix->ADIFNr()).rightJustified(3, u' ');
    else if (dbPrefix)
        wert = dbPrefix->_FindeADIFNrCache(d);
    if (!wert.isEmpty() && wert.trimmed() != QLatin1String("0"))
        return wert;
    const QString call = dbQSO.LbGet(GlobCNr::Call);
    if (const QString zusatz = QsoSuchRegeln::AdifAusCallZusatz(call); !zusatz.isEmpty())
        return zusatz;
    // A logbook without a DXCC column, or with a key the table does not know: the entity its
    // call resolves to on the QSO's date, as the statistics count it, so its row gets its flag.
    if (!standortBuildrow)
        standortBuildrow = std::make_unique<TQsoStandort>();
    const int adif = standortBuildrow
                         ->entitaet([&](int g) {
                             return g == GlobCNr::Call ? call : g == GlobCNr::DXCC ? d : dbQSO.LbGet(g);
                         })
                         .adif;
    return adif > 0 ? QString::number(adif) : wert;
}

// ---------------------------------------------------------------------------------------------
// Header, sort list, rows

QString TDatenQSOBrowCtrl::feldname(int g)
{
    return dbProjectFest->GlobCNr2Feldname(g, true, { eProjectFeldSQL }, egb(), true);
}

bool TDatenQSOBrowCtrl::dxccMitLand() const
{
    if (!dbProjectFest || dbProjectFest->GetTyp() != eProjectProject)
        return false;
    const TLogVorgabe* v = dbProjectFest->getLogVorgabeP();
    return v && v->schalter(TLogVorgabe::F("dxcclandname"));
}

QString TDatenQSOBrowCtrl::passeTitelAn(const QString& titel) const
{
    if (titel == QLatin1String("QSLs"))
        return QStringLiteral("Qs");
    if (titel == QLatin1String("QSLr"))
        return QStringLiteral("Qr");
    if (titel == QLatin1String("Nummer"))
        return QStringLiteral("Nr.");
    if (titel == QLatin1String("DXCC") && dxccMitLand())
        return QStringLiteral("DXCC / Land");
    if (titel == QLatin1String("Call"))
        return QStringLiteral("Call.");
    if (titel == QLatin1String("Freq1"))
        return QStringLiteral("Freq1.");
    if (titel == QLatin1String("Freq2"))
        return QStringLiteral("Freq2.");
    return titel;
}

QString TDatenQSOBrowCtrl::spaltenTitel(int g)
{
    return dbProjectFest->GlobCNr2Feldname(g, false, { eProjectFeldSpalten }, egb(), true);
}

void TDatenQSOBrowCtrl::DoBrowSetHeaderFooter()
{
    if (!brow || !dbProjectFest)
        return;
    const TLLogbuch LL = dbProjectFest->getLL_();
    TCol2key col2key {};
    TbrFormat format {};
    QString header;
    QString felder;
    if (LL.ImportDatei().isEmpty())
        return;
    const enumDateiTyp dateiTyp = LL.DateiTyp();
    const bool flagge = flaggenSpalte();
    for (int i = 1; i <= 52; ++i) {
        const int g = dbProjectFest->SpaltenNr2GlobCNr(i, eLbWas);
        QString titel;
        QString feld;
        if (dateiArt(dateiTyp).feldKette()) {
            if (g > 0)
                feld = feldname(g);
            if (g == GlobCNr::LCZus)
                titel = lcstring;
            else if (g > 0)
                titel = spaltenTitel(g);
            if (g > 0) {
                auto key = [&](bool ohneAktion) {
                    bool neu = false;
                    return uint8_t(dbProjectFest->SortlistIndex2KeyNr(
                        dbProjectFest->GlobCNr2SortListIndex(g, lc(), egb()), eLbLog, neu, lc(), egb(),
                        ohneAktion));
                };
                // The flag column is list column 1: the keys move one entry to the right.
                if (flagge && i < 50)
                    col2key[size_t(i + 1)] = key(false);
                else if (i <= 50)
                    col2key[size_t(i)] = key(brow->SortList2KeyOhneAction);
            }
        } else {
            if (g == GlobCNr::LCZus)
                titel = lcstring;
            else if (g > 0 && dateiArt(dateiTyp).a2000())
                titel = spaltenTitel(g);
            else if (g >= 1 && g <= 52)
                titel = LL.DBBlockFeld(g).s();
            feld = titel;
        }
        titel = passeTitelAn(titel);
        int gespeichert = -1;
        if (eLbWas == eLbLog)
            gespeichert = LL.zahl(TLLogbuch::F("LBSpalten_"), i);
        else if (eLbWas == eLbQSO)
            gespeichert = LL.zahl(TLLogbuch::F("QSOSpalten_"), i);
        else if (eLbWas == eLbQsoEing)
            gespeichert = LL.zahl(TLLogbuch::F("QESpalten_"), i);
        // The caption before it is fitted to its default width: a cut caption ("TIME_" of
        // TIME_ON) must still lead to the field the whole caption names.
        const QString ganzerTitel = titel.trimmed();
        // A column of the layout that names no field has nothing to show: padded to its default
        // width it once made a row of columns without title or value after the last real one.
        if (ganzerTitel.isEmpty())
            continue;
        const bool frequenz = !titel.isEmpty() && frequenzSpalte(g);
        // A caption shorter than the frequencies below it made the column show "10,1".
        if (gespeichert == 0 && frequenz)
            titel = titel.leftJustified(frequenzBreite(dateiTyp), u' ');
        else if (gespeichert == 0 && standardBreite(g) > 0)
            titel = titel.leftJustified(standardBreite(g), u' ', true);
        if (titel.isEmpty())
            continue;
        header += titel + u';';
        // The DXCC column is calculated, whatever its column is named: it shows the entity by
        // its caption (and with its country when the layout asks for it), not the stored key.
        const bool dxccLand = feld == QLatin1String("DXCC") || titel == QLatin1String("DXCC / Land")
            || (g == GlobCNr::DXCC && dateiArt(dateiTyp).feldKette());
        if (!ohneFeldliste(feld) && !dxccLand) {
            felder += titel + u':' + feld + u';';
        } else if (brow->getBrowTyp() != eBrowTypDBGrid) {
            if (titel == QLatin1String("Locator."))
                felder += titel + QStringLiteral(":Locator;");
            else if (titel == QLatin1String("Freq1."))
                felder += titel + QStringLiteral(":Freq1;");
        } else if (frequenz && dateiArt(dateiTyp).spaltenDesLayouts()) {
            // The column keeps the file's frequency for sorting and searching; the list shows
            // it to the kHz, calculated.
            felder += titel + u':' + ganzerTitel + QStringLiteral(".;");
        } else if (!dxccLand && titel.trimmed() != ganzerTitel) {
            felder += titel + u':' + ganzerTitel + u';';
        }
    }
    if (flagge)
        header = QStringLiteral(".  ;") + header;
    if (brow->brLayout == ebrLayoutKurz) {
        // The short layout shows one heading over its cells instead of column titles.
        brow->brLayoutUeberschriftKurz = QStringLiteral("Call") + QStringLiteral("[14] / ")
            + QStringLiteral("Datum") + QStringLiteral("[10] / ") + QStringLiteral("UTC");
        header = brow->brLayoutUeberschriftKurz.leftJustified(40, u' ');
    } else if (brow->brLayout == ebrLayoutIcons)
        header = QStringLiteral("Call / Datum / UTC").leftJustified(30, u' ');
    brow->SetHeaderFooter(header, QString(), col2key, format, felder);
}

void TDatenQSOBrowCtrl::DoBrowInitSortList()
{
    if (!brow || !dbProjectFest)
        return;
    brow->Sortlistitemsclear();
    QStringList ts;
    dbProjectFest->getSortItems(ts, nullptr, lc(), { eProjectFeldKlein }, egb());
    for (const QString& s : ts)
        brow->SortlistItemsadd(s, QString());
    DoBrowSetHeaderFooter();
}

void TDatenQSOBrowCtrl::fuelleJahresliste(const QString& suffix)
{
    QComboBox* liste = brow->comboboxSuchfeldJahr;
    const QSignalBlocker sperre(liste);
    liste->addItem(QStringLiteral("Vierteljahr") + suffix);
    {
        TdbQSO temp(dbProjectFest, lc() ? eLbQSO : eLbLog, eDBFlushNein, QString(), eTreiberSQLite, false);
        const QString c = ToDates.TodayString(QStringLiteral("yyyy"));
        auto jahr = [&temp](bool& ok) { return temp.LbGet(GlobCNr::Datum).mid(6, 4).toInt(&ok); };
        if (temp.Erste(eKDatum, eDBLimit1,
                QStringLiteral("(QSO_DATE>") + ToStrings.QuotedStr(QStringLiteral("0")) + u')')) {
            bool ok = false;
            int y = std::max(1950, jahr(ok));
            liste->insertItem(1, QString::number(y) + suffix);
            bool erreicht = QString::number(y) == c;
            while (!erreicht) {
                if (!temp.Erste(eKDatum, eDBLimit1,
                        QStringLiteral("QSO_DATE>") + ToStrings.QuotedStr(QString::number(y + 1))))
                    break;
                const int n = jahr(ok);
                if (!ok)
                    break;
                y = n;
                liste->insertItem(1, QString::number(y) + suffix);
                erreicht = QString::number(y) == c;
                if (liste->count() > 100)
                    break;
            }
            if (!erreicht)
                liste->insertItem(1, c + suffix);
        }
    }
    liste->addItem(QStringLiteral("alle") + suffix);
    liste->addItem(QStringLiteral("letzte 100 QSO") + suffix);
    // The list starts without a choice, so the default period can tell a user's choice.
    liste->setCurrentIndex(-1);
}

int TDatenQSOBrowCtrl::DoBrowSortList2Key(int i, TKeyStr& LKey, TKeyStr& HKey)
{
    if (!brow || !dbProjectFest)
        return 0;
    bool neu = false;
    const int key
        = dbProjectFest->SortlistIndex2KeyNr(i, eLbLog, neu, lc(), egb(), brow->SortList2KeyOhneAction);
    if (brow->SortList2KeyOhneAction)
        return key;
    QComboBox* liste = brow->comboboxSuchfeldJahr;
    auto zeige = [this, liste](bool v) {
        brow->cSuchfeldJahrVisible = v;
        liste->setVisible(v && !brow->eSuchFeld->isHidden() && brow->brLayout != ebrLayoutKurz
            && brow->brLayout != ebrLayoutIcons);
    };
    const bool datum = datumsSchluessel(key);
    const bool ausgeschaltet = keincsuchfeldjahr || ToSetups.getAnimation()->SortDatumVierteljahr() == 3;
    if (datum && brow->getBrowTreiberTyp() == eTreiberSQLite) {
        const QString suffix = key == 36 ? QStringLiteral("-") : QString();
        zeige(false);
        if (!ausgeschaltet) {
            for (int n = 0; n < liste->count(); ++n) {
                const bool mitStrich = liste->itemText(n).contains(u'-');
                if ((key == 6 && mitStrich) || (key == 36 && !mitStrich)) {
                    const QSignalBlocker sperre(liste);
                    liste->clear();
                    break;
                }
            }
        }
        if (liste->count() == 0)
            fuelleJahresliste(suffix);
        zeige(!ausgeschaltet);
    } else if (!datum) {
        zeige(false);
    }
    if (datum && brow->cSuchfeldJahrVisible && brow->PBrowser) {
        const int32_t heute = ToDates.Today();
        const int32_t ab = ToDates.IncDate(heute, 0, -3, 0);
        qint64 n = 0;
        if (brow->dbFeld) {
            const QString spalte = dbProjectFest->SqlSpalte(GlobCNr::Datum);
            if (!spalte.isEmpty())
                n = brow->dbFeld->Zaehle(
                    spalte + QStringLiteral(">=") + ToStrings.QuotedStr(D(ab)), QStringLiteral("*"));
        }
        {
            const QSignalBlocker sperre(liste);
            if (n >= 50 && liste->currentIndex() < 0)
                liste->setCurrentIndex(0);
            else if (n < 50)
                liste->setCurrentIndex(liste->count() - 1);
        }
        const uint16_t alt = brow->GetCurrentKeyNr();
        brow->SetKeyNr(uint16_t(key));
        brow->cSuchfeldJahrOnChange();
        brow->SetKeyNr(alt);
        LKey = brow->PBrowser->LowKey_;
        HKey = brow->PBrowser->HighKey_;
    }
    return key;
}

void TDatenQSOBrowCtrl::DoBrowBuildRow(RowRec& RR)
{
    RR.Row.clear();
    if (!brow || !dbProjectFest)
        return;
    sicherBuildrow();
    if (!dbQSOBuildrow)
        return;
    dbQSOBuildrow->reloadRef(RR.Ref);
    QString zeile
        = GetQSOZeile(*dbProjectFest, *dbQSOBuildrow, eLbWas, lcstring, brow->brLayout, &dxccTexte());
    if (brow->brLayout != ebrLayoutKurz && (flaggenSpalte() || brow->brLayout == ebrLayoutIcons)) {
        sicherPrefix();
        const QString adif = adifDesQSOs(*dbQSOBuildrow, dbPrefixBuildrow.get(), false);
        if (brow->brLayout == ebrLayoutLang)
            zeile = adif + u';' + zeile;
        else if (brow->brLayout == ebrLayoutIcons)
            zeile = adif + QStringLiteral("[0] ") + zeile;
    }
    RR.Row = Cp1252::fromUnicode(zeile);
}

void TDatenQSOBrowCtrl::SchreibeSpalten()
{
    TDatenBrowCtrl::SchreibeSpalten();
}

// ---------------------------------------------------------------------------------------------
// Quick search

TKeyStr TDatenQSOBrowCtrl::DoBrowSuchFeld2KeyStr()
{
    TKeyStr r = ToStrings.Str2KeyStr(QString());
    if (brow && brow->eSuchFeld)
        SuchText2KeyStr(r, brow->eSuchFeld->text());
    return r;
}

void TDatenQSOBrowCtrl::SuchText2KeyStr(TKeyStr& result, const QString& eingabe)
{
    if (!brow)
        return;
    const int k = brow->GetCurrentKeyNr();
    if (datumsSchluessel(k)) {
        QString s = eingabe;
        if (s.isEmpty() || !ToStrings.IstZahl(s, false) || !brow->dbFeld)
            return;
        const bool isam = brow->dbFeld->getTreiberTyp() == eTreiberIsam;
        const bool jahr = !isam && QsoSuchRegeln::IstJahr(s);
        if (!jahr)
            s = ToDates.VervollstaendigeDatum(s);
        if (isam) {
            result = ToStrings.Str2KeyStr(
                ToDates.DateToSortString(ToDates.DateStringToDate(s, QStringLiteral("dd.mm.yyyy")), true));
            return;
        }
        if (k == 6) {
            if (jahr) {
                result = ToStrings.Str2KeyStr(s);
                return;
            }
            const int32_t tag = ToDates.DateStringToDate(s, QStringLiteral("dd.mm.yyyy"));
            result = ToStrings.Str2KeyStr(tag < 1 ? ToDates.TodayString(QStringLiteral("yyyymmdd")) : D(tag));
            return;
        }
        if (jahr) {
            result = ToStrings.Str2KeyStr(s + u'-');
            return;
        }
        const QString e = ToDates.GetDatumESC(s, QStringLiteral("00:00"));
        result = ToStrings.Str2KeyStr(e == KeinMoment ? QString() : e);
        return;
    }
    if (k == 5) {
        const QString u = ToStrings.AnsiUpperCase(eingabe);
        const QString h = ToPrefix.CallAusCall(u);
        result = ToStrings.Str2KeyStr(h != u ? QStringLiteral("QSOCALL:") + u + u';' + h : u);
        return;
    }
    QString s = ToStrings.AnsiUpperCase(eingabe);
    // The frequency columns hold MHz with the decimal comma, as the list shows them.
    if (frequenzSchluessel(k))
        s.replace(u'.', u',');
    result = ToStrings.Str2KeyStr(s);
}

bool TDatenQSOBrowCtrl::frequenzSpalte(int g)
{
    if (!dbProjectFest || g <= 0)
        return false;
    const TLLogbuch* LL = dbProjectFest->getLLP();
    if (!LL)
        return false;
    // A logbook linked in place numbers its list columns by field code.
    if (LL->Art().eigeneTabelle)
        return g == GlobCNr::Freq1 || g == GlobCNr::Freq2;
    // The other logs number their list columns by the layout's columns.
    return g == dbProjectFest->GlobCNr2Feldindex(GlobCNr::Freq1)
        || g == dbProjectFest->GlobCNr2Feldindex(GlobCNr::Freq2);
}

bool TDatenQSOBrowCtrl::datumsSchluessel(int k)
{
    if (k != 6 && k != 36)
        return false;
    // A log read from a file numbers its keys by its columns: its key 6 sorts by the fifth
    // column, in a contest log the frequency, which a typed "14,000" must not turn into a date.
    const TLLogbuch* LL = dbProjectFest ? dbProjectFest->getLLP() : nullptr;
    return !LL || !dateiArt(LL->DateiTyp()).spaltenDesLayouts();
}

bool TDatenQSOBrowCtrl::frequenzSchluessel(int k)
{
    if (!dbProjectFest || k < 2 || k > 53)
        return false;
    const TLLogbuch* LL = dbProjectFest->getLLP();
    if (!LL || !dateiArt(LL->DateiTyp()).spaltenDesLayouts())
        return false;
    // Key k of such a log leads with the layout's column of the key list at k - 1.
    const RecFeld liste = eLbWas == eLbLog ? TLLogbuch::F("_LBSchluessel") : TLLogbuch::F("_QSOSchluessel");
    const int c = LL->roh()[liste.offset + k - 2];
    return c > 0 && frequenzSpalte(c);
}

void TDatenQSOBrowCtrl::setzeBereich(const QString& low, const QString& high)
{
    brow->SetLowHighKey(ToStrings.Str2KeyStr(low), ToStrings.Str2KeyStr(high));
}

bool TDatenQSOBrowCtrl::DoOnSuchfeldchange(const QString& ss)
{
    if (!brow)
        return false;
    const int k = brow->GetCurrentKeyNr();
    const int32_t heute = ToDates.Today();
    const QString einJahr = D(ToDates.IncDate(heute, 0, 0, 1));
    bool gesetzt = true;
    if (QsoSuchRegeln::IstJahr(ss)) {
        setzeBereich(ss + QStringLiteral("0101"), ss + QStringLiteral("1231"));
    } else if (QsoSuchRegeln::IstJahrAbsteigend(ss)) {
        const auto b = QsoSuchRegeln::JahrAbsteigend(ss.left(4));
        setzeBereich(b.low, b.high);
    } else if (QsoSuchRegeln::IstTagwert(ss)) {
        const auto b = k == 36 ? QsoSuchRegeln::TagAbsteigend(ss) : QsoSuchRegeln::TagAndererKey(ss);
        setzeBereich(b.low, b.high);
    } else {
        const QString u = ToStrings.AnsiUpperCase(ss);
        auto ist = [&u](const char* wort) { return u == Uebersetze(QLatin1String(wort)).toUpper(); };
        auto istAb = [&u](const char* wort) { return u == Uebersetze(QLatin1String(wort)).toUpper() + u'-'; };
        const int32_t vierteljahr = ToDates.IncDate(heute, 0, -3, 0);
        auto escTag = [](int32_t tag) {
            return ToDates.GetDatumESC(
                ToDates.DateToDateString(tag, QStringLiteral("dd.mm.yyyy")), QStringLiteral("00:00"));
        };
        if (ist("ALLE") || istAb("ALLE")) {
            setzeBereich(QString(), QString());
        } else if (ist("VIERTELJAHR")) {
            setzeBereich(D(vierteljahr), einJahr);
        } else if (istAb("VIERTELJAHR")) {
            setzeBereich(QString(), escTag(vierteljahr));
        } else if (ist("30 TAGE")) {
            setzeBereich(D(heute - 30), einJahr);
        } else if (istAb("30 TAGE")) {
            setzeBereich(QString(), escTag(heute - 30));
        } else if (ist("7 TAGE")) {
            setzeBereich(D(heute - 7), einJahr);
        } else if (istAb("7 TAGE")) {
            setzeBereich(QString(), escTag(heute - 7));
        } else if (ist("LETZTE 100 QSO") || istAb("LETZTE 100 QSO")) {
            const bool absteigend = istAb("LETZTE 100 QSO");
            TdbQSO* q = browQSO();
            bool gelesen = false;
            QString datum;
            if (q) {
                TdbTreiber* h = q->getDB();
                const SeitenGrenze grenze(h ? h->SqLiteTreiber : nullptr);
                const QString zusatz = absteigend
                    ? QStringLiteral("DatumESC > ") + ToStrings.QuotedStr(QStringLiteral("0"))
                    : QString();
                const uint8_t key = q->Schluessel2key(eKDatumESC);
                gelesen = key != 0 && q->TdbBase::Erste(key, eDBLimitCache, zusatz);
                if (gelesen)
                    datum = q->LbGet(GlobCNr::Datum);
            }
            const int32_t tag = ToDates.DateStringToDate(datum, QStringLiteral("dd.mm.yyyy"));
            if (!absteigend) {
                if (gelesen)
                    setzeBereich(D(tag), einJahr);
                else
                    setzeBereich(QString(), QString());
            } else {
                const QString e = ToDates.GetDatumESC(datum, QStringLiteral("00:00"));
                if (gelesen && e != KeinMoment)
                    setzeBereich(QStringLiteral("1"), e);
                else
                    setzeBereich(QString(), QString());
            }
        } else if (ss.startsWith(QLatin1String("QSOCALL:"))) {
            const qsizetype semi = ss.indexOf(u';');
            const QString c = ss.mid(8, semi < 0 ? -1 : semi - 8);
            const QString h = semi < 0 ? QString() : ss.mid(semi + 1);
            setzeBereich(h, h + QStringLiteral("zzzzzzz"));
            TdbQSO* q = browQSO();
            // The key search reads a "%" as a LIKE wildcard; no call sign holds one, so such a
            // text searches nothing rather than matching other calls.
            if (q && h.size() > 2 && !h.contains(u'%') && dbProjectFest) {
                bool steht = q->SearchPrim(h, uint8_t(k), eDBLimit1, eDBSearchCheckedAlle, QString());
                while (steht) {
                    bool istDatum = false;
                    int32_t tagwert = 0;
                    const QString call = QsoFeldCodec::GetQSOStrPrim(
                        *dbProjectFest, q, GlobCNr::Call, QString(), eLbWas, istDatum, tagwert, nullptr)
                                             .trimmed();
                    if (call == c)
                        break;
                    steht = q->Naechste(true, true);
                }
                brow->SetAndUpdateBrowser(q->getWorkRefNr(), eBrowRefExakt, true);
            }
            return true;
        } else {
            gesetzt = false;
        }
    }
    if (!gesetzt)
        return false;
    if (k == 6)
        brow->SetAndUpdateBrowser(0, eBrowRefLetzte, true);
    else if (k == 36)
        brow->SetAndUpdateBrowser(0, eBrowRefErste, true);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Editing in place

int TDatenQSOBrowCtrl::spalteMitTitel(const QString& name)
{
    const QString gesucht = name.trimmed();
    if (gesucht.isEmpty() || !dbProjectFest)
        return 0;
    for (int i = 1; i <= 52; ++i) {
        const int g = dbProjectFest->SpaltenNr2GlobCNr(i, eLbWas);
        if (g <= 0)
            continue;
        const QString titel = spaltenTitel(g).trimmed();
        // A calculated column carries its field's caption with a dot ("Locator.").
        if (passeTitelAn(titel) == gesucht || titel == gesucht || titel + u'.' == gesucht
            || feldname(g) == gesucht)
            return g;
    }
    // A caption cut to its column's default width ("Locato"): the one column it begins.
    int gefunden = 0;
    for (int i = 1; i <= 52; ++i) {
        const int g = dbProjectFest->SpaltenNr2GlobCNr(i, eLbWas);
        if (g <= 0 || !spaltenTitel(g).trimmed().startsWith(gesucht))
            continue;
        if (gefunden && gefunden != g)
            return 0;
        gefunden = g;
    }
    return gefunden;
}

namespace {

// What a cell may hold for its field before anything is written: a date of the calendar as the
// list shows dates, a time of day, a frequency as a number. Empty clears the field.
bool zulaessig(int g, const QString& wert)
{
    const QString w = wert.trimmed();
    if (w.isEmpty())
        return true;
    if (g == GlobCNr::Datum) {
        const DateiDatum d = ToDates.LeseDateiDatum(QStringView(w));
        return d.istDatum() && d.form == DatumsForm::tagPunkt && !d.mitZeit;
    }
    if (g == GlobCNr::UTC || g == GlobCNr::UTCKurz)
        return QTime::fromString(w, QStringLiteral("hh:mm:ss")).isValid()
            || QTime::fromString(w, QStringLiteral("hh:mm")).isValid();
    if (g == GlobCNr::Freq1 || g == GlobCNr::Freq2)
        return ToStrings.IstZahl(w, false) && w.count(u',') + w.count(u'.') <= 1
            && ToStrings.Str2Double(w) > 0;
    return true;
}

} // namespace

bool TDatenQSOBrowCtrl::gespeichertWieGetippt(int g, const QString& wert, const QString& gelesen)
{
    const QString w = wert.trimmed();
    const QString l = gelesen.trimmed();
    if (g == GlobCNr::Freq1 || g == GlobCNr::Freq2)
        return w.isEmpty() ? ToStrings.Str2Double(l) == 0
                           : ToStrings.Str2Double(w) == ToStrings.Str2Double(l);
    // A time typed without seconds is stored with them.
    if (g == GlobCNr::UTC || g == GlobCNr::UTCKurz)
        return l.left(w.size()) == w;
    // The DXCC column shows the entity by its caption: the stored key must name what was typed.
    if (g == GlobCNr::DXCC)
        return dxccTexte().text(l) == w;
    return l == w;
}

bool TDatenQSOBrowCtrl::DoBrowEditorModusSave(const QString& Header, const QString& value)
{
    if (!brow || !dbProjectFest)
        return false;
    const int g = spalteMitTitel(Header);
    const qint64 ref = brow->GetCurrentDatRef();
    if (g <= 0 || ref <= 0)
        return false;
    // The column with the country shows "key country": its key alone is the field.
    QString wert = value;
    if (g == GlobCNr::DXCC && Header.trimmed() == QLatin1String("DXCC / Land"))
        wert = value.trimmed().section(u' ', 0, 0);
    if (!zulaessig(g, wert))
        return false;
    sicherBuildrow();
    TdbQSO* q = dbQSOBuildrow.get();
    if (!q || !q->reloadRef(ref) || q->getWorkRefNr() != ref)
        return false;
    const QString alt = q->LbGet(g);
    // The statistics count every QSO of the log: the QSO leaves them as stored and comes back
    // as changed, so the rows of its old and its new band (mode, DXCC, ...) both stay right.
    TdbStatistik st(eStatistikDK, dbProjectFest, eDBFlushNein, eTreiberSQLite);
    const bool mitStatistik = st.getDB() && st.StartCache(true);
    if (mitStatistik)
        st.SubStatistik(q);
    q->LbSet(g, wert);
    bool gespeichert = q->Change(eDBChangeStd);
    // Stored is what the table gives back: a value the field does not keep as typed (cut, taken
    // as another value, or not taken at all) is no save; the QSO gets its old value back.
    if (gespeichert) {
        const bool gelesen = q->reloadRef(ref) && q->getWorkRefNr() == ref;
        if (!gelesen || !gespeichertWieGetippt(g, wert, q->LbGet(g))) {
            gespeichert = false;
            if (gelesen) {
                q->LbSet(g, alt);
                q->Change(eDBChangeStd);
            }
        }
    }
    if (mitStatistik) {
        if (gespeichert)
            st.AddStatistik2(q);
        // A QSO that was not stored keeps its old counts.
        st.EndCache(gespeichert);
    }
    // The calculated columns of the record are worked out again.
    calcRef = -1;
    calcWerte.clear();
    if (gespeichert)
        brow->RefreshBrow();
    return gespeichert;
}
