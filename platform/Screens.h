#pragma once
// Screens and monitors, for choosing the monitor a window is on.
//
// Rectangles are the full monitor rectangle (not the work area), in device
// pixels: each monitor's Qt geometry multiplied by its device pixel ratio,
// so that they compare with the picture sizes shown one pixel to one device
// pixel. With monitors of different ratios the desktop has no single pixel
// grid; each monitor is then scaled by its own ratio.
#include "Rect.h"

class QScreen;
class QWidget;

class TMonitor {
public:
    explicit TMonitor(QScreen* screen = nullptr, int number = 0)
        : screen_(screen), number_(number) {}
    // Index in Screen->Monitors(i).
    int MonitorNum() const { return number_; }
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    TRect BoundsRect() const;
    bool Primary() const;

private:
    QScreen* screen_;
    int number_;
};

class TScreen {
public:
    int MonitorCount() const;
    // Monitor i, 0 <= i < MonitorCount(), in the desktop's order.
    TMonitor* Monitors(int index);
    TMonitor* PrimaryMonitor();
    // Size of the primary monitor.
    int Width() const;
    int Height() const;
    // The monitor that holds most of the window.
    TMonitor* MonitorFromWindow(const QWidget* window);

private:
    void Refresh();
    TMonitor monitors_[16];
    int count_ = 0;
};

// The program's screen: Screen->MonitorCount() ...
extern TScreen* const Screen;

// A window's outer rectangle (frame included) in the same device pixels.
TRect WindowBounds(const QWidget* window);

// Places a top-level window so that its outer rectangle is centred on the
// full screen that holds its owner (the desktop's "centred on the screen";
// the primary screen for a window without an owner). Before a window is
// first shown the desktop has not told its frame yet, so that showing
// centres the window without its title bar.
void CentreOnScreen(QWidget* window);
