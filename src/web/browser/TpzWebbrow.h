// The panel that shows web pages inside the program's windows: a title strip, a toolbar (back,
// forward, reload, favourites, settings, release and an address box) in one or two rows by width,
// and a main and a pop-up page. It relays the browser's events as signals, keeps an optional
// protocol of them, and drives the shown page for the lookups (forms, elements, scripts, saving).
#pragma once

#include "ui/TpzPanel.h"
#include "web/IWebbrowPanel.h"

#include <QPointer>
#include <QVariant>
#include <functional>

class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QStackedWidget;
class QWebEngineDownloadRequest;
class QWebEnginePage;
class QWebEngineView;
class TSRGradientBox;
class TWebbrowPage;
class TpzBitBtn;
class TpzPaintPanel;

class TpzWebbrow : public TpzPanel, public IWebbrowPanel
{
    Q_OBJECT
public:
    explicit TpzWebbrow(QWidget* AOwner = nullptr);
    ~TpzWebbrow() override;

    // ---- properties (reading a Show property answers the control's own visibility) ----
    bool ShowButtons() const;
    void SetShowButtons(bool b);
    bool ShowTitel() const;
    void SetShowTitel(bool b) override;
    bool ShowBtnSchliessen() const;
    void SetShowBtnSchliessen(bool b);
    bool ShowBtnEinstellungen() const;
    void SetShowBtnEinstellungen(bool b);
    bool ShowBtnFavoriten() const;
    void SetShowBtnFavoriten(bool b);
    bool ShowBtnEdit() const;
    void SetShowBtnEdit(bool b);
    // Always false: the large-window button has nothing to open.
    bool ShowBtnExtern() const { return false; }
    void SetShowBtnExtern(bool b);
    bool ShowBtnReset() const;
    void SetShowBtnReset(bool b);
    bool ShowBtnSchliessenUnten() const;
    void SetShowBtnSchliessenUnten(bool b);
    bool ShowBtnVorwaerts() const;
    void SetShowBtnVorwaerts(bool b);
    bool ShowBtnzurueck() const;
    void SetShowBtnzurueck(bool b);
    bool ShoweWebbrowser() const;
    void SetShoweWebbrowser(bool b);
    // The abort button is never shown, whatever is written.
    bool ShowBtnAbbruch() const;
    void SetShowBtnAbbruch(bool b);

    // Sets the button itself, not its flag: the next application of the toolbar settings undoes it.
    bool EnableBtnEinstellungen() const;
    void SetEnableBtnEinstellungen(bool b);
    bool EnableBtnFavoriten() const;
    void SetEnableBtnFavoriten(bool b);
    bool EnableBtnEdit() const;
    void SetEnableBtnEdit(bool b);
    bool EnableBtnReset() const;
    void SetEnableBtnReset(bool b);
    bool EnableBtnAbbruch() const;
    void SetEnableBtnAbbruch(bool b);
    bool EnableBtnSchliessenUnten() const;
    void SetEnableBtnSchliessenUnten(bool b);
    bool EnableBtnVorwaerts() const;
    void SetEnableBtnVorwaerts(bool b);
    bool EnableBtnzurueck() const;
    void SetEnableBtnzurueck(bool b);
    bool EnableeWebbrowser() const;
    void SetEnableeWebbrowser(bool b);

    QMenu* popupfavoriten() const;
    void Setpopupfavoriten(QMenu* m);

    // ---- operations ----
    // Opens an address or a file path in the main browser.
    void NavigateTo(const QString& pfad) override;
    void Reload();
    // The address box only; nothing is opened.
    void setURL(const QString& s) override;
    QString getURL() const override;
    QWidget* widget() override { return this; }
    QString navUrl() const override { return navurl; }
    void setBeiDokumentFertig(std::function<void()> f) override;
    // Locks (false) or releases the body; a locked body takes no mouse or keyboard input.
    void FreigabeWebbrowser(bool frei);
    void btnwebbrowsereditClick();
    // The main and the pop-up browser: the owner's when it hands them in, else the panel's own.
    QWebEngineView* getWebbrowser1I() const;
    QWebEngineView* getWebbrowser2I() const;
    // The pop-up browser while the pop-up page is shown, else the main browser.
    QWebEngineView* aktiverBrowser() const;
    bool PopupSeiteAktiv() const;
    // Appends a line to "WEBBROWPROTOKOLL.TXT" in the temporary folder while the web protocol is on.
    static void WebbrowProtokoll(const QString& s);
    static QString ProtokollDateiName() { return QStringLiteral("WEBBROWPROTOKOLL.TXT"); }
    // The address NavigateTo opens for pfad: "Ø" as "0", "https://" before a bare "www.".
    static QUrl NavigationsZiel(const QString& pfad);

    // ---- page automation ----
    void anzFormsI(TZahlProc fertig) override;
    void FindeElementI(quint8 FormNr, const QString& ElementName, TJaNeinProc fertig) override;
    void SetElementTextI(quint8 FormNr, const QString& ElementName, const QString& aText, bool direkt,
        bool mittest, TStatusProc fertig) override;
    void ClickElementI(quint8 FormNr, const QString& ElementName, bool mitTest, bool forceclick,
        TStatusProc fertig) override;
    void deaktiviereScript(const QString& src, TJaNeinProc fertig = {}) override;
    void SaveAsHTML(const QString& FileName, std::function<void(const QString&)> pweiter) override;
    QUrl SeitenUrl() const override;

    // The address last given to NavigateTo, unchanged; cleared by back, forward and reload.
    QString navurl;
    // The last status text of the main browser (the address under the mouse).
    QString altstatustext;
    // When set, the panel asks them for its browsers.
    std::function<QWebEngineView*()> onGetWebbrowser1;
    std::function<QWebEngineView*()> onGetWebbrowser2;

    // Child controls, named as the layout engine knows them.
    TpzPaintPanel* panelwebbrowseroben = nullptr;
    TSRGradientBox* GradientWebbrowserCaption = nullptr;
    QLabel* lCaptionWebbrowser = nullptr;
    QFrame* ShapeWebbrowserCaption = nullptr;
    TpzBitBtn* btnWebbrowserObenschliessen = nullptr;
    QLabel* lwebbrowseraktivieren = nullptr;
    TpzPanel* panelbuttonswebbrowser = nullptr;
    TpzPanel* buttonzeile1 = nullptr;
    TpzPanel* buttonzeile2 = nullptr;
    TpzPanel* panelewebbrowser = nullptr;
    QComboBox* ewebbrowser = nullptr;
    TpzBitBtn* btnwebbrowserzurueck = nullptr;
    TpzBitBtn* btnwebbrowservorwaerts = nullptr;
    TpzBitBtn* btnwebbrowserabbruch = nullptr;
    TpzBitBtn* btnwebbrowserreset = nullptr;
    TpzBitBtn* btnwebbrowserfavoriten = nullptr;
    TpzBitBtn* btnwebbrowsereinstellungen = nullptr;
    TpzBitBtn* btnwebbrowserextern = nullptr;
    TpzBitBtn* btnwebbrowseredit = nullptr;
    TpzBitBtn* BtnWebbrowserSchliessenUnten = nullptr;
    TpzPanel* panelwebbrowseruntergrund = nullptr;
    TpzPanel* paneltrennerlinks = nullptr;
    QStackedWidget* pages = nullptr;
    QWidget* tabsheet1 = nullptr;
    QWidget* tabsheet2 = nullptr;
    QWebEngineView* WebBrowser1I_ = nullptr;
    QWebEngineView* WebBrowser2I_ = nullptr;

    // Height of one toolbar row, and the narrowest address box that fits beside the buttons.
    static constexpr int kZeilenHoehe = 22;
    static constexpr int kMinAdressBreite = 100;

signals:
    void onFreigabeWebbrowser(bool b);
    void onBtnEinstellungenClick(QObject* sender);
    void onBtnObenschliessenClick(QObject* sender);
    void onDocumentComplete(QObject* Sender, const QUrl& URL);
    // The owner may set *Cancel to keep the browser where it is.
    void onBeforeNavigate2(QObject* Sender, const QUrl& URL, bool* Cancel);
    void onUpdatePageStatus(QObject* Sender, int nPage);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    struct Element
    {
        bool visible = true;
        bool enabled = true;
    };
    enum ElementNr {
        eAdresse,
        eZurueck,
        eVorwaerts,
        eAbbruch,
        eSchliessenUnten,
        eReset,
        eEdit,
        eExtern,
        eFavoriten,
        eEinstellungen,
        eAnzahl
    };

    void baueToolbar();
    void baueTitel();
    void baueBrowser();
    TpzBitBtn* baueKnopf(const QString& name, const QString& hint, int breite, int kind, int kindDk5,
        int tabOrder, bool rechts);
    QWidget* steuerelement(ElementNr nr) const;
    void setzeSichtbar(ElementNr nr, bool b);
    void setzeAktiv(ElementNr nr, bool b);
    // Applies the visible and enabled flags and the button order.
    void setButtonsEinstellungen();
    // One or two toolbar rows by width.
    void buttonsResize();
    void titelResize();
    void zeigePopup();
    void zeigeHauptseite();

    // Page events of the main browser.
    void beiBeforeNavigate(const QUrl& url, bool* cancel);
    void beiLoadFinished(bool ok);
    void beiUrlChanged(const QUrl& url);
    void beiLoadProgress(int n);
    void beiLinkHovered(const QString& url);
    void beiDownload(QWebEngineDownloadRequest* download);
    QWebEnginePage* fensterNeu();

    // Runs one script in the main page; fertig gets its answer, dropped once the panel is gone.
    void skript(const QString& js, std::function<void(const QVariant&)> fertig);

    Element m_el[eAnzahl];
    bool Fpanelbuttonswebbrowservisible = true;
    Element m_alt[eAnzahl];
    bool altpanelbuttonswebbrowservisible = true;
    bool inButtonsresize = false;
    bool m_zerstoert = false;
    QMetaObject::Connection m_fokusVerbindung;
    QMetaObject::Connection m_dokumentFertig;
    TWebbrowPage* m_page1 = nullptr;
    TWebbrowPage* m_page2 = nullptr;
};
