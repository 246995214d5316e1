#include "ui/TFehlerForm.h"

#include <QPushButton>

TFehlerForm::TFehlerForm()
    : TMeldungForm(QStringLiteral("Fehler"), QStringLiteral("Fehlermeldung:"), Bild::Fehler)
{
    setObjectName(QStringLiteral("FehlerForm"));
    pzBitBtn1 = neuerButton(QStringLiteral("pzBitBtn1"), QStringLiteral("&Abbrechen"), 184, 113);
    connect(pzBitBtn1, &QPushButton::clicked, this, [this] { done(mrCancel); });
    Panel2Resize();
}

void TFehlerForm::DatenInForm(const TFehlerWinRec& rec)
{
    setzeTexte({}, rec.hinweis_text);
    pzBitBtn1->setDefault(true);
    pzBitBtn1->setFocus();
}
