/*
 * Makes a label act as a link. A left press and a release inside the label emit clicked, then
 * ZielAdresse builds the address from FURL or the text, and OpenObject passes it on if Erlaubt
 * accepts its scheme. FColStd and FColPre are the resting and the active colour; with FEffect98
 * hovering switches colour and underline, without it pressing switches the colour.
 */
#include "ui/TFPUrlLabel.h"

#include "base/BaseHooks.h"
#include "base/GlobaleHelfer.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QUrl>

using TColors::toQColor;

TFPUrlLabel::TFPUrlLabel(QWidget* owner)
    : QLabel(owner)
{
    setTextFormat(Qt::PlainText);
    setCursor(Qt::PointingHandCursor);
    setzeFarbe(FColStd);
    setzeUnterstrichen(true);
    FPopupMenu = new QMenu(this);
    FMenuItem = FPopupMenu->addAction(QStringLiteral("&Copy"));
    connect(FMenuItem, &QAction::triggered, this,
        [this] { QGuiApplication::clipboard()->setText(KopierText()); });
}

TFPUrlLabel::~TFPUrlLabel()
{
    // Deleting the action takes it off the menu; the menu itself is a child of the label and goes
    // with it.
    delete FMenuItem;
    FMenuItem = nullptr;
}

void TFPUrlLabel::setzeFarbe(TColor c)
{
    m_farbe = c;
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, toQColor(c));
    setPalette(pal);
}

void TFPUrlLabel::setzeUnterstrichen(bool b)
{
    QFont f = font();
    if (f.underline() != b) {
        f.setUnderline(b);
        QLabel::setFont(f);
    }
}

void TFPUrlLabel::SetLabelType(TLabelType t)
{
    if (t == FLabelType)
        return;
    FLabelType = t;
    setzeUnterstrichen(!FEffect98);
    update();
}

void TFPUrlLabel::SetURLColStd(TColor c)
{
    if (c == FColStd)
        return;
    FColStd = c;
    setzeFarbe(c);
    update();
}

void TFPUrlLabel::SetEffect98(bool b)
{
    if (b == FEffect98)
        return;
    FEffect98 = b;
    setzeUnterstrichen(!b && FLabelType != hmCUSTOM);
    update();
}

void TFPUrlLabel::SetFont(const QFont& f, TColor farbe)
{
    QLabel::setFont(f);
    // Kept as the resting colour too, or the next release or leave would bring the old one back.
    FColStd = farbe;
    setzeFarbe(farbe);
}

QString TFPUrlLabel::ZielAdresse() const
{
    const QString adresse = FURL.isEmpty() ? text() : FURL;
    // An address that already carries its scheme is not given a second one.
    auto mitPrefix = [&](const QString& prefix, std::initializer_list<const char*> schon) {
        for (const char* s : schon)
            if (adresse.startsWith(QLatin1String(s), Qt::CaseInsensitive))
                return adresse;
        return prefix + adresse;
    };
    switch (FLabelType) {
    case hmHTTP:
        return mitPrefix(QStringLiteral("http://"), { "http://", "https://" });
    case hmFTP:
        return mitPrefix(QStringLiteral("ftp://"), { "ftp://" });
    case hmNews:
        return mitPrefix(QStringLiteral("news://"), { "news://", "news:" });
    // The subject "A & B" becomes "?subject=A%20%26%20B"; an empty one still leaves "?subject=" at
    // the end.
    case hmMAIL:
        // The subject is encoded: an "&" or "#" in it would otherwise end it early.
        return mitPrefix(QStringLiteral("mailto:"), { "mailto:" }) + QStringLiteral("?subject=")
            + QString::fromLatin1(QUrl::toPercentEncoding(FMailSubject));
    case hmCUSTOM:
        break;
    }
    return adresse;
}

bool TFPUrlLabel::Erlaubt(const QString& sObjectPath)
{
    // Only web and mail addresses leave the program; a file, a program or a script address in a
    // label (the text may come from imported data) is not handed to the desktop.
    const QString schema = QUrl(sObjectPath.trimmed()).scheme().toLower();
    return schema == QLatin1String("http") || schema == QLatin1String("https")
        || schema == QLatin1String("mailto");
}

void TFPUrlLabel::OpenObject(const QString& sObjectPath)
{
    // The ftp and news addresses ZielAdresse builds end here without a message, as does a text
    // without a scheme.
    if (!Erlaubt(sObjectPath))
        return;
    // Only a web address tells the user; the other kinds fail as quietly as the desktop does.
    if (!BaseHooks::go2Internet(sObjectPath) && FLabelType == hmHTTP)
        BaseHooks::messages().pzFehler(Uebersetze(QStringLiteral("Sorry your browser could not be found")));
}

void TFPUrlLabel::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) {
        m_gedrueckt = true;
        // m_unten records the shift, so that repeated presses move the label down only once and
        // the release moves it back only if it was moved.
        if (FAllowDown && !m_unten) {
            move(x(), y() + 1);
            m_unten = true;
        }
        setzeFarbe(FColPre);
    } else if (e->button() == Qt::RightButton) {
        if (FLabelType == hmHTTP || FLabelType == hmMAIL || FLabelType == hmNews)
            FPopupMenu->popup(e->globalPosition().toPoint());
    }
    QLabel::mousePressEvent(e);
}

void TFPUrlLabel::mouseReleaseEvent(QMouseEvent* e)
{
    // With FEffect98 the active colour stays while the pointer is over the label; leaveEvent
    // resets it.
    if (!FEffect98)
        setzeFarbe(FColStd);
    // Worked out before m_gedrueckt is cleared and before the label moves back. A release outside
    // still undoes the press but opens nothing.
    const bool klick
        = e->button() == Qt::LeftButton && m_gedrueckt && rect().contains(e->position().toPoint());
    if (e->button() == Qt::LeftButton) {
        m_gedrueckt = false;
        if (FAllowDown && m_unten) {
            move(x(), y() - 1);
            m_unten = false;
        }
    }
    QLabel::mouseReleaseEvent(e);
    if (klick) {
        // The signal comes first, so a directly connected slot can still change the address that
        // is opened. Such a slot must leave the label alive, as its members are read afterwards.
        emit clicked();
        OpenObject(ZielAdresse());
    }
}

void TFPUrlLabel::enterEvent(QEnterEvent* e)
{
    QLabel::enterEvent(e);
    if (!FEffect98)
        return;
    setzeFarbe(FColPre);
    // A hmCUSTOM label changes only its colour on hover.
    if (FLabelType != hmCUSTOM)
        setzeUnterstrichen(true);
    update();
}

void TFPUrlLabel::leaveEvent(QEvent* e)
{
    QLabel::leaveEvent(e);
    if (!FEffect98)
        return;
    setzeFarbe(FColStd);
    setzeUnterstrichen(false);
    update();
}
