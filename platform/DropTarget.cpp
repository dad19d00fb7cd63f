#include "DropTarget.h"

#include "EventFilters.h"
#include "ExceptionHandling.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMetaObject>
#include <QMimeData>
#include <QPointer>
#include <QUrl>
#include <QWidget>

namespace {

// The local paths of a drag, or nothing when it brings anything else.
QStringList LocalFiles(const QMimeData* data) {
    QStringList paths;
    if (data == nullptr || !data->hasUrls())
        return paths;
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile())
            return QStringList();
        paths << url.toLocalFile();
    }
    return paths;
}

// Watches the application's drag events for those over the window or any of
// its controls: a file dropped on an edit opens like one dropped elsewhere on
// the window, rather than becoming the edit's text.
class DropFilter : public QObject {
public:
    DropFilter(QWidget* window, TDropFilesHandler handler)
        : QObject(window), window_(window), handler_(std::move(handler)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!OverWindow(watched))
            return false;
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDropEvent*>(event);
            if (LocalFiles(drag->mimeData()).isEmpty())
                return false;
            drag->acceptProposedAction();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const QStringList paths = LocalFiles(drop->mimeData());
            if (paths.isEmpty())
                return false;
            drop->acceptProposedAction();
            // The handler runs once the desktop has its answer.
            QPointer<DropFilter> self(this);
            QMetaObject::invokeMethod(
                this,
                [self, paths] {
                    if (self)
                        RaiseEvent(self->handler_, paths);
                },
                Qt::QueuedConnection);
            return true;
        }
        default: return false;
        }
    }

private:
    bool OverWindow(QObject* watched) const {
        auto* widget = qobject_cast<QWidget*>(watched);
        return widget != nullptr && (widget == window_ || window_->isAncestorOf(widget));
    }

    QWidget* window_;
    TDropFilesHandler handler_;
};

}  // namespace

void AcceptDroppedFiles(QWidget* window, TDropFilesHandler handler) {
    RemoveOwnedFilters<DropFilter>(window, qApp);
    window->setAcceptDrops(bool(handler));
    if (handler)
        qApp->installEventFilter(new DropFilter(window, std::move(handler)));
}
