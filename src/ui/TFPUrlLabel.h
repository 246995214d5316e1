// A label that shows a web, mail, FTP or news address, opens it through the program's web opener
// on a click, changes colour while the mouse is on it or pressed, and offers a menu that copies
// the address.
#pragma once

#include "platform/TColor.h"

#include <QLabel>
#include <cstdint>

class QMenu;
class QAction;

enum TLabelType : uint8_t { hmHTTP = 0, hmMAIL = 1, hmFTP = 2, hmNews = 3, hmCUSTOM = 4 };

class TFPUrlLabel : public QLabel
{
    Q_OBJECT
public:
    explicit TFPUrlLabel(QWidget* owner = nullptr);
    ~TFPUrlLabel() override;

    TLabelType LabelType() const { return FLabelType; }
    void SetLabelType(TLabelType t);
    // Address to open; the caption when empty.
    const QString& URL() const { return FURL; }
    void SetURL(const QString& u) { FURL = u; }
    const QString& MailSubject() const { return FMailSubject; }
    void SetMailSubject(const QString& s) { FMailSubject = s; }
    TColor URLColStd() const { return FColStd; }
    void SetURLColStd(TColor c);
    TColor URLColPre() const { return FColPre; }
    void SetURLColPre(TColor c) { FColPre = c; }
    bool AllowDown() const { return FAllowDown; }
    void SetAllowDown(bool b) { FAllowDown = b; }
    bool Effect98() const { return FEffect98; }
    void SetEffect98(bool b);
    // Takes the font and its colour as the normal colour.
    void SetFont(const QFont& f, TColor farbe);
    QString Caption() const { return text(); }
    void SetCaption(const QString& c) { setText(c); }

    // The address with the prefix of the label's type, as a click opens it.
    QString ZielAdresse() const;
    // Addresses a click may open: http, https and mailto.
    static bool Erlaubt(const QString& sObjectPath);
    // Opens the address through the program's web opener; never through a shell.
    void OpenObject(const QString& sObjectPath);
    // The text the copy menu puts on the clipboard.
    QString KopierText() const { return FURL.isEmpty() ? text() : FURL; }

    // The copy menu ("&Copy"); shown on a right press for web, mail and news addresses.
    QMenu* FPopupMenu = nullptr;
    QAction* FMenuItem = nullptr;
    // The current text colour.
    TColor SchriftFarbe() const { return m_farbe; }

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    void setzeFarbe(TColor c);
    void setzeUnterstrichen(bool b);

    TLabelType FLabelType = hmHTTP;
    QString FURL;
    QString FMailSubject;
    TColor FColStd = TColors::clBlue;
    TColor FColPre = TColors::clRed;
    bool FAllowDown = false;
    bool FEffect98 = false;
    TColor m_farbe = TColors::clBlue;
    bool m_unten = false;
    bool m_gedrueckt = false;
};
