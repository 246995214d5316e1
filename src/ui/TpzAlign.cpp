#include "ui/TpzAlign.h"

#include "ui/TpzPanel.h"

#include <QEvent>
#include <QFrame>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace {

const char* const kLbAlignProperty = "align";
const char* const kLbBeobachterName = "TpzAlignBeobachter";

// The area a parent offers its aligned children: a frame's contents, a program panel's inside
// of its border width.
QRect lbFreieFlaeche(QWidget* parent)
{
    if (auto* p = qobject_cast<TpzPanel*>(parent)) {
        const int b = p->BorderWidth;
        return parent->rect().adjusted(b, b, -b, -b);
    }
    if (auto* f = qobject_cast<QFrame*>(parent))
        return f->contentsRect();
    return parent->rect();
}

} // namespace

void TpzAlign::SetAlign(QWidget* w, TAlign a)
{
    if (!w)
        return;
    w->setProperty(kLbAlignProperty, int(a));
    if (QWidget* p = w->parentWidget()) {
        Beobachte(p);
        Ausrichten(p);
    }
}

TAlign TpzAlign::Align(const QWidget* w)
{
    return w ? TAlign(w->property(kLbAlignProperty).toInt()) : alNone;
}

void TpzAlign::Beobachte(QWidget* parent)
{
    auto* b = parent->findChild<TpzAlign*>(QLatin1String(kLbBeobachterName), Qt::FindDirectChildrenOnly);
    if (!b) {
        b = new TpzAlign(parent);
        b->setObjectName(QLatin1String(kLbBeobachterName));
        parent->installEventFilter(b);
    }
    // Children report their own size and visibility changes to the same watcher.
    for (QObject* c : parent->children())
        if (auto* w = qobject_cast<QWidget*>(c);
            w && Align(w) != alNone && !w->property("alignBeobachtet").toBool()) {
            w->installEventFilter(b);
            w->setProperty("alignBeobachtet", true);
        }
}

void TpzAlign::Ausrichten(QWidget* parent)
{
    if (!parent)
        return;
    std::vector<QWidget*> oben, unten, links, rechts, rest;
    for (QObject* c : parent->children()) {
        auto* w = qobject_cast<QWidget*>(c);
        if (!w || w->isWindow() || w->isHidden())
            continue;
        switch (Align(w)) {
        case alTop:
            oben.push_back(w);
            break;
        case alBottom:
            unten.push_back(w);
            break;
        case alLeft:
            links.push_back(w);
            break;
        case alRight:
            rechts.push_back(w);
            break;
        case alClient:
            rest.push_back(w);
            break;
        case alNone:
            break;
        }
    }
    // Stable sorts keep creation order for equal positions.
    std::stable_sort(oben.begin(), oben.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
    std::stable_sort(unten.begin(), unten.end(), [](QWidget* a, QWidget* b) { return a->y() > b->y(); });
    std::stable_sort(links.begin(), links.end(), [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
    std::stable_sort(rechts.begin(), rechts.end(), [](QWidget* a, QWidget* b) { return a->x() > b->x(); });

    QRect r = lbFreieFlaeche(parent);
    for (QWidget* w : oben) {
        w->setGeometry(r.left(), r.top(), r.width(), w->height());
        r.setTop(r.top() + w->height());
    }
    for (QWidget* w : unten) {
        w->setGeometry(r.left(), r.bottom() + 1 - w->height(), r.width(), w->height());
        r.setBottom(r.bottom() - w->height());
    }
    for (QWidget* w : links) {
        w->setGeometry(r.left(), r.top(), w->width(), std::max(0, r.height()));
        r.setLeft(r.left() + w->width());
    }
    for (QWidget* w : rechts) {
        w->setGeometry(r.right() + 1 - w->width(), r.top(), w->width(), std::max(0, r.height()));
        r.setRight(r.right() - w->width());
    }
    for (QWidget* w : rest)
        w->setGeometry(r.left(), r.top(), std::max(0, r.width()), std::max(0, r.height()));
}

void TpzAlign::AusrichtenAlle(QWidget* root)
{
    if (!root)
        return;
    QList<QWidget*> eltern;
    for (QWidget* w : root->findChildren<QWidget*>())
        if (Align(w) != alNone && w->parentWidget() && !eltern.contains(w->parentWidget()))
            eltern << w->parentWidget();
    for (QWidget* p : eltern)
        Ausrichten(p);
}

bool TpzAlign::eventFilter(QObject* o, QEvent* e)
{
    switch (e->type()) {
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
    case QEvent::ChildRemoved:
        // Arranging resizes children, whose resize events come back here.
        if (!m_inArbeit) {
            m_inArbeit = true;
            Ausrichten(qobject_cast<QWidget*>(parent()));
            m_inArbeit = false;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(o, e);
}
