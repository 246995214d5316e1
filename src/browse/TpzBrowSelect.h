// The row marks of one list panel: marking, unmarking and toggling a row, asking and counting,
// walking the marked rows with the table positioned on each, the meaning of a click (plain,
// Ctrl, Shift for a range from the anchor row, right button), and marking by dragging a
// rectangle over the grid. Marks are held by record reference (the row id on SQLite tables)
// in every view, so they survive paging; a range walks only the rows the list shows.
#pragma once

#include <QByteArray>
#include <QRect>
#include <Qt>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class QPainter;
class TpzBrow;

class TpzBrowSelect
{
public:
    explicit TpzBrowSelect(TpzBrow* aowner);
    ~TpzBrowSelect();

    int anzmarkiert() const;
    // More than one row marked, or one that is not the current row.
    bool markiert();
    bool erste();
    bool naechste();
    // Positions the table accessor on the row at the walk position.
    bool getDBFeld();
    void setMarker(bool markiert);
    void LoescheAlleMarker();
    // wie: 0 unmark, 1 mark, 2 toggle.
    void markiere_Current(qint64 aref, uint8_t wie);
    void markiere_FindRef(qint64 aref, uint8_t wie) { markiere_Current(aref, wie); }
    bool istmarkiert_(qint64 aref);
    bool istmarkiert_FindRef(qint64 aref) { return istmarkiert_(aref); }
    bool istmarkiert_ColRow(int acol, int arow);
    void MarkiereAktuelleZeile(int arow, int acol, Qt::MouseButton Button, Qt::KeyboardModifiers Shift);
    // Mode 0 nothing, 1 toggle, 2 range from the anchor, 3 mark, 4 unmark (the current row).
    void AddSelectRow_Current(int Mode);
    void ErstelleImg(int x, int y, bool doppelklick);
    void ImgSetBounds(int x, int y, int& acolleft, int& arowtop, int& acolright, int& arowbottom);
    void MarkiereUnterMaus(int acolleft, int arowtop, int acolright, int arowbottom);
    void LoescheImg();
    void ZeichneImg(QPainter& p, const QRect& LeftTop) const;
    bool ImgAktiv() const { return imgAktiv; }
    const QRect& Img() const { return internselect_img; }

    // Runs aktion on every marked row with the table positioned on it, in one transaction: the
    // first failure rolls every change back and is reported with was and the row's reference.
    bool FuerAlleMarkierten(const std::function<bool(qint64 ref)>& aktion, const QString& was);

    std::vector<qint64> internselectarray; // 0 = free slot
    int internselect_zaehler = -1;
    // The anchor of a range: the row last handled, by its key in the list's order and reference.
    QByteArray ankerKey;
    qint64 ankerRef = 0;

private:
    void AddSelectRow_ColRow(int Mode, int acol, int arow);
    bool MausFeldGesetzt(int Mode, int acol, int arow);
    void leereWennOhneMarken();
    qint64 refAnZelle(int acol, int arow) const;
    void neuZeichnen();
    bool bereich(qint64 R);

    TpzBrow* owner;
    QRect internselect_img;
    bool imgAktiv = false;
    int internselect_img_x = 0;
    int internselect_img_y = 0;
    std::array<std::array<uint8_t, 101>, 101> MausFeld {};
};
