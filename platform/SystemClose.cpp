#include "SystemClose.h"

#include "EventFilters.h"
#include "ExceptionHandling.h"

#include <QCloseEvent>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

namespace {

class CloseFilter : public QObject {
public:
    CloseFilter(QWidget* window, std::function<void()> handler)
        : QObject(window), handler_(std::move(handler)) {}

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Close || inHandler_)
            return false;
        // Every request goes to the handler; the window closes only when the
        // handler closes it. Qt ignores a close() made while a close event is
        // being handled, so the handler runs just after this one.
        event->ignore();
        QPointer<CloseFilter> self(this);
        QMetaObject::invokeMethod(
            this,
            [self] {
                if (self == nullptr)
                    return;
                self->inHandler_ = true;
                RaiseEvent(self->handler_);
                if (self)
                    self->inHandler_ = false;
            },
            Qt::QueuedConnection);
        return true;
    }

private:
    std::function<void()> handler_;
    bool inHandler_ = false;
};

}  // namespace

void RouteSystemClose(QWidget* window, std::function<void()> handler) {
    RemoveOwnedFilters<CloseFilter>(window, window);
    if (handler)
        window->installEventFilter(new CloseFilter(window, std::move(handler)));
}
