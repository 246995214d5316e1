/*
 * Builds the one-button variant of the message box; the button must exist before Panel2Resize
 * centres it and FormCreate scales and lays out the form.
 */
#include "ui/TFehlerForm.h"

#include "ui/TpzBitBtn.h"

TFehlerForm::TFehlerForm()
    : TMeldungForm(QStringLiteral("Fehler"), QStringLiteral("Fehlermeldung:"), Bild::Fehler)
{
    setObjectName(QStringLiteral("FehlerForm"));
    pzBitBtn1 = neuerButton(QStringLiteral("pzBitBtn1"), bkCancel, 184, 113);
    pzBitBtn1->SetCaption(QStringLiteral("&Abbrechen"));
    Panel2Resize();
    FormCreate();
}

void TFehlerForm::DatenInForm(const TFehlerWinRec& rec)
{
    setzeTexte({}, rec.hinweis_text);
    pzBitBtn1->SetDefault(true);
    pzBitBtn1->setFocus();
}
