// The search bar above a list: magnifier, input field, a "nur" check box for the field of the
// current sort, a clear button and a row of earlier searches. It does not search by itself: when
// a search is due it stores the term in suchbegriff and calls the owner's DoOnBtnSuche, and the
// owner builds its filter with the bar's condition builders and hands it to its list panel.
//
// The builders return SQL text whose values are named parameters appended to the caller's list;
// the field name must be a column of the list's table and is quoted as an identifier, and "%"
// and "_" of the user's term match only themselves.
#pragma once

#include "ui/TpzPaintPanel.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <utility>
#include <vector>

class QCheckBox;
class QLabel;
class QListWidget;
class QTimer;
class QToolButton;
class TpzBrow;
class TpzEdit;

class TpzSuchPanel : public TpzPaintPanel
{
    Q_OBJECT
public:
    using Params = std::vector<std::pair<QString, QString>>;
    static constexpr int MaxFrueher = 10;

    explicit TpzSuchPanel(QWidget* aowner = nullptr);
    ~TpzSuchPanel() override;

    // Binds and sizes the bar; called once after construction.
    void InitSuche(const QString& etexthint, QWidget* hauptpanel, int heightprozent,
        std::function<void(QObject*)> DoOnBtnSuche, int anzfrueher, int browid, bool MitListe, TpzBrow* brow);
    QString GetEingabe() const;
    void SetEingabe(const QString& s);
    // The explicit search with no sender.
    void DoSuche();

    // Conditions for Feld; the term is teilbegriff when given, else suchbegriff. A term with
    // umlauts or "ß" also matches its spelling with AE, OE, UE and SS.
    QString SQL_BeginntMit(const QString& Feld, const QString& teilbegriff, Params& params) const;
    QString SQL_Enthaelt(const QString& Feld, const QString& teilbegriff, Params& params) const;
    QString SQL_Gleich(const QString& Feld, const QString& teilbegriff, Params& params) const;
    QString SQL_NichtLeer(const QString& Feld) const;

    void SetCheckboxNurCaption(const QString& s);
    bool Checkboxnur_checked() const;
    // Clears an active search; true when there was one.
    bool CloseSuche();
    bool HatFocus() const;
    void VisibleUndFocus(bool v);
    void ResetLetzteSucheSichtbar();
    void setOnEditEnter(std::function<void()> e) { OnEditEnter = std::move(e); }

    // The earlier searches as stored: each entry followed by ","; a "," or "\" inside an entry
    // is written with a "\" before it, so a term with a comma comes back whole.
    static QStringList FrueherAusText(const QString& text);
    static QString FrueherAlsText(const QStringList& liste);
    // The registry value of one bar's earlier searches.
    static QString FrueherName(int browid) { return QStringLiteral("Suche") + QString::number(browid); }
    QStringList Frueher() const;

    // Follows the bound list panel's maximised state: one row while maximised.
    void AnpassungMaxMin();
    bool minimiert = false;

    // The terms behind the suggestion list (sorted, case ignored, no duplicates). Nothing is
    // offered while the list is empty.
    void AddBegriff(const QString& begriff);
    const QStringList& AlleBegriffe() const { return tsallebegriffe; }
    // Up to 20 suggestions for a typed text: from its sorted place on while the entries contain
    // it, then the other entries that contain it, in list order.
    static QStringList Vorschlaege(const QStringList& alle, const QString& text);
    QListWidget* ListBoxSuche = nullptr;

    // Tells whether a name is a column of the list's table; without it the bound list panel's
    // table is asked, and without either no name is accepted.
    std::function<bool(const QString&)> IstSpalte;

    QString suchbegriff;
    std::function<void(QObject*)> DoOnBtnSuche;
    std::function<void()> OnEditEnter;
    TpzEdit* esuche = nullptr;
    QToolButton* imgsuche = nullptr;
    QToolButton* btnreset = nullptr;
    QWidget* pnur = nullptr;
    QCheckBox* CheckBoxNur = nullptr;
    TpzPaintPanel* paneleingabe = nullptr;
    QWidget* zeilefrueher = nullptr;
    std::array<QLabel*, MaxFrueher + 1> lfrueher {};
    QTimer* timersuche = nullptr;
    QTimer* TimerlFrueher = nullptr;
    TpzBrow* Brow = nullptr;
    QWidget* hauptpanel = nullptr;
    int anzfrueher = 0;
    int browid = 0;
    int heightprozent = 0;
    bool MitListe = false;
    QString etexthint;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Art { BeginntMit, Enthaelt, Gleich };
    QString bedingung(Art art, const QString& Feld, const QString& teilbegriff, Params& params) const;
    QString einzelBedingung(Art art, const QString& feld, const QString& term, Params& params) const;
    bool spalteOk(const QString& Feld) const;
    void OnesucheChange();
    void OnbtnsucheClick(QObject* sender);
    void OnbtnresetClick();
    void OnCheckBoxNurClick();
    void DoOnTimersuche();
    void AktualisiereLetzteSuche();
    void rufeSuche(QObject* sender);
    void zeigeVorschlaege();
    void waehleVorschlag(bool perMaus);
    QStringList tsallebegriffe;
    bool sucheoffen = false;
};
