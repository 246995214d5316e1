/*
 * Runs the window in which file columns are assigned to QSO fields. The constructor reads the
 * column names once and keeps them in file order, since a column number is a position in that
 * list. Execute fills a record, hands it to the form and, after OK, takes the numbers back from
 * it. The form in turn calls back for the column names and for the list of columns still free, so
 * the controller has to outlive it.
 */
#include "import/TLogImportFeldzuordnungKomplettCtrl.h"

#include "base/ToSetups.h"
#include "import/TLogImportFeldzuordnungKomplettForm.h"
#include "import/TdbImporteinstellung.h"
#include "logbook/TdbProject.h"
#include "ui/MeldungWinRecs.h"

#include <memory>

namespace {

// Reads at most 52 descriptors and stops at the first empty name, so nothing after a gap is seen.
// In return entry n of the result is block[n], which keeps the column numbers valid.
QStringList spaltenNamen(const DBFeld* block)
{
    QStringList r;
    for (int i = 0; i < 52 && !block[i].s().isEmpty(); ++i)
        r << block[i].s();
    return r;
}

} // namespace

TLogImportFeldzuordnungKomplettCtrl::TLogImportFeldzuordnungKomplettCtrl(QWidget* aowner_, uint8_t import_,
    TdbProject& dbProjectFest_, TdbImporteinstellung& dbImportEinstellung_, bool showFenster_)
    : aowner(aowner_)
    , import(import_)
    , showFenster(showFenster_)
    , dbProjectFest(dbProjectFest_)
    , dbImportEinstellung(dbImportEinstellung_)
{
    if (import == 0) {
        const TLLogbuch ll = dbProjectFest.getLL_();
        m_spalten = spaltenNamen(ll.DBBlock);
    } else {
        const auto rec = std::make_unique<TImporteinstellung>(dbImportEinstellung.getRecImporteinstellung());
        m_spalten = spaltenNamen(rec->assiDBBlock);
    }
}

void TLogImportFeldzuordnungKomplettCtrl::getFeldListe(QStringList& ts) const
{
    ts << m_spalten;
}

void TLogImportFeldzuordnungKomplettCtrl::getListeNichtZugeordnet(
    QStringList& tsListe, const QStringList& tstags) const
{
    static const QStringList immerWeg = { QStringLiteral("LOTW_QSL_SE"), QStringLiteral("EQSL_QSL_SE"),
        QStringLiteral("LOTW_QSL_RC"), QStringLiteral("EQSL_QSL_RC"), QStringLiteral("SUBMODE"),
        QStringLiteral("CN"), QStringLiteral("DXCC_PFX"), QStringLiteral("APP_QRZLOG_STATUS") };
    tsListe.clear();
    // Only this copy is sorted. With the file order UTC, CALL the window shows CALL first, yet tag
    // "1" still means UTC.
    tsListe << m_spalten;
    tsListe.sort(Qt::CaseInsensitive);
    // The tags are positions in the unsorted column list: walk that one, remove by name.
    for (int p = 1; p <= m_spalten.size(); ++p) {
        const QString& name = m_spalten[p - 1];
        // Counting starts at 1, so the "0" of an empty box matches no column.
        if (tstags.contains(QString::number(p))) {
            tsListe.removeOne(name);
            if (name == QLatin1String("QSL_RDK"))
                tsListe.removeOne(QStringLiteral("QSL_RCVD"));
            if (name == QLatin1String("QSL_SDK"))
                tsListe.removeOne(QStringLiteral("QSL_SENT"));
        }
        if (immerWeg.contains(name))
            tsListe.removeOne(name);
        // Stands outside the tag check: DARC_DOK goes as soon as the file has a DOK column,
        // whether that one is assigned or not.
        if (name == QLatin1String("DOK"))
            tsListe.removeOne(QStringLiteral("DARC_DOK"));
    }
}

bool TLogImportFeldzuordnungKomplettCtrl::AktionText(bool, int)
{
    return false;
}

void TLogImportFeldzuordnungKomplettCtrl::fuelleRec(TLogImportFeldzuordnungKomplettCtrlRec& R)
{
    R.label10_s = ToSetups.getWeitere()->DOKLang();
    R.label48_s = ToSetups.getWeitere()->LDKLang();
    const TLLogbuch ll = dbProjectFest.getLL_();
    // A name that the layout doesn't know gives 0, the same as "no column".
    auto layoutNr = [&](std::string_view feld) {
        const RecFeld* f = RecLayout::finde(TLLogbuch::Layout, feld);
        return f ? ll.zahl(*f) : 0;
    };
    for (const TFeldzuordnungZeile& z : FeldzuordnungZeilen)
        R.Nr[z.nr] = layoutNr(z.layoutFeld);
    R.Nr[eSubModeNr_i] = layoutNr("SubModeNr");
    if (import != 0)
        *R.VorgabeRec = dbImportEinstellung.getRecImporteinstellung();
    // Replaces the logbook's numbers set above, which stay in place for other import values.
    if (import == 2) {
        for (const TFeldzuordnungZeile& z : FeldzuordnungZeilen)
            R.Nr[z.nr] = R.VorgabeRec->spaltenNr(z.importFeld);
        R.Nr[eSubModeNr_i] = R.VorgabeRec->spaltenNr("assiSubModeNr");
    }
}

void TLogImportFeldzuordnungKomplettCtrl::speichere(TLogImportFeldzuordnungKomplettCtrlRec& R)
{
    // The definition keeps a number in one byte. Without the clamp 256 would wrap to 0 and read as
    // "none".
    for (const TFeldzuordnungZeile& z : FeldzuordnungZeilen)
        R.VorgabeRec->setSpaltenNr(z.importFeld, uint8_t(std::clamp(R.Nr[z.nr], 0, 255)));
    R.VorgabeRec->setSpaltenNr("assiSubModeNr", uint8_t(std::clamp(R.Nr[eSubModeNr_i], 0, 255)));
    dbImportEinstellung.setRecImporteinstellung(*R.VorgabeRec);
}

bool TLogImportFeldzuordnungKomplettCtrl::Execute()
{
    TLogImportFeldzuordnungKomplettForm form(aowner, this);
    TLogImportFeldzuordnungKomplettCtrlRec R;
    fuelleRec(R);
    form.DatenInForm(R);
    // Stands when no window is shown: nothing is written and the import goes on.
    int ergebnis = mrCancel;
    if (showFenster)
        ergebnis = ModalErsatz() ? ModalErsatz()(form) : form.ShowTransparentModal();
    // The definition is read afresh, so that speichere changes the column numbers in its current
    // state and not in the copy made before the window opened.
    if (ergebnis == mrOk && import != 0) {
        *R.VorgabeRec = dbImportEinstellung.getRecImporteinstellung();
        form.DatenAusForm(R);
        if (import == 2)
            speichere(R);
    }
    return ergebnis != mrNo;
}

std::function<int(TLogImportFeldzuordnungKomplettForm&)>& TLogImportFeldzuordnungKomplettCtrl::ModalErsatz()
{
    // One hook for the whole process; it stays set until a caller assigns an empty function.
    static std::function<int(TLogImportFeldzuordnungKomplettForm&)> f;
    return f;
}
