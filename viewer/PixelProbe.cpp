// Mouse on the displayed picture: a press probes the source pixel under the
// pointer into the caption part ComPos; the release pans the view so that
// the pressed source pixel comes to lie under the release point.
#include "PixelProbe.h"

#include "Geometry.h"
#include "SDIMAIN.h"
#include "SysUtils.h"

// Start values: InitMainGlobals.
int sX, sY;
int eX, eY;

namespace {

// The colour part of the probe text, for a pixel known to lie on bmp0.
UnicodeString ProbeColour(int x, int y) {
    // Read only: a picture whose pixels are shared (the statistics of a new
    // picture are computed from them) is not copied to be read.
    const TBitmap* picture = bmp0;
    const unsigned char* pixel = picture->ScanLine(y) + 3 * x;  // blue, green, red
    return " (R:" + IntToStr(pixel[2]) + " G:" + IntToStr(pixel[1]) + " B:" + IntToStr(pixel[0]) +
           ")";
}

}  // namespace

void TSDIAppForm::Image1MouseDown(TMouseButton, TShiftState, int X, int Y) {
    if (!DispOnece)
        return;
    mouse_down = true;
    PosCnv(fltdeg, X, Y, &sX, &sY);
    ComPos = " (X:" + IntToStr(sX) + " Y:" + IntToStr(sY) + ")";
    // XSIZE0/YSIZE0 are the size the view was rendered from; bmp0's own size
    // is checked as well so a picture changed since can never be read
    // outside its rows.
    const bool onPicture = 0 <= sX && sX < XSIZE0 && 0 <= sY && sY < YSIZE0 && sX < bmp0->Width() &&
                           sY < bmp0->Height();
    if (onPicture)
        ComPos += ProbeColour(sX, sY);
    // The caption shows ComPos with the render that follows the release.
}

void TSDIAppForm::Image1MouseUp(TMouseButton, TShiftState, int X, int Y) {
    if (!DispOnece || !mouse_down)
        return;
    PosCnv(fltdeg, X, Y, &eX, &eY);
    // Both points are in source pixels, and the render subtracts the pan in
    // source pixels, so the picture follows the pointer at any angle and zoom.
    dX0 = dX0 + eX - sX;
    dY0 = dY0 + eY - sY;
    ImgDisp(0, RenderCaller::Image1MouseUp);
}
