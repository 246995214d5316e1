#include "photos/qsl/TDKModulQSLBibliothekenFkt.h"

#include "photos/qsl/TQSLKarten.h"
#include "photos/qsl/TshowQSLForm.h"

TDKModulQSLBibliothekenFkt& DKModulQSLBibliothekenFkt()
{
    static TDKModulQSLBibliothekenFkt f;
    return f;
}

TFotoHooks TDKModulQSLBibliothekenFkt::Hooks()
{
    return TFotoHooks { .viewer = &TshowQSLForm::ShowDBFoto };
}

void TDKModulQSLBibliothekenFkt::ZeigeQSLKartenHaupt()
{
    // Windows are never preloaded here: always the modal way.
    ZeigeModal();
}

bool TDKModulQSLBibliothekenFkt::HideHaupttab()
{
    return false;
}

void TDKModulQSLBibliothekenFkt::afterdpichange() { }

void TDKModulQSLBibliothekenFkt::DoFormKeyDownHaupttab(QKeyEvent*) { }

bool TDKModulQSLBibliothekenFkt::DoFormInitRechtsCtrlHaupttab()
{
    return false;
}

bool TDKModulQSLBibliothekenFkt::DoFormSpeichereRechtsCtrlHaupttab(bool)
{
    return false;
}

void TDKModulQSLBibliothekenFkt::EntfernePreloads() { }

void TDKModulQSLBibliothekenFkt::ZeigeModal()
{
    // A new window each time: nothing is kept between showings.
    TQSLKarten f(nullptr);
    ++gezeigteFenster;
    try {
        if (TestAnzeige)
            TestAnzeige(f);
        else
            f.ShowTransparentModal(nullptr);
    } catch (const std::exception&) { }
}
