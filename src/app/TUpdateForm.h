// The update page ("Online-Update"): per update item its last update, what the server offers,
// the size and a check box; loads the update information, shows the release notes and runs the
// download through its controller. Its top panel is put on a tab sheet of the map window; the
// form itself is never shown as a window.
#pragma once

#include "app/TUpdateSeite.h"
#include "ui/TpzForm.h"
#include "web/UpdateTypen.h"

#include <QPointer>

#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QProgressBar;
class QTextBrowser;
class QWidget;
class TpzBitBtn;
class TUpdateCtrl;

class TUpdateForm : public TpzForm, public TUpdateSeite
{
    Q_OBJECT
public:
    TUpdateForm(QWidget* aowner, TUpdateCtrl* ctrl);
    ~TUpdateForm() override;

    void DatenInForm(const TUpdateCtrlRec& R) override;
    void DatenAusForm(TUpdateCtrlRec& R) override;
    void FormKeyDown(int& Key, Qt::KeyboardModifiers Shift) override;
    void resizePanelButtons() override;
    QWidget* Panel() override;
    bool aktiv() const override { return m_aktiv; }
    void setAktiv(bool b) override { m_aktiv = b; }

    // The page's own items, filled by "Inf&o laden".
    TUpdateCtrlRec R;

    // The page's progress receiver for the engine.
    void UpdateFortschritt(enumUpdateFormFortschritt mode, const QString& s, bool& abbruchangefordert);

    // Releasing and reloading the map data around a run: the map data store; tests replace it.
    static std::function<void(bool laden)>& KartenDaten();
    // "Hilfe" opens the program's help (UiHooks) on this topic.
    static constexpr int HilfeThema = 200040007;

    // One row of the item grid, in the order program, beta, call data, prefixes, IOTA, help.
    struct Zeile
    {
        QLabel* name = nullptr;
        QLabel* letzt = nullptr;
        QLabel* akt = nullptr;
        QLabel* size = nullptr;
        QCheckBox* box = nullptr;
    };
    static constexpr int ZeilenAnzahl = 6;
    const Zeile& zeile(int i) const { return m_zeilen[size_t(i)]; }
    // The row a package name belongs to, or -1.
    int ZeileFuer(const QString& paket) const;
    // True while a download run is in progress.
    bool laeuft() const { return m_laeuft; }

    void btnInfodk3Click();
    void btnStartdk3Click();
    void btnProjectEndeClick();
    void cspracheClick();

    // Why a download run would load nothing (no information loaded, and why; nothing chosen);
    // empty when something is chosen.
    QString NichtsZuLaden();

private:
    void sperre(bool b);

    QPointer<QWidget> pFormUpdateverwaltung;
    QTextBrowser* pzWebbrow1 = nullptr;
    TpzBitBtn* btnInfodk4 = nullptr;
    TpzBitBtn* btnInfo2dk4 = nullptr;
    TpzBitBtn* btnStartdk4 = nullptr;
    TpzBitBtn* btnHilfeDk4 = nullptr;
    TpzBitBtn* btnEndedk4 = nullptr;
    QLabel* Label14 = nullptr;
    QLabel* lAnzByte = nullptr;
    QLabel* lDatName = nullptr;
    QProgressBar* Progress = nullptr;
    QCheckBox* csprache = nullptr;
    QLabel* lsprache = nullptr;
    QLabel* labelwww = nullptr;
    std::array<Zeile, ZeilenAnzahl> m_zeilen;

    TUpdateCtrl* Ctrl;
    bool doabbruch = false;
    bool m_aktiv = false;
    bool m_laeuft = false;
    bool m_infoGeladen = false;
    QString m_infoFehler;
};
