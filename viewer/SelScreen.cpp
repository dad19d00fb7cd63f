/*
 * Finds the monitor size that limits the display frame. SelScreen gathers each monitor's bounds,
 * the primary's index and the main window's rectangle into a MonitorLayout. ChooseMonitorSize
 * keeps the primary's size unless CentreOnOther finds the window centre past an edge the other
 * monitor shares exactly.
 */
#include "SelScreen.h"

#include "SDIMAIN.h"
#include "Screens.h"

namespace {

// True when the window centre (cx, cy), counted from the primary's top left
// corner, lies on the side of the primary where the other monitor touches it.
bool CentreOnOther(const TRect& p, const TRect& o, int cx, int cy) {
    const int pw = p.Width(), ph = p.Height();
    const bool above = o.Bottom == p.Top;
    const bool below = o.Top == p.Bottom;
    // A monitor counts as left or right only when its edge meets the primary's exactly. If it is
    // also above or below, crossing either edge counts.
    if (o.Right == p.Left) {
        if (above)
            return cx < 0 || cy < 0;
        if (below)
            return cx < 0 || cy >= ph;
        return cx < 0;
    }
    if (o.Left == p.Right) {
        if (above)
            return cx >= pw || cy < 0;
        if (below)
            return cx >= pw || cy >= ph;
        return cx >= pw;
    }
    if (above)
        return cy < 0;
    if (below)
        return cy >= ph;
    return false;
}

}  // namespace

void ChooseMonitorSize(const MonitorLayout& layout, int* width, int* height) {
    const int count = int(layout.monitors.size());
    const TRect& p = layout.monitors.at(size_t(layout.primary));
    *width = p.Width();
    *height = p.Height();
    if (count < 2)
        return;
    const TRect& o = layout.monitors[layout.primary == 0 ? 1 : 0];
    const TRect& w = layout.window;
    // Example: a primary at Left 0 that is 1920 wide, with a window at Left 1800 that is 400 wide,
    // gives cx 2000. That lies past the right edge, so a monitor on the right is chosen.
    const int cx = w.Left + w.Width() / 2 - p.Left;
    const int cy = w.Top + w.Height() / 2 - p.Top;
    if (CentreOnOther(p, o, cx, cy)) {
        *width = o.Width();
        *height = o.Height();
    }
}

void SelScreen(int* width, int* height) {
    MonitorLayout layout;
    const int count = Screen->MonitorCount();
    for (int i = 0; i < count; ++i) {
        TMonitor* monitor = Screen->Monitors(i);
        layout.monitors.push_back(monitor->BoundsRect());
        if (monitor->Primary())
            layout.primary = i;
    }
    // With no monitor listed, the whole screen's size is used.
    if (layout.monitors.empty()) {
        *width = Screen->Width();
        *height = Screen->Height();
        return;
    }
    layout.window = WindowBounds(SDIAppForm);
    ChooseMonitorSize(layout, width, height);
}
