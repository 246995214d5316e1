#include "ui/THinweisForm.h"

#include "ui/ToLayout.h"
#include "ui/TpzBitBtn.h"
#include "ui/TpzPanel.h"

#include <QCheckBox>
#include <QPushButton>

THinweisForm::THinweisForm()
    : TMeldungForm(QStringLiteral("Hinweis"), QStringLiteral("Hinweis:"), Bild::Hinweis)
{
    setObjectName(QStringLiteral("HinweisForm"));
    // The close button has no result of its own: closing the form ends it with Cancel.
    pzBitBtn1 = neuerButton(QStringLiteral("pzBitBtn1"), bkClose, 232, 105);
    ccheck = new QCheckBox(QStringLiteral("Meldung nicht mehr anzeigen"), Panel2);
    ccheck->setObjectName(QStringLiteral("ccheck"));
    ccheck->setGeometry(16, 40, 185, 17);
    ccheck->setVisible(false);
    Panel2Resize();
    FormCreate();
}

void THinweisForm::DatenInForm(const THinweisWinRec& rec)
{
    if (!rec.caption_text.isEmpty())
        setWindowTitle(rec.caption_text);
    ccheck->setVisible(rec.check_visible);
    setzeTexte(rec.ueberschrift_text, rec.hinweis_text);
    if (rec.weiter) {
        // The continue kind brings its caption and its own result, and its picture with it.
        pzBitBtn1->SetpzKind(bkWeiter);
        pzBitBtn1->SetpzKindDk5(bkWeiter);
        pzLayout().AnpassungEinButtonDk5(pzBitBtn1, false, this);
    }
    pzBitBtn1->SetDefault(true);
    pzBitBtn1->setFocus();
}

void THinweisForm::DatenAusForm(THinweisWinRec& rec) const
{
    // The form is already closed here: ask whether the box was shown, not whether it is visible now.
    rec.check_checked = !ccheck->isHidden() && ccheck->isChecked();
}
