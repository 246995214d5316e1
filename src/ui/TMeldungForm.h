// Common design of the message dialogs: picture, bold heading, message text and a button bar
// under a bevel line; sizes itself to the message (minimum width, wrapping of long texts) and
// places its buttons centred whenever the bar changes size. A message taller than a small screen
// allows (a report of thousands of lines) is shown in a scroll area, so the box and its buttons
// stay on a screen of 1024×700.
#pragma once

#include "ui/MeldungWinRecs.h"
#include "ui/TpzBitBtnKind.h"
#include "ui/TpzForm.h"

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QScrollArea;
class TpzBitBtn;
class TpzPanel;

class TMeldungForm : public TpzForm
{
    Q_OBJECT
public:
    enum class Bild { Frage, Hinweis, Fehler, Achtung };

    // Design caption and heading; the picture of the dialog kind.
    TMeldungForm(const QString& caption, const QString& ueberschrift, Bild bild);

    TpzPanel* Panel1 = nullptr;
    TpzPanel* Panel2 = nullptr;
    QLabel* Image1 = nullptr;
    // The heading.
    QLabel* Label1 = nullptr;
    // The message.
    QLabel* Label2 = nullptr;
    // Holds the message when it is taller than the box may be; nullptr otherwise.
    QScrollArea* Rolle = nullptr;
    // The tallest the box may be: it fits a screen of 700 pixels (and the one it is shown on),
    // with its window frame.
    int hoechsteHoehe() const;
    QFrame* Bevel1 = nullptr;
    TpzBitBtn* pzBitBtn1 = nullptr;

    // The dialog picture of a kind, as the forms show it.
    static QPixmap bildFuer(Bild bild);

    // The buttons of the bar in order (captions are read by the test mode of the service).
    virtual QList<QPushButton*> buttons() const;

protected:
    // Sets heading (when not empty) and message, then sizes the form.
    void setzeTexte(const QString& ueberschrift, const QString& text);
    // Width, wrapping and height from the current message label; mitUeberschrift widens the
    // form for a heading wider than the message.
    void Groesse(bool mitUeberschrift);
    // Places the buttons in the bar; called whenever the bar changes size.
    virtual void Panel2Resize();
    // The narrowest the form may be for what it shows besides the message (0: no such need).
    virtual int mindestBreite() { return 0; }
    // The result of Escape and of closing the window.
    virtual int escapeErgebnis() const { return mrCancel; }

    // A button of the bar; its kind gives caption, default or cancel role and modal result.
    TpzBitBtn* neuerButton(const QString& name, TpzBitBtnKind kind, int left, int width);
    // The creation step of every dialog once its controls exist: scaling flag, then the one
    // styling call (fonts, colours, button pictures).
    void FormCreate();
    int s(int v, enumFontFaktor kind = eFontFaktorUndef) { return Wert2ScreenX(v, false, kind); }

    void reject() override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    QString m_text;
    QPoint m_textPos; // where the message stands in the box, itself or in its scroll area
};
