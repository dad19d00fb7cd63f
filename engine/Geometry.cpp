/*
 * Maps frame pixels back to source points. The frame point and the frame centre are first taken
 * back through the view globals ratio, dX and dY, and the point is then turned about that centre.
 * CnvDeg folds an angle into its quadrant for the frame sizing.
 */
#include "Geometry.h"

#include "EngineGlobals.h"

#include <cmath>

void CalcSinCos(double degrees, double* sinValue, double* cosValue) {
    *sinValue = std::sin(PAI * degrees / 180);
    *cosValue = std::cos(degrees * PAI / 180);
}

void PosInvZoom(int flag, int x, int y, double* outX, double* outY) {
    const double d = flag != 0 ? 2.0 : 1.0;
    *outX = (100 / ratio) * (x / d) - dX;
    *outY = (100 / ratio) * (y / d) - dY;
}

void PosRotate(double s, double c, double cx, double cy, double px, double py, double* outX,
               double* outY) {
    *outX = (px - cx) * c - (py - cy) * s + cx;
    *outY = (px - cx) * s + (py - cy) * c + cy;
}

void PosCnv(double degrees, int x, int y, int* srcX, int* srcY) {
    double s, c, cx, cy, px, py, sx, sy;
    CalcSinCos(degrees, &s, &c);
    PosInvZoom(1, xsizeI, ysizeI, &cx, &cy);
    PosInvZoom(0, x, y, &px, &py);
    PosRotate(s, c, cx, cy, px, py, &sx, &sy);
    *srcX = static_cast<int>(sx);
    *srcY = static_cast<int>(sy);
}

// Example: 200 gives folded 20 in quadrant 2, 300 gives 60 in quadrant 3, and 90.0005 stays in
// quadrant 0 as folded 90.0005.
void CnvDeg(double degrees, double* folded, int* quadrant) {
    if (degrees > 270.001) {
        *folded = 360 - degrees;
        *quadrant = 3;
    } else if (degrees > 180.001) {
        *folded = degrees - 180;
        *quadrant = 2;
    } else if (degrees > 90.001) {
        *folded = 180 - degrees;
        *quadrant = 1;
    } else {
        *folded = degrees;
        *quadrant = 0;
    }
}
