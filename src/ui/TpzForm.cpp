/*
 * Provides the common dialog behaviour: conversion between design and screen units, scaling to the
 * layout font, notice of DPI changes, an optional side panel and a search along the focus chain.
 * Unit conversions hand a snapshot from SkalZustand to Winskal and then apply the font factor. The
 * DPI in that snapshot is tracked from the first showEvent on. The panel comes from a factory that
 * must be set before SetRechtsCtrlAktiv is called; without a panel the calls to it do nothing.
 */
#include "ui/TpzForm.h"

#include "base/ToSetupLayout.h"
#include "base/ToSetups.h"
#include "platform/DelphiMath.h"
#include "platform/FontSubstitution.h"
#include "ui/ToUiAnbindung.h"

#include <QScreen>
#include <QWindow>
#include <exception>

TpzForm::TpzForm(QWidget* owner, Qt::WindowFlags flags)
    : QDialog(owner, flags)
{
    // Windows font names in layouts resolve through the one table before the first form shows.
    static const bool schriftenErsetzt = (FontSubstitution::install(), true);
    // The comma expression runs install() and yields true; being static, it runs once per process
    // and later forms skip it.
    Q_UNUSED(schriftenErsetzt);
    InitFormEreignisse();
}

TpzForm::~TpzForm()
{
    // The panel object frees only its own lists; its controls go with the form's children.
    TRechtsCtrlHook* r = m_rechtsCtrl;
    // Cleared before the delete, so code that runs while the panel is destroyed finds no panel
    // instead of a half-destroyed one.
    m_rechtsCtrl = nullptr;
    delete r;
}

TRechtsCtrlHook* TpzForm::RechtsCtrl()
{
    // The panel belongs to the form GetSkalForm names; when that is null, the form's own is used.
    TpzForm* f = GetSkalForm();
    return f ? f->m_rechtsCtrl : m_rechtsCtrl;
}

std::function<TRechtsCtrlHook*(TpzForm*)>& TpzForm::RechtsCtrlFabrik()
{
    // Created at the first call and returned by reference, so it can be assigned during start-up
    // regardless of initialization order. It is empty until then.
    static std::function<TRechtsCtrlHook*(TpzForm*)> f;
    return f;
}

void TpzForm::SetRechtsCtrlAktiv()
{
    if (!ToSetups.DK7Erlaubt())
        return;
    // A second call keeps the existing panel. The factory may also return null, hence the test
    // before ShowBtn.
    if (!m_rechtsCtrl && RechtsCtrlFabrik()) {
        m_rechtsCtrl = RechtsCtrlFabrik()(this);
        if (m_rechtsCtrl)
            m_rechtsCtrl->ShowBtn();
    }
}

void TpzForm::AktualisiereRechtsCtrl()
{
    if (TRechtsCtrlHook* r = RechtsCtrl())
        r->Aktualisieren(false, false, false);
}

void TpzForm::SchliesseRechtsCtrl()
{
    if (TRechtsCtrlHook* r = RechtsCtrl())
        r->Schliessen(true);
}

void TpzForm::OeffneRechts(int Gruppe_ID, int KapitelBtn_ID)
{
    if (TRechtsCtrlHook* r = RechtsCtrl())
        r->OeffneGruppeKapitel(Gruppe_ID, KapitelBtn_ID);
}

void TpzForm::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    // Every size change is allowed; a form with a panel keeps its strip and panel in place.
    if (m_rechtsCtrl)
        m_rechtsCtrl->Resize(width(), height(), false);
}

void TpzForm::InitFormEreignisse()
{
    // Holds the value of Scaled at construction; SkalZustand later passes on both.
    Form_warscaled = Scaled;
    SetupID = ToUiAnbindung::SetupId();
}

void TpzForm::DoFormAfterMonitorDpiChanged(QObject*, int, int) { }
void TpzForm::DoFormBeforeMonitorDpiChanged(QObject*, int, int) { }

TpzForm* TpzForm::GetSkalForm()
{
    return this;
}

void TpzForm::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A move to a monitor of another DPI reaches the two hooks, before and after, with both values.
    if (!m_bildschirmVerbunden && windowHandle()) {
        // The native window exists only once the form is shown, so the connection is made here.
        // The flag keeps repeated showing from connecting again, which would run the hooks several
        // times per change.
        m_bildschirmVerbunden = true;
        if (QScreen* s = windowHandle()->screen())
            m_letzteDpi = qRound(s->logicalDotsPerInch());
        connect(windowHandle(), &QWindow::screenChanged, this, [this](QScreen* s) {
            // Without a screen the old value stands in, so the comparison below ends the call
            // without running a hook.
            const int neu = s ? qRound(s->logicalDotsPerInch()) : m_letzteDpi;
            if (neu == m_letzteDpi)
                return;
            DoFormBeforeMonitorDpiChanged(this, m_letzteDpi, neu);
            const int alt = m_letzteDpi;
            // Changed between the hooks: going from 96 to 144, conversions in the first still use
            // 96 and those in the second 144, while alt keeps the 96 to report.
            m_letzteDpi = neu;
            DoFormAfterMonitorDpiChanged(this, alt, neu);
        });
    }
}

int TpzForm::Wert2ScreenX(int i, bool schrift, enumFontFaktor eFontFaktor)
{
    try {
        TpzForm* f = GetSkalForm();
        if (!f)
            f = this;
        const TSkalFormZustand z = f->SkalZustand();
        return f->MultFontFaktor(Winskal.Wert2ScreenX(i, &z, schrift), eFontFaktor);
    } catch (const std::exception&) {
        // A failed conversion must not take a layout pass down; the design value is the best guess.
        return i;
    }
}

int TpzForm::Screen2WertX(int i, bool schrift, enumFontFaktor eFontFaktor)
{
    TpzForm* f = GetSkalForm();
    if (!f)
        f = this;
    return f->DivFontFaktor(Winskal.Screen2WertX(i, f->SkalZustand(), schrift), eFontFaktor);
}

TSkalFormZustand TpzForm::SkalZustand() const
{
    // Copies the scaling fields into a plain value, so Winskal needs no access to the form.
    TSkalFormZustand z;
    z.Scaled = Scaled;
    z.Form_origscaled = Form_origscaled;
    z.Form_warscaled = Form_warscaled;
    z.Form_neuscaled = Form_neuscaled;
    z.Form_norescale = Form_norescale;
    z.Form_dpiwurdegesetzt = Form_dpiwurdegesetzt;
    z.Form_SkalFaktorRescale = Form_SkalFaktorRescale;
    z.monitorPpi = m_letzteDpi;
    z.eigenePpi = PixelsPerInch;
    return z;
}

int TpzForm::MultFontFaktor(int i, enumFontFaktor) const
{
    // The stored factors only count with the newer-style layout, which is off.
    return int(DelphiMath::Round(i * 1.0));
}

int TpzForm::DivFontFaktor(int i, enumFontFaktor) const
{
    // Counterpart of MultFontFaktor; with the factor 1.0 it returns i unchanged.
    return int(DelphiMath::Round(i / 1.0));
}

bool TpzForm::BerechneFontFaktor(bool erzwingen)
{
    // A factor other than 1 or 0 was computed earlier and is kept, and true reports that scaling
    // applies. erzwingen computes it anew from the current font.
    if (Form_SkalFaktorFontFont != 1.0 && Form_SkalFaktorFontFont != 0.0 && !erzwingen)
        return true;
    Form_SkalFaktorFontFont = Form_SkalFaktorFontHeight = Form_SkalFaktorFontWidth = 1.0;
    double punkte = font().pointSizeF();
    // A font set in pixels reports no point size, so it is converted at 96 dots per inch: 12
    // pixels give 9 points.
    if (punkte <= 0)
        punkte = font().pixelSize() * 72.0 / 96.0;
    // 9 points are the design size with factor 1; a 12 point font gives 1.333. The result is false
    // for exactly 9 points, and the caller then leaves all sizes alone.
    Form_SkalFaktorFontFont = punkte / 9.0;
    Form_SkalFaktorFontHeight = Form_SkalFaktorFontFont;
    Form_SkalFaktorFontWidth = Form_SkalFaktorFontFont;
    return punkte != 9.0;
}

void TpzForm::WendeLayoutSchriftAn()
{
    const ToSetupLayout& l = ToUiAnbindung::Layout();
    QFont f = FontSubstitution::font(l.FontName(), l.FontSize() > 0 ? l.FontSize() : 9);
    // Set before BerechneFontFaktor, which reads the size from the form's font.
    setFont(f);
    if (!BerechneFontFaktor(false))
        return;
    const double fw = Form_SkalFaktorFontWidth, fh = Form_SkalFaktorFontHeight, ff = Form_SkalFaktorFontFont;
    const auto r = [](double v) { return int(DelphiMath::Round(v)); };
    resize(r(width() * fw), r(height() * fh));
    // The search covers nested controls too. Positions are relative to the parent, so scaling each
    // control once is right at every depth.
    for (QWidget* w : findChildren<QWidget*>()) {
        if (w->isWindow())
            continue;
        // Controls placed by a layout get their size from it; only free-standing ones are moved.
        QWidget* p = w->parentWidget();
        if (p && !p->layout())
            w->setGeometry(r(w->x() * fw), r(w->y() * fh), r(w->width() * fw), r(w->height() * fh));
        // Controls without a font of their own inherit the form's new one; scaling them too would
        // enlarge their text twice.
        if (w->testAttribute(Qt::WA_SetFont)) {
            QFont wf = w->font();
            // Leaves out fonts set in pixels, which report no positive point size, and those equal
            // to the new form font. At factor 1.333 an 8 point font becomes 10.67, rounded to 11.
            if (wf.pointSizeF() > 0 && w->font() != f) {
                wf.setPointSize(r(wf.pointSizeF() * ff));
                w->setFont(wf);
            }
        }
    }
}

void TpzForm::KeinFlackern(bool b, bool)
{
    const QString ja = b ? QStringLiteral("ja") : QStringLiteral("nein");
    ToUiAnbindung::SQLMonitor(
        QStringLiteral("pzForm ") + objectName() + QStringLiteral(" KeinFlackern in (") + ja + ')');
    // Just b = true touches the window; false only writes the two log entries.
    if (b)
        setWindowOpacity(1.0);
    ToUiAnbindung::SQLMonitor(
        QStringLiteral("pzForm ") + objectName() + QStringLiteral(" KeinFlackern out (") + ja + ')');
}

void TpzForm::UnterdrueckeFlackern(bool hauptwin)
{
    KeinFlackern(false, hauptwin);
}

int TpzForm::ShowTransparentModal(QWidget*)
{
    // The dimmed cover over a parent belongs to the newer-style layout, which is off.
    ToUiAnbindung::ssProt(QStringLiteral("showmodal in nein"));
    // Blocks until the dialog closes, so the second log entry is written afterwards and carries
    // the result.
    const int ergebnis = exec();
    ToUiAnbindung::ssProt(QStringLiteral("showmodal out ") + QString::number(ergebnis));
    return ergebnis;
}

QWidget* TpzForm::FindeNextControl(QWidget* CurControl, bool GoForward, bool CheckTabStop, bool CheckParent)
{
    QWidget* start = CurControl ? CurControl : this;
    QWidget* w = start;
    // The focus chain is a ring, so arriving at the start again means nothing matched; the counter
    // ends the walk after 10000 steps in any case.
    for (int guard = 0; guard < 10000; ++guard) {
        w = GoForward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == start)
            return nullptr;
        if (CheckTabStop && !(w->focusPolicy() & Qt::TabFocus))
            continue;
        // Accepts just siblings of CurControl; without a CurControl the condition has no effect.
        if (CheckParent && CurControl && w->parentWidget() != CurControl->parentWidget())
            continue;
        // The chain also contains the form itself, which isAncestorOf rules out. While the form is
        // hidden no control counts as visible, so the result is null.
        if (w->isVisible() && w->isEnabled() && isAncestorOf(w))
            return w;
    }
    return nullptr;
}
