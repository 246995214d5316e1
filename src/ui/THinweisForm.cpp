#include "ui/THinweisForm.h"

#include "ui/TpzPanel.h"

#include <QCheckBox>
#include <QPushButton>

THinweisForm::THinweisForm()
    : TMeldungForm(QStringLiteral("Hinweis"), QStringLiteral("Hinweis:"), Bild::Hinweis)
{
    setObjectName(QStringLiteral("HinweisForm"));
    pzBitBtn1 = neuerButton(QStringLiteral("pzBitBtn1"), QStringLiteral("&Schließen"), 232, 105);
    // The close button has no result of its own: closing the form ends it with Cancel.
    connect(pzBitBtn1, &QPushButton::clicked, this, [this] {
        if (m_weiter)
            done(mrWeiter);
        else
            close();
    });
    ccheck = new QCheckBox(QStringLiteral("Meldung nicht mehr anzeigen"), Panel2);
    ccheck->setObjectName(QStringLiteral("ccheck"));
    ccheck->setGeometry(16, 40, 185, 17);
    ccheck->setVisible(false);
    Panel2Resize();
}

void THinweisForm::DatenInForm(const THinweisWinRec& rec)
{
    if (!rec.caption_text.isEmpty())
        setWindowTitle(rec.caption_text);
    ccheck->setVisible(rec.check_visible);
    setzeTexte(rec.ueberschrift_text, rec.hinweis_text);
    m_weiter = rec.weiter;
    if (rec.weiter)
        pzBitBtn1->setText(QStringLiteral("&Weiter"));
    pzBitBtn1->setDefault(true);
    pzBitBtn1->setFocus();
}

void THinweisForm::DatenAusForm(THinweisWinRec& rec) const
{
    // The form is already closed here: ask whether the box was shown, not whether it is visible now.
    rec.check_checked = !ccheck->isHidden() && ccheck->isChecked();
}
