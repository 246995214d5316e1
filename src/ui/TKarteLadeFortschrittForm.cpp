/*
 * Builds six rows of bar, caption and number from one table and updates them by row number while
 * the GUI thread is busy. Row n uses entry n - 1 of the table and of the two pointer arrays, which
 * the constructor fills together. A new position also lets pending paint events run, at a limited
 * rate; a new maximum only changes the bar.
 */
#include "ui/TKarteLadeFortschrittForm.h"

#include "platform/FontSubstitution.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>

#include <algorithm>

namespace {

// One row: the object names of bar, caption label and number label, the visible caption, and the
// bar's top edge. Both labels stand 8 pixels below that edge.
struct Zeile
{
    const char* balken;
    int oben;
    const char* label;
    const char* caption;
    const char* wert;
};

// The order fixes the row numbers 1 to 6. Another row also needs wider bounds in both setters,
// larger pointer arrays and a taller window: the last bar starts at 128 of 153 pixels.
constexpr std::array<Zeile, 6> Zeilen = { {
    { "progress1", 8, "Label11", "Main Virtual Cache:", "lSpeicher1" },
    { "progress2", 32, "Label12", "Main Preprocessor:", "lSpeicher2" },
    { "progress3", 56, "Label13", "Second Virtual Cache:", "lSpeicher3" },
    { "progress4", 80, "Label14", "Second Preprocessor:", "lSpeicher4" },
    { "progress5", 104, "Label5", "Third Virtual Cache:", "lSpeicher5" },
    { "progress6", 128, "Label1", "Third Preprocessor:", "lSpeicher6" },
} };

} // namespace

TKarteLadeFortschrittForm::TKarteLadeFortschrittForm(QWidget* aowner, TKarteLadeFortschrittCtrl* c)
    : QWidget(aowner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint)
    , Ctrl(c)
{
    setObjectName(QStringLiteral("KarteLadeFortschrittForm"));
    setWindowTitle(QStringLiteral("Lade Mapping-Prozessor...."));
    setFixedSize(423, 153);
    setFont(FontSubstitution::font(QStringLiteral("MS Sans Serif"), 8));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    for (size_t i = 0; i < Zeilen.size(); ++i) {
        const Zeile& z = Zeilen[i];
        auto* b = new QProgressBar(this);
        b->setObjectName(QLatin1String(z.balken));
        b->setGeometry(8, z.oben, 409, 9);
        b->setRange(0, 100);
        b->setValue(0);
        b->setTextVisible(false);
        auto* l = new QLabel(QLatin1String(z.caption), this);
        l->setObjectName(QLatin1String(z.label));
        l->move(8, z.oben + 8);
        QPalette lp = l->palette();
        lp.setColor(QPalette::WindowText, QColor(0, 0, 0x80));
        l->setPalette(lp);
        auto* w = new QLabel(QStringLiteral("-"), this);
        w->setObjectName(QLatin1String(z.wert));
        w->move(128, z.oben + 8);
        w->setMinimumWidth(120);
        balken[i] = b;
        werte[i] = w;
    }
    if (const QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

void TKarteLadeFortschrittForm::SetzeMaximum(int zeile, int32_t max)
{
    if (zeile < 1 || zeile > 6)
        return;
    // A negative maximum becomes 0, which keeps the range valid for the clamp in SetzePosition;
    // QProgressBar shows the range 0 to 0 as a busy indicator.
    balken[size_t(zeile - 1)]->setMaximum(std::max(max, 0));
}

void TKarteLadeFortschrittForm::SetzePosition(int zeile, int32_t pos)
{
    if (zeile < 1 || zeile > 6)
        return;
    const size_t i = size_t(zeile - 1);
    // The bar would ignore a value outside its range, so it gets the nearest end while the number
    // shows the real position: 4096 with maximum 100 gives a full bar and "4096".
    balken[i]->setValue(std::clamp(pos, balken[i]->minimum(), balken[i]->maximum()));
    werte[i]->setText(QString::number(pos));
    // No layout manages the label, so it must grow with the digits itself.
    werte[i]->adjustSize();
    werte[i]->repaint();
    ZeigeSofort(false);
}

void TKarteLadeFortschrittForm::ZeigeSofort(bool sofort)
{
    if (!sofort && letzteAnzeige.isValid() && letzteAnzeige.elapsed() < 10)
        return;
    letzteAnzeige.start();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
