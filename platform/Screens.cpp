/*
 * Maps Qt screens to monitor rectangles in device pixels by scaling each logical coordinate by its
 * screen's device pixel ratio and rounding. TScreen wraps QGuiApplication::screens() in a fixed
 * table of up to 16 TMonitor entries. Every lookup refills that table first, so a returned pointer
 * reflects the screens at that call, and the next lookup overwrites it. The free functions measure
 * and centre windows with the same scaling.
 */
#include "Screens.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace {

// lround rounds halves away from zero: 3 logical pixels at ratio 1.5 give 4.5, so 5.
int Device(int logical, qreal ratio) {
    return int(std::lround(logical * ratio));
}

// Scales the edges rather than the size, so rectangles that touch still meet: left 3 and width 3
// at ratio 1.5 give Left 5 (from 4.5) and Right 9.
TRect DeviceRect(const QRect& logical, qreal ratio) {
    return Rect(Device(logical.left(), ratio), Device(logical.top(), ratio),
                Device(logical.left() + logical.width(), ratio),
                Device(logical.top() + logical.height(), ratio));
}

}  // namespace

TRect TMonitor::BoundsRect() const {
    // A default TMonitor without a screen gives an empty rectangle at 0, 0.
    if (screen_ == nullptr)
        return TRect{};
    return DeviceRect(screen_->geometry(), screen_->devicePixelRatio());
}

int TMonitor::Left() const {
    return BoundsRect().Left;
}
int TMonitor::Top() const {
    return BoundsRect().Top;
}
int TMonitor::Width() const {
    return BoundsRect().Width();
}
int TMonitor::Height() const {
    return BoundsRect().Height();
}
bool TMonitor::Primary() const {
    return screen_ != nullptr && screen_ == QGuiApplication::primaryScreen();
}

void TScreen::Refresh() {
    const QList<QScreen*> screens = QGuiApplication::screens();
    // Screens past the sixteenth are left out.
    count_ = std::min<int>(int(screens.size()), int(std::size(monitors_)));
    for (int i = 0; i < count_; ++i)
        monitors_[i] = TMonitor(screens[i], i);
}

int TScreen::MonitorCount() const {
    // Counts without refreshing the table, so it stays const.
    return std::min<int>(int(QGuiApplication::screens().size()), int(std::size(monitors_)));
}

TMonitor* TScreen::Monitors(int index) {
    Refresh();
    if (index < 0 || index >= count_)
        return nullptr;
    return &monitors_[index];
}

TMonitor* TScreen::PrimaryMonitor() {
    Refresh();
    for (int i = 0; i < count_; ++i)
        if (monitors_[i].Primary())
            return &monitors_[i];
    // Without a primary screen among them, the first monitor stands in; with no screens the result
    // is null.
    return count_ > 0 ? &monitors_[0] : nullptr;
}

int TScreen::Width() const {
    const QScreen* primary = QGuiApplication::primaryScreen();
    return primary ? Device(primary->geometry().width(), primary->devicePixelRatio()) : 0;
}

int TScreen::Height() const {
    const QScreen* primary = QGuiApplication::primaryScreen();
    return primary ? Device(primary->geometry().height(), primary->devicePixelRatio()) : 0;
}

TMonitor* TScreen::MonitorFromWindow(const QWidget* window) {
    Refresh();
    const QScreen* screen = window != nullptr ? window->screen() : nullptr;
    // Matches by index against the current screen list, the same order Refresh just used to fill
    // monitors_.
    for (int i = 0; i < count_; ++i)
        if (QGuiApplication::screens().value(i) == screen)
            return &monitors_[i];
    // A window with no screen, or on a screen past the table, gets the primary monitor.
    return PrimaryMonitor();
}

namespace {
TScreen theScreen;
}

TScreen* const Screen = &theScreen;

TRect WindowBounds(const QWidget* window) {
    const QScreen* screen = window->screen();
    // Without a screen the logical frame is returned unscaled.
    const qreal ratio = screen != nullptr ? screen->devicePixelRatio() : 1.0;
    return DeviceRect(window->frameGeometry(), ratio);
}

void CentreOnScreen(QWidget* window) {
    const QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    QRect frame = window->frameGeometry();
    // Centring is done in logical coordinates, on the screen's full geometry.
    frame.moveCenter(screen->geometry().center());
    window->move(frame.topLeft());
}
