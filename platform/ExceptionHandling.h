#pragma once
// Default exception handling. An exception that leaves an event handler is
// shown in an error message box with its message, and the program goes on.
// Qt's event loop and Qt's own frames are never unwound: every event that a
// platform class raises (OnClick, OnChange, OnTimer, OnExecute, the mouse
// events, a drop, the close route) is run through RunGuarded. Code that sets
// a control (SetChecked, SetValue) runs the control's handler directly, so an
// exception from it reaches the code that made the change, as it would in a
// nested call.
#include <QString>

#include <functional>
#include <utility>

// The text shown for the exception being handled: Exception::Message(), the
// what() of any other std::exception, or a fixed text for anything else.
// Call only from inside a catch block.
QString CurrentExceptionMessage();

// Shows the exception being handled in an error message box (MB_OK with the
// error icon, captioned with the application's name). Call only from inside a
// catch block.
void ShowCurrentException() noexcept;

// Runs handler(); whatever it throws is shown by ShowCurrentException.
template <class F> void RunGuarded(F&& handler) noexcept {
    try {
        std::forward<F>(handler)();
    } catch (...) {
        ShowCurrentException();
    }
}

// Runs an event when it is set, guarded: the way the platform classes raise
// their events from Qt's event dispatch.
template <class... Params, class... Args>
void RaiseEvent(const std::function<void(Params...)>& event, Args&&... args) noexcept {
    if (event)
        RunGuarded([&] { event(std::forward<Args>(args)...); });
}
