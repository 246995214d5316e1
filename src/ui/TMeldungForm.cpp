/*
 * Builds and sizes the common frame of the message dialogs: picture, heading and message, with a
 * strip of buttons below. A derived constructor makes its buttons with neuerButton, then calls
 * Panel2Resize and FormCreate. Its data method later calls setzeTexte, after which Groesse
 * measures the message, wraps or scrolls it if needed and fixes the size of the box. Resizing the
 * strip leads through the event filter to Panel2Resize, so the buttons follow the width.
 */
#include "ui/TMeldungForm.h"

#include "base/ToWinskal.h"
#include "ui/ToLayout.h"
#include "ui/TpzBitBtn.h"
#include "ui/TpzPanel.h"

#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

namespace {

// The design font; the styling replaces "Arial" by the layout font.
QFont arial(int pixel, bool fett)
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(pixel);
    f.setBold(fett);
    return f;
}

// Callers write line breaks as CR LF, CR or LF; each break counts once.
int zeilenumbrueche(const QString& text)
{
    int n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r') {
            ++n;
            // The LF of a pair is skipped. In the opposite order, LF CR, the two count as two
            // breaks, just as the displayed text shows them.
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else if (text[i] == u'\n') {
            ++n;
        }
    }
    return n;
}

QString alsAnzeigeText(QString text)
{
    // Pairs go first; replacing single CRs before them would turn each CR LF into two breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

// Draws one bold white sign centred in r. The pen stays white afterwards, so a shape without
// outline has to be drawn before it.
void zeichneZeichen(QPainter& p, const QRectF& r, const QString& zeichen, int pixel)
{
    p.setPen(Qt::white);
    QFont f = arial(pixel, true);
    p.setFont(f);
    p.drawText(r, Qt::AlignCenter, zeichen);
}

} // namespace

TMeldungForm::TMeldungForm(const QString& caption, const QString& ueberschrift, Bild bild)
    : TpzForm(nullptr,
        Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
            | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint)
{
    setWindowTitle(caption);
    setFont(arial(12, false));
    setModal(true);
    setSizeGripEnabled(false);

    Panel1 = new TpzPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->BevelOuter = bvNone;
    Panel1->SetBorderColor(0);
    Panel1->setGeometry(0, 0, 446, 200);

    Image1 = new QLabel(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(bildFuer(bild));
    Image1->move(24, 16);
    Image1->adjustSize();

    Label1 = new QLabel(ueberschrift, Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    Label1->setFont(arial(13, true));
    Label1->move(128, 16);
    Label1->adjustSize();

    // Outside text is shown as it stands: no markup is interpreted.
    Label2 = new QLabel(QStringLiteral("lfrage"), Panel1);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setTextFormat(Qt::PlainText);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label2->move(128, 48);
    Label2->adjustSize();
    m_textPos = Label2->pos();

    Panel2 = new TpzPanel(Panel1);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->BevelOuter = bvNone;
    Panel2->setGeometry(0, 200 - 66, 446, 66);
    Panel2->installEventFilter(this);

    Bevel1 = new QFrame(Panel2);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameShape(QFrame::HLine);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Bevel1->setGeometry(0, 20, 446, 2);

    resize(446, 198);
}

// The strip owns the button. Top and height are the same for all buttons, while left is only a
// start value: Panel2Resize recomputes it from the strip's width.
TpzBitBtn* TMeldungForm::neuerButton(const QString& name, TpzBitBtnKind kind, int left, int width)
{
    auto* b = new TpzBitBtn(Panel2);
    b->setObjectName(name);
    b->SetpzKind(kind);
    b->setGeometry(left, 25, width, 35);
    return b;
}

// Called at the end of a derived constructor, so that the layout step finds the buttons in place.
void TMeldungForm::FormCreate()
{
    TSkalFormZustand z = SkalZustand();
    Scaled = Winskal.Skal10(z, false);
    Form_origscaled = z.Form_origscaled;
    pzLayout().FormLayout(this, true);
}

QList<QPushButton*> TMeldungForm::buttons() const
{
    return { pzBitBtn1 };
}

void TMeldungForm::setzeTexte(const QString& ueberschrift, const QString& text)
{
    // An earlier message may have left wrapping on, and the natural width can only be measured
    // without it.
    Label2->setWordWrap(false);
    // An empty heading keeps the one already shown.
    if (!ueberschrift.isEmpty()) {
        Label1->setText(ueberschrift);
        Label1->adjustSize();
    }
    // Kept as given, since Groesse counts its line breaks at every sizing.
    m_text = text;
    Label2->setText(alsAnzeigeText(text));
    Label2->adjustSize();
    Groesse(true);
}

int TMeldungForm::hoechsteHoehe() const
{
    // 700 pixels of screen less a title bar and a task bar; a smaller screen gives less.
    int h = 620;
    if (const QScreen* sc = screen() ? screen() : QGuiApplication::primaryScreen())
        h = std::min(h, sc->availableGeometry().height() - 60);
    // An available height of 1040 gives 620, 600 gives 540, and 250 gives 190, which is raised to
    // 240.
    return std::max(h, 240);
}

void TMeldungForm::Groesse(bool mitUeberschrift)
{
    // The layout may have moved and scaled the label; in the scroll area it stands at 0, 0.
    if (!Rolle)
        m_textPos = Label2->pos();
    const int x = m_textPos.x();
    const int y = m_textPos.y();
    // The width is the largest of the message, a fixed minimum and, if asked for, the heading,
    // each scaled. Above 600 the message wraps at 580.
    int w = x + Label2->width() + s(20);
    w = std::max(w, s(320, eFontFaktorWidth));
    if (mitUeberschrift)
        w = std::max(w, Label1->x() + Label1->width() + s(20));
    if (w > s(600)) {
        Label2->setWordWrap(true);
        const int zeile = s(15, eFontFaktorHeight);
        // Unscaled, a label 1200 wide with one break gives 15 * (2 + 1) + 15 + 40 = 100. When the
        // same text is sized again the label is already 580 wide, so the estimate drops to 85 and
        // heightForWidth has to keep the text whole.
        int h = zeile * (Label2->width() / s(580) + 1);
        h += zeile * zeilenumbrueche(m_text);
        h += s(40);
        // The line estimate undercounts texts with many breaks or long words; never cut text off.
        h = std::max(h, Label2->heightForWidth(s(580)));
        Label2->resize(s(580), h);
        w = x + Label2->width() + s(20);
    }
    // A message taller than the box may be is scrolled: the box, its heading and its buttons
    // stay on the screen.
    const int textHoehe = hoechsteHoehe() - Panel2->height() - y;
    // Unscaled, 620 - 66 - 48 leaves 506 pixels for the message; beyond that only the visible part
    // counts towards the height of the box.
    int flaecheHoehe = Label2->height();
    if (Label2->height() > textHoehe) {
        // The scroll area is created once and kept while messages stay too tall; later calls only
        // place it anew.
        if (!Rolle) {
            Rolle = new QScrollArea(Panel1);
            Rolle->setObjectName(QStringLiteral("Rolle"));
            Rolle->setFrameShape(QFrame::NoFrame);
            Rolle->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            Rolle->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            Rolle->setWidgetResizable(false);
            // The box's background shows through, as behind the label alone.
            Rolle->setAutoFillBackground(false);
            Rolle->viewport()->setAutoFillBackground(false);
            // The buttons keep the keys (Enter, Escape); the wheel and the bar scroll.
            Rolle->setFocusPolicy(Qt::NoFocus);
            const QSize groesse = Label2->size();
            Rolle->setWidget(Label2);
            // The scroll area fills its widget's background; the label's stays the box's.
            Label2->setAutoFillBackground(false);
            Label2->resize(groesse);
            // A child added to a window that is already visible stays hidden until it is shown
            // itself.
            Rolle->show();
        }
        // The bar stands beside the text and widens the area, so it covers no part of the lines.
        const int balken = Rolle->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, Rolle);
        Rolle->setGeometry(x, y, Label2->width() + balken, textHoehe);
        flaecheHoehe = textHoehe;
        w = std::max(w, x + Label2->width() + balken + s(20));
    } else if (Rolle) {
        // A shorter message again: the label stands in the box itself.
        const QSize groesse = Label2->size();
        // The label must leave the scroll area before the delete, which would otherwise destroy it
        // too.
        Rolle->takeWidget();
        Label2->setParent(Panel1);
        Label2->setGeometry(QRect(m_textPos, groesse));
        // Changing the parent hides a widget, so it has to be shown again.
        Label2->show();
        delete Rolle;
        Rolle = nullptr;
    }
    // A derived form may need more room for its strip than the message does.
    w = std::max(w, mindestBreite());
    // The picture sets the least height: unscaled, a message 15 high needs 66 + 48 + 15 = 129, but
    // the picture needs 66 + 16 + 64 = 146.
    const int h
        = std::max(Panel2->height() + y + flaecheHoehe, Panel2->height() + Image1->y() + Image1->height());
    Panel1->resize(w, h);
    Panel2->setGeometry(0, h - Panel2->height(), w, Panel2->height());
    setFixedSize(w, h);
}

void TMeldungForm::Panel2Resize()
{
    const int c = Panel2->width();
    // A button of 113 on a strip of 446 starts at 223 - 56 = 167.
    if (pzBitBtn1)
        pzBitBtn1->move(c / 2 - pzBitBtn1->width() / 2, pzBitBtn1->y());
    Bevel1->resize(c, Bevel1->height());
}

// QDialog sends both Escape and the closing of a visible dialog here, so both end with the result
// the derived class chooses.
void TMeldungForm::reject()
{
    done(escapeErgebnis());
}

bool TMeldungForm::eventFilter(QObject* o, QEvent* e)
{
    // The strip does not place its own buttons, so the form watches its size.
    if (o == Panel2 && e->type() == QEvent::Resize)
        Panel2Resize();
    return TpzForm::eventFilter(o, e);
}

void TMeldungForm::showEvent(QShowEvent* e)
{
    TpzForm::showEvent(e);
    // Centring happens at every show, so a box that was moved and hidden comes back in the middle.
    if (QScreen* sc = screen() ? screen() : QGuiApplication::primaryScreen()) {
        const QRect r = sc->availableGeometry();
        move(r.center() - QPoint(width() / 2, height() / 2));
    }
}

QPixmap TMeldungForm::bildFuer(Bild bild)
{
    const bool dreieck = bild == Bild::Fehler || bild == Bild::Achtung;
    QPixmap pm(dreieck ? QSize(60, 61) : QSize(64, 64));
    // A new pixmap has undefined content; without the fill the corners around the shape could show
    // anything.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    switch (bild) {
    case Bild::Frage:
        p.setBrush(QColor(0x1E, 0x64, 0xC8));
        p.drawRoundedRect(QRectF(2, 2, 60, 60), 8, 8);
        zeichneZeichen(p, QRectF(2, 2, 60, 60), QStringLiteral("?"), 44);
        break;
    case Bild::Hinweis:
        p.setBrush(QColor(0xF0, 0x8C, 0x00));
        p.drawEllipse(QRectF(2, 2, 60, 60));
        zeichneZeichen(p, QRectF(2, 2, 60, 60), QStringLiteral("i"), 42);
        break;
    case Bild::Fehler:
    case Bild::Achtung: {
        p.setBrush(bild == Bild::Fehler ? QColor(0xD0, 0x20, 0x20) : QColor(0xF0, 0x8C, 0x00));
        QPainterPath dreieckPfad;
        dreieckPfad.moveTo(30, 2);
        dreieckPfad.lineTo(58, 58);
        dreieckPfad.lineTo(2, 58);
        dreieckPfad.closeSubpath();
        p.drawPath(dreieckPfad);
        // The sign sits lower than the picture's middle, where the triangle is wide enough to hold
        // it.
        zeichneZeichen(p, QRectF(2, 18, 56, 40), QStringLiteral("!"), 34);
        break;
    }
    }
    return pm;
}
