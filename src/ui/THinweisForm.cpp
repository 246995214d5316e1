#include "ui/THinweisForm.h"

#include "ui/ToLayout.h"
#include "ui/TpzBitBtn.h"
#include "ui/TpzPanel.h"

#include <QCheckBox>
#include <QFrame>
#include <QPushButton>
#include <algorithm>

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
    // The designed width is too narrow for the text in the layout font.
    if (rec.check_visible)
        ccheck->resize(std::max(ccheck->width(), ccheck->sizeHint().width()), ccheck->height());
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

int THinweisForm::mindestBreite()
{
    if (!ccheck || ccheck->isHidden())
        return 0;
    return ccheck->x() + ccheck->width() + s(8) + pzBitBtn1->width() + ccheck->x();
}

void THinweisForm::Panel2Resize()
{
    TMeldungForm::Panel2Resize();
    if (ccheck && !ccheck->isHidden() && pzBitBtn1) {
        const int frei = ccheck->x() + ccheck->width() + s(8);
        if (pzBitBtn1->x() < frei)
            pzBitBtn1->move(frei, pzBitBtn1->y());
    }
}
