// The list panel every list window embeds: it shows one table of the table layer in the view
// its driver kind and layout choose, with a head strip, a footer with sort list, search field
// and navigation buttons, and its own scroll bars. The owner creates it, sets its events and
// calls InitBrowser with a table accessor; from then on it moves and reads the list only
// through the panel: positioning by reference and key, key range, filter, header, commands.
// Owners customise a list through the events; each hook calls its event when one is set and
// otherwise does its own default. TpzBrow.cpp builds and positions the panel; the keys and
// commands are in TpzBrowTasten.cpp, the sort list and the views in TpzBrowSortierung.cpp.
#pragma once

#include "base/TKeyStr.h"
#include "browse/BrowTypen.h"
#include "browse/TRegArr.h"
#include "db/DbEnums.h"
#include "ui/TpzPaintPanel.h"

#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QMenu;
class QPainter;
class QRect;
class QScrollBar;
class QTimer;
class QToolButton;
class QWidget;
class TdbBase;
class TKBrowser;
class TpzBrowDBGridCtrl;
class TpzBrowDBListeCtrl;
class TpzBrowSelect;
class TpzBrowStringGridCtrl;
struct RowRec;
class TpzEdit;
class TpzMousePanel;
class TpzSuchPanel;

// The kind of row marking of a list.
enum enumInternSelectType : uint8_t { eInternSelectNone, eInternSelectIntern, eInternSelectdbSelect };

class TpzBrow : public TpzPaintPanel
{
    Q_OBJECT
public:
    static const QString RegistryKey;

    explicit TpzBrow(QWidget* owner = nullptr);
    ~TpzBrow() override;

    // --- set-up --------------------------------------------------------------------------------
    // Binds the panel to a table and readies its view; true, or EConstructorInvalid.
    bool InitBrowser(int browID, TdbBase* idbFeld, uint16_t iStKey, const TKeyStr& iLowKey_,
        const TKeyStr& iHighkey_, bool MitSuche, QWidget* SkalForm, bool reinitfields, bool MitMax,
        bool MitHochrunter, bool KeinTestbrlayout);
    void CloseBrow(bool& CanClose);
    enumBrowTyp getBrowTyp() const;
    enumTreiberTyp getBrowTreiberTyp() const { return BrowTreiberTyp; }
    bool GetKeyAndRef(TKeyStr& keystr_, qint64& refnr);
    bool GetRef(qint64& refnr);

    // --- positioning, range, reading --------------------------------------------------------
    void SetAndUpdateBrowser(qint64 NewRef, enumBrowRefMode RefMode, bool updateerzwingen);
    void SetAndUpdateBrowserEx(
        const QString& NewKeyStr, qint64 NewRef, enumBrowRefMode RefMode, bool updateerzwingen);
    void SetKeyNr(uint16_t Value);
    void SetLowHighKey(const TKeyStr& ALowKey_, const TKeyStr& AHighKey_);
    void SetRefMode(enumBrowRefMode i);
    void UpdateBrowserScreen();
    bool ConnectLowBrowser(
        std::unique_ptr<TKBrowser> ABrowser, const QString& AHeader, const QString& AFooter);
    void lwFInit();
    virtual bool CanCallLowBrowser();
    uint16_t GetCurrentKeyNr() const;
    TKeyStr GetCurrentKeyStr();
    qint64 GetCurrentDatRef();
    int GetCurrentRec();
    bool iAktueller();
    void RefreshBrow();
    // Named values of the filter, bound when the views read (name with its ':', value).
    using FilterParams = std::vector<std::pair<QString, QString>>;
    void SetFDFilter(const QString& Filter, bool NoCase);
    void SetFDFilter(const QString& Filter, bool NoCase, FilterParams params);
    const QString& GetFDFilter() const { return FDFilter; }
    const FilterParams& GetFDFilterParams() const { return FDFilterParams; }
    QWidget* GetDBControl() const;
    // The grid cell under a point of the view's client area (column and row, -1 outside).
    void GridMouseToCell(QPoint p, int& col, int& row) const;

    // --- header -------------------------------------------------------------------------------
    void SetHeaderFooter(const QString& AHeader, const QString& AFooter, const TCol2key& col2key,
        const TbrFormat& format, const QString& sFelder);
    void SetHeaderFooterPrim(const QString& AHeader, const QString& AFooter, bool Start,
        const TCol2key& col2key, const TbrFormat& format, const QString& sFelder, bool updateerzwingen,
        bool aktualisierebrowser);
    int GetCol2KeyVis(int acol);
    bool GetCol2CurKeyVis(int acol) const;

    // --- keys, commands, navigation ---------------------------------------------------------
    // A key pressed in the list; set to 0 when the view handled it.
    void KeyDown(int& Key, Qt::KeyboardModifiers Shift);
    virtual bool iProcessPostCommand(Qt::KeyboardModifiers BS, int BK, bool Status);
    virtual bool ProcessPostCommand();
    virtual void DoOnEscape() { }
    uint16_t GetLastCommand() const { return brLastComm; }
    void SetLastCommand(uint16_t NeuBef) { brLastComm = NeuBef; }
    virtual void FirstPage();
    virtual void LastPage();
    virtual void PageDown();
    virtual void PageUp();
    void ErsteSeiteClick();
    void LetzteSeiteClick();
    void NaechsteSeiteClick();
    void VorigeSeiteClick();
    void VorigeZeileClick();
    void NaechsteZeileClick();
    void BrowScroll(QScrollBar* Sender, TScrollCode ScrollCode, int& ScrollPos);
    void BrowVScroll(TScrollCode ScrollCode, int ScrollPos);
    virtual void AddSelectRow_Current(int mode);
    void internselect_LoescheAlleMarker();
    int internselect_anzmarkiert() const;
    bool internselect_markiert();
    bool internselect_erste();
    bool internselect_naechste();
    bool internselect_getDBFeld();
    bool internselect_istmarkiert_FindRef(qint64 aref);
    bool internselect_istmarkiert_ColRow(int acol, int arow);

    // --- editor mode --------------------------------------------------------------------------
    // The editor-mode switch: on sets the list up in the string grid for editing in its cells,
    // off returns to the table view. The warning about unchecked input shows once per run.
    void UmschaltungEditMode(bool anaus);
    bool GetEditorModus() const;
    static bool EditorWarnungOffen;

    // --- hooks with owner events ------------------------------------------------------------
    virtual void Reinit();
    virtual bool Init_brDats();
    virtual void Entf_brDats();
    virtual void Wechsle_Sortierung(bool aktualisierebrowser);
    virtual bool Before_Loesch();
    virtual QString Loesch_Feld();
    virtual bool Datensatz_Loeschen();
    virtual void InitSortList();
    virtual void InitAnsicht();
    virtual int SortList2Key(int i, TKeyStr& LKey, TKeyStr& HKey);
    virtual TKeyStr SuchFeld2KeyStr();
    void iLoeschen_Datensatz();
    void SuchfeldChangePrim(const QString& ss);
    void ResetBrow(int sortlistindex, uint8_t KeyNr, const QString& Lkey, const QString& HKey,
        bool aktualisierebrowser, bool resetkeys);

    // --- sort list and views ---------------------------------------------------------------
    // An entry may carry a group code: a letter A to F and its sort value ("A3"). In a grouped
    // list the sort index is that value, else the entry's position.
    void Sortlistitemsclear();
    void SortlistItemsadd(const QString& s, const QString& i);
    int SortListItemsCount() const;
    QString SortListItems(int i) const;
    void SetSortlistItems(int i, const QString& s);
    int ChangeSortlistItems(const QString& sorig, const QString& sneu);
    int SortlistItemIndex() const;
    void SetSortlistItemIndex(int v);
    bool SortlistVisible() const;
    void SetSortlistVisible(bool v);
    bool SortlistEnabled() const;
    void SetSortlistEnabled(bool v);
    QString getSortListCaption() const;
    void SortListChangePrim(
        QObject* sender, bool updatebrowser, bool resetkeys, bool aktualisierebrowser, uint8_t KeyNr);
    void Ansichtitemsclear();
    void AnsichtItemsadd(const QString& s);
    int AnsichtItemsCount() const;
    QString AnsichtItems(int i) const;
    void SetAnsichtItems(int i, const QString& s);
    QString AnsichtItem() const;
    void SetAnsichtItem(const QString& v);
    // Offers the views of a layout set (bit n for layout n); the start view is "Details".
    void InitAnsichtDirekt(uint8_t aset);
    // Switches the layout and sets the panel up again in the view it needs. Editmodus 1 turns
    // editor mode on (the string grid, whole key range), 2 returns from it to the table view.
    void ChangebrLayout(enumbrLayoutInhalt neubrLayout, uint8_t Editmodus, qint64 aid, bool keinTestbrlayout);
    // The view choice picked a view by its name.
    void AnsichtChange(const QString& v);
    // The year choice beside the search field narrows the list to that year.
    void cSuchfeldJahrOnChange();
    // Maximises the list as a click of the maximise button would, without OnDoBrowMax.
    void Setbrowmax();
    // Arranges the footer for its width: the sort choice and search field narrow, the label
    // gives way, then the navigation bar and the search field move to rows of their own.
    void AnpassungPanels();
    bool inanpassungpanel = false;
    bool keinresize = false;
    int footerpanelfestheight = 0;
    bool sortlabel_visible = true;
    bool SortListIstGruppiert = false;
    uint8_t brLayoutSet = 0;
    QString brLayoutListe1Name;
    QString brLayoutListe2Name;
    QString brLayoutListe3Name;
    // The painted list layouts: unscaled row panel size (a width of 0 or less spans the whole
    // list), the three client widths below which rows grow taller, and the caption line of the
    // first one, which its width calculation writes.
    int brLayoutListe1ItemWidth = 0;
    int brLayoutListe1ItemHeight = 40;
    int brLayoutListe2ItemWidth = 0;
    int brLayoutListe2ItemHeight = 40;
    int brLayoutListe3ItemWidth = 0;
    int brLayoutListe3ItemHeight = 40;
    std::array<int, 3> brLayoutListe1Breakpoints {};
    std::array<int, 3> brLayoutListe2Breakpoints {};
    std::array<int, 3> brLayoutListe3Breakpoints {};
    QString brLayoutListe1Ueberschrift;
    QString brLayoutListe2Ueberschrift;
    QString brLayoutListe3Ueberschrift;
    // Narrow rows take the line spacing of the narrow-row setting.
    bool BrowHatEngeZeilen = false;
    // The theme pattern handed to the painted list.
    enumThemaMusterID brThemaMusterID = eThemaMusterIDNone;

    // --- saved settings and grid services ---------------------------------------------------
    void lese_aus_registry();
    void speicher_in_registry();
    int GridColCount() const;
    int GridColWidths(int index, bool fuerSpeichern) const;
    void GridSetColwidths(int index, int width);
    int brzBreite() const;
    int brZHoehe() const;

    // --- events -------------------------------------------------------------------------------
    std::function<void()> OnSetHeaderFooter;
    std::function<void()> OnBrowDoppelKlick;
    std::function<void(QWidget*)> OnBrowCloseBtnKlick;
    // The maximise button changed the list's state (browmax).
    std::function<void(TpzBrow*)> OnDoBrowMax;
    std::function<void()> OnBrowEnter;
    std::function<void()> OnBrowSuchfeldEnter;
    std::function<void()> OnBrowScroll;
    // The list's data stands on a record again after a move, a click, a search or a refresh
    // (several calls for one record are possible; nothing while the panel locks it).
    std::function<void(TpzBrow*)> OnAfterScroll;
    void SetAfterScroll(std::function<void(TpzBrow*)> f) { OnAfterScroll = std::move(f); }
    // The views call this whenever they show their current record.
    void MeldeAfterScroll();
    // The row id ("hrowID") of the current record, 0 without one; false with the error text
    // when the field cannot be read.
    bool LeseZeilenID(qint64& id, QString& fehler);
    std::function<bool()> OnInit_brDats;
    std::function<void()> OnEntf_brDats;
    std::function<bool()> OnDatensatz_Loeschen;
    std::function<QString()> OnLoesch_Feld;
    std::function<bool()> OnBefore_Loesch;
    std::function<void()> OnInitSortList;
    std::function<void()> OnInitAnsicht;
    std::function<int(int i, TKeyStr& LKey, TKeyStr& HKey)> OnSortList2Key;
    std::function<bool()> OnProcessPostCommand;
    std::function<int(int i)> OnBrowColWidths;
    std::function<int(int i, const QString& caption)> OnBrowColWidthsEx;
    std::function<void(int i)> OnAddSelectRow;
    std::function<bool(const QString& s)> OnSuchFeldChange;
    std::function<TKeyStr()> OnSuchFeld2KeyStr;
    std::function<void()> OnInternselect;
    // String-grid view: the text of a row (columns separated by ";") and the row filter.
    std::function<void(RowRec& RR)> OnBuildRow;
    std::function<void(RowRec& RR, bool& UseIt)> OnPerformFilter;
    std::function<void()> OnPreCompletePage;
    std::function<void()> OnPostCompletePage;
    // Editor mode: a cell's new text, and whether a cell may be edited (column caption given).
    std::function<void(int col, int row, const QString& text)> OnBrowTextausZelle;
    std::function<bool(int col, int row, const QString& caption)> OnBrowTextSelectCell;
    // Editor mode: stores an edited cell's text into the current record, named by its column's
    // caption; false when nothing was stored (the cell then shows the record as it is again).
    std::function<bool(const QString& Header, const QString& value)> OnBrowEditorModusSave;
    // Text of a calculated column (a header caption without a field of the table).
    std::function<QString(int zeile, const QString& feld)> OnCalcFields;
    // Cell drawing of the DB grid view: the owner draws a cell (column from 0, its text, whether
    // it is the current one) and answers true, or false to leave it to the grid.
    using DrawColumnCell = std::function<bool(QPainter&, const QRect&, int DataCol, const QString&, bool)>;
    void GridsetOnDrawColumnCell(DrawColumnCell f) { OnDrawColumnCell = std::move(f); }
    DrawColumnCell OnDrawColumnCell;
    // The painted list's hooks: before a panel is prepared (its user lays out the fields and
    // works out their widths) and before a row is painted (its user picks colours).
    void GridsetOnDrawDBListeUeberschrift(std::function<void()> f);
    void GridsetOnDrawDBListeColors(std::function<void()> f);

    // --- state --------------------------------------------------------------------------------
    bool lwFInitDone = false;
    enumTreiberTyp BrowTreiberTyp = eTreiberSQLite;
    QString suchfelds;
    QTimer* suchfeldtimer = nullptr;
    QTimer* scrollvtimer = nullptr;
    TScrollCode ScrollVScrollCode = scEndScroll;
    int ScrollVScrollPos = 0;
    bool inInitBrowser = false;
    bool sperreheaderfooter = false;
    bool forceeditormodus = false;
    QWidget* SkalForm = nullptr;
    QString FDFilter;
    FilterParams FDFilterParams;
    bool MitMax = false;
    bool MitHochrunter = false;
    bool MitSuche = false;
    int BrowID = 0;
    bool Datenzugriff_gesperrt = false;
    double FScale = 1;
    bool freeohnespalten = false;
    TbrRowCol HintLastRowCol;
    QScrollBar* VertScrollBar = nullptr;
    QScrollBar* HorizScrollBar = nullptr;
    TpzMousePanel* HeadPanel = nullptr;
    TpzPaintPanel* FooterPanel = nullptr;
    TpzPaintPanel* CaptionPanel = nullptr;
    TpzPaintPanel* GridUntergrund = nullptr;
    std::unique_ptr<TKBrowser> PBrowser;
    QComboBox* comboboxSortList = nullptr;
    QComboBox* comboBoxAnsicht = nullptr;
    TpzEdit* eSuchFeld = nullptr;
    // The search bar above the list, when its owner gave it one.
    TpzSuchPanel* ExternSuchpanel = nullptr;
    QCheckBox* checkboxSuchfeldSQL = nullptr;
    QComboBox* comboboxSuchfeldJahr = nullptr;
    bool cSuchfeldJahrVisible = false;
    QWidget* ToolbarHR = nullptr;
    QToolButton* Closebutton = nullptr;
    QToolButton* Closebutton2 = nullptr;
    QToolButton* EditButton = nullptr;
    QToolButton* btnbrowmax = nullptr;
    bool browmax = false;
    QToolButton* btnnachoben = nullptr;
    QToolButton* btnnachunten = nullptr;
    bool CloseFrage = false;
    bool InClose = false;
    TCol2key brCol2Key {};
    TbrFormat brFormat {};
    TdbBase* dbFeld = nullptr;
    uint16_t brLastComm = 0;
    bool OhneDrag = false;
    QLabel* SortLabel = nullptr;
    int sortlistitemindexmanuell = -1;
    bool dk5layout = false;
    enumbrLayoutInhalt brLayout = ebrLayoutLang;
    enumInternSelectType internselect = eInternSelectNone;
    bool keineAktualisierung_bei_wechslesortierung = false;
    bool Suchfelddontchange = false;
    bool SortList2KeyOhneAction = false;
    // The panel's window draws nothing for now; whoever set this releases it.
    bool BrowWindowLocked = false;
    // The heading the list shows above its rows in the short layout; its controller sets it.
    QString brLayoutUeberschriftKurz;
    QString lwHeader;
    QString lwFooter;
    TRegArr RegArr;
    bool StartOhneAktualisierung = false;
    bool FilterNoCase = false;
    QString FDHeader;
    QString FDFelder;
    bool sperreafterscroll = false;
    bool sperrecalcfields = false;
    std::unique_ptr<TpzBrowDBGridCtrl> BrowDBGridCtrl;
    // The painted list view with its header; shown only in the painted list layouts.
    std::unique_ptr<TpzBrowDBListeCtrl> BrowDBListeCtrl;
    QWidget* DBListeHalter = nullptr;
    // The program shows the painted list layouts as the table; tests switch to them directly.
    static bool ListenLayoutsDirekt;
    std::unique_ptr<TpzBrowStringGridCtrl> BrowStringGridCtrl;
    std::unique_ptr<TpzBrowSelect> Browinternselect;
    QMenu* brRowMenue = nullptr;
    bool sperreresize = false;
    bool TextausZelleChanged = false;

    // The search field's delay before it searches: 700 ms for 1 to 4 characters, else 10 ms.
    static int SuchVerzoegerung(const QString& s) { return s.isEmpty() || s.size() > 4 ? 10 : 700; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void baueFooter();
    QHBoxLayout* fussZeile1 = nullptr;
    QHBoxLayout* fussZeile2 = nullptr;
    QHBoxLayout* fussZeile3 = nullptr;
    // Clicks and drags in the DB grid mark rows.
    void verbindeMarkierung();
    void SuchfeldChange();
    void SuchTimer();
    void layoutTest();
    // The footer's line with the sort list, search field and buttons.
    QToolButton* knopf(QWidget* parent, const QString& name, const QString& text, const QString& hint,
        void (TpzBrow::*klick)());
    uint8_t aktKeyByte() const;
};
