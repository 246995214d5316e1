// The dialog "Auswahl DXCC": the prefix resolver's chooser when a prefix stands for several
// entities. It lists up to 29 entities of the prefix resolved for the QSO date.
#pragma once

#include "ui/TpzForm.h"

#include <QString>
#include <array>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QWidget;
class TdbPrefix;
class TpzBitBtn;
class TpzPanel;
class IDxccAuswahl;

struct PrefArrayEl
{
    int Nr = 0;
    QString dxcc, Country, waz, itu, Bemerk; // each at most 50 characters
};

class TPrefAuswahl : public TpzForm
{
    Q_OBJECT
public:
    static constexpr int MaxZeilen = 30; // the heading and 29 entities

    // aDXCC is not used by the dialog; aDatum 0 means today in UTC.
    TPrefAuswahl(const QString& aPref, const QString& aCall, const QString& aName, const QString& aQTH,
        const QString& aDXCC, int32_t aDatum, QWidget* owner = nullptr);
    ~TPrefAuswahl() override;

    // Stands in for the modal display while set: gets the built dialog and returns the modal
    // result (tests drive the rows and buttons from it, so no test waits for a user).
    static std::function<int(TPrefAuswahl&)>& ModalErsatz();
    int Zeige();

    // The dialog as the resolver's chooser (see radio/DxccAuswahl.h); install() puts it in at start.
    static IDxccAuswahl& auswahl();
    static void install();

    // Row handlers: the sender is a row panel or a label on it.
    void MarkiereZeile(QWidget* sender);
    void WaehleZeile(QWidget* sender);
    void btnEndedk3Click();
    void BaueTabelle();

    // The row panels (0 is the heading) and the number of the highlighted row (-1 for none).
    QWidget* Zeile(int i) const;
    int AnzahlZeilen() const { return m_anzahlZeilen; }
    int MarkierteZeile() const;
    const PrefArrayEl& PA(int i) const { return m_PA.at(size_t(i - 1)); }
    TdbPrefix* ErgebnisPref() const { return m_ErgebnisPref.get(); }

    TpzPanel* Panel1 = nullptr;
    QLabel* ltext1 = nullptr;
    QLabel* ltext3 = nullptr;
    QLabel* lQSO1 = nullptr;
    QLabel* lQSO2 = nullptr;
    TpzPanel* ptab = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label3 = nullptr;
    TpzBitBtn* btnEndedk4 = nullptr;
    TpzBitBtn* btnabbruchdk4 = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void FormCreate();
    void FormResize();
    void Edit1KeyDown(int key);
    // Walks the menu records of the prefix from menu key "1", resolved for the date.
    template <class F> void fuerMenueEintraege(F&& f);
    int zeileVon(QWidget* w) const;
    void faerbe(QWidget* zeile, bool markiert);

    std::array<PrefArrayEl, 30> m_PA;
    QWidget* ptab2 = nullptr;
    std::array<QWidget*, 30> panelUG {};
    int m_anzahlZeilen = 0;
    QString pref, call, pname, qth;
    int32_t datum = 0;
    std::unique_ptr<TdbPrefix> m_ErgebnisPref;
};
