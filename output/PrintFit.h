#pragma once
// How a print fits the page: the four print methods of the settings dialog.
#include "Rect.h"

enum class PrintMethod {
    Original,  // one picture pixel on one printer dot
    Stretch,   // width and height each scaled to the page
    FitWhole,  // one scale, the smaller: the whole picture, blank beside it
    FillPage,  // one scale, the larger: the page filled, the rest cut off
};

// The method checked in the settings dialog.
PrintMethod CheckedPrintMethod();

// The rectangle a w x h picture is drawn into on a page whose printable area
// is pageW x pageH printer dots, its top left corner at the area's; each
// side is the scaled size cut to a whole number.
TRect PrintRect(PrintMethod method, int w, int h, int pageW, int pageH);
