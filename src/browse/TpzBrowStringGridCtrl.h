// The string-grid view of the list panel: shows a table through the page-building key browser.
// It sizes the key browser's page to the visible grid, turns keys, scroll bars and the mouse
// into page and cursor moves, writes the row texts into the cells (table layout: one record per
// grid row, its text split at ";"; short list: one record per cell column by column;
// thumbnails: one per cell row by row), supplies row texts and the row filter to the key
// browser, and passes cell editing in editor mode to the panel's events.
#pragma once

#include "browse/BrowTypen.h"
#include "browse/TKBrowserOwner.h"

#include <QByteArray>
#include <QPoint>
#include <QString>

class QScrollBar;
class TKBrowser;
class TpzBrow;
class TpzMouseGrid;

class TpzBrowStringGridCtrl : public TKBrowserOwner
{
public:
    static constexpr int FR = 1; // the caption row
    static constexpr int FC = 0;

    explicit TpzBrowStringGridCtrl(TpzBrow* owner);
    ~TpzBrowStringGridCtrl() override;

    // Creates and wires the grid in the panel's client area (hidden until the view is shown).
    void InitBrow();
    TpzMouseGrid* DBControl = nullptr;

    // --- cells and screen rows ---------------------------------------------------------------
    TbrRowCol DSRow2RowCol(int DSRow) const;
    // The screen row of a grid cell (1-based); 0 and below for the caption row.
    int RowCol2DSRow_(int ARow, int ACol) const;

    // --- page and cursor moves ---------------------------------------------------------------
    void FirstPage();
    void LastPage();
    void PageDown();
    void PageUp();
    void Linedown();
    void LineUp();
    void LineRight();
    void LineLeft();
    void PageRight() { LineRight(); }
    void PageLeft() { LineLeft(); }
    void LeftHome();
    void RightHome();
    void MoveToVertPos(int Pos);

    // --- rebuilds ----------------------------------------------------------------------------
    void UpdateBrowserScreen();
    void SetAndUpdateBrowserEx(const QByteArray& NewKeyStr, qint64 NewRef);
    // 0 when the current row's record was read; 5 when the key browser cannot be called.
    int GetCurrentRec();

    // --- size --------------------------------------------------------------------------------
    bool BerechneAnzRows(uint16_t& FullPage, int& RowProPage, int& ColProPage, int& AHeight, int& AWidth);
    void Reinit();
    void ResizeBrow();

    // --- output ------------------------------------------------------------------------------
    void InvalidateBrowserScreen(bool komplett);
    void DisplayRow(int DSRow, bool Inverse);
    uint16_t WriteStringOut(const QByteArray& S, int LineNr);
    void UpdateVertScrollBar();
    void UpdateHorizScrollbar();
    void SetHeaderFooterPrim(const QString& AHeader, const QString& AFooter, bool start,
        const TCol2key& col2key, const TbrFormat& brFormat, const QString& sFelder);
    void OnScroll(QScrollBar* Sender, TScrollCode ScrollCode, int& ScrollPos);

    // --- keys, cells, editing ----------------------------------------------------------------
    bool iProcessPostCommand(Qt::KeyboardModifiers BS, int BK, bool Status);
    bool isCurRowCol_(int Arow, int ACol) const;
    bool IsMouseOverRowCol_(int Arow, int ACol) const;
    void UmschaltungEditMode(bool anaus);
    bool GetEditorModus() const;
    void SelektiereCurrentRow(bool weiter);

    // --- services for the key browser --------------------------------------------------------
    int BuildRow(RowRec& RR) override;
    int PerformFilter(RowRec& RR, bool& UseIt) override;
    int PreCompletePage() override;
    int PostCompletePage() override;
    bool HatFilter() const override;

    uint16_t _lwFullPage = 0;
    int _LastLeftCol = 0;
    int ColProPage = 1;
    int RowProPage = 1;
    uint16_t lwVertScale = 63;

private:
    TKBrowser* kb() const;
    bool darf() const;
    void folgeAuswahl();
    // One page forward (vor) or back; the cursor row of PageDown and PageUp.
    void seitenSprung(bool vor);
    // What every line move ends with; links is the first column shown before it.
    void nachZeilenschritt(int links);
    // One step right or left, by the layout; LineRight and LineLeft.
    void seitwaerts(bool rechts);
    void mausRunter(Qt::MouseButton b, Qt::KeyboardModifiers m, QPoint p, bool doppel);
    void mausBewegt(Qt::MouseButtons b, Qt::KeyboardModifiers m, QPoint p);
    void zelleGeaendert(int row, int col);
    void setzeZeilen();

    TpzBrow* owner;
    bool inAusgabe = false;
};
