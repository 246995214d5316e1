#include "ui/ToLayoutBasis.h"

#include "base/GlobaleHelfer.h"
#include "base/TScreenSS.h"
#include "base/ToSetupLayout.h"
#include "base/ToWinskal.h"
#include "platform/Cp1252.h"
#include "platform/DelphiMath.h"
#include "ui/GridFarben.h"
#include "ui/TSAPBtn.h"
#include "ui/ToBildressourcen.h"
#include "ui/ToGrafik.h"
#include "ui/ToLayoutFenster.h"
#include "ui/ToLayoutHilfe.h"
#include "ui/ToLayoutThemen.h"
#include "ui/ToUiAnbindung.h"
#include "ui/TpzAlign.h"
#include "ui/TpzBitBtn.h"
#include "ui/TpzDatum.h"
#include "ui/TpzEdit.h"
#include "ui/TpzForm.h"
#include "ui/TpzGradient.h"
#include "ui/TpzHole.h"
#include "ui/TpzPaintPanel.h"
#include "ui/pzTag.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolButton>
#include <algorithm>
#include <initializer_list>

using namespace ToLayoutHilfe;

namespace {

int lbRund(double v)
{
    return int(DelphiMath::Round(v));
}

QString lbText(const QObject* o)
{
    if (auto* l = qobject_cast<const QLabel*>(o))
        return l->text();
    if (auto* p = qobject_cast<const TpzPanel*>(o))
        return p->Caption;
    if (auto* b = qobject_cast<const QAbstractButton*>(o))
        return b->text();
    if (auto* e = qobject_cast<const QLineEdit*>(o))
        return e->text();
    return o->property("text").toString();
}

void lbSetzeText(QObject* o, const QString& t)
{
    if (auto* l = qobject_cast<QLabel*>(o))
        l->setText(t);
    else if (auto* p = qobject_cast<TpzPanel*>(o))
        p->SetCaption(t);
    else if (auto* b = qobject_cast<QAbstractButton*>(o))
        b->setText(t);
    else
        o->setProperty("text", t);
}

void lbOhneRand(QWidget* w)
{
    if (auto* p = qobject_cast<TpzPanel*>(w)) {
        p->BevelOuter = bvNone;
        p->BevelInner = bvNone;
        p->SetBorderColor(0);
        p->update();
    } else if (auto* fr = qobject_cast<QFrame*>(w)) {
        fr->setFrameShape(QFrame::NoFrame);
    }
}

void lbSetzeHoehe(QWidget* w, int h)
{
    w->resize(w->width(), h);
    if (QWidget* p = w->parentWidget(); p && TpzAlign::Align(w) != alNone)
        TpzAlign::Ausrichten(p);
}

// The font family after the font rule; the font is fixed on the control (ParentFont false).
void lbSetzeSchriftname(QWidget* w, const QString& name)
{
    QFont f = w->font();
    f.setFamily(name);
    f.setResolveMask(QFont::AllPropertiesResolved);
    w->setFont(f);
}

bool lbIstFett(const QFont& f)
{
    return f.bold() && !f.italic() && !f.underline() && !f.strikeOut();
}

// A form whose size the user can change: no fixed-size hint and no fixed size.
bool lbVeraenderbar(const QWidget* f)
{
    return !(f->windowFlags() & Qt::MSWindowsFixedSizeDialogHint) && f->minimumSize() != f->maximumSize();
}

// Labels sized to their text, as the designed forms' labels size themselves, follow a change of
// their font: taken before the styling changes fonts, re-measured after. Aligned labels and
// wrapping or picture labels keep the size they were given.
QList<QPointer<QLabel>> lbTextGross(const QWidget* f)
{
    QList<QPointer<QLabel>> l;
    for (QLabel* x : f->findChildren<QLabel*>())
        if (!x->isWindow() && !x->wordWrap() && !x->text().isEmpty() && TpzAlign::Align(x) == alNone
            && x->size() == x->sizeHint())
            l << x;
    return l;
}

void lbPasseTextGroesseAn(const QList<QPointer<QLabel>>& labels)
{
    for (const QPointer<QLabel>& x : labels)
        if (x && !x->wordWrap() && TpzAlign::Align(x) == alNone)
            x->adjustSize();
}

const char* const kLbVclNamen[] = { "TPanel", "TBevel", "TLabel", "TFPUrlLabel", "TImage", "TButton",
    "TpzBitBtn", "TSpeedButton", "TSAPBtn", "TCheckBox", "TRadioButton", "TEdit", "TGroupBox", "TListBox",
    "TCheckListBox", "TStaticText", "TRadioGroup", "TControlList", "TComboBox", "TMemo", "TRichEdit",
    "TStringGrid", "TSRGradient", "TPopupMenu", "TMainMenu", "TSAPLinie", "TPzTextFileViewer" };
static_assert(std::size(kLbVclNamen) == size_t(enumVclKlasse::TPzTextFileViewer) + 1);

} // namespace

// --- class table and control properties -------------------------------------------------------

bool ToLayoutBasis::Ist(const QObject* o, enumVclKlasse k)
{
    if (!o)
        return false;
    const QString vcl = o->property("vcl").toString();
    if (!vcl.isEmpty())
        return vcl == QLatin1String(kLbVclNamen[int(k)]);
    const auto istLinie = [](const QFrame* fr) {
        return fr->frameShape() == QFrame::HLine || fr->frameShape() == QFrame::VLine;
    };
    const auto* frame
        = o->metaObject() == &QFrame::staticMetaObject ? static_cast<const QFrame*>(o) : nullptr;
    switch (k) {
    case enumVclKlasse::TPanel:
        return qobject_cast<const TpzPanel*>(o) || (frame && !istLinie(frame));
    case enumVclKlasse::TBevel:
        return frame && istLinie(frame);
    case enumVclKlasse::TLabel:
        return qobject_cast<const QLabel*>(o);
    case enumVclKlasse::TFPUrlLabel:
        return o->inherits("TFPUrlLabel");
    case enumVclKlasse::TButton:
        return qobject_cast<const QPushButton*>(o);
    case enumVclKlasse::TpzBitBtn:
        return o->inherits("TpzBitBtn");
    case enumVclKlasse::TSpeedButton:
        return qobject_cast<const QToolButton*>(o);
    case enumVclKlasse::TSAPBtn:
        return o->inherits("TSAPBtn");
    case enumVclKlasse::TCheckBox:
        return qobject_cast<const QCheckBox*>(o);
    case enumVclKlasse::TRadioButton:
        return qobject_cast<const QRadioButton*>(o);
    case enumVclKlasse::TEdit:
        return qobject_cast<const QLineEdit*>(o);
    case enumVclKlasse::TGroupBox:
        return qobject_cast<const QGroupBox*>(o);
    case enumVclKlasse::TListBox:
        return qobject_cast<const QListView*>(o);
    case enumVclKlasse::TComboBox:
        return qobject_cast<const QComboBox*>(o);
    case enumVclKlasse::TMemo:
        return qobject_cast<const QPlainTextEdit*>(o);
    case enumVclKlasse::TRichEdit:
        return qobject_cast<const QTextEdit*>(o);
    case enumVclKlasse::TStringGrid:
        return qobject_cast<const QTableWidget*>(o);
    case enumVclKlasse::TSRGradient:
        return qobject_cast<const TpzGradient*>(o);
    case enumVclKlasse::TPopupMenu:
        return qobject_cast<const QMenu*>(o);
    case enumVclKlasse::TMainMenu:
        return qobject_cast<const QMenuBar*>(o);
    case enumVclKlasse::TImage:
    case enumVclKlasse::TCheckListBox:
    case enumVclKlasse::TStaticText:
    case enumVclKlasse::TRadioGroup:
    case enumVclKlasse::TControlList:
    case enumVclKlasse::TSAPLinie:
    case enumVclKlasse::TPzTextFileViewer:
        return false;
    }
    return false;
}

TColor ToLayoutBasis::Farbe(const QWidget* w)
{
    if (!w)
        return 0;
    if (auto* p = qobject_cast<const TpzPanel*>(w))
        return p->Color();
    // The colour value as set, with its flag byte; the palette only holds the RGB.
    if (const QVariant v = w->property("farbe"); v.isValid())
        return TColor(v.toUInt());
    return TColors::fromQColor(w->palette().color(w->backgroundRole()));
}

void ToLayoutBasis::SetzeFarbe(QWidget* w, TColor c)
{
    if (!w)
        return;
    if (auto* p = qobject_cast<TpzPanel*>(w)) {
        p->SetColor(c);
        return;
    }
    QPalette pal = w->palette();
    pal.setColor(w->backgroundRole(), TColors::toQColor(c));
    w->setPalette(pal);
    w->setAutoFillBackground(true);
    w->setProperty("farbe", uint(c));
}

TColor ToLayoutBasis::SchriftFarbe(const QWidget* w)
{
    if (!w)
        return 0;
    if (const QVariant v = w->property("schriftfarbe"); v.isValid())
        return TColor(v.toUInt());
    return TColors::fromQColor(w->palette().color(w->foregroundRole()));
}

void ToLayoutBasis::SetzeSchriftFarbe(QWidget* w, TColor c)
{
    if (!w)
        return;
    QPalette pal = w->palette();
    const QColor q = TColors::toQColor(c);
    for (QPalette::ColorRole r : { QPalette::WindowText, QPalette::Text, QPalette::ButtonText })
        pal.setColor(r, q);
    w->setPalette(pal);
    w->setProperty("schriftfarbe", uint(c));
}

void ToLayoutBasis::EigeneSchrift(QWidget* w)
{
    if (!w)
        return;
    QFont f = w->font();
    f.setResolveMask(QFont::AllPropertiesResolved);
    w->setFont(f);
}

bool ToLayoutBasis::HatEigeneSchrift(const QWidget* w)
{
    return w && w->testAttribute(Qt::WA_SetFont);
}

bool ToLayoutBasis::UseThemes() const
{
    return layoutThemen().UseThemes();
}

TColor ToLayoutBasis::ColorSwitch_gc(TColor colour, const QString& element, const QString& elementteil) const
{
    return layoutThemen().ColorSwitch_gc(colour, element, elementteil);
}

enumFarbschema ToLayoutBasis::Farbschema() const
{
    return layoutThemen().Farbschema();
}

int ToLayoutBasis::AktuelleBildschirmHoehe() const
{
    return BildschirmHoehe ? BildschirmHoehe() : ScreenSS.currentheight();
}

bool ToLayoutBasis::KleinesFenster(TpzForm* f) const
{
    return AktuelleBildschirmHoehe() < lbW(f, 650) || lbW(f, 100) != 100;
}

void ToLayoutBasis::SetzeTitelBild(QLabel* image, QLabel* virtualimage, const QString& titel)
{
    layoutFenster().SetzeTitelbild(image, virtualimage, titel);
}

// --- plain form styling ---------------------------------------------------------------------

void ToLayoutBasis::styleweg(QObject* t)
{
    if (!t)
        return;
    QList<QObject*> alle { t };
    alle += t->findChildren<QObject*>();
    for (QObject* o : alle) {
        // A panel paints its own colour instead of letting the parent's background through; the
        // program panels always do. Menus have no automatic hot keys in Qt, so they keep theirs.
        if (Ist(o, enumVclKlasse::TPanel) && !qobject_cast<TpzPanel*>(o))
            static_cast<QWidget*>(o)->setAutoFillBackground(true);
    }
}

bool ToLayoutBasis::FormLayout(TpzForm* f, bool mitscaleall)
{
    if (!f)
        return false;
    ToUiAnbindung::SQLMonitor(QStringLiteral("ToLayoutBasis.FormLayout in"));
    const ToSetupLayout& lay = ToUiAnbindung::Layout();
    const QString fontName = lay.FontName();
    const TColor hg = lay.HGColorEingFenster_gc();

    const QList<QPointer<QLabel>> textGross = lbTextGross(f);
    styleweg(f);
    SetzeFarbe(f, hg);
    if (!fontName.isEmpty()) {
        QFont ff = f->font();
        ff.setFamily(fontName);
        f->setFont(ff);
    }
    SetzeSchriftFarbe(f, lbSW(hg));

    const auto schriftRegel = [&fontName](QWidget* w) {
        if (w->font().family() == QLatin1String("Arial") && !fontName.isEmpty())
            lbSetzeSchriftname(w, fontName);
    };

    const QList<QObject*> komponenten = f->findChildren<QObject*>();
    for (QObject* o : komponenten) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w)
            continue;
        const QString name = w->objectName();
        const QString klein = name.toLower();
        const int tag = pzTag(w);
        if (Ist(w, enumVclKlasse::TPanel)) {
            schriftRegel(w);
            if (name == QLatin1String("panelAllgemein") || tag == 10010) {
                SetzeFarbe(w, lay.EingPanelColor_gc());
                SetzeSchriftFarbe(w, lay.EingSchriftColor_gc());
                EigeneSchrift(w);
                TpzAlign::SetAlign(w, alClient);
                w->update();
            }
            if (name == QLatin1String("panelCaption2") || tag == 10004) {
                SetzeFarbe(w, lbP(lay.EingPanelColor_gc(), -10));
                SetzeSchriftFarbe(w, lbSW(Farbe(w)));
                ErstelleUntertitelDk5(f, w, true);
                w->update();
            }
            if (name == QLatin1String("panelCaptions")) {
                SetzeFarbe(w, lay.EingPanelColor_gc());
                TpzAlign::SetAlign(w, alTop);
            }
            if (name == QLatin1String("panelCaption"))
                ErstelleTitelGradientenDk5(f, w, false, false, true, false);
            if (name == QLatin1String("panelCaption1")) {
                SetzeFarbe(w, lay.EingCaptionPanelColor_gc());
                w->setVisible(false);
            }
            if (klein == QLatin1String("panelbuttonsdk3"))
                w->setVisible(false);
            if (klein == QLatin1String("panelbuttonsdk4")) {
                w->setVisible(true);
                TpzAlign::SetAlign(w, alBottom);
                EigeneSchrift(w);
                if (w->height() < lbW(f, 57))
                    lbSetzeHoehe(w, lbW(f, 57));
            }
        }
        if (Ist(w, enumVclKlasse::TLabel)) {
            schriftRegel(w);
            if (name == QLatin1String("lCaption1"))
                SetzeSchriftFarbe(w, lbSW(lay.EingCaptionPanelColor_gc()));
            QWidget* p = w->parentWidget();
            if (p && Ist(p, enumVclKlasse::TPanel) && pzTag(p) == 10004) {
                SetzeSchriftFarbe(w, lbP(hg, -60));
                w->move(0, w->y());
            }
        }
        if (Ist(w, enumVclKlasse::TSAPBtn))
            if (auto* sap = qobject_cast<TSAPBtn*>(w))
                sap->sapcolor = lay.SchalterColor_gc();
        if (auto* b = qobject_cast<QPushButton*>(w); b && b->isDefault())
            TabOrderNull(b);
    }

    lbPasseTextGroesseAn(textGross);
    TpzAlign::AusrichtenAlle(f);
    const bool ergebnis = FormDk4(f, true, mitscaleall, true, nullptr);
    // A form built on a layout opens at least as large as its layout asks for in the fonts just
    // set, so that no caption starts cut; a fixed-size form keeps its size.
    if (QLayout* l = f->layout()) {
        l->invalidate();
        l->activate();
        f->resize(f->size().expandedTo(l->totalSizeHint()));
    }
    ToUiAnbindung::SQLMonitor(QStringLiteral("ToLayoutBasis.FormLayout out"));
    return ergebnis;
}

void ToLayoutBasis::TabOrderNull(QWidget* w)
{
    QWidget* p = w ? w->parentWidget() : nullptr;
    if (!p)
        return;
    // The siblings that take the focus by Tab, in their present order.
    QList<QWidget*> geschwister;
    QWidget* fenster = w->window();
    QWidget* x = fenster;
    for (int i = 0; i < 10000; ++i) {
        x = x->nextInFocusChain();
        if (!x || x == fenster)
            break;
        if (x != w && x->parentWidget() == p && (x->focusPolicy() & Qt::TabFocus))
            geschwister << x;
    }
    QWidget* vorher = w;
    for (QWidget* g : geschwister) {
        QWidget::setTabOrder(vorher, g);
        vorher = g;
    }
}

// --- title strip, sub-heading bar, picture panel --------------------------------------------

void ToLayoutBasis::ErstelleTitelGradientenDk5(
    TpzForm* f, QWidget* p, bool bigpages, bool vollseite, bool mitDk5Logo, bool titelwechselbar)
{
    if (!f)
        return;
    QWidget* S = p;
    if (!S) {
        auto* neu = new TpzPanel(f);
        neu->show();
        S = neu;
    }
    styleweg(S);
    LastGradientPanel = S;

    QString kopfText;
    for (QWidget* c : lbKinder(S)) {
        if (Ist(c, enumVclKlasse::TLabel)) {
            c->setVisible(false);
            if (vollseite && kopfText.isEmpty())
                kopfText = lbText(c);
        } else if (Ist(c, enumVclKlasse::TPanel) || Ist(c, enumVclKlasse::TSRGradient)) {
            c->setVisible(false);
        }
    }
    if (!bigpages && !vollseite)
        TpzAlign::SetAlign(S, alTop);

    lbSetzeHoehe(S, lbW(f, 40));
    lbOhneRand(S);

    TpzPaintPanel* Q = nullptr;
    const TColor B = ToUiAnbindung::HintergrundColor_gc();
    if (vollseite) {
        lbSetzeHoehe(S, lbW(f, 80));
        Q = new TpzPaintPanel(S);
        Q->SetColor(Farbe(S));
        Q->BevelOuter = bvNone;
        Q->BevelInner = bvNone;
        Q->SetMuster(ePaintPSeiten);
        Q->show();
        TpzAlign::SetAlign(Q, alClient);
        if (mitDk5Logo)
            LogokleinObenrechts(f, Q, S->objectName());
    }

    const TColor K = ColorSwitch_gc(ToUiAnbindung::Layout().EingCaptionPanelColor_gc(),
        QStringLiteral("Menu"), QStringLiteral("ItemHighlight"));
    const auto neuerVerlauf = [S](TAlign a) {
        auto* g = new TpzGradient(S);
        g->Buffered = true;
        g->SetDirection(TGradientDirection::gdDownRight);
        g->SetStepWidth(1);
        g->SetStyle(TGradientStyle::gsVertical);
        g->show();
        TpzAlign::SetAlign(g, a);
        return g;
    };
    TpzGradient* G1 = neuerVerlauf(alTop);
    if (!vollseite) {
        lbSetzeHoehe(G1, lbW(f, 13));
        G1->SetStartColor(lbP(K, 10));
        G1->SetEndColor(lbP(K, 10));
        SetzeFarbe(S, lbP(K, 10));
        G1->move(G1->x(), lbW(f, 10));
    } else {
        lbSetzeHoehe(G1, S->height() / 2);
        G1->SetStartColor(lbP(B, 40));
        G1->SetEndColor(lbP(B, 10));
        G1->setVisible(false);
    }
    TpzGradient* G2 = neuerVerlauf(alClient);
    if (!vollseite) {
        lbSetzeHoehe(G2, lbW(f, 26));
        G2->SetStartColor(lbP(K, 10));
        G2->SetEndColor(lbP(K, 10));
    } else {
        lbSetzeHoehe(G2, S->height() / 2);
        G2->SetStartColor(B);
        G2->SetEndColor(lbP(B, 10));
        G2->setVisible(false);
    }
    TpzAlign::Ausrichten(S);

    auto* L = new QLabel(vollseite ? static_cast<QWidget*>(Q) : S);
    L->setTextFormat(Qt::PlainText);
    L->setAutoFillBackground(false);
    L->show();
    LastGradientLabel = L;

    if (vollseite) {
        L->setText(kopfText);
    } else {
        for (QObject* o : f->findChildren<QObject*>())
            if (Ist(o, enumVclKlasse::TLabel) && o->objectName() == QLatin1String("lCaption1")) {
                L->setText(lbText(o));
                break;
            }
    }
    for (QWidget* c : lbKinder(S)) {
        if (!Ist(c, enumVclKlasse::TPanel))
            continue;
        const QList<QWidget*> innen = lbKinder(c);
        if (!innen.isEmpty() && Ist(innen.first(), enumVclKlasse::TLabel))
            L->setText(lbText(innen.first()));
        if (!L->text().isEmpty())
            break;
    }
    if (L->text().isEmpty())
        L->setText(f->windowTitle());

    if (!bigpages && !vollseite)
        f->setWindowTitle(QString());

    const int links = bigpages ? lbW(f, 20) : (p ? lbW(f, 16) : lbW(f, 20));
    QFont lf = L->font();
    lf.setFamily(QStringLiteral("Segoe UI"));
    lf.setPointSize(lbW(f, 14, true));
    lf.setBold(false);
    lf.setItalic(false);
    lf.setUnderline(false);
    lf.setStrikeOut(false);
    lf.setResolveMask(QFont::AllPropertiesResolved);
    L->setFont(lf);
    L->adjustSize();
    L->move(links, lbW(f, 8));

    if (titelwechselbar)
        L->setObjectName(QStringLiteral("lCaption1l") + S->objectName());

    if (vollseite) {
        auto* I = new QLabel(Q);
        I->setProperty("vcl", QStringLiteral("TImage"));
        // Kept for the page-picture routine; never placed.
        auto* V = new QLabel(f);
        V->setProperty("vcl", QStringLiteral("TImage"));
        V->setVisible(false);
        SetzeTitelBild(I, V, L->text().toUpper());
        I->adjustSize();
        I->move(I->x(), 0);
        if (!I->pixmap().isNull())
            I->move(I->x(), lbW(f, 80 - I->pixmap().height()));
        I->setScaledContents(true);
        I->setGeometry(lbW(f, 30), I->y(), lbW(f, I->width()), lbW(f, I->height()));
        I->show();

        lf.setFamily(QStringLiteral("Segoe UI"));
        const TSkalFormZustand z = f->SkalZustand();
        lf.setPointSize(Winskal.vergroessert(&z) ? lbW(f, 16, true) : lbW(f, 20, true));
        L->setFont(lf);
        L->adjustSize();
        L->move(I->x() + I->width() + lbW(f, 16), S->height() - L->height() - lbW(f, 2));
    }

    TColor schrift = lbSW(Farbe(L->parentWidget()));
    if (schrift == 0)
        schrift = lbP(0, 10);
    SetzeSchriftFarbe(L, schrift);
}

void ToLayoutBasis::ErstelleUntertitelDk5(QWidget* f, QWidget* p, bool)
{
    if (!p)
        return;
    if (QWidget* eltern = p->parentWidget())
        SetzeFarbe(p, Farbe(eltern));
    lbOhneRand(p);
    if (auto* pp = qobject_cast<TpzPanel*>(p))
        pp->BorderWidth = 0;
    SetzeSchriftFarbe(p, lbP(ToUiAnbindung::Layout().HGColorEingFenster_gc(), -60));
    const int rand = lbWS(f, 15);
    if (p->x() < rand) {
        p->setGeometry(rand, p->y(), p->width() - (rand - p->x()), p->height());
    }
    for (QWidget* c : lbKinder(p)) {
        if (!Ist(c, enumVclKlasse::TLabel))
            continue;
        QFont lf = c->font();
        lf.setPointSize(lbWS(f, 13, true));
        lf.setBold(false);
        lf.setItalic(false);
        lf.setUnderline(false);
        lf.setStrikeOut(false);
        lf.setResolveMask(QFont::AllPropertiesResolved);
        c->setFont(lf);
        c->adjustSize();
        TpzAlign::SetAlign(c, alLeft);
        lbSetzeHoehe(p, p->height() + lbWS(f, 10));
        TpzAlign::Ausrichten(p);
        break;
    }
}

void ToLayoutBasis::ImageLinksDk5(QWidget*, QWidget* p, bool)
{
    if (!p || p->width() <= 0 || p->height() <= 0)
        return;
    QImage bild(p->size(), QImage::Format_ARGB32_Premultiplied);
    bild.fill(TColors::toQColor(Farbe(p)));
    QPixmap verlauf;
    if (ToBildressourcen* bilder = FormBildressourcen())
        verlauf = bilder->BildPixmap(QStringLiteral("imgverlauf"));
    if (!verlauf.isNull()) {
        QPainter maler(&bild);
        maler.drawPixmap(bild.rect(), verlauf);
    }
    auto* image = new QLabel(p);
    image->setProperty("vcl", QStringLiteral("TImage"));
    image->setScaledContents(true);
    image->setPixmap(QPixmap::fromImage(bild));
    image->show();
    TpzAlign::SetAlign(image, alClient);
}

void ToLayoutBasis::SchattenLeiste(TpzForm*, QWidget*, bool, bool, bool)
{
    // The shadow edge exists only with style colours, which this program never uses.
}

void ToLayoutBasis::LogokleinObenrechts(TpzForm*, QWidget*, const QString&) { }

// --- dialog styling -------------------------------------------------------------------------

bool ToLayoutBasis::FormDk4(TpzForm* f, bool, bool mitscaleall, bool mitscaleauto, QWidget* testobject)
{
    Q_UNUSED(testobject);
    if (!f)
        return false;
    ToUiAnbindung::SQLMonitor(QStringLiteral("ToLayoutBasis.FormDk4 in (") + f->objectName() + ')');
    const ToSetupLayout& lay = ToUiAnbindung::Layout();
    const QString fontName = lay.FontName();
    const QList<QObject*> komponenten = f->findChildren<QObject*>();
    const QList<QPointer<QLabel>> textGross = lbTextGross(f);

    // Controls with a font of their own keep all of it when the form's font changes below.
    for (QObject* o : komponenten)
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow() && HatEigeneSchrift(w))
            EigeneSchrift(w);

    QFont formSchrift = f->font();
    formSchrift.setPointSize(lay.FontSize() > 0 ? lay.FontSize() : 9);
    f->setFont(formSchrift);
    const bool faktoren = f->BerechneFontFaktor(false);
    const double fw = f->Form_SkalFaktorFontWidth, fh = f->Form_SkalFaktorFontHeight,
                 ff = f->Form_SkalFaktorFontFont;
    if (!fontName.isEmpty()) {
        formSchrift.setFamily(fontName);
        f->setFont(formSchrift);
    }
    if (faktoren)
        f->resize(lbRund(f->width() * fw), lbRund(f->height() * fh));

    using K = enumVclKlasse;
    // Font name and bold rule: the first group only when the font was Arial, the second always.
    static const K kLbArialGruppe[]
        = { K::TLabel, K::TRadioButton, K::TEdit, K::TGroupBox, K::TListBox, K::TCheckListBox, K::TStaticText,
              K::TRadioGroup, K::TControlList, K::TPanel, K::TButton, K::TSpeedButton, K::TCheckBox };
    static const K kLbImmerFett[] = { K::TCheckListBox, K::TStaticText, K::TRadioGroup, K::TControlList };
    static const K kLbGroessenKlassen[] = { K::TRadioButton, K::TSpeedButton, K::TButton, K::TLabel, K::TEdit,
        K::TPzTextFileViewer, K::TGroupBox, K::TListBox, K::TComboBox, K::TStaticText, K::TRadioGroup,
        K::TMemo, K::TRichEdit, K::TFPUrlLabel, K::TCheckBox, K::TPanel };

    for (QObject* o : komponenten) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow())
            continue;
        if (fontName == QLatin1String("Segoe UI")) {
            for (K k : kLbArialGruppe) {
                if (!Ist(w, k))
                    continue;
                QFont wf = w->font();
                const bool warArial = wf.family() == QLatin1String("Arial");
                bool geaendert = false;
                if (warArial) {
                    wf.setFamily(fontName);
                    geaendert = true;
                }
                const bool immer = std::find(std::begin(kLbImmerFett), std::end(kLbImmerFett), k)
                    != std::end(kLbImmerFett);
                if ((warArial || immer) && lbIstFett(wf)) {
                    wf.setBold(false);
                    wf.setFamily(QStringLiteral("Segoe UI Semibold"));
                    geaendert = true;
                }
                if (geaendert) {
                    wf.setResolveMask(QFont::AllPropertiesResolved);
                    w->setFont(wf);
                }
            }
        }
        if (faktoren)
            w->setGeometry(
                lbRund(w->x() * fw), lbRund(w->y() * fh), lbRund(w->width() * fw), lbRund(w->height() * fh));
        if (faktoren && HatEigeneSchrift(w)
            && std::any_of(std::begin(kLbGroessenKlassen), std::end(kLbGroessenKlassen),
                [w](K k) { return Ist(w, k); })) {
            QFont wf = w->font();
            if (wf.pointSizeF() > 0)
                wf.setPointSize(lbRund(wf.pointSizeF() * ff));
            else if (wf.pixelSize() > 0)
                wf.setPixelSize(lbRund(wf.pixelSize() * ff));
            wf.setResolveMask(QFont::AllPropertiesResolved);
            w->setFont(wf);
        }
        AnpassungButtonRand(w, fw);
        if (Ist(w, K::TSAPLinie))
            w->resize(w->width(), 1);
        if (auto* grid = qobject_cast<QTableWidget*>(w)) {
            if (faktoren)
                for (int c = 0; c < grid->columnCount(); ++c)
                    grid->setColumnWidth(c, lbRund(grid->columnWidth(c) * fw));
            const QFontMetrics fm(grid->font());
            const int zeile = lbRund(GridZeilenFaktor * fm.height());
            // The header would otherwise hold rows at its style's minimum.
            QHeaderView* kopf = grid->verticalHeader();
            kopf->setMinimumSectionSize(std::min(kopf->minimumSectionSize(), zeile));
            kopf->setDefaultSectionSize(zeile);
        }
    }

    for (QObject* o : komponenten)
        if (auto* e = qobject_cast<TpzEdit*>(o))
            e->InitEnterExit();

    TpzAlign::AusrichtenAlle(f);
    const QRect desktop = ToUiAnbindung::AllDesktop();
    const bool maximiert = f->windowState() & Qt::WindowMaximized;
    if (f->width() > desktop.width() - 50 && !maximiert && lbVeraenderbar(f))
        f->resize(desktop.width() - 50, f->height());
    if (f->height() > desktop.height() - 50 && !maximiert && lbVeraenderbar(f))
        f->resize(f->width(), desktop.height() - 50);

    AnpassungButtonsDk5(f, f);
    styleweg(f);
    lbPasseTextGroesseAn(textGross);

    bool ergebnis = false;
    if (mitscaleall) {
        TSkalFormZustand z = f->SkalZustand();
        ergebnis = Winskal.ScaleForm(f, z, mitscaleauto, lbVeraenderbar(f));
        f->Form_neuscaled = z.Form_neuscaled;
        f->Form_SkalFaktorRescale = z.Form_SkalFaktorRescale;
    }
    ToUiAnbindung::SQLMonitor(QStringLiteral("ToLayoutBasis.FormDk4 out"));
    return ergebnis;
}

// --- page windows ---------------------------------------------------------------------------

void ToLayoutBasis::FormLayoutDk5(QFrame* bevelunten, QFrame* bevelunten2, TpzPaintPanel* panelunten,
    TpzPaintPanel* panelbuttonsdk4, int paneluntenheight, TpzPaintPanel* pForm, QWidget* panelCalllIstoben,
    TpzForm* f, bool mitDk5Logo, bool mitMuster)
{
    if (paneluntenheight == 0)
        paneluntenheight = lbW(f, 120);
    if (f)
        styleweg(f);
    if (mitMuster && pForm)
        pForm->SetMuster(ePaintPSeiten);
    if (bevelunten)
        bevelunten->setVisible(false);
    if (bevelunten2)
        bevelunten2->setVisible(false);

    if (panelunten) {
        const QList<QWidget*> kinder = lbKinder(panelunten);
        const bool hatVerlauf = std::any_of(
            kinder.begin(), kinder.end(), [](QWidget* c) { return Ist(c, enumVclKlasse::TSRGradient); });
        if (!hatVerlauf) {
            auto* g = new TpzGradient(panelunten);
            g->Buffered = true;
            g->SetDirection(TGradientDirection::gdDownRight);
            g->SetStepWidth(1);
            g->resize(g->width(), lbW(f, 2));
            g->SetStyle(TGradientStyle::gsHorizontal);
            g->SetStartColor(0x00FFFFFF);
            g->SetEndColor(Farbe(f));
            g->show();
            TpzAlign::SetAlign(g, alTop);

            auto* abstand = new TpzPaintPanel(panelunten);
            abstand->setObjectName(QStringLiteral("panelAbstandUnten"));
            abstand->resize(abstand->width(), KleinesFenster(f) ? lbW(f, 8) : lbW(f, 30));
            if (mitMuster)
                abstand->SetMuster(ePaintPSeiten);
            abstand->SetColor(Farbe(panelunten));
            abstand->BevelOuter = bvNone;
            abstand->BevelInner = bvNone;
            abstand->move(abstand->x(), 0);
            abstand->show();
            TpzAlign::SetAlign(abstand, alTop);
            // Far down, the gradient comes after the spacer.
            g->move(g->x(), 1000);
            TpzAlign::Ausrichten(panelunten);
        }
        AnpassungPanelUnten(f, paneluntenheight, panelunten, panelbuttonsdk4);
        if (mitMuster) {
            panelunten->SetMuster(ePaintPSeitenHell);
            if (panelbuttonsdk4)
                panelbuttonsdk4->SetMuster(ePaintPSeitenHell);
        }
        if (panelbuttonsdk4) {
            QList<QWidget*> alle { panelbuttonsdk4 };
            alle += panelbuttonsdk4->findChildren<QWidget*>();
            for (QWidget* w : alle) {
                if (!Ist(w, enumVclKlasse::TpzBitBtn))
                    continue;
                if (mitMuster)
                    ButtonDurchsichtig(w);
                if (QWidget* eltern = w->parentWidget(); eltern && Ist(eltern, enumVclKlasse::TPanel))
                    SetzeSchriftFarbe(w, lbSW(Farbe(eltern)));
            }
        }
    }
    ErstelleTitelGradientenDk5(f, panelCalllIstoben, false, true, mitDk5Logo, false);
}

void ToLayoutBasis::AnpassungPanelUnten(
    TpzForm* f, int paneluntenheight, QWidget* panelunten, QWidget* panelbuttonsdk4)
{
    const bool klein = KleinesFenster(f);
    const int h = paneluntenheight;
    const auto einer = [f, h](std::initializer_list<int> werte) {
        for (int v : werte)
            if (h == v || h == lbW(f, v))
                return true;
        return false;
    };
    if (panelunten) {
        const bool kuerzer = klein && (h == lbW(f, 120) || einer({ 170, 180 }));
        lbSetzeHoehe(panelunten, kuerzer ? lbW(f, 100) : h);
    }
    if (panelbuttonsdk4) {
        panelbuttonsdk4->setGeometry(
            panelbuttonsdk4->x(), lbW(f, 32), panelbuttonsdk4->width(), h - lbW(f, 45));
        if (klein && einer({ 120, 170, 150, 80 }))
            panelbuttonsdk4->move(panelbuttonsdk4->x(), lbW(f, 10));
    }
}

void ToLayoutBasis::AnpassungLayoutBrow(TpzForm* tf, TpzPaintPanel* pForm, QWidget*, QWidget* paneloben,
    TpzPaintPanel* panelunten, QWidget*, TpzGradient* gradientoben, TpzGradient* gradientunten,
    QFrame* bevelunten, QFrame* bevelunten2, QLabel* lcaption, QWidget*, TpzPaintPanel* panelbuttonsdk4,
    int btnheight, TpzPaintPanel*, TpzPaintPanel*, TpzPaintPanel*, TpzPaintPanel*, bool mitMuster, bool,
    int untenheight)
{
    const TColor b = ToUiAnbindung::HintergrundColor_gc();
    if (panelunten) {
        panelunten->BevelOuter = bvNone;
        panelunten->SetColor(b);
        SetzeSchriftFarbe(panelunten, lbSW(b));
        const int sechs = tf ? tf->Wert2ScreenX(6, false, eFontFaktorHeight) : 6;
        lbSetzeHoehe(panelunten, btnheight + sechs);
    }
    if (gradientoben) {
        gradientoben->SetStartColor(lbP(b, 50));
        gradientoben->SetEndColor(b);
    }
    if (gradientunten) {
        gradientunten->SetStartColor(b);
        gradientunten->SetEndColor(lbP(b, 50));
    }
    if (paneloben)
        SetzeFarbe(paneloben, b);
    if (lcaption)
        SetzeSchriftFarbe(lcaption, ToUiAnbindung::Layout().UeberschriftColorKlassisch_gc());
    if (panelbuttonsdk4) {
        panelbuttonsdk4->setGeometry(0, lbW(tf, 5),
            panelunten ? panelunten->width() : panelbuttonsdk4->width(), panelbuttonsdk4->height());
        if (panelunten)
            panelbuttonsdk4->SetColor(panelunten->Color());
    }
    FormLayoutDk5(bevelunten, bevelunten2, panelunten, panelbuttonsdk4, untenheight, pForm, paneloben, tf,
        mitMuster, true);
    Win10Schalterleiste(panelbuttonsdk4, 10, true);
    if (panelbuttonsdk4)
        panelbuttonsdk4->setVisible(true);
}

QString ToLayoutBasis::PageCaption(QWidget* page)
{
    QString caption;
    // Returns when a caption was found after a child.
    std::function<bool(QWidget*)> suche = [&](QWidget* w) {
        for (QWidget* c : lbKinder(w)) {
            if (pzTag(c) == 10013) {
                for (QWidget* titel : lbKinder(c))
                    if (pzTag(titel) == 10001)
                        for (QWidget* l : lbKinder(titel))
                            if (pzTag(l) == 10003)
                                caption = lbText(l);
            } else if (!Ist(c, enumVclKlasse::TLabel)) {
                suche(c);
            }
            if (!caption.isEmpty())
                return true;
        }
        return false;
    };
    if (page)
        suche(page);
    return caption;
}

void ToLayoutBasis::PagesSetCaption(QWidget* f, QWidget* page, bool dk)
{
    if (!dk || !f)
        return;
    // The caption passes the 8-bit code page: characters outside it do not survive.
    const QString caption = Cp1252::toUnicode(Cp1252::fromUnicode(PageCaption(page)));
    if (caption.isEmpty())
        return;
    for (QObject* o : f->findChildren<QObject*>())
        if (o->objectName().startsWith(QLatin1String("lCaption1l")))
            lbSetzeText(o, caption);
}

// --- button pictures ------------------------------------------------------------------------

namespace {

struct LbKindBild
{
    TpzBitBtnKind kind;
    const char* bild;
};

// The 24- and 32-pixel (and a few smaller) pictures of the button kinds.
constexpr LbKindBild kLbKindBilder[] = {
    { bkOK, "imgbtnok24" },
    { bkCancel, "imgbtnabbrechen24" },
    { bkHelp, "imgbtnhilfe24" },
    { bkYes, "imgbtnok24" },
    { bkNo, "imgbtnabbrechen24" },
    { bkClose, "imgbtnclose24" },
    { bkWeiter, "imgbtnweiter24" },
    { bkZurueck, "imgbtnzurueck24" },
    { bkUebernahme, "imgbtnuebernahme24" },
    { bkDruck, "imgbtndrucken24" },
    { bkNeu, "imgbtnneu24" },
    { bkAendern, "imgbtnaendern24" },
    { bkLoeschen, "imgbtnpapierkorb24" },
    { bkZusatz, "imgbtnweiterefunktionen24" },
    { bkSuche, "imgbtnsuche24" },
    { bkStat, "imgbtndiagramm24" },
    { bkGHelp, "imgbtnhilfe32" },
    { bkGClose, "imgbtnclose32" },
    { bkGDruck, "imgbtndrucken32" },
    { bkGNeu, "imgbtnneu32" },
    { bkGAendern, "imgbtnaendern32" },
    { bkGLoeschen, "imgbtnpapierkorb32" },
    { bkGSuche, "imgbtnsuche32" },
    { bkGEinlesen, "imgbtnimport32" },
    { bkOption, "imgbtnoptionen24" },
    { bkGOption, "imgbtnoptionen32" },
    { bkGHistory, "imgbtnhistory32" },
    { bkGAuswahlblau, "imgbtnauswahlblau32" },
    { bkGExport, "imgbtnexport32" },
    { bkExport, "imgbtnexport24" },
    { bkGKopie, "imgbtnkopie32" },
    { bkGAmpelrot, "imgbtnstop32" },
    { bkGAmpelgruen, "imgbtnstart32" },
    { bkGListe, "imgbtnlisteneu32" },
    { bkGTabelle, "imgbtnstattabelle32" },
    { bkGStatistik, "imgbtndiagramm32" },
    { bkGStart, "imgbtnstart32" },
    { bkGDiagramm, "imgbtndiagramm32" },
    { bkGHTML, "imgbtnhtml32" },
    { bkHTML, "imgbtnhtml24" },
    { bkGKarte, "imgbtnglobus32" },
    { bkGLabel, "imgbtnqsl32" },
    { bkKAbbruch, "imgbtnabbrechen15" },
    { bkKFAV, "imgbtnfavorit15" },
    { bkGAuswahlKeine, "imgbtnhakenkeiner_32" },
    { bkExportEMail, "imgbtnexportemail24" },
    { bkGAuswahlrotAlle, "imgbtnauswahlrotalle32" },
    { bkGSpalten, "imgbtnspalten32" },
    { bkGDruckvorschau, "imgbtndruckvorschau32" },
    { bkGExportEMail, "imgbtnexportemail32" },
    { bkGSat, "imgbtnsat32" },
    { bkGReset, "imgbtnreseto32" },
    { bkGZurueck, "imgbtnzurueck32" },
    { bkGUhrzeit, "imgbtnuhr32" },
    { bkGNotiz, "imgbtnnotiz32" },
    { bkGCallbook, "imgbtnf832" },
    { bkGLex, "imgbtnlex32" },
    { bkGSpeichern, "imgbtnspeichern32" },
    { bkSpeichern, "imgbtnspeichern24" },
    { bkKClose, "imgbtnClose15" },
    { bkKClose12, "imgbtnclose12" },
    { bkGF11, "imgbtnf1132" },
    { bkUhrzeit, "imgbtnuhr24" },
    { bkSAT, "imgbtnsat24" },
    { bkCallbook, "imgbtnF824" },
    { bkLabel, "imgbtnqsl24" },
    { bkTabelle, "imgbtnstattabelle24" },
    { bkF11, "imgbtnF1124" },
    { bkReset, "imgbtnreseto24" },
    { bkKarte, "imgbtnglobus24" },
    { bkNotiz, "imgbtnnotiz24" },
    { bkListe, "imgbtnlisteneu24" },
    { bkGRundeNeu, "imgbtnrundeneu32" },
    { bkGRundeAendern, "imgbtnrundeaendern32" },
    { bkGRundeAbmelden, "imgbtnrundeabmelden32" },
    { bkGRundeAlleabmelden, "imgbtnrundealleabmelden32" },
    { bkGQSLsetzen, "imgbtnmarkieren32" },
    { bkGweitereFunktionen, "imgbtnweiterefunktionen32" },
    { bkweitereFunktionen, "imgbtnweiterefunktionen24" },
    { bkAward, "imgbtnaward24" },
    { bkGAward, "imgbtnaward32" },
    { bkGBackup, "imgbtnbackup32" },
    { bkGRestore, "imgbtnrestore32" },
    { bkGAutorestore, "imgbtnautorestore32" },
    { bkKHilfe, "imgbtnhilfe15" },
    { bkKNeu, "imgbtnneu15" },
    { bkKLoeschen, "imgbtnpapierkorb15" },
    { bkKDatum, "imgbtnkalender15" },
    { bkKUhrzeit, "imgbtnuhr15" },
    { bkKSpeichern, "imgbtnspeichern15" },
    { bkKUebernahme, "imgbtnUebernahme15" },
    { bkKDocAuswahl, "imgbtndocoeffnen14" },
    { bkKWeblink, "imgbtninternet14" },
    { bkGAktivieren, "imgbtnaktivieren32" },
    { bkAktivieren, "imgbtnaktivieren24" },
    { bkGhaken1blau, "imgbtnhakenblau1_32" },
    { bkhaken1blau, "imgbtnhakenblau1_24" },
    { bkGhaken1rot, "imgbtnhakenrot1_32" },
    { bkhaken1rot, "imgbtnhakenrot1_24" },
    { bkGhaken1gruen, "imgbtnhakengruen1_32" },
    { bkHaken1gruen, "imgbtnhakengruen1_24" },
    { bkGhaken3blau, "imgbtnhakenblau3_32" },
    { bkhaken3blau, "imgbtnhakenblau3_24" },
    { bkGhaken3rot, "imgbtnhakenrot3_32" },
    { bkhaken3rot, "imgbtnhakenrot3_24" },
    { bkGhaken3gruen, "imgbtnhakengruen3_32" },
    { bkHaken3gruen, "imgbtnhakengruen3_24" },
    { bkGAbgleich, "imgbtndatenabgleich32" },
    { bkAbgleich, "imgbtndatenabgleich24" },
    { bkGArchiv, "imgbtnarchiv32" },
    { bkArchiv, "imgbtnarchiv24" },
    { bkGInfo, "imgbtninfo32" },
    { bkGKarteWelt, "imgbtnkartewelt32" },
    { bkGKarteEU, "imgbtnkarteeu32" },
    { bkGStatErweitert, "imgbtnstaterweitert32" },
    { bkDNLog, "imgbtndnlog24" },
    { bkGDNLog, "imgbtndnlog32" },
    { bkGHinzufuegen, "imgbtnhinzufuegen" },
    { bkGOK, "imgbtnok32" },
    { bkDateiSuchen, "imgbtndateisuchen24" },
    { bkGDateiSuchen, "imgbtndateisuchen32" },
    { bkOrdnerSuchen, "imgbtnordnersuchen24" },
    { bkGOrdnerSuchen, "imgbtnordnersuchen32" },
    { bkEinlesen, "imgbtnimport24" },
    { bkKopie, "imgbtnkopie24" },
    { bkkKopie, "imgbtnkopie15" },
    { bkkPfeilschwarz, "imgbtnpfeilschwarz15" },
    { bkGNetzwerk, "imgbtnnetzwerk32" },
    { bkGSlide, "imgslide32" },
    { bkSlide, "imgslide24" },
    { bkkSlide, "imgslide18" },
    { bkGvor, "imgvor32" },
    { bkVor, "imgvor24" },
    { bkkVor, "imgvor18" },
    { bkGzur, "imgzur32" },
    { bkZur, "imgzur24" },
    { bkkZur, "imgzur18" },
    { bkGPause, "imgpause32" },
    { bkPause, "imgpause24" },
    { bkkPause, "imgpause18" },
    { bkGStop, "imgstop32" },
    { bkStop, "imgstop24" },
    { bkkStop, "imgstop18" },
    { bkGLupe, "imgLupe32" },
    { bkqslvaendern, "imgqslvaendern32" },
    { bkqslvansicht32, "imgqslvansicht32" },
    { bkqslvingruppe32, "imgqslvingruppe32" },
    { bkqslvausgruppe32, "imgqslvausgruppe32" },
    { bkqslvgruppeneu32, "imgqslvgruppeneu32" },
    { bkqslvloeschen32, "imgqslvloeschen32" },
    { bkqslvneu32, "imgqslvneu32" },
    { bkqslvslide32, "imgqslvslide32" },
    { bkLeuchtpunktgrau, "imgleuchtpunktgraupng15" },
    { bkLeuchtpunktGruen, "imgleuchtpunktgruenpng15" },
    { bkLeuchtpunktHellgruen, "imgleuchtpunkthgruenpng15" },
    { bkLeuchtpunktRot, "imgleuchtpunktrotpng15" },
    { bkLeuchtstrichgrau, "imgbtnstrichgraupng" },
    { bkLeuchtstrichGruen, "imgbtnstrichgruenpng" },
    { bkLeuchtstrichRot, "imgbtnstrichrotpng" },
    { bkLeuchtpunktGelb, "imgleuchtpunktgelbpng15" },
    { bkGEQSLFotobox, "imgbtneQSLFotobox32" },
    { bkkOK, "imgbtnok18" },
};

constexpr ToLayoutBasis::GlyphEintrag kLbGlyphen[] = {
    { bkKZurueck, u'\uE0A6', u'\u2B60', "webbrow-zurueck", "imgbtnzurueck15" },
    { bkKVorwaerts, u'\uE0AB', u'\u2B62', "webbrow-vorwaerts", "imgbtnweiter15" },
    { bkKReset, u'\uE149', u'\u2B6E', "webbrow-reset", "imgbtnreseto15" },
    { bkKOption, u'\uE700', u'\u2261', "webbrow-setup", "imgbtnoptionen15" },
    { bkKEditUp, u'\uE71E', u'\u1675', "lupe_rechts_dgrau", "imgbtnaendern15" },
    { bkKZoom, u'\uE2B4', u'\uE2B4', "webbrow-zoom", "imgbtnzoom15" },
    { bkLupe, u'\uE094', 0, "lupe_rechts_dgrau", "imgLupe24" },
};

void lbGibBild(TpzBitBtn* t, const QString& name)
{
    // An image component without a picture changes nothing.
    const QImage bild = FormBildressourcen()->Bild(name);
    if (!bild.isNull())
        t->SetImageNormal(bild);
}

} // namespace

QString ToLayoutBasis::KindBildname(TpzBitBtnKind k, bool useThemes)
{
    if (k == bkHome)
        return QStringLiteral("imgbtnhome24");
    if (k == bkGHome)
        return useThemes ? QStringLiteral("imgbtnhome32") : QStringLiteral("imgbtnhome24");
    for (const LbKindBild& e : kLbKindBilder)
        if (e.kind == k)
            return QLatin1String(e.bild);
    return {};
}

const ToLayoutBasis::GlyphEintrag* ToLayoutBasis::KindGlyph(TpzBitBtnKind k)
{
    for (const GlyphEintrag& e : kLbGlyphen)
        if (e.kind == k)
            return &e;
    return nullptr;
}

QString ToLayoutBasis::ListenBildname(const QString& tabellenName, TColor schriftFarbe)
{
    const bool weiss = TColors::ColorToRGB(schriftFarbe) == 0x00FFFFFF;
    if (tabellenName.contains(QLatin1String("_dgrau"))) {
        QString n = tabellenName;
        return weiss ? n.replace(QLatin1String("_dgrau"), QLatin1String("_weiss")) : n;
    }
    return tabellenName + (weiss ? QLatin1String("_weiss") : QLatin1String("_schwarz"));
}

void ToLayoutBasis::AnpassungButtonRand(QWidget* w, double fw)
{
    auto* b = qobject_cast<TpzBitBtn*>(w);
    if (!b || b->FMargin <= 0 || fw <= 1.2)
        return;
    b->SetMargin((b->font().pointSize() - 9) * 3);
}

void ToLayoutBasis::ButtonDurchsichtig(QWidget* w)
{
    if (auto* b = qobject_cast<TpzBitBtn*>(w)) {
        b->zeigehauptuntergrund_startseiten = 2;
        b->update();
    }
}

void ToLayoutBasis::AnpassungButtonsDk5(QWidget* f, TpzForm* ff)
{
    if (!f)
        return;
    // The buttons of the typed fields are their own children; walking a form's components meets
    // them as well, so each is styled by its field's rule and skipped as a plain button.
    const bool istForm = qobject_cast<TpzForm*>(f);
    const QList<QObject*> teile
        = istForm ? f->findChildren<QObject*>() : QList<QObject*>(f->children().begin(), f->children().end());
    for (QObject* o : teile) {
        if (auto* b = qobject_cast<TpzBitBtn*>(o)) {
            if (!qobject_cast<TpzEdit*>(b->parentWidget()))
                AnpassungEinButtonDk5(b, false, ff);
            continue;
        }
        auto* e = qobject_cast<TpzEdit*>(o);
        if (!e)
            continue;
        if (auto* h = qobject_cast<TpzHole*>(e))
            AnpassungEinButtonDk5(h->btn, false, ff);
        else if (auto* d = qobject_cast<TpzDatum*>(e))
            AnpassungEinButtonDk5(d->btn, false, ff);
        AnpassungEinButtonDk5(e->btnauswahlbox(), false, ff);
    }
}

void ToLayoutBasis::AnpassungEinButtonDk5(TpzBitBtn* t, bool, TpzForm*)
{
    if (!t)
        return;
    TpzBitBtnKind kind = t->pzKindDk5();
    if (kind == bkCustom)
        kind = t->pzKind();
    if (!FormBildressourcen())
        return;

    if (const GlyphEintrag* g = KindGlyph(kind)) {
        if (!t->pzVirtSchrift) {
            lbGibBild(t, QLatin1String(g->bild));
            return;
        }
        t->SetpzKind(bkCustom);
        t->SetpzKindDk5(bkCustom);
        if (!t->Glyph().isNull())
            t->SetGlyph(QImage());
        QFont f = t->font();
        if (g->mdl2 && ScreenSS.fontexists(QStringLiteral("Segoe MDL2 Assets"))) {
            f.setFamily(QStringLiteral("Segoe MDL2 Assets"));
            t->setFont(f);
            t->SetCaption(QString(QChar(g->mdl2)));
            return;
        }
        if (g->symbol && ScreenSS.fontexists(QStringLiteral("Segoe UI Symbol"))) {
            f.setFamily(QStringLiteral("Segoe UI Symbol"));
            t->setFont(f);
            t->SetCaption(QString(QChar(g->symbol)));
            return;
        }
        t->SetImages(FormBildressourcen()->virtualimagelistrechts_15());
        t->SetImageName(ListenBildname(QLatin1String(g->liste), SchriftFarbe(t)));
        t->SetCaption(QString());
        return;
    }

    const QString name = KindBildname(kind, UseThemes());
    if (name.isEmpty())
        return;
    lbGibBild(t, name);
    if (kind == bkHome || kind == bkGHome)
        t->SetCaption(Uebersetze(QStringLiteral("&Startseite")));
}
