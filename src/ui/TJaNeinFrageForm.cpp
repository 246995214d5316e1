/*
 * Turns the message box into a question with two buttons, whose default answer comes from the
 * record. The base class measures the text and sizes the box; when the button strip changes its
 * width, Panel2Resize sets the pair around the middle again.
 */
#include "ui/TJaNeinFrageForm.h"

#include "ui/TpzBitBtn.h"
#include "ui/TpzPanel.h"

#include <QLabel>
#include <QPushButton>

TJaNeinFrageForm::TJaNeinFrageForm()
    : TMeldungForm(QStringLiteral("Abfrage"), QStringLiteral("Abfrage:"), Bild::Frage)
{
    setObjectName(QStringLiteral("JaNeinFrageForm"));
    pzBitBtn1 = neuerButton(QStringLiteral("pzBitBtn1"), bkYes, 124, 81);
    pzBitBtn2 = neuerButton(QStringLiteral("pzBitBtn2"), bkNo, 237, 81);
    Panel2Resize();
    FormCreate();
}

QList<QPushButton*> TJaNeinFrageForm::buttons() const
{
    return { pzBitBtn1, pzBitBtn2 };
}

void TJaNeinFrageForm::DatenInForm(const TJaNeinFrageWinRec& rec)
{
    setWindowTitle(rec.caption_text.isEmpty() ? QStringLiteral("Abfrage") : rec.caption_text);
    setzeTexte(
        rec.ueberschrift_text.isEmpty() ? QStringLiteral("Abfrage:") : rec.ueberschrift_text, rec.frage_text);
    pzBitBtn1->SetDefault(rec.vorgabe);
    pzBitBtn2->SetDefault(!rec.vorgabe);
    (rec.vorgabe ? pzBitBtn1 : pzBitBtn2)->setFocus();
}

void TJaNeinFrageForm::Panel2Resize()
{
    const int c = Panel2->width();
    // Unscaled, a strip of 446 puts Yes at 223 - 81 - 5 = 137 and No at 223 + 6 = 229, leaving 11
    // pixels between them.
    pzBitBtn1->move(c / 2 - pzBitBtn1->width() - s(5), pzBitBtn1->y());
    if (pzBitBtn2)
        pzBitBtn2->move(c / 2 + s(6), pzBitBtn2->y());
    Bevel1->resize(c, Bevel1->height());
}

void TJaNeinFrageForm::showEvent(QShowEvent* e)
{
    // Once shown, the question is as wide as its message needs, whatever the heading.
    Groesse(false);
    // The base centres the box by its current size, so the sizing has to come first.
    TMeldungForm::showEvent(e);
    UnterdrueckeFlackern(false);
}
