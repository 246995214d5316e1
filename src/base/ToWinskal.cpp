#include "base/ToWinskal.h"

#include "base/TProgrammFkt.h"
#include "base/TProtSS.h"
#include "base/TScreenSS.h"
#include "platform/DelphiMath.h"

#include <QLayout>
#include <QWidget>
#include <cmath>

ToWinskal Winskal;

ToWinskal::ToWinskal()
{
    InitHighDPI();
}

void ToWinskal::InitHighDPI()
{
    SkalMode = eSkalModeNone;
    if (IstPerMonitorAware(true))
        SkalMode = eSkalModeWin10;
    else if (IstSystemAware(true))
        SkalMode = eSkalModeWin7;
}

int ToWinskal::getBildschirmAufloesung(const TSkalFormZustand* form)
{
    if (!form || !(form->Scaled || form->Form_origscaled) || SkalMode != eSkalModeWin10)
        Bildschirmaufloesung = getBildschirmAufloesungDC();
    else if (form->Form_dpiwurdegesetzt)
        Bildschirmaufloesung = form->eigenePpi;
    else
        Bildschirmaufloesung = form->monitorPpi;
    return Bildschirmaufloesung;
}

bool ToWinskal::vergroessert(const TSkalFormZustand* form)
{
    return getBildschirmAufloesung(form) > kBasisPpi;
}

bool ToWinskal::Skal10(TSkalFormZustand& form, bool)
{
    form.Form_origscaled = form.Scaled;
    return form.Scaled;
}

int ToWinskal::zuScreen(int value, int ppi)
{
    // The product is formed in 32 bits, the quotient in double precision.
    return int(DelphiMath::Round(double(qint32(ppi) * qint32(value)) / kBasisPpi));
}

int ToWinskal::zuDesign(int value, int ppi)
{
    if (ppi <= 0)
        return value;
    return int(DelphiMath::Round(double(qint32(value) * kBasisPpi) / ppi));
}

int ToWinskal::Wert2Screenalt(bool formIstSkaliert, int value, const TSkalFormZustand* form)
{
    const int p = getBildschirmAufloesung(form);
    return p != kBasisPpi && formIstSkaliert && SkalMode == eSkalModeNone ? zuScreen(value, p) : value;
}

int ToWinskal::Screen2Wertalt(bool formIstSkaliert, int value, const TSkalFormZustand* form)
{
    const int p = getBildschirmAufloesung(form);
    return p != kBasisPpi && formIstSkaliert && SkalMode == eSkalModeNone ? zuDesign(value, p) : value;
}

int ToWinskal::Wert2Screenalt2(bool formIstSkaliert, int value, const TSkalFormZustand* form)
{
    const int p = getBildschirmAufloesung(form);
    return p != kBasisPpi && formIstSkaliert && SkalMode != eSkalModeNone ? zuScreen(value, p) : value;
}

int ToWinskal::Screen2Wertalt2(bool formIstSkaliert, int value, const TSkalFormZustand* form)
{
    const int p = getBildschirmAufloesung(form);
    return p != kBasisPpi && formIstSkaliert && SkalMode != eSkalModeNone ? zuDesign(value, p) : value;
}

int ToWinskal::Wert2Screenalt10(int value, const TSkalFormZustand* form)
{
    const int p = getBildschirmAufloesung(form);
    const bool skaliert = form && (form->Scaled || form->Form_origscaled);
    return p != kBasisPpi && skaliert && SkalMode == eSkalModeWin10 ? zuScreen(value, p) : value;
}

int ToWinskal::Screen2Wertalt10(int value, const TSkalFormZustand* form)
{
    const int p = getBildschirmAufloesung(form);
    const bool skaliert = form && (form->Scaled || form->Form_origscaled);
    return p != kBasisPpi && skaliert && SkalMode == eSkalModeWin10 ? zuDesign(value, p) : value;
}

namespace {
bool irgendwieSkaliert(const TSkalFormZustand& f)
{
    return f.Scaled || f.Form_origscaled || f.Form_warscaled || f.Form_neuscaled;
}
} // namespace

int ToWinskal::Wert2ScreenX(int value, const TSkalFormZustand* form, bool schrift)
{
    if (!form || !irgendwieSkaliert(*form))
        return value;
    const int p = getBildschirmAufloesung(form);
    if (p == kBasisPpi)
        return value;
    if (SkalMode == eSkalModeNone && (form->Scaled || form->Form_origscaled) && schrift)
        return value;
    return zuScreen(value, p);
}

int ToWinskal::Screen2WertX(int value, const TSkalFormZustand& form, bool schrift)
{
    if (!irgendwieSkaliert(form))
        return value;
    const int p = getBildschirmAufloesung(&form);
    if (p == kBasisPpi)
        return value;
    if (SkalMode == eSkalModeNone && (form.Scaled || form.Form_origscaled) && schrift)
        return value;
    return zuDesign(value, p);
}

int ToWinskal::Wert2ScreenFontdialog(int value, int monitorPpi) const
{
    return monitorPpi == kBasisPpi || SkalMode == eSkalModeNone ? value : zuScreen(value, monitorPpi);
}

int ToWinskal::Screen2WertFontdialog(int value, int monitorPpi) const
{
    return monitorPpi == kBasisPpi || SkalMode == eSkalModeNone ? value : zuDesign(value, monitorPpi);
}

int ToWinskal::RescaleProzent(const TRescaleEingabe& e)
{
    if (e.sizeable || e.autoSize || e.height <= 0)
        return 0;
    const int grenze = e.screenHeight - kRand;
    // Enlarge a small fixed dialog at 96, by 15 % but at least 20 pixels; only once, or every
    // move to another monitor would let it grow again.
    if (e.ppi == kBasisPpi && !e.norescale && e.skalFaktorRescale == 0
        && (e.height < grenze || e.width < e.screenWidth)) {
        const int ziel = std::min(int(DelphiMath::Round(e.height * 1.15)), grenze);
        if (ziel - e.height > 20)
            return ziel * 100 / e.height;
    }
    // Shrink a form taller than the screen, at any resolution, unless it was fitted already.
    if ((e.height > grenze || e.width > e.screenWidth) && e.skalFaktorRescale == 0 && e.height > grenze)
        return grenze * 100 / e.height;
    return 0;
}

void ToWinskal::FormChangeScale(QWidget* form, int m, int d)
{
    if (!form || d == 0)
        return;
    form->resize(int(qint64(form->width()) * m / d), int(qint64(form->height()) * m / d));
}

void ToWinskal::RescaleForm(QWidget* form, TSkalFormZustand& zustand, bool sizeable)
{
    if (!form)
        return;
    Protokoll(QStringLiteral("wsrf1:") + QString::number(form->width()) + QLatin1Char(' ')
        + QString::number(form->height()));
    TRescaleEingabe e;
    e.height = form->height();
    e.width = form->width();
    e.screenHeight = ScreenSS.currentheight(form);
    e.screenWidth = ScreenSS.currentwidth(form);
    e.ppi = getBildschirmAufloesung(&zustand);
    e.sizeable = sizeable;
    e.norescale = zustand.Form_norescale;
    e.skalFaktorRescale = zustand.Form_SkalFaktorRescale;
    // A form whose layout fixes its size sizes itself.
    e.autoSize = form->layout() && form->layout()->sizeConstraint() == QLayout::SetFixedSize;
    if (const int s = RescaleProzent(e)) {
        FormChangeScale(form, s, 100);
        zustand.Form_SkalFaktorRescale = s;
    }
    Protokoll(QStringLiteral("wsrf2:") + QString::number(form->width()) + QLatin1Char(' ')
        + QString::number(form->height()));
}

void ToWinskal::ReRescaleForm(QWidget* form, TSkalFormZustand& zustand)
{
    if (zustand.Form_SkalFaktorRescale == 0)
        return;
    FormChangeScale(form, 100, zustand.Form_SkalFaktorRescale);
    zustand.Form_SkalFaktorRescale = 0;
}

bool ToWinskal::ScaleForm(QWidget* form, TSkalFormZustand& zustand, bool mitscaleauto, bool sizeable)
{
    if (!form)
        return false;
    const QString name = form->objectName();
    ProgrammFkt.SQLMonitor(QStringLiteral("ToWinskal.ScaleForm in (") + name + QStringLiteral(",auto:")
        + (mitscaleauto ? QStringLiteral("ja") : QStringLiteral("nein")) + QLatin1Char(')'));
    const int p = getBildschirmAufloesung(&zustand);
    const QString modus = SkalMode == eSkalModeWin10 ? QStringLiteral(" 10 ")
        : SkalMode == eSkalModeWin7                  ? QStringLiteral(" 7 ")
                                                     : QStringLiteral(" None ");
    Protokoll(QStringLiteral("ScaleF: ") + name + modus + (zustand.Scaled ? QStringLiteral(" s ") : QString())
        + (zustand.Form_warscaled ? QStringLiteral(" w ") : QString()) + QString::number(p) + QLatin1Char(' ')
        + QString::number(zustand.eigenePpi) + QStringLiteral(" 96 ") + QString::number(zustand.monitorPpi)
        + QLatin1Char(' ') + QString::number(form->width()) + QLatin1Char(' ')
        + QString::number(form->height()));
    bool ergebnis = false;
    if (zustand.Scaled || zustand.Form_warscaled) {
        ergebnis = true;
        zustand.Form_neuscaled = true;
    } else if (p != kBasisPpi) {
        // Qt scales every form itself; the design size is kept and only fitted below.
        ergebnis = true;
        zustand.Form_neuscaled = true;
    }
    RescaleForm(form, zustand, sizeable);
    Protokoll(QStringLiteral("ScaleF out:") + QString::number(form->width()) + QLatin1Char(' ')
        + QString::number(form->height()));
    ProgrammFkt.SQLMonitor(QStringLiteral("ToWinskal.ScaleForm out"));
    return ergebnis;
}
