#pragma once
// The source picture and the view state the engine reads. The viewer owns
// the values and writes them between renders; they live in the engine
// library so that it links on its own. The statistics of the source picture
// that a colour shift reads live with their computation (PictureStatistics.h).
#include "Bitmap.h"

#include <QString>

// Pi as the nearest double, for degrees to radians.
inline constexpr double PAI = 3.14159265358979323846;

// Sets every global below to its start value: bmp0 a new empty picture (the
// old one freed), zoom 100, everything else zero or empty; and the
// statistics back to 0 (InitAve), dropping any still being computed for an
// earlier picture. The program calls it once at start-up, before the main
// window exists; tests call it before each case.
void InitEngineGlobals();
// Frees bmp0 and leaves it null: the program's last step, and each test's.
void FreeEngineGlobals();

// The source picture: created empty by InitEngineGlobals and alive until the
// window closes or FreeEngineGlobals runs.
extern TBitmap* bmp0;

// View geometry: zoom in percent, frame size in pixels, offsets in source
// pixels (derived by the display pipeline from frame, zoom and pan).
extern double ratio;
extern int xsizeI;
extern int ysizeI;
extern int dX;
extern int dY;

// Processing modes as their display names (see ModeNames.h).
extern QString Hokan;  // interpolation
extern QString Ave;    // smoothing
extern QString Edge;   // sharpening

// Brightness, blue and red shift (-3 to 3) and sharpening strength (-3 to 30).
extern double CoefY;
extern double CoefU;
extern double CoefV;
extern double CoefE;
