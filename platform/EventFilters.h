#pragma once
// Removes the event filters of one kind that a window owns from the object
// they watch (the window itself, or the application). The filters have no
// meta-object of their own, so they are found by their C++ type.
#include <QObject>

template <class Filter> void RemoveOwnedFilters(QObject* window, QObject* watched) {
    const QObjectList children = window->children();
    for (QObject* child : children) {
        if (auto* old = dynamic_cast<Filter*>(child)) {
            watched->removeEventFilter(old);
            old->setParent(nullptr);
            old->deleteLater();
        }
    }
}
