// The manual field mapping window "Importassistent": the file columns not yet assigned on the
// left, one row per QSO field on the right (caption, read-only box holding the column's name and
// its number as the box's tag, "..." and clear buttons). A column is assigned by dragging it
// from the left list onto a box.
#pragma once

#include "import/TLogImportFeldzuordnungKomplettCtrlRec.h"
#include "ui/TpzForm.h"

#include <QStringList>
#include <array>

class QLabel;
class QListWidget;
class TpzBitBtn;
class TpzEdit;
class TLogImportFeldzuordnungKomplettCtrl;

class TLogImportFeldzuordnungKomplettForm : public TpzForm
{
    Q_OBJECT
public:
    // The MIME type of a drag from the column list; the boxes accept nothing else.
    static constexpr const char* SpaltenMime = "application/x-morvath-importspalte";
    static constexpr int HilfeKontext = 300050003;

    TLogImportFeldzuordnungKomplettForm(QWidget* aowner, TLogImportFeldzuordnungKomplettCtrl* ctrl);

    void DatenInForm(const TLogImportFeldzuordnungKomplettCtrlRec& R);
    void DatenAusForm(TLogImportFeldzuordnungKomplettCtrlRec& R) const;
    // Rebuilds the list of columns not yet assigned from the boxes' tags.
    void AktualisiereListe();
    // The drop: the first column whose name equals the list's selected entry goes into box.
    // False when nothing is selected.
    bool LegeAb(TpzEdit* box);
    // Both buttons of a row: tag 1 clears the row, tag 2 is the "..." button.
    void ZeilenButton(TpzBitBtn* b);

    // The row's box and buttons by row (0 to 65, the order of FeldzuordnungZeilen).
    TpzEdit* Box(int zeile) const { return boxen.at(size_t(zeile)); }
    TpzBitBtn* LoeschButton(int zeile) const { return loeschen.at(size_t(zeile)); }
    TpzBitBtn* VorgabeButton(int zeile) const { return vorgabe.at(size_t(zeile)); }
    QLabel* Caption(int zeile) const { return captions.at(size_t(zeile)); }
    // The row of a box name ("eRufzeichen"); -1 when there is none.
    static int ZeileVon(const char* box);

    QLabel* lNichtZugeordnet = nullptr;
    QListWidget* lbFelder = nullptr;
    TpzBitBtn* btnHilfe = nullptr;
    TpzBitBtn* btnAbbruchImport = nullptr;
    TpzBitBtn* btnOK = nullptr;
    TpzBitBtn* btnAbbrechen = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void FormCreate();
    void baueZeilen(QWidget* rechts);

    TLogImportFeldzuordnungKomplettCtrl* ctrl;
    QStringList spalten;
    int32_t subModeNr = 0;
    std::array<QLabel*, 66> captions {};
    std::array<TpzEdit*, 66> boxen {};
    std::array<TpzBitBtn*, 66> vorgabe {};
    std::array<TpzBitBtn*, 66> loeschen {};
};
