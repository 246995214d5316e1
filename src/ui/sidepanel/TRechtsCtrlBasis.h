// The side panel of one form: a panel that slides in from the form's right edge with three
// sections (settings, help, information). The form declares elements bound to its variables; the
// builder turns them into controls lazily (group pages and closed chapters when opened), values
// are copied in and back, and the panel is shown in one of four width modes.
// Built and tested, but not switched on: no form of the program opens it yet.
#pragma once

#include "ui/TRechtsCtrlHook.h"
#include "ui/ToLayoutBasis.h"
#include "ui/enumFarbNr.h"
#include "ui/sidepanel/TRechtsCtrlRec.h"
#include "ui/sidepanel/TZuletztBesuchtRec.h"

#include <QFont>
#include <QIcon>
#include <QMargins>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QUrl>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class QFrame;
class QLabel;
class QPainter;
class QPushButton;
class QScrollArea;
class QTimer;
class QVBoxLayout;
class TpzForm;
class TpzPaintPanel;
class TRechtsForm;
class TRechtsSchalter;
class TRechtsSplitView;

class TRechtsCtrlBasis : public QObject, public TRechtsCtrlHook
{
    Q_OBJECT
public:
    // A panel made with direkt works whatever the constant switch says (the settings panels are
    // driven that way in tests); the allowance is this panel's alone.
    explicit TRechtsCtrlBasis(TpzForm* aowner, bool direkt = false);
    ~TRechtsCtrlBasis() override;

    // The panel works only while the constant switch allows it or it was made direkt.
    bool Erlaubt() const;
    const bool Direkt;

    // ---- display (toggle strip, content, width modes) ---------------------------------------
    void ShowHinweis(const QString& s);
    void ShowZusatz(QWidget* c);
    void ShowBtn() override;
    void Show(bool mitaufbau, bool zeichnen);
    void hide();
    void Resize(int newwidth, int newheight, bool mitwidth) override;
    // Width of the sliding panel in modes 0 and 1 for a form's client width.
    static int PanelBreite(int modus, int clientBreite, int basis400);
    // Bounds of the external window of mode 2 for the owner's frame and client width.
    static QRect ExternBounds(const QRect& owner, int clientBreite, int basis1000);

    // ---- layout pass, groups, chapters and links, hover, colours and expert mode -------------
    // The change test by which a refresh decides between rebuilding and refilling.
    bool ElementeGeaendert() const { return ArrGeaendert(); }
    // The register of group containers (up to 100) that limits a layout pass to one group.
    void SetGruppenintern(QWidget* Container, int GruppeID, int Bereich);
    QWidget* GetGruppenintern(int GruppeID, int Bereich) const;
    // Measures of the layout: inner width W, label column C (of pass 2) and line height L (of
    // pass 1) as the last pass worked them out.
    int LayoutInnenbreite() const;
    int LayoutLabelspalte() const { return m_labelspalte; }
    int LayoutZeilenhoehe() const { return m_zeilenhoehe; }
    // The element gap for the owner form's height and the width mode.
    int Abstand() const;
    // Width-mode labels M1 to M4 (modes 0 to 3).
    void MinMaxLabelClick(int modus);

    void SetHeaderZurueck(
        int Modus, const QString& Caption, const QString& ZurueckZu, const TRechtsNotify& OnZurueck);
    void VerknuepfungOnClick(QObject* Sender);
    void FarbfeldOnClick(QWidget* Sender);
    void SchriftfeldOnClick(QWidget* Sender);
    void SchriftKleinerOnClick(QWidget* Sender);
    void SchriftGroesserOnClick(QWidget* Sender);
    // The dialogs of colour and font fields; tests put their own runners in. Each answers false
    // when cancelled and otherwise changes its arguments to the choice.
    std::function<bool(TColor& farbe)> FarbDialog;
    std::function<bool(
        QString& name, int& groesse, QFont::Weight& gewicht, bool& kursiv, TColor& farbe, bool mitFarbe)>
        SchriftDialog;

    void ListItemOnMouseEnter(QWidget* Panel);
    void ListItemOnMouseLeave(QWidget* Panel);
    void ListItemOnMouseEnterNormal(QWidget* X);
    void ListItemOnMouseLeaveNormal(QWidget* X);
    void ImgRechtsEinAusMouseEnter();
    void ImgRechtsEinAusMouseLeave();
    void BtnZusatzMouseEnter(QWidget* Sender);
    void BtnZusatzMouseLeave(QWidget* Sender);
    void ZusatzAnzeigen(bool Anzeigen);
    void FarbenSetzen();
    // Three horizontal bars in the painter's pen colour.
    void ZeichneMenueSymbol(QPainter& p, int w, int h) const;
    // Where the mouse is, in global coordinates; tests put their own in.
    std::function<QPoint()> Mausposition;
    // Marker bars of the settings, help and information buttons.
    QWidget* Form_PanelBtnRechtsBalken[3] {};
    QPointer<QMenu> mzusatz;
    QPointer<QWidget> lzusatz;

    // ---- refresh, close, preload --------------------------------------------------------------
    void Aktualisieren(bool speichern, bool oeffnen, bool erzwingen) override;
    void Preload();
    void Schliessen(bool mitspeichern) override;
    void BtnRechtsEinAusClick();
    bool IstOffen() const;
    bool IstSichtbar() const { return IstOffen(); }
    void Clear();
    void LeereArr(bool alt);
    void SichereArr();
    bool ArrGeaendert() const;
    void OeffneGruppeKapitel(int Gruppe_ID, int KapitelBtn_ID) override;

    // ---- declarations -------------------------------------------------------------------------
    void Add(enumRechtsCtrlWo wo, const TRechtsCtrlVar& varpointer, enumRechtsCtrlType vartype, int maxlaenge,
        enumRechtsCtrlFeldTyp Feldtyp, const QString& Caption, enumRechtsCtrlFeldAttribut Feldattribut,
        enumRechtsCtrlLayout Layout, bool enabled, bool visible, const TRechtsNotify& OnExit,
        const TRechtsNotify& OnChange, const TRechtsNotify& OnClick, const QString& Zusatz);
    void AddStdHeader(const QString& Caption, const QString& captionkurz);
    void AddStdLabel(const QString& Caption, enumRechtsCtrlWo wo);
    void AddStdUeberschrift(const QString& Caption, bool farbig, enumRechtsCtrlWo wo);
    void AddStdBedeutend(const QString& Caption, enumRechtsCtrlWo wo);
    void AddStdAnmerkung(const QString& Caption, enumRechtsCtrlWo wo);
    void AddStdSwitch(const QString& caption, bool* varboolean, const TRechtsNotify& OnClick,
        enumRechtsCtrlWo wo, bool fett);
    void AddStdMemo(const TRechtsCtrlVar& varstring, const QString& Dateiname, const TRechtsNotify& OnExit,
        int anzahlZeilen, enumRechtsCtrlWo wo);
    void AddStdRadioButton(
        const QString& caption, bool* varboolean, const TRechtsNotify& OnClick, enumRechtsCtrlWo wo);
    void AddStdCheckbox(const QString& caption, bool* varboolean, const TRechtsNotify& OnClick, bool Liste,
        enumRechtsCtrlWo wo, int NurGruppe_ID = 0);
    void AddStdCheckbox3(const QString& caption, uint8_t* varbyte, const TRechtsNotify& OnClick, bool Liste,
        enumRechtsCtrlWo wo);
    void AddStdLabelCheckbox(const QString& lcaption, const QString& ccaption, bool* varboolean,
        const TRechtsNotify& OnClick, enumRechtsCtrlWo wo);
    void AddStdCheckListBox(const QString& elemente, QString* varstring, const TRechtsNotify& OnClick,
        int spalten, enumRechtsCtrlWo wo);
    void AddStdListBox(const QString& elemente, QString* varstring, const TRechtsNotify& OnClick, int spalten,
        enumRechtsCtrlWo wo);
    void AddStdEditgrid(const TRechtsNotify& OnClick, int spalten, enumRechtsCtrlWo wo);
    void AddStdRadiogroup(const QString& caption, int32_t* varinteger, const TRechtsNotify& OnClick,
        const QString& elemente, int spalten, enumRechtsCtrlFeldAttribut attr, enumRechtsCtrlWo wo);
    void AddStdRadiogroupKlassisch(const QString& caption, int32_t* varinteger, const TRechtsNotify& OnClick,
        const QString& elemente, int spalten, enumRechtsCtrlFeldAttribut attr, enumRechtsCtrlWo wo);
    void AddStdAbsatz(bool hervorheben, enumRechtsCtrlWo wo);
    void AddStdAbsatzEx(const QString& Ueberschrift, const QString& Anmerkung, enumRechtsCtrlWo wo);
    void AddStdDatum(const QString& caption, const TRechtsCtrlVar& varstring, const TRechtsNotify& OnExit,
        enumRechtsCtrlWo wo);
    void AddStdEdit(const QString& caption, const TRechtsCtrlVar& varstring, const TRechtsNotify& OnExit,
        bool gross, bool fett, enumRechtsCtrlWo wo);
    void AddStdSuche(const QString& caption, const TRechtsCtrlVar& varstring, const TRechtsNotify& OnChange,
        enumRechtsCtrlWo wo);
    void AddStdSchalter(
        const QString& caption, const TRechtsNotify& OnClick, bool gross, enumRechtsCtrlWo wo);
    void AddStdInternLink(
        const QString& caption, const TRechtsNotify& OnClick, const QString& s, enumRechtsCtrlWo wo);
    void AddStdKapitel(const QString& caption, bool Einstellungen, const QString& Zusatzfeldhint,
        enumRechtsCtrlFeldTyp Zusatzfeld, bool* varZusatzfeld, const TRechtsNotify& OnClick,
        enumRechtsCtrlWo wo, bool auf, const QString& eindeutige_ueberschrift = QString());
    void AddStdKapitelEx(const QString& ueberschrift, const QString& anmerkung, const QString& caption,
        bool Einstellungen, const QString& Zusatzfeldhint, enumRechtsCtrlFeldTyp Zusatzfeld,
        bool* varZusatzfeld, const TRechtsNotify& OnClick, enumRechtsCtrlWo wo, bool auf);
    void AddStdGruppe(const QString& caption, const QString& captionkurz, bool fett,
        const TRechtsNotify& OnZurueck, const QString& Zusatzfeldhint, enumRechtsCtrlFeldTyp Zusatzfeld,
        bool* varZusatzfeld, const TRechtsNotify& OnClick);
    void AddStdGruppeLink(
        const QString& caption, const QString& captionkurz, bool auf, const TRechtsNotify& OnClick);
    void AddStdEndGruppe();
    void AddStdFarbfeld(
        const QString& caption, TColor* varcolor, const TRechtsNotify& OnClick, enumRechtsCtrlWo wo);
    void AddStdSchriftfeld(const QString& caption, QString* varstring, bool MitFarbe,
        const TRechtsNotify& OnClick, enumRechtsCtrlWo wo);
    void AddStdImage(QImage* varbitmap, const QRect& bounds, const QMargins& margins, enumRechtsCtrlWo wo,
        int NurGruppe_ID, const TRechtsNotify& OnDatenInForm, const QString& Zustand = QString());
    void AddStdVirtImage(const QString& imagename, const QRect& bounds, const QMargins& margins,
        enumRechtsCtrlWo wo, int NurGruppe_ID);
    void AddStdComboauswahl(const QString& caption, const QString& eintraege, int32_t* varinteger,
        const TRechtsNotify& OnChange, enumRechtsCtrlWo wo);
    void AddStdComboauswahlBreit(const QString& caption, const QString& eintraege, int32_t* varinteger,
        const TRechtsNotify& OnChange, enumRechtsCtrlWo wo);
    void AddStdListboxHochrunter(const QString& caption, QString* sneu, const TRechtsNotify& OnChange);
    void AddStdChecklistboxHochrunter(const QString& caption, QString* sneu, const TRechtsNotify& OnChange);
    void AddLogSpalteneinstellung(const QString& salle, QString* sneu, bool PanelGroup,
        const TRechtsNotify& OnChange, const TRechtsNotify& OnReset1, const TRechtsNotify& OnReset2);
    void AddQSOFensteraufteilung(const TRechtsNotify& onClick, int NurGruppe_ID, const QString& Zustand,
        QImage* varbitmap, const TRechtsNotify& OnDatenInForm);
    void AddStdControlList(QString* elemente, int Nr, const TRechtsNotify& OnClick, enumRechtsCtrlWo wo);
    void AddStdZuletztBesucht();

    int GetLastID() const;
    void SetLastAddVisible(bool v);
    void SetLastAddEnabled(bool e);
    void SetLastAddInfo(const QString& s);
    void SetLastAddImage(const QString& aktiv, const QString& inaktiv);
    void AddGruppenSchalter(int Element, int GruppenID);

    // Items of check lists and rows of edit grids.
    void AddStdCheckListBoxItem(int ID, const QString& caption, bool checked, bool enabled, bool visible);
    void UpdateStdCheckListBoxItemChecked(int ID, const QString& caption, bool wert);
    void UpdateStdCheckListBoxItemCaption(int ID, const QString& altcaption, const QString& neucaption);
    void GetStdCheckListBoxItemChecked(int ID, const QString& caption, bool& wert) const;
    bool GetStdCheckListBoxItem(int ID, const QString& caption) const;
    QString GetCaptionCheckListBoxItemChecked(QWidget* c) const;
    void AddStdEditgridItem(int ID, const QString& caption, const QString& wert);
    void GetStdEditgridItem(int ID, const QString& caption, QString& wert) const;

    // ---- builder and copying ------------------------------------------------------------------
    void Aufbau(int NurGruppe, QWidget* NurKapitel, bool AlleGruppen);
    void DatenInForm(const void* varpointer);
    void DatenAusForm();
    void Layout(int NurGruppe, QWidget* c, QWidget* container = nullptr);

    // ---- access by variable and identifier ----------------------------------------------------
    void UpdateElement(const void* varpointer);
    void EnableElement(const void* varpointer, bool e);
    void EnableChecklistboxElement(const void* varpointer, const QString& s, bool e);
    void VisibleChecklistboxElement(const void* varpointer, const QString& s, bool v, bool aktualisieren);
    void VisibleElement(const void* varpointer, bool v);
    void ChangeZusatzinArr(int ID, const QString& s);
    void ChangeEintraege(const void* varpointer, const QString& s, bool clearitemindex);
    const void* GetVarPointer(QWidget* c);
    TRechtsCtrlRec GetArrRec(QWidget* c) const;
    void ChangeCaption(int ID, const QString& s);
    void KapitelEinAus(int BtnID);
    // Spreads a group or chapter button's caption over its three caption labels by its markup.
    static void SetzeKnopfCaption(QWidget* knopf, const QString& s);
    void VisibleElementByIDinArr(int ID, bool v, bool vzusatz);
    void VisibleElementByID(int ID, bool v, bool aktualisieren);
    void EnableElementByID(int ID, bool v, bool aktualisieren);

    // ---- groups, chapters, recently visited -----------------------------------------------------
    void GruppenSchalterOnClick(int gruppenElement, QObject* Sender = nullptr);
    void KapitelSchalterOnClick(QWidget* kapitelBtn);
    void GruppenSchalterZurueckOnClick(QObject* sender);
    void OeffneGruppeManuell(int gruppenID);
    static QString ControlListText(const TZuletztBesuchtRec* recs, int anzahl);
    static QString ZuletztBesuchtSchluessel();
    static QString BereichName(int index);

    // ---- small services -----------------------------------------------------------------------
    void SetExpertenmodusIndex(int i) { ExpertenmodusIndex = i; }
    bool Expertenmodus() const;
    void SetFarbNr(enumFarbNr f);
    uint8_t MinMax() const { return istMinMax; }
    void SetInfoDatei(const QString& s);
    int FaktorGross(int x) const;
    static void AddEingestellt(QString& s, const QString& neu, bool komma);
    static void EndEingestellt(QString& s);

    // The container of a section (1 to 7); none before the first Show.
    QWidget* SektionsContainer(int sektion) const;
    // The element controls of a section in the order they were made (the access index).
    std::vector<QWidget*> SektionsWidgets(int sektion) const;
    // Every control of an element, sections in the given order.
    std::vector<QWidget*> WidgetsVon(int ID) const;
    static int TagVon(const QObject* o);

    // ---- services, dump, popup menus, search --------------------------------------------------
    // True when Control is the sliding panel or lies inside it, on this panel's own form.
    bool EnthaeltControl(const QWidget* Form, const QWidget* Control) const;
    // Opens a closed panel and closes an open one; without the layout pass unless mitlayout.
    void ManuellEinAus(bool mitlayout);
    // The four size-mode labels and the expert-mode toggle.
    void MinMaxClick(QObject* Sender);
    void CheckboxExpertenClick(QObject* Sender);
    // Sizes and fonts enlarged on tall forms and in the enlarged size modes.
    int GetSkaliert(int n) const;
    int GetSchriftgroesse(double x) const;
    int getinnerwidth() const;
    static int WoNr(int wo);
    // Owner-drawn popup menus of forms with a side panel, in the panel's area colours; sizes
    // follow Form's scaling.
    void PopupMeasureItem(
        const ToLayoutBasis::TMenueEintrag& Sender, int& Width, int& Height, TpzForm* Form) const;
    void PopupDrawItem(const ToLayoutBasis::TMenueEintrag& Sender, QPainter& ACanvas, const QRect& ARect,
        bool Selected, TpzForm* Form) const;
    // Makes menu (and its submenus) draw through the two handlers above.
    void PopupEinrichten(QWidget* menu);
    // Handlers the builder attaches to element controls.
    void ComboMouseWheel(QWidget* Sender, int WheelDelta, bool& Handled);
    void LinkMouseEnter(QWidget* Sender);
    void LinkMouseLeave(QWidget* Sender);
    void ContainerMouseEnter(QWidget* Sender);
    void InfoBildMouseEnter(QObject*) { }
    void InfoBildMouseLeave(QObject* Sender);
    void ButtonRechtsInfosGrossClick();
    // The address the large-info button may open for s: http and https addresses and existing
    // local files; empty for anything else.
    static QUrl InfoZiel(const QString& s);
    // Tests: opens the address in place of the desktop (a recorder, say).
    static std::function<bool(const QUrl&)>& InfoOeffner();
    void LinksMenueAuswahl(int AuswahlNr);
    // Writes the control tree under Control to the trace, one line per control.
    void Struktur(QWidget* Control);

    // Summaries, search and the recently visited settings.
    QString GetEintragKey(int ID, const QString& Prefix) const;
    void EintragAusKey(TZuletztBesuchtRec& entry, const QString& key) const;
    void SucheOnChange(QObject* Sender);
    void TimerSucheTimer();
    void SuchfeldEnter();
    void ZuletztBesuchtZeigenClick();
    void ZeigeZuletztBesucht(bool zeigen, bool oeffnen);
    void SuchergebnisClick(QObject* Sender);
    void ZuletztBesuchtClick(QObject* Sender);
    void OeffneEintrag(int Index, bool ausSuche);
    void ControlListZeichnen(int Index, int Nr);
    // The delay timer of the search, made on first use unless one was set before.
    void SetzeTimerSuche(QTimer* t);
    QPointer<QTimer> TimerSuche;
    bool intimersuche = false;

    // Fields (names as the framework's users know them).
    TpzForm* ownerform;
    std::vector<TRechtsCtrlRec> arr;
    std::vector<TRechtsCtrlRec> altarr;
    QString shinweis;
    QPointer<QWidget> czusatz;
    enumFarbNr farbnr = eFarbNrNone;
    int ExpertenmodusIndex = -1;
    QString hauptUeberschrift;
    QString hauptUeberschriftKurz;
    std::array<int, RechtsCtrlSektionen> aktEbene {};
    int altigruppe[10][RechtsCtrlSektionen] {};
    int zieltagzurueck = 0;
    QString Infodatei;
    bool infodateiaufgerufen = false;
    bool Aktualisierengesperrt = false;
    bool panelrechtslocked = false;
    TRechtsNotify HeaderOnZurueck;
    bool inKapitelSchalterOnClick = false;
    TZuletztBesuchtRec ZuletztBesucht[5];
    TZuletztBesuchtRec Suchergebnis[10];
    QString Suchfeld;
    int ID_Suche_Suchfeld = 0;
    QStringList tsControllists[10];
    QString ssuchergebnis;
    QString szuletztbesucht;
    int ID_KapitelBtn_Zuletztbesucht = 0;
    bool MinLayout = false;
    QString aktgruppencaption;
    uint8_t istMinMax = 0;
    bool inaufbau = false;
    bool gesperrt = false;
    bool inDateninForm = false;
    bool opening = false;

    // Controls.
    QWidget* Form_PanelRechtsEinAus = nullptr;
    QLabel* Form_LabelRechtsEinAusInfo = nullptr;
    QWidget* Form_PanelRechtsEinAusZusatz = nullptr;
    QPushButton* Form_BtnRechtsEinAus_ = nullptr;
    TRechtsSplitView* Form_SplitViewRechts = nullptr;
    QWidget* Form_SplitViewRechtsInner = nullptr;
    QWidget* Form_CaptionGrossPanel = nullptr;
    QWidget* Form_PanelBtnRechts = nullptr;
    QWidget* Form_PanelRechtsEinstellungen = nullptr;
    QWidget* Form_PanelRechtsEinstellungenOben = nullptr;
    QWidget* Form_PanelRechtsEinstellungenObenInner = nullptr;
    QWidget* Form_PanelRechtsEinstellungenMitte = nullptr;
    QWidget* Form_PanelRechtsEinstellungenMitteInner = nullptr;
    QWidget* Form_PanelRechtsEinstellungenUnten = nullptr;
    QWidget* Form_PanelRechtsEinstellungenUntenInner = nullptr;
    QWidget* Form_PanelRechtsEinstellungenHeader = nullptr;
    QLabel* Form_PanelRechtsEinstellungenHeader_L = nullptr;
    QPushButton* Form_PanelRechtsEinstellungenHeader_Zurueck = nullptr;
    QScrollArea* Form_ScrollboxRechtsEinstellungenBox = nullptr;
    QWidget* Form_ScrollboxRechtsEinstellungenInhalt = nullptr;
    QWidget* Form_PanelRechtsHilfe = nullptr;
    QWidget* Form_PanelRechtsHilfeOben = nullptr;
    QWidget* Form_PanelRechtsHilfeObenInner = nullptr;
    QWidget* Form_PanelRechtsHilfeUnten = nullptr;
    QWidget* Form_PanelRechtsHilfeUntenInner = nullptr;
    QWidget* Form_PanelRechtsInfos = nullptr;
    QWidget* Form_PanelRechtsInfosOben = nullptr;
    QWidget* Form_PanelRechtsInfosObenInner = nullptr;
    QWidget* Form_PanelRechtsInfosUnten = nullptr;
    QWidget* Form_PanelRechtsInfosUntenInner = nullptr;
    QPushButton* Form_ButtonRechtsInfosGross = nullptr;
    // The hint box for an element's info text: hidden; leaving an info icon hides it.
    QWidget* Form_PanelInfoTextHint = nullptr;
    QFrame* Form_ShapeInfoTextHint = nullptr;
    QLabel* Form_LabelInfoTextHint = nullptr;
    QLabel* Form_EinstellungenUeberschrift = nullptr;
    TRechtsSchalter* tcExpertenmodus = nullptr;
    QLabel* tlExpertenmodus = nullptr;
    QLabel* tlMinMax[4] {};
    QPointer<TRechtsForm> ExternForm;
    std::array<QWidget*, RechtsCtrlSektionen> erstgruppe {};

    // ---- window-split editor, list editors -----------------------------------------------------
    // Top of element ID's first control in the settings scroll box's content; 0 without one.
    int GetElementTop(int ID) const;
    // Scrolls the settings so that element ID's first control stands at the top; else nothing.
    void ScrollElementTop(int ID);
    // Lays the window-split diagram out from its element's layout text.
    void FensteraufteilungPanelOnResize(QWidget* Sender);
    void FensteraufteilungLabelMouseEnter(QWidget* Sender);
    void FensteraufteilungLabelMouseLeave(QWidget* Sender);
    // Lists reordered by dragging: every drag is welcome; a drop moves the chosen entry.
    bool ListboxDragOver(QWidget* Sender, QObject* Source) const;
    void ListboxDragDrop(class QListWidget* Sender, QObject* Source, const QPoint& pos);
    // The double list box. Exit handlers take the control that gets the focus next.
    void DoppelListboxUebernehmen(class QListWidget* links, class QListWidget* rechts);
    void DoppelListboxDragDrop(class QListWidget* Sender, QObject* Source, const QPoint& pos);
    bool DoppelListboxDragOver(QObject* Sender, QObject* Source);
    bool DoppelListboxPanelDragOver(QWidget* Sender, const QPoint& pos);
    void DoppelListboxEndDrag();
    void TimerDoppelListboxTimer();
    void DoppelListboxLinksEnter(QWidget* Sender);
    void DoppelListboxLinksExit(QWidget* Sender, QWidget* aktiv);
    void DoppelListboxGruppeEnter(QWidget* Sender);
    void DoppelListboxGruppeExit(QWidget* Sender, QWidget* aktiv);
    void DoppelListboxRechtsEnter(QWidget* Sender);
    void DoppelListboxRechtsExit(QWidget* Sender, QWidget* aktiv);
    void DoppelListboxHinzufuegenClick(QWidget* Sender);
    void ZeileNachObenClick(QWidget* Sender);
    void ZeileNachUntenClick(QWidget* Sender);
    void ZeileLoeschenClick(QWidget* Sender);
    void EinstellungLoeschenClick(QObject* Sender);
    // Edit grid: only the middle column of each triple can be chosen.
    static bool EditgridSelectCell(int ACol, int ARow);
    static void EditgridZellFarben(int ACol, bool aktuell, TColor& hintergrund, TColor& schrift);
    void EditgridDrawCell(class QTableWidget* grid, class QPainter& p, int ACol, int ARow, const QRect& Rect);
    // Height of row Index of a check-list grid: its word-wrapped text plus a gap.
    int ChecklistGridMeasureItem(class QListWidget* liste, int Index);
    void GridCheckPanelOnResize(QWidget* Sender);
    void GridZeilePanelOnResize(QWidget* Sender);
    void GruppeBtnPanelOnResize(QWidget* Sender);
    void KapitelPanelOnResize(QWidget* Sender);
    // The margins a control keeps to its neighbours (property "rand", a QMargins); none unset.
    static QMargins RandVon(const QWidget* w);

    QPointer<QTimer> timerDoppelListbox;
    QPointer<class QListWidget> DoppelListboxRechts;
    QPointer<class QListWidget> LastDoppelListboxLinks;
    bool InGridCheckPanelOnResize = false;
    bool InGridZeilePanelOnResize = false;

protected:
    // Clicks on labels, colour and font fields, group and chapter buttons.
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // Layout pass, groups and chapters, look.
    struct LayoutLauf;
    void LayoutWalk(LayoutLauf& l, QWidget* parent);
    void LayoutRegel1(LayoutLauf& l, QWidget* X, int i);
    void LayoutRegel2(LayoutLauf& l, QWidget* X, int i);
    void LayoutZeile2(LayoutLauf& l, QWidget* P, int i);
    int S(int n) const;
    // The layout font at the panel's size for a factor.
    QFont PanelSchrift(double faktor) const;
    // The drawing lock of a click handler: taken only when free, given back only by its taker.
    class Sperre
    {
    public:
        Sperre(TRechtsCtrlBasis& b, QWidget* w, const QString& tag, bool nehmen = true);
        ~Sperre();
        Sperre(const Sperre&) = delete;
        Sperre& operator=(const Sperre&) = delete;

    private:
        TRechtsCtrlBasis& m_b;
        QPointer<QWidget> m_w;
        QString m_tag;
        bool m_genommen = false;
    };
    void ZeigeNurGruppe(int gruppe);
    QWidget* KapitelKnopf(QObject* Sender) const;
    QWidget* Beispielfeld(const void* v) const;
    void SchriftSchritt(QWidget* Sender, int schritt);
    QIcon EinAusBild(TColor fuellung, TColor stift) const;
    void ListenKnopf(TpzPaintPanel* b);
    int m_labelspalte = 0;
    int m_zeilenhoehe = 0;
    QLabel* dummyLabelZH = nullptr;

    // Sets a flag of element ID in its declaration and on the widget it shows by, then refreshes
    // when asked; IDs outside the list are ignored.
    void SetzeElementByID(
        int ID, bool aktualisieren, const std::function<void(TRechtsCtrlRec&, QWidget*)>& setzen);
    struct Lauf;
    // Builder steps (one run's state in Lauf).
    bool SollErstellen(Lauf& l, int i) const;
    void Platziere(Lauf& l, QWidget* w);
    void Markiere(QWidget* w, int i, int sektion);
    void BaueElement(Lauf& l, int i);
    void BauePanel(Lauf& l, int i);
    void BaueZeile(Lauf& l, int i, QWidget* zweites);
    QWidget* NeuerStack(QWidget* parent, bool mitRand);
    void RegistriereGruppe(QWidget* c, int element, int sektion);
    QWidget* FindeGruppe(int element, int sektion) const;
    void ZeigeGruppenHeader(int gruppe);
    void ZeigeGruppe(int gruppenElement);
    void ErstelleInhalt();
    void ErstelleSektionInner(int sektion);
    void AnpassungBreiteEinAus();
    void SektionZeigen(int nr);
    void InhaltInSplitView();
    void ExternSchliessen(bool ok);
    void BesuchAufzeichnen(int ID, QWidget* c);
    // The items of a check-list element found by caption (comma-quoted walk).
    int FindeItem(const TRechtsCtrlRec& r, const QString& caption) const;
    bool GueltigeListe(int ID) const;
    // The group element that encloses element g in its section; 0 at the top level.
    int UmschliessendeGruppe(int g) const;
    TRechtsCtrlRec& Letztes();
    void DatenInFormElement(QWidget* w, int i);
    void DatenAusFormElement(QWidget* w, int i);
    std::vector<QWidget*> WalkWidgets(bool mitteZuerst) const;

    std::array<std::vector<QPointer<QWidget>>, RechtsCtrlSektionen> m_index;
    struct GruppenEintrag
    {
        QPointer<QWidget> c;
        int element = 0;
        int sektion = 0;
    };
    std::vector<GruppenEintrag> gruppenintern;
    int m_sichtbareSektion = 1;
    // ---- window-split editor, list editors -----------------------------------------------------
    friend class TRechtsListenFilter;
    class TRechtsListenFilter* ListenFilter();
    void ErstelleFensteraufteilung(class TFensteraufteilungPanel* p, int i);
    void StyleKachel(QLabel* T, const QString& C, const QString& Z, bool& platzOben, bool& platzUnten);
    void VerdrahteDoppelListbox(
        QWidget* zeile, QWidget* links, QPushButton* hin, class QListWidget* rechts, int i);
    void VerdrahteSortierliste(class QListWidget* liste, int i);
    void VerdrahteEditgrid(class TRechtsEditgrid* grid);
    void VerdrahteChecklistGrid(class QListWidget* liste);
    // Gives the row panels, group buttons and chapters built so far their size handlers.
    void VerdrahteZeilen();
    void ChecklistGridHoehen(class QListWidget* liste);
    // Recolours the gears on a hovered button itself and traces spur when it does.
    void EigeneZahnraeder(QWidget* X, bool aktiv, const QString& spur);
    // Moves the chosen entry of a list to where it was dropped and tells the element's handler.
    void ListeUmordnen(class QListWidget* Sender, const QPoint& pos, TRechtsNotify TRechtsCtrlRec::*meldung);
    // Height of text in font f wrapped to breite, measured with the hidden label.
    int TextHoehe(const class QFont& f, const QString& text, int breite);
    // The element whose control (or one of its inner controls) w is; -1 for none.
    int ElementVon(const QObject* w) const;
    void DoppelListboxLinksVerlassen(QWidget* Sender, QWidget* aktiv);
    QPointer<QLabel> dummyLabelEl;
    class TRechtsListenFilter* m_listenFilter = nullptr;

    // The group whose page is shown (element index of its start), 0 for the top level.
    int m_aktGruppe = 0;

    // ---- services, dump, popup menus, search (private) ----------------------------------------
    // Attaches the handlers above to the element controls made since the last call.
    void DiensteAnbringen();
    // The group (start element) and chapter that hold element ID; -1 for none. A nested group
    // that closed before ID holds it no more, nor does a chapter cut off by a group.
    void Umfassend(int ID, int& gruppe, int& kapitel) const;
    // Shows or hides element ID with every control it has.
    void ElementSichtbar(int ID, bool v);
    int ElementMitVariable(const void* v) const;
    QWidget* UntenTrennlinie() const;
    // Opens chapter c unless it is open.
    void KapitelOeffnen(int c);
    QString StrukturZeile(QWidget* c, const QString& pfad, int i) const;
    void StrukturTeil(QWidget* c, const QString& pfad);
    QPointer<QObject> m_dienstFilter;
    QPointer<QObject> m_popupStil;
};
