#include "ui/TpzBitBtn.h"

#include "base/ToWinskal.h"
#include "ui/ToBildressourcen.h"
#include "ui/TpzForm.h"
#include "ui/TpzGdi.h"
#include "ui/TpzPanel.h"
#include "ui/UiHooks.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>

using TColors::toQColor;

namespace {

struct KindZeile
{
    const char* caption; // nullptr: the kind leaves the caption as it is
    int modalResult;
};

// Captions and modal results of the kinds 1 to 61; the others have none.
const KindZeile kKindZeilen[62] = {
    { nullptr, 0 }, // bkCustom
    { "OK", 1 },
    { "Abbrechen", 2 },
    { "&Hilfe", 0 },
    { "&Ja", 6 },
    { "&Nein", 7 },
    { "&Schließen", 0 },
    { "Abbruch", 3 },
    { "&Wiederholen", 4 },
    { "&Ignorieren", 5 },
    { "&Alles", 12 },
    { "&Weiter", 15 },
    { "&Zurück", 16 },
    { "&Eigenschaften", 17 },
    { "&Übernehmen", 1 },
    { "&Drucken", 0 },
    { "&Neu", 0 },
    { "&Ändern", 0 },
    { "&Löschen", 0 },
    { "&Zusatz-|funktionen", 0 },
    { "&erweiterte|Suche", 0 },
    { "&Statistik", 0 },
    { "&Hilfe", 0 },
    { "&Schließen", 0 },
    { "&Drucken", 0 },
    { "&Neu", 0 },
    { "&Ändern", 0 },
    { "&Löschen", 0 },
    { "&erweiterte Suche", 0 },
    { "&Einlesen", 0 },
    { "&Optionen", 0 },
    { "&Optionen", 0 },
    { "&History", 0 },
    { "&Auswahl", 0 },
    { "&ZF", 0 },
    { "&Export", 0 },
    { "&Export", 0 },
    { "&Verschieben", 0 },
    { "&Kopieren", 0 },
    { "&Kopie", 0 },
    { "Warte", 0 },
    { "Stop", 0 },
    { "&QSO auflisten", 0 },
    { "&Liste", 0 },
    { "&Tabelle", 0 },
    { "&Statistik", 0 },
    { "&Matrix", 0 },
    { "&Start", 0 },
    { "&Diagramm", 0 },
    { "&HTML", 0 },
    { "&HTML", 0 },
    { "&Karte", 0 },
    { "&QSL-Label", 0 },
    { "", 0 }, // bkKSchliessen … bkKEditUp: empty caption
    { "", 0 },
    { "", 0 },
    { "", 0 },
    { "", 0 },
    { "", 0 },
    { "", 0 },
    { "", 0 },
    { "", 0 },
};

// The glyph resources of kinds 1 to 61: "PZBB" plus the kind's name without "bk".
const char* const kGlyphNamen[62] = {
    nullptr,
    "OK",
    "CANCEL",
    "HELP",
    "YES",
    "NO",
    "CLOSE",
    "ABORT",
    "RETRY",
    "IGNORE",
    "ALL",
    "WEITER",
    "ZURUECK",
    "EDIT",
    "UEBERNAHME",
    "DRUCK",
    "NEU",
    "AENDERN",
    "LOESCHEN",
    "ZUSATZ",
    "SUCHE",
    "STAT",
    "GHELP",
    "GCLOSE",
    "GDRUCK",
    "GNEU",
    "GAENDERN",
    "GLOESCHEN",
    "GSUCHE",
    "GEINLESEN",
    "OPTION",
    "GOPTION",
    "GHISTORY",
    "GAUSWAHLBLAU",
    "GZF",
    "GEXPORT",
    "EXPORT",
    "GMOVELR",
    "GCOPYLR",
    "GKOPIE",
    "GAMPELGELB",
    "GAMPELROT",
    "GAMPELGRUEN",
    "GLISTE",
    "GTABELLE",
    "GSTATISTIK",
    "GMATRIX",
    "GSTART",
    "GDIAGRAMM",
    "GHTML",
    "HTML",
    "GKARTE",
    "GLABEL",
    "KSCHLIESSEN",
    "KZURUECK",
    "KVORWAERTS",
    "KABBRUCH",
    "KRESET",
    "KFAV",
    "KOPTION",
    "KEDITDOWN",
    "KEDITUP",
};

QColor elternFarbe(const QWidget* w)
{
    const QWidget* parent = w->parentWidget();
    if (const auto* panel = qobject_cast<const TpzPanel*>(parent))
        return toQColor(panel->Color());
    if (parent)
        return parent->palette().color(parent->backgroundRole());
    return toQColor(TColors::clBtnFace);
}

// A Windows edge of one pixel around r (r's right and bottom are inclusive).
void zeichneKante(QPainter& p, const QRect& r, bool erhaben)
{
    const QColor hell = toQColor(TColors::clBtnHighlight);
    const QColor dunkel = toQColor(TColors::clBtnShadow);
    const QColor& obenLinks = erhaben ? hell : dunkel;
    const QColor& untenRechts = erhaben ? dunkel : hell;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(obenLinks);
    p.drawLine(r.left(), r.top(), r.right(), r.top());
    p.drawLine(r.left(), r.top(), r.left(), r.bottom());
    p.setPen(untenRechts);
    p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    p.drawLine(r.right(), r.top(), r.right(), r.bottom());
    p.restore();
}

} // namespace

void TpzBitBtn::zeichneFokusRahmen(QPainter& p, const QRect& r, const QColor& farbe)
{
    if (r.width() <= 0 || r.height() <= 0)
        return;
    // Every other pixel, in a checkerboard tied to the button's origin, so that the corners of
    // the frame and of neighbouring lines meet in the same dot pattern.
    auto punkt = [&](int x, int y) {
        if (((x + y) & 1) == 0)
            p.fillRect(x, y, 1, 1, farbe);
    };
    for (int x = r.left(); x <= r.right(); ++x) {
        punkt(x, r.top());
        punkt(x, r.bottom());
    }
    for (int y = r.top() + 1; y < r.bottom(); ++y) {
        punkt(r.left(), y);
        punkt(r.right(), y);
    }
}

TpzBitBtn::TpzBitBtn(QWidget* owner)
    : QPushButton(owner)
{
    resize(75, 35);
    setAttribute(Qt::WA_Hover, true);
    setMouseTracking(true);
    // Runs before the handlers connected later; the modal result is handed over afterwards.
    connect(this, &QAbstractButton::clicked, this, &TpzBitBtn::beiClicked);
}

TpzBitBtn::~TpzBitBtn() = default;

QString TpzBitBtn::KindCaption(TpzBitBtnKind k)
{
    if (int(k) >= 1 && int(k) <= 61 && kKindZeilen[k].caption)
        return QString::fromUtf8(kKindZeilen[k].caption);
    return QString();
}

QString TpzBitBtn::KindGlyphName(TpzBitBtnKind k)
{
    if (int(k) >= 1 && int(k) <= 61)
        return QStringLiteral("PZBB") + QLatin1String(kGlyphNamen[k]);
    if (k == bkSpeichernAlsDatei || k == bkExportEMail || k == bkExportWeb)
        return QStringLiteral("PZBBEXPORT");
    if (k == bkGSpalten)
        return QStringLiteral("PZBBGOPTION");
    return QString();
}

int TpzBitBtn::KindModalResult(TpzBitBtnKind k)
{
    if (int(k) >= 1 && int(k) <= 61)
        return kKindZeilen[k].modalResult;
    return 0;
}

QImage TpzBitBtn::KindGlyph(TpzBitBtnKind k)
{
    const QString name = KindGlyphName(k);
    return name.isEmpty() ? QImage() : ToBildressourcen::instance().GlyphBitmap(name);
}

TpzBitBtnKind TpzBitBtn::pzKind()
{
    if (FModifiedGlyph)
        FpzKind = bkCustom;
    return FpzKind;
}

void TpzBitBtn::SetpzKind(TpzBitBtnKind value)
{
    if (value == FpzKind)
        return;
    if (value != bkCustom) {
        SetDefault(value == bkOK || value == bkYes || value == bkUebernahme);
        SetCancel(value == bkCancel || value == bkNo);
        const QString c = KindCaption(value);
        if (!c.isNull())
            setText(c);
        if (FpzKindDk5 == bkCustom)
            FpzKindDk5 = value;
        FModalResult = KindModalResult(value);
        // A kind without a glyph resource leaves the button without a glyph.
        FGlyph.SetGlyph(KindGlyph(value));
        FGlyph.SetNumGlyphs(2);
        FModifiedGlyph = false;
    }
    FpzKind = value;
    update();
}

void TpzBitBtn::SetCaption(const QString& c)
{
    setText(c);
    update();
}

void TpzBitBtn::SetDefault(bool b)
{
    FDefault = b;
    setDefault(b);
    update();
}

void TpzBitBtn::SetCancel(bool b)
{
    FCancel = b;
    if (b && !FEscape) {
        FEscape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
        FEscape->setContext(Qt::WindowShortcut);
        connect(FEscape, &QShortcut::activated, this, [this] {
            if (isEnabled() && isVisible())
                Click();
        });
    }
    if (FEscape)
        FEscape->setEnabled(b);
}

void TpzBitBtn::SetGlyph(const QImage& bitmap)
{
    FGlyph.SetGlyph(bitmap);
    FModifiedGlyph = true;
    update();
}

void TpzBitBtn::SetNumGlyphs(int n)
{
    FGlyph.SetNumGlyphs(n);
    update();
}

void TpzBitBtn::SetLayout(TButtonLayout l)
{
    if (l != FLayout) {
        FLayout = l;
        update();
    }
}

void TpzBitBtn::SetSpacing(int s)
{
    if (s != FSpacing) {
        FSpacing = s;
        update();
    }
}

void TpzBitBtn::SetMargin(int m)
{
    if (m != FMargin && m >= -1) {
        FMargin = m;
        update();
    }
}

QImage TpzBitBtn::FadedCopy(const QImage& img)
{
    if (img.isNull())
        return {};
    // A palette picture gets an alpha channel but keeps its opacity.
    const bool palette = img.format() == QImage::Format_Indexed8 || img.format() == QImage::Format_Mono
        || img.format() == QImage::Format_MonoLSB;
    QImage out = img.convertToFormat(QImage::Format_ARGB32);
    if (palette)
        return out;
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), qAlpha(line[x]) / 3);
    }
    return out;
}

void TpzBitBtn::SetImageNormal(const QImage& img)
{
    fImageNormal = img;
    ImageDisabled();
    update();
}

const QImage& TpzBitBtn::ImageDisabled()
{
    if (fImageNormal.cacheKey() != fImageDisabledVon || (fImageNormal.isNull() != fImageDisabled.isNull())) {
        fImageDisabled = FadedCopy(fImageNormal);
        fImageDisabledVon = fImageNormal.cacheKey();
    }
    return fImageDisabled;
}

void TpzBitBtn::SetImageDown(const QImage& img)
{
    FImageDown = img;
    update();
}

void TpzBitBtn::SetImageOver(const QImage& img)
{
    fImageOver = img;
    update();
}

void TpzBitBtn::SetImages(QObject* list)
{
    FImages = list;
    update();
}

void TpzBitBtn::SetImageName(const QString& name)
{
    FImageName = name;
    update();
}

void TpzBitBtn::SetpzMenue(QMenu* m)
{
    FpzMenue = m;
    update();
}

void TpzBitBtn::SetpzDeaktiviert(bool b)
{
    FpzDeaktiviert = b;
    update();
}

void TpzBitBtn::SetpznichtTransparent(bool b)
{
    FpznTransparent = b;
    update();
}

void TpzBitBtn::SetpznichtTransparentColor(TColor c)
{
    FpznTransparentColor = c;
    update();
}

void TpzBitBtn::SetpznichtTransparentRahmenColor(TColor c)
{
    FpznTransparentRahmenColor = c;
    update();
}

void TpzBitBtn::SetpznichtFlat(bool b)
{
    FpznFlat = b;
    update();
}

void TpzBitBtn::SetpzFlatround(bool b)
{
    FpzFlatround = b;
    update();
}

void TpzBitBtn::SetButtonStyle(bool aDefault)
{
    Q_UNUSED(aDefault);
    // The default look follows focus and the Default flag; the form only asks for a repaint.
    update();
}

bool TpzBitBtn::IstFokussiert() const
{
    if (hasFocus())
        return true;
    if (!FDefault)
        return false;
    // The default button shows as such while no other push button holds the focus.
    const QWidget* f = window() ? window()->focusWidget() : nullptr;
    return !(f && f != this && qobject_cast<const QPushButton*>(f));
}

bool TpzBitBtn::HatOnClick() const
{
    // One receiver is the button's own handler of the modal result.
    return receivers(SIGNAL(clicked(bool))) > 1;
}

TButtonState TpzBitBtn::ButtonState() const
{
    if (!isEnabled())
        return bsDisabled;
    if (isDown())
        return bsDown;
    if (FpzDeaktiviert)
        return bsDisabled;
    return bsUp;
}

bool TpzBitBtn::IstMenueButton(bool zweiterDurchgang) const
{
    return FpzMenue || (zweiterDurchgang && OhnePfeil);
}

bool TpzBitBtn::IstSplitButton() const
{
    return IstMenueButton(false) && HatOnClick();
}

TpzBitBtn::AutoWidthTexte TpzBitBtn::AutoWidthText(const QString& caption)
{
    AutoWidthTexte t;
    t.text = caption;
    if (t.text.contains(QLatin1Char('&')) && !t.text.contains(QLatin1String("&&")))
        t.text.remove(QLatin1Char('&'));
    const int bar = t.text.indexOf(QLatin1Char('|'));
    if (bar >= 0) {
        t.tail = t.text.mid(bar + 1);
        t.text = t.text.left(bar);
        t.hatTail = true;
    }
    return t;
}

int TpzBitBtn::BerechneAutoWidth(const AutoWidthEingabe& e)
{
    int w = 0;
    if (e.v > 0 && e.pzTextWidth >= 2) {
        w = e.pzTextWidth + e.v;
    } else {
        if (e.v > 0 && e.kannMessen) {
            w = e.textBreite + e.v;
            if (e.hatTail)
                w = qMax(w, e.tailBreite + e.v);
        }
        if (e.menue)
            w += 12;
    }
    if (e.glyphLinks)
        w += e.spacing + 24;
    if (e.bildBreite > 0) {
        if (w < e.bildBreite + e.v)
            w = e.bildBreite + e.v;
        else
            w += e.v;
    }
    return w;
}

void TpzBitBtn::SetpzautoWidth(int v)
{
    const AutoWidthTexte t = AutoWidthText(text());
    AutoWidthEingabe e;
    e.v = v;
    e.pzTextWidth = pzTextWidth;
    // Measured with the button's font, as the owner form's canvas does; without a form nothing.
    e.kannMessen = window() != this;
    const QFontMetrics fm(font());
    e.textBreite = fm.horizontalAdvance(t.text);
    e.tailBreite = fm.horizontalAdvance(t.tail);
    e.hatTail = t.hatTail;
    e.menue = FpzMenue != nullptr;
    e.glyphLinks = FLayout == blGlyphLeft;
    e.spacing = FSpacing;
    e.bildBreite = fImageNormal.width();
    const int w = BerechneAutoWidth(e);
    if (w != width()) {
        resize(w, height());
        update();
    }
}

QSize TpzBitBtn::BerechneInhaltGroesse(const InhaltEingabe& e)
{
    // Room between frame and content when glyph and caption are centred: the raised frame, the
    // focus rectangle inside it and the pressed shift.
    constexpr int kRand = 6;
    const bool horizontal = e.layout == blGlyphLeft || e.layout == blGlyphRight;
    const bool beide = !e.text.isEmpty() && !e.glyph.isEmpty();
    const int spacing = beide ? qMax(e.spacing, 0) : 0;
    const int rand = e.margin >= 0 ? qMax(e.margin, kRand) : kRand;
    int w = 0;
    int h = 0;
    if (horizontal) {
        w = e.glyph.width() + spacing + e.text.width() + 2 * rand;
        h = qMax(e.glyph.height(), e.text.height()) + 2 * kRand;
    } else {
        w = qMax(e.glyph.width(), e.text.width()) + 2 * kRand;
        h = e.glyph.height() + spacing + e.text.height() + 2 * rand;
    }
    if (e.menue)
        w += e.nurMenue ? 12 : 17;
    return QSize(w, h);
}

QSize TpzBitBtn::inhaltGroesse() const
{
    QFont f = font();
    if (FDefault)
        f.setBold(true);
    const QFontMetrics fm(f);
    InhaltEingabe e;
    const QString anzeige = TButtonGlyph::AnzeigeText(text());
    if (!anzeige.isEmpty())
        e.text = fm.boundingRect(QRect(0, 0, 100000, 100000), Qt::AlignLeft | Qt::TextShowMnemonic, anzeige)
                     .size();
    // The picture chosen at paint time replaces the glyph; it is not drawn for a symbol caption.
    QSize bild;
    if (!pzVirtSchrift) {
        if (!fImageNormal.isNull())
            bild = fImageNormal.size();
        else if (auto* liste = qobject_cast<TVirtualImageList*>(FImages.data());
                 liste && !FImageName.isEmpty())
            bild = liste->Bild(FImageName).size();
    }
    e.glyph = FGlyph.GlyphGroesse().isEmpty() ? bild : FGlyph.GlyphGroesse();
    e.layout = FLayout;
    e.margin = FMargin;
    e.spacing = FSpacing;
    e.menue = FpzMenue && !OhnePfeil;
    e.nurMenue = !HatOnClick();
    return BerechneInhaltGroesse(e);
}

QSize TpzBitBtn::sizeHint() const
{
    // The usual button size unless glyph and caption need more.
    return inhaltGroesse().expandedTo(QSize(75, 35));
}

QSize TpzBitBtn::minimumSizeHint() const
{
    return inhaltGroesse().expandedTo(QSize(24, 24));
}

void TpzBitBtn::Click()
{
    if (inclick)
        return;
    const bool menue = pzMouseDownInMenue || (FpzMenue && !HatOnClick());
    const bool hilfe = FpzKind == bkHelp;
    const bool schliessen = FpzKind == bkClose && window() != this;
    if (menue || hilfe || schliessen) {
        inclick = true;
        FButtonState = bsUp;
        if (hilfe) {
            int ctx = 0;
            for (const QWidget* w = this; w && !ctx; w = w->parentWidget())
                ctx = w->property("HelpContext").toInt();
            if (ctx) {
                UiHooks::zeigeHilfe(ctx);
                inclick = false;
                return;
            }
            inclick = false;
            click();
            return;
        }
        if (schliessen) {
            window()->close();
        } else if (FpzMenue) {
            pzMouseDownInMenue = false;
            setDown(false);
            FpzMenue->popup(mapToGlobal(QPoint(0, height())));
        }
        inclick = false;
        update();
        return;
    }
    click();
}

void TpzBitBtn::beiClicked()
{
    // Inside an event of the button the other click handlers run first.
    if (m_eventTiefe > 0)
        m_clickOffen = true;
    else
        modalesErgebnis();
}

void TpzBitBtn::modalesErgebnis()
{
    if (inclick)
        return;
    inclick = true;
    FButtonState = bsUp;
    if (FpzKind == bkClose && window() != this) {
        window()->close();
    } else if (FpzMenue && !HatOnClick()) {
        FpzMenue->popup(mapToGlobal(QPoint(0, height())));
    } else if (FModalResult != 0) {
        if (auto* dlg = qobject_cast<QDialog*>(window())) {
            if (dlg->isModal())
                dlg->done(FModalResult);
            else
                dlg->setResult(FModalResult);
        }
    }
    inclick = false;
}

bool TpzBitBtn::event(QEvent* e)
{
    ++m_eventTiefe;
    const bool r = QPushButton::event(e);
    --m_eventTiefe;
    if (m_eventTiefe == 0 && m_clickOffen) {
        m_clickOffen = false;
        modalesErgebnis();
    }
    return r;
}

void TpzBitBtn::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) {
        if (FButtonState == bsUp)
            FButtonState = bsDown;
        pzMouseDownInMenue = false;
        if (FpzMenue) {
            if (!HatOnClick())
                pzMouseDownInMenue = true;
            else if (ImPfeilBereich(int(e->position().x()), width()))
                pzMouseDownInMenue = true;
        }
        if (pzMouseDownInMenue) {
            // The press opens the menu at once; the button itself is not clicked.
            e->accept();
            Click();
            return;
        }
    }
    QPushButton::mousePressEvent(e);
}

void TpzBitBtn::mouseReleaseEvent(QMouseEvent* e)
{
    if (FButtonState == bsDown)
        FButtonState = bsUp;
    QPushButton::mouseReleaseEvent(e);
}

void TpzBitBtn::mouseDoubleClickEvent(QMouseEvent* e)
{
    // A double click counts as a second press.
    mousePressEvent(e);
}

void TpzBitBtn::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint pos = e->position().toPoint();
    if (rect().contains(pos) && !fMouseOverControl && !isDown()) {
        fMouseOverControl = true;
        update();
    }
    QPushButton::mouseMoveEvent(e);
}

void TpzBitBtn::enterEvent(QEnterEvent* e)
{
    QPushButton::enterEvent(e);
    MMouse = true;
    update();
    if (isEnabled()) {
        if (OnMouseEnter)
            OnMouseEnter(this);
        fMouseOverControl = true;
        repaint();
    }
}

void TpzBitBtn::leaveEvent(QEvent* e)
{
    QPushButton::leaveEvent(e);
    MMouse = false;
    update();
    if (isEnabled()) {
        if (OnMouseLeave)
            OnMouseLeave(this);
        fMouseOverControl = false;
        repaint();
    }
}

void TpzBitBtn::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::EnabledChange) {
        if (!isEnabled())
            ImageDisabled();
        FButtonState = isEnabled() ? bsUp : bsDisabled;
        update();
    } else if (e->type() == QEvent::FontChange) {
        update();
    }
    QPushButton::changeEvent(e);
}

void TpzBitBtn::zeichnePfeil(QPainter& p, const QRect& r, bool hervorgehoben, bool split)
{
    if (OhnePfeil)
        return;
    QColor c = palette().color(QPalette::ButtonText);
    if (hervorgehoben) {
        if (c == QColor(Qt::black))
            c = QColor(0, 0, 255);
        else if (c == QColor(Qt::white))
            c = toQColor(TColors::clSilver);
    }
    const int rechts = r.right() + 1;
    const int oben = r.top();
    const int unten = r.bottom() + 1;
    const int x0 = rechts - 12;
    for (int k = 0; k <= 4; ++k) {
        if (split) {
            const int cy = oben + (unten - oben) / 2;
            TpzGdi::Line(p, x0 + k, cy - 2 + k, x0 + 9 - k, cy - 2 + k, c);
        } else {
            TpzGdi::Line(p, x0 - 2 + k, oben + 6 + k, x0 + 7 - k, oben + 6 + k, c);
        }
    }
}

void TpzBitBtn::zeichneStatusRahmen(QPainter& p, const QRect& r, bool pressed, bool ersterDurchgang)
{
    const bool menue = IstMenueButton(!ersterDurchgang);
    const bool split = menue && HatOnClick();
    auto kanten = [&](bool erhaben) {
        if (pzFlatBeiMouseover)
            return;
        if (split) {
            QRect haupt = r;
            haupt.setRight(r.right() - 17);
            QRect pfeil = r;
            pfeil.setLeft(r.right() - 16);
            zeichneKante(p, haupt, erhaben);
            zeichneKante(p, pfeil, erhaben);
        } else {
            zeichneKante(p, r, erhaben);
        }
    };
    if (!pressed && (MMouse || FpznFlat || pzwardown)) {
        if (ersterDurchgang)
            pzwardown = false;
        kanten(true);
        if (menue)
            zeichnePfeil(p, r, true, split);
    } else if (pressed) {
        kanten(false);
        if (menue)
            zeichnePfeil(p, r, true, split);
        if (ersterDurchgang)
            pzwardown = true;
    } else if (FpzMenue && !OhnePfeil) {
        zeichnePfeil(p, r, false, split);
    }
}

QImage TpzBitBtn::gewaehltesBild()
{
    const TButtonState state = ButtonState();
    QImage bild;
    if (!pzVirtSchrift) {
        if (isDown() && !FImageDown.isNull())
            bild = FImageDown;
        else if (fMouseOverControl && isEnabled() && !fImageOver.isNull())
            bild = fImageOver;
        else if (fMouseOverControl && isEnabled())
            bild = fImageNormal;
        else if (state == bsDisabled)
            bild = ImageDisabled().isNull() ? fImageNormal : ImageDisabled();
        else
            bild = fImageNormal;
    }
    if (bild.isNull() && FImages && !FImageName.isEmpty()) {
        if (auto* liste = qobject_cast<TVirtualImageList*>(FImages.data())) {
            bild = liste->Bild(FImageName);
            if (state == bsDisabled)
                bild = FadedCopy(bild);
        }
    }
    return bild;
}

void TpzBitBtn::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QRect client = rect();
    if (!isEnabled())
        MMouse = false;
    const bool pressed = isDown();
    const TButtonState state = ButtonState();

    // Background in the parent's colour, so that the button looks transparent.
    const QColor face = toQColor(TColors::clBtnFace);
    const bool mitEltern = !FpznTransparent && parentWidget();
    QColor stift = mitEltern ? elternFarbe(this) : face;
    int stiftBreite = 1;
    if (FpznTransparentRahmenColor != 0) {
        stift = toQColor(FpznTransparentRahmenColor);
        stiftBreite = 2;
    }
    QColor pinsel = face;
    if (FpznTransparent && FpznTransparentColor != 0)
        pinsel = toQColor(FpznTransparentColor);
    else if (mitEltern)
        pinsel = elternFarbe(this);
    if (!zeigehauptuntergrund_startseiten)
        p.fillRect(client, pinsel);
    p.save();
    // Mitred corners: a two-pixel frame would otherwise leave its corner pixel unpainted.
    p.setPen(QPen(stift, stiftBreite, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawRect(client.adjusted(0, 0, -1, -1));
    if (FpznTransparentRahmenColor != 0)
        p.drawRect(client.adjusted(2, 2, -3, -3));
    p.restore();

    zeichneStatusRahmen(p, client, pressed, true);

    if (FpzFlatround) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        if (isEnabled()) {
            p.setBrush(toQColor(sapcolor));
            p.setPen(toQColor(sapcolorRahmen));
        } else {
            p.setBrush(toQColor(0x02EEEEEE));
            p.setPen(toQColor(TColors::clSilver));
        }
        p.drawRoundedRect(QRectF(1.5, 1.5, width() - 3, height() - 3), 3, 3);
        p.restore();
    }

    const bool fokussiert = IstFokussiert();
    if (fokussiert)
        client.adjust(1, 1, -1, -1);
    p.setFont(font());
    if (pressed)
        client.translate(1, 1);

    TButtonGlyph::DrawArgs a;
    a.client = client;
    a.caption = text();
    a.layout = FLayout;
    a.margin = FMargin;
    a.spacing = FSpacing;
    a.state = state;
    a.rechtsLinks = layoutDirection() == Qt::RightToLeft;
    a.istDefault = FDefault;
    a.menue = FpzMenue && !OhnePfeil;
    a.nurMenue = !HatOnClick();
    a.deaktiviert = FpzDeaktiviert;
    a.mouse = MMouse;
    a.keinWordbreak = pzKeinWordbreak;
    a.bild = gewaehltesBild();
    a.textFarbe = palette().color(QPalette::ButtonText);
    // Above 96 dpi pictures grow with the form; at run time the logical resolution is 96.
    if (auto* form = qobject_cast<TpzForm*>(window())) {
        TpzForm* skal = form->GetSkalForm() ? form->GetSkalForm() : form;
        const TSkalFormZustand zustand = skal->SkalZustand();
        a.vergroessert = Winskal.vergroessert(&zustand);
        if (a.vergroessert)
            a.form100 = form->Wert2ScreenX(100, false, eFontFaktorWidth);
    }
    const QRect textRect = FGlyph.Draw(p, a);

    zeichneStatusRahmen(p, client, pressed, false);

    pzTextWidth = textRect.width() + ((FpzMenue && !OhnePfeil) ? 12 : 0);

    if (fokussiert && hasFocus()) {
        QRect f = rect().adjusted(4, 4, -4, -4);
        if (IstSplitButton() && !OhnePfeil)
            f.setRight(f.right() - 17);
        zeichneFokusRahmen(p, f, toQColor(TColors::clWindowFrame));
    }
}
