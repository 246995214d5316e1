/*
 * Builds a small white window and keeps it painted while a long operation holds the GUI thread.
 * DatenInForm comes first: it sets texts and range, drops the graph area when no graph is wanted
 * and starts the clock. UpdateAnzeige then moves the bar, feeds the rate graph, hands out the
 * cancel flag and ends by letting pending events run. A click on the button only sets that flag,
 * so the operation itself has to stop.
 */
#include "ui/TFortschrittWinForm.h"

#include "platform/FontSubstitution.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

TFortschrittWinForm::TFortschrittWinForm(QWidget* owner)
    // No border icons: the window closes only when its operation ends.
    : TpzForm(owner,
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint
            | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("FortschrittWinForm"));
    setWindowTitle(QStringLiteral("Fortschritt"));
    // Closing frees the window, so it must live on the heap and a holder needs a guarded pointer.
    setAttribute(Qt::WA_DeleteOnClose);
    QFont f(FontSubstitution::familyFor(QStringLiteral("Arial")));
    f.setPixelSize(12);
    setFont(f);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);

    lfortschritt = new QLabel(QStringLiteral("lfortschritt"), this);
    lfortschritt->setObjectName(QStringLiteral("lfortschritt"));
    lfortschritt->setTextFormat(Qt::PlainText);
    lfortschritt->setGeometry(8, 8, 369, 18);

    fortschritt = new QProgressBar(this);
    fortschritt->setObjectName(QStringLiteral("fortschritt"));
    fortschritt->setGeometry(8, 32, 369, 16);
    fortschritt->setTextVisible(false);

    Button1 = new QPushButton(QStringLiteral("Abbrechen"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(304, 28, 75, 25);
    connect(Button1, &QPushButton::clicked, this, [this] { Abbruchverlangt = true; });

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(8, 64, 297, 73);
    Label1 = new QLabel(this);
    Label1->setTextFormat(Qt::PlainText);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(312, 72, 65, 57);
    Label1->setWordWrap(true);

    setFixedSize(385, 193);
}

void TFortschrittWinForm::DatenInForm(const TFortschrittWinRec& rec)
{
    if (!rec.caption_text.isEmpty())
        setWindowTitle(rec.caption_text);
    lfortschritt->setText(rec.lFortschritt_caption);
    lfortschritt->setVisible(true);
    lfortschritt->repaint();
    fortschritt->setMaximum(std::max(0, rec.Fortschritt_max));
    fortschritt->setValue(0);
    Button1->setVisible(rec.MitAbbruch);
    // The bar gives way to the button with a gap of 8: in design sizes 304 - 8 - 8 = 288 pixels.
    // The graph then takes the same width.
    if (rec.MitAbbruch)
        fortschritt->resize(Button1->x() - 8 - fortschritt->x(), fortschritt->height());
    Image1->setGeometry(fortschritt->x(), Image1->y(), fortschritt->width(), Image1->height());
    mitgrafik = rec.MitGrafik;
    if (!mitgrafik) {
        Image1->setVisible(false);
        Label1->setVisible(false);
        // Without the graph the height falls from 193 to 193 - 73 = 120. It is taken from the
        // current height, so a second call on the same window would shrink it again.
        setFixedSize(width(), height() - Image1->height());
    }
    // Zero point of the graph's time axis and of the first rate interval.
    m_start.start();
    if (QScreen* sc = QGuiApplication::primaryScreen())
        move(sc->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

void TFortschrittWinForm::UpdateAnzeige(
    const QString& zeile, int32_t progresspos, int32_t progressmax, bool& abbruch)
{
    if (!zeile.isEmpty() && zeile != lfortschritt->text()) {
        lfortschritt->setText(zeile);
        lfortschritt->repaint();
    }
    if (progresspos > 0) {
        // The position comes first: a bar whose maximum is still 0 clamps it, as the platform's does.
        fortschritt->setValue(std::min(progresspos, fortschritt->maximum()));
        // QProgressBar ignores values outside its range, so the position is set again once the new
        // maximum stands. With maximum 0, position 50 and progressmax 200 the bar first gets 0,
        // then 50 of 200.
        if (fortschritt->maximum() != progressmax && progressmax > 0) {
            fortschritt->setMaximum(progressmax);
            fortschritt->setValue(std::min(progresspos, progressmax));
        }
        fortschritt->repaint();
        if (mitgrafik)
            ZeichneRate(progresspos);
    }
    // The flag stays set until ResetAbbruch, so later updates report it again.
    abbruch = Abbruchverlangt;
    // Last: a pending event may close and free the window.
    ZeigeAnstehendes(false);
}

void TFortschrittWinForm::ZeigeAnstehendes(bool sofort)
{
    // The timer is invalid before the first call, which therefore always gets through.
    if (!sofort && m_letzteAnzeige.isValid() && m_letzteAnzeige.elapsed() < 10)
        return;
    m_letzteAnzeige.start();
    // Excluded input stays queued; a click on the button is handled only when events are processed
    // without this flag.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TFortschrittWinForm::ZeichneRate(int32_t progresspos)
{
    const qint64 jetzt = m_start.elapsed();
    const qint64 dt = jetzt - m_letzteZeit;
    // Two updates within one millisecond give no interval to divide by. The stored position stays,
    // so the next point covers both steps.
    if (dt <= 0)
        return;
    // From position 100 at 1000 ms to 150 at 1200 ms: 50 * 1000 / 200 = 250 per second.
    const double rate = (progresspos - m_letztePos) * 1000.0 / double(dt);
    m_letztePos = progresspos;
    m_letzteZeit = jetzt;
    m_punkte.append(QPointF(double(jetzt), rate));
    Label1->setText(QString::number(qRound(rate)) + QStringLiteral(" ") + QStringLiteral("QSOs pro sec"));

    QImage bild(Image1->size(), QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::white);
    // Starting at 1 keeps the division below from meeting zero when no rate is positive.
    double maxRate = 1;
    for (const QPointF& p : m_punkte)
        maxRate = std::max(maxRate, p.y());
    QPainter p(&bild);
    p.setPen(QColor(0x1E, 0x64, 0xC8));
    const double breite = std::max<double>(1.0, double(jetzt));
    QPointF vorher;
    for (qsizetype i = 0; i < m_punkte.size(); ++i) {
        // The whole history is redrawn each time, squeezed into the time so far and scaled to the
        // highest rate. In an image of 288 by 73, a point at half the time and half the top rate
        // lands at 143.5, 36.
        const QPointF q(m_punkte[i].x() / breite * (bild.width() - 1),
            (bild.height() - 1) * (1.0 - m_punkte[i].y() / maxRate));
        if (i > 0)
            p.drawLine(vorher, q);
        vorher = q;
    }
    p.end();
    Image1->setPixmap(QPixmap::fromImage(bild));
}
