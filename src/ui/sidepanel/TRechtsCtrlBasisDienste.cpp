// The panel's small services to its form and its own controls: containment, opening by hand, the
// size-mode labels and the expert-mode toggle, the scaling helpers, and the handlers the builder
// attaches to element controls (combo wheel, link hover, info icon, large-info button, links menu).
#include "ui/sidepanel/TRechtsCtrlBasis.h"

#include "ui/sidepanel/RechtsCtrlHilfen.h"
#include "ui/sidepanel/TRechtsDienstFilter.h"

#include "base/TProgrammFkt.h"
#include "base/TScreenSS.h"
#include "base/ToSetups.h"
#include "platform/DelphiMath.h"
#include "ui/ToLayoutFenster.h"
#include "ui/TpzForm.h"
#include "ui/sidepanel/TGridZeilePanel.h"
#include "ui/sidepanel/TGruppeBtnPanel.h"
#include "ui/sidepanel/TKapitelBtnPanel.h"
#include "ui/sidepanel/TKapitelPanel.h"
#include "ui/sidepanel/TRechtsSchalter.h"
#include "ui/sidepanel/TRechtsSplitView.h"

#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QToolTip>
#include <functional>

using namespace RechtsHilfe;

bool TRechtsCtrlBasis::EnthaeltControl(const QWidget* Form, const QWidget* Control) const
{
    if (!Form || Form != ownerform || !Form_SplitViewRechts || !Control)
        return false;
    if (Control == Form_SplitViewRechts)
        return true;
    for (const QWidget* p = Control->parentWidget(); p && !qobject_cast<const TpzForm*>(p);
         p = p->parentWidget())
        if (p == Form_SplitViewRechts)
            return true;
    return false;
}

void TRechtsCtrlBasis::ManuellEinAus(bool mitlayout)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto zurueck = qScopeGuard([this] {
        MinLayout = false;
        QApplication::restoreOverrideCursor();
    });
    MinLayout = !mitlayout;
    BtnRechtsEinAusClick();
}

void TRechtsCtrlBasis::MinMaxClick(QObject* Sender)
{
    // The four size labels stand for the four width modes, in order.
    for (int k = 0; k < 4; ++k)
        if (Sender && Sender == tlMinMax[k]) {
            MinMaxLabelClick(k);
            return;
        }
}

void TRechtsCtrlBasis::CheckboxExpertenClick(QObject* Sender)
{
    auto* schalter = qobject_cast<QAbstractButton*>(Sender);
    if (!schalter)
        schalter = tcExpertenmodus;
    // Only the areas 0 to 20 have a flag of their own.
    if (ExpertenmodusIndex >= 0 && ExpertenmodusIndex < ToSetupWeitere::Rechts_Expertenmodus_Anzahl
        && schalter) {
        ToSetupWeitere w = *ToSetups.getWeitere();
        w.setRechts_Expertenmodus(ExpertenmodusIndex, schalter->isChecked());
        ToSetups.setWeitere(w);
    }
    if (Aktualisierengesperrt)
        return;
    const QString wo = QStringLiteral("TRechtsCtrlBasis.CheckboxExpertenClick");
    // The main window's drawing stops while its panel rebuilds; a lock somebody else holds is
    // theirs to give back.
    const bool gesperrt
        = ownerform && ownerform == ProgrammFkt.GetHauptSkalForm() && ScreenSS.LockHauptWin(wo);
    const auto entsperren = qScopeGuard([gesperrt, wo] {
        if (gesperrt)
            ScreenSS.UnlockHauptwin(wo);
    });
    const QString offen = aktgruppencaption;
    Aktualisieren(false, false, false);
    if (offen.isEmpty())
        return;
    // The group that was open opens again when its caption still names exactly one group.
    int gefunden = -1, anzahl = 0;
    for (int i = 0; i < int(arr.size()); ++i)
        if (arr[size_t(i)].Feldattribut == eRechtsCtrlGruppe && arr[size_t(i)].Caption == offen) {
            gefunden = i;
            ++anzahl;
        }
    if (anzahl == 1)
        OeffneGruppeManuell(gefunden - 1);
}

// ---- scaling -----------------------------------------------------------------------------------

namespace {
double SkalierFaktor(const TpzForm* f, bool minmax)
{
    auto* form = const_cast<TpzForm*>(f);
    if (form && form->Wert2ScreenX(1200, false, eFontFaktorHeight) < form->height())
        return 1.2;
    return minmax ? 1.1 : 1.0;
}
} // namespace

int TRechtsCtrlBasis::GetSkaliert(int n) const
{
    const double f = SkalierFaktor(ownerform, MinMax() != 0);
    return f == 1.0 ? n : int(DelphiMath::Round(n * f));
}

int TRechtsCtrlBasis::GetSchriftgroesse(double x) const
{
    x *= SkalierFaktor(ownerform, MinMax() != 0);
    const int pt = int(DelphiMath::Round(ToSetups.getLayout()->FontSize() * x));
    const int s = ownerform ? ownerform->Wert2ScreenX(pt, true, eFontFaktorUndef) : pt;
    // A font of no size cannot be drawn; the smallest is one point.
    return std::max(1, s);
}

int TRechtsCtrlBasis::getinnerwidth() const
{
    if (Form_PanelRechtsEinstellungenMitteInner)
        return Form_PanelRechtsEinstellungenMitteInner->width();
    if (!ownerform)
        return 0;
    int w = std::max(ownerform->Wert2ScreenX(400, false, eFontFaktorWidth), ownerform->width() / 4);
    if (MinMax() != 0)
        w = std::min(ownerform->Wert2ScreenX(1000, false, eFontFaktorWidth), ownerform->width() * 3 / 4);
    return int(DelphiMath::Round(w * 0.95));
}

int TRechtsCtrlBasis::WoNr(int wo)
{
    return wo >= 0 && wo < RechtsCtrlSektionen ? wo + 1 : 1;
}

// ---- handlers of element controls -------------------------------------------------------------

void TRechtsCtrlBasis::ComboMouseWheel(QWidget* Sender, int WheelDelta, bool& Handled)
{
    // A combo box never changes its value by the wheel: the wheel scrolls the settings instead.
    // The content of a Qt scroll area sits two levels deeper (viewport and content widget) than
    // the six levels a settings control may lie below its scroll box.
    Handled = true;
    QWidget* p = Sender ? Sender->parentWidget() : nullptr;
    for (int ebene = 0; p && ebene < 8; ++ebene, p = p->parentWidget())
        if (auto* sa = qobject_cast<QScrollArea*>(p)) {
            layoutFenster().ScrollBoxMouseWheel(sa, WheelDelta, Handled);
            Handled = true;
            return;
        }
}

void TRechtsCtrlBasis::LinkMouseEnter(QWidget* Sender)
{
    if (!Sender)
        return;
    QFont f = Sender->font();
    f.setUnderline(true);
    Sender->setFont(f);
}

void TRechtsCtrlBasis::LinkMouseLeave(QWidget* Sender)
{
    if (!Sender)
        return;
    QFont f = Sender->font();
    f.setUnderline(false);
    Sender->setFont(f);
}

void TRechtsCtrlBasis::ContainerMouseEnter(QWidget* Sender)
{
    if (!Sender)
        return;
    // The mouse came into a container past a button's edge without the button seeing it leave:
    // the buttons of the container lose their hover highlight. A marked chapter keeps its look.
    auto abgeben = [this](QObject* o) {
        auto* p = qobject_cast<TpzPaintPanel*>(o);
        if (!p || p->Muster() != ePaintPListItemAktiv)
            return;
        if (qobject_cast<TGruppeBtnPanel*>(p)
            || (qobject_cast<TKapitelBtnPanel*>(p) && p->ListItemAktivFarbNr != eFarbNrAktiv))
            ListItemOnMouseLeave(p);
    };
    // The buttons of a container sit on its stack, a chapter's button on the chapter's panel
    // beside its content; nested group pages are containers of their own.
    std::function<void(QObject*)> durch = [&](QObject* c) {
        for (QObject* k : c->children()) {
            abgeben(k);
            if (k->objectName() == u"RechtsStack" || qobject_cast<TKapitelPanel*>(k))
                durch(k);
        }
    };
    durch(Sender);
}

void TRechtsCtrlBasis::InfoBildMouseLeave(QObject*)
{
    // The info text shows as the icon's tip; leaving the icon takes it and the hint box away.
    QToolTip::hideText();
    if (Form_PanelInfoTextHint)
        Form_PanelInfoTextHint->hide();
}

QUrl TRechtsCtrlBasis::InfoZiel(const QString& s)
{
    const QString t = s.trimmed();
    if (t.isEmpty())
        return {};
    const QUrl u(t, QUrl::StrictMode);
    const QString schema = u.scheme().toLower();
    if (schema == u"http" || schema == u"https")
        return u.isValid() && !u.host().isEmpty() ? u : QUrl();
    QString pfad;
    if (schema == u"file") {
        // A file URL naming another machine is a network share, not a local file.
        if (!u.isValid() || (!u.host().isEmpty() && u.host().compare(u"localhost", Qt::CaseInsensitive) != 0))
            return {};
        pfad = u.toLocalFile();
    } else if (schema.isEmpty() && QDir::isAbsolutePath(t) && !t.startsWith(QStringLiteral("//"))) {
        pfad = t;
    } else {
        return {};
    }
    const QFileInfo fi(pfad);
    if (!fi.exists() || !fi.isFile())
        return {};
    return QUrl::fromLocalFile(fi.absoluteFilePath());
}

void TRechtsCtrlBasis::ButtonRechtsInfosGrossClick()
{
    if (Infodatei.isEmpty())
        return;
    const QUrl ziel = InfoZiel(Infodatei);
    if (ziel.isEmpty()) {
        ProgrammFkt.SQLMonitor(
            QStringLiteral("TRechtsCtrlBasis.ButtonRechtsInfosGrossClick abgelehnt: ") + Infodatei);
        return;
    }
    if (InfoOeffner())
        InfoOeffner()(ziel);
    else
        QDesktopServices::openUrl(ziel);
}

std::function<bool(const QUrl&)>& TRechtsCtrlBasis::InfoOeffner()
{
    static std::function<bool(const QUrl&)> f;
    return f;
}

void TRechtsCtrlBasis::LinksMenueAuswahl(int AuswahlNr)
{
    QWidget* erst = erstgruppe[size_t(WoNr(eRechtsCtrlEinstellungenMitte) - 1)];
    if (!erst || AuswahlNr < 0)
        return;
    QWidget* stapel = erst->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    QLayout* l = stapel ? stapel->layout() : nullptr;
    if (!l || AuswahlNr >= l->count())
        return;
    if (auto* b = qobject_cast<TGruppeBtnPanel*>(l->itemAt(AuswahlNr)->widget()))
        GruppenSchalterOnClick(b->property("gruppe").toInt());
}

void TRechtsCtrlBasis::DiensteAnbringen()
{
    if (!m_dienstFilter)
        m_dienstFilter = new TRechtsDienstFilter(this);
    auto* filter = static_cast<TRechtsDienstFilter*>(m_dienstFilter.data());
    auto neu = [](QObject* o) {
        if (!o || o->property("rechtsDienste").toBool())
            return false;
        o->setProperty("rechtsDienste", true);
        return true;
    };
    for (int s = 1; s <= RechtsCtrlSektionen; ++s)
        if (QWidget* c = SektionsContainer(s); c && neu(c))
            filter->Beobachte(c, TRechtsDienstFilter::eContainer);
    for (QWidget* c : erstgruppe)
        if (c && neu(c))
            filter->Beobachte(c, TRechtsDienstFilter::eContainer);
    for (const GruppenEintrag& e : gruppenintern)
        if (e.c && neu(e.c))
            filter->Beobachte(e.c, TRechtsDienstFilter::eContainer);
    if (neu(Form_ButtonRechtsInfosGross))
        QObject::connect(Form_ButtonRechtsInfosGross, &QPushButton::clicked, this,
            [this] { ButtonRechtsInfosGrossClick(); });
    for (QWidget* w : WalkWidgets(false)) {
        const int i = TagVon(w) - 1;
        if (i < 0 || i >= int(arr.size()) || !neu(w))
            continue;
        const TRechtsCtrlRec& r = arr[size_t(i)];
        if (qobject_cast<QComboBox*>(w)
            && In(r.Feldtyp,
                { eRechtsCtrlComboedit, eRechtsCtrlLabelComboedit, eRechtsCtrlComboauswahl,
                    eRechtsCtrlLabelComboauswahl })) {
            w->setFocusPolicy(Qt::StrongFocus);
            filter->Beobachte(w, TRechtsDienstFilter::eCombo);
        } else if (qobject_cast<QLabel*>(w) && r.Feldattribut == eRechtsCtrlInternLink) {
            if (!LinkImmerUnterstrichen(r))
                filter->Beobachte(w, TRechtsDienstFilter::eLink);
        } else if (qobject_cast<QLineEdit*>(w) && r.Feldtyp == eRechtsCtrlSucheEdit) {
            filter->Beobachte(w, TRechtsDienstFilter::eSuchfeld);
        } else if (qobject_cast<TGridZeilePanel*>(w)) {
            for (QObject* k : w->children()) {
                auto* b = qobject_cast<QPushButton*>(k);
                if (r.Feldtyp == eRechtsCtrlSucheEdit && b && neu(b))
                    QObject::connect(b, &QPushButton::clicked, this, [this] { ZuletztBesuchtZeigenClick(); });
                auto* info = qobject_cast<QLabel*>(k);
                if (info && TagVon(info) == 0 && !info->toolTip().isEmpty() && neu(info))
                    filter->Beobachte(info, TRechtsDienstFilter::eInfoBild);
            }
        }
    }
}
