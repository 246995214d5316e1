// The map page of the main window until the full map window exists: the world map of the map
// engine with a small switch bar (projection, political or physical map, QSO marks, zoom), the mouse wheel
// zooming about the pointer, a held left button moving the map, and a line under the map with position,
// locator and the QSO under the pointer. Its layer switches are the ones the settings row keeps.
#pragma once

#include "radio/SetupsPersistenzHooks.h"

#include <QWidget>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QTimer;
class QToolButton;
class TKarteallInterface;
class TdbProject;

class TKartenSeite : public QWidget
{
public:
    explicit TKartenSeite(QWidget* parent);
    ~TKartenSeite() override;

    // Layer switches in and out (the settings row's start layers).
    void setEbenen(const SetupsPersistenzHooks::Ebenen& e);
    SetupsPersistenzHooks::Ebenen ebenen() const { return m_ebenen; }
    // The logbook whose QSOs are marked; nullptr for none.
    void setProjekt(TdbProject* p);
    // 0 flat, 1 globe, 2 azimuthal.
    void setDarstellungsart(int art);
    // Releases the held-back drawing and draws the whole map once the page can show.
    void starte();
    // Back to the whole map.
    void resetZoom();
    void zeichne();
    // The "anderes Log öffnen" button's action.
    void oeffneAnderesLog();
    // True while the mouse moves the map.
    bool wirdBewegt() const { return m_ziehen; }

    TKarteallInterface* karte() const { return m_karte.get(); }
    // Called when the user changed a layer switch on the page.
    std::function<void(const SetupsPersistenzHooks::Ebenen&)> ebenenGeaendert;
    // "anderes Log öffnen": lets the user link or read a logbook into the map's logbook project
    // and returns true when it changed. Tests put a double in; the program opens the logbook
    // choice window.
    std::function<bool(QWidget* owner, TdbProject* projekt)> logbuchWaehlen;
    // Called after the map's logbook changed, before the map is drawn again.
    std::function<void()> logbuchGewechselt;
    // The text under the map for an image pixel: position, locator and the QSO mark there.
    QString infoText(int x, int y) const;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void uebernehmeSchalter();
    void passeGroesseAn();

    QWidget* m_kartenPanel = nullptr;
    QComboBox* m_darstellung = nullptr;
    QComboBox* m_kartenart = nullptr;
    QCheckBox* m_qsos = nullptr;
    QToolButton* m_plus = nullptr;
    QToolButton* m_minus = nullptr;
    QToolButton* m_alles = nullptr;
    QToolButton* m_logbuch = nullptr;
    QLabel* m_info = nullptr;
    std::unique_ptr<TKarteallInterface> m_karte;
    SetupsPersistenzHooks::Ebenen m_ebenen { .pol = true };
    TdbProject* m_projekt = nullptr;
    bool m_gestartet = false;
    bool m_ziehen = false;
    QTimer* m_groesseTimer = nullptr;
    QPoint m_letztePos;
};
