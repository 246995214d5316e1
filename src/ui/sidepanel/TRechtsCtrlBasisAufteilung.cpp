// Placing the user at an element (opening a group by its button's ID, the position of an element
// in the settings scroll box) and the QSO window-split diagram: tiles laid out from the element's
// layout text, their captions and their hover colours.
#include "ui/sidepanel/TRechtsCtrlBasis.h"

#include "ui/sidepanel/RechtsCtrlHilfen.h"

#include "base/TProgrammFkt.h"
#include "base/TScreenSS.h"
#include "platform/DelphiMath.h"
#include "ui/ToGrafik.h"
#include "ui/ToLayout.h"
#include "ui/ToLayoutBasis.h"
#include "ui/ToLayoutHilfe.h"
#include "ui/ToLayoutThemen.h"
#include "ui/TpzPaintPanel.h"
#include "ui/sidepanel/TFensteraufteilungPanel.h"
#include "ui/sidepanel/TRechtsListenFilter.h"

#include <QApplication>
#include <QLabel>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <map>

using namespace RechtsHilfe;

namespace AufteilungHilfe {
const QString LockTag = QStringLiteral("RechtsCtrl OeffneGruppeManuell Form_SplitViewRechtsInner");
const QString FontMDL2 = QStringLiteral("Segoe MDL2 Assets");
const QString Auswaehlen = QStringLiteral("auswählen");
const QString Zusatzfenster = QStringLiteral("QSO-Zusatzfenster");

// The text between the first anfang and the next ende after it; empty when either is missing.
QString Zwischen(const QString& z, const QString& anfang, const QString& ende)
{
    const qsizetype a = z.indexOf(anfang);
    if (a < 0)
        return {};
    const qsizetype start = a + anfang.size();
    const qsizetype e = z.indexOf(ende, start);
    return e < 0 ? QString() : z.mid(start, e - start);
}

QList<QLabel*> KachelLabels(const QWidget* kachel)
{
    return kachel ? kachel->findChildren<QLabel*>(Qt::FindDirectChildrenOnly) : QList<QLabel*>();
}

bool IstSchliessMarke(const QLabel* l)
{
    return l && (l->text() == QString(QChar(0xE10A)) || l->text() == QStringLiteral("x"));
}

// Palette-relative grey of a tile.
constexpr TColor Grau(int g)
{
    return TColor(0x02000000) | TColors::RGB(g, g, g);
}
} // namespace AufteilungHilfe

void TRechtsCtrlBasis::OeffneGruppeManuell(int GruppeID)
{
    ProgrammFkt.SQLMonitor(QStringLiteral("RechtsCtrl OeffneGruppeManuell in"));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto ende = qScopeGuard([] {
        QApplication::restoreOverrideCursor();
        ProgrammFkt.SQLMonitor(QStringLiteral("RechtsCtrl OeffneGruppeManuell out"));
    });
    // Given back before the cursor returns, and only when this call took it.
    const Sperre sperre(*this, Form_SplitViewRechtsInner, AufteilungHilfe::LockTag);

    const int tag = GruppeID + 1;
    auto suche = [this, tag]() -> QWidget* {
        for (QWidget* w : SektionsWidgets(int(eRechtsCtrlEinstellungenMitte) + 1))
            if (TagVon(w) == tag)
                return w;
        return nullptr;
    };
    if (QWidget* w = suche()) {
        GruppenSchalterOnClick(TagVon(w));
        return;
    }
    // The group's button is not built yet: build every group, then look again.
    DatenAusForm();
    Aufbau(-1, nullptr, true);
    DatenInForm(nullptr);
    if (QWidget* w = suche())
        GruppenSchalterOnClick(TagVon(w));
    else
        Layout(-1, nullptr, nullptr);
}

int TRechtsCtrlBasis::GetElementTop(int ID) const
{
    QWidget* inhalt = Form_ScrollboxRechtsEinstellungenInhalt;
    if (!inhalt)
        return 0;
    for (QWidget* w : SektionsWidgets(int(eRechtsCtrlEinstellungenMitte) + 1))
        if (TagVon(w) == ID + 1 && inhalt->isAncestorOf(w))
            return w->mapTo(inhalt, QPoint(0, 0)).y();
    return 0;
}

void TRechtsCtrlBasis::ScrollElementTop(int ID)
{
    QWidget* inhalt = Form_ScrollboxRechtsEinstellungenInhalt;
    if (!inhalt || !Form_ScrollboxRechtsEinstellungenBox)
        return;
    for (QWidget* w : SektionsWidgets(int(eRechtsCtrlEinstellungenMitte) + 1))
        if (TagVon(w) == ID + 1 && inhalt->isAncestorOf(w)) {
            Form_ScrollboxRechtsEinstellungenBox->verticalScrollBar()->setValue(
                w->mapTo(inhalt, QPoint(0, 0)).y());
            return;
        }
}

void TRechtsCtrlBasis::ErstelleFensteraufteilung(TFensteraufteilungPanel* p, int i)
{
    p->setFrameShape(QFrame::NoFrame);
    p->Rand = ToLayoutHilfe::lbW(ownerform, 4);
    // In the night schemes the frame takes the edit background and the tiles are half as bright.
    const bool nacht = NachtSchema();
    auto* rahmen = new TpzPaintPanel(p);
    rahmen->SetMusterPrim(ePaintPColorItemVoll);
    ToLayoutBasis::SetzeFarbe(rahmen,
        nacht ? pzLayout().ColorSwitch_gc(
            TColors::clBlack, QStringLiteral("Edit"), QStringLiteral("Hintergrund"))
              : TColors::clBlack);
    auto* innen = new TpzPaintPanel(rahmen);
    const bool mdl2 = ScreenSS.fontexists(AufteilungHilfe::FontMDL2);
    struct Bereich
    {
        int tag;
        TColor farbe;
    };
    static constexpr Bereich bereiche[] = { { -11, TColors::clNone }, { -12, AufteilungHilfe::Grau(250) },
        { -13, AufteilungHilfe::Grau(234) }, { -21, AufteilungHilfe::Grau(218) },
        { -22, AufteilungHilfe::Grau(202) }, { -23, AufteilungHilfe::Grau(186) },
        { -24, AufteilungHilfe::Grau(170) } };
    for (const Bereich& b : bereiche) {
        // A label is a frame with a caption, as the list's tile needs one.
        auto* kachel = new QLabel(innen);
        kachel->setProperty("tag", b.tag);
        kachel->setAlignment(Qt::AlignCenter);
        kachel->setAutoFillBackground(true);
        if (b.farbe != TColors::clNone) {
            const TColor farbe = nacht ? grafik().GetColorProzent_gc(b.farbe, -50) : b.farbe;
            ToLayoutBasis::SetzeFarbe(kachel, farbe);
            kachel->setProperty("farbe", uint(farbe));
            ToLayoutBasis::SetzeSchriftFarbe(kachel, grafik().GetColorSchwarzWeiss_gc(farbe));
        }
        if (b.tag == -11) {
            auto* bild = new QLabel(kachel);
            bild->setScaledContents(true);
            auto* bl = new QVBoxLayout(kachel);
            bl->setContentsMargins(0, 0, 0, 0);
            bl->addWidget(bild);
            continue;
        }
        if (b.tag == -21)
            continue;
        auto* schliessen = new QLabel(kachel);
        if (mdl2) {
            QFont f(AufteilungHilfe::FontMDL2);
            f.setBold(true);
            schliessen->setFont(f);
            schliessen->setText(QString(QChar(0xE10A)));
        } else {
            schliessen->setText(QStringLiteral("x"));
        }
        schliessen->setAlignment(Qt::AlignRight | Qt::AlignTop);
        auto* caption = new QLabel(kachel);
        caption->setAlignment(Qt::AlignCenter);
        auto* wahl = new QLabel(kachel);
        wahl->setAlignment(Qt::AlignCenter);
        for (QLabel* l : { schliessen, caption, wahl }) {
            l->setProperty("tag", i + 1);
            l->setCursor(Qt::PointingHandCursor);
            ListenFilter()->Beobachte(l, TRechtsListenFilter::Kachel);
        }
    }
    p->OnResize = [this](QWidget* w) { FensteraufteilungPanelOnResize(w); };
}

void TRechtsCtrlBasis::FensteraufteilungPanelOnResize(QWidget* Sender)
{
    if (MinLayout)
        return;
    auto* fp = qobject_cast<TFensteraufteilungPanel*>(Sender);
    const int id = TagVon(Sender) - 1;
    if (!fp || id < 0 || id >= int(arr.size()))
        return;
    fp->Einpassen();
    QWidget* P = fp->Innen();
    if (!P)
        return;
    const QString Z = arr[size_t(id)].Zusatz;
    const int W = P->width();
    const int H = P->height();
    std::map<int, QLabel*> kachel;
    for (QLabel* k : P->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        kachel[TagVon(k)] = k; // the last child with a tag counts
    for (int t : { -11, -12, -13, -21, -22, -23, -24 })
        if (!kachel[t])
            return;

    const int topH = int(DelphiMath::Round(
        double(ZahlAus(AufteilungHilfe::Zwischen(Z, QStringLiteral("T%("), QStringLiteral(")")))) * H
        / 100.0));
    const int colW = W / 4;
    const int listH = H - topH;
    const bool unten = Z.contains(QStringLiteral("unten "));
    const int yOben = unten ? H - topH : 0;
    const int yListe = unten ? 0 : topH;

    // Visibility, with at most one placeholder per band.
    std::map<int, bool> sichtbar;
    bool platzOben = false;
    bool platzUnten = false;
    auto pruefe = [&](int tag, const char* code, bool oben) {
        bool v = Z.contains(QLatin1String(code));
        bool& platz = oben ? platzOben : platzUnten;
        if (!v && !platz && Z.contains(oben ? QStringLiteral("p+o") : QStringLiteral("p+u"))) {
            v = true;
            platz = true;
        }
        sichtbar[tag] = v;
    };
    pruefe(-12, "p12", true);
    pruefe(-13, "p13", true);
    kachel[-21]->setText(QStringLiteral("QSO-Liste"));
    pruefe(-22, "p22", false);
    pruefe(-23, "p23", false);
    pruefe(-24, "p24", false);
    sichtbar[-11] = true;
    sichtbar[-21] = true;

    auto setze = [&](int tag, int x, int y, int w, int h) { kachel[tag]->setGeometry(x, y, w, h); };
    // Main band.
    if (sichtbar[-13]) {
        setze(-13, W - colW, yOben, colW, topH);
        setze(-12, W - 2 * colW, yOben, colW, topH);
        setze(-11, 0, yOben, 2 * colW, topH);
    } else if (sichtbar[-12]) {
        setze(-12, W - colW, yOben, colW, topH);
        setze(-11, 0, yOben, 3 * colW, topH);
    } else {
        setze(-11, 0, yOben, W, topH);
    }
    // List band.
    const bool vertikal = Z.contains(QStringLiteral("vertikal"));
    if (!vertikal) {
        if (sichtbar[-24]) {
            setze(-24, W - colW, yListe, colW, listH);
            setze(-23, W - 2 * colW, yListe, colW, listH);
            setze(-22, W - 3 * colW, yListe, colW, listH);
            setze(-21, 0, yListe, colW, listH);
        } else if (sichtbar[-23]) {
            setze(-23, W - colW, yListe, colW, listH);
            setze(-22, W - 2 * colW, yListe, colW, listH);
            setze(-21, 0, yListe, 2 * colW, listH);
        } else if (sichtbar[-22]) {
            setze(-22, W - colW, yListe, colW, listH);
            setze(-21, 0, yListe, 3 * colW, listH);
        } else {
            setze(-21, 0, yListe, W, listH);
        }
    } else {
        const int x = W - 2 * colW;
        if (sichtbar[-24]) {
            const int m = listH / 3;
            setze(-22, x, yListe, 2 * colW, m);
            setze(-23, x, yListe + m, 2 * colW, m);
            setze(-24, x, yListe + 2 * m, 2 * colW, m);
        } else if (sichtbar[-23]) {
            const int m = listH / 2;
            setze(-22, x, yListe, 2 * colW, m);
            setze(-23, x, yListe + m, 2 * colW, m);
        } else if (sichtbar[-22]) {
            setze(-22, x, yListe, 2 * colW, listH);
        }
        if (sichtbar[-22])
            setze(-21, 0, yListe, 2 * colW, listH);
        else
            setze(-21, 0, yListe, W, listH);
    }
    for (auto& [tag, k] : kachel)
        if (k)
            k->setHidden(!sichtbar[tag]);

    // Captions and styling; the placeholder flags start again.
    platzOben = false;
    platzUnten = false;
    const struct
    {
        int tag;
        const char* code;
        bool oben;
    } reihe[] = { { -12, "p12", true }, { -13, "p13", true }, { -22, "p22", false }, { -23, "p23", false },
        { -24, "p24", false } };
    for (const auto& e : reihe) {
        const QString code = QLatin1String(e.code);
        if (sichtbar[e.tag] && Z.contains(code))
            StyleKachel(kachel[e.tag], code, Z, platzOben, platzUnten);
        else if (!Z.contains(code) && e.oben && Z.contains(QStringLiteral("p+o")) && !platzOben)
            StyleKachel(kachel[e.tag], code + QStringLiteral("+o"), Z, platzOben, platzUnten);
        else if (!Z.contains(code) && !e.oben && Z.contains(QStringLiteral("p+u")) && !platzUnten)
            StyleKachel(kachel[e.tag], code + QStringLiteral("+u"), Z, platzOben, platzUnten);
    }
}

void TRechtsCtrlBasis::StyleKachel(
    QLabel* T, const QString& C, const QString& Z, bool& platzOben, bool& platzUnten)
{
    const QList<QLabel*> kinder = AufteilungHilfe::KachelLabels(T);
    if (kinder.size() < 3)
        return;
    QLabel* X = kinder[0];
    QLabel* L = kinder[1];
    QLabel* V = kinder[2];
    const bool listenCode = C.contains(QStringLiteral("p22")) || C.contains(QStringLiteral("p23"))
        || C.contains(QStringLiteral("p24"));
    const bool vertikal = Z.contains(QStringLiteral("vertikal "));
    bool gestapelt = false;
    if (C.contains(QStringLiteral("+o"))) {
        L->setText(AufteilungHilfe::Auswaehlen);
        T->setHidden(false);
        platzOben = true;
    } else if (C.contains(QStringLiteral("+u"))) {
        L->setText(AufteilungHilfe::Auswaehlen);
        gestapelt = vertikal && listenCode;
        T->setHidden(false);
        platzUnten = true;
    } else {
        const QString K = AufteilungHilfe::Zwischen(Z, C + QStringLiteral("("), QStringLiteral(")"));
        if (K == AufteilungHilfe::Zusatzfenster && (!vertikal || C == u"p12" || C == u"p13")) {
            L->setText(QStringLiteral("QSO-\nZusatzfenster"));
        } else {
            L->setText(K);
            gestapelt = vertikal && (C == u"p22" || C == u"p23" || C == u"p24");
        }
    }
    V->setText(QStringLiteral("▼"));

    // The close mark stands at the top right; the other two share the room below it.
    const int tw = T->width();
    const int th = T->height();
    const int xh = X->sizeHint().height();
    X->setGeometry(0, 5, std::max(0, tw - 10), xh);
    const int oben = 5 + xh;
    if (!gestapelt) {
        L->setWordWrap(true);
        L->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        V->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        const int vRand = ToLayoutHilfe::lbW(ownerform, 10);
        const int vh = ToLayoutHilfe::lbW(ownerform, 20);
        const int lh = L->heightForWidth(tw) > 0 ? L->heightForWidth(tw) : L->sizeHint().height();
        const int lRand = (th - lh - vh - vRand) / 2;
        L->setGeometry(0, oben + lRand, tw, lh);
        V->setGeometry(0, oben + lRand + lh + vRand, tw, vh);
    } else {
        L->setWordWrap(false);
        L->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        V->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        const int vb = ToLayoutHilfe::lbW(ownerform, 20);
        const int rechts = std::min(ToLayoutHilfe::lbW(ownerform, 100), tw / 3);
        const int vx = tw - rechts - vb;
        V->setGeometry(vx, oben, vb, std::max(0, th - oben));
        L->setGeometry(0, oben, std::max(0, vx - vb), std::max(0, th - oben));
    }
    L->setProperty("gestapelt", gestapelt);
}

void TRechtsCtrlBasis::FensteraufteilungLabelMouseEnter(QWidget* Sender)
{
    auto* l = qobject_cast<QLabel*>(Sender);
    if (!l)
        return;
    if (AufteilungHilfe::IstSchliessMarke(l)) {
        ToLayoutBasis::SetzeSchriftFarbe(l, TColors::clRed);
        return;
    }
    const QList<QLabel*> kinder = AufteilungHilfe::KachelLabels(l->parentWidget());
    if (kinder.size() >= 3)
        ToLayoutBasis::SetzeSchriftFarbe(
            kinder[2], layoutThemen().UseThemes() ? TColors::clHighlight : TColors::RGB(50, 208, 3));
}

void TRechtsCtrlBasis::FensteraufteilungLabelMouseLeave(QWidget* Sender)
{
    auto* l = qobject_cast<QLabel*>(Sender);
    if (!l || !l->parentWidget())
        return;
    const TColor kontrast = grafik().GetColorSchwarzWeiss_gc(ToLayoutBasis::Farbe(l->parentWidget()));
    if (AufteilungHilfe::IstSchliessMarke(l)) {
        ToLayoutBasis::SetzeSchriftFarbe(l, kontrast);
        return;
    }
    const QList<QLabel*> kinder = AufteilungHilfe::KachelLabels(l->parentWidget());
    if (kinder.size() >= 3)
        ToLayoutBasis::SetzeSchriftFarbe(kinder[2], kontrast);
}
