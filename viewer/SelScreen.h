#pragma once
// The rule that picks the monitor whose size limits the display frame: the
// primary monitor, unless the main window's centre has moved onto a second
// monitor that lines up with one side of the primary.
#include "Rect.h"

#include <vector>

// The monitors in the desktop's order, which of them is the primary, and the
// main window's outer rectangle, all in device pixels.
struct MonitorLayout {
    std::vector<TRect> monitors;
    int primary = 0;
    TRect window;
};

// Writes the full width and height of the chosen monitor. With fewer than
// two monitors that is the primary's size; with more than two only the
// first monitor other than the primary is considered.
void ChooseMonitorSize(const MonitorLayout& layout, int* width, int* height);
