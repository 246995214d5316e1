// The navigation strip at the left edge of a window: entries with an optional symbol, a caption
// and an optional expand arrow, grouped under main entries. Entries flagged Unten become panels
// docked at the bottom; all others become rows of an owner-painted tree inside a scroll box.
#pragma once

#include "ui/TpzPaintPanel.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

class QFrame;
class QLabel;
class QPainter;
class QTreeWidgetItem;
class TVirtualImageList;
class TpzPaintScrollBox;
class TpzPaintTreeview;

struct TSchalterLinks
{
    QPointer<TpzPaintPanel> p;
    QPointer<QLabel> imglinks;
    QPointer<QLabel> imgpfeil;
    QPointer<QLabel> l;
    QPointer<QFrame> sh;
    QString caption;
    QString anzeigecaption;
    QString hint;
    QString imagenamelinks;
    bool haupt = false;
    bool aktuell = false;
    bool mouseover = false;
    bool gesperrt = false;
    bool nvisible = false;
    bool mitPfeil = false;
    bool Unten = false;
    int AuswahlIndex = 0;
    // The arrow picture shown now ("pfeil_nav_unten_weiss" while the group is closed).
    QString pfeilname;
};
using TarrSchalterLinks = std::vector<TSchalterLinks>;

class TpzLinksMenue : public TpzPaintPanel
{
    Q_OBJECT
public:
    explicit TpzLinksMenue(QWidget* aowner = nullptr);

    // The caption as stored: only the "<b>" part when there is one, no ":", "&&" as "&".
    static QString BereinigeCaption(const QString& caption);
    // The symbol in the shade that reads on the colour; "pfeil_nav_links" takes a hyphen.
    static QString SymbolName(const QString& basis, TColor hintergrund);
    // The strip's width from the main window's and the scaling form's widths.
    static int BerechneBreite(
        bool klein, int hauptBreite, int skalBreite, const std::function<int(int)>& wert);

    void Add(int auswahlindex, bool haupt, const QString& caption, bool mitPfeil, const QString& imgname,
        bool unten);
    void InitLayout(TVirtualImageList* imagecollectionlinks, enumFarbNr eFarbNr, bool HGTransparent,
        bool klein, std::function<void(QObject*)> OnAuswahl);
    void Leere();
    void ReinitLayout();
    TpzPaintPanel* GetPanel_(int AuswahlIndex) const;
    void setAktuell_(int AuswahlIndex);
    QString GetCaption_(int AuswahlIndex, bool anzeige) const;
    void SetCaption_(int AuswahlIndex, const QString& s, const QString& sanzeige);
    int FindeCaption_(const QString& s) const;
    void SetHint(int Nr, const QString& s);
    bool IsVisible(int Nr) const;
    void DoResize();

    // The user's choices: a bottom entry's click and the arrow of a group.
    void EintragKlick(int nr, QObject* sender);
    void PfeilKlick(int nr);

    // Colours of the rows and markers by state.
    TColor ZeilenFarbeNormal() const;
    TColor ZeilenFarbeAktuell() const;
    TColor MarkerFarbeAktuell() const;
    TColor ZeilenFarbeHover() const;
    TColor MarkerFarbeHover() const;
    int SchriftGroesse() const;
    // The entry a tree node stands for (-1 for none), and the node of an entry.
    int EintragVonKnoten(const QTreeWidgetItem* node) const;
    QTreeWidgetItem* KnotenVonEintrag(int nr) const;
    // Paints one tree row.
    void ZeichneKnoten(QPainter& p, const QRect& r, const QTreeWidgetItem* node);

    TarrSchalterLinks arr;
    bool HGTransparent = false;
    bool Klein = false;
    enumFarbNr eFarbNr = eFarbNrNone;
    std::function<void(QObject*)> OnAuswahl;
    TpzPaintTreeview* tv = nullptr;
    TVirtualImageList* imagecollectionlinks = nullptr;
    TpzPaintScrollBox* sb = nullptr;
    bool tv_erstellt = false;
    int AuswahlNr_ = 0;
    // Size of the main window; the program's main window unless a test stands in.
    std::function<QSize()> HauptfensterGroesse;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    int Wert(int v) const;
    bool GrossesHauptfenster(bool breite) const;
    bool Nacht() const;
    QImage Symbol(const QString& name) const;
    void BaueBaum();
    void BaumPruefen();
    void BauePanel(int i);
    void ZeigeLook(int i);
    void ZeigeAlleLooks();
    int EintragVon(QObject* o) const;
    int LetzterMitIndex(int AuswahlIndex) const;
    void BaumGewechselt(QTreeWidgetItem* cur);

    QWidget* m_unten = nullptr;
    bool m_inBau = false;
};
