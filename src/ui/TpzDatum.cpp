/*
 * Provides a date field whose text is the one place the date is kept. The arrows and the calendar
 * read it through DatumOderHeute and write it back with the same mask, while leaving the field
 * passes the typed text through ToDates. The calendar sits in the frame CalBG, which each click on
 * the button hangs into a container large enough to show it. Escape, a click into the field, focus
 * entering it and the choice of a date all close the calendar through HideKalenderOderZeitpicker.
 */
#include "ui/TpzDatum.h"

#include "base/ToDates.h"
#include "ui/ToBildressourcen.h"
#include "ui/TpzBitBtn.h"
#include "ui/TpzUpDown.h"

#include <QCalendarWidget>
#include <QFrame>
#include <QKeyEvent>
#include <QTimeEdit>

namespace {

// Used for reading and for writing the text; its 10 characters match the field's maximum length.
const QString kDatumMaske = QStringLiteral("dd.mm.yyyy");

} // namespace

TpzDatum::TpzDatum(QWidget* owner)
    : TpzEdit(owner)
{
    // Accepting the Escape that closed the calendar keeps the same key press from also acting on
    // the form.
    OnKeyDown = [this](QObject*, QKeyEvent* k) {
        if (EscapeBehandeln(k))
            k->accept();
        Neuzeichnen();
    };
    OnExit = [this](QObject* s) { eonexit(s); };
    OnEnter = [this](QObject* s) { eonenter(s); };
    OnClick = [this](QObject*) {
        if (KalenderOderZeitpickerSichtbar())
            HideKalenderOderZeitpicker();
        Neuzeichnen();
    };
    DataType = dtString;
    setText(QString());
    setMaxLength(10);

    UpDown = new TpzUpDown(this);
    UpDown->setObjectName(QStringLiteral("UpDown"));
    UpDown->setGeometry(0, 0, 14, height());
    UpDown->OnClick = [this](bool hoch) { Pfeil(hoch); };

    btn = new TpzBitBtn(this);
    btn->setObjectName(QStringLiteral("btn"));
    btn->SetpzKindDk5(bkKDatum);
    btn->SetLayout(blGlyphTop);
    btn->SetMargin(-1);
    btn->SetCaption(QString());
    btn->SetGlyph(ToBildressourcen::instance().GlyphBitmap(QStringLiteral("PZBDATUM")));
    btn->SetNumGlyphs(2);
    btn->setGeometry(0, 0, 20, height());
    // A click on the button leaves the focus in the field, so opening the calendar does not run
    // eonexit on half-typed text.
    btn->setFocusPolicy(Qt::NoFocus);
    btn->setCursor(Qt::PointingHandCursor);
    connect(btn, &QPushButton::clicked, this, [this] { KalenderKlick(); });

    CalBG = new QFrame(this);
    CalBG->setObjectName(QStringLiteral("CalBG"));
    CalBG->hide();
    CalBG->setFrameShape(QFrame::Box);
    CalBG->setLineWidth(1);
    CalBG->move(0, height());

    // With the widths given above this is 20 + 14 + 75 = 109 pixels.
    resize(btn->width() + UpDown->width() + 75, 23);
    Anordnen(); // a hidden field gets its resize event only when shown

    Calendar = new QCalendarWidget(CalBG);
    Calendar->setObjectName(QStringLiteral("Calendar"));
    Calendar->setFont(font());
    Calendar->hide();
    Calendar->setGridVisible(false);
    Calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    Calendar->setAutoFillBackground(true);
    QPalette pal = Calendar->palette();
    pal.setColor(QPalette::Base, QColor(0xF4, 0xF4, 0xF4));
    pal.setColor(QPalette::Window, QColor(0xF4, 0xF4, 0xF4));
    Calendar->setPalette(pal);
    Calendar->adjustSize();
    Calendar->move(0, height());
    // A double click (or Enter) takes the date.
    connect(Calendar, &QCalendarWidget::activated, this, [this](QDate d) {
        setText(ToDates.DateToDateString(ToDates.DMYtoDate(d.day(), d.month(), d.year()), kDatumMaske));
        HideKalenderOderZeitpicker();
    });
    // Escape in the calendar closes it instead of reaching the form.
    Calendar->installEventFilter(this);
    // Key presses go to the inner widget that has the focus, so a filter on the calendar alone
    // would miss them.
    for (QWidget* w : Calendar->findChildren<QWidget*>())
        w->installEventFilter(this);

    ZeitPicker = new QTimeEdit(CalBG);
    ZeitPicker->setObjectName(QStringLiteral("ZeitPicker"));
    ZeitPicker->hide();
    ZeitPicker->setGeometry(0, 0, ZeitPicker->width(), height());
}

void TpzDatum::Anordnen()
{
    TpzEdit::Anordnen();
    if (!btn || !UpDown)
        return;
    const int h = height() - 4;
    // For a field of 109 x 23 the button lands at 109 - 20 - 4 = 85, the arrows at 85 - 14 = 71,
    // both 19 high, and the text keeps a right margin of 109 - 71 = 38.
    btn->setGeometry(width() - btn->width() - 4, btn->y(), btn->width(), h);
    UpDown->setGeometry(btn->x() - UpDown->width(), UpDown->y(), UpDown->width(), h);
    // The text stops before the arrows.
    setTextMargins(0, 0, width() - UpDown->x(), 0);
}

// Converts the text to a date and checks its day, month and year; if they form no valid date,
// today stands in, so callers need no error case.
int32_t TpzDatum::DatumOderHeute() const
{
    const int32_t d = ToDates.DateStringToDate(text(), kDatumMaske);
    int t = 0, m = 0, j = 0;
    ToDates.DateToDMY(d, t, m, j);
    return ToDates.ValidDate(t, m, j) ? d : ToDates.Today();
}

void TpzDatum::Pfeil(bool hoch)
{
    // PfeilHochFrueher swaps the arrows: when it is false, up adds a day; when true, up takes one
    // away and down adds one.
    const bool spaeter = hoch != PfeilHochFrueher;
    setText(ToDates.DateToDateString(ToDates.IncDate(DatumOderHeute(), spaeter ? 1 : -1, 0, 0), kDatumMaske));
}

void TpzDatum::KalenderKlick()
{
    QWidget* feldEltern = parentWidget();
    // A child is clipped to its parent, so inside the field the calendar could not show below it.
    // An earlier click may have left the frame higher up; each click starts again at the field's
    // parent.
    if (feldEltern && CalBG->parentWidget() != feldEltern) {
        CalBG->setParent(feldEltern);
        CalBG->hide();
    }
    // Must be read before the show() below, which serves to measure the calendar even when this
    // click is going to close it.
    const bool warSichtbar = !Calendar->isHidden();
    Calendar->show();
    Calendar->adjustSize();
    const QSize kal = Calendar->size();
    // Up through small containers until one holds the calendar.
    for (int i = 0; i < 6; ++i) {
        // A calendar 190 high in a group box 60 high moves on to the box's parent. The climb ends
        // at a window or after six steps, even if the calendar still does not fit.
        QWidget* p = CalBG->parentWidget();
        if (p && p->height() < kal.height() && p->parentWidget() && !p->isWindow()) {
            CalBG->setParent(p->parentWidget());
            CalBG->hide();
        }
    }
    QWidget* ziel = CalBG->parentWidget();
    if (!ziel)
        return;
    CalBG->setPalette(ziel->palette());
    // The frame's parent may be several levels above the field, so the field's lower left corner
    // travels through global coordinates.
    const QPoint links = feldEltern ? feldEltern->mapToGlobal(QPoint(x(), y() + height()))
                                    : mapToGlobal(QPoint(0, height()));
    QPoint pos = ziel->mapFromGlobal(links);
    // One pixel on each side for the frame line, which is why the calendar starts at (1, 1).
    CalBG->resize(kal.width() + 2, kal.height() + 2);
    Calendar->move(1, 1);
    // No room below, so the frame goes above and beside the field. With a field height of 23,
    // pos.y() 300 and a frame height of 192 in a parent 400 high, y becomes 300 - 46 - 192 = 62.
    // It shifts right by the field's width or, if that passes the parent's edge, left by the same
    // amount; negative positions become 0.
    if (ziel->height() < pos.y() + CalBG->height()) {
        pos.ry() -= 2 * height() + CalBG->height();
        pos.rx() += width();
        if (pos.x() + CalBG->width() > ziel->width())
            pos.rx() -= 2 * width();
        pos.setX(std::max(0, pos.x()));
        pos.setY(std::max(0, pos.y()));
    }
    CalBG->move(pos);
    // This makes the button a switch: a calendar open before the click is now hidden, a closed one
    // stays shown, and the frame follows it.
    Calendar->setHidden(warSichtbar);
    CalBG->setVisible(!Calendar->isHidden());
    if (!CalBG->isHidden())
        CalBG->raise();
    erstaufruf = false;
    if (!CalBG->isHidden()) {
        int t = 0, m = 0, j = 0;
        ToDates.DateToDMY(DatumOderHeute(), t, m, j);
        // Selecting by code does not emit activated, so opening the calendar leaves the text
        // unchanged.
        Calendar->setSelectedDate(QDate(j, m, t));
    }
}

bool TpzDatum::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride) {
        auto* w = qobject_cast<QWidget*>(o);
        auto* k = static_cast<QKeyEvent*>(e);
        // With the calendar closed, Escape takes its usual way. While it is open, an unclaimed key
        // could trigger an Escape shortcut of the window, such as that of a cancel button.
        if (w && (w == Calendar || Calendar->isAncestorOf(w)) && k->key() == Qt::Key_Escape
            && KalenderOderZeitpickerSichtbar()) {
            // The override only claims the key; the press itself closes the calendar.
            if (e->type() == QEvent::KeyPress)
                EscapeBehandeln(k);
            e->accept();
            return true;
        }
    }
    return TpzEdit::eventFilter(o, e);
}

void TpzDatum::HideKalenderOderZeitpicker()
{
    // The calendar needs its own hidden flag, not just the frame's: KalenderKlick reads it, and
    // the next click would otherwise close instead of open.
    Calendar->hide();
    ZeitPicker->hide();
    CalBG->hide();
}

bool TpzDatum::KalenderOderZeitpickerSichtbar() const
{
    // isHidden() reads the widgets' own flags, so the answer does not depend on whether the form
    // itself is on screen.
    return !CalBG->isHidden() && (!Calendar->isHidden() || !ZeitPicker->isHidden());
}

void TpzDatum::HideUpDown()
{
    UpDown->hide();
}

// Returns true only when it closed something; a second Escape is therefore left to the form.
bool TpzDatum::EscapeBehandeln(QKeyEvent* k)
{
    if (k->key() != Qt::Key_Escape || !KalenderOderZeitpickerSichtbar())
        return false;
    HideKalenderOderZeitpicker();
    return true;
}

void TpzDatum::Neuzeichnen()
{
    btn->update();
    UpDown->update();
}

void TpzDatum::eonenter(QObject* sender)
{
    TpzEdit::eonenter(sender);
    if (KalenderOderZeitpickerSichtbar())
        HideKalenderOderZeitpicker();
    Neuzeichnen();
}

void TpzDatum::eonexit(QObject* sender)
{
    TpzEdit::eonexit(sender);
    // Runs after the inherited exit handling, so the text ToDates returns is the one that stays in
    // the field.
    SetValue(ToDates.VervollstaendigeDatum(text().left(255)));
    Neuzeichnen();
}

void TpzDatum::SetEnabled(bool b)
{
    if (b != isEnabled())
        TpzEdit::SetEnabled(b);
}
