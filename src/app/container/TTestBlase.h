// The bubble a worked test shows beside its map point: the title, the bands and the modes worked
// there, in a rounded box that grows to hold them whole. Its label sits on the map's owner, made
// with the first bubble and afterwards only hidden. GUI thread only.
#pragma once

#include "platform/TColor.h"

#include <QFont>
#include <QImage>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>

class QLabel;
class QTimer;
class TKarteallInterface;

class TTestBlase
{
public:
    // Shows the bubble beside map pixel (x, y), never smaller than mindest; anim grows it in ten
    // steps of 10 ms. randfarbe is the outline. A growth under way stops.
    void zeige(int x, int y, const QString& titel, const QStringList& baender, const QStringList& modi,
        bool anim, TKarteallInterface* karte, QSize mindest, TColor randfarbe);
    // Stops a growth under way and hides the bubble.
    void verstecke();
    // Whether a bubble stands on the map.
    bool sichtbar() const;

    // The text lines of a bubble: title, "Bänder:", the bands, "Modi:", the modes.
    static QStringList Text(const QString& titel, const QStringList& baender, const QStringList& modi);
    // The bubble's font: 8 points, bold for the title.
    static QFont Schrift(bool fett);
    // The text lines as drawn: each list line broken between its items where it would be wider
    // than textBreite pixels (0: never); the title shortened only where it alone is wider.
    static QStringList Umbruch(const QStringList& zeilen, int textBreite);
    // The size that holds the drawn lines whole, never below mindest.
    static QSize Groesse(const QStringList& gezeichnet, QSize mindest);
    // The picture at a size (ARGB, see-through outside the rounded box), with its drawn lines (the
    // first one, the title, in bold).
    static QImage Bild(int breite, int hoehe, const QStringList& gezeichnet, TColor randfarbe, bool mitText);
    // The room for a line on a map kartenBreite pixels wide: the map less the box's margins, but
    // never less than a bubble of mindestBreite holds.
    static int TextBreite(int kartenBreite, int mindestBreite);
    // The size at step i of a growth in n steps towards voll; one step is the full size at once.
    static QSize SchrittGroesse(QSize voll, int i, int n);

    // The outline the map window gives the bubbles of its tests (its position-details shape).
    TColor rand = 0x00804000;
    // The bubble control; none before the first bubble.
    QPointer<QLabel> titestqso;
    // Frames the last bubble grew through (1 without animation), its five text lines and the
    // lines it draws them in.
    int schritte = 0;
    QStringList zeilen;
    QStringList gezeichnet;

private:
    QPointer<QTimer> m_timer;
};
