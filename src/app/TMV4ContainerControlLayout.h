// The map window's left tool bar: ten check-style buttons whose pictures are painted at run time
// (a coloured square with an icon and the entry's title), sized to the monitor and the main
// window's height. Showing an open view highlighted repaints the pictures in place; the tool bar
// is built anew only at creation, after a forced change of size, or when the plain bar returns
// after a highlight.
#pragma once

#include <QPixmap>
#include <QString>
#include <array>
#include <functional>
#include <vector>

class QToolBar;
class QToolButton;
class QWidget;
class Tmv4containerform;

// An image list: one picture size and its pictures in index order.
struct TBildListe
{
    int breite = 0;
    int hoehe = 0;
    std::vector<QPixmap> bilder;
};

class TMV4ContainerControlLayout
{
public:
    static constexpr int Anzahl = 10;
    struct Eintrag
    {
        const char* titel;
        const char* knopf;
    };
    static const std::array<Eintrag, Anzahl>& Eintraege();

    explicit TMV4ContainerControlLayout(Tmv4containerform* MVOwner);
    static TMV4ContainerControlLayout* Init(Tmv4containerform* MVOwner)
    {
        return new TMV4ContainerControlLayout(MVOwner);
    }

    void EinstellungImageListe(bool neuskaliert, int olddpi, int newdpi);
    void ErstelleToolbar(QToolBar* Toolbar, TBildListe* imgListe, TBildListe* imgListeHot);
    void AktualisiereToolbarhaupt(const QString& Titel, bool erzwingen);
    void CheckChangeToolbarHoehe();

    // The picture size for reference height h (layout units) and a DPI change from olddpi to
    // newdpi; s converts a layout value into pixels. aktuell is the list's present height.
    static int ListenGroesse(int h, int olddpi, int newdpi, int aktuell, const std::function<int(int)>& s);
    // The size CheckChangeToolbarHoehe wants for reference height h.
    static int GewuenschteGroesse(int h, const std::function<int(int)>& s);
    // One picture: title, list size, highlighted, for the hot list; s and f convert layout and
    // font values into pixels.
    static QPixmap MaleBild(const QString& titel, int index, int w, int h, bool hervorgehoben, bool hot,
        const std::function<int(int)>& s, const std::function<int(int)>& f);
    // The icon edge for a list of height h: 40 from 70 pixels on, else 36.
    static int IconGroesse(int h) { return h >= 70 ? 40 : 36; }
    // The title font for a list of height h (pixel size), in the hot list or not.
    static int SchriftPixel(
        int h, bool hot, const std::function<int(int)>& s, const std::function<int(int)>& f);

    // The monitor height in layout units, or the main window's height when it is lower.
    int ReferenzHoehe() const;

    bool toolbarchanged = false;
    // How often the tool bar was built; highlighting never adds to it.
    int aufbauten() const { return m_aufbauten; }
    // The reference height in layout units; tests fix it (0: from the screen).
    int referenzHoeheFest = 0;

private:
    void setzeIcons();
    int s(int n) const;
    int f(int n) const;

    Tmv4containerform* MVOwner;
    QString m_hervorgehoben;
    int m_aufbauten = 0;
};
