/*
 * Builds the warning on the frame of TMeldungForm; the constructor creates the button, and
 * DatenInForm then sets the caller's texts and gives that button default and focus.
 */
#include "ui/TAchtungForm.h"

#include "ui/TpzBitBtn.h"

TAchtungForm::TAchtungForm()
    : TMeldungForm(QStringLiteral("Achtung"), QStringLiteral("Achtung:"), Bild::Achtung)
{
    setObjectName(QStringLiteral("AchtungForm"));
    pzBitBtn1 = neuerButton(QStringLiteral("pzBitBtn1"), bkWeiter, 184, 105);
    Panel2Resize();
    FormCreate();
}

void TAchtungForm::DatenInForm(const TAchtungWinRec& rec)
{
    setzeTexte(rec.ueberschrift_text, rec.hinweis_text);
    pzBitBtn1->SetDefault(true);
    pzBitBtn1->setFocus();
}
