// The grid controller of the data-list pattern: binds one table accessor to one list panel and
// supplies the panel's rows, header, sort list and key ranges for its kind. A descendant exists
// per kind; the host owns panel, accessor and controller, forwards the panel's events to the
// controller and frees it. The base frees nothing: panel, accessor and form belong to others.
#pragma once

#include "base/TKeyStr.h"
#include "browse/BrowTypen.h"

#include <QString>

class IFlaggenBilder;
class QPainter;
class QRect;
class QWidget;
class TdbBase;
class TpzBrow;
struct RowRec;

class TDatenBrowCtrl
{
public:
    // Uebernahme (the list picks a record) and ebrLayout (the starting layout) are for the
    // descendants; the base keeps neither and installs no panel event.
    TDatenBrowCtrl(
        TpzBrow* Brow, bool Uebernahme, TdbBase* dbFeld, QWidget* SkalForm, enumbrLayoutInhalt ebrLayout);
    virtual ~TDatenBrowCtrl();
    TDatenBrowCtrl(const TDatenBrowCtrl&) = delete;
    TDatenBrowCtrl& operator=(const TDatenBrowCtrl&) = delete;

    // The panel events a host forwards.
    virtual void DoBrowBuildRow(RowRec& RR);
    virtual void DoBrowSetHeaderFooter();
    virtual void DoBrowInitSortList();
    virtual int DoBrowSortList2Key(int i, TKeyStr& LKey, TKeyStr& HKey);
    virtual TKeyStr DoBrowSuchFeld2KeyStr();

    // Around a change or an addition by the data functions.
    virtual bool VorAendern(int& aref);
    virtual void NachAendern(bool ok, int aref);
    virtual bool VorNeu();
    virtual void NachNeu(bool ok, int aref);
    // Stores the panel's list settings for the next start.
    virtual void SchreibeSpalten();

    // Rebuilds the sort list and re-sorts, keeping the user's sort entry.
    void UpdateBrow();
    // The flag of the DXCC entity adif (ADIF number as text) into a grid cell.
    void DrawFlaggeInZelle(
        QPainter& canvas, const QRect& Rect, IFlaggenBilder* dbf, const QString& adif, bool GridcolorAlsHG);

    bool inDrawFlaggeInZelle = false;
    TdbBase* browdbFeld = nullptr;
    TpzBrow* brow = nullptr;
    QWidget* SkalForm = nullptr;
};
