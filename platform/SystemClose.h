#pragma once
// The system close route of a window: the close button, the window menu's
// close entry and Alt+F4 all reach one handler. RouteSystemClose makes every
// request to close window (from the desktop, or window->close() outside the
// handler) run handler instead; the window closes only when the handler
// itself calls window->close(). The handler runs guarded, from the event
// loop just after the request (Qt ignores a close() made while a close event
// is being handled).
#include <functional>

class QWidget;

// Routes (handler set) or stops routing (handler empty) the window's close.
void RouteSystemClose(QWidget* window, std::function<void()> handler);
