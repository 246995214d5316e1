// The dialog "Scan einlesen": front and back picture (from a file or the clipboard), title,
// DXCC, locator, remark and how the picture is stored. It stores nothing; its controller does.
#pragma once

#include "photos/qsl/TScanEinlesenCtrl.h"
#include "ui/TpzForm.h"

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class TScanEinlesenForm : public TpzForm
{
    Q_OBJECT
public:
    TScanEinlesenForm(QWidget* aowner, TScanEinlesenCtrl* ctrl);

    void DatenInForm();
    void DatenAusForm();
    // Picks (side 1 front, 2 back) a file, or takes the clipboard's picture. A file the file
    // dialog of the storage choice does not offer, or that holds no readable picture, is
    // refused with a notice; the side keeps what it had.
    bool dateiGewaehlt(int seite, const QString& datei);
    void einfuegen(int seite, const QImage& bild);
    void eTitelExit();
    void btnEndeDk3Click();
    // Loads a picture file into a label fitted into its panel.
    static void EinFotoEinpassen(const QString& dateiname, QLabel* aimage, QWidget* aPanel);
    static void BildEinpassen(const QImage& bild, QLabel* aimage, QWidget* aPanel);
    // Tests: answers the file dialog (the filter it offers in, the picked file out; empty is a
    // cancel).
    static std::function<QString(const QString& filter)>& DateiDialogErsatz();

    QLineEdit *eTitel, *eLoc;
    QComboBox* eDXCC;
    QPlainTextEdit* eBemerk;
    QRadioButton *rFoto, *rVerzeichnis;
    QWidget *panelImage, *panelImage2;
    QLabel *image1, *image2;
    QPushButton *btnFoto1, *btnFoto2, *btnfoto1cb, *btnfoto2cb, *btnOK, *btnAbbruch, *lreparatur;
    QStringList FileList1, FileList2;
    QWidget *panelKarte, *panelCB;
    QLabel *lTitel, *lDXCC, *lHinweisCall;

private:
    void hinweis(const QString& ueberschrift, const QString& text);
    // Title, remark, locator and DXCC entry as the fields hold them.
    TScanEinlesenCtrl::Felder felder() const;

    TScanEinlesenCtrl* Ctrl;
};
