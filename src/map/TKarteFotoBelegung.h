// Where the photo thumbnails of the map lie: an occupancy picture as large as the map image (0
// free, n covered by the thumbnail of list line n) and the list of pictures behind each
// thumbnail ("B;" one picture, "O;" several, then one item per picture: "A:", "Q:", "O:" with the
// picture number, "V:" with the folder picture's remark).
#pragma once

#include <QRect>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <vector>

class TKarteFotoBelegung
{
public:
    // First tag of the thumbnail controls: line n has the tag Tagbasis + n.
    static constexpr int Tagbasis = 300000;

    struct Platz
    {
        int zeile = 0; // line of the thumbnail (1-based)
        bool neu = false; // a new thumbnail is to be built
        bool markieren = false; // the thumbnail just got its second picture: mark its corner
    };

    // Empty occupancy of w x h pixels, empty list.
    void Neu(int w, int h);
    // The occupancy rectangle of a thumbnail at (x, y), kept inside the picture at the right and
    // bottom edges (inclusive corners).
    QRect Rechteck(int x, int y) const;
    // The line of a thumbnail already covering the rectangle's corners, 0 for none.
    int Belegt(const QRect& r) const;
    // Places a picture item (e.g. "A:1234") at (x, y): merged into a thumbnail there, or as the
    // line of a new one, whose rectangle is then marked as covered. Call Verwerfe when the new
    // thumbnail could not be built.
    Platz Platziere(int x, int y, const QString& item);
    // Takes back the last new thumbnail (its picture could not be loaded).
    void Verwerfe(int zeile);
    // The pictures behind a thumbnail's tag; empty for a tag outside the list.
    QString GetFotoListe(int imagetag) const;
    int anzahl() const { return int(liste.size()); }
    int wert(int x, int y) const;

private:
    int breite = 0, hoehe = 0;
    std::vector<int> belegung;
    QStringList liste;
};
