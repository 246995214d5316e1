// The diagnostic dump of a control tree to the trace: one line per control with its position in
// the tree, role, class, element, visibility, bounds, layout and text.
#include "ui/sidepanel/TRechtsCtrlBasis.h"

#include "base/TProgrammFkt.h"
#include "ui/sidepanel/TRechtsSchalter.h"
#include "ui/sidepanel/TVarLabel.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>

namespace {
QString StrukturZitat(const QString& s)
{
    return QStringLiteral(" \"") + s + QStringLiteral("\" ");
}

QString StrukturAttributWort(enumRechtsCtrlFeldAttribut a)
{
    switch (a) {
    case eRechtsCtrlGruppe:
        return QStringLiteral(" Gruppe");
    case eRechtsCtrlGruppeBtn:
        return QStringLiteral(" GruppeBtn");
    case eRechtsCtrlEndGruppe:
        return QStringLiteral(" EndGruppe");
    case eRechtsCtrlKapitel:
        return QStringLiteral(" Kapitel");
    case eRechtsCtrlKapitelBtn:
        return QStringLiteral(" KapitelBtn");
    case eRechtsCtrlUeberschrift:
        return QStringLiteral(" Überschrift");
    case eRechtsCtrlInternLink:
        return QStringLiteral(" InternLink");
    case eRechtsCtrlAbsatz:
        return QStringLiteral(" Absatz");
    case eRechtsCtrlBedeutend:
        return QStringLiteral(" Bedeutend");
    case eRechtsCtrlAnmerkung:
        return QStringLiteral(" Anmerkung");
    case eRechtsCtrlGruppeLink:
        return QStringLiteral(" GruppeLink");
    default:
        return {};
    }
}

// How the parent's layout places the control: stacked from the top, in a row from the left,
// in a grid cell filling it, or not at all.
QString StrukturAusrichtung(const QWidget* c)
{
    const QWidget* p = c->parentWidget();
    QLayout* l = p ? p->layout() : nullptr;
    if (!l || l->indexOf(c) < 0)
        return QStringLiteral(" N");
    if (auto* b = qobject_cast<QBoxLayout*>(l)) {
        switch (b->direction()) {
        case QBoxLayout::TopToBottom:
            return QStringLiteral(" T");
        case QBoxLayout::BottomToTop:
            return QStringLiteral(" B");
        case QBoxLayout::LeftToRight:
            return QStringLiteral(" L");
        case QBoxLayout::RightToLeft:
            return QStringLiteral(" R");
        }
    }
    return QStringLiteral(" C");
}

QString StrukturSchrift(const QWidget* c)
{
    return c->testAttribute(Qt::WA_SetFont) ? QStringLiteral(" FS:%1").arg(c->font().pointSize())
                                            : QStringLiteral(" PF");
}
} // namespace

QString TRechtsCtrlBasis::StrukturZeile(QWidget* c, const QString& pfad, int i) const
{
    QString z = pfad + u'.' + QString::number(i);
    const int tag = TagVon(c);
    if (tag >= 1 && tag <= int(arr.size()))
        z += StrukturAttributWort(arr[size_t(tag - 1)].Feldattribut);
    z += u' ' + QString::fromLatin1(c->metaObject()->className()) + u' ' + c->objectName();
    z += u' ' + QString::number(tag);
    // Visible as the control's own flag: shown once its parent is.
    const bool sichtbar = c->parentWidget() ? c->isVisibleTo(c->parentWidget()) : c->isVisible();
    z += sichtbar ? QStringLiteral(" v+") : QStringLiteral(" v-");
    const QRect g = c->geometry();
    z += QStringLiteral(" Bounds:%1.%2.%3.%4").arg(g.left()).arg(g.top()).arg(g.width()).arg(g.height());
    z += StrukturAusrichtung(c);
    if (auto* lb = qobject_cast<QLabel*>(c)) {
        z += StrukturZitat(lb->text());
        if (lb->wordWrap())
            z += QStringLiteral(" a");
        z += StrukturSchrift(c);
        if (qobject_cast<TVarLabel*>(c)) {
            z += StrukturZitat(lb->text());
            if (lb->wordWrap())
                z += QStringLiteral(" a");
        }
    } else if (auto* sw = qobject_cast<TRechtsSchalter*>(c)) {
        z += QStringLiteral(" (TW:%1,SW:%2,SH:%3)")
                 .arg(sw->ThumbBreite)
                 .arg(sw->SchalterBreite)
                 .arg(sw->SchalterHoehe);
    } else if (auto* b = qobject_cast<QAbstractButton*>(c)) {
        z += StrukturZitat(b->text()) + StrukturSchrift(c);
    }
    if (auto* gl = qobject_cast<QGridLayout*>(c->layout())) {
        z += QStringLiteral(" GC:%1(").arg(gl->columnCount());
        for (int k = 0; k < gl->columnCount(); ++k)
            z += QString::number(gl->columnStretch(k)) + u'/';
        z += u')';
    }
    if (tag > 0 && tag <= int(arr.size()))
        z += QStringLiteral(" {%1 %2}")
                 .arg(int(arr[size_t(tag - 1)].Feldtyp))
                 .arg(int(arr[size_t(tag - 1)].Feldattribut));
    z += StrukturZitat(c->objectName());
    return z;
}

void TRechtsCtrlBasis::StrukturTeil(QWidget* c, const QString& pfad)
{
    int i = 0;
    for (QObject* o : c->children()) {
        auto* k = qobject_cast<QWidget*>(o);
        if (!k)
            continue;
        ProgrammFkt.SQLMonitor(StrukturZeile(k, pfad, i));
        StrukturTeil(k, pfad + u'.' + QString::number(i) + QStringLiteral("   "));
        ++i;
    }
}

void TRechtsCtrlBasis::Struktur(QWidget* Control)
{
    ProgrammFkt.SQLMonitor(QStringLiteral("TRechtsCtrlBasis.Struktur "));
    if (Control)
        StrukturTeil(Control, QString());
}
