#include "app/TStartWinForm.h"

#include "app/FormNachrichten.h"
#include "app/TStartWinCtrl.h"
#include "base/TFormMessageEvent.h"
#include "base/TProgrammFkt.h"
#include "platform/FontSubstitution.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <cmath>

namespace {

const QColor kStartGruen(55, 141, 18);

} // namespace

QPixmap TStartWinForm::StartBild(QSize groesse)
{
    QPixmap bild(groesse);
    bild.fill(kStartGruen);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    // A globe of meridians and parallels on the right.
    const QRectF kugel(groesse.width() - 210, 20, 180, 180);
    p.setPen(QPen(QColor(255, 255, 255, 150), 1.5));
    p.setBrush(QColor(255, 255, 255, 30));
    p.drawEllipse(kugel);
    for (int i = 1; i < 4; ++i) {
        const qreal dx = kugel.width() / 2 * i / 4;
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(kugel.center().x() - dx, kugel.top(), 2 * dx, kugel.height()));
        const qreal y = kugel.height() / 2 * i / 4;
        const qreal halb = std::sqrt(std::max(0.0, std::pow(kugel.width() / 2, 2) - y * y));
        p.drawLine(QPointF(kugel.center().x() - halb, kugel.center().y() - y),
            QPointF(kugel.center().x() + halb, kugel.center().y() - y));
        p.drawLine(QPointF(kugel.center().x() - halb, kugel.center().y() + y),
            QPointF(kugel.center().x() + halb, kugel.center().y() + y));
    }
    p.drawLine(QPointF(kugel.left(), kugel.center().y()), QPointF(kugel.right(), kugel.center().y()));
    p.setPen(Qt::white);
    QFont titel(FontSubstitution::familyFor(QStringLiteral("Arial")), 34, QFont::Bold);
    p.setFont(titel);
    p.drawText(QRect(22, 40, groesse.width() - 240, 60), Qt::AlignLeft | Qt::AlignVCenter,
        QStringLiteral("Morvath"));
    QFont unter(FontSubstitution::familyFor(QStringLiteral("Arial")), 11);
    p.setFont(unter);
    p.drawText(QRect(24, 100, groesse.width() - 240, 24), Qt::AlignLeft | Qt::AlignVCenter,
        QStringLiteral("Karten für den Amateurfunk"));
    return bild;
}

TStartWinForm::TStartWinForm(QWidget* aowner, TStartWinCtrl* ctrl, QWidget* dkowner)
    : TpzForm(aowner, Qt::Window | Qt::FramelessWindowHint)
    , Ctrl(ctrl)
    , dkowner(dkowner)
{
    ProgrammFkt.SQLMonitor(QStringLiteral("TStartWinForm.Init in"));
    ProgrammFkt.SQLMonitor(QStringLiteral("TStartWinForm.FormCreate in"));
    setObjectName(QStringLiteral("StartWinForm"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(499, 300);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kStartGruen);
    setPalette(pal);

    ImageMV6de = new QLabel(this);
    ImageMV6de->setObjectName(QStringLiteral("ImageMV6de"));
    ImageMV6de->setGeometry(0, 22, 499, 278);
    ImageMV6de->setPixmap(StartBild(ImageMV6de->size()));

    const QString arial = FontSubstitution::familyFor(QStringLiteral("Arial"));
    lVersion = new QLabel(this);
    lVersion->setObjectName(QStringLiteral("lVersion"));
    lVersion->setGeometry(22, 225, 300, 16);
    lVersion->setFont(QFont(arial, 8));
    lVersion->setStyleSheet(QStringLiteral("color: white;"));

    Zeile1 = new QLabel(this);
    Zeile1->setObjectName(QStringLiteral("Zeile1"));
    Zeile1->setGeometry(22, 258, 448, 16);
    Zeile1->setFont(QFont(FontSubstitution::familyFor(QStringLiteral("Arial Narrow")), 9));
    Zeile1->setStyleSheet(QStringLiteral("color: white;"));

    progress = new QProgressBar(this);
    progress->setObjectName(QStringLiteral("progress"));
    progress->setGeometry(22, 276, 448, 6);
    progress->setTextVisible(false);
    progress->hide();

    // Minimum showing time: fires once and has nothing to do.
    TimerEnde.setSingleShot(true);
    TimerEnde.setInterval(500);
    connect(&TimerEnde, &QTimer::timeout, this, [this] {
        if (Ctrl && Ctrl->closeverlangt())
            return;
        ProgrammFkt.SQLMonitor(QStringLiteral("TStartWinCtrl.TimerEndeTimer in"));
        ProgrammFkt.SQLMonitor(QStringLiteral("TStartWinCtrl.TimerEndeTimer out"));
    });
    TimerEnde.start();

    // Centred on the screen of the main window.
    QScreen* screen = dkowner ? dkowner->screen() : QGuiApplication::primaryScreen();
    if (screen)
        move(screen->availableGeometry().center() - rect().center());
    ProgrammFkt.SQLMonitor(QStringLiteral("TStartWinForm.FormCreate out"));
    ProgrammFkt.SQLMonitor(QStringLiteral("TStartWinForm.Init out"));
}

void TStartWinForm::DatenInForm(const TStartWinRec& r)
{
    lVersion->clear();
    Zeile1->setText(r.Zeile1_caption);
}

void TStartWinForm::UpdateAnzeige(const QString& zeile, int Progresspos, int Progressmax)
{
    if (!zeile.isEmpty()) {
        Zeile1->setText(zeile);
        Zeile1->repaint();
    }
    if (Progressmax > 0) {
        progress->setRange(0, Progressmax);
        progress->setValue(0);
        progress->show();
        progress->repaint();
    }
    if (Progresspos > 0) {
        progress->setValue(Progresspos);
        progress->repaint();
    }
}

void TStartWinForm::UpdatePosition()
{
    if (Ctrl)
        Ctrl->UpdatePosition();
}

bool TStartWinForm::event(QEvent* e)
{
    if (e->type() == TFormMessageEvent::eventType()) {
        const auto* m = static_cast<TFormMessageEvent*>(e);
        if (m->msg == FormNachrichten::IndexAufbau) {
            if (m->wp == FormNachrichten::IndexAufbauStart)
                UpdateAnzeige(m->text, 0, 10000);
            else if (m->wp == FormNachrichten::IndexAufbauPosition)
                UpdateAnzeige(QString(), int(m->lp), 0);
            // The end leaves the bar at its last position until the window closes.
        }
        return true;
    }
    return TpzForm::event(e);
}

void TStartWinForm::showEvent(QShowEvent* e)
{
    ProgrammFkt.SQLMonitor(QStringLiteral("TStartWinForm.FormShow in"));
    TpzForm::showEvent(e);
    UnterdrueckeFlackern(false);
    UpdatePosition();
    warformshow = true;
    ProgrammFkt.SQLMonitor(QStringLiteral("TStartWinForm.FormShow out"));
}
