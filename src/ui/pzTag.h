// A component's Tag number, kept as the dynamic property "tag" (int); the layout styling finds
// building blocks by object name and tag.
#pragma once

#include <QObject>
#include <QVariant>

inline void pzSetTag(QObject* o, int tag)
{
    if (o)
        o->setProperty("tag", tag);
}

inline int pzTag(const QObject* o)
{
    return o ? o->property("tag").toInt() : 0;
}
