// Window positions kept per user in the registry store, in design units, so that a window comes
// back where it was left whatever the screen's scaling is at the next start.
#include "base/EConvertError.h"
#include "base/TScreenSS.h"
#include "base/ToStrings.h"
#include "ui/ToLayoutBasis.h"
#include "ui/ToUiAnbindung.h"
#include "ui/TpzForm.h"

QString ToLayoutBasis::FensterPositionKey()
{
    return QStringLiteral("Software\\Zorbin\\Morvath\\6");
}

QString ToLayoutBasis::FensterPositionAlsText(bool maximiert, int left, int top, int width, int height)
{
    return QStringLiteral("%1*%2*%3*%4*%5*")
        .arg(maximiert ? QStringLiteral("1") : QStringLiteral("0"))
        .arg(left)
        .arg(top)
        .arg(width)
        .arg(height);
}

bool ToLayoutBasis::FensterPositionAusText(const QString& s, TFensterPositionText& w)
{
    QChar sep;
    if (s.contains(u'*'))
        sep = u'*';
    else if (s.contains(u'-'))
        sep = u'-';
    else
        return false;
    TFensterPositionText r;
    r.maximiert = s.at(0) == u'1';
    QString rest = s.mid(s.indexOf(sep) + 1);
    std::optional<int>* felder[] = { &r.left, &r.top, &r.width, &r.height };
    for (std::optional<int>* feld : felder) {
        const qsizetype p = rest.indexOf(sep);
        if (p < 0) {
            // No separator left: the field (and every later one) counts as 0.
            *feld = 0;
            continue;
        }
        const QString text = rest.left(p);
        if (!text.isEmpty()) {
            try {
                *feld = ToStrings.StrToInt(text);
            } catch (const EConvertError&) {
                // A damaged value restores nothing rather than half a position.
                return false;
            }
        }
        rest = rest.mid(p + 1);
    }
    w = r;
    return true;
}

void ToLayoutBasis::SpeicherFensterPosition(TpzForm* f, const QString& kuerzel)
{
    if (!f || kuerzel.isEmpty())
        return;
    const bool maximiert = f->isMaximized();
    // A maximised window keeps the bounds it returns to, not the screen-filling ones.
    QRect r(f->pos(), f->size());
    if (maximiert && f->normalGeometry().isValid()) {
        // normalGeometry is the client area; the stored left and top are the frame's, as for a
        // normal window.
        r = f->normalGeometry();
        r.moveTopLeft(r.topLeft() - (f->geometry().topLeft() - f->pos()));
    }
    const auto wert = [f](int v) { return f->Screen2WertX(v, false, eFontFaktorUndef); };
    const QString text
        = FensterPositionAlsText(maximiert, wert(r.left()), wert(r.top()), wert(r.width()), wert(r.height()));
    ToStrings.SchreibeRegistryString(FensterPositionKey(), kuerzel, text, 0);
}

bool ToLayoutBasis::LeseFensterPosition(TpzForm* f, const QString& kuerzel)
{
    if (!f || kuerzel.isEmpty())
        return false;
    QString text;
    if (!ToStrings.LeseRegistryString(FensterPositionKey(), kuerzel, text))
        return false;
    TFensterPositionText w;
    if (!FensterPositionAusText(text, w))
        return false;

    f->setWindowState(f->windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
    const auto wert = [f](int v) { return f->Screen2WertX(v, false, eFontFaktorUndef); };
    const auto pixel = [f](int v) { return f->Wert2ScreenX(v, false, eFontFaktorUndef); };
    TCBounds b;
    b.left = pixel(w.left.value_or(wert(f->x())));
    b.top = pixel(w.top.value_or(wert(f->y())));
    b.width = pixel(w.width.value_or(wert(f->width())));
    b.height = pixel(w.height.value_or(wert(f->height())));
    TScreenSS::KorrigiereAufDesktop(
        ToUiAnbindung::AllDesktop(), TCBounds { f->x(), f->y(), f->width(), f->height() }, b);
    f->move(b.left, b.top);
    f->resize(b.width, b.height);
    if (w.maximiert)
        f->setWindowState(f->windowState() | Qt::WindowMaximized);
    return true;
}
