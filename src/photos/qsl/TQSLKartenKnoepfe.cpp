// The look of the QSL card libraries window's command buttons, given once at creation: each
// card and group button shows its picture above its caption.
#include "photos/qsl/TQSLKarten.h"

#include "ui/ToLayout.h"
#include "ui/TpzBitBtn.h"

#include <QLayout>
#include <utility>

void TQSLKarten::gestalteKnoepfe()
{
    // Both button sets share their pictures: the window's own kinds, one per command.
    const std::pair<TpzBitBtn*, TpzBitBtnKind> arten[] = {
        { btnQSLneudk5, bkqslvneu32 },
        { btnQSLneudk6, bkqslvneu32 },
        { btnQSLaenderndk5, bkqslvaendern },
        { btnQSLaenderndk6, bkqslvaendern },
        { btnQSLLoeschendk5, bkqslvloeschen32 },
        { btnQSLLoeschendk6, bkqslvloeschen32 },
        { btnQSLAnsichtdk5, bkqslvansicht32 },
        { btnQSLAnsichtdk6, bkqslvansicht32 },
        { btnSlideshowQSLdk5, bkqslvslide32 },
        { btnSlideshowQSLdk6, bkqslvslide32 },
        { btnInGruppedk5, bkqslvingruppe32 },
        { btnInGruppedk6, bkqslvingruppe32 },
        { btnGruppeNeudk5, bkqslvgruppeneu32 },
        { btnGruppeNeudk6, bkqslvgruppeneu32 },
        { btnGruppeAenderndk5, bkqslvaendern },
        { btnGruppeAenderndk6, bkqslvaendern },
        { btnGruppeLoeschendk5, bkqslvloeschen32 },
        { btnGruppeLoeschendk6, bkqslvloeschen32 },
        { btnSlideshowGruppeDk5, bkqslvslide32 },
        { btnSlideshowGruppeDk6, bkqslvslide32 },
        { btnAusGruppedk5, bkqslvausgruppe32 },
        { btnAusGruppedk6, bkqslvausgruppe32 },
    };
    for (const auto& [knopf, art] : arten) {
        knopf->SetpzKindDk5(art);
        knopf->SetLayout(blGlyphTop);
        // Picture and two caption lines need the button panel's full height.
        knopf->setSizePolicy(knopf->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    }
    for (QWidget* p : { panelschalterlinks, panelschalterrechts })
        if (QLayout* l = p->layout()) {
            const QMargins m = l->contentsMargins();
            l->setContentsMargins(m.left(), 2, m.right(), 2);
        }

    if (pzLayout().UseThemes()) {
        QString caption = btnInGruppedk6->Caption();
        caption.replace(u'|', QStringLiteral("\r\n"));
        btnInGruppedk6->SetCaption(caption);
    }
    pzLayout().AnpassungButtonsDk5(this, GetSkalForm());
}
