/*
 * Drives the prefix list in a browser panel: the key and range it opens on, its sort list, titles,
 * calculated columns and flag cells. The constructor ties the panel's callbacks to this object and
 * opens the panel through reinit; the destructor unties them. The panel's current key number
 * steers the titles, the search text and the choice of calculated columns. CalcFeld answers cell
 * requests from a cache of one row, which DoBrowCalcFields refills when another record is asked
 * for. A developer call gets a different sort list, so the same list index can then mean a
 * different key.
 */
#include "lists/TDatenPrefixBrowCtrl.h"

#include "base/GlobaleHelfer.h"
#include "base/ToSetups.h"
#include "base/ToStrings.h"
#include "browse/TBrowDBModel.h"
#include "browse/TBrowDBTabelle.h"
#include "browse/TpzBrow.h"
#include "browse/TpzBrowDBGridCtrl.h"
#include "lists/TFlaggenBilder.h"
#include "platform/TColor.h"
#include "radio/TToPrefix.h"
#include "radio/TdbPrefix.h"
#include "radio/ToLocator.h"
#include "ui/ToLayoutThemen.h"
#include "ui/ToMessages.h"
#include "ui/TpzEdit.h"
#include "ui/TpzGdi.h"

#include <QPainter>
#include <exception>
#include <stdexcept>

namespace {

// The call whose third developer sort entry lists the records with selection letter "D".
const QString MenueCall = QStringLiteral("ZS9QUV");

struct TitelBreite
{
    const char* titel;
    int breite;
};

// Widths in characters. Every title KopfFuss can put out has an entry here; a new one without an
// entry would go out unpadded.
constexpr TitelBreite Titelbreiten[] = {
    { "Prefix", 6 },
    { "DXCC", 4 },
    { "QSL-B\xc3\xbcro", 8 },
    { "CQ", 3 },
    { "IT", 3 },
    { "Co", 3 },
    { "Loc", 7 },
    { " ", 1 },
    { "Land", 21 },
    { "Land, deutsch", 20 },
    { "WAE", 7 },
    { "ADIF", 4 },
    { "Richtung", 8 },
    { "Entfernung", 10 },
    { " .", 2 },
};

} // namespace

// Pairs of title and field, for columns whose caption differs from the field behind it: CQ shows
// WAZ, IT shows ITU. The "." entry belongs to the flag column, so the text its cells are drawn
// from is the ADIF number.
const QString TDatenPrefixBrowCtrl::TitelMap
    = QStringLiteral(".:ADIFNr;CQ:WAZ;IT:ITU;Co:Continent;Land:Country;QSL-B\u00fcro:QSLBureau;");

TDatenPrefixBrowCtrl::TDatenPrefixBrowCtrl(TpzBrow* b, bool Uebernahme, const QString& vonLoc, uint8_t Keynr,
    bool Karte, TdbBase* dbFeld, QWidget* Skalform, enumbrLayoutInhalt ebrLayout)
    : TDatenBrowCtrl(b, Uebernahme, dbFeld, Skalform, ebrLayout)
    , VonLoc(vonLoc)
    , AufKarteWin(Karte)
    , browWache(b)
{
    if (!brow)
        return;
    if (!AufKarteWin)
        brow->ThemaMusterID = eThemaMusterIDPrefix;
    // Set before reinit opens the panel, so that a cell requested during opening already finds its
    // callback.
    brow->OnCalcFields = [this](int zeile, const QString& feld) { return CalcFeld(zeile, feld); };
    reinit(Keynr);
    brow->GridsetOnDrawColumnCell(
        [this](QPainter& p, const QRect& r, int spalte, const QString& text, bool fokus) {
            return PrefixBrowOnDrawColumnCell(p, r, spalte, text, fokus);
        });
    brow->SetFDFilter(QString(), true);
    brow->OhneDrag = true;
}

TDatenPrefixBrowCtrl::~TDatenPrefixBrowCtrl()
{
    // The panel may outlive its controller: no calculated field or cell drawing may reach a freed
    // controller.
    // The table accessor is not touched, so host may free it before or after.
    if (browWache) {
        // The QPointer turns null when the panel is destroyed first, so either of the two may go
        // before the other.
        browWache->OnCalcFields = nullptr;
        browWache->OnDrawColumnCell = nullptr;
    }
}

QString TDatenPrefixBrowCtrl::trenner() const
{
    // Joins the parts of a compound key text. "||" is used when no accessor was handed in.
    return browdbFeld ? browdbFeld->sqlTrenner() : QStringLiteral("||");
}

bool TDatenPrefixBrowCtrl::IstEntwicklerCall() const
{
    return ToSetups.IstEntwicklerCall(ToSetups.GetGlobCall());
}

bool TDatenPrefixBrowCtrl::flaggen() const
{
    // KopfFuss and the cell drawing both ask this anew. If the setting changes, the titles must be
    // set again, or column 0 is drawn as a flag while it still holds another field.
    return ToSetups.getAnimation()->Flaggenlist();
}

void TDatenPrefixBrowCtrl::reinit(int Keynr)
{
    if (!brow)
        return;
    QString low;
    // Key 7 starts at "A" and key 14 at "H||1" (with the separator "||"); the other keys get an
    // empty low bound. The high bound is empty for every key.
    if (Keynr == 7)
        low = QStringLiteral("A");
    else if (Keynr == 14)
        low = u'H' + trenner() + u'1';
    brow->InitBrowser(ID, browdbFeld, uint16_t(Keynr), ToStrings.Str2KeyStr(low),
        ToStrings.Str2KeyStr(QString()), false, SkalForm, false, true, true, false);
}

// An entry's position is its meaning: DoBrowSortList2Key turns the index back into a key, so an
// entry moved or added here needs the same change there, in the developer list and the normal one.
void TDatenPrefixBrowCtrl::DoBrowInitSortList()
{
    if (!brow)
        return;
    brow->Sortlistitemsclear();
    if (IstEntwicklerCall()) {
        for (const char* s : { "Prefix", "DXCC", "Men\xc3\xbc", "CQZ", "ITU", "Kontinent", "Land", "WAE" })
            brow->SortlistItemsadd(QString::fromUtf8(s), QString());
        return;
    }
    brow->SortlistItemsadd(QStringLiteral("DXCC"), QString());
    brow->SortlistItemsadd(Uebersetze(QStringLiteral("Land")), QString());
    brow->SortlistItemsadd(Uebersetze(QStringLiteral("Pr\u00e4fix")), QString());
}

// Returns the key for a sort list index and writes a bound only where the key needs one; otherwise
// LKey and HKey stay as the caller passed them.
int TDatenPrefixBrowCtrl::DoBrowSortList2Key(int i, TKeyStr& LKey, TKeyStr& HKey)
{
    const QString t = trenner();
    if (IstEntwicklerCall()) {
        // For this one call the third entry leaves key 3 and becomes a section of key 14, from
        // "D||-" to "D||ZZZZ" with the separator "||".
        if (i == 2 && ToSetups.GetGlobCall() == MenueCall) {
            LKey = ToStrings.Str2KeyStr(u'D' + t + u'-');
            HKey = ToStrings.Str2KeyStr(u'D' + t + QStringLiteral("ZZZZ"));
            return 14;
        }
        // Developer entries follow the key numbers, so index 1 (DXCC) gives key 2 and index 6
        // (Land) gives key 7. The last entry, WAE at index 7, would give 8 but belongs to key 9.
        return i == 7 ? 9 : i + 1;
    }
    if (i == 0) {
        LKey = ToStrings.Str2KeyStr(u'H' + t + u'1');
        return 14;
    }
    if (i == 1) {
        LKey = ToStrings.Str2KeyStr(QStringLiteral("A"));
        return 7;
    }
    return 3;
}

TKeyStr TDatenPrefixBrowCtrl::DoBrowSuchFeld2KeyStr()
{
    QString s = brow && brow->eSuchFeld ? ToStrings.AnsiUpperCase(brow->eSuchFeld->text()) : QString();
    // The entries of key 14 begin with a selection letter, so the typed text needs it in front:
    // "dl" becomes "DL" and then "H||DL" with the separator "||".
    if (brow && brow->GetCurrentKeyNr() == 14)
        s = u'H' + (brow->dbFeld ? brow->dbFeld->sqlTrenner() : trenner()) + s;
    return ToStrings.Str2KeyStr(s);
}

QString TDatenPrefixBrowCtrl::Titel(const QString& t)
{
    for (const TitelBreite& tb : Titelbreiten)
        if (t == QString::fromUtf8(tb.titel))
            return ToStrings.PadCut(t, tb.breite, true);
    return t;
}

TKopfFuss TDatenPrefixBrowCtrl::KopfFuss() const
{
    // Without a panel the titles are those of key 14.
    const int key = brow ? brow->GetCurrentKeyNr() : 14;
    const bool dev = IstEntwicklerCall();
    const QStringList land { QStringLiteral("Land"), QStringLiteral("Land, deutsch") };
    // These two appear under keys 2, 7 and 14 only. DoBrowCalcFields names the same three keys, so
    // showing them under another key means extending both places, or the cells stay empty.
    const QStringList richtung { QStringLiteral("Richtung"), QStringLiteral("Entfernung") };
    const QString qsl = QStringLiteral("QSL-B\u00fcro");
    const QString leer = QStringLiteral(" ");
    QStringList titel;
    QString footer;
    // The leading column follows the key: 4 opens with CQ, 5 with IT, 6 with Co. A key without a
    // case, such as 8, gets an empty footer and no titles except the flag column.
    switch (key) {
    case 1:
        titel << QStringLiteral("Prefix") << QStringLiteral("DXCC") << qsl << QStringLiteral("CQ")
              << QStringLiteral("IT") << QStringLiteral("Co") << QStringLiteral("Loc") << leer << land;
        footer = QStringLiteral("Prefix");
        break;
    case 2:
    case 14:
        if (dev && key == 2)
            titel << QStringLiteral("DXCC") << QStringLiteral("Prefix") << qsl << land << QStringLiteral("CQ")
                  << QStringLiteral("IT") << QStringLiteral("Co") << QStringLiteral("Loc") << leer
                  << QStringLiteral("ADIF") << richtung;
        else if (dev)
            titel << QStringLiteral("DXCC") << land << QStringLiteral("CQ") << QStringLiteral("IT")
                  << QStringLiteral("Co") << QStringLiteral("Loc") << leer << richtung;
        else
            titel << QStringLiteral("DXCC") << land << QStringLiteral("CQ") << QStringLiteral("IT")
                  << QStringLiteral("Co") << QStringLiteral("Loc") << richtung;
        footer = QStringLiteral("DXCC");
        break;
    case 3:
        titel << QStringLiteral("Prefix") << leer << QStringLiteral("DXCC") << land << QStringLiteral("CQ")
              << QStringLiteral("IT") << QStringLiteral("Co");
        footer = DeutschOderEnglisch(QStringLiteral("Auswahl Region"), QStringLiteral("Select country"));
        break;
    case 4:
        titel << QStringLiteral("CQ") << QStringLiteral("Prefix") << QStringLiteral("DXCC")
              << QStringLiteral("IT") << QStringLiteral("Co") << QStringLiteral("Loc") << leer << land;
        footer = QStringLiteral("WAZ");
        break;
    case 5:
        titel << QStringLiteral("IT") << QStringLiteral("Prefix") << QStringLiteral("DXCC")
              << QStringLiteral("CQ") << QStringLiteral("Co") << QStringLiteral("Loc") << leer << land;
        footer = QStringLiteral("ITU");
        break;
    case 6:
        titel << QStringLiteral("Co") << land << QStringLiteral("Prefix") << QStringLiteral("DXCC")
              << QStringLiteral("CQ") << QStringLiteral("IT") << QStringLiteral("Loc") << leer;
        footer = DeutschOderEnglisch(QStringLiteral("Kontinent"), QStringLiteral("Continent"));
        break;
    case 7:
        if (dev)
            titel << land << QStringLiteral("Prefix") << QStringLiteral("DXCC") << qsl << QStringLiteral("CQ")
                  << QStringLiteral("IT") << QStringLiteral("Co") << QStringLiteral("Loc") << leer
                  << richtung;
        else
            titel << land << QStringLiteral("DXCC") << QStringLiteral("CQ") << QStringLiteral("IT")
                  << QStringLiteral("Co") << QStringLiteral("Loc") << richtung;
        footer = DeutschOderEnglisch(QStringLiteral("Land"), QStringLiteral("Country"));
        break;
    case 9:
        titel << QStringLiteral("WAE") << QStringLiteral("Prefix") << QStringLiteral("DXCC")
              << QStringLiteral("CQ") << QStringLiteral("IT") << QStringLiteral("Co") << leer << land;
        footer = QStringLiteral("WAE");
        break;
    default:
        break;
    }
    // Must stay in front, because PrefixBrowOnDrawColumnCell takes column 0 for the flag column
    // whenever flags are on.
    if (flaggen())
        titel.prepend(QStringLiteral(" ."));
    TKopfFuss k;
    QStringList gepolstert;
    for (const QString& t : titel)
        gepolstert << Titel(t);
    k.header = gepolstert.join(u';');
    k.footer = footer;
    k.felder = TitelMap;
    return k;
}

void TDatenPrefixBrowCtrl::DoBrowSetHeaderFooter()
{
    if (brow)
        KopfFuss().setzeIn(*brow);
}

QString TDatenPrefixBrowCtrl::CalcFeld(int zeile, const QString& feld)
{
    TBrowDBTabelle* t = brow && brow->BrowDBGridCtrl ? brow->BrowDBGridCtrl->GetDataSet() : nullptr;
    const TBrowDBTabelle::Zeile* z = t ? t->GetZeile(zeile) : nullptr;
    if (!z)
        return QString();
    // Neighbouring cells of one row share a single record read; only another reference refills the
    // cache.
    if (z->ref != calcRef)
        DoBrowCalcFields(t, zeile);
    // Compared again because DoBrowCalcFields can return without filling, for instance while
    // sperrecalcfields is set. The cache then still holds another record, whose texts must not
    // appear in this row.
    return z->ref == calcRef ? calcWerte.value(feld) : QString();
}

void TDatenPrefixBrowCtrl::DoBrowCalcFields(TBrowDBTabelle* DataSet, int zeile)
{
    if (!brow || brow->sperrecalcfields || !DataSet)
        return;
    const TBrowDBTabelle::Zeile* z = DataSet->GetZeile(zeile);
    if (!z)
        return;
    // One accessor for every row, positioned on the row being filled.
    if (!dbPrefixBuildrow)
        dbPrefixBuildrow = std::make_unique<TdbPrefix>(ePrefix, eTreiberSQLite);
    // Set before the record is read, so a row that fails counts as done: its notice comes once and
    // not again for each further cell while the cache stays on this row.
    calcRef = z->ref;
    calcWerte.clear();
    const QStringList felder = brow->BrowDBGridCtrl->Model()->Felder();
    QStringList namen { QStringLiteral("Land, deutsch"), QStringLiteral("Loc") };
    // Heading and distance cost a locator conversion per row: only the keys that show them.
    const int key = brow->GetCurrentKeyNr();
    if (key == 2 || key == 7 || key == 14)
        namen << QStringLiteral("Richtung") << QStringLiteral("Entfernung");
    try {
        // Thrown so that an unreadable record ends in the same notice as a failing field.
        if (!dbPrefixBuildrow->reloadRef(z->ref))
            throw std::runtime_error("Datensatz nicht lesbar");
        // A column missing from the grid's model is skipped and costs no calculation.
        for (const QString& name : namen)
            if (felder.contains(name))
                calcWerte.insert(name, DoBrowGetCalcField(name, dbPrefixBuildrow.get()));
    } catch (const std::exception& e) {
        ToMessages::instance().pzHinweis(Uebersetze(QStringLiteral("Datenbankfehler")),
            Uebersetze(QStringLiteral("Feldzugriff fehlgeschlagen")),
            DataSet->TabelleName() + u' ' + QString::fromLocal8Bit(e.what()), false);
    }
}

QString TDatenPrefixBrowCtrl::DoBrowGetCalcField(const QString& Fieldname, TdbPrefix* dbPrefix)
{
    if (!dbPrefix)
        return QString();
    if (Fieldname == QLatin1String("Land, deutsch")) {
        QString s = ToPrefix.PrefixDeutsch(dbPrefix->Country());
        // Developers see the number behind the name, for example " #ADIF:230" after the German
        // country name.
        if (IstEntwicklerCall())
            s += QStringLiteral(" #ADIF:") + QString::number(dbPrefix->ADIFNr());
        return s;
    }
    if (Fieldname == QLatin1String("Loc"))
        return dbPrefix->Loc();
    if (Fieldname == QLatin1String("Richtung") || Fieldname == QLatin1String("Entfernung")) {
        const QString loc = dbPrefix->Loc().trimmed();
        // A prefix without a locator shows empty cells, not a heading and distance of 0.
        if (loc.isEmpty())
            return QString();
        double Entf = 0;
        double Beam = 0;
        // An own locator that cannot be converted leaves both at 0.
        ToLocator.LocLoc2Entf(ToSetups.getEigDaten()->EigLoc(), loc, Entf, Beam);
        return Fieldname == QLatin1String("Richtung") ? ToStrings.Str(Beam, 3, 1, u',')
                                                      : ToStrings.Str(Entf, 5, 0, u',');
    }
    return QString();
}

bool TDatenPrefixBrowCtrl::PrefixBrowOnDrawColumnCell(
    QPainter& canvas, const QRect& Rect, int DataCol, const QString& text, bool fokussiert)
{
    if (DataCol != 0 || !flaggen())
        return false;
    const int l = Rect.left();
    const int t = Rect.top();
    // One past the last pixel: for left 10 and width 20 this is 30, while QRect::right() would
    // give 29.
    const int r = Rect.left() + Rect.width();
    const int b = Rect.top() + Rect.height();
    const TColor zelle
        = layoutThemen().ColorSwitch_gc(TColors::clWhite, QStringLiteral("Grid"), QStringLiteral("Zelle"));
    // Filled first because returning true keeps the panel from drawing the cell, so the background
    // has to come from here.
    TpzGdi::FillRect(canvas, l, t, r, b, TColors::toQColor(zelle));
    // Leaves before the focus frame as well: an empty flag cell shows no dotted border even when
    // focused.
    if (text.isEmpty())
        return true;
    if (text.startsWith(u'-')) {
        const QColor rot(Qt::red);
        // The cross keeps 2 pixels off the edges: a cell of 30 by 20 at the origin gets lines from
        // (2,2) to (28,18) and from (2,18) to (28,2).
        TpzGdi::Line(canvas, l + 2, t + 2, r - 2, b - 2, rot);
        TpzGdi::Line(canvas, l + 2, b - 2, r - 2, t + 2, rot);
    } else {
        if (!dbfKFlaggeBuildrow)
            dbfKFlaggeBuildrow = std::make_unique<TFlaggenBilder>();
        DrawFlaggeInZelle(canvas, Rect, dbfKFlaggeBuildrow.get(), text, false);
    }
    // Drawn last so that the frame lies over the flag or the cross.
    if (fokussiert) {
        canvas.save();
        canvas.setPen(QPen(Qt::black, 1, Qt::DotLine));
        canvas.setBrush(Qt::NoBrush);
        // With a pen 1 wide, drawRect covers one pixel more than the rectangle's width and height;
        // taking one off each keeps the frame inside the cell.
        canvas.drawRect(Rect.adjusted(0, 0, -1, -1));
        canvas.restore();
    }
    return true;
}
