/*
 * Shows one database table in a grid and keeps the table's current record, the grid's selection
 * and the panel's scroll bar in step. A request to show or reposition the list sets the columns
 * from the header, builds sort order and condition from the current key, key range and filter,
 * opens the table again only if one of these changed, and then moves to the wanted record. The
 * position lives in the table object: moves change it there and then push it to the grid, while a
 * row chosen in the grid is written back to it. Flags keep these two directions from triggering
 * each other and hold back the owner's scroll event until a move is complete. The grid and its
 * model must be created before the data source is set up, and the header must be known before a
 * query, because the fields to read come from its captions.
 */
#include "browse/TpzBrowDBGridCtrl.h"

#include "base/GlobaleHelfer.h"
#include "base/TProgrammFkt.h"
#include "base/TProtSS.h"
#include "base/ToSetups.h"
#include "base/ToStrings.h"
#include "browse/TBrowDBModel.h"
#include "browse/TKBrowser.h"
#include "browse/TpzBrow.h"
#include "browse/TpzBrowGridTasten.h"
#include "browse/TpzMouseDBGrid.h"
#include "db/TSqLiteDriver.h"
#include "db/TdbBase.h"
#include "platform/DelphiMath.h"
#include "ui/ToMessages.h"
#include "ui/TpzEdit.h"
#include "ui/TpzGridDelegate.h"

#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <algorithm>

namespace {

// The list switches of the support centre: "1" reads these tables with a static cursor.
bool statischPerSchalter(const QString& tabelle)
{
    // The comparison ignores case. The first two names match as prefixes, the others must match in
    // full, so WJOD does not fall under the switch of WJO.
    const QString t = tabelle.toUpper();
    QString wert;
    QString name;
    if (t.startsWith(QLatin1String("DKLB")) || t.startsWith(QLatin1String("ZU60"))
        || t == QLatin1String("HAMLB"))
        name = QStringLiteral("ldwLog");
    else if (t == QLatin1String("WJO") || t == QLatin1String("WJO2"))
        name = QStringLiteral("ldwOrteWelt");
    else if (t == QLatin1String("WJOD") || t == QLatin1String("WJOD2"))
        name = QStringLiteral("ldwOrteDL");
    else if (t == QLatin1String("WJIOTA"))
        name = QStringLiteral("ldwIOTA");
    else if (t == QLatin1String("WJPREFIX"))
        name = QStringLiteral("ldwPrefix");
    else
        return false;
    // A value that cannot be read leaves the switch off, as does a text other than exactly "1".
    return ToStrings.LeseRegistryString(TpzBrow::RegistryKey, name, wert) && wert == QLatin1String("1");
}

// Flattens the bound values into one text so that two queries can be compared. The pairs :a=1 and
// :b=2 become ":a=1" and ":b=2", each led by a control character that keeps neighbouring values
// apart.
QString paramText(const TBrowDBTabelle::Params& p)
{
    QString s;
    for (const auto& [n, w] : p)
        s += u'\x1f' + n + u'=' + w;
    return s;
}

} // namespace

TpzBrowDBGridCtrl::TpzBrowDBGridCtrl(TpzBrow* o)
    : owner(o)
{ }

TpzBrowDBGridCtrl::~TpzBrowDBGridCtrl() = default;

// The text is put together only while the SQL monitor is running. The table name is added if a
// table object exists, so calls before the data source is set up are possible.
void TpzBrowDBGridCtrl::monitor(const QString& text) const
{
    if (TProgrammFkt::SQLMonitorAktiv())
        ProgrammFkt.SQLMonitor(QStringLiteral("  -  ***************** ") + text + QStringLiteral("  -  ")
            + (tabelle ? tabelle->TabelleName() : QString()));
}

void TpzBrowDBGridCtrl::zeigeFehler(const QString& text) const
{
    ToMessages::instance().pzFehler(text);
}

void TpzBrowDBGridCtrl::debugZeile(const QString& text) const
{
    // The developer call signs force these lines into the debug log for support cases.
    ProtSS.ProtFile(text + (tabelle ? tabelle->TabelleName() : QString()),
        ToSetups.IstEntwicklerCall(ToSetups.GlobCall_()));
}

// ---------------------------------------------------------------------------------------------
// Grid and data source

void TpzBrowDBGridCtrl::InitBrow()
{
    DBControl = new TpzMouseDBGrid(owner->GridUntergrund);
    DBControl->setFont(owner->font());
    model = new TBrowDBModel(DBControl);
    // The owner's event is looked up at each call, not copied here, so it may be set or changed
    // after the grid was built. Without one the calculated column stays empty.
    model->OnCalcFields = [this](int zeile, const QString& feld) {
        return owner->OnCalcFields ? owner->OnCalcFields(zeile, feld) : QString();
    };
    // Must come before the selection model is connected below: setting a model gives the view a
    // new selection model, and a connection to the earlier one would report nothing.
    DBControl->setModel(model);
    DBControl->Delegate()->OnDrawColumnCell
        = [this](QPainter& p, const QRect& r, int spalte, const QString& text, bool fokus) {
              return owner->OnDrawColumnCell && owner->OnDrawColumnCell(p, r, spalte, text, fokus);
          };
    // Reports a change of row from a click as well as from zeigeAktuell; aktuellVonGrid tells the
    // two apart by inSync. A move to another column of the same row does not arrive here.
    QObject::connect(DBControl->selectionModel(), &QItemSelectionModel::currentRowChanged, DBControl,
        [this](const QModelIndex& neu, const QModelIndex&) { aktuellVonGrid(neu.row()); });
    DBControl->OnKeyDown = [this](int& key, Qt::KeyboardModifiers m) { owner->KeyDown(key, m); };
    DBControl->OnDoubleClick = [this] {
        if (owner->OnBrowDoppelKlick && owner->iAktueller())
            owner->OnBrowDoppelKlick();
    };
    // A list set up before its window is shown gets its width only when the grid is laid out.
    DBControl->OnResize = [this] { FuelleLetzteSpalte(); };
    // A width the user gives the last column is its own width from then on.
    QObject::connect(DBControl->horizontalHeader(), &QHeaderView::sectionResized, DBControl,
        [this](int spalte, int, int neu) {
            // Widths set by the code itself are skipped through inFuellung. Otherwise the
            // stretched width would be taken for the column's own, and the column could not shrink
            // again when the view gets narrower.
            if (!inFuellung && spalte == model->columnCount() - 1)
                letzteSpalteBreite = neu;
        });
    // The wheel moves the current record by one row instead of only scrolling the view.
    DBControl->OnMouseWheel = [this](int richtung) {
        if (richtung > 0)
            owner->NaechsteZeileClick();
        else
            owner->VorigeZeileClick();
    };
    // A click on a title that shows a sort key sorts the list by that key.
    QObject::connect(
        DBControl->horizontalHeader(), &QHeaderView::sectionClicked, DBControl, [this](int spalte) {
            if (!owner->PBrowser || owner->PBrowser->SperreNachUebernahme)
                return;
            // A negative result means the title shows no sort key, and the click has no effect.
            const int i = owner->GetCol2KeyVis(spalte);
            if (i >= 0) {
                // Remembers the choice made by title before the reset, which then starts with
                // empty key limits.
                owner->sortlistitemindexmanuell = i;
                owner->ResetBrow(i, 0, QString(), QString(), true, true);
            }
        });
}

void TpzBrowDBGridCtrl::InitDataSource(bool reinit)
{
    // Clearing the remembered query text and header makes the next SetDataQueryPrim see a
    // difference and open the new table instead of trusting the old state.
    altsqltext.clear();
    owner->FDFelder.clear();
    owner->FDHeader.clear();
    altFDHeader.clear();
    FDAnzCalcFields = 0;
    FDCalcFields.clear();
    naechsterRefMode = eBrowRefExakt;
    warbeforeopen = false;
    owner->keineAktualisierung_bei_wechslesortierung = false;

    // The model has to let go of the old table first, since the next line destroys it and the
    // model would be left with a dangling pointer.
    model->SetTabelle(nullptr);
    tabelle = std::make_unique<TBrowDBTabelle>();
    if (reinit)
        ReinitFields();
    TdbTreiber* h = owner->dbFeld ? owner->dbFeld->getDB() : nullptr;
    TSqLiteDriver* d = h ? h->SqLiteTreiber : nullptr;
    // Without a driver the new table object stays unconnected and the model stays without a table,
    // so the list is empty after the error message.
    if (!d) {
        zeigeFehler(QStringLiteral("ungültiger Treiber"));
        return;
    }
    tabelle->SetTabelle(d->getConnection(), d->getTabelleName());
    statischerCursor = statischPerSchalter(d->getTabelleName());
    // The model gets a plain pointer only; ownership stays with tabelle, which must outlive this
    // link.
    model->SetTabelle(tabelle.get());
}

void TpzBrowDBGridCtrl::ReinitFields()
{
    if (tabelle)
        tabelle->SetFelder({});
}

// ---------------------------------------------------------------------------------------------
// Columns

QString TpzBrowDBGridCtrl::FeldnameAusHeader(const QString& caption) const
{
    // Looks the caption up in a map of the form caption:field;caption:field. With
    // "Name:NAME1;Ort:CITY" the caption "Ort" is found through ";Ort:" at index 10, the field
    // starts at 15 and the result is "CITY".
    const QString c = caption.trimmed();
    if (c.isEmpty())
        return c;
    const QString& map = owner->FDFelder;
    qsizetype p = -1;
    // The first entry has no semicolon ahead of it and needs its own test. Searching with both
    // separators keeps a caption from matching the tail of a longer one.
    if (map.startsWith(c + u':'))
        p = c.size() + 1;
    else if (const qsizetype q = map.indexOf(u';' + c + u':'); q >= 0)
        p = q + c.size() + 2;
    // A caption without an entry in the map is itself the field name.
    if (p < 0)
        return c;
    // The last entry ends with the string, not with a semicolon; a length of -1 then takes the
    // rest.
    const qsizetype e = map.indexOf(u';', p);
    return map.mid(p, e < 0 ? -1 : e - p);
}

// Derives the field list from the captions, in the same order, so that field i belongs to grid
// column i. It has to run before the table is opened, which is why SetDataQueryPrim calls it just
// ahead of Open.
void TpzBrowDBGridCtrl::FDQueryBeforeOpen()
{
    monitor(QStringLiteral("FDQueryBeforeOpen in"));
    FDAnzCalcFields = 0;
    FDCalcFields.clear();
    // Empty parts are kept, so an empty header still yields one caption and with it one calculated
    // field.
    const QStringList captions = owner->FDHeader.split(u';');
    QStringList felder;
    QStringList belegt;
    for (int i = 0; i < captions.size(); ++i) {
        QString name = FeldnameAusHeader(captions.at(i));
        if (name.isEmpty()) {
            // An empty caption gets a calculated field of its own: "_", "__", ...
            name = QStringLiteral("_");
            // Names already given and real columns of the table are both avoided. The header
            // "Name;;" gives the fields "Name", "_" and "__", provided the table has no such
            // columns.
            while (belegt.contains(name) || tabelle->TabellenSpalten().contains(name))
                name += u'_';
        }
        belegt << name;
        felder << name;
        // The grid's columns are rebuilt separately in SetHeaderFooterPrim2 and may be fewer than
        // the captions here, hence the bound.
        if (i < model->columnCount())
            model->SetFeld(i, name);
    }
    tabelle->SetFelder(felder);
    warbeforeopen = true;
    monitor(QStringLiteral("FDQueryBeforeOpen out"));
}

// Sets each column's width from the first source that applies: the extended width event, the plain
// width event, the saved width for the current sort key, or the caption's length. Events and saved
// widths count only in the long layout. The result is the sum of the widths plus one per column
// and 5 in front: widths 40 and 60 give 107.
int TpzBrowDBGridCtrl::GridResetColwidths()
{
    int total = 5;
    if (!DBControl)
        return total;
    const QStringList captions = owner->FDHeader.split(u';');
    const bool lang = owner->brLayout == ebrLayoutLang;
    const int key = owner->GetCurrentKeyNr();
    QString prot = QStringLiteral("GRC ") + QString::number(owner->BrowID) + u':';
    for (int n = 1; n <= captions.size() && n <= model->columnCount(); ++n) {
        const QString& caption = captions.at(n - 1);
        // One character more than the caption: a caption of four letters at a character width of 8
        // gives 40.
        const int standard = int(caption.size() + 1) * owner->brzBreite();
        int w = 0;
        if (owner->OnBrowColWidthsEx && lang) {
            w = owner->OnBrowColWidthsEx(n, caption);
        } else if (owner->OnBrowColWidths && lang) {
            w = owner->OnBrowColWidths(n);
        } else {
            w = standard;
            // The untitled column behind the last one only fills the view: a width saved at its
            // place belonged to a column that stood there before.
            const bool fueller = n == captions.size() && caption.trimmed().isEmpty();
            // Key and column are checked against the array's limits before they are used as
            // indexes; the key counts from 1, the column from 0.
            if (lang && !fueller && key >= 1 && key <= TRegArr::MaxKey && n - 1 <= TRegArr::MaxSpalte) {
                const int gespeichert = owner->RegArr.Spalten[size_t(key)][size_t(n - 1)];
                // A saved width as wide as the grid or wider is ignored, as it would push the
                // other columns out of view. Saved values are unscaled: 80 at a scale of 1.25
                // becomes 100.
                if (gespeichert > 0 && gespeichert < DBControl->width())
                    w = int(DelphiMath::Round(gespeichert * owner->FScale));
            }
        }
        // An event can answer 0 to ask for the standard width.
        if (w == 0)
            w = standard;
        {
            const QScopedValueRollback sperre(inFuellung, true);
            DBControl->setColumnWidth(n - 1, w);
        }
        // Kept as the last column's own width, the base from which FuelleLetzteSpalte stretches
        // it.
        if (n == model->columnCount())
            letzteSpalteBreite = w;
        total += w + 1;
        prot += QString::number(w) + u';';
    }
    Protokoll(prot);
    return total;
}

// Stretches the last column to the right edge of the view, but never below its own width. It
// starts from the remembered width, not the present one, so repeated calls do not add up. With a
// first column of 100, an own width of 60 and a view of 300, the total is 71 + 101 = 172, the 128
// left over are added and the column becomes 188 wide.
void TpzBrowDBGridCtrl::FuelleLetzteSpalte()
{
    const int n = model ? model->columnCount() : 0;
    if (!DBControl || n == 0 || owner->brLayout != ebrLayoutLang || letzteSpalteBreite <= 0)
        return;
    // The sum as the columns were set: 5 ahead of the widths, and each width with its line.
    int total = 5 + 5 + letzteSpalteBreite + 1;
    for (int i = 0; i < n - 1; ++i)
        total += DBControl->columnWidth(i) + 1;
    const int breite = DBControl->viewport()->width();
    const QScopedValueRollback sperre(inFuellung, true);
    DBControl->setColumnWidth(n - 1, letzteSpalteBreite + std::max(0, breite - total));
}

void TpzBrowDBGridCtrl::SetHeaderFooterPrim(const QString& header, const QString& footer, bool start,
    const TCol2key& col2key, const TbrFormat& format, const QString& felder, bool updateerzwingen,
    bool aktualisierebrowser)
{
    if (!owner->PBrowser || !owner->PBrowser->UsedDriver)
        return;
    owner->brCol2Key = col2key;
    owner->brFormat = format;
    owner->lwHeader = header;
    if (DBControl) {
        // Blanks are removed so that each caption directly follows its semicolon, as the search in
        // FeldnameAusHeader expects.
        owner->FDFelder = QString(felder).remove(u' ');
        owner->FDHeader = owner->lwHeader;
        // Key and reference of the current record are read before the query runs, so that the list
        // comes back on the same record under the new header.
        SetHeaderFooterPrim2(
            start, aktKey(), GetCurrentDatRef(), eBrowRefExakt, updateerzwingen, aktualisierebrowser);
    }
    owner->lwFooter = footer.isEmpty() || footer == QString(QChar(0xFE)) ? QString() : footer;
}

void TpzBrowDBGridCtrl::SetHeaderFooterPrim2(bool start, const QString& key, qint64 ref, enumBrowRefMode mode,
    bool updateerzwingen, bool aktualisierebrowser)
{
    DBControl->nAnpassungDefaultrowheight = true;
    // altFDHeader is the header of the last successful query. While it is unchanged the columns
    // are left alone, and widths the user dragged survive a new query.
    if (owner->FDHeader != altFDHeader && start) {
        QStringList titel;
        for (const QString& c : owner->FDHeader.split(u';'))
            titel << c.trimmed();
        model->SetSpalten(titel, QStringList());
        GridResetColwidths();
        FuelleLetzteSpalte();
    }
    // Without this flag only the columns are set up; the data follow with a later query, which
    // still sees the header as changed.
    if (aktualisierebrowser)
        SetDataQuery(updateerzwingen, key, ref, mode);
    DBControl->nAnpassungDefaultrowheight = false;
    DBControl->viewport()->update();
}

QString TpzBrowDBGridCtrl::aktKey()
{
    const TKeyStr k = owner->GetCurrentKeyStr();
    return ToStrings.KeyStr2Str(k);
}

void TpzBrowDBGridCtrl::SetAndUpdateBrowserEx(
    const TKeyStr& key, qint64 ref, enumBrowRefMode mode, bool updateerzwingen)
{
    // Row marks are dropped before the list is repositioned. With StartOhneAktualisierung set, the
    // call prepares the columns but reads no data.
    owner->internselect_LoescheAlleMarker();
    SetHeaderFooterPrim2(
        true, ToStrings.KeyStr2Str(key), ref, mode, updateerzwingen, !owner->StartOhneAktualisierung);
}

// ---------------------------------------------------------------------------------------------
// Query and positioning

void TpzBrowDBGridCtrl::SetDataQuery(
    bool updateerzwingen, const QString& key, qint64 ref, enumBrowRefMode mode)
{
    if (owner->Datenzugriff_gesperrt || !tabelle)
        return;
    // A mode set ahead overrides the caller's once and then falls back to exact.
    if (naechsterRefMode != eBrowRefExakt) {
        mode = naechsterRefMode;
        naechsterRefMode = eBrowRefExakt;
    }
    TdbTreiber* h = owner->dbFeld ? owner->dbFeld->getDB() : nullptr;
    TSqLiteDriver* d = h ? h->SqLiteTreiber : nullptr;
    if (!d)
        return;
    const int keyNr = owner->GetCurrentKeyNr();
    const QString sorder = d->AufbauOrder(keyNr, QString(), false, false);
    TBrowDBTabelle::Params params;
    QString swhere;
    // The key range of the browser becomes the first part of the condition and fills params; the
    // filter is added to it below.
    if (owner->PBrowser) {
        // The range comes from what the user typed: its values are bound, never pasted.
        swhere = d->AufbauWhereRangeParam(keyNr, ToStrings.KeyStr2Str(owner->PBrowser->LowKey_),
            ToStrings.KeyStr2Str(owner->PBrowser->HighKey_), params);
    }
    const QString filter = owner->GetFDFilter();
    if (!filter.isEmpty()) {
        // Both parts are bracketed, so that an "or" inside the filter cannot bypass the key range.
        swhere = swhere.isEmpty() ? filter : u'(' + swhere + QStringLiteral(") and (") + filter + u')';
        const auto& fp = owner->GetFDFilterParams();
        // The filter's values join those of the range, because the combined condition names both.
        params.insert(params.end(), fp.begin(), fp.end());
    }
    const QStringList keys = d->getSortKeys();
    // Key numbers start at 1, the list at 0. A number outside the list leaves the sort columns
    // empty.
    tabelle->SetSortSpalten(keyNr >= 1 && keyNr <= keys.size() ? keys.at(keyNr - 1) : QString());

    // The whole request is remembered so that EnableControls_ can run it again unchanged.
    lastdataquery_sorder = sorder;
    lastdataquery_orderstandard = true;
    lastdataquery_swhere = swhere;
    lastdataquery_params = params;
    lastdataquery_fdheader = owner->FDHeader;
    lastdataquery_NewKeyStr = key;
    lastdataquery_NewRef = ref;
    lastdataquery_RefMode = mode;
    SetDataQueryPrim(sorder, true, swhere, params, owner->FDHeader, updateerzwingen, key, ref, mode);
}

// Works in three steps: open the table if the query differs from the last one, otherwise refresh
// it if the caller insists, then position it. A reference above 0 decides the position first, then
// a key text, and with neither the mode alone. The unnamed second parameter has no effect.
void TpzBrowDBGridCtrl::SetDataQueryPrim(const QString& sorder, bool, const QString& swhere,
    const TBrowDBTabelle::Params& params, const QString& fdheader, bool updateerzwingen,
    const QString& NewKeyStr, qint64 NewRef, enumBrowRefMode RefMode)
{
    if (!tabelle)
        return;
    // The previous state is saved and put back instead of simply cleared, because a caller may
    // already hold the lock. While it is set, the steps in between are not reported to the owner.
    const bool merkAfterScroll = owner->sperreafterscroll;
    owner->sperreafterscroll = true;
    bool geoeffnet = false;
    bool aufgefrischt = false;
    // The values count as much as the text: the same range with other ends is another query.
    const QString sqltext = sorder + swhere + paramText(params) + u'\x1e' + tabelle->SortKey();
    // The header counts too, since the fields to read come from its captions. A closed table is
    // opened even if nothing else changed.
    if (sqltext != altsqltext || altFDHeader != fdheader || !tabelle->IsOpen()) {
        Protokoll(QStringLiteral("dataquery 5 ") + tabelle->TabelleName());
        altsqltext = sqltext;
        // The condition and then the field list must be in place before Open reads the data.
        tabelle->SetFilter(swhere, params);
        warbeforeopen = false;
        FDQueryBeforeOpen();
        monitor(QStringLiteral("open ") + sorder + u' ' + swhere);
        debugZeile(QStringLiteral("DB open "));
        QString fehler;
        const bool ok = tabelle->Open(&fehler);
        // The model is reset even after a failed open, so that it does not go on showing rows of
        // the earlier result.
        model->Zuruecksetzen();
        if (!ok) {
            // Forgetting the query text makes the next call try to open again rather than treat
            // the failed query as current.
            altsqltext.clear();
            FilterCount = 0;
            owner->sperrecalcfields = false;
            owner->sperreafterscroll = merkAfterScroll;
            zeigeFehler(tabelle->TabelleName() + u' ' + fehler);
            zeigeAktuell();
            return;
        }
        FilterCount = tabelle->RecordCount();
        geoeffnet = true;
    }
    altFDHeader = fdheader;
    // A table just opened is already up to date and is not read a second time.
    if (updateerzwingen && !geoeffnet) {
        debugZeile(QStringLiteral("DB refresh "));
        refresh_Position();
        aufgefrischt = true;
        Protokoll(QStringLiteral("dataquery 6 ") + tabelle->TabelleName());
    }
    Protokoll(QStringLiteral("dataquery 7 ") + tabelle->TabelleName());
    owner->sperrecalcfields = false;

    bool positioniert = false;
    bool locateFehlgeschlagen = false;
    const bool mitFeldern = tabelle->IsOpen();
    if (NewRef > 0 && mitFeldern) {
        const qint64 aktRef = tabelle->AktRef();
        // Skips the move if opening or refreshing already left the table on the wanted record.
        // After an open, the first-record mode and a table of a single record still go through the
        // move.
        const bool ueberspringen = aktRef == NewRef && (geoeffnet || aufgefrischt)
            && !(geoeffnet && (RefMode == eBrowRefErste || tabelle->RecordCount() == 1));
        if (!ueberspringen) {
            switch (RefMode) {
            case eBrowRefExakt:
            case eBrowRefNaechste:
                positioniert = tabelle->Locate(NewRef);
                // A record that cannot be found is noted apart from positioniert, because it calls
                // for a refresh below even if the table was not reopened.
                locateFehlgeschlagen = !positioniert;
                break;
            case eBrowRefErste:
                positioniert = tabelle->First();
                break;
            case eBrowRefLetzte:
                debugZeile(QStringLiteral("DB last "));
                positioniert = tabelle->Last();
                break;
            case eBrowRefNone:
                break;
            }
        } else {
            positioniert = true;
        }
    } else if (!NewKeyStr.isEmpty() && mitFeldern) {
        switch (RefMode) {
        case eBrowRefExakt:
        case eBrowRefNaechste:
            // Stays put if the current record already has this key; otherwise the text is split at
            // "||" into its key parts and the nearest record is looked for.
            positioniert = tabelle->KeyText(tabelle->AktZeile()) == NewKeyStr
                || tabelle->FindNearest(NewKeyStr.split(QStringLiteral("||")));
            break;
        case eBrowRefErste:
            positioniert = tabelle->First();
            break;
        case eBrowRefLetzte:
            debugZeile(QStringLiteral("DB last2 "));
            positioniert = tabelle->Last();
            break;
        case eBrowRefNone:
            break;
        }
    } else if (mitFeldern) {
        // With neither reference nor key, exact means the first record and next means the last.
        switch (RefMode) {
        case eBrowRefExakt:
        case eBrowRefErste:
            positioniert = tabelle->First();
            break;
        case eBrowRefLetzte:
        case eBrowRefNaechste:
            debugZeile(QStringLiteral("DB last3 "));
            positioniert = tabelle->Last();
            break;
        case eBrowRefNone:
            break;
        }
    }
    // No position was reached although the table was opened or a record was looked for, so the
    // data are read once more, unless that has already happened in this call. The search itself is
    // not repeated.
    if ((geoeffnet || locateFehlgeschlagen) && !positioniert && !aufgefrischt)
        refresh_Position();
    // Has to be restored before zeigeAktuell, which reports the final position to the owner.
    owner->sperreafterscroll = merkAfterScroll;
    zeigeAktuell();
}

// Repeats the last query with its position. If DisableControls_ was set, it is passed on as the
// forced update, so the data are refreshed even though the query is the same; only afterwards is
// the flag cleared.
void TpzBrowDBGridCtrl::EnableControls_()
{
    if (!tabelle)
        return;
    SetDataQueryPrim(lastdataquery_sorder, lastdataquery_orderstandard, lastdataquery_swhere,
        lastdataquery_params, lastdataquery_fdheader, DisableControls_, lastdataquery_NewKeyStr,
        lastdataquery_NewRef, lastdataquery_RefMode);
    DisableControls_ = false;
}

// Reads the data again and scrolls so that the current record stands at the same height in the
// view as before.
void TpzBrowDBGridCtrl::refresh_Position()
{
    if (!tabelle || !tabelle->IsOpen())
        return;
    monitor(QStringLiteral("refresh_Position in"));
    const bool merk = owner->sperreafterscroll;
    owner->sperreafterscroll = true;
    // The current record keeps its row on the screen.
    const int oben = DBControl->rowAt(0);
    // Distance of the current row from the top visible row. With row 25 current and row 20 on top
    // it is 5; if the record is row 27 after the refresh, the view is set to start at 22. A
    // current row above the view, or no visible row, counts as 0.
    const int bildschirmZeile = oben >= 0 && tabelle->AktZeile() >= oben ? tabelle->AktZeile() - oben : 0;
    QString fehler;
    const bool ok = tabelle->Refresh(&fehler);
    model->Zuruecksetzen();
    FilterCount = tabelle->RecordCount();
    owner->sperreafterscroll = merk;
    if (!ok)
        zeigeFehler(tabelle->TabelleName() + u' ' + fehler);
    zeigeAktuell();
    // Comes after zeigeAktuell, whose own scrolling would otherwise undo the position set here.
    if (tabelle->AktZeile() >= 0)
        DBControl->verticalScrollBar()->setValue(std::max(0, tabelle->AktZeile() - bildschirmZeile));
    monitor(QStringLiteral("refresh_Position out"));
}

// Refreshes without restoring the screen row: the view scrolls only as far as needed to show the
// current record.
void TpzBrowDBGridCtrl::refresh_Position2()
{
    if (!tabelle || !tabelle->IsOpen())
        return;
    QString fehler;
    const bool ok = tabelle->Refresh(&fehler);
    model->Zuruecksetzen();
    FilterCount = tabelle->RecordCount();
    if (!ok)
        zeigeFehler(tabelle->TabelleName() + u' ' + fehler);
    zeigeAktuell();
}

// ---------------------------------------------------------------------------------------------
// The current record

qint64 TpzBrowDBGridCtrl::GetCurrentDatRef()
{
    // 0 stands for no record: no table, a closed one or an empty one.
    if (!tabelle || !tabelle->IsOpen() || tabelle->IstLeer())
        return 0;
    return tabelle->AktRef();
}

int TpzBrowDBGridCtrl::GetCurrentRec()
{
    // An empty table has no current record, whatever a field of it would read.
    if (!tabelle || !tabelle->IsOpen() || tabelle->IstLeer() || tabelle->AktZeile() < 0)
        return 1;
    // The result is a status, not a truth value: 0 if there is a current record with a positive
    // reference, 1 if not.
    return tabelle->AktRef() > 0 ? 0 : 1;
}

QString TpzBrowDBGridCtrl::GetFeldWert(const QString& name)
{
    // A closed table, an unknown field or no current row gives an empty text silently; only a row
    // that cannot be read brings up a message.
    if (!tabelle || !tabelle->IsOpen() || !tabelle->HatFeld(name) || tabelle->AktZeile() < 0)
        return QString();
    const TBrowDBTabelle::Zeile* z = tabelle->GetZeile(tabelle->AktZeile());
    if (!z) {
        ToMessages::instance().pzHinweis(
            QStringLiteral("GFF-") + Uebersetze(QStringLiteral("Datenbankfehler")),
            Uebersetze(QStringLiteral("Feldzugriff fehlgeschlagen")),
            tabelle->TabelleName() + u' ' + tabelle->LetzterFehler(), false);
        return QString();
    }
    return tabelle->FeldText(tabelle->AktZeile(), name);
}

// Carries the table's position over to the grid, the scroll bar and the owner. Every move ends
// here, and it must run after the model has been reset, because the selection is lost then.
void TpzBrowDBGridCtrl::zeigeAktuell()
{
    if (!DBControl || !model)
        return;
    // While this is set, aktuellVonGrid ignores the row change caused by the selection below,
    // which would otherwise send the table back to a row it already stands on.
    inSync = true;
    const int z = tabelle && tabelle->IsOpen() ? tabelle->AktZeile() : -1;
    auto* sel = DBControl->selectionModel();
    if (z >= 0 && z < model->rowCount() && model->columnCount() > 0) {
        // The column the user was in is kept; without a current cell the index is -1 and column 0
        // is taken.
        const int spalte = std::max(0, DBControl->currentIndex().column());
        const QModelIndex idx = model->index(z, spalte);
        sel->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        DBControl->scrollTo(idx, QAbstractItemView::EnsureVisible);
    } else {
        // No valid row to show, for instance in a closed or empty table: the selection goes too,
        // and the owner is still notified below.
        sel->clear();
    }
    inSync = false;
    UpdateScrollBar();
    owner->MeldeAfterScroll();
}

void TpzBrowDBGridCtrl::aktuellVonGrid(int zeile)
{
    // Besides the echo of zeigeAktuell, this drops the row -1 that the grid reports when it loses
    // its current row.
    if (inSync || !tabelle || zeile < 0)
        return;
    tabelle->GotoZeile(zeile);
    UpdateScrollBar();
    owner->MeldeAfterScroll();
}

void TpzBrowDBGridCtrl::UpdateScrollBar()
{
    QScrollBar* bar = owner->VertScrollBar;
    // An empty list leaves the bar as it is and keeps the count from becoming a divisor of 0.
    if (!bar || FilterCount <= 0 || !tabelle)
        return;
    const int max = bar->maximum();
    // Record numbers start at 1. Record 51 of 200 on a bar with a maximum of 100 gives 50 * 100 /
    // 200 = 25.
    bar->setValue(int(DelphiMath::Round(double(tabelle->RecNo() - 1) * max / FilterCount)));
}

// ---------------------------------------------------------------------------------------------
// Moves

void TpzBrowDBGridCtrl::FirstPage()
{
    if (tabelle && tabelle->First())
        zeigeAktuell();
}

void TpzBrowDBGridCtrl::LastPage()
{
    if (tabelle && tabelle->Last())
        zeigeAktuell();
}

void TpzBrowDBGridCtrl::LineDown()
{
    // At the end of the list nothing moves, and the grid is neither redrawn nor the owner
    // notified.
    if (tabelle && tabelle->MoveBy(1) != 0)
        zeigeAktuell();
}

void TpzBrowDBGridCtrl::LineUp()
{
    if (tabelle && tabelle->MoveBy(-1) != 0)
        zeigeAktuell();
}

void TpzBrowDBGridCtrl::PageDown()
{
    // A page is one row less than is visible, so one row of the old page stays in sight: 19
    // records with 20 rows. It is at least 1, so that a very low grid still moves.
    if (tabelle && tabelle->MoveBy(std::max(1, DBControl->SichtbareZeilen() - 1)) != 0)
        zeigeAktuell();
}

void TpzBrowDBGridCtrl::PageUp()
{
    if (tabelle && tabelle->MoveBy(-std::max(1, DBControl->SichtbareZeilen() - 1)) != 0)
        zeigeAktuell();
}

void TpzBrowDBGridCtrl::OnScroll(QScrollBar* sender, TScrollCode code, int& pos)
{
    // The event is raised for both scroll bars and before the checks; only the vertical one moves
    // records.
    if (owner->OnBrowScroll)
        owner->OnBrowScroll();
    if (sender != owner->VertScrollBar || !tabelle)
        return;
    const int max = sender->maximum();
    switch (code) {
    case scLineUp:
        LineUp();
        // LineUp has already moved the bar through zeigeAktuell; handing its value back keeps the
        // caller from setting an outdated position.
        pos = sender->value();
        return;
    case scLineDown:
        LineDown();
        pos = sender->value();
        return;
    case scEndScroll:
        return;
    case scPageUp:
    case scPageDown:
        if (owner->brLayout == ebrLayoutIcons) {
            // Records per step of the bar: 500 records at a maximum of 100 make a page of 5. The
            // other layouts leave the switch and go by the thumb's position.
            const int n = int(DelphiMath::Round(double(FilterCount) / std::max(1, max)));
            tabelle->MoveBy(code == scPageUp ? -n : n);
            zeigeAktuell();
            return;
        }
        break;
    default:
        break;
    }
    if (FilterCount <= 0 || max <= 0)
        return;
    // The present position in units of the bar. With 1000 records, a maximum of 100 and record 301
    // it is 30; a thumb at 40 moves by 10 * 1000 / 100 = 100 records. At 3 the list jumps to the
    // first record, but from a position of 10 or less it moves in proportion, so that records near
    // the end stay reachable.
    const int akt = int(DelphiMath::Round(double(tabelle->RecNo() - 1) * max / FilterCount));
    owner->sperrecalcfields = true;
    // The ends are sticky: a thumb near an end goes there, not some records short of it.
    if (pos == 0 || (akt > 10 && pos < 5))
        tabelle->First();
    else if (pos == max || (akt < max - 10 && pos > max - 5))
        tabelle->Last();
    else if (akt != pos)
        tabelle->MoveBy(int(DelphiMath::Round(double(pos - akt) * FilterCount / max)));
    owner->sperrecalcfields = false;
    zeigeAktuell();
}

bool TpzBrowDBGridCtrl::iProcessPostCommand(Qt::KeyboardModifiers shift, int key, bool)
{
    if (!owner->PBrowser)
        return false;
    // Other modifier bits, such as the one for the number pad, are dropped, so that Enter there
    // counts as Enter without a modifier.
    const Qt::KeyboardModifiers s
        = shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // Each key resets the last command; only Enter without a modifier sets it to 3.
    owner->brLastComm = enter && s == Qt::NoModifier ? 3 : 0;
    // The shared key handling gets the focus state and this grid's moves handed in and knows
    // nothing of the grid itself.
    TpzBrowGridTasten::Fokus fokus;
    fokus.grid = DBControl && DBControl->hasFocus();
    fokus.such = owner->eSuchFeld && owner->eSuchFeld->hasFocus();
    fokus.sort = owner->comboboxSortList && owner->comboboxSortList->hasFocus();
    TpzBrowGridTasten::Bewegungen b;
    b.lineUp = [this] { LineUp(); };
    b.lineDown = [this] { LineDown(); };
    b.pageUp = [this] { PageUp(); };
    b.pageDown = [this] { PageDown(); };
    b.firstPage = [this] { FirstPage(); };
    b.lastPage = [this] { LastPage(); };
    // Left and Right scroll the grid by one column.
    b.eigeneTaste = [this, &fokus](Qt::KeyboardModifiers m, int k) -> std::optional<bool> {
        // An empty result leaves the key to the shared handling, whereas true and false are
        // answers of this view. The lambda holds fokus by reference and is therefore valid only
        // during this call.
        if (m != Qt::NoModifier || (k != Qt::Key_Left && k != Qt::Key_Right))
            return std::nullopt;
        if (!fokus.grid)
            return false;
        // The column at the left edge of the view, from which the target is one column to either
        // side.
        const int links = DBControl->columnAt(0);
        const int ziel = k == Qt::Key_Left ? links - 1 : links + 1;
        if ((k == Qt::Key_Left && links > 1) || (k == Qt::Key_Right && links < model->columnCount() - 1))
            DBControl->horizontalScrollBar()->setValue(DBControl->horizontalHeader()->sectionPosition(ziel));
        return true;
    };
    return TpzBrowGridTasten::Verarbeite(*owner, s, key, fokus, b);
}

void TpzBrowDBGridCtrl::Reinit() { }
