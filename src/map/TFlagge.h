// A flag marker over the map image: the flag's shape (rectangle, swallowtail, pennant or
// triangle) in its colours with its inscription, and, for an animated flag, a cloth that waves in
// two travelling sine waves with a soft shadow below it. Each marker knows the flag record it
// shows, so a right click chooses exactly that flag before the flag menu opens.
//
// The marker's buffers are sized to the flag it shows (a few kilobytes for a usual flag), so a
// marker that somehow outlives its frame costs little.
#pragma once

#include "platform/TColor.h"

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <vector>

class QMenu;
class QPainter;
class QTimer;
class TKarteAllBasis;
struct TDFlaggen;

class TFlagge : public QWidget
{
    Q_OBJECT

public:
    // Mime type of a dragged marker; the data is the flag number as decimal text.
    static constexpr const char* MimeTyp = "application/x-morvath-flagge";

    TFlagge(QWidget* owner, TKarteAllBasis* karte, bool mitschatten, QMenu* flaggemenue);
    ~TFlagge() override;

    // Draws the record with the marker's top-left corner at (x, y) of the owner and starts the
    // marker's timer.
    void loadvaluesKleineFlaggen(const TDFlaggen& f, int x, int y);
    // One display step: an animation step for an animated flag, else the flag at rest.
    void Show();
    // A marker dropped on the map: it waves from then on.
    void loadADIF(int aposx, int aposy, int adifnr);

    // Draws a flag shape of the given type into a w × h area at the painter's origin; any type
    // other than 1 to 4 draws nothing.
    static void ZeichneForm(QPainter& p, int typ, int w, int h);
    // Where the inscription starts on a flag of that type and width.
    static int TextX(int typ, int w, int textbreite);

    uint8_t Typ() const { return m_typ; }
    int32_t nummer() const { return m_nummer; }
    QString text() const { return m_schrift; }
    bool animiert() const { return m_animiert; }
    bool mitSchatten() const { return m_mitSchatten; }
    bool dlkarte() const { return m_dlkarte; }
    // The flag picture's size (after zoom scaling) and the animation ticks so far.
    QSize flaggenGroesse() const { return m_flaggenbild.size(); }
    int zeitdurchgang() const { return m_gesamterZeitDurchgang; }
    QTimer* timer() const { return m_timer; }
    // The picture the marker shows now.
    const QImage& bild() const { return m_anzeige; }
    // Bytes held by the animation buffers.
    size_t pufferBytes() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    void tick();
    void animationsSchritt();
    void bereiteAnimationVor();
    void neueWellen(int& zeit1, int& zeit2, int& x1, int& x2);

    TKarteAllBasis* m_karte;
    QPointer<QMenu> m_menue;
    QTimer* m_timer;

    uint8_t m_typ = 0;
    int32_t m_nummer = 0;
    QString m_schrift;
    bool m_animiert = false;
    bool m_mitSchatten;
    bool m_dlkarte = false;
    bool m_inFlagge = false;
    int m_randoben = 4, m_randunten = 4, m_randschatten = 6;
    double m_sgrenzeVerschlucken = 2.94;
    int m_fhoehe = 0, m_fbreite = 0;
    int m_gesamterZeitDurchgang = 0;

    QImage m_flaggenbild; // the flag alone, transparent outside its shape
    QImage m_ruhe; // the flag at rest at (0, randoben) in the marker's full size
    QImage m_anzeige; // what paintEvent shows

    // Wave sets: the previous one and the one spreading from the left at a column per tick.
    int m_alteZeit1 = 0, m_alteZeit2 = 0, m_alteX1 = 0, m_alteX2 = 0;
    int m_aktZeit1 = 0, m_aktZeit2 = 0, m_aktX1 = 0, m_aktX2 = 0;
    int m_alterZeitdurchgang = 0, m_aktuellerZeitdurchgang = 0;
    int m_neustartZeitdurchgang = 0, m_letzterZeitdurchgang = 0;
    std::vector<double> m_versatz; // displacement of each column
    std::vector<uint8_t> m_gezeichnet; // per pixel of m_anzeige: written in this step
    std::vector<int> m_maxrealspalten; // per row: columns written
};
