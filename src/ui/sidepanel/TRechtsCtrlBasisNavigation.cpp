// Moving through the settings: opening group pages and going back, opening and closing chapters,
// and the clicks on labels, colour and font fields, group and chapter buttons.
#include "ui/sidepanel/TRechtsCtrlBasis.h"

#include "base/TProgrammFkt.h"
#include "ui/sidepanel/TGruppeBtnPanel.h"
#include "ui/sidepanel/TKapitelBtnPanel.h"
#include "ui/sidepanel/TKapitelPanel.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace {
QString OhneMarkup(QString s)
{
    s.remove(QStringLiteral("<b>"));
    s.remove(QStringLiteral("</b>"));
    return s.trimmed();
}
} // namespace

bool TRechtsCtrlBasis::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() != QEvent::MouseButtonRelease || static_cast<QMouseEvent*>(e)->button() != Qt::LeftButton)
        return QObject::eventFilter(o, e);
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || !w->rect().contains(static_cast<QMouseEvent*>(e)->position().toPoint()))
        return QObject::eventFilter(o, e);
    if (qobject_cast<TGruppeBtnPanel*>(w)) {
        GruppenSchalterOnClick(w->property("gruppe").toInt());
        return true;
    }
    if (qobject_cast<TKapitelBtnPanel*>(w)) {
        KapitelSchalterOnClick(w);
        return true;
    }
    const int i = TagVon(w) - 1;
    if (i > 0 && i < int(arr.size()) && w->property("klickbar").toBool()) {
        if (arr[size_t(i)].Feldattribut == eRechtsCtrlGruppeLink) {
            GruppenSchalterOnClick(i + 1);
        } else if (arr[size_t(i)].OnClick) {
            const TRechtsNotify h = arr[size_t(i)].OnClick;
            h(w);
        }
        return true;
    }
    return QObject::eventFilter(o, e);
}

int TRechtsCtrlBasis::UmschliessendeGruppe(int g) const
{
    if (g <= 0 || g >= int(arr.size()))
        return 0;
    const enumRechtsCtrlWo wo = arr[size_t(g)].wo;
    int tiefe = 0;
    for (int j = g - 1; j > 0; --j) {
        const TRechtsCtrlRec& r = arr[size_t(j)];
        if (r.wo != wo)
            continue;
        if (r.Feldattribut == eRechtsCtrlEndGruppe)
            ++tiefe;
        else if (r.Feldattribut == eRechtsCtrlGruppe) {
            if (tiefe == 0)
                return j + 1;
            --tiefe;
        }
    }
    return 0;
}

void TRechtsCtrlBasis::ZeigeGruppenHeader(int gruppe)
{
    if (!Form_PanelRechtsEinstellungenHeader_L)
        return;
    if (gruppe <= 0 || gruppe >= int(arr.size())) {
        Form_PanelRechtsEinstellungenHeader_Zurueck->hide();
        Form_PanelRechtsEinstellungenHeader_L->setToolTip(QString());
        Form_PanelRechtsEinstellungenHeader_L->setText(hauptUeberschrift);
        return;
    }
    Form_PanelRechtsEinstellungenHeader_Zurueck->show();
    Form_PanelRechtsEinstellungenHeader_L->setText(OhneMarkup(arr[size_t(gruppe)].Caption));
    const int um = UmschliessendeGruppe(gruppe);
    Form_PanelRechtsEinstellungenHeader_L->setToolTip(QStringLiteral("zurück zu ")
        + (um > 0 ? arr[size_t(um - 1)].CaptionKurz : hauptUeberschriftKurz));
}

void TRechtsCtrlBasis::ZeigeGruppe(int gruppe)
{
    // One page of the middle settings area at a time: the top level or one group's page.
    QWidget* ziel = gruppe > 0 ? FindeGruppe(gruppe, int(eRechtsCtrlEinstellungenMitte) + 1) : erstgruppe[1];
    if (!ziel)
        return;
    if (erstgruppe[1])
        erstgruppe[1]->setVisible(ziel == erstgruppe[1]);
    for (const GruppenEintrag& g : gruppenintern)
        if (g.c && g.sektion == int(eRechtsCtrlEinstellungenMitte) + 1
            && arr.size() > size_t(g.element) && arr[size_t(g.element)].Feldattribut == eRechtsCtrlGruppe)
            g.c->setVisible(g.c == ziel);
    m_aktGruppe = gruppe;
    ZeigeGruppenHeader(gruppe);
}

void TRechtsCtrlBasis::GruppenSchalterOnClick(int gruppe)
{
    if (gruppe <= 0 || gruppe >= int(arr.size()) || arr[size_t(gruppe)].Feldattribut != eRechtsCtrlGruppe)
        return;
    ProgrammFkt.SQLMonitor(QStringLiteral("TRechtsCtrlBasis.GruppenSchalterOnClick in"));
    Aufbau(gruppe, nullptr, false);
    DatenInForm(nullptr);
    Layout(gruppe, nullptr, FindeGruppe(gruppe, int(eRechtsCtrlEinstellungenMitte) + 1));
    ZeigeGruppe(gruppe);
    aktgruppencaption = arr[size_t(gruppe)].Caption;
    ProgrammFkt.SQLMonitor(QStringLiteral("TRechtsCtrlBasis.GruppenSchalterOnClick out"));
}

void TRechtsCtrlBasis::GruppenSchalterZurueckOnClick(QObject* sender)
{
    if (HeaderOnZurueck)
        HeaderOnZurueck(sender);
    if (m_aktGruppe > 0 && m_aktGruppe < int(arr.size()) && arr[size_t(m_aktGruppe)].OnExit && sender)
        arr[size_t(m_aktGruppe)].OnExit(sender);
    const int ziel = zieltagzurueck > 0 ? zieltagzurueck - 1 : 0;
    ZeigeGruppe(ziel);
    zieltagzurueck = ziel > 0 ? UmschliessendeGruppe(ziel) : 0;
    aktgruppencaption.clear();
}

void TRechtsCtrlBasis::KapitelSchalterOnClick(QWidget* kapitelBtn)
{
    if (inKapitelSchalterOnClick || !kapitelBtn)
        return;
    auto* kapitel = qobject_cast<TKapitelPanel*>(kapitelBtn->parentWidget());
    if (!kapitel)
        return;
    inKapitelSchalterOnClick = true;
    QWidget* inhalt = kapitel->findChild<QWidget*>(QStringLiteral("RechtsStack"), Qt::FindDirectChildrenOnly);
    if (inhalt && inhalt->isHidden()) {
        const int z = zieltagzurueck;
        Aufbau(0, kapitel, false);
        zieltagzurueck = z;
        DatenInForm(nullptr);
        Layout(0, nullptr, inhalt);
        inhalt->show();
    } else if (inhalt) {
        inhalt->hide();
    }
    inKapitelSchalterOnClick = false;
}
