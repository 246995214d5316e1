#include "ui/TAchtungForm.h"

#include <QPushButton>

TAchtungForm::TAchtungForm()
    : TMeldungForm(QStringLiteral("Achtung"), QStringLiteral("Achtung:"), Bild::Achtung)
{
    setObjectName(QStringLiteral("AchtungForm"));
    pzBitBtn1 = neuerButton(QStringLiteral("pzBitBtn1"), QStringLiteral("&Weiter"), 184, 105);
    connect(pzBitBtn1, &QPushButton::clicked, this, [this] { done(mrWeiter); });
    Panel2Resize();
}

void TAchtungForm::DatenInForm(const TAchtungWinRec& rec)
{
    setzeTexte(rec.ueberschrift_text, rec.hinweis_text);
    pzBitBtn1->setDefault(true);
    pzBitBtn1->setFocus();
}
