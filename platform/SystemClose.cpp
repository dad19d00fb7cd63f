#include "SystemClose.h"

#include "EventFilters.h"
#include "ExceptionHandling.h"

#include <QCloseEvent>
#include <QWidget>

namespace {

class CloseFilter : public QObject {
public:
    CloseFilter(QWidget* window, std::function<void()> handler) : QObject(window), handler_(std::move(handler)) {}

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Close || inHandler_)
            return false;
        // Every request goes to the handler; the window closes only when the
        // handler closes it.
        event->ignore();
        inHandler_ = true;
        RaiseEvent(handler_);
        inHandler_ = false;
        return true;
    }

private:
    std::function<void()> handler_;
    bool inHandler_ = false;
};

}  // namespace

void RouteSystemClose(QWidget* window, std::function<void()> handler) {
    RemoveOwnedFilters<CloseFilter>(window);
    if (handler)
        window->installEventFilter(new CloseFilter(window, std::move(handler)));
}

