// The window that takes the side panel's content in width mode 2: shown modally over its form,
// closed with OK or Cancel.
#pragma once

#include "ui/TpzForm.h"

class QPushButton;
class QVBoxLayout;

class TRechtsForm : public TpzForm
{
    Q_OBJECT
public:
    explicit TRechtsForm(QWidget* owner = nullptr);

    void FormCreate();
    // The area above the button row that holds the panel content.
    QVBoxLayout* Inhalt() const { return m_inhalt; }

    QWidget* panelbuttons;
    QPushButton* btnendedk4;
    QPushButton* btnabbruchdk4;

private:
    QVBoxLayout* m_inhalt;
};
